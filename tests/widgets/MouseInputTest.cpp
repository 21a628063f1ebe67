// Mouse presses through Qt on the real editor window: Qt's double click
// is one more press for the controller, which counts clicks itself, and
// typed text goes in before a press moves the caret.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control/mouse/MouseController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "engine/views/RichEditView.h"
#include "platform/desktop/Keyboard.h"
#include "platform/desktop/MouseMetrics.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace zendrel::test {
namespace {

class MouseInputRecordingState : public TdxRichEditMouseCustomState {
public:
  MouseInputRecordingState(TdxRichEditMouseController* AController, std::vector<std::string>& ALog)
      : TdxRichEditMouseCustomState(AController), FLog(ALog) {}
  bool StopClickTimerOnStart() override { return false; }
  void HandleMouseDown(const TdxMouseEventArgs&) override { FLog.push_back("down"); }
  void HandleMouseDoubleClick(const TdxMouseEventArgs&) override { FLog.push_back("double"); }
  void HandleMouseTripleClick(const TdxMouseEventArgs&) override { FLog.push_back("triple"); }

private:
  std::vector<std::string>& FLog;
};

TEST(MouseInputTest, QtsDoubleClickIsAPressTheControllerCounts) {
  EnsureApplication();
  ManualClock clock;
  Clock::SetInstance(&clock);
  SetMouseMetrics(500, 4);
  {
    TdxRichEditControlBase control;
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    std::vector<std::string> log;
    IntfPtr<MouseInputRecordingState> state(
        new MouseInputRecordingState(control.MouseController(), log));
    control.MouseController()->SwitchStateCore(state.Get(), TPoint{});
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(40, 50));
    QTest::mouseDClick(&control, Qt::LeftButton, {}, QPoint(40, 50));
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(40, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "double", "triple"}));
    EXPECT_EQ(control.MouseController()->DragSize(), (TSize{4, 4}));

    // Regression: typed text waited for the timer and landed after the
    // press had moved the caret.
    QTest::keyClicks(&control, "ab");
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(60, 50));
    TdxPieceTable* table = control.DocumentModel()->MainPieceTable();
    EXPECT_EQ(table->GetRunText(0), u"ab");
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(60, 50));
  }
  ResetMouseMetrics();
  Clock::SetInstance(nullptr);
}

// The middle button scrolls by our own timer: towards the mouse, faster
// farther from where it was pressed, not within the dead zone, until the
// button is released after a drag. The press itself reaches no state.
TEST(MouseInputTest, TheMiddleButtonScrollsTowardsTheMouseUntilItIsReleased) {
  EnsureApplication();
  ManualClock clock;
  Clock::SetInstance(&clock);
  {
    TdxRichEditControlBase control;
    control.resize(400, 300);
    LoadRtf(control, LettersRtf(8));
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    ASSERT_TRUE(WaitFor([&] {
      TdxRichEditView* view = control.InnerControlObject()->ActiveView();
      return ShowsPages(control, view);
    }));
    std::vector<std::string> log;
    IntfPtr<MouseInputRecordingState> state(
        new MouseInputRecordingState(control.MouseController(), log));
    control.MouseController()->SwitchStateCore(state.Get(), TPoint{});
    TdxPageViewInfoGenerator* generator =
        control.InnerControlObject()->ActiveView()->PageViewInfoGenerator();
    auto top = [&] { return generator->TopInvisibleHeight(); };
    auto step = [&](QPoint AMouse) {
      QTest::mouseMove(&control, AMouse);
      clock.Advance(TdxWindowControl::ContentScrollInterval);
    };

    QTest::mousePress(&control, Qt::MiddleButton, {}, QPoint(100, 100));
    EXPECT_TRUE(control.IsScrollingContent());
    step(QPoint(100, 100 + TdxWindowControl::ContentScrollDeadZone));
    EXPECT_EQ(top(), 0);
    step(QPoint(100, 120));
    const int64_t near = top();
    EXPECT_GT(near, 0);
    step(QPoint(100, 250));
    EXPECT_GT(top() - near, near);
    const int64_t down = top();
    step(QPoint(100, 60));
    EXPECT_LT(top(), down);
    QTest::mouseRelease(&control, Qt::MiddleButton, {}, QPoint(100, 60));
    EXPECT_FALSE(control.IsScrollingContent());
    const int64_t released = top();
    step(QPoint(100, 250));
    EXPECT_EQ(top(), released);
    EXPECT_TRUE(log.empty());
  }
  Clock::SetInstance(nullptr);
}

