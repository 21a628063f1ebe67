// The culture field results are formatted with: separators, date pattern,
// day and month names and the calendar of a locale, read through ICU.
// Cultures are immutable snapshots; the current one sits behind an atomically
// swapped pointer, so a formatter on any thread (the layout worker formats
// page numbers) keeps a consistent culture while the locale is re-read.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxCultureInfo {
public:
  // The culture of a locale name such as "en_US", "de-DE" or "fr_FR.UTF-8";
  // "C", "POSIX" and the empty name give "en_US".
  static std::shared_ptr<const TdxCultureInfo> Create(const std::string& ALocaleName);
  // Numbers from ANumberLocale, dates and names from ATimeLocale.
  static std::shared_ptr<const TdxCultureInfo> Create(const std::string& ANumberLocale,
                                                      const std::string& ATimeLocale);

  const String& Name() const { return FName; }
  Char DecimalSeparator() const { return FDecimalSeparator; }
  Char GroupSeparator() const { return FGroupSeparator; }
  // Only the first group size is used.
  int32_t GroupSize() const { return FGroupSize; }
  Char DateSeparator() const { return FDateSeparator; }
  // In the pattern letters d, M, y (and quoted text), "/" standing for the
  // date separator.
  const String& ShortDatePattern() const { return FShortDatePattern; }
  // The time of day with seconds, in the pattern letters h or H, m, s and
  // "AM/PM" (and quoted text).
  const String& LongTimePattern() const { return FLongTimePattern; }
  // Sunday first.
  const String& ShortDayName(int32_t ADayOfWeek) const { return FShortDayNames[ADayOfWeek]; }
  const String& LongDayName(int32_t ADayOfWeek) const { return FLongDayNames[ADayOfWeek]; }
  // January is 1.
  const String& ShortMonthName(int32_t AMonth) const { return FShortMonthNames[AMonth - 1]; }
  const String& LongMonthName(int32_t AMonth) const { return FLongMonthNames[AMonth - 1]; }
  // The English name of the parent culture's language ("English", "German").
  const String& ParentEnglishLanguageName() const { return FParentEnglishLanguageName; }

  struct TDecodedDateTime {
    int32_t Year, Month, Day, Hour, Minute, Second, DayOfWeek;
  };
  // Gregorian decoding of days since 1899-12-30. False for a value that is
  // not finite or lies outside the years 1 to 9999.
  bool TryDecodeDateTime(TDateTime AValue, TDecodedDateTime& AResult) const;

private:
  String FName;
  Char FDecimalSeparator = u'.';
  Char FGroupSeparator = u',';
  int32_t FGroupSize = 3;
  Char FDateSeparator = u'/';
  String FShortDatePattern = u"M/d/yyyy";
  String FLongTimePattern = u"h:mm:ss AM/PM";
  std::array<String, 7> FShortDayNames, FLongDayNames;
  std::array<String, 12> FShortMonthNames, FLongMonthNames;
  String FParentEnglishLanguageName = u"English";
};

using TdxCultureInfoPtr = std::shared_ptr<const TdxCultureInfo>;

// The current culture: first read from the user's locale (LC_ALL, else
// LC_NUMERIC / LC_TIME, else LANG) on first use.
TdxCultureInfoPtr CurrentCulture();
// Replaces the current culture and announces the change.
void SetCurrentCulture(TdxCultureInfoPtr ACulture);
// Re-reads the user's locale into the current culture and announces it.
void RefreshCurrentCulture();
// Raised after the current culture changed, on the thread that changed it.
Event<>& CurrentCultureChanged();
// Raised by the window system's side when it reports that the user's
// regional formats changed; what keeps a culture listens for it.
Event<>& RegionalFormatsChanged();

} // namespace zendrel
