// Events threads wait for: a manual-reset event stays set until it is reset,
// an auto-reset event lets exactly one wait through and resets itself. A
// thread may wait for any of several events at once; the lowest index among
// those signalled wins, so the order of the list is a priority.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <vector>

namespace zendrel {

class WaitableEvent {
public:
  // What a wait for any of several events answers when none was signalled.
  static constexpr int32_t WaitTimeout = -1;
  // Waits without a time-out.
  static constexpr uint32_t Infinite = UINT32_MAX;

  WaitableEvent(const WaitableEvent&) = delete;
  WaitableEvent& operator=(const WaitableEvent&) = delete;
  ~WaitableEvent();

  void Set();
  void Reset();
  bool IsSet() const;
  bool IsManualReset() const { return FManualReset; }
  // True when the event was obtained within AMilliseconds (an auto-reset
  // event is reset by the wait that obtains it).
  bool WaitFor(uint32_t AMilliseconds);
  void Wait() { WaitFor(Infinite); }

  // The index of the first of AEvents that is signalled within
  // AMilliseconds (only that one is consumed), or WaitTimeout.
  static int32_t WaitForAny(std::initializer_list<WaitableEvent*> AEvents, uint32_t AMilliseconds);
  static int32_t WaitForAny(WaitableEvent* const* AEvents, int32_t ACount, uint32_t AMilliseconds);

protected:
  WaitableEvent(bool AManualReset, bool AInitialState);

private:
  struct Waiter;
  // Consumes the signal when set; under the event's lock.
  bool TryTake();
  void AddWaiter(Waiter* AWaiter);
  void RemoveWaiter(Waiter* AWaiter);

  mutable std::mutex FLock;
  std::vector<Waiter*> FWaiters;
  const bool FManualReset;
  bool FSet;
};

class ManualResetEvent : public WaitableEvent {
public:
  explicit ManualResetEvent(bool AInitialState = false) : WaitableEvent(true, AInitialState) {}
};

class AutoResetEvent : public WaitableEvent {
public:
  explicit AutoResetEvent(bool AInitialState = false) : WaitableEvent(false, AInitialState) {}
};

} // namespace zendrel
