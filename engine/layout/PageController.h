// Hands out the pages the rows of one piece table are laid out on: page
// bounds from the section settings, page ordinals with the blank pages odd
// and even section starts insert, and the deferred completion of pages a
// table crosses.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/DocumentModelPosition.h"
#include "platform/core/Construct.h"
#include "platform/core/Event.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentLayout;
class TdxDocumentModel;
class TdxFloatingObjectBoxList;
class TdxFloatingObjectsLayout;
class TdxPage;
class TdxPageBoundsCalculator;
class TdxPageCollection;
class TdxParagraphFrameBoxList;
class TdxParagraphFramesLayout;
class TdxPieceTable;
class TdxSection;
class TdxTablesController;
class TdxBoxHitTestCalculator;
class TdxRichEditHitTestResultCore;
struct TdxRichEditHitTestRequest;
enum class TdxRichEditLineNumberingRestart : uint8_t;
enum class TdxRichEditSectionStartType : uint8_t;

// What clearing the layout behind a changed position asks of the caller.
enum class TdxClearInvalidatedContentResult : uint8_t {
  Restart,
  RestartFromTheStartOfSection,
  NoRestart,
  ClearOnlyTableCellRows
};

class TdxPageFormattingCompleteEventArgs : public TdxEventArgs {
public:
  TdxPageFormattingCompleteEventArgs(TdxPage* APage, bool ADocumentFormattingComplete)
      : FDocumentFormattingComplete(ADocumentFormattingComplete), FPage(APage) {}
  // The page is the last one: the whole piece table is laid out.
  bool DocumentFormattingComplete() const { return FDocumentFormattingComplete; }
  TdxPage* Page() const { return FPage; }

private:
  bool FDocumentFormattingComplete;
  TdxPage* FPage;
};

using TdxPageFormattingCompleteEvent = Event<void*, TdxPageFormattingCompleteEventArgs&>;

struct TdxCalculatePageOrdinalResult {
  int32_t PageOrdinal = 0;
  // Blank pages inserted before this page so far, over the whole document.
  int32_t SkippedPageCount = 0;
};

class TdxPageController {
public:
  // Created with Construct<T>(layout, ...). Uses the given layouts of floating objects and frames,
  // or makes (and then frees) its own when none is given.
  TdxPageController(ConstructKey AKey, TdxDocumentLayout* ADocumentLayout,
                    TdxFloatingObjectsLayout* AFloatingObjectsLayout = nullptr,
                    TdxParagraphFramesLayout* AParagraphFramesLayout = nullptr);
  TdxPageController(const TdxPageController&) = delete;
  TdxPageController& operator=(const TdxPageController&) = delete;
  virtual ~TdxPageController();
  // Makes the page bounds calculator, which views choose.
  virtual void AfterConstruction();

  TdxDocumentLayout* DocumentLayout() const { return FDocumentLayout; }
  int32_t PageCount() const;
  TdxFloatingObjectsLayout* FloatingObjectsLayout() const { return FFloatingObjectsLayout; }
  TdxParagraphFramesLayout* ParagraphFramesLayout() const { return FParagraphFramesLayout; }
  const TRect& PageClientBounds() const { return FPageClientBounds; }
  const TRect& PageBounds() const { return FPageBounds; }
  // Where the page areas are cut from: the client bounds as the header
  // and footer of the current page left them.
  const TRect& CurrentPageClientBounds() const { return FCurrentPageClientBounds; }
  void SetCurrentPageClientBounds(const TRect& AValue) { FCurrentPageClientBounds = AValue; }
  TdxRichEditSectionStartType NextPageOrdinalType() const { return FNextPageOrdinalType; }
  TdxPageBoundsCalculator* PageBoundsCalculator() const { return FPageBoundsCalculator.get(); }
  int32_t PageLastRunIndex() const { return FPageLastRunIndex; }
  bool NextSection() const { return FNextSection; }
  void SetNextSection(bool AValue) { FNextSection = AValue; }
  bool TableStarted() const { return FTableStarted; }

