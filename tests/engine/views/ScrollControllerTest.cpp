/*
 * Checks vertical scrolling at three levels: an adapter driving a recording bar alone, a formatted
 * view with its own controller, and a view built on a control that supplies the controllers and
 * adapters itself. Values go from the adapter to the bar, while scroll events raised on the bar
 * come back through the controller and move the view's top offset. The view tests first format the
 * document and then drain the UI queue, because formatting leaves scroll bar work there. The
 * recording bar stands in for a real one, so tests can read what was written to it and raise
 * events by hand.
 */
#include "engine/views/ScrollController.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/views/SimpleView.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "tests/engine/views/ViewTestSupport.h"

namespace zendrel::test {
namespace {

class ScrollBarAdapterTest : public ::testing::Test {
protected:
  // Declared before the adapter, which takes its address on construction, so the bar also outlives
  // the adapter.
  RecordingScrollbar Bar;
  TdxVerticalScrollBarAdapter Adapter{&Bar, std::make_unique<TdxWinFormsScrollBarAdapter>()};

  // Sets the whole range in one update, so the checks see the outcome of all four values together.
  // Each call replaces every value, so a case does not depend on the one before it.
  void Apply(int64_t AMaximum, int64_t ALargeChange, int64_t AValue) {
    Adapter.BeginUpdate();
    Adapter.SetMinimum(0);
    Adapter.SetMaximum(AMaximum);
    Adapter.SetLargeChange(ALargeChange);
    Adapter.SetValue(AValue);
    Adapter.EndUpdate();
  }
};

TEST_F(ScrollBarAdapterTest, ValuesAreKeptWithinTheRange) {
  struct TCase {
    int64_t Maximum, LargeChange, Value, ExpectedLargeChange, ExpectedValue;
  };
  // The range 0 to 99 holds 100 positions, so a large change of 150 is cut to 100. The highest
  // value is the maximum minus the large change plus one: with 10 that is 90, so 95 falls back to
  // 90, while -5 rises to the minimum and 50 stays.
  const TCase cases[] = {
      {99, 150, 0, 100, 0},
      {99, 10, 95, 10, 90},
      {99, 10, -5, 10, 0},
      {99, 10, 50, 10, 50},
  };
  for (const TCase& c : cases) {
    Apply(c.Maximum, c.LargeChange, c.Value);
    EXPECT_EQ(Adapter.LargeChange(), c.ExpectedLargeChange) << c.LargeChange;
    EXPECT_EQ(Adapter.Value(), c.ExpectedValue) << c.Value;
  }
}

TEST_F(ScrollBarAdapterTest, ANegativeLargeChangeIsRefused) {
  try {
    Adapter.SetLargeChange(-1);
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"'-1' is not a valid value for 'LargeChange'");
  }
}

TEST_F(ScrollBarAdapterTest, LargeRangesAreScaledToFitTheScrollBar) {
  Apply(99999, 1000, 50000);
  // The bar is read directly below, so the adapter's values must have reached it first.
  Adapter.EnsureSynchronized();
  EXPECT_LT(Bar.Max(), 32768);
  // Dividing by the factor turns a bar position back into an adapter value. Rounding may cost up
  // to one bar step, which is 1 / factor: fitting 99999 below 32768 needs a factor under about
  // 0.33, so a step is worth more than 3 units.
  EXPECT_NEAR(Bar.Value() / Adapter.Factor(), 50000, 1 / Adapter.Factor());
}

class VerticalScrollingTest : public ::testing::Test, public ViewFixture {};

TEST_F(VerticalScrollingTest, AShortDocumentCannotScroll) {
  Add({u"One line"});
  Control().FormatAll();
  Control().DrainUIQueue();
  View()->UpdateVerticalScrollBar();
  EXPECT_FALSE(View()->VerticalScrollController()->IsScrollPossible());
}

// A large change that covers the range leaves nothing to scroll; one that
// leaves room does.
TEST_F(VerticalScrollingTest, ScrollingIsPossibleOnlyWithinTheRangeLeftByTheLargeChange) {
  AddParagraphs(300, u"Some words of text");
  Control().FormatAll();
  Control().DrainUIQueue();
  TdxOfficeScrollControllerBase* controller = View()->VerticalScrollController();
  TdxScrollBarAdapter* adapter = controller->ScrollBarAdapter();
  struct TCase {
    int64_t LargeChange, Value;
    bool Possible;
  };
  // The range is set by hand, so the answer does not hang on the document's length. In the second
  // case 95 settles at 90, the end of the range, and scrolling still counts as possible.
  for (const TCase& c : {TCase{150, 0, false}, TCase{10, 95, true}}) {
    adapter->BeginUpdate();
    adapter->SetMinimum(0);
    adapter->SetMaximum(99);
    adapter->SetLargeChange(c.LargeChange);
    adapter->SetValue(c.Value);
    adapter->EndUpdate();
    EXPECT_EQ(controller->IsScrollPossible(), c.Possible) << c.LargeChange;
  }
}

TEST_F(VerticalScrollingTest, EndScrollIsIgnoredAndAStepOfOneScrollsALine) {
  AddParagraphs(300, u"Some words of text");
  Control().FormatAll();
  Control().DrainUIQueue();
  View()->UpdateVerticalScrollBar();
  TdxScrollBarAdapter* adapter = View()->VerticalScrollController()->ScrollBarAdapter();
  adapter->EnsureSynchronized();
  // Without room to scroll, the EndScroll check below would pass for the wrong reason.
  ASSERT_TRUE(View()->VerticalScrollController()->IsScrollPossible());
  RecordingScrollbar& bar = Control().VerticalBar();
  const int64_t top = View()->PageViewInfoGenerator()->TopInvisibleHeight();

  // The event carries a position 500 away from the current one, so acting on it would show as a
  // changed offset.
  TdxScrollEventArgs end(TdxScrollEventType::EndScroll, bar.Value() + 500,
                         TdxScrollOrientation::VerticalScroll);
  bar.RaiseScroll(end);
  EXPECT_EQ(View()->PageViewInfoGenerator()->TopInvisibleHeight(), top);

  TdxScrollEventArgs step(TdxScrollEventType::SmallIncrement, bar.Value() + 1,
                          TdxScrollOrientation::VerticalScroll);
  bar.RaiseScroll(step);
  // The bar value differs by only 1, yet the view moves by 50 document units converted to layout
  // units: a small step is taken as a line, not as a distance.
  const int32_t line = Model->LayoutUnitConverter()->DocumentsToLayoutUnits(50);
  EXPECT_EQ(View()->PageViewInfoGenerator()->TopInvisibleHeight(), top + line);
}

// A control that makes its views' scroll controllers and the bars'
// platform adapter, and notes what it was asked for.
class ScrollFactoryControl : public NonCountedObject,
                             public IdxRichEditControl,
                             public IdxInnerControl,
                             public IdxRichEditScrollControllerFactory {
public:
  explicit ScrollFactoryControl(TdxDocumentModel* AModel) : Model(AModel) {}
  TdxDocumentModel* Model;
  RecordingScrollbar Vertical;
  RecordingScrollbar Horizontal;
  // Addresses in order of creation, kept only for comparison; the caller owns the controllers.
  // They are taken from the derived type, so they match what the view returns only while the base
  // it exposes starts at the same address.
  std::vector<const void*> Made;
  int32_t Adapters = 0;
  // One object plays control, inner control and factory, so whichever interface the view asks
  // through, it ends up here.
  IdxInnerControl* InnerControl() const override { return const_cast<ScrollFactoryControl*>(this); }
  TdxDocumentModel* DocumentModel() const override { return Model; }
  // No caret, window layout or background formatter behind the view.
  void HideCaret() override {}
  void ShowCaret() override {}
  void OnViewPaddingChanged() override {}
  void UpdateControlLayout() override {}
  TdxBackgroundFormatter* Formatter() const override { return nullptr; }
  IdxOfficeScrollbar* VerticalScrollbar() const override {
    return const_cast<RecordingScrollbar*>(&Vertical);
  }
  IdxOfficeScrollbar* HorizontalScrollbar() const override {
    return const_cast<RecordingScrollbar*>(&Horizontal);
  }
  std::unique_ptr<TdxRichEditViewVerticalScrollController>
  CreateVerticalScrollController(TdxRichEditView* AView) override {
    auto result = std::make_unique<TdxWinFormsRichEditViewVerticalScrollController>(AView);
    Made.push_back(result.get());
    return result;
  }
  std::unique_ptr<TdxRichEditViewHorizontalScrollController>
  CreateHorizontalScrollController(TdxRichEditView* AView) override {
    auto result = std::make_unique<TdxWinFormsRichEditViewHorizontalScrollController>(AView);
    Made.push_back(result.get());
    return result;
  }
  std::unique_ptr<IdxPlatformSpecificScrollBarAdapter> CreateScrollBarAdapter() override {
    ++Adapters;
    return std::make_unique<TdxWinFormsScrollBarAdapter>();
  }
};

TEST(ScrollControllerFactoryTest, AViewTakesItsControllersAndTheBarsAdapterFromItsControl) {
  FormattingModel model;
  // The view is declared after the control and the model, so it is destroyed before the objects it
  // relies on.
  ScrollFactoryControl control(model.Model.get());
  std::unique_ptr<TdxSimpleView> view =
      Construct<TdxSimpleView>(static_cast<IdxRichEditControl*>(&control));
  // Must stop the test on failure, as the next lines index both entries. The vertical controller
  // is expected first.
  ASSERT_EQ(control.Made.size(), 2u);
  EXPECT_EQ(control.Made[0], view->VerticalScrollController());
  EXPECT_EQ(control.Made[1], view->HorizontalScrollController());
  // One adapter for each of the two controllers, not a shared one.
  EXPECT_EQ(control.Adapters, 2);
  EXPECT_EQ(view->VerticalScrollController()->ScrollBarAdapter()->ScrollBar(), &control.Vertical);
}

} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

// The worker's page notifications queue scroll-bar work; when it runs, the
// worker must be held, or the generator it reads could grow under it.
TEST_F(VerticalScrollingTest, QueuedScrollBarWorkRunsWhileTheWorkerIsSuspended) {
  AddParagraphs(300, u"Some words of text");
  int32_t writes = 0;
  int32_t unguarded = 0;
  // Hooked up before formatting starts, so writes made during formatting are counted as well as
  // those from the queue. A suspend count of zero at the moment of a write means nothing is
  // holding the worker.
  Control().VerticalBar().OnWrite = [&] {
    ++writes;
    if (View()->SuspendFormattingCount() == 0)
      ++unguarded;
  };
  Control().FormatAll();
  ASSERT_GT(Control().DrainUIQueue(), 0);
  // With no writes at all, the unguarded count would be zero and prove nothing.
  EXPECT_GT(writes, 0);
  EXPECT_EQ(unguarded, 0);
}

} // namespace
} // namespace zendrel::test
