// Copying a whole document into a new model through the model copy command:
// a text with runs in 20 formats, bookmarks and fields, at 1, 2 and 4 times
// the size. Time and allocated memory must grow linearly with the size.
//
// Every size runs the same fixed number of copies. Left to choose, the
// library measures the small document only after a trial copy has warmed
// the allocator, and the large ones with their first, cold copy alone,
// which makes linear work look superlinear.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/PieceTable.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"

namespace zendrel::bench {
namespace {

// At scale 1: 1 M characters in 50 k runs (20 characters each), 10 k
// bookmarks and 1 k fields; a paragraph every 400 characters.
constexpr int32_t RunLength = 20;
constexpr int32_t RunsPerParagraph = 20;

std::unique_ptr<TdxDocumentModel> MakeDocument(int32_t AScale, bool ABookmarks = true,
                                               bool AFields = true) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->DocumentCapabilities()->SetUndo(TdxDocumentCapability::Disabled);
  TdxPieceTable* main = model->MainPieceTable();
  const int32_t runs = 50000 * AScale;
  const String text(size_t(RunLength), u'x');
  String all;
  for (int32_t i = 0; i < runs; ++i) {
    all += text;
    if (i % RunsPerParagraph == RunsPerParagraph - 1)
      all += u'\r';
  }
  main->InsertPlainText(0, all, false);
  // Twenty formats, one run after another.
  int32_t position = 0;
  for (int32_t i = 0; i < runs; ++i) {
    main->SetForeColor(position, RunLength, TdxAlphaColor(0xFF000000u | uint32_t(i % 20)));
    position += RunLength + (i % RunsPerParagraph == RunsPerParagraph - 1 ? 1 : 0);
  }
  const int32_t end = main->DocumentEndLogPosition();
  if (ABookmarks)
    for (int32_t i = 0; i < 10000 * AScale; ++i)
      main->CreateBookmark(int32_t(int64_t(end) * i / (10000 * AScale)), 5, u"b" + IntToStr(i));
  if (AFields)
    for (int32_t i = 0; i < 1000 * AScale; ++i) {
      const int32_t at = int32_t(int64_t(end) * i / (1000 * AScale)) + 7;
      main->CreateFieldWithResult(at, at + 3, 4, false);
    }
  return model;
}

void CopyWholeDocument(benchmark::State& AState, TdxDocumentModel* ASource) {
  TdxPieceTable* main = ASource->MainPieceTable();
  int64_t allocated = 0;
  for (auto _ : AState) {
    const int64_t before = AllocatedBytes();
    auto target = Construct<TdxDocumentModel>(96.0f, 96.0f);
    target->DocumentCapabilities()->SetUndo(TdxDocumentCapability::Disabled);
    TdxDocumentModelCopyOptions options(0, main->DocumentEndLogPosition() + 1);
    ASource->CreateDocumentModelCopyCommand(main, target.get(), &options)->Execute();
    allocated = AllocatedBytes() - before;
  }
  AState.counters["allocated_MB"] = double(allocated) / (1024.0 * 1024.0);
  AState.SetItemsProcessed(int64_t(AState.iterations()) * main->DocumentEndLogPosition());
}

void BM_CopyWholeDocument(benchmark::State& AState) {
  std::unique_ptr<TdxDocumentModel> source = MakeDocument(int32_t(AState.range(0)));
  CopyWholeDocument(AState, source.get());
}
constexpr int64_t Copies = 3;

BENCHMARK(BM_CopyWholeDocument)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(Copies)
    ->Unit(benchmark::kMillisecond);

// The same copy with the bookmarks, the fields or both left out of the
// source, to tell which of them makes the copy grow faster than the text.
void BM_CopyWholeDocumentParts(benchmark::State& AState) {
  std::unique_ptr<TdxDocumentModel> source =
      MakeDocument(int32_t(AState.range(0)), AState.range(1) != 0, AState.range(2) != 0);
  CopyWholeDocument(AState, source.get());
}
BENCHMARK(BM_CopyWholeDocumentParts)
    ->ArgNames({"scale", "bookmarks", "fields"})
    ->ArgsProduct({{1, 2, 4}, {0, 1}, {0, 1}})
    ->Iterations(Copies)
    ->Unit(benchmark::kMillisecond);

// Building the source alone (outside the copies' timed loops): text, run
// formats, bookmarks and fields.
void BM_MakeCopySource(benchmark::State& AState) {
  for (auto _ : AState) {
    std::unique_ptr<TdxDocumentModel> source =
        MakeDocument(int32_t(AState.range(0)), AState.range(1) != 0, AState.range(2) != 0);
    benchmark::DoNotOptimize(source.get());
    AState.PauseTiming();
    source.reset();
    AState.ResumeTiming();
  }
}
BENCHMARK(BM_MakeCopySource)
    ->ArgNames({"scale", "bookmarks", "fields"})
    ->ArgsProduct({{1, 2, 4}, {0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
