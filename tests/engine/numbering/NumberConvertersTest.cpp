/*
 * Fixes the text that number converters produce for list labels. A table of format, value and
 * expected text goes through the factory first; later tests call single converters directly for
 * long runs of values and for extremes up to the largest 64-bit number. The factory chooses a
 * converter by format and language, and the converter then turns values into text and reports a
 * format of its own. The tests share no state.
 */
#include "engine/numbering/NumberConverters.h"

#include <gtest/gtest.h>

namespace zendrel {
namespace {

using F = TdxRichEditNumberingFormat;

struct ConvertCase {
  F Format;
  int64_t Value;
  const Char* Expected;
};

class NumberConverterTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(NumberConverterTest, ConvertsThroughTheFactory) {
  const ConvertCase& c = GetParam();
  auto converter = TdxOrdinalBasedNumberConverter::CreateConverter(c.Format, 1033);
  // The format number and the value are added to the failure text, since the generated test name
  // shows only the row's position.
  EXPECT_EQ(converter->ConvertNumber(c.Value), String(c.Expected))
      << static_cast<int>(c.Format) << " " << c.Value;
}

// Some rows fix rules that are easy to break. DecimalZero puts a zero before anything below 10,
// sign included, so -3 gives "0-3" and -12 gives "0-12". Letters and Roman numerals have no text
// for zero or negative values. Letters repeat instead of counting like digits: 28 is "BB", and 53,
// the first value of the third round, is "aaa". The Russian alphabet used here has 29 letters, so
// 30 starts the second round. A bullet ignores its value.
INSTANTIATE_TEST_SUITE_P(
    Formats, NumberConverterTest,
    ::testing::Values(
        ConvertCase{F::Decimal, 0, u"0"}, ConvertCase{F::Decimal, -42, u"-42"},
        ConvertCase{F::DecimalZero, 0, u"00"}, ConvertCase{F::DecimalZero, 9, u"09"},
        ConvertCase{F::DecimalZero, 10, u"10"}, ConvertCase{F::DecimalZero, -3, u"0-3"},
        ConvertCase{F::DecimalZero, -12, u"0-12"}, ConvertCase{F::NumberInDash, 0, u"- 0 -"},
        ConvertCase{F::DecimalEnclosedParentheses, 7, u"(7)"},
        ConvertCase{F::Bullet, -5, u"\u2022"}, ConvertCase{F::UpperLetter, 0, u""},
        ConvertCase{F::UpperLetter, 1, u"A"}, ConvertCase{F::UpperLetter, 26, u"Z"},
        ConvertCase{F::UpperLetter, 27, u"AA"}, ConvertCase{F::UpperLetter, 28, u"BB"},
        ConvertCase{F::LowerLetter, 53, u"aaa"}, ConvertCase{F::UpperLetter, 52, u"ZZ"},
        ConvertCase{F::UpperLetter, -5, u""}, ConvertCase{F::RussianUpper, 29, u"Я"},
        ConvertCase{F::RussianUpper, 30, u"АА"}, ConvertCase{F::RussianLower, 10, u"к"},
        ConvertCase{F::UpperRoman, -1, u""}, ConvertCase{F::UpperRoman, 0, u""},
        ConvertCase{F::UpperRoman, 1, u"I"}, ConvertCase{F::UpperRoman, 14, u"XIV"},
        ConvertCase{F::UpperRoman, 1994, u"MCMXCIV"},
        ConvertCase{F::UpperRoman, 3999, u"MMMCMXCIX"}, ConvertCase{F::UpperRoman, 4000, u"MMMM"},
        ConvertCase{F::LowerRoman, 49, u"xlix"},
        // Ordinal suffixes and words in English.
        ConvertCase{F::Ordinal, 1, u"1st"}, ConvertCase{F::Ordinal, 2, u"2nd"},
        ConvertCase{F::Ordinal, 3, u"3rd"}, ConvertCase{F::Ordinal, 11, u"11th"},
        ConvertCase{F::Ordinal, 22, u"22nd"}, ConvertCase{F::Ordinal, 111, u"111th"},
        ConvertCase{F::CardinalText, 1, u"One"}, ConvertCase{F::CardinalText, 0, u"Zero"},
        ConvertCase{F::CardinalText, 45, u"Forty-five"},
        ConvertCase{F::CardinalText, 120, u"One hundred twenty"},
        ConvertCase{F::CardinalText, -1, u""}, ConvertCase{F::OrdinalText, 3, u"Third"},
        ConvertCase{F::OrdinalText, 12, u"Twelfth"},
        ConvertCase{F::OrdinalText, 21, u"Twenty-first"},
        ConvertCase{F::OrdinalText, 100, u"One hundredth"},
        // The rest are decimal in list numbering.
        ConvertCase{F::Chicago, 5, u"5"}, ConvertCase{F::Hebrew1, 12, u"12"}));

TEST(LetterNumberConverterTest, TheNamedConvertersAreTheirFormats) {
  using C = TdxOrdinalBasedNumberConverter;
  EXPECT_EQ(C::GetUpperLatinLetterNumberConverter()->ConvertNumber(28), u"BB");
  EXPECT_EQ(C::GetLowerLatinLetterNumberConverter()->ConvertNumber(3), u"c");
  EXPECT_EQ(C::GetUpperRomanNumberConverterClassic()->ConvertNumber(1994), u"MCMXCIV");
  EXPECT_EQ(C::GetLowerRomanNumberConverterClassic()->ConvertNumber(49), u"xlix");
}

TEST(LetterNumberConverterTest, RepeatsTheLetterOnceMoreForEachRoundOfTheAlphabet) {
  // Guards against labels past 780 coming out empty: the rule has no upper end.
  const TdxUpperLatinLetterNumberConverter upper;
  const TdxLowerLatinLetterNumberConverter lower;
  for (int64_t n = 1; n <= 2000; ++n) {
    // Values start at 1, hence the n - 1. For 26 this gives one letter with offset 25, "Z"; for 27
    // it gives two letters with offset 0, "AA". The last value, 2000, has 77 letters.
    const size_t count = static_cast<size_t>((n - 1) / 26 + 1);
    const Char letter = static_cast<Char>((n - 1) % 26);
    // ASSERT ends the test at the first wrong label, so a broken rule does not print thousands of
    // failures.
    ASSERT_EQ(upper.ConvertNumber(n), String(count, Char(u'A' + letter))) << n;
    ASSERT_EQ(lower.ConvertNumber(n), String(count, Char(u'a' + letter))) << n;
  }
}

TEST(LetterNumberConverterTest, BoundsTheRepeatForHugeValues) {
  // Guards against a hostile start value building a label of gigabytes.
  const TdxUpperLatinLetterNumberConverter upper;
  // 65535 still follows the plain rule: 65534 / 26 + 1 is 2521 letters, and the remainder 14 is
  // "O".
  EXPECT_EQ(upper.ConvertNumber(65535), String(2521, u'O'));
  // From here on the length stays at 2521, but the letter still follows the value: 2147483647
  // leaves a remainder of 23, which is "X".
  EXPECT_EQ(upper.ConvertNumber(int64_t(1) << 31), String(2521, u'X'));
  EXPECT_EQ(upper.ConvertNumber(INT64_MAX).size(), 2521u);
  // The limit is on the number of letters and not on the value: with 29 letters, 65535 would need
  // just 2260.
  EXPECT_EQ(TdxRussianUpperNumberConverter().ConvertNumber(INT64_MAX).size(), 2521u);
}

TEST(RomanNumberConverterTest, WritesHugeValuesAsDecimalInsteadOfAWallOfLetters) {
  // Guards against building millions of "M"s for a large list counter.
  TdxUpperRomanNumberConverterClassic roman;
  EXPECT_EQ(roman.ConvertNumber(32767).substr(0, 3), u"MMM");
  // The change comes exactly here: 32767 is still written in Roman numerals, with 32 thousands in
  // front, and 32768 in digits.
  EXPECT_EQ(roman.ConvertNumber(32768), u"32768");
  EXPECT_EQ(roman.ConvertNumber(INT64_MAX), u"9223372036854775807");
}

TEST(NumberConverterFactoryTest, AnyLanguageGetsTheEnglishWordsRatherThanDigits) {
  // Guards against a list in a language without its own words falling back to digits.
  EXPECT_EQ(TdxOrdinalBasedNumberConverter::CreateConverter(F::OrdinalText, 1031)->ConvertNumber(2),
            u"Second");
  // A language of 0 works as well, so the factory needs no known language to give English
  // suffixes.
  EXPECT_EQ(TdxOrdinalBasedNumberConverter::CreateConverter(F::Ordinal, 0)->ConvertNumber(4),
            u"4th");
}

TEST(NumberConverterFactoryTest, EachConverterReportsItsFormat) {
  for (F format : TdxOrdinalBasedNumberConverter::GetSupportNumberingFormat()) {
    auto converter = TdxOrdinalBasedNumberConverter::CreateConverter(format, 1033);
    // Chicago is served by the decimal converter, which reports Decimal, so asking a converter for
    // its format does not always give back the one requested.
    const bool decimal = format == F::Chicago;
    EXPECT_EQ(converter->NumberingFormat(), decimal ? F::Decimal : format)
        << static_cast<int>(format);
  }
}

} // namespace
} // namespace zendrel
