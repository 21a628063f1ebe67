/*
 * Builds culture snapshots from ICU data and keeps the current one for the process. Create maps
 * the locale names to ICU locales, then fills a new object field by field; whatever ICU does not
 * deliver keeps the default from the class. CurrentCulture reads the environment on first use and
 * publishes the result in an atomic slot, which SetCurrentCulture replaces before raising the
 * change event. TryDecodeDateTime uses no locale data, only day arithmetic on the proleptic
 * Gregorian calendar.
 */
#include "platform/text/Culture.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

namespace zendrel {

namespace {

String ToString(const icu::UnicodeString& AText) {
  return String(reinterpret_cast<const Char*>(AText.getBuffer()),
                static_cast<size_t>(AText.length()));
}

// "de_DE.UTF-8@euro" and "de-DE" both name the ICU locale "de_DE".
icu::Locale ToIcuLocale(const std::string& AName) {
  // The suffix is cut off before the comparison below, so that "C.UTF-8" counts as "C" as well.
  std::string name = AName.substr(0, AName.find_first_of(".@"));
  for (char& c : name)
    if (c == '-')
      c = '_';
  if (name.empty() || name == "C" || name == "POSIX")
    name = "en_US";
  return icu::Locale(name.c_str());
}

// Copies N names starting at AFirst; a target with no source entry stays as it was.
template <size_t N>
void CopyNames(std::array<String, N>& ATarget, const icu::UnicodeString* ANames, int32_t ACount,
               int32_t AFirst) {
  for (size_t i = 0; i < N; ++i) {
    const int32_t index = AFirst + static_cast<int32_t>(i);
    if (ANames && index < ACount)
      ATarget[i] = ToString(ANames[index]);
  }
}

// The first separator between the fields of a date pattern; the pattern's
// own copies of it become "/", which stands for the date separator.
void ReadShortDatePattern(const icu::Locale& ALocale, String& APattern, Char& ASeparator) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateFormat> format(
      icu::DateFormat::createDateInstance(icu::DateFormat::kShort, ALocale));
  auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
  // Without a pattern to read, both outputs keep their defaults.
  if (!simple)
    return;
  icu::UnicodeString pattern;
  simple->toPattern(pattern);
  (void)status;
  String text = ToString(pattern);
  // Quoted text is literal and must not supply the separator. A doubled quote flips the flag twice
  // and so changes nothing.
  bool quoted = false;
  Char separator = 0;
  for (Char c : text) {
    if (c == u'\'')
      quoted = !quoted;
    else if (!quoted && !separator && c != u' ' &&
             !((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
      separator = c;
  }
  // The pattern "dd.MM.yy" gives the separator "." and becomes "dd/MM/yy". A pattern without any
  // separator is stored unchanged.
  if (separator) {
    ASeparator = separator;
    quoted = false;
    for (Char& c : text) {
      if (c == u'\'')
        quoted = !quoted;
      else if (!quoted && c == separator)
        c = u'/';
    }
  }
  APattern = text;
}

// The locale's time with seconds: its day period becomes "AM/PM" and the
// spaces it may keep from breaking, plain spaces.
void ReadLongTimePattern(const icu::Locale& ALocale, String& APattern) {
  std::unique_ptr<icu::DateFormat> format(
      icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, ALocale));
  auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
  if (!simple)
    return;
  icu::UnicodeString pattern;
  simple->toPattern(pattern);
  String result;
  bool quoted = false;
  bool period = false;
  for (Char c : ToString(pattern)) {
    if (c == u'\'')
      quoted = !quoted;
    // A run of "a" letters is one day period, so it yields a single "AM/PM": both "h:mm a" and
    // "h:mm aaa" become "h:mm AM/PM". An "a" inside quotes is copied as text.
    if (!quoted && c == u'a') {
      if (!period)
        result += u"AM/PM";
      period = true;
      continue;
    }
    period = false;
    result += c == u'\u202F' || c == u'\u00A0' ? u' ' : c;
  }
  APattern = result;
}

// A variable that is set but empty counts as not set.
std::string EnvOr(const char* AName, const std::string& AFallback) {
  const char* value = std::getenv(AName);
  return value && *value ? std::string(value) : AFallback;
}

// Holds null until the first CurrentCulture or SetCurrentCulture.
std::atomic<std::shared_ptr<const TdxCultureInfo>>& CurrentSlot() {
  static std::atomic<std::shared_ptr<const TdxCultureInfo>> slot;
  return slot;
}

TdxCultureInfoPtr ReadUserCulture() {
  // LC_ALL overrides both categories. Without it, LANG=en_US.UTF-8 with LC_TIME=de_DE.UTF-8 gives
  // English numbers and German dates.
  const std::string all = EnvOr("LC_ALL", "");
  if (!all.empty())
    return TdxCultureInfo::Create(all);
  const std::string lang = EnvOr("LANG", "");
  return TdxCultureInfo::Create(EnvOr("LC_NUMERIC", lang), EnvOr("LC_TIME", lang));
}

// Days from 1970-01-01 to a civil date and back (proleptic Gregorian).
void CivilFromDays(int64_t ADays, int32_t& AYear, int32_t& AMonth, int32_t& ADay) {
  // Moves day 0 to 0000-03-01. With years starting in March the leap day comes last and does not
  // shift the months. Traced for 1970-01-01: ADays 0 becomes 719468, era 4, doe 135080, yoe 369,
  // doy 306, mp 10, which gives day 1, month 1 and year 369 + 1600 + 1.
  ADays += 719468;
  // An era is 400 years or 146097 days. Integer division truncates towards zero, so negative
  // values are shifted first to round down.
  const int64_t era = (ADays >= 0 ? ADays : ADays - 146096) / 146097;
  const int64_t doe = ADays - era * 146097;
  // Takes out the leap days passed so far, so that dividing by 365 gives the year of the era, 0 to
  // 399.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Five months from March on have 31 + 30 + 31 + 30 + 31 = 153 days; mp is 0 for March and 11 for
  // February.
  const int64_t mp = (5 * doy + 2) / 153;
  ADay = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
  AMonth = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
  AYear = static_cast<int32_t>(yoe + era * 400 + (AMonth <= 2 ? 1 : 0));
}

// 0001-01-01 and the day after 9999-12-31 in days since 1899-12-30; the
// time of day of a negative value counts away from zero.
constexpr double MinDateTimeDays = -693593.0;
constexpr double MaxDateTimeDays = 2958466.0;

} // namespace

TdxCultureInfoPtr TdxCultureInfo::Create(const std::string& ALocaleName) {
  return Create(ALocaleName, ALocaleName);
}

TdxCultureInfoPtr TdxCultureInfo::Create(const std::string& ANumberLocale,
                                         const std::string& ATimeLocale) {
  auto result = std::make_shared<TdxCultureInfo>();
  const icu::Locale numbers = ToIcuLocale(ANumberLocale);
  const icu::Locale dates = ToIcuLocale(ATimeLocale);
  // The name comes from the number locale, even when the dates use another one.
  result->FName = ToString(icu::UnicodeString::fromUTF8(numbers.getName()));

  UErrorCode status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols symbols(numbers, status);
  if (U_SUCCESS(status)) {
    const auto decimal = symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
    const auto group = symbols.getConstSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
    // The field holds one code unit, so a longer symbol is passed over and the default stays.
    if (decimal.length() == 1)
      result->FDecimalSeparator = decimal.charAt(0);
    if (group.length() == 1)
      result->FGroupSeparator = group.charAt(0);
  }
  status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> numberFormat(
      icu::NumberFormat::createInstance(numbers, status));
  if (auto* decimalFormat = dynamic_cast<icu::DecimalFormat*>(numberFormat.get()))
    if (decimalFormat->getGroupingSize() > 0)
      result->FGroupSize = decimalFormat->getGroupingSize();

  ReadShortDatePattern(dates, result->FShortDatePattern, result->FDateSeparator);
  ReadLongTimePattern(dates, result->FLongTimePattern);
  status = U_ZERO_ERROR;
  icu::DateFormatSymbols names(dates, status);
  if (U_SUCCESS(status)) {
    int32_t count = 0;
    const icu::UnicodeString* list =
        names.getWeekdays(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    // ICU's weekday list has an unused entry at 0 and Sunday at 1, while its month list starts
    // with January at 0.
    CopyNames(result->FLongDayNames, list, count, 1);
    list = names.getWeekdays(count, icu::DateFormatSymbols::FORMAT,
                             icu::DateFormatSymbols::ABBREVIATED);
    CopyNames(result->FShortDayNames, list, count, 1);
    list = names.getMonths(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    CopyNames(result->FLongMonthNames, list, count, 0);
    list =
        names.getMonths(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
    CopyNames(result->FShortMonthNames, list, count, 0);
  }
  icu::UnicodeString language;
  // A locale made from the language alone leaves out the country: "de_DE" gives "German".
  icu::Locale(numbers.getLanguage()).getDisplayLanguage(icu::Locale::getEnglish(), language);
  if (language.length() > 0)
    result->FParentEnglishLanguageName = ToString(language);
  return result;
}

bool TdxCultureInfo::TryDecodeDateTime(TDateTime AValue, TDecodedDateTime& AResult) const {
  // The lower bound lies a day below the minimum because fractions count away from zero:
  // -693593.75 is still 0001-01-01, at 18:00. The test also keeps the integer conversion below in
  // range.
  if (!std::isfinite(AValue) || AValue <= MinDateTimeDays - 1 || AValue >= MaxDateTimeDays)
    return false;
  const double days = std::trunc(AValue);
  // The time of day of a date before 1899-12-30 counts forward too.
  int64_t milliseconds = std::llround(std::fabs(AValue - days) * 86400000.0);
  // Rounding can reach a full day just before midnight; the clamp keeps 23:59:59 instead of giving
  // hour 24.
  if (milliseconds >= 86400000)
    milliseconds = 86400000 - 1;
  const int64_t dayNumber = static_cast<int64_t>(days);
  // 1970-01-01 is day 25569 counted from 1899-12-30. For -1.25 the day is -1, so 1899-12-29, and
  // the time 06:00.
  CivilFromDays(dayNumber - 25569, AResult.Year, AResult.Month, AResult.Day);
  AResult.Hour = static_cast<int32_t>(milliseconds / 3600000);
  AResult.Minute = static_cast<int32_t>(milliseconds / 60000 % 60);
  AResult.Second = static_cast<int32_t>(milliseconds / 1000 % 60);
  // 1899-12-30 was a Saturday.
  AResult.DayOfWeek = static_cast<int32_t>(((dayNumber + 6) % 7 + 7) % 7);
  return true;
}

TdxCultureInfoPtr CurrentCulture() {
  auto& slot = CurrentSlot();
  TdxCultureInfoPtr culture = slot.load();
  if (!culture) {
    TdxCultureInfoPtr expected;
    culture = ReadUserCulture();
    // If another thread filled the slot first, the exchange fails and loads that culture into
    // expected, so both threads return the same object. This first read raises no event.
    if (!slot.compare_exchange_strong(expected, culture))
      culture = expected;
  }
  return culture;
}

Event<>& CurrentCultureChanged() {
  static Event<> event;
  return event;
}

Event<>& RegionalFormatsChanged() {
  static Event<> event;
  return event;
}

void SetCurrentCulture(TdxCultureInfoPtr ACulture) {
  // Stored before the event is raised, so a listener that calls CurrentCulture already gets the
  // new one.
  CurrentSlot().store(std::move(ACulture));
  CurrentCultureChanged().Invoke();
}

void RefreshCurrentCulture() {
  SetCurrentCulture(ReadUserCulture());
}

} // namespace zendrel
