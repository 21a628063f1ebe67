// Layout of documents with floating objects, single-threaded over the fake
// fonts: the generated documents with an object every few paragraphs
// (wrapped pictures, objects in front of the text, text boxes), whose pages
// per second should stay flat from 17 to 1 700 pages, and pages crowded
// with 50 square-wrapped pictures each, whose time per page must not grow
// with the document.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "tests/engine/layout/FormattingTestSupport.h"
#include "tests/engine/layout/GeneratedDocument.h"

namespace zendrel {
namespace {

struct ObjectsFixture {
  test::FormattingModel M;

  int32_t LayOut() {
    TdxSimpleParagraphCollection* paragraphs = M.PieceTable()->Paragraphs();
    for (int32_t i = 0; i < paragraphs->Count(); ++i)
      paragraphs->GetItem(i)->BoxCollection()->InvalidateBoxes();
    TdxDocumentLayout layout(M.Model.get(), M.Provider.Get());
    auto controller = Construct<test::TestFormattingController>(&layout, M.PieceTable());
    auto formatter = Construct<TdxDocumentFormatter>(controller.get());
    if (!test::FormatToEnd(*formatter, 100000000))
      return -1;
    TdxParagraphFinalFormatter(&layout).FormatPages(layout.Pages());
    return layout.Pages()->Count();
  }
};

void Report(benchmark::State& AState, int32_t APages) {
  AState.counters["pages"] = APages;
  AState.counters["pages_per_s"] =
      benchmark::Counter(double(APages) * double(AState.iterations()), benchmark::Counter::kIsRate);
}

void BM_LayoutDocumentWithObjects(benchmark::State& AState) {
  ObjectsFixture fixture;
  fixture.M.PlainFirstParagraph();
  test::GenerateDocument(*fixture.M.Model, int32_t(AState.range(0)), 26);
  test::AddGeneratedFloatingObjects(*fixture.M.Model, 6, 26);
  int32_t pages = 0;
  for (auto _ : AState)
    if ((pages = fixture.LayOut()) < 0) {
      AState.SkipWithError("layout did not end");
      return;
    }
  Report(AState, pages);
}
BENCHMARK(BM_LayoutDocumentWithObjects)
    ->Arg(17)
    ->Arg(170)
    ->Arg(1700)
    ->Unit(benchmark::kMillisecond);

// About 50 small square-wrapped pictures per page of plain text, each placed
// beside its own paragraph.
void BM_PagesOf50WrappedPictures(benchmark::State& AState) {
  ObjectsFixture fixture;
  fixture.M.PlainFirstParagraph();
  const int32_t paragraphs = int32_t(AState.range(0)) * 50;
  std::mt19937 random(50);
  for (int32_t i = 0; i < paragraphs; ++i)
    fixture.M.Add({u"wrapped text beside a small picture wrapped text beside a small picture "});
  TdxPieceTable* table = fixture.M.PieceTable();
  fixture.M.Model->BeginUpdate();
  for (int32_t i = 1; i < table->Paragraphs()->Count() - 1; ++i) {
    TdxFloatingObjectAnchorRun* run =
        table->InsertFloatingObjectAnchor(table->Paragraphs()->GetItem(i)->LogPosition() + 3);
    TdxFloatingObjectProperties* p = run->FloatingObjectProperties();
    p->SetTextWrapType(TdxDrawingObjectTextWrapType::Square);
    p->SetActualSize(TSize{400 + int32_t(random() % 400), 200});
    p->SetHorizontalPositionType(TdxRichEditShapeRelativeHorizontalPosition::Column);
    p->SetVerticalPositionType(TdxRichEditShapeRelativeVerticalPosition::Paragraph);
    p->SetOffset(TPoint{int32_t(random() % 8000), 0});
  }
  fixture.M.Model->EndUpdate();
  int32_t pages = 0;
  for (auto _ : AState)
    if ((pages = fixture.LayOut()) < 0) {
      AState.SkipWithError("layout did not end");
      return;
    }
  Report(AState, pages);
  AState.counters["ms_per_page"] =
      benchmark::Counter(double(std::max(pages, 1)) * double(AState.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PagesOf50WrappedPictures)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel
