// Increase and decrease indent: each chooses among a list command (the
// whole list, or the level from the selected paragraph on) and the
// paragraph left-indent command, and lets the chosen command do the work.
#pragma once

#include <memory>

#include "engine/commands/Command.h"
#include "engine/commands/CommandStrings.h"

namespace zendrel {

class TdxChangeIndentCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxChangeIndentCommand, None, ChangeIndent, u"")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
  virtual bool IsAllSelectedParagraphsInList();
  virtual bool IsFirstParagraphInList();
  // The caret stands, with nothing selected, at a paragraph's very start.
  virtual bool SelectionBeginFirstRowStartPos();
  // The paragraph of the selection's start and the last one it reaches.
  int32_t StartParagraphIndex() const;
  int32_t EndParagraphIndex() const;

  virtual void ProcessNumerationParagraphs();
  virtual void ChangeNumerationParagraphIndent() {}
  virtual void ChangeNumerationFromParagraph() {}
  virtual void ChangeParagraphLeftIndent() {}
};

// The commands an indent step chooses from: the paragraph left-indent
// steps, the list level commands and the list-indent commands; tests
// substitute their own.
class TdxIndentStepCommands : public TdxChangeIndentCommand {
public:
  using TdxChangeIndentCommand::TdxChangeIndentCommand;

protected:
  virtual std::unique_ptr<TdxRichEditCommand> CreateNumerationParagraphIndentCommand();
  virtual std::unique_ptr<TdxRichEditCommand> CreateNumerationFromParagraphCommand();
  virtual std::unique_ptr<TdxRichEditCommand> CreateParagraphLeftIndentCommand();
  // How the chosen command runs.
  virtual void RunChosen(TdxRichEditCommand* ACommand) = 0;

  void ChangeNumerationParagraphIndent() override;
  void ChangeNumerationFromParagraph() override;
  void ChangeParagraphLeftIndent() override;
};

// Runs the chosen command through Execute: its own state decides.
class TdxIncrementIndentCommand : public TdxIndentStepCommands {
  ZENDREL_COMMAND_CLASS(TdxIncrementIndentCommand, IncreaseIndent, IncrementIndent,
                        u"Format\\IndentIncrease.png")
  using TdxIndentStepCommands::TdxIndentStepCommands;

protected:
  std::unique_ptr<TdxRichEditCommand> CreateNumerationParagraphIndentCommand() override;
  std::unique_ptr<TdxRichEditCommand> CreateNumerationFromParagraphCommand() override;
  std::unique_ptr<TdxRichEditCommand> CreateParagraphLeftIndentCommand() override;
  void RunChosen(TdxRichEditCommand* ACommand) override;
};

// Runs the chosen command through ForceExecute with a fresh default state,
// without consulting the command's own state.
class TdxDecrementIndentCommand : public TdxIndentStepCommands {
  ZENDREL_COMMAND_CLASS(TdxDecrementIndentCommand, DecreaseIndent, DecrementIndent,
                        u"Format\\IndentDecrease.png")
  using TdxIndentStepCommands::TdxIndentStepCommands;

protected:
  std::unique_ptr<TdxRichEditCommand> CreateNumerationParagraphIndentCommand() override;
  std::unique_ptr<TdxRichEditCommand> CreateNumerationFromParagraphCommand() override;
  std::unique_ptr<TdxRichEditCommand> CreateParagraphLeftIndentCommand() override;
  void RunChosen(TdxRichEditCommand* ACommand) override;
};

} // namespace zendrel
