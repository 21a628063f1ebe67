// A part an object makes the first time it is asked for, by whichever
// thread asks first (the layout worker or the UI thread): formatting
// holders, tab lists and box caches that most paragraphs and runs of a
// large document never need.
#pragma once

#include <atomic>
#include <memory>

namespace zendrel {

// The part in ASlot, made by AMake when there is none yet. Two threads that
// ask at once both make one; the first stored wins and the other is freed.
template <class T, class F>
T* MadeOnFirstUse(std::atomic<T*>& ASlot, F&& AMake) {
  if (T* existing = ASlot.load(std::memory_order_acquire))
    return existing;
  std::unique_ptr<T> made = AMake();
  T* expected = nullptr;
  if (ASlot.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel))
    return made.release();
  return expected;
}

} // namespace zendrel
