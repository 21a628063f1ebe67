// Cost per operation of the paragraph tree and the text buffer at growing
// sizes. Lookups and edits of the tree should grow logarithmically with the
// paragraph count; appends to the buffer should cost the same per character
// at any length.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/ParagraphTree.h"

namespace zendrel {
namespace {

class BenchParagraph : public TdxCustomParagraph {
public:
  explicit BenchParagraph(int32_t ALength) : TdxCustomParagraph(nullptr) { SetLength(ALength); }

  // Without a piece table there is no formatting holder to ask for these.
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateParagraphPropertiesChangedHistoryItem() override {
    RaiseNotImplemented();
  }
  void OnParagraphPropertiesChanged() override {}
};

// A tree of ACount paragraphs of 1..40 characters and one run each; AEnd
// receives the log position after the last one.
std::unique_ptr<TdxCustomParagraphCollection> BuildTree(int32_t ACount, int32_t& AEnd) {
  auto tree = std::make_unique<TdxCustomParagraphCollection>(16);
  int32_t position = 0;
  for (int32_t i = 0; i < ACount; ++i) {
    auto paragraph = std::make_unique<BenchParagraph>(1 + i * 7 % 40);
    TdxCustomParagraph* p = paragraph.get();
    tree->Add(std::move(paragraph));
    p->SetRelativeFirstRunIndex(i);
    p->SetRelativeLastRunIndex(i);
    p->SetRelativeLogPosition(position);
    position += p->Length();
  }
  AEnd = position;
  return tree;
}

std::vector<int32_t> ParagraphTreeRandomValues(int32_t ALimit) {
  std::mt19937 random(12345);
  std::vector<int32_t> result(4096);
  for (int32_t& value : result)
    value = static_cast<int32_t>(random() % static_cast<uint32_t>(ALimit));
  return result;
}

void BM_ParagraphSearchByLogPosition(benchmark::State& state) {
  int32_t end;
  auto tree = BuildTree(static_cast<int32_t>(state.range(0)), end);
  std::vector<int32_t> positions = ParagraphTreeRandomValues(end);
  size_t k = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(tree->SearchByLogPosition(positions[k++ & 4095]));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParagraphSearchByLogPosition)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oLogN);

void BM_ParagraphFindItemByIndex(benchmark::State& state) {
  int32_t end;
  auto tree = BuildTree(static_cast<int32_t>(state.range(0)), end);
  std::vector<int32_t> indexes = ParagraphTreeRandomValues(tree->Count());
  size_t k = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(tree->FindItemByIndex(indexes[k++ & 4095])->LogPosition());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParagraphFindItemByIndex)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oLogN);

// One edit cycle as the editing operations do it: a new paragraph inserted
// at a random index with its positions set and every following paragraph
// shifted, then removed again with the shift undone, so the size stays put.
void BM_ParagraphInsertAndRemove(benchmark::State& state) {
  int32_t end;
  auto tree = BuildTree(static_cast<int32_t>(state.range(0)), end);
  std::vector<int32_t> indexes = ParagraphTreeRandomValues(tree->Count());
  size_t k = 0;
  for (auto _ : state) {
    int32_t index = indexes[k++ & 4095];
    const TdxCustomParagraph* next = tree->GetItem(index);
    int32_t position = next->LogPosition();
    int32_t firstRun = next->FirstRunIndex();
    auto paragraph = std::make_unique<BenchParagraph>(5);
    TdxCustomParagraph* p = paragraph.get();
    tree->Insert(index, std::move(paragraph));
    p->SetRelativeFirstRunIndex(firstRun);
    p->SetRelativeLastRunIndex(firstRun);
    p->SetRelativeLogPosition(position);
    tree->RecalcParagraphsPositionsCore(index + 1, tree->Count() - 1, 5, 1);
    std::unique_ptr<TdxCustomParagraph> removed = tree->RemoveAt(index);
    tree->RecalcParagraphsPositionsCore(index, tree->Count() - 1, -5, -1);
    benchmark::DoNotOptimize(removed.get());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParagraphInsertAndRemove)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oLogN);

// Typing: one code unit at a time. Items are characters, so the rate shows
// the cost per appended character.
void BM_TextBufferAppendChar(benchmark::State& state) {
  int32_t count = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    TdxChunkedStringBuilder builder;
    for (int32_t i = 0; i < count; ++i)
      builder.Append(static_cast<Char>(u'a' + i % 26));
    benchmark::DoNotOptimize(builder.Length());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextBufferAppendChar)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Complexity(benchmark::oN);

// Pasting and loading: pieces of 100 code units.
void BM_TextBufferAppendString(benchmark::State& state) {
  int32_t count = static_cast<int32_t>(state.range(0));
  String piece(100, u'x');
  for (auto _ : state) {
    TdxChunkedStringBuilder builder;
    for (int32_t i = 0; i < count; i += 100)
      builder.Append(StringView(piece));
    benchmark::DoNotOptimize(builder.Length());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TextBufferAppendString)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Complexity(benchmark::oN);

} // namespace
} // namespace zendrel
