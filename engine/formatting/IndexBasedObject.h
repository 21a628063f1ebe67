// Formatting holders: a run's character properties, a paragraph's paragraph
// properties, a border, ... keep only the index of their value in the
// model's cache of that value type. A change builds a new value, interns it
// and moves the holder to the resulting index through one undo item; a batch
// (BeginUpdate ... EndUpdate) edits a private working copy and costs one
// cache lookup and at most one undo item.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/BatchUpdateHelper.h"
#include "engine/formatting/UniqueItemsCache.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelChangeActions.h"
#include "platform/core/Event.h"

namespace zendrel {

class TdxCloneable;
class TdxCustomDocumentModel;
class TdxCustomPieceTable;
class TdxIndexChangedHistoryItemCore;

// The run range a change of a holder affects; -1 until someone answers.
class TdxObtainAffectedRangeEventArgs : public TdxEventArgs {
public:
  int32_t Start() const { return FStart; }
  void SetStart(int32_t AValue) { FStart = AValue; }
  int32_t End() const { return FEnd; }
  void SetEnd(int32_t AValue) { FEnd = AValue; }

private:
  int32_t FStart = -1;
  int32_t FEnd = -1;
};

// The sender is the holder as TdxIndexBasedObject*.
using TdxObtainAffectedRangeEvent = Event<void*, TdxObtainAffectedRangeEventArgs&>;

// An owner that reports the affected range of its holder's changes itself.
class IdxObtainAffectedRangeListener : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{25DEF6AE-E37F-482D-86F8-FCEDD1768410}");

  virtual void NotifyObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) = 0;
};

// The base of every holder; its lifetime is its owner's.
class TdxIndexBasedObject : public NonCountedObject {
public:
  virtual TdxCustomPieceTable* DocumentModelPart() const = 0;
  virtual int32_t GetIndex() const = 0;
  int32_t Index() const { return GetIndex(); }
  virtual void SetIndex(int32_t AIndex, TdxDocumentModelChangeActions AChangeActions) = 0;
};

// The holder logic that does not depend on the value type. The value is seen
// as a TdxCloneable here; TdxUndoableIndexBasedObject<T> gives it its type.
class TdxUndoableIndexBasedObjectBase : public TdxIndexBasedObject {
public:
  using THelper = TdxBatchUpdateHelperT<TdxCloneable>;

  // A nil part raises EArgumentNilException ("DocumentModelPart").
  explicit TdxUndoableIndexBasedObjectBase(TdxCustomPieceTable* ADocumentModelPart);
  TdxUndoableIndexBasedObjectBase(const TdxUndoableIndexBasedObjectBase&) = delete;
  TdxUndoableIndexBasedObjectBase& operator=(const TdxUndoableIndexBasedObjectBase&) = delete;
  // A pending batch is dropped, not applied.
  ~TdxUndoableIndexBasedObjectBase() override;

  TdxCustomPieceTable* DocumentModelPart() const override { return FDocumentModelPart; }
  TdxCustomDocumentModel* DocumentModel() const;
  int32_t GetIndex() const override { return FIndex; }
  // Nothing when the index is the current one; otherwise stores it and
  // applies the change actions (no undo item).
  void SetIndex(int32_t AIndex, TdxDocumentModelChangeActions AChangeActions) override;
  // Stores the index only: no undo item, no change actions, no hooks.
  void SetIndexInitial(int32_t AValue) { FIndex = AValue; }

  // The actions a batch end and a copy apply.
  virtual TdxDocumentModelChangeActions BatchUpdateChangeActions() const = 0;
  THelper* BatchUpdateHelper() const { return FBatch ? FBatch->Helper.get() : nullptr; }
  bool IsUpdateLocked() const { return FBatch && FBatch->Helper->IsUpdateLocked(); }
  // False only inside a batch whose direct notifications are suppressed.
  bool CanNotifyDirectly() const;
  // Every change of the holder affects the whole document (a style's
  // holders): answered before the event's handlers, without an event of its
  // own, as a document may hold tens of thousands of styles.
  void SetAffectsWholeDocument() { FAffectsWholeDocument = true; }
  bool AffectsWholeDocument() const { return FAffectsWholeDocument; }

