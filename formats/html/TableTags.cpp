/*
 * Turns table markup into model tables. A tag object first gathers its attribute values, lays the
 * style's values over them, and on opening makes the table, row or cell from the result, so both
 * gathering steps must come before the opening. The importer's tag stack tells what encloses a
 * tag, and the shared tables helper holds the table being built. Closing works on the open tag
 * found in the stack by index, because the created flag, the start paragraph and the spans live
 * there. Cells are bound to their paragraphs only on closing, so open cells and rows close before
 * their table is finished.
 */
#include "formats/html/TableTags.h"

#include <algorithm>
#include <cmath>

#include "engine/formatting/ParagraphFormatting.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/ImportOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/html/HtmlImporter.h"
#include "formats/html/HtmlTablesImportHelper.h"
#include "platform/core/ReaderLimits.h"

namespace zendrel {

namespace {

// A caption does not count here, so the stack walks that use this test pass over an open caption.
bool IsCellTag(TdxHtmlTagNameID AId) {
  return AId == TdxHtmlTagNameID::TD || AId == TdxHtmlTagNameID::TH;
}

// A whole number of the attribute, saturated at AMax; 0 when unreadable.
int32_t ReadCount(const TdxAttribute* AAttribute, int32_t AMax) {
  // A missing attribute gives 0, just as an unreadable one does; the span readers raise both to 1.
  if (!AAttribute)
    return 0;
  // The sum is 64 bits wide so that ten times AMax plus a digit cannot overflow before it is cut.
  // With an AMax of 1000, "99999" runs through 9, 99, 999, 1000 and 1000.
  int64_t value = 0;
  size_t i = 0;
  const String& text = AAttribute->Value;
  while (i < text.size() && text[i] == u' ')
    ++i;
  const size_t first = i;
  // Reading stops at the first character that is no digit: "3px" gives 3, while "-2" has no
  // leading digit and gives 0.
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = std::min<int64_t>(value * 10 + (text[i] - u'0'), AMax);
  return i == first ? 0 : static_cast<int32_t>(value);
}

// A pixel height ("30", "30px"; a percentage reads as points), in model
// units; -1 when unreadable.
int32_t ReadHeight(TdxDocumentModel* AModel, const TdxAttribute* AAttribute) {
  if (!AAttribute)
    return -1;
  String text = AAttribute->Value;
  // The percent sign is replaced by a point unit, so "50%" is read as "50pt". A bare "30" becomes
  // "30px", which at 96 dpi is 22.5 points and rounds to 23 below.
  const bool percent = !text.empty() && text.back() == u'%';
  if (percent)
    text.pop_back();
  const TdxLengthValueParser parser(percent ? text + u"pt" : text + u"px", 96.0f);
  // The finite test has to come before the clamp: a NaN passes through std::clamp unchanged, and
  // std::lround has no defined result for it.
  if (!parser.Success() || parser.IsRelativeUnit() || !std::isfinite(parser.PointsValue()))
    return -1;
  // A negative height becomes 0, which the callers treat as no height, since they ask for a value
  // above 0. The upper bound keeps the rounded number well inside int32_t.
  const float points = std::clamp(parser.PointsValue(), 0.0f, 1.0e6f);
  return AModel->UnitConverter()->PointsToModelUnits(static_cast<int32_t>(std::lround(points)));
}

// The open tag of the stack entry at AIndex, as a tag of class T.
template <class T>
T& OpenTagAt(TdxHtmlImporter* AImporter, int32_t AIndex) {
  // The cast is unchecked: the entry at AIndex must be a T or derived from it, and AIndex must not
  // be negative. Cells use the common base TdxTableCellTag, which fits td, th and caption alike.
  return static_cast<T&>(*AImporter->TagsStack()[static_cast<size_t>(AIndex)].Tag);
}

// The nearest row tag below the top of the stack, or nil.
TdxTrTag* FindRowTag(TdxHtmlImporter* AImporter) {
  // The walk begins with the top entry itself. Testing i before it is decremented lets the
  // unsigned index reach 0 without wrapping, and an empty stack gives nil.
  const auto& stack = AImporter->TagsStack();
  for (size_t i = stack.size(); i-- > 0;) {
    const TdxHtmlTagNameID name = stack[i].Tag->Name();
    if (name == TdxHtmlTagNameID::TR)
      return static_cast<TdxTrTag*>(stack[i].Tag.get());
    // A table ends the search. Without this stop, a cell standing in a nested table with no row
    // tag would take the background and vertical alignment of the outer table's row.
    if (name == TdxHtmlTagNameID::Table)
      return nullptr;
  }
  return nullptr;
}

// Gives the innermost table tag even when that tag has made no model table, so callers also have
// to ask TableCreated().
TdxTableTag* FindTableTag(TdxHtmlImporter* AImporter) {
  const auto& stack = AImporter->TagsStack();
  for (size_t i = stack.size(); i-- > 0;)
    if (stack[i].Tag->Name() == TdxHtmlTagNameID::Table)
      return static_cast<TdxTableTag*>(stack[i].Tag.get());
  return nullptr;
}

// The text of a table starts without the paragraph values around it.
void ResetParagraphValues(TdxHtmlFormattingState& AState) {
  // -1 stands for "not set" where 0 would be a real value, such as a spacing of 0. The indents
  // have no such mark and go back to plain 0.
  AState.Alignment = -1;
  AState.SpacingBefore = -1;
  AState.SpacingAfter = -1;
  AState.OutlineLevel = 0;
  AState.Indent = 0;
  AState.LeftIndent = 0;
  AState.RightIndent = 0;
  AState.FirstLineIndent = 0;
  AState.LevelIndex = -1;
  AState.ListProperties = {};
  AState.NumberingListIndex = -1;
  AState.ListLevel = 0;
}

} // namespace

// ---- table ------------------------------------------------------------------

void TdxTableTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  TdxDocumentModel* model = DocumentModel();
  TdxDocumentModelUnitConverter* units = model->UnitConverter();
  // Starts from empty properties. Values then go in from weak to strong, each setter replacing the
  // one before: the alignment of the surrounding text, the import options, and last the tag's
  // attributes.
  FTableProperties = {};
  TdxHtmlBordersProperties& borders = FTableProperties.BordersProperties();
  // The outer borders get an explicit width of 0, which stays in place for a table without a
  // readable BORDER attribute.
  for (TdxHtmlBorderProperty* side :
       {&borders.TopBorder, &borders.LeftBorder, &borders.RightBorder, &borders.BottomBorder})
    side->SetWidth(0);
  // A table in centred or right-aligned text stands there.
  if (AState.Alignment == static_cast<int8_t>(TdxRichEditParagraphAlignment::Center))
    FTableProperties.SetTableAlignment(TdxRichEditTableRowAlignment::Center);
  else if (AState.Alignment == static_cast<int8_t>(TdxRichEditParagraphAlignment::Right))
    FTableProperties.SetTableAlignment(TdxRichEditTableRowAlignment::Right);
  if (TdxHtmlDocumentImporterOptions* options = Importer()->HtmlOptions()) {
    // A default of 0 or less leaves the property unset instead of storing a zero width.
    if (options->DefaultTableCellSpacing() > 0)
      FTableProperties.SetCellSpacing(
          {TdxWidthUnitType::ModelUnits,
           units->TwipsToModelUnits(options->DefaultTableCellSpacing())});
    if (options->DefaultTableCellMargin() > 0)
      FTableProperties.SetCellMargins(
          {TdxWidthUnitType::ModelUnits,
           units->TwipsToModelUnits(options->DefaultTableCellMargin())});
  }
  if (const TdxAttribute* align = FindAttribute(u"ALIGN")) {
    TdxRichEditTableRowAlignment alignment;
    if (ImportAlignment(align->Value, alignment))
      FTableProperties.SetTableAlignment(alignment);
  }
  if (const TdxAttribute* background = FindAttribute(u"BGCOLOR")) {
    // 0 means the text did not read as a colour, and the background then stays unset. Opaque black
    // is 0xFF000000 and so is not mistaken for it.
    const TdxAlphaColor color = ImportColor(units, background->Value);
    if (color != 0)
      FTableProperties.SetBackgroundColor(color);
  }
  if (const TdxAttribute* border = FindAttribute(u"BORDER")) {
    ImportBordersWidths(units, border->Value, borders);
    // The top side speaks for the whole table: a BORDER of "1" gives all four sides a width and
    // turns on the inner borders, while "0 2" leaves the top at 0 and so the inner borders off.
    if (borders.TopBorder.Width() > 0) {
      FTableProperties.SetSetInnerBorders(true);
      if (!borders.TopBorder.UseLineStyle())
        for (TdxHtmlBorderProperty* side :
             {&borders.TopBorder, &borders.LeftBorder, &borders.RightBorder, &borders.BottomBorder})
          side->SetLineStyle(TdxBorderLineStyle::Single);
    }
  }
  if (const TdxAttribute* color = FindAttribute(u"BORDERCOLOR"))
    ImportBordersColors(units, color->Value, borders);
  // One reader for the three width attributes, with the setter passed as a member pointer. A value
  // that does not read leaves what the options set before, so a bad CELLPADDING keeps the default
  // cell margin.
  const auto width = [&](StringView AName, auto ASet) {
    if (const TdxAttribute* attribute = FindAttribute(AName)) {
      const TdxHtmlWidthUnit value = ConvertPixelsValueToWidthUnitInfo(units, attribute->Value);
      if (value.Type != TdxWidthUnitType::Nil && value.Value >= 0)
        (FTableProperties.*ASet)(value);
    }
  };
  width(u"CELLPADDING", &TdxHtmlTableProperties::SetCellMargins);
  width(u"CELLSPACING", &TdxHtmlTableProperties::SetCellSpacing);
  width(u"WIDTH", &TdxHtmlTableProperties::SetWidth);
  // This must stay last: the alignment of the surrounding text was needed above to place the
  // table, and an earlier reset would have wiped it.
  ResetParagraphValues(AState);
}

