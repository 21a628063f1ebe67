// The customize list dialogs on the offscreen forms, over the levels of a
// real document's list, as the gallery opens them: fields set by object
// name, OK pressed, the levels compared.
#include "dialogs/numbering/CustomizeListDialogs.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <array>
#include <memory>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/numbering/NumberingListControllers.h"
#include "engine/commands/NumberingListCommands.h"
#include "engine/control/dialogs/DialogHost.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberConverters.h"
#include "engine/numbering/NumberingList.h"
#include "platform/core/StringUtils.h"
#include "tests/dialogs/framework/DialogTestSupport.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel::test {
namespace {

// Drives the bullet, simple and multi-level numbering dialogs against the list levels of a live
// control, then compares the levels or a dump of the whole document. SetUp loads two paragraphs; a
// test calls InsertList and builds the form's parameters from the levels it returns. Those levels
// belong to the control's document, so an accepted form is checked directly on them; the cancel
// test passes the levels of a copy instead. Nested symbol and font dialogs are played by handlers
// on the control's form-showing events. The control must outlive the forms and parameters, which
// hold plain pointers into it.
class CustomizeListDialogsTest : public ::testing::Test {
protected:
  // The dialog strings are set up before a form exists, because the forms' captions and item texts
  // are compared word for word. TearDown goes the other way round and drops the control before the
  // strings.
  void SetUp() override {
    EnsureApplication();
    InitializeDialogStrings();
    Control = std::make_unique<TdxRichEditControl>();
    LoadRtf(*Control, "{\\rtf1\\ansi\\pard One\\par Two\\par}");
  }
  void TearDown() override {
    Control.reset();
    FinalizeDialogStrings();
  }
  // Takes the last abstract list as the one the command has just added, so it must be called
  // before anything else appends a list. The returned levels are owned by the document and end
  // with Control.
  template <class TCommand>
  TdxListLevelCollection* InsertList() {
    TCommand(Control.get()).Execute();
    return Control->DocumentModel()->AbstractNumberingLists()->Last()->Levels();
  }
  // The cast is unchecked, so AIndex has to be a valid zero-based level of a list in the control's
  // document.
  static TdxListLevel* Level(TdxListLevelCollection* ALevels, int32_t AIndex) {
    return static_cast<TdxListLevel*>(ALevels->GetItem(AIndex));
  }
  // The simple numbering dialog over the first level of ALevels, starting at 1.
  struct TSimpleDialog {
    TSimpleDialog(TdxRichEditControl* AControl, TdxListLevelCollection* ALevels)
        : Parameters(AControl, ALevels, 0, 1) {
      Form.Initialize(&Parameters);
    }
    TdxSimpleRichEditControl* Editor() {
      return Form.findChild<TdxSimpleRichEditControl*>("edtNumberFormat");
    }
    TdxValueComboBox* Style() { return Form.findChild<TdxValueComboBox*>("cmbDisplayFormat"); }
    // Declared before Form on purpose: Form is given a pointer to these parameters, and members
    // are destroyed in reverse order, so the form goes first.
    TdxSimpleNumberingListFormControllerParameters Parameters;
    TdxRichEditSimpleNumberingListDialogForm Form{nullptr};
  };
  // The level fields' results in the format editor.
  static String FieldResults(TdxSimpleRichEditControl* AEditor) {
    // The editor has a document model of its own, apart from the edited document. Text outside the
    // fields is left out, so a level shown as "1." yields "1".
    TdxPieceTable* table = AEditor->DocumentModel()->MainPieceTable();
    String result;
    for (int32_t i = 0; i < table->Fields()->Count(); ++i) {
      const TdxField* field = table->Fields()->GetItem(i);
      // End is the run that closes the field, not part of the result, so the loop stops before it.
      for (int32_t j = field->Result().Start(); j < field->Result().End(); ++j)
        result += table->GetRunText(j);
    }
    return result;
  }
  // Two equal dumps are the evidence that a cancelled dialog changed nothing in the document.
  std::string Dump() { return DumpDocumentModel(*Control->DocumentModel(), true); }

