// The two small prompts: the password of document protection or file
// encryption (one edit to ask for an existing password, two that must
// match for a new one) and the one-line input box.
#pragma once

#include <cstdint>
#include <memory>

#include "dialogs/framework/DialogFormBase.h"

class QLabel;
class QLineEdit;

namespace zendrel {

enum class TdxPasswordDialogFormMode : uint8_t { pdmNew, pdmQuery, pdmConfirmation };

class TdxQueryPasswordDialogForm : public TdxRichEditDialogFormBase {
public:
  explicit TdxQueryPasswordDialogForm(QWidget* AOwner);
  ~TdxQueryPasswordDialogForm() override;

  TdxPasswordDialogFormMode Mode() const { return FMode; }
  // Shows the second edit only for a new password.
  void SetMode(TdxPasswordDialogFormMode AValue);
  String Password() const;
  // The mode of each prompt kind: 0 an existing password, 1 and 2 new ones.
  static TdxPasswordDialogFormMode ModeOfKind(int32_t AKind);

  QLabel* liPassword;
  QLineEdit* edPassword;
  QLabel* liRepeatPassword;
  QLineEdit* edRepeatPassword;
  QLabel* liNotes;

protected:
  std::unique_ptr<TdxFormController> CreateController(TdxFormControllerParameters*) override {
    return nullptr;
  }
  void ApplyLocalization() override;
  // A new password must be typed twice alike.
  bool ValidateForm() override;

private:
  TdxPasswordDialogFormMode FMode = TdxPasswordDialogFormMode::pdmQuery;
};

// The editor control's password prompt: True on OK, APassword then holding
// the entered text; a given password is put into the first edit.
bool ExecuteQueryPasswordForm(int32_t AKind, String& APassword, const String& ACaption,
                              QWidget* AOwner);

class TdxRichEditDialogInputBox : public TdxRichEditDialogFormBase {
public:
  explicit TdxRichEditDialogInputBox(QWidget* AOwner);
  QLabel* liPrompt;
  QLineEdit* edtValue;

protected:
  std::unique_ptr<TdxFormController> CreateController(TdxFormControllerParameters*) override {
    return nullptr;
  }
};

// True on OK with AValue edited.
bool ShowInputQuery(const String& ACaption, const String& APrompt, String& AValue);
// The edited value on OK, else ADefault.
String ShowInputBox(const String& ACaption, const String& APrompt, const String& ADefault);

} // namespace zendrel
