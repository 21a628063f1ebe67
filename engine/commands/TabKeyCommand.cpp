/*
 * Picks one of three outcomes for a Tab key press and hands the work to another command: the table
 * walk, an indent change, or a tab character. ExecuteCore tries them in that order, and the
 * backward variant reuses the same flow by overriding the small direction hooks. Moves through
 * vertically merged cells depend on the caret's table cell anchor index, shared state that tells
 * which row of a merged cell the caret is in; it must be stepped before the next cell is selected.
 * The tab stop commands are separate: they take a paragraph's own tabs, change them and set them
 * back.
 */
#include "engine/commands/TabKeyCommand.h"

#include "engine/commands/InsertTableRowCommands.h"
#include "engine/commands/InsertTextCommand.h"
#include "engine/commands/ParagraphCommands.h"
#include "engine/commands/TableSelectionCommands.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/layout/Box.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/InputPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "engine/views/SelectionLayout.h"

namespace zendrel {

// ---- TdxTabKeyCommand ---------------------------------------------------------------

void TdxTabKeyCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(IsContentEditable());
  AState->SetVisible(true);
}

// The nested command inherits this command's source type before its state is made, and it builds
// that state itself, so a command that needs its own kind of state gets it. ForceExecute is called
// with no enabled check here.
void TdxTabKeyCommand::RunWithDefaultState(TdxRichEditCommand* ACommand) {
  ACommand->SetCommandSourceType(CommandSourceType());
  std::unique_ptr<IdxCommandUIState> state = ACommand->CreateDefaultCommandUIState();
  ACommand->ForceExecute(state.get());
}

// With a bare caret the paragraph must be longer than 1 or belong to a list. A paragraph of length
// 1 outside a list fails the test, so Tab puts a tab character there.
bool TdxTabKeyCommand::IsSelectionRightForIndent() {
  TdxSelection* selection = DocumentModel()->Selection();
  if (selection->Length() == 0) {
    TdxPieceTable* pieceTable = ActivePieceTable();
    auto* paragraph = static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItem(
        pieceTable->FindParagraphIndex(selection->NormalizedStart())));
    return paragraph->Length() > 1 || paragraph->IsInList();
  }
  // A selection is indented when it reaches the end of its row or runs
  // over more than one row: lines picked whole, not a word inside a line.
  TdxRichEditView* view = ActiveView();
  if (!view)
    return false;
  // Formatting is held off while rows and boxes are read, because the result rests on comparing
  // pointers and positions within one layout.
  TdxRichEditView::TSuspendFormattingGuard guard(view);
  TdxSelectionLayout* layout = view->SelectionLayout();
  TdxRow* startRow = layout->StartLayoutPosition()->Row();
  TdxDocumentLayoutPosition* end = layout->EndLayoutPosition();
  // Validity, the character and the non-empty box list are tested before Last() is reached. The
  // selection reaches the row's end when its end character and the last box stop at the same
  // position.
  if (end->IsValid(TdxDocumentLayoutDetailsLevel::Character) && end->Character() &&
      !end->Row()->Boxes()->Empty() &&
      end->Character()->EndPos() == end->Row()->Boxes()->Last()->EndPos())
    return true;
  return startRow != end->Row();
}

// True only for a selection within one paragraph that has tabs of its own and is not in a list.
// ExecuteCore then inserts a tab character to use those stops, while list paragraphs still change
// their indent.
bool TdxTabKeyCommand::ParagraphHasOwnTabs() {
  TdxSelection* selection = DocumentModel()->Selection();
  TdxPieceTable* pieceTable = ActivePieceTable();
  const int32_t index = pieceTable->FindParagraphIndex(selection->NormalizedStart());
  // The end is capped at the document's end position, so that a selection reaching past it still
  // yields a paragraph index.
  const int32_t endIndex = pieceTable->FindParagraphIndex(
      std::min(selection->NormalizedEnd(), pieceTable->DocumentEndLogPosition()));
  if (index != endIndex)
    return false;
  auto* paragraph = static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItem(index));
  return paragraph->GetOwnTabs()->Count() > 0 && !paragraph->IsInList();
}