  std::unique_ptr<TdxRichEditControl> Control;
};

TEST_F(CustomizeListDialogsTest, PositionsShowInTheDialogsUnitAndWriteTheIndents) {
  TdxListLevelCollection* levels = InsertList<TdxInsertSimpleListCommand>();
  TdxListLevel* level = Level(levels, 0);
  // The level is prepared before Initialize, which reads these values into the edits. In twips,
  // 1440 to the inch, the text starts at 720 and the number hangs 360 before it.
  level->SetLeftIndent(720);
  level->SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Hanging);
  level->SetFirstLineIndent(360);
  TdxSimpleNumberingListFormControllerParameters parameters(Control.get(), levels, 0, 1);
  TdxRichEditSimpleNumberingListDialogForm form(nullptr);
  form.Initialize(&parameters);
  auto* aligned = form.findChild<TdxMeasurementUnitEdit*>("edtAligned");
  auto* indent = form.findChild<TdxMeasurementUnitEdit*>("edtIndent");
  ASSERT_TRUE(aligned && indent);
  // The number position is the left indent less the hanging part: 720 - 360 = 360 twips, or 0.25
  // inch. The text position is the left indent itself, 0.5 inch.
  EXPECT_EQ(aligned->Text(), u"0.25\"");
  EXPECT_EQ(indent->Text(), u"0.5\"");
  aligned->Editor()->setText(QStringLiteral("0.5\""));
  indent->Editor()->setText(QStringLiteral("1\""));
  form.PressOk();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // The reverse calculation: text at 1 inch gives a left indent of 1440, and the number at 0.5
  // inch leaves 1440 - 720 = 720 as the hanging indent.
  EXPECT_EQ(level->LeftIndent(), 1440);
  EXPECT_EQ(level->FirstLineIndentType(), TdxRichEditParagraphFirstLineIndent::Hanging);
  EXPECT_EQ(level->FirstLineIndent(), 720);
}

TEST_F(CustomizeListDialogsTest, ANewStyleRenumbersTheFormatEditorAndItsStartRange) {
  TdxListLevelCollection* levels = InsertList<TdxInsertSimpleListCommand>();
  TSimpleDialog dialog(Control.get(), levels);
  TdxRichEditSimpleNumberingListDialogForm& form = dialog.Form;
  auto* editor = dialog.Editor();
  auto* style = dialog.Style();
  auto* start = form.findChild<TdxIntegerEdit*>("edStart");
  ASSERT_TRUE(editor && style && start);
  EXPECT_EQ(style->count(), 14);
  EXPECT_EQ(FieldResults(editor), u"1");
  // The editor is checked before OK is pressed, so the new style has to reach the shown number as
  // soon as it is selected.
  style->SelectItemByValue(static_cast<int32_t>(TdxRichEditNumberingFormat::UpperRoman));
  EXPECT_EQ(FieldResults(editor), u"I");
  auto roman =
      TdxOrdinalBasedNumberConverter::CreateConverter(TdxRichEditNumberingFormat::UpperRoman, 1033);
  // The limits of the start edit are compared with those of the converter for the chosen style,
  // rather than with fixed numbers, so the two cannot drift apart.
  EXPECT_EQ(start->Minimum(), roman->MinValue());
  // The converter's maximum is a 64-bit value and the edit's bound is expected to be cut to the
  // 32-bit range.
  EXPECT_EQ(start->Maximum(), std::min<int64_t>(roman->MaxValue(), INT32_MAX));
  start->Editor()->setText(QStringLiteral("4"));
  // Typing a start value renumbers the editor at once, so 4 appears as IV while the dialog is
  // still open.
  EXPECT_EQ(FieldResults(editor), u"IV");
  form.PressOk();
  EXPECT_EQ(Level(levels, 0)->ListLevelProperties()->Format(),
            TdxRichEditNumberingFormat::UpperRoman);
  EXPECT_EQ(Level(levels, 0)->ListLevelProperties()->Start(), 4);
}

