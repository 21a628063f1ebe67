// Mouse input through the inner control's mouse controller on the manual
// clock: single, double and triple clicks, the long press, the buttons
// that count, repeated drag-overs and the order of a state switch.
#include "engine/control/mouse/AutoScroller.h"
#include "engine/control/mouse/MouseController.h"
#include "engine/control/mouse/MouseDefaultState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/MouseMetrics.h"
#include "platform/threads/Timer.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel::test {
namespace {

// Logs what reaches it, with its name.
class MouseRecordingState : public TdxRichEditMouseCustomState {
public:
  MouseRecordingState(TdxRichEditMouseController* AController, std::vector<std::string>& ALog,
                      std::string AName)
      : TdxRichEditMouseCustomState(AController), FLog(ALog), FName(std::move(AName)) {}
  bool StopClickTimerOnStart() override { return false; }
  void Start() override {
    TdxRichEditMouseCustomState::Start();
    FLog.push_back(FName + " start");
  }
  void Finish() override {
    TdxRichEditMouseCustomState::Finish();
    FLog.push_back(FName + " finish");
  }
  void HandleLongMouseDown() override { FLog.push_back("long"); }
  void HandleMouseDown(const TdxMouseEventArgs&) override { FLog.push_back("down"); }
  void HandleMouseDoubleClick(const TdxMouseEventArgs&) override { FLog.push_back("double"); }
  void HandleMouseTripleClick(const TdxMouseEventArgs&) override { FLog.push_back("triple"); }
  void DoDragOver(TdxDragEventArgs& AArgs) override {
    FLog.push_back("drag over");
    AArgs.Effect = TdxDragDropEffects{TdxDragDropEffect::Copy};
  }

private:
  std::vector<std::string>& FLog;
  std::string FName;
};

class MouseTest : public ::testing::Test {
protected:
  // The clock and the metrics (a double-click time of 500 and a drag size of 4) are in place
  // before the control is built. Installing the state logs "recording start", which the clear
  // drops, so each test's log begins with its own events.
  void SetUp() override {
    Clock::SetInstance(&Time);
    SetMouseMetrics(500, 4);
    Control = std::make_unique<HeadlessControl>();
    Install("recording");
    Log.clear();
  }
  void TearDown() override {
    // The control goes first. Its state refers to Log, which is declared after Control and so
    // would be destroyed before it if the fixture's members were left to go by themselves.
    Control.reset();
    ResetMouseMetrics();
    Clock::SetInstance(nullptr);
  }
  TdxRichEditMouseController* Mouse() const { return Control->Control->MouseController(); }
  void Install(const std::string& AName) {
    IntfPtr<MouseRecordingState> state(new MouseRecordingState(Mouse(), Log, AName));
    Mouse()->SwitchStateCore(state.Get(), TPoint{});
  }
  void Click(int32_t X, int32_t Y, TdxMouseButton AButton = TdxMouseButton::Left) {
    Mouse()->MouseDown(AButton, {}, X, Y);
    Mouse()->MouseUp(AButton, {}, X, Y);
  }

  ManualClock Time;
  std::unique_ptr<HeadlessControl> Control;
  std::vector<std::string> Log;
};

using MouseLog = std::vector<std::string>;

// Looks at a new control, since the fixture's own already has the recording state. The drag size
// of 4 by 4 is the metric set in SetUp.
TEST_F(MouseTest, TheControllerStartsInItsDefaultState) {
  HeadlessControl fresh;
  ASSERT_NE(fresh.Control->MouseController()->State(), nullptr);
  EXPECT_NE(dynamic_cast<TdxRichEditMouseDefaultState*>(fresh.Control->MouseController()->State()),
            nullptr);
  EXPECT_EQ(fresh.Control->MouseController()->DragSize(), (TSize{4, 4}));
}

// Each gap is 100 of the allowed 500. After the triple click the count starts over, so the fourth
// click is a plain press again.
TEST_F(MouseTest, ClicksOnOnePixelWithinTheDoubleClickTimeCount) {
  Click(10, 20);
  Time.Advance(100);
  Click(10, 20);
  Time.Advance(100);
  Click(10, 20);
  Time.Advance(100);
  Click(10, 20);
  EXPECT_EQ(Log, (MouseLog{"down", "double", "triple", "down"}));
}

// The second click moves only in X and the third only in Y. One pixel is within the drag size of
// 4, so that tolerance does not apply to counting clicks.
TEST_F(MouseTest, ClicksOnePixelApartAreSingleClicks) {
  Click(10, 20);
  Click(11, 20);
  Click(11, 21);
  EXPECT_EQ(Log, (MouseLog{"down", "down", "down"}));
}

// The buttons are not compared: a right press makes the count 1, and a left press on the same
// pixel makes it 2.
TEST_F(MouseTest, ARightClickCountsAsTheFirstOfADoubleClick) {
  Click(10, 20, TdxMouseButton::Right);
  Click(10, 20);
  EXPECT_EQ(Log, (MouseLog{"down", "double"}));
}

// The middle click neither counts nor breaks the pair: the count stays at 1 and the next left
// click is still the second.
TEST_F(MouseTest, TheMiddleButtonChangesNothing) {
  Click(10, 20);
  Click(10, 20, TdxMouseButton::Middle);
  EXPECT_EQ(Mouse()->ClickCount(), 1);
  Click(10, 20);
  EXPECT_EQ(Log, (MouseLog{"down", "double"}));
}

// Click releases the button at once, yet the long press still comes: it depends on the time since
// the press, not on the button being held. At 499 nothing has happened; at 500 the state is told,
// and the click after that is a first one.
TEST_F(MouseTest, AfterTheDoubleClickTimeTheStateGetsALongPress) {
  Click(10, 20);
  Time.Advance(499);
  EXPECT_EQ(Log, (MouseLog{"down"}));
  Time.Advance(1);
  Click(10, 20);
  EXPECT_EQ(Log, (MouseLog{"down", "long", "down"}));
}

// Enter and both drag-overs share the screen point (300, 400) and together reach the state's
// drag-over once; one pixel further it is asked again. The repeated call must still answer Copy,
// so the controller has to give back the effect it got before.
TEST_F(MouseTest, TwoDragOversAtOneScreenPointAskTheStateOnce) {
  TdxDragEventArgs enter(nullptr, {}, TPoint{300, 400},
                         TdxDragDropEffects{TdxDragDropEffect::Copy});
  Mouse()->DoDragEnter(enter, TPoint{30, 40});
  for (int i = 0; i < 2; ++i) {
    TdxDragEventArgs over(nullptr, {}, TPoint{300, 400},
                          TdxDragDropEffects{TdxDragDropEffect::Copy});
    Mouse()->DoDragOver(over, TPoint{30, 40});
    EXPECT_EQ(over.Effect, TdxDragDropEffects{TdxDragDropEffect::Copy});
  }
  TdxDragEventArgs moved(nullptr, {}, TPoint{301, 400},
                         TdxDragDropEffects{TdxDragDropEffect::Copy});
  Mouse()->DoDragOver(moved, TPoint{31, 40});
  EXPECT_EQ(Log, (MouseLog{"drag over", "drag over"}));
}

TEST_F(MouseTest, ASwitchFinishesTheOldStateBeforeTheNewOneStarts) {
  Install("next");
  EXPECT_EQ(Log, (MouseLog{"recording finish", "next start"}));
  Log.clear();
  // The default state does not write to Log, so only the end of the old one shows.
  Mouse()->SwitchToDefaultState();
  EXPECT_EQ(Log, (MouseLog{"next finish"}));
}

// Each edge zone shrinks to begin just past a pointer inside it, on the
// side towards its edge; a pointer short of the zone leaves it whole.
TEST(AutoScrollerTest, AZoneShrinksPastAPointerAlreadyInsideIt) {
  // The zones are built on null, so these cases can only exercise arithmetic on the bounds and the
  // pointer.
  const std::unique_ptr<TdxAutoScrollerHotZone> up =
      std::make_unique<TdxRichEditVerticalScrollBackwardHotZone>(nullptr);
  const std::unique_ptr<TdxAutoScrollerHotZone> down =
      std::make_unique<TdxRichEditVerticalScrollForwardHotZone>(nullptr);
  const std::unique_ptr<TdxAutoScrollerHotZone> left =
      std::make_unique<TdxRichEditHorizontalScrollBackwardHotZone>(nullptr);
  const std::unique_ptr<TdxAutoScrollerHotZone> right =
      std::make_unique<TdxRichEditHorizontalScrollForwardHotZone>(nullptr);
  const TRect top{0, -1000, 300, 100};
  const TRect bottom{0, 900, 300, 2000};
  const TRect leftEdge{-1000, 0, 20, 200};
  const TRect rightEdge{280, 0, 1000, 200};
  // The zone's own edge counts as inside: for the upper zone, ending at 100, a pointer at 100
  // moves the end to 99, while one at 101 leaves it at 100. The lower zone mirrors this, with 900
  // giving a start of 901.
  const struct {
    const char* Name;
    TdxAutoScrollerHotZone* Zone;
    TRect Bounds;
    TPoint Pointer;
    TRect Expected;
  } cases[] = {
      {"up, inside", up.get(), top, {50, 40}, {0, -1000, 300, 39}},
      {"up, at its bottom", up.get(), top, {50, 100}, {0, -1000, 300, 99}},
      {"up, below it", up.get(), top, {50, 101}, top},
      {"down, inside", down.get(), bottom, {50, 950}, {0, 951, 300, 2000}},
      {"down, at its top", down.get(), bottom, {50, 900}, {0, 901, 300, 2000}},
      {"down, above it", down.get(), bottom, {50, 899}, bottom},
      {"left, inside", left.get(), leftEdge, {10, 50}, {-1000, 0, 9, 200}},
      {"left, right of it", left.get(), leftEdge, {21, 50}, leftEdge},
      {"right, inside", right.get(), rightEdge, {290, 50}, {291, 0, 1000, 200}},
      {"right, left of it", right.get(), rightEdge, {279, 50}, rightEdge},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.Zone->AdjustHotZoneBounds(c.Bounds, c.Pointer), c.Expected) << c.Name;
}

} // namespace
} // namespace zendrel::test
