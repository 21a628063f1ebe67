// An event that stays set once set: threads wait for it with a time-out,
// and waits after it was set return at once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace zendrel {

class ManualResetEvent {
public:
  ManualResetEvent() = default;
  ManualResetEvent(const ManualResetEvent&) = delete;
  ManualResetEvent& operator=(const ManualResetEvent&) = delete;

  void Set();
  bool IsSet() const;
  // True when the event is set within AMilliseconds.
  bool WaitFor(uint32_t AMilliseconds) const;

private:
  mutable std::mutex FLock;
  mutable std::condition_variable FSignal;
  bool FSet = false;
};

} // namespace zendrel
