// Zendrel's start with a document: from making the main window with a file
// on its command line to the first paint of page 1 (offscreen), over
// generated RTF files of 1, 10, 100 and 1 000 pages, with the reader's own
// time on the same file beside it. Past the reading, the start should not
// grow with the document (only what is shown is laid out and painted);
// 100 pages should open in under 1 s.
#include <benchmark/benchmark.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "bench/EditorWindowApplication.h"
#include "engine/control/InnerControl.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/core/Construct.h"
#include "platform/io/Stream.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel {
namespace {

namespace fs = std::filesystem;

constexpr int ParagraphsPerPage = 12;

const fs::path& StartupFolder() {
  static const fs::path folder = [] {
    const fs::path path = fs::temp_directory_path() / "zendrel-startup-bench";
    fs::create_directories(path / "config");
    fs::create_directories(path / "data");
    // The bench's own settings, never the user's.
    setenv("ZENDREL_CONFIG_DIR", (path / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (path / "data").c_str(), 1);
    return path;
  }();
  return folder;
}

// An RTF file of about APages pages of plain, bold and italic paragraphs.
QString StartupDocument(int APages) {
  const fs::path file = StartupFolder() / ("pages-" + std::to_string(APages) + ".rtf");
  if (!fs::exists(file)) {
    std::ofstream out(file, std::ios::binary);
    out << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24\n";
    for (int i = 0; i < APages * ParagraphsPerPage; ++i)
      out << (i % 3 == 1   ? "{\\b "
              : i % 3 == 2 ? "{\\i "
                           : "{")
          << "Paragraph " << i
          << " of the generated document, long enough to fill most of a line and to wrap onto "
             "a second one so the layout has real work to do on every page.}\\par\n";
    out << "}\n";
  }
  return QString::fromStdString(file.string());
}

bool FirstPagePainted(TfrmRibbonRichEditForm& AWindow) {
  TdxRichEditControl* editor = AWindow.RichEditControl;
  TdxRichEditView* view = editor->InnerControlObject()->ActiveView();
  return view && view->PageViewInfos()->Count() > 0 &&
         editor->PaintCount() > editor->BackgroundOnlyPaintCount();
}

void BM_ShellStartToFirstPaint(benchmark::State& AState) {
  EnsureEditorWindowApplication();
  RegisterApplicationFormats();
  const QString file = StartupDocument(static_cast<int>(AState.range(0)));
  SetQuestionHandler([](QWidget*, const QString&) { return TdxQuestionAnswer::No; });
  for (auto _ : AState) {
    auto* window = new TfrmRibbonRichEditForm({file});
    window->show();
    // Woken by each event rather than polled, so the time is the paint's,
    // not a poll interval's.
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { timedOut = true; });
    guard.start(60000);
    while (!FirstPagePainted(*window) && !timedOut)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (timedOut)
      AState.SkipWithError("page 1 was never painted");
    AState.counters["paragraphs"] = static_cast<double>(
        window->RichEditControl->DocumentModel()->MainPieceTable()->Paragraphs()->Count());
    AState.PauseTiming();
    delete window;
    QApplication::processEvents();
    AState.ResumeTiming();
  }
  SetQuestionHandler(nullptr);
}
BENCHMARK(BM_ShellStartToFirstPaint)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

// The reader alone: the same file's bytes into a new model.
void BM_ShellStartupReader(benchmark::State& AState) {
  EnsureEditorWindowApplication();
  const QString file = StartupDocument(static_cast<int>(AState.range(0)));
  std::ifstream in(file.toStdString(), std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  for (auto _ : AState) {
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    MemoryStream stream(bytes);
    TdxRtfImporter importer(model.get(), nullptr);
    importer.Import(&stream);
    benchmark::DoNotOptimize(model->MainPieceTable()->Paragraphs()->Count());
  }
}
BENCHMARK(BM_ShellStartupReader)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel
