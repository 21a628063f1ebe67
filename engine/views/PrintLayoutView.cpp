/*
 * Implements the print layout view: formatting the document into pages, placing the pages in rows
 * on screen, hit testing them and painting their frames and header and footer marks. The view is
 * mostly a factory: it hands its base class the formatting controller, the page view info
 * generator, the exporter and the painters, and the formatting controller in turn builds the page,
 * page area, column and rows controllers. Alignment and the page limit per row are kept in the
 * generator, so the view's setters write there and then have the rows laid out again. Whether a
 * header or footer is the active piece table decides which caret and selection objects are
 * installed and whether the dashed lines and caption tabs are drawn.
 */
#include "engine/views/PrintLayoutView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Messages.h"
#include "engine/formatting/TextColors.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/HeaderFooterFormatter.h"
#include "engine/layout/Page.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/RowsController.h"
#include "engine/model/ContentType.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/options/DisplayOptions.h"
#include "engine/painting/Painter.h"
#include "engine/painting/ScreenOptimizedGraphicsDocumentLayoutExporter.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/PageBoundsCalculator.h"
#include "engine/views/HeaderFooterCaretPosition.h"
#include "engine/views/PageViewInfo.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/FontCache.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Skin.h"

namespace zendrel {

namespace {

// A null table, or one without a content type, counts as neither header nor footer, so callers can
// pass the active piece table unchecked.
bool IsHeaderFooter(const TdxCustomPieceTable* APieceTable) {
  return APieceTable && APieceTable->ContentType() && APieceTable->ContentType()->IsHeaderFooter();
}

bool IsTextBox(const TdxCustomPieceTable* APieceTable) {
  return APieceTable && APieceTable->ContentType() && APieceTable->ContentType()->IsTextBox();
}

// Header and footer pages are laid out below the views and hit-tested the
// page layout's way.
[[maybe_unused]] const bool GPageLayoutHitTestCalculatorRegistered = [] {
  // Runs during static initialisation; the constant exists only to trigger the call. The factory
  // builds the same calculator class as CreateHitTestCalculator of the page controller below, so
  // both routes treat headers and footers alike.
  RegisterPageLayoutHitTestCalculatorFactory(
      [](const TdxRichEditHitTestRequest& ARequest,
         TdxRichEditHitTestResultCore* AResult) -> std::unique_ptr<TdxBoxHitTestCalculator> {
        return std::make_unique<TdxPrintLayoutViewBoxHitTestCalculator>(ARequest, AResult);
      });
  return true;
}();

} // namespace

// ---- Page view info generator ----

TdxPrintLayoutViewPageViewInfoGenerator::TdxPrintLayoutViewPageViewInfoGenerator(
    TdxPrintLayoutView* AView, TdxRichEditViewInfo* AViewInfo)
    : TdxPageViewInfoGenerator(AView, AViewInfo) {}

TdxPrintLayoutView* TdxPrintLayoutViewPageViewInfoGenerator::View() const {
  // The cast holds because the constructor accepts only a TdxPrintLayoutView; a constructor taking
  // a plain rich edit view would break it.
  return static_cast<TdxPrintLayoutView*>(TdxPageViewInfoGenerator::View());
}

std::unique_ptr<TdxPageGeneratorLayoutManager>
TdxPrintLayoutViewPageViewInfoGenerator::CreateEmptyClone() const {
  auto result = std::make_unique<TdxPrintLayoutViewPageViewInfoGenerator>(View(), ViewInfo());
  // These two fields decide where a row starts and when it breaks. A copy without them would
  // arrange the same pages in different rows than the view does, so a new field with such an
  // effect has to be copied here too.
  result->FPageHorizontalAlignment = FPageHorizontalAlignment;
  result->FMaxHorizontalPageCount = FMaxHorizontalPageCount;
  return result;
}

// Splits the width the row leaves free. With a viewport 1000 wide and a row of 600, free is 400,
// so the row starts at 0, 400 or 200 for left, right and centre. A row of 1200 gives free = -200:
// right alignment starts it at -200 and centring at -100, which puts its left part outside the
// viewport.
int32_t TdxPrintLayoutViewPageViewInfoGenerator::CalculateRowLeft(int32_t ARowWidth) const {
  const int32_t free = ViewPortBounds().Width() - ARowWidth;
  switch (FPageHorizontalAlignment) {
  case TAlignment::taLeftJustify:
    return 0;
  case TAlignment::taRightJustify:
    return free;
  case TAlignment::taCenter:
    break;
  }
  return free / 2;
}

bool TdxPrintLayoutViewPageViewInfoGenerator::CanFitPageToRowOfWidth(const TdxPage* APage,
                                                                     int32_t ARowWidth,
                                                                     int32_t ARowPageCount) const {
  // A limit of zero or less means no limit, and the width test of the base class alone decides.
  // With a limit of 2, the third page arrives with ARowPageCount = 2 and is refused even if it
  // would fit.
  if (FMaxHorizontalPageCount > 0 && ARowPageCount >= FMaxHorizontalPageCount)
    return false;
  return TdxPageViewInfoGenerator::CanFitPageToRowOfWidth(APage, ARowWidth, ARowPageCount);
}

// ---- Formatting controllers ----

TdxPrintLayoutViewPageController::TdxPrintLayoutViewPageController(
    ConstructKey AKey, TdxDocumentLayout* ADocumentLayout)
    : TdxPageController(AKey, ADocumentLayout) {}

void TdxPrintLayoutViewPageController::FormatHeader(TdxPage* APage, bool AFirstPageOfSection) {
  // The formatter lives for this one call and gets the controller's own floating object and
  // paragraph frame layouts, so what the header places there is seen by the code that formats the
  // rest of the page. The footer works the same way.
  TdxPageHeaderFormatter(DocumentLayout(), FloatingObjectsLayout(), ParagraphFramesLayout(), APage,
                         CurrentSectionIndex())
      .Format(AFirstPageOfSection);
}

void TdxPrintLayoutViewPageController::FormatFooter(TdxPage* APage, bool AFirstPageOfSection) {
  TdxPageFooterFormatter(DocumentLayout(), FloatingObjectsLayout(), ParagraphFramesLayout(), APage,
                         CurrentSectionIndex())
      .Format(AFirstPageOfSection);
}

void TdxPrintLayoutViewPageController::ApplyExistingHeaderAreaBounds(TdxPage* APage) {
  TdxPageHeaderFormatter(DocumentLayout(), FloatingObjectsLayout(), ParagraphFramesLayout(), APage,
                         CurrentSectionIndex())
      .ApplyExistingAreaBounds();
}

void TdxPrintLayoutViewPageController::ApplyExistingFooterAreaBounds(TdxPage* APage) {
  TdxPageFooterFormatter(DocumentLayout(), FloatingObjectsLayout(), ParagraphFramesLayout(), APage,
                         CurrentSectionIndex())
      .ApplyExistingAreaBounds();
}

std::unique_ptr<TdxPageBoundsCalculator>
TdxPrintLayoutViewPageController::CreatePageBoundsCalculator() {
  return std::make_unique<TdxPageBoundsCalculator>(
      DocumentModel()->ToDocumentLayoutUnitConverter());
}

std::unique_ptr<TdxBoxHitTestCalculator>
TdxPrintLayoutViewPageController::CreateHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                                                          TdxRichEditHitTestResultCore* AResult) {
  return std::make_unique<TdxPrintLayoutViewBoxHitTestCalculator>(ARequest, AResult);
}

TRect TdxPrintLayoutViewColumnController::CalculateColumnBoundsCore(int32_t AColumnIndex) {
  // The index is not checked here, so it has to lie within the column bounds already calculated
  // for the section.
  return ColumnsBounds()[static_cast<size_t>(AColumnIndex)];
}

// The only place that picks the state class; the three restart methods below reach it through
// ResetToDefaultState, which begins at area 0.
std::unique_ptr<TdxPageAreaControllerState>
TdxPrintLayoutViewPageAreaController::CreateDefaultState(int32_t ACurrentAreaIndex) {
  return std::make_unique<TdxPrintLayoutViewDefaultPageAreaControllerState>(this,
                                                                            ACurrentAreaIndex);
}

void TdxPrintLayoutViewPageAreaController::ResetToDefaultState() {
  SwitchToState(CreateDefaultState(0));
}

void TdxPrintLayoutViewPageAreaController::Reset(TdxSection* ASection) {
  // The state is replaced before the base class runs, so its reset acts on a fresh default state
  // and not on one left over from the previous section. The two restart methods keep the same
  // order.
  ResetToDefaultState();
  TdxPageAreaController::Reset(ASection);
}

void TdxPrintLayoutViewPageAreaController::RestartFormattingFromTheStartOfSection(
    TdxSection* ASection, int32_t ACurrentAreaIndex) {
  ResetToDefaultState();
  TdxPageAreaController::RestartFormattingFromTheStartOfSection(ASection, ACurrentAreaIndex);
}

void TdxPrintLayoutViewPageAreaController::RestartFormattingFromTheMiddleOfSection(
    TdxSection* ASection, int32_t ACurrentAreaIndex) {
  // The new state starts at area 0 even when formatting resumes further on; ACurrentAreaIndex is
  // passed to the base class alone.
  ResetToDefaultState();
  TdxPageAreaController::RestartFormattingFromTheMiddleOfSection(ASection, ACurrentAreaIndex);
}

std::unique_ptr<TdxPageController>
TdxPrintLayoutViewDocumentFormattingController::CreatePageController() {
  return Construct<TdxPrintLayoutViewPageController>(DocumentLayout());
}

