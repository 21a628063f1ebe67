// Resolving the borders between a table's rows and drawing the borders of
// its cells must cost the same per cell whatever the table's size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/formatting/Borders.h"
#include "engine/layout/TableBorderViewInfo.h"
#include "engine/layout/TableCellHorizontalBorderCalculator.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/painting/Painter.h"
#include "engine/painting/TableBorderPainter.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/Construct.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::bench {
namespace {

// Builds a table of ten columns with mixed borders and times two jobs over it: resolving the
// horizontal lines between rows, and drawing each cell's top and left border with a corner. Both
// benchmarks build the table before their loop and walk all of it in each iteration. They report
// the cell count as N, so the linear fit shows whether the cost per cell stays constant.
constexpr int32_t Columns = 10;

// One table of ARows rows of ten cells with borders of mixed styles.
class BorderedTable {
public:
  explicit BorderedTable(int32_t ARows) {
    Main()->Clear();
    // One paragraph per cell and one left over after the table: 100 rows take 1001 paragraphs.
    for (int32_t i = 0; i < ARows * Columns + 1; ++i)
      test::AppendTestParagraph(*Main(), {u"a"});
    Table = Main()->TableCellsManager()->CreateTableCore(0, ARows, Columns);
    Table->ForEachCell([](TdxTableCell* ACell) {
      TdxTableCellBorders* borders = ACell->Properties()->Borders();
      // The double cells run diagonally: columns 0, 3, 6 and 9 in row 0, then 2, 5 and 8 in row 1.
      // A double cell thus meets single ones on its sides, and the shared edges have differing
      // styles to resolve.
      const auto style = (ACell->IndexInRow() + ACell->RowIndex()) % 3 == 0
                             ? TdxBorderLineStyle::Double
                             : TdxBorderLineStyle::Single;
      for (TdxBorderBase* border : {borders->LeftBorder(), borders->TopBorder(),
                                    borders->RightBorder(), borders->BottomBorder()}) {
        border->SetStyle(style);
        // Widths run from 10 to 19 by column, so side-by-side cells differ in width even where
        // their styles match.
        border->SetWidth(10 + ACell->IndexInRow());
      }
    });
    // The fixture sets the layout values itself: no grid columns before a row and one per cell.
    Table->ForEachRow([](TdxTableRow* ARow) {
      ARow->LayoutProperties().GridBefore = 0;
      ARow->Cells().ForEach([](TdxTableCell* ACell) { ACell->LayoutProperties().ColumnSpan = 1; });
    });
    Model->History()->Clear();
  }

  TdxPieceTable* Main() const { return Model->MainPieceTable(); }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxTable* Table = nullptr;
};

void BM_RowLineSegments(benchmark::State& AState) {
  const auto rows = static_cast<int32_t>(AState.range(0));
  BorderedTable doc(rows);
  TdxTableCellHorizontalBorderCalculator calculator(doc.Table);
  for (auto _ : AState)
    for (int32_t r = 0; r <= rows; ++r)
      benchmark::DoNotOptimize(calculator.GetHorizontalBorders(r));
  AState.SetComplexityN(static_cast<int64_t>(rows) * Columns);
}
BENCHMARK(BM_RowLineSegments)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

void BM_PaintCellBorders(benchmark::State& AState) {
  const auto rows = static_cast<int32_t>(AState.range(0));
  BorderedTable doc(rows);
  TdxEmptyPainter painter(nullptr);
  TdxDocumentModelTwipsToLayoutTwipsConverter converter;
  TdxGraphicsDocumentLayoutExporterTableBorder record(&painter, nullptr, nullptr, doc.Model.get());
  for (auto _ : AState)
    doc.Table->ForEachCell([&](TdxTableCell* ACell) {
      const TdxBorderInfo* top = ACell->GetActualTopCellBorder()->Info();
      const TdxBorderInfo* left = ACell->GetActualLeftCellBorder()->Info();
      auto corner = TdxCornerViewInfoBase::CreateCorner(converter, nullptr, nullptr, top, left, 0);
      // Holds a raw pointer to the corner, which therefore has to live until both export calls are
      // done.
      TdxParagraphHorizontalBorderViewInfo border(top, converter, corner.get(), nullptr);
      record.ExportTableBorder(top, TRect{0, 0, 100, 0}, converter, &border);
      record.ExportTableBorderCorner(corner.get(), 0, 0);
    });
  AState.SetComplexityN(static_cast<int64_t>(rows) * Columns);
}
BENCHMARK(BM_PaintCellBorders)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

} // namespace
} // namespace zendrel::bench
