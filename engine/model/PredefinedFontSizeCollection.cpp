/*
 * Steps font sizes through an ascending list and keeps half-point sizes in range. The double-size
 * methods halve their input, leave the step to the whole-point methods, then double and clamp the
 * result. The searches rely on the list staying sorted; once it is cleared, sizes step by one.
 */
#include "engine/model/PredefinedFontSizeCollection.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

constexpr int32_t MinDoubleFontSize = 2;
constexpr int32_t MaxDoubleFontSize = 3276;

} // namespace

TdxPredefinedFontSizeCollection::TdxPredefinedFontSizeCollection()
    : FItems{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72} {}

int32_t TdxPredefinedFontSizeCollection::ValidateDoubleFontSize(int64_t AValue) {
  return static_cast<int32_t>(std::clamp<int64_t>(AValue, MinDoubleFontSize, MaxDoubleFontSize));
}

float TdxPredefinedFontSizeCollection::ValidateFontSize(float AValue) {
  if (std::isnan(AValue))
    RaiseInvalidArgument(u"fontSize", FloatToStr(AValue));
  // Clamped before rounding, so that no size overflows the integer.
  const double doubleSize =
      std::clamp(double(AValue) * 2, double(MinDoubleFontSize) - 1, double(MaxDoubleFontSize) + 1);
  // 10.3 doubles to 20.6, rounds to 21 and comes back as 10.5.
  return float(ValidateDoubleFontSize(int64_t(std::nearbyint(doubleSize)))) / 2;
}

int64_t TdxPredefinedFontSizeCollection::CalculateNextFontSize(int64_t AFontSize) const {
  if (FItems.empty() || AFontSize < FItems.front())
    return AFontSize + 1;
  // The entry after an equal one, else the first greater one.
  auto next = std::upper_bound(FItems.begin(), FItems.end(), AFontSize);
  if (next != FItems.end())
    return *next;
  // Goes to the next multiple of ten: 72 gives 80, and 80 gives 90.
  return AFontSize - AFontSize % 10 + 10;
}

int64_t TdxPredefinedFontSizeCollection::CalculatePreviousFontSize(int64_t AFontSize) const {
  if (FItems.empty() || AFontSize <= FItems.front())
    return AFontSize - 1;
  const int64_t last = FItems.back();
  if (AFontSize > last) {
    // With 72 as the last entry, 73 to 80 drop back to 72.
    if (AFontSize <= last - last % 10 + 10)
      return last;
    // 85 gives 80, and 90 gives 80 too.
    return AFontSize % 10 != 0 ? AFontSize - AFontSize % 10 : AFontSize - 10;
  }
  // The entry before an equal one, else the largest smaller one.
  auto found = std::lower_bound(FItems.begin(), FItems.end(), AFontSize);
  // The size is above the first entry and not above the last, so an earlier entry exists: 13 finds
  // 14 and returns 12.
  return *(found - 1);
}

int32_t
TdxPredefinedFontSizeCollection::CalculateNextDoubleFontSize(int32_t ADoubleFontSize) const {
  return ValidateDoubleFontSize(CalculateNextFontSize(ADoubleFontSize / 2) * 2);
}

int32_t
TdxPredefinedFontSizeCollection::CalculatePreviousDoubleFontSize(int32_t ADoubleFontSize) const {
  // At the lower end, 2 halves to 1, steps to 0 and is clamped back to 2.
  return ValidateDoubleFontSize(CalculatePreviousFontSize(ADoubleFontSize / 2) * 2);
}

} // namespace zendrel
