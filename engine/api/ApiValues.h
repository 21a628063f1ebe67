// The checks every single-precision length, size and thickness of the
// document API passes before it is converted: a NaN, an infinity or a value
// outside the integer range would make the conversion undefined, so each
// raises the invalid-value error for the property named instead.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

namespace zendrel {

// AValue itself, when finite.
float CheckApiValue(double AValue, StringView AName);
// Rounded to the nearest integer, halves to the even neighbour.
int32_t RoundApiValue(double AValue, StringView AName);
// Truncated toward zero.
int32_t TruncateApiValue(double AValue, StringView AName);

} // namespace zendrel
