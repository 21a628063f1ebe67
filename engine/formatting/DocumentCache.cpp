/*
 * Creates the formatting caches of a model at two levels, a simple set and a full set built on top
 * of it, and finds the cache of a given model. Initialize may run only once the model holds the
 * cache object, and every cache it makes is listed in FCaches through Track. The discard and
 * checkpoint methods work on that list alone, so they cover the full set without being overridden.
 * The lookup functions at the end return the cache at the level asked for or raise the internal
 * error.
 */
#include "engine/formatting/DocumentCache.h"

#include "engine/base/Exceptions.h"
#include "engine/base/RememberedCast.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabProperties.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/objects/FloatingObjectFormatting.h"
#include "engine/objects/InlineObjectProperties.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "platform/core/Construct.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

namespace {

// The unit converter of a model that is about to own the cache.
TdxDocumentModelUnitConverter* CheckedUnitConverter(TdxCustomDocumentModel* ADocumentModel,
                                                    const TdxCustomDocumentCache* ACache) {
  // Tested first, as the next check already reads from the model.
  if (!ADocumentModel)
    RaiseArgumentNil(u"ADocumentModel");
  // The character and paragraph caches find their default info through the
  // model: initialising a cache the model does not hold would give them
  // another cache's values.
  if (ADocumentModel->Cache() != ACache)
    RaiseInternalError();
  return ADocumentModel->UnitConverter();
}

} // namespace

// ---- TdxSimpleDocumentCache ------------------------------------------------------

TdxSimpleDocumentCache::TdxSimpleDocumentCache() = default;

// Defined here and not in the header, where the cache types are only forward declared: unique_ptr
// needs the complete types to delete them.
TdxSimpleDocumentCache::~TdxSimpleDocumentCache() = default;

// The order of creation is part of the contract: a formatting cache that reads default info
// through the model needs the info cache to be in its field by then. A second call replaces every
// cache, so indexes taken from the old ones lose their meaning.
void TdxSimpleDocumentCache::Initialize(TdxCustomDocumentModel* ADocumentModel) {
  // Checks the model before anything is changed, so a refused call leaves the present caches and
  // their list as they were.
  TdxDocumentModelUnitConverter* converter = CheckedUnitConverter(ADocumentModel, this);
  // The list holds plain pointers, and the assignments below destroy the caches of an earlier
  // call; without clearing, it would keep pointers to them.
  FCaches.clear();
  FDocumentInfoCache = Track(Construct<TdxDocumentInfoCache>(converter, nullptr));
  // Same type as the plain character info cache below but a separate store: an index from one must
  // not be used in the other.
  FMergedCharacterFormattingInfoCache =
      Track(Construct<TdxCharacterFormattingInfoCache>(converter, nullptr));
  FCharacterFormattingInfoCache =
      Track(Construct<TdxCharacterFormattingInfoCache>(converter, nullptr));
  // Reads item 0 of the info cache above.
  FCharacterFormattingCache = Track(Construct<TdxCharacterFormattingCache>(ADocumentModel));
  // Made through a virtual method, so a descendant's substitute is used here and for the merged
  // cache below. It must be in place before the paragraph formatting cache is made.
  FParagraphFormattingInfoCache = Track(CreateParagraphFormattingInfoCache(converter));
  FParagraphFrameFormattingCache =
      Track(Construct<TdxParagraphFrameFormattingCache>(ADocumentModel));
  FMergedParagraphFormattingInfoCache = Track(CreateParagraphFormattingInfoCache(converter));
  // Reads item 0 of the paragraph info cache.
  FParagraphFormattingCache = Track(CreateParagraphFormattingCache(ADocumentModel));
  // From here on the caches take the converter and not the model.
  FInlinePictureInfoCache = Track(Construct<TdxInlinePictureInfoCache>(converter, nullptr));
  FInlineCustomObjectInfoCache =
      Track(Construct<TdxInlineCustomObjectInfoCache>(converter, nullptr));
  FUnitInfoCache = Track(Construct<TdxWidthUnitInfoCache>(converter, nullptr));
  FBorderInfoCache = Track(Construct<TdxBorderInfoCache>(converter, nullptr));
  FHeightUnitInfoCache = Track(Construct<TdxHeightUnitInfoCache>(converter, nullptr));
  FTabFormattingInfoCache = Track(Construct<TdxTabFormattingInfoCache>(converter, nullptr));
}

