/*
 * Keeps character formatting with seven of its switches as raw toggle bytes, and resolves it
 * against a base formatting into the engine's own record. The toggles stay raw through copying and
 * comparing; only MergeWithBase gives them a meaning, because that takes the base's values. The
 * other formatting values are final and replace the base's outright.
 */
#include "formats/doc/DocCharacterFormattingInfo.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterFormatting.h"
#include "formats/doc/DocValueCodes.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

TdxDocCharacterFormattingInfo::TdxDocCharacterFormattingInfo() = default;
TdxDocCharacterFormattingInfo::~TdxDocCharacterFormattingInfo() = default;

std::unique_ptr<TdxDocCharacterFormattingInfo> TdxDocCharacterFormattingInfo::CreateDefault() {
  auto result = std::make_unique<TdxDocCharacterFormattingInfo>();
  result->FontName = u"Times New Roman";
  // The size counts half points, so 24 is 12 points.
  result->FDoubleFontSize = 24;
  return result;
}

std::unique_ptr<TdxDocCharacterFormattingInfo> TdxDocCharacterFormattingInfo::Clone() const {
  auto result = std::make_unique<TdxDocCharacterFormattingInfo>();
  result->CopyFrom(*this);
  return result;
}

void TdxDocCharacterFormattingInfo::CopyFrom(const TdxDocCharacterFormattingInfo& ASource) {
  *this = ASource;
}

// Toggles compare as raw bytes: 0x00 and 0x80 differ even where the style's value is off.
// StyleIndex counts too, although MergeWithBase leaves it out of its result.
bool TdxDocCharacterFormattingInfo::Equals(const TdxDocCharacterFormattingInfo& AOther) const {
  return SameText(FontName, AOther.FontName) && FDoubleFontSize == AOther.FDoubleFontSize &&
         FontBold == AOther.FontBold && FontItalic == AOther.FontItalic &&
         Strike == AOther.Strike && DoubleStrike == AOther.DoubleStrike &&
         AllCaps == AOther.AllCaps && Hidden == AOther.Hidden && NoProof == AOther.NoProof &&
         FontUnderlineType == AOther.FontUnderlineType &&
         UnderlineWordsOnly == AOther.UnderlineWordsOnly &&
         StrikeoutWordsOnly == AOther.StrikeoutWordsOnly && Script == AOther.Script &&
         ForeColor == AOther.ForeColor && UnderlineColor == AOther.UnderlineColor &&
         StrikeoutColor == AOther.StrikeoutColor && BackColor == AOther.BackColor &&
         StyleIndex == AOther.StyleIndex;
}

void TdxDocCharacterFormattingInfo::SetDoubleFontSize(int32_t AValue) {
  if (AValue <= 0)
    RaiseInvalidArgumentInt(u"DoubleFontSize", AValue);
  FDoubleFontSize = AValue;
}

bool TdxDocCharacterFormattingInfo::ContainsInvertedProperties() const {
  // Only 0x81 counts; 0x80 also depends on the style but takes its value unchanged.
  for (TdxDocBoolWrapper toggle :
       {AllCaps, FontBold, FontItalic, Hidden, Strike, DoubleStrike, NoProof})
    if (toggle == 0x81)
      return true;
  return false;
}

std::unique_ptr<TdxCharacterFormattingInfo>
TdxDocCharacterFormattingInfo::MergeWithBase(const TdxCharacterFormattingInfo& ABase,
                                             TdxDocumentModel* ADocumentModel) const {
  (void)ADocumentModel;
  auto result = std::make_unique<TdxCharacterFormattingInfo>();
  // The copy comes first so that whatever is not set below keeps the base's value. The toggles
  // read ABase and not the result, so their order does not matter.
  result->CopyFrom(&ABase);
  result->SetAllCaps(ApplyToggle(ABase.AllCaps(), AllCaps));
  result->SetFontBold(ApplyToggle(ABase.FontBold(), FontBold));
  result->SetFontItalic(ApplyToggle(ABase.FontItalic(), FontItalic));
  result->SetHidden(ApplyToggle(ABase.Hidden(), Hidden));
  result->SetNoProof(ApplyToggle(ABase.NoProof(), NoProof));
  // Two toggles fold into the one strikeout type the engine keeps, so they are resolved together.
  result->SetFontStrikeoutType(
      ResolveStrikeoutType(Strike, DoubleStrike, ABase.FontStrikeoutType()));
  // From here on the values overwrite the base without a test, so a ForeColor left at 0 also
  // replaces the base's colour.
  result->SetFontName(FontName);
  result->SetDoubleFontSize(FDoubleFontSize);
  result->SetFontUnderlineType(FontUnderlineType);
  result->SetBackColor(BackColor);
  result->SetForeColor(ForeColor);
  result->SetUnderlineColor(UnderlineColor);
  result->SetStrikeoutColor(StrikeoutColor);
  result->SetScript(Script);
  result->SetStrikeoutWordsOnly(StrikeoutWordsOnly);
  result->SetUnderlineWordsOnly(UnderlineWordsOnly);
  return result;
}

} // namespace zendrel
