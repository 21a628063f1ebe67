// Reading RTF: the generated document (text with style, font, size and
// colour switches every few words) of 170, 340 and 680 pages. The rate
// (bytes per second) should stay flat as the file grows, so the time is
// linear; beside it the file size, the model left behind and the peak of
// what the reading itself holds on top of the model, per byte of file (the
// goal: below 3). A run of 100 000 font switches costs the same over a
// table of 1 000 fonts as over one of 10. Tables, fields, bookmarks and
// sections read at a flat rate too, and a table with a horizontal merge in
// every row costs no more per row at 4 000 rows than at 1 000: a merge
// never moves the cells after it one by one.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/model/DocumentModel.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/Construct.h"
#include "platform/Stream.h"
#include "tests/engine/layout/GeneratedDocument.h"

namespace zendrel::bench {
namespace {

constexpr int32_t PagesPerUnit = 170;

void Read(const std::string& ARtf, TdxDocumentModel& AModel) {
  MemoryStream stream(std::vector<uint8_t>(ARtf.begin(), ARtf.end()));
  TdxRtfImporter importer(&AModel, nullptr);
  importer.Import(&stream);
}

void ReportReading(benchmark::State& AState, const std::string& ARtf) {
  int64_t transient = 0;
  int64_t model = 0;
  for (auto _ : AState) {
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    const int64_t before = LiveBytes();
    ResetPeakLiveBytes();
    Read(ARtf, *document);
    model = LiveBytes() - before;
    transient = std::max(transient, PeakLiveBytes() - LiveBytes());
  }
  const auto size = static_cast<double>(ARtf.size());
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) *
                           static_cast<int64_t>(ARtf.size()));
  AState.counters["file_MB"] = size / (1 << 20);
  AState.counters["model_MB"] = static_cast<double>(model) / (1 << 20);
  AState.counters["peak_over_model_per_file_byte"] = static_cast<double>(transient) / size;
}

void BM_RtfRead(benchmark::State& AState) {
  CreateRtfKeywordTables();
  ReportReading(AState, test::GenerateDocumentRtf(PagesPerUnit * int32_t(AState.range(0)), 17));
}
BENCHMARK(BM_RtfRead)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// 100 000 words, each in a font of its own number, twenty to a paragraph
// (a long paragraph costs the model's run edits, not the font lookup).
void BM_RtfFontSwitches(benchmark::State& AState) {
  CreateRtfKeywordTables();
  const auto fonts = static_cast<int32_t>(AState.range(0));
  std::string rtf = "{\\rtf1{\\fonttbl";
  for (int32_t f = 0; f < fonts; ++f)
    rtf += "{\\f" + std::to_string(f) + " Font " + std::to_string(f) + ";}";
  rtf += "}";
  for (int32_t i = 0; i < 100000; ++i)
    rtf += "\\f" + std::to_string(i % fonts) + (i % 20 == 19 ? " w\\par " : " w");
  rtf += "}";
  for (auto _ : AState) {
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Read(rtf, *document);
  }
}
BENCHMARK(BM_RtfFontSwitches)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

// ---- Structures: tables, fields, bookmarks, sections ----------------------------------

// A table of ARows rows of three cells; the first two cells of every row are
// merged horizontally, and every tenth row holds a nested two-cell table in
// its last cell.
void AppendRtfMergedTable(std::string& ARtf, int32_t ARows) {
  for (int32_t r = 0; r < ARows; ++r) {
    const std::string row = std::to_string(r);
    ARtf += "\\trowd\\trgaph108\\clmgf\\cellx2000\\clmrg\\cellx4000\\cellx6000";
    ARtf += "\\pard\\intbl merged " + row + "\\cell gone " + row + "\\cell ";
    if (r % 10 == 9)
      ARtf += "\\pard\\intbl\\itap2 a\\nestcell b\\nestcell"
              "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}"
              "\\pard\\intbl\\itap1 ";
    ARtf += "last " + row + "\\cell\\row";
  }
  ARtf += "\\pard\\par ";
}

// AParagraphs paragraphs with a field, a bookmark around a word and, every
// fiftieth paragraph, a section break.
void AppendRtfFieldsBookmarksAndSections(std::string& ARtf, int32_t AParagraphs) {
  for (int32_t p = 0; p < AParagraphs; ++p) {
    const std::string name = "b" + std::to_string(p);
    ARtf += "Text {\\*\\bkmkstart " + name + "}marked{\\*\\bkmkend " + name + "} and ";
    ARtf += "{\\field{\\*\\fldinst EQ " + std::to_string(p) + "}{\\fldrslt " + std::to_string(p) +
            "}} words.\\par ";
    if (p % 50 == 49)
      ARtf += "\\sect\\sectd\\pgnrestart\\pgnstarts1\\cols2 ";
  }
}

std::string GenerateStructuresRtf(int32_t AUnits) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Body;}}";
  AppendRtfMergedTable(rtf, 1000 * AUnits);
  AppendRtfFieldsBookmarksAndSections(rtf, 2000 * AUnits);
  return rtf + "}";
}

void BM_RtfReadStructures(benchmark::State& AState) {
  CreateRtfKeywordTables();
  ReportReading(AState, GenerateStructuresRtf(static_cast<int32_t>(AState.range(0))));
}
BENCHMARK(BM_RtfReadStructures)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The merged table alone: 1 000, 2 000 and 4 000 rows.
void BM_RtfReadMergedTable(benchmark::State& AState) {
  CreateRtfKeywordTables();
  std::string rtf = "{\\rtf1 ";
  AppendRtfMergedTable(rtf, 1000 * static_cast<int32_t>(AState.range(0)));
  ReportReading(AState, rtf + "}");
}
BENCHMARK(BM_RtfReadMergedTable)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
