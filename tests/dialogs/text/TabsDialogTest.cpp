// The tabs dialog opened through its command on a real editor control: the
// scripted runner plays the user on the real form, and the document's model
// dump shows what OK did.
#include "dialogs/text/TabsDialog.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>

#include "dialogs/framework/DialogEditors.h"
#include "engine/commands/ShowFormCommands.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/units/UIUnit.h"
#include "tests/dialogs/text/TextDialogTestSupport.h"

namespace zendrel::test {
namespace {

// Builds one paragraph, or two when ASecond is given. The arguments are RTF tab control words with
// positions in twips, 1440 to the inch, so \tx1440 is a stop at 1". The space before the text ends
// the last control word, and the second \pard keeps the first paragraph's stops from carrying
// over.
std::string TabsRtf(const std::string& AFirst, const std::string& ASecond = std::string()) {
  std::string rtf = "{\\rtf1\\ansi\\deftab720{\\fonttbl{\\f0 Arial;}}\\pard" + AFirst + " One\\par";
  if (!ASecond.empty())
    rtf += "\\pard" + ASecond + " Two\\par";
  return rtf + "}";
}

class TabsDialogTest : public TextDialogTest {
protected:
  // Runs the tabs command with the script playing the user.
  TModalResult Run(const std::function<void(TdxRichEditTabsDialogForm&)>& AScript) {
    // Stays mrNone if the dialog does not open or the cast fails, so neither can pass for OK or
    // Cancel.
    TModalResult result = mrNone;
    TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
      auto* form = dynamic_cast<TdxRichEditTabsDialogForm*>(&AForm);
      ASSERT_NE(form, nullptr);
      AScript(*form);
      // Read right after the script, so the script has to press a button itself. Anything but
      // Accepted counts as mrCancel, including a form that a refused OK has left open.
      result = AForm.result() == QDialog::Accepted ? mrOk : mrCancel;
    });
    TdxShowTabsFormCommand command(Control.get());
    command.Execute();
    // Catches a command that opens no dialog, or more than one, which the result alone would not
    // reveal.
    EXPECT_EQ(runner.RunCount(), 1);
    return result;
  }
  static QLineEdit* Position(TdxRichEditTabsDialogForm& AForm) {
    return AForm.findChild<QLineEdit*>("teTabStopPosition");
  }
  static QListWidget* List(TdxRichEditTabsDialogForm& AForm) {
    return AForm.findChild<QListWidget*>("lbTabStopPosition");
  }
  static QStringList Items(TdxRichEditTabsDialogForm& AForm) {
    QStringList items;
    for (int i = 0; i < List(AForm)->count(); ++i)
      items << List(AForm)->item(i)->text();
    return items;
  }
  static void Click(TdxRichEditTabsDialogForm& AForm, const char* AName) {
    AForm.findChild<QAbstractButton*>(AName)->click();
  }
  static QString Note(TdxRichEditTabsDialogForm& AForm) {
    return AForm.findChild<QLabel*>("lblRemoveTabStops")->text();
  }
};

TEST_F(TabsDialogTest, OkAddsTheTypedStopAndTheDefaultWidthInOneUndoStep) {
  Load(TabsRtf("\\tx1440"));
  const std::string before = Dump();
  const int32_t items = History().Count();
  EXPECT_EQ(
      Run([](TdxRichEditTabsDialogForm& AForm) {
        EXPECT_EQ(AForm.windowTitle(), "Tabs");
        EXPECT_EQ(Items(AForm), QStringList{"1\""});
        EXPECT_EQ(Position(AForm)->text(), "1\"");
        EXPECT_TRUE(AForm.findChild<QRadioButton*>("rbLeft")->isChecked());
        EXPECT_TRUE(AForm.findChild<QRadioButton*>("rbNone")->isChecked());
        // A decimal stop with dots typed but never Set.
        Click(AForm, "rbDecimal");
        Click(AForm, "rbDots");
        // The choice went to the stop shown; show a new position.
        Position(AForm)->setText("2.5");
        // 0.25" is 360 twips, the default width expected after OK in place of the 720 that TabsRtf
        // writes.
        AForm.findChild<TdxMeasurementUnitEdit*>("seDefaultTabStops")->Editor()->setText("0.25\"");
        Screenshot(AForm, "tabs-dialog");
        PressOk(AForm);
      }),
      mrOk);
  // The stop at 1" is decimal with dots as well, because the radio buttons were clicked while it
  // was shown. The new stop is 2.5 * 1440 = 3600; OK adds it without Set and with the same
  // choices.
  EXPECT_EQ(Dump(), DumpOf(TabsRtf("\\tqdec\\tldot\\tx1440\\tqdec\\tldot\\tx3600")));
  EXPECT_EQ(Control->DocumentModel()->DocumentSettings()->DefaultTabWidth(), 360);
  EXPECT_EQ(History().Count(), items + 1);
  Undo();
  EXPECT_EQ(Dump(), before);
  // The default width is a document setting, not a paragraph property, yet the same single Undo
  // has to restore it.
  EXPECT_EQ(Control->DocumentModel()->DocumentSettings()->DefaultTabWidth(), 720);
}

