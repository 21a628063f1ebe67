/*
 * Runs the table row and column insertions in two layers. An outer command finds the target cell
 * from the selection, opens a control update, hands the row or cell to the core command it owns
 * and calls that core's PerformModifyModel directly. The core makes the insertion and adds a
 * selection item to the history in one transaction, so both undo together. The row or pattern cell
 * must be set on the core before the call, since the core does nothing without it. The subclasses
 * supply just the side to insert on and the document position to start from.
 */
#include "engine/commands/InsertTableRowCommands.h"

#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableHistoryItems.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

// ---- The cores ----------------------------------------------------------------------

void TdxInsertTableRowCoreCommandBase::PerformModifyModel() {
  // Without a row nothing is opened: no model update, no transaction and no history item.
  if (!FRow)
    return;
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  // Locals are destroyed in reverse order, so the transaction declared next closes first and
  // EndUpdate runs after it. Swapping the two declarations would end the update while the
  // transaction is still open.
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  TdxHistoryTransaction transaction(model->History());
  TdxTableRow* row = InsertRow(GetForceVisible());
  // The new row is selected now and again on redo.
  auto select = std::make_unique<TdxSelectTableRowHistoryItem>(ActivePieceTable());
  // Start and end are the same row, so exactly the new row gets selected. The indexes are read
  // after the insertion, when the row already has its final place in the table.
  select->SetTableIndex(row->Table()->Index());
  select->SetStartRowIndex(row->IndexInTable());
  select->SetEndRowIndex(row->IndexInTable());
  select->SetControl(Control());
  // Add only records the item; Execute performs the selection for the first time.
  model->History()->Add(std::move(select))->Execute();
}

void TdxInsertTableRowCoreCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxInsertObjectCommandBase::UpdateUIStateCore(AState);
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Tables(),
                                           AState->Enabled());
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

// The new row is found as the neighbour of the reference row, so Row() must still be that same row
// after the insertion. With the reference at index 2, the new row takes index 2, the reference
// moves to 3, and Previous() gives the new one.
TdxTableRow* TdxInsertTableRowAboveCoreCommand::InsertRow(bool AForceVisible) {
  ActivePieceTable()->InsertTableRowAbove(Row(), AForceVisible);
  return Row()->Previous();
}

TdxTableRow* TdxInsertTableRowBelowCoreCommand::InsertRow(bool AForceVisible) {
  ActivePieceTable()->InsertTableRowBelow(Row(), AForceVisible);
  return Row()->Next();
}

int32_t TdxInsertTableRowAboveCoreCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  if (!Row())
    return APosition.LogPosition();
  return ActivePieceTable()
             ->Paragraphs()
             ->GetItem(Row()->LastCell()->EndParagraphIndex())
             ->LogPosition() +
         1;
}

// Answers the start of the new row's first cell. Row() is still the reference row, so the new one
// is its Next(); with no row set or none following, the given position is kept.
int32_t TdxInsertTableRowBelowCoreCommand::MoveFrom(const TdxDocumentModelPosition& APosition) {
  TdxTableRow* next = Row() ? Row()->Next() : nullptr;
  if (!next)
    return APosition.LogPosition();
  return ActivePieceTable()
      ->Paragraphs()
      ->GetItem(next->FirstCell()->StartParagraphIndex())
      ->LogPosition();
}

// ---- The commands -------------------------------------------------------------------

void TdxInsertTableElementCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  // The table test comes first because the calls below receive its result through
  // AState->Enabled() and build on it.
  AState->SetEnabled(DocumentModel()->Selection()->IsWholeSelectionInOneTable());
  AState->SetVisible(true);
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Tables(),
                                           AState->Enabled());
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

void TdxInsertTableElementMenuCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxInsertTableElementCommandBase::UpdateUIStateCore(AState);
  // Must follow the inherited call, which sets Visible to true whatever the selection is. Here the
  // item disappears whenever it ends up disabled.
  AState->SetVisible(AState->Enabled());
}

TdxInsertTableRowCommandBase::TdxInsertTableRowCommandBase(
    IdxRichEditControl* AControl, std::unique_ptr<TdxInsertTableRowCoreCommandBase> ACore)
    : TdxInsertTableElementCommandBase(AControl), FInsertRowCommand(std::move(ACore)) {}

TdxInsertTableRowCommandBase::~TdxInsertTableRowCommandBase() = default;

// A negative index from TargetParagraphIndex and a paragraph outside a table both end up as a null
// cell, and the command then leaves without opening an update.
void TdxInsertTableRowCommandBase::ExecuteCore() {
  const int32_t index = TargetParagraphIndex();
  TdxTableCell* cell =
      index < 0 ? nullptr : ActivePieceTable()->TableCellsManager()->GetCellByParagraphIndex(index);
  if (!cell)
    return;
  IdxRichEditControl* control = Control();
  control->BeginUpdate();
  // The control update encloses the model update that the core opens, and ends on every way out of
  // the method.
  ScopeClose endUpdate([control] { control->EndUpdate(); });
  FInsertRowCommand->SetRow(cell->Row());
  FInsertRowCommand->SetCommandSourceType(CommandSourceType());
  FInsertRowCommand->PerformModifyModel();
}

TdxInsertTableRowAboveCommand::TdxInsertTableRowAboveCommand(IdxRichEditControl* AControl)
    : TdxInsertTableRowCommandBase(AControl,
                                   std::make_unique<TdxInsertTableRowAboveCoreCommand>(AControl)) {}

