/*
 * Wraps one AI command, or a plain caption, as a context menu entry. The constructor settles who
 * frees the wrapped command, the state update takes its enabled flag from the value given at
 * construction, and execution needs both a wrapped command and a control that offers the AI text
 * interface. The text variant runs the same state update first and then narrows it by the text at
 * hand.
 */
#include "engine/commands/AIMenuCommands.h"

#include "engine/model/ControlOptions.h"
#include "engine/model/RichEditControl.h"
#include "engine/options/BehaviorOptions.h"
#include "platform/core/StringUtils.h"
#include "platform/desktop/AICommands.h"

namespace zendrel {

TdxRichEditMenuAICommand::TdxRichEditMenuAICommand(IdxRichEditControl* AControl,
                                                   TdxAICommand* AAICommand, bool AEnabled)
    : TdxRichEditMenuItemSimpleCommand(AControl), FEnabled(AEnabled), FAICommand(AAICommand) {
  if (AAICommand && AAICommand->ID().empty())
    FOwnedAICommand.reset(AAICommand);
}

TdxRichEditMenuAICommand::~TdxRichEditMenuAICommand() = default;

std::unique_ptr<TdxRichEditMenuAICommand>
TdxRichEditMenuAICommand::CreateMenuEntry(IdxRichEditControl* AControl, const String& ACaption) {
  auto entry = std::make_unique<TdxAICommand>(String(), ACaption);
  auto command = std::make_unique<TdxRichEditMenuAICommand>(AControl, entry.get(), true);
  // The constructor has already taken the entry because its ID is empty, so this pointer must let
  // go or the entry would be freed twice. Holding it until here frees it if the command cannot be
  // allocated.
  entry.release();
  return command;
}

String TdxRichEditMenuAICommand::GetObjectMenuCaption() {
  return FAICommand ? FAICommand->Caption() : String();
}

IdxAITextControl* TdxRichEditMenuAICommand::AITextControl() const {
  return dynamic_cast<IdxAITextControl*>(Control());
}

void TdxRichEditMenuAICommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(FEnabled);
  AState->SetVisible(true);
  AState->SetChecked(false);
}

void TdxRichEditMenuAICommand::ExecuteCore() {
  if (IdxAITextControl* control = FAICommand ? AITextControl() : nullptr)
    FAICommand->Execute(control, nullptr);
}

void TdxRichEditMenuAITextCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxRichEditMenuAICommand::UpdateUIStateCore(AState);
  IdxAITextControl* control = AICommand() ? AITextControl() : nullptr;
  if (!AState->Enabled() || !control)
    return;
  const String text = control->GetAICommandText(AICommand()->ID(), true);
  // Read-only text may still be read: only the Copy capability counts.
  ApplyCommandsRestriction(AState, Options()->Behavior()->Copy(), !Trim(text).empty());
}

} // namespace zendrel
