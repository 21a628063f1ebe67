// The document cache: the one container of every formatting cache of a
// model. Holders find their cache through it (SimpleDocumentCacheOf /
// DocumentCacheOf on their model), so two holders of one model share values
// and compare them by index. When the model clears its document, the cache
// goes back to its initial items (or is replaced when those would be made
// differently now), so holders ask the model for it on every use and never
// keep a cache pointer.
// Initialize creates every cache.
#pragma once

#include <memory>
#include <vector>

#include "engine/model/DocumentModelBase.h"

namespace zendrel {

class TdxBorderInfoCache;
class TdxCharacterFormattingCache;
class TdxCharacterFormattingInfoCache;
class TdxColumnsInfoCache;
class TdxDocumentInfoCache;
class TdxDocumentModelUnitConverter;
class TdxDocumentProtectionInfoCache;
class TdxFloatingObjectFormattingCache;
class TdxFloatingObjectInfoCache;
class TdxFootNoteInfoCache;
class TdxGeneralSectionInfoCache;
class TdxHeightUnitInfoCache;
class TdxInlineCustomObjectInfoCache;
class TdxInlinePictureInfoCache;
class TdxLineNumberingInfoCache;
class TdxListLevelInfoCache;
class TdxMarginsInfoCache;
class TdxPageInfoCache;
class TdxPageNumberingInfoCache;
class TdxParagraphFormattingCache;
class TdxParagraphFormattingInfoCache;
class TdxParagraphFrameFormattingCache;
class TdxParagraphFrameFormattingInfoCache;
class TdxRangePermissionInfoCache;
class TdxShapeFormattingCache;
class TdxShapeInfoCache;
class TdxTabFormattingInfoCache;
class TdxTableCellGeneralSettingsInfoCache;
class TdxTableCellPropertiesOptionsCache;
class TdxTableFloatingPositionInfoCache;
class TdxTableGeneralSettingsInfoCache;
class TdxTablePropertiesOptionsCache;
class TdxTableRowGeneralSettingsInfoCache;
class TdxTableRowPropertiesOptionsCache;
class TdxTextBoxFormattingCache;
class TdxTextBoxInfoCache;
class TdxUniqueItemsCacheBase;
class TdxWidthUnitInfoCache;

// The caches of the simple model: character, paragraph, frame, tab, border,
// unit and document-settings values, and the merged (effective) character
// and paragraph values of runs and paragraphs.
class TdxSimpleDocumentCache : public TdxCustomDocumentCache {
public:
  TdxSimpleDocumentCache();
  ~TdxSimpleDocumentCache() override;

  // Creates every cache, each holding only its default items. The model
  // must already hold this object as its cache (the character and paragraph
  // caches read their default info through the model); otherwise, and for a
  // nil model, the internal error / EArgumentNilException ("ADocumentModel").
  void Initialize(TdxCustomDocumentModel* ADocumentModel) override;
  bool DiscardAddedItems() override;
  void MarkCheckpoint() override;
  bool DiscardItemsAfterCheckpoint() override;
  TdxSimpleDocumentCache* AsSimpleDocumentCache() override { return this; }
  // Every cache above (and a descendant's), in the order Initialize made them.
  const std::vector<TdxUniqueItemsCacheBase*>& Caches() const { return FCaches; }

  TdxBorderInfoCache* BorderInfoCache() const { return FBorderInfoCache.get(); }
  TdxCharacterFormattingCache* CharacterFormattingCache() const {
    return FCharacterFormattingCache.get();
  }
  // Item 0 is the info the two default character items share.
  TdxCharacterFormattingInfoCache* CharacterFormattingInfoCache() const {
    return FCharacterFormattingInfoCache.get();
  }
  TdxDocumentInfoCache* DocumentInfoCache() const { return FDocumentInfoCache.get(); }
  TdxHeightUnitInfoCache* HeightUnitInfoCache() const { return FHeightUnitInfoCache.get(); }
  TdxParagraphFrameFormattingCache* ParagraphFrameFormattingCache() const {
    return FParagraphFrameFormattingCache.get();
  }
  TdxInlineCustomObjectInfoCache* InlineCustomObjectInfoCache() const {
    return FInlineCustomObjectInfoCache.get();
  }
  TdxInlinePictureInfoCache* InlinePictureInfoCache() const {
    return FInlinePictureInfoCache.get();
  }
  // The resolved values runs keep an index into; separate from the plain
  // character values.
  TdxCharacterFormattingInfoCache* MergedCharacterFormattingInfoCache() const {
    return FMergedCharacterFormattingInfoCache.get();
  }
  TdxParagraphFormattingInfoCache* MergedParagraphFormattingInfoCache() const {
    return FMergedParagraphFormattingInfoCache.get();
  }
  TdxParagraphFormattingCache* ParagraphFormattingCache() const {
    return FParagraphFormattingCache.get();
  }
  TdxParagraphFormattingInfoCache* ParagraphFormattingInfoCache() const {
    return FParagraphFormattingInfoCache.get();
  }
  TdxTabFormattingInfoCache* TabFormattingInfoCache() const {
    return FTabFormattingInfoCache.get();
  }
  // Width units.
  TdxWidthUnitInfoCache* UnitInfoCache() const { return FUnitInfoCache.get(); }

protected:
  // Each cache Initialize makes passes through here, so that all of them go
  // back to their initial items together.
  template <class TCache>
  std::unique_ptr<TCache> Track(std::unique_ptr<TCache> ACache) {
    FCaches.push_back(ACache.get());
    return ACache;
  }

