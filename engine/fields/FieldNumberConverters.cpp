/*
 * Turns numbers into text in three ways: words plus hundredths for dollar amounts, a lookup of one
 * character in a table, and a replacement of each character in the number's text. Each base class
 * holds the algorithm and asks its derived classes only for the varying part: the conjunction and
 * word converter, the table, or the mapping of one character. Numbers that do not fit are reported
 * differently: the table lookup returns false, while the dollar text and the character mappings
 * raise.
 */
#include "engine/fields/FieldNumberConverters.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/fields/FieldFormatter.h"
#include "platform/core/StringUtils.h"
#include "platform/text/Culture.h"

namespace zendrel {

// ---- Dollar text ------------------------------------------------------------------------

String TdxNumberToDollarTextConverter::Convert(double AValue) const {
  // The bounds lie one outside the int32_t range because the cast below drops the fraction:
  // 2147483647.5 still fits as 2147483647. NaN and infinities must be stopped here too, as casting
  // them is undefined.
  if (!std::isfinite(AValue) || AValue <= -2147483649.0 || AValue >= 2147483648.0)
    TdxFieldFormatter::ThrowIncorrectNumericFieldFormatError();
  const auto integerPart = static_cast<int32_t>(AValue);
  const double fraction = std::nearbyint((AValue - integerPart) * 100) / 100;
  // Rounding comes before the cast because products such as 0.29 * 100 land just under the whole
  // number; a bare cast would give 28 instead of 29.
  const auto cents = static_cast<int32_t>(std::nearbyint(fraction * 100));
  return FormatDollarText(CreateIntegerPartConverter()->ConvertNumber(integerPart), cents);
}

String TdxNumberToDollarTextConverter::FormatDollarText(const String& AWords,
                                                        int32_t ACents) const {
  // Zero is written with two digits, "00/100", while other counts are not padded: 5 gives "5/100".
  if (ACents <= 0 || ACents >= 100)
    return AWords + u" " + GetConjunction() + u" 00/100";
  return AWords + u" " + GetConjunction() + u" " + IntToStr(ACents) + u"/100";
}

std::unique_ptr<TdxOrdinalBasedNumberConverter>
TdxNumberToEnglishDollarTextConverter::CreateIntegerPartConverter() const {
  return std::make_unique<TdxDescriptiveCardinalEnglishNumberConverter>();
}

// ---- Character converters ----------------------------------------------------------------

bool TdxNumberToSingleCharConverter::TryConvert(int32_t ANumber, String& AResult) const {
  const StringView chars = GetAlphanumericChars();
  // The table's size sets the range: with 20 characters, 20 takes the last one, and 0 or 21
  // returns false with AResult emptied.
  if (ANumber < 1 || ANumber > static_cast<int32_t>(chars.size())) {
    AResult.clear();
    return false;
  }
  AResult = String(1, chars[static_cast<size_t>(ANumber - 1)]);
  return true;
}

namespace {

String CharRange(Char AFirst, int ACount) {
  String result;
  for (int i = 0; i < ACount; ++i)
    result += Char(AFirst + i);
  return result;
}

const String TraditionalIdeographs =
    u"\u7532\u4E59\u4E19\u4E01\u620A\u5DF1\u5E9A\u8F9B\u58EC\u7678";
const String ZodiacIdeographs =
    u"\u5B50\u4E11\u5BC5\u536F\u8FB0\u5DF3\u5348\u672A\u7533\u9149\u620D\u4EA5";

} // namespace

StringView TdxNumberToEnclosedCircleNumberConverter::GetAlphanumericChars() const {
  // The getter returns a view, so the string behind it must outlive the call; the static is built
  // once, on first use.
  static const String chars = CharRange(0x2460, 20);
  return chars;
}

StringView TdxNumberToNumberFollowedByPeriodConverter::GetAlphanumericChars() const {
  static const String chars = CharRange(0x2488, 20);
  return chars;
}

StringView TdxNumberToEnclosedBracketsNumberConverter::GetAlphanumericChars() const {
  static const String chars = CharRange(0x2474, 20);
  return chars;
}

StringView TdxNumberToIdeographsEnclosedBracketsConverter::GetAlphanumericChars() const {
  static const String chars = CharRange(0x3220, 10);
  return chars;
}

StringView TdxNumberToTraditionalIdeographsConverter::GetAlphanumericChars() const {
  return TraditionalIdeographs;
}

StringView TdxNumberToZodiacIdeographsConverter::GetAlphanumericChars() const {
  return ZodiacIdeographs;
}

String TdxNumberToTraditionalZodiacIdeographsConverter::Convert(int32_t ANumber) const {
  // The two tables advance together and wrap separately: 13 gives index 12, hence the third stem
  // and the first branch. The pair repeats after 60 numbers, so 61 reads the same as 1.
  const int64_t index = static_cast<int64_t>(ANumber) - 1;
  return String{TraditionalIdeographs[static_cast<size_t>(index % 10)],
                ZodiacIdeographs[static_cast<size_t>(index % 12)]};
}

String TdxNumberToMultipleCharsConverter::Convert(double ANumber,
                                                  const TdxCultureInfo& ACulture) const {
  FormatSettings settings;
  settings.DecimalSeparator = ACulture.DecimalSeparator();
  settings.ThousandSeparator = ACulture.GroupSeparator();
  String result = FloatToStr(ANumber, settings);
  // Signs and separators pass through ConvertChar as well as digits, so a derived class decides
  // whether they are mapped or raise.
  for (Char& c : result)
    c = ConvertChar(c);
  return result;
}

Char TdxNumberToDoubleByteNumberConverter::ConvertChar(Char AChar) const {
  if (AChar + 0xFEE0 > 0x10000)
    RaiseInvalidArgument(u"numeric character", String(1, AChar));
  // The offset leads from ASCII to the full-width block: "5", 0x35, becomes 0xFF15.
  return Char(AChar + 0xFEE0);
}

Char TdxNumberToDigitalIdeographsConverter::ConvertChar(Char AChar) const {
  static const Char digits[] = u"\u3007\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D";
  // A minus sign or decimal separator raises here, so only numbers whose text is all digits
  // convert.
  if (AChar < u'0' || AChar > u'9')
    RaiseInvalidArgument(u"digit", String(1, AChar));
  return digits[AChar - u'0'];
}

} // namespace zendrel
