// The symbol dialog opened through Insert Symbol on a real editor control,
// played by the scripted runner, over the installed fonts.
#include "dialogs/text/SymbolDialog.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/text/SymbolListBox.h"
#include "engine/commands/DialogCommands.h"
#include "engine/control/dialogs/DialogForm.h"
#include "engine/control/dialogs/DialogHost.h"
#include "engine/model/Selection.h"
#include "tests/dialogs/text/TextDialogTestSupport.h"

namespace zendrel::test {
namespace {

// Inserted searches the dump of this text for the run "One". If the text changes, that search
// string has to change too, or find returns npos and insert throws.
const std::string SymbolRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0 One\\par}";

class SymbolDialogTest : public TextDialogTest {
protected:
  // The base SetUp runs first because Load and Control depend on it. The selection is then
  // collapsed at position 0 so that the symbol lands before "One", with both ends moved inside one
  // update.
  void SetUp() override {
    TextDialogTest::SetUp();
    Load(SymbolRtf);
    TdxDocumentModel* model = Control->DocumentModel();
    model->BeginUpdate();
    model->Selection()->SetStart(0);
    model->Selection()->SetEnd(0);
    model->EndUpdate();
  }
  using TScript = std::function<void(TdxRichEditSymbolDialogForm&)>;
  TModalResult Run(const TScript& AScript) {
    return RunCommand<TdxShowSymbolFormCommand>([&](TdxRichEditDialogFormBase& AForm) {
      auto* form = dynamic_cast<TdxRichEditSymbolDialogForm*>(&AForm);
      // ASSERT_NE returns from this lambda only: on a form of another type the script is skipped,
      // and the calling test goes on to its own checks.
      ASSERT_NE(form, nullptr);
      AScript(*form);
    });
  }
  // The edit and the grid are found by object name, so renaming them in the form makes findChild
  // return null here.
  static QLineEdit* Code(QWidget& AForm) { return AForm.findChild<QLineEdit*>("edtCharacterCode"); }
  static TdxSymbolListBox* Grid(QWidget& AForm) {
    return AForm.findChild<TdxSymbolListBox*>("lbSymbolList");
  }
  // The document with the symbol, in its own run, before "One".
  static std::string Inserted(const char* AFont, const char* AEscaped) {
    // Starts from the dump of the untouched text and splices the new run in front of the old one.
    // For "DejaVu Sans" and "1" the added part is T0"1"{DejaVu Sans 24}, followed by a space.
    std::string dump = DumpOf(SymbolRtf);
    dump.insert(dump.find("T0\"One\""), std::string("T0\"") + AEscaped + "\"{" + AFont + " 24} ");
    return dump;
  }
};

TEST_F(SymbolDialogTest, ATypedCodeTheFontHasIsInsertedInThatFontInOneUndoStep) {
  const std::string before = Dump();
  const int32_t items = History().Count();
  EXPECT_EQ(Run([](TdxRichEditSymbolDialogForm& AForm) {
              EXPECT_EQ(AForm.windowTitle(), "Symbol");
              EXPECT_EQ(AForm.findChild<QComboBox*>("cmbFont")->currentText(), "DejaVu Sans");
              // The command starts on a space.
              EXPECT_EQ(Code(AForm)->text(), "32");
              EXPECT_EQ(Grid(AForm)->SelectedChar(), u' ');
              AForm.findChild<TdxRichEditFontNameComboBox*>("cmbFont")->SetFontName(
                  u"Liberation Serif");
              // 937 is 0x03A9, the Greek capital omega. It is typed after the font change, so the
              // lookup runs against Liberation Serif.
              Code(AForm)->setText("937");
              EXPECT_EQ(Grid(AForm)->SelectedChar(), u'\u03A9');
              Screenshot(AForm, "symbol-dialog");
              PressOk(AForm);
            }),
            mrOk);
  EXPECT_EQ(Dump(), Inserted("Liberation Serif", "\\u03A9"));
  // The character and its font must share one history item, otherwise the single Undo below would
  // not bring back the first dump.
  EXPECT_EQ(History().Count(), items + 1);
  Undo();
  EXPECT_EQ(Dump(), before);
}

TEST_F(SymbolDialogTest, ACodeTheFontLacksKeepsThePreviousCharacter) {
  const std::string before = Dump();
  const int32_t items = History().Count();
  EXPECT_EQ(Run([](TdxRichEditSymbolDialogForm& AForm) {
              Code(AForm)->setText("169"); // the copyright sign
              EXPECT_EQ(Grid(AForm)->SelectedChar(), u'\u00A9');
              // A code above 0xFFFF would be cut into another character, a
              // surrogate is half of one: neither is a character of the font.
              for (const char* code : {"128512", "65993", "55357", "0", "57344"}) {
                Code(AForm)->setText(code);
                EXPECT_EQ(Grid(AForm)->SelectedChar(), u'\u00A9') << code;
              }
              EXPECT_FALSE(Grid(AForm)->IsCodeChar(0x1F600));
              EXPECT_FALSE(Grid(AForm)->IsCodeChar(0xD83D));
              PressOk(AForm);
            }),
            mrOk);
  // OK inserts the character still selected in the grid, not the last code typed, which was 57344.
  EXPECT_EQ(Dump(), Inserted("DejaVu Sans", "\\u00A9"));
  EXPECT_EQ(History().Count(), items + 1);
  // Cancel inserts nothing and leaves no history.
  Undo();
  // Counted again after the Undo, so the cancelled run is compared with the history as it stands
  // now and not with the count from the start.
  const int32_t undone = History().Count();
  EXPECT_EQ(Run([](TdxRichEditSymbolDialogForm& AForm) {
              Code(AForm)->setText("937");
              PressCancel(AForm);
            }),
            mrCancel);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(History().Count(), undone);
}

// A font that is not installed shows the characters of the font that draws
// it: the grid of a document in Calibri was empty.
TEST_F(SymbolDialogTest, AMissingFontShowsTheCharactersOfItsStandIn) {
  Run([](TdxRichEditSymbolDialogForm& AForm) {
    auto* font = AForm.findChild<TdxRichEditFontNameComboBox*>("cmbFont");
    font->SetFontName(u"Carlito");
    const std::vector<Char> standIn = Grid(AForm)->Characters();
    // Without this lower bound two empty lists would compare equal and the test would pass with an
    // empty grid.
    ASSERT_GT(standIn.size(), 200u);
    font->SetFontName(u"Calibri");
    EXPECT_EQ(Grid(AForm)->Characters(), standIn);
    PressCancel(AForm);
  });
}

TEST_F(SymbolDialogTest, OnlyDigitsAndBackspaceAreTyped) {
  Run([](TdxRichEditSymbolDialogForm& AForm) {
    QLineEdit* code = Code(AForm);
    code->clear();
    // Real key events are sent because the filter concerns typing. From these seven keys just 9, 3
    // and 7 get through.
    QTest::keyClicks(code, "9a3-7 .");
    EXPECT_EQ(code->text(), "937");
    QTest::keyClick(code, Qt::Key_Backspace);
    // 93 is the code of the closing bracket, so the grid has followed the shortened number.
    EXPECT_EQ(code->text(), "93");
    // An empty code changes nothing.
    EXPECT_EQ(Grid(AForm)->SelectedChar(), u']');
    code->clear();
    EXPECT_EQ(Grid(AForm)->SelectedChar(), u']');
    PressCancel(AForm);
  });
}

TEST_F(SymbolDialogTest, ADoubleClickInsertsTheCellsCharacterAndCloses) {
  EXPECT_EQ(Run([](TdxRichEditSymbolDialogForm& AForm) {
              TdxSymbolListBox* grid = Grid(AForm);
              // Guards the index 17 used below.
              ASSERT_GT(grid->Characters().size(), 40u);
              // Row 1, column 1: the 17th character from the space, "1".
              grid->setCurrentCell(1, 1);
              // The grid has sixteen cells to a row, so row 1, column 1 is index 1 * 16 + 1 = 17.
              // Counting from the space, 32 + 17 = 49, the code of "1".
              EXPECT_EQ(Code(AForm)->text(), QString::number(grid->Characters()[17]));
              // The signal alone has to accept the dialog: PressOk is not called, yet the result
              // must be mrOk.
              emit grid->cellDoubleClicked(1, 1);
            }),
            mrOk);
  EXPECT_EQ(Dump(), Inserted("DejaVu Sans", "1"));
}

TEST_F(SymbolDialogTest, ACallersCallbackGetsTheSymbolAndNoCommandRuns) {
  const std::string before = Dump();
  TdxSymbolProperties received;
  void* receivedData = nullptr;
  int calls = 0;
  // The runner is created here because Run goes through the command, while this test calls the
  // host directly. It has to exist before ShowSymbolForm opens the modal form.
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    Code(AForm)->setText("937");
    PressOk(AForm);
  });
  int data = 0;
  TdxRichEditDialogHost host(Control.get(), nullptr);
  // The callback has run by the time this call returns, which lets it capture locals by reference
  // and lets the checks follow directly.
  host.ShowSymbolForm(
      TdxSymbolProperties(u'A', u"DejaVu Serif"),
      [&](const TdxSymbolProperties& ASymbol, void* AData) {
        ++calls;
        received = ASymbol;
        receivedData = AData;
      },
      &data);
  EXPECT_EQ(calls, 1);
  // The code is the typed one, while the font is the one the caller passed, not the document's
  // DejaVu Sans.
  EXPECT_EQ(received, TdxSymbolProperties(u'\u03A9', u"DejaVu Serif"));
  EXPECT_EQ(receivedData, &data);
  EXPECT_EQ(Dump(), before);
}

} // namespace
} // namespace zendrel::test
