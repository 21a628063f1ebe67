// The Line Numbers dialog opened through its command on a real editor
// control, played by the scripted runner.
#include "dialogs/sections/LineNumberingDialog.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include "engine/commands/ShowFormCommands.h"
#include "tests/dialogs/sections/SectionDialogTestSupport.h"

namespace zendrel::test {
namespace {

// One section with one paragraph, which is all these tests need. The section keywords follow
// \sectd, so a setting the caller leaves out keeps its default.
std::string LineNumbersRtf(const std::string& ASection) {
  return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\sectd" + ASection + "\\pard One\\par}";
}

// Ties the line numbering form to its command. The static helpers return what findChild gives,
// null for an unknown name, and the tests use the result directly, so renaming a control breaks
// them.
class LineNumberingDialogTest : public SectionDialogTest {
protected:
  using TForm = TdxRichEditLineNumberingDialogForm;
  TModalResult Show(const std::function<void(TForm&)>& AScript) {
    return Run<TdxShowLineNumberingFormCommand, TForm>(AScript);
  }
  static QCheckBox* AddBox(QWidget& AForm) {
    return AForm.findChild<QCheckBox*>("cbAddLineNumbering");
  }
  static QRadioButton* Radio(QWidget& AForm, const char* AName) {
    return AForm.findChild<QRadioButton*>(AName);
  }
  static QWidget* Group(QWidget& AForm) { return AForm.findChild<QWidget*>("lcgControlsGroup"); }
};

TEST_F(LineNumberingDialogTest, OffOpensUncheckedAndCheckingSetsCountByOne) {
  // No \linemod is given, so numbering is off, yet the start value 7 is stored. The dialog has to
  // show it even while its group is disabled.
  Load(LineNumbersRtf("\\linestarts7"));
  const std::string before = Dump();
  EXPECT_EQ(Show([](TForm& AForm) {
              EXPECT_EQ(AForm.windowTitle(), "Line Numbers");
              EXPECT_FALSE(AddBox(AForm)->isChecked());
              EXPECT_FALSE(Group(AForm)->isEnabled());
              // Numbering is off in the document, but the box offers 1, a step that can be applied
              // as it stands.
              EXPECT_EQ(Integer(AForm, "edtCountBy")->Editor()->text(), "1");
              EXPECT_EQ(Integer(AForm, "edtStartAt")->Editor()->text(), "7");
              EXPECT_TRUE(Radio(AForm, "rbNumberingRestartEachPage")->isChecked());
              Screenshot(AForm, "line-numbering-dialog");
              // Count by 0, then checked: 1.
              TypeInteger(AForm, "edtCountBy", "0");
              // Checking the box must replace a step of 0, because 0 is how the document says that
              // numbering is off.
              AddBox(AForm)->click();
              EXPECT_TRUE(Group(AForm)->isEnabled());
              EXPECT_EQ(Integer(AForm, "edtCountBy")->Editor()->text(), "1");
              PressCancel(AForm);
            }),
            mrCancel);
  EXPECT_EQ(Dump(), before);
}

TEST_F(LineNumberingDialogTest, OkAppliesInOneUndoStepAndCancelLeavesNoHistory) {
  Load(LineNumbersRtf(""));
  ExpectOneUndoStepAndCancelWithoutHistory<TdxShowLineNumberingFormCommand, TForm>(
      [](TForm& AForm) {
        // The box is clicked first, as a user would have to: the group with the other controls is
        // disabled until then.
        AddBox(AForm)->click();
        TypeInteger(AForm, "edtCountBy", "5");
        TypeInteger(AForm, "edtStartAt", "3");
        // Half an inch is 0.5 * 1440 = 720 twips, the \linex720 of the expected document.
        Type(AForm, "edtFromText", "0.5\"");
        Radio(AForm, "rbNumberingRestartEachSection")->click();
      },
      DumpOf(LineNumbersRtf("\\linemod5\\linestarts3\\linex720\\linerestart")));
}

TEST_F(LineNumberingDialogTest, UncheckingGivesStepZeroAndKeepsTheOtherValues) {
  Load(LineNumbersRtf("\\linemod2\\linestarts4\\linecont"));
  EXPECT_EQ(Show([](TForm& AForm) {
              EXPECT_TRUE(AddBox(AForm)->isChecked());
              EXPECT_EQ(Integer(AForm, "edtCountBy")->Editor()->text(), "2");
              EXPECT_TRUE(Radio(AForm, "rbNumberingRestartContinuous")->isChecked());
              AddBox(AForm)->click();
              PressOk(AForm);
            }),
            mrOk);
  // The expected section has no \linemod but keeps start 4 and continuous numbering, so checking
  // the box again later finds the old values.
  EXPECT_EQ(Dump(), DumpOf(LineNumbersRtf("\\linestarts4\\linecont")));
}

TEST_F(LineNumberingDialogTest, ValuesOutsideTheirRangeKeepTheDialogOpen) {
  struct TCase {
    const char* Edit;
    const char* Text;
    const char16_t* Message;
  };
  // The numbers lie one step outside their ranges: 0 and 32768 around 1 to 32767, and 101 above
  // 100. The last case fails earlier, as text that is no number.
  const TCase cases[] = {
      {"edtStartAt", "0", u"The number must be between 1 and 32767."},
      {"edtStartAt", "32768", u"The number must be between 1 and 32767."},
      {"edtCountBy", "101", u"The number must be between 1 and 100."},
      {"edtCountBy", "x", u"This is not a valid number."},
  };
  // One load serves all the cases, as a refused OK must leave the document alone; the dump is
  // compared after each case to prove it.
  Load(LineNumbersRtf("\\linemod1"));
  const std::string before = Dump();
  for (const TCase& c : cases) {
    // The list of warnings outlives a single dialog, so it is emptied for each case; otherwise the
    // count of one would fail from the second case on.
    Messages.Warnings.clear();
    // The script never presses Cancel. The refused OK leaves the form unaccepted, which is why the
    // result is mrCancel and not mrOk.
    EXPECT_EQ(Show([&](TForm& AForm) {
                TypeInteger(AForm, c.Edit, c.Text);
                PressOk(AForm);
                EXPECT_FALSE(AForm.result() == QDialog::Accepted);
              }),
              mrCancel)
        << c.Edit << " " << c.Text;
    // A fatal check, since front() on an empty list is undefined.
    ASSERT_EQ(Messages.Warnings.size(), 1u) << c.Text;
    EXPECT_EQ(Messages.Warnings.front(), c.Message);
    EXPECT_EQ(Dump(), before);
  }
}

} // namespace
} // namespace zendrel::test
