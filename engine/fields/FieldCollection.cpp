#include "engine/fields/FieldCollection.h"

#include <algorithm>

namespace zendrel {

TdxFieldCollectionBase::~TdxFieldCollectionBase() = default;

void TdxFieldCollectionBase::CheckIndex(int32_t AIndex, bool AAllowCount) const {
  if (AIndex < 0 || AIndex > Count() || (AIndex == Count() && !AAllowCount))
    RaiseInvalidArgumentInt(u"index", AIndex);
}

void TdxFieldCollectionBase::ForEach(const std::function<void(TdxField*)>& AAction) const {
  for (int32_t i = 0; i < Count(); ++i)
    AAction(FInnerList[i]);
}

void TdxFieldCollectionBase::CopyTo(std::vector<TdxField*>& AArray, int32_t AArrayIndex) const {
  if (AArrayIndex < 0)
    RaiseInvalidArgumentInt(u"arrayIndex", AArrayIndex);
  if (AArray.size() < size_t(AArrayIndex) + size_t(Count()))
    AArray.resize(size_t(AArrayIndex) + size_t(Count()));
  for (int32_t i = 0; i < Count(); ++i)
    AArray[size_t(AArrayIndex + i)] = FInnerList[i];
}

int32_t TdxFieldCollectionBase::LookupParentFieldIndex(int32_t AIndex) const {
  for (int32_t i = std::max(AIndex, 0); i < Count(); ++i)
    if (!FInnerList[i]->Parent())
      return i;
  return -1;
}

TdxField* TdxFieldCollectionBase::Add(std::unique_ptr<TdxField> AField) {
  ClearCounters();
  return FInnerList.Add(std::move(AField));
}

TdxField* TdxFieldCollectionBase::Insert(int32_t AIndex, std::unique_ptr<TdxField> AField) {
  CheckIndex(AIndex, true);
  ClearCounters();
  return FInnerList.Insert(AIndex, std::move(AField));
}

void TdxFieldCollectionBase::RemoveAt(int32_t AIndex) {
  CheckIndex(AIndex);
  ClearCounters();
  FInnerList.Delete(AIndex);
}

bool TdxFieldCollectionBase::Remove(const TdxField* AField) {
  ClearCounters();
  const int32_t index = IndexOf(AField);
  if (index < 0)
    return false;
  FInnerList.Delete(index);
  return true;
}

std::unique_ptr<TdxField> TdxFieldCollectionBase::ExtractAt(int32_t AIndex) {
  CheckIndex(AIndex);
  ClearCounters();
  return FInnerList.Extract(AIndex);
}

std::unique_ptr<TdxField> TdxFieldCollectionBase::Extract(const TdxField* AField) {
  ClearCounters();
  return FInnerList.Extract(AField);
}

void TdxFieldCollectionBase::SetItem(int32_t AIndex, std::unique_ptr<TdxField> AField) {
  CheckIndex(AIndex);
  ClearCounters();
  FInnerList.Delete(AIndex);
  FInnerList.Insert(AIndex, std::move(AField));
}

void TdxFieldCollectionBase::Clear() {
  ClearCounters();
  FInnerList.Clear();
}

// ---- TdxFieldCollection -----------------------------------------------------

TdxFieldCollection::TdxFieldCollection(TdxCustomPieceTable* APieceTable,
                                       std::unique_ptr<TdxSequentialFieldCustomManager> AManager)
    : TdxFieldCollectionBase(APieceTable), FSequentialFieldManager(std::move(AManager)) {}

TdxFieldCollection::~TdxFieldCollection() = default;

void TdxFieldCollection::ClearCounters() {
  if (FSequentialFieldManager)
    FSequentialFieldManager->ClearCounters();
}

void TdxFieldCollection::ClearCountersFrom(int32_t ARunIndex) {
  if (FSequentialFieldManager)
    FSequentialFieldManager->ClearCountersFrom(ARunIndex);
}

} // namespace zendrel
