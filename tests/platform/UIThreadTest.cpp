/*
 * Exercises a queue that carries calls from other threads to the UI thread. Requests are posted
 * with one or two guard addresses and wait until ProcessQueue runs them in order on the UI thread.
 * Unsubscribing a guard drops what is still pending for it, even in the middle of a drain.
 */
#include "platform/threads/UIThread.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/CoreExceptions.h"

namespace zendrel {
namespace {

TEST(UIThreadQueueTest, RunsRequestsInPostingOrderOnDrain) {
  UIThreadQueue queue;
  int wakeUps = 0;
  queue.SetWakeUp([&] { ++wakeUps; });
  std::string log;
  int guard = 0;
  queue.EnqueueInvokeInUIThread(&guard, [&] { log += 'a'; });
  // Joining at once fixes the place of "b" between "a" and "c".
  std::thread([&] { queue.EnqueueInvokeInUIThread(&guard, [&] { log += 'b'; }); }).join();
  queue.EnqueueInvokeInUIThread(&guard, [&] {
    log += 'c';
    // Posted while draining: waits for the next drain.
    queue.EnqueueInvokeInUIThread(&guard, [&] { log += 'd'; });
  });
  EXPECT_EQ(log, "");
  EXPECT_EQ(wakeUps, 3);
  // The result is the number of requests run: three now, while the one posted by "c" is left for
  // the second call.
  EXPECT_EQ(queue.ProcessQueue(), 3);
  EXPECT_EQ(log, "abc");
  EXPECT_EQ(queue.ProcessQueue(), 1);
  EXPECT_EQ(log, "abcd");
}

TEST(UIThreadQueueTest, UnsubscribedGuardLosesPendingRequests) {
  UIThreadQueue queue;
  std::string log;
  int kept = 0;
  int gone = 0;
  queue.EnqueueInvokeInUIThread(&kept, [&] {
    log += 'a';
    // The owner of the other requests goes away while the queue drains.
    queue.Unsubscribe(&gone);
  });
  queue.EnqueueInvokeInUIThread(&gone, [&] { log += 'x'; });
  queue.EnqueueInvokeInUIThread(&kept, [&] { log += 'b'; });
  queue.EnqueueInvokeInUIThread(&gone, [&] { log += 'y'; });
  queue.ProcessQueue();
  EXPECT_EQ(log, "ab");
  EXPECT_EQ(queue.Count(), 0);

  // A request for two objects goes when either goes, whichever it is.
  int other = 0;
  for (const void* first : {static_cast<const void*>(&kept), static_cast<const void*>(&other)}) {
    log.clear();
    queue.EnqueueInvokeInUIThread(&kept, &other, [&] { log += 'z'; });
    // This guard was unsubscribed above, yet its new request runs: unsubscribing drops pending
    // requests and does not bar later ones.
    queue.EnqueueInvokeInUIThread(&gone, nullptr, [&] { log += 'c'; });
    queue.Unsubscribe(first);
    queue.ProcessQueue();
    EXPECT_EQ(log, "c");
  }
}

TEST(UIThreadQueueTest, DrainsOnlyOnTheUIThread) {
  UIThreadQueue queue;
  EXPECT_TRUE(IsUIThread());
  bool workerIsUI = true;
  bool raised = false;
  std::thread([&] {
    workerIsUI = IsUIThread();
    // The exception is caught inside the thread, since one leaving a thread's function would end
    // the program.
    try {
      queue.ProcessQueue();
    } catch (const EInvalidOperation&) {
      raised = true;
    }
  }).join();
  EXPECT_FALSE(workerIsUI);
  EXPECT_TRUE(raised);
}

} // namespace
} // namespace zendrel
