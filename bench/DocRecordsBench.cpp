// The .doc records on the load path. Character property lists of 6 to 20
// bytes parsed and executed: modifiers per second, and no allocation per
// modifier (the allocations counted per list come from the container and
// its records alone). Disk pages for 250 k to 1 M runs filled, written and
// read back: the time per run should stay flat. The run borders of 50 k to
// 200 k page entries: n log n, so the time per entry grows only slowly.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/model/DocumentModel.h"
#include "formats/doc/DocCharacterFormattingInfo.h"
#include "formats/doc/DocCommandFactory.h"
#include "formats/doc/DocCommandHelper.h"
#include "formats/doc/DocPropertyContainer.h"
#include "formats/doc/FormattedDiskPage.h"
#include "formats/doc/FormattedDiskPageHelper.h"
#include "platform/core/Construct.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel::bench {
namespace {

using TBytes = std::vector<uint8_t>;

// Character modifiers a run commonly carries, 3 to 6 bytes each.
const TBytes Modifiers[] = {{0x35, 0x08, 0x01},       {0x36, 0x08, 0x81},
                            {0x43, 0x4A, 0x18, 0x00}, {0x4F, 0x4A, 0x02, 0x00},
                            {0x3E, 0x2A, 0x01},       {0x70, 0x68, 0x10, 0x20, 0x30, 0x00},
                            {0x30, 0x4A, 0x0C, 0x00}, {0x42, 0x2A, 0x06},
                            {0x15, 0x68, 1, 2, 3, 4}, {0x48, 0x2A, 0x01}};

// Lists of 6 to 20 bytes, with the number of modifiers in them.
std::vector<TBytes> MakeLists(size_t ACount, int64_t& AModifiers) {
  std::vector<TBytes> lists;
  uint32_t seed = 11;
  AModifiers = 0;
  while (lists.size() < ACount) {
    TBytes list;
    const size_t target = 6 + lists.size() % 15;
    while (list.size() < target) {
      seed = seed * 1103515245u + 12345u;
      const TBytes& modifier = Modifiers[(seed >> 16) % std::size(Modifiers)];
      if (list.size() + modifier.size() > 20)
        break;
      list.insert(list.end(), modifier.begin(), modifier.end());
      ++AModifiers;
    }
    lists.push_back(std::move(list));
  }
  return lists;
}

constexpr size_t ListCount = 1'000'000;

void BM_DocGrpprlParseAndExecute(benchmark::State& AState) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocCommandFactory factory(model.get());
  int64_t modifiers = 0;
  const std::vector<TBytes> lists = MakeLists(ListCount, modifiers);
  // Into one container whose records exist: what is left is the walk.
  auto container = factory.CreatePropertyContainer({TdxChangeActionType::Character});
  int64_t allocations = 0;
  for (auto _ : AState) {
    const int64_t before = AllocationCount();
    for (const TBytes& list : lists)
      UpdatePropertyContainerFromGrpprl(list, *container, nullptr);
    allocations += AllocationCount() - before;
    benchmark::DoNotOptimize(container->CharacterInfo->FormattingInfo->FontBold);
  }
  AState.SetItemsProcessed(AState.iterations() * modifiers);
  AState.counters["allocations_per_modifier"] =
      static_cast<double>(allocations) / static_cast<double>(AState.iterations() * modifiers);
}
BENCHMARK(BM_DocGrpprlParseAndExecute)->Unit(benchmark::kMillisecond);

// As the disk page reader does: a new container per list.
void BM_DocGrpprlNewContainers(benchmark::State& AState) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocCommandFactory factory(model.get());
  int64_t modifiers = 0;
  const std::vector<TBytes> lists = MakeLists(ListCount, modifiers);
  int64_t allocations = 0;
  for (auto _ : AState) {
    const int64_t before = AllocationCount();
    for (const TBytes& list : lists)
      benchmark::DoNotOptimize(CreatePropertyContainerFromGrpprl(list, factory, nullptr));
    allocations += AllocationCount() - before;
  }
  AState.SetItemsProcessed(AState.iterations() * modifiers);
  AState.counters["allocations_per_list"] =
      static_cast<double>(allocations) / static_cast<double>(AState.iterations() * ListCount);
}
BENCHMARK(BM_DocGrpprlNewContainers)->Unit(benchmark::kMillisecond);

