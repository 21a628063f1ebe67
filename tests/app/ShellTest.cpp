// The shell around the editor, offscreen: start-up settings, the save
// question on closing or replacing a document, contextual tabs, zoom, the
// settings and theme files (hostile ones too), recent lists and the
// backstage, file associations, colour pickers and key tips.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "app/ApplicationSettings.h"
#include "app/FileAssociations.h"
#include "app/MainWindow.h"
#include "app/RecentDocuments.h"
#include "app/RibbonOptionsForm.h"
#include "app/ribbon/ColorPicker.h"
#include "app/ribbon/Ribbon.h"
#include "dialogs/framework/DialogFormBase.h"
#include "engine/base/FileDialogs.h"
#include "engine/control/InnerControl.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/sections/PaperSize.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/server/ServerOptions.h"
#include "engine/views/RichEditView.h"
#include "platform/threads/Timer.h"
#include "tests/app/AppTestApplication.h"
#include "widgets/BasicAction.h"
#include "widgets/CustomRichEditControl.h"
#include "widgets/RichEditActions.h"
#include "widgets/RulerControls.h"

namespace zendrel::test {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string, not an error, so a check for some text in the
// result also fails when the file is missing.
std::string ReadWhole(const fs::path& APath) {
  std::ifstream in(APath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Makes the parent folders first, so a test can write into a configuration folder that no window
// has created yet. An existing file is replaced, not added to.
void WriteWhole(const fs::path& APath, const std::string& AText) {
  fs::create_directories(APath.parent_path());
  std::ofstream(APath, std::ios::binary) << AText;
}

// Every file under a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& AFolder) {
  // Keys are paths relative to the folder, so two snapshots of the same folder compare with a
  // plain ==, which covers names and bytes together. A missing folder gives an empty map, equal to
  // that of a folder without files.
  std::map<std::string, std::string> files;
  if (!fs::exists(AFolder))
    return files;
  // Subfolders are walked but not recorded themselves: a folder that merely bears a settings
  // file's name leaves no entry, while a regular file written anywhere below would show up in the
  // comparison.
  for (const auto& entry : fs::recursive_directory_iterator(AFolder))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), AFolder).string()] = ReadWhole(entry.path());
  return files;
}

// Scripted choosers: the save chooser answers Answer (empty cancels).
class ShellDialogs : public InterfacedObject, public IdxFileDialogService {
public:
  // Counts the call before looking at the answer, so a cancelled chooser counts too, and a test
  // can tell "never asked" (0) from "asked and cancelled" (1).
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
  bool ConfirmWarning(const String&) override { return false; }
  // Keeps the text and returns at once, where a real box would wait in its own event loop for a
  // click that no test here makes.
  int32_t ShowErrorMessage(const String& AText) override {
    Errors.push_back(AText);
    return 1;
  }
  // Shared by the open and the save chooser. A test that runs both in turn has to set it again
  // before each.
  String Answer;
  int Opens = 0, Saves = 0;
  std::vector<String> Errors;
};

// Goes through UTF-16, so the name does not depend on the narrow encoding of the platform.
String ToText(const fs::path& APath) {
  return String(APath.u16string());
}

// Gives each test a window environment of its own: a folder named after the suite and the test, a
// clock that moves when told to, scripted choosers, and a question handler that notes each
// question and gives the current Answer. These are installed as process-wide settings, so SetUp
// and TearDown must stay a pair. Tests drive the real main window and then look at its widgets,
// its document model and the files it left in Config() and Data().
class ShellTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureAppTestApplication();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    Folder = AppTestFolder() / (std::string(info->test_suite_name()) + "." + info->name());
    // Clears what an earlier run left, so a window in a test that writes no settings first starts
    // without any. This has to come before a window is made.
    fs::remove_all(Folder);
    SetAppTestFolders(Folder);
    // The process-wide clock points at a member of the fixture from here on, until TearDown takes
    // it away again.
    Clock::SetInstance(&Time);
    SetFileDialogService(Dialogs.Get());
    // Answer is read when the question is asked, not when the handler is set, so a test can change
    // it between two actions and keep the same handler.
    SetQuestionHandler([this](QWidget*, const QString& AText) {
      Questions << AText;
      return Answer;
    });
  }
  // Runs after the test body's local windows are gone and before the fixture's members are. The
  // global clock must let go of Time here, or later code would read a destroyed object.
  void TearDown() override {
    SetDefaultAppTestAnswers();
    SetFileDialogService(nullptr);
    Clock::SetInstance(nullptr);
    SetAppTestFolders(AppTestFolder() / "default");
  }
  fs::path Config() const { return Folder / "config"; }
  fs::path Data() const { return Folder / "data"; }
  void Show(TfrmRibbonRichEditForm& AWindow) { ShowAppTestWindow(AWindow); }
  // Typed characters may still be pending in the control when keyClicks returns. The manual clock
  // does not move by itself, so it is advanced and the input flushed: on return the text is in the
  // document and the modified flag can be checked.
  void Type(TfrmRibbonRichEditForm& AWindow, const char* AText) {
    QTest::keyClicks(AWindow.RichEditControl, AText);
    Time.Advance(101);
    AWindow.RichEditControl->FlushPendingTextInput();
  }
  // Looks at the first section alone, which is enough for the new documents checked here. For a
  // loaded file it says nothing about later sections.
  static TdxRichEditPaperKind PaperKind(TfrmRibbonRichEditForm& AWindow) {
    return AWindow.RichEditControl->DocumentModel()->Sections()->First()->Page()->PaperKind();
  }
  static bool Modified(TfrmRibbonRichEditForm& AWindow) {
    return AWindow.RichEditControl->DocumentModelModified();
  }

  fs::path Folder;
  ManualClock Time;
  // The reference held here keeps the service alive while the global setting uses it. Tests reach
  // the counters and the answer through the same object.
  IntfPtr<ShellDialogs> Dialogs{new ShellDialogs};
  TdxQuestionAnswer Answer = TdxQuestionAnswer::No;
  QStringList Questions;
};

// Built from the path the compiler saw, going up from tests/app to tests, so the tests need the
// source tree to be where it was when they were built.
const fs::path RtfFixture = fs::path(__FILE__).parent_path().parent_path() / "tools" /
                            "zendrel-dump" / "fixtures" / "rich-pages.rtf";

// ---- Start-up ----

TEST_F(ShellTest, WithoutSettingsTheWindowStartsOnTheDefaults) {
  // SetUp has emptied the folder, so there is no registry.ini and no settings.ini: what shows here
  // are the values built into the program.
  TfrmRibbonRichEditForm window;
  Show(window);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Untitled - Zendrel"));
  EXPECT_EQ(window.Ribbon->ActiveTab()->objectName(), QStringLiteral("rtFile"));
  EXPECT_EQ(PaperKind(window), TdxRichEditPaperKind::A4);
  EXPECT_FALSE(Modified(window));
  EXPECT_TRUE(window.RichEditControl->HorizontalRuler()->isVisible());
  EXPECT_TRUE(window.RichEditControl->VerticalRuler()->isVisible());
  EXPECT_EQ(window.RichEditControl->ActiveViewType(), TdxRichEditViewType::PrintLayout);
  // The window is still open, so the file comes from start-up and not from closing.
  // TheSaveQuestionGuardsClosing relies on this too, by taking its snapshot after the window
  // shows.
  EXPECT_TRUE(fs::exists(Config() / "registry.ini"));
  // Help goes with the first style other than 2007, which start-up applies.
  for (const char* hidden : {"rtReferences", "rtReview", "rtHelp"})
    EXPECT_FALSE(window.Ribbon->IsTabVisible(window.findChild<TdxRibbonTab*>(hidden))) << hidden;
  EXPECT_FALSE(window.dxbQAT->isVisible());
  // Above and below the ribbon are one radio pair, whatever the toolbar.
  EXPECT_TRUE(window.acQATAboveRibbon->isChecked());
  // Moves the position while the toolbar itself is hidden: the choice has to be kept and both
  // radio items updated, yet the toolbar must not appear because of it.
  window.acQATBelowRibbon->trigger();
  EXPECT_TRUE(window.QATBelowRibbon());
  EXPECT_TRUE(window.acQATBelowRibbon->isChecked());
  EXPECT_FALSE(window.acQATAboveRibbon->isChecked());
  EXPECT_FALSE(window.dxbQAT->isVisible());
  EXPECT_EQ(window.RichEditControl->Options()->DocumentSaveOptions()->DefaultFormat(),
            TdxRichEditDocumentFormat::OpenXml);
}

