// What the table dialogs' controllers share when they compare and write
// widths, heights and margins: a unit equals another by type and value, a
// write leaves what already holds, and every OK runs in one model update.
#pragma once

#include <utility>

#include "engine/model/DocumentModelBase.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

template <class TUnit>
bool SameUnit(const TUnit& A, const TUnit& B) {
  return A.Type() == B.Type() && A.Value() == B.Value();
}

// Writes type and value where the unit holds anything else.
template <class TUnit, class TType>
void SetUnit(TUnit& AUnit, TType AType, int32_t AValue) {
  if (AUnit.Type() != AType)
    AUnit.SetType(AType);
  if (AUnit.Value() != AValue)
    AUnit.SetValue(AValue);
}

// One undo step, closed also when a write raises.
template <class F>
void InOneModelUpdate(TdxCustomDocumentModel* AModel, F&& ABody) {
  AModel->BeginUpdate();
  ScopeClose close([AModel] { AModel->EndUpdate(); });
  std::forward<F>(ABody)();
}

} // namespace zendrel
