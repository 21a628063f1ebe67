// The Down arrow and Page Down through a laid-out document of 50 and 500
// print-layout pages of wrapping paragraphs with a table every 40
// paragraphs, through the commands on the real inner control: the time of
// one step must stay flat as the document grows (under a millisecond). At
// the document's end the caret goes back to its start outside the timing.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "bench/EditorWindowApplication.h"
#include "engine/commands/NavigationCommands.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/Table.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

// About 58 rows fill a page; each paragraph wraps into two rows.
struct CaretNavigationDocument {
  explicit CaretNavigationDocument(int32_t APages) {
    TdxDocumentModel* model = Control.Control->DocumentModel();
    TdxPieceTable* main = model->MainPieceTable();
    const String text = u"Words that wrap into a second row on a page this wide, and so the "
                        u"caret has two rows to walk in every paragraph of the document here.";
    const int32_t paragraphs = APages * 29;
    model->BeginUpdate();
    for (int32_t i = 0; i < paragraphs; ++i) {
      main->InsertText(main->DocumentEndLogPosition(), text, false);
      main->InsertParagraph(main->DocumentEndLogPosition(), false);
    }
    for (int32_t i = paragraphs - 40; i > 0; i -= 40)
      main->InsertTable(main->Paragraphs()->GetItem(i)->LogPosition(), 2, 3, 1800);
    model->EndUpdate();
    model->History()->Clear();
    // Ctrl+End waits for the layout of the whole document.
    TdxEndOfDocumentCommand(&Control.Owner).Execute();
    TdxStartOfDocumentCommand(&Control.Owner).Execute();
  }
  TdxSelection* Selection() const { return Control.Control->DocumentModel()->Selection(); }

  test::HeadlessControl Control;
};

CaretNavigationDocument& CaretNavigationDocumentOf(int32_t APages) {
  static auto& documents =
      KeptUntilBenchmarksEnd(new std::map<int32_t, std::unique_ptr<CaretNavigationDocument>>());
  std::unique_ptr<CaretNavigationDocument>& document = documents[APages];
  if (!document)
    document = std::make_unique<CaretNavigationDocument>(APages);
  return *document;
}

template <class TCommand>
void CaretNavigationSteps(benchmark::State& AState) {
  CaretNavigationDocument& document =
      CaretNavigationDocumentOf(static_cast<int32_t>(AState.range(0)));
  IdxRichEditControl* control = &document.Control.Owner;
  TdxSelection* selection = document.Selection();
  int64_t restarts = 0;
  for (auto _ : AState) {
    const int32_t before = selection->End();
    TCommand(control).Execute();
    if (selection->End() == before) {
      AState.PauseTiming();
      TdxStartOfDocumentCommand(control).Execute();
      ++restarts;
      AState.ResumeTiming();
    }
  }
  AState.counters["restarts"] = static_cast<double>(restarts);
}

void BM_CaretDownArrow(benchmark::State& AState) {
  CaretNavigationSteps<TdxNextLineCommand>(AState);
}
BENCHMARK(BM_CaretDownArrow)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_CaretPageDown(benchmark::State& AState) {
  CaretNavigationSteps<TdxNextScreenCommand>(AState);
}
BENCHMARK(BM_CaretPageDown)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zendrel
