// Numbers, lengths with units and colours written as text, as the format
// readers meet them. Nothing here keeps state between calls; parsing
// answers false (numbers) or the empty colour 0 instead of raising.
#pragma once

#include <cstdint>

#include "platform/EnumSet.h"
#include "platform/Types.h"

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
