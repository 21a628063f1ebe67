/*
 * Answers with the host's limit when one is set, and otherwise asks the system afresh on each
 * call.
 */
#include "platform/core/MemoryLimit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace zendrel {

namespace {

// 0 stands for no host limit.
std::atomic<int64_t>& HostLimit() {
  static std::atomic<int64_t> limit{0};
  return limit;
}

int64_t SystemLimit() {
  // Stays at this maximum when no source yields a figure; a failed sysconf returns -1 and is
  // skipped.
  int64_t result = INT64_MAX;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0)
    result = static_cast<int64_t>(pages) * static_cast<int64_t>(pageSize);
  for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit limit{};
    if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
      result = std::min(result, static_cast<int64_t>(limit.rlim_cur));
  }
  return result;
}

} // namespace

int64_t MemoryLimit() {
  const int64_t host = HostLimit().load();
  return host > 0 ? host : SystemLimit();
}

void SetMemoryLimit(int64_t ABytes) {
  // Negative values are stored as 0.
  HostLimit().store(ABytes > 0 ? ABytes : 0);
}

} // namespace zendrel
