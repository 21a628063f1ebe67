// The grid of a table must cost time in proportion to its cells, and a grid
// the table has cached must cost no allocation at all. Joining two tables
// must grow linearly in their cells, in time and in what the undo history
// keeps (counted here as the bytes allocated during the join).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableGridCalculator.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableWidthsCalculator.h"
#include "platform/core/Construct.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::bench {
namespace {

// Measures grid calculation and table joining on generated documents of equally wide tables. Each
// benchmark gets its tables from TableDocument, whose constructor leaves the undo history empty.
// The two grid benchmarks build one document ahead of the loop and reuse its single table, while
// the join benchmark changes its document and so builds a new pair of tables for each iteration.
// Allocation figures are differences between two readings of running counters, so whatever runs
// between the readings is counted.
constexpr int32_t TableGridColumns = 10;

// Tables of ARows rows of ten cells of mixed widths, one paragraph a cell.
class TableDocument {
public:
  TableDocument(int32_t ATables, int32_t ARows) {
    Main()->Clear();
    // One paragraph more than there are cells, so a paragraph remains after the last table. Two
    // tables of 100 rows take 2001 paragraphs, and the second table starts at paragraph 1000.
    for (int32_t i = 0; i < ATables * ARows * TableGridColumns + 1; ++i)
      test::AppendTestParagraph(*Main(), {u"a"});
    for (int32_t t = 0; t < ATables; ++t) {
      TdxTable* table = Main()->TableCellsManager()->CreateTableCore(t * ARows * TableGridColumns,
                                                                     ARows, TableGridColumns);
      for (int32_t r = 0; r < ARows; ++r)
        for (int32_t c = 0; c < TableGridColumns; ++c) {
          TdxWidthUnit* width = table->Rows()[r]->Cells()[c]->Properties()->PreferredWidth();
          // The kind of width shifts by one column per row, so a column mixes all three kinds. In
          // row 0, columns 0, 3, 6 and 9 get 300, 330, 360 and 390 model units, columns 1, 4 and 7
          // get 400 fiftieths (8 percent), and the others keep their default.
          switch ((r + c) % 3) {
          case 0:
            width->SetType(TdxWidthUnitType::ModelUnits);
            width->SetValue(300 + 10 * c);
            break;
          case 1:
            width->SetType(TdxWidthUnitType::FiftiethsOfPercent);
            width->SetValue(400);
            break;
          default:
            break;
          }
        }
      Tables.push_back(table);
    }
    // Drops the undo items of the building.
    Model->History()->Clear();
  }

  TdxPieceTable* Main() const { return Model->MainPieceTable(); }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  // Plain pointers, not owned here: use them only while Model lives.
  std::vector<TdxTable*> Tables;
};

void BM_CalculateTableGrid(benchmark::State& AState) {
  const auto rows = static_cast<int32_t>(AState.range(0));
  TableDocument doc(1, rows);
  TdxRtfTableWidthsCalculator widths(doc.Model->ToDocumentLayoutUnitConverter());
  for (auto _ : AState) {
    TdxTableGridCalculator calculator(&widths, MaxInt, false, false);
    benchmark::DoNotOptimize(calculator.CalculateTableGrid(doc.Tables[0], 9000));
  }
  AState.SetComplexityN(static_cast<int64_t>(rows) * TableGridColumns);
}
BENCHMARK(BM_CalculateTableGrid)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

void BM_CalculateTableGridCached(benchmark::State& AState) {
  const auto rows = static_cast<int32_t>(AState.range(0));
  TableDocument doc(1, rows);
  TdxTableWidthsCalculator widths(doc.Main(), nullptr, 9000);
  TdxTableGridCalculator calculator(&widths, 9000, false, false);
  // Fills the cached grid before the first reading, so this call's allocations stay out of the
  // counter.
  calculator.CalculateTableGrid(doc.Tables[0], 9000);
  const int64_t before = AllocationCount();
  int64_t calls = 0;
  for (auto _ : AState) {
    benchmark::DoNotOptimize(calculator.CalculateTableGrid(doc.Tables[0], 9000));
    ++calls;
  }
  AState.counters["allocations_per_call"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_CalculateTableGridCached)->Arg(100)->Arg(1000)->Arg(10000);

void BM_JoinTables(benchmark::State& AState) {
  const auto rows = static_cast<int32_t>(AState.range(0));
  int64_t bytes = 0;
  int64_t joins = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    auto doc = std::make_unique<TableDocument>(2, rows);
    // Read after the building, so only the join counts.
    const int64_t before = AllocatedBytes();
    AState.ResumeTiming();
    doc->Main()->JoinTables(doc->Tables[0], doc->Tables[1]);
    AState.PauseTiming();
    bytes += AllocatedBytes() - before;
    ++joins;
    // Frees the document while the timer is paused and after the bytes are read.
    doc.reset();
    AState.ResumeTiming();
  }
  AState.counters["bytes_per_cell"] =
      static_cast<double>(bytes) / static_cast<double>(joins * 2 * rows * TableGridColumns);
  AState.SetComplexityN(static_cast<int64_t>(rows) * 2 * TableGridColumns);
}
BENCHMARK(BM_JoinTables)
    ->Arg(100)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
