/*
 * Implements table cell styles, which combine paragraph, cell and character formatting and inherit
 * from a parent style, and the collection that holds them. Lookups by mask climb the parent chain
 * to the first style that sets the value, while the merged getters build a combined result.
 * Copying a style to another document also brings over its parents, matched by name, and then
 * adjusts for the defaults of the two documents. The collection creates its two built-in styles
 * after construction, and moves cells off a style that is being deleted.
 */
#include "engine/tables/TableCellStyle.h"

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/MergedTableProperties.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableStyle.h"
#include "engine/tables/TableStyleSupport.h"

namespace zendrel {

// ---- TdxTableCellStyle ----

TdxTableCellStyle::TdxTableCellStyle(TdxCustomDocumentModel* ADocumentModel,
                                     TdxTableCellStyle* AParent, const String& AStyleName)
    : TdxParagraphPropertiesBasedStyle(ADocumentModel, AParent, AStyleName),
      FTableCellProperties(std::make_unique<TdxTableCellProperties>(MainPieceTable(), this)),
      FCharacterProperties(std::make_unique<TdxCharacterProperties>(this)) {
  // As a table style's holders: each change affects the whole document.
  FTableCellProperties->SetAffectsWholeDocument();
  FCharacterProperties->SetAffectsWholeDocument();
}

TdxTableCellStyle::~TdxTableCellStyle() = default;

// The lookups call this at every level, so a deleted parent raises an internal error just as a
// deleted style does.
void TdxTableCellStyle::CheckDeleted() const {
  if (Deleted())
    RaiseInternalError();
}

// Takes over what the direct parent itself sets and this style does not; for cell properties,
// values already set here stay. Grandparents are not visited, and without a parent nothing
// happens.
void TdxTableCellStyle::MergePropertiesWithParent() {
  TdxTableCellStyle* parent = Parent();
  if (!parent)
    return;
  ParagraphProperties()->Merge(*parent->ParagraphProperties());
  FTableCellProperties->Merge(*parent->TableCellProperties());
  FCharacterProperties->Merge(*parent->CharacterProperties());
}

// Returns the style's index in the target model. A style of the same name there is reused as it
// is, even if its formatting differs.
int32_t TdxTableCellStyle::Copy(TdxCustomDocumentModel* ATargetModel) {
  TdxTableCellStyleCollection* target = TableStylesOf(ATargetModel).TableCellStyles();
  int32_t index = target->GetStyleIndexByName(StyleName());
  if (index >= 0)
    return index;
  // CopyTo runs before AddNewStyle and copies the parent first, so parents enter the target ahead
  // of their children. If A inherits from B and B from C, and none exists there, they are added as
  // C, B, A.
  InBatchUpdate(*ATargetModel, [&] { index = target->AddNewStyle(CopyTo(ATargetModel)); });
  return index;
}

// The properties must be in place before ApplyPropertiesDiff, which compares the copy merged with
// the target's defaults against this style merged with its own. The caller owns the result, which
// is not yet part of any collection.
std::unique_ptr<TdxTableCellStyle> TdxTableCellStyle::CopyTo(TdxCustomDocumentModel* ATargetModel) {
  auto copy = std::make_unique<TdxTableCellStyle>(ATargetModel);
  copy->CopyProperties(this);
  copy->SetStyleName(StyleName());
  if (TdxTableCellStyle* parent = Parent())
    copy->SetParent(
        TableStylesOf(ATargetModel).TableCellStyles()->GetItem(parent->Copy(ATargetModel)));
  ApplyPropertiesDiff(copy.get());
  return copy;
}

// Copies the three sets of formatting but neither the name nor the parent, which CopyTo sets
// itself. Null or a style of another kind raises an invalid argument error.
void TdxTableCellStyle::CopyProperties(TdxStyleBase* ASource) {
  auto source = dynamic_cast<TdxTableCellStyle*>(ASource);
  if (!source)
    RaiseInvalidArgument(u"ASource", ASource ? ASource->StyleName() : String(u"nil"));
  CopyHolderValue(*ParagraphProperties(), *source->ParagraphProperties());
  FTableCellProperties->CopyFrom(*source->TableCellProperties());
  FCharacterProperties->CopyFrom(source->CharacterProperties()->Info());
}

// Handles paragraph and character formatting only; the cell properties stay as CopyProperties left
// them.
void TdxTableCellStyle::ApplyPropertiesDiff(TdxTableCellStyle* ACopy) {
  TdxParagraphProperties::ApplyPropertiesDiff(
      *ACopy->ParagraphProperties(), *ACopy->GetMergedWithDefaultParagraphProperties()->Info(),
      *GetMergedWithDefaultParagraphProperties()->Info());
  TdxCharacterProperties::ApplyPropertiesDiff(
      *ACopy->CharacterProperties(), *ACopy->GetMergedWithDefaultCharacterProperties()->Info(),
      *GetMergedWithDefaultCharacterProperties()->Info());
}

// Returns the holder of the nearest style in the chain that uses AMask, starting with this one, or
// null if none does. If only the grandparent sets a left margin, its holder is returned. The style
// keeps ownership.
TdxTableCellProperties* TdxTableCellStyle::GetTableCellProperties(int32_t AMask) const {
  CheckDeleted();
  if (FTableCellProperties->GetUse(AMask))
    return FTableCellProperties.get();
  return Parent() ? Parent()->GetTableCellProperties(AMask) : nullptr;
}

TdxCharacterProperties* TdxTableCellStyle::GetCharacterProperties(int32_t AMask) const {
  CheckDeleted();
  if (FCharacterProperties->UseVal(AMask))
    return FCharacterProperties.get();
  return Parent() ? Parent()->GetCharacterProperties(AMask) : nullptr;
}

// Starts from this style's own values and merges in the parent's result, which already contains
// its own ancestors. The recursion ends at a style without a parent.
std::unique_ptr<TdxMergedCharacterProperties>
TdxTableCellStyle::GetMergedCharacterProperties() const {
  CheckDeleted();
  auto result = std::make_unique<TdxMergedCharacterProperties>(*FCharacterProperties);
  if (TdxTableCellStyle* parent = Parent())
    result->Merge(*parent->GetMergedCharacterProperties());
  return result;
}

std::unique_ptr<TdxMergedTableCellProperties>
TdxTableCellStyle::GetMergedTableCellProperties() const {
  CheckDeleted();
  auto result = std::make_unique<TdxMergedTableCellProperties>(*FTableCellProperties);
  if (TdxTableCellStyle* parent = Parent())
    result->Merge(*parent->GetMergedTableCellProperties());
  return result;
}

// Combines only this style's own character values with the container's defaults, if it has any;
// values from parents are not part of the result.
std::unique_ptr<TdxMergedCharacterProperties>
TdxTableCellStyle::GetMergedWithDefaultCharacterProperties() const {
  auto result = std::make_unique<TdxMergedCharacterProperties>(*FCharacterProperties);
  if (const TdxCharacterProperties* defaults = Container()->DefaultCharacterProperties())
    result->Merge(*defaults);
  return result;
}

// The document defaults are merged last, after the whole parent chain, so they come in behind
// every style.
std::unique_ptr<TdxMergedTableCellProperties>
TdxTableCellStyle::GetMergedWithDefaultTableCellProperties() const {
  std::unique_ptr<TdxMergedTableCellProperties> result = GetMergedTableCellProperties();
  result->Merge(*DefaultTablePropertiesOf(DocumentModel()).GetDefaultTableCellProperties());
  return result;
}

// Called by the cell properties when their mask changes, because the constructor passes this style
// to them as owner.
std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxTableCellStyle::CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties* AProperties) {
  return std::make_unique<TdxIndexChangedHistoryItem>(AProperties->PieceTable(), AProperties);
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxTableCellStyle::CreateCharacterPropertiesChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(MainPieceTable(), FCharacterProperties.get());
}

// Text can take its character formatting from this style, so the cached character formatting of
// the document has to be rebuilt after a change.
void TdxTableCellStyle::OnCharacterPropertiesChanged() {
  DocumentModel()->ResetDocumentFormattingCaches(TdxResetFormattingCacheType::Character);
}

// ---- TdxTableCellStyleCollection ----

void TdxTableCellStyleCollection::AfterConstruction() {
  std::unique_ptr<TdxTableCellStyle> normal = CreateNormalTableCellStyle();
  // The raw pointer must be taken before the move empties normal; the style object itself lives on
  // in the collection and becomes the parent of the second style.
  TdxTableCellStyle* parent = normal.get();
  AppendStyleCore(std::move(normal));
  AppendStyleCore(CreateTableCellSimpleStyle(parent));
}

std::unique_ptr<TdxTableCellStyle> TdxTableCellStyleCollection::CreateNormalTableCellStyle() {
  return std::make_unique<TdxTableCellStyle>(DocumentModel(), nullptr, DefaultTableCellStyleName);
}

std::unique_ptr<TdxTableCellStyle>
TdxTableCellStyleCollection::CreateTableCellSimpleStyle(TdxTableCellStyle* AParent) {
  auto style =
      std::make_unique<TdxTableCellStyle>(DocumentModel(), AParent, TableCellSimpleStyleName);
  TdxTableCellProperties* properties = style->TableCellProperties();
  InitDefaultStyleMargins(*properties->CellMargins(), false);
  InitDefaultStyleBorders(*properties->Borders());
  // Lookups test the mask and not the values, so the margins and borders filled in above count
  // only once these bits are set. The diagonal borders stay out of the mask, and a lookup for them
  // goes on to the parent.
  SetDefaultStyleUseMask(*properties, TdxTableCellPropertiesOptions::MaskUseLeftMargin |
                                          TdxTableCellPropertiesOptions::MaskUseRightMargin |
                                          TdxTableCellPropertiesOptions::MaskUseTopMargin |
                                          TdxTableCellPropertiesOptions::MaskUseBottomMargin |
                                          TdxTableCellPropertiesOptions::MaskUseBorders);
  return style;
}

void TdxTableCellStyleCollection::RemoveStyleFromPieceTable(TdxCustomPieceTable* APieceTable,
                                                            TdxStyleBase* AStyle) {
  NotifyPieceTableStyleDeleting(APieceTable, AStyle);
}

// Must run while AStyle is still in the collection, because its index is what identifies the cells
// using it. A style not found, or a piece table of another type, changes nothing.
void TdxTableCellStyleCollection::NotifyPieceTableStyleDeleting(TdxCustomPieceTable* APieceTable,
                                                                TdxStyleBase* AStyle) {
  auto pieceTable = dynamic_cast<TdxPieceTable*>(APieceTable);
  if (!pieceTable)
    return;
  const int32_t styleIndex = IndexOf(AStyle);
  if (styleIndex < 0)
    return;
  // Only cells with exactly this index change. If style 3 is deleted, its cells get the default
  // index, while a cell with index 4 keeps 4 here.
  pieceTable->Tables()->ForEach([&](TdxTable* ATable) {
    ATable->ForEachCell([&](TdxTableCell* ACell) {
      if (ACell->StyleIndex() == styleIndex)
        ACell->SetStyleIndex(DefaultItemIndex());
    });
  });
}

} // namespace zendrel
