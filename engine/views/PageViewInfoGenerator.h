// Arranges formatted pages on a view: the generator is fed one page at a
// time, in page order, builds page view infos only for the rows that touch
// the view and still counts the height of every page, so that the vertical
// scroll range is right. The position is anchored either by the running
// height above the view or by a page index and an offset into that page;
// after generating with one anchor the other is brought in step.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Event.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentLayoutUnitConverter;
class TdxPage;
class TdxPageCollection;
class TdxPageViewInfo;
class TdxPageViewInfoCollection;
class TdxPageViewInfoRow;
class TdxPageViewInfoRowCollection;
class TdxPageViewInfoGeneratorStateBase;
class TdxPageRunningSums;
class TdxRichEditView;
class TdxRichEditViewInfo;

class TdxFirstPageAnchor {
public:
  virtual ~TdxFirstPageAnchor() = default;
};

class TdxRunningHeightFirstPageAnchor : public TdxFirstPageAnchor {
public:
  int64_t TopInvisibleHeight() const { return FTopInvisibleHeight; }
  void SetTopInvisibleHeight(int64_t AValue) { FTopInvisibleHeight = AValue; }

private:
  int64_t FTopInvisibleHeight = 0;
};

class TdxFirstPageOffsetFirstPageAnchor : public TdxFirstPageAnchor {
public:
  int32_t PageIndex() const { return FPageIndex; }
  void SetPageIndex(int32_t AValue) { FPageIndex = AValue; }
  // The part of that page above the top edge of the view.
  int32_t VerticalOffset() const { return FVerticalOffset; }
  void SetVerticalOffset(int32_t AValue) { FVerticalOffset = AValue; }

private:
  int32_t FPageIndex = 0;
  int32_t FVerticalOffset = 0;
};

enum class TdxPageViewInfoGeneratorState : uint8_t {
  InvisibleEmptyRow,
  InvisibleRow,
  PartialVisibleEmptyRow,
  PartialVisibleRow,
  VisibleEmptyRow,
  VisibleRow,
  VisiblePagesGenerationComplete
};

// Page sizes and gaps in logical units (of the page) and in physical ones
// (of the view): physical = logical x ScaleFactor.
class TdxPageGeneratorLayoutManager {
public:
  TdxPageGeneratorLayoutManager(TdxRichEditView* AView, TdxRichEditViewInfo* AViewInfo);
  TdxPageGeneratorLayoutManager(const TdxPageGeneratorLayoutManager&) = delete;
  TdxPageGeneratorLayoutManager& operator=(const TdxPageGeneratorLayoutManager&) = delete;
  virtual ~TdxPageGeneratorLayoutManager();

  float ScaleFactor() const { return FScaleFactor; }
  void SetScaleFactor(float AValue) { FScaleFactor = AValue; }
  const TRect& ViewPortBounds() const { return FViewPortBounds; }
  void SetViewPortBounds(const TRect& AValue) { FViewPortBounds = AValue; }
  TdxRichEditView* View() const { return FView; }
  TdxRichEditViewInfo* ViewInfo() const { return FViewInfo; }

  virtual int32_t HorizontalPageGap() const { return FHorizontalPageGap; }
  virtual int32_t VerticalPageGap() const { return FVerticalPageGap; }
  virtual void SetHorizontalPageGap(int32_t AValue) { FHorizontalPageGap = AValue; }
  virtual void SetVerticalPageGap(int32_t AValue) { FVerticalPageGap = AValue; }

  // A new empty layout manager of the same kind with the same scale,
  // viewport and gaps (nil for nil).
  static std::unique_ptr<TdxPageGeneratorLayoutManager>
  Clone(const TdxPageGeneratorLayoutManager* ASource);
  virtual std::unique_ptr<TdxPageGeneratorLayoutManager> CreateEmptyClone() const = 0;

