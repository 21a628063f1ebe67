/*
 * Holds the paragraph values gathered by an RTF reader and turns its raw line spacing into the
 * model's terms. CalcLineSpacingType gives the kind of spacing and CalcLineSpacing the amount;
 * both decide from the same raw value, multiplier and flag, so their cases must stay in step.
 * Cloning makes a fresh object and runs CopyFrom over it.
 */
#include "formats/rtf/RtfParagraphFormattingInfo.h"

#include <cstdlib>

#include "engine/units/UnitConverter.h"
#include "platform/core/Types.h"

namespace zendrel {

namespace {

// |AValue| twips in model units, at least 1; taken in 64 bits so that the
// most negative parameter has an absolute value too.
int32_t ConvertedAbsolute(int32_t AValue, TdxDocumentModelUnitConverter& AUnitConverter) {
  // For -2147483648 the magnitude is 2147483648, one more than an int32_t can hold, so it is cut
  // to MaxInt before the cast.
  const int64_t magnitude = std::llabs(static_cast<int64_t>(AValue));
  const int32_t twips = static_cast<int32_t>(std::min<int64_t>(magnitude, MaxInt));
  return std::max(1, AUnitConverter.TwipsToModelUnits(twips));
}

} // namespace

TdxRtfParagraphFormattingInfo::TdxRtfParagraphFormattingInfo() {
  SetWidowOrphanControl(true);
}

TdxRtfParagraphFormattingInfo::~TdxRtfParagraphFormattingInfo() = default;

std::unique_ptr<TdxCloneable> TdxRtfParagraphFormattingInfo::CreateInstance() const {
  return std::make_unique<TdxRtfParagraphFormattingInfo>();
}

void TdxRtfParagraphFormattingInfo::CopyFrom(const TdxCloneable* ASource) {
  // A plain model source fails this cast: the RTF-only fields then keep their present values and
  // just the base part is copied.
  if (auto source = dynamic_cast<const TdxRtfParagraphFormattingInfo*>(ASource)) {
    FInTableParagraph = source->FInTableParagraph;
    FListLevelIndex = source->FListLevelIndex;
    FNestingLevel = source->FNestingLevel;
    FNextStyle = source->FNextStyle;
    FNumberingListIndex = source->FNumberingListIndex;
    FParentStyleIndex = source->FParentStyleIndex;
    FRtfLineSpacingMultiplier = source->FRtfLineSpacingMultiplier;
    FRtfLineSpacingType = source->FRtfLineSpacingType;
    FRtfTableStyleIndexForRowOrCell = source->FRtfTableStyleIndexForRowOrCell;
    FStyleIndex = source->FStyleIndex;
    FStyleLink = source->FStyleLink;
    FTabAlignment = source->FTabAlignment;
    FTabLeader = source->FTabLeader;
    FTabs.CopyFrom(&source->FTabs);
    FUseLineSpacingMultiplier = source->FUseLineSpacingMultiplier;
  }
  TdxParagraphFormattingInfo::CopyFrom(ASource);
}

std::unique_ptr<TdxRtfParagraphFormattingInfo> TdxRtfParagraphFormattingInfo::CloneInfo() const {
  auto result = std::make_unique<TdxRtfParagraphFormattingInfo>();
  result->CopyFrom(this);
  return result;
}

TdxRichEditParagraphLineSpacing TdxRtfParagraphFormattingInfo::CalcLineSpacingType() const {
  using T = TdxRichEditParagraphLineSpacing;
  const int32_t type = FRtfLineSpacingType;
  const int32_t multiplier = FRtfLineSpacingMultiplier;
  if (type < 0)
    return T::Exactly;
  if (type > 0) {
    // With multiplier 0 a positive value is a minimum height. Otherwise it counts in 240ths of a
    // line: 360 is one and a half lines, and 300 ends at Multiple, for which CalcLineSpacing
    // returns 300 / 240 = 1.25.
    if (multiplier == 0)
      return T::AtLeast;
    switch (type) {
    case 240:
      return T::Single;
    case 360:
      return T::Sesquialteral;
    case 480:
      return T::Double;
    default:
      return T::Multiple;
    }
  }
  // CalcLineSpacing supplies 240 twips as the minimum height for the AtLeast case here, as the raw
  // value 0 carries none.
  return multiplier == 0 && FUseLineSpacingMultiplier ? T::AtLeast : T::Single;
}

float TdxRtfParagraphFormattingInfo::CalcLineSpacing(
    TdxDocumentModelUnitConverter& AUnitConverter) const {
  const int32_t type = FRtfLineSpacingType;
  // A negative value is a height whatever the multiplier: -480 gives 480 twips in model units,
  // while 480 gives the ratio 2.0.
  if (FRtfLineSpacingMultiplier != 0)
    return type < 0 ? static_cast<float>(ConvertedAbsolute(type, AUnitConverter))
                    : static_cast<float>(type) / 240.0f;
  if (type == 0)
    return FUseLineSpacingMultiplier ? static_cast<float>(AUnitConverter.TwipsToModelUnits(240))
                                     : 0.0f;
  return static_cast<float>(ConvertedAbsolute(type, AUnitConverter));
}

} // namespace zendrel
