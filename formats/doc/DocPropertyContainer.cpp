/*
 * Creates the info records that collect the settings of a property list, each filled with defaults
 * so that modifiers need to change just what they name. Most defaults are private copies of items
 * in the document model's caches; table, row and cell records instead get new property objects
 * tied to the main piece table. The container starts without records, and Update asks the command
 * factory to add those that a set of change types calls for.
 */
#include "formats/doc/DocPropertyContainer.h"

#include "engine/base/TextDirection.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "formats/doc/DocCharacterFormattingInfo.h"
#include "formats/doc/DocCommandFactory.h"

namespace zendrel {

namespace {

// A copy of a cache's default item.
template <class T>
std::unique_ptr<T> DefaultCopy(const TdxUniqueItemsCache<T>& ACache, int32_t AIndex = 0) {
  // The cached item is read through a const pointer and copied, so changes a modifier makes to the
  // record do not reach the cache.
  const T* item = ACache.GetItem(AIndex);
  // CreateInstance hands back an owning pointer to a base type, so ownership is released and taken
  // up again as T. The cast is unchecked and relies on the item creating an instance of its own
  // type.
  std::unique_ptr<T> copy(static_cast<T*>(item->CreateInstance().release()));
  copy->CopyFrom(item);
  return copy;
}

} // namespace

// This destructor and the similar ones below are defined here because the header merely
// forward-declares types held by unique_ptr, and deleting them needs the full definitions.
TdxCharacterInfo::~TdxCharacterInfo() = default;

std::unique_ptr<TdxCharacterInfo> TdxCharacterInfo::CreateDefault(TdxDocumentModel& AModel) {
  auto result = std::make_unique<TdxCharacterInfo>();
  result->FormattingInfo = TdxDocCharacterFormattingInfo::CreateDefault();
  // Only the options come from the model; the formatting values come from the import's own default
  // record.
  result->FormattingOptions = AModel.Cache()->CharacterFormattingCache()->DefaultItem()->Options();
  return result;
}

TdxParagraphInfo::~TdxParagraphInfo() = default;

std::unique_ptr<TdxParagraphInfo> TdxParagraphInfo::CreateDefault(TdxDocumentModel& AModel) {
  auto result = std::make_unique<TdxParagraphInfo>();
  result->FormattingInfo = DefaultCopy(*AModel.Cache()->ParagraphFormattingInfoCache());
  result->Tabs = DefaultCopy(*AModel.Cache()->TabFormattingInfoCache());
  return result;
}

std::unique_ptr<TdxFrameInfo> TdxFrameInfo::CreateDefault(TdxDocumentModel& AModel) {
  auto result = std::make_unique<TdxFrameInfo>();
  result->FormattingInfo = DefaultCopy(*AModel.Cache()->ParagraphFrameFormattingInfoCache());
  return result;
}

void TdxFrameInfo::ApplyTo(TdxFrameProperties& AProperties, TdxDocumentModel& AModel) const {
  // This formatting is a local that joins the record's values with its options, and it is gone
  // once ApplyTo returns. FormattingInfo is null in a record not made by CreateDefault.
  const TdxParagraphFrameFormattingBase formatting(AModel.MainPieceTable(), &AModel,
                                                   FormattingInfo.get(), FormattingOptions);
  AProperties.ReplaceInfo(&formatting, AProperties.BatchUpdateChangeActions());
}

TdxSectionInfo::~TdxSectionInfo() = default;

std::unique_ptr<TdxSectionInfo> TdxSectionInfo::CreateDefault(TdxDocumentModel& AModel) {
  TdxDocumentCache& cache = *AModel.Cache();
  auto result = std::make_unique<TdxSectionInfo>();
  result->SectionMargins = DefaultCopy(*cache.MarginsInfoCache());
  result->SectionColumns = DefaultCopy(*cache.ColumnsInfoCache());
  result->SectionPage = DefaultCopy(*cache.PageInfoCache());
  result->SectionGeneralSettings = DefaultCopy(*cache.GeneralSectionInfoCache());
  // Overrides whatever alignment the model's default section has, and has to follow the copy,
  // which creates the object.
  result->SectionGeneralSettings->SetVerticalTextAlignment(TdxVerticalAlignment::Top);
  result->SectionPageNumbering = DefaultCopy(*cache.PageNumberingInfoCache());
  result->SectionLineNumbering = DefaultCopy(*cache.LineNumberingInfoCache());
  // Footnote and endnote defaults share one cache under separate indexes, so the default index 0
  // of DefaultCopy is not used for either.
  result->FootNote =
      DefaultCopy(*cache.FootNoteInfoCache(), TdxFootNoteInfoCache::DefaultFootNoteItemIndex());
  result->EndNote =
      DefaultCopy(*cache.FootNoteInfoCache(), TdxFootNoteInfoCache::DefaultEndNoteItemIndex());
  return result;
}

TdxDocTableInfo::~TdxDocTableInfo() = default;

std::unique_ptr<TdxDocTableInfo> TdxDocTableInfo::CreateDefault(TdxDocumentModel& AModel) {
  auto result = std::make_unique<TdxDocTableInfo>();
  result->TableProperties = std::make_unique<TdxTableProperties>(AModel.MainPieceTable());
  // Set before the record is handed out, so the layout is Fixed unless it is changed later.
  result->TableProperties->SetTableLayout(TdxRichEditTableLayoutType::Fixed);
  return result;
}

TdxTableRowInfo::~TdxTableRowInfo() = default;

std::unique_ptr<TdxTableRowInfo> TdxTableRowInfo::CreateDefault(TdxDocumentModel& AModel) {
  auto result = std::make_unique<TdxTableRowInfo>();
  result->TableRowProperties = std::make_unique<TdxTableRowProperties>(AModel.MainPieceTable());
  return result;
}

TdxTableCellInfo::~TdxTableCellInfo() = default;

std::unique_ptr<TdxTableCellInfo> TdxTableCellInfo::CreateDefault(TdxDocumentModel& AModel) {
  auto result = std::make_unique<TdxTableCellInfo>();
  result->TableCellProperties = std::make_unique<TdxTableCellProperties>(
      AModel.MainPieceTable(), AModel.CellPropertiesOwner());
  // Reserves capacity only; the list is still empty, and its size tells how many colors were
  // added.
  result->CellColors.reserve(64);
  return result;
}

TdxDocPropertyContainer::TdxDocPropertyContainer(TdxDocCommandFactoryBase* AFactory,
                                                 TdxDocumentModelUnitConverter* AUnitConverter)
    : FFactory(AFactory), FUnitConverter(AUnitConverter) {}

TdxDocPropertyContainer::~TdxDocPropertyContainer() = default;

void TdxDocPropertyContainer::Update(TdxChangeActionTypes AChangeTypes) {
  // The container passes itself by reference and the factory fills in its public members. FFactory
  // must not be null here.
  FFactory->UpdatePropertyContainer(*this, AChangeTypes);
}

} // namespace zendrel