  // Undoable move to AIndex; false when it is the current index.
  bool ChangeIndex(int32_t ANewIndex, TdxDocumentModelChangeActions AChangeActions);

  // A batch update (or init) reuses the helper that is open. End, cancel and
  // the suppress/resume pairs without an open batch are ignored.
  void BeginUpdate();
  void EndUpdate();
  void CancelUpdate();
  void BeginInit();
  void EndInit();
  void CancelInit();
  void SuppressDirectNotifications();
  void ResumeDirectNotifications();
  void SuppressIndexRecalculationOnEndInit();
  void ResumeIndexRecalculationOnEndInit();

protected:
  virtual void ApplyChanges(TdxDocumentModelChangeActions AChangeActions) = 0;
  virtual std::unique_ptr<TdxIndexChangedHistoryItemCore> CreateIndexChangedHistoryItem();
  // An assignment that interned to the current index: recorded in a batch,
  // otherwise the change hooks run (no undo item).
  virtual void NotifyFakeAssign();
  virtual void OnFirstBeginUpdateCore();
  virtual void BeforeIndexSet(int32_t AIndex, TdxDocumentModelChangeActions AChangeActions) {
    (void)AIndex;
    (void)AChangeActions;
  }
  virtual void AfterIndexSet() {}
  virtual void ApplyWorkingCopy();
  virtual void DropWorkingCopy();
  virtual void OnIndexChanging() {}
  virtual void OnIndexChanged() {}
  virtual void ChangeIndexCore(int32_t ANewIndex, TdxDocumentModelChangeActions AChangeActions);

  // Interns ANewValue and moves there undoably; false inside a batch (then
  // nothing happens) and when the index stays.
  bool ReplaceValue(const TdxCloneable* ANewValue, TdxDocumentModelChangeActions AChangeActions);
  // The index moves to the source's; the undoable and the plain form.
  void CopyFromHolder(const TdxUndoableIndexBasedObjectBase& ASource);
  void CopyFromHolderCore(const TdxUndoableIndexBasedObjectBase& ASource);
  // The batch's working copy (nil outside a batch).
  TdxCloneable* WorkingCopy() const;
  void ApplyChangesToPart(TdxDocumentModelChangeActions AChangeActions, int32_t AStart,
                          int32_t AEnd);

  // The value at the current index and the index of a value in the cache.
  virtual const TdxCloneable* InfoCoreCloneable() const = 0;
  virtual int32_t GetCloneableIndex(const TdxCloneable* AValue) = 0;

  // The handlers asked for the range a change affects: made on first use
  // and kept beside the holder, as only the model's own holders (defaults,
  // settings, table styles) ever have any, and a document holds several
  // holders per paragraph. The existing event, or nil.
  TdxObtainAffectedRangeEvent& AffectedRangeEvent();
  TdxObtainAffectedRangeEvent* ExistingAffectedRangeEvent() const;

private:
  // An open batch: its helper and the handlers the helper calls back. Made
  // by the first begin and freed by the last end, so that a holder outside
  // a batch (nearly every one of the several per paragraph) keeps one
  // pointer instead of two interfaces and the helper.
  class TBatch : public NonCountedObject, public IdxBatchUpdateHandler, public IdxBatchInitHandler {
  public:
    explicit TBatch(TdxUndoableIndexBasedObjectBase* AHolder) : FHolder(AHolder) {}
    std::unique_ptr<THelper> Helper;
    // Left the holder at its last end while the helper was still at work:
    // freed once the helper's call has returned, as the helper lets go of
    // the handlers only then.
    bool Retired = false;

    void OnFirstBeginUpdate() override { FHolder->OnFirstBeginUpdateCore(); }
    void OnBeginUpdate() override {}
    void OnEndUpdate() override {}
    void OnLastEndUpdate() override { FHolder->ApplyWorkingCopy(); }
    void OnCancelUpdate() override {}
    void OnLastCancelUpdate() override { FHolder->DropWorkingCopy(); }

