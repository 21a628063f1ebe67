// The document server: a plain-text file opened until the background worker
// reports DocumentFormatted (pages per second, one worker), the load call
// to the first formatted page, and an edit's layout reset (from the model's
// last EndUpdate until the server has reset the layout and reported it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <string>

#include "bench/CpuTime.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/server/InternalDocumentServer.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "platform/io/Stream.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel {
namespace {

bool Registered() {
  static const bool registered = [] {
    TdxParagraphBoxCollection::Register();
    RegisterPlainTextFormat();
    return true;
  }();
  return registered;
}

// About APages pages of plain text: lines of words, a paragraph each.
std::vector<uint8_t> PlainText(int32_t APages) {
  static const char* const words[] = {"layout", "page", "row",  "column", "text",  "server",
                                      "fox",    "the",  "over", "words",  "plain", "a"};
  std::string text;
  uint32_t seed = 17;
  const size_t size = size_t(APages) * 4300;
  while (text.size() < size) {
    for (int32_t w = 0; w < 60; ++w) {
      seed = seed * 1103515245u + 12345u;
      text += words[(seed >> 16) % 12];
      text += ' ';
    }
    text += "\r\n";
  }
  return std::vector<uint8_t>(text.begin(), text.end());
}

struct ServedDocument {
  bool Ready = Registered();
  std::unique_ptr<test::FakeFontsModel> Model = Construct<test::FakeFontsModel>(96.0f, 96.0f);
  IntfPtr<TdxInternalRichEditDocumentServer> DocumentServer =
      TdxInternalRichEditDocumentServer::Create(Model.get());
  TdxInnerRichEditDocumentServer* Server = DocumentServer->InnerServer();
  std::mutex Lock;
  std::condition_variable Formatted;
  bool Done = false;
  bool FirstPage = false;
  std::chrono::steady_clock::time_point FirstPageAt;

  ServedDocument() {
    Server->PageFormatted().Add([this](void*, TdxEventArgs&) {
      std::lock_guard<std::mutex> guard(Lock);
      if (!FirstPage) {
        FirstPage = true;
        FirstPageAt = std::chrono::steady_clock::now();
      }
    });
    Server->DocumentFormatted().Add([this](void*, TdxEventArgs&) {
      std::lock_guard<std::mutex> guard(Lock);
      Done = true;
      Formatted.notify_all();
    });
  }
  void Load(const std::vector<uint8_t>& ABytes) {
    MemoryStream stream{std::vector<uint8_t>(ABytes)};
    Server->LoadDocument(stream, TdxRichEditDocumentFormat::PlainText);
  }
  void WaitFormatted() {
    std::unique_lock<std::mutex> guard(Lock);
    Formatted.wait(guard, [this] { return Done; });
  }
};

void BM_OpenUntilDocumentFormatted(benchmark::State& AState) {
  const std::vector<uint8_t> bytes = PlainText(int32_t(AState.range(0)));
  int64_t pages = 0;
  double firstPage = 0;
  double cpuSeconds = 0;
  for (auto _ : AState) {
    ServedDocument document;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = bench::ProcessCpuSeconds();
    document.Load(bytes);
    // Laying out starts with the loaded text: an empty document laid out
    // before the load would report itself formatted first.
    document.Server->SetLayoutCalculationMode(TdxCalculationModeType::Automatic);
    document.WaitFormatted();
    cpuSeconds += bench::ProcessCpuSeconds() - cpuStart;
    AState.PauseTiming();
    firstPage += std::chrono::duration<double, std::milli>(document.FirstPageAt - start).count();
    pages += document.Server->ModelDocumentLayout()->Pages()->Count();
    AState.ResumeTiming();
  }
  AState.counters["pages"] = benchmark::Counter(double(pages), benchmark::Counter::kAvgIterations);
  AState.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
  AState.counters["first page ms"] =
      benchmark::Counter(firstPage, benchmark::Counter::kAvgIterations);
  // On a loaded machine the worker waits for a processor: pages per second
  // of the processor time both threads used tell what the code costs.
  AState.counters["pages/s cpu"] = double(pages) / std::max(cpuSeconds, 1e-9);
}
BENCHMARK(BM_OpenUntilDocumentFormatted)
    ->Arg(17)
    ->Arg(170)
    ->Arg(1700)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A character typed into page 5: only the model's last EndUpdate (where the
// server resets the layout) is timed.
void BM_EditResetsTheLayout(benchmark::State& AState) {
  ServedDocument document;
  document.Load(PlainText(int32_t(AState.range(0))));
  document.Server->SetLayoutCalculationMode(TdxCalculationModeType::Automatic);
  document.WaitFormatted();
  TdxPieceTable* main = document.Model->MainPieceTable();
  TdxDocumentLayout* layout = document.Server->ModelDocumentLayout();
  const int32_t position = layout->Pages()->GetItem(4)->GetFirstPosition(main).LogPosition() + 3;
  for (auto _ : AState) {
    document.Model->BeginUpdate();
    main->InsertText(position, u"x", false);
    const auto start = std::chrono::steady_clock::now();
    document.Model->EndUpdate();
    AState.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_EditResetsTheLayout)
    ->Arg(17)
    ->Arg(170)
    ->Arg(1700)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zendrel
