#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/layout/PackedRowBoxes.h"
#include "engine/layout/Page.h"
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

// Many boxes of which every field differs from the guess by as much as
// the values allow, so that each box writes the most bytes it can: the
// packing must make room for all of them, well past what a line of text
// takes.
RefPtr<TdxRow> LongRow() {
  RefPtr<TdxRow> row(new TdxRow());
  row->SetBounds(TRect{-2000000000, -2000000000, 2000000000, 2000000000});
  TdxBoxCollection* boxes = row->Boxes();
  for (int32_t i = 0; i < 3000; ++i) {
    const int32_t far = i % 2 == 0 ? 2000000000 - i : -2000000000 + i;
    const TRect bounds{-far, far, -far + 1000 + i, far + (i % 2 == 0 ? -2000 : 2000)};
    const TdxFormatterPosition start = Pos(far, -far, far);
    const TdxFormatterPosition end = Pos(-far, far, -far);
    RefPtr<TdxBox> box;
    switch (i % 3) {
    case 0:
      box = Box<TdxTextBox>(start, end, bounds);
      break;
    case 1:
      box = Box<TdxSpaceBoxa>(start, end, bounds);
      static_cast<TdxSpaceBoxa*>(box.Get())->SetTightBounds({far, -far, far, -far});
      box->SetMinWidth(far);
      break;
    default:
      box = Box<TdxSingleSpaceBox>(start, start, bounds);
      box->SetMinWidth(-far);
      break;
    }
    boxes->Add(box.Get());
  }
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
  for (RefPtr<TdxRow> (*make)() : {&MixedRow, &SpacedRow, &LongRow}) {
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

// Everything a row of a packed column holds besides its boxes, and its
// boxes.
std::vector<std::string> DescribeRows(TdxColumn& AColumn) {
  std::vector<std::string> result;
  TdxRowCollection* rows = AColumn.Rows();
  for (int32_t i = 0; i < rows->Count(); ++i) {
    TdxRow* row = rows->GetItem(i);
    result.push_back(std::string(typeid(*row).name()) + " " + Describe(row->Bounds()) + " para " +
                     std::to_string(reinterpret_cast<intptr_t>(row->Paragraph())) + " before " +
                     std::to_string(row->SpacingBefore()) + " base " +
                     std::to_string(row->BaseLineOffset()) + " text " +
                     std::to_string(row->TextOffset()) + " line " +
                     std::to_string(row->LineNumber()) + " last " +
                     std::to_string(row->LastParagraphRowOriginalHeight()) + " flags " +
                     std::to_string(row->ProcessingFlags().Bits()) + " first " +
                     Describe(row->GetFirstFormatterPosition()) + " lastpos " +
                     Describe(row->GetLastFormatterPosition()));
    for (const std::string& box : Describe(*row->Boxes()))
      result.push_back("  " + box);
  }
  return result;
}

// A column of the two rows above, then rows that differ from the one
// before in every field: another paragraph (one far before it in memory
// too), spacing, metrics, a line number, flags and a row above the one
// before.
RefPtr<TdxColumn> MixedColumn(TdxSimpleParagraph* first, TdxSimpleParagraph* second,
                              bool APackBoxes = true) {
  RefPtr<TdxColumn> column(new TdxColumn());
  column->SetBounds(TRect{0, 0, 800, 1000});
  RefPtr<TdxRow> rows[] = {SpacedRow(), MixedRow(), SpacedRow(), SpacedRow()};
  rows[0]->SetParagraph(second);
  rows[1]->SetParagraph(first);
  rows[1]->SetSpacingBefore(12);
  rows[1]->SetBaseLineOffset(-17);
  rows[1]->SetTextOffset(2000000000);
  rows[1]->SetLineNumber(41);
  rows[1]->SetLastParagraphRowOriginalHeight(24);
  rows[1]->SetProcessingFlags(TdxRowProcessingFlags{TdxRowProcessingFlag::FirstParagraphRow,
                                                    TdxRowProcessingFlag::ContainsEndNotes});
  rows[2]->SetParagraph(second);
  rows[2]->SetLineNumber(42);
  rows[2]->SetProcessingFlags(
      TdxRowProcessingFlags{TdxRowProcessingFlag::LastInvisibleEmptyCellRowAfterNestedTable});
  rows[3]->SetParagraph(second);
  rows[3]->MoveVertically(-100);
  for (RefPtr<TdxRow>& row : rows) {
    if (APackBoxes)
      EXPECT_TRUE(row->PackBoxes());
    column->Rows()->Add(row.Get());
  }
  return column;
}

// Some rows with their boxes packed, some not: a column packs both.
void PackSomeRows(TdxColumn& AColumn) {
  for (int32_t i = 0; i < AColumn.Rows()->Count(); i += 2)
    (void)AColumn.Rows()->GetItem(i)->PackBoxes();
}

// Packs the column, reads its rows, packs it again and reads them again,
// from rows whose boxes are packed, are not, and both.
TEST(PackedRowBoxesTest, APackedColumnMakesTheSameRowsAgain) {
  for (bool packBoxes : {true, false}) {
    SCOPED_TRACE(packBoxes ? "rows packed first" : "rows as laid out");
    LayoutTestModel model;
    TdxSimpleParagraph* one = model.AddParagraph({u"one"});
    TdxSimpleParagraph* two = model.AddParagraph({u"two"});
    RefPtr<TdxColumn> column = MixedColumn(one, two, packBoxes);
    // Describing the rows reads their boxes: a fresh column is described.
    const std::vector<std::string> before = DescribeRows(*MixedColumn(one, two));
    const TdxFormatterPosition first = column->GetFirstFormatterPosition();
    const TdxFormatterPosition last = column->GetLastFormatterPosition();
    const int32_t firstLog = column->GetFirstPosition(model.PieceTable()).LogPosition();
    const int32_t lastLog = column->GetLastPosition(model.PieceTable()).LogPosition();
    ASSERT_TRUE(column->PackRows());
    EXPECT_TRUE(column->RowsPacked());
    // Binary searches over pages read the first and last positions: a packed
    // column answers them as it is.
    EXPECT_EQ(column->GetFirstFormatterPosition(), first);
    EXPECT_EQ(column->GetLastFormatterPosition(), last);
    EXPECT_EQ(column->GetFirstPosition(model.PieceTable()).LogPosition(), firstLog);
    EXPECT_EQ(column->GetLastPosition(model.PieceTable()).LogPosition(), lastLog);
    EXPECT_FALSE(column->IsEmpty());
    EXPECT_TRUE(column->RowsPacked());
    TdxRowCollection* rows = column->Rows();
    EXPECT_FALSE(column->RowsPacked());
    for (int32_t i = 0; i < rows->Count(); ++i) {
      EXPECT_TRUE(rows->GetItem(i)->BoxesPacked()) << i;
      EXPECT_EQ(rows->GetItem(i)->ReferenceCount(), 1) << i;
    }
    EXPECT_EQ(DescribeRows(*column), before);
    // Packed again, and again made: nothing drifts.
    PackSomeRows(*column);
    ASSERT_TRUE(column->PackRows());
    EXPECT_EQ(DescribeRows(*column), before);
    // Moved while packed, the rows and their boxes come back moved.
    RefPtr<TdxColumn> moved = MixedColumn(one, two);
    moved->MoveVertically(-37);
    ASSERT_TRUE(column->PackRows());
    column->MoveVertically(-40);
    column->MoveVertically(3);
    EXPECT_TRUE(column->RowsPacked());
    EXPECT_EQ(column->Bounds(), moved->Bounds());
    EXPECT_EQ(DescribeRows(*column), DescribeRows(*moved));
  }
}

// A column of long rows of the widest values, some with their boxes packed
// first: the column's bytes grow well past what a page of text takes.
TEST(PackedRowBoxesTest, AColumnOfLongRowsMakesTheSameRowsAgain) {
  LayoutTestModel model;
  TdxSimpleParagraph* paragraph = model.AddParagraph({u"one"});
  auto makeColumn = [&] {
    RefPtr<TdxColumn> column(new TdxColumn());
    for (int32_t i = 0; i < 6; ++i) {
      RefPtr<TdxRow> row = LongRow();
      row->SetParagraph(paragraph);
      row->MoveVertically(i % 2 == 0 ? 1000 : -1000);
      if (i % 2 == 0)
        EXPECT_TRUE(row->PackBoxes());
      column->Rows()->Add(row.Get());
    }
    return column;
  };
  const std::vector<std::string> before = DescribeRows(*makeColumn());
  RefPtr<TdxColumn> column = makeColumn();
  ASSERT_TRUE(column->PackRows());
  EXPECT_EQ(DescribeRows(*column), before);
}

// Columns whose rows something else needs, or whose rows keep their boxes,
// keep their rows: each case spoils a column that packs otherwise.
TEST(PackedRowBoxesTest, ColumnsThatMustKeepTheirRowsStayAsTheyAre) {
  struct TCase {
    const char* Name;
    // AHeld keeps what the case holds apart from the column.
    std::function<void(TdxColumn& AColumn, std::vector<RefPtr<TdxRow>>& AHeld)> Spoil;
  };
  const TCase cases[] = {
      {"no rows", [](TdxColumn& AColumn, auto&) { AColumn.Rows()->Clear(); }},
      {"a row a layout position holds",
       [](TdxColumn& AColumn, auto& AHeld) { AHeld.push_back(AColumn.Rows()->GetItem(1)); }},
      {"a box a layout position holds",
       [](TdxColumn& AColumn, auto& AHeld) {
         TdxRow* row = AColumn.Rows()->GetItem(2);
         RefPtr<TdxRow> held(new TdxRow());
         held->Boxes()->Add(row->Boxes()->GetItem(1));
         AHeld.push_back(held);
       }},
      {"a row without boxes",
       [](TdxColumn& AColumn, auto&) { AColumn.Rows()->GetItem(3)->Boxes()->Clear(); }},
      {"a row with decorations",
       [](TdxColumn& AColumn, auto&) {
         AColumn.Rows()->GetItem(3)->HighlightAreas()->push_back(TdxHighlightArea());
       }},
      {"a table", [](TdxColumn& AColumn, auto&) { (void)AColumn.Tables(); }},
  };
  LayoutTestModel model;
  TdxSimpleParagraph* one = model.AddParagraph({u"one"});
  TdxSimpleParagraph* two = model.AddParagraph({u"two"});
  for (const TCase& c : cases) {
    std::vector<RefPtr<TdxRow>> held;
    RefPtr<TdxColumn> expected = MixedColumn(one, two);
    c.Spoil(*expected, held);
    RefPtr<TdxColumn> column = MixedColumn(one, two);
    c.Spoil(*column, held);
    EXPECT_FALSE(column->PackRows()) << c.Name;
    EXPECT_FALSE(column->RowsPacked()) << c.Name;
    EXPECT_EQ(DescribeRows(*column), DescribeRows(*expected)) << c.Name;
  }
  RefPtr<TdxColumn> packed = MixedColumn(one, two);
  ASSERT_TRUE(packed->PackRows());
  EXPECT_FALSE(packed->PackRows()) << "a packed column packed twice";
}

// A page packs its column's rows, unless line numbers beside the rows point
// at them: then only the rows' boxes pack, and the rows stay.
TEST(PackedRowBoxesTest, APageWithLineNumbersKeepsItsRows) {
  for (bool lineNumbers : {false, true}) {
    SCOPED_TRACE(lineNumbers ? "line numbers" : "no line numbers");
    LayoutTestModel model;
    TdxSimpleParagraph* one = model.AddParagraph({u"one"});
    TdxSimpleParagraph* two = model.AddParagraph({u"two"});
    RefPtr<TdxPage> page(new TdxPage());
    auto* area = static_cast<TdxPageArea*>(
        page->Areas()->Add(new TdxPageArea(model.PieceTable()->ContentType(), nullptr)));
    RefPtr<TdxColumn> column = MixedColumn(one, two, false);
    area->Columns()->Add(column.Get());
    TdxRow* numbered = column->Rows()->GetItem(1);
    if (lineNumbers)
      area->LineNumbers()->Add(new TdxLineNumberBox(nullptr, numbered, u"1"));
    EXPECT_EQ(PackPageRowBoxes(page.Get(), MaxInt), 4);
    EXPECT_EQ(column->RowsPacked(), !lineNumbers);
    if (lineNumbers) {
      EXPECT_EQ(column->Rows()->GetItem(1), numbered);
      EXPECT_TRUE(numbered->BoxesPacked());
    }
  }
}

} // namespace
} // namespace zendrel::test
