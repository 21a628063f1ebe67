// Inserting and deleting a column of a table must grow linearly with the
// table's cells, in time and in what the undo history keeps (counted here as
// the bytes allocated during the command).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/sections/Section.h"
#include "tests/engine/tables/TableWidthsTestSupport.h"

namespace zendrel::bench {
namespace {

constexpr int32_t TableColumnCommandsColumns = 10;

// A table of ARows rows of ten 500-wide cells, one paragraph a cell.
class ColumnsDocument {
public:
  explicit ColumnsDocument(int32_t ARows) {
    Main()->Clear();
    for (int32_t i = 0; i < ARows * TableColumnCommandsColumns + 1; ++i)
      test::AppendTestParagraph(*Main(), {u"a"});
    TdxCustomSection* section = (*Model->Sections())[0];
    section->SetFirstParagraphIndex(0);
    section->SetLastParagraphIndex(Main()->Paragraphs()->Count() - 1);
    Table = Main()->TableCellsManager()->CreateTableCore(0, ARows, TableColumnCommandsColumns);
    for (int32_t r = 0; r < ARows; ++r)
      for (int32_t c = 0; c < TableColumnCommandsColumns; ++c) {
        TdxWidthUnit* width = Table->Rows()[r]->Cells()[c]->Properties()->PreferredWidth();
        width->SetType(TdxWidthUnitType::ModelUnits);
        width->SetValue(500);
      }
    Model->History()->Clear();
  }

  TdxPieceTable* Main() const { return Model->MainPieceTable(); }

  std::unique_ptr<test::TMeasuredModel> Model = Construct<test::TMeasuredModel>(96.0f, 96.0f);
  TdxTable* Table = nullptr;
  IntfPtr<test::TTestServer> Server{new test::TTestServer};
};

// Times AEdit on a fresh table of the benchmark's row count.
template <class F>
void RunColumnEdit(benchmark::State& AState, F&& AEdit) {
  const auto rows = static_cast<int32_t>(AState.range(0));
  int64_t bytes = 0;
  int64_t edits = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    auto doc = std::make_unique<ColumnsDocument>(rows);
    const int64_t before = AllocatedBytes();
    AState.ResumeTiming();
    AEdit(*doc);
    AState.PauseTiming();
    bytes += AllocatedBytes() - before;
    ++edits;
    doc.reset();
    AState.ResumeTiming();
  }
  AState.counters["bytes_per_cell"] =
      static_cast<double>(bytes) / static_cast<double>(edits * rows * TableColumnCommandsColumns);
  AState.SetComplexityN(static_cast<int64_t>(rows) * TableColumnCommandsColumns);
}

void BM_InsertTableColumn(benchmark::State& AState) {
  RunColumnEdit(AState, [](ColumnsDocument& ADoc) {
    ADoc.Main()->InsertColumnToTheLeft(ADoc.Table->Rows()[0]->Cells()[5], false);
  });
}
BENCHMARK(BM_InsertTableColumn)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_DeleteTableColumn(benchmark::State& AState) {
  RunColumnEdit(AState, [](ColumnsDocument& ADoc) {
    TdxSelectedCellsCollection selection;
    for (int32_t r = 0; r < ADoc.Table->Rows().Count(); ++r)
      selection.AddSelectedCells(ADoc.Table->Rows()[r], 5, 5);
    ADoc.Main()->DeleteTableColumns(&selection, ADoc.Server.Get());
  });
}
BENCHMARK(BM_DeleteTableColumn)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
