/*
 * Lays a document out as a strip of pages as wide as the view and as tall as their content, and
 * measures and paints it that way. The view computes a virtual page width and hands it to the page
 * controller; the bounds calculators read it back for the page, its client area and its single
 * column, and finishing a page cuts its height to what it holds. Word wrap is shared state: the
 * horizontal position controller asks the view for it while rows are filled. A change of width or
 * wrap therefore has to be stored first and the layout reset afterwards, inside one model update.
 */
#include "engine/views/SimpleView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/TextColors.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/FloatingObjectsLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/ParagraphFinalFormatter.h"
#include "engine/layout/ParagraphFramesLayout.h"
#include "engine/layout/Row.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditControl.h"
#include "engine/options/DisplayOptions.h"
#include "engine/painting/ScreenOptimizedGraphicsDocumentLayoutExporter.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/tables/TableBorderAccessor.h"
#include "engine/tables/TableGridCalculator.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/ScrollController.h"
#include "platform/core/ScopeClose.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Graphics.h"
#include "platform/threads/UIThread.h"

namespace zendrel {

namespace {

int32_t DocumentsToLayoutUnits(const TdxDocumentLayout* ALayout, int32_t AValue) {
  return ALayout->DocumentModel()->LayoutUnitConverter()->DocumentsToLayoutUnits(AValue);
}

// Everything from ATop down, over the whole width.
TRect BandFrom(int32_t ATop) {
  // Halving the limits keeps size arithmetic within 32 bits: MaxInt / 2 - MinInt / 2 is 1073741823
  // + 1073741824 = 2147483647, which still fits, while MaxInt - MinInt would overflow.
  return TRect{MinInt / 2, ATop, MaxInt / 2, MaxInt / 2};
}

} // namespace

// ---- Page controllers ----

TdxNonPrintViewPageControllerBase::TdxNonPrintViewPageControllerBase(
    ConstructKey AKey, TdxDocumentLayout* ADocumentLayout)
    : TdxPageController(AKey, ADocumentLayout) {}

// Gives the lowest edge reached by the column's last row or table, by floating objects and by
// paragraph frames. The result is a coordinate, not a distance from the column's top;
// FinalizePagePrimaryFormatting can use it as a height because page bounds start at 0. A column
// with no rows and no objects gives 0.
int32_t TdxNonPrintViewPageControllerBase::CalculateColumnBottom(TdxColumn* AColumn) {
  int32_t bottom = 0;
  if (AColumn->Rows()->Count()) {
    TdxRow* last = AColumn->Rows()->Last();
    // A column that ends inside a table ends below the whole table: its
    // last cell row need not be its lowest.
    TdxTableCellViewInfo* cell = last->IsTableCellRow() ? last->GetCellViewInfo() : nullptr;
    // A table row without cell information falls through to the row's own bottom.
    if (cell) {
      TdxTableViewInfo* table = cell->TableViewInfo();
      // The last row may sit in a nested table, so the loop climbs through the parent cells until
      // it reaches a table that has none. Stopping earlier would cut off outer cells that reach
      // lower.
      while (table->ParentTableCellViewInfo())
        table = table->ParentTableCellViewInfo()->TableViewInfo();
      bottom = table->GetTableBottom();
    } else
      bottom = last->Bounds().Bottom;
  }
  // Objects that reach below the text keep the page open for them.
  const TRect band = BandFrom(AColumn->Bounds().Top);
  if (FloatingObjectsLayout()) {
    std::unique_ptr<TdxFloatingObjectBoxList> objects =
        FloatingObjectsLayout()->GetAllObjectsInRectangle(band);
    for (int32_t i = 0; i < objects->Count(); ++i)
      bottom = std::max(bottom, objects->GetItem(i)->ExtendedBounds().Bottom);
  }
  if (ParagraphFramesLayout()) {
    std::unique_ptr<TdxParagraphFrameBoxList> frames =
        ParagraphFramesLayout()->GetObjectsInRectangle(band);
    for (int32_t i = 0; i < frames->Count(); ++i)
      bottom = std::max(bottom, frames->GetItem(i)->ExtendedBounds().Bottom);
  }
  return bottom;
}

// An edit reopens the page: the rows it gains must still fit on it as far
// as on a new page, or they would go on to a page a fresh layout does not
// have.
void TdxNonPrintViewPageControllerBase::RestartFormattingFromTheMiddleOfSection(
    TdxSection* ASection) {
  if (!Pages()->Empty()) {
    TdxPage* page = Pages()->Last();
    // FinalizePagePrimaryFormatting has cut a finished page to its content, so the last page gets
    // its virtual height back here. This comes before the inherited restart, so that formatting
    // resumes with the restored bounds.
    page->SetBounds(CalculatePageBounds(ASection));
    page->SetClientBounds(PageBoundsCalculator()->CalculatePageClientBounds(ASection));
  }
  TdxPageController::RestartFormattingFromTheMiddleOfSection(ASection);
}

TdxSimpleViewPageController::TdxSimpleViewPageController(ConstructKey AKey,
                                                         TdxDocumentLayout* ADocumentLayout)
    : TdxNonPrintViewPageControllerBase(AKey, ADocumentLayout) {
  ResetVirtualPage();
}

// Puts the page size back to its defaults, converted to the model's current layout units. It
// overwrites the width too, so a caller that wants its own width must set it after this call, as
// UpdateVirtualPageWidth does.
void TdxSimpleViewPageController::ResetVirtualPage() {
  FVirtualPageHeight = DocumentsToLayoutUnits(DocumentLayout(), 4800);
  FVirtualPageWidth = DocumentsToLayoutUnits(DocumentLayout(), 900);
  FMinPageWidth = FVirtualPageWidth;
}

// Looks at the first column of each area, which suffices because the columns calculator gives an
// area one column. The result is MinInt when no row has a box, so a caller needs a lower limit of
// its own; CalcBestSize takes the maximum with 0.
int32_t TdxSimpleViewPageController::CalculatePageContentRight(TdxPageAreaCollection* APageAreas) {
  int32_t result = MinInt;
  for (int32_t i = 0; i < APageAreas->Count(); ++i) {
    TdxPageArea* area = APageAreas->GetItem(i);
    if (area->Columns()->Count())
      result = std::max(result, CalculateRowsContentRight(area->Columns()->GetItem(0)->Rows()));
  }
  return result;
}

// The last box of a row is taken as its rightmost one, whatever its kind, so a closing paragraph
// mark counts. Rows without boxes are passed over, and MinInt comes back if there are no others.
int32_t TdxSimpleViewPageController::CalculateRowsContentRight(TdxRowCollection* ARows) {
  int32_t result = MinInt;
  for (int32_t i = 0; i < ARows->Count(); ++i) {
    TdxRow* row = ARows->GetItem(i);
    if (row->Boxes()->Count())
      result = std::max(result, row->Boxes()->Last()->Bounds().Right);
  }
  return result;
}

std::unique_ptr<TdxPageBoundsCalculator> TdxSimpleViewPageController::CreatePageBoundsCalculator() {
  return std::make_unique<TdxSimplePageBoundsCalculator>(this);
}

std::unique_ptr<TdxBoxHitTestCalculator>
TdxSimpleViewPageController::CreateHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                                                     TdxRichEditHitTestResultCore* AResult) {
  return std::make_unique<TdxSimpleViewBoxHitTestCalculator>(ARequest, AResult);
}

