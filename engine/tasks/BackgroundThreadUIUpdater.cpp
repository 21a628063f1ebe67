/*
 * Posts a procedure to the UI-thread queue at once, or collects it in a list without running it.
 */
#include "engine/tasks/BackgroundThreadUIUpdater.h"

#include <algorithm>

#include "platform/core/CoreExceptions.h"
#include "platform/threads/UIThread.h"

namespace zendrel {

TdxProcedureRef MakeProcedureRef(std::function<void()> AProcedure) {
  return std::make_shared<const std::function<void()>>(std::move(AProcedure));
}

void TdxBeginInvokeBackgroundThreadUIUpdater::UpdateUI(void* ASender,
                                                       const TdxProcedureRef& AMethod) {
  // Drops an empty std::function as well as a null reference, since calling one would throw on the
  // UI thread.
  if (!AMethod || !*AMethod)
    return;
  // The lambda holds its own reference, so the closure outlives the caller's.
  UIThreadQueue::Instance().EnqueueInvokeInUIThread(ASender, [AMethod] { (*AMethod)(); });
}

void TdxBeginInvokeBackgroundThreadUIUpdater::UpdateUI(const TdxOwnedProcedure& AUpdate) {
  UpdateUI(AUpdate.Owner, AUpdate.ProcedureRef);
}

void TdxDeferredBackgroundThreadUIUpdater::UpdateUI(void* ASender, const TdxProcedureRef& AMethod) {
  TdxOwnedProcedure update{ASender, AMethod};
  // With A and B waiting, another A leaves B, A; one search suffices because no pair is ever
  // stored twice.
  auto found = std::find(FUpdates.begin(), FUpdates.end(), update);
  if (found != FUpdates.end())
    FUpdates.erase(found);
  FUpdates.push_back(std::move(update));
}

void TdxDeferredBackgroundThreadUIUpdater::UpdateUI(const TdxOwnedProcedure&) {
  RaiseAbstractError();
}

} // namespace zendrel
