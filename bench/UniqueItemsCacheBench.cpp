// Every property change of a run or paragraph, and every merged formatting
// the layout computes, interns a value in a unique-items cache. Documents use
// a handful of distinct formattings, so nearly every lookup finds an existing
// item. These benchmarks time a lookup and report the resulting cache size:
// with character formatting (whose hash and equality fold the case of the
// font name) and with borders (cheap values: mostly the cache's own cost).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/UniqueItemsCache.h"
#include "platform/core/Construct.h"

namespace zendrel {
namespace {

template <class T>
class TBenchCache : public TdxUniqueItemsCache<T> {
public:
  explicit TBenchCache(ConstructKey AKey) : TdxUniqueItemsCache<T>(AKey, nullptr, nullptr) {}

protected:
  std::unique_ptr<T> CreateDefaultItem(TdxDocumentModelUnitConverter*) override {
    return std::make_unique<T>();
  }
};

// The i-th distinct formatting of body text: sizes, bold, italic, two fonts.
std::unique_ptr<TdxCharacterFormattingInfo> CharacterValue(int32_t AIndex) {
  auto info = TdxCharacterFormattingInfo::CreateDefaultItem();
  info->SetDoubleFontSize(16 + 2 * (AIndex % 12));
  info->SetFontBold(AIndex & 1);
  info->SetFontItalic((AIndex >> 1) & 1);
  info->SetFontName(AIndex % 3 == 0 ? u"Cambria" : u"Calibri");
  info->SetForeColor(static_cast<TdxAlphaColor>(0xFF000000u + (AIndex / 12)));
  return info;
}

std::unique_ptr<TdxBorderInfo> BorderValue(int32_t AIndex) {
  auto info = std::make_unique<TdxBorderInfo>();
  info->SetStyle(AIndex % 2 ? TdxBorderLineStyle::Single : TdxBorderLineStyle::Double);
  info->SetWidth(5 + 5 * (AIndex % 16));
  info->SetColor(static_cast<TdxAlphaColor>(0xFF000000u + (AIndex / 16)));
  return info;
}

// 100k lookups over range(0) distinct values in a fixed pseudo-random order,
// into a fresh cache each time.
template <class T, std::unique_ptr<T> (*MakeValue)(int32_t)>
void BM_Intern(benchmark::State& AState) {
  constexpr int32_t Lookups = 100000;
  std::vector<std::unique_ptr<T>> values;
  for (int32_t i = 0; i < AState.range(0); ++i)
    values.push_back(MakeValue(i));
  std::vector<const T*> order;
  order.reserve(Lookups);
  uint32_t seed = 2024;
  for (int32_t i = 0; i < Lookups; ++i) {
    seed = seed * 1664525u + 1013904223u;
    order.push_back(values[(seed >> 8) % values.size()].get());
  }

  int32_t cacheSize = 0;
  for (auto _ : AState) {
    auto cache = Construct<TBenchCache<T>>();
    int64_t sum = 0;
    for (const T* value : order)
      sum += cache->GetItemIndex(value);
    benchmark::DoNotOptimize(sum);
    cacheSize = cache->Count();
  }
  AState.SetItemsProcessed(static_cast<int64_t>(AState.iterations()) * Lookups);
  AState.counters["cache_size"] = cacheSize;
  AState.counters["time_per_lookup"] =
      benchmark::Counter(static_cast<double>(AState.iterations()) * Lookups,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Intern<TdxCharacterFormattingInfo, CharacterValue>)
    ->Arg(8)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Intern<TdxBorderInfo, BorderValue>)->Arg(8)->Arg(1024)->Unit(benchmark::kMillisecond);

// Reading items by index, as the layout does for every run.
void BM_ReadItems(benchmark::State& AState) {
  auto cache = Construct<TBenchCache<TdxBorderInfo>>();
  for (int32_t i = 0; i < 64; ++i)
    cache->GetItemIndex(BorderValue(i).get());
  const int32_t count = cache->Count();
  for (auto _ : AState) {
    int64_t sum = 0;
    for (int32_t i = 0; i < 100000; ++i)
      sum += cache->GetItem(i % count)->Width();
    benchmark::DoNotOptimize(sum);
  }
  AState.SetItemsProcessed(static_cast<int64_t>(AState.iterations()) * 100000);
}
BENCHMARK(BM_ReadItems);

} // namespace
} // namespace zendrel
