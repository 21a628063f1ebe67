// The Modify Style dialog opened through its command on a real editor
// control, played by the scripted runner; the results are compared as
// model dumps.
#include "dialogs/styles/EditStyleDialog.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/text/FontDialogForm.h"
#include "dialogs/text/TabsDialog.h"
#include "dialogs/text/TextDialogForms.h"
#include "engine/commands/DialogCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/control/dialogs/DialogForm.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "platform/core/StringUtils.h"
#include "tests/dialogs/framework/DialogTestSupport.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel::test {
namespace {

using TForm = TdxRichEditEditStyleDialogForm;

// Normal, Heading 1 based on it, Heading 2 based on Heading 1, and the
// character style Strong; the paragraphs are in Heading 1, Normal (with a
// run in Strong) and Heading 2.
std::string StylesRtf() {
  // Positions matter to the tests that select text: "Title" and its paragraph mark take 0 to 5, so
  // "Bold" starts at 6 and ends before 10. The heading styles set no formatting of their own, so
  // what a test finds on them beyond the defaults comes from its own edits.
  return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}"
         "{\\s1\\sbasedon0 Heading 1;}{\\s2\\sbasedon1 Heading 2;}{\\*\\cs10 Default Paragraph "
         "Font;}"
         "{\\*\\cs11\\b Strong;}}\\pard\\s1 Title\\par\\pard\\s0 {\\cs11 Bold} text\\par"
         "\\pard\\s2 Sub\\par}";
}

