#include "engine/tables/TableGridInputs.h"

#include "engine/formatting/Borders.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"

namespace zendrel {

int32_t ClampToInt(int64_t AValue) {
  return static_cast<int32_t>(AValue < MinInt ? MinInt : AValue > MaxInt ? MaxInt : AValue);
}

int32_t MulDivClamped(int64_t A, int64_t B, int64_t C) {
  if (C == 0)
    return 0;
  // |A|, |B| and |C| stay below 2^32 for 32-bit inputs, so the product fits.
  return ClampToInt(A * B / C);
}

namespace TableGridInputs {

namespace {

TdxWidthValue ValueOf(const TdxWidthUnit* AUnit) {
  return AUnit ? TdxWidthValue{AUnit->Type(), AUnit->Value()} : TdxWidthValue();
}

} // namespace

TdxWidthValue TablePreferredWidth(const TdxTable* ATable) {
  TdxWidthValue result = ValueOf(ATable->TableProperties()->PreferredWidth());
  if (result.Type == TdxWidthUnitType::ModelUnits && result.Value == 0)
    return TdxWidthValue();
  return result;
}

TdxRichEditTableLayoutType TableLayout(const TdxTable* ATable) {
  return ATable->TableProperties()->TableLayout();
}

int32_t GridBefore(const TdxTableRow* ARow) { return ARow->Properties()->GridBefore(); }
int32_t GridAfter(const TdxTableRow* ARow) { return ARow->Properties()->GridAfter(); }
TdxWidthValue WidthBefore(const TdxTableRow* ARow) {
  return ValueOf(ARow->Properties()->WidthBefore());
}
TdxWidthValue WidthAfter(const TdxTableRow* ARow) {
  return ValueOf(ARow->Properties()->WidthAfter());
}

int32_t CellSpacing(const TdxTableRow* ARow) {
  TdxWidthValue spacing = ValueOf(ARow->Properties()->CellSpacing());
  if (ARow->Properties()->UseCellSpacing() || !ARow->Table())
    return spacing.Value;
  return ARow->Table()->TableProperties()->CellSpacing()->Value();
}

int32_t ColumnSpan(const TdxTableCell* ACell) { return ACell->ColumnSpan(); }
TdxWidthValue PreferredWidth(const TdxTableCell* ACell) {
  return ValueOf(ACell->Properties()->PreferredWidth());
}
bool NoWrap(const TdxTableCell* ACell) { return ACell->Properties()->NoWrap(); }
TdxMergingState VerticalMerging(const TdxTableCell* ACell) { return ACell->VerticalMerging(); }
int32_t LeftMargin(const TdxTableCell* ACell) {
  return ACell->Properties()->CellMargins()->Left()->Value();
}
int32_t RightMargin(const TdxTableCell* ACell) {
  return ACell->Properties()->CellMargins()->Right()->Value();
}
const TdxBorderBase* LeftBorder(const TdxTableCell* ACell) {
  return ACell->Properties()->Borders()->LeftBorder();
}
const TdxBorderBase* RightBorder(const TdxTableCell* ACell) {
  return ACell->Properties()->Borders()->RightBorder();
}

} // namespace TableGridInputs

} // namespace zendrel
