/*
 * Translates between the small numeric codes stored in .doc structures and the model's
 * enumerations, mostly as pairs of one reading and one writing function. The functions keep no
 * state, and readers accept any byte by giving unknown codes a default. Several codes may read as
 * one value, so writing a value back need not give the code that was read. The end of the file
 * resolves toggle bytes against a base value and reads the offset array of a 512-byte page.
 */
#include "formats/doc/DocValueCodes.h"

#include <array>

#include "engine/base/TextDirection.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/UnitInfo.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingFormat.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/tables/TableCellProperties.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel {

namespace {

using TFormat = TdxRichEditNumberingFormat;

// Relies on VietnameseDescriptive being the last enumerator. A format added after it must take its
// place here, or the table has no slot for it.
constexpr int32_t NumberingFormatCount = static_cast<int32_t>(TFormat::VietnameseDescriptive) + 1;

// The code of each model format, by the format's ordinal.
constexpr std::array<uint8_t, NumberingFormatCount> NfcByFormat = [] {
  std::array<uint8_t, NumberingFormatCount> codes{};
  // Each format needs its own pair with a code used only once. A format left out keeps code 0, the
  // code of Decimal.
  const std::pair<TFormat, uint8_t> pairs[] = {{TFormat::Decimal, 0},
                                               {TFormat::AIUEOHiragana, 12},
                                               {TFormat::AIUEOFullWidthHiragana, 20},
                                               {TFormat::ArabicAbjad, 48},
                                               {TFormat::ArabicAlpha, 46},
                                               {TFormat::Bullet, 23},
                                               {TFormat::CardinalText, 6},
                                               {TFormat::Chicago, 9},
                                               {TFormat::ChineseCounting, 37},
                                               {TFormat::ChineseCountingThousand, 39},
                                               {TFormat::ChineseLegalSimplified, 38},
                                               {TFormat::Chosung, 25},
                                               {TFormat::DecimalEnclosedCircle, 18},
                                               {TFormat::DecimalEnclosedCircleChinese, 28},
                                               {TFormat::DecimalEnclosedFullstop, 26},
                                               {TFormat::DecimalEnclosedParentheses, 27},
                                               {TFormat::DecimalFullWidth, 14},
                                               {TFormat::DecimalFullWidth2, 19},
                                               {TFormat::DecimalHalfWidth, 15},
                                               {TFormat::DecimalZero, 22},
                                               {TFormat::Ganada, 24},
                                               {TFormat::Hebrew1, 45},
                                               {TFormat::Hebrew2, 47},
                                               {TFormat::Hex, 8},
                                               {TFormat::HindiConsonants, 50},
                                               {TFormat::HindiDescriptive, 52},
                                               {TFormat::HindiNumbers, 51},
                                               {TFormat::HindiVowels, 49},
                                               {TFormat::IdeographDigital, 10},
                                               {TFormat::IdeographEnclosedCircle, 29},
                                               {TFormat::IdeographLegalTraditional, 34},
                                               {TFormat::IdeographTraditional, 30},
                                               {TFormat::IdeographZodiac, 31},
                                               {TFormat::IdeographZodiacTraditional, 32},
                                               {TFormat::Iroha, 13},
                                               {TFormat::IrohaFullWidth, 21},
                                               {TFormat::JapaneseCounting, 11},
                                               {TFormat::JapaneseDigitalTenThousand, 17},
                                               {TFormat::JapaneseLegal, 16},
                                               {TFormat::KoreanCounting, 42},
                                               {TFormat::KoreanDigital, 41},
                                               {TFormat::KoreanDigital2, 44},
                                               {TFormat::KoreanLegal, 43},
                                               {TFormat::LowerLetter, 4},
                                               {TFormat::LowerRoman, 2},
                                               {TFormat::None, 255},
                                               {TFormat::NumberInDash, 57},
                                               {TFormat::Ordinal, 5},
                                               {TFormat::OrdinalText, 7},
                                               {TFormat::RussianLower, 58},
                                               {TFormat::RussianUpper, 59},
                                               {TFormat::TaiwaneseCounting, 33},
                                               {TFormat::TaiwaneseCountingThousand, 35},
                                               {TFormat::TaiwaneseDigital, 36},
                                               {TFormat::ThaiDescriptive, 55},
                                               {TFormat::ThaiLetters, 53},
                                               {TFormat::ThaiNumbers, 54},
                                               {TFormat::UpperLetter, 3},
                                               {TFormat::UpperRoman, 1},
                                               {TFormat::VietnameseDescriptive, 56}};
  for (const auto& [format, code] : pairs)
    codes[static_cast<size_t>(format)] = code;
  return codes;
}();

// The inverse; codes no format writes read as Decimal (ordinal 0).
constexpr std::array<uint8_t, 256> FormatByNfc = [] {
  std::array<uint8_t, 256> formats{};
  // Runs in ascending order, so of two formats sharing a code the later one wins; a format without
  // a pair would therefore take code 0 away from Decimal. Code 23 reads as Bullet, while 40 has no
  // format and reads as Decimal.
  for (size_t i = 0; i < NfcByFormat.size(); ++i)
    formats[NfcByFormat[i]] = static_cast<uint8_t>(i);
  return formats;
}();

} // namespace

