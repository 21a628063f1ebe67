/*
 * Checks the sizing and rotation handles of a rectangular object and the row items that make up a
 * text selection. The handle tests build zones directly, some around a box whose start position
 * leads to a real anchor run, then compare hit areas, cursors, dragged bounds and aspect-ratio
 * handling with worked numbers. Rotation and the aspect lock are set on the anchor run inside an
 * update and read back through the zone, so run, box and zone must refer to one another before a
 * check means anything. The selection test formats a small document first, because its items get
 * their rectangles from laid-out characters and rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/HotZones.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/layout/SelectionLayoutItems.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/Matrix.h"
#include "platform/desktop/Keyboard.h"
#include "tests/engine/layout/FormattingTestSupport.h"

namespace zendrel::test {
namespace {

using TLevel = TdxDocumentLayoutDetailsLevel;

// A handle smaller than the minimum grows evenly about its centre, and one already larger keeps
// its size. The minimum is in layout units, so it shrinks as dpi or zoom rises.
TEST(HotZoneTest, AHandleIsHitTestedAtLeastTenScreenPixelsWide) {
  struct Case {
    const char* Name;
    TRect Bounds;
    float Dpi;
    float Scale;
    TRect Expected;
  };
  // First row: the width goes from 3 to 31, so the left edge moves by (3 - 31) / 2 = -14 to 86 and
  // the right edge lands on 86 + 31 = 117. At scale 2 the minimum is Trunc(3000 / 192) = 15, which
  // gives 94 to 109. The third row exceeds 31 both ways. A scale of 0 would be a divisor, so there
  // the bounds come back as set.
  const Case cases[] = {
      // Trunc(3000 / 96) = 31, centred on the 3 units.
      {"3 units at 96 dpi", TRect{100, 200, 103, 203}, 96, 1, TRect{86, 186, 117, 217}},
      {"zoomed in twice", TRect{100, 200, 103, 203}, 96, 2, TRect{94, 194, 109, 209}},
      {"already wide enough", TRect{0, 0, 40, 50}, 96, 1, TRect{0, 0, 40, 50}},
      {"no scale", TRect{5, 5, 8, 8}, 96, 0, TRect{5, 5, 8, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RefPtr<TdxHotZone> zone(new TdxRectangularObjectTopLeftHotZone(nullptr, nullptr));
    zone->SetBounds(c.Bounds);
    EXPECT_EQ(zone->CalculateActualBounds(c.Dpi, c.Scale), c.Expected);
  }
  RefPtr<TdxHotZone> zone(new TdxRectangularObjectBottomRightHotZone(nullptr, nullptr));
  zone->SetBounds(TRect{100, 200, 103, 203});
  // This point lies outside the bounds that were set, 100 to 103, and is hit only because the test
  // uses the widened rectangle, 86 to 117.
  EXPECT_TRUE(zone->HitTest(TPoint{86, 186}, 96, 1)) << "left and top included";
  EXPECT_FALSE(zone->HitTest(TPoint{117, 200}, 96, 1)) << "right excluded";
  EXPECT_FALSE(zone->HitTest(TPoint{100, 217}, 96, 1)) << "bottom excluded";
  // The transform maps the point into the object's unrotated frame first.
  const TdxGPMatrix shift(1, 0, 0, 1, 1000, 0);
  zone->SetHitTestTransform(&shift);
  // The shift turns x = -900 into 100, inside the handle. The next point was inside before, but
  // now becomes x = 1100 and misses.
  EXPECT_TRUE(zone->HitTest(TPoint{-900, 200}, 96, 1));
  EXPECT_FALSE(zone->HitTest(TPoint{100, 200}, 96, 1));
}

// Each handle shows the sizing cursor of its direction; on a rotated
// object (a handle with a transform) the direction turns with the object.
TEST(HotZoneTest, AHandleShowsTheSizingCursorOfItsDirectionTurnedWithTheObject) {
  using C = TdxRichEditCursors;
  FormattingModel M;
  M.Model->BeginUpdate();
  TdxFloatingObjectAnchorRun* run = M.PieceTable()->InsertFloatingObjectAnchor(0);
  M.Model->EndUpdate();
  RefPtr<TdxFloatingObjectBox> box(new TdxFloatingObjectBox());
  box->SetPieceTable(M.PieceTable());
  // The start position names the anchor's run. Through it and the piece table the box reaches the
  // shape whose rotation the cursors follow.
  box->SetStartPos(TdxFormatterPosition::Create(run->GetRunIndex(), 0, 0));
  // An identity matrix is enough: the presence of a transform switches the turning on, while the
  // angle itself comes from the shape.
  const TdxGPMatrix identity;
  struct TCase {
    RefPtr<TdxRectangularObjectHotZone> Zone;
    C Upright, TurnedAQuarter, TurnedAnEighth;
  };
  auto make = [&](auto* AZone) { return RefPtr<TdxRectangularObjectHotZone>(AZone); };
  // Opposite handles share a cursor, so a half turn would change nothing. Turned clockwise by 45
  // degrees, the top-left handle sits at the top and shows SizeNS; turned by 90 it sits at the top
  // right and shows SizeNESW. The rotation handle has no direction and keeps its cursor.
  const TCase cases[] = {
      {make(new TdxRectangularObjectTopLeftHotZone(box.Get(), nullptr)), C::SizeNWSE, C::SizeNESW,
       C::SizeNS},
      {make(new TdxRectangularObjectTopMiddleHotZone(box.Get(), nullptr)), C::SizeNS, C::SizeWE,
       C::SizeNESW},
      {make(new TdxRectangularObjectTopRightHotZone(box.Get(), nullptr)), C::SizeNESW, C::SizeNWSE,
       C::SizeWE},
      {make(new TdxRectangularObjectMiddleLeftHotZone(box.Get(), nullptr)), C::SizeWE, C::SizeNS,
       C::SizeNWSE},
      {make(new TdxRectangularObjectMiddleRightHotZone(box.Get(), nullptr)), C::SizeWE, C::SizeNS,
       C::SizeNWSE},
      {make(new TdxRectangularObjectBottomLeftHotZone(box.Get(), nullptr)), C::SizeNESW,
       C::SizeNWSE, C::SizeWE},
      {make(new TdxRectangularObjectBottomMiddleHotZone(box.Get(), nullptr)), C::SizeNS, C::SizeWE,
       C::SizeNESW},
      {make(new TdxRectangularObjectBottomRightHotZone(box.Get(), nullptr)), C::SizeNWSE,
       C::SizeNESW, C::SizeNS},
      {make(new TdxRectangularObjectRotationHotZone(box.Get(), nullptr)), C::BeginRotate,
       C::BeginRotate, C::BeginRotate},
  };
  for (const TCase& c : cases) {
    M.Model->BeginUpdate();
    // The shape is already turned when the first cursor is read, which shows that the angle alone
    // does not matter without a transform. That check has to precede SetHitTestTransform; each row
    // has its own zone, so no transform carries over from the row before.
    run->Shape()->SetRotation(M.Model->UnitConverter()->DegreeToModelUnits(90));
    M.Model->EndUpdate();
    EXPECT_EQ(c.Zone->Cursor(), c.Upright) << "no transform: the object is upright";
    c.Zone->SetHitTestTransform(&identity);
    EXPECT_EQ(c.Zone->Cursor(), c.TurnedAQuarter);
    M.Model->BeginUpdate();
    // The angle changes under a zone that has already answered once, so the cursor has to be
    // worked out anew from the shape on each call.
    run->Shape()->SetRotation(M.Model->UnitConverter()->DegreeToModelUnits(45));
    M.Model->EndUpdate();
    EXPECT_EQ(c.Zone->Cursor(), c.TurnedAnEighth);
  }
}

// Where the edges go for a dragged handle of an upright object at
// (100, 200)-(300, 300), and the offset from the edges it moves.
TEST(HotZoneTest, AHandleMovesOnlyItsOwnEdgesAndNeverPastTheOppositeOne) {
  FormattingModel M;
  M.Model->BeginUpdate();
  TdxFloatingObjectAnchorRun* run = M.PieceTable()->InsertFloatingObjectAnchor(0);
  M.Model->EndUpdate();
  RefPtr<TdxFloatingObjectBox> box(new TdxFloatingObjectBox());
  box->SetPieceTable(M.PieceTable());
  box->SetStartPos(TdxFormatterPosition::Create(run->GetRunIndex(), 0, 0));
  const TRect r{100, 200, 300, 300};
  // Both rectangles are the same, so the expected values hold whichever of them a zone reads.
  box->SetBounds(r);
  box->SetActualSizeBounds(r);
  auto make = [&](auto* AZone) { return RefPtr<TdxRectangularObjectHotZone>(AZone); };
  struct TCase {
    const char* Name;
    RefPtr<TdxRectangularObjectHotZone> Zone;
    TPoint Point;
    TRect Bounds;
    TPoint Offset;
  };
  // A moved edge stops one unit short of the opposite one: dragging top-left to (400, 500) leaves
  // 299, 299 against the fixed 300, 300. The offset is the original edge minus the point and is
  // not clamped, here 100 - 400 = -300 and 200 - 500 = -300. An axis the handle does not move adds
  // 0, so top middle ignores x = 10 and gives (0, 200 - 150).
  const TCase cases[] = {
      {"top-left past the bottom-right corner",
       make(new TdxRectangularObjectTopLeftHotZone(box.Get(), nullptr)),
       {400, 500},
       {299, 299, 300, 300},
       {-300, -300}},
      {"top-left inwards",
       make(new TdxRectangularObjectTopLeftHotZone(box.Get(), nullptr)),
       {120, 210},
       {120, 210, 300, 300},
       {-20, -10}},
      {"top middle",
       make(new TdxRectangularObjectTopMiddleHotZone(box.Get(), nullptr)),
       {10, 150},
       {100, 150, 300, 300},
       {0, 50}},
      {"middle right past the left edge",
       make(new TdxRectangularObjectMiddleRightHotZone(box.Get(), nullptr)),
       {50, 250},
       {100, 200, 101, 300},
       {250, 0}},
      {"bottom-left",
       make(new TdxRectangularObjectBottomLeftHotZone(box.Get(), nullptr)),
       {90, 320},
       {90, 200, 300, 320},
       {10, -20}},
      {"bottom-right",
       make(new TdxRectangularObjectBottomRightHotZone(box.Get(), nullptr)),
       {310, 330},
       {100, 200, 310, 330},
       {-10, -30}},
      {"rotation keeps the bounds",
       make(new TdxRectangularObjectRotationHotZone(box.Get(), nullptr)),
       {200, 100},
       r,
       {0, 0}},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(c.Zone->CreateValidBoxBounds(c.Point), c.Bounds) << c.Name;
    // A zero offset in the table means "not checked", which applies to the rotation row.
    if (c.Offset.X || c.Offset.Y)
      EXPECT_EQ(c.Zone->CalculateOffset(c.Point), c.Offset) << c.Name;
  }
}

// A corner keeps the ratio of a locked object, Shift inverting the lock;
// the side stretched further decides the size, anchored at the opposite
// corner.
TEST(HotZoneTest, TheAspectLockFollowsTheObjectAndShiftInvertsIt) {
  FormattingModel M;
  M.Model->BeginUpdate();
  TdxFloatingObjectAnchorRun* run = M.PieceTable()->InsertFloatingObjectAnchor(0);
  M.Model->EndUpdate();
  RefPtr<TdxFloatingObjectBox> box(new TdxFloatingObjectBox());
  box->SetPieceTable(M.PieceTable());
  box->SetStartPos(TdxFormatterPosition::Create(run->GetRunIndex(), 0, 0));
  RefPtr<TdxRectangularObjectHotZone> corner(
      new TdxRectangularObjectTopLeftHotZone(box.Get(), nullptr));
  RefPtr<TdxRectangularObjectHotZone> edge(
      new TdxRectangularObjectTopMiddleHotZone(box.Get(), nullptr));
  TShiftState held;
  // The function captures the local by reference, so assigning to held changes the reported keys
  // without installing it again.
  SetKeyboardModifiersFunction([&] { return held; });
  struct TCase {
    bool Locked;
    bool Shift;
    bool Keeps;
  };
  // The ratio is kept when exactly one of lock and Shift is on.
  const TCase cases[] = {
      {true, false, true}, {true, true, false}, {false, false, false}, {false, true, true}};
  for (const TCase& c : cases) {
    M.Model->BeginUpdate();
    run->SetLockAspectRatio(c.Locked);
    M.Model->EndUpdate();
    held = c.Shift ? TShiftState{TShiftStateItem::Shift} : TShiftState{};
    EXPECT_EQ(corner->CanKeepAspectRatio(), c.Keeps) << c.Locked << c.Shift;
    EXPECT_FALSE(edge->CanKeepAspectRatio()) << "an edge never keeps the ratio";
  }
  // The loop ends unlocked with Shift held. The size checks below start from a locked object and
  // no keys instead.
  held = TShiftState{};
  M.Model->BeginUpdate();
  run->SetLockAspectRatio(true);
  M.Model->EndUpdate();
  // Against 200 x 100, a rectangle of 300 x 120 has factors 1.5 and 1.2. The larger one gives a
  // height of 150, and with the bottom kept at 120 the top becomes 120 - 150 = -30.
  const TSize original{200, 100};
  // Wider by half, taller by a fifth: the width decides, anchored bottom-right.
  EXPECT_EQ(corner->ForceKeepOriginalAspectRatio(TRect{0, 0, 300, 120}, original),
            (TRect{0, -30, 300, 120}));
  EXPECT_EQ(corner->ForceKeepOriginalAspectRatio(TRect{50, 50, 250, 150}, original),
            (TRect{50, 50, 250, 150}))
      << "the original size stays";
  // The object is still locked, yet an edge handle returns the rectangle unchanged, since it may
  // stretch one side alone.
  EXPECT_EQ(edge->ForceKeepOriginalAspectRatio(TRect{0, 0, 300, 120}, original),
            (TRect{0, 0, 300, 120}));
  // The installed function refers to a local of this test, so it must be removed before the test
  // returns; a later keyboard query would otherwise read a dead variable.
  SetKeyboardModifiersFunction(nullptr);
}

// Writes one token per call, so the log shows which overload a handle chose and in what order.
// Instances live on the stack, so nothing that takes a reference to one may delete it.
class RecordingVisitor : public NonCountedObject, public IdxRectangularObjectHotZoneVisitor {
public:
  std::string Log;
  void Visit(TdxRectangularObjectTopLeftHotZone*) override { Log += "TL "; }
  void Visit(TdxRectangularObjectTopMiddleHotZone*) override { Log += "TM "; }
  void Visit(TdxRectangularObjectTopRightHotZone*) override { Log += "TR "; }
  void Visit(TdxRectangularObjectMiddleLeftHotZone*) override { Log += "ML "; }
  void Visit(TdxRectangularObjectMiddleRightHotZone*) override { Log += "MR "; }
  void Visit(TdxRectangularObjectBottomLeftHotZone*) override { Log += "BL "; }
  void Visit(TdxRectangularObjectBottomMiddleHotZone*) override { Log += "BM "; }
  void Visit(TdxRectangularObjectBottomRightHotZone*) override { Log += "BR "; }
  void Visit(TdxRectangularObjectRotationHotZone*) override { Log += "R "; }
};

TEST(HotZoneTest, EachHandleVisitsItsOwnKind) {
  TdxHotZoneCollection zones;
  zones.Add(new TdxRectangularObjectTopLeftHotZone(nullptr, nullptr));
  zones.Add(new TdxRectangularObjectTopRightHotZone(nullptr, nullptr));
  zones.Add(new TdxRectangularObjectBottomLeftHotZone(nullptr, nullptr));
  zones.Add(new TdxRectangularObjectBottomRightHotZone(nullptr, nullptr));
  zones.Add(new TdxRectangularObjectTopMiddleHotZone(nullptr, nullptr));
  zones.Add(new TdxRectangularObjectBottomMiddleHotZone(nullptr, nullptr));
  zones.Add(new TdxRectangularObjectMiddleLeftHotZone(nullptr, nullptr));
  zones.Add(new TdxRectangularObjectMiddleRightHotZone(nullptr, nullptr));
  zones.Add(new TdxRectangularObjectRotationHotZone(nullptr, nullptr));
  RecordingVisitor visitor;
  for (TdxHotZone* zone : zones)
    static_cast<IdxHotZone*>(zone)->Accept(&visitor);
  // The tokens follow the order of the Add calls above. A handle that dispatched as another kind,
  // twice or not at all would change the string.
  EXPECT_EQ(visitor.Log, "TL TR BL BR TM BM ML MR R ");
}

TEST(RowSelectionItemTest, RowItemsSpanTheirCharactersOrTheirWholeRow) {
  FormattingModel m;
  m.PlainFirstParagraph();
  for (int32_t i = 0; i < 3; ++i)
    m.Add({u"some ", u"text here"});
  auto controller = m.NewController();
  auto formatter = Construct<TdxDocumentFormatter>(controller.get());
  ASSERT_TRUE(FormatToEnd(*formatter));
  TdxPageCollection* pages = m.Layout->Pages();
  const int32_t paragraph = m.PieceTable()->Paragraphs()->GetItem(2)->LogPosition();
  // In "some text here" offset 2 is the m and offset 7 the x, so the range starts in the first
  // string and ends in the second, within one row.
  TdxDocumentLayoutPosition start(m.Layout.get(), m.PieceTable(), paragraph + 2);
  TdxDocumentLayoutPosition end(m.Layout.get(), m.PieceTable(), paragraph + 7);
  // Update has to succeed down to character level before Page, Row and Character are read below,
  // hence ASSERT rather than EXPECT.
  ASSERT_TRUE(start.Update(pages, TLevel::Character));
  ASSERT_TRUE(end.Update(pages, TLevel::Character));

  TdxSelectionLayoutItemList list;
  IntfPtr<TdxRowSelectionLayout> part(new TdxRowSelectionLayout(&start, &end, start.Page()));
  IntfPtr<TdxEntireRowSelectionLayout> whole(
      new TdxEntireRowSelectionLayout(&start, &end, start.Page()));
  list.Add(part.Get());
  list.Add(whole.Get());
  // The items work out their bounds in Update, so this comes before any Bounds or HitTest call.
  for (int32_t i = 0; i < list.Count(); ++i)
    EXPECT_TRUE(list.GetItem(i)->Update());
  const TRect startChar = start.Character()->Bounds();
  const TRect endChar = end.Character()->Bounds();
  EXPECT_EQ(part->Bounds(), (TRect{startChar.Left, startChar.Top, endChar.Right, endChar.Bottom}));
  TdxRow* row = start.Row();
  // The whole-row item ignores the start and end characters: its sides come from the row's first
  // and last boxes, its top and bottom from the row itself.
  EXPECT_EQ(whole->Bounds(), (TRect{row->Boxes()->First()->Bounds().Left, row->Bounds().Top,
                                    row->Boxes()->Last()->Bounds().Right, row->Bounds().Bottom}));
  EXPECT_TRUE(part->HitTest(-1, TPoint{startChar.Left, startChar.Top}));
  EXPECT_FALSE(part->HitTest(-1, TPoint{endChar.Right, startChar.Top})) << "right edge excluded";
  // The items keep their own copies of the positions.
  EXPECT_NE(part->Start(), &start);
  // The copy is a separate object but leads to the very same character box.
  EXPECT_EQ(part->Start()->Character(), start.Character());

  // AddRange appends without dropping duplicates: adding the two items twice gives four, with the
  // whole-row item last again.
  TdxSelectionLayoutItemList all;
  all.AddRange(list);
  all.AddRange(list);
  EXPECT_EQ(all.Count(), 4);
  EXPECT_EQ(all.Last(), static_cast<IdxSelectionLayoutItem*>(whole.Get()));
}

} // namespace
} // namespace zendrel::test
