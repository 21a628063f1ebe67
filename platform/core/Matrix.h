// A 2D affine transform of the drawing surface: x' = M11 x + M21 y + DX,
// y' = M12 x + M22 y + DY.
#pragma once

#include "platform/core/Types.h"

namespace zendrel {

class TdxGPMatrix {
public:
  TdxGPMatrix() = default;
  TdxGPMatrix(double AM11, double AM12, double AM21, double AM22, double ADX, double ADY)
      : FM11(AM11), FM12(AM12), FM21(AM21), FM22(AM22), FDX(ADX), FDY(ADY) {}

  // A rotation by AAngle degrees (clockwise on a surface whose y axis points
  // down) about ACenter.
  static TdxGPMatrix CreateRotation(double AAngle, double ACenterX, double ACenterY);

  double M11() const { return FM11; }
  double M12() const { return FM12; }
  double M21() const { return FM21; }
  double M22() const { return FM22; }
  double DX() const { return FDX; }
  double DY() const { return FDY; }
  bool IsIdentity() const;
  // The point through the transform, rounded to whole units.
  TPoint TransformPoint(const TPoint& APoint) const;

private:
  double FM11 = 1;
  double FM12 = 0;
  double FM21 = 0;
  double FM22 = 1;
  double FDX = 0;
  double FDY = 0;
};

} // namespace zendrel
