// Bold on and off again over a whole document of many differently coloured
// runs, the way the bold command does it: the runs at the ends split, every
// run takes the value, neighbours that became alike join. The time must grow
// with the number of runs and no faster, and switching bold off must give
// the document back its run count. Reported: time per run (s/run, inverted
// rate) and the run counts before and after.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RunPropertyModifier.h"

namespace zendrel::bench {
namespace {

constexpr int32_t RunLength = 20;
constexpr int32_t ParagraphLength = 1000;

// ARunCount runs of RunLength characters, every other one red, in
// paragraphs of ParagraphLength characters.
std::unique_ptr<TdxDocumentModel> ColouredDocument(int32_t ARunCount) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* table = model->MainPieceTable();
  const int64_t length = int64_t(ARunCount) * RunLength;
  const String line(size_t(ParagraphLength - 1), u'x');
  model->BeginUpdate();
  int32_t position = 0;
  while (position + ParagraphLength <= length) {
    table->InsertText(position, line, false);
    table->InsertParagraph(position + ParagraphLength - 1, false);
    position += ParagraphLength;
  }
  for (int32_t start = 0; start + RunLength <= position; start += 2 * RunLength)
    table->SetForeColor(start, RunLength, 0xFFFF0000);
  model->EndUpdate();
  model->History()->Clear();
  return model;
}

void BM_BoldOnAndOffOverTheWholeDocument(benchmark::State& AState) {
  std::unique_ptr<TdxDocumentModel> model = ColouredDocument(int32_t(AState.range(0)));
  TdxPieceTable* table = model->MainPieceTable();
  const int32_t length = table->DocumentEndLogPosition() + 1;
  const int32_t runsBefore = table->Runs()->Count();
  int32_t runsAfter = 0;
  for (auto _ : AState) {
    table->ApplyCharacterFormatting(0, length, CreateRunFontBoldModifier(true).get());
    table->ApplyCharacterFormatting(0, length, CreateRunFontBoldModifier(false).get());
    AState.PauseTiming();
    runsAfter = table->Runs()->Count();
    if (runsAfter != runsBefore)
      AState.SkipWithError("the run count changed");
    model->History()->Clear();
    AState.ResumeTiming();
  }
  AState.counters["run"] =
      benchmark::Counter(double(runsBefore) * double(AState.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  AState.counters["RunsBefore"] = runsBefore;
  AState.counters["RunsAfter"] = runsAfter;
}
BENCHMARK(BM_BoldOnAndOffOverTheWholeDocument)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
