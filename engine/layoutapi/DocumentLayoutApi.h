// The entry to the layout API: page elements of the pages the layout has
// formatted, kept until the layout is invalidated, the page count, the
// search of elements by position and the text of an element. A provider
// (the editor control or the server without a window) gives it the layout
// and its events.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/CalculationMode.h"
#include "engine/layoutapi/LayoutElements.h"
#include "platform/core/Event.h"
#include "platform/threads/ManualResetEvent.h"

namespace zendrel {

class TdxBackgroundFormatter;
class TdxDocumentLayout;
class TdxPageFormattedEventArgs;

class IdxRichEditDocumentLayoutProvider {
public:
  using TPageHandler = std::function<void(void*, TdxPageFormattedEventArgs&)>;
  using TNotifyHandler = std::function<void(void*, TdxEventArgs&)>;
  using THandlerId = uint64_t;

  virtual ~IdxRichEditDocumentLayoutProvider() = default;
  virtual IInterface* Document() = 0;
  virtual TdxCalculationModeType LayoutCalculationMode() = 0;
  // Calculated when the provider calculates on request.
  virtual TdxDocumentLayout* DocumentLayout() = 0;
  // As formatted so far.
  virtual TdxDocumentLayout* ModelDocumentLayout() = 0;
  virtual THandlerId AddDocumentLayoutInvalidatedHandler(TPageHandler AHandler) = 0;
  // Raised on the layout worker.
  virtual THandlerId AddPageFormattedHandler(TPageHandler AHandler) = 0;
  virtual THandlerId AddDocumentFormattedHandler(TNotifyHandler AHandler) = 0;
  virtual void RemoveDocumentLayoutInvalidatedHandler(THandlerId AId) = 0;
  virtual void RemovePageFormattedHandler(THandlerId AId) = 0;
  virtual void RemoveDocumentFormattedHandler(THandlerId AId) = 0;
  virtual void PerformPageSecondaryFormatting(TdxPage* APage) = 0;
  // A document update is open on the calling thread: the layout waits for
  // it, so nothing may wait for the layout.
  virtual bool IsDocumentUpdateOpen() = 0;
  // Lays the document out to its end on the calling (UI) thread. The
  // worker goes on afterwards (secondary layout, packing far pages' rows).
  virtual void FormatToEnd() = 0;
  // The worker that lays out the layouts above; none without them. Reads
  // of pages, rows and boxes on the UI thread hold it suspended.
  virtual TdxBackgroundFormatter* LayoutWorker() = 0;
};

class TdxRichEditDocumentLayout {
public:
  using TPagePtr = std::shared_ptr<TdxRichEditLayoutPage>;

  explicit TdxRichEditDocumentLayout(IdxRichEditDocumentLayoutProvider* AProvider);
  TdxRichEditDocumentLayout(const TdxRichEditDocumentLayout&) = delete;
  TdxRichEditDocumentLayout& operator=(const TdxRichEditDocumentLayout&) = delete;
  virtual ~TdxRichEditDocumentLayout();

  IdxRichEditDocumentLayoutProvider* Provider() const { return FProvider; }
  IInterface* Document() const { return FProvider->Document(); }
  bool IsDocumentFormattingCompleted() const { return FIsDocumentFormattingCompleted.load(); }
  void SetIsDocumentFormattingCompleted(bool AValue) {
    FIsDocumentFormattingCompleted.store(AValue);
  }
  Event<void*, TdxPageFormattedEventArgs&>& DocumentLayoutInvalidated() {
    return FDocumentLayoutInvalidated;
  }
  Event<void*, TdxEventArgs&>& DocumentFormatted() { return FDocumentFormatted; }
  Event<void*, TdxPageFormattedEventArgs&>& PageFormatted() { return FPageFormatted; }

