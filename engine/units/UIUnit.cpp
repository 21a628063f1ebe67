/*
 * Turns lengths in twips into dialog values and typed text back into twips. A value keeps its
 * digits as unsigned text beside a sign flag, a unit and a float. Numbers are rounded to the
 * unit's decimals for display; typed text has its suffix split off, its number matched, cut to the
 * allowed decimals and trimmed of zeros, in that order, because the decimals depend on the unit
 * found. One abbreviation lookup serves both parsing and printing. The per-unit converters at the
 * end delegate to a model unit converter instead.
 */
#include "engine/units/UIUnit.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Messages.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

const double UICentimetersPerInch = static_cast<double>(2.54f);
const double UIMillimetersPerInch = static_cast<double>(25.4f);

// The units a typed suffix can name, in the order they are tried.
constexpr TdxRichEditDocumentUnit SuffixUnits[] = {
    TdxRichEditDocumentUnit::Inch, TdxRichEditDocumentUnit::Millimeter,
    TdxRichEditDocumentUnit::Centimeter, TdxRichEditDocumentUnit::Point};

// Document units have no abbreviation to print or parse, so inches stand in for them. Only the
// unit changes; no number is converted here.
TdxRichEditDocumentUnit DialogUnit(TdxRichEditDocumentUnit AUnit) {
  return AUnit == TdxRichEditDocumentUnit::Document ? TdxRichEditDocumentUnit::Inch : AUnit;
}

// Decimals shown for a unit: one more than its precision. Kept within what a
// double carries so that a host's odd precision cannot blow up the text.
int ShownDecimals(const TdxUnitPrecisions& APrecisions, TdxRichEditDocumentUnit AUnit) {
  // Widened first so that adding one cannot overflow a 32-bit precision. A precision of 1 shows 2
  // decimals, -5 shows 0 and 40 shows 15.
  int64_t decimals = static_cast<int64_t>(APrecisions[AUnit]) + 1;
  return static_cast<int>(std::clamp<int64_t>(decimals, 0, 15));
}

double RoundToDecimals(double AValue, int ADecimals) {
  // For 1.236 and 2 decimals the factor is 100: 123.6 rounds to 124 and gives 1.24.
  double factor = std::pow(10.0, ADecimals);
  return RoundHalfEven(AValue * factor) / factor;
}

bool IsAsciiDigit(Char ACh) {
  return ACh >= u'0' && ACh <= u'9';
}

bool AllAsciiDigits(StringView AText) {
  // True for empty text, which lets MakeValidNumber accept "5" and ".5" with one part missing.
  return std::all_of(AText.begin(), AText.end(), IsAsciiDigit);
}

// Removes trailing zeros of a fraction (and a separator left at the end),
// then leading zeros, keeping one before a non-digit so "0.5" stays.
String TrimInsignificantZeros(String AText, Char ASeparator) {
  // Trailing zeros go only when there is a separator, or "100" would shrink to "1". "1.50" becomes
  // "1.5", and "2.00" becomes "2." and then "2".
  if (AText.find(ASeparator) != String::npos) {
    size_t end = AText.find_last_not_of(u'0');
    AText.erase(end == String::npos ? 0 : end + 1);
    if (!AText.empty() && AText.back() == ASeparator)
      AText.pop_back();
  }
  size_t zeros = 0;
  while (zeros < AText.size() && AText[zeros] == u'0')
    ++zeros;
  // Text made of zeros alone is returned as it is, so a zero value never turns into empty text.
  if (zeros == 0 || zeros == AText.size())
    return AText;
  // "007" loses both zeros and becomes "7"; "00.5" stops at the separator, gives one zero back and
  // becomes "0.5".
  if (!IsAsciiDigit(AText[zeros]))
    --zeros;
  AText.erase(0, zeros);
  return AText;
}

// The suffix a unit is typed with, without surrounding blanks.
String UnitSuffix(TdxRichEditDocumentUnit AUnit, bool AIsValueInPercent) {
  // With percent on, each unit yields the same suffix, so SplitUnit reports the first one it
  // tries, Inch, for text that ends in it.
  return Trim(AIsValueInPercent ? GetResString(sdxRichEditUnitsPercent)
                                : TdxUnitAbbreviationDictionary::GetItem(AUnit));
}

