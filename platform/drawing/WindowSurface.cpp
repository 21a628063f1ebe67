/*
 * Draws a bitmap's QImage onto a paint device or through a painter that is already active.
 */
#include "platform/drawing/WindowSurface.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "platform/drawing/Imaging.h"

namespace zendrel {

const QImage& BitmapImage(const Bitmap& ABitmap);

// The painter ends with the call. Qt allows one active painter per device, so a caller that is
// already painting uses PaintBitmap instead.
void PresentBitmap(QPaintDevice& ADevice, const Bitmap& ABitmap, int32_t AX, int32_t AY) {
  QPainter painter(&ADevice);
  painter.drawImage(AX, AY, BitmapImage(ABitmap));
}

void PaintBitmap(QPainter& APainter, const Bitmap& ABitmap, int32_t AX, int32_t AY) {
  APainter.drawImage(AX, AY, BitmapImage(ABitmap));
}

void PresentBitmapPart(QPaintDevice& ADevice, const Bitmap& ABitmap, const TRect& ASource) {
  QPainter painter(&ADevice);
  const QRect part(ASource.Left, ASource.Top, ASource.Width(), ASource.Height());
  painter.drawImage(part.topLeft(), BitmapImage(ABitmap), part);
}

} // namespace zendrel