TEST_F(ShellTest, TheRegistryFileGivesRulersViewAndPageSize) {
  // Each case is a piece of the [Zendrel] section with the state the window must show. The cases
  // also cover odd values: HorizontalRuler=5 counts as on, ActiveViewType=7 falls back to print
  // layout, and "letter" in lower case still finds Letter.
  struct TCase {
    const char* Values;
    bool HorizontalRuler;
    bool VerticalRuler;
    TdxRichEditViewType View;
    TdxRichEditPaperKind Paper;
  };
  // The rulers are those shown: the draft view has no vertical ruler, the
  // simple view none.
  const TCase cases[] = {
      {"HorizontalRuler=0\n", false, true, TdxRichEditViewType::PrintLayout,
       TdxRichEditPaperKind::A4},
      {"HorizontalRuler=5\nVerticalRuler=0\nActiveViewType=7\n", true, false,
       TdxRichEditViewType::PrintLayout, TdxRichEditPaperKind::A4},
      {"ActiveViewType=2\nPaperSize=letter\n", true, false, TdxRichEditViewType::Draft,
       TdxRichEditPaperKind::Letter},
      {"ActiveViewType=1\nPaperSize=Envelope DL\nHorizontalRuler=1\n", false, false,
       TdxRichEditViewType::Simple, TdxRichEditPaperKind::DLEnvelope},
      // An unknown name leaves the new document's own size.
      {"PaperSize=Folio\n", true, true, TdxRichEditViewType::PrintLayout,
       TdxRichEditPaperKind::Letter},
  };
  for (const TCase& c : cases) {
    // Written anew for each case, as the window of the case before has had the chance to write its
    // own values into the same file.
    WriteWhole(Config() / "registry.ini", std::string("[Zendrel]\n") + c.Values);
    TfrmRibbonRichEditForm window;
    Show(window);
    TdxRichEditControl* editor = window.RichEditControl;
    // Visibility on screen and the stored option are checked apart, because they can differ. In
    // the simple view with HorizontalRuler=1 no ruler is seen, but the option must not be Hidden,
    // or the ruler would stay away after a change to print layout.
    EXPECT_EQ(editor->HorizontalRuler()->isVisible(), c.HorizontalRuler) << c.Values;
    EXPECT_EQ(editor->VerticalRuler()->isVisible(), c.VerticalRuler) << c.Values;
    // Only a ruler the file hides is hidden; the others are the view's.
    EXPECT_EQ(editor->Options()->HorizontalRuler()->Visibility() ==
                  TdxRichEditRulerVisibility::Hidden,
              std::string(c.Values).find("HorizontalRuler=0") != std::string::npos)
        << c.Values;
    EXPECT_EQ(window.RichEditControl->ActiveViewType(), c.View) << c.Values;
    EXPECT_EQ(PaperKind(window), c.Paper) << c.Values;
    EXPECT_FALSE(Modified(window)) << c.Values;
    // The size is no step to undo, in the first document and in a new one.
    EXPECT_FALSE(window.RichEditControl->DocumentModel()->History()->CanUndo()) << c.Values;
    // Puts text straight into the model, so that an empty document afterwards proves the new one
    // has replaced it. The fixture's default answer, No, lets the text go if the window asks.
    window.RichEditControl->DocumentModel()->MainPieceTable()->InsertText(0, u"typed", false);
    window.FindAction(QStringLiteral("acNewDocument"))->trigger();
    // The new document takes its size when the control is next idle.
    EXPECT_TRUE(QTest::qWaitFor([&] {
      return window.RichEditControl->DocumentModel()->MainPieceTable()->IsEmpty() &&
             PaperKind(window) == c.Paper;
    })) << c.Values;
    // Applying the page size changes the section, and if that change went into the history, Undo
    // in an untouched new document would take the page size away.
    EXPECT_FALSE(window.RichEditControl->DocumentModel()->History()->CanUndo()) << c.Values;
  }
}

// Print layout shows both rulers, draft the horizontal one, the simple
// view none; the View tab's ruler buttons are enabled and checked as the
// rulers show, and a ruler the user hid stays hidden in every view and in
// the next run, wherever the window was closed.
TEST_F(ShellTest, EachViewShowsItsRulersAndTheRulerButtonsSwitchThem) {
  struct TCase {
    const char* View;
    bool Horizontal;
    bool Vertical;
  };
  // In the loop below a view's expected ruler flags serve twice, as "shown" and as "button
  // enabled": while the user has hidden nothing, the two go together.
  const TCase views[] = {{"bbSimpleView", false, false},
                         {"bbDraftView", true, false},
                         {"bbPrintLayoutView", true, true}};
  const auto button = [](TfrmRibbonRichEditForm& AWindow, const char* AName) {
    auto* item = AWindow.findChild<TdxRibbonButton*>(QLatin1String(AName));
    EXPECT_NE(item, nullptr) << AName;
    return item;
  };
  // The enabled and checked states of the buttons are refreshed by an idle update, not by the
  // click itself. Scheduling that update, running the queue and handling the events makes them
  // current, so expectRuler can read them at once.
  const auto click = [&](TfrmRibbonRichEditForm& AWindow, const char* AName) {
    QTest::mouseClick(button(AWindow, AName), Qt::LeftButton);
    TdxActionIdleUpdater::Instance().Schedule();
    UIThreadQueue::Instance().ProcessQueue();
    QApplication::processEvents();
  };
  // What the user sees of one ruler: the window, the room it takes from
  // the page and its button.
  const auto expectRuler = [&](TfrmRibbonRichEditForm& AWindow, bool AHorizontal, bool AShown,
                               bool AEnabled, const std::string& AWhere) {
    TdxRichEditControl* editor = AWindow.RichEditControl;
    QWidget* ruler = AHorizontal ? static_cast<QWidget*>(editor->HorizontalRuler())
                                 : static_cast<QWidget*>(editor->VerticalRuler());
    const char* name = AHorizontal ? "bbHorizontalRuler" : "bbVerticalRuler";
    EXPECT_EQ(ruler->isVisible(), AShown) << name << " " << AWhere;
    // The space between the view's own padding and the start of the page area is what the ruler
    // takes up. It must equal the ruler's height or width when shown and be 0 when hidden, which
    // catches a hidden ruler that leaves an empty strip behind.
    const TRect padding = editor->InnerControlObject()->ActiveView()->ActualPadding();
    const int room = AHorizontal ? editor->ViewPixelArea().Top - padding.Top
                                 : editor->ViewPixelArea().Left - padding.Left;
    EXPECT_EQ(room, AShown ? (AHorizontal ? ruler->height() : ruler->width()) : 0)
        << name << " " << AWhere;
    EXPECT_EQ(button(AWindow, name)->isEnabled(), AEnabled) << name << " " << AWhere;
    EXPECT_EQ(button(AWindow, name)->isChecked(), AShown) << name << " " << AWhere;
  };
  {
    TfrmRibbonRichEditForm window;
    Show(window);
    // The buttons are clicked with real mouse events, so their tab must be the active one and its
    // widgets exposed before the first click.
    window.Ribbon->SetActiveTab(window.findChild<TdxRibbonTab*>(QStringLiteral("rtView")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(button(window, "bbSimpleView")));
    for (const TCase& c : views) {
      click(window, c.View);
      expectRuler(window, true, c.Horizontal, c.Horizontal, c.View);
      expectRuler(window, false, c.Vertical, c.Vertical, c.View);
    }
    // Hidden in draft, hidden in print layout too; back with one click.
    click(window, "bbDraftView");
    // From here on "shown" and "enabled" part: a ruler the user has hidden keeps its button
    // enabled, unchecked, so that it can be brought back. A ruler that the view doesn't have
    // leaves the button disabled.
    click(window, "bbHorizontalRuler");
    expectRuler(window, true, false, true, "hidden in draft");
    click(window, "bbPrintLayoutView");
    expectRuler(window, true, false, true, "hidden in draft, print layout");
    expectRuler(window, false, true, true, "hidden in draft, print layout");
    // Leaves the two rulers in opposite states, horizontal shown and vertical hidden, so the next
    // run can tell whether each was stored for itself.
    click(window, "bbHorizontalRuler");
    click(window, "bbVerticalRuler");
    expectRuler(window, true, true, true, "shown again");
    expectRuler(window, false, false, true, "vertical hidden");
    // Closing from the simple view is the hard case, as neither ruler is on screen then. If
    // closing stored what is visible instead of what the user chose, the next run would lose the
    // horizontal ruler as well.
    click(window, "bbSimpleView");
    window.close();
  }
  // The first window is gone by now, so all this one knows of the earlier choices has come through
  // the settings files.
  TfrmRibbonRichEditForm window;
  Show(window);
  EXPECT_EQ(window.RichEditControl->ActiveViewType(), TdxRichEditViewType::Simple);
  window.Ribbon->SetActiveTab(window.findChild<TdxRibbonTab*>(QStringLiteral("rtView")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(button(window, "bbPrintLayoutView")));
  click(window, "bbPrintLayoutView");
  expectRuler(window, true, true, true, "next run");
  expectRuler(window, false, false, true, "next run");
}

TEST_F(ShellTest, ARunWithADocumentNeverAppliesTheDefaultPageSize) {
  WriteWhole(Config() / "registry.ini", "[Zendrel]\nPaperSize=Envelope DL\n");
  // The path is handed over as a start-up argument, as when a file is opened with the program.
  TfrmRibbonRichEditForm window({QString::fromStdString(RtfFixture.string())});
  Show(window);
  EXPECT_NE(PaperKind(window), TdxRichEditPaperKind::DLEnvelope);
  window.FindAction(QStringLiteral("acNewDocument"))->trigger();
  // The page size of a new document is set at idle time, and there is no event that says it was
  // not set. A fixed wait gives the idle step its chance to go wrong before the check.
  QTest::qWait(50);
  EXPECT_NE(PaperKind(window), TdxRichEditPaperKind::DLEnvelope);
}

// ---- Closing ----

TEST_F(ShellTest, TheSaveQuestionGuardsClosing) {
  // How the save goes once the question was answered Yes. None is for the cases that never get as
  // far as a chooser.
  enum class TSave { None, Good, Cancelled, Failing };
  struct TCase {
    // The first case pairs an unmodified document with the answer Cancel: if the question were
    // asked after all, the window would stay open and the case would fail twice.
    bool Modified;
    TdxQuestionAnswer Answer;
    TSave Save;
    bool StaysOpen;
    bool Asked;
  };
  const TCase cases[] = {
      {false, TdxQuestionAnswer::Cancel, TSave::None, false, false},
      {true, TdxQuestionAnswer::Cancel, TSave::None, true, true},
      {true, TdxQuestionAnswer::No, TSave::None, false, true},
      {true, TdxQuestionAnswer::Yes, TSave::Good, false, true},
      {true, TdxQuestionAnswer::Yes, TSave::Cancelled, true, true},
      {true, TdxQuestionAnswer::Yes, TSave::Failing, true, true},
  };
  int number = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(number);
    // The number goes up after use, so the folder and the trace above carry the same one: a
    // failure in trace 3 left its files in case3.
    const fs::path folder = Folder / ("case" + std::to_string(number++));
    // Every case has folders of its own, so a saved.docx or an ini file from one case can't
    // satisfy the checks of the next.
    SetAppTestFolders(folder);
    // A regular file where the failing save expects a folder. No path below it can be created, so
    // the save fails whatever rights the tests run with.
    WriteWhole(folder / "not-a-folder", "x");
    const fs::path target =
        c.Save == TSave::Failing ? folder / "not-a-folder" / "a.docx" : folder / "saved.docx";
    Dialogs->Answer = c.Save == TSave::Cancelled ? String() : ToText(target);
    Questions.clear();
    Answer = c.Answer;
    // On the heap and watched by a QPointer, because a window that really closes destroys itself.
    // The pointer then turns null, which is how the test tells closed from merely hidden.
    QPointer<TfrmRibbonRichEditForm> window = new TfrmRibbonRichEditForm;
    Show(*window);
    if (c.Modified)
      Type(*window, "text");
    // Taken after start-up has written its files, so a difference later on can come from the
    // attempt to close alone.
    const auto before = Snapshot(folder / "config");
    window->close();
    // The event loop has to run before the closed window is destroyed. Checked right after
    // close(), the pointer could still be set.
    QTest::qWait(20);
    EXPECT_EQ(Questions.size(), c.Asked ? 1 : 0);
    if (c.Asked)
      EXPECT_EQ(Questions.value(0), QStringLiteral("Do you want to save changes to Document?"));
    EXPECT_EQ(!window.isNull(), c.StaysOpen);
    if (c.StaysOpen) {
      EXPECT_TRUE(window->isVisible());
      EXPECT_TRUE(Modified(*window));
      // Nothing is written while the window stays.
      EXPECT_EQ(Snapshot(folder / "config"), before);
      Answer = TdxQuestionAnswer::No;
      // A window that refused to close still exists, and nobody but the test is left to delete it.
      delete window.data();
    } else {
      // Closing writes all three files, even in the first case, where the user did nothing.
      for (const char* file : {"registry.ini", "settings.ini", "RecentDocuments.ini"})
        EXPECT_TRUE(fs::exists(folder / "config" / file)) << file;
    }
    // The failing target lies elsewhere and a cancelled chooser gives no name, so this file may
    // exist in the Good case alone.
    EXPECT_EQ(fs::exists(folder / "saved.docx"), c.Save == TSave::Good);
  }
}

TEST_F(ShellTest, NewOpenAndExitAskBeforeDroppingAModifiedDocument) {
  TfrmRibbonRichEditForm window;
  Show(window);
  Type(window, "kept");
  Answer = TdxQuestionAnswer::Cancel;
  window.FindAction(QStringLiteral("acNewDocument"))->trigger();
  // A real file stands ready although the chooser must not be reached. If Open went ahead in spite
  // of Cancel, the file would load and both the open count and the modified check below would show
  // it.
  Dialogs->Answer = ToText(RtfFixture);
  window.FindAction(QStringLiteral("acOpenDocument"))->trigger();
  window.acExit->trigger();
  // One question for each of New, Open and Exit. A second question for the same action, or none,
  // changes the count.
  EXPECT_EQ(Questions.size(), 3);
  EXPECT_EQ(Dialogs->Opens, 0);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(Modified(window));
  Answer = TdxQuestionAnswer::No;
  window.FindAction(QStringLiteral("acNewDocument"))->trigger();
  EXPECT_EQ(Questions.size(), 4);
  EXPECT_FALSE(Modified(window));
  // An empty document still has one run, the one that ends its paragraph, so 1 means that the
  // typed text is gone.
  EXPECT_EQ(window.RichEditControl->DocumentModel()->MainPieceTable()->Runs()->Count(), 1);
}

// With Ctrl+O the question comes before the file chooser, where a user may
// already be typing the file name: typed characters never answer it (a "n"
// would drop the changes), a click does. Through the real message box.
TEST_F(ShellTest, AFileNameTypedIntoTheSaveQuestionNeverAnswersIt) {
  TfrmRibbonRichEditForm window;
  Show(window);
  Type(window, "kept");
  // Without a handler the window shows its real message box, the thing to be tested here.
  SetQuestionHandler(nullptr);
  Dialogs->Answer = ToText(RtfFixture);
  QString text;
  // Starts as the failing value, so that a driver that never met the box can't pass for a box that
  // withstood the typing.
  bool typedAnswered = true;
  bool asked = false;
  QTimer driver;
  driver.setInterval(0);
  // The key click that opens the box doesn't return until the box is closed. The timer fires
  // inside the box's own event loop, the one place from which the test can type and click
  // meanwhile.
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The simulated keys and clicks can let the timer fire again while this function still runs,
    // so asked is set before the first key and later ticks return here.
    if (!box || asked)
      return;
    asked = true;
    text = box->text();
    // Keys go where a user's would: to the focused button, or to the box itself when nothing in it
    // has the focus.
    QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
    // The text contains y, n and c, the first letters of Yes, No and Cancel, and spaces, which
    // press a focused button in Qt. The separate Space tries that once more at the end.
    QTest::keyClicks(focus, "notes yes copy.docx");
    QTest::keyClick(focus, Qt::Key_Space);
    // A typed answer presses its button at once and clicks it a moment
    // later: no button may be down, and the box stays.
    typedAnswered = !box->isVisible() || Dialogs->Opens != 0;
    for (QAbstractButton* button : box->buttons())
      typedAnswered = typedAnswered || button->isDown();
    // Also ends the wait of the key click below. Without it the box would stay open and the test
    // would hang.
    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
  });
  driver.start();
  QTest::keyClick(window.RichEditControl, Qt::Key_O, Qt::ControlModifier);
  driver.stop();
  // Puts back the same handler as SetUp, so that a question asked later in the test is recorded
  // instead of waiting in a box no one clicks.
  SetQuestionHandler([this](QWidget*, const QString& AText) {
    Questions << AText;
    return Answer;
  });
  ASSERT_TRUE(asked);
  EXPECT_EQ(text, QStringLiteral("Do you want to save changes to Document?"));
  EXPECT_FALSE(typedAnswered);
  // The click on No went on to the chooser and the file.
  EXPECT_EQ(Dialogs->Opens, 1);
  EXPECT_FALSE(Modified(window));
  EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("rich-pages.rtf")))
      << window.windowTitle().toStdString();
}

