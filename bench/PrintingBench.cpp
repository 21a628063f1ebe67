// The print pipeline over the generated RTF of 10, 100 and 500 pages: the
// copy, its print formatting, the bricks and every page rendered at 300 dpi
// (ms per page should stay flat and within 1.5 times the baseline); beside
// it the baseline, the print layout view's own layout of a copy and its
// painting of the same pages at 300 dpi; and 100 pages to a PDF (goal
// under 5 s). The preview's first page: from the end of the build to the
// first page's picture (goal under 300 ms).
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/printing/PrintingService.h"
#include "bench/EditorWindowApplication.h"
#include "engine/formatting/TextColors.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/GdiBoxMeasurer.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/painting/GraphicsDocumentLayoutExporter.h"
#include "engine/painting/Painter.h"
#include "engine/printing/PrintingBricks.h"
#include "engine/printing/RichEditControlReportLink.h"
#include "engine/server/BrickDocumentPrinter.h"
#include "engine/views/PrintLayoutView.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "tests/engine/layout/GeneratedDocument.h"
#include "tests/support/TestRichEditControl.h"

namespace zendrel {
namespace {

// A print layout control over the generated document of APages pages.
struct TPrintedDocument {
  explicit TPrintedDocument(int32_t APages) {
    // The lambda runs once per process, with the first document built, so the later sizes do not
    // register the box collection and the RTF format again.
    static const bool registered = [] {
      TdxParagraphBoxCollection::Register();
      RegisterRtfFormat();
      return true;
    }();
    (void)registered;
    // The page count is part of the name, so documents of different sizes that are alive together
    // keep separate files.
    Path = std::filesystem::temp_directory_path() /
           ("zendrel-print-bench-" + std::to_string(APages) + ".rtf");
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before LoadDocument reads it.
    std::ofstream(Path, std::ios::binary) << test::GenerateDocumentRtf(APages, 11);
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Control = std::make_unique<test::TestRichEditControl>(
        Model.get(), TSize{800, 600}, [](test::TestRichEditControl* AControl) {
          return std::unique_ptr<TdxRichEditView>(
              Construct<TdxPrintLayoutView>(static_cast<IdxRichEditControl*>(AControl)));
        });
    Control->LoadDocument(FromUtf8(Path.string()));
    Control->FormatAll();
  }
  ~TPrintedDocument() {
    // The control goes first, while the model it was given as a raw pointer still exists and
    // before its file is removed.
    Control.reset();
    std::filesystem::remove(Path);
  }
  std::filesystem::path Path;
  // Declared before Control, so that it is also destroyed after it if the constructor throws
  // halfway.
  std::unique_ptr<TdxDocumentModel> Model;
  std::unique_ptr<test::TestRichEditControl> Control;
};

// Returns the document of APages pages, generating, loading and formatting it on the first
// request. Benchmarks call this before their timed loop, so that cost stays out of the results,
// and those asking for the same size share one document.
TPrintedDocument& PrintedDocument(int32_t APages) {
  static auto& documents =
      KeptUntilBenchmarksEnd(new std::map<int32_t, std::unique_ptr<TPrintedDocument>>());
  // A new key gets a null pointer, which marks a document not built yet. The reference is to the
  // map's own slot, so the assignment below stores the document there; if building throws, the
  // slot stays null and the next call tries again.
  std::unique_ptr<TPrintedDocument>& result = documents[APages];
  if (!result)
    result = std::make_unique<TPrintedDocument>(APages);
  return *result;
}

// One page picture at 300 dpi, reused from page to page.
Bitmap& PagePicture(int32_t AWidth, int32_t AHeight) {
  // The returned reference lasts until a call with another size replaces the picture, so a caller
  // must finish with one page before asking for the next. The fill wipes the previous page, which
  // would otherwise show through.
  static std::unique_ptr<Bitmap> picture;
  if (!picture || picture->Width() != AWidth || picture->Height() != AHeight) {
    picture = Bitmap::CreateOpaque(AWidth, AHeight, 0xFFFFFF);
    picture->SetResolution(300, 300);
  } else
    picture->FillRect(0, 0, AWidth, AHeight, 0xFFFFFFFF);
  return *picture;
}

void BM_PrintPipeline(benchmark::State& AState) {
  TPrintedDocument& document = PrintedDocument(int32_t(AState.range(0)));
  TdxRichEditControlReportLink link(document.Control->Inner());
  int32_t pages = 0;
  for (auto _ : AState) {
    // Rebuilt inside the loop, so each iteration pays for the whole pipeline and not for the
    // rendering alone. The page count is read afterwards, from the new report.
    link.RebuildReport();
    pages = link.PageCount();
    for (int32_t i = 0; i < pages; ++i) {
      // Brick bounds are in 1/300 inch, so they serve unchanged as the pixel size at 300 dpi.
      const TRect& bounds = link.Report()->Root()->Item(i)->Bounds();
      TdxGraphics graphics(&PagePicture(bounds.Width(), bounds.Height()));
      link.RenderPage(i, &graphics, 300);
    }
  }
  AState.counters["pages"] = pages;
  // The counter is pages / 1000 per iteration divided by the measured time, then inverted, which
  // gives milliseconds per page. For example, 100 pages in 2 s: 0.1 / 2 = 0.05, inverted 20 ms.
  AState.counters["ms_per_page"] =
      benchmark::Counter(double(pages) / 1000, benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrintPipeline)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_PrintLayoutBaseline(benchmark::State& AState) {
  TPrintedDocument& document = PrintedDocument(int32_t(AState.range(0)));
  int32_t pages = 0;
  for (auto _ : AState) {
    // The copy is made in each iteration, as the pipeline makes its own. It is declared before the
    // printer, which holds a raw pointer to it and so must be destroyed first.
    std::unique_ptr<TdxDocumentModel> copy = document.Model->CreateDocumentModelForExport(nullptr);
    TdxBrickDocumentPrinter printer(copy.get());
    printer.Format();
    TdxPageCollection* layoutPages = printer.Pages();
    pages = layoutPages->Count();
    for (int32_t i = 0; i < pages; ++i) {
      TdxPage* page = layoutPages->GetItem(i);
      const TRect& bounds = page->Bounds();
      // The same reused picture as in the pipeline, so both timings carry the same cost of
      // clearing it.
      TdxGraphics graphics(&PagePicture(bounds.Width(), bounds.Height()));
      TdxGraphicsToLayoutUnitsModifier modifier(&graphics, copy->LayoutUnitConverter());
      // The cast is unchecked: the printer's measurer has to be a TdxGdiBoxMeasurer.
      TdxRichEditGdiPainter painter(&graphics, static_cast<TdxGdiBoxMeasurer*>(printer.Measurer()));
      TdxGraphicsDocumentLayoutExporter exporter(
          copy.get(), &painter,
          std::make_unique<TdxWinFormsGraphicsDocumentLayoutExporterAdapter>(), bounds,
          TdxTextColors::Default());
      exporter.ExportPage(page);
    }
  }
  AState.counters["pages"] = pages;
  AState.counters["ms_per_page"] =
      benchmark::Counter(double(pages) / 1000, benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrintLayoutBaseline)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_PrintToPdf(benchmark::State& AState) {
  // QGuiApplication keeps references to argc and argv for its whole life, hence the statics. Qt
  // allows one application object per process, so an existing one is used.
  static int argc = 1;
  static char name[] = "zendrel_bench";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance())
    new QGuiApplication(argc, argv);
  TPrintedDocument& document = PrintedDocument(int32_t(AState.range(0)));
  TdxRichEditControlReportLink link(document.Control->Inner());
  const QString path = QDir::tempPath() + QStringLiteral("/zendrel-print-bench.pdf");
  for (auto _ : AState) {
    link.RebuildReport();
    if (!ExportReportToPdf(link, path))
      AState.SkipWithError("The PDF cannot be written");
  }
  QFile::remove(path);
}
BENCHMARK(BM_PrintToPdf)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_PreviewFirstPage(benchmark::State& AState) {
  TPrintedDocument& document = PrintedDocument(int32_t(AState.range(0)));
  TdxRichEditControlReportLink link(document.Control->Inner());
  // Built once, outside the loop, so the time covers the picture and its rendering. The two sizes
  // show whether the first page's time depends on the document's length.
  link.RebuildReport();
  for (auto _ : AState) {
    // The first page at 100 %, as the preview draws it.
    const TRect& bounds = link.Report()->Root()->Item(0)->Bounds();
    // Scales from 300 to 96 dpi, multiplying first because the integer division truncates: a width
    // of 2550 gives 2550 * 96 / 300 = 816 pixels, whereas 96 / 300 alone would be 0.
    std::unique_ptr<Bitmap> picture =
        Bitmap::CreateOpaque(bounds.Width() * 96 / 300, bounds.Height() * 96 / 300, 0xFFFFFF);
    TdxGraphics graphics(picture.get());
    link.RenderPage(0, &graphics, 96);
    benchmark::DoNotOptimize(picture.get());
  }
}
BENCHMARK(BM_PreviewFirstPage)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel
