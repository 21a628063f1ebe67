// The offscreen application the editor window benchmarks share: made once,
// at 96 dpi, with the plain-text and RTF formats registered; and a key typed
// into one of its windows until the screen shows it.
#pragma once

#include <functional>

namespace zendrel {

class ManualClock;
class TdxRichEditControlBase;

void EnsureEditorWindowApplication();
// A key typed more than 100 ms after the last on the manual clock, until
// the repaint of what an edit invalidates (the client area without the
// scroll bars and the grip) has shown it: the milliseconds it took.
double TypeKeyToScreen(TdxRichEditControlBase& AWindow, ManualClock& AClock);

// What the benchmarks keep from one case to the next (documents, windows)
// is freed when the run's benchmarks end, while the application stands.
// Freed by the process's exit instead, it came after the font technology's
// global state, and a layout thread ending with fonts of its own crashed.
void FreeWhenBenchmarksEnd(std::function<void()> AFree);
void FreeWhatBenchmarksKept();
template <typename T>
T& KeptUntilBenchmarksEnd(T* AObject) {
  FreeWhenBenchmarksEnd([AObject] { delete AObject; });
  return *AObject;
}

} // namespace zendrel
