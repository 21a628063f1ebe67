#include "engine/layout/TablesControllerTableState.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorderCalculator.h"
#include "engine/tables/TableGrid.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/VerticalBorderPositions.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

int32_t ModelUnitsOrZero(const TdxWidthUnit* AUnit) {
  return AUnit && AUnit->Type() == TdxWidthUnitType::ModelUnits ? AUnit->Value() : 0;
}

int32_t WidthOf(const TdxBorderBase* ABorder) {
  return ABorder ? TdxTableBorderCalculator::GetActualWidth(ABorder) : 0;
}

} // namespace

TdxTablesControllerTableState::TdxTablesControllerTableState(TdxRowsController* ARowsController,
                                                             TdxTableCell* AStartCell)
    : TdxTablesControllerStateBase(ARowsController),
      FUnitConverter(AStartCell->DocumentModel()->ToDocumentLayoutUnitConverter()),
      FVerticalBordersCalculator(AStartCell->Table()), FCurrentRow(AStartCell->Row()),
      FCurrentCell(AStartCell), FHorizontalBordersCalculator(AStartCell->Table()) {
  PrepareCellsBounds();
}

TdxTablesControllerTableState::~TdxTablesControllerTableState() = default;

TdxTable* TdxTablesControllerTableState::CurrentTable() const {
  return FCurrentCell ? FCurrentCell->Table() : nullptr;
}

const TdxLayoutGridRectangle&
TdxTablesControllerTableState::GetCellBounds(const TdxTableCell* ACell) const {
  auto it = FCellsBounds.find(ACell);
  if (it == FCellsBounds.end())
    RaiseInternalError();
  return it->second;
}

TdxLayoutGridRectangle& TdxTablesControllerTableState::CellBoundsOf(const TdxTableCell* ACell) {
  return const_cast<TdxLayoutGridRectangle&>(GetCellBounds(ACell));
}

int32_t TdxTablesControllerTableState::GetActualCellSpacing(const TdxTableRow* ARow) {
  return 2 * ModelUnitsOrZero(ARow->CellSpacing());
}

int32_t TdxTablesControllerTableState::GetActualCellTopMargin(const TdxTableCell* ACell) {
  return ACell ? ModelUnitsOrZero(ACell->GetActualTopMargin()) : 0;
}

int32_t TdxTablesControllerTableState::GetActualCellBottomMargin(const TdxTableCell* ACell) {
  return ACell ? ModelUnitsOrZero(ACell->GetActualBottomMargin()) : 0;
}

int32_t TdxTablesControllerTableState::GetActualCellLeftMargin(const TdxTableCell* ACell) {
  return ACell ? ModelUnitsOrZero(ACell->GetActualLeftMargin()) : 0;
}

int32_t TdxTablesControllerTableState::GetActualCellRightMargin(const TdxTableCell* ACell) {
  return ACell ? ModelUnitsOrZero(ACell->GetActualRightMargin()) : 0;
}

void TdxTablesControllerTableState::PrepareCellsBounds() {
  TdxTable* table = CurrentTable();
  FCellsBounds.clear();
  const TdxTableRowCollection& rows = table->Rows();
  for (int32_t i = 0; i < rows.Count(); ++i) {
    TdxTableRow* row = rows[i];
    int32_t column = row->GridBefore();
    for (int32_t j = 0; j < row->Cells().Count(); ++j) {
      TdxTableCell* cell = row->Cells()[j];
      const int32_t span = cell->ColumnSpan();
      FCellsBounds.emplace(cell, TdxLayoutGridRectangle(TRect{}, i, column, span));
      column += span;
    }
  }
  for (auto& [cell, rectangle] : FCellsBounds) {
    switch (cell->VerticalMerging()) {
    case TdxMergingState::None:
      rectangle.RowSpan = 1;
      break;
    case TdxMergingState::Continue:
      rectangle.RowSpan = 0;
      break;
    default:
      rectangle.RowSpan = CalculateRowSpan(rectangle);
    }
  }
}

int32_t TdxTablesControllerTableState::CalculateRowSpan(
    const TdxLayoutGridRectangle& AGridRectangle) const {
  const TdxTableRowCollection& rows = CurrentTable()->Rows();
  int32_t result = 1;
  for (int32_t i = AGridRectangle.RowIndex + 1; i < rows.Count(); ++i) {
    bool continues = false;
    for (int32_t j = 0; j < rows[i]->Cells().Count() && !continues; ++j) {
      TdxTableCell* cell = rows[i]->Cells()[j];
      if (cell->VerticalMerging() != TdxMergingState::Continue)
        continue;
      const TdxLayoutGridRectangle& other = GetCellBounds(cell);
      continues = other.ColumnIndex == AGridRectangle.ColumnIndex &&
                  other.ColumnSpan == AGridRectangle.ColumnSpan;
    }
    if (!continues)
      break;
    ++result;
  }
  return result;
}

