#include "engine/formatting/ParagraphFormatting.h"

#include <bit>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/PackedBits.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/options/NotificationOptions.h"
#include "platform/StringUtils.h"

namespace zendrel {

namespace {

// Layout of the packed values (bit 0 is the lowest); bits 20-31 stay 0.
constexpr int LineSpacingTypeShift = 0, LineSpacingTypeWidth = 3;
constexpr int FirstLineIndentTypeShift = 3, FirstLineIndentTypeWidth = 2;
constexpr int AlignmentShift = 5, AlignmentWidth = 2;
constexpr int OutlineLevelShift = 7, OutlineLevelWidth = 4;
constexpr int SuppressHyphenationBit = 11;
constexpr int SuppressLineNumbersBit = 12;
constexpr int ContextualSpacingBit = 13;
constexpr int PageBreakBeforeBit = 14;
constexpr int BeforeAutoSpacingBit = 15;
constexpr int AfterAutoSpacingBit = 16;
constexpr int KeepWithNextBit = 17;
constexpr int KeepLinesTogetherBit = 18;
constexpr int WidowOrphanControlBit = 19;

bool GPlainTextParagraphSettings = false;

void CheckNotNegative(int32_t AValue, StringView AName) {
  if (AValue < 0)
    RaiseInvalidArgumentInt(AName, AValue);
}

} // namespace

TdxParagraphFormattingInfo::TdxParagraphFormattingInfo()
    : FLeftBorder(std::make_unique<TdxBorderInfo>()),
      FRightBorder(std::make_unique<TdxBorderInfo>()),
      FTopBorder(std::make_unique<TdxBorderInfo>()),
      FBottomBorder(std::make_unique<TdxBorderInfo>()) {}

TdxParagraphFormattingInfo::~TdxParagraphFormattingInfo() = default;

void TdxParagraphFormattingInfo::SetPlainTextParagraphSettings() {
  GPlainTextParagraphSettings = true;
}

void TdxParagraphFormattingInfo::RestoreDefaultParagraphSettings() {
  GPlainTextParagraphSettings = false;
}

bool TdxParagraphFormattingInfo::PlainTextParagraphSettings() {
  return GPlainTextParagraphSettings;
}

bool ModelAllowsParagraphFormatting(const TdxCustomDocumentModel* ADocumentModel) {
  if (!ADocumentModel)
    return true;
  const TdxCustomDocumentCapabilitiesOptions* capabilities = ADocumentModel->DocumentCapabilities();
  return !capabilities || capabilities->ParagraphFormattingAllowed();
}

std::unique_ptr<TdxCloneable> TdxParagraphFormattingInfo::CreateInstance() const {
  return std::make_unique<TdxParagraphFormattingInfo>();
}

void TdxParagraphFormattingInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = dynamic_cast<const TdxParagraphFormattingInfo*>(ASource);
  if (!source)
    return;
  FPackedValues = source->FPackedValues;
  FLeftIndent = source->FLeftIndent;
  FRightIndent = source->FRightIndent;
  FBackColor = source->FBackColor;
  FSpacingBefore = source->FSpacingBefore;
  FSpacingAfter = source->FSpacingAfter;
  FLineSpacing = source->FLineSpacing;
  FFirstLineIndent = source->FFirstLineIndent;
  FLeftBorder->CopyFrom(source->FLeftBorder.get());
  FRightBorder->CopyFrom(source->FRightBorder.get());
  FTopBorder->CopyFrom(source->FTopBorder.get());
  FBottomBorder->CopyFrom(source->FBottomBorder.get());
}

