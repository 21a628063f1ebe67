// zendrel-dump over the generated RTF (text with style, font, size and
// colour switches) of 50, 200 and 800 pages, with the installed fonts: the
// page dump (--pages, 0) and the page pictures (--png, 1), each measured by
// the processor time of all its threads, which is what it takes on one
// core. Both should grow linearly with the pages; the pictures' cost
// against the page dump's is BM_PagePicturesBesideThePageDump's. Beside
// them the layout of the same file alone, from the loaded model until the
// server reports it formatted: the goal is 1 000 pages a second or more.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "bench/CpuTime.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/server/InternalDocumentServer.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/Imaging.h"
#include "tests/engine/layout/GeneratedDocument.h"
#include "tools/zendrel-dump/DumpTool.h"

namespace zendrel {
namespace {

// The generated file of APages pages, written once per run.
const std::filesystem::path& GeneratedFile(int32_t APages) {
  static std::map<int32_t, std::filesystem::path> files;
  std::filesystem::path& path = files[APages];
  if (path.empty()) {
    path = std::filesystem::temp_directory_path() /
           ("zendrel-bench-" + std::to_string(APages) + ".rtf");
    std::ofstream(path, std::ios::binary) << test::GenerateDocumentRtf(APages, 11);
  }
  return path;
}

void BM_DumpGeneratedRtf(benchmark::State& AState) {
  RegisterDumpToolFormats();
  const std::string file = GeneratedFile(int32_t(AState.range(0))).string();
  const bool pictures = AState.range(1) == 1;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zendrel-bench-png";
  int64_t pages = 0;
  double cpuSeconds = 0;
  for (auto _ : AState) {
    std::ostringstream out;
    std::ostringstream err;
    const double cpuStart = bench::ProcessCpuSeconds();
    const int status = pictures ? RunDumpTool({"--png", folder.string(), file}, out, err)
                                : RunDumpTool({"--pages", file}, out, err);
    cpuSeconds += bench::ProcessCpuSeconds() - cpuStart;
    if (status != 0)
      AState.SkipWithError(err.str().c_str());
    AState.PauseTiming();
    if (pictures) {
      pages = 0;
      for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++pages;
      std::filesystem::remove_all(folder);
    }
    AState.ResumeTiming();
  }
  if (pictures)
    AState.counters["pages"] = double(pages);
  // On a loaded machine the worker waits for a processor: the processor time
  // of all threads compares the two dumps where the wall time cannot.
  AState.counters["cpu_ms"] =
      benchmark::Counter(cpuSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DumpGeneratedRtf)
    ->ArgsProduct({{50, 200, 800}, {0, 1}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The page dump and the page pictures of the generated 200-page file one
// after the other, each by the processor time of all its threads: the
// pictures paint every page and encode it, the dump writes the boxes of
// every page as text. The pictures' goal is at most 1.7 times the dump
// ("pictures/dump cpu"); a general compressor made them about seven times
// the dump, the page deflater at first 3.6 and, walking 64-byte spans by
// their runs, taking the rows one at a time and making the rows of colours
// eight pixels a step, 2.5 to 2.7 on the coloured pages here (one core,
// 1.0 ms to encode a page of 480 KB, 2.0 ms before; literals of 8 bits
// written whole took it from 1.2 ms and 503 KB). Taking rows of colours as
// their 32-bit pixels, a pixel a step where their bytes took three, with
// the checksum of a repeated row from its sums and rows of paper left as
// they are, made it 2.2 to 2.3 (0.67 ms and 486 KB a page). Finding a
// row's copies and literals 64 pixels at a time and taking each file's room
// on the disk in one step made it 2.1 to 2.3 on a busy machine (0.65 ms a
// page, the same bytes; the tool's --png 2.5 % less processor time). Of
// 288 pages on one core: loading and laying them out cost what the dump
// does (250 ms), painting 80 ms more, encoding and filling the pictures back
// with paper 215 ms (0.75 ms a page, 0.5 ms where the picture is in the
// cache) and the files 35 ms. Rows of paper are a quarter of a page and
// cost 3 % of its encoding. Painting then went from 142 to 116 ms (0.45 of
// the dump) with glyph masks read only round their outlines (the 2 900
// masks of a run took 15 ms, 25 before), text on white paper blended with
// the colour's part alone and a mask's placing kept beside its coverage;
// of what painting is left, about 40 % is blending glyphs, which waits on
// the picture's rows and the masks coming from memory. Painting a page in
// bands of 64 to 256 rows, each band clipped to its rows and written right
// after it was painted, while its rows are in the cache, made it slower
// (2.2 to 2.4 where the same run painted whole gave 2.0 to 2.1): writing a
// page costs its 0.63 ms just the same when every row was read into the
// cache the moment before, so the writer waits on its own steps, not on
// memory, and each band walks again the rows that reach into it (10 to
// 55 ms more, the more with a margin for text reaching out of its row).
// Nor is a clip exact for everything: a picture scaled without smoothing
// takes its first source row from where the clip starts, and a row of the
// pictures on 5 of the corpus's 1 988 pages came out otherwise.
void BM_PagePicturesBesideThePageDump(benchmark::State& AState) {
  RegisterDumpToolFormats();
  const std::string file = GeneratedFile(200).string();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "zendrel-bench-png-beside";
  double dumpSeconds = 0;
  double pictureSeconds = 0;
  for (auto _ : AState) {
    std::ostringstream out;
    std::ostringstream err;
    double start = bench::ProcessCpuSeconds();
    if (RunDumpTool({"--pages", file}, out, err) != 0)
      AState.SkipWithError(err.str().c_str());
    dumpSeconds += bench::ProcessCpuSeconds() - start;
    start = bench::ProcessCpuSeconds();
    if (RunDumpTool({"--png", folder.string(), file}, out, err) != 0)
      AState.SkipWithError(err.str().c_str());
    pictureSeconds += bench::ProcessCpuSeconds() - start;
    AState.PauseTiming();
    std::filesystem::remove_all(folder);
    AState.ResumeTiming();
  }
  AState.counters["dump cpu_ms"] =
      benchmark::Counter(dumpSeconds * 1000, benchmark::Counter::kAvgIterations);
  AState.counters["pictures cpu_ms"] =
      benchmark::Counter(pictureSeconds * 1000, benchmark::Counter::kAvgIterations);
  AState.counters["pictures/dump cpu"] = pictureSeconds / std::max(dumpSeconds, 1e-9);
}
BENCHMARK(BM_PagePicturesBesideThePageDump)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_LayOutGeneratedRtf(benchmark::State& AState) {
  RegisterDumpToolFormats();
  const std::filesystem::path& file = GeneratedFile(int32_t(AState.range(0)));
  int64_t pages = 0;
  double cpuSeconds = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    IntfPtr<TdxInternalRichEditDocumentServer> documentServer =
        TdxInternalRichEditDocumentServer::Create();
    TdxInnerRichEditDocumentServer* server = documentServer->InnerServer();
    server->LoadDocument(FromUtf8(file.string()));
    std::mutex lock;
    std::condition_variable formatted;
    bool done = false;
    server->DocumentFormatted().Add([&](void*, TdxEventArgs&) {
      std::lock_guard<std::mutex> guard(lock);
      done = true;
      formatted.notify_all();
    });
    AState.ResumeTiming();
    const double cpuStart = bench::ProcessCpuSeconds();
    server->SetLayoutCalculationMode(TdxCalculationModeType::Automatic);
    {
      std::unique_lock<std::mutex> guard(lock);
      formatted.wait(guard, [&] { return done; });
    }
    cpuSeconds += bench::ProcessCpuSeconds() - cpuStart;
    AState.PauseTiming();
    pages += server->ModelDocumentLayout()->Pages()->Count();
    AState.ResumeTiming();
  }
  AState.counters["pages"] = benchmark::Counter(double(pages), benchmark::Counter::kAvgIterations);
  AState.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
  // On a loaded machine the worker waits for a processor: pages per second
  // of the processor time the threads used tell what the code costs.
  AState.counters["pages/s cpu"] = double(pages) / std::max(cpuSeconds, 1e-9);
}
// At 100, 200 and 400 pages: the pages per second should stay flat as the
// document grows.
BENCHMARK(BM_LayOutGeneratedRtf)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The second page picture of the generated file, painted with the installed
// fonts, written again as zendrel-dump writes it: the writer's share of a
// page picture. As painted (0) its coloured text has more than 256 colours
// and is written as RGB; in greys (1), as a page of black text is, it is
// written as an indexed picture (one core: 0.70 ms and 211 KB, 1.55 ms
// before the palette kept its last colours by their low bits; as RGB 0.67 ms
// and 486 KB, 1.03 ms and 480 KB before its rows were taken as pixels,
// 0.65 ms once their copies were found 64 pixels at a time).
void BM_EncodeGeneratedPage(benchmark::State& AState) {
  RegisterDumpToolFormats();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "zendrel-bench-encode";
  std::ostringstream out;
  std::ostringstream err;
  if (RunDumpTool({"--png", folder.string(), GeneratedFile(50).string()}, out, err) != 0) {
    AState.SkipWithError(err.str().c_str());
    return;
  }
  std::ifstream file(folder / "page-0002.png", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(folder);
  std::unique_ptr<Bitmap> image =
      Bitmap::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (!image) {
    AState.SkipWithError("the page picture could not be read");
    return;
  }
  if (AState.range(0) == 1)
    for (int32_t y = 0; y < image->Height(); ++y)
      for (int32_t x = 0; x < image->Width(); ++x)
        image->FillRect(x, y, 1, 1, 0xFF000000 | (image->Pixel(x, y) >> 8 & 0xFF) * 0x010101u);
  size_t size = 0;
  for (auto _ : AState)
    size = image->EncodeFastOpaquePng().size();
  AState.counters["bytes"] = double(size);
}
BENCHMARK(BM_EncodeGeneratedPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel
