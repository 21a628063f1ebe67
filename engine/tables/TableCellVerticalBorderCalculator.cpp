/*
 * Finds where cells sit on a table's grid by walking a row and adding up column spans, taken
 * either from the model or from the layout. The way from a cell to its column and the way from a
 * column to a cell use the same sums, so a vertical merge is followed by looking up the top cell's
 * start column in the rows below. Nothing is cached between calls.
 */
#include "engine/tables/TableCellVerticalBorderCalculator.h"

#include <algorithm>

#include "engine/tables/Table.h"
#include "engine/tables/TableRowProperties.h"

namespace zendrel {

namespace {

int64_t RowGridBefore(const TdxTableRow* ARow, bool ALayoutIndex) {
  return ALayoutIndex ? const_cast<TdxTableRow*>(ARow)->LayoutProperties().GridBefore
                      : ARow->GridBefore();
}

int64_t CellSpan(TdxTableCell* ACell, bool ALayoutIndex) {
  return ALayoutIndex ? ACell->LayoutProperties().ColumnSpan : ACell->ColumnSpan();
}

int32_t Clamped(int64_t AColumn) {
  return static_cast<int32_t>(std::clamp<int64_t>(AColumn, 0, MaxTableGridColumnCount));
}

} // namespace

int32_t TdxTableCellVerticalBorderCalculator::GetStartColumnIndex(const TdxTableCell* ACell,
                                                                  bool ALayoutIndex) {
  const TdxTableRow* row = ACell->Row();
  if (!row)
    return 0;
  int64_t column = RowGridBefore(row, ALayoutIndex);
  const TdxTableCellCollection& cells = row->Cells();
  // With a grid before of 1 and spans of 2 and 3, the third cell starts at 1 + 2 + 3 = 6.
  for (int32_t i = 0; i < cells.Count() && cells[i] != ACell; ++i)
    column = std::min<int64_t>(column + CellSpan(cells[i], ALayoutIndex), MaxTableGridColumnCount);
  return Clamped(column);
}

TdxTableCell* TdxTableCellVerticalBorderCalculator::GetCellByStartColumnIndex(
    const TdxTableRow* ARow, int32_t AColumnIndex, bool ALayoutIndex) {
  int64_t column = RowGridBefore(ARow, ALayoutIndex);
  const TdxTableCellCollection& cells = ARow->Cells();
  int32_t i = 0;
  // With cells starting at 0, 2 and 4, column 3 passes the first two and gives the cell at 4.
  while (i < cells.Count() && column < AColumnIndex) {
    column += CellSpan(cells[i], ALayoutIndex);
    ++i;
  }
  return i < cells.Count() ? cells[i] : nullptr;
}

std::vector<TdxTableCell*>
TdxTableCellVerticalBorderCalculator::GetVerticalSpanCells(const TdxTableCell* ACell,
                                                           bool ALayoutIndex) {
  return GetVerticalSpanCells(ACell, GetStartColumnIndex(ACell, ALayoutIndex), ALayoutIndex);
}

std::vector<TdxTableCell*> TdxTableCellVerticalBorderCalculator::GetVerticalSpanCells(
    const TdxTableCell* ACell, int32_t AStartColumnIndex, bool ALayoutIndex) {
  std::vector<TdxTableCell*> result{const_cast<TdxTableCell*>(ACell)};
  // A cell that continues a merge, or has no row, yields just itself.
  if (ACell->VerticalMerging() != TdxMergingState::Restart || !ACell->Row())
    return result;
  for (TdxTableRow* row = ACell->Row()->Next(); row; row = row->Next()) {
    TdxTableCell* cell = GetCellByStartColumnIndex(row, AStartColumnIndex, ALayoutIndex);
    if (!cell || cell->VerticalMerging() != TdxMergingState::Continue)
      break;
    result.push_back(cell);
  }
  return result;
}

} // namespace zendrel
