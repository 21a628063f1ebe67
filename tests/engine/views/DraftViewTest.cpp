// The draft view: text-area-wide pages from the left edge, one column,
// each page as high as its content, the pages one strip without gaps.
#include "engine/views/DraftView.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/options/DisplayOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/PageViewInfo.h"
#include "tests/engine/layout/FormattingTestSupport.h"
#include "tests/engine/views/ViewTestSupport.h"
#include "tests/support/TestRichEditControl.h"

namespace zendrel::test {
namespace {

// Formats small documents through the draft view's formatting controller and checks the pages that
// come out, or shows them in a test control and checks the view around them. SetUp gives the
// shared model a Letter page; a test then adds its content and calls Format, which builds a
// layout, runs the formatter to the end and returns the layout's pages. Page settings have to be
// made before that call. The returned pages belong to the layout, so they last only as long as the
// layout held by the fixture or the test.
class DraftViewTest : public ::testing::Test {
protected:
  FormattingModel M;
  // Declared after M, so it is destroyed first: the layout is built on raw pointers into the
  // model.
  std::unique_ptr<TdxDocumentLayout> Layout;

  void SetUp() override { LetterPage(M); }
  // A Letter page with margins of an inch.
  static void LetterPage(FormattingModel& AModel) {
    AModel.PlainFirstParagraph();
    AModel.Model->BeginUpdate();
    TdxSection* section = AModel.Model->Sections()->GetItem(0);
    section->Page()->SetWidth(12240);
    section->Page()->SetHeight(15840);
    // The four setters share one signature, so one list of member pointers sets every margin. They
    // leave 12240 - 2 * 1440 = 9360 twips, six and a half inches, for the text.
    for (auto set : {&TdxSectionMargins::SetLeft, &TdxSectionMargins::SetRight,
                     &TdxSectionMargins::SetTop, &TdxSectionMargins::SetBottom})
      (section->Margins()->*set)(1440);
    AModel.Model->EndUpdate();
  }
  // Expected sizes convert each part and then subtract, as in ToLayout(12240) - 2 *
  // ToLayout(1440), because converting the difference at once could round differently.
  int32_t ToLayout(int32_t ATwips) const {
    return M.Model->ToDocumentLayoutUnitConverter()->ToLayoutUnits(ATwips);
  }
  // One inch of text on each page.
  void ShortPages() {
    M.Model->BeginUpdate();
    // 4320 less the top and bottom margins of 1440 leaves 1440 twips.
    M.Model->Sections()->GetItem(0)->Page()->SetHeight(4320);
    M.Model->EndUpdate();
  }
  // Takes the first column of the first area, so the page must have both; later columns are not
  // looked at.
  static TdxColumn* ColumnOf(TdxPage* APage) { return APage->Areas()->First()->Columns()->First(); }
  TdxPageCollection* Format() { return Format(M, Layout); }
  // Takes the model and the layout from the caller, so a test can format several documents.
  // Assigning ALayout destroys the layout it held, and pages returned for that one must no longer
  // be used.
  static TdxPageCollection* Format(FormattingModel& AModel,
                                   std::unique_ptr<TdxDocumentLayout>& ALayout) {
    ALayout = std::make_unique<TdxDocumentLayout>(AModel.Model.get(), AModel.Provider.Get());
    auto controller =
        Construct<TdxDraftViewDocumentFormattingController>(ALayout.get(), AModel.PieceTable());
    auto formatter = Construct<TdxDocumentFormatter>(controller.get());
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value. After a failure the caller still gets the pages made so far.
    EXPECT_TRUE(FormatToEnd(*formatter));
    return ALayout->Pages();
  }
};

TEST_F(DraftViewTest, ALetterPageIsItsTextAreaFromTheLeftEdgeAndAsHighAsItsRows) {
  M.Add({u"first"});
  M.Add({u"second"});
  TdxPageCollection* pages = Format();
  ASSERT_EQ(pages->Count(), 1);
  TdxPage* page = pages->First();
  EXPECT_EQ(page->Bounds().Left, 0);
  EXPECT_EQ(page->Bounds().Width(), ToLayout(12240) - 2 * ToLayout(1440));
  TdxColumn* column = page->Areas()->First()->Columns()->First();
  EXPECT_EQ(column->Bounds().Left, 0);
  // A height can equal a bottom coordinate only when the rows are measured from the page's top
  // edge, so this also rules out a top margin above the text.
  EXPECT_EQ(page->Bounds().Height(), column->Rows()->Last()->Bounds().Bottom);
  EXPECT_EQ(page->ClientBounds().Height(), page->Bounds().Height());
}

TEST_F(DraftViewTest, EqualColumnsBecomeOneColumnAsWideAsTheFirst) {
  M.Model->BeginUpdate();
  TdxSectionColumns* columns = M.Model->Sections()->GetItem(0)->Columns();
  columns->SetEqualWidthColumns(true);
  columns->SetColumnCount(3);
  // Two gaps of 720 come off the 9360 twips of text, and a third of the remaining 7920 is 2640
  // twips for each column.
  columns->SetSpace(720);
  M.Model->EndUpdate();
  for (int32_t i = 0; i < 80; ++i)
    M.Add({u"text"});
  TdxPageCollection* pages = Format();
  ASSERT_GE(pages->Count(), 1);
  const int32_t textWidth = ToLayout(12240) - 2 * ToLayout(1440);
  const int32_t space = ToLayout(720);
  for (int32_t p = 0; p < pages->Count(); ++p) {
    TdxColumnCollection* pageColumns = pages->GetItem(p)->Areas()->First()->Columns();
    // Every column found must start at 0, so a second one placed beside the first would fail here.
    // The width may be off by one for the rounding in the conversion and the division.
    for (int32_t c = 0; c < pageColumns->Count(); ++c) {
      EXPECT_EQ(pageColumns->GetItem(c)->Bounds().Left, 0);
      EXPECT_NEAR(pageColumns->GetItem(c)->Bounds().Width(), (textWidth - 2 * space) / 3, 1);
    }
  }
}

// The control builds its view through this function. The cast passes the control on as its
// interface instead of the test class.
std::unique_ptr<TdxRichEditView> DraftViewFactory(TestRichEditControl* AControl) {
  return Construct<TdxDraftView>(static_cast<IdxRichEditControl*>(AControl));
}

TEST_F(DraftViewTest, PagesFollowEachOtherAtTheLeftEdgeWithoutGaps) {
  M.Model->BeginUpdate();
  // One inch of text per page.
  M.Model->Sections()->GetItem(0)->Page()->SetHeight(4320);
  M.Model->EndUpdate();
  for (int32_t i = 0; i < 16; ++i)
    M.Add({u"line"});
  TestRichEditControl control(M.Model.get(), TSize{400, 600}, DraftViewFactory);
  control.View()->SetZoomFactor(0.5f);
  control.FormatAll();
  TdxRichEditViewPageViewInfoCollection* infos = control.View()->PageViewInfos();
  // With a single page the comparison with the page before would never run and the test would
  // prove nothing.
  ASSERT_GE(infos->Count(), 2);
  for (int32_t i = 0; i < infos->Count(); ++i) {
    EXPECT_EQ(infos->GetItem(i)->ClientBounds().Left, 0) << i;
    if (i > 0) {
      EXPECT_EQ(infos->GetItem(i)->ClientBounds().Top, infos->GetItem(i - 1)->ClientBounds().Bottom)
          << i;
    }
  }
}

// Tables keep their own layout and width: a fixed table wider than the
// text area reaches into the margin; so does one whose content cannot
// shrink to it, unless the draft view's option keeps tables inside.
TEST_F(DraftViewTest, AWideTableReachesIntoTheMarginUnlessTheOptionKeepsItIn) {
  using L = TdxRichEditTableLayoutType;
  // Only the last case stays inside: turning the option off holds back an autofit table but not a
  // fixed one. The last two fields are the option's value and whether the table is expected to
  // pass the text's right edge.
  const TWideTableCase cases[] = {
      {"fixed layout", L::Fixed, u"a", true, true},
      {"fixed layout, inside the margins", L::Fixed, u"a", false, true},
      {"content wider than the text", L::Autofit, UnbreakableWord, true, true},
      {"content wider, inside the margins", L::Autofit, UnbreakableWord, false, false},
  };
  for (const TWideTableCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new document for each case, so neither the option nor the table of one case reaches the
    // next.
    FormattingModel document;
    LetterPage(document);
    document.Model->LayoutOptions()->DraftView()->SetAllowTablesToExtendIntoMargins(
        c.AllowTablesToExtendIntoMargins);
    // Four cells of two inches on a text area of six and a half.
    AddTable(document, 1, 4, 2880, c.Text, c.Layout);
    std::unique_ptr<TdxDocumentLayout> layout;
    TdxPageCollection* pages = Format(document, layout);
    ASSERT_GE(pages->Count(), 1);
    const int32_t right = TableTextBounds(pages->First()).Right;
    const int32_t textRight = ColumnOf(pages->First())->Bounds().Right;
    // A table ending exactly at the text's right edge counts as staying in.
    EXPECT_EQ(right > textRight, c.ReachesOut) << right << " in " << textRight;
  }
}

// A table longer than a page stays whole on its page, which grows to the
// table's bottom; the table's last row ends below its last text.
TEST_F(DraftViewTest, ATableLongerThanAPageStaysWholeOnItsPage) {
  ShortPages();
  TdxTable* table = AddTable(M, 30, 2, 2880, u"row", TdxRichEditTableLayoutType::Fixed);
  LengthenLastRowFirstCell(M, table);
  TdxPageCollection* pages = Format();
  ASSERT_GE(pages->Count(), 1);
  TdxColumn* column = ColumnOf(pages->First());
  ASSERT_EQ(column->Tables()->Count(), 1);
  TdxTableViewInfo* part = (*column->Tables())[0];
  // A table broken over pages would leave only some of its rows in the first page's part.
  EXPECT_EQ(part->RowCount(), table->Rows().Count());
  const TRect bounds = TableBounds(pages->First());
  // Makes sure the table really is longer than the inch of text a page has; a shorter one would
  // fit without the page growing.
  EXPECT_GT(bounds.Bottom, ToLayout(1440));
  EXPECT_GE(pages->First()->Bounds().Height(), bounds.Bottom);
  EXPECT_GE(part->Rows()[part->Rows().Count() - 1]->GetBounds().Bottom,
            TableTextBounds(pages->First()).Bottom);
}

// Unlike the simple view's, the draft view's pages are the document's:
// line numbers restarting on each page restart on each of them.
TEST_F(DraftViewTest, LineNumbersRestartOnEachPage) {
  ShortPages();
  M.Model->BeginUpdate();
  TdxSection* section = M.Model->Sections()->GetItem(0);
  section->LineNumbering()->SetStep(1);
  section->LineNumbering()->SetStartingLineNumber(1);
  section->LineNumbering()->SetNumberingRestartType(TdxRichEditLineNumberingRestart::NewPage);
  M.Model->EndUpdate();
  for (int32_t i = 0; i < 16; ++i)
    M.Add({u"line"});
  TdxPageCollection* pages = Format();
  ASSERT_GE(pages->Count(), 2);
  // The first page has to count past 1, or a 1 at the top of the second page would not show a
  // restart. The sign of the number is ignored on both pages.
  EXPECT_GT(std::abs(ColumnOf(pages->First())->Rows()->Last()->LineNumber()), 1);
  EXPECT_EQ(std::abs(ColumnOf(pages->GetItem(1))->Rows()->First()->LineNumber()), 1);
}

TEST_F(DraftViewTest, TheBackgroundIsThePageColourOnlyWhileTheDocumentShowsIt) {
  struct TCase {
    bool Display;
    TdxAlphaColor PageColor;
    bool ExpectPageColor;
  };
  // The last two colours have a zero top byte and must give way to the view's own colour.
  // 0x00FFFFFF shows that this byte decides and not the whole value being zero.
  const TCase cases[] = {
      {true, 0xFF336699, true},
      {false, 0xFF336699, false},
      {true, 0x00000000, false},
      {true, 0x00FFFFFF, false},
  };
  TestRichEditControl control(M.Model.get(), TSize{40, 30}, DraftViewFactory);
  control.View()->SetBackColor(0xFFEEEEEE);
  // The cases share one model and control, so each sets both settings and inherits nothing from
  // the one before.
  for (const TCase& c : cases) {
    TdxDocumentSettings* settings = M.Model->DocumentSettings();
    settings->SetDisplayBackgroundShape(c.Display);
    settings->SetPageBackColor(c.PageColor);
    // Starts black, a colour no case expects, so a painter that draws nothing fails every case.
    auto image = Bitmap::Create(40, 30, 0xFF000000);
    TdxGraphics graphics(image.get());
    TdxDraftViewBackgroundPainter(control.View()).Draw(&graphics, TRect{0, 0, 40, 30});
    EXPECT_EQ(image->Pixel(20, 15), c.ExpectPageColor ? c.PageColor : 0xFFEEEEEE)
        << c.Display << " " << std::hex << c.PageColor;
  }
}

} // namespace
} // namespace zendrel::test
