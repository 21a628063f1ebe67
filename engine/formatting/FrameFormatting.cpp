/*
 * Implements the paragraph frame value, in which the packed properties share one 32-bit word and
 * the others have a member each. The property list in FrameFormattingFields.def is included
 * several times, each time after a different macro, so that copying, comparison, hashing and the
 * packed accessors cover the same properties. IsParagraphFrame and CanMerge then read the value
 * together with its used options, which decide whether an alignment counts.
 */
#include "engine/formatting/FrameFormatting.h"

#include "engine/formatting/PackedBits.h"

namespace zendrel {

// Column and Margin have nonzero ordinals, so a zeroed packed word would read as Page for both and
// these two must be written.
TdxParagraphFrameFormattingInfo::TdxParagraphFrameFormattingInfo() {
  SetHorizontalPositionType(TdxParagraphFrameHorizontalPositionType::Column);
  SetVerticalPositionType(TdxParagraphFrameVerticalPositionType::Margin);
}

// Differs from a plainly constructed value in its alignments, Left and Inline instead of None, so
// the two do not compare equal.
std::unique_ptr<TdxParagraphFrameFormattingInfo>
TdxParagraphFrameFormattingInfo::CreateDefaultInfo() {
  auto result = std::make_unique<TdxParagraphFrameFormattingInfo>();
  result->SetHorizontalRule(TdxParagraphFrameHorizontalRule::Auto);
  result->SetTextWrapType(TdxParagraphFrameTextWrapType::Auto);
  result->SetHorizontalPositionAlignment(TdxParagraphFrameHorizontalPositionAlignment::Left);
  result->SetVerticalPositionAlignment(TdxParagraphFrameVerticalPositionAlignment::Inline);
  return result;
}

std::unique_ptr<TdxCloneable> TdxParagraphFrameFormattingInfo::CreateInstance() const {
  return std::make_unique<TdxParagraphFrameFormattingInfo>();
}

void TdxParagraphFrameFormattingInfo::CopyFrom(const TdxCloneable* ASource) {
  // A null source or one of another type gives a null cast, and this value stays as it was.
  auto source = dynamic_cast<const TdxParagraphFrameFormattingInfo*>(ASource);
  if (!source)
    return;
  FPackedValues = source->FPackedValues;
#define ZENDREL_FRAME_MEMBER(TYPE, NAME, OPTION) F##NAME = source->F##NAME;
#include "engine/formatting/FrameFormattingFields.def"
}

bool TdxParagraphFrameFormattingInfo::Equals(const TdxCloneable* AObj) const {
  if (AObj == this)
    return true;
  auto other = dynamic_cast<const TdxParagraphFrameFormattingInfo*>(AObj);
  // One comparison of the packed word settles all the packed properties; the member list that
  // follows covers the rest.
  if (!other || FPackedValues != other->FPackedValues)
    return false;
#define ZENDREL_FRAME_MEMBER(TYPE, NAME, OPTION)                                                   \
  if (F##NAME != other->F##NAME)                                                                   \
    return false;
#include "engine/formatting/FrameFormattingFields.def"
  return true;
}

// Uses the same fields as Equals, so equal values hash alike. XOR ignores order: swapping a width
// of 100 and a height of 200 keeps the hash, and Equals has to tell such values apart.
int32_t TdxParagraphFrameFormattingInfo::GetHashCode() const {
  uint32_t h = FPackedValues;
#define ZENDREL_FRAME_MEMBER(TYPE, NAME, OPTION) h ^= static_cast<uint32_t>(F##NAME);
#include "engine/formatting/FrameFormattingFields.def"
  return static_cast<int32_t>(h);
}

void TdxParagraphFrameFormattingInfo::SetBooleanValue(uint32_t AMask, bool ABitVal) {
  if (ABitVal)
    FPackedValues |= AMask;
  else
    FPackedValues &= ~AMask;
}

#define ZENDREL_FRAME_PACKED(TYPE, NAME, OPTION, SHIFT, WIDTH)                                     \
  ZENDREL_PACKED_ACCESSORS(TdxParagraphFrameFormattingInfo, TYPE, NAME, SHIFT, WIDTH)
#include "engine/formatting/FrameFormattingFields.def"

bool TdxParagraphFrameFormattingInfo::IsParagraphFrame(
    const TdxParagraphFrameFormattingOptions& AOptions) const {
  using TMask = TdxParagraphFrameFormattingOptions::TMask;
  // Height counts only under a rule other than Auto: with all else at default, a height of 300
  // makes a frame under Exact but not under Auto. An alignment counts only when its option is
  // used, whereas the other fields are tested whatever the options say.
  bool defaultPlacement =
      FWidth == 0 && (FHeight == 0 || HorizontalRule() == TdxParagraphFrameHorizontalRule::Auto) &&
      FX == 0 && FY == 0 &&
      HorizontalPositionType() == TdxParagraphFrameHorizontalPositionType::Column &&
      VerticalPositionType() != TdxParagraphFrameVerticalPositionType::Paragraph &&
      (!AOptions.GetValue(TMask::UseHorizontalPositionAlignment) ||
       HorizontalPositionAlignment() == TdxParagraphFrameHorizontalPositionAlignment::Left) &&
      (!AOptions.GetValue(TMask::UseVerticalPositionAlignment) ||
       VerticalPositionAlignment() == TdxParagraphFrameVerticalPositionAlignment::Inline) &&
      TextWrapType() == TdxParagraphFrameTextWrapType::Auto;
  return !defaultPlacement;
}

bool TdxParagraphFrameFormattingInfo::CanMerge(
    const TdxParagraphFrameFormattingOptions& AOptions,
    const TdxParagraphFrameFormattingInfo& AOther,
    const TdxParagraphFrameFormattingOptions& AOtherOptions) const {
  using TMask = TdxParagraphFrameFormattingOptions::TMask;
  // These fields must match whether or not their options are used on either side.
  bool result = TextWrapType() == AOther.TextWrapType() &&
                HorizontalPositionType() == AOther.HorizontalPositionType() &&
                VerticalPositionType() == AOther.VerticalPositionType() &&
                FVerticalPosition == AOther.FVerticalPosition &&
                FHorizontalPosition == AOther.FHorizontalPosition &&
                FHorizontalPadding == AOther.FHorizontalPadding &&
                FVerticalPadding == AOther.FVerticalPadding && FWidth == AOther.FWidth &&
                FX == AOther.FX && FY == AOther.FY;
  if (HorizontalRule() != AOther.HorizontalRule())
    return false;
  // Under Auto, heights of 200 and 300 do not keep two paragraphs apart; under AtLeast or Exact
  // they do.
  if (HorizontalRule() != TdxParagraphFrameHorizontalRule::Auto)
    result = result && FHeight == AOther.FHeight;
  // An explicit X overrides the horizontal alignment, an explicit Y the
  // vertical one.
  if (!AOptions.GetValue(TMask::UseX) && !AOtherOptions.GetValue(TMask::UseX))
    result = result && HorizontalPositionAlignment() == AOther.HorizontalPositionAlignment();
  // One side with an explicit Y is enough to leave the vertical alignment out of the answer.
  if (AOptions.GetValue(TMask::UseY) || AOtherOptions.GetValue(TMask::UseY))
    return result;
  return result && VerticalPositionAlignment() == AOther.VerticalPositionAlignment();
}

} // namespace zendrel
