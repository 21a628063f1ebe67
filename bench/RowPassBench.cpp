// The row pass over 100 to 10 000 paragraphs of two rows each, with the
// fake fonts and the plain page and column controllers: words are wrapped,
// rows are placed into columns and pages. The boxes of the character pass
// are made once, so the time per row should stay flat.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/formatting/ParagraphFormatting.h"
#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/ParagraphBoxFormatter.h"
#include "engine/layout/ParagraphIterator.h"
#include "engine/layout/RowsController.h"
#include "engine/model/Paragraph.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/sections/Section.h"
#include "tests/engine/layout/ControllerTestSupport.h"
#include "tests/engine/layout/RowFormattingTestSupport.h"

namespace zendrel {
namespace {

// Paragraphs and their character boxes are prepared once, outside the timed loop. Each iteration
// then builds its own chain of page, area, column and rows controllers and sends every paragraph
// through it, so no iteration starts on pages already filled by the one before.
void BM_RowPassPerParagraph(benchmark::State& AState) {
  test::RowFormattingModel fixture;
  const int32_t paragraphCount = int32_t(AState.range(0));
  std::vector<TdxParagraph*> paragraphs;
  fixture.Model->BeginUpdate();
  for (int32_t i = 0; i < paragraphCount; ++i) {
    auto* paragraph = static_cast<TdxParagraph*>(fixture.AddParagraph(
        {u"The quick brown fox jumps over the lazy dog and keeps running far away from the "
         u"hunter who follows it"}));
    paragraph->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Single);
    paragraph->SetSpacingAfter(0);
    paragraphs.push_back(paragraph);
  }
  fixture.Model->EndUpdate();
  // This has to come before the timed loop, because the row pass walks the boxes made here.
  for (TdxParagraph* paragraph : paragraphs)
    TdxParagraphCharacterFormatter::FormatParagraph(paragraph, fixture.PieceTable(),
                                                    &fixture.Measurer);
  TdxSection* section = fixture.Model->Sections()->GetItem(0);
  int64_t rows = 0;
  for (auto _ : AState) {
    // Each controller is handed a raw pointer to the one before it. The locals are destroyed in
    // reverse order, so the formatter and the inner controllers go before those they point to.
    // Building and freeing the chain counts towards the measured time.
    auto pages = Construct<test::TestPageController>(fixture.Layout.get());
    auto areas = Construct<TdxPageAreaController>(pages.get());
    RefPtr<test::TestColumnController> columns{new test::TestColumnController(areas.get())};
    pages->Reset(false);
    areas->Reset(section);
    columns->Reset(section);
    auto rowsController = Construct<TdxRowsController>(fixture.PieceTable(), columns.Get(), false);
    rowsController->Reset(section, false);
    TdxParagraphBoxFormatter formatter(fixture.PieceTable(), &fixture.Measurer,
                                       rowsController.get());
    for (TdxParagraph* paragraph : paragraphs) {
      formatter.BeginParagraphFormatting(
          TdxParagraphBoxIterator::Create(paragraph, fixture.PieceTable(),
                                          fixture.PieceTable()->VisibleTextFilter()),
          true, false);
      // The call that places a paragraph's last row does not return Continue, so the loop body
      // misses that row and the increment after the loop adds it. With two rows, the first call
      // counts one and the second ends the loop, giving 2.
      while (formatter.FormatNextRow().FormattingProcess == TdxFormattingProcess::Continue)
        ++rows;
      ++rows;
      formatter.EndParagraphFormatting();
    }
  }
  AState.SetComplexityN(paragraphCount);
  // The count runs on across iterations, as the library expects a total here, so it must not be
  // multiplied by the iteration count.
  AState.SetItemsProcessed(rows);
}
BENCHMARK(BM_RowPassPerParagraph)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
} // namespace zendrel
