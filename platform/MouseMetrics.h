// The window system's mouse settings: the double-click time and the
// distance a press must move before it drags. Tests pin them.
#pragma once

#include <cstdint>

#include "platform/Types.h"

namespace zendrel {

// Milliseconds; 500 without a GUI application.
uint32_t DoubleClickTime();
// Pixels each way; 4 x 4 without a GUI application.
TSize DragSize();
// Replaces the system's values until ResetMouseMetrics.
void SetMouseMetrics(uint32_t ADoubleClickTime, int32_t ADragDistance);
void ResetMouseMetrics();

} // namespace zendrel
