// A key typed, up to the paint that shows it, in the editor window over a
// document that is one long table after a title line: typed into the title
// and into the table's first cell, with tables of 100, 300 and 1 000 rows
// (4, 14 and 51 pages). Each key should reach the screen in under
// 50 ms whatever the table's length.
//
// Measured (taskset -c 13, Release, median of ten keys in ms):
//   rows           100   300   1000
//   title            9    28     92
//   first cell       8    28     95
// The time grows with the table: an edit lays the pages out again from its
// own page, and the caret and the paint wait until the layout has left the
// table, since the pages of a table complete only with its last row. A
// 28-page table of real text (a 1.9 MB RTF file) takes about 75 ms a key.
#include <benchmark/benchmark.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/EditorWindowApplication.h"
#include "engine/control/InnerControl.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/io/Stream.h"
#include "platform/threads/Timer.h"
#include "widgets/RichEditControlBase.h"

namespace zendrel {
namespace {

constexpr int Columns = 6;

// A title paragraph, then ARows rows of six cells, each with a line or two
// of text.
std::string LongTableRtf(int32_t ARows) {
  std::string row = "\\trowd\\trgaph108";
  for (int column = 1; column <= Columns; ++column)
    row += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx" +
           std::to_string(column * 1500);
  std::string body = "A table of numbers\\par ";
  for (int32_t i = 0; i < ARows; ++i) {
    body += row;
    for (int column = 0; column < Columns; ++column)
      body += "\\pard\\intbl Row " + std::to_string(i) + " holds a few words\\cell ";
    body += "\\row ";
  }
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 " + body + "\\pard\\par}";
}

void PutCaret(TdxRichEditControlBase& AWindow, int32_t ALogPosition) {
  TdxDocumentModel* model = AWindow.DocumentModel();
  model->BeginUpdate();
  model->Selection()->SetStart(ALogPosition);
  model->Selection()->SetEnd(ALogPosition);
  model->EndUpdate();
  AWindow.repaint();
}

void TypeIntoLongTable(benchmark::State& AState, bool AInTable) {
  EnsureEditorWindowApplication();
  ManualClock clock;
  Clock::SetInstance(&clock);
  {
    auto window = std::make_unique<TdxRichEditControlBase>();
    window->resize(800, 600);
    const std::string rtf = LongTableRtf(static_cast<int32_t>(AState.range(0)));
    MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    window->InnerControlObject()->LoadDocument(stream, TdxRichEditDocumentFormat::Rtf);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
    TdxBackgroundFormatter* formatter = window->InnerControlObject()->BackgroundFormatter();
    if (formatter)
      formatter->WaitForPrimaryLayoutComplete();
    (void)QTest::qWaitFor([&] { return !window->IsControlUpdateLocked(); }, 10000);
    TdxPieceTable* main = window->DocumentModel()->MainPieceTable();
    // The table's first cell starts with the second paragraph.
    PutCaret(*window, AInTable ? main->Paragraphs()->GetItem(1)->LogPosition() : 0);
    std::vector<double> keys;
    for (auto _ : AState) {
      const double elapsed = TypeKeyToScreen(*window, clock);
      keys.push_back(elapsed);
      AState.SetIterationTime(elapsed / 1000);
      // The layout the key started ends before the next key, as between
      // the keys of a user.
      AState.PauseTiming();
      if (formatter)
        formatter->WaitForPrimaryLayoutComplete();
      QCoreApplication::processEvents();
      AState.ResumeTiming();
    }
    std::sort(keys.begin(), keys.end());
    if (!keys.empty()) {
      AState.counters["median_ms"] = keys[keys.size() / 2];
      AState.counters["max_ms"] = keys.back();
    }
    window.reset();
  }
  Clock::SetInstance(nullptr);
}

void BM_LongTableTypeInTheTitle(benchmark::State& AState) {
  TypeIntoLongTable(AState, false);
}
BENCHMARK(BM_LongTableTypeInTheTitle)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_LongTableTypeInTheFirstCell(benchmark::State& AState) {
  TypeIntoLongTable(AState, true);
}
BENCHMARK(BM_LongTableTypeInTheFirstCell)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel
