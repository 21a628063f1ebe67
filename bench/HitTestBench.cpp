// Finding a log position in the laid-out pages down to its character, and
// hit-testing a point on a page down to its character, in generated
// documents of 10, 100 and 1 000 pages. Each level is a binary search, so
// the position lookup grows with the logarithm of the page count and the
// point hit test (which starts from the page the view found) stays flat.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "tests/engine/layout/FormattingTestSupport.h"
#include "tests/engine/layout/GeneratedDocument.h"

namespace zendrel {
namespace {

using TLevel = TdxDocumentLayoutDetailsLevel;

struct LaidOutDocument {
  test::FormattingModel M;
  std::unique_ptr<test::TestFormattingController> Controller = M.NewController();
  std::unique_ptr<TdxDocumentFormatter> Formatter =
      Construct<TdxDocumentFormatter>(Controller.get());

  explicit LaidOutDocument(int32_t APages) {
    M.PlainFirstParagraph();
    test::GenerateDocument(*M.Model, APages, 29);
    test::FormatToEnd(*Formatter, 100000000);
  }
  TdxPageCollection* Pages() const { return M.Layout->Pages(); }
  TdxPage* MiddlePage() const { return Pages()->GetItem(Pages()->Count() / 2); }
};

void BM_FindPositionDownToCharacter(benchmark::State& AState) {
  LaidOutDocument document(int32_t(AState.range(0)));
  TdxPage* page = document.MiddlePage();
  const int32_t logPosition = page->GetFirstPosition(document.M.PieceTable()).LogPosition() + 500;
  for (auto _ : AState) {
    TdxDocumentLayoutPosition position(document.M.Layout.get(), document.M.PieceTable(),
                                       logPosition);
    benchmark::DoNotOptimize(position.Update(document.Pages(), TLevel::Character));
  }
  AState.counters["pages"] = double(document.Pages()->Count());
}
BENCHMARK(BM_FindPositionDownToCharacter)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

void BM_HitTestPointDownToCharacter(benchmark::State& AState) {
  LaidOutDocument document(int32_t(AState.range(0)));
  TdxPage* page = document.MiddlePage();
  TdxRow* row = page->Areas()->First()->Columns()->First()->Rows()->GetItem(20);
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(document.M.PieceTable());
  request.LogicalPoint = TPoint{row->Bounds().Left + row->Bounds().Width() / 2,
                                row->Bounds().Top + row->Bounds().Height() / 2};
  request.DetailsLevel = TLevel::Box;
  for (auto _ : AState) {
    TdxRichEditHitTestResultCore result(document.M.Layout.get(), document.M.PieceTable());
    TdxBoxHitTestCalculator calculator(request, &result);
    calculator.CalcHitTest(page);
    std::unique_ptr<TdxDetailRow> detail =
        document.M.Layout->CreateDetailRowForBox(result.Row(), result.Box(), true);
    calculator.FastHitTestCharacter(detail->Characters(), false);
    benchmark::DoNotOptimize(result.Character());
  }
}
BENCHMARK(BM_HitTestPointDownToCharacter)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zendrel
