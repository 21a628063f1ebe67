// Copying a selection out as plain text, as the clipboard copy does: the
// selected range is copied into a temporary model and written by the
// plain-text writer. 1, 3 and 10 MB of text in lines of 80 characters; the
// rate (bytes of selected text per second) should stay flat as the size
// grows, so the cost is linear; the peak resident size is reported beside.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <memory>

#include "engine/model/CopySelectionManager.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "platform/core/Construct.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"

namespace zendrel::bench {
namespace {

std::unique_ptr<TdxDocumentModel> CreateDocument(int64_t ABytes) {
  const std::string line =
      "The quick brown fox jumps over the lazy dog while the cat sleeps in the sun.\r\n";
  std::string text;
  text.reserve(static_cast<size_t>(ABytes) + line.size());
  while (static_cast<int64_t>(text.size()) < ABytes)
    text += line;
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  MemoryStream stream(std::vector<uint8_t>(text.begin(), text.end()));
  const TextEncoding encoding = TextEncoding::GetEncoding(CodePageUTF8);
  model->LoadDocument(stream, TdxRichEditDocumentFormat::PlainText, u"", &encoding);
  return model;
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_CopySelectionAsPlainText(benchmark::State& AState) {
  RegisterPlainTextFormat();
  std::unique_ptr<TdxDocumentModel> model = CreateDocument(AState.range(0) << 20);
  TdxPieceTable* main = model->MainPieceTable();
  // Everything but the final paragraph mark, as select-all copies.
  TdxSelectionRangeCollection ranges(0, main->DocumentEndLogPosition());
  TdxCopySelectionManager manager(nullptr);
  int64_t copied = 0;
  for (auto _ : AState) {
    const String text = manager.GetPlainText(main, &ranges, nullptr, nullptr);
    copied += static_cast<int64_t>(text.size());
  }
  AState.SetBytesProcessed(copied);
  AState.counters["peak_MB"] = PeakResidentMegabytes();
  UnregisterPlainTextFormat();
}

BENCHMARK(BM_CopySelectionAsPlainText)
    ->Arg(1)
    ->Arg(3)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace zendrel::bench
