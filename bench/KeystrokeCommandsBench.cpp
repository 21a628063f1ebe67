// Typing and Backspace through the piece table's commands in a large
// document, one keystroke at a time: each keystroke is one command with its
// batch update, history transaction and change report. Its cost must not
// grow with the document or with the text typed so far: the counter
// LastToFirstTenth compares the last tenth of the keystrokes with the first,
// and Backspace runs in a document of 1 M and of 4 M characters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/model/DeleteContentOperation.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/PieceTableCommands.h"
#include "platform/core/Construct.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel::bench {
namespace {

constexpr int32_t DocumentLength = 1000000;
// A paragraph mark every 80 characters.
constexpr int32_t ParagraphLength = 80;
constexpr int32_t Keystrokes = 100000;

// Deletes text inside one paragraph the way the piece table's own deletion
// does for plain text; used while the piece table has none of its own.
class PlainTextDeleteOperation : public TdxCustomDeleteContentOperation {
public:
  using TdxCustomDeleteContentOperation::TdxCustomDeleteContentOperation;

  bool Execute(int32_t AStart, int32_t ALength, bool) override {
    auto* table = static_cast<TdxPieceTable*>(PieceTable());
    std::unique_ptr<TdxRunInfo> info = table->ObtainAffectedRunInfo(AStart, ALength);
    table->DocumentModel()->UnsafeEditor()->DeleteRuns(
        table, info->Start().RunIndex(), info->End().RunIndex() - info->Start().RunIndex() + 1);
    return false;
  }
};

// The piece table's own deletion when it has one.
std::unique_ptr<TdxCustomDeleteContentOperation> CreateDeletion(TdxPieceTable* ATable) {
  try {
    return ATable->CreateDeleteContentOperation();
  } catch (const ENotImplemented&) {
    return std::make_unique<PlainTextDeleteOperation>(ATable);
  }
}

std::unique_ptr<TdxDocumentModel> CreateLargeDocument(int32_t ALength = DocumentLength) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  String text;
  text.reserve(size_t(ALength));
  const String line(size_t(ParagraphLength - 1), u'x');
  for (int32_t i = 0; i < ALength / ParagraphLength - 1; ++i)
    text.append(line).push_back(u'\r');
  text.append(line);
  model->MainPieceTable()->InsertPlainText(0, text, false);
  model->History()->Clear();
  return model;
}

// Seconds of the keystrokes ABegin .. AEnd - 1.
template <class F>
double TimeKeystrokes(int32_t ABegin, int32_t AEnd, F&& AKeystroke) {
  const auto start = std::chrono::steady_clock::now();
  for (int32_t i = ABegin; i < AEnd; ++i)
    AKeystroke(i);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Inside the timing loop, where the iteration count is not yet final.
void Report(benchmark::State& AState, double AFirst, double ALast) {
  AState.counters["LastToFirstTenth"] = ALast / AFirst;
  AState.SetItemsProcessed(Keystrokes);
}

void BM_TypeThroughCommands(benchmark::State& AState) {
  for (auto _ : AState) {
    AState.PauseTiming();
    std::unique_ptr<TdxDocumentModel> model = CreateLargeDocument();
    TdxPieceTable* table = model->MainPieceTable();
    const int32_t start = table->DocumentEndLogPosition() / 2;
    const String key(1, u'k');
    auto type = [&](int32_t AIndex) { table->InsertText(start + AIndex, key, false); };
    AState.ResumeTiming();
    const double first = TimeKeystrokes(0, Keystrokes / 10, type);
    TimeKeystrokes(Keystrokes / 10, Keystrokes - Keystrokes / 10, type);
    const double last = TimeKeystrokes(Keystrokes - Keystrokes / 10, Keystrokes, type);
    AState.PauseTiming();
    Report(AState, first, last);
    model.reset();
    AState.ResumeTiming();
  }
}
BENCHMARK(BM_TypeThroughCommands)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BackspaceThroughCommands(benchmark::State& AState) {
  for (auto _ : AState) {
    AState.PauseTiming();
    std::unique_ptr<TdxDocumentModel> model = CreateLargeDocument(int32_t(AState.range(0)));
    TdxPieceTable* table = model->MainPieceTable();
    const int32_t start = table->DocumentEndLogPosition() / 2;
    for (int32_t i = 0; i < Keystrokes; ++i)
      table->InsertText(start + i, String(1, u'k'), false);
    auto backspace = [&](int32_t AIndex) {
      TdxPieceTableDeleteTextCommand command(table, start + Keystrokes - 1 - AIndex, 1);
      command.SetBackspacePressed(true);
      command.SetOperation(CreateDeletion(table));
      command.Execute();
    };
    AState.ResumeTiming();
    const double first = TimeKeystrokes(0, Keystrokes / 10, backspace);
    TimeKeystrokes(Keystrokes / 10, Keystrokes - Keystrokes / 10, backspace);
    const double last = TimeKeystrokes(Keystrokes - Keystrokes / 10, Keystrokes, backspace);
    AState.PauseTiming();
    Report(AState, first, last);
    model.reset();
    AState.ResumeTiming();
  }
}
BENCHMARK(BM_BackspaceThroughCommands)
    ->Arg(DocumentLength)
    ->Arg(4 * DocumentLength)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
