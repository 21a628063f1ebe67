// The machinery shared by table, row and cell formatting. Each of the three
// holders interns only a use mask (which of its properties this level sets);
// the values live in sub-holders (widths, margins, borders, general settings,
// the floating position) that report every change to the holder through
// IdxPropertiesContainer. The holder marks the property as used, keeps the
// mask change and the value change in one history transaction, and applies
// or collects the change actions of its sub-holders.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/formatting/IndexBasedObject.h"
#include "engine/formatting/PropertiesContainer.h"
#include "engine/formatting/UniqueItemsCache.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/Types.h"

namespace zendrel {

// An owner that also answers which of its flags are set; borders groups read
// their flags through it.
class IdxPropertiesContainerWithMask : public virtual IdxPropertiesContainer {
public:
  // True when any bit of AMask is set in the current mask.
  virtual bool GetUse(int32_t AMask) const = 0;
};

class IdxTablePropertiesContainer : public virtual IdxPropertiesContainerWithMask {};
class IdxCellPropertiesContainer : public virtual IdxPropertiesContainerWithMask {};

// Adds one field (an integer, a Boolean, an enumeration or a set of one) to
// the hash of a value; the fields go in in the value's order.
template <class V>
constexpr uint32_t AddToHash(uint32_t AHash, const V& AValue) {
  uint32_t bits;
  if constexpr (requires { AValue.Bits(); })
    bits = static_cast<uint32_t>(AValue.Bits());
  else
    bits = static_cast<uint32_t>(AValue);
  return AHash * 31 + bits;
}

// The checks of setting values: each raises the invalid-argument error with
// the value and the property's name.
void RequireNotNegative(int32_t AValue, StringView APropertyName);
void RequirePositive(int32_t AValue, StringView APropertyName);
template <class V>
void AcceptAnyValue(const V&, StringView) {}

// Runs ABody inside a batch update of AModel, closed also when it raises.
void InDocumentModelUpdate(TdxCustomDocumentModel* AModel, const std::function<void()>& ABody);

// A sub-holder takes another's value: within one model its index; from
// another model its value, interned in this model's cache (an index of
// another model's cache would mean another value, or none).
template <class T>
void CopyHolderValue(TdxUndoableIndexBasedObject<T>& ATarget,
                     const TdxUndoableIndexBasedObject<T>& ASource) {
  if (ATarget.DocumentModel() == ASource.DocumentModel())
    ATarget.CopyFrom(ASource);
  else
    ATarget.CopyFrom(ASource.Info());
}

// A use mask as an interned value. The flags of each kind are bits of one
// 32-bit mask; a flag that covers several bits reads true when any is set.
class TdxPropertiesOptionsBase : public TdxCloneable {
public:
  explicit TdxPropertiesOptionsBase(int32_t AValue = 0) : FValue(AValue) {}

  int32_t Value() const { return FValue; }
  bool GetValue(int32_t AMask) const { return (FValue & AMask) != 0; }
  // Sets or clears every bit of AMask.
  void SetValue(int32_t AMask, bool AValue) { FValue = AValue ? FValue | AMask : FValue & ~AMask; }

  void CopyFrom(const TdxCloneable* ASource) override;
  int32_t GetHashCode() const { return FValue; }

private:
  int32_t FValue;
};

// The masks of one holder kind: equal only to masks of the same kind (or a
// descendant) with the same bits.
template <class TSelf>
class TdxPropertiesOptionsT : public TdxPropertiesOptionsBase {
public:
  using TdxPropertiesOptionsBase::TdxPropertiesOptionsBase;

  std::unique_ptr<TdxCloneable> CreateInstance() const override {
    return std::make_unique<TSelf>();
  }
  bool Equals(const TdxCloneable* AObj) const {
    auto other = dynamic_cast<const TSelf*>(AObj);
    return other && other->Value() == Value();
  }
};

// The masks of a model. Item 0 uses nothing; item 1 uses every flag
// (AAllUsed).
template <class T, int32_t AAllUsed>
class TdxPropertiesOptionsCacheT : public TdxUniqueItemsCache<T> {
public:
  TdxPropertiesOptionsCacheT(ConstructKey AKey, TdxDocumentModelUnitConverter* AUnitConverter,
                             TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCache<T>(AKey, AUnitConverter, ADocumentModel) {}

  bool DefaultItemFollowsSettings() const override { return false; }

protected:
  int32_t InitItems(TdxDocumentModelUnitConverter* AUnitConverter) override {
    int32_t result = TdxUniqueItemsCache<T>::InitItems(AUnitConverter);
    this->AppendItem(std::make_unique<T>(AAllUsed));
    return result;
  }
  std::unique_ptr<T> CreateDefaultItem(TdxDocumentModelUnitConverter*) override {
    return std::make_unique<T>(0);
  }
};

// How a holder reads and writes the use flag of one property.
struct TdxBoolPropertyAccessor {
  bool (*FGet)(const TdxPropertiesOptionsBase& AOptions, int32_t AMask);
  void (*FSet)(TdxPropertiesOptionsBase& AOptions, int32_t AMask, bool AValue);
  int32_t FMask;