  TdxPageFormattingCompleteEvent& PageFormattingStarted() { return FOnPageFormattingStarted; }
  TdxPageFormattingCompleteEvent& PageFormattingComplete() { return FOnPageFormattingComplete; }
  TdxEvent& FloatingObjectsLayoutChanged() { return FOnFloatingObjectsLayoutChanged; }
  TdxEvent& PageCountChanged() { return FOnPageCountChanged; }
  TdxEvent& ParagraphFramesLayoutChanged() { return FOnParagraphFramesLayoutChanged; }

  virtual void FormatHeader(TdxPage*, bool) {}
  virtual void FormatFooter(TdxPage*, bool) {}
  virtual TdxSection* CurrentSection() const { return FCurrentSection; }
  virtual int32_t CurrentSectionIndex() const { return FCurrentSectionIndex; }
  virtual void SetCurrentSectionIndex(int32_t AValue) { FCurrentSectionIndex = AValue; }
  virtual bool FirstPageOfSection() const { return FFirstPageOfSection; }
  virtual TdxPageCollection* Pages() const;
  virtual TdxPieceTable* GetPieceTable() const;
  virtual TdxDocumentModel* GetDocumentModel() const;
  TdxPieceTable* PieceTable() const { return GetPieceTable(); }
  TdxDocumentModel* DocumentModel() const { return GetDocumentModel(); }
  // Nothing asks this yet (pages know their own parity); part of the
  // controller's surface.
  virtual bool IsLastPageEven() const;
  // Appends to ATarget the boxes of ASource that belong to another piece
  // table or are anchored at a run up to ALastRunIndex, by z-order.
  virtual void AppendFloatingObjects(const TdxFloatingObjectBoxList& ASource,
                                     TdxFloatingObjectBoxList& ATarget, int32_t ALastRunIndex);
  // The frames of another piece table or anchored at a run up to
  // ALastRunIndex: a frame placed before a restart that sent its paragraph
  // to the next page belongs there.
  virtual void AppendParagraphFrames(const TdxParagraphFramesLayout& ASource,
                                     TdxParagraphFrameBoxList& ATarget, int32_t ALastRunIndex);
  virtual void PageContentFormattingComplete(TdxPage* APage);
  virtual void RaisePageFormattingStarted(TdxPage* APage);
  virtual void RaisePageFormattingComplete(TdxPage* APage);
  virtual void RaisePageCountChanged();
  virtual void RaiseParagraphFramesLayoutChanged();
  virtual void RaiseFloatingObjectsLayoutChanged();
  virtual void Reset(bool AKeepFloatingObjects);
  // ALeaveTable tells whether the open table was left.
  virtual TdxClearInvalidatedContentResult ClearInvalidatedContentFromTheStartOfRowAtCurrentPage(
      const TdxFormatterPosition& APos, int32_t AParagraphIndex, bool AKeepFloatingObjects,
      TdxTablesController* ATablesController, bool AEmptyCurrentRow, bool& ALeaveTable);
  virtual TdxClearInvalidatedContentResult ClearInvalidatedContent(const TdxFormatterPosition& APos,
                                                                   int32_t AParagraphIndex,
                                                                   bool AKeepFloatingObjects,
                                                                   bool AEmptyCurrentRow);
  // True when the last page leaves floating objects behind.
  virtual bool CompleteCurrentPageFormatting();
  virtual void CorrectLastPageOrdinal(int32_t AParagraphIndex, int32_t APageIndex);
  virtual void BeginNextSectionFormatting(int32_t ASectionIndex);
  virtual void RestartFormattingFromTheStartOfSection();
  virtual TRect CalculatePageBounds(TdxSection* ASection);
  virtual void RestartFormattingFromTheMiddleOfSectionCore(TdxSection* ASection);
  virtual void RestartFormattingFromTheMiddleOfSection(TdxSection* ASection);
  virtual void RestartFormattingFromTheStartOfRowAtCurrentPage() {}
  virtual TdxPage* GetNextPage(bool AKeepFloatingObjects);
  virtual TdxCalculatePageOrdinalResult CalculatePageOrdinal(bool AFirstPageOfSection);
  virtual TdxCalculatePageOrdinalResult CalculatePageOrdinalCore(int32_t APreviousPageOrdinal,
                                                                 int32_t ANumSkippedPages,
                                                                 bool AFirstPageOfSection);
  // A new page, not yet in Pages.
  virtual TdxPage* GetNextPageCore();
  virtual void ApplySectionStart(TdxSection* ASection);
  virtual TdxRichEditSectionStartType CalculateNextPageOrdinalType(TdxSection* ASection);
  virtual void FinalizePagePrimaryFormatting(TdxPage* APage, bool ADocumentEnded);
  virtual bool AppendFloatingObjectsToPage(TdxPage* APage, bool ADocumentEnded);
  virtual void ClearFloatingObjectsLayout();
  virtual void ClearParagraphFramesLayout();
  virtual void ApplyExistingHeaderAreaBounds(TdxPage*) {}
  virtual void ApplyExistingFooterAreaBounds(TdxPage*) {}
  virtual std::unique_ptr<TdxPageBoundsCalculator> CreatePageBoundsCalculator() = 0;
  // The calculator of this controller's kind of page over one request and
  // its result (not owned); the rows controller looks for the text a
  // floating object covers with it, the views hit-test their pages with it.
  virtual std::unique_ptr<TdxBoxHitTestCalculator>
  CreateHitTestCalculator(const TdxRichEditHitTestRequest& ARequest,
                          TdxRichEditHitTestResultCore* AResult) = 0;

