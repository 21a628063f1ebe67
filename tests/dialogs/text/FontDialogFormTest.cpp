// The font dialog opened through the editor's font command on a real
// control, offscreen: the scripted runner sets its fields by object name
// and presses OK or Cancel, and the document is compared as a dump.
#include "dialogs/text/FontDialogForm.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QtGui/QFocusEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/text/UnderlinePainterHelper.h"
#include "engine/control/InnerControl.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/LinePatterns.h"
#include "engine/model/DocumentHistory.h"
#include "engine/options/CapabilitiesOptions.h"
#include "tests/dialogs/framework/DialogTestSupport.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel::test {
namespace {

// Plays the font dialog from opening to OK or Cancel and compares the document before and after.
// Load fills the control, empties the history and selects all the text, so the dialog starts from
// the whole text and undo steps are counted from zero. All tests but the words-only one then
// create a TdxScriptedModalRunner and open the dialog; the runner has to exist first, because the
// script runs while the opening call is still waiting on the modal form. Expected documents are
// mostly built by DumpOf, which loads RTF into a second control, so both sides pass through the
// same importer and dump.
struct FontDialogFormTest : ::testing::Test {
  void SetUp() override {
    // Qt needs an application object before the first widget is constructed, so this has to come
    // before the control.
    EnsureApplication();
    RegisterFontDialogForm();
    Control = std::make_unique<TdxRichEditControl>();
    Control->resize(600, 300);
  }
  void TearDown() override {
    // The control goes before the registration, so no editor that could still ask for the form is
    // left when it is unregistered.
    Control.reset();
    UnregisterDialogForm(TdxRichEditDialog::Font);
  }
  // The document of the RTF body, all of it selected.
  void Load(const std::string& ABody) {
    // The body can use \f0 and \f1 for the two fonts. The colour table starts with an empty entry,
    // the automatic colour, so \cf1 is red. DumpOf has to keep the same header, or the dumps could
    // differ for reasons outside the body.
    LoadRtf(*Control, "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}{\\f1 DejaVu Serif;}}"
                      "{\\colortbl;\\red255\\green0\\blue0;}" +
                          ABody + "}");
    // Clearing after the load lets tests expect 0 history items when nothing was applied and 1
    // after a single OK.
    Model()->History()->Clear();
    // The selection decides which runs the dialog reads and changes; with all selected, differing
    // runs show up as mixed values.
    Control->InnerControlObject()->CreateCommand(TdxRichEditCommandId::SelectAll)->Execute();
  }
  TdxDocumentModel* Model() const { return Control->DocumentModel(); }
  std::string Dump() const { return DumpModel(*Model(), true); }
  // The dump of another document's text, for the expected result.
  std::string DumpOf(const std::string& ABody) {
    // A separate control keeps the expected document apart from the one under test and from its
    // history.
    TdxRichEditControl other;
    LoadRtf(other, "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}{\\f1 DejaVu Serif;}}"
                   "{\\colortbl;\\red255\\green0\\blue0;}" +
                       ABody + "}");
    // Repeats the steps of Load, so that both documents are dumped with the same selection.
    other.InnerControlObject()->CreateCommand(TdxRichEditCommandId::SelectAll)->Execute();
    return DumpModel(*other.DocumentModel(), true);
  }
  // Ctrl+D, as the user opens the dialog.
  void PressCtrlD() { QTest::keyClick(Control.get(), Qt::Key_D, Qt::ControlModifier); }

