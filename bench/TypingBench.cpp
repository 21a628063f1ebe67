// Typing into the middle of a large document one keystroke at a time: each
// keystroke continues the last inserted run, so its cost must not depend on
// the document size and the undo history must not grow per keystroke.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <memory>

#include "engine/model/DocumentHistory.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::bench {
namespace {

// The test model logs every structure call-back; typing must not measure
// the log.
class TypingModel : public test::SimpleTestModel {
public:
  using test::SimpleTestModel::SimpleTestModel;

  void OnRunInserted(TdxCustomPieceTable*, int32_t, int32_t, int32_t, int32_t) override {}
  void OnRunMerged(TdxCustomPieceTable*, int32_t, int32_t, int32_t) override {}
  void OnRunSplit(TdxCustomPieceTable*, int32_t, int32_t, int32_t) override {}
};

constexpr int32_t DocumentLength = 1000000;
// A paragraph mark every 80 characters.
constexpr int32_t TypingParagraphLength = 80;

void BM_TypeIntoTheMiddle(benchmark::State& AState) {
  auto model = Construct<TypingModel>();
  test::SimpleTestPieceTable* table = model->MainTable();
  table->Log = nullptr;
  const String line(size_t(TypingParagraphLength - 1), u'x');
  for (int32_t i = 0; i < DocumentLength / TypingParagraphLength; ++i)
    table->AddParagraph({line.c_str()});
  int32_t position = table->DocumentEndLogPosition() / 2;
  const String key(1, u'k');
  model->BeginUpdate();
  const size_t heapBefore = mallinfo2().uordblks;
  for (auto _ : AState) {
    table->InsertTextCore(table->FindParagraphIndex(position), position, key, false);
    ++position;
  }
  const size_t heapAfter = mallinfo2().uordblks;
  model->EndUpdate();
  AState.counters["HistoryItems"] = double(model->History()->Count());
  AState.counters["HeapBytesPerKeystroke"] =
      double(heapAfter - heapBefore) / double(AState.iterations());
  AState.SetItemsProcessed(int64_t(AState.iterations()));
}
BENCHMARK(BM_TypeIntoTheMiddle)->Iterations(100000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zendrel::bench
