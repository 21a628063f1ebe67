// Rectangle arithmetic the views share.
#pragma once

#include <algorithm>

#include "platform/core/Types.h"

namespace zendrel {

// The common part of two rectangles; empty (all zero) when they do not meet.
inline TRect IntersectRect(const TRect& A, const TRect& B) {
  const TRect result{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                     std::min(A.Bottom, B.Bottom)};
  if (result.Left >= result.Right || result.Top >= result.Bottom)
    return TRect();
  return result;
}

} // namespace zendrel
