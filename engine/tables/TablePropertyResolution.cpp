// How tables, rows and cells resolve their formatting: each value is read
// from the first place whose use mask holds it (the object itself, the
// row's exception, the cell style chain, the table style chain with the
// area that fits the place, the document defaults); the places' row and
// column types are computed once and cached until a reset.
#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/formatting/StyleBase.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/tables/MergedTableProperties.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorderAccessor.h"
#include "engine/tables/TableCellStyle.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"
#include "engine/tables/TableStyleIndexHistoryItems.h"
#include "engine/tables/TableStyleSupport.h"

namespace zendrel {

using TRow = TdxConditionalRowType;
using TColumn = TdxConditionalColumnType;
using TTableOptions = TdxTablePropertiesOptions;
using TCellOptions = TdxTableCellPropertiesOptions;
using TRowOptions = TdxTableRowPropertiesOptions;
using TLook = TdxRichEditTableLookType;

namespace {

IdxDefaultTablePropertiesContainer& Defaults(const TdxTable* ATable) {
  return DefaultTablePropertiesOf(ATable->DocumentModel());
}

// Band types alternate from an odd first band; a band size below 1 (a
// reader may store 0) counts as 1.
bool IsEvenBand(int32_t AIndex, int32_t ABandSize) {
  // True stands for an odd band, since counting starts at 0. With a band size of 2, indexes 0 and
  // 1 give true, 2 and 3 give false, and 4 and 5 give true again.
  return (AIndex / std::max(ABandSize, 1)) % 2 == 0;
}

// The paragraph indexes that both address paragraphs of the piece table.
bool ValidParagraphs(TdxPieceTable* APieceTable, int32_t AStart, int32_t AEnd) {
  return APieceTable && AStart >= 0 && AEnd >= AStart && AEnd < APieceTable->Paragraphs()->Count();
}

// A change of a style index: the paragraphs of the range lose their cached
// formatting, the table its cached types, and the range is laid out again.
void StyleIndexChanged(TdxTable* ATable, int32_t AStartParagraph, int32_t AEndParagraph) {
  // A range that does not address paragraphs of the piece table ends the work here, before any
  // cache is reset or layout requested.
  TdxPieceTable* pieceTable = ATable->PieceTable();
  if (!ValidParagraphs(pieceTable, AStartParagraph, AEndParagraph))
    return;
  TdxSimpleParagraphCollection* paragraphs = pieceTable->Paragraphs();
  for (int32_t p = AStartParagraph; p <= AEndParagraph; ++p)
    paragraphs->GetItem(p)->ResetCachedIndices(TdxResetFormattingCacheType::All);
  // The cached types must go before the layout request: they depend on which areas the style chain
  // formats, so types computed under the former style could select the wrong area.
  TdxTableConditionalFormattingController(ATable).ResetCachedProperties(0);
  pieceTable->ApplyChangesCore(TdxTable::GetTableChangeActions(1),
                               paragraphs->GetItem(AStartParagraph)->FirstRunIndex(),
                               paragraphs->GetItem(AEndParagraph)->LastRunIndex());
}

// Refuses only negative indexes. The upper bound is checked when the style is read, in
// TableStyle() and TableCellStyle(), against the collection as it is then.
void CheckStyleIndex(int32_t AValue) {
  if (AValue < 0)
    RaiseInvalidArgumentInt(u"TableStyleIndex", AValue);
}

} // namespace

// ---- TdxTableConditionalFormattingController ----

void TdxTableConditionalFormattingController::ResetTablesCachedProperties(
    TdxCustomDocumentModel* ADocumentModel) {
  // Only full piece tables have the table collection used here, so the cast skips the other kinds.
  for (TdxCustomPieceTable* pieceTable : ADocumentModel->GetPieceTables(true))
    if (auto full = dynamic_cast<TdxPieceTable*>(pieceTable))
      full->Tables()->ForEach([](TdxTable* ATable) {
        TdxTableConditionalFormattingController(ATable).ResetCachedProperties(0);
      });
}

// ---- TdxTable: styles ----

TdxTableStyle* TdxTable::TableStyle() const {
  // The index is checked on every read, and one outside the collection raises instead of returning
  // null. Callers rely on this and use the result without a test.
  TdxTableStyleCollection* styles = TableStylesOf(DocumentModel()).TableStyles();
  if (FStyleIndex < 0 || FStyleIndex >= styles->Count())
    RaiseInternalError();
  return styles->GetItem(FStyleIndex);
}

void TdxTable::SetStyleIndex(int32_t AValue) {
  CheckStyleIndex(AValue);
  if (AValue == FStyleIndex)
    return;
  // The style index is not written here: the change goes through a history item that carries the
  // table's position and both indexes, so it can be undone. The write itself belongs to
  // SetTableStyleIndexCore. An equal index returns earlier and leaves no entry in the history.
  TdxCustomDocumentModel* model = DocumentModel();
  InBatchUpdate(*model, [&] {
    model
        ->AddHistoryItem(std::make_unique<TdxChangeTableStyleIndexHistoryItem>(FPieceTable, Index(),
                                                                               FStyleIndex, AValue))
        ->Execute();
  });
}

void TdxTable::SetTableStyleIndexCore(int32_t ANewIndex) {
  FStyleIndex = ANewIndex;
  // The paragraph range comes from the first and last cells, so a table that does not have them
  // yet only stores the index and invalidates nothing.
  TdxTableRow* first = FirstRow();
  TdxTableRow* last = LastRow();
  if (first && last && first->FirstCell() && last->LastCell())
    StyleIndexChanged(this, StartParagraphIndex(), EndParagraphIndex());
}

// The style is first copied into this table's model, because an index from the source's model
// would mean nothing here. The layout type is written last, since CopyFrom would overwrite it. It
// is the source's resolved value, so a layout that the source takes from its style or the defaults
// becomes a direct setting of this table.
void TdxTable::CopyProperties(const TdxTable& ASource) {
  FProperties->CopyFrom(*ASource.TableProperties());
  SetStyleIndex(ASource.TableStyle()->Copy(DocumentModel()));
  FProperties->SetTableLayout(ASource.TableLayout());
}

TdxDocumentModelChangeActions TdxTable::GetTableChangeActions(int32_t AKind) {
  using A = TdxDocumentModelChangeAction;
  // Kinds 1 and 2 ask for the same full layout reset; any other kind gives an empty set, which
  // requests nothing.
  if (AKind != 1 && AKind != 2)
    return {};
  return TdxDocumentModelChangeActions{A::Redraw, A::ResetPrimaryLayout, A::ResetSecondaryLayout,
                                       A::ResetRuler};
}

// ---- TdxTable: types of a place ----

bool TdxTable::HasRowStyle(const TdxTableStyle* AStyle, TRow ARowType) {
  // An area formatted only by an ancestor style counts too, because the property lookup also
  // follows the parents. A null style gives false.
  for (const TdxTableStyle* style = AStyle; style; style = style->Parent())
    if (style->HasRowStyle(ARowType))
      return true;
  return false;
}

bool TdxTable::HasColumnStyle(const TdxTableStyle* AStyle, TColumn AColumnType) {
  for (const TdxTableStyle* style = AStyle; style; style = style->Parent())
    if (style->HasColumnStyle(AColumnType))
      return true;
  return false;
}

// Computes a row's type once and keeps it in the row, where Unknown means not computed yet. The
// choices run in a fixed order: first row, last row, no banding, band. A table with a single row
// is therefore a first row when both areas apply. Anything that alters the look, the style, the
// band size or the row order makes the kept types stale until they are reset.
TRow TdxTable::GetRowTypeByIndex(int32_t ARowIndex) const {
  if (ARowIndex < 0 || ARowIndex >= FRows.Count())
    RaiseInternalError();
  TdxTableRow* row = FRows[ARowIndex];
  TRow result = row->ConditionalType();
  if (result != TRow::Unknown)
    return result;
  // These reads do not come back into this method: the look and the band size are looked up with
  // Normal row and column types, so no conditional type is needed to find them.
  const TdxRichEditTableLookTypes look = TableLook();
  const TdxTableStyle* style = TableStyle();
  int32_t shift = 0;
  if (look.Contains(TLook::ApplyFirstRow) && HasRowStyle(style, TRow::FirstRow)) {
    if (ARowIndex == 0)
      result = TRow::FirstRow;
    // The shift applies to every row once the style has a first-row area, so banding starts below
    // the header. With a band size of 1, row 1 has band index 0 and becomes odd, and row 2 becomes
    // even. Without a header area, row 0 is the first odd row. The index never turns negative,
    // because row 0 already has its type whenever the shift is 1.
    shift = 1;
  }
  if (result == TRow::Unknown && look.Contains(TLook::ApplyLastRow) &&
      ARowIndex == FRows.Count() - 1 && HasRowStyle(style, TRow::LastRow))
    result = TRow::LastRow;
  // Tested after the first and last rows, so switching banding off leaves those two areas in
  // force.
  if (result == TRow::Unknown && look.Contains(TLook::DoNotApplyRowBanding))
    result = TRow::Normal;
  if (result == TRow::Unknown)
    result = IsEvenBand(ARowIndex - shift, TableStyleRowBandSize()) ? TRow::OddRowBand
                                                                    : TRow::EvenRowBand;
  // A const method fills this cache, so even a plain read of formatting writes to the row.
  row->SetConditionalType(result);
  return result;
}

// Follows the same order as GetRowTypeByIndex, with columns in place of rows. The index counts the
// cells of this one row, not grid columns: the last column is the last cell of its own row, and in
// rows with different cell counts, cells at the same horizontal position may get different bands.
TColumn TdxTable::GetColumnTypeByIndex(int32_t ARowIndex, int32_t ACellIndex) const {
  if (ARowIndex < 0 || ARowIndex >= FRows.Count())
    RaiseInternalError();
  const TdxTableCellCollection& cells = FRows[ARowIndex]->Cells();
  if (ACellIndex < 0 || ACellIndex >= cells.Count())
    RaiseInternalError();
  TdxTableCell* cell = cells[ACellIndex];
  TColumn result = cell->ConditionalType();
  if (result != TColumn::Unknown)
    return result;
  const TdxRichEditTableLookTypes look = TableLook();
  const TdxTableStyle* style = TableStyle();
  int32_t shift = 0;
  if (look.Contains(TLook::ApplyFirstColumn) && HasColumnStyle(style, TColumn::FirstColumn)) {
    if (ACellIndex == 0)
      result = TColumn::FirstColumn;
    // As with rows, a formatted first column moves the bands by one. With a band size of 2, cells
    // 1 and 2 are odd, 3 and 4 are even.
    shift = 1;
  }
  if (result == TColumn::Unknown && look.Contains(TLook::ApplyLastColumn) &&
      ACellIndex == cells.Count() - 1 && HasColumnStyle(style, TColumn::LastColumn))
    result = TColumn::LastColumn;
  if (result == TColumn::Unknown && look.Contains(TLook::DoNotApplyColumnBanding))
    result = TColumn::Normal;
  if (result == TColumn::Unknown)
    result = IsEvenBand(ACellIndex - shift, TableStyleColBandSize()) ? TColumn::OddColumnBand
                                                                     : TColumn::EvenColumnBand;
  cell->SetConditionalType(result);
  return result;
}

// ---- TdxTable: table properties ----

const TdxTableProperties* TdxTable::GetTablePropertiesSource(int32_t AMask, TRow ARowType,
                                                             TColumn AColumnType,
                                                             bool AIsBorderCell,
                                                             bool& AInsideBorder) const {
  // The search goes from the table itself through its style chain to the defaults, and the first
  // holder whose flag is set wins. AIsBorderCell decides which flag counts for a border property.
  // AInsideBorder tells the caller whether to read the inside border of the returned holder; the
  // style lookup reports its own answer, while the other two places derive it from AIsBorderCell.
  if (FProperties->GetUse(TTableOptions::OuterOrInside(AMask, AIsBorderCell))) {
    AInsideBorder = !AIsBorderCell;
    return FProperties.get();
  }
  if (const TdxTableProperties* style = TableStyle()->GetTableProperties(
          AMask, ARowType, AColumnType, AIsBorderCell, AInsideBorder))
    return style;
  // The defaults are the end of the search and are returned without a look at their mask, so
  // callers never get null from here.
  AInsideBorder = !AIsBorderCell;
  return Defaults(this).GetDefaultTableProperties();
}

const TdxTableProperties* TdxTable::GetTablePropertiesSource(int32_t AMask, TRow ARowType,
                                                             TColumn AColumnType) const {
  // Asks as a border cell, so AMask is taken for the outer side. The inside answer is dropped,
  // which suits callers that read one named property.
  bool inside = false;
  return GetTablePropertiesSource(AMask, ARowType, AColumnType, true, inside);
}

// Normal types mean the table as a whole: no first-row, last-column or band area takes part. The
// table-wide getters depend on this, because the row and column types are themselves computed from
// the look and the band sizes found here.
const TdxTableProperties* TdxTable::GetTablePropertiesSource(int32_t AMask) const {
  return GetTablePropertiesSource(AMask, TRow::Normal, TColumn::Normal);
}

const TdxTableProperties* TdxTable::GetTablePropertiesSource(int32_t AMask, int32_t ARowIndex,
                                                             int32_t AColumnIndex,
                                                             bool AIsBorderCell,
                                                             bool& AInsideBorder) const {
  // Unlike the whole-table overload, this one lets the conditional areas of the style take part.
  // It may compute and cache both types, and it raises when either index is out of range.
  return GetTablePropertiesSource(AMask, GetRowTypeByIndex(ARowIndex),
                                  GetColumnTypeByIndex(ARowIndex, AColumnIndex), AIsBorderCell,
                                  AInsideBorder);
}

const TdxTableProperties* TdxTable::GetTablePropertiesSource(int32_t AMask, int32_t ARowIndex,
                                                             int32_t AColumnIndex) const {
  bool inside = false;
  return GetTablePropertiesSource(AMask, ARowIndex, AColumnIndex, true, inside);
}

const TdxTableProperties* TdxTable::GetTablePropertiesSourceForCell(int32_t AMask,
                                                                    const TdxTableCell* ACell,
                                                                    bool AIsBorderCell,
                                                                    bool& AInsideBorder) const {
  // The cell's place is read anew on each call, so the cell must already stand in a row of this
  // table.
  return GetTablePropertiesSource(AMask, ACell->RowIndex(), ACell->IndexInRow(), AIsBorderCell,
                                  AInsideBorder);
}

const TdxTableProperties*
TdxTable::GetTablePropertiesSourceForCell(int32_t AMask, const TdxTableCell* ACell) const {
  bool inside = false;
  return GetTablePropertiesSourceForCell(AMask, ACell, true, inside);
}

// Consults only the table style and gives null when the style has nothing for this place. The
// cell's own properties, its cell style and the defaults are up to the caller, as in
// GetCellPropertiesSource.
TdxTableCellProperties* TdxTable::GetTableCellProperties(int32_t AMask,
                                                         const TdxTableCell* ACell) const {
  const int32_t row = ACell->RowIndex();
  return TableStyle()->GetTableCellProperties(AMask, GetRowTypeByIndex(row),
                                              GetColumnTypeByIndex(row, ACell->IndexInRow()));
}

// Rows have no column, so the row type alone selects the area. Null means that the style chain
// sets nothing for this row.
TdxTableRowProperties* TdxTable::GetTableRowProperties(int32_t AMask,
                                                       const TdxTableRow* ARow) const {
  return TableStyle()->GetTableRowProperties(AMask, GetRowTypeByIndex(ARow->IndexInTable()));
}

TdxCharacterProperties* TdxTable::GetCharacterProperties(int32_t AMask,
                                                         const TdxTableCell* ACell) const {
  const int32_t row = ACell->RowIndex();
  return TableStyle()->GetCharacterProperties(AMask, GetRowTypeByIndex(row),
                                              GetColumnTypeByIndex(row, ACell->IndexInRow()));
}

TdxParagraphProperties*
TdxTable::GetParagraphProperties(TdxRichEditUsedParagraphFormattingOption AMask,
                                 const TdxTableCell* ACell) const {
  const int32_t row = ACell->RowIndex();
  return TableStyle()->GetParagraphProperties(AMask, GetRowTypeByIndex(row),
                                              GetColumnTypeByIndex(row, ACell->IndexInRow()));
}

TdxRichEditConditionalTableStyleFormattingTypes
TdxTable::GetTableCellConditionalTypes(const TdxTableCell* ACell) const {
  // Answers which conditional areas of the style bear on the cell, from its row and column types.
  const int32_t row = ACell->RowIndex();
  return TableStyle()->GetConditionalPropertiesMask(GetRowTypeByIndex(row),
                                                    GetColumnTypeByIndex(row, ACell->IndexInRow()));
}

// In this getter and those after it, the mask and the member read must name the same property. The
// mask picks the holder; reading another member would return a value that the holder may not set
// at all. The returned object belongs to that holder, which can be a style or the defaults shared
// by many tables, so changing it would reach beyond this table.
TdxMarginUnitBase* TdxTable::LeftMargin() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseLeftMargin)->CellMargins()->Left();
}

