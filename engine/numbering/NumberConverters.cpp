/*
 * Turns an integer into the label text of one numbering format. CreateConverter picks the
 * converter object for a format, and callers then go through ConvertNumber, which tests the value
 * against the converter's own range before handing it to the virtual NumberToText. Decimal forms
 * decorate the plain number, letter forms repeat one letter of an alphabet, and roman forms walk a
 * table of values and symbols. The converters hold no state, so the same value gives the same text
 * on repeated calls.
 */
#include "engine/numbering/NumberConverters.h"

#include "engine/numbering/DescriptiveNumberConverters.h"

#include <algorithm>
#include <limits>

#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

constexpr Char UpperLatin[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr Char LowerLatin[] = u"abcdefghijklmnopqrstuvwxyz";
// 29 letters, so the second round starts at 30, which gives "АА". The lower case row below keeps
// the same letters in the same order, so a value gets the same letter in either case.
constexpr Char UpperRussian[] = u"АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЫЭЮЯ";
constexpr Char LowerRussian[] = u"абвгдежзиклмнопрстуфхцчшщыэюя";
constexpr int32_t RomanCount = 13;
// Ascending, with the subtractive pairs (4, 9, 40 and so on) as entries of their own, so
// NumberToText needs no special rule for them. The two symbol tables below run parallel to this
// one: an entry added or moved here must be added or moved in both, and RomanCount with it.
constexpr int32_t RomanValues[RomanCount] = {1, 4, 5, 9, 10, 40, 50, 90, 100, 400, 500, 900, 1000};
constexpr const Char* UpperRomanSymbols[RomanCount] = {
    u"I", u"IV", u"V", u"IX", u"X", u"XL", u"L", u"XC", u"C", u"CD", u"D", u"CM", u"M"};
constexpr const Char* LowerRomanSymbols[RomanCount] = {
    u"i", u"iv", u"v", u"ix", u"x", u"xl", u"l", u"xc", u"c", u"cd", u"d", u"cm", u"m"};

template <class T>
std::unique_ptr<TdxOrdinalBasedNumberConverter> Make() {
  // The return type converts the derived pointer to one of the base class, whose virtual
  // destructor makes deletion through it correct.
  return std::make_unique<T>();
}

} // namespace

// ---- TdxOrdinalBasedNumberConverter ----------------------------------------

int64_t TdxOrdinalBasedNumberConverter::MinValue() const {
  return std::numeric_limits<int64_t>::min();
}

int64_t TdxOrdinalBasedNumberConverter::MaxValue() const {
  return std::numeric_limits<int64_t>::max();
}

String TdxOrdinalBasedNumberConverter::ConvertNumber(int64_t AValue) const {
  // Both ends belong to the range. A direct call of NumberToText passes this test by, which is why
  // the letter converter checks its lower bound again.
  if (AValue < MinValue() || AValue > MaxValue())
    return {};
  return NumberToText(AValue);
}

std::unique_ptr<TdxOrdinalBasedNumberConverter>
TdxOrdinalBasedNumberConverter::CreateConverter(TdxRichEditNumberingFormat AFormat,
                                                uint16_t ALanguageId) {
  using F = TdxRichEditNumberingFormat;
  // The language matters only to the three word formats (CardinalText, Ordinal, OrdinalText) and
  // is ignored for the others. A format without a case of its own, Chicago among them, is written
  // as decimal numbers, so the result is never null.
  switch (AFormat) {
  case F::Bullet:
    return Make<TdxBulletNumberConverter>();
  case F::CardinalText:
    return GetDescriptiveCardinalNumberConverterByLanguage(ALanguageId);
  case F::DecimalEnclosedParentheses:
    return Make<TdxDecimalEnclosedParenthesesNumberConverter>();
  case F::DecimalZero:
    return Make<TdxDecimalZeroNumberConverter>();
  case F::LowerLetter:
    return Make<TdxLowerLatinLetterNumberConverter>();
  case F::LowerRoman:
    return Make<TdxLowerRomanNumberConverterClassic>();
  case F::NumberInDash:
    return Make<TdxNumberInDashNumberConverter>();
  case F::Ordinal:
    return GetOrdinalNumberConverterByLanguage(ALanguageId);
  case F::OrdinalText:
    return GetDescriptiveOrdinalNumberConverterByLanguage(ALanguageId);
  case F::RussianLower:
    return Make<TdxRussianLowerNumberConverter>();
  case F::RussianUpper:
    return Make<TdxRussianUpperNumberConverter>();
  case F::UpperLetter:
    return Make<TdxUpperLatinLetterNumberConverter>();
  case F::UpperRoman:
    return Make<TdxUpperRomanNumberConverterClassic>();
  default:
    return Make<TdxDecimalNumberConverter>();
  }
}