  template <class T>
  static T* Find(TdxRichEditDialogFormBase& AForm, const char* AName) {
    // The search matches the type as well as the object name, so the wrong widget type gives null
    // even for a right name.
    T* child = AForm.findChild<T*>(QString::fromLatin1(AName));
    // An ASSERT would return without a value, which does not compile in a function returning a
    // pointer, so a missing child is reported with EXPECT and the lookup goes on.
    EXPECT_NE(child, nullptr) << AName;
    return child;
  }
  // The name, size and style fields are line edits in spite of their cmb prefix, while
  // cmbUnderlineStyle is a QComboBox and the colour fields are TdxColorEdit. This helper suits the
  // line edits.
  static QString Text(TdxRichEditDialogFormBase& AForm, const char* AName) {
    return Find<QLineEdit>(AForm, AName)->text();
  }
  // The click runs its handlers before it returns, so a script can read the form's result on the
  // next line.
  static void Ok(TdxRichEditDialogFormBase& AForm) { Find<QPushButton>(AForm, "btnOK")->click(); }
  // The preview's text without its paragraph marks.
  static String PreviewText(TdxRichEditFontDialogForm& AForm) {
    TdxPieceTable* pieceTable = AForm.Preview()->DocumentModel()->MainPieceTable();
    String text;
    // All runs are joined, so the result does not depend on how the preview splits its text into
    // runs.
    for (int32_t i = 0; i < pieceTable->Runs()->Count(); ++i)
      for (Char c : pieceTable->GetRunPlainText(i))
        if (c >= u' ')
          text += c;
    return text;
  }
  // The edit is left, as by Tab: its pairing reports the change.
  static void Leave(QWidget* AEdit) {
    // The event is made by hand and delivered at once, so no window has to be shown or hold the
    // real focus.
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(AEdit, &event);
  }

  // Collects the warnings raised during a test. It lives as long as the fixture, so a test that
  // loops over cases has to clear it between them.
  RecordingMessages Messages;
  std::unique_ptr<TdxRichEditControl> Control;
};

// RTF sizes count half points: \fs24 is shown as 12, and the typed 14 has to come back as \fs28.
// The bold on World is mixed over the selection and must survive an OK that sets the size.
TEST_F(FontDialogFormTest, CtrlDOpensOnTheSelectionAndOkSetsTheSizeInOneUndoStep) {
  Load("\\f0\\fs24 Hello \\b World\\b0\\par");
  const std::string before = Dump();
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    EXPECT_EQ(Text(AForm, "cmbFontName"), "Liberation Sans");
    EXPECT_EQ(Text(AForm, "cmbFontSize"), "12");
    // Mixed bold with uniform italic: no style.
    EXPECT_EQ(Text(AForm, "cmbFontStyle"), "");
    EXPECT_TRUE(Find<QListWidget>(AForm, "lbFontStyle")->selectedItems().isEmpty());
    Find<QLineEdit>(AForm, "cmbFontSize")->setText("14");
    Ok(AForm);
  });
  PressCtrlD();
  EXPECT_EQ(runner.RunCount(), 1);
  EXPECT_EQ(Dump(), DumpOf("\\f0\\fs28 Hello \\b World\\b0\\par"));
  // Two runs are resized, yet one history item covers them, so the single Undo below has to
  // restore both.
  EXPECT_EQ(Model()->History()->Count(), 1);
  Control->Undo();
  EXPECT_EQ(Dump(), before);
}

// The captions are replaced before the first opening and reset before the second. A form that kept
// its captions from one opening to the next would still show the replaced ones in the second
// script and fail.
TEST_F(FontDialogFormTest, CaptionsComeFromTheMessageTableAtEachOpening) {
  Load("\\f0 Hello\\par");
  SetResString(sdxRichEditDialogButtonOK, u"&Jawohl");
  SetResString(sdxRichEditFontDialogFontName, u"&Schrift:");
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    EXPECT_EQ(AForm.windowTitle(), "Font");
    EXPECT_EQ(Find<QPushButton>(AForm, "btnOK")->text(), "&Jawohl");
    EXPECT_EQ(Find<QLabel>(AForm, "lciFontName")->text(), "&Schrift:");
    // The mnemonic in a label's text moves the focus to its buddy, so the link matters as much as
    // the caption.
    EXPECT_EQ(Find<QLabel>(AForm, "lciFontName")->buddy(), Find<QLineEdit>(AForm, "cmbFontName"));
    EXPECT_EQ(Find<TdxTriStateCheckBox>(AForm, "cbDoubleStrikethrough")->text(),
              "Double strikethrou&gh");
    EXPECT_EQ(Find<QLabel>(AForm, "lblEffects")->text(), "Effects");
    EXPECT_EQ(Find<TdxColorEdit>(AForm, "cmbUnderlineColor")->AutoButton()->text(), "Auto");
  });
  PressCtrlD();
  // The fixture does not put message strings back, so this also keeps the replaced captions from
  // reaching later tests.
  ResetResString(sdxRichEditDialogButtonOK);
  ResetResString(sdxRichEditFontDialogFontName);
  TdxScriptedModalRunner again([](TdxRichEditDialogFormBase& AForm) {
    EXPECT_EQ(Find<QPushButton>(AForm, "btnOK")->text(), "OK");
    EXPECT_EQ(Find<QLabel>(AForm, "lciFontName")->text(), "Font:");
  });
  PressCtrlD();
  // The sum shows that both openings were played. Which script played which follows from the
  // captions, since each script expects different ones.
  EXPECT_EQ(runner.RunCount() + again.RunCount(), 2);
}

