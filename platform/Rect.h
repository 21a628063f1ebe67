// Rectangles and points of the painters and of layout: whole units for what
// layout computes, single precision for what is drawn.
#pragma once

#include <cstdint>

#include "platform/Types.h"

namespace zendrel {

// Right and Bottom lie just outside the rectangle.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

using TdxRectF = TRectF;

struct TdxPointF {
  float X = 0;
  float Y = 0;
  friend bool operator==(const TdxPointF&, const TdxPointF&) = default;
};

} // namespace zendrel
