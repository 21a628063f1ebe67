#include "engine/formatting/FrameFormatting.h"

#include "engine/formatting/PackedBits.h"

namespace zendrel {

namespace {

// Layout of the packed values (bit 0 is the lowest); bits 19-31 stay 0. The
// Boolean at bit 18 is LockFrameAnchorToParagraphMask.
constexpr int HorizontalRuleShift = 0, HorizontalRuleWidth = 2;
constexpr int TextWrapTypeShift = 2, TextWrapTypeWidth = 3;
constexpr int HorizontalPositionTypeShift = 5, HorizontalPositionTypeWidth = 2;
constexpr int VerticalPositionTypeShift = 7, VerticalPositionTypeWidth = 2;
constexpr int HorizontalPositionAlignmentShift = 9, HorizontalPositionAlignmentWidth = 3;
constexpr int VerticalPositionAlignmentShift = 12, VerticalPositionAlignmentWidth = 4;
constexpr int DropCapShift = 16, DropCapWidth = 2;

template <class E>
E GetField(uint32_t APacked, int AShift, int AWidth) {
  return static_cast<E>(GetPackedField(APacked, AShift, AWidth));
}

template <class E>
void SetField(uint32_t& APacked, int AShift, int AWidth, E AValue) {
  APacked = SetPackedField(APacked, AShift, AWidth, static_cast<uint32_t>(AValue));
}

} // namespace

TdxParagraphFrameFormattingInfo::TdxParagraphFrameFormattingInfo() {
  SetHorizontalPositionType(TdxParagraphFrameHorizontalPositionType::Column);
  SetVerticalPositionType(TdxParagraphFrameVerticalPositionType::Margin);
}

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
  auto source = dynamic_cast<const TdxParagraphFrameFormattingInfo*>(ASource);
  if (!source)
    return;
  FPackedValues = source->FPackedValues;
  FVerticalPosition = source->FVerticalPosition;
  FHorizontalPosition = source->FHorizontalPosition;
  FHorizontalPadding = source->FHorizontalPadding;
  FVerticalPadding = source->FVerticalPadding;
  FHeight = source->FHeight;
  FWidth = source->FWidth;
  FX = source->FX;
  FY = source->FY;
  FDropCapVerticalHeightInLines = source->FDropCapVerticalHeightInLines;
}

bool TdxParagraphFrameFormattingInfo::Equals(const TdxCloneable* AObj) const {
  if (AObj == this)
    return true;
  auto other = dynamic_cast<const TdxParagraphFrameFormattingInfo*>(AObj);
  return other && FPackedValues == other->FPackedValues &&
         FVerticalPosition == other->FVerticalPosition &&
         FHorizontalPosition == other->FHorizontalPosition &&
         FHorizontalPadding == other->FHorizontalPadding &&
         FVerticalPadding == other->FVerticalPadding && FHeight == other->FHeight &&
         FWidth == other->FWidth && FX == other->FX && FY == other->FY &&
         FDropCapVerticalHeightInLines == other->FDropCapVerticalHeightInLines;
}

int32_t TdxParagraphFrameFormattingInfo::GetHashCode() const {
  uint32_t h = FPackedValues ^ static_cast<uint32_t>(FVerticalPosition) ^
               static_cast<uint32_t>(FHorizontalPosition) ^
               static_cast<uint32_t>(FHorizontalPadding) ^ static_cast<uint32_t>(FVerticalPadding) ^
               static_cast<uint32_t>(FHeight) ^ static_cast<uint32_t>(FWidth) ^
               static_cast<uint32_t>(FX) ^ static_cast<uint32_t>(FY) ^
               static_cast<uint32_t>(FDropCapVerticalHeightInLines);
  return static_cast<int32_t>(h);
}

void TdxParagraphFrameFormattingInfo::SetBooleanValue(uint32_t AMask, bool ABitVal) {
  if (ABitVal)
    FPackedValues |= AMask;
  else
    FPackedValues &= ~AMask;
}

TdxParagraphFrameHorizontalRule TdxParagraphFrameFormattingInfo::HorizontalRule() const {
  return GetField<TdxParagraphFrameHorizontalRule>(FPackedValues, HorizontalRuleShift,
                                                   HorizontalRuleWidth);
}

