// What the editing operations ask of the editor's hit testing: a request
// for the layout under a point and the result it fills, level by level.
// The editor control's hit test fills them.
#pragma once

#include <cstdint>

#include "engine/layout/DocumentLayoutPosition.h"
#include "platform/Types.h"

namespace zendrel {

class TdxPieceTable;
class TdxTableCellViewInfo;

struct TdxRichEditHitTestRequest {
  // Exact-hit bits (page 1, page area 2, column 4, row 8, box 16, character
  // 32, table row 64, table cell 128); 0 takes the nearest item.
  int32_t Accuracy = 0;
  TdxDocumentLayoutDetailsLevel DetailsLevel = TdxDocumentLayoutDetailsLevel::Page;
  TPoint LogicalPoint;
  TPoint PhysicalPoint;
  TdxPieceTable* PieceTable = nullptr;
  bool SearchAnyPieceTable = false;
  bool IgnoreInvalidAreas = false;

  // Cleared, for APieceTable.
  static TdxRichEditHitTestRequest Create(TdxPieceTable* APieceTable) {
    TdxRichEditHitTestRequest result;
    result.PieceTable = APieceTable;
    return result;
  }
};

// The page, page area, column, table cell and row under the point, found
// down to its details level, and the point in layout units.
class TdxRichEditHitTestResultCore : public TdxDocumentLayoutPosition {
public:
  TdxRichEditHitTestResultCore(TdxDocumentLayout* ADocumentLayout, TdxCustomPieceTable* APieceTable)
      : TdxDocumentLayoutPosition(ADocumentLayout, APieceTable, 0) {}

  int32_t Accuracy() const { return FAccuracy; }
  void SetAccuracy(int32_t AValue) { FAccuracy = AValue; }
  const TPoint& LogicalPoint() const { return FLogicalPoint; }
  void SetLogicalPoint(const TPoint& AValue) { FLogicalPoint = AValue; }
  const TPoint& PhysicalPoint() const { return FPhysicalPoint; }
  void SetPhysicalPoint(const TPoint& AValue) { FPhysicalPoint = AValue; }
  // Nil outside tables; not owned.
  TdxTableCellViewInfo* TableCell() const { return FTableCell; }
  void SetTableCell(TdxTableCellViewInfo* AValue) { FTableCell = AValue; }

private:
  int32_t FAccuracy = 0;
  TPoint FLogicalPoint;
  TPoint FPhysicalPoint;
  TdxTableCellViewInfo* FTableCell = nullptr;
};

} // namespace zendrel
