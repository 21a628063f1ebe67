// Editing with the listeners that follow every edit attached: a selection
// and a spell-checker manager full of intervals while typing at an input
// position, the spell checker's word walk over the whole document, and the
// field lookup by run index with a field in every paragraph. Each runs at
// 10k, 100k and 1M characters: the per-item cost must stay flat.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/BenchSupport.h"
#include "engine/fields/FieldCollection.h"
#include "engine/model/DocumentModelIterators.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/InputPosition.h"
#include "engine/model/Selection.h"
#include "engine/spelling/SpellCheckerManager.h"
#include "tests/engine/model/IntervalHooksTestSupport.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::bench {
namespace {

using TPosition = TdxDocumentModelPosition;

// A paragraph mark every 80 characters.
constexpr int32_t EditingListenersParagraphLength = 80;
// One misspelled and one unchecked interval every 100 characters.
constexpr int32_t IntervalSpacing = 100;

// Passes the structure reports to the selection, as the full model does;
// nothing is logged.
class ListenersModel : public test::SimpleTestModel {
public:
  using test::SimpleTestModel::SimpleTestModel;

  test::IntervalHooksTestPieceTable* Table() const {
    return static_cast<test::IntervalHooksTestPieceTable*>(MainPieceTable());
  }
  std::unique_ptr<TdxCustomPieceTable> CreatePieceTable(TdxContentTypeBase* AContentType) override {
    return Construct<test::IntervalHooksTestPieceTable>(this, AContentType);
  }
  TdxSelection* FollowingSelection = nullptr;

