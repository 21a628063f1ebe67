// Timers on the manual clock: intervals, enabling, changes from handlers,
// and the tick count.
#include "platform/threads/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zendrel {
namespace {

TEST(ManualClockTest, TimersFireInTimeOrderWhileEnabled) {
  ManualClock clock;
  std::vector<std::string> log;
  auto fast = clock.CreateTimer();
  auto slow = clock.CreateTimer();
  fast->SetInterval(300);
  slow->SetInterval(500);
  fast->OnTimer() = [&] { log.push_back("fast " + std::to_string(clock.TickCount())); };
  slow->OnTimer() = [&] { log.push_back("slow " + std::to_string(clock.TickCount())); };
  // Time passes for disabled timers without being saved up: after this the clock stands at 1000,
  // and enabling starts the waits there. The fast timer is then due at 1300, 1600 and 1900, the
  // slow one at 1500 and 2000. Each handler sees its own due time as the tick count, not the end
  // of the advance.
  clock.Advance(1000);
  EXPECT_TRUE(log.empty()); // not enabled yet
  fast->SetEnabled(true);
  slow->SetEnabled(true);
  clock.Advance(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"fast 1300", "slow 1500", "fast 1600", "fast 1900",
                                           "slow 2000"}));
  EXPECT_EQ(clock.TickCount(), 2000u);
}

TEST(ManualClockTest, ChangesRestartTheWait) {
  ManualClock clock;
  int fired = 0;
  auto timer = clock.CreateTimer();
  timer->OnTimer() = [&] { ++fired; };
  // The action is applied first, then the clock advances. Fired is the running total, not the
  // count for the step.
  struct Step {
    const char* Action;
    uint32_t Value;
    uint64_t Advance;
    int Fired;
  };
  // The 9 ms waited under the interval of 10 are lost on disabling, so the last step needs a full
  // 10 ms again to reach 5.
  const Step steps[] = {
      {"enable", 1, 999, 0},    // a full interval (1000 ms by default) from enabling
      {"none", 0, 1, 1},        //
      {"interval", 1, 0, 1},    // interval 1 ms from now
      {"none", 0, 3, 4},        //
      {"interval", 0, 5000, 4}, // 0 never fires
      {"interval", 10, 9, 4},   //
      {"disable", 0, 100, 4},   //
      {"enable", 1, 10, 5},     //
  };
  for (const Step& s : steps) {
    const std::string action = s.Action;
    if (action == "enable")
      timer->SetEnabled(true);
    else if (action == "disable")
      timer->SetEnabled(false);
    else if (action == "interval")
      timer->SetInterval(s.Value);
    clock.Advance(s.Advance);
    EXPECT_EQ(fired, s.Fired) << action << " " << s.Value;
  }
}

TEST(ManualClockTest, AHandlerMayStopItsTimerAndATimerMayOutliveTheClock) {
  std::unique_ptr<Timer> survivor;
  {
    ManualClock clock;
    int fired = 0;
    auto timer = clock.CreateTimer();
    timer->SetInterval(10);
    timer->SetEnabled(true);
    // The second firing, at 20 ms, disables the timer inside Advance, and the remaining 80 ms must
    // fire nothing.
    timer->OnTimer() = [&] {
      if (++fired == 2)
        timer->SetEnabled(false);
    };
    clock.Advance(100);
    EXPECT_EQ(fired, 2);
    survivor = clock.CreateTimer();
  }
  // The clock is already destroyed here, so the timer's destructor must not reach for it.
  survivor.reset();
}

TEST(ClockTest, AnInstalledClockServesUntilRemoved) {
  ManualClock clock;
  clock.Advance(42);
  // The installed clock is a local object, so it has to be removed before it goes out of scope.
  Clock::SetInstance(&clock);
  EXPECT_EQ(Clock::Instance().TickCount(), 42u);
  Clock::SetInstance(nullptr);
  EXPECT_NE(&Clock::Instance(), static_cast<Clock*>(&clock));
}

} // namespace
} // namespace zendrel
