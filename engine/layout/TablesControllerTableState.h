// The state of one open table while its rows are laid out: here the
// table's horizontal geometry. When the table starts, the model's grid
// becomes layout positions (a grid rectangle per cell, the initial and the
// row-aligned x of every cell edge, and from those the table's layout grid);
// while cells start, each cell's outer and text rectangles follow from its
// grid rectangle, margins, borders and cell spacing.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/layout/TableCellHorizontalBorderCalculator.h"
#include "engine/layout/TablesController.h"
#include "engine/tables/TableCellVerticalBorderCalculator.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentModelUnitToLayoutUnitConverter;
class TdxSortedIntegerList;
class TdxTableBorderCalculator;
class TdxTableCellColumnController;
class TdxTableViewInfoManager;
class TdxTable;
class TdxTableCell;
class TdxTableCellVerticalAnchor;
class TdxTableGrid;
class TdxTableRow;
class TdxVerticalBorderPositions;

// A cell's horizontal extent relative to the column's left (top and height
// stay 0: anchors give the vertical place) and its place on the model grid.
struct TdxLayoutGridRectangle {
  TRect Bounds;
  int32_t ColumnIndex = 0;
  int32_t ColumnSpan = 0;
  // 1 for a cell that is not merged, 0 for one continuing a vertical merge,
  // the length of the merge for the cell that starts it.
  int32_t RowSpan = 0;
  int32_t RowIndex = 0;

  TdxLayoutGridRectangle(const TRect& ABounds, int32_t ARowIndex, int32_t AColumnIndex,
                         int32_t AColumnSpan)
      : Bounds(ABounds), ColumnIndex(AColumnIndex), ColumnSpan(AColumnSpan), RowIndex(ARowIndex) {}
};

using TdxLayoutGridRectangleDictionary =
    std::unordered_map<const TdxTableCell*, TdxLayoutGridRectangle>;

// How formatting resumes after a rollback inside the table.
enum class TdxRestartFrom : uint8_t { NoRestart, CellStart, TableStart };

class TdxTablesControllerTableState : public TdxTablesControllerStateBase {
public:
  // Binds the border calculators to the start cell's table and prepares
  // the grid rectangles of its cells; the table is not started.
  TdxTablesControllerTableState(TdxRowsController* ARowsController, TdxTableCell* AStartCell);
  // Starts the table at AStartCell: its first part, row line 0 and the
  // cell column controller the rows controller lays the cell out in.
  TdxTablesControllerTableState(TdxTablesController* ATablesController, TdxTableCell* AStartCell,
                                bool AFirstContentInParentCell, bool ASimpleView);
  ~TdxTablesControllerTableState() override;

  // ---- the table's flow ----
  void EnsureCurrentCell(TdxTableCell* ACell) override;
  void UpdateCurrentCellBottom(int32_t ABottom) override;
  void EndParagraph(TdxRow* ALastRow) override { UpdateCurrentCellHeight(ALastRow); }
  void AfterMoveRowToNextColumn() override;
  void UpdateCurrentCellHeight(TdxRow* ARow) override;
  TdxCanFitCurrentRowToColumnResult CanFitRowToColumn(int32_t ALastTextRowBottom,
                                                      TdxColumn* AColumn) override;
  TdxCanFitCurrentRowToColumnResult CanFitFloatingObjectInTableRow(int32_t ABottom,
                                                                   TdxColumn* AColumn) override {
    return CanFitRowToColumn(ABottom, AColumn);
  }
  void OnCurrentRowFinished() override { ++FCurrentCellRowCount; }
  int32_t RollbackToStartOfRowTableOnFirstCellRowColumnOverfull(bool AFirstTableRowViewInfoInColumn,
                                                                bool AInnerMostTable) override;
  virtual void EnsureRowStartAnchor();
  void LeaveCurrentTable(bool ABeforeRestart, bool ARollbackParent);
  bool IsFirstTableRowViewInfoInColumn() const;
  TdxTableCell* GetCurrentCell() const { return FCurrentCell; }
  TdxTableViewInfoManager* TableViewInfoManager() const { return FTableViewInfoManager.get(); }
  bool CurrentCellViewInfoEmpty() const { return FCurrentCellRowCount == 0; }
  TdxRestartFrom RestartFrom() const { return FRestartFrom; }
  // The row to roll back to: the top of every vertical merge that reaches
  // into the current cell's row.
  int32_t GetRollbackRowIndex() const;
  // The first cell of the row that does not continue a merge; for a row
  // made only of continuing cells, that of the nearest earlier row that
  // has one, else nil.
  static TdxTableCell* GetRollbackTargetCell(TdxTable* ATable, int32_t ARowIndex);

