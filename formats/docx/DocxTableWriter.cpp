// Tables: tbl with its properties and its column grid, rows with their
// property exceptions and row properties, cells with their properties, and
// the writers of widths, borders, margins, shading, floating position and
// table look that the table styles share.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/UnitInfo.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentModel.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TableGrid.h"
#include "engine/tables/TableGridCalculator.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableWidthsCalculator.h"
#include "engine/units/UnitConverter.h"
#include "formats/docx/WordProcessingMLBaseExporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Looks AKey up and, when the table does not list it, takes the entry of AFallback instead.
// AFallback must therefore be a key the table holds; callers pass the value that is harmless to
// assume, such as Left or Autofit.
template <class T>
TdxWordProcessingMLValue TableValueOr(const TdxMLDictionary<T>& ATable, T AKey, T AFallback) {
  TdxWordProcessingMLValue value;
  // TryGetValue keeps an unlisted key from going through operator[], which is used for the
  // fallback key alone.
  if (!ATable.TryGetValue(AKey, value))
    value = ATable[AFallback];
  return value;
}

// Both tests are needed: a width of 0 with a real type is an explicit zero and must still be
// written, while type Nil with value 0 means that nothing was set.
bool IsEmptyWidth(const TdxWidthUnit& AWidth) {
  return AWidth.Type() == TdxWidthUnitType::Nil && AWidth.Value() == 0;
}

// One side that is set is enough. ExportCellMargins skips the empty sides by itself, so this test
// only prevents an element without children.
bool HasMargins(const TdxCellMargins& AMargins) {
  return !IsEmptyWidth(*AMargins.Top()) || !IsEmptyWidth(*AMargins.Left()) ||
         !IsEmptyWidth(*AMargins.Right()) || !IsEmptyWidth(*AMargins.Bottom());
}

// Style None passes this test on purpose of the caller's output: a used border of style None says
// "no line here" and has to reach the file, whereas Nil says nothing.
bool CountsAsBorder(bool AUse, const TdxBorderBase* ABorder) {
  return AUse && ABorder->Style() != TdxBorderLineStyle::Nil;
}

// Shared by ExportTableBorders and ExportTablePropertiesException, so both agree on whether a
// tblBorders element will appear.
bool HasTableBorders(const TdxBordersBase& AB) {
  return CountsAsBorder(AB.UseTopBorder(), AB.TopBorder()) ||
         CountsAsBorder(AB.UseLeftBorder(), AB.LeftBorder()) ||
         CountsAsBorder(AB.UseBottomBorder(), AB.BottomBorder()) ||
         CountsAsBorder(AB.UseRightBorder(), AB.RightBorder()) ||
         CountsAsBorder(AB.UseInsideHorizontalBorder(), AB.InsideHorizontalBorder()) ||
         CountsAsBorder(AB.UseInsideVerticalBorder(), AB.InsideVerticalBorder());
}

} // namespace

// ---- Tables, rows and cells ------------------------------------------------

int32_t TdxWordProcessingMLBaseExporter::ExportTable(TdxTableInfo& ATableInfo) {
  // The element spans the whole scope, so the properties, the grid and the rows that the base
  // class walks through at the end all land inside tbl.
  TElement table(*this, u"tbl");
  TdxTable* model = ATableInfo.Table();
  // tblPr is a required child of tbl, hence the empty element when there is neither a property in
  // use nor a style. Style index 0 counts as no style.
  if (model->TableProperties()->UseValue() != 0 || model->StyleIndex() > 0)
    ExportTableProperties(model);
  else
    WriteWpEmptyElement(u"tblPr");
  // The format wants the grid after tblPr and before the first row, so it cannot be moved behind
  // the base call.
  ExportTableGrid(model);
  return TdxDocumentModelExporter::ExportTable(ATableInfo);
}

