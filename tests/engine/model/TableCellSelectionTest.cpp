// Blocks of selected table cells: the calculator and the selection's items.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableRowProperties.h"
#include "tests/engine/tables/TableObjectsTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;

// A 3 x 3 table over paragraphs 1-9 and a 1 x 1 table over paragraph 11, of
// thirteen paragraphs of three characters each: cell (r, c) starts at
// 3 * (1 + 3r + c).
class TTwoTablesDocument : public TTableObjectsDocument {
public:
  TTwoTablesDocument() : TTableObjectsDocument(13) {
    Table = Cells()->CreateTableCore(1, 3, 3);
    Other = Cells()->CreateTableCore(11, 1, 1);
  }

  TdxSelection* Selection() const { return Model->Selection(); }
  TdxTableRow* Row(int32_t AIndex) const { return Table->Rows()[AIndex]; }
  TdxTableCell* At(int32_t ARow, int32_t ACell) const { return Cell(Table, ARow, ACell); }
  static int32_t Start(int32_t ARow, int32_t ACell) { return 3 * (1 + 3 * ARow + ACell); }
  // Just after the cell's paragraph mark.
  static int32_t After(int32_t ARow, int32_t ACell) { return Start(ARow, ACell) + 3; }

  TdxSelectedCellsCollection* SelectedCells() const {
    return dynamic_cast<TdxSelectedCellsCollection*>(Selection()->SelectedCells());
  }
  // Each item as (start, end, in table).
  std::vector<std::vector<int32_t>> Items() const {
    std::vector<std::vector<int32_t>> result;
    for (int32_t i = 0; i < Selection()->Items()->Count(); ++i) {
      const TdxSelectionItem* item = (*Selection()->Items())[i];
      result.push_back({item->Start(), item->End(), item->IsSelectionInTable() ? 1 : 0});
    }
    return result;
  }

  TdxTable* Table;
  TdxTable* Other;
};

struct TInterval {
  int32_t Row, Start, End;
  bool operator==(const TInterval&) const = default;
};

std::vector<TInterval> Intervals(const TdxSelectedCellsCollection* ACells) {
  std::vector<TInterval> result;
  for (int32_t i = 0; i < ACells->RowsCount(); ++i) {
    const TdxSelectedCellsIntervalInRow* interval = ACells->GetItem(i);
    result.push_back(
        {interval->Row()->IndexInTable(), interval->StartCellIndex(), interval->EndCellIndex()});
  }
  return result;
}

void PrintTo(const TInterval& AInterval, std::ostream* AOut) {
  *AOut << "(" << AInterval.Row << ": " << AInterval.Start << ".." << AInterval.End << ")";
}

// The block the calculator derives, and the items it becomes: one per row,
// forward from the first cell's start to after the last cell, or backward.
TEST(TableCellSelectionTest, BlocksBecomeOneItemPerRow) {
  struct TCase {
    const char* Name;
    int32_t StartRow, StartCell, EndRow, EndCell;
    bool Column;
    std::vector<TInterval> Expected;
    std::vector<std::vector<int32_t>> Items;
  };
  using D = TTwoTablesDocument;
  const TCase cases[] = {
      {"drag down and right",
       0,
       0,
       2,
       1,
       false,
       {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}},
       {{D::Start(0, 0), D::After(0, 1), 1},
        {D::Start(1, 0), D::After(1, 1), 1},
        {D::Start(2, 0), D::After(2, 1), 1}}},
      {"right to left in one row",
       1,
       2,
       1,
       0,
       false,
       {{1, 2, 0}},
       {{D::After(1, 2), D::Start(1, 0), 1}}},
      {"up and left",
       2,
       2,
       1,
       1,
       false,
       {{2, 2, 1}, {1, 2, 1}},
       {{D::After(2, 2), D::Start(2, 1), 1}, {D::After(1, 2), D::Start(1, 1), 1}}},
      {"a column reaches the last row",
       0,
       1,
       0,
       1,
       true,
       {{0, 1, 1}, {1, 1, 1}, {2, 1, 1}},
       {{D::Start(0, 1), D::After(0, 1), 1},
        {D::Start(1, 1), D::After(1, 1), 1},
        {D::Start(2, 1), D::After(2, 1), 1}}},
      // Mended: walking up from the start row selected nothing here.
      {"columns dragged leftwards reach the last row too",
       1,
       2,
       1,
       1,
       true,
       {{1, 1, 2}, {2, 1, 2}},
       {{D::Start(1, 1), D::After(1, 2), 1}, {D::Start(2, 1), D::After(2, 2), 1}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTwoTablesDocument d;
    d.Selection()->SetStartCell(D::Start(c.StartRow, c.StartCell));
    d.Selection()->ManuallySetTableSelectionStructureAndChangeSelection(
        d.At(c.StartRow, c.StartCell), d.At(c.EndRow, c.EndCell), c.Column);
    TdxSelectedCellsCollection* cells = d.SelectedCells();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(Intervals(cells), c.Expected);
    EXPECT_EQ(cells->OriginalStartLogPosition(), D::Start(c.StartRow, c.StartCell));
    EXPECT_EQ(d.Items(), c.Items);
    for (int32_t i = 0; i < d.Selection()->Items()->Count(); ++i)
      EXPECT_EQ((*d.Selection()->Items())[i]->Generation(), d.Selection()->SelectionGeneration());
    EXPECT_TRUE(d.Selection()->IsWholeSelectionInOneTable());
    EXPECT_EQ(d.Selection()->GetSelectedTableRows().size(), c.Expected.size());
  }
}

TEST(TableCellSelectionTest, CellsOfTwoTablesRaise) {
  TTwoTablesDocument d;
  TdxTableCellSelectionCalculator calculator(d.Main());
  EXPECT_THROW(delete calculator.Calculate(d.At(0, 0), d.Cell(d.Other, 0, 0)),
               TdxInternalException);
  const int32_t items = d.Selection()->Items()->Count();
  EXPECT_THROW(d.Selection()->ManuallySetTableSelectionStructureAndChangeSelection(
                   d.Cell(d.Other, 0, 0), d.At(1, 1)),
               TdxInternalException);
  EXPECT_EQ(d.Selection()->Items()->Count(), items);
}

// A row that ends before the selected columns adds nothing and ends the
// block; one whose grid starts later still joins with the cells it has.
TEST(TableCellSelectionTest, RowsWithoutCellsAtTheColumnsEndTheBlock) {
  TTwoTablesDocument d;
  TdxSelectedCellsCollection cells;
  EXPECT_FALSE(
      TdxTableCellSelectionCalculator::AddSelectedCellsInRow(&cells, d.Row(0), 3, 4, true));
  EXPECT_EQ(cells.RowsCount(), 0);
  d.At(1, 0)->SetColumnSpan(4);
  TdxSelectedCellsCollection* block =
      TdxTableCellSelectionCalculator(d.Main()).Calculate(d.At(0, 2), d.At(2, 2));
  TdxReferencedObject::AddReference(block);
  EXPECT_EQ(Intervals(block), (std::vector<TInterval>{{0, 2, 2}, {1, 0, 0}, {2, 2, 2}}));
  TdxReferencedObject::Release(block);

  d.Row(1)->Properties()->SetGridBefore(5);
  block = TdxTableCellSelectionCalculator(d.Main()).Calculate(d.At(0, 0), d.At(2, 0));
  TdxReferencedObject::AddReference(block);
  EXPECT_EQ(Intervals(block), (std::vector<TInterval>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
  TdxReferencedObject::Release(block);
}

// A new block is one item per row, the last items, also when items of
// earlier gestures come first; an earlier gesture that meets the block goes
// whole, one that does not stays; a block redrawn in the same gesture
// replaces its items.
TEST(TableCellSelectionTest, EarlierGesturesAndRedrawnBlocks) {
  using D = TTwoTablesDocument;
  TTwoTablesDocument d;
  TdxSelection* selection = d.Selection();
  selection->SetInterval(0, 2); // gesture 0, before the table
  selection->BeginMultiSelection(d.Main());
  selection->SetInterval(D::Start(2, 2), D::Start(2, 2) + 1); // gesture 1, in cell (2, 2)
  selection->BeginMultiSelection(d.Main());
  selection->SetInterval(D::Start(0, 0), D::Start(0, 0));
  selection->SetStartCell(D::Start(0, 0));
  selection->ManuallySetTableSelectionStructureAndChangeSelection(d.At(0, 0), d.At(2, 1));
  EXPECT_EQ(d.Items(), (std::vector<std::vector<int32_t>>{{0, 2, 0},
                                                          {D::Start(2, 2), D::Start(2, 2) + 1, 0},
                                                          {D::Start(0, 0), D::After(0, 1), 1},
                                                          {D::Start(1, 0), D::After(1, 1), 1},
                                                          {D::Start(2, 0), D::After(2, 1), 1}}));

  // Redrawn in the same gesture: the block's items are replaced.
  selection->ManuallySetTableSelectionStructureAndChangeSelection(d.At(0, 0), d.At(1, 2));
  EXPECT_EQ(d.Items(), (std::vector<std::vector<int32_t>>{{0, 2, 0},
                                                          {D::Start(2, 2), D::Start(2, 2) + 1, 0},
                                                          {D::Start(0, 0), D::After(0, 2), 1},
                                                          {D::Start(1, 0), D::After(1, 2), 1}}));
  // Now the block covers gesture 1's item, which goes.
  selection->ManuallySetTableSelectionStructureAndChangeSelection(d.At(0, 0), d.At(2, 2));
  EXPECT_EQ(d.Items(), (std::vector<std::vector<int32_t>>{{0, 2, 0},
                                                          {D::Start(0, 0), D::After(0, 2), 1},
                                                          {D::Start(1, 0), D::After(1, 2), 1},
                                                          {D::Start(2, 0), D::After(2, 2), 1}}));
}

// Following the mouse: inside the start cell the selection is text, into
// another cell a block, out of the table only the start cell is kept.
TEST(TableCellSelectionTest, UpdateTableSelectionEndFollowsTheDrag) {
  using D = TTwoTablesDocument;
  TTwoTablesDocument d;
  TdxSelection* selection = d.Selection();
  selection->SetInterval(D::Start(0, 0), D::Start(0, 0));
  selection->SetStartCell(D::Start(0, 0));

  selection->SetEnd(D::Start(0, 0) + 1);
  selection->UpdateTableSelectionEnd(D::Start(0, 0) + 1);
  ASSERT_NE(d.SelectedCells(), nullptr);
  EXPECT_TRUE(d.SelectedCells()->SelectedOnlyOneCell());
  EXPECT_EQ(d.SelectedCells()->FirstSelectedCell(), d.At(0, 0));
  EXPECT_EQ(d.Items(),
            (std::vector<std::vector<int32_t>>{{D::Start(0, 0), D::Start(0, 0) + 1, 0}}));

  selection->SetEnd(D::Start(2, 1) + 1);
  selection->UpdateTableSelectionEnd(D::Start(2, 1) + 1);
  ASSERT_NE(d.SelectedCells(), nullptr);
  EXPECT_EQ(Intervals(d.SelectedCells()),
            (std::vector<TInterval>{{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}));
  EXPECT_EQ(selection->Items()->Count(), 3);
  EXPECT_TRUE(selection->IsSelectionWithinSelectedCells());

  // Paragraph 10, between the tables.
  selection->SetEnd(31);
  selection->UpdateTableSelectionEnd(31);
  auto* start = dynamic_cast<TdxStartSelectedCellInTable*>(selection->SelectedCells());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->FirstSelectedCell(), d.At(0, 0));
  EXPECT_FALSE(selection->IsWholeSelectionInOneTable());
  EXPECT_TRUE(selection->GetSelectedTableRows().empty());
}

// A 1 x 2 table whose cell A (paragraphs 1-3) holds a 2 x 1 table over
// paragraphs 1 and 2; cell B is paragraph 4. Registered by hand, as a reader
// does.
class TNestedDocument : public TTableObjectsDocument {
public:
  TNestedDocument() : TTableObjectsDocument(6) {
    Outer = std::make_unique<TdxTable>(Main(), nullptr, 1, 2);
    Inner = std::make_unique<TdxTable>(Main(), Cell(Outer.get(), 0, 0), 2, 1);
    Register(Cell(Outer.get(), 0, 0), 1, 3);
    Register(Cell(Inner.get(), 0, 0), 1, 1);
    Register(Cell(Inner.get(), 1, 0), 2, 2);
    Register(Cell(Outer.get(), 0, 1), 4, 4);
  }
  void Register(TdxTableCell* ACell, int32_t AStart, int32_t AEnd) {
    EXPECT_TRUE(Cells()->InitializeTableCell(ACell, AStart, AEnd));
  }
  TdxTableCell* A() const { return Cell(Outer.get(), 0, 0); }
  TdxTableCell* B() const { return Cell(Outer.get(), 0, 1); }
  TdxTableCell* InnerCell(int32_t ARow) const { return Cell(Inner.get(), ARow, 0); }

  std::unique_ptr<TdxTable> Outer;
  std::unique_ptr<TdxTable> Inner;
};

// A drag from a nested cell into a cell of the enclosing table selects the
// enclosing cells.
TEST(TableCellSelectionTest, NestedTables) {
  TNestedDocument d;
  TdxSelection* selection = d.Model->Selection();
  EXPECT_TRUE(TdxSelection::FirstCellIsParentCellForSecondCellsTable(d.A(), d.InnerCell(1)));
  EXPECT_FALSE(TdxSelection::FirstCellIsParentCellForSecondCellsTable(d.B(), d.InnerCell(1)));
  EXPECT_FALSE(TdxSelection::FirstCellIsParentCellForSecondCellsTable(d.InnerCell(1), d.A()));
  EXPECT_FALSE(TdxSelection::FirstCellIsParentCellForSecondCellsTable(nullptr, d.InnerCell(1)));
  EXPECT_TRUE(selection->FirstAndSecondCellHaveCommonTableButSecondCellNotParentForFirstCell(
      d.InnerCell(0), d.B()));
  EXPECT_TRUE(selection->FirstAndSecondCellHaveCommonTableButSecondCellNotParentForFirstCell(
      d.InnerCell(0), d.InnerCell(1)));
  // The inner cell's enclosing cell is A itself.
  EXPECT_FALSE(selection->FirstAndSecondCellHaveCommonTableButSecondCellNotParentForFirstCell(
      d.InnerCell(0), d.A()));

  selection->SetInterval(3, 3);
  selection->SetStartCell(3);
  selection->SetEnd(13);
  selection->UpdateTableSelectionEnd(13);
  auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(selection->SelectedCells());
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(Intervals(cells), (std::vector<TInterval>{{0, 0, 1}}));
  EXPECT_EQ(cells->FirstSelectedCell(), d.A());
  ASSERT_EQ(selection->Items()->Count(), 1);
  EXPECT_EQ(selection->Start(), 3);
  EXPECT_EQ(selection->End(), 15);
}

} // namespace
} // namespace zendrel
