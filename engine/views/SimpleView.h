// The simple view: the document as one endless strip as wide as the view,
// without page frames, headers, footers, columns or page gaps. Its layout
// uses a virtual page whose width follows the view and whose height follows
// the content; word wrap can be switched off, and the view reports the size
// that shows all of its content.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/ColumnController.h"
#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/FloatingObjectSizeController.h"
#include "engine/layout/HorizontalPositionController.h"
#include "engine/layout/PageController.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/TableViewInfoManager.h"
#include "engine/layout/TablesController.h"
#include "engine/tables/PageBoundsCalculator.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "engine/views/RichEditView.h"
#include "engine/views/ViewPainter.h"

namespace zendrel {

class TdxColumn;
class TdxGraphics;
class TdxGraphicsDocumentLayoutExporterAdapter;
class TdxPageAreaCollection;
class TdxPainter;
class TdxScreenOptimizedGraphicsDocumentLayoutExporter;
class TdxRowCollection;
class TdxSimpleView;
class TdxViewLayoutOptionsBase;

// The page controller the simple and draft views share.
class TdxNonPrintViewPageControllerBase : public TdxPageController {
public:
  TdxNonPrintViewPageControllerBase(ConstructKey AKey, TdxDocumentLayout* ADocumentLayout);
  // The bottom of the column's content: its last row, or the outermost
  // table of a last cell row, and the floating objects and frames in it.
  virtual int32_t CalculateColumnBottom(TdxColumn* AColumn);
  // A page its completion cut to its content is as high as a new page
  // again when its layout starts again inside it.
  void RestartFormattingFromTheMiddleOfSection(TdxSection* ASection) override;
};

class TdxSimpleViewPageController : public TdxNonPrintViewPageControllerBase {
public:
  TdxSimpleViewPageController(ConstructKey AKey, TdxDocumentLayout* ADocumentLayout);
  int32_t VirtualPageWidth() const { return FVirtualPageWidth; }
  void SetVirtualPageWidth(int32_t AValue) { FVirtualPageWidth = AValue; }
  int32_t VirtualPageHeight() const { return FVirtualPageHeight; }
  void SetVirtualPageHeight(int32_t AValue) { FVirtualPageHeight = AValue; }
  int32_t MinPageWidth() const { return FMinPageWidth; }
  // 3 inches wide, 16 inches high.
  void ResetVirtualPage();
  int32_t CalculatePageContentRight(TdxPageAreaCollection* APageAreas);
  int32_t CalculateRowsContentRight(TdxRowCollection* ARows);

  std::unique_ptr<TdxPageBoundsCalculator> CreatePageBoundsCalculator() override;
  std::unique_ptr<TdxBoxHitTestCalculator>
  CreateHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                          TdxRichEditHitTestResultCore* AResult) override;

protected:
  // Each page is exactly as high as its content.
  void FinalizePagePrimaryFormatting(TdxPage* APage, bool ADocumentEnded) override;

private:
  int32_t FVirtualPageWidth = 0;
  int32_t FVirtualPageHeight = 0;
  int32_t FMinPageWidth = 0;
};

// The virtual page, whatever the section's paper and margins.
class TdxSimplePageBoundsCalculator : public TdxPageBoundsCalculator {
public:
  explicit TdxSimplePageBoundsCalculator(TdxSimpleViewPageController* AController);
  TRect CalculatePageBounds(const TdxSection* ASection) const override;
  TRect CalculatePageClientBounds(const TdxSection* ASection) const override;

private:
  TdxSimpleViewPageController* FController;
};

// One column over the whole bounds.
class TdxSimpleViewColumnsBoundsCalculator : public TdxColumnsBoundsCalculator {
public:
  using TdxColumnsBoundsCalculator::TdxColumnsBoundsCalculator;
  TdxRectList Calculate(const TdxSection* ASection, const TRect& ABounds) const override;
};

// The layout units of the document a column controller lays out.
TdxDocumentModelUnitToLayoutUnitConverter*
ColumnLayoutUnitConverter(TdxColumnController* AController);

