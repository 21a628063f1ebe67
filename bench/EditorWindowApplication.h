// The offscreen application the editor window benchmarks share: made once,
// at 96 dpi, with the plain-text and RTF formats registered.
#pragma once

namespace zendrel {

void EnsureEditorWindowApplication();

} // namespace zendrel