  void SetPageLastRunIndex(int32_t ARunIndex);
  // A new page lifts the limit itself, so nothing calls this yet; it stays
  // beside the setter.
  void ResetPageLastRunIndex();
  void RemoveLastPage();
  void SetFloatingObjectsLayout(TdxFloatingObjectsLayout* ALayout);
  void BeginTableFormatting();
  void EndTableFormatting();

private:
  // The note counters of the section that restart at ARestart start over.
  void ApplyNoteCounterRestart(TdxSection* ASection, TdxRichEditLineNumberingRestart ARestart);
  bool IsSectionMarkVisible(TdxSection* ASection) const;
  void ReturnPageObjectsToLayouts(TdxPage* APage);

  TdxSection* FCurrentSection = nullptr;
  TdxDocumentLayout* FDocumentLayout;
  TdxFloatingObjectsLayout* FFloatingObjectsLayout;
  TRect FPageClientBounds;
  TdxRichEditSectionStartType FNextPageOrdinalType{};
  bool FFirstPageOfSection = false;
  bool FTableStarted = false;
  int32_t FCurrentSectionIndex = -1;
  std::unique_ptr<TdxPageBoundsCalculator> FPageBoundsCalculator;
  TdxParagraphFramesLayout* FParagraphFramesLayout;
  TRect FCurrentPageClientBounds;
  TRect FPageBounds;
  TdxPageFormattingCompleteEvent FOnPageFormattingStarted;
  TdxPageFormattingCompleteEvent FOnPageFormattingComplete;
  TdxEvent FOnFloatingObjectsLayoutChanged;
  TdxEvent FOnPageCountChanged;
  TdxEvent FOnParagraphFramesLayoutChanged;
  int32_t FPageLastRunIndex = MaxInt;
  int32_t FPagesBeforeTable = 0;
  bool FNextSection = false;
  std::unique_ptr<TdxFloatingObjectsLayout> FOwnFloatingObjectsLayout;
  std::unique_ptr<TdxParagraphFramesLayout> FOwnParagraphFramesLayout;
};

} // namespace zendrel