// The column controller the simple and draft views share: one column, its
// bounds as the view's TCalculator gives them.
template <class TCalculator>
class TdxNonPrintViewColumnController : public TdxColumnController {
public:
  using TdxColumnController::TdxColumnController;
  bool ShouldZeroSpacingBeforeWhenMoveRowToNextColumn() override { return false; }
  TRect CalculateColumnBoundsCore(int32_t) override { return ColumnsBounds()[0]; }

protected:
  std::unique_ptr<TdxColumnsBoundsCalculator> CreateColumnBoundsCalculator() override {
    return std::make_unique<TCalculator>(ColumnLayoutUnitConverter(this));
  }
};

class TdxSimpleViewColumnController
    : public TdxNonPrintViewColumnController<TdxSimpleViewColumnsBoundsCalculator> {
public:
  using TdxNonPrintViewColumnController::TdxNonPrintViewColumnController;
};

// The rows controller the simple and draft views share: tables and floating
// objects laid out on a page that is no sheet of paper.
class TdxSimpleViewRowsControllerBase : public TdxRowsController {
public:
  using TdxRowsController::TdxRowsController;
  // Numbering per page restarts per section: the pages are no pages the
  // reader sees.
  TdxRichEditLineNumberingRestart
  GetEffectiveLineNumberingRestartType(TdxSection* ASection) override;
  // Tables fit the window, whatever their layout.
  std::unique_ptr<TdxTableGridCalculator>
  CreateTableGridCalculator(TdxDocumentModel* ADocumentModel,
                            TdxTableWidthsCalculatorBase* AWidthsCalculator,
                            int32_t AMaxTableWidth) override;
  std::unique_ptr<TdxFloatingObjectSizeAndPositionController>
  CreateFloatingObjectSizeAndPositionController() override;

protected:
  std::unique_ptr<TdxTablesController> CreateTablesController() override;
  // A grid calculator with the view's own option on tables reaching into
  // the margins.
  static std::unique_ptr<TdxTableGridCalculator>
  NewTableGridCalculator(const TdxViewLayoutOptionsBase* AViewOptions,
                         TdxTableWidthsCalculatorBase* AWidthsCalculator, int32_t AMaxTableWidth,
                         bool ASimpleView);
};

// A table row never breaks for the page, nor does a row beside a floating
// object that reaches below it: the page is only as high as its content.
class TdxSimpleViewTablesController : public TdxTablesController {
public:
  using TdxTablesController::TdxTablesController;
  std::unique_ptr<TdxTableViewInfoManager>
  CreateTableViewInfoManager(TdxTableViewInfoManager* AParentTableViewInfoManager,
                             TdxPageController* APageController,
                             TdxRowsController* ARowsController) override;
  bool SimpleView() const override { return true; }
  TdxCanFitCurrentRowToColumnResult CanFitRowToColumn(int32_t ALastTextRowBottom,
                                                      TdxColumn* AColumn) override;
};

// Tables do not break over pages here: no borders are carried over to a
// continuation, and no anchor is held to a column's bottom.
class TdxSimpleViewTableViewInfoManager : public TdxTableViewInfoManager {
public:
  using TdxTableViewInfoManager::TdxTableViewInfoManager;
  std::unique_ptr<TdxHorizontalCellBordersInfoList>
  CloneCellBorders(const TdxTableCellVerticalAnchor* AAnchor) const override;
  void FixColumnOverflow() override {}
};

// A floating object stays right of and below the point it is anchored at;
// there are no paper edges to keep it in.
class TdxSimpleViewFloatingObjectSizeAndPositionController
    : public TdxFloatingObjectSizeAndPositionController {
public:
  using TdxFloatingObjectSizeAndPositionController::TdxFloatingObjectSizeAndPositionController;
  TRect ValidateHorizontalPosition(const TRect& ABounds,
                                   const IdxFloatingDrawingObjectPlacement& AProperties) override;
  TRect ValidateVerticalPosition(const TRect& ABounds,
                                 const IdxFloatingDrawingObjectPlacement& AProperties) override;
};

// Columns lie one below the other.
class TdxSimpleViewBoxHitTestCalculator : public TdxBoxHitTestCalculator {
public:
  using TdxBoxHitTestCalculator::TdxBoxHitTestCalculator;
  void ProcessColumnCollection(TdxColumnCollection* ACollection) override;
};

class TdxSimpleViewDocumentFormattingController;

