/*
 * Registers the forms of the section dialogs with the dialog framework and fills the "Apply to"
 * lists. Registration stores one factory per dialog kind, so a form is only built when its factory
 * is called with an owner.
 */
#include "dialogs/sections/SectionDialogs.h"

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/sections/ColumnsSetupDialog.h"
#include "dialogs/sections/LineNumberingDialog.h"
#include "dialogs/sections/PageSetupDialog.h"

namespace zendrel {

namespace {

template <class TForm>
void RegisterForm(TdxRichEditDialog ADialog) {
  RegisterDialogForm(ADialog, [](QWidget* AOwner) { return std::make_unique<TForm>(AOwner); });
}

// Kept in step with RegisterSectionDialogForms by hand: a dialog added to one has to be added to
// the other.
constexpr TdxRichEditDialog GSectionDialogs[] = {TdxRichEditDialog::PageSetup,
                                                 TdxRichEditDialog::ColumnsSetup,
                                                 TdxRichEditDialog::LineNumbering};

} // namespace

std::span<const TdxRichEditDialog> SectionDialogs() {
  return GSectionDialogs;
}

void RegisterSectionDialogForms() {
  RegisterForm<TdxRichEditPageSetupDialogForm>(TdxRichEditDialog::PageSetup);
  RegisterForm<TdxRichEditColumnsSetupDialogForm>(TdxRichEditDialog::ColumnsSetup);
  RegisterForm<TdxRichEditLineNumberingDialogForm>(TdxRichEditDialog::LineNumbering);
}

void PopulateApplyTo(TdxValueComboBox& ACombo, TdxSectionPropertiesApplyTypes AAvailable) {
  using T = TdxSectionPropertiesApplyType;
  struct TItem {
    T Type;
    const ResourceString* Text;
  };
  const TItem items[] = {
      {T::WholeDocument, &sdxSectionPropertiesApplyToWholeDocument},
      {T::CurrentSection, &sdxSectionPropertiesApplyToCurrentSection},
      {T::SelectedSections, &sdxSectionPropertiesApplyToSelectedSections},
      {T::ThisPointForward, &sdxSectionPropertiesApplyThisPointForward},
  };
  // The table fixes the order, whatever order the set was built in. With CurrentSection and
  // WholeDocument offered, WholeDocument comes first; an empty set adds nothing.
  for (const TItem& item : items)
    if (AAvailable.Contains(item.Type))
      ACombo.AddItemValue(GetResString(*item.Text), static_cast<int32_t>(item.Type));
}

} // namespace zendrel
