// Keystrokes as the editor sends them (one insert command each, with its
// batch update and undo transaction) into a document that carries
// bookmark-like document intervals, the caret's selection and the spell
// checker's intervals, at 10k, 100k and 1M characters, with the interval
// owners switched on one by one (owners: 0 the selection, 1 and the spell
// checker, 2 and the bookmarks). At the end of the document the cost must
// stay flat; in the middle every interval after the caret moves with each
// keystroke, so the cost grows with their number: IntervalsAfterCaret
// reports it beside the time. The document interval collection hands every
// report to each of its intervals, so the bookmarks cost in proportion to
// their number even at the end.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/DocumentInterval.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/InputPosition.h"
#include "engine/model/Selection.h"
#include "engine/spelling/SpellCheckerManager.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::bench {
namespace {

using TPosition = TdxDocumentModelPosition;
using TListener = IdxDocumentModelStructureChangedListener;

// A paragraph mark every 80 characters.
constexpr int32_t KeystrokeIntervalsParagraphLength = 80;
// A bookmark-like interval every 500 characters, 20 long.
constexpr int32_t BookmarkSpacing = 500;
// One misspelled and one unchecked interval every 100 characters.
constexpr int32_t SpellSpacing = 100;

// Hands the reports of its interval hooks to every listener, as the full
// piece table does with its bookmarks, permissions and spell checker.
class IntervalsPieceTable : public test::SimpleTestPieceTable {
public:
  using test::SimpleTestPieceTable::SimpleTestPieceTable;

  std::vector<TListener*> Listeners;

protected:
#define ZENDREL_TEXT_MOVING_REPORT(Name, Params, Args)                                             \
  void NotifyIntervalsOn##Name Params override {                                                   \
    for (TListener * listener : Listeners)                                                         \
      listener->On##Name(this ZENDREL_AFTER_PIECE_TABLE Args);                                     \
  }
#include "engine/model/StructureReports.def"
};

// Passes the structure reports to the selection, as the full model does;
// nothing is logged.
class IntervalsModel : public test::SimpleTestModel {
public:
  using test::SimpleTestModel::SimpleTestModel;

  IntervalsPieceTable* Table() const { return static_cast<IntervalsPieceTable*>(MainPieceTable()); }
  std::unique_ptr<TdxCustomPieceTable> CreatePieceTable(TdxContentTypeBase* AContentType) override {
    return Construct<IntervalsPieceTable>(this, AContentType);
  }
  TdxSelection* FollowingSelection = nullptr;

#define ZENDREL_STRUCTURE_REPORT(Name, Params, Args)                                               \
  void On##Name ZENDREL_REPORT_PARAMS(Params) override {                                           \
    if (FollowingSelection)                                                                        \
      FollowingSelection->On##Name ZENDREL_REPORT_ARGS(Args);                                      \
  }
#include "engine/model/StructureReports.def"
};

class BookmarkInterval : public TdxDocumentInterval {
public:
  using TdxDocumentInterval::TdxDocumentInterval;

protected:
  void OnChangedCore() override {}
};

void BM_KeystrokesWithIntervals(benchmark::State& AState) {
  auto model = Construct<IntervalsModel>();
  IntervalsPieceTable* table = model->Table();
  table->Log = nullptr;
  // The spell checker asks the visible-text filter.
  table->SetShowHiddenText(false);
  static constexpr StringView Words = u"the quick brown fox jumps over the lazy dog ";
  String line;
  for (int32_t i = 0; i < KeystrokeIntervalsParagraphLength - 1; ++i)
    line += Words[static_cast<size_t>(i) % Words.size()];
  while (table->DocumentEndLogPosition() + 1 < int32_t(AState.range(0)))
    table->AddParagraph({line.c_str()});
  const int32_t documentEnd = table->DocumentEndLogPosition();
  auto at = [&](int32_t ALogPosition) {
    return TPosition::DocumentModelPositionFromLogPosition(table, ALogPosition);
  };

  auto bookmarks = Construct<TdxDocumentIntervalCollection>(table);
  for (int32_t start = 10; start + 20 < documentEnd; start += BookmarkSpacing) {
    auto bookmark = std::make_unique<BookmarkInterval>(table);
    bookmark->SetStartCore(at(start));
    bookmark->SetEndCore(at(start + 20));
    bookmarks->Add(std::move(bookmark));
  }
  auto spelling = std::make_unique<TdxRichEditSpellCheckerManager>(table);
  for (int32_t start = 0; start + SpellSpacing < documentEnd; start += SpellSpacing) {
    spelling->CreateMisspelledInterval(at(start + 4), at(start + 9),
                                       TdxSpellingError::seMisspelling);
    auto unchecked = std::make_unique<TdxUncheckedInterval>(table);
    unchecked->SetStartCore(at(start + 50));
    unchecked->SetEndCore(at(start + 55));
    spelling->UncheckedIntervals()->Add(std::move(unchecked));
  }
  // Which interval owners follow the edits: none (the selection only), the
  // spell checker, or the spell checker and the bookmarks.
  const int64_t owners = AState.range(2);
  if (owners >= 1)
    table->Listeners.push_back(spelling.get());
  if (owners >= 2)
    table->Listeners.push_back(bookmarks.get());

  auto owned = Construct<TdxSelection>(table);
  TdxSelection* selection = owned.get();
  model->SwitchToSelectionCore(std::move(owned));
  model->FollowingSelection = selection;

  // A word start in the middle of the document, or in its last paragraph.
  const bool atEnd = AState.range(1) != 0;
  const int32_t target =
      atEnd ? documentEnd - KeystrokeIntervalsParagraphLength / 2 : documentEnd / 2;
  const int32_t position =
      target / KeystrokeIntervalsParagraphLength * KeystrokeIntervalsParagraphLength + 4;
  TdxInputPosition caret(table);
  caret.SetLogPosition(position);
  caret.SetParagraphIndex(table->FindParagraphIndex(position));
  selection->SetInterval(position, position);
  int32_t intervalsAfter = 0;
  if (owners >= 2)
    for (int32_t i = 0; i < bookmarks->Count(); ++i)
      intervalsAfter += bookmarks->GetItem(i)->NormalizedEnd() >= position;
  if (owners >= 1)
    intervalsAfter += (documentEnd - position) / SpellSpacing * 2;

  static constexpr StringView Keys = u"lorem ipsum dolor sit amet ";
  String key(1, u' ');
  size_t keyIndex = 0;
  for (auto _ : AState) {
    key[0] = Keys[keyIndex++ % Keys.size()];
    table->InsertText(caret, key, false);
    selection->SetInterval(caret.LogPosition(), caret.LogPosition());
  }
  const int32_t spellIntervals =
      spelling->MisspelledIntervals()->Count() + spelling->UncheckedIntervals()->Count();
  AState.counters["Intervals"] =
      double((owners >= 1 ? spellIntervals : 0) + (owners >= 2 ? bookmarks->Count() : 0));
  AState.counters["IntervalsAfterCaret"] = double(intervalsAfter);
  AState.counters["UndoSteps"] = double(model->History()->Count());
  AState.SetItemsProcessed(int64_t(AState.iterations()));
  table->Listeners.clear();
  model->FollowingSelection = nullptr;
}
BENCHMARK(BM_KeystrokesWithIntervals)
    ->ArgNames({"characters", "atEnd", "owners"})
    ->ArgsProduct({{10000, 100000, 1000000}, {1, 0}, {0, 1, 2}})
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zendrel::bench
