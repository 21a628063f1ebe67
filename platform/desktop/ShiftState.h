// The state of the modifier keys and mouse buttons that comes with an input
// event.
#pragma once

#include <cstdint>

#include "platform/core/EnumSet.h"

namespace zendrel {

enum class TShiftStateItem : uint8_t { Shift, Alt, Ctrl, Left, Right, Middle, Double };
using TShiftState = EnumSet<TShiftStateItem, 7>;

} // namespace zendrel
