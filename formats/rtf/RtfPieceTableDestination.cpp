#include "formats/rtf/RtfPieceTableDestination.h"

#include <algorithm>
#include <deque>
#include <typeindex>
#include <unordered_map>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldRuns.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/objects/InlineObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/tables/MergedTableProperties.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"
#include "formats/ImportInfos.h"
#include "formats/TablesImportHelper.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "formats/rtf/RtfListConverter.h"
#include "formats/rtf/RtfListTable.h"
#include "formats/rtf/RtfOldNumbering.h"
#include "formats/rtf/RtfParserState.h"
#include "formats/rtf/RtfPictureDestination.h"
#include "formats/rtf/RtfPictureInfo.h"
#include "formats/rtf/RtfSkipDestination.h"
#include "formats/rtf/RtfStyleSheetDestination.h"
#include "formats/rtf/RtfTableReader.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

bool IsDeletedTextDropped(TdxRtfImporter& AImporter) {
  TdxRtfDocumentImporterOptions* options = AImporter.Options();
  return AImporter.Position().RtfFormattingInfo()->Deleted() && options &&
         options->IgnoreDeletedText();
}

// The run- and paragraph-level results of normalisation that the next run
// or paragraph of the same kind and starting index can take as they are.
struct TParagraphNormalizationCache : TdxParagraphMergedParagraphPropertiesCachedResult {
  int32_t FInitialParagraphPropertiesIndex = -1;
  int32_t FFinalParagraphPropertiesIndex = -1;
};

struct TCharacterNormalizationCache : TdxRunMergedCharacterPropertiesCachedResult {
  int32_t FInitialRunCharacterPropertiesIndex = -1;
  int32_t FFinalRunCharacterPropertiesIndex = -1;
  int32_t FTableStyleIndex = -1;
};

} // namespace

TdxDestinationPieceTable::TdxDestinationPieceTable(TdxRtfImporter& AImporter,
                                                   TdxPieceTable* APieceTable)
    : TdxRichEditRtfDestinationBase(AImporter), FPieceTable(APieceTable) {}

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxDestinationPieceTable::CreateClone() {
  return std::make_unique<TdxSkipNestedTableDestination>(Importer());
}

const TdxControlCharTranslatorTable* TdxDestinationPieceTable::GetControlCharHT() const {
  return &ControlCharHT();
}

const TdxKeywordTranslatorTable* TdxDestinationPieceTable::GetKeywordHT() const {
  return &KeywordHT();
}

void TdxDestinationPieceTable::ProcessCharCore(Char ACh) {
  TdxRtfImporter& importer = Importer();
  if (IsDeletedTextDropped(importer))
    return;
  // A carriage return or line feed that comes as a character ("\u13",
  // "\'0d") rather than as the paragraph keyword (some writers repeat the
  // paragraph's end with one, in a form field's text say) is no text, and no
  // run may hold a paragraph mark; it is dropped like any other stray
  // control character ("\'00").
  if (IsStrayControlCharacter(ACh))
    return;
  TdxRtfInputPosition& position = importer.Position();
  if (position.UsesAssociatedFont())
    AppendTextWithAssociatedFonts(StringView(&ACh, 1));
  else
    importer.PieceTable()->AppendText(position, ACh);
}

void TdxDestinationPieceTable::ProcessTextCore(const String& AText) {
  TdxRtfImporter& importer = Importer();
  if (IsDeletedTextDropped(importer))
    return;
  if (std::any_of(AText.begin(), AText.end(), IsStrayControlCharacter)) {
    String text = AText;
    std::erase_if(text, IsStrayControlCharacter);
    if (!text.empty())
      TdxDestinationPieceTable::ProcessTextCore(text);
    return;
  }
  TdxRtfInputPosition& position = importer.Position();
  if (position.UsesAssociatedFont()) {
    AppendTextWithAssociatedFonts(AText);
  } else {
    importer.PieceTable()->AppendText(position, AText);
  }
}

