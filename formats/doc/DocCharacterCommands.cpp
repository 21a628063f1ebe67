/*
 * Applies character modifiers to a property container and writes them back as operands. Read fills
 * a command from its operand bytes, or the writer sets its values directly; Execute then changes
 * the container or its CharacterInfo, often marking the option as used, and Write emits the
 * operand. Commands meet only in the container, so their order matters wherever one depends on
 * what an earlier one left there, as the deletion mark and the older shading do. A table ties each
 * opcode to the command type that handles it.
 */
#include "formats/doc/DocCharacterCommands.h"

#include <algorithm>
#include <array>

#include "engine/formatting/CharacterFormatting.h"
#include "formats/doc/DocCommandFactory.h"

namespace zendrel {

namespace {

using U = TdxRichEditUnderlineType;

// Kept out of UnderlineCodes because this one code stands for two properties, a single underline
// and the words-only flag.
constexpr uint8_t WordsOnlyKul = 2;

// Searched both ways, by code in Execute and by type in UpdateKul. The first match wins, so a type
// listed twice would be written with its first code.
constexpr std::pair<uint8_t, U> UnderlineCodes[] = {{0, U::None},
                                                    {1, U::Single},
                                                    {3, U::Double},
                                                    {4, U::Dotted},
                                                    {6, U::ThickSingle},
                                                    {7, U::Dashed},
                                                    {9, U::DashDotted},
                                                    {10, U::DashDotDotted},
                                                    {11, U::Wave},
                                                    {20, U::ThickDotted},
                                                    {23, U::ThickDashed},
                                                    {25, U::ThickDashDotted},
                                                    {26, U::ThickDashDotDotted},
                                                    {27, U::HeavyWave},
                                                    {39, U::LongDashed},
                                                    {43, U::DoubleWave},
                                                    {55, U::ThickLongDashed}};

// Kept in ascending opcode order with no opcode repeated. The two font size opcodes have separate
// types although they behave alike, since an entry here pairs one type with one opcode.
const TdxDocCommandRegistration Registrations[] = {
    RegisterDocCommand<TdxDocCommandDeleted>(0x0800),
    RegisterDocCommand<TdxDocCommandBinaryData>(0x0806),
    RegisterDocCommand<TdxDocCommandOle2Object>(0x080A),
    RegisterDocCommand<TdxDocCommandBold>(0x0835),
    RegisterDocCommand<TdxDocCommandItalic>(0x0836),
    RegisterDocCommand<TdxDocCommandStrike>(0x0837),
    RegisterDocCommand<TdxDocCommandAllCaps>(0x083B),
    RegisterDocCommand<TdxDocCommandHidden>(0x083C),
    RegisterDocCommand<TdxDocCommandSpecial>(0x0855),
    RegisterDocCommand<TdxDocCommandEmbeddedObject>(0x0856),
    RegisterDocCommand<TdxDocCommandNoProof>(0x0875),
    RegisterDocCommand<TdxDocCommandBackColorIco>(0x2A0C),
    RegisterDocCommand<TdxDocCommandUnderline>(0x2A3E),
    RegisterDocCommand<TdxDocCommandForeColorIco>(0x2A42),
    RegisterDocCommand<TdxDocCommandScript>(0x2A48),
    RegisterDocCommand<TdxDocCommandDoubleStrike>(0x2A53),
    RegisterDocCommand<TdxDocCommandBackColor80>(0x4866),
    RegisterDocCommand<TdxDocCommandPictureBulletProperties>(0x4888),
    RegisterDocCommand<TdxDocCommandChangeCharacterStyle>(0x4A30),
    RegisterDocCommand<TdxDocCommandFontSize>(0x4A43),
    RegisterDocCommand<TdxDocCommandFontName>(0x4A4F),
    RegisterDocCommand<TdxDocCommandEastAsianFontName>(0x4A50),
    RegisterDocCommand<TdxDocCommandNonASCIIFontName>(0x4A51),
    RegisterDocCommand<TdxDocCommandCharacterFormattingRsid>(0x6815),
    RegisterDocCommand<TdxDocCommandInsertTextRsid>(0x6816),
    RegisterDocCommand<TdxDocCommandForeColor>(0x6870),
    RegisterDocCommand<TdxDocCommandUnderlineColor>(0x6877),
    RegisterDocCommand<TdxDocCommandPictureBulletCharacterPosition>(0x6887),
    RegisterDocCommand<TdxDocCommandPictureOffset>(0x6A03),
    RegisterDocCommand<TdxDocCommandSymbol>(0x6A09),
    RegisterDocCommand<TdxDocCommandFontSizeNew>(0xCA49),
    RegisterDocCommand<TdxDocCommandBackColor>(0xCA71)};

} // namespace

// The array has static storage, so the span stays valid after the call.
std::span<const TdxDocCommandRegistration> DocCharacterCommandRegistrations() {
  return Registrations;
}

// Inverting works on the value already in the container, so 0x81 run twice restores the first
// state. Other bytes, 0x80 among them, leave the mark as it is.
void TdxDocCommandDeleted::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  if (Toggle == 0x01)
    AContainer.IsDeleted = true;
  else if (Toggle == 0x00)
    AContainer.IsDeleted = false;
  else if (Toggle == 0x81)
    AContainer.IsDeleted = !AContainer.IsDeleted;
}

void TdxDocCommandUnderline::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  TdxCharacterInfo& info = *AContainer.CharacterInfo;
  if (FKul == WordsOnlyKul) {
    info.FormattingInfo->FontUnderlineType = U::Single;
    info.FormattingInfo->UnderlineWordsOnly = true;
    info.FormattingOptions.SetValue(TCharacterOption::UseUnderlineWordsOnly, true);
  } else {
    const auto it = std::find_if(std::begin(UnderlineCodes), std::end(UnderlineCodes),
                                 [&](const auto& AEntry) { return AEntry.first == FKul; });
    if (it != std::end(UnderlineCodes)) {
      info.FormattingInfo->FontUnderlineType = it->second;
      // Read sets only FKul, so for a command that came from a file this flag is false and ends a
      // words-only underline left by an earlier code 2.
      info.FormattingInfo->UnderlineWordsOnly = FUnderlineWordsOnly;
    }
  }
  // Set for an unknown code too, so the underline that was kept counts as given explicitly.
  info.FormattingOptions.SetValue(TCharacterOption::UseFontUnderlineType, true);
}

void TdxDocCommandUnderline::SetFontUnderlineType(TdxRichEditUnderlineType AValue) {
  if (FFontUnderlineType == AValue)
    return;
  FFontUnderlineType = AValue;
  UpdateKul();
}

void TdxDocCommandUnderline::SetUnderlineWordsOnly(bool AValue) {
  if (FUnderlineWordsOnly == AValue)
    return;
  FUnderlineWordsOnly = AValue;
  UpdateKul();
}

// Words-only has a code just for the single underline: Single with the flag gives 2, while Double
// with it gives 3 and the flag is not written. Both setters call this, so on a new command they
// may be used in either order.
void TdxDocCommandUnderline::UpdateKul() {
  if (FUnderlineWordsOnly && FFontUnderlineType == U::Single) {
    FKul = WordsOnlyKul;
    return;
  }
  const auto it =
      std::find_if(std::begin(UnderlineCodes), std::end(UnderlineCodes),
                   [&](const auto& AEntry) { return AEntry.second == FFontUnderlineType; });
  FKul = it == std::end(UnderlineCodes) ? 0 : it->first;
}

// The byte itself is the stored state. A file value of 7 reads as Normal, yet Write returns 7
// until SetScript replaces it.
TdxCharacterFormattingScript TdxDocCommandScript::Script() const {
  using S = TdxCharacterFormattingScript;
  return FIss == 1 ? S::Superscript : FIss == 2 ? S::Subscript : S::Normal;
}

void TdxDocCommandScript::SetScript(TdxCharacterFormattingScript AValue) {
  using S = TdxCharacterFormattingScript;
  FIss = AValue == S::Superscript ? 1 : AValue == S::Subscript ? 2 : 0;
}

void TdxDocCommandScript::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  AContainer.CharacterInfo->FormattingInfo->Script = Script();
  AContainer.CharacterInfo->FormattingOptions.SetValue(TCharacterOption::UseScript, true);
}

void TdxDocCommandPictureBulletProperties::Read(TdxDocBytes ASprm) {
  // The whole word is kept so that Write can return the bits not decoded here. A word of 0x0005
  // sets PictureBullet and DefaultPicture and leaves SuppressBulletResize false.
  FFlags = DocUInt16At(ASprm, 0);
  PictureBullet = FFlags & 0x01;
  SuppressBulletResize = FFlags & 0x02;
  DefaultPicture = FFlags & 0x04;
}

