// The thread-pool service: how the engine hands work to worker threads
// (pictures named by a URI load this way while a placeholder shows).
#pragma once

#include "platform/core/Interface.h"

namespace zendrel {

class IdxTask;

class IdxThreadPoolService : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{F501DD8E-2FA4-4DAE-B04B-8AD2BFAC6A63}");

  // Runs the task on a worker thread; it reports back by itself.
  virtual void AddTask(IdxTask* ATask) = 0;
};

// Hands each task to the program's shared task dispatcher.
class TdxBackgroundTaskController : public InterfacedObject, public IdxThreadPoolService {
public:
  void AddTask(IdxTask* ATask) override;
};

} // namespace zendrel
