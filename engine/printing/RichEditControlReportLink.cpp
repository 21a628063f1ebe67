/*
 * Builds the report in three steps and then serves it to the preview, the print dialog and the
 * printing surface. RebuildReport runs BeginBuild, BuildBricks and EndBuild in that order, and the
 * control printer in FPrintable is held only between the first and the last. AddPage needs that
 * printer, so pages can be added only during a build. Page infos, delimiters, resolution and page
 * background are kept in the link itself, where RenderPage and the callers can read them once the
 * printer is gone.
 */
#include "engine/printing/RichEditControlReportLink.h"

#include <algorithm>
#include <cmath>

#include "engine/control/InnerControl.h"
#include "engine/layout/Page.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/printing/PrintingBricks.h"
#include "engine/printing/RichEditPrinter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/server/ServerOptions.h"
#include "engine/units/UIUnit.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/Graphics.h"

namespace zendrel {

// ---- Page infos ----------------------------------------------------------------------

TdxRichEditControlReportLinkPageInfo TdxRichEditControlReportLinkPageInfo::Create(TdxPage* APage,
                                                                                  int32_t ADPI) {
  TdxRichEditControlReportLinkPageInfo result;
  // A page without areas, or whose first area has no section, keeps the defaults: portrait and
  // paper kind 0.
  if (!APage->Areas()->Empty())
    if (TdxSection* section = APage->Areas()->First()->Section()) {
      result.Landscape = section->Page()->Landscape();
      result.PaperKind = int32_t(section->Page()->PaperKind());
    }
  result.DPI = ADPI;
  const TRect& bounds = APage->Bounds();
  const TRect& client = APage->ClientBounds();
  result.Width = bounds.Width();
  result.Height = bounds.Height();
  // Bounds are those of the turned page, so landscape swaps them back to upright: 3300 x 2550 is
  // stored as Width 2550, Height 3300. The margins below are not swapped and stay relative to the
  // page as turned.
  if (result.Landscape)
    std::swap(result.Width, result.Height);
  // The rectangle holds four edge distances, not corners, so its own width and height mean
  // nothing.
  result.Margins = TRect{client.Left - bounds.Left, client.Top - bounds.Top,
                         bounds.Right - client.Right, bounds.Bottom - client.Bottom};
  result.Footer = APage->Footer() ? APage->Footer()->Bounds().Height() : 0;
  result.Header = APage->Header() ? APage->Header()->Bounds().Height() : 0;
  return result;
}

void TdxRichEditControlReportLinkPageInfo::ApplyTo(TdxPrinterPage& APrinterPage) const {
  const int64_t factor = APrinterPage.InchUnits ? 1000 : 25400;
  // Multiplies in 64 bits before dividing, as 25400 times a length above 84546 would overflow 32
  // bits. At 300 DPI a width of 2550 becomes 8500 in inch units or 215900 in metric ones;
  // fractions are cut off. DPI must not be zero.
  auto convert = [&](int32_t AValue) { return int32_t(int64_t(AValue) * factor / DPI); };
  APrinterPage.PageSize = TSize{convert(Width), convert(Height)};
  APrinterPage.PaperKind = PaperKind;
  APrinterPage.Landscape = Landscape;
  APrinterPage.Margins = TRect{convert(Margins.Left), convert(Margins.Top), convert(Margins.Right),
                               convert(Margins.Bottom)};
  APrinterPage.Header = convert(Header);
  APrinterPage.Footer = convert(Footer);
  // Has to follow the margin conversion, since it compares Margins with MinMargins, which the
  // caller supplies in the same printer units.
  APrinterPage.FixMarginsOutsidePrintableArea();
}

// Margins only grow: a left margin of 100 with a minimum of 250 becomes 250, while 400 stays 400.
void TdxPrinterPage::FixMarginsOutsidePrintableArea() {
  Margins =
      TRect{std::max(Margins.Left, MinMargins.Left), std::max(Margins.Top, MinMargins.Top),
            std::max(Margins.Right, MinMargins.Right), std::max(Margins.Bottom, MinMargins.Bottom)};
}

// ---- The link ------------------------------------------------------------------------

TdxRichEditControlReportLink::TdxRichEditControlReportLink(TdxInnerRichEditControl* AControl)
    : FControl(AControl), FReport(std::make_unique<TdxReport>()) {}

TdxRichEditControlReportLink::~TdxRichEditControlReportLink() = default;

std::unique_ptr<TdxRichEditControlPrinter> TdxRichEditControlReportLink::CreatePrintable() {
  return std::make_unique<TdxRichEditControlPrinter>(FControl);
}

void TdxRichEditControlReportLink::RebuildReport() {
  FReport->Clear();
  // Cleared before the work starts, so after a failed build PageCount returns 0 and
  // PreparePrintDialog builds again.
  FBuilt = false;
  BeginBuild();
  {
    // Set up only after BeginBuild has succeeded, because EndBuild dereferences FPrintable, which
    // a failed BeginBuild has already freed. From here on the printer is also released when
    // BuildBricks throws.
    auto end = ScopeClose([&] { EndBuild(); });
    BuildBricks();
  }
  FBuilt = true;
}

void TdxRichEditControlReportLink::BeginBuild() {
  if (FControl)
    FControl->EnsureImagesLoadComplete();
  FReport->Root()->SetHasCellSides(false);
  FPrintable = CreatePrintable();
  try {
    FPrintable->Initialize(this);
  } catch (...) {
    // A printer that could not copy or format is freed with what it made.
    FPrintable->Finalize(this);
    FPrintable.reset();
    throw;
  }
  FVerticalDelimiters.clear();
  FPages.clear();
}

void TdxRichEditControlReportLink::BuildBricks() {
  FPrintable->CreateArea(this);
  ReportProgress(100);
}

void TdxRichEditControlReportLink::EndBuild() {
  TdxReportCell* root = FReport->Root();
  root->SetBounds(GetCellsBounds(root));
  root->SetHasCellSides(false);
  root->SetClipChildren(false);
  // Page count and resolution are copied out before the printer is freed; RenderPage scales by
  // FDocumentDPI long after the build.
  FDocumentPageCount = FPrintable->PageCount();
  FDocumentDPI = FPrintable->DocumentDPI();
  FPrintable->Finalize(this);
  FPrintable.reset();
}

TdxOfficeBrick* TdxRichEditControlReportLink::AddPage(TdxPage* APage) {
  FPages.push_back(TdxRichEditControlReportLinkPageInfo::Create(APage, FPrintable->DocumentDPI()));
  TRect bounds = APage->Bounds();
  TdxReportCell* root = FReport->Root();
  // The last item must be looked up before the new brick is added, or the page would be placed
  // below itself. With a previous bottom of 3300, a page 3300 high whose top is 0 moves to
  // 3300..6600; the first page keeps its own top.
  if (TdxReportItem* last = root->Last())
    bounds.Offset(0, last->Bounds().Bottom - bounds.Top);
  auto* brick = root->Add<TdxOfficeBrick>();
  brick->SetBounds(bounds);
  brick->SetTransparent(true);
  brick->SetClipChildren(false);
  // Neighbouring pages both record their shared edge, so two such pages give 0, 3300, 3300, 6600.
  AddVerticalDelimiter(bounds.Top);
  AddVerticalDelimiter(bounds.Bottom);
  return brick;
}

TRect TdxRichEditControlReportLink::GetCellsBounds(const TdxReportCell* ACell) {
  return ACell->ItemsBounds();
}

bool TdxRichEditControlReportLink::IsApplyBackgroundToEntirePage() const {
  return FControl && FControl->Options()->Printing()->EnablePageBackgroundOnPrint();
}

void TdxRichEditControlReportLink::SetPageBackground(bool AEnabled, TdxAlphaColor AColor) {
  FPageBackgroundEnabled = AEnabled;
  FPageBackColor = AColor;
}

void TdxRichEditControlReportLink::ReportProgress(int32_t APercent) {
  if (OnProgress)
    OnProgress(APercent);
}

double TdxRichEditControlReportLink::FontScaleFactor() const {
  return FPrintable ? FPrintable->FontScaleFactor() : 1.0;
}

int32_t TdxRichEditControlReportLink::PageCount() const {
  return FBuilt ? FReport->Root()->Count() : 0;
}

void TdxRichEditControlReportLink::RenderPage(int32_t AIndex, TdxGraphics* ASurface,
                                              float ADpi) const {
  TdxReportCell* root = FReport->Root();
  if (AIndex < 0 || AIndex >= root->Count())
    return;
  auto* page = static_cast<TdxReportCell*>(root->Item(AIndex));
  const TRect& bounds = page->Bounds();
  ASurface->Save();
  auto restore = ScopeClose([&] { ASurface->Restore(); });
  // Device pixels per report unit, after what the caller placed the page
  // with (the margins a printer does not draw in).
  const float scale = ADpi / float(FDocumentDPI);
  ASurface->ScaleWorldTransform(scale, scale);
  // Starts at the origin and takes only the size from the brick, so the page's place in the stack
  // does not shift the output.
  const TdxRectF area{0, 0, float(bounds.Width()), float(bounds.Height())};
  // Intersecting keeps a clip the caller has already set. The fill comes next, ahead of the
  // bricks, which would otherwise be covered.
  ASurface->SetClip(area, TdxGPCombineMode::gmIntersect);
  if (FPageBackgroundEnabled && FPageBackColor != ReportNoColor)
    ASurface->FillRectangle(area, FPageBackColor);
  TdxReportRenderContext context;
  context.Graphics = ASurface;
  context.Fonts = &FReport->Fonts();
  context.UnitsPerInch = FDocumentDPI;
  // One ninety-sixth of an inch in report units, but at least one unit: 3.125 at 300 DPI, 1 at 72.
  context.LineThickness = std::max(1.0f, float(FDocumentDPI) / 96.0f);
  page->DrawNestedDataItems(context);
}

TdxRichEditPrintDialogData TdxRichEditControlReportLink::PreparePrintDialog(bool APreviewOpen) {
  TdxRichEditPrintDialogData result;
  // With a preview open nothing is built and the defaults go back: MaxPage -1 and no page range.
  if (APreviewOpen)
    return result;
  if (!FBuilt)
    RebuildReport();
  // Without a control, or with a view that is not page based, the cast yields null and the page
  // fields keep their defaults.
  auto* view = FControl ? dynamic_cast<TdxPageBasedRichEditView*>(FControl->ActiveView()) : nullptr;
  if (view) {
    // The view lays pages out in the background: the range offered must count
    // every page, not the ones laid out so far.
    if (TdxDocumentModel* model = view->DocumentModel())
      view->EnsureFormattingCompleteForLogPosition(
          model->MainPieceTable()->DocumentEndLogPosition());
    const int32_t n = view->PageCount();
    result.MaxPage = n == 0 ? -1 : n;
    result.PageCount = n;
    result.AllowPageRange = n > 0;
    result.AllowCurrentPage = n > 0;
    if (n > 0)
      result.PageRangeText = u"1-" + IntToStr(n);
    // Turns the zero-based index into a page number within 1..n. The inner max keeps the upper
    // limit from falling below 1 when there are no pages, which std::clamp does not allow.
    result.CurrentPage = std::clamp(view->CurrentPageIndex() + 1, 1, std::max(1, n));
  }
  return result;
}

TdxPreviewMeasurementUnits
TdxRichEditControlReportLink::PreviewUnits(TdxRichEditDocumentUnit AUnit) {
  switch (AUnit) {
  case TdxRichEditDocumentUnit::Millimeter:
    return TdxPreviewMeasurementUnits::Millimeters;
  case TdxRichEditDocumentUnit::Centimeter:
    return TdxPreviewMeasurementUnits::Centimeters;
  case TdxRichEditDocumentUnit::Point:
    return TdxPreviewMeasurementUnits::Points;
  case TdxRichEditDocumentUnit::Document:
  case TdxRichEditDocumentUnit::Inch:
    return TdxPreviewMeasurementUnits::Inches;
  }
  return TdxPreviewMeasurementUnits::Default;
}

TdxPreviewMeasurementUnits TdxRichEditControlReportLink::PreviewUnits() const {
  return FControl ? PreviewUnits(FControl->MeasurementUnit()) : TdxPreviewMeasurementUnits::Default;
}

} // namespace zendrel
