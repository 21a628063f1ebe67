// One batch that inserts many runs of mixed scripts, as a paste does, and
// the character-set split at its end. Each run holds a Latin word and a word
// of another script (Cyrillic, CJK and Arabic by turns), so the split cuts
// every run in two and gives the second half the font of its script. The
// runs go in after the last one, as a reader inserts them, or each before
// the one inserted before it, which moves every run already waiting for the
// split. Either way the time should grow linearly with the runs. The fonts
// are a double: every font shows ASCII, each other script has a font of
// its own.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "platform/core/Construct.h"
#include "platform/drawing/FontCache.h"

namespace zendrel::bench {
namespace {

class ScriptFonts : public TdxFontCache {
public:
  ScriptFonts() : TdxFontCache(TdxDocumentLayoutUnit::Pixel, 96) {}

  static const char16_t* FontOf(Char c) {
    if (c >= 0x0400 && c <= 0x04FF)
      return u"Cyr";
    if (c >= 0x0600 && c <= 0x06FF)
      return u"Arabic";
    if (c >= 0x4E00 && c <= 0x9FFF)
      return u"CJK";
    return nullptr;
  }
  bool CanShowCharacter(const String& AFontName, Char c) override {
    const char16_t* font = FontOf(c);
    return c < 0x80 || (font && AFontName == font);
  }
  String GetSubstituteFontName(const String& AFontName, Char c) override {
    const char16_t* font = FontOf(c);
    return font ? String(font) : AFontName;
  }
};

class ScriptModel : public TdxDocumentModel {
public:
  using TdxDocumentModel::TdxDocumentModel;

  ScriptFonts Fonts;
  bool UseFontSubstitution() const override { return true; }
  TdxFontCache* FontCache() override { return &Fonts; }
};

const char16_t* const Words[] = {u"alpha \u0436\u0438\u0437\u043D\u044C ",
                                 u"beta \u4E2D\u6587\u5B57 ", u"gamma \u0643\u0644\u0645\u0629 "};

void BM_BatchOfMixedScriptRuns(benchmark::State& AState) {
  const int32_t runs = int32_t(AState.range(0));
  const bool atFront = AState.range(1) != 0;
  int32_t runCount = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    auto model = Construct<ScriptModel>(96.0f, 96.0f);
    TdxPieceTable* main = model->MainPieceTable();
    AState.ResumeTiming();
    model->BeginUpdate();
    int32_t end = 0;
    for (int32_t i = 0; i < runs; ++i) {
      const String word = Words[i % 3];
      main->InsertTextCore(0, atFront ? 0 : end, word, false);
      // Each word a run of its own, as a reader's runs of other formatting.
      model->ResetMerging();
      end += int32_t(word.size());
    }
    model->EndUpdate();
    AState.PauseTiming();
    runCount = main->Runs()->Count();
    model.reset();
    AState.ResumeTiming();
  }
  AState.counters["RunsAfterSplit"] = double(runCount);
  AState.SetComplexityN(runs);
  AState.SetItemsProcessed(AState.iterations() * runs);
}
BENCHMARK(BM_BatchOfMixedScriptRuns)
    ->ArgNames({"runs", "atFront"})
    ->Args({5000, 0})
    ->Args({50000, 0})
    ->Args({5000, 1})
    ->Args({50000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
