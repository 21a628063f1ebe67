#include "platform/threads/UIThread.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/core/CoreExceptions.h"

namespace zendrel {

namespace {
// Static initialisation runs on the thread that starts the program.
const std::thread::id GUIThreadId = std::this_thread::get_id();
} // namespace

bool IsUIThread() {
  return std::this_thread::get_id() == GUIThreadId;
}

UIThreadQueue::UIThreadQueue() = default;
UIThreadQueue::~UIThreadQueue() = default;

UIThreadQueue& UIThreadQueue::Instance() {
  // Never freed: controls and dispatchers that other statics hold drop
  // their queued work from it while the program ends, whichever static
  // was made first.
  static UIThreadQueue* instance = new UIThreadQueue;
  return *instance;
}

void UIThreadQueue::EnqueueInvokeInUIThread(const void* AGuard, std::function<void()> AProcedure) {
  EnqueueInvokeInUIThread(AGuard, nullptr, std::move(AProcedure));
}

void UIThreadQueue::EnqueueInvokeInUIThread(const void* AGuard, const void* AOtherGuard,
                                            std::function<void()> AProcedure) {
  if (!AProcedure)
    return;
  std::function<void()> wakeUp;
  {
    std::lock_guard<std::mutex> lock(FLock);
    FRequests.push_back(Request{FNextSequence++, AGuard, AOtherGuard, std::move(AProcedure)});
    wakeUp = FWakeUp;
  }
  if (wakeUp)
    wakeUp();
}

void UIThreadQueue::Unsubscribe(const void* AGuard) {
  std::deque<Request> dropped; // freed outside the lock: closures may post
  std::lock_guard<std::mutex> lock(FLock);
  auto kept = std::stable_partition(FRequests.begin(), FRequests.end(), [&](const Request& r) {
    return r.Guard != AGuard && (!r.OtherGuard || r.OtherGuard != AGuard);
  });
  std::move(kept, FRequests.end(), std::back_inserter(dropped));
  FRequests.erase(kept, FRequests.end());
}

int32_t UIThreadQueue::ProcessQueue() {
  if (!IsUIThread())
    throw EInvalidOperation(u"The UI-thread queue is drained on the UI thread only");
  uint64_t limit;
  {
    std::lock_guard<std::mutex> lock(FLock);
    limit = FNextSequence;
  }
  int32_t ran = 0;
  for (;;) {
    // One request at a time, so that a procedure that unsubscribes a guard
    // also stops that guard's requests queued behind it.
    std::function<void()> procedure;
    {
      std::lock_guard<std::mutex> lock(FLock);
      if (FRequests.empty() || FRequests.front().Sequence >= limit)
        break;
      procedure = std::move(FRequests.front().Procedure);
      FRequests.pop_front();
    }
    procedure();
    ++ran;
  }
  return ran;
}

int32_t UIThreadQueue::Count() const {
  std::lock_guard<std::mutex> lock(FLock);
  return static_cast<int32_t>(FRequests.size());
}

void UIThreadQueue::SetWakeUp(std::function<void()> AWakeUp) {
  std::lock_guard<std::mutex> lock(FLock);
  FWakeUp = std::move(AWakeUp);
}

} // namespace zendrel
