/*
 * Checks how a row's boxes are placed for each paragraph alignment, and alongside it the default
 * comment padding and the bounding rectangles used in measuring. RowFixture turns a short string
 * into boxes of known width, hands them to the calculator for an alignment and reads back left and
 * width, so a case is one string and one list of numbers. Two tests go through AlignRow with a
 * real row instead, because a final break and a list number depend on the row's own bounds and
 * text offset.
 */
#include "engine/layout/ParagraphAlignmentCalculator.h"

#include "engine/formatting/ParagraphFormatting.h"
#include "engine/layout/BoxCollections.h"
#include "engine/layout/CommentPadding.h"
#include "engine/layout/GdiBoxMeasurer.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "platform/core/Matrix.h"
#include "tests/engine/layout/LayoutTestSupport.h"

namespace zendrel::test {
namespace {

using TAlignment = TdxRichEditParagraphAlignment;

// A row written as a string: a letter is a word box of 20, a digit a space
// box of that natural width, 't' a tab of 10, 'P' a paragraph mark of 5,
// 'B' a page break of 1, 'L' a line break of 5.
struct RowFixture {
  // The boxes in reading order. Alignment changes their bounds in place, so a fixture can be
  // aligned again to check a second pass.
  TdxBoxCollection Boxes;

  // Builds one box for each character of the layout, at consecutive offsets of run 0. Only the
  // width and the box's class matter to the tests; a character not listed above becomes a word.
  explicit RowFixture(const char* ALayout) {
    int32_t offset = 0;
    for (const char* p = ALayout; *p; ++p, ++offset) {
      const char c = *p;
      RefPtr<TdxBox> box;
      int32_t width = 20;
      if (c >= '0' && c <= '9') {
        box = MakeBox<TdxSingleSpaceBox>(0, offset, offset);
        width = c - '0';
        // The natural width is also kept as the minimum width, because justifying overwrites the
        // width in the bounds.
        box->SetMinWidth(width);
      } else if (c == 't') {
        box = MakeBox<TdxTabSpaceBox>(0, offset, offset);
        width = 10;
      } else if (c == 'P') {
        box = MakeBox<TdxParagraphMarkBox>(0, offset, offset);
        width = 5;
      } else if (c == 'B') {
        box = MakeBox<TdxPageBreakBox>(0, offset, offset);
        width = 1;
      } else if (c == 'L') {
        box = MakeBox<TdxLineBreakBox>(0, offset, offset);
        width = 5;
      } else {
        box = MakeBox<TdxTextBox>(0, offset, offset);
      }
      // Boxes come placed anywhere: alignment must not rely on it.
      box->SetBounds(TRect{-7, 0, -7 + width, 10});
      Boxes.Add(box.Get());
    }
  }

  // Aligns the whole row: the two indices are inclusive, hence Count() - 1. The rectangle stands
  // for the row's bounds.
  void Align(TAlignment AAlignment, int32_t ALeft, int32_t ARight, int32_t ATextOffset = 0) {
    TdxParagraphAlignmentCalculatorBase::GetAlignmentCalculator(AAlignment)
        ->AlignRowCore(TRect{ALeft, 0, ARight, 10}, ATextOffset, &Boxes, 0, Boxes.Count() - 1,
                       false);
  }

  // Left and width of every box.
  std::vector<std::pair<int32_t, int32_t>> Placement() const {
    std::vector<std::pair<int32_t, int32_t>> result;
    for (int32_t i = 0; i < Boxes.Count(); ++i)
      result.emplace_back(Boxes[i]->Bounds().Left, Boxes[i]->Bounds().Width());
    return result;
  }
};

using TPlacement = std::vector<std::pair<int32_t, int32_t>>;

TEST(ParagraphAlignmentCalculatorTest, RowsAlignAsTheirParagraph) {
  struct {
    const char* Name;
    const char* Layout;
    TAlignment Alignment;
    // Left and Right are the row's edges. TextOffset moves the start of the text in from Left, and
    // the right-aligned case shows that it is ignored there.
    int32_t Left, Right, TextOffset;
    TPlacement Expected;
  } cases[] = {
      // Extra 10 shared 3 : 5 with the remainder carried: 6 and 12; the row
      // ends exactly at the right edge.
      {"justify",
       "a3b5c",
       TAlignment::Justify,
       0,
       78,
       0,
       {{0, 20}, {20, 6}, {26, 20}, {46, 12}, {58, 20}}},
      {"justify from the text offset",
       "a3b5c",
       TAlignment::Justify,
       0,
       88,
       10,
       {{10, 20}, {30, 6}, {36, 20}, {56, 12}, {68, 20}}},
      {"last row stays left",
       "a3b5cP",
       TAlignment::Justify,
       0,
       200,
       0,
       {{0, 20}, {20, 3}, {23, 20}, {43, 5}, {48, 20}, {68, 5}}},
      {"mark then one more box",
       "a3bPc",
       TAlignment::Justify,
       0,
       200,
       0,
       {{0, 20}, {20, 3}, {23, 20}, {43, 5}, {48, 20}}},
      // Before the tab and its first word: left; only the space after it
      // stretches.
      {"justify after a tab",
       "a2tb4c",
       TAlignment::Justify,
       0,
       100,
       0,
       {{0, 20}, {20, 2}, {22, 10}, {32, 20}, {52, 28}, {80, 20}}},
      {"nothing to stretch", "abc", TAlignment::Justify, 0, 200, 0, {{0, 20}, {20, 20}, {40, 20}}},
      // Trailing spaces hang past the right edge; no text offset.
      {"right",
       "a4b55",
       TAlignment::Right,
       0,
       100,
       30,
       {{56, 20}, {76, 4}, {80, 20}, {100, 5}, {105, 5}}},
      {"centre", "a4b", TAlignment::Center, 0, 100, 0, {{28, 20}, {48, 4}, {52, 20}}},
      // Wider than the bounds: starts at the left edge, never before it.
      {"centre too wide",
       "abcdef",
       TAlignment::Center,
       10,
       50,
       0,
       {{10, 20}, {30, 20}, {50, 20}, {70, 20}, {90, 20}, {110, 20}}},
      {"left", "a1b", TAlignment::Left, 5, 100, 3, {{8, 20}, {28, 1}, {29, 20}}},
  };
  // Some of the figures traced: right-aligned, "a4b" is 44 wide and starts at 100 - 44 = 56, with
  // the two trailing spaces left out of the sum. Centred, it starts at (100 - 44) / 2 = 28. After
  // the tab, the row's natural width is 76, so the one space that may stretch gets 4 + 24 = 28.
  // Left-aligned, the text starts at 5 + 3 = 8.
  for (const auto& c : cases) {
    RowFixture row(c.Layout);
    row.Align(c.Alignment, c.Left, c.Right, c.TextOffset);
    EXPECT_EQ(row.Placement(), c.Expected) << c.Name;
  }
}

TEST(ParagraphAlignmentCalculatorTest, AligningAgainGivesTheSameRow) {
  RowFixture row("a3b5c");
  row.Align(TAlignment::Justify, 0, 78);
  // The spaces are already 6 and 12 wide when this pass begins. Adding the extra 10 to those
  // widths would push the row past 78, so the pass has to start again from the natural 3 and 5.
  row.Align(TAlignment::Justify, 0, 78);
  EXPECT_EQ(row.Placement(), (TPlacement{{0, 20}, {20, 6}, {26, 20}, {46, 12}, {58, 20}}));
}

TEST(ParagraphAlignmentCalculatorTest, AFinalBreakSpansTheRestOfTheRow) {
  struct {
    const char* Layout;
    TAlignment Alignment;
    std::pair<int32_t, int32_t> Break;
  } cases[] = {
      {"B", TAlignment::Left, {10, 90}},
      {"B", TAlignment::Center, {55, 45}},
      // From the right edge there is nothing left: still 1 wide.
      {"B", TAlignment::Right, {100, 1}},
      {"abB", TAlignment::Left, {50, 50}},
  };
  for (const auto& c : cases) {
    RefPtr<TdxRow> row(new TdxRow());
    // The row runs from 10 to 100, 90 wide. A lone break centred in it starts at 10 + 45 = 55 and
    // takes the remaining 45; after two words it starts at 10 + 40 = 50 and takes 50.
    row->SetBounds(TRect{10, 0, 100, 10});
    RowFixture boxes(c.Layout);
    for (int32_t i = 0; i < boxes.Boxes.Count(); ++i)
      row->Boxes()->Add(boxes.Boxes[i]);
    TdxParagraphAlignmentCalculatorBase::GetAlignmentCalculator(c.Alignment)->AlignRow(row.Get());
    TdxBox* last = row->Boxes()->Last();
    EXPECT_EQ(std::make_pair(last->Bounds().Left, last->Bounds().Width()), c.Break) << c.Layout;
  }
}

TEST(ParagraphAlignmentCalculatorTest, TheListNumberEndsWhereTheTextStarts) {
  RefPtr<TdxRow> row(new TdxRow());
  row->SetBounds(TRect{0, 0, 100, 10});
  RowFixture boxes("ab");
  for (int32_t i = 0; i < boxes.Boxes.Count(); ++i)
    row->Boxes()->Add(boxes.Boxes[i]);
  row->SetTextOffset(30);
  RefPtr<TdxNumberingListBox> number(new TdxNumberingListBox());
  // The number is 12 wide and the text starts at 30, so it has to move to 30 - 12 = 18. Its top
  // and bottom, 3 and 13, must not change.
  number->SetBounds(TRect{0, 3, 12, 13});
  row->SetNumberingListBox(number.Get());
  TdxParagraphAlignmentCalculatorBase::GetAlignmentCalculator(TAlignment::Left)
      ->AlignRow(row.Get());
  EXPECT_EQ(number->Bounds(), (TRect{18, 3, 30, 13}));
}

TEST(CommentPaddingTest, TheDefaultPaddingFollowsTheLayoutUnit) {
  LayoutTestModel doc;
  struct {
    TdxDocumentLayoutUnit Unit;
    int32_t CommentLeft, CommentRight, Distance;
    TSize Button;
  } cases[] = {
      {TdxDocumentLayoutUnit::Document, 112, 37, 6, {72, 44}},
      {TdxDocumentLayoutUnit::Twip, 538, 178, 29, {345, 210}},
      {TdxDocumentLayoutUnit::Pixel, 36, 12, 2, {23, 14}},
  };
  for (const auto& c : cases) {
    // The padding is computed from the model's current layout unit, so the unit is set before
    // asking. One model serves all cases, which also shows that no earlier result sticks.
    doc.Model->SetLayoutUnit(c.Unit);
    const TdxCommentPadding padding = TdxCommentPadding::GetDefaultCommentPadding(doc.Model.get());
    // The cases are the same lengths in different units, rounded to the nearest whole: 538 twips
    // are 112 units of 1/300 inch, and 36 pixels at 15 twips each.
    EXPECT_EQ(padding.FCommentLeft, c.CommentLeft) << int(c.Unit);
    EXPECT_EQ(padding.FCommentRight, c.CommentRight) << int(c.Unit);
    EXPECT_EQ(padding.FDistanceBetweenComments, c.Distance) << int(c.Unit);
    EXPECT_EQ(padding.FMoreButtonSize, c.Button) << int(c.Unit);
    EXPECT_EQ(padding.FMoreButtonHorizontalAlignment, TdxMoreButtonHorizontalAlignment::Right);
  }
}

TEST(MeasurerGeometryTest, BoundingRectanglesOfPointsAndRotatedRectangles) {
  const std::vector<TPoint> points{{5, 7}, {-3, 9}, {4, -2}, {100, 100}};
  // The second argument is the index of the last point to include, so 2 takes the first three and
  // leaves out {100, 100}. An index of -1 means no points and gives an empty rectangle.
  EXPECT_EQ(GetPointsBoundingRectangle(points, 2), (TRect{-3, -2, 5, 9}));
  EXPECT_EQ(GetPointsBoundingRectangle(points, -1), TRect{});
  // A quarter turn about the centre of a 40 x 20 rectangle stands it up.
  const TRect rect{0, 0, 40, 20};
  // The centre (20, 10) stays put while the half sizes 20 and 10 change places: x runs from 20 -
  // 10 to 20 + 10 and y from 10 - 20 to 10 + 20.
  EXPECT_EQ(GetTransformedBoundingRectangle(rect, TdxGPMatrix::CreateRotation(90, 20, 10)),
            (TRect{10, -10, 30, 30}));
}

} // namespace
} // namespace zendrel::test
