// A table's model grid turned into layout positions: grid rectangles, the
// initial and aligned cell edges, the layout grid they give, and the outer
// and text rectangles of cells.
#include "engine/layout/TablesControllerTableState.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/tables/TableProperties.h"
#include "engine/tables/VerticalBorderPositions.h"
#include "tests/engine/layout/TableLayoutTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;
using W = TdxWidthUnitType;

TEST(TableGeometryTest, CellsThatDoNotLineUpGetLayoutColumnsOfTheirOwn) {
  // Row 0: spans 2 and 1; row 1: spans 1 and 2, over grid columns 100, 0, 50.
  TTableLayoutDocument doc(2, 2);
  doc.At(0, 0)->SetColumnSpan(2);
  doc.At(1, 1)->SetColumnSpan(2);
  TTestTableState state(doc.At(0, 0), {100, 0, 50});
  auto positions = state.CreateVerticalBorderPositions(10, false);
  // A 0-wide grid column still counts 1.
  EXPECT_EQ(positions->InitialPositions().Items(), (std::vector<int32_t>{10, 110, 111, 161}));
  EXPECT_EQ(state.GetCellBounds(doc.At(0, 0)).Bounds, (TRect{10, 0, 111, 0}));
  EXPECT_EQ(state.TableRight(), 161);
  EXPECT_EQ(positions->AlignedPosition().Count(), 4);
  const struct { int32_t Row, Cell, Span; } spans[] = {{0, 0, 2}, {0, 1, 1}, {1, 0, 1}, {1, 1, 2}};
  for (const auto& s : spans)
    EXPECT_EQ(doc.At(s.Row, s.Cell)->LayoutProperties().ColumnSpan, s.Span);
  EXPECT_EQ(doc.Table->Rows()[1]->LayoutProperties().GridBefore, 0);
  EXPECT_EQ(doc.Table->Rows()[1]->LayoutProperties().GridAfter, 0);
}

TEST(TableGeometryTest, AlignedRowsMoveByTheirAlignment) {
  const struct {
    const char* Name;
    TdxRichEditTableRowAlignment Alignment;
    bool SimpleView;
    int32_t LeftMargin;
    int32_t MaxWidth;
    int32_t Left;
  } cases[] = {
      {"centred", TdxRichEditTableRowAlignment::Center, false, 0, 400, 50},
      // Wider than the space: moves left, except in the simple view.
      {"centred, too wide", TdxRichEditTableRowAlignment::Center, false, 0, 201, -49},
      {"centred, simple view", TdxRichEditTableRowAlignment::Center, true, 0, 201, 0},
      // A top-level table also moves by its first cell's left margin.
      {"right", TdxRichEditTableRowAlignment::Right, false, 20, 400, 120},
      {"left", TdxRichEditTableRowAlignment::Left, false, 20, 400, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTableLayoutDocument doc(1, 2);
    doc.Table->Rows()[0]->SetTableRowAlignment(c.Alignment);
    TMeasuredDocument::SetWidth(doc.At(0, 0)->Properties()->CellMargins()->Left(), W::ModelUnits,
                                c.LeftMargin);
    TTestTableState state(doc.At(0, 0), {150, 150}, c.MaxWidth);
    auto positions = state.CreateVerticalBorderPositions(0, c.SimpleView);
    EXPECT_EQ(positions->AlignedPosition()[0], c.Left);
    EXPECT_EQ(state.GetCellBounds(doc.At(0, 1)).Bounds.Left, c.Left + 150);
  }
}

TEST(TableGeometryTest, VerticalMergesCountTheRowsTheySpan) {
  TTableLayoutDocument doc(4, 2);
  doc.MergeVertically(0, 2, 1);
  TTestTableState state(doc.At(0, 0), {100, 100});
  const int32_t expected[] = {1, 0, 0};
  EXPECT_EQ(state.GetCellBounds(doc.At(0, 1)).RowSpan, 3);
  for (int32_t r = 1; r < 3; ++r)
    EXPECT_EQ(state.GetCellBounds(doc.At(r, 1)).RowSpan, expected[r]);
  EXPECT_EQ(state.GetCellBounds(doc.At(3, 1)).RowSpan, 1);
}

TEST(TableGeometryTest, CellRectanglesLeaveRoomForBordersMarginsAndSpacing) {
  TTableLayoutDocument doc(1, 3);
  doc.SetAllBorders(TdxBorderLineStyle::Single, 8);
  TMeasuredDocument::SetWidth(doc.At(0, 1)->Properties()->CellMargins()->Left(), W::ModelUnits, 30);
  doc.SetTopMargin(0, 1, 12);
  TTestTableState state(doc.At(0, 0), {200, 200, 200});
  state.CreateVerticalBorderPositions(0, false);
  state.Anchors[0] = std::make_unique<TdxTableCellVerticalAnchor>(1000, 40, nullptr);
  // The top lies above the anchor's indent by the top margin and border.
  const TRect middle = state.CalculateCellBounds(doc.At(0, 1));
  EXPECT_EQ(middle, (TRect{200, 1000 + 40 - 12 - 8, 400, 1000 + 40 - 12 - 8}));
  // Text: the larger of margin and half the border on each side.
  EXPECT_EQ(state.CalculateTextBounds(doc.At(0, 1), middle),
            (TRect{230, middle.Top + 20, 230 + 200 - 34, middle.Top + 20}));
  // Spacing 10: the first cell loses 2s + half its border on the left, the
  // inner cells half that; the last cell the whole amount on the right.
  TMeasuredDocument::SetWidth(doc.Table->Rows()[0]->Properties()->CellSpacing(), W::ModelUnits, 10);
  const int32_t l = 2 * 10 + 8 / 2;
  EXPECT_EQ(state.CalculateCellBounds(doc.At(0, 0)).Left, l);
  EXPECT_EQ(state.CalculateCellBounds(doc.At(0, 0)).Width(), 200 - l - l / 2);
  EXPECT_EQ(state.CalculateCellBounds(doc.At(0, 1)).Left, 200 + l / 2);
  EXPECT_EQ(state.CalculateCellBounds(doc.At(0, 2)).Width(), 200 - l / 2 - l);
}

TEST(TableGeometryTest, TablesLineUpTheirFirstCellsTextWithTheParagraph) {
  TTableLayoutDocument doc(1, 1);
  doc.SetAllBorders(TdxBorderLineStyle::Single, 40);
  TTestTableState state(doc.At(0, 0), {100});
  TMeasuredDocument::SetWidth(doc.At(0, 0)->Properties()->CellMargins()->Left(), W::ModelUnits, 10);
  EXPECT_EQ(state.CalculateModelRelativeIndent(doc.Table), -20);
  TMeasuredDocument::SetWidth(doc.At(0, 0)->Properties()->CellMargins()->Left(), W::ModelUnits, 90);
  EXPECT_EQ(state.CalculateModelRelativeIndent(doc.Table), -90);
}

} // namespace
} // namespace zendrel
