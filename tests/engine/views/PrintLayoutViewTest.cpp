// The print layout view: pages placed in rows, headers and footers
// formatted with every page, positions in headers and footers, header and
// footer editing with its decorations.
#include "engine/views/PrintLayoutView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/formatting/FrameProperties.h"
#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/FloatingObjectsLayout.h"
#include "engine/layout/HeaderFooterDocumentLayoutPosition.h"
#include "engine/layout/HeaderFooterFormatter.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/options/DisplayOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/Caret.h"
#include "engine/views/HeaderFooterCaretPosition.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RectangularObjectSelectionLayout.h"
#include "engine/views/TextBoxCaretPosition.h"
#include "tests/engine/layout/FormattingTestSupport.h"
#include "tests/engine/layout/MeasuringTestSupport.h"
#include "tests/engine/painting/GoldenSupport.h"
#include "tests/engine/views/ViewTestSupport.h"
#include "tests/support/TestRichEditControl.h"

namespace zendrel::test {
namespace {

using TKind = TdxRichEditHeaderFooterType;

// ---- Page rows ----

// The generator over pages built by hand: 300 x 400 pages, gaps 20.
class TestPrintLayoutGenerator : public TdxPrintLayoutViewPageViewInfoGenerator {
public:
  using TdxPrintLayoutViewPageViewInfoGenerator::TdxPrintLayoutViewPageViewInfoGenerator;
  TdxPageCollection* Pages = nullptr;

protected:
  TdxPageCollection* ControllerPages() const override { return Pages; }
};

TEST(PrintLayoutPageRowsTest, TheLimitAndTheAlignmentPlaceEachRow) {
  struct TCase {
    int32_t MaxCount;
    TAlignment Alignment;
    int32_t PagesInFirstRow;
    int32_t FirstRowLeft;
  };
  // 1000 wide: three 320-wide cells fit (960), leaving 40.
  const TCase cases[] = {
      {0, TAlignment::taCenter, 3, 20},       {0, TAlignment::taLeftJustify, 3, 0},
      {0, TAlignment::taRightJustify, 3, 40}, {1, TAlignment::taCenter, 1, 340},
      {2, TAlignment::taLeftJustify, 2, 0},   {5, TAlignment::taRightJustify, 3, 40},
  };
  auto model = Construct<FakeFontsModel>(96.0f, 96.0f);
  TdxDocumentLayout layout(model.get(), nullptr);
  TdxRichEditViewInfo viewInfo(&layout);
  std::vector<RefPtr<TdxPage>> pages;
  TdxPageCollection collection;
  for (int32_t i = 0; i < 6; ++i) {
    RefPtr<TdxPage> page(new TdxPage());
    page->SetBounds(TRect{0, 0, 300, 400});
    page->SetPageIndex(i);
    pages.push_back(page);
    collection.Add(page.Get());
  }
  for (const TCase& c : cases) {
    TestPrintLayoutGenerator generator(nullptr, &viewInfo);
    generator.Pages = &collection;
    generator.SetMaxHorizontalPageCount(c.MaxCount);
    generator.SetPageHorizontalAlignment(c.Alignment);
    generator.SetViewPortBounds(TRect{0, 0, 1000, 5000});
    generator.SetScaleFactor(1);
    generator.SetHorizontalPageGap(20);
    generator.SetVerticalPageGap(20);
    viewInfo.PageViewInfos()->Clear();
    generator.Reset(TdxPageViewInfoGenerator::TStrategy::RunningHeight);
    for (size_t i = 0; i < pages.size(); ++i)
      generator.ProcessPage(pages[i].Get(), static_cast<int32_t>(i));
    TdxPageViewInfoRowCollection* rows = generator.PageRows();
    ASSERT_GT(rows->Count(), 0);
    EXPECT_EQ(rows->First()->Count(), c.PagesInFirstRow) << "limit " << c.MaxCount;
    EXPECT_EQ(rows->First()->Bounds().Left, c.FirstRowLeft) << "limit " << c.MaxCount;
    for (int32_t r = 0; r < rows->Count(); ++r)
      EXPECT_LE((*rows)[r]->Count(), c.PagesInFirstRow);
    // Rows counted off the screen break where the visible ones do.
    auto clone = TdxPageGeneratorLayoutManager::Clone(&generator);
    auto* copy = static_cast<TdxPrintLayoutViewPageViewInfoGenerator*>(clone.get());
    EXPECT_EQ(copy->MaxHorizontalPageCount(), c.MaxCount);
    EXPECT_EQ(copy->PageHorizontalAlignment(), c.Alignment);
  }
}

// ---- Layout with headers and footers, without a view ----

class PrintLayoutFormattingTest : public ::testing::Test {
protected:
  FormattingModel M;
  std::unique_ptr<TdxDocumentLayout> Layout;

