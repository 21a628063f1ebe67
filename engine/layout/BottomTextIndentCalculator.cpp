/*
 * Adds up the borders, top margins and cell spacing under a row separator in model units and
 * converts the sum to layout units at the end. CreateCalculator picks the subclass from the cell
 * spacing and the separator's place. The public CalculateBottomTextIndent then runs that
 * subclass's core, which takes the largest need among the cells or border segments. With cell
 * spacing the rows on both sides of the separator are measured; without it, the shared border
 * segments of one row are.
 */
#include "engine/layout/BottomTextIndentCalculator.h"

#include <algorithm>

#include "engine/formatting/Borders.h"
#include "engine/layout/TablesControllerTableState.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorderAccessor.h"
#include "engine/tables/TableBorderCalculator.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

// A missing border counts as width 0, so the maxima below can take any cell's border as it comes.
int32_t IndentBorderWidthOf(const TdxBorderBase* ABorder) {
  return ABorder ? TdxTableBorderCalculator::GetActualWidth(ABorder) : 0;
}

// The table's own outer border counts unless it draws nothing.
int32_t OuterWidthOf(const TdxBorderBase* ABorder) {
  if (!ABorder)
    return 0;
  // The style is tested before the width, so a border of these styles adds 0 whatever width it
  // carries.
  switch (ABorder->Style()) {
  case TdxBorderLineStyle::Nil:
  case TdxBorderLineStyle::None:
  case TdxBorderLineStyle::Disabled:
    return 0;
  default:
    return IndentBorderWidthOf(ABorder);
  }
}

} // namespace

// The row index is held to the last row while the separator index stays as given: with 3 rows,
// separator 3 gives row 2. The table needs at least one row, or the row index becomes -1.
TdxBottomTextIndentCalculatorBase::TdxBottomTextIndentCalculatorBase(
    TdxTablesControllerTableState* AState, TdxTable* ATable, int32_t ARowSeparatorIndex)
    : FRowIndex(std::min(ARowSeparatorIndex, ATable->Rows().Count() - 1)),
      FRowSeparatorIndex(ARowSeparatorIndex), FState(AState), FTable(ATable) {}

std::unique_ptr<TdxBottomTextIndentCalculatorBase>
TdxBottomTextIndentCalculatorBase::CreateCalculator(TdxTablesControllerTableState* AState,
                                                    TdxTable* ATable, int32_t ARowSeparatorIndex) {
  const int32_t rowCount = ATable->Rows().Count();
  const int32_t rowIndex = std::min(ARowSeparatorIndex, rowCount - 1);
  // Spacing is tested before the bottom separator, so the spacing calculator must cope with a
  // separator below the last row itself.
  if (TdxTablesControllerTableState::GetActualCellSpacing(ATable->Rows()[rowIndex]) > 0)
    return std::make_unique<TdxSpacingBottomTextIndentCalculator>(AState, ATable,
                                                                  ARowSeparatorIndex);
  if (ARowSeparatorIndex >= rowCount)
    return std::make_unique<TdxNoSpacingLastAnchorBottomTextIndentCalculator>(AState, ATable,
                                                                              ARowSeparatorIndex);
  return std::make_unique<TdxNoSpacingBottomTextIndentCalculator>(AState, ATable,
                                                                  ARowSeparatorIndex);
}

int32_t TdxBottomTextIndentCalculatorBase::CalculateBottomTextIndent(
    std::unique_ptr<TdxHorizontalCellBordersInfoList>& ABorders, double* AExactIndent) {
  // Both results come from the same model sum, so they differ only in how that sum is rounded.
  const int32_t indent = CalculateBottomTextIndentCore(ABorders);
  if (AExactIndent)
    *AExactIndent = FState->UnitConverter().ToLayoutUnitsAsPrinted(indent);
  return FState->UnitConverter().ToLayoutUnits(indent);
}

// ---- With cell spacing -----------------------------------------------------------------

