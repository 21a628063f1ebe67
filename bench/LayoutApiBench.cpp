// The layout API over a generated document with tables and floating
// objects, laid out once by a server without a window over the fake fonts:
// the element tree of every page that reading its text makes (time linear
// in the pages, under 1 s at 500 pages; its memory under twice the box
// tree's), every element of every page as a host reading each box makes
// them (what an element costs; no goal), one page painted
// through the page painter's walk beside the exporter's own walk it
// replaces (within 10 %), and elements read one by one while the worker
// has nothing to do (each read holds the worker: a read should cost well
// under a microsecond, not a hand-over to the worker and back).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/formatting/TextColors.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/BoxStorage.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/GdiBoxMeasurer.h"
#include "engine/layout/Page.h"
#include "engine/layoutapi/DocumentLayoutApi.h"
#include "engine/layoutapi/LayoutVisitor.h"
#include "engine/layoutapi/PagePainter.h"
#include "engine/painting/GraphicsDocumentLayoutExporter.h"
#include "engine/painting/Painter.h"
#include "engine/server/InternalDocumentServer.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "tests/engine/layout/GeneratedDocument.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel {
namespace {

// Takes all the room the box storage keeps for boxes to come (the room of
// boxes freed by earlier layouts in the process, and what is left of its
// last block) until it goes: the layout made meanwhile takes every box from
// new blocks, which the count of live bytes sees, and so the box tree's
// bytes do not depend on what ran before in the process.
class TBoxStorageTaken {
public:
  TBoxStorageTaken() {
    TdxBoxStorage& storage = TdxBoxStorage::Instance();
    // No box is smaller than the link the taken room keeps.
    for (size_t size = sizeof(TTaken); size <= TdxBoxStorage::MaxPooledSize;
         size += TdxBoxStorage::Granularity) {
      // Until the storage cuts a new block for this size, then the rest of
      // that block too.
      const size_t reserved = storage.ReservedBytes();
      while (storage.ReservedBytes() == reserved)
        Take(size);
    }
    const size_t reserved = storage.ReservedBytes();
    while (storage.ReservedBytes() == reserved)
      Take(TdxBoxStorage::MaxPooledSize);
  }
  ~TBoxStorageTaken() {
    while (FTaken) {
      TTaken* next = FTaken->Next;
      TdxBoxStorage::Instance().Free(FTaken, FTaken->Size);
      FTaken = next;
    }
  }
  TBoxStorageTaken(const TBoxStorageTaken&) = delete;
  TBoxStorageTaken& operator=(const TBoxStorageTaken&) = delete;

private:
  struct TTaken {
    TTaken* Next;
    size_t Size;
  };
  void Take(size_t ASize) {
    FTaken = new (TdxBoxStorage::Instance().Allocate(ASize)) TTaken{FTaken, ASize};
  }
  TTaken* FTaken = nullptr;
};

struct TLayoutApiDocument {
  bool Registered = test::RegisterLayoutBoxes();
  std::unique_ptr<test::FakeFontsModel> Model = Construct<test::FakeFontsModel>(96.0f, 96.0f);
  IntfPtr<TdxInternalRichEditDocumentServer> DocumentServer;
  TdxInnerRichEditDocumentServer* Server = nullptr;
  // Bytes the layout's box tree holds.
  int64_t BoxTreeBytes = 0;
  // Bytes the first read of every page's rows adds to the box tree (with
  // AUnpack): the rows and boxes the worker packed on far pages, made again.
  int64_t UnpackedBytes = 0;

