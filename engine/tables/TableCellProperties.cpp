/*
 * Stores, changes, copies and merges the formatting of a cell. The values sit in info objects
 * drawn from per-document caches, while a separate bit mask records which of them the holder
 * really sets. Most of the per-field code is generated by including one field list under different
 * macro definitions, so copying, comparing and hashing cover the same fields. A setter on the
 * holder goes to the general settings, which check the value and pass it on with the change
 * actions for that kind of change. Copies and merges run as one batch, and copies write the mask
 * last.
 */
#include "engine/tables/TableCellProperties.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/tables/MergedTableProperties.h"

namespace zendrel {

namespace {

using TCellOptions = TdxTableCellPropertiesOptions;
using TCellInfo = TdxTableCellGeneralSettingsInfo;
using TCellKind = TdxTableCellGeneralSettingsChangeType;

} // namespace

// ---- General settings ----------------------------------------------------------

TdxDocumentModelChangeActions
GetTableCellGeneralSettingsChangeActions(TdxTableCellGeneralSettingsChangeType AChangeType) {
  using A = TdxDocumentModelChangeAction;
  // Kinds not named here, such as the column span, vertical merging and wrapping, take the default
  // branch with the widest reset. A newly added kind lands there too until it gets its own case.
  switch (AChangeType) {
  case TCellKind::None:
    return {};
  case TCellKind::HideCellMark:
  case TCellKind::TextDirection:
    return {A::Redraw, A::ResetPrimaryLayout, A::ResetSecondaryLayout, A::ResetSelectionLayout};
  case TCellKind::VerticalAlignment:
    return {A::Redraw, A::ResetSecondaryLayout, A::ResetSelectionLayout, A::ResetRuler};
  case TCellKind::BackgroundColor:
  case TCellKind::ForegroundColor:
  case TCellKind::Shading:
    return {A::Redraw};
  default:
    return {A::Redraw,
            A::ResetPrimaryLayout,
            A::ResetSecondaryLayout,
            A::ResetSelectionLayout,
            A::ForceResetHorizontalRuler,
            A::ForceResetVerticalRuler};
  }
}

std::unique_ptr<TdxCloneable> TdxTableCellGeneralSettingsInfo::CreateInstance() const {
  return std::make_unique<TdxTableCellGeneralSettingsInfo>();
}

// A null source or one of another type leaves this value unchanged, without an error.
void TdxTableCellGeneralSettingsInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = dynamic_cast<const TdxTableCellGeneralSettingsInfo*>(ASource);
  if (!source)
    return;
#define ZENDREL_CELL_FIELD(TYPE, NAME) F##NAME = source->F##NAME;
#include "engine/tables/TableCellFormattingFields.def"
}

