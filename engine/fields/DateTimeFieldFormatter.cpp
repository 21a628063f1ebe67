/*
 * Formats a date-time number by walking a picture from left to right. FormatByDefault first builds
 * a picture from a default pattern, InternalFormat takes the caller's as it is, and both go
 * through FormatCore, which decodes the number and lets a TdxDateTimePicture append to its result.
 * Each step returns how many picture characters it used, at least one, so the walk ends.
 */
#include "engine/fields/DateTimeFieldFormatter.h"

#include <initializer_list>

#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

const String AMPMKeyword = u"am/pm";
const String DefaultFormat = u"M/d/yyyy";

// The smallest supported length that is at least ALength, else the largest.
int32_t GetAvailablePatternLength(std::initializer_list<int32_t> ALengths, int32_t ALength) {
  // The lengths must be listed in ascending order. With {2, 4}, a run of 1 gives 2, 3 gives 4, and
  // 7 gives 4.
  for (int32_t length : ALengths)
    if (length >= ALength)
      return length;
  return *(ALengths.end() - 1);
}

String Number(int32_t AValue, int32_t APatternLength) {
  String text = IntToStr(AValue);
  if (APatternLength == 2 && text.size() == 1)
    text.insert(text.begin(), u'0');
  return text;
}

bool IsKeyword(const String& AKeyword, const String& APicture, size_t APosition) {
  // The subtraction is unsigned, so APosition must not be past the end. AKeyword must be in lower
  // case, as only the picture's letters are folded.
  if (APicture.size() - APosition < AKeyword.size())
    return false;
  for (size_t i = 0; i < AKeyword.size(); ++i) {
    Char c = APicture[APosition + i];
    if (c >= u'A' && c <= u'Z')
      c = Char(c + 32);
    if (c != AKeyword[i])
      return false;
  }
  return true;
}

// One picture read against one decoded date-time.
class TdxDateTimePicture {
public:
  TdxDateTimePicture(const TdxCultureInfo& ACulture, const TdxCultureInfo::TDecodedDateTime& ADate,
                     const String& APicture)
      : FCulture(ACulture), FDate(ADate), FPicture(APicture) {}

  String Format() {
    size_t p = 0;
    while (p < FPicture.size())
      p += ProcessChar(p);
    return FResult;
  }

private:
  size_t ProcessChar(size_t APosition) {
    const Char c = FPicture[APosition];
    size_t run = 1;
    while (APosition + run < FPicture.size() && FPicture[APosition + run] == c)
      ++run;
    // The cap keeps the cast in range and loses nothing, since a step uses at most 4 letters and
    // the rest is read next.
    const auto n = static_cast<int32_t>(std::min<size_t>(run, 1000));
    int32_t length = 0;
    switch (c) {
    case u'd':
    case u'D':
    case u'M':
      length = GetAvailablePatternLength({1, 2, 3, 4}, n);
      FResult += Combined(c == u'M', length);
      break;
    case u'y':
    case u'Y':
      length = GetAvailablePatternLength({2, 4}, n);
      // "yy" turns 2005 into "05", while a year below 100 is written without padding: 85 gives
      // "85" and 5 gives "5".
      FResult +=
          length == 2 && FDate.Year >= 100 ? Number(FDate.Year % 100, 2) : IntToStr(FDate.Year);
      break;
    case u'H':
    case u'h':
    case u'm':
    case u's':
    case u'S':
      length = GetAvailablePatternLength({1, 2}, n);
      // On the 12-hour clock 0 and 12 both give 12, and 13 gives 1.
      FResult += Number(c == u'H'   ? FDate.Hour
                        : c == u'h' ? (FDate.Hour % 12 == 0 ? 12 : FDate.Hour % 12)
                        : c == u'm' ? FDate.Minute
                                    : FDate.Second,
                        length);
      break;
    default:
      if (IsKeyword(AMPMKeyword, FPicture, APosition)) {
        FResult += FDate.Hour < 12 ? u"AM" : u"PM";
        return AMPMKeyword.size();
      }
      if (c == u'\'')
        return ProcessAsEmbedText(APosition);
      FResult += c;
      return 1;
    }
    // Only the used part of a run is consumed: "ddddd" is the long day name, then a "d" for the
    // day number, while "yyy" uses 3 letters but prints the full year.
    return static_cast<size_t>(std::min(n, length));
  }

  String Combined(bool AMonth, int32_t ALength) const {
    if (ALength <= 2)
      return Number(AMonth ? FDate.Month : FDate.Day, ALength);
    if (AMonth)
      return ALength == 3 ? FCulture.ShortMonthName(FDate.Month)
                          : FCulture.LongMonthName(FDate.Month);
    return ALength == 3 ? FCulture.ShortDayName(FDate.DayOfWeek)
                        : FCulture.LongDayName(FDate.DayOfWeek);
  }

  // The character right after the opening quote is always text, so "a''b'"
  // gives "a'b". A quote that is the last or last but one character is
  // dropped.
  size_t ProcessAsEmbedText(size_t AQuote) {
    if (AQuote + 2 >= FPicture.size())
      return 1;
    const size_t closing = FPicture.find(u'\'', AQuote + 2);
    if (closing == String::npos)
      TdxFieldFormatter::ThrowUnmatchedQuotesError();
    // In "'at' H" the quotes stand at 0 and 3, so 2 characters are copied and 4 are used.
    FResult.append(FPicture, AQuote + 1, closing - AQuote - 1);
    return closing - AQuote + 1;
  }

  const TdxCultureInfo& FCulture;
  const TdxCultureInfo::TDecodedDateTime& FDate;
  const String& FPicture;
  String FResult;
};

} // namespace

String TdxDateTimeFieldFormatter::FormatByDefault(double AValue) {
  const String& pattern =
      FUseCurrentCultureDateTimeFormat ? Culture().ShortDatePattern() : DefaultFormat;
  // "/" stands for the culture's date separator: quote it into the picture.
  String picture;
  // A slash already inside quotes is literal and stays. With "." as separator, "M/d/yyyy" becomes
  // "M'.'d'.'yyyy".
  bool quoted = false;
  for (Char c : pattern) {
    if (c == u'\'')
      quoted = !quoted;
    if (c == u'/' && !quoted)
      picture += String(u"'") + Culture().DateSeparator() + u"'";
    else
      picture += c;
  }
  return FormatCore(AValue, picture);
}

String TdxDateTimeFieldFormatter::InternalFormat(double AValue, const String& AFormat) {
  return FormatCore(AValue, AFormat);
}

String TdxDateTimeFieldFormatter::FormatCore(double AValue, const String& AFormat) {
  TdxCultureInfo::TDecodedDateTime date{};
  if (!Culture().TryDecodeDateTime(AValue, date))
    ThrowIncorrectNumericFieldFormatError();
  return TdxDateTimePicture(Culture(), date, AFormat).Format();
}

} // namespace zendrel
