// A picture resized by its handles through Qt on the real editor window:
// the corner keeps a locked picture's ratio (Shift frees it), the release
// writes the size in one undo step, Esc leaves without a change, the wheel
// does not scroll meanwhile, and the preview is a translucent copy (a
// reversible frame for a box that is neither a picture nor an object).
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QtGui/qtestsupport_gui.h>
#include <memory>
#include <string>

#include "engine/commands/Commands.h"
#include "engine/control/ControlPainter.h"
#include "engine/control/InnerControl.h"
#include "engine/control/mouse/MouseController.h"
#include "engine/control/mouse/ObjectResizeStates.h"
#include "engine/layout/Box.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/HotZones.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/InlineObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "engine/views/RichEditView.h"
#include "engine/views/SelectionLayout.h"
#include "platform/desktop/Keyboard.h"
#include "platform/desktop/MouseMetrics.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Imaging.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace zendrel::test {
namespace {

using TLevel = TdxDocumentLayoutDetailsLevel;

// Loads an RTF text holding one inline picture into a shown editor control, sends it mouse, key,
// wheel and touch events, and compares the model's sizes, the undo history and the resize preview
// with what the drag should give. SelectPicture finds the picture's layout box and stores its page
// in Page. Pixel reads Page to turn layout points into widget pixels, so Page must be set first.
// The control takes its time from a manual clock and its modifier keys from Held, so a test
// changes those itself. Settle brings layout and events to rest between steps.
std::string PictureRtf() {
  std::string hex;
  const char* digits = "0123456789abcdef";
  // Writes the PNG as hex text, high half of the byte first: 0x89, the first byte of a PNG,
  // becomes "89".
  for (uint8_t byte : Bitmap::Create(40, 20, 0xFF3366CC)->Encode(ImageEncoding::Png)) {
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  // The letter a takes position 0 and the picture position 1, which is why the fixture reads run 1
  // and selects from 1 to 2. The goal size of 1440 by 720 twips is 1 by 0.5 inch, or 96 by 48
  // pixels at 96 DPI, in the same 2:1 ratio as the 40 by 20 bitmap.
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 "
         "a{\\pict\\pngblip\\picwgoal1440\\pichgoal720 " +
         hex + "}b\\par " + LettersRtf(6).substr(1) + "}";
}

class ObjectHandleDragTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    // The clock, the mouse metrics and the key state are put in place before the control is built,
    // so it runs on them from its constructor on.
    Clock::SetInstance(&Time);
    SetMouseMetrics(500, 4);
    SetKeyboardModifiersFunction([this] { return Held; });
    Control = std::make_unique<TdxRichEditControlBase>();
    Control->resize(500, 300);
    LoadRtf(*Control, PictureRtf());
    Control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Control.get()));
    Settle();
    ASSERT_TRUE(Picture());
    // The tests count undo steps, so they start from an empty history, whatever loading may have
    // put there.
    Model()->History()->Clear();
  }
  void TearDown() override {
    // The control goes first, while the clock and the key function it may still call are in place.
    // Both refer to this fixture, so they are taken out of the process-wide hooks before it dies.
    Control.reset();
    SetKeyboardModifiersFunction(nullptr);
    ResetMouseMetrics();
    Clock::SetInstance(nullptr);
  }

  TdxDocumentModel* Model() { return Control->DocumentModel(); }
  TdxRichEditView* View() { return Control->InnerControlObject()->ActiveView(); }
  // Looks the run up afresh on every call, and gives null when run 1 is not a picture. Inside the
  // fixture this name hides the namespace's Picture function, which grabs the window.
  TdxInlinePictureRun* Picture() {
    return dynamic_cast<TdxInlinePictureRun*>(Model()->MainPieceTable()->Runs()->GetItem(1));
  }
  // A failed ASSERT here leaves only this helper: the calling test goes on with the failure
  // recorded.
  void Settle() {
    ASSERT_TRUE(WaitFor([&] {
      if (!View() || Control->IsControlUpdateLocked())
        return false;
      // The worker's page notices add the page view infos: held still, it
      // adds none while they are counted.
      TdxRichEditView::TSuspendFormattingGuard held(View());
      return View()->PageViewInfos()->Count() > 0;
    }));
    // The guard ended with the lambda, so formatting is free to run again while this waits for it.
    Control->InnerControlObject()->Formatter()->WaitForPrimaryLayoutComplete();
    QCoreApplication::processEvents();
  }
  // Selects the picture and answers its bounds on its page.
  TRect SelectPicture() {
    // An empty selection at 1 puts the caret just before the picture, so the caret's layout
    // position names the picture's box. Start and end change inside one update, so that no state
    // between the two is acted on.
    Model()->BeginUpdate();
    Model()->Selection()->SetStart(1);
    Model()->Selection()->SetEnd(1);
    Model()->EndUpdate();
    TdxCaretPosition* caret = View()->CaretPosition();
    // Drops the position the caret has kept, so that Update works it out for the new selection.
    caret->Invalidate();
    TRect bounds;
    {
      // Holds formatting still while the box and page pointers are read. The inner block releases
      // it before Settle, which needs the formatter to finish.
      TdxRichEditView::TSuspendFormattingGuard guard(View());
      // EXPECT and not ASSERT, since ASSERT returns no value and this method must return the
      // bounds.
      EXPECT_TRUE(caret->Update(TLevel::Box));
      Page = caret->PageViewInfo();
      bounds = caret->LayoutPosition()->Box()->ActualSizeBounds();
    }
    Model()->BeginUpdate();
    Model()->Selection()->SetStart(1);
    // The range from 1 to 2 covers just the picture, which is what brings up its handles.
    Model()->Selection()->SetEnd(2);
    Model()->EndUpdate();
    Settle();
    return bounds;
  }
  // Goes from page coordinates to view coordinates, adds the offset of the view inside the
  // control, then converts to pixels at the control's DPI. The casts cut fractions off, one reason
  // why the size checks allow a small difference.
  QPoint Pixel(const TPoint& ALogical) {
    const TPoint physical = View()->CreatePhysicalPoint(Page, ALogical);
    const TRect view = Control->ViewBounds();
    const TdxDocumentLayoutUnitConverter* converter = Model()->LayoutUnitConverter();
    return QPoint(static_cast<int>(converter->LayoutUnitsToPixelsF(
                      static_cast<float>(physical.X + view.Left), Control->DpiX())),
                  static_cast<int>(converter->LayoutUnitsToPixelsF(
                      static_cast<float>(physical.Y + view.Top), Control->DpiX())));
  }
  void Move(const QPoint& APoint) {
    // A move changes no button, so the button is NoButton while the set of held buttons says Left,
    // which marks it as a drag. The event carries no modifiers: Shift comes from Held.
    QMouseEvent event(QEvent::MouseMove, QPointF(APoint), Control->mapToGlobal(QPointF(APoint)),
                      Qt::NoButton, Qt::LeftButton, {});
    // sendEvent returns after the control has handled the event, so a test can look at the drag
    // state on its next line.
    QApplication::sendEvent(Control.get(), &event);
  }
  TSize Size() { return Picture()->ActualSize(); }
  // Turns a distance in pixels into model units by way of layout units, so that drags and
  // tolerances given in pixels can be compared with model sizes.
  int32_t ToModel(int32_t APixels) {
    return Model()->ToDocumentLayoutUnitConverter()->ToModelUnits(
        Model()->LayoutUnitConverter()->PixelsToLayoutUnits(APixels, Control->DpiX()));
  }

  ManualClock Time;
  // What the installed key function answers. Changing it sends no event, so a running drag learns
  // of it at its next input.
  TShiftState Held;
  std::unique_ptr<TdxRichEditControlBase> Control;
  // Not owned: it belongs to the view. SelectPicture sets it, and a test that does not call that
  // must set it before using Pixel.
  TdxPageViewInfo* Page = nullptr;
};

