// The keywords of tables: the structural ones that mark table paragraphs and
// end cells and rows, and the property keywords that fill the table
// reader's current row definition (table, row, cell, floating position and
// border properties).
#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InternalAPI.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/units/UnitConverter.h"
#include "formats/ReaderWarnings.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "formats/rtf/RtfParagraphFormattingInfo.h"
#include "formats/rtf/RtfParserState.h"
#include "formats/rtf/RtfPieceTableDestination.h"
#include "formats/rtf/RtfSkipDestination.h"
#include "formats/rtf/RtfTableReader.h"
#include "platform/core/ReaderLimits.h"

namespace zendrel {

namespace {

using TImporter = TdxRtfImporter;
using W = TdxWidthUnitType;

// Cell, Row, Table and Float ask the table reader afresh on each call instead of keeping a
// reference, so a keyword writes to whatever definition the reader holds when that keyword is
// read.
TdxRtfTableCellProperties& Cell(TImporter& AImporter) {
  return AImporter.TableReader().CellProperties();
}
TdxRtfTableRowProperties& Row(TImporter& AImporter) {
  return AImporter.TableReader().RowProperties();
}
TdxRtfTableProperties& Table(TImporter& AImporter) {
  return AImporter.TableReader().TableProperties();
}
// The floating position hangs off the row properties, not the table properties, so the position
// keywords below change the current row definition.
TdxTableFloatingPositionInfo& Float(TImporter& AImporter) {
  return Row(AImporter).FloatingPosition();
}

// Used where a keyword's number is a plain length: border widths and offsets, row heights,
// floating distances and positions. WidthValue, trleft, trgaph, tblind and cellx pass their number
// on unconverted, so check which kind a property expects before adding this call.
int32_t TableTwips(TImporter& AImporter, int32_t AValue) {
  return AImporter.DocumentModel()->UnitConverter()->TwipsToModelUnits(AValue);
}

// The width type of an RTF "fts" value.
W Fts(int32_t AValue) {
  // Any number outside 1 to 3, 0 included, gives Nil. So \clftsWidth3 makes the preferred width a
  // length and \clftsWidth0 makes it Nil.
  switch (AValue) {
  case 1:
    return W::Auto;
  case 2:
    return W::FiftiethsOfPercent;
  case 3:
    return W::ModelUnits;
  default:
    return W::Nil;
  }
}

// Margin and spacing types: 3 and 0 set the type, anything else keeps it.
void FtsPadding(TdxWidthUnit& AUnit, int32_t AValue) {
  // Narrower than Fts: 1 and 2 have no case here, so \trpaddfl2 leaves the left margin's type as
  // it was instead of making it a percentage or Nil.
  if (AValue == 3)
    AUnit.SetType(W::ModelUnits);
  else if (AValue == 0)
    AUnit.SetType(W::Nil);
}

// A flag keyword sets its value unless its parameter is 0.
bool FlagSet(int32_t AValue, bool AHasParameter) {
  // \trhdr and \trhdr1 give true, \trhdr0 gives false. The callers do nothing on false, so a 0
  // does not clear a flag that an earlier keyword has set.
  return !AHasParameter || AValue != 0;
}

// A colour of the table; a negative index is the empty colour.
bool TryGetColor(TImporter& AImporter, int32_t AIndex, bool AHasParameter, TdxAlphaColor& AColor) {
  TdxRtfColorCollection& colors = AImporter.DocumentProperties().Colors();
  // With 3 colours, index 2 is taken and index 3 is refused. A negative index passes this test
  // even for an empty table, which is how the empty colour gets through.
  if (!AHasParameter || AIndex > colors.Count() - 1)
    return false;
  // AColor is written just on this path. After a false result the caller must not use it, and the
  // callers here then leave their property as it was.
  AColor = colors.GetRtfColorById(AIndex);
  return true;
}

// ---- Accessors, one per property a keyword writes ----------------------------------------

using TWidthOf = TdxWidthUnit* (*)(TImporter&);

// These accessors are template arguments: WidthValue<&CellPreferredWidth> is a plain function with
// the signature the keyword table takes. A new width property needs one accessor, not a new set of
// handlers.
TdxWidthUnit* CellPreferredWidth(TImporter& AImporter) {
  return Cell(AImporter).PreferredWidth();
}
// RTF names the cell's top and left padding the other way round.
TdxWidthUnit* CellTop(TImporter& AImporter) {
  return Cell(AImporter).CellMargins()->Top();
}
TdxWidthUnit* CellLeft(TImporter& AImporter) {
  return Cell(AImporter).CellMargins()->Left();
}
TdxWidthUnit* CellRight(TImporter& AImporter) {
  return Cell(AImporter).CellMargins()->Right();
}
TdxWidthUnit* CellBottom(TImporter& AImporter) {
  return Cell(AImporter).CellMargins()->Bottom();
}
TdxWidthUnit* TableTop(TImporter& AImporter) {
  return Table(AImporter).CellMargins()->Top();
}
TdxWidthUnit* TableLeft(TImporter& AImporter) {
  return Table(AImporter).CellMargins()->Left();
}
TdxWidthUnit* TableRight(TImporter& AImporter) {
  return Table(AImporter).CellMargins()->Right();
}
TdxWidthUnit* TableBottom(TImporter& AImporter) {
  return Table(AImporter).CellMargins()->Bottom();
}
// One spacing serves all four sides, held in the left unit. The bottom, left, right and top
// spacing keywords all land here, so the last one read decides the value.
TdxWidthUnit* TableSpacing(TImporter& AImporter) {
  return Table(AImporter).RtfCellSpacing().Left();
}
TdxWidthUnit* TablePreferredWidth(TImporter& AImporter) {
  return Table(AImporter).PreferredWidth();
}
TdxWidthUnit* TableIndent(TImporter& AImporter) {
  return Table(AImporter).TableIndent();
}
TdxWidthUnit* RowWidthBefore(TImporter& AImporter) {
  return Row(AImporter).WidthBefore();
}
TdxWidthUnit* RowWidthAfter(TImporter& AImporter) {
  return Row(AImporter).WidthAfter();
}

// P and N >= 0: the value.
template <TWidthOf Unit>
void WidthValue(TImporter& AImporter, int32_t AValue, bool AHasParameter) {
  // The number is stored as read because its unit comes from a separate "fts" keyword:
  // \clwWidth2500\clftsWidth2 stores 2500 with FiftiethsOfPercent, which is 50 percent. Converting
  // here would spoil such percentages. A missing or negative number keeps the earlier value.
  if (AHasParameter && AValue >= 0)
    Unit(AImporter)->SetValue(AValue);
}
// P: the type from an "fts" value.
template <TWidthOf Unit>
void WidthTypeWithParameter(TImporter& AImporter, int32_t AValue, bool AHasParameter) {
  // Without a parameter the type stays as it was. This is the difference from WidthType, which
  // writes a type in every case.
  if (AHasParameter)
    Unit(AImporter)->SetType(Fts(AValue));
}
// The type from an "fts" value, Nil without a parameter.
template <TWidthOf Unit>
void WidthType(TImporter& AImporter, int32_t AValue, bool) {
  Unit(AImporter)->SetType(Fts(AValue));
}
template <TWidthOf Unit>
void PaddingType(TImporter& AImporter, int32_t AValue, bool AHasParameter) {
  // Without a parameter nothing changes. With one, FtsPadding still decides whether the number is
  // one that sets a type.
  if (AHasParameter)
    FtsPadding(*Unit(AImporter), AValue);
}

// ---- Cells ------------------------------------------------------------------------------

template <TdxVerticalAlignment Alignment>
void CellVerticalAlignment(TImporter& AImporter, int32_t, bool) {
  // The alignment is a template argument because a handler gets nothing but the importer and the
  // parameter. Each keyword thus has its own function, and both the parameter and its flag are
  // ignored.
  Cell(AImporter).SetVerticalAlignment(Alignment);
}

template <TdxTextDirection Direction>
void CellTextDirection(TImporter& AImporter, int32_t, bool) {
  Cell(AImporter).SetTextDirection(Direction);
}

void CellBackground(TImporter& AImporter, int32_t AValue, bool AHasParameter) {
  TdxAlphaColor color;
  // An index past the end of the colour table leaves the earlier background in place, while a
  // negative one replaces it with the empty colour.
  if (TryGetColor(AImporter, AValue, AHasParameter, color))
    Cell(AImporter).SetBackgroundColor(color);
}

void CellForeground(TImporter& AImporter, int32_t AValue, bool AHasParameter) {
  TdxAlphaColor color;
  if (TryGetColor(AImporter, AValue, AHasParameter, color))
    Cell(AImporter).SetForegroundColor(color);
}

void CellShading(TImporter& AImporter, int32_t AValue, bool AHasParameter) {
  // The number is in hundredths of a percent. One that the pattern table lacks comes back as
  // Clear, so it replaces an earlier shading and does not keep it.
  if (AHasParameter)
    Cell(AImporter).SetShading(TdxDestinationPieceTable::GetShadingPattern(AValue));
}

void CellNoWrap(TImporter& AImporter, int32_t AValue, bool AHasParameter) {
  if (FlagSet(AValue, AHasParameter))
    Cell(AImporter).SetNoWrap(true);
}

// ---- Borders ------------------------------------------------------------------------------

using TBorderOf = TdxBorderBase* (*)(TImporter&);

// The border accessors return pointers into the reader's current cell or table definition.
// SelectBorder hands them to the reader, so a border keyword read afterwards changes the
// definition itself and not a copy.
TdxBorderBase* CellTopBorder(TImporter& AImporter) {
  return Cell(AImporter).Borders()->TopBorder();
}
TdxBorderBase* CellLeftBorder(TImporter& AImporter) {
  return Cell(AImporter).Borders()->LeftBorder();
}
TdxBorderBase* CellRightBorder(TImporter& AImporter) {
  return Cell(AImporter).Borders()->RightBorder();
}
TdxBorderBase* CellBottomBorder(TImporter& AImporter) {
  return Cell(AImporter).Borders()->BottomBorder();
}
TdxBorderBase* CellTopLeftDiagonalBorder(TImporter& AImporter) {
  return Cell(AImporter).Borders()->TopLeftDiagonalBorder();
}
TdxBorderBase* CellTopRightDiagonalBorder(TImporter& AImporter) {
  return Cell(AImporter).Borders()->TopRightDiagonalBorder();
}
TdxBorderBase* TableTopBorder(TImporter& AImporter) {
  return Table(AImporter).Borders()->TopBorder();
}
TdxBorderBase* TableLeftBorder(TImporter& AImporter) {
  return Table(AImporter).Borders()->LeftBorder();
}
TdxBorderBase* TableRightBorder(TImporter& AImporter) {
  return Table(AImporter).Borders()->RightBorder();
}
TdxBorderBase* TableBottomBorder(TImporter& AImporter) {
  return Table(AImporter).Borders()->BottomBorder();
}
TdxBorderBase* TableInsideHorizontalBorder(TImporter& AImporter) {
  return Table(AImporter).Borders()->InsideHorizontalBorder();
}
TdxBorderBase* TableInsideVerticalBorder(TImporter& AImporter) {
  return Table(AImporter).Borders()->InsideVerticalBorder();
}

// Selecting a border changes nothing in it; the border keywords that follow do. In
// \clbrdrt\brdrs\brdrw10 the first picks the cell's top border, the second makes it single and the
// third gives it 10 twips. With the selector last, the other two would go to whatever was selected
// before.
template <TBorderOf Border>
void SelectBorder(TImporter& AImporter, int32_t, bool) {
  AImporter.TableReader().SetProcessedBorder(Border(AImporter));
}

// A change to the processed borders: the table's through its setters, the
// paragraph's in place.
template <class TChange>
void ChangeBorders(TImporter& AImporter, TChange AChange) {
  // The reader's border and the paragraph's are tested separately, so a change can reach both, one
  // or neither. With neither selected the keyword has no effect.
  if (TdxBorderBase* border = AImporter.TableReader().ProcessedBorder())
    AChange(*border);
  TdxRtfParagraphFormattingInfo& paragraph = AImporter.Position().ParagraphFormattingInfo();
  // The two kinds of border are different types, which is why the callers pass lambdas taking
  // auto&. A change may use just the setters that both types have.
  if (TdxBorderInfo* border = paragraph.FProcessedBorder) {
    AChange(*border);
    // For a box the same change is repeated on the bottom, left and right sides, besides the
    // processed border. A change that builds on the old value, such as the doubling in brdrth,
    // would run twice on a processed border that is also in this list.
    if (paragraph.FBoxBorders)
      for (const TdxBorderInfo* side :
           {&paragraph.BottomBorder(), &paragraph.LeftBorder(), &paragraph.RightBorder()})
        AChange(*const_cast<TdxBorderInfo*>(side));
  }
}

template <TdxBorderLineStyle Style>
void BorderStyle(TImporter& AImporter, int32_t, bool) {
  // The style is fixed at compile time, so the lambda captures nothing and the keyword's parameter
  // plays no part.
  ChangeBorders(AImporter, [](auto& ABorder) { ABorder.SetStyle(Style); });
}

// A width: at most 255 twips, at least 1 model unit.
int32_t BorderWidth(TImporter& AImporter, int32_t AValue) {
  // The clamp comes before the conversion, so the converter never sees more than 255 twips.
  // \brdrw400 is read as 255, while \brdrw0 and negative widths become 0 twips and are then raised
  // to 1 unit.
  return std::max(1, TableTwips(AImporter, std::clamp(AValue, 0, 255)));
}

// Border art by its RTF number: its place after Inset in the enumeration,
// but for the few whose names sort differently.
TdxBorderLineStyle BorderArt(int32_t AValue) {
  using S = TdxBorderLineStyle;
  // These numbers must be looked up before the general rule is applied: 90 is MapPins, not the
  // style 90 places after Inset.
  static constexpr std::array<std::pair<int32_t, S>, 11> Exceptions{{{90, S::MapPins},
                                                                     {91, S::MapleLeaf},
                                                                     {92, S::MapleMuffins},
                                                                     {109, S::PeopleWaving},
                                                                     {110, S::PeopleHats},
                                                                     {114, S::PushPinNote2},
                                                                     {115, S::PushPinNote1},
                                                                     {134, S::StarsTop},
                                                                     {135, S::Stars3d},
                                                                     {136, S::StarsBlack},
                                                                     {137, S::StarsShadowed}}};
  // Numbers outside 1 to 164 must stop here, since the cast at the end would turn them into some
  // unrelated style or a value outside the enumeration.
  if (AValue < 1 || AValue > 164)
    return S::None;
  for (const auto& [number, style] : Exceptions)
    if (number == AValue)
      return style;
  // Number 1 is the style right after Inset, number 2 the next, and so on. This ties the code to
  // the order of the enumeration: a style inserted, removed or moved after Inset shifts the art
  // borders behind it.
  return static_cast<S>(static_cast<int32_t>(S::Inset) + AValue);
}

// These keywords name no border themselves. They work on what a selector chose before them and go
// through ChangeBorders, so they serve table, cell and paragraph borders alike.
void AddBorderKeywords(TdxKeywordTranslatorTable& ATable) {
  using S = TdxBorderLineStyle;
  ATable.Add("brdrnil", [](TImporter& AImporter, int32_t, bool) {
    // The style has to be written before the two selections are dropped, because ChangeBorders
    // finds its targets through them. Afterwards border keywords have no effect until a border is
    // selected again.
    BorderStyle<S::Nil>(AImporter, 0, false);
    AImporter.TableReader().SetProcessedBorder(nullptr);
    AImporter.Position().ParagraphFormattingInfo().FProcessedBorder = nullptr;
  });
  ATable.Add("brdrw", [](TImporter& AImporter, int32_t AValue, bool) {
    // The width is worked out once and captured, so the reader's border, the paragraph's border
    // and the sides of a box all get the same number.
    const int32_t width = BorderWidth(AImporter, AValue);
    ChangeBorders(AImporter, [width](auto& ABorder) { ABorder.SetWidth(width); });
  });
  ATable.Add("brdrcf", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    TdxAlphaColor color;
    // A negative index is refused here, although TryGetColor would accept it. A border therefore
    // keeps its colour where a cell background would take the empty one.
    if (AValue >= 0 && TryGetColor(AImporter, AValue, AHasParameter, color))
      ChangeBorders(AImporter, [color](auto& ABorder) { ABorder.SetColor(color); });
  });
  ATable.Add("brdrframe", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (FlagSet(AValue, AHasParameter))
      ChangeBorders(AImporter, [](auto& ABorder) { ABorder.SetFrame(true); });
  });
  ATable.Add("brsp", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    // A missing or negative distance keeps the earlier offset. A 0 is accepted and sets the offset
    // to 0.
    if (!AHasParameter || AValue < 0)
      return;
    const int32_t offset = TableTwips(AImporter, AValue);
    ChangeBorders(AImporter, [offset](auto& ABorder) { ABorder.SetOffset(offset); });
  });
  ATable.Add("brdrs", &BorderStyle<S::Single>);
  // Doubles the width the border has at this moment, so order counts: \brdrw10\brdrth ends at
  // twice the converted width, while \brdrth\brdrw10 ends at the converted width itself.
  ATable.Add("brdrth", [](TImporter& AImporter, int32_t, bool) {
    ChangeBorders(AImporter, [](auto& ABorder) {
      // The product is formed in 64 bits and then clamped, so repeating the keyword cannot
      // overflow the width.
      ABorder.SetWidth(ClampToInt32(int64_t{ABorder.Width()} * 2));
      ABorder.SetStyle(S::Single);
    });
  });
  ATable.Add("brdrsh", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (FlagSet(AValue, AHasParameter))
      ChangeBorders(AImporter, [](auto& ABorder) { ABorder.SetShadow(true); });
  });
  ATable.Add("brdrdb", &BorderStyle<S::Double>);
  ATable.Add("brdrdot", &BorderStyle<S::Dotted>);
  ATable.Add("brdrdash", &BorderStyle<S::Dashed>);
  // A hairline is a single line of 1 model unit, the least that BorderWidth can give as well. A
  // \brdrw read later still replaces this width.
  ATable.Add("brdrhair", [](TImporter& AImporter, int32_t, bool) {
    ChangeBorders(AImporter, [](auto& ABorder) {
      ABorder.SetStyle(S::Single);
      ABorder.SetWidth(1);
    });
  });
  ATable.Add("brdrdashsm", &BorderStyle<S::DashSmallGap>);
  // The dash-dot styles have two spellings each: brdrdashd and brdrdashdot give DotDash,
  // brdrdashdd and brdrdashdotdot give DotDotDash. Change both of a pair together.
  ATable.Add("brdrdashd", &BorderStyle<S::DotDash>);
  ATable.Add("brdrdashdd", &BorderStyle<S::DotDotDash>);
  ATable.Add("brdrdashdot", &BorderStyle<S::DotDash>);
  ATable.Add("brdrdashdotdot", &BorderStyle<S::DotDotDash>);
  ATable.Add("brdrinset", &BorderStyle<S::Inset>);
  // Unlike brdrnil this keeps the border selected, so a style or width that follows still applies
  // to it.
  ATable.Add("brdrnone", &BorderStyle<S::None>);
  ATable.Add("brdroutset", &BorderStyle<S::Outset>);
  ATable.Add("brdrtriple", &BorderStyle<S::Triple>);
  // "tnth" is thick-thin, "thtn" thin-thick.
  ATable.Add("brdrtnthsg", &BorderStyle<S::ThickThinSmallGap>);
  ATable.Add("brdrthtnsg", &BorderStyle<S::ThinThickSmallGap>);
  ATable.Add("brdrtnthtnsg", &BorderStyle<S::ThinThickThinSmallGap>);
  ATable.Add("brdrtnthmg", &BorderStyle<S::ThickThinMediumGap>);
  ATable.Add("brdrthtnmg", &BorderStyle<S::ThinThickMediumGap>);
  ATable.Add("brdrtnthtnmg", &BorderStyle<S::ThinThickThinMediumGap>);
  ATable.Add("brdrtnthlg", &BorderStyle<S::ThickThinLargeGap>);
  ATable.Add("brdrthtnlg", &BorderStyle<S::ThinThickLargeGap>);
  ATable.Add("brdrtnthtnlg", &BorderStyle<S::ThinThickThinLargeGap>);
  ATable.Add("brdrwavy", &BorderStyle<S::Wave>);
  ATable.Add("brdrwavydb", &BorderStyle<S::DoubleWave>);
  ATable.Add("brdrdashdotstr", &BorderStyle<S::DashDotStroked>);
  ATable.Add("brdremboss", &BorderStyle<S::ThreeDEmboss>);
  ATable.Add("brdrengrave", &BorderStyle<S::ThreeDEngrave>);
  ATable.Add("brdrart", [](TImporter& AImporter, int32_t AValue, bool) {
    // An art number out of range still writes a style, None, and so removes an earlier one.
    const S style = BorderArt(AValue);
    ChangeBorders(AImporter, [style](auto& ABorder) { ABorder.SetStyle(style); });
  });
}