  // Tables (nested and merged ones among them) or floating objects: the
  // layout does not yet lay out both in one document.
  TLayoutApiDocument(int32_t APages, bool ATables, bool AUnpack = false) {
    test::GenerateDocument(*Model, APages, 68);
    if (ATables)
      test::AddGeneratedTables(*Model, 68);
    else
      test::AddGeneratedFloatingObjects(*Model, 6, 68);
    DocumentServer = TdxInternalRichEditDocumentServer::Create(Model.get());
    Server = DocumentServer->InnerServer();
    const TBoxStorageTaken taken;
    const int64_t before = bench::LiveBytes();
    Server->SetLayoutCalculationMode(TdxCalculationModeType::Automatic);
    TdxBackgroundFormatter* formatter = Server->BackgroundFormatter();
    formatter->WaitForPrimaryLayoutComplete();
    formatter->BeginDocumentUpdate();
    TdxPageCollection* pages = Server->ModelDocumentLayout()->Pages();
    for (int32_t i = 0; i < pages->Count(); ++i)
      formatter->PerformPageSecondaryFormatting(pages->GetItem(i));
    BoxTreeBytes = bench::LiveBytes() - before;
    if (AUnpack) {
      UnpackAllRows();
      UnpackedBytes = bench::LiveBytes() - before - BoxTreeBytes;
    }
  }
  ~TLayoutApiDocument() {
    if (Held)
      Server->BackgroundFormatter()->EndDocumentUpdate();
  }
  // The worker goes on, finds the layout complete and waits for work.
  void LetTheWorkerGo() {
    Server->BackgroundFormatter()->EndDocumentUpdate();
    Held = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  bool Held = true;
  IdxRichEditDocumentLayoutProvider* Provider() const {
    return dynamic_cast<IdxRichEditDocumentLayoutProvider*>(Server->Owner());
  }
  int32_t PageCount() const { return Server->ModelDocumentLayout()->Pages()->Count(); }
  // Makes again the rows and boxes the worker packed on far pages, as the
  // first read of a column's rows and of a row's boxes does.
  void UnpackAllRows() const {
    TdxPageCollection* pages = Server->ModelDocumentLayout()->Pages();
    for (int32_t i = 0; i < pages->Count(); ++i) {
      TdxPageAreaCollection* areas = pages->GetItem(i)->Areas();
      for (int32_t a = 0; a < areas->Count(); ++a) {
        TdxColumnCollection* columns = areas->GetItem(a)->Columns();
        for (int32_t c = 0; c < columns->Count(); ++c) {
          TdxRowCollection* rows = columns->GetItem(c)->Rows();
          for (int32_t r = 0; r < rows->Count(); ++r)
            rows->GetItem(r)->Boxes();
        }
      }
    }
  }
};

// The elements of every page that reading the whole tree's text makes.
int64_t ReadTextOfAllPages(TdxRichEditDocumentLayout& ALayout, int32_t APages) {
  int64_t characters = 0;
  for (int32_t i = 0; i < APages; ++i)
    characters += int64_t(TdxRichEditDocumentLayout::GetText(ALayout.GetPage(i).get()).size());
  return characters;
}

// Every element of every page, down to each box of each row.
int64_t VisitAllPages(TdxRichEditDocumentLayout& ALayout, int32_t APages) {
  for (int32_t i = 0; i < APages; ++i) {
    TdxRichEditLayoutVisitor visitor;
    visitor.Visit(ALayout.GetPage(i).get());
  }
  return APages;
}

// The time of a whole walk and the memory of the elements it made: what the
// reads make again in the box tree (the rows and boxes the worker packed on
// far pages) and the elements themselves, beside the box tree.
void MeasureElementTree(benchmark::State& AState,
                        int64_t (*AWalk)(TdxRichEditDocumentLayout&, int32_t)) {
  TLayoutApiDocument document(int32_t(AState.range(0)), AState.range(1) == 0, true);
  const int32_t pages = document.PageCount();
  const int64_t unpackedBytes = document.UnpackedBytes;
  int64_t elementBytes = 0;
  {
    TdxRichEditDocumentLayout layout(document.Provider());
    const int64_t before = bench::LiveBytes();
    AWalk(layout, pages);
    elementBytes = bench::LiveBytes() - before;
  }
  const int64_t treeBytes = unpackedBytes + elementBytes;
  for (auto _ : AState) {
    TdxRichEditDocumentLayout layout(document.Provider());
    benchmark::DoNotOptimize(AWalk(layout, pages));
  }
  AState.counters["pages"] = pages;
  AState.counters["tree_MB"] = double(treeBytes) / 1e6;
  AState.counters["box_tree_MB"] = double(document.BoxTreeBytes) / 1e6;
  AState.counters["elements_MB"] = double(elementBytes) / 1e6;
  AState.counters["unpacked_boxes_MB"] = double(unpackedBytes) / 1e6;
  const double boxTree = document.BoxTreeBytes > 0 ? double(document.BoxTreeBytes) : 0;
  AState.counters["tree_per_box_tree"] = boxTree > 0 ? double(treeBytes) / boxTree : 0;
  AState.counters["elements_per_box_tree"] = boxTree > 0 ? double(elementBytes) / boxTree : 0;
}

void BM_LayoutApiElementTreeOfEveryPage(benchmark::State& AState) {
  MeasureElementTree(AState, ReadTextOfAllPages);
}
// Pages; 0 with tables, 1 with floating objects.
BENCHMARK(BM_LayoutApiElementTreeOfEveryPage)
    ->ArgsProduct({{50, 200, 500}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A host that reads every element: what one element costs, beside the
// layout box it stands for.
void BM_LayoutApiEveryElementOfEveryPage(benchmark::State& AState) {
  MeasureElementTree(AState, VisitAllPages);
}
BENCHMARK(BM_LayoutApiEveryElementOfEveryPage)
    ->ArgsProduct({{50, 500}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Page 3 drawn into a picture: by the exporter's own walk (0), through the
// page painter over the page's elements kept from an earlier paint, as the
// view repaints (1), or over elements built for the paint, as the first
// paint after a layout change (2).
void BM_LayoutApiPaintPage(benchmark::State& AState) {
  TLayoutApiDocument document(20, AState.range(1) == 0);
  TdxRichEditDocumentLayout layout(document.Provider());
  TdxRichEditDocumentLayout::TPagePtr element = layout.GetPage(3);
  TdxRichEditDocumentLayout::GetText(element.get());
  TdxPage* page = element->ModelPage();
  TdxDocumentModel* model = document.Model.get();
  auto* measurer = dynamic_cast<TdxGdiBoxMeasurer*>(
      document.Server->ModelDocumentLayout()->MeasurerProvider()->Measurer());
  const TdxDocumentLayoutUnitConverter* converter = model->LayoutUnitConverter();
  const TRect& bounds = page->Bounds();
  std::unique_ptr<Bitmap> image = Bitmap::CreateOpaque(
      int32_t(converter->LayoutUnitsToPixelsF(float(bounds.Width()), 96)),
      int32_t(converter->LayoutUnitsToPixelsF(float(bounds.Height()), 96)), 0xFFFFFF);
  const int64_t mode = AState.range(0);
  bench::TPauseAllocationCounting pause;
  for (auto _ : AState) {
    TdxGraphics graphics(image.get());
    TdxGraphicsToLayoutUnitsModifier modifier(&graphics, converter);
    TdxRichEditGdiPainter painter(&graphics, measurer);
    painter.SetClipBounds(
        TdxRectF{float(bounds.Left), float(bounds.Top), float(bounds.Right), float(bounds.Bottom)});
    TdxGraphicsDocumentLayoutExporter exporter(
        model, &painter, std::make_unique<TdxWinFormsGraphicsDocumentLayoutExporterAdapter>(),
        bounds, TdxTextColors::Default());
    if (mode == 0) {
      exporter.ExportPage(page);
    } else {
      std::unique_ptr<TdxRichEditLayoutPage> own =
          mode == 2 ? std::make_unique<TdxRichEditLayoutPage>(page, nullptr) : nullptr;
      TdxRichEditPagePainter pagePainter;
      pagePainter.SetExporter(&exporter);
      pagePainter.SetModelPage(page);
      pagePainter.SetPage(own ? own.get() : element.get());
      pagePainter.Draw();
    }
  }
}
// 0 directly, 1 and 2 through the painter; 0 with tables, 1 with floating
// objects.
BENCHMARK(BM_LayoutApiPaintPage)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Rows and boxes of page 3 read one by one (their bounds, made before the
// timing), each read holding the worker on its own as a host reading
// outside a walk does, with a pause between reads in which the worker,
// with nothing to do, settles; the reads alone are timed.
void BM_LayoutApiReadsOneByOneWithTheWorkerIdle(benchmark::State& AState) {
  TLayoutApiDocument document(20, AState.range(0) == 0);
  TdxRichEditDocumentLayout layout(document.Provider());
  TdxRichEditDocumentLayout::TPagePtr page = layout.GetPage(3);
  std::vector<TdxRichEditLayoutElementBase*> elements;
  TdxRichEditLayoutPageAreaCollection* areas = page->PageAreas();
  for (int32_t a = 0; a < areas->Count() && elements.size() < 200; ++a) {
    TdxRichEditLayoutColumnCollection* columns = areas->GetItem(a)->Columns();
    for (int32_t c = 0; c < columns->Count(); ++c) {
      TdxRichEditLayoutRowCollection* rows = columns->GetItem(c)->Rows();
      for (int32_t r = 0; r < rows->Count(); ++r) {
        elements.push_back(rows->GetItem(r));
        TdxRichEditBoxCollection* boxes = rows->GetItem(r)->Boxes();
        for (int32_t b = 0; b < boxes->Count(); ++b)
          elements.push_back(boxes->GetItem(b));
      }
    }
  }
  elements.resize(std::min<size_t>(elements.size(), 200));
  for (TdxRichEditLayoutElementBase* element : elements)
    element->Bounds();
  document.LetTheWorkerGo();
  using Clock = std::chrono::steady_clock;
  for (auto _ : AState) {
    Clock::duration reads{};
    for (TdxRichEditLayoutElementBase* element : elements) {
      std::this_thread::sleep_for(std::chrono::microseconds(20));
      const Clock::time_point start = Clock::now();
      benchmark::DoNotOptimize(element->Bounds().Top);
      reads += Clock::now() - start;
    }
    AState.SetIterationTime(std::chrono::duration<double>(reads).count());
  }
  AState.SetItemsProcessed(AState.iterations() * int64_t(elements.size()));
}
// 0 with tables, 1 with floating objects.
BENCHMARK(BM_LayoutApiReadsOneByOneWithTheWorkerIdle)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zendrel
