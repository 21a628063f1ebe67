// The password prompt through the editor control's protection and
// encryption routines, and the input box, run by the scripted runner.
#include <gtest/gtest.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>
#include <optional>

#include "dialogs/misc/BookmarkDialogForm.h"
#include "dialogs/misc/PasswordDialogForms.h"
#include "tests/dialogs/misc/MiscDialogsTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel {
namespace {

// Answers the modal prompts from a script and compares what the callback received. Run installs
// the runner, calls the given host method with Initial, and returns the password, or nullopt if
// the callback was not called. Checks on a form sit inside the script, because the form is at hand
// there and the show call is over once the dialog has closed. Messages records the warnings, which
// a script can read while its dialog is still open.
class PasswordDialogTest : public ::testing::Test, private test::DialogApplicationFirst {
protected:
  void SetUp() override { RegisterMiscDialogForms(); }
  void TearDown() override { UnregisterMiscDialogForms(); }

  using TScript = std::function<void(TdxQueryPasswordDialogForm&)>;
  // The password the callback got, if it was called.
  template <class TShow>
  std::optional<String> Run(TShow AShow, const TScript& AScript) {
    // The runner has to exist before the show call below, which is when the dialog opens.
    // Capturing by reference is sound because runner, script and call all live within Run.
    TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
      auto* form = dynamic_cast<TdxQueryPasswordDialogForm*>(&AForm);
      ASSERT_NE(form, nullptr);
      AScript(*form);
    });
    std::optional<String> result;
    (Control.DialogHost()->*AShow)(Initial,
                                   [&result](const String& APassword) { result = APassword; });
    // Without this check a dialog that never opened would also give nullopt and pass for a Cancel.
    EXPECT_EQ(runner.RunCount(), 1);
    return result;
  }

  TdxRichEditControl Control;
  test::RecordingMessages Messages;
  // Passed to the host as the starting password on each Run; empty unless a test sets it first.
  String Initial;
};

TEST_F(PasswordDialogTest, AnExistingPasswordIsAskedInOneEdit) {
  // A pointer to the host's member function, which lets both runs below open the same prompt.
  auto unprotect = &TdxRichEditDialogHost::ShowDocumentProtectionQueryPasswordForm;
  EXPECT_EQ(Run(unprotect,
                [](TdxQueryPasswordDialogForm& AForm) {
                  EXPECT_EQ(AForm.windowTitle(), "Unprotect Document");
                  EXPECT_EQ(AForm.liPassword->text(), "Password:");
                  // isVisibleTo asks whether the edit would show along with its form, so the
                  // answer does not depend on the form being on screen.
                  EXPECT_FALSE(AForm.edRepeatPassword->isVisibleTo(&AForm));
                  test::SaveScreenshot(AForm, "password-query.png");
                  AForm.edPassword->setText("pw");
                  AForm.OkButton()->click();
                }),
            std::optional<String>(u"pw"));
  // Cancel calls no callback.
  EXPECT_EQ(Run(unprotect,
                [](TdxQueryPasswordDialogForm& AForm) {
                  // Text is typed before Cancel so that nullopt comes from the button and not from
                  // an empty edit.
                  AForm.edPassword->setText("pw");
                  AForm.CancelButton()->click();
                }),
            std::nullopt);
}

TEST_F(PasswordDialogTest, ANewPasswordMustBeTypedTwiceAlike) {
  // Fills the first edit alone: the script finds "secret" there and an empty repeat edit, which
  // makes the first OK a mismatch.
  Initial = u"secret";
  EXPECT_EQ(Run(&TdxRichEditDialogHost::ShowDocumentEncryptQueryNewPasswordForm,
                [this](TdxQueryPasswordDialogForm& AForm) {
                  EXPECT_EQ(AForm.windowTitle(), "Encrypt File Contents");
                  EXPECT_EQ(AForm.liPassword->text(), "&Enter new password (optional):");
                  EXPECT_EQ(AForm.liRepeatPassword->text(), "Reenter &password to confirm:");
                  EXPECT_EQ(AForm.edPassword->text(), "secret");
                  EXPECT_EQ(AForm.edRepeatPassword->text(), "");
                  test::SaveScreenshot(AForm, "password-new.png");
                  AForm.OkButton()->click();
                  EXPECT_EQ(Messages.Warnings, std::vector<String>{u"The passwords do not match."});
                  // The mismatch leaves the dialog unaccepted, so the same script can fill in the
                  // repeat edit and press OK again.
                  EXPECT_NE(AForm.result(), QDialog::Accepted);
                  AForm.edRepeatPassword->setText("secret");
                  AForm.OkButton()->click();
                }),
            std::optional<String>(u"secret"));
  // Two empty edits give protection without a password.
  Initial.clear();
  // The expected value is an empty string inside the optional, which differs from the nullopt of a
  // cancelled prompt: the callback did run.
  EXPECT_EQ(Run(&TdxRichEditDialogHost::ShowDocumentProtectionQueryNewPasswordForm,
                [](TdxQueryPasswordDialogForm& AForm) {
                  EXPECT_TRUE(AForm.edRepeatPassword->isVisibleTo(&AForm));
                  AForm.OkButton()->click();
                }),
            std::optional<String>(u""));
}

TEST_F(PasswordDialogTest, TheInputBoxAnswersItsDefaultOnCancel) {
  {
    // The inner block ends this runner's life before the second one below is installed.
    TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
      EXPECT_EQ(AForm.windowTitle(), "Users");
      // The edits are found by object name, since the script gets the base form and does not cast
      // it.
      EXPECT_EQ(AForm.findChild<QLabel*>("liPrompt")->text(), "Name:");
      AForm.findChild<QLineEdit*>("edtValue")->setText("changed");
      AForm.CancelButton()->click();
    });
    // The arguments are title, prompt and default. Cancel drops "changed" and gives back the
    // default "x", while OK below returns the typed "y".
    EXPECT_EQ(ShowInputBox(u"Users", u"Name:", u"x"), u"x");
  }
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    AForm.findChild<QLineEdit*>("edtValue")->setText("y");
    AForm.OkButton()->click();
  });
  EXPECT_EQ(ShowInputBox(u"Users", u"Name:", u"x"), u"y");
}

} // namespace
} // namespace zendrel
