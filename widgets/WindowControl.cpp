#include "widgets/WindowControl.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEvent>

#include <algorithm>
#include <cstdlib>

#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/Timer.h"
#include "platform/WindowSurface.h"

namespace zendrel {

TdxWindowControl::TdxWindowControl(QWidget* AParent) : QWidget(AParent) {
  setFocusPolicy(Qt::ClickFocus);
  // Every pixel is painted from the picture: no background fill first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TdxWindowControl::~TdxWindowControl() = default;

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

bool TdxWindowControl::event(QEvent* AEvent) {
  if (FIsScrollingContent && HandleContentScrollingEvent(AEvent)) {
    AEvent->accept();
    return true;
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
