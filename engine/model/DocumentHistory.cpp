/*
 * Records document changes as owned items, groups those made inside nested transactions into one
 * undo step, and replays steps backwards or forwards. With recording enabled, Add puts an item
 * into the open transaction or, at level zero, cuts the redo tail and moves the current index onto
 * the new item; closing the outermost level sends what was collected through Add. The modified
 * state is derived from the items between the current index and the unmodified one. Undo and redo
 * run with recording disabled, inside a batch update of the owner. The two derived histories hold
 * items without moving the index, and a scope object pairs begin with end.
 */
#include "engine/model/DocumentHistory.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/model/PieceTableBase.h"

namespace zendrel {

// ---- Items ------------------------------------------------------------------

TdxHistoryItem::~TdxHistoryItem() = default;

TdxCustomDocumentModel* TdxHistoryItem::DocumentModel() const {
  return FPieceTable ? FPieceTable->DocumentModel() : nullptr;
}

TdxHistoryItem* TdxCompositeHistoryItem::AddItem(std::unique_ptr<TdxHistoryItem> AItem) {
  if (!AItem)
    RaiseInvalidArgumentObject(u"AItem", nullptr);
  return FItems.Add(std::move(AItem));
}

bool TdxCompositeHistoryItem::ChangeModified() const {
  for (TdxHistoryItem* item : FItems)
    if (item->ChangeModified())
      return true;
  return false;
}

// Backwards, because an item was recorded against the state the items before it had left.
void TdxCompositeHistoryItem::UndoCore() {
  for (int32_t i = FItems.Count() - 1; i >= 0; --i)
    FItems[i]->Undo();
}

void TdxCompositeHistoryItem::RedoCore() {
  for (int32_t i = 0; i < FItems.Count(); ++i)
    FItems[i]->Redo();
}

int32_t TdxNotificationIdGenerator::GenerateId() {
  // 32-bit wrap-around without signed overflow.
  auto next = [](int32_t AId) { return WrapAdd(AId, 1); };
  FLastId = next(FLastId);
  // After -1 the step gives 0, so a second step makes the id 1; 0 stays apart as the id of the
  // empty generator.
  if (FLastId == 0)
    FLastId = next(FLastId);
  return FLastId;
}

// ---- TdxDocumentHistory -----------------------------------------------------

TdxDocumentHistory::TdxDocumentHistory(IdxDocumentHistoryOwner* ADocumentModel)
    : FDocumentModel(ADocumentModel) {
  if (!ADocumentModel)
    RaiseInvalidArgumentObject(u"ADocumentModel", nullptr);
}

TdxDocumentHistory::~TdxDocumentHistory() {
  // Open TdxHistoryTransaction scopes listen to this event and drop their pointer, so that their
  // destructors do not call into a freed history.
  try {
    RaiseEvent(FOnDestroying);
  } catch (...) {
    // A destructor cannot pass an error on; the history goes regardless.
  }
}

void TdxDocumentHistory::RaiseEvent(TdxEvent& AEvent) {
  if (AEvent.Empty())
    return;
  TdxEventArgs args;
  AEvent.Invoke(this, args);
}

std::unique_ptr<TdxNotificationIdGenerator> TdxDocumentHistory::CreateIdGenerator() {
  return std::make_unique<TdxNotificationIdGenerator>();
}

int32_t TdxDocumentHistory::GetNotificationId() {
  // Created on first use: a constructor cannot reach the overrides.
  if (!FIdGenerator)
    FIdGenerator = CreateIdGenerator();
  return FIdGenerator->GenerateId();
}

std::unique_ptr<TdxCompositeHistoryItem> TdxDocumentHistory::CreateCompositeHistoryItem() {
  return std::make_unique<TdxCompositeHistoryItem>(FDocumentModel->MainPart());
}

// Moves the position alone: no item is undone or redone, so the document has to match the new
// position already.
void TdxDocumentHistory::SetCurrentIndex(int32_t AValue) {
  if (AValue < -1 || AValue >= Count())
    RaiseInvalidArgumentInt(u"CurrentIndex", AValue);
  FCurrentIndex = AValue;
}

// ---- Modified state ---------------------------------------------------------

bool TdxDocumentHistory::IsModified(int32_t AUnmodifiedIndex) const {
  if (AUnmodifiedIndex == FCurrentIndex)
    return false;
  // An index below -1 stands for an unmodified state that no undo or redo can reach, since
  // FCurrentIndex never falls below -1.
  if (AUnmodifiedIndex < -1)
    return true;
  // The same items lie between two positions whichever way one moves: with 1 unmodified and 3
  // current, or the reverse, items 2 and 3 are asked. If all of them answer false, the document
  // still counts as unmodified.
  int32_t first, last;
  if (AUnmodifiedIndex < FCurrentIndex) {
    first = AUnmodifiedIndex + 1;
    last = FCurrentIndex;
  } else {
    first = FCurrentIndex + 1;
    last = AUnmodifiedIndex;
  }
  if (first < 0)
    first = 0;
  if (last >= Count())
    last = Count() - 1;
  for (int32_t i = first; i <= last; ++i)
    if (FItems[i]->ChangeModified())
      return true;
  return false;
}

void TdxDocumentHistory::SetModified(bool AValue) {
  if (AValue == Modified())
    return;
  // With -2 the document stays modified even after everything is undone; false makes the current
  // position the unmodified one.
  FUnmodifiedIndex = AValue ? -2 : FCurrentIndex;
  RaiseModifiedChanged();
}

void TdxDocumentHistory::MarkModified(bool) {
  if (Modified())
    return;
  --FUnmodifiedIndex;
  RaiseModifiedChanged();
}

// The earlier value has a single slot, so a begin and end pair must not be nested in another.
void TdxDocumentHistory::BeginTrackModifiedChanged() {
  FPreviousModifiedValue = Modified();
}

void TdxDocumentHistory::EndTrackModifiedChanged() {
  if (Modified() != FPreviousModifiedValue)
    RaiseModifiedChanged();
}

void TdxDocumentHistory::RaiseModifiedChanged() {
  RaiseEvent(FOnModifiedChanged);
}

void TdxDocumentHistory::RaiseOperationCompleted() {
  RaiseEvent(FOnOperationCompleted);
}

// ---- Adding and transactions ------------------------------------------------

TdxHistoryItem* AddAndExecute(TdxDocumentHistory* AHistory, std::unique_ptr<TdxHistoryItem> AItem) {
  // The raw pointer is usable after the move because the history owns the item by then, in the
  // transaction, the undo list or the slot for disabled recording.
  TdxHistoryItem* item = AHistory->Add(std::move(AItem));
  item->Execute();
  return item;
}

TdxHistoryItem* TdxDocumentHistory::Add(std::unique_ptr<TdxHistoryItem> AItem) {
  if (!AItem)
    RaiseInvalidArgumentObject(u"AItem", nullptr);
  TdxHistoryItem* item = AItem.get();
  if (FTransactionLevel != 0) {
    // A Clear inside an open transaction frees it; the changes that follow
    // still belong to one.
    if (!FTransaction)
      FTransaction = CreateCompositeHistoryItem();
    FTransaction->AddItem(std::move(AItem));
    // No event here: the commit of the outermost level raises OperationCompleted once for the
    // whole group.
    return item;
  }
  // The slot holds one item, so the returned pointer lasts until the next such Add or until
  // EnableHistory brings the disable count to zero.
  if (IsHistoryDisabled())
    FLastDisabledHistoryItem = std::move(AItem);
  else {
    // Cutting first makes the new item land right after FCurrentIndex. With items 0 to 4 and the
    // index at 1, items 2 to 4 go, the new one becomes item 2 and the increment below selects it.
    CutOffHistory();
    FItems.Add(std::move(AItem));
    BeginTrackModifiedChanged();
    ++FCurrentIndex;
    EndTrackModifiedChanged();
  }
  if (!FSuppressRaiseOperationComplete)
    RaiseOperationCompleted();
  return item;
}

TdxHistoryItem* TdxDocumentHistory::AppendItem(std::unique_ptr<TdxHistoryItem> AItem) {
  if (!AItem)
    RaiseInvalidArgumentObject(u"AItem", nullptr);
  return FItems.Add(std::move(AItem));
}

void TdxDocumentHistory::CutOffHistory() {
  if (FCurrentIndex + 1 >= Count())
    return;
  // The hook runs while the tail still exists.
  OnCutOffHistory();
  for (int32_t i = Count() - 1; i > FCurrentIndex; --i)
    FItems.Delete(i);
  // The unmodified state lay in the tail: it cannot be reached again.
  if (FUnmodifiedIndex > FCurrentIndex)
    FUnmodifiedIndex = -2;
}

TdxHistoryItem* TdxDocumentHistory::BeginTransaction() {
  if (FTransactionLevel == 0)
    FTransaction = CreateCompositeHistoryItem();
  ++FTransactionLevel;
  return FTransaction.get();
}

TdxHistoryItem* TdxDocumentHistory::EndTransaction() {
  TdxHistoryItem* transaction = FTransaction.get();
  if (FTransactionLevel > 0) {
    // The level drops before the commit: Add must see 0, or it would put the committed item into
    // the transaction again.
    --FTransactionLevel;
    if (FTransactionLevel == 0)
      return CommitTransaction();
  }
  return transaction;
}

TdxHistoryItem* TdxDocumentHistory::CommitTransaction() {
  if (!FTransaction)
    return nullptr;
  // Whatever the commit did not take over goes with the transaction, also
  // when a handler of the commit raises.
  struct TFreeTransaction {
    std::unique_ptr<TdxCompositeHistoryItem>& Transaction;
    ~TFreeTransaction() { Transaction.reset(); }
  } freeTransaction{FTransaction};
  // An empty transaction never reaches Add, so it leaves the redo tail in place.
  switch (FTransaction->Count()) {
  case 0:
    return nullptr;
  case 1:
    return CommitAsSingleItem();
  default:
    return Add(std::move(FTransaction));
  }
}

TdxHistoryItem* TdxDocumentHistory::CommitAsSingleItem() {
  return CommitAsSingleItemCore(FTransaction->GetItem(0));
}

TdxHistoryItem* TdxDocumentHistory::CommitAsSingleItemCore(TdxHistoryItem* AItem) {
  return Add(ExtractFromTransaction(AItem));
}

std::unique_ptr<TdxHistoryItem> TdxDocumentHistory::ExtractFromTransaction(TdxHistoryItem* AItem) {
  if (!FTransaction || !AItem)
    return nullptr;
  if (AItem == FTransaction.get())
    return std::move(FTransaction);
  return FTransaction->Items().Extract(AItem);
}

bool TdxDocumentHistory::HasChangesInCurrentTransaction() const {
  return FTransactionLevel > 0 && FTransaction && FTransaction->Count() > 0;
}

// ---- Undo and redo ----------------------------------------------------------

void TdxDocumentHistory::Undo() {
  if (CanUndo())
    Replay(&TdxDocumentHistory::UndoCore);
}

void TdxDocumentHistory::Redo() {
  if (CanRedo())
    Replay(&TdxDocumentHistory::RedoCore);
}

// The common frame of undo and redo. The first error is kept and rethrown only after the batch
// update is closed and recording is enabled again.
void TdxDocumentHistory::Replay(TReplayCore ACore) {
  // Whatever the replayed items add goes nowhere: replay never adds steps.
  DisableHistory();
  std::exception_ptr error;
  bool updateOpen = false;
  bool replayFailed = false;
  try {
    FDocumentModel->BeginUpdate();
    updateOpen = true;
    BeginTrackModifiedChanged();
    try {
      (this->*ACore)();
    } catch (...) {
      // Set only for errors out of ACore, which include those of an OperationCompleted handler. An
      // error from BeginUpdate, EndUpdate or the ModifiedChanged event leaves the items in the
      // list.
      replayFailed = true;
      throw;
    }
    EndTrackModifiedChanged();
  } catch (...) {
    error = std::current_exception();
  }
  if (updateOpen) {
    try {
      // Closed while recording is still disabled, so that items added by the end of the update do
      // not become undo steps either.
      FDocumentModel->EndUpdate();
    } catch (...) {
      if (!error)
        error = std::current_exception();
    }
  }
  EnableHistory();
  if (replayFailed) {
    // The model may be half undone or redone: replaying further items on it
    // would corrupt it more, so no step is offered any more, and the
    // document counts as modified.
    FDocumentModel->ResetMerging();
    FItems.Clear();
    FCurrentIndex = -1;
    FUnmodifiedIndex = -2;
    // An error of a handler is dropped here, so that the error of the replay is the one rethrown.
    try {
      EndTrackModifiedChanged();
    } catch (...) {
    }
  }
  if (error)
    std::rethrow_exception(error);
}

// The index moves after the item is undone, but before one is redone. From index 2, undo reverts
// item 2 and ends at 1; redo then steps to 2 and applies item 2 again.
void TdxDocumentHistory::UndoCore() {
  BeforeUndoItem();
  FItems[FCurrentIndex]->Undo();
  --FCurrentIndex;
  AfterUndoItem();
  AfterUndo();
  RaiseOperationCompleted();
}

void TdxDocumentHistory::RedoCore() {
  ++FCurrentIndex;
  FItems[FCurrentIndex]->Redo();
  RaiseOperationCompleted();
}

// Disabling nests, and a surplus call at zero changes no count.
void TdxDocumentHistory::EnableHistory() {
  if (FDisableCount > 0)
    --FDisableCount;
  if (FDisableCount == 0)
    FLastDisabledHistoryItem.reset();
}

// ---- Clearing ---------------------------------------------------------------

void TdxDocumentHistory::Clear() {
  // FTransactionLevel stays as it is, so the scopes still open end in balance.
  FTransaction.reset();
  ClearItems(-1);
}

void TdxDocumentHistory::SmartClear() {
  FTransaction.reset();
  CutOffHistory();
  ClearItems(-1);
}

void TdxDocumentHistory::ClearItems(int32_t AUnmodifiedIndex) {
  FDocumentModel->ResetMerging();
  FItems.Clear();
  BeginTrackModifiedChanged();
  FCurrentIndex = -1;
  FUnmodifiedIndex = AUnmodifiedIndex;
  EndTrackModifiedChanged();
}

// ---- TdxEmptyHistory --------------------------------------------------------

TdxEmptyHistory::TdxEmptyHistory(IdxDocumentHistoryOwner* ADocumentModel)
    : TdxDocumentHistory(ADocumentModel) {
  FItems.Reserve(1024);
}

std::unique_ptr<TdxNotificationIdGenerator> TdxEmptyHistory::CreateIdGenerator() {
  return std::make_unique<TdxEmptyNotificationIdGenerator>();
}

// FItems is this class's own list, apart from the private one of the base, so Count and CanUndo
// see nothing of it. The base transaction stays empty and its commit yields null.
TdxHistoryItem* TdxEmptyHistory::Add(std::unique_ptr<TdxHistoryItem> AItem) {
  if (!AItem)
    RaiseInvalidArgumentObject(u"AItem", nullptr);
  ++FTransactionItemCount;
  return FItems.Add(std::move(AItem));
}

TdxHistoryItem* TdxEmptyHistory::BeginTransaction() {
  if (TransactionLevel() == 0)
    FTransactionItemCount = 0;
  return TdxDocumentHistory::BeginTransaction();
}

void TdxEmptyHistory::ReleaseItems(const std::vector<const TdxHistoryItem*>& AKeep) {
  // Called as often as every paragraph of a load: the few kept items are
  // set aside and the list keeps its storage, so a release costs no more
  // than freeing what it frees.
  std::vector<std::unique_ptr<TdxHistoryItem>> kept;
  kept.reserve(AKeep.size());
  // Extracting shifts the later items down, hence the step back of the index. To keep items 1 and
  // 3 of five, index 1 is visited twice, the old item 3 is found at index 2, and the search stops
  // there.
  for (int32_t i = 0; i < FItems.Count() && kept.size() < AKeep.size(); ++i)
    if (std::find(AKeep.begin(), AKeep.end(), FItems[i]) != AKeep.end())
      kept.push_back(FItems.Extract(i--));
  // FTransactionItemCount is left alone: released items still count as changes of the open
  // transaction.
  FItems.Clear();
  for (std::unique_ptr<TdxHistoryItem>& item : kept)
    FItems.Add(std::move(item));
}

bool TdxEmptyHistory::HasChangesInCurrentTransaction() const {
  if (TransactionLevel() > 0)
    return FTransactionItemCount != 0;
  return TdxDocumentHistory::HasChangesInCurrentTransaction();
}

// ---- TdxDisabledHistory -----------------------------------------------------

TdxHistoryItem* TdxDisabledHistory::Add(std::unique_ptr<TdxHistoryItem> AItem) {
  // Goes to the list of the base, which ReleaseItems does not touch; the current index stays at
  // -1.
  TdxHistoryItem* item = AppendItem(std::move(AItem));
  if (TransactionLevel() > 0)
    ++FTransactionCount;
  // Nothing can be undone here, but the document has still changed: without
  // this it would never count as modified and could be closed unsaved.
  if (item->ChangeModified())
    SetModified(true);
  return item;
}

TdxHistoryItem* TdxDisabledHistory::BeginTransaction() {
  if (TransactionLevel() == 0)
    FTransactionCount = 0;
  return TdxEmptyHistory::BeginTransaction();
}

TdxHistoryItem* TdxDisabledHistory::EndTransaction() {
  // Level 1 means that this call closes the outermost level; ending an inner one keeps the count.
  if (TransactionLevel() == 1)
    FTransactionCount = 0;
  return TdxEmptyHistory::EndTransaction();
}

bool TdxDisabledHistory::HasChangesInCurrentTransaction() const {
  return TransactionLevel() > 0 && FTransactionCount > 0;
}

// ---- TdxHistoryTransaction --------------------------------------------------

TdxHistoryTransaction::TdxHistoryTransaction(TdxDocumentHistory* AHistory)
    : FHistory(AHistory), FUncaughtExceptions(std::uncaught_exceptions()) {
  if (!AHistory)
    RaiseInvalidArgumentObject(u"AHistory", nullptr);
  FHistory->BeginTransaction();
  FDestroyingHandler =
      FHistory->Destroying().Add(this, &TdxHistoryTransaction::OnHistoryDestroying);
}

TdxHistoryTransaction::~TdxHistoryTransaction() noexcept(false) {
  if (!FHistory)
    return;
  TdxDocumentHistory* history = std::exchange(FHistory, nullptr);
  history->Destroying().Remove(FDestroyingHandler);
  // A scope built with no exception in flight recorded 0. If it ends during unwinding the count is
  // 1, and an error of the commit is swallowed instead of terminating the program.
  try {
    // An inner scope's flag has no effect, since its end commits nothing.
    if (history->TransactionLevel() == 1 && FSuppressRaiseOperationComplete) {
      history->SetSuppressRaiseOperationComplete(true);
      struct TClearSuppress {
        TdxDocumentHistory* History;
        ~TClearSuppress() { History->SetSuppressRaiseOperationComplete(false); }
      } clearSuppress{history};
      history->EndTransaction();
    } else
      history->EndTransaction();
  } catch (...) {
    // While another exception unwinds, that one is the error to report.
    if (std::uncaught_exceptions() <= FUncaughtExceptions)
      throw;
  }
}

void TdxHistoryTransaction::OnHistoryDestroying(void* ASender, TdxEventArgs&) {
  if (ASender == FHistory)
    FHistory = nullptr;
}

} // namespace zendrel
