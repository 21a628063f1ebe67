#include "widgets/RichEditControlBase.h"

#include <gtest/gtest.h>

#include <QtGui/QContextMenuEvent>
#include <QtGui/QScreen>
#include <QtGui/QWheelEvent>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/control/InnerControl.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/server/DocumentChangesHandler.h"
#include "engine/units/UIUnit.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "engine/views/ScrollController.h"
#include "engine/views/SelectionLayout.h"
#include "platform/threads/Timer.h"
#include "platform/threads/UIThread.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/OfficeScrollbar.h"

namespace zendrel::test {
namespace {

class RichEditControlBaseTest : public ::testing::Test {
protected:
  void SetUp() override { EnsureApplication(); }

  // A shown window whose document is laid out and painted.
  static void ShowLaidOut(TdxRichEditControlBase& AControl) {
    test::ShowLaidOut(AControl);
    QTest::qWait(50);
  }

  // What the window shows on the screen, as against a fresh paint of it.
  static QImage OnScreen(TdxRichEditControlBase& AControl) {
    return AControl.screen()
        ->grabWindow(AControl.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32)
        .copy(0, 0, AControl.width(), AControl.height());
  }

  // The client area left of the vertical bar.
  static QRect ViewArea(TdxRichEditControlBase& AControl) {
    int right = AControl.width();
    if (AControl.VerticalScrollBarControl()->isVisible())
      right = AControl.VerticalScrollBarControl()->x();
    return QRect(0, 0, right, AControl.height());
  }
};

TEST_F(RichEditControlBaseTest, NewControlHasTheDefaults) {
  TdxRichEditControlBase control;
  EXPECT_EQ(control.width(), 300);
  EXPECT_EQ(control.height(), 200);
  EXPECT_TRUE(control.WantTabs());
  EXPECT_TRUE(control.WantReturns());
  EXPECT_TRUE(control.ShowCaretInReadOnly());
  EXPECT_EQ(control.AutoSizeMode(), TdxRichEditAutoSizeMode::None);
  EXPECT_EQ(control.InnerControlObject()->LayoutUnit(), TdxDocumentLayoutUnit::Pixel);
  EXPECT_EQ(control.InnerControlObject()->ActiveViewType(), TdxRichEditViewType::PrintLayout);
}

// Notes, at the end of its own constructor, whether the layout worker had
// started while the control was still being built.
class BuiltLastControl : public TdxRichEditControlBase {
public:
  BuiltLastControl() {
    WorkerStartedWhileBuilt = InnerControlObject()->BackgroundFormattingStarted();
  }
  bool WorkerStartedWhileBuilt = true;
};

// The worker calls into the control, derived classes and all: it starts
// once the UI thread runs its queue after the whole construction. A control
// gone before then leaves nothing to start.
TEST_F(RichEditControlBaseTest, TheLayoutWorkerStartsOnlyOnceTheControlIsBuilt) {
  { TdxRichEditControlBase gone; }
  BuiltLastControl control;
  TdxInnerRichEditControl* inner = control.InnerControlObject();
  EXPECT_FALSE(control.WorkerStartedWhileBuilt);
  EXPECT_FALSE(inner->BackgroundFormatter()->WorkThread()->Started());
  UIThreadQueue::Instance().ProcessQueue();
  EXPECT_TRUE(inner->BackgroundFormattingStarted());
  EXPECT_TRUE(inner->BackgroundFormatter()->WorkThread()->Started());
}

TEST_F(RichEditControlBaseTest, LoadedTextShowsInTheWindow) {
  TdxRichEditControlBase empty;
  ShowLaidOut(empty);
  const int blank = DarkPixels(Picture(empty), ViewArea(empty));

  TdxRichEditControlBase control;
  LoadRtf(control, LettersRtf());
  ShowLaidOut(control);
  const int written = DarkPixels(Picture(control), ViewArea(control));
  // Large letters cover many more dark pixels than the page frame alone.
  EXPECT_GT(written, blank + 200);
}

TEST_F(RichEditControlBaseTest, PaintInsideABatchShowsOnlyTheBackgroundAndOnePaintFollows) {
  TdxRichEditControlBase control;
  LoadRtf(control, LettersRtf());
  ShowLaidOut(control);
  TdxInnerRichEditControl* inner = control.InnerControlObject();
  inner->BeginUpdate();
  inner->BeginUpdate();
  control.repaint();
  EXPECT_EQ(control.BackgroundOnlyPaintCount(), 1);
  ASSERT_NE(inner->ControlDeferredChanges(), nullptr);
  EXPECT_TRUE(inner->ControlDeferredChanges()->Redraw());
  inner->EndUpdate();
  QTest::qWait(20);
  const int before = control.PaintCount();
  inner->EndUpdate();
  ASSERT_TRUE(WaitFor([&] { return control.PaintCount() > before; }));
  QTest::qWait(20);
  EXPECT_EQ(control.PaintCount(), before + 1);
  EXPECT_EQ(control.BackgroundOnlyPaintCount(), 1);
}

TEST_F(RichEditControlBaseTest, FocusedWindowDrawsTheCaretAndABlinkRemovesIt) {
  ManualClock clock;
  Clock::SetInstance(&clock);
  {
    TdxRichEditControlBase control;
    LoadRtf(control, LettersRtf());
    ShowLaidOut(control);
    control.activateWindow();
    control.setFocus();
    ASSERT_TRUE(WaitFor([&] { return control.hasFocus(); }));
    ASSERT_TRUE(WaitFor([&] { return !control.CaretBlinker()->IsHidden(); }));
    QTest::qWait(20);
    const QImage shown = Picture(control);
    const TRect caret = control.Caret()->Bounds();
    ASSERT_GT(caret.Height(), 10);
    EXPECT_EQ(caret.Width(), 1);
    // Input methods place their windows at the caret.
    EXPECT_EQ(control.inputMethodQuery(Qt::ImCursorRectangle).toRect(),
              QRect(caret.Left, caret.Top, caret.Width(), caret.Height()));

    clock.Advance(control.CaretBlinker()->CaretTimer()->Interval());
    ASSERT_TRUE(control.CaretBlinker()->IsHidden());
    const QImage hidden = Picture(control);
    // Only the caret's pixels differ: it is inverted over the text.
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixel(x, y) != hidden.pixel(x, y)) {
          ++differing;
          EXPECT_TRUE(x >= caret.Left && x < caret.Right && y >= caret.Top && y < caret.Bottom)
              << x << "," << y;
        }
    EXPECT_EQ(differing, caret.Width() * caret.Height());
  }
  Clock::SetInstance(nullptr);
}

// A blink repaints only the caret's rectangle, clipped: what the window
// shows afterwards must still be what a paint of the whole window shows.
TEST_F(RichEditControlBaseTest, ABlinkRepaintsOnlyTheCaretAndTheWindowMatchesAWholePaint) {
  ManualClock clock;
  Clock::SetInstance(&clock);
  {
    TdxRichEditControlBase control;
    LoadRtf(control, LettersRtf());
    ShowLaidOut(control);
    control.activateWindow();
    control.setFocus();
    ASSERT_TRUE(WaitFor([&] { return control.hasFocus(); }));
    ASSERT_TRUE(WaitFor([&] { return !control.CaretBlinker()->IsHidden(); }));
    QTest::qWait(20);
    for (int blink = 0; blink < 2; ++blink) {
      const int paints = control.PaintCount();
      clock.Advance(control.CaretBlinker()->CaretTimer()->Interval());
      ASSERT_TRUE(WaitFor([&] { return control.PaintCount() > paints; }));
      QTest::qWait(20);
      EXPECT_EQ(OnScreen(control), Picture(control)) << blink;
    }
  }
  Clock::SetInstance(nullptr);
}

// What the window shows after typing, with nothing else asking for a paint,
// is what a paint of the whole window shows: the letters were laid out but
// the screen kept the page as it was before them.
TEST_F(RichEditControlBaseTest, TypedLettersShowWithoutAnotherPaint) {
  TdxRichEditControlBase control;
  control.resize(600, 300);
  LoadRtf(control, LettersRtf());
  ShowLaidOut(control);
  control.activateWindow();
  control.setFocus();
  ASSERT_TRUE(WaitFor([&] { return control.hasFocus(); }));
  const int before = DarkPixels(OnScreen(control), ViewArea(control));
  TdxPieceTable* text = control.DocumentModel()->MainPieceTable();
  const int32_t length = text->DocumentEndLogPosition();
  QTest::keyClicks(&control, "H");
  // A key may wait in the typing buffer for the next flush.
  ASSERT_TRUE(WaitFor([&] { return text->DocumentEndLogPosition() == length + 1; }));
  // The letter adds about five hundred dark pixels; the caret, shown in one
  // picture and not in another, under a hundred and fifty.
  EXPECT_GT(DarkPixels(Picture(control), ViewArea(control)), before + 350);
  EXPECT_TRUE(WaitFor([&] {
    return DarkPixels(OnScreen(control), ViewArea(control)) > before + 350;
  })) << "on screen "
      << DarkPixels(OnScreen(control), ViewArea(control)) << ", before " << before;
}

// Words typed faster than the typing buffer's flush interval, into a window
// with the focus and into one without (an X server without a window manager
// sends keys to the window under the pointer and never focuses it): every
// letter goes in and the screen shows what a paint of the whole window
// shows. Without the focus the last letters stayed in the buffer, off the
// page, until the next shortcut.
TEST_F(RichEditControlBaseTest, QuicklyTypedWordsShowToTheirLastLetter) {
  for (const bool focused : {true, false}) {
    SCOPED_TRACE(focused ? "focused" : "without the focus");
    TdxRichEditControlBase control;
    control.resize(600, 300);
    LoadRtf(control, "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs48 }");
    ShowLaidOut(control);
    if (focused) {
      control.activateWindow();
      control.setFocus();
      ASSERT_TRUE(WaitFor([&] { return control.hasFocus(); }));
    } else {
      control.clearFocus();
      ASSERT_TRUE(WaitFor([&] { return !control.hasFocus(); }));
    }
    const int before = DarkPixels(OnScreen(control), ViewArea(control));
    QTest::keyClicks(&control, "Hello world");
    TdxPieceTable* table = control.DocumentModel()->MainPieceTable();
    auto typed = [table] {
      String result;
      for (int32_t i = 0; i < table->Runs()->Count() - 1; ++i)
        result += table->GetRunText(i);
      return result;
    };
    ASSERT_TRUE(WaitFor([&] { return typed() == u"Hello world"; }))
        << "typed so far: " << QString::fromStdU16String(typed()).toStdString();
    // The caret, drawn in one picture and not in the other as it blinks,
    // is the only difference the screen may show for a while.
    EXPECT_TRUE(WaitFor([&] { return OnScreen(control) == Picture(control); }));
    EXPECT_GT(DarkPixels(OnScreen(control), ViewArea(control)), before + 200);
  }
}

// Ctrl+End in a document longer than the view: the view moves to the last
// line, with the last line at its bottom, and the screen changes with it.
// It used to keep showing the first page, and placed the last line at the
// top of the view over the empty rest of its page.
TEST_F(RichEditControlBaseTest, ControlEndBringsTheLastLineToTheViewsBottom) {
  TdxRichEditControlBase control;
  control.resize(600, 300);
  std::string body;
  // Three pages, the last of them longer than the view.
  for (int i = 0; i < 130; ++i)
    body += "Line " + std::to_string(i) + "\\par ";
  LoadRtf(control, "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 " + body + "}");
  ShowLaidOut(control);
  TdxInnerRichEditControl* inner = control.InnerControlObject();
  TdxRichEditView* view = inner->ActiveView();
  ASSERT_TRUE(WaitFor([&] {
    // The worker adds the pages and completes them.
    TdxRichEditView::TSuspendFormattingGuard held(view);
    return view->DocumentLayout()->Pages()->Count() > 2 &&
           view->DocumentLayout()->Pages()->Last()->PrimaryFormattingComplete();
  }));
  control.activateWindow();
  control.setFocus();
  ASSERT_TRUE(WaitFor([&] { return control.hasFocus(); }));
  const QImage first = OnScreen(control);

  QTest::keyClick(&control, Qt::Key_End, Qt::ControlModifier);
  {
    TdxRichEditView::TSuspendFormattingGuard held(view);
    TdxPage* last = view->DocumentLayout()->Pages()->Last();
    ASSERT_GT(view->PageViewInfos()->Count(), 0);
    TdxPageViewInfo* info = view->PageViewInfos()->Last();
    ASSERT_EQ(info->Page(), last) << "the last page is on the view";
    const TdxRow* row = last->Areas()->Last()->Columns()->Last()->Rows()->Last();
    const int32_t rowBottom = info->ClientBounds().Top + row->Bounds().Bottom;
    EXPECT_LE(rowBottom, view->Bounds().Bottom);
    EXPECT_GT(rowBottom, view->Bounds().Bottom - 3 * row->Bounds().Height())
        << "the last line sits at the view's bottom";
  }
  // The screen shows the lines there, as a paint of the whole window does:
  // the window's repaint leaves out its scroll bars, and a paint of part of
  // the window drew no rows below that part's height within the page.
  const QRect area = ViewArea(control);
  const int fresh = DarkPixels(Picture(control), area);
  EXPECT_GT(fresh, DarkPixels(first, area) / 2) << "the last lines are drawn";
  EXPECT_TRUE(WaitFor([&] {
    const QImage screen = OnScreen(control);
    return screen != first && std::abs(DarkPixels(screen, area) - fresh) < 150;
  })) << "on screen "
      << DarkPixels(OnScreen(control), area) << ", a fresh paint " << fresh;
}

// The editor's own cursors are pictures of their own, drawn with their hot
// spot inside; the rest are the window system's shapes.
TEST_F(RichEditControlBaseTest, OwnCursorsAreDistinctPicturesAndTheOthersSystemShapes) {
  TdxRichEditControlBase control;
  using C = TdxRichEditCursors;
  std::vector<QImage> pictures;
  for (C kind : {C::BeginRotate, C::IBeamItalic, C::ResizeColumn, C::ResizeRow, C::ReverseArrow,
                 C::SelectColumn, C::SelectTableCell}) {
    control.SetCursor(kind);
    const QCursor cursor = control.cursor();
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << int(kind);
    const QImage picture = cursor.pixmap().toImage();
    EXPECT_EQ(picture.size(), QSize(32, 32));
    EXPECT_TRUE(picture.rect().contains(cursor.hotSpot())) << int(kind);
    for (const QImage& other : pictures)
      EXPECT_NE(picture, other) << int(kind);
    pictures.push_back(picture);
  }
  control.SetCursor(C::Hand);
  EXPECT_EQ(control.cursor().shape(), Qt::PointingHandCursor);
  control.SetCursor(C::IBeam);
  EXPECT_EQ(control.cursor().shape(), Qt::IBeamCursor);
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
  int Count = 0;
  bool eventFilter(QObject*, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Paint)
      ++Count;
    return false;
  }
};

