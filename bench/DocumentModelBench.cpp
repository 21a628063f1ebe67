// Creating and destroying a full document model: every field result and
// every clipboard copy makes one, so both its time and the memory one
// empty model holds matter. Clearing one: every load into a used document,
// every mail-merge record and every fuzz input clears a model.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "platform/core/Construct.h"

namespace zendrel::bench {
namespace {

void BM_CreateAndDestroyModel(benchmark::State& AState) {
  for (auto _ : AState) {
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    benchmark::DoNotOptimize(model.get());
  }
}
BENCHMARK(BM_CreateAndDestroyModel);

// A clear of a model that one typed word changed (the word is typed with the
// timing paused). "allocations" counts the blocks one clear allocates: what
// the sanitizer builds pay most for, and a figure that does not move with
// the machine's load.
void BM_ClearDocument(benchmark::State& AState) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  int64_t allocations = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    model->MainPieceTable()->InsertText(0, u"word", false);
    model->History()->Clear();
    const int64_t before = AllocationCount();
    AState.ResumeTiming();
    model->ClearDocument();
    allocations = AllocationCount() - before;
  }
  AState.counters["allocations"] = double(allocations);
}
BENCHMARK(BM_ClearDocument);

// The heap one empty model keeps, averaged over a batch of live models.
void BM_MemoryOfAnEmptyModel(benchmark::State& AState) {
  const int32_t count = static_cast<int32_t>(AState.range(0));
  double bytesPerModel = 0;
  for (auto _ : AState) {
    const size_t before = mallinfo2().uordblks;
    std::vector<std::unique_ptr<TdxDocumentModel>> models;
    models.reserve(count);
    for (int32_t i = 0; i < count; ++i)
      models.push_back(Construct<TdxDocumentModel>(96.0f, 96.0f));
    const size_t after = mallinfo2().uordblks;
    bytesPerModel = double(after - before) / count;
    benchmark::DoNotOptimize(models.data());
  }
  AState.counters["bytes_per_model"] = bytesPerModel;
}
BENCHMARK(BM_MemoryOfAnEmptyModel)->Arg(100)->Iterations(3);

} // namespace
} // namespace zendrel::bench