bool TdxTableCellGeneralSettingsInfo::Equals(const TdxCloneable* AObj) const {
  auto other = dynamic_cast<const TdxTableCellGeneralSettingsInfo*>(AObj);
  if (!other)
    return false;
#define ZENDREL_CELL_FIELD(TYPE, NAME)                                                             \
  if (!(F##NAME == other->F##NAME))                                                                \
    return false;
#include "engine/tables/TableCellFormattingFields.def"
  return true;
}

// Hashes the same field list that Equals compares, so equal values get equal hashes, which a cache
// of unique items depends on.
int32_t TdxTableCellGeneralSettingsInfo::GetHashCode() const {
  uint32_t h = 0;
#define ZENDREL_CELL_FIELD(TYPE, NAME) h = AddToHash(h, F##NAME);
#include "engine/tables/TableCellFormattingFields.def"
  return static_cast<int32_t>(h);
}

std::unique_ptr<TdxTableCellGeneralSettingsInfo>
TdxTableCellGeneralSettingsInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  auto item = std::make_unique<TdxTableCellGeneralSettingsInfo>();
  // A newly constructed info has an empty set here, so it does not equal the cache's default item.
  item->SetCellConditionalFormatting({TdxRichEditConditionalTableStyleFormattingType::WholeTable});
  return item;
}

// Generates one setter per property. CHECK runs before ChangeSetting and gets the property's name
// as text, so a rejected value never reaches the stored info.
#define ZENDREL_CELL_PROPERTY(TYPE, NAME, CHECK)                                                   \
  void TdxTableCellGeneralSettings::Set##NAME(TYPE AValue) {                                       \
    CHECK(AValue, u"" #NAME);                                                                      \
    ChangeSetting(TdxProperties::NAME, &TCellInfo::NAME, &TCellInfo::Set##NAME, AValue,            \
                  GetTableCellGeneralSettingsChangeActions(TCellKind::NAME));                      \
  }
#include "engine/tables/TableCellFormattingFields.def"

// Each value passes through its own setter, so it is checked and reported to the owner under its
// own property. The overload that takes an info skips this.
void TdxTableCellGeneralSettings::CopyFrom(const TdxTableCellGeneralSettings& ASettings) {
  InSettingsBatch([&] {
#define ZENDREL_CELL_PROPERTY(TYPE, NAME, CHECK) Set##NAME(ASettings.NAME());
#include "engine/tables/TableCellFormattingFields.def"
  });
}

// BatchUpdate falls to the default branch, so a finished batch asks for the full reset even if
// only a colour changed in it.
TdxDocumentModelChangeActions TdxTableCellGeneralSettings::BatchUpdateChangeActions() const {
  return GetTableCellGeneralSettingsChangeActions(TCellKind::BatchUpdate);
}

TdxUniqueItemsCache<TdxTableCellGeneralSettingsInfo>*
TdxTableCellGeneralSettings::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return DocumentCacheOf(ADocumentModel).TableCellGeneralSettingsInfoCache();
}

// ---- TdxTableCellProperties ----------------------------------------------------

TdxTableCellProperties::TdxTableCellProperties(TdxCustomPieceTable* APieceTable,
                                               IdxCellPropertiesOwner* AOwner)
    : TdxPropertiesBase(APieceTable),
      FPreferredWidth(std::make_unique<TdxPreferredWidth>(APieceTable, this)), FOwner(AOwner),
      FCellMargins(
          Construct<TdxCellMargins>(APieceTable, static_cast<IdxCellMarginsContainer*>(this))),
      FBorders(std::make_unique<TdxTableCellBorders>(APieceTable, this)),
      FGeneralSettings(std::make_unique<TdxTableCellGeneralSettings>(APieceTable, this)) {}

TdxTableCellProperties::~TdxTableCellProperties() = default;

// The copy brings in the defaults' mask along with their values, so the flags have to be cleared
// after it and not before. The transaction makes both steps one undo step. A document model that
// offers no default table properties raises an internal error.
void TdxTableCellProperties::Reset() {
  auto defaults = Supports<IdxDefaultTablePropertiesContainer>(DocumentModel());
  if (!defaults)
    RaiseInternalError();
  TdxHistoryTransaction transaction(DocumentModel()->History());
  CopyFrom(*defaults->GetDefaultTableCellProperties());
  ResetAllUse();
}

void TdxTableCellProperties::CopyFrom(const TdxTableCellProperties& AProperties) {
  InDocumentModelUpdate(DocumentModel(), [&] {
    InPropertiesBatch([&] {
      // Cached items belong to the cache of their own document, so from another model only the
      // value is taken over.
      if (DocumentModel() == AProperties.DocumentModel())
        FGeneralSettings->CopyFrom(*AProperties.FGeneralSettings);
      else
        FGeneralSettings->CopyFrom(AProperties.FGeneralSettings->Info());
      FBorders->CopyFrom(*AProperties.FBorders);
      FCellMargins->CopyFrom(AProperties.FCellMargins.get());
      CopyHolderValue(*FPreferredWidth, *AProperties.FPreferredWidth);
      // Must stay last: the value copies above may touch flags of this holder, and this step makes
      // the mask equal to the source's.
      CopyMaskFrom(AProperties);
    });
  });
}

