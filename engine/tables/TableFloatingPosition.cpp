/*
 * Builds the copying, comparing, hashing and setting of a floating table's placement from one
 * field list, included again under a new macro body for each job. A field added to the list thus
 * joins all of these at once. The info class holds the plain values, while the holder's setters
 * pass an edit and its change actions to AssignPropertyValue.
 */
#include "engine/tables/TableFloatingPosition.h"

#include "engine/formatting/DocumentCache.h"
#include "engine/tables/TablePropertiesBase.h"

namespace zendrel {

// The generated setters pass the enumerator named after their field, so each field in the list
// needs one of the same name. Beyond None the kind makes no difference: a new horizontal position
// asks for the same resets as a new wrapping mode.
TdxDocumentModelChangeActions
GetTableFloatingPositionChangeActions(TdxTableFloatingPositionChangeType AChangeType) {
  using A = TdxDocumentModelChangeAction;
  if (AChangeType == TdxTableFloatingPositionChangeType::None)
    return {};
  return {A::Redraw, A::ResetPrimaryLayout, A::ResetSecondaryLayout, A::ResetSelectionLayout,
          A::ResetRuler};
}

// ---- TdxTableFloatingPositionInfo ----------------------------------------------

std::unique_ptr<TdxCloneable> TdxTableFloatingPositionInfo::CreateInstance() const {
  return std::make_unique<TdxTableFloatingPositionInfo>();
}

// A null source or one of another class leaves this value unchanged, without an error.
void TdxTableFloatingPositionInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = dynamic_cast<const TdxTableFloatingPositionInfo*>(ASource);
  if (!source)
    return;
#define ZENDREL_FLOATING_POSITION_FIELD(TYPE, NAME, COMPARED) F##NAME = source->F##NAME;
#include "engine/tables/TableFloatingPositionFields.def"
}

// Ignores COMPARED, unlike CompareTo. Values that differ only in wrapping must stay distinct here,
// or interning could replace one with the other.
bool TdxTableFloatingPositionInfo::Equals(const TdxCloneable* AObj) const {
  auto other = dynamic_cast<const TdxTableFloatingPositionInfo*>(AObj);
  if (!other)
    return false;
#define ZENDREL_FLOATING_POSITION_FIELD(TYPE, NAME, COMPARED)                                      \
  if (F##NAME != other->F##NAME)                                                                   \
    return false;
#include "engine/tables/TableFloatingPositionFields.def"
  return true;
}

// Covers the same fields as Equals, so equal values give equal hashes. The sum is kept unsigned
// until the end.
int32_t TdxTableFloatingPositionInfo::GetHashCode() const {
  uint32_t h = 0;
#define ZENDREL_FLOATING_POSITION_FIELD(TYPE, NAME, COMPARED) h = AddToHash(h, F##NAME);
#include "engine/tables/TableFloatingPositionFields.def"
  return static_cast<int32_t>(h);
}

bool TdxTableFloatingPositionInfo::IsHorizontalAbsolutePositionUse() const {
  return FHorizontalAlign == TdxHorizontalAlignMode::None;
}

bool TdxTableFloatingPositionInfo::IsVerticalAbsolutePositionUse() const {
  return FVerticalAlign == TdxVerticalAlignMode::None;
}

// The unit converter is not needed, because the default distances and positions are zero in any
// unit.
std::unique_ptr<TdxTableFloatingPositionInfo>
TdxTableFloatingPositionInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter*) {
  return std::make_unique<TdxTableFloatingPositionInfo>();
}

// ---- TdxTableFloatingPosition --------------------------------------------------

#define ZENDREL_FLOATING_POSITION_FIELD(TYPE, NAME, COMPARED)                                      \
  void TdxTableFloatingPosition::Set##NAME(TYPE AValue) {                                          \
    AssignPropertyValue(                                                                           \
        Info()->NAME(), AValue, [](TdxTableFloatingPositionInfo* AInfo, TYPE ANewValue) {          \
          AInfo->Set##NAME(ANewValue);                                                             \
          return GetTableFloatingPositionChangeActions(TdxTableFloatingPositionChangeType::NAME);  \
        });                                                                                        \
  }
#include "engine/tables/TableFloatingPositionFields.def"

// The exact opposite of the absolute test, so one of the two holds per axis. With horizontal
// alignment Center and vertical None, the table is relative across and absolute down.
bool TdxTableFloatingPosition::IsHorizontalRelativePositionUse() const {
  return !Info()->IsHorizontalAbsolutePositionUse();
}

bool TdxTableFloatingPosition::IsVerticalRelativePositionUse() const {
  return !Info()->IsVerticalAbsolutePositionUse();
}

// Compares values rather than indexes, so two holders with different indexes can still match.
// Fields whose COMPARED is false drop out of the test: positions that differ only in wrapping
// match here, though Equals tells their infos apart.
bool TdxTableFloatingPosition::CompareTo(const TdxIndexBasedObject* AObj) const {
  auto other = dynamic_cast<const TdxTableFloatingPosition*>(AObj);
  if (!other)
    return false;
#define ZENDREL_FLOATING_POSITION_FIELD(TYPE, NAME, COMPARED)                                      \
  if (COMPARED && NAME() != other->NAME())                                                         \
    return false;
#include "engine/tables/TableFloatingPositionFields.def"
  return true;
}

// A batch may have touched several fields, so one kind stands for them all; it yields the same
// actions as a single setter.
TdxDocumentModelChangeActions TdxTableFloatingPosition::BatchUpdateChangeActions() const {
  return GetTableFloatingPositionChangeActions(TdxTableFloatingPositionChangeType::BatchUpdate);
}

TdxUniqueItemsCache<TdxTableFloatingPositionInfo>*
TdxTableFloatingPosition::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return DocumentCacheOf(ADocumentModel).TableFloatingPositionInfoCache();
}

// The base handler runs first. The second call names the property group that is changing, so that
// the owner marks the floating position and not another setting.
void TdxTableFloatingPosition::OnIndexChanging() {
  TdxPropertiesContainerItem::OnIndexChanging();
  StartPropertyChange(TdxProperties::TableFloatingPosition);
}

} // namespace zendrel
