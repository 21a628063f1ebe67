// The .doc writers. A stylesheet of 1 000 to 4 000 chained styles written
// and read back: the time per style should stay flat. The character,
// paragraph and table property writers over every run, paragraph and table
// row of the generated document at 200, 400 and 800 pages: linear (the time
// per list stays flat). The goal is no allocation per modifier beyond the
// output; allocations_per_list shows how far a list is from it, and
// allocations_per_row the same for the cell, row and table lists of a row.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/tables/MergedTableProperties.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableGridCalculator.h"
#include "formats/doc/DocCharacterPropertiesActions.h"
#include "formats/doc/DocParagraphPropertiesActions.h"
#include "formats/doc/DocStyleSheet.h"
#include "formats/doc/DocTablePropertiesActions.h"
#include "platform/core/Construct.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"
#include "tests/engine/layout/GeneratedDocument.h"

namespace zendrel::bench {
namespace {

std::unique_ptr<TdxDocStyleSheet> MakeStyleSheet(int32_t ACount) {
  auto sheet = TdxDocStyleSheet::CreateDefault();
  for (int32_t i = 0; i < ACount; ++i) {
    auto style = std::make_unique<TdxParagraphStyleDescription>();
    style->StyleIdentifier = 0x0FFE;
    style->StyleName = u"Style ";
    for (const char digit : std::to_string(i))
      style->StyleName += static_cast<Char>(digit);
    style->BaseStyleIndex = i > 0 ? i - 1 : TdxStyleDescriptionBase::NoStyle;
    style->LinkedStyleIndex = -1;
    style->ParagraphUPX = {0x61, 0x24, 1, 0x0F, 0xA4, 0xD0, 0x02};
    style->CharacterUPX = {0x35, 0x08, 1};
    sheet->Styles.Add(std::move(style));
  }
  return sheet;
}

void BM_DocStyleSheetWriteAndRead(benchmark::State& AState) {
  const auto count = static_cast<int32_t>(AState.range(0));
  std::unique_ptr<TdxDocStyleSheet> sheet = MakeStyleSheet(count);
  size_t bytes = 0;
  for (auto _ : AState) {
    MemoryStream stream;
    BinaryWriter writer(stream);
    sheet->Write(writer);
    bytes = stream.Data().size();
    MemoryStream input(stream.Data());
    BinaryReader reader(input);
    auto read = TdxDocStyleSheet::FromStream(reader, 0, static_cast<int64_t>(bytes));
    benchmark::DoNotOptimize(TdxStyleDescriptionTopologicalComparer::Order(read->Styles));
  }
  AState.SetItemsProcessed(AState.iterations() * count);
  AState.counters["sheet_KB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_DocStyleSheetWriteAndRead)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);

void BM_DocPropertyWriters(benchmark::State& AState) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  test::GenerateDocument(*model, static_cast<int32_t>(AState.range(0)), 17);
  test::AddGeneratedTables(*model, 17);
  TdxPieceTable& pieceTable = *model->MainPieceTable();
  TdxDocumentModelUnitConverter& converter = *model->UnitConverter();
  TdxDocumentModelTwipsToLayoutTwipsConverter layout;
  // The column grid and the merged properties of each table are the table
  // writers' input, made once per table by whoever writes its rows; they
  // stay out of the measured loop.
  struct TTableInput {
    TdxTable* Table;
    // The grid belongs to its calculator.
    std::unique_ptr<TdxDocTableWidthsCalculator> Widths;
    std::unique_ptr<TdxTableGridCalculator> Grids;
    const TdxTableGrid* Grid;
    std::unique_ptr<TdxMergedTableProperties> Properties;
  };
  std::vector<TTableInput> tables;
  const TdxTableCollection& modelTables = *pieceTable.Tables();
  for (int32_t t = 0; t < modelTables.Count(); ++t) {
    TTableInput& input = tables.emplace_back();
    input.Table = modelTables[t];
    input.Widths = std::make_unique<TdxDocTableWidthsCalculator>(&layout);
    input.Grids =
        std::make_unique<TdxTableGridCalculator>(input.Widths.get(), INT_MAX, false, false);
    input.Grid = input.Grids->CalculateTableGrid(input.Table, layout.ToLayoutUnits(7200));
    input.Properties = input.Table->GetMergedWithStyleTableProperties();
  }
  int64_t lists = 0;
  int64_t rows = 0;
  int64_t allocations = 0;
  int64_t rowAllocations = 0;
  const auto writeAll = [&] {
    const int64_t before = AllocationCount();
    MemoryStream output;
    lists = 0;
    rows = 0;
    const TdxRunCollection& runs = *pieceTable.Runs();
    for (int32_t i = 0; i < runs.Count(); ++i) {
      auto* run = dynamic_cast<TdxTextRunBase*>(runs[i]);
      if (!run)
        continue;
      const auto* formatting = run->CharacterProperties()->Info();
      TdxDocCharacterPropertiesActions(output, formatting->Info(), formatting->Options(),
                                       model.get(), 0)
          .CreateCharacterPropertiesModifiers();
      ++lists;
    }
    const auto& paragraphs = *pieceTable.Paragraphs();
    for (int32_t i = 0; i < paragraphs.Count(); ++i) {
      const auto* formatting =
          static_cast<TdxParagraph*>(paragraphs.GetItemBase(i))->ParagraphProperties()->Info();
      TdxDocParagraphPropertiesActions(output, formatting->Info(), formatting->Options(), nullptr,
                                       converter)
          .CreateParagraphPropertyModifiers();
      ++lists;
    }
    const int64_t beforeRows = AllocationCount();
    for (const TTableInput& input : tables) {
      const int32_t depth = input.Table->NestedLevel() + 1;
      for (int32_t r = 0; r < input.Table->Rows().Count(); ++r) {
        TdxTableRow* row = input.Table->Rows()[r];
        for (int32_t c = 0; c < row->Cells().Count(); ++c)
          TdxDocTableCellActions(output, row->Cells()[c])
              .CreateTableCellPropertyModifiers(depth, true);
        TdxDocTableRowActions(output, row, *input.Grid).CreateTableRowPropertyModifiers(depth, 0);
        TdxDocTableActions(output, row, input.Properties.get()).CreateTablePropertyModifiers();
        lists += row->Cells().Count() + 2;
        ++rows;
      }
    }
    rowAllocations += AllocationCount() - beforeRows;
    allocations += AllocationCount() - before;
    benchmark::DoNotOptimize(output.Data().data());
  };
  // A run's or paragraph's formatting holder is made the first time it is
  // read, by whatever reads it first: one pass outside the count, so that
  // the writers' own allocations are what it counts.
  writeAll();
  allocations = 0;
  rowAllocations = 0;
  for (auto _ : AState)
    writeAll();
  AState.SetItemsProcessed(AState.iterations() * lists);
  AState.counters["lists"] = static_cast<double>(lists);
  AState.counters["allocations_per_list"] =
      static_cast<double>(allocations) / static_cast<double>(AState.iterations() * lists);
  AState.counters["allocations_per_row"] =
      static_cast<double>(rowAllocations) /
      static_cast<double>(AState.iterations() * std::max<int64_t>(rows, 1));
}
BENCHMARK(BM_DocPropertyWriters)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
