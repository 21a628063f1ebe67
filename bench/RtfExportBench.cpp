// Writing RTF: the generated document (text with style, font, size and
// colour switches every few words) of 170, 340 and 680 pages, loaded first.
// The goal for 170 pages: under 0.3 s single-threaded, with the peak the
// writing holds on top of the model below 3 times the output size; time and
// memory should grow linearly with the pages (the rate stays flat).
// And a nesting of tables of one cell each, 200, 600 and 2,000 deep, built
// in code: the time should grow about linearly with the depth.
// And 1,250 to 5,000 lists of one paragraph each, built in code, whose
// lists draw their identifiers as they are written: linear in the lists,
// 5,000 under 0.5 s.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/NestedTablesModel.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/ExportOptions.h"
#include "formats/rtf/RtfExporter.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/core/Construct.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"
#include "tests/engine/layout/GeneratedDocument.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::bench {
namespace {

constexpr int32_t PagesPerUnit = 170;

std::unique_ptr<TdxRtfDocumentExporterOptions> Windows1252Options() {
  std::unique_ptr<TdxRtfDocumentExporterOptions> options =
      Construct<TdxRtfDocumentExporterOptions>();
  options->SetActualEncoding(TextEncoding::GetEncoding(CodePageWindows1252));
  return options;
}

void WriteGeneratedDocument(benchmark::State& AState, int32_t APages) {
  CreateRtfKeywordTables();
  const std::string rtf = test::GenerateDocumentRtf(APages, 17);
  auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
  {
    MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    TdxRtfImporter importer(document.get(), nullptr);
    importer.Import(&stream);
  }
  const std::unique_ptr<TdxRtfDocumentExporterOptions> options = Windows1252Options();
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
  const std::unique_ptr<TdxRtfDocumentExporterOptions> options = Windows1252Options();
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

// Each list's paragraph is numbered by a list of its own; the abstract
// lists give up their identifiers before each write, as lists made in code
// or read without one have none.
void BM_RtfWriteManyLists(benchmark::State& AState) {
  const auto count = int32_t(AState.range(0));
  auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* main = document->MainPieceTable();
  main->Clear();
  std::vector<TdxParagraph*> paragraphs;
  for (int32_t i = 0; i < count; ++i)
    paragraphs.push_back(static_cast<TdxParagraph*>(test::AppendTestParagraph(*main, {u"item"})));
  document->BeginUpdate();
  for (int32_t i = 0; i < count; ++i) {
    document->AddAbstractNumberingListUsingHistory(
        std::make_unique<TdxAbstractNumberingList>(document.get()));
    document->AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(document.get(), i));
    paragraphs[i]->SetNumberingListIndex(i);
  }
  document->EndUpdate();
  const std::unique_ptr<TdxRtfDocumentExporterOptions> options = Windows1252Options();
  TdxAbstractNumberingListCollection& lists = *document->AbstractNumberingLists();
  int64_t written = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    for (TdxAbstractNumberingList* list : lists)
      list->SetId(-1);
    AState.ResumeTiming();
    TdxRtfExporter exporter(document.get(), options.get());
    written = exporter.ExportSaveMemory()->Length();
  }
  AState.counters["output_MB"] = static_cast<double>(written) / (1 << 20);
  AState.SetComplexityN(count);
}
BENCHMARK(BM_RtfWriteManyLists)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
