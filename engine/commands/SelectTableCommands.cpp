/*
 * Selects whole rows, whole columns or one cell of a table. Each command can take its target from
 * the caller or work it out from the current selection in ApplySelectionChange, before the base
 * class goes on with the change. ChangeSelection then turns the target into a selection and does
 * nothing if the target is missing. Rows and single cells are set through text positions, while
 * columns are handed to the selection as a pair of cells. Each path ends by validating the
 * selection against fields.
 */
#include "engine/commands/SelectTableCommands.h"

#include <algorithm>
#include <memory>

#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellVerticalBorderCalculator.h"

namespace zendrel {

namespace {

// Cells are stored as paragraph indexes, so the text position comes from the cell's first
// paragraph.
int32_t CellStartPosition(const TdxTableCell* ACell) {
  return ACell->PieceTable()->Paragraphs()->GetItem(ACell->StartParagraphIndex())->LogPosition();
}

// The position after the cell's last paragraph mark.
int32_t CellEndPosition(const TdxTableCell* ACell) {
  return ACell->PieceTable()->Paragraphs()->GetItem(ACell->EndParagraphIndex())->EndLogPosition() +
         1;
}

// Gives null when the selection holds another kind of cell structure or none, so callers test the
// result before using it.
TdxSelectedCellsCollection* CellsOf(TdxSelection* ASelection) {
  return dynamic_cast<TdxSelectedCellsCollection*>(ASelection->SelectedCells());
}

} // namespace

// Registers how to create the row and column selectors, so that code which knows only the selector
// types gets these commands. It has to run before the first selector is requested.
void RegisterTableSelectionCommandFactories() {
  TdxTableRowsSelector::RegisterFactory([](IdxRichEditControl* AControl) {
    return std::unique_ptr<TdxTableRowsSelector>(new TdxSelectTableRowCommand(AControl));
  });
  TdxTableColumnsSelector::RegisterFactory([](IdxRichEditControl* AControl) {
    return std::unique_ptr<TdxTableColumnsSelector>(new TdxSelectTableColumnsCommand(AControl));
  });
}

// ---- Rows ----

TdxDocumentLayoutDetailsLevel TdxSelectTableRowCommand::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

int32_t TdxSelectTableRowCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

bool TdxSelectTableRowCommand::ApplySelectionChange() {
  // The rows and indexes are derived from the selection only if the flag allows it; otherwise the
  // ones already set on the command are used.
  if (FCanCalculateExecutionParameters)
    CalculateExecutionParameters();
  return TdxRichEditSelectionCommand::ApplySelectionChange();
}

void TdxSelectTableRowCommand::CalculateExecutionParameters() {
  TdxSelection* selection = DocumentModel()->Selection();
  TdxSelectedCellsCollection* cells = CellsOf(selection);
  // Leaves the rows and indexes as they were; if no rows were ever set, ChangeSelection then does
  // nothing.
  if (!selection->IsWholeSelectionInOneTable() || !cells || cells->RowsCount() == 0)
    return;
  TdxSelectedCellsIntervalInRow* first = cells->NormalizedFirst();
  // Keeps the address of the table's own row collection, not a copy, so the table has to outlive
  // the command's use of it.
  SetRows(&first->Row()->Table()->Rows());
  SetStartRowIndex(first->Row()->IndexInTable());
  SetEndRowIndex(cells->NormalizedLast()->Row()->IndexInTable());
}

void TdxSelectTableRowCommand::ChangeSelection(TdxSelection* ASelection) {
  TdxTableRowCollection* rows = Rows();
  // Without rows (the selection is not inside one table) nothing is chosen.
  if (!rows || rows->Count() == 0)
    return;
  const int32_t last = rows->Count() - 1;
  // Brings indexes from outside into range: in a table of 4 rows, -1 becomes 0 and 9 becomes 3.
  // CreateSelectedCells relies on this, as it walks from one index to the other without checking
  // bounds.
  SetStartRowIndex(std::clamp(StartRowIndex(), 0, last));
  SetEndRowIndex(std::clamp(EndRowIndex(), 0, last));
  ASelection->ClearSelectionInTable();
  const int32_t lo = std::min(StartRowIndex(), EndRowIndex());
  const int32_t hi = std::max(StartRowIndex(), EndRowIndex());
  const int32_t p = CellStartPosition(rows->GetItem(lo)->FirstCell());
  const int32_t q = CellEndPosition(rows->GetItem(hi)->LastCell());
  // Keeps the direction of the selection. From row 4 up to row 2, the start is the position after
  // row 4's last cell and the end is the beginning of row 2's first cell.
  if (EndRowIndex() < StartRowIndex()) {
    ASelection->SetStart(q);
    ASelection->SetEnd(p);
  } else {
    ASelection->SetStart(p);
    ASelection->SetEnd(q);
  }
  std::unique_ptr<TdxSelectedCellsCollection> cells = CreateSelectedCells();
  // Ownership leaves the unique_ptr here, so the collection must not be freed by this function any
  // more.
  ASelection->SetSelectedCells(cells.release());
  ASelection->RemoveIntersectedSelectionItems(1);
  ValidateFieldSelection(ASelection, true);
}

// Adds the rows in the order of selection: start 5 and end 3 give 5, 4, 3. The exit test follows
// the adding, so equal indexes still yield one row.
std::unique_ptr<TdxSelectedCellsCollection> TdxSelectTableRowCommand::CreateSelectedCells() {
  auto result = std::make_unique<TdxSelectedCellsCollection>();
  const int32_t step = EndRowIndex() < StartRowIndex() ? -1 : 1;
  for (int32_t i = StartRowIndex();; i += step) {
    AddRowCells(result.get(), i);
    if (i == EndRowIndex())
      break;
  }
  return result;
}

void TdxSelectTableRowCommand::AddRowCells(TdxSelectedCellsCollection* ACollection,
                                           int32_t ARowIndex) {
  TdxTableRow* row = Rows()->GetItem(ARowIndex);
  // The cell interval is inclusive at both ends: a row of 3 cells is added as 0 to 2.
  ACollection->AddSelectedCells(row, 0, row->Cells().Count() - 1);
}

// ---- Columns ----

TdxDocumentLayoutDetailsLevel TdxSelectTableColumnsCommand::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

int32_t TdxSelectTableColumnsCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

bool TdxSelectTableColumnsCommand::ApplySelectionChange() {
  if (FCanCalculateExecutionParameters)
    CalculateExecutionParameters();
  return TdxRichEditSelectionCommand::ApplySelectionChange();
}

void TdxSelectTableColumnsCommand::CalculateExecutionParameters() {
  TdxSelection* selection = DocumentModel()->Selection();
  TdxSelectedCellsCollection* cells = CellsOf(selection);
  if (!selection->IsWholeSelectionInOneTable() || !cells || cells->RowsCount() == 0)
    return;
  SetRows(&cells->NormalizedFirst()->Row()->Table()->Rows());
  // Both start values lose to the first real cell. Rows that cover columns 1 to 2 and 0 to 3 give
  // 0 to 3, the widest span.
  int32_t start = MaxInt;
  int32_t end = -1;
  for (int32_t i = 0; i < cells->RowsCount(); ++i) {
    TdxSelectedCellsIntervalInRow* interval = cells->GetItem(i);
    // Column indexes are taken from the row grid and not from the cell's place in its row, because
    // rows with merged cells or an indent number their cells differently.
    if (TdxTableCell* cell = interval->NormalizedStartCell())
      start = std::min(start, cell->GetStartColumnIndexConsiderRowGrid());
    if (TdxTableCell* cell = interval->NormalizedEndCell())
      end = std::max(end, cell->GetEndColumnIndexConsiderRowGrid());
  }
  // No end cell was found in any row, so the column indexes keep their earlier values.
  if (end < 0)
    return;
  SetStartColumnIndex(start);
  SetEndColumnIndex(end);
}

// Takes the first row from the top that has a cell at the start column, since a row may be too
// short or begin further right. Null means that no row has one.
TdxTableCell* TdxSelectTableColumnsCommand::FindStartCell() {
  for (int32_t i = 0; i < Rows()->Count(); ++i)
    if (TdxTableCell* cell = TdxTableCellVerticalBorderCalculator::GetCellByColumnIndex(
            Rows()->GetItem(i), StartColumnIndex()))
      return cell;
  return nullptr;
}

TdxTableCell* TdxSelectTableColumnsCommand::FindEndCell(TdxTableRow* ARow, int32_t AColumnIndex) {
  // From the first row up there is no previous row: the search ends there.
  for (TdxTableRow* row = ARow; row; row = row->Previous()) {
    // For a vertically merged cell the top cell of its group is returned, so the selection is
    // built from the cell that begins the merge.
    if (TdxTableCell* cell =
            TdxTableCellVerticalBorderCalculator::GetCellByColumnIndex(row, AColumnIndex))
      return row->Table()->GetFirstCellInVerticalMergingGroup(cell);
    TdxTableCell* first = row->FirstCell();
    // The wanted column lies left of this row's first cell, so that cell is the nearest: column 0
    // in a row that begins at column 2 gives its first cell.
    if (first && AColumnIndex < first->GetStartColumnIndexConsiderRowGrid())
      return first;
  }
  return nullptr;
}

void TdxSelectTableColumnsCommand::ChangeSelection(TdxSelection* ASelection) {
  if (!Rows() || Rows()->Count() == 0)
    return;
  TdxTableCell* start = FindStartCell();
  TdxTableCell* end = FindEndCell(Rows()->First(), EndColumnIndex());
  // Both cells are looked up before the old selection is cleared, so a column that cannot be found
  // leaves the selection untouched.
  if (!start || !end)
    return;
  ASelection->ClearSelectionInTable();
  ASelection->ManuallySetTableSelectionStructureAndChangeSelection(start, end, true);
  ValidateFieldSelection(ASelection, true);
}

// ---- One cell ----

TdxDocumentLayoutDetailsLevel TdxSelectTableCellCommand::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

int32_t TdxSelectTableCellCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

bool TdxSelectTableCellCommand::ApplySelectionChange() {
  // A cell that is already set is kept; only without one is the selection consulted, and it must
  // lie in a single row of one table.
  if (!FCell) {
    TdxSelection* selection = DocumentModel()->Selection();
    TdxSelectedCellsCollection* cells = CellsOf(selection);
    if (selection->IsWholeSelectionInOneTable() && cells && cells->IsNotEmpty() &&
        cells->RowsCount() == 1) {
      TdxSelectedCellsIntervalInRow* interval = cells->First();
      // A square selection with a positive interval length is a block of cells. FCell then stays
      // null and ChangeSelection leaves the block as it is.
      const bool block = interval->NormalizedLength() > 0 && cells->IsSquare();
      if (!block)
        FCell = cells->TopLeftCell();
    }
  }
  return TdxRichEditSelectionCommand::ApplySelectionChange();
}

void TdxSelectTableCellCommand::ChangeSelection(TdxSelection* ASelection) {
  if (!FCell)
    return;
  ASelection->ClearSelectionInTable();
  ASelection->SetStart(CellStartPosition(FCell));
  // The end is the position after the cell's last paragraph mark, so the mark is part of the
  // selection.
  ASelection->SetEnd(CellEndPosition(FCell));
  ASelection->TryMergeByActiveSelection();
  // The start is read back from the selection, because the merge step before it may have changed
  // it.
  ASelection->SetStartCell(ASelection->Start());
  ValidateFieldSelection(ASelection, true);
}

} // namespace zendrel