void TdxTabKeyCommand::ExecuteCore() {
  TdxSelection* selection = DocumentModel()->Selection();
  if (selection->IsWholeSelectionInOneTable()) {
    // The cast relies on the whole selection lying in one table, which was just tested.
    auto* cells = static_cast<TdxSelectedCellsCollection*>(selection->SelectedCells());
    ProcessTableCell(cells->TopLeftCell());
    // The cell step may have moved the selection, so the leftover multiple selection is cleared
    // first and the start cell is then taken from the new start position.
    selection->ClearMultiSelection(0);
    selection->SetStartCell(selection->NormalizedStart());
    return;
  }
  bool fromRowStart = false;
  if (TdxRichEditView* view = ActiveView()) {
    TdxRichEditView::TSuspendFormattingGuard guard(view);
    fromRowStart = view->SelectionLayout()->IsSelectionStartFromBeginRow();
  }
  // All four conditions must hold. For example, a caret in the middle of a row, or a document that
  // forbids paragraph formatting, falls through to the tab character.
  if (fromRowStart && IsSelectionRightForIndent() && !ParagraphHasOwnTabs() &&
      Options()->DocumentCapabilities()->ParagraphFormattingAllowed()) {
    ChangeIndent();
    return;
  }
  std::unique_ptr<TdxRichEditCommand> tab = CreateTabCommand();
  RunWithDefaultState(tab.get());
}

// The input position is cloned before the indent runs and its formatting is copied back after the
// caret has been updated, so formatting chosen at a bare caret but not yet typed with survives.
// With a selection nothing is kept.
void TdxTabKeyCommand::ChangeIndent() {
  std::unique_ptr<TdxInputPosition> kept;
  TdxCaretPosition* caret = CaretPosition();
  if (caret && DocumentModel()->Selection()->Length() == 0)
    kept = caret->GetInputPosition()->Clone();
  std::unique_ptr<TdxRichEditCommand> indent = CreateIndentCommand();
  RunWithDefaultState(indent.get());
  if (kept) {
    UpdateCaretPosition(TdxDocumentLayoutDetailsLevel::Character);
    caret->GetInputPosition()->CopyFormattingFrom(*kept);
  }
}

std::unique_ptr<TdxRichEditCommand> TdxTabKeyCommand::CreateIndentCommand() {
  return std::make_unique<TdxIncrementIndentByTheTabCommand>(Control());
}

std::unique_ptr<TdxRichEditCommand> TdxTabKeyCommand::CreateTabCommand() {
  return std::make_unique<TdxInsertTabCommand>(Control());
}

// This hook and the ones after it set the direction of ProcessTableCell. An override must change
// them together, or the edge test and the step would disagree.
TdxTableCell* TdxTabKeyCommand::NextCell(TdxTableCell* ACell) {
  return ACell->Next();
}

bool TdxTabKeyCommand::IsRowEdgeCell(TdxTableCell* ACell) {
  return ACell->IsLastCellInRow();
}

bool TdxTabKeyCommand::IsTableEndCell(TdxTableCell* ACell) {
  return ACell->IsLastCellInTable();
}

// Moves the anchor one row on in the direction of travel; without a caret there is nothing to
// record.
void TdxTabKeyCommand::StepTableCellAnchor() {
  if (TdxCaretPosition* caret = CaretPosition())
    caret->SetTableCellTopAnchorIndex(caret->TableCellTopAnchorIndex() + 1);
}

// Cells are matched by grid column, not by their index in the row, since rows may hold different
// numbers of cells. When the target row has no cell for that column, ACell itself is returned.
TdxTableCell* TdxTabKeyCommand::CellInAnchorRow(TdxTableCell* ACell) {
  TdxTable* table = ACell->Table();
  TdxCaretPosition* caret = CaretPosition();
  const int32_t anchor = caret ? caret->TableCellTopAnchorIndex() : -1;
  TdxTableRow* row = ACell->Row();
  if (anchor >= 0) {
    // An anchor past the end is capped: anchor 5 in a table of 3 rows gives row 2.
    row = table->Rows().GetItem(std::min(anchor, table->Rows().Count() - 1));
  } else if (caret) {
    // A negative index steps back from the first row; past the anchors of
    // the caret's laid-out table it can only mean the table's end.
    UpdateCaretPosition(TdxDocumentLayoutDetailsLevel::TableCell);
    TdxDocumentLayoutPosition* position = caret->LayoutPosition();
    TdxTableCellViewInfo* view =
        position && position->IsValid(TdxDocumentLayoutDetailsLevel::TableCell)
            ? position->TableCell()
            : nullptr;
    // With 4 anchors, -4 selects the last row, while -3 leaves ACell's own row in place.
    if (view && view->TableViewInfo() && -anchor >= view->TableViewInfo()->Anchors().Count())
      row = table->Rows().Last();
  }
  const int32_t column = ACell->GetStartColumnIndexConsiderRowGrid();
  const int32_t index = table->GetAbsoluteCellIndexInRow(row, column, false);
  if (index < 0 || index >= row->Cells().Count())
    return ACell;
  return row->Cells().GetItem(index);
}