  virtual TRect CreateInitialRowBounds(int32_t AY) const;
  virtual int32_t CalculateRowLeft(int32_t ARowWidth) const;
  virtual void AlignRow(TdxPageViewInfoRow* ARow) const;
  virtual void OnLayoutUnitChanging(const TdxDocumentLayoutUnitConverter& AUnitConverter);
  virtual void OnLayoutUnitChanged(const TdxDocumentLayoutUnitConverter& AUnitConverter);
  virtual int64_t CalculatePageLogicalWidth(const TdxPage* APage) const;
  virtual int64_t CalculatePageLogicalTotalWidth(const TdxPage* APage) const;
  bool CanFitPageToPageRow(const TdxPage* APage, const TdxPageViewInfoRow* ARow) const;
  // Whether APage joins a row of ARowPageCount pages ARowWidth wide.
  virtual bool CanFitPageToRowOfWidth(const TdxPage* APage, int32_t ARowWidth,
                                      int32_t ARowPageCount) const;
  virtual void UpdatePageClientBounds(TdxPageViewInfo* APageViewInfo) const;

  int64_t CalculatePageLogicalHeight(const TdxPage* APage) const;
  int32_t CalculatePagePhysicalWidth(const TdxPage* APage) const;
  int32_t CalculatePagePhysicalHeight(const TdxPage* APage) const;
  TSize CalculatePagePhysicalSize(const TdxPage* APage) const;
  int64_t CalculatePageVisibleLogicalHeight(const TdxPageViewInfo* APageViewInfo) const;
  int64_t CalculatePageVisibleLogicalHeight(const TdxPageViewInfo* APageViewInfo,
                                            const TRect& AViewPort) const;
  int64_t CalculatePageVisibleLogicalWidth(const TdxPageViewInfo* APageViewInfo) const;
  virtual int64_t CalculatePageVisibleLogicalWidth(const TdxPageViewInfo* APageViewInfo,
                                                   const TRect& AViewPort) const;
  int64_t CalculatePagesTotalLogicalHeight(const TdxPageViewInfoRow* ARow) const;
  int64_t CalculatePagesTotalVisibleLogicalHeight(const TdxPageViewInfoRow* ARow) const;
  int64_t CalculatePagesTotalVisibleLogicalHeight(const TdxPageViewInfoRow* ARow,
                                                  const TRect& AViewPort) const;
  int64_t CalculatePagesTotalLogicalHeightAbove(const TdxPageViewInfoRow* ARow, int32_t AY) const;
  int64_t CalculatePagesTotalLogicalHeightBelow(const TdxPageViewInfoRow* ARow, int32_t AY) const;
  static TRect OffsetRectangle(const TRect& ARect, int32_t ADX, int32_t ADY);
  void OffsetRow(TdxPageViewInfoRow* ARow, int32_t ADY) const;

protected:
  // The copy's fields, for CreateEmptyClone of subclasses.
  void CopyFrom(const TdxPageGeneratorLayoutManager& ASource);

private:
  float FScaleFactor = 1;
  int32_t FHorizontalPageGap = 0;
  int32_t FVerticalPageGap = 0;
  TRect FViewPortBounds;
  TdxRichEditViewInfo* FViewInfo;
  TdxRichEditView* FView;
};

// The rows and the state machine of one anchor kind.
class TdxPageViewInfoGeneratorBase {
public:
  TdxPageViewInfoGeneratorBase(TdxPageGeneratorLayoutManager* ALayoutManager,
                               TdxFirstPageAnchor* AFirstPageAnchor,
                               TdxPageViewInfoCollection* APages);
  TdxPageViewInfoGeneratorBase(const TdxPageViewInfoGeneratorBase&) = delete;
  TdxPageViewInfoGeneratorBase& operator=(const TdxPageViewInfoGeneratorBase&) = delete;
  virtual ~TdxPageViewInfoGeneratorBase();
  // Installs the first state (it needs the variant's factories).
  void Initialize();

