// The mail-merge dialogs on a real editor control: the choice Merge
// Options hands back, and the modeless Insert Merge Field form over a
// data source.
#include <gtest/gtest.h>

#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <optional>

#include "dialogs/misc/BookmarkDialogForm.h"
#include "dialogs/misc/MailMergeDialogForms.h"
#include "engine/base/EventArgs.h"
#include "engine/commands/CommandStrings.h"
// clang-format off
#include "engine/commands/FieldCommands.h"
// clang-format on
#include "engine/control/InnerControl.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/MailMergeDataController.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "platform/io/DataSet.h"
#include "tests/dialogs/misc/MiscDialogsTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel {
namespace {

// Drives the merge dialogs on a live editor and checks what reaches the caller or the document.
// The private base is built before the members, so the application exists by the time Control is
// constructed. Merge Options is modal: its script has to be installed before the call, and the
// choice comes back through a callback. The merge field form is modeless, so the command returns
// with the form open, the test body clicks its buttons directly, and TearDown gets rid of it
// before the forms are unregistered.
class MailMergeDialogTest : public ::testing::Test, private test::DialogApplicationFirst {
protected:
  void SetUp() override { RegisterMiscDialogForms(); }
  void TearDown() override {
    // A test may end with the form still open or already gone; a null pointer from the host skips
    // the close.
    if (IdxRichEditDialogForm* form = Control.DialogHost()->InsertMergeFieldForm())
      dynamic_cast<QWidget*>(form)->close();
    // Deferred deletes otherwise wait for an event loop, which these tests do not run. Sending
    // them here destroys the closed form while Control is still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UnregisterMiscDialogForms();
  }
  TdxDocumentModel* Model() const { return Control.DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  // The order of AddField sets the rows the tests pick: City is row 0 and First Name row 1. One
  // name has a space and the other has none, which covers both spellings of the field code.
  void UseColumns() {
    Table.AddField(u"City", DataFieldKind::Text);
    Table.AddField(u"First Name", DataFieldKind::Text);
    Table.AppendRecord({TValue(String(u"Oslo")), TValue(String(u"Ann"))});
    Table.Open();
    Model()->MailMergeDataController()->SetDataSource(&Source);
  }
  // Null when no form is open, since a dynamic_cast of a null pointer gives null.
  TdxRichEditInsertMergeFieldForm* MergeFieldForm() const {
    return dynamic_cast<TdxRichEditInsertMergeFieldForm*>(
        Control.DialogHost()->InsertMergeFieldForm());
  }
  // Reads from the end of the run that opens the code to the start of the run that closes it, so
  // the field's own marks stay out while the spaces inside the code are kept.
  String Code(int32_t AIndex) const {
    TdxField* field = Main()->Fields()->GetItem(AIndex);
    return Main()->GetPlainText(
        TdxDocumentModelPosition::FromRunEnd(Main(), field->Code().Start()),
        TdxDocumentModelPosition::FromRunStart(Main(), field->Code().End()));
  }

  // Declaration order matters: Source points at Table and the model in Control is given Source, so
  // destruction in reverse takes Control down first.
  MemoryDataSet Table;
  DataSource Source{&Table};
  TdxRichEditControl Control;
};

TEST_F(MailMergeDialogTest, MergeOptionsOpensOnAllAndWindowAndHandsBackTheChoice) {
  // Stays empty if the callback never runs, which the check after the call tells apart from a
  // wrong choice.
  std::optional<TdxMergeRecordsParameters> chosen;
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    auto* form = dynamic_cast<TdxRichEditMergeOptionsDialogForm*>(&AForm);
    // A fatal assertion leaves the lambda alone; the test body goes on after the call.
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Merge Options");
    EXPECT_TRUE(form->rbMergeAllRecords->isChecked());
    EXPECT_TRUE(form->rbMergeToWindow->isChecked());
    test::SaveScreenshot(*form, "merge-options.png");
    // Both choices are moved off their starting values, All and NewTab, so values merely handed
    // through would fail the checks below.
    form->rbMergeSelectedRecords->click();
    form->rbMergeToFile->click();
    form->OkButton()->click();
  });
  Control.ShowMergeDatabaseRecordsForm(
      TdxMergeRecordsParameters(TdxRichEditMergeRecords::All, TdxMergeDestination::NewTab),
      [&chosen](const TdxMergeRecordsParameters& AValue) { chosen = AValue; });
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->MergeDestination, TdxMergeDestination::File);
  EXPECT_EQ(chosen->MergeRecords, TdxRichEditMergeRecords::Selected);
}

TEST_F(MailMergeDialogTest, InsertMergeFieldIsOneFormThatInsertsTheColumnsName) {
  UseColumns();
  // Display names a handler renames; the field names stay.
  Control.InnerControlObject()->CustomizeMergeFields().Add(
      [](void*, TdxCustomizeMergeFieldsEventArgs& AArgs) {
        // The brackets go on the display name alone. The list then shows <First Name>, while the
        // inserted code still says First Name.
        for (const auto& name : AArgs.MergeFieldsNames())
          name->SetDisplayName(u"<" + name->DisplayName() + u">");
      });
  TdxShowInsertMergeFieldFormCommand(&Control).Execute();
  TdxRichEditInsertMergeFieldForm* form = MergeFieldForm();
  ASSERT_NE(form, nullptr);
  TdxShowInsertMergeFieldFormCommand(&Control).Execute();
  // The same pointer after a second Execute shows that the open form is reused.
  EXPECT_EQ(MergeFieldForm(), form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->isModal());
  ASSERT_EQ(form->lbMergeFields->count(), 2);
  EXPECT_EQ(form->lbMergeFields->item(1)->text(), "<First Name>");
  test::SaveScreenshot(*form, "insert-merge-field.png");
  // Inserting row 1 before row 0 makes the fields' order follow the clicks and not the list: First
  // Name becomes field 0 and City field 1.
  form->lbMergeFields->setCurrentRow(1);
  form->btnInsert->click();
  form->lbMergeFields->setCurrentRow(0);
  form->btnInsert->click();
  EXPECT_TRUE(form->isVisible()); // stays open for the next field
  ASSERT_EQ(Main()->Fields()->Count(), 2);
  // The name with a space is quoted in the code; City needs no quotes.
  EXPECT_EQ(Code(0), u" MERGEFIELD \"First Name\" ");
  EXPECT_EQ(Code(1), u" MERGEFIELD City ");
  form->btnCancel->click();
  // The host is asked for its form after the deferred delete has been delivered, as Cancel alone
  // need not have destroyed it yet.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Control.DialogHost()->InsertMergeFieldForm(), nullptr);
}

// A name a handler makes up: no column of the data source stands behind it.
class OfferedName : public InterfacedObject, public IdxRichEditMergeFieldName {
public:
  String Name() override { return u"Offered"; }
  void SetName(const String&) override {}
  String DisplayName() override { return u"Offered"; }
  void SetDisplayName(const String&) override {}
};

TEST_F(MailMergeDialogTest, AHandlerMayReplaceTheNamesTheFormOffers) {
  UseColumns();
  // The list the handler gives back: the second column first, then a name
  // of its own, which inserts nothing.
  Control.InnerControlObject()->CustomizeMergeFields().Add(
      [](void*, TdxCustomizeMergeFieldsEventArgs& AArgs) {
        // One entry is reused from the offered names and one is new. There are two names before
        // and after, so it is the texts and their order, not the count, that prove the
        // replacement.
        TdxCustomizeMergeFieldsEventArgs::TMergeFieldNames names{
            AArgs.MergeFieldsNames().at(1), IntfPtr<IdxRichEditMergeFieldName>(new OfferedName)};
        AArgs.SetMergeFieldsNames(std::move(names));
      });
  TdxShowInsertMergeFieldFormCommand(&Control).Execute();
  TdxRichEditInsertMergeFieldForm* form = MergeFieldForm();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->lbMergeFields->count(), 2);
  EXPECT_EQ(form->lbMergeFields->item(0)->text(), "First Name");
  EXPECT_EQ(form->lbMergeFields->item(1)->text(), "Offered");
  // The made-up name goes first, so that the field count is still 0 when it is checked; the real
  // column then shows that the form goes on working.
  form->lbMergeFields->setCurrentRow(1);
  form->btnInsert->click();
  EXPECT_EQ(Main()->Fields()->Count(), 0);
  form->lbMergeFields->setCurrentRow(0);
  form->btnInsert->click();
  ASSERT_EQ(Main()->Fields()->Count(), 1);
  EXPECT_EQ(Code(0), u" MERGEFIELD \"First Name\" ");
}

// UseColumns is not called, so the model has no data source from this fixture. The form is opened
// through the control here, not through the command.
TEST_F(MailMergeDialogTest, WithoutColumnsTheListIsEmptyAndInsertIsOff) {
  TdxScriptedModalRunner runner(nullptr);
  Control.ShowInsertMergeFieldForm();
  TdxRichEditInsertMergeFieldForm* form = MergeFieldForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->lbMergeFields->count(), 0);
  EXPECT_FALSE(form->btnInsert->isEnabled());
}

} // namespace
} // namespace zendrel