TEST_F(CustomizeListDialogsTest, WordAndSuffixStylesShowAndKeepTheirWords) {
  // Guards against the ordinal and word styles being offered and then drawn as digits.
  TdxListLevelCollection* levels = InsertList<TdxInsertSimpleListCommand>();
  TSimpleDialog dialog(Control.get(), levels);
  auto* editor = dialog.Editor();
  auto* style = dialog.Style();
  ASSERT_TRUE(editor && style);
  using F = TdxRichEditNumberingFormat;
  const struct {
    F Format;
    const char* Item;
    const Char* Label;
  } cases[] = {{F::Ordinal, "1st,2nd,3rd...", u"1st"},
               {F::CardinalText, "One,Two,Three...", u"One"},
               {F::OrdinalText, "First,Second,Third...", u"First"}};
  // One dialog goes through all three styles in turn, so each selection must replace the result of
  // the one before. The last one, OrdinalText, is what OK is expected to store.
  for (const auto& c : cases) {
    // findText gives -1 for an absent item, so zero or more means the style is offered under this
    // caption.
    EXPECT_GE(style->findText(QString::fromUtf8(c.Item)), 0) << c.Item;
    style->SelectItemByValue(static_cast<int32_t>(c.Format));
    EXPECT_EQ(FieldResults(editor), c.Label) << c.Item;
  }
  dialog.Form.PressOk();
  EXPECT_EQ(Level(levels, 0)->ListLevelProperties()->Format(), F::OrdinalText);
}

TEST_F(CustomizeListDialogsTest, AStartOutsideTheRangeKeepsTheDialogOpenWithoutApplying) {
  TdxListLevelCollection* levels = InsertList<TdxInsertSimpleListCommand>();
  // Read from the level instead of assumed, so the final check compares with the value that was
  // there before the dialog opened.
  const int32_t start = Level(levels, 0)->ListLevelProperties()->Start();
  TdxSimpleNumberingListFormControllerParameters parameters(Control.get(), levels, 0, start);
  RecordingMessages messages;
  TdxRichEditSimpleNumberingListDialogForm form(nullptr);
  form.Initialize(&parameters);
  form.findChild<TdxValueComboBox*>("cmbDisplayFormat")
      ->SelectItemByValue(static_cast<int32_t>(TdxRichEditNumberingFormat::UpperRoman));
  auto* edit = form.findChild<TdxIntegerEdit*>("edStart");
  // Zero has no Roman numeral, so it lies below the range that the style selected above has set.
  edit->Editor()->setText(QStringLiteral("0"));
  form.PressOk();
  EXPECT_NE(form.result(), QDialog::Accepted);
  // Fatal on a mismatch, because the next check reads Warnings[0].
  ASSERT_EQ(messages.Warnings.size(), 1u);
  EXPECT_NE(messages.Warnings[0].find(u"between"), String::npos) << ToUtf8(messages.Warnings[0]);
  // The style was valid and only the start was refused, yet neither may be stored: a rejected OK
  // must not apply half of the fields.
  EXPECT_EQ(Level(levels, 0)->ListLevelProperties()->Format(), TdxRichEditNumberingFormat::Decimal);
  EXPECT_EQ(Level(levels, 0)->ListLevelProperties()->Start(), start);
}