// A redraw of the document repaints the view; the bars, whose values did
// not change, are not painted again with it.
TEST_F(RichEditControlBaseTest, ARedrawRepaintsTheViewAndLeavesTheBarsAlone) {
  TdxRichEditControlBase control;
  LoadRtf(control, LettersRtf(3));
  ShowLaidOut(control);
  ASSERT_TRUE(control.VerticalScrollBarControl()->isVisible());
  PaintCounter bar;
  control.VerticalScrollBarControl()->installEventFilter(&bar);
  const int paints = control.PaintCount();
  control.Redraw();
  ASSERT_TRUE(WaitFor([&] { return control.PaintCount() > paints; }));
  QTest::qWait(20);
  EXPECT_EQ(bar.Count, 0);
  control.VerticalScrollBarControl()->removeEventFilter(&bar);
}

TEST_F(RichEditControlBaseTest, ScrollingDownMovesThePage) {
  TdxRichEditControlBase control;
  LoadRtf(control, LettersRtf(4));
  ShowLaidOut(control);
  TdxOfficeScrollbar* bar = control.VerticalScrollBarControl();
  ASSERT_TRUE(bar->isVisible());
  ASSERT_GT(bar->maximum(), bar->minimum());
  const QImage before = Picture(control);
  const int value = bar->value();
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  QTest::qWait(50);
  EXPECT_GT(bar->value(), value);
  EXPECT_NE(Picture(control), before);
}

