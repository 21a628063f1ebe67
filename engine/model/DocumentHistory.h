// The undo history of a document model: undo items, transactions that group
// the items of one batch update, undo and redo replay, the modified state, and
// the histories used while undo is switched off or not allowed.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Event.h"
#include "platform/core/Interface.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxCustomDocumentModel;
class TdxCustomPieceTable;

// What a history needs of the document model that owns it: the batch update
// that brackets a replay, and the main piece table that transaction items
// belong to. The document model implements it.
class IdxDocumentHistoryOwner : public virtual IInterface {
public:
  virtual TdxCustomPieceTable* MainPart() = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  // Forgets where typing may continue a run: that record points at a
  // history item, and the history is about to drop its items.
  virtual void ResetMerging() = 0;
};

// One undoable change. It is added to the history, then executed.
class TdxHistoryItem {
public:
  explicit TdxHistoryItem(TdxCustomPieceTable* APieceTable) : FPieceTable(APieceTable) {}
  TdxHistoryItem(const TdxHistoryItem&) = delete;
  TdxHistoryItem& operator=(const TdxHistoryItem&) = delete;
  virtual ~TdxHistoryItem();

  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  // The piece table's model.
  TdxCustomDocumentModel* DocumentModel() const;
  // Whether the item counts as a modification of the document.
  virtual bool ChangeModified() const { return true; }
  // The first application of the change.
  virtual void Execute() { RedoCore(); }
  virtual bool NeedStoreSelection() const { return true; }

  void Undo() { UndoCore(); }
  void Redo() { RedoCore(); }

protected:
  virtual void UndoCore() = 0;
  virtual void RedoCore() = 0;

private:
  TdxCustomPieceTable* FPieceTable;
};

// The undo item of a style index change of one element (a run, a
// paragraph). The element is found again by its index at every replay; the
// derived item names it and applies an index to it.
class TdxChangeStyleIndexHistoryItemBase : public TdxHistoryItem {
public:
  TdxChangeStyleIndexHistoryItemBase(TdxCustomPieceTable* APieceTable, int32_t AOldIndex,
                                     int32_t ANewIndex)
      : TdxHistoryItem(APieceTable), FOldIndex(AOldIndex), FNewIndex(ANewIndex) {}

  int32_t OldIndex() const { return FOldIndex; }
  int32_t NewIndex() const { return FNewIndex; }

protected:
  void UndoCore() override { ApplyStyleIndex(FOldIndex); }
  void RedoCore() override { ApplyStyleIndex(FNewIndex); }
  virtual void ApplyStyleIndex(int32_t AStyleIndex) = 0;

private:
  int32_t FOldIndex;
  int32_t FNewIndex;
};

// A transaction: items redone first to last and undone last to first.
class TdxCompositeHistoryItem : public TdxHistoryItem {
public:
  using TdxHistoryItem::TdxHistoryItem;

  ObjectList<TdxHistoryItem>& Items() { return FItems; }
  const ObjectList<TdxHistoryItem>& Items() const { return FItems; }
  int32_t Count() const { return FItems.Count(); }
  TdxHistoryItem* GetItem(int32_t AIndex) const { return FItems[AIndex]; }
  TdxHistoryItem* AddItem(std::unique_ptr<TdxHistoryItem> AItem);

  // True when any item changes the document (false when empty).
  bool ChangeModified() const override;
  virtual void Clear() { FItems.Clear(); }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  ObjectList<TdxHistoryItem> FItems;
};

// Tags notifications of piece-table edits: ids run from MinInt + 1 upwards,
// wrap around from MaxInt to MinInt, and skip 0.
class TdxNotificationIdGenerator {
public:
  virtual ~TdxNotificationIdGenerator() = default;
  virtual int32_t GenerateId();

protected:
  int32_t FLastId = MinInt;
};

// Every id is 0.
class TdxEmptyNotificationIdGenerator : public TdxNotificationIdGenerator {
public:
  int32_t GenerateId() override { return 0; }
};

class TdxDocumentHistory {
public:
  explicit TdxDocumentHistory(IdxDocumentHistoryOwner* ADocumentModel);
  TdxDocumentHistory(const TdxDocumentHistory&) = delete;
  TdxDocumentHistory& operator=(const TdxDocumentHistory&) = delete;
  // Raises Destroying first.
  virtual ~TdxDocumentHistory();

  IdxDocumentHistoryOwner* DocumentModel() const { return FDocumentModel; }

  // Inside a transaction the item joins it; otherwise it becomes the next
  // undo step. Returns the item.
  virtual TdxHistoryItem* Add(std::unique_ptr<TdxHistoryItem> AItem);
  virtual TdxHistoryItem* BeginTransaction();
  // Closing the outermost level commits: nothing for an empty transaction,
  // the item itself for one item, the transaction for more. Returns the
  // committed item (nil when none), or the still open transaction.
  virtual TdxHistoryItem* EndTransaction();
  virtual bool HasChangesInCurrentTransaction() const;
  // Whether a formatting index may change without an item: true where the
  // item would never be undone and nothing reads it back. The change is
  // then counted with CountChangeWithoutItem.
  virtual bool ChangesIndexesWithoutItems() const { return false; }
  virtual void CountChangeWithoutItem() {}
  // The brackets a syntax highlighter puts around its changes; none exists,
  // so nothing calls them: the open transaction, and nothing.
  virtual TdxHistoryItem* BeginSyntaxHighlight() { return FTransaction.get(); }
  virtual void EndSyntaxHighlight() {}
  // Turns an unmodified document modified.
  virtual void MarkModified(bool AValue);

  void Undo();
  void Redo();
  void Clear();
  // Clear, with the redo tail cut off (and its hook run) first.
  void SmartClear();
  void DisableHistory() { ++FDisableCount; }
  void EnableHistory();

  int32_t GetNotificationId();
  // Structural items that grow a run in place announce it themselves.
  virtual void RaiseOperationCompleted();
  bool IsModified(int32_t AUnmodifiedIndex) const;
  TdxHistoryItem* GetItem(int32_t AIndex) const { return FItems[AIndex]; }

  bool IsHistoryDisabled() const { return FDisableCount > 0; }
  const ObjectList<TdxHistoryItem>& Items() const { return FItems; }
  int32_t Count() const { return FItems.Count(); }
  int32_t CurrentIndex() const { return FCurrentIndex; }
  // -1 .. Count - 1.
  void SetCurrentIndex(int32_t AValue);
  virtual bool CanUndo() const { return FCurrentIndex >= 0; }
  virtual bool CanRedo() const { return Count() > 0 && FCurrentIndex < Count() - 1; }
  bool Modified() const { return IsModified(FUnmodifiedIndex); }
  void SetModified(bool AValue);
  TdxCompositeHistoryItem* Transaction() const { return FTransaction.get(); }
  int32_t TransactionLevel() const { return FTransactionLevel; }
  bool SuppressRaiseOperationComplete() const { return FSuppressRaiseOperationComplete; }
  void SetSuppressRaiseOperationComplete(bool AValue) { FSuppressRaiseOperationComplete = AValue; }

  // Raised with the history as sender and empty arguments.
  TdxEvent& OperationCompleted() { return FOnOperationCompleted; }
  TdxEvent& ModifiedChanged() { return FOnModifiedChanged; }
  TdxEvent& Destroying() { return FOnDestroying; }

protected:
  virtual std::unique_ptr<TdxNotificationIdGenerator> CreateIdGenerator();
  virtual void BeginTrackModifiedChanged();
  virtual void EndTrackModifiedChanged();
  virtual void RaiseModifiedChanged();
  virtual void AfterUndo() {}
  virtual void UndoCore();
  virtual void BeforeUndoItem() {}
  virtual void AfterUndoItem() {}
  virtual void RedoCore();
  virtual TdxHistoryItem* CommitAsSingleItem();
  // Commits AItem, the only item of the open transaction; the base adds it
  // as one undo step. Overrides may commit the whole transaction instead, or
  // nothing.
  virtual TdxHistoryItem* CommitAsSingleItemCore(TdxHistoryItem* AItem);
  virtual void OnCutOffHistory() {}
  virtual std::unique_ptr<TdxCompositeHistoryItem> CreateCompositeHistoryItem();

  // Takes AItem out of the open transaction, or the transaction itself when
  // AItem is the transaction, so that it can be added elsewhere.
  std::unique_ptr<TdxHistoryItem> ExtractFromTransaction(TdxHistoryItem* AItem);
  // Appends to the undo list without moving the current index.
  TdxHistoryItem* AppendItem(std::unique_ptr<TdxHistoryItem> AItem);
  void CutOffHistory();

private:
  using TReplayCore = void (TdxDocumentHistory::*)();
  void Replay(TReplayCore ACore);
  TdxHistoryItem* CommitTransaction();
  void ClearItems(int32_t AUnmodifiedIndex);
  void RaiseEvent(TdxEvent& AEvent);

