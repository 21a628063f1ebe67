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
//
// Opening RTF the way a user does (through the model's load, which reads a
// new document's content straight into it, and reads over open work into a
// model of its own that the document then takes over): the generated
// document of 200 and 800 pages with every paragraph in a numbered list and
// every run under \loch, \hich and \dbch with fonts of their own (the
// goals: 0.2 s and 0.8 s), into a new document and over open work. A 100 MB
// file of the same kind is read only on demand, with ZENDREL_BENCH_LARGE=1
// in the environment.
//
// The document with objects adds a style sheet, three-level lists and 40
// PNG pictures in hexadecimal to the generated text. Style sheets, list
// overrides and pictures (half of them equal) are read at n and 2n: twice
// the input should cost at most 2.3 times the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/CpuTime.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "formats/rtf/RtfFormat.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/core/Construct.h"
#include "platform/drawing/Imaging.h"
#include "platform/io/Stream.h"
#include "tests/engine/layout/GeneratedDocument.h"

namespace zendrel::bench {
namespace {

constexpr int32_t RtfImportPagesPerUnit = 170;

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
  ReportReading(AState,
                test::GenerateDocumentRtf(RtfImportPagesPerUnit * int32_t(AState.range(0)), 17));
}
BENCHMARK(BM_RtfRead)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The generated document with three-level lists over every paragraph and
// the associated fonts on every run: \loch, \hich and \dbch each name a
// font of the table before the run's own \f.
std::string ListsAndAssociatedFontsRtf(int32_t APages) {
  std::string body = test::GenerateDocumentRtf(APages, 17);
  const size_t tablesEnd = body.find("}\n", body.find("{\\colortbl")) + 2;
  std::string result = body.substr(0, tablesEnd);
  result += "{\\*\\listtable";
  for (int32_t l = 1; l <= 4; ++l) {
    result += "{\\list\\listtemplateid" + std::to_string(l) + "\\listhybrid";
    for (int32_t level = 0; level < 9; ++level)
      result += "{\\listlevel\\levelnfc" + std::to_string(level % 3 == 2 ? 23 : level % 2 * 4) +
                "\\levelstartat1{\\leveltext\\'02\\'0" + std::to_string(level) +
                ".;}{\\levelnumbers\\'01;}\\fi-360\\li" + std::to_string(720 * (level + 1)) + "}";
    result += "\\listid" + std::to_string(l) + "}";
  }
  result += "}{\\*\\listoverridetable";
  for (int32_t o = 1; o <= 4; ++o)
    result += "{\\listoverride\\listid" + std::to_string(o) + "\\ls" + std::to_string(o) + "}";
  result += "}\n";
  size_t paragraphs = 0;
  for (size_t at = tablesEnd; at < body.size();) {
    size_t end = body.find('\n', at);
    end = end == std::string::npos ? body.size() : end + 1;
    std::string line = body.substr(at, end - at);
    at = end;
    if (line.rfind("\\pard", 0) == 0) {
      // Read once: the list and the level of one paragraph come from the
      // same count.
      const size_t paragraph = paragraphs++;
      line.insert(5, "\\ls" + std::to_string(1 + paragraph % 4) + "\\ilvl" +
                         std::to_string(paragraph % 3));
    }
    for (size_t plain = line.find("\\plain"); plain != std::string::npos;
         plain = line.find("\\plain", plain + 1))
      line.insert(plain + 6, "\\loch\\af1\\hich\\af2\\dbch\\af3");
    result += line;
  }
  return result;
}

void LoadAndReport(benchmark::State& AState, const std::string& ARtf, bool AOverOpenWork = false) {
  RegisterRtfFormat();
  const std::vector<uint8_t> bytes(ARtf.begin(), ARtf.end());
  int64_t model = 0;
  int64_t transient = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    if (AOverOpenWork)
      document->MainPieceTable()->InsertText(0, u"unsaved work", false);
    MemoryStream stream(bytes);
    const int64_t before = LiveBytes();
    ResetPeakLiveBytes();
    AState.ResumeTiming();
    benchmark::DoNotOptimize(document->LoadDocument(stream, TdxRichEditDocumentFormat::Rtf, u""));
    AState.PauseTiming();
    model = LiveBytes() - before;
    transient = std::max(transient, PeakLiveBytes() - LiveBytes());
    document.reset();
    AState.ResumeTiming();
  }
  const auto size = static_cast<double>(bytes.size());
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) *
                           static_cast<int64_t>(bytes.size()));
  AState.counters["file_MB"] = size / (1 << 20);
  AState.counters["model_MB"] = static_cast<double>(model) / (1 << 20);
  AState.counters["peak_over_model_per_file_byte"] = static_cast<double>(transient) / size;
  UnregisterRtfFormat();
}