// Works in two passes so that it is all or nothing: if the last of the 14 simple caches says its
// initial items are out of date, the 13 before it have not lost anything yet. On false the caller
// still has all items and has to replace the cache instead.
bool TdxSimpleDocumentCache::DiscardAddedItems() {
  for (TdxUniqueItemsCacheBase* cache : FCaches)
    if (!cache->InitialItemsCurrent())
      return false;
  for (TdxUniqueItemsCacheBase* cache : FCaches)
    cache->DiscardAddedItems();
  return true;
}

// Marks all caches together, since a formatting item can depend on an item of another cache and
// the two must go back to the same moment.
void TdxSimpleDocumentCache::MarkCheckpoint() {
  for (TdxUniqueItemsCacheBase* cache : FCaches)
    cache->MarkCheckpoint();
}

// Also all or nothing. Besides current initial items, each cache needs a checkpoint, so without an
// earlier MarkCheckpoint this returns false and changes nothing.
bool TdxSimpleDocumentCache::DiscardItemsAfterCheckpoint() {
  for (TdxUniqueItemsCacheBase* cache : FCaches)
    if (!cache->HasCheckpoint() || !cache->InitialItemsCurrent())
      return false;
  for (TdxUniqueItemsCacheBase* cache : FCaches)
    cache->DiscardItemsAfterCheckpoint();
  return true;
}

// Called from Initialize and not from the constructor, so an override in a descendant takes
// effect.
std::unique_ptr<TdxParagraphFormattingInfoCache>
TdxSimpleDocumentCache::CreateParagraphFormattingInfoCache(
    TdxDocumentModelUnitConverter* AUnitConverter) {
  return Construct<TdxParagraphFormattingInfoCache>(AUnitConverter);
}

std::unique_ptr<TdxParagraphFormattingCache>
TdxSimpleDocumentCache::CreateParagraphFormattingCache(TdxCustomDocumentModel* ADocumentModel) {
  return Construct<TdxParagraphFormattingCache>(ADocumentModel);
}

// ---- TdxDocumentCache ------------------------------------------------------------

TdxDocumentCache::TdxDocumentCache() = default;

// Defined here for the same reason as the simple cache's destructor: the members' types are
// complete only in this file.
TdxDocumentCache::~TdxDocumentCache() = default;