  IdxDocumentHistoryOwner* FDocumentModel;
  int32_t FUnmodifiedIndex = -1;
  int32_t FCurrentIndex = -1;
  std::unique_ptr<TdxNotificationIdGenerator> FIdGenerator;
  int32_t FTransactionLevel = 0;
  int32_t FDisableCount = 0;
  bool FSuppressRaiseOperationComplete = false;
  ObjectList<TdxHistoryItem> FItems;
  bool FPreviousModifiedValue = false;
  std::unique_ptr<TdxCompositeHistoryItem> FTransaction;
  std::unique_ptr<TdxHistoryItem> FLastDisabledHistoryItem;
  TdxEvent FOnOperationCompleted;
  TdxEvent FOnModifiedChanged;
  TdxEvent FOnDestroying;
};

// Adds the item to the history, then performs it; returns the item.
TdxHistoryItem* AddAndExecute(TdxDocumentHistory* AHistory, std::unique_ptr<TdxHistoryItem> AItem);

// The history while undo is switched off (content replacement): items are
// kept alive until the history goes or ReleaseItems frees them, nothing
// becomes undoable, every notification id is 0 and adding raises no
// OperationCompleted.
class TdxEmptyHistory : public TdxDocumentHistory {
public:
  explicit TdxEmptyHistory(IdxDocumentHistoryOwner* ADocumentModel);

  TdxHistoryItem* Add(std::unique_ptr<TdxHistoryItem> AItem) override;
  TdxHistoryItem* BeginTransaction() override;
  bool HasChangesInCurrentTransaction() const override;
  // A content being set is never undone: its formatting changes need no
  // items, which a large load would create by the million.
  bool ChangesIndexesWithoutItems() const override { return true; }
  void CountChangeWithoutItem() override { ++FTransactionItemCount; }
  // Frees the items kept so far but those of AKeep, so that a long load does
  // not hold one item per edit until it ends. Only where no item is being
  // performed and nothing else points to the others.
  void ReleaseItems(const std::vector<const TdxHistoryItem*>& AKeep);

protected:
  std::unique_ptr<TdxNotificationIdGenerator> CreateIdGenerator() override;

private:
  int32_t FTransactionItemCount = 0;
  ObjectList<TdxHistoryItem> FItems;
};

// The history of a model whose capabilities do not allow undo: items are kept
// but never offered for undo or redo. A change still makes the document
// modified.
class TdxDisabledHistory : public TdxEmptyHistory {
public:
  using TdxEmptyHistory::TdxEmptyHistory;

  TdxHistoryItem* Add(std::unique_ptr<TdxHistoryItem> AItem) override;
  TdxHistoryItem* BeginTransaction() override;
  TdxHistoryItem* EndTransaction() override;
  bool HasChangesInCurrentTransaction() const override;
  // Every item still tells whether it makes the document modified.
  bool ChangesIndexesWithoutItems() const override { return false; }
  bool CanUndo() const override { return false; }
  bool CanRedo() const override { return false; }

private:
  int32_t FTransactionCount = 0;
};

// A transaction as a scope: the constructor begins it, the destructor ends it
// (also when an exception passes). A scope whose history was destroyed
// first does nothing.
class TdxHistoryTransaction {
public:
  explicit TdxHistoryTransaction(TdxDocumentHistory* AHistory);
  TdxHistoryTransaction(const TdxHistoryTransaction&) = delete;
  TdxHistoryTransaction& operator=(const TdxHistoryTransaction&) = delete;
  // An error of ending the transaction propagates, unless another exception
  // is already passing.
  ~TdxHistoryTransaction() noexcept(false);

  // Committing the outermost level raises no OperationCompleted.
  bool SuppressRaiseOperationComplete() const { return FSuppressRaiseOperationComplete; }
  void SetSuppressRaiseOperationComplete(bool AValue) { FSuppressRaiseOperationComplete = AValue; }

private:
  void OnHistoryDestroying(void* ASender, TdxEventArgs& AArgs);

  TdxDocumentHistory* FHistory;
  bool FSuppressRaiseOperationComplete = false;
  TdxEvent::HandlerId FDestroyingHandler = 0;
  int FUncaughtExceptions;
};

} // namespace zendrel
