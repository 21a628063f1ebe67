/*
 * Moves or extends the selection from its current position and keeps the caret, the scrolling and
 * the table selection in step. MoveFrom yields the new log position; ChangeSelection clamps it,
 * sets the end and then the start, and validates fields. This happens inside a model update nested
 * in a control update, and scrolling to the new caret waits until the model update is closed.
 * Afterwards the caret's remembered X is renewed or kept, and a redraw is requested if the
 * selection had or has a length. Without extending, both ends finish at the same position.
 */
#include "engine/commands/RichEditSelectionCommand.h"

#include <algorithm>
#include <cstdlib>

#include "engine/commands/EnhancedSelectionManager.h"
#include "engine/commands/ScrollCommands.h"
#include "engine/commands/SelectionValidator.h"
#include "engine/layout/Row.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

using TDetailsLevel = TdxDocumentLayoutDetailsLevel;

TdxDocumentModelPosition TdxRichEditSelectionCommand::PositionAt(int32_t ALogPosition) const {
  return TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(ActivePieceTable(),
                                                                        ALogPosition);
}

// For a selection made backwards, start 12 and end 5, collapsing to the start works from 5 and
// collapsing the other way from 12; extending works from the end, 5, whichever side it is on.
TdxDocumentModelPosition TdxRichEditSelectionCommand::CurrentPosition(TdxSelection* ASelection) {
  if (ExtendsSelection())
    return PositionAt(ASelection->End());
  const int32_t start = ASelection->Start();
  const int32_t end = ASelection->End();
  if (start == end)
    return PositionAt(end);
  const bool startIsLower = start < end;
  if (CollapsesToStart())
    return PositionAt(startIsLower ? start : end);
  return PositionAt(startIsLower ? end : start);
}

int32_t TdxRichEditSelectionCommand::AdjustStartToParagraphMark(TdxSelection* ASelection,
                                                                int32_t ALogPosition) {
  return TdxEnhancedSelectionManager(ActivePieceTable())
      .ExtendSelectionStartToParagraphMark(ASelection, ALogPosition);
}

int32_t TdxRichEditSelectionCommand::AdjustEndToParagraphMark(TdxSelection* ASelection,
                                                              int32_t ALogPosition) {
  return TdxEnhancedSelectionManager(ActivePieceTable())
      .ExtendEndToParagraphMark(ASelection, ALogPosition);
}

void TdxRichEditSelectionCommand::UpdateTableSelection(TdxSelection* ASelection,
                                                       int32_t ALogPosition) {
  if (ExtendsSelection())
    ExtendTableSelection(ASelection, ALogPosition);
  else
    ASelection->SetStartCell(ALogPosition);
}

void TdxRichEditSelectionCommand::ExtendTableSelection(TdxSelection* ASelection,
                                                       int32_t ALogPosition) {
  ASelection->SetStartCell(ALogPosition);
}

void TdxRichEditSelectionCommand::ValidateFieldSelection(TdxSelection* ASelection, bool AGrew) {
  if (AGrew)
    TdxFieldIsSelectValidator(ActivePieceTable()).ValidateSelection(ASelection);
  else
    TdxFieldIsUnselectValidator(ActivePieceTable()).ValidateSelection(ASelection);
}

bool TdxRichEditSelectionCommand::MoveSelectionEnd(TdxSelection* ASelection, int32_t ALogPosition) {
  ASelection->SetEnd(ALogPosition);
  return false;
}

void TdxRichEditSelectionCommand::MoveSelectionStart(TdxSelection* ASelection,
                                                     int32_t ALogPosition) {
  if (ExtendsSelection())
    ASelection->SetStart(AdjustStartToParagraphMark(ASelection, ALogPosition));
  else
    ASelection->SetStart(ASelection->VirtualEnd());
}

