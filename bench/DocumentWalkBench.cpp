// The document walk every writer runs: 100, 300 and 1 000 pages of text
// (40 paragraphs of 80 characters a page) with 10 bookmarks a page, so 10k
// bookmarks at 1 000 pages. Each bookmark starts and ends inside a run: the
// walk hands the run out in parts with the boundaries between them. The
// rate (bytes of text per second, every run the walk hands out counted)
// should stay flat as the size grows; the peak resident size is reported
// beside.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <memory>

#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/CustomSection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/options/ExportOptions.h"
#include "formats/DocumentModelExporter.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::bench {
namespace {

constexpr int32_t DocumentWalkParagraphLength = 80;
constexpr int32_t ParagraphsPerPage = 40;
constexpr int32_t BookmarksPerPage = 10;

// Counts what the walk shows it.
class CountingExporter : public TdxDocumentModelExporter {
public:
  explicit CountingExporter(TdxDocumentModel* AModel)
      : TdxDocumentModelExporter(AModel, AModel->DocumentExportOptions()->PlainText()) {}

  int64_t Characters = 0;
  int64_t Bookmarks = 0;

  void Export(Stream&) override {}
  using TdxDocumentModelExporter::Export;
  void ExportBookmarkStart(TdxBookmark*) override { ++Bookmarks; }

protected:
  void ExportTextRun(TdxTextRun*, int32_t, int32_t ALength) override { Characters += ALength; }
  void ExportParagraphRun(TdxParagraphRun*) override { ++Characters; }
};

std::unique_ptr<TdxDocumentModel> DocumentWalkDocument(int32_t APages) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* table = model->MainPieceTable();
  table->Clear();
  static constexpr StringView Words = u"the quick brown fox jumps over the lazy dog ";
  String line;
  for (int32_t i = 0; i < DocumentWalkParagraphLength - 1; ++i)
    line += Words[static_cast<size_t>(i) % Words.size()];
  for (int32_t i = 0; i < APages * ParagraphsPerPage; ++i)
    test::AppendTestParagraph(*table, {line.c_str()});
  // The walk goes by sections: the one section covers every paragraph.
  TdxCustomDocumentModel* base = model.get();
  (*base->Sections())[0]->SetLastParagraphIndex(table->Paragraphs()->Count() - 1);
  const int32_t count = APages * BookmarksPerPage;
  const int32_t spacing = table->DocumentEndLogPosition() / count;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t start = i * spacing + 5;
    auto bookmark = std::make_unique<TdxBookmark>(table, start, start + 20);
    bookmark->SetName(u"b" + IntToStr(i));
    table->Bookmarks()->Add(std::move(bookmark));
  }
  return model;
}

double DocumentWalkPeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_DocumentWalk(benchmark::State& AState) {
  const auto pages = static_cast<int32_t>(AState.range(0));
  std::unique_ptr<TdxDocumentModel> model = DocumentWalkDocument(pages);
  int64_t characters = 0;
  int64_t bookmarks = 0;
  for (auto _ : AState) {
    CountingExporter exporter(model.get());
    exporter.Export();
    characters += exporter.Characters;
    bookmarks = exporter.Bookmarks;
  }
  AState.SetBytesProcessed(characters * static_cast<int64_t>(sizeof(Char)));
  AState.counters["bookmarks"] = static_cast<double>(bookmarks);
  AState.counters["characters"] = static_cast<double>(characters) / double(AState.iterations());
  AState.counters["peak_MB"] = DocumentWalkPeakResidentMegabytes();
}

BENCHMARK(BM_DocumentWalk)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
