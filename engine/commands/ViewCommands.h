// Commands of the view and the page: formatting marks, the rulers, the
// three views and the page colour. All but the page colour change only the
// control's options and the view, and work on a read-only control too.
#pragma once

#include "engine/commands/Command.h"
#include "engine/commands/CommandStrings.h"

namespace zendrel {

class TdxRulerOptions;
enum class TdxRichEditRulerVisibility : uint8_t;

class TdxToggleShowWhitespaceCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxToggleShowWhitespaceCommand, ToggleShowWhitespace, ToggleWhitespace,
                        u"Format\\ShowHidden.png")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
  // Moves a selection end that now lies in hidden text to the nearest
  // visible position.
  virtual void ValidateSelection();
};

class TdxToggleShowRulersCommandBase : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  // Whether the active view shows this ruler by default.
  virtual bool ShowRulerByDefault() const = 0;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
  bool IsRulerVisible(TdxRichEditRulerVisibility AVisibility) const;
  virtual TdxRulerOptions* GetRulerOptions() const = 0;
};

class TdxToggleShowHorizontalRulerCommand : public TdxToggleShowRulersCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleShowHorizontalRulerCommand, ToggleShowHorizontalRuler,
                        ToggleShowHorizontalRuler, u"RichEdit\\RulerHorizontal.png")
  using TdxToggleShowRulersCommandBase::TdxToggleShowRulersCommandBase;
  bool ShowRulerByDefault() const override;

protected:
  TdxRulerOptions* GetRulerOptions() const override;
};

class TdxToggleShowVerticalRulerCommand : public TdxToggleShowRulersCommandBase {
  ZENDREL_COMMAND_CLASS(TdxToggleShowVerticalRulerCommand, ToggleShowVerticalRuler,
                        ToggleShowVerticalRuler, u"RichEdit\\RulerVertical.png")
  using TdxToggleShowRulersCommandBase::TdxToggleShowRulersCommandBase;
  bool ShowRulerByDefault() const override;

protected:
  TdxRulerOptions* GetRulerOptions() const override;
};

class TdxSwitchActiveViewCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  virtual TdxRichEditViewType GetViewType() const = 0;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
};

class TdxSwitchToDraftViewCommand : public TdxSwitchActiveViewCommand {
  ZENDREL_COMMAND_CLASS(TdxSwitchToDraftViewCommand, SwitchToDraftView, SwitchToDraftView,
                        u"RichEdit\\DraftView.png")
  using TdxSwitchActiveViewCommand::TdxSwitchActiveViewCommand;
  TdxRichEditViewType GetViewType() const override;
};

class TdxSwitchToSimpleViewCommand : public TdxSwitchActiveViewCommand {
  ZENDREL_COMMAND_CLASS(TdxSwitchToSimpleViewCommand, SwitchToSimpleView, SwitchToSimpleView,
                        u"RichEdit\\SimpleView.png")
  using TdxSwitchActiveViewCommand::TdxSwitchActiveViewCommand;
  TdxRichEditViewType GetViewType() const override;
};

class TdxSwitchToPrintLayoutViewCommand : public TdxSwitchActiveViewCommand {
  ZENDREL_COMMAND_CLASS(TdxSwitchToPrintLayoutViewCommand, SwitchToPrintLayoutView,
                        SwitchToPrintLayoutView, u"RichEdit\\PrintLayoutView.png")
  using TdxSwitchActiveViewCommand::TdxSwitchActiveViewCommand;
  TdxRichEditViewType GetViewType() const override;
};

// Value-based on the colour: Execute alone keeps the current colour.
class TdxChangePageColorCommand : public TdxRichEditMenuItemSimpleCommand {
  ZENDREL_COMMAND_CLASS(TdxChangePageColorCommand, ChangePageColor, ChangePageColor,
                        u"Format\\FillBackground.png")
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  TdxAlphaColor Color() const { return FColor; }
  void SetColor(TdxAlphaColor AValue) { FColor = AValue; }
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  // Runs only with a value-based state, whose value it takes.
  void ForceExecute(IdxCommandUIState* AState) override;

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;

private:
  TdxAlphaColor FColor = 0;
};

} // namespace zendrel