// Copies the plain values first and then puts the merged value's mask in place of this holder's,
// all in one batch.
void TdxTableCellProperties::CopyFrom(const TdxMergedTableCellProperties& AProperties) {
  const TdxCombinedCellPropertiesInfo& info = *AProperties.Info();
  InPropertiesBatch([&] {
    FGeneralSettings->CopyFrom(&info.GeneralSettings());
    FBorders->CopyFrom(info.Borders());
    FCellMargins->CopyFrom(&info.CellMargins());
    FPreferredWidth->CopyFrom(&info.PreferredWidth());
    // Holds the editable copy if GetEditableInfo makes one, so it must live until ReplaceInfo has
    // used options.
    std::unique_ptr<TCellOptions> clone;
    TCellOptions* options = GetEditableInfo(clone);
    options->CopyFrom(AProperties.Options());
    ReplaceInfo(options, BatchUpdateChangeActions());
  });
}

void TdxTableCellProperties::Merge(const TdxTableCellProperties& AProperties) {
  // A value is taken only if its flag is off here and on in AProperties. If both set a preferred
  // width, this holder keeps its own; if neither does, nothing is copied.
  auto takes = [&](int32_t AMask) { return !GetUse(AMask) && AProperties.GetUse(AMask); };
  InPropertiesBatch([&] {
    FBorders->Merge(*AProperties.FBorders);
    FCellMargins->Merge(AProperties.FCellMargins.get());
    if (takes(TCellOptions::MaskUsePreferredWidth))
      CopyHolderValue(*FPreferredWidth, *AProperties.FPreferredWidth);
// MERGE is fixed per row of the field list and switches off the settings that must not be
// inherited, whatever their flags say.
#define ZENDREL_CELL_SETTING(TYPE, NAME, CHECK, FLAG, MERGE, RESOLVE)                              \
  if (MERGE && takes(TCellOptions::Mask##FLAG))                                                    \
    Set##NAME(AProperties.NAME());
#include "engine/tables/TableCellFormattingFields.def"
  });
}

// The owner decides how an undo step finds this holder again; with a null owner the base class
// records the holder itself.
std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxTableCellProperties::CreateIndexChangedHistoryItem() {
  if (FOwner)
    return FOwner->CreateCellPropertiesChangedHistoryItem(this);
  return TdxPropertiesBase::CreateIndexChangedHistoryItem();
}

TdxUniqueItemsCache<TdxTableCellPropertiesOptions>*
TdxTableCellProperties::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return DocumentCacheOf(ADocumentModel).TableCellPropertiesOptionsCache();
}

// Ties each property to the mask bits that tell whether it is set. Properties without a flag count
// as always used, and unknown ones go to the base class.
TdxBoolPropertyAccessor TdxTableCellProperties::GetAccessor(TdxProperties AProperty) const {
  switch (AProperty) {
#define ZENDREL_CELL_OPTION(PROPERTY, FLAG, MASK)                                                  \
  case TdxProperties::PROPERTY:                                                                    \
    return TdxBoolPropertyAccessor::ForMask(MASK);
// Settings with a flag expand to nothing here, because the option rows already answer for the
// flags and a repeated case label would not compile.
#define ZENDREL_CELL_SETTING(TYPE, NAME, CHECK, FLAG, MERGE, RESOLVE)
#define ZENDREL_CELL_PROPERTY(TYPE, NAME, CHECK)                                                   \
  case TdxProperties::NAME:                                                                        \
    return TdxBoolPropertyAccessor::AlwaysUsed();
#include "engine/tables/TableCellFormattingFields.def"
  default:
    return TdxPropertiesBase::GetAccessor(AProperty);
  }
}

} // namespace zendrel
