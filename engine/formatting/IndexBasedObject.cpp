#include "engine/formatting/IndexBasedObject.h"

#include <mutex>
#include <unordered_map>

#include "engine/base/Cloneable.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/PieceTableBase.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

namespace {

// Runs ABody inside a batch update of the model; the update is closed also
// when an exception passes.
template <class F>
void InModelUpdate(TdxCustomDocumentModel* AModel, F&& ABody) {
  AModel->BeginUpdate();
  try {
    ABody();
  } catch (...) {
    AModel->EndUpdate();
    throw;
  }
  AModel->EndUpdate();
}

} // namespace

// ---- TdxUndoableIndexBasedObjectBase -------------------------------------------

TdxUndoableIndexBasedObjectBase::TdxUndoableIndexBasedObjectBase(
    TdxCustomPieceTable* ADocumentModelPart)
    : FDocumentModelPart(ADocumentModelPart) {
  if (!ADocumentModelPart)
    RaiseArgumentNil(u"DocumentModelPart");
}

namespace {

// The affected-range events of the holders that have one, each in its
// entry (an entry stays where it is while the table grows): a paragraph
// style's two holders have one each, and a document may hold thousands.
struct TAffectedRangeEvents {
  std::mutex Lock;
  std::unordered_map<const TdxUndoableIndexBasedObjectBase*, TdxObtainAffectedRangeEvent> Events;
};

TAffectedRangeEvents& AffectedRangeEvents() {
  // Never destroyed: holders of static models may go after it at exit.
  static auto* events = new TAffectedRangeEvents;
  return *events;
}

} // namespace

TdxUndoableIndexBasedObjectBase::~TdxUndoableIndexBasedObjectBase() {
  if (!FHasAffectedRangeEvent)
    return;
  TAffectedRangeEvents& events = AffectedRangeEvents();
  // The entry goes after the lock is let go.
  decltype(events.Events)::node_type entry;
  std::lock_guard<std::mutex> lock(events.Lock);
  auto found = events.Events.find(this);
  if (found != events.Events.end())
    entry = events.Events.extract(found);
}

TdxObtainAffectedRangeEvent& TdxUndoableIndexBasedObjectBase::AffectedRangeEvent() {
  TAffectedRangeEvents& events = AffectedRangeEvents();
  std::lock_guard<std::mutex> lock(events.Lock);
  TdxObtainAffectedRangeEvent& event = events.Events[this];
  FHasAffectedRangeEvent = true;
  return event;
}

TdxObtainAffectedRangeEvent* TdxUndoableIndexBasedObjectBase::ExistingAffectedRangeEvent() const {
  if (!FHasAffectedRangeEvent)
    return nullptr;
  TAffectedRangeEvents& events = AffectedRangeEvents();
  std::lock_guard<std::mutex> lock(events.Lock);
  auto found = events.Events.find(this);
  return found != events.Events.end() ? &found->second : nullptr;
}

TdxCustomDocumentModel* TdxUndoableIndexBasedObjectBase::DocumentModel() const {
  return FDocumentModelPart->DocumentModel();
}

void TdxUndoableIndexBasedObjectBase::SetIndex(int32_t AIndex,
                                               TdxDocumentModelChangeActions AChangeActions) {
  if (AIndex == FIndex)
    return;
  BeforeIndexSet(AIndex, AChangeActions);
  FIndex = AIndex;
  ApplyChanges(AChangeActions);
  AfterIndexSet();
}

bool TdxUndoableIndexBasedObjectBase::CanNotifyDirectly() const {
  return !IsUpdateLocked() || FBatch->Helper->IsDirectNotificationsEnabled();
}

bool TdxUndoableIndexBasedObjectBase::ChangeIndex(int32_t ANewIndex,
                                                  TdxDocumentModelChangeActions AChangeActions) {
  if (ANewIndex == FIndex)
    return false;
  ChangeIndexCore(ANewIndex, AChangeActions);
  return true;
}

void TdxUndoableIndexBasedObjectBase::ChangeIndexCore(
    int32_t ANewIndex, TdxDocumentModelChangeActions AChangeActions) {
  InModelUpdate(DocumentModel(), [&] {
    OnIndexChanging();
    try {
      TdxDocumentHistory* history = DocumentModel()->History();
      if (history && history->ChangesIndexesWithoutItems()) {
        // What the item would do when executed.
        history->CountChangeWithoutItem();
        SetIndex(ANewIndex, AChangeActions);
      } else {
        std::unique_ptr<TdxIndexChangedHistoryItemCore> item = CreateIndexChangedHistoryItem();
        item->SetOldIndex(FIndex);
        item->SetNewIndex(ANewIndex);
        item->SetChangeActions(AChangeActions);
        TdxHistoryItem* added = DocumentModel()->AddHistoryItem(std::move(item));
        added->Execute();
      }
    } catch (...) {
      OnIndexChanged();
      throw;
    }
    OnIndexChanged();
  });
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxUndoableIndexBasedObjectBase::CreateIndexChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(DocumentModelPart(), this);
}

void TdxUndoableIndexBasedObjectBase::NotifyFakeAssign() {
  if (IsUpdateLocked()) {
    FBatch->Helper->SetFakeAssignDetected(true);
    return;
  }
  InModelUpdate(DocumentModel(), [&] {
    OnIndexChanging();
    OnIndexChanged();
  });
}

bool TdxUndoableIndexBasedObjectBase::ReplaceValue(const TdxCloneable* ANewValue,
                                                   TdxDocumentModelChangeActions AChangeActions) {
  if (!ANewValue)
    RaiseArgumentNil(u"ANewValue");
  if (IsUpdateLocked())
    return false;
  return ChangeIndex(GetCloneableIndex(ANewValue), AChangeActions);
}

