#include "engine/views/PageViewInfoGenerator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel::test {
namespace {

// The plain generator over pages built by hand, without a view: the
// viewport, scale and gaps are set directly.
class TestGenerator : public TdxPageViewInfoGenerator {
public:
  using TdxPageViewInfoGenerator::TdxPageViewInfoGenerator;
  std::unique_ptr<TdxPageGeneratorLayoutManager> CreateEmptyClone() const override {
    return std::make_unique<TestGenerator>(nullptr, ViewInfo());
  }
  TdxPageCollection* Pages = nullptr;

protected:
  TdxPageCollection* ControllerPages() const override { return Pages; }
};

class PageViewInfoGeneratorTest : public ::testing::Test {
protected:
  PageViewInfoGeneratorTest() {
    for (int32_t i = 0; i < 8; ++i) {
      RefPtr<TdxPage> page(new TdxPage());
      page->SetBounds(TRect{0, 0, 300, 400});
      page->SetPageIndex(i);
      Pages.push_back(page);
      PageCollection.Add(page.Get());
    }
    Generator.Pages = &PageCollection;
  }
  // Pages of 300 x 400 with gaps 20 (320 x 420 each) in a viewport of
  // AViewWidth x 500 at scale 1.
  void Generate(int32_t AViewWidth, TdxPageViewInfoGenerator::TStrategy AStrategy) {
    Generator.SetViewPortBounds(TRect{0, 0, AViewWidth, 500});
    Generator.SetScaleFactor(1);
    Generator.SetHorizontalPageGap(20);
    Generator.SetVerticalPageGap(20);
    Infos()->Clear();
    Generator.Reset(AStrategy);
    for (size_t i = 0; i < Pages.size(); ++i)
      Generator.ProcessPage(Pages[i].Get(), static_cast<int32_t>(i));
  }
  TdxRichEditViewPageViewInfoCollection* Infos() { return ViewInfo.PageViewInfos(); }

  std::unique_ptr<FakeFontsModel> Model = Construct<FakeFontsModel>(96.0f, 96.0f);
  TdxDocumentLayout Layout{Model.get(), nullptr};
  TdxRichEditViewInfo ViewInfo{&Layout};
  TestGenerator Generator{nullptr, &ViewInfo};
  std::vector<RefPtr<TdxPage>> Pages;
  TdxPageCollection PageCollection;
};

TEST_F(PageViewInfoGeneratorTest, AtTheTopTheFirstPageIsTheFirstRowAtZero) {
  Generate(400, TdxPageViewInfoGenerator::TStrategy::RunningHeight);
  ASSERT_GE(Infos()->Count(), 2);
  EXPECT_EQ(Infos()->First()->Index(), 0);
  EXPECT_EQ(Infos()->First()->Bounds().Top, 0);
  EXPECT_EQ(Generator.PageRows()->First()->Bounds().Top, 0);
  // Only the rows that touch the view get page view infos; every page
  // counts in the total height.
  EXPECT_EQ(Infos()->Count(), 2);
  EXPECT_EQ(Generator.TotalHeight(), 8 * 420);
  EXPECT_EQ(Generator.VisibleHeight(), 500);
  // The page sits in its cell with half a gap around it.
  EXPECT_EQ(Infos()->First()->ClientBounds().Top, 10);
  EXPECT_EQ(Infos()->First()->ClientBounds().Height(), 400);
}

TEST_F(PageViewInfoGeneratorTest, APageAndOffsetAnchorPutsThatPageAboveTheTopEdge) {
  Generator.FirstPageOffsetAnchor()->SetPageIndex(3);
  Generator.FirstPageOffsetAnchor()->SetVerticalOffset(100);
  Generate(400, TdxPageViewInfoGenerator::TStrategy::FirstPageOffset);
  ASSERT_GT(Infos()->Count(), 0);
  EXPECT_EQ(Infos()->First()->Index(), 3);
  EXPECT_EQ(Infos()->First()->Bounds().Top, -100);
  EXPECT_EQ(Generator.PageRows()->First()->First(), Infos()->First());
  // The running height follows: three pages and 100 units lie above.
  EXPECT_EQ(Generator.TopInvisibleHeight(), 3 * 420 + 100);
  // And a running-height pass from there shows the same place.
  Generate(400, TdxPageViewInfoGenerator::TStrategy::RunningHeight);
  EXPECT_EQ(Infos()->First()->Index(), 3);
  EXPECT_EQ(Infos()->First()->Bounds().Top, -100);
}

TEST_F(PageViewInfoGeneratorTest, AWideViewPutsTwoPagesInARowAndCountsBothHeights) {
  Generate(700, TdxPageViewInfoGenerator::TStrategy::RunningHeight);
  TdxPageViewInfoRowCollection* rows = Generator.PageRows();
  ASSERT_GE(rows->Count(), 2);
  EXPECT_EQ(rows->First()->Count(), 2);
  EXPECT_EQ(rows->First()->Bounds().Width(), 640);
  EXPECT_EQ(rows->First()->Bounds().Left, 30); // centred in 700
  EXPECT_EQ(Generator.TotalHeight(), 8 * 420);
  Generator.CalculateWidthParameters();
  // No row holds a single page.
  EXPECT_EQ(Generator.TotalWidth(), 100);
  EXPECT_EQ(Generator.VisibleWidth(), 100);
}

TEST_F(PageViewInfoGeneratorTest, RowsBeyondTheViewAreGeneratedBackwardsOneByOne) {
  Generator.SetViewPortBounds(TRect{0, 0, 400, 500});
  Generator.SetHorizontalPageGap(20);
  Generator.SetVerticalPageGap(20);
  TdxInvisiblePageRowsGenerator rows(&PageCollection, &Generator);
  rows.SetFirstPageIndex(5);
  rows.SetFirstInvalidPageIndex(-1);
  std::vector<int32_t> order;
  while (TdxPageViewInfoRow* row = rows.GenerateNextRow())
    order.push_back(row->First()->Index());
  EXPECT_EQ(order, (std::vector<int32_t>{5, 4, 3, 2, 1, 0}));
}

} // namespace
} // namespace zendrel::test
