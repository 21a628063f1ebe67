// Keys and input methods through Qt on the real editor window: the key
// table, typed text on the manual clock, shortcuts the window keeps from
// the application, Tab and Enter when the window does not want them, and
// an input method's committed text.
#include "widgets/KeyMapping.h"

#include <gtest/gtest.h>

#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/control/keyboard/KeyboardController.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "engine/views/RichEditView.h"
#include "platform/core/StringUtils.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/OfficeScrollbar.h"
#include "widgets/RichEditActions.h"

namespace zendrel::test {
namespace {

std::vector<TdxRichEditCommandId>& KeyInputCommands() {
  static std::vector<TdxRichEditCommandId> ids;
  return ids;
}

class KeyInputRecordingCommand : public TdxRichEditCommand {
public:
  KeyInputRecordingCommand(const TdxRichEditCommandClass& AClass, IdxRichEditControl* AControl)
      : TdxRichEditCommand(AControl), FId(AClass.Id) {}
  TdxRichEditCommandId GetId() const override { return FId; }
  void ForceExecute(IdxCommandUIState*) override { KeyInputCommands().push_back(FId); }

private:
  TdxRichEditCommandId FId;
};

const TdxRichEditCommandClass& KeyInputRecordingClass(TdxRichEditCommandId AId) {
  static std::deque<TdxRichEditCommandClass> classes;
  for (const TdxRichEditCommandClass& existing : classes)
    if (existing.Id == AId)
      return existing;
  classes.push_back({AId, u"KeyInputRecordingCommand",
                     [](const TdxRichEditCommandClass& AClass, IdxRichEditControl* AControl) {
                       return std::unique_ptr<TdxRichEditCommand>(
                           new KeyInputRecordingCommand(AClass, AControl));
                     }});
  return classes.back();
}

String KeyInputDocumentText(TdxRichEditControlBase& AControl) {
  TdxPieceTable* table = AControl.DocumentModel()->MainPieceTable();
  String text;
  for (int32_t i = 0; i < table->Runs()->Count() - 1; ++i)
    text += table->GetRunText(i);
  return text;
}

class KeyInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    Clock::SetInstance(&Time);
    KeyInputCommands().clear();
    Window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(Window.get());
    Control = new TdxRichEditControlBase(Window.get());
    Other = new QWidget(Window.get());
    Other->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(Control);
    layout->addWidget(Other);
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    Window->activateWindow();
    Control->setFocus();
    ASSERT_TRUE(WaitFor([&] { return Control->hasFocus(); }));
    Control->DocumentModel()->History()->Clear();
  }
  void TearDown() override {
    Window.reset();
    Clock::SetInstance(nullptr);
  }
  void Record(TdxRichEditCommandId AId) {
    Control->InnerControlObject()->RegisterCommand(KeyInputRecordingClass(AId));
  }
  String Text() { return KeyInputDocumentText(*Control); }

  ManualClock Time;
  std::unique_ptr<QWidget> Window;
  TdxRichEditControlBase* Control = nullptr;
  QWidget* Other = nullptr;
};

TEST(KeyMappingTest, QtKeysBecomeVirtualKeys) {
  struct TCase {
    int Key;
    bool Keypad;
    uint16_t Virtual;
  };
  const TCase cases[] = {
      {Qt::Key_B, false, 'B'},        {Qt::Key_7, false, '7'},
      {Qt::Key_5, true, 101},         {Qt::Key_Minus, true, 109},
      {Qt::Key_Minus, false, 189},    {Qt::Key_Clear, false, 12},
      {Qt::Key_Greater, false, 190},  {Qt::Key_Period, false, 190},
      {Qt::Key_Less, false, 188},     {Qt::Key_Plus, false, 187},
      {Qt::Key_Asterisk, false, '8'}, {Qt::Key_BracketRight, false, 221},
      {Qt::Key_F9, false, 120},       {Qt::Key_F12, false, 123},
      {Qt::Key_Return, false, 13},    {Qt::Key_Enter, true, 13},
      {Qt::Key_Backtab, false, 9},    {Qt::Key_Escape, false, 27},
      {Qt::Key_Insert, false, 45},    {Qt::Key_PageDown, false, 34},
      {Qt::Key_Eacute, false, 0},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(QtKeyToVirtualKey(c.Key, c.Keypad), c.Virtual) << std::hex << c.Key;
  EXPECT_EQ(QtModifiersToShiftState(Qt::ControlModifier | Qt::ShiftModifier),
            (TShiftState{TShiftStateItem::Ctrl, TShiftStateItem::Shift}));
}

TEST_F(KeyInputTest, TypedWordsGoInWhenTheFlushTimerFires) {
  ASSERT_TRUE(Control->FlushTimer()->Enabled());
  QTest::keyClicks(Control, "ab cd");
  EXPECT_EQ(Text(), u"");
  Time.Advance(101);
  EXPECT_EQ(Text(), u"ab cd");
  EXPECT_EQ(Control->DocumentModel()->History()->Count(), 2);
}

// Keys sent to the window while another widget holds the focus, as an X
// server without a window manager sends them: the timer runs while text
// waits and stops once it has gone in.
TEST_F(KeyInputTest, KeysWithoutTheFocusGoInWhenTheFlushTimerFires) {
  Other->setFocus();
  ASSERT_TRUE(WaitFor([&] { return Other->hasFocus(); }));
  ASSERT_FALSE(Control->FlushTimer()->Enabled());
  QTest::keyClicks(Control, "ab cd");
  EXPECT_EQ(Text(), u"");
  EXPECT_TRUE(Control->FlushTimer()->Enabled());
  Time.Advance(101);
  EXPECT_EQ(Text(), u"ab cd");
  EXPECT_FALSE(Control->FlushTimer()->Enabled());
  EXPECT_FALSE(Control->CaretBlinker()->CaretTimer()->Enabled());
}

TEST_F(KeyInputTest, ShortCutsReachTheirCommandsAndTheirKeysStayWithTheWindow) {
  Record(TdxRichEditCommandId::IncreaseFontSize);
  Record(TdxRichEditCommandId::SelectAll);
  Record(TdxRichEditCommandId::ToggleFontBold);
  QTest::keyClick(Control, Qt::Key_Greater, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(Control, Qt::Key_5, Qt::ControlModifier | Qt::KeypadModifier);
  QTest::keyClick(Control, Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(KeyInputCommands(),
            (std::vector<TdxRichEditCommandId>{TdxRichEditCommandId::IncreaseFontSize,
                                               TdxRichEditCommandId::SelectAll,
                                               TdxRichEditCommandId::ToggleFontBold}));
  // Ctrl+G has no shortcut: neither a window shortcut's key is taken nor a
  // character typed.
  QTest::keyClick(Control, Qt::Key_G, Qt::ControlModifier);
  Time.Advance(200);
  EXPECT_EQ(Text(), u"");
  for (const auto& [key, taken] : {std::pair{Qt::Key_B, true}, std::pair{Qt::Key_G, false}}) {
    QKeyEvent override(QEvent::ShortcutOverride, key, Qt::ControlModifier);
    override.ignore();
    QApplication::sendEvent(Control, &override);
    EXPECT_EQ(override.isAccepted(), taken) << key;
  }
}

TEST_F(KeyInputTest, TabAndEnterOnlyWhenTheWindowWantsThem) {
  Record(TdxRichEditCommandId::TabKey);
  Record(TdxRichEditCommandId::EnterKey);
  QTest::keyClick(Control, Qt::Key_Tab);
  QTest::keyClick(Control, Qt::Key_Return);
  EXPECT_EQ(KeyInputCommands().size(), 2u);
  EXPECT_TRUE(Control->hasFocus());

  KeyInputCommands().clear();
  Control->SetWantReturns(false);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(Control, &enter);
  EXPECT_FALSE(enter.isAccepted());
  Control->SetWantTabs(false);
  QTest::keyClick(Control, Qt::Key_Tab);
  EXPECT_TRUE(KeyInputCommands().empty());
  EXPECT_TRUE(Other->hasFocus());
  Time.Advance(200);
  EXPECT_EQ(Text(), u"");
}

TEST_F(KeyInputTest, AnInputMethodCommitIsOneUndoStep) {
  QInputMethodEvent preedit(QStringLiteral("にほ"), {});
  QApplication::sendEvent(Control, &preedit);
  Time.Advance(200);
  EXPECT_EQ(Text(), u"");
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("日本語"));
  QApplication::sendEvent(Control, &commit);
  Time.Advance(200);
  EXPECT_EQ(Text(), u"日本語");
  EXPECT_EQ(Control->DocumentModel()->History()->Count(), 1);
}

// Regression: the first key after a pause goes in at once and the rest of
// the word with the next flush; the two were separate undo steps, so Ctrl+Z
// took "ebra" and left the "z".
TEST_F(KeyInputTest, ATypedWordIsOneUndoStepHoweverItsFirstKeyWentIn) {
  struct TCase {
    const char* Typed;
    std::vector<const char16_t*> AfterEachUndo;
  };
  const TCase cases[] = {
      {"zebra", {u""}},
      {"zebra lion", {u"zebra ", u""}},
      {"ab cd ef", {u"ab cd ", u"ab ", u""}},
  };
  for (const TCase& c : cases) {
    Control->CreateNewDocument();
    Control->DocumentModel()->History()->Clear();
    // A pause first: the next key is no longer part of earlier typing.
    Time.Advance(1000);
    QTest::keyClicks(Control, c.Typed);
    Time.Advance(101);
    ASSERT_EQ(ToUtf8(Text()), c.Typed);
    for (const char16_t* expected : c.AfterEachUndo) {
      QTest::keyClick(Control, Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(Text(), expected) << c.Typed;
    }
    EXPECT_FALSE(Control->DocumentModel()->History()->CanUndo()) << c.Typed;
    for (size_t i = 0; i < c.AfterEachUndo.size(); ++i)
      QTest::keyClick(Control, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ToUtf8(Text()), c.Typed);
  }
}

// Regression: the typed text went in wherever the flush timer or a pause
// cut it, and a word cut that way undid letter by letter from its end:
// after "Hello. zebra" one undo left "Hello. zebr". Keys come 10 ms apart;
// each part ends with a pause that lets the timer flush, or is a key that
// moves the caret.
TEST_F(KeyInputTest, AWordCutByTheFlushIsStillOneUndoStep) {
  struct TCase {
    std::vector<const char*> Parts;
    int Pause;
    std::vector<const char16_t*> AfterEachUndo;
  };
  const TCase cases[] = {
      {{"Hello. ", "ze", "bra"}, 1000, {u"Hello. ", u"Hello.", u""}},
      {{"Hello. ", "z", "e", "bra"}, 150, {u"Hello. ", u"Hello.", u""}},
      {{"Hello ", "z", "ebra"}, 150, {u"Hello ", u""}},
      {{"Hello", "End", "ze", "bra"}, 150, {u"Hello", u""}},
      {{"0.", "8", "0"}, 150, {u"0.", u""}},
  };
  for (const TCase& c : cases) {
    Control->CreateNewDocument();
    Control->DocumentModel()->History()->Clear();
    Time.Advance(1000);
    std::string typed;
    for (const std::string part : c.Parts) {
      if (part == "End")
        QTest::keyClick(Control, Qt::Key_End);
      else
        for (char letter : part) {
          QTest::keyClicks(Control, QString(QChar(letter)));
          Time.Advance(10);
          typed += letter;
        }
      Time.Advance(c.Pause);
    }
    SCOPED_TRACE(typed);
    ASSERT_EQ(ToUtf8(Text()), typed);
    for (const char16_t* expected : c.AfterEachUndo) {
      QTest::keyClick(Control, Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(Text(), expected);
    }
    EXPECT_FALSE(Control->DocumentModel()->History()->CanUndo());
    for (size_t i = 0; i < c.AfterEachUndo.size(); ++i)
      QTest::keyClick(Control, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ToUtf8(Text()), typed);
  }
}

// A word typed inside a run splits it first: the split, the word's first
// key and the rest of it still undo together.
TEST_F(KeyInputTest, AWordTypedIntoTextIsOneUndoStep) {
  QTest::keyClicks(Control, "ac");
  Time.Advance(101);
  SelectRange(*Control, 1, 1);
  Time.Advance(1000);
  QTest::keyClicks(Control, "xyz");
  Time.Advance(101);
  ASSERT_EQ(Text(), u"axyzc");
  QTest::keyClick(Control, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(), u"ac");
}

TEST_F(KeyInputTest, FocusRunsTheTimersAndTheLeavingFocusFlushes) {
  QTest::keyClicks(Control, "ab");
  Other->setFocus();
  ASSERT_TRUE(WaitFor([&] { return Other->hasFocus(); }));
  // Regression: text typed just before the focus left waited for it to
  // come back.
  EXPECT_EQ(Text(), u"ab");
  EXPECT_FALSE(Control->FlushTimer()->Enabled());
  EXPECT_FALSE(Control->CaretBlinker()->CaretTimer()->Enabled());
  Control->setEnabled(false);
  EXPECT_FALSE(Control->VerticalScrollBarControl()->isEnabled());
  EXPECT_FALSE(Control->HorizontalScrollBarControl()->isEnabled());
}

// Regression: a ribbon click keeps the focus in the window, and the text
// typed just before it went in after the command: select all then made
// it replace the whole document. What was typed goes in first.
TEST_F(KeyInputTest, TextTypedBeforeARibbonCommandGoesInBeforeIt) {
  QTest::keyClicks(Control, "tail");
  Time.Advance(101);
  SelectRange(*Control, 0, 0);
  Time.Advance(1000);
  QTest::keyClicks(Control, "ab");
  TdxRichEditControlSelectAll selectAll;
  selectAll.SetControl(Control);
  selectAll.trigger();
  EXPECT_EQ(Text(), u"abtail");
  Time.Advance(101);
  EXPECT_EQ(Text(), u"abtail");
  EXPECT_EQ(Control->DocumentModel()->Selection()->Length(), 7);
}

// Regression: Ctrl+Home from the end brought the first row to the view's
// top and left the first page's top margin hidden above it.
TEST(KeyScrollTest, CtrlHomeShowsTheFirstPageFromItsTop) {
  EnsureApplication();
  std::string body;
  for (int i = 0; i < 120; ++i)
    body += "Line " + std::to_string(i) + "\\par ";
  TdxRichEditControlBase control;
  control.resize(600, 500);
  LoadRtf(control, "{\\rtf1\\ansi\\margt1440 " + body + "}");
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  TdxRichEditView* view = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    view = control.InnerControlObject()->ActiveView();
    return ShowsPages(control, view);
  }));
  TdxPageViewInfoGenerator* generator = view->PageViewInfoGenerator();
  // Down to the end and back up by the row: the first row is in view but the
  // page's top is not. Then from the end in one step.
  for (bool throughRows : {true, false}) {
    SCOPED_TRACE(throughRows ? "row by row" : "from the end");
    QTest::keyClick(&control, Qt::Key_End, Qt::ControlModifier);
    ASSERT_GT(generator->TopInvisibleHeight(), 0);
    if (throughRows) {
      QTest::keyClick(&control, Qt::Key_Home, Qt::ControlModifier);
      for (int i = 0; i < 12; ++i)
        QTest::keyClick(&control, Qt::Key_Down);
      QTest::keyClick(&control, Qt::Key_PageDown);
      QTest::keyClick(&control, Qt::Key_PageDown);
      for (int i = 0; i < 40; ++i)
        QTest::keyClick(&control, Qt::Key_Up);
    }
    QTest::keyClick(&control, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(control.DocumentModel()->Selection()->End(), 0);
    EXPECT_EQ(generator->TopInvisibleHeight(), 0);
  }
}

// Regression: after Ctrl+End the thumb stayed at the top (after Ctrl+Home
// at the bottom), and a click on the down arrow then threw the view back
// to the first page. Every jump of the view moves the thumb with it.
TEST(KeyScrollTest, TheThumbFollowsEveryJumpAndItsArrowStepsFromThere) {
  EnsureApplication();
  TdxRichEditControlBase control;
  control.resize(600, 500);
  LoadRtf(control, LettersRtf(62));
  ShowLaidOut(control);
  control.activateWindow();
  control.setFocus();
  ASSERT_TRUE(WaitFor([&] { return control.hasFocus(); }));
  TdxRichEditView* view = control.InnerControlObject()->ActiveView();
  TdxOfficeScrollbar* bar = control.VerticalScrollBarControl();
  // Where the thumb stands, from 0 (top) to 1 (bottom), and the first page
  // the view shows.
  const auto thumb = [&] { return double(bar->value()) / std::max(1, bar->maximum()); };
  const auto shownPage = [&] {
    TdxRichEditView::TSuspendFormattingGuard held(view);
    return view->PageViewInfos()->First()->Page()->PageIndex();
  };
  const auto clickDownArrow = [&] {
    // The style puts the down arrow, a square as wide as the bar, at its end.
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      QPoint(bar->width() / 2, bar->height() - bar->width() / 2));
  };
  struct TCase {
    const char* Jump;
    std::function<void()> Run;
    bool AtEnd;
  };
  const TCase cases[] = {
      {"Ctrl+End", [&] { QTest::keyClick(&control, Qt::Key_End, Qt::ControlModifier); }, true},
      {"Ctrl+Home", [&] { QTest::keyClick(&control, Qt::Key_Home, Qt::ControlModifier); }, false},
      {"typing at the end, Ctrl+Home, undo",
       [&] {
         QTest::keyClick(&control, Qt::Key_End, Qt::ControlModifier);
         // The next shortcut puts the typed text in first.
         QTest::keyClicks(&control, "x");
         QTest::keyClick(&control, Qt::Key_Home, Qt::ControlModifier);
         QTest::keyClick(&control, Qt::Key_Z, Qt::ControlModifier);
       },
       true},
      {"a load", [&] { LoadRtf(control, LettersRtf(62)); }, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Jump);
    c.Run();
    ASSERT_TRUE(WaitFor([&] { return !control.IsControlUpdateLocked(); }));
    QCoreApplication::processEvents();
    const int page = shownPage();
    EXPECT_EQ(page >= 60, c.AtEnd) << page;
    if (c.AtEnd)
      EXPECT_GT(thumb(), 0.95);
    else
      EXPECT_LT(thumb(), 0.05);
    clickDownArrow();
    EXPECT_GE(shownPage(), page) << "one line down, not back to the top";
    EXPECT_LE(shownPage(), page + 1);
  }
}

// Regression: on a long file just opened, Ctrl+End moved the caret but not
// the view, which stayed on the first page until the next key: the caret's
// page was laid out for it, and the layout going on packed that page's rows
// away (it lay far from the view) before the caret read them.
TEST(KeyScrollTest, CtrlEndWhileTheLayoutRunsShowsTheEnd) {
  EnsureApplication();
  TdxRichEditControlBase control;
  control.resize(600, 500);
  std::string text;
  for (int i = 0; i < 20000; ++i)
    text += "The quick brown fox jumps over the lazy dog, line " + std::to_string(i) + "\r\n";
  MemoryStream stream(std::vector<uint8_t>(text.begin(), text.end()));
  control.InnerControlObject()->LoadDocument(stream, TdxRichEditDocumentFormat::PlainText);
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  control.activateWindow();
  control.setFocus();
  ASSERT_TRUE(WaitFor([&] { return control.hasFocus(); }));
  TdxRichEditView* view = control.InnerControlObject()->ActiveView();
  QTest::keyClick(&control, Qt::Key_End, Qt::ControlModifier);
  TdxRichEditView::TSuspendFormattingGuard held(view);
  TdxPageCollection* pages = view->DocumentLayout()->Pages();
  ASSERT_GT(pages->Count(), 100);
  ASSERT_GT(view->PageViewInfos()->Count(), 0);
  EXPECT_EQ(view->PageViewInfos()->Last()->Page(), pages->Last());
  TdxOfficeScrollbar* bar = control.VerticalScrollBarControl();
  EXPECT_GT(double(bar->value()), 0.95 * bar->maximum());
}

} // namespace
} // namespace zendrel::test
