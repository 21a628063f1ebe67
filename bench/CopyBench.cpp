// Copying a whole document into a new model through the model copy command:
// a text with runs in 20 formats, bookmarks and fields, at 1, 2 and 4 times
// the size. Time and allocated memory must grow linearly with the size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/PieceTable.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/Construct.h"
#include "platform/StringUtils.h"

namespace zendrel::bench {
namespace {

// At scale 1: 1 M characters in 50 k runs (20 characters each), 10 k
// bookmarks and 1 k fields; a paragraph every 400 characters.
constexpr int32_t RunLength = 20;
constexpr int32_t RunsPerParagraph = 20;

std::unique_ptr<TdxDocumentModel> MakeDocument(int32_t AScale) {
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
  for (int32_t i = 0; i < 10000 * AScale; ++i)
    main->CreateBookmark(int32_t(int64_t(end) * i / (10000 * AScale)), 5, u"b" + IntToStr(i));
  for (int32_t i = 0; i < 1000 * AScale; ++i) {
    const int32_t at = int32_t(int64_t(end) * i / (1000 * AScale)) + 7;
    main->CreateFieldWithResult(at, at + 3, 4, false);
  }
  return model;
}

void BM_CopyWholeDocument(benchmark::State& AState) {
  std::unique_ptr<TdxDocumentModel> source = MakeDocument(int32_t(AState.range(0)));
  TdxPieceTable* main = source->MainPieceTable();
  int64_t allocated = 0;
  for (auto _ : AState) {
    const int64_t before = AllocatedBytes();
    auto target = Construct<TdxDocumentModel>(96.0f, 96.0f);
    target->DocumentCapabilities()->SetUndo(TdxDocumentCapability::Disabled);
    TdxDocumentModelCopyOptions options(0, main->DocumentEndLogPosition() + 1);
    source->CreateDocumentModelCopyCommand(main, target.get(), &options)->Execute();
    allocated = AllocatedBytes() - before;
  }
  AState.counters["allocated_MB"] = double(allocated) / (1024.0 * 1024.0);
  AState.SetItemsProcessed(int64_t(AState.iterations()) * main->DocumentEndLogPosition());
}
BENCHMARK(BM_CopyWholeDocument)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
