/*
 * Passes each call on to the one form it wraps, held by a bare pointer, so the form must outlive
 * it.
 */
#include "dialogs/framework/DialogFormOwner.h"

#include "dialogs/framework/DialogFormBase.h"

namespace zendrel {

TdxDocumentModelUnitConverter* TdxDialogFormOwner::GetUnitConverter() {
  return &FForm->GetUnitConverter();
}

void TdxDialogFormOwner::Hide() {
  FForm->hide();
}

void TdxDialogFormOwner::Show() {
  FForm->show();
}

void TdxDialogFormOwner::Close() {
  FForm->close();
}

} // namespace zendrel
