/*
 * Combines a processor check with a process-wide switch that starts out on; the wide paths are
 * taken when both agree.
 */
#include "platform/core/VectorInstructions.h"

#include <atomic>

namespace zendrel {

namespace {

std::atomic<bool>& Allowed() {
  static std::atomic<bool> allowed{true};
  return allowed;
}

bool ProcessorHasWideVectors() {
#if defined(__x86_64__) && defined(__GNUC__)
  // The static keeps the answer, so the processor is queried once.
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
#else
  return false;
#endif
}

} // namespace

bool UseWideVectors() {
  return ProcessorHasWideVectors() && Allowed().load(std::memory_order_relaxed);
}

void AllowWideVectors(bool AAllowed) {
  Allowed().store(AAllowed, std::memory_order_relaxed);
}

} // namespace zendrel
