#include "widgets/WindowControl.h"

#include <QtCore/QEvent>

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

void TdxWindowControl::paintEvent(QPaintEvent*) {
  if (FDestroying || width() < 1 || height() < 1)
    return;
  std::unique_ptr<Bitmap> picture = Bitmap::Create(width(), height(), 0xFFFFFFFF);
  if (!picture)
    return;
  {
    TdxGraphics graphics(picture.get());
    PaintClientArea(&graphics);
  }
  PresentBitmap(*this, *picture, 0, 0);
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
