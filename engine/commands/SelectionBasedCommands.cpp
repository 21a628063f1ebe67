/*
 * Runs one change over all selection ranges as a single notified, batched operation. ForceExecute
 * opens the notification and the control update, ModifyDocument opens the model update inside
 * them, and ModifyDocumentCore walks the items and hands each range to the subclass's
 * ModifyDocumentRange. CanEditSelection asks for the ranges with expanding on, just as the change
 * does, so the permission check covers the same text that the change will touch.
 */
#include "engine/commands/SelectionBasedCommands.h"

#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/model/Selection.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

TdxDocumentModelPosition
TdxSelectionBasedCommandBase::CalculateStartPosition(TdxSelectionItem* AItem,
                                                     bool AAllowSelectionExpanding) {
  return AItem->CalculateStartPosition(AAllowSelectionExpanding);
}

TdxDocumentModelPosition
TdxSelectionBasedCommandBase::CalculateEndPosition(TdxSelectionItem* AItem,
                                                   bool AAllowSelectionExpanding) {
  return AItem->CalculateEndPosition(AAllowSelectionExpanding);
}

void TdxSelectionBasedPropertyChangeCommandBase::ForceExecute(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  if (!ValidateUIState(AState))
    return;
  NotifyBeginCommandExecution(AState);
  // Declared before endUpdate, so it is destroyed after it: the control's update closes first and
  // the end notification comes last, also when an exception passes through.
  ScopeClose notifyEnd([&] { NotifyEndCommandExecution(AState); });
  Control()->BeginUpdate();
  ScopeClose endUpdate([&] { Control()->EndUpdate(); });
  ModifyDocument(AState);
  if (TdxRichEditView* view = ActiveView())
    view->EnsureCaretVisible(true);
}

// An empty item list counts as editable, since the loop then finds nothing to refuse.
bool TdxSelectionBasedPropertyChangeCommandBase::CanEditSelection() {
  TdxPieceTable* pieceTable = ActivePieceTable();
  TdxSelectionItemList* items = GetSelectionItems();
  for (int32_t i = 0; i < items->Count(); ++i) {
    TdxSelectionItem* item = items->GetItem(i);
    const int32_t start = CalculateStartPosition(item, true).LogPosition();
    const int32_t end = CalculateEndPosition(item, true).LogPosition();
    if (!pieceTable->CanEditRange(start, end))
      return false;
  }
  return true;
}

TdxSelectionItemList* TdxSelectionBasedPropertyChangeCommandBase::GetSelectionItems() {
  return DocumentModel()->Selection()->Items();
}

void TdxSelectionBasedPropertyChangeCommandBase::ModifyDocument(IdxCommandUIState* AState) {
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose end([&] { model->EndUpdate(); });
  ModifyDocumentCore(AState);
}

void TdxSelectionBasedPropertyChangeCommandBase::ModifyDocumentCore(IdxCommandUIState* AState) {
  TdxDocumentModelChangeActions actions;
  TdxSelectionItemList* items = GetSelectionItems();
  for (int32_t i = 0; i < items->Count(); ++i) {
    TdxSelectionItem* item = items->GetItem(i);
    const TdxDocumentModelPosition start = CalculateStartPosition(item, true);
    const TdxDocumentModelPosition end = CalculateEndPosition(item, true);
    // The bounds are worked out before this test, so a skipped item still has its positions
    // calculated; only its change and its actions are left out.
    if (ShouldProcessSelectionItem(item))
      actions = actions + ModifyDocumentRange(start, end, AState);
  }
  ActivePieceTable()->ApplyChangesCore(actions, -1, -1);
}

} // namespace zendrel
