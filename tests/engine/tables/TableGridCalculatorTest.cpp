// The grid and widths calculators: interval arithmetic, cell widths from
// measured content, nested tables, column widths and the cached grid.
#include "engine/tables/TableGridCalculator.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/tables/TableColumnWidthCalculator.h"
#include "engine/tables/TableWidthsCalculator.h"
#include "tests/engine/tables/TableWidthsTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;
using T = TdxTableGridIntervalType;
using W = TdxWidthUnitType;

TdxTableGridInterval I(int32_t AWidth, int32_t ASpan, T AType) {
  return TdxTableGridInterval::Create(AWidth, ASpan, AType);
}

std::vector<int32_t> Widths(const TdxTableGridIntervalList& AIntervals) {
  std::vector<int32_t> result;
  for (const TdxTableGridInterval& interval : AIntervals)
    result.push_back(interval.Width);
  return result;
}

std::vector<int32_t> Widths(const ObjectList<TdxTableGridColumn>* AColumns) {
  std::vector<int32_t> result;
  for (const TdxTableGridColumn* column : *AColumns)
    result.push_back(column->Width());
  return result;
}

TEST(TableGridCalculatorTest, IntervalWidthsShareThePercentBase) {
  struct Case {
    TdxTableGridIntervalList Intervals;
    int32_t Base;
    std::vector<int32_t> Expected;
    bool Flex;
  } cases[] = {
      // 50 % beside two cells without width share the other half evenly.
      {{I(2500, 1, T::PercentBased), I(0, 1, T::NotSet), I(0, 1, T::NotSet)},
       9000,
       {4500, 2250, 2250},
       true},
      // Past 100 % the running total stops: the rest is cut, later ones get 1.
      {{I(3000, 1, T::PercentBased), I(3000, 1, T::PercentBased), I(1000, 1, T::PercentBased)},
       5000,
       {2142, 1429, 1},
       true},
      // No percentages: nothing changes.
      {{I(0, 1, T::NotSet), I(70, 1, T::ModelUnit)}, 9000, {0, 70}, false},
      // A running divisor reaching 0 gives the minimum width, not a fault.
      {{I(5000, 1, T::PercentBased), I(0, 1, T::PercentBased)}, 1000, {1000, 1}, true},
      // The grid intervals' base: products past 32 bits stay exact.
      {{I(5000, 1, T::PercentBased)}, MaxInt, {MaxInt}, true},
      {{I(2500, 1, T::PercentBased), I(2500, 1, T::PercentBased)},
       MaxInt,
       {1073741823, 1073741824},
       true},
  };
  for (Case& c : cases) {
    TdxTableGridCalculator calculator(nullptr, MaxInt, false, false);
    calculator.CalculateIntervalWidths(c.Intervals, c.Base);
    EXPECT_EQ(Widths(c.Intervals), c.Expected);
    EXPECT_EQ(calculator.Flex(), c.Flex);
    for (const TdxTableGridInterval& interval : c.Intervals) {
      if (c.Flex) {
        EXPECT_EQ(interval.IntervalType, T::ModelUnit);
      }
    }
  }
}