  TdxPageViewInfoCollection* Pages() const { return FPages; }
  TdxPageViewInfoRowCollection* PageRows() const { return FPageRows.get(); }
  TdxPageViewInfoRow* CurrentPageRow() const { return FCurrentPageRow; }
  void SetCurrentPageRow(TdxPageViewInfoRow* AValue);
  int64_t TotalHeight() const { return FTotalHeight; }
  void SetTotalHeight(int64_t AValue) { FTotalHeight = AValue; }
  int64_t VisibleHeight() const { return FVisibleHeight; }
  void SetVisibleHeight(int64_t AValue) { FVisibleHeight = AValue; }
  TdxPageViewInfoGeneratorStateBase* State() const { return FState.get(); }
  TdxFirstPageAnchor* FirstPageAnchor() const { return FFirstPageAnchor; }
  TdxPageGeneratorLayoutManager* LayoutManager() const { return FLayoutManager; }
  TdxEvent& OnRowFinished() { return FOnRowFinished; }

  virtual std::unique_ptr<TdxPageViewInfoGeneratorStateBase> CreateInvisibleEmptyRowState() = 0;
  virtual std::unique_ptr<TdxPageViewInfoGeneratorStateBase> CreateInvisibleRowState() = 0;
  virtual std::unique_ptr<TdxPageViewInfoGeneratorStateBase>
  CreatePartialVisibleEmptyRowState() = 0;
  virtual std::unique_ptr<TdxPageViewInfoGeneratorStateBase> CreatePartialVisibleRowState() = 0;
  // Installs a state of AType. Without AFreePreviousState the previous one
  // is handed back: the caller moves its row and frees it.
  virtual std::unique_ptr<TdxPageViewInfoGeneratorStateBase>
  ChangeState(TdxPageViewInfoGeneratorState AType, bool AFreePreviousState);
  // Installs AState and hands the previous state back.
  std::unique_ptr<TdxPageViewInfoGeneratorStateBase>
  ReplaceState(std::unique_ptr<TdxPageViewInfoGeneratorStateBase> AState);
  // Frees AState once the running state step has returned.
  void Retire(std::unique_ptr<TdxPageViewInfoGeneratorStateBase> AState);
  virtual TdxPageViewInfoRow* GetPageRowAtPoint(const TPoint& APoint, bool AStrictSearch) const;
  virtual bool PreProcessPage(TdxPage* APage, int32_t APageIndex);
  // True while generation continues.
  virtual bool ProcessPage(TdxPage* APage, int32_t APageIndex);

private:
  TdxPageViewInfoCollection* FPages;
  std::unique_ptr<TdxPageViewInfoRowCollection> FPageRows;
  TdxPageViewInfoRow* FCurrentPageRow = nullptr;
  int64_t FTotalHeight = 0;
  int64_t FVisibleHeight = 0;
  std::unique_ptr<TdxPageViewInfoGeneratorStateBase> FState;
  std::unique_ptr<TdxPageViewInfoGeneratorStateBase> FRetired;
  TdxFirstPageAnchor* FFirstPageAnchor;
  TdxPageGeneratorLayoutManager* FLayoutManager;
  TdxEvent FOnRowFinished;
};

class TdxPageViewInfoGeneratorRunningHeight : public TdxPageViewInfoGeneratorBase {
public:
  TdxPageViewInfoGeneratorRunningHeight(TdxPageGeneratorLayoutManager* ALayoutManager,
                                        TdxRunningHeightFirstPageAnchor* AFirstPageAnchor,
                                        TdxPageViewInfoCollection* APages);
  TdxRunningHeightFirstPageAnchor* FirstPageAnchor() const;
  // The logical height of everything processed so far above the current row.
  int64_t RunningHeight() const { return FRunningHeight; }
  void SetRunningHeight(int64_t AValue) { FRunningHeight = AValue; }

  std::unique_ptr<TdxPageViewInfoGeneratorStateBase> CreateInvisibleEmptyRowState() override;
  std::unique_ptr<TdxPageViewInfoGeneratorStateBase> CreateInvisibleRowState() override;
  std::unique_ptr<TdxPageViewInfoGeneratorStateBase> CreatePartialVisibleEmptyRowState() override;
  std::unique_ptr<TdxPageViewInfoGeneratorStateBase> CreatePartialVisibleRowState() override;

private:
  int64_t FRunningHeight = 0;
};

