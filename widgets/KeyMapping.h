// Qt's keys as the virtual-key codes the shortcut tables use, and the
// modifiers of an event as a shift state.
#pragma once

#include <cstdint>

#include "platform/desktop/ShiftState.h"

namespace zendrel {

// 0 for a key the tables cannot name. AKeypad: the key is on the numeric
// keypad. A symbol typed with Shift names the key it is on ('>' is the
// period key, '*' the 8), so Ctrl+Shift+. finds its shortcut.
uint16_t QtKeyToVirtualKey(int AQtKey, bool AKeypad);
TShiftState QtModifiersToShiftState(int AModifiers);

} // namespace zendrel
