// The borders drawn on the left and right side of a cell, and their widths
// along a vertical merge.
#include "engine/tables/TableCellVerticalBorderCalculator.h"

#include <algorithm>

#include "engine/formatting/Borders.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorderCalculator.h"
#include "engine/tables/TableProperties.h"

namespace zendrel {

namespace {

// A cell without a border object gives a null info here, which BorderWidthOf later counts as width
// 0.
const TdxBorderInfo* InfoOf(const TdxBorderBase* ABorder) {
  return ABorder ? ABorder->Info() : nullptr;
}

// Cells with spacing between them each draw their own borders.
bool HasCellSpacing(const TdxTableRow* ARow) {
  // Missing spacing, a value of 0 and any width type other than model units count as no spacing,
  // so neighbouring cells then share one edge.
  const TdxCellSpacing* spacing = ARow->CellSpacing();
  return spacing && spacing->Type() == TdxWidthUnitType::ModelUnits && spacing->Value() > 0;
}

int32_t BorderWidthOf(const TdxBorderInfo* ABorder) {
  return ABorder ? TdxTableBorderCalculator::GetActualWidth(ABorder) : 0;
}

} // namespace

// Without spacing the left edge is shared, so the previous cell's right border and this cell's
// left border are both handed to GetVerticalBorderSource to choose from. The first cell of a row,
// or a cell set apart by spacing, uses its own border alone. The result may be null.
const TdxBorderInfo*
TdxTableCellVerticalBorderCalculator::GetLeftBorderSource(const TdxTableCell* ACell) const {
  const TdxTableRow* row = ACell->Row();
  const int32_t index = ACell->IndexInRow();
  if (!HasCellSpacing(row) && index > 0)
    return TdxTableBorderCalculator::GetVerticalBorderSource(
        FTable, InfoOf(row->Cells()[index - 1]->GetActualRightCellBorder()),
        InfoOf(ACell->GetActualLeftCellBorder()));
  return InfoOf(ACell->GetActualLeftCellBorder());
}

// The mirror case: the next cell's left border competes with this cell's right one, and the last
// cell stands alone. The neighbour's border is the first argument here as well.
const TdxBorderInfo*
TdxTableCellVerticalBorderCalculator::GetRightBorderSource(const TdxTableCell* ACell) const {
  const TdxTableRow* row = ACell->Row();
  const int32_t index = ACell->IndexInRow();
  if (!HasCellSpacing(row) && index + 1 < row->Cells().Count())
    return TdxTableBorderCalculator::GetVerticalBorderSource(
        FTable, InfoOf(row->Cells()[index + 1]->GetActualLeftCellBorder()),
        InfoOf(ACell->GetActualRightCellBorder()));
  return InfoOf(ACell->GetActualRightCellBorder());
}

// Takes the widest left border among the cells merged vertically with ACell, because each row of
// the merge can meet a different neighbour. Widths of 15, 30 and 0 give 30. ALayoutIndex must go
// to both the start column and the span search, so that the two count columns in the same way.
int32_t TdxTableCellVerticalBorderCalculator::GetLeftBorderWidth(
    const TdxTableCellVerticalBorderCalculator& ACalculator, const TdxTableCell* ACell,
    bool ALayoutIndex) {
  int32_t result = 0;
  for (const TdxTableCell* cell :
       GetVerticalSpanCells(ACell, GetStartColumnIndex(ACell, ALayoutIndex), ALayoutIndex))
    result = std::max(result, BorderWidthOf(ACalculator.GetLeftBorderSource(cell)));
  return result;
}

int32_t TdxTableCellVerticalBorderCalculator::GetRightBorderWidth(
    const TdxTableCellVerticalBorderCalculator& ACalculator, const TdxTableCell* ACell) {
  int32_t result = 0;
  for (const TdxTableCell* cell :
       GetVerticalSpanCells(ACell, GetStartColumnIndex(ACell, true), true))
    result = std::max(result, BorderWidthOf(ACalculator.GetRightBorderSource(cell)));
  return result;
}

} // namespace zendrel
