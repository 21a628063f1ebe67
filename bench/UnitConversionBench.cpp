// Unit conversions run for every run and box during layout and import, and
// dialogs format and read values with units while the user types. These
// benchmarks time both on data shaped like a real document.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/units/UIUnit.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {
namespace {

// Deterministic lengths in twips: mostly character and word widths, some
// indents and page-wide boxes, a few negative offsets.
std::vector<int32_t> ModelLengths(size_t ACount) {
  std::vector<int32_t> result;
  result.reserve(ACount);
  uint32_t seed = 12345;
  for (size_t i = 0; i < ACount; ++i) {
    seed = seed * 1664525u + 1013904223u;
    uint32_t r = seed >> 8;
    switch (r % 8) {
    case 0:
      result.push_back(static_cast<int32_t>(r % 12240)); // up to a page width
      break;
    case 1:
      result.push_back(-static_cast<int32_t>(r % 720)); // hanging indents
      break;
    default:
      result.push_back(static_cast<int32_t>(r % 400)); // glyphs and words
      break;
    }
  }
  return result;
}

void BM_ModelToLayoutUnits(benchmark::State& AState) {
  auto unit = static_cast<TdxDocumentLayoutUnit>(AState.range(0));
  TdxDocumentModelUnitTwipsConverter model(96, 96);
  auto converter = model.CreateConverterToLayoutUnits(unit, 96);
  std::vector<int32_t> lengths = ModelLengths(4096);
  for (auto _ : AState) {
    int64_t sum = 0;
    for (int32_t length : lengths) {
      int32_t layout = converter->ToLayoutUnits(length);
      sum += layout + converter->ToModelUnits(layout);
    }
    benchmark::DoNotOptimize(sum);
  }
  AState.SetItemsProcessed(static_cast<int64_t>(AState.iterations()) *
                           static_cast<int64_t>(lengths.size()));
}
BENCHMARK(BM_ModelToLayoutUnits)
    ->Arg(static_cast<int>(TdxDocumentLayoutUnit::Document))
    ->Arg(static_cast<int>(TdxDocumentLayoutUnit::Twip))
    ->Arg(static_cast<int>(TdxDocumentLayoutUnit::Pixel));

void BM_ModelToLayoutUnitsF(benchmark::State& AState) {
  auto unit = static_cast<TdxDocumentLayoutUnit>(AState.range(0));
  TdxDocumentModelUnitTwipsConverter model(96, 96);
  auto converter = model.CreateConverterToLayoutUnits(unit, 96);
  std::vector<float> lengths;
  for (int32_t length : ModelLengths(4096))
    lengths.push_back(static_cast<float>(length) + 0.25f);
  for (auto _ : AState) {
    float sum = 0;
    for (float length : lengths)
      sum += converter->ToLayoutUnits(length);
    benchmark::DoNotOptimize(sum);
  }
  AState.SetItemsProcessed(static_cast<int64_t>(AState.iterations()) *
                           static_cast<int64_t>(lengths.size()));
}
BENCHMARK(BM_ModelToLayoutUnitsF)
    ->Arg(static_cast<int>(TdxDocumentLayoutUnit::Document))
    ->Arg(static_cast<int>(TdxDocumentLayoutUnit::Pixel));

// Import: a reader converting paragraph and page measures of a file.
void BM_ImportConversions(benchmark::State& AState) {
  TdxDocumentModelUnitTwipsConverter model(96, 96);
  IdxDocumentModelUnitConverter& converter = model;
  std::vector<int32_t> lengths = ModelLengths(4096);
  for (auto _ : AState) {
    int64_t sum = 0;
    for (int32_t length : lengths) {
      sum += converter.HundredthsOfMillimeterToModelUnits(length);
      sum += converter.PointsToModelUnits(length);
      sum += converter.PixelsToModelUnits(length, 96);
      sum += converter.HundredthsOfInchToModelUnits(length);
    }
    benchmark::DoNotOptimize(sum);
  }
  AState.SetItemsProcessed(static_cast<int64_t>(AState.iterations()) *
                           static_cast<int64_t>(lengths.size()) * 4);
}
BENCHMARK(BM_ImportConversions);

constexpr TdxRichEditDocumentUnit DialogUnits[] = {
    TdxRichEditDocumentUnit::Inch, TdxRichEditDocumentUnit::Millimeter,
    TdxRichEditDocumentUnit::Centimeter, TdxRichEditDocumentUnit::Point};

// A paragraph or page-setup dialog showing its fields.
void BM_UIUnitFormat(benchmark::State& AState) {
  TdxUIUnitConverter converter(TdxUnitPrecisions::Default());
  std::vector<int32_t> lengths = ModelLengths(256);
  for (auto _ : AState) {
    size_t size = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
      TdxUIUnit value = converter.ToUIUnit(lengths[i], DialogUnits[i % 4]);
      size += value.ToString().size();
    }
    benchmark::DoNotOptimize(size);
  }
  AState.SetItemsProcessed(static_cast<int64_t>(AState.iterations()) *
                           static_cast<int64_t>(lengths.size()));
}
BENCHMARK(BM_UIUnitFormat);

// The same dialog reading back what was typed.
void BM_UIUnitParse(benchmark::State& AState) {
  TdxUIUnitConverter converter(TdxUnitPrecisions::Default());
  std::vector<String> texts;
  std::vector<int32_t> lengths = ModelLengths(256);
  for (size_t i = 0; i < lengths.size(); ++i)
    texts.push_back(converter.ToUIUnit(lengths[i], DialogUnits[i % 4]).ToString());
  for (auto _ : AState) {
    int64_t sum = 0;
    for (const String& text : texts)
      sum += converter.ToTwipsUnit(converter.CreateUIUnit(text, TdxRichEditDocumentUnit::Inch));
    benchmark::DoNotOptimize(sum);
  }
  AState.SetItemsProcessed(static_cast<int64_t>(AState.iterations()) *
                           static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_UIUnitParse);

} // namespace
} // namespace zendrel
