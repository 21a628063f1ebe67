// Measuring text through the font module: characters per second and how
// often the text cache answers, over a million generated characters of
// words drawn the way natural text repeats them. The fake back end shows
// the cost of the cache and the measurer; the font-file back end adds real
// shaping, against the font technology's own metrics on the same words.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/drawing/FakeFontBackend.h"
#include "platform/drawing/FontCache.h"
#include "platform/drawing/QtFontBackend.h"
#include "platform/drawing/TextMeasurer.h"

namespace zendrel {
namespace {

const char16_t* const LiberationSans =
    u"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

class CacheMeasurer : public TdxCustomBoxMeasurer {
public:
  std::unique_ptr<TdxTextViewInfo> CreateTextViewInfo(const String& AText,
                                                      TdxFontInfo* AFontInfo) override {
    return ShapeText(AText, AFontInfo);
  }
};

// Words of a vocabulary of 20 000, picked with a Zipf-like bias, until a
// million characters are reached.
const std::vector<String>& Words() {
  static const std::vector<String> words = [] {
    std::mt19937 random(2024);
    std::vector<String> vocabulary(20000);
    for (String& word : vocabulary) {
      const int length = 1 + int(random() % 10);
      for (int i = 0; i < length; ++i)
        word += Char(u'a' + random() % 26);
    }
    std::vector<String> result;
    size_t characters = 0;
    while (characters < 1000000) {
      const double u = std::uniform_real_distribution<double>(0, 1)(random);
      const size_t index = size_t(std::pow(20000.0, u)) - 1;
      result.push_back(vocabulary[index % vocabulary.size()]);
      characters += result.back().size() + 1;
    }
    return result;
  }();
  return words;
}

void Measure(benchmark::State& AState, std::unique_ptr<FontBackend> ABackend,
             const char16_t* AFontName) {
  TdxFontCache cache(TdxDocumentLayoutUnit::Pixel, 96, std::move(ABackend));
  TdxFontInfo* font = cache[cache.CalcFontIndex(AFontName, 22, {}, FontScript::Normal)];
  int64_t characters = 0;
  CacheMeasurer* last = nullptr;
  std::unique_ptr<CacheMeasurer> measurer;
  for (auto _ : AState) {
    // A fresh measurer each round: the hit rate is that of one pass.
    measurer = std::make_unique<CacheMeasurer>();
    last = measurer.get();
    for (const String& word : Words()) {
      benchmark::DoNotOptimize(measurer->MeasureText(word, font));
      characters += int64_t(word.size());
    }
  }
  AState.SetItemsProcessed(characters);
  const double hits = double(last->TextViewInfoCache().Hits());
  const double misses = double(last->TextViewInfoCache().Misses());
  AState.counters["hit_rate"] = hits / std::max(1.0, hits + misses);
}

void BM_FakeFontMeasuring(benchmark::State& AState) {
  Measure(AState, std::make_unique<FakeFontBackend>(), u"Calibri");
}
BENCHMARK(BM_FakeFontMeasuring)->Unit(benchmark::kMillisecond);

void BM_QtFontMeasuring(benchmark::State& AState) {
  Measure(AState, std::make_unique<QtFontBackend>(std::vector<String>{LiberationSans}),
          u"Liberation Sans");
}
BENCHMARK(BM_QtFontMeasuring)->Unit(benchmark::kMillisecond);

// The same words through the font technology's font metrics, uncached.
void BM_QtFontMetricsReference(benchmark::State& AState) {
  QtFontMetricsReference reference(LiberationSans, 22 / 2.0 * 96 / 72);
  int64_t characters = 0;
  for (auto _ : AState)
    for (const String& word : Words()) {
      benchmark::DoNotOptimize(reference.Width(word));
      characters += int64_t(word.size());
    }
  AState.SetItemsProcessed(characters);
}
BENCHMARK(BM_QtFontMetricsReference)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel
