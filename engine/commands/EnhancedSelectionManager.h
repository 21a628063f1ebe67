// What a click or a selection end means at a paragraph mark, a row edge or
// a table row: the mouse handler, the place-caret command and the selection
// commands ask it one question each and drop it; so do the mouse states
// that resize table rows and move vertical cell borders.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Types.h"

namespace zendrel {

class IdxRichEditControl;
class TdxFloatingObjectBox;
class TdxPieceTable;
class TdxRichEditHitTestResultCore;
class TdxSelection;
class TdxTableElementAccessorBase;
class TdxTableRow;
class TdxTableRowViewInfoBase;
class TdxTableViewInfo;
class TdxVirtualTableColumn;

class TdxEnhancedSelectionManager {
public:
  explicit TdxEnhancedSelectionManager(TdxPieceTable* APieceTable);
  virtual ~TdxEnhancedSelectionManager() = default;

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  // 14 twips (at least one unit) and 4 pixels in layout units; the system
  // drag size in pixels.
  int32_t MinDistance() const { return FMinDistance; }
  int32_t MinBorderWidthToHitTest() const { return FMinBorderWidthToHitTest; }
  int32_t DragWidth() const { return FDragWidth; }
  int32_t DragHeight() const { return FDragHeight; }

  // Selecting forward up to a paragraph mark takes the mark too, unless the
  // selection covers nothing of the paragraph before it.
  virtual int32_t ExtendEndToParagraphMark(TdxSelection* ASelection, int32_t ALogPosition);
  // A selection that starts on the mark of a paragraph it otherwise leaves
  // starts after the mark, unless that is the document's final mark.
  virtual int32_t ExtendSelectionStartToParagraphMark(TdxSelection* ASelection,
                                                      int32_t ALogPosition);
  // The start of the row holding the selection's lower end, and past the
  // mark of the row holding its upper end; an end outside a table as it is.
  // No selection command widens by rows yet: these are the manager's
  // answers for the one that will.
  virtual int32_t TableRowStartPosition(TdxSelection* ASelection);
  virtual int32_t TableRowEndPosition(TdxSelection* ASelection);
  // The row whose bottom border lies under the point: the row above the
  // hit row within the band along the hit cell's top, or the table's last
  // row along the table's bottom (unless the table goes on on the next
  // page); nil elsewhere.
  virtual TdxTableRowViewInfoBase*
  CalculateTableRowToResize(TdxRichEditHitTestResultCore* AHitTestResult);
  // A row in this piece table whose height may be changed.
  virtual bool ShouldResizeTableRow(IdxRichEditControl* AControl,
                                    TdxRichEditHitTestResultCore* AHitTestResult,
                                    TdxTableRowViewInfoBase* ARow);
  // The line of vertical edges under the point, with its drag limits; nil
  // away from a vertical border of the hit cell.
  virtual std::unique_ptr<TdxVirtualTableColumn>
  CalculateTableCellsToResizeHorizontally(TdxRichEditHitTestResultCore* AHitTestResult);
  std::unique_ptr<TdxVirtualTableColumn> CalculateTableCellsToResizeHorizontallyCore(
      TdxTableViewInfo* ATableViewInfo, TdxTableRow* ATableRow,
      std::unique_ptr<TdxTableElementAccessorBase> AAccessor, int32_t ABorderLayoutIndex,
      int32_t ABorderModelIndex);

  // A floating object under the point is selected, unless the point lies
  // in a text box's text area (which takes the caret).
  virtual bool ShouldSelectFloatingObject(TdxRichEditHitTestResultCore* AHitTestResult);
  bool ShouldSelectFloatingObject(TdxFloatingObjectBox* ABox, const TPoint& ALogicalPoint);
  // A hit on a comment, or on its button for more. The layout lays out no
  // comments yet, so no hit carries one and the mouse does not ask; the
  // answers stay with the manager's others for when comments show.
  virtual bool ShouldSelectComment(TdxRichEditHitTestResultCore* AHitTestResult);
  virtual bool ShouldSelectCommentMoreButton(TdxRichEditHitTestResultCore* AHitTestResult);
  virtual bool ShouldSelectEntireTableCell(TdxRichEditHitTestResultCore* AHitTestResult);
  // The point lies right of the hit row's last character.
  virtual bool ShouldSelectToTheEndOfRow(TdxRichEditHitTestResultCore* AHitTestResult);
  virtual bool ShouldSelectEntireTableColumn(TdxRichEditHitTestResultCore* AHitTestResult);
  virtual bool ShouldSelectEntireTableRow(TdxRichEditHitTestResultCore* AHitTestResult);
  // The point lies in the selection margin left of the hit row.
  virtual bool ShouldSelectEntireRow(TdxRichEditHitTestResultCore* AHitTestResult);
  virtual bool ShouldResizeTableCellsHorizontally(IdxRichEditControl* AControl,
                                                  TdxRichEditHitTestResultCore* AHitTestResult,
                                                  TdxVirtualTableColumn* AColumn);

  // The border's band reaches down over every row of a merged cell and is
  // at least the hit-test width wide, keeping its right edge.
  TRect InflateBorderBounds(const TRect& ABorderBounds, TdxTableRowViewInfoBase* AFirstRow,
                            TdxTableRowViewInfoBase* ALastRow) const;
  // The whole selection is selected cells of one table, and the element's
  // right boundary is one of theirs.
  static bool IsBoundarySelected(TdxSelection* ASelection,
                                 const TdxTableElementAccessorBase* AElement);
  // Walks from the start row by AStep (the row before or after), adding
  // the elements whose right boundary lies at the model column.
  void CollectColumnElements(TdxTableViewInfo* ATableViewInfo, TdxTableRow* AStartRow,
                             int32_t AModelBorderIndex, TdxVirtualTableColumn* AColumn,
                             bool ASelectedOnly, bool AThroughGaps,
                             TdxTableRow* (*AStep)(const TdxTableRow*));
  // Keeps the border 14 twips inside the element and its right neighbour;
  // limits that cross meet halfway.
  void NarrowColumnLimits(TdxVirtualTableColumn* AColumn, TdxTableViewInfo* ATableViewInfo,
                          const TdxTableElementAccessorBase* AElement) const;
  // The row's element whose right boundary lies at the model column; nil
  // when the row's grid has no boundary there.
  static std::unique_ptr<TdxTableElementAccessorBase> ElementAtColumn(TdxTableRow* ARow,
                                                                      int32_t AModelBorderIndex);

private:
  bool IsSamePieceTable(TdxRichEditHitTestResultCore* AHitTestResult) const;
  bool HasAccuracy(TdxRichEditHitTestResultCore* AHitTestResult, uint32_t ABit) const;

  TdxPieceTable* FPieceTable;
  int32_t FMinDistance;
  int32_t FMinBorderWidthToHitTest;
  int32_t FDragWidth;
  int32_t FDragHeight;
};

} // namespace zendrel