TdxMarginUnitBase* TdxTable::RightMargin() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseRightMargin)->CellMargins()->Right();
}

TdxMarginUnitBase* TdxTable::TopMargin() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseTopMargin)->CellMargins()->Top();
}

TdxMarginUnitBase* TdxTable::BottomMargin() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseBottomMargin)->CellMargins()->Bottom();
}

TdxCellSpacing* TdxTable::CellSpacing() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseCellSpacing)->CellSpacing();
}

TdxTableIndent* TdxTable::TableIndent() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseTableIndent)->TableIndent();
}

TdxPreferredWidth* TdxTable::PreferredWidth() const {
  return GetTablePropertiesSource(TTableOptions::MaskUsePreferredWidth)->PreferredWidth();
}

TdxRichEditTableLayoutType TdxTable::TableLayout() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseTableLayout)->TableLayout();
}

TdxRichEditTableRowAlignment TdxTable::TableAlignment() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseTableAlignment)->TableAlignment();
}

TdxRichEditTableLookTypes TdxTable::TableLook() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseTableLook)->TableLook();
}

int32_t TdxTable::TableStyleColBandSize() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseTableStyleColBandSize)
      ->TableStyleColBandSize();
}

int32_t TdxTable::TableStyleRowBandSize() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseTableStyleRowBandSize)
      ->TableStyleRowBandSize();
}

