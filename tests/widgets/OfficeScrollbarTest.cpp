#include "widgets/OfficeScrollbar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/views/ScrollController.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace zendrel::test {
namespace {

class OfficeScrollbarTest : public ::testing::Test {
protected:
  void SetUp() override { EnsureApplication(); }
};

TEST_F(OfficeScrollbarTest, WindowBarEndsWhereTheLastPageStarts) {
  TdxOfficeScrollbar bar(Qt::Vertical, nullptr);
  bar.SetMax(1000);
  bar.SetLargeChange(100);
  EXPECT_EQ(bar.Max(), 1000);
  EXPECT_EQ(bar.maximum(), 901);
  EXPECT_EQ(bar.pageStep(), 100);
  // A page larger than the range is cut to the range.
  bar.SetLargeChange(5000);
  EXPECT_EQ(bar.pageStep(), 1000);
  EXPECT_EQ(bar.maximum(), 1);
}

TEST_F(OfficeScrollbarTest, LargeRangesAreScaledIntoTheBar) {
  struct Case {
    int64_t Maximum;
    int32_t BarMaximum;
  };
  for (const Case c : {Case{32767, 32767}, Case{32768, 16384}, Case{100000, 24680}}) {
    TdxOfficeScrollbar bar(Qt::Horizontal, nullptr);
    TdxHorizontalScrollBarAdapter adapter(&bar, std::make_unique<TdxWinFormsScrollBarAdapter>());
    adapter.BeginUpdate();
    adapter.SetMaximum(c.Maximum);
    adapter.SetLargeChange(10);
    adapter.EndUpdate();
    adapter.ApplyValuesToScrollBar();
    EXPECT_EQ(bar.Max(), c.BarMaximum) << c.Maximum;
    if (c.Maximum == 100000) {
      EXPECT_TRUE(adapter.SetRawScrollBarValue(12345));
      EXPECT_EQ(adapter.Value(), 50020);
    }
  }
}

TEST_F(OfficeScrollbarTest, UnchangedValuesInsideAnUpdateLeaveTheBarAlone) {
  TdxOfficeScrollbar bar(Qt::Vertical, nullptr);
  bar.SetMax(500);
  bar.SetLargeChange(50);
  const int32_t applied = bar.ApplyCount();
  bar.BeginUpdate();
  bar.SetMax(500);
  bar.SetLargeChange(50);
  bar.SetValue(0);
  bar.EndUpdate();
  EXPECT_EQ(bar.ApplyCount(), applied);

  // Changed values reach the bar once, at the end.
  bar.BeginUpdate();
  bar.SetMax(800);
  bar.SetValue(30);
  EXPECT_EQ(bar.value(), 0);
  bar.EndUpdate();
  EXPECT_EQ(bar.ApplyCount(), applied + 1);
  EXPECT_EQ(bar.value(), 30);
  EXPECT_EQ(bar.Max(), 800);
}

TEST_F(OfficeScrollbarTest, UserScrollRaisesItsKindAndTheThumbGoesWhereHandlersSay) {
  TdxOfficeScrollbar bar(Qt::Vertical, nullptr);
  bar.SetMax(1000);
  bar.SetLargeChange(100);
  std::vector<TdxScrollEventType> kinds;
  bar.Scroll().Add([&](void* ASender, TdxScrollEventArgs& AArgs) {
    EXPECT_EQ(ASender, static_cast<void*>(&bar));
    EXPECT_EQ(AArgs.ScrollOrientation(), TdxScrollOrientation::VerticalScroll);
    kinds.push_back(AArgs.Type());
    AArgs.SetNewValue(7);
  });
  bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
  bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
  bar.triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(kinds, (std::vector<TdxScrollEventType>{TdxScrollEventType::LargeIncrement,
                                                    TdxScrollEventType::SmallDecrement,
                                                    TdxScrollEventType::Last}));
  EXPECT_EQ(bar.value(), 7);
}

// Regression: the vertical bar writes its values when they are needed, and
// a click on an arrow while the thumb still showed an old place stepped
// from there: the view went back to the top of the document.
TEST_F(OfficeScrollbarTest, AnArrowStepsFromWhereTheViewIsNotFromAnOldThumb) {
  TdxOfficeScrollbar bar(Qt::Vertical, nullptr);
  TdxVerticalScrollBarAdapter adapter(&bar, std::make_unique<TdxWinFormsScrollBarAdapter>());
  adapter.BeginUpdate();
  adapter.SetMaximum(1000);
  adapter.SetLargeChange(100);
  adapter.SetSmallChange(1);
  adapter.EndUpdate();
  adapter.ApplyValuesToScrollBar();
  adapter.EnsureSynchronized();
  adapter.Activate();
  // The view moved to the end; the bar has not been told yet.
  adapter.SetValue(900);
  adapter.ApplyValuesToScrollBar();
  ASSERT_EQ(bar.value(), 0);
  std::vector<int32_t> steps;
  adapter.Scroll().Add(
      [&](void*, TdxScrollEventArgs& AArgs) { steps.push_back(AArgs.NewValue()); });
  bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(steps, std::vector<int32_t>{901});
  EXPECT_EQ(bar.value(), 901);
}

// A scroll made as if the user had moved the bar: to its ends or by a small
// step from where the view is now, also before the bar has been told; any
// other kind is refused.
TEST_F(OfficeScrollbarTest, AnEmulatedScrollGoesToTheEndsOrStepsFromWhereTheViewIs) {
  TdxOfficeScrollbar bar(Qt::Vertical, nullptr);
  TdxVerticalScrollBarAdapter adapter(&bar, std::make_unique<TdxWinFormsScrollBarAdapter>());
  adapter.BeginUpdate();
  adapter.SetMaximum(1000);
  adapter.SetLargeChange(100);
  adapter.SetSmallChange(10);
  adapter.EndUpdate();
  adapter.EnsureSynchronized();
  // The view moved; the bar has not been told yet.
  adapter.SetValue(500);
  adapter.ApplyValuesToScrollBar();
  ASSERT_EQ(bar.value(), 0);
  using T = TdxScrollEventType;
  struct TCase {
    T Type;
    int32_t NewValue;
  };
  for (const TCase& c : {TCase{T::SmallIncrement, 510}, TCase{T::SmallDecrement, 490},
                         TCase{T::First, 0}, TCase{T::Last, 900}}) {
    const TdxScrollEventArgs args = adapter.CreateEmulatedScrollEventArgs(c.Type);
    EXPECT_EQ(args.Type(), c.Type);
    EXPECT_EQ(args.NewValue(), c.NewValue) << static_cast<int>(c.Type);
  }
  for (T type : {T::EndScroll, T::LargeIncrement, T::ThumbTrack})
    EXPECT_THROW(adapter.CreateEmulatedScrollEventArgs(type), TdxInternalException);
}

} // namespace
} // namespace zendrel::test
