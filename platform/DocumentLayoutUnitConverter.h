// The platform's converter between a layout unit and the screen: it keeps
// the unit and the resolution a model lays out with. Conversions join it as
// the layout and painting need them.
#pragma once

#include "platform/Dpi.h"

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

private:
  TdxDocumentLayoutUnit FUnit;
  float FDpi;
};

} // namespace zendrel
