// The selection as the simple model knows it: a batch-updatable object with
// a Changed event over one piece table. Positions come with the full
// selection; at this level they are all 0.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/BatchUpdateHelper.h"
#include "platform/core/Event.h"

namespace zendrel {

class TdxCustomPieceTable;

// A saved selection range of one piece table.
class TdxSelectionPersistentInfo {
public:
  explicit TdxSelectionPersistentInfo(TdxCustomPieceTable* APieceTable)
      : FPieceTable(APieceTable) {}

  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  int32_t Start() const { return FStart; }
  void SetStart(int32_t AValue) { FStart = AValue; }
  int32_t End() const { return FEnd; }
  void SetEnd(int32_t AValue) { FEnd = AValue; }

private:
  TdxCustomPieceTable* FPieceTable;
  int32_t FStart = 0;
  int32_t FEnd = 0;
};

class TdxCustomSelection : public NonCountedObject, public IdxBatchUpdateHandler {
public:
  explicit TdxCustomSelection(TdxCustomPieceTable* APieceTable);
  TdxCustomSelection(const TdxCustomSelection&) = delete;
  TdxCustomSelection& operator=(const TdxCustomSelection&) = delete;
  ~TdxCustomSelection() override;

  virtual bool IsSelectionChanged() const = 0;
  virtual void SetIsSelectionChanged(bool AValue) = 0;
  virtual void BeginUpdate();
  virtual void EndUpdate();

  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  TdxBatchUpdateHelper* BatchUpdateHelper() const { return FBatchUpdateHelper.get(); }
  bool IsUpdateLocked() const { return FBatchUpdateHelper->IsUpdateLocked(); }
  // Raised with the selection as sender and empty arguments.
  TdxEvent& Changed() { return FChangedEvent; }

  // IdxBatchUpdateHandler.
  void OnFirstBeginUpdate() override { FActiveSelectionChanged = false; }
  void OnBeginUpdate() override {}
  void OnEndUpdate() override {}
  void OnLastEndUpdate() override { OnLastEndUpdateCore(); }
  void OnCancelUpdate() override {}
  void OnLastCancelUpdate() override { OnLastCancelUpdateCore(); }

protected:
  virtual void OnLastEndUpdateCore() = 0;
  virtual void OnLastCancelUpdateCore() = 0;

  // Set when the active item was replaced, added or removed in this batch.
  bool FActiveSelectionChanged = false;

private:
  std::unique_ptr<TdxBatchUpdateHelper> FBatchUpdateHelper;
  TdxEvent FChangedEvent;
  TdxCustomPieceTable* FPieceTable;
};

class TdxSimpleSelection : public TdxCustomSelection {
public:
  using TdxCustomSelection::TdxCustomSelection;

  virtual int32_t NormalizedStart() const { return 0; }
  virtual int32_t NormalizedEnd() const { return 0; }
  virtual int32_t End() const { return 0; }
  virtual int32_t Length() const { return 0; }
  virtual int32_t Start() const { return 0; }
  virtual void SetEnd(int32_t) {}
  virtual void SetStart(int32_t) {}
  virtual void ClearMultiSelection(int32_t) {}

  // The current Start and End of the piece table.
  std::unique_ptr<TdxSelectionPersistentInfo> GetSelectionPersistentInfo() const;
  // Back to a saved range, as one batch.
  void RestoreSelection(const TdxSelectionPersistentInfo& AInfo);
};

} // namespace zendrel