void BM_RtfLoadListsAndAssociatedFonts(benchmark::State& AState) {
  LoadAndReport(AState, ListsAndAssociatedFontsRtf(int32_t(AState.range(0))));
}
BENCHMARK(BM_RtfLoadListsAndAssociatedFonts)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

void BM_RtfLoadListsAndAssociatedFontsOverOpenWork(benchmark::State& AState) {
  LoadAndReport(AState, ListsAndAssociatedFontsRtf(int32_t(AState.range(0))), true);
}
BENCHMARK(BM_RtfLoadListsAndAssociatedFontsOverOpenWork)
    ->Arg(200)
    ->Arg(800)
    ->Unit(benchmark::kMillisecond);

// Pages enough for about 25 and 100 MB of RTF: the time per byte should stay
// the same.
void BM_RtfLoadLarge(benchmark::State& AState) {
  LoadAndReport(AState, ListsAndAssociatedFontsRtf(int32_t(AState.range(0))));
}
const bool LargeRtfRegistered = [] {
  const char* large = std::getenv("ZENDREL_BENCH_LARGE");
  if (large && std::string(large) == "1")
    benchmark::RegisterBenchmark("BM_RtfLoadLarge", BM_RtfLoadLarge)
        ->Arg(2700)
        ->Arg(10700)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  return true;
}();

// The reader's own work by pages: 200 pages (1.26 MB) should read at 10 MB/s
// or more, and the rate stay flat from 50 to 800 pages.
void BM_RtfReadPages(benchmark::State& AState) {
  CreateRtfKeywordTables();
  ReportReading(AState, test::GenerateDocumentRtf(int32_t(AState.range(0)), 17));
}
BENCHMARK(BM_RtfReadPages)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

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
// ---- Styles, lists and pictures ------------------------------------------------------------

std::string Hex(const std::vector<uint8_t>& ABytes) {
  static const char* digits = "0123456789abcdef";
  std::string result;
  result.reserve(ABytes.size() * 2);
  for (uint8_t b : ABytes) {
    result += digits[b >> 4];
    result += digits[b & 15];
  }
  return result;
}

// A PNG picture group of a small picture whose colour comes from ASeed
// (equal seeds, equal bytes), 64 hexadecimal digits to a line.
std::string PictureRtf(uint32_t ASeed) {
  const uint32_t colour = 0xFF000000u | (ASeed * 2654435761u & 0xFFFFFFu);
  const std::string hex = Hex(Bitmap::Create(48, 32, colour)->Encode(ImageEncoding::Png));
  std::string result = "{\\pict\\pngblip\\picwgoal720\\pichgoal480\n";
  for (size_t i = 0; i < hex.size(); i += 64)
    result += hex.substr(i, 64) + "\n";
  return result + "}";
}

// AStyles paragraph styles in chains of five (each based on the one before),
// with a character style linked to every tenth.
std::string StyleSheetRtf(int32_t AStyles) {
  std::string result = "{\\stylesheet{\\s0\\fs22 Normal;}";
  for (int32_t s = 1; s <= AStyles; ++s) {
    result += "{\\s" + std::to_string(s) + "\\sbasedon" + std::to_string(s % 5 == 1 ? 0 : s - 1) +
              "\\snext0";
    if (s % 10 == 0)
      result += "\\slink" + std::to_string(AStyles + s);
    result += (s % 3 == 0 ? "\\b" : "\\i") + std::string("\\fs") + std::to_string(20 + s % 8) +
              "\\sa" + std::to_string(s % 240) + " Style " + std::to_string(s) + ";}";
    if (s % 10 == 0)
      result += "{\\*\\cs" + std::to_string(AStyles + s) + "\\slink" + std::to_string(s) +
                "\\ul Style " + std::to_string(s) + " Char;}";
  }
  return result + "}\n";
}