TEST(TableGridCalculatorTest, MergingRowIntervals) {
  TdxTableGridCalculator calculator(nullptr, MaxInt, false, false);
  struct Case {
    TdxTableGridIntervalList A, B, Expected;
  } cases[] = {
      // A two-column cell over a 50 and a cell without width: the free one
      // takes what is left of the wide one.
      {{I(200, 2, T::ModelUnit)},
       {I(50, 1, T::ModelUnit), I(0, 1, T::NotSet)},
       {I(50, 1, T::ModelUnit), I(150, 1, T::ModelUnit)}},
      // Equal spans combine: the larger width of one type, a set width over
      // none, a model width over a percentage.
      {{I(10, 1, T::ModelUnit), I(0, 1, T::NotSet), I(100, 1, T::PercentBased)},
       {I(30, 1, T::ModelUnit), I(40, 1, T::ModelUnit), I(50, 1, T::ModelUnit)},
       {I(30, 1, T::ModelUnit), I(40, 1, T::ModelUnit), I(50, 1, T::ModelUnit)}},
      // A two-column cell of 50 % over a fixed 300 and a cell without width:
      // the free column gets no share of the percentage and is laid out at
      // its content's width, so the wide cell spans only what the row below
      // needs (as the peer lays out such a table out of HTML).
      {{I(2500, 2, T::PercentBased)},
       {I(300, 1, T::ModelUnit), I(0, 1, T::NotSet)},
       {I(300, 1, T::ModelUnit), I(0, 1, T::ModelUnit)}},
      // What one row has beyond the other is kept.
      {{I(10, 1, T::ModelUnit)},
       {I(10, 1, T::ModelUnit), I(0, 3, T::NotSet)},
       {I(10, 1, T::ModelUnit), I(0, 3, T::NotSet)}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(calculator.MergeGridIntervals(c.A, c.B, 1000), c.Expected);
  // A percentage without width keeps its kind over a cell without width.
  EXPECT_EQ(
      TdxTableGridCalculator::CombineGridIntervals(I(0, 1, T::PercentBased), I(0, 1, T::NotSet)),
      I(0, 1, T::PercentBased));
}

// One row of three cells over paragraphs 0..2.
class CellWidthsTest : public ::testing::Test {
protected:
  TMeasuredDocument Doc{1, 3};
  TdxRtfTableWidthsCalculator Rtf{&Doc.Converter};
};

TEST_F(CellWidthsTest, CellSpacingCountsThriceAtTheRowEnds) {
  Doc.Table->TableProperties()->SetTableLayout(TdxRichEditTableLayoutType::Fixed);
  TMeasuredDocument::SetWidth(Doc.Table->Rows()[0]->Properties()->CellSpacing(), W::ModelUnits, 10);
  std::vector<int32_t> widths;
  for (int32_t c = 0; c < 3; ++c)
    widths.push_back(Rtf.CalculateCellWidths(Doc.At(0, c), 1000, false).MinWidth);
  EXPECT_EQ(widths, (std::vector<int32_t>{30, 20, 30}));
  // A row before the grid: the first cell is inside.
  Doc.Table->Rows()[0]->Properties()->SetGridBefore(1);
  EXPECT_EQ(Rtf.CalculateCellWidths(Doc.At(0, 0), 1000, false).MaxWidth, 20);
}

TEST_F(CellWidthsTest, MeasuredContent) {
  TRecordingMeasurer measurer;
  TdxTableWidthsCalculator layout(Doc.Main(), &measurer, 1000);
  // Words 10 and 20 with a space of 3, a line break, then a word of 40000.
  measurer.Widths[Doc.Paragraph(0)] = {10, -3, 20};
  measurer.Widths[Doc.Paragraph(1)] = {10, -3, 20, 0, 40000};
  measurer.Widths[Doc.Paragraph(2)] = {10, -3, 20};
  Doc.At(0, 2)->Properties()->SetNoWrap(true);
  const TdxWidthsInfo expected[] = {{20, 33, 0}, {32767, 32767, 0}, {33, 33, 0}};
  for (int32_t c = 0; c < 3; ++c) {
    TdxWidthsInfo widths = layout.CalculateCellWidths(Doc.At(0, c), 1000, false);
    EXPECT_EQ(widths, expected[c]) << c << ": " << widths.MinWidth << " " << widths.MaxWidth;
  }
  EXPECT_EQ(measurer.Passes, 3);
  // The layout's calculator keeps its measurement in the cell.
  EXPECT_EQ(Doc.At(0, 0)->LayoutProperties().ContentWidthsInfo.MaxWidth, 33);
  // Measured boxes are not measured again.
  layout.CalculateCellWidths(Doc.At(0, 0), 1000, false);
  EXPECT_EQ(measurer.Passes, 3);

  // A fixed table outside the simple view measures nothing.
  Doc.Paragraph(0)->Boxes()->Clear();
  Doc.Table->TableProperties()->SetTableLayout(TdxRichEditTableLayoutType::Fixed);
  EXPECT_EQ(layout.CalculateCellWidths(Doc.At(0, 0), 1000, false), (TdxWidthsInfo{0, 0, 0}));
  EXPECT_EQ(measurer.Passes, 3);
  layout.CalculateCellWidths(Doc.At(0, 0), 1000, true);
  EXPECT_EQ(measurer.Passes, 4);
}

TEST_F(CellWidthsTest, TheReadersCalculatorFallsBackAndWritesNoCell) {
  Doc.At(0, 1)->SetColumnSpan(2);
  Doc.SetCellWidth(0, 2, W::ModelUnits, 500);
  Doc.Measured(0, {7, -1, 9});
  const TdxWidthsInfo expected[] = {{9, 17, 0}, {240, 240, 0}, {500, 500, 0}};
  for (int32_t c = 0; c < 3; ++c)
    EXPECT_EQ(Rtf.CalculateCellWidths(Doc.At(0, c), 1000, false), expected[c]) << c;
  // The layout worker may be measuring the same cells.
  for (int32_t c = 0; c < 3; ++c) {
    EXPECT_EQ(Doc.At(0, c)->LayoutProperties().ContentWidthsInfo.MaxWidth, 0);
    EXPECT_EQ(Doc.At(0, c)->LayoutProperties().ContainerWidthsInfo.MaxWidth, 0);
  }
  EXPECT_EQ(Rtf.GetCellContentWidths(Doc.At(0, 0)).MaxWidth, 17);
}

// The readers' and writers' calculator with a cache shared by the tables of
// a nesting (as the RTF writer measures each table's grid) gives each cell
// what it gives without one: the widths a cell falls back to included, and
// the simple view kept apart.
TEST(CellWidthsCacheTest, ACachedNestingMeasuresAsAnUncachedOne) {
  constexpr int32_t depth = 6;
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable& main = *model->MainPieceTable();
  std::vector<TdxTable*> tables;
  for (int32_t i = 0; i < depth; ++i)
    tables.push_back(main.InsertTable(0, 1, 2));
  // The innermost tables come last; one cell in the middle has a width.
  TMeasuredDocument::SetWidth(tables[2]->Rows()[0]->Cells()[1]->Properties()->PreferredWidth(),
                              W::ModelUnits, 900);
  TdxDocumentModelTwipsToLayoutTwipsConverter converter;
  for (const bool simpleView : {false, true}) {
    TdxCellContentWidthsCache cache;
    TdxRtfTableWidthsCalculator cached(&converter);
    cached.SetContentWidthsCache(&cache);
    // Outermost first, as the writer asks; each table a calculator of its
    // own over the one cache.
    for (TdxTable* table : tables) {
      TdxRtfTableWidthsCalculator own(&converter);
      own.SetContentWidthsCache(&cache);
      for (int32_t c = 0; c < 2; ++c) {
        TdxTableCell* cell = table->Rows()[0]->Cells()[c];
        TdxRtfTableWidthsCalculator uncached(&converter);
        const TdxWidthsContentInfo expected =
            uncached.CalculateCellContentWidths(cell, 0, simpleView);
        EXPECT_GT(expected.MaxWidth, 0);
        EXPECT_EQ(own.CalculateCellContentWidths(cell, 0, simpleView), expected)
            << table->NestedLevel() << " " << c << " " << simpleView;
        EXPECT_EQ(cached.CalculateCellWidths(cell, 0, simpleView),
                  uncached.CalculateCellWidths(cell, 0, simpleView))
            << table->NestedLevel() << " " << c << " " << simpleView;
      }
    }
    EXPECT_EQ(cache.Widths[simpleView ? 0 : 1].size(), 0u);
  }
}

TEST(ColumnWidthInfoDictionaryTest, NestedTableWidths) {
  TdxColumnWidthInfoDictionary nested;
  nested.Register(0, 1, {10, 20, 0});
  nested.Register(1, 1, {30, 40, 0});
  EXPECT_EQ(nested.CalculateTotalContentWidth(), (TdxWidthsContentInfo{40, 60}));
  nested.Register(0, 2, {50, 100, 0});
  EXPECT_EQ(nested.CalculateTotalContentWidth(), (TdxWidthsContentInfo{50, 100}));
  // The same position keeps the widest of each.
  nested.Register(1, 1, {35, 5, 0});
  EXPECT_EQ(nested.CalculateTotalContentWidth(), (TdxWidthsContentInfo{50, 100}));

  // No cells, or a grid past any real table, measure nothing instead of
  // allocating without bound.
  EXPECT_EQ(TdxColumnWidthInfoDictionary().CalculateTotalContentWidth(), TdxWidthsContentInfo());
  TdxColumnWidthInfoDictionary huge;
  huge.Register(0, MaxInt, {10, 10, 0});
  EXPECT_EQ(huge.CalculateTotalContentWidth(), TdxWidthsContentInfo());
}

TEST(TableGridCalculationTest, TheLayoutGridIsCachedTheReadersGridNot) {
  TMeasuredDocument doc(2, 2);
  TRecordingMeasurer measurer;
  TdxTableWidthsCalculator layout(doc.Main(), &measurer, 1000);
  TdxTableGridCalculator calculator(&layout, 1000, false, false);
  TdxTableGrid* grid = calculator.CalculateTableGrid(doc.Table, 1000);
  ASSERT_NE(doc.Table->CachedTableLayoutInfo(), nullptr);
  EXPECT_EQ(doc.Table->CachedTableLayoutInfo()->TableGrid(), grid);
  EXPECT_EQ(calculator.CalculateTableGrid(doc.Table, 1000), grid);
  // Other inputs compute a new grid.
  EXPECT_NE(TdxTableGridCalculator(&layout, 900, false, false).CalculateTableGrid(doc.Table, 1000),
            nullptr);
  EXPECT_NE(doc.Table->CachedTableLayoutInfo()->TableGrid(), grid);

  doc.Table->ResetCachedLayoutInfo();
  TdxRtfTableWidthsCalculator rtf(&doc.Converter);
  TdxTableGridCalculator readers(&rtf, MaxInt, false, false);
  TdxTableGrid* first = readers.CalculateTableGrid(doc.Table, MaxInt);
  ASSERT_EQ(first->Columns().Count(), 2);
  EXPECT_EQ(doc.Table->CachedTableLayoutInfo(), nullptr);
}

TEST(TableGridCalculationTest, AutoTablesTakeTheirPercentBaseFromTheirCells) {
  TMeasuredDocument doc(1, 2);
  TdxRtfTableWidthsCalculator rtf(&doc.Converter);
  TdxTableGridCalculator calculator(&rtf, MaxInt, false, false);
  doc.SetCellWidth(0, 0, W::FiftiethsOfPercent, 2500);
  doc.SetCellWidth(0, 1, W::FiftiethsOfPercent, 2500);
  doc.Measured(0, {100});
  // Percentages only: the widest cell (a percent cell is as wide as its
  // share of the base), or a minimum over its share: the unmeasured second
  // cell counts 120, which 50 % can hold only in 240.
  TdxTableGridIntervalList intervals = calculator.CalculateGridIntervals(doc.Table, 9000);
  EXPECT_EQ(calculator.CalculateAutoPercentBaseWidth(doc.Table, intervals, 9000), 4500);
  EXPECT_EQ(calculator.CalculateAutoPercentBaseWidth(doc.Table, intervals, 300), 240);
  // A model width of 300 beside 50 %: the table is 600 wide.
  doc.SetCellWidth(0, 1, W::ModelUnits, 300);
  intervals = calculator.CalculateGridIntervals(doc.Table, 9000);
  EXPECT_EQ(calculator.CalculateAutoPercentBaseWidth(doc.Table, intervals, 9000), 600);
}

TEST(TableGridCalculationTest, ColumnWidths) {
  struct Case {
    W TableType;
    int32_t TableWidth;
    TdxRichEditTableLayoutType Layout;
    std::vector<int32_t> CellWidths; // model units, 0 for none
    std::vector<int32_t> Expected;
  } cases[] = {
      // A fixed table is exactly as wide as it asks; the column without a
      // width takes what the others leave.
      {W::ModelUnits, 1000, TdxRichEditTableLayoutType::Fixed, {100, 300, 0}, {100, 300, 600}},
      {W::ModelUnits, 301, TdxRichEditTableLayoutType::Fixed, {100, 100, 100}, {101, 100, 100}},
      // Narrower columns than the table grow by their maximum widths.
      {W::ModelUnits, 600, TdxRichEditTableLayoutType::Autofit, {100, 200, 0}, {100, 200, 300}},
      // Without widths the readers' 120 per column stays.
      {W::Auto, 0, TdxRichEditTableLayoutType::Autofit, {0, 0, 0}, {120, 120, 120}},
  };
  for (const Case& c : cases) {
    TMeasuredDocument doc(1, 3);
    doc.SetTableWidth(c.TableType, c.TableWidth);
    doc.Table->TableProperties()->SetTableLayout(c.Layout);
    for (int32_t i = 0; i < 3; ++i)
      if (c.CellWidths[static_cast<size_t>(i)] > 0)
        doc.SetCellWidth(0, i, W::ModelUnits, c.CellWidths[static_cast<size_t>(i)]);
    TdxRtfTableWidthsCalculator rtf(&doc.Converter);
    TdxTableGridCalculator calculator(&rtf, MaxInt, false, false);
    TdxTableGrid* grid = calculator.CalculateTableGrid(doc.Table, 7200);
    std::vector<int32_t> widths = Widths(&grid->Columns());
    EXPECT_EQ(widths, c.Expected);
    if (c.Layout == TdxRichEditTableLayoutType::Fixed) {
      EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), c.TableWidth);
    }
  }
}

