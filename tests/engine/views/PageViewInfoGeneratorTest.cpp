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
  // A viewport of AViewWidth x 500 at scale 1, gaps 20, nothing generated.
  void Prepare(int32_t AViewWidth, TdxPageViewInfoGenerator::TStrategy AStrategy) {
    Generator.SetViewPortBounds(TRect{0, 0, AViewWidth, 500});
    Generator.SetScaleFactor(1);
    Generator.SetHorizontalPageGap(20);
    Generator.SetVerticalPageGap(20);
    Infos()->Clear();
    Generator.Reset(AStrategy);
  }
  // Pages of 300 x 400 with gaps 20 (320 x 420 each) in a viewport of
  // AViewWidth x 500 at scale 1.
  void Generate(int32_t AViewWidth, TdxPageViewInfoGenerator::TStrategy AStrategy) {
    Prepare(AViewWidth, AStrategy);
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

// What a generation shows: the placed pages, the heights and the anchors.
struct TGenerated {
  std::vector<std::pair<int32_t, TRect>> Placed;
  int64_t TotalHeight, VisibleHeight, TopInvisibleHeight;
  int32_t AnchorPage, AnchorOffset;
  bool operator==(const TGenerated&) const = default;
};

// A view's generation starts at the anchor's row, found in the sums kept of
// the page heights, and counts the rest: it must show what feeding every
// page shows, for any row width and anchor, and after the layout drops
// pages from an index on, reformats one and appends others.
TEST_F(PageViewInfoGeneratorTest, StartingAtTheAnchorsRowShowsWhatFeedingEveryPageShows) {
  using TStrategy = TdxPageViewInfoGenerator::TStrategy;
  auto setPage = [](TdxPage* APage, int32_t AWidth, int32_t AHeight) {
    APage->SetPrimaryFormattingComplete(false);
    APage->SetBounds(TRect{0, 0, AWidth, AHeight});
    APage->SetPrimaryFormattingComplete(true);
  };
  for (int32_t i = 0; i < 8; ++i)
    setPage(Pages[i].Get(), i % 3 ? 300 : 200, 250 + 75 * (i % 4));
  auto generate = [this](int32_t AViewWidth, TStrategy AStrategy, int64_t AAnchor, bool ASkip) {
    Prepare(AViewWidth, AStrategy);
    Generator.SetTopInvisibleHeight(AAnchor);
    Generator.FirstPageOffsetAnchor()->SetPageIndex(static_cast<int32_t>(AAnchor / 1000));
    Generator.FirstPageOffsetAnchor()->SetVerticalOffset(static_cast<int32_t>(AAnchor % 1000));
    int32_t i = ASkip ? Generator.SkipPagesAboveView(&PageCollection) : 0;
    for (; i < PageCollection.Count(); ++i)
      if (!Generator.ProcessPage(PageCollection.GetItem(i), i) && ASkip) {
        ++i;
        break;
      }
    if (ASkip)
      Generator.FinishGeneration(i);
    TGenerated result{{},
                      Generator.TotalHeight(),
                      Generator.VisibleHeight(),
                      Generator.TopInvisibleHeight(),
                      Generator.FirstPageOffsetAnchor()->PageIndex(),
                      Generator.FirstPageOffsetAnchor()->VerticalOffset()};
    for (int32_t k = 0; k < Infos()->Count(); ++k)
      result.Placed.emplace_back(Infos()->GetItem(k)->Index(), Infos()->GetItem(k)->Bounds());
    return result;
  };
  auto compareAll = [&](const char* AStep) {
    // Running heights: the top, inside a page, on a page's edge, past the
    // end; page anchors: a page and an offset into it (page x 1000 + offset).
    struct TCase {
      TStrategy Strategy;
      int64_t Anchor;
    };
    const TCase cases[] = {{TStrategy::RunningHeight, 0},       {TStrategy::RunningHeight, 700},
                           {TStrategy::RunningHeight, 270},     {TStrategy::RunningHeight, 1305},
                           {TStrategy::RunningHeight, 100000},  {TStrategy::FirstPageOffset, 0},
                           {TStrategy::FirstPageOffset, 3100},  {TStrategy::FirstPageOffset, 5000},
                           {TStrategy::FirstPageOffset, 20040}, {TStrategy::FirstPageOffset, 7000}};
    for (int32_t width : {300, 700, 1000})
      for (const TCase& c : cases) {
        const TGenerated fed = generate(width, c.Strategy, c.Anchor, false);
        EXPECT_EQ(generate(width, c.Strategy, c.Anchor, true), fed)
            << AStep << ": width " << width << ", anchor " << c.Anchor;
      }
  };
  compareAll("first layout");
  // Layout starts again on page 3: the pages after it go, page 3 changes
  // and new pages follow.
  while (PageCollection.Count() > 4)
    PageCollection.Delete(PageCollection.Count() - 1);
  Pages.resize(4);
  setPage(Pages[3].Get(), 300, 480);
  for (int32_t i = 4; i < 9; ++i) {
    RefPtr<TdxPage> page(new TdxPage());
    setPage(page.Get(), i % 2 ? 200 : 300, 300 + 40 * i);
    page->SetPageIndex(i);
    Pages.push_back(page);
    PageCollection.Add(page.Get());
  }
  compareAll("relayout");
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