// Each test loads a document whose selection decides which style the dialog edits, lets a script
// work the form, and then reads the styles back. Show covers the tests with a single form; tests
// that open a further dialog from the form install a runner of their own, which is called again
// for the inner form. Dump adds a line per style to the document's dump, so a change to a style is
// seen even if no paragraph uses it. Warnings raised by the form are collected in Messages and
// compared there.
class EditStyleDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    InitializeDialogStrings();
    RegisterStyleDialogForms();
    // The text and font forms are registered as well because the style dialog's menu opens the
    // paragraph, tabs and font dialogs.
    RegisterTextDialogForms();
    RegisterFontDialogForm();
    Control = std::make_unique<TdxRichEditControl>();
    Control->resize(600, 400);
  }
  void TearDown() override {
    // The control is destroyed while the forms and strings are still there; the rest is then taken
    // back, so the next test starts from nothing registered here.
    Control.reset();
    UnregisterDialogForm(TdxRichEditDialog::EditStyle);
    UnregisterTextDialogForms();
    UnregisterDialogForm(TdxRichEditDialog::Font);
    FinalizeDialogStrings();
  }

  // Loads the document and selects from AStart to AEnd.
  void Load(const std::string& ARtf, int32_t AStart = 0, int32_t ALength = 0) {
    LoadRtf(*Control, ARtf);
    TdxDocumentModel* model = Control->DocumentModel();
    // Both ends move inside one update, so the model is not left between them with a new start and
    // an old end.
    model->BeginUpdate();
    model->Selection()->SetStart(AStart);
    // The third argument is a length, not an end: Load(rtf, 6, 4) selects from 6 to 10. With the
    // default 0 the selection is a caret at AStart.
    model->Selection()->SetEnd(AStart + ALength);
    model->EndUpdate();
  }
  static std::string DumpWithoutSelection(TdxDocumentModel& AModel) {
    std::string dump = DumpDocumentModel(AModel, true);
    const size_t selection = dump.rfind("selection:");
    if (selection != std::string::npos)
      dump.resize(selection);
    return dump;
  }
  // The document with, after it, every style: name, base, the merged bold,
  // size and (paragraph styles) alignment and following style.
  std::string Dump() {
    TdxDocumentModel& model = *Control->DocumentModel();
    std::string dump = DumpWithoutSelection(model);
    // A style without a base or a following style prints as "-", which keeps the line's layout
    // fixed and avoids reading a name through a null pointer.
    auto name = [](const TdxStyleBase* AStyle) {
      return AStyle ? ToUtf8(AStyle->StyleName()) : std::string("-");
    };
    for (int32_t i = 0; i < model.ParagraphStyles()->Count(); ++i) {
      auto* style = static_cast<TdxParagraphStyle*>(model.ParagraphStyles()->GetItem(i));
      // The merged values are printed, so a setting inherited from a base shows on the derived
      // style too.
      auto character = style->GetMergedWithDefaultCharacterProperties();
      auto paragraph = style->GetMergedWithDefaultParagraphProperties();
      // A finished line reads "pstyle Heading 1 < Normal next - b fs24 a2": base Normal, no
      // following style, bold, 24 half-points (12 points), and the alignment as its enum number.
      // In these tests 0 is an untouched heading, 1 follows Right and 2 follows Center.
      dump += "pstyle " + name(style) + " < " + name(style->Parent()) + " next " +
              name(style->NextParagraphStyle()) + (character->Info()->FontBold() ? " b" : "") +
              " fs" + std::to_string(character->Info()->DoubleFontSize()) + " a" +
              std::to_string(int(paragraph->Info()->Alignment())) + "\n";
    }
    for (int32_t i = 0; i < model.CharacterStyles()->Count(); ++i) {
      auto* style = static_cast<TdxCharacterStyle*>(model.CharacterStyles()->GetItem(i));
      auto character = style->GetMergedWithDefaultCharacterProperties();
      dump += "cstyle " + name(style) + " < " + name(style->Parent()) +
              (character->Info()->FontBold() ? " b" : "") + " fs" +
              std::to_string(character->Info()->DoubleFontSize()) + "\n";
    }
    return dump;
  }
  // The dump holds the style's line as given.
  void ExpectStyle(const std::string& ALine) {
    const std::string dump = Dump();
    // The added line break makes the match run to the end of the line, so an expected "a1" cannot
    // pass on a longer value and an unexpected trailing part is noticed. On failure the whole dump
    // is printed.
    EXPECT_NE(dump.find(ALine + "\n"), std::string::npos) << dump;
  }
  TdxDocumentHistory& History() { return *Control->DocumentModel()->History(); }

  // Executes the command; the script plays the user. The form's result.
  TModalResult Show(const std::function<void(TForm&)>& AScript) {
    // Stays mrNone if the command opens no form, which is how a test tells "nothing opened" from
    // "cancelled".
    TModalResult result = mrNone;
    TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
      auto* form = dynamic_cast<TForm*>(&AForm);
      EXPECT_NE(form, nullptr);
      if (form)
        AScript(*form);
      // Read after the script has pressed a button. A refused OK leaves the form's result unset,
      // so a script may correct its input and press OK again before this line.
      result = AForm.result() == QDialog::Accepted ? mrOk : mrCancel;
    });
    TdxShowEditStyleFormCommand command(Control.get());
    command.Execute();
    return result;
  }

  static void PressOk(QWidget& AForm) { AForm.findChild<QPushButton*>("btnOK")->click(); }
  static void PressCancel(QWidget& AForm) { AForm.findChild<QPushButton*>("btnCancel")->click(); }
  static QComboBox* Combo(QWidget& AForm, const char* AName) {
    auto* combo = AForm.findChild<QComboBox*>(AName);
    EXPECT_NE(combo, nullptr) << AName;
    return combo;
  }
  static QStringList Items(QWidget& AForm, const char* AName) {
    QStringList items;
    QComboBox* combo = Combo(AForm, AName);
    for (int i = 0; i < combo->count(); ++i)
      items << combo->itemText(i);
    return items;
  }
  static QToolButton* Button(QWidget& AForm, const char* AName) {
    auto* button = AForm.findChild<QToolButton*>(AName);
    EXPECT_NE(button, nullptr) << AName;
    return button;
  }
  static QAction* Action(QWidget& AForm, const char* AName) {
    // The action is looked up through the form's menu, so both the menu and the action have to
    // carry these object names.
    return AForm.findChild<QMenu*>("pmFormat")->findChild<QAction*>(AName);
  }
  static void Rename(QWidget& AForm, const char* AName) {
    auto* edit = AForm.findChild<QLineEdit*>("edtName");
    edit->selectAll();
    edit->insert(QString::fromUtf8(AName));
  }
  static void TypeSize(QWidget& AForm, const char* ASize) {
    QComboBox* combo = Combo(AForm, "cmbFontSize");
    combo->lineEdit()->selectAll();
    combo->lineEdit()->insert(QString::fromUtf8(ASize));
    // Replacing the text does not emit editingFinished, which normally comes with Enter or the
    // loss of focus, so it is emitted by hand to make the form take the size.
    emit combo->lineEdit()->editingFinished();
  }
  static void Screenshot(QWidget& AForm, const std::string& AName) {
    const std::filesystem::path folder =
        std::filesystem::path(QT_TESTCASE_BUILDDIR) / "screenshots";
    std::filesystem::create_directories(folder);
    AForm.adjustSize();
    EXPECT_TRUE(AForm.grab().save(QString::fromStdString((folder / (AName + ".png")).string())));
  }

  static void Choose(QWidget& AForm, const char* ACombo, const char* AText) {
    QComboBox* combo = Combo(AForm, ACombo);
    const int index = combo->findText(QString::fromUtf8(AText));
    ASSERT_GE(index, 0) << AText;
    // A change of index emits currentIndexChanged but not activated, and choosing the item that is
    // already current emits nothing. A test has to choose a different item to see an effect.
    combo->setCurrentIndex(index);
  }
  // The preview's paragraph: its text and its first run's formatting as
  // the layout reads it.
  struct TPreviewParagraph {
    String Text;
    // Borrowed from the previewed run and not owned. Use it inside the script while the form is
    // alive, and fetch the paragraph again after an edit.
    const TdxCharacterFormattingInfo* Formatting = nullptr;
  };
  static TPreviewParagraph PreviewParagraph(QWidget& AForm, int32_t AIndex) {
    auto* preview = AForm.findChild<TdxSimpleRichEditControl*>("PreviewRichEditControl");
    EXPECT_NE(preview, nullptr);
    // The failed expectation does not stop the function, so an empty result is returned before the
    // pointer is used; its Formatting is null.
    if (!preview)
      return {};
    TdxPieceTable* table = preview->DocumentModel()->MainPieceTable();
    TdxSimpleParagraph* paragraph = table->Paragraphs()->GetItem(AIndex);
    // Takes the text from the paragraph's start to its end position, with a filter that accepts
    // whatever run it is asked about. The expected strings hold the text alone, without a
    // paragraph mark.
    const String text =
        table->GetFilteredPlainText(TdxDocumentModelPosition::FromParagraphStart(table, AIndex),
                                    TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
                                        table, paragraph->EndLogPosition()),
                                    [](int32_t) { return true; });
    // Only the first run is looked at, which is enough where the whole paragraph carries one
    // formatting.
    auto* run = static_cast<TdxTextRunBase*>(table->Runs()->GetItem(paragraph->FirstRunIndex()));
    return {text, run->MergedCharacterFormatting()};
  }
  TdxParagraphStyle* ParagraphStyle(const char* AName) {
    TdxParagraphStyleCollection* styles = Control->DocumentModel()->ParagraphStyles();
    // The name must belong to an existing paragraph style, since the index found is used
    // unchecked.
    return static_cast<TdxParagraphStyle*>(
        styles->GetItem(styles->GetStyleIndexByName(FromAscii(AName))));
  }

  std::unique_ptr<TdxRichEditControl> Control;
  // Warnings add up over a whole test, so a later check compares the full list or its size. As a
  // member it exists before SetUp and outlives the control.
  RecordingMessages Messages;
};