TEST_F(CustomizeListDialogsTest, TheFormatEditorsKeysMoveOnConfirmAndCancel) {
  TdxListLevelCollection* levels = InsertList<TdxInsertSimpleListCommand>();
  TdxSimpleNumberingListFormControllerParameters parameters(Control.get(), levels, 0, 1);
  TdxRichEditSimpleNumberingListDialogForm form(nullptr);
  form.Initialize(&parameters);
  // Focus moves only within a shown, active window, so this test shows the form and waits for it
  // before it sends keys.
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* editor = form.findChild<TdxSimpleRichEditControl*>("edtNumberFormat");
  editor->setFocus();
  // Tab must leave the editor for the font button and not be typed into the format as a character.
  QTest::keyClick(editor, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form.findChild<QPushButton*>("btnFont"));
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), form.CancelButton());
  // The focus is on Cancel by now, but keyClick delivers to the widget it is given, so this is
  // Return as the editor handles it: it confirms the dialog.
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(CustomizeListDialogsTest, OutlineLevelsEditedThenCancelledLeaveTheDocument) {
  TdxListLevelCollection* levels = InsertList<TdxInsertMultiLevelListCommand>();
  // The gallery edits a copy of the document's list.
  auto copy = std::make_unique<TdxAbstractNumberingList>(Control->DocumentModel());
  copy->CopyFrom(Control->DocumentModel()->AbstractNumberingLists()->Last());
  // Taken after the copy is made, so anything the copying itself does to the model is already part
  // of the reference.
  const std::string before = Dump();
  TdxSimpleNumberingListFormControllerParameters parameters(Control.get(), copy->Levels(), 0, 1);
  TdxRichEditMultiLevelNumberingListDialogForm form(nullptr);
  form.Initialize(&parameters);
  auto* level = form.findChild<QListWidget*>("lbBoxLevel");
  auto* follow = form.findChild<TdxValueComboBox*>("cmbFollowNumber");
  ASSERT_TRUE(level && follow);
  EXPECT_EQ(level->count(), 9);
  EXPECT_EQ(level->currentRow(), 0);
  follow->SelectItemByValue(0);
  // The form is not shown here, so the synthetic mouse click alone is not relied on: the row is
  // set and itemClicked emitted by hand. A click that does land makes the form handle the same row
  // twice, which must do no harm.
  auto clickLevel = [&](int ARow) {
    QListWidgetItem* item = level->item(ARow);
    QTest::mouseClick(level->viewport(), Qt::LeftButton, {}, level->visualItemRect(item).center());
    level->setCurrentRow(ARow);
    emit level->itemClicked(item);
  };
  // Row 1 is the second level. Leaving row 0 is what writes the fields edited so far into the
  // first level.
  clickLevel(1);
  // Level 1 went into the copy; the document's list is untouched.
  EXPECT_EQ(Level(copy->Levels(), 0)->ListLevelProperties()->Separator(), Char(0));
  EXPECT_NE(Level(levels, 0)->ListLevelProperties()->Separator(), Char(0));
  // Leaves an edit pending on the second level at the moment of cancelling. The dump then covers
  // the document, not what the copy holds.
  follow->SelectItemByValue(u' ');
  form.reject();
  EXPECT_EQ(Dump(), before);
}

TEST_F(CustomizeListDialogsTest, FollowNumberWithNothingStoresSeparatorZero) {
  TdxListLevelCollection* levels = InsertList<TdxInsertMultiLevelListCommand>();
  // A hyphen is not among the choices of the box, so it tests how an unknown separator is shown.
  Level(levels, 0)->ListLevelProperties()->SetSeparator(u'-');
  TdxSimpleNumberingListFormControllerParameters parameters(Control.get(), levels, 0, 1);
  TdxRichEditMultiLevelNumberingListDialogForm form(nullptr);
  form.Initialize(&parameters);
  auto* follow = form.findChild<TdxValueComboBox*>("cmbFollowNumber");
  // Another character shows "Nothing".
  EXPECT_EQ(follow->currentText(), QStringLiteral("Nothing"));
  // "Nothing" is already displayed while the level still holds the hyphen. Going through the tab
  // first makes the selection of 0 a real change, which OK must then store.
  follow->SelectItemByValue(u'\t');
  follow->SelectItemByValue(0);
  form.PressOk();
  EXPECT_EQ(Level(levels, 0)->ListLevelProperties()->Separator(), Char(0));
}

TEST_F(CustomizeListDialogsTest, EachFormShowsItsOwnCaptions) {
  struct TCase {
    const char* Label;
    const char* Text;
  };
  // An ASSERT inside the lambda returns from the lambda only: a missing label ends the checks of
  // that form, and the test goes on with the next one.
  const auto expect = [](QWidget& AForm, std::initializer_list<TCase> ACases) {
    for (const TCase& c : ACases) {
      auto* label = AForm.findChild<QLabel*>(c.Label);
      ASSERT_NE(label, nullptr) << c.Label;
      // The label's text keeps its ampersands, so the mnemonic letters are checked along with the
      // words.
      EXPECT_EQ(label->text(), QString::fromUtf8(c.Text)) << c.Label;
    }
  };
  {
    TdxListLevelCollection* levels = InsertList<TdxInsertBulletListCommand>();
    TdxBaseNumberingListFormControllerParameters parameters(Control.get(), levels, 0);
    TdxRichEditBulletedListDialogForm form(nullptr);
    form.Initialize(&parameters);
    expect(form, {{"lblBulletCharacter", "B&ullet character"},
                  {"lblPosition", "Bullet position"},
                  {"lblTextPosition", "Text position"}});
  }
  {
    TSimpleDialog dialog(Control.get(), InsertList<TdxInsertSimpleListCommand>());
    expect(dialog.Form, {{"lblNumberFormat", "Number f&ormat"},
                         {"lblPosition", "N&umber position"},
                         {"lblNumberStyle", "&Number style:"}});
  }
  {
    TdxListLevelCollection* levels = InsertList<TdxInsertMultiLevelListCommand>();
    TdxSimpleNumberingListFormControllerParameters parameters(Control.get(), levels, 0, 1);
    TdxRichEditMultiLevelNumberingListDialogForm form(nullptr);
    form.Initialize(&parameters);
    // Here lblNumberFormat is a plain heading and lciNumberFormat carries the mnemonic, whereas in
    // the simple dialog lblNumberFormat has it. The same object name therefore has a different
    // caption in each form.
    expect(form, {{"lblNumberFormat", "Number format"},
                  {"lciNumberFormat", "Number f&ormat:"},
                  {"lciLevel", "Le&vel"},
                  {"lcilFollowNumberWith", "Follo&w Number With:"}});
  }
}

TEST_F(CustomizeListDialogsTest, SymbolBoxesFollowDigitsAndWrapAround) {
  TdxListLevelCollection* levels = InsertList<TdxInsertBulletListCommand>();
  TdxBaseNumberingListFormControllerParameters parameters(Control.get(), levels, 0);
  TdxRichEditBulletedListDialogForm form(nullptr);
  form.Initialize(&parameters);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.SetSelectedIndex(0);
  // Digits count the boxes from one and the index from zero, so key 3 selects index 2.
  QTest::keyClick(&form, Qt::Key_3);
  EXPECT_EQ(form.SelectedIndex(), 2);
  // Index 5 is the last of six boxes: Right from there wraps to 0, and Left from 0 wraps back to
  // 5.
  form.SetSelectedIndex(5);
  QTest::keyClick(form.focusWidget(), Qt::Key_Right);
  EXPECT_EQ(form.SelectedIndex(), 0);
  QTest::keyClick(form.focusWidget(), Qt::Key_Left);
  EXPECT_EQ(form.SelectedIndex(), 5);
  // A digit in a position edit is typed there.
  auto* aligned = form.findChild<TdxMeasurementUnitEdit*>("edtAligned");
  aligned->setFocus();
  QTest::keyClick(aligned->Editor(), Qt::Key_End);
  QTest::keyClick(aligned->Editor(), Qt::Key_3);
  // Had the form taken the digit as a shortcut, the index would now be 2.
  EXPECT_EQ(form.SelectedIndex(), 5);
  EXPECT_NE(aligned->Text().find(u'3'), String::npos);
  form.SetSelectedIndex(3);
  const TdxSymbolProperties chosen = form.SymbolOf(3);
  // The 3 typed at the end of the edit has altered its text, so a plain measurement is put back
  // before OK.
  form.findChild<TdxMeasurementUnitEdit*>("edtAligned")->SetText(u"0\"");
  form.PressOk();
  TdxListLevel* level = Level(levels, 0);
  // A bullet is stored in two places: its single character is the whole display format, without a
  // level placeholder, and its font goes into the level's character properties.
  EXPECT_EQ(level->ListLevelProperties()->DisplayFormatString(), String(1, chosen.UnicodeChar));
  EXPECT_EQ(level->CharacterProperties()->FontName(), chosen.FontName);
}