  // The flag of the bits of AMask.
  static TdxBoolPropertyAccessor ForMask(int32_t AMask);
  // A property without a flag: always set at its own level, writes ignored.
  static TdxBoolPropertyAccessor AlwaysUsed();
};

// The holder of table, row or cell formatting over the mask type T.
template <class T>
class TdxPropertiesBase : public TdxRichEditIndexBasedObject<T>,
                          public virtual IdxPropertiesContainer {
public:
  explicit TdxPropertiesBase(TdxCustomPieceTable* APieceTable);
  ~TdxPropertiesBase() override;

  TdxCustomPieceTable* PieceTable() const { return this->DocumentModelPart(); }
  // True when any bit of AMask is set in the current mask.
  bool GetUse(int32_t AMask) const { return this->Info()->GetValue(AMask); }
  // Clears the bits of AMask; the values stay.
  void ResetUse(int32_t AMask);
  // Back to the mask that uses nothing.
  void ResetAllUse();
  // The mask becomes exactly AMask; the values stay.
  void ReplaceUse(int32_t AMask);

  void StartPropertyChange(TdxProperties AProperty) override;
  void FinishPropertyChange() override;
  void StartPropertiesBatch() override;
  void FinishPropertiesBatch() override;
  void RaiseObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) override;
  void ClearPropertyUse(TdxProperties AProperty) override;
  // Collected while a properties batch is open, applied at once otherwise.
  void ApplyChanges(TdxDocumentModelChangeActions AChangeActions) override;

  // A change of the mask alone needs no layout.
  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override { return {}; }

protected:
  // The flag of a property the holder owns; any other property raises.
  virtual TdxBoolPropertyAccessor GetAccessor(TdxProperties AProperty) const;

  // The mask to store with the flag of AProperty set (or cleared): inside a
  // batch the working copy, otherwise a clone that AClone owns; nil when the
  // flag is already so or the holder does not own the property.
  T* GetOptionsWithUseSet(TdxProperties AProperty, std::unique_ptr<T>& AClone);
  T* GetOptionsWithUseCleared(TdxProperties AProperty, std::unique_ptr<T>& AClone);
  T* SetUseThroughAccessor(const TdxBoolPropertyAccessor& AAccessor, std::unique_ptr<T>& AClone);
  T* ClearUseThroughAccessor(const TdxBoolPropertyAccessor& AAccessor, std::unique_ptr<T>& AClone);

  // The mask becomes the source's, after the value copies set their flags.
  void CopyMaskFrom(const TdxPropertiesBase& ASource);
  // Runs ABody inside a properties batch, closed also when it raises.
  template <class F>
  void InPropertiesBatch(F&& ABody) {
    StartPropertiesBatch();
    ScopeClose finish([this] { FinishPropertiesBatch(); });
    ABody();
  }

private:
  T* ChangeUse(TdxProperties AProperty, bool AValue, std::unique_ptr<T>& AClone);

  int32_t FSuspendCount = 0;
  TdxDocumentModelChangeActions FDeferredChanges;
};

// The general settings of a table, row or cell: a value holder whose owner
// hears of every setting change (StartPropertyChange / FinishPropertyChange
// around it, also when the value stays) and applies its change actions.
template <class TInfo>
class TdxTableGeneralSettingsBase : public TdxRichEditIndexBasedObject<TInfo> {
public:
  TdxTableGeneralSettingsBase(TdxCustomPieceTable* APieceTable, IdxPropertiesContainer* AOwner)
      : TdxRichEditIndexBasedObject<TInfo>(APieceTable), FOwner(AOwner) {}

  IdxPropertiesContainer* Owner() const { return FOwner; }

protected:
  virtual void BeginSettingChange(TdxProperties AProperty) {
    FOwner->StartPropertyChange(AProperty);
  }
  virtual void EndSettingChange() { FOwner->FinishPropertyChange(); }

  void ApplyChanges(TdxDocumentModelChangeActions AChangeActions) override {
    FOwner->ApplyChanges(AChangeActions);
  }
  void RaiseObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) override {
    FOwner->RaiseObtainAffectedRange(AArgs);
  }

  // One setting: the owner hears of it, and a new value is stored with the
  // setting's change actions. The caller checks the value first.
  template <class V>
  void ChangeSetting(TdxProperties AProperty, V (TInfo::*AGet)() const, void (TInfo::*ASet)(V),
                     V AValue, TdxDocumentModelChangeActions AActions) {
    BeginSettingChange(AProperty);
    ScopeClose end([this] { EndSettingChange(); });
    if ((this->Info()->*AGet)() == AValue)
      return;
    this->SetPropertyValue(
        [ASet, AActions](TInfo* AInfo, V ANewValue) {
          (AInfo->*ASet)(ANewValue);
          return AActions;
        },
        AValue);
  }
  // Runs ABody inside a properties batch of the owner and a batch update of
  // this holder, both closed also when it raises.
  template <class F>
  void InSettingsBatch(F&& ABody) {
    FOwner->StartPropertiesBatch();
    ScopeClose finish([this] { FOwner->FinishPropertiesBatch(); });
    this->BeginUpdate();
    ScopeClose end([this] { this->EndUpdate(); });
    ABody();
  }

private:
  IdxPropertiesContainer* FOwner;
};

} // namespace zendrel