String Repeated(const String& AText, int ACount) {
  String result;
  for (int i = 0; i < ACount; ++i)
    result += AText;
  return result;
}

// The caret at 0 stands in "Title", so the dialog edits Heading 1.
TEST_F(EditStyleDialogTest, ParagraphStyleOkIsOneUndoStepAndCancelLeavesNoHistory) {
  Load(StylesRtf());
  const std::string before = Dump();
  const int32_t items = History().Count();
  EXPECT_EQ(Show([](TForm& AForm) {
              EXPECT_EQ(AForm.windowTitle(), "Modify Style");
              EXPECT_EQ(AForm.findChild<QLineEdit*>("edtName")->text(), "Heading 1");
              // Neither the style nor its descendant Heading 2.
              EXPECT_EQ(Items(AForm, "cmbParent"), QStringList{"Normal"});
              EXPECT_EQ(Combo(AForm, "cmbParent")->currentText(), "Normal");
              EXPECT_TRUE(Action(AForm, "aParagraphDialog")->isEnabled());
              Screenshot(AForm, "edit-style-dialog");
              Button(AForm, "btnToggleFontBold")->click();
              Button(AForm, "btnToggleParagraphAlignmentCenter")->click();
              // The alignment buttons exclude one another: checking Center has to release Left.
              EXPECT_TRUE(Button(AForm, "btnToggleParagraphAlignmentCenter")->isChecked());
              EXPECT_FALSE(Button(AForm, "btnToggleParagraphAlignmentLeft")->isChecked());
              PressOk(AForm);
            }),
            mrOk);
  ExpectStyle("pstyle Heading 1 < Normal next - b fs24 a2");
  // Bold and Center are two edits in the form, but OK stores them as a single history item, so one
  // Undo brings the whole dump back.
  EXPECT_EQ(History().Count(), items + 1);
  Control->InnerControlObject()->Undo();
  EXPECT_EQ(Dump(), before);
  // Counted after the undo, so the check on Cancel does not depend on whether the undone item is
  // still kept.
  const int32_t undone = History().Count();
  EXPECT_EQ(Show([](TForm& AForm) {
              Button(AForm, "btnToggleFontBold")->click();
              Rename(AForm, "Other");
              PressCancel(AForm);
            }),
            mrCancel);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(History().Count(), undone);
}

