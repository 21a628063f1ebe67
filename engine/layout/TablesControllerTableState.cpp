#include "engine/layout/TablesControllerTableState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Exceptions.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/layout/BottomTextIndentCalculator.h"
#include "engine/layout/Row.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/TableCellColumnController.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/layout/TableViewInfoManager.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorderAccessor.h"
#include "engine/tables/TableBorderCalculator.h"
#include "engine/tables/TableGrid.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/VerticalBorderPositions.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

// A missing width, or one of another type such as Nil or Auto, counts as 0, so callers can add and
// compare results without checks of their own.
int32_t ModelUnitsOrZero(const TdxWidthUnit* AUnit) {
  return AUnit && AUnit->Type() == TdxWidthUnitType::ModelUnits ? AUnit->Value() : 0;
}

int32_t WidthOf(const TdxBorderBase* ABorder) {
  return ABorder ? TdxTableBorderCalculator::GetActualWidth(ABorder) : 0;
}

} // namespace

// Prepares the cells' grid rectangles only. StartTable does not run, so there is no view info
// manager and the accessors that go through it answer null.
TdxTablesControllerTableState::TdxTablesControllerTableState(TdxRowsController* ARowsController,
                                                             TdxTableCell* AStartCell)
    : TdxTablesControllerTableState(nullptr, ARowsController, AStartCell) {}

// The delegated constructor has filled the cell rectangles by the time StartTable runs in the
// body, and StartTable relies on them.
TdxTablesControllerTableState::TdxTablesControllerTableState(TdxTablesController* ATablesController,
                                                             TdxTableCell* AStartCell,
                                                             bool AFirstContentInParentCell,
                                                             bool ASimpleView)
    : TdxTablesControllerTableState(ATablesController, ATablesController->RowsController(),
                                    AStartCell) {
  StartTable(AFirstContentInParentCell, ASimpleView);
}

TdxTablesControllerTableState::TdxTablesControllerTableState(TdxTablesController* ATablesController,
                                                             TdxRowsController* ARowsController,
                                                             TdxTableCell* AStartCell)
    : TdxTablesControllerStateBase(ATablesController, ARowsController),
      FUnitConverter(AStartCell->DocumentModel()->ToDocumentLayoutUnitConverter()),
      FVerticalBordersCalculator(AStartCell->Table()), FCurrentRow(AStartCell->Row()),
      FCurrentCell(AStartCell), FHorizontalBordersCalculator(AStartCell->Table()) {
  // CurrentTable reads FCurrentCell, so this has to wait until the start cell is set.
  PrepareCellsBounds();
}

TdxTablesControllerTableState::~TdxTablesControllerTableState() {
  // The cell column controller and its parent hold each other: the link
  // goes with the table.
  if (TdxTableCellColumnController* controller = CellColumnController())
    controller->SetParent(nullptr);
}

const TdxTableGrid* TdxTablesControllerTableState::GetTableGrid() const {
  return FTableViewInfoManager ? FTableViewInfoManager->GetTableGrid() : nullptr;
}

TdxTableCellVerticalAnchor*
TdxTablesControllerTableState::GetRowStartAnchor(int32_t ARowIndex) const {
  return FTableViewInfoManager ? FTableViewInfoManager->GetRowStartAnchor(ARowIndex) : nullptr;
}

// Gives the fraction of a unit lost when the text's top was rounded to ATop. With the row line at
// 100, an indent of 7 and remainders of 0.3 and 0.4, an ATop of 107 gives 0.7. An ATop of 120
// differs by more than a unit, so it is not taken for this text's top and gives 0.
double TdxTablesControllerTableState::GetCellTextTopRemainder(int32_t ATop) const {
  if (!FCurrentCell)
    return 0;
  const TdxTableCellVerticalAnchor* anchor =
      GetRowStartAnchor(GetCellBounds(FCurrentCell).RowIndex);
  if (!anchor)
    return 0;
  const double remainder = static_cast<double>(anchor->VerticalPosition()) +
                           anchor->BottomTextIndent() + anchor->PositionRemainder() +
                           anchor->IndentRemainder() - ATop;
  return std::abs(remainder) < 1 ? remainder : 0;
}

TdxTableCellColumnController* TdxTablesControllerTableState::CellColumnController() const {
  return FTableViewInfoManager ? FTableViewInfoManager->ColumnController() : nullptr;
}

// Null once LeaveCurrentTable has cleared the cell, so code that still needs the table must fetch
// it earlier.
TdxTable* TdxTablesControllerTableState::CurrentTable() const {
  return FCurrentCell ? FCurrentCell->Table() : nullptr;
}

// Just the cells of this state's own table have an entry. Asking for a cell of a nested or
// enclosing table raises an internal error.
const TdxLayoutGridRectangle&
TdxTablesControllerTableState::GetCellBounds(const TdxTableCell* ACell) const {
  auto it = FCellsBounds.find(ACell);
  if (it == FCellsBounds.end())
    RaiseInternalError();
  return it->second;
}

// The writable form of the same entry. The map is a member of this non-const state, so the cast
// removes no real constness.
TdxLayoutGridRectangle& TdxTablesControllerTableState::CellBoundsOf(const TdxTableCell* ACell) {
  return const_cast<TdxLayoutGridRectangle&>(GetCellBounds(ACell));
}

// Twice the stored value, because both cells at an inner edge give up that much: a spacing of 15
// makes a gap of 30.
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

