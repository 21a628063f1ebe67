/*
 * Describes which cells of a table are selected, as a list of cell intervals, one table row to an
 * interval. The list and the intervals keep the direction of the selection, so the first entry may
 * be the lowest row and a start index may lie right of its end; the normalized methods sort this
 * out by comparing the two ends. The tests for whole rows, whole tables and rectangles build on
 * those methods. The calculator supplies the starting state for a log position: a one-cell
 * collection inside a table, or a bare start record without a cell elsewhere.
 */
#include "engine/model/SelectedTableStructure.h"

#include <algorithm>
#include <cstdlib>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableRowProperties.h"

namespace zendrel {

namespace {

int32_t CellStart(const TdxTableCell* ACell) {
  return ACell->PieceTable()->Paragraphs()->GetItem(ACell->StartParagraphIndex())->LogPosition();
}

// Taken as the last position inside the cell, not the one after it; IsWholeCellSelected therefore
// adds 1 to get a length.
int32_t CellEnd(const TdxTableCell* ACell) {
  return ACell->PieceTable()->Paragraphs()->GetItem(ACell->EndParagraphIndex())->EndLogPosition();
}

// The cell of the row whose span covers the grid column; nil before the
// row's first cell and past its last.
TdxTableCell* CellCoveringColumn(const TdxTableRow* ARow, int32_t AColumnIndex) {
  // Grid columns are summed in 64 bits so that large spans cannot overflow. With GridBefore 1 and
  // spans 2 and 3, columns 1 and 2 give the first cell, 3 to 5 the second, and 0 or 6 nil.
  int64_t start = ARow->GridBefore();
  const TdxTableCellCollection& cells = ARow->Cells();
  for (int32_t i = 0; i < cells.Count(); ++i) {
    int64_t end = start + cells[i]->ColumnSpan();
    if (start <= AColumnIndex && AColumnIndex < end)
      return cells[i];
    start = end;
  }
  return nullptr;
}

} // namespace

// ---- TdxStartSelectedCellInTable ----

TdxStartSelectedCellInTable::TdxStartSelectedCellInTable(TdxTableCell* AFirstSelectedCell,
                                                         int32_t AOriginalStartLogPosition)
    : FFirstSelectedCell(AFirstSelectedCell) {
  SetOriginalStartLogPosition(AOriginalStartLogPosition);
}

// Reduces a table selection to its beginning: the first cell and the original log position are
// carried over, the intervals are not.
TdxStartSelectedCellInTable::TdxStartSelectedCellInTable(const TdxSelectedTableStructureBase& AOld)
    : TdxStartSelectedCellInTable(AOld.FirstSelectedCell(), AOld.OriginalStartLogPosition()) {}

void TdxStartSelectedCellInTable::SetFirstSelectedCell(TdxTableCell* AStartCell, int32_t APos) {
  FFirstSelectedCell = AStartCell;
  SetOriginalStartLogPosition(APos);
}

// ---- TdxSelectedCellsIntervalInRow ----

TdxSelectedCellsIntervalInRow::TdxSelectedCellsIntervalInRow(TdxTableRow* ARow,
                                                             int32_t AStartCellIndex,
                                                             int32_t AEndCellIndex)
    : FRow(ARow), FStartCellIndex(AStartCellIndex), FEndCellIndex(AEndCellIndex) {}

TdxTable* TdxSelectedCellsIntervalInRow::Table() const {
  return FRow->Table();
}

// The ends may be in either order: an interval from cell 3 to cell 1 has the normalized start 1
// and the normalized end 3.
int32_t TdxSelectedCellsIntervalInRow::NormalizedStartCellIndex() const {
  return std::min(FStartCellIndex, FEndCellIndex);
}

int32_t TdxSelectedCellsIntervalInRow::NormalizedEndCellIndex() const {
  return std::max(FStartCellIndex, FEndCellIndex);
}

// The interval holds plain indexes, so one may fall outside the row's cells; that gives null
// instead of an error, and callers have to check for it.
TdxTableCell* TdxSelectedCellsIntervalInRow::CellAt(int32_t AIndex) const {
  const TdxTableCellCollection& cells = FRow->Cells();
  return AIndex >= 0 && AIndex < cells.Count() ? cells[AIndex] : nullptr;
}

TdxTableCell* TdxSelectedCellsIntervalInRow::NormalizedStartCell() const {
  return CellAt(NormalizedStartCellIndex());
}

TdxTableCell* TdxSelectedCellsIntervalInRow::NormalizedEndCell() const {
  return CellAt(NormalizedEndCellIndex());
}

TdxTableCell* TdxSelectedCellsIntervalInRow::StartCell() const {
  return CellAt(FStartCellIndex);
}

TdxTableCell* TdxSelectedCellsIntervalInRow::EndCell() const {
  return CellAt(FEndCellIndex);
}

// The distance between the ends, one less than the number of cells: 0 for a single cell, 2 for
// cells 1 to 3.
int32_t TdxSelectedCellsIntervalInRow::NormalizedLength() const {
  return std::abs(FEndCellIndex - FStartCellIndex);
}

// Indexes without a cell add nothing. The sum is kept in 64 bits and capped at
// MaxTableGridColumnCount before it is narrowed.
int32_t TdxSelectedCellsIntervalInRow::GetNormalizedColumnSpan() const {
  int64_t result = 0;
  for (int32_t i = NormalizedStartCellIndex(); i <= NormalizedEndCellIndex(); ++i)
    if (TdxTableCell* cell = CellAt(i))
      result += cell->ColumnSpan();
  return static_cast<int32_t>(std::min<int64_t>(result, MaxTableGridColumnCount));
}

bool TdxSelectedCellsIntervalInRow::ContainsCell(const TdxTableCell* ACell) const {
  // Without this check a null argument would match an index that has no cell, since CellAt returns
  // null there.
  if (!ACell)
    return false;
  for (int32_t i = NormalizedStartCellIndex(); i <= NormalizedEndCellIndex(); ++i)
    if (CellAt(i) == ACell)
      return true;
  return false;
}

// ---- TdxSelectedCellsCollection ----

TdxSelectedCellsCollection::TdxSelectedCellsCollection(const TdxStartSelectedCellInTable& AOld)
    : TdxSelectedCellsCollection(AOld.FirstSelectedCell(), AOld.OriginalStartLogPosition()) {}

TdxSelectedCellsCollection::TdxSelectedCellsCollection(TdxTableCell* AFirstSelectedCell,
                                                       int32_t AOriginalStartLogPosition) {
  SetFirstSelectedCell(AFirstSelectedCell, AOriginalStartLogPosition);
}

// The new interval takes the place of the old one, so the other rows keep their indexes.
void TdxSelectedCellsCollection::SetItem(int32_t AIndex,
                                         std::unique_ptr<TdxSelectedCellsIntervalInRow> AValue) {
  FInnerList.Delete(AIndex);
  FInnerList.Insert(AIndex, std::move(AValue));
}

TdxSelectedCellsIntervalInRow* TdxSelectedCellsCollection::First() const {
  return RowsCount() > 0 ? FInnerList[0] : nullptr;
}

TdxSelectedCellsIntervalInRow* TdxSelectedCellsCollection::Last() const {
  return RowsCount() > 0 ? FInnerList[RowsCount() - 1] : nullptr;
}

int32_t TdxSelectedCellsCollection::GetNormalizedTopRowIndex() const {
  if (RowsCount() == 0)
    return 0;
  // Comparing the two ends is enough when the rows were added in one direction. Rows added as 5,
  // 4, 3 give list index 2 for the top; a single row gives 0.
  return First()->Row()->IndexInTable() < Last()->Row()->IndexInTable() ? 0 : RowsCount() - 1;
}

int32_t TdxSelectedCellsCollection::GetNormalizedBottomRowIndex() const {
  // Together with the 0 that GetNormalizedTopRowIndex returns for an empty list, -1 makes an empty
  // range.
  if (RowsCount() == 0)
    return -1;
  return GetNormalizedTopRowIndex() == 0 ? RowsCount() - 1 : 0;
}

TdxSelectedCellsIntervalInRow* TdxSelectedCellsCollection::NormalizedFirst() const {
  return RowsCount() > 0 ? FInnerList[GetNormalizedTopRowIndex()] : nullptr;
}

TdxSelectedCellsIntervalInRow* TdxSelectedCellsCollection::NormalizedLast() const {
  return RowsCount() > 0 ? FInnerList[GetNormalizedBottomRowIndex()] : nullptr;
}

TdxTableCell* TdxSelectedCellsCollection::TopLeftCell() const {
  TdxSelectedCellsIntervalInRow* first = NormalizedFirst();
  return first ? first->NormalizedStartCell() : nullptr;
}

// The cell where the selection began, not its upper left corner. For a selection from cell 3 of
// row 2 up to cell 1 of row 0 this is cell 3 of row 2, while TopLeftCell gives cell 1 of row 0.
TdxTableCell* TdxSelectedCellsCollection::FirstSelectedCell() const {
  return RowsCount() > 0 ? First()->StartCell() : nullptr;
}

// Stricter than a row count: one interval with a missing end cell makes the answer false.
bool TdxSelectedCellsCollection::IsNotEmpty() const {
  if (RowsCount() == 0)
    return false;
  for (int32_t i = 0; i < RowsCount(); ++i)
    if (!FInnerList[i]->StartCell() || !FInnerList[i]->EndCell())
      return false;
  return true;
}

bool TdxSelectedCellsCollection::SelectedOnlyOneCell() const {
  return RowsCount() == 1 && FInnerList[0]->NormalizedLength() == 0;
}

// Appends a one-cell interval and leaves those already in the list. A null cell adds nothing, but
// the log position is still stored.
void TdxSelectedCellsCollection::SetFirstSelectedCell(TdxTableCell* AStartCell, int32_t APos) {
  if (AStartCell)
    AddSelectedCells(AStartCell->Row(), AStartCell->IndexInRow(), AStartCell->IndexInRow());
  SetOriginalStartLogPosition(APos);
}

void TdxSelectedCellsCollection::AddSelectedCells(TdxTableRow* ARow, int32_t AStartCellIndex,
                                                  int32_t AEndCellIndex) {
  Add(std::make_unique<TdxSelectedCellsIntervalInRow>(ARow, AStartCellIndex, AEndCellIndex));
}

void TdxSelectedCellsCollection::Add(std::unique_ptr<TdxSelectedCellsIntervalInRow> AItem) {
  FInnerList.Add(std::move(AItem));
}

void TdxSelectedCellsCollection::Remove(TdxSelectedCellsIntervalInRow* AItem) {
  FInnerList.Remove(AItem);
}

// The rows come in list order, which need not be their order in the table.
std::vector<TdxTableRow*> TdxSelectedCellsCollection::GetSelectedTableRows() const {
  std::vector<TdxTableRow*> result;
  for (int32_t i = GetTopRowIndex(); i <= GetBottomRowIndex(); ++i)
    result.push_back(FInnerList[i]->Row());
  return result;
}

bool TdxSelectedCellsCollection::IsSelectedEntireTable() const {
  if (!IsNotEmpty())
    return false;
  // Decides by the two outer corners alone; the rows between them are not examined.
  TdxTableCell* first = NormalizedFirst()->NormalizedStartCell();
  TdxTableCell* last = NormalizedLast()->NormalizedEndCell();
  return first && last && first->IsFirstCellInTable() && last->IsLastCellInTable();
}

bool TdxSelectedCellsCollection::IsSelectedEntireTableRows() const {
  // Needed because the loop below would answer true for an empty list.
  if (RowsCount() == 0)
    return false;
  for (int32_t i = 0; i < RowsCount(); ++i) {
    TdxTableCell* start = FInnerList[i]->NormalizedStartCell();
    TdxTableCell* end = FInnerList[i]->NormalizedEndCell();
    if (!start || !end || !start->IsFirstCellInRow() || !end->IsLastCellInRow())
      return false;
  }
  return true;
}

// Compares only the number of intervals with the number of table rows, so it relies on each row
// having one interval. Which columns are covered plays no part.
bool TdxSelectedCellsCollection::IsSelectedEntireTableColumns() const {
  TdxTableCell* first = FirstSelectedCell();
  return IsNotEmpty() && first && first->Table() && RowsCount() == first->Table()->Rows().Count();
}

bool TdxSelectedCellsCollection::IsWholeCellSelected(const TdxTableCell* ACell) const {
  if (!ACell || RowsCount() == 0 || ACell->Table() != First()->Table())
    return false;
  // A single-cell interval can also mean that the caret or a piece of text is inside the cell, so
  // here the model's selection must cover the cell exactly. For a cell at positions 10..14 it has
  // to start at 10 and have length 5.
  if (SelectedOnlyOneCell()) {
    if (ACell != FirstSelectedCell())
      return false;
    // The cast is unchecked: the cell's model has to be a TdxDocumentModel.
    auto* model = static_cast<TdxDocumentModel*>(ACell->DocumentModel());
    TdxSelection* selection = model ? model->Selection() : nullptr;
    if (!selection || selection->PieceTable() != ACell->PieceTable())
      return false;
    int32_t start = CellStart(ACell);
    return selection->NormalizedStart() == start &&
           selection->Length() == CellEnd(ACell) - start + 1;
  }
  // With more than one cell selected, the first interval found for the cell's row gives the
  // answer.
  for (int32_t i = 0; i < RowsCount(); ++i)
    if (FInnerList[i]->Row() == ACell->Row())
      return FInnerList[i]->ContainsCell(ACell);
  return false;
}

int32_t TdxSelectedCellsCollection::GetSelectedRowsCount(int32_t AColumnIndex) const {
  int32_t result = 0;
  for (int32_t i = GetTopRowIndex(); i <= GetBottomRowIndex(); ++i) {
    TdxTableCell* cell = CellCoveringColumn(FInnerList[i]->Row(), AColumnIndex);
    // Continuation cells are skipped because their Restart cell already counts for the whole
    // merged group.
    if (!cell || cell->IsContinueVerticalMerging())
      continue;
    // Counts the full vertical span, even where it reaches below the selected rows. A Restart cell
    // spanning three rows and a plain cell under it give 3 + 0 + 0 + 1 = 4.
    if (cell->VerticalMerging() == TdxMergingState::Restart)
      result += static_cast<int32_t>(cell->GetVerticalSpanCells().size());
    else
      ++result;
  }
  return result;
}

bool TdxSelectedCellsCollection::IsSquare() const {
  if (!IsNotEmpty())
    return false;
  TdxTableCell* topLeft = TopLeftCell();
  TdxTableCell* topRight = NormalizedFirst()->NormalizedEndCell();
  if (!topLeft || !topRight)
    return false;
  // Rows can divide the same width into different cells, so the edges are compared as grid
  // columns, not as cell indexes.
  const int32_t first = topLeft->GetStartColumnIndexConsiderRowGrid();
  const int32_t last = topRight->GetEndColumnIndexConsiderRowGrid();
  for (int32_t i = GetTopRowIndex(); i <= GetBottomRowIndex(); ++i) {
    TdxTableCell* start = FInnerList[i]->NormalizedStartCell();
    TdxTableCell* end = FInnerList[i]->NormalizedEndCell();
    if (!start || !end || start->GetStartColumnIndexConsiderRowGrid() != first ||
        end->GetEndColumnIndexConsiderRowGrid() != last)
      return false;
  }
  // Equal edges do not rule out a merged cell that sticks out at the bottom. With two rows
  // selected, a column of plain cells counts 2, but a column whose second cell starts a three-row
  // merge counts 1 + 3 = 4, so the selection is not square.
  const int32_t rows = GetSelectedRowsCount(first);
  for (int32_t column = first + 1; column <= last; ++column)
    if (GetSelectedRowsCount(column) != rows)
      return false;
  return true;
}

// ---- TdxTableCellSelectionCalculator ----

TdxSelectedTableStructureBase*
TdxTableCellSelectionCalculator::CalculateStartCell(int32_t ALogPosition) const {
  int32_t paragraphIndex = FPieceTable->FindParagraphIndex(ALogPosition);
  TdxTableCell* cell = nullptr;
  // A position without a valid paragraph index is handled like one outside any table.
  if (paragraphIndex >= 0 && paragraphIndex < FPieceTable->Paragraphs()->Count())
    cell = FPieceTable->TableCellsManager()->GetCellByParagraphIndex(paragraphIndex);
  // Either result is a new object returned as a raw pointer, so the caller must take ownership.
  // Its dynamic type shows whether a cell was found.
  if (!cell)
    return new TdxStartSelectedCellInTable(nullptr, ALogPosition);
  return new TdxSelectedCellsCollection(cell, ALogPosition);
}

} // namespace zendrel
