// Opening Bullets and Numbering in a document of 10 to 60 lists, each its
// own: a third bulleted, a third numbered, a third outline lists, every one
// different, so that each gallery shows all of its kind. The dialog builds
// a small preview control per list on each of its three tabs; the time runs
// from the command to every preview's layout being complete (the worker's
// and the UI thread's share both: wall time). Linear in the lists; the goal
// is 400 ms at 30 lists. Offscreen; the runner cancels once all is laid out.
#include <benchmark/benchmark.h>

#include <QtWidgets/QListWidget>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/EditorWindowApplication.h"
#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/numbering/NumberingDialogs.h"
#include "engine/commands/DialogCommands.h"
#include "engine/commands/NumberingListCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "platform/io/Stream.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel::bench {
namespace {

void NumberingDialogBenchSelect(TdxDocumentModel* AModel, int32_t AParagraph) {
  auto* paragraph = AModel->MainPieceTable()->Paragraphs()->GetItem(AParagraph);
  AModel->BeginUpdate();
  AModel->Selection()->SetStart(paragraph->LogPosition());
  AModel->Selection()->SetEnd(paragraph->LogPosition());
  AModel->EndUpdate();
}

// AListCount lists on every other paragraph (a plain paragraph between
// keeps each its own); each list's first level starts at its own number
// so that no two are equal. The selection ends in a plain paragraph.
TdxRichEditControl& NumberingDialogBenchEditor(int32_t AListCount) {
  // Kept to the end of the process: the application outlives them.
  static auto* editors = new std::map<int32_t, std::unique_ptr<TdxRichEditControl>>();
  std::unique_ptr<TdxRichEditControl>& editor = (*editors)[AListCount];
  if (editor)
    return *editor;
  editor = std::make_unique<TdxRichEditControl>();
  std::string rtf = "{\\rtf1\\ansi";
  for (int32_t i = 0; i <= 2 * AListCount; ++i)
    rtf += "\\pard Paragraph " + std::to_string(i) + "\\par ";
  rtf += "}";
  MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  editor->InnerControlObject()->LoadDocument(stream, TdxRichEditDocumentFormat::Rtf);
  TdxDocumentModel* model = editor->DocumentModel();
  for (int32_t i = 0; i < AListCount; ++i) {
    NumberingDialogBenchSelect(model, 2 * i + 1);
    switch (i % 3) {
    case 0:
      TdxInsertBulletListCommand(editor.get()).Execute();
      break;
    case 1:
      TdxInsertSimpleListCommand(editor.get()).Execute();
      break;
    default:
      TdxInsertMultiLevelListCommand(editor.get()).Execute();
      break;
    }
    TdxAbstractNumberingList* list = model->AbstractNumberingLists()->Last();
    static_cast<TdxListLevel*>(list->Levels()->GetItem(0))->ListLevelProperties()->SetStart(i + 2);
  }
  NumberingDialogBenchSelect(model, 0);
  return *editor;
}

void BM_NumberingDialogOpen(benchmark::State& AState) {
  EnsureEditorWindowApplication();
  RegisterNumberingDialogForms();
  const int32_t lists = static_cast<int32_t>(AState.range(0));
  TdxRichEditControl& editor = NumberingDialogBenchEditor(lists);
  using TClock = std::chrono::steady_clock;
  TClock::time_point start;
  double seconds = 0;
  int32_t previews = 0;
  TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
    previews = 0;
    for (QListWidget* box : AForm.findChildren<QListWidget*>())
      for (int i = 0; i < box->count(); ++i)
        if (auto* preview =
                dynamic_cast<TdxSimpleRichEditControl*>(box->itemWidget(box->item(i)))) {
          if (TdxBackgroundFormatter* formatter =
                  preview->InnerControlObject()->BackgroundFormatter())
            formatter->WaitForPrimaryLayoutComplete();
          ++previews;
        }
    seconds += std::chrono::duration<double>(TClock::now() - start).count();
  });
  for (auto _ : AState) {
    const double before = seconds;
    start = TClock::now();
    TdxShowNumberingListFormCommand(&editor).Execute();
    AState.SetIterationTime(seconds - before);
  }
  for (TdxRichEditDialog dialog : NumberingDialogs())
    UnregisterDialogForm(dialog);
  AState.counters["previews"] = previews;
}
BENCHMARK(BM_NumberingDialogOpen)
    ->Arg(10)
    ->Arg(20)
    ->Arg(30)
    ->Arg(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
