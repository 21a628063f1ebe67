#include "engine/base/BatchUpdateHelper.h"

#include <exception>

#include "engine/base/Exceptions.h"

namespace zendrel {

namespace {

// Sets a flag for the length of a scope, also when an exception passes.
class TOverlapScope {
public:
  explicit TOverlapScope(bool& AFlag) : FFlag(AFlag) { FFlag = true; }
  ~TOverlapScope() { FFlag = false; }
  TOverlapScope(const TOverlapScope&) = delete;
  TOverlapScope& operator=(const TOverlapScope&) = delete;

private:
  bool& FFlag;
};

} // namespace

TdxBatchUpdateHelper::TdxBatchUpdateHelper(IdxBatchUpdateHandler* ABatchUpdateHandler,
                                           TLifetimeStrategy ALifetimeStrategy)
    : FBatchUpdateHandler(ABatchUpdateHandler), FLifetimeStrategy(ALifetimeStrategy) {
  if (!ABatchUpdateHandler)
    RaiseInvalidArgumentObject(u"ABatchUpdateHandler", nullptr);
}

TdxBatchUpdateHelper::~TdxBatchUpdateHelper() = default;

void TdxBatchUpdateHelper::BeginUpdate() {
  if (FOverlappedTransaction)
    return;
  const bool first = !IsUpdateLocked();
  if (first) {
    TOverlapScope overlap(FOverlappedTransaction);
    FBatchUpdateHandler->OnFirstBeginUpdate();
  }
  // The outermost OnBeginUpdate still sees a count of 0.
  try {
    FBatchUpdateHandler->OnBeginUpdate();
  } catch (...) {
    // A raising begin opened no level of its own, but the first begin has
    // opened the batch: close it again, or the owner keeps what it opened
    // with no level left to close it. The begin's error is the one to report.
    if (first)
      try {
        CloseLastLevel(&IdxBatchUpdateHandler::OnLastCancelUpdate);
      } catch (...) {
      }
    throw;
  }
  ++FSuspendUpdateCount;
}

void TdxBatchUpdateHelper::EndUpdate() {
  CloseLevel(&IdxBatchUpdateHandler::OnEndUpdate, &IdxBatchUpdateHandler::OnLastEndUpdate);
}

void TdxBatchUpdateHelper::CancelUpdate() {
  CloseLevel(&IdxBatchUpdateHandler::OnCancelUpdate, &IdxBatchUpdateHandler::OnLastCancelUpdate);
}

void TdxBatchUpdateHelper::CloseLevel(TCallback AOnClose, TCallback AOnLastClose) {
  if (FOverlappedTransaction || FSuspendUpdateCount == 0)
    return;
  // A raising close call-back still closes its level, and the last one still
  // ends the batch: otherwise the owner would stay locked for good. Its
  // error is reported once the level is closed, before a later one.
  std::exception_ptr closeError;
  try {
    (FBatchUpdateHandler.Get()->*AOnClose)();
  } catch (...) {
    closeError = std::current_exception();
  }
  --FSuspendUpdateCount;
  if (FSuspendUpdateCount == 0) {
    try {
      CloseLastLevel(AOnLastClose);
    } catch (...) {
      if (!closeError)
        throw;
    }
  }
  if (closeError)
    std::rethrow_exception(closeError);
}

void TdxBatchUpdateHelper::CloseLastLevel(TCallback AOnLastClose) {
  if (FLifetimeStrategy == TLifetimeStrategy::Persistent) {
    // A raising call-back must not leave the helper overlapped for good: it
    // would ignore every later update.
    TOverlapScope overlap(FOverlappedTransaction);
    (FBatchUpdateHandler.Get()->*AOnLastClose)();
    return;
  }
  // The owner frees this helper inside the call-back (and with it the
  // helper's reference to the handler): keep the handler alive for the call
  // and touch no member afterwards. The helper stays overlapped until then.
  IntfPtr<IdxBatchUpdateHandler> handler = FBatchUpdateHandler;
  FOverlappedTransaction = true;
  (handler.Get()->*AOnLastClose)();
}

TdxBatchInitUpdateHandler::TdxBatchInitUpdateHandler(IdxBatchInitHandler* ABatchInitHandler)
    : FBatchInitHandler(ABatchInitHandler) {
  if (!ABatchInitHandler)
    RaiseInvalidArgumentObject(u"ABatchInitHandler", nullptr);
}

TdxBatchInitUpdateHandler::~TdxBatchInitUpdateHandler() = default;

void TdxBatchInitUpdateHandler::OnFirstBeginUpdate() {
  FBatchInitHandler->OnFirstBeginInit();
}
void TdxBatchInitUpdateHandler::OnBeginUpdate() {
  FBatchInitHandler->OnBeginInit();
}
void TdxBatchInitUpdateHandler::OnEndUpdate() {
  FBatchInitHandler->OnEndInit();
}
void TdxBatchInitUpdateHandler::OnLastEndUpdate() {
  FBatchInitHandler->OnLastEndInit();
}
void TdxBatchInitUpdateHandler::OnCancelUpdate() {
  FBatchInitHandler->OnCancelInit();
}
void TdxBatchInitUpdateHandler::OnLastCancelUpdate() {
  FBatchInitHandler->OnLastCancelInit();
}

} // namespace zendrel
