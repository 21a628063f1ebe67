// How work done on any thread asks for a procedure to run on the UI thread.
// The editor control keeps one updater: a deferred one that collects the
// requests while it has no window, then one that posts each request to the
// UI thread at once.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace zendrel {

// A procedure shared by reference: two references are the same procedure
// only when they refer to one closure, whatever its code.
using TdxProcedureRef = std::shared_ptr<const std::function<void()>>;

TdxProcedureRef MakeProcedureRef(std::function<void()> AProcedure);

// A request: the procedure and the object it is for.
struct TdxOwnedProcedure {
  void* Owner = nullptr;
  TdxProcedureRef ProcedureRef;

  // The same owner and the same closure object.
  friend bool operator==(const TdxOwnedProcedure& A, const TdxOwnedProcedure& B) {
    return A.Owner == B.Owner && A.ProcedureRef == B.ProcedureRef;
  }
};

class TdxBackgroundThreadUIUpdater {
public:
  virtual ~TdxBackgroundThreadUIUpdater() = default;

  virtual void UpdateUI(void* ASender, const TdxProcedureRef& AMethod) = 0;
  virtual void UpdateUI(const TdxOwnedProcedure& AUpdate) = 0;
};

// Posts each request to the UI-thread queue with the sender as its guard, so
// requests run in order and those of a guard that unsubscribed never run.
class TdxBeginInvokeBackgroundThreadUIUpdater : public TdxBackgroundThreadUIUpdater {
public:
  void UpdateUI(void* ASender, const TdxProcedureRef& AMethod) override;
  void UpdateUI(const TdxOwnedProcedure& AUpdate) override;
};

// Keeps the requests until another updater takes them over: a repeated
// request moves to the end, so each owner and procedure waits once. Freeing
// it drops what it holds. Used on the control's own thread only.
class TdxDeferredBackgroundThreadUIUpdater : public TdxBackgroundThreadUIUpdater {
public:
  void UpdateUI(void* ASender, const TdxProcedureRef& AMethod) override;
  // Requests are taken one by one through the other form; this one raises
  // the abstract-method error.
  void UpdateUI(const TdxOwnedProcedure& AUpdate) override;

  const std::vector<TdxOwnedProcedure>& Updates() const { return FUpdates; }

private:
  std::vector<TdxOwnedProcedure> FUpdates;
};

} // namespace zendrel
