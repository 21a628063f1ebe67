#include "engine/formatting/DocumentProtectionProperties.h"

#include <functional>

#include "engine/formatting/DocumentCache.h"

namespace zendrel {

using TBytes = std::vector<uint8_t>;

// ---- Caches --------------------------------------------------------------------

std::unique_ptr<TdxDocumentProtectionInfo>
TdxDocumentProtectionInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) {
  (void)AUnitConverter;
  return std::make_unique<TdxDocumentProtectionInfo>();
}

std::unique_ptr<TdxRangePermissionInfo>
TdxRangePermissionInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) {
  (void)AUnitConverter;
  return std::make_unique<TdxRangePermissionInfo>();
}

// ---- TdxDocumentProtectionProperties -------------------------------------------

TdxDocumentProtectionProperties::TdxDocumentProtectionProperties(
    TdxCustomDocumentModel* ADocumentModel)
    : TdxRichEditIndexBasedObject(MainPieceTableOf(ADocumentModel)) {}

TdxDocumentProtectionProperties::~TdxDocumentProtectionProperties() = default;

// Byte arrays compare by length and content, so an equal new array is no
// change.
#define ZENDREL_PROTECTION_SETTER(AType, AName)                                                    \
  void TdxDocumentProtectionProperties::Set##AName(AType AValue) {                                 \
    if (AName() != AValue)                                                                         \
      SetPropertyValue(std::bind_front(&TdxDocumentProtectionProperties::Set##AName##Core, this),  \
                       AValue);                                                                    \
  }                                                                                                \
  TdxDocumentModelChangeActions TdxDocumentProtectionProperties::Set##AName##Core(                 \
      TdxDocumentProtectionInfo* AInfo, AType AValue) {                                            \
    AInfo->Set##AName(AValue);                                                                     \
    return BatchUpdateChangeActions();                                                             \
  }

ZENDREL_PROTECTION_SETTER(bool, EnforceProtection)
ZENDREL_PROTECTION_SETTER(TdxDocumentProtectionType, ProtectionType)
ZENDREL_PROTECTION_SETTER(TdxHashAlgorithmType, HashAlgorithmType)
ZENDREL_PROTECTION_SETTER(int32_t, HashIterationCount)
ZENDREL_PROTECTION_SETTER(const TBytes&, PasswordHash)
ZENDREL_PROTECTION_SETTER(const TBytes&, PasswordPrefix)
ZENDREL_PROTECTION_SETTER(const TBytes&, Word2003PasswordHash)
ZENDREL_PROTECTION_SETTER(const TBytes&, OpenOfficePasswordHash)

#undef ZENDREL_PROTECTION_SETTER

TdxDocumentModelChangeActions TdxDocumentProtectionProperties::BatchUpdateChangeActions() const {
  using A = TdxDocumentModelChangeAction;
  return {A::Redraw, A::ResetSecondaryLayout, A::RaiseContentChanged, A::RaiseModifiedChanged,
          A::RaiseDocumentProtectionChanged};
}

TdxUniqueItemsCache<TdxDocumentProtectionInfo>*
TdxDocumentProtectionProperties::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return DocumentCacheOf(ADocumentModel).DocumentProtectionInfoCache();
}

// ---- TdxRangePermissionProperties ----------------------------------------------

TdxRangePermissionProperties::~TdxRangePermissionProperties() = default;

void TdxRangePermissionProperties::SetUserName(const String& AValue) {
  if (UserName() != AValue)
    SetPropertyValue(std::bind_front(&TdxRangePermissionProperties::SetUserNameCore, this), AValue);
}

void TdxRangePermissionProperties::SetGroup(const String& AValue) {
  if (Group() != AValue)
    SetPropertyValue(std::bind_front(&TdxRangePermissionProperties::SetGroupCore, this), AValue);
}

TdxDocumentModelChangeActions TdxRangePermissionProperties::BatchUpdateChangeActions() const {
  using A = TdxDocumentModelChangeAction;
  return {A::ResetSecondaryLayout, A::RaiseContentChanged, A::RaiseModifiedChanged};
}

TdxUniqueItemsCache<TdxRangePermissionInfo>*
TdxRangePermissionProperties::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return DocumentCacheOf(ADocumentModel).RangePermissionInfoCache();
}

TdxDocumentModelChangeActions
TdxRangePermissionProperties::SetUserNameCore(TdxRangePermissionInfo* AInfo, const String& AValue) {
  AInfo->SetUserName(AValue);
  return BatchUpdateChangeActions();
}

TdxDocumentModelChangeActions
TdxRangePermissionProperties::SetGroupCore(TdxRangePermissionInfo* AInfo, const String& AValue) {
  AInfo->SetGroup(AValue);
  return BatchUpdateChangeActions();
}

} // namespace zendrel