void TdxTableTag::ApplyCssRecords(TdxCssProperties& AProperties,
                                  const TdxHtmlRelativeSize& ARelative) {
  // Both merges have to run before FTableProperties is assigned below, because they still need the
  // borders read from the attributes. The joined result is put back after that assignment.
  const TdxHtmlBordersProperties borders =
      AProperties.BordersProperties().MergeWith(FTableProperties.BordersProperties());
  const TdxHtmlBordersProperties tableBorders =
      AProperties.TableProperties().BordersProperties().MergeWith(borders);
  FTableProperties = *AProperties.TableProperties().MergeWith(FTableProperties);
  FTableProperties.BordersProperties() = tableBorders;
  // A width relative to the text or its container is kept apart from the style's own table
  // properties, so it is set last and replaces whatever width the merge gave.
  if (ARelative.Width.Type != TdxWidthUnitType::Nil)
    FTableProperties.SetWidth(ARelative.Width);
}

TdxTableCell* TdxTableTag::FindParentCell() {
  TdxHtmlImporter* importer = Importer();
  TdxHtmlTablesImportHelper* helper = importer->TablesImportHelper();
  // An outermost table has no parent cell, and neither has one whose outer table still has no
  // rows.
  if (!helper->IsInTable() || helper->Table()->Rows().Count() == 0)
    return nullptr;
  // The table's own entry must already be on the stack: with an empty stack, size() - 1 would wrap
  // to a huge index.
  const auto& stack = importer->TagsStack();
  // Below the table's own entry, the top one.
  for (size_t i = stack.size() - 1; i-- > 0;) {
    // Cells are only ever appended to the last row, so the nearest open cell is taken to be the
    // last cell of that row.
    const TdxHtmlTagNameID name = stack[i].Tag->Name();
    if (IsCellTag(name))
      return helper->Table()->LastRow()->Cells().Last();
    if (name == TdxHtmlTagNameID::TR) {
      // A table right inside a row: a cell of its own holds it.
      RefPtr<TdxTag> element(new TdxTag(TdxHtmlElementType::OpenTag));
      element->SetNameID(TdxHtmlTagNameID::TD);
      auto cell = std::make_unique<TdxTdTag>(importer);
      cell->SetElement(*element, TdxHtmlTagNameID::TD);
      // The plain pointer is taken before the move, since the unique_ptr is empty afterwards. The
      // stack owns the tag from then on.
      TdxTdTag* implicit = cell.get();
      importer->InsertOpenTag(i + 1, std::move(cell));
      implicit->OpenTagProcessCore();
      return helper->Table()->LastRow()->Cells().Last();
    }
    if (name == TdxHtmlTagNameID::Table)
      return nullptr;
  }
  return nullptr;
}

void TdxTableTag::OpenTagProcessCore() {
  TdxHtmlImporter* importer = Importer();
  TdxHtmlTablesImportHelper* helper = importer->TablesImportHelper();
  // When nothing is made here, FTableCreated stays false. That flag later keeps rows and cells
  // from being made for this tag and keeps the close from finishing a table that does not exist.
  if (!helper->TablesAllowed() || importer->Current().Hidden)
    return;
  const auto& stack = importer->TagsStack();
  for (size_t i = stack.size() - 1; i-- > 0;) {
    const TdxHtmlTagNameID name = stack[i].Tag->Name();
    if (IsCellTag(name) || name == TdxHtmlTagNameID::TR)
      break;
    // A table right inside a table is not made: its rows go to the outer
    // one.
    if (name == TdxHtmlTagNameID::Table)
      return;
  }
  // The lookup reads the helper's current table, which must still be the outer one, so it has to
  // run before CreateTable.
  TdxTableCell* parent = FindParentCell();
  importer->StartTableParagraph();
  TdxTable* table = helper->CreateTable(parent);
  // The model table gets its properties here, after attributes and style were gathered. The tag
  // keeps its copy as well, because cells read the table's background from it when they are made.
  FTableProperties.ApplyPropertiesToTable(table->TableProperties());
  FTableCreated = true;
}

