// Insert Table, Insert and Delete Cells and Split Cells, opened through
// their commands on a real editor control and played through the scripted
// runner.
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "dialogs/framework/DialogEditors.h"
#include "engine/commands/DialogCommands.h"
#include "engine/commands/InsertTableCommand.h"
#include "tests/dialogs/tables/TableDialogsTestSupport.h"

namespace zendrel {
namespace {

using test::Find;

// No document is loaded for all tests, so each one starts with its own Load. Most run a command
// and check the table; the later split tests call the control directly with a chosen proposal and
// check what the callback receives.
class TableStructureDialogsTest : public test::TableDialogFixture {};

void PressOk(TdxRichEditDialogFormBase& AForm) {
  test::Find<QPushButton>(AForm, "btnOK")->click();
}

// The old text is selected first so that the first key replaces it. The keys arrive one by one,
// and the edit checks its text after each: typing "64" passes through a valid 6.
void Retype(TdxIntegerEdit* AEdit, const char* AText) {
  AEdit->Editor()->selectAll();
  QTest::keyClicks(AEdit, AText);
}

// An invalid text does not reach the form's counts. Columns go from 5 to 6 at the first key, and
// the 64 that follows is refused with a warning; rows keep their 2 when the edit is emptied. OK
// then inserts 2 rows of 6 cells.
TEST_F(TableStructureDialogsTest, InsertTableKeepsTheLastValidCountsAndWarnsWhileTyping) {
  Load("{\\rtf1 x\\par}");
  const std::string before = Dump();
  TdxScriptedModalRunner runner([this](TdxRichEditDialogFormBase& AForm) {
    EXPECT_EQ(AForm.windowTitle(), "Insert Table");
    // Wide enough for its title with the program's name behind it.
    AForm.layout()->activate();
    const QString title = "Insert Table \u2014 " + QGuiApplication::applicationDisplayName();
    EXPECT_GT(AForm.minimumWidth(), QFontMetrics(AForm.font()).horizontalAdvance(title) + 60);
    auto* columns = Find<TdxIntegerEdit>(AForm, "edtColumns");
    auto* rows = Find<TdxIntegerEdit>(AForm, "edtRows");
    EXPECT_EQ(columns->Text(), u"5");
    EXPECT_EQ(rows->Text(), u"2");
    test::SaveScreenshot(AForm, "insert-table.png");
    Retype(columns, "64");
    ASSERT_EQ(Messages.Warnings.size(), 1u);
    EXPECT_EQ(Messages.Warnings[0], u"The number must be between 1 and 63.");
    // Neither a sign nor an exponent can be typed.
    QTest::keyClicks(rows, "-Ee");
    EXPECT_EQ(rows->Text(), u"2");
    // Clearing goes to the inner line edit and counts as a change like typing, which brings the
    // second warning.
    rows->Editor()->clear();
    ASSERT_EQ(Messages.Warnings.size(), 2u);
    EXPECT_EQ(Messages.Warnings[1], u"This is not a valid number.");
    PressOk(AForm);
  });
  TdxInsertTableCommand(&Control).Execute();
  ASSERT_EQ(runner.RunCount(), 1);
  ASSERT_EQ(Model()->MainPieceTable()->Tables()->Count(), 1);
  EXPECT_EQ(Table()->Rows().Count(), 2);
  // The 6 left from typing "64", neither the proposed 5 nor the refused number.
  EXPECT_EQ(Row(0)->Cells().Count(), 6);
  EXPECT_EQ(UndoSteps(), 1);
  Undo();
  EXPECT_EQ(Dump(), before);
}

// Execute returns normally after a cancel; the unchanged dump and the empty undo list show that no
// insertion was started.
TEST_F(TableStructureDialogsTest, InsertTableCancelInsertsNothing) {
  Load("{\\rtf1 x\\par}");
  const std::string before = Dump();
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) { AForm.reject(); });
  TdxInsertTableCommand(&Control).Execute();
  EXPECT_EQ(runner.RunCount(), 1);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(TableStructureDialogsTest, InsertCellsOpensOnShiftDownAndCancelRunsNothing) {
  Load(test::Table2x2Rtf);
  SelectCells(0, 0, 0, 0);
  const std::string before = Dump();
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    EXPECT_EQ(AForm.windowTitle(), "Insert Cells");
    // Inserting and deleting use the same control names, which follow the delete wording. In this
    // form the ShiftUp button means shift down, and ShiftLeft carries the text for shifting right.
    EXPECT_TRUE(Find<QRadioButton>(AForm, "rbCellOperationShiftUp")->isChecked());
    EXPECT_EQ(Find<QRadioButton>(AForm, "rbCellOperationShiftLeft")->text(), "Shift cells r&ight");
    test::SaveScreenshot(AForm, "insert-cells.png");
    AForm.reject();
  });
  TdxShowInsertTableCellsFormCommand(&Control).Execute();
  EXPECT_EQ(runner.RunCount(), 1);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(TableStructureDialogsTest, InsertCellsOkRunsTheChosenOperationInOneStep) {
  Load(test::Table2x2Rtf);
  SelectCells(0, 0, 0, 0);
  const std::string before = Dump();
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    // Here the button named DeleteRow inserts an entire row, so the table grows from 2 rows to 3.
    Find<QRadioButton>(AForm, "rbCellOperationDeleteRow")->click();
    PressOk(AForm);
  });
  TdxShowInsertTableCellsFormCommand(&Control).Execute();
  EXPECT_EQ(Table()->Rows().Count(), 3);
  EXPECT_EQ(UndoSteps(), 1);
  Undo();
  EXPECT_EQ(Dump(), before);
}

