/*
 * Ranks the table areas that apply to a cell, holds the formatting of one area of a table style,
 * and keeps that style's array of areas. An area reaches its properties through accessors that
 * redirect to the owning table style for the whole-table area, so copies, merges and history items
 * follow the same redirection. Merging starts from the area's own values and then asks the owner's
 * parent style, which carries the lookup up the style chain. Areas made on demand pass through
 * AddStyle, so band sizes and the tables' cached formatting are brought up to date with them.
 */
#include "engine/tables/TableConditionalStyle.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/StyleBase.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/MergedTableProperties.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"

namespace zendrel {

using TArea = TdxConditionalTableArea;

TdxConditionalAreaOrder GetConditionalAreaOrder(TdxConditionalRowType ARowType,
                                                TdxConditionalColumnType AColumnType) {
  // Areas has no initial values, so only the first Count entries may be read. A cell in the first
  // row and an odd column band gives FirstRow, OddColumnBanding, WholeTable and a Count of 3.
  TdxConditionalAreaOrder result;
  auto add = [&](TArea AArea) { result.Areas[static_cast<size_t>(result.Count++)] = AArea; };
  const bool firstRow = ARowType == TdxConditionalRowType::FirstRow;
  const bool lastRow = ARowType == TdxConditionalRowType::LastRow;
  const bool firstColumn = AColumnType == TdxConditionalColumnType::FirstColumn;
  const bool lastColumn = AColumnType == TdxConditionalColumnType::LastColumn;
  // A corner needs both a row match and a column match. It is added ahead of its row and column,
  // which still follow it: the top left cell gives TopLeftCell, FirstRow, FirstColumn, WholeTable.
  if (firstRow && firstColumn)
    add(TArea::TopLeftCell);
  else if (firstRow && lastColumn)
    add(TArea::TopRightCell);
  else if (lastRow && firstColumn)
    add(TArea::BottomLeftCell);
  else if (lastRow && lastColumn)
    add(TArea::BottomRightCell);
  if (firstRow)
    add(TArea::FirstRow);
  else if (lastRow)
    add(TArea::LastRow);
  if (firstColumn)
    add(TArea::FirstColumn);
  else if (lastColumn)
    add(TArea::LastColumn);
  // The column band goes in before the row band, so it is asked first for a cell that lies in
  // both. A row has one type, so a first or last row never gets a row band as well; the same holds
  // for columns.
  if (AColumnType == TdxConditionalColumnType::EvenColumnBand)
    add(TArea::EvenColumnBanding);
  else if (AColumnType == TdxConditionalColumnType::OddColumnBand)
    add(TArea::OddColumnBanding);
  if (ARowType == TdxConditionalRowType::EvenRowBand)
    add(TArea::EvenRowBanding);
  else if (ARowType == TdxConditionalRowType::OddRowBand)
    add(TArea::OddRowBanding);
  // Added without a condition and last: it is the fallback for each cell, and it keeps Count at 1
  // or more.
  add(TArea::WholeTable);
  return result;
}

// ---- TdxTableConditionalStyle ----

TdxTableConditionalStyle::TdxTableConditionalStyle(TdxTableStyle* AOwner,
                                                   TdxConditionalTableArea AConditionType)
    : FOwner(AOwner), FConditionType(AConditionType) {
  TdxCustomPieceTable* pieceTable = AOwner->MainPieceTable();
  // Row properties and tabs are made before the early return below because the whole-table area
  // needs its own too.
  FTableRowProperties = std::make_unique<TdxTableRowProperties>(pieceTable);
  FTabs = std::make_unique<TdxTabProperties>(this);
  FTableRowProperties->SetAffectsWholeDocument();
  // For the whole-table area the other four pointers stay null for the object's whole life. Code
  // in this class must therefore use the accessors, not the fields, for table, cell, paragraph and
  // character properties.
  if (SharesOwnerProperties())
    return;
  FTableProperties = std::make_unique<TdxTableProperties>(pieceTable);
  FTableCellProperties = std::make_unique<TdxTableCellProperties>(pieceTable, this);
  FParagraphProperties = std::make_unique<TdxParagraphProperties>(this);
  FCharacterProperties = std::make_unique<TdxCharacterProperties>(this);
  FTableProperties->SetAffectsWholeDocument();
  FTableCellProperties->SetAffectsWholeDocument();
  FParagraphProperties->SetAffectsWholeDocument();
  FCharacterProperties->SetAffectsWholeDocument();
}

// Defined here because the header only forward-declares some of the property classes, and
// unique_ptr needs the complete types to delete them.
TdxTableConditionalStyle::~TdxTableConditionalStyle() = default;

TdxCustomDocumentModel* TdxTableConditionalStyle::DocumentModel() const {
  return FOwner->DocumentModel();
}

// A write through the result changes the table style itself when this is the whole-table area. The
// caller does not own the object.
TdxTableProperties* TdxTableConditionalStyle::TableProperties() const {
  return SharesOwnerProperties() ? FOwner->TableProperties() : FTableProperties.get();
}

TdxTableCellProperties* TdxTableConditionalStyle::TableCellProperties() const {
  return SharesOwnerProperties() ? FOwner->TableCellProperties() : FTableCellProperties.get();
}

TdxCharacterProperties* TdxTableConditionalStyle::CharacterProperties() const {
  return SharesOwnerProperties() ? FOwner->CharacterProperties() : FCharacterProperties.get();
}

TdxParagraphProperties* TdxTableConditionalStyle::ParagraphProperties() const {
  return SharesOwnerProperties() ? FOwner->ParagraphProperties() : FParagraphProperties.get();
}

TdxTableStyle* TdxTableConditionalStyle::Parent() const {
  return FOwner->Parent();
}

// Both sides go through the accessors, so copying into a whole-table area overwrites the owning
// table style's properties, and copying from one reads its owner's. The owner and the condition
// type of this area stay as they are.
void TdxTableConditionalStyle::CopyFrom(const TdxTableConditionalStyle& AOther) {
  TableProperties()->CopyFrom(*AOther.TableProperties());
  TableRowProperties()->CopyFrom(*AOther.TableRowProperties());
  TableCellProperties()->CopyFrom(*AOther.TableCellProperties());
  CopyHolderValue(*ParagraphProperties(), *AOther.ParagraphProperties());
  CopyHolderValue(*CharacterProperties(), *AOther.CharacterProperties());
}

// Nil means that this area does not set the value, which is different from setting it to a
// default. A caller can then go on to the next area in the order.
TdxTableCellProperties* TdxTableConditionalStyle::GetTableCellProperties(int32_t AMask) const {
  TdxTableCellProperties* own = TableCellProperties();
  return own->GetUse(AMask) ? own : nullptr;
}

TdxTableProperties* TdxTableConditionalStyle::GetTableProperties(int32_t AMask) const {
  TdxTableProperties* own = TableProperties();
  return own->GetUse(AMask) ? own : nullptr;
}

// Reads the field directly, since row properties exist for each area and are not shared with the
// owner.
TdxTableRowProperties* TdxTableConditionalStyle::GetTableRowProperties(int32_t AMask) const {
  return FTableRowProperties->GetUse(AMask) ? FTableRowProperties.get() : nullptr;
}

// The own values must go in before the parent's, as the order of merging decides which style has
// precedence. The parent is asked for the same FConditionType, so a first-row area continues with
// the parent's first-row formatting. Without a parent the result holds the own values alone.
std::unique_ptr<TdxMergedCharacterProperties>
TdxTableConditionalStyle::GetMergedCharacterProperties() const {
  auto result = std::make_unique<TdxMergedCharacterProperties>(*CharacterProperties());
  if (TdxTableStyle* parent = Parent())
    result->Merge(*parent->GetMergedCharacterProperties(FConditionType));
  return result;
}

std::unique_ptr<TdxMergedParagraphProperties>
TdxTableConditionalStyle::GetMergedParagraphProperties() const {
  auto result = std::make_unique<TdxMergedParagraphProperties>(*ParagraphProperties());
  if (TdxTableStyle* parent = Parent())
    result->Merge(*parent->GetMergedParagraphProperties(FConditionType));
  return result;
}

std::unique_ptr<TdxMergedTableCellProperties>
TdxTableConditionalStyle::GetMergedTableCellProperties() const {
  auto result = std::make_unique<TdxMergedTableCellProperties>(*TableCellProperties());
  if (TdxTableStyle* parent = Parent())
    result->Merge(*parent->GetMergedTableCellProperties(FConditionType));
  return result;
}

std::unique_ptr<TdxMergedTableRowProperties>
TdxTableConditionalStyle::GetMergedTableRowProperties() const {
  auto result = std::make_unique<TdxMergedTableRowProperties>(*FTableRowProperties);
  if (TdxTableStyle* parent = Parent())
    result->Merge(*parent->GetMergedTableRowProperties(FConditionType));
  return result;
}

// Table values are not asked per area here: a first-row area merges the parent style's overall
// table values.
std::unique_ptr<TdxMergedTableProperties>
TdxTableConditionalStyle::GetMergedTableProperties() const {
  auto result = std::make_unique<TdxMergedTableProperties>(*TableProperties());
  if (TdxTableStyle* parent = Parent())
    result->Merge(*parent->GetMergedTableProperties());
  return result;
}

// Goes from the own values straight to the model's defaults and skips the parent style, unlike
// GetMergedCharacterProperties. When the model has no defaults, the own values are returned
// unchanged.
std::unique_ptr<TdxMergedCharacterProperties>
TdxTableConditionalStyle::GetMergedWithDefaultCharacterProperties() const {
  auto result = std::make_unique<TdxMergedCharacterProperties>(*CharacterProperties());
  if (const TdxCharacterProperties* defaults =
          StylesContainerOf(DocumentModel()).DefaultCharacterProperties())
    result->Merge(*defaults);
  return result;
}

std::unique_ptr<TdxMergedParagraphProperties>
TdxTableConditionalStyle::GetMergedWithDefaultParagraphProperties() const {
  auto result = std::make_unique<TdxMergedParagraphProperties>(*ParagraphProperties());
  if (const TdxParagraphProperties* defaults =
          StylesContainerOf(DocumentModel()).DefaultParagraphProperties())
    result->Merge(*defaults);
  return result;
}

TdxCustomPieceTable* TdxTableConditionalStyle::PieceTable() const {
  return FOwner->MainPieceTable();
}

// The item is tied to the object the accessor returns, so for the whole-table area it refers to
// the table style's own paragraph properties.
std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxTableConditionalStyle::CreateParagraphPropertiesChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(PieceTable(), ParagraphProperties());
}