void TdxTableTag::BeforeDeleteTagFromStack(int32_t AIndexOfDeletedTag) {
  if (AIndexOfDeletedTag < 0)
    return;
  // The object running this method may belong to the closing markup, so the flag is read from the
  // open tag in the stack.
  TdxTableTag& open = OpenTagAt<TdxTableTag>(Importer(), AIndexOfDeletedTag);
  TdxHtmlTablesImportHelper* helper = Importer()->TablesImportHelper();
  if (!open.FTableCreated || !helper->IsInTable())
    return;
  // Cleared before finishing, so that a second call for the same tag cannot finish another table,
  // such as the one around it.
  open.FTableCreated = false;
  helper->FinalizeTableCreation();
  Importer()->TableFinished();
}

void TdxTableTag::DeleteOldOpenTag() {
  // Acts only for an element that is not an opening one; a nested table that opens must leave the
  // row and cell around it open.
  if (ElementType() == TdxHtmlElementType::OpenTag)
    return;
  TdxHtmlImporter* importer = Importer();
  const auto& stack = importer->TagsStack();
  // Goes down from the top, so inner cells close before the row that holds them, and closing an
  // entry does not shift those still to be visited. The nearest table entry ends the walk and
  // keeps outer rows untouched.
  for (size_t i = stack.size(); i-- > 0;) {
    const TdxHtmlTagNameID name = stack[i].Tag->Name();
    if (name == TdxHtmlTagNameID::Table)
      return;
    if (IsCellTag(name) || name == TdxHtmlTagNameID::TR)
      importer->CloseUnClosedTag(*stack[i].Tag, i);
  }
}

// ---- tr ---------------------------------------------------------------------

void TdxTrTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  ApplyAlignmentAttribute(u"ALIGN", AState);
  if (const TdxAttribute* background = FindAttribute(u"BGCOLOR"))
    FRowProperties.SetBackgroundColor(GetColorValue(background->Value));
  if (const TdxAttribute* valign = FindAttribute(u"VALIGN"))
    FRowProperties.SetVerticalAlignment(ReadVerticalAlignment(valign->Value));
  // A missing, unreadable or zero height changes nothing, and a height already held gives way only
  // to a larger one. The result is a least height, so the content can still make the row taller.
  const int32_t height = ReadHeight(DocumentModel(), FindAttribute(u"HEIGHT"));
  if (height > 0 && (!FRowProperties.UseHeight() || height > FRowProperties.Height().Value))
    FRowProperties.SetHeight({height, TdxHeightUnitType::Minimum});
}

void TdxTrTag::ApplyCssRecords(TdxCssProperties& AProperties,
                               const TdxHtmlRelativeSize& ARelative) {
  FRowProperties = *AProperties.RowProperties().MergeWith(FRowProperties);
  // A height of the text's size; one in percent has nothing to be of.
  if (ARelative.Height.Type == TdxWidthUnitType::ModelUnits)
    FRowProperties.SetHeight({ARelative.Height.Value, TdxHeightUnitType::Minimum});
  // A style's background is held among the cell properties even when the style belongs to a row.
  // It is copied to the row's properties, from where InitializeCellProperties hands it to cells
  // without a colour of their own.
  const TdxTableCellProperties* cell = AProperties.FindCellProperties();
  if (cell && cell->GetUse(TdxTableCellPropertiesOptions::MaskUseBackgroundColor))
    FRowProperties.SetBackgroundColor(cell->BackgroundColor());
}

void TdxTrTag::OpenTagProcessCore() {
  TdxHtmlTablesImportHelper* helper = Importer()->TablesImportHelper();
  // The innermost table tag must have made its table. The tag of a hidden table stays without one,
  // and its rows must not end up in a table further out.
  TdxTableTag* table = FindTableTag(Importer());
  if (!helper->TablesAllowed() || !helper->IsInTable() || !table || !table->TableCreated())
    return;
  TdxTableRow* row = helper->CreateNewRowOrGetLastEmpty();
  // Set while the row is being opened, before its new cells arrive: RaiseRowHeight compares the
  // height of each with the one stored here.
  FRowProperties.ApplyPropertiesToRow(row->Properties());
}

void TdxTrTag::DeleteOldOpenTag() {
  // Only an opening tr closes its predecessor. The walk closes cells first, then one row, and
  // stops; a table entry met earlier ends it, so the row that holds a nested table stays open.
  if (ElementType() != TdxHtmlElementType::OpenTag)
    return;
  TdxHtmlImporter* importer = Importer();
  const auto& stack = importer->TagsStack();
  for (size_t i = stack.size(); i-- > 0;) {
    const TdxHtmlTagNameID name = stack[i].Tag->Name();
    if (name == TdxHtmlTagNameID::Table)
      return;
    if (IsCellTag(name)) {
      importer->CloseUnClosedTag(*stack[i].Tag, i);
    } else if (name == TdxHtmlTagNameID::TR) {
      importer->CloseUnClosedTag(*stack[i].Tag, i);
      return;
    }
  }
}

// ---- cells ------------------------------------------------------------------

bool TdxTableCellTag::TablesDisabled() const {
  // True when no cell can be made: tables are switched off, none is being built, or the innermost
  // table tag has not made one.
  TdxHtmlTablesImportHelper* helper = Importer()->TablesImportHelper();
  if (!helper->TablesAllowed() || !helper->IsInTable())
    return true;
  const TdxTableTag* table = FindTableTag(Importer());
  return !table || !table->TableCreated();
}

void TdxTableCellTag::OpenTagProcessCore() {
  if (TablesDisabled() || Importer()->Current().Hidden)
    return;
  TdxHtmlTablesImportHelper* helper = Importer()->TablesImportHelper();
  const int32_t paragraph = Importer()->StartCellParagraph();
  TdxTableCell* cell = CreateTableCell();
  // Without a cell FCellCreated stays false, and the close then binds no paragraphs.
  if (!cell)
    return;
  // Kept in the tag because the close needs the same start to bind the cell's range of paragraphs.
  FStartParagraphIndex = helper->FindStartParagraphIndexForCell(paragraph);
  cell->SetStartParagraphIndex(FStartParagraphIndex);
  FCellCreated = true;
}

// Captions keep this empty default and so leave the first row's spans alone; td and th override
// it.
void TdxTableCellTag::CellClosed(TdxTableCellTag&) {}

void TdxTableCellTag::BeforeDeleteTagFromStack(int32_t AIndexOfDeletedTag) {
  // A negative index names no open entry, and the cast to size_t below would turn it into a huge
  // one.
  if (AIndexOfDeletedTag < 0)
    return;
  TdxHtmlImporter* importer = Importer();
  // What the cell holds ends inside it: the tags above close first.
  while (importer->TagsStack().size() > static_cast<size_t>(AIndexOfDeletedTag) + 1) {
    // With the cell at index 4 and seven entries, 6 and 5 are closed and the loop ends at a size
    // of 5. Each pass must really remove the top entry, or the loop would not end.
    const size_t top = importer->TagsStack().size() - 1;
    importer->CloseUnClosedTag(*importer->TagsStack()[top].Tag, top);
  }
  TdxTableCellTag& open = OpenTagAt<TdxTableCellTag>(importer, AIndexOfDeletedTag);
  TdxHtmlTablesImportHelper* helper = importer->TablesImportHelper();
  // The cell being closed is taken to be the last one of the last row in the helper's table. That
  // relies on nested tables having been closed by the loop above, so that the helper is back at
  // the cell's own table.
  if (!open.FCellCreated || !helper->IsInTable() || helper->Table()->Rows().Count() == 0)
    return;
  open.FCellCreated = false;
  const int32_t end = importer->EndCellParagraph(open.FStartParagraphIndex);
  helper->InitializeTableCell(helper->Table()->LastRow()->Cells().Last(), open.FStartParagraphIndex,
                              end);
  // The call goes to the open tag, so its class picks the override and the spans are those of the
  // opening markup.
  open.CellClosed(open);
}

void TdxTdTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  TdxDocumentModel* model = DocumentModel();
  TdxDocumentModelUnitConverter* units = model->UnitConverter();
  ApplyAlignmentAttribute(u"ALIGN", AState);
  // Spans of 0 and 1 are no spans; huge ones are capped.
  FRowSpan = std::max(ReadCount(FindAttribute(u"ROWSPAN"), ReaderLimits::HtmlRowSpan), 1);
  FColumnSpan = std::max(ReadCount(FindAttribute(u"COLSPAN"), ReaderLimits::TableSpan), 1);
  FNoWrap = FindAttribute(u"NOWRAP") != nullptr;
  if (const TdxAttribute* width = FindAttribute(u"WIDTH"))
    FWidth = ConvertPixelsValueToWidthUnitInfo(units, width->Value);
  // Whatever the value says, it counts as set: ReadVerticalAlignment turns an unknown word into
  // Top, and the row's alignment is then not asked for.
  if (const TdxAttribute* valign = FindAttribute(u"VALIGN")) {
    FUseVerticalAlignment = true;
    FVerticalAlignment = ReadVerticalAlignment(valign->Value);
  }
  if (const TdxAttribute* background = FindAttribute(u"BGCOLOR")) {
    FUseBackColor = true;
    FBackColor = GetColorValue(background->Value);
  }
  if (const TdxAttribute* color = FindAttribute(u"BORDERCOLOR")) {
    FUseBorderColor = true;
    FBorderColor = GetColorValue(color->Value);
  }
  FHeight = ReadHeight(model, FindAttribute(u"HEIGHT"));
}

void TdxTdTag::ApplyCssRecords(TdxCssProperties& AProperties,
                               const TdxHtmlRelativeSize& ARelative) {
  // May be nil when the style has no cell properties, hence the test before each use. A height
  // from the style comes with the row properties instead, and one relative to the text replaces
  // it.
  const TdxTableCellProperties* cell = AProperties.FindCellProperties();
  // The style's width and height over the attributes.
  if (AProperties.RowProperties().UseHeight())
    FHeight = AProperties.RowProperties().Height().Value;
  if (ARelative.Height.Type == TdxWidthUnitType::ModelUnits)
    FHeight = ARelative.Height.Value;
  if (ARelative.Width.Type != TdxWidthUnitType::Nil)
    FWidth = ARelative.Width;
  else if (cell && cell->GetUse(TdxTableCellPropertiesOptions::MaskUsePreferredWidth))
    FWidth = {cell->PreferredWidth()->Type(), cell->PreferredWidth()->Value()};
  if (cell && cell->GetUse(TdxTableCellPropertiesOptions::MaskUseBackgroundColor)) {
    FUseBackColor = true;
    FBackColor = cell->BackgroundColor();
  }
  if (cell && cell->GetUse(TdxTableCellPropertiesOptions::MaskUseVerticalAlignment)) {
    FUseVerticalAlignment = true;
    FVerticalAlignment = cell->VerticalAlignment();
  }
  FCssBorders = AProperties.BordersProperties().MergeWith(FCssBorders);
  // Padding: each side the style sets, over what an earlier rule set.
  if (cell) {
    // The order top, left, right, bottom is shared by the two arrays here, by FCssMargins and by
    // the sides in InitializeCellProperties. A change in one place must be made in all of them, or
    // paddings land on the wrong side.
    const TdxCellMargins* margins = cell->CellMargins();
    const bool uses[] = {cell->UseTopMargin(), cell->UseLeftMargin(), cell->UseRightMargin(),
                         cell->UseBottomMargin()};
    const TdxMarginUnitBase* sides[] = {margins->Top(), margins->Left(), margins->Right(),
                                        margins->Bottom()};
    for (size_t i = 0; i < 4; ++i)
      if (uses[i])
        FCssMargins[i] = {sides[i]->Type(), sides[i]->Value()};
  }
}

