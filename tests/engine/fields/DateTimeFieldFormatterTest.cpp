/*
 * Checks how date and time values become text for a picture string, or for a default when the
 * picture is empty. One formatter handles dates, the other times. Both read the current culture,
 * which the fixture sets to en_US around each test. The last two tests switch it and compare
 * results with the culture option off and on.
 */
#include "engine/fields/DateTimeFieldFormatter.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/fields/FieldTypes.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/TestErrors.h"

namespace zendrel {
namespace {

// 2026-03-05 14:07:09, a Thursday.
const double Moment = 46086 + (14 * 3600 + 7 * 60 + 9) / 86400.0;

struct DateTimeFieldFormatterTest : ::testing::Test {
  void SetUp() override { SetCurrentCulture(TdxCultureInfo::Create("en_US")); }
  // The culture outlives a test, so a case that ends in de_DE would otherwise leave it set for
  // code that runs afterwards.
  void TearDown() override { SetCurrentCulture(TdxCultureInfo::Create("en_US")); }
};

// A run of one letter is used up longest form first: "ddddd" is "dddd" plus "d", giving
// "Thursday5", and "yyyyy" gives "2026" then "26". A change of case starts a new run, so "Dd" is
// the day twice, "55". A lone quote at the end is dropped.
TEST_F(DateTimeFieldFormatterTest, FormatsPictures) {
  const struct {
    double Value;
    const Char* Picture;
    const Char* Expected;
  } cases[] = {
      {Moment, u"d/M/yy", u"5/3/26"},
      {Moment, u"dd.MM.yyyy", u"05.03.2026"},
      {Moment, u"dddd, MMMM d", u"Thursday, March 5"},
      {Moment, u"ddd MMM", u"Thu Mar"},
      {Moment, u"h:mm am/pm", u"2:07 PM"},
      {Moment, u"HH:mm:ss", u"14:07:09"},
      {Moment, u"hh AM/PM", u"02 PM"},
      {46086, u"h", u"12"},
      {46086, u"h AM/PM", u"12 AM"},
      {Moment, u"y", u"26"},
      {Moment, u"yy", u"26"},
      {Moment, u"yyy", u"2026"},
      {Moment, u"yyyyy", u"202626"},
      {Moment, u"'Date:' d", u"Date: 5"},
      {Moment, u"d'", u"5"},
      {Moment, u"a''b'", u"a'b"},
      {Moment, u"Dd", u"55"},
      {Moment, u"ddddd", u"Thursday5"},
      {Moment, u"MMMMM", u"March3"},
      {Moment, u"SS sS", u"09 99"},
      {-693593.5, u"yy-M-d h", u"1-1-1 12"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TdxDateTimeFieldFormatter().Format(c.Value, c.Picture, true), c.Expected)
        << ToUtf8(c.Picture);
}

TEST_F(DateTimeFieldFormatterTest, DefaultTextsAndErrors) {
  TdxDateTimeFieldFormatter formatter;
  // The last argument decides what an empty picture means: false gives the default date, true
  // gives empty text.
  EXPECT_EQ(formatter.Format(Moment, u"", false), u"3/5/2026");
  EXPECT_EQ(formatter.Format(Moment, u"", true), u"");
  EXPECT_EQ(MessageOf<EArgumentException>([&] { formatter.Format(Moment, u"'abc", true); }),
            u"Error: pattern string contains unmatched quotes.");
  // Dates outside the years 1 to 9999 and non-finite values never reach the
  // calendar's integer conversions.
  for (double value : {-693594.0, 2958466.0, 1e300, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(MessageOf<EArgumentException>([&] { formatter.Format(value, u"yyyy", true); }),
              u"Error: number cannot be represented in the specified format.")
        << value;

  SetCurrentCulture(TdxCultureInfo::Create("de_DE"));
  TdxDateTimeFieldFormatter german;
  // With the option off the month still comes first, here 3 for March, and only the separator is
  // German. Switching it on gives the day first and a two-digit year.
  EXPECT_EQ(german.Format(Moment, u"", false), u"3.5.2026");
  german.SetUseCurrentCultureDateTimeFormat(true);
  EXPECT_EQ(german.Format(Moment, u"", false), u"05.03.26");
  EXPECT_EQ(german.Format(Moment, u"dddd", true), u"Donnerstag");
}

// A TIME field without a picture showed "h:mm am/pm" whatever the option.
TEST_F(DateTimeFieldFormatterTest, ATimeWithoutAPictureShowsTheCulturesTimeWhenAsked) {
  const struct {
    const char* Locale;
    bool UseCulture;
    const Char* Expected;
  } cases[] = {
      {"en_US", false, u"2:07 PM"},
      {"de_DE", false, u"2:07 PM"},
      {"en_US", true, u"2:07:09 PM"},
      {"de_DE", true, u"14:07:09"},
  };
  for (const auto& c : cases) {
    SetCurrentCulture(TdxCultureInfo::Create(c.Locale));
    TdxTimeFieldFormatter formatter;
    formatter.SetUseCurrentCultureDateTimeFormat(c.UseCulture);
    EXPECT_EQ(ToUtf8(formatter.Format(Moment, u"", false)), ToUtf8(c.Expected))
        << c.Locale << " " << c.UseCulture;
  }
}

} // namespace
} // namespace zendrel
