// Big documents in the editor window offscreen: a 20 MB plain-text file (0)
// and the generated 800-page .docx (1), opened from a file into a new
// window and laid out to the end. The goals: the process's peak resident
// size while opening and laying out at most ten times the text file and at
// most 300 MB with the .docx, and a character typed on page 1 on the screen
// (from the key to the end of the repaint) in under 16 ms. Beside them what
// the document costs: the model alone (the same file read into a model
// without a window) per paragraph, and what the window adds on top of it
// (the layout and the views) per page. The peak is the process's: run
// each case in a process of its own (--benchmark_filter=.../0), since the
// memory an earlier case leaves resident counts again.
#include <benchmark/benchmark.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/EditorWindowApplication.h"
#include "bench/PlainTextFile.h"
#include "engine/control/InnerControl.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/BoxStorage.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/views/RichEditView.h"
#include "formats/docx/OpenXmlFormat.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
#include "platform/threads/Timer.h"
#include "tests/engine/layout/GeneratedDocument.h"
#include "tests/support/DocxPackageBuilder.h"
#include "widgets/OfficeScrollbar.h"
#include "widgets/RichEditControlBase.h"

namespace zendrel::bench {
namespace {

constexpr int64_t PlainTextFileBytes = 20 << 20;
constexpr int32_t DocxPages = 800;
constexpr uint32_t DocxSeed = 17;

// The file of the case, written once per run.
const std::filesystem::path& BigDocumentFile(int64_t ACase) {
  static std::filesystem::path files[2];
  std::filesystem::path& path = files[ACase];
  if (path.empty()) {
    path = std::filesystem::temp_directory_path() /
           (ACase == 0 ? "zendrel-bench-window-20mb.txt" : "zendrel-bench-window-800.docx");
    const std::vector<uint8_t> bytes =
        ACase == 0 ? MakePlainTextFile(PlainTextFileBytes, CodePageUTF8)
                   : test::DocxPackageBuilder()
                         .Document(test::GenerateDocumentWordprocessingML(DocxPages, DocxSeed))
                         .Build();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  return path;
}

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"), in MB.
double ProcessStatusMegabytes(const std::string& AField) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(AField + ":", 0) == 0)
      return std::stod(line.substr(AField.size() + 1)) / 1024.0;
  return 0;
}

// Starts the peak resident size afresh from what is resident now.
void ResetPeakResidentSize() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

void WaitForLayout(TdxRichEditControlBase& AWindow) {
  if (TdxBackgroundFormatter* formatter = AWindow.InnerControlObject()->BackgroundFormatter())
    formatter->WaitForPrimaryLayoutComplete();
  (void)QTest::qWaitFor([&] { return !AWindow.IsControlUpdateLocked(); }, 60000);
  QTest::qWait(200);
}

// The live bytes of the file's model read without a window, and its
// paragraphs.
std::pair<int64_t, int32_t> ModelAlone(const std::filesystem::path& APath,
                                       TdxRichEditDocumentFormat AFormat) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  FileStream stream(APath.string(), FileMode::OpenRead);
  const int64_t before = LiveBytes();
  model->LoadDocument(stream, AFormat, u"");
  return {LiveBytes() - before, model->MainPieceTable()->Paragraphs()->Count()};
}

void BM_EditorWindowBigDocument(benchmark::State& AState) {
  EnsureEditorWindowApplication();
  RegisterDocxFormat();
  const int64_t fileCase = AState.range(0);
  const std::filesystem::path& path = BigDocumentFile(fileCase);
  const String fileName = FromUtf8(path.string());
  const auto [modelBytes, paragraphs] =
      ModelAlone(path, fileCase == 0 ? TdxRichEditDocumentFormat::PlainText
                                     : TdxRichEditDocumentFormat::OpenXml);
  ManualClock clock;
  Clock::SetInstance(&clock);
  {
    const double startMegabytes = ProcessStatusMegabytes("VmRSS");
    ResetPeakResidentSize();
    const int64_t before = LiveBytes();
    TdxRichEditControlBase window;
    window.resize(800, 600);
    window.InnerControlObject()->LoadDocument(fileName);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    window.activateWindow();
    window.setFocus();
    WaitForLayout(window);
    (void)QTest::qWaitFor([&] { return window.hasFocus(); }, 10000);
    const double peakMegabytes = ProcessStatusMegabytes("VmHWM");
    // Resident once laid out: how far below the peak the layout settles.
    const double laidOutMegabytes = ProcessStatusMegabytes("VmRSS");
    // The room the layout's boxes and rows took, live or free: it stays with
    // the process.
    const double boxStorageMegabytes =
        static_cast<double>(TdxBoxStorage::Instance().ReservedBytes()) / 1048576.0;
    const int64_t windowBytes = LiveBytes() - before;
    const int32_t pages =
        window.InnerControlObject()->ActiveView()->DocumentLayout()->Pages()->Count();
    // Keys typed on page 1, each after a pause, until the repaint of the
    // client area has shown them.
    std::vector<double> frames;
    for (auto _ : AState) {
      frames.push_back(TypeKeyToScreen(window, clock));
      AState.SetIterationTime(frames.back() / 1000);
    }
    if (!frames.empty())
      AState.counters["first_key_ms"] = frames.front();
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
      AState.counters["key_median_ms"] = frames[frames.size() / 2];
      AState.counters["key_max_ms"] = frames.back();
    }
    const double fileMegabytes = static_cast<double>(std::filesystem::file_size(path)) / 1048576.0;
    AState.counters["file_MB"] = fileMegabytes;
    AState.counters["start_MB"] = startMegabytes;
    AState.counters["peak_MB"] = peakMegabytes;
    AState.counters["peak_above_start_MB"] = peakMegabytes - startMegabytes;
    AState.counters["laid_out_MB"] = laidOutMegabytes;
    AState.counters["box_storage_MB"] = boxStorageMegabytes;
    AState.counters["peak_per_file_byte"] = peakMegabytes / fileMegabytes;
    AState.counters["pages"] = pages;
    AState.counters["paragraphs"] = paragraphs;
    AState.counters["model_bytes_per_paragraph"] =
        static_cast<double>(modelBytes) / std::max(paragraphs, 1);
    AState.counters["window_bytes_per_page"] =
        static_cast<double>(windowBytes - modelBytes) / std::max(pages, 1);
  }
  Clock::SetInstance(nullptr);
}
BENCHMARK(BM_EditorWindowBigDocument)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
