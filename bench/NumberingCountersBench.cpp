// The number texts of a long multilevel list asked in document order, as a
// writer asks them: one counters calculator walks the list once, each
// paragraph advancing it by one step, and the counters fill the level's
// pattern. 100 000 paragraphs cycle through levels 0, 1, 2, 1; the time per
// paragraph must stay flat as the list grows.
//
// The first case writes the counters in decimal through one calculator; the
// second asks the full model's paragraphs for their list texts, through the
// piece table's counter cache and the levels' number formats, as the layout
// and plain text do.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/DocumentModel.h"
#include "engine/model/NumberingListCalculatorCache.h"
#include "engine/model/Paragraph.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListCountersCalculator.h"
#include "engine/numbering/NumberingListHelper.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/model/SimpleModelTestSupport.h"
#include "tests/engine/sections/SectionTestSupport.h"

namespace zendrel::bench {
namespace {

constexpr int32_t LevelCycle[] = {0, 1, 2, 1};

struct NumberedDocument {
  std::unique_ptr<test::SectionTestModel> Model = Construct<test::SectionTestModel>();
  std::vector<TdxSimpleParagraph*> Paragraphs;

  explicit NumberedDocument(int32_t AParagraphCount) {
    TdxDefaultNumberingListHelper::InsertNumberingLists(Model.get(), Model->UnitConverter(), 720);
    for (int32_t i = 0; i < AParagraphCount; ++i) {
      auto paragraph =
          static_cast<test::ListTestParagraph*>(Model->MainTable()->AddParagraph({u"x"}));
      paragraph->ListIndex = 2;
      paragraph->Level = LevelCycle[i % 4];
      Paragraphs.push_back(paragraph);
    }
  }
  TdxAbstractNumberingList* List() const { return (*Model->AbstractNumberingLists())[2]; }
};

// The counters in the level's pattern, each in decimal.
String NumberText(const String& APattern, const std::vector<int32_t>& ACounters) {
  String texts[ListLevelCount];
  for (size_t i = 0; i < ACounters.size() && i < ListLevelCount; ++i)
    texts[i] = IntToStr(ACounters[i]);
  return Format(APattern, {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6],
                           texts[7], texts[8]});
}

void BM_NumberTextsInDocumentOrder(benchmark::State& AState) {
  NumberedDocument document(static_cast<int32_t>(AState.range(0)));
  TdxListLevelCollection* levels = document.List()->Levels();
  size_t length = 0;
  for (auto _ : AState) {
    TdxNumberingListCountersCalculator calculator(document.List());
    calculator.BeginCalculateCounters();
    for (TdxSimpleParagraph* paragraph : document.Paragraphs) {
      std::vector<int32_t> counters = calculator.CalculateNextCounters(paragraph);
      const String& pattern = levels->GetItem(paragraph->GetListLevelIndex())
                                  ->ListLevelProperties()
                                  ->DisplayFormatString();
      length += NumberText(pattern, counters).size();
    }
    calculator.EndCalculateCounters();
  }
  benchmark::DoNotOptimize(length);
  AState.counters["paragraph"] = benchmark::Counter(
      static_cast<double>(AState.iterations()) * static_cast<double>(AState.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NumberTextsInDocumentOrder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ParagraphListTextsInDocumentOrder(benchmark::State& AState) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* main = model->MainPieceTable();
  TdxDefaultNumberingListHelper::InsertNumberingLists(model.get(), model->UnitConverter(), 720);
  main->Clear();
  std::vector<TdxParagraph*> paragraphs;
  const auto count = static_cast<int32_t>(AState.range(0));
  for (int32_t i = 0; i < count; ++i)
    paragraphs.push_back(static_cast<TdxParagraph*>(test::AppendTestParagraph(*main, {u"x"})));
  model->BeginUpdate();
  for (int32_t i = 0; i < count; ++i) {
    paragraphs[i]->SetNumberingListIndex(2);
    paragraphs[i]->SetListLevelIndex(LevelCycle[i % 4]);
  }
  model->EndUpdate();
  size_t length = 0;
  for (auto _ : AState) {
    main->CalculatorCache()->Clear();
    for (TdxParagraph* paragraph : paragraphs)
      length += paragraph->GetNumberingListText().size();
  }
  benchmark::DoNotOptimize(length);
  AState.counters["paragraph"] = benchmark::Counter(
      static_cast<double>(AState.iterations()) * static_cast<double>(AState.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParagraphListTextsInDocumentOrder)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