// The vertical bar takes the layout's height only when something reads
// it; the control reads it every three seconds, so a bar the layout left
// behind catches up without any input.
TEST_F(RichEditControlBaseTest, TheVerticalBarCatchesUpWithTheLayoutEveryThreeSeconds) {
  ManualClock clock;
  Clock::SetInstance(&clock);
  {
    TdxRichEditControlBase control;
    LoadRtf(control, LettersRtf());
    ShowLaidOut(control);
    Timer* timer = control.VerticalScrollBarUpdateTimer();
    ASSERT_TRUE(timer && timer->Enabled());
    EXPECT_EQ(timer->Interval(), 3000u);
    TdxOfficeScrollbar* bar = control.VerticalScrollBarControl();
    const int before = bar->maximum();
    TdxDocumentModel* model = control.DocumentModel();
    model->BeginUpdate();
    for (int i = 0; i < 300; ++i)
      model->MainPieceTable()->InsertParagraph(0, false);
    model->EndUpdate();
    control.InnerControlObject()->Formatter()->WaitForPrimaryLayoutComplete();
    control.ActiveView()->UpdateVerticalScrollBar();
    ASSERT_EQ(bar->maximum(), before) << "nothing has read the bar yet";
    clock.Advance(3000);
    EXPECT_GT(bar->maximum(), before);
  }
  Clock::SetInstance(nullptr);
}

