// Opening DOCX: the seeded generator's text-and-formatting document (the one
// the RTF benchmark reads, as WordprocessingML zipped by the package
// builder) of 200, 400 and 800 pages, read into the model on one thread.
// The goal: the 200-page document well under a second, the time linear in
// the size (the rate stays flat), and the peak of what the reading holds
// on top of the model at most three times the finished model. The time is
// split into unzipping the main part, parsing its XML (every node and the
// attributes the destinations read) and the rest, building the model; the
// RTF reader's time on the same document stands beside it.
//
// The rich document adds to every 200 pages styles, a list of three levels,
// a table of 1,000 rows with merged cells and a nested table, fields,
// bookmarks, footnotes and a section with a header: the same goals hold.
// The counts of styles, lists, bookmarks and hyperlinks each double from
// one argument to the next; twice the input may cost at most 2.3 times the
// time.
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

const std::string DocxBenchRelations =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::string DocxBenchPart(const std::string& ARoot, const std::string& AContent) {
  return "<w:" + ARoot + " " + std::string(test::DocxWordNamespaces) + ">" + AContent +
         "</w:" + ARoot + ">";
}

// What each 200 pages of the rich document add after their text.
std::string DocxRichUnit(int32_t AUnit) {
  const std::string unit = std::to_string(AUnit);
  std::string xml;
  for (int32_t i = 0; i < 60; ++i)
    xml += "<w:p><w:pPr><w:pStyle w:val='S" + std::to_string(i % 20) +
           "'/><w:numPr><w:ilvl "
           "w:val='" +
           std::to_string(i % 3) +
           "'/><w:numId w:val='1'/></w:numPr></w:pPr><w:r>"
           "<w:t>listed paragraph</w:t></w:r></w:p>";
  xml += "<w:tbl><w:tblPr><w:tblW w:w='5000' w:type='pct'/><w:tblBorders><w:top w:val='single' "
         "w:sz='4'/></w:tblBorders></w:tblPr><w:tblGrid><w:gridCol w:w='3000'/><w:gridCol "
         "w:w='3000'/><w:gridCol w:w='3000'/></w:tblGrid>";
  for (int32_t row = 0; row < 1000; ++row) {
    const bool restart = row % 2 == 0;
    xml += "<w:tr><w:tc><w:tcPr><w:tcW w:w='3000' w:type='dxa'/><w:vMerge" +
           std::string(restart ? " w:val='restart'" : "") + "/></w:tcPr><w:p><w:r><w:t>" +
           (restart ? "merged" : "") +
           "</w:t></w:r></w:p></w:tc><w:tc><w:tcPr><w:gridSpan "
           "w:val='2'/></w:tcPr><w:p><w:r><w:t>row " +
           std::to_string(row) + "</w:t></w:r></w:p>" +
           (row % 100 == 0 ? "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>nested</w:t></w:r></w:p></w:tc>"
                             "</w:tr></w:tbl><w:p/>"
                           : "") +
           "</w:tc></w:tr>";
  }
  xml += "</w:tbl>";
  for (int32_t i = 0; i < 100; ++i) {
    const std::string id = unit + "_" + std::to_string(i);
    xml += "<w:p><w:bookmarkStart w:id='" + id + "' w:name='b" + id +
           "'/><w:fldSimple "
           "w:instr='DOCVARIABLE v'><w:r><w:t>value</w:t></w:r></w:fldSimple><w:r><w:fldChar "
           "w:fldCharType='begin'/></w:r><w:r><w:instrText>DOCVARIABLE w</w:instrText></w:r><w:r>"
           "<w:fldChar w:fldCharType='separate'/></w:r><w:r><w:t>other</w:t></w:r><w:r>"
           "<w:fldChar w:fldCharType='end'/></w:r><w:bookmarkEnd w:id='" +
           id + "'/>" +
           (i % 2 == 0 ? "<w:r><w:footnoteReference w:id='" +
                             std::to_string(AUnit * 50 + i / 2 + 1) + "'/></w:r>"
                       : "") +
           "</w:p>";
  }
  xml += "<w:p><w:pPr><w:sectPr><w:headerReference r:id='header'/><w:pgSz w:w='12240' "
         "w:h='15840'/></w:sectPr></w:pPr></w:p>";
  return xml;
}