void TdxDocCommandPictureBulletProperties::Execute(TdxDocPropertyContainer& AContainer,
                                                   BinaryReader*) {
  TdxDocPictureBulletInformation& bullet = AContainer.CharacterInfo->PictureBulletInformation;
  // All three flags are copied, false ones too, so a later command replaces the flags of an
  // earlier one entirely.
  bullet.PictureBullet = PictureBullet;
  bullet.SuppressBulletResize = SuppressBulletResize;
  bullet.DefaultPicture = DefaultPicture;
}

void TdxDocCommandPictureBulletProperties::Write(BinaryWriter& AWriter) const {
  const auto flags =
      static_cast<uint16_t>(FFlags | (PictureBullet ? 0x01 : 0) |
                            (SuppressBulletResize ? 0x02 : 0) | (DefaultPicture ? 0x04 : 0));
  WriteShortSprm(AWriter, flags);
}

void TdxDocCommandFontSize::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  // The unit is half a point, so 24 means 12 points. The lower bound keeps a zero operand from
  // producing a zero font size.
  AContainer.CharacterInfo->FormattingInfo->SetDoubleFontSize(std::max(DoubleFontSize, 1));
  AContainer.CharacterInfo->FormattingOptions.SetValue(TCharacterOption::UseDoubleFontSize, true);
}

void TdxDocCommandFontSize::Write(BinaryWriter& AWriter) const {
  // The lower bound of Execute is not applied here: a 0 that was read is written as 0. The operand
  // holds 0 to 65535.
  WriteShortSprm(AWriter, static_cast<uint16_t>(DoubleFontSize));
}

void TdxDocCommandFontName::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  // Just the index is known at this point, so it goes to the container and not into
  // FormattingInfo. The used bit is set without a name having been looked up.
  AContainer.FontFamilyNameIndex = static_cast<int16_t>(Value);
  AContainer.CharacterInfo->FormattingOptions.SetValue(TCharacterOption::UseFontName, true);
}

void TdxDocCommandSymbol::Read(TdxDocBytes ASprm) {
  FontFamilyNameIndex = DocInt16At(ASprm, 0);
  // A symbol keeps its private-use code (U+F0xx), as the other readers keep
  // it: moved down to U+00xx it read and showed as a Latin letter wherever
  // the symbol font itself is missing.
  Symbol = DocUInt16At(ASprm, 2);
}

void TdxDocCommandSymbol::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  TdxCharacterInfo& info = *AContainer.CharacterInfo;
  info.Special = true;
  // The symbol's font has its own field, so the index that TdxDocCommandFontName put in the
  // container for the run survives.
  info.SpecialCharactersFontFamilyNameIndex = FontFamilyNameIndex;
  info.Symbol = Symbol;
  info.FormattingOptions.SetValue(TCharacterOption::UseFontName, true);
}

void TdxDocCommandSymbol::Write(BinaryWriter& AWriter) const {
  // The font index fills the low half and the symbol the high half, matching the offsets 0 and 2
  // in Read: font 3 with U+F0B7 gives 0xF0B70003. The cast to uint16_t stops a negative index from
  // sign-extending over the symbol bits.
  WriteIntSprm(AWriter, static_cast<uint16_t>(FontFamilyNameIndex) |
                            (uint32_t{static_cast<uint16_t>(Symbol)} << 16));
}

// Overwrites whatever background is there, so this shading wins whether it comes before or after
// the older form.
void TdxDocCommandBackColor::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  AContainer.CharacterInfo->FormattingInfo->BackColor = DocShadingColor(ShadingDescriptor);
  AContainer.CharacterInfo->FormattingOptions.SetValue(TCharacterOption::UseBackColor, true);
}

void TdxDocCommandBackColor80::Execute(TdxDocPropertyContainer& AContainer, BinaryReader*) {
  TdxCharacterInfo& info = *AContainer.CharacterInfo;
  // The used bit is the sign that a background is present. TdxDocCommandBackColorIco sets the same
  // bit, so it blocks this shading as well, and of two older shadings in a row the first one
  // stays.
  if (info.FormattingOptions.GetValue(TCharacterOption::UseBackColor))
    return;
  info.FormattingInfo->BackColor = DocShading80Color(ShadingDescriptor);
  info.FormattingOptions.SetValue(TCharacterOption::UseBackColor, true);
}

} // namespace zendrel