void TdxParagraphFrameFormattingInfo::SetHorizontalRule(TdxParagraphFrameHorizontalRule AValue) {
  SetField(FPackedValues, HorizontalRuleShift, HorizontalRuleWidth, AValue);
}

TdxParagraphFrameTextWrapType TdxParagraphFrameFormattingInfo::TextWrapType() const {
  return GetField<TdxParagraphFrameTextWrapType>(FPackedValues, TextWrapTypeShift,
                                                 TextWrapTypeWidth);
}

void TdxParagraphFrameFormattingInfo::SetTextWrapType(TdxParagraphFrameTextWrapType AValue) {
  SetField(FPackedValues, TextWrapTypeShift, TextWrapTypeWidth, AValue);
}

TdxParagraphFrameHorizontalPositionAlignment
TdxParagraphFrameFormattingInfo::HorizontalPositionAlignment() const {
  return GetField<TdxParagraphFrameHorizontalPositionAlignment>(
      FPackedValues, HorizontalPositionAlignmentShift, HorizontalPositionAlignmentWidth);
}

void TdxParagraphFrameFormattingInfo::SetHorizontalPositionAlignment(
    TdxParagraphFrameHorizontalPositionAlignment AValue) {
  SetField(FPackedValues, HorizontalPositionAlignmentShift, HorizontalPositionAlignmentWidth,
           AValue);
}

TdxParagraphFrameVerticalPositionAlignment
TdxParagraphFrameFormattingInfo::VerticalPositionAlignment() const {
  return GetField<TdxParagraphFrameVerticalPositionAlignment>(
      FPackedValues, VerticalPositionAlignmentShift, VerticalPositionAlignmentWidth);
}

void TdxParagraphFrameFormattingInfo::SetVerticalPositionAlignment(
    TdxParagraphFrameVerticalPositionAlignment AValue) {
  SetField(FPackedValues, VerticalPositionAlignmentShift, VerticalPositionAlignmentWidth, AValue);
}

TdxParagraphFrameHorizontalPositionType
TdxParagraphFrameFormattingInfo::HorizontalPositionType() const {
  return GetField<TdxParagraphFrameHorizontalPositionType>(
      FPackedValues, HorizontalPositionTypeShift, HorizontalPositionTypeWidth);
}

void TdxParagraphFrameFormattingInfo::SetHorizontalPositionType(
    TdxParagraphFrameHorizontalPositionType AValue) {
  SetField(FPackedValues, HorizontalPositionTypeShift, HorizontalPositionTypeWidth, AValue);
}

TdxParagraphFrameVerticalPositionType
TdxParagraphFrameFormattingInfo::VerticalPositionType() const {
  return GetField<TdxParagraphFrameVerticalPositionType>(FPackedValues, VerticalPositionTypeShift,
                                                         VerticalPositionTypeWidth);
}

void TdxParagraphFrameFormattingInfo::SetVerticalPositionType(
    TdxParagraphFrameVerticalPositionType AValue) {
  SetField(FPackedValues, VerticalPositionTypeShift, VerticalPositionTypeWidth, AValue);
}

TdxDropCapLocation TdxParagraphFrameFormattingInfo::DropCap() const {
  return GetField<TdxDropCapLocation>(FPackedValues, DropCapShift, DropCapWidth);
}

void TdxParagraphFrameFormattingInfo::SetDropCap(TdxDropCapLocation AValue) {
  SetField(FPackedValues, DropCapShift, DropCapWidth, AValue);
}

bool TdxParagraphFrameFormattingInfo::IsParagraphFrame(
    const TdxParagraphFrameFormattingOptions& AOptions) const {
  using TMask = TdxParagraphFrameFormattingOptions::TMask;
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
  if (HorizontalRule() != TdxParagraphFrameHorizontalRule::Auto)
    result = result && FHeight == AOther.FHeight;
  // An explicit X overrides the horizontal alignment, an explicit Y the
  // vertical one.
  if (!AOptions.GetValue(TMask::UseX) && !AOtherOptions.GetValue(TMask::UseX))
    result = result && HorizontalPositionAlignment() == AOther.HorizontalPositionAlignment();
  if (AOptions.GetValue(TMask::UseY) || AOtherOptions.GetValue(TMask::UseY))
    return result;
  return result && VerticalPositionAlignment() == AOther.VerticalPositionAlignment();
}

} // namespace zendrel
