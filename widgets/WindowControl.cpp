#include "widgets/WindowControl.h"

#include <QtCore/QEvent>
#include <QtGui/QPaintEvent>

#include "platform/Graphics.h"
#include "platform/Imaging.h"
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

bool TdxWindowControl::event(QEvent* AEvent) {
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
