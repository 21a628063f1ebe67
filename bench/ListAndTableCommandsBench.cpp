// Bullets over N paragraphs and All Borders / AutoFit Window over a table of
// N rows of ten cells, through the commands on a real editor: each must grow
// linearly with the paragraphs or cells. Every timed run is undone outside
// the timing, so each starts from the same document; the layout the list
// command measures on is part of what it costs.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/EditorWindowApplication.h"
#include "engine/commands/NumberingListCommands.h"
#include "engine/commands/TableAutoFitCommands.h"
#include "engine/commands/TableCellsFormattingCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/tables/Table.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "platform/io/Stream.h"
#include "platform/threads/UIThread.h"
#include "widgets/RichEditControlBase.h"

namespace zendrel::bench {
namespace {

constexpr int32_t ListAndTableBenchColumns = 10;

struct ListAndTableBenchEditor {
  ListAndTableBenchEditor() {
    EnsureEditorWindowApplication();
    Editor = std::make_unique<TdxRichEditControlBase>();
  }
  TdxDocumentModel* Model() const { return Editor->DocumentModel(); }
  TdxInnerRichEditControl* Inner() const { return Editor->InnerControlObject(); }
  void Settle() {
    Inner()->Formatter()->WaitForPrimaryLayoutComplete();
    UIThreadQueue::Instance().ProcessQueue();
  }
  std::unique_ptr<TdxRichEditControlBase> Editor;
};

// Times ACommand, then undoes it outside the timing.
template <class TCommand, class FSelect>
void ListAndTableBenchRun(benchmark::State& AState, ListAndTableBenchEditor& AEditor,
                          FSelect&& ASelect) {
  for (auto _ : AState) {
    AState.PauseTiming();
    ASelect();
    AEditor.Settle();
    AState.ResumeTiming();
    TCommand command(AEditor.Editor.get());
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    command.UpdateUIState(state.get());
    command.ForceExecute(state.get());
    AState.PauseTiming();
    AEditor.Inner()->Undo();
    AEditor.Model()->History()->Clear();
    AEditor.Settle();
    AState.ResumeTiming();
  }
}

void BM_BulletsParagraphs(benchmark::State& AState) {
  const auto paragraphs = static_cast<int32_t>(AState.range(0));
  ListAndTableBenchEditor editor;
  std::string text;
  for (int32_t i = 0; i < paragraphs; ++i)
    text += "A short paragraph of text.\r\n";
  MemoryStream stream(std::vector<uint8_t>(text.begin(), text.end()));
  editor.Inner()->LoadDocument(stream, TdxRichEditDocumentFormat::PlainText);
  TdxDocumentModel* model = editor.Model();
  ListAndTableBenchRun<TdxToggleBulletedListCommand>(AState, editor, [model] {
    model->Selection()->SetStart(0);
    model->Selection()->SetEnd(model->MainPieceTable()->DocumentEndLogPosition());
  });
  AState.SetComplexityN(paragraphs);
}
BENCHMARK(BM_BulletsParagraphs)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A table of ARows rows of ten cells, the whole table selected.
template <class TCommand>
void ListAndTableBenchTable(benchmark::State& AState) {
  const auto rows = static_cast<int32_t>(AState.range(0));
  ListAndTableBenchEditor editor;
  TdxDocumentModel* model = editor.Model();
  model->BeginUpdate();
  TdxTable* table = model->MainPieceTable()->InsertTable(0, rows, ListAndTableBenchColumns);
  model->EndUpdate();
  model->History()->Clear();
  ListAndTableBenchRun<TCommand>(AState, editor, [model, table] {
    model->Selection()->ManuallySetTableSelectionStructureAndChangeSelection(
        table->Rows().First()->Cells().First(), table->Rows().Last()->Cells().Last());
  });
  AState.SetComplexityN(static_cast<int64_t>(rows) * ListAndTableBenchColumns);
}

void BM_AllBordersTable(benchmark::State& AState) {
  ListAndTableBenchTable<TdxToggleTableCellsAllBordersCommand>(AState);
}
BENCHMARK(BM_AllBordersTable)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_AutoFitWindowTable(benchmark::State& AState) {
  ListAndTableBenchTable<TdxToggleTableAutoFitWindowCommand>(AState);
}
BENCHMARK(BM_AutoFitWindowTable)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
} // namespace zendrel::bench
