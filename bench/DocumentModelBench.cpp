// Creating and destroying a full document model: every field result and
// every clipboard copy makes one, so both its time and the memory one
// empty model holds matter.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <vector>

#include "engine/model/DocumentModel.h"
#include "platform/Construct.h"

namespace zendrel::bench {
namespace {

void BM_CreateAndDestroyModel(benchmark::State& AState) {
  for (auto _ : AState) {
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    benchmark::DoNotOptimize(model.get());
  }
}
BENCHMARK(BM_CreateAndDestroyModel);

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