bool TdxTable::IsTableOverlap() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseIsTableOverlap)->IsTableOverlap();
}

TdxAlphaColor TdxTable::BackgroundColor() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseBackgroundColor)->BackgroundColor();
}

TdxBorderBase* TdxTable::GetActualLeftBorder() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseLeftBorder)->Borders()->LeftBorder();
}

TdxBorderBase* TdxTable::GetActualRightBorder() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseRightBorder)->Borders()->RightBorder();
}

TdxBorderBase* TdxTable::GetActualTopBorder() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseTopBorder)->Borders()->TopBorder();
}

TdxBorderBase* TdxTable::GetActualBottomBorder() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseBottomBorder)->Borders()->BottomBorder();
}

TdxBorderBase* TdxTable::GetActualInsideHorizontalBorder() const {
  return GetTablePropertiesSource(TTableOptions::MaskUseInsideHorizontalBorder)
      ->Borders()
      ->InsideHorizontalBorder();
}

TdxBorderBase* TdxTable::GetActualInsideVerticalBorder() const {
  // The whole-table search is used even for the inside borders: the mask already names the inside
  // line, so the border-cell answer is not needed.
  return GetTablePropertiesSource(TTableOptions::MaskUseInsideVerticalBorder)
      ->Borders()
      ->InsideVerticalBorder();
}