TEST_F(EditStyleDialogTest, FontSizesAreCheckedAndTheValidOneIsStoredInHalfPoints) {
  Load(StylesRtf());
  EXPECT_EQ(Show([this](TForm& AForm) {
              // 10.3 points would be 20.6 half-points, which is not a whole number, so it is
              // refused as invalid. 2000 is a proper number but outside 1 to 1638 and gets the
              // other warning.
              TypeSize(AForm, "10.3");
              TypeSize(AForm, "2000");
              EXPECT_EQ(Messages.Warnings,
                        (std::vector<String>{u"This is not a valid number.",
                                             u"The number must be between 1 and 1638."}));
              TypeSize(AForm, "10.5");
              // Still two warnings, so 10.5 was accepted without a third; it is stored as 21
              // half-points.
              EXPECT_EQ(Messages.Warnings.size(), 2u);
              PressOk(AForm);
            }),
            mrOk);
  ExpectStyle("pstyle Heading 1 < Normal next - fs21 a0");
}

TEST_F(EditStyleDialogTest, RenamingToAnotherParagraphStyleIsRefusedToACharacterStyleAccepted) {
  Load(StylesRtf());
  EXPECT_EQ(Show([this](TForm& AForm) {
              // Heading 2 is another paragraph style, so OK only warns and the form stays open for
              // the second attempt. Strong belongs to the character styles, and names have to be
              // unique only within their own kind.
              Rename(AForm, "Heading 2");
              PressOk(AForm);
              EXPECT_EQ(Messages.Warnings, std::vector<String>{u"This style name already exists."});
              Rename(AForm, "Strong");
              PressOk(AForm);
            }),
            mrOk);
  // Both lines must be there: the renamed paragraph style and the character style of the same
  // name, which stays bold and otherwise unchanged.
  ExpectStyle("pstyle Strong < Normal next - fs24 a0");
  ExpectStyle("cstyle Strong < - b fs24");
}

TEST_F(EditStyleDialogTest, RunsOfOneCharacterStyleEditItWithoutTheParagraphButtons) {
  // "Bold" in Strong.
  Load(StylesRtf(), 6, 4);
  EXPECT_EQ(Show([](TForm& AForm) {
              EXPECT_EQ(AForm.findChild<QLineEdit*>("edtName")->text(), "Strong");
              // The first entry stands for having no base style.
              EXPECT_EQ(Items(AForm, "cmbParent").value(0), "(underlying properties)");
              // A style cannot be its own base, so its name is not offered.
              EXPECT_FALSE(Items(AForm, "cmbParent").contains("Strong"));
              for (const char* name :
                   {"btnToggleParagraphAlignmentLeft", "btnToggleParagraphAlignmentCenter",
                    "btnIncrementIndent", "btnDecrementIndent", "btnToggleFontBold"})
                EXPECT_FALSE(Button(AForm, name)->isEnabled()) << name;
              EXPECT_FALSE(Action(AForm, "aParagraphDialog")->isEnabled());
              EXPECT_FALSE(Action(AForm, "aTabsDialog")->isEnabled());
              EXPECT_TRUE(Action(AForm, "aFontDialog")->isEnabled());
              // The size can still be edited for a character style: 14 points are stored as 28
              // half-points.
              TypeSize(AForm, "14");
              PressOk(AForm);
            }),
            mrOk);
  ExpectStyle("cstyle Strong < - b fs28");
}

TEST_F(EditStyleDialogTest, TheFontDialogEditsTheStyleCancelDropsItOkKeepsIt) {
  Load(StylesRtf());
  const std::string before = Dump();
  // Captured by reference, so the same script cancels on the first run and accepts on the second.
  bool ok = false;
  int32_t fontForms = 0;
  TModalResult result = mrNone;
  // One script serves both forms. Triggering the font action opens the font form while the outer
  // call is still running, so the script is entered a second time; that inner call closes the font
  // form and returns before the outer call goes on.
  TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
    if (auto* font = dynamic_cast<TdxRichEditFontDialogForm*>(&AForm)) {
      ++fontForms;
      font->findChild<QLineEdit*>("cmbFontSize")->setText("20");
      font->findChild<TdxTriStateCheckBox*>("cbAllCaps")->click();
      PressOk(*font);
      // Returning here keeps the font form's result out of the variable, which is meant for the
      // style form alone.
      return;
    }
    Action(AForm, "aFontDialog")->trigger();
    // The inner form is closed by now, and its size has to show in the outer form's own box.
    EXPECT_EQ(Combo(AForm, "cmbFontSize")->currentText(), "20");
    // What the font dialog gave stays in the dialog's copy until OK.
    EXPECT_EQ(Dump(), before);
    if (ok)
      PressOk(AForm);
    else
      PressCancel(AForm);
    result = AForm.result() == QDialog::Accepted ? mrOk : mrCancel;
  });
  TdxShowEditStyleFormCommand(Control.get()).Execute();
  // Checked after the first run only; the second run raises the counter again.
  EXPECT_EQ(fontForms, 1);
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(Dump(), before);
  ok = true;
  TdxShowEditStyleFormCommand(Control.get()).Execute();
  EXPECT_EQ(result, mrOk);
  // 20 points become 40 half-points, now that OK was pressed in both forms.
  ExpectStyle("pstyle Heading 1 < Normal next - fs40 a0");
  auto* heading =
      static_cast<TdxParagraphStyle*>(Control->DocumentModel()->ParagraphStyles()->GetItem(
          Control->DocumentModel()->ParagraphStyles()->GetStyleIndexByName(u"Heading 1")));
  // The style's line in the dump does not show capitals, so they are read from the style itself.
  EXPECT_TRUE(heading->CharacterProperties()->AllCaps());
}

