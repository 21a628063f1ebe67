#include "engine/fields/FieldCollection.h"

namespace zendrel {

TdxFieldCollectionBase::~TdxFieldCollectionBase() = default;

TdxField* TdxFieldCollectionBase::Add(std::unique_ptr<TdxField> AField) {
  ClearCounters();
  return FInnerList.Add(std::move(AField));
}

TdxField* TdxFieldCollectionBase::Insert(int32_t AIndex, std::unique_ptr<TdxField> AField) {
  ClearCounters();
  return FInnerList.Insert(AIndex, std::move(AField));
}

std::unique_ptr<TdxField> TdxFieldCollectionBase::Extract(const TdxField* AField) {
  ClearCounters();
  return FInnerList.Extract(AField);
}

void TdxFieldCollectionBase::Clear() {
  ClearCounters();
  FInnerList.Clear();
}

} // namespace zendrel
