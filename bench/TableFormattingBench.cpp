// Table cells keep only indexes into the model's caches: formatting 10 000
// cells alike must find the few distinct values again rather than add items
// per cell. Reported: the time per formatted cell (s/cell, inverted rate)
// and the sizes of the cell caches afterwards, which must stay a handful
// whatever the cell count.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/tables/TableCellProperties.h"

namespace zendrel::bench {
namespace {

constexpr int32_t CellCount = 10000;

// With the full document cache, which holds the table caches.
class TableBenchModel : public BenchDocumentModel {
public:
  using BenchDocumentModel::BenchDocumentModel;

protected:
  std::unique_ptr<TdxCustomDocumentCache> CreateDocumentCache() override {
    return std::make_unique<TdxDocumentCache>();
  }
};

// The cells record their mask changes on the holders themselves.
class BenchCellOwner : public NonCountedObject, public IdxCellPropertiesOwner {
public:
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties* AProperties) override {
    return std::make_unique<TdxIndexChangedHistoryItem>(AProperties->PieceTable(), AProperties);
  }
};

// The same shading, alignment, margins, borders and width on every cell,
// as one command (one model update).
void BM_FormatCellsAlike(benchmark::State& AState) {
  int64_t cells = 0;
  int32_t masks = 0;
  int32_t settings = 0;
  int32_t borders = 0;
  int32_t widths = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    auto model = Construct<TableBenchModel>();
    BenchCellOwner owner;
    std::vector<std::unique_ptr<TdxTableCellProperties>> properties;
    properties.reserve(CellCount);
    for (int32_t i = 0; i < CellCount; ++i)
      properties.push_back(
          std::make_unique<TdxTableCellProperties>(model->MainPieceTable(), &owner));
    AState.ResumeTiming();

    model->BeginUpdate();
    for (const std::unique_ptr<TdxTableCellProperties>& cell : properties) {
      cell->SetBackgroundColor(0xFFDDEEFF);
      cell->SetVerticalAlignment(TdxVerticalAlignment::Center);
      cell->CellMargins()->Left()->SetValue(108);
      cell->CellMargins()->Right()->SetValue(108);
      cell->Borders()->BottomBorder()->SetStyle(TdxBorderLineStyle::Single);
      cell->Borders()->BottomBorder()->SetWidth(10);
      cell->PreferredWidth()->SetType(TdxWidthUnitType::ModelUnits);
      cell->PreferredWidth()->SetValue(1440);
      ++cells;
    }
    model->EndUpdate();

    AState.PauseTiming();
    const TdxDocumentCache& cache = DocumentCacheOf(model.get());
    masks = cache.TableCellPropertiesOptionsCache()->Count();
    settings = cache.TableCellGeneralSettingsInfoCache()->Count();
    borders = cache.BorderInfoCache()->Count();
    widths = cache.UnitInfoCache()->Count();
    if (settings < 2)
      AState.SkipWithError("no cell was formatted");
    properties.clear();
    model.reset();
    AState.ResumeTiming();
  }
  AState.counters["cell"] = benchmark::Counter(
      static_cast<double>(cells), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  AState.counters["TableCellPropertiesOptionsCache"] = masks;
  AState.counters["TableCellGeneralSettingsInfoCache"] = settings;
  AState.counters["BorderInfoCache"] = borders;
  AState.counters["UnitInfoCache"] = widths;
}
BENCHMARK(BM_FormatCellsAlike)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
