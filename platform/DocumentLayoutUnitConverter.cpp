/*
 * Converts document units and pixels to the layout unit in use, by way of units per inch.
 */
#include "platform/DocumentLayoutUnitConverter.h"

#include <algorithm>
#include <cmath>

#include "platform/Types.h"

namespace zendrel {

namespace {

// Clamps before the cast, because converting a double outside the int32_t range is undefined.
int32_t Scale(int32_t AValue, double AFactor) {
  const double result = std::round(AValue * AFactor);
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

// For twips the factor is 1440 / 300 = 4.8, so 10 becomes 48.
int32_t TdxDocumentLayoutUnitConverter::DocumentsToLayoutUnits(int32_t AValue) const {
  return Scale(AValue, UnitsPerInch() / 300.0);
}

int32_t TdxDocumentLayoutUnitConverter::PixelsToLayoutUnits(int32_t AValue, float ADpi) const {
  return ADpi > 0 ? Scale(AValue, UnitsPerInch() / ADpi) : 0;
}

} // namespace zendrel
