// The views: how the editor control shows one document model. A view owns
// the layout of the document for itself (the document layout, the
// formatting controller that builds pages and the page view infos that place
// formatted pages on its surface), keeps the zoom, converts between its
// physical coordinates (layout units of its surface) and the logical ones
// of a page, hit-tests points and follows the layout worker's progress.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/model/DocumentModelChangeActions.h"
#include "platform/core/Construct.h"
#include "platform/core/Event.h"
#include "platform/core/Matrix.h"
#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"
#include "platform/drawing/Dpi.h"

namespace zendrel {

class IdxInnerControl;
class IdxRichEditControl;
class IdxRichEditViewVisitor;
class TdxBackgroundFormatter;
class TdxBoxHitTestCalculator;
class TdxCaretPosition;
class TdxCustomDocumentModel;
class TdxDocumentFormattingController;
class TdxDocumentLayout;
class TdxDocumentLayoutExporter;
class TdxDocumentModel;
class TdxDocumentModelPosition;
class TdxGraphicsDocumentLayoutExporterAdapter;
class TdxPage;
class TdxPageCollection;
class TdxPageFormattingCompleteEventArgs;
class TdxPagePositionCache;
class TdxPageViewInfo;
class TdxPageViewInfoCollection;
class TdxPageViewInfoGenerator;
class TdxPageViewInfoRow;
class TdxPainter;
class TdxPieceTable;
class TdxResetSecondaryFormattingForPageArgs;
class TdxRichEditHitTestResultCore;
class TdxRichEditViewBackgroundPainter;
class TdxRichEditViewHorizontalScrollController;
class TdxRichEditViewPageViewInfoCollection;
class TdxRichEditViewPainter;
class TdxRichEditViewVerticalScrollController;
class TdxRowsController;
class TdxSelectionLayout;
class TdxEventArgs;
class TdxRichEditLayoutOptions;
class TdxRichEditNotificationOptionsChangedArgs;
struct TdxRichEditHitTestRequest;
enum class TdxDocumentLayoutResetType : uint8_t;
enum class TdxDocumentLayoutDetailsLevel : int32_t;
class TdxField;

enum class TdxRichEditViewType : uint8_t { Simple, Draft, PrintLayout };

// The view's colour until one is set: the control's window colour.
constexpr TdxAlphaColor TdxDefaultViewBackColor = 0xFFFFFFFF;

// Padding between the view's bounds and its pages, in pixels; reports each
// change.
class TdxRichEditControlPadding {
public:
  TdxRichEditControlPadding(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom);
  TRect Value() const { return FValue; }
  void SetValue(const TRect& AValue);
  int32_t Left() const { return FValue.Left; }
  int32_t Top() const { return FValue.Top; }
  int32_t Right() const { return FValue.Right; }
  int32_t Bottom() const { return FValue.Bottom; }
  // Back to the values it was created with.
  void Reset() { SetValue(FDefault); }
  bool IsDefault() const { return FValue == FDefault; }
  std::function<void()>& OnChange() { return FOnChange; }

private:
  TRect FValue;
  TRect FDefault;
  std::function<void()> FOnChange;
};

// What the view shows: its page view infos.
class TdxRichEditViewInfo {
public:
  explicit TdxRichEditViewInfo(TdxDocumentLayout* ADocumentLayout);
  TdxRichEditViewInfo(const TdxRichEditViewInfo&) = delete;
  TdxRichEditViewInfo& operator=(const TdxRichEditViewInfo&) = delete;
  ~TdxRichEditViewInfo();
  TdxRichEditViewPageViewInfoCollection* PageViewInfos() const { return FPageViewInfos.get(); }
  void Clear();

private:
  std::unique_ptr<TdxRichEditViewPageViewInfoCollection> FPageViewInfos;
};

// Owned by the view; created by the caret and selection code. A null
// deleter goes with a null object.
using TdxOwnedCaretPosition = std::unique_ptr<TdxCaretPosition, void (*)(TdxCaretPosition*)>;
using TdxOwnedSelectionLayout = std::unique_ptr<TdxSelectionLayout, void (*)(TdxSelectionLayout*)>;

// The layout unit the editor window lays its views out in: screen pixels.
// Printing lays a copy made for export out in document units: the rows
// add up to print's heights, but text measured in pixels may break its
// lines elsewhere; zendrel-dump's --view-pages lays out in this unit to
// count the pages the window shows.
constexpr TdxDocumentLayoutUnit WindowLayoutUnit = TdxDocumentLayoutUnit::Pixel;

class TdxRichEditView {
public:
  // Strategy of ResetPages: which anchor keeps the position.
  enum class TResetPagesStrategy : uint8_t { RunningHeight, FirstPageOffset };

  TdxRichEditView(const TdxRichEditView&) = delete;
  TdxRichEditView& operator=(const TdxRichEditView&) = delete;
  virtual ~TdxRichEditView();
  // Builds the layout pipeline through the view kind's factories.
  virtual void AfterConstruction();

  // ---- Properties ----
  IdxRichEditControl* Control() const { return FControl; }
  IdxInnerControl* InnerControl() const;
  TdxDocumentModel* DocumentModel() const;
  TdxBackgroundFormatter* Formatter() const;
  // What the layout worker's handlers reach the formatter and the main text
  // through: the inner control the view listens for, not the window control.
  IdxInnerControl* LayoutInnerControl() const;
  TdxBackgroundFormatter* LayoutFormatter() const;
  TdxPieceTable* LayoutMainPieceTable() const;
  TdxDocumentLayout* DocumentLayout() const { return FDocumentLayout.get(); }
  TdxDocumentFormattingController* FormattingController() const {
    return FFormattingController.get();
  }
  TdxPageViewInfoGenerator* PageViewInfoGenerator() const { return FPageViewInfoGenerator.get(); }
  TdxRichEditViewInfo* ViewInfo() const { return FViewInfo.get(); }
  TdxRichEditViewPageViewInfoCollection* PageViewInfos() const;
  TdxRichEditViewVerticalScrollController* VerticalScrollController() const {
    return FVerticalScrollController.get();
  }
  TdxRichEditViewHorizontalScrollController* HorizontalScrollController() const {
    return FHorizontalScrollController.get();
  }
  TdxCaretPosition* CaretPosition() const { return FCaretPosition.get(); }
  void SetCaretPosition(TdxOwnedCaretPosition AValue);
  TdxSelectionLayout* SelectionLayout() const { return FSelectionLayout.get(); }
  void SetSelectionLayout(TdxOwnedSelectionLayout AValue);
  TdxRichEditControlPadding* Padding() const { return FPadding.get(); }
  void SetPadding(const TRect& AValue);
  const TRect& Bounds() const { return FBounds; }
  // Raised to the minimum size.
  void SetBounds(const TRect& AValue);
  float ZoomFactor() const { return FZoomFactor; }
  // Clamped to [0.0001, 10000]; the same value again changes nothing.
  void SetZoomFactor(float AValue);
  // Zoom x the control's DPI scale.
  float ScaleFactor() const;
  TdxAlphaColor BackColor() const { return FBackColor; }
  void SetBackColor(TdxAlphaColor AValue);
  bool AllowDisplayLineNumbers() const { return FAllowDisplayLineNumbers; }
  void SetAllowDisplayLineNumbers(bool AValue);
  bool PageViewInfoGenerationComplete() const { return FPageViewInfoGenerationComplete; }
  TdxEvent& BackColorChanged() { return FOnBackColorChanged; }
  TdxEvent& ZoomChanging() { return FOnZoomChanging; }
  TdxEvent& ZoomChanged() { return FOnZoomChanged; }
  // Whether the property differs from its default and is worth storing.
  bool IsZoomFactorStored() const { return FZoomFactor != 1.0f; }
  bool IsBackColorStored() const { return FBackColor != TdxDefaultViewBackColor; }
  bool IsAllowDisplayLineNumbersStored() const {
    return FAllowDisplayLineNumbers != GetDefaultAllowDisplayLineNumbers();
  }
  bool IsPaddingStored() const;

  // ---- The view kind ----
  virtual TdxRichEditViewType Type() const = 0;
  virtual bool MatchHorizontalTableIndentsToTextEdge() const = 0;
  virtual bool ShowHorizontalRulerByDefault() const = 0;
  virtual bool ShowVerticalRulerByDefault() const = 0;
  // The control started or stopped sizing itself to its content: a view
  // whose page follows the window lays out again. The control's auto-size
  // resizes the window only, so nothing calls it yet; the views keep their
  // answers for a control whose page width follows its size.
  virtual void OnAutoSizeModeChanged() = 0;
  virtual TSize CalcBestSize(bool AFixedWidth) = 0;
  virtual std::unique_ptr<TdxRichEditViewPainter> CreatePainter() = 0;
  virtual std::unique_ptr<TdxRichEditViewBackgroundPainter> CreateBackgroundPainter() = 0;
  virtual std::unique_ptr<TdxDocumentLayoutExporter>
  CreateDocumentLayoutExporter(TdxPainter* APainter,
                               std::unique_ptr<TdxGraphicsDocumentLayoutExporterAdapter> AAdapter,
                               TdxPageViewInfo* APageViewInfo, const TRect& ABounds) = 0;
  virtual void Visit(IdxRichEditViewVisitor* AVisitor) = 0;

  // ---- Padding, colours, defaults ----
  virtual TRect ActualPadding() const;
  virtual void ResetPadding();
  virtual bool GetDefaultAllowDisplayLineNumbers() const { return false; }
  virtual int32_t GetHorizontalRulerCompensation() const { return 0; }
  virtual void ResetBackColor();
  virtual TdxAlphaColor ActualBackColor() const { return FBackColor; }
  virtual int32_t GetMinWidth() const { return 5; }
  virtual int32_t GetMinHeight() const { return 5; }
  virtual bool ShouldDrawSelection() const { return true; }
  virtual int32_t DefaultHitTestPageAccuracy() const { return 1; }

  // ---- Lifecycle ----
  virtual void Activate(const TRect& AViewBounds);
  virtual void Deactivate();
  virtual void StopFormatting();
  virtual void SuspendFormatting();
  virtual void ResumeFormatting();
  int32_t SuspendFormattingCount() const { return FSuspendFormattingCount; }
  virtual void OnBeginDocumentUpdate() { SuspendFormatting(); }
  virtual void OnEndDocumentUpdate() { ResumeFormatting(); }
  virtual void ResetPieceTableLayout(TdxPieceTable* APieceTable);
  void CorrectZoomFactor();

  // ---- Page generation ----
  virtual void ResetPages(TResetPagesStrategy AStrategy);
  virtual void GeneratePages();
  virtual void BeginDocumentRendering();
  virtual void EndDocumentRendering();
  void EnforceFormattingCompleteForVisibleArea();
  virtual void EnsureFormattingCompleteForLogPosition(int32_t ALogPosition);
  virtual void EnsureFormattingCompleteForPreferredPage(int32_t APageIndex);
  virtual void EnsureFormattingCompleteForSelection();
  virtual void EnsurePageSecondaryFormattingComplete(TdxPage* APage);
  virtual TdxPageViewInfo* LookupPageViewInfoByPage(const TdxPage* APage) const;
  // The page still being laid out that the page view infos show as far as
  // its rows go, until it is complete; nil when none.
  TdxPage* OpenPage() const { return FOpenPage; }
  // The main text changed between these paragraphs; a layout of all of it
  // forgets what the view knew of its objects.
  void NoteMainTextChanged(int32_t AFirstParagraphIndex, int32_t ALastParagraphIndex);
  void ForgetMainTextObjects() { FMainTextObjects = TMainTextObjects::Unknown; }

