/*
 * Drives a dialog from set-up to closing. Initialize stores the controller first and only then
 * calls InitializeForm, so an override can already use Controller(). On closing, the handler's
 * action decides whether the close event is ignored or passed on to QDialog.
 */
#include "widgets/RichEditDialogForm.h"

#include <QtGui/QCloseEvent>

namespace zendrel {

TdxRichEditCustomDialogForm::TdxRichEditCustomDialogForm(QWidget* AOwner) : QDialog(AOwner) {}

TdxRichEditCustomDialogForm::~TdxRichEditCustomDialogForm() = default;

void TdxRichEditCustomDialogForm::Initialize(TdxFormControllerParameters* AControllerParameters) {
  FController = CreateController(AControllerParameters);
  InitializeForm();
}

void TdxRichEditCustomDialogForm::SetCaption(const String& AValue) {
  setWindowTitle(QString::fromUtf16(AValue.data(), static_cast<qsizetype>(AValue.size())));
}

TModalResult TdxRichEditCustomDialogForm::ShowModal() {
  return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TdxRichEditCustomDialogForm::Show() {
  show();
  raise();
  activateWindow();
}

void TdxRichEditCustomDialogForm::closeEvent(QCloseEvent* AEvent) {
  // Without a handler this default stands, and the form simply closes.
  TdxCloseAction action = TdxCloseAction::caHide;
  // A copy: the handler may replace the one the form holds.
  if (TCloseHandler handler = FCloseHandler)
    handler(this, action);
  switch (action) {
  case TdxCloseAction::caNone:
    AEvent->ignore();
    return;
  case TdxCloseAction::caMinimize:
    AEvent->ignore();
    showMinimized();
    return;
  case TdxCloseAction::caHide:
    QDialog::closeEvent(AEvent);
    return;
  case TdxCloseAction::caFree:
    QDialog::closeEvent(AEvent);
    // Dropped so that another close before the deferred deletion no longer calls the handler.
    // deleteLater is needed because the form is still inside its own event.
    FCloseHandler = nullptr;
    deleteLater();
    return;
  }
}

} // namespace zendrel