TdxAlphaColor TdxTable::GetActualBackgroundColor() const {
  // A resolved color of 0 counts as no color. The table's own color is then taken directly,
  // without a test of its use flag.
  TdxAlphaColor color = BackgroundColor();
  return color != 0 ? color : FProperties->BackgroundColor();
}

void TdxTable::GetActualPreferredWidth(TdxWidthUnitType& AType, int32_t& AValue) const {
  TdxPreferredWidth* width = PreferredWidth();
  AType = width->Type();
  AValue = width->Value();
  // A width of zero in model units is reported as no width. For example, ModelUnits with 0 becomes
  // Nil with 0, while ModelUnits with 1440 passes unchanged. Only the output changes; the stored
  // width keeps its type.
  if (AType == TdxWidthUnitType::ModelUnits && AValue == 0)
    AType = TdxWidthUnitType::Nil;
}

// Leaves out the table's own properties: the result is what the table would inherit, the style
// first and the defaults after it. The caller owns the merged object.
std::unique_ptr<TdxMergedTableProperties> TdxTable::GetParentMergedTableProperties() const {
  std::unique_ptr<TdxMergedTableProperties> result = TableStyle()->GetMergedTableProperties();
  result->Merge(*Defaults(this).GetDefaultTableProperties());
  return result;
}

std::unique_ptr<TdxMergedTableProperties> TdxTable::GetMergedWithStyleTableProperties() const {
  // Only the table's own properties and those set directly on its style take part. Parent styles,
  // conditional areas and defaults are not merged in.
  auto result = std::make_unique<TdxMergedTableProperties>(*FProperties);
  result->Merge(*TableStyle()->TableProperties());
  return result;
}

std::unique_ptr<TdxMergedCharacterProperties>
TdxTable::GetMergedCharacterProperties(const TdxTableCell* ACell) const {
  const int32_t row = ACell->RowIndex();
  return TableStyle()->GetMergedCharacterProperties(GetRowTypeByIndex(row),
                                                    GetColumnTypeByIndex(row, ACell->IndexInRow()));
}

std::unique_ptr<TdxMergedParagraphProperties>
TdxTable::GetMergedParagraphProperties(const TdxTableCell* ACell) const {
  const int32_t row = ACell->RowIndex();
  return TableStyle()->GetMergedParagraphProperties(GetRowTypeByIndex(row),
                                                    GetColumnTypeByIndex(row, ACell->IndexInRow()));
}

std::unique_ptr<TdxMergedCharacterProperties>
TdxTable::GetMergedCharacterProperties(const TdxTableCell*, const TdxTableStyle* AStyle) const {
  // With a style passed in, the cell is ignored and the Normal types are used, so no conditional
  // area takes part and no cached type is needed.
  return AStyle->GetMergedCharacterProperties(TRow::Normal, TColumn::Normal);
}

std::unique_ptr<TdxMergedParagraphProperties>
TdxTable::GetMergedParagraphProperties(const TdxTableStyle* AStyle, const TdxTableCell*) const {
  return AStyle->GetMergedParagraphProperties(TRow::Normal, TColumn::Normal);
}

// ---- TdxTableRow ----

const TdxTableRowProperties* TdxTableRow::GetRowPropertiesSource(int32_t AMask) const {
  // The row's own flag comes first, then the table style for this row's type, then the defaults.
  // The row's exception is not asked here because it holds table properties under table masks; the
  // getters that allow exceptions test it themselves.
  if (FProperties->GetUse(AMask))
    return FProperties.get();
  if (const TdxTableRowProperties* style = FTable->GetTableRowProperties(AMask, this))
    return style;
  return Defaults(FTable).GetDefaultTableRowProperties();
}

TdxRowHeight* TdxTableRow::Height() const {
  return GetRowPropertiesSource(TRowOptions::MaskUseHeight)->Height();
}

TdxWidthBefore* TdxTableRow::WidthBefore() const {
  return GetRowPropertiesSource(TRowOptions::MaskUseWidthBefore)->WidthBefore();
}

TdxWidthAfter* TdxTableRow::WidthAfter() const {
  return GetRowPropertiesSource(TRowOptions::MaskUseWidthAfter)->WidthAfter();
}

bool TdxTableRow::Header() const {
  return GetRowPropertiesSource(TRowOptions::MaskUseHeader)->Header();
}

bool TdxTableRow::HideCellMark() const {
  return GetRowPropertiesSource(TRowOptions::MaskUseHideCellMark)->HideCellMark();
}

bool TdxTableRow::CantSplit() const {
  return GetRowPropertiesSource(TRowOptions::MaskUseCantSplit)->CantSplit();
}

int32_t TdxTableRow::GridBefore() const {
  return GetRowPropertiesSource(TRowOptions::MaskUseGridBefore)->GridBefore();
}

int32_t TdxTableRow::GridAfter() const {
  return GetRowPropertiesSource(TRowOptions::MaskUseGridAfter)->GridAfter();
}

TdxCellSpacing* TdxTableRow::CellSpacing() const {
  // The row and its exception are tested with different masks, since one holds row options and the
  // other table options. Equal-looking names must not be swapped between them.
  if (FProperties->GetUse(TRowOptions::MaskUseCellSpacing))
    return FProperties->CellSpacing();
  if (FTablePropertiesException->GetUse(TTableOptions::MaskUseCellSpacing))
    return FTablePropertiesException->CellSpacing();
  // The comparison that follows is between holder addresses, not values. A table or style that
  // sets a spacing equal to the default is still a different holder and wins over the style's
  // rows.
  TdxCellSpacing* spacing = FTable->CellSpacing();
  IdxDefaultTablePropertiesContainer& defaults = Defaults(FTable);
  // Only when no table level set a spacing do the style's rows get a say.
  if (spacing != defaults.GetDefaultTableProperties()->CellSpacing())
    return spacing;
  if (const TdxTableRowProperties* style =
          FTable->GetTableRowProperties(TRowOptions::MaskUseCellSpacing, this))
    return style->CellSpacing();
  return defaults.GetDefaultTableRowProperties()->CellSpacing();
}

// The search ends at the table's alignment, which resolves through the table style and the table
// defaults. Row properties in the table style and the row defaults are not asked.
TdxRichEditTableRowAlignment TdxTableRow::TableRowAlignment() const {
  if (FProperties->GetUse(TRowOptions::MaskUseTableRowAlignment))
    return FProperties->TableRowAlignment();
  if (FTablePropertiesException->GetUse(TTableOptions::MaskUseTableAlignment))
    return FTablePropertiesException->TableAlignment();
  return FTable->TableAlignment();
}

// This margin and the three after it stop at the row's exception before the table. They answer for
// the row as a whole and do not see margins set on cells or in cell styles;
// GetActualCellMarginCore covers those.
TdxMarginUnitBase* TdxTableRow::GetLeftCellMarginConsiderExceptions() const {
  if (FTablePropertiesException->GetUse(TTableOptions::MaskUseLeftMargin))
    return FTablePropertiesException->CellMargins()->Left();
  return FTable->LeftMargin();
}

TdxMarginUnitBase* TdxTableRow::GetRightCellMarginConsiderExceptions() const {
  if (FTablePropertiesException->GetUse(TTableOptions::MaskUseRightMargin))
    return FTablePropertiesException->CellMargins()->Right();
  return FTable->RightMargin();
}

TdxMarginUnitBase* TdxTableRow::GetTopCellMarginConsiderExceptions() const {
  if (FTablePropertiesException->GetUse(TTableOptions::MaskUseTopMargin))
    return FTablePropertiesException->CellMargins()->Top();
  return FTable->TopMargin();
}

TdxMarginUnitBase* TdxTableRow::GetBottomCellMarginConsiderExceptions() const {
  if (FTablePropertiesException->GetUse(TTableOptions::MaskUseBottomMargin))
    return FTablePropertiesException->CellMargins()->Bottom();
  return FTable->BottomMargin();
}

std::unique_ptr<TdxMergedTableRowProperties>
TdxTableRow::GetParentMergedTableRowProperties() const {
  // Merges what the row would inherit: the table style for this row's type, then the defaults. The
  // row's own properties and its exception stay out.
  std::unique_ptr<TdxMergedTableRowProperties> result =
      FTable->TableStyle()->GetMergedTableRowProperties(FTable->GetRowTypeByIndex(IndexInTable()));
  result->Merge(*Defaults(FTable).GetDefaultTableRowProperties());
  return result;
}

// ---- TdxTableCell ----

TdxTableCellStyle* TdxTableCell::TableCellStyle() const {
  // Raises for an index outside the collection, so callers can use the style without a null test.
  TdxTableCellStyleCollection* styles = TableStylesOf(DocumentModel()).TableCellStyles();
  if (FStyleIndex < 0 || FStyleIndex >= styles->Count())
    RaiseInternalError();
  return styles->GetItem(FStyleIndex);
}

void TdxTableCell::SetStyleIndex(int32_t AValue) {
  CheckStyleIndex(AValue);
  if (AValue == FStyleIndex)
    return;
  TdxCustomDocumentModel* model = DocumentModel();
  // The history item names the cell by position (table, row and place in the row) rather than by
  // pointer.
  TdxTable* table = Table();
  InBatchUpdate(*model, [&] {
    model
        ->AddHistoryItem(std::make_unique<TdxChangeTableCellStyleIndexHistoryItem>(
            PieceTable(), table->Index(), RowIndex(), IndexInRow(), FStyleIndex, AValue))
        ->Execute();
  });
}