// Resets the paragraph caches only; character changes have their own handler and cache type.
void TdxTableConditionalStyle::OnParagraphPropertiesChanged() {
  DocumentModel()->ResetDocumentFormattingCaches(TdxResetFormattingCacheType::Paragraph);
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxTableConditionalStyle::CreateCharacterPropertiesChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(PieceTable(), CharacterProperties());
}

void TdxTableConditionalStyle::OnCharacterPropertiesChanged() {
  DocumentModel()->ResetDocumentFormattingCaches(TdxResetFormattingCacheType::Character);
}

// Uses the object passed in rather than TableCellProperties(), so the item refers to exactly the
// properties the caller names.
std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxTableConditionalStyle::CreateCellPropertiesChangedHistoryItem(
    TdxTableCellProperties* AProperties) {
  return std::make_unique<TdxIndexChangedHistoryItem>(PieceTable(), AProperties);
}

// ---- TdxTableConditionalStyleProperties ----

TdxTableConditionalStyleProperties::TdxTableConditionalStyleProperties(TdxTableStyle* AOwner)
    : FOwner(AOwner) {}

TdxTableConditionalStyleProperties::~TdxTableConditionalStyleProperties() = default;

TdxCustomDocumentModel* TdxTableConditionalStyleProperties::DocumentModel() const {
  return FOwner->DocumentModel();
}

void TdxTableConditionalStyleProperties::AddStyle(
    std::unique_ptr<TdxTableConditionalStyle> AStyle) {
  if (!AStyle)
    RaiseArgumentNil(u"AStyle");
  // Read before the move on the next line, which leaves AStyle empty.
  const TArea area = AStyle->ConditionType();
  // A style already stored for this area is destroyed here, so pointers to it obtained earlier
  // become invalid.
  FItems[static_cast<size_t>(area)] = std::move(AStyle);
  // A banding area needs a band size on the table style. Adding OddRowBanding to a style with no
  // row band size sets it to 1, while a size of 3 that is already in use stays 3.
  TdxTableProperties* ownerProperties = FOwner->TableProperties();
  if ((area == TArea::EvenColumnBanding || area == TArea::OddColumnBanding) &&
      !ownerProperties->UseTableStyleColBandSize())
    ownerProperties->SetTableStyleColBandSize(1);
  if ((area == TArea::EvenRowBanding || area == TArea::OddRowBanding) &&
      !ownerProperties->UseTableStyleRowBandSize())
    ownerProperties->SetTableStyleRowBandSize(1);
  // Comes after the style is stored, so formatting worked out again after the reset sees the new
  // area. A model of another class, or one with no active piece table, skips the step.
  if (auto* model = dynamic_cast<TdxDocumentModel*>(DocumentModel()))
    if (TdxPieceTable* active = model->ActivePieceTable())
      active->Tables()->ForEach([](TdxTable* ATable) {
        TdxTableConditionalFormattingController(ATable).ResetCachedProperties(0);
      });
}

// Not a plain read: a missing area is created through AddStyle, which can set a band size and
// resets the tables' caches. Use GetItem to look without changing anything. The array keeps
// ownership of the result.
TdxTableConditionalStyle* TdxTableConditionalStyleProperties::GetStyleSafe(TArea AArea) {
  if (TdxTableConditionalStyle* style = GetItem(AArea))
    return style;
  AddStyle(std::make_unique<TdxTableConditionalStyle>(FOwner, AArea));
  return GetItem(AArea);
}

bool TdxTableConditionalStyleProperties::HasNonNullStyle() const {
  for (const auto& item : FItems)
    if (item)
      return true;
  return false;
}

// An area present on both sides keeps its style object and only takes new values, so pointers to
// it stay valid. An area that AOther lacks is destroyed, and one missing here is created first.
void TdxTableConditionalStyleProperties::CopyFrom(
    const TdxTableConditionalStyleProperties& AOther) {
  for (int32_t i = 0; i < ConditionalTableAreaCount; ++i) {
    const TArea area = static_cast<TArea>(i);
    if (const TdxTableConditionalStyle* other = AOther.GetItem(area))
      GetStyleSafe(area)->CopyFrom(*other);
    else
      FItems[static_cast<size_t>(i)].reset();
  }
}

// The action gets a pointer the array still owns. Replacing that area from inside the action would
// destroy the style being visited.
void TdxTableConditionalStyleProperties::ForEachStyle(
    const std::function<void(TdxTableConditionalStyle*)>& AAction) const {
  for (const auto& item : FItems)
    if (item)
      AAction(item.get());
}

} // namespace zendrel
