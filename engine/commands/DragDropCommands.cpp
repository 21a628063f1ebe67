/*
 * Carries out a finished drag as a chain of sub-commands: save the selection, delete it unless
 * copying, collapse the selection to the drop position, paste. The drop position is a private copy
 * that an anchor shifts while the chain runs, so the step that needs it reads it late. Content
 * from outside skips the save, the delete and the refusal test, and pastes from its data object
 * instead. The anchor has to be registered before the first sub-command runs.
 */
#include "engine/commands/DragDropCommands.h"

#include "engine/commands/ClipboardCommands.h"
#include "engine/commands/DeleteCommands.h"
#include "engine/commands/SelectAllCommands.h"
#include "engine/model/DataObject.h"
#include "engine/model/DocumentInterval.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/Selection.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

// Collapses the selection to the drop position as it stands when it runs.
class TdxSetSelectionToTargetCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxSetSelectionToTargetCommand, None, InternalError, u"")

public:
  TdxSetSelectionToTargetCommand(IdxRichEditControl* AControl,
                                 const TdxDocumentModelPosition* ATarget)
      : TdxRichEditMenuItemSimpleCommand(AControl), FTarget(ATarget) {}

protected:
  void ExecuteCore() override {
    TdxSimpleSetSelectionCommand command(Control(), *FTarget);
    command.Execute();
  }
  void UpdateUIStateCore(IdxCommandUIState* AState) override {
    AState->SetEnabled(true);
    AState->SetVisible(true);
    AState->SetChecked(false);
  }

private:
  // Not owned. It points at the drag command's own position object, so the value is read on
  // execution, after the delete, and not when the command list is built.
  const TdxDocumentModelPosition* FTarget;
};

TdxInternalAPI* InternalApiOf(TdxDocumentModel* AModel) {
  return dynamic_cast<TdxInternalAPI*>(AModel->InternalAPI());
}

} // namespace

// The anchor is built on the command's copy of the position, so that copy has to exist first; the
// caller's position is left alone.
TdxDragMoveContentCommandBase::TdxDragMoveContentCommandBase(
    IdxRichEditControl* AControl, const TdxDocumentModelPosition& ATargetPosition)
    : TdxTransactedMultiCommand(AControl),
      FTargetPosition(std::make_unique<TdxDocumentModelPosition>(ATargetPosition)),
      FAnchor(std::make_unique<TdxDocumentModelPositionAnchor>(FTargetPosition.get())) {}

TdxDragMoveContentCommandBase::~TdxDragMoveContentCommandBase() = default;

int32_t TdxDragMoveContentCommandBase::TargetLogPosition() const {
  return FTargetPosition->LogPosition();
}

std::unique_ptr<TdxCopyAndSaveContentCommand> TdxDragMoveContentCommandBase::CreateCopyCommand() {
  return std::make_unique<TdxCopyAndSaveContentCommand>(Control());
}

// Hands over the copy command itself, so FCopyCommand must be set before this is called;
// CreateCommands keeps that order.
std::unique_ptr<TdxCommand> TdxDragMoveContentCommandBase::CreatePasteCommand() {
  return std::make_unique<TdxPasteSavedContentCommand>(Control(), FCopyCommand);
}

void TdxDragMoveContentCommandBase::CreateCommands() {
  if (std::unique_ptr<TdxCopyAndSaveContentCommand> copy = CreateCopyCommand()) {
    // The raw pointer is taken before ownership moves to the list; it stays null when no copy
    // command is made.
    FCopyCommand = copy.get();
    Commands().Add(std::unique_ptr<TdxCommand>(copy.release()));
  }
  if (!IsCopy())
    Commands().Add(std::make_unique<TdxDeleteNonEmptySelectionCommand>(Control()));
  Commands().Add(
      std::make_unique<TdxSetSelectionToTargetCommand>(Control(), FTargetPosition.get()));
  Commands().Add(CreatePasteCommand());
}

void TdxDragMoveContentCommandBase::UpdateUIState(IdxCommandUIState* AState) {
  TdxSelection* selection = DocumentModel()->Selection();
  const int32_t start = selection->NormalizedStart();
  const int32_t target = TargetLogPosition();
  // Both edges count as inside: a selection from 10 to 15 refuses targets 10 through 15, while 9
  // and 16 go on to the usual test. An empty selection refuses nothing.
  if (selection->Length() > 0 && start <= target && target <= start + selection->Length()) {
    AState->SetEnabled(false);
    AState->SetVisible(true);
    return;
  }
  TdxTransactedMultiCommand::UpdateUIState(AState);
}

void TdxDragMoveContentCommandBase::ExecuteTransacted(IdxCommandUIState* AState) {
  TdxInternalAPI* api = InternalApiOf(DocumentModel());
  if (api)
    api->RegisterAnchor(FAnchor.get());
  // Runs on every way out, so the model does not keep a registered anchor that dies with this
  // command.
  ScopeClose unregister([&] {
    if (api)
      api->UnregisterAnchor(FAnchor.get());
  });
  TdxTransactedMultiCommand::ForceExecute(AState);
}

void TdxDragMoveContentCommandBase::ForceExecute(IdxCommandUIState* AState) {
  ExecuteTransacted(AState);
}

// ---- From outside ----------------------------------------------------------------------

TdxDragCopyExternalContentCommand::TdxDragCopyExternalContentCommand(
    IdxRichEditControl* AControl, const TdxDocumentModelPosition& ATargetPosition,
    IdxDataObject* ADataObject)
    : TdxDragCopyContentCommand(AControl, ATargetPosition), FDataObject(ADataObject) {}

TdxDragCopyExternalContentCommand::~TdxDragCopyExternalContentCommand() = default;

std::unique_ptr<TdxCommand> TdxDragCopyExternalContentCommand::CreatePasteCommand() {
  return std::make_unique<TdxPasteDataObjectCoreCommand>(Control(), FDataObject.Get());
}

// Goes past the base class's test on purpose: the current selection is not what is being dragged,
// so dropping into it is allowed.
void TdxDragCopyExternalContentCommand::UpdateUIState(IdxCommandUIState* AState) {
  TdxTransactedMultiCommand::UpdateUIState(AState);
}

void TdxDragCopyExternalContentCommand::ForceExecute(IdxCommandUIState* AState) {
  // Read before the paste, because the anchor may move the target as content goes in.
  const int32_t start = TargetLogPosition();
  ExecuteTransacted(AState);
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose end([model] { model->EndUpdate(); });
  // What was inserted ends up selected.
  TdxSelection* selection = model->Selection();
  selection->SetStart(start);
  selection->SetEnd(selection->End());
}

} // namespace zendrel