void TdxTableCell::SetTableCellStyleIndexCore(int32_t ANewIndex) {
  FStyleIndex = ANewIndex;
  // Only this cell's paragraphs lose their cached formatting and are laid out again, but the
  // cached types of the whole table are reset with them.
  StyleIndexChanged(Table(), FStartParagraphIndex, FEndParagraphIndex);
}

void TdxTableCell::CopyProperties(const TdxTableCell& ASource) {
  FProperties->CopyFrom(*ASource.Properties());
  // The cell style is copied into this cell's model first, and the index that results is the one
  // set here.
  SetStyleIndex(ASource.TableCellStyle()->Copy(DocumentModel()));
}

// A cell style outranks the table style, even where the table style has a conditional area for
// this very cell. The table style is asked last because it may have to compute the cell's row and
// column types. The defaults end the search, so the result is never null.
const TdxTableCellProperties* TdxTableCell::GetCellPropertiesSource(int32_t AMask) const {
  if (FProperties->GetUse(AMask))
    return FProperties.get();
  if (const TdxTableCellProperties* style = TableCellStyle()->GetTableCellProperties(AMask))
    return style;
  TdxTable* table = Table();
  if (const TdxTableCellProperties* tableStyle = table->GetTableCellProperties(AMask, this))
    return tableStyle;
  return Defaults(table).GetDefaultTableCellProperties();
}

TdxPreferredWidth* TdxTableCell::PreferredWidth() const {
  return GetCellPropertiesSource(TCellOptions::MaskUsePreferredWidth)->PreferredWidth();
}

bool TdxTableCell::HideCellMark() const {
  return GetCellPropertiesSource(TCellOptions::MaskUseHideCellMark)->HideCellMark();
}

bool TdxTableCell::NoWrap() const {
  return GetCellPropertiesSource(TCellOptions::MaskUseNoWrap)->NoWrap();
}

bool TdxTableCell::FitText() const {
  return GetCellPropertiesSource(TCellOptions::MaskUseFitText)->FitText();
}

TdxTextDirection TdxTableCell::TextDirection() const {
  return GetCellPropertiesSource(TCellOptions::MaskUseTextDirection)->TextDirection();
}

TdxVerticalAlignment TdxTableCell::VerticalAlignment() const {
  return GetCellPropertiesSource(TCellOptions::MaskUseVerticalAlignment)->VerticalAlignment();
}

// Returns the stored setting, found like any other cell property. CellConditionalFormattingMasks
// computes its answer from the cell's place instead, so the two can differ.
TdxRichEditConditionalTableStyleFormattingTypes TdxTableCell::CellConditionalFormatting() const {
  return GetCellPropertiesSource(TCellOptions::MaskUseCellConditionalFormatting)
      ->CellConditionalFormatting();
}

TdxAlphaColor TdxTableCell::BackgroundColor() const {
  return GetCellPropertiesSource(TCellOptions::MaskUseBackgroundColor)->BackgroundColor();
}

TdxAlphaColor TdxTableCell::ForegroundColor() const {
  return GetCellPropertiesSource(TCellOptions::MaskUseForegroundColor)->ForegroundColor();
}

TdxShadingPattern TdxTableCell::Shading() const {
  return GetCellPropertiesSource(TCellOptions::MaskUseShading)->Shading();
}

bool TdxTableCell::AvoidDoubleBorders() const {
  // Read straight from the table's own properties: neither the style, the defaults nor the use
  // flag has a say.
  return Table()->TableProperties()->AvoidDoubleBorders();
}

TdxRichEditConditionalTableStyleFormattingTypes
TdxTableCell::CellConditionalFormattingMasks() const {
  return Table()->GetTableCellConditionalTypes(this);
}

// Cell-level margins are searched completely before table-level ones, so the accessor supplies two
// masks, one for each kind of option. If the table itself sets a left margin of 100 and its
// style's cell properties set 50, the result is 50, because the style's cell properties are asked
// before the table. The order is cell, cell style chain, table style's cell properties, row
// exception, table, table style's table properties, defaults.
TdxMarginUnitBase* TdxTableCell::GetActualCellMarginCore(
    const TdxMarginUnitBase::TdxMarginPropertyAccessorBase& AAccessor) const {
  const int32_t cellMask = AAccessor.CellPropertiesMask();
  const int32_t tableMask = AAccessor.TablePropertiesMask();
  if (FProperties->GetUse(cellMask))
    return AAccessor.GetValue(FProperties->CellMargins());
  for (const TdxTableCellStyle* style = TableCellStyle(); style; style = style->Parent())
    if (style->TableCellProperties()->GetUse(cellMask))
      return AAccessor.GetValue(style->TableCellProperties()->CellMargins());
  TdxTable* table = Table();
  const TdxTableStyle* tableStyle = table->TableStyle();
  // Reads the cell properties of each style directly, so conditional areas such as a first row do
  // not affect margins.
  for (const TdxTableStyle* style = tableStyle; style; style = style->Parent())
    if (style->TableCellProperties()->GetUse(cellMask))
      return AAccessor.GetValue(style->TableCellProperties()->CellMargins());
  if (FRow->TablePropertiesException()->GetUse(tableMask))
    return AAccessor.GetValue(FRow->TablePropertiesException()->CellMargins());
  if (table->TableProperties()->GetUse(tableMask))
    return AAccessor.GetValue(table->TableProperties()->CellMargins());
  for (const TdxTableStyle* style = tableStyle; style; style = style->Parent())
    if (style->TableProperties()->GetUse(tableMask))
      return AAccessor.GetValue(style->TableProperties()->CellMargins());
  // The last resort is the default cell margins, not the default table margins, and their flag is
  // not tested.
  return AAccessor.GetValue(Defaults(table).GetDefaultTableCellProperties()->CellMargins());
}