// ALists three-level lists and AOverrides overrides of them, every other
// one restarting its first level.
std::string ListTablesRtf(int32_t ALists, int32_t AOverrides) {
  std::string result = "{\\*\\listtable";
  for (int32_t l = 1; l <= ALists; ++l) {
    result += "{\\list\\listtemplateid" + std::to_string(l) + "\\listhybrid";
    result += "{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}"
              "{\\levelnumbers\\'01;}\\fi-360\\li720}";
    result += "{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext\\'04\\'00.\\'01);}"
              "{\\levelnumbers\\'01\\'03;}\\fi-360\\li1440}";
    result += "{\\listlevel\\levelnfc23{\\leveltext\\'01\\'b7;}{\\levelnumbers;}"
              "\\fi-360\\li2160}";
    result += "\\listid" + std::to_string(l) + "}";
  }
  result += "}{\\*\\listoverridetable";
  for (int32_t o = 1; o <= AOverrides; ++o) {
    result += "{\\listoverride\\listid" + std::to_string(1 + (o - 1) % ALists);
    if (o % 2 == 0)
      result += "\\listoverridecount1{\\lfolevel\\listoverridestartat\\levelstartat" +
                std::to_string(o % 7) + "}";
    result += "\\ls" + std::to_string(o) + "}";
  }
  return result + "}\n";
}

// The generated document with a style sheet, three-level lists used by
// every eighth paragraph and 40 pictures spread over the text.
std::string DocumentWithObjectsRtf(int32_t APages) {
  std::string body = test::GenerateDocumentRtf(APages, 17);
  const size_t tablesEnd = body.find("}\n", body.find("{\\colortbl")) + 2;
  const std::string head = body.substr(0, tablesEnd) + StyleSheetRtf(40) + ListTablesRtf(6, 12);
  std::string text = body.substr(tablesEnd);
  std::string result = head;
  result.reserve(body.size() + 40 * 6000);
  size_t paragraphs = 0;
  size_t pictures = 0;
  size_t start = 0;
  const size_t total = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    std::string line = text.substr(start, end + 1 - start);
    start = end + 1;
    ++paragraphs;
    if (paragraphs % 8 == 0 && line.rfind("\\pard", 0) == 0)
      line.insert(5, "\\ls" + std::to_string(1 + paragraphs % 12) + "\\ilvl" +
                         std::to_string(paragraphs % 3));
    if (pictures < 40 && paragraphs % std::max<size_t>(1, total / 40) == 0) {
      const size_t at = line.rfind("\\par");
      line.insert(at, PictureRtf(static_cast<uint32_t>(pictures)));
      ++pictures;
    }
    result += line;
  }
  return result + text.substr(start);
}

void ReadAndReport(benchmark::State& AState, const std::string& ARtf) {
  CreateRtfKeywordTables();
  int64_t transient = 0;
  for (auto _ : AState) {
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    const int64_t before = LiveBytes();
    ResetPeakLiveBytes();
    Read(ARtf, *document);
    transient = std::max(transient, PeakLiveBytes() - LiveBytes());
    (void)before;
  }
  const auto size = static_cast<double>(ARtf.size());
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) *
                           static_cast<int64_t>(ARtf.size()));
  AState.counters["file_MB"] = size / (1 << 20);
  AState.counters["peak_over_model_per_file_byte"] = static_cast<double>(transient) / size;
}

void BM_RtfReadWithObjects(benchmark::State& AState) {
  ReadAndReport(AState, DocumentWithObjectsRtf(RtfImportPagesPerUnit * int32_t(AState.range(0))));
}
BENCHMARK(BM_RtfReadWithObjects)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RtfStyleSheet(benchmark::State& AState) {
  ReadAndReport(AState, "{\\rtf1\\ansi " + StyleSheetRtf(int32_t(AState.range(0))) + "Text}");
}
BENCHMARK(BM_RtfStyleSheet)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_RtfListOverrides(benchmark::State& AState) {
  const auto overrides = int32_t(AState.range(0));
  std::string rtf = "{\\rtf1\\ansi " + ListTablesRtf(100, overrides);
  for (int32_t o = 1; o <= overrides; o += 10)
    rtf += "\\pard\\ls" + std::to_string(o) + " Item\\par\n";
  ReadAndReport(AState, rtf + "}");
}
BENCHMARK(BM_RtfListOverrides)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Paragraphs bulleted the old way, as simple editors write lists: each
// carries its own bullet group, and bullets of one kind make one list
// wherever they stand. Three arrangements: bullets one after another, each
// after a body paragraph, and two kinds alternating (a list with
// sub-bullets). Each arrangement costs the same per paragraph at 8 000 as at
// 1 000 (within 10 times the 1 000 figure for 8 times the paragraphs), and
// 8 000 read in under a second.
enum TBulletArrangement : int64_t { Consecutive, AfterBodyParagraphs, TwoKindsAlternating };

