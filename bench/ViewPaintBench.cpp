// Painting the simple view offscreen: after select-all of 17, 170 and 1 700
// pages only the visible pages' selection is drawn, so the time should stay
// flat (the first paint, which places the selection, grows with it); and from a character typed
// into a document of a million characters to the repainted view, which should take under a
// millisecond.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "bench/EditorWindowApplication.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/views/Caret.h"
#include "engine/views/SelectionLayout.h"
#include "tests/engine/views/ViewTestSupport.h"

namespace zendrel {
namespace {

// A laid-out document of about APages simple-view pages of AText rows.
struct PaintedDocument : test::ViewFixture {
  PaintedDocument(int32_t APages, const char16_t* AText) {
    // A simple-view page holds about 100 rows of short text at 400 pixels.
    AddParagraphs(APages * 100, AText);
    Control({400, 300}).FormatAll();
    Control().DrainUIQueue();
  }
  // The selection changed: the view's caret and selection are placed anew.
  void Select(int32_t AStart, int32_t AEnd) {
    Model->Selection()->SetInterval(AStart, AEnd);
    View()->CaretPosition()->Invalidate();
    View()->SelectionLayout()->Invalidate();
  }
};

PaintedDocument& SelectAllDocumentOf(int32_t APages) {
  static auto& documents =
      KeptUntilBenchmarksEnd(new std::map<int32_t, std::unique_ptr<PaintedDocument>>());
  std::unique_ptr<PaintedDocument>& document = documents[APages];
  if (!document)
    document = std::make_unique<PaintedDocument>(APages, u"Some words of text");
  return *document;
}

// Select-all, then paints: each draws the visible pages' part of the
// selection only.
void BM_PaintAfterSelectAll(benchmark::State& AState) {
  PaintedDocument& document = SelectAllDocumentOf(static_cast<int32_t>(AState.range(0)));
  const int32_t pages = document.ViewPages()->Count();
  document.View()->ScrollToPage(pages / 2);
  document.Select(0, document.PieceTable()->DocumentEndLogPosition() + 1);
  for (auto _ : AState)
    benchmark::DoNotOptimize(document.Control().Paint());
  AState.counters["pages"] = pages;
}
BENCHMARK(BM_PaintAfterSelectAll)->Arg(17)->Arg(170)->Arg(1700)->Unit(benchmark::kMicrosecond);

// The first paint after select-all places the selection over every selected
// row: it grows with the document.
void BM_FirstPaintAfterSelectAll(benchmark::State& AState) {
  PaintedDocument& document = SelectAllDocumentOf(static_cast<int32_t>(AState.range(0)));
  const int32_t pages = document.ViewPages()->Count();
  document.View()->ScrollToPage(pages / 2);
  for (auto _ : AState) {
    document.Select(0, document.PieceTable()->DocumentEndLogPosition() + 1);
    benchmark::DoNotOptimize(document.Control().Paint());
  }
  AState.counters["pages"] = pages;
}
BENCHMARK(BM_FirstPaintAfterSelectAll)->Arg(17)->Arg(170)->Arg(1700)->Unit(benchmark::kMicrosecond);

// About a million characters: 12 500 paragraphs of 80.
void BM_TypedCharacterToRepaintedView(benchmark::State& AState) {
  static PaintedDocument document(
      125, u"Typed text goes into a paragraph of eighty characters in a large document now.");
  const int32_t pages = document.ViewPages()->Count();
  document.View()->ScrollToPage(pages / 2);
  int32_t position = document.ViewPages()
                         ->GetItem(pages / 2)
                         ->GetFirstPosition(document.PieceTable())
                         .LogPosition() +
                     10;
  // Prose as a user types it: words and spaces, and a new paragraph now and
  // then, so what one keystroke costs does not depend on how many the
  // benchmark library chose to run (one endless word would be measured
  // whole at every keystroke).
  static const String typed =
      u"Typed words go into the paragraph, one key at a time, and a new paragraph "
      u"begins when this one is long enough to fill a few rows of the page.\r";
  size_t next = 0;
  for (auto _ : AState) {
    const char16_t key = typed[next];
    next = (next + 1) % typed.size();
    document.Model->BeginUpdate();
    if (key == u'\r')
      document.PieceTable()->InsertParagraph(position, false);
    else
      document.PieceTable()->InsertText(position, String(1, key), false);
    document.Model->EndUpdate();
    ++position;
    document.Select(position, position);
    // The paint lays out what the view shows first; the rest of the
    // document follows on the worker.
    benchmark::DoNotOptimize(document.Control().Paint());
  }
  AState.counters["characters"] = document.PieceTable()->DocumentEndLogPosition();
}
BENCHMARK(BM_TypedCharacterToRepaintedView)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zendrel
