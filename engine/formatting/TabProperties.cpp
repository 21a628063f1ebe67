/*
 * Keeps a paragraph-like owner's tab stops as a shared, cached value that is replaced as a whole
 * rather than edited in place. Reads go through Info(); writes first ask the document capabilities
 * whether paragraph tabs are allowed, then hand a changed list to ReplaceInfo together with the
 * change actions. The cache comes from the document model, so the holder works with whatever cache
 * its owner's model has.
 */
#include "engine/formatting/TabProperties.h"

#include "engine/formatting/DocumentCache.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/options/NotificationOptions.h"

namespace zendrel {

// ---- TdxTabFormattingInfoCache -------------------------------------------------

std::unique_ptr<TdxTabFormattingInfo>
TdxTabFormattingInfoCache::CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) {
  (void)AUnitConverter;
  return std::make_unique<TdxTabFormattingInfo>();
}

// ---- TdxTabProperties ----------------------------------------------------------

TdxTabProperties::TdxTabProperties(IdxParagraphPropertiesContainer* AOwner)
    : TdxRichEditIndexBasedObject(AOwner ? AOwner->PieceTable() : nullptr), FOwner(AOwner) {}

TdxTabProperties::~TdxTabProperties() = default;

std::unique_ptr<TdxTabFormattingInfo> TdxTabProperties::GetTabs() const {
  return CloneOf(Info());
}

void TdxTabProperties::SetTabs(const TdxTabFormattingInfo& ATabs) {
  // Replacing an empty list by an empty one is dropped here, so it neither counts as a change nor
  // triggers a new layout. Clearing a list that holds stops still goes through.
  if (!ParagraphTabsAllowed() || (Info()->Count() == 0 && ATabs.Count() == 0))
    return;
  // Replacing the value is refused inside a batch; the batch's working copy
  // takes the stops instead, so that the batch end applies them.
  if (IsUpdateLocked())
    static_cast<TdxTabFormattingInfo*>(WorkingCopy())->CopyFrom(&ATabs);
  else
    ReplaceInfo(&ATabs, BatchUpdateChangeActions());
}

TdxTabInfo TdxTabProperties::GetItem(int32_t AIndex) const {
  return Info()->GetItem(AIndex);
}

void TdxTabProperties::SetItem(int32_t AIndex, const TdxTabInfo& AValue) {
  // GetItem runs first, so a bad index raises even when tabs are not allowed, while a valid one is
  // then silently ignored.
  if (GetItem(AIndex) == AValue || !ParagraphTabsAllowed())
    return;
  std::unique_ptr<TdxTabFormattingInfo> clone;
  TdxTabFormattingInfo* tabs = GetEditableInfo(clone);
  tabs->SetItem(AIndex, AValue);
  ReplaceInfo(tabs, BatchUpdateChangeActions());
}

TdxDocumentModelChangeActions TdxTabProperties::BatchUpdateChangeActions() const {
  using A = TdxDocumentModelChangeAction;
  return {A::Redraw, A::ResetPrimaryLayout, A::ResetSecondaryLayout, A::RaiseContentChanged,
          A::ForceResetHorizontalRuler};
}

TdxUniqueItemsCache<TdxTabFormattingInfo>*
TdxTabProperties::GetCache(TdxCustomDocumentModel* ADocumentModel) const {
  return SimpleDocumentCacheOf(ADocumentModel).TabFormattingInfoCache();
}

IdxObtainAffectedRangeListener* TdxTabProperties::GetObtainAffectedRangeListener() {
  return Supports<IdxObtainAffectedRangeListener>(FOwner.Get());
}

bool TdxTabProperties::ParagraphTabsAllowed() const {
  TdxCustomDocumentCapabilitiesOptions* capabilities = DocumentModel()->DocumentCapabilities();
  // A model without a capabilities object counts as not allowing tabs, which turns both setters
  // into no-ops.
  return capabilities && capabilities->ParagraphTabsAllowed();
}

} // namespace zendrel