void BM_RtfOldStyleBullets(benchmark::State& AState) {
  const auto arrangement = static_cast<TBulletArrangement>(AState.range(1));
  static const std::string dot =
      "\\pard{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb \\'B7}}\\fi-360\\li720 item ";
  static const std::string circle =
      "\\pard{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb o}}\\fi-360\\li1440 sub-item ";
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Symbol;}{\\f1\\fnil Courier New;}}";
  for (int64_t p = 0; p < AState.range(0); ++p) {
    const bool second = arrangement == TwoKindsAlternating && p % 2 == 1;
    rtf += (second ? circle : dot) + std::to_string(p) + "\\par\n";
    if (arrangement == AfterBodyParagraphs)
      rtf += "\\pard body text " + std::to_string(p) + "\\par\n";
  }
  ReadAndReport(AState, rtf + "}");
}
BENCHMARK(BM_RtfOldStyleBullets)
    ->ArgsProduct({{1000, 8000}, {Consecutive, AfterBodyParagraphs, TwoKindsAlternating}})
    ->Unit(benchmark::kMillisecond);

// Bookmarks, one per paragraph, read in document order: each is added where
// it belongs without moving the others, so 200 000 cost at most 10 times
// what 20 000 do.
void BM_RtfBookmarks(benchmark::State& AState) {
  std::string rtf = "{\\rtf1\\ansi ";
  for (int64_t b = 0; b < AState.range(0); ++b) {
    const std::string name = "mark" + std::to_string(b);
    rtf += "\\pard a{\\*\\bkmkstart " + name + "}b{\\*\\bkmkend " + name + "}c\\par\n";
  }
  rtf += "}";
  CreateRtfKeywordTables();
  int64_t allocations = 0;
  int64_t model = 0;
  double freeingSeconds = 0;
  // The clock runs over the reading alone: making the empty model before it
  // and freeing the document after it are the model's work, not the
  // reader's. The freeing is reported on its own ("free cpu_ms"): it is
  // mostly the allocator joining the small blocks the model leaves.
  for (auto _ : AState) {
    AState.PauseTiming();
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    const int64_t before = LiveBytes();
    const int64_t allocationsBefore = AllocationCount();
    AState.ResumeTiming();
    Read(rtf, *document);
    AState.PauseTiming();
    allocations = AllocationCount() - allocationsBefore;
    model = LiveBytes() - before;
    const double freeingStart = ProcessCpuSeconds();
    document.reset();
    freeingSeconds += ProcessCpuSeconds() - freeingStart;
    AState.ResumeTiming();
  }
  // Each paragraph holds one bookmark: the reading's allocations and the
  // model it leaves, per paragraph and bookmark together.
  const auto count = static_cast<double>(AState.range(0));
  AState.counters["allocations_per_bookmark"] = static_cast<double>(allocations) / count;
  AState.counters["model_bytes_per_bookmark"] = static_cast<double>(model) / count;
  AState.counters["free cpu_ms"] =
      benchmark::Counter(freeingSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RtfBookmarks)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Half of the pictures repeat an earlier one.
void BM_RtfPictures(benchmark::State& AState) {
  const auto count = int32_t(AState.range(0));
  std::string rtf = "{\\rtf1\\ansi ";
  for (int32_t p = 0; p < count; ++p)
    rtf +=
        PictureRtf(static_cast<uint32_t>(p % 2 == 0 ? p : p - 1)) + (p % 10 == 9 ? "\\par\n" : " ");
  ReadAndReport(AState, rtf + "}");
}
BENCHMARK(BM_RtfPictures)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
