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
#include "platform/Construct.h"
#include "platform/Exceptions.h"

namespace zendrel {

namespace {

// The unit converter of a model that is about to own the cache.
TdxDocumentModelUnitConverter* CheckedUnitConverter(TdxCustomDocumentModel* ADocumentModel,
                                                    const TdxCustomDocumentCache* ACache) {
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

TdxSimpleDocumentCache::~TdxSimpleDocumentCache() = default;

void TdxSimpleDocumentCache::Initialize(TdxCustomDocumentModel* ADocumentModel) {
  TdxDocumentModelUnitConverter* converter = CheckedUnitConverter(ADocumentModel, this);
  FDocumentInfoCache = Construct<TdxDocumentInfoCache>(converter, nullptr);
  FMergedCharacterFormattingInfoCache =
      Construct<TdxCharacterFormattingInfoCache>(converter, nullptr);
  FCharacterFormattingInfoCache = Construct<TdxCharacterFormattingInfoCache>(converter, nullptr);
  // Reads item 0 of the info cache above.
  FCharacterFormattingCache = Construct<TdxCharacterFormattingCache>(ADocumentModel);
  FParagraphFormattingInfoCache = CreateParagraphFormattingInfoCache(converter);
  FParagraphFrameFormattingCache = Construct<TdxParagraphFrameFormattingCache>(ADocumentModel);
  FMergedParagraphFormattingInfoCache = CreateParagraphFormattingInfoCache(converter);
  // Reads item 0 of the paragraph info cache.
  FParagraphFormattingCache = CreateParagraphFormattingCache(ADocumentModel);
  FInlinePictureInfoCache = Construct<TdxInlinePictureInfoCache>(converter, nullptr);
  FInlineCustomObjectInfoCache = Construct<TdxInlineCustomObjectInfoCache>(converter, nullptr);
  FUnitInfoCache = Construct<TdxWidthUnitInfoCache>(converter, nullptr);
  FBorderInfoCache = Construct<TdxBorderInfoCache>(converter, nullptr);
  FHeightUnitInfoCache = Construct<TdxHeightUnitInfoCache>(converter, nullptr);
  FTabFormattingInfoCache = Construct<TdxTabFormattingInfoCache>(converter, nullptr);
}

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

TdxDocumentCache::~TdxDocumentCache() = default;

void TdxDocumentCache::Initialize(TdxCustomDocumentModel* ADocumentModel) {
  TdxSimpleDocumentCache::Initialize(ADocumentModel);
  TdxDocumentModelUnitConverter* converter = ADocumentModel->UnitConverter();
  FMarginsInfoCache = Construct<TdxMarginsInfoCache>(converter, nullptr);
  FColumnsInfoCache = Construct<TdxColumnsInfoCache>(converter, nullptr);
  FPageInfoCache = Construct<TdxPageInfoCache>(converter, nullptr);
  FGeneralSectionInfoCache = Construct<TdxGeneralSectionInfoCache>(converter, nullptr);
  FPageNumberingInfoCache = Construct<TdxPageNumberingInfoCache>(converter, nullptr);
  FLineNumberingInfoCache = Construct<TdxLineNumberingInfoCache>(converter, nullptr);
  FParagraphFrameFormattingInfoCache =
      Construct<TdxParagraphFrameFormattingInfoCache>(converter, nullptr);
  FMergedParagraphFrameFormattingInfoCache =
      Construct<TdxParagraphFrameFormattingInfoCache>(converter, nullptr);
  FTablePropertiesOptionsCache = Construct<TdxTablePropertiesOptionsCache>(converter, nullptr);
  FListLevelInfoCache = Construct<TdxListLevelInfoCache>(converter, nullptr);
  FTableGeneralSettingsInfoCache = Construct<TdxTableGeneralSettingsInfoCache>(converter, nullptr);
  FTableFloatingPositionInfoCache =
      Construct<TdxTableFloatingPositionInfoCache>(converter, nullptr);
  FTableCellGeneralSettingsInfoCache =
      Construct<TdxTableCellGeneralSettingsInfoCache>(converter, nullptr);
  FTableCellPropertiesOptionsCache =
      Construct<TdxTableCellPropertiesOptionsCache>(converter, nullptr);
  FTableRowGeneralSettingsInfoCache =
      Construct<TdxTableRowGeneralSettingsInfoCache>(converter, nullptr);
  FTableRowPropertiesOptionsCache =
      Construct<TdxTableRowPropertiesOptionsCache>(converter, nullptr);
  FRangePermissionInfoCache = Construct<TdxRangePermissionInfoCache>(converter, nullptr);
  FDocumentProtectionInfoCache = Construct<TdxDocumentProtectionInfoCache>(converter, nullptr);
  FFootNoteInfoCache = Construct<TdxFootNoteInfoCache>(converter, nullptr);
  // Floating object and shape, each info cache before its formatting cache
  // (which takes the model); text box after them.
  FFloatingObjectInfoCache = Construct<TdxFloatingObjectInfoCache>(converter, nullptr);
  FFloatingObjectFormattingCache = Construct<TdxFloatingObjectFormattingCache>(ADocumentModel);
  FShapeInfoCache = Construct<TdxShapeInfoCache>(converter, nullptr);
  FShapeFormattingCache = Construct<TdxShapeFormattingCache>(ADocumentModel);
  FTextBoxInfoCache = Construct<TdxTextBoxInfoCache>(converter, nullptr);
  FTextBoxFormattingCache = Construct<TdxTextBoxFormattingCache>(ADocumentModel);
}

// ---- Lookup ----------------------------------------------------------------------

TdxSimpleDocumentCache& SimpleDocumentCacheOf(const TdxCustomDocumentModel* ADocumentModel) {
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
  if (!cache)
    RaiseInternalError();
  return *cache;
}

TdxCustomPieceTable* MainPieceTableOf(TdxCustomDocumentModel* ADocumentModel) {
  if (!ADocumentModel)
    RaiseArgumentNil(u"ADocumentModel");
  return ADocumentModel->MainPart();
}

} // namespace zendrel
