// The form-showing protocol with a framework form registered: a handler
// that takes the dialog keeps the form from being created or run.
#include <gtest/gtest.h>

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/framework/DialogFormOwner.h"
#include "engine/control/dialogs/DialogHost.h"
#include "engine/formatting/ParagraphProperties.h"
#include "tests/dialogs/framework/DialogTestSupport.h"

namespace zendrel {
namespace {

// Carries the edited indent from the form to the properties. The form writes LeftIndent while
// validating, and nothing reaches the source properties until ApplyChanges runs.
class TFormShowingParagraphController : public TdxParagraphFormController {
public:
  using TdxParagraphFormController::TdxParagraphFormController;
  void ApplyChanges() override { SourceProperties()->Info()->SetLeftIndent(LeftIndent); }
  int32_t LeftIndent = 0;
};

// The left indent alone, in the dialog's unit.
class TFormShowingParagraphForm : public TdxRichEditDialogFormBase {
public:
  explicit TFormShowingParagraphForm(QWidget* AOwner) : TdxRichEditDialogFormBase(AOwner) {
    auto* layout = new QHBoxLayout(this);
    seLeftIndent = new TdxMeasurementUnitEdit(this);
    seLeftIndent->setObjectName("seLeftIndent");
    layout->addWidget(seLeftIndent);
    AddOkCancelButtons(layout);
    ++Created;
  }
  // Shared by all instances, so a test can tell that no form was built without holding one. SetUp
  // sets it back to zero.
  static inline int Created = 0;
  TdxMeasurementUnitEdit* seLeftIndent;

protected:
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AParameters) override {
    // The cast is unchecked. It holds because the form is registered for the Paragraph dialog and
    // the last test initializes it with the same parameter type.
    return std::make_unique<TFormShowingParagraphController>(
        static_cast<TdxParagraphFormControllerParameters*>(AParameters));
  }
  void InitializeForm() override {
    AddMeasurementUnitEdit(seLeftIndent, DocumentUnitToMeasurementType(UnitType()),
                           CreateMeasurementHelper(0.1, 2, -22, 22));
  }
  void UpdateFormCore() override {
    auto* controller = static_cast<TFormShowingParagraphController*>(Controller());
    SetEditValue(seLeftIndent, controller->SourceProperties()->Info()->LeftIndent());
  }
  // The base checks run first, and a failure there leaves the controller untouched. An edit
  // without a value is stored as 0, so clearing the field means no indent.
  bool ValidateForm() override {
    if (!TdxRichEditDialogFormBase::ValidateForm())
      return false;
    static_cast<TFormShowingParagraphController*>(Controller())->LeftIndent =
        GetEditValue(seLeftIndent, false).value_or(0);
    return true;
  }
};

// Adds nothing to the interface; the tests need an object whose address can be given to the host
// and the parameters.
class FormShowingControl : public NonCountedObject, public IdxRichEditControl {};

class FormShowingTest : public ::testing::Test {
protected:
  // The form registration outlives the fixture object, so TearDown has to undo it. The starting
  // indent of 720 is what the first test sees as 0.5" in the edit.
  void SetUp() override {
    test::EnsureDialogApplication();
    TFormShowingParagraphForm::Created = 0;
    RegisterDialogForm(TdxRichEditDialog::Paragraph, [](QWidget* AOwner) {
      return std::make_unique<TFormShowingParagraphForm>(AOwner);
    });
    Properties.Info()->SetLeftIndent(720);
  }
  void TearDown() override { UnregisterDialogForm(TdxRichEditDialog::Paragraph); }

  // The left indent the command's callback was handed; -1 when not called.
  int32_t Show() {
    // The callback holds a reference to this local, so it has to run before Show returns. The -1
    // works as a marker because no test applies that indent.
    int32_t applied = -1;
    Host.ShowParagraphForm(
        &Properties,
        [&applied](TdxMergedParagraphProperties* AProperties, void*) {
          applied = AProperties->Info()->LeftIndent();
        },
        nullptr);
    return applied;
  }

  // Declared before Host, which is constructed with its address and is destroyed first.
  FormShowingControl Control;
  TdxRichEditDialogHost Host{&Control, nullptr};
  TdxMergedParagraphProperties Properties;
};

TEST_F(FormShowingTest, UnhandledTheRegisteredFormRunsAndItsOkIsApplied) {
  // The script stands in for the user while the form runs. An indent of 720 shows as 0.5", which
  // makes 1440 units to the inch, so typing 0.75" and pressing OK has to yield 1080.
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    auto* indent = AForm.findChild<TdxMeasurementUnitEdit*>("seLeftIndent");
    EXPECT_EQ(indent->Text(), u"0.5\"");
    indent->Editor()->setText("0.75\"");
    AForm.findChild<QPushButton*>("btnOK")->click();
  });
  EXPECT_EQ(Show(), 1080);
  EXPECT_EQ(runner.RunCount(), 1);
}

TEST_F(FormShowingTest, AHandlerTakingTheDialogKeepsTheFormAway) {
  // No script is needed here: the runner is present to prove, through its run count of 0, that no
  // form was run.
  TdxScriptedModalRunner runner(nullptr);
  // Handled without a result: nothing shown, nothing applied.
  auto subscription = Host.OnParagraphFormShowing().Add(
      [](void*, TdxParagraphFormShowingEventArgs& AArgs) { AArgs.SetHandled(true); });
  EXPECT_EQ(Show(), -1);
  // The first handler has to go before the second is added, so that the next result comes from the
  // second one alone.
  Host.OnParagraphFormShowing().Remove(subscription);
  // Handled with OK: the handler's edit of the parameters is applied.
  Host.OnParagraphFormShowing().Add([](void*, TdxParagraphFormShowingEventArgs& AArgs) {
    // With no form there is no ApplyChanges; the 360 written into the parameters is itself what
    // the callback receives once the result is mrOk.
    AArgs.ControllerParameters()->ParagraphProperties()->Info()->SetLeftIndent(360);
    AArgs.SetHandled(true);
    AArgs.SetDialogResult(mrOk);
  });
  EXPECT_EQ(Show(), 360);
  EXPECT_EQ(runner.RunCount(), 0);
  EXPECT_EQ(TFormShowingParagraphForm::Created, 0);
}

TEST_F(FormShowingTest, ANestedDialogReachesItsOpenerThroughTheFormOwner) {
  TFormShowingParagraphForm form(nullptr);
  TdxParagraphFormControllerParameters parameters(&Control, &Properties, nullptr);
  form.Initialize(&parameters);
  TdxDialogFormOwner owner(&form);
  // Compared by address: the owner passes on the form's own converter, so a nested dialog converts
  // units exactly as its opener does. Show and Hide below likewise act on that form.
  EXPECT_EQ(owner.GetUnitConverter(), &form.GetUnitConverter());
  owner.Show();
  EXPECT_TRUE(form.isVisible());
  owner.Hide();
  EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace zendrel
