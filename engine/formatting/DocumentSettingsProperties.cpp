#include "engine/formatting/DocumentSettingsProperties.h"

#include <functional>

#include "engine/formatting/DocumentCache.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

using TSettingsKind = TdxDocumentSettingsChangeType;

TdxDocumentModelChangeActions
GetDocumentSettingsChangeActions(TdxDocumentSettingsChangeType AChangeType) {
  using A = TdxDocumentModelChangeAction;
  switch (AChangeType) {
  case TSettingsKind::None:
  case TSettingsKind::UpdateDocVariablesBeforePrint:
    return {};
  default:
    return {A::Redraw, A::ResetAllPrimaryLayout, A::ResetSecondaryLayout};
  }
}

// ---- TdxDocumentInfoCache ------------------------------------------------------

std::unique_ptr<TdxDocumentInfo>
TdxDocumentInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) {
  if (!AUnitConverter)
    RaiseArgumentNil(u"AUnitConverter");
  return TdxDocumentInfo::CreateDefaultItem(*AUnitConverter);
}

// ---- TdxDocumentSettings -------------------------------------------------------

TdxDocumentSettings::TdxDocumentSettings(TdxCustomDocumentModel* ADocumentModel)
    : TdxRichEditIndexBasedObject(MainPieceTableOf(ADocumentModel)) {}

TdxDocumentSettings::~TdxDocumentSettings() = default;

void TdxDocumentSettings::SetDefaultTabWidth(int32_t AValue) {
  if (DefaultTabWidth() != AValue)
    SetPropertyValue(std::bind_front(&TdxDocumentSettings::SetDefaultTabWidthCore, this), AValue);
}

void TdxDocumentSettings::SetHyphenateDocument(bool AValue) {
  if (HyphenateDocument() != AValue)
    SetPropertyValue(std::bind_front(&TdxDocumentSettings::SetHyphenateDocumentCore, this), AValue);
}

void TdxDocumentSettings::SetDifferentOddAndEvenPages(bool AValue) {
  if (DifferentOddAndEvenPages() != AValue)
    SetPropertyValue(std::bind_front(&TdxDocumentSettings::SetDifferentOddAndEvenPagesCore, this),
                     AValue);
}

void TdxDocumentSettings::SetPageBackColor(TdxAlphaColor AValue) {
  if (PageBackColor() != AValue)
    SetPropertyValue(std::bind_front(&TdxDocumentSettings::SetPageBackColorCore, this), AValue);
}

void TdxDocumentSettings::SetDisplayBackgroundShape(bool AValue) {
  if (DisplayBackgroundShape() != AValue)
    SetPropertyValue(std::bind_front(&TdxDocumentSettings::SetDisplayBackgroundShapeCore, this),
                     AValue);
}

void TdxDocumentSettings::SetUpdateDocVariablesBeforePrint(
    TdxUpdateDocVariablesBeforePrint AValue) {
  if (UpdateDocVariablesBeforePrint() != AValue)
    SetPropertyValue(
        std::bind_front(&TdxDocumentSettings::SetUpdateDocVariablesBeforePrintCore, this), AValue);
}

String TdxDocumentSettings::GetUpdateFieldsBeforePrintDocVarValue() const {
  switch (UpdateDocVariablesBeforePrint()) {
  case TdxUpdateDocVariablesBeforePrint::Always:
    return u"always";
  case TdxUpdateDocVariablesBeforePrint::Never:
    return u"never";
  default:
    return String();
  }
}

void TdxDocumentSettings::SetUpdateFieldsBeforePrintFromDocVar(const String& AValue) {
  if (AValue == u"never")
    SetUpdateDocVariablesBeforePrint(TdxUpdateDocVariablesBeforePrint::Never);
  else if (AValue == u"always")
    SetUpdateDocVariablesBeforePrint(TdxUpdateDocVariablesBeforePrint::Always);
  else
    SetUpdateDocVariablesBeforePrint(TdxUpdateDocVariablesBeforePrint::Auto);
}

TdxDocumentModelChangeActions TdxDocumentSettings::BatchUpdateChangeActions() const {
  return GetDocumentSettingsChangeActions(TSettingsKind::BatchUpdate);
}

TdxUniqueItemsCache<TdxDocumentInfo>*
TdxDocumentSettings::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return SimpleDocumentCacheOf(ADocumentModel).DocumentInfoCache();
}

void TdxDocumentSettings::AfterIndexSet() {
  TdxRichEditIndexBasedObject::AfterIndexSet();
  RaisePageBackgroundChanged();
}

TdxDocumentModelChangeActions TdxDocumentSettings::SetDefaultTabWidthCore(TdxDocumentInfo* AInfo,
                                                                          int32_t AValue) {
  AInfo->SetDefaultTabWidth(AValue);
  return GetDocumentSettingsChangeActions(TSettingsKind::DefaultTabWidth);
}

TdxDocumentModelChangeActions TdxDocumentSettings::SetHyphenateDocumentCore(TdxDocumentInfo* AInfo,
                                                                            bool AValue) {
  AInfo->SetHyphenateDocument(AValue);
  return GetDocumentSettingsChangeActions(TSettingsKind::HyphenateDocument);
}

TdxDocumentModelChangeActions
TdxDocumentSettings::SetDifferentOddAndEvenPagesCore(TdxDocumentInfo* AInfo, bool AValue) {
  AInfo->SetDifferentOddAndEvenPages(AValue);
  return GetDocumentSettingsChangeActions(TSettingsKind::DifferentOddAndEvenPages);
}

TdxDocumentModelChangeActions TdxDocumentSettings::SetPageBackColorCore(TdxDocumentInfo* AInfo,
                                                                        TdxAlphaColor AValue) {
  AInfo->SetPageBackColor(AValue);
  return GetDocumentSettingsChangeActions(TSettingsKind::PageBackColor);
}

TdxDocumentModelChangeActions
TdxDocumentSettings::SetDisplayBackgroundShapeCore(TdxDocumentInfo* AInfo, bool AValue) {
  AInfo->SetDisplayBackgroundShape(AValue);
  return GetDocumentSettingsChangeActions(TSettingsKind::DisplayBackgroundShape);
}

TdxDocumentModelChangeActions
TdxDocumentSettings::SetUpdateDocVariablesBeforePrintCore(TdxDocumentInfo* AInfo,
                                                          TdxUpdateDocVariablesBeforePrint AValue) {
  AInfo->SetUpdateDocVariablesBeforePrint(AValue);
  return GetDocumentSettingsChangeActions(TSettingsKind::UpdateDocVariablesBeforePrint);
}

void TdxDocumentSettings::RaisePageBackgroundChanged() {
  if (FOnPageBackgroundChanged.Empty())
    return;
  TdxEventArgs args;
  FOnPageBackgroundChanged.Invoke(this, args);
}

} // namespace zendrel
