// The single-precision rectangle and point the painters draw with.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

namespace zendrel {

using TdxRectF = TRectF;

struct TdxPointF {
  float X = 0;
  float Y = 0;
  friend bool operator==(const TdxPointF&, const TdxPointF&) = default;
};

} // namespace zendrel