  void SetUp() override {
    M.PlainFirstParagraph();
    M.Model->BeginUpdate();
    TdxSection* section = Section(0);
    section->Page()->SetWidth(4320);
    section->Page()->SetHeight(3600);
    for (auto set : {&TdxSectionMargins::SetLeft, &TdxSectionMargins::SetRight,
                     &TdxSectionMargins::SetTop, &TdxSectionMargins::SetBottom})
      (section->Margins()->*set)(720);
    section->Margins()->SetHeaderOffset(360);
    section->Margins()->SetFooterOffset(360);
    M.Model->EndUpdate();
  }
  TdxSection* Section(int32_t AIndex) const { return M.Model->Sections()->GetItem(AIndex); }
  int32_t ToLayout(int32_t ATwips) const {
    return M.Model->ToDocumentLayoutUnitConverter()->ToLayoutUnits(ATwips);
  }
  // A header (footer) of AKind holding AText, in section ASection.
  TdxPieceTable* AddHeaderFooter(bool AFooter, TKind AKind, const char16_t* AText,
                                 int32_t ASection = 0) {
    M.Model->BeginUpdate();
    TdxSection* section = Section(ASection);
    TdxSectionHeadersFootersBase* list =
        AFooter ? static_cast<TdxSectionHeadersFootersBase*>(section->Footers())
                : section->Headers();
    list->Add(AKind);
    auto* table = static_cast<TdxPieceTable*>(list->GetObjectCore(AKind)->PieceTable());
    table->InsertText(0, AText, false);
    M.Model->EndUpdate();
    return table;
  }
  // A floating object of ASize twips anchored at ALogPosition of
  // APieceTable, wrapped as AWrap, AOffset twips from the page's left and
  // from AVertical.
  TdxFloatingObjectAnchorRun* AddObject(TdxPieceTable* APieceTable, int32_t ALogPosition,
                                        const TSize& ASize, TdxDrawingObjectTextWrapType AWrap,
                                        TdxRichEditShapeRelativeVerticalPosition AVertical,
                                        const TPoint& AOffset) {
    M.Model->BeginUpdate();
    TdxFloatingObjectAnchorRun* run = APieceTable->InsertFloatingObjectAnchor(ALogPosition);
    TdxFloatingObjectProperties* p = run->FloatingObjectProperties();
    p->SetActualSize(ASize);
    p->SetTextWrapType(AWrap);
    p->SetHorizontalPositionType(TdxRichEditShapeRelativeHorizontalPosition::Page);
    p->SetVerticalPositionType(AVertical);
    p->SetOffset(AOffset);
    M.Model->EndUpdate();
    return run;
  }
  // Frames AParagraph 1500 twips wide at (AX, AY) twips from the page's top
  // left, the text around it; inside an update of the model.
  static void Frame(TdxParagraph* AParagraph, int32_t AX, int32_t AY) {
    AParagraph->CreateFrameProperties();
    TdxFrameProperties* frame = AParagraph->FrameProperties();
    frame->SetTextWrapType(TdxParagraphFrameTextWrapType::Around);
    frame->SetHorizontalPositionType(TdxParagraphFrameHorizontalPositionType::Page);
    frame->SetVerticalPositionType(TdxParagraphFrameVerticalPositionType::Page);
    frame->SetX(AX);
    frame->SetY(AY);
    frame->SetWidth(1500);
  }
  void AddBody(int32_t AParagraphs) {
    for (int32_t i = 0; i < AParagraphs; ++i)
      M.Add({u"body text"});
  }
  TdxPageCollection* Format() {
    Layout = std::make_unique<TdxDocumentLayout>(M.Model.get(), M.Provider.Get());
    auto controller =
        Construct<TdxPrintLayoutViewDocumentFormattingController>(Layout.get(), M.PieceTable());
    auto formatter = Construct<TdxDocumentFormatter>(controller.get());
    EXPECT_TRUE(FormatToEnd(*formatter));
    return Layout->Pages();
  }
};

TEST_F(PrintLayoutFormattingTest, EveryPageGetsItsHeaderAndFooterAndTheBodyBetweenThem) {
  AddHeaderFooter(false, TKind::Odd, u"head");
  AddHeaderFooter(true, TKind::Odd, u"foot");
  AddBody(40);
  TdxPageCollection* pages = Format();
  ASSERT_GE(pages->Count(), 3);
  for (int32_t i = 0; i < pages->Count(); ++i) {
    TdxPage* page = pages->GetItem(i);
    ASSERT_NE(page->Header(), nullptr) << i;
    ASSERT_NE(page->Footer(), nullptr) << i;
    EXPECT_EQ(page->Header()->Bounds().Top, ToLayout(360));
    const TRect body = page->Areas()->First()->Bounds();
    EXPECT_GE(body.Top, page->Header()->Bounds().Bottom) << i;
    EXPECT_LE(body.Bottom, page->Footer()->Bounds().Top) << i;
  }
}

TEST_F(PrintLayoutFormattingTest, AHeaderPositionFallsBackToTheLastPageShowingItsHeader) {
  M.Model->BeginUpdate();
  Section(0)->GeneralSettings()->SetDifferentFirstPage(true);
  M.Model->EndUpdate();
  TdxPieceTable* first = AddHeaderFooter(false, TKind::First, u"first");
  TdxPieceTable* odd = AddHeaderFooter(false, TKind::Odd, u"other");
  AddBody(40);
  TdxPageCollection* pages = Format();
  ASSERT_GE(pages->Count(), 3);
  const int32_t last = pages->Count() - 1;
  struct TCase {
    TdxPieceTable* Table;
    int32_t Preferred;
    int32_t Expected;
  };
  // Page 0 shows the first-page header, every other page the odd one.
  const TCase cases[] = {{odd, 1, 1},     {odd, 0, last}, {odd, -1, last},
                         {odd, 99, last}, {first, 0, 0},  {first, 2, 0}};
  for (const TCase& c : cases) {
    std::unique_ptr<TdxDocumentLayoutPosition> position =
        Layout->CreateLayoutPosition(c.Table, 1, c.Preferred);
    ASSERT_TRUE(position->Update(pages, TdxDocumentLayoutDetailsLevel::Row)) << c.Preferred;
    EXPECT_EQ(position->Page(), pages->GetItem(c.Expected)) << c.Preferred;
    EXPECT_EQ(position->PageArea(), position->Page()->Header());
  }
  // Past the header's end there is nothing to find.
  EXPECT_FALSE(
      Layout->CreateLayoutPosition(odd, 50, 1)->Update(pages, TdxDocumentLayoutDetailsLevel::Page));
}

TEST_F(PrintLayoutFormattingTest, AFootersFloatingObjectNeverGoesBelowThePageBottom) {
  TdxPieceTable* footer = AddHeaderFooter(true, TKind::Odd, u"foot");
  // Two inches tall, from the footer paragraph's top: would hang far below.
  AddObject(footer, 0, TSize{720, 2880}, TdxDrawingObjectTextWrapType::Square,
            TdxRichEditShapeRelativeVerticalPosition::Paragraph, TPoint{720, 0});
  AddBody(2);
  TdxPageCollection* pages = Format();
  ASSERT_GE(pages->Count(), 1);
  TdxPage* page = pages->First();
  ASSERT_NE(page->Footer(), nullptr);
  int32_t found = 0;
  for (TdxFloatingObjectBoxList* list :
       {page->InnerFloatingObjects(), page->InnerForegroundFloatingObjects(),
        page->InnerBackgroundFloatingObjects()})
    for (int32_t i = 0; list && i < list->Count(); ++i)
      if (list->GetItem(i)->PieceTable() == footer) {
        ++found;
        EXPECT_EQ(list->GetItem(i)->Bounds().Bottom, page->Bounds().Bottom);
      }
  EXPECT_EQ(found, 1);
}

// A footer is laid out high on the page and then moved down to the bottom
// margin: a table in it must move with its rows, or its borders are drawn
// in the middle of the page and its cells clip their own text away.
TEST_F(PrintLayoutFormattingTest, AHeadersAndAFootersTableLieWithTheirRowsInsideTheirAreas) {
  for (const bool footer : {false, true}) {
    TdxPieceTable* table = AddHeaderFooter(footer, TKind::Odd, u"after");
    M.Model->BeginUpdate();
    table->InsertTable(0, 2, 2);
    M.Model->EndUpdate();
  }
  AddBody(2);
  TdxPageCollection* pages = Format();
  ASSERT_GE(pages->Count(), 1);
  TdxPage* page = pages->First();
  for (TdxPageArea* area :
       {static_cast<TdxPageArea*>(page->Header()), static_cast<TdxPageArea*>(page->Footer())}) {
    ASSERT_NE(area, nullptr);
    const bool footer = area == page->Footer();
    const TRect bounds = area->Bounds();
    TdxColumn* column = area->Columns()->First();
    ASSERT_TRUE(column->ShouldProcessTables()) << footer;
    ASSERT_GE(column->Rows()->Count(), 4) << footer;
    TdxTableViewInfo* info = column->InnerTables()->First();
    const int32_t top = info->TopAnchor()->VerticalPosition();
    const int32_t bottom = info->BottomAnchor()->VerticalPosition();
    EXPECT_GE(top, bounds.Top) << footer;
    EXPECT_LE(bottom, bounds.Bottom) << footer;
    // Every row of the cells' text lies between the table's top and bottom.
    for (int32_t i = 0; i < 4; ++i) {
      const TRect row = column->Rows()->GetItem(i)->Bounds();
      EXPECT_GE(row.Top, top) << footer << " row " << i;
      EXPECT_LE(row.Bottom, bottom) << footer << " row " << i;
    }
  }
}

// The footer is formatted after the header, into the same layouts: the
// header's framed paragraph stays on the page.
TEST_F(PrintLayoutFormattingTest, AHeadersFrameStaysOnThePageWithAFooter) {
  TdxPieceTable* header = AddHeaderFooter(false, TKind::Odd, u"head");
  AddHeaderFooter(true, TKind::Odd, u"foot");
  M.Model->BeginUpdate();
  header->InsertParagraph(header->DocumentEndLogPosition(), false);
  header->InsertText(header->DocumentEndLogPosition(), u"framed", false);
  Frame(static_cast<TdxParagraph*>(header->Paragraphs()->Last()), 2000, 100);
  M.Model->EndUpdate();
  AddBody(2);
  TdxPageCollection* pages = Format();
  ASSERT_GE(pages->Count(), 1);
  TdxParagraphFrameBoxList* frames = pages->First()->InnerParagraphFrames();
  int32_t found = 0;
  for (int32_t i = 0; frames && i < frames->Count(); ++i)
    found += frames->GetItem(i)->PieceTable() == header ? 1 : 0;
  EXPECT_EQ(found, 1);
}

// A header is laid out anew on every page: a wrapped picture anchored in
// it moves the text after its anchor only, never the text laid out before.
TEST_F(PrintLayoutFormattingTest, AHeadersTextBeforeAWrappedPictureIsNotLaidOutAgain) {
  TdxPieceTable* header = AddHeaderFooter(
      false, TKind::Odd, u"aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp");
  // After "aaa bbb ", on the first row; the picture covers the header's
  // top left, where that row starts.
  AddObject(header, 8, TSize{720, 720}, TdxDrawingObjectTextWrapType::Square,
            TdxRichEditShapeRelativeVerticalPosition::Page, TPoint{720, 360});
  AddBody(2);
  TdxPageCollection* pages = Format();
  ASSERT_GE(pages->Count(), 1);
  TdxHeaderPageArea* area = pages->First()->Header();
  ASSERT_NE(area, nullptr);
  const TdxRowCollection* rows = area->Columns()->First()->Rows();
  ASSERT_GE(rows->Count(), 2);
  const int32_t textEdge = area->Columns()->First()->Bounds().Left;
  const int32_t pictureRight = ToLayout(720 + 720);
  const TdxRow* first = rows->GetItem(0);
  ASSERT_FALSE(first->Boxes()->Empty());
  EXPECT_EQ(first->Boxes()->First()->Bounds().Left, textEdge) << "laid out again";
  const TdxRow* second = rows->GetItem(1);
  ASSERT_FALSE(second->Boxes()->Empty());
  ASSERT_LT(second->Bounds().Top, ToLayout(360 + 720)) << "beside the picture";
  EXPECT_GE(second->Boxes()->First()->Bounds().Left, pictureRight);
}

// The print layout's table option places a header's table as the body's.
TEST_F(PrintLayoutFormattingTest, AHeadersTableFollowsThePrintLayoutTableIndentOption) {
  TdxPieceTable* header = AddHeaderFooter(false, TKind::Odd, u"head");
  M.Model->BeginUpdate();
  header->InsertTable(0, 2, 2);
  M.PieceTable()->InsertTable(0, 2, 2);
  M.Model->EndUpdate();
  AddBody(2);
  // The left of the first cell's text, in the body and in the header.
  int32_t bodyLeft[2] = {};
  for (const bool match : {false, true}) {
    M.Model->LayoutOptions()->PrintLayoutView()->SetMatchHorizontalTableIndentsToTextEdge(match);
    TdxPageCollection* pages = Format();
    ASSERT_GE(pages->Count(), 1);
    TdxPage* page = pages->First();
    ASSERT_NE(page->Header(), nullptr);
    const TdxRowCollection* body = page->Areas()->First()->Columns()->First()->Rows();
    const TdxRowCollection* head = page->Header()->Columns()->First()->Rows();
    ASSERT_FALSE(body->Empty());
    ASSERT_FALSE(head->Empty());
    bodyLeft[match] = body->First()->Bounds().Left;
    EXPECT_EQ(head->First()->Bounds().Left, bodyLeft[match]) << match;
  }
  EXPECT_NE(bodyLeft[false], bodyLeft[true]) << "the option moves the body's table";
}

// A table whose content cannot shrink to the text area reaches into the
// margins only while the print layout view's option lets it; the simple
// and draft views' options are not the print layout's.
TEST_F(PrintLayoutFormattingTest, AWideTableReachesIntoTheMarginsOnlyWithTheOption) {
  TdxRichEditLayoutOptions* options = M.Model->LayoutOptions();
  options->SimpleView()->SetAllowTablesToExtendIntoMargins(true);
  options->DraftView()->SetAllowTablesToExtendIntoMargins(true);
  // Two inches of text area.
  AddTable(M, 1, 2, 1440, UnbreakableWord, TdxRichEditTableLayoutType::Autofit);
  for (const bool allow : {false, true}) {
    SCOPED_TRACE(allow);
    options->PrintLayoutView()->SetAllowTablesToExtendIntoMargins(allow);
    TdxPageCollection* pages = Format();
    ASSERT_GE(pages->Count(), 1);
    const int32_t right = TableTextBounds(pages->First()).Right;
    const int32_t textRight = pages->First()->Areas()->First()->Columns()->First()->Bounds().Right;
    EXPECT_EQ(right > textRight, allow) << right << " in " << textRight;
  }
}

// ---- The view ----

std::unique_ptr<TdxRichEditView> PrintLayoutViewFactory(TestRichEditControl* AControl) {
  return Construct<TdxPrintLayoutView>(static_cast<IdxRichEditControl*>(AControl));
}

class PrintLayoutViewTest : public PrintLayoutFormattingTest {
protected:
  TestRichEditControl& Control(TSize APixelSize = {400, 300}) {
    if (!FControl)
      FControl =
          std::make_unique<TestRichEditControl>(M.Model.get(), APixelSize, PrintLayoutViewFactory);
    return *FControl;
  }
  TdxPrintLayoutView* View() { return Control().ViewAs<TdxPrintLayoutView>(); }
  // Three body paragraphs and a text box anchored in the second, holding
  // "box text": its anchor run and its text.
  std::pair<TdxFloatingObjectAnchorRun*, TdxPieceTable*> AddBodyWithTextBox() {
    AddBody(3);
    TdxFloatingObjectAnchorRun* anchor =
        AddObject(M.PieceTable(), 1, TSize{1440, 720}, TdxDrawingObjectTextWrapType::None,
                  TdxRichEditShapeRelativeVerticalPosition::Page, TPoint{1080, 1440});
    M.Model->BeginUpdate();
    TdxTextBoxContentType* textBox = TdxTextBoxContentType::Create(M.Model.get());
    auto* boxText = static_cast<TdxPieceTable*>(textBox->PieceTable());
    boxText->InsertText(0, u"box text", false);
    anchor->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(anchor, textBox));
    M.Model->EndUpdate();
    return {anchor, boxText};
  }
  TdxPrintLayoutViewPainter* Painter() {
    return static_cast<TdxPrintLayoutViewPainter*>(Control().Painter());
  }
  // Makes APieceTable (a header or footer of section 0) the edited one.
  void Activate(TdxPieceTable* APieceTable) {
    M.Model->SetActivePieceTable(APieceTable, APieceTable == M.PieceTable() ? nullptr : Section(0));
    Control().FormatAll();
    View()->OnActivePieceTableChanged();
  }
  // Pixels of the header line colour in the three pixel rows around AY.
  static int32_t LinePixels(const Bitmap& AImage, const TRect& ALine, TdxAlphaColor AColor) {
    int32_t result = 0;
    for (int32_t y = std::max(0, ALine.Top - 1); y <= ALine.Top + 1 && y < AImage.Height(); ++y)
      for (int32_t x = std::max(0, ALine.Left); x < ALine.Right && x < AImage.Width(); ++x)
        if (AImage.Pixel(x, y) == AColor)
          ++result;
    return result;
  }

private:
  std::unique_ptr<TestRichEditControl> FControl;
};

TEST_F(PrintLayoutViewTest, SettingTheCurrentPlacementKeepsThePageViewInfos) {
  AddBody(40);
  Control().FormatAll();
  ASSERT_GT(View()->PageViewInfos()->Count(), 0);
  RefPtr<TdxPageViewInfo> first(View()->PageViewInfos()->First());
  View()->SetMaxHorizontalPageCount(View()->MaxHorizontalPageCount());
  View()->SetPageHorizontalAlignment(View()->PageHorizontalAlignment());
  EXPECT_EQ(View()->PageViewInfos()->First(), first.Get());
  View()->SetMaxHorizontalPageCount(1);
  ASSERT_GT(View()->PageViewInfos()->Count(), 0);
  EXPECT_NE(View()->PageViewInfos()->First(), first.Get());
}

// Regression: the caret kept the page view info it first found while the
// view placed its pages afresh, so the rulers, which draw from the caret's
// page, stood where the page had been (beside the page of a document opened
// at start-up, whose open page was placed before it was complete).
TEST_F(PrintLayoutViewTest, TheCaretsPageIsWhereTheViewPlacesItNow) {
  AddBody(40);
  Control().FormatAll();
  TdxCaretPosition* caret = View()->CaretPosition();
  ASSERT_TRUE(caret->Update(TdxDocumentLayoutDetailsLevel::Page));
  RefPtr<TdxPageViewInfo> before(caret->PageViewInfo());
  ASSERT_EQ(before.Get(), View()->PageViewInfos()->First());
  View()->SetMaxHorizontalPageCount(1);
  ASSERT_NE(View()->PageViewInfos()->First(), before.Get());
  ASSERT_TRUE(caret->Update(TdxDocumentLayoutDetailsLevel::Page));
  EXPECT_EQ(caret->PageViewInfo(), View()->PageViewInfos()->First());
}

TEST_F(PrintLayoutViewTest, AOnePageDocumentIsOnItsPage) {
  AddBody(2);
  Control().FormatAll();
  ASSERT_EQ(View()->DocumentLayout()->Pages()->Count(), 1);
  EXPECT_EQ(View()->CurrentPageIndex(), 0);
}

// The caret's page, wherever in a document of several pages it goes.
TEST_F(PrintLayoutViewTest, TheCurrentPageIsTheCaretsPage) {
  AddBody(60);
  Control().FormatAll();
  TdxPageCollection* pages = View()->DocumentLayout()->Pages();
  const int32_t count = pages->Count();
  ASSERT_GE(count, 3);
  for (int32_t page : {1, count - 1, 0, count / 2}) {
    const int32_t position = pages->GetItem(page)->GetFirstPosition(M.PieceTable()).LogPosition();
    M.Model->Selection()->SetInterval(position + 1, position + 1);
    View()->CaretPosition()->Invalidate();
    View()->CaretPosition()->Update(TdxDocumentLayoutDetailsLevel::Page);
    EXPECT_EQ(View()->CurrentPageIndex(), page);
  }
}

// Each view's table layout option reaches its rows controller (the other
// views' options leave it alone); a view that stopped no longer listens.
TEST_F(PrintLayoutViewTest, TheRowsControllerFollowsTheViewsTableIndentOption) {
  AddBody(3);
  { TestRichEditControl stopped(M.Model.get(), TSize{200, 200}, PrintLayoutViewFactory); }
  Control().FormatAll();
  TdxRichEditLayoutOptions* options = M.Model->LayoutOptions();
  TdxRowsController* rows = View()->FormattingController()->RowsController();
  struct TCase {
    TdxViewLayoutOptionsBase* Options;
    bool Value, Expected;
  };
  const TCase cases[] = {{options->PrintLayoutView(), true, true},
                         {options->DraftView(), false, true},
                         {options->SimpleView(), true, true},
                         {options->PrintLayoutView(), false, false},
                         {options->DraftView(), true, false}};
  for (const TCase& c : cases) {
    c.Options->SetMatchHorizontalTableIndentsToTextEdge(c.Value);
    EXPECT_EQ(rows->MatchHorizontalTableIndentsToTextEdge(), c.Expected);
  }
}

TEST_F(PrintLayoutViewTest, EditingAHeaderWithoutACurrentPageFollowsTheLastPage) {
  TdxPieceTable* header = AddHeaderFooter(false, TKind::Odd, u"head");
  AddBody(40);
  Control().FormatAll();
  const int32_t pages = View()->PageCount();
  ASSERT_GE(pages, 3);
  // The caret sits at the start of the body, on the first page.
  ASSERT_EQ(View()->CurrentPageIndex(), 0);
  Activate(header);
  auto* caret = dynamic_cast<TdxHeaderFooterCaretPosition*>(View()->CaretPosition());
  ASSERT_NE(caret, nullptr);
  EXPECT_EQ(caret->PreferredPageIndex(), pages - 1);
  ASSERT_NE(dynamic_cast<TdxHeaderFooterSelectionLayout*>(View()->SelectionLayout()), nullptr);
  EXPECT_EQ(View()->SelectionLayout()->PreferredPageIndex(), pages - 1);
  EXPECT_EQ(View()->TextBoxPageIndex(), -1);
  // Back in the body: the plain caret again.
  Activate(M.PieceTable());
  EXPECT_EQ(dynamic_cast<TdxHeaderFooterCaretPosition*>(View()->CaretPosition()), nullptr);
}

// The header and footer pages are laid out below the views, yet their
// page controller hit-tests the page layout's way: a point in the header,
// asked for the header's text, finds the header area and its row, not the
// body beneath.
TEST_F(PrintLayoutViewTest, TheHeaderFooterPageControllerHitTestsTheHeaderBeforeTheBody) {
  TdxPieceTable* header = AddHeaderFooter(false, TKind::Odd, u"head");
  AddBody(3);
  Control().FormatAll();
  TdxPage* page = View()->DocumentLayout()->Pages()->First();
  ASSERT_NE(page->Header(), nullptr);
  auto controller =
      Construct<TdxHeaderFooterPageController>(View()->DocumentLayout(), nullptr, nullptr, header);
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(header);
  request.DetailsLevel = TdxDocumentLayoutDetailsLevel::Row;
  const TRect& bounds = page->Header()->Bounds();
  request.LogicalPoint = TPoint{bounds.Left + 10, bounds.Top + 5};
  TdxRichEditHitTestResultCore result(View()->DocumentLayout(), header);
  result.SetPage(page);
  result.IncreaseDetailsLevel(TdxDocumentLayoutDetailsLevel::Page);
  controller->CreateHitTestCalculator(request, &result)->CalcHitTest(page);
  EXPECT_EQ(result.PageArea(), page->Header());
  ASSERT_TRUE(result.IsValid(TdxDocumentLayoutDetailsLevel::Row));
  EXPECT_EQ(result.Row()->GetFirstPosition(header).LogPosition(), 0);
}

// A framed paragraph is painted in its frame, with its background, and
// the body beside it keeps its own colour.
TEST_F(PrintLayoutViewTest, AFramedParagraphIsPaintedInItsFrame) {
  constexpr TdxAlphaColor Back = 0xFFFF0000;
  AddBody(2);
  TdxParagraph* framed = M.Add({u"framed text"});
  AddBody(2);
  M.Model->BeginUpdate();
  framed->SetBackColor(Back);
  Frame(framed, 2000, 1800);
  M.Model->EndUpdate();
  Control().FormatAll();
  const std::unique_ptr<Bitmap> image = Control().Paint();
  int32_t back = 0;
  for (int32_t y = 0; y < image->Height(); ++y)
    for (int32_t x = 0; x < image->Width(); ++x)
      if (image->Pixel(x, y) == Back)
        ++back;
  EXPECT_GT(back, 0);
}

TEST_F(PrintLayoutViewTest, CaptionsNameTheSectionWhenThereAreSeveral) {
  AddHeaderFooter(false, TKind::Odd, u"head");
  AddBody(3);
  TdxHeaderFooterDecoratorPainter decorator(View(), Painter());
  Control().FormatAll();
  ASSERT_GT(View()->PageViewInfos()->Count(), 0);
  EXPECT_EQ(decorator.GetCaption(View()->PageViewInfos()->First(), false), u"Header");

  M.Model->BeginUpdate();
  M.Model->InsertSection(M.PieceTable()->Paragraphs()->GetItem(2)->LogPosition(), false);
  M.Model->InsertSection(M.PieceTable()->Paragraphs()->GetItem(1)->LogPosition(), false);
  M.Model->EndUpdate();
  ASSERT_EQ(M.Model->Sections()->Count(), 3);
  for (int32_t s = 1; s < 3; ++s)
    AddHeaderFooter(false, TKind::Odd, u"head", s);
  View()->SetZoomFactor(0.2f);
  Control().FormatAll();
  bool second = false;
  TdxRichEditViewPageViewInfoCollection* infos = View()->PageViewInfos();
  for (int32_t i = 0; i < infos->Count(); ++i) {
    TdxPage* page = infos->GetItem(i)->Page();
    if (page->Areas()->First()->Section() != Section(1))
      continue;
    second = true;
    EXPECT_EQ(decorator.GetCaption(infos->GetItem(i), false), u"Header -Section 2-");
  }
  EXPECT_TRUE(second);
}

TEST_F(PrintLayoutViewTest, DecorationsShowOnlyWhileEditingAndOnEveryPageWithAHeader) {
  M.Model->BeginUpdate();
  Section(0)->GeneralSettings()->SetDifferentFirstPage(true);
  M.Model->EndUpdate();
  TdxPieceTable* header = AddHeaderFooter(false, TKind::Odd, u"head");
  AddBody(40);
  Control({700, 500});
  View()->SetZoomFactor(0.5f);
  Control().FormatAll();
  TdxRichEditViewPageViewInfoCollection* infos = View()->PageViewInfos();
  ASSERT_GE(infos->Count(), 3);
  TdxHeaderFooterDecoratorPainter decorator(View(), Painter());
  const TdxAlphaColor color = Painter()->HeaderFooterLineColor();
  auto lineOf = [&](TdxPageViewInfo* AInfo) {
    TdxPage* page = AInfo->Page();
    TRect bounds = page->Bounds();
    bounds.Offset(0, page->Header()->Bounds().Bottom - bounds.Top);
    return decorator.GetPixelPhysicalBounds(AInfo, bounds);
  };
  std::unique_ptr<Bitmap> plain = Control().Paint();
  Activate(header);
  std::unique_ptr<Bitmap> editing = Control().Paint();
  // The first page has no header of its own (different first page).
  EXPECT_EQ(infos->First()->Page()->Header(), nullptr);
  for (int32_t i = 1; i < infos->Count(); ++i) {
    ASSERT_NE(infos->GetItem(i)->Page()->Header(), nullptr);
    const TRect line = lineOf(infos->GetItem(i));
    if (line.Top < 0 || line.Top >= editing->Height())
      continue;
    EXPECT_EQ(LinePixels(*plain, line, color), 0) << i;
    EXPECT_GT(LinePixels(*editing, line, color), 0) << i;
  }
}

// Pixels clearly bluer than red: the object frame, its handles and the
// selection are, the text and the page are not.
int32_t BluePixels(const Bitmap& AImage) {
  int32_t result = 0;
  for (int32_t y = 0; y < AImage.Height(); ++y)
    for (int32_t x = 0; x < AImage.Width(); ++x) {
      const uint32_t pixel = AImage.Pixel(x, y);
      result += int32_t(pixel & 0xFF) - int32_t((pixel >> 16) & 0xFF) >= 24 ? 1 : 0;
    }
  return result;
}

// While the caret or a selection is in a text box's text, the box shows as
// selected: its frame with the resize and rotation handles is drawn, and
// the selected text beside it.
TEST_F(PrintLayoutViewTest, EditingATextBoxShowsItsFrameAndHandles) {
  const auto [anchor, boxText] = AddBodyWithTextBox();
  Control().FormatAll();
  const int32_t inBody = BluePixels(*Control().Paint());

  M.Model->SetActivePieceTable(boxText, nullptr);
  Control().FormatAll();
  View()->OnActivePieceTableChanged();
  auto* layout = dynamic_cast<TdxTextBoxSelectionLayout*>(View()->SelectionLayout());
  ASSERT_NE(layout, nullptr);
  struct TCase {
    int32_t Start, End;
    int32_t Items;
  };
  // The caret alone, then "box" selected: the frame, then its row.
  for (const TCase& c : {TCase{0, 0, 1}, TCase{0, 3, 2}}) {
    M.Model->Selection()->SetInterval(c.Start, c.End);
    View()->CaretPosition()->Invalidate();
    layout->Invalidate();
    layout->Update();
    std::unique_ptr<TdxSelectionLayoutItemList> items =
        layout->GetPageSelection(View()->DocumentLayout()->Pages()->First());
    ASSERT_NE(items, nullptr) << c.End;
    ASSERT_EQ(items->Count(), c.Items) << c.End;
    auto* item = dynamic_cast<TdxRectangularObjectSelectionLayout*>(items->GetItem(0));
    ASSERT_NE(item, nullptr) << c.End;
    EXPECT_TRUE(item->Resizable());
    auto* box = dynamic_cast<TdxFloatingObjectBox*>(item->Box());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetFloatingObjectRun(), anchor);
    // Its handles act on the box while its text stays the edited one.
    EXPECT_EQ(item->PieceTable(), boxText);
    EXPECT_EQ(item->LogStart(), M.PieceTable()->GetRunLogPosition(anchor));
    if (c.Items > 1)
      EXPECT_NE(dynamic_cast<TdxRowSelectionLayout*>(items->GetItem(1)), nullptr);
    EXPECT_EQ(layout->LastDocumentSelectionLayout()->HotZones()->Count(), 9)
        << "eight resize handles and the rotation handle";
    // 96 by 48 pixels: the frame alone is over 250 pixels.
    const int32_t shown = BluePixels(*Control().Paint());
    EXPECT_GT(shown, inBody + 250) << c.End;
  }
}

