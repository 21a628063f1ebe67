#include "engine/layout/HotZones.h"

#include <cmath>

#include "platform/Matrix.h"

namespace zendrel {

TRect TdxHotZone::CalculateActualBounds(float ADpiX, float AScaleFactor) const {
  const float product = ADpiX * AScaleFactor;
  const int32_t minimum = product == 0 ? 0 : static_cast<int32_t>(std::trunc(10 * 300 / product));
  TRect result = UseExtendedBounds() ? FExtendedBounds : FBounds;
  if (result.Width() < minimum) {
    result.Left += (result.Width() - minimum) / 2;
    result.Right = result.Left + minimum;
  }
  if (result.Height() < minimum) {
    result.Top += (result.Height() - minimum) / 2;
    result.Bottom = result.Top + minimum;
  }
  return result;
}

bool TdxHotZone::HitTest(const TPoint& APoint, float ADpi, float AScaleFactor) {
  const TPoint point = FHitTestTransform ? FHitTestTransform->TransformPoint(APoint) : APoint;
  const TRect bounds = CalculateActualBounds(ADpi, AScaleFactor);
  return bounds.Left <= point.X && point.X < bounds.Right && bounds.Top <= point.Y &&
         point.Y < bounds.Bottom;
}

void TdxRectangularObjectHotZone::AcceptCore(IdxHotZoneVisitor* AVisitor) {
  if (auto* visitor = Supports<IdxRectangularObjectHotZoneVisitor>(AVisitor))
    Accept(visitor);
}

} // namespace zendrel
