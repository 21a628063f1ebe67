// The document API's edits over growing documents: paragraphs appended and
// each one's text read back, positions created and released oldest or
// newest first, and ReplaceAll over a long text in one undo step. Each
// should grow linearly; reported per paragraph, position or match.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/api/ContentApi.h"
#include "engine/api/SubDocument.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/server/DocumentServer.h"
#include "engine/server/InternalDocumentServer.h"
#include "formats/plaintext/PlainTextFormat.h"

namespace zendrel::bench {
namespace {

struct TEditBenchDocument {
  IntfPtr<TdxInternalRichEditDocumentServer> Container;
  IdxRichEditDocument* Document = nullptr;

  TEditBenchDocument() {
    // A function-local static runs its initialiser once per process, so the formats and the API
    // are registered by the first document made and not again, however many the benchmarks
    // construct.
    static const bool registered = [] {
      RegisterPlainTextFormat();
      RegisterDocumentApi();
      return true;
    }();
    (void)registered;
    Container = TdxInternalRichEditDocumentServer::Create();
    // Document is a plain pointer while Container holds the counted reference, so use it only as
    // long as this struct lives.
    Document = dynamic_cast<IdxRichEditDocument*>(Container->InnerServer()->NativeDocument());
  }
  TdxDocumentModel* Model() const { return Container->InnerServer()->GetDocumentModel(); }
};

void PerItem(benchmark::State& AState, int64_t AItems) {
  // Rate plus invert turns the count into seconds per item: 10 iterations of 2500 items in 0.5 s
  // are 50 000 items a second, shown as 20 us. Call it after the loop, when the iteration count is
  // final.
  AState.counters["item"] =
      benchmark::Counter(static_cast<double>(AState.iterations() * AItems),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DocumentApiAppendAndReadParagraphs(benchmark::State& AState) {
  const int32_t count = static_cast<int32_t>(AState.range(0));
  for (auto _ : AState) {
    AState.PauseTiming();
    // Made anew in each pass, so appending starts from an empty document. Its construction is
    // untimed, but it goes out of scope after timing has resumed, so its release is counted.
    TEditBenchDocument document;
    AState.ResumeTiming();
    for (int32_t i = 0; i < count; ++i)
      document.Document->AppendText(u"a line of text\n");
    IntfPtr<IdxRichEditParagraphCollection> paragraphs = document.Document->Paragraphs();
    int64_t characters = 0;
    for (int32_t i = 0; i < paragraphs->Count(); ++i)
      characters +=
          static_cast<int64_t>(document.Document->GetText(paragraphs->GetItem(i)->Range()).size());
    benchmark::DoNotOptimize(characters);
    AState.PauseTiming();
    // Each appended text ends in a line break that opens another paragraph, so 2500 appends leave
    // 2501, the last one empty.
    if (paragraphs->Count() != count + 1)
      AState.SkipWithError("a paragraph went missing");
    AState.ResumeTiming();
  }
  PerItem(AState, AState.range(0));
}
BENCHMARK(BM_DocumentApiAppendAndReadParagraphs)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// Argument 1: 0 releases the oldest first, 1 the newest first.
void BM_DocumentApiPositionsReleased(benchmark::State& AState) {
  const int32_t count = static_cast<int32_t>(AState.range(0));
  TEditBenchDocument document;
  document.Document->SetText(u"some text to hold positions");
  const int32_t length = document.Document->Length();
  for (auto _ : AState) {
    std::vector<IntfPtr<IdxRichEditDocumentPosition>> positions;
    positions.reserve(static_cast<size_t>(count));
    // There are far more positions than characters, so the modulo wraps round and many positions
    // share the same place in the text.
    for (int32_t i = 0; i < count; ++i)
      positions.push_back(document.Document->CreatePosition(i % length));
    // Nulling the elements front to back releases them in order of creation and leaves the
    // vector's destructor nothing to release; pop_back goes the other way.
    if (AState.range(1) == 0)
      for (auto& position : positions)
        position = nullptr;
    else
      while (!positions.empty())
        positions.pop_back();
  }
  PerItem(AState, AState.range(0));
}
BENCHMARK(BM_DocumentApiPositionsReleased)
    ->Args({25000, 0})
    ->Args({50000, 0})
    ->Args({100000, 0})
    ->Args({25000, 1})
    ->Args({50000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

// 10 000 matches in about 1 M characters; each pass is undone untimed.
void BM_DocumentApiReplaceAll(benchmark::State& AState) {
  const int32_t matches = static_cast<int32_t>(AState.range(0));
  TEditBenchDocument document;
  String text;
  const String filler(96, u'x');
  // Each match takes 101 characters and every fiftieth ends a paragraph, so a paragraph holds
  // 5050. The filler has no "colo" in it, which makes the expected count exactly the argument.
  for (int32_t i = 0; i < matches; ++i)
    text += filler + (i % 50 == 49 ? u"colo\n" : u"colo ");
  document.Document->SetText(text);
  TdxDocumentHistory* history = document.Model()->History();
  for (auto _ : AState) {
    const int32_t before = history->CurrentIndex();
    const int32_t replaced = document.Document->ReplaceAll(u"colo", u"color", {}, nullptr);
    AState.PauseTiming();
    if (replaced != matches || history->CurrentIndex() != before + 1) {
      AState.SkipWithError("not every match replaced in one undo step");
      break;
    }
    // The replacement itself contains "colo": without the undo the next pass would match inside
    // "color" and leave "colorr", with the text growing every time.
    history->Undo();
    AState.ResumeTiming();
  }
  PerItem(AState, AState.range(0));
}
BENCHMARK(BM_DocumentApiReplaceAll)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
