// Reading HTML: the generated document (paragraphs and headings with bold,
// italic, size and font switches every few words) of 200, 400 and 800
// pages through the importer. The rate (bytes per second) should stay flat
// as the file grows, so the time is linear; beside it the file size, the
// model left behind and the peak of what the reading holds on top of the
// model, per byte of file (the goal: below 3). Nested and out-of-order tags
// and many classes against many rules, tables of many rows and one picture
// address used many times, at n and 10n: ten times the input should cost at
// most 11 times the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/model/DocumentModel.h"
#include "formats/html/HtmlImporter.h"
#include "platform/core/Construct.h"
#include "platform/io/Stream.h"
#include "tests/engine/layout/GeneratedDocument.h"

namespace zendrel::bench {
namespace {

void ReportReading(benchmark::State& AState, const std::string& AHtml) {
  int64_t transient = 0;
  int64_t model = 0;
  for (auto _ : AState) {
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    MemoryStream stream(std::vector<uint8_t>(AHtml.begin(), AHtml.end()));
    const int64_t before = LiveBytes();
    ResetPeakLiveBytes();
    TdxHtmlImporter importer(document.get(), nullptr);
    importer.Import(&stream);
    model = LiveBytes() - before;
    transient = std::max(transient, PeakLiveBytes() - LiveBytes());
  }
  const auto size = static_cast<double>(AHtml.size());
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) *
                           static_cast<int64_t>(AHtml.size()));
  AState.counters["file_MB"] = size / (1 << 20);
  AState.counters["model_MB"] = static_cast<double>(model) / (1 << 20);
  AState.counters["peak_over_model_per_file_byte"] = static_cast<double>(transient) / size;
}

void BM_HtmlImport(benchmark::State& AState) {
  ReportReading(AState, test::GenerateDocumentHtml(200 * int32_t(AState.range(0)), 17));
}
BENCHMARK(BM_HtmlImport)
    ->ArgName("x200pages")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);

// I as six digits: names and texts of one width, so ten times the count is
// ten times the bytes.
std::string Numbered(const char* APrefix, int32_t AIndex) {
  char text[24];
  std::snprintf(text, sizeof text, "%s%06d", APrefix, static_cast<int>(AIndex));
  return text;
}

void BM_HtmlImportHostile(benchmark::State& AState) {
  const int32_t n = int32_t(AState.range(1));
  std::string html;
  switch (AState.range(0)) {
  case 0: // nested, closed in the wrong order
    for (int32_t i = 0; i < n; ++i)
      html += "<b><i>";
    html += "x";
    for (int32_t i = 0; i < n; ++i)
      html += "</b>";
    break;
  case 1: // classes against rules
    html = "<style>";
    for (int32_t i = 0; i < n / 10; ++i)
      html += Numbered(".c", i) + " {color:red}";
    html += "</style>";
    for (int32_t p = 0; p < 10; ++p) {
      html += "<p class=\"";
      for (int32_t i = 0; i < n; ++i)
        html += Numbered("k", i) + " ";
      html += "\">t</p>";
    }
    break;
  case 3: // a table of n rows
    html = "<table>";
    for (int32_t i = 0; i < n; ++i)
      html += "<tr><td>" + Numbered("r", i) + "<td>x</tr>";
    html += "</table>";
    break;
  case 4: // one picture address used n times: one fetch
    for (int32_t i = 0; i < n; ++i)
      html += "<img src=same.png>";
    break;
  default: // style text of many elements
    html = "<style>";
    for (int32_t i = 0; i < n; ++i)
      html += Numbered("p.c", i) + " {color:red} <!-- x -->";
    html += "</style><p>t";
    break;
  }
  ReportReading(AState, html);
}
BENCHMARK(BM_HtmlImportHostile)
    ->ArgNames({"kind", "n"})
    ->Args({0, 10000})
    ->Args({0, 100000})
    ->Args({1, 1000})
    ->Args({1, 10000})
    ->Args({2, 1000})
    ->Args({2, 10000})
    ->Args({3, 10000})
    ->Args({3, 100000})
    ->Args({4, 10000})
    ->Args({4, 100000})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