// The carets a header's or a text box's caret makes are of its own kind:
// the explicit one clamped to the text being edited and found through the
// kind's layout position, the drag caret making explicit carets of the kind
// too, all on the caret's preferred page.
template <class TExplicit, class TDrag, class TLayoutPosition>
void ExpectCaretsOfItsKind(TdxCaretPosition* ACaret, int32_t AEnd) {
  struct TCase {
    int32_t Given, Expected;
  };
  for (const TCase& c : {TCase{-5, 0}, TCase{2, 2}, TCase{AEnd + 100, AEnd}}) {
    std::unique_ptr<TdxCaretPosition> caret = ACaret->CreateExplicitCaretPosition(c.Given);
    ASSERT_NE(dynamic_cast<TExplicit*>(caret.get()), nullptr) << c.Given;
    EXPECT_EQ(caret->GetCaretLogPosition(), c.Expected);
    EXPECT_EQ(caret->PreferredPageIndex(), ACaret->PreferredPageIndex());
    EXPECT_NE(dynamic_cast<TLayoutPosition*>(caret->LayoutPosition()), nullptr) << c.Given;
  }
  std::unique_ptr<TdxDragCaretPosition> drag = ACaret->CreateDragCaretPosition();
  ASSERT_NE(dynamic_cast<TDrag*>(drag.get()), nullptr);
  EXPECT_EQ(drag->PreferredPageIndex(), ACaret->PreferredPageIndex());
  EXPECT_NE(dynamic_cast<TLayoutPosition*>(drag->LayoutPosition()), nullptr);
  EXPECT_NE(dynamic_cast<TExplicit*>(drag->CreateExplicitCaretPosition(1).get()), nullptr);
}