  // ---- Reset positions ----
  // How much layout a change's actions ask for. The control takes the
  // answer from the document server's own reading of the actions, which
  // also knows the final formatting; nothing asks the view yet, which keeps
  // its reading beside the restart position it goes with.
  virtual TdxDocumentLayoutResetType CalculateResetType(TdxDocumentModelChangeActions AActions);
  virtual TdxDocumentModelPosition
  CalculateResetFromPosition(TdxPieceTable* APieceTable, const TdxDocumentModelPosition& AStart,
                             TdxDocumentLayoutResetType AResetType);
  virtual TdxDocumentModelPosition
  CalculateFormattingStartPosition(const TdxDocumentModelPosition& APosition);
  static TdxDocumentModelPosition
  EnsurePositionVisibleWhenHiddenTextNotShown(TdxDocumentModel* ADocumentModel,
                                              const TdxDocumentModelPosition& APosition);
  // A section mark alone in its paragraph is laid out with the paragraph
  // before it: the start of that paragraph.
  static TdxDocumentModelPosition
  EnsurePositionNotBeforeSectionBreakAfterParagraphBreak(TdxDocumentModelPosition APosition);

  // ---- Resize and zoom ----
  virtual void OnResize(const TRect& ABounds, bool AEnsureCaretVisibleOnResize,
                        bool AEnsureOptimalHorizontalScrollbarPosition = true);
  virtual void PerformResize(const TRect& ABounds);
  virtual void OnResizeCore() {}
  virtual void EnsureCaretVisibleOnResize() {}
  virtual void PerformZoomFactorChanged();
  virtual void OnZoomFactorChangedCore() {}

  // ---- Scrolling ----
  virtual void OnVerticalScroll();
  virtual void OnHorizontalScroll();
  virtual void ScrollToPage(int32_t APageIndex);
  virtual int32_t CalculateFirstInvisiblePageIndexBackward() const;
  virtual int32_t CalculateFirstInvisiblePageIndexForward() const;
  virtual void UpdateHorizontalScrollBar();
  virtual void UpdateVerticalScrollBar();
  virtual void EnsureVerticalScrollBarSynchronized();
  virtual void ActivateScrollBars();
  virtual void DeactivateScrollBars();
  virtual int32_t GetPhysicalLeftInvisibleWidth() const;
  virtual void EnsureOptimalHorizontalScrollbarPosition();
  virtual void UpdateOptimalHorizontalScrollbarPosition();
  virtual int64_t
  CalculateOptimalHorizontalScrollbarPosition(const TdxPageViewInfo* APageViewInfo) const;
  virtual TdxPageViewInfo* FindPageViewInfoForOptimalHorizontalPosition() const;

  // ---- Coordinates ----
  virtual TdxGPMatrix CreateTransformMatrix(const TRect& APageClientBounds) const;
  virtual TPoint CreatePhysicalPoint(const TdxPageViewInfo* APageViewInfo,
                                     const TPoint& APoint) const;
  virtual TPoint CreateLogicalPoint(const TRect& APageClientBounds, const TPoint& APoint) const;
  virtual TRect CreateLogicalRectangle(const TdxPageViewInfo* APageViewInfo,
                                       const TRect& ABounds) const;
  virtual TRect CreatePhysicalRectangle(const TdxPageViewInfo* APageViewInfo,
                                        const TRect& ABounds) const;
  virtual TRect CreatePhysicalRectangle(const TRect& APageClientBounds, const TRect& ABounds) const;
  virtual TRect CreatePhysicalRectangleFast(const TdxPageViewInfo* APageViewInfo,
                                            const TRect& ABounds) const;
  virtual TRect CalculatePageContentClipBounds(const TdxPageViewInfo* APageViewInfo) const;
  virtual TRect ExpandPageClipBounds(const TRect& ABounds) const;
  virtual TRect CalculateVisiblePagePartBounds(const TRect& ABounds,
                                               const TdxPageViewInfo* APageViewInfo) const;
  virtual TRect CreateScreenRectangle(const TdxPageViewInfo* APageViewInfo,
                                      const TRect& ALogicalBounds) const;

