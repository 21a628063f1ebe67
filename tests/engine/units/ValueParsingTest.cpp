/*
 * Pins how text becomes colors, numbers, value-and-unit pairs and typed units, and which malformed
 * inputs yield a fallback, a false result or an exception. Most checks are tables with one row per
 * spelling, and the parsed values go on through a twips converter to confirm the final model
 * units.
 */
#include "engine/units/ValueParsing.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/base/Exceptions.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/StringUtils.h"

namespace zendrel {
namespace {

// Short forms double each digit, and a fourth leading digit is alpha: #8f00 becomes 88 FF 00 00.
// Colors without alpha get FF, so black is 0xFF000000 and stays distinct from 0, the answer for
// text that is no color.
TEST(ValueParsingTest, Colors) {
  const struct {
    const char16_t* Text;
    uint32_t Expected;
  } rows[] = {
      {u"#f00", 0xFFFF0000},
      {u"#8f00", 0x88FF0000},
      {u"#80112233", 0x80112233},
      {u"#00ff00", 0xFF00FF00},
      {u"ff0000", 0xFFFF0000},
      {u"rgb(255, 0, 0)", 0xFFFF0000},
      {u"RGB(1,2,3)", 0xFF010203},
      {u"rgb(255, 0)", 0},
      {u"Red", 0xFFFF0000},
      {u"orange", 0xFFFFA500},
      {u"#12345", 0},
      {u"#0g0000", 0},
      {u"", 0},
      {u"nonsense", 0},
      {u"#000", 0xFF000000},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ParseColor(row.Text), row.Expected) << ToUtf8(row.Text);
}

TEST(ValueParsingTest, NumbersAndUnits) {
  int32_t integer = 0;
  EXPECT_TRUE(TryParseIntegerWithStyles(u" ff ", HexNumberStyle, integer));
  EXPECT_EQ(integer, 255);
  // The whole text or nothing, without raising.
  const struct {
    // An empty optional marks text that must be refused, such as 2147483648, one past the int32_t
    // maximum.
    const char16_t* Text;
    std::optional<int32_t> Expected;
  } integers[] = {{u"42", 42},  {u"-7", -7},         {u"2147483647", 2147483647},
                  {u"$1F", 31}, {u"2147483648", {}}, {u"12a", {}},
                  {u"", {}},    {u"4.5", {}}};
  for (const auto& row : integers) {
    int32_t parsed = -1;
    EXPECT_EQ(TryParseInteger(row.Text, parsed), row.Expected.has_value()) << ToUtf8(row.Text);
    if (row.Expected)
      EXPECT_EQ(parsed, *row.Expected) << ToUtf8(row.Text);
  }
  // Starts at 1 so that the 0 expected for empty text must really have been written.
  double number = 1;
  EXPECT_TRUE(TryParseDouble(u"", FloatNumberStyle, number));
  EXPECT_EQ(number, 0);
  EXPECT_TRUE(TryParseDouble(u" -1.5e2", FloatNumberStyle, number));
  EXPECT_EQ(number, -150);
  // A leading blank was accepted above, but a trailing one makes the parse fail.
  EXPECT_FALSE(TryParseDouble(u"1.5 ", FloatNumberStyle, number));

  // A unit without a number is a valid 0. A malformed number keeps its unit but clears the valid
  // flag, so callers can tell the two zeros apart.
  const struct {
    const char16_t* Text;
    TdxValueInfo Expected;
  } rows[] = {{u"12.5pt", {u"pt", 12.5f, true}},
              {u"pt", {u"pt", 0, true}},
              {u"abc", {u"abc", 0, true}},
              {u"1.2.3cm", {u"cm", 0, false}},
              {u"", TdxValueInfo::Empty()}};
  for (const auto& row : rows)
    EXPECT_EQ(TdxStringValueParser::TryParse(row.Text), row.Expected) << ToUtf8(row.Text);

  TdxDocumentModelUnitTwipsConverter twips(96, 96);
  TdxUnitValueConverter converter(&twips);
  // Unit names ignore case, a percentage becomes a fraction (50 gives 0.5), and a value without a
  // unit passes through unchanged.
  EXPECT_EQ(converter.ToModelUnits({u"IN", 1, true}), 1440);
  EXPECT_EQ(converter.ToModelUnits({u"pt", 2, true}), 40);
  EXPECT_EQ(converter.ToModelUnits({u"%", 50, true}), 0.5f);
  EXPECT_EQ(converter.ToModelUnits({u"", 7, true}), 7);
}

// A bare number counts as pixels and loses its fraction, so 12.7 gives 12, and text that does not
// start with a number gives 0 pixels. Values out of range and unknown suffixes raise different
// exception types.
TEST(ValueParsingTest, Units) {
  const struct {
    const char* Text;
    float Value;
    TdxUnitType Type;
  } lengths[] = {{"12pt", 12, TdxUnitType::Point},
                 {"12.7", 12, TdxUnitType::Pixel},
                 {"50%", 50, TdxUnitType::Percent},
                 {"1.5EM", 1.5f, TdxUnitType::Em},
                 {"x1pt", 0, TdxUnitType::Pixel}};
  for (const auto& row : lengths) {
    const TdxUnit unit(FromUtf8(row.Text));
    EXPECT_EQ(unit.Value(), row.Value) << row.Text;
    EXPECT_EQ(unit.Type(), row.Type) << row.Text;
  }
  EXPECT_THROW(TdxUnit(u"40000px"), TdxInternalException);
  EXPECT_THROW(TdxUnit(3000), TdxInternalException);
  EXPECT_THROW(TdxUnit(u"3zz"), EdxRichEditException);
  // em is a CSS unit only.
  EXPECT_THROW(TdxVmlUnit(u"3em"), EdxRichEditException);

  EXPECT_EQ(TdxVmlUnit(u"12.7").ToString(), u"12");
  EXPECT_EQ(TdxVmlUnit(u"2.5pt").ToString(), u"2.5pt");
  EXPECT_EQ(TdxVmlUnit(u"7mm").GetSuffix(), u"mm");
  EXPECT_EQ(TdxRotationUnit(u"90").Type(), TdxUnitType::Degree);
  // 5898240 is 90 * 65536, a right angle in fixed degrees. The value stays in the unit it was
  // written in, and a float holds it exactly.
  const TdxRotationUnit fixed(u"5898240fd");
  EXPECT_EQ(fixed.Type(), TdxUnitType::FixedDegree);
  EXPECT_EQ(fixed.Value(), 5898240.0f);
}

} // namespace
} // namespace zendrel
