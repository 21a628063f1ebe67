// Saving as .doc: the generated document (text with style, font, size and
// colour switches every few words) of 200, 400 and 800 pages, loaded first.
// The goal for 200 pages: well under 1 s; time and peak memory should grow
// linearly with the pages. BM_DocVsRtfWrite saves the same model as RTF
// beside it, for the ratio of the two writers; BM_DocWriteThenReadBack
// saves 200 pages and reads them back into a fresh model, and
// BM_RtfWriteThenReadBack does the same through RTF, for that ratio.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/ExportOptions.h"
#include "engine/options/ImportOptions.h"
#include "formats/doc/DocExporter.h"
#include "formats/doc/DocImporter.h"
#include "formats/rtf/RtfExporter.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"
#include "tests/engine/layout/GeneratedDocument.h"

namespace zendrel::bench {
namespace {

std::unique_ptr<TdxDocumentModel> GeneratedModel(int32_t APages) {
  CreateRtfKeywordTables();
  const std::string rtf = test::GenerateDocumentRtf(APages, 17);
  auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
  MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  TdxRtfImporter importer(document.get(), nullptr);
  importer.Import(&stream);
  return document;
}

std::unique_ptr<TdxRtfDocumentExporterOptions> RtfOptions() {
  std::unique_ptr<TdxRtfDocumentExporterOptions> options =
      Construct<TdxRtfDocumentExporterOptions>();
  options->SetActualEncoding(TextEncoding::GetEncoding(CodePageWindows1252));
  return options;
}

void BM_DocWritePages(benchmark::State& AState) {
  std::unique_ptr<TdxDocumentModel> document = GeneratedModel(int32_t(AState.range(0)));
  std::unique_ptr<TdxDocDocumentExporterOptions> options =
      Construct<TdxDocDocumentExporterOptions>();
  int64_t written = 0;
  int64_t peak = 0;
  for (auto _ : AState) {
    const int64_t before = LiveBytes();
    ResetPeakLiveBytes();
    MemoryStream output;
    TdxDocExporter exporter(document.get(), options.get());
    exporter.Export(output);
    written = output.Size();
    peak = std::max(peak, PeakLiveBytes() - before);
  }
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) * written);
  AState.counters["output_MB"] = static_cast<double>(written) / (1 << 20);
  AState.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
}
BENCHMARK(BM_DocWritePages)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);

// The RTF writer over the same model, for the ratio.
void BM_DocVsRtfWrite(benchmark::State& AState) {
  std::unique_ptr<TdxDocumentModel> document = GeneratedModel(int32_t(AState.range(0)));
  std::unique_ptr<TdxRtfDocumentExporterOptions> options = RtfOptions();
  for (auto _ : AState) {
    TdxRtfExporter exporter(document.get(), options.get());
    benchmark::DoNotOptimize(exporter.ExportSaveMemory());
  }
}
BENCHMARK(BM_DocVsRtfWrite)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_DocWriteThenReadBack(benchmark::State& AState) {
  std::unique_ptr<TdxDocumentModel> document = GeneratedModel(int32_t(AState.range(0)));
  std::unique_ptr<TdxDocDocumentExporterOptions> exportOptions =
      Construct<TdxDocDocumentExporterOptions>();
  std::unique_ptr<TdxDocDocumentImporterOptions> importOptions =
      Construct<TdxDocDocumentImporterOptions>();
  for (auto _ : AState) {
    MemoryStream output;
    TdxDocExporter(document.get(), exportOptions.get()).Export(output);
    output.SetPosition(0);
    auto read = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxDocImporter(read.get(), importOptions.get()).Import(&output);
    benchmark::DoNotOptimize(read.get());
  }
}
BENCHMARK(BM_DocWriteThenReadBack)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_RtfWriteThenReadBack(benchmark::State& AState) {
  std::unique_ptr<TdxDocumentModel> document = GeneratedModel(int32_t(AState.range(0)));
  std::unique_ptr<TdxRtfDocumentExporterOptions> options = RtfOptions();
  for (auto _ : AState) {
    TdxRtfExporter exporter(document.get(), options.get());
    const std::string rtf = ToUtf8(exporter.Export());
    MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    auto read = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxRtfImporter(read.get(), nullptr).Import(&stream);
    benchmark::DoNotOptimize(read.get());
  }
}
BENCHMARK(BM_RtfWriteThenReadBack)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