class TdxPageViewInfoGeneratorFirstPageOffset : public TdxPageViewInfoGeneratorBase {
public:
  TdxPageViewInfoGeneratorFirstPageOffset(TdxPageGeneratorLayoutManager* ALayoutManager,
                                          TdxFirstPageOffsetFirstPageAnchor* AFirstPageAnchor,
                                          TdxPageViewInfoCollection* APages);
  TdxFirstPageOffsetFirstPageAnchor* FirstPageAnchor() const;

  std::unique_ptr<TdxPageViewInfoGeneratorStateBase> CreateInvisibleEmptyRowState() override;
  std::unique_ptr<TdxPageViewInfoGeneratorStateBase> CreateInvisibleRowState() override;
  std::unique_ptr<TdxPageViewInfoGeneratorStateBase> CreatePartialVisibleEmptyRowState() override;
  std::unique_ptr<TdxPageViewInfoGeneratorStateBase> CreatePartialVisibleRowState() override;
};

// The object a view owns; each view kind has its own subclass.
class TdxPageViewInfoGenerator : public TdxPageGeneratorLayoutManager {
public:
  // Strategy of Reset: which anchor the next generation starts from.
  enum class TStrategy : uint8_t { RunningHeight, FirstPageOffset };

  TdxPageViewInfoGenerator(TdxRichEditView* AView, TdxRichEditViewInfo* AViewInfo);
  ~TdxPageViewInfoGenerator() override;

  int64_t TotalWidth() const { return FTotalWidth; }
  void SetTotalWidth(int64_t AValue) { FTotalWidth = AValue; }
  int64_t VisibleWidth() const { return FVisibleWidth; }
  void SetVisibleWidth(int64_t AValue) { FVisibleWidth = AValue; }
  int64_t LeftInvisibleWidth() const { return FLeftInvisibleWidth; }
  void SetLeftInvisibleWidth(int64_t AValue) { FLeftInvisibleWidth = AValue; }
  int64_t MaxPageWidth() const { return FMaxPageWidth; }
  TdxRunningHeightFirstPageAnchor* RunningHeightAnchor() const {
    return FRunningHeightAnchor.get();
  }
  TdxFirstPageOffsetFirstPageAnchor* FirstPageOffsetAnchor() const {
    return FFirstPageOffsetAnchor.get();
  }
  TdxPageViewInfoGeneratorBase* ActiveGenerator() const { return FActiveGenerator; }
  int64_t VisibleHeight() const;
  int64_t TotalHeight() const;
  int64_t TopInvisibleHeight() const;
  void SetTopInvisibleHeight(int64_t AValue);
  TdxPageViewInfoRowCollection* PageRows() const;

  virtual void CalculateWidthParameters();
  virtual int64_t GetVerticalScrollBarLargeChange() const;
  virtual bool PreProcessPage(TdxPage* APage, int32_t APageIndex);
  virtual bool ProcessPage(TdxPage* APage, int32_t APageIndex);
  virtual void Reset(TStrategy AStrategy);
  // The anchor the running generation started from.
  TStrategy ActiveStrategy() const;
  // The index of the page the running generation takes next: the pages
  // before it have been placed or counted.
  int32_t NextPageIndex() const { return FNextPageIndex; }
  // No page ever joins a row that holds one: a page's place does not
  // depend on the pages after it.
  bool PlacesOnePagePerRow(const TdxPage* APage) const;

