#include "engine/model/MailMergeProperties.h"

namespace zendrel {

namespace {

void RaiseFrom(void* ASender, TdxEvent& AEvent) {
  if (AEvent.Empty())
    return;
  TdxEventArgs args;
  AEvent.Invoke(ASender, args);
}

} // namespace

void TdxMailMergeProperties::Raise(TdxEvent& AEvent) {
  RaiseFrom(this, AEvent);
}

void TdxMailMergeProperties::SetViewMergedData(bool AValue) {
  if (FViewMergedData == AValue)
    return;
  FViewMergedData = AValue;
  Raise(FOnViewMergedDataChanged);
}

void TdxMailMergeProperties::SetDataSource(Component* AValue) {
  if (FDataSource == AValue)
    return;
  FDataSource = AValue;
  Raise(FOnDataSourceChanged);
}

void TdxRichEditDataControllerAdapterBase::SetDataSource(Component* AValue) {
  if (FDataSource == AValue)
    return;
  FDataSource = AValue;
  RaiseFrom(this, FOnDataSourceChanged);
}

const TValue* TdxDocumentVariableCollection::GetValue(const String& AName) const {
  auto found = FItems.find(AName);
  return found == FItems.end() ? nullptr : &found->second;
}

TValue TdxDocumentVariableCollection::GetVariableValue(const String& AName) const {
  const TValue* value = GetValue(AName);
  return value ? *value : TValue();
}

} // namespace zendrel
