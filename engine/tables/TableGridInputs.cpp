/*
 * Values the grid calculators need are read straight from a table, row or cell and handed on as
 * plain types. Width units pass through ValueOf, which copies type and value and turns a missing
 * unit into Nil with 0, so callers need no null check on units. The table, row or cell itself is
 * dereferenced at once and must not be null.
 */
#include "engine/tables/TableGridInputs.h"

#include "engine/formatting/Borders.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"

namespace zendrel {

// Multiplying before dividing keeps the fraction: 100 × 2 / 3 gives 66, while dividing 2 by 3
// first would give 0.
int32_t MulDivClamped(int64_t A, int64_t B, int64_t C) {
  if (C == 0)
    return 0;
  // |A|, |B| and |C| stay below 2^32 for 32-bit inputs, so the product fits.
  return ClampToInt32(A * B / C);
}

namespace TableGridInputs {

namespace {

TdxWidthValue ValueOf(const TdxWidthUnit* AUnit) {
  return AUnit ? TdxWidthValue{AUnit->Type(), AUnit->Value()} : TdxWidthValue();
}

} // namespace

TdxWidthValue TablePreferredWidth(const TdxTable* ATable) {
  TdxWidthValue result;
  ATable->GetActualPreferredWidth(result.Type, result.Value);
  return result;
}

TdxRichEditTableLayoutType TableLayout(const TdxTable* ATable) {
  return ATable->TableLayout();
}

int32_t GridBefore(const TdxTableRow* ARow) {
  return ARow->GridBefore();
}
int32_t GridAfter(const TdxTableRow* ARow) {
  return ARow->GridAfter();
}
TdxWidthValue WidthBefore(const TdxTableRow* ARow) {
  return ValueOf(ARow->WidthBefore());
}
TdxWidthValue WidthAfter(const TdxTableRow* ARow) {
  return ValueOf(ARow->WidthAfter());
}
// Only the number is kept: a missing unit and a unit holding 0 both read as 0, and the caller
// cannot tell the unit type.
int32_t CellSpacing(const TdxTableRow* ARow) {
  return ValueOf(ARow->CellSpacing()).Value;
}

int32_t ColumnSpan(const TdxTableCell* ACell) {
  return ACell->ColumnSpan();
}
TdxWidthValue PreferredWidth(const TdxTableCell* ACell) {
  return ValueOf(ACell->PreferredWidth());
}
bool NoWrap(const TdxTableCell* ACell) {
  return ACell->NoWrap();
}
TdxMergingState VerticalMerging(const TdxTableCell* ACell) {
  return ACell->VerticalMerging();
}
int32_t LeftMargin(const TdxTableCell* ACell) {
  return ValueOf(ACell->GetActualLeftMargin()).Value;
}
int32_t RightMargin(const TdxTableCell* ACell) {
  return ValueOf(ACell->GetActualRightMargin()).Value;
}
const TdxBorderBase* LeftBorder(const TdxTableCell* ACell) {
  return ACell->GetActualLeftCellBorder();
}
const TdxBorderBase* RightBorder(const TdxTableCell* ACell) {
  return ACell->GetActualRightCellBorder();
}

} // namespace TableGridInputs

} // namespace zendrel
