// Reading RTF: the generated document (text with style, font, size and
// colour switches every few words) of 170, 340 and 680 pages. The rate
// (bytes per second) should stay flat as the file grows, so the time is
// linear; beside it the file size, the model left behind and the peak of
// what the reading itself holds on top of the model, per byte of file (the
// goal: below 3). A run of 100 000 font switches costs the same over a
// table of 1 000 fonts as over one of 10.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/model/DocumentModel.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/Construct.h"
#include "platform/Stream.h"
#include "tests/engine/layout/GeneratedDocument.h"

namespace zendrel::bench {
namespace {

constexpr int32_t PagesPerUnit = 170;

void Read(const std::string& ARtf, TdxDocumentModel& AModel) {
  MemoryStream stream(std::vector<uint8_t>(ARtf.begin(), ARtf.end()));
  TdxRtfImporter importer(&AModel, nullptr);
  importer.Import(&stream);
}

void BM_RtfRead(benchmark::State& AState) {
  CreateRtfKeywordTables();
  const std::string rtf = test::GenerateDocumentRtf(PagesPerUnit * int32_t(AState.range(0)), 17);
  int64_t transient = 0;
  int64_t model = 0;
  for (auto _ : AState) {
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    const int64_t before = LiveBytes();
    ResetPeakLiveBytes();
    Read(rtf, *document);
    model = LiveBytes() - before;
    transient = std::max(transient, PeakLiveBytes() - LiveBytes());
  }
  const auto size = static_cast<double>(rtf.size());
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) *
                           static_cast<int64_t>(rtf.size()));
  AState.counters["file_MB"] = size / (1 << 20);
  AState.counters["model_MB"] = static_cast<double>(model) / (1 << 20);
  AState.counters["peak_over_model_per_file_byte"] = static_cast<double>(transient) / size;
}
BENCHMARK(BM_RtfRead)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// 100 000 words, each in a font of its own number, twenty to a paragraph
// (a long paragraph costs the model's run edits, not the font lookup).
void BM_RtfFontSwitches(benchmark::State& AState) {
  CreateRtfKeywordTables();
  const auto fonts = static_cast<int32_t>(AState.range(0));
  std::string rtf = "{\\rtf1{\\fonttbl";
  for (int32_t f = 0; f < fonts; ++f)
    rtf += "{\\f" + std::to_string(f) + " Font " + std::to_string(f) + ";}";
  rtf += "}";
  for (int32_t i = 0; i < 100000; ++i)
    rtf += "\\f" + std::to_string(i % fonts) + (i % 20 == 19 ? " w\\par " : " w");
  rtf += "}";
  for (auto _ : AState) {
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Read(rtf, *document);
  }
}
BENCHMARK(BM_RtfFontSwitches)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
