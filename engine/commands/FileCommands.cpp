/*
 * Creates, opens and saves documents on behalf of the control. The state methods take their
 * restrictions from the behavior options, while execution hands the work to the inner control or
 * the internal API. Both kinds of method check for the UI thread first.
 */
#include "engine/commands/FileCommands.h"

#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/RichEditControl.h"
#include "engine/options/BehaviorOptions.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

void TdxCreateEmptyDocumentCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  ApplyCommandRestrictionOnEditableControl(AState, Options()->Behavior()->CreateNew());
}

void TdxCreateEmptyDocumentCommand::ExecuteCore() {
  CheckExecutedAtUIThread();
  TdxDocumentModel* model = DocumentModel();
  model->ClearDataSources();
  if (!InnerControl()->CanCloseExistingDocument())
    return;
  model->BeginUpdate();
  ScopeClose end([&] { model->EndUpdate(); });
  // Cleared only once closing the old document has been agreed to, since the flag still describes
  // that document until then.
  InnerControl()->SetModified(false);
  model->InternalAPI()->CreateNewDocument();
}

void TdxLoadDocumentCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  ApplyCommandsRestriction(AState, Options()->Behavior()->Open(), true);
}

void TdxLoadDocumentCommand::ExecuteCore() {
  CheckExecutedAtUIThread();
  // Nothing is loaded when the user or control refuses to give up the open document.
  if (InnerControl()->CanCloseExistingDocument())
    InnerControl()->LoadDocument();
}

void TdxSaveDocumentCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  // Unlike opening and Save As, saving also depends on there being unsaved changes.
  ApplyCommandsRestriction(AState, Options()->Behavior()->Save(), InnerControl()->Modified());
}

void TdxSaveDocumentCommand::ExecuteCore() {
  CheckExecutedAtUIThread();
  // The modified flag survives a failed save, so the changes still count as unsaved.
  if (InnerControl()->SaveDocument())
    InnerControl()->SetModified(false);
}

void TdxSaveDocumentAsCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  ApplyCommandsRestriction(AState, Options()->Behavior()->SaveAs(), true);
}

void TdxSaveDocumentAsCommand::ExecuteCore() {
  CheckExecutedAtUIThread();
  if (InnerControl()->SaveDocumentAs())
    InnerControl()->SetModified(false);
}

} // namespace zendrel
