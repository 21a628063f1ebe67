// How the small holders of table, row and cell formatting (borders, widths,
// heights, margins) talk to the properties object that owns them.
#pragma once

#include <utility>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/IndexBasedObject.h"
#include "engine/model/DocumentModelChangeActions.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TdxCustomDocumentModel;
class TdxCustomPieceTable;

// The owner of sub-property holders. A holder announces each change of its
// value (Start/FinishPropertyChange) so that the owner can record it in one
// transaction and mark the property as used; the owner answers the affected
// range and applies (or collects) the change actions.
class IdxPropertiesContainer : public virtual IInterface {
public:
  // Opens a transaction unless a properties batch is open, and marks
  // AProperty as used.
  virtual void StartPropertyChange(TdxProperties AProperty) = 0;
  // Closes what StartPropertyChange opened.
  virtual void FinishPropertyChange() = 0;
  // A nested group of changes: one transaction and one application of the
  // collected actions when the outermost group closes.
  virtual void StartPropertiesBatch() = 0;
  virtual void FinishPropertiesBatch() = 0;
  virtual void RaiseObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) = 0;
  virtual void ClearPropertyUse(TdxProperties AProperty) = 0;
  // Applies the actions to the container's range, or collects them while a
  // properties batch is open.
  virtual void ApplyChanges(TdxDocumentModelChangeActions AChangeActions) = 0;
};

// The owner of cell margins: it also knows which margins it uses itself.
class IdxCellMarginsContainer : public virtual IdxPropertiesContainer {
public:
  virtual bool GetUseLeftMargin() = 0;
  virtual bool GetUseRightMargin() = 0;
  virtual bool GetUseTopMargin() = 0;
  virtual bool GetUseBottomMargin() = 0;
};

// A holder of one sub-property of a properties container. With an owner,
// the owner answers the affected range, applies the change actions and hears
// of every index change; without one, nothing answers the range, so changes
// reach no runs.
template <class T>
class TdxPropertiesContainerItem : public TdxRichEditIndexBasedObject<T> {
public:
  TdxPropertiesContainerItem(TdxCustomPieceTable* APieceTable, IdxPropertiesContainer* AOwner)
      : TdxRichEditIndexBasedObject<T>(APieceTable), FOwner(AOwner) {}

  IdxPropertiesContainer* Owner() const { return FOwner.Get(); }

protected:
  // The body of a setter: assigning the current value only announces the
  // change (NotifyFakeAssign); any other value goes through SetPropertyValue.
  template <class TValue, class TModifier>
  void AssignPropertyValue(const TValue& ACurrent, const TValue& AValue, TModifier&& AModifier) {
    if (ACurrent == AValue)
      this->NotifyFakeAssign();
    else
      this->SetPropertyValue(std::forward<TModifier>(AModifier), AValue);
  }
  // For the OnIndexChanging of the holders that announce their property.
  void StartPropertyChange(TdxProperties AProperty) {
    if (FOwner)
      FOwner->StartPropertyChange(AProperty);
  }
  void OnIndexChanged() override {
    if (FOwner)
      FOwner->FinishPropertyChange();
    TdxRichEditIndexBasedObject<T>::OnIndexChanged();
  }
  void ApplyChanges(TdxDocumentModelChangeActions AChangeActions) override {
    if (FOwner)
      FOwner->ApplyChanges(AChangeActions);
    else
      TdxRichEditIndexBasedObject<T>::ApplyChanges(AChangeActions);
  }
  // The holder's own OnObtainAffectedRange handlers are not asked.
  void RaiseObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) override {
    if (FOwner)
      FOwner->RaiseObtainAffectedRange(AArgs);
  }

private:
  IntfPtr<IdxPropertiesContainer> FOwner;
};

} // namespace zendrel
