// The grid of a table: interval arithmetic, grid columns of rows and cells,
// initial column widths and the normalisations readers and commands run.
#include "engine/tables/TableGrid.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/formatting/FrameProperties.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/sections/Section.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellVerticalBorderCalculator.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "platform/core/Types.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/tables/TableObjectsTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;
using T = TdxTableGridIntervalType;
using TGridM = TdxMergingState;

// A table at paragraph 0 whose rows have the given numbers of cells.
class TTableGridDocument : public TTableObjectsDocument {
public:
  explicit TTableGridDocument(std::initializer_list<int32_t> ACellCounts)
      : TTableGridDocument(std::vector<int32_t>(ACellCounts)) {}
  explicit TTableGridDocument(const std::vector<int32_t>& ACellCounts) : TTableObjectsDocument(32) {
    int32_t widest = 0;
    for (int32_t count : ACellCounts)
      widest = std::max(widest, count);
    Table = Cells()->CreateTableCore(0, static_cast<int32_t>(ACellCounts.size()), widest);
    int32_t r = 0;
    for (int32_t count : ACellCounts) {
      TdxTableRow* row = Table->Rows()[r++];
      while (row->Cells().Count() > count) {
        TdxTableCell* cell = row->LastCell();
        Cells()->RemoveTableCell(cell);
        row->Cells().DeleteInternal(cell);
      }
    }
  }

  TdxTableRow* Row(int32_t AIndex) const { return Table->Rows()[AIndex]; }
  TdxTableCell* At(int32_t ARow, int32_t ACell) const { return Cell(Table, ARow, ACell); }
  void SetSpans(int32_t ARow, std::initializer_list<int32_t> ASpans) const {
    int32_t i = 0;
    for (int32_t span : ASpans)
      At(ARow, i++)->SetColumnSpan(span);
  }
  void SetMerging(int32_t ARow, std::initializer_list<TGridM> AStates) const {
    int32_t i = 0;
    for (TGridM state : AStates)
      At(ARow, i++)->SetVerticalMerging(state);
  }
  std::vector<TGridM> Merging(int32_t ARow) const {
    std::vector<TGridM> result;
    Row(ARow)->Cells().ForEach(
        [&](TdxTableCell* ACell) { result.push_back(ACell->VerticalMerging()); });
    return result;
  }
  std::vector<int32_t> Spans(int32_t ARow) const {
    std::vector<int32_t> result{Row(ARow)->Properties()->GridBefore()};
    Row(ARow)->Cells().ForEach([&](TdxTableCell* ACell) { result.push_back(ACell->ColumnSpan()); });
    result.push_back(Row(ARow)->Properties()->GridAfter());
    return result;
  }
  std::vector<int32_t> PreferredWidths(int32_t ARow, TdxWidthUnitType AType) const {
    std::vector<int32_t> result;
    Row(ARow)->Cells().ForEach([&](TdxTableCell* ACell) {
      TdxPreferredWidth* width = ACell->Properties()->PreferredWidth();
      result.push_back(width->Type() == AType ? width->Value() : -1);
    });
    return result;
  }

  TdxTable* Table;
};

// Answers fixed intervals for every table, and counts the calls.
class TTestIntervalsCalculator : public InterfacedObject, public IdxTableGridIntervalsCalculator {
public:
  explicit TTestIntervalsCalculator(TdxTableGridIntervalList AIntervals)
      : FIntervals(std::move(AIntervals)) {}
  TdxTableGridIntervalList CalculateGridIntervals(TdxTable*) override {
    ++Calls;
    return FIntervals;
  }
  int Calls = 0;

private:
  TdxTableGridIntervalList FIntervals;
};

TdxTableGridInterval GridI(int32_t AWidth, int32_t ASpan, T AType) {
  return TdxTableGridInterval::Create(AWidth, ASpan, AType);
}

