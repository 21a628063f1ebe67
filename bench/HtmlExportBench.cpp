// Writing HTML: the generated document (text with style, font, size and
// colour switches every few words) of 200, 400 and 800 pages, loaded from
// RTF first, beside the RTF writer on the same model. The goal for 200
// pages: well under 1 s single-threaded; time and peak memory should grow
// linearly with the pages (the rate and the peak per output byte stay
// flat). And a nesting of tables of one cell each, 200, 600 and 2,000 deep,
// built in code: time and output should grow about linearly with the depth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/NestedTablesModel.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/ExportOptions.h"
#include "formats/html/HtmlExporter.h"
#include "formats/rtf/RtfExporter.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/core/Construct.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"
#include "tests/engine/layout/GeneratedDocument.h"

namespace zendrel::bench {
namespace {

std::unique_ptr<TdxDocumentModel> LoadGeneratedDocument(int32_t APages) {
  CreateRtfKeywordTables();
  const std::string rtf = test::GenerateDocumentRtf(APages, 17);
  auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
  MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  TdxRtfImporter importer(document.get(), nullptr);
  importer.Import(&stream);
  return document;
}

void BM_HtmlWritePages(benchmark::State& AState) {
  const std::unique_ptr<TdxDocumentModel> document =
      LoadGeneratedDocument(int32_t(AState.range(0)));
  std::unique_ptr<TdxHtmlDocumentExporterOptions> options =
      Construct<TdxHtmlDocumentExporterOptions>();
  int64_t written = 0;
  int64_t peak = 0;
  for (auto _ : AState) {
    const int64_t before = LiveBytes();
    ResetPeakLiveBytes();
    TdxHtmlExporter exporter(document.get(), options.get());
    MemoryStream stream;
    exporter.Export(stream);
    written = stream.Size();
    peak = std::max(peak, PeakLiveBytes() - before);
  }
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) * written);
  AState.counters["output_MB"] = static_cast<double>(written) / (1 << 20);
  AState.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
  AState.counters["peak_per_output_byte"] =
      static_cast<double>(peak) / static_cast<double>(std::max<int64_t>(written, 1));
}
BENCHMARK(BM_HtmlWritePages)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);

// The RTF writer on the same model, for the ratio.
void BM_HtmlWriteRtfBaseline(benchmark::State& AState) {
  const std::unique_ptr<TdxDocumentModel> document =
      LoadGeneratedDocument(int32_t(AState.range(0)));
  std::unique_ptr<TdxRtfDocumentExporterOptions> options =
      Construct<TdxRtfDocumentExporterOptions>();
  options->SetActualEncoding(TextEncoding::GetEncoding(CodePageWindows1252));
  int64_t written = 0;
  for (auto _ : AState) {
    TdxRtfExporter exporter(document.get(), options.get());
    written = exporter.ExportSaveMemory()->Length();
  }
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) * written);
}
BENCHMARK(BM_HtmlWriteRtfBaseline)->Arg(200)->Unit(benchmark::kMillisecond);

// A nesting of N one-cell tables: the time should grow linearly with N
// (600 to 2,000 levels about 3.3 times), as each level is one table.
void BM_HtmlWriteNestedTables(benchmark::State& AState) {
  const auto depth = int32_t(AState.range(0));
  const std::unique_ptr<TdxDocumentModel> document = NestedTablesModel(depth);
  std::unique_ptr<TdxHtmlDocumentExporterOptions> options =
      Construct<TdxHtmlDocumentExporterOptions>();
  int64_t written = 0;
  for (auto _ : AState) {
    TdxHtmlExporter exporter(document.get(), options.get());
    MemoryStream stream;
    exporter.Export(stream);
    written = stream.Size();
  }
  AState.counters["output_MB"] = static_cast<double>(written) / (1 << 20);
  AState.SetComplexityN(depth);
}
BENCHMARK(BM_HtmlWriteNestedTables)
    ->Arg(200)
    ->Arg(600)
    ->Arg(2000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