  // Let a descendant substitute the paragraph caches.
  virtual std::unique_ptr<TdxParagraphFormattingInfoCache>
  CreateParagraphFormattingInfoCache(TdxDocumentModelUnitConverter* AUnitConverter);
  virtual std::unique_ptr<TdxParagraphFormattingCache>
  CreateParagraphFormattingCache(TdxCustomDocumentModel* ADocumentModel);

private:
  std::vector<TdxUniqueItemsCacheBase*> FCaches;
  std::unique_ptr<TdxBorderInfoCache> FBorderInfoCache;
  std::unique_ptr<TdxCharacterFormattingCache> FCharacterFormattingCache;
  std::unique_ptr<TdxCharacterFormattingInfoCache> FCharacterFormattingInfoCache;
  std::unique_ptr<TdxDocumentInfoCache> FDocumentInfoCache;
  std::unique_ptr<TdxHeightUnitInfoCache> FHeightUnitInfoCache;
  std::unique_ptr<TdxParagraphFrameFormattingCache> FParagraphFrameFormattingCache;
  std::unique_ptr<TdxInlineCustomObjectInfoCache> FInlineCustomObjectInfoCache;
  std::unique_ptr<TdxInlinePictureInfoCache> FInlinePictureInfoCache;
  std::unique_ptr<TdxCharacterFormattingInfoCache> FMergedCharacterFormattingInfoCache;
  std::unique_ptr<TdxParagraphFormattingInfoCache> FMergedParagraphFormattingInfoCache;
  std::unique_ptr<TdxParagraphFormattingCache> FParagraphFormattingCache;
  std::unique_ptr<TdxParagraphFormattingInfoCache> FParagraphFormattingInfoCache;
  std::unique_ptr<TdxTabFormattingInfoCache> FTabFormattingInfoCache;
  std::unique_ptr<TdxWidthUnitInfoCache> FUnitInfoCache;
};

// The caches of the full model: the simple ones, the paragraph frame values,
// protection, sections and list levels, table, row and cell formatting, and
// the slots of drawing objects.
class TdxDocumentCache : public TdxSimpleDocumentCache {
public:
  TdxDocumentCache();
  ~TdxDocumentCache() override;

  void Initialize(TdxCustomDocumentModel* ADocumentModel) override;

  TdxParagraphFrameFormattingInfoCache* ParagraphFrameFormattingInfoCache() const {
    return FParagraphFrameFormattingInfoCache.get();
  }
  TdxParagraphFrameFormattingInfoCache* MergedParagraphFrameFormattingInfoCache() const {
    return FMergedParagraphFrameFormattingInfoCache.get();
  }
  TdxRangePermissionInfoCache* RangePermissionInfoCache() const {
    return FRangePermissionInfoCache.get();
  }
  TdxDocumentProtectionInfoCache* DocumentProtectionInfoCache() const {
    return FDocumentProtectionInfoCache.get();
  }

