// Extracting one 64 MB entry, CRC check included, against inflating the
// same data alone: the reader's own cost should stay within 1.2 times the
// inflation. Listing archives of 2,500 to 10,000 entries: the time per
// entry should stay flat (linear).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "formats/zip/ZipUtils.h"
#include "platform/io/Deflate.h"
#include "platform/io/Stream.h"
#include "tests/support/ZipArchiveBuilder.h"

namespace zendrel::bench {
namespace {

// Text-like data that deflates about as well as a document part.
std::string MakeContent(size_t ABytes) {
  const char* const words[] = {"<w:r>",  "<w:t>",  "lorem ", "ipsum ", "</w:t>",
                               "</w:r>", "dolor ", "sit ",   "amet ",  "w:val=\"24\" "};
  std::string content;
  content.reserve(ABytes);
  uint32_t seed = 3;
  while (content.size() < ABytes) {
    seed = seed * 1103515245u + 12345u;
    content += words[(seed >> 16) % 10];
  }
  content.resize(ABytes);
  return content;
}

const std::vector<uint8_t>& LargeArchive() {
  static const std::vector<uint8_t> archive =
      test::ZipArchiveBuilder().Deflated("word/document.xml", MakeContent(64u << 20)).Build();
  return archive;
}

void BM_ZipExtractLargeEntry(benchmark::State& AState) {
  MemoryStream archive(LargeArchive());
  TdxZIPStreamReader reader(&archive, false);
  const TdxZIPFileEntry entry = reader.Files()[0];
  for (auto _ : AState) {
    TdxZIPStreamReader fresh(&archive, false);
    MemoryStream target;
    fresh.Extract(entry, target);
    benchmark::DoNotOptimize(target.Data().data());
  }
  AState.SetBytesProcessed(AState.iterations() * entry.OriginalSize);
}
BENCHMARK(BM_ZipExtractLargeEntry)->Unit(benchmark::kMillisecond);

// The floor: the same raw deflate data inflated into one buffer.
void BM_ZipRawInflateAlone(benchmark::State& AState) {
  MemoryStream archive(LargeArchive());
  TdxZIPStreamReader reader(&archive, false);
  const TdxZIPFileEntry entry = reader.Files()[0];
  const uint8_t* packed = LargeArchive().data() + entry.DataOffset();
  struct Collect : RawInflater::Sink {
    std::vector<uint8_t> Out;
    void Put(const uint8_t* AData, size_t ACount) override {
      Out.insert(Out.end(), AData, AData + ACount);
    }
  };
  for (auto _ : AState) {
    Collect sink;
    sink.Out.reserve(static_cast<size_t>(entry.OriginalSize));
    RawInflater inflater;
    inflater.Inflate(packed, static_cast<size_t>(entry.PackedSize), sink);
    benchmark::DoNotOptimize(sink.Out.data());
  }
  AState.SetBytesProcessed(AState.iterations() * entry.OriginalSize);
}
BENCHMARK(BM_ZipRawInflateAlone)->Unit(benchmark::kMillisecond);

void BM_ZipListEntries(benchmark::State& AState) {
  test::ZipArchiveBuilder builder;
  for (int64_t i = 0; i < AState.range(0); ++i)
    builder.Stored("word/media/image" + std::to_string(i) + ".png", "x");
  MemoryStream archive(builder.Build());
  for (auto _ : AState) {
    TdxZIPStreamReader reader(&archive, false);
    benchmark::DoNotOptimize(reader.Files().size());
  }
  AState.SetItemsProcessed(AState.iterations() * AState.range(0));
}
BENCHMARK(BM_ZipListEntries)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
