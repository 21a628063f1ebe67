// Loading and saving plain text of 1, 10 and 100 MB, in UTF-8 and in
// Windows-1251 (UTF-8 loads at 25 and 50 MB too): the rate (bytes per
// second) should stay flat as the size grows, so the cost is linear (the
// goal: 100 MB/s of UTF-8, 50 MB/s through the code page). Beside it the
// model's bytes per character, and the peak of what the load holds on top
// of the model per byte of file (the goal: at most 4); the peak resident
// size of the process is reported too, and the load's processor time split
// into user code and kernel.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/PlainTextFile.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "platform/core/BlockArray.h"
#include "platform/core/Construct.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"

namespace zendrel::bench {
namespace {

// The processor time the process has spent, in user code and in the kernel
// (on a large load the kernel's share is mostly handing out and clearing the
// pages the model fills), in milliseconds.
struct TProcessorTime {
  double User = 0;
  double System = 0;
  // The pages the kernel handed out, on a first touch or mapped ahead.
  double PageFaults = 0;
};

TProcessorTime ProcessorTime() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto milliseconds = [](const timeval& ATime) {
    return static_cast<double>(ATime.tv_sec) * 1e3 + static_cast<double>(ATime.tv_usec) / 1e3;
  };
  return {milliseconds(usage.ru_utime), milliseconds(usage.ru_stime),
          static_cast<double>(usage.ru_minflt)};
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_PlainTextLoad(benchmark::State& AState) {
  RegisterPlainTextFormat();
  const auto codePage = static_cast<uint16_t>(AState.range(1));
  const std::vector<uint8_t> bytes = MakePlainTextFile(AState.range(0) << 20, codePage);
  const TextEncoding encoding = TextEncoding::GetEncoding(codePage);
  int64_t model = 0;
  int64_t transient = 0;
  int64_t characters = 1;
  TProcessorTime spent;
  for (auto _ : AState) {
    AState.PauseTiming();
    auto document = Construct<TdxDocumentModel>(96.0f, 96.0f);
    MemoryStream stream(bytes);
    // The model's runs and paragraphs lie mostly in large blocks mapped from
    // the system, which the allocation counter does not see.
    const int64_t before = LiveBytes() + LargeBlockBytesInUse();
    ResetPeakLiveBytes();
    const TProcessorTime start = ProcessorTime();
    AState.ResumeTiming();
    benchmark::DoNotOptimize(
        document->LoadDocument(stream, TdxRichEditDocumentFormat::PlainText, u"", &encoding));
    AState.PauseTiming();
    const TProcessorTime end = ProcessorTime();
    spent.User += end.User - start.User;
    spent.System += end.System - start.System;
    spent.PageFaults += end.PageFaults - start.PageFaults;
    model = LiveBytes() + LargeBlockBytesInUse() - before;
    transient = std::max(transient, PeakLiveBytes() - LiveBytes());
    characters = document->MainPieceTable()->DocumentEndLogPosition() + 1;
    document.reset();
    AState.ResumeTiming();
  }
  const auto size = static_cast<double>(bytes.size());
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) *
                           static_cast<int64_t>(bytes.size()));
  AState.counters["model_bytes_per_char"] =
      static_cast<double>(model) / static_cast<double>(characters);
  AState.counters["peak_over_model_per_file_byte"] = static_cast<double>(transient) / size;
  AState.counters["peak_MB"] = PeakResidentMegabytes();
  const auto iterations = static_cast<double>(AState.iterations());
  AState.counters["user_ms"] = spent.User / iterations;
  AState.counters["system_ms"] = spent.System / iterations;
  AState.counters["page_faults"] = spent.PageFaults / iterations;
  UnregisterPlainTextFormat();
}

void BM_PlainTextSave(benchmark::State& AState) {
  RegisterPlainTextFormat();
  const auto codePage = static_cast<uint16_t>(AState.range(1));
  const TextEncoding encoding = TextEncoding::GetEncoding(codePage);
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  {
    MemoryStream file(MakePlainTextFile(AState.range(0) << 20, codePage));
    model->LoadDocument(file, TdxRichEditDocumentFormat::PlainText, u"", &encoding);
  }
  int64_t written = 0;
  for (auto _ : AState) {
    MemoryStream stream;
    model->SaveDocument(stream, TdxRichEditDocumentFormat::PlainText, u"", &encoding);
    written += stream.Size();
  }
  AState.SetBytesProcessed(written);
  AState.counters["peak_MB"] = PeakResidentMegabytes();
  UnregisterPlainTextFormat();
}

void Sizes(benchmark::internal::Benchmark* ABenchmark) {
  for (int64_t megabytes : {1, 10, 100})
    for (int64_t codePage : {int64_t(CodePageUTF8), int64_t(1251)})
      ABenchmark->Args({megabytes, codePage});
  ABenchmark->Unit(benchmark::kMillisecond)->Iterations(1);
}

// The load's rate at 25, 50 and 100 MB shows whether it stays linear.
void LoadSizes(benchmark::internal::Benchmark* ABenchmark) {
  Sizes(ABenchmark);
  for (int64_t megabytes : {25, 50})
    ABenchmark->Args({megabytes, int64_t(CodePageUTF8)});
}

BENCHMARK(BM_PlainTextLoad)->Apply(LoadSizes);
BENCHMARK(BM_PlainTextSave)->Apply(Sizes);

} // namespace
} // namespace zendrel::bench
