// The offscreen application the editor window benchmarks share: made once,
// at 96 dpi, with the plain-text and RTF formats registered; and a key typed
// into one of its windows until the screen shows it.
#pragma once

namespace zendrel {

class ManualClock;
class TdxRichEditControlBase;

void EnsureEditorWindowApplication();
// A key typed more than 100 ms after the last on the manual clock, until
// the repaint of what an edit invalidates (the client area without the
// scroll bars and the grip) has shown it: the milliseconds it took.
double TypeKeyToScreen(TdxRichEditControlBase& AWindow, ManualClock& AClock);

} // namespace zendrel
