/*
 * Paints the pages of a rich edit view in two passes over one graphics: page frames, content and
 * selection in layout units under the view's scale, then custom marks and other unprinted content
 * in pixels. Draw runs the passes as Begin and End pairs held by scope guards; the steps share
 * FGraphics, the saved transforms and the width scrolled off to the left, so they depend on its
 * order. The caret and the reversible lines go through DrawAtPageCore instead, which sets up a
 * page's transform on the graphics it is given. The background painters at the end fill an area
 * with a flat colour or from a skin.
 */
#include "engine/views/ViewPainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/layout/DocumentLayoutExporter.h"
#include "engine/layout/MeasurementAndDrawingStrategy.h"
#include "engine/layout/Page.h"
#include "engine/layoutapi/DocumentLayoutApi.h"
#include "engine/layoutapi/PagePainter.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/RichEditControl.h"
#include "engine/options/DisplayOptions.h"
#include "engine/painting/CustomMarkExporter.h"
#include "engine/painting/GraphicsDocumentLayoutExporter.h"
#include "engine/painting/NotPrintableGraphicsBoxExporter.h"
#include "engine/painting/Painter.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "engine/views/SelectionLayout.h"
#include "engine/views/SelectionPainter.h"
#include "platform/core/ScopeClose.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "platform/drawing/Skin.h"

namespace zendrel {

// ---- The view painter ----

TdxRichEditViewPainter::TdxRichEditViewPainter(TdxRichEditView* AView)
    : FView(AView), FControl(AView->Control()) {}

TdxRichEditViewPainter::~TdxRichEditViewPainter() = default;

// Takes ownership; DrawDecorators later runs the decorators in the order they were added here.
void TdxRichEditViewPainter::AddDecoratorPainter(std::unique_ptr<IdxDecoratorPainter> ADecorator) {
  FDecoratorPainters.push_back(std::move(ADecorator));
}

namespace {

std::unique_ptr<TdxPainter> CreateDocumentPainter(TdxRichEditView* AView, TdxGraphics* AGraphics) {
  IdxInnerControl* inner = AView->InnerControl();
  TdxMeasurementAndDrawingStrategy* strategy =
      inner ? inner->MeasurementAndDrawingStrategy() : nullptr;
  // Raising here means the callers can use the returned painter without checking for a missing
  // control or strategy.
  if (!strategy)
    RaiseInternalError();
  return strategy->CreateDocumentPainter(AGraphics);
}

} // namespace

void TdxRichEditViewPainter::Draw(TdxGraphics* AGraphics,
                                  IdxCustomMarkExporter* ACustomMarkExporter) {
  PrepareDraw(AGraphics);
  {
    // Guards run in reverse order of declaration: EndDrawPagesContent goes first and still needs
    // FGraphics, then FinishDraw puts back the first transform and clears the pointer. Swapping
    // the two declarations would leave EndDrawPagesContent with a null graphics.
    ScopeClose finish([this] { FinishDraw(); });
    DrawEmptyPages(AGraphics);
    const TdxGPMatrix transform = BeginDrawPagesContent();
    ScopeClose end([this] { EndDrawPagesContent(); });
    DrawPagesContent(transform);
  }
  // The first pass has cleared FGraphics and undone the shift made by PrepareDraw, so the pixel
  // pass sets the pointer again and takes the left invisible width off by itself.
  BeginDrawInPixels(AGraphics);
  ScopeClose end([this] { EndDrawInPixels(); });
  DrawNotPrintableContent(ACustomMarkExporter);
  // This must come after DrawNotPrintableContent, which collects the marks, and before the guard
  // ends the pixel mode, because the marks' bounds are in pixels of that mode.
  if (ACustomMarkExporter)
    TransformCustomMarkVisualInfos(AGraphics,
                                   ACustomMarkExporter->CustomMarkVisualInfoCollection());
}

// Turns the marks' bounds from the graphics' current coordinates into device coordinates, in
// place. All corners go through a single transform call.
void TdxRichEditViewPainter::TransformCustomMarkVisualInfos(
    TdxGraphics* AGraphics, TdxCustomMarkVisualInfoCollection* AVisualInfos) {
  const int32_t count = AVisualInfos ? AVisualInfos->Count() : 0;
  if (count == 0)
    return;
  // Each mark takes two neighbouring points, top left then bottom right, so mark 3 owns points 6
  // and 7. The second loop relies on the same layout.
  std::vector<TdxPointF> points;
  points.reserve(size_t(count) * 2);
  for (int32_t i = 0; i < count; ++i) {
    const TRect& bounds = (*AVisualInfos)[i]->Bounds();
    points.push_back(TdxPointF{float(bounds.Left), float(bounds.Top)});
    points.push_back(TdxPointF{float(bounds.Right), float(bounds.Bottom)});
  }
  AGraphics->TransformPointsToDevice(points.data(), int32_t(points.size()));
  for (int32_t i = 0; i < count; ++i) {
    const TdxPointF& topLeft = points[size_t(i) * 2];
    const TdxPointF& bottomRight = points[size_t(i) * 2 + 1];
    (*AVisualInfos)[i]->SetBounds(
        TRect{int32_t(std::lround(topLeft.X)), int32_t(std::lround(topLeft.Y)),
              int32_t(std::lround(bottomRight.X)), int32_t(std::lround(bottomRight.Y))});
  }
}

void TdxRichEditViewPainter::PrepareDraw(TdxGraphics* AGraphics) {
  FGraphics = AGraphics;
  const TdxDocumentLayoutUnitConverter* converter = FView->DocumentModel()->LayoutUnitConverter();
  // Six screen pixels expressed in layout units, divided by the zoom because the text is scaled
  // afterwards. If six pixels make 90 units, the limit is 180 at zoom 0.5 and 45 at zoom 2.
  FMinReadableTextHeight = static_cast<int32_t>(
      std::lround(converter->PixelsToLayoutUnits(6, AGraphics->DpiY()) / FView->ZoomFactor()));
  FPhysicalLeftInvisibleWidth = FView->GetPhysicalLeftInvisibleWidth();
  RegisterSelectionPainters(AGraphics);
  // Saved before the shift below, so that FinishDraw removes the shift as well.
  FOriginalTransform = AGraphics->WorldTransform();
  AGraphics->TranslateWorldTransform(static_cast<float>(-FPhysicalLeftInvisibleWidth), 0);
}

// The selection painters are bound to the graphics they are made with, so each paint builds a new
// set.
void TdxRichEditViewPainter::RegisterSelectionPainters(TdxGraphics* AGraphics) {
  FSelectionPainters = std::make_unique<TdxRichEditSelectionPainters>();
  FSelectionPainters->AddDefault(
      std::make_unique<TdxSemitransparentSelectionPainter>(AGraphics, FView));
  FSelectionPainters->AddRectangularObjectPainter(
      std::make_unique<TdxRectangularObjectSelectionPainter>(AGraphics, FView));
}

void TdxRichEditViewPainter::FinishDraw() {
  if (FGraphics)
    FGraphics->SetWorldTransform(FOriginalTransform);
  FGraphics = nullptr;
}

TdxGPMatrix TdxRichEditViewPainter::BeginDrawPagesContent() {
  FOriginalDrawPagesTransform = FGraphics->WorldTransform();
  // The scale comes on top of the shift from PrepareDraw. The saved matrix holds that shift
  // without the scale, and EndDrawPagesContent returns to it.
  FGraphics->ScaleWorldTransform(FView->ScaleFactor(), FView->ScaleFactor());
  FZoomModifier = std::make_unique<TdxHdcZoomModifier>(FGraphics, FView->ScaleFactor());
  // This matrix, shift and scale but no page offset, is the starting point for each page in
  // BeginDrawPageContent.
  return FGraphics->WorldTransform();
}

void TdxRichEditViewPainter::EndDrawPagesContent() {
  // The zoom modifier is released before the matrix goes back, the reverse of the order in which
  // they were set up.
  FZoomModifier.reset();
  FGraphics->SetWorldTransform(FOriginalDrawPagesTransform);
}

void TdxRichEditViewPainter::BeginDrawPageContent(const TdxPageViewInfo* APageViewInfo,
                                                  const TdxGPMatrix& ATransform) {
  // Starting from ATransform rather than the current matrix keeps the offset of the previous page
  // from adding to this one.
  const TRect& client = APageViewInfo->ClientBounds();
  // Content in layout units, scaled by the view and moved to the page.
  FGraphics->SetWorldTransform(ATransform);
  const float scale = FView->ScaleFactor();
  // The matrix already scales, so the offset is divided by the scale first: a client.Left of 300
  // at scale 1.5 moves by 200, which the scale brings back to 300.
  FGraphics->TranslateWorldTransform(client.Left / scale, client.Top / scale);
  // The origin is given unscaled and needs the left invisible width taken off by hand, whereas the
  // world matrix already has it from PrepareDraw.
  FOriginModifier = std::make_unique<TdxHdcOriginModifier>(
      FGraphics, TPoint{client.Left - FPhysicalLeftInvisibleWidth, client.Top}, scale,
      TdxHdcOriginModifier::TMode::Combine);
}

void TdxRichEditViewPainter::EndDrawPageContent() {
  // The page's world matrix stays in place here; the next page overwrites it and
  // EndDrawPagesContent removes the last one.
  FOriginModifier.reset();
}

TdxRectF TdxRichEditViewPainter::IntersectClipBounds(const TdxRectF& ALeft,
                                                     const TdxRectF& ARight) const {
  TdxRectF result{std::max(ALeft.Left, ARight.Left), std::max(ALeft.Top, ARight.Top),
                  std::min(ALeft.Right, ARight.Right), std::min(ALeft.Bottom, ARight.Bottom)};
  // Only rectangles that lie apart collapse to the default one. Spans 0 to 10 and 12 to 20 give
  // right 10 below left 12 and are reset; 0 to 10 and 10 to 20 merely touch and keep an empty
  // strip at 10.
  if (result.Right < result.Left || result.Bottom < result.Top)
    result = TdxRectF();
  return result;
}

void TdxRichEditViewPainter::ApplyPageContentClip(const TdxPageViewInfo* APageViewInfo,
                                                  TdxPainter* APainter) {
  const TRect clip = FView->CalculatePageContentClipBounds(APageViewInfo);
  // The graphics' clip in the page's coordinates: the painter took its clip
  // bounds before the page's transform, in the view's, so a paint of part of
  // the window drew only the rows whose place in the page lay within that
  // part's place in the view.
  FOldClipBounds = FGraphics->ClipBounds();
  // Valid only after BeginDrawPageContent: the clip bounds are read under the page's transform, so
  // both rectangles are in the page's own coordinates and can be intersected.
  const TdxRectF bounds{static_cast<float>(clip.Left), static_cast<float>(clip.Top),
                        static_cast<float>(clip.Right), static_cast<float>(clip.Bottom)};
  APainter->SetClipBounds(FGraphics->HasClip() ? IntersectClipBounds(bounds, FOldClipBounds)
                                               : bounds);
}

void TdxRichEditViewPainter::RestorePageContentClip(TdxPainter* APainter) {
  // Bounds without a positive width are put back only if the graphics really has a clip; otherwise
  // the painter keeps what it has.
  if (FGraphics->HasClip() || FOldClipBounds.Width() > 0)
    APainter->SetClipBounds(FOldClipBounds);
}

void TdxRichEditViewPainter::DrawPagesContent(const TdxGPMatrix& ATransform) {
  // One painter serves all the pages, which is why its clip has to be put back after each of them.
  std::unique_ptr<TdxPainter> painter = CreateDocumentPainter(FView, FGraphics);
  TdxRichEditViewPageViewInfoCollection* infos = FView->PageViewInfos();
  for (int32_t i = 0; i < infos->Count(); ++i) {
    TdxPageViewInfo* info = infos->GetItem(i);
    // The page's clip goes again with the page, also when it fails.
    FGraphics->SaveClipRegion();
    BeginDrawPageContent(info, ATransform);
    ScopeClose end([this] {
      EndDrawPageContent();
      FGraphics->RestoreClipRegion();
    });
    ApplyPageContentClip(info, painter.get());
    DrawPageContent(info, painter.get());
    // Drawn after the content so that the selection lies over the text, and before the guard takes
    // the page's origin away.
    DrawPageSelection(FGraphics, info);
    // The painter keeps its own copy of the clip; the graphics' region
    // comes back whole above, also on a failure.
    RestorePageContentClip(painter.get());
  }
}

// These bounds limit the exporter and also the area given the back colour in DrawPageContent, so
// an override changes both.
TRect TdxRichEditViewPainter::GetPageExportBounds(const TdxPageViewInfo* APageViewInfo) const {
  return APageViewInfo->Page()->Bounds();
}

void TdxRichEditViewPainter::DrawPageContent(TdxPageViewInfo* APageViewInfo, TdxPainter* APainter) {
  const TRect bounds = GetPageExportBounds(APageViewInfo);
  std::unique_ptr<TdxDocumentLayoutExporter> exporter = FView->CreateDocumentLayoutExporter(
      APainter, std::make_unique<TdxWinFormsGraphicsDocumentLayoutExporterAdapter>(), APageViewInfo,
      bounds);
  // Show/Hide formatting marks: every mark shows while hidden text does.
  if (TdxDocumentModel* model = FView->DocumentModel())
    exporter->SetShowWhitespace(model->FormattingMarkVisibilityOptions()->ShowHiddenText());
  exporter->SetMinReadableTextHeight(FMinReadableTextHeight);
  TdxRichEditViewBackgroundPainter* background = FControl ? FControl->BackgroundPainter() : nullptr;
  exporter->SetBackColor(background ? background->GetPageFillColor() : FView->ActualBackColor(),
                         bounds);
  exporter->SetReadOnly(FControl && FControl->ReadOnly());
  // The arguments start out owning a default page painter, and a handler of the event sees it with
  // the page's index before anything of the page is drawn.
  TdxRichEditBeforePagePaintEventArgs args(std::make_unique<TdxRichEditPagePainter>(),
                                           APageViewInfo->Index());
  IdxInnerControl* inner = FView->InnerControl();
  if (inner)
    inner->RaiseBeforePagePaint(args);
  // A handler may have replaced the painter or cleared it.
  TdxRichEditPagePainter* pagePainter = args.Painter();
  if (!pagePainter)
    return;
  // The layout object keeps a page's elements until the layout changes, so
  // repaints walk them again; a page it does not know (another layout than
  // the control's) gets elements for this paint only.
  TdxPage* modelPage = APageViewInfo->Page();
  TdxRichEditDocumentLayout* layout = inner ? inner->DocumentLayout() : nullptr;
  // Holding a shared pointer keeps the page's elements alive until the drawing ends, even if the
  // layout drops them meanwhile.
  std::shared_ptr<TdxRichEditLayoutPage> page =
      layout ? layout->GetPage(APageViewInfo->Index()) : nullptr;
  if (!page || page->ModelPage() != modelPage)
    page =
        std::make_shared<TdxRichEditLayoutPage>(modelPage, layout ? layout->Document() : nullptr);
  pagePainter->SetExporter(exporter.get());
  pagePainter->SetModelPage(modelPage);
  pagePainter->SetPage(page.get());
  // Declared after args and page, so the raw pointer is cleared while the page painter and the
  // page both still exist.
  ScopeClose unset([pagePainter] { pagePainter->SetPage(nullptr); });
  pagePainter->Draw();
}

void TdxRichEditViewPainter::DrawPageSelection(TdxGraphics*, TdxPageViewInfo* APageViewInfo) {
  TdxSelectionLayout* layout = FView->SelectionLayout();
  // No layout, a view that hides its selection, or painters not yet registered by PrepareDraw all
  // mean that nothing is drawn.
  if (!layout || !FView->ShouldDrawSelection() || !FSelectionPainters)
    return;
  // The selection is brought up to date before its items for the page are fetched; a page without
  // any may return null.
  layout->Update();
  std::unique_ptr<TdxSelectionLayoutItemList> items =
      layout->GetPageSelection(APageViewInfo->Page());
  if (!items)
    return;
  for (int32_t i = 0; i < items->Count(); ++i) {
    IdxSelectionLayoutItem* item = items->GetItem(i);
    // The item's type picks the painter and the item then draws itself with it, so a new kind of
    // item needs a painter registered in RegisterSelectionPainters or has to do with the default.
    item->Draw(FSelectionPainters->Get(item->GetItemType()));
  }
}

// Runs before BeginDrawPagesContent, so DrawEmptyPage works in the view's unscaled coordinates,
// shifted only by the left invisible width.
void TdxRichEditViewPainter::DrawEmptyPages(TdxGraphics* AGraphics) {
  TdxRichEditViewPageViewInfoCollection* infos = FView->PageViewInfos();
  for (int32_t i = 0; i < infos->Count(); ++i)
    DrawEmptyPage(AGraphics, infos->GetItem(i));
}

void TdxRichEditViewPainter::BeginDrawInPixels(TdxGraphics* AGraphics) {
  FGraphics = AGraphics;
  // Pairs with Restore in EndDrawInPixels, which brings back the page unit, page scale and world
  // matrix changed below.
  AGraphics->Save();
  const TdxGPMatrix world = AGraphics->WorldTransform();
  // The translation so far is in layout units: it becomes pixels with the
  // units' own resolution, not the screen's the model measures with.
  const float dpi = FView->DocumentModel()->LayoutUnitConverter()->UnitsPerInch();
  // Pixels per layout unit. With 1440 units to the inch and a 96 dpi graphics this is 1/15, so an
  // offset of 1500 units becomes 100 pixels.
  const double sx = AGraphics->DpiX() / dpi;
  const double sy = AGraphics->DpiY() / dpi;
  AGraphics->SetPageUnit(TdxGraphicUnit::guPixel);
  AGraphics->SetPageScale(1.0f);
  FPixelHdcDpiModifier = std::make_unique<TdxHdcDpiModifier>(
      AGraphics, TSize{4096, 4096},
      static_cast<int32_t>(std::lround(FControl ? FControl->DpiX() : 96.0f)));
  // Only the offset is converted: the other four terms are ratios and hold in any unit.
  AGraphics->SetWorldTransform(TdxGPMatrix(world.M11(), world.M12(), world.M21(), world.M22(),
                                           world.DX() * sx, world.DY() * sy));
}

void TdxRichEditViewPainter::EndDrawInPixels() {
  FPixelHdcDpiModifier.reset();
  if (FGraphics)
    FGraphics->Restore();
  FGraphics = nullptr;
}

namespace {

// The screen's walk over one page view info at a time: custom marks get the
// view's rectangle of the page's content, in pixels.
class TdxViewNotPrintableGraphicsBoxExporter : public TdxWinFormsNotPrintableGraphicsBoxExporter {
public:
  TdxViewNotPrintableGraphicsBoxExporter(TdxRichEditView* AView, TdxPainter* APainter,
                                         IdxCustomMarkExporter* ACustomMarkExporter)
      : TdxWinFormsNotPrintableGraphicsBoxExporter(AView->DocumentModel(), APainter,
                                                   AView->ScaleFactor(), ACustomMarkExporter),
        FView(AView) {}

  using TdxWinFormsNotPrintableGraphicsBoxExporter::ExportPage;
  // Notes the page for the length of the walk, since GetPhysicalBounds receives only a rectangle
  // and needs to know whose page it lies on. Outside this call the page is null and
  // GetPhysicalBounds must not be used.
  void ExportPage(TdxPageViewInfo* APageViewInfo) {
    FCurrentPageInfo = APageViewInfo;
    ScopeClose clear([this] { FCurrentPageInfo = nullptr; });
    TdxWinFormsNotPrintableGraphicsBoxExporter::ExportPage(APageViewInfo->Page());
  }

  TRect GetPhysicalBounds(const TRect& ABounds) override {
    // Two steps: from the page's coordinates to the view's, still in layout units, and then to
    // whole pixels.
    const TRect bounds = FView->CreatePhysicalRectangle(FCurrentPageInfo, ABounds);
    const TdxDocumentLayoutUnitConverter* converter = DocumentModel()->LayoutUnitConverter();
    const float dpi = float(Painter()->DpiY());
    auto toPixels = [&](int32_t AValue) {
      return int32_t(std::lround(converter->LayoutUnitsToPixelsF(float(AValue), dpi)));
    };
    return TRect{toPixels(bounds.Left), toPixels(bounds.Top), toPixels(bounds.Right),
                 toPixels(bounds.Bottom)};
  }

private:
  TdxRichEditView* FView;
  TdxPageViewInfo* FCurrentPageInfo = nullptr;
};

} // namespace

void TdxRichEditViewPainter::DrawNotPrintableContent(IdxCustomMarkExporter* ACustomMarkExporter) {
  std::unique_ptr<TdxPainter> painter = CreateDocumentPainter(FView, FGraphics);
  TdxViewNotPrintableGraphicsBoxExporter exporter(FView, painter.get(), ACustomMarkExporter);
  const TdxDocumentLayoutUnitConverter* converter = FView->DocumentModel()->LayoutUnitConverter();
  const float dpiX = FGraphics->DpiX();
  const float dpiY = FGraphics->DpiY();
  const float scale = FView->ScaleFactor();
  TdxRichEditViewPageViewInfoCollection* infos = FView->PageViewInfos();
  for (int32_t i = 0; i < infos->Count(); ++i) {
    TdxPageViewInfo* info = infos->GetItem(i);
    // Each page starts again from this matrix; the guard puts it back before the next page adds
    // its own offset.
    const TdxGPMatrix saved = FGraphics->WorldTransform();
    FGraphics->SaveClipRegion();
    ScopeClose restore([this, &saved] {
      FGraphics->RestoreClipRegion();
      FGraphics->SetWorldTransform(saved);
    });
    const TRect& client = info->ClientBounds();
    // The page's left edge in pixels, less the width scrolled off to the left, which the world
    // matrix does not hold in this pass.
    const float x = converter->LayoutUnitsToPixelsF(static_cast<float>(client.Left), dpiX) -
                    converter->SnapToPixels(FPhysicalLeftInvisibleWidth, dpiX) *
                        converter->LayoutUnitsToPixelsF(1, dpiX);
    const float y = converter->LayoutUnitsToPixelsF(static_cast<float>(client.Top), dpiY);
    FGraphics->TranslateWorldTransform(x, y);
    const TRect clip = FView->CalculatePageContentClipBounds(info);
    // The world matrix gets no zoom here, so the clip is scaled by hand. At 1/15 pixel per unit
    // and scale 1.5, k is 0.1 and a right edge of 12000 units falls at pixel 1200.
    const float k = converter->LayoutUnitsToPixelsF(1, dpiX) * scale;
    // Intersecting keeps the clip the graphics came with, so a partial repaint does not spill
    // outside its part.
    FGraphics->SetClip(TdxRectF{clip.Left * k, clip.Top * k, clip.Right * k, clip.Bottom * k},
                       TdxGPCombineMode::gmIntersect);
    exporter.ExportPage(info);
  }
}

void TdxRichEditViewPainter::DrawDecorators(TdxGraphics* AGraphics) {
  // Draw leaves FGraphics null, so the decorators get a painter made on the graphics passed in.
  std::unique_ptr<TdxPainter> painter = CreateDocumentPainter(FView, AGraphics);
  for (const auto& decorator : FDecoratorPainters)
    decorator->DrawDecorators(painter.get(), FView);
}

// Runs AAction with the origin at the page's corner and layout units scaled by the view, then puts
// the world matrix back, also when the action fails.
void TdxRichEditViewPainter::DrawAtPageCore(TdxGraphics* AGraphics,
                                            const TdxPageViewInfo* APageViewInfo,
                                            const std::function<void(TdxGraphics*)>& AAction) {
  const TdxGPMatrix saved = AGraphics->WorldTransform();
  ScopeClose restore([AGraphics, &saved] { AGraphics->SetWorldTransform(saved); });
  const TRect& client = APageViewInfo->ClientBounds();
  // Asked from the view afresh: the stored width dates from the last PrepareDraw and may be out of
  // date once the view has scrolled.
  const int32_t phys = FView->GetPhysicalLeftInvisibleWidth();
  // The move comes before the scale here, so the offset is not divided as in BeginDrawPageContent.
  // With client.Left 300, phys 40 and scale 2, a page x of 100 lands at 260 + 200 = 460.
  AGraphics->TranslateWorldTransform(static_cast<float>(client.Left - phys),
                                     static_cast<float>(client.Top));
  AGraphics->ScaleWorldTransform(FView->ScaleFactor(), FView->ScaleFactor());
  TdxHdcZoomModifier zoom(AGraphics, FView->ScaleFactor());
  TdxHdcOriginModifier origin(AGraphics, TPoint{client.Left - phys, client.Top},
                              FView->ScaleFactor(), TdxHdcOriginModifier::TMode::Combine);
  AAction(AGraphics);
}

void TdxRichEditViewPainter::DrawCaretCore(TdxGraphics* AGraphics, TdxCaret* ACaret) {
  ACaret->Draw(AGraphics);
}

void TdxRichEditViewPainter::DrawCaretAtPage(TdxGraphics* AGraphics, TdxCaret* ACaret,
                                             const TdxPageViewInfo* APageViewInfo) {
  DrawAtPageCore(AGraphics, APageViewInfo,
                 [this, ACaret](TdxGraphics* AG) { DrawCaretCore(AG, ACaret); });
}

void TdxRichEditViewPainter::DrawReversibleLine(TdxGraphics* AGraphics, const TPoint& AFrom,
                                                const TPoint& ATo) {
  // The line inverts what lies under it, so drawing the same line again takes it away.
  AGraphics->InvertLine(static_cast<float>(AFrom.X), static_cast<float>(AFrom.Y),
                        static_cast<float>(ATo.X), static_cast<float>(ATo.Y));
}

void TdxRichEditViewPainter::DrawReversibleHorizontalLineAtPage(
    TdxGraphics* AGraphics, int32_t AY, const TdxPageViewInfo* APageViewInfo) {
  // AY is a position on the page in layout units, not a window coordinate; the line runs over the
  // page's full width.
  DrawAtPageCore(AGraphics, APageViewInfo, [this, AY, APageViewInfo](TdxGraphics* AG) {
    const TRect& bounds = APageViewInfo->Page()->Bounds();
    DrawReversibleLine(AG, TPoint{bounds.Left, AY}, TPoint{bounds.Right, AY});
  });
}

void TdxRichEditViewPainter::DrawReversibleVerticalLineAtPage(
    TdxGraphics* AGraphics, int32_t AX, const TdxPageViewInfo* APageViewInfo) {
  DrawAtPageCore(AGraphics, APageViewInfo, [this, AX, APageViewInfo](TdxGraphics* AG) {
    const TRect& bounds = APageViewInfo->Page()->Bounds();
    DrawReversibleLine(AG, TPoint{AX, bounds.Top}, TPoint{AX, bounds.Bottom});
  });
}

void TdxRichEditViewPainter::DrawReversibleFrameAtPage(TdxGraphics* AGraphics, const TRect& ABounds,
                                                       const TdxPageViewInfo* APageViewInfo) {
  // Capturing the bounds by reference is fine because DrawAtPageCore runs the action before it
  // returns.
  DrawAtPageCore(AGraphics, APageViewInfo, [&ABounds](TdxGraphics* AG) {
    AG->InvertFrame(TdxRectF{static_cast<float>(ABounds.Left), static_cast<float>(ABounds.Top),
                             static_cast<float>(ABounds.Right),
                             static_cast<float>(ABounds.Bottom)});
  });
}

// ---- Background ----

TdxAlphaColor TdxRichEditViewBackgroundPainter::GetPageFillColor() const {
  const TdxDocumentSettings* settings = FView->DocumentModel()->DocumentSettings();
  // A page colour of 0 counts as none, so the view's colour is used even while the background is
  // set to show.
  if (settings->DisplayBackgroundShape() && settings->PageBackColor() != 0)
    return settings->PageBackColor();
  return FView->ActualBackColor();
}

void TdxRichEditViewBackgroundPainter::Draw(TdxGraphics* AGraphics, const TRect& ABounds) {
  // The system's dark control colour.
  constexpr TdxAlphaColor ControlDarkDark = 0xFF696969;
  AGraphics->FillRectangle(
      TdxRectF{static_cast<float>(ABounds.Left), static_cast<float>(ABounds.Top),
               static_cast<float>(ABounds.Right), static_cast<float>(ABounds.Bottom)},
      ControlDarkDark);
}

TdxRichEditViewSkinBackgroundPainter::TdxRichEditViewSkinBackgroundPainter(
    TdxRichEditView* AView, std::shared_ptr<const TdxSkinInfo> ASkinInfo)
    : TdxRichEditViewBackgroundPainter(AView), FSkinInfo(std::move(ASkinInfo)) {}

TdxRichEditViewSkinBackgroundPainter::~TdxRichEditViewSkinBackgroundPainter() = default;

void TdxRichEditViewSkinBackgroundPainter::Draw(TdxGraphics* AGraphics, const TRect& ABounds) {
  const TdxSkinElement& element = FSkinInfo->Element(TdxSkinElementKind::PrintingPreviewBackground);
  // A skin element without an image is drawn straight to the graphics, and so is one whose bitmap
  // could not be created.
  const Bitmap* background = element.HasImage() ? GetBackgroundBitmap(ABounds) : nullptr;
  if (!background) {
    element.Draw(AGraphics, ABounds);
    return;
  }
  // Copied as it is, never stretched: the bitmap may be larger than the area.
  AGraphics->SaveClipRegion();
  ScopeClose restore([AGraphics] { AGraphics->RestoreClipRegion(); });
  // The clip is needed because the bitmap is at least 8 by 8: for an area 5 wide, the last 3
  // columns would otherwise be drawn beyond it.
  AGraphics->SetClip(ABounds, TdxGPCombineMode::gmIntersect);
  AGraphics->DrawImage(*background,
                       TdxRectF{static_cast<float>(ABounds.Left), static_cast<float>(ABounds.Top),
                                static_cast<float>(ABounds.Left + background->Width()),
                                static_cast<float>(ABounds.Top + background->Height())});
}

// Returns the skin's background rendered at the size of the area, cached until another size is
// asked for. FBackground owns the bitmap, so the pointer holds only until a call with a different
// size replaces it.
const Bitmap* TdxRichEditViewSkinBackgroundPainter::GetBackgroundBitmap(const TRect& ABounds) {
  const int32_t width = std::max(8, ABounds.Width());
  const int32_t height = std::max(8, ABounds.Height());
  if (FBackground && FBackground->Width() == width && FBackground->Height() == height)
    return FBackground.get();
  FBackground = Bitmap::Create(width, height, 0);
  // The cache is empty after a failure, so the next call tries again.
  if (!FBackground)
    return nullptr;
  TdxGraphics graphics(FBackground.get());
  FSkinInfo->Element(TdxSkinElementKind::PrintingPreviewBackground)
      .Draw(&graphics, TRect{0, 0, width, height});
  return FBackground.get();
}

} // namespace zendrel