// Tells whether the selection must be redrawn: a bare caret that moves gives False, while going
// from 0 to 3 characters, 3 to 0 or 3 to 3 gives True, since old or new highlighting is affected.
bool TdxRichEditSelectionCommand::ApplySelectionChange() {
  TdxSelection* selection = DocumentModel()->Selection();
  const int32_t lengthBefore = selection->Length();
  ChangeSelection(selection);
  return selection->Length() != 0 || lengthBefore != 0;
}

void TdxRichEditSelectionCommand::ScrollToCaret() {
  if (DocumentModel()->IsUpdateLocked())
    return;
  if (std::unique_ptr<TdxRichEditCommand> command = CreateEnsureVisibleCommand())
    command->Execute();
  // Scrolling may have moved the view, so the caret is refreshed before the horizontal step, which
  // is skipped when the column is kept.
  UpdateCaretToLevel();
  if (!KeepsCaretColumn())
    TdxEnsureCaretVisibleHorizontallyCommand(Control()).Execute();
}

int32_t TdxRichEditSelectionCommand::LastRangeParagraphIndex() {
  std::unique_ptr<TdxSelectionRangeCollection> ranges =
      DocumentModel()->Selection()->GetSortedSelectionCollection();
  TdxSelectionRange* last = ranges->Last();
  // With no ranges position 0 is used, so the paragraph there is examined.
  return ActivePieceTable()->FindParagraphIndex(last ? last->End() : 0);
}

bool TdxRichEditSelectionCommand::IsLastRangeInTable() {
  return LastRangeCell() != nullptr;
}

bool TdxRichEditSelectionCommand::IsLastRangeAfterTable() {
  const int32_t index = LastRangeParagraphIndex();
  TdxTableCellsManager* cells = ActivePieceTable()->TableCellsManager();
  // The test for index > 0 has to come first: the first paragraph has no predecessor, and index -
  // 1 would be -1.
  return index > 0 && !cells->GetCellByParagraphIndex(index) &&
         cells->GetCellByParagraphIndex(index - 1);
}

TdxTableCell* TdxRichEditSelectionCommand::LastRangeCell() {
  return ActivePieceTable()->TableCellsManager()->GetCellByParagraphIndex(
      LastRangeParagraphIndex());
}

std::unique_ptr<TdxRichEditCommand> TdxRichEditSelectionCommand::CreateEnsureVisibleCommand() {
  return std::make_unique<TdxEnsureCaretVisibleVerticallyCommand>(Control());
}

void TdxRichEditSelectionCommand::UpdateCaretToLevel() {
  if (CaretUpdateLevel() != TDetailsLevel::None && CaretPosition())
    UpdateCaretPosition(CaretUpdateLevel());
}

int32_t TdxRichEditSelectionCommand::VisiblePositionFrom(int32_t ALogPosition) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  // Past the final mark (an extended end) nothing is hidden.
  if (ALogPosition > pieceTable->DocumentEndLogPosition())
    return ALogPosition;
  const int32_t result =
      pieceTable->NavigationVisibleTextFilter()->GetVisibleLogPosition(PositionAt(ALogPosition));
  // A result before the document start counts as no visible position found, and the original
  // position stands.
  return result < pieceTable->DocumentStartLogPosition() ? ALogPosition : result;
}

