// Updating every field of generated documents of 1 000 and 10 000 fields
// (SEQ, DATE, IF over MERGEFIELD, DOCVARIABLE, PAGE and PAGEREF, one
// paragraph each) reports the time per field, which must stay flat: a
// field's children are found by range, the SEQ counters are filled once and
// the document is laid out once per update.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/layout/DocumentLayoutService.h"
#include "engine/model/MailMergeProperties.h"
#include "tests/engine/fields/FieldCalculationSupport.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel::bench {
namespace {

// Six fields a group, the bookmark of the PAGEREF fields in the first.
std::unique_ptr<test::FakeFontsModel> FieldDocument(int32_t AFields) {
  auto model = Construct<test::FakeFontsModel>(96.0f, 96.0f);
  model->Variables()->Add(u"v", TValue(u"variable"));
  TdxPieceTable* main = model->MainPieceTable();
  main->SetShowHiddenText(false);
  int32_t position = 0;
  model->BeginUpdate();
  for (int32_t i = 0; i < AFields; i += 6) {
    position = test::WriteFields(
        main, position,
        u"a {SEQ Figure} {DATE \\@ \"d MMMM yyyy\"} {IF {MERGEFIELD A} = \"x\" \"yes\" \"no\"} "
        u"{DOCVARIABLE v} {PAGE} {PAGEREF first}");
    main->InsertParagraph(position++, false);
  }
  main->CreateBookmark(0, 1, u"first");
  model->EndUpdate();
  return model;
}

void BM_UpdateAllFields(benchmark::State& AState) {
  const auto fields = static_cast<int32_t>(AState.range(0));
  for (auto _ : AState) {
    AState.PauseTiming();
    std::unique_ptr<test::FakeFontsModel> model = FieldDocument(fields);
    AState.ResumeTiming();
    model->MainPieceTable()->FieldUpdater()->UpdateFields(TdxUpdateFieldOperationType::Normal);
    AState.PauseTiming();
    model.reset();
    AState.ResumeTiming();
  }
  AState.counters["s_per_field"] =
      benchmark::Counter(double(fields) * double(AState.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateAllFields)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace zendrel::bench