void TdxUndoableIndexBasedObjectBase::CopyFromHolder(
    const TdxUndoableIndexBasedObjectBase& ASource) {
  if (ASource.GetIndex() == FIndex)
    NotifyFakeAssign();
  else
    ChangeIndex(ASource.GetIndex(), BatchUpdateChangeActions());
}

void TdxUndoableIndexBasedObjectBase::CopyFromHolderCore(
    const TdxUndoableIndexBasedObjectBase& ASource) {
  if (ASource.GetIndex() != FIndex)
    SetIndex(ASource.GetIndex(), BatchUpdateChangeActions());
}

TdxCloneable* TdxUndoableIndexBasedObjectBase::WorkingCopy() const {
  return FBatch ? FBatch->Helper->DeferredNotifications() : nullptr;
}

void TdxUndoableIndexBasedObjectBase::ApplyChangesToPart(
    TdxDocumentModelChangeActions AChangeActions, int32_t AStart, int32_t AEnd) {
  FDocumentModelPart->ApplyChangesCore(AChangeActions, AStart, AEnd);
}

// ---- Batches -------------------------------------------------------------------

template <class F>
void TdxUndoableIndexBasedObjectBase::OpenBatch(F ACreateHelper) {
  const bool created = !FBatch;
  if (created) {
    auto batch = std::make_unique<TBatch>(this);
    batch->Helper = ACreateHelper(batch.get());
    FBatch = std::move(batch);
  }
  try {
    FBatch->Helper->BeginUpdate();
  } catch (...) {
    // A first begin that failed (no working copy) must not leave a batch.
    if (created && FBatch && !FBatch->Helper->IsUpdateLocked())
      FBatch.reset();
    throw;
  }
}

void TdxUndoableIndexBasedObjectBase::BeginUpdate() {
  OpenBatch([](TBatch* ABatch) {
    return std::make_unique<THelper>(static_cast<IdxBatchUpdateHandler*>(ABatch),
                                     THelper::TLifetimeStrategy::FreeAfterTransaction);
  });
}

void TdxUndoableIndexBasedObjectBase::BeginInit() {
  OpenBatch([](TBatch* ABatch) -> std::unique_ptr<THelper> {
    return std::make_unique<TdxBatchInitHelper<TdxCloneable>>(
        static_cast<IdxBatchInitHandler*>(ABatch));
  });
}

void TdxUndoableIndexBasedObjectBase::CloseBatch(void (TdxBatchUpdateHelper::*AClose)()) {
  if (!FBatch)
    return;
  // The holder may be left by the call: only the batch is touched after it,
  // also when the call raises.
  struct TFreeRetired {
    TBatch* Batch;
    ~TFreeRetired() {
      if (Batch->Retired)
        delete Batch;
    }
  } retired{FBatch.get()};
  (FBatch->Helper.get()->*AClose)();
}

TdxUndoableIndexBasedObjectBase::TBatch* TdxUndoableIndexBasedObjectBase::RetireBatch() {
  TBatch* batch = FBatch.release();
  batch->Retired = true;
  return batch;
}

void TdxUndoableIndexBasedObjectBase::EndUpdate() {
  CloseBatch(&TdxBatchUpdateHelper::EndUpdate);
}

void TdxUndoableIndexBasedObjectBase::CancelUpdate() {
  CloseBatch(&TdxBatchUpdateHelper::CancelUpdate);
}

void TdxUndoableIndexBasedObjectBase::EndInit() {
  EndUpdate();
}

void TdxUndoableIndexBasedObjectBase::CancelInit() {
  CancelUpdate();
}

void TdxUndoableIndexBasedObjectBase::SuppressDirectNotifications() {
  if (FBatch)
    FBatch->Helper->SuppressDirectNotifications();
}

void TdxUndoableIndexBasedObjectBase::ResumeDirectNotifications() {
  if (FBatch)
    FBatch->Helper->ResumeDirectNotifications();
}

void TdxUndoableIndexBasedObjectBase::SuppressIndexRecalculationOnEndInit() {
  if (FBatch)
    FBatch->Helper->SuppressIndexRecalculationOnEndInit();
}

void TdxUndoableIndexBasedObjectBase::ResumeIndexRecalculationOnEndInit() {
  if (FBatch)
    FBatch->Helper->ResumeIndexRecalculationOnEndInit();
}

void TdxUndoableIndexBasedObjectBase::OnFirstBeginUpdateCore() {
  FBatch->Helper->SetDeferredNotifications(InfoCoreCloneable()->Clone());
}

void TdxUndoableIndexBasedObjectBase::ApplyWorkingCopy() {
  // The batch goes with this call, also when applying raises; the holder is
  // no longer in a batch while the copy is applied.
  THelper* helper = RetireBatch()->Helper.get();
  if (!ReplaceValue(helper->DeferredNotifications(), BatchUpdateChangeActions()) &&
      helper->FakeAssignDetected())
    NotifyFakeAssign();
}

void TdxUndoableIndexBasedObjectBase::DropWorkingCopy() {
  RetireBatch();
}

void TdxUndoableIndexBasedObjectBase::EndInitCore() {
  THelper* helper = RetireBatch()->Helper.get();
  if (helper->IsIndexRecalculationOnEndInitEnabled())
    FIndex = GetCloneableIndex(helper->DeferredNotifications());
}

// ---- TdxIndexChangedHistoryItemCore --------------------------------------------

void TdxIndexChangedHistoryItemCore::UndoCore() {
  GetObject()->SetIndex(FOldIndex, FChangeActions);
}

void TdxIndexChangedHistoryItemCore::RedoCore() {
  GetObject()->SetIndex(FNewIndex, FChangeActions);
}

} // namespace zendrel
