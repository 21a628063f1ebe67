// The pipeline that lays out the paragraphs of one piece table into pages,
// page areas, columns and rows: it owns the page, page-area, column and rows
// controllers of one view (made by the view's factories), relays the page
// controller's events, completes pages, keeps the page count, and clears the
// layout behind a change so formatting can go on from the changed paragraph.
//
// Not thread-safe: whoever holds the background formatter's token (the
// layout worker, or the UI thread while the worker is suspended) drives it,
// and the events are raised on that thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/layout/PageController.h"
#include "engine/model/DocumentModelPosition.h"
#include "platform/core/Event.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TdxBeginNextSectionFormattingEventArgs;
class TdxColumnController;
class TdxCustomDocumentModel;
class TdxDocumentLayout;
class TdxFloatingObjectsLayout;
class TdxPage;
class TdxPageAreaController;
class TdxParagraphFramesLayout;
class TdxPieceTable;
class TdxRowsController;
class TdxSimpleParagraph;

class TdxResetSecondaryFormattingForPageArgs : public TdxEventArgs {
public:
  TdxResetSecondaryFormattingForPageArgs(TdxPage* APage, int32_t APageIndex)
      : FPage(APage), FPageIndex(APageIndex) {}
  TdxPage* Page() const { return FPage; }
  int32_t PageIndex() const { return FPageIndex; }

private:
  TdxPage* FPage;
  int32_t FPageIndex;
};

using TdxResetSecondaryFormattingForPageEvent =
    Event<void*, TdxResetSecondaryFormattingForPageArgs&>;

class TdxDocumentFormattingController {
public:
  // Created with Construct<T>(...): the controllers come from the view's
  // factories, then the layout is reset once.
  TdxDocumentFormattingController(ConstructKey AKey, TdxDocumentLayout* ADocumentLayout,
                                  TdxPieceTable* APieceTable,
                                  TdxFloatingObjectsLayout* AFloatingObjectsLayout = nullptr,
                                  TdxParagraphFramesLayout* AParagraphFramesLayout = nullptr);
  TdxDocumentFormattingController(const TdxDocumentFormattingController&) = delete;
  TdxDocumentFormattingController& operator=(const TdxDocumentFormattingController&) = delete;
  // The rows, page-area and page controllers, then the column controller.
  virtual ~TdxDocumentFormattingController();
  virtual void AfterConstruction();

  TdxDocumentLayout* DocumentLayout() const { return FDocumentLayout; }
  TdxCustomDocumentModel* DocumentModel() const;
  TdxPieceTable* PieceTable() const { return FPieceTable; }
  TdxPageController* PageController() const { return FPageController.get(); }
  TdxPageAreaController* PageAreaController() const { return FPageAreaController.get(); }
  TdxColumnController* ColumnController() const { return FColumnController.Get(); }
  // Releases the old controller and takes a reference on the new one.
  void SetColumnController(TdxColumnController* AValue);
  TdxRowsController* RowsController() const { return FRowsController.get(); }
  int32_t PageCount() const;
  TdxFloatingObjectsLayout* FloatingObjectsLayout() const { return FFloatingObjectsLayout; }
  TdxParagraphFramesLayout* ParagraphFramesLayout() const { return FParagraphFramesLayout; }

  TdxPageFormattingCompleteEvent& PageFormattingStarted() { return FOnPageFormattingStarted; }
  TdxPageFormattingCompleteEvent& PageFormattingComplete() { return FOnPageFormattingComplete; }
  TdxEvent& PageCountChanged() { return FOnPageCountChanged; }
  TdxResetSecondaryFormattingForPageEvent& ResetSecondaryFormattingForPage() {
    return FOnResetSecondaryFormattingForPage;
  }