// Each stretch of characters of one font goes in with one call, in the
// associated font of their class (or the position's own); the font name is
// set only where it changes, and the position's own comes back at the end.
void TdxDestinationPieceTable::AppendTextWithAssociatedFonts(StringView AText) {
  TdxRtfInputPosition& position = Importer().Position();
  TdxCharacterFormattingBase* formatting = position.CharacterFormatting();
  const String ownName = formatting->FontName();
  const auto fontOf = [&](Char ACh) {
    const String* associated = position.AssociatedFontNameFor(ACh);
    return associated ? associated : &ownName;
  };
  const String* current = &ownName;
  size_t start = 0;
  while (start < AText.size()) {
    const String* name = fontOf(AText[start]);
    size_t end = start + 1;
    while (end < AText.size() && fontOf(AText[end]) == name)
      ++end;
    if (*name != *current) {
      formatting->SetFontName(*name);
      current = name;
    }
    Importer().PieceTable()->AppendText(position, String(AText.substr(start, end - start)));
    start = end;
  }
  if (*current != ownName)
    formatting->SetFontName(ownName);
}

// ---- Completion -----------------------------------------------------------------------

void TdxDestinationPieceTable::FinalizePieceTableCreation() {
  TdxRtfImporter& importer = Importer();
  TdxDocumentModel* model = importer.DocumentModel();
  importer.TableReader().InsertTables();
  model->ReleaseSetContentHistoryItems();
  FinalizeLastParagraph();
  if (importer.IsContainsParagraphFrame())
    FPieceTable->FixParagraphFramesInTables();
  InsertBookmarks();
  InsertRangePermissions();
  importer.LinkParagraphStylesWithNumberingLists();
  NormalizeProperties();
  FixFieldCodeMarksFormatting();
  model->ReleaseSetContentHistoryItems();
}

int32_t TdxDestinationPieceTable::MergeNumberingListIndex(int32_t AOwnIndex, int32_t AParentIndex) {
  if (AOwnIndex == AParentIndex)
    return -1;
  if (AOwnIndex != -1 && AOwnIndex != -2)
    return AOwnIndex;
  // RTF gives every style and paragraph its whole formatting: no list of
  // its own under a parent that has one is no list at all.
  return AParentIndex >= 0 ? -2 : -1;
}

void TdxDestinationPieceTable::NormalizeParagraphStyles() {
  TdxParagraphStyleCollection* styles = Importer().DocumentModel()->ParagraphStyles();
  for (int32_t i = 0; i < styles->Count(); ++i) {
    auto style = static_cast<TdxParagraphStyle*>(styles->GetItem(i));
    const int32_t own = style->GetOwnNumberingListIndex();
    if (const TdxParagraphStyle* parent = style->Parent())
      style->SetNumberingListIndex(MergeNumberingListIndex(own, parent->GetNumberingListIndex()));
    else if (own == -2)
      style->SetNumberingListIndex(-1);
  }
}

// The marks of a field's code take the formatting of the code's first
// text, so that they show and measure as the code does.
void TdxDestinationPieceTable::FixFieldCodeMarksFormatting() {
  TdxFieldCollectionBase* fields = FPieceTable->Fields();
  TdxTextRunCollection* runs = FPieceTable->Runs();
  for (int32_t f = 0; f < fields->Count(); ++f) {
    const TdxField* field = fields->GetItem(f);
    const int32_t start = field->Code().Start();
    const int32_t end = field->Code().End();
    for (int32_t r = start + 1; r < end; ++r) {
      TdxTextRunBase* run = runs->GetItem(r);
      if (dynamic_cast<TdxFieldCodeRunBase*>(run) || dynamic_cast<TdxFieldResultEndRun*>(run))
        continue;
      for (TdxTextRunBase* mark : {runs->GetItem(start), runs->GetItem(end)}) {
        mark->CharacterProperties()->CopyFrom(*run->CharacterProperties());
        mark->SetCharacterStyleIndex(run->CharacterStyleIndex());
      }
      break;
    }
  }
}

void TdxDestinationPieceTable::InsertBookmarks() {
  TdxRtfImporter& importer = Importer();
  if (!importer.DocumentModel()->DocumentCapabilities()->BookmarksAllowed())
    return;
  // In document order: each bookmark then goes after the ones before it
  // instead of moving them (the names' order made reading quadratic). Equal
  // ranges go in the names' order.
  const auto before = [](const TdxImportBookmarkInfo* ALeft, const TdxImportBookmarkInfo* ARight) {
    if (ALeft->Start() != ARight->Start())
      return ALeft->Start() < ARight->Start();
    if (ALeft->End() != ARight->End())
      return ALeft->End() < ARight->End();
    return ALeft->Name() < ARight->Name();
  };
  const std::vector<TdxImportBookmarkInfo*>& read = importer.PieceTableInfo()->Bookmarks();
  std::vector<TdxImportBookmarkInfo*> bookmarks;
  bookmarks.reserve(read.size());
  // Read in order, as most are, they need no sort. The order is checked
  // while each info is at hand: a walk of its own would read every info
  // again, out of the cache by then in a long document.
  bool sorted = true;
  for (TdxImportBookmarkInfo* bookmark : read) {
    if (!bookmark->Validate(FPieceTable))
      continue;
    sorted = sorted && (bookmarks.empty() || !before(bookmark, bookmarks.back()));
    bookmarks.push_back(bookmark);
  }
  if (!sorted)
    std::sort(bookmarks.begin(), bookmarks.end(), before);
  // The names go to the bookmarks: a copy of each would be read and
  // freed once more, out of the cache by then in a long document.
  for (TdxImportBookmarkInfo* bookmark : bookmarks)
    FPieceTable->CreateBookmarkCore(bookmark->Start(), bookmark->End() - bookmark->Start(),
                                    bookmark->TakeName(), false);
}

void TdxDestinationPieceTable::InsertRangePermissions() {
  for (auto& [id, permission] : Importer().PieceTableInfo()->RangePermissions())
    if (permission->Validate(FPieceTable))
      FPieceTable->ApplyDocumentPermission(permission->Start(), permission->End(),
                                           permission->PermissionInfo());
}

void TdxDestinationPieceTable::NestedGroupFinished(
    TdxRichEditRtfDestinationBase& ANestedDestination) {
  TdxRichEditRtfDestinationBase::NestedGroupFinished(ANestedDestination);
  if (auto picture = dynamic_cast<TdxPictureDestination*>(&ANestedDestination)) {
    const std::unique_ptr<TdxRtfImageInfo> image = picture->GetImageInfo();
    InsertImage(Importer(), image.get());
  }
  InsertOldNumberingText(ANestedDestination);
}

void TdxDestinationPieceTable::InsertImage(TdxRtfImporter& AImporter, TdxRtfImageInfo* AImageInfo) {
  TdxRtfInputPosition& position = AImporter.Position();
  TdxPieceTable* pieceTable = AImporter.PieceTable();
  if (!AImporter.DocumentModel()->DocumentCapabilities()->InlinePicturesAllowed() || !AImageInfo ||
      !AImageInfo->RtfImage()) {
    pieceTable->AppendText(position, u' ');
    return;
  }
  pieceTable->AppendImage(position, AImageInfo->RtfImage(),
                          static_cast<float>(std::max(1, AImageInfo->ScaleX())),
                          static_cast<float>(std::max(1, AImageInfo->ScaleY())), false);
  // The run just appended is the last picture of the position's paragraph.
  TdxSimpleParagraph* paragraph = pieceTable->Paragraphs()->GetItem(position.ParagraphIndex());
  for (int32_t r = paragraph->LastRunIndex(); r >= paragraph->FirstRunIndex(); --r) {
    if (auto run = dynamic_cast<TdxInlinePictureRun*>(pieceTable->Runs()->GetItem(r))) {
      run->SetOriginalSize(AImageInfo->SizeInModelUnits());
      run->Properties()->SetPseudoInline(AImageInfo->PseudoInline());
      break;
    }
  }
}

// Text before or after the number of the current old-style list level,
// given outside a numbering group.
void TdxDestinationPieceTable::InsertOldNumberingText(
    TdxRichEditRtfDestinationBase& ANestedDestination) {
  auto before = dynamic_cast<TdxTextBeforeDestination*>(&ANestedDestination);
  auto after = dynamic_cast<TdxTextAfterDestination*>(&ANestedDestination);
  if (!before && !after)
    return;
  TdxRtfImporter& importer = Importer();
  TdxRtfInputPosition& position = importer.Position();
  const bool simple = position.CurrentOldSimpleList();
  const int32_t listIndex =
      simple ? position.CurrentOldSimpleListIndex() : position.CurrentOldMultiLevelListIndex();
  TdxNumberingListCollection& lists = *importer.DocumentModel()->NumberingLists();
  const int32_t levelIndex = simple ? 0 : position.CurrentOldListLevelNumber();
  if (listIndex < 0 || listIndex >= lists.Count() || levelIndex < 0 ||
      levelIndex >= lists[listIndex]->Levels()->Count())
    return;
  TdxListLevelProperties& properties =
      *lists[listIndex]->Levels()->GetItem(levelIndex)->ListLevelProperties();
  const String old = properties.DisplayFormatString();
  properties.SetDisplayFormatString(before ? before->GetValue() + old : old + after->GetValue());
}