  // ---- Hit testing ----
  virtual TdxPageViewInfoRow* GetPageViewInfoRowFromPoint(const TPoint& APoint,
                                                          bool AStrictSearch) const;
  // The page view info under a point of the view (nil when none); the view
  // keeps it.
  virtual TdxPageViewInfo* GetPageViewInfoFromPoint(const TPoint& APhysicalPoint,
                                                    bool AStrictSearch);
  virtual bool PerformStrictPageViewInfoHitTest(const TdxPageViewInfo* APageViewInfo,
                                                const TPoint& APoint) const;
  // A new result the caller owns, or nil. Filled by the layout hit test.
  virtual std::unique_ptr<TdxRichEditHitTestResultCore>
  HitTestCore(const TdxRichEditHitTestRequest& ARequest, bool AStrictHitIntoPageBounds);
  // The hit down to ADetailsLevel in the active piece table, the page hit
  // as strictly as the view asks; nil unless valid at that level.
  virtual std::unique_ptr<TdxRichEditHitTestResultCore>
  CalculateHitTest(const TPoint& APoint, TdxDocumentLayoutDetailsLevel ADetailsLevel);
  // The character nearest to the point in APieceTable; nil when none.
  virtual std::unique_ptr<TdxRichEditHitTestResultCore>
  CalculateNearestCharacterHitTest(const TPoint& APoint, TdxPieceTable* APieceTable);
  // The page at (or, not strict, nearest to) the point; nil when none.
  virtual std::unique_ptr<TdxRichEditHitTestResultCore>
  CalculateNearestPageHitTest(const TPoint& APoint, bool AStrictHitIntoPageBounds);
  // The hyperlink whose text the hit's box lies in, when the box itself
  // (not the nearest one) was hit; nil otherwise.
  TdxField* GetHyperlinkField(const TdxRichEditHitTestResultCore* AHitTestResult) const;
  // The item at the point down to ADetailsLevel, in pixels of the control;
  // empty when nothing is hit.
  virtual TRect GetHitBoxScreenBounds(const TPoint& APoint,
                                      TdxDocumentLayoutDetailsLevel ADetailsLevel);
  // The caret in pixels of the control (what an input method places its
  // window by); empty with a selection or a caret on no page.
  virtual TRect GetCursorBounds();
  // The calculator that walks a page for one request: the one the page
  // controller of this view's kind makes.
  virtual std::unique_ptr<TdxBoxHitTestCalculator>
  CreateBoxHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                             TdxRichEditHitTestResultCore* AResult);

  // ---- Selection and caret ----
  virtual void ShowCaret();
  virtual void HideCaret();
  virtual void OnSelectionChanged();
  virtual void OnActivePieceTableChanged();
  virtual void EnsureCaretVisible(bool ACheckCaretVisibility = false);
  virtual void UpdateCaretPosition();
  // Drops what the caret and selection knew; with the action asking for it
  // moves the selection's ends out of text that does not show.
  void ProcessSelectionChanges(TdxDocumentModelChangeActions AActions);
  // Moves ends that lie in hidden text to where the text shows again; a
  // selection whose ends meet or cross that way closes at its start.
  virtual void ValidateSelectionInterval();
  // Where an empty selection's caret stands: out of hidden text that
  // starts at it.
  virtual int32_t CalculateCaretLogPosition();

  // ---- Worker notifications (raised on the layout worker) ----
  virtual void OnPageFormattingStarted(void* ASender, TdxPageFormattingCompleteEventArgs& AArgs);
  virtual void OnPageFormattingComplete(void* ASender, TdxPageFormattingCompleteEventArgs& AArgs);
  virtual void OnResetSecondaryFormattingForPage(void* ASender,
                                                 TdxResetSecondaryFormattingForPageArgs& AArgs);
  virtual void OnLayoutUnitChanging();
  virtual void OnLayoutUnitChanged();
  // A view's table layout option changed: the rows controller follows it.
  virtual void OnLayoutOptionsChanged(void* ASender,
                                      const TdxRichEditNotificationOptionsChangedArgs& AArgs);

