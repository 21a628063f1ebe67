// The platform's converter between a layout unit and the screen: it keeps
// the unit and the resolution a model lays out with. Conversions join it as
// the layout and painting need them.
#pragma once

#include <cstdint>

#include "platform/drawing/Dpi.h"

namespace zendrel {

class TdxDocumentLayoutUnitConverter {
public:
  TdxDocumentLayoutUnitConverter(TdxDocumentLayoutUnit AUnit, float ADpi)
      : FUnit(AUnit), FDpi(ADpi) {}
  TdxDocumentLayoutUnitConverter(const TdxDocumentLayoutUnitConverter&) = delete;
  TdxDocumentLayoutUnitConverter& operator=(const TdxDocumentLayoutUnitConverter&) = delete;
  virtual ~TdxDocumentLayoutUnitConverter() = default;

  TdxDocumentLayoutUnit Unit() const { return FUnit; }
  float Dpi() const { return FDpi; }
  // Layout units per inch.
  float UnitsPerInch() const;

  // Document units (1/300 inch) and pixels at ADpi to layout units, rounded
  // to the nearest unit.
  int32_t DocumentsToLayoutUnits(int32_t AValue) const;
  int32_t PixelsToLayoutUnits(int32_t AValue, float ADpi) const;
  float PixelsToLayoutUnitsF(float AValue, float ADpi) const;
  float LayoutUnitsToPixelsF(float AValue, float ADpi) const;
  // The layout value at the nearest whole pixel of ADpi.
  int32_t SnapToPixels(int32_t AValue, float ADpi) const;

  // The page unit and scale that make a drawing surface draw in layout
  // units.
  TdxGraphicUnit GraphicsPageUnit() const;
  float GraphicsPageScale() const;

private:
  TdxDocumentLayoutUnit FUnit;
  float FDpi;
};

} // namespace zendrel
