/*
 * Each mask change follows one path: obtain an editable mask, change its bits, then store it with
 * ReplaceInfo. A sub-holder calls StartPropertyChange before it writes a value and
 * FinishPropertyChange after, so the flag and the value share a history transaction. Between
 * StartPropertiesBatch and FinishPropertiesBatch, a suspend count makes those two calls leave
 * transactions alone and makes ApplyChanges collect actions instead of applying them. Starts and
 * finishes must therefore pair up, and only the outermost finish applies what was collected.
 */
#include "engine/tables/TablePropertiesBase.h"

#include "engine/base/Exceptions.h"
#include "engine/base/RememberedCast.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

void RequireNotNegative(int32_t AValue, StringView APropertyName) {
  if (AValue < 0)
    RaiseInvalidArgumentInt(APropertyName, AValue);
}

void RequirePositive(int32_t AValue, StringView APropertyName) {
  if (AValue <= 0)
    RaiseInvalidArgumentInt(APropertyName, AValue);
}

void InDocumentModelUpdate(TdxCustomDocumentModel* AModel, const std::function<void()>& ABody) {
  AModel->BeginUpdate();
  ScopeClose end([AModel] { AModel->EndUpdate(); });
  ABody();
}

// ---- Masks ---------------------------------------------------------------------

void TdxPropertiesOptionsBase::CopyFrom(const TdxCloneable* ASource) {
  // Every table property copy passes here: the remembered cast spares the
  // walk of the class graph.
  if (auto source = RememberedCast<const TdxPropertiesOptionsBase>(ASource))
    FValue = source->FValue;
}

TdxBoolPropertyAccessor TdxBoolPropertyAccessor::ForMask(int32_t AMask) {
  return {[](const TdxPropertiesOptionsBase& AOptions, int32_t AFlag) {
            return AOptions.GetValue(AFlag);
          },
          [](TdxPropertiesOptionsBase& AOptions, int32_t AFlag, bool AValue) {
            AOptions.SetValue(AFlag, AValue);
          },
          AMask};
}

// Because the getter reports true, a request to set the flag ends early and stores nothing. A
// request to clear it goes on to ReplaceInfo with an unchanged mask, since the setter does
// nothing.
TdxBoolPropertyAccessor TdxBoolPropertyAccessor::AlwaysUsed() {
  return {[](const TdxPropertiesOptionsBase&, int32_t) { return true; },
          [](TdxPropertiesOptionsBase&, int32_t, bool) {}, 0};
}

// ---- TdxPropertiesBase ---------------------------------------------------------

template <class T>
TdxPropertiesBase<T>::TdxPropertiesBase(TdxCustomPieceTable* APieceTable)
    : TdxRichEditIndexBasedObject<T>(APieceTable) {}

template <class T>
TdxPropertiesBase<T>::~TdxPropertiesBase() = default;

template <class T>
TdxBoolPropertyAccessor TdxPropertiesBase<T>::GetAccessor(TdxProperties AProperty) const {
  (void)AProperty;
  throw Exception(u"ThrowInternalException");
}

// Returns null when the flag already reads set, after dropping the clone, so the caller stores
// nothing. With a mask that covers several bits, one set bit is enough to count as set: for bits
// 0110 and a current mask of 0010, the remaining bit is not added.
template <class T>
T* TdxPropertiesBase<T>::SetUseThroughAccessor(const TdxBoolPropertyAccessor& AAccessor,
                                               std::unique_ptr<T>& AClone) {
  T* options = this->GetEditableInfo(AClone);
  if (AAccessor.FGet(*options, AAccessor.FMask)) {
    AClone.reset();
    return nullptr;
  }
  AAccessor.FSet(*options, AAccessor.FMask, true);
  return options;
}

template <class T>
T* TdxPropertiesBase<T>::ClearUseThroughAccessor(const TdxBoolPropertyAccessor& AAccessor,
                                                 std::unique_ptr<T>& AClone) {
  T* options = this->GetEditableInfo(AClone);
  if (!AAccessor.FGet(*options, AAccessor.FMask)) {
    AClone.reset();
    return nullptr;
  }
  AAccessor.FSet(*options, AAccessor.FMask, false);
  return options;
}

// A property the holder does not own changes no flag.
template <class T>
T* TdxPropertiesBase<T>::ChangeUse(TdxProperties AProperty, bool AValue,
                                   std::unique_ptr<T>& AClone) {
  // GetAccessor signals a property the holder does not own by raising, and the catch turns that
  // into the same null result as an unchanged flag. Callers then need only one test.
  try {
    TdxBoolPropertyAccessor accessor = GetAccessor(AProperty);
    return AValue ? SetUseThroughAccessor(accessor, AClone)
                  : ClearUseThroughAccessor(accessor, AClone);
  } catch (const Exception&) {
    AClone.reset();
    return nullptr;
  }
}

template <class T>
T* TdxPropertiesBase<T>::GetOptionsWithUseSet(TdxProperties AProperty, std::unique_ptr<T>& AClone) {
  return ChangeUse(AProperty, true, AClone);
}

template <class T>
T* TdxPropertiesBase<T>::GetOptionsWithUseCleared(TdxProperties AProperty,
                                                  std::unique_ptr<T>& AClone) {
  return ChangeUse(AProperty, false, AClone);
}

