// The laid-out shape of a table: anchors, parts that continue each other,
// cells across parts, completing a part and exporting it.
#include "engine/layout/TableViewInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/layout/Page.h"
#include "engine/layout/TableBorderViewInfo.h"
#include "engine/layout/TableCellHorizontalBorderCalculator.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/VerticalBorderPositions.h"
#include "tests/engine/layout/LayoutTestSupport.h"
#include "tests/engine/layout/TableLayoutTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;

// A part of ADoc's table from row ATopRow over ARowCount rows: anchors
// 100 apart with a bottom text indent of 10 and the row lines' border
// segments, a row view info per row and a cell view info per cell, a
// vertically merged cell once over its rows. Columns are 100 wide.
class TPart {
public:
  TPart(const TTableLayoutDocument& ADoc, int32_t ATopRow, int32_t ARowCount,
        TdxColumn* AColumn = nullptr, TdxTableCellViewInfo* AParent = nullptr,
        bool AFirstContentInParentCell = false, int32_t ACellSpacing = 0)
      : Doc(ADoc) {
    TdxSortedIntegerList positions;
    for (int32_t x = 0; x <= 400; x += 100)
      positions.Add(x);
    Column = AColumn ? RefPtr<TdxColumn>(AColumn) : RefPtr<TdxColumn>(new TdxColumn());
    Part = RefPtr<TdxTableViewInfo>(
        new TdxTableViewInfo(ADoc.Table, Column.Get(), Column.Get(),
                             std::make_unique<TdxVerticalBorderPositions>(positions, positions),
                             ATopRow, AParent, AFirstContentInParentCell));
    TdxTableCellHorizontalBorderCalculator borders(ADoc.Table);
    // Rows with cell spacing draw their borders per cell: no segments.
    for (int32_t i = 0; i <= ARowCount; ++i)
      Part->Anchors().SetItem(
          i, new TdxTableCellVerticalAnchor(
                 100 * i, 10, ACellSpacing ? nullptr : borders.GetHorizontalBorders(ATopRow + i)));
    for (int32_t i = 0; i < ARowCount; ++i)
      Part->Rows().Add(
          ACellSpacing
              ? static_cast<TdxTableRowViewInfoBase*>(
                    new TdxTableRowViewInfoWithCellSpacing(Part.Get(), ATopRow + i, ACellSpacing))
              : new TdxTableRowViewInfoNoCellSpacing(Part.Get(), ATopRow + i));
    for (int32_t i = 0; i < ARowCount; ++i) {
      TdxTableRow* row = ADoc.Table->Rows()[ATopRow + i];
      for (int32_t c = 0; c < row->Cells().Count(); ++c) {
        TdxTableCell* cell = row->Cells()[c];
        if (cell->VerticalMerging() == TdxMergingState::Continue && i > 0)
          continue;
        // The rows the merge spans in the table, and those of this part.
        int32_t rowSpan = 1;
        while (ATopRow + i + rowSpan < ADoc.Table->Rows().Count() &&
               ADoc.At(ATopRow + i + rowSpan, c)->VerticalMerging() == TdxMergingState::Continue)
          ++rowSpan;
        const int32_t span = std::min(rowSpan, ARowCount - i);
        auto* info = new TdxTableCellViewInfo(Part.Get(), cell, 100 * c, 100, 100 * c, 100, 0, i,
                                              i + span, ATopRow + i, rowSpan);
        Part->Cells().Add(info);
        for (int32_t k = i; k < i + span; ++k)
          Part->Rows()[k]->Cells().Add(info);
      }
    }
  }

  TdxTableCellViewInfo* CellAt(int32_t ARow, int32_t ACell) const {
    return Part->Rows()[ARow]->Cells()[ACell];
  }

  const TTableLayoutDocument& Doc;
  RefPtr<TdxColumn> Column;
  RefPtr<TdxTableViewInfo> Part;
};

// A row's bounds run from its top line to its bottom line across its
// cells; the last row's take the bottom text indent too.
TEST(TableViewInfoTest, RowBoundsSpanTheRowAndTheLastTakesTheBottomIndent) {
  TTableLayoutDocument doc(3, 3);
  TPart part(doc, 0, 3);
  EXPECT_EQ(part.Part->GetRowBounds(part.Part->Rows()[1]), (TRect{0, 100, 300, 200}));
  EXPECT_EQ(part.Part->GetRowBounds(part.Part->Rows()[2]), (TRect{0, 200, 300, 310}));
}

// A part that is not nested gives back the reference it took on its column
// and forgets the column, once; the column's other holders keep theirs.
TEST(TableViewInfoTest, APartNotNestedGivesBackItsColumnReferenceOnce) {
  TTableLayoutDocument doc(1, 1);
  TPart part(doc, 0, 1);
  TdxColumn* column = part.Column.Get();
  const int32_t held = column->ReferenceCount();
  part.Part->HoldColumnReference();
  EXPECT_EQ(column->ReferenceCount(), held + 1);
  part.Part->UpdateColumnReference();
  EXPECT_EQ(column->ReferenceCount(), held);
  EXPECT_EQ(part.Part->Column(), nullptr);
  part.Part->UpdateColumnReference();
  EXPECT_EQ(column->ReferenceCount(), held);
}

// Parts left without cells leave their column, except the column's first
// part, which stays whatever it holds.
TEST(TableViewInfoTest, AColumnDropsItsEmptyPartsButNeverItsFirst) {
  TTableLayoutDocument doc(2, 1);
  RefPtr<TdxColumn> column(new TdxColumn());
  TPart first(doc, 0, 0, column.Get());
  TPart filled(doc, 0, 2, column.Get());
  TPart third(doc, 1, 0, column.Get());
  TPart fourth(doc, 1, 0, column.Get());
  for (TPart* part : {&first, &filled, &third, &fourth})
    column->Tables()->Add(part->Part.Get());
  column->RemoveEmptyTableViewInfos();
  TdxTableViewInfoCollection* tables = column->InnerTables();
  ASSERT_EQ(tables->Count(), 2);
  EXPECT_EQ((*tables)[0], first.Part.Get());
  EXPECT_EQ((*tables)[1], filled.Part.Get());
}

TEST(TableViewInfoTest, PointsFindTheAnchorAtOrAboveThem) {
  TTableLayoutDocument doc(2, 1);
  TPart part(doc, 0, 2);
  TdxTableCellVerticalAnchorCollection& anchors = part.Part->Anchors();
  const struct {
    int32_t Y, Index;
  } cases[] = {{-1, -1}, {0, 0}, {99, 0}, {100, 1}, {150, 1}, {200, 2}, {5000, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(anchors.GetAnchorIndex(c.Y), c.Index) << c.Y;
  // Replacing an anchor frees the old one; past the end the list grows.
  anchors.SetItem(1, new TdxTableCellVerticalAnchor(120, 0, nullptr));
  anchors.SetItem(4, new TdxTableCellVerticalAnchor(400, 0, nullptr));
  EXPECT_EQ(anchors.Count(), 5);
  EXPECT_EQ(anchors.GetItem(3), nullptr);
  EXPECT_EQ(anchors.GetItem(7), nullptr);
  anchors.ShiftForward(1, 2);
  EXPECT_EQ(anchors.GetItem(3)->VerticalPosition(), 120);
  anchors.RemoveAnchors(1, 10);
  EXPECT_EQ(anchors.Count(), 1);
}

TEST(TableViewInfoTest, CellsSplitAcrossPartsKnowWhereTheyContinue) {
  // Column 0 merged over all three rows.
  TTableLayoutDocument doc(3, 2);
  doc.MergeVertically(0, 2, 0);
  const struct {
    const char* Name;
    int32_t SecondTopRow;
  } cases[] = {{"break before row 2", 2}, {"row 1 split", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TPart first(doc, 0, 2);
    TPart second(doc, c.SecondTopRow, 3 - c.SecondTopRow);
    first.Part->SetNextTableViewInfo(second.Part.Get());
    second.Part->SetPrevTableViewInfo(first.Part.Get());
    EXPECT_EQ(first.Part->BottomRowIndex(), 1);
    // The merged cell ends on the first part's last anchor and starts the
    // second part at anchor 0.
    TdxTableCellViewInfo* merged = first.CellAt(0, 0);
    EXPECT_EQ(merged->BottomAnchorIndex(), 2);
    EXPECT_TRUE(merged->IsEndOnNextTableViewInfo());
    EXPECT_FALSE(merged->IsStartOnPreviousTableViewInfo());
    auto continued = RefPtr<TdxTableCellViewInfo>(
        new TdxTableCellViewInfo(second.Part.Get(), doc.At(0, 0), 0, 100, 0, 100, 0, 0, 1, 0, 3));
    EXPECT_TRUE(continued->IsStartOnPreviousTableViewInfo());
    // A plain cell of row 1 continues only when its row was split.
    const bool split = c.SecondTopRow == 1;
    EXPECT_EQ(first.CellAt(1, 1)->IsEndOnNextTableViewInfo(), split);
    EXPECT_EQ(second.CellAt(0, 1)->IsStartOnPreviousTableViewInfo(), split);
    EXPECT_FALSE(first.CellAt(0, 1)->IsEndOnNextTableViewInfo());
    EXPECT_TRUE(second.Part->Cells().Last()->SingleColumn());
  }
}

TEST(TableViewInfoTest, TheBottomCellOfAMergeIsFoundInItsLastRow) {
  TTableLayoutDocument doc(3, 2);
  doc.MergeVertically(0, 2, 1);
  TPart part(doc, 0, 3);
  TdxTableCellViewInfo* merged = part.CellAt(0, 1);
  ASSERT_EQ(merged->Cell(), doc.At(0, 1));
  EXPECT_EQ(merged->GetBottomCell(), doc.At(2, 1));
  EXPECT_EQ(part.CellAt(0, 0)->GetBottomCell(), doc.At(0, 0));
  // A merge whose column lies past the last row's cells: the walk stops at
  // the row's end and the cell itself answers.
  doc.At(0, 0)->SetColumnSpan(10);
  EXPECT_EQ(merged->GetBottomCell(), doc.At(0, 1));
  // One that lands inside a cell of the last row.
  doc.At(0, 0)->SetColumnSpan(1);
  doc.At(2, 0)->SetColumnSpan(2);
  EXPECT_EQ(merged->GetBottomCell(), doc.At(0, 1));
}

// Records the bounds of borders and the points of corners.
class TTableExporter : public RecordingExporter {
public:
  void ExportTableBorder(TdxTableBorderViewInfoBase* ABorder, const TRect& ABounds) override {
    Calls.push_back("border " + std::to_string(ABorder->BorderType().Value) + " " +
                    std::to_string(ABounds.Left) + "," + std::to_string(ABounds.Top) + "," +
                    std::to_string(ABounds.Right) + "," + std::to_string(ABounds.Bottom));
  }
  void ExportTableBorderCorner(TdxCornerViewInfoBase*, int32_t AX, int32_t AY) override {
    Calls.push_back("corner " + std::to_string(AX) + "," + std::to_string(AY));
  }
};

TEST(TableViewInfoTest, ACompletedPartDrawsRowsThenLinesThenCorners) {
  TTableLayoutDocument doc(2, 2);
  doc.SetAllBorders(TdxBorderLineStyle::Single, 10);
  TPart part(doc, 0, 2, new TdxColumn());
  TRect columnBounds{1000, 0, 1500, 0};
  part.Column->SetBounds(columnBounds);
  part.Part->Complete(0);
  ASSERT_EQ(part.Part->Anchors().GetItem(1)->Corners().size(), 3u);
  // The corners hang on the vertical borders above and below them.
  const auto& borders = part.Part->Rows()[0]->VerticalBorders();
  EXPECT_EQ(borders[1]->CornerAtBottom(), part.Part->Anchors().GetItem(1)->Corners()[1].get());
  TTableExporter exporter;
  part.Part->ExportTo(&exporter);
  const std::vector<std::string> expected = {
      "border 3 1000,0,1000,100",
      "border 3 1100,0,1100,100",
      "border 3 1200,0,1200,100",
      "border 3 1000,100,1000,200",
      "border 3 1100,100,1100,200",
      "border 3 1200,100,1200,200",
      "border 12 1000,0,1100,0",
      "border 12 1100,0,1200,0",
      "border 12 1000,100,1100,100",
      "border 12 1100,100,1200,100",
      "border 12 1000,200,1100,200",
      "border 12 1100,200,1200,200",
      "corner 1000,0",
      "corner 1100,0",
      "corner 1200,0",
      "corner 1000,100",
      "corner 1100,100",
      "corner 1200,100",
      "corner 1000,200",
      "corner 1100,200",
      "corner 1200,200",
  };
  EXPECT_EQ(exporter.Calls, expected);
  // Cell rectangles reach up over the top border and margin.
  EXPECT_EQ(part.Part->GetCellBounds(part.CellAt(1, 0)), (TRect{0, 100 + 10 - 10, 100, 200}));
  EXPECT_EQ(part.Part->Rows()[1]->GetBounds(), (TRect{1000, 100, 1200, 210}));
  EXPECT_EQ(part.Part->Rows()[0]->GetBounds(), (TRect{1000, 0, 1200, 100}));
}

TEST(TableViewInfoTest, RowsWithCellSpacingDrawTableAndCellBordersWithTheirCorners) {
  TTableLayoutDocument doc(1, 2);
  doc.SetAllBorders(TdxBorderLineStyle::Single, 10);
  TdxTableBorders* table = doc.Table->TableProperties()->Borders();
  for (TdxBorderBase* border :
       {table->LeftBorder(), table->RightBorder(), table->TopBorder(), table->BottomBorder()})
    TTableLayoutDocument::SetBorder(border, TdxBorderLineStyle::Single, 10);
  TPart part(doc, 0, 1, nullptr, nullptr, false, 20);
  part.Part->Complete(0);
  TTableExporter exporter;
  part.Part->ExportTo(&exporter);
  const std::vector<std::string> expected = {
      // The table's sides around the row, 20 out from its cells.
      "corner -20,0", "corner 220,0", "corner -20,120", "corner 220,120", "border 1 -20,0,220,120",
      "border 2 -20,0,220,120", "border 4 -20,0,220,0", "border 8 -20,120,220,120",
      // Each cell on its own.
      "corner 0,0", "corner 100,0", "corner 0,100", "corner 100,100", "border 1 0,0,100,100",
      "border 2 0,0,100,100", "border 4 0,0,100,100", "border 8 0,0,100,100", "corner 100,0",
      "corner 200,0", "corner 100,100", "corner 200,100", "border 1 100,0,200,100",
      "border 2 100,0,200,100", "border 4 100,0,200,100", "border 8 100,0,200,100"};
  EXPECT_EQ(exporter.Calls, expected);
}

TEST(TableViewInfoTest, BackgroundsDrawEachMergedCellOnce) {
  TTableLayoutDocument doc(2, 2);
  doc.MergeVertically(0, 1, 0);
  TPart part(doc, 0, 2);
  RecordingExporter exporter;
  part.Part->ExportBackground(&exporter);
  EXPECT_EQ(exporter.Calls,
            (std::vector<std::string>{"ExportTableRow", "ExportTableRow", "ExportTableCell",
                                      "ExportTableCell", "ExportTableCell"}));
}

TEST(TableViewInfoTest, RowsWithEmptiedCellsAreRemovedWithWhatFollows) {
  TTableLayoutDocument doc(3, 2);
  doc.MergeVertically(0, 2, 0);
  TPart part(doc, 0, 3);
  part.CellAt(1, 1)->SetEmptyCell(true);
  part.Part->RemoveEmptyCells();
  EXPECT_EQ(part.Part->Rows().Count(), 1);
  EXPECT_EQ(part.Part->Anchors().Count(), 2);
  // The merged cell now ends on the part's last anchor.
  EXPECT_EQ(part.Part->Cells().Count(), 2);
  EXPECT_EQ(part.CellAt(0, 0)->BottomAnchorIndex(), 1);

  // A nested part that was its parent cell's first content takes the
  // parent cell down with it.
  TTableLayoutDocument inner(1, 1);
  TdxTableCellViewInfo* parentCell = part.CellAt(0, 1);
  TPart nested(inner, 0, 1, nullptr, parentCell, true);
  parentCell->AddInnerTable(nested.Part.Get());
  nested.CellAt(0, 0)->SetEmptyCell(true);
  nested.Part->RemoveEmptyCells();
  EXPECT_TRUE(parentCell->EmptyCell());
  EXPECT_TRUE(parentCell->InnerTables().Empty());
}

} // namespace
} // namespace zendrel
