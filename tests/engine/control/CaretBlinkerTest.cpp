// The caret's blinking on a manual clock: steady and blinking carets, hides
// from edits, and the batch that leaves the caret alone.
#include "engine/control/CaretBlinker.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/threads/Timer.h"

namespace zendrel {
namespace {

// Drives the caret blinker with a fake host and a clock that moves only when a test advances it.
// Fixture installs that clock before a blinker is made, and the host notes the tick of each draw,
// so tests compare times. A draw inverts the caret: after an odd number of draws it shows, after
// an even number it is hidden.
class TBlinkerHost : public IdxCaretHost {
public:
  explicit TBlinkerHost(ManualClock& AClock) : FClock(AClock) {}
  bool CaretAllowed() override { return Allowed; }
  bool HasFocus() override { return Allowed; }
  bool IsControlUpdateLocked() override { return Locked; }
  void DrawCaret() override { Draws.push_back(FClock.TickCount()); }

  bool Allowed = true;
  bool Locked = false;
  // When the caret was inverted.
  std::vector<uint64_t> Draws;

private:
  ManualClock& FClock;
};

struct Fixture {
  Fixture() { Clock::SetInstance(&Time); }
  ~Fixture() {
    // The blinker goes while the manual clock is still installed. Left to the members' own
    // destruction, it would go after the clock had been taken out.
    Blinker.reset();
    Clock::SetInstance(nullptr);
  }
  ManualClock Time;
  // Window keeps a reference to Time, so Time has to stay declared before it.
  TBlinkerHost Window{Time};
  std::unique_ptr<TdxCaretBlinker> Blinker;
  TdxCaretBlinker& Make() {
    Blinker = std::make_unique<TdxCaretBlinker>(&Window);
    return *Blinker;
  }
};

TEST(CaretBlinkerTest, ASteadyCaretReappearsOneMillisecondAfterAHideThenEverySecond) {
  Fixture f;
  TdxCaretBlinker& caret = f.Make();
  caret.StartCaretBlinking(0);
  EXPECT_FALSE(caret.IsBlinking());
  EXPECT_FALSE(caret.IsHidden());
  EXPECT_EQ(f.Window.Draws, std::vector<uint64_t>{0});
  f.Time.Advance(5000);
  // Shown all along: the checks draw nothing.
  EXPECT_EQ(f.Window.Draws, std::vector<uint64_t>{0});
  EXPECT_EQ(caret.CaretTimer()->Interval(), TdxCaretBlinker::SteadyCheckInterval);

  caret.HideCaret(); // an edit
  EXPECT_TRUE(caret.IsHidden());
  f.Time.Advance(1);
  EXPECT_FALSE(caret.IsHidden());
  // The hide at 5000 is itself a draw, and the check one millisecond later draws the caret back.
  EXPECT_EQ(f.Window.Draws, (std::vector<uint64_t>{0, 5000, 5001}));
  EXPECT_EQ(caret.CaretTimer()->Interval(), TdxCaretBlinker::SteadyCheckInterval);
}

TEST(CaretBlinkerTest, ABlinkingCaretTogglesEveryInterval) {
  Fixture f;
  TdxCaretBlinker& caret = f.Make();
  caret.StartCaretBlinking(500);
  f.Time.Advance(1600);
  // In 1600 ms the 500 ms interval runs out three times; with the draw at the start that makes
  // four, so the caret ends hidden.
  EXPECT_EQ(f.Window.Draws, (std::vector<uint64_t>{0, 500, 1000, 1500}));
  EXPECT_TRUE(caret.IsHidden());
  caret.StopCaret();
  f.Time.Advance(5000);
  EXPECT_EQ(f.Window.Draws.size(), 4u);
}

TEST(CaretBlinkerTest, NothingIsDrawnWhileTheBatchIsOpen) {
  Fixture f;
  TdxCaretBlinker& caret = f.Make();
  caret.StartCaretBlinking(500);
  f.Window.Locked = true;
  caret.SuspendCaret();
  // Four intervals pass under the lock without a draw, and neither the suspend before nor the
  // restore after changes the caret.
  f.Time.Advance(2000);
  caret.RestoreCaret();
  EXPECT_EQ(f.Window.Draws, std::vector<uint64_t>{0});
  EXPECT_FALSE(caret.IsHidden());
  f.Window.Locked = false;
  caret.SuspendCaret();
  EXPECT_TRUE(caret.IsHidden());
  caret.RestoreCaret();
  EXPECT_FALSE(caret.IsHidden());
}

TEST(CaretBlinkerTest, ACaretNotAllowedStops) {
  Fixture f;
  TdxCaretBlinker& caret = f.Make();
  caret.UpdateCaretVisibility(0);
  EXPECT_FALSE(caret.IsHidden());
  f.Window.Allowed = false;
  caret.UpdateCaretVisibility(0);
  EXPECT_TRUE(caret.IsHidden());
  EXPECT_FALSE(caret.CaretTimer()->Enabled());
  f.Time.Advance(5000);
  // The second 0 is the draw that hides the caret; with the timer off nothing follows it.
  EXPECT_EQ(f.Window.Draws, (std::vector<uint64_t>{0, 0}));
}

} // namespace
} // namespace zendrel
