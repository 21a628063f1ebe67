/*
 * Checks how cultures are built from locale names, how a day count becomes calendar fields, and
 * how threads share the current culture. The first two tests use only cultures they create. The
 * last one changes state of the whole process, so it removes its handler and sets an English
 * culture before it ends.
 */
#include "platform/text/Culture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace zendrel {
namespace {

TEST(CultureTest, ReadsSeparatorsPatternAndNamesOfALocale) {
  const auto us = TdxCultureInfo::Create("en_US.UTF-8");
  EXPECT_EQ(us->DecimalSeparator(), u'.');
  EXPECT_EQ(us->GroupSeparator(), u',');
  EXPECT_EQ(us->GroupSize(), 3);
  EXPECT_EQ(us->DateSeparator(), u'/');
  // Day names count from 0 for Sunday but month names from 1 for January, so 4 is Thursday and 3
  // is March.
  EXPECT_EQ(us->LongDayName(4), u"Thursday");
  EXPECT_EQ(us->ShortDayName(0), u"Sun");
  EXPECT_EQ(us->LongMonthName(3), u"March");
  EXPECT_EQ(us->ShortMonthName(12), u"Dec");
  EXPECT_EQ(us->ParentEnglishLanguageName(), u"English");

  const auto de = TdxCultureInfo::Create("de-DE");
  EXPECT_EQ(de->DecimalSeparator(), u',');
  EXPECT_EQ(de->GroupSeparator(), u'.');
  EXPECT_EQ(de->DateSeparator(), u'.');
  EXPECT_EQ(de->LongDayName(4), u"Donnerstag");
  EXPECT_EQ(de->ParentEnglishLanguageName(), u"German");
  // Numbers and dates may come from different locales.
  const auto mixed = TdxCultureInfo::Create("de_DE", "en_US");
  EXPECT_EQ(mixed->DecimalSeparator(), u',');
  EXPECT_EQ(mixed->LongMonthName(1), u"January");
}

TEST(CultureTest, DecodesDateTimesAndRefusesValuesOutsideTheCalendar) {
  const auto culture = TdxCultureInfo::Create("en_US");
  TdxCultureInfo::TDecodedDateTime d{};
  // 2026-03-05 14:07:09, a Thursday.
  ASSERT_TRUE(culture->TryDecodeDateTime(46086 + (14 * 3600 + 7 * 60 + 9) / 86400.0, d));
  EXPECT_EQ(d.Year, 2026);
  EXPECT_EQ(d.Month, 3);
  EXPECT_EQ(d.Day, 5);
  EXPECT_EQ(d.Hour, 14);
  EXPECT_EQ(d.Minute, 7);
  EXPECT_EQ(d.Second, 9);
  EXPECT_EQ(d.DayOfWeek, 4);
  ASSERT_TRUE(culture->TryDecodeDateTime(0, d));
  // Day 0 is 30 December 1899; folding the fields as 1899 * 10000 + 12 * 100 + 30 checks the whole
  // date at once.
  EXPECT_EQ(d.Year * 10000 + d.Month * 100 + d.Day, 18991230);
  EXPECT_EQ(d.DayOfWeek, 6);
  ASSERT_TRUE(culture->TryDecodeDateTime(-693593, d));
  EXPECT_EQ(d.Year * 10000 + d.Month * 100 + d.Day, 10101);
  ASSERT_TRUE(culture->TryDecodeDateTime(2958465.9999, d));
  EXPECT_EQ(d.Year, 9999);
  // The first two values lie one day outside the accepted range, 1 January 0001 to 31 December
  // 9999.
  for (double bad : {-693594.0, 2958466.0, 1e300, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(culture->TryDecodeDateTime(bad, d)) << bad;
}

// A reader on another thread keeps a whole culture while the current one
// is swapped.
TEST(CultureTest, SnapshotsStayWholeWhileTheCurrentCultureIsSwapped) {
  const auto us = TdxCultureInfo::Create("en_US");
  const auto de = TdxCultureInfo::Create("de_DE");
  int announcements = 0;
  const auto id = CurrentCultureChanged().Add([&] { ++announcements; });
  SetCurrentCulture(us);
  std::thread reader([] {
    for (int i = 0; i < 2000; ++i) {
      const auto culture = CurrentCulture();
      // Mixing the two cultures would show the same sign for both separators.
      const bool comma = culture->DecimalSeparator() == u',';
      ASSERT_EQ(culture->GroupSeparator(), comma ? u'.' : u',');
    }
  });
  for (int i = 0; i < 2000; ++i)
    SetCurrentCulture(i % 2 ? de : us);
  reader.join();
  // One call before the thread and 2000 in the loop; setting the culture that is already current
  // (i = 0) counts too.
  EXPECT_EQ(announcements, 2001);

  // Re-reading the user's locale announces the new culture too.
  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  RefreshCurrentCulture();
  ::unsetenv("LC_ALL");
  EXPECT_EQ(CurrentCulture()->DecimalSeparator(), u',');
  EXPECT_EQ(announcements, 2002);
  // The handler holds a reference to a local, so it must go before the test returns.
  CurrentCultureChanged().Remove(id);
  SetCurrentCulture(us);
}

} // namespace
} // namespace zendrel
