// The published control shows its dialogs through forms over QDialog: the
// events are the control's, a modal form answers through exec, and a
// modeless form closed by the window system is freed and forgotten.
#include "widgets/RichEditDialogForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <gtest/gtest.h>

#include "engine/model/CommandParameters.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel::test {
namespace {

// One class serves both dialogs. With insert-table parameters it gets a controller and answers by
// itself; with no controller it queues no answer and stays open, which the search test relies on.
class DialogFormTestForm : public TdxRichEditCustomDialogForm,
                           public IdxRichEditSearchTextDialogForm {
public:
  using TdxRichEditCustomDialogForm::TdxRichEditCustomDialogForm;
  void SetActivePage(TdxSearchFormActivePage AValue) override { Page = AValue; }
  TdxSearchFormActivePage Page = TdxSearchFormActivePage::Find;
  // Static because the registered factory makes the form, so a test has no instance to set
  // beforehand. The value outlasts a form, so set it before each modal showing that depends on it.
  static inline bool Accept = true;

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AParameters) override {
    auto* insertTable = dynamic_cast<TdxInsertTableFormControllerParameters*>(AParameters);
    if (!insertTable)
      return nullptr;
    struct TController : TdxInsertTableFormController {
      using TdxInsertTableFormController::TdxInsertTableFormController;
      void ApplyChanges() override {}
    };
    auto controller = std::make_unique<TController>(insertTable);
    // The tests ask for 2 rows, so a 5 in the callback can have come only through this controller.
    controller->Parameters().RowCount = 5;
    return controller;
  }
  void InitializeForm() override {
    // The user's answer to a modal form arrives once its own loop runs.
    if (Controller())
      QMetaObject::invokeMethod(this, Accept ? "accept" : "reject", Qt::QueuedConnection);
  }
};

class RichEditDialogFormTest : public ::testing::Test {
protected:
  void SetUp() override { EnsureApplication(); }
  // The factories are registered through a free function and not on a control, so they do not go
  // away with the control. Passing nullptr withdraws them, also when an ASSERT has ended the test
  // early.
  void TearDown() override {
    RegisterRichEditDialogForm(TdxRichEditDialog::InsertTable, nullptr);
    RegisterRichEditDialogForm(TdxRichEditDialog::Search, nullptr);
  }
  static void RegisterTestForm(TdxRichEditDialog ADialog) {
    RegisterRichEditDialogForm(ADialog, [](void* AOwner) {
      return std::make_unique<DialogFormTestForm>(static_cast<QWidget*>(AOwner));
    });
  }
};

TEST_F(RichEditDialogFormTest, ModalFormAnswersThroughItsControllerOrNotAtAll) {
  TdxRichEditControl control;
  RegisterTestForm(TdxRichEditDialog::InsertTable);
  IdxRichEditControl* asControl = &control;
  for (bool accept : {true, false}) {
    DialogFormTestForm::Accept = accept;
    // A rejected dialog must not run the callback at all, so -1 has to survive; 2 would mean that
    // the callback ran with the unchanged input.
    int rows = -1;
    asControl->ShowInsertTableForm(
        TdxCreateTableParameters(2, 2),
        [&](const TdxCreateTableParameters& AParameters, void*) { rows = AParameters.RowCount; },
        nullptr);
    EXPECT_EQ(rows, accept ? 5 : -1);
  }
  // The control's own event takes the dialog from the form.
  void* sender = nullptr;
  // Accept is still false from the loop's last pass, so the form would leave rows at -1. The 8
  // below proves that the event answered instead.
  control.OnInsertTableFormShowing().Add([&](void* ASender, TdxInsertTableFormShowingEventArgs& A) {
    sender = ASender;
    A.ControllerParameters()->Parameters().RowCount = 8;
    A.SetHandled(true);
    A.SetDialogResult(mrOk);
  });
  int rows = -1;
  asControl->ShowInsertTableForm(
      TdxCreateTableParameters(2, 2),
      [&](const TdxCreateTableParameters& AParameters, void*) { rows = AParameters.RowCount; },
      nullptr);
  EXPECT_EQ(rows, 8);
  // Both sides are compared as void*, so the address must be that of the interface part. The
  // address of the control object itself may differ under multiple inheritance.
  EXPECT_EQ(sender, static_cast<void*>(asControl));
}

TEST_F(RichEditDialogFormTest, ClosedSearchFormIsFreedAndFindMakesANewOne) {
  TdxRichEditControl control;
  RegisterTestForm(TdxRichEditDialog::Search);
  control.ShowFindForm();
  // QPointer turns null when the form is deleted, which lets the test see the freeing without
  // owning the form.
  QPointer<DialogFormTestForm> first =
      dynamic_cast<DialogFormTestForm*>(control.DialogHost()->SearchForm());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->parentWidget(), &control);
  EXPECT_TRUE(first->isVisible());
  control.ShowReplaceForm();
  EXPECT_EQ(dynamic_cast<DialogFormTestForm*>(control.DialogHost()->SearchForm()), first.data());
  EXPECT_EQ(first->Page, TdxSearchFormActivePage::Replace);

  first->close();
  // The host forgets the form as soon as it closes, while the deletion may need the event loop;
  // hence the wait on the next line.
  EXPECT_EQ(control.DialogHost()->SearchForm(), nullptr);
  EXPECT_TRUE(WaitFor([&] { return first.isNull(); }));
  control.ShowFindForm();
  ASSERT_NE(control.DialogHost()->SearchForm(), nullptr);
  EXPECT_TRUE(dynamic_cast<QWidget*>(control.DialogHost()->SearchForm())->isVisible());
}

TEST_F(RichEditDialogFormTest, EncryptedFilePasswordComesFromTheRegisteredPasswordForm) {
  TdxRichEditControl control;
  String password;
  // No password form: the load is told no password was given.
  EXPECT_FALSE(control.DocumentModel()->QueryEncryptionPassword(password));
  RegisterQueryPasswordForm(
      [](int32_t AKind, String& APassword, const String& ACaption, void* AOwner) {
        EXPECT_EQ(AKind, 0);
        EXPECT_TRUE(ACaption.empty());
        EXPECT_EQ(AOwner, nullptr);
        APassword = u"typed";
        return true;
      });
  EXPECT_TRUE(control.DocumentModel()->QueryEncryptionPassword(password));
  EXPECT_EQ(password, u"typed");
  // TearDown withdraws the two dialog forms but not this one, so the test does it itself.
  RegisterQueryPasswordForm(nullptr);
}

} // namespace
} // namespace zendrel::test
