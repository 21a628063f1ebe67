#include "platform/threads/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace zendrel {

namespace {
// Five nice steps give a thread about a third of the weight of one at the
// normal level: the layout worker keeps going while the UI thread handles
// a key and paints, without taking the processor from it. More steps made
// the first key no faster.
constexpr int LowerPrioritySteps = 5;
} // namespace

void LowerCurrentThreadPriority() {
  // A Linux thread's nice value is its own: its thread id names it alone,
  // where the process id would lower every thread.
  const id_t thread = static_cast<id_t>(gettid());
  errno = 0;
  const int current = getpriority(PRIO_PROCESS, thread);
  if (current == -1 && errno != 0)
    return;
  (void)setpriority(PRIO_PROCESS, thread, current + LowerPrioritySteps);
}

} // namespace zendrel
