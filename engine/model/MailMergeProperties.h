// The mail-merge state of a model: whether merged data is shown and which
// data source feeds the merge fields, the adapter over that source, and the
// document variables that variable fields read.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/EventArgs.h"
#include "engine/fields/FieldArgument.h"
#include "engine/model/CommandParameters.h"
#include "platform/core/Event.h"
#include "platform/core/Interface.h"
#include "platform/core/ObjectList.h"
#include "platform/core/Variant.h"

namespace zendrel {

class Component;
class TdxDocumentModel;

enum class TdxMailMergeDestination : uint8_t { EMail, Fax, NewDocument, Printer };
enum class TdxMailMergeDataType : uint8_t { Native, Odbc, Query, Spreadsheet, TextFile };
enum class TdxMailMergeSourceType : uint8_t {
  AddressBook,
  Database,
  Document1,
  Document2,
  EMailProgram,
  Legacy,
  Master,
  Native,
  Text
};
enum class TdxMailMergeFieldType : uint8_t { Null, DbColumn };

// One entry of the field map: which data-source column a merge field name
// stands for.
class TdxFieldMapData {
public:
  TdxFieldMapData() = default;
  TdxFieldMapData(const TdxFieldMapData&) = delete;
  TdxFieldMapData& operator=(const TdxFieldMapData&) = delete;

  int32_t ColumnIndex() const { return FColumnIndex; }
  void SetColumnIndex(int32_t AValue) { Set(FColumnIndex, AValue); }
  bool DynamicAddress() const { return FDynamicAddress; }
  void SetDynamicAddress(bool AValue) { Set(FDynamicAddress, AValue); }
  const String& MappedName() const { return FMappedName; }
  void SetMappedName(const String& AValue) { Set(FMappedName, AValue); }
  const String& ColumnName() const { return FColumnName; }
  void SetColumnName(const String& AValue) { Set(FColumnName, AValue); }
  TdxMailMergeFieldType FieldType() const { return FFieldType; }
  void SetFieldType(TdxMailMergeFieldType AValue) { Set(FFieldType, AValue); }
  int32_t MergeFieldNameLanguageId() const { return FMergeFieldNameLanguageId; }
  void SetMergeFieldNameLanguageId(int32_t AValue) { Set(FMergeFieldNameLanguageId, AValue); }
  // Raised after a real change, with the entry as sender.
  TdxEvent& Changed() { return FOnChanged; }

private:
  template <class T>
  void Set(T& AField, const T& AValue) {
    if (AField == AValue)
      return;
    AField = AValue;
    RaiseChanged();
  }
  void RaiseChanged();

  int32_t FColumnIndex = 0;
  bool FDynamicAddress = false;
  String FMappedName;
  String FColumnName;
  TdxMailMergeFieldType FFieldType = TdxMailMergeFieldType::Null;
  int32_t FMergeFieldNameLanguageId = 0;
  TdxEvent FOnChanged;
};

// How the stored data source is described. The setters raise nothing.
class TdxDataSourceObjectProperties {
public:
  TdxDataSourceObjectProperties() = default;
  TdxDataSourceObjectProperties(const TdxDataSourceObjectProperties&) = delete;
  TdxDataSourceObjectProperties& operator=(const TdxDataSourceObjectProperties&) = delete;

  // Not owning; keys compared exactly.
  std::map<String, TdxFieldMapData*>& MapColumnName() { return FMapColumnName; }
  std::map<String, TdxFieldMapData*>& MapFieldMappedName() { return FMapFieldMappedName; }
  Char ColumnDelimiter() const { return FColumnDelimiter; }
  void SetColumnDelimiter(Char AValue) { FColumnDelimiter = AValue; }
  bool FirstRowHeader() const { return FFirstRowHeader; }
  void SetFirstRowHeader(bool AValue) { FFirstRowHeader = AValue; }
  ObjectList<TdxFieldMapData>& FieldsMapData() { return FFieldsMapData; }
  const String& TableName() const { return FTableName; }
  void SetTableName(const String& AValue) { FTableName = AValue; }
  TdxMailMergeSourceType DataSourceType() const { return FDataSourceType; }
  void SetDataSourceType(TdxMailMergeSourceType AValue) { FDataSourceType = AValue; }
  const String& UdlConnectionString() const { return FUdlConnectionString; }
  void SetUdlConnectionString(const String& AValue) { FUdlConnectionString = AValue; }
  TdxEvent& ColumnDelimiterChanged() { return FOnColumnDelimiterChanged; }
  TdxEvent& FieldsMapDataChanged() { return FOnFieldsMapDataChanged; }
  TdxEvent& UdlConnectionStringChanged() { return FOnUdlConnectionStringChanged; }
  TdxEvent& DataSourceTypeChanged() { return FOnDataSourceTypeChanged; }
  TdxEvent& FirstRowHeaderChanged() { return FOnFirstRowHeaderChanged; }
  TdxEvent& TableNameChanged() { return FOnTableNameChanged; }

