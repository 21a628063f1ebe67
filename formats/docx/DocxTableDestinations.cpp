// Tables: w:tbl, w:tblGrid, w:tr and w:tc build the model's tables in
// place while their paragraphs are read, and w:tblPr, w:tblPrEx, w:trPr and
// w:tcPr with everything under them write the table, row and cell
// properties (of a table in the text or of a table style).
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/PieceTable.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellsManager.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/units/UnitConverter.h"
#include "engine/units/ValueParsing.h"
#include "formats/ImportInfos.h"
#include "formats/ReaderWarnings.h"
#include "formats/TablesImportHelper.h"
#include "formats/docx/DocxContentDestinations.h"
#include "formats/docx/DocxDestination.h"
#include "formats/docx/OpenXmlImporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/xml/XmlReader.h"
#include "platform/core/ReaderLimits.h"

namespace zendrel {

namespace {

constexpr int32_t TableNotGiven = TdxDestinationAndXmlBasedImporter::NotGiven;

TdxWordProcessingMLBaseImporter&
TableImporter(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return static_cast<TdxWordProcessingMLBaseImporter&>(AImporter);
}

int32_t TableTwips(TdxRichEditDestinationAndXmlBasedImporter& AImporter, int32_t AValue) {
  return AImporter.DocumentModel()->UnitConverter()->TwipsToModelUnits(AValue);
}

// Builds destinations whose constructor takes the importer alone, so that a handler table can hold
// the instance TableNew<T> as a plain function. The object is made with new and handed out as a
// raw pointer, so the receiver has to take it over.
template <class T>
TdxDestination* TableNew(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) {
  return new T(AImporter);
}

// Compares the text with the names in order and returns the value of the first exact match. An
// empty string matches no name in the tables used here and so falls to ADefault.
template <class T>
T LookupTableValue(StringView AValue, std::initializer_list<std::pair<const char16_t*, T>> ATable,
                   T ADefault) {
  for (const auto& [name, value] : ATable)
    if (AValue == name)
      return value;
  return ADefault;
}

// Text that is not one of the four names becomes Auto, an empty one included. The type also picks
// the unit of the number beside it: the caller converts from twips for ModelUnits and stores the
// number as it stands otherwise.
TdxWidthUnitType TableWidthType(StringView AValue) {
  using W = TdxWidthUnitType;
  return LookupTableValue(AValue,
                          {std::pair{u"nil", W::Nil}, std::pair{u"auto", W::Auto},
                           std::pair{u"pct", W::FiftiethsOfPercent},
                           std::pair{u"dxa", W::ModelUnits}},
                          W::Auto);
}

// LeftRightOfSide runs first, so the table needs entries for left and right alone. The temporary
// String lives until the end of the full expression, which covers the lookup even if a view into
// it is what comes back.
TdxRichEditTableRowAlignment TableAlignmentValue(StringView AValue) {
  using A = TdxRichEditTableRowAlignment;
  return LookupTableValue(LeftRightOfSide(String(AValue)),
                          {std::pair{u"both", A::Both}, std::pair{u"center", A::Center},
                           std::pair{u"distribute", A::Distribute}, std::pair{u"left", A::Left},
                           std::pair{u"numTab", A::NumTab}, std::pair{u"right", A::Right}},
                          A::Left);
}

// ---- Widths, heights, borders, margins ----

class TdxWidthUnitDestination : public TdxLeafElementDestination {
public:
  // Reads one width element into a unit that it does not own. ANonNegative is true for the
  // preferred widths of tables and cells, where a negative number turns the unit to Auto; indents,
  // spacings, margins and the widths before and after a row pass false and keep the sign.
  TdxWidthUnitDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                          TdxWidthUnit* AWidthUnit, bool ANonNegative)
      : TdxLeafElementDestination(AImporter), FWidthUnit(AWidthUnit), FNonNegative(ANonNegative) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxWordProcessingMLBaseImporter& importer = TableImporter(Importer());
    TdxWidthUnitType type = TableWidthType(importer.ReadAttribute(AReader, u"type"));
    // The Strict form writes a share of the width as a percentage ("50%").
    const std::optional<int32_t> percentage =
        importer.GetPercentageValue(importer.ReadAttribute(AReader, u"w"), 50);
    // A percentage wins over the type attribute. The factor 50 given above puts it in fiftieths,
    // so "50%" is 2500 of FiftiethsOfPercent; a plain w of 2500 with the type pct arrives at the
    // same pair.
    if (percentage)
      type = TdxWidthUnitType::FiftiethsOfPercent;
    const int32_t value = percentage ? *percentage : importer.GetWpSTIntegerValue(AReader, u"w");
    if (value == TableNotGiven || (FNonNegative && value < 0)) {
      FWidthUnit->SetType(TdxWidthUnitType::Auto);
      return;
    }
    FWidthUnit->SetType(type);
    // With the type dxa, 1440 twips are converted to one inch in model units, while 5000 with the
    // type pct stays 5000 fiftieths, which is the full width.
    FWidthUnit->SetValue(type == TdxWidthUnitType::ModelUnits ? TableTwips(importer, value)
                                                              : value);
  }

private:
  TdxWidthUnit* FWidthUnit;
  bool FNonNegative;
};

// One side of a table's or a cell's borders.
class TdxTableBorderElementDestination : public TdxBorderDestination {
public:
  // ACell selects between two ways of applying the attributes. A table border changes only the
  // attributes that were written, whereas a cell border that says something is filled completely,
  // with 0 or false for what is missing.
  TdxTableBorderElementDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                   TdxBorderBase* ABorder, bool ACell)
      : TdxBorderDestination(AImporter), FBorder(ABorder), FCell(ACell) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    TdxWordProcessingMLBaseImporter& importer = TableImporter(Importer());
    TdxDocumentModelUnitConverter* converter = importer.DocumentModel()->UnitConverter();
    const String styleText = importer.ReadAttribute(AReader, u"val");
    // Looks the name up twice with different defaults. A name in the table gives the same style
    // both times, so known becomes true; an unknown one gives Nil and then None, and the mismatch
    // shows that it is not there. This tells an explicit "none" from text that cannot be read.
    const TdxBorderLineStyle styleOrNil =
        BorderLineStyleTable().GetKeyByStringDef(styleText, TdxBorderLineStyle::Nil);
    const bool known = !styleText.empty() && styleOrNil == BorderLineStyleTable().GetKeyByStringDef(
                                                               styleText, TdxBorderLineStyle::None);
    const TdxBorderLineStyle style =
        known && styleOrNil != TdxBorderLineStyle::Nil ? styleOrNil : TdxBorderLineStyle::None;
    const std::optional<TdxAlphaColor> color = importer.GetWpSTColorOrNullValue(AReader, u"color");
    const std::optional<bool> frame = importer.GetWpSTOnOffNullValue(AReader, u"frame");
    const std::optional<bool> shadow = importer.GetWpSTOnOffNullValue(AReader, u"shadow");
    const int32_t space = importer.GetWpSTIntegerValue(AReader, u"space");
    const int32_t size = importer.GetWpSTIntegerValue(AReader, u"sz");
    if (FCell) {
      // A cell border that says nothing but "none" is left unset; "nil" is
      // an explicit none.
      const bool nil = known && styleOrNil == TdxBorderLineStyle::Nil;
      // The early return keeps the border untouched. A colour of 0 counts as saying nothing here.
      // For example, "none" with sz 0 returns, but "none" with sz 4 goes on and is stored as a
      // None that was given.
      if (style == TdxBorderLineStyle::None && !nil && color.value_or(0) == 0 &&
          !frame.value_or(false) && !shadow.value_or(false) &&
          (space == TableNotGiven || space == 0) && (size == TableNotGiven || size == 0))
        return;
      SetStyleUsed(style);
      FBorder->SetColor(color.value_or(0));
      FBorder->SetFrame(frame.value_or(false));
      FBorder->SetShadow(shadow.value_or(false));
      FBorder->SetOffset(converter->PointsToModelUnits(space == TableNotGiven ? 0 : space));
      // The size counts eighths of a point: 12 gives 1.5 points, converted as a float and cut to a
      // whole model unit at the end.
      FBorder->SetWidth(static_cast<int32_t>(
          converter->PointsToModelUnitsF((size == TableNotGiven ? 0 : size) * 0.125f)));
      return;
    }
    if (known)
      FBorder->SetStyle(style);
    if (color)
      FBorder->SetColor(*color);
    if (frame)
      FBorder->SetFrame(*frame);
    if (shadow)
      FBorder->SetShadow(*shadow);
    if (space != TableNotGiven)
      FBorder->SetOffset(converter->PointsToModelUnits(space));
    if (size != TableNotGiven)
      FBorder->SetWidth(static_cast<int32_t>(converter->PointsToModelUnitsF(size * 0.125f)));
  }

private:
  // The style is marked as given also when it equals the one the border
  // has (an explicit none over the default none).
  void SetStyleUsed(TdxBorderLineStyle AStyle) {
    // Switches to a different style for a moment, so that the assignment after it is a real
    // change. With None stored and None wanted the border passes through Single; with Single
    // stored and wanted it passes through None. Without the detour, a setter that ignores equal
    // values would not mark the style as given.
    if (FBorder->Style() == AStyle)
      FBorder->SetStyle(AStyle == TdxBorderLineStyle::Single ? TdxBorderLineStyle::None
                                                             : TdxBorderLineStyle::Single);
    FBorder->SetStyle(AStyle);
  }

  TdxBorderBase* FBorder;
  bool FCell;
};

// w:tblBorders and w:tcBorders.
class TdxTableBordersDestination : public TdxElementDestination {
public:
  // ACellBorders is null for a table, and for a cell it points to the same object as ABorders.
  // That one pointer decides both whether the diagonal elements are accepted and whether the sides
  // are read by the cell rules. Neither pointer is owned here.
  TdxTableBordersDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                             TdxBordersBase* ABorders, TdxTableCellBorders* ACellBorders)
      : TdxElementDestination(AImporter), FBorders(ABorders), FCellBorders(ACellBorders) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override {
    return FCellBorders ? CellTable() : Table();
  }
  static const TdxElementHandlerTable& Table();
  static const TdxElementHandlerTable& CellTable();
  TdxBordersBase* Borders() const { return FBorders; }
  TdxTableCellBorders* CellBorders() const { return FCellBorders; }

private:
  TdxBordersBase* FBorders;
  TdxTableCellBorders* FCellBorders;
};

// The side is a template argument, a pointer to the getter, so that each instance is a plain
// function without captured state. It relies on the borders element still being the top
// destination, which is what makes the cast of PeekDestination right.
template <TdxBorderBase* (TdxBordersBase::*Side)() const>
TdxDestination* TableBorderSide(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                TdxXmlReader&) {
  auto* parent = static_cast<TdxTableBordersDestination*>(AImporter.PeekDestination());
  return new TdxTableBorderElementDestination(AImporter, (parent->Borders()->*Side)(),
                                              parent->CellBorders() != nullptr);
}

const TdxElementHandlerTable& TdxTableBordersDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    using B = TdxBordersBase;
    result.Add(u"top", TableBorderSide<&B::TopBorder>);
    result.Add(u"left", TableBorderSide<&B::LeftBorder>);
    result.Add(u"bottom", TableBorderSide<&B::BottomBorder>);
    result.Add(u"right", TableBorderSide<&B::RightBorder>);
    // The Strict form's names of the sides.
    result.Add(u"start", TableBorderSide<&B::LeftBorder>);
    result.Add(u"end", TableBorderSide<&B::RightBorder>);
    result.Add(u"insideH", TableBorderSide<&B::InsideHorizontalBorder>);
    result.Add(u"insideV", TableBorderSide<&B::InsideVerticalBorder>);
    return result;
  }();
  return table;
}

// Starts from the entries for the sides and adds the two diagonals. Its own handlers call
// CellBorders without a null test, which holds because ElementHandlerTable picks this table only
// when that pointer is set.
const TdxElementHandlerTable& TdxTableBordersDestination::CellTable() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.AddRange(Table());
    result.Add(
        u"tl2br",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          auto* parent = static_cast<TdxTableBordersDestination*>(AImporter.PeekDestination());
          return new TdxTableBorderElementDestination(
              AImporter, parent->CellBorders()->TopLeftDiagonalBorder(), true);
        });
    result.Add(
        u"tr2bl",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          auto* parent = static_cast<TdxTableBordersDestination*>(AImporter.PeekDestination());
          return new TdxTableBorderElementDestination(
              AImporter, parent->CellBorders()->TopRightDiagonalBorder(), true);
        });
    return result;
  }();
  return table;
}

// w:tblCellMar and w:tcMar.
class TdxTableCellMarginsDestination : public TdxElementDestination {
public:
  TdxTableCellMarginsDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                 TdxCellMargins* AMargins)
      : TdxElementDestination(AImporter), FMargins(AMargins) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
  TdxCellMargins* Margins() const { return FMargins; }

private:
  TdxCellMargins* FMargins;
};

template <TdxMarginUnitBase* (TdxCellMargins::*Side)() const>
TdxDestination* TableMarginSide(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                TdxXmlReader&) {
  auto* parent = static_cast<TdxTableCellMarginsDestination*>(AImporter.PeekDestination());
  return new TdxWidthUnitDestination(AImporter, (parent->Margins()->*Side)(), false);
}

const TdxElementHandlerTable& TdxTableCellMarginsDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    using M = TdxCellMargins;
    result.Add(u"top", TableMarginSide<&M::Top>);
    result.Add(u"left", TableMarginSide<&M::Left>);
    result.Add(u"bottom", TableMarginSide<&M::Bottom>);
    result.Add(u"right", TableMarginSide<&M::Right>);
    // The Strict form's names of the sides.
    result.Add(u"start", TableMarginSide<&M::Left>);
    result.Add(u"end", TableMarginSide<&M::Right>);
    return result;
  }();
  return table;
}

// ---- Property groups ----

// The properties of a table (w:tblPr, a row's w:tblPrEx, a style's
// w:tblPr), of a row (w:trPr) or of a cell (w:tcPr), in one batch.
template <class TProperties>
class TdxTablePropertiesGroupDestination : public TdxElementDestination {
public:
  // The same class serves the three kinds of properties, and ATable says which child elements are
  // accepted. ATable is kept by reference, so it has to be one of the static tables that outlive
  // the destination. AProperties is not owned.
  TdxTablePropertiesGroupDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                     TProperties* AProperties, bool AStyle,
                                     const TdxElementHandlerTable& ATable)
      : TdxElementDestination(AImporter), FProperties(AProperties), FStyle(AStyle), FTable(ATable) {
  }
  const TdxElementHandlerTable& ElementHandlerTable() const override { return FTable; }
  // The batch opens here and closes in ProcessElementClose, so the setters run by the child
  // elements fall between BeginInit and EndInit; the two calls must stay paired.
  void ProcessElementOpen(TdxXmlReader&) override { FProperties->BeginInit(); }
  void ProcessElementClose(TdxXmlReader&) override { FProperties->EndInit(); }
  TProperties* Properties() const { return FProperties; }
  // Filled in by the creator when the properties belong to an actual table. It stays null for
  // styles and for a row's w:tblPrEx, so the tblStyle setter tests it before use.
  TdxTable* FTableObject = nullptr;
  TdxTableCell* FCell = nullptr;

private:
  TProperties* FProperties;
  bool FStyle;
  const TdxElementHandlerTable& FTable;
};

using TdxTablePropertiesDestination = TdxTablePropertiesGroupDestination<TdxTableProperties>;
using TdxTableRowPropertiesDestination = TdxTablePropertiesGroupDestination<TdxTableRowProperties>;
using TdxTableCellPropertiesDestination =
    TdxTablePropertiesGroupDestination<TdxTableCellProperties>;

// A leaf of a property group: its setter runs on open, or on close for the
// elements that take their values where they end.
template <class TProperties>
class TdxTablePropertyDestination : public TdxLeafElementDestination {
public:
  using TGroup = TdxTablePropertiesGroupDestination<TProperties>;
  using TSetter = void (*)(TdxWordProcessingMLBaseImporter&, TdxXmlReader&, TGroup&);
  // Takes the group from PeekDestination in the constructor, when this leaf is not yet on the
  // stack and the group is still on top. The reference relies on the group outliving its children.
  // ASetter is a plain function pointer, so the setter lambdas cannot capture anything.
  TdxTablePropertyDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter, TSetter ASetter,
                              bool AOnClose)
      : TdxLeafElementDestination(AImporter),
        FGroup(*static_cast<TGroup*>(AImporter.PeekDestination())), FSetter(ASetter),
        FOnClose(AOnClose) {}
  void ProcessElementOpen(TdxXmlReader& AReader) override {
    if (!FOnClose)
      FSetter(TableImporter(Importer()), AReader, FGroup);
  }
  void ProcessElementClose(TdxXmlReader& AReader) override {
    if (FOnClose)
      FSetter(TableImporter(Importer()), AReader, FGroup);
  }

private:
  TGroup& FGroup;
  TSetter FSetter;
  bool FOnClose;
};

