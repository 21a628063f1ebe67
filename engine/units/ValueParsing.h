// Numbers, lengths with units and colours written as text, as the format
// readers meet them. Nothing here keeps state between calls; parsing
// answers false (numbers) or the empty colour 0 instead of raising.
#pragma once

#include <cstdint>

#include "platform/core/EnumSet.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxDocumentModelUnitConverter;

enum class TdxNumberStyle : uint8_t {
  AllowLeadingWhite,
  AllowTrailingWhite,
  AllowLeadingSign,
  AllowTrailingSign,
  AllowParentheses,
  AllowDecimalPoint,
  AllowThousands,
  AllowExponent,
  AllowCurrencySymbol,
  AllowHexSpecifier,
};
using TdxNumberStyles = EnumSet<TdxNumberStyle, 10>;

inline constexpr TdxNumberStyles HexNumberStyle{TdxNumberStyle::AllowLeadingWhite,
                                                TdxNumberStyle::AllowTrailingWhite,
                                                TdxNumberStyle::AllowHexSpecifier};
inline constexpr TdxNumberStyles FloatNumberStyle{
    TdxNumberStyle::AllowLeadingWhite, TdxNumberStyle::AllowTrailingWhite,
    TdxNumberStyle::AllowLeadingSign, TdxNumberStyle::AllowDecimalPoint,
    TdxNumberStyle::AllowExponent};

// Only the white-space and hexadecimal styles are consulted.
bool TryParseIntegerWithStyles(StringView AText, TdxNumberStyles AStyles, int32_t& AResult);
bool TryParseInt64WithStyles(StringView AText, TdxNumberStyles AStyles, int64_t& AResult);
// The platform's integer conversion of the whole text; false where it would
// raise. No reader calls it yet: the HTML reader reads its numeric
// references with a bound of its own.
bool TryParseInteger(StringView AText, int32_t& AResult);
// Locale-independent: optional leading blanks, sign, digits, "." and an
// exponent, using the whole text; empty text is 0.
bool TryParseDouble(StringView AText, TdxNumberStyles AStyles, double& AResult);
bool TryParseSingle(StringView AText, TdxNumberStyles AStyles, float& AResult);

// "#rgb", "#argb", "#rrggbb", "#aarrggbb", six bare hex digits, "rgb(r, g,
// b)" or a colour keyword, as ARGB; 0 for anything else.
uint32_t ParseColor(StringView AText);

// A number and the unit written after it.
struct TdxValueInfo {
  String FUnit;
  float FValue = 0;
  bool FIsValidNumber = false;

  static TdxValueInfo Empty() { return {}; }
  bool IsEmpty() const { return FUnit.empty() && FValue == 0 && !FIsValidNumber; }
  // Units compare without case.
  friend bool operator==(const TdxValueInfo& A, const TdxValueInfo& B);
};

class TdxStringValueParser {
public:
  struct TSplitResult {
    String Value;
    String Unit;
  };
  // Splits after the last digit or ".".
  static TSplitResult SplitUnitFromValue(StringView AText);
  static TdxValueInfo TryParse(StringView AText);
};

enum class TdxUnitType : uint8_t {
  Pixel = 1,
  Point,
  Pica,
  Inch,
  Millimeter,
  Centimeter,
  Percent,
  Em,
  Ex,
  Degree,      // a rotation without unit
  FixedDegree, // 1/65536 degree
  VmlDefault   // a VML length without unit
};

// A length or rotation read from text. A value outside the range a class
// allows raises the internal error; Pixel and VmlDefault values built from a
// fraction lose it (toward zero).
class TdxUnitBase {
public:
  float Value() const { return FValue; }
  TdxUnitType Type() const { return FType; }

protected:
  TdxUnitBase(float AValue, TdxUnitType AType);
  TdxUnitBase(float AValue, TdxUnitType AType, float AMinValue, float AMaxValue);
  TdxUnitBase(int32_t AValue, TdxUnitType AType, float AMinValue, float AMaxValue);

private:
  float FValue;
  TdxUnitType FType;
};

// A CSS length: px, pt, pc, in, mm, cm, %, em or ex (px without unit).
class TdxUnit : public TdxUnitBase {
public:
  TdxUnit() : TdxUnitBase(0.0f, TdxUnitType::Pixel) {}
  // -32768 to 32767 unless a range is given.
  explicit TdxUnit(StringView AText);
  explicit TdxUnit(float AValue, TdxUnitType AType = TdxUnitType::Pixel);
  TdxUnit(float AValue, TdxUnitType AType, float AMinValue, float AMaxValue)
      : TdxUnitBase(AValue, AType, AMinValue, AMaxValue) {}
  // Pixels, -32768 to 2047.
  explicit TdxUnit(int32_t AValue);
  TdxUnit(int32_t AValue, float AMinValue, float AMaxValue)
      : TdxUnitBase(AValue, TdxUnitType::Pixel, AMinValue, AMaxValue) {}
};

// Degrees, or 1/65536 degrees with "fd".
class TdxRotationUnit : public TdxUnitBase {
public:
  TdxRotationUnit() : TdxUnitBase(0.0f, TdxUnitType::Degree) {}
  explicit TdxRotationUnit(StringView AText);
  TdxRotationUnit(float AValue, TdxUnitType AType, float AMinValue, float AMaxValue)
      : TdxUnitBase(AValue, AType, AMinValue, AMaxValue) {}
};

// A VML length: px, pt, pc, in, mm or cm, or none.
class TdxVmlUnit : public TdxUnitBase {
public:
  TdxVmlUnit() : TdxUnitBase(0.0f, TdxUnitType::VmlDefault) {}
  explicit TdxVmlUnit(StringView AText);
  TdxVmlUnit(float AValue, TdxUnitType AType);
  TdxVmlUnit(float AValue, TdxUnitType AType, float AMinValue, float AMaxValue)
      : TdxUnitBase(AValue, AType, AMinValue, AMaxValue) {}

  // Whole pixels and unitless values as integers, then the unit.
  String ToString() const;
  String GetSuffix() const;
};

// Reads the three kinds of units. A unit text of another kind raises the
// invalid-argument error naming "UnitType"; a text whose number does not
// read gives the kind's zero.
class TdxStringUnitValueParser {
public:
  static TdxUnitType GetTypeFromString(StringView AUnit);
  static TdxUnitType GetRotationUnitTypeFromString(StringView AUnit);
  static TdxUnitType GetVmlUnitTypeFromString(StringView AUnit);
  static TdxUnit GetUnit(StringView AText, float AMinValue = -32768.0f, float AMaxValue = 32767.0f);
  static TdxRotationUnit GetRotationUnitType(StringView AText, float AMinValue, float AMaxValue);
  static TdxVmlUnit GetVmlUnitType(StringView AText, float AMinValue, float AMaxValue);
};

// A number with a unit in model units.
class TdxUnitValueConverter {
public:
  explicit TdxUnitValueConverter(IdxDocumentModelUnitConverter* AUnitConverter)
      : FUnitConverter(AUnitConverter) {}
  float ToModelUnits(const TdxValueInfo& AValueInfo) const;

private:
  IdxDocumentModelUnitConverter* FUnitConverter;
};

} // namespace zendrel