  void OnParagraphInserted(TdxCustomPieceTable* APieceTable, int32_t ASection, int32_t AParagraph,
                           int32_t ARun, TdxTableCell* ACell, bool AMerged, int32_t AActual,
                           int32_t AId) override {
    if (FollowingSelection)
      FollowingSelection->OnParagraphInserted(APieceTable, ASection, AParagraph, ARun, ACell,
                                              AMerged, AActual, AId);
  }
  void OnRunInserted(TdxCustomPieceTable* APieceTable, int32_t AParagraph, int32_t ARun,
                     int32_t ALength, int32_t AId) override {
    if (FollowingSelection)
      FollowingSelection->OnRunInserted(APieceTable, AParagraph, ARun, ALength, AId);
  }
  void OnRunSplit(TdxCustomPieceTable* APieceTable, int32_t AParagraph, int32_t ARun,
                  int32_t AOffset) override {
    if (FollowingSelection)
      FollowingSelection->OnRunSplit(APieceTable, AParagraph, ARun, AOffset);
  }
  void OnRunMerged(TdxCustomPieceTable* APieceTable, int32_t AParagraph, int32_t ARun,
                   int32_t ADelta) override {
    if (FollowingSelection)
      FollowingSelection->OnRunMerged(APieceTable, AParagraph, ARun, ADelta);
  }
  void OnFieldInserted(TdxCustomPieceTable* APieceTable, int32_t AFieldIndex) override {
    if (FollowingSelection)
      FollowingSelection->OnFieldInserted(APieceTable, AFieldIndex);
  }
};

// Words of English text, a paragraph mark every EditingListenersParagraphLength characters.
std::unique_ptr<ListenersModel> BuildDocument(int32_t ACharacterCount) {
  auto model = Construct<ListenersModel>();
  test::IntervalHooksTestPieceTable* table = model->Table();
  table->Log = nullptr;
  table->SetShowHiddenText(false);
  static constexpr StringView Words = u"the quick brown fox jumps over the lazy dog ";
  String line;
  for (int32_t i = 0; i < EditingListenersParagraphLength - 1; ++i)
    line += Words[static_cast<size_t>(i) % Words.size()];
  while (table->DocumentEndLogPosition() + 1 < ACharacterCount)
    table->AddParagraph({line.c_str()});
  return model;
}

void SetDocumentSizes(benchmark::internal::Benchmark* ABenchmark) {
  for (int32_t size : {10000, 100000, 1000000})
    ABenchmark->Arg(size);
}

// (a) Typing at an input position in the middle (second argument 0) or in
// the last paragraph (1) of the document, the
// caret's selection following it and the spell checker holding one
// misspelled and one unchecked interval every IntervalSpacing characters.
void BM_TypeWithSelectionAndSpellChecker(benchmark::State& AState) {
  std::unique_ptr<ListenersModel> model = BuildDocument(int32_t(AState.range(0)));
  test::IntervalHooksTestPieceTable* table = model->Table();
  auto at = [&](int32_t ALogPosition) {
    return TPosition::DocumentModelPositionFromLogPosition(table, ALogPosition);
  };

  auto owned = Construct<TdxSelection>(table);
  TdxSelection* selection = owned.get();
  model->SwitchToSelectionCore(std::move(owned));
  model->FollowingSelection = selection;

  auto manager = std::make_unique<TdxRichEditSpellCheckerManager>(table);
  const int32_t documentEnd = table->DocumentEndLogPosition();
  for (int32_t start = 0; start + IntervalSpacing < documentEnd; start += IntervalSpacing) {
    manager->CreateMisspelledInterval(at(start + 4), at(start + 9),
                                      TdxSpellingError::seMisspelling);
    auto unchecked = std::make_unique<TdxUncheckedInterval>(table);
    unchecked->SetStartCore(at(start + 50));
    unchecked->SetEndCore(at(start + 55));
    manager->UncheckedIntervals()->Add(std::move(unchecked));
  }
  table->Manager = manager.get();

  // The start of a word in the middle of the document, or in its last
  // paragraph.
  const int32_t target =
      AState.range(1) ? documentEnd - EditingListenersParagraphLength / 2 : documentEnd / 2;
  int32_t position = target / EditingListenersParagraphLength * EditingListenersParagraphLength + 4;
  TdxInputPosition caret(table);
  caret.SetLogPosition(position);
  caret.SetParagraphIndex(table->FindParagraphIndex(position));
  selection->SetStart(position);
  selection->SetEnd(position);

  static constexpr StringView Keys = u"lorem ipsum dolor sit amet ";
  String key(1, u' ');
  size_t keyIndex = 0;
  for (auto _ : AState) {
    key[0] = Keys[keyIndex++ % Keys.size()];
    table->InsertText(caret, key, false);
    if (selection->End() != caret.LogPosition() || selection->Length() != 0) {
      selection->SetStart(caret.LogPosition());
      selection->SetEnd(caret.LogPosition());
    }
  }
  AState.counters["MisspelledIntervals"] = double(manager->MisspelledIntervals()->Count());
  AState.counters["UncheckedIntervals"] = double(manager->UncheckedIntervals()->Count());
  AState.SetItemsProcessed(int64_t(AState.iterations()));
  table->Manager = nullptr;
  model->FollowingSelection = nullptr;
}
BENCHMARK(BM_TypeWithSelectionAndSpellChecker)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// (b) The spell checker's words, start to end of the document.
void BM_SpellCheckerWordsOverDocument(benchmark::State& AState) {
  std::unique_ptr<ListenersModel> model = BuildDocument(int32_t(AState.range(0)));
  test::IntervalHooksTestPieceTable* table = model->Table();
  int64_t words = 0;
  for (auto _ : AState) {
    TdxSpellCheckerWordIterator iterator(table);
    TPosition position = TPosition::DocumentModelPositionFromLogPosition(table, 0);
    for (;;) {
      const int32_t before = position.LogPosition();
      iterator.MoveForwardCore(position);
      if (position.LogPosition() == before)
        break;
      ++words;
    }
  }
  AState.SetItemsProcessed(words);
  AState.counters["NsPerWord"] =
      benchmark::Counter(double(words), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpellCheckerWordsOverDocument)->Apply(SetDocumentSizes)->Unit(benchmark::kMillisecond);

// (b') The navigation words, start to end of the document.
void BM_NavigationWordsOverDocument(benchmark::State& AState) {
  std::unique_ptr<ListenersModel> model = BuildDocument(int32_t(AState.range(0)));
  test::IntervalHooksTestPieceTable* table = model->Table();
  int64_t words = 0;
  for (auto _ : AState) {
    TdxVisibleWordsIterator iterator(table);
    TPosition position = TPosition::DocumentModelPositionFromLogPosition(table, 0);
    while (!iterator.IsEndOfDocument(position)) {
      iterator.MoveForwardCore(position);
      ++words;
    }
  }
  AState.SetItemsProcessed(words);
  AState.counters["NsPerWord"] =
      benchmark::Counter(double(words), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NavigationWordsOverDocument)->Apply(SetDocumentSizes)->Unit(benchmark::kMillisecond);

// (c) The field holding a run, one field in every paragraph.
void BM_FindFieldByRunIndex(benchmark::State& AState) {
  std::unique_ptr<ListenersModel> model = BuildDocument(int32_t(AState.range(0)));
  test::IntervalHooksTestPieceTable* table = model->Table();
  model->BeginUpdate();
  const int32_t paragraphCount = table->Paragraphs()->Count();
  for (int32_t i = 0; i < paragraphCount; ++i)
    table->CreateField(table->Paragraphs()->GetItem(i)->LogPosition() + 10, 5, false);
  model->EndUpdate();
  const std::vector<int32_t> runs = RandomValues(table->Runs()->Count());
  size_t next = 0;
  int64_t found = 0;
  for (auto _ : AState) {
    found += table->FindFieldByRunIndex(runs[next++ % runs.size()]) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  AState.counters["Fields"] = double(table->Fields()->Count());
  AState.SetItemsProcessed(int64_t(AState.iterations()));
}
BENCHMARK(BM_FindFieldByRunIndex)->Apply(SetDocumentSizes)->Unit(benchmark::kNanosecond);

} // namespace
} // namespace zendrel::bench
