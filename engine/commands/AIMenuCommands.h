// The entries of the context menu's "AI Assistant" submenu: each wraps one
// command of the AI library and runs it on the control's text through the
// control's AI text interface. The submenu's root and its categories are
// entries the menu makes up itself; those this command owns.
#pragma once

#include <memory>

#include "engine/commands/Command.h"

namespace zendrel {

class IdxAITextControl;
class TdxAICommand;

class TdxRichEditMenuAICommand : public TdxRichEditMenuItemSimpleCommand {
public:
  static TdxRichEditCommandId Id() { return TdxRichEditCommandId::AI; }
  static const char16_t* ClassName() { return u"TdxRichEditMenuAICommand"; }
  TdxRichEditCommandId GetId() const override { return Id(); }

  // Takes over AAICommand when its ID is empty (an entry of the menu's own);
  // a registered command stays the library's.
  TdxRichEditMenuAICommand(IdxRichEditControl* AControl, TdxAICommand* AAICommand, bool AEnabled);
  ~TdxRichEditMenuAICommand() override;

  // An entry of the menu's own (the root, a category), enabled.
  static std::unique_ptr<TdxRichEditMenuAICommand> CreateMenuEntry(IdxRichEditControl* AControl,
                                                                   const String& ACaption);

  TdxAICommand* AICommand() const { return FAICommand; }
  // The AI command's caption; empty without one.
  String GetObjectMenuCaption() override;
  String GetObjectDescription() override { return String(); }

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
  // The control's AI text interface; nil when it offers none.
  IdxAITextControl* AITextControl() const;

private:
  bool FEnabled;
  TdxAICommand* FAICommand;
  std::unique_ptr<TdxAICommand> FOwnedAICommand;
};

// An entry that works on text: off when the text it would work on is only
// white space, and off or hidden with the Copy capability.
class TdxRichEditMenuAITextCommand : public TdxRichEditMenuAICommand {
public:
  static TdxRichEditCommandId Id() { return TdxRichEditCommandId::AIText; }
  static const char16_t* ClassName() { return u"TdxRichEditMenuAITextCommand"; }
  TdxRichEditCommandId GetId() const override { return Id(); }
  using TdxRichEditMenuAICommand::TdxRichEditMenuAICommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
};

} // namespace zendrel
