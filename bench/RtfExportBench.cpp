// Writing RTF: the generated document (text with style, font, size and
// colour switches every few words) of 170, 340 and 680 pages, loaded first.
// The goal for 170 pages: under 0.3 s single-threaded, with the peak the
// writing holds on top of the model below 3 times the output size; time and
// memory should grow linearly with the pages (the rate stays flat).
// And a nesting of tables of one cell each, 200, 600 and 2,000 deep, built
// in code: the time should grow about linearly with the depth.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/NestedTablesModel.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/ExportOptions.h"
#include "formats/rtf/RtfExporter.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/Construct.h"
#include "platform/Encoding.h"
#include "platform/Stream.h"
#include "tests/engine/layout/GeneratedDocument.h"

namespace zendrel::bench {
namespace {

constexpr int32_t PagesPerUnit = 170;

void WriteGeneratedDocument(benchmark::State& AState, int32_t APages) {
  CreateRtfKeywordTables();
  const std::string rtf = test::GenerateDocumentRtf(APages, 17);
  auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
  {
    MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    TdxRtfImporter importer(document.get(), nullptr);
    importer.Import(&stream);
  }
  std::unique_ptr<TdxRtfDocumentExporterOptions> options =
      Construct<TdxRtfDocumentExporterOptions>();
  options->SetActualEncoding(TextEncoding::GetEncoding(CodePageWindows1252));
  int64_t written = 0;
  int64_t peak = 0;
  for (auto _ : AState) {
    const int64_t before = LiveBytes();
    ResetPeakLiveBytes();
    TdxRtfExporter exporter(document.get(), options.get());
    std::unique_ptr<TdxChunkedStringBuilder> text = exporter.ExportSaveMemory();
    written = text->Length();
    peak = std::max(peak, PeakLiveBytes() - before);
  }
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) * written);
  AState.counters["output_MB"] = static_cast<double>(written) / (1 << 20);
  // The output is ASCII: one byte per character once encoded.
  AState.counters["peak_per_output_byte"] =
      static_cast<double>(peak) / static_cast<double>(std::max<int64_t>(written, 1));
}
void BM_RtfWrite(benchmark::State& AState) {
  WriteGeneratedDocument(AState, PagesPerUnit * int32_t(AState.range(0)));
}
BENCHMARK(BM_RtfWrite)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// By pages: 200 pages should be written at 20 MB/s or more, and the rate
// stay flat from 50 to 800 pages.
void BM_RtfWritePages(benchmark::State& AState) {
  WriteGeneratedDocument(AState, int32_t(AState.range(0)));
}
BENCHMARK(BM_RtfWritePages)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

// A nesting of N one-cell tables: the time should grow linearly with N
// (600 to 2,000 levels about 3.3 times), as each level is one table.
void BM_RtfWriteNestedTables(benchmark::State& AState) {
  const auto depth = int32_t(AState.range(0));
  const std::unique_ptr<TdxDocumentModel> document = NestedTablesModel(depth);
  std::unique_ptr<TdxRtfDocumentExporterOptions> options =
      Construct<TdxRtfDocumentExporterOptions>();
  options->SetActualEncoding(TextEncoding::GetEncoding(CodePageWindows1252));
  int64_t written = 0;
  for (auto _ : AState) {
    TdxRtfExporter exporter(document.get(), options.get());
    written = exporter.ExportSaveMemory()->Length();
  }
  AState.counters["output_MB"] = static_cast<double>(written) / (1 << 20);
  AState.SetComplexityN(depth);
}
BENCHMARK(BM_RtfWriteNestedTables)
    ->Arg(200)
    ->Arg(600)
    ->Arg(2000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
