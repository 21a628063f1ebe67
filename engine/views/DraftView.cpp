/*
 * Lays a document out as one narrow run of text without page margins, and shows it that way. The
 * view creates the formatting controller, the page view info generator and the painters; the
 * formatting controller in turn creates the rows controller. Page bounds start as the section's
 * page size less its margins, a single column is kept from the section's columns, and the page
 * height is replaced by the height of its content when primary formatting of the page ends. Hit
 * testing, clipping and padding are then loosened or shifted to suit pages that have no margins
 * around them.
 */
#include "engine/views/DraftView.h"

#include <algorithm>
#include <cmath>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/TextColors.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/RichEditControl.h"
#include "engine/options/DisplayOptions.h"
#include "engine/painting/ScreenOptimizedGraphicsDocumentLayoutExporter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/ScrollController.h"
#include "platform/drawing/Graphics.h"

namespace zendrel {

// The margins are taken off the size instead of shifting the origin, so the text starts at 0, 0.
// With a one-to-one converter, a page 12000 wide with side margins of 1500 and 1000 gives a width
// of 9500.
TRect TdxDraftPageBoundsCalculator::CalculatePageBounds(const TdxSection* ASection) const {
  TdxDocumentModelUnitToLayoutUnitConverter* converter = UnitConverter();
  const TdxSectionMargins* margins = ASection->Margins();
  const TdxSectionPage* page = ASection->Page();
  // Each value converted on its own, as the print layout converts them.
  const int32_t width = converter->ToLayoutUnits(page->Width()) -
                        converter->ToLayoutUnits(margins->Right()) -
                        converter->ToLayoutUnits(margins->Left());
  const int32_t height = converter->ToLayoutUnits(page->Height()) -
                         converter->ToLayoutUnits(margins->Bottom()) -
                         converter->ToLayoutUnits(margins->Top());
  return TRect{0, 0, width, height};
}

// The margins are already gone from the page bounds, so the client area is the same rectangle;
// subtracting them here would count them twice.
TRect TdxDraftPageBoundsCalculator::CalculatePageClientBounds(const TdxSection* ASection) const {
  return CalculatePageBounds(ASection);
}

std::unique_ptr<TdxPageBoundsCalculator> TdxDraftViewPageController::CreatePageBoundsCalculator() {
  return std::make_unique<TdxDraftPageBoundsCalculator>(
      DocumentModel()->ToDocumentLayoutUnitConverter());
}

std::unique_ptr<TdxBoxHitTestCalculator>
TdxDraftViewPageController::CreateHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                                                    TdxRichEditHitTestResultCore* AResult) {
  return std::make_unique<TdxDraftViewBoxHitTestCalculator>(ARequest, AResult);
}

// Fits the page to its content. If the lowest column bottom is 300 on a page at top 0 that was 900
// high, the page and client bounds become 300 high, while an area 900 high keeps its height. The
// base method runs last, so it meets the final bounds, and it runs even for a page with no areas.
void TdxDraftViewPageController::FinalizePagePrimaryFormatting(TdxPage* APage,
                                                               bool ADocumentEnded) {
  // Only the last area is measured. Without one the bounds stay as they are; an area without
  // columns gives height 0 and collapses the page.
  if (TdxPageArea* area = APage->Areas()->Last()) {
    int32_t height = 0;
    for (int32_t i = 0; i < area->Columns()->Count(); ++i)
      height = std::max(height, CalculateColumnBottom(area->Columns()->GetItem(i)));
    TRect page = APage->Bounds();
    page.Bottom = page.Top + height;
    APage->SetBounds(page);
    TRect client = APage->ClientBounds();
    client.Bottom = client.Top + height;
    APage->SetClientBounds(client);
    TRect bounds = area->Bounds();
    // Unlike the page, the area can only grow: it is extended when the content is taller and is
    // not cut when it is shorter.
    bounds.Bottom = bounds.Top + std::max(bounds.Height(), height);
    area->SetBounds(bounds);
  }
  TdxNonPrintViewPageControllerBase::FinalizePagePrimaryFormatting(APage, ADocumentEnded);
}

// Returns exactly one rectangle: the first column of the section, or all of ABounds when the base
// finds no columns. In a two-column section the text therefore runs in the first column's width
// only.
TdxRectList TdxDraftViewColumnsBoundsCalculator::Calculate(const TdxSection* ASection,
                                                           const TRect& ABounds) const {
  TdxRectList all = TdxColumnsBoundsCalculator::Calculate(ASection, ABounds);
  return all.empty() ? TdxRectList{ABounds} : TdxRectList{all.front()};
}

std::unique_ptr<TdxRowsController> TdxDraftViewDocumentFormattingController::CreateRowController() {
  const TdxRichEditLayoutOptions* options =
      static_cast<TdxDocumentModel*>(DocumentLayout()->DocumentModel())->LayoutOptions();
  return Construct<TdxDraftViewRowsController>(
      PieceTable(), ColumnController(),
      options && options->DraftView()->MatchHorizontalTableIndentsToTextEdge());
}

// Names TdxRowsController outright, so an override in a class between the two would be bypassed.
TdxRichEditLineNumberingRestart
TdxDraftViewRowsController::GetEffectiveLineNumberingRestartType(TdxSection* ASection) {
  return TdxRowsController::GetEffectiveLineNumberingRestartType(ASection);
}

std::unique_ptr<TdxTableGridCalculator> TdxDraftViewRowsController::CreateTableGridCalculator(
    TdxDocumentModel* ADocumentModel, TdxTableWidthsCalculatorBase* AWidthsCalculator,
    int32_t AMaxTableWidth) {
  // A null model or null options ends as null draft options for the calculator.
  const TdxRichEditLayoutOptions* options =
      ADocumentModel ? ADocumentModel->LayoutOptions() : nullptr;
  return NewTableGridCalculator(options ? options->DraftView() : nullptr, AWidthsCalculator,
                                AMaxTableWidth, false);
}

// ---- Page view info generator ----

TdxDraftViewPageViewInfoGenerator::TdxDraftViewPageViewInfoGenerator(TdxDraftView* AView,
                                                                     TdxRichEditViewInfo* AViewInfo)
    : TdxNonPrintViewPageViewInfoGenerator(AView, AViewInfo) {}

TdxDraftView* TdxDraftViewPageViewInfoGenerator::View() const {
  // The unchecked cast relies on the constructor, which takes only a TdxDraftView.
  return static_cast<TdxDraftView*>(TdxPageViewInfoGenerator::View());
}

std::unique_ptr<TdxPageGeneratorLayoutManager>
TdxDraftViewPageViewInfoGenerator::CreateEmptyClone() const {
  return std::make_unique<TdxDraftViewPageViewInfoGenerator>(View(), ViewInfo());
}

TRect TdxDraftViewPageViewInfoGenerator::CreateInitialRowBounds(int32_t AY) const {
  return TRect{0, AY, 0, AY};
}

// The viewport width with the zoom undone, the same for each page because the page view info is
// ignored. A viewport 801 wide at scale 2 gives 400.5, rounded to 401. The scale must not be zero.
int64_t
TdxDraftViewPageViewInfoGenerator::CalculatePageVisibleLogicalWidth(const TdxPageViewInfo*,
                                                                    const TRect& AViewPort) const {
  return std::lround(static_cast<float>(AViewPort.Width()) / ScaleFactor());
}

// ---- Painters ----

void TdxDraftViewBackgroundPainter::Draw(TdxGraphics* AGraphics, const TRect& ABounds) {
  FillNonPrintViewBackground(View(), AGraphics, ABounds,
                             View()->DocumentModel()->DocumentSettings()->DisplayBackgroundShape());
}

// ---- The view ----

TdxDraftView::TdxDraftView(ConstructKey AKey, IdxRichEditControl* AControl)
    : TdxPageBasedRichEditView(AKey, AControl) {}

std::unique_ptr<TdxRichEditControlPadding> TdxDraftView::CreatePadding() {
  return std::make_unique<TdxRichEditControlPadding>(15, 4, 0, 0);
}

// Adjusts the left padding to the rulers; without a horizontal ruler it stays as the base gives
// it. For a ruler size of 30 and a base left of 15, both rulers give max(-15, 10) = 10, and the
// horizontal ruler alone gives max(15, 40) = 40.
TRect TdxDraftView::ActualPadding() const {
  TRect result = TdxPageBasedRichEditView::ActualPadding();
  IdxInnerControl* inner = InnerControl();
  if (inner && inner->HorizontalRulerVisible()) {
    const int32_t size = inner->HorizontalRulerHeight();
    if (inner->VerticalRulerVisible())
      result.Left = std::max(result.Left - size, size / 3);
    else
      result.Left = std::max(result.Left, 4 * size / 3);
  }
  return result;
}

bool TdxDraftView::MatchHorizontalTableIndentsToTextEdge() const {
  const TdxRichEditLayoutOptions* options = DocumentModel()->LayoutOptions();
  return options && options->DraftView()->MatchHorizontalTableIndentsToTextEdge();
}

// The caller's flag is dropped and false is always passed on.
TdxPageViewInfoRow* TdxDraftView::GetPageViewInfoRowFromPoint(const TPoint& APoint, bool) const {
  return TdxPageBasedRichEditView::GetPageViewInfoRowFromPoint(APoint, false);
}

// Only X is tested, with both edges included, so a point above or below the page's content still
// hits it.
bool TdxDraftView::PerformStrictPageViewInfoHitTest(const TdxPageViewInfo* APageViewInfo,
                                                    const TPoint& APoint) const {
  const TRect& client = APageViewInfo->ClientBounds();
  return client.Left <= APoint.X && APoint.X <= client.Right;
}

std::unique_ptr<TdxDocumentLayoutExporter> TdxDraftView::CreateDocumentLayoutExporter(
    TdxPainter* APainter, std::unique_ptr<TdxGraphicsDocumentLayoutExporterAdapter> AAdapter,
    TdxPageViewInfo* APageViewInfo, const TRect& ABounds) {
  return CreateNonPrintViewLayoutExporter(this, APainter, std::move(AAdapter), APageViewInfo,
                                          ABounds);
}

// Opens the clip to the right and downwards and lets it start at 0 or further left, so content
// reaching past the narrow page is not cut off. The top stays as the base set it.
TRect TdxDraftView::CalculatePageContentClipBounds(const TdxPageViewInfo* APageViewInfo) const {
  TRect result = TdxPageBasedRichEditView::CalculatePageContentClipBounds(APageViewInfo);
  result.Left = std::min(result.Left, 0);
  // Left must be settled first, since Right is measured from it. The extent is about half the
  // int32_t range, which leaves room for adding offsets without overflow.
  result.Right = result.Left + 0x3FFFFFFF;
  result.Bottom = result.Top + 0x3FFFFFFF;
  return result;
}

std::unique_ptr<TdxRichEditViewPainter> TdxDraftView::CreatePainter() {
  return std::make_unique<TdxDraftViewPainter>(this);
}

std::unique_ptr<TdxRichEditViewBackgroundPainter> TdxDraftView::CreateBackgroundPainter() {
  return std::make_unique<TdxDraftViewBackgroundPainter>(this);
}

std::unique_ptr<TdxDocumentFormattingController>
TdxDraftView::CreateDocumentFormattingController() {
  return Construct<TdxDraftViewDocumentFormattingController>(DocumentLayout(),
                                                             DocumentModel()->MainPieceTable());
}

std::unique_ptr<TdxPageViewInfoGenerator> TdxDraftView::CreatePageViewInfoGenerator() {
  return std::make_unique<TdxDraftViewPageViewInfoGenerator>(this, ViewInfo());
}

} // namespace zendrel
