// The rectangles of a floating object (shape, content, wrap area) and of a
// paragraph frame, computed from their properties and the page, column and
// row they are anchored in. Made for one computation and freed at once.
#pragma once

#include <cstdint>

#include "engine/layout/FloatingObjectPositionCalculator.h"
#include "platform/core/Types.h"

namespace zendrel {

class IdxFloatingDrawingObjectPlacement;
class IdxParagraphFrameLocation;
class TdxDocumentModelUnitToLayoutUnitConverter;
class TdxFloatingObjectAnchorBox;
class TdxFloatingObjectProperties;
class TdxParagraphFrameBox;
class TdxPieceTable;
class TdxRowsController;
class TdxShape;

// Sizes only: every object at the origin.
class TdxFloatingObjectSizeController {
public:
  explicit TdxFloatingObjectSizeController(TdxPieceTable* APieceTable);
  TdxFloatingObjectSizeController(const TdxFloatingObjectSizeController&) = delete;
  TdxFloatingObjectSizeController& operator=(const TdxFloatingObjectSizeController&) = delete;
  virtual ~TdxFloatingObjectSizeController() = default;

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  // Sets the anchor box's shape, content, actual and actual-size bounds.
  void UpdateFloatingObjectBox(TdxFloatingObjectAnchorBox* AAnchorBox);
  // The same for a frame box, widened by its side borders.
  void UpdateParagraphFrameBox(TdxParagraphFrameBox* AParagraphFrameBox);

  virtual TRect ValidateHorizontalPosition(const TRect& ABounds,
                                           const IdxFloatingDrawingObjectPlacement& AProperties);
  virtual TRect ValidateVerticalPosition(const TRect& ABounds,
                                         const IdxFloatingDrawingObjectPlacement& AProperties);
  // Layout units, with the outline: a text box one outline width taller, any
  // other object two widths larger and moved up-left by one.
  virtual TRect CalculateFloatingObjectBounds(const IdxFloatingDrawingObjectPlacement& APlacement,
                                              TdxShape* AShape, bool AIsTextBox);
  virtual TRect CalculateParagraphFrameBounds(const IdxParagraphFrameLocation& ALocation);
  virtual TRect CalculateContentBounds(TdxShape* AShape, const TRect& AShapeBounds);
  // The bounds with the wrap distances.
  virtual TRect CalculateActualBounds(const TdxFloatingObjectProperties& AProperties,
                                      const TRect& ABounds);
  // Location in layout units, size in model units.
  virtual TRect
  CalculateFloatingObjectPlacementBounds(const IdxFloatingDrawingObjectPlacement& APlacement);
  virtual TRect CalculateParagraphFramePlacementBounds(const IdxParagraphFrameLocation& ALocation);

protected:
  const TdxDocumentModelUnitToLayoutUnitConverter* UnitConverter() const;

private:
  TdxPieceTable* FPieceTable;
};

class TdxFloatingObjectSizeAndPositionController : public TdxFloatingObjectSizeController {
public:
  explicit TdxFloatingObjectSizeAndPositionController(TdxRowsController* ARowsController);

  TdxRowsController* RowsController() const { return FRowsController; }
  // A wrapped object is kept inside the page: pulled back from the right
  // edge but never past the left one (up from the bottom, never past the
  // top).
  TRect ValidateHorizontalPosition(const TRect& ABounds,
                                   const IdxFloatingDrawingObjectPlacement& AProperties) override;
  TRect ValidateVerticalPosition(const TRect& ABounds,
                                 const IdxFloatingDrawingObjectPlacement& AProperties) override;
  TRect CalculateFloatingObjectPlacementBounds(
      const IdxFloatingDrawingObjectPlacement& APlacement) override;
  TRect CalculateParagraphFramePlacementBounds(const IdxParagraphFrameLocation& ALocation) override;
  virtual int32_t CalculateFloatingObjectX(const IdxFloatingDrawingObjectPlacement& APlacement,
                                           const TdxFloatingObjectTargetPlacementInfo& AInfo,
                                           int32_t AWidth);
  virtual int32_t CalculateFloatingObjectY(const IdxFloatingDrawingObjectPlacement& APlacement,
                                           const TdxFloatingObjectTargetPlacementInfo& AInfo,
                                           int32_t AHeight);
  virtual int32_t CalculateFloatingObjectWidth(const IdxFloatingDrawingObjectPlacement& APlacement,
                                               const TdxFloatingObjectTargetPlacementInfo& AInfo);
  virtual int32_t CalculateFloatingObjectHeight(const IdxFloatingDrawingObjectPlacement& APlacement,
                                                const TdxFloatingObjectTargetPlacementInfo& AInfo);
  virtual int32_t CalculateParagraphFrameX(const IdxParagraphFrameLocation& ALocation,
                                           const TdxFloatingObjectTargetPlacementInfo& AInfo,
                                           int32_t AWidth);
  virtual int32_t CalculateParagraphFrameY(const IdxParagraphFrameLocation& ALocation,
                                           const TdxFloatingObjectTargetPlacementInfo& AInfo,
                                           int32_t AHeight);
  // The page, column and origin around the current row; APlacement is
  // none for a frame.
  TdxFloatingObjectTargetPlacementInfo
  CalculatePlacementInfo(const IdxFloatingDrawingObjectPlacement* APlacement) const;

private:
  TdxRowsController* FRowsController;
};

} // namespace zendrel