void TdxTdTag::InitializeCellProperties(TdxTableCell* ACell) {
  TdxTableCellProperties* properties = ACell->Properties();
  // Pairs with the EndInit at the end, so no return may be added in between. The method looks up
  // the row and table in the tag stack, which means the cell's tag must still be in place there.
  properties->BeginInit();
  if (FColumnSpan > 1)
    ACell->SetColumnSpan(FColumnSpan);
  // Only marks the cell as the start of a vertical merge. The number of rows goes to the helper's
  // span collections through CreateTableCell and CellClosed.
  if (FRowSpan > 1)
    ACell->SetVerticalMerging(TdxMergingState::Restart);
  if (FNoWrap)
    properties->SetNoWrap(true);
  if (FWidth.Type != TdxWidthUnitType::Nil) {
    properties->PreferredWidth()->SetType(FWidth.Type);
    properties->PreferredWidth()->SetValue(FWidth.Value);
  } else {
    properties->PreferredWidth()->SetType(TdxWidthUnitType::Auto);
  }
  // BORDERCOLOR goes in before the style's borders, so a border colour from the style replaces it.
  if (FUseBorderColor)
    for (TdxBorderBase* side : {static_cast<TdxBorderBase*>(properties->Borders()->TopBorder()),
                                static_cast<TdxBorderBase*>(properties->Borders()->LeftBorder()),
                                static_cast<TdxBorderBase*>(properties->Borders()->RightBorder()),
                                static_cast<TdxBorderBase*>(properties->Borders()->BottomBorder())})
      side->SetColor(FBorderColor);
  FCssBorders.TopBorder.Apply(properties->Borders()->TopBorder());
  FCssBorders.LeftBorder.Apply(properties->Borders()->LeftBorder());
  FCssBorders.RightBorder.Apply(properties->Borders()->RightBorder());
  FCssBorders.BottomBorder.Apply(properties->Borders()->BottomBorder());
  // Nil for a cell without a row tag of its own; the background and alignment steps below then do
  // without the row.
  TdxTrTag* row = FindRowTag(Importer());
  if (FUseBackColor) {
    properties->SetBackgroundColor(FBackColor);
  } else {
    // The row's background over the table's.
    if (const TdxTableTag* table = FindTableTag(Importer()))
      table->TableProperties().ApplyBackgroundColorToCell(properties);
    if (row)
      row->RowProperties().ApplyBackgroundColorToCell(properties);
  }
  if (FUseVerticalAlignment)
    properties->SetVerticalAlignment(FVerticalAlignment);
  else if (row && row->RowProperties().UseVerticalAlignment())
    row->RowProperties().ApplyVerticalAlignmentToCell(properties);
  else
    properties->SetVerticalAlignment(TdxVerticalAlignment::Center);
  // The cell's own padding; the sides it does not set are the table's
  // (cellpadding).
  TdxCellMargins* margins = properties->CellMargins();
  TdxMarginUnitBase* sides[] = {margins->Top(), margins->Left(), margins->Right(),
                                margins->Bottom()};
  // A style that sets just the left padding fills only index 1, and the other three margins are
  // not touched.
  for (size_t i = 0; i < 4; ++i)
    if (FCssMargins[i].Type != TdxWidthUnitType::Nil) {
      sides[i]->SetType(FCssMargins[i].Type);
      sides[i]->SetValue(FCssMargins[i].Value);
    }
  properties->EndInit();
}

TdxTableCell* TdxTdTag::CreateTableCell() {
  TdxHtmlTablesImportHelper* helper = Importer()->TablesImportHelper();
  TdxTable* table = helper->Table();
  // A cell may come before any row, as when td stands right inside the table, so a row is made for
  // it.
  if (table->Rows().Count() == 0)
    helper->CreateNewRow();
  TdxTableCell* cell = table->LastRow()->AddCell();
  InitializeCellProperties(cell);
  RaiseRowHeight(cell);
  TdxHtmlImportedTableInfo* info = helper->TableInfo();
  // Each caption has a row of its own, so the first ordinary row is the one after them: row 1
  // without a caption, row 2 with one.
  if (table->Rows().Count() == static_cast<int32_t>(info->TableCaption().size()) + 1) {
    helper->AddCellToSpanCollection(FRowSpan, FColumnSpan);
    // Adds up the first row's column spans for the captions: cells spanning 2 and 3 columns add 5.
    // The sum is capped like a single span.
    info->SetCaptionColSpan(
        std::min(info->CaptionColSpan() + FColumnSpan, ReaderLimits::TableSpan));
  } else if (static_cast<int32_t>(info->CellsRowSpanCollection().size()) <
             info->ColumnIndex() + FColumnSpan) {
    // A later row can be wider than the columns known so far: with 3 entries, a ColumnIndex of 2
    // and a span of 2 need 4, so the collection grows.
    helper->ExpandSpanCollection(FRowSpan, FColumnSpan);
  }
  return cell;
}

// A cell's height is a least height of its row: the row is as tall as its
// tallest cell asks, and an exact height stays. The rows a cell spans share
// its height when the table is whole.
void TdxTdTag::RaiseRowHeight(TdxTableCell* ACell) const {
  // A spanning cell must not raise its first row alone, so its height is only noted here under the
  // cell.
  if (FHeight > 0 && FRowSpan > 1) {
    Importer()->TablesImportHelper()->TableInfo()->SpanningCellHeights()[ACell] = FHeight;
    return;
  }
  // A row with a least height of 400 stays as it is for a cell of 300 and rises to 400's place
  // only for more, so a cell of 500 makes it 500.
  const TdxRowHeight* height = ACell->Row()->Properties()->Height();
  if (FHeight <= 0 || height->Type() == TdxHeightUnitType::Exact ||
      (height->Type() == TdxHeightUnitType::Minimum && height->Value() >= FHeight))
    return;
  TdxHtmlTableRowProperties raised;
  raised.SetHeight({FHeight, TdxHeightUnitType::Minimum});
  raised.ApplyPropertiesToRow(ACell->Row()->Properties());
}

void TdxTdTag::CellClosed(TdxTableCellTag& AOpenTag) {
  // The unchecked cast holds because the caller passes the very tag it calls this method on, which
  // is a td or th.
  auto& open = static_cast<TdxTdTag&>(AOpenTag);
  Importer()->TablesImportHelper()->UpdateFirstRowSpanCollection(open.FRowSpan, open.FColumnSpan);
}

void TdxTdTag::DeleteOldOpenTag() {
  if (ElementType() != TdxHtmlElementType::OpenTag)
    return;
  TdxHtmlImporter* importer = Importer();
  const auto& stack = importer->TagsStack();
  // Closes one open cell at most. A row or table met first ends the walk, so a cell in a nested
  // table does not close the outer cell around it.
  for (size_t i = stack.size(); i-- > 0;) {
    const TdxHtmlTagNameID name = stack[i].Tag->Name();
    if (name == TdxHtmlTagNameID::Table || name == TdxHtmlTagNameID::TR)
      return;
    if (IsCellTag(name)) {
      importer->CloseUnClosedTag(*stack[i].Tag, i);
      return;
    }
  }
}

// With html, body, table, tr, td and b on the stack the result is 3, the place of tr. Without a
// row it is 0, which allows the whole stack.
int32_t TdxTdTag::GetStartIndexAllowedSearchScope() const {
  const auto& stack = Importer()->TagsStack();
  for (size_t i = stack.size(); i-- > 0;)
    if (stack[i].Tag->Name() == TdxHtmlTagNameID::TR)
      return static_cast<int32_t>(i);
  return 0;
}

// On failure the side keeps the width it had and false is returned, so callers can tell a bad
// value from a width of 0.
bool TdxTdTag::ImportBorderWidth(TdxDocumentModelUnitConverter* AUnitConverter, StringView AValue,
                                 TdxHtmlBorderProperty& ABorder) {
  const TdxHtmlWidthUnit width = ImportBorderWidthCore(AUnitConverter, AValue);
  if (width.Type == TdxWidthUnitType::Nil)
    return false;
  ABorder.SetWidth(width.Value);
  return true;
}

bool TdxTdTag::ImportBorderColor(TdxDocumentModelUnitConverter* AUnitConverter, StringView AValue,
                                 TdxHtmlBorderProperty& ABorder) {
  const TdxAlphaColor color = ImportColor(AUnitConverter, AValue);
  if (color == 0)
    return false;
  ABorder.SetColor(color);
  return true;
}

void TdxThTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  // The base call comes first: it reads ALIGN into the same state, and the centring below has to
  // replace it.
  TdxTdTag::ApplyTagProperties(AState);
  AState.Bold = true;
  AState.Alignment = static_cast<int8_t>(TdxRichEditParagraphAlignment::Center);
}

void TdxCaptionTag::ApplyTagProperties(TdxHtmlFormattingState& AState) {
  // No attribute is read here, so an ALIGN on a caption has no effect on its text.
  AState.Bold = true;
  AState.Alignment = static_cast<int8_t>(TdxRichEditParagraphAlignment::Center);
}

TdxTableCell* TdxCaptionTag::CreateTableCell() {
  TdxHtmlTablesImportHelper* helper = Importer()->TablesImportHelper();
  TdxTableRow* row = helper->CreateNewRowOrGetLastEmpty();
  TdxTableCell* cell = row->AddCell();
  TdxTableCellProperties* properties = cell->Properties();
  properties->BeginInit();
  for (TdxBorderBase* side : {static_cast<TdxBorderBase*>(properties->Borders()->TopBorder()),
                              static_cast<TdxBorderBase*>(properties->Borders()->LeftBorder()),
                              static_cast<TdxBorderBase*>(properties->Borders()->RightBorder()),
                              static_cast<TdxBorderBase*>(properties->Borders()->BottomBorder())})
    side->SetStyle(TdxBorderLineStyle::None);
  // Sized by its content as any cell without a width, so that a saved and
  // read back caption (a cell then) is the same cell.
  properties->PreferredWidth()->SetType(TdxWidthUnitType::Auto);
  properties->EndInit();
  TdxHtmlImportedTableInfo* info = helper->TableInfo();
  // The sum covers the cells of the first row made so far, so a caption standing after that row
  // can take its span at once.
  if (info->CaptionColSpan() > 0)
    cell->SetColumnSpan(info->CaptionColSpan());
  // The list's size is what TdxTdTag::CreateTableCell uses to recognise the first ordinary row, so
  // each caption must be entered.
  info->TableCaption().push_back(cell);
  return cell;
}

} // namespace zendrel