TEST_F(TableStructureDialogsTest, DeleteCellsOpensOnShiftLeftAndADoubleClickDeletesTheColumn) {
  Load(test::Table2x2Rtf);
  SelectCells(0, 0, 0, 0);
  const std::string before = Dump();
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    EXPECT_EQ(AForm.windowTitle(), "Delete Cells");
    EXPECT_TRUE(Find<QRadioButton>(AForm, "rbCellOperationShiftLeft")->isChecked());
    test::SaveScreenshot(AForm, "delete-cells.png");
    auto* column = Find<QRadioButton>(AForm, "rbCellOperationDeleteColumn");
    EXPECT_EQ(column->text(), "Delete entire &column");
    // A double click on a choice both selects it and accepts the form, which is why the script
    // does not press OK. Each row then loses one of its two cells.
    QTest::mouseDClick(column, Qt::LeftButton);
  });
  TdxShowDeleteTableCellsFormCommand(&Control).Execute();
  ASSERT_EQ(runner.RunCount(), 1);
  EXPECT_EQ(Table()->Rows().Count(), 2);
  EXPECT_EQ(Row(0)->Cells().Count(), 1);
  EXPECT_EQ(Row(1)->Cells().Count(), 1);
  EXPECT_EQ(UndoSteps(), 1);
  Undo();
  EXPECT_EQ(Dump(), before);
}

// A single cell leaves nothing to merge, so the box is cleared and disabled. Splitting it into two
// columns turns the 2 cells of row 0 into 3, while row 1 is not involved.
TEST_F(TableStructureDialogsTest, SplitOneCellProposesTwoColumnsWithoutMerging) {
  Load(test::Table2x2Rtf);
  SelectCells(0, 0, 0, 0);
  const std::string before = Dump();
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    EXPECT_EQ(AForm.windowTitle(), "Split Cells");
    EXPECT_EQ(Find<TdxIntegerEdit>(AForm, "edtNumberOfColumns")->Text(), u"2");
    EXPECT_EQ(Find<TdxIntegerEdit>(AForm, "edtNumberOfRows")->Text(), u"1");
    auto* merge = Find<QCheckBox>(AForm, "cbMergeBeforeSplit");
    EXPECT_FALSE(merge->isChecked());
    EXPECT_FALSE(merge->isEnabled());
    test::SaveScreenshot(AForm, "split-cells.png");
    PressOk(AForm);
  });
  TdxShowSplitTableCellsFormCommand(&Control).Execute();
  EXPECT_EQ(Row(0)->Cells().Count(), 3);
  EXPECT_EQ(UndoSteps(), 1);
  Undo();
  EXPECT_EQ(Dump(), before);
}

// The proposal a command makes, handed straight to the control.
struct TSplitResult {
  // Tells a callback that ran from one that did not; the parameters alone could not, as they exist
  // with default values from the start.
  bool Called = false;
  TdxSplitTableCellsParameters Parameters;
};

