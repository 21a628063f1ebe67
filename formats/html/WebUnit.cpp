/*
 * Parses and prints CSS lengths and font sizes. Length text is scanned for its number, its unit is
 * looked up in a table, and the constructor then checks the range, so parsed values obey the same
 * limits as values built in code. Font size text is first compared with the named sizes, and other
 * text goes to the length parser with points as the default. Both text tables are indexed by enum
 * value and must keep the order of their enums.
 */
#include "formats/html/WebUnit.h"

#include <array>
#include <cmath>

#include "platform/core/CoreExceptions.h"

namespace zendrel {

namespace {

constexpr std::array<const char16_t*, 10> WebUnitTexts = {u"",   u"px", u"pt", u"pc", u"in",
                                                          u"mm", u"cm", u"%",  u"em", u"ex"};

constexpr std::array<const char16_t*, 11> WebFontSizeNames = {
    u"",      u"",       u"smaller", u"larger",  u"xx-small", u"x-small",
    u"small", u"medium", u"large",   u"x-large", u"xx-large"};

double CheckedWebUnitValue(double AValue, TdxWebUnitType AType) {
  // The range test is negated so that NaN, which fails every comparison, raises as well.
  if (!(AValue >= -32768 && AValue <= 32767))
    throw EArgumentOutOfRangeException(u"value");
  // Pixels are whole and are cut toward zero: 12.7 becomes 12 and -12.7 becomes -12. The check
  // comes first, so 32767.5 raises instead of becoming 32767.
  return AType == TdxWebUnitType::Pixel ? std::trunc(AValue) : AValue;
}

bool IsWebUnitNumberChar(Char ACh) {
  return (ACh >= u'0' && ACh <= u'9') || ACh == u',' || ACh == u'-' || ACh == u'.';
}

} // namespace

TdxWebUnit::TdxWebUnit(double AValue, TdxWebUnitType AType)
    : FType(AType), FValue(CheckedWebUnitValue(AValue, AType)) {}

TdxWebUnit TdxWebUnit::Create(StringView AText, const FormatSettings& ASettings,
                              TdxWebUnitType ADefaultType) {
  if (AText.empty())
    return {};
  // Text of blanks only passes the test above, trims to nothing here and raises for its missing
  // digits.
  const String text = LowerCase(Trim(AText));
  size_t numberEnd = 0;
  while (numberEnd < text.size() && IsWebUnitNumberChar(text[numberEnd]))
    ++numberEnd;
  if (numberEnd == 0)
    throw EConvertError(u"UnitParseNoDigits");
  TdxWebUnitType type = ADefaultType;
  if (numberEnd < text.size()) {
    const String unit = Trim(StringView(text).substr(numberEnd));
    bool found = false;
    // Index 0 is the empty text of None, so the search starts at 1. The unit is settled before the
    // number is converted: "1.2.3xx" raises for its unit, not for its number.
    for (size_t i = 1; i < WebUnitTexts.size() && !found; ++i)
      if (unit == WebUnitTexts[i]) {
        type = static_cast<TdxWebUnitType>(i);
        found = true;
      }
    if (!found)
      throw EArgumentOutOfRangeException(u"value");
  }
  double value = 0;
  if (!TryStrToFloat(StringView(text).substr(0, numberEnd), value, ASettings))
    throw EConvertError(u"UnitParseNumericPart");
  return {value, type};
}

String TdxWebUnit::ToString(const FormatSettings& ASettings) const {
  if (IsEmpty())
    return String();
  if (FType == TdxWebUnitType::Pixel)
    return IntToStr(static_cast<int64_t>(FValue)) + u"px";
  return FloatToStr(FValue, ASettings) + WebUnitTexts[static_cast<size_t>(FType)];
}

TdxWebFontUnit::TdxWebFontUnit(TdxWebFontSize ASize) : FType(ASize) {
  if (ASize == TdxWebFontSize::AsUnit)
    FValue = TdxWebUnit(10.0, TdxWebUnitType::Point);
}

// With type None the value is dropped, so the result equals Empty() whatever AValue was.
TdxWebFontUnit::TdxWebFontUnit(double AValue, TdxWebUnitType AType)
    : TdxWebFontUnit(AType == TdxWebUnitType::None ? TdxWebUnit() : TdxWebUnit(AValue, AType)) {}

TdxWebFontUnit::TdxWebFontUnit(const TdxWebUnit& AUnit)
    : FType(AUnit.IsEmpty() ? TdxWebFontSize::NotSet : TdxWebFontSize::AsUnit), FValue(AUnit) {}

TdxWebFontUnit TdxWebFontUnit::Create(StringView AText, const FormatSettings& ASettings) {
  if (AText.empty())
    return {};
  const String text = LowerCase(AText);
  struct TNamedFontSize {
    const char16_t* Name;
    TdxWebFontSize Size;
  };
  static constexpr TNamedFontSize Names[] = {
      {u"large", TdxWebFontSize::Large},      {u"larger", TdxWebFontSize::Larger},
      {u"small", TdxWebFontSize::Small},      {u"smaller", TdxWebFontSize::Smaller},
      {u"xx-small", TdxWebFontSize::XXSmall}, {u"xxsmall", TdxWebFontSize::XXSmall},
      {u"x-small", TdxWebFontSize::XSmall},   {u"xsmall", TdxWebFontSize::XSmall},
      {u"x-large", TdxWebFontSize::XLarge},   {u"xlarge", TdxWebFontSize::XLarge},
      {u"xx-large", TdxWebFontSize::XXLarge}, {u"xxlarge", TdxWebFontSize::XXLarge},
      {u"medium", TdxWebFontSize::Medium}};
  for (const TNamedFontSize& name : Names)
    if (text == name.Name)
      return TdxWebFontUnit(name.Size);
  // A bare "12" becomes 12pt here, while TdxWebUnit::Create alone would make it 12px.
  return TdxWebFontUnit(TdxWebUnit::Create(AText, ASettings, TdxWebUnitType::Point));
}

String TdxWebFontUnit::ToString(const FormatSettings& ASettings) const {
  if (FType == TdxWebFontSize::AsUnit)
    return FValue.ToString(ASettings);
  return WebFontSizeNames[static_cast<size_t>(FType)];
}

} // namespace zendrel
