/*
 * Drives the table model through real documents and checks what its parts report to one another:
 * paragraphs, cells, rows, tables, undo history and borders. Most tests lay a table over
 * consecutive paragraphs with CreateTableCore, so a cell's paragraph index can be worked out by
 * hand and compared with what the cells manager answers. Others build tables outside the
 * collection, to control who owns a row. The property tests change a value, then step the document
 * history back and forth and read the value again. The last two need little or no document state
 * and compare pointers, masks and column arithmetic.
 */
#include "engine/tables/Table.h"

#include <gtest/gtest.h>

#include "engine/formatting/IndexBasedObject.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/TableBorderAccessor.h"
#include "engine/tables/TableCommands.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/tables/TableObjectsTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;

TEST(TableObjectsTest, CreateTableCoreGivesEachCellOneParagraphInRowOrder) {
  TTableObjectsDocument doc(8);
  TdxTable* table = doc.Cells()->CreateTableCore(1, 2, 3);
  for (int32_t r = 0; r < 2; ++r)
    for (int32_t c = 0; c < 3; ++c) {
      TdxTableCell* cell = doc.Cell(table, r, c);
      // The table starts at paragraph 1 and fills row by row, three cells to a row: cell (1, 2)
      // gets 1 + 3 + 2 = 6, its last paragraph.
      int32_t paragraph = 1 + r * 3 + c;
      EXPECT_EQ(cell->StartParagraphIndex(), paragraph);
      EXPECT_EQ(cell->EndParagraphIndex(), paragraph);
      // Paragraphs answer through the cells manager.
      EXPECT_EQ(doc.Main()->Paragraphs()->GetItem(paragraph)->GetCellCore(), cell);
    }
  // Paragraphs 0 and 7 are the direct neighbours of the range 1..6, so an error of one at either
  // end would show here.
  for (int32_t outside : {0, 7}) {
    EXPECT_EQ(doc.Main()->Paragraphs()->GetItem(outside)->GetCellCore(), nullptr);
    EXPECT_FALSE(doc.Main()->Paragraphs()->GetItem(outside)->IsInCell());
  }
  EXPECT_EQ(table->Index(), 0);
  EXPECT_EQ(table->StartParagraphIndex(), 1);
  EXPECT_EQ(table->EndParagraphIndex(), 6);
}

TEST(TableObjectsTest, TableCollectionPutsARemovedTableBackAtItsIndex) {
  TTableObjectsDocument doc(4);
  TdxTable* tables[3];
  for (int32_t i = 0; i < 3; ++i)
    tables[i] = doc.Cells()->CreateTableCore(i, 1, 1);
  doc.Cells()->RemoveTable(tables[1]);
  ASSERT_EQ(doc.Tables()->Count(), 2);
  // The removed table keeps its old index while the one behind it moves down from 2 to 1, so both
  // report 1. That kept index is what lets InsertTable put the table back without being told a
  // position.
  EXPECT_EQ(tables[1]->Index(), 1);
  EXPECT_EQ(tables[2]->Index(), 1);
  EXPECT_EQ(doc.Main()->Paragraphs()->GetItem(1)->GetCellCore(), nullptr);

  doc.Cells()->InsertTable(tables[1]);
  // Reinsertion has to push the third table back up to 2 as well as place the second at 1, so the
  // whole collection is compared.
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(doc.Tables()->GetTable(i), tables[i]);
    EXPECT_EQ(tables[i]->Index(), i);
  }
  EXPECT_EQ(doc.Main()->Paragraphs()->GetItem(1)->GetCellCore(), doc.Cell(tables[1], 0, 0));
  // A negative index is refused with an error that names the value and the property.
  EXPECT_EQ(MessageOf([&] { tables[0]->SetIndex(-1); }), u"'-1' is not a valid value for 'Index'");
}

