// The client-area arrangement: bars, size grip and view area, the settling
// loop and its guard, and when the horizontal bar shows.
#include "engine/control/ClientAreaLayout.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/options/DisplayOptions.h"

namespace zendrel {
namespace {

// Bars of fixed thickness; the horizontal one shows as the rule says for
// the view area it was last given.
class TLayoutHost : public IdxClientAreaLayoutHost {
public:
  void UpdateScrollBarsVisibility() override {
    ++VisibilityUpdates;
    HorizontalShown = HorizontalRule(LastView);
  }
  int32_t GetVerticalScrollBarWidth() override { return VerticalShown ? 17 : 0; }
  int32_t GetHorizontalScrollBarHeight() override { return HorizontalShown ? 17 : 0; }
  bool IsOverlapScrollBar() override { return Overlap; }
  void UpdateViewBounds(const TRect& AClientBounds, bool, bool) override {
    LastView = AClientBounds;
    ++ViewUpdates;
    // The view's new size decides the horizontal bar again.
    HorizontalShown = HorizontalRule(AClientBounds);
    if (OnViewUpdate)
      OnViewUpdate();
  }
  TSize ControlSize() override { return Size; }
  TRect ActualClientRect() override { return TRect{0, 0, Size.cx, Size.cy}; }

  TSize Size{300, 200};
  bool VerticalShown = true;
  bool HorizontalShown = false;
  bool Overlap = false;
  TRect LastView{0, 0, 300, 200};
  std::function<bool(const TRect&)> HorizontalRule = [](const TRect&) { return true; };
  std::function<void()> OnViewUpdate;
  int VisibilityUpdates = 0;
  int ViewUpdates = 0;
};

TEST(ClientAreaLayoutTest, BothBarsLeaveTheSizeGripInTheCorner) {
  TLayoutHost host;
  TdxClientAreaLayout layout;
  EXPECT_EQ(layout.PerformLayout(host, true, true), 1);
  const TdxClientAreaArrangement& a = layout.Arrangement();
  EXPECT_EQ(a.ClientBounds, (TRect{0, 0, 283, 183}));
  EXPECT_EQ(a.VerticalScrollBarBounds, (TRect{283, 0, 300, 183}));
  EXPECT_EQ(a.HorizontalScrollBarBounds, (TRect{0, 183, 283, 200}));
  EXPECT_EQ(a.SizeGripBounds, (TRect{283, 183, 300, 200}));
  EXPECT_EQ(host.LastView, a.ClientBounds);
}

TEST(ClientAreaLayoutTest, OverlappingBarsLeaveTheViewItsFullSizeAndNoGrip) {
  TLayoutHost host;
  host.Overlap = true;
  TdxClientAreaLayout layout;
  layout.PerformLayout(host, true, true);
  const TdxClientAreaArrangement& a = layout.Arrangement();
  EXPECT_EQ(a.ClientBounds, (TRect{0, 0, 300, 200}));
  EXPECT_EQ(a.VerticalScrollBarBounds, (TRect{283, 0, 300, 200}));
  EXPECT_EQ(a.SizeGripBounds, TRect());
}

TEST(ClientAreaLayoutTest, ABarThatAppearsWithTheNewViewSizeArrangesOnceMore) {
  TLayoutHost host;
  // Shown only once the view is narrower than the window.
  host.HorizontalRule = [](const TRect& AView) { return AView.Width() < 300; };
  host.VerticalShown = true;
  host.LastView = TRect{0, 0, 300, 200};
  TdxClientAreaLayout layout;
  // First pass: no bar; the view becomes 283 wide and asks for it; the
  // second pass places it and settles.
  EXPECT_EQ(layout.PerformLayout(host, true, true), 2);
  EXPECT_EQ(layout.Arrangement().HorizontalScrollBarBounds, (TRect{0, 183, 283, 200}));
}

// Regression: two arrangements that call for each other's bar alternated
// for ever; the loop now keeps the last of four.
TEST(ClientAreaLayoutTest, AnAlternatingArrangementStopsAfterFourPasses) {
  TLayoutHost host;
  // A tall view wants the bar, the bar makes the view short, a short view
  // drops it again.
  host.HorizontalRule = [](const TRect& AView) { return AView.Height() > 190; };
  host.LastView = TRect{0, 0, 300, 200};
  TdxClientAreaLayout layout;
  EXPECT_EQ(layout.PerformLayout(host, true, true), TdxClientAreaLayout::MaxLayoutPasses);
  EXPECT_EQ(host.ViewUpdates, TdxClientAreaLayout::MaxLayoutPasses);
  EXPECT_EQ(host.LastView, layout.Arrangement().ClientBounds);
}

TEST(ClientAreaLayoutTest, ASizeChangedWhileArrangingIsTakenUp) {
  TLayoutHost host;
  // Shown once the view is narrower than the window.
  host.HorizontalRule = [&host](const TRect& AView) { return AView.Width() < host.Size.cx; };
  host.LastView = TRect{0, 0, 300, 200};
  // Auto-size grows the window on the first view update.
  host.OnViewUpdate = [&host] { host.Size = TSize{400, 250}; };
  TdxClientAreaLayout layout;
  layout.PerformLayout(host, true, true);
  EXPECT_EQ(layout.Arrangement().VerticalScrollBarBounds, (TRect{383, 0, 400, 233}));
  EXPECT_EQ(layout.Arrangement().SizeGripBounds, (TRect{383, 233, 400, 250}));
}

TEST(ClientAreaLayoutTest, HorizontalBarVisibility) {
  using V = TdxRichEditScrollbarVisibility;
  struct Case {
    V Visibility;
    bool CanScroll;
    int32_t MaxPageWidth;
    float Scale;
    int32_t ViewPort;
    bool Shown;
  };
  const Case cases[] = {
      {V::Visible, false, 0, 1, 500, true}, {V::Hidden, true, 900, 1, 500, false},
      {V::Auto, true, 0, 1, 500, true},     {V::Auto, false, 501, 1, 500, false},
      {V::Auto, false, 502, 1, 500, true},  {V::Auto, false, 300, 2, 600, false},
      {V::Auto, false, 301, 2, 600, true},  {V::Auto, false, 400, 1.5f, 600, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TdxClientAreaLayout::CalculateHorizontalScrollBarVisibility(
                  c.Visibility, c.CanScroll, c.MaxPageWidth, c.Scale, c.ViewPort),
              c.Shown)
        << c.MaxPageWidth << " " << c.Scale << " " << c.ViewPort;
}

} // namespace
} // namespace zendrel
