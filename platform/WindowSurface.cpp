/*
 * Draws a bitmap unscaled onto a Qt paint device with its top left corner at AX, AY.
 */
#include "platform/WindowSurface.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "platform/Imaging.h"

namespace zendrel {

const QImage& BitmapImage(const Bitmap& ABitmap);

void PresentBitmap(QPaintDevice& ADevice, const Bitmap& ABitmap, int32_t AX, int32_t AY) {
  QPainter painter(&ADevice);
  painter.drawImage(AX, AY, BitmapImage(ABitmap));
}

} // namespace zendrel
