// What every keystroke and every layout step asks of a piece table, on
// plain-text documents of growing size: typing a character, finding the
// paragraph and the run of a log position, and the memory a character of
// plain text costs. Edits and lookups must grow with the logarithm of the
// paragraph count; what grows linearly is measured here too, so it shows.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/model/DocumentModelPosition.h"

namespace zendrel::bench {
namespace {

// A paragraph mark every 80 characters: a typed line of prose.
constexpr int32_t PieceTableParagraphLength = 80;

// After an edit inside paragraph AIndex: the paragraph grows by ADeltaLength
// characters and ADeltaRuns runs, every later paragraph moves by the same.
void ShiftAfterEdit(BenchDocument& ADocument, int32_t AIndex, int32_t ADeltaLength,
                    int32_t ADeltaRuns) {
  TdxCustomParagraphCollection* paragraphs = ADocument.Paragraphs();
  TdxCustomParagraph* paragraph = paragraphs->GetItem(AIndex);
  paragraph->SetLength(paragraph->Length() + ADeltaLength);
  paragraph->SetRelativeLastRunIndex(paragraph->LastRunIndex() + ADeltaRuns);
  paragraphs->RecalcParagraphsPositionsCore(AIndex + 1, paragraphs->Count() - 1, ADeltaLength,
                                            ADeltaRuns);
}

// The run holding ALogPosition, found as an edit finds it: paragraph first,
// then the run inside it.
TdxRunBase* LocateRun(BenchDocument& ADocument, int32_t ALogPosition, int32_t& AParagraphIndex,
                      int32_t& ARunIndex) {
  AParagraphIndex = ADocument.Table()->FindParagraphIndex(ALogPosition);
  ADocument.Table()->FindRunStartLogPosition(ADocument.Paragraphs()->GetItem(AParagraphIndex),
                                             ALogPosition, ARunIndex);
  return (*ADocument.Runs())[ARunIndex];
}

// After the timed edits: every paragraph starts where the previous one ended,
// covers the runs after the previous one's, and its runs add up to its
// length. A simulated edit that broke the document would time nonsense.
bool IsConsistent(BenchDocument& ADocument) {
  int32_t logPosition = 0, runIndex = 0;
  for (TdxCustomParagraph* paragraph :
       ADocument.Paragraphs()->GetRange(0, ADocument.Paragraphs()->Count())) {
    if (paragraph->LogPosition() != logPosition || paragraph->FirstRunIndex() != runIndex)
      return false;
    int64_t length = 0;
    for (; runIndex <= paragraph->LastRunIndex(); ++runIndex) {
      const TdxRunBase* run = (*ADocument.Runs())[runIndex];
      if (run->Paragraph() != paragraph)
        return false;
      length += run->Length();
    }
    if (length != paragraph->Length())
      return false;
    logPosition += paragraph->Length();
  }
  return runIndex == ADocument.Runs()->Count();
}

// ---- Typing -----------------------------------------------------------------

// Typing on at the caret: the run before the caret ends at the end of the
// append-only text buffer (an earlier keystroke put it there), so the new
// character is appended to the buffer and the run, its paragraph and every
// later paragraph grow or move by one. The paragraph count stays fixed, so
// the document growing by one character per iteration does not change the
// cost.
void BM_TypeCharacter(benchmark::State& AState) {
  BenchDocument document;
  document.AddPlainText(static_cast<int32_t>(AState.range(0)), PieceTableParagraphLength);

  // The first keystroke, at the end of the middle paragraph's text: a run of
  // its own over the new character, before the paragraph mark.
  int32_t paragraphIndex = document.Paragraphs()->Count() / 2;
  TdxCustomParagraph* paragraph = document.Paragraphs()->GetItem(paragraphIndex);
  int32_t caret = paragraph->EndLogPosition();
  document.Runs()->Insert(paragraph->LastRunIndex(),
                          std::make_unique<TdxTextRun>(paragraph, document.Buffer().Length(), 1));
  document.Buffer().Append(u'x');
  ShiftAfterEdit(document, paragraphIndex, 1, 1);
  ++caret;

  for (auto _ : AState) {
    int32_t runIndex;
    TdxRunBase* run = LocateRun(document, caret - 1, paragraphIndex, runIndex);
    if (run->EndIndex() + 1 != document.Buffer().Length()) {
      AState.SkipWithError("the run before the caret does not end the text buffer");
      break;
    }
    document.Buffer().Append(u'x');
    run->SetLength(run->Length() + 1);
    ShiftAfterEdit(document, paragraphIndex, 1, 0);
    ++caret;
  }
  if (!IsConsistent(document))
    AState.SkipWithError("typing broke the document");
  AState.SetComplexityN(AState.range(0));
}
BENCHMARK(BM_TypeCharacter)->Arg(10000)->Arg(100000)->Arg(1000000)->Complexity();

// The first keystroke at a new place in the middle of a text run: the run is
// split around a new one-character run over the end of the text buffer, so
// two runs enter the run list and every later paragraph's run indexes move
// by two. The split is joined back in the same iteration to keep the
// document's shape; an iteration is one split and one join.
void BM_TypeCharacterSplittingRun(benchmark::State& AState) {
  BenchDocument document;
  document.AddPlainText(static_cast<int32_t>(AState.range(0)), PieceTableParagraphLength);
  TdxRunCollection* runs = document.Runs();
  TdxCustomParagraph* middle = document.Paragraphs()->GetItem(document.Paragraphs()->Count() / 2);
  const int32_t caret = middle->LogPosition() + PieceTableParagraphLength / 2;

  for (auto _ : AState) {
    int32_t paragraphIndex, runIndex;
    auto* run = static_cast<TdxTextRun*>(LocateRun(document, caret, paragraphIndex, runIndex));
    TdxParagraphBase* paragraph = run->Paragraph();
    const int32_t length = run->Length();
    const int32_t offset = caret - document.Table()->GetRunLogPosition(runIndex);
    run->SetLength(offset);
    runs->Insert(runIndex + 1, run->CreateRun(paragraph, document.Buffer().Length(), 1));
    runs->Insert(runIndex + 2,
                 run->CreateRun(paragraph, run->StartIndex() + offset, length - offset));
    document.Buffer().Append(u'x');
    ShiftAfterEdit(document, paragraphIndex, 1, 2);

    runs->Delete(runIndex + 2);
    runs->Delete(runIndex + 1);
    run->SetLength(length);
    ShiftAfterEdit(document, paragraphIndex, -1, -2);
  }
  if (!IsConsistent(document))
    AState.SkipWithError("splitting and joining broke the document");
  AState.counters["runs"] = runs->Count();
  AState.SetComplexityN(AState.range(0));
}
BENCHMARK(BM_TypeCharacterSplittingRun)->Arg(10000)->Arg(100000)->Arg(1000000)->Complexity();

// ---- Lookups by log position ------------------------------------------------

// A document of range(0) paragraphs and random log positions in it: over
// the whole document (ANearby false), as layout and navigation jump around,
// or within 100 paragraphs in its middle (ANearby true), as caret moves and
// typing stay near one place. Nearby lookups keep the tree path in the
// cache, so their time shows the growth of the work alone; lookups over the
// whole document add a cache miss for most nodes they visit.
struct LookupSetup {
  LookupSetup(const benchmark::State& AState, bool ANearby) {
    int32_t paragraphCount = static_cast<int32_t>(AState.range(0));
    Document.AddPlainText(paragraphCount * PieceTableParagraphLength, PieceTableParagraphLength);
    int32_t window = ANearby ? 100 * PieceTableParagraphLength : Document.Length();
    int32_t start = (Document.Length() - window) / 2;
    for (int32_t position : RandomValues(window))
      Positions.push_back(start + position);
  }

  // Levels of the paragraph tree, leaves included.
  int32_t TreeLevels() const {
    int32_t result = 1;
    for (const TdxIndexedTreeNodeBase* node = Document.Paragraphs()->Root();
         const auto* middle = dynamic_cast<const TdxIndexedTreeNodeMiddleLevel*>(node);
         node = middle->Children()[0])
      ++result;
    return result;
  }

  BenchDocument Document;
  std::vector<int32_t> Positions;
};

// 1 k, 10 k and 100 k paragraphs, with the growth fitted.
void LookupSizes(benchmark::internal::Benchmark* ABenchmark) {
  ABenchmark->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();
}

void BM_FindParagraphIndex(benchmark::State& AState, bool ANearby) {
  LookupSetup setup(AState, ANearby);
  TdxCustomPieceTable* table = setup.Document.Table();
  size_t k = 0;
  for (auto _ : AState)
    benchmark::DoNotOptimize(table->FindParagraphIndex(setup.Positions[k++ & 4095]));
  AState.counters["tree_levels"] = setup.TreeLevels();
  AState.SetComplexityN(AState.range(0));
}
BENCHMARK_CAPTURE(BM_FindParagraphIndex, random, false)->Apply(LookupSizes);
BENCHMARK_CAPTURE(BM_FindParagraphIndex, nearby, true)->Apply(LookupSizes);

// Times the run step alone, with the paragraph of each position already
// known: the paragraph's positions come from its path in the tree, then its
// runs are walked.
void TimeFindRunStartLogPosition(benchmark::State& AState, BenchDocument& ADocument,
                                 const std::vector<int32_t>& APositions) {
  TdxCustomPieceTable* table = ADocument.Table();
  std::vector<const TdxParagraphBase*> paragraphs;
  for (int32_t position : APositions)
    paragraphs.push_back(ADocument.Paragraphs()->GetItem(table->FindParagraphIndex(position)));
  size_t k = 0;
  for (auto _ : AState) {
    size_t i = k++ & 4095;
    int32_t runIndex;
    benchmark::DoNotOptimize(
        table->FindRunStartLogPosition(paragraphs[i], APositions[i], runIndex));
    benchmark::DoNotOptimize(runIndex);
  }
  AState.SetComplexityN(AState.range(0));
}

void BM_FindRunStartLogPosition(benchmark::State& AState, bool ANearby) {
  LookupSetup setup(AState, ANearby);
  TimeFindRunStartLogPosition(AState, setup.Document, setup.Positions);
}
BENCHMARK_CAPTURE(BM_FindRunStartLogPosition, random, false)->Apply(LookupSizes);
BENCHMARK_CAPTURE(BM_FindRunStartLogPosition, nearby, true)->Apply(LookupSizes);

// Paragraph, run and run start of a log position: what every caret move and
// every edit computes.
void BM_PositionFromLogPosition(benchmark::State& AState, bool ANearby) {
  LookupSetup setup(AState, ANearby);
  TdxCustomPieceTable* table = setup.Document.Table();
  size_t k = 0;
  for (auto _ : AState) {
    TdxDocumentModelPosition position =
        TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(table,
                                                                       setup.Positions[k++ & 4095]);
    benchmark::DoNotOptimize(position.RunStartLogPosition());
  }
  AState.SetComplexityN(AState.range(0));
}
BENCHMARK_CAPTURE(BM_PositionFromLogPosition, random, false)->Apply(LookupSizes);
BENCHMARK_CAPTURE(BM_PositionFromLogPosition, nearby, true)->Apply(LookupSizes);

// The run step walks the paragraph's runs one by one, so it grows with the
// runs of one paragraph (range(0) runs of 8 characters; few paragraphs, so
// that the runs stay in the cache and the time shows the walk alone).
void BM_FindRunStartLogPositionByRunCount(benchmark::State& AState) {
  BenchDocument document;
  for (int32_t i = 0; i < 16; ++i)
    document.AddParagraph(static_cast<int32_t>(AState.range(0)), 8);
  TimeFindRunStartLogPosition(AState, document, RandomValues(document.Length()));
}
BENCHMARK(BM_FindRunStartLogPositionByRunCount)->Arg(2)->Arg(16)->Arg(128)->Arg(1024)->Complexity();

// ---- Memory -----------------------------------------------------------------

// Bytes the process holds from malloc (including the allocator's own
// per-block overhead, which is what a document really costs).
size_t HeapInUse() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The text buffer's chunks, in bytes.
double TextBufferBytes(const TdxChunkedStringBuilder& ABuffer) {
  double result = 0;
  for (const TdxChunkedStringBuilder::TChunk* chunk : ABuffer.Chunks())
    result += static_cast<double>(chunk->Capacity()) * sizeof(Char);
  return result;
}

// Builds a plain-text document of range(0) characters, a paragraph every 80,
// and reports what it holds. The time is the time to build it.
//   empty_document_kb:    an empty model with its piece table and text buffer
//   bytes_per_char:       everything, the empty document included
//   text_bytes_per_char:  the text buffer's chunks
//   bytes_per_paragraph:  what a paragraph adds beyond its text: its
//                         paragraph and runs with their formatting holders,
//                         its run list slots and its share of the tree
void BM_PlainTextMemory(benchmark::State& AState) {
  const int32_t length = static_cast<int32_t>(AState.range(0));
  double emptyDocument = 0, total = 0, text = 0, records = 0;
  int32_t characters = 0, paragraphCount = 0;
  for (auto _ : AState) {
    size_t before = HeapInUse();
    auto document = std::make_unique<BenchDocument>();
    size_t empty = HeapInUse();
    double emptyText = TextBufferBytes(document->Buffer());
    document->AddPlainText(length, PieceTableParagraphLength);
    size_t after = HeapInUse();

    AState.PauseTiming();
    characters = document->Length();
    paragraphCount = document->Paragraphs()->Count();
    emptyDocument = static_cast<double>(empty - before);
    total = static_cast<double>(after - before);
    text = TextBufferBytes(document->Buffer());
    records = static_cast<double>(after - empty) - (text - emptyText);
    document.reset();
    AState.ResumeTiming();
  }
  AState.counters["empty_document_kb"] = emptyDocument / 1024;
  AState.counters["bytes_per_char"] = total / characters;
  AState.counters["text_bytes_per_char"] = text / characters;
  AState.counters["bytes_per_paragraph"] = records / paragraphCount;
}
BENCHMARK(BM_PlainTextMemory)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The sizes of the records a plain-text paragraph is made of (their
// formatting holders are separate blocks).
void BM_RecordSizes(benchmark::State& AState) {
  for (auto _ : AState)
    benchmark::DoNotOptimize(AState.iterations());
  AState.counters["text_run"] = sizeof(TdxTextRun);
  AState.counters["paragraph_run"] = sizeof(TdxParagraphRun);
  AState.counters["character_properties"] = sizeof(TdxCharacterProperties);
  AState.counters["paragraph"] = sizeof(TdxCustomParagraph);
  AState.counters["bench_paragraph"] = sizeof(TestCustomParagraph);
  AState.counters["paragraph_properties"] = sizeof(TdxParagraphProperties);
  AState.counters["tree_leaf"] = sizeof(TdxIndexedTreeNodeLeafLevel);
}
BENCHMARK(BM_RecordSizes)->Iterations(1);

} // namespace
} // namespace zendrel::bench