// ---- Contextual tabs and zoom ----

TEST_F(ShellTest, ContextualTabsFollowTheSelectionUnderTheirColours) {
  TfrmRibbonRichEditForm window;
  Show(window);
  TdxRibbon* ribbon = window.Ribbon;
  const auto visible = [&](const char* ATab) {
    return ribbon->IsTabVisible(window.findChild<TdxRibbonTab*>(ATab));
  };
  EXPECT_FALSE(visible("rtTableToolsLayout"));
  EXPECT_FALSE(visible("rtPictureTools"));
  TdxDocumentModel* model = window.RichEditControl->DocumentModel();
  // The table and the caret position go into one update, so the window learns of both together and
  // sees the caret inside the finished table.
  model->BeginUpdate();
  model->MainPieceTable()->InsertTable(0, 1, 2);
  model->Selection()->SetInterval(0, 0);
  model->EndUpdate();
  QApplication::processEvents();
  EXPECT_TRUE(visible("rtTableToolsLayout"));
  EXPECT_TRUE(visible("rtTableToolsDesign"));
  EXPECT_FALSE(visible("rtPictureTools"));
  EXPECT_FALSE(visible("rtHeaderAndFooterTools"));

  // A floating picture anchored in the cell: both contexts.
  const fs::path picture = Folder / "picture.png";
  QImage image(32, 24, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  ASSERT_TRUE(image.save(QString::fromStdString(picture.string())));
  Dialogs->Answer = ToText(picture);
  window.FindAction(QStringLiteral("acPicture"))->trigger();
  EXPECT_EQ(Dialogs->Opens, 1);
  QApplication::processEvents();
  // The positions computed below are those of the main text, so its piece table must be the active
  // one before the selection is set.
  model->SetActivePieceTable(model->MainPieceTable(), nullptr);
  int32_t anchor = -1;
  TdxPieceTable* main = model->MainPieceTable();
  // Runs carry no position of their own here, so the lengths of the runs before are added up:
  // after runs of length 1 and 1, an anchor as third run stands at position 2. The value -1 means
  // that none was found.
  for (int32_t i = 0, position = 0; i < main->Runs()->Count(); ++i) {
    if (dynamic_cast<TdxFloatingObjectAnchorRun*>(main->Runs()->GetItem(i)))
      anchor = position;
    position += main->Runs()->GetItem(i)->Length();
  }
  ASSERT_GE(anchor, 0);
  // Selects exactly the anchor's one position. It lies inside the table cell, which is why both
  // sets of tabs are expected.
  model->Selection()->SetInterval(anchor, anchor + 1);
  QApplication::processEvents();
  EXPECT_TRUE(visible("rtPictureTools"));
  EXPECT_TRUE(visible("rtTableToolsLayout"));

  // The band over a contextual tab is its context's colour.
  TdxRibbonTab* home = window.findChild<TdxRibbonTab*>("tabHome");
  // Makes Home the last ordinary tab in use before the contextual one, which is the tab the end of
  // the test expects to come back.
  window.Ribbon->SetActiveTab(home);
  window.Ribbon->SetActiveTab(window.findChild<TdxRibbonTab*>("rtPictureTools"));
  QTabBar* bar = ribbon->TabBar();
  // Taken while the picture tab is active, as its band is read from the painted pixels and not
  // from a property.
  const QImage tabs = bar->grab().toImage();
  int pictureTab = -1;
  // Looked up by caption among the visible tabs, since the index in the bar shifts with the
  // contextual tabs that are hidden.
  for (int i = 0; i < bar->count(); ++i)
    if (bar->isTabVisible(i) && bar->tabText(i) == QStringLiteral("Format"))
      pictureTab = i;
  ASSERT_GE(pictureTab, 0);
  // Halfway across the tab and one pixel below its upper edge, away from the caption and the
  // rounded corners. The image is in device pixels, hence the factor at the check: at a ratio of 2
  // the point (40, 1) is read at (80, 2).
  const QPoint band =
      bar->tabRect(pictureTab).topLeft() + QPoint(bar->tabRect(pictureTab).width() / 2, 1);
  EXPECT_EQ(tabs.pixelColor(band * tabs.devicePixelRatio()), QColor(Qt::magenta));
  EXPECT_EQ(ribbon->ContextCaption(ribbon->FindContext(QStringLiteral("Picture Tools"))),
            QStringLiteral("Picture Tools"));

  // The end of the document is outside both the table and the picture, so one move must close both
  // contexts.
  model->Selection()->SetInterval(main->DocumentEndLogPosition(), main->DocumentEndLogPosition());
  QApplication::processEvents();
  EXPECT_FALSE(visible("rtPictureTools"));
  EXPECT_FALSE(visible("rtTableToolsLayout"));
  // Leaving the picture and the table goes back to the tab the user came
  // from, not to the Settings tab beside the contextual tabs.
  EXPECT_EQ(ribbon->ActiveTab(), home);
}

// Guards against the table tabs waiting for a click: a table the Insert
// Table dialog puts in shows them at once, with the caret in its first cell.
TEST_F(ShellTest, ATableJustInsertedShowsTheTableTabs) {
  TfrmRibbonRichEditForm window;
  Show(window);
  const auto visible = [&](const char* ATab) {
    return window.Ribbon->IsTabVisible(window.findChild<TdxRibbonTab*>(ATab));
  };
  ASSERT_FALSE(visible("rtTableToolsLayout"));
  // Has to exist before the action runs: the dialog is modal, so the runner presses OK from inside
  // it, and the table gets the dialog's own default size.
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    AForm.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
  });
  window.FindAction(QStringLiteral("acInsertTableForm"))->trigger();
  QApplication::processEvents();
  // Stops here when the dialog inserted nothing, as the tab checks would then fail for the wrong
  // reason.
  ASSERT_GT(window.RichEditControl->DocumentModel()->MainPieceTable()->Tables()->Count(), 0);
  EXPECT_TRUE(visible("rtTableToolsLayout"));
  EXPECT_TRUE(visible("rtTableToolsDesign"));
}