  // None at or past the layout's page count. A page stays the same object
  // until an invalidation drops it; a host that holds a dropped page keeps
  // it alive, and its elements then raise the stale-element error.
  TPagePtr GetPage(int32_t APageIndex);
  TPagePtr TryGetPageAsyncSynchronously(int32_t APageIndex);
  // -1 for an element under no page.
  static int32_t GetPageIndex(TdxRichEditLayoutElementBase* AElement);
  int32_t GetFormattedPageCount();
  int32_t GetPageCount();
  static String GetText(IdxRichEditLayoutElement* AElement);
  static bool IsRangeSupported(TdxRichEditLayoutType AType);
  // The last element of class AClass (or derived) on APage whose range
  // holds APosition of APieceTable; none when there is none.
  // AIsOfClass answers whether an element is of the class asked for.
  static TdxRichEditLayoutElementBase*
  GetElementFromPage(int32_t APosition,
                     const std::function<bool(TdxRichEditLayoutElementBase*)>& AIsOfClass,
                     TdxSimplePieceTable* APieceTable, TdxRichEditLayoutPage* APage);
  template <class T>
  static T* GetElementFromPage(int32_t APosition, TdxSimplePieceTable* APieceTable,
                               TdxRichEditLayoutPage* APage) {
    return static_cast<T*>(GetElementFromPage(
        APosition,
        [](TdxRichEditLayoutElementBase* AElement) {
          return dynamic_cast<T*>(AElement) != nullptr;
        },
        APieceTable, APage));
  }
  int32_t CachedPageCount() const;
  // The worker a read of AElement holds suspended (TdxWorkThreadSuspension)
  // while it reads the layout under it: on the UI thread, the worker of the
  // layout that handed out the element's page. None for a page no layout
  // handed out, and on other threads: the worker's own page-formatted
  // handlers run on the worker, which formats nothing meanwhile, and no
  // other thread can hold it. None either inside a walk of the UI thread
  // that holds it for the whole page (TdxRichEditLayoutPageState::WalkHolds).
  // Raises the stale-element error first.
  static TdxBackgroundFormatter* WorkerToHold(const TdxRichEditLayoutElementBase* AElement);

  // The errors of an asynchronous page request; there is none yet, so
  // nothing raises them. Part of the layout object's public surface.
  virtual void ThrowNullCallbackException();
  virtual void ThrowInvalidAsyncOperationException();

protected:
  TPagePtr GetPageCore(int32_t APageIndex, TdxDocumentLayout* ADocumentLayout);
  void OnDocumentLayoutInvalidated(void* ASender, TdxPageFormattedEventArgs& E);
  void OnDocumentFormatted(void* ASender, TdxEventArgs& E);
  void OnPageFormatted(void* ASender, TdxPageFormattedEventArgs& E);
  void RaiseDocumentLayoutInvalidated(TdxPageFormattedEventArgs& AArgs);
  void RaiseDocumentFormatted();
  void RaisePageFormatted(TdxPageFormattedEventArgs& AArgs);

private:
  // Marks the cached pages from AFrom on stale and drops them; under the
  // cache's lock.
  void DropPagesFrom(int32_t AFrom);
  // The provider's worker on the UI thread, else none.
  TdxBackgroundFormatter* WorkerToHold() const;

  IdxRichEditDocumentLayoutProvider* FProvider;
  // Page-formatted handlers on the worker may ask for pages while the UI
  // thread drops them.
  mutable std::mutex FPagesLock;
  std::vector<TPagePtr> FPages;
  std::atomic<bool> FIsDocumentFormattingCompleted{false};
  ManualResetEvent FDocumentFormattedResetEvent;
  Event<void*, TdxEventArgs&> FDocumentFormatted;
  Event<void*, TdxPageFormattedEventArgs&> FPageFormatted;
  Event<void*, TdxPageFormattedEventArgs&> FDocumentLayoutInvalidated;
  IdxRichEditDocumentLayoutProvider::THandlerId FInvalidatedId = 0;
  IdxRichEditDocumentLayoutProvider::THandlerId FFormattedId = 0;
  IdxRichEditDocumentLayoutProvider::THandlerId FPageFormattedId = 0;
};

} // namespace zendrel
