/*
 * Reads the records of a data set for mail merge and passes on the news that its data changed.
 * Requests go from the adapter to the controller and through its data link to the data set;
 * notices travel the other way, from the link through the controller's event to the adapter, which
 * raises its own. A controller walks either by moving the data set or by counting FCursor while
 * the data set stays put. First has to come before Next, because it sets the position Next goes on
 * from.
 */
#include "engine/fields/MailMergeDataController.h"

namespace zendrel {

// ---- TdxOfficeDataControllerDataLink -----------------------------------------

TdxOfficeDataControllerDataLink::TdxOfficeDataControllerDataLink(
    TdxOfficeDataController* AController)
    : FController(AController) {
  SetVisualControl(true);
}

TdxOfficeDataControllerDataLink::~TdxOfficeDataControllerDataLink() {
  FController = nullptr;
}

void TdxOfficeDataControllerDataLink::ActiveChanged() {
  if (FController)
    FController->RaiseListSourceChanged();
}

void TdxOfficeDataControllerDataLink::DataSetChanged() {
  if (FController)
    FController->RaiseListSourceChanged();
}

// ---- TdxOfficeDataController ---------------------------------------------------

TdxOfficeDataController::TdxOfficeDataController(bool AOwnCursor)
    : FDataLink(std::make_unique<TdxOfficeDataControllerDataLink>(this)), FOwnCursor(AOwnCursor) {}

TdxOfficeDataController::~TdxOfficeDataController() {
  // The link is detached while the event is still alive. Members are destroyed in reverse order,
  // FOnListSourceChanged before FDataLink, so a link still attached at that point could raise a
  // destroyed event.
  FDataLink->SetDataSource(nullptr);
}

void TdxOfficeDataController::SetDataSource(Component* AValue) {
  FDataLink->SetDataSource(dynamic_cast<zendrel::DataSource*>(AValue));
}

bool TdxOfficeDataController::IsReady() const {
  // Active is tested first, so the data set is asked for its fields only when the link is active.
  return FDataLink->Active() && FDataLink->GetDataSet()->FieldCount() > 0;
}

int32_t TdxOfficeDataController::ActiveRecord() const {
  if (!FOwnCursor)
    return FDataLink->ActiveRecord();
  // The cursor is -1 before First and equals the record count after the last Next; both give -1.
  // With 3 records, cursors 0 to 2 are returned as they are and 3 becomes -1.
  return FDataLink->Active() && FCursor < FDataLink->RecordCount() ? FCursor : -1;
}

int32_t TdxOfficeDataController::RecordCount() const {
  return FDataLink->RecordCount();
}

bool TdxOfficeDataController::First() {
  DataSet* dataSet = GetDataSet();
  const bool active = dataSet && dataSet->Active();
  if (FMergeRecords == TdxRichEditMergeRecords::Selected) {
    // The data set already stands on the record to merge, so nothing is moved.
    if (!FOwnCursor)
      return true;
    // The run's one record is the data set's current one; none in an
    // empty data set.
    FCursor = active ? dataSet->RecNo() : -1;
    return FCursor >= 0;
  }
  if (!active)
    return false;
  if (FOwnCursor) {
    // In an empty data set 0 < 0 fails, so the walk ends before a record is read.
    FCursor = 0;
    return FCursor < dataSet->RecordCount();
  }
  dataSet->First();
  return !dataSet->Eof();
}

bool TdxOfficeDataController::Next() {
  if (FMergeRecords == TdxRichEditMergeRecords::Selected)
    return false;
  DataSet* dataSet = GetDataSet();
  if (!dataSet || !dataSet->Active())
    return false;
  if (FOwnCursor) {
    // The cursor stops at the record count, so further calls keep returning false. With 3 records,
    // starting at 0, the calls give 1, 2 and then 3, the last with false.
    if (FCursor < dataSet->RecordCount())
      ++FCursor;
    return FCursor < dataSet->RecordCount();
  }
  dataSet->Next();
  return !dataSet->Eof();
}

int32_t TdxOfficeDataController::GetFieldIndex(const String& AName) const {
  DataSet* dataSet = GetDataSet();
  if (!dataSet)
    return -1;
  DataField* field = dataSet->FindField(AName);
  return field ? field->Index() : -1;
}

TValue TdxOfficeDataController::GetCurrentRowValue(int32_t AFieldIndex) const {
  DataSet* dataSet = GetDataSet();
  if (!dataSet || AFieldIndex < 0 || AFieldIndex >= dataSet->FieldCount())
    return TValue::Null();
  // With its own cursor the value is read by record number, which leaves the data set's current
  // record alone.
  TValue value = FOwnCursor ? dataSet->RecordFieldValue(FCursor, AFieldIndex)
                            : dataSet->FieldValue(AFieldIndex);
  switch (dataSet->Fields(AFieldIndex)->Kind()) {
  case DataFieldKind::Date:
  case DataFieldKind::DateTime:
  case DataFieldKind::TimeStamp:
    // A null date falls through and stays null instead of being turned into a number.
    if (!value.IsNull())
      return TValue(value.AsDouble(), TValue::TFloatType::DateTime);
    break;
  default:
    break;
  }
  return value;
}

void TdxOfficeDataController::RaiseListSourceChanged() {
  if (FOnListSourceChanged.Empty())
    return;
  TdxEventArgs args;
  FOnListSourceChanged.Invoke(this, args);
}

// ---- TdxRichEditDataControllerAdapter ------------------------------------------

TdxRichEditDataControllerAdapter::TdxRichEditDataControllerAdapter(bool AOwnCursor)
    : FDataController(std::make_unique<TdxOfficeDataController>(AOwnCursor)) {
  FDataController->ListSourceChanged().Add(this,
                                           &TdxRichEditDataControllerAdapter::OnListSourceChanged);
}

TdxRichEditDataControllerAdapter::~TdxRichEditDataControllerAdapter() {
  // Destroying the controller detaches its link, which can raise the event once more; the handler
  // must be gone by then, because this adapter is already being torn down.
  FDataController->ListSourceChanged().Remove(
      this, &TdxRichEditDataControllerAdapter::OnListSourceChanged);
}

int32_t TdxRichEditDataControllerAdapter::ActiveRecord() {
  return FDataController->ActiveRecord();
}

Component* TdxRichEditDataControllerAdapter::DataSource() {
  return FDataController->DataSource();
}

bool TdxRichEditDataControllerAdapter::IsReady() {
  return FDataController->IsReady();
}

TdxRichEditMergeRecords TdxRichEditDataControllerAdapter::MergeRecords() {
  return FDataController->MergeRecords();
}

int32_t TdxRichEditDataControllerAdapter::RecordCount() {
  return FDataController->RecordCount();
}

void TdxRichEditDataControllerAdapter::SetDataSource(Component* AValue) {
  FDataController->SetDataSource(AValue);
}

void TdxRichEditDataControllerAdapter::SetMergeRecords(TdxRichEditMergeRecords AValue) {
  FDataController->SetMergeRecords(AValue);
}

int32_t TdxRichEditDataControllerAdapter::GetColumnIndex(const String& AName) {
  const int32_t index = FDataController->GetFieldIndex(AName);
  if (index >= 0)
    return index;
  // The set doubles as a memory of failed lookups: insert reports false for a name already in it,
  // and a repeated request ends here with -1.
  if (!FComplexColumnNames.insert(AName).second)
    return -1;
  return FDataController->GetFieldIndex(AName);
}

TValue TdxRichEditDataControllerAdapter::GetCurrentRowValue(int32_t AColumnIndex) {
  return FDataController->GetCurrentRowValue(AColumnIndex);
}

bool TdxRichEditDataControllerAdapter::First() {
  return FDataController->First();
}

bool TdxRichEditDataControllerAdapter::Next() {
  return FDataController->Next();
}

std::vector<std::unique_ptr<TdxMergeFieldName>> TdxRichEditDataControllerAdapter::GetColumnNames() {
  std::vector<std::unique_ptr<TdxMergeFieldName>> result;
  DataSet* dataSet = FDataController->GetDataSet();
  if (!dataSet)
    return result;
  for (int32_t i = 0; i < dataSet->FieldCount(); ++i)
    result.push_back(std::make_unique<TdxMergeFieldName>(dataSet->Fields(i)->Name(),
                                                         dataSet->Fields(i)->DisplayLabel()));
  // Aggregates follow the regular fields, so their place in this list is no column index. With 3
  // regular fields the first aggregate is entry 3, for which GetCurrentRowValue gives Null.
  for (int32_t i = 0; i < dataSet->AggregateFieldCount(); ++i)
    result.push_back(std::make_unique<TdxMergeFieldName>(
        dataSet->AggregateFields(i)->Name(), dataSet->AggregateFields(i)->DisplayLabel()));
  return result;
}

void TdxRichEditDataControllerAdapter::CurrentControllerRowChanged(TdxEventArgs&) {
  RaiseCurrentRowChanged();
}

void TdxRichEditDataControllerAdapter::CurrentControllerRowObjectChanged(TdxEventArgs&) {
  RaiseCurrentRowChanged();
}

void TdxRichEditDataControllerAdapter::OnListSourceChanged(void*, TdxEventArgs&) {
  RaiseDataSourceChanged();
}

} // namespace zendrel
