/*
 * Runs one task through the background controller and checks that its work leaves the UI thread
 * while its completion returns to it.
 */
#include "engine/tasks/BackgroundTaskController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/threads/TaskDispatcher.h"
#include "platform/threads/UIThread.h"

namespace zendrel {
namespace {

class FlagTask : public InterfacedObject, public IdxTask {
public:
  TdxTaskCompletedStatus Run(const CancelStatus&) override {
    RanOnUIThread = IsUIThread();
    return TdxTaskCompletedStatus::Success;
  }
  void OnComplete(TdxTaskCompletedStatus) override { CompletedOnUIThread = IsUIThread(); }

  // Both flags start at the opposite of what is expected, so a task that never runs fails both
  // checks.
  std::atomic<bool> RanOnUIThread{true};
  std::atomic<bool> CompletedOnUIThread{false};
};

TEST(BackgroundTaskControllerTest, RunsTheTaskOffTheUIThreadAndCompletesOnIt) {
  IntfPtr<IdxThreadPoolService> service(new TdxBackgroundTaskController());
  IntfPtr<FlagTask> task(new FlagTask());
  service->AddTask(task.Get());
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!task->CompletedOnUIThread && std::chrono::steady_clock::now() < limit) {
    // Completion arrives through this queue, so the waiting thread has to drain it; the limit ends
    // the wait if nothing comes.
    UIThreadQueue::Instance().ProcessQueue();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(task->CompletedOnUIThread);
  EXPECT_FALSE(task->RanOnUIThread);
}

} // namespace
} // namespace zendrel
