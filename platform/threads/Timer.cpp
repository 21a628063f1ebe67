/*
 * Supplies timers from two clocks: one driven by Qt's event loop, one by a time that moves only in
 * Advance. The base timer holds interval, state and handler and calls Restart on a change, so each
 * clock reschedules in its own way; both come back through Fire. A timer stays with the clock that
 * created it, even after SetInstance.
 */
#include "platform/threads/Timer.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/threads/UIThread.h"

namespace zendrel {

// ---- Timer ----------------------------------------------------------------------

void Timer::SetInterval(uint32_t AMilliseconds) {
  if (FInterval == AMilliseconds)
    return;
  FInterval = AMilliseconds;
  if (FEnabled)
    Restart();
}

void Timer::SetEnabled(bool AValue) {
  if (FEnabled == AValue)
    return;
  FEnabled = AValue;
  Restart();
}

void Timer::Fire() {
  // Calling an empty std::function would throw, so a timer without a handler does nothing.
  if (FEnabled && FInterval > 0 && FOnTimer)
    FOnTimer();
}

// ---- The program's clock ----------------------------------------------------------

namespace {

class QtTimer : public Timer {
public:
  QtTimer() {
    FTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Fire(); });
  }

protected:
  void Restart() override {
    FTimer.stop();
    if (Enabled() && Interval() > 0)
      FTimer.start(static_cast<int>(Interval()));
  }

private:
  QTimer FTimer;
};

class SystemClock : public Clock {
public:
  std::unique_ptr<Timer> CreateTimer() override { return std::make_unique<QtTimer>(); }
  uint64_t TickCount() override {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
};

std::atomic<Clock*> Installed{nullptr};

} // namespace

Clock& Clock::Instance() {
  if (Clock* clock = Installed.load())
    return *clock;
  static SystemClock System;
  return System;
}

void Clock::SetInstance(Clock* AClock) {
  // The clock is not owned: the caller keeps it alive while it is installed.
  Installed.store(AClock);
}

// ---- The manual clock -------------------------------------------------------------

class ManualClock::TManualTimer : public Timer {
public:
  explicit TManualTimer(ManualClock* AClock) : FClock(AClock) { FClock->FTimers.push_back(this); }
  ~TManualTimer() override {
    if (FClock)
      std::erase(FClock->FTimers, this);
  }
  // When it fires next; 0 when it does not wait.
  uint64_t Due = 0;
  ManualClock* FClock;
  using Timer::Fire;

protected:
  void Restart() override { Due = Enabled() && Interval() > 0 ? FClock->FNow + Interval() : 0; }
};

ManualClock::ManualClock() = default;

ManualClock::~ManualClock() {
  // Timers can outlive the clock; with a null pointer their destructors leave the destroyed list
  // alone.
  for (TManualTimer* timer : FTimers)
    timer->FClock = nullptr;
}

std::unique_ptr<Timer> ManualClock::CreateTimer() {
  return std::make_unique<TManualTimer>(this);
}

void ManualClock::Advance(uint64_t AMilliseconds) {
  const uint64_t end = FNow + AMilliseconds;
  while (true) {
    // The earliest due timer; a handler may create, change or free timers.
    TManualTimer* next = nullptr;
    // The search starts anew after each firing because a handler may alter the list. On equal due
    // times the strict comparison picks the timer created first.
    for (TManualTimer* timer : FTimers)
      if (timer->Due != 0 && timer->Due <= end && (!next || timer->Due < next->Due))
        next = timer;
    if (!next)
      break;
    FNow = next->Due;
    // Set before Fire, so a handler that disables the timer or changes its interval has the last
    // word. From time 0 with interval 100, Advance(250) fires at 100 and 200 and leaves 300 due.
    next->Due = FNow + next->Interval();
    next->Fire();
  }
  FNow = end;
}

// ---- Waking the event loop --------------------------------------------------------

void InstallUIThreadQueueWakeUp() {
  UIThreadQueue::Instance().SetWakeUp([] {
    // Queued even for posts from the UI thread, so the drain never runs inside the post. Without
    // an application the request just stays queued.
    if (QCoreApplication* application = QCoreApplication::instance())
      QMetaObject::invokeMethod(
          application, [] { UIThreadQueue::Instance().ProcessQueue(); }, Qt::QueuedConnection);
  });
}

} // namespace zendrel
