// The secondary pass over 10 to 1 000 pages of 50 hand-made rows each, with
// the fake fonts: every row is set on its base line, aligned and given its
// highlights once, so the time per page should stay flat.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/formatting/ParagraphFormatting.h"
#include "tests/engine/layout/RowFormattingTestSupport.h"

namespace zendrel {
namespace {

constexpr int32_t RowsPerPage = 50;

// Three words and the mark of one of the paragraphs, cut by hand.
RefPtr<TdxRow> MakeRow(TdxSimpleParagraph* AParagraph, int32_t ATop) {
  RefPtr<TdxRow> row(new TdxRow());
  row->SetParagraph(AParagraph);
  row->SetBounds(TRect{0, ATop, 2000, ATop + 46});
  const int32_t text = AParagraph->FirstRunIndex();
  int32_t x = 0;
  auto add = [&](TdxBox* ABox, int32_t ARun, int32_t AFirst, int32_t ALast, int32_t AWidth) {
    ABox->SetStartPos(TdxFormatterPosition::Create(ARun, AFirst, 0));
    ABox->SetEndPos(TdxFormatterPosition::Create(ARun, ALast, 0));
    ABox->SetBounds(TRect{x, 0, x + AWidth, 46});
    ABox->SetMinWidth(AWidth);
    x += AWidth;
    row->Boxes()->Add(ABox);
  };
  add(new TdxTextBox(), text, 0, 2, 69);
  add(new TdxSingleSpaceBox(), text, 3, 3, 11);
  add(new TdxTextBox(), text, 4, 8, 115);
  add(new TdxSingleSpaceBox(), text, 9, 9, 11);
  add(new TdxTextBox(), text, 10, 13, 92);
  add(new TdxParagraphMarkBox(), text + 1, 0, 0, 15);
  return row;
}

void BM_SecondaryFormattingPerPage(benchmark::State& AState) {
  test::RowFormattingModel fixture;
  const int32_t pageCount = int32_t(AState.range(0));
  // One paragraph per row place, in every alignment and spacing rule.
  std::vector<TdxSimpleParagraph*> paragraphs;
  for (int32_t i = 0; i < RowsPerPage; ++i) {
    TdxSimpleParagraph* paragraph = fixture.AddParagraph({u"The quick brown fox"});
    paragraph->SetAlignment(static_cast<TdxRichEditParagraphAlignment>(i % 4));
    paragraph->SetLineSpacingType(static_cast<TdxRichEditParagraphLineSpacing>(i % 6));
    paragraph->SetLineSpacing(i % 6 == 3 ? 1.5f : 240.0f);
    paragraphs.push_back(paragraph);
  }
  TdxPageCollection pages;
  for (int32_t p = 0; p < pageCount; ++p) {
    auto* page = new TdxPage();
    auto* area = new TdxPageArea(fixture.PieceTable()->ContentType(), nullptr);
    auto* column = new TdxColumn();
    column->SetBounds(TRect{0, 0, 2000, RowsPerPage * 50});
    pages.Add(page);
    page->Areas()->Add(area);
    area->Columns()->Add(column);
    for (int32_t r = 0; r < RowsPerPage; ++r)
      column->Rows()->Add(MakeRow(paragraphs[size_t(r)], r * 50).Get());
  }
  for (auto _ : AState)
    fixture.Formatter.FormatPages(&pages);
  AState.SetComplexityN(pageCount);
  AState.SetItemsProcessed(AState.iterations() * pageCount);
}
BENCHMARK(BM_SecondaryFormattingPerPage)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
} // namespace zendrel