// The periodic refresh hands the bar what it has not taken yet only when
// the thumb does not run ahead of where it stands; a move of the view (a
// jump, a zoom) brings the thumb there at once in either direction.
TEST_F(RichEditControlBaseTest, ThePeriodicRefreshNeverRunsTheThumbAhead) {
  ManualClock clock;
  Clock::SetInstance(&clock);
  {
    TdxRichEditControlBase control;
    LoadRtf(control, LettersRtf());
    ShowLaidOut(control);
    TdxOfficeScrollbar* bar = control.VerticalScrollBarControl();
    TdxScrollBarAdapter* adapter =
        control.ActiveView()->VerticalScrollController()->ScrollBarAdapter();
    ASSERT_GT(adapter->Maximum() - adapter->LargeChange(), 10);
    // Values the bar has not been told yet, as the worker's pages leave
    // them.
    const auto leave = [&](int64_t AValue) {
      adapter->SetValue(AValue);
      adapter->ApplyValuesToScrollBar();
    };
    const int64_t end = adapter->Maximum() - adapter->LargeChange() + 1;
    leave(end);
    control.InnerControlObject()->UpdateVerticalScrollBar(false);
    const int atEnd = bar->value();
    ASSERT_GT(atEnd, 0) << "a move of the view takes the thumb there";
    leave(end / 2);
    clock.Advance(3000);
    const int thumb = bar->value();
    EXPECT_LT(thumb, atEnd) << "towards the start, the refresh hands the values over";
    leave(end);
    clock.Advance(3000);
    EXPECT_EQ(bar->value(), thumb) << "ahead of the thumb, it waits";
    control.InnerControlObject()->UpdateVerticalScrollBar(false);
    EXPECT_EQ(bar->value(), atEnd);
  }
  Clock::SetInstance(nullptr);
}