TEST_F(EditStyleDialogTest, TheTabsDialogSetsTheStylesTabs) {
  Load(StylesRtf());
  TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
    // The type of the form tells the two calls apart: the inner one fills in the tab position, the
    // outer one opens the tabs dialog and then accepts.
    if (dynamic_cast<TdxRichEditTabsDialogForm*>(&AForm)) {
      AForm.findChild<QLineEdit*>("teTabStopPosition")->setText("1\"");
      PressOk(AForm);
      return;
    }
    Action(AForm, "aTabsDialog")->trigger();
    PressOk(AForm);
  });
  TdxShowEditStyleFormCommand(Control.get()).Execute();
  TdxParagraphStyleCollection& styles = *Control->DocumentModel()->ParagraphStyles();
  auto* heading =
      static_cast<TdxParagraphStyle*>(styles.GetItem(styles.GetStyleIndexByName(u"Heading 1")));
  const std::unique_ptr<TdxTabFormattingInfo> tabs = heading->Tabs()->GetTabs();
  // An assertion and not an expectation, because the next line reads the first tab and needs it to
  // exist.
  ASSERT_EQ(tabs->Count(), 1);
  // Positions are in twips, 1440 to the inch, so the typed 1" gives 1440.
  EXPECT_EQ(tabs->GetItem(0).Position(), 1440);
}

TEST_F(EditStyleDialogTest, TheParagraphDialogEditsTheStyle) {
  Load(StylesRtf());
  TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
    // Here the paragraph form is recognized by its alignment box, a child of that name which the
    // style form is expected not to have. If it had one, the script would never reach the menu
    // action.
    if (AForm.findChild<QComboBox*>("edtAlignment")) {
      auto* alignment = AForm.findChild<QComboBox*>("edtAlignment");
      alignment->setCurrentIndex(alignment->findText("Right"));
      PressOk(AForm);
      return;
    }
    Action(AForm, "aParagraphDialog")->trigger();
    // The choice made in the inner form has to show on the outer form's buttons before OK is
    // pressed.
    EXPECT_TRUE(Button(AForm, "btnToggleParagraphAlignmentRight")->isChecked());
    PressOk(AForm);
  });
  TdxShowEditStyleFormCommand(Control.get()).Execute();
  ExpectStyle("pstyle Heading 1 < Normal next - fs24 a1");
}

TEST_F(EditStyleDialogTest, SpacingAndIndentStepsClampAtZero) {
  Load(StylesRtf());
  TdxParagraphStyleCollection& styles = *Control->DocumentModel()->ParagraphStyles();
  auto* heading =
      static_cast<TdxParagraphStyle*>(styles.GetItem(styles.GetStyleIndexByName(u"Heading 1")));
  // Taken before the dialog runs, because the expected value further down is worked out from the
  // old spacing.
  const int32_t after = heading->GetMergedWithDefaultParagraphProperties()->Info()->SpacingAfter();
  EXPECT_EQ(Show([](TForm& AForm) {
              // 6 points up, two steps down: 0, not below.
              Button(AForm, "btnIncreaseParagraphSpacing")->click();
              Button(AForm, "btnDecreaseParagraphSpacing")->click();
              Button(AForm, "btnDecreaseParagraphSpacing")->click();
              // Two steps in and one step out leave one step: 720, 1440, then 720 twips.
              Button(AForm, "btnIncrementIndent")->click();
              Button(AForm, "btnIncrementIndent")->click();
              Button(AForm, "btnDecrementIndent")->click();
              PressOk(AForm);
            }),
            mrOk);
  // Merged again after OK; the object fetched before the edit is not reused. The style pointer
  // itself stays good because the dialog changes the existing style.
  const auto merged = heading->GetMergedWithDefaultParagraphProperties();
  EXPECT_EQ(merged->Info()->SpacingBefore(), 0);
  // Up 120 twips, down 240, each step clamped.
  EXPECT_EQ(merged->Info()->SpacingAfter(), std::max(0, after - 120));
  EXPECT_EQ(after, 0);
  // One step of 1.27 cm in twips, truncated.
  EXPECT_EQ(merged->Info()->LeftIndent(), 720);
}