    void OnBeginInit() override {}
    void OnEndInit() override {}
    void OnFirstBeginInit() override { FHolder->OnFirstBeginUpdateCore(); }
    void OnLastEndInit() override { FHolder->EndInitCore(); }
    void OnCancelInit() override {}
    void OnLastCancelInit() override { FHolder->EndInitCore(); }

  private:
    TdxUndoableIndexBasedObjectBase* FHolder;
  };

  void EndInitCore();
  template <class F>
  void OpenBatch(F ACreateHelper);
  // An end or a cancel of the open batch, which may retire it.
  void CloseBatch(void (TdxBatchUpdateHelper::*AClose)());
  // The batch leaves the holder; CloseBatch frees it.
  TBatch* RetireBatch();

  TdxCustomPieceTable* FDocumentModelPart;
  int32_t FIndex = 0;
  // Beside FIndex, in room the alignment leaves anyway.
  bool FHasAffectedRangeEvent = false;
  bool FAffectsWholeDocument = false;
  std::unique_ptr<TBatch> FBatch;
};

// A holder of a T kept in the model's TdxUniqueItemsCache<T>.
template <class T>
class TdxUndoableIndexBasedObject : public TdxUndoableIndexBasedObjectBase {
public:
  using TdxUndoableIndexBasedObjectBase::TdxUndoableIndexBasedObjectBase;

  // Inside a batch the working copy, otherwise the cache item.
  const T* Info() const { return IsUpdateLocked() ? static_cast<T*>(WorkingCopy()) : InfoCore(); }
  const T* InfoCore() const { return GetCache(DocumentModel())->GetItem(GetIndex()); }

  // Interns the value (the caller keeps it) and moves there undoably. False
  // inside a batch (nothing happens) and when the index stays.
  bool ReplaceInfo(const T* ANewValue, TdxDocumentModelChangeActions AChangeActions) {
    return ReplaceValue(ANewValue, AChangeActions);
  }
  // The value of the holder becomes a copy of ASource.
  void CopyFrom(const T* ASource) {
    if (!ChangeWholeValue([ASource](T& AValue) { AValue.CopyFrom(ASource); }))
      NotifyFakeAssign();
  }
  void CopyFrom(const TdxUndoableIndexBasedObject& ASource) { CopyFromHolder(ASource); }
  void CopyFromCore(const TdxUndoableIndexBasedObject& ASource) { CopyFromHolderCore(ASource); }

protected:
  virtual TdxUniqueItemsCache<T>* GetCache(TdxCustomDocumentModel* ADocumentModel) const = 0;

  // Inside a batch the working copy (AClone stays empty); otherwise a clone
  // of InfoCore, owned by AClone.
  T* GetEditableInfo(std::unique_ptr<T>& AClone) {
    if (IsUpdateLocked())
      return static_cast<T*>(WorkingCopy());
    AClone = CloneOf(InfoCore());
    return AClone.get();
  }
  // Edits the value (the working copy in a batch, otherwise a clone) and
  // replaces the value with it under the batch's change actions; as
  // ReplaceInfo, false when nothing moved.
  template <class F>
  bool ChangeWholeValue(F&& AEdit) {
    std::unique_ptr<T> clone;
    T* value = GetEditableInfo(clone);
    AEdit(*value);
    return ReplaceInfo(value, BatchUpdateChangeActions());
  }
  int32_t GetInfoIndex(const T* AValue) { return GetCache(DocumentModel())->GetItemIndex(AValue); }
  bool ReplaceInfoCore(const T* AValue, TdxDocumentModelChangeActions AChangeActions) {
    return ChangeIndex(GetInfoIndex(AValue), AChangeActions);
  }

private:
  const TdxCloneable* InfoCoreCloneable() const override { return InfoCore(); }
  int32_t GetCloneableIndex(const TdxCloneable* AValue) override {
    return GetInfoIndex(static_cast<const T*>(AValue));
  }
};

