// Every allocation of the benchmark program is counted here: the global
// operator new is replaced once, in AllocationCounter.cpp, for all benchmarks.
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

} // namespace zendrel::bench