void TdxTabKeyCommand::ProcessTableCell(TdxTableCell* ACell) {
  TdxTableCell* cell = ACell;
  // A merged cell at the row's edge is first swapped for the cell in the caret's row, so the table
  // end test sees the right row. If the last column is merged over rows 0 to 2 of a 3-row table
  // and the anchor is 2, the cell in row 2 is found and a row is appended.
  if (IsRowEdgeCell(cell) && cell->VerticalMerging() == TdxMergingState::Restart)
    cell = CellInAnchorRow(cell);
  if (IsTableEndCell(cell)) {
    AppendRow(cell->Table());
    return;
  }
  TdxTableCell* next = NextCell(cell);
  if (!next)
    return;
  // Next to a merged cell the neighbour depends on the caret's row. If column 0 is merged over
  // rows 0 and 1 and the anchor is 1, the neighbour in row 0 is dropped and the one in row 1 is
  // taken.
  if (cell->VerticalMerging() == TdxMergingState::Continue ||
      (cell->VerticalMerging() == TdxMergingState::Restart &&
       next->VerticalMerging() == TdxMergingState::None)) {
    cell = CellInAnchorRow(cell);
    next = NextCell(cell);
    if (!next)
      return;
  }
  bool rowChanged = next->Row() != cell->Row();
  // A continuing cell is replaced by the first cell of its group. Going from the end of row 0 to a
  // first cell merged from row 0 selects that upper cell and steps the anchor from 0 to 1.
  if (next->VerticalMerging() == TdxMergingState::Continue) {
    next = next->Table()->GetFirstCellInVerticalMergingGroup(next);
    if (rowChanged && next->IsFirstCellInRow()) {
      StepTableCellAnchor();
      rowChanged = false;
    }
  }
  // Covers leaving a row from its first cell, as the backward walk does. Clearing rowChanged above
  // keeps the anchor from being stepped twice.
  if (rowChanged && cell->IsFirstCellInRow()) {
    StepTableCellAnchor();
    rowChanged = false;
  }
  SelectNextTableCell(next, rowChanged);
}

// ARowChanged is false when the row stayed the same or the anchor was already stepped by hand; the
// select command is then told not to update the caret's anchor position.
void TdxTabKeyCommand::SelectNextTableCell(TdxTableCell* ACell, bool ARowChanged) {
  TdxSelectTableCellCommand command(Control());
  command.SetCell(ACell);
  command.SetShouldUpdateCaretTableAnchorVerticalPositionY(ARowChanged);
  RunWithDefaultState(&command);
}

// The row is added below the last one, and only if the insert command reports that it can execute.
void TdxTabKeyCommand::AppendRow(TdxTable* ATable) {
  TdxInsertTableRowBelowCoreCommand command(Control());
  command.SetRow(ATable->Rows().Last());
  command.SetCommandSourceType(CommandSourceType());
  if (command.CanExecute())
    command.PerformModifyModel();
}

// ---- TdxShiftTabKeyCommand ----------------------------------------------------------

TdxTableCell* TdxShiftTabKeyCommand::NextCell(TdxTableCell* ACell) {
  return ACell->Previous();
}

bool TdxShiftTabKeyCommand::IsRowEdgeCell(TdxTableCell* ACell) {
  return ACell->IsFirstCellInRow();
}

// Stepping back from anchor 0 gives -1, the negative case that CellInAnchorRow handles.
void TdxShiftTabKeyCommand::StepTableCellAnchor() {
  if (TdxCaretPosition* caret = CaretPosition())
    caret->SetTableCellTopAnchorIndex(caret->TableCellTopAnchorIndex() - 1);
}

// Replaces the whole indent step, so no input position is saved or restored here.
void TdxShiftTabKeyCommand::ChangeIndent() {
  std::unique_ptr<TdxRichEditCommand> outdent = CreateOutdentCommand();
  RunWithDefaultState(outdent.get());
}

