// Grid normalisation after cell edits, merging the grids of several tables,
// and joining tables.
#include "engine/tables/TableGridNormalizer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/tables/TableGridMerger.h"
#include "tests/engine/tables/TableWidthsTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;

ObjectList<TdxTableGridColumn> Columns(std::initializer_list<int32_t> AWidths) {
  ObjectList<TdxTableGridColumn> result;
  for (int32_t width : AWidths)
    result.Add(std::make_unique<TdxTableGridColumn>(width, false));
  return result;
}

std::vector<int32_t> NormalizerWidths(const ObjectList<TdxTableGridColumn>& AColumns) {
  std::vector<int32_t> result;
  for (const TdxTableGridColumn* column : AColumns)
    result.push_back(column->Width());
  return result;
}

std::vector<int32_t> Spans(TdxTableRow* ARow) {
  std::vector<int32_t> result{ARow->Properties()->GridBefore()};
  for (int32_t c = 0; c < ARow->Cells().Count(); ++c)
    result.push_back(ARow->Cells()[c]->ColumnSpan());
  result.push_back(ARow->Properties()->GridAfter());
  return result;
}

// Rows of the given cell counts; cells beyond a row's count are dropped.
class TNormalizedDocument : public TMeasuredDocument {
public:
  TNormalizedDocument(int32_t ARows, int32_t ACells, std::initializer_list<int32_t> AShortRows)
      : TMeasuredDocument(ARows, ACells) {
    int32_t r = 0;
    for (int32_t count : AShortRows) {
      TdxTableRow* row = Table->Rows()[r++];
      while (row->Cells().Count() > count) {
        TdxTableCell* cell = row->LastCell();
        Main()->TableCellsManager()->RemoveTableCell(cell);
        row->Cells().DeleteInternal(cell);
      }
    }
  }
};

TEST(TableGridNormalizerTest, FindGridBoundaryHonoursTheTolerance) {
  TMeasuredDocument doc(1, 1);
  ObjectList<TdxTableGridColumn> columns = Columns({100, 100, 100});
  TdxNormalizeTableGridAfterInsertCellHelper helper(doc.Table, {doc.At(0, 0)}, &columns, true);
  const struct {
    int32_t X;
    int32_t Index;
    bool OnEdge;
  } cases[] = {
      {100, 0, true},  {203, 1, true},   // a little right of an edge is that edge
      {197, 1, false},                   // a little left lies inside the column
      {150, 1, false}, {3, 0, false},    // the table's left edge does not snap
      {300, 2, true},  {301, -1, false}, // past the grid
  };
  for (const auto& c : cases) {
    auto r = helper.FindGridBoundary(c.X);
    EXPECT_EQ(r.Index, c.Index) << c.X;
    EXPECT_EQ(r.OnEdge, c.OnEdge) << c.X;
  }
}

TEST(TableGridNormalizerTest, AfterInsertingACellTheOtherRowGrowsAfterTheGrid) {
  // A 2 x 3 table whose first row got a cell right of its first.
  TNormalizedDocument doc(2, 4, {4, 3});
  ObjectList<TdxTableGridColumn> columns = Columns({100, 100, 100});
  doc.Model->BeginUpdate();
  TdxNormalizeTableGridAfterInsertCellHelper(doc.Table, {doc.At(0, 0)}, &columns, true).Normalize();
  doc.Model->EndUpdate();
  EXPECT_EQ(Spans(doc.Table->Rows()[0]), (std::vector<int32_t>{0, 1, 1, 1, 1, 0}));
  EXPECT_EQ(Spans(doc.Table->Rows()[1]), (std::vector<int32_t>{0, 1, 1, 1, 1}));
  EXPECT_EQ(NormalizerWidths(columns), (std::vector<int32_t>{100, 100, 100}));
}

TEST(TableGridNormalizerTest, SplittingACellSplitsTheGridColumnAndWidensTheOtherRow) {
  // The second cell of a row (301 wide) split in two; the row below keeps
  // two cells.
  TNormalizedDocument doc(2, 3, {3, 2});
  ObjectList<TdxTableGridColumn> columns = Columns({100, 301});
  doc.Model->BeginUpdate();
  TdxNormalizeTableGridAfterSplitCellHelper(doc.Table, {doc.At(0, 1)}, 2, &columns, true)
      .Normalize();
  doc.Model->EndUpdate();
  EXPECT_EQ(NormalizerWidths(columns), (std::vector<int32_t>{100, 150, 151}));
  EXPECT_EQ(Spans(doc.Table->Rows()[0]), (std::vector<int32_t>{0, 1, 1, 1, 0}));
  EXPECT_EQ(Spans(doc.Table->Rows()[1]), (std::vector<int32_t>{0, 1, 2, 0}));
}

TEST(TableGridMergerTest, EdgesCloserThanTheToleranceSnap) {
  const struct {
    int32_t SecondEdge;
    std::vector<int32_t> Merged;
    int32_t Snapped;
  } cases[] = {
      {103, {0, 100, 200}, 100},
      {97, {0, 100, 200}, 100},
      {105, {0, 100, 105, 200}, 105},
  };
  for (const auto& c : cases) {
    std::vector<std::vector<TdxPositionInfo>> positions{
        {{0, 0, MaxInt}, {100, 0, 2}, {200, 1, MaxInt}},
        {{0, 0, MaxInt}, {c.SecondEdge, 0, 2}, {200, 1, MaxInt}}};
    EXPECT_EQ(TdxTableGridMerger::MergePositions(positions, 5), c.Merged) << c.SecondEdge;
    EXPECT_EQ(positions[1][1].FPosition, c.Snapped);
  }
}

// Two one-row tables of two cells over paragraphs 0-1 and 2-3.
class TableJoinTest : public ::testing::Test {
protected:
  TableJoinTest() : Doc(1, 2, 3) {
    Bottom = Doc.Main()->TableCellsManager()->CreateTableCore(2, 1, 2);
    for (TdxTable* table : {Doc.Table, Bottom}) {
      TMeasuredDocument::SetWidth(table->TableProperties()->CellMargins()->Left(),
                                  TdxWidthUnitType::ModelUnits, 0);
      TMeasuredDocument::SetWidth(table->TableProperties()->CellMargins()->Right(),
                                  TdxWidthUnitType::ModelUnits, 0);
    }
  }
  void SetWidths(TdxTable* ATable, int32_t AFirst, int32_t ASecond) {
    for (int32_t c = 0; c < 2; ++c)
      TMeasuredDocument::SetWidth(ATable->Rows()[0]->Cells()[c]->Properties()->PreferredWidth(),
                                  TdxWidthUnitType::ModelUnits, c == 0 ? AFirst : ASecond);
  }

  TMeasuredDocument Doc;
  TdxTable* Bottom;
};

TEST_F(TableJoinTest, TheLowerTableJoinsTheUpperOneAndUndoSeparatesThem) {
  SetWidths(Doc.Table, 1000, 1000);
  SetWidths(Bottom, 1000, 1000);
  TdxTableRow* upperRow = Doc.Table->Rows()[0];
  TdxTableRow* lowerRow = Bottom->Rows()[0];
  Doc.Main()->JoinTables(Doc.Table, Doc.Table); // the same table: nothing
  EXPECT_EQ(Doc.Main()->Tables()->Count(), 2);

  Doc.Main()->JoinTables(Doc.Table, Bottom);
  ASSERT_EQ(Doc.Main()->Tables()->Count(), 1);
  EXPECT_EQ(Doc.Main()->Tables()->GetTable(0), Doc.Table);
  EXPECT_EQ(Doc.Table->Index(), 0);
  ASSERT_EQ(Doc.Table->Rows().Count(), 2);
  EXPECT_EQ(Doc.Table->Rows()[0], upperRow);
  EXPECT_EQ(Doc.Table->Rows()[1], lowerRow);
  EXPECT_EQ(Spans(lowerRow), (std::vector<int32_t>{0, 1, 1, 0}));

  Doc.Model->History()->Undo();
  EXPECT_EQ(Doc.Main()->Tables()->Count(), 2);
  EXPECT_EQ(Doc.Table->Rows().Count(), 1);
  EXPECT_EQ(lowerRow->Table(), Bottom);
}

TEST_F(TableJoinTest, DifferentEdgesBecomeOneGrid) {
  SetWidths(Doc.Table, 1000, 2000);
  SetWidths(Bottom, 2000, 1000);
  Doc.Main()->JoinTables(Doc.Table, Bottom);
  ASSERT_EQ(Doc.Table->Rows().Count(), 2);
  EXPECT_EQ(Spans(Doc.Table->Rows()[0]), (std::vector<int32_t>{0, 1, 2, 0}));
  EXPECT_EQ(Spans(Doc.Table->Rows()[1]), (std::vector<int32_t>{0, 2, 1, 0}));
}

TEST_F(TableJoinTest, RowsThatDoNotFitTheMergedGridLeaveTheTablesApart) {
  // A span the lower table's own grid does not have.
  Bottom->Rows()[0]->Cells()[1]->SetColumnSpan(2);
  EXPECT_THROW(Doc.Main()->JoinTables(Doc.Table, Bottom), TdxInternalException);
  EXPECT_EQ(Doc.Main()->Tables()->Count(), 2);
  EXPECT_EQ(Doc.Table->Rows().Count(), 1);
  EXPECT_EQ(Bottom->Rows()[0]->Table(), Bottom);
}

} // namespace
} // namespace zendrel
