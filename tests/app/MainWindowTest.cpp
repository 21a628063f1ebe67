// Zendrel's window offscreen: a file opened from the command line, typing
// into it, no file, and a file that does not load.
#include "app/MainWindow.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ribbon/KeyboardStatePanel.h"
#include "app/ribbon/Ribbon.h"
#include "app/ribbon/RibbonComboBox.h"
#include "dialogs/framework/DialogFormBase.h"
#include "engine/base/FileDialogs.h"
#include "engine/base/Messages.h"
#include "engine/control/CommandTable.h"
#include "engine/control/dialogs/FormShowingEventArgs.h"
#include "engine/layout/Page.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/options/DisplayOptions.h"
#include "engine/tables/Table.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/threads/Timer.h"
#include "platform/threads/UIThread.h"
#include "tests/app/AppTestApplication.h"
#include "widgets/CustomRichEditControl.h"
#include "widgets/FileDialogService.h"
#include "widgets/RichEditActions.h"

namespace zendrel::test {
namespace {

void EnsureMainWindowApplication() {
  EnsureAppTestApplication();
}

// Tells what messages the window showed.
class MainWindowMessages : public InterfacedObject, public IdxFileDialogService {
public:
  bool ExecuteOpenDialog(TdxFileDialog&, void*) override { return false; }
  bool ExecuteSaveDialog(TdxFileDialog&, void*) override { return false; }
  bool ConfirmWarning(const String&) override { return false; }
  int32_t ShowErrorMessage(const String& AText) override {
    Errors.push_back(AText);
    return 1;
  }
  int32_t ShowWarningMessage(const String& AText) override {
    Warnings.push_back(AText);
    return 1;
  }
  std::vector<String> Errors;
  std::vector<String> Warnings;
};

String MainWindowText(TdxRichEditControl& AEditor) {
  TdxPieceTable* table = AEditor.DocumentModel()->MainPieceTable();
  String text;
  for (int32_t i = 0; i < table->Runs()->Count() - 1; ++i)
    text += table->GetRunText(i);
  return text;
}

int MainWindowDarkPixels(const QImage& AImage) {
  int count = 0;
  for (int y = 0; y < AImage.height(); ++y)
    for (int x = 0; x < AImage.width(); ++x)
      if (qGray(AImage.pixel(x, y)) < 96)
        ++count;
  return count;
}

class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureMainWindowApplication();
    Clock::SetInstance(&Time);
    SetFileDialogService(Messages.Get());
  }
  void TearDown() override {
    SetFileDialogService(nullptr);
    Clock::SetInstance(nullptr);
  }
  // Shown, focused, laid out and painted.
  void ShowLaidOut(TfrmRibbonRichEditForm& AWindow) {
    ShowAppTestWindow(AWindow);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AWindow.RichEditControl->hasFocus(); }, 5000));
    QTest::qWait(50);
  }

  ManualClock Time;
  IntfPtr<MainWindowMessages> Messages{new MainWindowMessages};
};

const std::filesystem::path MainWindowFixture =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "tools" / "zendrel-dump" /
    "fixtures" / "rich-pages.rtf";

// The history and view keys reach their commands in the running window.
TEST_F(MainWindowTest, UndoRedoAndFormattingMarkKeysRunTheirCommands) {
  TfrmRibbonRichEditForm window;
  ShowLaidOut(window);
  TdxRichEditControl* editor = window.RichEditControl;
  QTest::keyClicks(editor, "abc");
  Time.Advance(101);
  ASSERT_EQ(MainWindowText(*editor), u"abc");
  struct TKey {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const char16_t* Text;
  };
  const TKey keys[] = {{Qt::Key_Z, Qt::ControlModifier, u""},
                       {Qt::Key_Y, Qt::ControlModifier, u"abc"},
                       {Qt::Key_Backspace, Qt::AltModifier, u""},
                       {Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier, u"abc"}};
  for (const TKey& key : keys) {
    QTest::keyClick(editor, key.Key, key.Modifiers);
    EXPECT_EQ(MainWindowText(*editor), key.Text) << key.Key << " " << key.Modifiers.toInt();
  }
  TdxSimpleFormattingMarkVisibilityOptions* marks =
      editor->DocumentModel()->FormattingMarkVisibilityOptions();
  const bool shown = marks->ShowHiddenText();
  ASSERT_FALSE(shown);
  // The marks show on the page: the option was set and never painted. With the
  // whole text selected the toggle stood past the last run and failed.
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  const int plain = MainWindowDarkPixels(editor->grab().toImage());
  QTest::keyClick(editor, Qt::Key_8, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_NE(marks->ShowHiddenText(), shown);
  EXPECT_GT(MainWindowDarkPixels(editor->grab().toImage()), plain);
  QTest::keyClick(editor, Qt::Key_8, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(marks->ShowHiddenText(), shown);
  EXPECT_EQ(MainWindowDarkPixels(editor->grab().toImage()), plain);
  EXPECT_TRUE(Messages->Errors.empty());
}

// The window registers the engine's messages and the commands' texts, so a
// translation finds a text by its name and the command then shows it.
TEST_F(MainWindowTest, ATranslationFindsTheTextsByName) {
  TfrmRibbonRichEditForm window;
  const ResourceString* caption =
      FindResString(dxRichEditProductKey, "sdxRichEditCommandUndoMenuCaption");
  ASSERT_NE(caption, nullptr);
  EXPECT_NE(FindResString(dxRichEditProductKey, "sdxRichEditMsg_Loading"), nullptr);
  SetResString(*caption, u"&Annuler");
  EXPECT_EQ(CommandClassByName(u"TdxUndoCommand").MenuCaption(), u"&Annuler");
  ResetResString(*caption);
  EXPECT_EQ(CommandClassByName(u"TdxUndoCommand").MenuCaption(), u"&Undo");
}

// The navigation keys move and extend the selection through the window's
// keyboard table, and the formatting keys change what they selected.
TEST_F(MainWindowTest, NavigationKeysMoveAndExtendTheSelection) {
  TfrmRibbonRichEditForm window;
  ShowLaidOut(window);
  TdxRichEditControl* editor = window.RichEditControl;
  QTest::keyClicks(editor, "abc def");
  Time.Advance(101);
  ASSERT_EQ(MainWindowText(*editor), u"abc def");
  TdxSelection* selection = editor->DocumentModel()->Selection();
  struct TKey {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int32_t Start;
    int32_t End;
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const TKey keys[] = {{Qt::Key_Home, none, 0, 0},         {Qt::Key_Right, ctrl, 4, 4},
                       {Qt::Key_End, shift, 4, 7},         {Qt::Key_Left, none, 4, 4},
                       {Qt::Key_Right, shift, 4, 5},       {Qt::Key_Right, none, 5, 5},
                       {Qt::Key_Left, ctrl | shift, 5, 4}, {Qt::Key_End, ctrl, 7, 7},
                       {Qt::Key_Home, ctrl | shift, 7, 0}, {Qt::Key_Down, none, 7, 7},
                       {Qt::Key_PageUp, none, 0, 0},       {Qt::Key_PageDown, none, 7, 7},
                       {Qt::Key_Up, shift, 7, 0},          {Qt::Key_A, ctrl, 0, 8}};
  for (const TKey& key : keys) {
    QTest::keyClick(editor, key.Key, key.Modifiers);
    EXPECT_EQ(selection->Start(), key.Start) << key.Key << " " << key.Modifiers.toInt();
    EXPECT_EQ(selection->End(), key.End) << key.Key << " " << key.Modifiers.toInt();
  }
  QTest::keyClick(editor, Qt::Key_B, ctrl);
  TdxPieceTable* table = editor->DocumentModel()->MainPieceTable();
  EXPECT_TRUE(table->Runs()->GetItem(0)->FontBold());
  QTest::keyClick(editor, Qt::Key_Right, none);
  EXPECT_EQ(selection->Start(), 8 - 1) << "Right collapses Select All before the final mark";
}

// The file keys run New, Open, Save and Save As through the window's file
// dialogs, which the test answers.
// The editing keys reach their commands through the window's keyboard
// table, each one undo step.
TEST_F(MainWindowTest, EditingKeysDeleteSplitAndOvertype) {
  TfrmRibbonRichEditForm window;
  ShowLaidOut(window);
  TdxRichEditControl* editor = window.RichEditControl;
  QTest::keyClicks(editor, "abc def ghi");
  Time.Advance(101);
  ASSERT_EQ(MainWindowText(*editor), u"abc def ghi");
  struct TKey {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // The runs' text shows no paragraph marks: the paragraphs are counted.
    const char16_t* Text;
    int32_t Paragraphs;
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const TKey keys[] = {{Qt::Key_Backspace, none, u"abc def gh", 1},
                       {Qt::Key_Backspace, ctrl, u"abc def ", 1},
                       {Qt::Key_Home, none, u"abc def ", 1},
                       {Qt::Key_Right, none, u"abc def ", 1},
                       {Qt::Key_Delete, ctrl, u"a def ", 1},
                       {Qt::Key_Delete, none, u"adef ", 1},
                       {Qt::Key_Return, none, u"adef ", 2},
                       {Qt::Key_Return, Qt::ShiftModifier, u"a\vdef ", 2},
                       {Qt::Key_Z, ctrl, u"adef ", 2},
                       {Qt::Key_Backspace, none, u"adef ", 1}};
  TdxPieceTable* main = editor->DocumentModel()->MainPieceTable();
  for (const TKey& key : keys) {
    QTest::keyClick(editor, key.Key, key.Modifiers);
    EXPECT_EQ(MainWindowText(*editor), key.Text) << key.Key << " " << key.Modifiers.toInt();
    EXPECT_EQ(main->Paragraphs()->Count(), key.Paragraphs)
        << key.Key << " " << key.Modifiers.toInt();
  }
  // Insert switches overtype on: the typed letter replaces the next one.
  QTest::keyClick(editor, Qt::Key_Insert);
  EXPECT_TRUE(editor->InnerControlObject()->Overtype());
  QTest::keyClicks(editor, "D");
  Time.Advance(101);
  EXPECT_EQ(MainWindowText(*editor), u"aDef ");
  QTest::keyClick(editor, Qt::Key_Insert);
  EXPECT_FALSE(editor->InnerControlObject()->Overtype());
}

TEST_F(MainWindowTest, ClipboardKeysCutCopyAndPasteEachOneUndoStep) {
  TfrmRibbonRichEditForm window;
  ShowLaidOut(window);
  TdxRichEditControl* editor = window.RichEditControl;
  QTest::keyClicks(editor, "abc def");
  Time.Advance(101);
  ASSERT_EQ(MainWindowText(*editor), u"abc def");
  TdxDocumentModel* model = editor->DocumentModel();
  auto select = [&](int32_t AStart, int32_t AEnd) {
    model->BeginUpdate();
    model->Selection()->SetStart(AStart);
    model->Selection()->SetEnd(AEnd);
    model->EndUpdate();
  };
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  const struct {
    int32_t Start;
    int32_t End;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const char16_t* Text;
  } keys[] = {{4, 7, Qt::Key_X, ctrl, u"abc "},         {-1, -1, Qt::Key_Z, ctrl, u"abc def"},
              {4, 7, Qt::Key_Delete, shift, u"abc "},   {-1, -1, Qt::Key_Insert, shift, u"abc def"},
              {0, 3, Qt::Key_Insert, ctrl, u"abc def"}, {7, 7, Qt::Key_V, ctrl, u"abc defabc"},
              {-1, -1, Qt::Key_Z, ctrl, u"abc def"},    {0, 4, Qt::Key_V, ctrl, u"abcdef"},
              {-1, -1, Qt::Key_Z, ctrl, u"abc def"}};
  for (const auto& key : keys) {
    if (key.Start >= 0)
      select(key.Start, key.End);
    QTest::keyClick(editor, key.Key, key.Modifiers);
    EXPECT_EQ(MainWindowText(*editor), key.Text) << key.Key << " " << key.Modifiers.toInt();
  }
}

// Tab walks the cells of a table and appends a row after the last one.
TEST_F(MainWindowTest, TabWalksTableCells) {
  TfrmRibbonRichEditForm window;
  ShowLaidOut(window);
  TdxRichEditControl* editor = window.RichEditControl;
  TdxDocumentModel* model = editor->DocumentModel();
  model->BeginUpdate();
  TdxTable* table = model->MainPieceTable()->InsertTable(0, 1, 2);
  model->Selection()->SetInterval(0, 0);
  model->Selection()->SetStartCell(0);
  model->EndUpdate();
  QTest::keyClick(editor, Qt::Key_Tab);
  EXPECT_EQ(model->Selection()->NormalizedStart(), 1);
  EXPECT_EQ(table->Rows().Count(), 1);
  QTest::keyClick(editor, Qt::Key_Tab);
  EXPECT_EQ(table->Rows().Count(), 2);
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(table->Rows().Count(), 1);
}

TEST_F(MainWindowTest, FileKeysRunTheirCommandsThroughTheDialogs) {
  struct TScriptedDialogs : MainWindowMessages {
    bool ExecuteOpenDialog(TdxFileDialog& ADialog, void*) override {
      ++Opens;
      ADialog.FileName = Answer;
      return !Answer.empty();
    }
    bool ExecuteSaveDialog(TdxFileDialog& ADialog, void*) override {
      ++Saves;
      ADialog.FileName = Answer;
      return !Answer.empty();
    }
    String Answer;
    int Opens = 0, Saves = 0;
  };
  IntfPtr<TScriptedDialogs> dialogs(new TScriptedDialogs);
  SetFileDialogService(dialogs.Get());
  const std::filesystem::path folder = AppTestFolder() / "main-window-file-keys";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);

  TfrmRibbonRichEditForm window;
  ShowLaidOut(window);
  TdxRichEditControl* editor = window.RichEditControl;
  dialogs->Answer = String(MainWindowFixture.u16string());
  QTest::keyClick(editor, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(dialogs->Opens, 1);
  EXPECT_GT(MainWindowText(*editor).size(), 10u);

  QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(MainWindowText(*editor), u"");
  QTest::keyClicks(editor, "kept");
  Time.Advance(101);
  const std::filesystem::path saved = folder / "kept.rtf";
  dialogs->Answer = String(saved.u16string());
  // A document never saved asks where to save it.
  QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogs->Saves, 1);
  ASSERT_TRUE(std::filesystem::exists(saved));
  // Save As asks again, wherever the document was saved before.
  const std::filesystem::path copy = folder / "copy.rtf";
  dialogs->Answer = String(copy.u16string());
  QTest::keyClick(editor, Qt::Key_F12);
  EXPECT_EQ(dialogs->Saves, 2);
  EXPECT_TRUE(std::filesystem::exists(copy));

  dialogs->Answer = String(saved.u16string());
  QTest::keyClick(editor, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(MainWindowText(*editor), u"kept");
  SetFileDialogService(Messages.Get());
  std::filesystem::remove_all(folder);
}

// The window registers every format the program reads, .docx among them.
TEST_F(MainWindowTest, ADocxFileOpens) {
  TfrmRibbonRichEditForm window;
  const std::filesystem::path docx = MainWindowFixture.parent_path() / "generated-pages.docx";
  ASSERT_TRUE(window.OpenFile(String(docx.u16string())));
  ShowLaidOut(window);
  EXPECT_GT(MainWindowText(*window.RichEditControl).size(), 10u);
  EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("generated-pages.docx")));
}

// A web page opens with its text, without its title.
TEST_F(MainWindowTest, AnHtmlFileOpens) {
  TfrmRibbonRichEditForm window;
  const std::filesystem::path page = MainWindowFixture.parent_path() / "greeting.htm";
  ASSERT_TRUE(window.OpenFile(String(page.u16string())));
  ShowLaidOut(window);
  const String text = MainWindowText(*window.RichEditControl);
  EXPECT_NE(text.find(u"Hello"), String::npos);
  EXPECT_EQ(text.find(u"Greeting"), String::npos);
  EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("greeting.htm")));
}

