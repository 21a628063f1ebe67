// Export of one page of text by the screen exporter, at 100 % and 400 %,
// to the recording painter and to a picture, out of layouts of 10 to 1 000
// pages: only the exported page is visited, so the time per page should
// stay flat as the layout grows. The "misses" counter counts texts the
// painter found unmeasured, which it would have to shape: it must stay 0.
#include <benchmark/benchmark.h>

#include "engine/painting/Painter.h"
#include "engine/painting/RecordingPainter.h"
#include "engine/painting/ScreenOptimizedGraphicsDocumentLayoutExporter.h"
#include "platform/drawing/Imaging.h"
#include "tests/engine/painting/PageExportTestSupport.h"

namespace zendrel {
namespace {

constexpr int32_t PageExportRowsPerPage = 40;

// APages pages of PageExportRowsPerPage rows each; every page shows the same rows.
struct PagesOfText : test::PageExportFixture {
  std::vector<RefPtr<TdxBox>> Pages;

  explicit PagesOfText(int32_t APages) {
    Main()->InsertText(0, u"The quick brown fox jumps over the lazy dog again and again", false);
    TdxColumn* column = AddMainArea(TRect{0, 0, 2400, 3300});
    for (int32_t i = 0; i < PageExportRowsPerPage; ++i)
      AddRow(column, Main(), 0, 100, 100 + i * 60);
    for (int32_t i = 0; i < APages; ++i)
      Pages.push_back(i == 0 ? PageHolder : Copy());
  }

  // A page sharing the first page's area and rows.
  RefPtr<TdxBox> Copy() {
    RefPtr<TdxBox> page(new TdxPage());
    page->SetBounds(Page->Bounds());
    static_cast<TdxPage*>(page.Get())->Areas()->Add(Page->Areas()->First());
    return page;
  }
  TdxPage* Middle() const { return static_cast<TdxPage*>(Pages[Pages.size() / 2].Get()); }

  void Export(TdxPainter* APainter, float AZoom) {
    TdxScreenOptimizedGraphicsDocumentLayoutExporter exporter(
        Model(), APainter, std::make_unique<TdxWinFormsGraphicsDocumentLayoutExporterAdapter>(),
        Page->Bounds(), TdxTextColors::Default(), AZoom);
    exporter.ExportPage(Middle());
  }
};

void BM_ExportPageToRecordingPainter(benchmark::State& AState) {
  PagesOfText pages(int32_t(AState.range(0)));
  TdxRecordingPainter painter;
  painter.SetClipBounds(TdxRectF{0, 0, 2400, 3300});
  for (auto _ : AState) {
    painter.ClearLog();
    pages.Export(&painter, float(AState.range(1)) / 100);
    benchmark::DoNotOptimize(painter.Log().size());
  }
}
BENCHMARK(BM_ExportPageToRecordingPainter)->ArgsProduct({{10, 100, 1000}, {100, 400}});

void BM_ExportPageToPicture(benchmark::State& AState) {
  PagesOfText pages(int32_t(AState.range(0)));
  const float zoom = float(AState.range(1)) / 100;
  // A page of 8 x 11 inches at 96 dpi, zoomed.
  auto image = Bitmap::Create(int32_t(768 * zoom), int32_t(1056 * zoom), 0xFFFFFFFF);
  TdxGraphics graphics(image.get());
  TdxGraphicsToLayoutUnitsModifier modifier(&graphics, pages.Model()->LayoutUnitConverter());
  TdxHdcZoomModifier zoomModifier(&graphics, zoom);
  TdxRichEditGdiPainter painter(&graphics, &pages.Measurer);
  painter.SetClipBounds(TdxRectF{0, 0, 2400, 3300});
  const int64_t misses = pages.Measurer.TextViewInfoCache().Misses();
  for (auto _ : AState)
    pages.Export(&painter, zoom);
  AState.counters["misses"] = double(pages.Measurer.TextViewInfoCache().Misses() - misses);
}
BENCHMARK(BM_ExportPageToPicture)->ArgsProduct({{10, 100, 1000}, {100, 400}});

// A letter page of text at 96 dpi written as the page pictures of
// zendrel-dump are (0) and as pictures in general are (1): the page dump's
// picture should take at most 10 ms.
void BM_EncodePagePicture(benchmark::State& AState) {
  PagesOfText pages(1);
  auto image = Bitmap::Create(816, 1056, 0xFFFFFFFF);
  {
    TdxGraphics graphics(image.get());
    TdxGraphicsToLayoutUnitsModifier modifier(&graphics, pages.Model()->LayoutUnitConverter());
    TdxRichEditGdiPainter painter(&graphics, &pages.Measurer);
    painter.SetClipBounds(TdxRectF{0, 0, 2400, 3300});
    pages.Export(&painter, 1);
  }
  size_t bytes = 0;
  for (auto _ : AState)
    bytes = AState.range(0) == 0 ? image->EncodeFastOpaquePng().size()
                                 : image->Encode(ImageEncoding::Png).size();
  AState.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EncodePagePicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zendrel
