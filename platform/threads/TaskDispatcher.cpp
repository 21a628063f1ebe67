/*
 * Runs queued tasks on worker threads, which calls to Run start one by one up to the limit. Run
 * notes whether it was called on the UI thread, and Execute chooses by that where OnComplete runs.
 * FLock guards the queue, the workers and the stop flag, and is released before a task runs.
 */
#include "platform/threads/TaskDispatcher.h"

#include <sched.h>

#include <algorithm>

#include "platform/threads/UIThread.h"

namespace zendrel {

int32_t UsableProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
    return CPU_COUNT(&set);
  // hardware_concurrency may answer 0 when the count is unknown.
  return static_cast<int32_t>(std::max(std::thread::hardware_concurrency(), 1u));
}

TaskDispatcher::TaskDispatcher(int32_t AThreadCount) : FThreadCount(std::max(AThreadCount, 1)) {}

TaskDispatcher::~TaskDispatcher() {
  // Declared outside the locked block, so the dropped tasks are released without FLock held. Their
  // OnComplete is not called.
  std::deque<Entry> dropped;
  {
    std::lock_guard<std::mutex> lock(FLock);
    FStopping = true;
    dropped.swap(FQueue);
  }
  FWake.notify_all();
  for (std::thread& worker : FWorkers)
    worker.join();
}

TaskDispatcher& TaskDispatcher::Shared() {
  static TaskDispatcher instance(
      static_cast<int32_t>(std::clamp(std::thread::hardware_concurrency(), 2u, 4u)));
  return instance;
}

void TaskDispatcher::Run(IdxTask* ATask) {
  if (!ATask)
    return;
  {
    std::lock_guard<std::mutex> lock(FLock);
    if (FStopping)
      return;
    FQueue.push_back(Entry{IntfPtr<IdxTask>(ATask), IsUIThread()});
    if (static_cast<int32_t>(FWorkers.size()) < FThreadCount)
      FWorkers.emplace_back([this] { WorkerLoop(); });
  }
  FWake.notify_one();
}

void TaskDispatcher::WorkerLoop() {
  for (;;) {
    Entry entry;
    {
      std::unique_lock<std::mutex> lock(FLock);
      FWake.wait(lock, [this] { return FStopping || !FQueue.empty(); });
      if (FStopping)
        return;
      entry = std::move(FQueue.front());
      FQueue.pop_front();
    }
    Execute(entry);
  }
}

void TaskDispatcher::Execute(Entry& AEntry) {
  // Takes FLock, which is not recursive, so it must not be called with that lock held.
  CancelStatus cancel = [this] {
    std::lock_guard<std::mutex> lock(FLock);
    return FStopping;
  };
  TdxTaskCompletedStatus status;
  try {
    status = AEntry.Task->Run(cancel);
  } catch (...) {
    // An exception leaving the thread's function would end the program.
    status = TdxTaskCompletedStatus::Fail;
  }
  if (AEntry.CompleteOnUIThread) {
    // The queued call holds its own reference, because AEntry is gone once the worker moves on.
    IntfPtr<IdxTask> task = AEntry.Task;
    UIThreadQueue::Instance().EnqueueInvokeInUIThread(task.Get(),
                                                      [task, status] { task->OnComplete(status); });
    return;
  }
  try {
    AEntry.Task->OnComplete(status);
  } catch (...) {
    // No caller to hand it to on a worker thread.
  }
}

} // namespace zendrel
