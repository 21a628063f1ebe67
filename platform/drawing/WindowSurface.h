// Handing a finished picture to a window during its paint: the window draws
// into a picture of its client area through the drawing surface, then this
// copies the picture onto the window at once, so a paint never shows half.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

class QPaintDevice;
class QPainter;

namespace zendrel {

class Bitmap;

// Copies ABitmap onto ADevice with its top-left corner at (AX, AY).
void PresentBitmap(QPaintDevice& ADevice, const Bitmap& ABitmap, int32_t AX, int32_t AY);
// Copies only the part ASource of ABitmap, to the same place on ADevice:
// a picture of the whole client area of which one area was repainted.
void PresentBitmapPart(QPaintDevice& ADevice, const Bitmap& ABitmap, const TRect& ASource);
// Copies ABitmap through a painter already painting (an item delegate's),
// with its top-left corner at (AX, AY).
void PaintBitmap(QPainter& APainter, const Bitmap& ABitmap, int32_t AX, int32_t AY);

} // namespace zendrel
