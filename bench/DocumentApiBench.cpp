// The document API over a long document: reading FontBold over the whole
// text, and setting it and applying. The range object reads the runs once
// and Apply writes them once, so both should grow linearly with the number
// of runs, and the apply should be one undo step. Documents of 12.5 k, 25 k
// and 50 k runs of 20 characters (50 k runs: 1 M characters), alternately
// bold and italic, loaded from RTF before timing. Reported: the time per
// pass and per run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/api/CharacterApi.h"
#include "engine/api/SubDocument.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/server/DocumentServer.h"
#include "engine/server/InternalDocumentServer.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/core/StringUtils.h"

namespace zendrel::bench {
namespace {

constexpr int32_t DocumentApiRunLength = 20;

// A served document of ARuns runs in paragraphs of 100 runs.
struct TApiBenchDocument {
  IntfPtr<TdxInternalRichEditDocumentServer> Container;
  TdxNativeDocument* Document = nullptr;
  int32_t Length = 0;

  explicit TApiBenchDocument(int32_t ARuns) {
    static const bool registered = [] {
      RegisterRtfFormat();
      RegisterDocumentApi();
      return true;
    }();
    (void)registered;
    Container = TdxInternalRichEditDocumentServer::Create();
    std::string rtf = "{\\rtf1 ";
    const std::string text(DocumentApiRunLength - 1, 'x');
    for (int32_t i = 0; i < ARuns; ++i) {
      rtf += i % 2 ? "{\\i " : "{\\b ";
      rtf += text;
      rtf += i % 100 == 99 ? "}\\par " : " }";
    }
    rtf += "}";
    TdxDocumentModel* model = Container->InnerServer()->GetDocumentModel();
    dynamic_cast<TdxInternalAPI*>(model->InternalAPI())->SetRtfText(FromUtf8(rtf));
    Document = dynamic_cast<TdxNativeDocument*>(Container->InnerServer()->NativeDocument());
    Length = model->MainPieceTable()->DocumentEndLogPosition();
  }
};

void BM_DocumentApiReadFontBold(benchmark::State& AState) {
  TApiBenchDocument document(static_cast<int32_t>(AState.range(0)));
  for (auto _ : AState) {
    TdxNativeCharacterProperties properties(document.Document, 0, document.Length);
    std::optional<bool> bold = properties.FontBold();
    benchmark::DoNotOptimize(bold);
    if (bold.has_value())
      AState.SkipWithError("mixed runs read a common value");
  }
  AState.counters["run"] =
      benchmark::Counter(static_cast<double>(AState.iterations() * AState.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DocumentApiReadFontBold)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

void BM_DocumentApiSetFontBoldAndApply(benchmark::State& AState) {
  TApiBenchDocument document(static_cast<int32_t>(AState.range(0)));
  TdxDocumentHistory* history = document.Document->DocumentModel()->History();
  for (auto _ : AState) {
    const int32_t before = history->CurrentIndex();
    IntfPtr<IdxRichEditCharacterProperties> properties =
        document.Document->BeginUpdateCharacters(0, document.Length);
    properties->SetFontBold(true);
    document.Document->EndUpdateCharacters(properties.Get());
    AState.PauseTiming();
    if (history->CurrentIndex() != before + 1) {
      AState.SkipWithError("the apply was not one undo step");
      break;
    }
    history->Undo();
    AState.ResumeTiming();
  }
  AState.counters["run"] =
      benchmark::Counter(static_cast<double>(AState.iterations() * AState.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DocumentApiSetFontBoldAndApply)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