// Cuts the page to the bottom of its last area's first column. With a content bottom of 620, a
// page from 0 to 2000 becomes 0 to 620, and its client bounds become 620 high. A page without
// areas or columns keeps its bounds. The inherited step runs last and so sees the final size.
void TdxSimpleViewPageController::FinalizePagePrimaryFormatting(TdxPage* APage,
                                                                bool ADocumentEnded) {
  TdxPageArea* area = APage->Areas()->Count() ? APage->Areas()->Last() : nullptr;
  if (area && area->Columns()->Count()) {
    TdxColumn* column = area->Columns()->GetItem(0);
    const int32_t height = CalculateColumnBottom(column);
    TRect bounds = APage->Bounds();
    bounds.Bottom = bounds.Top + height;
    APage->SetBounds(bounds);
    // Area and column can grow here but not shrink: with a content bottom of 620, a height of 500
    // becomes 620 and one of 2000 stays. Objects hanging below the text thus remain inside both
    // boxes.
    for (TdxBox* box : {static_cast<TdxBox*>(area), static_cast<TdxBox*>(column)}) {
      TRect boxBounds = box->Bounds();
      boxBounds.Bottom = boxBounds.Top + std::max(boxBounds.Height(), height);
      box->SetBounds(boxBounds);
    }
    APage->SetClientBounds(TRect{0, 0, bounds.Width(), height});
  }
  TdxNonPrintViewPageControllerBase::FinalizePagePrimaryFormatting(APage, ADocumentEnded);
}

TdxSimplePageBoundsCalculator::TdxSimplePageBoundsCalculator(
    TdxSimpleViewPageController* AController)
    : TdxPageBoundsCalculator(
          AController->DocumentLayout()->DocumentModel()->ToDocumentLayoutUnitConverter()),
      FController(AController) {}

// The section is ignored, so its paper size and margins have no effect on the page. Both values
// are read on every call, which is why a new virtual width needs no new calculator.
TRect TdxSimplePageBoundsCalculator::CalculatePageBounds(const TdxSection*) const {
  return TRect{0, 0, FController->VirtualPageWidth(), FController->VirtualPageHeight()};
}

TRect TdxSimplePageBoundsCalculator::CalculatePageClientBounds(const TdxSection* ASection) const {
  return CalculatePageBounds(ASection);
}

// One column fills the given bounds whatever column count the section asks for.
// CalculatePageContentRight and FinalizePagePrimaryFormatting rely on this when they read column 0
// alone.
TdxRectList TdxSimpleViewColumnsBoundsCalculator::Calculate(const TdxSection*,
                                                            const TRect& ABounds) const {
  return TdxRectList{ABounds};
}

TdxDocumentModelUnitToLayoutUnitConverter*
ColumnLayoutUnitConverter(TdxColumnController* AController) {
  return AController->PageAreaController()
      ->PageController()
      ->DocumentLayout()
      ->DocumentModel()
      ->ToDocumentLayoutUnitConverter();
}

// ---- Rows ----

TdxRichEditLineNumberingRestart
TdxSimpleViewRowsControllerBase::GetEffectiveLineNumberingRestartType(TdxSection* ASection) {
  // Pages end where the virtual height runs out, not at a sheet the reader can see, so restarting
  // line numbers on each page would put the restarts at arbitrary places. Such sections restart
  // once per section instead; other settings pass through.
  const TdxRichEditLineNumberingRestart result =
      TdxRowsController::GetEffectiveLineNumberingRestartType(ASection);
  return result == TdxRichEditLineNumberingRestart::NewPage
             ? TdxRichEditLineNumberingRestart::NewSection
             : result;
}

std::unique_ptr<TdxTableGridCalculator> TdxSimpleViewRowsControllerBase::CreateTableGridCalculator(
    TdxDocumentModel* ADocumentModel, TdxTableWidthsCalculatorBase* AWidthsCalculator,
    int32_t AMaxTableWidth) {
  // Both the model and its options may be null here. NewTableGridCalculator takes null options to
  // mean that tables may not extend into the margins.
  const TdxRichEditLayoutOptions* options =
      ADocumentModel ? ADocumentModel->LayoutOptions() : nullptr;
  return NewTableGridCalculator(options ? options->SimpleView() : nullptr, AWidthsCalculator,
                                AMaxTableWidth, true);
}

std::unique_ptr<TdxTableGridCalculator> TdxSimpleViewRowsControllerBase::NewTableGridCalculator(
    const TdxViewLayoutOptionsBase* AViewOptions, TdxTableWidthsCalculatorBase* AWidthsCalculator,
    int32_t AMaxTableWidth, bool ASimpleView) {
  return std::make_unique<TdxTableGridCalculator>(
      AWidthsCalculator, AMaxTableWidth,
      AViewOptions && AViewOptions->AllowTablesToExtendIntoMargins(), ASimpleView);
}

std::unique_ptr<TdxFloatingObjectSizeAndPositionController>
TdxSimpleViewRowsControllerBase::CreateFloatingObjectSizeAndPositionController() {
  return std::make_unique<TdxSimpleViewFloatingObjectSizeAndPositionController>(this);
}

std::unique_ptr<TdxTablesController> TdxSimpleViewRowsControllerBase::CreateTablesController() {
  return std::make_unique<TdxSimpleViewTablesController>(PageController(), this);
}

std::unique_ptr<TdxTableViewInfoManager> TdxSimpleViewTablesController::CreateTableViewInfoManager(
    TdxTableViewInfoManager* AParentTableViewInfoManager, TdxPageController* APageController,
    TdxRowsController* ARowsController) {
  return std::make_unique<TdxSimpleViewTableViewInfoManager>(AParentTableViewInfoManager,
                                                             APageController, ARowsController);
}

std::unique_ptr<TdxHorizontalCellBordersInfoList>
TdxSimpleViewTableViewInfoManager::CloneCellBorders(const TdxTableCellVerticalAnchor*) const {
  // Callers get null rather than an empty list, so whatever uses the cloned borders has to accept
  // null.
  return nullptr;
}

// Decides whether a row stays on the current page. Rows inside a table are always reported as
// fitting, so a table is not broken by the virtual page height. The column may then run past that
// height, and CalculateColumnBottom later picks up the real extent.
TdxCanFitCurrentRowToColumnResult
TdxSimpleViewTablesController::CanFitRowToColumn(int32_t ALastTextRowBottom, TdxColumn* AColumn) {
  if (IsInsideTable())
    return TdxCanFitCurrentRowToColumnResult::RowFitted;
  const TdxFloatingObjectsLayout* objects = RowsController()->FloatingObjectsLayout();
  // Any floating object that reaches into the band from the current row's top downwards keeps the
  // row on this page, so the text is not carried on to a new page while the object stays behind.
  // Without such an object the inherited height test decides.
  if (objects && !objects->IsEmpty()) {
    const int32_t top = RowsController()->CurrentRow()->Bounds().Top;
    if (!objects->GetAllObjectsInRectangle(BandFrom(top))->Empty())
      return TdxCanFitCurrentRowToColumnResult::RowFitted;
  }
  return TdxTablesController::CanFitRowToColumn(ALastTextRowBottom, AColumn);
}