TEST_F(EditStyleDialogTest, RunsInTwoParagraphStylesOpenNothing) {
  // Positions 0 to 10 take in "Title" in Heading 1 and "Bold" in the Normal paragraph, so there is
  // no single style to edit.
  Load(StylesRtf(), 0, 10);
  const std::string before = Dump();
  // The script itself is the failure: it would run only if a form opened. The result keeps its
  // initial mrNone.
  EXPECT_EQ(Show([](TForm&) { ADD_FAILURE() << "no form expected"; }), mrNone);
  EXPECT_EQ(Dump(), before);
}

TEST_F(EditStyleDialogTest, TheFormattingButtonsShowTheirCaptionsAndHints) {
  // Caption and hint are separate columns because they differ for some buttons, such as "Align
  // Text Left" with the hint "Align Left".
  struct TCase {
    const char* Button;
    const char* Caption;
    const char* Hint;
  };
  const TCase cases[] = {
      {"btnToggleFontBold", "Bold", "Bold"},
      {"btnToggleFontItalic", "Italic", "Italic"},
      {"btnToggleFontUnderline", "Underline", "Underline"},
      {"btnToggleParagraphAlignmentLeft", "Align Text Left", "Align Left"},
      {"btnToggleParagraphAlignmentCenter", "Center", "Center"},
      {"btnToggleParagraphAlignmentRight", "Align Text Right", "Align Right"},
      {"btnToggleParagraphAlignmentJustify", "Justify", "Justify"},
      {"btnDecrementIndent", "Decrease Indent", "Decrease Indent"},
      {"btnIncrementIndent", "Increase Indent", "Increase Indent"},
  };
  Load(StylesRtf());
  Show([&](TForm& AForm) {
    for (const TCase& c : cases) {
      auto* button = AForm.findChild<QToolButton*>(c.Button);
      // The assertion returns from the script alone and needs it to return void; it also guards
      // the two reads that follow.
      ASSERT_NE(button, nullptr) << c.Button;
      EXPECT_EQ(button->text(), c.Caption) << c.Button;
      EXPECT_EQ(button->toolTip(), c.Hint) << c.Button;
    }
    PressCancel(AForm);
  });
}

TEST_F(EditStyleDialogTest, TheFormIsRegisteredAndItsOkFollowsATranslation) {
  const std::vector<TdxRichEditDialog> registered = RegisteredDialogForms();
  EXPECT_NE(std::find(registered.begin(), registered.end(), TdxRichEditDialog::EditStyle),
            registered.end());
  Load(StylesRtf());
  // Replaced before the form is opened, since the caption is read from the form that Show creates
  // afterwards.
  SetResString(sdxRichEditDialogButtonOK, u"&Jawohl");
  QString caption;
  Show([&](TForm& AForm) {
    // Copied out inside the script, while the form and its button still exist.
    caption = AForm.findChild<QPushButton*>("btnOK")->text();
    PressCancel(AForm);
  });
  // Reset before the comparison, so the replaced caption does not last beyond this test whatever
  // the outcome.
  ResetResString(sdxRichEditDialogButtonOK);
  EXPECT_EQ(caption, "&Jawohl");
}

