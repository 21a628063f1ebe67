// Bold through the command on a document of 1 M characters whose runs
// alternate italic and upright: all selected, the time and the undo memory
// must grow linearly with the number of runs, in one undo step; with a bare
// caret inside a word they must stay constant. Each iteration is undone
// outside the timing, so every one starts from the same document.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/EditorWindowApplication.h"
#include "engine/commands/CharacterCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunPropertyModifier.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "platform/io/Stream.h"
#include "platform/threads/UIThread.h"
#include "widgets/RichEditControlBase.h"

namespace zendrel::bench {
namespace {

constexpr int32_t FormattingCommandsBenchCharacters = 1000000;

// An editor over lines of words (80 characters and a paragraph mark each)
// whose text is cut into ARuns runs of alternating italic.
struct FormattingCommandsBenchEditor {
  explicit FormattingCommandsBenchEditor(int32_t ARuns) {
    EnsureEditorWindowApplication();
    Editor = std::make_unique<TdxRichEditControlBase>();
    std::string text;
    const std::string line =
        "The quick brown fox jumps over the lazy dog and runs back into the woods again.";
    while (static_cast<int32_t>(text.size()) < FormattingCommandsBenchCharacters)
      text += line + "\r\n";
    text.resize(FormattingCommandsBenchCharacters);
    MemoryStream stream(std::vector<uint8_t>(text.begin(), text.end()));
    Editor->InnerControlObject()->LoadDocument(stream, TdxRichEditDocumentFormat::PlainText);
    TdxDocumentModel* model = Editor->DocumentModel();
    TdxPieceTable* main = model->MainPieceTable();
    const int32_t length = main->DocumentEndLogPosition();
    const int32_t span = length / ARuns;
    auto italic = CreateRunFontItalicModifier(true);
    model->BeginUpdate();
    for (int32_t start = span; start + span <= length; start += 2 * span)
      main->ApplyCharacterFormatting(start, span, italic.get());
    model->EndUpdate();
    model->History()->Clear();
    UIThreadQueue::Instance().ProcessQueue();
  }
  TdxDocumentModel* Model() const { return Editor->DocumentModel(); }

  std::unique_ptr<TdxRichEditControlBase> Editor;
};

// Bold over the selection AStart..AEnd through the command, undone after
// each timed run; reports the undo steps and the undo memory one run adds.
void FormattingCommandsBenchBold(benchmark::State& AState, int32_t AStart, int32_t AEnd,
                                 FormattingCommandsBenchEditor& AEditor) {
  TdxDocumentModel* model = AEditor.Model();
  TdxRichEditControlBase* editor = AEditor.Editor.get();
  int64_t undoBytes = 0;
  int32_t undoSteps = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    model->Selection()->SetStart(AStart);
    model->Selection()->SetEnd(AEnd);
    const int64_t before = LiveBytes();
    AState.ResumeTiming();
    TdxToggleFontBoldCommand(editor).Execute();
    AState.PauseTiming();
    undoBytes = LiveBytes() - before;
    undoSteps = model->History()->Count();
    AEditor.Editor->InnerControlObject()->Undo();
    model->History()->Clear();
    UIThreadQueue::Instance().ProcessQueue();
    AState.ResumeTiming();
  }
  AState.counters["runs"] = static_cast<double>(model->MainPieceTable()->Runs()->Count());
  AState.counters["undo_steps"] = undoSteps;
  AState.counters["undo_bytes"] = static_cast<double>(undoBytes);
}

// The editor is freed when the benchmarks end, while the application
// stands: freed by the process's exit its layout thread ended after the font
// technology's global state and crashed.
FormattingCommandsBenchEditor& FormattingCommandsBenchShared(int32_t ARuns) {
  static std::unique_ptr<FormattingCommandsBenchEditor>& editor =
      KeptUntilBenchmarksEnd(new std::unique_ptr<FormattingCommandsBenchEditor>());
  static int32_t runs = 0;
  if (!editor || runs != ARuns) {
    editor.reset();
    editor = std::make_unique<FormattingCommandsBenchEditor>(ARuns);
    runs = ARuns;
  }
  return *editor;
}

// Select All, then Bold: linear in the runs.
void BM_FormattingCommandsBoldAll(benchmark::State& AState) {
  FormattingCommandsBenchEditor& editor =
      FormattingCommandsBenchShared(static_cast<int32_t>(AState.range(0)));
  FormattingCommandsBenchBold(
      AState, 0, editor.Model()->MainPieceTable()->DocumentEndLogPosition() + 1, editor);
}
BENCHMARK(BM_FormattingCommandsBoldAll)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A bare caret inside a word in the middle: constant in the runs.
void BM_FormattingCommandsBoldCaret(benchmark::State& AState) {
  FormattingCommandsBenchEditor& editor =
      FormattingCommandsBenchShared(static_cast<int32_t>(AState.range(0)));
  // Inside "quick" of a line in the middle of the document.
  TdxSimpleParagraphCollection* paragraphs = editor.Model()->MainPieceTable()->Paragraphs();
  const int32_t caret = paragraphs->GetItem(paragraphs->Count() / 2)->LogPosition() + 6;
  FormattingCommandsBenchBold(AState, caret, caret, editor);
}
BENCHMARK(BM_FormattingCommandsBoldCaret)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(50);

} // namespace
} // namespace zendrel::bench
