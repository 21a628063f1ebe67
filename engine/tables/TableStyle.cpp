/*
 * Builds table styles and resolves the formatting they give to a table, row, cell or text run. A
 * style has holders of its own, a set of area styles (corners, first and last rows and columns,
 * bands, whole table) and an optional parent. The single-property lookups try the area styles of
 * the whole parent chain first, then the style's own holder, then the parent's. The merge
 * functions combine the same sources into one new object that the caller owns, and some add the
 * document defaults last. Copying into another model brings the parents along first, and the
 * collection at the end creates the built-in styles and moves tables off a style being deleted.
 */
#include "engine/tables/TableStyle.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/PieceTable.h"
#include "engine/tables/MergedTableProperties.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyleSupport.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/Types.h"

namespace zendrel {

using TArea = TdxConditionalTableArea;
using TRow = TdxConditionalRowType;
using TColumn = TdxConditionalColumnType;

namespace {

// A default info with default options is the neutral start for the character merges below, and
// also the answer when no style in the chain has the requested area.
std::unique_ptr<TdxMergedCharacterProperties> EmptyMergedCharacterProperties() {
  TdxCharacterFormattingInfo info;
  return std::make_unique<TdxMergedCharacterProperties>(&info, TdxCharacterFormattingOptions());
}

std::unique_ptr<TdxMergedParagraphProperties> EmptyMergedParagraphProperties() {
  TdxParagraphFormattingInfo info;
  return std::make_unique<TdxMergedParagraphProperties>(&info, TdxParagraphFormattingOptions());
}

} // namespace

// ---- TdxTableStyle ----

TdxTableStyle::TdxTableStyle(TdxCustomDocumentModel* ADocumentModel, TdxTableStyle* AParent,
                             const String& AStyleName)
    : TdxParagraphPropertiesBasedStyle(ADocumentModel, AParent, AStyleName) {
  // The table, row and cell holders are built on the main piece table, while the cell and
  // character holders also receive this style as their owner, because it creates their history
  // items further down.
  TdxCustomPieceTable* pieceTable = MainPieceTable();
  FTableProperties = std::make_unique<TdxTableProperties>(pieceTable);
  FTableRowProperties = std::make_unique<TdxTableRowProperties>(pieceTable);
  FTableCellProperties = std::make_unique<TdxTableCellProperties>(pieceTable, this);
  FCharacterProperties = std::make_unique<TdxCharacterProperties>(this);
  // Created after the plain holders, so those already exist when the area styles receive this
  // style.
  FConditionalStyleProperties = std::make_unique<TdxTableConditionalStyleProperties>(this);
  // Every change of a style's holders re-lays-out the whole document. The
  // holders say so themselves rather than through a subscribed handler: a
  // handler costs an entry in the shared event table (taken under its lock)
  // for each holder, and every clear of a model makes these styles again.
  FTableProperties->SetAffectsWholeDocument();
  FTableRowProperties->SetAffectsWholeDocument();
  FTableCellProperties->SetAffectsWholeDocument();
  FCharacterProperties->SetAffectsWholeDocument();
  // The paragraph holder belongs to the base class, whose constructor has already run, so it can
  // be flagged here with the others.
  ParagraphProperties()->SetAffectsWholeDocument();
}

// The area styles refer to this style's objects: they go first.
TdxTableStyle::~TdxTableStyle() {
  FConditionalStyleProperties.reset();
}

// The lookups and most merges call this first. As they recurse into the parent, a deleted ancestor
// raises too, but only once the recursion reaches it.
void TdxTableStyle::CheckDeleted() const {
  if (Deleted())
    RaiseInternalError();
}

// Looks at this style's own areas only; an area defined by a parent does not count.
bool TdxTableStyle::HasConditionalStyleProperties() const {
  return FConditionalStyleProperties->HasNonNullStyle();
}

// One of the two bands is enough, and as with the check above parents are not consulted.
bool TdxTableStyle::HasRowBandingStyleProperties() const {
  return FConditionalStyleProperties->ContainsStyle(TArea::OddRowBanding) ||
         FConditionalStyleProperties->ContainsStyle(TArea::EvenRowBanding);
}

bool TdxTableStyle::HasColumnBandingStyleProperties() const {
  return FConditionalStyleProperties->ContainsStyle(TArea::OddColumnBanding) ||
         FConditionalStyleProperties->ContainsStyle(TArea::EvenColumnBanding);
}

// Flattens one level of inheritance into this style. Values already set here stay, and only those
// left unset are taken from the parent. Area styles are not merged, and a grandparent's values
// arrive only if they were merged into the parent beforehand.
void TdxTableStyle::MergePropertiesWithParent() {
  TdxTableStyle* parent = Parent();
  if (!parent)
    return;
  ParagraphProperties()->Merge(*parent->ParagraphProperties());
  FTableProperties->Merge(*parent->TableProperties());
  FTableRowProperties->Merge(*parent->TableRowProperties());
  FTableCellProperties->Merge(*parent->TableCellProperties());
  FCharacterProperties->Merge(*parent->CharacterProperties());
}

// Returns the index of the style in the target model. A style of the same name there is reused as
// it stands, even when its formatting differs, so nothing is copied in that case. This also means
// that a parent shared by several copied styles is added once.
int32_t TdxTableStyle::Copy(TdxCustomDocumentModel* ATargetModel) {
  TdxTableStyleCollection* target = TableStylesOf(ATargetModel).TableStyles();
  int32_t index = target->GetStyleIndexByName(StyleName());
  if (index >= 0)
    return index;
  // One undo step: the copy's set-up is recorded with its addition.
  InBatchUpdate(*ATargetModel, [&] { index = target->AddNewStyle(CopyTo(ATargetModel)); });
  return index;
}

// Builds a copy that belongs to the target model but is not yet in its collection; Copy adds it.
std::unique_ptr<TdxTableStyle> TdxTableStyle::CopyTo(TdxCustomDocumentModel* ATargetModel) {
  auto copy = std::make_unique<TdxTableStyle>(ATargetModel);
  copy->SetStyleName(StyleName());
  copy->CopyProperties(this);
  if (HasConditionalStyleProperties())
    copy->ConditionalStyleProperties()->CopyFrom(*FConditionalStyleProperties);
  // The parent's Copy recurses up the chain, so each ancestor is in the target collection before
  // its child is attached to it. The index it returns is valid in the target model, not in this
  // one.
  if (TdxTableStyle* parent = Parent())
    copy->SetParent(TableStylesOf(ATargetModel).TableStyles()->GetItem(parent->Copy(ATargetModel)));
  // Comes last because it compares merged formatting, which is complete only once the copy has its
  // holders and area styles.
  ApplyPropertiesDiff(copy.get());
  return copy;
}

// Copies the five plain holders. Area styles and the parent are left to the caller, as CopyTo
// shows.
void TdxTableStyle::CopyProperties(TdxStyleBase* ASource) {
  // The cast gives null both for a style of another kind and for a null source, so both raise
  // before anything is changed; the message then carries the style's name or "nil".
  auto source = dynamic_cast<TdxTableStyle*>(ASource);
  if (!source)
    RaiseInvalidArgument(u"ASource", ASource ? ASource->StyleName() : String(u"nil"));
  CopyHolderValue(*ParagraphProperties(), *source->ParagraphProperties());
  TdxTableConditionalFormattingController::ResetTablesCachedProperties(DocumentModel());
  FTableProperties->CopyFrom(*source->TableProperties());
  FTableRowProperties->CopyFrom(*source->TableRowProperties());
  FTableCellProperties->CopyFrom(*source->TableCellProperties());
  FCharacterProperties->CopyFrom(source->CharacterProperties()->Info());
}

// The same holder values can give different results in two models whose defaults differ. So the
// effective formatting of the copy and of this style, each merged with its own model's defaults,
// is handed over and the difference is applied to the copy's holders. Only paragraph and character
// formatting is treated this way.
void TdxTableStyle::ApplyPropertiesDiff(TdxTableStyle* ACopy) {
  TdxParagraphProperties::ApplyPropertiesDiff(
      *ACopy->ParagraphProperties(), *ACopy->GetMergedWithDefaultParagraphProperties()->Info(),
      *GetMergedWithDefaultParagraphProperties()->Info());
  TdxCharacterProperties::ApplyPropertiesDiff(
      *ACopy->CharacterProperties(),
      *ACopy->GetMergedWithDefaultCharacterProperties(TRow::Normal, TColumn::Normal)->Info(),
      *GetMergedWithDefaultCharacterProperties(TRow::Normal, TColumn::Normal)->Info());
}

// ---- Lookups ----

TdxTableConditionalStyle*
TdxTableStyle::TryGetConditionalStyle(TArea AArea,
                                      const TdxConditionalStylePredicate& APredicate) const {
  // Walks from this style to the root and returns the first style for the area that the predicate
  // accepts. A missing area and a rejected one both lead on to the parent, so the nearest suitable
  // style wins.
  for (const TdxTableStyle* style = this; style; style = style->Parent())
    if (TdxTableConditionalStyle* area = style->ConditionalStyleProperties()->GetItem(AArea))
      if (APredicate(*area))
        return area;
  return nullptr;
}

TdxTableConditionalStyle* TdxTableStyle::TryGetConditionalStyle(TArea AArea, int32_t AMask) const {
  return TryGetConditionalStyle(AArea, [AMask](const TdxTableConditionalStyle& AStyle) {
    return AStyle.TableProperties()->GetUse(AMask);
  });
}

// The area is the outer loop and the parent chain the inner one, so the rank of an area counts for
// more than closeness in the chain. If this style sets a value for the whole table and its parent
// sets it for the first row, a first-row cell gets the parent's value. Null means that no area in
// the chain satisfies the predicate.
TdxTableConditionalStyle* TdxTableStyle::GetConditionalPropertiesSource(
    TRow ARowType, TColumn AColumnType, const TdxConditionalStylePredicate& APredicate) const {
  const TdxConditionalAreaOrder order = GetConditionalAreaOrder(ARowType, AColumnType);
  for (int32_t i = 0; i < order.Count; ++i)
    if (TdxTableConditionalStyle* style =
            TryGetConditionalStyle(order.Areas[static_cast<size_t>(i)], APredicate))
      return style;
  return nullptr;
}

TdxTableConditionalStyle*
TdxTableStyle::GetConditionalPropertiesSource(TRow ARowType, TColumn AColumnType, int32_t AMask,
                                              bool AIsBorderCell, bool& AInsideBorder) const {
  // Gives the flag a defined value even when no area matches and null is returned.
  AInsideBorder = !AIsBorderCell;
  const TdxConditionalAreaOrder order = GetConditionalAreaOrder(ARowType, AColumnType);
  // The areas come in the order corner, row, column, column band, row band,
  // whole table; each step has its own mask and its own inside flag.
  constexpr int32_t TopBottomBorders = 0x18000;
  constexpr int32_t LeftRightBorders = 0x6000;
  // A top or bottom border is an outer edge of a row area for every cell in it, but lies between
  // cells inside a column area; left and right borders are the reverse. For an inner cell and mask
  // 0x8000, 0x8000 & 0x18000 is not zero, so row areas are asked for the outer border, while
  // 0x8000 & 0x6000 is zero, so column areas are asked for the inside one. For a border cell both
  // flags are true.
  const bool rowBorder = AIsBorderCell || (AMask & TopBottomBorders) != 0;
  const bool columnBorder = AIsBorderCell || (AMask & LeftRightBorders) != 0;
  const int32_t rowMask = TdxTablePropertiesOptions::OuterOrInside(AMask, rowBorder);
  const int32_t columnMask = TdxTablePropertiesOptions::OuterOrInside(AMask, columnBorder);
  for (int32_t i = 0; i < order.Count; ++i) {
    const TArea area = order.Areas[static_cast<size_t>(i)];
    int32_t mask = AMask;
    bool inside = false;
    switch (area) {
    // A corner area is tested with the mask as it came, and a hit there is reported as not inside.
    case TArea::TopLeftCell:
    case TArea::TopRightCell:
    case TArea::BottomLeftCell:
    case TArea::BottomRightCell:
      break;
    case TArea::FirstRow:
    case TArea::LastRow:
    case TArea::EvenRowBanding:
    case TArea::OddRowBanding:
      mask = rowMask;
      inside = !rowBorder;
      break;
    case TArea::FirstColumn:
    case TArea::LastColumn:
    case TArea::EvenColumnBanding:
    case TArea::OddColumnBanding:
      mask = columnMask;
      inside = !columnBorder;
      break;
    // Here the side of the border plays no part, only whether the cell lies at the table's border.
    // The inner cell with mask 0x8000 asks a row area for the outer border but the whole table for
    // the inside one.
    case TArea::WholeTable:
      mask = TdxTablePropertiesOptions::OuterOrInside(AMask, AIsBorderCell);
      inside = !AIsBorderCell;
      break;
    }
    // The mask and flag belong together: the flag is handed out only with the style found by that
    // mask, so the caller knows which of the two borders to read from the result.
    if (TdxTableConditionalStyle* style = TryGetConditionalStyle(area, mask)) {
      AInsideBorder = inside;
      return style;
    }
  }
  return nullptr;
}

// Returns the holder that sets the property, or null when neither this style nor any ancestor
// does. The area search already covers the whole chain, so when the call recurses the parent's
// area search finds nothing new, and only its own holder can add a result. An area style of an
// ancestor therefore wins over this style's own holder. The cell, row, character and paragraph
// lookups below follow the same scheme.
TdxTableProperties* TdxTableStyle::GetTableProperties(int32_t AMask, TRow ARowType,
                                                      TColumn AColumnType, bool AIsBorderCell,
                                                      bool& AInsideBorder) const {
  CheckDeleted();
  if (TdxTableConditionalStyle* source = GetConditionalPropertiesSource(
          ARowType, AColumnType, AMask, AIsBorderCell, AInsideBorder))
    return source->TableProperties();
  AInsideBorder = !AIsBorderCell;
  if (FTableProperties->GetUse(TdxTablePropertiesOptions::OuterOrInside(AMask, AIsBorderCell)))
    return FTableProperties.get();
  TdxTableStyle* parent = Parent();
  return parent ? parent->GetTableProperties(AMask, ARowType, AColumnType, AIsBorderCell,
                                             AInsideBorder)
                : nullptr;
}

TdxTableProperties* TdxTableStyle::GetTableProperties(int32_t AMask, TRow ARowType,
                                                      TColumn AColumnType) const {
  // Passing true makes the mask stand for the outer border at each step, so the inside flag
  // carries no information and is dropped.
  bool inside = false;
  return GetTableProperties(AMask, ARowType, AColumnType, true, inside);
}

TdxTableCellProperties* TdxTableStyle::GetTableCellProperties(int32_t AMask, TRow ARowType,
                                                              TColumn AColumnType) const {
  CheckDeleted();
  if (TdxTableConditionalStyle* source = GetConditionalPropertiesSource(
          ARowType, AColumnType, [AMask](const TdxTableConditionalStyle& AStyle) {
            return AStyle.TableCellProperties()->GetUse(AMask);
          }))
    return source->TableCellProperties();
  if (FTableCellProperties->GetUse(AMask))
    return FTableCellProperties.get();
  TdxTableStyle* parent = Parent();
  return parent ? parent->GetTableCellProperties(AMask, ARowType, AColumnType) : nullptr;
}

// A row has no column type, so the search runs with the Normal column. The returned holder stays
// owned by the style or area style it was found in.
TdxTableRowProperties* TdxTableStyle::GetTableRowProperties(int32_t AMask, TRow ARowType) const {
  CheckDeleted();
  if (TdxTableConditionalStyle* source = GetConditionalPropertiesSource(
          ARowType, TColumn::Normal, [AMask](const TdxTableConditionalStyle& AStyle) {
            return AStyle.TableRowProperties()->GetUse(AMask);
          }))
    return source->TableRowProperties();
  if (FTableRowProperties->GetUse(AMask))
    return FTableRowProperties.get();
  TdxTableStyle* parent = Parent();
  return parent ? parent->GetTableRowProperties(AMask, ARowType) : nullptr;
}

TdxCharacterProperties* TdxTableStyle::GetCharacterProperties(int32_t AMask, TRow ARowType,
                                                              TColumn AColumnType) const {
  CheckDeleted();
  if (TdxTableConditionalStyle* source = GetConditionalPropertiesSource(
          ARowType, AColumnType, [AMask](const TdxTableConditionalStyle& AStyle) {
            return AStyle.CharacterProperties()->UseVal(AMask);
          }))
    return source->CharacterProperties();
  if (FCharacterProperties->UseVal(AMask))
    return FCharacterProperties.get();
  TdxTableStyle* parent = Parent();
  return parent ? parent->GetCharacterProperties(AMask, ARowType, AColumnType) : nullptr;
}

TdxParagraphProperties*
TdxTableStyle::GetParagraphProperties(TdxRichEditUsedParagraphFormattingOption AMask, TRow ARowType,
                                      TColumn AColumnType) const {
  CheckDeleted();
  if (TdxTableConditionalStyle* source = GetConditionalPropertiesSource(
          ARowType, AColumnType, [AMask](const TdxTableConditionalStyle& AStyle) {
            return AStyle.ParagraphProperties()->UseVal(AMask);
          }))
    return source->ParagraphProperties();
  if (ParagraphProperties()->UseVal(AMask))
    return ParagraphProperties();
  TdxTableStyle* parent = Parent();
  return parent ? parent->GetParagraphProperties(AMask, ARowType, AColumnType) : nullptr;
}

// Merges only this style's own areas, in rank order. The areas of the parents come in through the
// recursion of GetMergedCharacterProperties.
void TdxTableStyle::MergeConditionalProperties(TdxMergedCharacterProperties& AMerged, TRow ARowType,
                                               TColumn AColumnType) const {
  const TdxConditionalAreaOrder order = GetConditionalAreaOrder(ARowType, AColumnType);
  for (int32_t i = 0; i < order.Count; ++i)
    if (TdxTableConditionalStyle* style =
            FConditionalStyleProperties->GetItem(order.Areas[static_cast<size_t>(i)]))
      AMerged.Merge(*style->CharacterProperties());
}

// Reports which of the areas that apply to the cell this style defines itself. Areas found only in
// a parent are not in the set.
TdxRichEditConditionalTableStyleFormattingTypes
TdxTableStyle::GetConditionalPropertiesMask(TRow ARowType, TColumn AColumnType) const {
  TdxRichEditConditionalTableStyleFormattingTypes result;
  const TdxConditionalAreaOrder order = GetConditionalAreaOrder(ARowType, AColumnType);
  for (int32_t i = 0; i < order.Count; ++i) {
    const TArea area = order.Areas[static_cast<size_t>(i)];
    if (FConditionalStyleProperties->ContainsStyle(area))
      result.Include(area);
  }
  return result;
}

bool TdxTableStyle::HasRowStyle(TRow ARowType) const {
  const TdxTableConditionalStyleProperties& areas = *FConditionalStyleProperties;
  if (ARowType == TRow::FirstRow)
    return areas.ContainsStyle(TArea::FirstRow) || areas.ContainsStyle(TArea::TopLeftCell) ||
           areas.ContainsStyle(TArea::TopRightCell);
  if (ARowType == TRow::LastRow)
    return areas.ContainsStyle(TArea::LastRow) || areas.ContainsStyle(TArea::BottomLeftCell) ||
           areas.ContainsStyle(TArea::BottomRightCell);
  return Parent() && Parent()->HasRowStyle(ARowType);
}

bool TdxTableStyle::HasColumnStyle(TColumn AColumnType) const {
  const TdxTableConditionalStyleProperties& areas = *FConditionalStyleProperties;
  if (AColumnType == TColumn::FirstColumn)
    return areas.ContainsStyle(TArea::FirstColumn) || areas.ContainsStyle(TArea::TopLeftCell) ||
           areas.ContainsStyle(TArea::BottomLeftCell);
  if (AColumnType == TColumn::LastColumn)
    return areas.ContainsStyle(TArea::LastColumn) || areas.ContainsStyle(TArea::TopRightCell) ||
           areas.ContainsStyle(TArea::BottomRightCell);
  return Parent() && Parent()->HasColumnStyle(AColumnType);
}

// ---- Merges ----

std::unique_ptr<TdxMergedCharacterProperties>
TdxTableStyle::GetMergedCharacterProperties(TRow ARowType, TColumn AColumnType) const {
  CheckDeleted();
  std::unique_ptr<TdxMergedCharacterProperties> result = EmptyMergedCharacterProperties();
  // Order decides which value survives, since a later merge only fills what is still unset. This
  // style's areas come first, then its own holder, then the parent's complete merge with the
  // parent's areas in it.
  MergeConditionalProperties(*result, ARowType, AColumnType);
  result->Merge(*FCharacterProperties);
  if (TdxTableStyle* parent = Parent())
    result->Merge(*parent->GetMergedCharacterProperties(ARowType, AColumnType));
  return result;
}

std::unique_ptr<TdxMergedCharacterProperties> TdxTableStyle::GetMergedCharacterProperties() const {
  // The Normal row and column types stand for a cell with no special position.
  return GetMergedCharacterProperties(TRow::Normal, TColumn::Normal);
}

// Takes the whole result from the nearest style in the chain that defines the area. The plain
// holders of the styles passed on the way add nothing, and if no style has the area the result is
// empty. The paragraph, cell and row versions work alike.
std::unique_ptr<TdxMergedCharacterProperties>
TdxTableStyle::GetMergedCharacterProperties(TArea AArea) const {
  if (TdxTableConditionalStyle* style = FConditionalStyleProperties->GetItem(AArea))
    return style->GetMergedCharacterProperties();
  if (TdxTableStyle* parent = Parent())
    return parent->GetMergedCharacterProperties(AArea);
  return EmptyMergedCharacterProperties();
}

std::unique_ptr<TdxMergedParagraphProperties>
TdxTableStyle::GetMergedParagraphProperties(TRow ARowType, TColumn AColumnType) const {
  CheckDeleted();
  std::unique_ptr<TdxMergedParagraphProperties> result = EmptyMergedParagraphProperties();
  // The search serves as a loop here. The predicate merges each area style it is shown and returns
  // false, so the search never stops early and goes through every applicable area of this style
  // and its ancestors in rank order. Returning true would end it after the first one. The null
  // result is ignored on purpose.
  GetConditionalPropertiesSource(ARowType, AColumnType,
                                 [&result](const TdxTableConditionalStyle& AStyle) {
                                   result->Merge(*AStyle.ParagraphProperties());
                                   return false;
                                 });
  result->Merge(*ParagraphProperties());
  // The parent's merge goes through the ancestors' areas a second time. They have already been
  // merged above, so what it adds is the ancestors' own holders.
  if (TdxTableStyle* parent = Parent())
    result->Merge(*parent->GetMergedParagraphProperties(ARowType, AColumnType));
  return result;
}

std::unique_ptr<TdxMergedParagraphProperties> TdxTableStyle::GetMergedParagraphProperties() const {
  return GetMergedParagraphProperties(TRow::Normal, TColumn::Normal);
}

std::unique_ptr<TdxMergedParagraphProperties>
TdxTableStyle::GetMergedParagraphProperties(TArea AArea) const {
  if (TdxTableConditionalStyle* style = FConditionalStyleProperties->GetItem(AArea))
    return style->GetMergedParagraphProperties();
  if (TdxTableStyle* parent = Parent())
    return parent->GetMergedParagraphProperties(AArea);
  return EmptyMergedParagraphProperties();
}

std::unique_ptr<TdxMergedTableCellProperties>
TdxTableStyle::GetMergedTableCellProperties(TRow ARowType, TColumn AColumnType) const {
  CheckDeleted();
  auto result = std::make_unique<TdxMergedTableCellProperties>(*FTableCellProperties);
  // As in the paragraph merge, the predicate collects and returns false so that no area of the
  // chain is skipped.
  GetConditionalPropertiesSource(ARowType, AColumnType,
                                 [&result](const TdxTableConditionalStyle& AStyle) {
                                   result->Merge(*AStyle.TableCellProperties());
                                   return false;
                                 });
  if (TdxTableStyle* parent = Parent())
    result->Merge(*parent->GetMergedTableCellProperties(ARowType, AColumnType));
  return result;
}

std::unique_ptr<TdxMergedTableCellProperties> TdxTableStyle::GetMergedTableCellProperties() const {
  return GetMergedTableCellProperties(TRow::Normal, TColumn::Normal);
}

std::unique_ptr<TdxMergedTableCellProperties>
TdxTableStyle::GetMergedTableCellProperties(TArea AArea) const {
  if (TdxTableConditionalStyle* style = FConditionalStyleProperties->GetItem(AArea))
    return style->GetMergedTableCellProperties();
  if (TdxTableStyle* parent = Parent())
    return parent->GetMergedTableCellProperties(AArea);
  // No style in the chain has this area, so the caller gets an object with nothing merged in,
  // never null.
  return std::make_unique<TdxMergedTableCellProperties>();
}

std::unique_ptr<TdxMergedTableRowProperties>
TdxTableStyle::GetMergedTableRowProperties(TRow ARowType) const {
  CheckDeleted();
  auto result = std::make_unique<TdxMergedTableRowProperties>(*FTableRowProperties);
  // The column is Normal because row formatting does not depend on a cell's place in the row; the
  // false result again keeps the search going.
  GetConditionalPropertiesSource(ARowType, TColumn::Normal,
                                 [&result](const TdxTableConditionalStyle& AStyle) {
                                   result->Merge(*AStyle.TableRowProperties());
                                   return false;
                                 });
  if (TdxTableStyle* parent = Parent())
    result->Merge(*parent->GetMergedTableRowProperties(ARowType));
  return result;
}

std::unique_ptr<TdxMergedTableRowProperties> TdxTableStyle::GetMergedTableRowProperties() const {
  return GetMergedTableRowProperties(TRow::Normal);
}

std::unique_ptr<TdxMergedTableRowProperties>
TdxTableStyle::GetMergedTableRowProperties(TArea AArea) const {
  if (TdxTableConditionalStyle* style = FConditionalStyleProperties->GetItem(AArea))
    return style->GetMergedTableRowProperties();
  if (TdxTableStyle* parent = Parent())
    return parent->GetMergedTableRowProperties(AArea);
  return std::make_unique<TdxMergedTableRowProperties>();
}

// Area styles take no part here. The result holds the table formatting of this style and then that
// of each ancestor, the nearest first.
std::unique_ptr<TdxMergedTableProperties> TdxTableStyle::GetMergedTableProperties() const {
  CheckDeleted();
  auto result = std::make_unique<TdxMergedTableProperties>(*FTableProperties);
  if (TdxTableStyle* parent = Parent())
    result->Merge(*parent->GetMergedTableProperties());
  return result;
}

std::unique_ptr<TdxMergedCharacterProperties>
TdxTableStyle::GetMergedWithDefaultCharacterProperties(TRow ARowType, TColumn AColumnType) const {
  CheckDeleted();
  std::unique_ptr<TdxMergedCharacterProperties> result = EmptyMergedCharacterProperties();
  MergeConditionalProperties(*result, ARowType, AColumnType);
  result->Merge(*FCharacterProperties);
  // The defaults come last so that they only fill gaps. A container may have none, in which case
  // the merge stays as it is.
  if (const TdxCharacterProperties* defaults = Container()->DefaultCharacterProperties())
    result->Merge(*defaults);
  return result;
}

std::unique_ptr<TdxMergedTableCellProperties>
TdxTableStyle::GetMergedWithDefaultTableCellProperties() const {
  // The defaults must follow the complete chain merge; merged any earlier, they would take the
  // place of values the parents set. The table and row versions below rely on the same order.
  std::unique_ptr<TdxMergedTableCellProperties> result = GetMergedTableCellProperties();
  result->Merge(*DefaultTablePropertiesOf(DocumentModel()).GetDefaultTableCellProperties());
  return result;
}

std::unique_ptr<TdxMergedTableProperties>
TdxTableStyle::GetMergedWithDefaultTableProperties() const {
  std::unique_ptr<TdxMergedTableProperties> result = GetMergedTableProperties();
  result->Merge(*DefaultTablePropertiesOf(DocumentModel()).GetDefaultTableProperties());
  return result;
}

std::unique_ptr<TdxMergedTableRowProperties>
TdxTableStyle::GetMergedWithDefaultTableRowProperties() const {
  std::unique_ptr<TdxMergedTableRowProperties> result = GetMergedTableRowProperties();
  result->Merge(*DefaultTablePropertiesOf(DocumentModel()).GetDefaultTableRowProperties());
  return result;
}

// ---- Property owners ----

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxTableStyle::CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties* AProperties) {
  // The item is tied to the piece table of the changed holder, whereas the character item below
  // uses the main piece table. The caller receives ownership of it.
  return std::make_unique<TdxIndexChangedHistoryItem>(AProperties->PieceTable(), AProperties);
}