TEST_F(RichEditControlBaseTest, BothBarsLeaveTheSizeGripInTheCorner) {
  TdxRichEditControlBase control;
  LoadRtf(control, LettersRtf(2));
  ShowLaidOut(control);
  QWidget* vertical = control.VerticalScrollBarControl();
  QWidget* horizontal = control.HorizontalScrollBarControl();
  ASSERT_TRUE(vertical->isVisible());
  ASSERT_TRUE(horizontal->isVisible());
  EXPECT_TRUE(control.SizeGrip()->isVisible());
  EXPECT_EQ(control.SizeGrip()->geometry(),
            QRect(vertical->x(), horizontal->y(), vertical->width(), horizontal->height()));
  EXPECT_EQ(control.SizeGrip()->geometry().bottomRight(), control.rect().bottomRight());
  EXPECT_EQ(vertical->geometry().bottom() + 1, horizontal->y());
  EXPECT_EQ(horizontal->geometry().right() + 1, vertical->x());
}

TEST_F(RichEditControlBaseTest, DestroyedInnerControlLeavesTheDefaultsOfAControlWithoutDocument) {
  TdxRichEditControlBase control;
  control.InnerControlObject()->SetMeasurementUnit(TdxRichEditDocumentUnit::Inch);
  control.InnerControlObject()->SetModified(true);
  control.InnerControlObject()->BeginUpdate();
  control.DestroyInnerControl();
  EXPECT_TRUE(control.ReadOnly());
  EXPECT_EQ(control.MeasurementUnit(), TdxRichEditDocumentUnit::Document);
  EXPECT_FALSE(control.DocumentModelModified());
  EXPECT_FALSE(control.IsUpdateLocked());
  EXPECT_EQ(control.MeasurementAndDrawingStrategy(), nullptr);
  // The window still shows, paints and lays out without it.
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  control.repaint();
  control.resize(320, 240);
  EXPECT_GT(control.PaintCount(), 0);
}

TEST_F(RichEditControlBaseTest, AICommandsAreOneListRefilledAtEveryCall) {
  TdxRichEditControlBase control;
  int calls = 0;
  control.OnGetAICommands().Add([&](void* ASender, TdxAICommandList& AList) {
    EXPECT_EQ(ASender, static_cast<IdxRichEditControl*>(&control));
    ++calls;
    AList.push_back(u"MINE");
  });
  const TdxAICommandList* first = &control.GetAICommands();
  const TdxAICommandList& second = control.GetAICommands();
  EXPECT_EQ(first, &second);
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(second.size(), 26u);
  EXPECT_EQ(second.front(), u"EXPAND");
  EXPECT_EQ(second[9], u"PROOFREAD");
  EXPECT_EQ(second[24], u"TRANSLATE.FRENCH");
  EXPECT_EQ(second.back(), u"MINE");
}