template <class T>
void TdxPropertiesBase<T>::StartPropertyChange(TdxProperties AProperty) {
  std::unique_ptr<T> clone;
  // The new mask is prepared first but stored only after the transaction opens, so that undo takes
  // back the flag together with the value. The transaction opens even when the flag was already
  // set, because the value change that follows still needs it.
  T* options = GetOptionsWithUseSet(AProperty, clone);
  TdxDocumentHistory* history = this->DocumentModel()->History();
  if (FSuspendCount <= 0 && history)
    history->BeginTransaction();
  if (options)
    this->ReplaceInfo(options, BatchUpdateChangeActions());
}

template <class T>
void TdxPropertiesBase<T>::FinishPropertyChange() {
  TdxDocumentHistory* history = this->DocumentModel()->History();
  if (FSuspendCount <= 0 && history && history->Transaction())
    history->EndTransaction();
}

template <class T>
void TdxPropertiesBase<T>::StartPropertiesBatch() {
  // Batches nest by count; an inner start only raises it. With two starts, the first finish lowers
  // the count from 2 to 1 and returns, and the second does the closing work.
  if (++FSuspendCount != 1)
    return;
  if (TdxDocumentHistory* history = this->DocumentModel()->History())
    history->BeginTransaction();
  this->BeginUpdate();
  FDeferredChanges.Clear();
}

// An end without a begin is ignored: it must not close a transaction that
// someone else opened. The collected actions and the new mask are applied
// inside an update of the model, which a caller that holds none (a row's
// copy or merge) would otherwise lack.
template <class T>
void TdxPropertiesBase<T>::FinishPropertiesBatch() {
  if (FSuspendCount <= 0 || --FSuspendCount > 0)
    return;
  InDocumentModelUpdate(this->DocumentModel(), [this] {
    ScopeClose endTransaction([this] {
      if (TdxDocumentHistory* history = this->DocumentModel()->History())
        history->EndTransaction();
    });
    // Scope closers run in reverse order of declaration: EndUpdate comes first and EndTransaction
    // second, so the mask committed by the update still falls inside the transaction. The suspend
    // count is already 0 here, so actions reported during EndUpdate are applied at once rather
    // than collected.
    ScopeClose endUpdate([this] { this->EndUpdate(); });
    TdxDocumentModelChangeActions changes = FDeferredChanges;
    FDeferredChanges.Clear();
    if (!changes.Empty())
      TdxRichEditIndexBasedObject<T>::ApplyChanges(changes);
  });
}

template <class T>
void TdxPropertiesBase<T>::RaiseObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) {
  TdxRichEditIndexBasedObject<T>::RaiseObtainAffectedRange(AArgs);
}

template <class T>
void TdxPropertiesBase<T>::ClearPropertyUse(TdxProperties AProperty) {
  std::unique_ptr<T> clone;
  if (T* options = GetOptionsWithUseCleared(AProperty, clone))
    this->ReplaceInfo(options, BatchUpdateChangeActions());
}

template <class T>
void TdxPropertiesBase<T>::ApplyChanges(TdxDocumentModelChangeActions AChangeActions) {
  if (FSuspendCount > 0)
    FDeferredChanges += AChangeActions;
  else
    TdxRichEditIndexBasedObject<T>::ApplyChanges(AChangeActions);
}

template <class T>
void TdxPropertiesBase<T>::ResetUse(int32_t AMask) {
  std::unique_ptr<T> clone;
  T* options = this->GetEditableInfo(clone);
  options->SetValue(AMask, false);
  this->ReplaceInfo(options, BatchUpdateChangeActions());
}

template <class T>
void TdxPropertiesBase<T>::ResetAllUse() {
  std::unique_ptr<T> clone;
  T* options = this->GetEditableInfo(clone);
  options->CopyFrom(this->GetCache(this->DocumentModel())->DefaultItem());
  this->ReplaceInfo(options, BatchUpdateChangeActions());
}

template <class T>
void TdxPropertiesBase<T>::ReplaceUse(int32_t AMask) {
  std::unique_ptr<T> clone;
  T* options = this->GetEditableInfo(clone);
  // Starting from the default mask, which has no bits, removes the old flags. With a current mask
  // of 0110 and AMask 0001 the result is 0001; without this step it would be 0111.
  options->CopyFrom(this->GetCache(this->DocumentModel())->DefaultItem());
  options->SetValue(AMask, true);
  this->ReplaceInfo(options, BatchUpdateChangeActions());
}

template <class T>
void TdxPropertiesBase<T>::CopyMaskFrom(const TdxPropertiesBase& ASource) {
  std::unique_ptr<T> clone;
  T* options = this->GetEditableInfo(clone);
  // The mask is copied by value rather than by cache index, so the source may belong to another
  // model.
  options->CopyFrom(ASource.Info());
  this->ReplaceInfo(options, BatchUpdateChangeActions());
}

// The member bodies are visible only in this translation unit, so each mask type needs its
// instantiation here; a further holder kind would fail to link without one.
template class TdxPropertiesBase<TdxTablePropertiesOptions>;
template class TdxPropertiesBase<TdxTableRowPropertiesOptions>;
template class TdxPropertiesBase<TdxTableCellPropertiesOptions>;

} // namespace zendrel
