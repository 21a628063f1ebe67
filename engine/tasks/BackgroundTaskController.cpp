/*
 * Forwards each task to the shared dispatcher and keeps no state.
 */
#include "engine/tasks/BackgroundTaskController.h"

#include "platform/threads/TaskDispatcher.h"

namespace zendrel {

void TdxBackgroundTaskController::AddTask(IdxTask* ATask) {
  TaskDispatcher::Shared().Run(ATask);
}

} // namespace zendrel
