// The modifier keys held down now, for decisions taken outside an input
// event (a hyperlink click asks whether Ctrl is held), and the lock keys
// whose lights are on (the status bar shows them). Tests replace the
// sources.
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

// The lock keys whose lights are on.
struct TKeyboardLocks {
  bool CapsLock = false;
  bool NumLock = false;
  bool ScrollLock = false;
  bool operator==(const TKeyboardLocks&) const = default;
};
// As the X server's keyboard extension reports them; all off where the
// window system does not tell (offscreen, Wayland) or without a GUI.
TKeyboardLocks KeyboardLocks();
// Null restores the window system's answer.
void SetKeyboardLocksFunction(std::function<TKeyboardLocks()> AFunction);

} // namespace zendrel