// Save As with a web page's name writes HTML beside the folder of its
// pictures, and the page opens again with the text.
TEST_F(MainWindowTest, ADocumentSavesAsAWebPage) {
  struct TSaveAsDialogs : MainWindowMessages {
    bool ExecuteSaveDialog(TdxFileDialog& ADialog, void*) override {
      ADialog.FileName = Answer;
      return true;
    }
    String Answer;
  };
  IntfPtr<TSaveAsDialogs> dialogs(new TSaveAsDialogs);
  SetFileDialogService(dialogs.Get());
  const std::filesystem::path folder = AppTestFolder() / "main-window-web-page";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path page = folder / "page.htm";
  {
    TfrmRibbonRichEditForm window;
    ShowLaidOut(window);
    QTest::keyClicks(window.RichEditControl, "web text");
    Time.Advance(101);
    dialogs->Answer = String(page.u16string());
    QTest::keyClick(window.RichEditControl, Qt::Key_F12);
    ASSERT_TRUE(std::filesystem::exists(page));
    std::ifstream file(page, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("<!DOCTYPE html PUBLIC"), 0u);
    EXPECT_NE(bytes.find("web text</span>"), std::string::npos);
  }
  TfrmRibbonRichEditForm reopened;
  ASSERT_TRUE(reopened.OpenFile(String(page.u16string())));
  ShowLaidOut(reopened);
  EXPECT_NE(MainWindowText(*reopened.RichEditControl).find(u"web text"), String::npos);
  SetFileDialogService(Messages.Get());
  std::filesystem::remove_all(folder);
}

TEST_F(MainWindowTest, AnRtfFileShowsItsFirstPageAndTypingGoesIntoIt) {
  // Named on the command line: the first show loads it.
  TfrmRibbonRichEditForm window({QString::fromStdString(MainWindowFixture.string())});
  ShowLaidOut(window);
  TdxRichEditControl* editor = window.RichEditControl;
  EXPECT_GT(MainWindowText(*editor).size(), 10u);
  const TdxPageViewInfo* first =
      editor->InnerControlObject()->ActiveView()->PageViewInfos()->First();
  EXPECT_EQ(first->Page()->PageIndex(), 0);
  const QImage opened = editor->grab().toImage();
  EXPECT_GT(MainWindowDarkPixels(opened), 200);
  EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("rich-pages.rtf")));

  const String before = MainWindowText(*editor);
  QTest::keyClicks(editor, "Zz");
  Time.Advance(101);
  EXPECT_EQ(MainWindowText(*editor), u"Zz" + before);
  EXPECT_EQ(editor->DocumentModel()->Selection()->Start(), 2);
  // The next paint shows the letters and the caret after them.
  const int paints = editor->PaintCount();
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor->PaintCount() > paints; }, 5000));
  // A steady caret shows again a millisecond after the edit hid it.
  Time.Advance(1);
  ASSERT_FALSE(editor->CaretBlinker()->IsHidden());
  editor->repaint();
  const int afterTyping = editor->Caret()->Bounds().Left;
  EXPECT_NE(editor->grab().toImage(), opened);
  // The caret stands after the two letters: right of where the first one
  // begins.
  TdxRichEditView* view = editor->InnerControlObject()->ActiveView();
  editor->DocumentModel()->Selection()->SetInterval(0, 0);
  view->CaretPosition()->Invalidate();
  Time.Advance(1);
  editor->repaint();
  EXPECT_GT(afterTyping, editor->Caret()->Bounds().Left);
}

TEST_F(MainWindowTest, WithoutAFileTheDocumentIsEmpty) {
  TfrmRibbonRichEditForm window;
  ShowLaidOut(window);
  EXPECT_EQ(MainWindowText(*window.RichEditControl), u"");
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Untitled - Zendrel"));
  EXPECT_TRUE(Messages->Errors.empty());
}

TEST(MainWindowCommandLineTest, TheExtensionTestTakesItsFirstFourCharacters) {
  const std::pair<const char*, bool> cases[] = {{"a.DOCX", true},    {"a.doc", true},
                                                {"a.htmx", true},    {"letter.Rtf", true},
                                                {"notes.txt", true}, {"page.html", true},
                                                {"a", false},        {"a.do", false},
                                                {"a.odt", false},    {"/my.folder/readme", false},
                                                {"", false},         {"archive.rtf.gz", false}};
  for (const auto& [name, accepted] : cases)
    EXPECT_EQ(IsCommandLineDocument(QLatin1String(name)), accepted) << name;
}

// A missing file or one whose extension does not pass is ignored: the
// window opens an empty document without a message.
TEST_F(MainWindowTest, ACommandLineDocumentThatIsMissingOrNotADocumentIsIgnored) {
  const std::filesystem::path folder = AppTestFolder() / "main-window-command-line";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "readme") << "plain words";
  for (const std::filesystem::path& path : {folder / "missing.rtf", folder / "readme"}) {
    TfrmRibbonRichEditForm window({QString::fromStdString(path.string())});
    ShowLaidOut(window);
    EXPECT_EQ(MainWindowText(*window.RichEditControl), u"") << path;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Untitled - Zendrel")) << path;
  }
  EXPECT_TRUE(Messages->Errors.empty());
  std::filesystem::remove_all(folder);
}

TEST_F(MainWindowTest, AFileThatDoesNotLoadShowsItsMessageAndLeavesAnEmptyDocument) {
  TfrmRibbonRichEditForm window;
  EXPECT_FALSE(window.OpenFile(u"/no/such/folder/letter.rtf"));
  ShowLaidOut(window);
  ASSERT_EQ(Messages->Errors.size(), 1u);
  EXPECT_NE(Messages->Errors[0].find(u"letter.rtf"), String::npos);
  EXPECT_EQ(MainWindowText(*window.RichEditControl), u"");
}

// A file that ends inside its groups opens with what it holds, and the
// window says it ended early; a whole file opens without a word.
TEST_F(MainWindowTest, AFileCutShortOpensWithAWarningThatItEndedEarly) {
  const std::filesystem::path folder = AppTestFolder() / "main-window-cut-short";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "cut.rtf") << "{\\rtf1\\ansi\\pard First\\par\\pard Then {\\b bold";
  std::ofstream(folder / "whole.rtf") << "{\\rtf1\\ansi\\pard Whole\\par}";
  TfrmRibbonRichEditForm window;
  ASSERT_TRUE(window.OpenFile(String((folder / "cut.rtf").u16string())));
  ShowLaidOut(window);
  EXPECT_EQ(MainWindowText(*window.RichEditControl), u"FirstThen bold");
  ASSERT_EQ(Messages->Warnings.size(), 1u);
  EXPECT_NE(Messages->Warnings[0].find(u"ended early"), String::npos);
  // It names the file, as a message of a file that does not open does.
  EXPECT_EQ(Messages->Warnings[0].rfind(String((folder / "cut.rtf").u16string()) + u": ", 0), 0u);
  EXPECT_TRUE(Messages->Errors.empty());
  ASSERT_TRUE(window.OpenFile(String((folder / "whole.rtf").u16string())));
  EXPECT_EQ(Messages->Warnings.size(), 1u);
  std::filesystem::remove_all(folder);
}

// Records each message box as it shows: its text, whether it belongs to the
// window and whether the window was on the screen then; closes it.
class MainWindowBoxWatcher : public QObject {
public:
  explicit MainWindowBoxWatcher(QWidget& AWindow) : FWindow(AWindow) {
    qApp->installEventFilter(this);
  }
  ~MainWindowBoxWatcher() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* AObject, QEvent* AEvent) override {
    auto* box = AEvent->type() == QEvent::Show ? qobject_cast<QMessageBox*>(AObject) : nullptr;
    if (!box)
      return false;
    Texts.push_back(box->text());
    OverTheWindow.push_back(box->parentWidget() == &FWindow && FWindow.windowHandle() &&
                            FWindow.windowHandle()->isExposed());
    QMetaObject::invokeMethod(
        box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
    return false;
  }
  std::vector<QString> Texts;
  std::vector<bool> OverTheWindow;

private:
  QWidget& FWindow;
};

// Regression: the reader's message on a file named on the command line
// showed before the window appeared, belonging to no window.
TEST_F(MainWindowTest, ACommandLineFilesMessageShowsOverTheShownWindow) {
  const std::filesystem::path folder = AppTestFolder() / "main-window-command-line-message";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "cut.rtf") << "{\\rtf1\\ansi\\pard First\\par\\pard Then {\\b bold";
  std::ofstream(folder / "broken.docx") << std::string("PK\x03\x04", 4) + std::string(60, '\0');
  IntfPtr<TdxQtFileDialogService> boxes(new TdxQtFileDialogService);
  SetFileDialogService(boxes.Get());
  for (const char* name : {"cut.rtf", "broken.docx"}) {
    SCOPED_TRACE(name);
    TfrmRibbonRichEditForm window({QString::fromStdString((folder / name).string())});
    MainWindowBoxWatcher watcher(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.Texts.empty(); }, 5000));
    EXPECT_EQ(watcher.Texts.size(), 1u);
    EXPECT_TRUE(watcher.OverTheWindow[0]) << watcher.Texts[0].toStdString();
    QTest::qWait(20);
    EXPECT_EQ(watcher.Texts.size(), 1u);
  }
  SetFileDialogService(Messages.Get());
  std::filesystem::remove_all(folder);
}

