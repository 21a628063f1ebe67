#include "engine/tasks/BackgroundTaskController.h"

#include "platform/TaskDispatcher.h"

namespace zendrel {

void TdxBackgroundTaskController::AddTask(IdxTask* ATask) {
  TaskDispatcher::Shared().Run(ATask);
}

} // namespace zendrel