TEST_F(PrintLayoutViewTest, AHeaderCaretMakesCaretsOfItsKind) {
  TdxPieceTable* header = AddHeaderFooter(false, TKind::Odd, u"head");
  AddBody(40);
  Control().FormatAll();
  Activate(header);
  ASSERT_NE(dynamic_cast<TdxHeaderFooterCaretPosition*>(View()->CaretPosition()), nullptr);
  ExpectCaretsOfItsKind<TdxExplicitHeaderFooterCaretPosition, TdxHeaderFooterDragCaretPosition,
                        TdxHeaderFooterCaretDocumentLayoutPosition>(
      View()->CaretPosition(), header->DocumentEndLogPosition());
}

TEST_F(PrintLayoutViewTest, ATextBoxCaretMakesCaretsOfItsKind) {
  const auto [anchor, boxText] = AddBodyWithTextBox();
  M.Model->SetActivePieceTable(boxText, nullptr);
  Control().FormatAll();
  View()->OnActivePieceTableChanged();
  ASSERT_NE(dynamic_cast<TdxTextBoxCaretPosition*>(View()->CaretPosition()), nullptr);
  ExpectCaretsOfItsKind<TdxExplicitTextBoxCaretPosition, TdxTextBoxDragCaretPosition,
                        TdxTextBoxCaretDocumentLayoutPosition>(View()->CaretPosition(),
                                                               boxText->DocumentEndLogPosition());
}

