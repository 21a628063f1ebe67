#include "platform/ManualResetEvent.h"

#include <chrono>

namespace zendrel {

void ManualResetEvent::Set() {
  {
    std::lock_guard<std::mutex> lock(FLock);
    FSet = true;
  }
  FSignal.notify_all();
}

bool ManualResetEvent::IsSet() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FSet;
}

bool ManualResetEvent::WaitFor(uint32_t AMilliseconds) const {
  std::unique_lock<std::mutex> lock(FLock);
  return FSignal.wait_for(lock, std::chrono::milliseconds(AMilliseconds), [this] { return FSet; });
}

} // namespace zendrel