// Changes a line edit and a check box before cancelling, so neither kind of field may write to the
// document ahead of OK. The dialog is opened through the command object here instead of the key.
TEST_F(FontDialogFormTest, CancelLeavesTheDocumentAndNoHistory) {
  Load("\\f0\\fs24 Hello\\par");
  const std::string before = Dump();
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    Find<QLineEdit>(AForm, "cmbFontSize")->setText("20");
    Find<TdxTriStateCheckBox>(AForm, "cbAllCaps")->click();
    Find<QPushButton>(AForm, "btnCancel")->click();
  });
  Control->InnerControlObject()->CreateCommand(TdxRichEditCommandId::ShowFontForm)->Execute();
  EXPECT_EQ(runner.RunCount(), 1);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(Model()->History()->Count(), 0);
}

// The limits are in points while the document stores half points: 1638 is accepted and stored as
// 3276, and 0 and 1639 lie just outside the range.
TEST_F(FontDialogFormTest, SizesAreCheckedInPointsWithTheSharedMessages) {
  struct TCase {
    const char* Size;
    const Char* Warning; // none when accepted
    const char* Result;  // the RTF size when accepted
  };
  // Each case sets either Warning or Result, and the null one selects the branch taken after the
  // dialog closes.
  const TCase cases[] = {
      {"12", nullptr, "\\fs24"},
      {"1638", nullptr, "\\fs3276"},
      {"0", u"The number must be between 1 and 1638.", nullptr},
      {"1639", u"The number must be between 1 and 1638.", nullptr},
      {"abc", u"This is not a valid number.", nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Size);
    // Starts each case at 10 points with an empty history, so an accepted 12 is a real change and
    // a refused size can be checked against a count of 0.
    Load("\\f0\\fs20 Hello\\par");
    const std::string before = Dump();
    Messages.Warnings.clear();
    bool stayedOpen = false;
    TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
      // setText does not go through the key filter, which is how letters get into the field here.
      Find<QLineEdit>(AForm, "cmbFontSize")->setText(c.Size);
      Ok(AForm);
      // Read within the script, right after the click, because the form belongs to this opening
      // and must not be touched once PressCtrlD has returned.
      stayedOpen = AForm.result() != QDialog::Accepted;
    });
    PressCtrlD();
    if (c.Warning) {
      EXPECT_TRUE(stayedOpen);
      // The whole list is compared, so a second copy of the message would fail as well.
      EXPECT_EQ(Messages.Warnings, std::vector<String>{c.Warning});
      EXPECT_EQ(Dump(), before);
      EXPECT_EQ(Model()->History()->Count(), 0);
    } else {
      EXPECT_TRUE(Messages.Warnings.empty());
      EXPECT_EQ(Dump(), DumpOf(std::string("\\f0") + c.Result + " Hello\\par"));
    }
  }
}

// The text mixes regular and bold, so any style written by the OK on an empty field would change
// the dump. The unknown name Heavy is refused without a warning, unlike a bad size.
TEST_F(FontDialogFormTest, AStyleTheListLacksIsRefusedAndAnEmptyOneLeavesTheStyle) {
  Load("\\f0\\fs20 Hello \\b World\\par");
  const std::string before = Dump();
  int opened = 0;
  TdxScriptedModalRunner runner([&opened](TdxRichEditDialogFormBase& AForm) {
    // Counts openings: both OK presses have to happen in one run of the dialog, so a refusal may
    // not close it and open it again.
    ++opened;
    QLineEdit* style = Find<QLineEdit>(AForm, "cmbFontStyle");
    style->setText("Heavy");
    Ok(AForm);
    EXPECT_NE(AForm.result(), QDialog::Accepted);
    // The same form and edit are still in use after the refusal, so the pointer found above stays
    // valid.
    style->clear();
    Ok(AForm);
    EXPECT_EQ(AForm.result(), QDialog::Accepted);
  });
  PressCtrlD();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(Messages.Warnings.empty());
  EXPECT_EQ(Dump(), before);
}

