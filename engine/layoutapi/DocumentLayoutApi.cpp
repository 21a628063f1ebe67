/*
 * Keeps page elements for the pages of the provider's layout and passes the provider's events on
 * to its own listeners. A page request suspends the layout worker when it comes from the UI
 * thread, checks the index against the layout and then fills the cache up to that page under
 * FPagesLock. An invalidation marks the cached pages from its index on stale and drops them, so
 * the next request builds new ones. The completed flag and the reset event tell GetPageCount
 * whether it can count at once or has to wait for the end of formatting.
 */
#include "engine/layoutapi/DocumentLayoutApi.h"

#include "engine/base/EventArgs.h"
#include "engine/base/Exceptions.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layoutapi/LayoutVisitor.h"
#include "platform/threads/UIThread.h"

namespace zendrel {

namespace {

// A page leaves its layout when the layout drops it (it is stale then).
void ForgetPageOwner(TdxRichEditLayoutPage* APage) {
  // A host may keep the page alive longer than the layout, so the pointer back must not remain.
  APage->PageState()->Owner.store(nullptr);
}

} // namespace

TdxRichEditDocumentLayout::TdxRichEditDocumentLayout(IdxRichEditDocumentLayoutProvider* AProvider)
    : FProvider(AProvider) {
  FInvalidatedId = FProvider->AddDocumentLayoutInvalidatedHandler(
      [this](void* ASender, TdxPageFormattedEventArgs& E) {
        OnDocumentLayoutInvalidated(ASender, E);
      });
  FFormattedId = FProvider->AddDocumentFormattedHandler(
      [this](void* ASender, TdxEventArgs& E) { OnDocumentFormatted(ASender, E); });
  FPageFormattedId = FProvider->AddPageFormattedHandler(
      [this](void* ASender, TdxPageFormattedEventArgs& E) { OnPageFormatted(ASender, E); });
}

TdxRichEditDocumentLayout::~TdxRichEditDocumentLayout() {
  // The handlers capture this, so they go first; after that the pages are marked stale, since
  // hosts may still share them.
  FProvider->RemoveDocumentLayoutInvalidatedHandler(FInvalidatedId);
  FProvider->RemoveDocumentFormattedHandler(FFormattedId);
  FProvider->RemovePageFormattedHandler(FPageFormattedId);
  std::lock_guard<std::mutex> guard(FPagesLock);
  for (const TPagePtr& page : FPages) {
    page->MarkStale();
    ForgetPageOwner(page.get());
  }
}

TdxBackgroundFormatter* TdxRichEditDocumentLayout::WorkerToHold() const {
  return IsUIThread() ? FProvider->LayoutWorker() : nullptr;
}

TdxBackgroundFormatter*
TdxRichEditDocumentLayout::WorkerToHold(const TdxRichEditLayoutElementBase* AElement) {
  AElement->CheckValid();
  const TdxRichEditLayoutPageState* state = AElement->PageState();
  // Inside a walk that holds the worker the read needs no hold of its own:
  // only the UI thread walks holding one, and on another thread a read holds
  // nothing anyway.
  if (!state || state->WalkHolds.load(std::memory_order_relaxed) > 0)
    return nullptr;
  const TdxRichEditDocumentLayout* owner = state->Owner.load();
  if (!owner || !IsUIThread())
    return nullptr;
  // A layout is destroyed on the UI thread, which this is, and takes its
  // pages out first.
  return owner->WorkerToHold();
}

int32_t TdxRichEditDocumentLayout::CachedPageCount() const {
  std::lock_guard<std::mutex> guard(FPagesLock);
  return static_cast<int32_t>(FPages.size());
}

TdxRichEditDocumentLayout::TPagePtr TdxRichEditDocumentLayout::GetPage(int32_t APageIndex) {
  FProvider->LayoutCalculationMode();
  const TdxWorkThreadSuspension held(WorkerToHold());
  TdxDocumentLayout* layout = FProvider->DocumentLayout();
  if (!layout || APageIndex < 0 || APageIndex >= layout->Pages()->Count())
    return nullptr;
  return GetPageCore(APageIndex, layout);
}

TdxRichEditDocumentLayout::TPagePtr
TdxRichEditDocumentLayout::GetPageCore(int32_t APageIndex, TdxDocumentLayout* ADocumentLayout) {
  // Both callers here suspend the worker before they come. Taking this lock first could block for
  // good, because a page handler on the worker may be waiting for the same lock.
  std::lock_guard<std::mutex> guard(FPagesLock);
  TdxPageCollection* pages = ADocumentLayout->Pages();
  // A provider that made a new layout without an invalidation notice (a
  // change of calculation mode) leaves pages of the old one behind.
  if (APageIndex < static_cast<int32_t>(FPages.size()) &&
      FPages[APageIndex]->ModelPage() != pages->GetItem(APageIndex)) {
    // The search needs no bound, as the page at APageIndex is known to differ. With five pages
    // cached and pages 3 and 4 replaced, a request for 4 stops at 3; both are dropped here and
    // made again below.
    int32_t from = 0;
    while (FPages[from]->ModelPage() == pages->GetItem(from))
      ++from;
    DropPagesFrom(from);
  }
  // The cache has no gaps: entry i is page i. With two pages cached, a request for page 5 makes 2,
  // 3, 4 and 5.
  for (int32_t i = static_cast<int32_t>(FPages.size()); i <= APageIndex; ++i) {
    FPages.push_back(std::make_shared<TdxRichEditLayoutPage>(pages->GetItem(i), Document()));
    FPages.back()->PageState()->Owner.store(this);
  }
  return FPages[APageIndex];
}

TdxRichEditDocumentLayout::TPagePtr
TdxRichEditDocumentLayout::TryGetPageAsyncSynchronously(int32_t APageIndex) {
  if (APageIndex < 0)
    return nullptr;
  {
    // A cached page needs neither the layout nor the worker. The lock ends with this block, before
    // the suspension below.
    std::lock_guard<std::mutex> guard(FPagesLock);
    if (APageIndex < static_cast<int32_t>(FPages.size()))
      return FPages[APageIndex];
  }
  // The worker may lay out and pack pages as soon as the secondary
  // formatting below lets it go: the pages are read while it is held.
  const TdxWorkThreadSuspension held(WorkerToHold());
  TdxDocumentLayout* layout = FProvider->ModelDocumentLayout();
  if (!layout || APageIndex >= layout->Pages()->Count())
    return nullptr;
  TdxPage* page = layout->Pages()->GetItem(APageIndex);
  // A page without its primary formatting counts as not there yet; a missing secondary pass is
  // made up for on the spot.
  if (!page->PrimaryFormattingComplete())
    return nullptr;
  if (!page->SecondaryFormattingComplete())
    FProvider->PerformPageSecondaryFormatting(page);
  return GetPageCore(APageIndex, layout);
}

int32_t TdxRichEditDocumentLayout::GetPageIndex(TdxRichEditLayoutElementBase* AElement) {
  if (!AElement)
    return -1;
  // GetParentByType starts at the parent, so a page passed in itself needs its own test.
  auto* page = dynamic_cast<TdxRichEditLayoutPage*>(AElement);
  if (!page)
    page = AElement->GetParentByType<TdxRichEditLayoutPage>();
  return page ? page->Index() : -1;
}

int32_t TdxRichEditDocumentLayout::GetFormattedPageCount() {
  const TdxWorkThreadSuspension held(WorkerToHold());
  TdxDocumentLayout* layout = FProvider->ModelDocumentLayout();
  return layout ? layout->Pages()->Count() : 0;
}

int32_t TdxRichEditDocumentLayout::GetPageCount() {
  if (FProvider->LayoutCalculationMode() == TdxCalculationModeType::Manual) {
    const TdxWorkThreadSuspension held(WorkerToHold());
    TdxDocumentLayout* layout = FProvider->DocumentLayout();
    return layout ? layout->Pages()->Count() : 0;
  }
  // The reset event is set by OnDocumentFormatted, so another thread sleeps until the whole
  // document is laid out.
  if (!IsDocumentFormattingCompleted()) {
    // The layout waits while an update is open, and on the UI thread
    // nothing would bring the notice: lay out here instead of waiting.
    if (FProvider->IsDocumentUpdateOpen())
      RaiseInvalidOperation(u"The page count cannot be calculated while a document update is open");
    if (IsUIThread())
      FProvider->FormatToEnd();
    else
      FDocumentFormattedResetEvent.Wait();
  }
  return GetFormattedPageCount();
}

String TdxRichEditDocumentLayout::GetText(IdxRichEditLayoutElement* AElement) {
  TdxRichEditTextCollectorVisitor visitor;
  visitor.Visit(AElement);
  return visitor.Text();
}

bool TdxRichEditDocumentLayout::IsRangeSupported(TdxRichEditLayoutType AType) {
  using T = TdxRichEditLayoutType;
  // The types without a range are listed; a new type counts as having one unless it is added here.
  switch (AType) {
  case T::Page:
  case T::FloatingPicture:
  case T::NumberingListMarkBox:
  case T::NumberingListWithSeparatorBox:
  case T::BookmarkStartBox:
  case T::BookmarkEndBox:
  case T::RangePermissionStartBox:
  case T::RangePermissionEndBox:
  case T::CommentStartBox:
  case T::CommentEndBox:
  case T::LineNumberBox:
  case T::ParagraphFrameBox:
    return false;
  default:
    return true;
  }
}

TdxRichEditLayoutElementBase* TdxRichEditDocumentLayout::GetElementFromPage(
    int32_t APosition, const std::function<bool(TdxRichEditLayoutElementBase*)>& AIsOfClass,
    TdxSimplePieceTable* APieceTable, TdxRichEditLayoutPage* APage) {
  if (!APage)
    return nullptr;
  TdxRichEditLayoutElementSearcher searcher(APosition, APieceTable, AIsOfClass);
  searcher.Visit(APage);
  return searcher.FoundElement();
}

void TdxRichEditDocumentLayout::ThrowNullCallbackException() {
  RaiseInvalidArgument(u"callback", u"nil");
}

void TdxRichEditDocumentLayout::ThrowInvalidAsyncOperationException() {
  RaiseInvalidOperation(u"Cannot obtain the page because the layout is not calculated. Set "
                        u"LayoutCalculationMode to Automatic to perform calculation.");
}

void TdxRichEditDocumentLayout::OnDocumentLayoutInvalidated(void*, TdxPageFormattedEventArgs& E) {
  // Reset before the flag is cleared: otherwise a thread in GetPageCount could see the cleared
  // flag and pass through an event still set from the last formatting.
  FDocumentFormattedResetEvent.Reset();
  {
    // The lock is released before the listeners run, since one of them may ask for a page and the
    // mutex is not recursive.
    std::lock_guard<std::mutex> guard(FPagesLock);
    // A negative index drops the whole cache.
    DropPagesFrom(std::max(0, E.PageIndex()));
  }
  RaiseDocumentLayoutInvalidated(E);
}

void TdxRichEditDocumentLayout::DropPagesFrom(int32_t AFrom) {
  while (static_cast<int32_t>(FPages.size()) > AFrom) {
    FPages.back()->MarkStale();
    ForgetPageOwner(FPages.back().get());
    FPages.pop_back();
  }
}

void TdxRichEditDocumentLayout::RaiseDocumentLayoutInvalidated(TdxPageFormattedEventArgs& AArgs) {
  SetIsDocumentFormattingCompleted(false);
  FDocumentLayoutInvalidated.Invoke(this, AArgs);
}

void TdxRichEditDocumentLayout::OnDocumentFormatted(void*, TdxEventArgs&) {
  FDocumentFormattedResetEvent.Set();
  RaiseDocumentFormatted();
}

void TdxRichEditDocumentLayout::RaiseDocumentFormatted() {
  // The flag goes up before the listeners run, so a GetPageCount from one of them does not wait.
  SetIsDocumentFormattingCompleted(true);
  TdxEventArgs args;
  FDocumentFormatted.Invoke(this, args);
}

void TdxRichEditDocumentLayout::OnPageFormatted(void*, TdxPageFormattedEventArgs& E) {
  RaisePageFormatted(E);
}

void TdxRichEditDocumentLayout::RaisePageFormatted(TdxPageFormattedEventArgs& AArgs) {
  FPageFormatted.Invoke(this, AArgs);
}

} // namespace zendrel
