// Opening DOCX: the seeded generator's text-and-formatting document (the one
// the RTF benchmark reads, as WordprocessingML zipped by the package
// builder) of 200, 400 and 800 pages, read into the model on one thread.
// The goal: the 200-page document well under a second, the time linear in
// the size (the rate stays flat), and the peak of what the reading holds
// on top of the model at most three times the finished model. The time is
// split into unzipping the main part, parsing its XML (every node and the
// attributes the destinations read) and the rest, building the model; the
// RTF reader's time on the same document stands beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/model/DocumentModel.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/xml/XmlReader.h"
#include "formats/zip/ZipUtils.h"
#include "platform/Construct.h"
#include "platform/Stream.h"
#include "tests/engine/layout/GeneratedDocument.h"
#include "tests/support/DocxPackageBuilder.h"

namespace zendrel::bench {
namespace {

constexpr int32_t DocxPagesPerUnit = 200;
constexpr uint32_t DocxSeed = 17;

const std::vector<uint8_t>& DocxPackage(int32_t AUnits) {
  static std::vector<std::vector<uint8_t>> packages(8);
  std::vector<uint8_t>& package = packages[static_cast<size_t>(AUnits)];
  if (package.empty())
    package =
        test::DocxPackageBuilder()
            .Document(test::GenerateDocumentWordprocessingML(DocxPagesPerUnit * AUnits, DocxSeed))
            .Build();
  return package;
}

void BM_DocxOpen(benchmark::State& AState) {
  RegisterDocxFormat();
  const std::vector<uint8_t>& package = DocxPackage(int32_t(AState.range(0)));
  int64_t model = 0;
  int64_t transient = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    MemoryStream stream(package);
    const int64_t before = LiveBytes();
    ResetPeakLiveBytes();
    AState.ResumeTiming();
    TdxOpenXmlImporter importer(document.get(), nullptr);
    importer.Import(&stream);
    AState.PauseTiming();
    model = LiveBytes() - before;
    transient = std::max(transient, PeakLiveBytes() - LiveBytes());
    AState.ResumeTiming();
  }
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) *
                           static_cast<int64_t>(package.size()));
  AState.counters["package_MB"] = static_cast<double>(package.size()) / (1 << 20);
  AState.counters["model_MB"] = static_cast<double>(model) / (1 << 20);
  AState.counters["peak_over_model"] =
      model > 0 ? static_cast<double>(transient) / static_cast<double>(model) : 0;
}
BENCHMARK(BM_DocxOpen)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The first share: the main part inflated.
void BM_DocxUnzip(benchmark::State& AState) {
  const std::vector<uint8_t>& package = DocxPackage(1);
  for (auto _ : AState) {
    MemoryStream stream(package);
    TdxZIPStreamReader reader(&stream, false);
    MemoryStream part;
    reader.Extract(u"word/document.xml", part);
    benchmark::DoNotOptimize(part.Size());
  }
}
BENCHMARK(BM_DocxUnzip)->Unit(benchmark::kMillisecond);

// The second share: the part's XML walked as the destinations walk it.
void BM_DocxParse(benchmark::State& AState) {
  const std::string xml = test::GenerateDocumentWordprocessingML(DocxPagesPerUnit, DocxSeed);
  const std::vector<uint8_t> bytes(xml.begin(), xml.end());
  const String w = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";
  for (auto _ : AState) {
    MemoryStream stream(bytes);
    TdxXmlReaderSettings settings;
    settings.SetIgnoreWhitespace(true);
    settings.SetIgnoreComments(true);
    std::unique_ptr<TdxXmlReader> reader = settings.CreateReader(&stream);
    int64_t seen = 0;
    while (reader->Read()) {
      if (reader->NodeType() == TdxXmlNodeType::Element)
        seen += static_cast<int64_t>(reader->LocalName().size() +
                                     reader->GetAttribute(u"val", w).size());
      else if (reader->NodeType() == TdxXmlNodeType::Text)
        seen += static_cast<int64_t>(reader->ActualValue().size());
    }
    benchmark::DoNotOptimize(seen);
  }
}
BENCHMARK(BM_DocxParse)->Unit(benchmark::kMillisecond);

// The RTF reader on the same generated document.
void BM_DocxSameDocumentAsRtf(benchmark::State& AState) {
  CreateRtfKeywordTables();
  const std::string rtf = test::GenerateDocumentRtf(DocxPagesPerUnit, DocxSeed);
  for (auto _ : AState) {
    AState.PauseTiming();
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    AState.ResumeTiming();
    TdxRtfImporter importer(document.get(), nullptr);
    importer.Import(&stream);
  }
}
BENCHMARK(BM_DocxSameDocumentAsRtf)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
