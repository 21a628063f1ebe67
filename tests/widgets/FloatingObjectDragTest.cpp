// A floating picture moved by hand through Qt on the real editor window:
// it is re-anchored under its new corner in one undo step; Esc leaves it
// where it was; a read-only control shows no copy and changes nothing.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <cmath>
#include <memory>
#include <string>

#include "engine/control/ControlPainter.h"
#include "engine/control/InnerControl.h"
#include "engine/control/mouse/FloatingObjectDragState.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/HotZones.h"
#include "engine/layout/Page.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "engine/views/SelectionLayout.h"
#include "platform/desktop/MouseMetrics.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Imaging.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace zendrel::test {
namespace {

// The picture, or with AProperties shape properties and AText a text box
// (with ATextBox, one whose text may be empty).
std::string FloatingPictureRtf(const std::string& AProperties = "", const std::string& AText = "",
                               bool ATextBox = false) {
  std::string hex;
  const char* digits = "0123456789abcdef";
  for (uint8_t byte : Bitmap::Create(20, 20, 0xFF33AA66)->Encode(ImageEncoding::Png)) {
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  const std::string content = AText.empty() && !ATextBox
                                  ? "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + hex + "}}}"
                                  : "{\\shptxt " + AText + "\\par}";
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 first\\par "
         "a{\\shp{\\*"
         "\\shpinst\\shpleft1000\\shptop200\\shpright2440\\shpbottom1640\\shpbxmargin\\shpbymargin"
         "\\shpwr3" +
         AProperties + content + "}}b\\par second\\par third\\par}";
}

class FloatingObjectDragTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    Clock::SetInstance(&Time);
    SetMouseMetrics(500, 4);
    Control = std::make_unique<TdxRichEditControlBase>();
    Control->resize(600, 400);
    Control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Control.get()));
    Load(FloatingPictureRtf());
  }
  void Load(const std::string& ARtf) {
    LoadRtf(*Control, ARtf);
    Settle();
    ASSERT_TRUE(Anchor());
    Model()->History()->Clear();
  }
  // Clicks the object (a text box on its frame: its middle is its text)
  // and drags its handle at (AX, AY) of its bounds by ADelta.
  void DragHandle(float AX, float AY, const QPoint& ADelta) {
    Time.Advance(600);
    const bool textBox = dynamic_cast<TdxTextBoxFloatingObjectContent*>(Anchor()->Content());
    QTest::mouseClick(Control.get(), Qt::LeftButton, {},
                      textBox ? ObjectPoint(0.5f, 0) + QPoint(0, 2) : ObjectMiddle());
    Settle();
    const QPoint handle = ObjectPoint(AX, AY);
    Time.Advance(600);
    QTest::mousePress(Control.get(), Qt::LeftButton, {}, handle);
    Move(handle + ADelta);
    QTest::mouseRelease(Control.get(), Qt::LeftButton, {}, handle + ADelta);
    Settle();
  }
  TRect ObjectBounds() {
    TdxPageViewInfo* page = (*View()->PageViewInfos())[0];
    TdxFloatingObjectBox* box = page->Page()->FindFloatingObject(Anchor());
    return box ? box->ActualSizeBounds() : TRect{};
  }
  void TearDown() override {
    Control.reset();
    ResetMouseMetrics();
    Clock::SetInstance(nullptr);
  }
  TdxDocumentModel* Model() { return Control->DocumentModel(); }
  TdxRichEditView* View() { return Control->InnerControlObject()->ActiveView(); }
  TdxFloatingObjectAnchorRun* Anchor() {
    TdxPieceTable* main = Model()->MainPieceTable();
    for (int32_t i = 0; i < main->Runs()->Count(); ++i)
      if (auto* run = dynamic_cast<TdxFloatingObjectAnchorRun*>(main->Runs()->GetItem(i)))
        return run;
    return nullptr;
  }
  void Settle() {
    ASSERT_TRUE(WaitFor([&] { return ShowsPages(*Control, View()); }));
    Control->InnerControlObject()->Formatter()->WaitForPrimaryLayoutComplete();
    QCoreApplication::processEvents();
  }
  // A point of the object's box on the window: 0 its left or top, 1 its
  // right or bottom.
  QPoint ObjectPoint(float AX, float AY) {
    TdxPageViewInfo* page = (*View()->PageViewInfos())[0];
    TdxFloatingObjectBox* box = page->Page()->FindFloatingObject(Anchor());
    EXPECT_TRUE(box);
    const TRect bounds = box ? box->ActualSizeBounds() : TRect{};
    const TPoint physical = View()->CreatePhysicalPoint(
        page, TPoint{bounds.Left + static_cast<int32_t>(bounds.Width() * AX),
                     bounds.Top + static_cast<int32_t>(bounds.Height() * AY)});
    const TRect view = Control->ViewBounds();
    const TdxDocumentLayoutUnitConverter* converter = Model()->LayoutUnitConverter();
    return QPoint(static_cast<int>(converter->LayoutUnitsToPixelsF(
                      static_cast<float>(physical.X + view.Left), Control->DpiX())),
                  static_cast<int>(converter->LayoutUnitsToPixelsF(
                      static_cast<float>(physical.Y + view.Top), Control->DpiX())));
  }
  QPoint PagePixel(TdxPageViewInfo* APage, const TPoint& ALogical) {
    const TPoint physical = View()->CreatePhysicalPoint(APage, ALogical);
    const TRect view = Control->ViewBounds();
    const TdxDocumentLayoutUnitConverter* converter = Model()->LayoutUnitConverter();
    return QPoint(static_cast<int>(converter->LayoutUnitsToPixelsF(
                      static_cast<float>(physical.X + view.Left), Control->DpiX())),
                  static_cast<int>(converter->LayoutUnitsToPixelsF(
                      static_cast<float>(physical.Y + view.Top), Control->DpiX())));
  }
  // The middle of the object on the window.
  QPoint ObjectMiddle() {
    TdxPageViewInfo* page = (*View()->PageViewInfos())[0];
    TdxFloatingObjectBox* box = page->Page()->FindFloatingObject(Anchor());
    EXPECT_TRUE(box);
    const TRect bounds = box ? box->Bounds() : TRect{};
    const TPoint physical = View()->CreatePhysicalPoint(
        page, TPoint{bounds.Left + bounds.Width() / 2, bounds.Top + bounds.Height() / 2});
    const TRect view = Control->ViewBounds();
    const TdxDocumentLayoutUnitConverter* converter = Model()->LayoutUnitConverter();
    return QPoint(static_cast<int>(converter->LayoutUnitsToPixelsF(
                      static_cast<float>(physical.X + view.Left), Control->DpiX())),
                  static_cast<int>(converter->LayoutUnitsToPixelsF(
                      static_cast<float>(physical.Y + view.Top), Control->DpiX())));
  }
  void Move(const QPoint& APoint) {
    QMouseEvent event(QEvent::MouseMove, QPointF(APoint), Control->mapToGlobal(QPointF(APoint)),
                      Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(Control.get(), &event);
  }
  // Presses on the object (selecting it), then drags it by ADelta.
  void Drag(const QPoint& ADelta, bool AEscape = false) {
    const QPoint middle = ObjectMiddle();
    Time.Advance(600);
    QTest::mouseClick(Control.get(), Qt::LeftButton, {}, middle);
    Settle();
    Time.Advance(600);
    QTest::mousePress(Control.get(), Qt::LeftButton, {}, middle);
    Move(middle + QPoint(ADelta.x() / 2, ADelta.y() / 2));
    Move(middle + ADelta);
    Painted = !Control->InnerControlObject()->ControlPainter()->IsEmpty();
    if (AEscape)
      QTest::keyClick(Control.get(), Qt::Key_Escape);
    QTest::mouseRelease(Control.get(), Qt::LeftButton, {}, middle + ADelta);
    Settle();
  }
  TPoint Offset() { return Anchor()->FloatingObjectProperties()->Offset(); }

  ManualClock Time;
  std::unique_ptr<TdxRichEditControlBase> Control;
  bool Painted = false;
};

TEST_F(FloatingObjectDragTest, AMovedObjectIsReanchoredUnderItsNewCornerInOneUndoStep) {
  const TPoint before = Offset();
  // 10 pixels left and 60 down: 150 and 900 twips at 96 dpi.
  Drag(QPoint(-10, 60));
  EXPECT_TRUE(Painted) << "a translucent copy followed the mouse";
  EXPECT_TRUE(Control->InnerControlObject()->ControlPainter()->IsEmpty());
  // Within a pixel: the mouse points are whole pixels.
  EXPECT_NEAR(Offset().X, before.X - 150, 15);
  EXPECT_NEAR(Offset().Y, before.Y + 900, 15);
  Control->InnerControlObject()->Undo();
  Settle();
  EXPECT_EQ(Offset(), before) << "one undo step";
  EXPECT_FALSE(Model()->History()->CanUndo());
}

TEST_F(FloatingObjectDragTest, EscOrAReadOnlyControlLeavesTheObjectWhereItWas) {
  const TPoint before = Offset();
  Drag(QPoint(60, 30), true);
  EXPECT_EQ(Offset(), before) << "Esc";
  EXPECT_FALSE(Model()->History()->CanUndo());
  Control->InnerControlObject()->SetReadOnly(true);
  Drag(QPoint(60, 30));
  EXPECT_FALSE(Painted) << "read-only: no copy";
  EXPECT_EQ(Offset(), before) << "read-only";
}

// In a protected document the object's anchor may not be edited: the drag
// still shows where it would go, and the release changes nothing.
TEST_F(FloatingObjectDragTest, AProtectedAnchorShowsThePreviewAndChangesNothing) {
  Model()->ProtectionProperties()->SetProtectionType(TdxDocumentProtectionType::ReadOnly);
  Model()->ProtectionProperties()->SetEnforceProtection(true);
  Model()->History()->Clear();
  const TPoint before = Offset();
  Drag(QPoint(60, 30));
  EXPECT_TRUE(Painted) << "the preview";
  EXPECT_EQ(Offset(), before);
  EXPECT_FALSE(Model()->History()->CanUndo());
}

// Only a selected object with an anchor run is dragged by hand: a framed
// paragraph has none.
TEST_F(FloatingObjectDragTest, OnlyAnObjectWithAnAnchorRunStartsAHandDrag) {
  Time.Advance(600);
  QTest::mouseClick(Control.get(), Qt::LeftButton, {}, ObjectMiddle());
  Settle();
  EXPECT_TRUE(TdxDragFloatingObjectManuallyMouseHandlerState::CanDrag(Model()));
  LoadRtf(*Control, "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 body\\par "
                    "\\pard\\posx1440\\posy2880\\absw2000 framed\\par\\pard after\\par}");
  Settle();
  auto* framed = Model()->MainPieceTable()->Paragraphs()->GetItem(1);
  ASSERT_TRUE(framed->FrameProperties()) << "the fixture is framed";
  Model()->BeginUpdate();
  Model()->Selection()->SetStart(framed->LogPosition());
  Model()->Selection()->SetEnd(framed->EndLogPosition() + 1);
  Model()->EndUpdate();
  EXPECT_FALSE(TdxDragFloatingObjectManuallyMouseHandlerState::CanDrag(Model()));
}

TEST_F(FloatingObjectDragTest, TheTopLeftHandleMovesTheAnchorAndResizesInOneUndoStep) {
  const TPoint before = Offset();
  const TSize size = Anchor()->FloatingObjectProperties()->ActualSize();
  Time.Advance(600);
  QTest::mouseClick(Control.get(), Qt::LeftButton, {}, ObjectMiddle());
  Settle();
  EXPECT_EQ(Model()->Selection()->Length(), 1) << "a click selects the object";
  const QPoint corner = ObjectPoint(0, 0);
  QTest::mouseMove(Control.get(), corner + QPoint(5, 5));
  QTest::mouseMove(Control.get(), corner);
  EXPECT_EQ(Control->GetCursor(), TdxRichEditCursors::SizeNWSE);
  DragHandle(0, 0, QPoint(20, 10));
  const TSize after = Anchor()->FloatingObjectProperties()->ActualSize();
  EXPECT_LT(after.cx, size.cx);
  EXPECT_LT(after.cy, size.cy);
  EXPECT_NEAR(Offset().X, before.X + (size.cx - after.cx), 15) << "the corner's shift";
  EXPECT_NEAR(Offset().Y, before.Y + (size.cy - after.cy), 15);
  Control->InnerControlObject()->Undo();
  Settle();
  EXPECT_EQ(Offset(), before) << "one undo step";
  EXPECT_EQ(Anchor()->FloatingObjectProperties()->ActualSize(), size);
}

