// The commands that open the tabs, paragraph and page setup dialogs for the
// selection and apply what the user confirms (the rulers open them on a
// double click). Each gathers the selection's merged values first: values
// the selected paragraphs or sections do not share are left empty.
#pragma once

#include "engine/commands/Command.h"
#include "engine/model/RichEditControl.h"

namespace zendrel {

class IdxFormOwner;
class TdxPageSetupInfo;

class TdxShowTabsFormCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  static const char16_t* ClassName() { return u"TdxShowTabsFormCommand"; }
  // ATabFormOwner: the dialog the tabs dialog opens from, or nil.
  explicit TdxShowTabsFormCommand(IdxRichEditControl* AControl,
                                  IdxFormOwner* ATabFormOwner = nullptr)
      : TdxRichEditMenuItemSimpleCommand(AControl), FTabFormOwner(ATabFormOwner) {}
  std::unique_ptr<IdxCommandUIState> CreateDefaultCommandUIState() override;
  bool ShowsModalDialog() const override { return true; }
  // The dialog's result over the selection and the default tab width.
  void ApplyTabs(TdxTabFormattingInfo* ATabInfo, int32_t ADefaultTabWidth);

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;

private:
  IdxFormOwner* FTabFormOwner;
};

class TdxShowParagraphFormCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  static const char16_t* ClassName() { return u"TdxShowParagraphFormCommand"; }
  using TdxRichEditMenuItemSimpleCommand::TdxRichEditMenuItemSimpleCommand;
  bool ShowsModalDialog() const override { return true; }
  void ApplyProperties(const TdxMergedParagraphProperties* AProperties);

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;
};

class TdxShowPageSetupFormCommand : public TdxRichEditMenuItemSimpleCommand {
public:
  static const char16_t* ClassName() { return u"TdxShowPageSetupFormCommand"; }
  explicit TdxShowPageSetupFormCommand(
      IdxRichEditControl* AControl,
      TdxPageSetupFormInitialTabPage AInitialTabPage = TdxPageSetupFormInitialTabPage::Margins)
      : TdxRichEditMenuItemSimpleCommand(AControl), FInitialTabPage(AInitialTabPage) {}
  bool ShowsModalDialog() const override { return true; }
  // The selection's page setup with the apply types its sections allow.
  std::unique_ptr<TdxPageSetupInfo> GetCurrentValue();
  void ApplyPageSetup(const TdxPageSetupInfo* AInfo);

protected:
  void UpdateUIStateCore(IdxCommandUIState* AState) override;
  void ExecuteCore() override;

private:
  TdxPageSetupFormInitialTabPage FInitialTabPage;
};

} // namespace zendrel
