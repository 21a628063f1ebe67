// Where a floating object stands relative to its surroundings in the
// layout: the placement record of the page, column and origin around it,
// and the calculators that turn a layout coordinate back into the offset
// the object's position type measures from.
#pragma once

#include <cstdint>

#include "engine/objects/FloatingObjectFormatting.h"
#include "platform/Types.h"

namespace zendrel {

class TdxDocumentModelUnitToLayoutUnitConverter;

// Layout units.
struct TdxFloatingObjectTargetPlacementInfo {
  TRect FColumnBounds;
  bool FIsInsideTable = false;
  TRect FOriginalColumnBounds;
  int32_t FOriginX = 0;
  int32_t FOriginY = 0;
  TRect FPageBounds;
  TRect FPageClientBounds;
  // 0-based.
  int32_t FPageIndex = 0;

  void Init() { *this = TdxFloatingObjectTargetPlacementInfo(); }
  // Both column rectangles.
  void SetColumnBounds(const TRect& AValue) {
    FColumnBounds = AValue;
    FOriginalColumnBounds = AValue;
  }
};

// Made for one call with the model's converter between model and layout
// units (not owned).
class TdxFloatingObjectHorizontalPositionCalculator {
public:
  explicit TdxFloatingObjectHorizontalPositionCalculator(
      const TdxDocumentModelUnitToLayoutUnitConverter* AUnitConverter);

  // The offset, in model units, of the layout coordinate ALayoutX from the
  // origin the position type measures from; a type beyond the enumeration
  // measures from the placement's origin.
  int32_t
  CalculateFloatingObjectOffsetX(TdxRichEditShapeRelativeHorizontalPosition AHorizontalPositionType,
                                 int32_t ALayoutX,
                                 const TdxFloatingObjectTargetPlacementInfo& APlacementInfo) const;

private:
  const TdxDocumentModelUnitToLayoutUnitConverter* FUnitConverter;
};

class TdxFloatingObjectVerticalPositionCalculator {
public:
  explicit TdxFloatingObjectVerticalPositionCalculator(
      const TdxDocumentModelUnitToLayoutUnitConverter* AUnitConverter);

  // The same for a layout Y; an outside-margin position measures from the
  // page top.
  int32_t
  CalculateFloatingObjectOffsetY(TdxRichEditShapeRelativeVerticalPosition AVerticalPositionType,
                                 int32_t ALayoutY,
                                 const TdxFloatingObjectTargetPlacementInfo& APlacementInfo) const;

private:
  const TdxDocumentModelUnitToLayoutUnitConverter* FUnitConverter;
};

} // namespace zendrel
