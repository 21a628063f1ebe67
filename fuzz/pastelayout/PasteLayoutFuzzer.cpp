// Fuzz target for dropped and pasted data shown in a control with its view
// and layout worker: the drop of PasteDrop.h, after which (and after its
// undo) the document is laid out to its end and the visible area finished.
// Slower than the paste target, which checks the readers alone.
#include <cstdint>

#include "engine/layout/BackgroundFormatter.h"
#include "fuzz/paste/PasteDrop.h"
#include "tests/engine/control/ControlTestSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  using namespace zendrel;
  fuzz::RegisterPasteFormats();
  static test::HeadlessControl control;
  control.Owner.Log.clear();
  TdxInnerRichEditControl* inner = control.Control.get();
  fuzz::DropAndCheck(&control.Owner, inner, AData, ASize, [inner] {
    inner->BackgroundFormatter()->WaitForPrimaryLayoutComplete();
    inner->ActiveView()->EnforceFormattingCompleteForVisibleArea();
  });
  UIThreadQueue::Instance().ProcessQueue();
  return 0;
}
