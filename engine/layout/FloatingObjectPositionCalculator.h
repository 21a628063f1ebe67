// Where a floating object stands relative to its surroundings in the
// layout: the placement record of the page, column and origin around it,
// and the calculators that turn a layout coordinate back into the offset
// the object's position type measures from.
#pragma once

#include <cstdint>

#include "engine/formatting/FrameFormatting.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxFloatingDrawingObjectPlacement;
class IdxParagraphFrameLocation;
class TdxDocumentModelUnitToLayoutUnitConverter;

// Readers map unknown values, but a value beyond its enumeration may still
// reach the layout (on the worker, where raising would stop formatting):
// such a position type counts as Page, such an alignment as None.
TdxRichEditShapeRelativeHorizontalPosition
ValidHorizontalPositionType(TdxRichEditShapeRelativeHorizontalPosition AValue);
TdxRichEditShapeRelativeVerticalPosition
ValidVerticalPositionType(TdxRichEditShapeRelativeVerticalPosition AValue);
TdxRichEditShapeHorizontalAlignment
ValidHorizontalAlignment(TdxRichEditShapeHorizontalAlignment AValue);
TdxRichEditShapeVerticalAlignment ValidVerticalAlignment(TdxRichEditShapeVerticalAlignment AValue);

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

  // Model units: the relative width of its base area when the placement
  // uses one, else the actual width.
  int32_t CalculateFloatingObjectWidth(const IdxFloatingDrawingObjectPlacement& APlacement,
                                       const TdxFloatingObjectTargetPlacementInfo& AInfo) const;
  // Layout units; AWidth in model units.
  int32_t CalculateFloatingObjectX(const IdxFloatingDrawingObjectPlacement& APlacement,
                                   const TdxFloatingObjectTargetPlacementInfo& AInfo,
                                   int32_t AWidth) const;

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

  int32_t CalculateFloatingObjectHeight(const IdxFloatingDrawingObjectPlacement& APlacement,
                                        const TdxFloatingObjectTargetPlacementInfo& AInfo) const;
  int32_t CalculateFloatingObjectY(const IdxFloatingDrawingObjectPlacement& APlacement,
                                   const TdxFloatingObjectTargetPlacementInfo& AInfo,
                                   int32_t AHeight) const;

  // The same for a layout Y; an outside-margin position measures from the
  // page top.
  int32_t
  CalculateFloatingObjectOffsetY(TdxRichEditShapeRelativeVerticalPosition AVerticalPositionType,
                                 int32_t ALayoutY,
                                 const TdxFloatingObjectTargetPlacementInfo& APlacementInfo) const;

private:
  const TdxDocumentModelUnitToLayoutUnitConverter* FUnitConverter;
};

// A frame's X (Y) in layout units: its offset from the origin of its
// position type, or, at offset 0, aligned in the type's area. AWidth
// (AHeight) in model units.
class TdxParagraphFrameHorizontalPositionCalculator {
public:
  explicit TdxParagraphFrameHorizontalPositionCalculator(
      const TdxDocumentModelUnitToLayoutUnitConverter* AUnitConverter);
  int32_t CalculateParagraphFrameX(const IdxParagraphFrameLocation& ALocation,
                                   const TdxFloatingObjectTargetPlacementInfo& AInfo,
                                   int32_t AWidth) const;

private:
  const TdxDocumentModelUnitToLayoutUnitConverter* FUnitConverter;
};

class TdxParagraphFrameVerticalPositionCalculator {
public:
  explicit TdxParagraphFrameVerticalPositionCalculator(
      const TdxDocumentModelUnitToLayoutUnitConverter* AUnitConverter);
  int32_t CalculateParagraphFrameY(const IdxParagraphFrameLocation& ALocation,
                                   const TdxFloatingObjectTargetPlacementInfo& AInfo,
                                   int32_t AHeight) const;

private:
  const TdxDocumentModelUnitToLayoutUnitConverter* FUnitConverter;
};

} // namespace zendrel