TEST_F(CustomizeListDialogsTest, TheChosenCharacterReplacesTheSelectedSlot) {
  // The slots are shared beyond this form, so they are copied here and put back on the last line.
  // The checks between are EXPECTs, which let a failing run still reach that line.
  const std::array<TdxSymbolProperties, 6> saved = BulletSymbolSlots();
  TdxListLevelCollection* levels = InsertList<TdxInsertBulletListCommand>();
  TdxBaseNumberingListFormControllerParameters parameters(Control.get(), levels, 0);
  TdxRichEditBulletedListDialogForm form(nullptr);
  form.Initialize(&parameters);
  form.SetSelectedIndex(2);
  // The symbol dialog plays its part through the control's form-showing.
  TdxSymbolProperties offered;
  auto subscription =
      Control->OnSymbolFormShowing().Add([&](void*, TdxSymbolFormShowingEventArgs& AArgs) {
        offered = AArgs.ControllerParameters()->SymbolProperties();
        // The callback is how the symbol dialog hands back its choice. Handled with mrOk then
        // makes the control treat the dialog as shown and confirmed.
        AArgs.ControllerParameters()->Callback()(TdxSymbolProperties(u'\u00BB', u"Arial"),
                                                 AArgs.ControllerParameters()->CallbackData());
        AArgs.SetHandled(true);
        AArgs.SetDialogResult(mrOk);
      });
  form.findChild<QPushButton*>("btnCharacter")->click();
  // The handler captures locals by reference, so it is removed before they go out of scope.
  Control->OnSymbolFormShowing().Remove(subscription);
  EXPECT_EQ(offered.UnicodeChar, saved[2].UnicodeChar);
  // The slot changes as soon as the symbol is chosen, before OK; the level gets the character only
  // when OK is pressed.
  EXPECT_EQ(BulletSymbolSlots()[2].UnicodeChar, u'\u00BB');
  EXPECT_EQ(form.SymbolOf(2).FontName, u"Arial");
  form.PressOk();
  EXPECT_EQ(Level(levels, 0)->ListLevelProperties()->DisplayFormatString(), u"\u00BB");
  EXPECT_EQ(Level(levels, 0)->CharacterProperties()->FontName(), u"Arial");
  BulletSymbolSlots() = saved;
}

TEST_F(CustomizeListDialogsTest, TheFontDialogEditsTheLevelsCharacterFormatting) {
  TdxListLevelCollection* levels = InsertList<TdxInsertSimpleListCommand>();
  TdxSimpleNumberingListFormControllerParameters parameters(Control.get(), levels, 0, 1);
  TdxRichEditSimpleNumberingListDialogForm form(nullptr);
  form.Initialize(&parameters);
  auto subscription =
      Control->OnFontFormShowing().Add([&](void*, TdxFontFormShowingEventArgs& AArgs) {
        // Changes the properties the font dialog was given to edit, as a user's choice there
        // would.
        AArgs.ControllerParameters()->SourceCharacterProperties()->Info()->SetFontName(
            u"Liberation Serif");
        AArgs.SetHandled(true);
        AArgs.SetDialogResult(mrOk);
      });
  form.findChild<QPushButton*>("btnFont")->click();
  Control->OnFontFormShowing().Remove(subscription);
  // The copy changed; the document's list only once OK copies it back.
  EXPECT_NE(Level(levels, 0)->CharacterProperties()->FontName(), u"Liberation Serif");
  form.PressOk();
  EXPECT_EQ(Level(levels, 0)->CharacterProperties()->FontName(), u"Liberation Serif");
}

} // namespace
} // namespace zendrel::test
