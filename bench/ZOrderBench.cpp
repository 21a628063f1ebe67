// Readers renumber the stacking order of every floating object of a
// document after a load. Normalize sorts the objects in passes over the
// bits of their values and writes each one once: linear in n objects, well
// within the n log n it must keep to.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/objects/ZOrderManager.h"
#include "platform/core/Interface.h"

namespace zendrel {
namespace {

struct TStackedObject : NonCountedObject, IdxZOrderedObject {
  bool IsBehindDoc() override { return Behind; }
  void SetIsBehindDoc(bool AValue) override { Behind = AValue; }
  int32_t ZOrder() override { return Z; }
  void SetZOrder(int32_t AValue) override { Z = AValue; }
  int32_t Z = 0;
  bool Behind = false;
};

void BM_NormalizeZOrder(benchmark::State& AState) {
  const auto count = static_cast<size_t>(AState.range(0));
  std::vector<int32_t> values = bench::RandomValues(1 << 20, count);
  std::vector<TStackedObject> objects(count);
  TdxZOrderedObjectList list;
  for (TStackedObject& object : objects)
    list.push_back(&object);
  TdxZOrderManager manager;
  for (auto _ : AState) {
    AState.PauseTiming();
    for (size_t i = 0; i < count; ++i) {
      objects[i].Z = values[i] - (1 << 16); // a few objects lie behind the text
      objects[i].Behind = i % 10 == 0;
    }
    AState.ResumeTiming();
    manager.Normalize(list);
  }
  AState.SetComplexityN(AState.range(0));
}
BENCHMARK(BM_NormalizeZOrder)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oNLogN);

} // namespace
} // namespace zendrel
