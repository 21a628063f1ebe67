// Layout reads the borders, margins and background of every cell of a
// table through the table and cell styles. Reported: the time per cell of a
// 1,000 x 10 banded table on a first pass (row and column types computed)
// and on a cached pass; and the row-type lookups over all rows of tables of
// growing length, which must stay O(n log n) (each lookup finds its row by
// binary search), never quadratic.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/formatting/Borders.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableStyle.h"
#include "platform/core/Construct.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::bench {
namespace {

using TArea = TdxConditionalTableArea;

// A table of ARows x AColumns one-paragraph cells in a style with a header
// row, row and column bands and a first column.
class BandedTableDocument {
public:
  BandedTableDocument(int32_t ARows, int32_t AColumns) {
    TdxPieceTable* main = FModel->MainPieceTable();
    main->Clear();
    for (int32_t i = 0; i < ARows * AColumns + 1; ++i)
      test::AppendTestParagraph(*main, {u"a"});
    FTable = main->TableCellsManager()->CreateTableCore(0, ARows, AColumns);
    TdxTableStyleCollection* styles = FModel->TableStyles();
    const int32_t index =
        styles->Add(std::make_unique<TdxTableStyle>(FModel.get(), styles->GetItem(1), u"Banded"));
    TdxTableStyle* style = styles->GetItem(index);
    TdxTableConditionalStyleProperties* areas = style->ConditionalStyleProperties();
    areas->GetStyleSafe(TArea::FirstRow)->TableCellProperties()->SetBackgroundColor(0xFF203040);
    areas->GetStyleSafe(TArea::OddRowBanding)
        ->TableCellProperties()
        ->SetBackgroundColor(0xFFE0E0E0);
    areas->GetStyleSafe(TArea::EvenColumnBanding)
        ->TableProperties()
        ->Borders()
        ->InsideVerticalBorder()
        ->SetStyle(TdxBorderLineStyle::Double);
    areas->GetStyleSafe(TArea::FirstColumn)->TableCellProperties()->SetForegroundColor(0xFF000000);
    FTable->TableProperties()->SetTableLook(
        {TdxRichEditTableLookType::ApplyFirstRow, TdxRichEditTableLookType::ApplyFirstColumn});
    FTable->SetStyleIndex(index);
  }

  TdxTable* Table() const { return FTable; }
  void ResetTypes() { TdxTableConditionalFormattingController(FTable).ResetCachedProperties(0); }

private:
  std::unique_ptr<TdxDocumentModel> FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxTable* FTable = nullptr;
};

int64_t ResolveEveryCell(TdxTable* ATable) {
  int64_t sum = 0;
  ATable->ForEachCell([&](TdxTableCell* ACell) {
    sum += ACell->GetActualLeftCellBorder()->Width() + ACell->GetActualRightCellBorder()->Width() +
           ACell->GetActualTopCellBorder()->Width() + ACell->GetActualBottomCellBorder()->Width();
    sum += ACell->GetActualLeftMargin()->Value() + ACell->GetActualRightMargin()->Value() +
           ACell->GetActualTopMargin()->Value() + ACell->GetActualBottomMargin()->Value();
    sum += ACell->GetActualBackgroundColor();
  });
  return sum;
}

constexpr int32_t Rows = 1000;
constexpr int32_t TableStylesColumns = 10;

void BM_ResolveCellsFirstPass(benchmark::State& AState) {
  BandedTableDocument doc(Rows, TableStylesColumns);
  for (auto _ : AState) {
    AState.PauseTiming();
    doc.ResetTypes();
    AState.ResumeTiming();
    benchmark::DoNotOptimize(ResolveEveryCell(doc.Table()));
  }
  AState.counters["cell"] = benchmark::Counter(static_cast<double>(Rows * TableStylesColumns),
                                               benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResolveCellsFirstPass)->Unit(benchmark::kMillisecond);

void BM_ResolveCellsCachedPass(benchmark::State& AState) {
  BandedTableDocument doc(Rows, TableStylesColumns);
  ResolveEveryCell(doc.Table());
  for (auto _ : AState)
    benchmark::DoNotOptimize(ResolveEveryCell(doc.Table()));
  AState.counters["cell"] = benchmark::Counter(static_cast<double>(Rows * TableStylesColumns),
                                               benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResolveCellsCachedPass)->Unit(benchmark::kMillisecond);

// Every row asks for its type by its own index, as layout does.
void BM_RowTypesOfAllRows(benchmark::State& AState) {
  const int32_t rows = static_cast<int32_t>(AState.range(0));
  BandedTableDocument doc(rows, 1);
  TdxTable* table = doc.Table();
  for (auto _ : AState) {
    AState.PauseTiming();
    doc.ResetTypes();
    AState.ResumeTiming();
    int32_t bands = 0;
    table->ForEachRow([&](TdxTableRow* ARow) {
      bands += table->GetRowTypeByIndex(ARow->IndexInTable()) == TdxConditionalRowType::OddRowBand;
    });
    benchmark::DoNotOptimize(bands);
  }
  AState.SetComplexityN(rows);
}
BENCHMARK(BM_RowTypesOfAllRows)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 14)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