TEST(TableGridIntervalsTest, SubstructIntervalsLeavesWhatRemainsOfTheFirst) {
  struct TCase {
    const char* Name;
    TdxTableGridInterval First, Second, Expected;
  } cases[] = {
      {"first not set", GridI(70, 2, T::NotSet), GridI(30, 1, T::ModelUnit),
       GridI(0, 1, T::NotSet)},
      {"second not set", GridI(70, 3, T::ModelUnit), GridI(30, 1, T::NotSet),
       GridI(70, 2, T::ModelUnit)},
      {"same kind", GridI(70, 3, T::PercentBased), GridI(30, 1, T::PercentBased),
       GridI(40, 2, T::PercentBased)},
      {"same kind floored", GridI(20, 3, T::ModelUnit), GridI(30, 1, T::ModelUnit),
       GridI(0, 2, T::ModelUnit)},
      // 2500 of 5000 of a base of 1000 is 500.
      {"model less percent", GridI(700, 2, T::ModelUnit), GridI(2500, 1, T::PercentBased),
       GridI(200, 1, T::ModelUnit)},
      // A percentage less a fixed width is the fixed width less the
      // percentage's converted width: a percent cell spanning columns
      // leaves nothing of its share to the free columns beside a fixed one.
      {"percent less model", GridI(2500, 2, T::PercentBased), GridI(800, 1, T::ModelUnit),
       GridI(300, 1, T::ModelUnit)},
      {"percent less model floored", GridI(2500, 2, T::PercentBased), GridI(200, 1, T::ModelUnit),
       GridI(0, 1, T::ModelUnit)},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TdxTableGridIntervalIterator::SubstructIntervals(c.First, c.Second, 1000, 1000),
              c.Expected)
        << c.Name;
  // Widths and spans near the limits neither overflow nor go negative.
  EXPECT_EQ(TdxTableGridIntervalIterator::SubstructIntervals(GridI(MaxInt, MaxInt, T::PercentBased),
                                                             GridI(MaxInt, MinInt, T::ModelUnit),
                                                             MaxInt, MaxInt),
            GridI(0, MaxInt, T::ModelUnit));
}

TEST(TableGridIntervalsTest, IteratorAdvancesWholeOrCutsTheCurrentInterval) {
  TdxTableGridIntervalIterator iterator({GridI(100, 2, T::ModelUnit), GridI(50, 1, T::ModelUnit)},
                                        1000);
  EXPECT_EQ(iterator.CurrentIntervalIndex(), 0);
  EXPECT_TRUE(iterator.Advance(GridI(30, 1, T::ModelUnit)));
  EXPECT_EQ(iterator.CurrentInterval(), GridI(70, 1, T::ModelUnit));
  EXPECT_TRUE(iterator.Advance(GridI(30, 1, T::ModelUnit)));
  EXPECT_EQ(iterator.CurrentIntervalIndex(), 1);
  EXPECT_FALSE(iterator.MoveNext());
  EXPECT_TRUE(iterator.EndOfIntervals());
  EXPECT_FALSE(iterator.MoveNext());
  EXPECT_FALSE(iterator.Advance(GridI(1, 1, T::ModelUnit)));
  iterator.Reset();
  EXPECT_EQ(iterator.CurrentInterval(), GridI(100, 2, T::ModelUnit));
  EXPECT_TRUE(TdxTableGridIntervalIterator({}, 0).EndOfIntervals());

  TdxTableGrid grid({GridI(100, 1, T::ModelUnit), GridI(2500, 1, T::PercentBased)});
  ASSERT_EQ(grid.Columns().Count(), 2);
  EXPECT_EQ(grid.GetColumn(1)->Width(), 2500);
  EXPECT_TRUE(grid.GetColumn(1)->PercentBased());
  EXPECT_FALSE(grid.GetColumn(0)->PercentBased());

  TdxTableLayoutInfo info(std::make_unique<TdxTableGrid>(), 500, true, false, 400);
  EXPECT_TRUE(info.CanUseTableGrid(500, true, false, 400));
  EXPECT_FALSE(info.CanUseTableGrid(500, true, false, 401));
  EXPECT_FALSE(info.CanUseTableGrid(500, true, true, 400));
  EXPECT_FALSE(info.CanUseTableGrid(500, false, false, 400));
  EXPECT_FALSE(info.CanUseTableGrid(501, true, false, 400));
}

