#include "engine/views/SimpleView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/layout/Row.h"
#include "platform/DocumentLayoutUnitConverter.h"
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
  // A new empty paragraph before the last page's second one.
  const int32_t position = PieceTable()
                               ->Paragraphs()
                               ->GetItem(last->GetFirstPosition(PieceTable()).ParagraphIndex() + 1)
                               ->LogPosition();
  Model->BeginUpdate();
  PieceTable()->InsertParagraph(position, false);
  Model->EndUpdate();
  Control().FormatAll();

  ViewFixture fresh;
  fresh.AddParagraphs(300, text);
  fresh.PieceTable()->InsertParagraph(position, false);
  fresh.Control().FormatAll();
  auto heights = [](ViewFixture& AFixture) {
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

} // namespace
} // namespace zendrel::test
