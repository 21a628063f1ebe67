/*
 * Turns a mouse position into a selection that grows by whole units: lines, words, paragraphs,
 * table rows, columns or cells. The text commands set start and end separately, and both compare
 * the position with the same initial position, so that the start moves to the far side of the
 * initial unit when the drag turns back past it. The row and column commands that override the
 * whole change hand explicit indices to the table selection commands, while the cell command first
 * brings both cells into one table.
 */
#include "engine/commands/ExtendSelectionCommands.h"

#include <algorithm>
#include <memory>

#include "engine/commands/SelectionValidator.h"
#include "engine/commands/TableSelectionCommands.h"
#include "engine/layout/Box.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/Row.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelIterators.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"

namespace zendrel {

namespace {

TdxDocumentModelPosition PositionIn(TdxPieceTable* APieceTable, int32_t ALogPosition) {
  return TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(APieceTable, ALogPosition);
}

// The cell of the table at the nesting level that holds the paragraph at
// the position; nil outside tables.
TdxTableCell* CellAt(TdxPieceTable* APieceTable, int32_t ALogPosition, int32_t ANestingLevel) {
  const int32_t paragraph = APieceTable->FindParagraphIndex(ALogPosition);
  if (paragraph < 0)
    return nullptr;
  return APieceTable->TableCellsManager()->GetCellByNestingLevel(paragraph, ANestingLevel);
}

int32_t CellStart(const TdxTableCell* ACell) {
  return ACell->PieceTable()->Paragraphs()->GetItem(ACell->StartParagraphIndex())->LogPosition();
}

// Exclusive end: a cell whose last paragraph ends at position 14 gives 15, so a selection up to it
// takes the cell's closing mark as well.
int32_t CellEnd(const TdxTableCell* ACell) {
  return ACell->PieceTable()->Paragraphs()->GetItem(ACell->EndParagraphIndex())->EndLogPosition() +
         1;
}

} // namespace

// ---- Select line ----

void TdxSelectLineCommand::ChangeSelection(TdxSelection* ASelection, int32_t ALogPosition,
                                           TdxRichEditHitTestResultCore* AHitTestResult) {
  // Clearing comes first, so the base class sets start and end on a selection without the earlier
  // items; validation comes last, when both ends are final.
  ASelection->ClearMultiSelection(0);
  TdxPlaceCaretToPhysicalPointCommand::ChangeSelection(ASelection, ALogPosition, AHitTestResult);
  ValidateSelection();
}

// The log position is ignored here: the row that was hit decides the end, wherever in that row the
// point lies.
bool TdxSelectLineCommand::ChangeSelectionEnd(TdxSelection* ASelection, int32_t,
                                              TdxRichEditHitTestResultCore* AHitTestResult) {
  return SelectToTheEndOfRow(ASelection, AHitTestResult->Row(), true);
}

void TdxSelectLineCommand::ChangeSelectionStart(TdxSelection* ASelection, int32_t ALogPosition,
                                                TdxRichEditHitTestResultCore* AHitTestResult,
                                                int32_t ASelectionItemCountBeforeChange) {
  // Items added since the count was taken are dropped before the start is set. The start cell
  // below is taken from the clicked position, while the start itself goes to the beginning of the
  // row.
  if (ASelection->Items()->Count() > ASelectionItemCountBeforeChange)
    ASelection->ClearMultiSelection(ASelectionItemCountBeforeChange - 1);
  ASelection->SetStartCell(ALogPosition);
  ASelection->SetStart(AHitTestResult->Row()->GetFirstPosition(ActivePieceTable()).LogPosition());
}

// ---- Extending by ranges ----

void TdxExtendSelectionByRangesCommandBase::SetInitialBox(TdxBoxBase* AValue) {
  // A nil box leaves the initial log position as it was, so the line command can still fall back
  // on that position when it has no box.
  FInitialBox = AValue;
  if (AValue)
    FInitialLogPosition = AValue->GetFirstPosition(ActivePieceTable()).LogPosition();
}

int32_t TdxExtendSelectionByRangesCommand::EndAfter(int32_t ALogPosition) {
  std::unique_ptr<TdxPieceTableIterator> iterator = CreateRangeIterator();
  return iterator->MoveForward(PositionIn(ActivePieceTable(), ALogPosition)).LogPosition();
}

int32_t TdxExtendSelectionByRangesCommand::EndBefore(int32_t ALogPosition) {
  std::unique_ptr<TdxPieceTableIterator> iterator = CreateRangeIterator();
  return iterator->MoveBack(PositionIn(ActivePieceTable(), ALogPosition)).LogPosition();
}

int32_t TdxExtendSelectionByRangesCommand::StartBeforeInitial() {
  std::unique_ptr<TdxPieceTableIterator> iterator = CreateRangeIterator();
  const TdxDocumentModelPosition initial = PositionIn(ActivePieceTable(), InitialLogPosition());
  // An initial position already on a unit's start is kept, since moving back from there would
  // reach the unit before it. With words starting at 0, 4 and 8, an initial position of 5 gives 4,
  // and 4 stays 4.
  if (iterator->IsNewElement(initial))
    return initial.LogPosition();
  return iterator->MoveBack(initial).LogPosition();
}

int32_t TdxExtendSelectionByRangesCommand::StartAfterInitial() {
  std::unique_ptr<TdxPieceTableIterator> iterator = CreateRangeIterator();
  return iterator->MoveForward(PositionIn(ActivePieceTable(), InitialLogPosition())).LogPosition();
}

bool TdxExtendSelectionByRangesCommand::ChangeSelectionEnd(TdxSelection* ASelection,
                                                           int32_t ALogPosition,
                                                           TdxRichEditHitTestResultCore*) {
  // With words starting at 0, 4 and 8 and an initial position of 4, a drag to 5 ends at 8, and a
  // drag back to 1 ends at 0.
  ASelection->SetEnd(ALogPosition >= InitialLogPosition() ? EndAfter(ALogPosition)
                                                          : EndBefore(ALogPosition));
  return false;
}

void TdxExtendSelectionByRangesCommand::ChangeSelectionStart(TdxSelection* ASelection,
                                                             int32_t ALogPosition,
                                                             TdxRichEditHitTestResultCore*,
                                                             int32_t) {
  // The strict test here mirrors the one for the end, so both switch direction at the same
  // position. In a backward drag the start lies after the initial unit: with words at 0, 4 and 8
  // and an initial position of 4, a drag to 1 runs from 8 back to 0 and keeps the initial word
  // selected.
  ASelection->SetStart(ALogPosition < InitialLogPosition() ? StartAfterInitial()
                                                           : StartBeforeInitial());
}

std::unique_ptr<TdxPieceTableIterator> TdxExtendSelectionByWordsCommand::CreateRangeIterator() {
  return std::make_unique<TdxWordsDocumentModelIterator>(ActivePieceTable());
}

std::unique_ptr<TdxPieceTableIterator>
TdxExtendSelectionByParagraphsCommand::CreateRangeIterator() {
  return std::make_unique<TdxParagraphsDocumentModelIterator>(ActivePieceTable());
}

// ---- Lines ----

bool TdxExtendSelectionByLinesCommand::ChangeSelectionEnd(
    TdxSelection* ASelection, int32_t ALogPosition, TdxRichEditHitTestResultCore* AHitTestResult) {
  if (ALogPosition >= InitialLogPosition())
    return SelectToTheEndOfRow(ASelection, AHitTestResult->Row(), true);
  ASelection->SetEnd(AHitTestResult->Row()->GetFirstPosition(ActivePieceTable()).LogPosition());
  return false;
}

void TdxExtendSelectionByLinesCommand::ChangeSelectionStart(TdxSelection* ASelection,
                                                            int32_t ALogPosition,
                                                            TdxRichEditHitTestResultCore*,
                                                            int32_t) {
  // Going up, the start moves past the last character of the initial box, so that line stays
  // covered. For a box holding positions 20 to 39, a drag to 5 starts at 40, and a drag to 50
  // starts at 20.
  if (ALogPosition < InitialLogPosition() && InitialBox())
    ASelection->SetStart(InitialBox()->GetLastPosition(ActivePieceTable()).LogPosition() + 1);
  else
    ASelection->SetStart(InitialLogPosition());
}

// ---- Table rows ----

TdxTableRow* TdxExtendSelectionByTableRowsCommand::RowAt(int32_t ALogPosition) {
  // The lookup uses the command's own nesting level, not the innermost table at the position, so a
  // drag across a table nested in a cell can still give the outer row.
  TdxTableCell* cell = CellAt(ActivePieceTable(), ALogPosition, FNestingLevel);
  return cell ? cell->Row() : nullptr;
}

bool TdxExtendSelectionByTableRowsCommand::ChangeSelectionEnd(TdxSelection* ASelection,
                                                              int32_t ALogPosition,
                                                              TdxRichEditHitTestResultCore*) {
  TdxTableRow* row = RowAt(ALogPosition);
  // Outside a table at that level the end follows the position as it is, and RowChanged is not
  // called.
  if (!row) {
    ASelection->SetEnd(ALogPosition);
    return false;
  }
  // Above the starting position the end goes to the row's first cell, otherwise past its last
  // cell, so the row under the pointer is covered whole in either direction.
  if (ALogPosition < FStartLogPosition)
    ASelection->SetEnd(CellStart(row->FirstCell()));
  else
    ASelection->SetEnd(CellEnd(row->LastCell()));
  RowChanged();
  return true;
}

void TdxExtendSelectionByStartTableRowsCommand::ChangeSelection(TdxSelection* ASelection,
                                                                int32_t ALogPosition,
                                                                TdxRichEditHitTestResultCore*) {
  TdxTableRow* row = RowAt(ALogPosition);
  // The start index is checked against the table now under the pointer, which may have fewer rows
  // than the one the index came from; if it does not fit, the selection stays unchanged.
  if (!row || FStartRowIndex < 0 || FStartRowIndex >= row->Table()->Rows().Count())
    return;
  TdxSelectTableRowCommand command(Control());
  command.SetCanCalculateExecutionParameters(false);
  command.SetRows(&row->Table()->Rows());
  // Start and end are passed unsorted: from row 4 up to row 1 they stay 4 and 1, so the direction
  // of the drag is kept.
  command.SetStartRowIndex(FStartRowIndex);
  command.SetEndRowIndex(row->IndexInTable());
  command.ChangeSelection(ASelection);
  // Done after the selection change, so the original start is written to the cell structure the
  // selection holds afterwards.
  if (TdxSelectedTableStructureBase* cells = ASelection->SelectedCells())
    cells->SetOriginalStartLogPosition(StartLogPosition());
}

// ---- Table columns ----

void TdxExtendSelectionByTableColumnsCommand::ChangeSelection(TdxSelection* ASelection,
                                                              int32_t ALogPosition,
                                                              TdxRichEditHitTestResultCore*) {
  TdxTableCell* cell = CellAt(ActivePieceTable(), ALogPosition, FNestedLevel);
  if (!cell)
    return;
  const int32_t end = cell->GetEndColumnIndexConsiderRowGrid();
  TdxSelectTableColumnsCommand command(Control());
  command.SetCanCalculateExecutionParameters(false);
  command.SetRows(&cell->Table()->Rows());
  // Unlike the rows, the columns are sorted: a drag from column 3 back to a cell ending at column
  // 1 passes 1 and 3.
  command.SetStartColumnIndex(std::min(end, FStartColumnIndex));
  command.SetEndColumnIndex(std::max(end, FStartColumnIndex));
  command.ChangeSelection(ASelection);
}

// ---- Cells ----

void TdxExtendSelectionByCellsCommand::ChangeSelection(TdxSelection* ASelection,
                                                       int32_t ALogPosition,
                                                       TdxRichEditHitTestResultCore*) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxTableCell* start = FStartCell;
  TdxTableCell* end =
      start ? CellAt(pieceTable, ALogPosition, start->Table()->NestedLevel()) : nullptr;
  // The lookup can return a cell at another level than the one asked for. The start is then
  // replaced by the cell around it at the end's level, because the loop below climbs both sides
  // one level at a time.
  if (start && end && start->Table()->NestedLevel() != end->Table()->NestedLevel())
    start = pieceTable->TableCellsManager()->GetCellByNestingLevel(start->StartParagraphIndex(),
                                                                   end->Table()->NestedLevel());
  // Climbs until both cells belong to one table. For two tables nested in different cells of the
  // same outer table, the first pass finds different tables and the second selects between the two
  // outer cells. If either side runs out of parents, no cell selection is made.
  while (start && end) {
    if (start->Table() == end->Table()) {
      ASelection->ManuallySetTableSelectionStructureAndChangeSelection(start, end);
      break;
    }
    start = start->Table()->ParentCell();
    end = end->Table()->ParentCell();
  }
  // Runs on each path, even when there was no start cell or no common table.
  TdxFieldIsSelectValidator(pieceTable).ValidateSelection(ASelection);
}

} // namespace zendrel