TEST(TableGridColumnsTest, CellsAndRowsAnswerTheirGridColumns) {
  TTableGridDocument d({3, 1, 2});
  d.Row(0)->Properties()->SetGridBefore(1);
  d.SetSpans(0, {2, 1, 1});
  d.Row(1)->Properties()->SetGridAfter(2);
  d.SetSpans(2, {3, 2});
  // Row 0: columns 1-2, 3, 4; row 1: column 0 then two after; row 2: 0-2, 3-4.
  struct TCase {
    int32_t Row, Column, Index;
  } cases[] = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 1}, {0, 4, 2}, {0, 5, 3},
               {1, 0, 0}, {1, 1, 1}, {2, 2, 0}, {2, 3, 1}, {2, 9, 2}};
  for (const TCase& c : cases)
    EXPECT_EQ(d.Table->GetAbsoluteCellIndexInRow(d.Row(c.Row), c.Column, false), c.Index)
        << c.Row << "/" << c.Column;
  // Past the short row 1 the nearest row above that reaches the column.
  EXPECT_EQ(d.Table->GetCell(d.Row(1), 3), d.At(0, 1));
  EXPECT_EQ(d.Table->GetCell(d.Row(1), 9), nullptr);
  EXPECT_EQ(d.Table->GetCell(nullptr, 0), nullptr);
  EXPECT_EQ(d.Table->GetTotalCellsInRowConsiderGrid(d.Row(0)), 5);
  EXPECT_EQ(d.Table->GetTotalCellsInRowConsiderGrid(d.Row(1)), 3);
  EXPECT_EQ(d.Table->FindTotalColumnsCountInTable(), 5);
  EXPECT_EQ(d.Table->GetLastCellColumnIndexConsiderRowGrid(d.Row(0), false), 5);
  EXPECT_EQ(d.Table->GetExistingValidColumnsPositions(), (std::vector<int32_t>{0, 2, 3, 5}));
  EXPECT_EQ(d.At(0, 1)->GetStartColumnIndexConsiderRowGrid(), 3);
  EXPECT_EQ(d.At(0, 0)->GetEndColumnIndexConsiderRowGrid(), 2);
  EXPECT_EQ(d.Table->GetCellColumnIndexConsiderRowGrid(d.At(2, 1)), 3);

  // The layout grid is read instead of the model's when asked.
  d.Row(0)->LayoutProperties().GridBefore = 0;
  d.At(0, 0)->LayoutProperties().ColumnSpan = 1;
  d.At(0, 1)->LayoutProperties().ColumnSpan = 1;
  EXPECT_EQ(d.Table->GetAbsoluteCellIndexInRow(d.Row(0), 1, true), 1);
  EXPECT_EQ(TdxTableCellVerticalBorderCalculator::GetStartColumnIndex(d.At(0, 1), true), 1);

  // A row without cells has no column to answer.
  TTableGridDocument empty({1, 0});
  EXPECT_EQ(MessageOf<TdxInternalException>(
                [&] { empty.Table->GetAbsoluteCellIndexInRow(empty.Row(1), 0, false); }),
            u"An internal error occurred");
}