// Expects a local named result and runs BODY with properties, value (the val attribute), AWord,
// AReader and AGroup in scope. A return in BODY ends that setter alone. A comma in BODY must sit
// inside parentheses, since braces do not keep the preprocessor from splitting arguments. The void
// casts quiet warnings where BODY leaves a name unused.
#define ZENDREL_DOCX_TABLE_PROPERTY(KIND, NAME, ON_CLOSE, BODY)                                    \
  result.Add(                                                                                      \
      NAME,                                                                                        \
      [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* { \
        return new TdxTablePropertyDestination<KIND>(                                              \
            AImporter,                                                                             \
            [](TdxWordProcessingMLBaseImporter& AWord, TdxXmlReader& AReader,                      \
               TdxTablePropertiesGroupDestination<KIND>& AGroup) {                                 \
              KIND& properties = *AGroup.Properties();                                             \
              const String value = AWord.ReadAttribute(AReader, u"val");                           \
              (void)properties;                                                                    \
              (void)value;                                                                         \
              BODY;                                                                                \
            },                                                                                     \
            ON_CLOSE);                                                                             \
      })

#define ZENDREL_DOCX_TABLE_WIDTH(KIND, NAME, UNIT, NON_NEGATIVE)                                   \
  result.Add(                                                                                      \
      NAME,                                                                                        \
      [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* { \
        auto* group =                                                                              \
            static_cast<TdxTablePropertiesGroupDestination<KIND>*>(AImporter.PeekDestination());   \
        return new TdxWidthUnitDestination(AImporter, group->Properties()->UNIT(), NON_NEGATIVE);  \
      })

// A missing or unknown pattern counts as Clear. The pattern, the fill and the pattern colour are
// merged into one colour, since the properties take a single background. The callers treat a
// result of 0 as no shading and leave the property alone.
TdxAlphaColor TableShadingColor(TdxWordProcessingMLBaseImporter& AImporter, TdxXmlReader& AReader) {
  const TdxShadingPattern pattern =
      AImporter.GetShadingPatternDef(AReader, u"val", TdxShadingPattern::Clear);
  return GetShadingBackgroundColor(AImporter.GetWpSTColorValue(AReader, u"fill"),
                                   AImporter.GetWpSTColorValue(AReader, u"color"), pattern);
}

// Distances and offsets are stored only when written, while anchors and alignments are set in
// either case, with a default for missing text. Wrapping goes one way: a nonzero offset, a
// horizontal anchor other than Column or a vertical one other than Margin turns it to Around, and
// nothing here turns it back.
void TableReadFloatingPosition(TdxWordProcessingMLBaseImporter& AImporter, TdxXmlReader& AReader,
                               TdxTableFloatingPosition& APosition) {
  using F = TdxTableFloatingPosition;
  for (const auto& [name, setter] : {std::pair{u"bottomFromText", &F::SetBottomFromText},
                                     std::pair{u"leftFromText", &F::SetLeftFromText},
                                     std::pair{u"rightFromText", &F::SetRightFromText},
                                     std::pair{u"topFromText", &F::SetTopFromText}}) {
    const int32_t value = AImporter.GetWpSTIntegerValue(AReader, name);
    if (value != TableNotGiven)
      (APosition.*setter)(TableTwips(AImporter, value));
  }
  const int32_t x = AImporter.GetWpSTIntegerValue(AReader, u"tblpX");
  if (x != TableNotGiven) {
    APosition.SetTableHorizontalPosition(TableTwips(AImporter, x));
    // An offset of 0 is stored but is no reason to wrap: a tblpX of 0 leaves TextWrapping as it
    // is, while 180 sets Around.
    if (x != 0)
      APosition.SetTextWrapping(TdxTextWrapping::Around);
  }
  const int32_t y = AImporter.GetWpSTIntegerValue(AReader, u"tblpY");
  if (y != TableNotGiven) {
    APosition.SetTableVerticalPosition(TableTwips(AImporter, y));
    if (y != 0)
      APosition.SetTextWrapping(TdxTextWrapping::Around);
  }
  using HA = TdxHorizontalAnchorTypes;
  const String horizontal = AImporter.ReadAttribute(AReader, u"horzAnchor");
  const HA horizontalAnchor =
      horizontal.empty() ? HA::Column
      : horizontal == u"column"
          ? HA::Page
          : LookupTableValue(horizontal,
                             {std::pair{u"margin", HA::Margin}, std::pair{u"page", HA::Page},
                              std::pair{u"text", HA::Column}},
                             HA::Column);
  APosition.SetHorizontalAnchor(horizontalAnchor);
  if (horizontalAnchor != HA::Column)
    APosition.SetTextWrapping(TdxTextWrapping::Around);
  using VA = TdxVerticalAnchorTypes;
  const String vertical = AImporter.ReadAttribute(AReader, u"vertAnchor");
  const VA verticalAnchor =
      vertical.empty() ? VA::Margin
      : vertical == u"paragraph"
          ? VA::Paragraph
          : LookupTableValue(vertical,
                             {std::pair{u"margin", VA::Margin}, std::pair{u"page", VA::Page},
                              std::pair{u"text", VA::Paragraph}},
                             VA::Margin);
  APosition.SetVerticalAnchor(verticalAnchor);
  // A missing vertAnchor gives Margin and leaves the wrapping alone, while "text", "paragraph" and
  // "page" set Around even with both offsets at 0.
  if (verticalAnchor != VA::Margin)
    APosition.SetTextWrapping(TdxTextWrapping::Around);
  using H = TdxHorizontalAlignMode;
  APosition.SetHorizontalAlign(
      LookupTableValue(AImporter.ReadAttribute(AReader, u"tblpXSpec"),
                       {std::pair{u"center", H::Center}, std::pair{u"inside", H::Inside},
                        std::pair{u"left", H::Left}, std::pair{u"outside", H::Outside},
                        std::pair{u"right", H::Right}},
                       H::None));
  using V = TdxVerticalAlignMode;
  APosition.SetVerticalAlign(
      LookupTableValue(AImporter.ReadAttribute(AReader, u"tblpYSpec"),
                       {std::pair{u"bottom", V::Bottom}, std::pair{u"center", V::Center},
                        std::pair{u"inline", V::Inline}, std::pair{u"inside", V::Inside},
                        std::pair{u"outside", V::Outside}, std::pair{u"top", V::Top}},
                       V::None));
}

// The elements shared by a table in the text, a row's exceptions and a table style. The tblStyle
// element is kept out, so neither a style nor w:tblPrEx can assign a table style through it.
const TdxElementHandlerTable& TablePropertiesCoreTable() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    using K = TdxTableProperties;
    ZENDREL_DOCX_TABLE_WIDTH(K, u"tblW", PreferredWidth, true);
    ZENDREL_DOCX_TABLE_WIDTH(K, u"tblInd", TableIndent, false);
    ZENDREL_DOCX_TABLE_WIDTH(K, u"tblCellSpacing", CellSpacing, false);
    // The value is a hexadecimal bit mask whose lowest five bits are dropped, so bit 5 becomes
    // member 0 of the enumeration. For "04A0" the mask 0x4A0 shifted by 5 is 0x25, which sets the
    // types 0, 2 and 5. Bits beyond the six tested are ignored, and text that does not parse keeps
    // the look unchanged.
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"tblLook", false, {
      int32_t look = 0;
      if (value.empty() || !TryParseIntegerWithStyles(value, HexNumberStyle, look))
        return;
      TdxRichEditTableLookTypes set;
      const uint32_t bits = static_cast<uint32_t>(look) >> 5;
      for (int32_t bit = 0; bit < 6; ++bit)
        if (bits & (1u << bit))
          set.Include(static_cast<TdxRichEditTableLookType>(bit));
      properties.SetTableLook(set);
    });
    result.Add(
        u"tblBorders",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          auto* group = static_cast<TdxTablePropertiesDestination*>(AImporter.PeekDestination());
          return new TdxTableBordersDestination(AImporter, group->Properties()->Borders(), nullptr);
        });
    result.Add(
        u"tblCellMar",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          auto* group = static_cast<TdxTablePropertiesDestination*>(AImporter.PeekDestination());
          return new TdxTableCellMarginsDestination(AImporter, group->Properties()->CellMargins());
        });
    ZENDREL_DOCX_TABLE_PROPERTY(
        K, u"tblLayout", false,
        properties.SetTableLayout(AWord.ReadAttribute(AReader, u"type") == u"fixed"
                                      ? TdxRichEditTableLayoutType::Fixed
                                      : TdxRichEditTableLayoutType::Autofit));
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"tblOverlap", false,
                                properties.SetIsTableOverlap(value != u"never"));
    ZENDREL_DOCX_TABLE_PROPERTY(
        K, u"tblpPr", false,
        TableReadFloatingPosition(AWord, AReader, *properties.FloatingPosition()));
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"tblStyleColBandSize", false, {
      const int32_t size = AWord.GetIntegerValue(value, TableNotGiven);
      if (size != TableNotGiven)
        properties.SetTableStyleColBandSize(size);
    });
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"tblStyleRowBandSize", false, {
      const int32_t size = AWord.GetIntegerValue(value, TableNotGiven);
      if (size != TableNotGiven)
        properties.SetTableStyleRowBandSize(size);
    });
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"shd", false, {
      const TdxAlphaColor color = TableShadingColor(AWord, AReader);
      if (color != 0)
        properties.SetBackgroundColor(color);
    });
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"jc", false,
                                properties.SetTableAlignment(TableAlignmentValue(value)));
    ZENDREL_DOCX_TABLE_PROPERTY(
        K, u"adb", false,
        properties.SetAvoidDoubleBorders(AWord.GetWpSTOnOffValue(AReader, u"val", false)));
    return result;
  }();
  return table;
}

// Adds tblStyle to the shared elements for the properties of a table in the text. A negative index
// from the lookup leaves the table's style as it is.
const TdxElementHandlerTable& TablePropertiesTable() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.AddRange(TablePropertiesCoreTable());
    ZENDREL_DOCX_TABLE_PROPERTY(TdxTableProperties, u"tblStyle", false, {
      const int32_t index = AWord.LookupTableStyleIndex(value);
      if (index >= 0 && AGroup.FTableObject)
        AGroup.FTableObject->SetTableStyleIndexCore(index);
    });
    return result;
  }();
  return table;
}

