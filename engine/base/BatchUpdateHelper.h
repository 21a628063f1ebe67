// The nested batch-update protocol: a counter that tells its handler when the
// outermost update opens and closes, and when every level opens and closes.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Interface.h"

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
  // The last level: the last end or cancel call-back.
  void CloseLastLevel(TCallback AOnLastClose);

  IntfPtr<IdxBatchUpdateHandler> FBatchUpdateHandler;
  TLifetimeStrategy FLifetimeStrategy;
  int32_t FSuspendUpdateCount = 0;
  bool FOverlappedTransaction = false;
};

// Receives the call-backs of a batch init (TdxBatchInitHelper).
class IdxBatchInitHandler : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{18F85D91-1B68-4D66-A7B2-C7A4BCB535F2}");

  virtual void OnBeginInit() = 0;
  virtual void OnEndInit() = 0;
  virtual void OnFirstBeginInit() = 0;
  virtual void OnLastEndInit() = 0;
  virtual void OnCancelInit() = 0;
  virtual void OnLastCancelInit() = 0;
};

// The batch helper of a formatting holder: besides the nesting it carries the
// working copy of the holder's value (T) while the batch is open, and the
// flags the holder keeps for the batch. The holder frees it at the end.
template <class T>
class TdxBatchUpdateHelperT : public TdxBatchUpdateHelper {
public:
  using TdxBatchUpdateHelper::TdxBatchUpdateHelper;

  T* DeferredNotifications() const { return FDeferredNotifications.get(); }
  void SetDeferredNotifications(std::unique_ptr<T> AValue) {
    FDeferredNotifications = std::move(AValue);
  }
  bool FakeAssignDetected() const { return FFakeAssignDetected; }
  void SetFakeAssignDetected(bool AValue) { FFakeAssignDetected = AValue; }

  void SuppressDirectNotifications() { ++FSuppressDirectNotificationsCount; }
  void ResumeDirectNotifications() { --FSuppressDirectNotificationsCount; }
  bool IsDirectNotificationsEnabled() const { return FSuppressDirectNotificationsCount == 0; }
  void SuppressIndexRecalculationOnEndInit() { ++FSuppressIndexRecalculationOnEndInitCount; }
  void ResumeIndexRecalculationOnEndInit() { --FSuppressIndexRecalculationOnEndInitCount; }
  bool IsIndexRecalculationOnEndInitEnabled() const {
    return FSuppressIndexRecalculationOnEndInitCount == 0;
  }

private:
  std::unique_ptr<T> FDeferredNotifications;
  bool FFakeAssignDetected = false;
  int32_t FSuppressDirectNotificationsCount = 0;
  int32_t FSuppressIndexRecalculationOnEndInitCount = 0;
};

// Turns the update call-backs of a batch helper into the init call-backs of
// an IdxBatchInitHandler. Counted: the helper that uses it holds a reference.
class TdxBatchInitUpdateHandler : public InterfacedObject, public IdxBatchUpdateHandler {
public:
  // A nil handler raises the invalid-argument error.
  explicit TdxBatchInitUpdateHandler(IdxBatchInitHandler* ABatchInitHandler);
  ~TdxBatchInitUpdateHandler() override;

  IdxBatchInitHandler* BatchInitHandler() const { return FBatchInitHandler.Get(); }

  void OnFirstBeginUpdate() override;
  void OnBeginUpdate() override;
  void OnEndUpdate() override;
  void OnLastEndUpdate() override;
  void OnCancelUpdate() override;
  void OnLastCancelUpdate() override;

private:
  IntfPtr<IdxBatchInitHandler> FBatchInitHandler;
};

// A batch helper whose call-backs go to an init handler. It always frees
// itself through its owner (FreeAfterTransaction): the owner frees it in the
// last-end or last-cancel init call-back.
template <class T>
class TdxBatchInitHelper : public TdxBatchUpdateHelperT<T> {
public:
  using TInnerBatchUpdateHandler = TdxBatchInitUpdateHandler;

  explicit TdxBatchInitHelper(IdxBatchInitHandler* AHandler)
      : TdxBatchInitHelper(new TInnerBatchUpdateHandler(AHandler)) {}

  IdxBatchInitHandler* BatchInitHandler() const { return FBatchInitHandler->BatchInitHandler(); }

private:
  explicit TdxBatchInitHelper(TInnerBatchUpdateHandler* AInner)
      : TdxBatchUpdateHelperT<T>(AInner,
                                 TdxBatchUpdateHelper::TLifetimeStrategy::FreeAfterTransaction),
        FBatchInitHandler(AInner) {}

  // Kept alive by the base's counted reference.
  TInnerBatchUpdateHandler* FBatchInitHandler;
};

} // namespace zendrel
