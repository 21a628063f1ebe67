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
#include <cstdio>
#include <cstdlib>

#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/MeasurementAndDrawingStrategy.h"
#include "engine/layout/Page.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/views/RichEditView.h"
#include "fuzz/paste/PasteDrop.h"
#include "platform/core/CoreExceptions.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace {

// Ends the run on pages that are not those of the document: a change the
// layout was not told of leaves the pages over runs that are gone (reading
// them raises) and ending where the old text ended. The worker, still
// formatting them, fails only when it gets there first.
void CheckPagesCoverDocument(zendrel::TdxInnerRichEditControl* AInner) {
  using namespace zendrel;
  TdxWorkThreadSuspension held(AInner->BackgroundFormatter());
  TdxPageCollection* pages = AInner->ActiveView()->DocumentLayout()->Pages();
  TdxPieceTable* main = AInner->DocumentModel()->MainPieceTable();
  const int32_t end = main->DocumentEndLogPosition();
  int32_t last = -1;
  try {
    if (!pages->Empty())
      last = pages->Last()->GetLastPosition(main).LogPosition();
  } catch (const Exception&) {
    std::fprintf(stderr, "the pages hold runs the document no longer has\n");
    std::abort();
  }
  if (last != end) {
    std::fprintf(stderr, "the pages end at %d, the document at %d\n", last, end);
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  using namespace zendrel;
  fuzz::RegisterPasteFormats();
  static test::HeadlessControl control;
  TdxInnerRichEditControl* inner = control.Control.get();
  const auto show = [inner] {
    inner->BackgroundFormatter()->WaitForPrimaryLayoutComplete();
    inner->ActiveView()->EnforceFormattingCompleteForVisibleArea();
    CheckPagesCoverDocument(inner);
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