TEST_F(FloatingObjectDragTest, AnAlignedObjectKeepsItsLeftEdgeWhenItsTopLeftHandleMoves) {
  Load(FloatingPictureRtf("{\\sp{\\sn posh}{\\sv 2}}"));
  const TRect before = ObjectBounds();
  DragHandle(0, 0, QPoint(20, 10));
  const TRect after = ObjectBounds();
  EXPECT_EQ(after.Left, before.Left) << "only the vertical position moves";
  EXPECT_GT(after.Top, before.Top);
  EXPECT_LT(after.Height(), before.Height());
}

TEST_F(FloatingObjectDragTest, AResizedTextBoxNoLongerFitsItsShapeToItsText) {
  Load(FloatingPictureRtf("{\\sp{\\sn fFitShapeToText}{\\sv 1}}", "inside"));
  auto* content = dynamic_cast<TdxTextBoxFloatingObjectContent*>(Anchor()->Content());
  ASSERT_TRUE(content);
  ASSERT_TRUE(content->TextBoxProperties()->ResizeShapeToFitText());
  const TSize size = Anchor()->FloatingObjectProperties()->ActualSize();
  DragHandle(1, 1, QPoint(30, 20));
  EXPECT_FALSE(content->TextBoxProperties()->ResizeShapeToFitText());
  EXPECT_GT(Anchor()->FloatingObjectProperties()->ActualSize().cx, size.cx);
}

// The rotation handle dragged to a point level with the object's middle
// or a little below it: within 3 degrees of the right angle it snaps to
// it, in one undo step.
TEST_F(FloatingObjectDragTest, TheRotationHandleTurnsTheObjectSnappingToRightAngles) {
  struct TCase {
    const char* Name;
    float DegreesBelow;
    int32_t Expected;
    // Whole pixels and whole degrees in the model: a degree either way
    // where nothing snaps.
    int32_t Tolerance;
  };
  const TCase cases[] = {
      {"level with the middle: 90", 0, 90, 0},
      {"2 degrees off snaps", 2, 90, 0},
      {"5 degrees off stays", 5, 95, 1},
  };
  for (const TCase& c : cases) {
    Time.Advance(600);
    QTest::mouseClick(Control.get(), Qt::LeftButton, {}, ObjectMiddle());
    Settle();
    TdxSelectionLayout* layout = View()->SelectionLayout();
    TdxRectangularObjectRotationHotZone* rotation = nullptr;
    for (TdxHotZone* zone : *layout->LastDocumentSelectionLayout()->HotZones())
      if (auto* found = dynamic_cast<TdxRectangularObjectRotationHotZone*>(zone))
        rotation = found;
    ASSERT_TRUE(rotation) << c.Name;
    TdxPageViewInfo* page = (*View()->PageViewInfos())[0];
    const TRect handle = rotation->Bounds();
    const TPoint handleMiddle{(handle.Left + handle.Right) / 2, (handle.Top + handle.Bottom) / 2};
    const TRect bounds = ObjectBounds();
    const TPoint centre{bounds.Left + bounds.Width() / 2, bounds.Top + bounds.Height() / 2};
    // Far to the right of the centre, c.DegreesBelow below the level.
    const float distance = 3000;
    const TPoint target{
        centre.X + static_cast<int32_t>(distance),
        centre.Y + static_cast<int32_t>(distance * std::tan(c.DegreesBelow * 3.14159265f / 180))};
    const QPoint from = PagePixel(page, handleMiddle);
    const QPoint to = PagePixel(page, target);
    Time.Advance(600);
    QTest::mousePress(Control.get(), Qt::LeftButton, {}, from);
    Move(to);
    QTest::mouseRelease(Control.get(), Qt::LeftButton, {}, to);
    Settle();
    const int32_t degrees =
        Model()->UnitConverter()->ModelUnitsToDegree(Anchor()->Shape()->Rotation());
    EXPECT_NEAR(degrees, c.Expected, c.Tolerance) << c.Name;
    Control->InnerControlObject()->Undo();
    Settle();
    EXPECT_EQ(Anchor()->Shape()->Rotation(), 0) << c.Name << ": one undo step";
  }
}