  // The entries by mapped name or by column name; nil when absent.
  TdxFieldMapData* FindMapDataByMapName(const String& AName) const;
  TdxFieldMapData* FindMapDataByColumnName(const String& AName) const;

private:
  std::map<String, TdxFieldMapData*> FMapColumnName;
  std::map<String, TdxFieldMapData*> FMapFieldMappedName;
  Char FColumnDelimiter = 0;
  bool FFirstRowHeader = false;
  ObjectList<TdxFieldMapData> FFieldsMapData;
  String FTableName;
  TdxMailMergeSourceType FDataSourceType = TdxMailMergeSourceType::Native;
  String FUdlConnectionString;
  TdxEvent FOnColumnDelimiterChanged;
  TdxEvent FOnFieldsMapDataChanged;
  TdxEvent FOnUdlConnectionStringChanged;
  TdxEvent FOnDataSourceTypeChanged;
  TdxEvent FOnFirstRowHeaderChanged;
  TdxEvent FOnTableNameChanged;
};

// The mail-merge settings a document stores. Of them the model acts on
// ViewMergedData alone.
class TdxMailMergeProperties {
public:
  TdxMailMergeProperties();
  TdxMailMergeProperties(const TdxMailMergeProperties&) = delete;
  TdxMailMergeProperties& operator=(const TdxMailMergeProperties&) = delete;
  ~TdxMailMergeProperties();

#define ZENDREL_MAIL_MERGE_PROPERTY(Type, Name, Initial)                                           \
  const Type& Name() const {                                                                       \
    return F##Name;                                                                                \
  }                                                                                                \
  void Set##Name(const Type& AValue);                                                              \
  TdxEvent& Name##Changed() {                                                                      \
    return FOn##Name##Changed;                                                                     \
  }
#include "engine/model/MailMergeProperties.def"

  TdxDataSourceObjectProperties* DataSourceObjectProperties() const {
    return FDataSourceObjectProperties.get();
  }

private:
#define ZENDREL_MAIL_MERGE_PROPERTY(Type, Name, Initial)                                           \
  Type F##Name = Initial;                                                                          \
  TdxEvent FOn##Name##Changed;
#include "engine/model/MailMergeProperties.def"
  std::unique_ptr<TdxDataSourceObjectProperties> FDataSourceObjectProperties;
};

enum class TdxRichEditMergeMode : uint8_t { NewParagraph, NewSection, JoinTables };

// A column offered to merge fields: its name and the label a person sees.
class TdxMergeFieldName : public NonCountedObject, public IdxRichEditMergeFieldName {
public:
  explicit TdxMergeFieldName(const String& AName) : FName(AName), FDisplayName(AName) {}
  TdxMergeFieldName(const String& AName, const String& ADisplayName)
      : FName(AName), FDisplayName(ADisplayName) {}

  String Name() override { return FName; }
  void SetName(const String& AValue) override { FName = AValue; }
  String DisplayName() override { return FDisplayName; }
  void SetDisplayName(const String& AValue) override { FDisplayName = AValue; }
  String ToString() const { return FDisplayName; }
  // Display names compared with only the letters A to Z folded.
  int32_t CompareTo(const TdxMergeFieldName& AOther) const;

private:
  String FName;
  String FDisplayName;
};

// The rows of a mail-merge data source as the engine sees them: readiness,
// a cursor over the records and the values of the current one.
class TdxOfficeDataControllerAdapterBase : public NonCountedObject {
public:
  TdxOfficeDataControllerAdapterBase() = default;
  TdxOfficeDataControllerAdapterBase(const TdxOfficeDataControllerAdapterBase&) = delete;
  TdxOfficeDataControllerAdapterBase& operator=(const TdxOfficeDataControllerAdapterBase&) = delete;
  ~TdxOfficeDataControllerAdapterBase() override = default;

  virtual int32_t ActiveRecord() = 0;
  // A data source of the data-access layer; not owned.
  virtual Component* DataSource() = 0;
  virtual bool IsReady() = 0;
  virtual TdxRichEditMergeRecords MergeRecords() = 0;
  virtual int32_t RecordCount() = 0;
  virtual void SetDataSource(Component* AValue) = 0;
  virtual void SetMergeRecords(TdxRichEditMergeRecords AValue) = 0;
  // The column of a field name, -1 for none.
  virtual int32_t GetColumnIndex(const String& AName) = 0;
  // A column's value in the current record; Null for an unknown column.
  virtual TValue GetCurrentRowValue(int32_t AColumnIndex) = 0;
  // Whether there is a record to merge after the move.
  virtual bool First() = 0;
  virtual bool Next() = 0;

