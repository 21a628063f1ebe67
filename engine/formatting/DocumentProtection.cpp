#include "engine/formatting/DocumentProtection.h"

namespace zendrel {

// ---- TdxDocumentProtectionInfo --------------------------------------------

std::unique_ptr<TdxCloneable> TdxDocumentProtectionInfo::CreateInstance() const {
  return std::make_unique<TdxDocumentProtectionInfo>();
}

void TdxDocumentProtectionInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = dynamic_cast<const TdxDocumentProtectionInfo*>(ASource);
  if (!source || source == this)
    return;
  FEnforceProtection = source->FEnforceProtection;
  FProtectionType = source->FProtectionType;
  FHashAlgorithmType = source->FHashAlgorithmType;
  FHashIterationCount = source->FHashIterationCount;
  FPasswordHash = source->FPasswordHash;
  FPasswordPrefix = source->FPasswordPrefix;
  FWord2003PasswordHash = source->FWord2003PasswordHash;
  FOpenOfficePasswordHash = source->FOpenOfficePasswordHash;
}

bool TdxDocumentProtectionInfo::Equals(const TdxCloneable* AObj) const {
  auto other = dynamic_cast<const TdxDocumentProtectionInfo*>(AObj);
  return other && FEnforceProtection == other->FEnforceProtection &&
         FProtectionType == other->FProtectionType &&
         FHashAlgorithmType == other->FHashAlgorithmType &&
         FHashIterationCount == other->FHashIterationCount &&
         FPasswordHash == other->FPasswordHash && FPasswordPrefix == other->FPasswordPrefix &&
         FWord2003PasswordHash == other->FWord2003PasswordHash &&
         FOpenOfficePasswordHash == other->FOpenOfficePasswordHash;
}

// ---- TdxRangePermissionInfo -----------------------------------------------

std::unique_ptr<TdxCloneable> TdxRangePermissionInfo::CreateInstance() const {
  return std::make_unique<TdxRangePermissionInfo>();
}

void TdxRangePermissionInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = dynamic_cast<const TdxRangePermissionInfo*>(ASource);
  if (!source)
    return;
  FUserName = source->FUserName;
  FGroup = source->FGroup;
}

bool TdxRangePermissionInfo::Equals(const TdxCloneable* AObj) const {
  auto other = dynamic_cast<const TdxRangePermissionInfo*>(AObj);
  return other && FUserName == other->FUserName && FGroup == other->FGroup;
}

} // namespace zendrel