// The window refreshes its actions the way the idle queue does.
void MainWindowIdleUpdate() {
  TdxActionIdleUpdater::Instance().Schedule();
  UIThreadQueue::Instance().ProcessQueue();
}

TdxRibbonButton* MainWindowButton(TfrmRibbonRichEditForm& AWindow, const char* AName) {
  return AWindow.findChild<TdxRibbonButton*>(QLatin1String(AName));
}

TdxRibbonTab* MainWindowTab(TfrmRibbonRichEditForm& AWindow, const char* AName) {
  return AWindow.findChild<TdxRibbonTab*>(QLatin1String(AName));
}

// Every part carries the name the window's levels give it; the ribbon opens
// on its File tab over the editor.
TEST_F(MainWindowTest, TheWindowOpensWithItsRibbonOverTheEditor) {
  TfrmRibbonRichEditForm window;
  ShowLaidOut(window);
  EXPECT_EQ(window.objectName(), QStringLiteral("TfrmRibbonRichEditForm"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Untitled - Zendrel"));
  EXPECT_EQ(window.findChild<TdxRibbon*>(QStringLiteral("Ribbon")), window.Ribbon);
  EXPECT_EQ(window.findChild<QStatusBar*>(QStringLiteral("rsbStatusBar")), window.rsbStatusBar);
  EXPECT_EQ(window.findChild<TdxRichEditControl*>(QStringLiteral("RichEditControl")),
            window.RichEditControl);
  EXPECT_EQ(window.centralWidget(), window.RichEditControl);
  EXPECT_TRUE(window.Ribbon->isVisible());
  EXPECT_EQ(window.Ribbon->ActiveTab(), MainWindowTab(window, "rtFile"));
  QStringList shown;
  for (int i = 0; i < window.Ribbon->TabCount(); ++i)
    if (window.Ribbon->IsTabVisible(window.Ribbon->Tab(i)))
      shown << window.Ribbon->Tab(i)->Caption();
  EXPECT_EQ(shown, (QStringList{"File", "Home", "Insert", "Page Layout", "Mail Merge", "View",
                                "Settings"}));
  // Hidden tabs never become active.
  window.Ribbon->SetActiveTab(MainWindowTab(window, "rtReview"));
  EXPECT_EQ(window.Ribbon->ActiveTab(), MainWindowTab(window, "rtFile"));
  EXPECT_EQ(MainWindowTab(window, "tabHome")->KeyTip(), QStringLiteral("H"));
  // The editor lies below the ribbon, not under it.
  EXPECT_GE(window.RichEditControl->geometry().top(), window.Ribbon->geometry().bottom());
  // The two appearance actions, Exit and the editor's 158.
  EXPECT_EQ(window.acActions->findChildren<QAction*>(Qt::FindDirectChildrenOnly).size(), 161);
  EXPECT_TRUE(MainWindowText(*window.RichEditControl).empty());
  EXPECT_FALSE(window.RichEditControl->DocumentModelModified());
  // "Modified" in the status bar shows only while there is something to
  // save (regression: it was always there, grey when not).
  TdxRibbonButton* modified = MainWindowButton(window, "bbModified");
  ASSERT_NE(modified, nullptr);
  EXPECT_TRUE(window.rsbStatusBar->isAncestorOf(modified));
  EXPECT_EQ(modified->text(), QStringLiteral("Modified"));
  MainWindowIdleUpdate();
  // The status bar's tool bar shows and hides its items as it lays out.
  EXPECT_TRUE(QTest::qWaitFor([&] { return modified->isHidden(); }));
  QTest::keyClicks(window.RichEditControl, "x");
  Time.Advance(101);
  MainWindowIdleUpdate();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !modified->isHidden(); }));
  EXPECT_TRUE(modified->isEnabled());
  EXPECT_EQ(modified->text(), QStringLiteral("Modified"));
  EXPECT_TRUE(window.rsbStatusBar->isAncestorOf(MainWindowButton(window, "bbStatusAlignCenter")));
  // The lock keys' panel stands in the status bar.
  auto* locks = window.findChild<TdxKeyboardStatePanel*>(QStringLiteral("rsbKeyboardState"));
  ASSERT_NE(locks, nullptr);
  EXPECT_TRUE(window.rsbStatusBar->isAncestorOf(locks));
  EXPECT_TRUE(locks->isVisible());
  // A picture for review, on the Home tab.
  window.Ribbon->SetActiveTab(MainWindowTab(window, "tabHome"));
  window.resize(1280, 800);
  QTest::qWait(50);
  const std::filesystem::path folder = std::filesystem::path(QT_TESTCASE_BUILDDIR) / "screenshots";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(window.grab().save(QString::fromStdString((folder / "main-window.png").string())));
}

// Regression: grow and shrink stood apart, and Change Case took the
// group's height with its arrow detached at the bottom. Grow and shrink
// stand one over the other; Change Case is one row high, its arrow beside
// its image, and names itself on hover.
TEST_F(MainWindowTest, TheFontGroupKeepsGrowAndShrinkTogetherAndChangeCaseOneRowHigh) {
  TfrmRibbonRichEditForm window;
  ShowLaidOut(window);
  window.Ribbon->SetActiveTab(MainWindowTab(window, "tabHome"));
  QTest::qWait(20);
  const QRect grow = MainWindowButton(window, "bbIncreaseFontSize")->geometry();
  const QRect shrink = MainWindowButton(window, "bbDecreaseFontSize")->geometry();
  EXPECT_EQ(grow.left(), shrink.left());
  EXPECT_LE(std::abs(shrink.top() - grow.bottom()), 6);
  TdxRibbonButton* changeCase = MainWindowButton(window, "bsiChangeCase");
  EXPECT_LE(changeCase->height(), window.beFontSize->height() + 8);
  EXPECT_EQ(changeCase->toolTip().contains(QStringLiteral("Change Case")), true);
}

