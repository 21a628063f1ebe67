// The mail-merge state of a model: whether merged data is shown and which
// data source feeds the merge fields, the adapter over that source, and the
// document variables that variable fields read.
#pragma once

#include <cstdint>
#include <map>

#include "platform/Event.h"
#include "platform/Interface.h"
#include "platform/Variant.h"

namespace zendrel {

class Component;

class TdxMailMergeProperties {
public:
  TdxMailMergeProperties() = default;
  TdxMailMergeProperties(const TdxMailMergeProperties&) = delete;
  TdxMailMergeProperties& operator=(const TdxMailMergeProperties&) = delete;

  bool ViewMergedData() const { return FViewMergedData; }
  // Raises ViewMergedDataChanged on a real change.
  void SetViewMergedData(bool AValue);
  // Not owned.
  Component* DataSource() const { return FDataSource; }
  void SetDataSource(Component* AValue);
  TdxEvent& ViewMergedDataChanged() { return FOnViewMergedDataChanged; }
  TdxEvent& DataSourceChanged() { return FOnDataSourceChanged; }

private:
  void Raise(TdxEvent& AEvent);

  bool FViewMergedData = false;
  Component* FDataSource = nullptr;
  TdxEvent FOnViewMergedDataChanged;
  TdxEvent FOnDataSourceChanged;
};

// The rows of a mail-merge data source as merge fields see them.
class TdxRichEditDataControllerAdapterBase : public NonCountedObject {
public:
  TdxRichEditDataControllerAdapterBase() = default;
  TdxRichEditDataControllerAdapterBase(const TdxRichEditDataControllerAdapterBase&) = delete;
  TdxRichEditDataControllerAdapterBase&
  operator=(const TdxRichEditDataControllerAdapterBase&) = delete;

  // Not owned; raises DataSourceChanged on a real change.
  Component* DataSource() const { return FDataSource; }
  void SetDataSource(Component* AValue);
  virtual bool IsReady() const { return FDataSource != nullptr; }
  TdxEvent& OnCurrentRowChanged() { return FOnCurrentRowChanged; }
  TdxEvent& OnDataSourceChanged() { return FOnDataSourceChanged; }

private:
  Component* FDataSource = nullptr;
  TdxEvent FOnCurrentRowChanged;
  TdxEvent FOnDataSourceChanged;
};

class TdxRichEditDataControllerAdapter : public TdxRichEditDataControllerAdapterBase {};

// Named values the document carries for variable fields.
class TdxDocumentVariableCollection {
public:
  TdxDocumentVariableCollection() = default;
  TdxDocumentVariableCollection(const TdxDocumentVariableCollection&) = delete;
  TdxDocumentVariableCollection& operator=(const TdxDocumentVariableCollection&) = delete;

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  void Add(const String& AName, const TValue& AValue) { FItems[AName] = AValue; }
  // Null when the variable is not there.
  const TValue* GetValue(const String& AName) const;
  // The value, or an empty value when the variable is not there.
  TValue GetVariableValue(const String& AName) const;
  const std::map<String, TValue>& Items() const { return FItems; }
  void Clear() { FItems.clear(); }

private:
  std::map<String, TValue> FItems;
};

} // namespace zendrel