bool TdxParagraphFormattingInfo::Equals(const TdxCloneable* AObj) const {
  auto other = dynamic_cast<const TdxParagraphFormattingInfo*>(AObj);
  return other && FPackedValues == other->FPackedValues && FLeftIndent == other->FLeftIndent &&
         FRightIndent == other->FRightIndent && FSpacingAfter == other->FSpacingAfter &&
         FSpacingBefore == other->FSpacingBefore && FBackColor == other->FBackColor &&
         FFirstLineIndent == other->FFirstLineIndent && FLineSpacing == other->FLineSpacing &&
         FTopBorder->IsEqual(other->FTopBorder.get()) &&
         FBottomBorder->IsEqual(other->FBottomBorder.get()) &&
         FLeftBorder->IsEqual(other->FLeftBorder.get()) &&
         FRightBorder->IsEqual(other->FRightBorder.get());
}

int32_t TdxParagraphFormattingInfo::GetHashCode() const {
  // -0 and 0 are equal line spacings, so they hash alike.
  float lineSpacing = FLineSpacing == 0 ? 0.0f : FLineSpacing;
  uint32_t h = FPackedValues ^ static_cast<uint32_t>(FLeftIndent) ^
               static_cast<uint32_t>(FRightIndent) ^ static_cast<uint32_t>(FSpacingAfter) ^
               static_cast<uint32_t>(FSpacingBefore) ^ std::bit_cast<uint32_t>(lineSpacing) ^
               static_cast<uint32_t>(FFirstLineIndent) ^
               static_cast<uint32_t>(FTopBorder->GetHashCode()) ^
               static_cast<uint32_t>(FBottomBorder->GetHashCode()) ^
               static_cast<uint32_t>(FLeftBorder->GetHashCode()) ^
               static_cast<uint32_t>(FRightBorder->GetHashCode()) ^ FBackColor;
  return static_cast<int32_t>(h);
}

TdxRichEditParagraphAlignment TdxParagraphFormattingInfo::Alignment() const {
  return static_cast<TdxRichEditParagraphAlignment>(
      GetPackedField(FPackedValues, AlignmentShift, AlignmentWidth));
}

void TdxParagraphFormattingInfo::SetAlignment(TdxRichEditParagraphAlignment AValue) {
  FPackedValues =
      SetPackedField(FPackedValues, AlignmentShift, AlignmentWidth, static_cast<uint32_t>(AValue));
}

void TdxParagraphFormattingInfo::SetSpacingBefore(int32_t AValue) {
  CheckNotNegative(AValue, u"SpacingBefore");
  FSpacingBefore = AValue;
}

void TdxParagraphFormattingInfo::SetSpacingAfter(int32_t AValue) {
  CheckNotNegative(AValue, u"SpacingAfter");
  FSpacingAfter = AValue;
}

TdxRichEditParagraphLineSpacing TdxParagraphFormattingInfo::LineSpacingType() const {
  return static_cast<TdxRichEditParagraphLineSpacing>(
      GetPackedField(FPackedValues, LineSpacingTypeShift, LineSpacingTypeWidth));
}

void TdxParagraphFormattingInfo::SetLineSpacingType(TdxRichEditParagraphLineSpacing AValue) {
  FPackedValues = SetPackedField(FPackedValues, LineSpacingTypeShift, LineSpacingTypeWidth,
                                 static_cast<uint32_t>(AValue));
}

void TdxParagraphFormattingInfo::SetLineSpacing(float AValue) {
  // NaN would never compare equal, so the value could not be interned, and
  // an infinite height breaks the layout; both are as invalid as a negative.
  if (!std::isfinite(AValue) || AValue < 0)
    RaiseInvalidArgument(u"LineSpacing", FloatToStr(AValue));
  FLineSpacing = AValue;
}

TdxRichEditParagraphFirstLineIndent TdxParagraphFormattingInfo::FirstLineIndentType() const {
  return static_cast<TdxRichEditParagraphFirstLineIndent>(
      GetPackedField(FPackedValues, FirstLineIndentTypeShift, FirstLineIndentTypeWidth));
}

void TdxParagraphFormattingInfo::SetFirstLineIndentType(
    TdxRichEditParagraphFirstLineIndent AValue) {
  FPackedValues = SetPackedField(FPackedValues, FirstLineIndentTypeShift, FirstLineIndentTypeWidth,
                                 static_cast<uint32_t>(AValue));
}

