/*
 * Builds rotations about a point, tests for the identity and maps integer points through the six
 * coefficients.
 */
#include "platform/core/Matrix.h"

#include <cmath>
#include <numbers>

namespace zendrel {

// For 90 degrees about (10, 0), c is 0 and s is 1, giving DX = 10 and DY = -10, so (20, 0) lands
// on (10, 10).
TdxGPMatrix TdxGPMatrix::CreateRotation(double AAngle, double ACenterX, double ACenterY) {
  const double radians = AAngle * std::numbers::pi / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  // Translate the centre to the origin, rotate, translate back.
  return TdxGPMatrix(c, s, -s, c, ACenterX - c * ACenterX + s * ACenterY,
                     ACenterY - s * ACenterX - c * ACenterY);
}

// Compares exactly, so a rotation by 360 degrees, whose sine is not quite 0, does not count.
bool TdxGPMatrix::IsIdentity() const {
  return FM11 == 1 && FM12 == 0 && FM21 == 0 && FM22 == 1 && FDX == 0 && FDY == 0;
}

TPoint TdxGPMatrix::TransformPoint(const TPoint& APoint) const {
  const double x = FM11 * APoint.X + FM21 * APoint.Y + FDX;
  const double y = FM12 * APoint.X + FM22 * APoint.Y + FDY;
  // Halves round away from zero: 2.5 gives 3, -2.5 gives -3.
  return TPoint{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
}

} // namespace zendrel
