// The modifier keys held down now, for decisions taken outside an input
// event (a hyperlink click asks whether Ctrl is held). Tests replace the
// source.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/desktop/ShiftState.h"

namespace zendrel {

// Shift, Ctrl and Alt as the window system reports them; none without a
// GUI application.
TShiftState KeyboardModifiers();
// Null restores the window system's answer.
void SetKeyboardModifiersFunction(std::function<TShiftState()> AFunction);

// Whether the key of a virtual-key code is held now: Shift (16), Ctrl (17)
// and Alt (18) from the modifiers; the window system does not tell which
// Alt key is down, so the right one (165) and every other key read as up
// unless a test installs a source.
bool IsVirtualKeyDown(uint16_t AKey);
// Null restores the answer from the modifiers.
void SetVirtualKeyDownFunction(std::function<bool(uint16_t)> AFunction);

} // namespace zendrel
