/*
 * Moves measurements between the text of a dialog box, the number it stands for and the document's
 * model units. Text to number strips the unit suffix before parsing and may clamp; number to text
 * rounds, trims zeros and puts the suffix back. The conversions pick a converter call by
 * measurement type. The checks at the end parse the input and test it against bounds; for them an
 * empty optional means accepted, while for the parsing functions it means that the text is no
 * number.
 */
#include "dialogs/framework/MeasurementUnitEditHelper.h"

#include <algorithm>
#include <cmath>

#include "dialogs/framework/DialogStrings.h"
#include "engine/base/Messages.h"
#include "engine/units/UIUnit.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Removes the noise of binary fractions so that repeated steps do not drift: 0.1 + 0.2 is
// 0.30000000000000004, which scales to about 3000, rounds to 3000 and comes back as 0.3.
double RoundToFourDecimals(double AValue) {
  return std::round(AValue * 10000.0) / 10000.0;
}

// The text without the suffix (either description) and surrounding blanks.
String MeasurementNumberPart(StringView AText, const String& ADescription,
                             const String& ADefaultDescription) {
  String text = Trim(AText);
  for (const String* suffix : {&ADescription, &ADefaultDescription}) {
    String trimmed = Trim(*suffix);
    // An empty suffix is passed over, since every text ends with it and the loop would stop before
    // trying the second one. With the suffix " cm", "2.5 cm" has 6 characters, loses 2 and is
    // trimmed to "2.5".
    if (!trimmed.empty() && EndsWith(text, trimmed)) {
      text = Trim(StringView(text).substr(0, text.size() - trimmed.size()));
      break;
    }
  }
  return text;
}

} // namespace

// The minimum must not exceed the maximum, because std::clamp is undefined for bounds in the wrong
// order. The precision is held to 0..4, so no more decimals are shown than the step and the bounds
// keep.
TdxMeasurementUnitEditHelper::TdxMeasurementUnitEditHelper(const String& ADescription,
                                                           double AIncrement, int32_t AMaxPrecision,
                                                           double AMinValue, double AMaxValue,
                                                           const String& ADefaultDescription)
    : FDescription(ADescription), FDefaultDescription(ADefaultDescription),
      FIncrement(RoundToFourDecimals(AIncrement)), FMaxPrecision(std::clamp(AMaxPrecision, 0, 4)),
      FMinValue(RoundToFourDecimals(AMinValue)), FMaxValue(RoundToFourDecimals(AMaxValue)) {}

std::optional<double> TdxMeasurementUnitEditHelper::GetValueFromText(StringView AText,
                                                                     bool ACorrectRange) const {
  String number = MeasurementNumberPart(AText, FDescription, FDefaultDescription);
  double value = 0;
  // An infinite or NaN result counts as no number: NaN would pass through std::clamp unchanged and
  // compare as false against both bounds.
  if (number.empty() || !TryStrToFloat(number, value) || !std::isfinite(value))
    return std::nullopt;
  if (ACorrectRange)
    value = std::clamp(value, FMinValue, FMaxValue);
  return value;
}

String TdxMeasurementUnitEditHelper::GetTextFromValue(double AValue) const {
  String text = Format(u"%.*f", {FMaxPrecision, AValue});
  const Char separator = DefaultFormatSettings().DecimalSeparator;
  // Zeros may be cut from a decimal part only; without this check "100" at precision 0 would
  // shrink to "1". At precision 2, 2.5 prints as "2.50" and becomes "2.5", while 3 goes from
  // "3.00" through "3." to "3".
  if (text.find(separator) != String::npos) {
    while (!text.empty() && text.back() == u'0')
      text.pop_back();
    if (!text.empty() && text.back() == separator)
      text.pop_back();
  }
  // A tiny negative number rounds to zero but keeps its sign: -0.001 at precision 2 gives "-0.00",
  // trimmed to "-0".
  if (text == u"-0")
    text = u"0";
  return text + FDescription;
}

std::optional<double> TdxMeasurementUnitEditHelper::IncrementValue(StringView AText,
                                                                   bool AUp) const {
  // Parsed without clamping; the range is applied once, after the step. With bounds 0 to 10 and a
  // step of 0.5, 9.8 goes up to 10.3 and ends at 10.
  std::optional<double> value = GetValueFromText(AText, false);
  if (!value)
    return std::nullopt;
  return std::clamp(RoundToFourDecimals(*value + (AUp ? FIncrement : -FIncrement)), FMinValue,
                    FMaxValue);
}

TdxMeasurementType DocumentUnitToMeasurementType(TdxRichEditDocumentUnit AUnit) {
  switch (AUnit) {
  case TdxRichEditDocumentUnit::Inch:
    return TdxMeasurementType::mtInch;
  case TdxRichEditDocumentUnit::Millimeter:
    return TdxMeasurementType::mtMillimeter;
  case TdxRichEditDocumentUnit::Centimeter:
    return TdxMeasurementType::mtCentimeter;
  case TdxRichEditDocumentUnit::Point:
    return TdxMeasurementType::mtPoint;
  default:
    return TdxMeasurementType::mtCustom;
  }
}

String GetUnitTypeDescription(TdxRichEditDocumentUnit AUnit) {
  switch (AUnit) {
  case TdxRichEditDocumentUnit::Inch:
    return GetResString(sdxRichEditUnitsInches);
  case TdxRichEditDocumentUnit::Millimeter:
    return GetResString(sdxRichEditUnitsMillimeters);
  case TdxRichEditDocumentUnit::Centimeter:
    return GetResString(sdxRichEditUnitsCentimeters);
  case TdxRichEditDocumentUnit::Point:
    return GetResString(sdxRichEditUnitsPoints);
  default:
    return String();
  }
}