std::unique_ptr<TdxPageAreaController>
TdxPrintLayoutViewDocumentFormattingController::CreatePageAreaController() {
  // The controllers form a chain: the area controller takes the page controller, the column
  // controller takes the area controller and the rows controller takes the column controller. Each
  // factory therefore needs the one before it to have run.
  return Construct<TdxPrintLayoutViewPageAreaController>(PageController());
}

RefPtr<TdxColumnController>
TdxPrintLayoutViewDocumentFormattingController::CreateColumnController() {
  return RefPtr<TdxColumnController>(new TdxPrintLayoutViewColumnController(PageAreaController()));
}

std::unique_ptr<TdxRowsController>
TdxPrintLayoutViewDocumentFormattingController::CreateRowController() {
  const TdxRichEditLayoutOptions* options =
      static_cast<TdxDocumentModel*>(DocumentLayout()->DocumentModel())->LayoutOptions();
  // Missing options count as false. The flag is read once, when the rows controller is created,
  // and handed over as a plain value.
  const bool match = options && options->PrintLayoutView()->MatchHorizontalTableIndentsToTextEdge();
  return Construct<TdxRowsController>(PieceTable(), ColumnController(), match);
}

// ---- Hit test ----

bool TdxPrintLayoutViewBoxHitTestCalculator::TestArea(
    TdxPageArea* AArea, TdxPageAreaHitTestManager::TPageAreaKind AKind) {
  if (!AArea)
    return false;
  // Answers whether the search ends with this area. An exact hit does. On a miss the request
  // decides: if it demands an exact page area, the area is cleared from the result and the caller
  // may try another; otherwise the area is accepted as the nearest one and the details level is
  // raised to page area. A missing area answers false and leaves the result untouched.
  TdxRichEditHitTestResultCore* result = HitTestResult();
  {
    TdxPageAreaHitTestManager manager(this, AArea);
    manager.SetAreaKind(AKind);
    manager.CalcHitTest(false);
  }
  if (result->Accuracy() & TdxHitTestAccuracy::ExactPageArea)
    return true;
  if (HitTestRequest().Accuracy & TdxHitTestAccuracy::ExactPageArea) {
    result->SetPageArea(nullptr);
    return false;
  }
  result->IncreaseDetailsLevel(TdxDocumentLayoutDetailsLevel::PageArea);
  return true;
}

void TdxPrintLayoutViewBoxHitTestCalculator::ProcessPageAreaCollection(
    TdxPageAreaCollection* ACollection) {
  using TKind = TdxPageAreaHitTestManager::TPageAreaKind;
  const TdxRichEditHitTestRequest& request = HitTestRequest();
  TdxPage* page = HitTestResult()->Page();
  // A request tied to one piece table looks only where that table's text is. If it belongs to the
  // page's header or footer, that area is the sole candidate and the answer of TestArea is
  // ignored: falling through to the body would return a position in a different text.
  if (page && !request.SearchAnyPieceTable) {
    TdxPageArea* header = page->Header();
    TdxPageArea* footer = page->Footer();
    if (header && header->PieceTable() == request.PieceTable) {
      TestArea(header, TKind::Header);
      return;
    }
    if (footer && footer->PieceTable() == request.PieceTable) {
      TestArea(footer, TKind::Footer);
      return;
    }
    // The page of a header's or footer's frame holds that text's own area.
    if (request.PieceTable && !request.PieceTable->IsMain() &&
        (!ACollection || ACollection->Empty() ||
         ACollection->First()->PieceTable() != request.PieceTable)) {
      // The wanted text is not on this page, so the result carries no page area instead of a
      // position that belongs to another piece table.
      HitTestResult()->SetPageArea(nullptr);
      return;
    }
  } else if (page) {
    // With any piece table allowed, the header is tried first, then the footer, and the body only
    // when both decline. TestArea declines an existing area only if the request demands an exact
    // page area.
    if (TestArea(page->Header(), TKind::Header) || TestArea(page->Footer(), TKind::Footer))
      return;
  }
  TdxBoxHitTestCalculator::ProcessPageAreaCollection(ACollection);
}

// ---- Decorations ----

TdxHeaderFooterDecoratorPainter::TdxHeaderFooterDecoratorPainter(
    TdxPrintLayoutView* AView, IdxHeaderFooterDecoratorPainterOwner* AOwner)
    : FView(AView), FOwner(AOwner) {
  // The line colour is fixed here for the life of the painter, while the tab colours and the
  // indents are asked of the owner at each drawing.
  FHeaderFooterLinePen = std::make_unique<TdxGPPen>(AOwner->HeaderFooterLineColor(), 2.0f);
  FHeaderFooterLinePen->SetStyle(TdxGPPenStyle::gppsDash);
  const float dpi = AView->Control() ? AView->Control()->DpiX() : 96.0f;
  // The font comes from a pixel based cache because the lines and tabs are placed in the pixel
  // coordinates that GetPixelPhysicalBounds returns. Without a control 96 dpi is assumed, as in
  // that method.
  TdxFontCache* fonts = TdxFontCacheManager::GetFontCache(TdxDocumentLayoutUnit::Pixel, dpi);
  FHeaderFooterMarkFont =
      fonts->GetItem(fonts->CalcFontIndex(u"Calibri", 20, {}, FontScript::Normal));
}

