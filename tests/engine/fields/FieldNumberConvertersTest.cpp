/*
 * Checks the converters that turn numbers into English words, ordinal suffixes, dollar amounts and
 * East Asian characters. Most tests run a table of inputs through one converter object, so a
 * result must not depend on the call before it. The edges covered are negative numbers, values out
 * of range and the points where a suffix, scale word or cycle changes.
 */
#include "engine/fields/FieldNumberConverters.h"

#include <gtest/gtest.h>

#include "platform/core/StringUtils.h"
#include "platform/text/Culture.h"
#include "tests/engine/TestErrors.h"

namespace zendrel {
namespace {

TEST(DescriptiveNumberConverterTest, WritesCardinalAndOrdinalWords) {
  const struct {
    int64_t Value;
    const Char* Cardinal;
    const Char* Ordinal;
  } cases[] = {
      {0, u"Zero", u"Zeroth"},
      {12, u"Twelve", u"Twelfth"},
      {20, u"Twenty", u"Twentieth"},
      {21, u"Twenty-one", u"Twenty-first"},
      {90, u"Ninety", u"Ninetieth"},
      {101, u"One hundred one", u"One hundred first"},
      {100, u"One hundred", u"One hundredth"},
      {110, u"One hundred ten", u"One hundred tenth"},
      {115, u"One hundred fifteen", u"One hundred fifteenth"},
      {1000, u"One thousand", u"One thousandth"},
      {1000001, u"One million one", u"One million first"},
      {2000021, u"Two million twenty-one", u"Two million twenty-first"},
      {999999, u"Nine hundred ninety-nine thousand nine hundred ninety-nine",
       u"Nine hundred ninety-nine thousand nine hundred ninety-ninth"},
      {999999999999999999, nullptr, nullptr},
      {1000000000000000000, u"One quintillion", u"One quintillionth"},
  };
  TdxDescriptiveCardinalEnglishNumberConverter cardinal;
  TdxDescriptiveOrdinalEnglishNumberConverter ordinal;
  for (const auto& c : cases) {
    // A null row marks the largest value below one quintillion, where the test just checks that
    // the scale word is not used too early. The continue also keeps the null pointers out of the
    // string comparisons.
    if (!c.Cardinal) {
      EXPECT_EQ(cardinal.ConvertNumber(c.Value).find(u"quintillion"), String::npos);
      continue;
    }
    EXPECT_EQ(cardinal.ConvertNumber(c.Value), c.Cardinal) << c.Value;
    EXPECT_EQ(ordinal.ConvertNumber(c.Value), c.Ordinal) << c.Value;
  }
  // A negative number gives empty text here, not an error.
  EXPECT_EQ(cardinal.ConvertNumber(-1), u"");
  EXPECT_EQ(cardinal.NumberingFormat(), TdxRichEditNumberingFormat::CardinalText);
  EXPECT_EQ(ordinal.NumberingFormat(), TdxRichEditNumberingFormat::OrdinalText);
}

TEST(OrdinalEnglishNumberConverterTest, PicksTheSuffix) {
  TdxOrdinalEnglishNumberConverter converter;
  // The last two digits decide before the last one: 111 ends in 11 and takes th, while 122 ends in
  // 22 and takes nd. Zero and -1 take th as well.
  const struct {
    int64_t Value;
    const Char* Expected;
  } cases[] = {{1, u"1st"},     {2, u"2nd"},     {3, u"3rd"},     {4, u"4th"},   {11, u"11th"},
               {12, u"12th"},   {13, u"13th"},   {20, u"20th"},   {21, u"21st"}, {101, u"101st"},
               {111, u"111th"}, {112, u"112th"}, {122, u"122nd"}, {-1, u"-1th"}, {0, u"0th"}};
  for (const auto& c : cases)
    EXPECT_EQ(converter.ConvertNumber(c.Value), c.Expected) << c.Value;
  EXPECT_EQ(converter.NumberingFormat(), TdxRichEditNumberingFormat::Ordinal);
  // The document API reports these ordinals.
  EXPECT_EQ(static_cast<int>(TdxRichEditNumberingFormat::CardinalText), 6);
  // The casts pin the numbers themselves, so a member inserted earlier in the enum fails here even
  // though the names still compile.
  EXPECT_EQ(static_cast<int>(TdxRichEditNumberingFormat::Ordinal), 47);
  EXPECT_EQ(static_cast<int>(TdxRichEditNumberingFormat::OrdinalText), 48);
}

TEST(DollarTextConverterTest, WritesWordsAndCents) {
  TdxNumberToEnglishDollarTextConverter converter;
  // Cents are not padded, so 12.05 gives 5/100, but no cents are written as 00. An amount below
  // one dollar still gets the word Zero.
  const struct {
    double Value;
    const Char* Expected;
  } cases[] = {{12.5, u"Twelve and 50/100"},
               {12, u"Twelve and 00/100"},
               {12.05, u"Twelve and 5/100"},
               {0.99, u"Zero and 99/100"},
               {3.999, u"Three and 00/100"}};
  for (const auto& c : cases)
    EXPECT_EQ(converter.Convert(c.Value), c.Expected) << c.Value;
  EXPECT_EQ(MessageOf<EArgumentException>([&] { converter.Convert(1e12); }),
            u"Error: number cannot be represented in the specified format.");
}

TEST(CharacterNumberConverterTest, TablesAndPerCharacterForms) {
  TdxNumberToEnclosedCircleNumberConverter circle;
  String text;
  EXPECT_TRUE(circle.TryConvert(20, text));
  EXPECT_EQ(text, u"\u2473");
  EXPECT_FALSE(circle.TryConvert(0, text));
  EXPECT_FALSE(circle.TryConvert(21, text));
  // The failed calls clear the output; before them it still held the circled 20.
  EXPECT_EQ(text, u"");
  TdxNumberToTraditionalZodiacIdeographsConverter cycle;
  EXPECT_EQ(cycle.Convert(1), u"\u7532\u5B50");
  // Ten stems and twelve branches advance together, so the pairs repeat after 60, their least
  // common multiple. That makes 60 the last pair and 61 the first again.
  EXPECT_EQ(cycle.Convert(60), u"\u7678\u4EA5");
  EXPECT_EQ(cycle.Convert(61), cycle.Convert(1));

  const auto us = TdxCultureInfo::Create("en_US");
  // Each character of the formatted number is replaced by its full-width form, including the
  // decimal point and, below, the minus sign.
  EXPECT_EQ(TdxNumberToDoubleByteNumberConverter().Convert(12.5, *us), u"\uFF11\uFF12\uFF0E\uFF15");
  EXPECT_EQ(TdxNumberToDoubleByteNumberConverter().Convert(-1, *us), u"\uFF0D\uFF11");
  TdxNumberToDigitalIdeographsConverter ideographs;
  // Digits are written one by one without words for tens or hundreds, so 105 becomes one, zero,
  // five.
  EXPECT_EQ(ideographs.Convert(105, *us), u"\u4E00\u3007\u4E94");
  // This converter has no form for a minus sign, so -5 raises an error naming that character.
  EXPECT_EQ(MessageOf([&] { ideographs.Convert(-5, *us); }),
            u"'-' is not a valid value for 'digit'");
}

} // namespace
} // namespace zendrel
