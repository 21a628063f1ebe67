// The free intervals of a row, the paragraph frames that cut them, and the
// plain horizontal position controller's fit answers.
#include "engine/layout/HorizontalPositionController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/formatting/FrameFormatting.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/layout/BoxInfo.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphFramesLayout.h"
#include "engine/layout/Row.h"
#include "tests/engine/layout/LayoutTestSupport.h"

namespace zendrel {
namespace {

using TAreas = std::vector<TdxTextArea>;

TdxTextArea A(int32_t AStart, int32_t AEnd) {
  return TdxTextArea::Create(AStart, AEnd);
}

TdxTextAreaCollectionEx Collection(const TAreas& AAreas) {
  TdxTextAreaCollectionEx result;
  for (const TdxTextArea& area : AAreas)
    result.Add(area);
  return result;
}

TEST(TextAreaTest, SubtractLeavesTheUncoveredPieces) {
  const struct {
    TdxTextArea Cut;
    TAreas Expected;
  } cases[] = {
      {A(40, 60), {A(10, 40), A(60, 100)}}, // inside: two pieces
      {A(0, 10), {A(10, 100)}},             // touching only: untouched
      {A(0, 200), {}},                      // covers it
      {A(10, 100), {}},                     // exactly
      {A(0, 30), {A(30, 100)}},             // from the left
      {A(80, 150), {A(10, 80)}},            // from the right
      {A(10, 30), {A(30, 100)}},            // at its start: no empty piece
  };
  for (const auto& c : cases)
    EXPECT_EQ(A(10, 100).Subtract(c.Cut), c.Expected) << c.Cut.Start << ".." << c.Cut.End;
  EXPECT_EQ(A(10, 100).ToString(), u"[10 - 100]");
}

TEST(TextAreaTest, CollectionMergesAndCutsIntervals) {
  // Removing an interval from the middle leaves two areas.
  TdxTextAreaCollectionEx areas = Collection({A(0, 100)});
  areas.Remove(A(40, 60));
  areas.Sort();
  EXPECT_EQ(areas.InnerList(), (TAreas{A(0, 40), A(60, 100)}));
  // Removing one that covers an area exactly deletes it.
  areas.Remove(A(0, 40));
  EXPECT_EQ(areas.InnerList(), (TAreas{A(60, 100)}));

  // An interval touching two areas merges all three.
  areas = Collection({A(0, 10), A(20, 30)});
  EXPECT_EQ(areas.Add(A(10, 20)), 0);
  EXPECT_EQ(areas.InnerList(), (TAreas{A(0, 30)}));
  // One held already adds nothing.
  EXPECT_EQ(areas.Add(A(5, 25)), 0);
  EXPECT_EQ(areas.Count(), 1);
  EXPECT_TRUE(areas.Contains(A(0, 30)));
  EXPECT_FALSE(areas.Contains(A(20, 31)));
  // An empty interval joins nothing and is not kept.
  areas = Collection({A(50, 60)});
  areas.Add(A(10, 10));
  EXPECT_EQ(areas.InnerList(), (TAreas{A(50, 60)}));
}

// A rows controller with one row and one column.
class FakeOwner : public NonCountedObject, public IdxHorizontalPositionControllerOwner {
public:
  RefPtr<TdxRow> Row{new TdxRow()};
  RefPtr<TdxColumn> Column{new TdxColumn()};
  bool Suppress = false;
  int32_t AskedBottom = -1;

  int32_t ParagraphLeft() const override { return 100; }
  int32_t CurrentRowIndent() const override { return -20; }
  TdxRow* CurrentRow() const override { return Row.Get(); }
  TdxColumn* CurrentColumn() const override { return Column.Get(); }
  bool SuppressHorizontalOverfull() const override { return Suppress; }
  TdxCanFitCurrentRowToColumnResult CanFitRowToColumn(int32_t ALastTextRowBottom,
                                                      TdxColumn*) override {
    AskedBottom = ALastTextRowBottom;
    return TdxCanFitCurrentRowToColumnResult::PlainRowNotFitted;
  }
};

TEST(CurrentHorizontalPositionControllerTest, AnswersWhatFitsTheRow) {
  FakeOwner owner;
  owner.Row->SetBounds(TRect{0, 50, 1000, 70});
  owner.Column->SetBounds(TRect{30, 0, 1030, 2000});
  TdxCurrentHorizontalPositionController controller(&owner);
  controller.SetCurrentRowInitialHorizontalPosition();
  EXPECT_EQ(controller.CurrentHorizontalPosition(), 80);

  const struct {
    int32_t Position;
    bool Suppress;
    int32_t MaxWidth;
    bool Fits300;
  } cases[] = {
      {400, false, 600, true}, {800, false, 200, false},
      {1000, false, 1, false},                                 // at the right edge still 1
      {1200, false, 1, false}, {1200, true, 0x3FFFFFFF, true}, // overfull suppressed: anything goes
  };
  for (const auto& c : cases) {
    owner.Suppress = c.Suppress;
    controller.SetCurrentHorizontalPosition(c.Position);
    EXPECT_EQ(controller.GetMaxBoxWidth(), c.MaxWidth) << c.Position;
    EXPECT_EQ(controller.CanFitBoxToCurrentRow(TSize{300, 10}), c.Fits300) << c.Position;
  }

  controller.RollbackCurrentHorizontalPositionTo(200);
  controller.IncrementCurrentHorizontalPosition(15);
  TdxBoxInfo info;
  info.SetSize(TSize{40, 12});
  EXPECT_EQ(controller.CalculateBoxBounds(info), (TRect{215, 0, 255, 12}));
  // The row's bottom is measured from its top.
  EXPECT_EQ(controller.CanFitCurrentRowToColumn(30),
            TdxCanFitCurrentRowToColumnResult::PlainRowNotFitted);
  EXPECT_EQ(owner.AskedBottom, 80);
  EXPECT_EQ(controller.GetTextAreaForTable(), A(30, 1030));
  EXPECT_EQ(controller.MoveCurrentRowDownToFitTable(500, 77), 77);
}

class ParagraphFramesLayoutTest : public ::testing::Test {
protected:
  test::LayoutTestModel M;
  TdxParagraphFramesLayout Layout;

  // A frame of a new paragraph over Left..Right with the given wrapping.
  RefPtr<TdxParagraphFrameBox> Frame(int32_t ALeft, int32_t ARight,
                                     TdxParagraphFrameTextWrapType AWrap) {
    TdxSimpleParagraph* paragraph = M.AddParagraph({u"frame"});
    M.Model->BeginUpdate();
    paragraph->CreateFrameProperties();
    paragraph->FrameProperties()->SetTextWrapType(AWrap);
    M.Model->EndUpdate();
    RefPtr<TdxParagraphFrameBox> box(new TdxParagraphFrameBox(paragraph));
    box->SetExtendedBounds(TRect{ALeft, 0, ARight, 100});
    return box;
  }
};

TEST_F(ParagraphFramesLayoutTest, FramesTakeTheirWidthAndNotBesideTheGapToItsNeighbours) {
  using TWrap = TdxParagraphFrameTextWrapType;
  const TRect row{0, 0, 1000, 20};
  RefPtr<TdxParagraphFrameBox> left = Frame(100, 200, TWrap::Around);
  RefPtr<TdxParagraphFrameBox> right = Frame(700, 800, TWrap::Around);
  RefPtr<TdxParagraphFrameBox> middle = Frame(400, 500, TWrap::NotBeside);
  RefPtr<TdxParagraphFrameBox> none = Frame(900, 950, TWrap::None);

  TdxParagraphFrameBoxList processed;
  TdxTextAreaCollectionEx result = Collection({A(row.Left, row.Right)});
  for (TdxParagraphFrameBox* frame : {left.Get(), right.Get(), middle.Get(), none.Get()})
    Layout.ProcessParagraphFrame(frame, processed, result, row);
  result.Sort();
  // Nothing between the facing edges 200 and 700; the None frame takes no
  // room.
  EXPECT_EQ(result.InnerList(), (TAreas{A(0, 100), A(800, 1000)}));
  EXPECT_EQ(processed.Count(), 4);
}

TEST_F(ParagraphFramesLayoutTest, FindsAndClearsFrames) {
  using TWrap = TdxParagraphFrameTextWrapType;
  RefPtr<TdxParagraphFrameBox> second = Frame(500, 600, TWrap::Around);
  RefPtr<TdxParagraphFrameBox> first = Frame(100, 200, TWrap::Around);
  Layout.AddParagraphFrameBox(second.Get());
  Layout.AddParagraphFrameBox(first.Get());
  Layout.AddParagraphFrameBox(first.Get());
  EXPECT_EQ(Layout.Items().Count(), 2);

  // Sorted by X; a zero-high rectangle still meets the frames on its line.
  // A frame's bottom is the first unit below it.
  std::unique_ptr<TdxParagraphFrameBoxList> found =
      Layout.GetObjectsInRectangle(TRect{0, 99, 1000, 99});
  ASSERT_EQ(found->Count(), 2);
  EXPECT_EQ(found->GetItem(0), first.Get());
  EXPECT_EQ(Layout.GetObjectsInRectangle(TRect{0, 100, 1000, 200})->Count(), 0);

  TdxSimpleParagraph* paragraph = second->GetParagraph();
  EXPECT_TRUE(Layout.ContainsParagraph(paragraph));
  EXPECT_EQ(Layout.GetFloatingObject(paragraph), second.Get());

  // From the second frame's paragraph on: the later frame goes, unlocked.
  first->SetLockPosition(true);
  Layout.ClearParagraphFrames(first->GetParagraph()->FirstRunIndex());
  EXPECT_EQ(Layout.Items().Count(), 1);
  EXPECT_FALSE(first->LockPosition());
  EXPECT_FALSE(Layout.ContainsParagraph(first->GetParagraph()));
}

} // namespace
} // namespace zendrel