// ---- Floating position --------------------------------------------------------------

template <void (TdxTableFloatingPositionInfo::*Setter)(int32_t)>
void FloatDistance(TImporter& AImporter, int32_t AValue, bool AHasParameter) {
  // The setter is a template argument, which gives one handler for the distances on all four
  // sides. Negative distances are converted and passed on like any other.
  if (AHasParameter)
    (Float(AImporter).*Setter)(TableTwips(AImporter, AValue));
}

template <TdxHorizontalAlignMode Align>
void FloatHorizontalAlign(TImporter& AImporter, int32_t, bool) {
  // Sets the alignment alone. It does not switch text wrapping to Around, which the nonzero
  // positions and several of the anchor keywords do.
  Float(AImporter).SetHorizontalAlign(Align);
}

template <TdxVerticalAlignMode Align>
void FloatVerticalAlign(TImporter& AImporter, int32_t, bool) {
  Float(AImporter).SetVerticalAlign(Align);
}

// Serves both tposx and tposnegx. The number is taken with the sign it was read with; nothing is
// negated for tposnegx.
void FloatHorizontalPosition(TImporter& AImporter, int32_t AValue, bool AHasParameter) {
  if (!AHasParameter)
    return;
  TdxTableFloatingPositionInfo& position = Float(AImporter);
  position.SetTableHorizontalPosition(TableTwips(AImporter, AValue));
  // A nonzero position makes text flow around the table. With 0 the position is stored and the
  // wrapping stays as it was, so \tposx0 alone does not make the table float, and it does not undo
  // an earlier Around either.
  if (AValue != 0)
    position.SetTextWrapping(TdxTextWrapping::Around);
}

