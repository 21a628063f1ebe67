/*
 * Forwards a selection's update batches to its helper, and copies its range out to a saved object
 * and back.
 */
#include "engine/model/SimpleSelection.h"

namespace zendrel {

TdxCustomSelection::TdxCustomSelection(TdxCustomPieceTable* APieceTable)
    : FBatchUpdateHelper(std::make_unique<TdxBatchUpdateHelper>(
          this, TdxBatchUpdateHelper::TLifetimeStrategy::Persistent)),
      FPieceTable(APieceTable) {}

TdxCustomSelection::~TdxCustomSelection() = default;

void TdxCustomSelection::BeginUpdate() {
  FBatchUpdateHelper->BeginUpdate();
}

void TdxCustomSelection::EndUpdate() {
  FBatchUpdateHelper->EndUpdate();
}

std::unique_ptr<TdxSelectionPersistentInfo> TdxSimpleSelection::GetSelectionPersistentInfo() const {
  auto result = std::make_unique<TdxSelectionPersistentInfo>(PieceTable());
  result->SetStart(Start());
  result->SetEnd(End());
  return result;
}

// Clearing and both setters share one batch; the batch is closed on the error path too, since a
// missing EndUpdate would leave the selection locked.
void TdxSimpleSelection::RestoreSelection(const TdxSelectionPersistentInfo& AInfo) {
  BeginUpdate();
  try {
    ClearMultiSelection(0);
    SetStart(AInfo.Start());
    SetEnd(AInfo.End());
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

} // namespace zendrel