TdxHeaderFooterDecoratorPainter::~TdxHeaderFooterDecoratorPainter() = default;

void TdxHeaderFooterDecoratorPainter::DrawDecorators(TdxPainter* APainter, TdxRichEditView*) {
  TdxRichEditViewPageViewInfoCollection* infos = FView->PageViewInfos();
  for (int32_t i = 0; i < infos->Count(); ++i) {
    FCurrentPageInfo = infos->GetItem(i);
    DrawPageDecorators(APainter, FCurrentPageInfo);
    // The pointer is valid only while its page is being drawn; clearing it keeps no reference to a
    // page info that a later layout may replace.
    FCurrentPageInfo = nullptr;
  }
}

void TdxHeaderFooterDecoratorPainter::DrawPageDecorators(TdxPainter* APainter,
                                                         TdxPageViewInfo* APageViewInfo) {
  // Nothing is drawn while the body or a text box is edited. Once any header or footer is active,
  // every page shown gets the marks for both its header and its footer, not just the one holding
  // the caret.
  if (!IsHeaderFooter(FView->DocumentModel()->ActivePieceTable()))
    return;
  TdxPage* page = APageViewInfo->Page();
  if (page->Header())
    DrawHeaderFooterDecorators(APainter, APageViewInfo, false);
  if (page->Footer())
    DrawHeaderFooterDecorators(APainter, APageViewInfo, true);
}

TRect TdxHeaderFooterDecoratorPainter::GetPixelPhysicalBounds(TdxPageViewInfo* APageViewInfo,
                                                              const TRect& ABounds) const {
  // Goes from page layout units to the zoomed position on the view, then to the control, then to
  // pixels. The horizontal scroll is taken off in the second step: with the view starting at 100
  // and 30 units scrolled away, the shift is +70. Without a control the view rectangle is empty
  // and only the scroll remains.
  TRect physical = FView->CreatePhysicalRectangle(APageViewInfo, ABounds);
  IdxRichEditControl* control = FView->Control();
  const TRect view = control ? control->ViewBounds() : TRect();
  physical.Offset(view.Left - FView->GetPhysicalLeftInvisibleWidth(), view.Top);
  const TdxDocumentLayoutUnitConverter* converter = FView->DocumentModel()->LayoutUnitConverter();
  const float dpi = control ? control->DpiX() : 96.0f;
  auto pixels = [converter, dpi](int32_t AValue) {
    return static_cast<int32_t>(std::lround(converter->LayoutUnitsToPixelsF(AValue, dpi)));
  };
  // Each edge is rounded by itself, so rectangles that share an edge still meet after conversion.
  // The width can differ by a pixel from the rounded width: edges at 10.4 and 20.6 become 10 and
  // 21.
  return TRect{pixels(physical.Left), pixels(physical.Top), pixels(physical.Right),
               pixels(physical.Bottom)};
}

String TdxHeaderFooterDecoratorPainter::GetCaption(TdxPageViewInfo* APageViewInfo,
                                                   bool AFooter) const {
  TdxPage* page = APageViewInfo->Page();
  TdxPageArea* area = AFooter ? static_cast<TdxPageArea*>(page->Footer()) : page->Header();
  if (!area)
    return String();
  auto* headerFooter = static_cast<TdxSectionHeaderFooterBase*>(area->ContentType());
  String caption = headerFooter->Caption();
  TdxDocumentModel* model = FView->DocumentModel();
  // The section number appears only if the document has several sections and the page has an area
  // to take the section from. Indexes count from zero, so a caption "Header" on a page whose first
  // area is in section index 1 becomes "Header -Section 2-".
  if (model->Sections()->Count() > 1 && !page->Areas()->Empty()) {
    const int32_t index = model->Sections()->IndexOf(page->Areas()->First()->Section());
    caption = Format(u"%s -Section %d-", {caption, index + 1});
  }
  return caption;
}

