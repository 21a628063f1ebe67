#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/CoreExceptions.h"
#include "platform/threads/ManualResetEvent.h"
#include "platform/threads/Monitor.h"
#include "platform/threads/ThreadPriority.h"
#include "platform/threads/ThreadToken.h"

namespace zendrel {
namespace {

TEST(WaitableEventTest, ManualStaysSetAutoLetsOneWaitThrough) {
  ManualResetEvent manual(true);
  EXPECT_TRUE(manual.WaitFor(0));
  EXPECT_TRUE(manual.WaitFor(0));
  manual.Reset();
  EXPECT_FALSE(manual.WaitFor(0));

  AutoResetEvent token(true);
  EXPECT_TRUE(token.WaitFor(0));
  EXPECT_FALSE(token.IsSet());
  EXPECT_FALSE(token.WaitFor(1));
  token.Set();
  EXPECT_TRUE(token.IsSet());
}

TEST(WaitableEventTest, WaitForAnyTakesLowestSignalledIndexOnly) {
  ManualResetEvent shutdown;
  AutoResetEvent second;
  AutoResetEvent third;
  second.Set();
  third.Set();
  EXPECT_EQ(WaitableEvent::WaitForAny({&shutdown, &second, &third}, 0), 1);
  // Only the event that won was consumed.
  EXPECT_TRUE(third.IsSet());
  shutdown.Set();
  EXPECT_EQ(WaitableEvent::WaitForAny({&shutdown, &second, &third}, 0), 0);
  EXPECT_EQ(WaitableEvent::WaitForAny({&shutdown, &second, &third}, 0), 0);
  shutdown.Reset();
  EXPECT_EQ(WaitableEvent::WaitForAny({&shutdown, &second, &third}, 0), 2);
  EXPECT_EQ(WaitableEvent::WaitForAny({&shutdown, &second, &third}, 5), WaitableEvent::WaitTimeout);
}

TEST(WaitableEventTest, SetFromAnotherThreadWakesAWaitForAny) {
  ManualResetEvent idle;
  AutoResetEvent work;
  std::thread setter([&] { work.Set(); });
  EXPECT_EQ(WaitableEvent::WaitForAny({&idle, &work}, WaitableEvent::Infinite), 1);
  setter.join();
  EXPECT_FALSE(work.IsSet());
}

// A token passed back and forth must let exactly one of two threads through
// each time; a lost wake-up hangs here, a double pass breaks the count.
TEST(WaitableEventTest, AutoResetTokenPassesBetweenThreads) {
  AutoResetEvent toWorker;
  AutoResetEvent toMain;
  int32_t shared = 0;
  std::thread worker([&] {
    for (int i = 0; i < 2000; ++i) {
      toWorker.Wait();
      ++shared;
      toMain.Set();
    }
  });
  for (int i = 0; i < 2000; ++i) {
    toWorker.Set();
    toMain.Wait();
    ++shared;
  }
  worker.join();
  EXPECT_EQ(shared, 4000);
}

TEST(MonitorTest, HolderReentersOthersWait) {
  Monitor monitor;
  MonitorLock outer(monitor);
  {
    MonitorLock inner(monitor);
    std::atomic<bool> entered{true};
    std::thread([&] { entered = monitor.TryEnter(); }).join();
    EXPECT_FALSE(entered);
  }
  // Still held once by this thread.
  std::atomic<bool> entered{true};
  std::thread([&] { entered = monitor.TryEnter(); }).join();
  EXPECT_FALSE(entered);
}

#ifndef NDEBUG
TEST(ThreadTokenTest, DebugChecksNameTheThreadAndTheHolder) {
  ThreadToken token;
  EXPECT_THROW(token.CheckHeld(u"Step"), EInvalidOperation);
  token.Acquired();
  EXPECT_NO_THROW(token.CheckHeld(u"Step"));
  EXPECT_NO_THROW(CheckThread(u"Step", true));
  try {
    CheckThread(u"PerformPrimaryLayout", false);
    FAIL();
  } catch (const EInvalidOperation& E) {
    EXPECT_EQ(E.Message(), u"PerformPrimaryLayout must run on the worker thread");
  }
  std::thread([&] {
    EXPECT_THROW(token.CheckHeld(u"Step"), EInvalidOperation);
    EXPECT_THROW(CheckThread(u"Step", true), EInvalidOperation);
    token.Acquired();
    EXPECT_NO_THROW(token.CheckHeld(u"Step"));
    token.Released();
  }).join();
  EXPECT_FALSE(token.HeldByCurrentThread());
}
#endif

// The calling thread's nice value, from its own line in /proc.
int ThreadNiceValue() {
  std::ifstream file("/proc/thread-self/stat");
  std::string line;
  std::getline(file, line);
  // The fields after the command name, which may hold spaces itself: the
  // state first, the nice value seventeenth.
  std::istringstream fields(line.substr(line.rfind(')') + 1));
  std::string field;
  for (int i = 0; i < 17; ++i)
    fields >> field;
  return std::stoi(field);
}

// A background thread lowered below the others: the threads that started
// it keep their priority (lowering the whole process would slow the UI
// thread with it).
TEST(ThreadPriorityTest, LoweringAThreadLeavesTheOthersAsTheyWere) {
  const int main = ThreadNiceValue();
  int before = 0;
  int after = 0;
  std::thread worker([&] {
    before = ThreadNiceValue();
    LowerCurrentThreadPriority();
    after = ThreadNiceValue();
  });
  worker.join();
  EXPECT_EQ(before, main);
  // The lowest priority cannot go lower.
  if (before < 19)
    EXPECT_GT(after, before);
  EXPECT_EQ(ThreadNiceValue(), main);
}

} // namespace
} // namespace zendrel