void TdxRichEditSelectionCommand::ChangeSelection(TdxSelection* ASelection) {
  int32_t position = MoveFrom(CurrentPosition(ASelection));
  const int32_t documentEnd = ActivePieceTable()->DocumentEndLogPosition();
  bool keepBox = false;
  if (ExtendsSelection()) {
    // Extending may go one past the end so that the final paragraph mark can be included: with
    // documentEnd at 50 it reaches up to 51, while a bare caret stops at 50.
    position = std::min(position, documentEnd + 1);
    keepBox = AdjustEndToParagraphMark(ASelection, position) != position;
  } else {
    position = std::min(position, documentEnd);
  }
  TdxTableCellsManager* cells = ActivePieceTable()->TableCellsManager();
  // The end of an extended selection may be documentEnd + 1, which lies past the last paragraph,
  // hence the clamp before the lookup.
  auto inCell = [&](int32_t ALogPosition) {
    return cells->GetCellByParagraphIndex(ActivePieceTable()->FindParagraphIndex(
               std::min(ALogPosition, documentEnd))) != nullptr;
  };
  // This and the length are taken before the move, as the checks further down compare old with
  // new.
  const bool oldEndInCell = inCell(ASelection->End());
  const int32_t lengthBefore = std::abs(ASelection->End() - ASelection->Start());
  // The call stands left of ||, since a True in keepBox would otherwise skip it and the end would
  // not move.
  keepBox = MoveSelectionEnd(ASelection, position) || keepBox;
  MoveSelectionStart(ASelection, position);
  // The start was taken from VirtualEnd, which may differ from End, so the end is written again to
  // make the selection truly empty.
  if (!ExtendsSelection())
    ASelection->SetEnd(ASelection->Start());
  ASelection->SetUsePreviousBoxBounds(keepBox);
  if (!ExtendsSelection())
    ASelection->ClearMultiSelection(0);
  const int32_t lengthAfter = std::abs(ASelection->End() - ASelection->Start());
  // When a selection shrinks and its end thereby enters a table cell from outside, the table
  // selection is left as it was.
  if (!(lengthAfter < lengthBefore && inCell(ASelection->End()) && !oldEndInCell))
    UpdateTableSelection(ASelection, position);
  ValidateFieldSelection(ASelection, lengthAfter > lengthBefore);
}

void TdxRichEditSelectionCommand::ExecuteCore() {
  CheckExecutedAtUIThread();
  IdxRichEditControl* control = Control();
  control->BeginUpdate();
  ScopeClose endControlUpdate([control] { control->EndUpdate(); });
  UpdateCaretToLevel();
  if (FShouldEnsureCaretVisibleVerticallyBeforeUpdate)
    ScrollToCaret();
  BeforeUpdate();
  bool changed;
  {
    TdxDocumentModel* model = DocumentModel();
    model->BeginUpdate();
    // Closes at the end of this block, before AfterUpdate and the scrolling: ScrollToCaret returns
    // at once while the model is update-locked.
    ScopeClose endModelUpdate([model] { model->EndUpdate(); });
    PerformModifyModel();
    changed = ApplySelectionChange();
  }
  AfterUpdate();
  if (FShouldEnsureCaretVisibleVerticallyAfterUpdate && !ActivePieceTable()->IsComment())
    ScrollToCaret();
  TdxCaretPosition* caret = CaretPosition();
  if (!caret)
    return;
  {
    TdxRichEditView::TSuspendFormattingGuard guard(ActiveView());
    // Keeping the column leaves X alone and renews just the position: on the way from a long line
    // through a short one, X stays that of the long line.
    if (KeepsCaretColumn())
      caret->SetXLogPosition(caret->GetCaretLogPosition());
    else if (caret->Update(TDetailsLevel::Character) && caret->LayoutPosition()->Character()) {
      caret->SetX(caret->CalculateCaretBounds().Left);
      caret->SetXLogPosition(caret->GetCaretLogPosition());
    }
    if (TracksTableCellAnchor()) {
      TdxTableCellViewInfo* cell = caret->LayoutPosition()->IsValid(TDetailsLevel::TableCell)
                                       ? caret->LayoutPosition()->TableCell()
                                       : nullptr;
      caret->SetTableCellTopAnchorIndex(cell ? cell->TopAnchorIndex() : -1);
    }
  }
  if (ActivePieceTable()->IsComment())
    ActiveView()->OnActivePieceTableChanged();
  if (changed) {
    caret->Update(TDetailsLevel::Character);
    control->RedrawWithAction(TdxRefreshAction::Selection);
  }
}

void TdxRichEditSelectionCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  // Tests the same starting position that ChangeSelection moves from, so the enabled state and the
  // move agree.
  AState->SetEnabled(CanMoveFrom(CurrentPosition(DocumentModel()->Selection())));
  AState->SetVisible(true);
  AState->SetChecked(false);
}

} // namespace zendrel
