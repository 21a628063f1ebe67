// Pasting HTML through the clipboard: the generated document's body of 25,
// 50 and 100 pages as the "HTML Format" data a browser puts there (a header
// of byte offsets, the page, the fragment between its marks), pasted into
// an empty document. The rate (bytes per second) should stay flat as the
// fragment grows, so the paste is linear in its size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/model/DocumentModel.h"
#include "engine/model/PasteSource.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "formats/html/HtmlClipboard.h"
#include "formats/html/HtmlFormat.h"
#include "platform/core/Construct.h"
#include "platform/desktop/Clipboard.h"
#include "tests/engine/layout/GeneratedDocument.h"

namespace zendrel::bench {
namespace {

// The page with the offsets of the HTML and of the body's content, in
// bytes, as the clipboard holds it.
std::vector<uint8_t> ClipboardHtml(int32_t APages) {
  const std::string page = test::GenerateDocumentHtml(APages, 17);
  const std::string open = "<body>";
  const size_t body = page.find(open) + open.size();
  const size_t close = page.rfind("</body>");
  const std::string start = "<!--StartFragment-->";
  const std::string end = "<!--EndFragment-->";
  const std::string html =
      page.substr(0, body) + start + page.substr(body, close - body) + end + page.substr(close);
  const auto header = [&](size_t AHtml) {
    char text[160];
    const size_t from = AHtml + body + start.size();
    std::snprintf(text, sizeof text,
                  "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\n"
                  "EndFragment:%010zu\r\n",
                  AHtml, AHtml + html.size(), from, from + (close - body));
    return std::string(text);
  };
  const std::string data = header(header(0).size()) + html;
  return {data.begin(), data.end()};
}

void BM_HtmlClipboardPaste(benchmark::State& AState) {
  RegisterHtmlFormat();
  const std::vector<uint8_t> data = ClipboardHtml(int32_t(AState.range(0)));
  Clipboard& clipboard = SystemClipboard();
  clipboard.Open();
  clipboard.Clear();
  clipboard.SetData(ClipboardFormat::Html, data);
  clipboard.Close();
  IntfPtr<TdxClipboardPasteSource> source(new TdxClipboardPasteSource);
  int32_t paragraphs = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    AState.ResumeTiming();
    TdxPieceTablePasteHtmlClipboardDataCommand command(document->MainPieceTable());
    command.SetPasteSource(source.Get());
    command.Execute();
    paragraphs = document->MainPieceTable()->Paragraphs()->Count();
    AState.PauseTiming();
    document.reset();
    AState.ResumeTiming();
  }
  UnregisterHtmlFormat();
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) *
                           static_cast<int64_t>(data.size()));
  AState.counters["data_MB"] = static_cast<double>(data.size()) / (1 << 20);
  AState.counters["paragraphs"] = paragraphs;
}
BENCHMARK(BM_HtmlClipboardPaste)
    ->ArgName("pages")
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
