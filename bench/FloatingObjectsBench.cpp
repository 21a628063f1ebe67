// Layout of documents with floating objects, single-threaded over the fake
// fonts: the generated documents with an object every few paragraphs
// (wrapped pictures, objects in front of the text, text boxes), whose pages
// per second should stay flat from 17 to 1 700 pages, also in the print
// layout with a header and a footer on every page (at least 300 pages a
// second); the time until page 5 is laid out again after an edit there,
// which must not grow with the document; and pages crowded with 50
// square-wrapped pictures each, whose time per page must not grow with the
// document.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/model/Paragraph.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/views/PrintLayoutView.h"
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

// A header and a footer of two lines in every section.
void AddHeadersAndFooters(TdxDocumentModel& AModel) {
  AModel.BeginUpdate();
  for (int32_t i = 0; i < AModel.Sections()->Count(); ++i) {
    TdxSection* section = static_cast<TdxSection*>(AModel.Sections()->GetItem(i));
    for (TdxSectionHeadersFootersBase* list :
         {static_cast<TdxSectionHeadersFootersBase*>(section->Headers()),
          static_cast<TdxSectionHeadersFootersBase*>(section->Footers())}) {
      list->Add(TdxRichEditHeaderFooterType::Odd);
      auto* table = static_cast<TdxPieceTable*>(
          list->GetObjectCore(TdxRichEditHeaderFooterType::Odd)->PieceTable());
      table->InsertText(0, u"running head of the generated document", false);
      table->InsertParagraph(0, false);
    }
  }
  AModel.EndUpdate();
}

struct PrintLayoutFixture {
  test::FormattingModel M;
  std::unique_ptr<TdxDocumentLayout> Layout;
  std::unique_ptr<TdxPrintLayoutViewDocumentFormattingController> Controller;
  std::unique_ptr<TdxDocumentFormatter> Formatter;

  explicit PrintLayoutFixture(int32_t APages) {
    M.PlainFirstParagraph();
    test::GenerateDocument(*M.Model, APages, 26);
    test::AddGeneratedFloatingObjects(*M.Model, 6, 26);
    AddHeadersAndFooters(*M.Model);
  }
  int32_t LayOut() {
    TdxSimpleParagraphCollection* paragraphs = M.PieceTable()->Paragraphs();
    for (int32_t i = 0; i < paragraphs->Count(); ++i)
      paragraphs->GetItem(i)->BoxCollection()->InvalidateBoxes();
    Formatter.reset();
    Controller.reset();
    Layout = std::make_unique<TdxDocumentLayout>(M.Model.get(), M.Provider.Get());
    Controller =
        Construct<TdxPrintLayoutViewDocumentFormattingController>(Layout.get(), M.PieceTable());
    Formatter = Construct<TdxDocumentFormatter>(Controller.get());
    if (!test::FormatToEnd(*Formatter, 100000000))
      return -1;
    TdxParagraphFinalFormatter(Layout.get()).FormatPages(Layout->Pages());
    return Layout->Pages()->Count();
  }
};

void BM_PrintLayoutWithHeadersAndObjects(benchmark::State& AState) {
  PrintLayoutFixture fixture(int32_t(AState.range(0)));
  int32_t pages = 0;
  for (auto _ : AState)
    if ((pages = fixture.LayOut()) < 0) {
      AState.SkipWithError("layout did not end");
      return;
    }
  Report(AState, pages);
}
BENCHMARK(BM_PrintLayoutWithHeadersAndObjects)
    ->Arg(17)
    ->Arg(170)
    ->Arg(1700)
    ->Unit(benchmark::kMillisecond);

// A character typed and deleted again on page 5, then the layout restarted
// there and run until page 5 is complete again.
void BM_PrintLayoutPage5AfterAnEdit(benchmark::State& AState) {
  PrintLayoutFixture fixture(int32_t(AState.range(0)));
  const int32_t pages = fixture.LayOut();
  if (pages < 7) {
    AState.SkipWithError("too few pages");
    return;
  }
  TdxPieceTable* table = fixture.M.PieceTable();
  // A paragraph that starts on page 5 (index 4) and outside tables.
  const TdxDocumentModelPosition end = fixture.Layout->Pages()->GetItem(4)->GetLastPosition(table);
  int32_t paragraph = end.ParagraphIndex();
  while (paragraph > 1 &&
         static_cast<TdxParagraph*>(table->Paragraphs()->GetItem(paragraph))->GetCell())
    --paragraph;
  for (auto _ : AState) {
    fixture.M.Model->BeginUpdate();
    const int32_t at = table->Paragraphs()->GetItem(paragraph)->LogPosition();
    table->InsertText(at, u"x", false);
    table->DeleteContent(at, 1, false);
    fixture.M.Model->EndUpdate();
    TdxDocumentModelPosition from = TdxDocumentModelPosition::FromParagraphStart(table, paragraph);
    fixture.Controller->ResetFrom(from, false);
    fixture.Formatter->SetParagraphIndex(from.ParagraphIndex() - 1);
    fixture.Formatter->ChangeState(TdxDocumentFormatterStateType::BeginParagraphFormatting);
    int32_t steps = 0;
    while (fixture.Layout->Pages()->Count() <= 5 &&
           fixture.Formatter->FormatNextRow().FormattingProcess != TdxFormattingProcess::Finish)
      if (++steps > 1000000) {
        AState.SkipWithError("relayout did not reach page 5");
        return;
      }
  }
  AState.counters["pages"] = pages;
}
BENCHMARK(BM_PrintLayoutPage5AfterAnEdit)
    ->Arg(17)
    ->Arg(170)
    ->Arg(1700)
    ->Unit(benchmark::kMicrosecond);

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