// After merging, the 4 selected rows can only be regrouped evenly, so 1, 2 and 4 are accepted and
// 3 is not. The check runs while typing and again on OK, which is why the 3 brings two warnings
// and keeps the form open.
TEST_F(TableStructureDialogsTest, SplitRowsMustDivideTheRowCountAfterMerging) {
  Load(test::Table2x2Rtf);
  // The arguments are columns, rows, merge before split and the row count after merging. Whether
  // the selection is a rectangle is set separately on the next line.
  TdxSplitTableCellsParameters proposal(4, 2, true, 4);
  proposal.IsSelectedCellsSquare = true;
  TSplitResult result;
  TdxScriptedModalRunner runner([this](TdxRichEditDialogFormBase& AForm) {
    auto* rows = Find<TdxIntegerEdit>(AForm, "edtNumberOfRows");
    auto* merge = Find<QCheckBox>(AForm, "cbMergeBeforeSplit");
    EXPECT_TRUE(merge->isChecked());
    EXPECT_TRUE(merge->isEnabled());
    EXPECT_EQ(rows->Maximum(), 4);
    EXPECT_TRUE(rows->isEnabled());
    EXPECT_TRUE(Messages.Warnings.empty());
    Retype(rows, "3");
    ASSERT_EQ(Messages.Warnings.size(), 1u);
    EXPECT_EQ(Messages.Warnings[0], u"The number must be a divisor of 4.");
    PressOk(AForm);
    EXPECT_NE(AForm.result(), QDialog::Accepted);
    EXPECT_EQ(Messages.Warnings.size(), 2u);
    // 5 is above the maximum of 4, and the warning names the range, not the divisor rule.
    Retype(rows, "5");
    PressOk(AForm);
    EXPECT_NE(AForm.result(), QDialog::Accepted);
    EXPECT_EQ(Messages.Warnings.back(), u"The number must be between 1 and 4.");
    // The last entry stays in the edit and is what OK delivers, so the expected row count of 4
    // below depends on this order.
    for (const char* accepted : {"1", "2", "4"}) {
      const size_t shown = Messages.Warnings.size();
      Retype(rows, accepted);
      EXPECT_EQ(Messages.Warnings.size(), shown) << accepted;
    }
    PressOk(AForm);
  });
  Control.ShowSplitTableCellsForm(
      proposal,
      [&result](const TdxSplitTableCellsParameters& AParameters, void*) {
        result.Called = true;
        result.Parameters = AParameters;
      },
      nullptr);
  ASSERT_TRUE(result.Called);
  EXPECT_EQ(result.Parameters.RowsCount, 4);
  EXPECT_EQ(result.Parameters.ColumnsCount, 4);
  EXPECT_TRUE(result.Parameters.MergeCellsBeforeSplit);
}

// With one row after merging there is nothing to divide, and the limit rises to a fixed 15.
// Without a rectangle the row edit is disabled and shows 1, although the proposal asks for 2.
TEST_F(TableStructureDialogsTest, SplitRowsFollowTheSelectionsShape) {
  Load(test::Table2x2Rtf);
  struct TCase {
    const char* Name;
    bool Square;
    int32_t RowCountAfterMerge;
    bool RowsEnabled;
    int32_t RowsMaximum;
    const char16_t* Rows;
  };
  const TCase cases[] = {
      {"rectangle of one row after merging", true, 1, true, 15, u"2"},
      {"no rectangle", false, 2, false, 2, u"1"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // One flag serves as both the merge setting and the rectangle setting, so the second case
    // neither merges nor allows rows to be chosen.
    TdxSplitTableCellsParameters proposal(2, 2, c.Square, c.RowCountAfterMerge);
    proposal.IsSelectedCellsSquare = c.Square;
    TdxSplitTableCellsParameters result;
    // Declared inside the loop, so the runner of one case is gone before the next one is built.
    TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
      auto* rows = Find<TdxIntegerEdit>(AForm, "edtNumberOfRows");
      EXPECT_EQ(rows->isEnabled(), c.RowsEnabled);
      EXPECT_EQ(rows->Maximum(), c.RowsMaximum);
      EXPECT_EQ(rows->Text(), c.Rows);
      PressOk(AForm);
    });
    Control.ShowSplitTableCellsForm(
        proposal,
        [&result](const TdxSplitTableCellsParameters& AParameters, void*) { result = AParameters; },
        nullptr);
    EXPECT_EQ(result.RowsCount, c.Square ? 2 : 1);
    EXPECT_TRUE(Messages.Warnings.empty());
  }
}

// Clearing the box replaces the proposal with 2 columns and 1 row and disables the rows. Checking
// it again must bring back the original 4 and 2, so the form has to keep them while other numbers
// are shown.
TEST_F(TableStructureDialogsTest, UncheckingMergeProposesTwoColumnsAndOneRow) {
  Load(test::Table2x2Rtf);
  TdxSplitTableCellsParameters proposal(4, 2, true, 2);
  proposal.IsSelectedCellsSquare = true;
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    auto* rows = Find<TdxIntegerEdit>(AForm, "edtNumberOfRows");
    auto* columns = Find<TdxIntegerEdit>(AForm, "edtNumberOfColumns");
    auto* merge = Find<QCheckBox>(AForm, "cbMergeBeforeSplit");
    merge->click();
    EXPECT_FALSE(rows->isEnabled());
    EXPECT_EQ(columns->Text(), u"2");
    EXPECT_EQ(rows->Text(), u"1");
    merge->click();
    EXPECT_TRUE(rows->isEnabled());
    EXPECT_EQ(columns->Text(), u"4");
    EXPECT_EQ(rows->Text(), u"2");
    AForm.reject();
  });
  bool called = false;
  Control.ShowSplitTableCellsForm(
      proposal, [&called](const TdxSplitTableCellsParameters&, void*) { called = true; }, nullptr);
  // Cancel is reported by silence: the callback is not called at all, so a caller cannot expect to
  // hear of it there.
  EXPECT_FALSE(called);
}

} // namespace
} // namespace zendrel
