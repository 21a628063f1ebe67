// Every table dialog registers with the control, and its OK follows a
// translation registered before it opens.
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>

#include "dialogs/framework/DialogStrings.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/tables/TableStyle.h"
#include "tests/dialogs/tables/TableDialogsTestSupport.h"

namespace zendrel {
namespace {

// Adds nothing of its own, but the fixture registers the table dialogs before the test and
// unregisters them after it, and the test relies on both.
class TableDialogRegistrationTest : public test::TableDialogFixture {};

TEST_F(TableDialogRegistrationTest, EveryTableDialogsOkFollowsATranslation) {
  Load(test::Table2x2Rtf);
  const TdxCreateTableParameters table(2, 5);
  const TdxTableCellsParameters cells(TdxTableCellOperation::ShiftToTheVertically);
  const TdxSplitTableCellsParameters split(2, 1, false, 1);
  // Built by hand instead of read from the control's selection: one row, from cell 0 to cell 0.
  TdxSelectedCellsCollection SelectedCells(Cell(0, 0), Cell(0, 0)->StartParagraphIndex());
  SelectedCells.AddSelectedCells(Row(0), 0, 0);
  // Each dialog has its own parameters class, so a case holds a function that builds them. They
  // are made only in the turn that needs them. The lambdas capture by reference, so the objects
  // above must live until the loop ends.
  struct TCase {
    TdxRichEditDialog Dialog;
    std::function<std::unique_ptr<TdxFormControllerParameters>()> Parameters;
  };
  const TCase cases[] = {
      {TdxRichEditDialog::InsertTable,
       [&] { return std::make_unique<TdxInsertTableFormControllerParameters>(&Control, table); }},
      {TdxRichEditDialog::InsertTableCells,
       [&] {
         return std::make_unique<TdxInsertTableCellsFormControllerParameters>(&Control, cells);
       }},
      {TdxRichEditDialog::DeleteTableCells,
       [&] {
         return std::make_unique<TdxDeleteTableCellsFormControllerParameters>(&Control, cells);
       }},
      {TdxRichEditDialog::SplitTableCells,
       [&] {
         return std::make_unique<TdxSplitTableCellsFormControllerParameters>(&Control, split);
       }},
      {TdxRichEditDialog::TableOptions,
       [&] {
         return std::make_unique<TdxTableOptionsFormControllerParameters>(&Control, Table());
       }},
      {TdxRichEditDialog::TableProperties,
       [&] {
         return std::make_unique<TdxTablePropertiesFormControllerParameters>(&Control,
                                                                             &SelectedCells);
       }},
      {TdxRichEditDialog::TableStyle,
       [&] {
         return std::make_unique<TdxTableStyleFormControllerParameters>(
             &Control, static_cast<TdxTableStyle*>(Model()->TableStyles()->DefaultItem()));
       }},
  };
  // Set after the forms were registered but before one is created, so a form that took its texts
  // at registration would still show the old one.
  SetResString(sdxRichEditDialogButtonOK, u"&Jawohl");
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Dialog));
    const std::vector<TdxRichEditDialog> registered = RegisteredDialogForms();
    EXPECT_NE(std::find(registered.begin(), registered.end(), c.Dialog), registered.end());
    std::unique_ptr<IdxRichEditDialogForm> form = CreateRichEditDialogForm(c.Dialog, nullptr);
    ASSERT_NE(form, nullptr);
    std::unique_ptr<TdxFormControllerParameters> parameters = c.Parameters();
    form->Initialize(parameters.get());
    // The factory returns an interface, so the cast crosses to the widget that implements it,
    // whose children can be searched. The form stays owned by the unique_ptr.
    auto* widget = dynamic_cast<QWidget*>(form.get());
    ASSERT_NE(widget, nullptr);
    // text() keeps the & that marks the shortcut letter. Cancel was not translated and must keep
    // its default.
    EXPECT_EQ(widget->findChild<QPushButton*>("btnOK")->text(), "&Jawohl");
    EXPECT_EQ(widget->findChild<QPushButton*>("btnCancel")->text(), "Cancel");
  }
  // The fixture's TearDown only unregisters the forms, so the changed text has to be put back here
  // or it would remain for later tests.
  ResetResString(sdxRichEditDialogButtonOK);
}

} // namespace
} // namespace zendrel