// Regression: spans and grid before and after were summed in 32 bits and
// wrapped to negative column counts.
TEST(TableGridColumnsTest, HugeSpansClampToTheColumnLimit) {
  TTableGridDocument d({3});
  d.Row(0)->Properties()->SetGridBefore(MaxInt);
  d.SetSpans(0, {MaxInt, MaxInt, MaxInt});
  d.Row(0)->Properties()->SetGridAfter(MaxInt);
  EXPECT_EQ(d.Table->GetTotalCellsInRowConsiderGrid(d.Row(0)), MaxTableGridColumnCount);
  EXPECT_EQ(d.Table->FindTotalColumnsCountInTable(), MaxTableGridColumnCount);
  EXPECT_EQ(d.Table->GetLastCellColumnIndexConsiderRowGrid(d.Row(0), false),
            MaxTableGridColumnCount);
  EXPECT_EQ(d.At(0, 2)->GetStartColumnIndexConsiderRowGrid(), MaxTableGridColumnCount);
  EXPECT_EQ(d.Table->GetExistingValidColumnsPositions().back(), MaxTableGridColumnCount);
  EXPECT_EQ(d.Table->GetAbsoluteCellIndexInRow(d.Row(0), MaxInt, false), 0);
  d.Table->NormalizeTableGrid();
  EXPECT_GE(d.Row(0)->Properties()->GridAfter(), 0);
}

TEST(TableColumnWidthsTest, DistributeWidthsGivesTheRestToTheLastColumns) {
  struct TCase {
    int32_t Width, Count;
    std::vector<int32_t> Expected;
  } cases[] = {{10, 3, {3, 3, 4}}, {2, 3, {1, 1, 1}}, {9, 3, {3, 3, 3}},
               {7, 0, {}},         {7, -1, {}},       {MaxInt, 2, {MaxInt / 2, MaxInt / 2 + 1}}};
  for (const TCase& c : cases)
    EXPECT_EQ(TdxTable::DistributeWidthsToAllColumns(c.Width, c.Count), c.Expected)
        << c.Width << "/" << c.Count;
  for (int32_t width : {0, MaxInt, MinInt})
    EXPECT_FALSE(TdxTable::IsCellWidthDefined(width));
  EXPECT_TRUE(TdxTable::IsCellWidthDefined(-5));
}

TEST(TableColumnWidthsTest, InitializeColumnWidthsByAutoFitBehavior) {
  using TWidthUnit = TdxWidthUnitType;
  {
    TTableGridDocument d({3, 3});
    d.Table->InitializeColumnWidths(TdxTableAutoFitBehaviorType::AutoFitToWindow, 0, 0, false);
    EXPECT_EQ(d.PreferredWidths(0, TWidthUnit::FiftiethsOfPercent),
              (std::vector<int32_t>{1666, 1666, 1668}));
    EXPECT_EQ(d.PreferredWidths(1, TWidthUnit::FiftiethsOfPercent),
              (std::vector<int32_t>{1666, 1666, 1668}));
    EXPECT_EQ(d.Table->TableProperties()->PreferredWidth()->Value(), 5000);
  }
  {
    TTableGridDocument d({3});
    // "Normal Table", the table's style, gives the outer cells margins of
    // 108 twips (model units) that widen the table.
    d.Table->InitializeColumnWidths(TdxTableAutoFitBehaviorType::FixedColumnWidth, 0, 300, false);
    EXPECT_EQ(d.PreferredWidths(0, TWidthUnit::ModelUnits), (std::vector<int32_t>{172, 172, 172}));
    EXPECT_EQ(d.Table->TableProperties()->PreferredWidth()->Type(), TWidthUnit::Auto);
    d.Table->InitializeColumnWidths(TdxTableAutoFitBehaviorType::FixedColumnWidth, 70, 300, false);
    EXPECT_EQ(d.PreferredWidths(0, TWidthUnit::ModelUnits), (std::vector<int32_t>{70, 70, 70}));
    // The table's own left margin replaces the style's.
    d.Table->TableProperties()->CellMargins()->Left()->SetType(TWidthUnit::ModelUnits);
    d.Table->TableProperties()->CellMargins()->Left()->SetValue(30);
    EXPECT_EQ(TdxTable::GetTableWidth(d.Table, 300, false), 300 + 30 + 108);
    EXPECT_EQ(TdxTable::GetTableWidth(d.Table, 300, true), 300);
    d.Table->InitializeColumnWidths(TdxTableAutoFitBehaviorType::AutoFitToContents, 70, 300, false);
    EXPECT_EQ(d.PreferredWidths(0, TWidthUnit::Auto), (std::vector<int32_t>{0, 0, 0}));
  }
}

