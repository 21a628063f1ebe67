#include "engine/layout/HotZones.h"

#include <cmath>

#include "engine/layout/SpecialBoxes.h"
#include "engine/model/RichEditControl.h"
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

TdxRichEditCursors TdxRectangularObjectHotZone::Cursor() const {
  using C = TdxRichEditCursors;
  const C base = BaseCursor();
  if (!HitTestTransform())
    return base;
  float angle = 0;
  switch (base) {
  case C::SizeWE:
    angle = 0;
    break;
  case C::SizeNESW:
    angle = 45;
    break;
  case C::SizeNS:
    angle = 90;
    break;
  case C::SizeNWSE:
    angle = 135;
    break;
  default:
    return base;
  }
  if (auto* floating = dynamic_cast<const TdxFloatingObjectBox*>(FBox))
    angle -= floating->GetEffectiveRotationAngleInDegrees();
  // Directions repeat every half turn.
  angle -= static_cast<float>((static_cast<int64_t>(std::trunc(angle)) / 360) * 360);
  if (angle >= 180)
    angle -= 180;
  if (angle <= -180)
    angle += 180;
  if (angle < 0)
    angle += 180;
  if (angle < 22.5f || angle >= 157.5f)
    return C::SizeWE;
  if (angle <= 67.5f)
    return C::SizeNESW;
  if (angle < 112.5f)
    return C::SizeNS;
  return C::SizeNWSE;
}

#define ZENDREL_HOT_ZONE_CURSOR(Name, Base)                                                        \
  TdxRichEditCursors Name::BaseCursor() const {                                                    \
    return TdxRichEditCursors::Base;                                                               \
  }
ZENDREL_HOT_ZONE_CURSOR(TdxRectangularObjectTopLeftHotZone, SizeNWSE)
ZENDREL_HOT_ZONE_CURSOR(TdxRectangularObjectTopMiddleHotZone, SizeNS)
ZENDREL_HOT_ZONE_CURSOR(TdxRectangularObjectTopRightHotZone, SizeNESW)
ZENDREL_HOT_ZONE_CURSOR(TdxRectangularObjectMiddleLeftHotZone, SizeWE)
ZENDREL_HOT_ZONE_CURSOR(TdxRectangularObjectMiddleRightHotZone, SizeWE)
ZENDREL_HOT_ZONE_CURSOR(TdxRectangularObjectBottomLeftHotZone, SizeNESW)
ZENDREL_HOT_ZONE_CURSOR(TdxRectangularObjectBottomMiddleHotZone, SizeNS)
ZENDREL_HOT_ZONE_CURSOR(TdxRectangularObjectBottomRightHotZone, SizeNWSE)
ZENDREL_HOT_ZONE_CURSOR(TdxRectangularObjectRotationHotZone, BeginRotate)
#undef ZENDREL_HOT_ZONE_CURSOR

void TdxRectangularObjectHotZone::AcceptCore(IdxHotZoneVisitor* AVisitor) {
  if (auto* visitor = Supports<IdxRectangularObjectHotZoneVisitor>(AVisitor))
    Accept(visitor);
}

} // namespace zendrel