// A selected floating object marks its anchor: a small dark picture just
// left of the start of the anchor's row, in the margin.
TEST_F(PrintLayoutViewTest, ASelectedFloatingObjectMarksItsAnchor) {
  AddBody(3);
  TdxFloatingObjectAnchorRun* run =
      AddObject(M.PieceTable(), 5, TSize{1440, 720}, TdxDrawingObjectTextWrapType::None,
                TdxRichEditShapeRelativeVerticalPosition::Page, TPoint{1440, 1800});
  Control().FormatAll();
  const int32_t at = M.PieceTable()->GetRunLogPosition(run);
  TRect rowStart;
  {
    TdxRichEditView::TSuspendFormattingGuard guard(View());
    std::unique_ptr<TdxDocumentLayoutPosition> position =
        View()->DocumentLayout()->CreateLayoutPosition(M.PieceTable(), at, 0);
    ASSERT_TRUE(
        position->Update(View()->DocumentLayout()->Pages(), TdxDocumentLayoutDetailsLevel::Row));
    rowStart = position->Row()->Boxes()->First()->Bounds();
  }
  TdxHeaderFooterDecoratorPainter decorator(View(), Painter());
  // Dark pixels in the margin left of the row, as high as the marker.
  auto marked = [&](int32_t AStart, int32_t AEnd) {
    M.Model->Selection()->SetInterval(AStart, AEnd);
    View()->CaretPosition()->Invalidate();
    View()->SelectionLayout()->Invalidate();
    std::unique_ptr<Bitmap> image = Control().Paint();
    const TRect area = decorator.GetPixelPhysicalBounds(
        View()->PageViewInfos()->First(),
        TRect{rowStart.Left - 100, rowStart.Top, rowStart.Left, rowStart.Top + 60});
    int32_t result = 0;
    for (int32_t y = std::max(0, area.Top); y < area.Bottom && y < image->Height(); ++y)
      for (int32_t x = std::max(0, area.Left); x < area.Right && x < image->Width(); ++x)
        result += (image->Pixel(x, y) & 0xFF) < 0x80 ? 1 : 0;
    return result;
  };
  EXPECT_EQ(marked(1, 1), 0) << "the caret marks nothing";
  EXPECT_GT(marked(at, at + 1), 10);
}

