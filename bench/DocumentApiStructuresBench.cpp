// The document API's tables, shapes and selections over large documents:
// - ForEachCell over a table of n rows of 10 cells, reading each cell's
//   text: linear in the cells (the row and cell objects are made once);
// - walking Shapes by index over n floating objects, each in a paragraph
//   of 100 runs or all in one paragraph of 100 n runs:
//   linear, since the collection keeps the anchor runs it read until the
//   structure changes (walking every run per call would be quadratic);
// - Selections.Add of n word ranges at once: n log n (sorted once, checked
//   against neighbours, not pairwise).
// Reported: the time per pass and per item.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/api/ContentApi.h"
#include "engine/api/Shapes.h"
#include "engine/api/SubDocument.h"
#include "engine/api/Tables.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/server/DocumentServer.h"
#include "engine/server/InternalDocumentServer.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/core/StringUtils.h"

namespace zendrel::bench {
namespace {

struct TStructuresBenchDocument {
  IntfPtr<TdxInternalRichEditDocumentServer> Container;
  IdxRichEditDocument* Document = nullptr;

  explicit TStructuresBenchDocument(const std::string& ARtf) {
    static const bool registered = [] {
      RegisterRtfFormat();
      RegisterDocumentApi();
      return true;
    }();
    (void)registered;
    Container = TdxInternalRichEditDocumentServer::Create();
    TdxDocumentModel* model = Container->InnerServer()->GetDocumentModel();
    dynamic_cast<TdxInternalAPI*>(model->InternalAPI())->SetRtfText(FromUtf8(ARtf));
    Document = dynamic_cast<IdxRichEditDocument*>(Container->InnerServer()->NativeDocument());
  }
};

void PerItem(benchmark::State& AState, int64_t AItems) {
  AState.counters["item"] =
      benchmark::Counter(static_cast<double>(AState.iterations() * AItems),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

class TCellTextReader : public NonCountedObject, public TdxRichEditTableCellProcessorDelegate {
public:
  explicit TCellTextReader(IdxRichEditDocument* ADocument) : FDocument(ADocument) {}
  void Invoke(IdxRichEditTableCell* ACell, int32_t, int32_t) override {
    Length += static_cast<int64_t>(FDocument->GetText(ACell->ContentRange()).size());
  }
  int64_t Length = 0;

private:
  IdxRichEditDocument* FDocument;
};

void BM_TableApiForEachCellText(benchmark::State& AState) {
  const int32_t rows = static_cast<int32_t>(AState.range(0));
  std::string rtf = "{\\rtf1\\ansi ";
  for (int32_t row = 0; row < rows; ++row) {
    rtf += "\\trowd";
    for (int32_t cell = 1; cell <= 10; ++cell)
      rtf += "\\cellx" + std::to_string(cell * 800);
    for (int32_t cell = 0; cell < 10; ++cell)
      rtf += "\\intbl r" + std::to_string(row) + "c" + std::to_string(cell) + "\\cell";
    rtf += "\\row";
  }
  rtf += "\\pard end\\par}";
  TStructuresBenchDocument document(rtf);
  IntfPtr<IdxRichEditTable> table = document.Document->Tables()->GetItem(0);
  for (auto _ : AState) {
    TCellTextReader reader(document.Document);
    table->ForEachCell(reader);
    benchmark::DoNotOptimize(reader.Length);
  }
  PerItem(AState, int64_t(rows) * 10);
}
BENCHMARK(BM_TableApiForEachCellText)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// AOneParagraph: all the runs in one paragraph, the objects 200 characters
// apart in it.
void WalkShapesByIndex(benchmark::State& AState, bool AOneParagraph) {
  const int32_t shapes = static_cast<int32_t>(AState.range(0));
  // 100 runs of alternating formatting per floating object.
  std::string rtf = "{\\rtf1\\ansi ";
  for (int32_t i = 0; i < shapes * 100; ++i) {
    rtf += i % 2 ? "{\\i ab}" : "{\\b cd}";
    if (i % 100 == 99 && !AOneParagraph)
      rtf += "\\par ";
  }
  rtf += "}";
  TStructuresBenchDocument document(rtf);
  // Each stretch holds 200 characters, in paragraphs its mark, and once
  // inserted, the anchors before it moved it on by one each.
  const int32_t stride = AOneParagraph ? 201 : 202;
  for (int32_t i = 0; i < shapes; ++i)
    document.Document->InsertTextBox(document.Document->CreatePosition(i * stride));
  IntfPtr<IdxRichEditShapeCollection> collection = document.Document->Shapes();
  if (collection->Count() != shapes)
    AState.SkipWithError("the shapes were not all inserted");
  for (auto _ : AState) {
    int64_t sum = 0;
    const int32_t count = collection->Count();
    for (int32_t i = 0; i < count; ++i)
      sum += collection->GetItem(i)->ZOrder();
    benchmark::DoNotOptimize(sum);
  }
  PerItem(AState, shapes);
}

void BM_ShapeApiWalkByIndex(benchmark::State& AState) {
  WalkShapesByIndex(AState, false);
}
BENCHMARK(BM_ShapeApiWalkByIndex)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same objects in one paragraph of up to 100,000 runs: finding each
// object's run must not walk the paragraph from its start.
void BM_ShapeApiWalkInOneParagraph(benchmark::State& AState) {
  WalkShapesByIndex(AState, true);
}
BENCHMARK(BM_ShapeApiWalkInOneParagraph)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

void BM_SelectionApiAddWordRanges(benchmark::State& AState) {
  const int32_t words = static_cast<int32_t>(AState.range(0));
  std::string rtf = "{\\rtf1\\ansi ";
  for (int32_t i = 0; i < words; ++i)
    rtf += i % 50 == 49 ? "word\\par " : "word ";
  rtf += "}";
  TStructuresBenchDocument document(rtf);
  // Backwards, so that the collection has to sort them.
  TdxDocumentRangeArray ranges;
  for (int32_t i = words - 1; i >= 0; --i)
    ranges.push_back(document.Document->CreateRange(i * 5, 4));
  IntfPtr<IdxRichEditSelectionCollection> selections = document.Document->Selections();
  for (auto _ : AState) {
    selections->Add(ranges);
    AState.PauseTiming();
    if (selections->Count() != words)
      AState.SkipWithError("the ranges were not all added");
    selections->Clear();
    AState.ResumeTiming();
  }
  PerItem(AState, words);
}
BENCHMARK(BM_SelectionApiAddWordRanges)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