// The accessor binds the two masks and the margin they stand for, which keeps the four sides on
// one search without mixing flags and values.
TdxMarginUnitBase* TdxTableCell::GetActualLeftMargin() const {
  return GetActualCellMarginCore(TdxLeftMarginUnit::PropertyAccessor());
}

TdxMarginUnitBase* TdxTableCell::GetActualRightMargin() const {
  return GetActualCellMarginCore(TdxRightMarginUnit::PropertyAccessor());
}

TdxMarginUnitBase* TdxTableCell::GetActualTopMargin() const {
  return GetActualCellMarginCore(TdxTopMarginUnit::PropertyAccessor());
}

TdxMarginUnitBase* TdxTableCell::GetActualBottomMargin() const {
  return GetActualCellMarginCore(TdxBottomMarginUnit::PropertyAccessor());
}

// Cell-level sources come first: the cell, its cell style, then the table style's cell properties
// for this place. Only when none of them sets the side do table borders count, and then AIsOuter
// and the spacing choose between the outline and the inside lines.
TdxBorderBase* TdxTableCell::GetActualCellBorder(const TdxTableBorderAccessor& AAccessor,
                                                 bool AIsOuter) const {
  if (FProperties->GetUse(AAccessor.CellUseMask()))
    return AAccessor.GetBorder(FProperties->Borders());
  if (const TdxTableCellProperties* style =
          TableCellStyle()->GetTableCellProperties(AAccessor.CellUseMask()))
    return AAccessor.GetBorder(style->Borders());
  TdxTable* table = Table();
  // The table style's cell borders apply to inner cells too: a style's
  // header row and row bands draw their lines between rows (kept to the
  // outline, the lines under a header row never showed).
  if (const TdxTableCellProperties* tableStyle =
          table->GetTableCellProperties(AAccessor.CellUseMask(), this))
    return AAccessor.GetBorder(tableStyle->Borders());
  const TdxTableProperties* exception = FRow->TablePropertiesException();
  bool inside = false;
  // A cell edge lies on the table's outline only when no spacing separates the two. With a spacing
  // of 0, the first cell's left side takes the table's left border; with a spacing of 30, the same
  // side takes the inside vertical border.
  if (AIsOuter && table->CellSpacing()->Value() <= 0) {
    if (exception->GetUse(AAccessor.UseMask()))
      return AAccessor.GetBorder(exception->Borders());
    return AAccessor.GetBorder(
        table->GetTablePropertiesSourceForCell(AAccessor.UseMask(), this, true, inside)->Borders());
  }
  if (exception->GetUse(AAccessor.UseInsideBorderMask()))
    return AAccessor.GetInsideBorder(exception->Borders());
  // The call sets the inside flag according to the holder it finds, and that flag must be used
  // with the same holder: it tells the accessor which of the two borders to read. For the table's
  // own properties it is true here, as false was passed for the border cell.
  const TdxTableProperties* source =
      table->GetTablePropertiesSourceForCell(AAccessor.UseMask(), this, false, inside);
  return AAccessor.GetTableBorder(source->Borders(), inside);
}

TdxBorderBase* TdxTableCell::GetActualLeftCellBorder() const {
  return GetActualCellBorder(TdxTableLeftBorderAccessor(), IsFirstCellInRow());
}

TdxBorderBase* TdxTableCell::GetActualRightCellBorder() const {
  return GetActualCellBorder(TdxTableRightBorderAccessor(), IsLastCellInRow());
}

// When a nested table begins its parent cell, its top line would lie against the parent's own, so
// an empty border is returned if double borders are to be avoided. This test comes before the
// search and overrides even a border set on the cell. The static cast requires the model to be a
// TdxDocumentModel.
TdxBorderBase* TdxTableCell::GetActualTopCellBorder() const {
  if (AvoidDoubleBorders() && IsFirstRowStartingParentCell())
    return static_cast<TdxDocumentModel*>(DocumentModel())->EmptyTopBorder();
  return GetActualCellBorder(TdxTableTopBorderAccessor(), IsFirstRow());
}

// The counterpart of the top border: the nested table must end its parent cell, which takes a
// closer look at the paragraphs after the table.
TdxBorderBase* TdxTableCell::GetActualBottomCellBorder() const {
  if (AvoidDoubleBorders() && IsLastRowEndingParentCell())
    return static_cast<TdxDocumentModel*>(DocumentModel())->EmptyBottomBorder();
  return GetActualCellBorder(TdxTableBottomBorderAccessor(), IsLastRow());
}

TdxAlphaColor TdxTableCell::GetActualBackgroundColor() const {
  // A solid pattern covers the cell with its foreground, so that color is what shows as the
  // background. A color of 0 counts as none and gives way to the table's own background color,
  // read without its flag.
  TdxAlphaColor color =
      Shading() == TdxShadingPattern::Solid ? ForegroundColor() : BackgroundColor();
  return color != 0 ? color : Table()->TableProperties()->BackgroundColor();
}

// The width that remains when the content takes no room, built from resolved margins and borders.
// For margins of 108 on each side and borders of 15 on each side the result is 246.
int32_t TdxTableCell::GetMinCellWidth() const {
  return GetActualLeftMargin()->Value() + GetActualRightMargin()->Value() +
         GetActualLeftCellBorder()->Width() + GetActualRightCellBorder()->Width();
}

