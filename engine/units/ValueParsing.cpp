/*
 * Turns text into numbers, ARGB colours and lengths or rotations with units. A text with a unit is
 * split after its number, the number is read without regard to the unit, and the unit is then
 * matched against a table or a fixed name to give a typed, range-checked value. Colours try the
 * hexadecimal and "rgb(" forms before the keyword lookup. Number parsing reports failure by its
 * result, while unknown units and values out of range raise. The value converter takes the same
 * split result and hands the length to the document's unit converter.
 */
#include "engine/units/ValueParsing.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/StringUtils.h"
#include "platform/text/NamedColors.h"

namespace zendrel {

namespace {

bool IsWhite(Char c) {
  return c == u' ' || (c >= 9 && c <= 13);
}

StringView StripWhite(StringView AText, TdxNumberStyles AStyles) {
  if (AStyles.Contains(TdxNumberStyle::AllowLeadingWhite))
    while (!AText.empty() && IsWhite(AText.front()))
      AText.remove_prefix(1);
  if (AStyles.Contains(TdxNumberStyle::AllowTrailingWhite))
    while (!AText.empty() && IsWhite(AText.back()))
      AText.remove_suffix(1);
  return AText;
}

// A pair of hex digits of a colour: "00" reads as 0, any other pair must
// read as a number above 0.
bool TryParseColorPair(StringView APair, uint32_t& AValue) {
  // The hexadecimal reader gives a signed number, so 0 needs the extra test below: a pair that
  // yields 0 without being spelled "00" is refused.
  int32_t value = 0;
  if (!TryParseIntegerWithStyles(APair, HexNumberStyle, value))
    return false;
  if (value == 0 && APair != u"00")
    return false;
  AValue = static_cast<uint32_t>(value) & 0xFF;
  return true;
}

// Pairs of hex digits as alpha (when four pairs), red, green, blue.
uint32_t ParseHexColor(StringView ADigits) {
  // Alpha starts opaque and the pairs fill the array from its end. Three pairs start at index 1
  // and leave alpha at 0xFF; four start at index 0 and replace it. "FF8800" gives 0xFFFF8800.
  uint32_t channels[4] = {0xFF, 0, 0, 0};
  const size_t pairs = ADigits.size() / 2;
  for (size_t i = 0; i < pairs; ++i) {
    uint32_t value;
    if (!TryParseColorPair(ADigits.substr(2 * i, 2), value))
      return 0;
    channels[4 - pairs + i] = value;
  }
  return (channels[0] << 24) | (channels[1] << 16) | (channels[2] << 8) | channels[3];
}

// Takes what follows "rgb(". A number is stored when its comma or closing bracket arrives, so the
// bracket is what delivers the third one: "255, 128, 0)" gives 0xFFFF8000. An entry that is no
// integer is left out, which makes the count differ from three and the result 0 for a text of
// three entries.
uint32_t ParseRgbColor(StringView AArguments) {
  std::vector<int32_t> numbers;
  String number;
  for (Char c : AArguments) {
    if (IsWhite(c))
      continue;
    if (c == u',' || c == u')') {
      int32_t value;
      if (TryStrToInt(number, value))
        numbers.push_back(value);
      number.clear();
      continue;
    }
    number.push_back(c);
  }
  if (numbers.size() != 3)
    return 0;
  return 0xFF000000u | ((static_cast<uint32_t>(numbers[0]) & 0xFF) << 16) |
         ((static_cast<uint32_t>(numbers[1]) & 0xFF) << 8) |
         (static_cast<uint32_t>(numbers[2]) & 0xFF);
}

} // namespace

bool TryParseInt64WithStyles(StringView AText, TdxNumberStyles AStyles, int64_t& AResult) {
  const StringView text = StripWhite(AText, AStyles);
  // The "$" prefix makes the platform conversion read hexadecimal, so "FF" is passed as "$FF" and
  // gives 255. Empty text is refused first, since it would leave a prefix without digits.
  if (AStyles.Contains(TdxNumberStyle::AllowHexSpecifier)) {
    if (text.empty())
      return false;
    return TryStrToInt64(u"$" + String(text), AResult);
  }
  return TryStrToInt64(text, AResult);
}

bool TryParseIntegerWithStyles(StringView AText, TdxNumberStyles AStyles, int32_t& AResult) {
  int64_t value;
  if (!TryParseInt64WithStyles(AText, AStyles, value))
    return false;
  // A hexadecimal text may give all 32 bits, as the platform's conversion does.
  if (AStyles.Contains(TdxNumberStyle::AllowHexSpecifier) && value >= 0 && value <= 0xFFFFFFFFll) {
    // The bits are kept and the sign follows from them: "FFFFFFFF" reads as 4294967295 and becomes
    // -1. The same value written in decimal fails the range test below.
    AResult = static_cast<int32_t>(static_cast<uint32_t>(value));
    return true;
  }
  if (value < INT32_MIN || value > INT32_MAX)
    return false;
  AResult = static_cast<int32_t>(value);
  return true;
}

bool TryParseInteger(StringView AText, int32_t& AResult) {
  return TryStrToInt(AText, AResult);
}

// The styles are not consulted. The text is narrowed to ASCII and filtered before strtod sees it,
// because strtod accepts more forms than are wanted here.
bool TryParseDouble(StringView AText, TdxNumberStyles, double& AResult) {
  if (AText.empty()) {
    AResult = 0;
    return true;
  }
  std::string text;
  for (Char c : AText) {
    if (c > 0x7F)
      return false;
    text.push_back(static_cast<char>(c));
  }
  // Only blanks may lead: strtod would also skip other white space.
  size_t start = text.find_first_not_of(' ');
  // Text of blanks alone fails here, unlike empty text, which has already been answered with 0.
  if (start == std::string::npos || IsWhite(static_cast<Char>(text[start])))
    return false;
  // The first character must be able to start a decimal number, which keeps out the "inf" and
  // "nan" that strtod would take.
  const char c = text[start];
  if (!(c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9')))
    return false;
  // Restricting the characters also shuts out hexadecimal forms such as "0x10" and trailing
  // blanks.
  for (size_t i = start; i < text.size(); ++i) {
    const char d = text[i];
    if (!((d >= '0' && d <= '9') || d == '.' || d == '+' || d == '-' || d == 'e' || d == 'E'))
      return false;
  }
  // strtod leaves errno alone on success, so an ERANGE from an earlier call would otherwise be
  // taken for this one's.
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str() + start, &end);
  // The filter admits misplaced signs and points, so the end position decides: "1.5-2" stops after
  // "1.5" and fails. "1e999" is consumed whole but fails on its range.
  if (end != text.c_str() + text.size() || errno == ERANGE)
    return false;
  AResult = value;
  return true;
}

bool TryParseSingle(StringView AText, TdxNumberStyles, float& AResult) {
  double value;
  if (!TryStrToFloat(AText, value, DefaultFormatSettings()))
    return false;
  AResult = static_cast<float>(value);
  return true;
}

uint32_t ParseColor(StringView AText) {
  if (!AText.empty() && AText.front() == u'#') {
    const StringView digits = AText.substr(1);
    // Each digit is doubled to form a pair, so "#f80" is read as "ff8800". With these lengths, and
    // with six or eight digits, the hexadecimal result is final even when it is 0; the keyword
    // lookup is not reached.
    if (digits.size() == 3 || digits.size() == 4) {
      String doubled;
      for (Char c : digits)
        doubled.append(2, c);
      return ParseHexColor(doubled);
    }
    if (digits.size() == 6 || digits.size() == 8)
      return ParseHexColor(digits);
  } else {
    // A zero here means "not this form" and lets the next one try. "orange" has six characters but
    // is no hexadecimal number, so it goes on to the keywords. Black is not lost, as "000000"
    // gives 0xFF000000.
    if (AText.size() == 6)
      if (const uint32_t color = ParseHexColor(AText))
        return color;
    if (AText.size() >= 4 && LowerCase(AText.substr(0, 4)) == u"rgb(")
      if (const uint32_t color = ParseRgbColor(AText.substr(4)))
        return color;
  }
  uint32_t named = 0;
  return TryGetNamedColor(AText, named) ? named : 0;
}

bool operator==(const TdxValueInfo& A, const TdxValueInfo& B) {
  // Values are compared exactly and without conversion, so "1in" and "2.54cm" differ.
  return LowerCase(A.FUnit) == LowerCase(B.FUnit) && A.FValue == B.FValue &&
         A.FIsValidNumber == B.FIsValidNumber;
}

TdxStringValueParser::TSplitResult TdxStringValueParser::SplitUnitFromValue(StringView AText) {
  size_t split = 0;
  // Searching from the end keeps an exponent with its number: "1e3px" splits into "1e3" and "px".
  // Text without a digit or point leaves split at 0 and becomes all unit, with an empty value.
  for (size_t i = AText.size(); i > 0; --i) {
    const Char c = AText[i - 1];
    if ((c >= u'0' && c <= u'9') || c == u'.') {
      split = i;
      break;
    }
  }
  return {String(AText.substr(0, split)), String(AText.substr(split))};
}

TdxValueInfo TdxStringValueParser::TryParse(StringView AText) {
  if (AText.empty())
    return TdxValueInfo::Empty();
  const TSplitResult parts = SplitUnitFromValue(AText);
  double value;
  // An empty value part reads as 0 and counts as valid, so "auto" gives unit "auto", value 0 and a
  // valid number. When the number fails, as in "1x2pt", the unit is still kept.
  if (TryParseDouble(parts.Value, FloatNumberStyle, value))
    return {parts.Unit, static_cast<float>(value), true};
  return {parts.Unit, 0, false};
}

// Scales to a unit the converter knows where it has no direct call for the one given: "2ft" is
// passed as 24 inches. A missing or unknown unit returns the number unchanged. The validity flag
// is not looked at.
float TdxUnitValueConverter::ToModelUnits(const TdxValueInfo& AValueInfo) const {
  const float value = AValueInfo.FValue;
  if (AValueInfo.FUnit.empty())
    return value;
  const String unit = LowerCase(AValueInfo.FUnit);
  if (unit == u"km")
    return FUnitConverter->CentimetersToModelUnitsF(value * 100000);
  if (unit == u"m")
    return FUnitConverter->CentimetersToModelUnitsF(value * 100);
  if (unit == u"cm")
    return FUnitConverter->CentimetersToModelUnitsF(value);
  if (unit == u"mm")
    return FUnitConverter->MillimetersToModelUnitsF(value);
  if (unit == u"in" || unit == u"inch")
    return FUnitConverter->InchesToModelUnitsF(value);
  if (unit == u"ft")
    return FUnitConverter->InchesToModelUnitsF(value * 12);
  if (unit == u"pt")
    return FUnitConverter->PointsToModelUnitsF(value);
  if (unit == u"pc")
    return FUnitConverter->PicasToModelUnitsF(value);
  if (unit == u"mi" || unit == u"%")
    return value / 100;
  return value;
}

// ---- Units ------------------------------------------------------------------

namespace {

// Both bounds are powers of two, which a float holds exactly. They serve VML lengths as well as
// rotations.
constexpr float MinRotation = -2147483648.0f;
constexpr float MaxRotation = 2147483648.0f;

bool DropsFraction(TdxUnitType AType) {
  return AType == TdxUnitType::Pixel || AType == TdxUnitType::VmlDefault;
}

// The test is negated so that NaN, which fails every comparison, raises too. The range is checked
// before the fraction is dropped: with a maximum of 32767, 32767.5 pixels raises although it would
// truncate to 32767.
float CheckedValue(float AValue, TdxUnitType AType, float AMinValue, float AMaxValue) {
  if (!(AValue >= AMinValue && AValue <= AMaxValue))
    RaiseInternalError();
  return DropsFraction(AType) ? std::trunc(AValue) : AValue;
}

struct TUnitName {
  StringView Name;
  TdxUnitType Type;
};

// Upper-case names; the lengths common to CSS and VML come first.
constexpr TUnitName LengthUnits[] = {
    {u"PX", TdxUnitType::Pixel},      {u"PT", TdxUnitType::Point},
    {u"PC", TdxUnitType::Pica},       {u"IN", TdxUnitType::Inch},
    {u"MM", TdxUnitType::Millimeter}, {u"CM", TdxUnitType::Centimeter},
    {u"%", TdxUnitType::Percent},     {u"EM", TdxUnitType::Em},
    {u"EX", TdxUnitType::Ex}};
// Covers PX to CM. The first six entries must stay in the order of TdxUnitType from Pixel on,
// because GetSuffix uses the type as an index into the table.
constexpr size_t VmlLengthUnitCount = 6;

// Searches the first ACount entries without regard to case. With the VML count, "%" and "em" lie
// beyond the limit and raise like an unknown unit.
TdxUnitType FindUnit(StringView AUnit, size_t ACount) {
  const String upper = UpperCase(String(AUnit));
  for (size_t i = 0; i < ACount; ++i)
    if (LengthUnits[i].Name == upper)
      return LengthUnits[i].Type;
  RaiseInvalidArgument(u"UnitType", AUnit);
}

} // namespace

TdxUnitBase::TdxUnitBase(float AValue, TdxUnitType AType)
    : FValue(DropsFraction(AType) ? std::trunc(AValue) : AValue), FType(AType) {}

TdxUnitBase::TdxUnitBase(float AValue, TdxUnitType AType, float AMinValue, float AMaxValue)
    : FValue(CheckedValue(AValue, AType, AMinValue, AMaxValue)), FType(AType) {}

TdxUnitBase::TdxUnitBase(int32_t AValue, TdxUnitType AType, float AMinValue, float AMaxValue)
    : FValue(CheckedValue(static_cast<float>(AValue), AType, AMinValue, AMaxValue)), FType(AType) {}

TdxUnit::TdxUnit(StringView AText) : TdxUnit(TdxStringUnitValueParser::GetUnit(AText)) {}

TdxUnit::TdxUnit(float AValue, TdxUnitType AType)
    : TdxUnitBase(AValue, AType, -32768.0f, 32767.0f) {}

TdxUnit::TdxUnit(int32_t AValue) : TdxUnitBase(AValue, TdxUnitType::Pixel, -32768.0f, 2047.0f) {}

TdxRotationUnit::TdxRotationUnit(StringView AText)
    : TdxRotationUnit(
          TdxStringUnitValueParser::GetRotationUnitType(AText, MinRotation, MaxRotation)) {}

TdxVmlUnit::TdxVmlUnit(StringView AText)
    : TdxVmlUnit(TdxStringUnitValueParser::GetVmlUnitType(AText, MinRotation, MaxRotation)) {}

TdxVmlUnit::TdxVmlUnit(float AValue, TdxUnitType AType)
    : TdxUnitBase(AValue, AType, MinRotation, MaxRotation) {}

String TdxVmlUnit::ToString() const {
  // The constructors have already truncated these types, so the integer form loses nothing: 12
  // pixels give "12px", and a unitless 7 gives "7".
  const String number = DropsFraction(Type()) ? IntToStr(static_cast<int32_t>(Value()))
                                              : FloatToStr(static_cast<double>(Value()));
  return number + GetSuffix();
}

String TdxVmlUnit::GetSuffix() const {
  // Pixel gives index 0 and Centimeter 5. Types from Percent on, VmlDefault among them, fall past
  // the count and have no suffix.
  const auto index = static_cast<size_t>(Type()) - static_cast<size_t>(TdxUnitType::Pixel);
  return index < VmlLengthUnitCount ? LowerCase(String(LengthUnits[index].Name)) : String();
}

TdxUnitType TdxStringUnitValueParser::GetTypeFromString(StringView AUnit) {
  return AUnit.empty() ? TdxUnitType::Pixel : FindUnit(AUnit, std::size(LengthUnits));
}

TdxUnitType TdxStringUnitValueParser::GetRotationUnitTypeFromString(StringView AUnit) {
  if (AUnit.empty())
    return TdxUnitType::Degree;
  if (UpperCase(String(AUnit)) == u"FD")
    return TdxUnitType::FixedDegree;
  RaiseInvalidArgument(u"UnitType", AUnit);
}

TdxUnitType TdxStringUnitValueParser::GetVmlUnitTypeFromString(StringView AUnit) {
  return AUnit.empty() ? TdxUnitType::VmlDefault : FindUnit(AUnit, VmlLengthUnitCount);
}

// The number is judged before the unit, so a text whose number fails gives zero pixels without its
// unit being looked up. With the default range, "40000px" raises.
TdxUnit TdxStringUnitValueParser::GetUnit(StringView AText, float AMinValue, float AMaxValue) {
  const TdxValueInfo info = TdxStringValueParser::TryParse(AText);
  if (!info.FIsValidNumber)
    return TdxUnit();
  return TdxUnit(info.FValue, GetTypeFromString(info.FUnit), AMinValue, AMaxValue);
}

TdxRotationUnit TdxStringUnitValueParser::GetRotationUnitType(StringView AText, float AMinValue,
                                                              float AMaxValue) {
  const TdxValueInfo info = TdxStringValueParser::TryParse(AText);
  if (!info.FIsValidNumber)
    return TdxRotationUnit();
  // The value is stored unscaled: "65536fd" stays 65536 with type FixedDegree, and the caller has
  // to take the type into account.
  return TdxRotationUnit(info.FValue, GetRotationUnitTypeFromString(info.FUnit), AMinValue,
                         AMaxValue);
}

TdxVmlUnit TdxStringUnitValueParser::GetVmlUnitType(StringView AText, float AMinValue,
                                                    float AMaxValue) {
  const TdxValueInfo info = TdxStringValueParser::TryParse(AText);
  if (!info.FIsValidNumber)
    return TdxVmlUnit();
  return TdxVmlUnit(info.FValue, GetVmlUnitTypeFromString(info.FUnit), AMinValue, AMaxValue);
}

} // namespace zendrel
