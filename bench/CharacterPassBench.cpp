// The character pass over whole documents of 1 000 to 100 000 paragraphs,
// measured with the fake fonts: every paragraph is cut into boxes and
// measured once, so the time should grow linearly with the paragraphs.
#include <benchmark/benchmark.h>

#include <vector>

#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel {
namespace {

void BM_CharacterPass(benchmark::State& AState) {
  test::MeasuringModel fixture;
  const int32_t count = int32_t(AState.range(0));
  static const char16_t* const texts[] = {u"The quick brown fox ", u"jumps over-the lazy",
                                          u" dog\tand 12345 words."};
  std::vector<TdxSimpleParagraph*> paragraphs;
  paragraphs.reserve(size_t(count));
  for (int32_t i = 0; i < count; ++i)
    paragraphs.push_back(fixture.AddParagraph({texts[i % 3], texts[(i + 1) % 3]}));
  for (auto _ : AState)
    for (TdxSimpleParagraph* paragraph : paragraphs)
      TdxParagraphCharacterFormatter::FormatParagraph(paragraph, fixture.PieceTable(),
                                                      &fixture.Measurer);
  AState.SetComplexityN(count);
  AState.SetItemsProcessed(AState.iterations() * count);
}
BENCHMARK(BM_CharacterPass)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
} // namespace zendrel