TEST(TableGridCalculationTest, SpansFromAFileStayInsideTheGrid) {
  TMeasuredDocument doc(2, 2);
  doc.At(0, 0)->SetColumnSpan(MaxInt);
  doc.Table->Rows()[1]->Properties()->SetGridBefore(MaxInt);
  doc.Table->Rows()[1]->Properties()->SetGridAfter(MaxInt);
  TdxRtfTableWidthsCalculator rtf(&doc.Converter);
  TdxTableGridCalculator calculator(&rtf, MaxInt, false, false);
  TdxTableGrid* grid = calculator.CalculateTableGrid(doc.Table, MaxInt);
  EXPECT_LE(grid->Columns().Count(), 3 * MaxTableGridColumnCount);
  EXPECT_EQ(calculator.CalculateGridIntervals(doc.Table, MaxInt).size(),
            static_cast<size_t>(grid->Columns().Count()));
}

} // namespace
} // namespace zendrel

namespace zendrel {
namespace {

using namespace zendrel::test;

TEST(TableColumnWidthCalculatorTest, CellWidthsFromTheMeasuredGrid) {
  TMeasuredDocument doc(2, 2);
  IntfPtr<TTestServer> server(new TTestServer);
  for (int32_t p = 0; p < 4; ++p)
    server->Measurer.Widths[doc.Paragraph(p)] = {100 * (p + 1)};
  TdxTableColumnWidthCalculator calculator(doc.Table, server.Get());
  TdxTableWidthsContainer widths = calculator.CalculateWidths();
  EXPECT_EQ(server->Strategies, 1);
  EXPECT_EQ(server->Measurer.PieceTable(), nullptr); // given back
  const TdxTableGridColumnList& columns =
      doc.Table->CachedTableLayoutInfo()->TableGrid()->Columns();
  ASSERT_EQ(columns.Count(), 2);
  for (int32_t r = 0; r < 2; ++r) {
    EXPECT_EQ(widths.GridBeforeWidths->at(doc.Table->Rows()[r]), 0);
    for (int32_t c = 0; c < 2; ++c)
      EXPECT_EQ(widths.CellWidths->at(doc.At(r, c)), columns[c]->Width());
  }
  EXPECT_GT(calculator.CalculateColumnWidth(), 0);
}

TEST(TableColumnWidthCalculatorTest, KnownWidthsGiveColumnsBetweenAllRowsEdges) {
  TMeasuredDocument doc(2, 2);
  doc.Table->Rows()[1]->Cells().DeleteInternal(doc.At(1, 1));
  TdxTableWidthsContainer known{std::make_unique<TdxCellWidths>(),
                                std::make_unique<TdxGridBeforeWidths>()};
  (*known.GridBeforeWidths)[doc.Table->Rows()[0]] = 0;
  (*known.CellWidths)[doc.At(0, 0)] = 100;
  (*known.CellWidths)[doc.At(0, 1)] = 200;
  (*known.GridBeforeWidths)[doc.Table->Rows()[1]] = 50;
  (*known.CellWidths)[doc.At(1, 0)] = 250;
  TdxTableColumnKnownWidthCalculator calculator(doc.Table, known);
  EXPECT_EQ(calculator.CalculateWidths(), (std::vector<int32_t>{0, 50, 100, 300}));
  EXPECT_EQ(Widths(calculator.CreateTableGridColumns().get()), (std::vector<int32_t>{50, 50, 200}));
  // Widths reported for another table are a fault of the caller.
  known.CellWidths->erase(doc.At(1, 0));
  EXPECT_THROW(calculator.CalculateWidths(), TdxInternalException);
}

} // namespace
} // namespace zendrel