TEST_F(EditStyleDialogTest, ThePreviewShowsTheParagraphBetweenGreySamplesAndFollowsTheEdits) {
  // The edited paragraph is longer than the preview shows.
  const std::string longText(300, 'x');
  Load("{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}{\\s1\\sbasedon0\\fs32 Heading 1;}}"
       "\\pard\\s1 " +
       longText + "\\par}");
  EXPECT_EQ(Show([&](TForm& AForm) {
              // The preview holds three paragraphs in a fixed order: sample text at 0, the edited
              // paragraph at 1 and sample text at 2.
              const TPreviewParagraph previous = PreviewParagraph(AForm, 0);
              const TPreviewParagraph edited = PreviewParagraph(AForm, 1);
              const TPreviewParagraph following = PreviewParagraph(AForm, 2);
              EXPECT_EQ(previous.Text, Repeated(u"Previous Paragraph ", 10));
              EXPECT_EQ(edited.Text, FromAscii(longText.substr(0, 255)));
              EXPECT_EQ(following.Text, Repeated(u"Following Paragraph ", 25));
              for (const TPreviewParagraph* sample : {&previous, &following}) {
                EXPECT_EQ(sample->Formatting->FontName(), u"Times New Roman");
                // The samples have a fixed 20 half-points, 10 points, which differs from the
                // edited style's 32 and so shows that they do not take the style's size.
                EXPECT_EQ(sample->Formatting->DoubleFontSize(), 20);
                EXPECT_EQ(sample->Formatting->ForeColor(), 0xFFBFBFBFu);
              }
              EXPECT_EQ(edited.Formatting->DoubleFontSize(), 32);
              EXPECT_FALSE(edited.Formatting->FontBold());
              // Each edit shows at once; the samples stay as they were.
              Button(AForm, "btnToggleFontBold")->click();
              TypeSize(AForm, "9");
              // The paragraph is fetched again for each check, so the values are those after the
              // edits; 9 points read back as 18 half-points.
              EXPECT_TRUE(PreviewParagraph(AForm, 1).Formatting->FontBold());
              EXPECT_EQ(PreviewParagraph(AForm, 1).Formatting->DoubleFontSize(), 18);
              EXPECT_FALSE(PreviewParagraph(AForm, 0).Formatting->FontBold());
              PressCancel(AForm);
            }),
            mrCancel);
}

TEST_F(EditStyleDialogTest, AnEmptyParagraphPreviewsSampleText) {
  Load("{\\rtf1\\ansi\\pard\\par}");
  Show([](TForm& AForm) {
    // With no text of its own to show, the middle paragraph is filled with the sample words,
    // repeated 21 times.
    EXPECT_EQ(PreviewParagraph(AForm, 1).Text, Repeated(u"Sample Text ", 21));
    PressCancel(AForm);
  });
}

TEST_F(EditStyleDialogTest, TheCurrentStyleListSwitchesToAnotherStyleDroppingTheEdits) {
  Load(StylesRtf());
  EXPECT_EQ(Show([](TForm& AForm) {
              EXPECT_EQ(AForm.findChild<QLabel*>("lblSelectedStyle")->text(), "Select Style");
              EXPECT_EQ(AForm.findChild<QLabel*>("lblProperties")->text(), "Properties");
              EXPECT_EQ(AForm.findChild<QLabel*>("lblFormatting")->text(), "Formatting");
              EXPECT_EQ(AForm.findChild<QLabel*>("lciCurrentStyle")->text(), "Current style:");
              // Paragraph styles, then character styles.
              const QStringList styles = Items(AForm, "cmbCurrentStyle");
              // Only the first four entries are compared in order. Strong is looked for by name,
              // so further character styles in the list do not matter.
              EXPECT_EQ(styles.mid(0, 4), (QStringList{"Normal", "Heading 1", "Heading 2",
                                                       "Default Paragraph Font"}));
              EXPECT_TRUE(styles.contains("Strong"));
              EXPECT_EQ(Combo(AForm, "cmbCurrentStyle")->currentText(), "Heading 1");
              // This edit to Heading 1 is never accepted; the switch to another style on the next
              // line has to drop it.
              Button(AForm, "btnToggleParagraphAlignmentCenter")->click();
              Choose(AForm, "cmbCurrentStyle", "Strong");
              EXPECT_EQ(AForm.findChild<QLineEdit*>("edtName")->text(), "Strong");
              EXPECT_EQ(Items(AForm, "cmbParent").value(0), "(underlying properties)");
              EXPECT_FALSE(Button(AForm, "btnToggleParagraphAlignmentCenter")->isEnabled());
              EXPECT_FALSE(Action(AForm, "aTabsDialog")->isEnabled());
              Choose(AForm, "cmbCurrentStyle", "Heading 2");
              EXPECT_EQ(AForm.findChild<QLineEdit*>("edtName")->text(), "Heading 2");
              // Heading 2 has no descendants, so both other paragraph styles are offered as its
              // base.
              EXPECT_EQ(Items(AForm, "cmbParent"), (QStringList{"Normal", "Heading 1"}));
              EXPECT_EQ(Combo(AForm, "cmbParent")->currentText(), "Heading 1");
              EXPECT_TRUE(Button(AForm, "btnToggleParagraphAlignmentCenter")->isEnabled());
              // Heading 2 is based on Heading 1, so a Center that had been kept there would show
              // here as a checked button.
              EXPECT_FALSE(Button(AForm, "btnToggleParagraphAlignmentCenter")->isChecked());
              Button(AForm, "btnToggleFontBold")->click();
              PressOk(AForm);
            }),
            mrOk);
  // The alignment is still 0 and there is no "b": OK stored only what was done to Heading 2, the
  // style chosen last.
  ExpectStyle("pstyle Heading 1 < Normal next - fs24 a0");
  ExpectStyle("pstyle Heading 2 < Heading 1 next - b fs24 a0");
  ExpectStyle("cstyle Strong < - b fs24");
}

