// Deleting a share of a large document through the piece table's delete
// command, then undoing it: the time must grow with the range deleted, not
// with the document around it (compare the same range in a document four
// times larger).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/model/CustomSection.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "platform/core/Construct.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::bench {
namespace {

// A paragraph mark every 80 characters.
constexpr int32_t DeleteContentParagraphLength = 80;

std::unique_ptr<TdxDocumentModel> DeleteContentDocument(int32_t ALength) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* table = model->MainPieceTable();
  table->Clear();
  const String line(size_t(DeleteContentParagraphLength - 1), u'x');
  for (int32_t i = 0; i < ALength / DeleteContentParagraphLength; ++i)
    test::AppendTestParagraph(*table, {line.c_str()});
  // Deletions walk sections: the one section covers every paragraph.
  TdxCustomDocumentModel* base = model.get();
  (*base->Sections())[0]->SetLastParagraphIndex(table->Paragraphs()->Count() - 1);
  return model;
}

// Arguments: the document length and the deleted range, in characters.
void BM_DeleteAndUndo(benchmark::State& AState) {
  const auto documentLength = int32_t(AState.range(0));
  const auto rangeLength = int32_t(AState.range(1));
  std::unique_ptr<TdxDocumentModel> model = DeleteContentDocument(documentLength);
  TdxPieceTable* table = model->MainPieceTable();
  // From the middle of a paragraph in the first quarter.
  const int32_t start = documentLength / 4 + DeleteContentParagraphLength / 2;
  for (auto _ : AState) {
    table->DeleteContent(start, rangeLength, false);
    model->History()->Undo();
  }
  AState.SetItemsProcessed(int64_t(AState.iterations()) * rangeLength);
}
BENCHMARK(BM_DeleteAndUndo)
    ->Args({1000000, 10000})
    ->Args({1000000, 100000})
    ->Args({1000000, 500000})
    ->Args({4000000, 10000})
    ->Args({4000000, 100000})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