// A click in a text box's text places the caret in the box's own text; a
// click on its frame selects the box, also from inside its text; a press
// in the body outside it leaves the box.
TEST_F(FloatingObjectDragTest, AClickInATextBoxsTextEntersItAndOneOnItsFrameSelectsIt) {
  Load(FloatingPictureRtf("", "Wide"));
  TdxPageViewInfo* page = (*View()->PageViewInfos())[0];
  TdxFloatingObjectBox* box = page->Page()->FindFloatingObject(Anchor());
  ASSERT_TRUE(box);
  const TRect content = box->ContentBounds();
  // The text lies inside the box's inner margin of a tenth of an inch.
  const QPoint textStart = PagePixel(page, TPoint{content.Left, content.Top}) + QPoint(11, 18);
  const QPoint textEnd = PagePixel(page, TPoint{content.Right, content.Top}) + QPoint(-12, 18);
  const QPoint body = ObjectPoint(1, 0.5f) + QPoint(60, 0);
  const int32_t anchor = 7; // after "first", its paragraph mark and "a"
  struct TClick {
    const char* Name;
    QPoint Point;
    bool InText;
    int32_t Caret; // in the text box's text
  };
  const TClick clicks[] = {
      {"the start of the text", textStart, true, 0},
      {"past the end of the text", textEnd, true, 4},
      {"the top of the frame", ObjectPoint(0.5f, 0) + QPoint(0, 2), false, 0},
      {"the left of the frame", ObjectPoint(0, 0.5f) + QPoint(2, 0), false, 0},
  };
  for (bool fromInside : {false, true}) {
    for (const TClick& c : clicks) {
      SCOPED_TRACE(std::string(c.Name) + (fromInside ? ", from inside the box" : ""));
      Time.Advance(600);
      QTest::mouseClick(Control.get(), Qt::LeftButton, {}, fromInside ? textStart : body);
      Settle();
      ASSERT_EQ(Model()->ActivePieceTable()->IsTextBox(), fromInside);
      Time.Advance(600);
      QTest::mouseClick(Control.get(), Qt::LeftButton, {}, c.Point);
      Settle();
      TdxSelection* selection = Model()->Selection();
      if (c.InText) {
        ASSERT_TRUE(Model()->ActivePieceTable()->IsTextBox());
        EXPECT_EQ(selection->PieceTable(), Model()->ActivePieceTable());
        EXPECT_EQ(selection->Start(), c.Caret);
        EXPECT_EQ(selection->Length(), 0);
      } else {
        EXPECT_EQ(Model()->ActivePieceTable(), Model()->MainPieceTable());
        EXPECT_EQ(selection->NormalizedStart(), anchor);
        EXPECT_EQ(selection->Length(), 1) << "the box is selected";
      }
    }
  }
}

// A text box with no text that draws nothing (its fill of a kind not kept)
// is invisible: a click on it, and the typing after it, go to the body
// text beneath. One that shows a fill or an outline, or holds text, still
// takes the click.
TEST_F(FloatingObjectDragTest, AClickOnAnInvisibleEmptyTextBoxGoesToTheTextBeneath) {
  const std::string noLine = "{\\sp{\\sn fLine}{\\sv 0}}";
  const struct {
    const char* Name;
    std::string Properties, Text;
    bool ToBody;
  } cases[] = {
      {"no fill, no outline, no text", noLine, "", true},
      {"a fill", noLine + "{\\sp{\\sn fillColor}{\\sv 255}}", "", false},
      {"an outline", "", "", false},
      {"text", noLine, "Wide", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Load(FloatingPictureRtf(c.Properties, c.Text, true));
    const int32_t bodyLength = Model()->MainPieceTable()->DocumentEndLogPosition();
    Time.Advance(600);
    // Below the box's text, where it has none.
    QTest::mouseClick(Control.get(), Qt::LeftButton, {}, ObjectPoint(0.5f, 0.8f));
    Settle();
    QTest::keyClicks(Control.get(), "Q");
    Control->FlushPendingTextInput();
    Settle();
    EXPECT_EQ(Model()->ActivePieceTable() == Model()->MainPieceTable(), c.ToBody);
    EXPECT_EQ(Model()->MainPieceTable()->DocumentEndLogPosition() == bodyLength + 1, c.ToBody)
        << "the typed letter lands in the body";
  }
}

} // namespace
} // namespace zendrel::test
