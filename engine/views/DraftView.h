// The draft view: the document as continuous text in the width of each
// section's text area, from the left edge, one column, no headers,
// footers, page frames or gaps, and every page exactly as high as its
// content, so the pages read as one strip.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/views/SimpleView.h"

namespace zendrel {

// The page is the text area: page size less the margins, at (0, 0).
class TdxDraftPageBoundsCalculator : public TdxPageBoundsCalculator {
public:
  using TdxPageBoundsCalculator::TdxPageBoundsCalculator;
  TRect CalculatePageBounds(const TdxSection* ASection) const override;
  TRect CalculatePageClientBounds(const TdxSection* ASection) const override;
};

class TdxDraftViewPageController : public TdxNonPrintViewPageControllerBase {
public:
  using TdxNonPrintViewPageControllerBase::TdxNonPrintViewPageControllerBase;
  std::unique_ptr<TdxPageBoundsCalculator> CreatePageBoundsCalculator() override;
  std::unique_ptr<TdxBoxHitTestCalculator>
  CreateHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                          TdxRichEditHitTestResultCore* AResult) override;

protected:
  // The page ends where the content of its columns ends.
  void FinalizePagePrimaryFormatting(TdxPage* APage, bool ADocumentEnded) override;
};

// Only the first of the section's columns.
class TdxDraftViewColumnsBoundsCalculator : public TdxColumnsBoundsCalculator {
public:
  using TdxColumnsBoundsCalculator::TdxColumnsBoundsCalculator;
  TdxRectList Calculate(const TdxSection* ASection, const TRect& ABounds) const override;
};

class TdxDraftViewColumnController
    : public TdxNonPrintViewColumnController<TdxDraftViewColumnsBoundsCalculator> {
public:
  using TdxNonPrintViewColumnController::TdxNonPrintViewColumnController;
};

// The simple view's tables and floating objects over real pages: numbering
// per page restarts on each of them, and tables keep their own layout.
class TdxDraftViewRowsController : public TdxSimpleViewRowsControllerBase {
public:
  using TdxSimpleViewRowsControllerBase::TdxSimpleViewRowsControllerBase;
  TdxRichEditLineNumberingRestart
  GetEffectiveLineNumberingRestartType(TdxSection* ASection) override;
  std::unique_ptr<TdxTableGridCalculator>
  CreateTableGridCalculator(TdxDocumentModel* ADocumentModel,
                            TdxTableWidthsCalculatorBase* AWidthsCalculator,
                            int32_t AMaxTableWidth) override;
};

class TdxDraftViewDocumentFormattingController
    : public TdxNonPrintViewDocumentFormattingController<TdxDraftViewPageController,
                                                         TdxDraftViewColumnController> {
public:
  using TdxNonPrintViewDocumentFormattingController::TdxNonPrintViewDocumentFormattingController;

protected:
  std::unique_ptr<TdxRowsController> CreateRowController() override;
};

// Columns lie one below the other, as in the simple view.
class TdxDraftViewBoxHitTestCalculator : public TdxSimpleViewBoxHitTestCalculator {
public:
  using TdxSimpleViewBoxHitTestCalculator::TdxSimpleViewBoxHitTestCalculator;
};

class TdxDraftView;

// One page per row at the left edge, no gaps; as wide as the widest content.
class TdxDraftViewPageViewInfoGenerator : public TdxNonPrintViewPageViewInfoGenerator {
public:
  TdxDraftViewPageViewInfoGenerator(TdxDraftView* AView, TdxRichEditViewInfo* AViewInfo);
  TdxDraftView* View() const;

  std::unique_ptr<TdxPageGeneratorLayoutManager> CreateEmptyClone() const override;
  TRect CreateInitialRowBounds(int32_t AY) const override;
  int32_t CalculateRowLeft(int32_t) const override { return 0; }
  int64_t CalculatePageVisibleLogicalWidth(const TdxPageViewInfo* APageViewInfo,
                                           const TRect& AViewPort) const override;
};

// No page backgrounds or frames.
class TdxDraftViewPainter : public TdxRichEditViewPainter {
public:
  using TdxRichEditViewPainter::TdxRichEditViewPainter;

protected:
  void DrawEmptyPages(TdxGraphics*) override {}
  void DrawEmptyPage(TdxGraphics*, TdxPageViewInfo*) override {}
};

// The document's page colour when it shows its background, else the
// view's colour.
class TdxDraftViewBackgroundPainter : public TdxRichEditViewBackgroundPainter {
public:
  using TdxRichEditViewBackgroundPainter::TdxRichEditViewBackgroundPainter;
  void Draw(TdxGraphics* AGraphics, const TRect& ABounds) override;
};

class TdxDraftView : public TdxPageBasedRichEditView {
public:
  TdxDraftView(ConstructKey AKey, IdxRichEditControl* AControl);

  TRect ActualPadding() const override;
  bool MatchHorizontalTableIndentsToTextEdge() const override;
  bool ShowHorizontalRulerByDefault() const override { return true; }
  bool ShowVerticalRulerByDefault() const override { return false; }
  TdxRichEditViewType Type() const override { return TdxRichEditViewType::Draft; }
  int32_t DefaultHitTestPageAccuracy() const override { return 0; }
  void OnAutoSizeModeChanged() override {}
  TdxPageViewInfoRow* GetPageViewInfoRowFromPoint(const TPoint& APoint,
                                                  bool AStrictSearch) const override;
  bool PerformStrictPageViewInfoHitTest(const TdxPageViewInfo* APageViewInfo,
                                        const TPoint& APoint) const override;
  std::unique_ptr<TdxDocumentLayoutExporter>
  CreateDocumentLayoutExporter(TdxPainter* APainter,
                               std::unique_ptr<TdxGraphicsDocumentLayoutExporterAdapter> AAdapter,
                               TdxPageViewInfo* APageViewInfo, const TRect& ABounds) override;
  TRect CalculatePageContentClipBounds(const TdxPageViewInfo* APageViewInfo) const override;
  std::unique_ptr<TdxRichEditViewPainter> CreatePainter() override;
  std::unique_ptr<TdxRichEditViewBackgroundPainter> CreateBackgroundPainter() override;
  void Visit(IdxRichEditViewVisitor* AVisitor) override { AVisitor->Visit(this); }

protected:
  std::unique_ptr<TdxRichEditControlPadding> CreatePadding() override;
  std::unique_ptr<TdxDocumentFormattingController> CreateDocumentFormattingController() override;
  std::unique_ptr<TdxPageViewInfoGenerator> CreatePageViewInfoGenerator() override;
};

} // namespace zendrel