// Cuts a unit suffix off typed text; the first unit whose suffix ends the
// text wins (case-sensitive). Without one the default unit applies.
StringView SplitUnit(StringView AText, TdxRichEditDocumentUnit ADefaultUnitType,
                     bool AIsValueInPercent, TdxRichEditDocumentUnit& AUnitType) {
  for (TdxRichEditDocumentUnit unit : SuffixUnits) {
    if (!TdxUnitAbbreviationDictionary::ContainsKey(unit))
      continue;
    String suffix = UnitSuffix(unit, AIsValueInPercent);
    // An abbreviation replaced by blanks would otherwise match every text.
    if (!suffix.empty() && EndsWith(AText, suffix)) {
      AUnitType = unit;
      // The result is a view into AText, which must stay alive while it is used. Blanks between
      // number and suffix remain for MatchNumber to trim.
      return AText.substr(0, AText.size() - suffix.size());
    }
  }
  AUnitType = DialogUnit(ADefaultUnitType);
  return AText;
}

// Optional sign, digits, optional separator, digits. ANumber receives the
// part after the sign.
bool MatchNumber(StringView AText, Char ASeparator, String& ANumber, bool& AIsNegative) {
  String text = Trim(AText);
  // The view points into the local trimmed copy, so the number has to be copied out before
  // returning.
  StringView s = text;
  bool minus = false;
  if (!s.empty() && (s[0] == u'+' || s[0] == u'-')) {
    minus = s[0] == u'-';
    s.remove_prefix(1);
  }
  size_t i = 0;
  while (i < s.size() && IsAsciiDigit(s[i]))
    ++i;
  if (i < s.size() && s[i] == ASeparator)
    ++i;
  while (i < s.size() && IsAsciiDigit(s[i]))
    ++i;
  // Characters left over mean no match: with '.' as separator, "-12.5" passes while "1.2.3" and
  // "1e3" fail. Each part is optional, so empty text, "-" and "." match too.
  if (i != s.size())
    return false;
  ANumber = String(s);
  // A minus with no digits after it, as in "-" or "-.", does not count as negative.
  AIsNegative = minus && !(s.empty() || (s.size() == 1 && s[0] == ASeparator));
  return true;
}

// Brings a number text to exactly ADecimals decimals: the fraction is cut
// (not rounded) or padded; anything unreadable becomes zero.
String MakeValidNumber(StringView ANumber, int ADecimals, Char ASeparator) {
  size_t separator = ANumber.find(ASeparator);
  // Without a separator the position is npos, and substr then takes the whole text as the integer
  // part.
  StringView integerPart = ANumber.substr(0, separator);
  StringView fraction;
  bool valid = !ANumber.empty();
  if (separator != StringView::npos) {
    fraction = ANumber.substr(separator + 1);
    valid = valid && fraction.find(ASeparator) == StringView::npos;
  }
  String result;
  String digits;
  if (valid && AllAsciiDigits(integerPart) && AllAsciiDigits(fraction)) {
    result = integerPart.empty() ? String(u"0") : String(integerPart);
    // With 2 decimals "12.345" keeps "34". ADecimals must not be negative because of the cast;
    // ShownDecimals ensures that.
    digits = String(fraction.substr(0, static_cast<size_t>(ADecimals)));
  } else {
    result = u"0";
  }
  if (ADecimals > 0) {
    // Pads short fractions: with 2 decimals ".5" ends as "0.50" and "7" as "7.00". With no
    // decimals the separator is left out as well.
    digits.resize(static_cast<size_t>(ADecimals), u'0');
    result += ASeparator;
    result += digits;
  }
  return result;
}

} // namespace

// ---- TdxUnitPrecisions ------------------------------------------------------

TdxUnitPrecisions TdxUnitPrecisions::Default() {
  TdxUnitPrecisions result;
  // ShownDecimals adds one, so these defaults show one or two decimals.
  result.FDefaultPrecisions = {0, 1, 0, 1, 0};
  return result;
}

// ---- TdxUIUnit --------------------------------------------------------------

TdxUIUnit::TdxUIUnit(float AValue, TdxRichEditDocumentUnit AUnitType,
                     const TdxUnitPrecisions& AUnitPrecisions)
    : FUnitType(DialogUnit(AUnitType)), FUnitPrecisions(AUnitPrecisions), FValue(AValue),
      FIsNegative(AValue < 0) {
  // The sign lives in FIsNegative and ToString puts it back, hence the absolute value. Only the
  // text is rounded: -1.236 at 2 decimals stores "1.24", while FValue stays -1.236.
  double shown = RoundToDecimals(std::fabs(static_cast<double>(AValue)),
                                 ShownDecimals(FUnitPrecisions, FUnitType));
  FStringValue = FloatToStr(shown);
}

