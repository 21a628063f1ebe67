/*
 * Implements hit testing, cursors and drag geometry for the handles around a selected object. A
 * handle is described by two side signs, and the shared code derives from them which edges move,
 * which corner stays anchored and whether a ratio can be kept; the rotation handle has no sides
 * and overrides the steps that depend on them. Points are first mapped into the object's unrotated
 * frame, so the rectangle arithmetic stays axis-aligned. In a drag, the edges are placed from the
 * point first, and the ratio correction then works on the resulting rectangle.
 */
#include "engine/layout/HotZones.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/SpecialBoxes.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/objects/InlinePictureRun.h"
#include "platform/core/Matrix.h"
#include "platform/desktop/Keyboard.h"

namespace zendrel {

TRect TdxHotZone::CalculateActualBounds(float ADpiX, float AScaleFactor) const {
  const float product = ADpiX * AScaleFactor;
  // At 96 dpi and scale 1 this is 3000 / 96 = 31.25, cut to 31 units. A zero product gives no
  // minimum instead of a division by zero.
  const int32_t minimum = product == 0 ? 0 : static_cast<int32_t>(std::trunc(10 * 300 / product));
  TRect result = UseExtendedBounds() ? FExtendedBounds : FBounds;
  if (result.Width() < minimum) {
    // The difference is negative, so Left moves outwards by half of it. Right is then set from
    // Left, which makes the width exactly the minimum even when the half was truncated: width 10
    // and minimum 31 grow by 10 on the left and 11 on the right.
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
  // Angles run counterclockwise from the horizontal, one for each sizing cursor; a cursor without
  // a direction, such as the rotation one, is returned unchanged.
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
  // After whole turns are removed the angle lies between -360 and 360, and these three steps bring
  // it into 0 up to 180. A SizeWE handle on an object rotated by 270 degrees goes from -270 to -90
  // to 90, hence SizeNS.
  if (angle >= 180)
    angle -= 180;
  if (angle <= -180)
    angle += 180;
  if (angle < 0)
    angle += 180;
  // Each cursor covers 45 degrees around its own direction; the horizontal one takes both ends of
  // the range, because 180 is the same direction as 0.
  if (angle < 22.5f || angle >= 157.5f)
    return C::SizeWE;
  if (angle <= 67.5f)
    return C::SizeNESW;
  if (angle < 112.5f)
    return C::SizeNS;
  return C::SizeNWSE;
}

// The bodies are here because the header merely forward-declares TdxRichEditCursors and cannot
// name its values. Opposite handles share a cursor, as they lie on the same axis.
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

bool TdxRectangularObjectHotZone::BeforeActivate(IdxHotZoneMouseController* AController,
                                                 TdxRichEditHitTestResultCore* AHitTestResult) {
  // The controller answers true when it had to leave a text box, so the answer is negated to stop
  // this press from activating the handle.
  return !AController->DeactivateTextBoxPieceTableIfNeed(FPieceTable, AHitTestResult);
}

void TdxRectangularObjectHotZone::Activate(IdxHotZoneMouseController* AController,
                                           TdxRichEditHitTestResultCore* AHitTestResult) {
  AController->SwitchToRectangularObjectResizeState(this, AHitTestResult);
}

void TdxRectangularObjectRotationHotZone::Activate(IdxHotZoneMouseController* AController,
                                                   TdxRichEditHitTestResultCore* AHitTestResult) {
  AController->SwitchToRectangularObjectRotateState(this, AHitTestResult);
}

namespace {

// The object's own lock (a floating object's or an inline picture's), Shift
// held now inverting it.
bool LockedAspectRatio(TdxBox* ABox, TdxPieceTable* APieceTable) {
  // Stays locked when no run is found or the run is not a picture container.
  bool locked = true;
  TdxRunBase* run = nullptr;
  if (auto* floating = dynamic_cast<TdxFloatingObjectBox*>(ABox))
    run = floating->GetRun(nullptr);
  else if (dynamic_cast<TdxInlinePictureBox*>(ABox) && APieceTable)
    run = ABox->GetRun(APieceTable);
  if (auto* picture = dynamic_cast<IdxPictureContainerRun*>(run))
    locked = picture->GetLockAspectRatio();
  // Acts as an exclusive or: locked without Shift, or unlocked with Shift, keeps the ratio. The
  // keyboard is read at each call, so pressing Shift during a drag counts from the next call on.
  return locked != KeyboardModifiers().Contains(TShiftStateItem::Shift);
}

} // namespace

bool TdxRectangularObjectHotZone::CanKeepAspectRatio() const {
  return HorizontalSide() != 0 && VerticalSide() != 0 && LockedAspectRatio(FBox, FPieceTable);
}

bool TdxRectangularObjectRotationHotZone::CanKeepAspectRatio() const {
  // The inherited test would answer false here, since both sides of this handle are 0.
  return LockedAspectRatio(Box(), PieceTable());
}

TRect TdxRectangularObjectHotZone::CreateAnchoredBounds(const TRect& ABounds, int32_t AWidth,
                                                        int32_t AHeight) const {
  const int32_t h = HorizontalSide();
  const int32_t v = VerticalSide();
  if (h == 0 || v == 0)
    return ABounds;
  // Just the edges at the handle move. For a top left handle on 100..300 by 100..200, a size of
  // 100 by 50 gives Left 200 and Top 150, with Right and Bottom kept.
  TRect result = ABounds;
  if (h < 0)
    result.Left = ABounds.Right - AWidth;
  else
    result.Right = ABounds.Left + AWidth;
  if (v < 0)
    result.Top = ABounds.Bottom - AHeight;
  else
    result.Bottom = ABounds.Top + AHeight;
  return result;
}

TPoint TdxRectangularObjectHotZone::MapPoint(const TPoint& APoint) const {
  return HitTestTransform() ? HitTestTransform()->TransformPoint(APoint) : APoint;
}

TRect TdxRectangularObjectHotZone::CreateValidBoxBounds(const TPoint& APoint) const {
  // Mapping happens once, here; the Core methods and their overrides receive a point already in
  // the unrotated frame and must not map it again.
  return CreateValidBoxBoundsCore(MapPoint(APoint));
}

TPoint TdxRectangularObjectHotZone::CalculateOffset(const TPoint& APoint) const {
  return CalculateOffsetCore(MapPoint(APoint));
}

TRect TdxRectangularObjectHotZone::CreateValidBoxBoundsCore(const TPoint& APoint) const {
  TRect result = FBox->ActualSizeBounds();
  const TRect r = result;
  // The limit keeps the rectangle from collapsing or turning over: with edges at 100 and 300,
  // dragging the left one to 350 stops it at 299.
  if (HorizontalSide() < 0)
    result.Left = std::min(APoint.X, r.Right - 1);
  else if (HorizontalSide() > 0)
    result.Right = std::max(APoint.X, r.Left + 1);
  if (VerticalSide() < 0)
    result.Top = std::min(APoint.Y, r.Bottom - 1);
  else if (VerticalSide() > 0)
    result.Bottom = std::max(APoint.Y, r.Top + 1);
  return result;
}

TPoint TdxRectangularObjectHotZone::CalculateOffsetCore(const TPoint& APoint) const {
  const TRect r = FBox->ActualSizeBounds();
  const int32_t h = HorizontalSide();
  const int32_t v = VerticalSide();
  // Signed as edge minus point, so adding the offset to the point gives the edge: a left edge at
  // 100 pressed at 103 yields -3. An axis the handle does not move yields 0.
  return TPoint{h < 0   ? r.Left - APoint.X
                : h > 0 ? r.Right - APoint.X
                        : 0,
                v < 0   ? r.Top - APoint.Y
                : v > 0 ? r.Bottom - APoint.Y
                        : 0};
}

TRect TdxRectangularObjectRotationHotZone::CreateValidBoxBoundsCore(const TPoint&) const {
  return Box()->ActualSizeBounds();
}

TPoint TdxRectangularObjectRotationHotZone::CalculateOffsetCore(const TPoint& APoint) const {
  // Uses the plain bounds, not the extended or widened ones that hit testing may use.
  const TRect& bounds = Bounds();
  return TPoint{(bounds.Left + bounds.Right) / 2 - APoint.X,
                (bounds.Top + bounds.Bottom) / 2 - APoint.Y};
}

TRect TdxRectangularObjectHotZone::ForceKeepOriginalAspectRatio(const TRect& ABounds,
                                                                const TSize& AOriginalSize) const {
  // The size check also guards the divisions below against a zero side.
  if (!CanKeepAspectRatio() || AOriginalSize.cx <= 0 || AOriginalSize.cy <= 0)
    return ABounds;
  // Stretches are percentages of the original, with anything below 1 counted as 1. An original of
  // 400 by 200 dragged to 600 by 220 gives 150 and 110, so the width stays 600 and the height
  // becomes 300.
  const float horizontal = std::max(1.0f, static_cast<float>(ABounds.Width()) * 100 /
                                              static_cast<float>(AOriginalSize.cx));
  const float vertical = std::max(1.0f, static_cast<float>(ABounds.Height()) * 100 /
                                            static_cast<float>(AOriginalSize.cy));
  // Halves to even, the default rounding.
  if (horizontal > vertical)
    return CreateAnchoredBounds(ABounds, ABounds.Width(),
                                static_cast<int32_t>(std::nearbyint(
                                    static_cast<float>(AOriginalSize.cy) * horizontal / 100)));
  return CreateAnchoredBounds(
      ABounds,
      static_cast<int32_t>(std::nearbyint(static_cast<float>(AOriginalSize.cx) * vertical / 100)),
      ABounds.Height());
}

void TdxRectangularObjectHotZone::AcceptCore(IdxHotZoneVisitor* AVisitor) {
  // A visitor without the rectangular interface is skipped silently. The narrower pointer type
  // selects the overload that each handle kind overrides; the general Accept would lead back into
  // this method.
  if (auto* visitor = Supports<IdxRectangularObjectHotZoneVisitor>(AVisitor))
    Accept(visitor);
}

} // namespace zendrel
