// The fields of a piece table, ordered by their last run index, so that a
// nested field comes before the field that holds it. The collection owns its
// fields.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/fields/Field.h"
#include "platform/ObjectList.h"

namespace zendrel {

class TdxCustomPieceTable;

class TdxFieldCollectionBase {
public:
  explicit TdxFieldCollectionBase(TdxCustomPieceTable* APieceTable) : FPieceTable(APieceTable) {}
  TdxFieldCollectionBase(const TdxFieldCollectionBase&) = delete;
  TdxFieldCollectionBase& operator=(const TdxFieldCollectionBase&) = delete;
  virtual ~TdxFieldCollectionBase();

  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  int32_t Count() const { return FInnerList.Count(); }
  TdxField* GetItem(int32_t AIndex) const { return FInnerList[AIndex]; }
  TdxField* operator[](int32_t AIndex) const { return FInnerList[AIndex]; }
  // Nil when empty.
  TdxField* First() const { return FInnerList.Empty() ? nullptr : FInnerList.First(); }
  TdxField* Last() const { return FInnerList.Empty() ? nullptr : FInnerList.Last(); }
  int32_t IndexOf(const TdxField* AField) const { return FInnerList.IndexOf(AField); }

  // The changing operations drop the cached counters first.
  TdxField* Add(std::unique_ptr<TdxField> AField);
  TdxField* Insert(int32_t AIndex, std::unique_ptr<TdxField> AField);
  std::unique_ptr<TdxField> Extract(const TdxField* AField);
  void Clear();

  // Drops counters cached per field after run indexes inside a field code
  // changed; the base caches none.
  virtual void ClearCounters() {}

private:
  TdxCustomPieceTable* FPieceTable;
  ObjectList<TdxField> FInnerList;
};

} // namespace zendrel