// Passes the not-given marker through before clamping, since clamping it would turn a missing
// count into a real one. A written -2 becomes 0, and a count above TableSpan is cut to it.
int32_t TableGridCount(TdxWordProcessingMLBaseImporter& AImporter, const String& AValue) {
  const int32_t value = AImporter.GetIntegerValue(AValue, TableNotGiven);
  // A file's counts are capped: a grid this wide cannot be laid out.
  return value == TableNotGiven ? value : std::clamp(value, 0, ReaderLimits::TableSpan);
}

const TdxElementHandlerTable& TableRowPropertiesTable() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    using K = TdxTableRowProperties;
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"cantSplit", true,
                                properties.SetCantSplit(AWord.GetWpSTOnOffValue(AReader, u"val")));
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"gridAfter", true, {
      const int32_t count = TableGridCount(AWord, value);
      if (count != TableNotGiven)
        properties.SetGridAfter(count);
    });
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"gridBefore", true, {
      const int32_t count = TableGridCount(AWord, value);
      if (count != TableNotGiven)
        properties.SetGridBefore(count);
    });
    ZENDREL_DOCX_TABLE_PROPERTY(
        K, u"hidden", true, properties.SetHideCellMark(AWord.GetWpSTOnOffValue(AReader, u"val")));
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"jc", false,
                                properties.SetTableRowAlignment(TableAlignmentValue(value)));
    ZENDREL_DOCX_TABLE_WIDTH(K, u"tblCellSpacing", CellSpacing, false);
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"tblHeader", false,
                                properties.SetHeader(AWord.GetWpSTOnOffValue(AReader, u"val")));
    // The type is set even when hRule is missing, and then to Minimum, as for "atLeast". The
    // height itself is set only when val holds a number: 720 twips without hRule give a minimum of
    // half an inch.
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"trHeight", false, {
      TdxRowHeight* height = properties.Height();
      const String rule = AWord.ReadAttribute(AReader, u"hRule");
      height->SetType(rule == u"auto"    ? TdxHeightUnitType::Auto
                      : rule == u"exact" ? TdxHeightUnitType::Exact
                                         : TdxHeightUnitType::Minimum);
      const int32_t twips = AWord.GetIntegerValue(value, TableNotGiven);
      if (twips != TableNotGiven)
        height->SetValue(TableTwips(AWord, twips));
    });
    ZENDREL_DOCX_TABLE_WIDTH(K, u"wAfter", WidthAfter, false);
    ZENDREL_DOCX_TABLE_WIDTH(K, u"wBefore", WidthBefore, false);
    result.Add(u"cnfStyle", TableNew<TdxEmptyDestination>);
    return result;
  }();
  return table;
}

const TdxElementHandlerTable& TableCellPropertiesCoreTable() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    using K = TdxTableCellProperties;
    ZENDREL_DOCX_TABLE_WIDTH(K, u"tcW", PreferredWidth, true);
    result.Add(
        u"tcBorders",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          auto* group =
              static_cast<TdxTableCellPropertiesDestination*>(AImporter.PeekDestination());
          // Passes the cell's borders twice, once as the plain set for the sides and once as the
          // cell set, which turns on the diagonals and the cell rules for reading a side.
          return new TdxTableBordersDestination(AImporter, group->Properties()->Borders(),
                                                group->Properties()->Borders());
        });
    // A vMerge without a value continues the merge, which is how WordprocessingML writes the lower
    // cells of one, so the default is Continue and not None.
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"vMerge", true, {
      using M = TdxMergingState;
      properties.SetVerticalMerging(
          LookupTableValue(value,
                           {std::pair{u"none", M::None}, std::pair{u"restart", M::Restart},
                            std::pair{u"continue", M::Continue}},
                           M::Continue));
    });
    // A span of 0 is ignored and keeps the current one, and a negative span becomes 1, so a span
    // stored from here is at least one grid column.
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"gridSpan", true, {
      // Spans are capped: a file cannot make a row of a million columns.
      const int32_t span = AWord.GetIntegerValue(value, TableNotGiven);
      if (span != TableNotGiven && span != 0)
        properties.SetColumnSpan(std::clamp(span, 1, ReaderLimits::TableSpan));
    });
    // A colour that is already there wins unless it is 0 or 0x00FFFFFF, so a second shd element in
    // the same cell cannot replace one set by the first.
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"shd", false, {
      const TdxAlphaColor current = properties.BackgroundColor();
      if (current != 0 && current != 0x00FFFFFF)
        return;
      const TdxAlphaColor color = TableShadingColor(AWord, AReader);
      if (color != 0)
        properties.SetBackgroundColor(color);
    });
    result.Add(
        u"tcMar",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          auto* group =
              static_cast<TdxTableCellPropertiesDestination*>(AImporter.PeekDestination());
          return new TdxTableCellMarginsDestination(AImporter, group->Properties()->CellMargins());
        });
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"tcFitText", false,
                                properties.SetFitText(AWord.GetWpSTOnOffValue(AReader, u"val")));
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"noWrap", false,
                                properties.SetNoWrap(AWord.GetWpSTOnOffValue(AReader, u"val")));
    ZENDREL_DOCX_TABLE_PROPERTY(
        K, u"hideMark", false,
        properties.SetHideCellMark(AWord.GetWpSTOnOffValue(AReader, u"val")));
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"textDirection", false,
                                properties.SetTextDirection(TextDirectionTable().GetKeyByStringDef(
                                    value, TdxTextDirection::LeftToRightTopToBottom)));
    ZENDREL_DOCX_TABLE_PROPERTY(
        K, u"vAlign", false,
        properties.SetVerticalAlignment(
            VerticalAlignmentTable().GetKeyByStringDef(value, TdxVerticalAlignment::Top)));
    // The distance of a digit from the end of the string is its bit number, so "1000" sets bit 3.
    // Digits past the sixteenth are still checked but set nothing. A wrong character returns
    // before the setter call and leaves the current flags in place.
    ZENDREL_DOCX_TABLE_PROPERTY(K, u"cnfStyle", false, {
      if (value.empty())
        return;
      // Binary digits, the last one bit 0; a value made of anything else
      // is ignored.
      uint32_t bits = 0;
      for (size_t i = 0; i < value.size(); ++i) {
        const Char digit = value[value.size() - 1 - i];
        if (digit != u'0' && digit != u'1')
          return;
        if (digit == u'1' && i < 16)
          bits |= 1u << i;
      }
      TdxRichEditConditionalTableStyleFormattingTypes set;
      for (int32_t bit = 0; bit < 16; ++bit)
        if (bits & (1u << bit))
          set.Include(static_cast<TdxRichEditConditionalTableStyleFormattingType>(bit));
      properties.SetCellConditionalFormatting(set);
    });
    return result;
  }();
  return table;
}