  // Sections and list levels.
  TdxGeneralSectionInfoCache* GeneralSectionInfoCache() const {
    return FGeneralSectionInfoCache.get();
  }
  TdxPageInfoCache* PageInfoCache() const { return FPageInfoCache.get(); }
  TdxListLevelInfoCache* ListLevelInfoCache() const { return FListLevelInfoCache.get(); }
  TdxMarginsInfoCache* MarginsInfoCache() const { return FMarginsInfoCache.get(); }
  TdxColumnsInfoCache* ColumnsInfoCache() const { return FColumnsInfoCache.get(); }
  TdxPageNumberingInfoCache* PageNumberingInfoCache() const {
    return FPageNumberingInfoCache.get();
  }
  TdxLineNumberingInfoCache* LineNumberingInfoCache() const {
    return FLineNumberingInfoCache.get();
  }
  TdxFootNoteInfoCache* FootNoteInfoCache() const { return FFootNoteInfoCache.get(); }
  // Tables, rows and cells.
  TdxTablePropertiesOptionsCache* TablePropertiesOptionsCache() const {
    return FTablePropertiesOptionsCache.get();
  }
  TdxTableGeneralSettingsInfoCache* TableGeneralSettingsInfoCache() const {
    return FTableGeneralSettingsInfoCache.get();
  }
  TdxTableFloatingPositionInfoCache* TableFloatingPositionInfoCache() const {
    return FTableFloatingPositionInfoCache.get();
  }
  TdxTableCellGeneralSettingsInfoCache* TableCellGeneralSettingsInfoCache() const {
    return FTableCellGeneralSettingsInfoCache.get();
  }
  TdxTableCellPropertiesOptionsCache* TableCellPropertiesOptionsCache() const {
    return FTableCellPropertiesOptionsCache.get();
  }
  TdxTableRowGeneralSettingsInfoCache* TableRowGeneralSettingsInfoCache() const {
    return FTableRowGeneralSettingsInfoCache.get();
  }
  TdxTableRowPropertiesOptionsCache* TableRowPropertiesOptionsCache() const {
    return FTableRowPropertiesOptionsCache.get();
  }
  // Formattings keep their own copies of the infos, so nothing looks an
  // info up here yet; the cache is the model's place for them.
  TdxFloatingObjectInfoCache* FloatingObjectInfoCache() const {
    return FFloatingObjectInfoCache.get();
  }
  TdxFloatingObjectFormattingCache* FloatingObjectFormattingCache() const {
    return FFloatingObjectFormattingCache.get();
  }
  TdxShapeInfoCache* ShapeInfoCache() const { return FShapeInfoCache.get(); }
  TdxShapeFormattingCache* ShapeFormattingCache() const { return FShapeFormattingCache.get(); }
  TdxTextBoxInfoCache* TextBoxInfoCache() const { return FTextBoxInfoCache.get(); }
  TdxTextBoxFormattingCache* TextBoxFormattingCache() const {
    return FTextBoxFormattingCache.get();
  }

private:
  std::unique_ptr<TdxParagraphFrameFormattingInfoCache> FParagraphFrameFormattingInfoCache;
  std::unique_ptr<TdxParagraphFrameFormattingInfoCache> FMergedParagraphFrameFormattingInfoCache;
  std::unique_ptr<TdxGeneralSectionInfoCache> FGeneralSectionInfoCache;
  std::unique_ptr<TdxPageInfoCache> FPageInfoCache;
  std::unique_ptr<TdxListLevelInfoCache> FListLevelInfoCache;
  std::unique_ptr<TdxMarginsInfoCache> FMarginsInfoCache;
  std::unique_ptr<TdxColumnsInfoCache> FColumnsInfoCache;
  std::unique_ptr<TdxPageNumberingInfoCache> FPageNumberingInfoCache;
  std::unique_ptr<TdxLineNumberingInfoCache> FLineNumberingInfoCache;
  std::unique_ptr<TdxTablePropertiesOptionsCache> FTablePropertiesOptionsCache;
  std::unique_ptr<TdxTableGeneralSettingsInfoCache> FTableGeneralSettingsInfoCache;
  std::unique_ptr<TdxTableFloatingPositionInfoCache> FTableFloatingPositionInfoCache;
  std::unique_ptr<TdxTableCellGeneralSettingsInfoCache> FTableCellGeneralSettingsInfoCache;
  std::unique_ptr<TdxTableCellPropertiesOptionsCache> FTableCellPropertiesOptionsCache;
  std::unique_ptr<TdxTableRowGeneralSettingsInfoCache> FTableRowGeneralSettingsInfoCache;
  std::unique_ptr<TdxTableRowPropertiesOptionsCache> FTableRowPropertiesOptionsCache;
  std::unique_ptr<TdxRangePermissionInfoCache> FRangePermissionInfoCache;
  std::unique_ptr<TdxDocumentProtectionInfoCache> FDocumentProtectionInfoCache;
  std::unique_ptr<TdxFootNoteInfoCache> FFootNoteInfoCache;
  std::unique_ptr<TdxFloatingObjectInfoCache> FFloatingObjectInfoCache;
  std::unique_ptr<TdxFloatingObjectFormattingCache> FFloatingObjectFormattingCache;
  std::unique_ptr<TdxShapeInfoCache> FShapeInfoCache;
  std::unique_ptr<TdxShapeFormattingCache> FShapeFormattingCache;
  std::unique_ptr<TdxTextBoxInfoCache> FTextBoxInfoCache;
  std::unique_ptr<TdxTextBoxFormattingCache> FTextBoxFormattingCache;
};

// How holders reach their caches: the model's current document cache at the
// level that has the cache. A nil model, a model without a cache or with a
// cache of another kind is a broken invariant (internal error).
TdxSimpleDocumentCache& SimpleDocumentCacheOf(const TdxCustomDocumentModel* ADocumentModel);
TdxDocumentCache& DocumentCacheOf(const TdxCustomDocumentModel* ADocumentModel);

// The main piece table of a model, on which the document-wide holders
// (settings, protection) work; a nil model raises EArgumentNilException
// ("ADocumentModel").
TdxCustomPieceTable* MainPieceTableOf(TdxCustomDocumentModel* ADocumentModel);

} // namespace zendrel
