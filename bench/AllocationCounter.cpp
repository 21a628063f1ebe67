#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int64_t> GAllocations{0};
std::atomic<int64_t> GAllocatedBytes{0};

} // namespace

void* operator new(std::size_t ASize) {
  GAllocations.fetch_add(1, std::memory_order_relaxed);
  GAllocatedBytes.fetch_add(static_cast<int64_t>(ASize), std::memory_order_relaxed);
  if (void* p = std::malloc(ASize == 0 ? 1 : ASize))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* APointer) noexcept {
  std::free(APointer);
}
void operator delete(void* APointer, std::size_t) noexcept {
  std::free(APointer);
}

namespace zendrel::bench {

int64_t AllocationCount() {
  return GAllocations.load(std::memory_order_relaxed);
}

int64_t AllocatedBytes() {
  return GAllocatedBytes.load(std::memory_order_relaxed);
}

} // namespace zendrel::bench
