// The nested batch-update protocol: a counter that tells its handler when the
// outermost update opens and closes, and when every level opens and closes.
#pragma once

#include <cstdint>

#include "platform/Interface.h"

namespace zendrel {

class TdxBatchUpdateHelper;

// Receives the call-backs of a TdxBatchUpdateHelper.
class IdxBatchUpdateHandler : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{EC2404C7-CF0A-42BA-AF06-B2AC1F72098E}");

  virtual void OnFirstBeginUpdate() = 0;
  virtual void OnBeginUpdate() = 0;
  virtual void OnEndUpdate() = 0;
  virtual void OnLastEndUpdate() = 0;
  virtual void OnCancelUpdate() = 0;
  virtual void OnLastCancelUpdate() = 0;
};

// An object whose changes can be grouped into one batch.
class IdxBatchUpdatable : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{EE87C565-1BFA-4979-8295-371F7E26B46B}");

  virtual bool IsUpdateLocked() = 0;
  virtual TdxBatchUpdateHelper* BatchUpdateHelper() = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual void CancelUpdate() = 0;
};

class TdxBatchUpdateHelper {
public:
  // FreeAfterTransaction: the owner frees the helper from the last-end (or
  // last-cancel) call-back, so the helper touches nothing of itself after it.
  enum class TLifetimeStrategy : uint8_t { Persistent, FreeAfterTransaction };

  TdxBatchUpdateHelper(IdxBatchUpdateHandler* ABatchUpdateHandler,
                       TLifetimeStrategy ALifetimeStrategy = TLifetimeStrategy::Persistent);
  TdxBatchUpdateHelper(const TdxBatchUpdateHelper&) = delete;
  TdxBatchUpdateHelper& operator=(const TdxBatchUpdateHelper&) = delete;
  virtual ~TdxBatchUpdateHelper();

  void BeginUpdate();
  void EndUpdate();
  // Closes a level like EndUpdate; nothing is rolled back.
  void CancelUpdate();

  bool IsUpdateLocked() const { return FSuspendUpdateCount > 0; }
  int32_t SuspendUpdateCount() const { return FSuspendUpdateCount; }
  IdxBatchUpdateHandler* BatchUpdateHandler() const { return FBatchUpdateHandler.Get(); }
  // Set while the first-begin or a last-end call-back runs; calls made then
  // are ignored.
  bool OverlappedTransaction() const { return FOverlappedTransaction; }

private:
  using TCallback = void (IdxBatchUpdateHandler::*)();
  void CloseLevel(TCallback AOnClose, TCallback AOnLastClose);

  IntfPtr<IdxBatchUpdateHandler> FBatchUpdateHandler;
  TLifetimeStrategy FLifetimeStrategy;
  int32_t FSuspendUpdateCount = 0;
  bool FOverlappedTransaction = false;
};

} // namespace zendrel
