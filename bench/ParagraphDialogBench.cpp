// Opening the paragraph dialog over a selection of 100 to 30,000
// paragraphs: the command merges the paragraphs' properties (linear in
// them), then the dialog is created, loaded from the merged values and
// about to be shown, which must not depend on the selection. The timed part
// is the dialog's, in the thread's CPU time; the whole command's time is a
// counter beside it. Offscreen; the runner cancels at once. The dialog
// runs right after the merge, in the caches the merge left: up to their
// size a larger selection leaves them colder, so the cold-cache run, where
// every size starts equally cold, shows the dialog's own cost.
#include <benchmark/benchmark.h>

#include <time.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/EditorWindowApplication.h"
#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/text/ParagraphDialog.h"
#include "engine/commands/ShowFormCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "platform/io/Stream.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel::bench {
namespace {

double ParagraphDialogBenchCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// An editor with AParagraphs paragraphs of mixed indents, all selected.
TdxRichEditControl& ParagraphDialogBenchEditor(int32_t AParagraphs) {
  static auto& editors =
      KeptUntilBenchmarksEnd(new std::map<int32_t, std::unique_ptr<TdxRichEditControl>>());
  std::unique_ptr<TdxRichEditControl>& editor = editors[AParagraphs];
  if (!editor) {
    editor = std::make_unique<TdxRichEditControl>();
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
    for (int32_t i = 0; i < AParagraphs; ++i)
      rtf += "\\pard\\li" + std::to_string(i % 3 * 360) + " Paragraph " + std::to_string(i) +
             " of the selection.\\par ";
    rtf += "}";
    MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    editor->InnerControlObject()->LoadDocument(stream, TdxRichEditDocumentFormat::Rtf);
    TdxDocumentModel* model = editor->DocumentModel();
    model->Selection()->SetStart(0);
    model->Selection()->SetEnd(model->MainPieceTable()->DocumentEndLogPosition());
  }
  return *editor;
}

// ACold: every cache line of a 64 MB buffer is written before each command,
// so every selection size leaves the dialog the same cold caches.
void ParagraphDialogBenchOpen(benchmark::State& AState, bool ACold) {
  EnsureEditorWindowApplication();
  TdxRichEditControl& editor = ParagraphDialogBenchEditor(static_cast<int32_t>(AState.range(0)));
  double formStart = 0;
  double formOpen = 0;
  RegisterDialogForm(TdxRichEditDialog::Paragraph, [&formStart](QWidget* AOwner) {
    formStart = ParagraphDialogBenchCpuSeconds();
    return std::make_unique<TdxRichEditParagraphDialogForm>(AOwner);
  });
  TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase&) {
    formOpen += ParagraphDialogBenchCpuSeconds() - formStart;
  });
  double command = 0;
  std::vector<char> caches(ACold ? 64 << 20 : 0);
  for (auto _ : AState) {
    for (size_t i = 0; i < caches.size(); i += 64)
      ++caches[i];
    benchmark::DoNotOptimize(caches.data());
    const double start = ParagraphDialogBenchCpuSeconds();
    const double openBefore = formOpen;
    TdxShowParagraphFormCommand(&editor).Execute();
    command += ParagraphDialogBenchCpuSeconds() - start;
    AState.SetIterationTime(formOpen - openBefore);
  }
  UnregisterDialogForm(TdxRichEditDialog::Paragraph);
  const double iterations = static_cast<double>(AState.iterations());
  AState.counters["command_ms"] = command / iterations * 1e3;
  AState.counters["dialog_ms"] = formOpen / iterations * 1e3;
}

void BM_ParagraphDialogOpen(benchmark::State& AState) {
  ParagraphDialogBenchOpen(AState, false);
}
void BM_ParagraphDialogOpenColdCaches(benchmark::State& AState) {
  ParagraphDialogBenchOpen(AState, true);
}
BENCHMARK(BM_ParagraphDialogOpen)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParagraphDialogOpenColdCaches)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(30000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