TEST_F(ObjectHandleDragTest, ACornerResizesThePictureKeepingItsRatioUnlessShiftIsHeld) {
  const TSize initial = Size();
  // Checks the fixture itself: the ratio checks below need a picture that starts at 2:1, give or
  // take a pixel.
  ASSERT_NEAR(initial.cx, 2 * initial.cy, ToModel(1));
  struct TCase {
    const char* Name;
    QPoint Move;
    bool Shift;
    bool KeepsRatio;
  };
  // Both cases make the same drag from 96 by 48 pixels (at 96 DPI). Locked, the width of 136 gives
  // a height of 68; freed by Shift, the height is 48 + 4 = 52. The undo at the end of the loop
  // gives the second case the same start.
  const TCase cases[] = {
      {"a locked picture keeps its ratio", QPoint(40, 4), false, true},
      {"with Shift it resizes freely", QPoint(40, 4), true, false},
  };
  for (const TCase& c : cases) {
    const TRect bounds = SelectPicture();
    // One pixel inside the corner, as the right and bottom edges lie just past the picture.
    const QPoint corner = Pixel(TPoint{bounds.Right, bounds.Bottom}) - QPoint(1, 1);
    // Goes off the handle first, so that the next move is a real change of place and the cursor is
    // chosen anew.
    QTest::mouseMove(Control.get(), corner + QPoint(60, 60));
    QTest::mouseMove(Control.get(), corner);
    EXPECT_EQ(Control->GetCursor(), TdxRichEditCursors::SizeNWSE) << c.Name;
    Held = c.Shift ? TShiftState{TShiftStateItem::Shift} : TShiftState{};
    // The manual clock stands still by itself. Moving it on by more than the 500 given to
    // SetMouseMetrics keeps this press apart in time from the one of the case before.
    Time.Advance(600);
    QTest::mousePress(Control.get(), Qt::LeftButton, {}, corner);
    Move(corner + c.Move);
    QTest::mouseRelease(Control.get(), Qt::LeftButton, {}, corner + c.Move);
    Held = TShiftState{};
    Settle();
    const TSize size = Size();
    EXPECT_NEAR(size.cx, initial.cx + ToModel(40), ToModel(2)) << c.Name;
    if (c.KeepsRatio)
      EXPECT_NEAR(size.cy, initial.cy * size.cx / initial.cx, ToModel(2)) << c.Name;
    else
      EXPECT_NEAR(size.cy, initial.cy + ToModel(4), ToModel(2)) << c.Name;
    // A single undo must bring back the exact size; a drag that wrote a step for its moves as well
    // would stop at a size in between.
    Control->InnerControlObject()->Undo();
    Settle();
    EXPECT_EQ(Size(), initial) << c.Name << ": one undo step";
  }
}

// Shift pressed and released while the button is held re-applies the
// aspect rule at once, without a mouse move.
TEST_F(ObjectHandleDragTest, ShiftMidDragReappliesTheAspectRuleAtOnce) {
  const TRect bounds = SelectPicture();
  const QPoint corner = Pixel(TPoint{bounds.Right, bounds.Bottom}) - QPoint(1, 1);
  QTest::mousePress(Control.get(), Qt::LeftButton, {}, corner);
  Move(corner + QPoint(40, 4));
  // The cast shows that the press on the handle started a resize. The pointer belongs to the
  // controller and is used only until Esc leaves the state.
  auto* state = dynamic_cast<TdxRichEditRectangularObjectResizeMouseHandlerState*>(
      Control->MouseController()->State());
  ASSERT_TRUE(state);
  const TRect kept = state->ObjectActualBounds();
  // Held changes before the key event is sent, because handling that event is when the drag reads
  // the modifiers again.
  Held = TShiftState{TShiftStateItem::Shift};
  QTest::keyPress(Control.get(), Qt::Key_Shift, Qt::ShiftModifier);
  const TRect free = state->ObjectActualBounds();
  // With the pointer still at (40, 4), the preview goes from 136 by 68 pixels to 136 by 52: the
  // width stays and only the height drops.
  EXPECT_LT(free.Height(), kept.Height()) << "Shift frees the ratio: only 4 pixels taller";
  EXPECT_EQ(free.Width(), kept.Width());
  Held = TShiftState{};
  QTest::keyRelease(Control.get(), Qt::Key_Shift, Qt::NoModifier);
  EXPECT_EQ(state->ObjectActualBounds(), kept) << "released, the ratio is kept again";
  QTest::keyClick(Control.get(), Qt::Key_Escape);
  QTest::mouseRelease(Control.get(), Qt::LeftButton, {}, corner + QPoint(40, 4));
}

// A picture whose resize shadow is a wire frame previews without its
// picture; the copy's colours keep three fifths of their alpha.
TEST_F(ObjectHandleDragTest, AWireFramePicturePreviewsWithoutItsPicture) {
  struct TCase {
    TdxResizingShadowDisplayMode Mode;
    bool ShowsPicture;
  };
  const TCase cases[] = {{TdxResizingShadowDisplayMode::Content, true},
                         {TdxResizingShadowDisplayMode::WireFrame, false}};
  for (const TCase& c : cases) {
    Model()->BeginUpdate();
    Picture()->Properties()->SetResizingShadowDisplayMode(c.Mode);
    Model()->EndUpdate();
    // Lets the layout take up the changed property before the box is looked up and dragged.
    Settle();
    const TRect bounds = SelectPicture();
    const QPoint corner = Pixel(TPoint{bounds.Right, bounds.Bottom}) - QPoint(1, 1);
    Time.Advance(600);
    QTest::mousePress(Control.get(), Qt::LeftButton, {}, corner);
    Move(corner + QPoint(30, 30));
    auto* state = dynamic_cast<TdxRichEditRectangularObjectResizeMouseHandlerState*>(
        Control->MouseController()->State());
    ASSERT_TRUE(state);
    TdxShadowedFloatingObjectPainter* painter = state->PlatformStrategy()->Painter();
    ASSERT_TRUE(painter);
    // Both modes use the painter and not the reversible frame; what differs is whether the painter
    // shows the picture's content.
    EXPECT_FALSE(state->PlatformStrategy()->UseReversibleFrame());
    // At 0.6 a fully opaque colour with alpha 255 is drawn with 153.
    EXPECT_FLOAT_EQ(painter->Alpha(), 0.6f);
    EXPECT_EQ(painter->ShadowDisplayMode() == TdxResizingShadowDisplayMode::Content,
              c.ShowsPicture);
    // Leaving by Esc keeps the size unchanged, so the next mode starts from the same picture.
    QTest::keyClick(Control.get(), Qt::Key_Escape);
    QTest::mouseRelease(Control.get(), Qt::LeftButton, {}, corner + QPoint(30, 30));
    Settle();
  }
}

