// Typing and deleting through the editing commands on a document of up to
// 1 M characters: one insert-text command per keystroke must cost the same
// at 10 k and at 1 M characters (each is one undo step with the caret's
// typing formatting), with the editor's layout and without it (a control
// without views, which lays nothing out: under 0.5 ms a keystroke); Select
// All, Delete and Undo must grow linearly with the document.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/EditorWindowApplication.h"
#include "engine/commands/DeleteCommands.h"
#include "engine/commands/InsertTextCommand.h"
#include "engine/commands/SelectAllCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "platform/io/Stream.h"
#include "platform/threads/UIThread.h"
#include "tests/engine/control/ControlTestSupport.h"
#include "widgets/RichEditControlBase.h"

namespace zendrel::bench {
namespace {

constexpr int32_t EditingCommandsBenchKeystrokes = 10000;

// An editor over ACharacters characters of lines of words (80 characters
// and a paragraph mark each).
std::unique_ptr<TdxRichEditControlBase> EditingCommandsBenchEditor(int32_t ACharacters) {
  EnsureEditorWindowApplication();
  auto editor = std::make_unique<TdxRichEditControlBase>();
  std::string text;
  const std::string line =
      "The quick brown fox jumps over the lazy dog and runs back into the woods again.";
  while (static_cast<int32_t>(text.size()) < ACharacters)
    text += line + "\r\n";
  text.resize(static_cast<size_t>(ACharacters));
  MemoryStream stream(std::vector<uint8_t>(text.begin(), text.end()));
  editor->InnerControlObject()->LoadDocument(stream, TdxRichEditDocumentFormat::PlainText);
  editor->DocumentModel()->History()->Clear();
  UIThreadQueue::Instance().ProcessQueue();
  return editor;
}

// 10 k keystrokes in the middle of the document, one command each; the
// time per keystroke must not depend on the document's size.
void BM_EditingCommandsTyping(benchmark::State& AState) {
  std::unique_ptr<TdxRichEditControlBase> editor =
      EditingCommandsBenchEditor(static_cast<int32_t>(AState.range(0)));
  TdxDocumentModel* model = editor->DocumentModel();
  const int32_t middle = model->MainPieceTable()->DocumentEndLogPosition() / 2;
  const String key(1, u'k');
  for (auto _ : AState) {
    AState.PauseTiming();
    model->Selection()->SetInterval(middle, middle);
    AState.ResumeTiming();
    for (int32_t i = 0; i < EditingCommandsBenchKeystrokes; ++i) {
      TdxInsertTextCommand command(editor.get());
      command.SetText(key);
      command.SetCommandSourceType(TdxCommandSourceType::Keyboard);
      command.Execute();
    }
    AState.PauseTiming();
    UIThreadQueue::Instance().ProcessQueue();
    AState.ResumeTiming();
  }
  AState.counters["undo_steps"] = static_cast<double>(model->History()->Count());
  AState.SetItemsProcessed(AState.iterations() * EditingCommandsBenchKeystrokes);
}
BENCHMARK(BM_EditingCommandsTyping)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The same keystrokes on a control without views: the command flow alone,
// with nothing laid out.
void BM_EditingCommandsTypingWithoutLayout(benchmark::State& AState) {
  test::HeadlessControl control(nullptr, false);
  TdxDocumentModel* model = control.Control->DocumentModel();
  const std::string line =
      "The quick brown fox jumps over the lazy dog and runs back into the woods again.\r";
  String text;
  while (static_cast<int64_t>(text.size()) < AState.range(0))
    text.append(line.begin(), line.end());
  text.resize(static_cast<size_t>(AState.range(0)));
  model->MainPieceTable()->InsertPlainText(0, text, false);
  model->History()->Clear();
  const int32_t middle = model->MainPieceTable()->DocumentEndLogPosition() / 2;
  const String key(1, u'k');
  for (auto _ : AState) {
    AState.PauseTiming();
    model->Selection()->SetInterval(middle, middle);
    AState.ResumeTiming();
    for (int32_t i = 0; i < EditingCommandsBenchKeystrokes; ++i) {
      TdxInsertTextCommand command(&control.Owner);
      command.SetText(key);
      command.SetCommandSourceType(TdxCommandSourceType::Keyboard);
      command.Execute();
    }
  }
  AState.counters["undo_steps"] = static_cast<double>(model->History()->Count());
  AState.counters["characters"] =
      static_cast<double>(model->MainPieceTable()->DocumentEndLogPosition());
  AState.SetItemsProcessed(AState.iterations() * EditingCommandsBenchKeystrokes);
}
BENCHMARK(BM_EditingCommandsTypingWithoutLayout)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Select All, Delete and Undo through the commands: linear in the document.
void BM_EditingCommandsSelectAllDeleteUndo(benchmark::State& AState) {
  std::unique_ptr<TdxRichEditControlBase> editor =
      EditingCommandsBenchEditor(static_cast<int32_t>(AState.range(0)));
  TdxDocumentModel* model = editor->DocumentModel();
  for (auto _ : AState) {
    TdxSelectAllCommand(editor.get()).Execute();
    TdxDeleteCommand(editor.get()).Execute();
    editor->InnerControlObject()->Undo();
    AState.PauseTiming();
    model->History()->Clear();
    UIThreadQueue::Instance().ProcessQueue();
    AState.ResumeTiming();
  }
  AState.counters["characters"] =
      static_cast<double>(model->MainPieceTable()->DocumentEndLogPosition());
}
BENCHMARK(BM_EditingCommandsSelectAllDeleteUndo)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
} // namespace zendrel::bench