// The mouse resting on a hyperlink makes its field the controller's
// active object; Ctrl then shows the hand until it is released.
TEST(MouseInputTest, CtrlOverAHyperlinkShowsTheHandAndAGoneLinkDoesNot) {
  EnsureApplication();
  // Ctrl is held between the key's press and release, as on a keyboard.
  TShiftState held;
  SetKeyboardModifiersFunction([&] { return held; });
  {
    TdxRichEditControlBase control;
    control.resize(500, 300);
    LoadRtf(control, "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs96 "
                     "{\\field{\\*\\fldinst HYPERLINK \"http://example.com/\"}{\\fldrslt HHHH}}"
                     " HHHH\\par}");
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    ASSERT_TRUE(WaitFor([&] {
      TdxRichEditView* view = control.InnerControlObject()->ActiveView();
      return ShowsPages(control, view);
    }));
    control.DrawCaret();
    const TRect caret = control.Caret()->Bounds();
    ASSERT_GT(caret.Height(), 10);
    const QPoint onLink(caret.Left + 12, caret.Top + caret.Height() / 2);
    QTest::mouseMove(&control, onLink);
    ASSERT_NE(control.MouseController()->ActiveField(), nullptr);
    const Qt::CursorShape before = control.cursor().shape();
    held = TShiftState{TShiftStateItem::Ctrl};
    QTest::keyPress(&control, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(control.GetCursor(), TdxRichEditCursors::Hand);
    held = TShiftState{};
    QTest::keyRelease(&control, Qt::Key_Control, Qt::NoModifier);
    EXPECT_NE(control.GetCursor(), TdxRichEditCursors::Hand);
    EXPECT_EQ(control.cursor().shape(), before);

    // Regression: the field found under the resting mouse was read after a
    // new document had freed it.
    LoadRtf(control, LettersRtf());
    held = TShiftState{TShiftStateItem::Ctrl};
    QTest::keyPress(&control, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_NE(control.GetCursor(), TdxRichEditCursors::Hand);
    held = TShiftState{};
    QTest::keyRelease(&control, Qt::Key_Control, Qt::NoModifier);
  }
  SetKeyboardModifiersFunction(nullptr);
}

} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

// Clicks through Qt on the real window: the caret's bounds (client pixels)
// give the points.
class MouseSelectionInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    Clock::SetInstance(&Time);
    SetMouseMetrics(500, 4);
  }
  void TearDown() override {
    ResetMouseMetrics();
    Clock::SetInstance(nullptr);
  }
  static void Select(TdxRichEditControlBase& AControl, int32_t AStart, int32_t AEnd) {
    TdxDocumentModel* model = AControl.DocumentModel();
    model->BeginUpdate();
    model->Selection()->SetStart(AStart);
    model->Selection()->SetEnd(AEnd);
    model->EndUpdate();
  }
  // The client pixel where the caret at ALogPosition stands, halfway down.
  static QPoint CaretPoint(TdxRichEditControlBase& AControl, int32_t ALogPosition) {
    Select(AControl, ALogPosition, ALogPosition);
    AControl.DrawCaret();
    const TRect caret = AControl.Caret()->Bounds();
    return QPoint(caret.Left, caret.Top + caret.Height() / 2);
  }
  static std::string Selected(TdxRichEditControlBase& AControl) {
    TdxSelection* selection = AControl.DocumentModel()->Selection();
    return std::to_string(selection->Start()) + "-" + std::to_string(selection->End());
  }

  ManualClock Time;
};

TEST_F(MouseSelectionInputTest, ClicksShiftClicksAndMultipleClicksSelect) {
  TdxRichEditControlBase control;
  control.resize(500, 300);
  LoadRtf(control, "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs48 "
                   "abcd efgh ijkl\\par mnop\\par}");
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  ASSERT_TRUE(WaitFor([&] {
    TdxRichEditView* view = control.InnerControlObject()->ActiveView();
    return ShowsPages(control, view);
  }));
  // The right half of "c" puts the caret after it.
  const QPoint rightOfC = CaretPoint(control, 3) - QPoint(2, 0);
  const QPoint inG = CaretPoint(control, 7) + QPoint(2, 0);
  const QPoint inF = CaretPoint(control, 6) + QPoint(2, 0);
  Select(control, 0, 0);
  QTest::mouseClick(&control, Qt::LeftButton, {}, rightOfC);
  EXPECT_EQ(Selected(control), "3-3");
  Time.Advance(600);
  QTest::mouseClick(&control, Qt::LeftButton, Qt::ShiftModifier, inG);
  EXPECT_EQ(Selected(control), "3-7") << "Shift+click extends";
  Time.Advance(600);
  QTest::mouseClick(&control, Qt::LeftButton, {}, inF);
  // Qt's test double click is the second press alone; the button comes up
  // after it as it does on a real mouse.
  QTest::mouseDClick(&control, Qt::LeftButton, {}, inF);
  QTest::mouseRelease(&control, Qt::LeftButton, {}, inF);
  EXPECT_EQ(Selected(control), "5-10") << "a double click selects the word";
  QTest::mouseClick(&control, Qt::LeftButton, {}, inF);
  EXPECT_EQ(Selected(control), "0-15") << "a triple click selects the paragraph";
  Time.Advance(600);
  // A press inside the selection released within the drag size places the
  // caret at the click.
  QTest::mousePress(&control, Qt::LeftButton, {}, inF);
  QTest::mouseRelease(&control, Qt::LeftButton, {}, inF + QPoint(4, 0));
  EXPECT_EQ(control.DocumentModel()->Selection()->Length(), 0);
}

// Regression: a press in the grey between two pages hit no page and left
// the caret where it was; it goes to the nearest place of the nearest page.
TEST_F(MouseSelectionInputTest, APressBetweenTwoPagesGoesToTheNearestPage) {
  TdxRichEditControlBase control;
  control.resize(500, 700);
  LoadRtf(control, "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\paperw4000\\paperh3000"
                   "\\margl500\\margr500\\margt500\\margb500\\f0\\fs24 "
                   "abc\\page def\\par}");
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  ASSERT_TRUE(WaitFor([&] {
    TdxRichEditView* view = control.InnerControlObject()->ActiveView();
    return ShowsPages(control, view, 1);
  }));
  TdxRichEditView* view = control.InnerControlObject()->ActiveView();
  TRect first, second;
  {
    TdxRichEditView::TSuspendFormattingGuard held(view);
    first = view->PageViewInfos()->GetItem(0)->ClientBounds();
    second = view->PageViewInfos()->GetItem(1)->ClientBounds();
  }
  ASSERT_GT(second.Top - first.Bottom, 6) << "the pages lie one above the other with a gap";
  // "abc" and the page break are 0-3, "def" starts at 4.
  // The selection before lies away from where the press lands.
  struct TCase {
    const char* Where;
    int Y;
    int32_t From, To, Selected;
  };
  const TCase cases[] = {
      {"just below the first page", first.Bottom + 2, 0, 3, 5},
      {"just above the second page", second.Top - 2, 4, 7, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Where);
    Select(control, c.Selected, c.Selected + 2);
    Time.Advance(600);
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(first.Left + 40, c.Y));
    TdxSelection* selection = control.DocumentModel()->Selection();
    EXPECT_EQ(selection->Length(), 0);
    EXPECT_GE(selection->End(), c.From);
    EXPECT_LE(selection->End(), c.To);
  }
}

// Regression: in a document with a header a click in a page's top margin
// put the caret at the start of the first page, and the view went there.
// A click in a margin, above, below or right of the text, goes to the
// nearest line of that page; one in the left margin selects the line.
TEST_F(MouseSelectionInputTest, AClickInAPagesMarginGoesToTheNearestLineOfThatPage) {
  TdxRichEditControlBase control;
  control.resize(500, 900);
  LoadRtf(control, "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\paperw5000\\paperh3000"
                   "\\margl1000\\margr1000\\margt900\\margb700\\headery300\\footery300"
                   "{\\header\\pard HEAD\\par}{\\footer\\pard FOOT\\par}\\f0\\fs24 "
                   "abc\\page def\\par xyz\\par uvw\\page ghi\\par}");
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  ASSERT_TRUE(WaitFor([&] {
    TdxRichEditView* view = control.InnerControlObject()->ActiveView();
    return ShowsPages(control, view, 2);
  }));
  TdxRichEditView* view = control.InnerControlObject()->ActiveView();
  TRect second;
  {
    TdxRichEditView::TSuspendFormattingGuard held(view);
    second = view->PageViewInfos()->GetItem(1)->ClientBounds();
  }
  // "abc" and the page break are 0-3; "def" is 4-7, "xyz" 8-11, "uvw" with
  // its page break 12-15.
  const QPoint def = CaretPoint(control, 5);
  const QPoint xyz = CaretPoint(control, 9);
  struct TCase {
    const char* Where;
    QPoint Point;
    int32_t From, To, Length;
  };
  const TCase cases[] = {
      {"the top margin, above the header", QPoint(def.x(), second.Top + 4), 4, 7, 0},
      {"the top margin, beside the header", QPoint(second.Right - 10, second.Top + 20), 4, 7, 0},
      {"the top margin, below the header", QPoint(def.x(), def.y() - 14), 4, 7, 0},
      {"the left margin beside the first line", QPoint(second.Left + 5, def.y()), 8, 8, 4},
      {"the right margin beside the second line", QPoint(second.Right - 5, xyz.y()), 8, 11, 0},
      {"the bottom margin, below the footer", QPoint(def.x(), second.Bottom - 4), 12, 15, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Where);
    Select(control, 18, 18);
    Time.Advance(600);
    QTest::mouseClick(&control, Qt::LeftButton, {}, c.Point);
    TdxSelection* selection = control.DocumentModel()->Selection();
    EXPECT_EQ(selection->Length(), c.Length);
    EXPECT_GE(selection->End(), c.From);
    EXPECT_LE(selection->End(), c.To);
    EXPECT_EQ(control.DocumentModel()->ActivePieceTable(),
              control.DocumentModel()->MainPieceTable());
  }
}

} // namespace
} // namespace zendrel::test