// Regression: a table without cells or grid columns divided by zero.
TEST(TableColumnWidthsTest, HundredPercentOfNoColumnsSetsOnlyTheTableWidth) {
  TTableGridDocument d({0});
  d.Table->DistributeHundredPercentToAllColumns();
  TdxPreferredWidth* width = d.Table->TableProperties()->PreferredWidth();
  EXPECT_EQ(width->Type(), TdxWidthUnitType::FiftiethsOfPercent);
  EXPECT_EQ(width->Value(), 5000);
}

TEST(TableNormalizationTest, CommonGridBeforeAndAfterAreRemoved) {
  TTableGridDocument d({1, 1});
  d.Row(0)->Properties()->SetGridBefore(2);
  d.Row(0)->Properties()->SetGridAfter(1);
  d.Row(1)->Properties()->SetGridBefore(3);
  for (int32_t r : {0, 1}) {
    d.Row(r)->Properties()->WidthBefore()->SetType(TdxWidthUnitType::ModelUnits);
    d.Row(r)->Properties()->WidthBefore()->SetValue(100);
  }
  d.Table->NormalizeRowsGridBefore(true);
  EXPECT_EQ(d.Spans(0), (std::vector<int32_t>{0, 1, 1}));
  EXPECT_EQ(d.Spans(1), (std::vector<int32_t>{1, 1, 0}));
  EXPECT_EQ(d.Row(0)->Properties()->WidthBefore()->Type(), TdxWidthUnitType::Nil);
  EXPECT_EQ(d.Row(0)->Properties()->WidthBefore()->Value(), 0);
  EXPECT_EQ(d.Row(1)->Properties()->WidthBefore()->Value(), 100);

  // Without width normalisation the widths stay.
  TTableGridDocument kept({1, 1});
  kept.Row(0)->Properties()->SetGridBefore(1);
  kept.Row(1)->Properties()->SetGridBefore(1);
  kept.Row(0)->Properties()->WidthBefore()->SetValue(40);
  kept.Table->NormalizeRowsGridBefore(false);
  EXPECT_EQ(kept.Spans(0), (std::vector<int32_t>{0, 1, 0}));
  EXPECT_EQ(kept.Row(0)->Properties()->WidthBefore()->Value(), 40);
}

TEST(TableNormalizationTest, SpansAreRenumberedInGridIntervals) {
  TTableGridDocument d({3, 2});
  // Old grid: row 0 spans 1, 1, 2; row 1 has one column before, spans 1, 2.
  d.SetSpans(0, {1, 1, 2});
  d.Row(1)->Properties()->SetGridBefore(1);
  d.SetSpans(1, {1, 2});
  auto* calculator = new TTestIntervalsCalculator(
      {GridI(10, 1, T::ModelUnit), GridI(10, 1, T::ModelUnit), GridI(20, 2, T::ModelUnit)});
  IntfPtr<IdxTableGridIntervalsCalculator> keep(calculator);
  d.Model->RemoveService(IdxTableGridIntervalsCalculator::IID); // the model's own
  d.Model->AddService(IdxTableGridIntervalsCalculator::IID, calculator);
  d.Table->NormalizeCellColumnSpans();
  EXPECT_EQ(calculator->Calls, 1);
  EXPECT_EQ(d.Spans(0), (std::vector<int32_t>{0, 1, 1, 1, 0}));
  EXPECT_EQ(d.Spans(1), (std::vector<int32_t>{1, 1, 1, 0}));
  // Intervals that end before the row does leave the later cells one
  // column each instead of an invalid span of 0.
  TTableGridDocument shortRow({2});
  shortRow.SetSpans(0, {2, 2});
  auto* shortCalculator = new TTestIntervalsCalculator({GridI(10, 4, T::ModelUnit)});
  IntfPtr<IdxTableGridIntervalsCalculator> keepShort(shortCalculator);
  shortRow.Model->AddService(IdxTableGridIntervalsCalculator::IID, shortCalculator);
  shortRow.Table->NormalizeCellColumnSpans();
  EXPECT_EQ(shortRow.Spans(0), (std::vector<int32_t>{0, 1, 1, 0}));

  d.Model->RemoveService(IdxTableGridIntervalsCalculator::IID);
  EXPECT_EQ(MessageOf<Exception>([&] { d.Table->NormalizeCellColumnSpans(); }),
            u"Method GetGridIntervals is not implemented");
}

TEST(TableNormalizationTest, TableGridPadsRowsToTheWidestEnd) {
  TTableGridDocument d({3, 1, 2});
  d.Row(1)->Properties()->SetGridBefore(1);
  d.Row(2)->Properties()->SetGridAfter(5);
  d.Table->NormalizeTableGrid();
  // Row 2 ends widest: 2 cells and 5 after, column 6.
  EXPECT_EQ(d.Row(0)->Properties()->GridAfter(), 4);
  EXPECT_EQ(d.Row(1)->Properties()->GridAfter(), 5);
  EXPECT_EQ(d.Row(2)->Properties()->GridAfter(), 5);
}

TEST(TableNormalizationTest, VerticalMergesAreRepaired) {
  struct TCase {
    const char* Name;
    std::vector<std::vector<TGridM>> Before;
    void (*Action)(TdxTable*);
    std::vector<std::vector<TGridM>> After;
  } cases[] = {
      {"first-row continue over continue",
       {{TGridM::Continue, TGridM::Continue}, {TGridM::Continue, TGridM::None}},
       [](TdxTable* ATable) { ATable->NormalizeTableCellVerticalMerging(); },
       {{TGridM::Restart, TGridM::None}, {TGridM::Continue, TGridM::None}}},
      {"last-row restart",
       {{TGridM::Restart, TGridM::None}, {TGridM::Continue, TGridM::Restart}},
       [](TdxTable* ATable) { ATable->NormalizeTableCellVerticalMerging(); },
       {{TGridM::Restart, TGridM::None}, {TGridM::Continue, TGridM::None}}},
      {"one row loses all merges",
       {{TGridM::Restart, TGridM::Continue}},
       [](TdxTable* ATable) { ATable->NormalizeTableCellVerticalMerging(); },
       {{TGridM::None, TGridM::None}}},
      {"invalid spans",
       {{TGridM::Restart, TGridM::Continue},
        {TGridM::None, TGridM::Continue},
        {TGridM::Continue, TGridM::Continue}},
       [](TdxTable* ATable) { ATable->RemoveInvalidVerticalSpans(false); },
       // A restart over no continue and a first-row continue end; a continue
       // under none restarts when the row below continues it.
       {{TGridM::None, TGridM::None},
        {TGridM::None, TGridM::Restart},
        {TGridM::Continue, TGridM::Continue}}},
      {"fix last row",
       {{TGridM::None}, {TGridM::Restart}},
       [](TdxTable* ATable) { ATable->RemoveInvalidVerticalSpans(true); },
       {{TGridM::None}, {TGridM::None}}},
      {"normalize",
       {{TGridM::Restart}, {TGridM::Continue}, {TGridM::Restart}},
       [](TdxTable* ATable) { ATable->Normalize(); },
       {{TGridM::Restart}, {TGridM::Continue}, {TGridM::None}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTableGridDocument d(std::vector<int32_t>(c.Before.size(), int32_t(c.Before[0].size())));
    for (size_t r = 0; r < c.Before.size(); ++r)
      for (size_t i = 0; i < c.Before[r].size(); ++i)
        d.At(int32_t(r), int32_t(i))->SetVerticalMerging(c.Before[r][i]);
    c.Action(d.Table);
    for (size_t r = 0; r < c.After.size(); ++r)
      EXPECT_EQ(d.Merging(int32_t(r)), c.After[r]) << r;
  }
}

TEST(TableNormalizationTest, MergeGroupsStartAtTheirRestartCell) {
  TTableGridDocument d({2, 2, 2, 1});
  d.SetMerging(0, {TGridM::None, TGridM::Restart});
  d.SetMerging(1, {TGridM::None, TGridM::Continue});
  d.SetMerging(2, {TGridM::None, TGridM::Continue});
  d.Row(3)->Properties()->SetGridBefore(1);
  d.SetMerging(3, {TGridM::Continue});
  EXPECT_EQ(d.Table->GetFirstCellInVerticalMergingGroup(d.At(2, 1)), d.At(0, 1));
  EXPECT_EQ(d.Table->GetFirstCellInVerticalMergingGroup(d.At(3, 0)), d.At(0, 1));
  EXPECT_EQ(d.Table->GetFirstCellInVerticalMergingGroup(d.At(1, 0)), d.At(1, 0));
  EXPECT_EQ(d.At(0, 1)->GetVerticalSpanCells(),
            (TdxTableCellList{d.At(0, 1), d.At(1, 1), d.At(2, 1), d.At(3, 0)}));
  EXPECT_EQ(d.At(1, 1)->GetVerticalSpanCells(), (TdxTableCellList{d.At(1, 1)}));
  EXPECT_EQ(TdxTableCellVerticalBorderCalculator::GetCellByStartColumnIndex(d.Row(3), 2, false),
            nullptr);
}

TEST(TableNormalizationTest, RowsOfMergedCellsGiveTheirHeightToTheRowAbove) {
  TTableGridDocument d({1, 1});
  d.SetMerging(0, {TGridM::Restart});
  d.SetMerging(1, {TGridM::Continue});
  d.Row(0)->Properties()->Height()->SetType(TdxHeightUnitType::Minimum);
  d.Row(0)->Properties()->Height()->SetValue(100);
  d.Row(1)->Properties()->Height()->SetType(TdxHeightUnitType::Exact);
  d.Row(1)->Properties()->Height()->SetValue(50);
  const int32_t paragraphs = d.Main()->Paragraphs()->Count();
  // The deletion walks sections: the one section covers the paragraphs.
  (*d.Model->Sections())[0]->SetLastParagraphIndex(paragraphs - 1);
  d.Table->NormalizeRows();
  // The row of continued cells goes with its paragraph; the merge it ended
  // is over.
  ASSERT_EQ(d.Table->Rows().Count(), 1);
  EXPECT_EQ(d.Main()->Paragraphs()->Count(), paragraphs - 1);
  EXPECT_EQ(d.Merging(0), std::vector<TGridM>{TGridM::None});
  EXPECT_EQ(d.Row(0)->Properties()->Height()->Value(), 150);
  EXPECT_FALSE(d.Model->ForceNotifyStructureChanged());
}

TEST(TableNormalizationTest, ParagraphsWithOtherFramesAreResetToNone) {
  TTableGridDocument d({2, 2});
  auto frame = [&](int32_t AParagraph) {
    TdxSimpleParagraph* paragraph = d.Main()->Paragraphs()->GetItem(AParagraph);
    d.Model->BeginUpdate();
    paragraph->CreateFrameProperties();
    paragraph->FrameProperties()->SetWidth(500);
    d.Model->EndUpdate();
  };
  // The table's last paragraph is not compared.
  frame(3);
  EXPECT_FALSE(d.Table->HasDifferentFrameProperties());
  frame(1);
  EXPECT_TRUE(d.Table->HasDifferentFrameProperties());
  d.Table->EnsureTableHasSameFrameProperties();
  EXPECT_TRUE(d.Table->IsContainsFrame());
  EXPECT_FALSE(d.Table->HasDifferentFrameProperties());
  for (int32_t p = 0; p <= 3; ++p)
    EXPECT_FALSE(d.Main()->Paragraphs()->GetItem(p)->HasMergedFrameProperties()) << p;
}

} // namespace
} // namespace zendrel
