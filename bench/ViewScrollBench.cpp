// Scrolling the simple view to a page of a document of 10, 100 and 1 000
// pages: the view places only the rows that touch it, so the time should
// stay flat as the document grows (every page still adds its height to
// the scroll range, a step of a few instructions).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "bench/EditorWindowApplication.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "tests/engine/views/ViewTestSupport.h"

namespace zendrel {
namespace {

// A laid-out document of about APages simple-view pages.
struct ScrolledDocument : test::ViewFixture {
  explicit ScrolledDocument(int32_t APages) {
    // A simple-view page holds about 100 rows of this text at 400 pixels.
    AddParagraphs(APages * 100, u"Some words of text");
    Control({400, 300}).FormatAll();
    Control().DrainUIQueue();
  }
};

ScrolledDocument& DocumentOf(int32_t APages) {
  static auto& documents =
      KeptUntilBenchmarksEnd(new std::map<int32_t, std::unique_ptr<ScrolledDocument>>());
  std::unique_ptr<ScrolledDocument>& document = documents[APages];
  if (!document)
    document = std::make_unique<ScrolledDocument>(APages);
  return *document;
}

void BM_ScrollToPage(benchmark::State& state) {
  ScrolledDocument& document = DocumentOf(static_cast<int32_t>(state.range(0)));
  TdxRichEditView* view = document.View();
  const int32_t pages = document.ViewPages()->Count();
  int32_t target = 0;
  for (auto _ : state) {
    view->ScrollToPage(target);
    target = (target + pages / 2 + 1) % pages;
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_ScrollToPage)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zendrel
