// Basic value types shared by every layer: UTF-16 strings and the fixed-width
// integer names the engine uses for the classic Integer/Cardinal/Int64 types.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zendrel {

// Text is UTF-16: positions and lengths count UTF-16 code units.
using Char = char16_t;
using String = std::u16string;
using StringView = std::u16string_view;

// Colours of the model: ARGB with alpha in the top byte. 0 is the empty
// (automatic) colour, 0x00FFFFFF the transparent one.
using TdxAlphaColor = uint32_t;

// A size in whole units: width cx, height cy.
struct TSize {
  int32_t cx = 0;
  int32_t cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

// A point in whole units.
struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A rectangle in whole units; Right and Bottom lie just outside it.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  void Offset(int32_t ADeltaX, int32_t ADeltaY) {
    Left += ADeltaX;
    Right += ADeltaX;
    Top += ADeltaY;
    Bottom += ADeltaY;
  }
  friend bool operator==(const TRect&, const TRect&) = default;
};

// A point, a size and a rectangle in fractional units (pictures in their
// own units).
struct TPointF {
  float X = 0;
  float Y = 0;
  friend bool operator==(const TPointF&, const TPointF&) = default;
};

struct TSizeF {
  float cx = 0;
  float cy = 0;
  friend bool operator==(const TSizeF&, const TSizeF&) = default;
};

struct TRectF {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
  float Width() const { return Right - Left; }
  float Height() const { return Bottom - Top; }
  friend bool operator==(const TRectF&, const TRectF&) = default;
};

constexpr int32_t MaxInt = 2147483647;
constexpr int32_t MinInt = -2147483647 - 1;

// A 64-bit result saturated to the 32-bit range.
constexpr int32_t ClampToInt32(int64_t AValue) {
  return static_cast<int32_t>(AValue < MinInt ? MinInt : AValue > MaxInt ? MaxInt : AValue);
}

// A double truncated toward zero and saturated to the 32-bit range; NaN
// gives 0.
constexpr int32_t TruncToInt32(double AValue) {
  if (AValue != AValue)
    return 0;
  if (AValue >= static_cast<double>(MaxInt))
    return MaxInt;
  if (AValue <= static_cast<double>(MinInt))
    return MinInt;
  return static_cast<int32_t>(AValue);
}

// 32-bit sum and difference that wrap around instead of overflowing.
constexpr int32_t WrapAdd(int32_t A, int32_t B) {
  return static_cast<int32_t>(static_cast<uint32_t>(A) + static_cast<uint32_t>(B));
}
constexpr int32_t WrapSub(int32_t A, int32_t B) {
  return static_cast<int32_t>(static_cast<uint32_t>(A) - static_cast<uint32_t>(B));
}

} // namespace zendrel
