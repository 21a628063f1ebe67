#include "dialogs/sections/SectionDialogs.h"

#include "dialogs/sections/LineNumberingDialog.h"

namespace zendrel {

namespace {

template <class TForm>
void RegisterForm(TdxRichEditDialog ADialog) {
  RegisterDialogForm(ADialog, [](QWidget* AOwner) { return std::make_unique<TForm>(AOwner); });
}

constexpr TdxRichEditDialog GSectionDialogs[] = {TdxRichEditDialog::LineNumbering};

} // namespace

std::span<const TdxRichEditDialog> SectionDialogs() {
  return GSectionDialogs;
}

void RegisterSectionDialogForms() {
  RegisterForm<TdxRichEditLineNumberingDialogForm>(TdxRichEditDialog::LineNumbering);
}

} // namespace zendrel
