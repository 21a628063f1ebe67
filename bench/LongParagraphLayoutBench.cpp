// Laying out one paragraph of 2 and 20 MB of words and spaces, with no
// paragraph mark before its end, on the layout worker as the editor does
// (primary and final formatting), with the fake fonts. The rate (characters
// per second of wall time: the worker lays out) should stay flat, so the
// cost is linear in the paragraph's length. Beside it what the layout holds
// on top of the model, at its peak and once laid out, per character. The
// paragraph's boxes are measured a batch at a time and leave it with the
// pages the layout is done with, which pack: both stay a few bytes a
// character, where a paragraph that kept every measured box held about 20.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/Page.h"
#include "platform/core/BlockArray.h"
#include "tests/engine/layout/FormattingTestSupport.h"

namespace zendrel::bench {
namespace {

// Words of 2 to 11 letters, each with its space, to ACharacters.
String Words(int64_t ACharacters) {
  static const char16_t* const words[] = {u"lorem", u"ipsum",       u"dolor", u"sit",
                                          u"amet",  u"consectetur", u"elit",  u"sed",
                                          u"do",    u"eiusmod",     u"tempor"};
  String result;
  result.reserve(static_cast<size_t>(ACharacters) + 16);
  for (size_t i = 0; static_cast<int64_t>(result.size()) < ACharacters; ++i) {
    result += words[i % std::size(words)];
    result += u' ';
  }
  result.resize(static_cast<size_t>(ACharacters));
  return result;
}

int64_t InUse() {
  return LiveBytes() + LargeBlockBytesInUse();
}

void BM_LayOutOneLongParagraph(benchmark::State& AState) {
  const int64_t characters = AState.range(0) * 1024 * 1024;
  int64_t peak = 0;
  int64_t kept = 0;
  int32_t pages = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    auto model = std::make_unique<test::FormattingModel>();
    model->PlainFirstParagraph();
    {
      const String text = Words(characters);
      model->Add({text.c_str()});
    }
    auto controller = model->NewController();
    const int64_t before = InUse();
    ResetPeakLiveBytes();
    AState.ResumeTiming();
    auto background = Construct<TdxBackgroundFormatter>(controller.get(), TdxCommentPadding());
    background->Start();
    background->WaitForPrimaryLayoutComplete();
    background->WaitForSecondaryLayoutReachesPosition(
        TdxDocumentModelPosition::FromDocumentEnd(model->PieceTable()));
    AState.PauseTiming();
    {
      TdxWorkThreadSuspension suspension(background.get());
      pages = controller->PageController()->Pages()->Count();
      kept = InUse() - before;
      // The counter sees the small blocks' peak; the large ones in use now.
      peak = std::max(peak, PeakLiveBytes() - LiveBytes() + kept);
    }
    background.reset();
    controller.reset();
    model.reset();
    AState.ResumeTiming();
  }
  AState.SetItemsProcessed(static_cast<int64_t>(AState.iterations()) * characters);
  AState.counters["pages"] = pages;
  AState.counters["layout_peak_bytes_per_char"] = double(peak) / double(characters);
  AState.counters["layout_kept_bytes_per_char"] = double(kept) / double(characters);
}
BENCHMARK(BM_LayOutOneLongParagraph)
    ->Arg(2)
    ->Arg(20)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