// Pages for ARuns runs of 2 characters, every fourth run with a list,
// written to a properties stream with their bin table.
struct TPages {
  MemoryStream Stream;
  TdxBinTable Table;
};

std::unique_ptr<TPages> FillPages(int32_t ARuns) {
  auto result = std::make_unique<TPages>();
  BinaryWriter writer(result->Stream);
  const TBytes list = {0x35, 0x08, 0x01, 0x43, 0x4A, 0x18, 0x00};
  auto page = std::make_unique<TdxCHPXFormattedDiskPage>();
  const auto close = [&](int32_t AFc) {
    page->AddLastPosition(AFc);
    result->Table.AddEntry(page->GetFirstOffset(), result->Stream.Position());
    page->Write(writer);
  };
  for (int32_t run = 0; run < ARuns; ++run) {
    const int32_t fc = 2048 + 4 * run;
    const TdxDocBytes grpprl = run % 4 == 0 ? TdxDocBytes(list) : TdxDocBytes();
    if (!page->TryToAddGrpprlAndPosition(fc, grpprl)) {
      close(fc);
      page = std::make_unique<TdxCHPXFormattedDiskPage>();
      page->TryToAddGrpprlAndPosition(fc, grpprl);
    }
  }
  const int32_t last = 2048 + 4 * ARuns;
  close(last);
  result->Table.AddLastPosition(last - 2);
  return result;
}

void BM_DocDiskPagesFillAndRead(benchmark::State& AState) {
  const auto runs = static_cast<int32_t>(AState.range(0));
  for (auto _ : AState) {
    std::unique_ptr<TPages> pages = FillPages(runs);
    BinaryReader reader(pages->Stream);
    int64_t sum = 0;
    std::unique_ptr<TdxCHPXFormattedDiskPage> page;
    int64_t pageOffset = -1;
    for (int32_t run = 0; run < runs; ++run) {
      const int32_t fc = 2048 + 4 * run;
      const int64_t offset = pages->Table.GetFKPOffset(fc);
      if (offset != pageOffset) {
        page = TdxCHPXFormattedDiskPage::FromStream(reader, offset);
        pageOffset = offset;
      }
      sum += page->GetInnerOffset(fc);
    }
    benchmark::DoNotOptimize(sum);
  }
  AState.SetItemsProcessed(AState.iterations() * runs);
}
BENCHMARK(BM_DocDiskPagesFillAndRead)
    ->Arg(250'000)
    ->Arg(500'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

void BM_DocTextRunBorders(benchmark::State& AState) {
  const auto entries = static_cast<int32_t>(AState.range(0));
  // Character pages for every entry, paragraph pages for every third.
  std::unique_ptr<TPages> characters = FillPages(entries);
  MemoryStream main;
  main.Data() = characters->Stream.Data();
  TdxBinTable paragraphTable;
  {
    BinaryWriter writer(main);
    main.SetPosition(main.Size());
    auto page = std::make_unique<TdxPAPXFormattedDiskPage>();
    const auto close = [&](int32_t AFc) {
      page->AddLastPosition(AFc);
      paragraphTable.AddEntry(page->GetFirstOffset(), main.Position());
      page->Write(writer);
    };
    for (int32_t entry = 0; entry < entries; entry += 3) {
      const int32_t fc = 2048 + 4 * entry;
      if (!page->TryToAddGrpprlAndPosition(fc, 0, {})) {
        close(fc);
        page = std::make_unique<TdxPAPXFormattedDiskPage>();
        page->TryToAddGrpprlAndPosition(fc, 0, {});
      }
    }
    close(2048 + 4 * entries);
    paragraphTable.AddLastPosition(2048 + 4 * entries - 2);
  }
  BinaryReader reader(main);
  for (auto _ : AState) {
    TdxFormattedDiskPageHelper helper(reader, nullptr,
                                      std::make_unique<TdxBinTable>(paragraphTable),
                                      std::make_unique<TdxBinTable>(characters->Table));
    benchmark::DoNotOptimize(helper.GetTextRunBorders().size());
  }
  AState.SetItemsProcessed(AState.iterations() * entries);
}
BENCHMARK(BM_DocTextRunBorders)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
