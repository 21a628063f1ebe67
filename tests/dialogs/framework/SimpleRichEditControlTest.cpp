// The reduced editor control of the dialogs on a real window, offscreen:
// its key table, its paragraph default and its never-wrapping line.
#include "dialogs/framework/SimpleRichEditControl.h"

#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>
#include <QtWidgets/QVBoxLayout>

#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/views/RichEditView.h"
#include "tests/dialogs/framework/DialogTestSupport.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/OfficeScrollbar.h"
#include "widgets/RulerControls.h"

namespace zendrel::test {
namespace {

// Drives the control with key and mouse events in a shown window and reads the outcome from its
// document model, key table and layout. The window owns the control through its Qt parent, so the
// raw Control pointer is valid only between SetUp and TearDown. Time replaces the shared clock and
// moves only when a test advances it. The control starts disabled, so tests that type or drag call
// Enable first.
class SimpleRichEditControlTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The dialog tests' application; the control's deferred work runs on
    // the UI-thread queue, which the event loop drains.
    EnsureDialogApplication();
    InstallUIThreadQueueWakeUp();
    // The manual clock goes in before the control is built, so that the control meets no other
    // Clock from its construction on.
    Clock::SetInstance(&Time);
    Window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(Window.get());
    Control = new TdxSimpleRichEditControl(Window.get());
    layout->addWidget(Control);
    Window->resize(300, 80);
    Window->show();
    // A fatal failure here makes gtest skip the test body, so no test runs on a window that never
    // appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  }
  void TearDown() override {
    // The control goes first, while the manual clock is still installed. The clock is then taken
    // out before Time is destroyed with the fixture, which would leave a dangling pointer.
    Window.reset();
    Clock::SetInstance(nullptr);
  }
  // Enables the control, as a dialog wanting input does, and focuses it.
  void Enable() {
    // Qt gives no focus to a disabled widget, so this has to come before setFocus. The focus may
    // arrive only with later window events, hence the wait at the end.
    Control->setEnabled(true);
    Window->activateWindow();
    Control->setFocus();
    ASSERT_TRUE(WaitFor([&] { return Control->hasFocus(); }));
  }
  TdxPieceTable* Main() const { return Control->DocumentModel()->MainPieceTable(); }
  String Text() const {
    String text;
    // The last run closes the final paragraph and is no typed text, so the loop stops one short of
    // it.
    for (int32_t i = 0; i < Main()->Runs()->Count() - 1; ++i)
      text += Main()->GetRunText(i);
    return text;
  }
  void Type(const char* AText) {
    QTest::keyClicks(Control, AText);
    // The manual clock stands still while the keys are sent, so it is moved on by hand after them.
    Time.Advance(101);
  }

