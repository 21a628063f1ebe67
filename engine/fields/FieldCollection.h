// The fields of a piece table, ordered by their last run index, so that a
// nested field comes before the field that holds it and the fields of one
// parent appear in document order. The collection owns its fields and keeps
// the run-index shifts the piece table records for a range of them until
// each field is read (a field's intervals always read shifted).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/fields/Field.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxCustomCalculatedField;
class TdxCustomPieceTable;

class TdxFieldCollectionBase : public TdxFieldShiftSource {
public:
  explicit TdxFieldCollectionBase(TdxCustomPieceTable* APieceTable) : FPieceTable(APieceTable) {}
  TdxFieldCollectionBase(const TdxFieldCollectionBase&) = delete;
  TdxFieldCollectionBase& operator=(const TdxFieldCollectionBase&) = delete;
  virtual ~TdxFieldCollectionBase();

  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  int32_t Count() const { return FInnerList.Count(); }
  const ObjectList<TdxField>& InnerList() const { return FInnerList; }
  TdxField* GetItem(int32_t AIndex) const { return FInnerList[AIndex]; }
  TdxField* operator[](int32_t AIndex) const { return FInnerList[AIndex]; }
  // Nil when empty.
  TdxField* First() const { return FInnerList.Empty() ? nullptr : FInnerList.First(); }
  TdxField* Last() const { return FInnerList.Empty() ? nullptr : FInnerList.Last(); }
  int32_t IndexOf(const TdxField* AField) const { return FInnerList.IndexOf(AField); }
  bool Contains(const TdxField* AField) const { return IndexOf(AField) >= 0; }
  void ForEach(const std::function<void(TdxField*)>& AAction) const;
  // The fields from AArrayIndex on (the array grows as needed).
  void CopyTo(std::vector<TdxField*>& AArray, int32_t AArrayIndex) const;
  // From AIndex on, the index of the first field without a parent: for a
  // field of the collection its top-level ancestor. -1 when none.
  int32_t LookupParentFieldIndex(int32_t AIndex) const;

  // The changing operations drop the cached counters first.
  TdxField* Add(std::unique_ptr<TdxField> AField);
  TdxField* Insert(int32_t AIndex, std::unique_ptr<TdxField> AField);
  // Frees the field.
  void RemoveAt(int32_t AIndex);
  // Frees the field; false when it is not in the collection.
  bool Remove(const TdxField* AField);
  // Out of the collection without freeing.
  std::unique_ptr<TdxField> ExtractAt(int32_t AIndex);
  std::unique_ptr<TdxField> Extract(const TdxField* AField);
  // Frees the field that stood at AIndex.
  void SetItem(int32_t AIndex, std::unique_ptr<TdxField> AField);
  void Clear();

  // ---- Run-index shifts ----
  // Every field from position AIndex on moves by ADelta runs, code and
  // result alike. The shift is recorded once (a tree of partial sums over
  // the positions) and each field folds it in when its intervals are read,
  // on whichever thread reads it; a change of the collection writes every
  // recorded shift first. Shifts are recorded and the collection changed
  // only by edits, which run while no other thread reads the model.
  void ShiftRunIndexesFrom(int32_t AIndex, int32_t ADelta);
  // Writes every recorded shift into the fields.
  void ApplyAllPendingShifts();
  void ApplyPendingShifts(TdxField& AField) override;

  // Drops counters cached per field after run indexes inside a field code
  // changed; the base caches none.
  virtual void ClearCounters() {}
  // Drops the counters of the fields starting at or after ARunIndex: a
  // change inside a field's code leaves the counts before it as they were.
  virtual void ClearCountersFrom(int32_t ARunIndex) {
    (void)ARunIndex;
    ClearCounters();
  }

private:
  void CheckIndex(int32_t AIndex, bool AAllowCount = false) const;
  // The sum of the shifts recorded for the field at AIndex.
  int64_t RecordedShiftAt(int32_t AIndex) const;
  // The field joins (leaves) the collection: it reads the collection's
  // shifts from now on (no longer).
  TdxField* Adopt(TdxField* AField);
  std::unique_ptr<TdxField> Release(std::unique_ptr<TdxField> AField);
  // After the list changed: one tree entry per field, all zero.
  void ResizeShiftTree();

  TdxCustomPieceTable* FPieceTable;
  ObjectList<TdxField> FInnerList;
  // One-based partial sums of the recorded shifts, Count() + 1 entries; all
  // zero while nothing is pending.
  std::vector<int64_t> FShiftTree = std::vector<int64_t>(1);
  // No shift is recorded for the positions before it.
  int32_t FPendingFrom = 0;
  // Counts the shifts recorded; see TdxField::ShiftGeneration.
  uint32_t FShiftGeneration = 0;
  // Held while a read folds the recorded shifts into one field: between
  // edits two threads may read the same field.
  std::mutex FFoldLock;
};

// The counters of the SEQ fields of a piece table.
class TdxSequentialFieldCustomManager {
public:
  TdxSequentialFieldCustomManager() = default;
  TdxSequentialFieldCustomManager(const TdxSequentialFieldCustomManager&) = delete;
  TdxSequentialFieldCustomManager& operator=(const TdxSequentialFieldCustomManager&) = delete;
  virtual ~TdxSequentialFieldCustomManager() = default;

  // The number of the SEQ field ADocumentField, whose field-type object is
  // AField.
  virtual int32_t CalculateCounterValue(TdxCustomCalculatedField* AField,
                                        TdxField* ADocumentField) = 0;
  virtual void ClearCounters() = 0;
  // Keeps the counts of the fields starting before ARunIndex.
  virtual void ClearCountersFrom(int32_t ARunIndex) {
    (void)ARunIndex;
    ClearCounters();
  }
};

// The collection of a full piece table: it owns the SEQ counter manager and
// clears its counters whenever the collection changes.
class TdxFieldCollection : public TdxFieldCollectionBase {
public:
  explicit TdxFieldCollection(TdxCustomPieceTable* APieceTable,
                              std::unique_ptr<TdxSequentialFieldCustomManager> AManager = nullptr);
  ~TdxFieldCollection() override;

  TdxSequentialFieldCustomManager* SequentialFieldManager() const {
    return FSequentialFieldManager.get();
  }
  void ClearCounters() override;
  void ClearCountersFrom(int32_t ARunIndex) override;

private:
  std::unique_ptr<TdxSequentialFieldCustomManager> FSequentialFieldManager;
};

} // namespace zendrel