std::unique_ptr<TdxRichEditCommand> TdxShiftTabKeyCommand::CreateOutdentCommand() {
  return std::make_unique<TdxDecrementIndentByTheTabCommand>(Control());
}

void TdxShiftTabKeyCommand::ProcessTableCell(TdxTableCell* ACell) {
  // No row is ever added backwards: from the first cell nothing happens.
  TdxCaretPosition* caret = CaretPosition();
  // The first cell still goes on when the anchor is not 0. If it is merged over rows 0 and 1 and
  // the anchor is 1, the walk leads to the last cell of row 0 and the anchor returns to 0.
  if (!ACell->IsFirstCellInTable() || (caret && caret->TableCellTopAnchorIndex() != 0))
    TdxTabKeyCommand::ProcessTableCell(ACell);
}

// ---- Tab stops ----------------------------------------------------------------------

void TdxInsertTabToParagraphCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyCommandRestrictionOnEditableControl(AState,
                                           Options()->DocumentCapabilities()->ParagraphTabs());
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

TdxDocumentModelPosition
TdxInsertTabToParagraphCommand::CalculateStartPosition(TdxSelectionItem* AItem,
                                                       bool AAllowSelectionExpanding) {
  const TdxDocumentModelPosition start =
      TdxSelectionBasedPropertyChangeCommandBase::CalculateStartPosition(AItem,
                                                                         AAllowSelectionExpanding);
  // The base position only supplies the paragraph; both ends are widened to paragraph bounds
  // because tab stops belong to whole paragraphs.
  return TdxDocumentModelPosition::FromParagraphStart(ActivePieceTable(), start.ParagraphIndex());
}

TdxDocumentModelPosition
TdxInsertTabToParagraphCommand::CalculateEndPosition(TdxSelectionItem* AItem,
                                                     bool AAllowSelectionExpanding) {
  const TdxDocumentModelPosition end =
      TdxSelectionBasedPropertyChangeCommandBase::CalculateEndPosition(AItem,
                                                                       AAllowSelectionExpanding);
  return TdxDocumentModelPosition::FromParagraphEnd(ActivePieceTable(), end.ParagraphIndex());
}

TdxDocumentModelChangeActions
TdxInsertTabToParagraphCommand::ModifyDocumentRange(const TdxDocumentModelPosition& AStart,
                                                    const TdxDocumentModelPosition& AEnd,
                                                    IdxCommandUIState*) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  // The end paragraph is included, so a range within one paragraph still runs once.
  for (int32_t i = AStart.ParagraphIndex(); i <= AEnd.ParagraphIndex(); ++i) {
    auto* paragraph = static_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItem(i));
    // The tabs arrive as an object owned here, and the change reaches the paragraph through
    // SetOwnTabs.
    std::unique_ptr<TdxTabFormattingInfo> tabs = paragraph->GetOwnTabs();
    tabs->Add(FTab);
    paragraph->SetOwnTabs(*tabs);
  }
  return {};
}

void TdxDeleteTabAtParagraphCommand::UpdateUIState(IdxCommandUIState* AState) {
  ApplyCommandRestrictionOnEditableControl(AState,
                                           Options()->DocumentCapabilities()->ParagraphTabs());
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

void TdxDeleteTabAtParagraphCommand::ForceExecute(IdxCommandUIState*) {
  for (TdxParagraphBase* item : DocumentModel()->Selection()->GetSelectedParagraphs()) {
    auto* paragraph = static_cast<TdxParagraph*>(item);
    // Paragraphs without this stop are left untouched.
    if (!paragraph->GetTabs()->Contains(FTab))
      continue;
    std::unique_ptr<TdxTabFormattingInfo> tabs = paragraph->GetOwnTabs();
    tabs->Remove(FTab);
    // A stop of the style can only be switched off in the paragraph.
    TdxParagraphStyle* style = paragraph->ParagraphStyle();
    // Removing the paragraph's own entry is not enough when the style has the stop too, so an
    // entry with the same position, alignment and leader is added to cancel it.
    if (style && style->GetTabs()->Contains(FTab))
      tabs->Add(TdxTabInfo(FTab.Position(), FTab.Alignment(), FTab.Leader(), true, false));
    paragraph->SetOwnTabs(*tabs);
  }
}

} // namespace zendrel
