/*
 * Deletes selected rows or a whole table, splits a table at the selected row and merges selected
 * cells, each by handing the model change to the active piece table. The commands take their
 * target from the current selection and first check that it has a usable shape. State updates
 * decide the enabled flag from the selection and then apply capability and protection restrictions
 * on top. Split and merge also keep something from the model change, which later places the caret
 * or the selection.
 */
#include "engine/commands/TableDeletionCommands.h"

#include "engine/commands/TableSelectionCommands.h"
#include "engine/layout/Box.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"

namespace zendrel {

// ---- TdxTableEditingSelectionCommandBase ---------------------------------------------

TdxDocumentLayoutDetailsLevel TdxTableEditingSelectionCommandBase::CaretUpdateLevel() const {
  return TdxDocumentLayoutDetailsLevel::None;
}

int32_t TdxTableEditingSelectionCommandBase::MoveFrom(const TdxDocumentModelPosition& APosition) {
  return APosition.LogPosition();
}

// The selection keeps its cells under a more general type. The cast relies on the check above it,
// so callers should use this method and treat null as nothing to work on.
TdxSelectedCellsCollection* TdxTableEditingSelectionCommandBase::SelectedCellsInOneTable() const {
  TdxSelection* selection = DocumentModel()->Selection();
  if (!selection->IsWholeSelectionInOneTable())
    return nullptr;
  return static_cast<TdxSelectedCellsCollection*>(selection->SelectedCells());
}

// Passes on the enabled flag as it stands, so callers must set it first. Setting it afterwards
// could override a restriction applied here.
void TdxTableEditingSelectionCommandBase::ApplyTableRestrictions(IdxCommandUIState* AState) {
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Tables(),
                                           AState->Enabled());
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

// ---- Rows -----------------------------------------------------------------------------

bool TdxDeleteTableRowsCommand::CanDeleteRows(IdxCommandUIState*) {
  TdxSelectedCellsCollection* cells = SelectedCellsInOneTable();
  // In a table of five rows, one to four selected rows qualify and five do not. The null test must
  // come first, because the rest reads the cells.
  return cells && cells->RowsCount() > 0 &&
         cells->RowsCount() < cells->NormalizedFirst()->Table()->Rows().Count();
}

void TdxDeleteTableRowsCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxTableEditingSelectionCommandBase::UpdateUIStateCore(AState);
  if (!SelectedCellsInOneTable()) {
    AState->SetEnabled(false);
    return;
  }
  AState->SetEnabled(AState->Enabled() && CanDeleteRows(AState));
  ApplyTableRestrictions(AState);
}

void TdxDeleteTableRowsCommand::PerformModifyModel() {
  DeleteRows(DocumentModel()->Selection()->GetSelectedTableRows());
}

void TdxDeleteTableRowsCommand::DeleteRows(const std::vector<TdxTableRow*>& ARows) {
  if (ARows.empty())
    return;
  // Read before the loop, since the row it is taken from is deleted there. All rows must belong to
  // this one table.
  TdxTable* table = ARows.front()->Table();
  // Goes from the last row to the first, so deleting a row does not shift the ones still to be
  // deleted.
  for (auto row = ARows.rbegin(); row != ARows.rend(); ++row)
    ActivePieceTable()->DeleteTableRowWithContent(*row);
  // The remaining rows may no longer need every grid column the deleted ones used, so the spans
  // are recomputed once at the end.
  table->NormalizeCellColumnSpans();
}

void TdxDeleteTableRowsMenuCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxDeleteTableRowsCommand rows(Control());
  // The row command's own rules are applied first. Getting past the check below means that the
  // selection lies in one table, which the cast further down depends on.
  rows.UpdateUIState(AState);
  if (!AState->Enabled()) {
    AState->SetVisible(false);
    return;
  }
  TdxSelection* selection = DocumentModel()->Selection();
  auto* cells = static_cast<TdxSelectedCellsCollection*>(selection->SelectedCells());
  // The menu item is stricter than the command: a selection covering only some cells of a row
  // hides it.
  AState->SetEnabled(cells->IsSelectedEntireTableRows());
  AState->SetVisible(AState->Enabled());
}

void TdxDeleteTableRowsMenuCommand::ExecuteCore() {
  TdxDeleteTableRowsCommand(Control()).Execute();
}

// ---- The whole table ----------------------------------------------------------------

void TdxDeleteTableCoreCommand::PerformModifyModel() {
  if (FDeletedTable)
    ActivePieceTable()->DeleteTableWithContent(FDeletedTable);
  // The table no longer exists in the model, so the pointer is dropped. Running the command again
  // does nothing until another table is set.
  FDeletedTable = nullptr;
}

