/*
 * Implements the table-level formatting values: the rules of the use mask, the cached
 * general-settings value, and the holder that joins both with margins, widths, borders and the
 * floating position. A setter on the holder goes to its general settings, which check the value,
 * change the cached item and announce the property to the holder, whose accessor maps that
 * property to a flag of the mask. Copying, comparing, hashing, setting and merging are all
 * expanded from the one field list in TableFormattingFields.def, so an entry there reaches each of
 * them. Whole-holder copies write the values first and the mask last.
 */
#include "engine/tables/TableProperties.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/model/DocumentModelBase.h"

namespace zendrel {

namespace {

using TTableSettingsOptions = TdxTablePropertiesOptions;
using TTableInfo = TdxTableGeneralSettingsInfo;
using TTableKind = TdxTableGeneralSettingsChangeType;

} // namespace

// ---- TdxTablePropertiesOptions -------------------------------------------------

int32_t TdxTablePropertiesOptions::OuterOrInside(int32_t AMask, bool AIsBorderCell) {
  if (AIsBorderCell)
    return AMask;
  // For an inner cell, left plus top comes out as inside vertical plus inside horizontal, and
  // right alone as inside vertical only. Inside flags and non-border flags already in AMask pass
  // through unchanged.
  int32_t result = AMask;
  if (AMask & (MaskUseLeftBorder | MaskUseRightBorder))
    result |= MaskUseInsideVerticalBorder;
  if (AMask & (MaskUseTopBorder | MaskUseBottomBorder))
    result |= MaskUseInsideHorizontalBorder;
  // The outer flags go even though their inside counterparts were just added, since an inner cell
  // touches none of the table's outer lines.
  return result &
         ~(MaskUseLeftBorder | MaskUseRightBorder | MaskUseTopBorder | MaskUseBottomBorder);
}

// ---- General settings ----------------------------------------------------------

TdxDocumentModelChangeActions
GetTableGeneralSettingsChangeActions(TdxTableGeneralSettingsChangeType AChangeType) {
  using A = TdxDocumentModelChangeAction;
  switch (AChangeType) {
  case TTableKind::None:
    return {};
  case TTableKind::BackgroundColor:
    return {A::Redraw, A::ResetSecondaryLayout};
  case TTableKind::TableStyleColumnBandSize:
  case TTableKind::TableStyleRowBandSize:
  case TTableKind::IsTableOverlap:
  case TTableKind::AvoidDoubleBorders:
    return {A::Redraw, A::ResetPrimaryLayout, A::ResetSecondaryLayout};
  // Layout, look, alignment and a batch end here. A batch can hold any mix of settings, so it
  // takes the widest set of actions, as does a kind added to the enum without a case of its own.
  default:
    return {A::Redraw, A::ResetPrimaryLayout, A::ResetSecondaryLayout, A::ResetRuler};
  }
}

std::unique_ptr<TdxCloneable> TdxTableGeneralSettingsInfo::CreateInstance() const {
  return std::make_unique<TdxTableGeneralSettingsInfo>();
}

void TdxTableGeneralSettingsInfo::CopyFrom(const TdxCloneable* ASource) {
  // A null source or one of another type gives null here and leaves this value unchanged.
  auto source = dynamic_cast<const TdxTableGeneralSettingsInfo*>(ASource);
  if (!source)
    return;
#define ZENDREL_TABLE_FIELD(TYPE, NAME) F##NAME = source->F##NAME;
#include "engine/tables/TableFormattingFields.def"
}

bool TdxTableGeneralSettingsInfo::Equals(const TdxCloneable* AObj) const {
  auto other = dynamic_cast<const TdxTableGeneralSettingsInfo*>(AObj);
  if (!other)
    return false;
// The macro gets a new body with no #undef in between, so the included list has to undefine it
// itself.
#define ZENDREL_TABLE_FIELD(TYPE, NAME)                                                            \
  if (!(F##NAME == other->F##NAME))                                                                \
    return false;
#include "engine/tables/TableFormattingFields.def"
  return true;
}

// Hashes the same field list that Equals compares, so equal values get equal hashes, which a
// lookup of unique items relies on. The sum is kept unsigned because signed overflow would be
// undefined.
int32_t TdxTableGeneralSettingsInfo::GetHashCode() const {
  uint32_t h = 0;
#define ZENDREL_TABLE_FIELD(TYPE, NAME) h = AddToHash(h, F##NAME);
#include "engine/tables/TableFormattingFields.def"
  return static_cast<int32_t>(h);
}

std::unique_ptr<TdxTableGeneralSettingsInfo>
TdxTableGeneralSettingsInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  return std::make_unique<TdxTableGeneralSettingsInfo>();
}

// CHECK comes before ChangeSetting, so a rejected value throws while no change is open yet.
// PROPERTY must name a member of both TdxProperties and the change-type enum, and its text is
// passed on for the error message.
#define ZENDREL_TABLE_SETTING(TYPE, NAME, PROPERTY, FLAG, CHECK, MERGE, RESOLVE)                   \
  void TdxTableGeneralSettings::Set##PROPERTY(TYPE AValue) {                                       \
    CHECK(AValue, u"" #PROPERTY);                                                                  \
    ChangeSetting(TdxProperties::PROPERTY, &TTableInfo::NAME, &TTableInfo::Set##NAME, AValue,      \
                  GetTableGeneralSettingsChangeActions(TTableKind::PROPERTY));                     \
  }
#include "engine/tables/TableFormattingFields.def"

void TdxTableGeneralSettings::CopyFrom(const TdxTableGeneralSettings& ASettings) {
  InSettingsBatch([&] {
#define ZENDREL_TABLE_SETTING(TYPE, NAME, PROPERTY, FLAG, CHECK, MERGE, RESOLVE)                   \
  Set##PROPERTY(ASettings.PROPERTY());
#include "engine/tables/TableFormattingFields.def"
  });
}

TdxDocumentModelChangeActions TdxTableGeneralSettings::BatchUpdateChangeActions() const {
  return GetTableGeneralSettingsChangeActions(TTableKind::BatchUpdate);
}

TdxUniqueItemsCache<TdxTableGeneralSettingsInfo>*
TdxTableGeneralSettings::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return DocumentCacheOf(ADocumentModel).TableGeneralSettingsInfoCache();
}

// A table setting is a change of the document on its own: it opens the
// model's update around the owner's transaction.
void TdxTableGeneralSettings::BeginSettingChange(TdxProperties AProperty) {
  DocumentModel()->BeginUpdate();
  try {
    TdxTableGeneralSettingsBase::BeginSettingChange(AProperty);
  } catch (...) {
    // If the base call throws, the update opened above is closed again, keeping BeginUpdate and
    // EndUpdate balanced.
    DocumentModel()->EndUpdate();
    throw;
  }
}

void TdxTableGeneralSettings::EndSettingChange() {
  // The guard runs when the method is left, even by an exception, so the model's update closes
  // after the owner's transaction, the reverse of the opening order.
  ScopeClose endUpdate([this] { DocumentModel()->EndUpdate(); });
  TdxTableGeneralSettingsBase::EndSettingChange();
}

// ---- TdxTableProperties --------------------------------------------------------

TdxTableProperties::TdxTableProperties(TdxCustomPieceTable* APieceTable)
    : TdxPropertiesBase(APieceTable),
      FCellMargins(
          Construct<TdxCellMargins>(APieceTable, static_cast<IdxCellMarginsContainer*>(this))),
      FCellSpacing(std::make_unique<TdxCellSpacing>(APieceTable, this)),
      FIndent(std::make_unique<TdxTableIndent>(APieceTable, this)),
      FPreferredWidth(std::make_unique<TdxPreferredWidth>(APieceTable, this)),
      FGeneralSettings(std::make_unique<TdxTableGeneralSettings>(APieceTable, this)),
      FBorders(std::make_unique<TdxTableBorders>(APieceTable, this)),
      FFloatingPosition(std::make_unique<TdxTableFloatingPosition>(APieceTable, this)) {}

TdxTableProperties::~TdxTableProperties() = default;

void TdxTableProperties::Reset() {
  // The model has to supply default table properties; otherwise the error is raised before the
  // transaction opens and nothing has changed.
  auto defaults = Supports<IdxDefaultTablePropertiesContainer>(DocumentModel());
  if (!defaults)
    RaiseInternalError();
  TdxHistoryTransaction transaction(DocumentModel()->History());
  CopyFrom(*defaults->GetDefaultTableProperties());
  // Must follow CopyFrom, which brings the defaults' mask along with their values. Cleared first,
  // the flags would come back with the copy.
  ResetAllUse();
}

void TdxTableProperties::CopyFrom(const TdxTableProperties& AProperties) {
  InDocumentModelUpdate(DocumentModel(), [&] {
    InPropertiesBatch([&] {
      FBorders->CopyFrom(*AProperties.FBorders);
      // Within one model the settings go through their setters; from another model the value
      // itself is copied, because an index means nothing in a different model's cache.
      if (DocumentModel() == AProperties.DocumentModel())
        FGeneralSettings->CopyFrom(*AProperties.FGeneralSettings);
      else
        FGeneralSettings->CopyFrom(AProperties.FGeneralSettings->Info());
      FCellMargins->CopyFrom(AProperties.FCellMargins.get());
      CopyHolderValue(*FCellSpacing, *AProperties.FCellSpacing);
      CopyHolderValue(*FIndent, *AProperties.FIndent);
      CopyHolderValue(*FPreferredWidth, *AProperties.FPreferredWidth);
      CopyHolderValue(*FFloatingPosition, *AProperties.FFloatingPosition);
      // Has to be last: the copies above can switch on flags as they announce their changes. If
      // the source uses only cell spacing, the general settings' setters still flag theirs, and
      // this step reduces the mask to cell spacing again.
      CopyMaskFrom(AProperties);
    });
  });
}

void TdxTableProperties::Merge(const TdxTableProperties& AProperties) {
  // True for a value set in AProperties but not here. With the indent set on both sides and cell
  // spacing only in AProperties, the spacing is taken and the own indent stays.
  auto takes = [&](int32_t AMask) { return !GetUse(AMask) && AProperties.GetUse(AMask); };
  InPropertiesBatch([&] {
    FBorders->Merge(*AProperties.FBorders);
    FCellMargins->Merge(AProperties.FCellMargins.get());
    if (takes(TTableSettingsOptions::MaskUseCellSpacing))
      CopyHolderValue(*FCellSpacing, *AProperties.FCellSpacing);
    if (takes(TTableSettingsOptions::MaskUsePreferredWidth))
      CopyHolderValue(*FPreferredWidth, *AProperties.FPreferredWidth);
    if (takes(TTableSettingsOptions::MaskUseTableIndent))
      CopyHolderValue(*FIndent, *AProperties.FIndent);
    if (takes(TTableSettingsOptions::MaskUseFloatingPosition))
      CopyHolderValue(*FFloatingPosition, *AProperties.FFloatingPosition);
// MERGE is a per-entry constant of the list; an entry where it is false is skipped whatever the
// flags say.
#define ZENDREL_TABLE_SETTING(TYPE, NAME, PROPERTY, FLAG, CHECK, MERGE, RESOLVE)                   \
  if (MERGE && takes(TTableSettingsOptions::Mask##FLAG))                                           \
    Set##NAME(AProperties.NAME());
#include "engine/tables/TableFormattingFields.def"
  });
}

// Compares cache indexes instead of values, which works because a model's cache holds each value
// once. Equal values under different masks do not count as the same.
bool TdxTableProperties::AreSame(const TdxTableProperties& AProperties) const {
  return UseValue() == AProperties.UseValue() &&
         FCellMargins->AreSame(AProperties.FCellMargins.get()) &&
         FCellSpacing->Index() == AProperties.FCellSpacing->Index() &&
         FIndent->Index() == AProperties.FIndent->Index() &&
         FPreferredWidth->Index() == AProperties.FPreferredWidth->Index() &&
         FGeneralSettings->Index() == AProperties.FGeneralSettings->Index() &&
         FFloatingPosition->Index() == AProperties.FFloatingPosition->Index() &&
         FBorders->AreSame(*AProperties.FBorders);
}

TdxUniqueItemsCache<TdxTablePropertiesOptions>*
TdxTableProperties::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return DocumentCacheOf(ADocumentModel).TablePropertiesOptionsCache();
}

TdxBoolPropertyAccessor TdxTableProperties::GetAccessor(TdxProperties AProperty) const {
  switch (AProperty) {
// Ties each announced property to its flag in the mask. A property listed twice would give a
// duplicate case label and fail to compile; one not listed is left to the base class.
#define ZENDREL_TABLE_OPTION(PROPERTY, FLAG, MASK)                                                 \
  case TdxProperties::PROPERTY:                                                                    \
    return TdxBoolPropertyAccessor::ForMask(MASK);
#include "engine/tables/TableFormattingFields.def"
  default:
    return TdxPropertiesBase::GetAccessor(AProperty);
  }
}

} // namespace zendrel
