// Typing into a 20 MB plain-text file in Zendrel's main window (offscreen,
// 1280 x 800), measured as the user sees it: from the key to the end of the
// window's own repaint that shows it (no repaint forced by the benchmark).
// Cases: on page 1 at once after the first paint, while the worker still
// lays the file out (0); on page 1 once the layout is complete (1); on the
// last page (2). After each key the layout starts again from the edited
// page and the worker lays every later page out again; the paint must not
// wait for that. The goals: the first key and every key at most 16 ms, and
// the start to the first paint of page 1 at most 0.6 s (start_ms). The
// window's memory for the same file is EditorWindowMemoryBench's.
#include <benchmark/benchmark.h>

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "bench/EditorWindowApplication.h"
#include "bench/PlainTextFile.h"
#include "engine/control/InnerControl.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/server/ServerOptions.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel {
namespace {

namespace fs = std::filesystem;
using Milliseconds = std::chrono::duration<double, std::milli>;

const fs::path& BigTextFile() {
  static const fs::path path = [] {
    const fs::path folder = fs::temp_directory_path() / "zendrel-big-text-bench";
    fs::create_directories(folder / "config");
    fs::create_directories(folder / "data");
    // The bench's own settings, never the user's.
    setenv("ZENDREL_CONFIG_DIR", (folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    const fs::path file = folder / "20mb.txt";
    const std::vector<uint8_t> bytes = bench::MakePlainTextFile(20 << 20, CodePageUTF8);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return file;
  }();
  return path;
}

bool PagePainted(TdxRichEditControl& AEditor) {
  TdxRichEditView* view = AEditor.InnerControlObject()->ActiveView();
  return view && view->PageViewInfos()->Count() > 0 &&
         AEditor.PaintCount() > AEditor.BackgroundOnlyPaintCount();
}

// Runs the event loop until ACondition holds, woken by each event.
void RunUntil(const std::function<bool()>& ACondition) {
  QTimer guard;
  guard.start(5);
  while (!ACondition())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A key typed after a pause, to the end of the first paint after it that
// shows the document.
double KeyToRepaint(TdxRichEditControl& AEditor) {
  QTest::qWait(150);
  const int32_t paints = AEditor.PaintCount();
  const int32_t empty = AEditor.BackgroundOnlyPaintCount();
  const auto start = std::chrono::steady_clock::now();
  QTest::keyClick(&AEditor, Qt::Key_K);
  RunUntil(
      [&] { return AEditor.PaintCount() - paints > AEditor.BackgroundOnlyPaintCount() - empty; });
  return Milliseconds(std::chrono::steady_clock::now() - start).count();
}

void BM_BigTextTypingToRepaint(benchmark::State& AState) {
  EnsureEditorWindowApplication();
  RegisterApplicationFormats();
  const fs::path& file = BigTextFile();
  SetQuestionHandler([](QWidget*, const QString&) { return TdxQuestionAnswer::No; });
  {
    const auto start = std::chrono::steady_clock::now();
    TfrmRibbonRichEditForm window({QString::fromStdString(file.string())});
    window.resize(1280, 800);
    window.show();
    TdxRichEditControl* editor = window.RichEditControl;
    // The file opens once the window is on the screen: the start ends at
    // the first paint of its document, not of the empty one before it.
    RunUntil([&] {
      return !editor->Options()->DocumentSaveOptions()->CurrentFileName().empty() &&
             PagePainted(*editor);
    });
    AState.counters["start_ms"] = Milliseconds(std::chrono::steady_clock::now() - start).count();
    editor->activateWindow();
    editor->setFocus();
    if (AState.range(0) > 0)
      editor->InnerControlObject()->BackgroundFormatter()->WaitForPrimaryLayoutComplete();
    if (AState.range(0) == 2)
      QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    std::vector<double> frames;
    for (auto _ : AState) {
      frames.push_back(KeyToRepaint(*editor));
      AState.SetIterationTime(frames.back() / 1000);
    }
    if (!frames.empty()) {
      AState.counters["first_key_ms"] = frames.front();
      std::sort(frames.begin(), frames.end());
      AState.counters["key_median_ms"] = frames[frames.size() / 2];
      AState.counters["key_max_ms"] = frames.back();
    }
  }
  SetQuestionHandler(nullptr);
}
BENCHMARK(BM_BigTextTypingToRepaint)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel
