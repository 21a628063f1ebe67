// What the selection knows of a block of selected table cells: where a table
// selection began, or one range of cells per selected row. The selection
// keeps one such structure; the cell selection calculator makes them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/ReferencedObject.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxPieceTable;
class TdxTable;
class TdxTableCell;
class TdxTableRow;

// Reference counted: every holder takes one reference (AddReference) and
// drops it with Release.
class TdxSelectedTableStructureBase : public TdxReferencedObject {
public:
  // The log position where the table selection began.
  int32_t OriginalStartLogPosition() const { return FOriginalStartLogPosition; }
  void SetOriginalStartLogPosition(int32_t AValue) { FOriginalStartLogPosition = AValue; }

  virtual TdxTableCell* FirstSelectedCell() const = 0;
  virtual bool IsNotEmpty() const = 0;
  virtual bool SelectedOnlyOneCell() const = 0;
  virtual int32_t RowsCount() const = 0;
  virtual void SetFirstSelectedCell(TdxTableCell* AStartCell, int32_t APos) = 0;

private:
  int32_t FOriginalStartLogPosition = 0;
};

// A table selection that has only begun: the cell it began in, if any.
class TdxStartSelectedCellInTable : public TdxSelectedTableStructureBase {
public:
  TdxStartSelectedCellInTable(TdxTableCell* AFirstSelectedCell, int32_t AOriginalStartLogPosition);
  explicit TdxStartSelectedCellInTable(const TdxSelectedTableStructureBase& AOld);

  TdxTableCell* FirstSelectedCell() const override { return FFirstSelectedCell; }
  bool IsNotEmpty() const override { return FFirstSelectedCell != nullptr; }
  bool SelectedOnlyOneCell() const override { return true; }
  int32_t RowsCount() const override { return FFirstSelectedCell ? 1 : 0; }
  void SetFirstSelectedCell(TdxTableCell* AStartCell, int32_t APos) override;

private:
  TdxTableCell* FFirstSelectedCell;
};

// The selected cells of one row. The start index is greater than the end
// index when the cells were selected from right to left.
class TdxSelectedCellsIntervalInRow {
public:
  TdxSelectedCellsIntervalInRow(TdxTableRow* ARow, int32_t AStartCellIndex, int32_t AEndCellIndex);
  virtual ~TdxSelectedCellsIntervalInRow() = default;

  TdxTableRow* Row() const { return FRow; }
  TdxTable* Table() const;
  int32_t StartCellIndex() const { return FStartCellIndex; }
  void SetStartCellIndex(int32_t AValue) { FStartCellIndex = AValue; }
  int32_t EndCellIndex() const { return FEndCellIndex; }
  void SetEndCellIndex(int32_t AValue) { FEndCellIndex = AValue; }
  int32_t NormalizedStartCellIndex() const;
  int32_t NormalizedEndCellIndex() const;
  // Nil when the index is no cell of the row.
  TdxTableCell* NormalizedStartCell() const;
  TdxTableCell* NormalizedEndCell() const;
  TdxTableCell* LeftCell() const { return NormalizedStartCell(); }
  TdxTableCell* StartCell() const;
  TdxTableCell* EndCell() const;
  bool IsContainsOnlyOneCell() const { return FStartCellIndex == FEndCellIndex; }
  int32_t NormalizedLength() const;
  int32_t GetNormalizedColumnSpan() const;
  virtual bool ContainsCell(const TdxTableCell* ACell) const;

private:
  TdxTableCell* CellAt(int32_t AIndex) const;

  TdxTableRow* FRow;
  int32_t FStartCellIndex;
  int32_t FEndCellIndex;
};

using TdxSelectedCellsIntervalInRowList = ObjectList<TdxSelectedCellsIntervalInRow>;

// One interval per selected row, in the order of the drag: the first is the
// row where the selection started.
class TdxSelectedCellsCollection : public TdxSelectedTableStructureBase {
public:
  TdxSelectedCellsCollection() = default;
  explicit TdxSelectedCellsCollection(const TdxStartSelectedCellInTable& AOld);
  TdxSelectedCellsCollection(TdxTableCell* AFirstSelectedCell, int32_t AOriginalStartLogPosition);