std::unique_ptr<TdxMergedTableCellProperties>
TdxTableCell::GetParentMergedTableCellProperties() const {
  // Merges what the cell would inherit, nearest first: the cell style, the table style for this
  // place, the defaults. The cell's own properties are left out.
  std::unique_ptr<TdxMergedTableCellProperties> result =
      TableCellStyle()->GetMergedTableCellProperties();
  TdxTable* table = Table();
  const int32_t row = RowIndex();
  // The merged object from the table style is a temporary that lives until the end of this
  // statement, so Merge must not keep a reference to it.
  result->Merge(*table->TableStyle()->GetMergedTableCellProperties(
      table->GetRowTypeByIndex(row), table->GetColumnTypeByIndex(row, IndexInRow())));
  result->Merge(*Defaults(table).GetDefaultTableCellProperties());
  return result;
}

std::unique_ptr<TdxMergedCharacterProperties> TdxTableCell::GetMergedCharacterProperties() const {
  // Covers the cell style only. The part that comes from the table style is obtained through the
  // table's method of the same name, which needs the cell's place.
  return TableCellStyle()->GetMergedCharacterProperties();
}

std::unique_ptr<TdxMergedParagraphProperties> TdxTableCell::GetMergedParagraphProperties() const {
  return TableCellStyle()->GetMergedParagraphProperties();
}

bool TdxTableCell::IsFirstRowStartingParentCell() const {
  TdxTable* table = Table();
  TdxTableCell* parent = table ? table->ParentCell() : nullptr;
  // The nested table starts its parent cell when both begin with the same paragraph. The test uses
  // the row's first cell, so every cell of the first row gets the same answer. A table without a
  // parent cell gives false.
  return parent && IsFirstRow() && FRow->FirstCell() &&
         FRow->FirstCell()->StartParagraphIndex() == parent->StartParagraphIndex();
}

bool TdxTableCell::IsLastRowEndingParentCell() const {
  TdxTable* table = Table();
  TdxTableCell* parent = table ? table->ParentCell() : nullptr;
  if (!parent || !IsLastRow() || !FRow->LastCell())
    return false;
  const int32_t rowEnd = FRow->LastCell()->EndParagraphIndex();
  const int32_t parentEnd = parent->EndParagraphIndex();
  TdxPieceTable* pieceTable = PieceTable();
  // The parent cell must have exactly one paragraph after the nested table. With a row ending at
  // paragraph 7, a parent end of 8 goes on and 9 gives false. The range check keeps both lookups
  // below within the paragraph collection.
  if (parentEnd != rowEnd + 1 || !ValidParagraphs(pieceTable, rowEnd, parentEnd))
    return false;
  TdxSimpleParagraphCollection* paragraphs = pieceTable->Paragraphs();
  // That closing paragraph must also show nothing before its last run. If it ends with run 42 and
  // the next visible run after the table is 42, the table ends the cell; if run 41 is visible
  // text, 41 is below 42 and the answer is false.
  const int32_t nextVisible = pieceTable->VisibleTextFilter()->GetNextVisibleRunIndex(
      paragraphs->GetItem(rowEnd)->LastRunIndex());
  return nextVisible >= paragraphs->GetItem(parentEnd)->LastRunIndex();
}

// ---- Setters: the object's own properties ----

#define ZENDREL_OWN_SETTER(CLASS, TYPE, NAME, HOLDER)                                              \
  void CLASS::Set##NAME(TYPE AValue) {                                                             \
    HOLDER->Set##NAME(AValue);                                                                     \
  }
// Each setter writes to the object's own properties, while the getter of the same name resolves
// through styles and defaults. Writing back a value just read therefore turns an inherited value
// into a direct one, which later style changes no longer reach.
ZENDREL_OWN_SETTER(TdxTable, TdxRichEditTableLayoutType, TableLayout, FProperties)
ZENDREL_OWN_SETTER(TdxTable, TdxRichEditTableRowAlignment, TableAlignment, FProperties)
ZENDREL_OWN_SETTER(TdxTable, TdxRichEditTableLookTypes, TableLook, FProperties)
ZENDREL_OWN_SETTER(TdxTable, int32_t, TableStyleColBandSize, FProperties)
ZENDREL_OWN_SETTER(TdxTable, int32_t, TableStyleRowBandSize, FProperties)
ZENDREL_OWN_SETTER(TdxTable, bool, IsTableOverlap, FProperties)
ZENDREL_OWN_SETTER(TdxTable, TdxAlphaColor, BackgroundColor, FProperties)
ZENDREL_OWN_SETTER(TdxTableRow, bool, Header, FProperties)
ZENDREL_OWN_SETTER(TdxTableRow, bool, HideCellMark, FProperties)
ZENDREL_OWN_SETTER(TdxTableRow, bool, CantSplit, FProperties)
ZENDREL_OWN_SETTER(TdxTableRow, TdxRichEditTableRowAlignment, TableRowAlignment, FProperties)
ZENDREL_OWN_SETTER(TdxTableRow, int32_t, GridBefore, FProperties)
ZENDREL_OWN_SETTER(TdxTableRow, int32_t, GridAfter, FProperties)
ZENDREL_OWN_SETTER(TdxTableCell, bool, HideCellMark, FProperties)
ZENDREL_OWN_SETTER(TdxTableCell, bool, NoWrap, FProperties)
ZENDREL_OWN_SETTER(TdxTableCell, bool, FitText, FProperties)
ZENDREL_OWN_SETTER(TdxTableCell, TdxTextDirection, TextDirection, FProperties)
ZENDREL_OWN_SETTER(TdxTableCell, TdxVerticalAlignment, VerticalAlignment, FProperties)
ZENDREL_OWN_SETTER(TdxTableCell, TdxRichEditConditionalTableStyleFormattingTypes,
                   CellConditionalFormatting, FProperties)
ZENDREL_OWN_SETTER(TdxTableCell, TdxAlphaColor, BackgroundColor, FProperties)
ZENDREL_OWN_SETTER(TdxTableCell, TdxAlphaColor, ForegroundColor, FProperties)
ZENDREL_OWN_SETTER(TdxTableCell, TdxShadingPattern, Shading, FProperties)
#undef ZENDREL_OWN_SETTER

} // namespace zendrel