TdxRichEditParagraphAlignment ParagraphAlignmentFromJc(uint8_t ACode) {
  using T = TdxRichEditParagraphAlignment;
  switch (ACode) {
  case 0:
    return T::Left;
  case 1:
    return T::Center;
  case 2:
    return T::Right;
  // Code 3 and all higher ones read as Justify, which is written back as 3.
  default:
    return T::Justify;
  }
}

uint8_t ParagraphAlignmentToJc(TdxRichEditParagraphAlignment AValue) {
  using T = TdxRichEditParagraphAlignment;
  switch (AValue) {
  case T::Left:
    return 0;
  case T::Center:
    return 1;
  case T::Right:
    return 2;
  case T::Justify:
    return 3;
  }
  // Reached only by a value outside the enumeration, which is written as left aligned.
  return 0;
}

TdxListNumberAlignment ListNumberAlignmentFromJc(uint8_t ACode) {
  using T = TdxListNumberAlignment;
  // Unlike paragraph alignment, 3 and above fall back to Left here.
  return ACode == 1 ? T::Center : ACode == 2 ? T::Right : T::Left;
}

uint8_t ListNumberAlignmentToJc(TdxListNumberAlignment AValue) {
  using T = TdxListNumberAlignment;
  return AValue == T::Center ? 1 : AValue == T::Right ? 2 : 0;
}

TdxVerticalAlignment VerticalAlignmentFromCode(uint8_t ACode) {
  using T = TdxVerticalAlignment;
  switch (ACode) {
  case 0:
    return T::Top;
  case 1:
    return T::Center;
  case 2:
    return T::Bottom;
  // Code 3 and all higher ones read as Both.
  default:
    return T::Both;
  }
}

uint8_t VerticalAlignmentToCode(TdxVerticalAlignment AValue) {
  using T = TdxVerticalAlignment;
  // Values other than Center and Bottom are written as 0, which reads back as Top.
  return AValue == T::Center ? 1 : AValue == T::Bottom ? 2 : 0;
}

TdxWidthUnitType WidthUnitTypeFromFts(uint8_t ACode) {
  using T = TdxWidthUnitType;
  switch (ACode) {
  case 1:
    return T::Auto;
  case 2:
    return T::FiftiethsOfPercent;
  // Two codes share the absolute unit, so a width read with 19 is written with the code of
  // ModelUnits.
  case 3:
  case 19:
    return T::ModelUnits;
  // Code 0 and unknown codes read as Nil.
  default:
    return T::Nil;
  }
}

uint8_t WidthUnitTypeToFts(TdxWidthUnitType AValue) {
  // Writes the enumerator's own number, so the numeric values of TdxWidthUnitType are part of the
  // file format and must not be reordered.
  return static_cast<uint8_t>(AValue);
}

TdxMergingState HorizontalMergingFromCode(uint8_t ACode) {
  using T = TdxMergingState;
  // Code 1 starts a run of merged cells here, whereas in the vertical codes below it continues
  // one. The two readers cannot stand in for each other.
  return ACode == 1 ? T::Restart : ACode == 2 || ACode == 3 ? T::Continue : T::None;
}

TdxMergingState VerticalMergingFromCode(uint8_t ACode) {
  using T = TdxMergingState;
  // Both 2 and 3 start a vertical merge; the writer below uses 3.
  return ACode == 1 ? T::Continue : ACode == 2 || ACode == 3 ? T::Restart : T::None;
}

uint8_t VerticalMergingToCode(TdxMergingState AValue) {
  using T = TdxMergingState;
  return AValue == T::Continue ? 1 : AValue == T::Restart ? 3 : 0;
}

