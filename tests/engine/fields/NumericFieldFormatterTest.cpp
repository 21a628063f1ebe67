#include "engine/fields/NumericFieldFormatter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "engine/options/DisplayOptions.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/TestErrors.h"

namespace zendrel {
namespace {

struct NumericFieldFormatterTest : ::testing::Test {
  void SetUp() override { SetCurrentCulture(TdxCultureInfo::Create("en_US")); }
  void TearDown() override { SetCurrentCulture(TdxCultureInfo::Create("en_US")); }
};

TEST_F(NumericFieldFormatterTest, FormatsPictures) {
  const struct {
    double Value;
    const Char* Picture;
    const Char* Expected;
  } cases[] = {
      {1234.5, u"#,##0.00", u"1,234.50"},
      {1234567.891, u"#,##0.00", u"1,234,567.89"},
      {-1234.5, u"#,##0.00", u"-1,234.50"},
      {-1234.5, u"$#,##0.00;($#,##0.00)", u"($1,234.50)"},
      {-3, u"0;(0)", u"(3)"},
      {5, u"00.0", u"05.0"},
      {123, u"0000", u"0123"},
      {5, u"0,000", u"0005"},
      {5, u"00,000", u"00,005"},
      {5, u"###", u"  5"},
      {5, u"#,##0", u"   5"},
      {0, u"#", u""},
      {0, u"0", u"0"},
      {2.5, u"0", u"2"},
      {2.6, u"0", u"3"},
      {-2.5, u"0", u"-2"},
      {0.125, u"0.00", u"0.12"},
      {0.5, u"0%", u"0%"},
      {-0.4, u"0", u"-0"},
      {12345, u"x##", u"345"},
      {12345, u"##", u"12345"},
      {5, u"+#", u"+5"},
      {5, u"-#", u" 5"},
      {-5, u"+#", u"-5"},
      {0, u"+0", u" 0"},
      {3, u"0.##", u"3."},
      {1234.5, u"#.##0", u"1234.5 0"},
      {5.5, u".00", u".50"},
      {5, u"0 'units'", u"5 units"},
      {5, u"0 \\\"u\\\"", u"5 \"u\""},
      {0, u"0;-0;zero", u"zero"},
      {0.001, u"0;-0;zero", u"0"},
      {-0.4, u"0;(0)", u"(0)"},
      {0, u";", u""},
      {7, u"abc", u"abc"},
      {-7, u"abc", u"abc"},
      {1e15, u"0", u"1E15"},
      {0.00001, u"0.00000", u"0.00001"},
      {1e300, u"0.00", u"1E300.00"},
      {1234567, u"#,##0.00;;'none'", u"1,234,567.00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TdxNumericFieldFormatter().Format(c.Value, c.Picture, true), c.Expected)
        << c.Value << " " << ToUtf8(c.Picture);
}

TEST_F(NumericFieldFormatterTest, SeparatorsComeFromTheCultureOrTheDocument) {
  TdxNumericFieldFormatter custom;
  custom.CustomSeparators().SetFieldResultDecimalSeparator(u",");
  custom.CustomSeparators().SetFieldResultGroupSeparator(u".");
  EXPECT_EQ(custom.Format(1234.5, u"#,##0.00", true), u"1.234,50");
  SetCurrentCulture(TdxCultureInfo::Create("de_DE"));
  EXPECT_EQ(TdxNumericFieldFormatter().Format(1234.5, u"#,##0.00", true), u"1.234,50");
  EXPECT_EQ(TdxNumericFieldFormatter().Format(1234.5, u"", false), u"1234,5");
}

// The regional formats changed while the program runs: formatters made
// afterwards read them, one made before keeps the culture it started with.
TEST_F(NumericFieldFormatterTest, ARegionalFormatsChangeReachesTheFormattersMadeAfterIt) {
  TdxNumericFieldFormatter before;
  const char* saved = std::getenv("LC_ALL");
  const std::string previous = saved ? saved : "";
  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  RegionalFormatsChanged().Invoke();
  if (saved)
    ::setenv("LC_ALL", previous.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
  EXPECT_EQ(TdxNumericFieldFormatter().Format(1234.5, u"", false), u"1234,5");
  EXPECT_EQ(before.Format(1234.5, u"", false), u"1234.5");
}

TEST_F(NumericFieldFormatterTest, NoPictureEmptyPictureAndErrors) {
  TdxNumericFieldFormatter formatter;
  EXPECT_EQ(formatter.Format(1234.5, u"", false), u"1234.5");
  EXPECT_EQ(formatter.Format(1234.5, u"", true), u"");
  const String unrepresentable = u"Error: number cannot be represented in the specified format.";
  const struct {
    double Value;
    const Char* Picture;
    String Message;
  } cases[] = {
      {5, u"0\"x\"", u"Syntax Error, \"."},
      {5, u"0 'abc", u"Error: pattern string contains unmatched quotes."},
      {std::numeric_limits<double>::infinity(), u"0", unrepresentable},
      {std::numeric_limits<double>::quiet_NaN(), u"0", unrepresentable},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MessageOf<EArgumentException>([&] { formatter.Format(c.Value, c.Picture, true); }),
              c.Message)
        << ToUtf8(c.Picture);
  // An opening quote as the last character raises nothing.
  EXPECT_EQ(formatter.Format(5, u"0'", true), u"5");
}

} // namespace
} // namespace zendrel
