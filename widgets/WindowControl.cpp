#include "widgets/WindowControl.h"

#include <QtCore/QEvent>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QNativeGestureEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QTouchEvent>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/desktop/MouseMetrics.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "platform/drawing/WindowSurface.h"
#include "platform/threads/Timer.h"

namespace zendrel {

TdxWindowControl::TdxWindowControl(QWidget* AParent) : QWidget(AParent) {
  setFocusPolicy(Qt::ClickFocus);
  // Every pixel is painted from the picture: no background fill first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  FInteractiveGestures = GetDefaultInteractiveGestures();
  FInteractiveGestureOptions = GetDefaultInteractiveGestureOptions();
}

TdxWindowControl::~TdxWindowControl() = default;

TdxInteractiveGestures TdxWindowControl::GetDefaultInteractiveGestures() const {
  TdxInteractiveGestures result = 0;
  for (TdxInteractiveGesture gesture :
       {TdxInteractiveGesture::Pan, TdxInteractiveGesture::Zoom, TdxInteractiveGesture::Rotate,
        TdxInteractiveGesture::TwoFingerTap, TdxInteractiveGesture::PressAndTap})
    if (IsDefaultGesture(gesture))
      result |= GestureBit(gesture);
  return result;
}

bool TdxWindowControl::IsDefaultGesture(TdxInteractiveGesture AGesture) const {
  return AGesture == TdxInteractiveGesture::Zoom || AGesture == TdxInteractiveGesture::Pan ||
         AGesture == TdxInteractiveGesture::PressAndTap;
}

uint32_t TdxWindowControl::GetPanOptions() const {
  uint32_t result = FInteractiveGestureOptions & ~TdxPanOption::Pan;
  if (FInteractiveGestures & GestureBit(TdxInteractiveGesture::Pan))
    result |= TdxPanOption::Pan;
  return result;
}

bool TdxWindowControl::TakesGesture(TdxInteractiveGesture AGesture) const {
  return (FInteractiveGestures & GestureBit(AGesture)) != 0 && AllowGesture(AGesture);
}

void TdxWindowControl::ShowContextMenuByTouch(QPointF APosition) {
  const QPoint point = APosition.toPoint();
  QContextMenuEvent event(QContextMenuEvent::Mouse, point, mapToGlobal(point));
  QApplication::sendEvent(this, &event);
}

void TdxWindowControl::BeginDestroy() {
  if (FDestroying)
    return;
  StopContentScrolling();
  FDestroying = true;
  if (FHandleAllocated) {
    FHandleAllocated = false;
    DestroyHandle();
  }
}

void TdxWindowControl::paintEvent(QPaintEvent* AEvent) {
  if (FDestroying || width() < 1 || height() < 1)
    return;
  if (!FPicture || FPicture->Width() != width() || FPicture->Height() != height()) {
    FPicture = Bitmap::CreateOpaque(width(), height(), 0xFFFFFF);
    if (!FPicture)
      return;
  }
  const QRect dirty = AEvent->rect().intersected(rect());
  if (dirty.isEmpty())
    return;
  const TRect part{dirty.left(), dirty.top(), dirty.left() + dirty.width(),
                   dirty.top() + dirty.height()};
  {
    TdxGraphics graphics(FPicture.get());
    // Only the part asked for is drawn and handed over; the rest of the
    // picture is whatever an earlier paint left and is never shown.
    if (dirty != rect())
      graphics.SetClip(part);
    PaintClientArea(&graphics);
  }
  PresentBitmapPart(*this, *FPicture, part);
}

void TdxWindowControl::showEvent(QShowEvent* AEvent) {
  QWidget::showEvent(AEvent);
  if (!FHandleAllocated && !FDestroying) {
    FHandleAllocated = true;
    CreateHandle();
  }
}

void TdxWindowControl::StartContentScrolling(QPoint AStart) {
  if (FDestroying)
    return;
  if (!FContentScrollTimer) {
    FContentScrollTimer = Clock::Instance().CreateTimer();
    FContentScrollTimer->SetInterval(ContentScrollInterval);
    FContentScrollTimer->OnTimer() = [this] { OnContentScrollTimer(); };
  }
  FContentScrollStart = AStart;
  FContentScrollMouse = AStart;
  FContentScrollLeftDeadZone = false;
  FIsScrollingContent = true;
  FContentScrollTimer->SetEnabled(true);
}

void TdxWindowControl::StopContentScrolling() {
  FIsScrollingContent = false;
  if (FContentScrollTimer)
    FContentScrollTimer->SetEnabled(false);
}

void TdxWindowControl::OnContentScrollTimer() {
  if (!FIsScrollingContent)
    return;
  const int32_t distance = FContentScrollMouse.y() - FContentScrollStart.y();
  if (std::abs(distance) <= ContentScrollDeadZone)
    return;
  // One line a step just beyond the dead zone, one more every 24 pixels.
  const int32_t lines = std::min(20, 1 + (std::abs(distance) - ContentScrollDeadZone) / 24);
  const TcxDirection direction = distance > 0 ? TcxDirection::Down : TcxDirection::Up;
  for (int32_t i = 0; i < lines && FIsScrollingContent; ++i)
    ScrollContent(direction);
}

bool TdxWindowControl::HandleContentScrollingEvent(QEvent* AEvent) {
  switch (AEvent->type()) {
  case QEvent::MouseMove: {
    FContentScrollMouse = static_cast<QMouseEvent*>(AEvent)->position().toPoint();
    if (std::abs(FContentScrollMouse.y() - FContentScrollStart.y()) > ContentScrollDeadZone)
      FContentScrollLeftDeadZone = true;
    return true;
  }
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
    // The press that ends the scrolling does nothing else.
    StopContentScrolling();
    return true;
  case QEvent::MouseButtonRelease:
    // Pressed, dragged and released: the scrolling ends with the release;
    // a middle click without a drag keeps it until the next press.
    if (static_cast<QMouseEvent*>(AEvent)->button() == Qt::MiddleButton &&
        FContentScrollLeftDeadZone)
      StopContentScrolling();
    return true;
  case QEvent::KeyPress:
    if (static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Escape) {
      StopContentScrolling();
      return true;
    }
    return false;
  case QEvent::FocusOut:
  case QEvent::Hide:
    StopContentScrolling();
    return false;
  default:
    return false;
  }
}

// ---- Touch ---------------------------------------------------------------------------

bool TdxWindowControl::IsPanArea(QPoint AClientPoint) {
  return rect().contains(AClientPoint) && !IsScrollBarsArea(AClientPoint);
}

void TdxWindowControl::SendTouchMouseEvent(QEvent::Type AType, QPointF APosition) {
  const Qt::MouseButton button = AType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  // From the mouse: the touch screen's own points are Qt's to track.
  QMouseEvent event(AType, APosition, mapToGlobal(APosition), button, held,
                    QGuiApplication::keyboardModifiers());
  switch (AType) {
  case QEvent::MouseButtonPress:
    mousePressEvent(&event);
    break;
  case QEvent::MouseButtonRelease:
    mouseReleaseEvent(&event);
    break;
  default:
    mouseMoveEvent(&event);
    break;
  }
}

// As a click focuses the window.
void TdxWindowControl::FocusOnTouch() {
  if (focusPolicy() & Qt::ClickFocus)
    setFocus(Qt::MouseFocusReason);
}

namespace {

// The whole part of a zoom delta, within a hundred steps either way: a
// platform's odd value (infinite, not a number) zooms by nothing.
int32_t WholeZoomDelta(double ADelta) {
  if (!std::isfinite(ADelta))
    return 0;
  return static_cast<int32_t>(std::trunc(std::clamp(ADelta, -40000.0, 40000.0)));
}

} // namespace

void TdxWindowControl::ZoomBy(double ADelta) {
  if (!std::isfinite(ADelta))
    return;
  const double total = FZoomRemainder + ADelta;
  const int32_t whole = WholeZoomDelta(total);
  // Only a fraction waits; what lay beyond the limit is dropped.
  FZoomRemainder = std::fabs(total - whole) < 1 ? total - whole : 0;
  if (whole == 0)
    return;
  bool handled = false;
  Zoom(whole, handled);
}

bool TdxWindowControl::HandleNativeGesture(QNativeGestureEvent* AEvent) {
  // The touchpad's pinch: its value is the change of scale, 0.1 for ten
  // per cent more.
  if (AEvent->gestureType() != Qt::ZoomNativeGesture || !isEnabled())
    return false;
  if (TakesGesture(TdxInteractiveGesture::Zoom))
    ZoomBy(AEvent->value() * 400);
  AEvent->accept();
  return true;
}

bool TdxWindowControl::HandleTouchEvent(QTouchEvent* AEvent) {
  // A touchpad's fingers move the pointer and turn the wheel; only the
  // screen's are the window's.
  if (!AEvent->device() || AEvent->device()->type() != QInputDevice::DeviceType::TouchScreen)
    return false;
  QList<QPointF> down;
  for (const QEventPoint& point : AEvent->points())
    if (point.state() != QEventPoint::Released)
      down.append(point.position());
  switch (AEvent->type()) {
  case QEvent::TouchBegin:
    if (down.isEmpty() || !isEnabled())
      return false;
    FTouchStart = FTouchLast = down.first();
    // First: the handles of a selected object grow for the finger before
    // the window asks whether the point pans.
    TouchStateChanged(true);
    if (IsPanArea(FTouchStart.toPoint())) {
      FTouchMode = TTouchMode::Tap;
    } else {
      FTouchMode = TTouchMode::Press;
      FocusOnTouch();
      SendTouchMouseEvent(QEvent::MouseButtonPress, FTouchStart);
    }
    return true;
  case QEvent::TouchUpdate: {
    if (FTouchMode == TTouchMode::None || FTouchMode == TTouchMode::Done || down.isEmpty())
      return true;
    if (down.size() >= 2 && FTouchMode != TTouchMode::Press) {
      const double distance = std::hypot(down[1].x() - down[0].x(), down[1].y() - down[0].y());
      // A second finger beside a first that has not moved may only tap
      // (press-and-tap); it pinches once the fingers' distance changes.
      if (FTouchMode == TTouchMode::Tap && TakesGesture(TdxInteractiveGesture::PressAndTap)) {
        FTouchMode = TTouchMode::PressAndTap;
        FPinchDistance = distance;
        return true;
      }
      if (FTouchMode == TTouchMode::PressAndTap) {
        const TSize drag = DragSize();
        if (!TakesGesture(TdxInteractiveGesture::Zoom) ||
            std::abs(distance - FPinchDistance) < std::max(drag.cx, drag.cy))
          return true;
        FTouchMode = TTouchMode::Pinch;
        FPinchApplied = 0;
      }
      if (!TakesGesture(TdxInteractiveGesture::Zoom))
        return true;
      if (FTouchMode == TTouchMode::Pan)
        EndGestureScroll();
      // The zoom follows the fingers' distance against the one they
      // started the pinch at: twice as far apart is one whole step more.
      if (FTouchMode != TTouchMode::Pinch) {
        FTouchMode = TTouchMode::Pinch;
        FPinchDistance = distance;
        FPinchApplied = 0;
      } else if (FPinchDistance > 0) {
        const int32_t target = WholeZoomDelta((distance / FPinchDistance - 1) * 400);
        if (target != FPinchApplied) {
          bool handled = false;
          Zoom(target - FPinchApplied, handled);
          FPinchApplied = target;
        }
      }
      return true;
    }
    const QPointF position = down.first();
    if (FTouchMode == TTouchMode::PressAndTap) {
      // The second finger tapped and went: the menu of the first one's
      // point.
      FTouchMode = TTouchMode::Done;
      ShowContextMenuByTouch(FTouchStart);
      return true;
    }
    if (FTouchMode == TTouchMode::Press) {
      FTouchLast = position;
      SendTouchMouseEvent(QEvent::MouseMove, position);
      return true;
    }
    if (FTouchMode == TTouchMode::Tap) {
      // Within the drag distance the finger still only taps.
      const TSize drag = DragSize();
      if (std::abs(position.x() - FTouchStart.x()) < drag.cx &&
          std::abs(position.y() - FTouchStart.y()) < drag.cy)
        return true;
      // A finger that moved is no tap: without panning it does nothing.
      if (!(GetPanOptions() & TdxPanOption::Pan) || !AllowGesture(TdxInteractiveGesture::Pan)) {
        FTouchMode = TTouchMode::Done;
        return true;
      }
      FTouchMode = TTouchMode::Pan;
      BeginGestureScroll(FTouchStart.toPoint());
    }
    if (FTouchMode == TTouchMode::Pan) {
      // Whole pixels move the content; the rest waits for the next move.
      const QPointF delta = position - FTouchLast;
      const uint32_t options = GetPanOptions();
      const bool sideways =
          AllowPan(Qt::Horizontal) && (options & TdxPanOption::SingleFingerHorizontal);
      const bool upDown = AllowPan(Qt::Vertical) && (options & TdxPanOption::SingleFingerVertical);
      const auto dx = sideways ? static_cast<int32_t>(std::trunc(delta.x())) : 0;
      const auto dy = upDown ? static_cast<int32_t>(std::trunc(delta.y())) : 0;
      FTouchLast += QPointF(dx, dy);
      if (dx != 0 || dy != 0)
        GestureScroll(dx, dy);
    }
    return true;
  }
  case QEvent::TouchEnd:
  case QEvent::TouchCancel: {
    const TTouchMode mode = FTouchMode;
    FTouchMode = TTouchMode::None;
    if (mode == TTouchMode::Tap && AEvent->type() == QEvent::TouchEnd) {
      FocusOnTouch();
      SendTouchMouseEvent(QEvent::MouseButtonPress, FTouchStart);
      SendTouchMouseEvent(QEvent::MouseButtonRelease, FTouchStart);
    } else if (mode == TTouchMode::PressAndTap && AEvent->type() == QEvent::TouchEnd) {
      // Both fingers went at once.
      ShowContextMenuByTouch(FTouchStart);
    } else if (mode == TTouchMode::Pan) {
      EndGestureScroll();
    } else if (mode == TTouchMode::Press) {
      SendTouchMouseEvent(QEvent::MouseButtonRelease, FTouchLast);
    }
    if (mode != TTouchMode::None)
      TouchStateChanged(false);
    return true;
  }
  default:
    return false;
  }
}

bool TdxWindowControl::event(QEvent* AEvent) {
  if (FIsScrollingContent && HandleContentScrollingEvent(AEvent)) {
    AEvent->accept();
    return true;
  }
  switch (AEvent->type()) {
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
  case QEvent::TouchCancel:
    if (HandleTouchEvent(static_cast<QTouchEvent*>(AEvent))) {
      AEvent->accept();
      return true;
    }
    break;
  case QEvent::NativeGesture:
    if (HandleNativeGesture(static_cast<QNativeGestureEvent*>(AEvent)))
      return true;
    break;
  default:
    break;
  }
  if (AEvent->type() == QEvent::ParentAboutToChange && FHandleAllocated) {
    FHandleAllocated = false;
    DestroyHandle();
  } else if (AEvent->type() == QEvent::ParentChange && isVisible() && !FHandleAllocated &&
             !FDestroying) {
    FHandleAllocated = true;
    CreateHandle();
  }
  return QWidget::event(AEvent);
}

} // namespace zendrel
