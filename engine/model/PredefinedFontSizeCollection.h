// The font sizes the grow and shrink commands step through, and the range
// every font size is kept in: 1 to 1638 points in half-point steps.
#pragma once

#include <cstdint>
#include <vector>

namespace zendrel {

class TdxPredefinedFontSizeCollection {
public:
  // 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48 and 72 points.
  TdxPredefinedFontSizeCollection();

  // Whole points, ascending.
  const std::vector<int32_t>& Items() const { return FItems; }
  void Clear() { FItems.clear(); }

  // Half points, between 2 and 3276.
  static int32_t ValidateDoubleFontSize(int64_t AValue);
  // Points rounded to half points (ties to even) and kept in range; a value
  // that is not a number raises the invalid-argument error "fontSize".
  static float ValidateFontSize(float AValue);

  // The next larger (smaller) size for a size in half points; a half point
  // is dropped before stepping. Above the last entry the sizes step by ten.
  int32_t CalculateNextDoubleFontSize(int32_t ADoubleFontSize) const;
  int32_t CalculatePreviousDoubleFontSize(int32_t ADoubleFontSize) const;
  // The same in whole points, without the range check.
  int64_t CalculateNextFontSize(int64_t AFontSize) const;
  int64_t CalculatePreviousFontSize(int64_t AFontSize) const;

private:
  std::vector<int32_t> FItems;
};

} // namespace zendrel