TEST_F(RichEditControlBaseTest, CaretOutsideThePaddedPageAreaIsNotDrawnAndKeepsItsBounds) {
  ManualClock clock;
  Clock::SetInstance(&clock);
  {
    TdxRichEditControlBase control;
    LoadRtf(control, LettersRtf(4));
    ShowLaidOut(control);
    control.activateWindow();
    control.setFocus();
    ASSERT_TRUE(WaitFor([&] { return !control.CaretBlinker()->IsHidden(); }));
    QTest::qWait(20);
    const TRect caret = control.Caret()->Bounds();
    ASSERT_GT(caret.Height(), 10);
    const int paints = control.PaintCount();
    control.VerticalScrollBarControl()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    control.repaint();
    ASSERT_GT(control.PaintCount(), paints);
    EXPECT_EQ(control.Caret()->Bounds(), caret);
    EXPECT_EQ(control.inputMethodQuery(Qt::ImCursorRectangle).toRect(),
              QRect(caret.Left, caret.Top, caret.Width(), caret.Height()));
  }
  Clock::SetInstance(nullptr);
}

// The simple and draft views keep their text off the window's left edge
// by their padding, and the caret, the input method's rectangle and the
// text agree (regression: the text touched the edge, where the caret at
// its start could not be seen, and the input method's rectangle stood a
// padding to the right of the caret).
TEST_F(RichEditControlBaseTest, TheSimpleAndDraftViewsKeepTheirTextOffTheEdge) {
  ManualClock clock;
  Clock::SetInstance(&clock);
  for (const TdxRichEditViewType type : {TdxRichEditViewType::Simple, TdxRichEditViewType::Draft}) {
    SCOPED_TRACE(static_cast<int>(type));
    TdxRichEditControlBase control;
    control.resize(600, 400);
    control.InnerControlObject()->SetActiveViewType(type);
    LoadRtf(control, LettersRtf());
    ShowLaidOut(control);
    control.activateWindow();
    control.setFocus();
    ASSERT_TRUE(WaitFor([&] { return !control.CaretBlinker()->IsHidden(); }));
    QTest::qWait(20);
    const TRect caret = control.Caret()->Bounds();
    ASSERT_GT(caret.Height(), 10);
    // The first dark column of the letters in the upper half (the bars
    // below), the caret's own pixels left out.
    const QImage shot = Picture(control);
    int textLeft = shot.width();
    for (int y = 0; y < shot.height() / 2; ++y)
      for (int x = 0; x < shot.width() / 2; ++x)
        if (qGray(shot.pixel(x, y)) < 96 && !(x >= caret.Left && x < caret.Right)) {
          textLeft = std::min(textLeft, x);
          break;
        }
    EXPECT_GE(textLeft, 12);
    EXPECT_LT(textLeft, 40);
    // The caret stands before the first letter, its side bearing apart.
    EXPECT_GE(caret.Left, 12);
    EXPECT_GE(textLeft, caret.Left);
    EXPECT_LE(textLeft, caret.Left + 8);
    EXPECT_EQ(control.inputMethodQuery(Qt::ImCursorRectangle).toRect(),
              QRect(caret.Left, caret.Top, caret.Width(), caret.Height()));
  }
  Clock::SetInstance(nullptr);
}

TEST_F(RichEditControlBaseTest, AutoSizeBothFitsContentAndBars) {
  TdxRichEditControlBase control;
  control.InnerControlObject()->SetActiveViewType(TdxRichEditViewType::Simple);
  LoadRtf(control, LettersRtf());
  ShowLaidOut(control);
  control.SetAutoSizeMode(TdxRichEditAutoSizeMode::Both);
  QTest::qWait(20);
  const TSize fitted = control.CalcAutoSize(control.width(), control.height(), true);
  EXPECT_EQ(control.width(), fitted.cx);
  EXPECT_EQ(control.height(), fitted.cy);
  // One line of 48-point letters and its paragraph mark, beside the bar.
  EXPECT_GT(fitted.cx, 100 + control.VerticalScrollBarControl()->width());
  EXPECT_GT(fitted.cy, 50);
  control.SetAutoSizeMode(TdxRichEditAutoSizeMode::None);
  EXPECT_EQ(control.CalcAutoSize(1, 1, true), (TSize{0, 0}));
}

