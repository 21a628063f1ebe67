// The table dialogs over a table of 250 to 4,000 rows of four cells,
// offscreen, in the thread's CPU time: Table Properties and Borders and
// Shading opened over the whole table selected (the values read where the
// rows and cells agree, then the form loaded; the runner cancels at once),
// and Table Properties' OK writing one column width, chosen with the caret
// in one cell, into that column of every row. Each should grow linearly
// with the rows; opening should stay under 200 ms at 1,000 rows. The OK
// run is undone between iterations, outside the timing.
#include <benchmark/benchmark.h>

#include <time.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/EditorWindowApplication.h"
#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/tables/BorderShadingForm.h"
#include "dialogs/tables/TableDialogForms.h"
#include "engine/commands/DialogCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "platform/io/Stream.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel::bench {
namespace {

// Measures opening two table dialogs over a fully selected table, and pressing OK in one of them
// to set a column width. Editors are built from generated RTF once per row count and shared by the
// benchmarks, so a run that changes the document has to put it back. A scripted runner stands in
// for the user, and the dialog forms are registered only for the length of each benchmark. Times
// are taken from the thread's CPU clock and handed over as manual times, with the row count as N
// for the linear fit.
constexpr int32_t TableDialogsBenchCells = 4;

// Counts only the calling thread's processor time, so sleeping and work on other threads are left
// out. Only differences between two calls mean anything: 2 s and 500,000,000 ns come back as 2.5.
double TableDialogsBenchCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// An editor with one table of ARows rows, laid out.
TdxRichEditControl& TableDialogsBenchEditor(int32_t ARows) {
  static auto& editors =
      KeptUntilBenchmarksEnd(new std::map<int32_t, std::unique_ptr<TdxRichEditControl>>());
  std::unique_ptr<TdxRichEditControl>& editor = editors[ARows];
  if (!editor) {
    editor = std::make_unique<TdxRichEditControl>();
    std::string rtf = "{\\rtf1\\ansi\\paperw12240\\margl1440\\margr1440 ";
    std::string row = "\\trowd\\trgaph108";
    // The cellx values are right edges measured from the row's start, not widths: 2000, 4000, 6000
    // and 8000 twips make four columns of 2000 each.
    for (int32_t cell = 1; cell <= TableDialogsBenchCells; ++cell)
      row +=
          "\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx" + std::to_string(cell * 2000);
    for (int32_t i = 0; i < ARows; ++i) {
      rtf += row;
      for (int32_t cell = 0; cell < TableDialogsBenchCells; ++cell)
        rtf += "\\intbl Row " + std::to_string(i) + "\\cell ";
      rtf += "\\row ";
    }
    // The pard resets the in-table property, so this paragraph ends the table instead of joining
    // it.
    rtf += "\\pard After the table.\\par}";
    MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    editor->InnerControlObject()->LoadDocument(stream, TdxRichEditDocumentFormat::Rtf);
  }
  // Runs for a reused editor too, so layout still pending from an earlier benchmark is finished
  // before timing starts.
  editor->InnerControlObject()->Formatter()->WaitForPrimaryLayoutComplete();
  return *editor;
}

TdxTable* TableDialogsBenchTable(TdxRichEditControl& AEditor) {
  return AEditor.DocumentModel()->MainPieceTable()->Tables()->First();
}

// Both corners are included: (0, 0) to (ARows - 1, 3) covers the whole table, and the same cell
// given twice covers just that cell.
void TableDialogsBenchSelect(TdxRichEditControl& AEditor, int32_t AStartRow, int32_t AStartCell,
                             int32_t AEndRow, int32_t AEndCell) {
  TdxTable* table = TableDialogsBenchTable(AEditor);
  AEditor.DocumentModel()->Selection()->ManuallySetTableSelectionStructureAndChangeSelection(
      table->Rows().GetItem(AStartRow)->Cells().GetItem(AStartCell),
      table->Rows().GetItem(AEndRow)->Cells().GetItem(AEndCell));
}

void TableDialogsBenchSelectAll(TdxRichEditControl& AEditor, int32_t ARows) {
  TableDialogsBenchSelect(AEditor, 0, 0, ARows - 1, TableDialogsBenchCells - 1);
}

// AOpen shows the dialog once; the runner cancels it.
template <class TOpen>
void TableDialogsBenchOpen(benchmark::State& AState, TOpen AOpen) {
  EnsureEditorWindowApplication();
  RegisterTableDialogForms();
  const int32_t rows = static_cast<int32_t>(AState.range(0));
  TdxRichEditControl& editor = TableDialogsBenchEditor(rows);
  TableDialogsBenchSelectAll(editor, rows);
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase&) {});
  for (auto _ : AState) {
    const double start = TableDialogsBenchCpuSeconds();
    AOpen(editor);
    AState.SetIterationTime(TableDialogsBenchCpuSeconds() - start);
  }
  UnregisterTableDialogForms();
  // A command that returned without showing its dialog would look very fast; comparing the runs
  // with the iterations turns that into an error.
  if (runner.RunCount() != static_cast<int>(AState.iterations()))
    AState.SkipWithError("the dialog did not open every time");
  AState.SetComplexityN(rows);
}