const std::vector<TdxRichEditNumberingFormat>&
TdxOrdinalBasedNumberConverter::GetSupportNumberingFormat() {
  using F = TdxRichEditNumberingFormat;
  // Built on the first call and shared afterwards, so callers may keep the reference. The order is
  // the order of the offer, not that of the enum. Bullet is left out here although CreateConverter
  // accepts it.
  static const std::vector<F> formats = {
      F::Decimal,      F::UpperRoman,   F::LowerRoman,   F::UpperLetter,
      F::LowerLetter,  F::Ordinal,      F::CardinalText, F::OrdinalText,
      F::DecimalZero,  F::RussianUpper, F::RussianLower, F::DecimalEnclosedParentheses,
      F::NumberInDash, F::Chicago};
  return formats;
}

std::unique_ptr<TdxOrdinalBasedNumberConverter>
TdxOrdinalBasedNumberConverter::GetUpperLatinLetterNumberConverter() {
  return Make<TdxUpperLatinLetterNumberConverter>();
}

std::unique_ptr<TdxOrdinalBasedNumberConverter>
TdxOrdinalBasedNumberConverter::GetLowerLatinLetterNumberConverter() {
  return Make<TdxLowerLatinLetterNumberConverter>();
}

std::unique_ptr<TdxOrdinalBasedNumberConverter>
TdxOrdinalBasedNumberConverter::GetUpperRomanNumberConverterClassic() {
  return Make<TdxUpperRomanNumberConverterClassic>();
}

std::unique_ptr<TdxOrdinalBasedNumberConverter>
TdxOrdinalBasedNumberConverter::GetLowerRomanNumberConverterClassic() {
  return Make<TdxLowerRomanNumberConverterClassic>();
}

// English words and suffixes serve every language until others are added.
std::unique_ptr<TdxOrdinalBasedNumberConverter>
TdxOrdinalBasedNumberConverter::GetOrdinalNumberConverterByLanguage(uint16_t) {
  return Make<TdxOrdinalEnglishNumberConverter>();
}

std::unique_ptr<TdxOrdinalBasedNumberConverter>
TdxOrdinalBasedNumberConverter::GetDescriptiveCardinalNumberConverterByLanguage(uint16_t) {
  return Make<TdxDescriptiveCardinalEnglishNumberConverter>();
}

std::unique_ptr<TdxOrdinalBasedNumberConverter>
TdxOrdinalBasedNumberConverter::GetDescriptiveOrdinalNumberConverterByLanguage(uint16_t) {
  return Make<TdxDescriptiveOrdinalEnglishNumberConverter>();
}

// ---- Decimal forms ----------------------------------------------------------

TdxRichEditNumberingFormat TdxDecimalNumberConverter::NumberingFormat() const {
  return TdxRichEditNumberingFormat::Decimal;
}

String TdxDecimalNumberConverter::NumberToText(int64_t AValue) const {
  return IntToStr(AValue);
}

TdxRichEditNumberingFormat TdxDecimalZeroNumberConverter::NumberingFormat() const {
  return TdxRichEditNumberingFormat::DecimalZero;
}

String TdxDecimalZeroNumberConverter::NumberToText(int64_t AValue) const {
  // The test is on the signed value, not on the count of digits: 0 gives "00" and 10 stays "10".
  return AValue < 10 ? u"0" + IntToStr(AValue) : IntToStr(AValue);
}

TdxRichEditNumberingFormat TdxNumberInDashNumberConverter::NumberingFormat() const {
  return TdxRichEditNumberingFormat::NumberInDash;
}

String TdxNumberInDashNumberConverter::NumberToText(int64_t AValue) const {
  return u"- " + IntToStr(AValue) + u" -";
}

TdxRichEditNumberingFormat TdxDecimalEnclosedParenthesesNumberConverter::NumberingFormat() const {
  return TdxRichEditNumberingFormat::DecimalEnclosedParentheses;
}

String TdxDecimalEnclosedParenthesesNumberConverter::NumberToText(int64_t AValue) const {
  return u"(" + IntToStr(AValue) + u")";
}

TdxRichEditNumberingFormat TdxBulletNumberConverter::NumberingFormat() const {
  return TdxRichEditNumberingFormat::Bullet;
}

// The value plays no part, and the range is the full one of the base class, so ConvertNumber gives
// the bullet for zero and negative numbers too.
String TdxBulletNumberConverter::NumberToText(int64_t) const {
  return u"\u2022";
}

// ---- Letters ---------------------------------------------------------------

int64_t TdxAlphabetBasedNumberConverter::MinValue() const {
  return 1;
}

// A letter label repeats one letter once more for each round of the
// alphabet (27 is "AA", 781 is 31 "A"s), with no upper end of its own. The
// repeat stops at 2,521 letters, what 65,535 makes over 26 letters: the
// largest level number other word processors keep, and a label no page can
// show anyway, so a hostile start value cannot make a label of gigabytes.
constexpr int64_t MaxLetterRepeat = 2521;

String TdxAlphabetBasedNumberConverter::NumberToText(int64_t AValue) const {
  // Needed for direct callers: 0 would make v -1, and -1 % 26 is -1 in C++, an index before the
  // start of the alphabet.
  if (AValue < 1)
    return {};
  const int64_t n = AlphabetSize();
  // Counting from zero makes the last letter of a round fall into that round: 26 gives v = 25, one
  // "Z", while 28 gives v = 27, so 27 / 26 + 1 = 2 letters of index 1, "BB". Past the cap the
  // letter still changes with the value but the length does not, so labels repeat: 65,521 and
  // 65,547 both give 2,521 "A"s.
  const int64_t v = AValue - 1;
  return String(static_cast<size_t>(std::min(v / n + 1, MaxLetterRepeat)), Alphabet()[v % n]);
}

TdxRichEditNumberingFormat TdxUpperLatinLetterNumberConverter::NumberingFormat() const {
  return TdxRichEditNumberingFormat::UpperLetter;
}
const Char* TdxUpperLatinLetterNumberConverter::Alphabet() const {
  return UpperLatin;
}
int32_t TdxUpperLatinLetterNumberConverter::AlphabetSize() const {
  // std::size counts the closing zero of the literal, hence the 1 taken off; with it left in,
  // every 27th value would be written with a zero character.
  return static_cast<int32_t>(std::size(UpperLatin) - 1);
}

TdxRichEditNumberingFormat TdxLowerLatinLetterNumberConverter::NumberingFormat() const {
  return TdxRichEditNumberingFormat::LowerLetter;
}
const Char* TdxLowerLatinLetterNumberConverter::Alphabet() const {
  return LowerLatin;
}
int32_t TdxLowerLatinLetterNumberConverter::AlphabetSize() const {
  return static_cast<int32_t>(std::size(LowerLatin) - 1);
}

TdxRichEditNumberingFormat TdxRussianUpperNumberConverter::NumberingFormat() const {
  return TdxRichEditNumberingFormat::RussianUpper;
}
const Char* TdxRussianUpperNumberConverter::Alphabet() const {
  return UpperRussian;
}
int32_t TdxRussianUpperNumberConverter::AlphabetSize() const {
  return static_cast<int32_t>(std::size(UpperRussian) - 1);
}

TdxRichEditNumberingFormat TdxRussianLowerNumberConverter::NumberingFormat() const {
  return TdxRichEditNumberingFormat::RussianLower;
}
const Char* TdxRussianLowerNumberConverter::Alphabet() const {
  return LowerRussian;
}
int32_t TdxRussianLowerNumberConverter::AlphabetSize() const {
  return static_cast<int32_t>(std::size(LowerRussian) - 1);
}

// ---- Roman numerals ----------------------------------------------------------

int64_t TdxRomanNumberConverter::MinValue() const {
  // Roman numerals have no zero or negatives, so ConvertNumber gives the empty text for them.
  return 1;
}

const int32_t* TdxRomanNumberConverter::Values() const {
  return RomanValues;
}

// Takes the largest value that still fits, again and again, from the end of the table. 1994 gives
// "M" (994 left), "CM" (94), "XC" (4) and "IV" (0), so "MCMXCIV".
String TdxRomanNumberConverter::NumberToText(int64_t AValue) const {
  if (AValue > MaxRomanValue)
    return IntToStr(AValue);
  const int32_t* values = Values();
  const Char* const* symbols = Symbols();
  String result;
  int64_t rest = AValue;
  int32_t i = RomanCount - 1;
  while (true) {
    // The index moves down only when the value no longer fits, so a symbol can repeat: 3000 takes
    // "M" three times. Each turn either lowers the rest or the index, and the loop ends at index 0
    // with a rest below 1. Zero or a negative value passed directly therefore gives the empty
    // text.
    if (rest < values[i]) {
      if (i == 0)
        break;
      --i;
    } else {
      result += symbols[i];
      rest -= values[i];
    }
  }
  return result;
}

TdxRichEditNumberingFormat TdxUpperRomanNumberConverterClassic::NumberingFormat() const {
  return TdxRichEditNumberingFormat::UpperRoman;
}
const Char* const* TdxUpperRomanNumberConverterClassic::Symbols() const {
  return UpperRomanSymbols;
}

TdxRichEditNumberingFormat TdxLowerRomanNumberConverterClassic::NumberingFormat() const {
  return TdxRichEditNumberingFormat::LowerRoman;
}
const Char* const* TdxLowerRomanNumberConverterClassic::Symbols() const {
  return LowerRomanSymbols;
}

} // namespace zendrel
