/*
 * Lets a thread sleep on several events at once through a Waiter on its own stack. WaitForAny
 * registers the waiter with the events, tries to take one, sleeps until Set pokes it and tries
 * again; a poke is only a hint, and TryTake decides who gets the signal. A waiter's lock may be
 * taken while an event's is held, never the other way round, so the two cannot deadlock.
 */
#include "platform/threads/ManualResetEvent.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>

namespace zendrel {

// One waiting thread. An event that is set pokes every waiter registered
// with it; the poke stays until the waiter looks again, so a signal between
// its look at the events and its sleep is never lost.
struct WaitableEvent::Waiter {
  std::mutex Lock;
  std::condition_variable Signal;
  bool Poked = false;

  void Poke() {
    {
      std::lock_guard<std::mutex> lock(Lock);
      Poked = true;
    }
    Signal.notify_one();
  }
};

WaitableEvent::WaitableEvent(bool AManualReset, bool AInitialState)
    : FManualReset(AManualReset), FSet(AInitialState) {}

WaitableEvent::~WaitableEvent() = default;

void WaitableEvent::Set() {
  std::lock_guard<std::mutex> lock(FLock);
  FSet = true;
  // The pokes happen under FLock, which RemoveWaiter needs too, so a waiter cannot leave its stack
  // frame while it is being poked.
  for (Waiter* waiter : FWaiters)
    waiter->Poke();
}

void WaitableEvent::Reset() {
  std::lock_guard<std::mutex> lock(FLock);
  FSet = false;
}

bool WaitableEvent::IsSet() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FSet;
}

bool WaitableEvent::TryTake() {
  std::lock_guard<std::mutex> lock(FLock);
  if (!FSet)
    return false;
  // Test and reset share one hold of the lock, so of two threads woken for an auto-reset event one
  // takes it and the other finds it unset.
  if (!FManualReset)
    FSet = false;
  return true;
}

void WaitableEvent::AddWaiter(Waiter* AWaiter) {
  std::lock_guard<std::mutex> lock(FLock);
  FWaiters.push_back(AWaiter);
}

void WaitableEvent::RemoveWaiter(Waiter* AWaiter) {
  std::lock_guard<std::mutex> lock(FLock);
  // AWaiter must be registered. One entry goes per call, which suits an event listed twice in a
  // wait.
  FWaiters.erase(std::find(FWaiters.begin(), FWaiters.end(), AWaiter));
}

bool WaitableEvent::WaitFor(uint32_t AMilliseconds) {
  WaitableEvent* self = this;
  return WaitForAny(&self, 1, AMilliseconds) == 0;
}

int32_t WaitableEvent::WaitForAny(std::initializer_list<WaitableEvent*> AEvents,
                                  uint32_t AMilliseconds) {
  return WaitForAny(AEvents.begin(), static_cast<int32_t>(AEvents.size()), AMilliseconds);
}

int32_t WaitableEvent::WaitForAny(WaitableEvent* const* AEvents, int32_t ACount,
                                  uint32_t AMilliseconds) {
  using Clock = std::chrono::steady_clock;
  const bool infinite = AMilliseconds == Infinite;
  // Fixed once, so that wake-ups that obtain nothing do not prolong the wait.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(AMilliseconds);
  Waiter waiter;
  for (int32_t i = 0; i < ACount; ++i)
    AEvents[i]->AddWaiter(&waiter);
  int32_t result = WaitTimeout;
  for (;;) {
    for (int32_t i = 0; i < ACount && result == WaitTimeout; ++i)
      if (AEvents[i]->TryTake())
        result = i;
    if (result != WaitTimeout)
      break;
    std::unique_lock<std::mutex> lock(waiter.Lock);
    if (infinite)
      waiter.Signal.wait(lock, [&] { return waiter.Poked; });
    else if (!waiter.Signal.wait_until(lock, deadline, [&] { return waiter.Poked; }))
      break;
    // Cleared before the next look at the events; clearing it after the look could wipe out the
    // poke of a Set that came in between.
    waiter.Poked = false;
  }
  for (int32_t i = 0; i < ACount; ++i)
    AEvents[i]->RemoveWaiter(&waiter);
  return result;
}

} // namespace zendrel
