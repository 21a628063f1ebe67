/*
 * Narrows doubles to float or int32_t, raising an error that names the property and shows the
 * value as passed in.
 */
#include "engine/api/ApiValues.h"

#include <cmath>
#include <limits>

#include "engine/base/Exceptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

[[noreturn]] void RaiseInvalidApiValue(double AValue, StringView AName) {
  RaiseInvalidArgument(AName, std::isnan(AValue) ? String(u"NaN") : FloatToStr(AValue));
}

int32_t CheckedInteger(double AValue, double AInteger, StringView AName) {
  // The range is tested after rounding: RoundApiValue lets 2147483647.4 through as 2147483647,
  // while 2147483647.5 becomes 2147483648 and raises.
  if (!std::isfinite(AInteger) || AInteger < std::numeric_limits<int32_t>::min() ||
      AInteger > std::numeric_limits<int32_t>::max())
    RaiseInvalidApiValue(AValue, AName);
  return static_cast<int32_t>(AInteger);
}

} // namespace

float CheckApiValue(double AValue, StringView AName) {
  // A finite double can still be too large for a float, as 1e39 is.
  if (!std::isfinite(AValue) || std::fabs(AValue) > std::numeric_limits<float>::max())
    RaiseInvalidApiValue(AValue, AName);
  return static_cast<float>(AValue);
}

int32_t RoundApiValue(double AValue, StringView AName) {
  return CheckedInteger(AValue, std::nearbyint(AValue), AName);
}

int32_t TruncateApiValue(double AValue, StringView AName) {
  return CheckedInteger(AValue, std::trunc(AValue), AName);
}

} // namespace zendrel