void FloatVerticalPosition(TImporter& AImporter, int32_t AValue, bool AHasParameter) {
  if (!AHasParameter)
    return;
  TdxTableFloatingPositionInfo& position = Float(AImporter);
  // The same rule as for the horizontal position: a nonzero value turns wrapping on and 0 leaves
  // it alone. Either axis is enough, so \tposx0\tposy200 ends with Around.
  if (AValue != 0)
    position.SetTextWrapping(TdxTextWrapping::Around);
  position.SetTableVerticalPosition(TableTwips(AImporter, AValue));
}

void AddFloatingPositionKeywords(TdxKeywordTranslatorTable& ATable) {
  using I = TdxTableFloatingPositionInfo;
  using H = TdxHorizontalAlignMode;
  using V = TdxVerticalAlignMode;
  ATable.Add("tdfrmtxtLeft", &FloatDistance<&I::SetLeftFromText>);
  ATable.Add("tdfrmtxtRight", &FloatDistance<&I::SetRightFromText>);
  ATable.Add("tdfrmtxtTop", &FloatDistance<&I::SetTopFromText>);
  ATable.Add("tdfrmtxtBottom", &FloatDistance<&I::SetBottomFromText>);
  // The column anchor leaves the wrapping alone, while the margin and page anchors below also set
  // it to Around.
  ATable.Add("tphcol", [](TImporter& AImporter, int32_t, bool) {
    Float(AImporter).SetHorizontalAnchor(TdxHorizontalAnchorTypes::Column);
  });
  ATable.Add("tphmrg", [](TImporter& AImporter, int32_t, bool) {
    Float(AImporter).SetTextWrapping(TdxTextWrapping::Around);
    Float(AImporter).SetHorizontalAnchor(TdxHorizontalAnchorTypes::Margin);
  });
  ATable.Add("tphpg", [](TImporter& AImporter, int32_t, bool) {
    Float(AImporter).SetTextWrapping(TdxTextWrapping::Around);
    Float(AImporter).SetHorizontalAnchor(TdxHorizontalAnchorTypes::Page);
  });
  // Among the vertical anchors it is the margin that leaves the wrapping alone; paragraph and page
  // set it to Around.
  ATable.Add("tpvmrg", [](TImporter& AImporter, int32_t, bool) {
    Float(AImporter).SetVerticalAnchor(TdxVerticalAnchorTypes::Margin);
  });
  ATable.Add("tpvpara", [](TImporter& AImporter, int32_t, bool) {
    Float(AImporter).SetTextWrapping(TdxTextWrapping::Around);
    Float(AImporter).SetVerticalAnchor(TdxVerticalAnchorTypes::Paragraph);
  });
  ATable.Add("tpvpg", [](TImporter& AImporter, int32_t, bool) {
    Float(AImporter).SetTextWrapping(TdxTextWrapping::Around);
    Float(AImporter).SetVerticalAnchor(TdxVerticalAnchorTypes::Page);
  });
  ATable.Add("tposx", &FloatHorizontalPosition);
  ATable.Add("tposnegx", &FloatHorizontalPosition);
  ATable.Add("tposy", &FloatVerticalPosition);
  ATable.Add("tposnegy", &FloatVerticalPosition);
  ATable.Add("tposxc", &FloatHorizontalAlign<H::Center>);
  ATable.Add("tposxi", &FloatHorizontalAlign<H::Inside>);
  ATable.Add("tposxl", &FloatHorizontalAlign<H::Left>);
  ATable.Add("tposxo", &FloatHorizontalAlign<H::Outside>);
  ATable.Add("tposxr", &FloatHorizontalAlign<H::Right>);
  ATable.Add("tposyb", &FloatVerticalAlign<V::Bottom>);
  ATable.Add("tposyc", &FloatVerticalAlign<V::Center>);
  ATable.Add("tposyil", &FloatVerticalAlign<V::Inline>);
  ATable.Add("tposyin", &FloatVerticalAlign<V::Inside>);
  ATable.Add("tposyout", &FloatVerticalAlign<V::Outside>);
  ATable.Add("tposyt", &FloatVerticalAlign<V::Top>);
}

// ---- Rows and tables --------------------------------------------------------------------

template <TdxRichEditTableRowAlignment Alignment>
void RowAlignment(TImporter& AImporter, int32_t, bool) {
  Row(AImporter).SetTableRowAlignment(Alignment);
}

template <TdxRichEditTableLookType Look>
void TableLook(TImporter& AImporter, int32_t, bool) {
  TdxRtfTableProperties& table = Table(AImporter);
  // The set is copied, extended and stored back, so the keywords add up:
  // \tbllkhdrrows\tbllklastrow leaves both looks on. Storing just the new look would lose the
  // earlier ones.
  TdxRichEditTableLookTypes looks = table.TableLook();
  looks += Look;
  table.SetTableLook(looks);
}

// Shared by trowd and tsrowd. The resetting itself is the reader's work, and properties read
// before this call belong to the state it acts on.
void TableRowDefaults(TImporter& AImporter, int32_t, bool) {
  AImporter.TableReader().OnTableRowDefaults();
}

void AddRowAndTableKeywords(TdxKeywordTranslatorTable& ATable) {
  // The offset is stored as read, with no conversion and no test of sign, so a negative one can
  // move the row to the left.
  ATable.Add("trleft",
             [](TImporter& AImporter, int32_t AValue, bool) { Row(AImporter).SetLeft(AValue); });
  ATable.Add("trhdr", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (FlagSet(AValue, AHasParameter))
      Row(AImporter).SetHeader(true);
  });
  ATable.Add("trrh", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (!AHasParameter)
      return;
    // In 64 bits: the most negative parameter has a magnitude too.
    const int32_t twips = TableTwips(AImporter, AValue);
    // The sign of the parameter carries the rule and its magnitude the height: \trrh400 is at
    // least 400 twips, \trrh-400 exactly 400, and \trrh0 automatic.
    TdxRowHeight* height = Row(AImporter).Height();
    height->SetValue(ClampToInt32(std::llabs(int64_t{twips})));
    // The sign is tested on the parameter and not on the converted height, so a small height that
    // converts to 0 keeps its type.
    height->SetType(AValue < 0   ? TdxHeightUnitType::Exact
                    : AValue > 0 ? TdxHeightUnitType::Minimum
                                 : TdxHeightUnitType::Auto);
  });
  ATable.Add("trkeep", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (FlagSet(AValue, AHasParameter))
      Row(AImporter).SetCantSplit(true);
  });
  ATable.Add("trqr", &RowAlignment<TdxRichEditTableRowAlignment::Right>);
  ATable.Add("trql", &RowAlignment<TdxRichEditTableRowAlignment::Left>);
  ATable.Add("trqc", &RowAlignment<TdxRichEditTableRowAlignment::Center>);
  ATable.Add("trwWidthB", &WidthValue<&RowWidthBefore>);
  ATable.Add("trftsWidthB", &WidthType<&RowWidthBefore>);
  ATable.Add("trwWidthA", &WidthValue<&RowWidthAfter>);
  ATable.Add("trftsWidthA", &WidthType<&RowWidthAfter>);
  ATable.Add("trgaph", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    // Half of the gap between cells, stored unconverted. A negative or missing number keeps the
    // earlier half space.
    if (AHasParameter && AValue >= 0)
      Table(AImporter).SetHalfSpace(AValue);
  });
  ATable.Add("trpaddb", &WidthValue<&TableBottom>);
  ATable.Add("trpaddl", &WidthValue<&TableLeft>);
  ATable.Add("trpaddr", &WidthValue<&TableRight>);
  ATable.Add("trpaddt", &WidthValue<&TableTop>);
  ATable.Add("trpaddfb", &PaddingType<&TableBottom>);
  ATable.Add("trpaddfl", &PaddingType<&TableLeft>);
  ATable.Add("trpaddfr", &PaddingType<&TableRight>);
  ATable.Add("trpaddft", &PaddingType<&TableTop>);
  // All four sides go to the one spacing behind TableSpacing. In \trspdl20\trspdr40 the 40 is what
  // remains.
  for (const char* keyword : {"trspdb", "trspdl", "trspdr", "trspdt"})
    ATable.Add(keyword, &WidthValue<&TableSpacing>);
  for (const char* keyword : {"trspdfb", "trspdfl", "trspdfr", "trspdft"})
    ATable.Add(keyword, &PaddingType<&TableSpacing>);
  ATable.Add("trwWidth", &WidthValue<&TablePreferredWidth>);
  ATable.Add("trftsWidth", &WidthType<&TablePreferredWidth>);
  // Not a WidthValue, because that would drop negative numbers, and an indent to the left of the
  // margin is one.
  ATable.Add("tblind", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (AHasParameter)
      Table(AImporter).TableIndent()->SetValue(AValue);
  });
  ATable.Add("tblindtype", &WidthTypeWithParameter<&TableIndent>);
  // The sense is inverted: the keyword being on means overlap is off. \tabsnoovrlp0 does not turn
  // overlap on, it leaves the property as it was.
  ATable.Add("tabsnoovrlp", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (FlagSet(AValue, AHasParameter))
      Table(AImporter).SetIsTableOverlap(false);
  });
}

} // namespace

// The match is exact, with no rounding to the nearest pattern: 1000 is Pct10, but 1100 is Clear.
TdxShadingPattern TdxDestinationPieceTable::GetShadingPattern(int32_t AValue) {
  for (const auto& [value, pattern] : ShadingPatternTable())
    if (value == AValue)
      return pattern;
  return TdxShadingPattern::Clear;
}

// The reverse lookup over the same table, so each listed pattern gives a number that
// GetShadingPattern turns back into it. A pattern not listed gives 0, the number of Clear.
int32_t TdxDestinationPieceTable::GetShadingValue(TdxShadingPattern APattern) {
  for (const auto& [value, pattern] : ShadingPatternTable())
    if (pattern == APattern)
      return value;
  return 0;
}

const std::vector<std::pair<int32_t, TdxShadingPattern>>&
TdxDestinationPieceTable::ShadingPatternTable() {
  using P = TdxShadingPattern;
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. The numbers are hundredths of a percent, and the pattern names drop the fraction: 1250
  // is Pct12. Numbers and patterns must each stay unique, or the two lookups would no longer
  // reverse each other.
  static const std::vector<std::pair<int32_t, P>> table{
      {0, P::Clear},    {500, P::Pct5},   {1000, P::Pct10}, {1250, P::Pct12}, {1500, P::Pct15},
      {2000, P::Pct20}, {2500, P::Pct25}, {3000, P::Pct30}, {3500, P::Pct35}, {3750, P::Pct37},
      {4000, P::Pct40}, {4500, P::Pct45}, {5000, P::Pct50}, {5500, P::Pct55}, {6000, P::Pct60},
      {6250, P::Pct62}, {6500, P::Pct65}, {7000, P::Pct70}, {7500, P::Pct75}, {8000, P::Pct80},
      {8500, P::Pct85}, {8750, P::Pct87}, {9000, P::Pct90}, {9500, P::Pct95}, {10000, P::Solid}};
  return table;
}

void TdxDestinationPieceTable::AppendTableKeywords(TdxKeywordTranslatorTable& ATable) {
  ATable.Add("intbl", [](TImporter& AImporter, int32_t, bool) {
    // Marks the paragraph and does not call the table reader, so this keyword by itself opens no
    // table or cell.
    AImporter.Position().ParagraphFormattingInfo().FInTableParagraph = true;
  });
  ATable.Add("row",
             [](TImporter& AImporter, int32_t, bool) { AImporter.TableReader().OnEndRow(); });
  // The reader is told first, while the position is still in the cell's last paragraph.
  // InsertParagraph then ends that paragraph and the import moves on to a new one, so the two
  // calls must not be swapped. The same holds for nestcell.
  ATable.Add("cell", [](TImporter& AImporter, int32_t, bool) {
    AImporter.TableReader().OnEndCell();
    AImporter.InsertParagraph();
  });
  ATable.Add("nestcell", [](TImporter& AImporter, int32_t, bool) {
    AImporter.TableReader().OnEndNestedCell();
    AImporter.InsertParagraph();
  });
  ATable.Add("nestrow",
             [](TImporter& AImporter, int32_t, bool) { AImporter.TableReader().OnEndNestedRow(); });
  ATable.Add("nesttableprops", [](TImporter& AImporter, int32_t, bool) {
    AImporter.TableReader().OnStartNestedTableProperties();
  });
  // In RTF this group holds fallback content for readers without nested tables. Since nested
  // tables are read here, the group goes to a destination of its own; reading it as body text
  // would add that content to the document.
  ATable.Add("nonesttables", [](TImporter& AImporter, int32_t, bool) {
    AImporter.SetDestination(std::make_unique<TdxSkipNestedTableDestination>(AImporter));
  });
  // Each level keeps a saved table: deeper nesting reads as the deepest.
  ATable.Add("itap", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    // A negative or missing level keeps the earlier one, while 0 is accepted and takes the
    // paragraph out of nesting.
    if (AHasParameter && AValue >= 0)
      AImporter.Position().ParagraphFormattingInfo().FNestingLevel =
          std::min(AValue, ReaderLimits::TableDepth);
    // The comparison is strict: a level equal to the limit is kept as it is and gives no warning,
    // while one more is stored as the limit and reported.
    if (AHasParameter && AValue > ReaderLimits::TableDepth)
      AImporter.DocumentModel()->InternalAPI()->AddLoadWarning(TablesFlattenedWarning());
  });
  AppendTablePropertiesKeywords(ATable);
}

void TdxDestinationPieceTable::AppendTablePropertiesKeywords(TdxKeywordTranslatorTable& ATable) {
  using V = TdxVerticalAlignment;
  using D = TdxTextDirection;
  using L = TdxRichEditTableLookType;
  ATable.Add("trowd", &TableRowDefaults);
  // Where the document does not allow table styles the keyword is dropped, and the table keeps the
  // style index it had.
  ATable.Add("ts", [](TImporter& AImporter, int32_t AValue, bool) {
    if (AImporter.DocumentModel()->DocumentCapabilities()->TableStyleAllowed())
      Table(AImporter).SetTableStyleIndex(AImporter.GetTableStyleIndex(AValue, 0));
  });
  // In RTF a cell's properties stand before its \cellx, which closes that cell's definition and
  // gives its right edge. The edge is passed to the reader as read.
  ATable.Add("cellx", [](TImporter& AImporter, int32_t AValue, bool) {
    AImporter.TableReader().OnCellxProperty(AValue);
  });
  ATable.Add("clwWidth", &WidthValue<&CellPreferredWidth>);
  ATable.Add("clftsWidth", &WidthTypeWithParameter<&CellPreferredWidth>);
  ATable.Add("clmgf", [](TImporter& AImporter, int32_t, bool) {
    TdxRtfTableCellProperties& cell = Cell(AImporter);
    // Does not override a merge state already set: \clmrg\clmgf stays Continue, while \clmgf\clmrg
    // also ends as Continue. The vertical keywords have no such test, so there the last one wins.
    if (cell.HorizontalMerging() == TdxMergingState::None)
      cell.SetHorizontalMerging(TdxMergingState::Restart);
  });
  ATable.Add("clmrg", [](TImporter& AImporter, int32_t, bool) {
    Cell(AImporter).SetHorizontalMerging(TdxMergingState::Continue);
  });
  ATable.Add("clvmgf", [](TImporter& AImporter, int32_t, bool) {
    Cell(AImporter).SetVerticalMerging(TdxMergingState::Restart);
  });
  ATable.Add("clvmrg", [](TImporter& AImporter, int32_t, bool) {
    Cell(AImporter).SetVerticalMerging(TdxMergingState::Continue);
  });
  ATable.Add("clFitText", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (FlagSet(AValue, AHasParameter))
      Cell(AImporter).SetFitText(true);
  });
  ATable.Add("clNoWrap", &CellNoWrap);
  ATable.Add("tsvertalt", &CellVerticalAlignment<V::Top>);
  ATable.Add("tsvertalc", &CellVerticalAlignment<V::Center>);
  ATable.Add("tsvertalb", &CellVerticalAlignment<V::Bottom>);
  ATable.Add("clhidemark", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (FlagSet(AValue, AHasParameter))
      Cell(AImporter).SetHideCellMark(true);
  });
  ATable.Add("clpadb", &WidthValue<&CellBottom>);
  // The swap of top and left is made here, by pairing clpadl with CellTop and clpadt with
  // CellLeft. The type keywords clpadfl and clpadft below are paired the same way; changing one
  // set alone would put a margin's value and its type on different sides.
  ATable.Add("clpadl", &WidthValue<&CellTop>);
  ATable.Add("clpadr", &WidthValue<&CellRight>);
  ATable.Add("clpadt", &WidthValue<&CellLeft>);
  ATable.Add("clpadfb", &PaddingType<&CellBottom>);
  ATable.Add("clpadfl", &PaddingType<&CellTop>);
  ATable.Add("clpadfr", &PaddingType<&CellRight>);
  ATable.Add("clpadft", &PaddingType<&CellLeft>);
  ATable.Add("clvertalt", &CellVerticalAlignment<V::Top>);
  ATable.Add("clvertalc", &CellVerticalAlignment<V::Center>);
  ATable.Add("clvertalb", &CellVerticalAlignment<V::Bottom>);
  ATable.Add("cltxlrtb", &CellTextDirection<D::LeftToRightTopToBottom>);
  ATable.Add("cltxtbrl", &CellTextDirection<D::TopToBottomRightToLeft>);
  ATable.Add("cltxbtlr", &CellTextDirection<D::BottomToTopLeftToRight>);
  ATable.Add("cltxlrtbv", &CellTextDirection<D::LeftToRightTopToBottomRotated>);
  ATable.Add("cltxtbrlv", &CellTextDirection<D::TopToBottomRightToLeftRotated>);
  // The three spellings write the same property, so when a cell has several of them the last one
  // with a usable colour decides.
  for (const char* keyword : {"clcbpat", "clcbpatraw", "tscellcbpat"})
    ATable.Add(keyword, &CellBackground);
  for (const char* keyword : {"clcfpat", "clcfpatraw"})
    ATable.Add(keyword, &CellForeground);
  for (const char* keyword : {"clshdng", "clshdngraw"})
    ATable.Add(keyword, &CellShading);
  ATable.Add("brdrtbl", [](TImporter& AImporter, int32_t, bool) {
    TdxRtfTableReader& reader = AImporter.TableReader();
    // Works on the reader's border directly instead of through ChangeBorders, so a selected
    // paragraph border is not touched. After this the reader has no border selected, and a second
    // brdrtbl does nothing.
    if (TdxBorderBase* border = reader.ProcessedBorder()) {
      border->SetStyle(TdxBorderLineStyle::None);
      reader.SetProcessedBorder(nullptr);
    }
  });
  ATable.Add("clbrdrb", &SelectBorder<&CellBottomBorder>);
  ATable.Add("clbrdrt", &SelectBorder<&CellTopBorder>);
  ATable.Add("clbrdrl", &SelectBorder<&CellLeftBorder>);
  ATable.Add("clbrdrr", &SelectBorder<&CellRightBorder>);
  ATable.Add("cldglu", &SelectBorder<&CellTopLeftDiagonalBorder>);
  ATable.Add("cldgll", &SelectBorder<&CellTopRightDiagonalBorder>);
  AddRowAndTableKeywords(ATable);
  AddFloatingPositionKeywords(ATable);
  // Both 1 and -1 mean autofit and 0 means fixed. Any other number leaves the layout as it was.
  ATable.Add("trautofit", [](TImporter& AImporter, int32_t AValue, bool) {
    if (AValue == 1 || AValue == -1)
      Table(AImporter).SetTableLayout(TdxRichEditTableLayoutType::Autofit);
    else if (AValue == 0)
      Table(AImporter).SetTableLayout(TdxRichEditTableLayoutType::Fixed);
  });
  ATable.Add("tscbandsh", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (AHasParameter && AValue >= 0)
      Table(AImporter).SetTableStyleRowBandSize(AValue);
  });
  ATable.Add("tscbandsv", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    if (AHasParameter && AValue >= 0)
      Table(AImporter).SetTableStyleColBandSize(AValue);
  });
  // The style keywords for borders select the same cell borders as the clbrdr ones, so the border
  // keywords after them work in the same way.
  ATable.Add("tsbrdrt", &SelectBorder<&CellTopBorder>);
  ATable.Add("tsbrdrl", &SelectBorder<&CellLeftBorder>);
  ATable.Add("tsbrdrb", &SelectBorder<&CellBottomBorder>);
  ATable.Add("tsbrdrr", &SelectBorder<&CellRightBorder>);
  ATable.Add("tsnowrap", &CellNoWrap);
  // These write the table's default cell margins, as the trpadd keywords do. Top and left are not
  // swapped here, unlike in the clpad keywords.
  ATable.Add("tscellpaddb", &WidthValue<&TableBottom>);
  ATable.Add("tscellpaddl", &WidthValue<&TableLeft>);
  ATable.Add("tscellpaddr", &WidthValue<&TableRight>);
  ATable.Add("tscellpaddt", &WidthValue<&TableTop>);
  ATable.Add("tscellpaddfb", &PaddingType<&TableBottom>);
  ATable.Add("tscellpaddfl", &PaddingType<&TableLeft>);
  ATable.Add("tscellpaddfr", &PaddingType<&TableRight>);
  ATable.Add("tscellpaddft", &PaddingType<&TableTop>);
  ATable.Add("tsbrdrdgl", &SelectBorder<&CellTopLeftDiagonalBorder>);
  ATable.Add("tsbrdrdgr", &SelectBorder<&CellTopRightDiagonalBorder>);
  ATable.Add("tsrowd", &TableRowDefaults);
  // These select borders of the table, including the inside ones that no cell keyword reaches.
  ATable.Add("trbrdrt", &SelectBorder<&TableTopBorder>);
  ATable.Add("trbrdrl", &SelectBorder<&TableLeftBorder>);
  ATable.Add("trbrdrb", &SelectBorder<&TableBottomBorder>);
  ATable.Add("trbrdrr", &SelectBorder<&TableRightBorder>);
  ATable.Add("trbrdrh", &SelectBorder<&TableInsideHorizontalBorder>);
  ATable.Add("trbrdrv", &SelectBorder<&TableInsideVerticalBorder>);
  ATable.Add("tbllkhdrrows", &TableLook<L::ApplyFirstRow>);
  ATable.Add("tbllklastrow", &TableLook<L::ApplyLastRow>);
  ATable.Add("tbllkhdrcols", &TableLook<L::ApplyFirstColumn>);
  ATable.Add("tbllklastcol", &TableLook<L::ApplyLastColumn>);
  ATable.Add("tbllknorowband", &TableLook<L::DoNotApplyRowBanding>);
  ATable.Add("tbllknocolband", &TableLook<L::DoNotApplyColumnBanding>);
  // The border keywords belong in the same table as the selectors above, since a selector alone
  // only chooses a border and these are what change it.
  AddBorderKeywords(ATable);
}

} // namespace zendrel