TEST_F(FontDialogFormTest, TheDocumentsCapabilitiesDisableWhatTheyForbid) {
  Load("\\f0 Hello\\par");
  // The options belong to the document model and are set before the dialog opens, as the form is
  // checked in the state it has on opening.
  TdxCharacterFormattingDetailedOptions* options =
      Model()->DocumentCapabilities()->CharacterFormattingDetailed();
  options->SetForeColor(TdxDocumentCapability::Disabled);
  options->SetAllCaps(TdxDocumentCapability::Disabled);
  // Hidden is tried as well as Disabled; for this field both come out as a disabled edit.
  options->SetFontName(TdxDocumentCapability::Hidden);
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    EXPECT_FALSE(Find<TdxColorEdit>(AForm, "cmbFontColor")->isEnabled());
    EXPECT_FALSE(Find<TdxTriStateCheckBox>(AForm, "cbAllCaps")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(AForm, "cmbFontName")->isEnabled());
    // Two fields without a restriction are checked too, so a form that disabled everything would
    // not pass.
    EXPECT_TRUE(Find<QLineEdit>(AForm, "cmbFontSize")->isEnabled());
    EXPECT_TRUE(Find<TdxTriStateCheckBox>(AForm, "cbHidden")->isEnabled());
  });
  PressCtrlD();
  EXPECT_EQ(runner.RunCount(), 1);
}

TEST_F(FontDialogFormTest, OnlyDigitsAndBackspaceAreTypedIntoTheSize) {
  Load("\\f0\\fs20 Hello\\par");
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    QLineEdit* size = Find<QLineEdit>(AForm, "cmbFontSize");
    size->clear();
    // Key events pass the filter one by one: 1 is taken, a refused, 2 taken, and the point and the
    // minus refused, which leaves 12. Backspace then removes the 2.
    QTest::keyClicks(size, "1a2.-");
    EXPECT_EQ(size->text(), "12");
    QTest::keyClick(size, Qt::Key_Backspace);
    EXPECT_EQ(size->text(), "1");
  });
  PressCtrlD();
}

// Both runs are red but their fonts differ, so the colour opens with a value and the name opens
// empty. An empty name and an automatic colour both mean that nothing is to be set.
TEST_F(FontDialogFormTest, AutoColourAndMixedNamesLeaveEveryRunAsItWas) {
  Load("\\f0\\cf1 Red \\f1 Serif\\par");
  const std::string before = Dump();
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    EXPECT_EQ(Text(AForm, "cmbFontName"), "");
    // The cast is unchecked; it relies on the font command opening the form registered in SetUp.
    auto& form = static_cast<TdxRichEditFontDialogForm&>(AForm);
    // An empty name leaves the preview empty.
    EXPECT_EQ(PreviewText(form), u"");
    auto* color = Find<TdxColorEdit>(AForm, "cmbFontColor");
    // The value is alpha, red, green and blue, so 0xFFFF0000 is the opaque red of \cf1.
    EXPECT_EQ(color->Value(), std::optional<TdxAlphaColor>(0xFFFF0000));
    color->AutoButton()->click();
    // No value stands for Auto, and OK passes over it, so the runs keep their red.
    EXPECT_EQ(color->Value(), std::nullopt);
    Ok(AForm);
  });
  PressCtrlD();
  EXPECT_EQ(runner.RunCount(), 1);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(Model()->History()->Count(), 0) << "nothing set, nothing to undo";
}

TEST_F(FontDialogFormTest, ANameNotInstalledIsNotedAndApplied) {
  Load("\\f0\\fs24 Hello\\par");
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    auto& form = static_cast<TdxRichEditFontDialogForm&>(AForm);
    // The note for an installed font is checked first, so the later text shows a change.
    // Liberation Sans has to be installed for this.
    EXPECT_EQ(form.FontWarning(), u"This is a TrueType font. The same font will be used on both "
                                  u"your printer and your screen.");
    QLineEdit* name = Find<QLineEdit>(AForm, "cmbFontName");
    name->setText("No Such Family");
    // Leaving the edit is what makes the form take over the typed name, so the note and the
    // preview are read after it.
    Leave(name);
    EXPECT_EQ(form.FontWarning(), u"This font is not installed on the system. The closest "
                                  u"available font will be used for printing.");
    // The preview shows the typed name.
    EXPECT_EQ(PreviewText(form), u"No Such Family");
    Ok(AForm);
  });
  PressCtrlD();
  EXPECT_EQ(runner.RunCount(), 1);
  // The shared header has no \f2, so the body brings a second font table that adds the unknown
  // family.
  EXPECT_EQ(Dump(), DumpOf("{\\fonttbl{\\f2 No Such Family;}}\\f2\\fs24 Hello\\par"));
}