  int32_t RowsCount() const override { return FInnerList.Count(); }
  TdxSelectedCellsIntervalInRow* GetItem(int32_t AIndex) const { return FInnerList[AIndex]; }
  TdxSelectedCellsIntervalInRow* operator[](int32_t AIndex) const { return FInnerList[AIndex]; }
  void SetItem(int32_t AIndex, std::unique_ptr<TdxSelectedCellsIntervalInRow> AValue);
  TdxSelectedCellsIntervalInRow* First() const;
  TdxSelectedCellsIntervalInRow* Last() const;
  int32_t GetTopRowIndex() const { return 0; }
  int32_t GetBottomRowIndex() const { return RowsCount() - 1; }
  int32_t GetNormalizedTopRowIndex() const;
  int32_t GetNormalizedBottomRowIndex() const;
  TdxSelectedCellsIntervalInRow* NormalizedFirst() const;
  TdxSelectedCellsIntervalInRow* NormalizedLast() const;
  TdxTableCell* TopLeftCell() const;

  TdxTableCell* FirstSelectedCell() const override;
  bool IsNotEmpty() const override;
  bool SelectedOnlyOneCell() const override;
  void SetFirstSelectedCell(TdxTableCell* AStartCell, int32_t APos) override;

  void AddSelectedCells(TdxTableRow* ARow, int32_t AStartCellIndex, int32_t AEndCellIndex);
  void Add(std::unique_ptr<TdxSelectedCellsIntervalInRow> AItem);
  // Frees the interval.
  void Remove(TdxSelectedCellsIntervalInRow* AItem);
  std::vector<TdxTableRow*> GetSelectedTableRows() const;
  bool IsSelectedEntireTable() const;
  bool IsSelectedEntireTableRows() const;
  bool IsSelectedEntireTableColumns() const;
  bool IsWholeCellSelected(const TdxTableCell* ACell) const;
  // Cells of the selected rows at the grid column; a vertical merge counts
  // once per merged cell, at its first cell.
  int32_t GetSelectedRowsCount(int32_t AColumnIndex) const;
  // Every row covers the same grid columns, and every column the same rows.
  bool IsSquare() const;

private:
  TdxSelectedCellsIntervalInRowList FInnerList;
};

// Derives table selection structures for one piece table.
class TdxTableCellSelectionCalculator {
public:
  explicit TdxTableCellSelectionCalculator(TdxPieceTable* APieceTable) : FPieceTable(APieceTable) {}

  // A cell collection holding the cell of the position, or the bare start
  // position outside tables. The caller takes the first reference.
  TdxSelectedTableStructureBase* CalculateStartCell(int32_t ALogPosition) const;

  // The block from the start to the end cell (TableCellSelection.cpp): in
  // each row from the start cell's row towards the end cell's the cells
  // over the same grid columns, stopping at the first row that has none
  // there. With AIsColumnSelected the rows run down to the table's last row,
  // each interval left to right. Cells of two
  // tables raise the internal error. The caller takes the first reference.
  TdxSelectedCellsCollection* Calculate(TdxTableCell* AStartCell, TdxTableCell* AEndCell,
                                        bool AIsColumnSelected = false) const;
  TdxSelectedCellsCollection* CalculateCore(TdxTableCell* AStartCell, TdxTableCell* AEndCell,
                                            TdxTable* ATable, bool AIsColumnSelected) const;
  // Appends the interval of the row's cells over grid columns AStartColumn
  // to AEndColumn (reversed when not AForward); False, adding nothing, when
  // the row has no cell there.
  static bool AddSelectedCellsInRow(TdxSelectedCellsCollection* ACollection, TdxTableRow* ARow,
                                    int32_t AStartColumn, int32_t AEndColumn, bool AForward);

private:
  TdxPieceTable* FPieceTable;
};

} // namespace zendrel
