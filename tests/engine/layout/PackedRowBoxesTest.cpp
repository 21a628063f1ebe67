#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/layout/PackedRowBoxes.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "tests/engine/layout/LayoutTestSupport.h"

namespace zendrel::test {
namespace {

std::string Describe(const TdxFormatterPosition& APos) {
  return std::to_string(APos.RunIndex) + ":" + std::to_string(APos.Offset) + "#" +
         std::to_string(APos.BoxIndex);
}

std::string Describe(const TRect& ARect) {
  return "[" + std::to_string(ARect.Left) + "," + std::to_string(ARect.Top) + "," +
         std::to_string(ARect.Right) + "," + std::to_string(ARect.Bottom) + "]";
}

// Everything a box of the packed classes holds, one line a box.
std::vector<std::string> Describe(const TdxBoxCollection& ABoxes) {
  std::vector<std::string> result;
  for (int32_t i = 0; i < ABoxes.Count(); ++i) {
    TdxBox* box = ABoxes.GetItem(i);
    std::string line = std::string(typeid(*box).name()) + " " + Describe(box->StartPos()) + ".." +
                       Describe(box->EndPos()) + " " + Describe(box->Bounds()) + " min " +
                       std::to_string(box->GetMinWidth());
    if (auto* spaces = dynamic_cast<TdxSpaceBoxa*>(box))
      line += " tight " + Describe(spaces->TightBounds());
    result.push_back(line);
  }
  return result;
}

template <class T>
RefPtr<TdxBox> Box(const TdxFormatterPosition& AStart, const TdxFormatterPosition& AEnd,
                   const TRect& ABounds) {
  RefPtr<TdxBox> box(new T());
  box->SetStartPos(AStart);
  box->SetEndPos(AEnd);
  box->SetBounds(ABounds);
  return box;
}

TdxFormatterPosition Pos(int32_t ARunIndex, int32_t AOffset, int32_t ABoxIndex) {
  return TdxFormatterPosition::Create(ARunIndex, AOffset, ABoxIndex);
}

// A row of every packed class, with boxes of other heights, indices that
// jump, a gap between boxes and coordinates far from 0 both ways.
RefPtr<TdxRow> MixedRow() {
  RefPtr<TdxRow> row(new TdxRow());
  row->SetBounds(TRect{-3000, 100018, 2000000000, 100042});
  TdxBoxCollection* boxes = row->Boxes();
  boxes->Add(Box<TdxTextBox>(Pos(1, 0, 0), Pos(1, 4, 0), {-3000, 100020, -2950, 100040}).Get());
  RefPtr<TdxBox> space =
      Box<TdxSingleSpaceBox>(Pos(1, 5, 1), Pos(1, 5, 1), {-2950, 100020, -2944, 100040});
  space->SetMinWidth(4);
  boxes->Add(space.Get());
  boxes->Add(
      Box<TdxTextBox>(Pos(2, 0, 3), Pos(2, 2, 3), {-2900, 100018, 1999999000, 100042}).Get());
  RefPtr<TdxBox> spaces =
      Box<TdxSpaceBoxa>(Pos(2, 3, 4), Pos(2, 5, 4), {1999999000, 100020, 1999999030, 100040});
  spaces->SetMinWidth(31);
  static_cast<TdxSpaceBoxa*>(spaces.Get())
      ->SetTightBounds({1999999001, 100021, 1999999029, 100039});
  boxes->Add(spaces.Get());
  boxes->Add(
      Box<TdxLineBreakBox>(Pos(2, 6, 5), Pos(2, 6, 5), {1999999030, 100020, 1999999030, 100040})
          .Get());
  boxes->Add(
      Box<TdxParagraphMarkBox>(Pos(7, 0, 0), Pos(7, 0, 0), {1999999030, 100020, 1999999040, 100040})
          .Get());
  return row;
}

// Words and single spaces: spaces as wide as the one before them, one of
// another width, then as wide as that one, one of another minimum width,
// and a row that starts on a space.
RefPtr<TdxRow> SpacedRow() {
  RefPtr<TdxRow> row(new TdxRow());
  row->SetBounds(TRect{0, 40, 600, 60});
  TdxBoxCollection* boxes = row->Boxes();
  const int32_t widths[] = {6, 6, 9, 9, 6, 6};
  const int32_t minWidths[] = {6, 6, 9, 9, 6, 2};
  int32_t left = 0;
  for (int32_t i = 0; i < 6; ++i) {
    RefPtr<TdxBox> space = Box<TdxSingleSpaceBox>(Pos(3, 2 * i, 2 * i), Pos(3, 2 * i, 2 * i),
                                                  {left, 42, left + widths[i], 58});
    space->SetMinWidth(minWidths[i]);
    boxes->Add(space.Get());
    left += widths[i];
    boxes->Add(Box<TdxTextBox>(Pos(3, 2 * i + 1, 2 * i + 1), Pos(3, 2 * i + 1, 2 * i + 1),
                               {left, 42, left + 20 + i, 58})
                   .Get());
    left += 20 + i;
  }
  boxes->Add(Box<TdxParagraphMarkBox>(Pos(4, 0, 0), Pos(4, 0, 0), {left, 42, left + 8, 58}).Get());
  return row;
}

// Packs the row, reads its boxes, packs it again and reads them again.
void ExpectTheSameBoxesAgain(const RefPtr<TdxRow>& row) {
  const std::vector<std::string> before = Describe(*row->Boxes());
  const TdxFormatterPosition first = row->GetFirstFormatterPosition();
  const TdxFormatterPosition last = row->GetLastFormatterPosition();
  ASSERT_TRUE(row->PackBoxes());
  EXPECT_TRUE(row->BoxesPacked());
  // Binary searches over rows read the first and last positions: a packed
  // row answers them as it is.
  EXPECT_EQ(row->GetFirstFormatterPosition(), first);
  EXPECT_EQ(row->GetLastFormatterPosition(), last);
  EXPECT_TRUE(row->BoxesPacked());
  EXPECT_EQ(Describe(*row->Boxes()), before);
  EXPECT_FALSE(row->BoxesPacked());
  for (int32_t i = 0; i < row->Boxes()->Count(); ++i)
    EXPECT_EQ(row->Boxes()->GetItem(i)->ReferenceCount(), 1) << i;
  // Packed again, and again made: nothing drifts.
  ASSERT_TRUE(row->PackBoxes());
  EXPECT_EQ(Describe(*static_cast<const TdxRow*>(row.Get())->Boxes()), before);
}

TEST(PackedRowBoxesTest, APackedRowMakesTheSameBoxesAgain) {
  for (RefPtr<TdxRow> (*make)() : {&MixedRow, &SpacedRow}) {
    RefPtr<TdxRow> row = make();
    SCOPED_TRACE(Describe(row->Bounds()));
    ExpectTheSameBoxesAgain(row);
  }
}

TEST(PackedRowBoxesTest, MovingAPackedRowMovesItsBoxes) {
  RefPtr<TdxRow> moved = MixedRow();
  moved->MoveVertically(-37);
  RefPtr<TdxRow> row = MixedRow();
  ASSERT_TRUE(row->PackBoxes());
  row->MoveVertically(-40);
  row->MoveVertically(3);
  EXPECT_TRUE(row->BoxesPacked());
  EXPECT_EQ(row->Bounds(), moved->Bounds());
  EXPECT_EQ(Describe(*row->Boxes()), Describe(*moved->Boxes()));
}

// Rows whose boxes something else needs keep them: each case spoils a row
// that packs otherwise.
TEST(PackedRowBoxesTest, RowsThatMustKeepTheirBoxesStayAsTheyAre) {
  struct TCase {
    const char* Name;
    std::function<RefPtr<TdxRow>(std::vector<RefPtr<TdxBox>>& AHeld)> Make;
  };
  const TCase cases[] = {
      {"an empty row", [](auto&) { return RefPtr<TdxRow>(new TdxRow()); }},
      {"a box a layout position holds",
       [](auto& AHeld) {
         RefPtr<TdxRow> row = MixedRow();
         AHeld.push_back(RefPtr<TdxBox>(row->Boxes()->GetItem(2)));
         return row;
       }},
      {"a tab",
       [](auto&) {
         RefPtr<TdxRow> row = MixedRow();
         row->Boxes()->Add(Box<TdxTabSpaceBox>(Pos(8, 0, 0), Pos(8, 0, 0), {0, 0, 5, 5}).Get());
         return row;
       }},
      {"a hyphen",
       [](auto&) {
         RefPtr<TdxRow> row = MixedRow();
         row->Boxes()->Insert(1, Box<TdxHyphenBox>(Pos(1, 4, 0), Pos(1, 4, 0), {0, 0, 5, 5}).Get());
         return row;
       }},
      {"an inline picture",
       [](auto&) {
         RefPtr<TdxRow> row = MixedRow();
         row->Boxes()->Add(
             Box<TdxInlinePictureBox>(Pos(8, 0, 0), Pos(8, 0, 0), {0, 0, 5, 5}).Get());
         return row;
       }},
      {"decorations",
       [](auto&) {
         RefPtr<TdxRow> row = MixedRow();
         row->Underlines()->Add(new TdxUnderlineBox(0, 1));
         return row;
       }},
      {"a number",
       [](auto&) {
         RefPtr<TdxRow> row = MixedRow();
         RefPtr<TdxNumberingListBox> number(new TdxNumberingListBox());
         row->SetNumberingListBox(number.Get());
         return row;
       }},
      {"a table cell's row",
       [](auto&) {
         RefPtr<TdxRow> row(new TdxTableCellRow(nullptr));
         row->Boxes()->Add(Box<TdxTextBox>(Pos(1, 0, 0), Pos(1, 4, 0), {0, 0, 5, 5}).Get());
         return row;
       }},
  };
  for (const TCase& c : cases) {
    std::vector<RefPtr<TdxBox>> held;
    RefPtr<TdxRow> row = c.Make(held);
    const std::vector<std::string> before = Describe(*row->Boxes());
    EXPECT_FALSE(row->PackBoxes()) << c.Name;
    EXPECT_FALSE(row->BoxesPacked()) << c.Name;
    EXPECT_EQ(Describe(*row->Boxes()), before) << c.Name;
  }
  RefPtr<TdxRow> packed = MixedRow();
  ASSERT_TRUE(packed->PackBoxes());
  EXPECT_FALSE(packed->PackBoxes()) << "a packed row packed twice";
}

} // namespace
} // namespace zendrel::test
