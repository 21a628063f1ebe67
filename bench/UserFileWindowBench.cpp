// What a user does with a file of their own in the main window offscreen,
// each step timed to the paint that shows it: the open up to the first
// painted page and up to the complete layout, Page Down from the start to
// the end (each key a frame), Ctrl+End from the start, a character typed
// at the start of the document and in the first cell of its longest table,
// Select All with another font, Undo, and saving as .docx and .rtf. Run
// only with ZENDREL_BENCH_FILE naming the file (the benchmarks never carry
// a file of their own for it). Goals: a key under 50 ms to the screen, a
// page scrolled under 100 ms, a file of a few hundred KB open in under 1 s.
//
// Measured (taskset -c 13, Release), in ms, for a 28-page table (a 1.9 MB
// RTF file), 93 pages of DOCX (630 KB), 50 pages of HTML (185 KB) and a
// 2.4 MB .doc of 5 pages:
//   step                       table   docx   html   doc
//   open, first page              81     53     66    87
//   open, laid out               341    108    160   151
//   Page Down, median              17      4      5     5
//   Page Down, max                 23     16     11    28
//   key at the start, max          79     14     11    11
//   key in a table, max            86     10      -    11
//   font on all                   124     65     33    20
//   undo                          120     50     30     9
//   save .docx                    105     49     25    64
//   save .rtf                      76     28     12    52
// Only the edits near a long table pass 50 ms: LongTableTypingBench.cpp
// says why.
#include <benchmark/benchmark.h>

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/MainWindow.h"
#include "bench/EditorWindowApplication.h"
#include "engine/base/RichEditCommandId.h"
#include "engine/commands/Command.h"
#include "engine/control/InnerControl.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/Table.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "widgets/CustomRichEditControl.h"
#include "widgets/OfficeScrollbar.h"