std::unique_ptr<TdxIndexChangedHistoryItemCore>
TdxTableStyle::CreateCharacterPropertiesChangedHistoryItem() {
  return std::make_unique<TdxIndexChangedHistoryItem>(MainPieceTable(), FCharacterProperties.get());
}

void TdxTableStyle::OnCharacterPropertiesChanged() {
  // Only the character caches are reset, since nothing else depends on this holder's change.
  DocumentModel()->ResetDocumentFormattingCaches(TdxResetFormattingCacheType::Character);
}

// ---- TdxTableStyleCollection ----

void TdxTableStyleCollection::AfterConstruction() {
  std::unique_ptr<TdxTableStyle> normal = CreateNormalTableStyle();
  // The raw pointer is taken before the move, which leaves the unique_ptr empty. The style object
  // itself stays at the same address, now owned by the collection, and becomes the parent of the
  // simple style. Normal has to be appended first so that the parent is in the collection before
  // its child.
  TdxTableStyle* parent = normal.get();
  AppendStyleCore(std::move(normal));
  AppendStyleCore(CreateTableSimpleStyle(parent));
}

std::unique_ptr<TdxTableStyle> TdxTableStyleCollection::CreateNormalTableStyle() {
  auto style = std::make_unique<TdxTableStyle>(DocumentModel(), nullptr, DefaultTableStyleName);
  TdxTableProperties* properties = style->TableProperties();
  InitDefaultStyleMargins(*properties->CellMargins(), true);
  // The lookups go by the use mask, so margins whose bits were not set would never be found. Only
  // the four margin bits are named here, so a border lookup does not stop at this style.
  SetDefaultStyleUseMask(*properties, TdxTablePropertiesOptions::MaskUseLeftMargin |
                                          TdxTablePropertiesOptions::MaskUseRightMargin |
                                          TdxTablePropertiesOptions::MaskUseTopMargin |
                                          TdxTablePropertiesOptions::MaskUseBottomMargin);
  return style;
}