TEST_F(FontDialogFormTest, PairedEffectsFollowTheControllerAfterEveryClick) {
  // H has a single and i a double strikeout, while both are subscript. The strikeout is therefore
  // undetermined and the script is not.
  Load("\\f0\\sub\\strike H\\strike0\\striked1 i\\par");
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    auto box = [&AForm](const char* AName) { return Find<TdxTriStateCheckBox>(AForm, AName); };
    // A mixed strikeout grays both boxes.
    EXPECT_EQ(box("cbStrikethrough")->Value(), std::nullopt);
    EXPECT_EQ(box("cbDoubleStrikethrough")->Value(), std::nullopt);
    // The two strikeout boxes show one value. A click on the gray box makes it Single for the
    // whole selection, which also turns the other box from undetermined to unchecked.
    box("cbStrikethrough")->click();
    EXPECT_EQ(box("cbStrikethrough")->Value(), true);
    EXPECT_EQ(box("cbDoubleStrikethrough")->Value(), false);
    EXPECT_EQ(box("cbSubscript")->Value(), true);
    box("cbSuperscript")->click();
    EXPECT_EQ(box("cbSuperscript")->Value(), true);
    EXPECT_EQ(box("cbSubscript")->Value(), false);
    Ok(AForm);
  });
  PressCtrlD();
  // Both letters now have the same formatting, so the expected text is a single Hi.
  EXPECT_EQ(Dump(), DumpOf("\\f0\\super\\strike Hi\\par"));
}

TEST_F(FontDialogFormTest, TheUnderlineColourFollowsARealUnderlineStyle) {
  Load("\\f0 Hello\\par");
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    auto& form = static_cast<TdxRichEditFontDialogForm&>(AForm);
    TdxUnderlinePainterHelper* underline = form.FontUnderlineStyleEdit();
    auto* style = Find<QComboBox>(AForm, "cmbUnderlineStyle");
    auto* color = Find<TdxColorEdit>(AForm, "cmbUnderlineColor");
    auto* wordsOnly = Find<TdxTriStateCheckBox>(AForm, "cbUnderlineWordsOnly");
    EXPECT_EQ(style->currentText(), "(none)");
    // With no underline there is nothing to colour, so the field stays disabled until a style is
    // set.
    EXPECT_FALSE(color->isEnabled());
    // Words only switches the style to Single; Dotted, picked as the user
    // does, unchecks it again.
    wordsOnly->click();
    EXPECT_EQ(underline->UnderlineType(), TdxRichEditUnderlineType::Single);
    EXPECT_TRUE(color->isEnabled());
    // The rows of the combo box follow Items, so the index of the matching item is also the row to
    // pick. Searching by Id keeps the test free of the order of the styles.
    for (size_t i = 0; i < underline->Items().size(); ++i)
      if (underline->Items()[i].Underline->Id() == TdxRichEditUnderlineType::Dotted)
        style->setCurrentIndex(int(i));
    EXPECT_EQ(underline->UnderlineType(), TdxRichEditUnderlineType::Dotted);
    EXPECT_EQ(wordsOnly->Value(), false);
    // Takes the place of the colour dialog and answers with opaque blue, so the ellipsis button
    // opens no further modal window.
    color->PickColor = [](std::optional<TdxAlphaColor>, QWidget*) {
      return std::optional<TdxAlphaColor>(0xFF0000FF);
    };
    color->EllipsisButton()->click();
    Ok(AForm);
  });
  PressCtrlD();
  EXPECT_EQ(Dump(), DumpOf("\\f0\\uld Hello\\par"));
  // The dump equals one from RTF that names no underline colour, so the chosen blue has to be read
  // from the run itself.
  const std::unique_ptr<TdxMergedCharacterProperties> merged =
      Model()->MainPieceTable()->Runs()->GetItem(0)->GetMergedCharacterProperties();
  EXPECT_EQ(merged->Info()->UnderlineColor(), TdxAlphaColor(0xFF0000FF));
}

