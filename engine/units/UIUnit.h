// Values with a unit as dialogs show and read them ("2.54 cm", "1\"", "50%"),
// their precisions and unit abbreviations, and the per-unit converters of the
// document interface.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentModelUnitConverter;

// The units a dialog or the document interface measures in.
enum class TdxRichEditDocumentUnit { Document, Inch, Millimeter, Centimeter, Point };

constexpr int TdxRichEditDocumentUnitCount = 5;

// The decimals a dialog keeps per unit. A value is shown with one decimal
// more than its precision.
struct TdxUnitPrecisions {
  std::array<int32_t, TdxRichEditDocumentUnitCount> FDefaultPrecisions{};

  // Document 0, Inch 1, Millimeter 0, Centimeter 1, Point 0.
  static TdxUnitPrecisions Default();

  int32_t operator[](TdxRichEditDocumentUnit AUnit) const {
    return FDefaultPrecisions[static_cast<size_t>(AUnit)];
  }
  int32_t& operator[](TdxRichEditDocumentUnit AUnit) {
    return FDefaultPrecisions[static_cast<size_t>(AUnit)];
  }
};

// A dialog value: a number in a unit (or a percentage) with the digits shown.
// A unit type of Document becomes Inch wherever a value is built from a
// number or a text.
struct TdxUIUnit {
public:
  // The empty value: every field zero or empty.
  TdxUIUnit() = default;
  TdxUIUnit(float AValue, TdxRichEditDocumentUnit AUnitType,
            const TdxUnitPrecisions& AUnitPrecisions);
  // Reads text typed into a dialog. A unit suffix at the end of the text
  // overrides ADefaultUnitType; text that cannot be read gives 0.
  TdxUIUnit(StringView AValue, TdxRichEditDocumentUnit ADefaultUnitType,
            const TdxUnitPrecisions& AUnitPrecisions, bool AIsValueInPercent = false);

  // Splits typed text into sign, digits and unit without computing a value;
  // false when the text is not a number.
  static bool TryParse(StringView AText, TdxRichEditDocumentUnit ADefaultUnitType,
                       TdxUIUnit& AResult, bool AIsValueInPercent = false);

  // Sign, digits without insignificant zeros, then "%" or the unit's
  // abbreviation.
  String ToString() const;

  bool IsValueInPercent() const { return FIsValueInPercent; }
  void SetIsValueInPercent(bool AValue) { FIsValueInPercent = AValue; }
  TdxRichEditDocumentUnit UnitType() const { return FUnitType; }
  const TdxUnitPrecisions& UnitPrecisions() const { return FUnitPrecisions; }
  float Value() const { return FValue; }
  const String& StringValue() const { return FStringValue; }
  bool IsNegative() const { return FIsNegative; }

private:
  bool FIsValueInPercent = false;
  TdxRichEditDocumentUnit FUnitType = TdxRichEditDocumentUnit::Document;
  TdxUnitPrecisions FUnitPrecisions;
  float FValue = 0;
  String FStringValue; // the digits as shown, without sign and unit
  bool FIsNegative = false;
};

// Converts between model twips and dialog values with its precisions.
struct TdxUIUnitConverter {
public:
  explicit TdxUIUnitConverter(const TdxUnitPrecisions& AUnitPrecisions)
      : FUnitPrecisions(AUnitPrecisions) {}

  const TdxUnitPrecisions& UnitPrecisions() const { return FUnitPrecisions; }

  // Twips to a value in AUnitType; in percent mode the number is kept as is.
  // Units other than Inch, Millimeter, Centimeter and Point give the empty
  // value.
  TdxUIUnit ToUIUnitF(float AValue, TdxRichEditDocumentUnit AUnitType,
                      bool AIsValueInPercent = false) const;
  TdxUIUnit ToUIUnit(int32_t AValue, TdxRichEditDocumentUnit AUnitType,
                     bool AIsValueInPercent = false) const;
  // A dialog value back to twips (in percent mode, the number as is).
  float ToTwipsUnitF(const TdxUIUnit& AValue, bool AIsValueInPercent = false) const;
  // The same, rounded away from zero to a whole number and saturated.
  int32_t ToTwipsUnit(const TdxUIUnit& AValue, bool AIsValueInPercent = false) const;
  TdxUIUnit CreateUIUnit(StringView AText, TdxRichEditDocumentUnit ADefaultUnitType,
                         bool AIsValueInPercent = false) const;

private:
  TdxUIUnit ToUIUnitCore(double AValue, TdxRichEditDocumentUnit AUnitType,
                         bool AIsValueInPercent) const;

  TdxUnitPrecisions FUnitPrecisions;
};

// The abbreviations shown after a dialog value. Document has none; the others
// are looked up in the message table at each call.
class TdxUnitAbbreviationDictionary {
public:
  static bool ContainsKey(TdxRichEditDocumentUnit AUnit);
  // The abbreviation, or an empty text for a unit that has none.
  static String GetItem(TdxRichEditDocumentUnit AUnit);
};

// Converts a value in one unit of the document interface to model units and
// back through the model's unit converter (not owned).
class TdxUnitConverter {
public:
  explicit TdxUnitConverter(TdxDocumentModelUnitConverter* AUnitConverter)
      : FUnitConverter(AUnitConverter) {}
  virtual ~TdxUnitConverter() = default;

  TdxDocumentModelUnitConverter* UnitConverter() const { return FUnitConverter; }

  // A value in this unit to model units.
  virtual float ToUnits(float AValue) const = 0;
  // Model units to this unit.
  virtual float FromUnits(float AValue) const = 0;

protected:
  TdxDocumentModelUnitConverter* FUnitConverter;
};

class TdxDocumentsToModelUnitsConverter : public TdxUnitConverter {
public:
  using TdxUnitConverter::TdxUnitConverter;
  float ToUnits(float AValue) const override;
  float FromUnits(float AValue) const override;
};

class TdxInchesToModelUnitsConverter : public TdxUnitConverter {
public:
  using TdxUnitConverter::TdxUnitConverter;
  float ToUnits(float AValue) const override;
  float FromUnits(float AValue) const override;
};

class TdxMillimetersToModelUnitsConverter : public TdxUnitConverter {
public:
  using TdxUnitConverter::TdxUnitConverter;
  float ToUnits(float AValue) const override;
  float FromUnits(float AValue) const override;
};

class TdxCentimetersToModelUnitsConverter : public TdxUnitConverter {
public:
  using TdxUnitConverter::TdxUnitConverter;
  float ToUnits(float AValue) const override;
  float FromUnits(float AValue) const override;
};

class TdxPointsToModelUnitsConverter : public TdxUnitConverter {
public:
  using TdxUnitConverter::TdxUnitConverter;
  float ToUnits(float AValue) const override;
  float FromUnits(float AValue) const override;
};

} // namespace zendrel