class TdxSimpleViewRowsController : public TdxSimpleViewRowsControllerBase {
public:
  TdxSimpleViewRowsController(ConstructKey AKey,
                              TdxSimpleViewDocumentFormattingController* AController,
                              TdxPieceTable* APieceTable,
                              TdxCustomColumnController* AColumnController,
                              bool AMatchHorizontalTableIndentsToTextEdge);

protected:
  std::unique_ptr<TdxCurrentHorizontalPositionController>
  CreateCurrentHorizontalPositionController() override;
  std::unique_ptr<TdxCurrentHorizontalPositionController>
  CreateCurrentHorizontalPositionController(int32_t APosition) override;

private:
  TdxSimpleViewDocumentFormattingController* FController;
};

// Without word wrap no row ever breaks for width.
class TdxSimpleViewCurrentHorizontalPositionController
    : public TdxCurrentHorizontalPositionController {
public:
  TdxSimpleViewCurrentHorizontalPositionController(
      IdxHorizontalPositionControllerOwner* ARowsController, TdxSimpleView* AView,
      int32_t APosition = 0)
      : TdxCurrentHorizontalPositionController(ARowsController, APosition), FView(AView) {}
  bool CanFitBoxToCurrentRow(const TSize& ABoxSize) override;
  int32_t GetMaxBoxWidth() override;

private:
  TdxSimpleView* FView;
};

// The formatting controller the simple and draft views share: the view's
// own page and column controllers.
template <class TPageController, class TColumnController>
class TdxNonPrintViewDocumentFormattingController : public TdxDocumentFormattingController {
public:
  using TdxDocumentFormattingController::TdxDocumentFormattingController;

protected:
  std::unique_ptr<TdxPageController> CreatePageController() override {
    return Construct<TPageController>(DocumentLayout());
  }
  RefPtr<TdxColumnController> CreateColumnController() override {
    return RefPtr<TdxColumnController>(new TColumnController(PageAreaController()));
  }
};

class TdxSimpleViewDocumentFormattingController
    : public TdxNonPrintViewDocumentFormattingController<TdxSimpleViewPageController,
                                                         TdxSimpleViewColumnController> {
public:
  TdxSimpleViewDocumentFormattingController(ConstructKey AKey, TdxSimpleView* AView,
                                            TdxDocumentLayout* ADocumentLayout,
                                            TdxPieceTable* APieceTable);
  TdxSimpleView* View() const { return FView; }
  TdxSimpleViewPageController* SimplePageController() const;

protected:
  std::unique_ptr<TdxRowsController> CreateRowController() override;

private:
  TdxSimpleView* FView;
};

// The generator the simple and draft views share: one page per row, no
// gaps, and as wide as the widest content.
class TdxNonPrintViewPageViewInfoGenerator : public TdxPageViewInfoGenerator {
public:
  using TdxPageViewInfoGenerator::TdxPageViewInfoGenerator;
  int32_t HorizontalPageGap() const override { return 0; }
  int32_t VerticalPageGap() const override { return 0; }
  void SetHorizontalPageGap(int32_t) override {}
  void SetVerticalPageGap(int32_t) override {}
  bool CanFitPageToRowOfWidth(const TdxPage*, int32_t, int32_t) const override { return false; }
  int64_t CalculatePageLogicalTotalWidth(const TdxPage* APage) const override;
  bool ProcessPage(TdxPage* APage, int32_t APageIndex) override;

protected:
  // The pages counted without being fed are as wide as when last measured.
  void OnGenerationFinished() override;
};

class TdxSimpleViewPageViewInfoGenerator : public TdxNonPrintViewPageViewInfoGenerator {
public:
  TdxSimpleViewPageViewInfoGenerator(TdxSimpleView* AView, TdxRichEditViewInfo* AViewInfo);
  TdxSimpleView* View() const;

  std::unique_ptr<TdxPageGeneratorLayoutManager> CreateEmptyClone() const override;
  void Reset(TStrategy AStrategy) override;
  void CalculateWidthParameters() override;
  int64_t GetVerticalScrollBarLargeChange() const override;
};

// No page backgrounds or frames, no clip to the page.
class TdxSimpleViewPainter : public TdxRichEditViewPainter {
public:
  using TdxRichEditViewPainter::TdxRichEditViewPainter;

protected:
  void DrawEmptyPages(TdxGraphics*) override {}
  void DrawEmptyPage(TdxGraphics*, TdxPageViewInfo*) override {}
  TRect GetPageExportBounds(const TdxPageViewInfo* APageViewInfo) const override;
};

// The screen exporter the simple and draft views paint a page with, line
// numbers as the view allows, limited to the part of the page in view.
std::unique_ptr<TdxScreenOptimizedGraphicsDocumentLayoutExporter>
CreateNonPrintViewLayoutExporter(TdxRichEditView* AView, TdxPainter* APainter,
                                 std::unique_ptr<TdxGraphicsDocumentLayoutExporterAdapter> AAdapter,
                                 TdxPageViewInfo* APageViewInfo, const TRect& ABounds);

// Fills ABounds with the document's page colour when AUsePageColor and it
// has one, else with the view's colour.
void FillNonPrintViewBackground(TdxRichEditView* AView, TdxGraphics* AGraphics,
                                const TRect& ABounds, bool AUsePageColor);

// The document's page colour, or the view's when it has none.
class TdxSimpleViewBackgroundPainter : public TdxRichEditViewBackgroundPainter {
public:
  using TdxRichEditViewBackgroundPainter::TdxRichEditViewBackgroundPainter;
  void Draw(TdxGraphics* AGraphics, const TRect& ABounds) override;
};

class TdxSimpleView : public TdxRichEditView {
public:
  TdxSimpleView(ConstructKey AKey, IdxRichEditControl* AControl);

  bool HidePartiallyVisibleRow() const { return FHidePartiallyVisibleRow; }
  void SetHidePartiallyVisibleRow(bool AValue) { FHidePartiallyVisibleRow = AValue; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool AValue);
  bool InternalWordWrap() const { return FInternalWordWrap; }
  void SetInternalWordWrap(bool AValue);
  void Assign(const TdxSimpleView& ASource);

  TdxRichEditViewType Type() const override { return TdxRichEditViewType::Simple; }
  bool MatchHorizontalTableIndentsToTextEdge() const override;
  bool ShowHorizontalRulerByDefault() const override { return false; }
  bool ShowVerticalRulerByDefault() const override { return false; }
  TRect ActualPadding() const override;
  int32_t DefaultHitTestPageAccuracy() const override { return 0; }
  void OnAutoSizeModeChanged() override;
  TSize CalcBestSize(bool AFixedWidth) override;
  std::unique_ptr<TdxRichEditViewPainter> CreatePainter() override;
  std::unique_ptr<TdxRichEditViewBackgroundPainter> CreateBackgroundPainter() override;
  std::unique_ptr<TdxDocumentLayoutExporter>
  CreateDocumentLayoutExporter(TdxPainter* APainter,
                               std::unique_ptr<TdxGraphicsDocumentLayoutExporterAdapter> AAdapter,
                               TdxPageViewInfo* APageViewInfo, const TRect& ABounds) override;
  void Visit(IdxRichEditViewVisitor* AVisitor) override { AVisitor->Visit(this); }
  void PerformZoomFactorChanged() override;
  void OnZoomFactorChangedCore() override;
  TdxPageViewInfoRow* GetPageViewInfoRowFromPoint(const TPoint& APoint,
                                                  bool AStrictSearch) const override;
  bool PerformStrictPageViewInfoHitTest(const TdxPageViewInfo* APageViewInfo,
                                        const TPoint& APoint) const override;
  void OnResizeCore() override;
  TRect CalculatePageContentClipBounds(const TdxPageViewInfo* APageViewInfo) const override;
  void EnsureCaretVisibleOnResize() override;
  void OnResize(const TRect& ABounds, bool AEnsureCaretVisibleOnResize,
                bool AEnsureOptimalHorizontalScrollbarPosition = true) override;

  virtual bool IsVirtualPageWidthOutdated() const;
  virtual void UpdateVirtualPageWidth(TdxDocumentFormattingController* AController);
  virtual void ApplyVirtualPageWidth();

protected:
  std::unique_ptr<TdxRichEditControlPadding> CreatePadding() override;
  std::unique_ptr<TdxDocumentFormattingController> CreateDocumentFormattingController() override;
  std::unique_ptr<TdxPageViewInfoGenerator> CreatePageViewInfoGenerator() override;

private:
  int32_t CalculateVirtualPageWidth() const;
  void ApplyResetActions(bool ARedraw);

  bool FHidePartiallyVisibleRow = false;
  bool FWordWrap = true;
  bool FInternalWordWrap = true;
};

} // namespace zendrel
