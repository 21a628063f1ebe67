// Date-time values in days since 1899-12-30 (the classic TDateTime), with the
// fraction as the time of day.
#pragma once

namespace zendrel {

using TDateTime = double;

constexpr double OneSecond = 1.0 / 86400.0;
constexpr double OneMillisecond = OneSecond / 1000.0;

// The current local time.
TDateTime Now();

// Tests replace the clock to step time deterministically; null restores the
// system clock.
using NowFunction = TDateTime (*)();
void SetNowFunction(NowFunction AFunction);

} // namespace zendrel