  TdxEvent& OnCurrentRowChanged() { return FOnCurrentRowChanged; }
  TdxEvent& OnDataSourceChanged() { return FOnDataSourceChanged; }

protected:
  virtual void RaiseCurrentRowChanged();
  virtual void RaiseDataSourceChanged();

private:
  TdxEvent FOnCurrentRowChanged;
  TdxEvent FOnDataSourceChanged;
};

class TdxRichEditDataControllerAdapterBase : public TdxOfficeDataControllerAdapterBase {
public:
  // The fields of the data set, then its aggregate fields; empty without
  // a data set.
  virtual std::vector<std::unique_ptr<TdxMergeFieldName>> GetColumnNames() = 0;
};

// The options of one merge run. The data source is not owned.
class IdxMailMergeOptions : public virtual IInterface {
public:
  virtual Component* DataSource() = 0;
  virtual void SetDataSource(Component* AValue) = 0;
  virtual bool CopyTemplateStyles() = 0;
  virtual bool HeaderFooterLinkToPrevious() = 0;
  virtual TdxRichEditMergeMode MergeMode() = 0;
  virtual TdxRichEditMergeRecords MergeRecords() = 0;
  virtual void SetCopyTemplateStyles(bool AValue) = 0;
  virtual void SetHeaderFooterLinkToPrevious(bool AValue) = 0;
  virtual void SetMergeMode(TdxRichEditMergeMode AValue) = 0;
  virtual void SetMergeRecords(TdxRichEditMergeRecords AValue) = 0;
};

class TdxMailMergeOptions : public NonCountedObject, public IdxMailMergeOptions {
public:
  Component* DataSource() override { return FDataSource; }
  void SetDataSource(Component* AValue) override { FDataSource = AValue; }
  bool CopyTemplateStyles() override { return FCopyTemplateStyles; }
  bool HeaderFooterLinkToPrevious() override { return FHeaderFooterLinkToPrevious; }
  TdxRichEditMergeMode MergeMode() override { return FMergeMode; }
  TdxRichEditMergeRecords MergeRecords() override { return FMergeRecords; }
  void SetCopyTemplateStyles(bool AValue) override { FCopyTemplateStyles = AValue; }
  void SetHeaderFooterLinkToPrevious(bool AValue) override { FHeaderFooterLinkToPrevious = AValue; }
  void SetMergeMode(TdxRichEditMergeMode AValue) override { FMergeMode = AValue; }
  void SetMergeRecords(TdxRichEditMergeRecords AValue) override { FMergeRecords = AValue; }

private:
  TdxRichEditMergeMode FMergeMode = TdxRichEditMergeMode::NewParagraph;
  Component* FDataSource = nullptr;
  bool FCopyTemplateStyles = false;
  bool FHeaderFooterLinkToPrevious = false;
  TdxRichEditMergeRecords FMergeRecords = TdxRichEditMergeRecords::All;
};

// Named values the document carries for variable fields; names are
// compared exactly.
class TdxDocumentVariableCollection {
public:
  explicit TdxDocumentVariableCollection(TdxDocumentModel* ADocumentModel = nullptr)
      : FDocumentModel(ADocumentModel) {}
  TdxDocumentVariableCollection(const TdxDocumentVariableCollection&) = delete;
  TdxDocumentVariableCollection& operator=(const TdxDocumentVariableCollection&) = delete;

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // Adds or replaces.
  void Add(const String& AName, const TValue& AValue) { FItems[AName] = AValue; }
  void Remove(const String& AName) { FItems.erase(AName); }
  void Clear() { FItems.clear(); }
  std::vector<String> GetVariableNames() const;
  // Null when the variable is not there.
  const TValue* GetValue(const String& AName) const;
  // The stored value, or an empty value for an unknown name.
  TValue GetItem(const String& AName) const;
  // Replaces a stored value; an unknown name raises the invalid-operation
  // error.
  void SetItem(const String& AName, const TValue& AValue);
  // What a variable field shows: the host's answer to the model's
  // CalculateDocumentVariable event, else the stored value.
  TValue GetVariableValue(const String& AName,
                          const std::vector<IntfPtr<IdxArgument>>& AArguments = {}) const;
  const std::map<String, TValue>& Items() const { return FItems; }

private:
  std::map<String, TValue> FItems;
  TdxDocumentModel* FDocumentModel;
};

} // namespace zendrel
