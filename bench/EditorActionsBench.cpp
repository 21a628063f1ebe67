// One idle refresh of the editor's actions bound to an editor window whose
// generated document of about 500 pages is all selected: the time of each
// action's refresh and of all of them together, which must stay within one
// frame at 60 Hz (16 ms). The window runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/EditorWindowApplication.h"
#include "engine/control/InnerControl.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "platform/io/Stream.h"
#include "platform/threads/UIThread.h"
#include "widgets/RichEditActions.h"
#include "widgets/RichEditControlBase.h"

namespace zendrel::bench {
namespace {

// About 45 lines of 80 characters a page.
constexpr int32_t EditorActionsBenchLines = 500 * 45;

// An editor with the document selected and all 158 actions bound.
struct EditorActionsBenchWindow {
  EditorActionsBenchWindow() {
    EnsureEditorWindowApplication();
    Editor = std::make_unique<TdxRichEditControlBase>();
    std::string text;
    for (int32_t line = 0; line < EditorActionsBenchLines; ++line)
      text += "The quick brown fox jumps over the lazy dog, line " + std::to_string(line) +
              " of the generated document.\r\n";
    MemoryStream stream(std::vector<uint8_t>(text.begin(), text.end()));
    Editor->InnerControlObject()->LoadDocument(stream, TdxRichEditDocumentFormat::PlainText);
    TdxDocumentModel* model = Editor->DocumentModel();
    model->Selection()->SetStart(0);
    model->Selection()->SetEnd(model->MainPieceTable()->DocumentEndLogPosition());
    Actions = CreateRichEditActions();
    for (auto& action : Actions)
      action->SetControl(Editor.get());
    UIThreadQueue::Instance().ProcessQueue();
  }

  std::unique_ptr<TdxRichEditControlBase> Editor;
  std::vector<std::unique_ptr<TdxBasicAction>> Actions;
};

EditorActionsBenchWindow& EditorActionsBenchShared() {
  static EditorActionsBenchWindow* window = new EditorActionsBenchWindow();
  return *window;
}

// Every bound action once, as the idle updater does.
void BM_EditorActionsIdleUpdateAll(benchmark::State& AState) {
  EditorActionsBenchWindow& window = EditorActionsBenchShared();
  for (auto _ : AState)
    TdxActionIdleUpdater::Instance().UpdateAll();
  AState.counters["actions"] = static_cast<double>(window.Actions.size());
  AState.counters["per_action"] = benchmark::Counter(static_cast<double>(window.Actions.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_EditorActionsIdleUpdateAll)->Unit(benchmark::kMicrosecond);

// One action's refresh, by its index among the bound actions.
void BM_EditorActionsIdleUpdateOne(benchmark::State& AState) {
  EditorActionsBenchWindow& window = EditorActionsBenchShared();
  TdxBasicAction* action = window.Actions[static_cast<size_t>(AState.range(0))].get();
  for (auto _ : AState)
    action->Update();
  AState.SetLabel(action->objectName().toStdString());
}
BENCHMARK(BM_EditorActionsIdleUpdateOne)->DenseRange(0, 157)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zendrel::bench
