// Lengths and font sizes of the HTML writer's controls: a length with a CSS
// unit, and a font size that is such a length or one of the named CSS sizes.
// Both parse from and print to text in a number format ("." by default).
#pragma once

#include <cstdint>

#include "platform/core/StringUtils.h"
#include "platform/core/Types.h"

namespace zendrel {

enum class TdxWebUnitType : uint8_t {
  None = 0,
  Pixel = 1,
  Point = 2,
  Pica = 3,
  Inch = 4,
  Mm = 5,
  Cm = 6,
  Percentage = 7,
  Em = 8,
  Ex = 9
};

class TdxWebUnit {
public:
  constexpr TdxWebUnit() = default;
  // Pixels; values outside -32768..32767 raise "value".
  explicit TdxWebUnit(double AValue) : TdxWebUnit(AValue, TdxWebUnitType::Pixel) {}
  explicit TdxWebUnit(int32_t AValue) : TdxWebUnit(double(AValue), TdxWebUnitType::Pixel) {}
  TdxWebUnit(double AValue, TdxWebUnitType AType);
  // "12px", " 12.7 PX ", "12" (the default type); "px" raises
  // "UnitParseNoDigits", "1.2.3pt" "UnitParseNumericPart", an unknown unit
  // or a value out of range "value".
  static TdxWebUnit Create(StringView AText, const FormatSettings& ASettings = FormatSettings{},
                           TdxWebUnitType ADefaultType = TdxWebUnitType::Pixel);
  static TdxWebUnit Parse(StringView AText, const FormatSettings& ASettings = FormatSettings{}) {
    return Create(AText, ASettings);
  }
  static TdxWebUnit Percentage(double AValue) { return {AValue, TdxWebUnitType::Percentage}; }
  static TdxWebUnit Pixel(int32_t AValue) { return {double(AValue), TdxWebUnitType::Pixel}; }
  static TdxWebUnit Point(int32_t AValue) { return {double(AValue), TdxWebUnitType::Point}; }
  static constexpr TdxWebUnit Empty() { return {}; }

  bool IsEmpty() const { return FType == TdxWebUnitType::None; }
  // Pixel for the empty unit.
  TdxWebUnitType UnitType() const { return IsEmpty() ? TdxWebUnitType::Pixel : FType; }
  double Value() const { return FValue; }
  // Empty for the empty unit; "12px", "10.5pt", "2in".
  String ToString(const FormatSettings& ASettings = FormatSettings{}) const;

  friend bool operator==(const TdxWebUnit&, const TdxWebUnit&) = default;

private:
  TdxWebUnitType FType = TdxWebUnitType::None;
  double FValue = 0;
};

enum class TdxWebFontSize : uint8_t {
  NotSet,
  AsUnit,
  Smaller,
  Larger,
  XXSmall,
  XSmall,
  Small,
  Medium,
  Large,
  XLarge,
  XXLarge
};

class TdxWebFontUnit {
public:
  constexpr TdxWebFontUnit() = default;
  // AsUnit carries 10 points when given this way.
  explicit TdxWebFontUnit(TdxWebFontSize ASize);
  // Points.
  explicit TdxWebFontUnit(double AValue) : TdxWebFontUnit(AValue, TdxWebUnitType::Point) {}
  explicit TdxWebFontUnit(int32_t AValue) : TdxWebFontUnit(double(AValue)) {}
  TdxWebFontUnit(double AValue, TdxWebUnitType AType);
  // The empty unit gives the empty font unit.
  explicit TdxWebFontUnit(const TdxWebUnit& AUnit);
  // A named size ("X-Large", "xlarge"), else a length in points by default.
  static TdxWebFontUnit Create(StringView AText,
                               const FormatSettings& ASettings = FormatSettings{});
  static TdxWebFontUnit Parse(StringView AText,
                              const FormatSettings& ASettings = FormatSettings{}) {
    return Create(AText, ASettings);
  }
  static TdxWebFontUnit Point(int32_t AValue) { return TdxWebFontUnit(AValue); }
  static constexpr TdxWebFontUnit Empty() { return {}; }

  bool IsEmpty() const { return FType == TdxWebFontSize::NotSet; }
  TdxWebFontSize Type() const { return FType; }
  const TdxWebUnit& Unit() const { return FValue; }
  String ToString(const FormatSettings& ASettings = FormatSettings{}) const;

  friend bool operator==(const TdxWebFontUnit&, const TdxWebFontUnit&) = default;

private:
  TdxWebFontSize FType = TdxWebFontSize::NotSet;
  TdxWebUnit FValue;
};

} // namespace zendrel
