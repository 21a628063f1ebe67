// Finding the cell of a paragraph costs one binary search per nesting level:
// the time per lookup must grow with the logarithm of the cell count, not
// with the count. Tables nest 1 to 3 deep; every level has the same fan-out
// and the innermost one holds about the given number of cells.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "platform/core/Construct.h"

namespace zendrel::bench {
namespace {

class NestedTablesDocument {
public:
  NestedTablesDocument(int32_t ACellCount, int32_t ADepth) : FDepth(ADepth) {
    FFanOut =
        std::max(1, static_cast<int32_t>(std::lround(std::pow(static_cast<double>(ACellCount),
                                                              1.0 / static_cast<double>(ADepth)))));
    // Paragraphs of one cell per level: a nested table and a paragraph of
    // the cell's own after it.
    FCellSize.assign(static_cast<size_t>(ADepth), 1);
    for (int32_t level = ADepth - 2; level >= 0; --level)
      FCellSize[static_cast<size_t>(level)] =
          FCellSize[static_cast<size_t>(level) + 1] * FFanOut + 1;
    ParagraphCount = Build(0, 0, nullptr);
  }

  TdxTableCellsManager* Cells() const { return FModel->MainPieceTable()->TableCellsManager(); }
  int32_t ParagraphCount = 0;
  int32_t InnermostCells = 0;

private:
  // Lays out one table of FFanOut cells from AStart on; returns the
  // paragraph after it.
  int32_t Build(int32_t ALevel, int32_t AStart, TdxTableCell* AParent) {
    FTables.push_back(std::make_unique<TdxTable>(FModel->MainPieceTable(), AParent, 1, FFanOut));
    TdxTable* table = FTables.back().get();
    int32_t size = FCellSize[static_cast<size_t>(ALevel)];
    for (int32_t c = 0; c < FFanOut; ++c) {
      TdxTableCell* cell = table->Rows()[0]->Cells()[c];
      int32_t start = AStart + c * size;
      if (!Cells()->InitializeTableCell(cell, start, start + size - 1))
        std::abort();
      if (ALevel + 1 < FDepth)
        Build(ALevel + 1, start, cell);
      else
        ++InnermostCells;
    }
    return AStart + FFanOut * size;
  }

  std::unique_ptr<TdxDocumentModel> FModel = Construct<TdxDocumentModel>(96.0f, 96.0f);
  std::vector<std::unique_ptr<TdxTable>> FTables;
  std::vector<int32_t> FCellSize;
  int32_t FDepth;
  int32_t FFanOut = 1;
};

std::vector<int32_t> RandomParagraphs(int32_t ACount) {
  std::mt19937 random(7);
  std::vector<int32_t> result(4096);
  for (int32_t& p : result)
    p = static_cast<int32_t>(random() % static_cast<uint32_t>(ACount));
  return result;
}

template <class F>
void RunLookups(benchmark::State& AState, F&& ALookup) {
  NestedTablesDocument doc(static_cast<int32_t>(AState.range(0)),
                           static_cast<int32_t>(AState.range(1)));
  std::vector<int32_t> paragraphs = RandomParagraphs(doc.ParagraphCount);
  size_t i = 0;
  for (auto _ : AState) {
    benchmark::DoNotOptimize(ALookup(*doc.Cells(), paragraphs[i]));
    i = (i + 1) % paragraphs.size();
  }
  AState.counters["cells"] = doc.InnermostCells;
  AState.counters["levels"] = static_cast<double>(AState.range(1));
}

void BM_GetCell(benchmark::State& AState) {
  RunLookups(AState, [](TdxTableCellsManager& AManager, int32_t AParagraph) {
    return AManager.GetCellByParagraphIndex(AParagraph);
  });
}

// The outermost level: the lookup stops at the first level.
void BM_GetCellByNestingLevel(benchmark::State& AState) {
  RunLookups(AState, [](TdxTableCellsManager& AManager, int32_t AParagraph) {
    return AManager.GetCellByNestingLevel(AParagraph, 1);
  });
}

void CellCountsAndDepths(benchmark::internal::Benchmark* ABenchmark) {
  for (int64_t depth = 1; depth <= 3; ++depth)
    for (int64_t cells : {1000, 10000, 100000})
      ABenchmark->Args({cells, depth});
}

// A paragraph typed at the top of a 1,000 x 5 table moves every cell after
// it by one: through the cells' shared shift that is one step, not one per
// cell, and allocates nothing. Each iteration inserts and removes it again.
void BM_InsertParagraphAtTableTop(benchmark::State& AState) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* pieceTable = model->MainPieceTable();
  TdxTableCellsManager* manager = pieceTable->TableCellsManager();
  TdxTable table(pieceTable, nullptr, 1000, 5);
  int32_t paragraph = 0;
  table.ForEachCell([&](TdxTableCell* ACell) {
    if (!manager->InitializeTableCell(ACell, paragraph, paragraph))
      std::abort();
    ++paragraph;
  });
  TdxTableCell* first = table.FirstRow()->FirstCell();
  const int64_t before = AllocationCount();
  for (auto _ : AState) {
    manager->OnParagraphInserted(pieceTable, 0, 0, 0, first, false, 0, 0);
    manager->OnParagraphRemoved(pieceTable, 0, 0, 0, 0);
  }
  const int64_t allocations = AllocationCount() - before;
  manager->Clear();
  AState.counters["cells"] = 5000;
  AState.counters["allocations_per_insert"] =
      static_cast<double>(allocations) /
      static_cast<double>(std::max<int64_t>(AState.iterations(), 1));
}

BENCHMARK(BM_InsertParagraphAtTableTop);
BENCHMARK(BM_GetCell)->Apply(CellCountsAndDepths);
BENCHMARK(BM_GetCellByNestingLevel)->Apply(CellCountsAndDepths);

} // namespace
} // namespace zendrel::bench
