// Underline and strikeout calculation of one row of 10 to 1 000 boxes over
// four runs of different lines, colours and words-only settings, measured
// with the fake fonts: each box is visited a bounded number of times, so
// the time per row should grow linearly with its boxes.
#include <benchmark/benchmark.h>

#include "engine/layout/Row.h"
#include "engine/layout/UnderlineCalculator.h"
#include "tests/engine/layout/LayoutTestSupport.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel {
namespace {

void BM_UnderlinesAndStrikeoutsPerRow(benchmark::State& AState) {
  test::MeasuringModel fixture;
  TdxSimpleParagraph* paragraph = fixture.AddParagraph({u"ab ", u"cd ", u"ef ", u"gh "});
  const int32_t first = paragraph->FirstRunIndex();
  auto run = [&](int32_t AIndex) {
    return static_cast<TdxTextRunBase*>(fixture.PieceTable()->Runs()->GetItem(first + AIndex));
  };
  run(0)->SetFontUnderlineType(TdxRichEditUnderlineType::Single);
  run(1)->SetFontUnderlineType(TdxRichEditUnderlineType::Double);
  run(1)->SetFontStrikeoutType(TdxRichEditStrikeoutType::Single);
  run(2)->SetFontUnderlineType(TdxRichEditUnderlineType::Double);
  run(2)->SetUnderlineColor(0xFFFF0000);
  run(3)->SetFontUnderlineType(TdxRichEditUnderlineType::Wave);
  run(3)->SetUnderlineWordsOnly(true);
  run(3)->SetFontStrikeoutType(TdxRichEditStrikeoutType::Double);
  run(3)->SetStrikeoutWordsOnly(true);

  const int32_t count = int32_t(AState.range(0));
  RefPtr<TdxRow> row(new TdxRow());
  row->SetBounds(TRect{0, 0, 30 * count, 60});
  row->SetBaseLineOffset(40);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t runIndex = first + (i / 2) % 4;
    RefPtr<TdxBox> box;
    if (i % 2 == 0)
      box = test::MakeBox<TdxTextBox>(runIndex, 0, 1, 30 * i, 30 * i + 25);
    else
      box = test::MakeBox<TdxSingleSpaceBox>(runIndex, 2, 2, 30 * i + 25, 30 * i + 30);
    row->Boxes()->Add(box.Get());
  }
  TdxUnderlineCalculator underlines(fixture.PieceTable());
  TdxStrikeoutCalculator strikeouts(fixture.PieceTable());
  for (auto _ : AState) {
    underlines.Calculate(row.Get());
    strikeouts.Calculate(row.Get());
    benchmark::DoNotOptimize(row->InnerUnderlines());
  }
  AState.SetComplexityN(count);
  AState.SetItemsProcessed(AState.iterations() * count);
}
BENCHMARK(BM_UnderlinesAndStrikeoutsPerRow)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Complexity(benchmark::oN);

} // namespace
} // namespace zendrel
