#include "engine/views/SimpleView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/layout/Box.h"
#include "engine/layout/FloatingObjectsLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/Row.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/options/DisplayOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/DraftView.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "tests/engine/views/ViewTestSupport.h"

namespace zendrel::test {
namespace {

class SimpleViewTest : public ::testing::Test, public ViewFixture {
protected:
  TdxSimpleViewPageController* PageController() {
    return static_cast<TdxSimpleViewDocumentFormattingController*>(View()->FormattingController())
        ->SimplePageController();
  }
  int32_t DocumentsToLayoutUnits(int32_t AValue) {
    return Model->LayoutUnitConverter()->DocumentsToLayoutUnits(AValue);
  }
  int32_t ToLayout(int32_t ATwips) const {
    return Model->ToDocumentLayoutUnitConverter()->ToLayoutUnits(ATwips);
  }
  TdxRichEditLayoutOptions* LayoutOptions() const { return Model->LayoutOptions(); }
  TdxColumn* ColumnOf(int32_t APage) {
    return ViewPages()->GetItem(APage)->Areas()->First()->Columns()->First();
  }
  // An object of ASize twips anchored at ALogPosition of ADocument, with
  // no distance to the text around it.
  static TdxFloatingObjectAnchorRun* AddObject(ViewFixture& ADocument, int32_t ALogPosition,
                                               TdxDrawingObjectTextWrapType AWrap, TSize ASize) {
    ADocument.Model->BeginUpdate();
    TdxFloatingObjectAnchorRun* run =
        ADocument.PieceTable()->InsertFloatingObjectAnchor(ALogPosition);
    TdxFloatingObjectProperties* p = run->FloatingObjectProperties();
    p->SetTextWrapType(AWrap);
    p->SetActualSize(ASize);
    for (auto set : {&TdxFloatingObjectProperties::SetLeftDistance,
                     &TdxFloatingObjectProperties::SetRightDistance,
                     &TdxFloatingObjectProperties::SetTopDistance,
                     &TdxFloatingObjectProperties::SetBottomDistance})
      (p->*set)(0);
    ADocument.Model->EndUpdate();
    return run;
  }
};

TEST_F(SimpleViewTest, TheVirtualPageIsAsWideAsTheViewOverTheScale) {
  struct TCase {
    int32_t Width;
    float Zoom;
    int32_t Expected;
  };
  const int32_t minimum = DocumentsToLayoutUnits(4);
  for (const TCase& c : {TCase{600, 1, 600}, TCase{600, 2, 300}, TCase{7, 4, minimum}}) {
    View()->SetZoomFactor(c.Zoom);
    View()->PerformResize(TRect{0, 0, c.Width, 400});
    EXPECT_EQ(PageController()->VirtualPageWidth(), c.Expected) << c.Width << " at " << c.Zoom;
  }
}

TEST_F(SimpleViewTest, APageIsAsHighAsItsContent) {
  Add({u"Short"});
  Control().FormatAll();
  ASSERT_EQ(ViewPages()->Count(), 1);
  TdxPage* page = ViewPages()->First();
  const TdxRow* last = page->Areas()->First()->Columns()->First()->Rows()->Last();
  EXPECT_EQ(page->Bounds().Height(), last->Bounds().Bottom);
  EXPECT_EQ(page->ClientBounds().Height(), last->Bounds().Bottom);
  // The page shows as the view's first row, at the top.
  ASSERT_EQ(View()->PageViewInfos()->Count(), 1);
  EXPECT_EQ(View()->PageViewInfos()->First()->Bounds().Top, 0);
}

// An edit that lengthens a page cut to its content lays it out again as a
// fresh layout of the same text does: the row it gains stays on it.
TEST_F(SimpleViewTest, AReopenedPageGrowsAsOnAFreshLayout) {
  const char16_t* text = u"Words that wrap into two rows in a view this narrow, then more.";
  AddParagraphs(300, text);
  Control().FormatAll();
  TdxPage* last = ViewPages()->Last();
  ASSERT_GT(ViewPages()->Count(), 1);
  // Room for more rows on it.
  ASSERT_LT(10 * last->Bounds().Height(), 9 * PageController()->VirtualPageHeight());
  // A new empty paragraph before the last page's second one. The page's
  // rows are read with the layout worker held: it may still be packing the
  // pages far from the view.
  const int32_t position = [&] {
    TdxRichEditView::TSuspendFormattingGuard guard(View());
    return PieceTable()
        ->Paragraphs()
        ->GetItem(last->GetFirstPosition(PieceTable()).ParagraphIndex() + 1)
        ->LogPosition();
  }();
  Model->BeginUpdate();
  PieceTable()->InsertParagraph(position, false);
  Model->EndUpdate();
  Control().FormatAll();

  ViewFixture fresh;
  fresh.AddParagraphs(300, text);
  fresh.PieceTable()->InsertParagraph(position, false);
  fresh.Control().FormatAll();
  auto heights = [](ViewFixture& AFixture) {
    TdxRichEditView::TSuspendFormattingGuard guard(AFixture.View());
    std::vector<int32_t> result;
    for (int32_t i = 0; i < AFixture.ViewPages()->Count(); ++i)
      result.push_back(AFixture.ViewPages()->GetItem(i)->Bounds().Height());
    return result;
  };
  EXPECT_EQ(heights(*this), heights(fresh));
}

TEST_F(SimpleViewTest, WithoutWordWrapAParagraphIsOneRowAndTheBestSizeIsItsWidth) {
  std::u16string text;
  for (int32_t i = 0; i < 100; ++i)
    text += u"word ";
  Add({text.c_str()});
  Control().FormatAll();
  auto rowsOf = [this] {
    return ViewPages()->First()->Areas()->First()->Columns()->First()->Rows();
  };
  ASSERT_GT(rowsOf()->Count(), 3);
  View()->SetWordWrap(false);
  Control().FormatAll();
  ASSERT_EQ(ViewPages()->Count(), 1);
  TdxRowCollection* rows = rowsOf();
  ASSERT_EQ(rows->Count(), 2); // the first, empty paragraph and the long one
  const int32_t right = rows->Last()->Boxes()->Last()->Bounds().Right;
  EXPECT_GT(right, View()->Bounds().Width());

  View()->SetWordWrap(true);
  const TSize best = View()->CalcBestSize(false);
  const int32_t expected =
      static_cast<int32_t>(std::lround(Model->LayoutUnitConverter()->LayoutUnitsToPixelsF(
          static_cast<float>(right), TdxDocumentModel::GetDpiX())));
  EXPECT_NEAR(best.cx, expected, 1);
  EXPECT_TRUE(View()->InternalWordWrap()); // restored
  Control().FormatAll();
  EXPECT_GT(rowsOf()->Count(), 3);
}

// The horizontal range is the widest row of any page: measured again once
// a page's rows change, here when the wrapped text shrinks to one row.
TEST_F(SimpleViewTest, TheTotalWidthFollowsRowsThatChange) {
  std::u16string text;
  for (int32_t i = 0; i < 40; ++i)
    text += u"word ";
  TdxParagraph* paragraph = Add({text.c_str()});
  Control().FormatAll();
  auto contentRight = [this] {
    View()->ScrollToPage(0);
    return TdxParagraphFinalFormatter::CalculateMaxContentRight(ViewPages()->First());
  };
  const int32_t wide = contentRight();
  EXPECT_GT(wide, View()->Bounds().Width() / 2);
  EXPECT_EQ(contentRight(), wide);
  Model->BeginUpdate();
  PieceTable()->DeleteContent(paragraph->LogPosition() + 4, int32_t(text.size()) - 4, false);
  Model->EndUpdate();
  Control().FormatAll();
  EXPECT_LT(contentRight(), wide);
}

TEST_F(SimpleViewTest, AnEmptyOrTransparentPageColourPaintsTheViewColour) {
  View()->SetBackColor(0xFF102030);
  struct TCase {
    TdxAlphaColor PageColor, Expected;
  };
  for (const TCase& c :
       {TCase{0x00FFFFFF, 0xFF102030}, TCase{0, 0xFF102030}, TCase{0xFFC0FFC0, 0xFFC0FFC0}}) {
    Model->DocumentSettings()->SetPageBackColor(c.PageColor);
    std::unique_ptr<Bitmap> image = Control().Paint();
    EXPECT_EQ(image->Pixel(image->Width() - 2, image->Height() - 2), c.Expected)
        << std::hex << c.PageColor;
  }
}

// ---- Tables and floating objects ----

// A table wider than the window fits it, whatever its own layout; only a
// table whose content cannot shrink so far reaches out of it, and only
// while the simple view's option lets tables extend into the margins.
TEST_F(SimpleViewTest, AWideTableFitsTheWindowUnlessItsContentCannotShrink) {
  using L = TdxRichEditTableLayoutType;
  const TWideTableCase cases[] = {
      {"fixed layout", L::Fixed, u"a", true, false},
      {"fixed layout, inside the margins", L::Fixed, u"a", false, false},
      {"content wider than the window", L::Autofit, UnbreakableWord, true, true},
      {"content wider, inside the margins", L::Autofit, UnbreakableWord, false, false},
  };
  for (const TWideTableCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ViewFixture document;
    document.Model->LayoutOptions()->SimpleView()->SetAllowTablesToExtendIntoMargins(
        c.AllowTablesToExtendIntoMargins);
    // Three cells of two inches in a window about four inches wide.
    AddTable(document, 1, 3, 2880, c.Text, c.Layout);
    document.Control().FormatAll();
    const int32_t width = static_cast<TdxSimpleViewDocumentFormattingController*>(
                              document.View()->FormattingController())
                              ->SimplePageController()
                              ->VirtualPageWidth();
    ASSERT_LT(width, document.Model->ToDocumentLayoutUnitConverter()->ToLayoutUnits(3 * 2880));
    const int32_t right = TableTextBounds(document.ViewPages()->First()).Right;
    ASSERT_GT(right, 0);
    EXPECT_EQ(right > width, c.ReachesOut) << right << " in " << width;
  }
}

// The simple view's own option on table indents: set before the view lays
// out and changed while it shows the table. Matching the text edge puts
// the table's edge where the paragraphs' text starts; otherwise the first
// cell's text lines up with it.
TEST_F(SimpleViewTest, TheTableIndentOptionIsTheSimpleViews) {
  LayoutOptions()->SimpleView()->SetMatchHorizontalTableIndentsToTextEdge(true);
  TdxTable* table = AddTable(*this, 1, 2, 1440, u"a", TdxRichEditTableLayoutType::Fixed);
  Model->BeginUpdate();
  table->LeftMargin()->SetType(TdxWidthUnitType::ModelUnits);
  table->LeftMargin()->SetValue(288);
  Model->EndUpdate();
  auto tableLeft = [this] {
    Control().FormatAll();
    return TableBounds(ViewPages()->First()).Left;
  };
  const int32_t matching = tableLeft();
  EXPECT_TRUE(View()->MatchHorizontalTableIndentsToTextEdge());
  LayoutOptions()->SimpleView()->SetMatchHorizontalTableIndentsToTextEdge(false);
  EXPECT_FALSE(View()->MatchHorizontalTableIndentsToTextEdge());
  EXPECT_NEAR(matching - tableLeft(), ToLayout(288), 1);
  // The other views' options are not the simple view's.
  LayoutOptions()->PrintLayoutView()->SetMatchHorizontalTableIndentsToTextEdge(true);
  LayoutOptions()->DraftView()->SetMatchHorizontalTableIndentsToTextEdge(true);
  EXPECT_NEAR(matching - tableLeft(), ToLayout(288), 1);
  LayoutOptions()->SimpleView()->SetMatchHorizontalTableIndentsToTextEdge(true);
  EXPECT_EQ(tableLeft(), matching);
}

// A table longer than the virtual page is not broken over pages: the page
// grows to hold all of its rows and ends below the table, whose last row
// ends below its last text.
TEST_F(SimpleViewTest, ATableLongerThanTheVirtualPageStaysWhole) {
  TdxTable* table = AddTable(*this, 150, 2, 1440, u"row", TdxRichEditTableLayoutType::Fixed);
  LengthenLastRowFirstCell(*this, table);
  Control().FormatAll();
  ASSERT_GE(ViewPages()->Count(), 1);
  TdxColumn* column = ColumnOf(0);
  ASSERT_EQ(column->Tables()->Count(), 1);
  TdxTableViewInfo* part = (*column->Tables())[0];
  EXPECT_EQ(part->RowCount(), table->Rows().Count());
  EXPECT_EQ(part->NextTableViewInfo(), nullptr);
  const TRect bounds = TableBounds(ViewPages()->First());
  EXPECT_GT(bounds.Bottom, PageController()->VirtualPageHeight());
  EXPECT_GE(part->Rows()[part->Rows().Count() - 1]->GetBounds().Bottom,
            TableTextBounds(ViewPages()->First()).Bottom);
  EXPECT_GE(ViewPages()->First()->Bounds().Height(), bounds.Bottom);
}

// Rows beside a floating object that reaches below the virtual page stay
// on its page, and the page ends below the object.
TEST_F(SimpleViewTest, RowsBesideAnObjectReachingBelowThePageStayOnIt) {
  AddParagraphs(300, u"Words that wrap into two rows in a view this narrow, then more.");
  TdxFloatingObjectAnchorRun* run =
      AddObject(*this, 0, TdxDrawingObjectTextWrapType::None, TSize{720, 20 * 1440});
  Control().FormatAll();
  ASSERT_GE(ViewPages()->Count(), 2);
  TdxPage* first = ViewPages()->First();
  TdxFloatingObjectBox* box = first->FindFloatingObject(run);
  ASSERT_NE(box, nullptr);
  const int32_t bottom = box->ExtendedBounds().Bottom;
  ASSERT_GT(bottom, PageController()->VirtualPageHeight());
  TdxRowCollection* rows = ColumnOf(0)->Rows();
  EXPECT_GE(rows->Last()->Bounds().Bottom, bottom);
  EXPECT_LE(rows->Last()->Bounds().Top, bottom);
  EXPECT_GE(first->Bounds().Height(), bottom);
}

// A page holding an object that reaches below its text ends below the
// object.
TEST_F(SimpleViewTest, APageEndsBelowAnObjectReachingPastItsText) {
  Add({u"Short"});
  TdxFloatingObjectAnchorRun* run =
      AddObject(*this, 0, TdxDrawingObjectTextWrapType::None, TSize{720, 2880});
  Control().FormatAll();
  ASSERT_EQ(ViewPages()->Count(), 1);
  TdxPage* page = ViewPages()->First();
  TdxFloatingObjectBox* box = page->FindFloatingObject(run);
  ASSERT_NE(box, nullptr);
  ASSERT_GT(box->ExtendedBounds().Bottom, ColumnOf(0)->Rows()->Last()->Bounds().Bottom);
  EXPECT_EQ(page->Bounds().Height(), box->ExtendedBounds().Bottom);
}

// The simple view, whose page is as wide as the window, lays its text out
// afresh when the window starts or stops sizing itself to its content; the
// draft view's pages do not depend on the window and stay.
TEST_F(SimpleViewTest, AChangedAutoSizeModeLaysOutTheSimpleViewAfresh) {
  for (const bool draft : {false, true}) {
    SCOPED_TRACE(draft ? "draft" : "simple");
    ViewFixture document;
    if (draft)
      document.ViewFactory = [](TestRichEditControl* AControl) -> std::unique_ptr<TdxRichEditView> {
        return Construct<TdxDraftView>(static_cast<IdxRichEditControl*>(AControl));
      };
    document.AddParagraphs(3, u"text");
    document.Control().FormatAll();
    const RefPtr<TdxBox> before(document.ViewPages()->First());
    document.Control().View()->OnAutoSizeModeChanged();
    document.Control().FormatAll();
    ASSERT_GT(document.ViewPages()->Count(), 0);
    EXPECT_EQ(document.ViewPages()->First() == before.Get(), draft);
  }
}

// A floating object keeps right of and below the point where it is
// anchored, in this view and in the draft view: here one placed at the
// page's top left, anchored at the start of an indented paragraph further
// down.
TEST_F(SimpleViewTest, AFloatingObjectStaysRightOfAndBelowItsAnchor) {
  struct TCase {
    bool Draft;
    TdxDrawingObjectTextWrapType Wrap;
  };
  using W = TdxDrawingObjectTextWrapType;
  for (const TCase& c : {TCase{false, W::Square}, TCase{false, W::None}, TCase{true, W::Square},
                         TCase{true, W::None}}) {
    SCOPED_TRACE(std::string(c.Draft ? "draft " : "simple ") +
                 std::to_string(static_cast<int>(c.Wrap)));
    const TdxDrawingObjectTextWrapType wrap = c.Wrap;
    ViewFixture document;
    if (c.Draft)
      document.ViewFactory = [](TestRichEditControl* AControl) -> std::unique_ptr<TdxRichEditView> {
        return Construct<TdxDraftView>(static_cast<IdxRichEditControl*>(AControl));
      };
    document.AddParagraphs(4, u"text");
    TdxParagraph* anchorParagraph = document.Add({u"anchored"});
    document.Add({u"after"});
    document.Model->BeginUpdate();
    anchorParagraph->SetLeftIndent(1440);
    document.Model->EndUpdate();
    TdxFloatingObjectAnchorRun* run =
        AddObject(document, anchorParagraph->LogPosition(), wrap, TSize{720, 720});
    document.Model->BeginUpdate();
    TdxFloatingObjectProperties* p = run->FloatingObjectProperties();
    p->SetHorizontalPositionType(TdxRichEditShapeRelativeHorizontalPosition::Page);
    p->SetVerticalPositionType(TdxRichEditShapeRelativeVerticalPosition::Page);
    p->SetOffset(TPoint{0, 0});
    document.Model->EndUpdate();
    document.Control().FormatAll();
    TdxPage* page = document.ViewPages()->First();
    TdxFloatingObjectBox* box = page->FindFloatingObject(run);
    ASSERT_NE(box, nullptr);
    TdxRowCollection* rows = page->Areas()->First()->Columns()->First()->Rows();
    const TdxRow* anchorRow = nullptr;
    for (int32_t i = 0; i < rows->Count() && !anchorRow; ++i)
      if (rows->GetItem(i)->Paragraph() == anchorParagraph)
        anchorRow = rows->GetItem(i);
    ASSERT_NE(anchorRow, nullptr);
    EXPECT_EQ(box->ExtendedBounds().Left,
              document.Model->ToDocumentLayoutUnitConverter()->ToLayoutUnits(1440));
    EXPECT_GT(box->ExtendedBounds().Top, 0);
    EXPECT_LE(box->ExtendedBounds().Top, anchorRow->Bounds().Bottom);
  }
}

// Line numbers that restart on each page restart only with a section
// here: the virtual pages are no pages the reader sees.
TEST_F(SimpleViewTest, LineNumbersRestartingPerPageCountOnOverThePages) {
  Model->BeginUpdate();
  TdxSection* section = Model->Sections()->GetItem(0);
  section->LineNumbering()->SetStep(1);
  section->LineNumbering()->SetStartingLineNumber(1);
  section->LineNumbering()->SetNumberingRestartType(TdxRichEditLineNumberingRestart::NewPage);
  Model->EndUpdate();
  AddParagraphs(300, u"Words that wrap into two rows in a view this narrow, then more.");
  Control().FormatAll();
  ASSERT_GE(ViewPages()->Count(), 2);
  const int32_t lastOnFirst = std::abs(ColumnOf(0)->Rows()->Last()->LineNumber());
  EXPECT_GT(lastOnFirst, 1);
  EXPECT_EQ(std::abs(ColumnOf(1)->Rows()->First()->LineNumber()), lastOnFirst + 1);
}

// Columns are searched from top to bottom: an exact search for the column
// at a point right of the only one still finds it by its height (not as an
// exact hit, the point being outside it).
TEST_F(SimpleViewTest, ColumnsAreSearchedFromTopToBottom) {
  AddParagraphs(3, u"text");
  Control().FormatAll();
  Control().DrainUIQueue();
  TdxPageViewInfo* info = View()->PageViewInfos()->First();
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(PieceTable());
  request.DetailsLevel = TdxDocumentLayoutDetailsLevel::Column;
  request.Accuracy = TdxHitTestAccuracy::ExactColumn;
  request.PhysicalPoint = TPoint{info->ClientBounds().Right + 50, info->ClientBounds().Top + 5};
  std::unique_ptr<TdxRichEditHitTestResultCore> result = View()->HitTestCore(request, false);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->IsValid(TdxDocumentLayoutDetailsLevel::Column));
  EXPECT_EQ(result->Column(), ColumnOf(0));
  EXPECT_EQ(result->Accuracy() & TdxHitTestAccuracy::ExactColumn, 0u);
}

// A strict hit test in the simple view holds the point only to the page's
// sides: rows are searched non-strictly, so a point below the text still
// lands on the page, and one left of the page on none.
TEST_F(SimpleViewTest, AStrictHitTestChecksOnlyThePagesSides) {
  AddParagraphs(2, u"text");
  Control().FormatAll();
  Control().DrainUIQueue();
  const TRect client = View()->PageViewInfos()->First()->ClientBounds();
  struct TCase {
    const char* Name;
    TPoint Point;
    bool OnPage;
  };
  const TCase cases[] = {
      {"inside", {client.Left + 5, client.Top + 5}, true},
      {"below the text", {client.Left + 5, client.Bottom + 100}, true},
      {"left of the page", {client.Left - 5, client.Top + 5}, false},
  };
  for (const TCase& c : cases) {
    TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(PieceTable());
    request.DetailsLevel = TdxDocumentLayoutDetailsLevel::Page;
    request.PhysicalPoint = TPoint{c.Point.X - View()->GetPhysicalLeftInvisibleWidth(), c.Point.Y};
    std::unique_ptr<TdxRichEditHitTestResultCore> result = View()->HitTestCore(request, true);
    ASSERT_NE(result, nullptr) << c.Name;
    EXPECT_EQ(result->IsValid(TdxDocumentLayoutDetailsLevel::Page), c.OnPage) << c.Name;
  }
}

} // namespace
} // namespace zendrel::test