const TdxElementHandlerTable& TableCellPropertiesTable() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.AddRange(TableCellPropertiesCoreTable());
    ZENDREL_DOCX_TABLE_PROPERTY(TdxTableCellProperties, u"tblCStyle", false, {
      const int32_t index = AWord.LookupTableCellStyleIndex(value);
      if (index >= 0 && AGroup.FCell)
        AGroup.FCell->SetTableCellStyleIndexCore(index);
    });
    return result;
  }();
  return table;
}

#undef ZENDREL_DOCX_TABLE_WIDTH
#undef ZENDREL_DOCX_TABLE_PROPERTY

// ---- Structure ----

class TdxTableDestination : public TdxElementDestination {
public:
  // Holds the table twice: FOwnedTable owns it until the element opens, and FTable is the plain
  // pointer used from then on. AParentCell is null for a table outside a cell and the enclosing
  // cell for a nested one.
  TdxTableDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                      TdxTableCell* AParentCell)
      : TdxElementDestination(AImporter),
        FOwnedTable(std::make_unique<TdxTable>(AImporter.PieceTable(), AParentCell)),
        FTable(FOwnedTable.get()) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();

  // FOpened is set after BeginTable, so the destructor calls EndTable only for a table that was
  // begun. The piece table's list takes the table over, which means it is already in place while
  // its rows and paragraphs are read.
  void ProcessElementOpen(TdxXmlReader&) override {
    TableImporter(Importer()).BeginTable();
    FOpened = true;
    Importer().PieceTable()->Tables()->Add(FOwnedTable.release());
  }

  // The order matters: spans are corrected from the widths as read, EndTable follows, and missing
  // widths are filled last from the spans that result. FOpened is cleared right after EndTable so
  // that the destructor does not call it again.
  void ProcessElementClose(TdxXmlReader&) override {
    TdxWordProcessingMLBaseImporter& importer = TableImporter(Importer());
    // Before the table's repairs, which would square the rows otherwise.
    if (!FGrid.empty())
      SpanShortRowsByTheirWidths();
    importer.EndTable();
    FOpened = false;
    // A table without rows holds nothing and cannot be laid out; it was the
    // last one added, since tables nested in it would need a cell.
    if (FTable->Rows().Count() == 0) {
      // The table was released to the list on opening, so this code takes it out again and frees
      // it. FTable must not be used afterwards, hence the return.
      importer.PieceTable()->Tables()->RemoveLast();
      delete FTable;
      return;
    }
    if (FTable->TableLayout() == TdxRichEditTableLayoutType::Fixed && !FGrid.empty())
      EnsureTableCellsWidth();
  }

  // Input that breaks off inside the table is finished in the same way, so BeginTable and EndTable
  // stay paired and a table without rows is still removed.
  void ProcessBrokenOff(TdxXmlReader& AReader) override { ProcessElementClose(AReader); }

  // Covers the case where neither closing method ran, for example when an exception unwinds the
  // destinations.
  ~TdxTableDestination() override {
    if (FOpened)
      TableImporter(Importer()).EndTable();
  }

  TdxTable* TableObject() const { return FTable; }
  std::vector<int32_t>& Grid() { return FGrid; }

private:
  // A row whose cells cover fewer grid columns than the grid has was written
  // against another grid (cells deleted or merged since, by a program that
  // kept the grid): when its cells' widths end on the grid's column
  // boundaries and reach its end, each cell spans the columns its width
  // covers, so that the row lines up with the others as its widths say.
  void SpanShortRowsByTheirWidths() {
    const int32_t gridCount = static_cast<int32_t>(FGrid.size());
    // One more entry than the grid has columns: boundaries[c] is the left edge of column c, and
    // the last entry is the full width. Grid widths of 1000, 1000 and 2000 give 0, 1000, 2000 and
    // 4000 before conversion to model units. The sums are 64 bits wide so that many large columns
    // do not overflow them.
    std::vector<int64_t> boundaries(FGrid.size() + 1, 0);
    for (size_t c = 0; c < FGrid.size(); ++c)
      boundaries[c + 1] = boundaries[c] + TableTwips(Importer(), FGrid[c]);
    std::vector<int32_t> spans;
    for (int32_t r = 0; r < FTable->Rows().Count(); ++r) {
      TdxTableRow& row = *FTable->Rows()[r];
      // Both counts are cut to the grid so that the indexes below stay inside boundaries; the
      // count after the row is cut to what the one before it leaves.
      const int32_t before = std::clamp(row.Properties()->GridBefore(), 0, gridCount);
      const int32_t after = std::clamp(row.Properties()->GridAfter(), 0, gridCount - before);
      const int32_t cellCount = row.Cells().Count();
      int64_t covered = int64_t(before) + after;
      for (int32_t i = 0; i < cellCount; ++i)
        covered += row.Cells()[i]->Properties()->ColumnSpan();
      if (cellCount == 0 || covered >= gridCount)
        continue;
      spans.clear();
      int32_t column = before;
      for (int32_t i = 0; i < cellCount; ++i) {
        const TdxPreferredWidth* width = row.Cells()[i]->Properties()->PreferredWidth();
        // A width in percent, Auto, Nil or not above zero says nothing about a grid edge. Leaving
        // the loop keeps spans shorter than the cell count, which later rejects the whole row.
        if (width->Type() != TdxWidthUnitType::ModelUnits || width->Value() <= 0)
          break;
        // Each later cell keeps a column of its own.
        const int32_t lastEnd = gridCount - after - (cellCount - i - 1);
        // Take the boundaries 0, 1000, 2000, 4000 and two cells of width 2000 with span 1, which
        // cover 2 columns of 3. The first cell may end at column 2 at the latest; its end, 2000,
        // is boundary 2, so its span is 2. The second ends at 4000, boundary 3, and gets span 1.
        // The column is then 3, the grid's end, and the row is given the spans 2 and 1.
        const int64_t end = boundaries[static_cast<size_t>(column)] + width->Value();
        // With no column left for this cell the search range would be empty, and stepping back
        // from its end below would leave that range.
        if (lastEnd <= column)
          break;
        // The boundaries grow with the column: the nearest to the cell's
        // end is the first at or after it or the one before.
        const auto first = boundaries.begin() + column + 1;
        const auto last = boundaries.begin() + lastEnd + 1;
        auto nearest = std::lower_bound(first, last, end);
        // The search yields last when the cell ends beyond the allowed boundaries, and then the
        // last allowed one is taken. Otherwise the earlier neighbour wins when it is strictly
        // closer, and a tie keeps the later one.
        if (nearest == last || (nearest != first && end - *(nearest - 1) < *nearest - end))
          --nearest;
        // Rounding in the writing program, not a width between columns.
        const int64_t tolerance =
            std::max<int64_t>(TableTwips(Importer(), 20), width->Value() / 20);
        // The tolerance is the larger of 20 twips and a twentieth of the cell's width. A width of
        // 2000 twips allows 100 either way; one of 200 would allow 10 and so gets 20.
        if (std::llabs(*nearest - end) > tolerance)
          break;
        const int32_t best = static_cast<int32_t>(nearest - boundaries.begin());
        // The next cell starts at the boundary that was matched, not at the measured end, so
        // rounding errors do not add up across the row.
        spans.push_back(best - column);
        column = best;
      }
      // It is all or nothing: a row changes only when each of its cells found a boundary and the
      // last one ends where GridAfter begins. This is why the spans are collected apart from the
      // cells and written in a second loop.
      if (static_cast<int32_t>(spans.size()) != cellCount || column != gridCount - after)
        continue;
      for (int32_t i = 0; i < cellCount; ++i)
        row.Cells()[i]->Properties()->SetColumnSpan(spans[static_cast<size_t>(i)]);
    }
  }

  void EnsureTableCellsWidth() {
    for (int32_t r = 0; r < FTable->Rows().Count(); ++r)
      EnsureRowCellsWidth(*FTable->Rows()[r]);
  }

  // Gives cells of Nil or Auto width the sum of the grid columns they span; cells with a width of
  // their own keep it and only advance the column. On the grid 1000, 1000, 2000, a first Auto cell
  // of span 2 with one cell after it gets 1000 + 1000 = 2000 twips, converted to model units.
  void EnsureRowCellsWidth(TdxTableRow& ARow) {
    const int32_t gridCount = static_cast<int32_t>(FGrid.size());
    const int32_t cellCount = ARow.Cells().Count();
    int32_t column = 0;
    for (int32_t i = 0; i < cellCount; ++i) {
      TdxTableCell* cell = ARow.Cells()[i];
      // Each cell after this one keeps a grid column of its own.
      const int32_t span =
          std::min(gridCount - column - (cellCount - i - 1), cell->Properties()->ColumnSpan());
      // A row with more cells than the grid has columns: its extra cells
      // keep the widths they have.
      if (span <= 0)
        continue;
      TdxPreferredWidth* width = cell->Properties()->PreferredWidth();
      if (width->Type() == TdxWidthUnitType::Nil || width->Type() == TdxWidthUnitType::Auto) {
        int64_t sum = 0;
        for (int32_t c = column; c < column + span; ++c)
          sum += FGrid[static_cast<size_t>(c)];
        width->SetType(TdxWidthUnitType::ModelUnits);
        width->SetValue(
            TableTwips(Importer(), static_cast<int32_t>(std::clamp<int64_t>(sum, 0, MaxInt))));
      }
      column += span;
    }
  }

  std::unique_ptr<TdxTable> FOwnedTable;
  TdxTable* FTable;
  std::vector<int32_t> FGrid;
  bool FOpened = false;
};