// Moves an object that starts left of its placement origin to the right until it starts there,
// keeping its width. With an origin of 0, an object from -30 to 70 ends up from 0 to 100. There is
// no limit on the right side.
TRect TdxSimpleViewFloatingObjectSizeAndPositionController::ValidateHorizontalPosition(
    const TRect& ABounds, const IdxFloatingDrawingObjectPlacement& AProperties) {
  const int32_t origin = CalculatePlacementInfo(&AProperties).FOriginX;
  TRect result = ABounds;
  if (result.Left < origin)
    result.Offset(origin - result.Left, 0);
  return result;
}

// The vertical counterpart: an object above its origin is moved down to it with its height kept,
// and one at or below the origin stays where it is.
TRect TdxSimpleViewFloatingObjectSizeAndPositionController::ValidateVerticalPosition(
    const TRect& ABounds, const IdxFloatingDrawingObjectPlacement& AProperties) {
  const int32_t origin = CalculatePlacementInfo(&AProperties).FOriginY;
  TRect result = ABounds;
  if (result.Top < origin)
    result.Offset(0, origin - result.Top);
  return result;
}

TdxSimpleViewRowsController::TdxSimpleViewRowsController(
    ConstructKey AKey, TdxSimpleViewDocumentFormattingController* AController,
    TdxPieceTable* APieceTable, TdxCustomColumnController* AColumnController,
    bool AMatchHorizontalTableIndentsToTextEdge)
    : TdxSimpleViewRowsControllerBase(AKey, APieceTable, AColumnController,
                                      AMatchHorizontalTableIndentsToTextEdge),
      FController(AController) {}

std::unique_ptr<TdxCurrentHorizontalPositionController>
TdxSimpleViewRowsController::CreateCurrentHorizontalPositionController() {
  return std::make_unique<TdxSimpleViewCurrentHorizontalPositionController>(this,
                                                                            FController->View());
}

std::unique_ptr<TdxCurrentHorizontalPositionController>
TdxSimpleViewRowsController::CreateCurrentHorizontalPositionController(int32_t APosition) {
  return std::make_unique<TdxSimpleViewCurrentHorizontalPositionController>(
      this, FController->View(), APosition);
}

// With wrapping off every box fits, so width alone does not end a row. The view is asked on each
// call, so the temporary switch in CalcBestSize takes effect without creating new controllers.
// Without a view the inherited test applies.
bool TdxSimpleViewCurrentHorizontalPositionController::CanFitBoxToCurrentRow(
    const TSize& ABoxSize) {
  if (FView && !FView->InternalWordWrap())
    return true;
  return TdxCurrentHorizontalPositionController::CanFitBoxToCurrentRow(ABoxSize);
}

// Must agree with CanFitBoxToCurrentRow: a real width limit here would still split long boxes
// while wrapping is off. The value is half the 32-bit range, so adding a position of up to the
// same size does not overflow: twice 1073741823 is 2147483646.
int32_t TdxSimpleViewCurrentHorizontalPositionController::GetMaxBoxWidth() {
  if (FView && !FView->InternalWordWrap())
    return 0x3FFFFFFF;
  return TdxCurrentHorizontalPositionController::GetMaxBoxWidth();
}

// ---- Formatting controller ----

TdxSimpleViewDocumentFormattingController::TdxSimpleViewDocumentFormattingController(
    ConstructKey AKey, TdxSimpleView* AView, TdxDocumentLayout* ADocumentLayout,
    TdxPieceTable* APieceTable)
    : TdxNonPrintViewDocumentFormattingController(AKey, ADocumentLayout, APieceTable),
      FView(AView) {}

// The cast is unchecked, so this formatting controller must own a TdxSimpleViewPageController. The
// view's width handling and CalcBestSize depend on it.
TdxSimpleViewPageController*
TdxSimpleViewDocumentFormattingController::SimplePageController() const {
  return static_cast<TdxSimpleViewPageController*>(PageController());
}

std::unique_ptr<TdxRowsController>
TdxSimpleViewDocumentFormattingController::CreateRowController() {
  const TdxRichEditLayoutOptions* options =
      static_cast<TdxDocumentModel*>(DocumentLayout()->DocumentModel())->LayoutOptions();
  return Construct<TdxSimpleViewRowsController>(
      this, PieceTable(), ColumnController(),
      options && options->SimpleView()->MatchHorizontalTableIndentsToTextEdge());
}

// ---- Hit test ----

void TdxSimpleViewBoxHitTestCalculator::ProcessColumnCollection(TdxColumnCollection* ACollection) {
  FastHitTestAssumingArrangedVertically(
      ACollection, (HitTestRequest().Accuracy & TdxHitTestAccuracy::ExactColumn) != 0);
}

// ---- Page view info generator ----

int64_t
TdxNonPrintViewPageViewInfoGenerator::CalculatePageLogicalTotalWidth(const TdxPage* APage) const {
  // Content may reach beyond the virtual page, for example an unwrapped line, so the page counts
  // as wide as its rightmost content if that exceeds the inherited width. The const_cast is there
  // because the content calculation takes a non-const page.
  return std::max<int64_t>(
      TdxPageViewInfoGenerator::CalculatePageLogicalTotalWidth(APage),
      TdxParagraphFinalFormatter::CalculateMaxContentRight(const_cast<TdxPage*>(APage)));
}

// The total width can only grow here, page by page, so it ends up covering the widest page
// processed. The inherited result is passed on unchanged.
bool TdxNonPrintViewPageViewInfoGenerator::ProcessPage(TdxPage* APage, int32_t APageIndex) {
  const bool result = TdxPageViewInfoGenerator::ProcessPage(APage, APageIndex);
  SetTotalWidth(std::max(TotalWidth(), CalculatePageLogicalTotalWidth(APage)));
  return result;
}

void TdxNonPrintViewPageViewInfoGenerator::OnGenerationFinished() {
  SetTotalWidth(std::max(TotalWidth(), WidestCountedPage()));
}

TdxSimpleViewPageViewInfoGenerator::TdxSimpleViewPageViewInfoGenerator(
    TdxSimpleView* AView, TdxRichEditViewInfo* AViewInfo)
    : TdxNonPrintViewPageViewInfoGenerator(AView, AViewInfo) {}

TdxSimpleView* TdxSimpleViewPageViewInfoGenerator::View() const {
  return static_cast<TdxSimpleView*>(TdxPageViewInfoGenerator::View());
}

std::unique_ptr<TdxPageGeneratorLayoutManager>
TdxSimpleViewPageViewInfoGenerator::CreateEmptyClone() const {
  return std::make_unique<TdxSimpleViewPageViewInfoGenerator>(View(), ViewInfo());
}

// The smallest 64-bit value marks both widths as not yet known. Any real width then wins the later
// std::max calls, and CalculateWidthParameters can tell that no page has supplied one.
void TdxSimpleViewPageViewInfoGenerator::Reset(TStrategy AStrategy) {
  SetTotalWidth(std::numeric_limits<int64_t>::min());
  SetVisibleWidth(std::numeric_limits<int64_t>::min());
  TdxPageViewInfoGenerator::Reset(AStrategy);
}

void TdxSimpleViewPageViewInfoGenerator::CalculateWidthParameters() {
  constexpr int64_t unset = std::numeric_limits<int64_t>::min();
  if (TotalWidth() == unset)
    SetTotalWidth(100);
  if (VisibleWidth() == unset)
    SetVisibleWidth(100);
  const int64_t total = TotalWidth();
  TdxPageViewInfoGenerator::CalculateWidthParameters();
  SetTotalWidth(total);
}

// A page scroll is at least the viewport height in unzoomed units: a viewport 600 high gives 1200
// at zoom 0.5 and 300 at zoom 2. The zoom factor must not be zero.
int64_t TdxSimpleViewPageViewInfoGenerator::GetVerticalScrollBarLargeChange() const {
  return std::max<int64_t>(VisibleHeight(),
                           std::llround(ViewPortBounds().Height() / View()->ZoomFactor()));
}

// ---- Painters ----

TRect TdxSimpleViewPainter::GetPageExportBounds(const TdxPageViewInfo* APageViewInfo) const {
  TRect bounds = APageViewInfo->Page()->Bounds();
  // Text may run past the virtual page width when wrapping is off, so the export area is stretched
  // far to the right; with the page's own right edge such lines would fall outside it.
  bounds.Right = bounds.Left + 0x3FFFFFFF;
  return bounds;
}

// Uses the document's page colour if the caller allows it and a colour is set. Both 0x00000000 and
// 0x00FFFFFF, whose alpha byte is zero, count as not set and give way to the view's own back
// colour. Opaque white, 0xFFFFFFFF, is a real choice and is painted.
void FillNonPrintViewBackground(TdxRichEditView* AView, TdxGraphics* AGraphics,
                                const TRect& ABounds, bool AUsePageColor) {
  TdxAlphaColor color = AView->DocumentModel()->DocumentSettings()->PageBackColor();
  if (!AUsePageColor || color == 0x00000000 || color == 0x00FFFFFF)
    color = AView->ActualBackColor();
  AGraphics->FillRectangle(
      TdxRectF{static_cast<float>(ABounds.Left), static_cast<float>(ABounds.Top),
               static_cast<float>(ABounds.Right), static_cast<float>(ABounds.Bottom)},
      color);
}

void TdxSimpleViewBackgroundPainter::Draw(TdxGraphics* AGraphics, const TRect& ABounds) {
  FillNonPrintViewBackground(View(), AGraphics, ABounds, true);
}

// ---- The view ----

TdxSimpleView::TdxSimpleView(ConstructKey AKey, IdxRichEditControl* AControl)
    : TdxRichEditView(AKey, AControl) {}

std::unique_ptr<TdxRichEditControlPadding> TdxSimpleView::CreatePadding() {
  return std::make_unique<TdxRichEditControlPadding>(15, 4, 4, 0);
}

// Copies the chosen wrap setting, not the internal one, so a temporary switch in the source is not
// taken over. SetWordWrap also resets this view's layout.
void TdxSimpleView::Assign(const TdxSimpleView& ASource) {
  SetPadding(ASource.Padding()->Value());
  SetWordWrap(ASource.WordWrap());
}

// Widens or narrows the left padding to suit the rulers, then scales all four sides. With a left
// padding of 15 and a ruler height of 30, both rulers visible give max(15 - 30, 10) = 10, and the
// horizontal ruler alone gives max(15, 40) = 40. At a scale of 1.5 these become 15 and 60.
TRect TdxSimpleView::ActualPadding() const {
  TRect padding = Padding() ? Padding()->Value() : TRect();
  IdxInnerControl* inner = InnerControl();
  if (inner && inner->HorizontalRulerVisible()) {
    const int32_t size = inner->HorizontalRulerHeight();
    if (inner->VerticalRulerVisible())
      padding.Left = std::max(padding.Left - size, size / 3);
    else
      padding.Left = std::max(padding.Left, 4 * size / 3);
  }
  const float scale = Control() ? Control()->ScaleFactor() : 1.0f;
  auto scaled = [scale](int32_t AValue) {
    return static_cast<int32_t>(std::lround(AValue * scale));
  };
  return TRect{scaled(padding.Left), scaled(padding.Top), scaled(padding.Right),
               scaled(padding.Bottom)};
}

bool TdxSimpleView::MatchHorizontalTableIndentsToTextEdge() const {
  const TdxRichEditLayoutOptions* options = DocumentModel()->LayoutOptions();
  return options && options->SimpleView()->MatchHorizontalTableIndentsToTextEdge();
}

std::unique_ptr<TdxDocumentFormattingController>
TdxSimpleView::CreateDocumentFormattingController() {
  auto result = Construct<TdxSimpleViewDocumentFormattingController>(
      this, DocumentLayout(), DocumentModel()->MainPieceTable());
  // The new controller is passed in explicitly because the view does not hold it until this method
  // has returned. It leaves here with the page width already matching the view.
  UpdateVirtualPageWidth(result.get());
  return result;
}

std::unique_ptr<TdxPageViewInfoGenerator> TdxSimpleView::CreatePageViewInfoGenerator() {
  return std::make_unique<TdxSimpleViewPageViewInfoGenerator>(this, ViewInfo());
}

std::unique_ptr<TdxRichEditViewPainter> TdxSimpleView::CreatePainter() {
  return std::make_unique<TdxSimpleViewPainter>(this);
}

std::unique_ptr<TdxRichEditViewBackgroundPainter> TdxSimpleView::CreateBackgroundPainter() {
  return std::make_unique<TdxSimpleViewBackgroundPainter>(this);
}

// Line numbers are decided once, when the exporter is created, by choosing the class. The adapter
// is moved into whichever exporter is built, so the caller no longer owns it afterwards.
std::unique_ptr<TdxScreenOptimizedGraphicsDocumentLayoutExporter>
CreateNonPrintViewLayoutExporter(TdxRichEditView* AView, TdxPainter* APainter,
                                 std::unique_ptr<TdxGraphicsDocumentLayoutExporterAdapter> AAdapter,
                                 TdxPageViewInfo* APageViewInfo, const TRect& ABounds) {
  std::unique_ptr<TdxScreenOptimizedGraphicsDocumentLayoutExporter> result;
  if (AView->AllowDisplayLineNumbers())
    result = std::make_unique<TdxScreenOptimizedGraphicsDocumentLayoutExporter>(
        AView->DocumentModel(), APainter, std::move(AAdapter), ABounds, TdxTextColors::Default(),
        AView->ScaleFactor());
  else
    result = std::make_unique<TdxScreenOptimizedGraphicsDocumentLayoutExporterNoLineNumbers>(
        AView->DocumentModel(), APainter, std::move(AAdapter), ABounds, TdxTextColors::Default(),
        AView->ScaleFactor());
  result->SetVisibleBounds(AView->CalculateVisiblePagePartBounds(ABounds, APageViewInfo));
  return result;
}

std::unique_ptr<TdxDocumentLayoutExporter> TdxSimpleView::CreateDocumentLayoutExporter(
    TdxPainter* APainter, std::unique_ptr<TdxGraphicsDocumentLayoutExporterAdapter> AAdapter,
    TdxPageViewInfo* APageViewInfo, const TRect& ABounds) {
  std::unique_ptr<TdxScreenOptimizedGraphicsDocumentLayoutExporter> result =
      CreateNonPrintViewLayoutExporter(this, APainter, std::move(AAdapter), APageViewInfo, ABounds);
  result->SetHidePartiallyVisibleRow(FHidePartiallyVisibleRow);
  return result;
}

// Asks the model to redo primary, secondary and selection layout and both rulers for the whole
// active piece table, from position 0 to MaxInt. Updates nest, so callers open their own around
// this one to group it with their other changes. Without ARedraw no redraw action is included.
void TdxSimpleView::ApplyResetActions(bool ARedraw) {
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose close([model] { model->EndUpdate(); });
  using A = TdxDocumentModelChangeAction;
  TdxDocumentModelChangeActions actions{A::ResetAllPrimaryLayout, A::ResetSecondaryLayout,
                                        A::ResetSelectionLayout, A::ForceResetHorizontalRuler,
                                        A::ForceResetVerticalRuler};
  if (ARedraw)
    actions.Include(A::Redraw);
  model->ActivePieceTable()->ApplyChangesCore(actions, 0, MaxInt);
}

void TdxSimpleView::OnAutoSizeModeChanged() {
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose close([model] { model->EndUpdate(); });
  FormattingController()->Reset(false);
  ApplyResetActions(false);
}

// FWordWrap keeps the chosen setting, while FInternalWordWrap is the one layout obeys. They are
// set together here; CalcBestSize changes the internal one alone.
void TdxSimpleView::SetWordWrap(bool AValue) {
  FWordWrap = AValue;
  SetInternalWordWrap(AValue);
}

// There is no test for an unchanged value, so each call costs a new layout. The flag is stored
// before the reset actions are applied, so rows formatted because of them see the new value.
void TdxSimpleView::SetInternalWordWrap(bool AValue) {
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose close([model] { model->EndUpdate(); });
  FInternalWordWrap = AValue;
  ApplyResetActions(true);
}

// The view's width without its scale, cut to a whole number so that the page is not wider than the
// view: 1000 at a scale of 1.5 gives 666. The lower limit of 4 document units keeps the page width
// positive when the view is very narrow or has no width yet.
int32_t TdxSimpleView::CalculateVirtualPageWidth() const {
  return std::max(DocumentsToLayoutUnits(DocumentLayout(), 4),
                  static_cast<int32_t>(std::trunc(Bounds().Width() / ScaleFactor())));
}

bool TdxSimpleView::IsVirtualPageWidthOutdated() const {
  auto* controller =
      static_cast<TdxSimpleViewDocumentFormattingController*>(FormattingController());
  return CalculateVirtualPageWidth() != controller->SimplePageController()->VirtualPageWidth();
}

// The order matters: ResetVirtualPage overwrites the width, so the view's width is set after it,
// and the controller is reset last so that formatting starts again with the new size.
void TdxSimpleView::UpdateVirtualPageWidth(TdxDocumentFormattingController* AController) {
  auto* pageController =
      static_cast<TdxSimpleViewDocumentFormattingController*>(AController)->SimplePageController();
  pageController->ResetVirtualPage();
  pageController->SetVirtualPageWidth(CalculateVirtualPageWidth());
  AController->Reset(false);
}

void TdxSimpleView::ApplyVirtualPageWidth() {
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose close([model] { model->EndUpdate(); });
  // The new width has to be in place before the layout is invalidated, or pages could be formatted
  // again at the old one. One update spans both steps.
  UpdateVirtualPageWidth(FormattingController());
  ApplyResetActions(false);
}

void TdxSimpleView::PerformZoomFactorChanged() {
  TdxRichEditView::PerformZoomFactorChanged();
  EnsureCaretVisible(true);
}

void TdxSimpleView::OnZoomFactorChangedCore() {
  TdxRichEditView::OnZoomFactorChangedCore();
  ApplyVirtualPageWidth();
}

TdxPageViewInfoRow* TdxSimpleView::GetPageViewInfoRowFromPoint(const TPoint& APoint, bool) const {
  // The caller's flag is dropped and false is passed on in its place.
  return TdxRichEditView::GetPageViewInfoRowFromPoint(APoint, false);
}

// Only the horizontal position is compared, with both edges included, so a point above or below
// the page still hits it.
bool TdxSimpleView::PerformStrictPageViewInfoHitTest(const TdxPageViewInfo* APageViewInfo,
                                                     const TPoint& APoint) const {
  const TRect& client = APageViewInfo->ClientBounds();
  return client.Left <= APoint.X && APoint.X <= client.Right;
}

void TdxSimpleView::OnResizeCore() {
  TdxRichEditView::OnResizeCore();
  // A resize that changes only the height leaves the virtual width as it was, and the costly new
  // layout is skipped.
  if (IsVirtualPageWidthOutdated())
    ApplyVirtualPageWidth();
}

// Opens the clip area far to the right and downwards so that content beyond the page is not cut.
// The left edge is at most 0: 12 becomes 0, and -20 stays. It is set first because the right edge
// is counted from it.
TRect TdxSimpleView::CalculatePageContentClipBounds(const TdxPageViewInfo* APageViewInfo) const {
  TRect result = TdxRichEditView::CalculatePageContentClipBounds(APageViewInfo);
  result.Left = std::min(result.Left, 0);
  result.Right = result.Left + 0x3FFFFFFF;
  result.Bottom = result.Top + 0x3FFFFFFF;
  return result;
}

void TdxSimpleView::EnsureCaretVisibleOnResize() {
  if (Bounds().Width() > 0 && Bounds().Height() > 0)
    EnsureCaretVisible(true);
}

void TdxSimpleView::OnResize(const TRect& ABounds, bool AEnsureCaretVisibleOnResize,
                             bool AEnsureOptimalHorizontalScrollbarPosition) {
  // The inherited resize is told not to bring the caret into view; that is done below, once the
  // new size and layout are in place.
  TdxRichEditView::OnResize(ABounds, false, AEnsureOptimalHorizontalScrollbarPosition);
  if (AEnsureCaretVisibleOnResize)
    EnsureCaretVisible(true);
}

// Measures the whole document in pixels: the widest content of any page by the sum of the page
// heights. Unless the width is fixed, wrapping is switched off meanwhile so that lines take their
// natural length. Wrap setting and scroll position are put back before the result is converted.
TSize TdxSimpleView::CalcBestSize(bool AFixedWidth) {
  IdxRichEditControl* control = Control();
  if (control)
    control->BeginUpdate();
  ScopeClose close([control] {
    if (control)
      control->EndUpdate();
  });
  const bool wordWrap = FInternalWordWrap;
  const int64_t top = PageViewInfoGenerator()->TopInvisibleHeight();
  int64_t width = 0;
  int64_t height = 0;
  {
    // Closers run in reverse order of declaration: rendering ends first, then this one restores
    // the pages, the scroll offset and the wrap flag, and the control's update ends last. The old
    // values are read before the block because switching the wrap off discards the layout they
    // belong to.
    ScopeClose restore([this, wordWrap, top] {
      ResetPages(TResetPagesStrategy::RunningHeight);
      PageViewInfoGenerator()->SetTopInvisibleHeight(top);
      SetInternalWordWrap(wordWrap);
    });
    if (!AFixedWidth)
      SetInternalWordWrap(false);
    BeginDocumentRendering();
    ScopeClose end([this] { EndDocumentRendering(); });
    // The page collection is complete only once primary layout has finished; measuring earlier
    // would miss pages.
    if (Formatter())
      Formatter()->WaitForPrimaryLayoutComplete();
    TdxPageCollection* pages = DocumentLayout()->Pages();
    for (int32_t i = 0; i < pages->Count(); ++i) {
      // Rows take their final widths in secondary layout.
      if (Formatter() && !pages->GetItem(i)->SecondaryFormattingComplete())
        Formatter()->PerformPageSecondaryFormatting(pages->GetItem(i));
      // A row ending in its paragraph mark counts too: the content
      // calculation leaves rows out whose last box breaks the line.
      TdxPage* page = pages->GetItem(i);
      auto* controller =
          static_cast<TdxSimpleViewDocumentFormattingController*>(FormattingController());
      // Starting from 0 makes the MinInt of a page without boxes harmless. If the content
      // calculation gives 640 and a row with its paragraph mark ends at 655, the width becomes
      // 655.
      width = std::max<int64_t>(
          {width, TdxParagraphFinalFormatter::CalculateMaxContentRight(page),
           controller->SimplePageController()->CalculatePageContentRight(page->Areas())});
      // Finished pages were cut to their content, so the sum is the height of the text itself:
      // pages of 620 and 300 give 920.
      height += pages->GetItem(i)->Bounds().Height();
    }
  }
  const TdxDocumentLayoutUnitConverter* converter = DocumentModel()->LayoutUnitConverter();
  return TSize{static_cast<int32_t>(std::lround(
                   converter->LayoutUnitsToPixelsF(width, TdxDocumentModel::GetDpiX()))),
               static_cast<int32_t>(std::lround(
                   converter->LayoutUnitsToPixelsF(height, TdxDocumentModel::GetDpiY())))};
}

} // namespace zendrel