// Takes the start of the first range in sorted order, so with several ranges the row goes above
// the topmost one whatever order they were selected in. No range gives -1.
int32_t TdxInsertTableRowAboveCommand::TargetParagraphIndex() {
  std::unique_ptr<TdxSelectionRangeCollection> ranges =
      DocumentModel()->Selection()->GetSortedSelectionCollection();
  TdxSelectionRange* first = ranges->First();
  return first ? ActivePieceTable()->FindParagraphIndex(first->Start()) : -1;
}

TdxInsertTableRowBelowCommand::TdxInsertTableRowBelowCommand(IdxRichEditControl* AControl)
    : TdxInsertTableRowCommandBase(AControl,
                                   std::make_unique<TdxInsertTableRowBelowCoreCommand>(AControl)) {}

// Takes the end of the last range in sorted order. For example, a selection from 10 to 20, where
// paragraph 5 starts at 20, finds index 5 and steps back to 4, the last paragraph it really
// covers. A plain caret at 20 has length 0 and stays with paragraph 5.
int32_t TdxInsertTableRowBelowCommand::TargetParagraphIndex() {
  std::unique_ptr<TdxSelectionRangeCollection> ranges =
      DocumentModel()->Selection()->GetSortedSelectionCollection();
  TdxSelectionRange* last = ranges->Last();
  if (!last)
    return -1;
  TdxPieceTable* pieceTable = ActivePieceTable();
  // The end may lie past the last valid position, so it is limited before the paragraph lookup.
  const int32_t end = std::min(last->End(), pieceTable->DocumentEndLogPosition());
  int32_t index = pieceTable->FindParagraphIndex(end);
  // A selection ending at a row boundary belongs to the row above it.
  if (last->Length() != 0 && index > 0 &&
      pieceTable->Paragraphs()->GetItem(index)->LogPosition() == end)
    --index;
  return index;
}

// ---- Columns --------------------------------------------------------------------------

void TdxInsertTableColumnCoreCommandBase::PerformModifyModel() {
  if (!FPatternCell)
    return;
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  TdxHistoryTransaction transaction(model->History());
  TdxTableCell* cell = InsertColumn(GetForceVisible());
  // With no new cell there is nothing to select; the transaction and the update still close
  // through their destructors.
  if (!cell)
    return;
  // The new column is selected now and again on redo.
  auto select = std::make_unique<TdxSelectTableColumnsHistoryItem>(ActivePieceTable());
  select->SetTableIndex(cell->Table()->Index());
  // The span is taken in grid columns rather than as the cell's index in its row, because merged
  // cells or a row that starts further in make the two differ. A new cell may cover several grid
  // columns, hence separate start and end.
  select->SetStartColumnIndex(cell->GetStartColumnIndexConsiderRowGrid());
  select->SetEndColumnIndex(cell->GetEndColumnIndexConsiderRowGrid());
  select->SetControl(Control());
  model->History()->Add(std::move(select))->Execute();
}

// As with rows, the new cell is read as the pattern cell's neighbour, so the pattern cell must
// stay valid across the insertion.
TdxTableCell* TdxInsertTableColumnToTheLeftCoreCommand::InsertColumn(bool AForceVisible) {
  ActivePieceTable()->InsertColumnToTheLeft(PatternCell(), AForceVisible);
  return PatternCell()->Previous();
}

TdxTableCell* TdxInsertTableColumnToTheRightCoreCommand::InsertColumn(bool AForceVisible) {
  ActivePieceTable()->InsertColumnToTheRight(PatternCell(), AForceVisible);
  return PatternCell()->Next();
}

TdxInsertTableColumnCommandBase::TdxInsertTableColumnCommandBase(
    IdxRichEditControl* AControl, std::unique_ptr<TdxInsertTableColumnCoreCommandBase> ACore)
    : TdxInsertTableElementCommandBase(AControl), FInsertColumnCommand(std::move(ACore)) {}

TdxInsertTableColumnCommandBase::~TdxInsertTableColumnCommandBase() = default;

void TdxInsertTableColumnCommandBase::ExecuteCore() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  // Limited to the document end so that a selection reaching past it still finds a paragraph.
  const int32_t position = std::min(PatternLogPosition(), pieceTable->DocumentEndLogPosition());
  TdxTableCell* cell = pieceTable->TableCellsManager()->GetCellByParagraphIndex(
      pieceTable->FindParagraphIndex(position));
  if (!cell)
    return;
  IdxRichEditControl* control = Control();
  control->BeginUpdate();
  ScopeClose endUpdate([control] { control->EndUpdate(); });
  // The cell is set anew on every run, as the core keeps the pointer between runs and an earlier
  // one may no longer match the selection.
  FInsertColumnCommand->SetPatternCell(cell);
  FInsertColumnCommand->SetCommandSourceType(CommandSourceType());
  FInsertColumnCommand->PerformModifyModel();
}

TdxInsertTableColumnToTheLeftCommand::TdxInsertTableColumnToTheLeftCommand(
    IdxRichEditControl* AControl)
    : TdxInsertTableColumnCommandBase(
          AControl, std::make_unique<TdxInsertTableColumnToTheLeftCoreCommand>(AControl)) {}

// The normalized start makes the result independent of the direction in which the selection was
// dragged.
int32_t TdxInsertTableColumnToTheLeftCommand::PatternLogPosition() {
  return DocumentModel()->Selection()->NormalizedStart();
}

TdxInsertTableColumnToTheRightCommand::TdxInsertTableColumnToTheRightCommand(
    IdxRichEditControl* AControl)
    : TdxInsertTableColumnCommandBase(
          AControl, std::make_unique<TdxInsertTableColumnToTheRightCoreCommand>(AControl)) {}

int32_t TdxInsertTableColumnToTheRightCommand::PatternLogPosition() {
  return DocumentModel()->Selection()->NormalizedVirtualEnd();
}

} // namespace zendrel