void BM_TablePropertiesOpenOverTheWholeTable(benchmark::State& AState) {
  TableDialogsBenchOpen(AState, [](TdxRichEditControl& AEditor) {
    TdxShowTablePropertiesFormCommand(&AEditor).Execute();
  });
}

void BM_BordersAndShadingOpenOverTheWholeTable(benchmark::State& AState) {
  TableDialogsBenchOpen(AState, [](TdxRichEditControl& AEditor) {
    auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(
        AEditor.DocumentModel()->Selection()->SelectedCells());
    ShowBorderShadingForm(&AEditor, cells, nullptr);
  });
}

// The caret in the second cell of the first row; OK writes 2" into the
// second column of every row.
void BM_TablePropertiesOkWritesAColumnWidth(benchmark::State& AState) {
  EnsureEditorWindowApplication();
  RegisterTableDialogForms();
  const int32_t rows = static_cast<int32_t>(AState.range(0));
  TdxRichEditControl& editor = TableDialogsBenchEditor(rows);
  TdxDocumentModel* model = editor.DocumentModel();
  // Written by the script just before it presses OK and read once Execute has returned, which
  // works because the dialog runs inside that call.
  double okStart = 0;
  TdxScriptedModalRunner runner([&okStart](TdxRichEditDialogFormBase& AForm) {
    auto* specified = AForm.findChild<QCheckBox*>(QStringLiteral("cbColumnPreferredWidth"));
    // A click toggles the box, so clicking one that is already checked would clear it and the
    // width would not be applied.
    if (specified->checkState() != Qt::Checked)
      specified->click();
    AForm.findChild<TdxMeasurementUnitEdit*>(QStringLiteral("seColumnPreferredWidth"))
        ->Editor()
        ->setText(QStringLiteral("2\""));
    // Taken after the fields are filled in, so neither opening the dialog nor typing counts
    // towards the OK time.
    okStart = TableDialogsBenchCpuSeconds();
    AForm.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
  });
  double command = 0;
  for (auto _ : AState) {
    TableDialogsBenchSelect(editor, 0, 1, 0, 1);
    const double start = TableDialogsBenchCpuSeconds();
    TdxShowTablePropertiesFormCommand(&editor).Execute();
    const double end = TableDialogsBenchCpuSeconds();
    command += end - start;
    // Covers the OK click and everything up to the command's return. With a start at 1.000 s, OK
    // at 1.030 s and the end at 1.050 s, this reports 20 ms while the command total grows by 50
    // ms.
    AState.SetIterationTime(end - okStart);
    // The iteration's manual time is already set; the pause keeps the check and the undo out of
    // the benchmark's own CPU figure.
    AState.PauseTiming();
    TdxTableCell* last =
        TableDialogsBenchTable(editor)->Rows().GetItem(rows - 1)->Cells().GetItem(1);
    // The caret was in the first row, so the last row shows whether the whole column was written.
    // Two inches are 2880 twips, which cannot be mistaken for the loaded width of 2000. A history
    // count of 1 means the rows were changed as a single step.
    if (last->PreferredWidth()->Value() != 2880 || model->History()->Count() != 1) {
      const std::string error = "OK did not write the width into every row in one undo step: " +
                                std::to_string(last->PreferredWidth()->Value()) + ", " +
                                std::to_string(model->History()->Count());
      AState.SkipWithError(error.c_str());
      // SkipWithError does not leave a range-based loop by itself, so the break is needed.
      break;
    }
    // Brings back the 2000-wide column, so the next iteration has a real change to write and later
    // users of this shared editor find the table as loaded.
    model->History()->Undo();
    editor.InnerControlObject()->Formatter()->WaitForPrimaryLayoutComplete();
    AState.ResumeTiming();
  }
  UnregisterTableDialogForms();
  AState.SetComplexityN(rows);
  // The mean time of the whole command in milliseconds, opening included, shown beside the OK
  // time.
  AState.counters["command_ms"] = command / static_cast<double>(AState.iterations()) * 1e3;
}

BENCHMARK(BM_TablePropertiesOpenOverTheWholeTable)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_BordersAndShadingOpenOverTheWholeTable)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
// UseManualTime makes the reported time the one given to SetIterationTime; without it the opening
// of the dialog would be counted as well.
BENCHMARK(BM_TablePropertiesOkWritesAColumnWidth)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
} // namespace zendrel::bench
