// Enter opens the hyperlink under the caret, else starts a new paragraph;
// Insert switches overtype on and off where the behaviour options allow it.
#pragma once

#include "engine/commands/CommandStrings.h"
#include "engine/commands/MultiCommand.h"

namespace zendrel {

class TdxField;

class TdxOpenHyperlinkAtCaretPositionCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxOpenHyperlinkAtCaretPositionCommand, None, OpenHyperlinkAtCaretPosition,
                        u"")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
  // The hyperlink whose result holds the caret, found once; nil at the
  // very start of the field (Enter there splits the paragraph) and for a
  // field shown as code.
  TdxField* HyperlinkField();

private:
  TdxField* FHyperlinkField = nullptr;
  bool FHyperlinkFieldFound = false;
};

class TdxEnterKeyCommand : public TdxMultiCommand {
  ZENDREL_COMMAND_CLASS(TdxEnterKeyCommand, EnterKey, EnterKey, u"")
  using TdxMultiCommand::TdxMultiCommand;

protected:
  void CreateCommands() override;
  TdxMultiCommandExecutionMode ExecutionMode() const override {
    return TdxMultiCommandExecutionMode::ExecuteFirstAvailable;
  }
  TdxMultiCommandUpdateUIStateMode UpdateUIStateMode() const override {
    return TdxMultiCommandUpdateUIStateMode::EnableIfAnyAvailable;
  }
};

class TdxToggleOvertypeCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxToggleOvertypeCommand, ToggleOvertype, ToggleOvertype, u"")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
};

} // namespace zendrel
