// Timers and the tick count. A timer calls its handler on the UI thread
// every Interval milliseconds while it is enabled; an interval of 0 never
// fires. The program's clock runs timers on the window system's event loop;
// tests install a manual clock and step its time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zendrel {

class Timer {
public:
  Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  virtual ~Timer() = default;

  uint32_t Interval() const { return FInterval; }
  // Restarts the wait when enabled.
  void SetInterval(uint32_t AMilliseconds);
  bool Enabled() const { return FEnabled; }
  // Enabling starts a full interval.
  void SetEnabled(bool AValue);
  std::function<void()>& OnTimer() { return FOnTimer; }

protected:
  // The clock's part: (re)start or stop waiting.
  virtual void Restart() = 0;
  void Fire();

private:
  uint32_t FInterval = 1000;
  bool FEnabled = false;
  std::function<void()> FOnTimer;
};

class Clock {
public:
  virtual ~Clock() = default;
  // The program's clock: the window system's timers and a monotonic tick
  // count, unless a test installed another.
  static Clock& Instance();
  // Null restores the program's clock.
  static void SetInstance(Clock* AClock);

  virtual std::unique_ptr<Timer> CreateTimer() = 0;
  // Milliseconds since an arbitrary start.
  virtual uint64_t TickCount() = 0;
};

// Time that moves only when a test moves it.
class ManualClock : public Clock {
public:
  ManualClock();
  ~ManualClock() override;
  std::unique_ptr<Timer> CreateTimer() override;
  uint64_t TickCount() override { return FNow; }
  // Moves time on, firing the timers that fall due in time order (a timer
  // due several times fires each time).
  void Advance(uint64_t AMilliseconds);

private:
  class TManualTimer;
  uint64_t FNow = 0;
  std::vector<TManualTimer*> FTimers;
};

// Makes every post to the UI-thread queue wake the window system's event
// loop, which then drains the queue.
void InstallUIThreadQueueWakeUp();

} // namespace zendrel