TEST_F(RichEditControlBaseTest, MinimizeAndRestoreKeepTheLayout) {
  TdxRichEditControlBase control;
  LoadRtf(control, LettersRtf(2));
  ShowLaidOut(control);
  const TRect bounds = control.ViewBounds();
  control.setWindowState(Qt::WindowMinimized);
  ASSERT_TRUE(control.isMinimized());
  // A minimized window's client area collapses; the document keeps its layout.
  control.resize(1, 1);
  control.PerformLayout();
  EXPECT_EQ(control.ViewBounds(), bounds);
  control.setWindowState(Qt::WindowNoState);
  control.resize(TdxRichEditControlBase::DefaultWidth, TdxRichEditControlBase::DefaultHeight);
  control.PerformLayout();
  EXPECT_EQ(control.ViewBounds(), bounds);
}

// The window as the user sees it: page, text, caret or selection, and bars.
TEST_F(RichEditControlBaseTest, WindowPicturesAtTwoZoomFactors) {
  ManualClock clock;
  Clock::SetInstance(&clock);
  for (const bool zoomed : {false, true}) {
    TdxRichEditControlBase control;
    LoadRtf(control, LettersRtf(2));
    if (zoomed) {
      // Large enough to reach the text past the doubled margins.
      control.resize(640, 480);
      control.InnerControlObject()->ActiveView()->SetZoomFactor(2.0f);
    }
    ShowLaidOut(control);
    control.activateWindow();
    control.setFocus();
    ASSERT_TRUE(WaitFor([&] { return !control.CaretBlinker()->IsHidden(); }));
    if (zoomed) {
      // The selection hides the caret.
      TdxRichEditView* view = control.InnerControlObject()->ActiveView();
      control.DocumentModel()->BeginUpdate();
      control.DocumentModel()->Selection()->SetInterval(0, 4);
      control.DocumentModel()->EndUpdate();
      view->CaretPosition()->Invalidate();
      view->SelectionLayout()->Invalidate();
      QTest::qWait(50);
    }
    control.repaint();
    ExpectWindowLikeGolden(Picture(control),
                           zoomed ? "window-200-selection.png" : "window-100-caret.png");
  }
  Clock::SetInstance(nullptr);
}

// The zoom client of pinches and gestures, where 400 is one whole step; the
// wheel does not come here (with Ctrl a notch runs the zoom commands, a
// tenth each: TheWheelScrollsAndWithCtrlZooms).
TEST_F(RichEditControlBaseTest, ZoomStepsByQuartersOfItsDeltaWithinTheLimits) {
  TdxRichEditControlBase control;
  TdxRichEditView* view = control.InnerControlObject()->ActiveView();
  control.Zoom(400);
  EXPECT_EQ(view->ZoomFactor(), 2.0f);
  control.Zoom(-120);
  EXPECT_FLOAT_EQ(view->ZoomFactor(), 1.7f);
  control.Zoom(4000);
  EXPECT_EQ(view->ZoomFactor(), 5.0f);
  control.Zoom(-40000);
  EXPECT_FLOAT_EQ(view->ZoomFactor(), 0.1f);
}

// Records where the menu was offered.
class RecordingPopupMenu : public IdxRichEditPopupMenu {
public:
  bool Popup(TPoint AScreenPoint) override {
    Points.push_back(AScreenPoint);
    return true;
  }
  std::vector<TPoint> Points;
};

TEST_F(RichEditControlBaseTest, TheMenuKeyOffersTheMenuAtTheCaretAndTheBarsOfferNone) {
  ManualClock clock;
  Clock::SetInstance(&clock);
  {
    TdxRichEditControlBase control;
    LoadRtf(control, LettersRtf(2));
    ShowLaidOut(control);
    control.activateWindow();
    control.setFocus();
    ASSERT_TRUE(WaitFor([&] { return !control.CaretBlinker()->IsHidden(); }));
    RecordingPopupMenu menu;
    control.SetPopupMenu(&menu);
    QTest::keyClick(&control, Qt::Key_F10, Qt::ShiftModifier);
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(&control, &byKey);
    ASSERT_EQ(menu.Points.size(), 2u);
    EXPECT_EQ(menu.Points[1], menu.Points[0]);
    const TRect caret = control.Caret()->Bounds();
    const QPoint expected = control.mapToGlobal(QPoint(caret.Left, caret.Top));
    EXPECT_EQ(menu.Points[0], (TPoint{expected.x(), expected.y()}));
    // A right-click on a bar or the grip offers nothing.
    for (QWidget* part :
         {static_cast<QWidget*>(control.VerticalScrollBarControl()), control.SizeGrip()}) {
      ASSERT_TRUE(part->isVisible());
      EXPECT_FALSE(control.DoContextPopup(
          TPoint{part->geometry().center().x(), part->geometry().center().y()}));
    }
    EXPECT_TRUE(control.DoContextPopup(TPoint{20, 20}));
    EXPECT_EQ(menu.Points.size(), 3u);
  }
  Clock::SetInstance(nullptr);
}