namespace zendrel {
namespace {

namespace fs = std::filesystem;
using Milliseconds = std::chrono::duration<double, std::milli>;

double TimeToScreen(TdxRichEditControl& AEditor, const std::function<void()>& AStep) {
  // Keys come more than the typing buffer's interval apart, as a user's do,
  // so each one goes into the document at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  const auto start = std::chrono::steady_clock::now();
  AStep();
  QCoreApplication::processEvents();
  AEditor.repaint();
  return Milliseconds(std::chrono::steady_clock::now() - start).count();
}

void PutCaret(TdxRichEditControl& AEditor, int32_t ALogPosition) {
  TdxDocumentModel* model = AEditor.DocumentModel();
  model->BeginUpdate();
  model->Selection()->SetStart(ALogPosition);
  model->Selection()->SetEnd(ALogPosition);
  model->EndUpdate();
  QCoreApplication::processEvents();
  AEditor.repaint();
}

void WaitForLayout(TdxRichEditControl& AEditor) {
  if (TdxBackgroundFormatter* formatter = AEditor.InnerControlObject()->BackgroundFormatter())
    formatter->WaitForPrimaryLayoutComplete();
  QCoreApplication::processEvents();
}

// The first cell's paragraph of the table of the most paragraphs, or -1.
int32_t LongestTableStart(TdxPieceTable* APieceTable) {
  int32_t best = -1;
  int32_t bestLength = 0;
  TdxTableCollection* tables = APieceTable->Tables();
  for (int32_t i = 0; i < tables->Count(); ++i) {
    TdxTable* table = tables->GetTable(i);
    const int32_t length = table->EndParagraphIndex() - table->StartParagraphIndex();
    if (length > bestLength) {
      bestLength = length;
      best = table->StartParagraphIndex();
    }
  }
  return best < 0 ? -1 : APieceTable->Paragraphs()->GetItem(best)->LogPosition();
}

void BM_UserFileInTheWindow(benchmark::State& AState, const std::string& AFile) {
  EnsureEditorWindowApplication();
  RegisterApplicationFormats();
  const fs::path folder = fs::temp_directory_path() / "zendrel-user-file-bench";
  fs::create_directories(folder / "config");
  fs::create_directories(folder / "data");
  setenv("ZENDREL_CONFIG_DIR", (folder / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  SetQuestionHandler([](QWidget*, const QString&) { return TdxQuestionAnswer::No; });
  for (auto _ : AState) {
    const auto start = std::chrono::steady_clock::now();
    auto* window = new TfrmRibbonRichEditForm({QString::fromStdString(AFile)});
    window->show();
    TdxRichEditControl& editor = *window->RichEditControl;
    QTimer guard;
    bool timedOut = false;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { timedOut = true; });
    guard.start(120000);
    auto firstPainted = [&] {
      TdxRichEditView* view = editor.InnerControlObject()->ActiveView();
      return view && view->PageViewInfos()->Count() > 0 &&
             editor.PaintCount() > editor.BackgroundOnlyPaintCount();
    };
    while (!firstPainted() && !timedOut)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    AState.counters["open_first_page_ms"] =
        Milliseconds(std::chrono::steady_clock::now() - start).count();
    WaitForLayout(editor);
    AState.counters["open_layout_ms"] =
        Milliseconds(std::chrono::steady_clock::now() - start).count();
    (void)QTest::qWaitFor([&] { return !editor.IsControlUpdateLocked(); }, 10000);

    TdxPieceTable* main = editor.DocumentModel()->MainPieceTable();
    TdxSelection* selection = editor.DocumentModel()->Selection();
    const int32_t end = main->DocumentEndLogPosition();

    // Page Down to the end: each key a frame.
    PutCaret(editor, 0);
    std::vector<double> pages;
    for (int32_t step = 0; step < 10000 && selection->End() < end; ++step) {
      const int32_t before = selection->End();
      pages.push_back(TimeToScreen(editor, [&] { QTest::keyClick(&editor, Qt::Key_PageDown); }));
      if (selection->End() == before)
        break;
    }
    std::sort(pages.begin(), pages.end());
    if (!pages.empty()) {
      AState.counters["page_down_keys"] = static_cast<double>(pages.size());
      AState.counters["page_down_median_ms"] = pages[pages.size() / 2];
      AState.counters["page_down_max_ms"] = pages.back();
    }

    PutCaret(editor, 0);
    AState.counters["ctrl_end_ms"] =
        TimeToScreen(editor, [&] { QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier); });

    PutCaret(editor, 0);
    double typed = 0;
    for (int i = 0; i < 5; ++i)
      typed = std::max(typed, TimeToScreen(editor, [&] { QTest::keyClick(&editor, Qt::Key_K); }));
    AState.counters["type_at_start_max_ms"] = typed;

    const int32_t cell = LongestTableStart(main);
    if (cell >= 0) {
      PutCaret(editor, cell);
      double inTable = 0;
      for (int i = 0; i < 5; ++i)
        inTable =
            std::max(inTable, TimeToScreen(editor, [&] { QTest::keyClick(&editor, Qt::Key_K); }));
      AState.counters["type_in_table_max_ms"] = inTable;
    }
    WaitForLayout(editor);

    TdxInnerRichEditControl* inner = editor.InnerControlObject();
    AState.counters["select_all_font_ms"] = TimeToScreen(editor, [&] {
      inner->CreateCommand(TdxRichEditCommandId::SelectAll)->Execute();
      std::unique_ptr<TdxRichEditCommand> font =
          inner->CreateCommand(TdxRichEditCommandId::ChangeFontName);
      std::unique_ptr<IdxCommandUIState> state = font->CreateDefaultCommandUIState();
      font->UpdateUIState(state.get());
      if (auto* value = dynamic_cast<IdxValueBasedCommandUIState<String>*>(state.get()))
        value->SetValue(u"Liberation Mono");
      font->ForceExecute(state.get());
    });
    AState.counters["select_all_font_layout_ms"] =
        TimeToScreen(editor, [&] { WaitForLayout(editor); });
    AState.counters["undo_ms"] = TimeToScreen(editor, [&] { inner->Undo(); });
    WaitForLayout(editor);

    for (const auto& [name, format] :
         {std::pair{"save_docx_ms", TdxRichEditDocumentFormat::OpenXml},
          std::pair{"save_rtf_ms", TdxRichEditDocumentFormat::Rtf}}) {
      const fs::path out = folder / (std::string(name) + ".out");
      const auto saveStart = std::chrono::steady_clock::now();
      inner->SaveDocument(String(out.u16string()), format);
      AState.counters[name] = Milliseconds(std::chrono::steady_clock::now() - saveStart).count();
    }
    AState.PauseTiming();
    delete window;
    QApplication::processEvents();
    AState.ResumeTiming();
  }
  SetQuestionHandler(nullptr);
}

const bool UserFileRegistered = [] {
  const char* file = std::getenv("ZENDREL_BENCH_FILE");
  if (file && *file)
    benchmark::RegisterBenchmark("BM_UserFileInTheWindow", BM_UserFileInTheWindow,
                                 std::string(file))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  return true;
}();

} // namespace
} // namespace zendrel