class TdxTableGridDestination : public TdxElementDestination {
public:
  // Binds to the grid of the table destination beneath it, so the columns land there directly.
  // That destination has to outlive this one for the reference to stay good.
  explicit TdxTableGridDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxElementDestination(AImporter),
        FGrid(static_cast<TdxTableDestination*>(AImporter.PeekDestination())->Grid()) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table() {
    static const TdxElementHandlerTable table = [] {
      TdxElementHandlerTable result;
      // The width is taken from the start tag and no destination is made for the element, hence
      // the null. Negative widths are raised to 0, which keeps the boundaries in ascending order,
      // as the binary search in SpanShortRowsByTheirWidths requires.
      result.Add(u"gridCol",
                 [](TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                    TdxXmlReader& AReader) -> TdxDestination* {
                   auto* grid = static_cast<TdxTableGridDestination*>(AImporter.PeekDestination());
                   // A column without a width counts 0 in the width sums.
                   const int32_t width =
                       TableImporter(AImporter).GetWpSTIntegerValue(AReader, u"w", 0);
                   grid->FGrid.push_back(std::max(width, 0));
                   return nullptr;
                 });
      return result;
    }();
    return table;
  }

private:
  std::vector<int32_t>& FGrid;
};

class TdxTableRowDestination : public TdxElementDestination {
public:
  // The table comes from the destination on top of the stack. The row is owned here until its
  // element opens; then the table's row collection takes it over, and FRow keeps pointing to it.
  explicit TdxTableRowDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxElementDestination(AImporter),
        FTable(static_cast<TdxTableDestination*>(AImporter.PeekDestination())->TableObject()),
        FOwnedRow(std::make_unique<TdxTableRow>(FTable)), FRow(FOwnedRow.get()) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
  void ProcessElementOpen(TdxXmlReader&) override {
    FTable->Rows().AddInternal(std::move(FOwnedRow));
  }
  // The row added on opening is still the table's last one here, since the rows of a nested table
  // go to that table, so it can be deleted by position.
  void ProcessElementClose(TdxXmlReader&) override {
    // A row without cells holds nothing: it goes.
    if (FRow->Cells().Count() == 0)
      FTable->Rows().DeleteRowCore(FTable->Rows().Count() - 1);
  }
  void ProcessBrokenOff(TdxXmlReader& AReader) override { ProcessElementClose(AReader); }
  TdxTableRow* Row() const { return FRow; }

private:
  TdxTable* FTable;
  std::unique_ptr<TdxTableRow> FOwnedRow;
  TdxTableRow* FRow;
};

class TdxTableCellDestination : public TdxElementDestination {
public:
  // Remembers the paragraph index at which the cell begins; together with the index of its last
  // paragraph it gives the range handed to the cells manager. The cell moves to the row's
  // collection on opening, as a row does to its table.
  explicit TdxTableCellDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter)
      : TdxElementDestination(AImporter),
        FRow(static_cast<TdxTableRowDestination*>(AImporter.PeekDestination())->Row()),
        FStartParagraphIndex(AImporter.Position().ParagraphIndex()),
        FOwnedCell(std::make_unique<TdxTableCell>(FRow)), FCell(FOwnedCell.get()) {}
  const TdxElementHandlerTable& ElementHandlerTable() const override { return Table(); }
  static const TdxElementHandlerTable& Table();
  void ProcessElementOpen(TdxXmlReader&) override {
    FRow->Cells().AddInternal(std::move(FOwnedCell));
  }
  void ProcessElementClose(TdxXmlReader&) override {
    TdxRichEditDestinationAndXmlBasedImporter& importer = Importer();
    TdxImportInputPosition& position = importer.Position();
    // Take a cell that starts at paragraph 7. With one paragraph the end index is 7 and the
    // position is at 8, so nothing is added. With a paragraph and then a nested table that uses 8
    // and 9, 7 + 1 is not 10, so paragraph 10 is added and hidden. Without content the end index
    // is still -1, and the added paragraph 7 stays visible, because 7 is not beyond the start.
    const int32_t current = position.ParagraphIndex();
    // A cell must end with a paragraph of its own: one without any, or one
    // whose last child is a nested table, gets an empty one; after a table
    // it is one nobody sees.
    if (FEndParagraphIndex < 0 || FEndParagraphIndex + 1 != current) {
      const bool afterTable = current > FStartParagraphIndex;
      importer.DocumentModel()->ResetParagraphFormatting(position.ParagraphFormatting());
      importer.PieceTable()->InsertParagraphCore(position);
      FEndParagraphIndex = current;
      if (afterTable)
        HideAddedParagraph(*importer.PieceTable(), current);
    }
    // A cell the manager cannot place is left out of it; the table repairs
    // drop it.
    (void)importer.PieceTable()->TableCellsManager()->InitializeTableCell(
        FCell, FStartParagraphIndex, FEndParagraphIndex);
  }
  void ProcessBrokenOff(TdxXmlReader& AReader) override { ProcessElementClose(AReader); }
  TdxTableCell* Cell() const { return FCell; }
  // Called before the paragraph is read, while the position still has that paragraph's index; the
  // last call in a cell therefore leaves the index of its last paragraph.
  void ParagraphStarts() { FEndParagraphIndex = Importer().Position().ParagraphIndex(); }