TEST_F(RichEditControlBaseTest, TheWheelScrollsAndWithCtrlZooms) {
  TdxRichEditControlBase control;
  LoadRtf(control, LettersRtf(4));
  ShowLaidOut(control);
  const int value = control.VerticalScrollBarControl()->value();
  QWheelEvent down(QPointF(50, 50), control.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&control, &down);
  QTest::qWait(20);
  EXPECT_GT(control.VerticalScrollBarControl()->value(), value);
  QWheelEvent zoom(QPointF(50, 50), control.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&control, &zoom);
  EXPECT_FLOAT_EQ(control.InnerControlObject()->ActiveView()->ZoomFactor(), 1.1f)
      << "a notch zooms by a tenth";
}

} // namespace

// Regression: the flush timer's empty ticks counted as flushes, so a key
// typed after a pause waited for the next tick and the paint after it
// showed neither the character nor the caret after it. The first key on
// page 1 of a long document laid out to its end lays every page out again
// (the pages it cut off go while that goes on): the key and its caret
// still show in the paint after it, and the layout reaches the end again.
TEST_F(RichEditControlBaseTest, AKeyAfterAPauseIsInTheNextPaintWithTheCaretAfterIt) {
  for (const int pages : {1, 60}) {
    SCOPED_TRACE(pages);
    ManualClock clock;
    Clock::SetInstance(&clock);
    {
      TdxRichEditControlBase control;
      LoadRtf(control, LettersRtf(pages));
      ShowLaidOut(control);
      TdxBackgroundFormatter* formatter = control.InnerControlObject()->BackgroundFormatter();
      ASSERT_NE(formatter, nullptr);
      formatter->WaitForPrimaryLayoutComplete();
      TdxDocumentLayout* layout = control.InnerControlObject()->ActiveView()->DocumentLayout();
      ASSERT_EQ(layout->Pages()->Count(), pages);
      control.activateWindow();
      control.setFocus();
      ASSERT_TRUE(WaitFor([&] { return !control.CaretBlinker()->IsHidden(); }));
      QTest::qWait(20);
      TdxPieceTable* table = control.DocumentModel()->MainPieceTable();
      const auto text = [&] {
        String all;
        for (int32_t i = 0; i < table->Runs()->Count() - 1; ++i)
          all += table->GetRunText(i);
        return all;
      };
      const String loaded = text();
      const TRect start = control.Caret()->Bounds();
      int width = 0;
      for (int key = 1; key <= 3; ++key) {
        const TRect before = control.Caret()->Bounds();
        clock.Advance(101);
        QTest::keyClick(&control, Qt::Key_K);
        clock.Advance(1);
        const int paints = control.PaintCount();
        control.repaint();
        ASSERT_GT(control.PaintCount(), paints);
        EXPECT_EQ(text(), String(key, u'k') + loaded);
        const TRect after = control.Caret()->Bounds();
        EXPECT_FALSE(control.CaretBlinker()->IsHidden()) << key;
        EXPECT_EQ(after.Top, before.Top);
        EXPECT_GT(after.Left, before.Left);
        if (key == 1)
          width = after.Left - before.Left;
        // Each key moves the caret by one character's width.
        EXPECT_EQ(after.Left - before.Left, width) << key;
      }
      EXPECT_EQ(control.Caret()->Bounds().Left - start.Left, 3 * width);
      // The caret is drawn where it now stands: inverted, it is dark there.
      EXPECT_GT(DarkPixels(Picture(control),
                           QRect(control.Caret()->Bounds().Left, control.Caret()->Bounds().Top, 1,
                                 control.Caret()->Bounds().Height())),
                0);
      formatter->WaitForPrimaryLayoutComplete();
      TdxWorkThreadSuspension hold(formatter);
      ASSERT_EQ(layout->Pages()->Count(), pages);
      EXPECT_EQ(layout->Pages()->Last()->GetLastPosition(table).LogPosition(),
                table->DocumentEndLogPosition());
    }
    Clock::SetInstance(nullptr);
  }
}

} // namespace zendrel::test
