// The print layout view: the document as real pages with their paper size,
// margins, headers and footers, placed side by side in rows as far as the
// window and the page-count limit allow. Headers and footers are formatted
// as each page is created and push the body text; while one is edited the
// caret and selection follow a preferred page and every page that shows a
// header or footer gets a dashed separator line and a caption tab.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/ColumnController.h"
#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/PageAreaController.h"
#include "engine/layout/PageController.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "engine/views/RichEditView.h"
#include "engine/views/ViewPainter.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxGPPen;
class TdxFontInfo;
class TdxPrintLayoutView;

// How a row of pages narrower than the window is placed.
enum class TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

class TdxPrintLayoutViewPageViewInfoGenerator : public TdxPageViewInfoGenerator {
public:
  TdxPrintLayoutViewPageViewInfoGenerator(TdxPrintLayoutView* AView,
                                          TdxRichEditViewInfo* AViewInfo);
  TdxPrintLayoutView* View() const;
  TAlignment PageHorizontalAlignment() const { return FPageHorizontalAlignment; }
  void SetPageHorizontalAlignment(TAlignment AValue) { FPageHorizontalAlignment = AValue; }
  // 0: as many pages in a row as fit.
  int32_t MaxHorizontalPageCount() const { return FMaxHorizontalPageCount; }
  void SetMaxHorizontalPageCount(int32_t AValue) {
    FMaxHorizontalPageCount = AValue;
    ForgetPageRows();
  }

  // Keeps the alignment and the page limit: rows counted off the screen
  // must break where the visible ones do.
  std::unique_ptr<TdxPageGeneratorLayoutManager> CreateEmptyClone() const override;
  int32_t CalculateRowLeft(int32_t ARowWidth) const override;
  bool CanFitPageToRowOfWidth(const TdxPage* APage, int32_t ARowWidth,
                              int32_t ARowPageCount) const override;

private:
  TAlignment FPageHorizontalAlignment = TAlignment::taCenter;
  int32_t FMaxHorizontalPageCount = 0;
};

// Formats the header and footer of every page as it is created.
class TdxPrintLayoutViewPageController : public TdxPageController {
public:
  TdxPrintLayoutViewPageController(ConstructKey AKey, TdxDocumentLayout* ADocumentLayout);
  void FormatHeader(TdxPage* APage, bool AFirstPageOfSection) override;
  void FormatFooter(TdxPage* APage, bool AFirstPageOfSection) override;
  void ApplyExistingHeaderAreaBounds(TdxPage* APage) override;
  void ApplyExistingFooterAreaBounds(TdxPage* APage) override;
  std::unique_ptr<TdxPageBoundsCalculator> CreatePageBoundsCalculator() override;
  std::unique_ptr<TdxBoxHitTestCalculator>
  CreateHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                          TdxRichEditHitTestResultCore* AResult) override;
};

class TdxPrintLayoutViewColumnController : public TdxColumnController {
public:
  using TdxColumnController::TdxColumnController;
  TRect CalculateColumnBoundsCore(int32_t AColumnIndex) override;
};

class TdxPrintLayoutViewDefaultPageAreaControllerState : public TdxDefaultPageAreaControllerState {
public:
  using TdxDefaultPageAreaControllerState::TdxDefaultPageAreaControllerState;
};

// Every reset and restart starts from the first area of the page.
class TdxPrintLayoutViewPageAreaController : public TdxPageAreaController {
public:
  using TdxPageAreaController::TdxPageAreaController;
  std::unique_ptr<TdxPageAreaControllerState>
  CreateDefaultState(int32_t ACurrentAreaIndex) override;
  void Reset(TdxSection* ASection) override;
  void RestartFormattingFromTheStartOfSection(TdxSection* ASection,
                                              int32_t ACurrentAreaIndex) override;
  void RestartFormattingFromTheMiddleOfSection(TdxSection* ASection,
                                               int32_t ACurrentAreaIndex) override;
  virtual void ResetToDefaultState();
};