  TdxPageViewInfoRow* GetPageRowAtPoint(const TPoint& APoint, bool AStrictSearch = true) const;
  // A generation after Reset feeds APages from the index this answers: the
  // first page of the row where the anchor lies, found in the running sums
  // of page heights; the rows above it are only counted, not placed.
  int32_t SkipPagesAboveView(TdxPageCollection* APages);
  // The generation fed the pages before ANextPageIndex: the complete pages
  // from there on lie below the view and only add their heights.
  void FinishGeneration(int32_t ANextPageIndex);
  // The rows break differently from now on: the sums are counted again.
  void ForgetPageRows();
  // The widest logical total width of the pages counted in the sums.
  int64_t WidestCountedPage();
  // The widest page of any section, as the page controller bounds it.
  void CalculateMaxPageWidth();
  void ResetAnchors();
  void OnLayoutUnitChanging(const TdxDocumentLayoutUnitConverter& AUnitConverter) override;
  void OnLayoutUnitChanged(const TdxDocumentLayoutUnitConverter& AUnitConverter) override;

protected:
  // The page controller's pages the anchor conversions count.
  virtual TdxPageCollection* ControllerPages() const;
  // Every complete page has been placed or counted.
  virtual void OnGenerationFinished() {}

private:
  void UpdateRunningHeightAnchorFromFirstPageOffset();
  void UpdateFirstPageOffsetAnchorFromRunningHeight();

  int64_t FTotalWidth = 0;
  int64_t FVisibleWidth = 0;
  int64_t FLeftInvisibleWidth = 0;
  int64_t FMaxPageWidth = 0;
  std::unique_ptr<TdxRunningHeightFirstPageAnchor> FRunningHeightAnchor;
  std::unique_ptr<TdxFirstPageOffsetFirstPageAnchor> FFirstPageOffsetAnchor;
  std::unique_ptr<TdxPageViewInfoGeneratorRunningHeight> FRunningHeightGenerator;
  std::unique_ptr<TdxPageViewInfoGeneratorFirstPageOffset> FFirstPageOffsetGenerator;
  TdxPageViewInfoGeneratorBase* FActiveGenerator = nullptr;
  // The logical height of the pages above the first-page-offset generator's
  // first row, and that row's first page, for the current generation.
  const TdxPage* FPagesAboveFirstRowPage = nullptr;
  int64_t FPagesAboveFirstRowHeight = 0;
  // Kept across generations and relayouts: the pages counted stay valid
  // while their formatting does, so a generation finds the anchor's row by
  // a binary search instead of walking every page above the view.
  std::unique_ptr<TdxPageRunningSums> FPageSums;
  int32_t FProcessedPageCount = 0;
  int32_t FNextPageIndex = 0;
};

// Rows of pages outside the visible area, one row per call, for scrolling
// by a distance that reaches beyond the laid-out rows.
class TdxInvisiblePageRowsGenerator {
public:
  TdxInvisiblePageRowsGenerator(TdxPageCollection* APages,
                                const TdxPageGeneratorLayoutManager* ASourceLayoutManager);
  TdxInvisiblePageRowsGenerator(const TdxInvisiblePageRowsGenerator&) = delete;
  TdxInvisiblePageRowsGenerator& operator=(const TdxInvisiblePageRowsGenerator&) = delete;
  ~TdxInvisiblePageRowsGenerator();

  int32_t FirstPageIndex() const { return FFirstPageIndex; }
  void SetFirstPageIndex(int32_t AValue);
  int32_t FirstInvalidPageIndex() const { return FFirstInvalidPageIndex; }
  void SetFirstInvalidPageIndex(int32_t AValue);
  TdxPageViewInfoGeneratorRunningHeight* Generator() const { return FGenerator.get(); }
  TdxPageGeneratorLayoutManager* LayoutManager() const { return FLayoutManager.get(); }

  // The next row (the generator keeps it), nil when done.
  TdxPageViewInfoRow* GenerateNextRow();

private:
  void Reset();

  TdxPageCollection* FPages;
  std::unique_ptr<TdxPageGeneratorLayoutManager> FLayoutManager;
  std::unique_ptr<TdxRunningHeightFirstPageAnchor> FAnchor;
  std::unique_ptr<TdxPageViewInfoCollection> FPageViewInfos;
  std::unique_ptr<TdxPageViewInfoGeneratorRunningHeight> FGenerator;
  int32_t FFirstPageIndex = 0;
  int32_t FFirstInvalidPageIndex = 0;
  int32_t FCurrentPageIndex = 0;
  int32_t FStep = 1;
  int32_t FProcessedPageCount = 0;
  bool FFinished = false;
  TdxPageViewInfoRow* FResult = nullptr;
};

} // namespace zendrel