  TdxTableCell* CurrentCell() const { return FCurrentCell; }
  TdxTableRow* CurrentRow() const { return FCurrentRow; }
  TdxTable* CurrentTable() const;
  const TdxDocumentModelUnitToLayoutUnitConverter& UnitConverter() const { return *FUnitConverter; }
  // The state measures with its own calculator; nothing reads it from
  // outside yet. Part of the state's surface, beside the horizontal one.
  const TdxTableCellVerticalBorderCalculator& VerticalBordersCalculator() const {
    return FVerticalBordersCalculator;
  }
  const TdxTableCellHorizontalBorderCalculator& HorizontalBordersCalculator() const {
    return FHorizontalBordersCalculator;
  }
  const TdxLayoutGridRectangleDictionary& CellsBounds() const { return FCellsBounds; }
  // Raises the internal error for a cell of another table.
  const TdxLayoutGridRectangle& GetCellBounds(const TdxTableCell* ACell) const;
  int32_t MaxTableWidth() const { return FMaxTableWidth; }
  int32_t TableRight() const { return FTableRight; }

  // Model units: twice the row's spacing when it is in model units, else 0.
  static int32_t GetActualCellSpacing(const TdxTableRow* ARow);
  // Model units: the margin when it is in model units, else 0; 0 for nil.
  static int32_t GetActualCellTopMargin(const TdxTableCell* ACell);
  static int32_t GetActualCellBottomMargin(const TdxTableCell* ACell);
  static int32_t GetActualCellLeftMargin(const TdxTableCell* ACell);
  static int32_t GetActualCellRightMargin(const TdxTableCell* ACell);

  void PrepareCellsBounds();
  int32_t CalculateRowSpan(const TdxLayoutGridRectangle& AGridRectangle) const;
  // The initial positions first: the aligned ones depend on the table's
  // right edge they find.
  std::unique_ptr<TdxVerticalBorderPositions> CreateVerticalBorderPositions(int32_t ALeftOffset,
                                                                            bool ASimpleView);
  TdxSortedIntegerList CalculateInitialPositions(int32_t ALeftOffset);
  // Also writes the rows' and cells' layout grid into the model.
  TdxSortedIntegerList CalculateAlignedPositions(bool AKeepNonNegative);
  // Each column counts at least 1.
  static int32_t GetColumnsWidth(const TdxTableGrid& AGrid, int32_t AFirstColumn, int32_t ACount);
  // Model units: where the table's left edge lies from the paragraph text.
  int32_t CalculateModelRelativeIndent(TdxTable* ATable) const;
  TRect CalculateCellBounds(const TdxTableCell* ACell) const;
  TRect CalculateTextBounds(const TdxTableCell* ACell, const TRect& ACellRect) const;

  virtual void AddRowBorderPositions(TdxSortedIntegerList& APositions, TdxTableRow* ARow,
                                     int32_t AOffset);
  virtual int32_t GetRowOffset(TdxTableRow* ARow, bool AKeepNonNegative);

  // Where print puts the current cell's first text less ATop, the top of
  // its text in this layout, from its row's start anchor; 0 when that is a
  // layout unit or more away (the row went on to another page).
  double GetCellTextTopRemainder(int32_t ATop) const;

protected:
  // What the table view info manager knows: the grid computed when the
  // table started, and the top anchor of a row.
  virtual const TdxTableGrid* GetTableGrid() const;
  virtual TdxTableCellVerticalAnchor* GetRowStartAnchor(int32_t ARowIndex) const;

  void StartTable(bool AFirstContentInParentCell, bool ASimpleView);
  void StartCell(TdxTableCell* ACell);
  void FinishCurrentCell();
  void FinishTable();
  // The cell of this table that holds ACell (ACell itself or an enclosing
  // cell).
  TdxTableCell* CellOfThisLevel(TdxTableCell* ACell) const;
  TdxTableCellColumnController* CellColumnController() const;
  // The rows controller's current row keeps its height and moves to ATop.
  void MoveCurrentRowTo(int32_t ATop);

  std::unique_ptr<TdxTableViewInfoManager> FTableViewInfoManager;

  TdxLayoutGridRectangleDictionary FCellsBounds;
  const TdxDocumentModelUnitToLayoutUnitConverter* FUnitConverter;
  TdxTableCellVerticalBorderCalculator FVerticalBordersCalculator;
  TdxTableRow* FCurrentRow;
  TdxTableCell* FCurrentCell;
  int32_t FCurrentCellRowCount = 0;
  TdxRestartFrom FRestartFrom = TdxRestartFrom::NoRestart;
  TRect FRowBoundsBeforeTableStart;
  int32_t FMaxTableWidth = 0;
  int32_t FTableRight = 0;
  TdxTableCellHorizontalBorderCalculator FHorizontalBordersCalculator;

private:
  TdxTablesControllerTableState(TdxTablesController* ATablesController,
                                TdxRowsController* ARowsController, TdxTableCell* AStartCell);
  TdxLayoutGridRectangle& CellBoundsOf(const TdxTableCell* ACell);
};

} // namespace zendrel
