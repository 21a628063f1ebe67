// Table Options through the control's form and Cell Options as the table
// properties dialog opens it: what they show, and that OK writes only what
// the user set, in one undo step.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/tables/TableOptionsControllers.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "tests/dialogs/tables/TableDialogsTestSupport.h"

namespace zendrel {
namespace {

using test::Find;

// Prepares row, table or cell values directly in the model, lets a script use the real dialog,
// then checks what reached the model. Lengths are stored in twips, 1440 to the inch, while the
// dialogs show them in the control's unit.
class TableOptionsDialogsTest : public test::TableDialogFixture {
protected:
  void SetRowSpacing(int32_t ARow, int32_t AValue) {
    // This is the row's own spacing, apart from the table's. The type is set along with the value
    // so that the number counts as model units.
    TdxCellSpacing* spacing = Row(ARow)->Properties()->CellSpacing();
    spacing->SetType(TdxWidthUnitType::ModelUnits);
    spacing->SetValue(AValue);
  }
  // Opens Table Options on the table; AScript plays the user.
  void ShowTableOptions(const TdxScriptedModalRunner::TScript& AScript) {
    TdxScriptedModalRunner runner(AScript);
    Control.ShowTableOptionsForm(Table(), nullptr);
    // The script's checks run only if the dialog opens, so without this count a dialog that never
    // appeared would pass unnoticed.
    EXPECT_EQ(runner.RunCount(), 1);
  }
  void ShowCellOptions(const TdxTableCellList& ACells,
                       const TdxScriptedModalRunner::TScript& AScript) {
    TdxScriptedModalRunner runner(AScript);
    // Opens the form directly on the given cells. They need not be selected or lie next to each
    // other.
    ShowTableCellOptionsForm(&Control, ACells, nullptr);
    EXPECT_EQ(runner.RunCount(), 1);
  }
  static TdxMeasurementUnitEdit* Edit(TdxRichEditDialogFormBase& AForm, const char* AName) {
    return Find<TdxMeasurementUnitEdit>(AForm, AName);
  }
  static void PressOk(TdxRichEditDialogFormBase& AForm) {
    Find<QPushButton>(AForm, "btnOK")->click();
  }
  // Tells whether the table sets a spacing of its own. The number alone would not show that, so
  // the tests look at both.
  bool TableUsesSpacing() const { return Table()->TableProperties()->UseCellSpacing(); }
  int32_t TableSpacing() const { return Table()->TableProperties()->CellSpacing()->Value(); }
  int32_t RowSpacing(int32_t ARow) const { return Row(ARow)->Properties()->CellSpacing()->Value(); }
};

TEST_F(TableOptionsDialogsTest, SpacingShowsTwiceTheStoredValueAndOkWritesOnlyWhereItDiffers) {
  Load(test::Table2x2Rtf);
  Prepare([this] {
    // The stored value is half of the distance between two cells, so 36 in both rows is shown as
    // 72 twips: 72 / 1440 = 0.05 inch.
    SetRowSpacing(0, 36);
    SetRowSpacing(1, 36);
  });
  const std::string before = Dump();
  ShowTableOptions([](TdxRichEditDialogFormBase& AForm) {
    EXPECT_EQ(AForm.windowTitle(), "Table Options");
    EXPECT_TRUE(Find<QCheckBox>(AForm, "cbAllowCellSpacing")->isChecked());
    // 72 twips.
    EXPECT_EQ(Edit(AForm, "edtSpacingBetweenCells")->Text(), u"0.05\"");
    // The margin is 108 twips, 108 / 1440 = 0.075, shown with two decimals as 0.08.
    EXPECT_EQ(Edit(AForm, "edtLeftMargin")->Text(), u"0.08\"");
    test::SaveScreenshot(AForm, "table-options.png");
    PressOk(AForm);
  });
  // Nothing was edited, yet OK writes: only the rows had the spacing, so the table takes over 36,
  // while the rows already hold it.
  EXPECT_TRUE(TableUsesSpacing());
  EXPECT_EQ(TableSpacing(), 36);
  EXPECT_EQ(RowSpacing(0), 36);
  EXPECT_EQ(UndoSteps(), 1);
  Undo();
  EXPECT_EQ(Dump(), before);
}

TEST_F(TableOptionsDialogsTest, UncheckingSpacingClearsEveryOwnSpacing) {
  Load(test::Table2x2Rtf);
  Prepare([this] {
    SetRowSpacing(0, 36);
    SetRowSpacing(1, 36);
  });
  ShowTableOptions([](TdxRichEditDialogFormBase& AForm) {
    // Clearing the box disables the edit, and OK then removes the spacing from both rows as well
    // as the table. A row that kept its 36 would still be spaced.
    Find<QCheckBox>(AForm, "cbAllowCellSpacing")->click();
    EXPECT_FALSE(Edit(AForm, "edtSpacingBetweenCells")->isEnabled());
    PressOk(AForm);
  });
  EXPECT_FALSE(TableUsesSpacing());
  EXPECT_FALSE(Row(0)->Properties()->UseCellSpacing());
  EXPECT_FALSE(Row(1)->Properties()->UseCellSpacing());
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(TableOptionsDialogsTest, CheckingSpacingStartsAtTwentyModelUnits) {
  Load(test::Table2x2Rtf);
  // In points the starting value is exact, 20 twips / 20 = 1 pt. In inches it would be rounded to
  // 0.01.
  Control.SetMeasurementUnit(TdxRichEditDocumentUnit::Point);
  ShowTableOptions([](TdxRichEditDialogFormBase& AForm) {
    auto* allow = Find<QCheckBox>(AForm, "cbAllowCellSpacing");
    auto* spacing = Edit(AForm, "edtSpacingBetweenCells");
    EXPECT_FALSE(allow->isChecked());
    EXPECT_FALSE(spacing->isEnabled());
    allow->click();
    EXPECT_TRUE(spacing->isEnabled());
    EXPECT_EQ(spacing->Text(), u"1 pt");
    PressOk(AForm);
  });
  EXPECT_TRUE(TableUsesSpacing());
  // The 20 twips shown are halved again on the way back, so 10 is stored, in the table and in both
  // rows.
  EXPECT_EQ(TableSpacing(), 10);
  EXPECT_EQ(RowSpacing(0), 10);
  EXPECT_EQ(RowSpacing(1), 10);
}

TEST_F(TableOptionsDialogsTest, RowsThatDisagreeShowNoSpacingAndOkWritesNone) {
  Load(test::Table2x2Rtf);
  Prepare([this] {
    // With 36 and 50 the rows have spacing but no common value, so the box is checked while the
    // edit stays empty.
    SetRowSpacing(0, 36);
    SetRowSpacing(1, 50);
  });
  ShowTableOptions([](TdxRichEditDialogFormBase& AForm) {
    EXPECT_TRUE(Find<QCheckBox>(AForm, "cbAllowCellSpacing")->isChecked());
    EXPECT_EQ(Edit(AForm, "edtSpacingBetweenCells")->Text(), u"");
    // Whatever the box says.
    Find<QCheckBox>(AForm, "cbAllowCellSpacing")->click();
    PressOk(AForm);
  });
  EXPECT_FALSE(TableUsesSpacing());
  // The empty edit decides, not the box: both rows keep their own spacing although the box was
  // cleared. In the test where the rows agree, the same click removes it.
  EXPECT_EQ(RowSpacing(0), 36);
  EXPECT_EQ(RowSpacing(1), 50);
}

TEST_F(TableOptionsDialogsTest, AnEnteredMarginGovernsEveryRow) {
  Load(test::Table2x2Rtf);
  Prepare([this] {
    // A row can override the table's margins through its exceptions. With 300 here the second row
    // differs from the first, so the dialog has no common left margin to show.
    TdxMarginUnitBase* left = Row(1)->TablePropertiesException()->CellMargins()->Left();
    left->SetType(TdxWidthUnitType::ModelUnits);
    left->SetValue(300);
  });
  const std::string before = Dump();
  ShowTableOptions([](TdxRichEditDialogFormBase& AForm) {
    // The rows disagree on the left margin.
    auto* left = Edit(AForm, "edtLeftMargin");
    EXPECT_EQ(left->Text(), u"");
    // 0.25 inch is 0.25 * 1440 = 360 twips, the value expected in both rows below.
    left->Editor()->setText("0.25\"");
    PressOk(AForm);
  });
  // The row's exception has to go, or the second row would still resolve to 300 whatever the table
  // says.
  EXPECT_FALSE(Row(1)->TablePropertiesException()->UseLeftMargin());
  EXPECT_EQ(Row(0)->GetLeftCellMarginConsiderExceptions()->Value(), 360);
  EXPECT_EQ(Row(1)->GetLeftCellMarginConsiderExceptions()->Value(), 360);
  EXPECT_EQ(UndoSteps(), 1);
  Undo();
  EXPECT_EQ(Dump(), before);
}

TEST_F(TableOptionsDialogsTest, ARefusedMarginKeepsTheDialogOpenAndCancelWritesNothing) {
  Load(test::Table2x2Rtf);
  const std::string before = Dump();
  ShowTableOptions([this](TdxRichEditDialogFormBase& AForm) {
    // 30 inches is above the upper limit of 22, so OK refuses the value, records one warning and
    // leaves the dialog open.
    Edit(AForm, "edtTopMargin")->Editor()->setText("30\"");
    PressOk(AForm);
    EXPECT_NE(AForm.result(), QDialog::Accepted);
    ASSERT_EQ(Messages.Warnings.size(), 1u);
    EXPECT_EQ(Messages.Warnings[0], u"The measurement must be between 0\" and 22\".");
    // The refused OK did not close the dialog, so the script has to, or the modal call would not
    // return.
    AForm.reject();
  });
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(TableOptionsDialogsTest, CellMarginsFromTheTableShowSameAsTheWholeTable) {
  Load(test::Table2x2Rtf);
  const std::string before = Dump();
  // The cells come from different rows, but neither has margins of its own, so both follow the
  // table and the box starts checked.
  ShowCellOptions({Cell(0, 0), Cell(1, 1)}, [](TdxRichEditDialogFormBase& AForm) {
    EXPECT_EQ(AForm.windowTitle(), "Cell Options");
    auto* same = Find<QCheckBox>(AForm, "cbSameAsWholeTable");
    EXPECT_TRUE(same->isChecked());
    auto* left = Edit(AForm, "edtLeftMargin");
    EXPECT_FALSE(left->isEnabled());
    EXPECT_EQ(left->Text(), u"0.08\"");
    test::SaveScreenshot(AForm, "cell-options.png");
    // Unchecking opens the edits with the table's values still in them. OK finds them equal to the
    // margins in force and writes nothing. Were they written anyway, the cells would stop
    // following the table.
    same->click();
    EXPECT_TRUE(left->isEnabled());
    PressOk(AForm);
  });
  // Every resolved margin already was that value in model units.
  EXPECT_FALSE(Cell(0, 0)->Properties()->UseLeftMargin());
  EXPECT_EQ(Dump(), before);
}

TEST_F(TableOptionsDialogsTest, AnOwnCellMarginIsClearedBySameAsTheWholeTable) {
  Load(test::Table2x2Rtf);
  Prepare([this] {
    TdxMarginUnitBase* left = Cell(0, 0)->Properties()->CellMargins()->Left();
    left->SetType(TdxWidthUnitType::ModelUnits);
    // 500 / 1440 = 0.347, shown as 0.35 below. A margin of its own is also what leaves the box
    // unchecked.
    left->SetValue(500);
  });
  const std::string before = Dump();
  ShowCellOptions({Cell(0, 0)}, [](TdxRichEditDialogFormBase& AForm) {
    auto* same = Find<QCheckBox>(AForm, "cbSameAsWholeTable");
    EXPECT_FALSE(same->isChecked());
    EXPECT_EQ(Edit(AForm, "edtLeftMargin")->Text(), u"0.35\"");
    same->click();
    PressOk(AForm);
  });
  EXPECT_FALSE(Cell(0, 0)->Properties()->UseLeftMargin());
  // With its own margin cleared, the cell falls back to the table's 108.
  EXPECT_EQ(Cell(0, 0)->GetActualLeftMargin()->Value(), 108);
  EXPECT_EQ(UndoSteps(), 1);
  Undo();
  EXPECT_EQ(Dump(), before);
}

TEST_F(TableOptionsDialogsTest, MixedWrappingStaysGrayedAndWritesNothing) {
  Load(test::Table2x2Rtf);
  // The model stores the opposite of what the box says: NoWrap true is an unchecked "wrap". One
  // cell of each kind leaves the box without a value.
  Prepare([this] { Cell(0, 0)->SetNoWrap(true); });
  const std::string before = Dump();
  ShowCellOptions({Cell(0, 0), Cell(0, 1)}, [](TdxRichEditDialogFormBase& AForm) {
    auto* wrap = Find<TdxTriStateCheckBox>(AForm, "cbWrapText");
    EXPECT_EQ(wrap->Value(), std::nullopt);
    EXPECT_EQ(wrap->checkState(), Qt::PartiallyChecked);
    // Both cells agree here, so the value is a plain false and not the empty state of a mixed one.
    EXPECT_EQ(Find<TdxTriStateCheckBox>(AForm, "cbFitText")->Value(), false);
    PressOk(AForm);
  });
  EXPECT_TRUE(Cell(0, 0)->NoWrap());
  EXPECT_FALSE(Cell(0, 1)->NoWrap());
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(UndoSteps(), 0);
  // Set: both cells wrap, in one step.
  ShowCellOptions({Cell(0, 0), Cell(0, 1)}, [](TdxRichEditDialogFormBase& AForm) {
    // A click moves the half-checked box to checked, which is wrapping on and so NoWrap false.
    // Only the first cell has to change, since the second wraps already.
    Find<TdxTriStateCheckBox>(AForm, "cbWrapText")->click();
    PressOk(AForm);
  });
  EXPECT_FALSE(Cell(0, 0)->NoWrap());
  EXPECT_FALSE(Cell(0, 1)->NoWrap());
  EXPECT_EQ(UndoSteps(), 1);
}

} // namespace
} // namespace zendrel