  // Starts the layout over from the first paragraph.
  void Reset(bool AKeepFloatingObjects);
  // Keeps the layout before the changed paragraph and restarts the
  // controllers there. AFrom becomes the visible position used; the answer
  // is where secondary layout must be redone from.
  TdxDocumentModelPosition ResetFrom(TdxDocumentModelPosition& AFrom, bool AKeepFloatingObjects);
  void ResetFromTheStartOfRowAtCurrentPage(const TdxDocumentModelPosition& AFrom,
                                           bool AKeepFloatingObjects, bool AForceRestart);
  TdxClearInvalidatedContentResult ClearInvalidatedContent(const TdxDocumentModelPosition& AFrom,
                                                           bool ARoundToParagraphBoundary,
                                                           bool AKeepFloatingObjects);
  TdxClearInvalidatedContentResult
  ClearInvalidatedContentFromTheStartOfRowAtCurrentPage(const TdxDocumentModelPosition& AFrom,
                                                        bool ARoundToParagraphBoundary,
                                                        bool AKeepFloatingObjects);
  TdxDocumentModelPosition CleanupEmptyBoxes(const TdxDocumentModelPosition& AFrom);
  TdxDocumentModelPosition CleanupEmptyBoxesForCurrentPage(const TdxDocumentModelPosition& AFrom);
  void RestartFormattingFromTheStartOfSection();
  void RestartFormattingFromTheMiddleOfSection();
  void
  RestartFormattingFromTheStartOfRowAtCurrentPage(TdxClearInvalidatedContentResult AClearResult,
                                                  const TdxDocumentModelPosition& AFrom);
  TdxDocumentModelPosition EnsurePositionVisible(const TdxDocumentModelPosition& APos);
  // A position at or before APos where layout can start again as a
  // fresh layout reaches it: see the definition.
  TdxDocumentModelPosition
  EnsureNoLaterObjectShapedEarlierRows(const TdxDocumentModelPosition& APos);
  // The start of the paragraph, or of the outermost table around it.
  TdxDocumentModelPosition TopLevelParagraphStart(int32_t AParagraphIndex) const;
  TdxDocumentModelPosition EnsureRunVisible(const TdxDocumentModelPosition& APos);
  TdxDocumentModelPosition EnsureParagraphVisible(const TdxDocumentModelPosition& APos);
  bool PositionSectionBreakAfterParagraphBreak(TdxSimpleParagraph* AParagraph, int32_t ARunIndex);
  TdxFormatterPosition CreateFormatterPosition(const TdxDocumentModelPosition& AFrom,
                                               bool ARoundToParagraphBoundary);
  void BeginNextSectionFormatting(int32_t ASectionIndex);
  // Stores the document's page count in the layout (the UI thread copies it
  // into the model) and brings the pages' NumPages up to date: at most once
  // per 101 calls while primary formatting runs, always at its end.
  void SetPageCount(int32_t APageCount, bool APrimaryFormattingFinished);
  virtual void NotifyDocumentFormattingComplete();
  void OnParagraphFormattingComplete(int32_t) {}
  // Pages a change cut off are freed a few at a time as formatting goes
  // on, so that laying out again from the change does not wait for them.
  int32_t DiscardedPageCount() const { return static_cast<int32_t>(FDiscardedPages.size()); }
  // Frees up to ACount of them.
  void ReleaseDiscardedPages(int32_t ACount);

  void RaisePageFormattingStarted(TdxPage* APage);
  void RaisePageFormattingComplete(TdxPage* APage, bool ADocumentFormattingComplete);
  void RaisePageCountChanged();
  void RaiseResetSecondaryFormattingForPage(TdxPage* APage, int32_t APageIndex);

protected:
  virtual std::unique_ptr<TdxPageController> CreatePageController() = 0;
  virtual std::unique_ptr<TdxPageAreaController> CreatePageAreaController();
  virtual RefPtr<TdxColumnController> CreateColumnController() = 0;
  virtual std::unique_ptr<TdxRowsController> CreateRowController() = 0;

private:
  void OnPageFormattingStarted(void* ASender, TdxPageFormattingCompleteEventArgs& AArgs);
  void OnPageFormattingComplete(void* ASender, TdxPageFormattingCompleteEventArgs& AArgs);
  void OnPageCountChanged(void* ASender, TdxEventArgs& AArgs);
  void OnFloatingObjectsLayoutChanged(void* ASender, TdxEventArgs& AArgs);
  void OnParagraphFramesLayoutChanged(void* ASender, TdxEventArgs& AArgs);
  void OnBeginNextSectionFormatting(void* ASender, TdxBeginNextSectionFormattingEventArgs& AArgs);
  void ClearInvalidatedContentCore(const TdxFormatterPosition& APos, int32_t AParagraphIndex);
  // Completes the page's primary formatting and stores the count it gives.
  void CompletePage(TdxPage* APage, bool ADocumentEnded);
  bool IsRunVisible(int32_t ARunIndex) const;
  // Takes the pages after the one that holds APos out of the layout, freed
  // later by ReleaseDiscardedPages.
  void DiscardPagesAfter(const TdxFormatterPosition& APos);
  // The same for the pages from AKeep on, without the page count event.
  void DiscardPages(int32_t AKeep);

  TdxDocumentLayout* FDocumentLayout;
  TdxPieceTable* FPieceTable;
  std::unique_ptr<TdxPageController> FPageController;
  std::unique_ptr<TdxRowsController> FRowsController;
  std::unique_ptr<TdxPageAreaController> FPageAreaController;
  RefPtr<TdxColumnController> FColumnController;
  TdxFloatingObjectsLayout* FFloatingObjectsLayout;
  TdxParagraphFramesLayout* FParagraphFramesLayout;
  int32_t FPageCountSinceLastResetSecondaryFormatting = 0;
  std::vector<RefPtr<TdxPage>> FDiscardedPages;
  TdxEvent FOnPageCountChanged;
  TdxResetSecondaryFormattingForPageEvent FOnResetSecondaryFormattingForPage;
  TdxPageFormattingCompleteEvent FOnPageFormattingStarted;
  TdxPageFormattingCompleteEvent FOnPageFormattingComplete;
};

} // namespace zendrel
