// The scheduling priority of threads that work behind the user interface.
#pragma once

namespace zendrel {

// Lowers the calling thread below the program's other threads, so that the
// UI thread, whenever it is runnable, gets most of a processor they share.
// A thread cannot raise itself back; where the system refuses, nothing
// changes.
void LowerCurrentThreadPriority();

} // namespace zendrel
