// Writing WordprocessingML: the XML writer escaping ordinary text into a
// memory stream (goal: 200 MB/s or more), attribute-heavy output as run
// properties on every run make it, written to a stream that only counts bytes
// (reported in MB/s), and the body of the
// generated document at 200, 400 and 800 pages written to a stream that only
// counts bytes. Time and the peak the writing holds should grow linearly
// with the pages; compare with BM_RtfWritePages for the ratio to RTF.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/ExportOptions.h"
#include "formats/docx/OpenXmlExporter.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/xml/XmlWriter.h"
#include "platform/core/Construct.h"
#include "platform/io/Stream.h"
#include "tests/engine/layout/GeneratedDocument.h"

namespace zendrel::bench {
namespace {

// Takes the bytes and keeps only their count.
class CountingStream : public Stream {
public:
  int64_t Read(void*, int64_t) override { return 0; }
  int64_t Write(const void*, int64_t ACount) override {
    FCount += ACount;
    return ACount;
  }
  int64_t Seek(int64_t, SeekOrigin) override { return FCount; }
  void SetSize(int64_t) override {}
  int64_t Count() const { return FCount; }

private:
  int64_t FCount = 0;
};

std::unique_ptr<TdxXmlWriterSettings> DocxSettings() {
  auto settings = std::make_unique<TdxXmlWriterSettings>();
  settings->Indent = false;
  return settings;
}

void BM_XmlEscapeText(benchmark::State& AState) {
  String text;
  while (text.size() < (1u << 20))
    text += u"Ordinary prose with words, commas and the odd \"quote\" in it. ";
  int64_t written = 0;
  for (auto _ : AState) {
    MemoryStream stream;
    auto writer = TdxXmlWriter::Create(stream, DocxSettings());
    writer->WriteStartElement(u"w", u"t", u"urn:w");
    writer->WriteString(text);
    writer->WriteEndElement();
    writer->Flush();
    written = stream.Size();
    benchmark::DoNotOptimize(stream.Data().data());
  }
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) * written);
}
BENCHMARK(BM_XmlEscapeText)->Unit(benchmark::kMillisecond);

void BM_XmlRunProperties(benchmark::State& AState) {
  const String ns = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";
  int64_t written = 0;
  for (auto _ : AState) {
    CountingStream stream;
    auto writer = TdxXmlWriter::Create(stream, DocxSettings());
    writer->WriteStartElement(u"w", u"body", ns);
    for (int i = 0; i < 20000; ++i) {
      writer->WriteStartElement(u"w", u"r", ns);
      writer->WriteStartElement(u"w", u"rPr", ns);
      writer->WriteStartElement(u"w", u"rFonts", ns);
      writer->WriteAttributeString(u"w", u"ascii", ns, u"Times New Roman");
      writer->WriteAttributeString(u"w", u"hAnsi", ns, u"Times New Roman");
      writer->WriteEndElement();
      for (const Char* tag : {u"b", u"i", u"sz", u"color"}) {
        writer->WriteStartElement(u"w", tag, ns);
        writer->WriteAttributeString(u"w", u"val", ns, u"1");
        writer->WriteEndElement();
      }
      writer->WriteEndElement();
      writer->WriteStartElement(u"w", u"t", ns);
      writer->WriteString(u"word ");
      writer->WriteEndElement();
      writer->WriteEndElement();
    }
    writer->WriteEndElement();
    writer->Flush();
    written = stream.Count();
  }
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) * written);
}
BENCHMARK(BM_XmlRunProperties)->Unit(benchmark::kMillisecond);

void BM_DocxBodyWritePages(benchmark::State& AState) {
  CreateRtfKeywordTables();
  const std::string rtf = test::GenerateDocumentRtf(int32_t(AState.range(0)), 17);
  auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
  {
    MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    TdxRtfImporter importer(document.get(), nullptr);
    importer.Import(&stream);
  }
  std::unique_ptr<TdxOpenXmlDocumentExporterOptions> options =
      Construct<TdxOpenXmlDocumentExporterOptions>();
  int64_t written = 0;
  int64_t peak = 0;
  for (auto _ : AState) {
    const int64_t before = LiveBytes();
    ResetPeakLiveBytes();
    CountingStream stream;
    {
      TdxOpenXmlExporter exporter(document.get(), options.get());
      auto writer = TdxXmlWriter::Create(stream, exporter.CreateXmlWriterSettings());
      exporter.ExportDocumentContent(*writer);
      writer->Flush();
    }
    written = stream.Count();
    peak = std::max(peak, PeakLiveBytes() - before);
  }
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) * written);
  AState.counters["output_MB"] = static_cast<double>(written) / (1 << 20);
  AState.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
}
BENCHMARK(BM_DocxBodyWritePages)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);

// A body with one bookmark per paragraph: each start and end is written
// with its id without a search over the others, so 200 000 bookmarks cost at
// most 10 times what 20 000 do.
void BM_DocxBodyWriteBookmarks(benchmark::State& AState) {
  CreateRtfKeywordTables();
  std::string rtf = "{\\rtf1\\ansi ";
  for (int64_t b = 0; b < AState.range(0); ++b) {
    const std::string name = "mark" + std::to_string(b);
    rtf += "\\pard a{\\*\\bkmkstart " + name + "}b{\\*\\bkmkend " + name + "}c\\par\n";
  }
  auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
  {
    MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    TdxRtfImporter importer(document.get(), nullptr);
    importer.Import(&stream);
  }
  std::unique_ptr<TdxOpenXmlDocumentExporterOptions> options =
      Construct<TdxOpenXmlDocumentExporterOptions>();
  const int64_t allocationsBefore = AllocationCount();
  for (auto _ : AState) {
    CountingStream stream;
    TdxOpenXmlExporter exporter(document.get(), options.get());
    auto writer = TdxXmlWriter::Create(stream, exporter.CreateXmlWriterSettings());
    exporter.ExportDocumentContent(*writer);
    writer->Flush();
  }
  // Each paragraph holds one bookmark: what the writing allocates per
  // paragraph and bookmark together.
  AState.counters["allocations_per_bookmark"] =
      static_cast<double>(AllocationCount() - allocationsBefore) /
      static_cast<double>(AState.iterations() * AState.range(0));
}
BENCHMARK(BM_DocxBodyWriteBookmarks)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
