/*
 * Ties three dialog identifiers to factories that build a new form for the owner widget they are
 * given, and takes the same three out again. The two functions list the dialogs separately, so a
 * dialog added to one must be added to the other.
 */
#include "dialogs/text/TextDialogForms.h"

#include <memory>

#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/text/ParagraphDialog.h"
#include "dialogs/text/SymbolDialog.h"
#include "dialogs/text/TabsDialog.h"

namespace zendrel {

namespace {

template <class TForm>
void RegisterTextDialogForm(TdxRichEditDialog ADialog) {
  RegisterDialogForm(ADialog, [](QWidget* AOwner) { return std::make_unique<TForm>(AOwner); });
}

} // namespace

void RegisterTextDialogForms() {
  RegisterTextDialogForm<TdxRichEditParagraphDialogForm>(TdxRichEditDialog::Paragraph);
  RegisterTextDialogForm<TdxRichEditTabsDialogForm>(TdxRichEditDialog::Tabs);
  RegisterTextDialogForm<TdxRichEditSymbolDialogForm>(TdxRichEditDialog::Symbol);
}

void UnregisterTextDialogForms() {
  for (TdxRichEditDialog dialog :
       {TdxRichEditDialog::Paragraph, TdxRichEditDialog::Tabs, TdxRichEditDialog::Symbol})
    UnregisterDialogForm(dialog);
}

} // namespace zendrel
