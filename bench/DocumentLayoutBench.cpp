// Primary and secondary layout of generated documents of 17, 170 and 1 700
// pages (headings, mixed character formatting, bulleted and multilevel
// numbered lists), single-threaded, with the fake fonts and with the Qt
// measurer on Liberation Sans: time and allocated bytes per page should stay
// flat. A character typed on page 5 lays out again from its paragraph only,
// so the time until page 5 is complete again must not grow with the
// document. The longest suspension of the worker while it lays out is the
// latency the user interface sees.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "platform/drawing/QtFontBackend.h"
#include "tests/engine/layout/FormattingTestSupport.h"
#include "tests/engine/layout/GeneratedDocument.h"

namespace zendrel {
namespace {

const char16_t* const LiberationSansFile =
    u"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr uint32_t Seed = 26;

class QtFontsModel : public TdxDocumentModel {
public:
  using TdxDocumentModel::TdxDocumentModel;
  TdxFontCache Fonts{TdxDocumentLayoutUnit::Document, 96,
                     std::make_unique<QtFontBackend>(std::vector<String>{LiberationSansFile})};
  TdxFontCache* FontCache() override { return &Fonts; }
};

// A generated document and the measurer, layout and formatting controller
// of one view over it.
template <class TModel>
struct LayoutFixture {
  bool Registered = test::RegisterLayoutBoxes();
  std::unique_ptr<TModel> Model = Construct<TModel>(96.0f, 96.0f);
  TdxGdiBoxMeasurer Measurer{Model.get(), nullptr};
  IntfPtr<TdxExplicitBoxMeasurerProvider> Provider{new TdxExplicitBoxMeasurerProvider(&Measurer)};
  std::unique_ptr<TdxDocumentLayout> Layout =
      std::make_unique<TdxDocumentLayout>(Model.get(), Provider.Get());
  std::unique_ptr<test::TestFormattingController> Controller;
  std::unique_ptr<TdxDocumentFormatter> Formatter;

