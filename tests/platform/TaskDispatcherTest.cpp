/*
 * Checks on which thread a task runs and completes, and what becomes of tasks when their
 * dispatcher is destroyed. The test's own thread plays the UI thread, so completions meant for it
 * arrive while DrainUntil processes the queue. RecordingTask notes threads and status, and its
 * atomic flags tell the test when to look at them.
 */
#include "platform/threads/TaskDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/threads/UIThread.h"

namespace zendrel {
namespace {

using namespace std::chrono_literals;

// Waits, draining the UI-thread queue, until the condition holds; the bound
// only keeps a broken dispatcher from hanging the test.
template <class F>
bool DrainUntil(F ACondition) {
  const auto limit = std::chrono::steady_clock::now() + 30s;
  while (!ACondition() && std::chrono::steady_clock::now() < limit) {
    UIThreadQueue::Instance().ProcessQueue();
    std::this_thread::sleep_for(1ms);
  }
  // Asked once more, so running out of time gives false.
  return ACondition();
}

class RecordingTask : public InterfacedObject, public IdxTask {
public:
  explicit RecordingTask(std::function<TdxTaskCompletedStatus(const CancelStatus&)> ARun,
                         std::atomic<bool>* ADestroyed = nullptr)
      : FRun(std::move(ARun)), FDestroyed(ADestroyed) {}
  ~RecordingTask() override {
    if (FDestroyed)
      *FDestroyed = true;
  }

  TdxTaskCompletedStatus Run(const CancelStatus& ACancelStatus) override {
    RunThread = std::this_thread::get_id();
    // Set before the function is called, so a test can wait for a task that has started but not
    // finished.
    Ran = true;
    return FRun(ACancelStatus);
  }
  void OnComplete(TdxTaskCompletedStatus AStatus) override {
    CompleteThread = std::this_thread::get_id();
    Status = AStatus;
    // Set last: whoever sees this flag true may also read the plain fields written before it.
    Completed = true;
  }

  std::thread::id RunThread;
  std::thread::id CompleteThread;
  TdxTaskCompletedStatus Status = TdxTaskCompletedStatus::Success;
  std::atomic<bool> Ran{false};
  std::atomic<bool> Completed{false};

private:
  std::function<TdxTaskCompletedStatus(const CancelStatus&)> FRun;
  // Belongs to the test, since it has to outlive the task.
  std::atomic<bool>* FDestroyed;
};

TEST(TaskDispatcherTest, RunsOnAWorkerAndCompletesWhereTheTaskWasAdded) {
  IntfPtr<RecordingTask> fromUI(
      new RecordingTask([](const CancelStatus&) { return TdxTaskCompletedStatus::Success; }));
  IntfPtr<RecordingTask> fromWorker(new RecordingTask(
      [](const CancelStatus&) -> TdxTaskCompletedStatus { throw std::runtime_error("broken"); }));
  TaskDispatcher::Shared().Run(fromUI.Get());
  // The join waits for the task to be added, not for it to run.
  std::thread([&] { TaskDispatcher::Shared().Run(fromWorker.Get()); }).join();

  ASSERT_TRUE(DrainUntil([&] { return fromUI->Completed && fromWorker->Completed; }));
  const std::thread::id ui = std::this_thread::get_id();
  EXPECT_NE(fromUI->RunThread, ui);
  EXPECT_EQ(fromUI->CompleteThread, ui);
  EXPECT_EQ(fromUI->Status, TdxTaskCompletedStatus::Success);
  // Completed on the worker, and a raising Run counts as a failure.
  EXPECT_EQ(fromWorker->CompleteThread, fromWorker->RunThread);
  EXPECT_EQ(fromWorker->Status, TdxTaskCompletedStatus::Fail);
}

TEST(TaskDispatcherTest, StoppingCancelsTheRunningTaskAndDropsTheQueuedOnes) {
  std::atomic<bool> queuedDestroyed{false};
  IntfPtr<RecordingTask> running(new RecordingTask([](const CancelStatus& ACancel) {
    const auto limit = std::chrono::steady_clock::now() + 30s;
    while (!IsCancelled(ACancel) && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(1ms);
    return IsCancelled(ACancel) ? TdxTaskCompletedStatus::Cancelled
                                : TdxTaskCompletedStatus::Success;
  }));
  RecordingTask* queued = nullptr;
  {
    // With a single worker, the task that waits for its cancellation keeps the second one in the
    // queue.
    TaskDispatcher dispatcher(1);
    dispatcher.Run(running.Get());
    // The test holds no reference to this task, so it is destroyed once the dispatcher lets go of
    // it.
    queued = new RecordingTask([](const CancelStatus&) { return TdxTaskCompletedStatus::Success; },
                               &queuedDestroyed);
    dispatcher.Run(queued);
    // Without this wait the dispatcher could be stopped while the first task was still queued, and
    // drop it instead of cancelling it.
    ASSERT_TRUE(DrainUntil([&] { return running->Ran.load(); }));
  }
  // The completion can still arrive through the UI queue after the dispatcher is gone.
  ASSERT_TRUE(DrainUntil([&] { return running->Completed.load(); }));
  EXPECT_EQ(running->Status, TdxTaskCompletedStatus::Cancelled);
  EXPECT_TRUE(queuedDestroyed);
}

} // namespace
} // namespace zendrel
