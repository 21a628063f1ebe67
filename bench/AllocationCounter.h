// Every allocation of the benchmark program is counted here: the global
// operator new is replaced once, in AllocationCounter.cpp, for all benchmarks.
// Counting costs a few locked instructions per allocation; a benchmark that
// times code allocating more than its baseline pauses it while timing
// (TPauseAllocationCounting) and measures memory in a pass of its own.
#pragma once

#include <cstdint>

namespace zendrel::bench {

int64_t AllocationCount();
int64_t AllocatedBytes();
// Bytes allocated and not yet freed, and the most there were since the last
// ResetPeakLiveBytes (as the allocator rounds them).
int64_t LiveBytes();
int64_t PeakLiveBytes();
void ResetPeakLiveBytes();

// While one lives, allocations go straight to malloc, uncounted. Memory
// allocated while paused and freed while counting lowers LiveBytes; compare
// live bytes only within a counted stretch.
class TPauseAllocationCounting {
public:
  TPauseAllocationCounting();
  ~TPauseAllocationCounting();
  TPauseAllocationCounting(const TPauseAllocationCounting&) = delete;
  TPauseAllocationCounting& operator=(const TPauseAllocationCounting&) = delete;

private:
  bool FWasCounting;
};

} // namespace zendrel::bench
