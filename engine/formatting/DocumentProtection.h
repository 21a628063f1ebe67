// The values of document protection (whether protection is enforced, and the
// stored password hashes with what is needed to verify a password) and of a
// range permission (who may edit an editable range of a protected document).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Cloneable.h"
#include "platform/core/ObjectList.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/Types.h"

namespace zendrel {

// The ordinals are stored in documents; only append.
enum class TdxDocumentProtectionType : uint8_t { None, ReadOnly };
// The ordinals are the algorithm identifiers of the document formats.
enum class TdxHashAlgorithmType : uint8_t {
  None,
  MD2,
  MD4,
  MD5,
  SHA1,
  MAC,
  Ripemd,
  Ripemd160,
  Reserved1,
  HMAC,
  Reserved2,
  Reserved3,
  SHA256,
  SHA384,
  SHA512
};

// Every field is stored as read; documents may hold any value.
class TdxDocumentProtectionInfo : public TdxCloneable {
public:
  // The count of hashing iterations comes from the document, and one far
  // beyond what any writer uses would keep a check hashing for minutes; a
  // check whose stored count lies outside 0..ReaderLimits::PasswordHashIterations
  // fails without hashing. The count itself stays as read, so the document is
  // written back unchanged.
  static constexpr bool IsHashIterationCountInRange(int32_t AValue) {
    return AValue >= 0 && AValue <= ReaderLimits::PasswordHashIterations;
  }

  // Not enforced, None, no algorithm, no iterations, no hashes.
  TdxDocumentProtectionInfo() = default;

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  // A protection value with the same four scalars and the same bytes in the
  // four hashes.
  bool Equals(const TdxCloneable* AObj) const;
  int32_t GetHashCode() const;

  bool EnforceProtection() const { return FEnforceProtection; }
  void SetEnforceProtection(bool AValue) { FEnforceProtection = AValue; }
  TdxDocumentProtectionType ProtectionType() const { return FProtectionType; }
  void SetProtectionType(TdxDocumentProtectionType AValue) { FProtectionType = AValue; }
  TdxHashAlgorithmType HashAlgorithmType() const { return FHashAlgorithmType; }
  void SetHashAlgorithmType(TdxHashAlgorithmType AValue) { FHashAlgorithmType = AValue; }
  // The spin count of the salted hash.
  int32_t HashIterationCount() const { return FHashIterationCount; }
  void SetHashIterationCount(int32_t AValue) { FHashIterationCount = AValue; }
  // The salted, spun hash of the password.
  const std::vector<uint8_t>& PasswordHash() const { return FPasswordHash; }
  void SetPasswordHash(const std::vector<uint8_t>& AValue) { FPasswordHash = AValue; }
  // The salt.
  const std::vector<uint8_t>& PasswordPrefix() const { return FPasswordPrefix; }
  void SetPasswordPrefix(const std::vector<uint8_t>& AValue) { FPasswordPrefix = AValue; }
  // The legacy 32-bit key of the older binary format.
  const std::vector<uint8_t>& Word2003PasswordHash() const { return FWord2003PasswordHash; }
  void SetWord2003PasswordHash(const std::vector<uint8_t>& AValue) {
    FWord2003PasswordHash = AValue;
  }
  // The unsalted hash form.
  const std::vector<uint8_t>& OpenOfficePasswordHash() const { return FOpenOfficePasswordHash; }
  void SetOpenOfficePasswordHash(const std::vector<uint8_t>& AValue) {
    FOpenOfficePasswordHash = AValue;
  }

private:
  bool FEnforceProtection = false;
  TdxDocumentProtectionType FProtectionType = TdxDocumentProtectionType::None;
  TdxHashAlgorithmType FHashAlgorithmType = TdxHashAlgorithmType::None;
  int32_t FHashIterationCount = 0;
  // Each value keeps its own copy of the bytes, so no array is shared
  // between values.
  std::vector<uint8_t> FPasswordHash;
  std::vector<uint8_t> FPasswordPrefix;
  std::vector<uint8_t> FWord2003PasswordHash;
  std::vector<uint8_t> FOpenOfficePasswordHash;
};

// The user or the group allowed to edit a range.
class TdxRangePermissionInfo : public TdxCloneable {
public:
  // Both names empty.
  TdxRangePermissionInfo() = default;

  std::unique_ptr<TdxCloneable> CreateInstance() const override;
  void CopyFrom(const TdxCloneable* ASource) override;
  // A range permission value with the same names, compared exactly (letter
  // case counts).
  bool Equals(const TdxCloneable* AObj) const;
  int32_t GetHashCode() const;

  const String& UserName() const { return FUserName; }
  void SetUserName(const String& AValue) { FUserName = AValue; }
  const String& Group() const { return FGroup; }
  void SetGroup(const String& AValue) { FGroup = AValue; }

private:
  String FUserName;
  String FGroup;
};

using TdxRangePermissionInfoList = ObjectList<TdxRangePermissionInfo>;

} // namespace zendrel
