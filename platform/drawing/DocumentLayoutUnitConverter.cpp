/*
 * Converts lengths between units by their ratio of units per inch. Integer results are rounded,
 * halves away from zero, and clamped to MinInt and MaxInt; the float versions do neither. FDpi
 * counts only when the layout unit is the pixel, while ADpi is the resolution of the pixels passed
 * in or asked for.
 */
#include "platform/drawing/DocumentLayoutUnitConverter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Types.h"

namespace zendrel {

namespace {

int32_t Scale(int32_t AValue, double AFactor) {
  const double result = std::round(AValue * AFactor);
  // Clamped before the cast, as converting an out-of-range double to an integer is undefined.
  return int32_t(std::clamp<double>(result, MinInt, MaxInt));
}

} // namespace

float TdxDocumentLayoutUnitConverter::UnitsPerInch() const {
  switch (FUnit) {
  case TdxDocumentLayoutUnit::Document:
    return 300.0f;
  case TdxDocumentLayoutUnit::Twip:
    return 1440.0f;
  case TdxDocumentLayoutUnit::Pixel:
    break;
  }
  return FDpi;
}

int32_t TdxDocumentLayoutUnitConverter::DocumentsToLayoutUnits(int32_t AValue) const {
  return Scale(AValue, UnitsPerInch() / 300.0);
}

int32_t TdxDocumentLayoutUnitConverter::PixelsToLayoutUnits(int32_t AValue, float ADpi) const {
  // A resolution of zero or less gives 0 instead of a division by zero.
  return ADpi > 0 ? Scale(AValue, UnitsPerInch() / ADpi) : 0;
}

float TdxDocumentLayoutUnitConverter::PixelsToLayoutUnitsF(float AValue, float ADpi) const {
  return ADpi > 0 ? AValue * UnitsPerInch() / ADpi : 0;
}

float TdxDocumentLayoutUnitConverter::LayoutUnitsToPixelsF(float AValue, float ADpi) const {
  return AValue * ADpi / UnitsPerInch();
}

int32_t TdxDocumentLayoutUnitConverter::SnapToPixels(int32_t AValue, float ADpi) const {
  if (ADpi <= 0)
    return AValue;
  // In twips at 96 dpi a pixel is 15 units: 100 is 6.67 pixels, rounds to 7 and comes back as 105.
  const double pixels = std::round(double(AValue) * ADpi / UnitsPerInch());
  return int32_t(std::clamp<double>(std::round(pixels * UnitsPerInch() / ADpi), MinInt, MaxInt));
}

TdxGraphicUnit TdxDocumentLayoutUnitConverter::GraphicsPageUnit() const {
  switch (FUnit) {
  case TdxDocumentLayoutUnit::Document:
    return TdxGraphicUnit::guDocument;
  case TdxDocumentLayoutUnit::Twip:
    // Twips are drawn as inches scaled by GraphicsPageScale, 1/1440, so the two must be applied
    // together.
    return TdxGraphicUnit::guInch;
  case TdxDocumentLayoutUnit::Pixel:
    break;
  }
  return TdxGraphicUnit::guPixel;
}

float TdxDocumentLayoutUnitConverter::GraphicsPageScale() const {
  return FUnit == TdxDocumentLayoutUnit::Twip ? 1.0f / 1440 : 1.0f;
}

} // namespace zendrel