// The simple level goes first for two reasons: it rejects a nil or foreign model before the model
// is used here, and it clears FCaches, which would drop the entries below if it ran after them.
// Afterwards the list holds the 14 simple caches followed by the 25 of this level.
void TdxDocumentCache::Initialize(TdxCustomDocumentModel* ADocumentModel) {
  TdxSimpleDocumentCache::Initialize(ADocumentModel);
  TdxDocumentModelUnitConverter* converter = ADocumentModel->UnitConverter();
  FMarginsInfoCache = Track(Construct<TdxMarginsInfoCache>(converter, nullptr));
  FColumnsInfoCache = Track(Construct<TdxColumnsInfoCache>(converter, nullptr));
  FPageInfoCache = Track(Construct<TdxPageInfoCache>(converter, nullptr));
  FGeneralSectionInfoCache = Track(Construct<TdxGeneralSectionInfoCache>(converter, nullptr));
  FPageNumberingInfoCache = Track(Construct<TdxPageNumberingInfoCache>(converter, nullptr));
  FLineNumberingInfoCache = Track(Construct<TdxLineNumberingInfoCache>(converter, nullptr));
  // Plain and merged frame values are kept in two stores of one type, as with characters and
  // paragraphs; their indexes are not interchangeable.
  FParagraphFrameFormattingInfoCache =
      Track(Construct<TdxParagraphFrameFormattingInfoCache>(converter, nullptr));
  FMergedParagraphFrameFormattingInfoCache =
      Track(Construct<TdxParagraphFrameFormattingInfoCache>(converter, nullptr));
  // Tables, cells and rows each get one cache for options and another for general settings, so a
  // holder keeps a separate index for each.
  FTablePropertiesOptionsCache =
      Track(Construct<TdxTablePropertiesOptionsCache>(converter, nullptr));
  FListLevelInfoCache = Track(Construct<TdxListLevelInfoCache>(converter, nullptr));
  FTableGeneralSettingsInfoCache =
      Track(Construct<TdxTableGeneralSettingsInfoCache>(converter, nullptr));
  FTableFloatingPositionInfoCache =
      Track(Construct<TdxTableFloatingPositionInfoCache>(converter, nullptr));
  FTableCellGeneralSettingsInfoCache =
      Track(Construct<TdxTableCellGeneralSettingsInfoCache>(converter, nullptr));
  FTableCellPropertiesOptionsCache =
      Track(Construct<TdxTableCellPropertiesOptionsCache>(converter, nullptr));
  FTableRowGeneralSettingsInfoCache =
      Track(Construct<TdxTableRowGeneralSettingsInfoCache>(converter, nullptr));
  FTableRowPropertiesOptionsCache =
      Track(Construct<TdxTableRowPropertiesOptionsCache>(converter, nullptr));
  FRangePermissionInfoCache = Track(Construct<TdxRangePermissionInfoCache>(converter, nullptr));
  FDocumentProtectionInfoCache =
      Track(Construct<TdxDocumentProtectionInfoCache>(converter, nullptr));
  FFootNoteInfoCache = Track(Construct<TdxFootNoteInfoCache>(converter, nullptr));
  // Floating object and shape, each info cache before its formatting cache
  // (which takes the model); text box after them.
  FFloatingObjectInfoCache = Track(Construct<TdxFloatingObjectInfoCache>(converter, nullptr));
  FFloatingObjectFormattingCache =
      Track(Construct<TdxFloatingObjectFormattingCache>(ADocumentModel));
  FShapeInfoCache = Track(Construct<TdxShapeInfoCache>(converter, nullptr));
  FShapeFormattingCache = Track(Construct<TdxShapeFormattingCache>(ADocumentModel));
  FTextBoxInfoCache = Track(Construct<TdxTextBoxInfoCache>(converter, nullptr));
  // Comes after its info cache, in the same order as the floating object and shape pairs.
  FTextBoxFormattingCache = Track(Construct<TdxTextBoxFormattingCache>(ADocumentModel));
}

// ---- Lookup ----------------------------------------------------------------------

TdxSimpleDocumentCache& SimpleDocumentCacheOf(const TdxCustomDocumentModel* ADocumentModel) {
  // Each step passes a nil on, so a nil model, a model without a cache and a cache that is not a
  // simple one all end in the single check below. A full cache passes too, as it inherits
  // AsSimpleDocumentCache.
  TdxCustomDocumentCache* custom = ADocumentModel ? ADocumentModel->Cache() : nullptr;
  TdxSimpleDocumentCache* cache = custom ? custom->AsSimpleDocumentCache() : nullptr;
  if (!cache)
    RaiseInternalError();
  return *cache;
}

TdxDocumentCache& DocumentCacheOf(const TdxCustomDocumentModel* ADocumentModel) {
  // Asked for every formatting value the layout reads: a full model's cache
  // is known by its type without a cast that walks the class hierarchy.
  auto cache = ADocumentModel ? RememberedCast<TdxDocumentCache>(ADocumentModel->Cache()) : nullptr;
  // A model that holds only the simple cache ends here as well, since that object is not a
  // TdxDocumentCache.
  if (!cache)
    RaiseInternalError();
  // The reference is good only while the model keeps this cache, so callers should use it at once
  // and ask again next time.
  return *cache;
}

// Unlike the two lookups above, a nil model is reported as a bad argument and not as an internal
// error.
TdxCustomPieceTable* MainPieceTableOf(TdxCustomDocumentModel* ADocumentModel) {
  if (!ADocumentModel)
    RaiseArgumentNil(u"ADocumentModel");
  return ADocumentModel->MainPart();
}

} // namespace zendrel