TEST_F(ShellTest, TheZoomSliderFollowsTheViewWithinTenToFiveHundredPercent) {
  TfrmRibbonRichEditForm window;
  Show(window);
  TdxRichEditView* view = window.RichEditControl->InnerControlObject()->ActiveView();
  EXPECT_EQ(window.bsZoom->text(), QStringLiteral("100 %"));
  // Sets the zoom on the view and not on the slider, to see the limit applied there: 6.0 becomes
  // 5.0, and slider and caption follow with 500.
  view->SetZoomFactor(6.0f);
  EXPECT_FLOAT_EQ(view->ZoomFactor(), 5.0f);
  EXPECT_EQ(window.tbZoom->value(), 500);
  EXPECT_EQ(window.bsZoom->text(), QStringLiteral("500 %"));
  window.tbZoom->setValue(37);
  EXPECT_NEAR(view->ZoomFactor(), 0.37f, 1e-6);
  // The number is padded to three places, so the caption for 37 begins with a space and the status
  // bar doesn't shift as the zoom changes.
  EXPECT_EQ(window.bsZoom->text(), QStringLiteral(" 37 %"));
  // Halves go to the even neighbour.
  view->SetZoomFactor(0.125f);
  // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true halves. Rounding halves up
  // would give 13 and 38, cutting off 12 and 37: it takes both values to tell the rules apart.
  EXPECT_EQ(window.tbZoom->value(), 12);
  view->SetZoomFactor(0.375f);
  EXPECT_EQ(window.tbZoom->value(), 38);
  // The slider stops at 10 %: no zoom of 0.
  window.tbZoom->setValue(0);
  EXPECT_EQ(window.tbZoom->value(), 10);
  EXPECT_NEAR(view->ZoomFactor(), 0.1f, 1e-6);
  // Ctrl+wheel-style zooms from the editor show at once.
  window.FindAction(QStringLiteral("acZoomIn"))->trigger();
  // Uses the same rounding of halves as above, so the check holds whatever step the action takes.
  EXPECT_EQ(window.tbZoom->value(), static_cast<int>(std::nearbyint(view->ZoomFactor() * 100)));
}

// ---- Settings and themes ----

TEST_F(ShellTest, TheDefaultPageSizeComboWritesAndAppliesAtOnce) {
  TfrmRibbonRichEditForm window;
  Show(window);
  // Gives the document some content, so the size is seen to reach a document in use and not just
  // an empty one.
  Type(window, "x");
  QComboBox* combo = window.dxBarPaperSize;
  EXPECT_FALSE(combo->isEditable());
  const int index = combo->findText(QStringLiteral("Envelope DL"));
  ASSERT_GE(index, 0);
  combo->setCurrentIndex(index);
  // Setting the index from code doesn't emit activated, which Qt keeps for a choice made by the
  // user, so the test sends it itself.
  emit combo->activated(index);
  EXPECT_EQ(PaperKind(window), TdxRichEditPaperKind::DLEnvelope);
  EXPECT_TRUE(Modified(window));
  EXPECT_EQ(window.PaperSize, QStringLiteral("Envelope DL"));
  // Read from disk while the window is still open: the value must have been written by the choice,
  // not by closing.
  const TdxSettingsFile registry(QString::fromStdString((Config() / "registry.ini").string()));
  EXPECT_EQ(registry.ReadString(QStringLiteral("Zendrel"), QStringLiteral("PaperSize"), {}),
            QStringLiteral("Envelope DL"));
  // A new empty document takes the stored size too.
  Answer = TdxQuestionAnswer::No;
  window.FindAction(QStringLiteral("acNewDocument"))->trigger();
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return PaperKind(window) == TdxRichEditPaperKind::DLEnvelope; }, 2000));
  // The stored size is part of what a new document starts with. If it counted as a change, closing
  // an untouched document would ask to save it.
  EXPECT_FALSE(Modified(window));
}

TEST_F(ShellTest, TheThemeFileSetsTheLookAndASavedThemeReturns) {
  {
    // Each window lives in a block of its own, so it is gone before the next settings file is
    // written and the next window reads it.
    TfrmRibbonRichEditForm window;
    Show(window);
    // Start-up applies the 2019 style: the backstage, not a menu.
    EXPECT_EQ(window.RibbonStyle(), TdxRibbonStyle::rs2019);
    EXPECT_EQ(window.Ribbon->ApplicationButton()->menu(), nullptr);
    EXPECT_TRUE(window.TabAero());
  }
  WriteWhole(Config() / "settings.ini", "[Theme]\nRibbonStyle=0\n");
  {
    TfrmRibbonRichEditForm window;
    Show(window);
    EXPECT_EQ(window.RibbonStyle(), TdxRibbonStyle::rs2007);
    EXPECT_EQ(window.Ribbon->ApplicationButton()->menu(), window.ApplicationMenu);
    EXPECT_FALSE(window.TabAero());
    EXPECT_EQ(window.ColorSchemeName(), QStringLiteral("Blue"));
    // Searched by the data behind the entry, not by its caption.
    const int black = window.scgiLookAndFeel->findData(QStringLiteral("Black"));
    window.scgiLookAndFeel->setCurrentIndex(black);
    emit window.scgiLookAndFeel->activated(black);
    EXPECT_EQ(window.ColorSchemeName(), QStringLiteral("Black"));
    EXPECT_EQ(window.Ribbon->palette().color(QPalette::Window), QColor(0x53, 0x53, 0x53));
    // Closing is what stores the chosen scheme here. The next window must find Black together with
    // the 2007 style that came from the file.
    window.close();
  }
  {
    TfrmRibbonRichEditForm window;
    Show(window);
    EXPECT_EQ(window.ColorSchemeName(), QStringLiteral("Black"));
    EXPECT_EQ(window.SkinName(), QStringLiteral("Black"));
    EXPECT_EQ(window.RibbonStyle(), TdxRibbonStyle::rs2007);
  }
  // Values out of range keep the current ones; names ignore case.
  WriteWhole(Config() / "settings.ini",
             "[theme]\nribboncolor=silver\nRibbonStyle=9\nLFKind=-1\nLFNative=1\n");
  TfrmRibbonRichEditForm window;
  Show(window);
  // The lower-case section, key and value are all accepted. The bad numbers are dropped one by
  // one: style 9 leaves the 2019 style of start-up and kind -1 leaves the standard look, while the
  // good colour beside them still applies.
  EXPECT_EQ(window.ColorSchemeName(), QStringLiteral("Silver"));
  EXPECT_EQ(window.RibbonStyle(), TdxRibbonStyle::rs2019);
  EXPECT_EQ(window.LookAndFeelKind(), TcxLookAndFeelKind::lfStandard);
  // The look follows the colour scheme, never the stored native flag.
  EXPECT_FALSE(window.NativeStyle());
  // "Save Theme" writes at once.
  window.dxBSaveTheme->click();
  // The 2019 style is stored as 5, not the 9 that was refused, and the native flag is written as 0
  // although the file had 1: saving takes what is in force, not what was read.
  const std::string saved = ReadWhole(Config() / "settings.ini");
  EXPECT_NE(saved.find("RibbonStyle=5"), std::string::npos) << saved;
  EXPECT_NE(saved.find("LFNative=0"), std::string::npos) << saved;
}

