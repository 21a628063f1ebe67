#include "engine/tables/TableRowProperties.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/model/DocumentModelBase.h"

namespace zendrel {

namespace {

using TRowOptions = TdxTableRowPropertiesOptions;
using TRowInfo = TdxTableRowGeneralSettingsInfo;
using TRowKind = TdxTableRowGeneralSettingsChangeType;

} // namespace

// ---- General settings ----------------------------------------------------------

TdxDocumentModelChangeActions
GetTableRowGeneralSettingsChangeActions(TdxTableRowGeneralSettingsChangeType AChangeType) {
  using A = TdxDocumentModelChangeAction;
  switch (AChangeType) {
  case TRowKind::None:
    return {};
  case TRowKind::Header:
  case TRowKind::HideCellMark:
  case TRowKind::CantSplit:
  case TRowKind::Unused:
    return {A::Redraw, A::ResetPrimaryLayout, A::ResetSecondaryLayout, A::ResetSelectionLayout};
  default:
    return {A::Redraw, A::ResetPrimaryLayout, A::ResetSecondaryLayout, A::ResetSelectionLayout,
            A::ResetRuler};
  }
}

std::unique_ptr<TdxCloneable> TdxTableRowGeneralSettingsInfo::CreateInstance() const {
  return std::make_unique<TdxTableRowGeneralSettingsInfo>();
}

void TdxTableRowGeneralSettingsInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = dynamic_cast<const TdxTableRowGeneralSettingsInfo*>(ASource);
  if (!source)
    return;
#define ZENDREL_ROW_FIELD(TYPE, NAME) F##NAME = source->F##NAME;
#include "engine/tables/TableRowFormattingFields.def"
}

bool TdxTableRowGeneralSettingsInfo::Equals(const TdxCloneable* AObj) const {
  auto other = dynamic_cast<const TdxTableRowGeneralSettingsInfo*>(AObj);
  if (!other)
    return false;
#define ZENDREL_ROW_FIELD(TYPE, NAME)                                                              \
  if (F##NAME != other->F##NAME)                                                                   \
    return false;
#include "engine/tables/TableRowFormattingFields.def"
  return true;
}

int32_t TdxTableRowGeneralSettingsInfo::GetHashCode() const {
  uint32_t h = 0;
#define ZENDREL_ROW_FIELD(TYPE, NAME) h = AddToHash(h, F##NAME);
#include "engine/tables/TableRowFormattingFields.def"
  return static_cast<int32_t>(h);
}

std::unique_ptr<TdxTableRowGeneralSettingsInfo>
TdxTableRowGeneralSettingsInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  auto item = std::make_unique<TdxTableRowGeneralSettingsInfo>();
  item->SetTableRowAlignment(TdxRichEditTableRowAlignment::Left);
  return item;
}

#define ZENDREL_ROW_SETTING(TYPE, NAME, FLAG, CHECK)                                               \
  void TdxTableRowGeneralSettings::Set##NAME(TYPE AValue) {                                        \
    CHECK(AValue, u"" #NAME);                                                                      \
    ChangeSetting(TdxProperties::NAME, &TRowInfo::NAME, &TRowInfo::Set##NAME, AValue,              \
                  GetTableRowGeneralSettingsChangeActions(TRowKind::NAME));                        \
  }
#include "engine/tables/TableRowFormattingFields.def"

void TdxTableRowGeneralSettings::CopyFrom(const TdxTableRowGeneralSettings& ASettings) {
  InSettingsBatch([&] {
#define ZENDREL_ROW_SETTING(TYPE, NAME, FLAG, CHECK) Set##NAME(ASettings.NAME());
#include "engine/tables/TableRowFormattingFields.def"
  });
}

TdxDocumentModelChangeActions TdxTableRowGeneralSettings::BatchUpdateChangeActions() const {
  return GetTableRowGeneralSettingsChangeActions(TRowKind::BatchUpdate);
}

TdxUniqueItemsCache<TdxTableRowGeneralSettingsInfo>*
TdxTableRowGeneralSettings::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return DocumentCacheOf(ADocumentModel).TableRowGeneralSettingsInfoCache();
}

void TdxRowHeight::OnIndexChanging() {
  TdxHeightUnit::OnIndexChanging();
  StartPropertyChange(TdxProperties::RowHeight);
}

// ---- TdxTableRowProperties -----------------------------------------------------

TdxTableRowProperties::TdxTableRowProperties(TdxCustomPieceTable* APieceTable)
    : TdxPropertiesBase(APieceTable), FHeight(std::make_unique<TdxRowHeight>(APieceTable, this)),
      FWidthBefore(std::make_unique<TdxWidthBefore>(APieceTable, this)),
      FWidthAfter(std::make_unique<TdxWidthAfter>(APieceTable, this)),
      FCellSpacing(std::make_unique<TdxCellSpacing>(APieceTable, this)),
      FGeneralSettings(std::make_unique<TdxTableRowGeneralSettings>(APieceTable, this)) {}

TdxTableRowProperties::~TdxTableRowProperties() = default;

void TdxTableRowProperties::Reset() {
  auto defaults = Supports<IdxDefaultTablePropertiesContainer>(DocumentModel());
  if (!defaults)
    RaiseInternalError();
  TdxHistoryTransaction transaction(DocumentModel()->History());
  CopyFrom(*defaults->GetDefaultTableRowProperties());
  ResetAllUse();
}

void TdxTableRowProperties::CopyFrom(const TdxTableRowProperties& AProperties) {
  InPropertiesBatch([&] {
    CopyHolderValue(*FHeight, *AProperties.FHeight);
    CopyHolderValue(*FWidthBefore, *AProperties.FWidthBefore);
    CopyHolderValue(*FWidthAfter, *AProperties.FWidthAfter);
    CopyHolderValue(*FCellSpacing, *AProperties.FCellSpacing);
    if (DocumentModel() == AProperties.DocumentModel())
      FGeneralSettings->CopyFrom(*AProperties.FGeneralSettings);
    else
      FGeneralSettings->CopyFrom(AProperties.FGeneralSettings->Info());
    CopyMaskFrom(AProperties);
  });
}

void TdxTableRowProperties::Merge(const TdxTableRowProperties& AProperties) {
  auto takes = [&](int32_t AMask) { return !GetUse(AMask) && AProperties.GetUse(AMask); };
  InPropertiesBatch([&] {
    if (takes(TRowOptions::MaskUseCellSpacing))
      CopyHolderValue(*FCellSpacing, *AProperties.FCellSpacing);
    if (takes(TRowOptions::MaskUseHeight))
      CopyHolderValue(*FHeight, *AProperties.FHeight);
    if (takes(TRowOptions::MaskUseWidthBefore))
      CopyHolderValue(*FWidthBefore, *AProperties.FWidthBefore);
    if (takes(TRowOptions::MaskUseWidthAfter))
      CopyHolderValue(*FWidthAfter, *AProperties.FWidthAfter);
#define ZENDREL_ROW_SETTING(TYPE, NAME, FLAG, CHECK)                                               \
  if (takes(TRowOptions::Mask##FLAG))                                                              \
    Set##NAME(AProperties.NAME());
#include "engine/tables/TableRowFormattingFields.def"
  });
}

TdxUniqueItemsCache<TdxTableRowPropertiesOptions>*
TdxTableRowProperties::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return DocumentCacheOf(ADocumentModel).TableRowPropertiesOptionsCache();
}

TdxBoolPropertyAccessor TdxTableRowProperties::GetAccessor(TdxProperties AProperty) const {
  switch (AProperty) {
#define ZENDREL_ROW_OPTION(PROPERTY, FLAG, MASK)                                                   \
  case TdxProperties::PROPERTY:                                                                    \
    return TdxBoolPropertyAccessor::ForMask(MASK);
#include "engine/tables/TableRowFormattingFields.def"
  default:
    return TdxPropertiesBase::GetAccessor(AProperty);
  }
}

} // namespace zendrel