private:
  TdxTableRow* FRow;
  int32_t FStartParagraphIndex;
  int32_t FEndParagraphIndex = -1;
  std::unique_ptr<TdxTableCell> FOwnedCell;
  TdxTableCell* FCell;
};

// One gate for top-level and nested tables. Where tables are not allowed or the nesting limit is
// reached, the disabled destination takes the element instead of a table destination; for the
// limit a load warning is added as well.
TdxDestination* TableTableHandler(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                  TdxTableCell* AParentCell) {
  TdxWordProcessingMLBaseImporter& importer = TableImporter(AImporter);
  if (!importer.DocumentModel()->DocumentCapabilities()->TablesAllowed())
    return CreateDocxTableDisabledDestination(AImporter);
  if (importer.TableDepth() >= ReaderLimits::TableDepth) {
    importer.DocumentModel()->InternalAPI()->AddLoadWarning(TablesFlattenedWarning());
    return CreateDocxTableDisabledDestination(AImporter);
  }
  return new TdxTableDestination(AImporter, AParentCell);
}

const TdxElementHandlerTable& TdxTableDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(u"tr", TableNew<TdxTableRowDestination>);
    result.Add(
        u"tblPr",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          TdxTable* owner =
              static_cast<TdxTableDestination*>(AImporter.PeekDestination())->TableObject();
          auto* properties = new TdxTablePropertiesDestination(AImporter, owner->TableProperties(),
                                                               false, TablePropertiesTable());
          properties->FTableObject = owner;
          return properties;
        });
    result.Add(u"tblGrid", TableNew<TdxTableGridDestination>);
    result.Add(u"sdt", TableNew<TdxStructuredDocumentDestination>);
    result.Add(u"customXml", TableNew<TdxCustomXmlDestination>);
    return result;
  }();
  return table;
}

const TdxElementHandlerTable& TdxTableRowDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    result.Add(u"tc", TableNew<TdxTableCellDestination>);
    result.Add(
        u"trPr",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          TdxTableRow* row =
              static_cast<TdxTableRowDestination*>(AImporter.PeekDestination())->Row();
          return new TdxTableRowPropertiesDestination(AImporter, row->Properties(), false,
                                                      TableRowPropertiesTable());
        });
    result.Add(
        u"tblPrEx",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          TdxTableRow* row =
              static_cast<TdxTableRowDestination*>(AImporter.PeekDestination())->Row();
          return new TdxTablePropertiesDestination(AImporter, row->TablePropertiesException(),
                                                   false, TablePropertiesCoreTable());
        });
    result.Add(u"sdt", TableNew<TdxStructuredDocumentDestination>);
    result.Add(u"customXml", TableNew<TdxCustomXmlDestination>);
    return result;
  }();
  return table;
}

const TdxElementHandlerTable& TdxTableCellDestination::Table() {
  static const TdxElementHandlerTable table = [] {
    TdxElementHandlerTable result;
    // The bookmark, permission, sdt and customXml handlers are borrowed from the story's table, so
    // a cell treats these elements with the same handlers. The p and tbl elements need versions of
    // their own, one to track the last paragraph and one to pass the parent cell.
    const TdxElementHandlerTable& story = DocxStoryHandlerTable();
    result.Add(
        u"p",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter,
           TdxXmlReader& AReader) -> TdxDestination* {
          static_cast<TdxTableCellDestination*>(AImporter.PeekDestination())->ParagraphStarts();
          return TableImporter(AImporter).CreateParagraphDestination(AReader);
        });
    result.Add(
        u"tbl",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          TdxTableCell* cell =
              static_cast<TdxTableCellDestination*>(AImporter.PeekDestination())->Cell();
          return TableTableHandler(AImporter, cell);
        });
    result.Add(
        u"tcPr",
        [](TdxRichEditDestinationAndXmlBasedImporter& AImporter, TdxXmlReader&) -> TdxDestination* {
          TdxTableCell* cell =
              static_cast<TdxTableCellDestination*>(AImporter.PeekDestination())->Cell();
          auto* properties = new TdxTableCellPropertiesDestination(
              AImporter, cell->Properties(), false, TableCellPropertiesTable());
          properties->FCell = cell;
          return properties;
        });
    for (const char16_t* name :
         {u"bookmarkStart", u"bookmarkEnd", u"permStart", u"permEnd", u"sdt", u"customXml"})
      result.Add(name, story.Find(name));
    return result;
  }();
  return table;
}

} // namespace

TdxDestination* CreateDocxTableDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter) {
  return TableTableHandler(AImporter, nullptr);
}

// This and the next two functions fill properties that belong to a style. For tables and cells
// they take the core tables, so tblStyle and tblCStyle are not handled there; rows have a single
// table for both uses.
TdxDestination*
CreateDocxStyleTablePropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                          TdxTableProperties* AProperties) {
  return new TdxTablePropertiesDestination(AImporter, AProperties, true,
                                           TablePropertiesCoreTable());
}

TdxDestination*
CreateDocxStyleTableRowPropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                             TdxTableRowProperties* AProperties) {
  return new TdxTableRowPropertiesDestination(AImporter, AProperties, true,
                                              TableRowPropertiesTable());
}

TdxDestination*
CreateDocxStyleTableCellPropertiesDestination(TdxRichEditDestinationAndXmlBasedImporter& AImporter,
                                              TdxTableCellProperties* AProperties) {
  return new TdxTableCellPropertiesDestination(AImporter, AProperties, true,
                                               TableCellPropertiesCoreTable());
}

// Calling the functions builds their static tables now, and later calls return the finished ones.
// The two core tables are built along the way, because the full tables copy them.
void CreateDocxTableHandlerTables() {
  TdxTableDestination::Table();
  TdxTableGridDestination::Table();
  TdxTableRowDestination::Table();
  TdxTableCellDestination::Table();
  TdxTableBordersDestination::Table();
  TdxTableBordersDestination::CellTable();
  TdxTableCellMarginsDestination::Table();
  TablePropertiesTable();
  TableRowPropertiesTable();
  TableCellPropertiesTable();
}

} // namespace zendrel