// The action table: class, shortcut, caption and category as the window
// sets them; the buttons take caption, key tip and screen tip from there.
TEST_F(MainWindowTest, TheRibbonActionsCarryTheirClassShortcutAndTexts) {
  TfrmRibbonRichEditForm window;
  struct TAction {
    const char* Name;
    bool (*IsClass)(QAction*);
    const char* Shortcut;
    const char* Category;
    const char16_t* Caption;
  };
  const TAction actions[] = {
      {"acCut", [](QAction* A) { return !!dynamic_cast<TdxRichEditControlCutSelection*>(A); },
       "Ctrl+X", "Home", u"Cu&t"},
      {"acBold", [](QAction* A) { return !!dynamic_cast<TdxRichEditControlToggleFontBold*>(A); },
       "Ctrl+B", "Home", u"&Bold"},
      {"acAlignCenter",
       [](QAction* A) {
         return !!dynamic_cast<TdxRichEditControlToggleParagraphAlignmentCenter*>(A);
       },
       "Ctrl+E", "Home", nullptr},
      {"acIncreaseFontSize",
       [](QAction* A) { return !!dynamic_cast<TdxRichEditControlIncreaseFontSize*>(A); },
       "Shift+Ctrl+.", "Home", nullptr},
      {"acSaveAs", [](QAction* A) { return !!dynamic_cast<TdxRichEditControlSaveDocumentAs*>(A); },
       "F12", "File", nullptr},
      {"acMargins",
       [](QAction* A) { return !!dynamic_cast<TdxRichEditControlShowPageMarginsSetupForm*>(A); },
       "", "PageLayout", u"M&argins"},
      {"acOutlineWidth",
       [](QAction* A) {
         return !!dynamic_cast<TdxRichEditControlChangeFloatingObjectOutlineWidth*>(A);
       },
       "", "PictureTools", nullptr},
      {"acExit", [](QAction* A) { return !dynamic_cast<TdxBasicAction*>(A); }, "Alt+F4", "",
       u"E&xit"},
  };
  for (const TAction& expected : actions) {
    QAction* action = window.FindAction(QLatin1String(expected.Name));
    ASSERT_NE(action, nullptr) << expected.Name;
    EXPECT_TRUE(expected.IsClass(action)) << expected.Name;
    EXPECT_EQ(action->shortcut(), QKeySequence(QLatin1String(expected.Shortcut))) << expected.Name;
    EXPECT_EQ(action->property("Category").toString(), QLatin1String(expected.Category))
        << expected.Name;
    if (expected.Caption)
      EXPECT_EQ(action->text(), QString::fromUtf16(expected.Caption)) << expected.Name;
    if (auto* editorAction = dynamic_cast<TdxBasicAction*>(action))
      EXPECT_EQ(editorAction->Control(), window.RichEditControl) << expected.Name;
  }
  TdxRibbonButton* bold = MainWindowButton(window, "bbBold");
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->defaultAction(), window.FindAction(QStringLiteral("acBold")));
  EXPECT_EQ(bold->KeyTip(), QStringLiteral("1"));
  EXPECT_EQ(bold->ScreenTip().Header, QStringLiteral("Bold"));
  EXPECT_EQ(bold->ScreenTip().Description, QStringLiteral("Make the selected text bold."));
  EXPECT_EQ(bold->toolTip(), bold->ScreenTipText());
  EXPECT_EQ(MainWindowButton(window, "bbPaste")->ItemSize(), TdxRibbonItemSize::Large);
  EXPECT_EQ(MainWindowButton(window, "bbCut")->ItemSize(), TdxRibbonItemSize::Small);
}

// Every ribbon item has its own name and runs an action of the window's
// list; the contextual tabs wait hidden with their launchers.
TEST_F(MainWindowTest, EveryRibbonItemIsNamedAndBoundToTheWindowsActions) {
  TfrmRibbonRichEditForm window;
  QSet<QString> names;
  int bound = 0;
  // Without a meta object of their own the items are found as tool buttons.
  for (QToolButton* tool : window.Ribbon->findChildren<QToolButton*>()) {
    auto* button = dynamic_cast<TdxRibbonButton*>(tool);
    if (!button)
      continue;
    EXPECT_FALSE(button->objectName().isEmpty());
    EXPECT_FALSE(names.contains(button->objectName())) << button->objectName().toStdString();
    names.insert(button->objectName());
    if (QAction* action = button->defaultAction()) {
      EXPECT_EQ(action->parent(), window.acActions) << button->objectName().toStdString();
      ++bound;
    } else {
      EXPECT_NE(button->menu(), nullptr) << button->objectName().toStdString();
    }
  }
  EXPECT_GT(bound, 80);
  for (const char* name : {"rtHeaderAndFooterTools", "rtTableToolsLayout", "rtTableToolsDesign",
                           "rtPictureTools", "rtReferences", "rtReview"})
    EXPECT_FALSE(window.Ribbon->IsTabVisible(MainWindowTab(window, name))) << name;
  for (const char* name : {"bmbPageLayoutPageSetup", "bmbTableToolsRowsAndColumns",
                           "bmbTableToolsCellSize", "bmbPictureToolsArrange"})
    EXPECT_NE(window.findChild<QToolButton*>(QLatin1String(name)), nullptr) << name;
  EXPECT_EQ(MainWindowButton(window, "bbTableProperties")->text(), QStringLiteral("Properties"));
}

// A click on Home's Bold bolds the selection in one undo step; Ctrl+B in
// the editor does the same once, not once by the editor and once by the
// window's shortcut.
TEST_F(MainWindowTest, HomeBoldAndCtrlBBoldTheSelectionOnce) {
  TfrmRibbonRichEditForm window;
  ShowLaidOut(window);
  TdxRichEditControl* editor = window.RichEditControl;
  QTest::keyClicks(editor, "abc");
  Time.Advance(101);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  TdxPieceTable* table = editor->DocumentModel()->MainPieceTable();
  TdxDocumentHistory* history = editor->DocumentModel()->History();
  window.Ribbon->SetActiveTab(MainWindowTab(window, "tabHome"));
  TdxRibbonButton* bold = MainWindowButton(window, "bbBold");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(bold));
  const int32_t before = history->CurrentIndex();
  QTest::mouseClick(bold, Qt::LeftButton);
  EXPECT_TRUE(table->Runs()->GetItem(0)->FontBold());
  EXPECT_EQ(history->CurrentIndex(), before + 1);
  MainWindowIdleUpdate();
  EXPECT_TRUE(bold->isChecked());
  QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
  EXPECT_FALSE(table->Runs()->GetItem(0)->FontBold());
  EXPECT_EQ(history->CurrentIndex(), before + 2);
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(table->Runs()->GetItem(0)->FontBold());
  MainWindowIdleUpdate();
  EXPECT_TRUE(bold->isChecked());
}

