// Finding a box in a row by formatter position and by x: binary searches,
// so the cost should grow logarithmically from 10 to 1000 boxes. And what a
// box costs in memory, the box itself plus its slot in the row's list.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/layout/Row.h"

namespace zendrel {
namespace {

// A row of ACount text boxes of three characters of one run each, 10 units
// wide.
RefPtr<TdxRow> BuildRow(int32_t ACount) {
  RefPtr<TdxRow> row(new TdxRow());
  for (int32_t i = 0; i < ACount; ++i) {
    auto* box = new TdxTextBox();
    box->SetStartPos(TdxFormatterPosition::Create(1, 3 * i, 0));
    box->SetEndPos(TdxFormatterPosition::Create(1, 3 * i + 2, 0));
    box->SetBounds(TRect{10 * i, 0, 10 * i + 10, 20});
    row->Boxes()->Add(box);
  }
  return row;
}

std::vector<int32_t> RandomValues(int32_t ALimit) {
  std::mt19937 random(12345);
  std::vector<int32_t> result(4096);
  for (int32_t& value : result)
    value = static_cast<int32_t>(random() % static_cast<uint32_t>(ALimit));
  return result;
}

void BM_RowBoxByFormatterPosition(benchmark::State& state) {
  const int32_t count = static_cast<int32_t>(state.range(0));
  RefPtr<TdxRow> row = BuildRow(count);
  std::vector<int32_t> offsets = RandomValues(3 * count);
  size_t k = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(row->Boxes()->BinarySearchBoxIndex(
        TdxFormatterPosition::Create(1, offsets[k++ & 4095], 0)));
  state.SetComplexityN(count);
}
BENCHMARK(BM_RowBoxByFormatterPosition)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Complexity(benchmark::oLogN);

void BM_RowBoxByPoint(benchmark::State& state) {
  const int32_t count = static_cast<int32_t>(state.range(0));
  RefPtr<TdxRow> row = BuildRow(count);
  std::vector<int32_t> xs = RandomValues(10 * count);
  size_t k = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(row->Boxes()->BinarySearchBoxIndexByX(xs[k++ & 4095]));
  state.SetComplexityN(count);
}
BENCHMARK(BM_RowBoxByPoint)->RangeMultiplier(10)->Range(10, 1000)->Complexity(benchmark::oLogN);

// Building a row; the counter gives the bytes each box takes with its list
// slot (the row's own fixed size spread over its boxes).
void BM_RowBytesPerBox(benchmark::State& state) {
  const int32_t count = static_cast<int32_t>(state.range(0));
  int32_t capacity = 0;
  for (auto _ : state) {
    RefPtr<TdxRow> row = BuildRow(count);
    capacity = row->Boxes()->Capacity();
    benchmark::DoNotOptimize(row.Get());
  }
  const double bytes = static_cast<double>(sizeof(TdxRow)) + count * sizeof(TdxTextBox) +
                       capacity * sizeof(TdxBoxBase*);
  state.counters["bytes_per_box"] = bytes / count;
  state.counters["box_bytes"] = static_cast<double>(sizeof(TdxTextBox));
}
BENCHMARK(BM_RowBytesPerBox)->Arg(10)->Arg(100)->Arg(1000);

} // namespace
} // namespace zendrel