// Words-only text underlined Double opens as Single with the box checked;
// unchecking shows the style remembered on opening, None.
TEST_F(FontDialogFormTest, WordsOnlyOpensAsSingleAndUncheckingShowsNone) {
  using TOption = TdxRichEditUsedCharacterFormattingOption;
  // The properties are made by hand, without a document, to give the form a combination of Double
  // and words only.
  TdxMergedCharacterProperties properties;
  properties.Info()->SetFontName(u"Liberation Sans");
  properties.Info()->SetFontUnderlineType(TdxRichEditUnderlineType::Double);
  properties.Info()->SetUnderlineWordsOnly(true);
  // The options mark which values count as given. The three set here do; the others stay
  // undetermined for the dialog.
  TdxCharacterFormattingOptions options;
  for (TOption option :
       {TOption::UseFontName, TOption::UseFontUnderlineType, TOption::UseUnderlineWordsOnly})
    options.SetValue(option, true);
  properties.SetOptions(options);
  // The parameters point to the control and the properties. Locals are destroyed in reverse order,
  // so the form goes first and these outlast it.
  TdxFontFormControllerParameters parameters(Control.get(), &properties);
  TdxRichEditFontDialogForm form(nullptr);
  // Fills the fields without running the form modally, so no runner is needed.
  form.Initialize(&parameters);
  auto* wordsOnly = Find<TdxTriStateCheckBox>(form, "cbUnderlineWordsOnly");
  EXPECT_EQ(form.FontUnderlineStyleEdit()->UnderlineType(), TdxRichEditUnderlineType::Single);
  EXPECT_EQ(wordsOnly->Value(), true);
  wordsOnly->click();
  // Neither the Double of the properties nor the Single shown so far remains, and without an
  // underline the colour is disabled again.
  EXPECT_EQ(form.FontUnderlineStyleEdit()->UnderlineType(), TdxRichEditUnderlineType::None);
  EXPECT_FALSE(Find<TdxColorEdit>(form, "cmbUnderlineColor")->isEnabled());
}

TEST_F(FontDialogFormTest, ThePreviewShowsTheNameInTheChosenFormattingAndIsGrabbed) {
  Load("\\f0\\fs24 Hello\\par");
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    auto& form = static_cast<TdxRichEditFontDialogForm&>(AForm);
    auto* styles = Find<QListWidget>(AForm, "lbFontStyle");
    QList<QListWidgetItem*> bold = styles->findItems("Bold", Qt::MatchExactly);
    // An ASSERT leaves just the script, which is allowed as it returns nothing; first() below
    // needs the item to exist.
    ASSERT_EQ(bold.size(), 1);
    styles->setCurrentItem(bold.first());
    // Selecting an item from code does not count as a mouse click, so the signal is raised by hand
    // to run what a click would.
    emit styles->itemClicked(bold.first());
    EXPECT_EQ(Text(AForm, "cmbFontStyle"), "Bold");
    TdxPieceTable* preview = form.Preview()->DocumentModel()->MainPieceTable();
    EXPECT_EQ(PreviewText(form), u"Liberation Sans");
    EXPECT_TRUE(preview->Runs()->GetItem(0)->GetMergedCharacterProperties()->Info()->FontBold());
    AForm.show();
    // The picture is taken after the window has come up, and the short wait after this lets the
    // event loop finish painting.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&AForm));
    QTest::qWait(50);
    const QImage picture = Picture(AForm);
    // Reading the preview's model proves what it holds; counting dark pixels in its area proves
    // that something was drawn.
    EXPECT_GT(DarkPixels(picture, form.Preview()->geometry()), 50);
    const std::filesystem::path folder =
        std::filesystem::path(QT_TESTCASE_BUILDDIR) / "screenshots";
    // A folder left by an earlier run is no error here, so the test can be repeated in the same
    // build folder.
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(picture.save(QString::fromStdString((folder / "font-dialog.png").string())));
    AForm.hide();
    Ok(AForm);
  });
  PressCtrlD();
  EXPECT_EQ(Dump(), DumpOf("\\f0\\fs24\\b Hello\\par"));
}

} // namespace
} // namespace zendrel::test
