/*
 * Replaces the global operator new and delete with malloc and free plus process-wide atomic
 * counters. A counted allocation adds its requested size to one total and its usable size to the
 * live total, which may lift the peak; Freed takes the usable size off again.
 * TPauseAllocationCounting clears GCounting for its lifetime, on all threads.
 */
#include "bench/AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant initialization makes these ready for allocations by static constructors that run before
// main.
std::atomic<int64_t> GAllocations{0};
std::atomic<int64_t> GAllocatedBytes{0};
std::atomic<int64_t> GLiveBytes{0};
std::atomic<int64_t> GPeakLiveBytes{0};
std::atomic<bool> GCounting{true};

bool Counting() {
  return GCounting.load(std::memory_order_relaxed);
}

void Allocated(void* APointer) {
  const auto size = static_cast<int64_t>(malloc_usable_size(APointer));
  const int64_t live = GLiveBytes.fetch_add(size, std::memory_order_relaxed) + size;
  int64_t peak = GPeakLiveBytes.load(std::memory_order_relaxed);
  // A failed exchange reloads peak: with live 120 and peak 100, another thread's 150 ends the
  // loop, while its 110 means another try.
  while (live > peak &&
         !GPeakLiveBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed))
    ;
}

void Freed(void* APointer) {
  if (APointer && Counting())
    GLiveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(APointer)),
                         std::memory_order_relaxed);
}

} // namespace

void* operator new(std::size_t ASize) {
  if (!Counting()) {
    // malloc(0) may return null, which would pass for exhausted memory.
    if (void* p = std::malloc(ASize == 0 ? 1 : ASize))
      return p;
    throw std::bad_alloc();
  }
  GAllocations.fetch_add(1, std::memory_order_relaxed);
  GAllocatedBytes.fetch_add(static_cast<int64_t>(ASize), std::memory_order_relaxed);
  if (void* p = std::malloc(ASize == 0 ? 1 : ASize)) {
    Allocated(p);
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* APointer) noexcept {
  // The size has to be read while the block is still allocated.
  Freed(APointer);
  std::free(APointer);
}
void operator delete(void* APointer, std::size_t) noexcept {
  Freed(APointer);
  std::free(APointer);
}

namespace zendrel::bench {

int64_t AllocationCount() {
  return GAllocations.load(std::memory_order_relaxed);
}

int64_t AllocatedBytes() {
  return GAllocatedBytes.load(std::memory_order_relaxed);
}

int64_t LiveBytes() {
  return GLiveBytes.load(std::memory_order_relaxed);
}

int64_t PeakLiveBytes() {
  return GPeakLiveBytes.load(std::memory_order_relaxed);
}

void ResetPeakLiveBytes() {
  GPeakLiveBytes.store(GLiveBytes.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

// Keeping the former state lets pauses nest: an inner one restores false, and counting resumes
// when the outer one ends.
TPauseAllocationCounting::TPauseAllocationCounting()
    : FWasCounting(GCounting.exchange(false, std::memory_order_relaxed)) {}

TPauseAllocationCounting::~TPauseAllocationCounting() {
  GCounting.store(FWasCounting, std::memory_order_relaxed);
}

} // namespace zendrel::bench
