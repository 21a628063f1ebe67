// The model-grid lookups of TdxTableCellVerticalBorderCalculator.
#include "engine/tables/TableCellVerticalBorderCalculator.h"

#include <algorithm>

#include "engine/tables/Table.h"
#include "engine/tables/TableGridInputs.h"

namespace zendrel {

namespace {

// The row's cell covering AColumn, with its start column in AStart.
TdxTableCell* FindCovering(const TdxTableRow* ARow, int64_t AColumn, int64_t& AStart) {
  // Cells start after the columns the row leaves free. With 1 column before and spans of 2 and 3,
  // the cells cover columns 1-2 and 3-5, so column 4 finds the second cell with AStart 3, and
  // column 0 finds nothing.
  int64_t column = TableGridInputs::GridBefore(ARow);
  const TdxTableCellCollection& cells = ARow->Cells();
  for (int32_t i = 0; i < cells.Count(); ++i) {
    // A span below 1 counts as one column, so the walk moves on at every cell.
    const int64_t span = std::max<int64_t>(1, TableGridInputs::ColumnSpan(cells[i]));
    if (column <= AColumn && AColumn < column + span) {
      AStart = column;
      return cells[i];
    }
    column += span;
    // True only when AColumn lies before the first cell; AStart is then left unchanged.
    if (column > AColumn)
      return nullptr;
  }
  return nullptr;
}

} // namespace

TdxTableCell* TdxTableCellVerticalBorderCalculator::GetCellByColumnIndex(const TdxTableRow* ARow,
                                                                         int32_t AColumnIndex) {
  int64_t start = 0;
  return FindCovering(ARow, AColumnIndex, start);
}

// Finds the last cell that ends at or before the column. With spans 2 and 3 from column 0, column
// 4 gives the second cell, column 3 falls inside it and gives the first, and column 0 gives null.
// A column no cell covers also gives null.
TdxTableCell* TdxTableCellVerticalBorderCalculator::GetCellByEndColumnIndex(const TdxTableRow* ARow,
                                                                            int32_t AColumnIndex) {
  int64_t start = 0;
  TdxTableCell* cell = FindCovering(ARow, AColumnIndex, start);
  if (!cell)
    return nullptr;
  const int64_t span = std::max<int64_t>(1, TableGridInputs::ColumnSpan(cell));
  if (AColumnIndex >= start + span - 1)
    return cell;
  const int32_t index = ARow->Cells().IndexOf(cell);
  return index > 0 ? ARow->Cells()[index - 1] : nullptr;
}

// Each step jumps to the column after the cell just found, so a wide cell is listed once. The list
// ends at the first uncovered column, and is empty if that is the start column or if the start
// lies after the end.
std::vector<TdxTableCell*> TdxTableCellVerticalBorderCalculator::GetCellsByIntervalColumnIndex(
    const TdxTableRow* ARow, int32_t AStartColumnIndex, int32_t AEndColumnIndex) {
  std::vector<TdxTableCell*> result;
  int64_t column = AStartColumnIndex;
  while (column <= AEndColumnIndex) {
    int64_t start = 0;
    TdxTableCell* cell = FindCovering(ARow, column, start);
    if (!cell)
      break;
    result.push_back(cell);
    column = start + std::max<int64_t>(1, TableGridInputs::ColumnSpan(cell));
  }
  return result;
}

} // namespace zendrel
