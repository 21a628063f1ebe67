// Small rectangle helpers the ruler code shares.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/core/Rect.h"
#include "platform/core/Types.h"

namespace zendrel::ruler {

// Takes a size rather than a far corner: RectOf(10, 5, 4, 3) gives the edges 10, 5, 14, 8.
inline TRect RectOf(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  return {ALeft, ATop, ALeft + AWidth, ATop + AHeight};
}

// Rounds the four edges separately, halves away from zero, so a width can change: edges 0.5 and
// 2.4 become 1 and 2, a width of 1 from 1.9.
inline TRect Rounded(const TdxRectF& ARect) {
  return {static_cast<int32_t>(std::lround(ARect.Left)),
          static_cast<int32_t>(std::lround(ARect.Top)),
          static_cast<int32_t>(std::lround(ARect.Right)),
          static_cast<int32_t>(std::lround(ARect.Bottom))};
}

inline TdxRectF ToRectF(const TRect& ARect) {
  return {float(ARect.Left), float(ARect.Top), float(ARect.Right), float(ARect.Bottom)};
}

// Left and top inclusive, right and bottom exclusive.
inline bool Contains(const TRect& ARect, TPoint APoint) {
  return APoint.X >= ARect.Left && APoint.X < ARect.Right && APoint.Y >= ARect.Top &&
         APoint.Y < ARect.Bottom;
}

} // namespace zendrel::ruler
