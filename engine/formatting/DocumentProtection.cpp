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

int32_t TdxDocumentProtectionInfo::GetHashCode() const {
  uint32_t h = static_cast<uint32_t>(FEnforceProtection) |
               static_cast<uint32_t>(FProtectionType) << 1 |
               static_cast<uint32_t>(FHashAlgorithmType) << 8;
  h = h * 31 + static_cast<uint32_t>(FHashIterationCount);
  for (const std::vector<uint8_t>* bytes :
       {&FPasswordHash, &FPasswordPrefix, &FWord2003PasswordHash, &FOpenOfficePasswordHash}) {
    h = h * 31 + static_cast<uint32_t>(bytes->size());
    for (uint8_t b : *bytes)
      h = h * 31 + b;
  }
  return static_cast<int32_t>(h);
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

int32_t TdxRangePermissionInfo::GetHashCode() const {
  uint32_t h = 0;
  for (char16_t c : FUserName)
    h = h * 31 + c;
  // A separator, so that ("ab", "") and ("a", "b") do not always collide.
  h = h * 31 + 0xFFFF;
  for (char16_t c : FGroup)
    h = h * 31 + c;
  return static_cast<int32_t>(h);
}

} // namespace zendrel
