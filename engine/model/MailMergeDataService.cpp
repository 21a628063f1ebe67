#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/model/MailMergeProperties.h"
#include "platform/StringUtils.h"

namespace zendrel {

bool TdxMailMergeDataService::BoundMode() {
  return FDataController && FDataController->IsReady();
}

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
  if (!BoundMode())
    RaiseInternalError();
  // Without merged data the field's name stands in.
  if (AOptions == TdxMailMergeDataMode::None)
    return TValue(Format(u"<<%s>>", {AFieldName}));
  int32_t column = GetMappedColumnIndex(AMailMergeProperties, AFieldName, AMapFieldName);
  if (column < 0)
    column = FDataController->GetColumnIndex(AFieldName);
  return column < 0 ? TValue::Null() : FDataController->GetCurrentRowValue(column);
}

} // namespace zendrel
