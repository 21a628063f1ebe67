// The editor control's own inner control, keyboard controller and default
// key handler: the inner control registers the dialog and search commands
// after its own and passes every shortcut to the window's shortcut event;
// the default handler adds the dialog and file keys.
#pragma once

#include "engine/control/InnerControl.h"
#include "engine/control/keyboard/KeyboardHandler.h"

namespace zendrel {

class TdxRichEditInnerControl : public TdxInnerRichEditControl {
public:
  using TdxInnerRichEditControl::TdxInnerRichEditControl;

  void DoShortCut(TdxRichEditShortCutEventArgs& AArgs) override;

protected:
  void RegisterCommands() override;
  IntfPtr<TdxRichEditKeyboardController> CreateKeyboardController() override;
  void RaiseBeforeExport(TdxBeforeExportEventArgs& AArgs) override;
  // The window's handler first; without one, the password form.
  bool OnEncryptionPasswordQuery(void* ASender, String& APassword) override;
};

class TdxRichEditControlKeyboardController : public TdxRichEditKeyboardController {
public:
  using TdxRichEditKeyboardController::TdxRichEditKeyboardController;

protected:
  IntfPtr<IdxKeyboardHandlerService> CreateDefaultHandler() override;
};

class TdxRichEditControlKeyboardDefaultHandler : public TdxRichEditKeyboardDefaultHandler {
public:
  using TdxRichEditKeyboardDefaultHandler::TdxRichEditKeyboardDefaultHandler;

protected:
  void PopulateDialogKeyHandlers() override;
};

} // namespace zendrel