void TdxHeaderFooterDecoratorPainter::DrawHeaderFooterDecorators(TdxPainter* APainter,
                                                                 TdxPageViewInfo* APageViewInfo,
                                                                 bool AFooter) {
  TdxPage* page = APageViewInfo->Page();
  // The area has to exist: DrawPageDecorators checks that before calling, and it is used below
  // without another test.
  TdxPageArea* area = AFooter ? static_cast<TdxPageArea*>(page->Footer()) : page->Header();
  TRect bounds = page->Bounds();
  // The line follows the edge of the area that faces the body: the bottom of a header, the top of
  // a footer. Moving the whole page rectangle there keeps the page's full width. With a page top
  // of 0 and a header bottom of 300 the rectangle shifts by 300, and its top becomes the line.
  const int32_t y = AFooter ? area->Bounds().Top : area->Bounds().Bottom;
  bounds.Offset(0, y - bounds.Top);
  TRect line = GetPixelPhysicalBounds(APageViewInfo, bounds);
  line.Bottom = line.Top + 1;
  const int32_t leftIndent = FOwner->GetHeaderFooterLineLeftIndent();
  const int32_t rightIndent = FOwner->GetHeaderFooterLineRightIndent();
  const int32_t width = line.Width();
  line.Left += leftIndent;
  line.Right = line.Left + width - leftIndent + rightIndent;
  TdxGraphics* graphics = APainter->Graphics();
  graphics->Line(static_cast<float>(line.Left), static_cast<float>(line.Top),
                 static_cast<float>(line.Right), static_cast<float>(line.Top),
                 FHeaderFooterLinePen.get());
  DrawCaptionTab(APainter, GetCaption(APageViewInfo, AFooter), line.Left, line.Top, false, AFooter);
  auto* headerFooter = static_cast<TdxSectionHeaderFooterBase*>(area->ContentType());
  TdxSection* section = area->Section();
  // Links to a previous section can be looked up only through the section, so without one the line
  // and the caption, already drawn, are all that is shown.
  if (!section)
    return;
  TdxSectionHeadersFootersBase* list =
      AFooter ? static_cast<TdxSectionHeadersFootersBase*>(section->Footers())
              : static_cast<TdxSectionHeadersFootersBase*>(section->Headers());
  // The link is asked for this header's or footer's own type, as one type can be linked to the
  // previous section while another is not.
  if (list->IsLinkedToPrevious(headerFooter->Type()))
    DrawCaptionTab(APainter, GetResString(sdxRichEditCaption_SameAsPrevious), line.Right, line.Top,
                   true, AFooter);
}

void TdxHeaderFooterDecoratorPainter::DrawCaptionTab(TdxPainter* APainter, const String& AText,
                                                     int32_t AX, int32_t ALineTop, bool AAlignRight,
                                                     bool AFooter) {
  TdxGraphics* graphics = APainter->Graphics();
  // The measured size is rounded up to whole pixels so that the tab is never narrower than its
  // text. AX is the line end the tab keeps 6 pixels from: with a text width of 80 and AX = 500, a
  // right aligned tab has its text from 414 to 494, and the outline reaches one radius further on
  // both sides.
  const TSizeF size = TdxGraphics::MeasureString(AText, FHeaderFooterMarkFont);
  const float w = std::ceil(size.cx);
  const float h = std::ceil(size.cy);
  const float r = static_cast<float>(FRoundedRectangleRadius);
  const float left = AAlignRight ? AX - w - 6 : AX + 6;
  float top = static_cast<float>(ALineTop);
  // A header tab hangs below its line; a footer tab stands on it, so its top moves up by the text
  // height.
  if (AFooter)
    top -= h;
  const float right = left + w;
  const float bottom = top + h;
  TdxGPPath path;
  // Both outlines keep square corners at the line and round the two corners away from it. Each arc
  // is a quarter of a circle centred on a corner of the text rectangle. For the header's first
  // arc, 180 with a sweep of -90 runs from the leftmost point to the lowest one, which is where
  // the bottom edge goes on.
  if (!AFooter) {
    path.AddLine(left - r, top, left - r, bottom);
    path.AddArc(TdxRectF{left - r, bottom - r, left + r, bottom + r}, 180, -90);
    path.AddLine(left + r, bottom + r, right - r, bottom + r);
    path.AddArc(TdxRectF{right - r, bottom - r, right + r, bottom + r}, 90, -90);
    path.AddLine(right + r, bottom - r, right + r, top);
    path.AddLine(right + r, top, left - r, top);
  } else {
    path.AddLine(left - r, top, left - r, bottom);
    path.AddLine(left - r, bottom, right + r, bottom);
    path.AddLine(right + r, bottom, right + r, top);
    path.AddArc(TdxRectF{right - r, top - r, right + r, top + r}, 0, -90);
    path.AddLine(right - r, top - r, left + r, top - r);
    path.AddArc(TdxRectF{left - r, top - r, left + r, top + r}, -90, -90);
  }
  path.CloseFigure();
  // High quality smoothing is wanted for the curved outline only; the former mode is back before
  // the text is drawn.
  const TdxGPSmoothingMode smoothing = graphics->SmoothingMode();
  graphics->SetSmoothingMode(TdxGPSmoothingMode::smHighQuality);
  TdxGPBrush brush(FOwner->HeaderFooterMarkBackColor());
  graphics->FillPath(&brush, path);
  TdxGPPen pen(FOwner->HeaderFooterMarkTextColor(), 1.0f);
  graphics->DrawPath(&pen, path);
  graphics->SetSmoothingMode(smoothing);
  // The tab is one radius taller than the text, on the side away from the line, and half a radius
  // centres the text in it. For a header with top 100, height 20 and radius 4, the tab spans 100
  // to 124 and the text 102 to 122. For a footer line at 100 the tab spans 76 to 100 and the text
  // 78 to 98.
  const float textTop = AFooter ? top - r / 2 : top + r / 2;
  TdxGPStringFormat format;
  // Clipping is off and the rectangle a pixel larger, so glyphs that come out slightly wider than
  // measured are not cut.
  format.FormatFlags |= TdxGPStringFormat::NoClip;
  graphics->DrawString(AText, FHeaderFooterMarkFont, FOwner->HeaderFooterMarkTextColor(),
                       TdxRectF{left, textTop, right + 1, textTop + h + 1}, format);
}

// ---- Painters ----

TdxPrintLayoutViewPainter::TdxPrintLayoutViewPainter(TdxPrintLayoutView* AView)
    : TdxRichEditViewPainter(AView) {
  // The decorator's constructor asks this object for the line colour while it is still being
  // constructed, so the version of this class answers even when a subclass is being built. Calls
  // made later, at drawing time, do reach a subclass's overrides, such as the skin painter's
  // indents.
  AddDecoratorPainter(std::make_unique<TdxHeaderFooterDecoratorPainter>(AView, this));
}

// Plain palette colours: a blue line, a pale blue tab with dark text.
TdxAlphaColor TdxPrintLayoutViewPainter::HeaderFooterLineColor() const {
  return 0xFF6D8FC2;
}

TdxAlphaColor TdxPrintLayoutViewPainter::HeaderFooterMarkBackColor() const {
  return 0xFFDCE6F4;
}

TdxAlphaColor TdxPrintLayoutViewPainter::HeaderFooterMarkTextColor() const {
  return 0xFF3B4E6B;
}

TdxAlphaColor TdxPrintLayoutViewPainter::GetPageColor() const {
  if (IdxRichEditControl* control = Control())
    if (TdxRichEditViewBackgroundPainter* background = control->BackgroundPainter())
      return background->GetPageFillColor();
  return View()->ActualBackColor();
}

void TdxPrintLayoutViewPainter::DrawEmptyPage(TdxGraphics* AGraphics,
                                              TdxPageViewInfo* APageViewInfo) {
  // The bounds are used as they are, so the graphics must still have the view's units and
  // transform set; the skin painter converts to pixels itself instead.
  const TRect& client = APageViewInfo->ClientBounds();
  const TdxRectF bounds{static_cast<float>(client.Left), static_cast<float>(client.Top),
                        static_cast<float>(client.Right), static_cast<float>(client.Bottom)};
  AGraphics->FillRectangle(bounds, GetPageColor());
  TdxGPPen pen(0xFF000000, 1.0f);
  AGraphics->Rectangle(bounds, &pen, nullptr);
}

TdxPrintLayoutViewSkinPainter::TdxPrintLayoutViewSkinPainter(
    TdxPrintLayoutView* AView, std::shared_ptr<const TdxSkinInfo> ASkinInfo)
    : TdxPrintLayoutViewPainter(AView), FSkinInfo(std::move(ASkinInfo)) {}

int32_t TdxPrintLayoutViewSkinPainter::GetHeaderFooterLineLeftIndent() const {
  // The skin must not be null; CreatePainter picks this class only when the control has one. The
  // indent is at least 2: a content offset of 5 gives 5, an offset of 0 gives 2.
  return std::max<int32_t>(
      2, FSkinInfo->Element(TdxSkinElementKind::PrintingPageBorder).ContentOffset.Left);
}

int32_t TdxPrintLayoutViewSkinPainter::GetHeaderFooterLineRightIndent() const {
  return std::max<int32_t>(
      2, FSkinInfo->Element(TdxSkinElementKind::PrintingPageBorder).ContentOffset.Right);
}

void TdxPrintLayoutViewSkinPainter::DrawEmptyPages(TdxGraphics* AGraphics) {
  // The frame is a picture in device pixels, whatever the zoom.
  const TdxGPMatrix transform = AGraphics->WorldTransform();
  const float pageScale = AGraphics->PageScale();
  const TdxGraphicUnit pageUnit = AGraphics->PageUnit();
  AGraphics->SaveClipRegion();
  // Runs when the scope is left, also by an exception, so the caller gets its unit, scale,
  // transform and clip region back after the pages are drawn.
  ScopeClose restore([&] {
    if (AGraphics->PageScale() != pageScale)
      AGraphics->SetPageScale(pageScale);
    if (AGraphics->PageUnit() != pageUnit)
      AGraphics->SetPageUnit(pageUnit);
    AGraphics->SetWorldTransform(transform);
    AGraphics->RestoreClipRegion();
  });
  // From here on one unit is one device pixel with no offset, which is why GetPagePixelBounds has
  // to apply the scroll shift and the unit conversion on its own.
  AGraphics->SetPageUnit(TdxGraphicUnit::guPixel);
  AGraphics->SetPageScale(1.0f);
  AGraphics->ResetTransform();
  TdxPrintLayoutViewPainter::DrawEmptyPages(AGraphics);
}

TRect TdxPrintLayoutViewSkinPainter::GetPagePixelBounds(
    const TdxGraphics* AGraphics, const TdxPageViewInfo* APageViewInfo) const {
  // The client bounds are already zoomed, so only the control's position, the horizontal scroll
  // and the conversion to pixels remain. The two axes use their own resolution.
  TRect bounds = APageViewInfo->ClientBounds();
  const TRect view = Control() ? Control()->ViewBounds() : TRect{};
  bounds.Offset(view.Left - View()->GetPhysicalLeftInvisibleWidth(), view.Top);
  const TdxDocumentLayoutUnitConverter* converter = View()->DocumentModel()->LayoutUnitConverter();
  const auto x = [&](int32_t AValue) {
    return static_cast<int32_t>(std::lround(
        converter->LayoutUnitsToPixelsF(static_cast<float>(AValue), AGraphics->DpiX())));
  };
  const auto y = [&](int32_t AValue) {
    return static_cast<int32_t>(std::lround(
        converter->LayoutUnitsToPixelsF(static_cast<float>(AValue), AGraphics->DpiY())));
  };
  return TRect{x(bounds.Left), y(bounds.Top), x(bounds.Right), y(bounds.Bottom)};
}

void TdxPrintLayoutViewSkinPainter::DrawEmptyPage(TdxGraphics* AGraphics,
                                                  TdxPageViewInfo* APageViewInfo) {
  const TRect page = GetPagePixelBounds(AGraphics, APageViewInfo);
  const TdxSkinElement& border = FSkinInfo->Element(TdxSkinElementKind::PrintingPageBorder);
  // The frame reaches two pixels under the page on every side.
  const TRect frame{
      page.Left - border.ImageMargins.Left + 2, page.Top - border.ImageMargins.Top + 2,
      page.Right + border.ImageMargins.Right - 2, page.Bottom + border.ImageMargins.Bottom - 2};
  // The frame goes first and the page colour covers the two pixels of overlap, leaving no gap
  // between them. With the page's left edge at 100 and an image margin of 8, the frame starts at
  // 100 - 8 + 2 = 94.
  border.Draw(AGraphics, frame);
  AGraphics->FillRectangle(TdxRectF{static_cast<float>(page.Left), static_cast<float>(page.Top),
                                    static_cast<float>(page.Right),
                                    static_cast<float>(page.Bottom)},
                           GetPageColor());
}

// ---- The view ----

TdxPrintLayoutView::TdxPrintLayoutView(ConstructKey AKey, IdxRichEditControl* AControl)
    : TdxPageBasedRichEditView(AKey, AControl) {}

TdxPrintLayoutViewPageViewInfoGenerator* TdxPrintLayoutView::Generator() const {
  // The cast relies on CreatePageViewInfoGenerator being the source of the generator. The
  // accessors below use the result without a null test, so the generator has to exist before they
  // are called.
  return static_cast<TdxPrintLayoutViewPageViewInfoGenerator*>(PageViewInfoGenerator());
}

TAlignment TdxPrintLayoutView::PageHorizontalAlignment() const {
  return Generator()->PageHorizontalAlignment();
}

void TdxPrintLayoutView::SetPageHorizontalAlignment(TAlignment AValue) {
  if (Generator()->PageHorizontalAlignment() == AValue)
    return;
  // The value is stored first because the update that follows arranges the rows from it. An
  // unchanged value has already returned above, which spares that work; the page limit setter
  // behaves the same way.
  Generator()->SetPageHorizontalAlignment(AValue);
  PerformZoomFactorChanged();
}

int32_t TdxPrintLayoutView::MaxHorizontalPageCount() const {
  return Generator()->MaxHorizontalPageCount();
}

void TdxPrintLayoutView::SetMaxHorizontalPageCount(int32_t AValue) {
  if (Generator()->MaxHorizontalPageCount() == AValue)
    return;
  Generator()->SetMaxHorizontalPageCount(AValue);
  PerformZoomFactorChanged();
}

int32_t TdxPrintLayoutView::GetHorizontalRulerCompensation() const {
  IdxInnerControl* inner = InnerControl();
  if (!inner)
    return 0;
  // Takes the larger ruler size, at least 0, and doubles it when the vertical ruler has a width
  // but is not visible. Sizes of 20 and 24 give 24 pixels, or 48 with the vertical ruler hidden.
  // Dividing by the scale turns the result into unzoomed units: at a scale of 2 it is halved, so
  // the scale must not be 0.
  int32_t pixels = std::max({0, inner->HorizontalRulerHeight(), inner->VerticalRulerWidth()});
  if (inner->VerticalRulerWidth() > 0 && !inner->VerticalRulerVisible())
    pixels *= 2;
  const float units = DocumentModel()->LayoutUnitConverter()->PixelsToLayoutUnitsF(
      pixels, TdxDocumentModel::GetDpiY());
  return static_cast<int32_t>(std::lround(units / ScaleFactor()));
}

bool TdxPrintLayoutView::MatchHorizontalTableIndentsToTextEdge() const {
  const TdxRichEditLayoutOptions* options = DocumentModel()->LayoutOptions();
  return options && options->PrintLayoutView()->MatchHorizontalTableIndentsToTextEdge();
}

std::unique_ptr<TdxDocumentFormattingController>
TdxPrintLayoutView::CreateDocumentFormattingController() {
  // Formatting starts from the main piece table, whichever table is active at the moment.
  return Construct<TdxPrintLayoutViewDocumentFormattingController>(
      DocumentLayout(), DocumentModel()->MainPieceTable());
}

std::unique_ptr<TdxPageViewInfoGenerator> TdxPrintLayoutView::CreatePageViewInfoGenerator() {
  return std::make_unique<TdxPrintLayoutViewPageViewInfoGenerator>(this, ViewInfo());
}

std::unique_ptr<TdxDocumentLayoutExporter> TdxPrintLayoutView::CreateDocumentLayoutExporter(
    TdxPainter* APainter, std::unique_ptr<TdxGraphicsDocumentLayoutExporterAdapter> AAdapter,
    TdxPageViewInfo*, const TRect& ABounds) {
  // The adapter is moved into whichever exporter is built; only one of the two returns runs, so it
  // is handed over once.
  if (AllowDisplayLineNumbers())
    return std::make_unique<TdxScreenOptimizedGraphicsDocumentLayoutExporter>(
        DocumentModel(), APainter, std::move(AAdapter), ABounds, TdxTextColors::Default(),
        ScaleFactor());
  return std::make_unique<TdxScreenOptimizedGraphicsDocumentLayoutExporterNoLineNumbers>(
      DocumentModel(), APainter, std::move(AAdapter), ABounds, TdxTextColors::Default(),
      ScaleFactor());
}

std::unique_ptr<TdxRichEditViewPainter> TdxPrintLayoutView::CreatePainter() {
  // The skin is looked up when the painter is created, and the painter shares ownership of it.
  // CreateBackgroundPainter makes the same test, so the two painters are both skinned or both
  // plain as long as they are created under the same skin.
  if (std::shared_ptr<const TdxSkinInfo> skin = Control() ? Control()->SkinInfo() : nullptr)
    return std::make_unique<TdxPrintLayoutViewSkinPainter>(this, std::move(skin));
  return std::make_unique<TdxPrintLayoutViewPainter>(this);
}

std::unique_ptr<TdxRichEditViewBackgroundPainter> TdxPrintLayoutView::CreateBackgroundPainter() {
  if (std::shared_ptr<const TdxSkinInfo> skin = Control() ? Control()->SkinInfo() : nullptr)
    return std::make_unique<TdxPrintLayoutViewSkinBackgroundPainter>(this, std::move(skin));
  return std::make_unique<TdxPrintLayoutViewBackgroundPainter>(this);
}

void TdxPrintLayoutView::OnActivePieceTableChanged() {
  TdxPieceTable* active = DocumentModel()->ActivePieceTable();
  if (IsHeaderFooter(active)) {
    int32_t preferred = CurrentPageIndex();
    // The caret and selection need a page on which to show the header or footer. A negative
    // current page means none is known, and the page remembered from a text box serves instead.
    if (preferred < 0)
      preferred = FTextBoxPageIndex;
    if (preferred <= 0)
      preferred = FormattingController()->PageController()->PageCount() - 1;
    SetSelectionLayout(TdxOwnedSelectionLayout(new TdxHeaderFooterSelectionLayout(this, preferred),
                                               FreeSelectionLayout));
    SetCaretPosition(TdxOwnedCaretPosition(new TdxHeaderFooterCaretPosition(this, preferred),
                                           FreeCaretPosition));
  } else {
    // Back in the body or a text box: the plain caret and selection again.
    if (dynamic_cast<TdxHeaderFooterCaretPosition*>(CaretPosition())) {
      SetSelectionLayout(
          TdxOwnedSelectionLayout(new TdxSelectionLayout(this, 0), FreeSelectionLayout));
      SetCaretPosition(TdxOwnedCaretPosition(new TdxCaretPosition(this, 0), FreeCaretPosition));
    }
    // Called after the swap, so the base class works with the plain caret and selection and not
    // with those being replaced.
    TdxPageBasedRichEditView::OnActivePieceTableChanged();
  }
  // Set last, because the header and footer branch above still reads the value of the previous
  // change. Outside a text box it is -1, so the remembered page only helps when a header or footer
  // is entered straight from a text box.
  FTextBoxPageIndex = IsTextBox(active) ? CurrentPageIndex() : -1;
}

} // namespace zendrel