  // Keeps the layout worker suspended while it lives: every read of pages
  // and page view infos on the UI thread runs inside one.
  class TSuspendFormattingGuard {
  public:
    explicit TSuspendFormattingGuard(TdxRichEditView* AView) : FView(AView) {
      FView->SuspendFormatting();
    }
    ~TSuspendFormattingGuard() noexcept(false);
    TSuspendFormattingGuard(const TSuspendFormattingGuard&) = delete;
    TSuspendFormattingGuard& operator=(const TSuspendFormattingGuard&) = delete;

  private:
    TdxRichEditView* FView;
  };

protected:
  TdxRichEditView(ConstructKey AKey, IdxRichEditControl* AControl);

  virtual std::unique_ptr<TdxRichEditControlPadding> CreatePadding();
  virtual std::unique_ptr<TdxDocumentLayout> CreateDocumentLayout(TdxDocumentModel* ADocumentModel);
  virtual std::unique_ptr<TdxDocumentFormattingController> CreateDocumentFormattingController() = 0;
  virtual std::unique_ptr<TdxPageViewInfoGenerator> CreatePageViewInfoGenerator() = 0;
  virtual std::unique_ptr<TdxRichEditViewVerticalScrollController> CreateVerticalScrollController();
  virtual std::unique_ptr<TdxRichEditViewHorizontalScrollController>
  CreateHorizontalScrollController();
  virtual void OnPaddingChanged();
  virtual void OnZoomFactorChanging();
  virtual void OnZoomFactorChanged(float AOldValue, float ANewValue);
  void RaiseZoomChanged();
  void RaiseBackColorChanged();
  virtual void SubscribeDocumentLayoutEvents();
  virtual void UnsubscribeDocumentLayoutEvents();
  virtual void SubscribePageFormattingComplete();
  virtual void UnsubscribePageFormattingComplete();
  // Queues AProcedure to the UI thread with the view as its owner.
  void QueueToUIThread(std::function<void()> AProcedure);
  // The main piece table's first and last position.
  void NotifyWholeDocumentChanged();

private:
  // Whether the main text has floating objects, paragraph frames or
  // floating tables: later ones may move rows laid out before them.
  enum class TMainTextObjects : uint8_t { Unknown, None, Some };

  // Places the complete pages from the anchor's row on.
  void PlaceCompletePages(TdxPageCollection* APages);
  // Asked on the thread that holds the worker's token: the open page,
  // placed where the complete pages above it end, has rows below the
  // view's bottom edge.
  bool IsVisibleAreaFilledByOpenPage();
  bool CanPlaceOpenPage(TdxPage* APage, int32_t APageIndex);
  // The open page is complete: the page view infos are placed again from
  // the complete pages, as if the page had never been shown open.
  void ReplaceOpenPage();
  // ResetPages without the caret: the pages go, the caret keeps what it
  // holds (the worker may not touch what the UI thread draws).
  void ClearPages(TResetPagesStrategy AStrategy);
  bool MainTextMayMoveLaidOutRows();
  void OnBeforeCreateDetailRow(void*, TdxEventArgs&) { SuspendFormatting(); }
  void OnAfterCreateDetailRow(void*, TdxEventArgs&) { ResumeFormatting(); }
  void InvalidateCaretAndSelection();
  void SetGapsFromPageBorders();
  void SubscribeLayoutOptions();
  void UnsubscribeLayoutOptions();
  // The rows controller when its table indent flag differs from the
  // view's option, else nil.
  TdxRowsController* RowsControllerBehindTableIndentOption() const;