TEST_F(PrintLayoutFormattingTest, TheRulerCompensationIsTheThickerRulerDoubledWhenOneIsHidden) {
  struct TCase {
    int32_t Horizontal, Vertical;
    bool VerticalVisible;
    float Zoom;
    int32_t ExpectedPixels;
  };
  const TCase cases[] = {
      {0, 0, false, 1, 0},    {24, 0, false, 1, 24},  {24, 30, true, 1, 30},
      {24, 30, false, 1, 60}, {24, 30, false, 2, 30},
  };
  TestRichEditControl control(M.Model.get(), TSize{200, 200}, PrintLayoutViewFactory);
  for (const TCase& c : cases) {
    control.Rulers.HorizontalHeight = c.Horizontal;
    control.Rulers.VerticalWidth = c.Vertical;
    control.Rulers.VerticalVisible = c.VerticalVisible;
    control.View()->SetZoomFactor(c.Zoom);
    const float units = M.Model->LayoutUnitConverter()->PixelsToLayoutUnitsF(
        static_cast<float>(c.ExpectedPixels), TdxDocumentModel::GetDpiY());
    EXPECT_EQ(control.View()->GetHorizontalRulerCompensation(), std::lround(units))
        << c.Horizontal << " " << c.Vertical << " " << c.VerticalVisible << " " << c.Zoom;
  }
}