std::unique_ptr<TdxTableStyle>
TdxTableStyleCollection::CreateTableSimpleStyle(TdxTableStyle* AParent) {
  auto style = std::make_unique<TdxTableStyle>(DocumentModel(), AParent, TableSimpleStyleName);
  TdxTableProperties* properties = style->TableProperties();
  InitDefaultStyleMargins(*properties->CellMargins(), false);
  InitDefaultStyleBorders(*properties->Borders());
  // Adds the borders bit to the four margins. A property outside these bits is still looked up in
  // the parent given above.
  SetDefaultStyleUseMask(*properties, TdxTablePropertiesOptions::MaskUseLeftMargin |
                                          TdxTablePropertiesOptions::MaskUseRightMargin |
                                          TdxTablePropertiesOptions::MaskUseTopMargin |
                                          TdxTablePropertiesOptions::MaskUseBottomMargin |
                                          TdxTablePropertiesOptions::MaskUseBorders);
  return style;
}

// A deleted style can still be found by name in the collection, so the flag is checked as well.
// The result is -1 both when the name is missing and when the style is deleted.
int32_t TdxTableStyleCollection::GetTableSimpleStyle() const {
  int32_t index = GetStyleIndexByName(TableSimpleStyleName);
  return index >= 0 && !GetItem(index)->Deleted() ? index : -1;
}

void TdxTableStyleCollection::RemoveStyleFromPieceTable(TdxCustomPieceTable* APieceTable,
                                                        TdxStyleBase* AStyle) {
  NotifyPieceTableStyleDeleting(APieceTable, AStyle);
}

void TdxTableStyleCollection::NotifyPieceTableStyleDeleting(TdxCustomPieceTable* APieceTable,
                                                            TdxStyleBase* AStyle) {
  // A null piece table, or one of a kind that is not TdxPieceTable, is passed over without an
  // error.
  auto pieceTable = dynamic_cast<TdxPieceTable*>(APieceTable);
  if (!pieceTable)
    return;
  // Tables refer to their style by index, so this must run while the style is still in the
  // collection; once it is gone the index is negative and no table is touched.
  const int32_t styleIndex = IndexOf(AStyle);
  if (styleIndex < 0)
    return;
  // If style 3 is being deleted, each table with index 3 moves to the default style and the others
  // keep theirs.
  pieceTable->Tables()->ForEach([&](TdxTable* ATable) {
    if (ATable->StyleIndex() == styleIndex)
      ATable->SetStyleIndex(DefaultItemIndex());
  });
}

} // namespace zendrel
