// Where the caret goes one line up or down: the row above or below the
// caret at the caret's remembered X, through table cells, columns and
// pages, and the character under that X in it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/DocumentModelPosition.h"

namespace zendrel {

class IdxRichEditControl;
class TdxCaretPosition;
class TdxColumn;
class TdxPageArea;
class TdxPieceTable;
class TdxRichEditView;
class TdxRow;
class TdxRowCollection;
class TdxTableCellViewInfo;

class TdxNextCaretPositionVerticalDirectionCalculator {
public:
  explicit TdxNextCaretPositionVerticalDirectionCalculator(IdxRichEditControl* AControl)
      : FControl(AControl) {}
  virtual ~TdxNextCaretPositionVerticalDirectionCalculator() = default;

  IdxRichEditControl* Control() const { return FControl; }
  bool FixedDirection() const { return FFixedDirection; }
  void SetFixedDirection(bool AValue) { FFixedDirection = AValue; }
  TdxPieceTable* ActivePieceTable() const;

  // The position one line away, or an invalid one (the default) when there
  // is nowhere to go.
  TdxDocumentModelPosition CalculateNextPosition(TdxCaretPosition* ACaretPosition);

protected:
  virtual bool MovesUp() const = 0;
  virtual TdxDocumentModelPosition DefaultPosition();
  // Where X goes inside a table cell.
  virtual int32_t CorrectCaretXInCell(TdxTableCellViewInfo* ACell, int32_t AX);
  // True: from any row of a cell the move goes on to the next cell, not to
  // the cell's own next row.
  virtual bool EntersNeighbourCellAtOnce() const { return false; }
  // Several cells are selected as a block.
  bool AreSeveralCellsSelected() const;

  TdxRichEditView* View() const;

private:
  TdxRow* FindTargetRow(TdxCaretPosition* ACaretPosition, int32_t& AX);
  // The same without paragraph frames.
  TdxRow* FindTargetRowCore(TdxCaretPosition* ACaretPosition, int32_t& AX);
  TdxRow* RowOnNeighbourPage(TdxCaretPosition* ACaretPosition, int32_t AX);
  // The edge row (in the direction of travel) of the cell under X in the
  // outermost table row of ARow and in the tables nested in it, or ARow
  // itself outside tables.
  TdxRow* EnterTableAt(TdxRow* ARow, TdxColumn* AColumn, int32_t AX);
  // AEdge, the edge row of ACell, or, when it lies in tables nested in the
  // cell, the edge row of the nested cells under X, level by level.
  TdxRow* EnterNestedTablesAt(TdxTableCellViewInfo* ACell, TdxRow* AEdge, TdxColumn* AColumn,
                              int32_t AX);
  TdxDocumentModelPosition TargetCharacterPosition(TdxRow* ARow, int32_t AX);
  // The edge row of the frame among AFrames whose text comes next after
  // ARow's, before ATarget's (none: anywhere after), or none.
  TdxRow* ParagraphFrameRowBetween(const std::vector<TdxPageArea*>& AFrames, TdxRow* ARow,
                                   TdxRow* ATarget);
  // The row of the text just before (after) the frame laid out in
  // AFrameRows, or none at the document's edge.
  TdxRow* RowBesideParagraphFrame(const TdxDocumentLayoutPosition& ACaretPosition,
                                  TdxRowCollection* AFrameRows);

  IdxRichEditControl* FControl;
  bool FFixedDirection = true;
};

class TdxNextCaretPositionUpDirectionCalculator
    : public TdxNextCaretPositionVerticalDirectionCalculator {
public:
  using TdxNextCaretPositionVerticalDirectionCalculator::
      TdxNextCaretPositionVerticalDirectionCalculator;

protected:
  bool MovesUp() const override { return true; }
};

class TdxNextCaretPositionDownDirectionCalculator
    : public TdxNextCaretPositionVerticalDirectionCalculator {
public:
  using TdxNextCaretPositionVerticalDirectionCalculator::
      TdxNextCaretPositionVerticalDirectionCalculator;

protected:
  bool MovesUp() const override { return false; }
};

class TdxNextCaretPositionLineUpCalculator : public TdxNextCaretPositionUpDirectionCalculator {
public:
  using TdxNextCaretPositionUpDirectionCalculator::TdxNextCaretPositionUpDirectionCalculator;
};

class TdxNextCaretPositionLineDownCalculator : public TdxNextCaretPositionDownDirectionCalculator {
public:
  using TdxNextCaretPositionDownDirectionCalculator::TdxNextCaretPositionDownDirectionCalculator;
};

// Extending up from the first row selects to the document's start; with
// several cells selected, each step takes the next cell up.
class TdxExtendNextCaretPositionLineUpCalculator : public TdxNextCaretPositionLineUpCalculator {
public:
  using TdxNextCaretPositionLineUpCalculator::TdxNextCaretPositionLineUpCalculator;

protected:
  TdxDocumentModelPosition DefaultPosition() override;
  bool EntersNeighbourCellAtOnce() const override { return AreSeveralCellsSelected(); }
};

// Extending down from the last row selects to the end of the last
// paragraph; in a cell the X is near the cell's right edge; with several
// cells selected, each step takes the next cell down.
class TdxExtendNextCaretPositionLineDownCalculator : public TdxNextCaretPositionLineDownCalculator {
public:
  using TdxNextCaretPositionLineDownCalculator::TdxNextCaretPositionLineDownCalculator;

protected:
  TdxDocumentModelPosition DefaultPosition() override;
  int32_t CorrectCaretXInCell(TdxTableCellViewInfo* ACell, int32_t AX) override;
  bool EntersNeighbourCellAtOnce() const override { return AreSeveralCellsSelected(); }
};

} // namespace zendrel
