// The structures that describe a block of selected table cells, and where a
// table selection begins.
#include "engine/model/SelectedTableStructure.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/model/Selection.h"
#include "engine/tables/TableRowProperties.h"
#include "tests/engine/tables/TableObjectsTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;

// A 3 x 3 table over paragraphs 1-9 of eleven.
class TSelectedCellsDocument : public TTableObjectsDocument {
public:
  // The table starts at paragraph 1 with one paragraph per cell, so the cell in row r and column c
  // holds paragraph 1 + 3r + c. Paragraph 5 is cell (1, 1); paragraphs 0 and 10 lie outside the
  // table.
  TSelectedCellsDocument() : TTableObjectsDocument(11) {
    Table = Cells()->CreateTableCore(1, 3, 3);
  }

  TdxTableRow* Row(int32_t AIndex) const { return Table->Rows()[AIndex]; }
  TdxTableCell* At(int32_t ARow, int32_t ACell) const { return Cell(Table, ARow, ACell); }
  int32_t Position(int32_t AParagraph) const {
    return Main()->Paragraphs()->GetItem(AParagraph)->LogPosition();
  }

  TdxTable* Table;
};

// Owns one reference of a structure.
template <class T>
struct TRef {
  // The reference is taken here and given back by the destructor, so the structure stays usable
  // for the whole scope of the holder.
  explicit TRef(T* AObject) : Object(AObject) { TdxReferencedObject::AddReference(Object); }
  ~TRef() { TdxReferencedObject::Release(Object); }
  T* operator->() const { return Object; }
  T* Object;
};

TEST(SelectedTableStructureTest, SetStartCellTakesTheCellOfThePosition) {
  TSelectedCellsDocument d;
  TdxSelection* selection = d.Model->Selection();
  // One character into paragraph 5, to show that a position within the cell finds it, and that the
  // position is kept as given and not moved to the start of the cell.
  selection->SetStartCell(d.Position(5) + 1);
  auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(selection->SelectedCells());
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->FirstSelectedCell(), d.At(1, 1));
  EXPECT_EQ(cells->OriginalStartLogPosition(), d.Position(5) + 1);
  EXPECT_TRUE(cells->SelectedOnlyOneCell());
  EXPECT_TRUE(cells->IsNotEmpty());

  // Paragraph 10 follows the table. The selection now holds another kind of structure, so the
  // earlier cells pointer must not be used from here on.
  selection->SetStartCell(d.Position(10));
  auto* start = dynamic_cast<TdxStartSelectedCellInTable*>(selection->SelectedCells());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->FirstSelectedCell(), nullptr);
  EXPECT_FALSE(start->IsNotEmpty());
  EXPECT_EQ(start->RowsCount(), 0);
  EXPECT_EQ(start->OriginalStartLogPosition(), d.Position(10));
  // The selection is the one holder of the new structure; a higher count would keep it alive after
  // the selection lets go.
  EXPECT_EQ(start->ReferenceCount(), 1);

  // The two kinds convert into each other with the same start.
  TRef<TdxStartSelectedCellInTable> begun(new TdxStartSelectedCellInTable(d.At(2, 0), 7));
  EXPECT_EQ(begun->RowsCount(), 1);
  TRef<TdxSelectedCellsCollection> collection(new TdxSelectedCellsCollection(*begun.Object));
  EXPECT_EQ(collection->FirstSelectedCell(), d.At(2, 0));
  EXPECT_EQ(collection->OriginalStartLogPosition(), 7);
  TRef<TdxStartSelectedCellInTable> back(new TdxStartSelectedCellInTable(*collection.Object));
  EXPECT_EQ(back->FirstSelectedCell(), d.At(2, 0));
}

TEST(SelectedTableStructureTest, IntervalsNormalizeARightToLeftDrag) {
  TSelectedCellsDocument d;
  d.At(0, 1)->SetColumnSpan(2);
  // The drag starts at cell 2 and ends at cell 0. StartCell keeps that direction, while the
  // normalized members and LeftCell order the ends from left to right.
  TdxSelectedCellsIntervalInRow interval(d.Row(0), 2, 0);
  EXPECT_EQ(interval.NormalizedStartCellIndex(), 0);
  EXPECT_EQ(interval.NormalizedEndCellIndex(), 2);
  EXPECT_EQ(interval.StartCell(), d.At(0, 2));
  EXPECT_EQ(interval.LeftCell(), d.At(0, 0));
  // The length is the difference of the two indices, 2 - 0, and not the number of cells, which is
  // 3.
  EXPECT_EQ(interval.NormalizedLength(), 2);
  // The spans of the three cells are added: 1 + 2 + 1 = 4.
  EXPECT_EQ(interval.GetNormalizedColumnSpan(), 4);
  EXPECT_TRUE(interval.ContainsCell(d.At(0, 1)));
  EXPECT_FALSE(interval.ContainsCell(d.At(1, 1)));
  EXPECT_EQ(interval.Table(), d.Table);
  // An index past the row's cells is no cell.
  TdxSelectedCellsIntervalInRow past(d.Row(0), 3, 5);
  EXPECT_EQ(past.StartCell(), nullptr);
  EXPECT_EQ(past.NormalizedEndCell(), nullptr);
  // Both ends of this interval are null, yet asking for null must not count as a match.
  EXPECT_FALSE(past.ContainsCell(nullptr));
}

TEST(SelectedTableStructureTest, CollectionsAnswerWhatTheBlockCovers) {
  TSelectedCellsDocument d;
  // The flags follow from the rows and cells covered. "one row" takes full rows but no full
  // columns, as rows 0 and 2 are absent. "ragged" ends at cell 1 in one row and at cell 2 in the
  // next, so it is not square.
  struct TCase {
    const char* Name;
    std::vector<std::vector<int32_t>> Intervals; // row, start, end
    bool EntireTable, EntireRows, EntireColumns, Square;
  } cases[] = {
      {"two columns down", {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}, false, false, true, true},
      {"whole table upwards", {{2, 2, 0}, {1, 2, 0}, {0, 2, 0}}, true, true, true, true},
      {"one row", {{1, 0, 2}}, false, true, false, true},
      {"ragged", {{0, 0, 1}, {1, 0, 2}}, false, false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRef<TdxSelectedCellsCollection> cells(new TdxSelectedCellsCollection());
    for (const std::vector<int32_t>& i : c.Intervals)
      cells->AddSelectedCells(d.Row(i[0]), i[1], i[2]);
    EXPECT_TRUE(cells->IsNotEmpty());
    EXPECT_EQ(cells->IsSelectedEntireTable(), c.EntireTable);
    EXPECT_EQ(cells->IsSelectedEntireTableRows(), c.EntireRows);
    EXPECT_EQ(cells->IsSelectedEntireTableColumns(), c.EntireColumns);
    EXPECT_EQ(cells->IsSquare(), c.Square);
    // The top left cell is in the topmost row, whichever way the drag ran.
    const std::vector<int32_t>& top =
        c.Intervals.front()[0] <= c.Intervals.back()[0] ? c.Intervals.front() : c.Intervals.back();
    EXPECT_EQ(cells->TopLeftCell(), d.At(top[0], std::min(top[1], top[2])));
    // The first selected cell is where the drag began, so it can differ from the top left one: for
    // the upward drag it is cell (2, 2), while the top left is (0, 0).
    EXPECT_EQ(cells->FirstSelectedCell(), d.At(c.Intervals[0][0], c.Intervals[0][1]));
    EXPECT_EQ(cells->GetSelectedTableRows().size(), c.Intervals.size());
  }
  // Without intervals there is no first row to look at, so the cell queries answer null and the
  // tests of shape answer false.
  TRef<TdxSelectedCellsCollection> empty(new TdxSelectedCellsCollection());
  EXPECT_FALSE(empty->IsNotEmpty());
  EXPECT_FALSE(empty->IsSquare());
  EXPECT_EQ(empty->TopLeftCell(), nullptr);
  EXPECT_EQ(empty->FirstSelectedCell(), nullptr);
  EXPECT_FALSE(empty->IsSelectedEntireTableRows());
}

TEST(SelectedTableStructureTest, AVerticalMergeCountsOncePerMergedCell) {
  TSelectedCellsDocument d;
  // Restart opens the merged cell in row 0 and Continue extends it through row 1, so column 1
  // shows one cell that is two rows high.
  d.At(0, 1)->SetVerticalMerging(TdxMergingState::Restart);
  d.At(1, 1)->SetVerticalMerging(TdxMergingState::Continue);
  TRef<TdxSelectedCellsCollection> cells(new TdxSelectedCellsCollection());
  cells->AddSelectedCells(d.Row(0), 0, 1);
  cells->AddSelectedCells(d.Row(1), 0, 1);
  EXPECT_EQ(cells->GetSelectedRowsCount(0), 2);
  // The merged cell counts with its height of 2. Counting the continuing cell once more would give
  // 3 and the block would no longer look square.
  EXPECT_EQ(cells->GetSelectedRowsCount(1), 2);
  EXPECT_TRUE(cells->IsSquare());
  // A row whose grid starts later has no cell at column 0.
  d.Row(1)->Properties()->SetGridBefore(1);
  // Row 1 now begins one grid column further right, so column 0 finds a cell in row 0 alone and
  // its count drops from 2 to 1.
  EXPECT_EQ(cells->GetSelectedRowsCount(0), 1);
  EXPECT_FALSE(cells->IsSquare());
}

TEST(SelectedTableStructureTest, AWholeCellIsSelectedOnlyWithAllItsText) {
  TSelectedCellsDocument d;
  TdxSelection* selection = d.Model->Selection();
  TdxTableCell* cell = d.At(1, 2);
  // Paragraph 6 is cell (1, 2), the last one of the middle row.
  const int32_t start = d.Position(6);
  selection->SetStartCell(start);
  auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(selection->SelectedCells());
  ASSERT_NE(cells, nullptr);
  selection->SetInterval(start, start + 1);
  EXPECT_FALSE(cells->IsWholeCellSelected(cell));
  // The selection has to reach the start of the next paragraph, so that it takes in the mark that
  // ends the cell.
  selection->SetInterval(start, d.Position(7));
  EXPECT_TRUE(cells->IsWholeCellSelected(cell));
  EXPECT_FALSE(cells->IsWholeCellSelected(d.At(1, 1)));
  // With a second interval the block spans several cells, and the intervals decide: cell (2, 1)
  // counts as whole although the text selection still covers only cell (1, 2).
  cells->AddSelectedCells(d.Row(2), 0, 1);
  EXPECT_TRUE(cells->IsWholeCellSelected(d.At(2, 1)));
  EXPECT_FALSE(cells->IsWholeCellSelected(d.At(2, 2)));
  EXPECT_FALSE(cells->IsWholeCellSelected(d.At(0, 0)));
}

} // namespace
} // namespace zendrel
