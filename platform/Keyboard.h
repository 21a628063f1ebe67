// The modifier keys held down now, for decisions taken outside an input
// event (a hyperlink click asks whether Ctrl is held). Tests replace the
// source.
#pragma once

#include <functional>

#include "platform/ShiftState.h"

namespace zendrel {

// Shift, Ctrl and Alt as the window system reports them; none without a
// GUI application.
TShiftState KeyboardModifiers();
// Null restores the window system's answer.
void SetKeyboardModifiersFunction(std::function<TShiftState()> AFunction);

} // namespace zendrel