// Measured and drawn with the installed fonts: a small page with a header
// and a footer, the footer being edited.
TEST(PrintLayoutGoldenTest, APageWithHeaderAndFooterLooksAsBefore) {
  RegisterLayoutBoxes();
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->BeginUpdate();
  TdxSection* section = model->Sections()->GetItem(0);
  section->Page()->SetWidth(4320);
  section->Page()->SetHeight(3600);
  for (auto set : {&TdxSectionMargins::SetLeft, &TdxSectionMargins::SetRight,
                   &TdxSectionMargins::SetTop, &TdxSectionMargins::SetBottom})
    (section->Margins()->*set)(720);
  section->Margins()->SetHeaderOffset(360);
  section->Margins()->SetFooterOffset(360);
  TdxPieceTable* footer = nullptr;
  for (bool isFooter : {false, true}) {
    TdxSectionHeadersFootersBase* list =
        isFooter ? static_cast<TdxSectionHeadersFootersBase*>(section->Footers())
                 : section->Headers();
    list->Add(TKind::Odd);
    auto* table = static_cast<TdxPieceTable*>(list->GetObjectCore(TKind::Odd)->PieceTable());
    table->InsertText(0, isFooter ? u"Footer text" : u"Header text", false);
    if (isFooter)
      footer = table;
  }
  TdxPieceTable* main = model->MainPieceTable();
  main->InsertText(0, u"The print layout view shows real pages.", false);
  main->InsertParagraph(main->DocumentEndLogPosition(), false);
  main->InsertText(main->DocumentEndLogPosition(), u"Headers and footers push the body.", false);
  model->EndUpdate();
  TestRichEditControl control(model.get(), TSize{360, 300}, PrintLayoutViewFactory);
  control.FormatAll();
  model->SetActivePieceTable(footer, section);
  control.FormatAll();
  control.View()->OnActivePieceTableChanged();
  ExpectLikeGolden(*control.Paint(), std::filesystem::path(__FILE__).parent_path() / "goldens" /
                                         "PrintLayoutHeaderFooter.png");
}

} // namespace
} // namespace zendrel::test
