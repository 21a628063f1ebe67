// Where a cell sits on a table's grid, seen from the cells' vertical
// borders: the column a cell starts at, the cell of a row at a column, and
// the cells of a vertical merge. ALayoutIndex reads the layout grid (the
// row's layout grid before and the cells' layout spans) instead of the
// model's.
#pragma once

#include <cstdint>
#include <vector>

namespace zendrel {

class TdxBorderInfo;
class TdxTable;
class TdxTableCell;
class TdxTableRow;

class TdxTableCellVerticalBorderCalculator {
public:
  explicit TdxTableCellVerticalBorderCalculator(TdxTable* ATable) : FTable(ATable) {}

  TdxTable* Table() const { return FTable; }

  // The row's grid before plus the spans of the cells before ACell.
  static int32_t GetStartColumnIndex(const TdxTableCell* ACell, bool ALayoutIndex);
  // The first cell that starts at or after the column; nil past the last.
  static TdxTableCell* GetCellByStartColumnIndex(const TdxTableRow* ARow, int32_t AColumnIndex,
                                                 bool ALayoutIndex);
  // ACell and, when it starts a vertical merge, the cells below that
  // continue it.
  static std::vector<TdxTableCell*> GetVerticalSpanCells(const TdxTableCell* ACell,
                                                         bool ALayoutIndex);
  static std::vector<TdxTableCell*>
  GetVerticalSpanCells(const TdxTableCell* ACell, int32_t AStartColumnIndex, bool ALayoutIndex);

  // ---- Lookups on the model grid (TableCellColumnLookups.cpp) ----
  // The row's cell covering the column; nil when none does.
  static TdxTableCell* GetCellByColumnIndex(const TdxTableRow* ARow, int32_t AColumnIndex);
  // The cell covering the column when it is that cell's last column, else
  // the cell before it; nil when there is none.
  static TdxTableCell* GetCellByEndColumnIndex(const TdxTableRow* ARow, int32_t AColumnIndex);
  // Every cell overlapping the columns, in order, each once; stops at a
  // column no cell covers.
  static std::vector<TdxTableCell*> GetCellsByIntervalColumnIndex(const TdxTableRow* ARow,
                                                                  int32_t AStartColumnIndex,
                                                                  int32_t AEndColumnIndex);

  // ---- The borders drawn on a cell's sides (TableCellBorderSources.cpp) ----
  // Between two cells of a row without cell spacing, the stronger of the
  // two borders; otherwise the cell's own.
  const TdxBorderInfo* GetLeftBorderSource(const TdxTableCell* ACell) const;
  const TdxBorderInfo* GetRightBorderSource(const TdxTableCell* ACell) const;
  // The widest of those along the cell's vertical merge, model units. The
  // right side always reads the layout grid.
  static int32_t GetLeftBorderWidth(const TdxTableCellVerticalBorderCalculator& ACalculator,
                                    const TdxTableCell* ACell, bool ALayoutIndex);
  static int32_t GetRightBorderWidth(const TdxTableCellVerticalBorderCalculator& ACalculator,
                                     const TdxTableCell* ACell);

private:
  TdxTable* FTable;
};

} // namespace zendrel