int32_t TdxSpacingBottomTextIndentCalculator::CalculateBottomTextIndentCore(
    std::unique_ptr<TdxHorizontalCellBordersInfoList>& ABorders) {
  // Drops any list the caller still holds from another separator.
  ABorders.reset();
  // With 3 rows, separator 0 asks for rows -1 and 0, and separator 3 for rows 2 and 3; the two
  // helpers answer for -1 and 3 with the table's outer borders.
  return CalculateBottomBorderWidth(FRowSeparatorIndex - 1) +
         CalculateTopBorderIndent(FRowSeparatorIndex) +
         TdxTablesControllerTableState::GetActualCellSpacing(FTable->Rows()[FRowIndex]);
}

int32_t TdxSpacingBottomTextIndentCalculator::CalculateBottomBorderWidth(int32_t ARowIndex) {
  if (ARowIndex < 0)
    return OuterWidthOf(FTable->GetActualTopBorder());
  int32_t result = 0;
  FTable->Rows()[ARowIndex]->Cells().ForEach([&](TdxTableCell* ACell) {
    result = std::max(result, IndentBorderWidthOf(ACell->GetActualBottomCellBorder()));
  });
  return result;
}

int32_t TdxSpacingBottomTextIndentCalculator::CalculateTopBorderIndent(int32_t ARowIndex) {
  if (ARowIndex >= FTable->Rows().Count())
    return OuterWidthOf(FTable->GetActualBottomBorder());
  int32_t result = 0;
  FTable->Rows()[ARowIndex]->Cells().ForEach([&](TdxTableCell* ACell) {
    // Border and margin are added per cell before the maximum is taken: borders 10 and 30 with
    // margins 50 and 20 give 60, not 30 + 50 = 80.
    result = std::max(result, IndentBorderWidthOf(ACell->GetActualTopCellBorder()) +
                                  TdxTablesControllerTableState::GetActualCellTopMargin(ACell));
  });
  return result;
}

// ---- Without cell spacing --------------------------------------------------------------

int32_t TdxNoSpacingBottomTextIndentCalculator::CalculateBottomTextIndentCore(
    std::unique_ptr<TdxHorizontalCellBordersInfoList>& ABorders) {
  ABorders = GetBordersInfo();
  int32_t result = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(ABorders->size()); ++i) {
    const TdxHorizontalCellBordersInfo& info = (*ABorders)[static_cast<size_t>(i)];
    // A segment without a border is skipped whole, so the margin of the cell below it does not
    // count either.
    if (info.Border())
      result = std::max(result, CalculateBorderIndent(info, i));
  }
  return result;
}

std::unique_ptr<TdxHorizontalCellBordersInfoList>
TdxNoSpacingBottomTextIndentCalculator::GetBordersInfo() {
  return FState->HorizontalBordersCalculator().GetTopBorders(FTable->Rows()[FRowIndex]);
}

int32_t TdxNoSpacingBottomTextIndentCalculator::CalculateBorderIndent(
    const TdxHorizontalCellBordersInfo& AInfo, int32_t) {
  return IndentBorderWidthOf(AInfo.Border()) +
         TdxTablesControllerTableState::GetActualCellTopMargin(AInfo.BelowCell());
}

std::unique_ptr<TdxHorizontalCellBordersInfoList>
TdxNoSpacingLastAnchorBottomTextIndentCalculator::GetBordersInfo() {
  return FState->HorizontalBordersCalculator().GetBottomBorders(FTable->Rows()[FRowIndex]);
}

int32_t TdxNoSpacingLastAnchorBottomTextIndentCalculator::CalculateBorderIndent(
    const TdxHorizontalCellBordersInfo& AInfo, int32_t) {
  // The width comes from the cell above, not from the segment's border; a segment with no cell
  // above adds 0.
  return AInfo.AboveCell() ? IndentBorderWidthOf(AInfo.AboveCell()->GetActualBottomCellBorder())
                           : 0;
}

} // namespace zendrel
