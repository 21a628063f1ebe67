// Processor time for benchmarks that count more than the calling thread's
// work (a layout worker's, an encoder's) or time a step the benchmark's own
// clock leaves out.
#pragma once

#include <ctime>

namespace zendrel::bench {

// The processor time of every thread of the process, in seconds.
inline double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace zendrel::bench