TdxTextDirection TextDirectionFromCode(uint8_t ACode) {
  using T = TdxTextDirection;
  // Codes 0, 2 and those above 5 read as the ordinary horizontal direction.
  if (ACode == 1)
    return T::TopToBottomRightToLeftRotated;
  if (ACode >= 3 && ACode <= 5)
    return T::LeftToRightTopToBottomRotated;
  return T::LeftToRightTopToBottom;
}

TdxFootNotePosition FootNotePositionFromCode(uint8_t ACode) {
  using T = TdxFootNotePosition;
  switch (ACode) {
  case 0:
    return T::EndOfSection;
  case 2:
    return T::BelowText;
  case 3:
    return T::EndOfDocument;
  // Code 1 and unknown codes both mean the bottom of the page.
  default:
    return T::BottomOfPage;
  }
}

uint8_t FootNotePositionToCode(TdxFootNotePosition AValue) {
  using T = TdxFootNotePosition;
  switch (AValue) {
  case T::BottomOfPage:
    return 1;
  case T::BelowText:
    return 2;
  case T::EndOfDocument:
    return 3;
  case T::EndOfSection:
    return 0;
  }
  return 0;
}

uint8_t FootNotePositionToDopCode(TdxFootNotePosition AValue) {
  using T = TdxFootNotePosition;
  // This variant has no code for EndOfDocument: it is written as 0, just like EndOfSection.
  return AValue == T::BottomOfPage ? 1 : AValue == T::BelowText ? 2 : 0;
}

TdxRichEditLineNumberingRestart NumberingRestartFromCode(uint8_t ACode) {
  using T = TdxRichEditLineNumberingRestart;
  // Unknown codes read as Continuous, which is written as 0.
  return ACode == 1 ? T::NewSection : ACode == 2 ? T::NewPage : T::Continuous;
}

uint8_t NumberingRestartToCode(TdxRichEditLineNumberingRestart AValue) {
  using T = TdxRichEditLineNumberingRestart;
  return AValue == T::NewPage ? 2 : AValue == T::NewSection ? 1 : 0;
}

TdxRichEditShapeRelativeHorizontalPosition HorizontalPositionTypeFromCode(uint8_t ACode) {
  using T = TdxRichEditShapeRelativeHorizontalPosition;
  // Code 0 and unknown codes read as Margin. Code 2 means Column here but Paragraph in the
  // vertical reader, so each axis needs its own function.
  return ACode == 1 ? T::Page : ACode == 2 ? T::Column : T::Margin;
}

uint8_t HorizontalPositionTypeToCode(TdxRichEditShapeRelativeHorizontalPosition AValue) {
  using T = TdxRichEditShapeRelativeHorizontalPosition;
  return AValue == T::Page ? 1 : AValue == T::Column ? 2 : 0;
}

TdxRichEditShapeRelativeVerticalPosition VerticalPositionTypeFromCode(uint8_t ACode) {
  using T = TdxRichEditShapeRelativeVerticalPosition;
  return ACode == 1 ? T::Page : ACode == 2 ? T::Paragraph : T::Margin;
}

uint8_t VerticalPositionTypeToCode(TdxRichEditShapeRelativeVerticalPosition AValue) {
  using T = TdxRichEditShapeRelativeVerticalPosition;
  return AValue == T::Page ? 1 : AValue == T::Paragraph ? 2 : 0;
}

// Returns a plain byte because NoWrapMarker has to fit beside the enumerators. Callers must
// compare with the marker before they cast the result to the enumeration.
uint8_t TextWrapTypeFromCode(uint8_t ACode) {
  using T = TdxDrawingObjectTextWrapType;
  switch (ACode) {
  case 1:
    return static_cast<uint8_t>(T::TopAndBottom);
  case 2:
    return static_cast<uint8_t>(T::Square);
  case 3:
    return NoWrapMarker;
  case 4:
    return static_cast<uint8_t>(T::Tight);
  case 5:
    return static_cast<uint8_t>(T::Through);
  default:
    return static_cast<uint8_t>(T::None);
  }
}

uint8_t TextWrapTypeToCode(uint8_t AValue) {
  using T = TdxDrawingObjectTextWrapType;
  // The marker is tested first, since the switch below treats the byte as a wrap type.
  if (AValue == NoWrapMarker)
    return 3;
  switch (static_cast<T>(AValue)) {
  case T::TopAndBottom:
    return 1;
  case T::Square:
    return 2;
  case T::Tight:
    return 4;
  case T::Through:
    return 5;
  default:
    return 0;
  }
}