TdxRichEditDocumentUnit DialogUnitType(TdxRichEditDocumentUnit AControlUnit) {
  return AControlUnit == TdxRichEditDocumentUnit::Document ? TdxRichEditDocumentUnit::Inch
                                                           : AControlUnit;
}

double MeasurementToModelUnits(double AValue, TdxMeasurementType AType,
                               IdxDocumentModelUnitConverter& AConverter) {
  // The converter is given a float, so a converted number keeps about seven significant digits;
  // mtCustom returns the untouched double.
  const float value = static_cast<float>(AValue);
  switch (AType) {
  case TdxMeasurementType::mtPoint:
    return AConverter.PointsToModelUnitsF(value);
  case TdxMeasurementType::mtInch:
    return AConverter.InchesToModelUnitsF(value);
  case TdxMeasurementType::mtMillimeter:
    return AConverter.MillimetersToModelUnitsF(value);
  case TdxMeasurementType::mtCentimeter:
    return AConverter.CentimetersToModelUnitsF(value);
  case TdxMeasurementType::mtCustom:
    break;
  }
  return AValue;
}

double ModelUnitsToMeasurement(double AValue, TdxMeasurementType AType,
                               IdxDocumentModelUnitConverter& AConverter) {
  // Narrowed as in MeasurementToModelUnits, so both directions work at the same precision.
  const float value = static_cast<float>(AValue);
  switch (AType) {
  case TdxMeasurementType::mtPoint:
    return AConverter.ModelUnitsToPointsF(value);
  case TdxMeasurementType::mtInch:
    return AConverter.ModelUnitsToInchesF(value);
  case TdxMeasurementType::mtMillimeter:
    return AConverter.ModelUnitsToMillimetersF(value);
  case TdxMeasurementType::mtCentimeter:
    return AConverter.ModelUnitsToCentimetersF(value);
  case TdxMeasurementType::mtCustom:
    break;
  }
  return AValue;
}

float ModelUnitsToUIUnit(float AValue, TdxRichEditDocumentUnit AUnit,
                         IdxDocumentModelUnitConverter& AConverter) {
  return static_cast<float>(
      ModelUnitsToMeasurement(AValue, DocumentUnitToMeasurementType(AUnit), AConverter));
}

std::optional<int32_t> MeasurementTextToModelUnits(const TdxMeasurementUnitEditHelper& AHelper,
                                                   TdxMeasurementType AType, StringView AText,
                                                   bool ACorrectRange,
                                                   IdxDocumentModelUnitConverter& AConverter) {
  std::optional<double> value = AHelper.GetValueFromText(AText, ACorrectRange);
  if (!value)
    return std::nullopt;
  double model = MeasurementToModelUnits(*value, AType, AConverter);
  // Far outside any bound: out of range anyway, kept within an integer.
  model = std::clamp(model, -2.0e9, 2.0e9);
  // Cut toward zero, not rounded: 12.9 becomes 12 and -12.9 becomes -12.
  return static_cast<int32_t>(std::trunc(model));
}

std::optional<String> ValidateMeasurementText(const TdxMeasurementUnitEditHelper& AHelper,
                                              TdxMeasurementType AType, StringView AText,
                                              TdxRichEditDocumentUnit AUnit,
                                              IdxDocumentModelUnitConverter& AConverter) {
  // Range correction is off here: clamping would move an outlier onto a bound, and the check below
  // would accept it.
  std::optional<int32_t> value =
      MeasurementTextToModelUnits(AHelper, AType, AText, false, AConverter);
  bool valid = value.has_value();
  if (valid) {
    // The bounds are in the box's unit, so the model value is converted back before the
    // comparison; AUnit therefore has to name the same unit as AType. A custom measurement was not
    // converted and is compared as it is.
    const double shown = AType == TdxMeasurementType::mtCustom
                             ? static_cast<double>(*value)
                             : ModelUnitsToUIUnit(static_cast<float>(*value), AUnit, AConverter);
    valid = !(shown < AHelper.MinValue()) && !(shown > AHelper.MaxValue());
  }
  if (valid)
    return std::nullopt;
  return FormatDialogString(
      sdxRichEditInvalidMeasurementValue,
      {AHelper.GetTextFromValue(AHelper.MinValue()), AHelper.GetTextFromValue(AHelper.MaxValue())});
}

std::optional<String> ValidateNumberText(StringView AText, int32_t AMin, int32_t AMax,
                                         int32_t AEditMin, int32_t AEditMax) {
  int32_t value = 0;
  if (!TryStrToInt(Trim(AText), value))
    return GetResString(sdxRichEditInvalidNumber);
  // Zero stands for "not given". With AMin 0, AMax 0 and a box of 1 to 50, "60" is refused and the
  // message names 1 and 50.
  if (AMin == 0)
    AMin = AEditMin;
  if (AMax == 0)
    AMax = AEditMax;
  // A maximum that is still 0 means no limit, and the minimum is then not checked either.
  if (AMax == 0 || (AMin <= value && value <= AMax))
    return std::nullopt;
  return FormatDialogString(sdxRichEditInvalidSize, {AMin, AMax});
}

} // namespace zendrel
