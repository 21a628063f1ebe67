// Fuzz target for dropped and pasted data shown in a control with its view
// and layout worker: the drop of PasteDrop.h, after which (and after its
// undo) the document is laid out to its end and the visible area finished.
// Slower than the paste target, which checks the readers alone.
//
// Each input ends as it started: the fresh document laid out, the worker
// idle, the owner's log and the measurer's text cache empty. An input that
// ends with more memory than it found is run again and the heap scanned for
// leaks; the layout of the fresh document finishing on the worker after the
// input, or the cache keeping each new text measured, made that most inputs.
#include <cstdint>

#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/MeasurementAndDrawingStrategy.h"
#include "fuzz/paste/PasteDrop.h"
#include "tests/engine/control/ControlTestSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  using namespace zendrel;
  fuzz::RegisterPasteFormats();
  static test::HeadlessControl control;
  TdxInnerRichEditControl* inner = control.Control.get();
  const auto show = [inner] {
    inner->BackgroundFormatter()->WaitForPrimaryLayoutComplete();
    inner->ActiveView()->EnforceFormattingCompleteForVisibleArea();
  };
  fuzz::DropAndCheck(&control.Owner, inner, AData, ASize, show);
  show();
  UIThreadQueue::Instance().ProcessQueue();
  control.Owner.Log.clear();
  // The cache may be cleared only while nothing measures.
  TdxBackgroundFormatter* formatter = inner->BackgroundFormatter();
  formatter->SuspendWorkThread();
  inner->MeasurementAndDrawingStrategy()->Measurer()->TextViewInfoCache().Clear();
  formatter->ResumeWorkThread();
  return 0;
}