TEST_F(EditStyleDialogTest, TheChosenFollowingStyleAndAnEmptyBaseAreKeptOnOk) {
  // Emphasis is based on Strong.
  const std::string rtf = "{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}{\\s1\\sbasedon0 Heading 1;}"
                          "{\\*\\cs11\\b Strong;}{\\*\\cs12\\sbasedon11\\i Emphasis;}}"
                          "\\pard\\s1 Title\\par\\pard\\s0 {\\cs12 Word}\\par}";
  Load(rtf);
  EXPECT_EQ(Show([](TForm& AForm) {
              // Heading 1 starts without a following style, so its line changes from "next -" to
              // "next Normal".
              Choose(AForm, "cmbNextStyle", "Normal");
              PressOk(AForm);
            }),
            mrOk);
  ExpectStyle("pstyle Heading 1 < Normal next Normal fs24 a0");
  // The same document is loaded afresh for the second half. "Title" and its mark take six
  // positions, so 6 to 10 is "Word" in Emphasis.
  Load(rtf, 6, 4);
  EXPECT_EQ(Show([](TForm& AForm) {
              EXPECT_EQ(Combo(AForm, "cmbParent")->currentText(), "Strong");
              Choose(AForm, "cmbParent", "(underlying properties)");
              // Bold came from the base.
              EXPECT_FALSE(Button(AForm, "btnToggleFontBold")->isChecked());
              PressOk(AForm);
            }),
            mrOk);
  // No "b" is left, since the bold belonged to Strong and went with the base. The style's own
  // italic is not part of this line.
  ExpectStyle("cstyle Emphasis < - fs24");
}

TEST_F(EditStyleDialogTest, FontNameColourAndLineSpacingGoToTheStyle) {
  Load(StylesRtf());
  EXPECT_EQ(Show([](TForm& AForm) {
              auto* font = AForm.findChild<TdxRichEditFontNameComboBox*>("cmbFontEdit");
              auto* colour = AForm.findChild<TdxColorEdit*>("cmbFontColor");
              // Both editors are used right below, so a missing one ends the script here.
              ASSERT_TRUE(font && colour);
              EXPECT_EQ(font->currentText(), "Arial");
              // An empty value means the style sets no colour of its own yet.
              EXPECT_EQ(colour->Value(), std::nullopt);
              font->lineEdit()->selectAll();
              font->lineEdit()->insert(QStringLiteral("Courier New"));
              // The font name is taken when editing ends, and inserting text alone does not signal
              // that.
              emit font->lineEdit()->editingFinished();
              // Stands in for the colour dialog: the click on the ellipsis button calls this
              // function and gets its answer at once, so no further window has to be played.
              colour->PickColor = [](std::optional<TdxAlphaColor>, QWidget*) {
                return std::optional<TdxAlphaColor>(0xFF0000FF);
              };
              colour->EllipsisButton()->click();
              EXPECT_FALSE(Button(AForm, "btnDoubleParagraphSpacing")->isChecked());
              Button(AForm, "btnDoubleParagraphSpacing")->click();
              // The spacing buttons behave as one group: the chosen one is checked and Single is
              // not.
              EXPECT_TRUE(Button(AForm, "btnDoubleParagraphSpacing")->isChecked());
              EXPECT_FALSE(Button(AForm, "btnSingleParagraphSpacing")->isChecked());
              // The preview has to show the new font and colour before OK is pressed.
              EXPECT_EQ(PreviewParagraph(AForm, 1).Formatting->FontName(), u"Courier New");
              EXPECT_EQ(PreviewParagraph(AForm, 1).Formatting->ForeColor(), 0xFF0000FFu);
              PressOk(AForm);
            }),
            mrOk);
  TdxParagraphStyle* style = ParagraphStyle("Heading 1");
  EXPECT_EQ(style->GetMergedWithDefaultCharacterProperties()->Info()->FontName(), u"Courier New");
  EXPECT_EQ(style->GetMergedWithDefaultCharacterProperties()->Info()->ForeColor(), 0xFF0000FFu);
  // Line spacing is not part of the style's dump line, so it is read from the style's own
  // paragraph properties.
  EXPECT_EQ(style->ParagraphProperties()->LineSpacingType(),
            TdxRichEditParagraphLineSpacing::Double);
  // The other styles keep their font.
  EXPECT_EQ(ParagraphStyle("Normal")->GetMergedWithDefaultCharacterProperties()->Info()->FontName(),
            u"Arial");
}

} // namespace
} // namespace zendrel::test
