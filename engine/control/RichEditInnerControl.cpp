/*
 * Extends the base control at its virtual steps: shortcuts and the export event go through the
 * base class first and then to the owner, if one is set. The keyboard objects come from a chain of
 * factories, in which the inner control creates the controller and the controller creates the
 * default handler, whose dialog step adds the Dialog group of shortcuts to those of its base.
 */
#include "engine/control/RichEditInnerControl.h"

#include "engine/control/CommandTable.h"
#include "platform/core/Construct.h"

namespace zendrel {

void TdxRichEditInnerControl::DoShortCut(TdxRichEditShortCutEventArgs& AArgs) {
  TdxInnerRichEditControl::DoShortCut(AArgs);
  if (InnerOwner())
    InnerOwner()->RaiseShortCut(AArgs);
}

void TdxRichEditInnerControl::RegisterCommands() {
  TdxInnerRichEditControl::RegisterCommands();
  for (const TdxRichEditCommandClass& commandClass : EditorControlCommandClasses())
    RegisterCommand(commandClass);
}

void TdxRichEditInnerControl::RaiseBeforeExport(TdxBeforeExportEventArgs& AArgs) {
  TdxInnerRichEditControl::RaiseBeforeExport(AArgs);
  if (InnerOwner())
    InnerOwner()->RaiseBeforeExport(AArgs);
}

bool TdxRichEditInnerControl::OnEncryptionPasswordQuery(void*, String& APassword) {
  if (!InnerOwner())
    return false;
  // A handler that returns true settles the query and no form opens. Without an owner the query
  // fails before this point and APassword stays unchanged.
  if (InnerOwner()->RaiseDocumentEncryptionQueryPassword(APassword))
    return true;
  return InnerOwner()->ShowQueryPasswordForm(APassword);
}

IntfPtr<TdxRichEditKeyboardController> TdxRichEditInnerControl::CreateKeyboardController() {
  return IntfPtr<TdxRichEditKeyboardController>(
      Construct<TdxRichEditControlKeyboardController>(this).release());
}

IntfPtr<IdxKeyboardHandlerService> TdxRichEditControlKeyboardController::CreateDefaultHandler() {
  return IntfPtr<IdxKeyboardHandlerService>(
      Construct<TdxRichEditControlKeyboardDefaultHandler>(this).release());
}

void TdxRichEditControlKeyboardDefaultHandler::PopulateDialogKeyHandlers() {
  TdxRichEditKeyboardDefaultHandler::PopulateDialogKeyHandlers();
  RegisterDefaultShortCuts(TdxKeyboardShortCutGroup::Dialog);
}

} // namespace zendrel
