// A character property change on a run interns the run's new value in the
// model's character cache. Formatting a large document by words must find the
// few distinct values again rather than add one item per run: applying bold to
// every other word of a 100 000-word document should leave a handful of cache
// items. Reported: the time per property change (s/change, inverted rate) and
// the sizes of the character caches afterwards.
//
// The piece table cannot insert text yet, so the document is built the way a
// loader leaves it: paragraphs of 100 one-word text runs and a mark.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/BenchSupport.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/model/TextRun.h"

namespace zendrel::bench {
namespace {

constexpr int32_t WordCount = 100000;
constexpr int32_t WordsPerParagraph = 100;
constexpr int32_t WordLength = 6; // five letters and a space

// Bold on every other word, as one command (one model update).
void BM_BoldEveryOtherWord(benchmark::State& AState) {
  int64_t changes = 0;
  int32_t cacheItems = 0;
  int32_t infoItems = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    auto document = std::make_unique<BenchDocument>();
    for (int32_t i = 0; i < WordCount / WordsPerParagraph; ++i)
      document->AddParagraph(WordsPerParagraph, WordLength);
    TdxRunCollection* runs = document->Runs();
    AState.ResumeTiming();

    document->Model()->BeginUpdate();
    int32_t word = 0;
    for (int32_t i = 0; i < runs->Count(); ++i) {
      auto run = dynamic_cast<TdxTextRun*>(runs->GetItem(i));
      if (!run)
        continue; // a paragraph mark
      if (word++ % 2 == 0) {
        run->CharacterProperties()->SetFontBold(true);
        ++changes;
      }
    }
    document->Model()->EndUpdate();

    AState.PauseTiming();
    const TdxSimpleDocumentCache& cache = SimpleDocumentCacheOf(document->Model());
    cacheItems = cache.CharacterFormattingCache()->Count();
    infoItems = cache.CharacterFormattingInfoCache()->Count();
    // The two default items and the bold one; fewer means nothing changed.
    if (cacheItems < 3)
      AState.SkipWithError("no run was formatted");
    document.reset();
    AState.ResumeTiming();
  }
  AState.counters["change"] = benchmark::Counter(
      static_cast<double>(changes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  AState.counters["CharacterFormattingCache"] = cacheItems;
  AState.counters["CharacterFormattingInfoCache"] = infoItems;
}
BENCHMARK(BM_BoldEveryOtherWord)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