// Readers that size columns by the grid collapse a table whose grid is
// empty. The grid is the one the table's cells' widths and spans give,
// worked out as the rich-text writer works out its cell edges, so that the
// save keeps the columns the window shows. Edges are rounded, not widths,
// so that rounding does not add up along a row.
void TdxWordProcessingMLBaseExporter::ExportTableGrid(TdxTable* ATable) {
  // Automatic and percent widths share out the text width of the section
  // the table is in, as the window lays them out.
  TdxDocumentModelTwipsToLayoutTwipsConverter converter;
  const TdxSectionCollection& sections = *DocumentModel()->Sections();
  const int32_t sectionIndex =
      DocumentModel()->LookupSectionIndexByParagraphIndex(ATable->StartParagraphIndex());
  // An index below 0 takes the first section and one past the end takes the last. The inner max
  // keeps the upper bound from dropping below 0, which std::clamp does not allow.
  const TdxSection* section =
      sections.GetItem(std::clamp(sectionIndex, 0, std::max(sections.Count() - 1, 0)));
  // For example, a page 12240 wide with margins of 1440 on both sides gives 9360. Margins that use
  // up the page leave 1, so the calculators get a positive width.
  const int32_t textWidth = std::max(
      section->Page()->Width() - section->Margins()->Left() - section->Margins()->Right(), 1);
  // The cache is handed over by address and the calculators refer to one another by pointer, so
  // the order of these declarations matters: each object is destroyed before the one it points to.
  TdxCellContentWidthsCache contentWidths;
  TdxRtfTableWidthsCalculator widths(&converter, textWidth);
  widths.SetContentWidthsCache(&contentWidths);
  TdxTableGridCalculator calculator(&widths, textWidth, false, false);
  const TdxTableGrid* grid = calculator.CalculateTableGrid(ATable, textWidth);
  const int32_t count = grid->Columns().Count();
  // A column is automatic when no cell over it has a width of its own.
  std::vector<bool> sized(static_cast<size_t>(count), false);
  // Narrower than the list above: a percent width makes a column sized but not in twips, and the
  // margins are taken out only for the columns marked here.
  std::vector<bool> inTwips(static_cast<size_t>(count), false);
  for (int32_t r = 0; r < ATable->Rows().Count(); ++r) {
    const TdxTableRow& row = *ATable->Rows()[r];
    // The grid columns a row skips at its start belong to no cell, so the first cell begins after
    // them. With GridBefore 2, it covers column 2, counted from 0.
    int32_t column = std::max(row.Properties()->GridBefore(), 0);
    for (int32_t i = 0; i < row.Cells().Count() && column < count; ++i) {
      const TdxTableCellProperties& cell = *row.Cells()[i]->Properties();
      const TdxWidthUnitType type = cell.PreferredWidth()->Type();
      // A width of 0, or one of another type, leaves the cell automatic even if the cell has a
      // preferred width object.
      const bool hasWidth =
          cell.PreferredWidth()->Value() > 0 &&
          (type == TdxWidthUnitType::ModelUnits || type == TdxWidthUnitType::FiftiethsOfPercent);
      // A span below 1 counts as 1, and a span that runs past the grid is cut off. In a grid of 4
      // columns, a cell at column 2 with span 3 ends at 4 and marks columns 2 and 3.
      const int32_t end = std::min(count, column + std::max(cell.ColumnSpan(), 1));
      // This loop also moves column on to the start of the next cell, so it must run for cells
      // without a width too. Marks are set and never cleared: one sized cell in one row settles
      // the column for the whole table.
      for (; column < end; ++column) {
        if (hasWidth)
          sized[static_cast<size_t>(column)] = true;
        if (hasWidth && type == TdxWidthUnitType::ModelUnits)
          inTwips[static_cast<size_t>(column)] = true;
      }
    }
  }
  // A cell's width in twips holds its margins, which the calculator adds
  // to the content's width: the grid takes them out again.
  std::vector<int64_t> columns(static_cast<size_t>(count));
  // The sum and the columns are 64-bit so that adding many wide columns, and the multiplication
  // further down, do not overflow.
  int64_t total = 0;
  for (int32_t i = 0; i < count; ++i) {
    const TdxTableGridColumn& column = *grid->GetColumn(i);
    const int32_t margins = inTwips[static_cast<size_t>(i)] ? column.TotalHorizontalMargins() : 0;
    // A column 2000 wide with margins of 216 goes in as 1784 if it is in twips, and as 2000
    // otherwise. Margins wider than the column give 0, not a negative width.
    columns[static_cast<size_t>(i)] = std::max(column.Width() - std::max(margins, 0), 0);
    total += columns[static_cast<size_t>(i)];
  }
  const auto automatic = static_cast<int32_t>(std::count(sized.begin(), sized.end(), false));
  // Without measuring the text, columns of automatic width come out as
  // narrow as their margins, and a reader that takes the grid as it is
  // would wrap every word: a top-level table that fits its content shares
  // the text width left over among them. A nested table's room is its
  // cell's, which is not known here.
  if (automatic > 0 && total < textWidth && ATable->ParentCell() == nullptr &&
      ATable->TableLayout() != TdxRichEditTableLayoutType::Fixed) {
    // Positive here, since the condition requires total to be below textWidth; automatic is above
    // 0 as well, so the division below is defined.
    const int64_t extra = textWidth - total;
    int32_t seen = 0;
    for (int32_t i = 0; i < count; ++i) {
      if (sized[static_cast<size_t>(i)])
        continue;
      // Each share is the difference of two running totals, so the shares add up to extra exactly.
      // With 1000 left for 3 columns they are 333, 333 and 334; plain division would lose 1.
      columns[static_cast<size_t>(i)] += extra * (seen + 1) / automatic - extra * seen / automatic;
      ++seen;
    }
  }
  TElement element(*this, u"tblGrid");
  // The running right edge, still in layout units. It is converted as a whole, and each width is
  // the distance between two converted edges.
  int64_t edge = 0;
  int32_t written = 0;
  for (int32_t i = 0; i < count; ++i) {
    edge += columns[static_cast<size_t>(i)];
    // The edge is capped at INT_MAX before it is narrowed to the 32 bits the converter takes.
    const int32_t twips = ModelUnitsToTwips(
        converter.ToModelUnits(static_cast<int32_t>(std::min<int64_t>(edge, INT_MAX))));
    TElement column(*this, u"gridCol");
    // If the edges come out as 33, 67 and 100 twips, the widths written are 33, 34 and 33, which
    // add up to the last edge.
    WriteWpIntAttr(u"w", std::max(twips - written, 0));
    // Holds the furthest edge written so far. It never moves back, so an edge that comes out
    // smaller gives a width of 0 and the next column still starts from the right place.
    written = std::max(twips, written);
  }
}

// The style reference is written here rather than in the core method because tblStyle has to be
// the first child of tblPr. Style index 3 becomes the id T3, so the table styles must be written
// under ids built the same way.
void TdxWordProcessingMLBaseExporter::ExportTableProperties(TdxTable* ATable) {
  TElement properties(*this, u"tblPr");
  if (ATable->StyleIndex() > 0)
    WriteWpStringValue(u"tblStyle", u"T" + IntToStr(ATable->StyleIndex()));
  ExportTablePropertiesCore(*ATable->TableProperties(), true);
}

// The order is fixed by the format: the property exceptions, then the row properties, then the
// cells, which the base call brings in.
void TdxWordProcessingMLBaseExporter::ExportTableRow(TdxTableRow* ARow, TdxTableInfo& ATableInfo) {
  TElement row(*this, u"tr");
  // Called without a test because the method itself writes nothing when the row overrides no table
  // property.
  ExportTablePropertiesException(*ARow->TablePropertiesException());
  if (ARow->Properties()->Info()->Value() != 0)
    ExportTableRowProperties(*ARow->Properties(), false);
  TdxDocumentModelExporter::ExportTableRow(ARow, ATableInfo);
}

void TdxWordProcessingMLBaseExporter::ExportTableCell(TdxTableCell* ACell,
                                                      TdxTableInfo& ATableInfo) {
  TElement cell(*this, u"tc");
  const TdxTableCellProperties& properties = *ACell->Properties();
  // Span and vertical merging are tested by value beside the use flags, just as
  // ExportTableCellPropertiesCore writes them by value. Without these tests a cell that is merely
  // merged would lose its tcPr and the row would no longer fit the grid.
  if (properties.UseValue() != 0 || properties.ColumnSpan() > 1 ||
      properties.VerticalMerging() != TdxMergingState::None)
    ExportTableCellProperties(ACell);
  TdxDocumentModelExporter::ExportTableCell(ACell, ATableInfo);
}

