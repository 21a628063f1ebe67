// Tables of contents and mail merge.
// - A TOC of 1 000 headings in a generated document of about 300 pages,
//   first and second update: time per heading must stay flat from 250 to
//   1 000 headings (one layout per update, bookmarks found by position).
// - Merging 100 and 1 000 records of a one-page letter with ten fields from
//   CSV, in NewParagraph and NewSection modes: time and bytes per record must
//   stay flat.
// - The mailmerge fuzz target's merge: a letter of eight fields, eight
//   records, merged again and again into one target.
// - Reading CSV files of 10 k, 100 k and 1 M rows: time per row must stay flat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/fields/MailMergeHelper.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/layout/DocumentLayoutService.h"
#include "engine/model/ContentTakenAsCleared.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/Paragraph.h"
#include "platform/core/StringUtils.h"
#include "platform/io/DataSet.h"
#include "tests/engine/fields/FieldCalculationSupport.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel::bench {
namespace {

// A TOC, then AHeadings headings of three levels, each followed by text
// enough for a third of a page.
std::unique_ptr<test::FakeFontsModel> TocDocument(int32_t AHeadings) {
  auto model = Construct<test::FakeFontsModel>(96.0f, 96.0f);
  TdxPieceTable* main = model->MainPieceTable();
  TdxParagraphStyleCollection* styles = model->ParagraphStyles();
  int32_t headingStyles[3];
  for (int32_t level = 1; level <= 3; ++level) {
    headingStyles[level - 1] = styles->Add(std::make_unique<TdxParagraphStyle>(
        model.get(), styles->GetItem(0), u"H" + IntToStr(level)));
    styles->GetItem(headingStyles[level - 1])->ParagraphProperties()->SetOutlineLevel(level);
  }
  String body;
  for (int i = 0; i < 60; ++i)
    body += u"word text ";
  model->BeginUpdate();
  int32_t position = test::WriteFields(main, 0, u"{TOC}");
  for (int32_t i = 0; i < AHeadings; ++i) {
    main->InsertParagraph(position++, false);
    position = test::WriteFields(main, position, u"Heading " + IntToStr(i));
    main->Paragraphs()
        ->GetItem(main->Paragraphs()->Count() - 1)
        ->SetParagraphStyleIndex(headingStyles[i % 3]);
    main->InsertParagraph(position++, false);
    main->Paragraphs()->GetItem(main->Paragraphs()->Count() - 1)->SetParagraphStyleIndex(0);
    main->InsertText(position, body, false);
    position += static_cast<int32_t>(body.size());
  }
  model->EndUpdate();
  return model;
}

void BM_TocUpdate(benchmark::State& AState) {
  const auto headings = static_cast<int32_t>(AState.range(0));
  const bool second = AState.range(1) != 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    std::unique_ptr<test::FakeFontsModel> model = TocDocument(headings);
    TdxFieldUpdater* updater = model->MainPieceTable()->FieldUpdater();
    if (second)
      updater->UpdateFields(TdxUpdateFieldOperationType::Normal);
    AState.ResumeTiming();
    updater->UpdateFields(TdxUpdateFieldOperationType::Normal);
    AState.PauseTiming();
    model.reset();
    AState.ResumeTiming();
  }
  AState.counters["s_per_heading"] =
      benchmark::Counter(double(headings) * double(AState.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TocUpdate)
    ->Args({250, 0})
    ->Args({1000, 0})
    ->Args({250, 1})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// ARows records of ten columns. Row numbers are written with seven digits,
// so that every row has the same length and files of different sizes differ
// only in their number of rows.
std::string Csv(int32_t ARows) {
  std::string csv = "C0,C1,C2,C3,C4,C5,C6,C7,C8,C9\n";
  char number[16];
  for (int32_t row = 0; row < ARows; ++row) {
    std::snprintf(number, sizeof number, "%07d", row);
    for (int32_t column = 0; column < 10; ++column) {
      csv += column ? "," : "";
      if (column == 3)
        csv.append("\"Street ").append(number).append(", \"\"a\"\"\"");
      else
        csv.append("v").append(number);
    }
    csv += "\r\n";
  }
  return csv;
}

void BM_MailMerge(benchmark::State& AState) {
  const auto records = static_cast<int32_t>(AState.range(0));
  const auto mode = static_cast<TdxRichEditMergeMode>(AState.range(1));
  const std::string csv = Csv(records);
  CsvDataSet table;
  table.LoadFromBytes(reinterpret_cast<const uint8_t*>(csv.data()), csv.size());
  DataSource source(&table);
  auto letter = Construct<TdxDocumentModel>(96.0f, 96.0f);
  String text;
  for (int32_t paragraph = 0; paragraph < 20; ++paragraph) {
    text += u"Dear {MERGEFIELD C" + IntToStr(paragraph % 10) + u"}, ";
    for (int i = 0; i < 8; ++i)
      text += u"letter text ";
    test::WriteFields(letter->MainPieceTable(), letter->MainPieceTable()->DocumentEndLogPosition(),
                      text);
    letter->MainPieceTable()->InsertParagraph(letter->MainPieceTable()->DocumentEndLogPosition(),
                                              false);
    text.clear();
  }
  TdxMailMergeOptions options;
  options.SetDataSource(&source);
  options.SetMergeMode(mode);
  int64_t bytes = 0;
  for (auto _ : AState) {
    auto target = Construct<TdxDocumentModel>(96.0f, 96.0f);
    const int64_t before = AllocatedBytes();
    TdxMailMergeHelper::MailMerge(nullptr, letter.get(), &options, target.get());
    bytes += AllocatedBytes() - before;
    AState.PauseTiming();
    target.reset();
    AState.ResumeTiming();
  }
  const double total = double(records) * double(AState.iterations());
  AState.counters["s_per_record"] =
      benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  AState.counters["bytes_per_record"] = double(bytes) / total;
}
BENCHMARK(BM_MailMerge)
    ->Args({100, int(TdxRichEditMergeMode::NewParagraph)})
    ->Args({1000, int(TdxRichEditMergeMode::NewParagraph)})
    ->Args({100, int(TdxRichEditMergeMode::NewSection)})
    ->Args({1000, int(TdxRichEditMergeMode::NewSection)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The mailmerge fuzz target's shape: a letter of nothing but eight merge
// fields in one paragraph, eight records of eight short values, many merges
// one after another into one reused target. Time and allocations per merge.
void BM_MailMergeSmallLetter(benchmark::State& AState) {
  const auto mode = static_cast<TdxRichEditMergeMode>(AState.range(0));
  std::string csv = "A,B,C,D,E,F,G,H\n";
  for (int32_t row = 0; row < 8; ++row)
    csv += "a" + std::to_string(row) + ",bb,c c,d,\"e,e\",f,g,h\n";
  CsvDataSet table;
  table.LoadFromBytes(reinterpret_cast<const uint8_t*>(csv.data()), csv.size());
  DataSource source(&table);
  auto letter = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* main = letter->MainPieceTable();
  for (int32_t i = 0; i < table.FieldCount(); ++i) {
    const String code = u"MERGEFIELD \"" + table.Fields(i)->Name() + u"\"";
    const int32_t start = main->DocumentEndLogPosition();
    main->InsertText(start, code, false);
    main->CreateField(start, static_cast<int32_t>(code.size()), false);
  }
  TdxMailMergeOptions options;
  options.SetDataSource(&source);
  options.SetMergeMode(mode);
  auto target = Construct<TdxDocumentModel>(96.0f, 96.0f);
  int64_t allocations = 0;
  for (auto _ : AState) {
    const int64_t before = AllocationCount();
    TdxMailMergeHelper::MailMerge(nullptr, letter.get(), &options, target.get());
    allocations += AllocationCount() - before;
    AState.PauseTiming();
    // As the fuzz target empties it: the merge then takes it as new.
    target->History()->Clear();
    target->ClearDocument();
    target->SwitchToNormalHistory(true);
    target->SwitchToNormalSelection();
    TakeNextContentAsCleared(*target);
    AState.ResumeTiming();
  }
  // Under the sanitizers every allocation records its stack.
  AState.counters["allocations"] = double(allocations) / double(AState.iterations());
}
BENCHMARK(BM_MailMergeSmallLetter)
    ->Arg(int(TdxRichEditMergeMode::NewParagraph))
    ->Arg(int(TdxRichEditMergeMode::NewSection))
    ->Arg(int(TdxRichEditMergeMode::JoinTables))
    ->Unit(benchmark::kMicrosecond);

void BM_ReadCsv(benchmark::State& AState) {
  const auto rows = static_cast<int32_t>(AState.range(0));
  const std::string csv = Csv(rows);
  {
    // Every size is timed as a load that follows another, as the small ones
    // are after their first iteration.
    CsvDataSet warmUp;
    warmUp.LoadFromBytes(reinterpret_cast<const uint8_t*>(csv.data()), csv.size());
  }
  int64_t peak = 0;
  for (auto _ : AState) {
    const int64_t before = LiveBytes();
    ResetPeakLiveBytes();
    CsvDataSet table;
    table.LoadFromBytes(reinterpret_cast<const uint8_t*>(csv.data()), csv.size());
    benchmark::DoNotOptimize(table.RecordCount());
    peak = std::max(peak, PeakLiveBytes() - before);
  }
  AState.counters["s_per_row"] =
      benchmark::Counter(double(rows) * double(AState.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  AState.counters["peak_per_file_byte"] = double(peak) / double(csv.size());
  AState.SetBytesProcessed(static_cast<int64_t>(csv.size()) * AState.iterations());
}
// The bytes are made once, outside the timed loop: only reading is timed,
// and the peak counts what the data set and its reading hold outside the
// blocks of cells, per byte of the file. The blocks a table frees are kept
// for the next, so a load of 1 M rows reuses the memory the last one freed
// as a load of 10 k rows does.
BENCHMARK(BM_ReadCsv)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel::bench
