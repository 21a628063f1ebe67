// What a click or a selection end means at a paragraph mark, a row edge or
// a table row: the mouse handler, the place-caret command and the selection
// commands ask it one question each and drop it. Its questions about
// resizing table rows and vertical borders answer none or False until the
// table-drag machinery lands.
#pragma once

#include <cstdint>

#include "platform/Types.h"

namespace zendrel {

class TdxFloatingObjectBox;
class TdxPieceTable;
class TdxRichEditHitTestResultCore;
class TdxSelection;
class TdxTableRowViewInfoBase;

class TdxEnhancedSelectionManager {
public:
  explicit TdxEnhancedSelectionManager(TdxPieceTable* APieceTable);
  virtual ~TdxEnhancedSelectionManager() = default;

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  // 14 twips and 4 pixels in layout units; the system drag size in pixels.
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
  virtual int32_t TableRowStartPosition(TdxSelection* ASelection);
  virtual int32_t TableRowEndPosition(TdxSelection* ASelection);
  virtual TdxTableRowViewInfoBase* CalculateTableRowToResize(TdxRichEditHitTestResultCore*) {
    return nullptr;
  }

  // A floating object under the point is selected, unless the point lies
  // in a text box's text area (which takes the caret).
  virtual bool ShouldSelectFloatingObject(TdxRichEditHitTestResultCore* AHitTestResult);
  bool ShouldSelectFloatingObject(TdxFloatingObjectBox* ABox, const TPoint& ALogicalPoint);
  virtual bool ShouldSelectComment(TdxRichEditHitTestResultCore* AHitTestResult);
  virtual bool ShouldSelectCommentMoreButton(TdxRichEditHitTestResultCore* AHitTestResult);
  virtual bool ShouldSelectEntireTableCell(TdxRichEditHitTestResultCore* AHitTestResult);
  // The point lies right of the hit row's last character.
  virtual bool ShouldSelectToTheEndOfRow(TdxRichEditHitTestResultCore* AHitTestResult);
  virtual bool ShouldSelectEntireTableColumn(TdxRichEditHitTestResultCore* AHitTestResult);
  virtual bool ShouldSelectEntireTableRow(TdxRichEditHitTestResultCore* AHitTestResult);
  // The point lies in the selection margin left of the hit row.
  virtual bool ShouldSelectEntireRow(TdxRichEditHitTestResultCore* AHitTestResult);
  virtual bool ShouldResizeTableCellsHorizontally(TdxRichEditHitTestResultCore*) { return false; }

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
