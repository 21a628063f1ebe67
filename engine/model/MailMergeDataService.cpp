/*
 * Feeds merge fields with values from a data controller and walks its records. The service borrows
 * the controller handed to its constructor, while a service made for a merge run also owns its
 * adapter. StartMailMerge builds such a service and places it on the first record; the caller then
 * reads values, moves on until MoveNextRecord returns false, and passes the service to
 * EndMailMerge. Without a controller the queries answer with neutral values instead of failing,
 * but reading a field value requires a ready one.
 */
#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/fields/MailMergeDataController.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/model/MailMergeProperties.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

TdxMailMergeDataService::TdxMailMergeDataService(
    TdxRichEditDataControllerAdapterBase* ADataController)
    : FDataController(ADataController) {}

TdxMailMergeDataService::~TdxMailMergeDataService() = default;

bool TdxMailMergeDataService::BoundMode() {
  return FDataController && FDataController->IsReady();
}

// Looks only in the document's field map and returns -1 when there are no properties or no entry.
// AMapFieldName picks the key: the mapped name when true, the data source's column name when
// false.
int32_t TdxMailMergeDataService::GetMappedColumnIndex(TdxMailMergeProperties* AMailMergeProperties,
                                                      const String& AFieldName,
                                                      bool AMapFieldName) {
  if (!AMailMergeProperties)
    return -1;
  TdxDataSourceObjectProperties* properties = AMailMergeProperties->DataSourceObjectProperties();
  const TdxFieldMapData* entry = AMapFieldName ? properties->FindMapDataByMapName(AFieldName)
                                               : properties->FindMapDataByColumnName(AFieldName);
  return entry ? entry->ColumnIndex() : -1;
}

TValue TdxMailMergeDataService::GetFieldValue(TdxMailMergeProperties* AMailMergeProperties,
                                              const String& AFieldName, bool AMapFieldName,
                                              TdxMailMergeDataMode AOptions, TdxPieceTable*,
                                              TdxField*) {
  // This check comes before the one for the display mode, so even the name placeholder needs a
  // ready controller.
  if (!BoundMode())
    RaiseInternalError();
  // Without merged data the field's name stands in.
  if (AOptions == TdxMailMergeDataMode::None)
    return TValue(Format(u"<<%s>>", {AFieldName}));
  int32_t column = GetMappedColumnIndex(AMailMergeProperties, AFieldName, AMapFieldName);
  // The field map has priority, and the controller's own column names are the fallback. If the map
  // ties "City" to column 3, column 3 is read even when the source has a "City" column elsewhere;
  // a name found in neither gives Null.
  if (column < 0)
    column = FDataController->GetColumnIndex(AFieldName);
  return column < 0 ? TValue::Null() : FDataController->GetCurrentRowValue(column);
}

int32_t TdxMailMergeDataService::ActiveRecord() {
  return FDataController ? FDataController->ActiveRecord() : -1;
}

int32_t TdxMailMergeDataService::RecordCount() {
  return FDataController ? FDataController->RecordCount() : 0;
}

bool TdxMailMergeDataService::MoveFirstRecord() {
  return FDataController && FDataController->First();
}

bool TdxMailMergeDataService::MoveNextRecord() {
  return FDataController && FDataController->Next();
}

std::unique_ptr<TdxRichEditDataControllerAdapterBase>
TdxMailMergeDataService::CreateDataController() {
  return std::make_unique<TdxRichEditDataControllerAdapter>(true);
}

IntfPtr<IdxMailMergeDataService> TdxMailMergeDataService::CreateMailMergeDataService(
    std::unique_ptr<TdxRichEditDataControllerAdapterBase>&& ADataController) {
  // The raw pointer must be taken before the move on the next line empties ADataController.
  // Afterwards both members name the same adapter, which is how DestroyDataController recognises
  // an owned one.
  IntfPtr<TdxMailMergeDataService> service(new TdxMailMergeDataService(ADataController.get()));
  service->FOwnedDataController = std::move(ADataController);
  return IntfPtr<IdxMailMergeDataService>(service.Get());
}

IntfPtr<IdxMailMergeDataService>
TdxMailMergeDataService::StartMailMerge(IdxMailMergeOptions* AOptions) {
  std::unique_ptr<TdxRichEditDataControllerAdapterBase> controller = CreateDataController();
  controller->SetMergeRecords(AOptions->MergeRecords());
  // A source named in the options must be ready or the run does not start. Without one, the run
  // shares this service's data source, if it has a controller.
  if (AOptions->DataSource()) {
    controller->SetDataSource(AOptions->DataSource());
    if (!controller->IsReady())
      return nullptr;
  } else if (FDataController)
    controller->SetDataSource(FDataController->DataSource());
  // The run's adapter walks a cursor of its own, so the document's data set
  // keeps its record and the document is not updated for every record.
  IntfPtr<IdxMailMergeDataService> service = CreateMailMergeDataService(std::move(controller));
  // A run with no record to merge ends here: the adapter is destroyed and the caller gets null, so
  // a returned service already stands on a record.
  if (!service->MoveFirstRecord()) {
    EndMailMerge(service.Get());
    return nullptr;
  }
  return service;
}

// Does nothing for null or for another implementation of the interface.
void TdxMailMergeDataService::EndMailMerge(IdxMailMergeDataService* AFieldDataService) {
  if (auto* service = dynamic_cast<TdxMailMergeDataService*>(AFieldDataService))
    service->DestroyDataController();
}

void TdxMailMergeDataService::DestroyDataController() {
  // The borrowed pointer is cleared before the adapter is freed, so later calls see no controller:
  // RecordCount gives 0 and ActiveRecord gives -1. A controller that is merely borrowed stays in
  // place.
  if (FOwnedDataController && FDataController == FOwnedDataController.get())
    FDataController = nullptr;
  FOwnedDataController.reset();
}

} // namespace zendrel