TEST_F(TabsDialogTest, CancelLeavesTheDocumentAndTheHistoryAlone) {
  Load(TabsRtf("\\tx1440"));
  const std::string before = Dump();
  const int32_t items = History().Count();
  EXPECT_EQ(Run([](TdxRichEditTabsDialogForm& AForm) {
              // The list is emptied first, so that Cancel has a real change to throw away.
              Click(AForm, "btnClearAll");
              PressCancel(AForm);
            }),
            mrCancel);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(History().Count(), items);
}

TEST_F(TabsDialogTest, OkWithAnEmptyPositionClosesWithTheStopsAsTheyAre) {
  Load(TabsRtf("\\tx720\\tx1440"));
  EXPECT_EQ(Run([](TdxRichEditTabsDialogForm& AForm) {
              List(AForm)->setCurrentRow(0);
              Click(AForm, "btnClear");
              // Clearing a stop puts a remaining one into the edit, so the edit has to be emptied
              // by hand to reach the case under test.
              Position(AForm)->clear();
              Click(AForm, "btnSet"); // nothing to set
              EXPECT_EQ(Items(AForm), QStringList{"1\""});
              PressOk(AForm);
            }),
            mrOk);
  EXPECT_EQ(Dump(), DumpOf(TabsRtf("\\tx1440")));
}

TEST_F(TabsDialogTest, AStopWithinFourUnitsOfAnotherIsNotAdded) {
  // In points the two positions read differently.
  Control->InnerControlObject()->SetMeasurementUnit(TdxRichEditDocumentUnit::Point);
  Load(TabsRtf("\\tx1443"));
  Run([](TdxRichEditTabsDialogForm& AForm) {
    EXPECT_EQ(Items(AForm), QStringList{"72.15 pt"});
    // 1443 twips are 72.15 pt and 72 pt are 1440 twips, so the two are 3 units apart. Set then
    // adds nothing and the edit goes back to the existing stop.
    Position(AForm)->setText("72 pt");
    Click(AForm, "btnSet");
    EXPECT_EQ(Items(AForm), QStringList{"72.15 pt"});
    EXPECT_EQ(Position(AForm)->text(), "72.15 pt");
    PressCancel(AForm);
  });
}

TEST_F(TabsDialogTest, ParagraphsWithDifferentStopsOpenEmptyAndGetTheWholeList) {
  Load(TabsRtf("\\tx720", "\\tx1440\\tx2160"));
  Run([](TdxRichEditTabsDialogForm& AForm) {
    EXPECT_TRUE(Items(AForm).isEmpty());
    EXPECT_TRUE(Position(AForm)->text().isEmpty());
    // Set follows the edit: off while it is empty, on as soon as a position is typed.
    EXPECT_FALSE(AForm.findChild<QPushButton*>("btnSet")->isEnabled());
    Position(AForm)->setText("1.5");
    EXPECT_TRUE(AForm.findChild<QPushButton*>("btnSet")->isEnabled());
    Click(AForm, "btnSet");
    EXPECT_EQ(Items(AForm), QStringList{"1.5\""});
    PressOk(AForm);
  });
  // 1.5" is 2160 twips. Both paragraphs end up with just that stop: the 720 of the first and the
  // 1440 of the second are gone, because the list replaces the stops and is not merged into them.
  EXPECT_EQ(Dump(), DumpOf(TabsRtf("\\tx2160", "\\tx2160")));
}