TEST_F(ShellTest, HostileSettingsFilesGiveTheDefaultsAndAWarning) {
  struct TCase {
    const char* Name;
    std::string Content; // empty: a folder of the file's name
  };
  // The section and key are valid and the padding consists of semicolons, which start a comment in
  // INI files, so the size alone is the reason to refuse it.
  std::string large = "[Zendrel]\nPaperSize=Letter\n";
  large.append(1024 * 1024, ';');
  const TCase cases[] = {
      {"over 1 MB", large},
      {"invalid UTF-8", "[Zendrel]\nPaperSize=Letter\xff\xfe\n"},
      {"binary", std::string("[Zendrel]\nPaperSize=Letter\n\0\x01\x02", 30)},
      {"a folder", ""},
      {"unreadable", "[Zendrel]\nPaperSize=Letter\n"},
  };
  // The file contents all ask for Letter, while the window must come up in A4. A file read in
  // spite of its damage therefore shows in the page size. The binary case states its length, 27
  // characters of text and 3 bytes after them, as a plain literal would end at the zero byte.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const bool unreadable = std::string(c.Name) == "unreadable";
    // The superuser reads any file.
    if (unreadable && ::geteuid() == 0)
      continue;
    // Removes what the case before left, including folders that bear a file's name and files
    // without any permissions, since either would get in the way of writing the next set.
    fs::remove_all(Config());
    for (const char* file : {"registry.ini", "settings.ini", "RecentDocuments.ini"}) {
      if (c.Content.empty())
        fs::create_directories(Config() / file);
      else
        WriteWhole(Config() / file, c.Content);
      if (unreadable)
        fs::permissions(Config() / file, fs::perms::none);
    }
    // An unreadable file gives an empty string both times, and the folders of the folder case give
    // no entries, so the comparison after closing works for these cases too.
    const auto before = Snapshot(Config());
    ::testing::internal::CaptureStderr();
    {
      // Made, shown and closed within the captured stretch, so warnings from loading and from
      // saving both end up in the text checked below.
      TfrmRibbonRichEditForm window;
      Show(window);
      EXPECT_EQ(PaperKind(window), TdxRichEditPaperKind::A4);
      EXPECT_EQ(window.RibbonStyle(), TdxRibbonStyle::rs2019);
      EXPECT_EQ(window.RecentDocuments()->RecentDocuments().Items().size(), 0u);
      // A normal close writes all three files. With a refused one it must not, or the user's
      // damaged but perhaps repairable file would be lost.
      window.close();
    }
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    for (const char* file : {"registry.ini", "settings.ini", "RecentDocuments.ini"})
      EXPECT_NE(warnings.find((Config() / file).string()), std::string::npos) << file;
    // The refused files are left as they were.
    EXPECT_EQ(Snapshot(Config()), before);
  }
}

// ---- Recent documents ----

TEST(RecentDocumentsTest, APathOpenedTwiceIsOneItemOnTop) {
  // Needs no window: the controller is used by itself, and Items() lists the newest entry first.
  TdxRibbonRecentDocumentsController recent;
  recent.Add(QStringLiteral("/docs/A.docx"));
  recent.Add(QStringLiteral("/docs/b.docx"));
  recent.Add(QStringLiteral("/docs/A.docx"));
  // Case matters here: another name is another file.
  recent.Add(QStringLiteral("/docs/a.docx"));
  const auto& items = recent.RecentDocuments().Items();
  // Four calls make three items. The second A.docx moves the existing one up instead of adding
  // another, which leaves b.docx last.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Hint, QStringLiteral("/docs/a.docx"));
  EXPECT_EQ(items[1].Hint, QStringLiteral("/docs/A.docx"));
  EXPECT_EQ(items[1].Caption(), QStringLiteral("A.docx"));
  EXPECT_EQ(items[1].Description(), QStringLiteral(" \u00BB docs \u00BB A.docx"));
  // The three files share one folder, so the folder list has one entry. A file directly below the
  // root then gives "/" and not an empty path.
  ASSERT_EQ(recent.RecentPaths().Items().size(), 1u);
  EXPECT_EQ(recent.RecentPaths().Items()[0].Caption(), QStringLiteral("docs"));
  recent.Add(QStringLiteral("/top.txt"));
  EXPECT_EQ(recent.RecentPaths().Items()[0].Hint, QStringLiteral("/"));
}

TEST(RecentDocumentsTest, TheNewestNineteenStayAndSurviveAReload) {
  const fs::path file = AppTestFolder() / "recent-reload" / "RecentDocuments.ini";
  fs::remove_all(file.parent_path());
  fs::create_directories(file.parent_path());
  TdxRibbonRecentDocumentsController recent;
  recent.SetMaxCount(19);
  // Pins number 0 and then adds 1 to 19, which makes 20 items for 19 places. Number 0 has to go,
  // so number 1 is the last one left.
  recent.Add(QStringLiteral("/d/0.docx"));
  recent.RecentDocuments().SetPinned(0, true);
  for (int i = 1; i < 20; ++i)
    recent.Add(QStringLiteral("/d/%1.docx").arg(i));
  // The oldest goes even though pinned.
  ASSERT_EQ(recent.RecentDocuments().Items().size(), 19u);
  EXPECT_EQ(recent.RecentDocuments().Items().back().Hint, QStringLiteral("/d/1.docx"));
  // A name with what INI files and their readers give meaning to.
  recent.Add(QString::fromUtf8("/d/\u00E4 \u00F6,x;y=z\"q\\ [s] #1 %20.docx"));
  // The item with the special name is now at the top and /d/1.docx has dropped out, so index 3 is
  // /d/17.docx, after the special name, 19 and 18.
  recent.RecentDocuments().SetPinned(3, true);
  ASSERT_TRUE(recent.SaveToIniFile(QString::fromStdString(file.string())));
  // In the file the numbers run from oldest to newest, the reverse of the list: /d/2.docx has 0,
  // /d/19.docx has 17, and the special name added last has 18. Its umlauts must stand there as
  // plain UTF-8, not as escapes.
  const std::string text = ReadWhole(file);
  EXPECT_NE(text.find("0=/d/2.docx"), std::string::npos) << text;
  EXPECT_NE(text.find("17=/d/19.docx"), std::string::npos) << text;
  EXPECT_NE(text.find("\u00E4 \u00F6"), std::string::npos) << text;

  TdxRibbonRecentDocumentsController loaded;
  loaded.SetMaxCount(19);
  loaded.LoadFromIniFile(QString::fromStdString(file.string()));
  const auto& items = loaded.RecentDocuments().Items();
  ASSERT_EQ(items.size(), 19u);
  // Order, names and pins must all survive. One pin in the middle also shows a list that was
  // reversed or shifted by one on the way.
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].Hint, recent.RecentDocuments().Items()[i].Hint);
    EXPECT_EQ(items[i].Pinned, i == 3);
  }
  EXPECT_EQ(loaded.RecentPaths().Items().size(), 1u);
}

TEST(RecentDocumentsTest, ADamagedCountReadsOnlyTheLastNumbersAndSkipsEmptyPaths) {
  const fs::path file = AppTestFolder() / "recent-count" / "RecentDocuments.ini";
  // With 25 entries and room for 19, reading starts at 25 - 19 = 6. Leaving out number 20 makes a
  // gap inside the range that is read, which must not turn into an item with an empty path.
  std::string text = "[RecentDocuments]\nCount=25\n";
  for (int i = 0; i < 25; ++i)
    if (i != 20)
      text += std::to_string(i) + "=/d/" + std::to_string(i) + ".rtf\n";
  text += "[RecentPaths]\nCount=2147483647\n2147483646=/far\n";
  WriteWhole(file, text);
  TdxRibbonRecentDocumentsController recent;
  recent.SetMaxCount(19);
  recent.LoadFromIniFile(QString::fromStdString(file.string()));
  const auto& items = recent.RecentDocuments().Items();
  // Numbers 6 to 24, 20 missing.
  ASSERT_EQ(items.size(), 18u);
  // The highest number is the newest entry, so 24 comes first and 6 last.
  EXPECT_EQ(items.front().Hint, QStringLiteral("/d/24.rtf"));
  EXPECT_EQ(items.back().Hint, QStringLiteral("/d/6.rtf"));
  // The count is the largest 32-bit integer, with its one entry at the last number below it.
  // Reading back from the count finds it after a few steps, while going up from 0 would take two
  // billion.
  ASSERT_EQ(recent.RecentPaths().Items().size(), 1u);
  EXPECT_EQ(recent.RecentPaths().Items()[0].Hint, QStringLiteral("/far"));
  // A count as low as an integer goes reads nothing.
  WriteWhole(file, "[RecentPaths]\nCount=-2147483647\n2147483646=/d\n");
  // In 32 bits, -2147483647 - 19 would wrap round to 2147483630, and a loop from there would meet
  // the entry 2147483646. The same controller is loaded again, so the empty list also shows that a
  // load replaces the earlier paths.
  recent.LoadFromIniFile(QString::fromStdString(file.string()));
  EXPECT_TRUE(recent.RecentPaths().Items().empty());
}

TEST_F(ShellTest, TheBackstageListsOpenedDocumentsAndItsFoldersRunOpenOrSaveAs) {
  // A copy inside the test's folder, so that the recent folder is one the test may save into
  // without touching the source tree.
  const fs::path copy = Folder / "docs" / "Pages.rtf";
  fs::create_directories(copy.parent_path());
  fs::copy_file(RtfFixture, copy);
  {
    TfrmRibbonRichEditForm window({QString::fromStdString(copy.string())});
    Show(window);
    window.Ribbon->ApplicationButton()->click();
    ASSERT_TRUE(window.IsBackstageVisible());
    // A document passed at start-up counts as opened, with no use of the chooser.
    ASSERT_EQ(window.bvgcRecentDocuments->count(), 1);
    EXPECT_EQ(window.bvgcRecentDocuments->item(0)->toolTip(),
              QString::fromStdString(copy.string()));
    // Pin it; the pin is saved with the window.
    window.bvgcRecentDocuments->item(0)->setCheckState(Qt::Checked);
    window.close();
  }
  const std::string saved = ReadWhole(Config() / "RecentDocuments.ini");
  // The one document in the list has number 0, and its pin is stored under a key made from that
  // number.
  EXPECT_NE(saved.find("0Pinned=1"), std::string::npos) << saved;

  // Started without a document, so the item and its check mark can only have come from the saved
  // file.
  TfrmRibbonRichEditForm window;
  Show(window);
  window.Ribbon->ApplicationButton()->click();
  ASSERT_EQ(window.bvgcRecentDocuments->count(), 1);
  EXPECT_EQ(window.bvgcRecentDocuments->item(0)->checkState(), Qt::Checked);
  EXPECT_TRUE(window.gbRecentDocumentsPane->isVisible());
  // A click opens the document and closes the backstage.
  window.bvgcRecentDocuments->itemClicked(window.bvgcRecentDocuments->item(0));
  EXPECT_FALSE(window.IsBackstageVisible());
  // A blank document has one run, so more than two means that the file's content has arrived.
  EXPECT_GT(window.RichEditControl->DocumentModel()->MainPieceTable()->Runs()->Count(), 2);

  // Save As offers folders only; a folder runs Save As.
  window.Ribbon->ApplicationButton()->click();
  window.bvtsSaveAs->click();
  // The 2019 style shows the large caption, naming the tab.
  EXPECT_TRUE(window.lbbvTabCaption2013->isVisible());
  EXPECT_FALSE(window.lbbvTabCaption2010->isVisible());
  EXPECT_EQ(window.lbbvTabCaption2013->text(), QStringLiteral("Save As"));
  // The first location, which is not a folder list, is hidden for Save As, and so the selection
  // must have moved on to row 1 by itself.
  EXPECT_TRUE(window.bvgcLocations->item(0)->isHidden());
  EXPECT_EQ(window.bvgcLocations->currentRow(), 1);
  EXPECT_TRUE(window.gbRecentPathsPane->isVisible());
  ASSERT_EQ(window.bvgcRecentPaths->count(), 1);
  Dialogs->Answer = ToText(Folder / "docs" / "Saved.docx");
  // Emits the list's own signal in place of a mouse click. The chooser then answers with the name
  // set just above.
  window.bvgcRecentPaths->itemClicked(window.bvgcRecentPaths->item(0));
  EXPECT_EQ(Dialogs->Saves, 1);
  EXPECT_TRUE(fs::exists(Folder / "docs" / "Saved.docx"));
  EXPECT_FALSE(window.IsBackstageVisible());
  // On Open, Browse runs Open; a cancelled chooser keeps the backstage.
  window.Ribbon->ApplicationButton()->click();
  window.bvtsOpen->click();
  Dialogs->Answer.clear();
  window.btnBrowsePath->click();
  // The count is 1 because opening from the recent list did not ask the chooser: this Browse is
  // its first use.
  EXPECT_EQ(Dialogs->Opens, 1);
}

TEST_F(ShellTest, EscapeLeavesTheBackstageAndKeysTypedThereMissTheDocument) {
  TfrmRibbonRichEditForm window;
  Show(window);
  window.Ribbon->ApplicationButton()->click();
  ASSERT_TRUE(window.IsBackstageVisible());
  // Takes whatever widget the backstage has given the focus to, as a user's key would go there
  // too.
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, Qt::Key_X);
  // If the letter had reached the editor, it might still be waiting as pending input and the
  // document would look unmodified. Flushing first makes the check mean something.
  window.RichEditControl->FlushPendingTextInput();
  EXPECT_FALSE(Modified(window));
  // The focus is looked up again, since the key before may have moved it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(window.IsBackstageVisible());
  EXPECT_EQ(QApplication::focusWidget(), window.RichEditControl);
}

// ---- File associations ----

TEST(FileAssociationsTest, TheExecLineQuotesAnyPathAndReadsBack) {
  // The paths hold the characters that have a meaning of their own in an Exec value: space, quote,
  // dollar sign, backquote, backslash and per cent sign. Each must be escaped going out and
  // restored coming back.
  for (const char* path : {"/usr/bin/zendrel", "/opt/my apps/zendrel", "/a\"b/$HOME/`x`/zendrel",
                           "/back\\slash/100%/zendrel"}) {
    const QString exec = DesktopExecLine(QString::fromUtf8(path));
    ASSERT_FALSE(exec.isEmpty()) << path;
    // The program stands in quotes and %f, the place for the file name, follows outside them.
    // Inside the quotes it would become part of the program's name.
    EXPECT_TRUE(exec.endsWith(QStringLiteral("\" %f"))) << exec.toStdString();
    EXPECT_EQ(DesktopExecProgram(exec), QString::fromUtf8(path)) << exec.toStdString();
  }
  // An entry takes one line, so a path with a line break can't be written and gives an empty
  // string.
  EXPECT_EQ(DesktopExecLine(QStringLiteral("/tmp/a\nb")), QString());
}

TEST_F(ShellTest, AssociationWritesSixValidEntriesAndRemoveLeavesOtherFiles) {
  const fs::path applications = Data() / "applications";
  // Files that belong to others, present before the first click. They have to come out of both
  // associating and removing with the same bytes.
  WriteWhole(applications / "mimeapps.list", "[Default Applications]\ntext/plain=other.desktop\n");
  WriteWhole(applications / "other.desktop",
             "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\n");
  const auto before = Snapshot(applications);
  TfrmRibbonRichEditForm window;
  // Set before the window shows, so that the entries point into the test's folder. The program
  // itself is never put there, as writing the entries does not need it.
  window.ExecutablePath = QString::fromStdString((Folder / "bin" / "zendrel").string());
  Show(window);
  EXPECT_FALSE(window.dxAssociate->isChecked());
  EXPECT_TRUE(window.dxRemoveAssociate->isChecked());
  window.dxAssociate->click();
  EXPECT_TRUE(window.dxAssociate->isChecked());
  EXPECT_FALSE(window.dxRemoveAssociate->isChecked());
  int count = 0;
  const TdxFileAssociation* associations = FileAssociations(count);
  ASSERT_EQ(count, 6);
  // The validator is an optional tool. Where it isn't installed, the path is empty and the text
  // checks alone decide.
  const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  for (int i = 0; i < count; ++i) {
    const fs::path entry =
        applications / ("Zendrel." + std::string(associations[i].Extension) + "File.desktop");
    ASSERT_TRUE(fs::exists(entry)) << entry;
    const std::string text = ReadWhole(entry);
    EXPECT_NE(text.find(std::string("Comment=") + associations[i].Description), std::string::npos);
    EXPECT_NE(text.find("NoDisplay=true"), std::string::npos);
    EXPECT_NE(
        text.find("Icon=" + (Data() / "Mirvane Software" / "Zendrel" / "zendrel.png").string()),
        std::string::npos);
    EXPECT_NE(text.find("Exec=\"" + (Folder / "bin" / "zendrel").string() + "\" %f"),
              std::string::npos)
        << text;
    if (validator.isEmpty())
      continue;
    QProcess check;
    check.start(validator, {QString::fromStdString(entry.string())});
    // Ends the wait after ten seconds, and stops the test there, because an exit code means
    // nothing before the process has finished.
    ASSERT_TRUE(check.waitForFinished(10000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
  }
  EXPECT_NE(ReadWhole(applications / "Zendrel.rtfFile.desktop").find("application/rtf;text/rtf;"),
            std::string::npos);
  // The witness: the same file name elsewhere reads associated, another not.
  EXPECT_TRUE(ReadFileAssociation(QStringLiteral("/elsewhere/ZENDREL")));
  // The name counts, without regard to case or folder, but it must match as a whole: zendrel2
  // merely begins like it.
  EXPECT_FALSE(ReadFileAssociation(QStringLiteral("/elsewhere/zendrel2")));
  // Associating adds entries but leaves the user's choice of default programs as it was.
  EXPECT_EQ(ReadWhole(applications / "mimeapps.list"), before.at("mimeapps.list"));

  window.dxRemoveAssociate->click();
  EXPECT_FALSE(window.dxAssociate->isChecked());
  EXPECT_TRUE(window.dxRemoveAssociate->isChecked());
  EXPECT_FALSE(fs::exists(Data() / "Mirvane Software" / "Zendrel" / "zendrel.png"));
  auto after = Snapshot(applications);
  // The desktop's own cache is rebuilt by its tool; it is not ours to keep.
  after.erase("mimeinfo.cache");
  // Compares the whole maps: all the new entries must be gone, and the two files from before must
  // still be there byte for byte.
  EXPECT_EQ(after, before);
  EXPECT_FALSE(ReadFileAssociation(window.ExecutablePath));
}

// ---- Colour pickers ----

TEST(ColorPickerTest, ShadesFollowTheThemeColoursBrightness) {
  EnsureAppTestApplication();
  const auto names = [](const QColor& AColor) {
    QStringList shades;
    for (const QColor& shade : ColorShades(AColor))
      shades << shade.name().toUpper();
    return shades.join(QLatin1Char(' '));
  };
  // White has nowhere to go but darker. The shades keep 90, 75, 50, 25 and 10 per cent of 255 with
  // the fraction cut off: 229.5 gives E5 and 25.5 gives 19.
  EXPECT_EQ(names(QColor(0xFF, 0xFF, 0xFF)),
            QStringLiteral("#E5E5E5 #BFBFBF #7F7F7F #3F3F3F #191919"));
  // Black can only get lighter, to 50, 65, 75, 85 and 95 per cent of 255: 165.75 gives A5 and
  // 242.25 gives F2.
  EXPECT_EQ(names(QColor(0, 0, 0)), QStringLiteral("#7F7F7F #A5A5A5 #BFBFBF #D8D8D8 #F2F2F2"));
  const std::array<QColor, 5> middle = ColorShades(QColor(0x4F, 0x81, 0xBD));
  // Shades need not all differ. For this middling blue the second and third come out the same, so
  // code can't use a shade's colour to find its place.
  EXPECT_EQ(middle[1], middle[2]);
  EXPECT_NE(middle[0], middle[1]);
  EXPECT_EQ(ColorCaption(QColor(Qt::red)), QStringLiteral("red"));
  // A colour without a name is written as a dollar sign with blue first and red last: red C0,
  // green 10 and blue 01 give $0110C0.
  EXPECT_EQ(ColorCaption(QColor(0xC0, 0x10, 0x01)), QStringLiteral("$0110C0"));
}

TEST_F(ShellTest, PickedColoursReachTheirActions) {
  TfrmRibbonRichEditForm window;
  Show(window);
  Type(window, "abc");
  TdxDocumentModel* model = window.RichEditControl->DocumentModel();
  // The colour goes to the selected text, so all three letters are selected and run 0 can be
  // checked afterwards.
  model->Selection()->SetInterval(0, 3);
  QApplication::processEvents();
  auto* menu = window.findChild<QMenu*>(QStringLiteral("ppmFontColor"));
  ASSERT_NE(menu, nullptr);
  auto* gallery = menu->findChild<QWidget*>(QStringLiteral("ColorGallery"));
  ASSERT_NE(gallery, nullptr);
  TColorPickerController& picker = *window.FFontColorPicker;
  // The groups are the theme colours, their shades, the standard colours and the custom ones. Ten
  // theme colours with five shades each make the 50 in group 1.
  const auto swatches = [&](int AGroup) { return picker.Swatches(AGroup); };
  EXPECT_EQ(swatches(0).size(), 10);
  EXPECT_EQ(swatches(1).size(), 50);
  EXPECT_EQ(swatches(2).size(), 10);
  EXPECT_TRUE(swatches(3).isEmpty());
  // The menu isn't open, so isVisible() would be false for everything in it. isVisibleTo asks
  // whether the header would show if the gallery did.
  EXPECT_FALSE(picker.CustomColorsHeader()->isVisibleTo(gallery));
  // The default map's first accent, with its shades below it.
  EXPECT_EQ(swatches(0)[2]->property("Color").value<QColor>(), QColor(0x8C, 0xB4, 0xD2));
  auto* action = static_cast<TdxRichEditControlAlphaColorValueAction*>(
      window.FindAction(QStringLiteral("acFontColor")));
  // Matched by colour and tooltip, not by index, so the order of the standard colours may change.
  QToolButton* red = nullptr;
  for (QToolButton* swatch : swatches(2))
    if (swatch->property("Color").value<QColor>() == QColor(0xFF, 0, 0) &&
        swatch->toolTip() == "red")
      red = swatch;
  ASSERT_NE(red, nullptr);
  red->click();
  // The value is ARGB: FF for opaque, then red, green and blue. "No colour" is 0, fully
  // transparent, and so differs from black, which would be FF000000.
  EXPECT_EQ(action->Value(), 0xFFFF0000u);
  auto* run = static_cast<TdxTextRun*>(model->MainPieceTable()->Runs()->GetItem(0));
  EXPECT_EQ(run->ForeColor(), 0xFFFF0000u);
  gallery->findChild<QToolButton*>(QStringLiteral("NoColorButton"))->click();
  EXPECT_EQ(action->Value(), 0u);
  EXPECT_EQ(static_cast<TdxTextRun*>(model->MainPieceTable()->Runs()->GetItem(0))->ForeColor(), 0u);

  // Two custom colours, two swatches under their header.
  QColor next(0x12, 0x34, 0x56);
  // Captured by reference in the handler, so that changing it between the two triggers gives two
  // different custom colours through one handler.
  TColorPickerController::SetColorDialogHandler([&](QColor& AColor) {
    AColor = next;
    return true;
  });
  QAction* more = menu->findChild<QAction*>(QStringLiteral("MoreColorsButton"));
  ASSERT_NE(more, nullptr);
  more->trigger();
  next = QColor(0x65, 0x43, 0x21);
  more->trigger();
  // The handler is static and holds a reference to a local of this test, so it must be taken out
  // before the test ends.
  TColorPickerController::SetColorDialogHandler(nullptr);
  EXPECT_EQ(swatches(3).size(), 2);
  EXPECT_TRUE(picker.CustomColorsHeader()->isVisibleTo(gallery));
  // Each trigger adds a swatch, but the action holds the last colour chosen, made opaque.
  EXPECT_EQ(action->Value(), 0xFF654321u);
  // The setup dialog's answers set the spacing; Cancel changes nothing.
  TColorPickerController::SetSetupDialogHandler([](bool& AHorizontal, bool& AVertical) {
    AHorizontal = true;
    AVertical = true;
    return true;
  });
  menu->findChild<QAction*>(QStringLiteral("ColorDialogSetup"))->trigger();
  TColorPickerController::SetSetupDialogHandler(nullptr);
  // Both answers were true, and true means no gap: the distances between columns and between
  // shades go to 0.
  EXPECT_EQ(picker.HorizontalItemSpacing(), 0);
  EXPECT_EQ(picker.ShadesVerticalSpacing(), 0);
}

// Regression: the maps were defined and only the first was ever used;
// nothing listed them or could choose another.
TEST_F(ShellTest, TheColourMapGalleryListsTheMapsAndAChosenMapGivesTheThemeColours) {
  TfrmRibbonRichEditForm window;
  Show(window);
  TColorPickerController& picker = *window.FFontColorPicker;
  QListWidget* maps = picker.ColorMapGallery();
  ASSERT_EQ(maps, window.findChild<QListWidget*>(QStringLiteral("rgiColorTheme")));
  // The window's galleries never show; the pickers keep the first map.
  EXPECT_FALSE(maps->isVisible());
  int count = 0;
  const TColorMapInfo* infos = ColorMaps(count);
  ASSERT_EQ(maps->count(), count);
  // The strip's squares are as high as a line of text, so the expected positions are computed from
  // the font and not fixed.
  const int size = QFontMetrics(QApplication::font()).height();
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(maps->item(i)->text(), QLatin1String(infos[i].Name));
    // A strip of the map's eight theme colours, a pixel apart.
    const QImage strip = maps->item(i)->icon().pixmap(QSize(8 * size + 7, size)).toImage();
    // Eight squares and seven gaps of one pixel: at a size of 16 that is 8 * 16 + 7 = 135.
    ASSERT_EQ(strip.width(), 8 * size + 7) << i;
    // Reads the centre of each square, to stay clear of the gaps. At a size of 16, column 2 starts
    // at 2 * 17 = 34 and is read at 42. The mask drops the alpha byte, which the map's colours
    // don't have.
    for (int column = 0; column < 8; ++column)
      EXPECT_EQ(strip.pixelColor(column * (size + 1) + size / 2, size / 2).rgb() & 0xFFFFFF,
                infos[i].ThemeColors[static_cast<size_t>(column)])
          << i << " " << column;
  }
  EXPECT_EQ(maps->currentRow(), 0);
  const auto themeColour = [&](int AColumn) {
    return picker.Swatches(0)[AColumn]->property("Color").value<QColor>().rgb() & 0xFFFFFF;
  };
  // The four points are the centres of the quarters of the large glyph, taken as 32 by 32 pixels.
  // The small one is checked for its size alone.
  const auto glyphQuarters = [&] {
    EXPECT_EQ(picker.ColorMapGlyph(false).size(), QSize(16, 16));
    const QImage glyph = picker.ColorMapGlyph(true).toImage();
    return std::array<QRgb, 4>{glyph.pixel(8, 8) & 0xFFFFFF, glyph.pixel(24, 8) & 0xFFFFFF,
                               glyph.pixel(8, 24) & 0xFFFFFF, glyph.pixel(24, 24) & 0xFFFFFF};
  };
  EXPECT_EQ(themeColour(2), 0x8CB4D2u);
  EXPECT_EQ(glyphQuarters(), (std::array<QRgb, 4>{0x8CB4D2, 0x8B0000, 0xFF0000, 0x0000FF}));
  // A click on "Theme1" rebuilds the theme colours, their shades and the glyph.
  maps->setCurrentRow(1);
  // The first two theme columns are not part of the map, so its eight colours stand in columns 2
  // to 9 and column 2 shows entry 0.
  for (int column = 2; column < 10; ++column)
    EXPECT_EQ(themeColour(column), infos[1].ThemeColors[static_cast<size_t>(column - 2)]);
  // The shades lie row by row, ten to a row, so index 2 is the first shade below theme column 2.
  EXPECT_EQ(picker.Swatches(1)[2]->property("Color").value<QColor>(),
            ColorShades(QColor::fromRgb(infos[1].ThemeColors[0]))[0]);
  EXPECT_EQ(glyphQuarters(), (std::array<QRgb, 4>{0x1F497D, 0xEEECE1, 0x4F81BD, 0xC0504D}));
  // The change must replace the swatches. Adding the new ones to the old would double these
  // counts.
  EXPECT_EQ(picker.Swatches(0).size(), 10);
  EXPECT_EQ(picker.Swatches(1).size(), 50);
}

// ---- Key tips ----

TEST_F(ShellTest, AltShowsKeyTipsAndTypingThemRunsTheItem) {
  TfrmRibbonRichEditForm window;
  Show(window);
  Type(window, "abc");
  TdxDocumentModel* model = window.RichEditControl->DocumentModel();
  model->Selection()->SetInterval(0, 3);
  QWidget* editor = window.RichEditControl;
  // Alt pressed and released with no other key between is what brings up the tips. Alt held down
  // with a letter would be a shortcut instead.
  QTest::keyPress(editor, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(editor, Qt::Key_Alt);
  ASSERT_TRUE(window.Ribbon->KeyTipsShown());
  QStringList tips;
  for (QWidget* label : window.Ribbon->KeyTipLabels())
    tips << static_cast<QLabel*>(label)->text();
  EXPECT_TRUE(tips.contains(QStringLiteral("H"))) << tips.join(' ').toStdString();
  // Sent to the editor, which keeps the focus while the tips show: the ribbon has to take the key
  // before the editor does.
  QTest::keyClick(editor, Qt::Key_H);
  EXPECT_EQ(window.Ribbon->ActiveTab()->objectName(), QStringLiteral("tabHome"));
  // The first key chose a tab, so the labels are now those of that tab's items and the list is
  // collected anew.
  tips.clear();
  for (QWidget* label : window.Ribbon->KeyTipLabels())
    tips << static_cast<QLabel*>(label)->text();
  EXPECT_TRUE(tips.contains(QStringLiteral("1")));
  // "1" is Bold: it runs once, and the letter never reaches the text.
  QTest::keyClick(editor, Qt::Key_1);
  EXPECT_FALSE(window.Ribbon->KeyTipsShown());
  auto* run = static_cast<TdxTextRun*>(model->MainPieceTable()->Runs()->GetItem(0));
  // Bold works as a switch, so a second run of the item would turn it off again and be noticed
  // here.
  EXPECT_TRUE(run->FontBold());
  // The three letters were selected. Had "h" or "1" reached the editor, it would have replaced
  // them.
  EXPECT_EQ(model->MainPieceTable()->GetRunText(0), u"abc");
  // Esc hides them.
  QTest::keyPress(editor, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(editor, Qt::Key_Alt);
  EXPECT_TRUE(window.Ribbon->KeyTipsShown());
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_FALSE(window.Ribbon->KeyTipsShown());
  // So does a click.
  QTest::keyPress(editor, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(editor, Qt::Key_Alt);
  EXPECT_TRUE(window.Ribbon->KeyTipsShown());
  // A point well inside the editor, so the click falls on the document and not on the ribbon or a
  // tip.
  QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
  EXPECT_FALSE(window.Ribbon->KeyTipsShown());
}

// ---- Screenshots for review ----

TEST_F(ShellTest, ScreenshotsOfTheWindowTheBackstageAndAColourPicker) {
  const fs::path folder = fs::path(QT_TESTCASE_BUILDDIR) / "screenshots";
  fs::create_directories(folder);
  TfrmRibbonRichEditForm window;
  // Set before the window shows, so that it is laid out at the size the golden image was taken at.
  window.resize(1280, 800);
  Show(window);
  Type(window, "Zendrel");
  QTest::qWait(50);
  const QImage shot = window.grab().toImage();
  // The grabbed image is in device pixels. Divided by the ratio, it must have the size asked for.
  EXPECT_EQ(shot.size() / shot.devicePixelRatio(), QSize(1280, 800));
  EXPECT_TRUE(shot.save(QString::fromStdString((folder / "shell-window.png").string())));
  // Against the golden: at most 1 % of the pixels may differ by more than a
  // little (anti-aliasing, the caret).
  const QImage golden(QString::fromStdString(
      (fs::path(__FILE__).parent_path() / "golden" / "shell-window.png").string()));
  ASSERT_FALSE(golden.isNull());
  // Both images are brought to the same format without alpha, so that the pixels can be compared
  // directly.
  const QImage actual = shot.convertToFormat(QImage::Format_RGB32);
  const QImage expected = golden.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(actual.size(), expected.size());
  int differing = 0;
  for (int y = 0; y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x) {
      const QRgb a = actual.pixel(x, y);
      const QRgb e = expected.pixel(x, y);
      // The differences of the three channels are added up: 16 in each makes 48 and still passes,
      // 17 in each makes 51 and counts as a differing pixel.
      if (std::abs(qRed(a) - qRed(e)) + std::abs(qGreen(a) - qGreen(e)) +
              std::abs(qBlue(a) - qBlue(e)) >
          48)
        ++differing;
    }
  // For 1280 by 800 pixels the limit is 10240. The shot has been saved before this, so it can be
  // looked at when the check fails.
  EXPECT_LE(differing, actual.width() * actual.height() / 100) << differing;
  window.Ribbon->ApplicationButton()->click();
  EXPECT_TRUE(
      window.grab().toImage().save(QString::fromStdString((folder / "backstage.png").string())));
  window.HideBackstage();
  auto* menu = window.findChild<QMenu*>(QStringLiteral("ppmFontColor"));
  // The menu has not been opened and so has not been laid out. It needs its size before it is
  // grabbed.
  menu->adjustSize();
  EXPECT_TRUE(
      menu->grab().toImage().save(QString::fromStdString((folder / "color-picker.png").string())));
}

// ---- Options ----

TEST_F(ShellTest, TheOptionsDialogOpensOnTheRibbonsStyleAndAppliesItsChoice) {
  TfrmRibbonRichEditForm window;
  Show(window);
  struct TCase {
    TdxRibbonStyle Style;
    bool TabAero;
    const char* Shown;
  };
  // The dialog is expected to show the 365 and 2016 tablet styles under another name: without
  // TabAero as Office 2007, with it as Office 2010. The styles 2010 and 2013 appear as themselves.
  const TCase cases[] = {{TdxRibbonStyle::rs2010, true, "Office 2010"},
                         {TdxRibbonStyle::rsOffice365, false, "Office 2007"},
                         {TdxRibbonStyle::rs2016Tablet, true, "Office 2010"},
                         {TdxRibbonStyle::rs2013, true, "Office 2013"}};
  for (const TCase& c : cases) {
    window.SetRibbonStyle(c.Style);
    window.SetTabAero(c.TabAero);
    QString shown;
    // Queued before the dialog opens, because bbOptionsClick doesn't return until it closes. The
    // function runs inside the dialog's event loop, reads the combo box and rejects the form.
    QTimer::singleShot(0, [&] {
      auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      shown = form->findChild<QComboBox*>(QStringLiteral("cbRibbonStyle"))->currentText();
      EXPECT_FALSE(form->findChild<QComboBox*>(QStringLiteral("cbScreenTipStyle"))->isVisible());
      form->reject();
    });
    window.bbOptionsClick();
    EXPECT_EQ(shown, QLatin1String(c.Shown));
    // Cancelling must not apply the shown name: a window in the 365 style displays "Office 2007"
    // in the dialog and still has to be in the 365 style afterwards.
    EXPECT_EQ(window.RibbonStyle(), c.Style);
  }
  // OK applies the style and scheme; the hidden rows pass their values on.
  const TScreenTipOptions tips = window.ScreenTipOptions();
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    auto* style = form->findChild<QComboBox*>(QStringLiteral("cbRibbonStyle"));
    // As with the paper size box, the index set from code doesn't emit activated, so the signal is
    // sent by hand to let the dialog react to the new style before a scheme is chosen.
    style->setCurrentIndex(0);
    emit style->activated(0);
    auto* scheme = form->findChild<QComboBox*>(QStringLiteral("cbColorScheme"));
    scheme->setCurrentIndex(scheme->findText(QStringLiteral("Silver")));
    form->accept();
  });
  window.bbOptionsClick();
  EXPECT_EQ(window.RibbonStyle(), TdxRibbonStyle::rs2007);
  EXPECT_EQ(window.Ribbon->ApplicationButton()->menu(), window.ApplicationMenu);
  EXPECT_EQ(window.ColorSchemeName(), QStringLiteral("Silver"));
  // The screen tip rows are hidden, but accepting still writes their values back. They must come
  // out as they went in and not as the empty state of a hidden control.
  EXPECT_EQ(window.ScreenTipOptions().ShowScreenTips, tips.ShowScreenTips);
  EXPECT_EQ(window.ScreenTipOptions().ShowDescripitons, tips.ShowDescripitons);
  // A scheme the list lacks falls back to the first.
  TRibbonDemoOptionsForm form(&window);
  // The form is filled directly and never shown, as the fallback happens while the options load.
  // The style beside the unknown scheme must still be taken over.
  form.LoadOptions(QStringLiteral("Pink"), tips, TRibbonDemoStyle::rdsOffice2010, 1);
  EXPECT_EQ(form.cbColorScheme->currentIndex(), 0);
  EXPECT_EQ(form.cbRibbonStyle->currentText(), QStringLiteral("Office 2010"));
}

} // namespace
} // namespace zendrel::test