  TdxAlphaColor FBackColor = TdxDefaultViewBackColor;
  IdxRichEditControl* FControl;
  TRect FBounds;
  float FZoomFactor = 1;
  bool FAllowDisplayLineNumbers = false;
  std::unique_ptr<TdxDocumentLayout> FDocumentLayout;
  std::unique_ptr<TdxDocumentFormattingController> FFormattingController;
  std::unique_ptr<TdxRichEditViewVerticalScrollController> FVerticalScrollController;
  std::unique_ptr<TdxRichEditViewHorizontalScrollController> FHorizontalScrollController;
  std::unique_ptr<TdxPageViewInfoGenerator> FPageViewInfoGenerator;
  // The main text's first and last positions of pages shown before.
  std::unique_ptr<TdxPagePositionCache> FPagePositions;
  TdxOwnedSelectionLayout FSelectionLayout{nullptr, nullptr};
  int32_t FSuspendFormattingCount = 0;
  TdxOwnedCaretPosition FCaretPosition{nullptr, nullptr};
  int32_t FOldFirstPageIndex = -1;
  int32_t FOldLastPageIndex = -1;
  std::unique_ptr<TdxRichEditViewInfo> FViewInfo;
  std::unique_ptr<TdxRichEditControlPadding> FPadding;
  bool FPageViewInfoGenerationComplete = false;
  bool FPageViewInfoGenerationIsAboutToComplete = false;
  TdxPage* FOpenPage = nullptr;
  // Page view infos replaced while a paint may still hold them: kept until
  // the next rendering.
  std::unique_ptr<TdxPageViewInfoCollection> FReplacedPageViewInfos;
  TMainTextObjects FMainTextObjects = TMainTextObjects::Unknown;
  bool FPageFormattingSubscribed = false;
  // The inner control as it was when the view began to listen to the
  // worker: the worker's handlers reach the formatter and the model through
  // it, never through the window control, whose classes may be going.
  IdxInnerControl* FWorkerInnerControl = nullptr;
  // The model's layout options the view listens to, until it stops.
  TdxRichEditLayoutOptions* FLayoutOptions = nullptr;
  TdxEvent FOnBackColorChanged;
  TdxEvent FOnZoomChanging;
  TdxEvent FOnZoomChanged;
};

// Views with page numbers: draft and print layout.
class TdxPageBasedRichEditView : public TdxRichEditView {
public:
  TdxEvent& PageCountChanged() { return FOnPageCountChanged; }
  virtual int32_t CurrentPageIndex() const;
  virtual int32_t PageCount() const;
  void Activate(const TRect& AViewBounds) override;
  void Deactivate() override;
  TSize CalcBestSize(bool) override { return TSize(); }

protected:
  using TdxRichEditView::TdxRichEditView;

private:
  void OnPageCountChangedCore(void*, TdxEventArgs&);
  TdxEvent FOnPageCountChanged;
  bool FPageCountSubscribed = false;
};

// One visit operation per view.
class IdxRichEditViewVisitor {
public:
  virtual ~IdxRichEditViewVisitor() = default;
  virtual void Visit(TdxRichEditView* AView) = 0;
};

// The control's views, one per kind.
class TdxRichEditCustomViewRepository {
public:
  explicit TdxRichEditCustomViewRepository(IdxRichEditControl* ARichEditControl);
  TdxRichEditCustomViewRepository(const TdxRichEditCustomViewRepository&) = delete;
  TdxRichEditCustomViewRepository& operator=(const TdxRichEditCustomViewRepository&) = delete;
  virtual ~TdxRichEditCustomViewRepository();

  IdxRichEditControl* RichEditControl() const { return FRichEditControl; }
  void AddView(std::unique_ptr<TdxRichEditView> AView);
  TdxRichEditView* GetView(int32_t AIndex) const { return FViews[AIndex]; }
  int32_t ViewCount() const { return FViews.Count(); }
  // The last view of that kind; nil when none.
  TdxRichEditView* GetViewByType(TdxRichEditViewType AType) const;

private:
  IdxRichEditControl* FRichEditControl;
  ObjectList<TdxRichEditView> FViews;
};

} // namespace zendrel
