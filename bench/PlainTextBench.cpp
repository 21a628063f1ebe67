// Loading and saving plain text of 1, 10 and 100 MB, in UTF-8 and in
// Windows-1251: the rate (bytes per second) should stay flat as the size
// grows, so the cost is linear; the peak resident size is reported beside.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <memory>

#include "engine/model/DocumentModel.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "platform/Construct.h"
#include "platform/Encoding.h"
#include "platform/Stream.h"

namespace zendrel::bench {
namespace {

// Lines of 80 characters, Latin and Cyrillic mixed, CR LF between them.
String MakeText(int64_t ABytes, uint16_t ACodePage) {
  const String line =
      u"The quick brown fox \u0441\u044A\u0435\u0448\u044C \u0436\u0435 \u0435\u0449\u0451 "
      u"jumps over the lazy dog \u044D\u0442\u0438\u0445 \u043C\u044F\u0433\u043A\u0438\u0445";
  const int64_t lineBytes =
      static_cast<int64_t>(TextEncoding::GetEncoding(ACodePage).GetBytes(line).size()) + 2;
  String text;
  for (int64_t size = 0; size < ABytes; size += lineBytes) {
    if (!text.empty())
      text += u"\r\n";
    text += line;
  }
  return text;
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::vector<uint8_t> MakeFile(int64_t ABytes, uint16_t ACodePage) {
  return TextEncoding::GetEncoding(ACodePage).GetBytes(MakeText(ABytes, ACodePage));
}

void BM_PlainTextLoad(benchmark::State& AState) {
  RegisterPlainTextFormat();
  const auto codePage = static_cast<uint16_t>(AState.range(1));
  const std::vector<uint8_t> bytes = MakeFile(AState.range(0) << 20, codePage);
  const TextEncoding encoding = TextEncoding::GetEncoding(codePage);
  for (auto _ : AState) {
    auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    MemoryStream stream(bytes);
    benchmark::DoNotOptimize(
        model->LoadDocument(stream, TdxRichEditDocumentFormat::PlainText, u"", &encoding));
  }
  AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations()) *
                           static_cast<int64_t>(bytes.size()));
  AState.counters["peak_MB"] = PeakResidentMegabytes();
  UnregisterPlainTextFormat();
}

void BM_PlainTextSave(benchmark::State& AState) {
  RegisterPlainTextFormat();
  const auto codePage = static_cast<uint16_t>(AState.range(1));
  const TextEncoding encoding = TextEncoding::GetEncoding(codePage);
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  {
    MemoryStream file(MakeFile(AState.range(0) << 20, codePage));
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

BENCHMARK(BM_PlainTextLoad)->Apply(Sizes);
BENCHMARK(BM_PlainTextSave)->Apply(Sizes);

} // namespace
} // namespace zendrel::bench