void TdxWordProcessingMLBaseExporter::ExportTableCellProperties(TdxTableCell* ACell) {
  TElement properties(*this, u"tcPr");
  ExportTableCellPropertiesCore(*ACell->Properties(), true);
}

// ---- Table properties ------------------------------------------------------

namespace {

// Both is written as Center, and an alignment the table does not list as Left.
TdxWordProcessingMLValue RowAlignmentValue(TdxRichEditTableRowAlignment AAlignment) {
  using A = TdxRichEditTableRowAlignment;
  return TableValueOr(TableRowAlignmentTable(), AAlignment == A::Both ? A::Center : AAlignment,
                      A::Left);
}

} // namespace

// The children of tblPr form a fixed sequence in the format, and the statements follow it, so a
// new property has to be inserted at its place and not appended. With AWithLayout false, tblLayout
// is left out even if the layout is in use.
void TdxWordProcessingMLBaseExporter::ExportTablePropertiesCore(const TdxTableProperties& AP,
                                                                bool AWithLayout) {
  // Wrapping Never means the table stands in the text flow, and then it must have no tblpPr, since
  // the presence of that element is what makes a table float.
  if (AP.FloatingPosition()->TextWrapping() != TdxTextWrapping::Never)
    ExportTableFloatingPosition(*AP.FloatingPosition());
  // Overlap is allowed by default in the format, so only its refusal is written.
  if (!AP.IsTableOverlap())
    WriteWpStringValue(u"tblOverlap", u"never");
  // A band holds at least one row, so a size of 0 or less is written as 1. The column bands below
  // follow the same rule.
  if (AP.UseTableStyleRowBandSize())
    WriteWpIntValue(u"tblStyleRowBandSize", std::max(AP.TableStyleRowBandSize(), 1));
  if (AP.UseTableStyleColBandSize())
    WriteWpIntValue(u"tblStyleColBandSize", std::max(AP.TableStyleColBandSize(), 1));
  if (AP.UsePreferredWidth())
    ExportWidthUnit(u"tblW", *AP.PreferredWidth());
  if (AP.UseTableAlignment())
    WriteWpStringValue(u"jc", GetWordProcessingMLValue(RowAlignmentValue(AP.TableAlignment())));
  if (AP.UseCellSpacing())
    ExportWidthUnit(u"tblCellSpacing", *AP.CellSpacing());
  if (AP.UseTableIndent())
    ExportWidthUnit(u"tblInd", *AP.TableIndent());
  // No use flag is tested here because ExportTableBorders checks each side and writes nothing if
  // none counts.
  ExportTableBorders(*AP.Borders());
  if (AP.BackgroundColor() != 0)
    ExportShading(AP.BackgroundColor());
  if (AWithLayout && AP.UseTableLayout()) {
    TElement layout(*this, u"tblLayout");
    WriteWpStringAttr(
        u"type", GetWordProcessingMLValue(TableValueOr(TableLayoutTypeTable(), AP.TableLayout(),
                                                       TdxRichEditTableLayoutType::Autofit)));
  }
  if (AP.UseLeftMargin() || AP.UseRightMargin() || AP.UseTopMargin() || AP.UseBottomMargin()) {
    // Every used side is written, an empty one as 0 twips.
    TElement margins(*this, u"tblCellMar");
    const TdxCellMargins& cellMargins = *AP.CellMargins();
    // Differs from ExportWidthUnit, which drops an empty width. Here the side is known to be in
    // use, so an empty one is written as an explicit zero that can override a margin from the
    // table style.
    auto side = [this](StringView ATag, const TdxWidthUnit& AWidth) {
      TElement element(*this, ATag);
      const bool empty = IsEmptyWidth(AWidth);
      const TdxWidthUnitType type = empty ? TdxWidthUnitType::ModelUnits : AWidth.Type();
      // Only model units are converted; the number of any other type is written as it stands.
      WriteWpIntAttr(u"w", empty ? 0
                           : type == TdxWidthUnitType::ModelUnits
                               ? ModelUnitsToTwips(AWidth.Value())
                               : AWidth.Value());
      WriteWpStringAttr(u"type", GetWordProcessingMLValue(TableValueOr(
                                     WidthUnitTypeTable(), type, TdxWidthUnitType::ModelUnits)));
    };
    if (AP.UseTopMargin())
      side(u"top", *cellMargins.Top());
    if (AP.UseLeftMargin())
      side(u"left", *cellMargins.Left());
    if (AP.UseBottomMargin())
      side(u"bottom", *cellMargins.Bottom());
    if (AP.UseRightMargin())
      side(u"right", *cellMargins.Right());
  }
  if (!AP.TableLook().Empty())
    ExportTableLook(static_cast<uint32_t>(AP.TableLook().Bits()));
}

void TdxWordProcessingMLBaseExporter::ExportTablePropertiesException(const TdxTableProperties& AP) {
  // This condition repeats the tests of the statements below. A property added there must be added
  // here too, or a row in which it is the only override would lose it.
  const bool any = AP.UsePreferredWidth() || AP.UseTableAlignment() || AP.UseCellSpacing() ||
                   AP.UseTableIndent() || AP.UseBackgroundColor() || AP.UseTableLayout() ||
                   HasTableBorders(*AP.Borders()) || HasMargins(*AP.CellMargins()) ||
                   !AP.TableLook().Empty();
  if (!any)
    return;
  // Opened only after the test above, so that rows without overrides, the usual case, carry no
  // empty tblPrEx. The children keep the same order as in tblPr.
  TElement exception(*this, u"tblPrEx");
  if (AP.UsePreferredWidth())
    ExportWidthUnit(u"tblW", *AP.PreferredWidth());
  if (AP.UseTableAlignment())
    WriteWpStringValue(u"jc", GetWordProcessingMLValue(RowAlignmentValue(AP.TableAlignment())));
  if (AP.UseCellSpacing())
    ExportWidthUnit(u"tblCellSpacing", *AP.CellSpacing());
  if (AP.UseTableIndent())
    ExportWidthUnit(u"tblInd", *AP.TableIndent());
  ExportTableBorders(*AP.Borders());
  if (AP.UseBackgroundColor())
    ExportShading(AP.BackgroundColor());
  if (AP.UseTableLayout()) {
    TElement layout(*this, u"tblLayout");
    WriteWpStringAttr(
        u"type", GetWordProcessingMLValue(TableValueOr(TableLayoutTypeTable(), AP.TableLayout(),
                                                       TdxRichEditTableLayoutType::Autofit)));
  }
  // Unlike ExportTablePropertiesCore, this goes by the margins' contents and not by their use
  // flags, so an empty side is left out and not written as 0.
  if (HasMargins(*AP.CellMargins()))
    ExportCellMargins(u"tblCellMar", *AP.CellMargins());
  if (!AP.TableLook().Empty())
    ExportTableLook(static_cast<uint32_t>(AP.TableLook().Bits()));
}

void TdxWordProcessingMLBaseExporter::ExportTableLook(uint32_t ALook) {
  // The format's look flags start at bit 5, the model's at bit 0, hence the shift. A look of 1
  // becomes 0020, and a look of 5, bits 0 and 2, becomes 00A0.
  String digits = IntToHex(static_cast<uint64_t>(ALook) << 5, 4);
  WriteWpStringValue(u"tblLook", digits);
}

void TdxWordProcessingMLBaseExporter::ExportWidthUnit(StringView ATag, const TdxWidthUnit& AWidth) {
  // Callers test only the use flag, so a width that is in use but empty ends here without an
  // element.
  if (IsEmptyWidth(AWidth))
    return;
  TElement element(*this, ATag);
  // Percent widths are already in fiftieths of a percent, the unit the format expects: 2500 stands
  // for 50% and must not go through the twips conversion.
  WriteWpIntAttr(u"w", AWidth.Type() == TdxWidthUnitType::ModelUnits
                           ? ModelUnitsToTwips(AWidth.Value())
                           : AWidth.Value());
  WriteWpStringAttr(u"type",
                    GetWordProcessingMLValue(TableValueOr(WidthUnitTypeTable(), AWidth.Type(),
                                                          TdxWidthUnitType::ModelUnits)));
}

namespace {

// One row of the side lists below. It owns nothing: Border points into the borders object passed
// to the method, so an entry is good only during that call.
struct TBorderSide {
  const Char* Tag;
  bool Use;
  const TdxBorderBase* Border;
};

} // namespace

void TdxWordProcessingMLBaseExporter::ExportTableBorders(const TdxBordersBase& AB) {
  if (!HasTableBorders(AB))
    return;
  // The list order is the order of the output, and the format prescribes it: top, left, bottom,
  // right, then the inside lines.
  const TBorderSide sides[] = {
      {u"top", AB.UseTopBorder(), AB.TopBorder()},
      {u"left", AB.UseLeftBorder(), AB.LeftBorder()},
      {u"bottom", AB.UseBottomBorder(), AB.BottomBorder()},
      {u"right", AB.UseRightBorder(), AB.RightBorder()},
      {u"insideH", AB.UseInsideHorizontalBorder(), AB.InsideHorizontalBorder()},
      {u"insideV", AB.UseInsideVerticalBorder(), AB.InsideVerticalBorder()}};
  TElement borders(*this, u"tblBorders");
  for (const TBorderSide& side : sides)
    if (CountsAsBorder(side.Use, side.Border))
      ExportParagraphBorder(side.Tag, *side.Border->Info());
}

void TdxWordProcessingMLBaseExporter::ExportTableCellBorders(const TdxTableCellBorders& AB) {
  // The same order as for tables, followed by the two diagonals that only cells have.
  const TBorderSide sides[] = {
      {u"top", AB.UseTopBorder(), AB.TopBorder()},
      {u"left", AB.UseLeftBorder(), AB.LeftBorder()},
      {u"bottom", AB.UseBottomBorder(), AB.BottomBorder()},
      {u"right", AB.UseRightBorder(), AB.RightBorder()},
      {u"insideH", AB.UseInsideHorizontalBorder(), AB.InsideHorizontalBorder()},
      {u"insideV", AB.UseInsideVerticalBorder(), AB.InsideVerticalBorder()},
      {u"tl2br", AB.UseTopLeftDiagonalBorder(), AB.TopLeftDiagonalBorder()},
      {u"tr2bl", AB.UseTopRightDiagonalBorder(), AB.TopRightDiagonalBorder()}};
  // Without this test, a cell with no border that counts would get an empty tcBorders element.
  if (std::none_of(std::begin(sides), std::end(sides), [](const TBorderSide& ASide) {
        return CountsAsBorder(ASide.Use, ASide.Border);
      }))
    return;
  TElement borders(*this, u"tcBorders");
  for (const TBorderSide& side : sides) {
    if (!CountsAsBorder(side.Use, side.Border))
      continue;
    // A used border of style None is written as the value of Nil, with no width or colour, to
    // state that the cell has no line on this side. ExportTableBorders makes no such exception and
    // passes None on like any other style.
    if (side.Border->Style() == TdxBorderLineStyle::None) {
      TElement border(*this, side.Tag);
      WriteWpStringAttr(u"val",
                        GetWordProcessingMLValue(BorderLineStyleTable()[TdxBorderLineStyle::Nil]));
    } else {
      ExportParagraphBorder(side.Tag, *side.Border->Info());
    }
  }
}

// Callers check HasMargins first, so at least one side is written. Sides that are empty are
// dropped by ExportWidthUnit and stay open to the margins of the table or its style.
void TdxWordProcessingMLBaseExporter::ExportCellMargins(StringView ATag,
                                                        const TdxCellMargins& AMargins) {
  TElement margins(*this, ATag);
  ExportWidthUnit(u"top", *AMargins.Top());
  ExportWidthUnit(u"left", *AMargins.Left());
  ExportWidthUnit(u"bottom", *AMargins.Bottom());
  ExportWidthUnit(u"right", *AMargins.Right());
}

void TdxWordProcessingMLBaseExporter::ExportTableFloatingPosition(
    const TdxTableFloatingPosition& AP) {
  TElement position(*this, u"tblpPr");
  // A distance of 0 is what a missing attribute means, so it is not written.
  auto distance = [this](StringView AAttr, int32_t AValue) {
    if (AValue != 0)
      WriteWpIntAttr(AAttr, ModelUnitsToTwips(AValue));
  };
  distance(u"bottomFromText", AP.BottomFromText());
  distance(u"leftFromText", AP.LeftFromText());
  distance(u"rightFromText", AP.RightFromText());
  distance(u"topFromText", AP.TopFromText());
  // A position of 0 reads as "not set" in the format; 1 twip keeps it.
  WriteWpIntAttr(u"tblpX", AP.TableHorizontalPosition() != 0
                               ? ModelUnitsToTwips(AP.TableHorizontalPosition())
                               : 1);
  WriteWpIntAttr(u"tblpY", AP.TableVerticalPosition() != 0
                               ? ModelUnitsToTwips(AP.TableVerticalPosition())
                               : 1);
  if (AP.HorizontalAnchor() != TdxHorizontalAnchorTypes::Column)
    WriteWpStringAttr(u"horzAnchor", GetWordProcessingMLValue(TableValueOr(
                                         HorizontalAnchorTypeTable(), AP.HorizontalAnchor(),
                                         TdxHorizontalAnchorTypes::Column)));
  if (AP.VerticalAnchor() != TdxVerticalAnchorTypes::Margin)
    WriteWpStringAttr(u"vertAnchor", GetWordProcessingMLValue(TableValueOr(
                                         VerticalAnchorTypeTable(), AP.VerticalAnchor(),
                                         TdxVerticalAnchorTypes::Margin)));
  // The relative alignment is written beside tblpX, not in place of it; a reader that finds
  // tblpXSpec goes by that and ignores the offset. The vertical pair works the same way.
  if (AP.IsHorizontalRelativePositionUse())
    WriteWpStringAttr(u"tblpXSpec", GetWordProcessingMLValue(TableValueOr(
                                        HorizontalAlignModeTable(), AP.HorizontalAlign(),
                                        TdxHorizontalAlignMode::Left)));
  if (AP.IsVerticalRelativePositionUse())
    WriteWpStringAttr(u"tblpYSpec", GetWordProcessingMLValue(
                                        TableValueOr(VerticalAlignModeTable(), AP.VerticalAlign(),
                                                     TdxVerticalAlignMode::Bottom)));
}

// ---- Rows ------------------------------------------------------------------

void TdxWordProcessingMLBaseExporter::ExportTableRowProperties(const TdxTableRowProperties& AP,
                                                               bool AInStyle) {
  TElement properties(*this, u"trPr");
  if (AP.UseGridBefore())
    WriteWpIntValue(u"gridBefore", AP.GridBefore());
  if (AP.UseGridAfter())
    WriteWpIntValue(u"gridAfter", AP.GridAfter());
  // The widths of the skipped grid columns belong to a particular row, so they are left out when
  // the properties are those of a style.
  if (!AInStyle) {
    if (AP.UseWidthBefore())
      ExportWidthUnit(u"wBefore", *AP.WidthBefore());
    if (AP.UseWidthAfter())
      ExportWidthUnit(u"wAfter", *AP.WidthAfter());
  }
  if (AP.CantSplit())
    WriteWpEmptyElement(u"cantSplit");
  const TdxRowHeight& height = *AP.Height();
  // A height of 0 means none was set. For type Auto the hRule attribute is left out, as that is
  // the rule a reader assumes without it.
  if (height.Value() != 0) {
    TElement element(*this, u"trHeight");
    if (height.Type() != TdxHeightUnitType::Auto)
      WriteWpStringAttr(u"hRule",
                        GetWordProcessingMLValue(TableValueOr(HeightUnitTypeTable(), height.Type(),
                                                              TdxHeightUnitType::Auto)));
    WriteWpIntAttr(u"val", ModelUnitsToTwips(height.Value()));
  }
  if (AP.Header())
    WriteWpEmptyElement(u"tblHeader");
  if (AP.UseCellSpacing())
    ExportWidthUnit(u"tblCellSpacing", *AP.CellSpacing());
  // Left is what a reader assumes without jc, so it is not written.
  if (AP.TableRowAlignment() != TdxRichEditTableRowAlignment::Left)
    WriteWpStringValue(u"jc", GetWordProcessingMLValue(RowAlignmentValue(AP.TableRowAlignment())));
  if (AP.HideCellMark())
    WriteWpBoolValue(u"hidden", true);
}

// ---- Cells -----------------------------------------------------------------

void TdxWordProcessingMLBaseExporter::ExportTableCellPropertiesCore(
    const TdxTableCellProperties& AP, bool ABorders) {
  if (AP.UseCellConditionalFormatting()) {
    // Builds the flags as a string of binary digits with the lowest bit last, and fills it up to
    // 12 digits from the left. The value 5 gives 101 and then 000000000101; the value 0 skips the
    // loop and gives twelve zeros.
    uint64_t bits = AP.CellConditionalFormatting().Bits();
    String binary;
    for (; bits != 0; bits >>= 1)
      binary.insert(binary.begin(), (bits & 1) ? u'1' : u'0');
    if (binary.size() < 12)
      binary.insert(0, 12 - binary.size(), u'0');
    WriteWpStringValue(u"cnfStyle", binary);
  }
  if (AP.UsePreferredWidth())
    ExportWidthUnit(u"tcW", *AP.PreferredWidth());
  // A span of 1 or less is the default and needs no element. As in tblPr, the children of tcPr
  // have a fixed order that these statements keep.
  if (AP.ColumnSpan() > 1)
    WriteWpIntValue(u"gridSpan", AP.ColumnSpan());
  if (AP.VerticalMerging() != TdxMergingState::None)
    WriteWpStringValue(
        u"vMerge", GetWordProcessingMLValue(TableValueOr(MergingStateTable(), AP.VerticalMerging(),
                                                         TdxMergingState::Restart)));
  if (ABorders)
    ExportTableCellBorders(*AP.Borders());
  if (AP.UseBackgroundColor() || AP.UseForegroundColor())
    ExportTableCellShading(AP);
  // The use flag decides whether the tag is written and the value is passed along, so a cell can
  // also switch off what a table style switches on. Fit text and the hidden cell mark work alike.
  if (AP.UseNoWrap())
    WriteWpBoolValueAsTag(u"noWrap", AP.NoWrap());
  if (HasMargins(*AP.CellMargins()))
    ExportCellMargins(u"tcMar", *AP.CellMargins());
  if (AP.UseTextDirection())
    WriteWpStringValue(u"textDirection", GetWordProcessingMLValue(TableValueOr(
                                             TextDirectionTable(), AP.TextDirection(),
                                             TdxTextDirection::LeftToRightTopToBottom)));
  if (AP.UseFitText())
    WriteWpBoolValueAsTag(u"tcFitText", AP.FitText());
  if (AP.UseVerticalAlignment())
    WriteWpStringValue(u"vAlign", GetWordProcessingMLValue(
                                      TableValueOr(VerticalAlignmentTable(), AP.VerticalAlignment(),
                                                   TdxVerticalAlignment::Top)));
  if (AP.UseHideCellMark())
    WriteWpBoolValueAsTag(u"hideMark", AP.HideCellMark());
}

void TdxWordProcessingMLBaseExporter::ExportTableCellShading(const TdxTableCellProperties& AP) {
  TElement shading(*this, u"shd");
  // Without a pattern in use the value is that of Clear, which shows the fill alone.
  WriteWpStringAttr(
      u"val", AP.UseShading()
                  ? GetWordProcessingMLValue(
                        TableValueOr(ShadingPatternTable(), AP.Shading(), TdxShadingPattern::Clear))
                  : GetWordProcessingMLValue(ShadingPatternTable()[TdxShadingPattern::Clear]));
  // Colour 0 counts as not set, here and for the fill, even when its use flag is on. A cell with
  // only a foreground colour thus gets that colour and the fill FFFFFF; one with only a background
  // gets auto and its own fill.
  WriteWpStringAttr(u"color", AP.UseForegroundColor() && AP.ForegroundColor() != 0
                                  ? ConvertColorToString(AP.ForegroundColor())
                                  : String(u"auto"));
  WriteWpStringAttr(u"fill", !AP.UseBackgroundColor() || AP.BackgroundColor() == 0
                                 ? String(u"FFFFFF")
                                 : ConvertColorToString(AP.BackgroundColor()));
}

} // namespace zendrel