TEST_F(TabsDialogTest, ClearingListsTheClearedStopsInOrderAndClearAllReadsAll) {
  Load(TabsRtf("\\tx720\\tx1440\\tx2880"));
  Run([](TdxRichEditTabsDialogForm& AForm) {
    // The stops are 0.5", 1" and 2", so row 1 is the middle one.
    List(AForm)->setCurrentRow(1);
    EXPECT_EQ(Position(AForm)->text(), "1\"");
    // Clearing a stop in the middle shows the following one.
    Click(AForm, "btnClear");
    EXPECT_EQ(Items(AForm), (QStringList{"0.5\"", "2\""}));
    EXPECT_EQ(Position(AForm)->text(), "2\"");
    // 2" is now the last stop, with none after it, so the edit falls back to the one before, 0.5".
    Click(AForm, "btnClear");
    EXPECT_EQ(Note(AForm), "1\", 2\"");
    // Choosing Right while the edit shows a stop changes it at once.
    EXPECT_EQ(Position(AForm)->text(), "0.5\"");
    Click(AForm, "rbRight");
    Click(AForm, "btnClear");
    // The last remaining stop is gone, so there is nothing left to show.
    EXPECT_TRUE(Position(AForm)->text().isEmpty());
    Position(AForm)->setText("3");
    Click(AForm, "btnSet");
    Click(AForm, "btnClearAll");
    EXPECT_EQ(Note(AForm), "All");
    // After Clear All the note stays at "All": clearing the newly added 4" must not turn it back
    // into a list of positions.
    Position(AForm)->setText("4");
    Click(AForm, "btnSet");
    Click(AForm, "btnClear");
    EXPECT_EQ(Note(AForm), "All");
    PressCancel(AForm);
  });
}

TEST_F(TabsDialogTest, AnExistingStopTakesTheChosenAlignmentAtOnce) {
  Load(TabsRtf("\\tx1440"));
  Run([](TdxRichEditTabsDialogForm& AForm) {
    Click(AForm, "rbRight");
    Click(AForm, "rbHyphens");
    // Set is not pressed: both choices already belong to the stop at 1", and OK writes them.
    PressOk(AForm);
  });
  EXPECT_EQ(Dump(), DumpOf(TabsRtf("\\tqr\\tlhyph\\tx1440")));
}

TEST_F(TabsDialogTest, APositionOutOfRangeIsRefusedWithTheRangeInTheDialogsUnit) {
  Load(TabsRtf("\\tx1440"));
  const std::string before = Dump();
  EXPECT_EQ(Run([](TdxRichEditTabsDialogForm& AForm) {
              // A bare number is read in the dialog's unit, so this is 23", one inch over the
              // limit. The error names the range in the same unit and the list stays as it was.
              Position(AForm)->setText("23");
              Click(AForm, "btnSet");
              EXPECT_EQ(AForm.TabStopPositionError(), u"The value must be between -22\" and 22\".");
              EXPECT_EQ(Items(AForm), QStringList{"1\""});
              Position(AForm)->setText("abc");
              // Text that is no position holds the form open, so the script can go on using it
              // below.
              PressOk(AForm); // stays open
              EXPECT_EQ(AForm.TabStopPositionError(), u"This is not a valid tab stop.");
              // Editing clears the icon; an empty edit closes normally.
              Position(AForm)->clear();
              EXPECT_EQ(AForm.TabStopPositionError(), u"");
              // Zero lies below the smallest default width of 0.01", so this OK is refused as
              // well. The form is not accepted and Run reports mrCancel.
              AForm.findChild<TdxMeasurementUnitEdit*>("seDefaultTabStops")->Editor()->setText("0");
              PressOk(AForm); // the default width refused
            }),
            mrCancel);
  // Only the default width raises a message box. The two position errors appear on the form
  // through TabStopPositionError and leave no entry here.
  EXPECT_EQ(Messages.Warnings,
            std::vector<String>{u"The measurement must be between 0.01\" and 22\"."});
  EXPECT_EQ(Dump(), before);
}

} // namespace
} // namespace zendrel::test