// The font boxes show the selection's font and size and apply a chosen
// one; the name box offers only installed families.
TEST_F(MainWindowTest, FontBoxesShowAndApplyTheSelectionsFont) {
  TfrmRibbonRichEditForm window;
  ShowLaidOut(window);
  TdxRichEditControl* editor = window.RichEditControl;
  QTest::keyClicks(editor, "abc");
  Time.Advance(101);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  MainWindowIdleUpdate();
  TdxRibbonComboBox* name = window.beFontName;
  TdxRibbonComboBox* size = window.beFontSize;
  ASSERT_EQ(window.findChild<TdxRibbonComboBox*>(QStringLiteral("beFontName")), name);
  TdxPieceTable* table = editor->DocumentModel()->MainPieceTable();
  const String font = table->Runs()->GetItem(0)->FontName();
  EXPECT_EQ(name->currentText(), QString::fromUtf16(font.data(), qsizetype(font.size())));
  EXPECT_EQ(size->currentText().toDouble() * 2, table->Runs()->GetItem(0)->DoubleFontSize());
  ASSERT_GT(name->count(), 0);
  EXPECT_TRUE(name->lineEdit()->isReadOnly());
  const int sans = name->findText(QStringLiteral("DejaVu Sans"));
  ASSERT_GE(sans, 0);
  name->setCurrentIndex(sans);
  emit name->textActivated(name->itemText(sans));
  EXPECT_EQ(table->Runs()->GetItem(0)->FontName(), u"DejaVu Sans");
  size->setEditText(QStringLiteral("20"));
  emit size->textActivated(QStringLiteral("20"));
  EXPECT_EQ(table->Runs()->GetItem(0)->DoubleFontSize(), 40);
  // Not a number: nothing changes and the box shows the size again.
  emit size->textActivated(QStringLiteral("big"));
  EXPECT_EQ(table->Runs()->GetItem(0)->DoubleFontSize(), 40);
  EXPECT_EQ(size->currentText(), QStringLiteral("20"));
}

// Regression: after a size typed into its box and Enter the size applied
// but the next letters went into the box ("12xyz"), and Escape kept the
// keyboard there too. Both give it back to the document; Escape drops what
// was typed.
TEST_F(MainWindowTest, EnterAndEscapeInARibbonBoxGiveTheKeyboardBackToTheDocument) {
  TfrmRibbonRichEditForm window;
  ShowLaidOut(window);
  TdxRichEditControl* editor = window.RichEditControl;
  TdxPieceTable* table = editor->DocumentModel()->MainPieceTable();
  struct TCase {
    TdxRibbonComboBox* Box;
    const char* Typed;
    Qt::Key Key;
    const char* Shown;
    int DoubleSize;
  };
  const TCase cases[] = {
      {window.beFontSize, "16", Qt::Key_Return, "16", 32},
      {window.beFontSize, "13", Qt::Key_Enter, "13", 26},
      {window.beFontSize, "30", Qt::Key_Escape, "13", 26},
      {window.beFontName, "", Qt::Key_Return, nullptr, 26},
      {window.beFontName, "", Qt::Key_Escape, nullptr, 26},
  };
  String text;
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Box->objectName().toStdString()) + " " + c.Typed);
    QTest::mouseClick(c.Box->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.Box->hasFocus(); }, 5000));
    c.Box->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), c.Typed);
    QTest::keyClick(QApplication::focusWidget(), c.Key);
    EXPECT_TRUE(editor->hasFocus());
    if (c.Shown)
      EXPECT_EQ(c.Box->currentText(), QLatin1String(c.Shown));
    // What the user types next goes into the document, in the size applied.
    QTest::keyClicks(QApplication::focusWidget(), "xy");
    Time.Advance(101);
    text += u"xy";
    ASSERT_EQ(MainWindowText(*editor), text);
    TdxTextRunBase* last = table->Runs()->GetItem(table->Runs()->Count() - 2);
    EXPECT_EQ(last->DoubleFontSize(), c.DoubleSize);
  }
}

// Regression: Ctrl+P did nothing; it opens the Print dialog as File > Print
// does.
TEST_F(MainWindowTest, CtrlPOpensThePrintDialog) {
  struct TPrinting : IdxRichEditPrintingService {
    bool CanBuildReport(TdxRichEditControlBase*) override { return true; }
    void Print(TdxRichEditControlBase* AControl) override { Printed.push_back(AControl); }
    void Preview(TdxRichEditControlBase*) override {}
    std::vector<TdxRichEditControlBase*> Printed;
  } printing;
  IdxRichEditPrintingService* registered = RichEditPrintingService();
  SetRichEditPrintingService(&printing);
  {
    TfrmRibbonRichEditForm window;
    ShowLaidOut(window);
    QTest::keyClick(window.RichEditControl, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printing.Printed, std::vector<TdxRichEditControlBase*>{window.RichEditControl});
  }
  SetRichEditPrintingService(registered);
}

