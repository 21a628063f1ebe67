// The window system's mouse settings: the double-click time, the
// distance a press must move before it drags and the lines a wheel notch
// scrolls. Tests pin them.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

namespace zendrel {

// Milliseconds; 500 without a GUI application.
uint32_t DoubleClickTime();
// Pixels each way; 4 x 4 without a GUI application.
TSize DragSize();
// Lines one wheel notch scrolls; 3 without a GUI application.
int32_t WheelScrollLines();
// Replaces the system's values until ResetMouseMetrics.
void SetMouseMetrics(uint32_t ADoubleClickTime, int32_t ADragDistance,
                     int32_t AWheelScrollLines = 3);
void ResetMouseMetrics();

} // namespace zendrel