TEST(TableObjectsTest, NextAndPreviousCrossRowsAndStopAtTheTableEnds) {
  TTableObjectsDocument doc(4);
  TdxTable* table = doc.Cells()->CreateTableCore(0, 2, 2);
  TdxTableCell* cells[4] = {doc.Cell(table, 0, 0), doc.Cell(table, 0, 1), doc.Cell(table, 1, 0),
                            doc.Cell(table, 1, 1)};
  // The array is in row order, so index 1 to 2 is the step from the end of row 0 to the start of
  // row 1. Next and Previous must cross it, and return null at the two ends of the table.
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(cells[i]->Next(), i < 3 ? cells[i + 1] : nullptr) << i;
    EXPECT_EQ(cells[i]->Previous(), i > 0 ? cells[i - 1] : nullptr) << i;
  }
  // The same cell has a Next in row 1, but the search within a row must stop at the row's end.
  EXPECT_EQ(cells[1]->NextCellInRow(), nullptr);
  EXPECT_TRUE(cells[0]->IsFirstCellInTable());
  EXPECT_TRUE(cells[3]->IsLastCellInTable());
  EXPECT_FALSE(cells[1]->IsLastCellInTable());
}

TEST(TableObjectsTest, ParagraphsBecomeCellsAndBackAgain) {
  TTableObjectsDocument doc(5);
  TdxTable* table = doc.Cells()->CreateTableCore(0, 1, 1);
  TdxTableRow* row = table->FirstRow();
  // The row already has a cell for paragraph 0; paragraphs 1 to 3 each become one more, which
  // makes four cells in paragraph order.
  doc.Cells()->ConvertParagraphsIntoTableCells(row, 1, 3);
  ASSERT_EQ(row->Cells().Count(), 4);
  for (int32_t p = 0; p < 4; ++p)
    EXPECT_EQ(doc.Cells()->GetCellByParagraphIndex(p), row->Cells()[p]) << p;
  // Ownership of the cells passes to the returned vector. They keep their paragraph ranges, as
  // cells[1] shows, although the manager no longer finds a cell for those paragraphs.
  std::vector<std::unique_ptr<TdxTableCell>> cells =
      doc.Cells()->RevertParagraphsFromTableCells(row);
  EXPECT_EQ(row->Cells().Count(), 0);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[1]->StartParagraphIndex(), 1);
  for (int32_t p = 0; p < 4; ++p)
    EXPECT_EQ(doc.Cells()->GetCellByParagraphIndex(p), nullptr) << p;
  // The table must keep a row with a cell while it is in the collection.
  row->Cells().AddInternal(std::move(cells[0]));
}

// A row moved to another table may still sit in its old table's list.
TEST(TableObjectsTest, DestroyingATableSparesARowMovedAway) {
  TTableObjectsDocument doc(1);
  auto from = std::make_unique<TdxTable>(doc.Main(), nullptr, 2, 1);
  auto to = std::make_unique<TdxTable>(doc.Main(), nullptr, 0, 0);
  TdxTableRow* moved = from->Rows()[1];
  // From here the row names the new table as its own, while the old table's list still holds the
  // pointer. This must come before the old table is destroyed, because the row's table is what
  // tells the two apart. Without that check the row would be freed twice, once by each table.
  moved->SetTable(to.get());
  to->Rows().AddInternal(std::unique_ptr<TdxTableRow>(moved));
  from.reset();
  EXPECT_EQ(to->FirstRow(), moved);
  EXPECT_EQ(moved->FirstCell()->Table(), to.get());
}

TEST(TableObjectsTest, RemovingARowFreesAHeldOneAndLeavesAForeignOne) {
  TTableObjectsDocument doc(1);
  auto table = std::make_unique<TdxTable>(doc.Main(), nullptr, 3, 1);
  auto other = std::make_unique<TdxTable>(doc.Main(), nullptr, 1, 1);
  // The pointers are taken before the removal, since the last row moves from index 2 to 1 and is
  // then recognised by identity.
  TdxTableRow* first = table->Rows()[0];
  TdxTableRow* last = table->Rows()[2];
  table->Rows().RemoveInternal(table->Rows()[1]);
  ASSERT_EQ(table->Rows().Count(), 2);
  EXPECT_EQ(table->Rows()[0], first);
  EXPECT_EQ(table->Rows()[1], last);
  // The row belongs to another table, so the call must change neither list: the counts stay at 2
  // and 1.
  table->Rows().RemoveInternal(other->FirstRow());
  EXPECT_EQ(table->Rows().Count(), 2);
  EXPECT_EQ(other->Rows().Count(), 1);
}

// An equal position, else the first one less than 5 away, whose distance
// joins the running correction.
TEST(TableObjectsTest, FindPositionIndexTakesAnEqualOrANearPosition) {
  // The correction grows by the found position minus the one asked for. For 23 the match is 20, so
  // 5 + (20 - 23) = 2; for 26 the position 20 is 6 away and is passed over, 30 is taken, and 5 +
  // (30 - 26) = 9.
  const std::vector<int32_t> positions{10, 20, 30};
  const struct {
    int32_t Position;
    int32_t Index;
    int32_t Correction; // starting from 5
  } cases[] = {{20, 1, 5}, {23, 1, 2}, {14, 0, 1}, {34, 2, 1}, {26, 2, 9}};
  for (const auto& c : cases) {
    int32_t correction = 5;
    EXPECT_EQ(
        TdxPieceTableJoinSeveralTablesCommand::FindPositionIndex(c.Position, positions, correction),
        c.Index)
        << c.Position;
    EXPECT_EQ(correction, c.Correction) << c.Position;
  }
  // 15 lies exactly 5 from both 10 and 20. The limit is strict, so nothing matches and the call
  // throws.
  int32_t correction = 0;
  EXPECT_THROW(TdxPieceTableJoinSeveralTablesCommand::FindPositionIndex(15, positions, correction),
               TdxInternalException);
}

class RowIndexOfTest : public ::testing::TestWithParam<int32_t> {};

// Below 32 rows the search is linear, from there binary.
TEST_P(RowIndexOfTest, FindsEveryRowAndNoForeignOne) {
  int32_t rowCount = GetParam();
  // One paragraph before the table, one for each row, and one after it for the foreign table.
  TTableObjectsDocument doc(rowCount + 2);
  TdxTable* table = doc.Cells()->CreateTableCore(1, rowCount, 1);
  for (int32_t r = 0; r < rowCount; ++r)
    EXPECT_EQ(table->Rows()[r]->IndexInTable(), r);
  TdxTable* other = doc.Cells()->CreateTableCore(rowCount + 1, 1, 1);
  EXPECT_EQ(table->Rows().IndexOf(other->FirstRow()), -1);
  EXPECT_EQ(doc.Cell(table, rowCount - 1, 0)->RowIndex(), rowCount - 1);
}

// 31 is the largest count searched linearly and 32 the smallest searched by halving, so both sides
// of the switch are run.
INSTANTIATE_TEST_SUITE_P(LinearAndBinary, RowIndexOfTest, ::testing::Values(31, 32));

// Paragraph p holds runs 3p .. 3p+2; the 2 x 2 table covers paragraphs 1..4.
TEST(TableObjectsTest, ChangesReportTheRunsOfTheTableOrTheCell) {
  TTableObjectsDocument doc(6);
  TdxTable* table = doc.Cells()->CreateTableCore(1, 2, 2);
  // Raises the event by hand and reads back the range its handler filled in. The parameter is
  // generic because table, row and cell properties are passed in turn.
  auto rangeOf = [](auto* AHolder) {
    TdxObtainAffectedRangeEventArgs args;
    AHolder->OnObtainAffectedRange().Invoke(AHolder, args);
    return std::pair(args.Start(), args.End());
  };
  EXPECT_EQ(rangeOf(table->TableProperties()), std::pair(3, 14));
  // A row's properties report the whole table, runs 3 to 14, and not just the row's own 9 to 14.
  // The cell below is in paragraph 3 and reports its own runs, 9 to 11.
  EXPECT_EQ(rangeOf(table->Rows()[1]->Properties()), std::pair(3, 14));
  EXPECT_EQ(rangeOf(doc.Cell(table, 1, 0)->Properties()), std::pair(9, 11));

  // A newly added cell has no paragraphs yet, so there are no runs to report and both ends are -1.
  TdxTableCell* unplaced = table->Rows()[1]->AddCell();
  EXPECT_EQ(rangeOf(unplaced->Properties()), std::pair(-1, -1));
}

// The outer cell covers paragraphs 0..3; a nested 2 x 1 table starts with it
// at paragraph 0, so the paragraph's innermost cell is the nested one.
TEST(TableObjectsTest, CellPropertyUndoFindsTheCellByParagraphAndLevel) {
  TTableObjectsDocument doc(5);
  TdxTable* outer = doc.Cells()->CreateTableCore(0, 1, 2);
  TdxTableCell* outerCell = doc.Cell(outer, 0, 0);
  // Grow the outer cell to 0..3 as typing into it would.
  for (int32_t i = 0; i < 3; ++i)
    doc.Cells()->OnParagraphInserted(doc.Main(), 0, 1, 0, outerCell, false, 1, 0);
  TdxTable* inner = doc.Cells()->CreateTableCore(0, 2, 1);
  ASSERT_EQ(inner->NestedLevel(), 1);
  ASSERT_EQ(doc.Cells()->GetCellByParagraphIndex(0), doc.Cell(inner, 0, 0));
  EXPECT_TRUE(outer->ContainsTable(inner));
  EXPECT_FALSE(inner->ContainsTable(outer));
  EXPECT_FALSE(outer->ContainsTable(outer));

  TdxDocumentHistory* history = doc.Model->History();
  // The count before the change is also the index of the entry the change adds, which is how it is
  // fetched below.
  int32_t before = history->Count();
  outerCell->Properties()->SetNoWrap(true);
  ASSERT_EQ(history->Count(), before + 1);
  TdxTableCellPropertiesChangedHistoryItem* item = nullptr;
  // The property change is expected inside a composite entry. If it is not there, the item stays
  // null and the assertion stops the test before it is used.
  if (auto* composite = dynamic_cast<TdxCompositeHistoryItem*>(history->GetItem(before)))
    for (int32_t i = 0; i < composite->Count() && !item; ++i)
      item = dynamic_cast<TdxTableCellPropertiesChangedHistoryItem*>(composite->GetItem(i));
  ASSERT_NE(item, nullptr);
  // The item stores a paragraph and a nesting level. Both cells start at paragraph 0, so level 0
  // is what picks the outer cell over the nested one at level 1.
  EXPECT_EQ(item->FirstCellParagraphIndex(), 0);
  EXPECT_EQ(item->NestedLevel(), 0);

  // The second round shows that undo and redo can be repeated on the same entry.
  for (int32_t round = 0; round < 2; ++round) {
    history->Undo();
    EXPECT_FALSE(outerCell->Properties()->NoWrap());
    // Undo has to clear the use bit along with the value, or the cell would still count the option
    // as set.
    EXPECT_FALSE(outerCell->Properties()->UseValue() & 0x4);
    history->Redo();
    EXPECT_TRUE(outerCell->Properties()->NoWrap());
    EXPECT_FALSE(doc.Cell(inner, 0, 0)->Properties()->NoWrap());
  }
  EXPECT_EQ(MessageOf([&] { TdxTableCellPropertiesChangedHistoryItem(doc.Main(), -1, 0); }),
            u"'-1' is not a valid value for 'firstCellParagraphIndex'");
}

TEST(TableObjectsTest, TableAndRowChangesUndoAndRedoExactly) {
  TTableObjectsDocument doc(3);
  TdxTable* table = doc.Cells()->CreateTableCore(0, 1, 1);
  TdxDocumentHistory* history = doc.Model->History();
  table->TableProperties()->SetTableStyleColBandSize(3);
  table->Rows()[0]->Properties()->SetHeader(true);
  // Undo runs newest first: this one takes back the row header and the next the band size. A use
  // value of 0 then shows that no option is left marked as set.
  history->Undo();
  history->Undo();
  EXPECT_EQ(table->TableProperties()->TableStyleColBandSize(), 1);
  EXPECT_EQ(table->TableProperties()->UseValue(), 0);
  EXPECT_FALSE(table->Rows()[0]->Properties()->Header());
  history->Redo();
  history->Redo();
  EXPECT_EQ(table->TableProperties()->TableStyleColBandSize(), 3);
  EXPECT_TRUE(table->Rows()[0]->Properties()->Header());
}

// Each accessor must agree with the borders' own masks and sides.
TEST(TableObjectsTest, BorderAccessorsServeTheirSide) {
  TTableObjectsDocument doc(1);
  TdxTable* table = doc.Cells()->CreateTableCore(0, 1, 1);
  TdxTableBorders* tableBorders = table->TableProperties()->Borders();
  TdxTableCellBorders* cellBorders = table->FirstRow()->FirstCell()->Properties()->Borders();
  using TSide = TdxBorderBase* (TdxBordersBase::*)() const;
  using TMask = int32_t (TdxBordersBase::*)() const;
  // Pairs an accessor with member pointers into the common borders base, so one loop can call the
  // same getters on table borders and cell borders. Left and right share the inside vertical
  // border, top and bottom the inside horizontal one.
  struct Case {
    std::unique_ptr<TdxTableBorderAccessor> Accessor;
    TSide Side, Inside;
    TMask SideMask, InsideMask;
  };
  Case cases[4];
  cases[0] = {std::make_unique<TdxTableLeftBorderAccessor>(), &TdxBordersBase::LeftBorder,
              &TdxBordersBase::InsideVerticalBorder, &TdxBordersBase::GetLeftBorderMask,
              &TdxBordersBase::GetInsideVerticalBorderMask};
  cases[1] = {std::make_unique<TdxTableRightBorderAccessor>(), &TdxBordersBase::RightBorder,
              &TdxBordersBase::InsideVerticalBorder, &TdxBordersBase::GetRightBorderMask,
              &TdxBordersBase::GetInsideVerticalBorderMask};
  cases[2] = {std::make_unique<TdxTableTopBorderAccessor>(), &TdxBordersBase::TopBorder,
              &TdxBordersBase::InsideHorizontalBorder, &TdxBordersBase::GetTopBorderMask,
              &TdxBordersBase::GetInsideHorizontalBorderMask};
  cases[3] = {std::make_unique<TdxTableBottomBorderAccessor>(), &TdxBordersBase::BottomBorder,
              &TdxBordersBase::InsideHorizontalBorder, &TdxBordersBase::GetBottomBorderMask,
              &TdxBordersBase::GetInsideHorizontalBorderMask};
  for (const Case& c : cases) {
    const TdxTableBorderAccessor& a = *c.Accessor;
    // The comparison is by pointer: the accessor must hand out the very border object of its side,
    // not an equal one.
    EXPECT_EQ(a.GetBorder(tableBorders), (tableBorders->*c.Side)());
    EXPECT_EQ(a.GetBorder(cellBorders), (cellBorders->*c.Side)());
    EXPECT_EQ(a.GetInsideBorder(cellBorders), (cellBorders->*c.Inside)());
    // With true, the accessor must give the table's inside border in place of the outer one.
    EXPECT_EQ(a.GetTableBorder(tableBorders, true), (tableBorders->*c.Inside)());
    EXPECT_EQ(a.UseMask(), (tableBorders->*c.SideMask)());
    EXPECT_EQ(a.CellUseMask(), (cellBorders->*c.SideMask)());
    EXPECT_EQ(a.UseInsideBorderMask(), (tableBorders->*c.InsideMask)());
  }
}

TEST(TableObjectsTest, HorizontalBorderInfoSpansItsColumns) {
  // Both column indices are inclusive, so 2 to 4 spans 4 - 2 + 1 = 3 columns. An end before the
  // start, as in 2 to 1, is rejected when the object is built.
  TdxHorizontalCellBordersInfo info(nullptr, nullptr, nullptr, 2, 4);
  EXPECT_EQ(info.ColumnSpan(), 3);
  EXPECT_EQ(info.EndColumnIndex(), 4);
  EXPECT_EQ(MessageOf([] { TdxHorizontalCellBordersInfo(nullptr, nullptr, nullptr, 2, 1); }),
            u"'1' is not a valid value for 'endColumnIndex'");
  EXPECT_EQ(TdxHorizontalCellBordersInfoList::Clone(nullptr), nullptr);
}

} // namespace
} // namespace zendrel
