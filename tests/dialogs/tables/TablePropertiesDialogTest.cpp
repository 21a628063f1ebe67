// Table Properties opened through its command on a real editor control:
// what its four pages show, what OK writes (one undo step), Cancel, and the
// options dialogs it opens over itself.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include "dialogs/framework/DialogEditors.h"
#include "engine/base/TextDirection.h"
#include "engine/commands/DialogCommands.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "tests/dialogs/tables/TableDialogsTestSupport.h"

namespace zendrel {
namespace {

using test::Find;

// Three rows of two cells on a page whose text column is 9360 twips wide.
const char* const Table3x2Rtf =
    "{\\rtf1\\paperw12240\\margl1440\\margr1440 "
    "\\trowd\\trgaph108\\cellx1000\\cellx2000\\intbl a\\cell b\\cell \\row "
    "\\trowd\\trgaph108\\cellx1000\\cellx2000\\intbl c\\cell d\\cell \\row "
    "\\trowd\\trgaph108\\cellx1000\\cellx2000\\intbl e\\cell f\\cell \\row "
    "\\pard x\\par}";

// Every test follows one path: the document from SetUp is adjusted inside Prepare, cells are
// selected, Show runs the command while a script works the form, and the outcome is read from the
// model, from Dump() and from UndoSteps(). Dump() is taken after Prepare and before Show, so an
// equal dump later means the dialog left nothing behind.
class TablePropertiesDialogTest : public test::TableDialogFixture {
protected:
  void SetUp() override {
    TableDialogFixture::SetUp();
    Load(Table3x2Rtf);
  }
  // Writes into the cell's own properties, while WidthType and WidthValue below ask the cell
  // itself. A percent is given in fiftieths, so 2500 means 50 %; a length is given in twips, 1440
  // to the inch.
  void SetCellWidth(int32_t ARow, int32_t ACell, TdxWidthUnitType AType, int32_t AValue) {
    TdxPreferredWidth* width = Cell(ARow, ACell)->Properties()->PreferredWidth();
    width->SetType(AType);
    width->SetValue(AValue);
  }
  // The row count is fixed at the three rows of Table3x2Rtf and has to change along with that
  // document.
  void SetColumnWidth(int32_t ACell, TdxWidthUnitType AType, int32_t AValue) {
    for (int32_t row = 0; row < 3; ++row)
      SetCellWidth(row, ACell, AType, AValue);
  }
  // Runs the command over the selection; AScript plays the user on every
  // form shown, the nested ones too.
  int Show(const TdxScriptedModalRunner::TScript& AScript) {
    // The runner is never handed to the command, so it has to exist before Execute and stay alive
    // until the forms have closed. The returned count includes nested forms: a dialog that opens
    // two others gives 3.
    TdxScriptedModalRunner runner(AScript);
    TdxShowTablePropertiesFormCommand(&Control).Execute();
    return runner.RunCount();
  }
  // Clicks the real button instead of calling accept(), so the form's own checks run and may
  // refuse. A script that expects a refusal looks at result() afterwards.
  static void PressOk(TdxRichEditDialogFormBase& AForm) {
    Find<QPushButton>(AForm, "btnOK")->click();
  }
  static TdxMeasurementUnitEdit* Edit(TdxRichEditDialogFormBase& AForm, const char* AName) {
    return Find<TdxMeasurementUnitEdit>(AForm, AName);
  }
  static QComboBox* Combo(TdxRichEditDialogFormBase& AForm, const char* AName) {
    return Find<QComboBox>(AForm, AName);
  }
  // Read from the cell rather than from its Properties(), the object SetCellWidth writes to.
  TdxWidthUnitType WidthType(int32_t ARow, int32_t ACell) const {
    return Cell(ARow, ACell)->PreferredWidth()->Type();
  }
  int32_t WidthValue(int32_t ARow, int32_t ACell) const {
    return Cell(ARow, ACell)->PreferredWidth()->Value();
  }
};

// The document holds 2500 fiftieths, and 2500 / 50 gives the 50 % shown on both pages. Pressing OK
// on untouched values must not write them back, not even as an equal value, because that would add
// an undo step.
TEST_F(TablePropertiesDialogTest, APercentCellShowsWholePercentOnTheCellAndColumnPages) {
  // Changes made inside Prepare do not count as undo steps: the test expects 0 at its end although
  // three cells were changed here. The counts in the other tests rely on this too.
  Prepare([this] { SetColumnWidth(0, TdxWidthUnitType::FiftiethsOfPercent, 2500); });
  SelectCells(1, 0, 1, 0);
  const std::string before = Dump();
  EXPECT_EQ(Show([](TdxRichEditDialogFormBase& AForm) {
              EXPECT_EQ(AForm.windowTitle(), "Table Properties");
              auto* pages = Find<QTabWidget>(AForm, "tcMain");
              EXPECT_EQ(pages->tabText(0), "&Table");
              EXPECT_EQ(pages->tabText(3), "C&ell");
              // Walks through all four pages before OK, so merely visiting a page is also shown to
              // write nothing.
              for (int page = 0; page < 4; ++page) {
                pages->setCurrentIndex(page);
                test::SaveScreenshot(AForm,
                                     ("table-properties-" + std::to_string(page) + ".png").c_str());
              }
              EXPECT_EQ(Combo(AForm, "cmbCellWidthType")->currentText(), "Percent");
              EXPECT_EQ(Edit(AForm, "seCellPreferredWidth")->Text(), u"50 %");
              EXPECT_EQ(Combo(AForm, "cmbColumnWidthType")->currentText(), "Percent");
              EXPECT_EQ(Edit(AForm, "seColumnPreferredWidth")->Text(), u"50 %");
              PressOk(AForm);
            }),
            1);
  // Nothing differed from the document.
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(UndoSteps(), 0);
}

// Two selected rows that disagree leave the box half checked. OK then has no single height to
// write and must leave both rows as they were.
TEST_F(TablePropertiesDialogTest, RowsOfDifferentHeightsGraySpecifyHeightAndKeepBoth) {
  Prepare([this] {
    for (int32_t row = 0; row < 2; ++row) {
      TdxRowHeight* height = Row(row)->Properties()->Height();
      // Both rows get the same kind and differ in the value alone, 300 for row 0 and 500 for row
      // 1. That is already enough to disable the kind's combo box along with the height.
      height->SetType(TdxHeightUnitType::Exact);
      height->SetValue(300 + 200 * row);
    }
  });
  // The arguments are first row, first cell, last row, last cell. Rows 0 and 1 are covered, and
  // row 2, which has no height set here, stays out of the comparison.
  SelectCells(0, 0, 1, 1);
  const std::string before = Dump();
  Show([](TdxRichEditDialogFormBase& AForm) {
    EXPECT_EQ(Find<QCheckBox>(AForm, "cbSpecifyHeight")->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(Edit(AForm, "seHeight")->isEnabled());
    EXPECT_FALSE(Combo(AForm, "cmbRowHeightType")->isEnabled());
    PressOk(AForm);
  });
  EXPECT_EQ(Row(0)->Height()->Value(), 300);
  EXPECT_EQ(Row(1)->Height()->Value(), 500);
  EXPECT_EQ(Dump(), before);
}

// With no alignment checked the indent edit is disabled, and OK stores an indent of 0 in place of
// the 200 set here. The rows keep their own alignments, since there is no common one to write.
TEST_F(TablePropertiesDialogTest, MixedAlignmentsCheckNoneAndOkWritesIndentZero) {
  Prepare([this] {
    Row(0)->SetTableRowAlignment(TdxRichEditTableRowAlignment::Left);
    Row(1)->SetTableRowAlignment(TdxRichEditTableRowAlignment::Right);
    TdxTableIndent* indent = Table()->TableProperties()->TableIndent();
    indent->SetType(TdxWidthUnitType::ModelUnits);
    indent->SetValue(200);
  });
  // One cell of row 0 is selected, yet the Right alignment of row 1 still counts: the table page
  // judges the whole table, not the selected rows.
  SelectCells(0, 0, 0, 0);
  const std::string before = Dump();
  Show([](TdxRichEditDialogFormBase& AForm) {
    for (const char* name :
         {"rgTableAlignmentLeft", "rgTableAlignmentCenter", "rgTableAlignmentRight"})
      EXPECT_FALSE(Find<QRadioButton>(AForm, name)->isChecked()) << name;
    EXPECT_FALSE(Edit(AForm, "seIndentFromLeft")->isEnabled());
    PressOk(AForm);
  });
  EXPECT_EQ(Table()->TableIndent()->Value(), 0);
  EXPECT_EQ(Row(0)->TableRowAlignment(), TdxRichEditTableRowAlignment::Left);
  EXPECT_EQ(Row(1)->TableRowAlignment(), TdxRichEditTableRowAlignment::Right);
  // The lost indent is a real change, so here OK does add a step, and undoing it must bring the
  // 200 back.
  EXPECT_EQ(UndoSteps(), 1);
  Undo();
  EXPECT_EQ(Dump(), before);
}

// An indent applies to a left-aligned table only. Choosing Center disables the edit at once, and
// OK then writes 0 over the 200.
TEST_F(TablePropertiesDialogTest, CenterDisablesTheIndentAndCentresEveryRow) {
  Prepare([this] {
    TdxTableIndent* indent = Table()->TableProperties()->TableIndent();
    indent->SetType(TdxWidthUnitType::ModelUnits);
    indent->SetValue(200);
  });
  SelectCells(0, 0, 0, 0);
  Show([](TdxRichEditDialogFormBase& AForm) {
    auto* indent = Edit(AForm, "seIndentFromLeft");
    EXPECT_TRUE(Find<QRadioButton>(AForm, "rgTableAlignmentLeft")->isChecked());
    EXPECT_TRUE(indent->isEnabled());
    // 200 twips are 200 / 1440 = 0.139 inches, shown with two decimals.
    EXPECT_EQ(indent->Text(), u"0.14\"");
    Find<QRadioButton>(AForm, "rgTableAlignmentCenter")->click();
    EXPECT_FALSE(indent->isEnabled());
    PressOk(AForm);
  });
  EXPECT_EQ(Table()->TableAlignment(), TdxRichEditTableRowAlignment::Center);
  // The single selected cell lies in row 0, but the alignment has to reach all three rows as well
  // as the table itself.
  for (int32_t row = 0; row < 3; ++row)
    EXPECT_EQ(Row(row)->TableRowAlignment(), TdxRichEditTableRowAlignment::Center);
  EXPECT_EQ(Table()->TableIndent()->Value(), 0);
  EXPECT_EQ(UndoSteps(), 1);
}

// The two pages share the unit: switching it on the cell page converts the column page as well.
// 1440 of the 9360 twips of the text column are 15.38 %, cut to 15 %, and stored as 15 * 50 = 750
// fiftieths.
TEST_F(TablePropertiesDialogTest, SwitchingTheCellPageToPercentSwitchesTheColumnPage) {
  Prepare([this] { SetColumnWidth(0, TdxWidthUnitType::ModelUnits, 1440); });
  SelectCells(1, 0, 1, 0);
  const std::string before = Dump();
  // This column was not given a width in Prepare, so whatever the loaded document yields is
  // remembered and compared after OK.
  const int32_t otherColumn = WidthValue(1, 1);
  Show([](TdxRichEditDialogFormBase& AForm) {
    EXPECT_EQ(Edit(AForm, "seCellPreferredWidth")->Text(), u"1\"");
    // Index 0 of the combo box is Percent and index 1 the length unit. This changes the unit
    // without any typing in the edit.
    Combo(AForm, "cmbCellWidthType")->setCurrentIndex(0);
    EXPECT_EQ(Edit(AForm, "seCellPreferredWidth")->Text(), u"15 %");
    EXPECT_EQ(Combo(AForm, "cmbColumnWidthType")->currentText(), "Percent");
    EXPECT_EQ(Edit(AForm, "seColumnPreferredWidth")->Text(), u"15 %");
    PressOk(AForm);
  });
  // The cell width counts as unchanged: every cell of the column takes the
  // converted column width.
  for (int32_t row = 0; row < 3; ++row) {
    EXPECT_EQ(WidthType(row, 0), TdxWidthUnitType::FiftiethsOfPercent) << row;
    EXPECT_EQ(WidthValue(row, 0), 750) << row;
  }
  EXPECT_EQ(WidthType(1, 1), TdxWidthUnitType::ModelUnits);
  EXPECT_EQ(WidthValue(1, 1), otherColumn);
  EXPECT_EQ(UndoSteps(), 1);
  Undo();
  EXPECT_EQ(Dump(), before);
}

// Only the cell in row 1 is selected, but a column width belongs to the column: rows 0 and 2 must
// receive it too, and the neighbouring column must keep its 1440.
TEST_F(TablePropertiesDialogTest, AColumnWidthReachesEveryCellOverTheSelectedColumns) {
  Prepare([this] {
    SetColumnWidth(0, TdxWidthUnitType::ModelUnits, 1440);
    // A width of type Auto counts as not specified, which is why the box starts unchecked and its
    // edit disabled.
    SetColumnWidth(1, TdxWidthUnitType::Auto, 0);
  });
  SelectCells(1, 1, 1, 1);
  Show([](TdxRichEditDialogFormBase& AForm) {
    auto* check = Find<QCheckBox>(AForm, "cbColumnPreferredWidth");
    EXPECT_EQ(check->checkState(), Qt::Unchecked);
    EXPECT_FALSE(Edit(AForm, "seColumnPreferredWidth")->isEnabled());
    check->click();
    // The text goes into the inner line edit, as typing would. 2 inches are 2 * 1440 = 2880 twips.
    Edit(AForm, "seColumnPreferredWidth")->Editor()->setText("2\"");
    PressOk(AForm);
  });
  for (int32_t row = 0; row < 3; ++row) {
    EXPECT_EQ(WidthType(row, 1), TdxWidthUnitType::ModelUnits) << row;
    EXPECT_EQ(WidthValue(row, 1), 2880) << row;
    EXPECT_EQ(WidthValue(row, 0), 1440) << row;
  }
  EXPECT_EQ(UndoSteps(), 1);
}

// The controls are changed on the table, row and cell pages before the form is rejected. Edits
// have to stay in the form until OK, so both the dump and the undo count must be untouched.
TEST_F(TablePropertiesDialogTest, CancelAfterEditingEveryPageChangesNothing) {
  SelectCells(0, 0, 1, 1);
  const std::string before = Dump();
  Show([](TdxRichEditDialogFormBase& AForm) {
    Find<QRadioButton>(AForm, "rgTableAlignmentRight")->click();
    Find<QCheckBox>(AForm, "cbSpecifyHeight")->click();
    Edit(AForm, "seHeight")->Editor()->setText("1\"");
    Find<QCheckBox>(AForm, "cbCellPreferredWidth")->click();
    Find<QRadioButton>(AForm, "rbCellVerticalAlignmentBottom")->click();
    AForm.reject();
  });
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(UndoSteps(), 0);
}

// The limit of 22 inches is 31680 twips, and 30 inches lies beyond it. OK must warn and leave the
// form open with its result not accepted, so the script closes it by rejecting.
TEST_F(TablePropertiesDialogTest, ARefusedWidthKeepsTheDialogOpen) {
  SelectCells(0, 0, 0, 0);
  Show([this](TdxRichEditDialogFormBase& AForm) {
    Find<QCheckBox>(AForm, "cbTablePreferredWidth")->click();
    Edit(AForm, "seTablePreferredWidth")->Editor()->setText("30\"");
    PressOk(AForm);
    EXPECT_NE(AForm.result(), QDialog::Accepted);
    // An ASSERT, because the next line reads the first warning and needs it to exist.
    ASSERT_EQ(Messages.Warnings.size(), 1u);
    EXPECT_EQ(Messages.Warnings[0], u"The measurement must be between 0\" and 22\".");
    AForm.reject();
  });
  EXPECT_EQ(UndoSteps(), 0);
}

// The options dialogs do not wait for the OK of the form beneath them. Each writes its own undo
// step when accepted, so rejecting the outer form afterwards must leave both changes in the
// document.
TEST_F(TablePropertiesDialogTest, TheOptionsDialogsWriteOnTheirOwnOkAndSurviveCancel) {
  SelectCells(0, 0, 0, 0);
  EXPECT_EQ(Show([](TdxRichEditDialogFormBase& AForm) {
              // The same script is called for each form and tells them apart by title. The outer
              // form's branch is still running while the nested ones are served: each click below
              // returns only after its options dialog has closed.
              if (AForm.windowTitle() == "Table Options") {
                Find<QCheckBox>(AForm, "cbAllowCellSpacing")->click();
                PressOk(AForm);
              } else if (AForm.windowTitle() == "Cell Options") {
                Find<TdxTriStateCheckBox>(AForm, "cbWrapText")->click();
                PressOk(AForm);
              } else {
                Find<QPushButton>(AForm, "btnTableOptions")->click();
                Find<QPushButton>(AForm, "btnCellOptions")->click();
                AForm.reject();
              }
            }),
            3);
  // 20 twips show as 0.01", read back as 14.
  EXPECT_TRUE(Table()->TableProperties()->UseCellSpacing());
  // The document stores half of the 14 read from the edit.
  EXPECT_EQ(Table()->CellSpacing()->Value(), 7);
  // The box says wrap and the property says no wrap, so clearing the box sets the property. Only
  // the selected cell takes it; its neighbour in the same row does not.
  EXPECT_TRUE(Cell(0, 0)->NoWrap());
  EXPECT_FALSE(Cell(0, 1)->NoWrap());
  EXPECT_EQ(UndoSteps(), 2);
}

// The box is enabled by the position of the selection, although it is not shown. Both cases run on
// the document loaded once in SetUp, which works because each form is rejected.
TEST_F(TablePropertiesDialogTest, TheHeaderRowBoxStaysHiddenAndNeedsTheFirstRow) {
  struct TCase {
    int32_t Row;
    bool Enabled;
  };
  for (const TCase& c : {TCase{0, true}, TCase{1, false}}) {
    SelectCells(c.Row, 0, c.Row, 0);
    Show([&](TdxRichEditDialogFormBase& AForm) {
      auto* header = Find<QCheckBox>(AForm, "cbHeader");
      EXPECT_EQ(header->text(), "Repeat as &header row at the top of each page");
      EXPECT_EQ(header->isEnabled(), c.Enabled) << "row " << c.Row;
      EXPECT_FALSE(header->isVisibleTo(&AForm));
      AForm.reject();
    });
  }
}

} // namespace
} // namespace zendrel
