// The shared pool of worker threads that runs tasks off the UI thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/CancelStatus.h"
#include "platform/core/Interface.h"

namespace zendrel {

// The processors this process may run on, at least 1: fewer than the
// machine has where the process is bound to some of them (a container's
// share), which the standard library's count does not see.
int32_t UsableProcessorCount();

enum class TdxTaskCompletedStatus { Success, Fail, Cancelled };

// Work for a worker thread that reports back when done.
class IdxTask : public virtual IInterface {
public:
  // Runs on a worker thread; ACancelStatus answers true once the work should
  // stop. An exception counts as Fail.
  virtual TdxTaskCompletedStatus Run(const CancelStatus& ACancelStatus) = 0;
  // Runs after Run with its status: on the UI thread (through its queue) when
  // the task was added there, otherwise on the worker.
  virtual void OnComplete(TdxTaskCompletedStatus AStatus) = 0;
};

class TaskDispatcher {
public:
  // Workers start with the first task.
  explicit TaskDispatcher(int32_t AThreadCount);
  TaskDispatcher(const TaskDispatcher&) = delete;
  TaskDispatcher& operator=(const TaskDispatcher&) = delete;
  // Tasks not started yet are dropped; running ones are told to cancel and
  // waited for.
  ~TaskDispatcher();

  // The program's dispatcher.
  static TaskDispatcher& Shared();

  // Queues the task, which the dispatcher keeps alive until it completed.
  void Run(IdxTask* ATask);

private:
  struct Entry {
    IntfPtr<IdxTask> Task;
    bool CompleteOnUIThread;
  };

  void WorkerLoop();
  void Execute(Entry& AEntry);

  const int32_t FThreadCount;
  std::mutex FLock;
  std::condition_variable FWake;
  std::deque<Entry> FQueue;
  std::vector<std::thread> FWorkers;
  bool FStopping = false;
};

} // namespace zendrel
