// The editor's language services at the sizes users reach. Hyphenating a
// large English word list with Debian's converted patterns must run at a
// million words a second or more; libhyphen's rate on the same words over
// the same patterns is reported beside it. A space typed at the end of a
// paragraph of up to a million characters without separators must be
// looked at by autocorrect in well under a millisecond, whatever the
// paragraph's length. Checking the visible pages with a word-list checker
// after an edit must not grow with the document, from 10 to 1 000 pages.
#include <benchmark/benchmark.h>

#include <hyphen.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/control/Hyphenator.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/AutoCorrectService.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "platform/io/Stream.h"
#include "tests/engine/control/ControlTestSupport.h"
#include "tests/engine/control/HyphenationTestSupport.h"
#include "tests/engine/control/SpellCheckerTestSupport.h"

namespace zendrel::bench {
namespace {

constexpr size_t HyphenationWords = 100000;

void BM_HyphenateEnglishWords(benchmark::State& AState) {
  const std::vector<uint8_t> patterns = test::ConvertedEnglishPatterns();
  if (patterns.empty()) {
    AState.SkipWithError("no English patterns installed");
    return;
  }
  MemoryStream stream(patterns);
  TdxHyphenator hyphenator(&stream);
  std::vector<String> words;
  for (const std::string& word : test::EnglishWords(HyphenationWords))
    words.push_back(FromUtf8(word));
  size_t breaks = 0;
  for (auto _ : AState)
    for (const String& word : words)
      breaks += hyphenator.Hyphenate(word).size();
  benchmark::DoNotOptimize(breaks);
  AState.counters["words/s"] = benchmark::Counter(static_cast<double>(words.size()) *
                                                      static_cast<double>(AState.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HyphenateEnglishWords)->Unit(benchmark::kMillisecond);

// libhyphen over the same patterns and words, minimums 2 and 3.
void BM_LibhyphenEnglishWords(benchmark::State& AState) {
  HyphenDict* dict = hnj_hyphen_load(test::EnglishHyphenationPatternsFile());
  if (!dict) {
    AState.SkipWithError("no English patterns installed");
    return;
  }
  const std::vector<std::string> words = test::EnglishWords(HyphenationWords);
  std::vector<char> hyphens(256);
  std::vector<char> hyphenated(512);
  size_t breaks = 0;
  for (auto _ : AState)
    for (const std::string& word : words) {
      char** rep = nullptr;
      int* pos = nullptr;
      int* cut = nullptr;
      hnj_hyphen_hyphenate3(dict, word.c_str(), static_cast<int>(word.size()), hyphens.data(),
                            hyphenated.data(), &rep, &pos, &cut, 2, 3, 2, 3);
      breaks += static_cast<size_t>(hyphens[0]);
      free(rep);
      free(pos);
      free(cut);
    }
  benchmark::DoNotOptimize(breaks);
  AState.counters["words/s"] = benchmark::Counter(static_cast<double>(words.size()) *
                                                      static_cast<double>(AState.iterations()),
                                                  benchmark::Counter::kIsRate);
  hnj_hyphen_free(dict);
}
BENCHMARK(BM_LibhyphenEnglishWords)->Unit(benchmark::kMillisecond);

// A paragraph of AState.range(0) letters and a space typed after it, with
// address detection on: what autocorrect looks at for that space.
void BM_AutoCorrectAfterALongParagraph(benchmark::State& AState) {
  test::HeadlessControl control;
  TdxDocumentModel* model = control.Control->DocumentModel();
  model->AutoCorrectOptions()->SetDetectUrls(true);
  TdxPieceTable* main = model->MainPieceTable();
  main->InsertText(0, String(static_cast<size_t>(AState.range(0)), u'a') + u" ", false);
  control.Control->Formatter()->WaitForPrimaryLayoutComplete();
  const int32_t end = main->DocumentEndLogPosition();
  model->BeginUpdate();
  model->Selection()->SetStart(end);
  model->Selection()->SetEnd(end);
  model->EndUpdate();
  IntfPtr<IdxAutoCorrectService> service = model->GetService<IdxAutoCorrectService>();
  // Autocorrect alone: the layout worker waits, as it does inside a typing
  // update.
  control.Control->Formatter()->SuspendWorkThread();
  size_t found = 0;
  for (auto _ : AState)
    found += service->CalculateAutoCorrectInfo().IsNull() ? 0 : 1;
  benchmark::DoNotOptimize(found);
  control.Control->Formatter()->ResumeWorkThread();
}
BENCHMARK(BM_AutoCorrectAfterALongParagraph)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

// AState.range(0) pages of text with a misspelled word in every line; each
// iteration types a word on the first page and paints, which checks what
// the edit left unchecked on the visible pages.
void BM_SpellCheckVisiblePagesAfterAnEdit(benchmark::State& AState) {
  test::WordListSpellChecker checker{{u"the", u"quick", u"brown", u"fox", u"jumps"}};
  test::HeadlessControl control;
  TdxInnerRichEditControl* inner = control.Control.get();
  TdxPieceTable* main = inner->DocumentModel()->MainPieceTable();
  // About 40 short paragraphs a page.
  const int32_t paragraphs = static_cast<int32_t>(AState.range(0)) * 40;
  TdxDocumentModel* model = inner->DocumentModel();
  model->BeginUpdate();
  for (int32_t i = 0; i < paragraphs; ++i) {
    main->InsertText(main->DocumentEndLogPosition(), u"the quick brown fox jumpz", false);
    main->InsertParagraph(main->DocumentEndLogPosition(), false);
  }
  model->EndUpdate();
  inner->Formatter()->WaitForPrimaryLayoutComplete();
  inner->BeginDocumentRendering();
  inner->EndDocumentRendering();
  for (auto _ : AState) {
    main->InsertText(4, u"x", false);
    inner->BeginDocumentRendering();
    inner->EndDocumentRendering();
  }
  AState.counters["checks"] = static_cast<double>(checker.Checks);
}
BENCHMARK(BM_SpellCheckVisiblePagesAfterAnEdit)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
