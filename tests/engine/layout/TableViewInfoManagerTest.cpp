// The parts of a table kept by its manager: finding the part of a row line,
// cells spread over parts, continuing a table in a later part and rolling
// back.
#include "engine/layout/TableViewInfoManager.h"

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/layout/Page.h"
#include "engine/layout/TablesControllerTableState.h"
#include "engine/tables/VerticalBorderPositions.h"
#include "tests/engine/layout/TableLayoutTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;

struct TManaged {
  explicit TManaged(int32_t ARows, int32_t ACells = 1) : Doc(ARows, ACells) {}

  // A new part from ATopRow with AAnchorCount anchors 100 apart from AY,
  // added after the others.
  TdxTableViewInfo* AddPart(int32_t ATopRow, int32_t AAnchorCount, int32_t AY = 0) {
    TdxSortedIntegerList positions;
    positions.Add(0);
    positions.Add(100);
    auto* part =
        new TdxTableViewInfo(Doc.Table, Column.Get(), Column.Get(),
                             std::make_unique<TdxVerticalBorderPositions>(positions, positions),
                             ATopRow, nullptr, false);
    Manager.AddTableViewInfo(part);
    for (int32_t i = 0; i < AAnchorCount; ++i)
      part->Anchors().SetItem(i, new TdxTableCellVerticalAnchor(AY + 100 * i, 5, nullptr));
    return part;
  }
  void StartCell(int32_t ARow, int32_t ARowSpan) {
    TdxLayoutGridRectangle grid(TRect{0, 0, 100, 0}, ARow, 0, 1);
    grid.RowSpan = ARowSpan;
    Manager.StartNextCell(Doc.At(ARow, 0), TRect{10, 0, 110, 0}, grid, TRect{2, 0, 98, 0});
  }

  TTableLayoutDocument Doc;
  RefPtr<TdxColumn> Column{new TdxColumn()};
  TdxTableViewInfoManager Manager{nullptr, nullptr, nullptr};
};

TEST(TableViewInfoManagerTest, RowLinesBelongToThePartsThatHoldThem) {
  // Part 0: rows 0-1; part 1: rows 1-2 (row 1 split); part 2: row 3.
  TManaged t(4);
  t.AddPart(0, 3);
  t.AddPart(1, 3);
  t.AddPart(3, 2);
  const struct { int32_t Line, Start, End; } cases[] = {{1, 0, 0}, {2, 1, 1}, {3, 2, 1}, {4, 2, 2}};
  EXPECT_EQ(t.Manager.GetStartTableViewInfoIndexByRowSeparatorIndex(0), 0);
  for (const auto& c : cases) {
    EXPECT_EQ(t.Manager.GetStartTableViewInfoIndexByRowSeparatorIndex(c.Line), c.Start) << c.Line;
    EXPECT_EQ(t.Manager.GetEndTableViewInfoIndexByRowSeparatorIndex(c.Line), c.End) << c.Line;
  }
  EXPECT_EQ(t.Manager.GetRowStartAnchor(3), t.Manager.GetTableViewInfos()[2]->Anchors().First());
  // A row starts in the part that holds its top line first: the split row
  // 1 in part 0.
  const int32_t startParts[] = {0, 0, 1, 2};
  for (int32_t row = 0; row < 4; ++row)
    EXPECT_EQ(t.Manager.GetRowStartTableViewInfo(t.Doc.Table->Rows()[row]),
              t.Manager.GetTableViewInfos()[startParts[row]])
        << row;
}

TEST(TableViewInfoManagerTest, ACellOverTwoPartsGetsAPieceInEach) {
  TManaged t(3);
  TdxTableViewInfo* first = t.AddPart(0, 3);
  TdxTableViewInfo* second = t.AddPart(2, 1);
  t.StartCell(0, 1);
  t.StartCell(1, 2);
  TdxTableCellViewInfo* current = t.Manager.CurrentTableCellViewInfo();
  ASSERT_EQ(current->TableViewInfo(), first);
  EXPECT_EQ(current->TopAnchorIndex(), 1);
  EXPECT_EQ(current->BottomAnchorIndex(), 2);
  EXPECT_EQ(current->TextLeft(), 12);
  ASSERT_EQ(second->Cells().Count(), 1);
  TdxTableCellViewInfo* rest = second->Cells()[0];
  EXPECT_EQ(rest->TopAnchorIndex(), 0);
  EXPECT_EQ(rest->BottomAnchorIndex(), 1);
  // Each piece sits in the row view infos of its rows.
  EXPECT_EQ(first->Rows().Count(), 2);
  EXPECT_EQ(first->Rows()[1]->Cells().First(), current);
  EXPECT_EQ(second->Rows()[0]->Cells().First(), rest);
}

TEST(TableViewInfoManagerTest, ATableBreakingInItsThirdRowStartsAPartAtRow2) {
  TManaged t(4);
  TdxTableViewInfo* old = t.AddPart(0, 3);
  for (int32_t r = 0; r < 3; ++r)
    t.StartCell(r, 1);
  // Row 2 moves on: the cut is at its top line (anchor 2).
  auto* next = new TdxTableViewInfo(t.Doc.Table, t.Column.Get(), t.Column.Get(),
                                    std::make_unique<TdxVerticalBorderPositions>(
                                        old->VerticalBorderPositions()->InitialPositions(),
                                        old->VerticalBorderPositions()->AlignedPosition()),
                                    2, nullptr, true);
  t.Manager.AddTableViewInfo(next);
  t.Manager.CopyRowsToNewTableViewInfo(old, next, 3);
  old->Anchors().SetItem(3, new TdxTableCellVerticalAnchor(290, 0, nullptr));
  next->Anchors().SetItem(0, new TdxTableCellVerticalAnchor(1000, 5, nullptr));
  t.Manager.SplitCellViewInfos(old, next, 3);
  EXPECT_EQ(next->TopRowIndex(), 2);
  ASSERT_EQ(next->Rows().Count(), 1);
  EXPECT_EQ(next->Rows()[0]->RowIndex(), 2);
  EXPECT_EQ(old->BottomRowIndex(), next->TopRowIndex());
  ASSERT_EQ(next->Cells().Count(), 1);
  EXPECT_TRUE(next->Cells()[0]->IsStartOnPreviousTableViewInfo());
  EXPECT_TRUE(old->Cells().Last()->IsEndOnNextTableViewInfo());
  // A row line found in the new part continues there.
  EXPECT_EQ(t.Manager.GetStartTableViewInfoIndexByRowSeparatorIndex(3), 1);

  // Rolling back to the split row removes the new part and the row from
  // the old one.
  t.Manager.RemoveAllInvalidRowsOnColumnOverfull(2);
  EXPECT_EQ(t.Manager.GetTableViewInfos().Count(), 1);
  EXPECT_EQ(old->Rows().Count(), 2);
}

TEST(TableViewInfoManagerTest, RowsMoveIntoAPartThatBeginsWithTheSplitRow) {
  // Row 2 is split between the parts; the cell of row 1 overflows too.
  TManaged t(3);
  TdxTableViewInfo* old = t.AddPart(0, 4);
  TdxTableViewInfo* next = t.AddPart(2, 2, 1000);
  for (int32_t r = 0; r < 3; ++r)
    t.StartCell(r, 1);
  ASSERT_EQ(next->Cells().Count(), 1);
  t.Manager.MoveRowsToNextTableViewInfo(old, next, 2);
  EXPECT_EQ(old->BottomRowIndex(), 1);
  EXPECT_EQ(next->TopRowIndex(), old->BottomRowIndex());
  ASSERT_EQ(next->Rows().Count(), 2);
  EXPECT_EQ(next->Rows()[0]->RowIndex(), 1);
  EXPECT_EQ(next->Anchors().Count(), 3);
  EXPECT_EQ(next->Anchors().GetItem(2)->VerticalPosition(), 1100);
  // Row 1's cell continues in the new first row, with the split row's piece.
  EXPECT_EQ(next->Rows()[0]->Cells().Count(), 2);
  EXPECT_EQ(old->Rows().Last()->Cells().First()->BottomAnchorIndex(), 2);
  // The next part must begin with the old part's last row.
  EXPECT_THROW(t.Manager.MoveRowsToNextTableViewInfo(next, old, 1), TdxInternalException);
}

TEST(TableViewInfoManagerTest, RollbacksRemoveLaterPartsAndRows) {
  TManaged t(4);
  TdxTableViewInfo* first = t.AddPart(0, 3);
  t.AddPart(2, 3);
  for (int32_t r = 0; r < 4; ++r)
    t.StartCell(r, 1);
  t.Manager.SetCurrentTableViewInfoIndex(1);
  // To the first row of the second part: that part goes.
  t.Manager.RemoveAllInvalidRowsOnColumnOverfull(2);
  ASSERT_EQ(t.Manager.GetTableViewInfos().Count(), 1);
  EXPECT_EQ(first->NextTableViewInfo(), nullptr);
  EXPECT_EQ(t.Manager.GetCurrentTableViewInfoIndex(), 0);
  // Inside the first part: its rows from there go.
  t.Manager.RemoveAllInvalidRowsOnColumnOverfull(1);
  EXPECT_EQ(first->Rows().Count(), 1);
  EXPECT_EQ(first->Anchors().Count(), 2);
  EXPECT_EQ(first->Cells().Count(), 1);
}

TEST(TableViewInfoManagerTest, AnchorsBeyondTheCurrentRowsAreDropped) {
  TManaged t(3);
  TdxTableViewInfo* part = t.AddPart(0, 1);
  t.Manager.SetCurrentTableViewInfoIndex(0);
  t.StartCell(0, 1);
  t.Manager.SetRowSeparatorForCurrentTableViewInfo(1,
                                                   new TdxTableCellVerticalAnchor(100, 0, nullptr));
  EXPECT_EQ(part->Anchors().Count(), 2);
  // Line 3 lies two rows below the part's single row.
  t.Manager.SetRowSeparatorForCurrentTableViewInfo(3,
                                                   new TdxTableCellVerticalAnchor(300, 0, nullptr));
  EXPECT_EQ(part->Anchors().Count(), 2);
  t.Manager.SetRowSeparator(1, new TdxTableCellVerticalAnchor(150, 0, nullptr));
  EXPECT_EQ(part->Anchors().Last()->VerticalPosition(), 150);
}

} // namespace
} // namespace zendrel