std::unique_ptr<TdxVerticalBorderPositions>
TdxTablesControllerTableState::CreateVerticalBorderPositions(int32_t ALeftOffset,
                                                             bool ASimpleView) {
  TdxSortedIntegerList initial = CalculateInitialPositions(ALeftOffset);
  TdxSortedIntegerList aligned = CalculateAlignedPositions(ASimpleView);
  return std::make_unique<TdxVerticalBorderPositions>(std::move(initial), std::move(aligned));
}

int32_t TdxTablesControllerTableState::GetColumnsWidth(const TdxTableGrid& AGrid,
                                                       int32_t AFirstColumn, int32_t ACount) {
  int64_t result = 0;
  const int32_t count = AGrid.Columns().Count();
  for (int32_t i = std::max(AFirstColumn, 0); i < AFirstColumn + ACount && i < count; ++i)
    result += std::max(AGrid.GetColumn(i)->Width(), 1);
  return ClampToInt32(result);
}

TdxSortedIntegerList TdxTablesControllerTableState::CalculateInitialPositions(int32_t ALeftOffset) {
  const TdxTableGrid* grid = GetTableGrid();
  if (!grid)
    RaiseInternalError();
  TdxSortedIntegerList result;
  const TdxTableRowCollection& rows = CurrentTable()->Rows();
  for (int32_t i = 0; i < rows.Count(); ++i) {
    TdxTableRow* row = rows[i];
    int32_t x = ALeftOffset + GetColumnsWidth(*grid, 0, row->GridBefore());
    result.Add(x);
    for (int32_t j = 0; j < row->Cells().Count(); ++j) {
      TdxLayoutGridRectangle& rectangle = CellBoundsOf(row->Cells()[j]);
      const int32_t w = GetColumnsWidth(*grid, rectangle.ColumnIndex, rectangle.ColumnSpan);
      rectangle.Bounds = TRect{x, 0, x + w, 0};
      x += w;
      result.Add(x);
    }
    FTableRight = i == 0 ? x : std::max(FTableRight, x);
  }
  return result;
}

int32_t TdxTablesControllerTableState::GetRowOffset(TdxTableRow* ARow, bool AKeepNonNegative) {
  switch (ARow->TableRowAlignment()) {
  case TdxRichEditTableRowAlignment::Center: {
    const int32_t offset = (FMaxTableWidth - FTableRight) / 2;
    return AKeepNonNegative && offset < 0 ? 0 : offset;
  }
  case TdxRichEditTableRowAlignment::Right: {
    TdxTable* table = ARow->Table();
    int32_t result = FMaxTableWidth;
    // A top-level table's text lines up with the paragraph text, so its
    // right edge moves out by the first cell's left margin.
    if (table->NestedLevel() == 0 && table->FirstRow() && table->FirstRow()->FirstCell())
      result +=
          FUnitConverter->ToLayoutUnits(GetActualCellLeftMargin(table->FirstRow()->FirstCell()));
    return result - FTableRight;
  }
  default:
    return 0;
  }
}

void TdxTablesControllerTableState::AddRowBorderPositions(TdxSortedIntegerList& APositions,
                                                          TdxTableRow* ARow, int32_t AOffset) {
  const TdxTableCellCollection& cells = ARow->Cells();
  for (int32_t j = 0; j < cells.Count(); ++j) {
    TdxLayoutGridRectangle& rectangle = CellBoundsOf(cells[j]);
    rectangle.Bounds.Offset(AOffset, 0);
    APositions.Add(rectangle.Bounds.Left);
  }
  if (cells.Count() > 0)
    APositions.Add(CellBoundsOf(cells[cells.Count() - 1]).Bounds.Right);
}

