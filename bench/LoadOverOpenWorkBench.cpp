// Opening a file over open work against opening it into a new document,
// through the model's load as a user does: the generated document of 200
// and 400 pages as .docx and as RTF. A new document is read into straight; a document with unsaved
// work must stay as it is until the reader has succeeded. Each reports the
// time and the peak of the memory the load holds above what was there
// before it; the load over open work reports its peak against the new
// document's too (the goal: at most 1.5 times), and both should grow
// linearly with the pages.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/core/Construct.h"
#include "platform/io/Stream.h"
#include "tests/engine/layout/GeneratedDocument.h"
#include "tests/support/DocxPackageBuilder.h"

namespace zendrel::bench {
namespace {

using F = TdxRichEditDocumentFormat;

const std::vector<uint8_t>& File(F AFormat, int32_t APages) {
  static std::vector<std::tuple<F, int32_t, std::vector<uint8_t>>> files;
  for (const auto& [format, pages, file] : files)
    if (format == AFormat && pages == APages)
      return file;
  std::vector<uint8_t> file;
  if (AFormat == F::OpenXml) {
    file = test::DocxPackageBuilder()
               .Document(test::GenerateDocumentWordprocessingML(APages, 17))
               .Build();
  } else {
    const std::string rtf = test::GenerateDocumentRtf(APages, 17);
    file.assign(rtf.begin(), rtf.end());
  }
  files.emplace_back(AFormat, APages, std::move(file));
  return std::get<2>(files.back());
}

struct TLoadFigures {
  int64_t Peak = 0;
  int64_t Model = 0;
};

// One load, paused around everything but the load itself.
TLoadFigures Load(benchmark::State* AState, F AFormat, const std::vector<uint8_t>& AFile,
                  bool AOverOpenWork) {
  auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
  if (AOverOpenWork)
    document->MainPieceTable()->InsertText(0, u"unsaved work", false);
  MemoryStream stream(AFile);
  const int64_t before = LiveBytes();
  ResetPeakLiveBytes();
  if (AState)
    AState->ResumeTiming();
  const bool loaded = document->LoadDocument(stream, AFormat, u"");
  if (AState) {
    AState->PauseTiming();
    if (!loaded)
      AState->SkipWithError("the file did not load");
  }
  TLoadFigures figures{PeakLiveBytes() - before, LiveBytes() - before};
  document.reset();
  return figures;
}

void BM_LoadDocument(benchmark::State& AState, F AFormat, bool AOverOpenWork) {
  RegisterDocxFormat();
  RegisterRtfFormat();
  const std::vector<uint8_t>& file = File(AFormat, int32_t(AState.range(0)));
  TLoadFigures figures;
  for (auto _ : AState) {
    AState.PauseTiming();
    const TLoadFigures load = Load(&AState, AFormat, file, AOverOpenWork);
    figures.Peak = std::max(figures.Peak, load.Peak);
    figures.Model = load.Model;
    AState.ResumeTiming();
  }
  AState.counters["file_MB"] = double(file.size()) / (1 << 20);
  AState.counters["model_MB"] = double(figures.Model) / (1 << 20);
  AState.counters["peak_MB"] = double(figures.Peak) / (1 << 20);
  if (AOverOpenWork) {
    const TLoadFigures intoNew = Load(nullptr, AFormat, file, false);
    AState.counters["peak_vs_new_document"] = double(figures.Peak) / double(intoNew.Peak);
  }
  UnregisterRtfFormat();
  UnregisterDocxFormat();
}

BENCHMARK_CAPTURE(BM_LoadDocument, DocxIntoNewDocument, F::OpenXml, false)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadDocument, DocxOverOpenWork, F::OpenXml, true)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadDocument, RtfIntoNewDocument, F::Rtf, false)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadDocument, RtfOverOpenWork, F::Rtf, true)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
