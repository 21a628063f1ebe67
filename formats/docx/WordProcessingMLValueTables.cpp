/*
 * Holds the keyword tables that tie the document model's enumerations, break and separator
 * characters and colours to the words written in WordprocessingML. An enumeration table pairs each
 * key with two spellings, the OpenXML one and the WordML one; where a row gives no WordML word, it
 * is derived from the OpenXML word. Each table sits behind an accessor that builds it on the first
 * call, keeps it for the rest of the run and hands out a const reference, so callers share one
 * copy and none can change it. CreateWordProcessingMLValueTables calls all the accessors in one go
 * for a program that wants the building done ahead of use. The two text helpers and the preset
 * colour lookup work on plain strings and keep no state between calls.
 */
#include "formats/docx/WordProcessingMLValueTables.h"

#include <unordered_map>

#include "engine/base/TextDirection.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/UnitInfo.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingFormat.h"
#include "engine/numbering/NumberingList.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TableProperties.h"

namespace zendrel {

// Folds the direction-neutral side names into the left and right that the tables here hold:
// "start" gives "left", "end" gives "right". No table in this file has a row for "start" or "end",
// so a value that may carry them has to pass through here before it is looked up. The comparison
// is exact and case-sensitive.
String LeftRightOfSide(String AValue) {
  if (AValue == u"start")
    return u"left";
  if (AValue == u"end")
    return u"right";
  // Words such as "center" or "both" come back unchanged, so the call can be made on a value
  // without checking first whether it names a side.
  return AValue;
}

// Derives the hyphenated WordML spelling from a camel-case OpenXML keyword: "lrTbV" becomes
// "lr-tb-v" and "dotDash" becomes "dot-dash". Digits do not start a new word, so "band2Horz" gives
// "band2-horz". A word whose WordML form does not follow this pattern needs its own second
// spelling in the table.
String ConvertToWordMLValue(StringView AOpenXmlValue) {
  String result;
  // Each capital adds one code unit. Four spare units cover words like "thinThickThinSmallGap",
  // which has four capitals and grows from 21 to 25 units; a word with more capitals still works,
  // the string just grows again.
  result.reserve(AOpenXmlValue.size() + 4);
  for (const Char ch : AOpenXmlValue) {
    // Only the ASCII capitals count, whatever the locale. A capital in first place would put a
    // hyphen at the front, "Multilevel" giving "-multilevel", so the input is expected to start
    // with a small letter.
    if (ch >= u'A' && ch <= u'Z') {
      result += u'-';
      // The arithmetic is done in int, hence the cast back: for 'T' it is 0x54 - 0x41 + 0x61 =
      // 0x74, which is 't'.
      result += static_cast<Char>(ch - u'A' + u'a');
    } else {
      // Small letters, digits, hyphens and anything outside ASCII are copied as they are, so a
      // word that is already hyphenated comes out the same.
      result += ch;
    }
  }
  return result;
}

namespace {

// The keywords do not follow the enumeration's names or each other. Dashed is "dash" but
// ThickDashed is "dashedHeavy"; DashDotted is "dotDash" but ThickDashDotted is "dashDotHeavy".
// They also differ from the border words, where a dashed line is "dashed" and a double wave is
// "doubleWave", so rows must not be copied between the two tables.
void FillUnderlineTable(TdxMLDictionary<TdxRichEditUnderlineType>& ATable) {
  using E = TdxRichEditUnderlineType;
  ATable.AddValue(E::None, u"none");
  ATable.AddValue(E::Single, u"single");
  ATable.AddValue(E::Dotted, u"dotted");
  ATable.AddValue(E::Dashed, u"dash");
  ATable.AddValue(E::DashDotted, u"dotDash");
  ATable.AddValue(E::DashDotDotted, u"dotDotDash");
  ATable.AddValue(E::Double, u"double");
  ATable.AddValue(E::HeavyWave, u"wavyHeavy");
  ATable.AddValue(E::LongDashed, u"dashLong");
  ATable.AddValue(E::ThickSingle, u"thick");
  ATable.AddValue(E::ThickDotted, u"dottedHeavy");
  ATable.AddValue(E::ThickDashed, u"dashedHeavy");
  ATable.AddValue(E::ThickDashDotted, u"dashDotHeavy");
  ATable.AddValue(E::ThickDashDotDotted, u"dashDotDotHeavy");
  ATable.AddValue(E::ThickLongDashed, u"dashLongHeavy");
  // The word order turns round for the double and the heavy wave: "wavyDouble" and "wavyHeavy",
  // against the plain "wave".
  ATable.AddValue(E::DoubleWave, u"wavyDouble");
  ATable.AddValue(E::Wave, u"wave");
}

// Justify is the one name that departs from its keyword: justified text is "both", meaning aligned
// to both sides. The words for the sides are "left" and "right"; "start" and "end" have to go
// through LeftRightOfSide first.
void FillParagraphAlignmentTable(TdxMLDictionary<TdxRichEditParagraphAlignment>& ATable) {
  using E = TdxRichEditParagraphAlignment;
  ATable.AddValue(E::Left, u"left");
  ATable.AddValue(E::Right, u"right");
  ATable.AddValue(E::Center, u"center");
  ATable.AddValue(E::Justify, u"both");
}

// Four spacing kinds share the word "auto", so the word alone does not tell them apart; the line
// value written beside it does. With "auto" that value counts 240ths of a line: 240 is single, 360
// one and a half, 480 double, and other numbers are a multiple. With "exact" and "atLeast" the
// same attribute is a length instead, so the rule and the number must be written together.
void FillLineSpacingTable(TdxMLDictionary<TdxRichEditParagraphLineSpacing>& ATable) {
  using E = TdxRichEditParagraphLineSpacing;
  ATable.AddValue(E::Single, u"auto");
  ATable.AddValue(E::Sesquialteral, u"auto");
  ATable.AddValue(E::Double, u"auto");
  ATable.AddValue(E::Multiple, u"auto");
  ATable.AddValue(E::Exactly, u"exact");
  ATable.AddValue(E::AtLeast, u"atLeast");
}

void FillTabAlignmentTable(TdxMLDictionary<TdxRichEditTabAlignmentType>& ATable) {
  using E = TdxRichEditTabAlignmentType;
  ATable.AddValue(E::Left, u"left");
  ATable.AddValue(E::Center, u"center");
  ATable.AddValue(E::Right, u"right");
  ATable.AddValue(E::Decimal, u"decimal");
}

// The file's words differ from the model's names for several leaders: Dots is "dot", Underline is
// "underscore" and ThickLine is "heavy". EqualSign shares "hyphen" with Hyphens, so the word does
// not lead back to one leader.
void FillTabLeaderTable(TdxMLDictionary<TdxRichEditTabLeaderType>& ATable) {
  using E = TdxRichEditTabLeaderType;
  ATable.AddValue(E::None, u"none");
  ATable.AddValue(E::Dots, u"dot");
  ATable.AddValue(E::MiddleDots, u"middleDot");
  ATable.AddValue(E::Hyphens, u"hyphen");
  ATable.AddValue(E::Underline, u"underscore");
  ATable.AddValue(E::ThickLine, u"heavy");
  ATable.AddValue(E::EqualSign, u"hyphen");
}

// The letters of a keyword give the direction within a line and then that of the lines: "tbRl"
// runs top to bottom with lines going right to left. The rotated directions add a V, so "lrTb" and
// "lrTbV" differ in that last letter alone. The derived WordML words are hyphenated, for example
// "tb-lr-v".
void FillTextDirectionTable(TdxMLDictionary<TdxTextDirection>& ATable) {
  using E = TdxTextDirection;
  ATable.AddValue(E::LeftToRightTopToBottom, u"lrTb");
  ATable.AddValue(E::TopToBottomRightToLeft, u"tbRl");
  ATable.AddValue(E::TopToBottomLeftToRightRotated, u"tbLrV");
  ATable.AddValue(E::BottomToTopLeftToRight, u"btLr");
  ATable.AddValue(E::LeftToRightTopToBottomRotated, u"lrTbV");
  ATable.AddValue(E::TopToBottomRightToLeftRotated, u"tbRlV");
}

// The patterns named Pct carry their density in the keyword. The ones at 12, 37, 62 and 87 stand
// for the half steps 12.5, 37.5, 62.5 and 87.5 percent, written without the fraction, so a number
// cannot be built into a keyword by rounding to the nearest five. Clear and Nil are separate rows:
// "clear" is a shading without a pattern, "nil" is no shading.
void FillShadingPatternTable(TdxMLDictionary<TdxShadingPattern>& ATable) {
  using E = TdxShadingPattern;
  ATable.AddValue(E::Clear, u"clear");
  ATable.AddValue(E::DiagCross, u"diagCross");
  ATable.AddValue(E::DiagStripe, u"diagStripe");
  ATable.AddValue(E::HorzCross, u"horzCross");
  ATable.AddValue(E::HorzStripe, u"horzStripe");
  ATable.AddValue(E::Nil, u"nil");
  ATable.AddValue(E::Pct5, u"pct5");
  ATable.AddValue(E::Pct10, u"pct10");
  ATable.AddValue(E::Pct12, u"pct12");
  ATable.AddValue(E::Pct15, u"pct15");
  ATable.AddValue(E::Pct20, u"pct20");
  ATable.AddValue(E::Pct25, u"pct25");
  ATable.AddValue(E::Pct30, u"pct30");
  ATable.AddValue(E::Pct35, u"pct35");
  ATable.AddValue(E::Pct37, u"pct37");
  ATable.AddValue(E::Pct40, u"pct40");
  ATable.AddValue(E::Pct45, u"pct45");
  ATable.AddValue(E::Pct50, u"pct50");
  ATable.AddValue(E::Pct55, u"pct55");
  ATable.AddValue(E::Pct60, u"pct60");
  ATable.AddValue(E::Pct62, u"pct62");
  ATable.AddValue(E::Pct65, u"pct65");
  ATable.AddValue(E::Pct70, u"pct70");
  ATable.AddValue(E::Pct75, u"pct75");
  ATable.AddValue(E::Pct80, u"pct80");
  ATable.AddValue(E::Pct85, u"pct85");
  ATable.AddValue(E::Pct87, u"pct87");
  ATable.AddValue(E::Pct90, u"pct90");
  ATable.AddValue(E::Pct95, u"pct95");
  ATable.AddValue(E::ReverseDiagStripe, u"reverseDiagStripe");
  ATable.AddValue(E::Solid, u"solid");
  ATable.AddValue(E::ThinDiagCross, u"thinDiagCross");
  ATable.AddValue(E::ThinDiagStripe, u"thinDiagStripe");
  ATable.AddValue(E::ThinHorzCross, u"thinHorzCross");
  ATable.AddValue(E::ThinHorzStripe, u"thinHorzStripe");
  ATable.AddValue(E::ThinReverseDiagStripe, u"thinReverseDiagStripe");
  ATable.AddValue(E::ThinVertStripe, u"thinVertStripe");
  ATable.AddValue(E::VertStripe, u"vertStripe");
}

// These are the full words. TextBoxVerticalAlignmentTable maps the same enumeration to other
// words, Center being "center" here and "ctr" there, so the place the value is written to decides
// which table to ask.
void FillVerticalAlignmentTable(TdxMLDictionary<TdxVerticalAlignment>& ATable) {
  using E = TdxVerticalAlignment;
  ATable.AddValue(E::Top, u"top");
  ATable.AddValue(E::Both, u"both");
  ATable.AddValue(E::Center, u"center");
  ATable.AddValue(E::Bottom, u"bottom");
}

void FillSectionStartTypeTable(TdxMLDictionary<TdxRichEditSectionStartType>& ATable) {
  using E = TdxRichEditSectionStartType;
  ATable.AddValue(E::NextPage, u"nextPage");
  ATable.AddValue(E::OddPage, u"oddPage");
  ATable.AddValue(E::EvenPage, u"evenPage");
  ATable.AddValue(E::Continuous, u"continuous");
  // Column is the row whose keyword is not simply its name: it is "nextColumn", in line with
  // "nextPage".
  ATable.AddValue(E::Column, u"nextColumn");
}

// All three words answer the question when line numbers start again, and "continuous" means that
// they do not. The word is also a section start type, where it has another meaning, so the two
// tables stay apart.
void FillLineNumberingRestartTable(TdxMLDictionary<TdxRichEditLineNumberingRestart>& ATable) {
  using E = TdxRichEditLineNumberingRestart;
  ATable.AddValue(E::NewPage, u"newPage");
  ATable.AddValue(E::NewSection, u"newSection");
  ATable.AddValue(E::Continuous, u"continuous");
}

// None of the four keywords is its enumeration name in lower camel case, for example BelowText is
// "beneathText" and EndOfSection is "sectEnd". They cannot be worked out from the names and have
// to be looked up.
void FillFootNotePositionTable(TdxMLDictionary<TdxFootNotePosition>& ATable) {
  using E = TdxFootNotePosition;
  ATable.AddValue(E::BottomOfPage, u"pageBottom");
  ATable.AddValue(E::BelowText, u"beneathText");
  ATable.AddValue(E::EndOfDocument, u"docEnd");
  ATable.AddValue(E::EndOfSection, u"sectEnd");
}

// Nearly all keywords are the enumeration name with a small first letter. The ones that are not
// are easy to miss in a long list: the two AIUEO rows drop "Hiragana", the Hindi, Thai and
// Vietnamese Descriptive rows say "Counting", and DecimalEnclosedParentheses is shortened to
// "decimalEnclosedParen". A new row should be checked against the format's own list of words and
// not formed from its name.
void FillNumberingFormatTable(TdxMLDictionary<TdxRichEditNumberingFormat>& ATable) {
  using E = TdxRichEditNumberingFormat;
  ATable.AddValue(E::Decimal, u"decimal");
  ATable.AddValue(E::AIUEOHiragana, u"aiueo");
  ATable.AddValue(E::AIUEOFullWidthHiragana, u"aiueoFullWidth");
  ATable.AddValue(E::ArabicAbjad, u"arabicAbjad");
  ATable.AddValue(E::ArabicAlpha, u"arabicAlpha");
  // "bullet" makes the level show its text as a symbol, and "none" further down shows no number;
  // both are number formats in the file although neither counts.
  ATable.AddValue(E::Bullet, u"bullet");
  ATable.AddValue(E::CardinalText, u"cardinalText");
  ATable.AddValue(E::Chicago, u"chicago");
  ATable.AddValue(E::ChineseCounting, u"chineseCounting");
  ATable.AddValue(E::ChineseCountingThousand, u"chineseCountingThousand");
  ATable.AddValue(E::ChineseLegalSimplified, u"chineseLegalSimplified");
  ATable.AddValue(E::Chosung, u"chosung");
  ATable.AddValue(E::DecimalEnclosedCircle, u"decimalEnclosedCircle");
  ATable.AddValue(E::DecimalEnclosedCircleChinese, u"decimalEnclosedCircleChinese");
  ATable.AddValue(E::DecimalEnclosedFullstop, u"decimalEnclosedFullstop");
  ATable.AddValue(E::DecimalEnclosedParentheses, u"decimalEnclosedParen");
  ATable.AddValue(E::DecimalFullWidth, u"decimalFullWidth");
  ATable.AddValue(E::DecimalFullWidth2, u"decimalFullWidth2");
  ATable.AddValue(E::DecimalHalfWidth, u"decimalHalfWidth");
  ATable.AddValue(E::DecimalZero, u"decimalZero");
  ATable.AddValue(E::Ganada, u"ganada");
  ATable.AddValue(E::Hebrew1, u"hebrew1");
  ATable.AddValue(E::Hebrew2, u"hebrew2");
  ATable.AddValue(E::Hex, u"hex");
  ATable.AddValue(E::HindiConsonants, u"hindiConsonants");
  ATable.AddValue(E::HindiDescriptive, u"hindiCounting");
  ATable.AddValue(E::HindiNumbers, u"hindiNumbers");
  ATable.AddValue(E::HindiVowels, u"hindiVowels");
  ATable.AddValue(E::IdeographDigital, u"ideographDigital");
  ATable.AddValue(E::IdeographEnclosedCircle, u"ideographEnclosedCircle");
  ATable.AddValue(E::IdeographLegalTraditional, u"ideographLegalTraditional");
  ATable.AddValue(E::IdeographTraditional, u"ideographTraditional");
  ATable.AddValue(E::IdeographZodiac, u"ideographZodiac");
  ATable.AddValue(E::IdeographZodiacTraditional, u"ideographZodiacTraditional");
  ATable.AddValue(E::Iroha, u"iroha");
  ATable.AddValue(E::IrohaFullWidth, u"irohaFullWidth");
  ATable.AddValue(E::JapaneseCounting, u"japaneseCounting");
  ATable.AddValue(E::JapaneseDigitalTenThousand, u"japaneseDigitalTenThousand");
  ATable.AddValue(E::JapaneseLegal, u"japaneseLegal");
  ATable.AddValue(E::KoreanCounting, u"koreanCounting");
  ATable.AddValue(E::KoreanDigital, u"koreanDigital");
  ATable.AddValue(E::KoreanDigital2, u"koreanDigital2");
  ATable.AddValue(E::KoreanLegal, u"koreanLegal");
  ATable.AddValue(E::LowerLetter, u"lowerLetter");
  ATable.AddValue(E::LowerRoman, u"lowerRoman");
  ATable.AddValue(E::None, u"none");
  ATable.AddValue(E::NumberInDash, u"numberInDash");
  ATable.AddValue(E::Ordinal, u"ordinal");
  ATable.AddValue(E::OrdinalText, u"ordinalText");
  ATable.AddValue(E::RussianLower, u"russianLower");
  ATable.AddValue(E::RussianUpper, u"russianUpper");
  ATable.AddValue(E::TaiwaneseCounting, u"taiwaneseCounting");
  ATable.AddValue(E::TaiwaneseCountingThousand, u"taiwaneseCountingThousand");
  ATable.AddValue(E::TaiwaneseDigital, u"taiwaneseDigital");
  ATable.AddValue(E::ThaiDescriptive, u"thaiCounting");
  ATable.AddValue(E::ThaiLetters, u"thaiLetters");
  ATable.AddValue(E::ThaiNumbers, u"thaiNumbers");
  ATable.AddValue(E::UpperLetter, u"upperLetter");
  ATable.AddValue(E::UpperRoman, u"upperRoman");
  ATable.AddValue(E::VietnameseDescriptive, u"vietnameseCounting");
}

// Three list types go to two keywords: Simple and Bullet are both "hybridMultilevel", so a reader
// needs more than this word to tell them apart. The second spelling is given outright because
// WordML starts it with a capital; the derivation would turn "hybridMultilevel" into
// "hybrid-multilevel" where "HybridMultilevel" is wanted.
void FillNumberingListTypeTable(TdxMLDictionary<TdxRichEditNumberingType>& ATable) {
  using E = TdxRichEditNumberingType;
  ATable.Add(E::MultiLevel, TdxWordProcessingMLValue(u"multilevel", u"Multilevel"));
  ATable.Add(E::Simple, TdxWordProcessingMLValue(u"hybridMultilevel", u"HybridMultilevel"));
  ATable.Add(E::Bullet, TdxWordProcessingMLValue(u"hybridMultilevel", u"HybridMultilevel"));
}

// These words equal the first three of the tab alignments, but the enumeration is another one, so
// the table is separate. Being single small words, they are the same in both spellings.
void FillListNumberAlignmentTable(TdxMLDictionary<TdxListNumberAlignment>& ATable) {
  using E = TdxListNumberAlignment;
  ATable.AddValue(E::Left, u"left");
  ATable.AddValue(E::Center, u"center");
  ATable.AddValue(E::Right, u"right");
}

// Corners are named like compass points, so the bottom left cell is "swCell" and the top right one
// "neCell". Odd bands are number 1 and even bands number 2. Both spellings are written out and
// equal on purpose: the derivation would make "sw-cell" and "band2-horz", while WordML keeps these
// words as they are.
void FillConditionalTableStyleTypeTable(
    TdxMLDictionary<TdxRichEditConditionalTableStyleFormattingType>& ATable) {
  using E = TdxRichEditConditionalTableStyleFormattingType;
  ATable.Add(E::BottomLeftCell, TdxWordProcessingMLValue(u"swCell", u"swCell"));
  ATable.Add(E::BottomRightCell, TdxWordProcessingMLValue(u"seCell", u"seCell"));
  ATable.Add(E::TopLeftCell, TdxWordProcessingMLValue(u"nwCell", u"nwCell"));
  ATable.Add(E::TopRightCell, TdxWordProcessingMLValue(u"neCell", u"neCell"));
  ATable.Add(E::EvenRowBanding, TdxWordProcessingMLValue(u"band2Horz", u"band2Horz"));
  ATable.Add(E::OddRowBanding, TdxWordProcessingMLValue(u"band1Horz", u"band1Horz"));
  ATable.Add(E::EvenColumnBanding, TdxWordProcessingMLValue(u"band2Vert", u"band2Vert"));
  ATable.Add(E::OddColumnBanding, TdxWordProcessingMLValue(u"band1Vert", u"band1Vert"));
  ATable.Add(E::LastColumn, TdxWordProcessingMLValue(u"lastCol", u"lastCol"));
  ATable.Add(E::FirstColumn, TdxWordProcessingMLValue(u"firstCol", u"firstCol"));
  ATable.Add(E::LastRow, TdxWordProcessingMLValue(u"lastRow", u"lastRow"));
  ATable.Add(E::FirstRow, TdxWordProcessingMLValue(u"firstRow", u"firstRow"));
  ATable.Add(E::WholeTable, TdxWordProcessingMLValue(u"wholeTable", u"wholeTable"));
}

// Line borders come first, then the picture borders from Apples on. Nil and None are two keys with
// two words and must both stay, since "nil" and "none" are separate values in the file. The
// derived WordML words split at each capital and never at a digit: "threeDEmboss" gives
// "three-d-emboss", "balloons3Colors" gives "balloons3-colors", "xIllusions" gives "x-illusions"
// and "stars3d" stays whole.
void FillBorderLineStyleTable(TdxMLDictionary<TdxBorderLineStyle>& ATable) {
  using E = TdxBorderLineStyle;
  ATable.AddValue(E::Nil, u"nil");
  ATable.AddValue(E::None, u"none");
  ATable.AddValue(E::Single, u"single");
  ATable.AddValue(E::Thick, u"thick");
  ATable.AddValue(E::Double, u"double");
  ATable.AddValue(E::Dotted, u"dotted");
  ATable.AddValue(E::Dashed, u"dashed");
  ATable.AddValue(E::DotDash, u"dotDash");
  ATable.AddValue(E::DotDotDash, u"dotDotDash");
  ATable.AddValue(E::Triple, u"triple");
  ATable.AddValue(E::ThinThickSmallGap, u"thinThickSmallGap");
  ATable.AddValue(E::ThickThinSmallGap, u"thickThinSmallGap");
  ATable.AddValue(E::ThinThickThinSmallGap, u"thinThickThinSmallGap");
  ATable.AddValue(E::ThinThickMediumGap, u"thinThickMediumGap");
  ATable.AddValue(E::ThickThinMediumGap, u"thickThinMediumGap");
  ATable.AddValue(E::ThinThickThinMediumGap, u"thinThickThinMediumGap");
  ATable.AddValue(E::ThinThickLargeGap, u"thinThickLargeGap");
  ATable.AddValue(E::ThickThinLargeGap, u"thickThinLargeGap");
  ATable.AddValue(E::ThinThickThinLargeGap, u"thinThickThinLargeGap");
  ATable.AddValue(E::Wave, u"wave");
  ATable.AddValue(E::DoubleWave, u"doubleWave");
  ATable.AddValue(E::DashSmallGap, u"dashSmallGap");
  ATable.AddValue(E::DashDotStroked, u"dashDotStroked");
  ATable.AddValue(E::ThreeDEmboss, u"threeDEmboss");
  ATable.AddValue(E::ThreeDEngrave, u"threeDEngrave");
  ATable.AddValue(E::Outset, u"outset");
  ATable.AddValue(E::Inset, u"inset");
  ATable.AddValue(E::Apples, u"apples");
  ATable.AddValue(E::ArchedScallops, u"archedScallops");
  ATable.AddValue(E::BabyPacifier, u"babyPacifier");
  ATable.AddValue(E::BabyRattle, u"babyRattle");
  ATable.AddValue(E::Balloons3Colors, u"balloons3Colors");
  ATable.AddValue(E::BalloonsHotAir, u"balloonsHotAir");
  ATable.AddValue(E::BasicBlackDashes, u"basicBlackDashes");
  ATable.AddValue(E::BasicBlackDots, u"basicBlackDots");
  ATable.AddValue(E::BasicBlackSquares, u"basicBlackSquares");
  ATable.AddValue(E::BasicThinLines, u"basicThinLines");
  ATable.AddValue(E::BasicWhiteDashes, u"basicWhiteDashes");
  ATable.AddValue(E::BasicWhiteDots, u"basicWhiteDots");
  ATable.AddValue(E::BasicWhiteSquares, u"basicWhiteSquares");
  ATable.AddValue(E::BasicWideInline, u"basicWideInline");
  ATable.AddValue(E::BasicWideMidline, u"basicWideMidline");
  ATable.AddValue(E::BasicWideOutline, u"basicWideOutline");
  ATable.AddValue(E::Bats, u"bats");
  ATable.AddValue(E::Birds, u"birds");
  ATable.AddValue(E::BirdsFlight, u"birdsFlight");
  ATable.AddValue(E::Cabins, u"cabins");
  ATable.AddValue(E::CakeSlice, u"cakeSlice");
  ATable.AddValue(E::CandyCorn, u"candyCorn");
  ATable.AddValue(E::CelticKnotwork, u"celticKnotwork");
  ATable.AddValue(E::CertificateBanner, u"certificateBanner");
  ATable.AddValue(E::ChainLink, u"chainLink");
  ATable.AddValue(E::ChampagneBottle, u"champagneBottle");
  ATable.AddValue(E::CheckedBarBlack, u"checkedBarBlack");
  ATable.AddValue(E::CheckedBarColor, u"checkedBarColor");
  ATable.AddValue(E::Checkered, u"checkered");
  ATable.AddValue(E::ChristmasTree, u"christmasTree");
  ATable.AddValue(E::CirclesLines, u"circlesLines");
  ATable.AddValue(E::CirclesRectangles, u"circlesRectangles");
  ATable.AddValue(E::ClassicalWave, u"classicalWave");
  ATable.AddValue(E::Clocks, u"clocks");
  ATable.AddValue(E::Compass, u"compass");
  ATable.AddValue(E::Confetti, u"confetti");
  ATable.AddValue(E::ConfettiGrays, u"confettiGrays");
  ATable.AddValue(E::ConfettiOutline, u"confettiOutline");
  ATable.AddValue(E::ConfettiStreamers, u"confettiStreamers");
  ATable.AddValue(E::ConfettiWhite, u"confettiWhite");
  ATable.AddValue(E::CornerTriangles, u"cornerTriangles");
  ATable.AddValue(E::CouponCutoutDashes, u"couponCutoutDashes");
  ATable.AddValue(E::CouponCutoutDots, u"couponCutoutDots");
  ATable.AddValue(E::CrazyMaze, u"crazyMaze");
  ATable.AddValue(E::CreaturesButterfly, u"creaturesButterfly");
  ATable.AddValue(E::CreaturesFish, u"creaturesFish");
  ATable.AddValue(E::CreaturesInsects, u"creaturesInsects");
  ATable.AddValue(E::CreaturesLadyBug, u"creaturesLadyBug");
  ATable.AddValue(E::CrossStitch, u"crossStitch");
  ATable.AddValue(E::Cup, u"cup");
  ATable.AddValue(E::DecoArch, u"decoArch");
  ATable.AddValue(E::DecoArchColor, u"decoArchColor");
  ATable.AddValue(E::DecoBlocks, u"decoBlocks");
  ATable.AddValue(E::DiamondsGray, u"diamondsGray");
  ATable.AddValue(E::DoubleD, u"doubleD");
  ATable.AddValue(E::DoubleDiamonds, u"doubleDiamonds");
  ATable.AddValue(E::Earth1, u"earth1");
  ATable.AddValue(E::Earth2, u"earth2");
  ATable.AddValue(E::EclipsingSquares1, u"eclipsingSquares1");
  ATable.AddValue(E::EclipsingSquares2, u"eclipsingSquares2");
  ATable.AddValue(E::EggsBlack, u"eggsBlack");
  ATable.AddValue(E::Fans, u"fans");
  ATable.AddValue(E::Film, u"film");
  ATable.AddValue(E::Firecrackers, u"firecrackers");
  ATable.AddValue(E::FlowersBlockPrint, u"flowersBlockPrint");
  ATable.AddValue(E::FlowersDaisies, u"flowersDaisies");
  ATable.AddValue(E::FlowersModern1, u"flowersModern1");
  ATable.AddValue(E::FlowersModern2, u"flowersModern2");
  ATable.AddValue(E::FlowersPansy, u"flowersPansy");
  ATable.AddValue(E::FlowersRedRose, u"flowersRedRose");
  ATable.AddValue(E::FlowersRoses, u"flowersRoses");
  ATable.AddValue(E::FlowersTeacup, u"flowersTeacup");
  ATable.AddValue(E::FlowersTiny, u"flowersTiny");
  ATable.AddValue(E::Gems, u"gems");
  ATable.AddValue(E::GingerbreadMan, u"gingerbreadMan");
  ATable.AddValue(E::Gradient, u"gradient");
  ATable.AddValue(E::Handmade1, u"handmade1");
  ATable.AddValue(E::Handmade2, u"handmade2");
  ATable.AddValue(E::HeartBalloon, u"heartBalloon");
  ATable.AddValue(E::HeartGray, u"heartGray");
  ATable.AddValue(E::Hearts, u"hearts");
  ATable.AddValue(E::HeebieJeebies, u"heebieJeebies");
  ATable.AddValue(E::Holly, u"holly");
  ATable.AddValue(E::HouseFunky, u"houseFunky");
  ATable.AddValue(E::Hypnotic, u"hypnotic");
  ATable.AddValue(E::IceCreamCones, u"iceCreamCones");
  ATable.AddValue(E::LightBulb, u"lightBulb");
  ATable.AddValue(E::Lightning1, u"lightning1");
  ATable.AddValue(E::Lightning2, u"lightning2");
  ATable.AddValue(E::MapleLeaf, u"mapleLeaf");
  ATable.AddValue(E::MapleMuffins, u"mapleMuffins");
  ATable.AddValue(E::MapPins, u"mapPins");
  ATable.AddValue(E::Marquee, u"marquee");
  ATable.AddValue(E::MarqueeToothed, u"marqueeToothed");
  ATable.AddValue(E::Moons, u"moons");
  ATable.AddValue(E::Mosaic, u"mosaic");
  ATable.AddValue(E::MusicNotes, u"musicNotes");
  ATable.AddValue(E::Northwest, u"northwest");
  ATable.AddValue(E::Ovals, u"ovals");
  ATable.AddValue(E::Packages, u"packages");
  ATable.AddValue(E::PalmsBlack, u"palmsBlack");
  ATable.AddValue(E::PalmsColor, u"palmsColor");
  ATable.AddValue(E::PaperClips, u"paperClips");
  ATable.AddValue(E::Papyrus, u"papyrus");
  ATable.AddValue(E::PartyFavor, u"partyFavor");
  ATable.AddValue(E::PartyGlass, u"partyGlass");
  ATable.AddValue(E::Pencils, u"pencils");
  ATable.AddValue(E::People, u"people");
  ATable.AddValue(E::PeopleHats, u"peopleHats");
  ATable.AddValue(E::PeopleWaving, u"peopleWaving");
  ATable.AddValue(E::Poinsettias, u"poinsettias");
  ATable.AddValue(E::PostageStamp, u"postageStamp");
  ATable.AddValue(E::Pumpkin1, u"pumpkin1");
  ATable.AddValue(E::PushPinNote1, u"pushPinNote1");
  ATable.AddValue(E::PushPinNote2, u"pushPinNote2");
  ATable.AddValue(E::Pyramids, u"pyramids");
  ATable.AddValue(E::PyramidsAbove, u"pyramidsAbove");
  ATable.AddValue(E::Quadrants, u"quadrants");
  ATable.AddValue(E::Rings, u"rings");
  ATable.AddValue(E::Safari, u"safari");
  ATable.AddValue(E::Sawtooth, u"sawtooth");
  ATable.AddValue(E::SawtoothGray, u"sawtoothGray");
  ATable.AddValue(E::ScaredCat, u"scaredCat");
  ATable.AddValue(E::Seattle, u"seattle");
  ATable.AddValue(E::ShadowedSquares, u"shadowedSquares");
  ATable.AddValue(E::SharksTeeth, u"sharksTeeth");
  ATable.AddValue(E::ShorebirdTracks, u"shorebirdTracks");
  ATable.AddValue(E::Skyrocket, u"skyrocket");
  ATable.AddValue(E::SnowflakeFancy, u"snowflakeFancy");
  ATable.AddValue(E::Snowflakes, u"snowflakes");
  ATable.AddValue(E::Sombrero, u"sombrero");
  ATable.AddValue(E::Southwest, u"southwest");
  ATable.AddValue(E::Stars, u"stars");
  ATable.AddValue(E::Stars3d, u"stars3d");
  ATable.AddValue(E::StarsBlack, u"starsBlack");
  ATable.AddValue(E::StarsShadowed, u"starsShadowed");
  ATable.AddValue(E::StarsTop, u"starsTop");
  ATable.AddValue(E::Sun, u"sun");
  ATable.AddValue(E::Swirligig, u"swirligig");
  ATable.AddValue(E::TornPaper, u"tornPaper");
  ATable.AddValue(E::TornPaperBlack, u"tornPaperBlack");
  ATable.AddValue(E::Trees, u"trees");
  ATable.AddValue(E::TriangleParty, u"triangleParty");
  ATable.AddValue(E::Triangles, u"triangles");
  ATable.AddValue(E::Tribal1, u"tribal1");
  ATable.AddValue(E::Tribal2, u"tribal2");
  ATable.AddValue(E::Tribal3, u"tribal3");
  ATable.AddValue(E::Tribal4, u"tribal4");
  ATable.AddValue(E::Tribal5, u"tribal5");
  ATable.AddValue(E::Tribal6, u"tribal6");
  ATable.AddValue(E::TwistedLines1, u"twistedLines1");
  ATable.AddValue(E::TwistedLines2, u"twistedLines2");
  ATable.AddValue(E::Vine, u"vine");
  ATable.AddValue(E::Waveline, u"waveline");
  ATable.AddValue(E::WeavingAngles, u"weavingAngles");
  ATable.AddValue(E::WeavingBraid, u"weavingBraid");
  ATable.AddValue(E::WeavingRibbon, u"weavingRibbon");
  ATable.AddValue(E::WeavingStrips, u"weavingStrips");
  ATable.AddValue(E::WhiteFlowers, u"whiteFlowers");
  ATable.AddValue(E::Woodwork, u"woodwork");
  ATable.AddValue(E::XIllusions, u"xIllusions");
  ATable.AddValue(E::ZanyTriangles, u"zanyTriangles");
  ATable.AddValue(E::ZigZag, u"zigZag");
  ATable.AddValue(E::ZigZagStitch, u"zigZagStitch");
  ATable.AddValue(E::Disabled, u"disabled");
}

} // namespace

// The accessors below share this shape. Because the table is built inside the function, code that
// runs during static initialization elsewhere can already call it and still finds a full table.
const TdxMLDictionary<TdxRichEditUnderlineType>& UnderlineTable() {
  // The lambda is called on the spot, which lets the table be const and still be filled row by
  // row. The language runs the initializer once, with other threads that arrive meanwhile waiting
  // for it; if filling throws, the static stays unbuilt and the next call tries again.
  static const TdxMLDictionary<TdxRichEditUnderlineType> table = [] {
    TdxMLDictionary<TdxRichEditUnderlineType> result;
    FillUnderlineTable(result);
    return result;
  }();
  // The reference stays valid until the statics are destroyed at program exit, so a caller may
  // hold on to it during a save.
  return table;
}

const TdxMLDictionary<TdxRichEditParagraphAlignment>& ParagraphAlignmentTable() {
  static const TdxMLDictionary<TdxRichEditParagraphAlignment> table = [] {
    TdxMLDictionary<TdxRichEditParagraphAlignment> result;
    FillParagraphAlignmentTable(result);
    return result;
  }();
  return table;
}

// Asking with Single, Sesquialteral, Double or Multiple gives the same word. Going from "auto"
// back to one of them cannot be settled here and needs the line value.
const TdxMLDictionary<TdxRichEditParagraphLineSpacing>& LineSpacingTable() {
  static const TdxMLDictionary<TdxRichEditParagraphLineSpacing> table = [] {
    TdxMLDictionary<TdxRichEditParagraphLineSpacing> result;
    FillLineSpacingTable(result);
    return result;
  }();
  return table;
}

const TdxMLDictionary<TdxRichEditTabAlignmentType>& TabAlignmentTable() {
  static const TdxMLDictionary<TdxRichEditTabAlignmentType> table = [] {
    TdxMLDictionary<TdxRichEditTabAlignmentType> result;
    FillTabAlignmentTable(result);
    return result;
  }();
  return table;
}

const TdxMLDictionary<TdxRichEditTabLeaderType>& TabLeaderTable() {
  static const TdxMLDictionary<TdxRichEditTabLeaderType> table = [] {
    TdxMLDictionary<TdxRichEditTabLeaderType> result;
    FillTabLeaderTable(result);
    return result;
  }();
  return table;
}

const TdxMLDictionary<TdxTextDirection>& TextDirectionTable() {
  static const TdxMLDictionary<TdxTextDirection> table = [] {
    TdxMLDictionary<TdxTextDirection> result;
    FillTextDirectionTable(result);
    return result;
  }();
  return table;
}

const TdxMLDictionary<TdxShadingPattern>& ShadingPatternTable() {
  static const TdxMLDictionary<TdxShadingPattern> table = [] {
    TdxMLDictionary<TdxShadingPattern> result;
    FillShadingPatternTable(result);
    return result;
  }();
  return table;
}

// Meant for places that take the full words "top", "center", "both" and "bottom"; text boxes have
// a table of their own near the end.
const TdxMLDictionary<TdxVerticalAlignment>& VerticalAlignmentTable() {
  static const TdxMLDictionary<TdxVerticalAlignment> table = [] {
    TdxMLDictionary<TdxVerticalAlignment> result;
    FillVerticalAlignmentTable(result);
    return result;
  }();
  return table;
}

const TdxMLDictionary<TdxRichEditSectionStartType>& SectionStartTypeTable() {
  static const TdxMLDictionary<TdxRichEditSectionStartType> table = [] {
    TdxMLDictionary<TdxRichEditSectionStartType> result;
    FillSectionStartTypeTable(result);
    return result;
  }();
  return table;
}

const TdxMLDictionary<TdxRichEditLineNumberingRestart>& LineNumberingRestartTable() {
  static const TdxMLDictionary<TdxRichEditLineNumberingRestart> table = [] {
    TdxMLDictionary<TdxRichEditLineNumberingRestart> result;
    FillLineNumberingRestartTable(result);
    return result;
  }();
  return table;
}

const TdxMLDictionary<TdxFootNotePosition>& FootNotePositionTable() {
  static const TdxMLDictionary<TdxFootNotePosition> table = [] {
    TdxMLDictionary<TdxFootNotePosition> result;
    FillFootNotePositionTable(result);
    return result;
  }();
  return table;
}

// The largest of the numbering tables, and a list level's format is one value out of it. The kind
// of the list as a whole comes from NumberingListTypeTable.
const TdxMLDictionary<TdxRichEditNumberingFormat>& NumberingFormatTable() {
  static const TdxMLDictionary<TdxRichEditNumberingFormat> table = [] {
    TdxMLDictionary<TdxRichEditNumberingFormat> result;
    FillNumberingFormatTable(result);
    return result;
  }();
  return table;
}

const TdxMLDictionary<TdxRichEditNumberingType>& NumberingListTypeTable() {
  static const TdxMLDictionary<TdxRichEditNumberingType> table = [] {
    TdxMLDictionary<TdxRichEditNumberingType> result;
    FillNumberingListTypeTable(result);
    return result;
  }();
  return table;
}

const TdxMLDictionary<TdxListNumberAlignment>& ListNumberAlignmentTable() {
  static const TdxMLDictionary<TdxListNumberAlignment> table = [] {
    TdxMLDictionary<TdxListNumberAlignment> result;
    FillListNumberAlignmentTable(result);
    return result;
  }();
  return table;
}

const TdxMLDictionary<TdxRichEditConditionalTableStyleFormattingType>&
ConditionalTableStyleTypeTable() {
  static const TdxMLDictionary<TdxRichEditConditionalTableStyleFormattingType> table = [] {
    TdxMLDictionary<TdxRichEditConditionalTableStyleFormattingType> result;
    FillConditionalTableStyleTypeTable(result);
    return result;
  }();
  return table;
}

const TdxMLDictionary<TdxBorderLineStyle>& BorderLineStyleTable() {
  static const TdxMLDictionary<TdxBorderLineStyle> table = [] {
    TdxMLDictionary<TdxBorderLineStyle> result;
    FillBorderLineStyleTable(result);
    return result;
  }();
  return table;
}

// Maps the characters that stand for breaks in the model's text to the break's type: U+000B is a
// line break, U+000C a page break and U+000E a column break. XML 1.0 allows none of the three in
// text, and the exporter's RemoveInvalidXmlChars is described as dropping characters below U+0020.
// A break therefore has to be recognised and written as an element before the text around it is
// cleaned, or it disappears.
const TdxMLKeyedTable<Char>& RunBreakTable() {
  static const TdxMLKeyedTable<Char> table = [] {
    TdxMLKeyedTable<Char> result;
    result.Add(u'\v', u"textWrapping");
    result.Add(u'\f', u"page");
    result.Add(u'\x0E', u"column");
    return result;
  }();
  return table;
}

// Maps the character between chapter and page number to its word. The key is the exact character:
// the em dash is U+2014 and the en dash U+2013, and they are separate rows. The "hyphen" row is
// keyed by U+001F, not by the ordinary hyphen-minus U+002D, so a lookup has to use that control
// character.
const TdxMLKeyedTable<Char>& ChapterSeparatorTable() {
  static const TdxMLKeyedTable<Char> table = [] {
    TdxMLKeyedTable<Char> result;
    result.Add(u':', u"colon");
    result.Add(u'\x2014', u"emDash");
    result.Add(u'\x2013', u"enDash");
    result.Add(u'\x1F', u"hyphen");
    result.Add(u'.', u"period");
    return result;
  }();
  return table;
}

// Maps the character that follows a list number to the word for it.
const TdxMLKeyedTable<Char>& ListLevelSeparatorTable() {
  static const TdxMLKeyedTable<Char> table = [] {
    TdxMLKeyedTable<Char> result;
    // The null character is a real key here and means that nothing follows the number. Code that
    // uses the separator must not take zero for "not set" or for the end of a string, or it would
    // miss this row.
    result.Add(u'\0', u"nothing");
    result.Add(u' ', u"space");
    result.Add(u'\t', u"tab");
    return result;
  }();
  return table;
}

// Highlighting knows a fixed set of named colours, so the match is on the whole value, alpha in
// the top byte and then red, green and blue. 0xFF0000FF is "blue", while 0xFF0000FE has no row at
// all. A colour outside the set cannot be written as a highlight word.
const TdxMLKeyedTable<TdxAlphaColor>& HighlightColorTable() {
  static const TdxMLKeyedTable<TdxAlphaColor> table = [] {
    TdxMLKeyedTable<TdxAlphaColor> result;
    // All bits zero, the fully transparent value, means no highlight. Black has the same red,
    // green and blue and differs only in its alpha of 0xFF, so the alpha byte must not be masked
    // off before a lookup.
    result.Add(0x00000000, u"none");
    result.Add(0xFF000000, u"black");
    result.Add(0xFF0000FF, u"blue");
    result.Add(0xFF00FFFF, u"cyan");
    result.Add(0xFF000080, u"darkBlue");
    result.Add(0xFF008080, u"darkCyan");
    result.Add(0xFF808080, u"darkGray");
    result.Add(0xFF008000, u"darkGreen");
    result.Add(0xFF800080, u"darkMagenta");
    result.Add(0xFF800000, u"darkRed");
    result.Add(0xFF808000, u"darkYellow");
    // The highlight "green" is the bright 0xFF00FF00, and 0xFF008000 is "darkGreen". In the preset
    // colours "green" is 0xFF008000 and the bright one is called "lime". The two sets use the same
    // words for different colours and cannot be merged.
    result.Add(0xFF00FF00, u"green");
    result.Add(0xFFC0C0C0, u"lightGray");
    result.Add(0xFFFF00FF, u"magenta");
    result.Add(0xFFFF0000, u"red");
    result.Add(0xFFFFFFFF, u"white");
    result.Add(0xFFFFFF00, u"yellow");
    return result;
  }();
  return table;
}

namespace {

// Goes from the DrawingML preset colour names to opaque colours, in that direction only. Some
// colours have two names, "aqua" and "cyan" both being 0xFF00FFFF and "fuchsia" and "magenta" both
// 0xFFFF00FF, so a reverse table would need a rule for which name wins. The keys use the short
// prefixes dk, lt and med and are matched to the letter: "dkBlue" is found, "dkblue" and
// "darkBlue" are not.
const std::unordered_map<String, TdxAlphaColor>& PresetColorTable() {
  static const std::unordered_map<String, TdxAlphaColor> table = {
      {u"aliceBlue", 0xFFF0F8FF},      {u"antiqueWhite", 0xFFFAEBD7},
      {u"aqua", 0xFF00FFFF},           {u"aquamarine", 0xFF7FFFD4},
      {u"azure", 0xFFF0FFFF},          {u"beige", 0xFFF5F5DC},
      {u"bisque", 0xFFFFE4C4},         {u"black", 0xFF000000},
      {u"blanchedAlmond", 0xFFFFEBCD}, {u"blue", 0xFF0000FF},
      {u"blueViolet", 0xFF8A2BE2},     {u"brown", 0xFFA52A2A},
      {u"burlyWood", 0xFFDEB887},      {u"cadetBlue", 0xFF5F9EA0},
      {u"chartreuse", 0xFF7FFF00},     {u"chocolate", 0xFFD2691E},
      {u"coral", 0xFFFF7F50},          {u"cornflowerBlue", 0xFF6495ED},
      {u"cornsilk", 0xFFFFF8DC},       {u"crimson", 0xFFDC143C},
      {u"cyan", 0xFF00FFFF},           {u"deepPink", 0xFFFF1493},
      {u"deepSkyBlue", 0xFF00BFFF},    {u"dimGray", 0xFF696969},
      {u"dkBlue", 0xFF00008B},         {u"dkCyan", 0xFF008B8B},
      {u"dkGoldenrod", 0xFFB8860B},    {u"dkGray", 0xFFA9A9A9},
      {u"dkGreen", 0xFF006400},        {u"dkKhaki", 0xFFBDB76B},
      {u"dkMagenta", 0xFF8B008B},      {u"dkOliveGreen", 0xFF556B2F},
      {u"dkOrange", 0xFFFF8C00},       {u"dkOrchid", 0xFF9932CC},
      {u"dkRed", 0xFF8B0000},          {u"dkSalmon", 0xFFE9967A},
      {u"dkSeaGreen", 0xFF8FBC8B},     {u"dkSlateBlue", 0xFF483D8B},
      {u"dkSlateGray", 0xFF2F4F4F},    {u"dkTurquoise", 0xFF00CED1},
      {u"dkViolet", 0xFF9400D3},       {u"dodgerBlue", 0xFF1E90FF},
      {u"firebrick", 0xFFB22222},      {u"floralWhite", 0xFFFFFAF0},
      {u"forestGreen", 0xFF228B22},    {u"fuchsia", 0xFFFF00FF},
      {u"gainsboro", 0xFFDCDCDC},      {u"ghostWhite", 0xFFF8F8FF},
      {u"gold", 0xFFFFD700},           {u"goldenrod", 0xFFDAA520},
      {u"gray", 0xFF808080},           {u"green", 0xFF008000},
      {u"greenYellow", 0xFFADFF2F},    {u"honeydew", 0xFFF0FFF0},
      {u"hotPink", 0xFFFF69B4},        {u"indianRed", 0xFFCD5C5C},
      {u"indigo", 0xFF4B0082},         {u"ivory", 0xFFFFFFF0},
      {u"khaki", 0xFFF0E68C},          {u"lavender", 0xFFE6E6FA},
      {u"lavenderBlush", 0xFFFFF0F5},  {u"lawnGreen", 0xFF7CFC00},
      {u"lemonChiffon", 0xFFFFFACD},   {u"lime", 0xFF00FF00},
      {u"limeGreen", 0xFF32CD32},      {u"linen", 0xFFFAF0E6},
      {u"ltBlue", 0xFFADD8E6},         {u"ltCoral", 0xFFF08080},
      {u"ltCyan", 0xFFE0FFFF},         {u"ltGoldenrodYellow", 0xFFFAFAD2},
      {u"ltGray", 0xFFD3D3D3},         {u"ltGreen", 0xFF90EE90},
      {u"ltPink", 0xFFFFB6C1},         {u"ltSalmon", 0xFFFFA07A},
      {u"ltSeaGreen", 0xFF20B2AA},     {u"ltSkyBlue", 0xFF87CEFA},
      {u"ltSlateGray", 0xFF778899},    {u"ltSteelBlue", 0xFFB0C4DE},
      {u"ltYellow", 0xFFFFFFE0},       {u"magenta", 0xFFFF00FF},
      {u"maroon", 0xFF800000},         {u"medAquamarine", 0xFF66CDAA},
      {u"medBlue", 0xFF0000CD},        {u"medOrchid", 0xFFBA55D3},
      {u"medPurple", 0xFF9370DB},      {u"medSeaGreen", 0xFF3CB371},
      {u"medSlateBlue", 0xFF7B68EE},   {u"medSpringGreen", 0xFF00FA9A},
      {u"medTurquoise", 0xFF48D1CC},   {u"medVioletRed", 0xFFC71585},
      {u"midnightBlue", 0xFF191970},   {u"mintCream", 0xFFF5FFFA},
      {u"mistyRose", 0xFFFFE4E1},      {u"moccasin", 0xFFFFE4B5},
      {u"navajoWhite", 0xFFFFDEAD},    {u"navy", 0xFF000080},
      {u"oldLace", 0xFFFDF5E6},        {u"olive", 0xFF808000},
      {u"oliveDrab", 0xFF6B8E23},      {u"orange", 0xFFFFA500},
      {u"orangeRed", 0xFFFF4500},      {u"orchid", 0xFFDA70D6},
      {u"paleGoldenrod", 0xFFEEE8AA},  {u"paleGreen", 0xFF98FB98},
      {u"paleTurquoise", 0xFFAFEEEE},  {u"paleVioletRed", 0xFFDB7093},
      {u"papayaWhip", 0xFFFFEFD5},     {u"peachPuff", 0xFFFFDAB9},
      {u"peru", 0xFFCD853F},           {u"pink", 0xFFFFC0CB},
      {u"plum", 0xFFDDA0DD},           {u"powderBlue", 0xFFB0E0E6},
      {u"purple", 0xFF800080},         {u"red", 0xFFFF0000},
      {u"rosyBrown", 0xFFBC8F8F},      {u"royalBlue", 0xFF4169E1},
      {u"saddleBrown", 0xFF8B4513},    {u"salmon", 0xFFFA8072},
      {u"sandyBrown", 0xFFF4A460},     {u"seaGreen", 0xFF2E8B57},
      {u"seaShell", 0xFFFFF5EE},       {u"sienna", 0xFFA0522D},
      {u"silver", 0xFFC0C0C0},         {u"skyBlue", 0xFF87CEEB},
      {u"slateBlue", 0xFF6A5ACD},      {u"slateGray", 0xFF708090},
      {u"snow", 0xFFFFFAFA},           {u"springGreen", 0xFF00FF7F},
      {u"steelBlue", 0xFF4682B4},      {u"tan", 0xFFD2B48C},
      {u"teal", 0xFF008080},           {u"thistle", 0xFFD8BFD8},
      {u"tomato", 0xFFFF6347},         {u"turquoise", 0xFF40E0D0},
      {u"violet", 0xFFEE82EE},         {u"wheat", 0xFFF5DEB3},
      {u"white", 0xFFFFFFFF},          {u"whiteSmoke", 0xFFF5F5F5},
      {u"yellow", 0xFFFFFF00},         {u"yellowGreen", 0xFF9ACD32},
  };
  return table;
}

} // namespace

// Returns whether the name is a preset colour and hands the colour back through AColor. An unknown
// name is an ordinary result and raises no error, so the caller must look at the return value.
bool TryGetPresetColor(StringView AName, TdxAlphaColor& AColor) {
  const auto& table = PresetColorTable();
  // The map is keyed by String, so the view is copied into one for the search; the copy lives only
  // for this call.
  const auto found = table.find(String(AName));
  if (found == table.end())
    return false;
  // AColor is written on success alone. After a false result it still holds what the caller put
  // there, which lets a caller set a default first.
  AColor = found->second;
  return true;
}

// Pairs the name of an editing group with its keyword in the file, for example "Current User" with
// "current". That row is why the keyword cannot be made by putting the name in small letters,
// though it would work for the other five. The pairs stand in a vector, so they keep their order
// and can be searched from either side by going through the six rows.
const std::vector<std::pair<String, String>>& RangePermissionGroupTable() {
  static const std::vector<std::pair<String, String>> table = {
      {u"Everyone", u"everyone"},         {u"Current User", u"current"},
      {u"Editors", u"editors"},           {u"Owners", u"owners"},
      {u"Contributors", u"contributors"}, {u"Administrators", u"administrators"}};
  return table;
}

// ---- Tables and floating objects ---------------------------------------------

namespace {

// One row: the OpenXML keyword and, when the derived one does not serve,
// the WordML keyword.
template <class T>
struct TdxValueRow {
  // The members are in the order the braces fill them, so a row reads key, OpenXML word, WordML
  // word. Moving a member would change the meaning of all rows written below.
  T FKey;
  // Points at a string literal in the rows here, which lasts for the whole run; the row itself
  // owns nothing.
  const Char* FOpenXml;
  // Stays null when a row has only two entries, and MakeTable takes that null as the sign to let
  // the word be derived.
  const Char* FWordML = nullptr;
};

// Builds a dictionary from rows written as a braced list. The callers name the type, as in
// MakeTable<E>, because the compiler cannot work out T from nested braces. The result is returned
// by value and becomes the static const table of the accessor, just as with the fill functions
// above.
template <class T>
TdxMLDictionary<T> MakeTable(std::initializer_list<TdxValueRow<T>> ARows) {
  TdxMLDictionary<T> result;
  for (const TdxValueRow<T>& row : ARows) {
    // A row with two words is stored with both as given. {Character, "character", "char"} thus
    // keeps "char", whereas {Line, "line"} goes through AddValue and has its second word derived.
    if (row.FWordML)
      result.Add(row.FKey, TdxWordProcessingMLValue(row.FOpenXml, row.FWordML));
    else
      result.AddValue(row.FKey, row.FOpenXml);
  }
  return result;
}

} // namespace

// The unit says how the number beside it is to be read, so both must be written from the same
// source. "pct" counts fiftieths of a percent, where 5000 is the full width. "dxa" counts
// twentieths of a point, where 1440 is one inch, so a width kept in model units has to be
// converted to twips before it is written under that word.
const TdxMLDictionary<TdxWidthUnitType>& WidthUnitTypeTable() {
  using E = TdxWidthUnitType;
  static const auto table = MakeTable<E>({{E::Nil, u"nil"},
                                          {E::Auto, u"auto"},
                                          {E::FiftiethsOfPercent, u"pct"},
                                          {E::ModelUnits, u"dxa"}});
  return table;
}

const TdxMLDictionary<TdxRichEditTableLayoutType>& TableLayoutTypeTable() {
  using E = TdxRichEditTableLayoutType;
  static const auto table = MakeTable<E>({{E::Fixed, u"fixed"}, {E::Autofit, u"autofit"}});
  return table;
}

// For tables that float, these are the words that place one by alignment instead of by distance.
// All are single small words, so both spellings agree.
const TdxMLDictionary<TdxHorizontalAlignMode>& HorizontalAlignModeTable() {
  using E = TdxHorizontalAlignMode;
  static const auto table = MakeTable<E>({{E::Center, u"center"},
                                          {E::Inside, u"inside"},
                                          {E::Left, u"left"},
                                          {E::Outside, u"outside"},
                                          {E::Right, u"right"}});
  return table;
}

// The column is called "text" in the file, since the anchor is the text area the table stands in.
// The vertical table below uses the same word for the paragraph, so "text" can be read back only
// when the axis is known.
const TdxMLDictionary<TdxHorizontalAnchorTypes>& HorizontalAnchorTypeTable() {
  using E = TdxHorizontalAnchorTypes;
  static const auto table =
      MakeTable<E>({{E::Margin, u"margin"}, {E::Page, u"page"}, {E::Column, u"text"}});
  return table;
}

// Has one word more than the horizontal table, "inline", which has no counterpart across the page;
// the two tables are therefore not interchangeable although five keys sound alike.
const TdxMLDictionary<TdxVerticalAlignMode>& VerticalAlignModeTable() {
  using E = TdxVerticalAlignMode;
  static const auto table = MakeTable<E>({{E::Bottom, u"bottom"},
                                          {E::Center, u"center"},
                                          {E::Inline, u"inline"},
                                          {E::Inside, u"inside"},
                                          {E::Outside, u"outside"},
                                          {E::Top, u"top"}});
  return table;
}

const TdxMLDictionary<TdxVerticalAnchorTypes>& VerticalAnchorTypeTable() {
  using E = TdxVerticalAnchorTypes;
  static const auto table =
      MakeTable<E>({{E::Margin, u"margin"}, {E::Page, u"page"}, {E::Paragraph, u"text"}});
  return table;
}

// Minimum is written "atLeast", the word that line spacing uses as well. It lets a row grow with
// its content, while "exact" fixes the height.
const TdxMLDictionary<TdxHeightUnitType>& HeightUnitTypeTable() {
  using E = TdxHeightUnitType;
  static const auto table =
      MakeTable<E>({{E::Minimum, u"atLeast"}, {E::Auto, u"auto"}, {E::Exact, u"exact"}});
  return table;
}

// For vertically merged cells: "restart" marks the cell that begins a merged run and "continue"
// the ones below that belong to it. These two states are the only ones with a word, so a cell
// outside any merge has nothing to look up here.
const TdxMLDictionary<TdxMergingState>& MergingStateTable() {
  using E = TdxMergingState;
  static const auto table = MakeTable<E>({{E::Continue, u"continue"}, {E::Restart, u"restart"}});
  return table;
}

// The model's names carry over directly, Both included, which paragraph alignment calls Justify.
// "numTab" is the only word here with a capital, and its derived WordML form is "num-tab".
const TdxMLDictionary<TdxRichEditTableRowAlignment>& TableRowAlignmentTable() {
  using E = TdxRichEditTableRowAlignment;
  static const auto table = MakeTable<E>({{E::Both, u"both"},
                                          {E::Center, u"center"},
                                          {E::Distribute, u"distribute"},
                                          {E::Left, u"left"},
                                          {E::NumTab, u"numTab"},
                                          {E::Right, u"right"}});
  return table;
}

// Places a floating object by alignment. The words match those of HorizontalAlignModeTable, but
// that one is keyed by the enumeration for floating tables.
const TdxMLDictionary<TdxRichEditShapeHorizontalAlignment>& ShapeHorizontalAlignmentTable() {
  using E = TdxRichEditShapeHorizontalAlignment;
  static const auto table = MakeTable<E>({{E::Left, u"left"},
                                          {E::Center, u"center"},
                                          {E::Right, u"right"},
                                          {E::Inside, u"inside"},
                                          {E::Outside, u"outside"}});
  return table;
}

const TdxMLDictionary<TdxRichEditShapeVerticalAlignment>& ShapeVerticalAlignmentTable() {
  using E = TdxRichEditShapeVerticalAlignment;
  static const auto table = MakeTable<E>({{E::Top, u"top"},
                                          {E::Center, u"center"},
                                          {E::Bottom, u"bottom"},
                                          {E::Inside, u"inside"},
                                          {E::Outside, u"outside"}});
  return table;
}

// Here the two forms really part ways, so most rows give a second word. The derivation would turn
// "leftMargin" into "left-margin"; the second form has no word for the single margin areas and
// uses "page" for all four. Several keys therefore meet in one WordML word, and only the OpenXML
// word leads back to the exact key.
const TdxMLDictionary<TdxRichEditShapeRelativeHorizontalPosition>&
ShapeRelativeHorizontalPositionTable() {
  using E = TdxRichEditShapeRelativeHorizontalPosition;
  static const auto table = MakeTable<E>({{E::Page, u"page"},
                                          {E::Character, u"character", u"char"},
                                          {E::Column, u"column", u"text"},
                                          {E::Margin, u"margin"},
                                          {E::LeftMargin, u"leftMargin", u"page"},
                                          {E::RightMargin, u"rightMargin", u"page"},
                                          {E::InsideMargin, u"insideMargin", u"page"},
                                          {E::OutsideMargin, u"outsideMargin", u"page"}});
  return table;
}

// The vertical counterpart: the paragraph is "text" in the second form, and the four margin areas
// again fall together as "page". "line" and "margin" need no second word because they have no
// capital to split.
const TdxMLDictionary<TdxRichEditShapeRelativeVerticalPosition>&
ShapeRelativeVerticalPositionTable() {
  using E = TdxRichEditShapeRelativeVerticalPosition;
  static const auto table = MakeTable<E>({{E::Page, u"page", u"margin"},
                                          {E::Line, u"line"},
                                          {E::Paragraph, u"paragraph", u"text"},
                                          {E::Margin, u"margin"},
                                          {E::TopMargin, u"topMargin", u"page"},
                                          {E::BottomMargin, u"bottomMargin", u"page"},
                                          {E::InsideMargin, u"insideMargin", u"page"},
                                          {E::OutsideMargin, u"outsideMargin", u"page"}});
  return table;
}

// Says what a size given as a percentage is measured against. The keys are an enumeration apart
// from the one for positions and include neither a column nor a character. VML needs other words
// for the same keys, which are in VmlRelativeSizeHorizontalTable.
const TdxMLDictionary<TdxDrawingObjectRelativeFromHorizontal>& RelativeSizeHorizontalTable() {
  using E = TdxDrawingObjectRelativeFromHorizontal;
  static const auto table = MakeTable<E>({{E::Margin, u"margin"},
                                          {E::Page, u"page"},
                                          {E::LeftMargin, u"leftMargin"},
                                          {E::RightMargin, u"rightMargin"},
                                          {E::InsideMargin, u"insideMargin"},
                                          {E::OutsideMargin, u"outsideMargin"}});
  return table;
}

const TdxMLDictionary<TdxDrawingObjectRelativeFromVertical>& RelativeSizeVerticalTable() {
  using E = TdxDrawingObjectRelativeFromVertical;
  static const auto table = MakeTable<E>({{E::Margin, u"margin"},
                                          {E::Page, u"page"},
                                          {E::TopMargin, u"topMargin"},
                                          {E::BottomMargin, u"bottomMargin"},
                                          {E::InsideMargin, u"insideMargin"},
                                          {E::OutsideMargin, u"outsideMargin"}});
  return table;
}

// The VML words for the keys of RelativeSizeHorizontalTable. They could not be derived:
// "leftMargin" would give "left-margin", but the word is "left-margin-area", and inside and
// outside are called inner and outer. The VML word stands in the first place of each row; it has
// no capitals, so deriving the second spelling leaves it as it is.
const TdxMLDictionary<TdxDrawingObjectRelativeFromHorizontal>& VmlRelativeSizeHorizontalTable() {
  using E = TdxDrawingObjectRelativeFromHorizontal;
  static const auto table = MakeTable<E>({{E::Margin, u"margin"},
                                          {E::Page, u"page"},
                                          {E::LeftMargin, u"left-margin-area"},
                                          {E::RightMargin, u"right-margin-area"},
                                          {E::InsideMargin, u"inner-margin-area"},
                                          {E::OutsideMargin, u"outer-margin-area"}});
  return table;
}

// Follows the horizontal VML table with top and bottom in place of left and right. The inner and
// outer words are the same on both axes.
const TdxMLDictionary<TdxDrawingObjectRelativeFromVertical>& VmlRelativeSizeVerticalTable() {
  using E = TdxDrawingObjectRelativeFromVertical;
  static const auto table = MakeTable<E>({{E::Margin, u"margin"},
                                          {E::Page, u"page"},
                                          {E::TopMargin, u"top-margin-area"},
                                          {E::BottomMargin, u"bottom-margin-area"},
                                          {E::InsideMargin, u"inner-margin-area"},
                                          {E::OutsideMargin, u"outer-margin-area"}});
  return table;
}

// Both is the only row with two words, and its second one is what ConvertToWordMLValue would make
// of "bothSides" too. The others are single small words that serve both forms.
const TdxMLDictionary<TdxDrawingObjectTextWrapSide>& TextWrapSideTable() {
  using E = TdxDrawingObjectTextWrapSide;
  static const auto table = MakeTable<E>({{E::Both, u"bothSides", u"both-sides"},
                                          {E::Left, u"left"},
                                          {E::Right, u"right"},
                                          {E::Largest, u"largest"}});
  return table;
}

// The first words are the names of the DrawingML wrapping elements, such as "wrapSquare", and not
// attribute values; the second words are values. Since the "wrap" prefix falls away and
// "topAndBottom" keeps its capitals, the derivation, which would give "wrap-top-and-bottom",
// cannot supply them.
const TdxMLDictionary<TdxDrawingObjectTextWrapType>& TextWrapTypeTable() {
  using E = TdxDrawingObjectTextWrapType;
  static const auto table = MakeTable<E>({{E::None, u"wrapNone", u"none"},
                                          {E::TopAndBottom, u"wrapTopAndBottom", u"topAndBottom"},
                                          {E::Tight, u"wrapTight", u"tight"},
                                          {E::Through, u"wrapThrough", u"through"},
                                          {E::Square, u"wrapSquare", u"square"}});
  return table;
}

// The first words are the short DrawingML anchors, the second ones the full words, where the
// centre is "middle" and not "center". Both is "just" in either form. The key type is that of
// VerticalAlignmentTable, so the compiler will not notice if the wrong one of the two is called.
const TdxMLDictionary<TdxVerticalAlignment>& TextBoxVerticalAlignmentTable() {
  using E = TdxVerticalAlignment;
  static const auto table = MakeTable<E>({{E::Top, u"t", u"top"},
                                          {E::Both, u"just"},
                                          {E::Center, u"ctr", u"middle"},
                                          {E::Bottom, u"b", u"bottom"}});
  return table;
}

// Each call is made for its side effect, the building of a static table, and the returned
// reference is dropped. No table reads another while it is built, so the order does not matter.
// Calling this twice, or not at all, changes no result: a table that is already there is left
// alone, and one that is not is built when first asked for. An accessor added to this file should
// be added here too, so that its table is also built ahead.
void CreateWordProcessingMLValueTables() {
  UnderlineTable();
  ParagraphAlignmentTable();
  LineSpacingTable();
  TabAlignmentTable();
  TabLeaderTable();
  TextDirectionTable();
  ShadingPatternTable();
  VerticalAlignmentTable();
  SectionStartTypeTable();
  LineNumberingRestartTable();
  FootNotePositionTable();
  NumberingFormatTable();
  NumberingListTypeTable();
  ListNumberAlignmentTable();
  ConditionalTableStyleTypeTable();
  BorderLineStyleTable();
  RunBreakTable();
  ChapterSeparatorTable();
  ListLevelSeparatorTable();
  HighlightColorTable();
  // PresetColorTable is local to this file, so this line is the only way to have it built without
  // looking up a colour through TryGetPresetColor.
  PresetColorTable();
  RangePermissionGroupTable();
  WidthUnitTypeTable();
  TableLayoutTypeTable();
  HorizontalAlignModeTable();
  HorizontalAnchorTypeTable();
  VerticalAlignModeTable();
  VerticalAnchorTypeTable();
  HeightUnitTypeTable();
  MergingStateTable();
  TableRowAlignmentTable();
  ShapeHorizontalAlignmentTable();
  ShapeVerticalAlignmentTable();
  ShapeRelativeHorizontalPositionTable();
  ShapeRelativeVerticalPositionTable();
  RelativeSizeHorizontalTable();
  RelativeSizeVerticalTable();
  VmlRelativeSizeHorizontalTable();
  VmlRelativeSizeVerticalTable();
  TextWrapSideTable();
  TextWrapTypeTable();
  TextBoxVerticalAlignmentTable();
}

} // namespace zendrel