// A holder whose changes are applied to the document range its owner reports
// (through a listener or the OnObtainAffectedRange event).
template <class T>
class TdxRichEditIndexBasedObject : public TdxUndoableIndexBasedObject<T> {
public:
  using TdxUndoableIndexBasedObject<T>::TdxUndoableIndexBasedObject;

  // Made on the first subscription: most holders never have a subscriber,
  // and a document holds several per paragraph.
  TdxObtainAffectedRangeEvent& OnObtainAffectedRange() { return this->AffectedRangeEvent(); }

protected:
  void ApplyChanges(TdxDocumentModelChangeActions AChangeActions) override {
    TdxObtainAffectedRangeEventArgs args;
    IdxObtainAffectedRangeListener* listener = GetObtainAffectedRangeListener();
    if (listener && this->CanNotifyDirectly())
      listener->NotifyObtainAffectedRange(args);
    else
      RaiseObtainAffectedRange(args);
    // Nobody answered: the owner acts in AfterIndexSet instead.
    if (args.Start() >= 0)
      this->ApplyChangesToPart(AChangeActions, args.Start(), args.End());
  }

  virtual bool IsPropertyChangeAllowed() const { return true; }
  virtual void RaiseObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) {
    if (this->AffectsWholeDocument()) {
      AArgs.SetStart(0);
      AArgs.SetEnd(MaxInt);
    }
    TdxObtainAffectedRangeEvent* event = this->ExistingAffectedRangeEvent();
    if (event && !event->Empty())
      event->Invoke(static_cast<TdxIndexBasedObject*>(this), AArgs);
  }
  virtual IdxObtainAffectedRangeListener* GetObtainAffectedRangeListener() { return nullptr; }

  // The body of a property setter. AModifier(T*, AValue) writes the value
  // (a member function pointer of T does) and returns the property's change
  // actions. Inside a batch it edits the working copy and its actions are
  // dropped; otherwise it edits a clone that is then interned.
  template <class TValue, class TModifier>
  void SetPropertyValue(TModifier&& AModifier, const TValue& AValue) {
    if (!IsPropertyChangeAllowed())
      return;
    std::unique_ptr<T> clone;
    T* info = this->GetEditableInfo(clone);
    TdxDocumentModelChangeActions actions = std::invoke(AModifier, info, AValue);
    if (clone)
      this->ReplaceInfoCore(clone.get(), actions);
  }
};

// The undo item of an index change: undo moves the holder back to the old
// index, redo to the new one, both with the same change actions.
class TdxIndexChangedHistoryItemCore : public TdxHistoryItem {
public:
  using TdxHistoryItem::TdxHistoryItem;

  int32_t OldIndex() const { return FOldIndex; }
  void SetOldIndex(int32_t AValue) { FOldIndex = AValue; }
  int32_t NewIndex() const { return FNewIndex; }
  void SetNewIndex(int32_t AValue) { FNewIndex = AValue; }
  TdxDocumentModelChangeActions ChangeActions() const { return FChangeActions; }
  void SetChangeActions(TdxDocumentModelChangeActions AValue) { FChangeActions = AValue; }

  bool NeedStoreSelection() const override { return false; }
  virtual TdxIndexBasedObject* GetObject() const = 0;

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  int32_t FOldIndex = 0;
  int32_t FNewIndex = 0;
  TdxDocumentModelChangeActions FChangeActions;
};

class TdxIndexChangedHistoryItem : public TdxIndexChangedHistoryItemCore {
public:
  TdxIndexChangedHistoryItem(TdxCustomPieceTable* ADocumentModelPart, TdxIndexBasedObject* AObj)
      : TdxIndexChangedHistoryItemCore(ADocumentModelPart), FObj(AObj) {}

  TdxIndexBasedObject* Object() const { return FObj; }
  TdxIndexBasedObject* GetObject() const override { return FObj; }

private:
  TdxIndexBasedObject* FObj;
};

} // namespace zendrel