  // Declared before Window and therefore destroyed after it.
  ManualClock Time;
  std::unique_ptr<QWidget> Window;
  TdxSimpleRichEditControl* Control = nullptr;
};

TEST_F(SimpleRichEditControlTest, StartsDisabledWithoutRulersOrScrollBars) {
  EXPECT_FALSE(Control->isEnabled()) << "takes no input until its host enables it";
  EXPECT_TRUE(Control->EnableSelection());
  EXPECT_EQ(Control->ActiveViewType(), TdxRichEditViewType::Simple);
  // The window is already exposed, so a false result comes from the ruler or scroll bar itself and
  // not from a parent that is yet to be shown.
  EXPECT_FALSE(Control->HorizontalRuler()->isVisible());
  EXPECT_FALSE(Control->VerticalRuler()->isVisible());
  EXPECT_FALSE(Control->VerticalScrollBarControl()->isVisible());
  EXPECT_FALSE(Control->HorizontalScrollBarControl()->isVisible());
}

TEST_F(SimpleRichEditControlTest, EnterAndPlainTabInsertNothingCtrlTabATab) {
  Enable();
  Type("ab");
  QTest::keyClick(Control, Qt::Key_Return);
  QTest::keyClick(Control, Qt::Key_Tab);
  // The c has to land directly behind ab, which shows that Enter and Tab left nothing in between.
  Type("c");
  QTest::keyClick(Control, Qt::Key_Tab, Qt::ControlModifier);
  Type("d");
  EXPECT_EQ(Text(), u"abc\td");
  EXPECT_EQ(Main()->Paragraphs()->Count(), 1) << "Enter adds no paragraph";
}

TEST_F(SimpleRichEditControlTest, TheKeyTableHasNoLineParagraphOrFormattingKeys) {
  auto* handler = dynamic_cast<TdxRichEditKeyboardCustomHandler*>(
      Control->InnerControlObject()->KeyboardController()->Handler());
  // Stops the test before the table below would use a null handler.
  ASSERT_NE(handler, nullptr);
  struct TCase {
    uint16_t Key;
    TShortCut Modifiers;
    TdxRichEditCommandId Id;
  };
  // The rows that expect None are keys without an entry. The modifiers are part of the lookup: 9
  // with Ctrl inserts a tab, while 9 alone is not bound.
  const TCase cases[] = {
      {37, 0, TdxRichEditCommandId::PreviousCharacter},
      {36, ShortCutCtrl | ShortCutShift, TdxRichEditCommandId::ExtendStartOfDocument},
      {9, ShortCutCtrl, TdxRichEditCommandId::InsertTab},
      {45, ShortCutShift, TdxRichEditCommandId::PasteSelection},
      {8, ShortCutAlt | ShortCutShift, TdxRichEditCommandId::Redo},
      {'C', ShortCutCtrl | ShortCutAlt, TdxRichEditCommandId::InsertCopyrightSymbol},
      {38, 0, TdxRichEditCommandId::None},
      {40, 0, TdxRichEditCommandId::None},
      {34, 0, TdxRichEditCommandId::None},
      {13, 0, TdxRichEditCommandId::None},
      {13, ShortCutShift, TdxRichEditCommandId::None},
      {9, 0, TdxRichEditCommandId::None},
      {'B', ShortCutCtrl, TdxRichEditCommandId::None},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(handler->GetKeyHandlerId(GetShortCut(c.Key, ShortCutToShiftState(c.Modifiers))), c.Id)
        << c.Key << " " << c.Modifiers;
}

TEST_F(SimpleRichEditControlTest, ParagraphsHaveNoSpacingAfterAndSingleLineSpacing) {
  // The new document already holds one paragraph, so the values read here are the defaults.
  auto* paragraph = static_cast<TdxParagraph*>(Main()->Paragraphs()->First());
  EXPECT_EQ(paragraph->SpacingAfter(), 0);
  EXPECT_EQ(paragraph->LineSpacingType(), TdxRichEditParagraphLineSpacing::Single);
  EXPECT_TRUE(paragraph->WidowOrphanControl());
}

TEST_F(SimpleRichEditControlTest, ALongLineNeverWraps) {
  // 200 words of five characters make 1000 characters, far more than fit into a window 300 pixels
  // wide, so a single row cannot come from the text being short.
  String text;
  for (int i = 0; i < 200; ++i)
    text += u"word ";
  Control->SetText(text);
  EXPECT_EQ(Text(), text) << "SetText inserts at the selection";
  TdxDocumentLayout* layout = Control->InnerControlObject()->ActiveView()->DocumentLayout();
  // Gives 0 while there is no page yet, since the chain of First calls needs one. The layout may
  // come later than SetText, so the test waits for the first row.
  auto rows = [&]() -> int32_t {
    TdxPageCollection* pages = layout->Pages();
    if (pages->Count() == 0)
      return 0;
    return pages->First()->Areas()->First()->Columns()->First()->Rows()->Count();
  };
  ASSERT_TRUE(WaitFor([&] { return rows() > 0; }));
  EXPECT_EQ(rows(), 1);
}

TEST_F(SimpleRichEditControlTest, WithoutSelectionADragSelectsNothing) {
  Control->SetText(u"HHHH HHHH HHHH HHHH");
  // A disabled widget gets no mouse input, and the second drag would then prove nothing.
  Enable();
  TdxDocumentLayout* layout = Control->InnerControlObject()->ActiveView()->DocumentLayout();
  ASSERT_TRUE(WaitFor([&] { return layout->Pages()->Count() > 0; }));
  // Each drag starts from an empty selection at 0, so the second cannot inherit the length the
  // first one left.
  auto drag = [&] {
    Control->DocumentModel()->Selection()->SetStart(0);
    Control->DocumentModel()->Selection()->SetEnd(0);
    QTest::mousePress(Control, Qt::LeftButton, {}, QPoint(2, 8));
    QTest::mouseMove(Control, QPoint(60, 8));
    QTest::mouseMove(Control, QPoint(120, 8));
    QTest::mouseRelease(Control, Qt::LeftButton, {}, QPoint(120, 8));
    return Control->DocumentModel()->Selection()->Length();
  };
  EXPECT_GT(drag(), 0) << "with selection, the drag selects";
  // Sets the second press apart from the first drag on the manual clock.
  Time.Advance(1000);
  // Nothing but this flag and the clock differs between the two drags.
  Control->SetEnableSelection(false);
  EXPECT_EQ(drag(), 0);
}

} // namespace
} // namespace zendrel::test