const std::vector<uint8_t>& DocxRichPackage(int32_t AUnits) {
  static std::vector<std::vector<uint8_t>> packages(8);
  std::vector<uint8_t>& package = packages[static_cast<size_t>(AUnits)];
  if (!package.empty())
    return package;
  std::string xml = test::GenerateDocumentWordprocessingML(DocxPagesPerUnit * AUnits, DocxSeed);
  xml.insert(xml.find("<w:document ") + 12,
             "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships' ");
  for (int32_t unit = 0; unit < AUnits; ++unit)
    xml.insert(xml.rfind("</w:body>"), DocxRichUnit(unit));
  std::string styles;
  for (int32_t i = 0; i < 20; ++i)
    styles += "<w:style w:type='paragraph' w:styleId='S" + std::to_string(i) +
              "'><w:name w:val='Style " + std::to_string(i) + "'/><w:basedOn w:val='S" +
              std::to_string(i > 0 ? i - 1 : 0) + "'/><w:rPr>" + (i % 2 ? "<w:b/>" : "<w:i/>") +
              "</w:rPr></w:style>";
  std::string levels;
  for (int32_t level = 0; level < 3; ++level)
    levels += "<w:lvl w:ilvl='" + std::to_string(level) +
              "'><w:start w:val='1'/><w:lvlText "
              "w:val='%" +
              std::to_string(level + 1) + ".'/><w:pPr><w:ind w:left='" +
              std::to_string(720 * (level + 1)) + "' w:hanging='360'/></w:pPr></w:lvl>";
  std::string notes;
  for (int32_t i = 1; i <= 50 * AUnits; ++i)
    notes += "<w:footnote w:id='" + std::to_string(i) +
             "'><w:p><w:r><w:footnoteRef/></w:r><w:r>"
             "<w:t>note text</w:t></w:r></w:p></w:footnote>";
  package =
      test::DocxPackageBuilder()
          .Document(xml)
          .Relation("header", DocxBenchRelations + "header", "header1.xml")
          .Part("word/styles.xml", DocxBenchPart("styles", styles))
          .Part("word/numbering.xml",
                DocxBenchPart("numbering", "<w:abstractNum w:abstractNumId='0'>" + levels +
                                               "</w:abstractNum><w:num w:numId='1'>"
                                               "<w:abstractNumId w:val='0'/></w:num>"))
          .Part("word/footnotes.xml", DocxBenchPart("footnotes", notes))
          .Part("word/header1.xml", DocxBenchPart("hdr", "<w:p><w:r><w:t>header</w:t></w:r></w:p>"))
          .Build();
  return package;
}

void DocxBenchOpen(benchmark::State& AState, const std::vector<uint8_t>& APackage) {
  RegisterDocxFormat();
  int64_t model = 0;
  int64_t transient = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    MemoryStream stream(APackage);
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
                           static_cast<int64_t>(APackage.size()));
  AState.counters["package_MB"] = static_cast<double>(APackage.size()) / (1 << 20);
  AState.counters["model_MB"] = static_cast<double>(model) / (1 << 20);
  AState.counters["peak_over_model"] =
      model > 0 ? static_cast<double>(transient) / static_cast<double>(model) : 0;
}

void BM_DocxOpenRich(benchmark::State& AState) {
  DocxBenchOpen(AState, DocxRichPackage(int32_t(AState.range(0))));
}
BENCHMARK(BM_DocxOpenRich)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// N styles, N list instances, N bookmarks or N hyperlinks in an otherwise
// small document.
std::vector<uint8_t> DocxCountsPackage(char AKind, int32_t ACount) {
  test::DocxPackageBuilder builder;
  std::string body;
  std::string part;
  switch (AKind) {
  case 's':
    for (int32_t i = 0; i < ACount; ++i)
      part += "<w:style w:type='paragraph' w:styleId='s" + std::to_string(i) +
              "'><w:name w:val='style " + std::to_string(i) + "'/><w:basedOn w:val='s" +
              std::to_string(i / 2) + "'/></w:style>";
    for (int32_t i = 0; i < 1000; ++i)
      body += "<w:p><w:pPr><w:pStyle w:val='s" + std::to_string(i * (ACount / 1000)) +
              "'/></w:pPr><w:r><w:t>x</w:t></w:r></w:p>";
    builder.Part("word/styles.xml", DocxBenchPart("styles", part));
    break;
  case 'l':
    part = "<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:lvlText w:val='%1.'/>"
           "</w:lvl></w:abstractNum>";
    for (int32_t i = 1; i <= ACount; ++i)
      part += "<w:num w:numId='" + std::to_string(i) +
              "'><w:abstractNumId w:val='0'/>"
              "<w:lvlOverride w:ilvl='0'><w:startOverride w:val='2'/></w:lvlOverride></w:num>";
    for (int32_t i = 0; i < 1000; ++i)
      body += "<w:p><w:pPr><w:numPr><w:numId w:val='" + std::to_string(i * (ACount / 1000) + 1) +
              "'/></w:numPr></w:pPr><w:r><w:t>x</w:t></w:r></w:p>";
    builder.Part("word/numbering.xml", DocxBenchPart("numbering", part));
    break;
  case 'b':
    for (int32_t i = 0; i < ACount; ++i)
      body += "<w:p><w:bookmarkStart w:id='" + std::to_string(i) + "' w:name='b" +
              std::to_string(i) + "'/><w:r><w:t>x</w:t></w:r><w:bookmarkEnd w:id='" +
              std::to_string(i) + "'/></w:p>";
    break;
  default:
    for (int32_t i = 0; i < ACount; ++i)
      body += "<w:p><w:hyperlink r:id='l' w:anchor='a" + std::to_string(i) +
              "'><w:r><w:t>link</w:t></w:r></w:hyperlink></w:p>";
    builder.Relation("l", DocxBenchRelations + "hyperlink", "http://example.test/");
    break;
  }
  return builder.Body(body).Build();
}

void BM_DocxCounts(benchmark::State& AState) {
  static const char kinds[] = {'s', 'l', 'b', 'h'};
  static const int32_t bases[] = {10000, 10000, 100000, 10000};
  const int32_t kind = int32_t(AState.range(0));
  const int32_t count = bases[kind] * int32_t(AState.range(1));
  const std::vector<uint8_t> package = DocxCountsPackage(kinds[kind], count);
  AState.SetLabel(std::string(1, kinds[kind]) + " x" + std::to_string(count));
  DocxBenchOpen(AState, package);
}
BENCHMARK(BM_DocxCounts)->ArgsProduct({{0, 1, 2, 3}, {1, 2}})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
