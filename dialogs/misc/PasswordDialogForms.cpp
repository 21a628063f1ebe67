/*
 * Two modal prompts, one for a password and one for a line of text, built on the dialog framework
 * without a controller. The free functions carry the data: they create the form on the stack,
 * initialize it, put in the captions and starting text, and copy the edited text back to the
 * caller on OK alone. In the password form the mode decides which rows are visible, which captions
 * they get and whether the two edits are compared.
 */
#include "dialogs/misc/PasswordDialogForms.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "dialogs/framework/DialogStrings.h"
#include "dialogs/misc/MiscDialogsCommon.h"
#include "engine/base/FileDialogs.h"

namespace zendrel {

using misc_dialogs::Q;
using misc_dialogs::S;

TdxQueryPasswordDialogForm::TdxQueryPasswordDialogForm(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  liPassword = new QLabel(this);
  liPassword->setObjectName(QStringLiteral("liPassword"));
  edPassword = new QLineEdit(this);
  edPassword->setObjectName(QStringLiteral("edPassword"));
  edPassword->setEchoMode(QLineEdit::Password);
  edPassword->setMinimumWidth(200);
  liPassword->setBuddy(edPassword);
  form->addRow(liPassword, edPassword);
  liRepeatPassword = new QLabel(this);
  liRepeatPassword->setObjectName(QStringLiteral("liRepeatPassword"));
  edRepeatPassword = new QLineEdit(this);
  edRepeatPassword->setObjectName(QStringLiteral("edRepeatPassword"));
  edRepeatPassword->setEchoMode(QLineEdit::Password);
  liRepeatPassword->setBuddy(edRepeatPassword);
  form->addRow(liRepeatPassword, edRepeatPassword);
  liNotes = new QLabel(this);
  liNotes->setObjectName(QStringLiteral("liNotes"));
  form->addRow(liNotes);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  AddOkCancelButtons(buttons);
  // Comes last because it shows or hides the rows and sets the captions, so those widgets must
  // exist.
  SetMode(TdxPasswordDialogFormMode::pdmQuery);
}

TdxQueryPasswordDialogForm::~TdxQueryPasswordDialogForm() = default;

// Any kind other than 0 asks for a new password; pdmConfirmation does not come from here and has
// to be set directly.
TdxPasswordDialogFormMode TdxQueryPasswordDialogForm::ModeOfKind(int32_t AKind) {
  return AKind == 0 ? TdxPasswordDialogFormMode::pdmQuery : TdxPasswordDialogFormMode::pdmNew;
}

void TdxQueryPasswordDialogForm::SetMode(TdxPasswordDialogFormMode AValue) {
  FMode = AValue;
  const bool repeat = FMode == TdxPasswordDialogFormMode::pdmNew;
  liRepeatPassword->setVisible(repeat);
  edRepeatPassword->setVisible(repeat);
  liNotes->setVisible(FMode == TdxPasswordDialogFormMode::pdmConfirmation);
  // The password caption depends on the mode. This also sets the standard form caption again, so a
  // caller's own title has to be set after SetMode.
  ApplyLocalization();
  edPassword->setFocus();
}

String TdxQueryPasswordDialogForm::Password() const {
  return S(edPassword->text());
}

void TdxQueryPasswordDialogForm::ApplyLocalization() {
  TdxRichEditDialogFormBase::ApplyLocalization();
  SetFormCaption(sdxQueryPasswordForm);
  if (FMode == TdxPasswordDialogFormMode::pdmQuery) {
    SetCaption(liPassword, sdxQueryPasswordPassword);
  } else {
    SetCaption(liPassword, sdxQueryNewPasswordPassword);
    SetCaption(liRepeatPassword, sdxQueryNewPasswordRepeatPassword);
  }
}

bool TdxQueryPasswordDialogForm::ValidateForm() {
  // The texts are compared exactly as typed, and just for a new password. Two empty edits are
  // equal and pass.
  if (FMode != TdxPasswordDialogFormMode::pdmNew || edPassword->text() == edRepeatPassword->text())
    return true;
  // Without a file dialog service no message appears, and the focus moving to the second edit is
  // the only sign of the mismatch.
  if (IdxFileDialogService* dialogs = FileDialogService())
    dialogs->ShowWarningMessage(GetResString(sdxQueryNewPasswordInvalidPasswordConfirmation));
  edRepeatPassword->setFocus();
  return false;
}

bool ExecuteQueryPasswordForm(int32_t AKind, String& APassword, const String& ACaption,
                              QWidget* AOwner) {
  TdxQueryPasswordDialogForm form(AOwner);
  form.Initialize(nullptr);
  form.SetMode(TdxQueryPasswordDialogForm::ModeOfKind(AKind));
  // Follows SetMode, which would overwrite the title; an empty caption keeps the standard one.
  if (!ACaption.empty())
    form.setWindowTitle(Q(ACaption));
  // Only the first edit is filled, so a new password given here must still be repeated by hand.
  if (!APassword.empty())
    form.edPassword->setText(Q(APassword));
  // On any other result the caller's password stays as it was.
  if (form.ShowModal() != mrOk)
    return false;
  APassword = form.Password();
  return true;
}

TdxRichEditDialogInputBox::TdxRichEditDialogInputBox(QWidget* AOwner)
    : TdxRichEditDialogFormBase(AOwner) {
  auto* layout = new QVBoxLayout(this);
  liPrompt = new QLabel(this);
  liPrompt->setObjectName(QStringLiteral("liPrompt"));
  edtValue = new QLineEdit(this);
  edtValue->setObjectName(QStringLiteral("edtValue"));
  edtValue->setMinimumWidth(240);
  liPrompt->setBuddy(edtValue);
  layout->addWidget(liPrompt);
  layout->addWidget(edtValue);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  AddOkCancelButtons(buttons);
}

bool ShowInputQuery(const String& ACaption, const String& APrompt, String& AValue) {
  // The box has no owner window.
  TdxRichEditDialogInputBox form(nullptr);
  form.Initialize(nullptr);
  form.setWindowTitle(Q(ACaption));
  form.liPrompt->setText(Q(APrompt));
  form.edtValue->setText(Q(AValue));
  if (form.ShowModal() != mrOk)
    return false;
  AValue = S(form.edtValue->text());
  return true;
}

String ShowInputBox(const String& ACaption, const String& APrompt, const String& ADefault) {
  String value = ADefault;
  // The result can be ignored: without OK the value still holds ADefault. Clearing the edit and
  // pressing OK returns an empty text, not the default.
  ShowInputQuery(ACaption, APrompt, value);
  return value;
}

} // namespace zendrel
