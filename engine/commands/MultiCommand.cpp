/*
 * Builds a command's sub-command list on first use, derives one UI state from the states of its
 * sub-commands and runs those that are available. Other methods reach the list through Commands(),
 * and both the state and the run ask a sub-command with a fresh default state first. The
 * transacted kind wraps the same run in a control update, a history transaction and a pause of
 * syntax highlighting, which end in the reverse order.
 */
#include "engine/commands/MultiCommand.h"

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/RichEditControl.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

TdxCommandCollection::~TdxCommandCollection() {
  Clear();
}

void TdxCommandCollection::Clear() {
  if (FOwnsObjects)
    for (TdxCommand* command : FItems)
      delete command;
  FItems.clear();
}

// ---- TdxMultiCommand ---------------------------------------------------------

TdxMultiCommand::TdxMultiCommand(IdxRichEditControl* AControl, bool AShouldCreateCommands)
    : TdxRichEditMenuItemSimpleCommand(AControl), FCommandsPending(AShouldCreateCommands) {}

TdxCommandCollection& TdxMultiCommand::Commands() {
  if (FCommandsPending) {
    // Cleared before CreateCommands runs, because an override that adds to the list through
    // Commands() would otherwise come back in here and recurse without end.
    FCommandsPending = false;
    CreateCommands();
  }
  return FCommands;
}

void TdxMultiCommand::SetCommandSourceType(TdxCommandSourceType AValue) {
  if (AValue == CommandSourceType())
    return;
  TdxRichEditMenuItemSimpleCommand::SetCommandSourceType(AValue);
  UpdateCommandsSourceType();
}

void TdxMultiCommand::UpdateCommandsSourceType() {
  for (TdxCommand* command : Commands())
    command->SetCommandSourceType(CommandSourceType());
}

// One sub-command decides the state: the first available one under EnableIfAnyAvailable, the first
// unavailable one under EnableIfAllAvailable. If the three are enabled, disabled and enabled, the
// first mode copies the first and the second mode copies the second.
void TdxMultiCommand::UpdateUIState(IdxCommandUIState* AState) {
  const TdxMultiCommandUpdateUIStateMode mode = UpdateUIStateMode();
  for (TdxCommand* command : Commands()) {
    std::unique_ptr<IdxCommandUIState> state = command->CreateDefaultCommandUIState();
    command->UpdateUIState(state.get());
    const bool available = state->Enabled() && state->Visible();
    if (available || mode == TdxMultiCommandUpdateUIStateMode::EnableIfAllAvailable) {
      if (available && mode == TdxMultiCommandUpdateUIStateMode::EnableIfAllAvailable)
        continue;
      AState->SetEnabled(state->Enabled());
      AState->SetVisible(state->Visible());
      AState->SetChecked(state->Checked());
      return;
    }
  }
  // Reached when no sub-command decided: all were available in the one mode, none in the other. An
  // empty list is disabled in both.
  AState->SetEnabled(Commands().Count() > 0 &&
                     mode == TdxMultiCommandUpdateUIStateMode::EnableIfAllAvailable);
  AState->SetVisible(true);
  AState->SetChecked(false);
}

void TdxMultiCommand::ForceExecute(IdxCommandUIState* AState) {
  NotifyBeginCommandExecution(AState);
  ScopeClose end([&] { NotifyEndCommandExecution(AState); });
  ExecuteCommands(AState);
}

bool TdxMultiCommand::ExecuteSubCommand(TdxCommand* ACommand, IdxCommandUIState* AState) {
  ACommand->ForceExecute(AState);
  return true;
}

void TdxMultiCommand::ExecuteCommands(IdxCommandUIState* AState) {
  for (TdxCommand* command : Commands()) {
    // Judged on the document as the sub-commands before it left it.
    std::unique_ptr<IdxCommandUIState> state = command->CreateDefaultCommandUIState();
    command->UpdateUIState(state.get());
    if (!state->Enabled() || !state->Visible())
      continue;
    // The sub-command gets the multi-command's AState, not the state made above for the test, so a
    // value carried in AState reaches it.
    if (ExecuteSubCommand(command, AState) &&
        ExecutionMode() == TdxMultiCommandExecutionMode::ExecuteFirstAvailable)
      break;
  }
}

// ---- TdxTransactedMultiCommand -----------------------------------------------

void TdxTransactedMultiCommand::ForceExecute(IdxCommandUIState* AState) {
  NotifyBeginCommandExecution(AState);
  ScopeClose notifyEnd([&] { NotifyEndCommandExecution(AState); });
  Control()->BeginUpdate();
  ScopeClose endUpdate([&] { Control()->EndUpdate(); });
  TdxDocumentModel* model = DocumentModel();
  TdxHistoryTransaction transaction(model->History());
  {
    model->SuspendSyntaxHighlight();
    ScopeClose resume([&] { model->ResumeSyntaxHighlight(); });
    TdxMultiCommand::ForceExecute(AState);
  }
  // Comes after the pause has ended but while the transaction is still open.
  model->ForceSyntaxHighlight();
  transaction.SetSuppressRaiseOperationComplete(true);
}

// ---- TdxCustomTransactedMultiCommand -----------------------------------------

TdxCustomTransactedMultiCommand::TdxCustomTransactedMultiCommand(
    IdxRichEditControl* AControl, const TdxCommandCollection& ACommands,
    TdxMultiCommandExecutionMode AExecutionMode,
    TdxMultiCommandUpdateUIStateMode AUpdateUIStateMode)
    : TdxTransactedMultiCommand(AControl, false), FExecutionMode(AExecutionMode),
      FUpdateUIStateMode(AUpdateUIStateMode) {
  // This command's own list deletes what is added to it, so an owning ACommands would delete the
  // same objects a second time.
  if (ACommands.OwnsObjects())
    RaiseInternalError();
  for (TdxCommand* command : ACommands)
    Commands().Add(command);
}

} // namespace zendrel