TdxUIUnit::TdxUIUnit(StringView AValue, TdxRichEditDocumentUnit ADefaultUnitType,
                     const TdxUnitPrecisions& AUnitPrecisions, bool AIsValueInPercent)
    : FUnitPrecisions(AUnitPrecisions) {
  Char separator = DefaultFormatSettings().DecimalSeparator;
  // Must come first: it sets FUnitType, which ShownDecimals reads below.
  StringView text = SplitUnit(AValue, ADefaultUnitType, AIsValueInPercent, FUnitType);
  String number;
  // Unreadable text becomes zero here; TryParse is the form that reports failure.
  if (!MatchNumber(text, separator, number, FIsNegative))
    number.assign(1, u'0');
  number = MakeValidNumber(number, ShownDecimals(FUnitPrecisions, FUnitType), separator);
  // At 2 decimals "007.250" is first cut to "007.25" and then trimmed to "7.25".
  FStringValue = TrimInsignificantZeros(std::move(number), separator);
  double value = 0;
  if (!TryStrToFloat(FStringValue, value))
    value = 0;
  // The text carries no sign, so it is applied to the parsed value here.
  FValue = static_cast<float>(FIsNegative ? -value : value);
  FIsValueInPercent = AIsValueInPercent;
}

bool TdxUIUnit::TryParse(StringView AText, TdxRichEditDocumentUnit ADefaultUnitType,
                         TdxUIUnit& AResult, bool AIsValueInPercent) {
  // Parsing fills a local result, so AResult is untouched on failure. The digits are stored as
  // typed, not cut to the unit's precision.
  TdxUIUnit result;
  StringView text = SplitUnit(AText, ADefaultUnitType, AIsValueInPercent, result.FUnitType);
  if (!MatchNumber(text, DefaultFormatSettings().DecimalSeparator, result.FStringValue,
                   result.FIsNegative))
    return false;
  result.FIsValueInPercent = AIsValueInPercent;
  AResult = std::move(result);
  return true;
}

String TdxUIUnit::ToString() const {
  String result = FIsNegative ? u"-" : u"";
  // Trimming is needed again because TryParse keeps the typed digits: "1.50" prints as "1.5".
  result += TrimInsignificantZeros(FStringValue, DefaultFormatSettings().DecimalSeparator);
  // The resource text is appended with any blanks it has; UnitSuffix trims them when the text is
  // parsed.
  if (FIsValueInPercent)
    result += GetResString(sdxRichEditUnitsPercent);
  else
    result += TdxUnitAbbreviationDictionary::GetItem(FUnitType);
  return result;
}

// ---- TdxUIUnitConverter -----------------------------------------------------

TdxUIUnit TdxUIUnitConverter::ToUIUnitCore(double AValue, TdxRichEditDocumentUnit AUnitType,
                                           bool AIsValueInPercent) const {
  // A percentage is not a length, so it skips the division; the unit then only selects the
  // precision.
  if (AIsValueInPercent) {
    TdxUIUnit result(static_cast<float>(AValue), AUnitType, FUnitPrecisions);
    result.SetIsValueInPercent(true);
    return result;
  }
  double value;
  // AValue is in twips, 1440 to an inch and 20 to a point: 720 gives 0.5 inch, 12.7 mm or 36
  // points.
  switch (AUnitType) {
  case TdxRichEditDocumentUnit::Inch:
    value = AValue / 1440;
    break;
  case TdxRichEditDocumentUnit::Millimeter:
    value = AValue * UIMillimetersPerInch / 1440;
    break;
  case TdxRichEditDocumentUnit::Centimeter:
    value = AValue * UICentimetersPerInch / 1440;
    break;
  case TdxRichEditDocumentUnit::Point:
    value = AValue / 20;
    break;
  default:
    return TdxUIUnit();
  }
  return TdxUIUnit(static_cast<float>(value), AUnitType, FUnitPrecisions);
}

TdxUIUnit TdxUIUnitConverter::ToUIUnitF(float AValue, TdxRichEditDocumentUnit AUnitType,
                                        bool AIsValueInPercent) const {
  return ToUIUnitCore(AValue, AUnitType, AIsValueInPercent);
}

TdxUIUnit TdxUIUnitConverter::ToUIUnit(int32_t AValue, TdxRichEditDocumentUnit AUnitType,
                                       bool AIsValueInPercent) const {
  return ToUIUnitCore(AValue, AUnitType, AIsValueInPercent);
}