// Ctrl+E centres, and the four alignment buttons show one of them down.
TEST_F(MainWindowTest, AlignmentButtonsShowOneOfTheirSetDown) {
  TfrmRibbonRichEditForm window;
  ShowLaidOut(window);
  TdxRichEditControl* editor = window.RichEditControl;
  QTest::keyClicks(editor, "abc");
  Time.Advance(101);
  const char* const names[] = {"bbAlignLeft", "bbAlignCenter", "bbAlignRight", "bbAlignJustify"};
  const auto down = [&] {
    MainWindowIdleUpdate();
    QStringList result;
    for (const char* name : names)
      if (MainWindowButton(window, name)->isChecked())
        result << QLatin1String(name);
    return result;
  };
  EXPECT_EQ(down(), QStringList{QStringLiteral("bbAlignLeft")});
  QTest::keyClick(editor, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(down(), QStringList{QStringLiteral("bbAlignCenter")});
  window.Ribbon->SetActiveTab(MainWindowTab(window, "tabHome"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(MainWindowButton(window, "bbAlignRight")));
  QTest::mouseClick(MainWindowButton(window, "bbAlignRight"), Qt::LeftButton);
  EXPECT_EQ(down(), QStringList{QStringLiteral("bbAlignRight")});
  for (int tag = 0; tag < 4; ++tag) {
    QAction* action = MainWindowButton(window, names[tag])->defaultAction();
    EXPECT_EQ(action->property("GroupIndex").toInt(), 1);
  }
}

// The Home groups' launchers and "Line spacing options..." raise the font
// and paragraph forms' showing events (handled here, so no dialog opens).
TEST_F(MainWindowTest, HomeLaunchersRaiseTheirFormShowingEvents) {
  TfrmRibbonRichEditForm window;
  ShowLaidOut(window);
  std::vector<std::string> shown;
  window.RichEditControl->OnFontFormShowing().Add([&](void*, TdxFontFormShowingEventArgs& A) {
    shown.push_back("font");
    A.SetHandled(true);
  });
  window.RichEditControl->OnParagraphFormShowing().Add(
      [&](void*, TdxParagraphFormShowingEventArgs& A) {
        shown.push_back("paragraph");
        A.SetHandled(true);
      });
  window.Ribbon->SetActiveTab(MainWindowTab(window, "tabHome"));
  auto* fontGroup = window.findChild<TdxRibbonGroup*>(QStringLiteral("dxbHomeFont"));
  auto* paragraphGroup = window.findChild<TdxRibbonGroup*>(QStringLiteral("dxbHomeParagraph"));
  ASSERT_EQ(fontGroup->Launcher(), window.findChild<QToolButton*>(QStringLiteral("bmbHomeFont")));
  ASSERT_EQ(paragraphGroup->Launcher(),
            window.findChild<QToolButton*>(QStringLiteral("bmbHomeParagraph")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(fontGroup->Launcher()));
  QTest::mouseClick(fontGroup->Launcher(), Qt::LeftButton);
  QTest::mouseClick(paragraphGroup->Launcher(), Qt::LeftButton);
  QAction* options = window.findChild<QAction*>(QStringLiteral("bbLineSpacingOptions"));
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->text(), QStringLiteral("Line spacing options..."));
  EXPECT_TRUE(MainWindowButton(window, "bsiLineSpacing")->menu()->actions().contains(options));
  options->trigger();
  EXPECT_EQ(shown, (std::vector<std::string>{"font", "paragraph", "paragraph"}));
}

// The Font launcher opens the font dialog the application registers; its OK
// formats the selection.
TEST_F(MainWindowTest, TheFontLauncherOpensTheFontDialog) {
  TfrmRibbonRichEditForm window;
  ShowLaidOut(window);
  QTest::keyClicks(window.RichEditControl, "abc");
  // Ctrl+A puts the typed text in before it selects, as a user's would.
  QTest::keyClick(window.RichEditControl, Qt::Key_A, Qt::ControlModifier);
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    EXPECT_EQ(AForm.windowTitle(), QStringLiteral("Font"));
    AForm.findChild<QLineEdit*>(QStringLiteral("cmbFontSize"))->setText(QStringLiteral("20"));
    AForm.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
  });
  window.Ribbon->SetActiveTab(MainWindowTab(window, "tabHome"));
  QToolButton* launcher = window.findChild<QToolButton*>(QStringLiteral("bmbHomeFont"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(launcher));
  QTest::mouseClick(launcher, Qt::LeftButton);
  EXPECT_EQ(runner.RunCount(), 1);
  TdxPieceTable* pieceTable = window.RichEditControl->DocumentModel()->MainPieceTable();
  EXPECT_EQ(pieceTable->Runs()->GetItem(0)->DoubleFontSize(), 40);
}

// Unhandled, the Paragraph launcher and Insert Symbol open the dialogs the
// application registered (the scripted runner cancels them).
TEST_F(MainWindowTest, TheParagraphLauncherAndInsertSymbolOpenTheirDialogs) {
  TfrmRibbonRichEditForm window;
  ShowLaidOut(window);
  std::vector<std::string> opened;
  TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
    opened.push_back(AForm.objectName().toStdString());
    AForm.reject();
  });
  window.Ribbon->SetActiveTab(MainWindowTab(window, "tabHome"));
  auto* paragraphGroup = window.findChild<TdxRibbonGroup*>(QStringLiteral("dxbHomeParagraph"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(paragraphGroup->Launcher()));
  QTest::mouseClick(paragraphGroup->Launcher(), Qt::LeftButton);
  window.findChild<QAction*>(QStringLiteral("acSymbol"))->trigger();
  EXPECT_EQ(opened, (std::vector<std::string>{"TdxRichEditParagraphDialogForm",
                                              "TdxRichEditSymbolDialogForm"}));
}

// Closing frees the window (the close box and Exit alike); destroying a
// window that never closed runs its destroy handler once.
TEST_F(MainWindowTest, CloseAndExitFreeTheWindow) {
  enum class TWay { CloseBox, Exit, AltF4 };
  for (const TWay way : {TWay::CloseBox, TWay::Exit, TWay::AltF4}) {
    QPointer<TfrmRibbonRichEditForm> window = new TfrmRibbonRichEditForm;
    ShowLaidOut(*window);
    if (way == TWay::Exit)
      window->acExit->trigger();
    else if (way == TWay::AltF4)
      QTest::keyClick(window->RichEditControl, Qt::Key_F4, Qt::AltModifier);
    else
      EXPECT_TRUE(window->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000)) << int(way);
  }
}

} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

// The dialogs' forms are registered with the application: the find key
// opens Find and Replace beside the window, the hyperlink key the
// Hyperlink dialog.
TEST(MainWindowDialogsTest, TheFindAndHyperlinkKeysOpenTheirDialogs) {
  EnsureMainWindowApplication();
  TfrmRibbonRichEditForm window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  TdxRichEditControl* editor = window.RichEditControl;
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
  IdxRichEditDialogForm* search = editor->DialogHost()->SearchForm();
  ASSERT_NE(search, nullptr);
  dynamic_cast<QWidget*>(search)->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  std::string shown;
  TdxScriptedModalRunner runner([&shown](TdxRichEditDialogFormBase& AForm) {
    shown = AForm.windowTitle().toStdString();
    AForm.CancelButton()->click();
  });
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(runner.RunCount(), 1);
  EXPECT_EQ(shown, "Insert Hyperlink");
}

} // namespace
} // namespace zendrel::test