void TdxDestinationPieceTable::FinalizeLastParagraph() {
  if (FPieceTable->ShouldFixLastParagraph()) {
    FPieceTable->FixLastParagraphCore();
  } else {
    Importer().ApplyFormattingToLastParagraph();
    HideStoryEndAfterTable(*FPieceTable);
  }
  FPieceTable->FixTables();
}

namespace {

// A run outside table cells normalizes the same way as every other run of
// its kind with the same character properties, character style and
// paragraph style. Kinds are numbered in the order they are met (a document
// has a handful), so a key compares as four integers.
struct TRunNormalizationKey {
  int32_t Kind;
  int32_t Properties;
  int32_t CharacterStyle;
  int32_t ParagraphStyle;
  bool operator==(const TRunNormalizationKey& AOther) const {
    return Kind == AOther.Kind && Properties == AOther.Properties &&
           CharacterStyle == AOther.CharacterStyle && ParagraphStyle == AOther.ParagraphStyle;
  }
};

struct TRunNormalizationKeyHash {
  size_t operator()(const TRunNormalizationKey& AKey) const {
    uint64_t h = static_cast<uint32_t>(AKey.Kind);
    h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(AKey.Properties);
    h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(AKey.CharacterStyle);
    h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(AKey.ParagraphStyle);
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

// The kind of a run as a small number, and the run cache of that kind.
class TRunKinds {
public:
  int32_t KindOf(const TdxTextRunBase& ARun) {
    const std::type_index kind(typeid(ARun));
    for (size_t k = 0; k < FKinds.size(); ++k)
      if (FKinds[k] == kind)
        return static_cast<int32_t>(k);
    FKinds.push_back(kind);
    FCaches.emplace_back();
    return static_cast<int32_t>(FKinds.size() - 1);
  }
  TCharacterNormalizationCache& CacheOf(int32_t AKind) {
    return FCaches[static_cast<size_t>(AKind)];
  }

private:
  std::vector<std::type_index> FKinds;
  std::deque<TCharacterNormalizationCache> FCaches;
};

} // namespace

// The table style of an index; nil for none or for the default table
// style, which holds no values.
const TdxTableStyle* TdxDestinationPieceTable::GetTableStyle(int32_t AIndex) const {
  if (AIndex < 0)
    return nullptr;
  TdxTableStyle* style = Importer().DocumentModel()->TableStyles()->GetItem(AIndex);
  return style && style->StyleName() != TdxTableStyleCollection::DefaultTableStyleName ? style
                                                                                       : nullptr;
}

void TdxDestinationPieceTable::NormalizeProperties() {
  TdxRtfImporter& importer = Importer();
  NormalizeParagraphStyles();
  TParagraphNormalizationCache paragraphCache;
  TRunKinds runKinds;
  // A document that switches fonts from run to run misses the cache of the
  // last run every time; the normalized index of each combination is kept.
  std::unordered_map<TRunNormalizationKey, int32_t, TRunNormalizationKeyHash> normalizedRuns;
  TdxTextRunCollection* runs = FPieceTable->Runs();
  // In order, leaf by leaf: looking each paragraph up by its index would
  // descend the tree from the root for every one. Nothing here adds or
  // removes a paragraph or a run.
  FPieceTable->Paragraphs()->ForEach([&](TdxCustomParagraph* AParagraph) {
    auto paragraph = static_cast<TdxParagraph*>(AParagraph);
    // A cell's paragraph inherits from the style of the table it is in,
    // which it is drawn with: not from the one a \yts names, which stays
    // with the paragraphs after it into other tables and would take away
    // values they show. The cached results are kept per table style.
    const int32_t tableStyleIndex = paragraph->GetTableStyleIndex();
    const TdxTableStyle* tableStyle = GetTableStyle(tableStyleIndex);
    // Paragraph: only what differs from the style and the defaults stays.
    TdxParagraphProperties* properties = paragraph->ParagraphProperties();
    if (paragraphCache.FInitialParagraphPropertiesIndex == properties->Index() &&
        paragraph->TryUseParentMergedCachedResult(paragraphCache, tableStyleIndex)) {
      properties->SetIndexInitial(paragraphCache.FFinalParagraphPropertiesIndex);
    } else {
      paragraph->TryUseParentMergedCachedResult(paragraphCache, tableStyleIndex);
      paragraphCache.FInitialParagraphPropertiesIndex = properties->Index();
      paragraphCache.SetMergedParagraphProperties(
          paragraph->GetParentMergedWithTableStyleParagraphProperties(true, tableStyle));
      const std::unique_ptr<TdxParagraphFormattingInfo> values(
          static_cast<TdxParagraphFormattingInfo*>(properties->Info()->Info()->Clone().release()));
      importer.ApplyParagraphProperties(*properties, *values,
                                        *paragraphCache.MergedParagraphProperties(), true);
      paragraphCache.FFinalParagraphPropertiesIndex = properties->Index();
    }
    // A first-level paragraph keeps only a list that differs from its
    // style's, as the styles do.
    if (paragraph->GetOwnListLevelIndex() == 0) {
      const TdxParagraphStyle* style = paragraph->ParagraphStyle();
      const int32_t merged = MergeNumberingListIndex(paragraph->GetOwnNumberingListIndex(),
                                                     style ? style->GetNumberingListIndex() : -1);
      if (merged != paragraph->GetOwnNumberingListIndex())
        paragraph->SetNumberingListIndex(merged);
    }
    // Runs, each against its character style over the paragraph's (and,
    // in a cell, its table's).
    const bool keyed = !paragraph->IsInCell();
    const int32_t lastRun = paragraph->LastRunIndex();
    for (int32_t r = paragraph->FirstRunIndex(); r <= lastRun; ++r) {
      TdxTextRunBase* run = runs->GetItem(r);
      const int32_t kind = runKinds.KindOf(*run);
      TCharacterNormalizationCache& cache = runKinds.CacheOf(kind);
      TdxCharacterProperties* characterProperties = run->CharacterProperties();
      const TRunNormalizationKey key{kind, characterProperties->Index(), run->CharacterStyleIndex(),
                                     paragraph->ParagraphStyleIndex()};
      if (keyed) {
        const auto known = normalizedRuns.find(key);
        if (known != normalizedRuns.end()) {
          characterProperties->SetIndexInitial(known->second);
          continue;
        }
      }
      if (run->TryUseParentMergedCachedResult(cache) &&
          cache.FInitialRunCharacterPropertiesIndex == characterProperties->Index() &&
          cache.FTableStyleIndex == tableStyleIndex) {
        characterProperties->SetIndexInitial(cache.FFinalRunCharacterPropertiesIndex);
        if (keyed)
          normalizedRuns.emplace(key, cache.FFinalRunCharacterPropertiesIndex);
        continue;
      }
      cache.FInitialRunCharacterPropertiesIndex = characterProperties->Index();
      cache.FTableStyleIndex = tableStyleIndex;
      std::unique_ptr<TdxMergedCharacterProperties> parent =
          paragraph->GetMergedCharacterProperties(true, tableStyle);
      if (const TdxCharacterStyle* characterStyle = run->CharacterStyle()) {
        std::unique_ptr<TdxMergedCharacterProperties> styled =
            characterStyle->GetMergedCharacterProperties();
        styled->Merge(*parent);
        parent = std::move(styled);
      }
      cache.SetMergedCharacterProperties(std::move(parent));
      const std::unique_ptr<TdxCharacterFormattingInfo> values(
          static_cast<TdxCharacterFormattingInfo*>(
              characterProperties->Info()->Info()->Clone().release()));
      importer.ApplyCharacterProperties(*characterProperties, *values,
                                        *cache.MergedCharacterProperties(), true);
      cache.FFinalRunCharacterPropertiesIndex = characterProperties->Index();
      if (keyed)
        normalizedRuns.emplace(key, cache.FFinalRunCharacterPropertiesIndex);
    }
    // Tabs: only the stops the style does not have.
    if (std::unique_ptr<TdxTabFormattingInfo> own = paragraph->GetOwnTabs()) {
      std::unique_ptr<TdxTabFormattingInfo> normalized =
          own->NormalizeTabs(*paragraph->GetParentTabs());
      if (normalized)
        paragraph->SetOwnTabs(*normalized);
    }
  });
  NormalizeTablesProperties();
  FPieceTable->FixTables();
}

// Tables, rows and cells keep only what differs from their styles, as
// paragraphs and runs do.
void TdxDestinationPieceTable::NormalizeTablesProperties() {
  TdxRtfImporter& importer = Importer();
  TdxTableCollection& tables = *FPieceTable->Tables();
  for (int32_t t = 0; t < tables.Count(); ++t) {
    TdxTable* table = tables[t];
    importer.ApplyTableProperties(*table->TableProperties(),
                                  *table->GetParentMergedTableProperties());
    NormalizeTableRowsProperties(*table);
  }
}

// Only the use flags change, so the rows need not report the affected range
// for each; they answer again afterwards, also when an apply raises.
void TdxDestinationPieceTable::NormalizeTableRowsProperties(TdxTable& ATable) {
  TdxRtfImporter& importer = Importer();
  TdxTableRowCollection& rows = ATable.Rows();
  for (int32_t r = 0; r < rows.Count(); ++r) {
    TdxTableRow* row = rows[r];
    row->UnsubscribeRowPropertiesEvents();
    ScopeClose subscribe([row] { row->SubscribeRowPropertiesEvents(); });
    importer.ApplyTableRowProperties(*row->Properties(), *row->GetParentMergedTableRowProperties());
    NormalizeTableCellsProperties(*row);
  }
}

// A cell stays subscribed to its properties' reports: it offers no way to
// leave them, and each report only looks up the cell's paragraph range.
void TdxDestinationPieceTable::NormalizeTableCellsProperties(TdxTableRow& ARow) {
  TdxRtfImporter& importer = Importer();
  TdxTableCellCollection& cells = ARow.Cells();
  for (int32_t c = 0; c < cells.Count(); ++c) {
    TdxTableCell* cell = cells[c];
    importer.ApplyTableCellProperties(*cell->Properties(),
                                      *cell->GetParentMergedTableCellProperties());
  }
}

// ---- TdxDefaultDestination -------------------------------------------------------------

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxDefaultDestination::CreateClone() {
  return std::make_unique<TdxDefaultDestination>(Importer(), PieceTable());
}

const TdxKeywordTranslatorTable* TdxDefaultDestination::GetKeywordHT() const {
  return &DefaultDestinationKeywordHT();
}

void TdxDefaultDestination::NestedGroupFinished(TdxRichEditRtfDestinationBase& ANestedDestination) {
  TdxDestinationPieceTable::NestedGroupFinished(ANestedDestination);
  auto nested = dynamic_cast<TdxDestinationPieceTable*>(&ANestedDestination);
  if (nested && nested->PieceTable() != PieceTable())
    nested->FinalizePieceTableCreation();
  TdxRtfImporter& importer = Importer();
  TdxRtfDocumentProperties& properties = importer.DocumentProperties();
  if (dynamic_cast<TdxListTableDestination*>(&ANestedDestination))
    properties.FListTableComplete = true;
  if (dynamic_cast<TdxListOverrideTableDestination*>(&ANestedDestination))
    properties.FListOverrideTableComplete = true;
  if (properties.FListTableComplete && properties.FListOverrideTableComplete) {
    TdxRtfListConverter(importer).Convert(properties.ListTable(), properties.ListOverrideTable());
    properties.FListTableComplete = false;
    properties.FListOverrideTableComplete = false;
  }
  if (dynamic_cast<TdxStyleSheetDestination*>(&ANestedDestination))
    importer.ApplyStyleLinks();
}

void TdxDefaultDestination::FinalizeLastParagraph() {
  TdxRtfImporter& importer = Importer();
  importer.ApplySectionFormatting(true);
  TdxPieceTable* pieceTable = PieceTable();
  TdxRtfDocumentImporterOptions* options = importer.Options();
  if ((options && options->SuppressLastParagraphDelete()) || !pieceTable->ShouldFixLastParagraph())
    importer.ApplyFormattingToLastParagraph();
  else
    pieceTable->FixLastParagraphCore();
  if (!importer.DocumentModel()->DocumentCapabilities()->ParagraphsAllowed())
    pieceTable->UnsafeRemoveLastSpaceSymbolRun();
  pieceTable->FixTables();
}

} // namespace zendrel
