// Document protection and range permissions in the model: the caches of
// their values and their undoable holders.
//
// Nothing here hashes or verifies a password. The check against these values
// belongs to the document model; it must fail without hashing when the
// stored iteration count is out of range
// (TdxDocumentProtectionInfo::IsHashIterationCountInRange), while the count
// itself stays as read.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/IndexBasedObject.h"
#include "engine/formatting/UniqueItemsCache.h"

namespace zendrel {

// Every distinct protection value of a model; item 0: not enforced, no
// hashes. Create it with Construct<TdxDocumentProtectionInfoCache>(
// AUnitConverter, ADocumentModel).
class TdxDocumentProtectionInfoCache : public TdxUniqueItemsCache<TdxDocumentProtectionInfo> {
public:
  TdxDocumentProtectionInfoCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                                 TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

protected:
  std::unique_ptr<TdxDocumentProtectionInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

// Every distinct range permission value of a model; item 0: both names
// empty.
class TdxRangePermissionInfoCache : public TdxUniqueItemsCache<TdxRangePermissionInfo> {
public:
  TdxRangePermissionInfoCache(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                              TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

protected:
  std::unique_ptr<TdxRangePermissionInfo>
  CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) override;
};

// The protection values of one document model, on its main piece table. A
// setter that writes the current value (byte arrays: the same bytes) does
// nothing; any other change is one undo step that reports the protection
// change. Values are stored as given, without range checks.
class TdxDocumentProtectionProperties
    : public TdxRichEditIndexBasedObject<TdxDocumentProtectionInfo> {
public:
  // A nil model raises EArgumentNilException ("ADocumentModel").
  explicit TdxDocumentProtectionProperties(TdxCustomDocumentModel* ADocumentModel);
  ~TdxDocumentProtectionProperties() override;

  bool EnforceProtection() const { return Info()->EnforceProtection(); }
  void SetEnforceProtection(bool AValue);
  TdxDocumentProtectionType ProtectionType() const { return Info()->ProtectionType(); }
  void SetProtectionType(TdxDocumentProtectionType AValue);
  TdxHashAlgorithmType HashAlgorithmType() const { return Info()->HashAlgorithmType(); }
  void SetHashAlgorithmType(TdxHashAlgorithmType AValue);
  int32_t HashIterationCount() const { return Info()->HashIterationCount(); }
  void SetHashIterationCount(int32_t AValue);
  const std::vector<uint8_t>& PasswordHash() const { return Info()->PasswordHash(); }
  void SetPasswordHash(const std::vector<uint8_t>& AValue);
  const std::vector<uint8_t>& PasswordPrefix() const { return Info()->PasswordPrefix(); }
  void SetPasswordPrefix(const std::vector<uint8_t>& AValue);
  const std::vector<uint8_t>& Word2003PasswordHash() const {
    return Info()->Word2003PasswordHash();
  }
  void SetWord2003PasswordHash(const std::vector<uint8_t>& AValue);
  const std::vector<uint8_t>& OpenOfficePasswordHash() const {
    return Info()->OpenOfficePasswordHash();
  }
  void SetOpenOfficePasswordHash(const std::vector<uint8_t>& AValue);

  // Redraw, reset the secondary layout, report a content, modified and
  // protection change.
  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxDocumentProtectionInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;

  // Each writes the field into AInfo and returns BatchUpdateChangeActions.
  virtual TdxDocumentModelChangeActions SetEnforceProtectionCore(TdxDocumentProtectionInfo* AInfo,
                                                                 bool AValue);
  virtual TdxDocumentModelChangeActions SetProtectionTypeCore(TdxDocumentProtectionInfo* AInfo,
                                                              TdxDocumentProtectionType AValue);
  virtual TdxDocumentModelChangeActions SetHashAlgorithmTypeCore(TdxDocumentProtectionInfo* AInfo,
                                                                 TdxHashAlgorithmType AValue);
  virtual TdxDocumentModelChangeActions SetHashIterationCountCore(TdxDocumentProtectionInfo* AInfo,
                                                                  int32_t AValue);
  virtual TdxDocumentModelChangeActions SetPasswordHashCore(TdxDocumentProtectionInfo* AInfo,
                                                            const std::vector<uint8_t>& AValue);
  virtual TdxDocumentModelChangeActions SetPasswordPrefixCore(TdxDocumentProtectionInfo* AInfo,
                                                              const std::vector<uint8_t>& AValue);
  virtual TdxDocumentModelChangeActions
  SetWord2003PasswordHashCore(TdxDocumentProtectionInfo* AInfo, const std::vector<uint8_t>& AValue);
  virtual TdxDocumentModelChangeActions
  SetOpenOfficePasswordHashCore(TdxDocumentProtectionInfo* AInfo,
                                const std::vector<uint8_t>& AValue);
};

// Who may edit one editable range of a protected document; created with
// the piece table of the range. Names compare exactly (letter case counts).
class TdxRangePermissionProperties : public TdxRichEditIndexBasedObject<TdxRangePermissionInfo> {
public:
  using TdxRichEditIndexBasedObject::TdxRichEditIndexBasedObject;
  ~TdxRangePermissionProperties() override;

  const String& UserName() const { return Info()->UserName(); }
  void SetUserName(const String& AValue);
  const String& Group() const { return Info()->Group(); }
  void SetGroup(const String& AValue);

  // Reset the secondary layout, report a content and modified change.
  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override;

protected:
  TdxUniqueItemsCache<TdxRangePermissionInfo>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override;

  // Each writes the name into AInfo and returns BatchUpdateChangeActions.
  virtual TdxDocumentModelChangeActions SetUserNameCore(TdxRangePermissionInfo* AInfo,
                                                        const String& AValue);
  virtual TdxDocumentModelChangeActions SetGroupCore(TdxRangePermissionInfo* AInfo,
                                                     const String& AValue);
};

} // namespace zendrel