TdxDrawingObjectTextWrapSide TextWrapSideFromCode(uint8_t ACode) {
  // Codes 1 to 3 are cast directly, so these enumerators must keep the file's numbers. Code 0 and
  // those above 3 read as Both.
  return ACode >= 1 && ACode <= 3 ? static_cast<TdxDrawingObjectTextWrapSide>(ACode)
                                  : TdxDrawingObjectTextWrapSide::Both;
}

uint8_t TextWrapSideToCode(TdxDrawingObjectTextWrapSide AValue) {
  return static_cast<uint8_t>(AValue);
}

TdxDocumentProtectionType ProtectionTypeFromDopCode(uint8_t ACode) {
  // Only code 3 is kept as protection; all other codes read as None, and None is written as 7.
  return ACode == 3 ? TdxDocumentProtectionType::ReadOnly : TdxDocumentProtectionType::None;
}

uint8_t ProtectionTypeToDopCode(TdxDocumentProtectionType AValue) {
  return AValue == TdxDocumentProtectionType::ReadOnly ? 3 : 7;
}

TdxDocumentProtectionType ProtectionTypeFromRangeCode(uint8_t ACode) {
  // Ranges use other numbers than the document-wide setting: read-only is 4 here and 3 there, and
  // no protection is written as 1 instead of 7.
  return ACode == 4 ? TdxDocumentProtectionType::ReadOnly : TdxDocumentProtectionType::None;
}

uint8_t ProtectionTypeToRangeCode(TdxDocumentProtectionType AValue) {
  return AValue == TdxDocumentProtectionType::ReadOnly ? 4 : 1;
}

TdxRichEditNumberingFormat NumberingFormatFromNfc(uint8_t ACode) {
  // The table has 256 entries, one for each value of the byte, so no range check is needed.
  return static_cast<TFormat>(FormatByNfc[ACode]);
}

uint8_t NumberingFormatToNfc(TdxRichEditNumberingFormat AValue) {
  const auto index = static_cast<size_t>(AValue);
  // A value past the table is written as 0, the code of Decimal.
  return index < NfcByFormat.size() ? NfcByFormat[index] : 0;
}

// Resolves a toggle against the value it is based on: 0x80 keeps the base, 0x81 inverts it. With a
// base of true, 0x81 gives false; 0 and unknown bytes give false whatever the base.
bool ApplyToggle(bool ABaseValue, uint8_t AToggle) {
  switch (AToggle) {
  case 0x01:
    return true;
  case 0x80:
    return ABaseValue;
  case 0x81:
    return !ABaseValue;
  default:
    return false;
  }
}

TdxRichEditStrikeoutType ResolveStrikeoutType(uint8_t AStrike, uint8_t ADoubleStrike,
                                              TdxRichEditStrikeoutType ABaseType) {
  using T = TdxRichEditStrikeoutType;
  // The order of these tests sets the precedence: an explicit on comes first, double before
  // single, and then a request to keep the base. Inversion takes effect last: 0x81 on a base of
  // None gives the line, on a struck base it gives None. With both toggles at 0x81 and a base of
  // None the result is Double.
  if (ADoubleStrike == 0x01)
    return T::Double;
  if (AStrike == 0x01)
    return T::Single;
  if (AStrike == 0x80 || ADoubleStrike == 0x80)
    return ABaseType;
  if (ADoubleStrike == 0x81 && ABaseType == T::None)
    return T::Double;
  if (AStrike == 0x81 && ABaseType == T::None)
    return T::Single;
  return T::None;
}

std::optional<std::vector<int32_t>> ReadFkpFileOffsets(BinaryReader& AReader, int64_t AOffset,
                                                       int32_t AMaxCount) {
  Stream& stream = AReader.BaseStream();
  // A page that does not lie wholly inside the stream gives the single offset 0, meaning no
  // entries. That differs from nullopt, which reports a page with more entries than the caller
  // allows.
  if (AOffset < 0 || AOffset + 511 >= stream.Size())
    return std::vector<int32_t>{0};
  // The last byte of the 512-byte page holds the number of entries, so it is read before the
  // offsets at the page's start.
  stream.SetPosition(AOffset + 511);
  const int32_t count = AReader.ReadByte();
  if (count > AMaxCount)
    return std::nullopt;
  stream.SetPosition(AOffset);
  // N entries have N + 1 offsets, each one's end being the next one's start. A count of 3 reads
  // four 32-bit values, 16 bytes, and leaves the stream right behind them.
  std::vector<int32_t> result(static_cast<size_t>(count) + 1);
  for (int32_t& position : result)
    position = AReader.ReadInt32();
  return result;
}

} // namespace zendrel