void TdxParagraphFormattingInfo::SetFirstLineIndent(int32_t AValue) {
  CheckNotNegative(AValue, u"FirstLineIndent");
  FFirstLineIndent = AValue;
}

bool TdxParagraphFormattingInfo::SuppressHyphenation() const {
  return GetPackedFlag(FPackedValues, SuppressHyphenationBit);
}

void TdxParagraphFormattingInfo::SetSuppressHyphenation(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, SuppressHyphenationBit, AValue);
}

bool TdxParagraphFormattingInfo::SuppressLineNumbers() const {
  return GetPackedFlag(FPackedValues, SuppressLineNumbersBit);
}

void TdxParagraphFormattingInfo::SetSuppressLineNumbers(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, SuppressLineNumbersBit, AValue);
}

bool TdxParagraphFormattingInfo::ContextualSpacing() const {
  return GetPackedFlag(FPackedValues, ContextualSpacingBit);
}

void TdxParagraphFormattingInfo::SetContextualSpacing(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, ContextualSpacingBit, AValue);
}

bool TdxParagraphFormattingInfo::PageBreakBefore() const {
  return GetPackedFlag(FPackedValues, PageBreakBeforeBit);
}

void TdxParagraphFormattingInfo::SetPageBreakBefore(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, PageBreakBeforeBit, AValue);
}

bool TdxParagraphFormattingInfo::BeforeAutoSpacing() const {
  return GetPackedFlag(FPackedValues, BeforeAutoSpacingBit);
}

void TdxParagraphFormattingInfo::SetBeforeAutoSpacing(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, BeforeAutoSpacingBit, AValue);
}

bool TdxParagraphFormattingInfo::AfterAutoSpacing() const {
  return GetPackedFlag(FPackedValues, AfterAutoSpacingBit);
}

void TdxParagraphFormattingInfo::SetAfterAutoSpacing(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, AfterAutoSpacingBit, AValue);
}

bool TdxParagraphFormattingInfo::KeepWithNext() const {
  return GetPackedFlag(FPackedValues, KeepWithNextBit);
}

void TdxParagraphFormattingInfo::SetKeepWithNext(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, KeepWithNextBit, AValue);
}

bool TdxParagraphFormattingInfo::KeepLinesTogether() const {
  return GetPackedFlag(FPackedValues, KeepLinesTogetherBit);
}

void TdxParagraphFormattingInfo::SetKeepLinesTogether(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, KeepLinesTogetherBit, AValue);
}

bool TdxParagraphFormattingInfo::WidowOrphanControl() const {
  return GetPackedFlag(FPackedValues, WidowOrphanControlBit);
}

void TdxParagraphFormattingInfo::SetWidowOrphanControl(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, WidowOrphanControlBit, AValue);
}

int32_t TdxParagraphFormattingInfo::OutlineLevel() const {
  return static_cast<int32_t>(GetPackedField(FPackedValues, OutlineLevelShift, OutlineLevelWidth));
}

void TdxParagraphFormattingInfo::SetOutlineLevel(int32_t AValue) {
  FPackedValues = SetPackedField(FPackedValues, OutlineLevelShift, OutlineLevelWidth,
                                 static_cast<uint32_t>(AValue));
}

void TdxParagraphFormattingInfo::SetLeftBorder(const TdxBorderInfo& AValue) {
  FLeftBorder->CopyFrom(&AValue);
}

void TdxParagraphFormattingInfo::SetRightBorder(const TdxBorderInfo& AValue) {
  FRightBorder->CopyFrom(&AValue);
}

void TdxParagraphFormattingInfo::SetTopBorder(const TdxBorderInfo& AValue) {
  FTopBorder->CopyFrom(&AValue);
}

void TdxParagraphFormattingInfo::SetBottomBorder(const TdxBorderInfo& AValue) {
  FBottomBorder->CopyFrom(&AValue);
}

} // namespace zendrel
