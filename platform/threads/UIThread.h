// Work brought back to the UI thread. Any thread may post a procedure tagged
// with a guard object (the object the work is for); the UI thread runs the
// procedures in the order they were posted when it drains the queue. A host's
// event loop drains it when woken; tests drain it themselves.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace zendrel {

// Whether the calling thread is the UI thread: the thread the program
// started on.
bool IsUIThread();

class UIThreadQueue {
public:
  UIThreadQueue();
  UIThreadQueue(const UIThreadQueue&) = delete;
  UIThreadQueue& operator=(const UIThreadQueue&) = delete;
  // Pending requests are dropped unrun.
  ~UIThreadQueue();

  // The program's queue.
  static UIThreadQueue& Instance();

  // Queues AProcedure to run later on the UI thread; any thread may call it.
  void EnqueueInvokeInUIThread(const void* AGuard, std::function<void()> AProcedure);
  // The same for work that reads two objects of which neither outlives the
  // other for sure (a control and a piece table of a document it does not
  // own): the request goes when either guard goes.
  void EnqueueInvokeInUIThread(const void* AGuard, const void* AOtherGuard,
                               std::function<void()> AProcedure);
  // Drops the requests of the guard that have not run yet: the object they
  // are for is going away.
  void Unsubscribe(const void* AGuard);
  // Runs, oldest first, the requests that were queued when it was called;
  // requests they post wait for the next drain. Only the UI thread may drain
  // (elsewhere EInvalidOperation); a procedure that raises stops the drain and
  // leaves the later requests queued. Returns how many ran.
  int32_t ProcessQueue();
  int32_t Count() const;

  // Called, outside the queue's lock, on the posting thread after each post,
  // so that the host's event loop wakes and drains.
  void SetWakeUp(std::function<void()> AWakeUp);

private:
  struct Request {
    uint64_t Sequence;
    const void* Guard;
    // Null when the request has one guard.
    const void* OtherGuard;
    std::function<void()> Procedure;
  };

  mutable std::mutex FLock;
  std::deque<Request> FRequests;
  uint64_t FNextSequence = 0;
  std::function<void()> FWakeUp;
};

} // namespace zendrel
