#include "engine/formatting/CharacterFormatting.h"

#include "engine/core/Exceptions.h"
#include "engine/formatting/FormattingDefaults.h"
#include "engine/formatting/PackedBits.h"
#include "platform/StringUtils.h"

namespace zendrel {

namespace {

// Layout of the packed values (bit 0 is the lowest).
constexpr int UnderlineShift = 0, UnderlineWidth = 5;
constexpr int StrikeoutShift = 5, StrikeoutWidth = 2;
constexpr int ScriptShift = 7, ScriptWidth = 2;
constexpr int FontBoldBit = 9;
constexpr int FontItalicBit = 10;
constexpr int AllCapsBit = 11;
constexpr int UnderlineWordsOnlyBit = 12;
constexpr int StrikeoutWordsOnlyBit = 13;
constexpr int HiddenBit = 14;
constexpr int NoProofBit = 15;
constexpr int DoubleFontSizeShift = 16, DoubleFontSizeWidth = 16;

} // namespace

std::unique_ptr<TdxCharacterFormattingInfo> TdxCharacterFormattingInfo::CreateDefaultItem() {
  auto result = std::make_unique<TdxCharacterFormattingInfo>();
  result->SetFontName(String(TdxRichEditControlCompatibility::DefaultFontName));
  result->SetDoubleFontSize(TdxRichEditControlCompatibility::DefaultDoubleFontSize());
  return result;
}

std::unique_ptr<TdxCloneable> TdxCharacterFormattingInfo::CreateInstance() const {
  return std::make_unique<TdxCharacterFormattingInfo>();
}

void TdxCharacterFormattingInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = dynamic_cast<const TdxCharacterFormattingInfo*>(ASource);
  if (!source)
    return;
  FPackedValues = source->FPackedValues;
  FBackColor = source->FBackColor;
  FFontName = source->FFontName;
  FForeColor = source->FForeColor;
  FStrikeoutColor = source->FStrikeoutColor;
  FUnderlineColor = source->FUnderlineColor;
}

bool TdxCharacterFormattingInfo::Equals(const TdxCloneable* AObj) const {
  auto other = dynamic_cast<const TdxCharacterFormattingInfo*>(AObj);
  return other && FPackedValues == other->FPackedValues && FForeColor == other->FForeColor &&
         FBackColor == other->FBackColor && FUnderlineColor == other->FUnderlineColor &&
         FStrikeoutColor == other->FStrikeoutColor && SameText(FFontName, other->FFontName);
}

int32_t TdxCharacterFormattingInfo::GetHashCode() const {
  uint32_t h =
      (FForeColor << 8) ^ FPackedValues ^ (FBackColor << 8) ^ CaseInsensitiveElfHash(FFontName);
  return static_cast<int32_t>(h);
}

bool TdxCharacterFormattingInfo::AllCaps() const {
  return GetPackedFlag(FPackedValues, AllCapsBit);
}

int32_t TdxCharacterFormattingInfo::DoubleFontSize() const {
  return static_cast<int32_t>(
      GetPackedField(FPackedValues, DoubleFontSizeShift, DoubleFontSizeWidth));
}

bool TdxCharacterFormattingInfo::FontBold() const {
  return GetPackedFlag(FPackedValues, FontBoldBit);
}

bool TdxCharacterFormattingInfo::FontItalic() const {
  return GetPackedFlag(FPackedValues, FontItalicBit);
}

TdxRichEditUnderlineType TdxCharacterFormattingInfo::FontUnderlineType() const {
  return static_cast<TdxRichEditUnderlineType>(
      GetPackedField(FPackedValues, UnderlineShift, UnderlineWidth));
}

TdxRichEditStrikeoutType TdxCharacterFormattingInfo::FontStrikeoutType() const {
  return static_cast<TdxRichEditStrikeoutType>(
      GetPackedField(FPackedValues, StrikeoutShift, StrikeoutWidth));
}

bool TdxCharacterFormattingInfo::Hidden() const {
  return GetPackedFlag(FPackedValues, HiddenBit);
}

bool TdxCharacterFormattingInfo::NoProof() const {
  return GetPackedFlag(FPackedValues, NoProofBit);
}

TdxCharacterFormattingScript TdxCharacterFormattingInfo::Script() const {
  return static_cast<TdxCharacterFormattingScript>(
      GetPackedField(FPackedValues, ScriptShift, ScriptWidth));
}

bool TdxCharacterFormattingInfo::StrikeoutWordsOnly() const {
  return GetPackedFlag(FPackedValues, StrikeoutWordsOnlyBit);
}

bool TdxCharacterFormattingInfo::UnderlineWordsOnly() const {
  return GetPackedFlag(FPackedValues, UnderlineWordsOnlyBit);
}

void TdxCharacterFormattingInfo::SetAllCaps(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, AllCapsBit, AValue);
}

void TdxCharacterFormattingInfo::SetDoubleFontSize(int32_t AValue) {
  // The size has 16 bits: a larger one would silently turn into another size.
  if (AValue < 0 || AValue > MaxDoubleFontSize)
    RaiseInternalError();
  FPackedValues = SetPackedField(FPackedValues, DoubleFontSizeShift, DoubleFontSizeWidth,
                                 static_cast<uint32_t>(AValue));
}

void TdxCharacterFormattingInfo::SetFontBold(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, FontBoldBit, AValue);
}

void TdxCharacterFormattingInfo::SetFontItalic(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, FontItalicBit, AValue);
}

void TdxCharacterFormattingInfo::SetFontUnderlineType(TdxRichEditUnderlineType AValue) {
  FPackedValues =
      SetPackedField(FPackedValues, UnderlineShift, UnderlineWidth, static_cast<uint32_t>(AValue));
}

void TdxCharacterFormattingInfo::SetFontStrikeoutType(TdxRichEditStrikeoutType AValue) {
  FPackedValues =
      SetPackedField(FPackedValues, StrikeoutShift, StrikeoutWidth, static_cast<uint32_t>(AValue));
}

void TdxCharacterFormattingInfo::SetHidden(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, HiddenBit, AValue);
}

void TdxCharacterFormattingInfo::SetNoProof(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, NoProofBit, AValue);
}

void TdxCharacterFormattingInfo::SetScript(TdxCharacterFormattingScript AValue) {
  FPackedValues =
      SetPackedField(FPackedValues, ScriptShift, ScriptWidth, static_cast<uint32_t>(AValue));
}

void TdxCharacterFormattingInfo::SetStrikeoutWordsOnly(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, StrikeoutWordsOnlyBit, AValue);
}

void TdxCharacterFormattingInfo::SetUnderlineWordsOnly(bool AValue) {
  FPackedValues = SetPackedFlag(FPackedValues, UnderlineWordsOnlyBit, AValue);
}

} // namespace zendrel