TEST_F(ObjectHandleDragTest, EscLeavesTheResizeAndTheWheelDoesNotScroll) {
  const TSize initial = Size();
  const TRect bounds = SelectPicture();
  const QPoint corner = Pixel(TPoint{bounds.Right, bounds.Bottom}) - QPoint(1, 1);
  QTest::mousePress(Control.get(), Qt::LeftButton, {}, corner);
  Move(corner + QPoint(30, 30));
  // Makes sure there is something to remove, so that the IsEmpty check after Esc has a meaning.
  EXPECT_FALSE(Control->InnerControlObject()->ControlPainter()->IsEmpty()) << "a preview shows";
  TdxPageViewInfoGenerator* generator = View()->PageViewInfoGenerator();
  const int64_t top = generator->TopInvisibleHeight();
  // An angle delta of -120 is one notch towards the user, which would normally scroll down. The
  // left button is reported as held, as it is in the middle of a drag.
  QWheelEvent wheel(QPointF(corner), Control->mapToGlobal(QPointF(corner)), QPoint(),
                    QPoint(0, -120), Qt::LeftButton, {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Control.get(), &wheel);
  // Gives a scroll that comes late the time to show before the offset is compared.
  Settle();
  EXPECT_EQ(generator->TopInvisibleHeight(), top) << "the wheel does not scroll";
  QTest::keyClick(Control.get(), Qt::Key_Escape);
  EXPECT_TRUE(Control->InnerControlObject()->ControlPainter()->IsEmpty());
  // The button comes up after the drag has been left, and this late release must not write the
  // size either.
  QTest::mouseRelease(Control.get(), Qt::LeftButton, {}, corner + QPoint(30, 30));
  Settle();
  EXPECT_EQ(Size(), initial);
  EXPECT_FALSE(Model()->History()->CanUndo());
}

TEST_F(ObjectHandleDragTest, TheResizePreviewIsATranslucentCopyOfThePicture) {
  const TRect bounds = SelectPicture();
  const QPoint corner = Pixel(TPoint{bounds.Right, bounds.Bottom}) - QPoint(1, 1);
  QTest::mousePress(Control.get(), Qt::LeftButton, {}, corner);
  // 40 by 20 keeps the 2:1 ratio by itself: 96 + 40 = 136 and 48 + 20 = 68.
  Move(corner + QPoint(40, 20));
  // Lets the pending repaint happen, so that the grabbed window contains the preview.
  QCoreApplication::processEvents();
  // The full name is needed, since the fixture's own Picture method hides the function that grabs
  // the window.
  ExpectWindowLikeGolden(zendrel::test::Picture(*Control), "window-300-resize-preview.png");
  QTest::keyClick(Control.get(), Qt::Key_Escape);
  QTest::mouseRelease(Control.get(), Qt::LeftButton, {}, corner + QPoint(40, 20));
}

// A handle over a box that is neither a picture nor a floating object has
// no copy to show: the preview is one reversible frame that follows the
// mouse (the old one taken away as the new one is drawn) and is gone after
// Esc, with nothing written.
TEST_F(ObjectHandleDragTest, OtherBoxesPreviewAsAReversibleFrame) {
  // Called for its side effect of setting Page; the bounds are not used, and the selection then
  // moves to the letter at position 0.
  SelectPicture();
  Model()->BeginUpdate();
  Model()->Selection()->SetStart(0);
  Model()->Selection()->SetEnd(0);
  Model()->EndUpdate();
  TdxCaretPosition* caret = View()->CaretPosition();
  caret->Invalidate();
  TdxBox* box = nullptr;
  {
    TdxRichEditView::TSuspendFormattingGuard guard(View());
    ASSERT_TRUE(caret->Update(TLevel::Box));
    box = caret->LayoutPosition()->Box();
  }
  ASSERT_TRUE(box);
  ASSERT_FALSE(dynamic_cast<TdxInlinePictureBox*>(box)) << "the fixture's first box is text";
  ASSERT_FALSE(dynamic_cast<TdxFloatingObjectBox*>(box));
  const TRect bounds = box->ActualSizeBounds();
  const TPoint corner{bounds.Right - 1, bounds.Bottom - 1};
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(Model()->MainPieceTable());
  // The hit test takes view coordinates, so the point goes through CreatePhysicalPoint alone and
  // not through Pixel.
  request.PhysicalPoint = View()->CreatePhysicalPoint(Page, corner);
  request.DetailsLevel = TLevel::Character;
  std::unique_ptr<TdxRichEditHitTestResultCore> hit = View()->HitTestCore(request, false);
  ASSERT_TRUE(hit);
  // The handle for this text box is made by hand, and the state below is started directly with it
  // instead of by a mouse press.
  RefPtr<TdxRectangularObjectHotZone> zone(
      new TdxRectangularObjectBottomRightHotZone(box, Model()->MainPieceTable()));
  // The test holds its own reference, so the comparison after the switch is made with a live
  // object.
  IntfPtr<TdxRichEditMouseCustomState> started(
      new TdxRichEditRectangularObjectResizeMouseHandlerState(Control->MouseController(),
                                                              zone.Get(), hit.get()));
  Control->MouseController()->SwitchStateCore(started.Get(), TPoint{});
  auto* state = dynamic_cast<TdxRichEditRectangularObjectResizeMouseHandlerState*>(
      Control->MouseController()->State());
  ASSERT_EQ(state, started.Get());
  TdxRichEditControlPainter* painter = Control->InnerControlObject()->ControlPainter();
  EXPECT_TRUE(state->PlatformStrategy()->UseReversibleFrame());
  EXPECT_FALSE(state->PlatformStrategy()->Painter()) << "no translucent copy";
  EXPECT_EQ(painter->ReversibleCount(), 1) << "the frame shows at once";
  const QPoint pixel = Pixel(corner);
  const TRect first = state->ObjectActualBounds();
  // The count is checked after both moves: a frame left behind by the first would make it 2.
  for (const QPoint& shift : {QPoint(20, 10), QPoint(40, 25)}) {
    Move(pixel + shift);
    EXPECT_EQ(painter->ReversibleCount(), 1) << "one frame, moved";
  }
  EXPECT_GT(state->ObjectActualBounds().Width(), first.Width());
  EXPECT_GT(state->ObjectActualBounds().Height(), first.Height());
  QCoreApplication::processEvents();
  QTest::keyClick(Control.get(), Qt::Key_Escape);
  EXPECT_TRUE(painter->IsEmpty()) << "Esc takes the frame away";
  Settle();
  EXPECT_FALSE(Model()->History()->CanUndo());
}

// While its text is edited, a text box shows its handles: dragging one
// resizes the box in the text that holds it, and its text stays as it was.
TEST_F(ObjectHandleDragTest, AHandleOfATextBoxBeingEditedResizesTheBox) {
  Model()->BeginUpdate();
  Model()->Selection()->SetStart(0);
  Model()->Selection()->SetEnd(0);
  Model()->EndUpdate();
  TdxInsertTextBoxCommand(Control.get()).Execute();
  // Typing must not start before the box's own text is the active one, or the word would go into
  // the body.
  ASSERT_TRUE(WaitFor([&] { return Model()->ActivePieceTable()->IsTextBox(); }));
  Settle();
  TdxPieceTable* text = Model()->ActivePieceTable();
  {
    TdxInsertTextCommand typing(Control.get());
    typing.SetText(u"inside");
    typing.Execute();
  }
  Settle();
  // The cast relies on the IsTextBox check above. The anchor run leads from the box's text back to
  // the place in the body that holds the box and its size.
  TdxFloatingObjectAnchorRun* anchor =
      static_cast<TdxTextBoxContentType*>(text->ContentType())->AnchorRun();
  ASSERT_NE(anchor, nullptr);
  const TSize initial = anchor->FloatingObjectProperties()->ActualSize();
  // Where a handle of the frame is on the screen.
  auto handle = [&](bool ATopLeft) {
    TdxRichEditView::TSuspendFormattingGuard guard(View());
    TdxSelectionLayout* layout = View()->SelectionLayout();
    layout->Update();
    TRect bounds;
    for (TdxHotZone* zone : *layout->LastDocumentSelectionLayout()->HotZones())
      if (ATopLeft ? dynamic_cast<TdxRectangularObjectTopLeftHotZone*>(zone) != nullptr
                   : dynamic_cast<TdxRectangularObjectBottomRightHotZone*>(zone) != nullptr)
        bounds = zone->Bounds();
    EXPECT_GT(bounds.Width(), 0);
    Page = View()->PageViewInfos()->First();
    return Pixel(TPoint{bounds.Left + bounds.Width() / 2, bounds.Top + bounds.Height() / 2});
  };
  struct TCase {
    const char* Name;
    bool TopLeft;
    QPoint Move;
  };
  // Both drags pull outwards, the top left one by negative amounts, so both must make the box 30
  // pixels wider.
  const TCase cases[] = {{"bottom right", false, QPoint(30, 12)},
                         {"top left", true, QPoint(-30, -12)}};
  for (const TCase& c : cases) {
    const QPoint from = handle(c.TopLeft);
    Time.Advance(600);
    QTest::mouseMove(Control.get(), from);
    QTest::mousePress(Control.get(), Qt::LeftButton, {}, from);
    Move(from + c.Move);
    QTest::mouseRelease(Control.get(), Qt::LeftButton, {}, from + c.Move);
    Settle();
    const TSize size = anchor->FloatingObjectProperties()->ActualSize();
    EXPECT_NEAR(size.cx, initial.cx + ToModel(30), ToModel(2)) << c.Name;
    // The anchor must still be in the body's text: the resize changes the box where it stands,
    // even though another text is active.
    EXPECT_EQ(anchor->PieceTable(), Model()->MainPieceTable()) << c.Name;
    EXPECT_EQ(text->GetPlainText(TdxDocumentModelPosition(text),
                                 TdxDocumentModelPosition::FromDocumentEnd(text)),
              u"inside")
        << c.Name;
    Control->InnerControlObject()->Undo();
    Settle();
    EXPECT_EQ(anchor->FloatingObjectProperties()->ActualSize(), initial) << c.Name;
    // Back in the box's text for the next handle.
    Model()->SetActivePieceTable(text, nullptr);
    Settle();
  }
}

// A finger is less precise than the mouse: while it is down a handle
// reacts 75 layout units around its square. The mouse at the same point
// only selects.
TEST_F(ObjectHandleDragTest, AFingerTakesAHandleWithinItsEnlargedBounds) {
  // Static, so that the touch device is registered with Qt once for the process.
  static QPointingDevice* screen = QTest::createTouchDevice();
  const TSize initial = Size();
  const TRect bounds = SelectPicture();
  const QPoint corner = Pixel(TPoint{bounds.Right, bounds.Bottom}) - QPoint(1, 1);
  // Below the corner: out of the top handles' enlarged reach, the picture
  // being 48 pixels high.
  const QPoint beside = corner + QPoint(10, 40);
  Time.Advance(600);
  QTest::mousePress(Control.get(), Qt::LeftButton, {}, beside);
  Move(beside + QPoint(40, 4));
  QTest::mouseRelease(Control.get(), Qt::LeftButton, {}, beside + QPoint(40, 4));
  Settle();
  EXPECT_EQ(Size(), initial) << "the mouse misses the handle";

  // Selects the picture again, since the mouse press beside it may have changed the selection and
  // taken the handles away.
  SelectPicture();
  Time.Advance(600);
  // The sequence is a temporary that sends its event when the statement ends, so press, moves and
  // release reach the control one by one.
  QTest::touchEvent(Control.get(), screen).press(0, beside);
  EXPECT_TRUE(Control->InnerControlObject()->GestureActivated());
  QTest::touchEvent(Control.get(), screen).move(0, beside + QPoint(20, 2));
  QTest::touchEvent(Control.get(), screen).move(0, beside + QPoint(40, 4));
  QTest::touchEvent(Control.get(), screen).release(0, beside + QPoint(40, 4));
  Settle();
  EXPECT_FALSE(Control->InnerControlObject()->GestureActivated());
  const TSize size = Size();
  // The picture grows by the finger's travel and not to the finger's place: 96 + 40 = 136 pixels,
  // although the press was already 10 to the right of the corner.
  EXPECT_NEAR(size.cx, initial.cx + ToModel(40), ToModel(2)) << "the finger drags the corner";
  EXPECT_NEAR(size.cy, initial.cy * size.cx / initial.cx, ToModel(2)) << "keeping the ratio";
  // Covers the whole test: the mouse attempt left no undo step and the finger's drag left one.
  EXPECT_EQ(Model()->History()->Count(), 1);
}

} // namespace
} // namespace zendrel::test
