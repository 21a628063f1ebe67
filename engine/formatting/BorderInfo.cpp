/*
 * Implements a border line as a plain value. CopyFrom, IsEqual and GetHashCode all work on the
 * same six fields, so a field added to one must be added to the others.
 */
#include "engine/formatting/BorderInfo.h"

#include "engine/base/RememberedCast.h"

namespace zendrel {

const TdxBorderInfo& TdxBorderInfo::Empty() {
  static const TdxBorderInfo empty;
  return empty;
}

std::unique_ptr<TdxCloneable> TdxBorderInfo::CreateInstance() const {
  return std::make_unique<TdxBorderInfo>();
}

// When the cast yields null, the target keeps its old values and no error is raised.
void TdxBorderInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = RememberedCast<const TdxBorderInfo>(ASource);
  if (!source)
    return;
  FStyle = source->FStyle;
  FColor = source->FColor;
  FWidth = source->FWidth;
  FOffset = source->FOffset;
  FFrame = source->FFrame;
  FShadow = source->FShadow;
}

bool TdxBorderInfo::IsEqual(const TdxBorderInfo* AOther) const {
  if (AOther == this)
    return true;
  if (!AOther)
    return false;
  return FStyle == AOther->FStyle && FColor == AOther->FColor && FWidth == AOther->FWidth &&
         FFrame == AOther->FFrame && FShadow == AOther->FShadow && FOffset == AOther->FOffset;
}

bool TdxBorderInfo::Equals(const TdxCloneable* AObj) const {
  return IsEqual(RememberedCast<const TdxBorderInfo>(AObj));
}

// Equal borders hash alike, but unequal ones may too: width 1 with offset 0 and width 0 with
// offset 32 both set bit 15, so IsEqual must decide.
int32_t TdxBorderInfo::GetHashCode() const {
  // Shifted in 32 bits: the fields overlap, as the hash only has to spread.
  uint32_t h = (static_cast<uint32_t>(FStyle) << 20) | (static_cast<uint32_t>(FWidth) << 15) |
               (static_cast<uint32_t>(FOffset) << 10) | (uint32_t(FFrame ? 1 : 0) << 5) |
               (uint32_t(FShadow ? 1 : 0) << 4);
  return static_cast<int32_t>(h ^ FColor);
}

} // namespace zendrel