// Columns are counted in grid columns, not cells: a row with GridBefore 1 and spans of 2 and 1 has
// its cells at columns 1 and 3. The pixel bounds stay empty here until CalculateInitialPositions
// fills them.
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
  // Row spans need a second pass, since CalculateRowSpan looks up the rectangles of cells in lower
  // rows.
  for (auto& [cell, rectangle] : FCellsBounds) {
    switch (cell->VerticalMerging()) {
    case TdxMergingState::None:
      rectangle.RowSpan = 1;
      break;
    // A continuing cell is covered by the cell that starts the merge, so it owns no rows.
    // FinishCurrentCell still treats it as one row high.
    case TdxMergingState::Continue:
      rectangle.RowSpan = 0;
      break;
    default:
      rectangle.RowSpan = CalculateRowSpan(rectangle);
    }
  }
}

// Counts downwards while each next row has a continuing cell with the same column and the same
// column span. A merge that starts in row 2 and continues in rows 3 and 4 but not in row 5 gives
// 3. A continuing cell of another width does not belong to the group, and the first row without a
// match ends it.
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
  // The order matters: this call writes each cell's left-aligned x bounds, and the next one shifts
  // those same bounds by the row's alignment. A second aligned pass without a fresh first one
  // would shift them twice.
  TdxSortedIntegerList initial = CalculateInitialPositions(ALeftOffset);
  TdxSortedIntegerList aligned = CalculateAlignedPositions(ASimpleView);
  return std::make_unique<TdxVerticalBorderPositions>(std::move(initial), std::move(aligned));
}

// A column counts as at least 1 unit wide, so no cell collapses to nothing: widths of 0, 40 and 60
// add up to 101. Columns outside the grid are ignored, and the 64-bit sum is clamped on return.
int32_t TdxTablesControllerTableState::GetColumnsWidth(const TdxTableGrid& AGrid,
                                                       int32_t AFirstColumn, int32_t ACount) {
  int64_t result = 0;
  const int32_t count = AGrid.Columns().Count();
  for (int32_t i = std::max(AFirstColumn, 0); i < AFirstColumn + ACount && i < count; ++i)
    result += std::max(AGrid.GetColumn(i)->Width(), 1);
  return ClampToInt32(result);
}

// Places all rows as if left-aligned. With ALeftOffset -5 and columns of 40 and 60, two cells lie
// at -5 to 35 and 35 to 95, and FTableRight becomes 95. Tops and bottoms stay 0, as the vertical
// place comes from the row lines.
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
    // The first row assigns instead of comparing, so neither an earlier value nor a default of 0
    // can outlast a table whose right edge is negative.
    FTableRight = i == 0 ? x : std::max(FTableRight, x);
  }
  return result;
}

// Uses the right edge of the widest row, not of ARow, so rows with the same alignment move
// together. With a maximum width of 500 and a right edge of 300, centring moves by 100 and right
// alignment by 200 before the margin correction. A right edge of 600 centres at -50, or at 0 when
// AKeepNonNegative is set; right alignment may still go negative.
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

// Shifts the stored rectangles in place, so it may run once per row after
// CalculateInitialPositions.
void TdxTablesControllerTableState::AddRowBorderPositions(TdxSortedIntegerList& APositions,
                                                          TdxTableRow* ARow, int32_t AOffset) {
  const TdxTableCellCollection& cells = ARow->Cells();
  for (int32_t j = 0; j < cells.Count(); ++j) {
    TdxLayoutGridRectangle& rectangle = CellBoundsOf(cells[j]);
    rectangle.Bounds.Offset(AOffset, 0);
    APositions.Add(rectangle.Bounds.Left);
  }
  // Each cell starts where the one before it ends, so the last right edge is the one border not
  // yet added.
  if (cells.Count() > 0)
    APositions.Add(CellBoundsOf(cells[cells.Count() - 1]).Bounds.Right);
}

