// Every allocation of the benchmark program is counted here: the global
// operator new is replaced once, in AllocationCounter.cpp, for all benchmarks.
#pragma once

#include <cstdint>

namespace zendrel::bench {

int64_t AllocationCount();
int64_t AllocatedBytes();

} // namespace zendrel::bench
