/*
 * Applies a formatting keyword to a field's value or to a result that is a document.
 * TdxGeneralFieldFormatter::Format tries the number table, then the text-case table, and raises
 * for a keyword in neither. Number handlers get the value or, failing that, what the formatted
 * text gives as a formula; text-case handlers get the formatted text. FormatPieceTable instead
 * changes case inside the text buffer, one code unit for one, so the runs still fit their text.
 * Handlers raise for numbers they cannot show, and FormatNumber catches that on its first try
 * only. TdxCharactersGroupIterator stands apart and steps through a piece table by groups of like
 * characters.
 */
#include "engine/fields/GeneralFieldFormatter.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/fields/FieldNumberConverters.h"
#include "engine/fields/InfixNotationParser.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModelIterators.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/TextRun.h"
#include "platform/core/StringUtils.h"
#include "platform/core/Variant.h"

namespace zendrel {

namespace {

// The first letter's case picks between two spellings of a keyword: "Roman" finds ROMAN and
// "rOMAN" finds roman. A keyword with a lower-case entry only, such as "Hex", misses at first and
// is found by the second search. The pointer leads into the table, so the table must outlive it.
template <class THandler>
const THandler* FindKeywordHandler(const std::unordered_map<String, THandler>& ATable,
                                   const String& AKeyword) {
  if (AKeyword.empty())
    return nullptr;
  const String lower = LowerCase(AKeyword);
  auto found = ATable.find(IsUpper(AKeyword[0]) ? UpperCase(AKeyword) : lower);
  if (found == ATable.end())
    found = ATable.find(lower);
  return found == ATable.end() ? nullptr : &found->second;
}

// Both spellings are tried because a key may be stored in either, which keeps this in step with
// FindKeywordHandler: what is contained here gets a handler there.
template <class THandler>
bool ContainsKey(const std::unordered_map<String, THandler>& ATable, const String& AKeyword) {
  return ATable.count(UpperCase(AKeyword)) != 0 || ATable.count(LowerCase(AKeyword)) != 0;
}

// ---- Number keywords ----------------------------------------------------------------

// Ties to even; only values of the 32-bit range reach an integer.
int32_t RoundToInteger(double AValue) {
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  const double rounded = std::nearbyint(AValue);
  // The test is negated so that NaN, which fails both comparisons, raises too. Casting a value
  // outside the range would be undefined.
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
    TdxFieldFormatter::ThrowIncorrectNumericFieldFormatError();
  return static_cast<int32_t>(rounded);
}

// The limits apply after rounding: with a maximum of 780, both -0.4 (0) and 780.5 (780) pass,
// while 780.6 (781) raises.
int32_t RoundInRange(double AValue, int32_t AMax) {
  const int32_t n = RoundToInteger(AValue);
  if (n < 0 || n > AMax)
    TdxFieldFormatter::ThrowIncorrectNumericFieldFormatError();
  return n;
}

String Converted(const TdxOrdinalBasedNumberConverter& AConverter, int64_t AValue) {
  return AConverter.ConvertNumber(AValue);
}

// A negative value raises; 1..table size gives the table's character, any
// other number its decimal digits.
String SingleChar(const TdxNumberToSingleCharConverter& AConverter, double AValue) {
  // The sign is tested before rounding, so -0.4 raises here although it would round to 0.
  if (AValue < 0)
    TdxFieldFormatter::ThrowIncorrectNumericFieldFormatError();
  const int32_t n = RoundToInteger(AValue);
  String result;
  return AConverter.TryConvert(n, result) ? result : IntToStr(n);
}

String Alphabetic(double AValue, const TdxCultureInfo&) {
  return Converted(TdxUpperLatinLetterNumberConverter(), RoundInRange(AValue, 780));
}
String AlphabeticLower(double AValue, const TdxCultureInfo&) {
  return Converted(TdxLowerLatinLetterNumberConverter(), RoundInRange(AValue, 780));
}
String Arabic(double AValue, const TdxCultureInfo&) {
  return IntToStr(RoundToInteger(AValue));
}
String ArabicDash(double AValue, const TdxCultureInfo&) {
  return u"- " + IntToStr(RoundToInteger(AValue)) + u" -";
}
// Every language gets the English words.
String CardText(double AValue, const TdxCultureInfo&) {
  return LowerCase(
      Converted(TdxDescriptiveCardinalEnglishNumberConverter(), RoundInRange(AValue, 999999)));
}
String OrdText(double AValue, const TdxCultureInfo&) {
  return LowerCase(
      Converted(TdxDescriptiveOrdinalEnglishNumberConverter(), RoundInRange(AValue, 999999)));
}
String Ordinal(double AValue, const TdxCultureInfo&) {
  return Converted(TdxOrdinalEnglishNumberConverter(), RoundToInteger(AValue));
}
String CircleNum(double AValue, const TdxCultureInfo&) {
  return SingleChar(TdxNumberToEnclosedCircleNumberConverter(), AValue);
}
String DbChar(double AValue, const TdxCultureInfo& ACulture) {
  return TdxNumberToDoubleByteNumberConverter().Convert(AValue, ACulture);
}
String DbNum1(double AValue, const TdxCultureInfo& ACulture) {
  return TdxNumberToDigitalIdeographsConverter().Convert(RoundToInteger(AValue), ACulture);
}
String DollarText(double AValue, const TdxCultureInfo&) {
  // The limits are tested on the unrounded value, which goes to the converter with its fraction:
  // 999999.99 still passes.
  if (AValue < 0 || AValue >= 1000000)
    TdxFieldFormatter::ThrowIncorrectNumericFieldFormatError();
  return LowerCase(TdxNumberToEnglishDollarTextConverter().Convert(AValue));
}
String Gb1(double AValue, const TdxCultureInfo&) {
  return SingleChar(TdxNumberToNumberFollowedByPeriodConverter(), AValue);
}
String Gb2(double AValue, const TdxCultureInfo&) {
  return SingleChar(TdxNumberToEnclosedBracketsNumberConverter(), AValue);
}
String Gb3(double AValue, const TdxCultureInfo& ACulture) {
  // Rounding comes before the choice: 10.4 becomes 10 and goes to CircleNum, 10.6 becomes 11 and
  // is written in digits. A negative value also goes to CircleNum, which raises.
  const int32_t n = RoundToInteger(AValue);
  return n > 10 ? IntToStr(n) : CircleNum(AValue, ACulture);
}
String Gb4(double AValue, const TdxCultureInfo&) {
  return SingleChar(TdxNumberToIdeographsEnclosedBracketsConverter(), AValue);
}
String Hex(double AValue, const TdxCultureInfo&) {
  // The cast wraps negative numbers to their 32-bit pattern, so -1 is written as 4294967295 in
  // hexadecimal.
  return IntToHex(static_cast<uint32_t>(RoundToInteger(AValue)), 1);
}
String Roman(double AValue, const TdxCultureInfo&) {
  return Converted(TdxUpperRomanNumberConverterClassic(), RoundToInteger(AValue));
}
String RomanLower(double AValue, const TdxCultureInfo&) {
  return Converted(TdxLowerRomanNumberConverterClassic(), RoundToInteger(AValue));
}
// Up to fourteen decimals, no grouping.
String SbChar(double AValue, const TdxCultureInfo& ACulture) {
  // The largest double has 309 digits before the point; with a sign, the point, fourteen decimals
  // and the terminator it still fits.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.14f", AValue);
  String text = FromAscii(buffer);
  const size_t point = text.find(u'.');
  if (point != String::npos) {
    // Trailing zeros go first, and the point goes with them when no decimal is left:
    // "2.50000000000000" becomes "2.5" and "3.00000000000000" becomes "3". The culture's separator
    // is set only where a decimal remains, since otherwise text[point] is already cut off.
    size_t end = text.size();
    while (end > point + 1 && text[end - 1] == u'0')
      --end;
    text.resize(end == point + 1 ? point : end);
    if (end != point + 1)
      text[point] = ACulture.DecimalSeparator();
  }
  // A tiny negative value such as -1e-20 prints as zeros with a sign and would be left as "-0".
  return text == u"-0" ? String(u"0") : text;
}
String Zodiac1(double AValue, const TdxCultureInfo&) {
  return SingleChar(TdxNumberToTraditionalIdeographsConverter(), AValue);
}
String Zodiac2(double AValue, const TdxCultureInfo&) {
  return SingleChar(TdxNumberToZodiacIdeographsConverter(), AValue);
}
String Zodiac3(double AValue, const TdxCultureInfo&) {
  if (AValue < 0)
    TdxFieldFormatter::ThrowIncorrectNumericFieldFormatError();
  const int32_t n = RoundToInteger(AValue);
  // Zero is answered here and never reaches the converter; 0.3 rounds to it as well.
  return n == 0 ? String(u"0") : TdxNumberToTraditionalZodiacIdeographsConverter().Convert(n);
}

// ---- Text-case keywords ---------------------------------------------------------------

String Caps(const String& AValue, const TdxCultureInfo&) {
  // Lowering everything first makes "hELLO wORLD" come out as "Hello World".
  String text = LowerCase(AValue);
  size_t i = 0;
  while (i < text.size()) {
    // Only a mapping to a single code unit can replace the character in place; a longer one leaves
    // it lower case.
    const String upper = UpperCase(StringView(text).substr(i, 1));
    if (upper.size() == 1)
      text[i] = upper[0];
    // The two loops pass the rest of the word and then the gap after it. Whatever stands at i
    // belongs to one of them, so each round advances. A digit counts as the start of a word, so
    // "2nd" stays "2nd".
    while (i < text.size() && IsLetterOrDigit(text[i]))
      ++i;
    while (i < text.size() && !IsLetterOrDigit(text[i]))
      ++i;
  }
  return text;
}
// AValue must not be empty, because substr(1) raises on an empty string; FormatString returns
// before that case. The characters after the first keep their case.
String FirstCap(const String& AValue, const TdxCultureInfo&) {
  return UpperCase(StringView(AValue).substr(0, 1)) + AValue.substr(1);
}
String Lower(const String& AValue, const TdxCultureInfo&) {
  return LowerCase(AValue);
}
String Upper(const String& AValue, const TdxCultureInfo&) {
  return UpperCase(AValue);
}

// ---- Document-case keywords ---------------------------------------------------------------

// One code unit mapped in place; a mapping that changes the length (such as
// a sharp s to "SS") cannot keep the runs and leaves the character.
void MapCharAt(TdxChunkedStringBuilder& ABuffer, int32_t AIndex, bool AUpper) {
  const Char c = ABuffer.GetChar(AIndex);
  const String mapped = AUpper ? UpperCase(StringView(&c, 1)) : LowerCase(StringView(&c, 1));
  if (mapped.size() == 1)
    ABuffer.SetChar(AIndex, mapped[0]);
}

// MapCharAt never changes the buffer's length, so the loop's bound and the runs' offsets into the
// buffer hold throughout.
void MapEveryChar(TdxSimplePieceTable* APieceTable, bool AUpper) {
  TdxChunkedStringBuilder& buffer = *APieceTable->TextBuffer();
  for (int32_t i = 0; i < buffer.Length(); ++i)
    MapCharAt(buffer, i, AUpper);
}

// Raises the first character of each word, or of the first word alone, and leaves the others as
// they are: "hELLO" becomes "HELLO" here but "Hello" in Caps. The word iterator decides where
// words begin.
void CapitalizeWords(TdxSimplePieceTable* APieceTable, bool AFirstOnly) {
  TdxWordsDocumentModelIterator iterator(APieceTable);
  TdxDocumentModelPosition pos = TdxDocumentModelPosition::FromRunStart(APieceTable, 0);
  const int32_t end = APieceTable->DocumentEndLogPosition();
  // Text that opens with something other than a word is skipped up to the next stop of the
  // iterator.
  if (!iterator.IsInsideWord(pos))
    pos = iterator.MoveForward(pos);
  while (pos.LogPosition() < end) {
    // The buffer is indexed by the run's place in it, not by log position: in a run stored from
    // index 40 that starts at position 12, position 15 is character 43.
    const TdxTextRunBase* run = APieceTable->Runs()->GetItem(pos.RunIndex());
    MapCharAt(*APieceTable->TextBuffer(),
              run->StartIndex() + pos.LogPosition() - pos.RunStartLogPosition(), true);
    if (AFirstOnly)
      break;
    // An iterator that no longer advances ends the loop, which would otherwise run forever.
    const int32_t before = pos.LogPosition();
    pos = iterator.MoveForward(pos);
    if (pos.LogPosition() <= before)
      break;
  }
}

void DocumentCaps(TdxSimplePieceTable* APieceTable) {
  CapitalizeWords(APieceTable, false);
}
void DocumentFirstCap(TdxSimplePieceTable* APieceTable) {
  CapitalizeWords(APieceTable, true);
}
void DocumentLower(TdxSimplePieceTable* APieceTable) {
  MapEveryChar(APieceTable, false);
}
void DocumentUpper(TdxSimplePieceTable* APieceTable) {
  MapEveryChar(APieceTable, true);
}

} // namespace

// ---- Formatters -----------------------------------------------------------------------

const std::unordered_map<String, TdxNumberKeywordHandler>&
TdxGeneralNumberFormatter::GetKeywordTable() {
  // Keys must be wholly upper or wholly lower case, because the lookups try only these two forms.
  // An upper-case key is needed only where capitals change the output, as for ALPHABETIC and
  // ROMAN.
  static const std::unordered_map<String, TdxNumberKeywordHandler> table = {
      {u"ALPHABETIC", Alphabetic},
      {u"alphabetic", AlphabeticLower},
      {u"arabic", Arabic},
      {u"arabicdash", ArabicDash},
      {u"cardtext", CardText},
      {u"circlenum", CircleNum},
      {u"dbchar", DbChar},
      {u"dbnum1", DbNum1},
      {u"kanjinum1", DbNum1},
      {u"dollartext", DollarText},
      {u"gb1", Gb1},
      {u"gb2", Gb2},
      {u"gb3", Gb3},
      {u"gb4", Gb4},
      {u"hex", Hex},
      {u"ordinal", Ordinal},
      {u"ordtext", OrdText},
      {u"ROMAN", Roman},
      {u"roman", RomanLower},
      {u"sbchar", SbChar},
      {u"zodiac1", Zodiac1},
      {u"zodiac2", Zodiac2},
      {u"zodiac3", Zodiac3}};
  return table;
}

bool TdxGeneralNumberFormatter::ContainsKeyword(const String& AKeyword) {
  return ContainsKey(GetKeywordTable(), AKeyword);
}

String TdxGeneralNumberFormatter::Format(double AValue, const String& AKeyword) const {
  // Infinities and NaN raise for every keyword, even one without a handler, so no handler reached
  // from here has to deal with them.
  if (!std::isfinite(AValue))
    TdxFieldFormatter::ThrowIncorrectNumericFieldFormatError();
  const TdxNumberKeywordHandler* handler = FindKeywordHandler(GetKeywordTable(), AKeyword);
  // An unknown keyword gives an empty string rather than an error;
  // TdxGeneralFieldFormatter::Format avoids this by asking ContainsKeyword first.
  return handler ? (*handler)(AValue, FCulture) : String();
}

const std::unordered_map<String, TdxStringKeywordHandler>&
TdxGeneralStringFormatter::GetKeywordTable() {
  static const std::unordered_map<String, TdxStringKeywordHandler> table = {
      {u"caps", Caps}, {u"firstcap", FirstCap}, {u"lower", Lower}, {u"upper", Upper}};
  return table;
}

bool TdxGeneralStringFormatter::ContainsKeyword(const String& AKeyword) {
  return ContainsKey(GetKeywordTable(), AKeyword);
}

String TdxGeneralStringFormatter::Format(const String& AValue, const String& AKeyword) const {
  const TdxStringKeywordHandler* handler = FindKeywordHandler(GetKeywordTable(), AKeyword);
  return handler ? (*handler)(AValue, FCulture) : String();
}

const std::unordered_map<String, TdxDocumentKeywordHandler>&
TdxGeneralDocumentModelStringFormatter::GetKeywordTable() {
  static const std::unordered_map<String, TdxDocumentKeywordHandler> table = {
      {u"caps", DocumentCaps},
      {u"firstcap", DocumentFirstCap},
      {u"lower", DocumentLower},
      {u"upper", DocumentUpper}};
  return table;
}

bool TdxGeneralDocumentModelStringFormatter::ContainsKeyword(const String& AKeyword) {
  return ContainsKey(GetKeywordTable(), AKeyword);
}

void TdxGeneralDocumentModelStringFormatter::Format(TdxSimplePieceTable* APieceTable,
                                                    const String& AKeyword) const {
  // An unknown keyword leaves the piece table as it was.
  if (const TdxDocumentKeywordHandler* handler = FindKeywordHandler(GetKeywordTable(), AKeyword))
    (*handler)(APieceTable);
}

// ---- TdxGeneralFieldFormatter ------------------------------------------------------------

String TdxGeneralFieldFormatter::Format(const TValue& AValue, const String& AFormattedValue,
                                        const String& AKeyword) {
  // The two tables share no keyword, so the order of the tests does not affect the result.
  if (TdxGeneralNumberFormatter::ContainsKeyword(AKeyword))
    return FormatNumber(AValue, AFormattedValue, AKeyword);
  if (TdxGeneralStringFormatter::ContainsKeyword(AKeyword))
    return FormatString(AFormattedValue, AKeyword);
  ThrowUnknownSwitchArgumentError();
}

// Falls back in three steps. A value that converts to a number the keyword can show is used
// directly; otherwise the text is calculated, so that "2+3" reaches the handler as 5; text that is
// no formula comes back unchanged.
String TdxGeneralFieldFormatter::FormatNumber(const TValue& AValue, const String& AFormattedValue,
                                              const String& AKeyword) {
  const TdxGeneralNumberFormatter formatter(Culture());
  try {
    return formatter.Format(AValue.AsDouble(), AKeyword);
  } catch (const std::exception&) {
    // Not a number, or a number the keyword cannot show: the text may be a
    // formula.
  }
  double value = 0;
  // This call stands outside the try block, so a formula whose value the keyword cannot show
  // raises to the caller: 1000000 under cardtext is an error, not plain text.
  if (TryCalculateFormula(AFormattedValue, value))
    return formatter.Format(value, AKeyword);
  return AFormattedValue;
}

String TdxGeneralFieldFormatter::FormatString(const String& AFormattedValue,
                                              const String& AKeyword) {
  if (AFormattedValue.empty())
    return String();
  return TdxGeneralStringFormatter(Culture()).Format(AFormattedValue, AKeyword);
}

// Turns the calculator's exceptions into false. AValue is assigned only after Calculate has
// returned, so it keeps its old value on failure.
bool TdxGeneralFieldFormatter::TryCalculateFormula(const String& AText, double& AValue) {
  if (AText.empty())
    return false;
  try {
    AValue = TdxMathematicalCalculator().Calculate(AText, Culture());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TdxGeneralFieldFormatter::IsGeneralDocumentModelStringFormatter(const String& AKeyword) const {
  return TdxGeneralDocumentModelStringFormatter::ContainsKeyword(AKeyword);
}

void TdxGeneralFieldFormatter::FormatPieceTable(TdxSimplePieceTable* APieceTable,
                                                const String& AKeyword) {
  TdxGeneralDocumentModelStringFormatter().Format(APieceTable, AKeyword);
}

// ---- TdxCharactersGroupIterator ------------------------------------------------------------

TdxCharactersGroupIterator::TdxCharactersGroupIterator(TdxSimplePieceTable* APieceTable)
    : FPieceTable(APieceTable) {}

// Keeps the text of the last run read, so walking through a run fetches it once. The cache does
// not notice edits, so the run's text must stay the same while the iterator is in use. An offset
// outside the text gives 0, which MoveNext treats as neither word nor space.
Char TdxCharactersGroupIterator::CharAt(const TdxDocumentModelPosition& APos) {
  if (APos.RunIndex() != FCachedRunIndex) {
    FCachedRunIndex = APos.RunIndex();
    FCachedRangeText = FPieceTable->GetRunNonEmptyText(FCachedRunIndex);
  }
  const int32_t offset = APos.LogPosition() - APos.RunStartLogPosition();
  return offset >= 0 && offset < static_cast<int32_t>(FCachedRangeText.size())
             ? FCachedRangeText[static_cast<size_t>(offset)]
             : Char(0);
}

// Moves past one group: a stretch of word characters, a stretch of white space, or a single other
// character. "it's 3,5!!" is passed in five moves: "it's", the space, "3,5" and each exclamation
// mark. At or beyond the document's end the position comes back unchanged, which is how a caller
// can tell it is done.
TdxDocumentModelPosition
TdxCharactersGroupIterator::MoveNext(const TdxDocumentModelPosition& APos) {
  const int32_t end = FPieceTable->DocumentEndLogPosition();
  if (APos.LogPosition() >= end)
    return APos;
  // The added signs keep "don't" and "+3,5" whole. A full stop is not among them, so "3.5" is
  // three groups.
  const auto isWordChar = [](Char c) {
    return IsLetterOrDigit(c) || c == u'\'' || c == u'+' || c == u',' || c == u'-';
  };
  TdxCharactersDocumentModelIterator iterator(FPieceTable);
  TdxDocumentModelPosition pos = APos;
  const Char first = CharAt(pos);
  const bool word = isWordChar(first);
  const bool space = !word && IsWhiteSpace(first);
  // The step comes before the test, so even a character of neither kind is passed and a caller's
  // loop moves on. The end is checked before CharAt reads the next character.
  do {
    pos = iterator.MoveForward(pos);
  } while ((word || space) && pos.LogPosition() < end &&
           (word ? isWordChar(CharAt(pos)) : IsWhiteSpace(CharAt(pos))));
  return pos;
}

} // namespace zendrel