TdxSortedIntegerList
TdxTablesControllerTableState::CalculateAlignedPositions(bool AKeepNonNegative) {
  TdxSortedIntegerList result;
  const TdxTableRowCollection& rows = CurrentTable()->Rows();
  for (int32_t i = 0; i < rows.Count(); ++i)
    AddRowBorderPositions(result, rows[i], GetRowOffset(rows[i], AKeepNonNegative));
  // Indexes move whenever a smaller position is added, so they are read only after every row has
  // put in its borders. Over the positions 0, 30, 50 and 100, a cell from 0 to 50 spans 2 columns,
  // a row starting at 30 has GridBefore 1, and a row ending at 50 has GridAfter 1.
  for (int32_t i = 0; i < rows.Count(); ++i) {
    TdxTableRow* row = rows[i];
    const TdxTableCellCollection& cells = row->Cells();
    // A row without cells has no edges to look up and keeps its layout properties as they are.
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

// A top-level table moves left by its first cell's left margin, so that the cell's text meets the
// paragraph text. A nested table, or one matched to the text edge, moves right by half its border
// instead. With a margin of 108 and a border of 15, the results are -108 and 7, in model units.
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

// The result is relative to the column's left edge and has no height, because the stored bounds
// have none; callers add the column's offset where they need absolute positions.
TRect TdxTablesControllerTableState::CalculateCellBounds(const TdxTableCell* ACell) const {
  const TdxLayoutGridRectangle& rectangle = GetCellBounds(ACell);
  TRect result = rectangle.Bounds;
  const int32_t a = FUnitConverter->ToLayoutUnits(GetActualCellTopMargin(ACell));
  const int32_t b = FUnitConverter->ToLayoutUnits(WidthOf(ACell->GetActualTopCellBorder()));
  TdxTableCellVerticalAnchor* anchor = GetRowStartAnchor(rectangle.RowIndex);
  // The row line plus its indent is where the text starts, so the cell's top lies above that by
  // its top margin and border. A line at 100 with an indent of 9, a margin of 5 and a border of 2
  // gives 102, and CalculateTextBounds comes back down to 109. Without a line the text starts at
  // 0.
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
    // Spacing insets the cell fully at the table's outer edges and by half at inner ones, where
    // the neighbour gives the other half. With s 15, borders of 4 and units converting one to one,
    // the full inset is 32. The first of two cells 200 wide then loses 32 and 16 and keeps 152.
    int32_t l = FUnitConverter->ToLayoutUnits(2 * s + g / 2);
    const int32_t m = FUnitConverter->ToLayoutUnits(2 * s + h / 2);
    if (c != 0)
      l /= 2;
    const int32_t width = result.Width() - l - (c + e == f + 1 ? m : m / 2);
    result.Left += l;
    // Insets larger than the cell leave it 1 unit wide, so Right never falls left of Left.
    result.Right = result.Left + (width < 0 ? 1 : width);
  }
  return result;
}

// At the sides the margin and the inner half of the border overlap and the larger one counts: a
// margin of 10 beside a border of 30 insets the text by 15. At the top they are added, which
// undoes what CalculateCellBounds subtracted.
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
  // When the side insets use up the whole cell, the text gets a width of 0 rather than a negative
  // one.
  result.Right =
      result.Left + std::max(0, ACellRect.Width() - FUnitConverter->ToLayoutUnits(left + right));
  result.Bottom = result.Top + ACellRect.Height();
  return result;
}

} // namespace zendrel

// ---- The table's flow ---------------------------------------------------------------------

namespace zendrel {

namespace {

// The indent below row line ASeparator and its border segments.
int32_t BottomTextIndent(TdxTablesControllerTableState* AState, TdxTable* ATable,
                         int32_t ASeparator,
                         std::unique_ptr<TdxHorizontalCellBordersInfoList>& ABorders,
                         double* AExactIndent = nullptr) {
  // Callers store the exact indent minus this whole one as the anchor's indent remainder, so 7.4
  // against 7 keeps 0.4 for GetCellTextTopRemainder.
  return TdxBottomTextIndentCalculatorBase::CreateCalculator(AState, ATable, ASeparator)
      ->CalculateBottomTextIndent(ABorders, AExactIndent);
}

} // namespace

void TdxTablesControllerTableState::MoveCurrentRowTo(int32_t ATop) {
  TdxRow* row = RowsController()->CurrentRow();
  TRect bounds = row->Bounds();
  bounds.Offset(0, ATop - bounds.Top);
  row->SetBounds(bounds);
}

void TdxTablesControllerTableState::StartTable(bool AFirstContentInParentCell, bool ASimpleView) {
  TdxRowsController* rows = RowsController();
  TdxTablesController* tables = TablesController();
  TdxTable* table = CurrentTable();
  // This runs from the constructor, before the state can be pushed, so State() is still the one
  // below. If that is a table, its manager becomes the parent of the new one; a top-level table
  // gets no parent.
  auto* enclosing = dynamic_cast<TdxTablesControllerTableState*>(tables->State());
  FTableViewInfoManager = tables->CreateTableViewInfoManager(
      enclosing ? enclosing->TableViewInfoManager() : nullptr, tables->PageController(), rows);

  const int32_t relative = CalculateModelRelativeIndent(table);
  const TdxWidthUnit* tableIndent = table->TableIndent();
  // The table indent counts for left-aligned tables only; GetRowOffset places centred and
  // right-aligned rows by the free width instead.
  const int32_t indent = table->TableAlignment() == TdxRichEditTableRowAlignment::Left
                             ? ModelUnitsOrZero(tableIndent)
                             : 0;
  int32_t leftOffset = FUnitConverter->ToLayoutUnits(indent + relative);
  TdxTableRow* firstRow = table->FirstRow();
  const int32_t rightMargin =
      FUnitConverter->ToLayoutUnits(GetActualCellRightMargin(firstRow->FirstCell()));
  const int32_t c =
      rows->MatchHorizontalTableIndentsToTextEdge()
          ? FUnitConverter->ToLayoutUnits(TdxTableCellVerticalBorderCalculator::GetRightBorderWidth(
                FVerticalBordersCalculator, firstRow->LastCell()))
          : 0;
  TdxCurrentHorizontalPositionController* positions = rows->HorizontalPositionController();
  int32_t top = rows->CurrentRow()->Bounds().Top;
  TdxWidthUnitType widthType = TdxWidthUnitType::Nil;
  int32_t widthValue = 0;
  table->GetActualPreferredWidth(widthType, widthValue);
  TdxTableViewInfo* part;
  TdxTextArea textArea;
  if (table->TableLayout() == TdxRichEditTableLayoutType::Autofit &&
      (widthType == TdxWidthUnitType::Nil || widthType == TdxWidthUnitType::Auto)) {
    // An autofit table with no preferred width can shrink, so any spot at least 1 unit wide will
    // do. The row moves first, because the part is then sized by the text area found there.
    top = positions->MoveCurrentRowDownToFitTable(1, top);
    textArea = positions->GetTextAreaForTable();
    part = FTableViewInfoManager->StartNewTable(
        table, leftOffset, rightMargin, AFirstContentInParentCell, textArea, FMaxTableWidth);
  } else {
    // Any other table is measured against the whole column first. The row then moves down to where
    // the column's full width is free, and the text area is read again there for the offset below.
    const TRect& column = rows->CurrentColumn()->Bounds();
    textArea = TdxTextArea::Create(column.Left, column.Right - c);
    part = FTableViewInfoManager->StartNewTable(
        table, leftOffset, rightMargin, AFirstContentInParentCell, textArea, FMaxTableWidth);
    top = positions->MoveCurrentRowDownToFitTable(column.Width(), top);
    textArea = positions->GetTextAreaForTable();
  }
  TdxColumn* column = rows->CurrentColumn();
  // From here x positions are relative to the column. With the column at 50 and the text area
  // starting at 80, the table moves right by a further 30.
  const int32_t columnLeft = column->Bounds().Left;
  part->SetTextAreaOffset(textArea.Start - columnLeft);
  leftOffset += textArea.Start - columnLeft;
  // This needs the grid from the manager and raises an error without one. It also fills the x
  // bounds that CalculateCellBounds reads further down.
  part->SetVerticalBorderPositions(CreateVerticalBorderPositions(leftOffset, ASimpleView));
  part->SetLeftOffset(leftOffset);
  part->SetModelRelativeIndent(relative);

  FCurrentRow = FCurrentCell->Row();
  std::unique_ptr<TdxHorizontalCellBordersInfoList> borders;
  double exactIndent = 0;
  const int32_t bottomIndent = BottomTextIndent(this, table, 0, borders, &exactIndent);
  // Kept for a rollback: LeaveCurrentTable gives the row these bounds back when the table has to
  // start again, so they are taken before MoveCurrentRowTo changes them.
  FRowBoundsBeforeTableStart = rows->CurrentRow()->Bounds();
  auto* start = new TdxTableCellVerticalAnchor(top, bottomIndent, std::move(borders));
  TdxColumn* above = rows->CurrentColumn();
  start->SetRemainders(rows->GetCarriedRemainder(top, above ? above->Rows()->Last() : nullptr),
                       exactIndent - bottomIndent);
  // The line must be set before CalculateCellBounds, which takes the tops of row 0 from it. The
  // manager takes over the raw pointer.
  FTableViewInfoManager->SetRowSeparator(0, start);

  const TRect cellRect = CalculateCellBounds(FCurrentCell);
  TRect absolute = cellRect;
  absolute.Offset(columnLeft, 0);
  const TRect textRect = CalculateTextBounds(FCurrentCell, cellRect);
  // The rows controller's present column controller becomes the parent of the new one, and
  // LeaveCurrentTable puts it back. In between, rows flow in a column as wide as the cell's text.
  RefPtr<TdxTableCellColumnController> controller(
      new TdxTableCellColumnController(rows->ColumnController(), column, textRect.Left,
                                       textRect.Top, textRect.Width(), part, FCurrentCell));
  rows->SetColumnController(controller.Get());
  FTableViewInfoManager->SetColumnController(controller.Get());
  FTableViewInfoManager->StartNextCell(FCurrentCell, absolute, GetCellBounds(FCurrentCell),
                                       textRect);
  MoveCurrentRowTo(textRect.Top);
  // The cell's bottom starts at the top of its text, since UpdateCurrentCellBottom can only move
  // it down from there.
  TdxTableCellVerticalAnchor* anchor = part->TopAnchor();
  FTableViewInfoManager->SetCurrentCellBottom(anchor->VerticalPosition() +
                                              anchor->BottomTextIndent());
  rows->SetCurrentColumn(controller->GetStartColumn());
  rows->OnCellStart();
  // A count of 0 makes CanFitRowToColumn judge the next row as the first one of its cell.
  FCurrentCellRowCount = 0;
}

// Climbs through parent cells until the level is no deeper than this table's: from a level 2 cell,
// a level 0 table is two steps up. The result can be null or belong to another table, so callers
// compare its table before using it.
TdxTableCell* TdxTablesControllerTableState::CellOfThisLevel(TdxTableCell* ACell) const {
  const int32_t level = CurrentTable()->NestedLevel();
  TdxTableCell* cell = ACell;
  while (cell && cell->Table()->NestedLevel() > level)
    cell = cell->Table()->ParentCell();
  return cell;
}

void TdxTablesControllerTableState::EnsureCurrentCell(TdxTableCell* ACell) {
  TdxTablesController* tables = TablesController();
  if (FRestartFrom == TdxRestartFrom::CellStart) {
    TdxTableCell* cell = CellOfThisLevel(ACell);
    if (!cell || cell->Table() != CurrentTable())
      RaiseInternalError();
    // After a rollback the cell is started even if it equals FCurrentCell, because its rows were
    // dropped. FRestartFrom is cleared only afterwards, as StartCell reads it to skip finishing
    // the old cell.
    StartCell(cell);
    FRestartFrom = TdxRestartFrom::NoRestart;
    // The paragraph that formatting restarts from may lie in a table nested in this cell, which
    // then has to be opened too.
    if (ACell->Table()->NestedLevel() > CurrentTable()->NestedLevel())
      tables->StartNewTable(ACell);
    return;
  }
  if (ACell == FCurrentCell)
    return;
  TdxTable* table = CurrentTable();
  // No cell, or the cell around this table, means the table has ended. The method returns at once
  // after leaving, because the stack owns this state and may already have dropped it.
  if (!ACell || ACell == table->ParentCell()) {
    tables->LeaveCurrentTable(ACell);
    return;
  }
  if (ACell->Table() == table) {
    StartCell(ACell);
    return;
  }
  if (ACell->Table()->NestedLevel() > table->NestedLevel()) {
    TdxTableCell* cell = CellOfThisLevel(ACell);
    // The nested table may sit in a later cell of this table, which is started first, or under a
    // different table of this level, which ends this one.
    if (cell != FCurrentCell) {
      if (!cell || cell->Table() != table) {
        tables->LeaveCurrentTable(ACell);
        return;
      }
      StartCell(cell);
    }
    tables->StartNewTable(ACell);
    return;
  }
  // What remains is a cell of another table, at this level or further out.
  tables->LeaveCurrentTable(ACell);
}

void TdxTablesControllerTableState::StartCell(TdxTableCell* ACell) {
  TdxRowsController* rows = RowsController();
  // On a restart the old cell's content has been removed, so finishing it would write a row line
  // for rows that are gone.
  if (FRestartFrom == TdxRestartFrom::NoRestart) {
    FTableViewInfoManager->OnCurrentCellChanged();
    FinishCurrentCell();
  }
  FCurrentCell = ACell;
  FCurrentRow = ACell->Row();
  const int32_t r = FCurrentRow->IndexInTable();
  TdxTableCellVerticalAnchor* startAnchor = FTableViewInfoManager->GetRowStartAnchor(r);
  // Usually finishing the row above has already set this line. If not, one is made at the bottom
  // of the cell just finished, which is why CurrentCellBottom is not reset until later.
  if (!startAnchor) {
    EnsureRowStartAnchor();
    startAnchor = FTableViewInfoManager->GetRowStartAnchor(r);
    if (!startAnchor)
      RaiseInternalError();
  }
  const TdxLayoutGridRectangle& grid = GetCellBounds(ACell);
  const TRect cellRect = CalculateCellBounds(ACell);
  FTableViewInfoManager->BeforeStartNextCell(ACell, grid);
  TdxTableCellColumnController* controller = CellColumnController();
  TRect absolute = cellRect;
  if (TdxColumn* parent = controller->GetCurrentParentColumn())
    absolute.Offset(parent->Bounds().Left, 0);
  const TRect textRect = CalculateTextBounds(ACell, cellRect);
  FTableViewInfoManager->StartNextCell(ACell, absolute, grid, textRect);
  // Cells of a row stand side by side, so each starts again in the column where the row began,
  // even if the previous cell ran on into later columns.
  controller->StartNewCell(FTableViewInfoManager->GetRowStartColumn(r), textRect.Left, textRect.Top,
                           textRect.Width(), ACell);
  rows->SetCurrentColumn(controller->GetStartColumn());
  rows->OnCellStart();
  MoveCurrentRowTo(textRect.Top);
  // Without this reset the new cell would inherit the previous cell's bottom, and a short cell
  // would become as tall as its neighbour.
  FTableViewInfoManager->SetCurrentCellBottom(startAnchor->VerticalPosition() +
                                              startAnchor->BottomTextIndent());
  FTableViewInfoManager->OnCurrentCellChanged();
  FCurrentCellRowCount = 0;
}

void TdxTablesControllerTableState::EnsureRowStartAnchor() {
  const int32_t s = FCurrentCell->RowIndex();
  std::unique_ptr<TdxHorizontalCellBordersInfoList> borders;
  double exactIndent = 0;
  const int32_t indent = BottomTextIndent(this, CurrentTable(), s, borders, &exactIndent);
  // FCurrentCell is already the new cell here, while the bottom is still that of the cell before
  // it.
  const int32_t position = FTableViewInfoManager->CurrentCellBottom();
  auto anchor = std::make_unique<TdxTableCellVerticalAnchor>(position, indent, std::move(borders));
  anchor->SetRemainders(0, exactIndent - indent);
  anchor->SetTopTextIndent(FUnitConverter->ToLayoutUnits(GetActualCellTopMargin(FCurrentCell)));
  // The part where the line first occurs and the current one each keep an
  // anchor of their own.
  FTableViewInfoManager->SetRowSeparator(s,
                                         anchor->CloneWithNewVerticalPosition(position).release());
  FTableViewInfoManager->SetRowSeparatorForCurrentTableViewInfo(s, anchor.release());
}

// Turns the cell's content bottom into the row line below it. The first cell to reach that line
// creates it; later ones can only keep it or push it down, so the row ends up as tall as its
// tallest cell, unless an exact height sets the bottom.
void TdxTablesControllerTableState::FinishCurrentCell() {
  if (!FCurrentCell)
    return;
  const int32_t a = FUnitConverter->ToLayoutUnits(GetActualCellBottomMargin(FCurrentCell));
  int32_t bottom = FTableViewInfoManager->CurrentCellBottom() + a;
  // The cell's last row and its bottom margin unrounded, rounded once: the
  // window's pixels otherwise round both up row after row of a table.
  double remainder = 0;
  if (RowsController()->CarriesRowRemainders()) {
    TdxColumn* column = RowsController()->CurrentColumn();
    const TdxRow* last = column ? column->Rows()->Last() : nullptr;
    const int32_t cellBottom = FTableViewInfoManager->CurrentCellBottom();
    // The cell's height followed its last row as it filled, before the
    // row's height was rounded: a unit lower, the row still ends the cell.
    const bool lastEnds = last && last->Bounds().Bottom <= cellBottom &&
                          last->Bounds().Bottom >= static_cast<int64_t>(cellBottom) - 1;
    const double unrounded =
        (lastEnds ? last->Bounds().Bottom + static_cast<double>(last->BottomRemainder())
                  : static_cast<double>(cellBottom)) +
        FUnitConverter->ToLayoutUnitsAsPrinted(GetActualCellBottomMargin(FCurrentCell));
    // With a row bottom of 100, a remainder of 0.4 and a margin of 5.3, the sum 105.7 rounds to
    // 106 and leaves -0.3 to carry on. Rounding the parts separately would give 105.
    bottom = ClampToInt32(std::llround(unrounded));
    remainder = unrounded - bottom;
  }
  // Remembered to see later whether a height or a neighbour moved the bottom. The remainder
  // belongs to the content's own bottom and is replaced by 0 for any other.
  const int32_t contentBottom = bottom;
  bool exact = false;
  const TdxLayoutGridRectangle& grid = GetCellBounds(FCurrentCell);
  const int32_t span = std::max(grid.RowSpan, 1);
  // A row height applies only to cells one row high; a merged cell's content spreads over several
  // rows.
  if (span == 1) {
    const TdxRowHeight* height = FCurrentRow->Height();
    if (height && height->Type() != TdxHeightUnitType::Auto) {
      const int32_t cellTop = FTableViewInfoManager->GetCurrentCellTop();
      const int32_t h = FUnitConverter->ToLayoutUnits(height->Value());
      // From a cell top of 200 and a height of 40, a minimum turns a bottom of 225 into 240 but
      // leaves 260 alone, while an exact height gives 240 for both.
      if (height->Type() == TdxHeightUnitType::Minimum) {
        if (bottom - cellTop < h)
          bottom = cellTop + h;
      } else {
        bottom = cellTop + h;
        exact = true;
      }
    }
  }
  TdxTableCellVerticalAnchor* existing = FTableViewInfoManager->GetBottomCellAnchor(FCurrentCell);
  const int32_t s = FTableViewInfoManager->GetBottomCellRowSeparatorIndex(FCurrentCell, span);
  TdxTableCellVerticalAnchor* anchor;
  if (existing) {
    // Makes room for a larger bottom margin than the line has allowed for so far: a line at 300
    // with an allowance of 5 goes to at least 307 for a margin of 12. An exact height is not
    // stretched this way.
    if (existing->TopTextIndent() < a && !exact)
      bottom = std::max(bottom, existing->VerticalPosition() + a - existing->TopTextIndent());
    TdxTableCellVerticalAnchor temporary(
        bottom, existing->BottomTextIndent(),
        TdxHorizontalCellBordersInfoList::Clone(existing->CellBorders()));
    temporary.SetRemainders(bottom == contentBottom ? remainder : 0.0, existing->IndentRemainder());
    std::unique_ptr<TdxTableCellVerticalAnchor> lower =
        TdxTableCellColumnController::GetMaxAnchor(existing, &temporary);
    lower->SetTopTextIndent(std::max(a, 0));
    anchor = lower.release();
  } else {
    std::unique_ptr<TdxHorizontalCellBordersInfoList> borders;
    double exactIndent = 0;
    const int32_t indent = BottomTextIndent(this, CurrentTable(), s, borders, &exactIndent);
    auto created = std::make_unique<TdxTableCellVerticalAnchor>(bottom, indent, std::move(borders));
    created->SetTopTextIndent(a);
    created->SetRemainders(bottom == contentBottom ? remainder : 0.0, exactIndent - indent);
    // The clone and the anchor set below are separate objects because each is handed over to an
    // owner of its own.
    FTableViewInfoManager->SetRowSeparator(s,
                                           created->CloneWithNewVerticalPosition(bottom).release());
    anchor = created.release();
  }
  FTableViewInfoManager->SetRowSeparatorForCurrentTableViewInfo(s, anchor);
  FCurrentCellRowCount = 0;
  // Includes margin and row height now, so EnsureRowStartAnchor can place a missing line here.
  FTableViewInfoManager->SetCurrentCellBottom(bottom);
}

// The bottom only grows, so updates may come in any order. Once the table has been left, they do
// nothing.
void TdxTablesControllerTableState::UpdateCurrentCellBottom(int32_t ABottom) {
  if (FCurrentCell)
    FTableViewInfoManager->SetCurrentCellBottom(
        std::max(FTableViewInfoManager->CurrentCellBottom(), ABottom));
}

void TdxTablesControllerTableState::UpdateCurrentCellHeight(TdxRow* ARow) {
  if (ARow)
    UpdateCurrentCellBottom(ARow->Bounds().Bottom);
}

bool TdxTablesControllerTableState::IsFirstTableRowViewInfoInColumn() const {
  return FTableViewInfoManager->IsFirstTableRowViewInfoInColumn();
}

// The first row of a cell is harder to place than later ones: it may force the whole table row to
// move, and a break of an enclosing table may apply to it. The breaks read here are those recorded
// by the rollback below, so a second pass over the same content decides differently from the
// first.
TdxCanFitCurrentRowToColumnResult
TdxTablesControllerTableState::CanFitRowToColumn(int32_t ALastTextRowBottom, TdxColumn* AColumn) {
  using TTableFit = TdxCanFitCurrentRowToColumnResult;
  TdxTablesController* tables = TablesController();
  TdxTableViewInfoManager* manager = FTableViewInfoManager.get();
  int32_t anchorIndex = 0;
  if (tables->IsInfinityHeight(manager->GetCurrentTopLevelTableViewInfoIndex(), anchorIndex)) {
    if (CurrentTable()->NestedLevel() > 0 || manager->GetCurrentCellTopAnchorIndex() < anchorIndex)
      return TTableFit::RowFitted;
    manager->SetCurrentCellHasContent();
    return TTableFit::PlainRowNotFitted;
  }
  const int32_t columnBottom = AColumn->Bounds().Bottom;
  // A later row in the cell stops at the part's recorded break, or at the column's bottom if there
  // is none.
  if (FCurrentCellRowCount != 0) {
    int32_t bottom = columnBottom;
    if (!tables->GetTableBreak(CurrentTable(), manager->GetCurrentTableViewInfoIndex(), bottom))
      bottom = columnBottom;
    // Ending exactly on the limit still fits: with a limit of 500, a bottom of 500 passes and 501
    // does not.
    return bottom < ALastTextRowBottom ? TTableFit::PlainRowNotFitted : TTableFit::RowFitted;
  }
  bool hasBreak = false;
  int32_t bottom = columnBottom;
  // Breaks are skipped when the part's first row in the column is being filled, and the column's
  // bottom alone decides.
  if (!manager->IsFirstTableRowViewInfoInColumn()) {
    TdxTableCell* cell = FCurrentCell;
    TdxTableViewInfoManager* level = manager;
    // Climbs outwards only while the cell is at the very top of a table that is the first content
    // of its parent cell. In that case the tops belong together, and a break of the outer table
    // concerns this row as well.
    while (cell && level) {
      hasBreak =
          tables->GetTableBreak(cell->Table(), level->GetCurrentTableViewInfoIndex(), bottom);
      if (!hasBreak)
        bottom = columnBottom;
      // The first row of a cell merged over several rows is accepted whatever its height, unless a
      // recorded break lies exactly at the cell's top.
      if (cell->VerticalMerging() == TdxMergingState::Restart &&
          cell->GetVerticalSpanCells().size() > 1) {
        if (!hasBreak || level->GetCurrentCellTop() != bottom)
          return TTableFit::RowFitted;
      }
      if (hasBreak || level->GetCurrentCellTopAnchorIndex() != 0 ||
          !level->IsCurrentCellViewInfoFirst() || !level->IsFirstContentInParentCell())
        break;
      level = level->GetParentTableViewInfoManager();
      cell = cell->Table()->ParentCell();
    }
  }
  // With no break recorded yet, an overflow is reported as the first row's, a different answer
  // from the one given below when a known break is crossed.
  if (!hasBreak)
    return columnBottom < ALastTextRowBottom ? TTableFit::FirstCellRowNotFitted
                                             : TTableFit::RowFitted;
  if (bottom < ALastTextRowBottom) {
    manager->SetCurrentCellHasContent();
    return TTableFit::PlainRowNotFitted;
  }
  return TTableFit::RowFitted;
}

// Moves up until no other cell in the row continues a merge from above, so that no merged cell is
// cut. From row 4, a cell merged since row 2 leads to row 2, and a cell there merged since row 1
// leads on to row 1. The index only falls, so the loop ends by row 0.
int32_t TdxTablesControllerTableState::GetRollbackRowIndex() const {
  TdxTable* table = CurrentTable();
  int32_t r = FCurrentCell->RowIndex();
  while (r > 0) {
    int32_t next = r;
    TdxTableRow* row = table->Rows()[r];
    for (int32_t j = 0; j < row->Cells().Count(); ++j) {
      TdxTableCell* cell = row->Cells()[j];
      if (cell == FCurrentCell || cell->VerticalMerging() != TdxMergingState::Continue)
        continue;
      if (TdxTableCell* first = table->GetFirstCellInVerticalMergingGroup(cell))
        next = std::min(next, first->RowIndex());
    }
    if (next == r)
      break;
    r = next;
  }
  return r;
}

// Null when no row from ARowIndex up to the first has a cell that starts content; the caller then
// restarts the whole table. An index past the end counts as the last row.
TdxTableCell* TdxTablesControllerTableState::GetRollbackTargetCell(TdxTable* ATable,
                                                                   int32_t ARowIndex) {
  // Files hold rows whose cells all continue a merge: formatting restarts
  // at the nearest earlier row that starts a cell.
  for (int32_t r = std::min(ARowIndex, ATable->Rows().Count() - 1); r >= 0; --r) {
    const TdxTableCellCollection& cells = ATable->Rows()[r]->Cells();
    for (int32_t j = 0; j < cells.Count(); ++j)
      if (cells[j]->VerticalMerging() != TdxMergingState::Continue)
        return cells[j];
  }
  return nullptr;
}

int32_t TdxTablesControllerTableState::RollbackToStartOfRowTableOnFirstCellRowColumnOverfull(
    bool AFirstTableRowViewInfoInColumn, bool AInnerMostTable) {
  TdxTablesController* tables = TablesController();
  TdxTableViewInfoManager* manager = FTableViewInfoManager.get();
  TdxTable* table = CurrentTable();
  const bool nested = table->NestedLevel() > 0;
  int32_t invalidRow = 0;
  // The part already starts its column, so a break would gain nothing. A top-level table records
  // the part as unlimited in height up to this line; a nested one keeps row 0, and so leaves and
  // lets the state below decide.
  if (AFirstTableRowViewInfoInColumn) {
    if (!nested) {
      tables->AddInfinityTableBreak(manager->GetCurrentTableViewInfoIndex(),
                                    manager->GetCurrentCellBottomAnchorIndex());
      invalidRow = GetRollbackRowIndex();
    }
  } else {
    // Only the innermost table records where it broke; the tables around it roll back their rows
    // without adding a break.
    if (AInnerMostTable)
      tables->AddTableBreak(table, manager->GetCurrentTableViewInfoIndex(),
                            manager->GetCurrentCellTop());
    invalidRow = GetRollbackRowIndex();
  }
  TdxTableCell* target = invalidRow > 0 ? GetRollbackTargetCell(table, invalidRow) : nullptr;
  if (target)
    invalidRow = target->RowIndex();
  else
    invalidRow = 0;
  manager->RemoveAllInvalidRowsOnColumnOverfull(invalidRow);
  // Earlier rows survive, so the table stays open and the next EnsureCurrentCell restarts at the
  // target cell.
  if (invalidRow > 0) {
    FRestartFrom = TdxRestartFrom::CellStart;
    return target->StartParagraphIndex();
  }
  FRestartFrom = TdxRestartFrom::TableStart;
  // Read before leaving, as are table and nested: LeaveCurrentTable clears FCurrentCell, and
  // ReturnToPrevState may destroy this state, after which no member can be used.
  const int32_t p = table->FirstRow()->FirstCell()->StartParagraphIndex();
  LeaveCurrentTable(true, nested);
  tables->ReturnToPrevState();
  return nested ? -1 : p;
}

void TdxTablesControllerTableState::AfterMoveRowToNextColumn() {
  FTableViewInfoManager->AfterMoveRowToNextColumn();
  // The bottom reached in the old column would otherwise remain the maximum in the new one and
  // stretch the cell there.
  FTableViewInfoManager->SetCurrentCellBottom(0);
  FCurrentCellRowCount = 0;
  FTableViewInfoManager->OnCurrentCellChanged();
}

// The order is fixed: finishing the cell and the table needs FCurrentCell, so it is cleared only
// afterwards. Before a restart neither is finished, because the content is about to be laid out
// again.
void TdxTablesControllerTableState::LeaveCurrentTable(bool ABeforeRestart, bool ARollbackParent) {
  TdxRowsController* rows = RowsController();
  if (!ABeforeRestart) {
    FinishCurrentCell();
    FinishTable();
  }
  FTableViewInfoManager->LeaveCurrentTable(ABeforeRestart);
  TdxTableCellColumnController* controller = CellColumnController();
  rows->SetColumnController(controller->Parent());
  FCurrentCell = nullptr;
  // After a normal end the flow goes on in the last column the table reached. A top-level restart
  // goes back to the first one, where the table began, while a nested one stays in the current
  // parent column for the outer table's own rollback.
  TdxColumn* column = !ABeforeRestart   ? controller->GetLastParentColumn()
                      : ARollbackParent ? controller->GetCurrentParentColumn()
                                        : controller->GetFirstParentColumn();
  rows->SetCurrentColumn(column);
  TdxRow* row = rows->CurrentRow();
  if (ABeforeRestart) {
    row->SetBounds(FRowBoundsBeforeTableStart);
  } else {
    // The row goes directly below the table and gets the column's full width again in place of the
    // cell's, keeping its left edge and height.
    const TRect& old = row->Bounds();
    const int32_t top = FTableViewInfoManager->GetLastTableBottom();
    const TRect& bounds = column->Bounds();
    row->SetBounds(TRect{old.Left, top, old.Left + bounds.Width(), top + old.Height()});
  }
}

void TdxTablesControllerTableState::FinishTable() {
  TdxTableViewInfoManager* manager = FTableViewInfoManager.get();
  TdxTableViewInfos& parts = manager->GetTableViewInfos();
  if (!manager->GetParentTableViewInfoManager())
    manager->FixColumnOverflow();
  for (TdxTableViewInfo* part : parts)
    part->Complete(0);
  // A first part left without cells, as when the first row has moved on whole, is taken out of its
  // column. The next part drops its link to it first, and the local reference keeps the part alive
  // during the removal.
  if (parts.Count() > 1 && parts[0]->Cells().Empty()) {
    RefPtr<TdxTableViewInfo> first(parts[0]);
    parts[1]->SetPrevTableViewInfo(nullptr);
    if (TdxColumn* column = first->TopLevelColumn())
      column->RemoveTableViewInfoWithContent(first.Get());
  }
  // Breaks last until the outermost table is done: if an outer table rolls back, its nested tables
  // are laid out again and must find the breaks recorded for them.
  if (CurrentTable() && CurrentTable()->NestedLevel() == 0)
    TablesController()->RemoveAllTableBreaks();
}

} // namespace zendrel