TdxSortedIntegerList
TdxTablesControllerTableState::CalculateAlignedPositions(bool AKeepNonNegative) {
  TdxSortedIntegerList result;
  const TdxTableRowCollection& rows = CurrentTable()->Rows();
  for (int32_t i = 0; i < rows.Count(); ++i)
    AddRowBorderPositions(result, rows[i], GetRowOffset(rows[i], AKeepNonNegative));
  for (int32_t i = 0; i < rows.Count(); ++i) {
    TdxTableRow* row = rows[i];
    const TdxTableCellCollection& cells = row->Cells();
    if (cells.Count() == 0)
      continue;
    const int32_t first = result.IndexOf(GetCellBounds(cells[0]).Bounds.Left);
    const int32_t last = result.IndexOf(GetCellBounds(cells[cells.Count() - 1]).Bounds.Right);
    row->LayoutProperties().GridBefore = first;
    row->LayoutProperties().GridAfter = result.Count() - last - 1;
    for (int32_t j = 0; j < cells.Count(); ++j) {
      const TRect& bounds = GetCellBounds(cells[j]).Bounds;
      cells[j]->LayoutProperties().ColumnSpan =
          result.IndexOf(bounds.Right) - result.IndexOf(bounds.Left);
    }
  }
  return result;
}

int32_t TdxTablesControllerTableState::CalculateModelRelativeIndent(TdxTable* ATable) const {
  TdxTableCell* cell = ATable->FirstRow() ? ATable->FirstRow()->FirstCell() : nullptr;
  if (!cell)
    return 0;
  const int32_t half = TdxTableCellVerticalBorderCalculator::GetLeftBorderWidth(
                           FVerticalBordersCalculator, cell, false) /
                       2;
  const bool matchTextEdge =
      RowsController() && RowsController()->MatchHorizontalTableIndentsToTextEdge();
  if (ATable->NestedLevel() > 0 || matchTextEdge)
    return half;
  return -std::max(GetActualCellLeftMargin(cell), half);
}

TRect TdxTablesControllerTableState::CalculateCellBounds(const TdxTableCell* ACell) const {
  const TdxLayoutGridRectangle& rectangle = GetCellBounds(ACell);
  TRect result = rectangle.Bounds;
  const int32_t a = FUnitConverter->ToLayoutUnits(GetActualCellTopMargin(ACell));
  const int32_t b = FUnitConverter->ToLayoutUnits(WidthOf(ACell->GetActualTopCellBorder()));
  TdxTableCellVerticalAnchor* anchor = GetRowStartAnchor(rectangle.RowIndex);
  const int32_t top =
      anchor ? anchor->VerticalPosition() + anchor->BottomTextIndent() - a - b : -a - b;
  result.Offset(0, top - result.Top);
  const TdxTableRow* row = ACell->Row();
  const int32_t s = ModelUnitsOrZero(row->CellSpacing());
  if (s > 0) {
    const int32_t c = rectangle.ColumnIndex;
    const int32_t e = rectangle.ColumnSpan;
    const int32_t f = row->LastCell()->GetEndColumnIndexConsiderRowGrid();
    const int32_t g = TdxTableCellVerticalBorderCalculator::GetLeftBorderWidth(
        FVerticalBordersCalculator, ACell, true);
    const int32_t h = TdxTableCellVerticalBorderCalculator::GetRightBorderWidth(
        FVerticalBordersCalculator, ACell);
    int32_t l = FUnitConverter->ToLayoutUnits(2 * s + g / 2);
    const int32_t m = FUnitConverter->ToLayoutUnits(2 * s + h / 2);
    if (c != 0)
      l /= 2;
    const int32_t width = result.Width() - l - (c + e == f + 1 ? m : m / 2);
    result.Left += l;
    result.Right = result.Left + (width < 0 ? 1 : width);
  }
  return result;
}

TRect TdxTablesControllerTableState::CalculateTextBounds(const TdxTableCell* ACell,
                                                         const TRect& ACellRect) const {
  const int32_t w = WidthOf(ACell->GetActualTopCellBorder());
  const int32_t t = GetActualCellTopMargin(ACell);
  const int32_t lb = TdxTableCellVerticalBorderCalculator::GetLeftBorderWidth(
      FVerticalBordersCalculator, ACell, true);
  const int32_t rb =
      TdxTableCellVerticalBorderCalculator::GetRightBorderWidth(FVerticalBordersCalculator, ACell);
  const int32_t left = std::max(GetActualCellLeftMargin(ACell), lb / 2);
  const int32_t right = std::max(GetActualCellRightMargin(ACell), rb / 2);
  TRect result;
  result.Left = ACellRect.Left + FUnitConverter->ToLayoutUnits(left);
  result.Top = ACellRect.Top + FUnitConverter->ToLayoutUnits(w + t);
  result.Right =
      result.Left + std::max(0, ACellRect.Width() - FUnitConverter->ToLayoutUnits(left + right));
  result.Bottom = result.Top + ACellRect.Height();
  return result;
}

} // namespace zendrel