  LayoutFixture(int32_t APages, const String& AFontName, bool ATables = false) {
    Measurer.SetPieceTable(Model->MainPieceTable());
    test::GenerateDocument(*Model, APages, Seed, AFontName);
    if (ATables)
      test::AddGeneratedTables(*Model, Seed);
  }
  TdxPieceTable* Table() const { return Model->MainPieceTable(); }
  void NewController() {
    Formatter.reset();
    Controller.reset();
    Controller = Construct<test::TestFormattingController>(Layout.get(), Table());
    Formatter = Construct<TdxDocumentFormatter>(Controller.get());
  }
  // Out of date, so the character pass runs again.
  void InvalidateBoxes() {
    TdxSimpleParagraphCollection* paragraphs = Table()->Paragraphs();
    for (int32_t i = 0; i < paragraphs->Count(); ++i)
      paragraphs->GetItem(i)->BoxCollection()->InvalidateBoxes();
  }
  bool LayOut() {
    if (!test::FormatToEnd(*Formatter, 100000000))
      return false;
    TdxParagraphFinalFormatter(Layout.get()).FormatPages(Layout->Pages());
    return true;
  }
};

template <class TModel>
void LayoutDocument(benchmark::State& AState, const String& AFontName, bool ATables = false) {
  LayoutFixture<TModel> fixture(int32_t(AState.range(0)), AFontName, ATables);
  int32_t pages = 0;
  // Of the first layout: later ones find the measuring caches filled and
  // allocate less, and small documents run more iterations than large
  // ones, so the figures compare across sizes only for the same iteration.
  int64_t bytes = -1;
  for (auto _ : AState) {
    AState.PauseTiming();
    fixture.InvalidateBoxes();
    fixture.NewController();
    const int64_t before = bench::AllocatedBytes();
    AState.ResumeTiming();
    if (!fixture.LayOut()) {
      AState.SkipWithError("layout did not end");
      return;
    }
    AState.PauseTiming();
    if (bytes < 0)
      bytes = bench::AllocatedBytes() - before;
    pages = fixture.Layout->Pages()->Count();
    AState.ResumeTiming();
  }
  AState.counters["pages"] = pages;
  AState.counters["pages_per_s"] =
      benchmark::Counter(double(pages) * double(AState.iterations()), benchmark::Counter::kIsRate);
  AState.counters["alloc_bytes_per_page"] = double(bytes) / std::max(pages, 1);
}

void BM_LayoutDocumentFakeFonts(benchmark::State& AState) {
  LayoutDocument<test::FakeFontsModel>(AState, String());
}
BENCHMARK(BM_LayoutDocumentFakeFonts)->Arg(17)->Arg(170)->Arg(1700)->Unit(benchmark::kMillisecond);

// About one page in three a table, some nested, some merged.
void BM_LayoutDocumentWithTablesFakeFonts(benchmark::State& AState) {
  LayoutDocument<test::FakeFontsModel>(AState, String(), true);
}
BENCHMARK(BM_LayoutDocumentWithTablesFakeFonts)
    ->Arg(17)
    ->Arg(170)
    ->Arg(1700)
    ->Unit(benchmark::kMillisecond);

// One table of 1 000 or 10 000 rows of three cells, over about 20 and 200
// pages: time linear in rows. Formatter steps per table row count the rows
// laid out again after a rollback at each page end: they must stay flat.
void BM_LayoutLongTable(benchmark::State& AState) {
  const auto rows = int32_t(AState.range(0));
  LayoutFixture<test::FakeFontsModel> fixture(0, String());
  TdxPieceTable* table = fixture.Table();
  fixture.Model->BeginUpdate();
  table->InsertTable(0, rows, 3, 1800);
  fixture.Model->EndUpdate();
  int64_t steps = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    fixture.InvalidateBoxes();
    fixture.NewController();
    AState.ResumeTiming();
    steps = 0;
    while (fixture.Formatter->FormatNextRow().FormattingProcess != TdxFormattingProcess::Finish)
      if (++steps > 100000000) {
        AState.SkipWithError("layout did not end");
        return;
      }
    TdxParagraphFinalFormatter(fixture.Layout.get()).FormatPages(fixture.Layout->Pages());
  }
  AState.counters["pages"] = fixture.Layout->Pages()->Count();
  AState.counters["steps_per_row"] = double(steps) / rows;
  AState.SetComplexityN(rows);
}
BENCHMARK(BM_LayoutLongTable)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// ADepth tables of one cell, each nested in the one above, built in code
// (no reader caps the depth there): time linear in the depth. The deepest
// level is the one a nesting built by editing must survive in the
// optimised build without overflowing the stack.
void BM_LayoutNestedTables(benchmark::State& AState) {
  const auto depth = int32_t(AState.range(0));
  LayoutFixture<test::FakeFontsModel> fixture(0, String());
  TdxPieceTable* table = fixture.Table();
  fixture.Model->BeginUpdate();
  for (int32_t i = 0; i < depth; ++i)
    table->InsertTable(0, 1, 1);
  fixture.Model->EndUpdate();
  for (auto _ : AState) {
    AState.PauseTiming();
    fixture.InvalidateBoxes();
    fixture.NewController();
    AState.ResumeTiming();
    if (!fixture.LayOut()) {
      AState.SkipWithError("layout did not end");
      return;
    }
  }
  AState.counters["pages"] = fixture.Layout->Pages()->Count();
  AState.SetComplexityN(depth);
}
BENCHMARK(BM_LayoutNestedTables)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(2000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_LayoutDocumentLiberationSans(benchmark::State& AState) {
  if (!std::filesystem::exists(std::filesystem::path(LiberationSansFile))) {
    AState.SkipWithError("Liberation Sans is not installed");
    return;
  }
  LayoutDocument<QtFontsModel>(AState, u"Liberation Sans");
}
BENCHMARK(BM_LayoutDocumentLiberationSans)
    ->Arg(17)
    ->Arg(170)
    ->Arg(1700)
    ->Unit(benchmark::kMillisecond);

// From the change to page 5 complete again: ResetFrom, then steps until a
// sixth page starts.
void BM_TypedCharacterOnPage5(benchmark::State& AState) {
  LayoutFixture<test::FakeFontsModel> fixture(int32_t(AState.range(0)), String());
  fixture.NewController();
  fixture.LayOut();
  TdxPieceTable* table = fixture.Table();
  TdxPageCollection* pages = fixture.Layout->Pages();
  if (pages->Count() < 7) {
    AState.SkipWithError("the document is too short");
    return;
  }
  int64_t steps = 0;
  for (auto _ : AState) {
    const TdxDocumentModelPosition pageStart = pages->GetItem(4)->GetFirstPosition(table);
    const int32_t changed = pageStart.ParagraphIndex() + 1;
    TdxSimpleParagraph* paragraph = table->Paragraphs()->GetItem(changed);
    fixture.Model->BeginUpdate();
    table->InsertText(paragraph->LogPosition() + 1, u"x", false);
    fixture.Model->EndUpdate();
    TdxDocumentModelPosition from = TdxDocumentModelPosition::FromParagraphStart(table, changed);
    fixture.Controller->ResetFrom(from, false);
    if (from.ParagraphIndex() != changed) {
      AState.SkipWithError("layout restarted before the changed paragraph");
      return;
    }
    fixture.Formatter->SetParagraphIndex(changed - 1);
    fixture.Formatter->ChangeState(TdxDocumentFormatterStateType::BeginParagraphFormatting);
    while (pages->Count() < 6 || !pages->GetItem(4)->PrimaryFormattingComplete()) {
      fixture.Formatter->FormatNextRow();
      ++steps;
    }
    AState.PauseTiming();
    test::FormatToEnd(*fixture.Formatter, 100000000);
    AState.ResumeTiming();
  }
  AState.counters["steps"] = double(steps) / double(std::max<int64_t>(AState.iterations(), 1));
}
BENCHMARK(BM_TypedCharacterOnPage5)
    ->Arg(17)
    ->Arg(170)
    ->Arg(1700)
    ->Iterations(10)
    ->Unit(benchmark::kMicrosecond);

// The UI thread suspends and resumes the worker over and over while it lays
// out 170 pages; the longest suspension is one row of work at most.
void BM_SuspendWhileTheWorkerLaysOut(benchmark::State& AState) {
  using Clock = std::chrono::steady_clock;
  double longest = 0;
  int64_t suspensions = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    LayoutFixture<test::FakeFontsModel> fixture(170, String());
    fixture.Controller =
        Construct<test::TestFormattingController>(fixture.Layout.get(), fixture.Table());
    auto background =
        Construct<TdxBackgroundFormatter>(fixture.Controller.get(), TdxCommentPadding());
    background->Start();
    AState.ResumeTiming();
    for (;;) {
      const Clock::time_point start = Clock::now();
      background->SuspendWorkThread();
      longest = std::max(longest,
                         std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      ++suspensions;
      const bool complete = background->IsPrimaryLayoutComplete(background->CurrentPosition());
      background->ResumeWorkThread();
      if (complete)
        break;
    }
    AState.PauseTiming();
    background.reset();
    AState.ResumeTiming();
  }
  AState.counters["longest_suspend_us"] = longest;
  AState.counters["suspensions"] = double(suspensions);
}
BENCHMARK(BM_SuspendWhileTheWorkerLaysOut)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel
