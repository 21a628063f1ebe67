// The paragraph dialog opened through its command on a real editor
// control, played by the scripted runner; its tabs dialog opens through the
// same runner.
#include "dialogs/text/ParagraphDialog.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/text/TabsDialog.h"
#include "engine/commands/ShowFormCommands.h"
#include "engine/control/dialogs/DialogForm.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/options/CapabilitiesOptions.h"
#include "tests/dialogs/text/TextDialogTestSupport.h"

namespace zendrel::test {
namespace {

// Plays the paragraph dialog on small documents built by this function, whose arguments are the
// RTF formatting of a first and an optional second paragraph. Indents are in twips, 1440 to the
// inch, so \li720 is half an inch. Most tests load such a text, give Run a script that edits
// fields and presses a button, and compare the dump with that of RTF written with the expected
// values. The outline level test fills the form directly instead, and the tabs test handles two
// forms in one script.
std::string ParagraphsRtf(const std::string& AFirst, const std::string& ASecond = std::string()) {
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard" + AFirst + " One\\par";
  // \pard resets the paragraph formatting, so the second paragraph takes nothing over from the
  // first. An empty ASecond means one paragraph, not a second one without formatting.
  if (!ASecond.empty())
    rtf += "\\pard" + ASecond + " Two\\par";
  return rtf + "}";
}

class ParagraphDialogTest : public TextDialogTest {
protected:
  using TScript = std::function<void(TdxRichEditParagraphDialogForm&)>;
  // Opens the dialog through its command and returns how it was closed. The script gets the form
  // with its real type.
  TModalResult Run(const TScript& AScript) {
    return RunCommand<TdxShowParagraphFormCommand>([&](TdxRichEditDialogFormBase& AForm) {
      auto* form = dynamic_cast<TdxRichEditParagraphDialogForm*>(&AForm);
      // The ASSERT leaves the lambda, not the test, so the script is skipped when another form
      // opens.
      ASSERT_NE(form, nullptr);
      AScript(*form);
    });
  }
  // Measurement fields wrap an inner line edit, and Text and Type work on that one, so the edits'
  // own parsing and pairing take part.
  static TdxMeasurementUnitEdit* Edit(QWidget& AForm, const char* AName) {
    return AForm.findChild<TdxMeasurementUnitEdit*>(AName);
  }
  static QString Text(QWidget& AForm, const char* AName) {
    return Edit(AForm, AName)->Editor()->text();
  }
  static void Type(QWidget& AForm, const char* AName, const char* AText) {
    Edit(AForm, AName)->Editor()->setText(AText);
  }
  static TdxValueComboBox* Combo(QWidget& AForm, const char* AName) {
    return AForm.findChild<TdxValueComboBox*>(AName);
  }
  static void Choose(QWidget& AForm, const char* AName, const char* AItem) {
    TdxValueComboBox* combo = Combo(AForm, AName);
    // findText gives -1 for a missing item, and setting that index would silently clear the
    // choice, so it is checked first.
    const int index = combo->findText(AItem);
    ASSERT_GE(index, 0) << AItem;
    combo->setCurrentIndex(index);
  }
};

// The dialog shows a hanging indent from where the first line starts: 1440 - 360 = 1080 twips is
// 0.75", and the 360 that hang are 0.25". OK has to add them up to 1440 again, or each opening
// would move the text. \sb120 is 6 points at 20 twips each.
TEST_F(ParagraphDialogTest, AHangingIndentShowsTheTextStartAndOkKeepsTheLeftIndent) {
  Load(ParagraphsRtf("\\li1440\\fi-360\\sb120"));
  const std::string before = Dump();
  EXPECT_EQ(Run([](TdxRichEditParagraphDialogForm& AForm) {
              EXPECT_EQ(AForm.windowTitle(), "Paragraph");
              EXPECT_EQ(Text(AForm, "seLeftIndent"), "0.75\"");
              EXPECT_EQ(Text(AForm, "seFirstLineIndent"), "0.25\"");
              EXPECT_EQ(Combo(AForm, "ccbFirstLineIndentType")->currentText(), "Hanging");
              EXPECT_EQ(Text(AForm, "seSpacingBefore"), "6 pt");
              EXPECT_EQ(Combo(AForm, "ccbLineSpacing")->currentText(), "Single");
              EXPECT_EQ(Text(AForm, "seAtSpacing"), "");
              Screenshot(AForm, "paragraph-dialog");
              PressOk(AForm);
            }),
            mrOk);
  EXPECT_EQ(Dump(), before);
}

TEST_F(ParagraphDialogTest, OkAppliesTheEditsInOneUndoStepAndCancelLeavesNoHistory) {
  Load(ParagraphsRtf("\\li720"));
  const std::string before = Dump();
  // Counted after the load, so the expected step is relative to whatever the history already
  // holds.
  const int32_t items = History().Count();
  EXPECT_EQ(Run([](TdxRichEditParagraphDialogForm& AForm) {
              // A number without a unit is read in inches here, so 1 becomes \ri1440.
              Type(AForm, "seRightIndent", "1");
              Choose(AForm, "edtAlignment", "Center");
              Choose(AForm, "ccbLineSpacing", "Multiple");
              Type(AForm, "seAtSpacing", "2");
              AForm.findChild<TdxTriStateCheckBox*>("cbKeepLinesTogether")->click();
              PressOk(AForm);
            }),
            mrOk);
  // Multiple 2 is stored as Double (the amount, unused, stays as it was).
  std::string expected = DumpOf(ParagraphsRtf("\\li720\\ri1440\\qc\\keep"));
  // Puts the line spacing into the expected dump directly, where ls2:0 stands for Double with its
  // amount of 0.
  expected.replace(expected.find("ls0:0"), 5, "ls2:0");
  EXPECT_EQ(Dump(), expected);
  EXPECT_EQ(History().Count(), items + 1);
  Undo();
  EXPECT_EQ(Dump(), before);

  // Undo moves the current index back but may leave the item in the history, so Cancel is held to
  // both numbers as they stand now.
  const int32_t undone = History().Count();
  const int32_t current = History().CurrentIndex();
  EXPECT_EQ(Run([](TdxRichEditParagraphDialogForm& AForm) {
              Type(AForm, "seLeftIndent", "2");
              PressCancel(AForm);
            }),
            mrCancel);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(History().Count(), undone);
  EXPECT_EQ(History().CurrentIndex(), current);
}

// The indents differ, so the field opens empty, and the box is partly checked as one paragraph has
// \keep. OK writes the alignment to both paragraphs and leaves each its own indent and \keep.
TEST_F(ParagraphDialogTest, ValuesTheParagraphsDoNotShareStayUntouched) {
  Load(ParagraphsRtf("\\li720", "\\li1440\\keep"));
  Run([](TdxRichEditParagraphDialogForm& AForm) {
    EXPECT_EQ(Text(AForm, "seLeftIndent"), "");
    EXPECT_EQ(AForm.findChild<TdxTriStateCheckBox*>("cbKeepLinesTogether")->checkState(),
              Qt::PartiallyChecked);
    Choose(AForm, "edtAlignment", "Right");
    PressOk(AForm);
  });
  EXPECT_EQ(Dump(), DumpOf(ParagraphsRtf("\\li720\\qr", "\\li1440\\keep\\qr")));
}

TEST_F(ParagraphDialogTest, SpecialAndByFollowEachOther) {
  Load(ParagraphsRtf(""));
  Run([](TdxRichEditParagraphDialogForm& AForm) {
    EXPECT_EQ(Combo(AForm, "ccbFirstLineIndentType")->currentText(), "(none)");
    EXPECT_EQ(Text(AForm, "seFirstLineIndent"), "");
    // Choosing a kind while the amount is empty fills in half an inch. Clearing the amount returns
    // the kind to none, and a new amount then means a first-line indent.
    Choose(AForm, "ccbFirstLineIndentType", "Hanging");
    EXPECT_EQ(Text(AForm, "seFirstLineIndent"), "0.5\"");
    Type(AForm, "seFirstLineIndent", "");
    EXPECT_EQ(Combo(AForm, "ccbFirstLineIndentType")->currentText(), "(none)");
    Type(AForm, "seFirstLineIndent", "0.3");
    EXPECT_EQ(Combo(AForm, "ccbFirstLineIndentType")->currentText(), "First line");
    // An amount of 0 is no first-line indent at all.
    Type(AForm, "seFirstLineIndent", "0");
    PressOk(AForm);
  });
  // The last amount typed is 0, so the document has to equal one that was loaded without any
  // indent.
  EXPECT_EQ(Dump(), DumpOf(ParagraphsRtf("")));
}

TEST_F(ParagraphDialogTest, TheAtValueIsRememberedPerKindOfLineSpacing) {
  Load(ParagraphsRtf(""));
  Run([](TdxRichEditParagraphDialogForm& AForm) {
    // Each kind starts with an amount of its own, 12 pt for Exactly and 3 for Multiple. The typed
    // 20 pt belongs to Exactly and comes back with it, while Double takes no amount and empties
    // the field.
    Choose(AForm, "ccbLineSpacing", "Exactly");
    EXPECT_EQ(Text(AForm, "seAtSpacing"), "12 pt");
    Type(AForm, "seAtSpacing", "20 pt");
    Choose(AForm, "ccbLineSpacing", "Multiple");
    EXPECT_EQ(Text(AForm, "seAtSpacing"), "3");
    Choose(AForm, "ccbLineSpacing", "Exactly");
    EXPECT_EQ(Text(AForm, "seAtSpacing"), "20 pt");
    Choose(AForm, "ccbLineSpacing", "Double");
    EXPECT_EQ(Text(AForm, "seAtSpacing"), "");
    // Typing an amount while Double shows asks for Multiple.
    Type(AForm, "seAtSpacing", "1.5");
    EXPECT_EQ(Combo(AForm, "ccbLineSpacing")->currentText(), "Multiple");
    PressOk(AForm);
  });
  // Multiple 1.5 is stored as 1.5 lines (the amount, unused, stays).
  std::string expected = DumpOf(ParagraphsRtf(""));
  // ls1:0 is the kind for one and a half lines, so the 1.5 is not kept as an amount.
  expected.replace(expected.find("ls0:0"), 5, "ls1:0");
  EXPECT_EQ(Dump(), expected);
}

TEST_F(ParagraphDialogTest, RefusedMeasurementsKeepTheDialogOpen) {
  Load(ParagraphsRtf(""));
  const std::string before = Dump();
  struct TCase {
    const char* Edit;
    const char* Text;
    const Char* Warning;
  };
  // The limits are 22 inches either way for the indent and 1584 points for the spacing, which is
  // the same length at 72 points to the inch.
  const TCase cases[] = {
      {"seLeftIndent", "abc", u"This is not a valid measurement"},
      {"seLeftIndent", "30", u"The measurement must be between -22\" and 22\"."},
      {"seSpacingAfter", "1600", u"The measurement must be between 0 pt and 1584 pt."},
  };
  for (const TCase& c : cases) {
    Messages.Warnings.clear();
    EXPECT_EQ(Run([&c](TdxRichEditParagraphDialogForm& AForm) {
                Type(AForm, c.Edit, c.Text);
                // Goes to the other page before OK, so that the refusal has to bring back the page
                // with the bad field.
                AForm.findChild<QTabWidget*>()->setCurrentIndex(1);
                PressOk(AForm);
                // The edit's page is brought forward.
                EXPECT_EQ(AForm.findChild<QTabWidget*>()->currentIndex(), 0);
              }),
              mrCancel)
        << c.Text;
    EXPECT_EQ(Messages.Warnings, std::vector<String>{c.Warning}) << c.Text;
  }
  EXPECT_EQ(Dump(), before);
}

TEST_F(ParagraphDialogTest, AnOutlineLevelBeyondNineShowsBodyText) {
  TdxMergedParagraphProperties properties;
  // Levels 1 to 9 have entries of their own. A value beyond them has to fall back to Body Text
  // instead of leaving the box empty.
  properties.Info()->SetOutlineLevel(10);
  TdxParagraphFormattingOptions options;
  // The outline level is the one value marked as given, which is why the alignment below shows no
  // choice at all.
  options.SetValue(TdxRichEditUsedParagraphFormattingOption::UseOutlineLevel, true);
  properties.SetOptions(options);
  TdxParagraphFormControllerParameters parameters(Control.get(), &properties,
                                                  Control->DocumentModel()->UnitConverter());
  TdxRichEditParagraphDialogForm form(nullptr);
  // The form is filled without being run, so no script is involved.
  form.Initialize(&parameters);
  EXPECT_EQ(Combo(form, "ccbOutlineLevel")->currentText(), "Body Text");
  EXPECT_EQ(Combo(form, "edtAlignment")->currentIndex(), -1);
}

TEST_F(ParagraphDialogTest, WithoutTheTabsCapabilityTheTabsButtonIsHidden) {
  Load(ParagraphsRtf(""));
  Control->DocumentModel()->DocumentCapabilities()->SetParagraphTabs(
      TdxDocumentCapability::Disabled);
  Run([](TdxRichEditParagraphDialogForm& AForm) {
    // isHidden tells whether the button itself was hidden. isVisible would be false for any child
    // of a window that is not on screen and would prove nothing.
    EXPECT_TRUE(AForm.findChild<QPushButton*>("btnTabs")->isHidden());
    PressCancel(AForm);
  });
}

TEST_F(ParagraphDialogTest, TabsHidesTheDialogAndItsOkChangesOnlyTheTabs) {
  Load(ParagraphsRtf("\\li720"));
  const std::string before = Dump();
  int tabsForms = 0;
  // Filled on the first call of the script and read on the second, when the tabs dialog runs while
  // the paragraph dialog is still open beneath it.
  TdxRichEditDialogFormBase* paragraph = nullptr;
  EXPECT_EQ(RunCommand<TdxShowParagraphFormCommand>([&](TdxRichEditDialogFormBase& AForm) {
              // The same script is called for both forms, so the form's type decides which part to
              // play.
              if (auto* tabs = dynamic_cast<TdxRichEditTabsDialogForm*>(&AForm)) {
                ++tabsForms;
                EXPECT_FALSE(paragraph->isVisible());
                tabs->findChild<QLineEdit*>("teTabStopPosition")->setText("1");
                PressOk(AForm);
                return;
              }
              paragraph = &AForm;
              // Shown explicitly, because the later check that the dialog is hidden means
              // something just if it was visible before.
              AForm.show();
              EXPECT_TRUE(AForm.isVisible());
              // Edited, but the paragraph values go back as they were.
              Type(AForm, "seLeftIndent", "2");
              // The click runs the whole tabs dialog. Its OK also ends the paragraph dialog with
              // mrOk, although the script does not press OK there.
              AForm.findChild<QPushButton*>("btnTabs")->click();
            }),
            mrOk);
  EXPECT_EQ(tabsForms, 1);
  // The tab typed as 1 inch is stored as \tx1440, and the indent stays 720 in spite of the 2 typed
  // before.
  EXPECT_EQ(Dump(), DumpOf(ParagraphsRtf("\\li720\\tx1440")));
  Undo();
  EXPECT_EQ(Dump(), before);
}

} // namespace
} // namespace zendrel::test
