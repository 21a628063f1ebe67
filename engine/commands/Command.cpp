#include "engine/commands/Command.h"

#include "engine/model/RichEditControl.h"

namespace zendrel {

std::unique_ptr<IdxCommandUIState> TdxCommand::CreateDefaultCommandUIState() {
  return std::make_unique<TdxDefaultCommandUIState>();
}

void TdxCommand::UpdateUIState(IdxCommandUIState*) {}

std::unique_ptr<IdxCommandUIState> TdxCommand::CurrentUIState() {
  std::unique_ptr<IdxCommandUIState> state = CreateDefaultCommandUIState();
  UpdateUIState(state.get());
  return state;
}

void TdxCommand::Execute() {
  std::unique_ptr<IdxCommandUIState> state = CurrentUIState();
  if (state->Enabled() && state->Visible())
    ForceExecute(state.get());
}

bool TdxCommand::CanExecute() {
  std::unique_ptr<IdxCommandUIState> state = CurrentUIState();
  return state->Enabled() && state->Visible();
}

IdxInnerControl* TdxRichEditCommand::InnerControl() const {
  return Control() ? Control()->InnerControl() : nullptr;
}

TdxDocumentModel* TdxRichEditCommand::DocumentModel() const {
  IdxInnerControl* inner = InnerControl();
  return inner ? inner->DocumentModel() : nullptr;
}

std::unique_ptr<TdxRichEditCommand>
TdxPlaceholderCommand::Create(const TdxRichEditCommandClass& AClass, IdxRichEditControl* AControl) {
  return std::make_unique<TdxPlaceholderCommand>(AClass, AControl);
}

void TdxPlaceholderCommand::UpdateUIState(IdxCommandUIState* AState) {
  AState->SetEnabled(false);
  AState->SetVisible(false);
}

} // namespace zendrel
