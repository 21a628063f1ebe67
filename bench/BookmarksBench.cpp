// Bookmarks and range permissions in a full model.
//
// Keystrokes: one character typed in the middle of a document of 1M
// characters that holds 0, 1k or 10k bookmarks and as many range
// permissions. The bookmarks after the caret move lazily (one recorded move
// per keystroke), but every permission hears every edit through its
// boundary list, so the cost per keystroke grows with their number;
// Intervals reports it beside the time.
//
// Applying one permission for a user who already holds 10k ranges: the
// ranges leave the piece table's collection, are merged and go back.
//
// The boundary walk over 10k bookmarks sorts 20k boundaries: n log n.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InputPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/VisitableDocumentIntervalBoundary.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::bench {
namespace {

// A paragraph mark every 80 characters.
constexpr int32_t ParagraphLength = 80;

std::unique_ptr<TdxDocumentModel> CreateDocument(int32_t ACharacters) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* table = model->MainPieceTable();
  table->Clear();
  static constexpr StringView Words = u"the quick brown fox jumps over the lazy dog ";
  String line;
  for (int32_t i = 0; i < ParagraphLength - 1; ++i)
    line += Words[static_cast<size_t>(i) % Words.size()];
  for (int32_t length = 0; length < ACharacters; length += ParagraphLength)
    test::AppendTestParagraph(*table, {line.c_str()});
  return model;
}

// ACount bookmarks and as many permissions of one user, spread evenly, each
// 20 characters long; added straight to the collections (no undo steps).
void AddIntervals(TdxDocumentModel& AModel, int32_t ACount, bool APermissions = true) {
  if (ACount == 0)
    return;
  TdxPieceTable* table = AModel.MainPieceTable();
  const int32_t spacing = table->DocumentEndLogPosition() / ACount;
  TdxRangePermissionInfo info;
  info.SetUserName(u"ann");
  const int32_t infoIndex = AModel.Cache()->RangePermissionInfoCache()->GetItemIndex(&info);
  for (int32_t i = 0; i < ACount; ++i) {
    const int32_t start = i * spacing + 5;
    auto bookmark = std::make_unique<TdxBookmark>(table, start, start + 20);
    bookmark->SetName(u"b" + IntToStr(i));
    table->Bookmarks()->Add(std::move(bookmark));
    if (APermissions)
      table->RangePermissions()->Add(
          std::make_unique<TdxRangePermission>(table, start + 2, start + 22, infoIndex));
  }
}

void BM_KeystrokesWithBookmarksAndPermissions(benchmark::State& AState) {
  std::unique_ptr<TdxDocumentModel> model = CreateDocument(1000000);
  TdxPieceTable* table = model->MainPieceTable();
  const int32_t count = int32_t(AState.range(0));
  AddIntervals(*model, count);
  const int32_t position =
      table->DocumentEndLogPosition() / 2 / ParagraphLength * ParagraphLength + 4;
  TdxInputPosition caret(table);
  caret.SetLogPosition(position);
  caret.SetParagraphIndex(table->FindParagraphIndex(position));
  static constexpr StringView Keys = u"lorem ipsum dolor sit amet ";
  String key(1, u' ');
  size_t keyIndex = 0;
  for (auto _ : AState) {
    key[0] = Keys[keyIndex++ % Keys.size()];
    table->InsertText(caret, key, false);
  }
  AState.counters["Intervals"] =
      double(table->Bookmarks()->Count() + table->RangePermissions()->Count());
  AState.SetItemsProcessed(int64_t(AState.iterations()));
}
BENCHMARK(BM_KeystrokesWithBookmarksAndPermissions)
    ->ArgName("each")
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

void BM_ApplyPermissionForUserWithManyRanges(benchmark::State& AState) {
  std::unique_ptr<TdxDocumentModel> model = CreateDocument(1000000);
  TdxPieceTable* table = model->MainPieceTable();
  AddIntervals(*model, int32_t(AState.range(0)));
  TdxRangePermissionInfo info;
  info.SetUserName(u"ann");
  const int32_t middle = table->DocumentEndLogPosition() / 2;
  for (auto _ : AState) {
    // Over free text, then undone: every round starts from the same ranges.
    table->ApplyDocumentPermission(middle + 40, middle + 41, &info);
    AState.PauseTiming();
    model->History()->Undo();
    AState.ResumeTiming();
  }
  AState.counters["Ranges"] = double(table->RangePermissions()->Count());
}
BENCHMARK(BM_ApplyPermissionForUserWithManyRanges)
    ->ArgName("ranges")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// Undo and redo of one grant: they swap only the ranges the grant changed.
void BM_UndoRedoPermissionForUserWithManyRanges(benchmark::State& AState) {
  std::unique_ptr<TdxDocumentModel> model = CreateDocument(1000000);
  TdxPieceTable* table = model->MainPieceTable();
  AddIntervals(*model, int32_t(AState.range(0)));
  TdxRangePermissionInfo info;
  info.SetUserName(u"ann");
  const int32_t middle = table->DocumentEndLogPosition() / 2;
  table->ApplyDocumentPermission(middle + 40, middle + 41, &info);
  for (auto _ : AState) {
    model->History()->Undo();
    model->History()->Redo();
  }
  AState.counters["Ranges"] = double(table->RangePermissions()->Count());
}
BENCHMARK(BM_UndoRedoPermissionForUserWithManyRanges)
    ->ArgName("ranges")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

void BM_BoundaryIterator(benchmark::State& AState) {
  std::unique_ptr<TdxDocumentModel> model = CreateDocument(1000000);
  TdxPieceTable* table = model->MainPieceTable();
  AddIntervals(*model, int32_t(AState.range(0)), false);
  for (auto _ : AState) {
    auto iterator = Construct<TdxVisitableDocumentIntervalBoundaryIterator>(table, true);
    int32_t walked = 0;
    for (; !iterator->IsDone(); iterator->MoveNext())
      walked += iterator->Current()->IntervalIndex() >= 0;
    benchmark::DoNotOptimize(walked);
  }
  AState.SetComplexityN(AState.range(0));
}
BENCHMARK(BM_BoundaryIterator)
    ->ArgName("bookmarks")
    ->RangeMultiplier(4)
    ->Range(625, 10000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zendrel::bench
