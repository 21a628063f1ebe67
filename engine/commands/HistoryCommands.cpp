/*
 * Runs undo, redo and clearing through one shared frame: the base class checks the thread, opens a
 * model update, lets the derived class act on the history, then invalidates the layout and brings
 * the caret into view.
 */
#include "engine/commands/HistoryCommands.h"

#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/RichEditControl.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

void TdxHistoryCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  // The Undo capability governs all three commands, redo and clearing included; the derived class
  // adds its own condition.
  ApplyCommandRestrictionOnEditableControl(AState, Options()->DocumentCapabilities()->Undo(),
                                           IsHistoryOperationAvailable(DocumentModel()->History()));
}

void TdxHistoryCommandBase::ExecuteCore() {
  CheckExecutedAtUIThread();
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  // Closes the update when the method is left, so the layout and caret calls below still run
  // inside it.
  ScopeClose end([&] { model->EndUpdate(); });
  PerformHistoryOperation(model->History());
  model->InvalidateDocumentLayout();
  InnerControl()->EnsureCaretVisible(false);
}

bool TdxUndoCommand::IsHistoryOperationAvailable(TdxDocumentHistory* AHistory) {
  return AHistory->CanUndo();
}

void TdxUndoCommand::PerformHistoryOperation(TdxDocumentHistory* AHistory) {
  AHistory->Undo();
}

bool TdxRedoCommand::IsHistoryOperationAvailable(TdxDocumentHistory* AHistory) {
  return AHistory->CanRedo();
}

void TdxRedoCommand::PerformHistoryOperation(TdxDocumentHistory* AHistory) {
  AHistory->Redo();
}

void TdxClearUndoCommand::PerformHistoryOperation(TdxDocumentHistory* AHistory) {
  AHistory->SmartClear();
}

} // namespace zendrel