class TdxPrintLayoutViewDocumentFormattingController : public TdxDocumentFormattingController {
public:
  using TdxDocumentFormattingController::TdxDocumentFormattingController;

protected:
  std::unique_ptr<TdxPageController> CreatePageController() override;
  std::unique_ptr<TdxPageAreaController> CreatePageAreaController() override;
  RefPtr<TdxColumnController> CreateColumnController() override;
  std::unique_ptr<TdxRowsController> CreateRowController() override;
};

// Tests a page's header and footer before its main text.
class TdxPrintLayoutViewBoxHitTestCalculator : public TdxBoxHitTestCalculator {
public:
  using TdxBoxHitTestCalculator::TdxBoxHitTestCalculator;
  void ProcessPageAreaCollection(TdxPageAreaCollection* ACollection) override;

private:
  bool TestArea(TdxPageArea* AArea, TdxPageAreaHitTestManager::TPageAreaKind AKind);
};

// Indents and colours of the header and footer decorations, in pixels.
class IdxHeaderFooterDecoratorPainterOwner {
public:
  virtual ~IdxHeaderFooterDecoratorPainterOwner() = default;
  virtual int32_t GetHeaderFooterLineLeftIndent() const = 0;
  virtual int32_t GetHeaderFooterLineRightIndent() const = 0;
  virtual TdxAlphaColor HeaderFooterLineColor() const = 0;
  virtual TdxAlphaColor HeaderFooterMarkBackColor() const = 0;
  virtual TdxAlphaColor HeaderFooterMarkTextColor() const = 0;
};

// While a header or footer is edited: the dashed line between it and the
// body, its caption and, when it repeats the previous section's, a
// "Same as Previous" tab, on every visible page that has one.
class TdxHeaderFooterDecoratorPainter : public IdxDecoratorPainter {
public:
  TdxHeaderFooterDecoratorPainter(TdxPrintLayoutView* AView,
                                  IdxHeaderFooterDecoratorPainterOwner* AOwner);
  ~TdxHeaderFooterDecoratorPainter() override;
  void DrawDecorators(TdxPainter* APainter, TdxRichEditView* AView) override;
  // The caption of the page's header (footer): with several sections it
  // names the section of the page's first area.
  String GetCaption(TdxPageViewInfo* APageViewInfo, bool AFooter) const;
  // A rectangle of the page in the control's client pixels.
  TRect GetPixelPhysicalBounds(TdxPageViewInfo* APageViewInfo, const TRect& ABounds) const;

private:
  void DrawPageDecorators(TdxPainter* APainter, TdxPageViewInfo* APageViewInfo);
  void DrawHeaderFooterDecorators(TdxPainter* APainter, TdxPageViewInfo* APageViewInfo,
                                  bool AFooter);
  void DrawCaptionTab(TdxPainter* APainter, const String& AText, int32_t ALeft, int32_t ALineTop,
                      bool AAlignRight, bool AFooter);

  TdxPageViewInfo* FCurrentPageInfo = nullptr;
  std::unique_ptr<TdxGPPen> FHeaderFooterLinePen;
  TdxFontInfo* FHeaderFooterMarkFont;
  int32_t FRoundedRectangleRadius = 6;
  TdxPrintLayoutView* FView;
  IdxHeaderFooterDecoratorPainterOwner* FOwner;
};

// Pages filled with the page colour and outlined in black.
class TdxPrintLayoutViewPainter : public TdxRichEditViewPainter,
                                  public IdxHeaderFooterDecoratorPainterOwner {
public:
  explicit TdxPrintLayoutViewPainter(TdxPrintLayoutView* AView);
  int32_t GetHeaderFooterLineLeftIndent() const override { return 2; }
  int32_t GetHeaderFooterLineRightIndent() const override { return 2; }
  TdxAlphaColor HeaderFooterLineColor() const override;
  TdxAlphaColor HeaderFooterMarkBackColor() const override;
  TdxAlphaColor HeaderFooterMarkTextColor() const override;
  virtual TdxAlphaColor GetPageColor() const;
  virtual TdxAlphaColor GetPageColorForComments() const { return GetPageColor(); }

protected:
  void DrawEmptyPage(TdxGraphics* AGraphics, TdxPageViewInfo* APageViewInfo) override;
};

// Pages in the skin's frame: the frame drawn in pixels around each page,
// the page filled with its colour over the frame's middle.
class TdxPrintLayoutViewSkinPainter : public TdxPrintLayoutViewPainter {
public:
  TdxPrintLayoutViewSkinPainter(TdxPrintLayoutView* AView,
                                std::shared_ptr<const TdxSkinInfo> ASkinInfo);
  int32_t GetHeaderFooterLineLeftIndent() const override;
  int32_t GetHeaderFooterLineRightIndent() const override;

protected:
  void DrawEmptyPages(TdxGraphics* AGraphics) override;
  void DrawEmptyPage(TdxGraphics* AGraphics, TdxPageViewInfo* APageViewInfo) override;

private:
  // The page's rectangle in the control's device pixels.
  TRect GetPagePixelBounds(const TdxGraphics* AGraphics,
                           const TdxPageViewInfo* APageViewInfo) const;

  std::shared_ptr<const TdxSkinInfo> FSkinInfo;
};

class TdxPrintLayoutViewBackgroundPainter : public TdxRichEditViewBackgroundPainter {
public:
  using TdxRichEditViewBackgroundPainter::TdxRichEditViewBackgroundPainter;
};

class TdxPrintLayoutViewSkinBackgroundPainter : public TdxRichEditViewSkinBackgroundPainter {
public:
  using TdxRichEditViewSkinBackgroundPainter::TdxRichEditViewSkinBackgroundPainter;
};

class TdxPrintLayoutView : public TdxPageBasedRichEditView {
public:
  TdxPrintLayoutView(ConstructKey AKey, IdxRichEditControl* AControl);

  // Index of the page whose text box is edited; -1 when none is.
  int32_t TextBoxPageIndex() const { return FTextBoxPageIndex; }
  TAlignment PageHorizontalAlignment() const;
  // A different value places the pages again.
  void SetPageHorizontalAlignment(TAlignment AValue);
  int32_t MaxHorizontalPageCount() const;
  void SetMaxHorizontalPageCount(int32_t AValue);

  bool GetDefaultAllowDisplayLineNumbers() const override { return true; }
  int32_t GetHorizontalRulerCompensation() const override;
  bool MatchHorizontalTableIndentsToTextEdge() const override;
  bool ShowHorizontalRulerByDefault() const override { return true; }
  bool ShowVerticalRulerByDefault() const override { return true; }
  TdxRichEditViewType Type() const override { return TdxRichEditViewType::PrintLayout; }
  void OnAutoSizeModeChanged() override {}
  TRect ExpandPageClipBounds(const TRect& ABounds) const override { return ABounds; }
  std::unique_ptr<TdxDocumentLayoutExporter>
  CreateDocumentLayoutExporter(TdxPainter* APainter,
                               std::unique_ptr<TdxGraphicsDocumentLayoutExporterAdapter> AAdapter,
                               TdxPageViewInfo* APageViewInfo, const TRect& ABounds) override;
  std::unique_ptr<TdxRichEditViewPainter> CreatePainter() override;
  std::unique_ptr<TdxRichEditViewBackgroundPainter> CreateBackgroundPainter() override;
  void OnActivePieceTableChanged() override;
  void Visit(IdxRichEditViewVisitor* AVisitor) override { AVisitor->Visit(this); }

protected:
  std::unique_ptr<TdxDocumentFormattingController> CreateDocumentFormattingController() override;
  std::unique_ptr<TdxPageViewInfoGenerator> CreatePageViewInfoGenerator() override;

private:
  TdxPrintLayoutViewPageViewInfoGenerator* Generator() const;

  int32_t FTextBoxPageIndex = -1;
};

} // namespace zendrel
