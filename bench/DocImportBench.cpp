// Opening .doc: the seeded generator's 200, 400 and 800 pages (its text,
// each run's bold, italic and size as a character property list, each
// paragraph of a list in its list) made into a file by the test builder,
// read into the model on one thread. The goal: 200 pages well under a
// second, time and the peak held on top of the model linear in the size.
// BM_DocOpenWritten opens what the writer makes of the same generator's
// pages with their lists and tables (nested ones, merged cells).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/ImportOptions.h"
#include "formats/doc/DocExporter.h"
#include "formats/doc/DocImporter.h"
#include "platform/core/Construct.h"
#include "platform/io/Stream.h"
#include "tests/engine/layout/GeneratedDocument.h"
#include "tests/formats/doc/DocFileBuilder.h"

namespace zendrel::bench {
namespace {

constexpr int32_t DocPagesPerUnit = 200;
constexpr uint32_t DocSeed = 17;

std::vector<uint8_t> MakeDoc(int32_t AUnits) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  test::GenerateDocument(*model, AUnits * DocPagesPerUnit, DocSeed);
  TdxPieceTable& main = *model->MainPieceTable();
  String text;
  test::DocFileBuilder builder(u"");
  for (int32_t i = 0; i < main.Runs()->Count(); ++i) {
    TdxTextRunBase* run = main.Runs()->GetItem(i);
    const String runText = main.GetRunNonEmptyText(i);
    const int32_t start = static_cast<int32_t>(text.size());
    text += runText;
    const TdxCharacterFormattingInfo& formatting = *run->MergedCharacterFormatting();
    test::Bytes grpprl{0x43, 0x4A, static_cast<uint8_t>(formatting.DoubleFontSize()),
                       static_cast<uint8_t>(formatting.DoubleFontSize() >> 8)};
    if (formatting.FontBold())
      grpprl.insert(grpprl.end(), {0x35, 0x08, 0x01});
    if (formatting.FontItalic())
      grpprl.insert(grpprl.end(), {0x36, 0x08, 0x01});
    builder.Run(start, static_cast<int32_t>(text.size()), grpprl);
  }
  if (text.empty() || text.back() != u'\r')
    text += u'\r';
  builder.Text = text;
  builder.Fib.FMainDocumentLength = static_cast<int32_t>(text.size());
  return builder.Build();
}

std::vector<uint8_t> MakeWrittenDoc(int32_t AUnits) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  test::GenerateDocument(*model, AUnits * DocPagesPerUnit, DocSeed);
  test::AddGeneratedTables(*model, DocSeed);
  MemoryStream output;
  TdxDocExporter(model.get(), nullptr).Export(output);
  return output.Data();
}

// Each file made once per size.
template <std::vector<uint8_t> (*AMake)(int32_t)>
const std::vector<uint8_t>& CachedFile(int32_t AUnits) {
  static std::vector<std::vector<uint8_t>> files(8);
  std::vector<uint8_t>& file = files[static_cast<size_t>(AUnits)];
  if (file.empty())
    file = AMake(AUnits);
  return file;
}

void OpenDoc(benchmark::State& AState, const std::vector<uint8_t>& AFile) {
  int64_t model = 0;
  int64_t transient = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    auto options = Construct<TdxDocDocumentImporterOptions>();
    MemoryStream stream(AFile);
    const int64_t before = LiveBytes();
    ResetPeakLiveBytes();
    AState.ResumeTiming();
    TdxDocImporter importer(document.get(), options.get());
    importer.Import(&stream);
    AState.PauseTiming();
    model = LiveBytes() - before;
    transient = std::max(transient, PeakLiveBytes() - LiveBytes());
    AState.ResumeTiming();
  }
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) *
                           static_cast<int64_t>(AFile.size()));
  AState.counters["file_MB"] = static_cast<double>(AFile.size()) / (1 << 20);
  AState.counters["model_MB"] = static_cast<double>(model) / (1 << 20);
  AState.counters["peak_MB"] = static_cast<double>(transient + model) / (1 << 20);
}

void BM_DocOpen(benchmark::State& AState) {
  OpenDoc(AState, CachedFile<MakeDoc>(int32_t(AState.range(0))));
}
BENCHMARK(BM_DocOpen)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_DocOpenWritten(benchmark::State& AState) {
  OpenDoc(AState, CachedFile<MakeWrittenDoc>(int32_t(AState.range(0))));
}
BENCHMARK(BM_DocOpenWritten)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