float TdxUIUnitConverter::ToTwipsUnitF(const TdxUIUnit& AValue, bool AIsValueInPercent) const {
  // The argument decides, not the percent flag stored in AValue, so the caller has to pass the
  // matching one.
  if (AIsValueInPercent)
    return AValue.Value();
  double value = AValue.Value();
  switch (AValue.UnitType()) {
  case TdxRichEditDocumentUnit::Inch:
    return static_cast<float>(value * 1440);
  case TdxRichEditDocumentUnit::Millimeter:
    return static_cast<float>(value * 1440 / UIMillimetersPerInch);
  case TdxRichEditDocumentUnit::Centimeter:
    return static_cast<float>(value * 1440 / UICentimetersPerInch);
  case TdxRichEditDocumentUnit::Point:
    return static_cast<float>(value * 20);
  default:
    return 0;
  }
}

int32_t TdxUIUnitConverter::ToTwipsUnit(const TdxUIUnit& AValue, bool AIsValueInPercent) const {
  double value = ToTwipsUnitF(AValue, AIsValueInPercent);
  // Rounds away from zero, so a small length does not vanish: 1 cm is about 566.93 twips and
  // becomes 567, and 0.01 point is 0.2 twips and becomes 1.
  return TdxDocumentModelUnitConverter::ToInt(value < 0 ? std::floor(value) : std::ceil(value));
}

TdxUIUnit TdxUIUnitConverter::CreateUIUnit(StringView AText,
                                           TdxRichEditDocumentUnit ADefaultUnitType,
                                           bool AIsValueInPercent) const {
  // Never reports bad input: text without a readable number yields a zero value.
  return TdxUIUnit(AText, ADefaultUnitType, FUnitPrecisions, AIsValueInPercent);
}

// ---- TdxUnitAbbreviationDictionary ------------------------------------------

namespace {

// A new unit needs a case here to be printed, and also an entry in SuffixUnits to be recognized in
// typed text.
const ResourceString* AbbreviationId(TdxRichEditDocumentUnit AUnit) {
  switch (AUnit) {
  case TdxRichEditDocumentUnit::Inch:
    return &sdxRichEditUnitsInches;
  case TdxRichEditDocumentUnit::Millimeter:
    return &sdxRichEditUnitsMillimeters;
  case TdxRichEditDocumentUnit::Centimeter:
    return &sdxRichEditUnitsCentimeters;
  case TdxRichEditDocumentUnit::Point:
    return &sdxRichEditUnitsPoints;
  default:
    return nullptr;
  }
}

} // namespace

bool TdxUnitAbbreviationDictionary::ContainsKey(TdxRichEditDocumentUnit AUnit) {
  return AbbreviationId(AUnit) != nullptr;
}

String TdxUnitAbbreviationDictionary::GetItem(TdxRichEditDocumentUnit AUnit) {
  const ResourceString* id = AbbreviationId(AUnit);
  // The text is fetched on each call rather than kept; a unit without an abbreviation gives an
  // empty string.
  return id ? GetResString(*id) : String();
}

// ---- Per-unit converters ----------------------------------------------------

float TdxDocumentsToModelUnitsConverter::ToUnits(float AValue) const {
  // In each of these pairs ToUnits yields model units and FromUnits goes back.
  return FUnitConverter->DocumentsToModelUnitsF(AValue);
}
float TdxDocumentsToModelUnitsConverter::FromUnits(float AValue) const {
  return FUnitConverter->ModelUnitsToDocumentsF(AValue);
}

// The factor comes from FUnitConverter, so nothing here assumes that a model unit is a twip.
float TdxInchesToModelUnitsConverter::ToUnits(float AValue) const {
  return FUnitConverter->InchesToModelUnitsF(AValue);
}
float TdxInchesToModelUnitsConverter::FromUnits(float AValue) const {
  return FUnitConverter->ModelUnitsToInchesF(AValue);
}

float TdxMillimetersToModelUnitsConverter::ToUnits(float AValue) const {
  return FUnitConverter->MillimetersToModelUnitsF(AValue);
}
float TdxMillimetersToModelUnitsConverter::FromUnits(float AValue) const {
  return FUnitConverter->ModelUnitsToMillimetersF(AValue);
}

float TdxCentimetersToModelUnitsConverter::ToUnits(float AValue) const {
  return FUnitConverter->CentimetersToModelUnitsF(AValue);
}
float TdxCentimetersToModelUnitsConverter::FromUnits(float AValue) const {
  return FUnitConverter->ModelUnitsToCentimetersF(AValue);
}

// Fractions pass through as floats; unlike ToTwipsUnit, this code does no rounding to whole units.
float TdxPointsToModelUnitsConverter::ToUnits(float AValue) const {
  return FUnitConverter->PointsToModelUnitsF(AValue);
}
float TdxPointsToModelUnitsConverter::FromUnits(float AValue) const {
  return FUnitConverter->ModelUnitsToPointsF(AValue);
}

} // namespace zendrel
