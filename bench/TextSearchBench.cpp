// Finding every match of a word and of a regular expression in a generated
// document of 1 and 10 MB through the text search provider, as find next
// does step after step, beside std::boyer_moore_searcher and the regular-
// expression engine on the same text flattened into one string. The goals:
// a rate flat in size (linear cost), at most 3 times the baseline, and no
// copy of the document's text (transient_per_byte near 0, flat in size).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SearchContext.h"
#include "engine/model/SearchParameters.h"
#include "engine/model/Selection.h"
#include "engine/search/TextSearchProvider.h"
#include "platform/core/Construct.h"
#include "platform/text/RegularExpression.h"

namespace zendrel::bench {
namespace {

const char16_t* const Word = u"zephyr";
const char16_t* const Expression = u"z\\w+r\\b";

// Paragraphs of about 500 characters, each with the word once.
String MakeText(int64_t ACharacters) {
  const String filler = u"The quick brown fox jumps over the lazy dog and runs on. ";
  String text;
  text.reserve(static_cast<size_t>(ACharacters + 600));
  while (static_cast<int64_t>(text.size()) < ACharacters) {
    for (int32_t i = 0; i < 4; ++i)
      text += filler;
    text += Word;
    text += u" ";
    for (int32_t i = 0; i < 4; ++i)
      text += filler;
    text += u"\r\n";
  }
  return text;
}

struct TDocument {
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  String Flat;

  explicit TDocument(int64_t ACharacters) {
    Model->MainPieceTable()->InsertPlainText(0, MakeText(ACharacters), false);
    TdxPieceTable* main = Model->MainPieceTable();
    using P = TdxDocumentModelPosition;
    Flat = main->GetPlainText(
        P::DocumentModelPositionFromLogPosition(main, 0),
        P::DocumentModelPositionFromLogPosition(main, main->DocumentEndLogPosition()));
  }

  // Every match from the document start, one provider per step.
  int64_t FindAll(const String& APattern, bool ARegex) {
    Model->Selection()->SetInterval(0, 0);
    TdxSearchParameters* parameters = Model->SearchParameters();
    parameters->SetSearchString(APattern);
    parameters->SetUseRegularExpression(ARegex);
    TdxSearchContext* context = Model->SearchContext();
    int64_t count = 0;
    for (;;) {
      context->BeginSearch(TdxSearchAction::Find, TdxRichEditSearchDirection::Forward);
      auto provider = TdxTextSearchProvider::CreateForwardProvider(Model->MainPieceTable(),
                                                                   parameters, context);
      const bool found = provider->FindNextPosition() != nullptr;
      const bool finished = context->EndOfSearch();
      context->EndSearch();
      count += found ? 1 : 0;
      if (finished)
        return count;
    }
  }
};

void Report(benchmark::State& AState, int64_t ACharacters, int64_t ATransient, int64_t AMatches) {
  AState.SetBytesProcessed(AState.iterations() * ACharacters * 2);
  AState.counters["matches"] = static_cast<double>(AMatches);
  AState.counters["transient_per_byte"] =
      static_cast<double>(ATransient) / static_cast<double>(ACharacters * 2);
}

// The timed passes count no allocation (counting would fall on the provider
// alone, which allocates per step where the baselines do not); memory and
// allocations per step come from one counted pass after them.
void BM_TextSearchProvider(benchmark::State& AState) {
  const int64_t characters = AState.range(0) << 20;
  const bool regex = AState.range(1) != 0;
  const String pattern = regex ? Expression : Word;
  TDocument document(characters);
  int64_t matches = 0;
  {
    const TPauseAllocationCounting paused;
    for (auto _ : AState)
      matches = document.FindAll(pattern, regex);
  }
  ResetPeakLiveBytes();
  const int64_t before = LiveBytes();
  const int64_t allocations = AllocationCount();
  document.FindAll(pattern, regex);
  Report(AState, characters, PeakLiveBytes() - before, matches);
  AState.counters["allocations_per_step"] =
      static_cast<double>(AllocationCount() - allocations) / static_cast<double>(matches + 1);
}
BENCHMARK(BM_TextSearchProvider)
    ->ArgsProduct({{1, 10}, {0, 1}})
    ->ArgNames({"MB", "regex"})
    ->Unit(benchmark::kMillisecond);

// The baselines over the flattened text.
void BM_TextSearchBaseline(benchmark::State& AState) {
  const int64_t characters = AState.range(0) << 20;
  const bool regex = AState.range(1) != 0;
  TDocument document(characters);
  const String word = Word;
  const std::boyer_moore_searcher searcher(word.begin(), word.end());
  RegularExpressionOptions options;
  options.IgnoreCase = true;
  options.MultiLine = true;
  options.Unicode = true;
  const RegularExpression expression(Expression, options);
  int64_t matches = 0;
  const TPauseAllocationCounting paused;
  for (auto _ : AState) {
    matches = 0;
    if (regex) {
      for (RegularExpressionMatch m = expression.MatchFrom(document.Flat, 0); m.Found();
           m = expression.NextMatch(m))
        ++matches;
    } else {
      for (auto it = document.Flat.begin();;) {
        it = std::search(it, document.Flat.end(), searcher);
        if (it == document.Flat.end())
          break;
        ++matches;
        ++it;
      }
    }
    benchmark::DoNotOptimize(matches);
  }
  Report(AState, characters, 0, matches);
}
BENCHMARK(BM_TextSearchBaseline)
    ->ArgsProduct({{1, 10}, {0, 1}})
    ->ArgNames({"MB", "regex"})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
