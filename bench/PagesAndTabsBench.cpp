// Handing out pages and their columns for documents of mixed sections:
// each page costs the same, so the time grows linearly with the page count,
// and the counter gives the bytes a page with its areas and columns takes.
// And finding the next tab stop, a walk over the paragraph's stops.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/ColumnController.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageAreaController.h"
#include "engine/layout/PageController.h"
#include "engine/layout/TabsController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "platform/core/Construct.h"
#include "tests/engine/layout/ControllerTestSupport.h"

namespace zendrel::bench {
namespace {

using TStart = TdxRichEditSectionStartType;

// Four sections: one column on new pages, two after a continuous break,
// three on odd pages, and two explicit ones on even pages.
std::unique_ptr<TdxDocumentModel> MixedSectionsModel() {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxSectionCollection* sections = model->Sections();
  // Starts at 1 because the new model already holds section 0; the settings below are applied to
  // items 0 to 3. Pages are handed out without formatting any text, so the added sections can all
  // cover paragraph 0.
  for (int32_t i = 1; i < 4; ++i) {
    std::unique_ptr<TdxCustomSection> section = model->CreateSection();
    section->SetFirstParagraphIndex(0);
    section->SetLastParagraphIndex(0);
    sections->Add(std::move(section));
  }
  const struct {
    TStart Start;
    int32_t Columns;
    bool Equal;
  } settings[] = {{TStart::NextPage, 1, true},
                  {TStart::Continuous, 2, true},
                  {TStart::OddPage, 3, true},
                  {TStart::EvenPage, 2, false}};
  model->BeginUpdate();
  for (int32_t i = 0; i < 4; ++i) {
    TdxSection* section = sections->GetItem(i);
    section->GeneralSettings()->SetStartType(settings[i].Start);
    TdxColumnsInfo columns;
    columns.SetEqualWidthColumns(settings[i].Equal);
    columns.SetColumnCount(settings[i].Columns);
    columns.SetSpace(720);
    // Runs for the unequal section only, which needs its columns spelled out: widths 4000 and
    // 5000, each with a space of 360.
    for (int32_t k = 0; !settings[i].Equal && k < settings[i].Columns; ++k) {
      auto column = std::make_unique<TdxColumnInfo>();
      column->SetWidth(4000 + 1000 * k);
      column->SetSpace(360);
      columns.Columns()->Add(std::move(column));
    }
    section->Columns()->CopyFrom(&columns);
  }
  model->EndUpdate();
  return model;
}

// Lays out APageCount pages, a new section every 7 pages, each page filled
// column by column.
void LayOutPages(TdxDocumentModel* AModel, int32_t APageCount) {
  // Each controller is built on the one before it: pages on the layout, areas on the pages,
  // columns on the areas. The locals are destroyed in reverse, so none outlives what it was built
  // on. The resets follow the same order.
  TdxDocumentLayout layout(AModel, nullptr);
  auto pages = Construct<test::TestPageController>(&layout);
  auto areas = Construct<TdxPageAreaController>(pages.get());
  RefPtr<test::TestColumnController> columns(new test::TestColumnController(areas.get()));
  TdxSectionCollection* sections = AModel->Sections();
  pages->Reset(false);
  areas->Reset(sections->GetItem(0));
  columns->Reset(sections->GetItem(0));
  TdxColumn* column = nullptr;
  int32_t section = 0;
  while (pages->PageCount() < APageCount) {
    // Checked before each column, and true only when the page count is 6, 13, 20 and so on and the
    // next column would be the first of its row. A section thus never changes halfway through a
    // row of columns.
    if (pages->PageCount() % 7 == 6 && columns->NextColumnIndex() == 0) {
      // Wraps round the four sections: 0, 1, 2, 3, then 0 again.
      section = (section + 1) % sections->Count();
      pages->BeginNextSectionFormatting(section);
      // The column count is read before the columns controller moves on, so it still belongs to
      // the section being left. Swapping this call with the next would pass the new section's
      // count.
      areas->BeginSectionFormatting(sections->GetItem(section), columns->TopLevelColumnsCount());
      columns->BeginSectionFormatting(sections->GetItem(section));
    }
    // The column just returned is passed back as the previous one; the first call has none and
    // passes null. Pages come into being through these requests, and the loop stops as soon as the
    // last page exists, so that page may not have all its columns.
    column = columns->GetNextColumn(column, false);
  }
  benchmark::DoNotOptimize(layout.Pages()->Count());
}

void BM_CreatePagesAndColumns(benchmark::State& AState) {
  const auto count = static_cast<int32_t>(AState.range(0));
  // Built once, outside the timing, and used again by each run. The layout and controllers are
  // local to LayOutPages, so each run starts from none.
  std::unique_ptr<TdxDocumentModel> model = MixedSectionsModel();
  int64_t bytes = 0;
  int64_t runs = 0;
  for (auto _ : AState) {
    const int64_t before = AllocatedBytes();
    LayOutPages(model.get(), count);
    bytes += AllocatedBytes() - before;
    ++runs;
  }
  // The average over runs and pages: 600 000 bytes in 3 runs of 100 pages give 2000. The layout
  // and the controllers are built within the measured span, so their share is spread over the
  // pages too.
  AState.counters["bytes_per_page"] =
      static_cast<double>(bytes) / static_cast<double>(runs) / count;
  AState.SetComplexityN(count);
}
BENCHMARK(BM_CreatePagesAndColumns)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_NextTabStop(benchmark::State& AState) {
  const auto count = static_cast<int32_t>(AState.range(0));
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  auto* paragraph = static_cast<TdxParagraph*>(model->MainPieceTable()->Paragraphs()->GetItem(0));
  std::vector<TdxTabInfo> stops;
  // Evenly spaced stops in ascending order: 8 of them stand at 180, 360 and so on up to 1440.
  for (int32_t i = 1; i <= count; ++i)
    stops.push_back(TdxTabInfo(180 * i, TdxRichEditTabAlignmentType::Right));
  model->BeginUpdate();
  paragraph->Tabs()->SetTabs(TdxTabFormattingInfo(stops));
  model->EndUpdate();
  TdxTabsController tabs;
  // Comes after the update has ended, so that the controller is given the paragraph with its new
  // stops.
  tabs.BeginParagraph(paragraph);
  // The fixed seed gives the same positions in each run, which keeps timings comparable. They are
  // drawn beforehand so that the generator is not timed. For 8 stops they range from 0 to 2159.
  std::mt19937 random(12345);
  std::vector<int32_t> positions(4096);
  for (int32_t& position : positions)
    position = static_cast<int32_t>(random() % static_cast<uint32_t>(180 * count + 720));
  // Counts on without a reset; the mask brings 4096 back to entry 0. This works because the number
  // of positions is a power of two, so the mask and the vector's size must change together.
  size_t k = 0;
  for (auto _ : AState)
    benchmark::DoNotOptimize(tabs.GetNextTab(positions[k++ & 4095]));
  AState.SetComplexityN(count);
}
BENCHMARK(BM_NextTabStop)->RangeMultiplier(2)->Range(8, 64)->Complexity(benchmark::oN);

} // namespace
} // namespace zendrel::bench