void TdxDeleteTableCommand::PerformModifyModel() {
  TdxSelectedCellsCollection* cells = SelectedCellsInOneTable();
  if (!cells)
    return;
  // The base class deletes whatever table is set, so it must be set from the selection first; a
  // table set earlier by a caller is replaced.
  SetDeletedTable(cells->FirstSelectedCell()->Table());
  TdxDeleteTableCoreCommand::PerformModifyModel();
}

void TdxDeleteTableCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxDeleteTableCoreCommand::UpdateUIStateCore(AState);
  AState->SetEnabled(DocumentModel()->Selection()->IsWholeSelectionInOneTable());
  ApplyTableRestrictions(AState);
}

// ---- Split ----------------------------------------------------------------------------

void TdxSplitTableCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxTableEditingSelectionCommandBase::UpdateUIStateCore(AState);
  TdxSelectedCellsCollection* cells = SelectedCellsInOneTable();
  TdxTableCell* start = cells ? cells->NormalizedFirst()->NormalizedStartCell() : nullptr;
  TdxTableCell* end = cells ? cells->NormalizedLast()->NormalizedEndCell() : nullptr;
  // Both ends of the selection must resolve to cells, and those cells must share a table.
  AState->SetEnabled(start && end && start->Table() == end->Table());
  ApplyTableRestrictions(AState);
}

void TdxSplitTableCommand::PerformModifyModel() {
  TdxSelectedCellsCollection* cells = SelectedCellsInOneTable();
  if (!cells)
    return;
  TdxTableCell* cell = cells->NormalizedFirst()->NormalizedStartCell();
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxTableRow* row = cell->Row();
  // Taken before the split changes the table. It is the start of the row's first cell, even if the
  // selection begins in the row's third cell.
  FFirstCellLogPosition =
      pieceTable->Paragraphs()->GetItem(row->FirstCell()->StartParagraphIndex())->LogPosition();
  pieceTable->SplitTable(cell->Table()->Index(), row->IndexInTable(), GetForceVisible());
}

int32_t TdxSplitTableCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  // Position 0 is a valid place in the document, so -1 marks that no split has taken place and the
  // caret then keeps its position.
  return FFirstCellLogPosition >= 0 ? FFirstCellLogPosition : APosition.LogPosition();
}

// ---- Merge ----------------------------------------------------------------------------

void TdxMergeTableElementCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxTableEditingSelectionCommandBase::UpdateUIStateCore(AState);
  TdxSelectedCellsCollection* cells = SelectedCellsInOneTable();
  // The cells must form a rectangle with more than one cell to join: within a single row the
  // interval length must be above 0, while two or more rows are enough even at length 0.
  AState->SetEnabled(cells && cells->IsSquare() &&
                     (cells->NormalizedFirst()->NormalizedLength() > 0 || cells->RowsCount() > 1) &&
                     DocumentModel()->Selection()->IsSelectionWithinSelectedCells());
  ApplyTableRestrictions(AState);
}

void TdxMergeTableElementCommandBase::PerformModifyModel() {
  TdxSelection* selection = DocumentModel()->Selection();
  // Unlike the state update, this does not check that the selection lies in one table, so the cast
  // is a checked one and any other kind of selection ends the command without a change.
  auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(selection->SelectedCells());
  if (!cells || !cells->IsNotEmpty())
    return;
  FSelectedCellsCollection = cells;
  ActivePieceTable()->MergeCells(cells);
  // The merge may have replaced the selection's cells.
  FSelectedCellsCollection = dynamic_cast<TdxSelectedCellsCollection*>(selection->SelectedCells());
}

// Runs on the cells stored by PerformModifyModel and selects the cell at their start, which is
// where the merged content is. With no stored cells, or no start cell, the table selection is
// cleared instead of keeping cells that may be gone.
bool TdxMergeTableElementCommandBase::ApplySelectionChange() {
  TdxSelection* selection = DocumentModel()->Selection();
  TdxSelectedCellsIntervalInRow* first =
      FSelectedCellsCollection && FSelectedCellsCollection->RowsCount() > 0
          ? FSelectedCellsCollection->NormalizedFirst()
          : nullptr;
  if (TdxTableCell* cell = first ? first->NormalizedStartCell() : nullptr) {
    TdxSelectTableCellCommand select(Control());
    select.SetCell(cell);
    select.ChangeSelection(selection);
  } else {
    selection->ClearSelectionInTable();
  }
  return true;
}

void TdxMergeTableElementMenuCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxMergeTableElementCommandBase::UpdateUIStateCore(AState);
  // Hides the menu item when merging is impossible, instead of showing it disabled.
  AState->SetVisible(AState->Enabled());
}

void TdxMergeTableCellsCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxMergeTableElementCommandBase::UpdateUIStateCore(AState);
  ApplyCommandsRestriction(AState, Options()->DocumentCapabilities()->Tables(), AState->Enabled());
}

} // namespace zendrel
