// What a dialog's measurement and number boxes need without their widgets:
// the helper that reads and writes a measurement's text, the conversions
// between model units and the unit a box shows, and the checks that refuse
// a value with the dialogs' shared messages. Plain C++, so the controllers
// and these rules are tested without windows.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Types.h"

namespace zendrel {

class IdxDocumentModelUnitConverter;
enum class TdxRichEditDocumentUnit;

// How the number of a measurement box relates to model units.
enum class TdxMeasurementType : uint8_t { mtCustom, mtPoint, mtInch, mtMillimeter, mtCentimeter };

// Reads and writes the text of one measurement box: a number with up to
// MaxPrecision decimals and the unit's suffix. Increment and bounds are kept
// to four decimals.
class TdxMeasurementUnitEditHelper {
public:
  TdxMeasurementUnitEditHelper(const String& ADescription, double AIncrement, int32_t AMaxPrecision,
                               double AMinValue, double AMaxValue,
                               const String& ADefaultDescription = String());

  const String& Description() const { return FDescription; }
  double Increment() const { return FIncrement; }
  int32_t MaxPrecision() const { return FMaxPrecision; }
  double MinValue() const { return FMinValue; }
  double MaxValue() const { return FMaxValue; }

  // The number of a text with or without the suffix; nothing when the text
  // is no number. ACorrectRange clamps into [MinValue, MaxValue].
  std::optional<double> GetValueFromText(StringView AText, bool ACorrectRange) const;
  // The number rounded to MaxPrecision, without trailing zeros, with the
  // suffix.
  String GetTextFromValue(double AValue) const;
  // The value a spin step from the text leads to (AUp: the up button),
  // kept in range; nothing when the text is no number.
  std::optional<double> IncrementValue(StringView AText, bool AUp) const;

private:
  String FDescription;
  String FDefaultDescription;
  double FIncrement;
  int32_t FMaxPrecision;
  double FMinValue;
  double FMaxValue;
};

// Inch, Millimeter, Centimeter and Point to their types; anything else
// (Document) to mtCustom.
TdxMeasurementType DocumentUnitToMeasurementType(TdxRichEditDocumentUnit AUnit);
// The suffix numbers show in a unit: the inch mark with no space before it,
// " mm", " cm", " pt"; empty for Document.
String GetUnitTypeDescription(TdxRichEditDocumentUnit AUnit);
// The unit a dialog shows: the control's, with Document shown as Inch.
TdxRichEditDocumentUnit DialogUnitType(TdxRichEditDocumentUnit AControlUnit);

// A box's number in model units (mtCustom: unchanged), and back.
double MeasurementToModelUnits(double AValue, TdxMeasurementType AType,
                               IdxDocumentModelUnitConverter& AConverter);
double ModelUnitsToMeasurement(double AValue, TdxMeasurementType AType,
                               IdxDocumentModelUnitConverter& AConverter);
// A model-unit value in a dialog unit (Document: unchanged).
float ModelUnitsToUIUnit(float AValue, TdxRichEditDocumentUnit AUnit,
                         IdxDocumentModelUnitConverter& AConverter);

// The model-unit value of a box's text, truncated; nothing when the text is
// no number.
std::optional<int32_t> MeasurementTextToModelUnits(const TdxMeasurementUnitEditHelper& AHelper,
                                                   TdxMeasurementType AType, StringView AText,
                                                   bool ACorrectRange,
                                                   IdxDocumentModelUnitConverter& AConverter);

// The check a measurement box runs as it is left or the dialog is
// confirmed: nothing when the text is a number within the helper's bounds
// (bounds included, compared exactly in the dialog's unit), else "The
// measurement must be between %s and %s." naming both bounds with suffix.
std::optional<String> ValidateMeasurementText(const TdxMeasurementUnitEditHelper& AHelper,
                                              TdxMeasurementType AType, StringView AText,
                                              TdxRichEditDocumentUnit AUnit,
                                              IdxDocumentModelUnitConverter& AConverter);

// The check of an integer box before OK. AMin or AMax 0 take the box's own
// bound; a maximum of 0 accepts any integer. Nothing when valid, else "This
// is not a valid number." or "The number must be between %d and %d.".
std::optional<String> ValidateNumberText(StringView AText, int32_t AMin, int32_t AMax,
                                         int32_t AEditMin, int32_t AEditMax);

} // namespace zendrel
