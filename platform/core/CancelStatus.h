// The question long work asks between its steps: should it stop? Empty when
// nobody can cancel the work.
#pragma once

#include <functional>

namespace zendrel {

using CancelStatus = std::function<bool()>;

// Whether the work is to stop: never without a function.
inline bool IsCancelled(const CancelStatus& ACancelStatus) {
  return ACancelStatus && ACancelStatus();
}

} // namespace zendrel
