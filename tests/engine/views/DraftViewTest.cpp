// The draft view: text-area-wide pages from the left edge, one column,
// each page as high as its content, the pages one strip without gaps.
#include "engine/views/DraftView.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/layout/DocumentFormatter.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/PageViewInfo.h"
#include "tests/engine/layout/FormattingTestSupport.h"
#include "tests/support/TestRichEditControl.h"

namespace zendrel::test {
namespace {

class DraftViewTest : public ::testing::Test {
protected:
  FormattingModel M;
  std::unique_ptr<TdxDocumentLayout> Layout;

  void SetUp() override {
    M.PlainFirstParagraph();
    M.Model->BeginUpdate();
    TdxSection* section = M.Model->Sections()->GetItem(0);
    section->Page()->SetWidth(12240);
    section->Page()->SetHeight(15840);
    for (auto set : {&TdxSectionMargins::SetLeft, &TdxSectionMargins::SetRight,
                     &TdxSectionMargins::SetTop, &TdxSectionMargins::SetBottom})
      (section->Margins()->*set)(1440);
    M.Model->EndUpdate();
  }
  int32_t ToLayout(int32_t ATwips) const {
    return M.Model->ToDocumentLayoutUnitConverter()->ToLayoutUnits(ATwips);
  }
  TdxPageCollection* Format() {
    Layout = std::make_unique<TdxDocumentLayout>(M.Model.get(), M.Provider.Get());
    auto controller =
        Construct<TdxDraftViewDocumentFormattingController>(Layout.get(), M.PieceTable());
    auto formatter = Construct<TdxDocumentFormatter>(controller.get());
    EXPECT_TRUE(FormatToEnd(*formatter));
    return Layout->Pages();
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
  EXPECT_EQ(page->Bounds().Height(), column->Rows()->Last()->Bounds().Bottom);
  EXPECT_EQ(page->ClientBounds().Height(), page->Bounds().Height());
}

TEST_F(DraftViewTest, EqualColumnsBecomeOneColumnAsWideAsTheFirst) {
  M.Model->BeginUpdate();
  TdxSectionColumns* columns = M.Model->Sections()->GetItem(0)->Columns();
  columns->SetEqualWidthColumns(true);
  columns->SetColumnCount(3);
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
    for (int32_t c = 0; c < pageColumns->Count(); ++c) {
      EXPECT_EQ(pageColumns->GetItem(c)->Bounds().Left, 0);
      EXPECT_NEAR(pageColumns->GetItem(c)->Bounds().Width(), (textWidth - 2 * space) / 3, 1);
    }
  }
}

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
  ASSERT_GE(infos->Count(), 2);
  for (int32_t i = 0; i < infos->Count(); ++i) {
    EXPECT_EQ(infos->GetItem(i)->ClientBounds().Left, 0) << i;
    if (i > 0) {
      EXPECT_EQ(infos->GetItem(i)->ClientBounds().Top, infos->GetItem(i - 1)->ClientBounds().Bottom)
          << i;
    }
  }
}

TEST_F(DraftViewTest, TheBackgroundIsThePageColourOnlyWhileTheDocumentShowsIt) {
  struct TCase {
    bool Display;
    TdxAlphaColor PageColor;
    bool ExpectPageColor;
  };
  const TCase cases[] = {
      {true, 0xFF336699, true},
      {false, 0xFF336699, false},
      {true, 0x00000000, false},
      {true, 0x00FFFFFF, false},
  };
  TestRichEditControl control(M.Model.get(), TSize{40, 30}, DraftViewFactory);
  control.View()->SetBackColor(0xFFEEEEEE);
  for (const TCase& c : cases) {
    TdxDocumentSettings* settings = M.Model->DocumentSettings();
    settings->SetDisplayBackgroundShape(c.Display);
    settings->SetPageBackColor(c.PageColor);
    auto image = Bitmap::Create(40, 30, 0xFF000000);
    TdxGraphics graphics(image.get());
    TdxDraftViewBackgroundPainter(control.View()).Draw(&graphics, TRect{0, 0, 40, 30});
    EXPECT_EQ(image->Pixel(20, 15), c.ExpectPageColor ? c.PageColor : 0xFFEEEEEE)
        << c.Display << " " << std::hex << c.PageColor;
  }
}

} // namespace
} // namespace zendrel::test
