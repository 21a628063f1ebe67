/*
 * Turns table, row and cell formatting into RTF control words, one group of settings per call, and
 * sends them to the builder the exporter was constructed with. The write methods take plain values
 * and remember nothing between calls, so the keywords come out in the order in which the caller
 * makes the calls. The one setting they share is FForTableStyle, which picks between two keyword
 * sets in some of the methods. Borders end in WriteBorder and margins in WriteMargins, while unit
 * conversion and the paired width keywords come from the base class. Several keyword arrays are
 * matched by position with an enum or with a margin array, so the order of their entries carries
 * meaning.
 */
#include "formats/rtf/RtfTablePropertiesExporter.h"

#include <iterator>

#include "engine/base/TextDirection.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/UnitInfo.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentModel.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableFloatingPosition.h"
#include "engine/tables/TableProperties.h"
#include "formats/rtf/RtfBuilder.h"
#include "formats/rtf/RtfExportHelper.h"
#include "formats/rtf/RtfPieceTableDestination.h"

namespace zendrel {

namespace {

constexpr TdxAlphaColor TableEmptyColor = 0x00000000;
constexpr TdxAlphaColor TableTransparentColor = 0x00FFFFFF;

// Whole values are compared, not just the alpha byte: 0x00000000 and 0x00FFFFFF count as no
// colour, while 0x00123456 is still treated as a colour and written.
bool TableEmptyOrTransparent(TdxAlphaColor AColor) {
  return AColor == TableEmptyColor || AColor == TableTransparentColor;
}

// Keywords of the table-level margins: type and value of left, bottom,
// right and top.
constexpr const char16_t* TableMarginKeywords[8] = {u"\\trpaddfl", u"\\trpaddl",  u"\\trpaddfb",
                                                    u"\\trpaddb",  u"\\trpaddfr", u"\\trpaddr",
                                                    u"\\trpaddft", u"\\trpaddt"};
// Same side order as TableMarginKeywords (left, bottom, right, top), because WriteTableCellMargins
// fills one array and then picks either set for it.
constexpr const char16_t* StyleMarginKeywords[8] = {
    u"\\tscellpaddfl", u"\\tscellpaddl", u"\\tscellpaddfb", u"\\tscellpaddb",
    u"\\tscellpaddfr", u"\\tscellpaddr", u"\\tscellpaddft", u"\\tscellpaddt"};
// Cell margins in the order bottom, top, right, left, the top under the l
// keywords and the left under the t keywords.
constexpr const char16_t* CellMarginKeywords[8] = {u"\\clpadfb", u"\\clpadb",  u"\\clpadfl",
                                                   u"\\clpadl",  u"\\clpadfr", u"\\clpadr",
                                                   u"\\clpadft", u"\\clpadt"};

} // namespace

// Both overloads reduce their argument to a type and a value, so that one set of width writers
// serves property holders and merged values alike.
TdxRtfWidth RtfWidthOf(const TdxWidthUnit& AUnit) {
  return {AUnit.Type(), AUnit.Value()};
}

TdxRtfWidth RtfWidthOf(const TdxWidthUnitInfo& AUnit) {
  return {AUnit.Type(), AUnit.Value()};
}

const char16_t* ConditionalTableStyleKeyword(TdxRichEditConditionalTableStyleFormattingType AArea) {
  using A = TdxRichEditConditionalTableStyleFormattingType;
  // Corner cells are named by compass point: bottom left is south west and gives \tscswcell, top
  // right is north east and gives \tscnecell.
  switch (AArea) {
  case A::BottomLeftCell:
    return u"\\tscswcell";
  case A::BottomRightCell:
    return u"\\tscsecell";
  case A::TopLeftCell:
    return u"\\tscnwcell";
  case A::TopRightCell:
    return u"\\tscnecell";
  case A::EvenRowBanding:
    return u"\\tscbandhorzeven";
  case A::OddRowBanding:
    return u"\\tscbandhorzodd";
  case A::EvenColumnBanding:
    return u"\\tscbandverteven";
  case A::OddColumnBanding:
    return u"\\tscbandvertodd";
  case A::LastColumn:
    return u"\\tsclastcol";
  case A::FirstColumn:
    return u"\\tscfirstcol";
  case A::LastRow:
    return u"\\tsclastrow";
  case A::FirstRow:
    return u"\\tscfirstrow";
  // Any area not listed above ends here. The result is a null pointer, not an empty keyword, so
  // callers have to test it before writing.
  default:
    return nullptr;
  }
}

// AForTableStyle is fixed for the life of the exporter; body rows and table styles therefore need
// an exporter each.
TdxRtfTablePropertiesExporter::TdxRtfTablePropertiesExporter(TdxDocumentModel* ADocumentModel,
                                                             TdxRtfExportHelper* AHelper,
                                                             TdxRtfBuilder* ABuilder,
                                                             bool AForTableStyle)
    : TdxRtfPropertiesExporter(ADocumentModel, AHelper, ABuilder), FForTableStyle(AForTableStyle) {}

// Compares by content with the default item of the document's own border cache, so a separate
// border object with equal settings counts as default too.
bool TdxRtfTablePropertiesExporter::IsDefaultBorder(const TdxBorderInfo& ABorder) const {
  return ABorder.IsEqual(SimpleDocumentCacheOf(DocumentModel()).BorderInfoCache()->DefaultItem());
}

// The side's keyword has to come first: in RTF, the border properties that follow belong to the
// border named last.
void TdxRtfTablePropertiesExporter::WriteBorder(StringView AKeyword, const TdxBorderInfo& ABorder) {
  RtfBuilder()->WriteCommand(AKeyword);
  WriteBorderProperties(ABorder);
}

void TdxRtfTablePropertiesExporter::WriteMargins(const TdxRtfWidth (&AMargins)[4],
                                                 const char16_t* const (&AKeywords)[8]) {
  // Margin i uses keyword 2i for its unit type and 2i + 1 for its value: with TableMarginKeywords,
  // i = 1 gives \trpaddfb and \trpaddb. The caller's margins must stand in the same side order as
  // the keywords. A margin that fails ShouldExportWidthUnit writes neither keyword of its pair.
  for (size_t i = 0; i < std::size(AMargins); ++i)
    if (ShouldExportWidthUnit(AMargins[i].Type, AMargins[i].Value))
      WriteWidthUnitInTwips(AMargins[i].Type, AMargins[i].Value, AKeywords[2 * i],
                            AKeywords[2 * i + 1]);
}

// ---- Table ------------------------------------------------------------------------

void TdxRtfTablePropertiesExporter::WriteTableBorders(const TdxBorderInfo& ATop,
                                                      const TdxBorderInfo& ALeft,
                                                      const TdxBorderInfo& ABottom,
                                                      const TdxBorderInfo& ARight,
                                                      const TdxBorderInfo& AInsideHorizontal,
                                                      const TdxBorderInfo& AInsideVertical) {
  // The entries hold references to the arguments, so no border is copied; the list must not
  // outlive this call.
  const struct {
    const TdxBorderInfo& Border;
    const char16_t* Keyword;
  } sides[] = {{ATop, u"\\trbrdrt"},
               {ALeft, u"\\trbrdrl"},
               {ABottom, u"\\trbrdrb"},
               {ARight, u"\\trbrdrr"},
               {AInsideHorizontal, u"\\trbrdrh"},
               {AInsideVertical, u"\\trbrdrv"}};
  for (const auto& side : sides)
    if (!IsDefaultBorder(side.Border))
      WriteBorder(side.Keyword, side.Border);
}

void TdxRtfTablePropertiesExporter::WriteTableFloatingPosition(
    const TdxTableFloatingPositionInfo& APosition) {
  if (APosition.TextWrapping() != TdxTextWrapping::Around)
    return;
  TdxRtfBuilder* builder = RtfBuilder();
  // Other anchors get no keyword. RTF then measures from the column, which is also the anchor
  // TdxRtfTableRowProperties starts with when a file is read.
  switch (APosition.HorizontalAnchor()) {
  case TdxHorizontalAnchorTypes::Margin:
    builder->WriteCommand(u"\\tphmrg");
    break;
  case TdxHorizontalAnchorTypes::Page:
    builder->WriteCommand(u"\\tphpg");
    break;
  default:
    break;
  }
  // A position of 0 is written as one model unit: readers take 0 for "not
  // positioned".
  const auto position = [this, builder](int32_t AValue, StringView APositive,
                                        StringView ANegative) {
    // A negative offset changes the keyword and also keeps its sign: one that converts to -720
    // twips is written as \tposnegx-720. Zero goes the positive way, since the sign test looks at
    // the original value.
    const int32_t twips = ToTwips(AValue == 0 ? 1 : AValue);
    builder->WriteCommand(AValue < 0 ? ANegative : APositive, twips);
  };
  position(APosition.TableHorizontalPosition(), u"\\tposx", u"\\tposnegx");
  // Indexed by the numeric value of the horizontal alignment, so the entries must follow the order
  // of that enum: value 1 writes \tposxc, value 5 \tposxr. Value 0 has a null entry and writes
  // nothing.
  static constexpr const char16_t* HorizontalAlignments[] = {nullptr,     u"\\tposxc", u"\\tposxi",
                                                             u"\\tposxl", u"\\tposxo", u"\\tposxr"};
  const auto horizontal = static_cast<size_t>(APosition.HorizontalAlign());
  // The range test comes before the lookup, so a value added to the enum without an entry here is
  // passed over instead of being read past the end of the array.
  if (horizontal < std::size(HorizontalAlignments) && HorizontalAlignments[horizontal])
    builder->WriteCommand(HorizontalAlignments[horizontal]);
  // As with the horizontal anchor, an unlisted value writes nothing; RTF then places the table
  // relative to the top margin.
  switch (APosition.VerticalAnchor()) {
  case TdxVerticalAnchorTypes::Page:
    builder->WriteCommand(u"\\tpvpg");
    break;
  case TdxVerticalAnchorTypes::Paragraph:
    builder->WriteCommand(u"\\tpvpara");
    break;
  default:
    break;
  }
  position(APosition.TableVerticalPosition(), u"\\tposy", u"\\tposnegy");
  // Also tied to its enum by position, but with different entries from the horizontal list: here
  // value 1 is \tposyb and value 6 \tposyt.
  static constexpr const char16_t* VerticalAlignments[] = {
      nullptr, u"\\tposyb", u"\\tposyc", u"\\tposyil", u"\\tposyin", u"\\tposyout", u"\\tposyt"};
  const auto vertical = static_cast<size_t>(APosition.VerticalAlign());
  if (vertical < std::size(VerticalAlignments) && VerticalAlignments[vertical])
    builder->WriteCommand(VerticalAlignments[vertical]);
  const struct {
    int32_t Value;
    const char16_t* Keyword;
  } distances[] = {{APosition.LeftFromText(), u"\\tdfrmtxtLeft"},
                   {APosition.BottomFromText(), u"\\tdfrmtxtBottom"},
                   {APosition.RightFromText(), u"\\tdfrmtxtRight"},
                   {APosition.TopFromText(), u"\\tdfrmtxtTop"}};
  // A distance of 0 is what RTF assumes when the keyword is absent, so it is left out.
  for (const auto& d : distances)
    if (d.Value != 0)
      builder->WriteCommand(d.Keyword, ToTwips(d.Value));
}

void TdxRtfTablePropertiesExporter::WriteTableWidth(TdxRtfWidth AWidth) {
  // The first keyword carries the unit type and the second the number; a reader needs the type to
  // interpret the number. The other width writers pass their keywords in the same order.
  WriteWidthUnit(AWidth.Type, AWidth.Value, u"\\trftsWidth", u"\\trwWidth", false);
}

void TdxRtfTablePropertiesExporter::WriteTableLayout(TdxRichEditTableLayoutType ALayout) {
  // A fixed layout needs no keyword: TdxRtfTableProperties starts out as Fixed when a table is
  // read.
  if (ALayout == TdxRichEditTableLayoutType::Autofit)
    RtfBuilder()->WriteCommand(u"\\trautofit", 1);
}

void TdxRtfTablePropertiesExporter::WriteTableCellMargins(TdxRtfWidth ALeft, TdxRtfWidth ARight,
                                                          TdxRtfWidth ABottom, TdxRtfWidth ATop) {
  // Reorders the arguments to match the keyword arrays. ABottom is the third argument but lands at
  // index 1, where WriteMargins takes entries 2 and 3, the bottom pair. Changing the order here or
  // in the arrays alone would write a margin under another side's name.
  const TdxRtfWidth margins[4] = {ALeft, ABottom, ARight, ATop};
  WriteMargins(margins, FForTableStyle ? StyleMarginKeywords : TableMarginKeywords);
}

void TdxRtfTablePropertiesExporter::WriteTableLook(TdxRichEditTableLookTypes ALook) {
  using K = TdxRichEditTableLookType;
  // The flags are independent, so several keywords may be written in one call. The two banding
  // flags are negative: their keywords appear when banding is switched off. Only the first entry
  // spells out std::pair; it fixes the element type for the rest.
  for (const auto& [kind, keyword] : {std::pair{K::ApplyFirstColumn, u"\\tbllkhdrcols"},
                                      {K::ApplyFirstRow, u"\\tbllkhdrrows"},
                                      {K::ApplyLastColumn, u"\\tbllklastcol"},
                                      {K::ApplyLastRow, u"\\tbllklastrow"},
                                      {K::DoNotApplyColumnBanding, u"\\tbllknocolband"},
                                      {K::DoNotApplyRowBanding, u"\\tbllknorowband"}})
    if (ALook.Contains(kind))
      RtfBuilder()->WriteCommand(keyword);
}

void TdxRtfTablePropertiesExporter::WriteTableIndent(TdxRtfWidth AIndent) {
  WriteWidthUnit(AIndent.Type, AIndent.Value, u"\\tblindtype", u"\\tblind", true);
}

void TdxRtfTablePropertiesExporter::WriteBandSizes(int32_t ARowBandSize, int32_t AColumnBandSize,
                                                   bool ARowBanding, bool AColumnBanding) {
  // Rows and columns are judged separately. Sizes 2 and 1 with both banding flags false write just
  // \tscbandsh2; with both flags true, \tscbandsv1 follows. A size of 0 is left out even when the
  // style bands.
  if (ARowBandSize != 0 && (ARowBanding || ARowBandSize > 1))
    RtfBuilder()->WriteCommand(u"\\tscbandsh", ARowBandSize);
  if (AColumnBandSize != 0 && (AColumnBanding || AColumnBandSize > 1))
    RtfBuilder()->WriteCommand(u"\\tscbandsv", AColumnBandSize);
}

// ---- Row --------------------------------------------------------------------------

void TdxRtfTablePropertiesExporter::WriteRowAlignment(TdxRichEditTableRowAlignment AAlignment) {
  // Other alignments write nothing, which leaves the row at RTF's default, left.
  if (AAlignment == TdxRichEditTableRowAlignment::Center)
    RtfBuilder()->WriteCommand(u"\\trqc");
  else if (AAlignment == TdxRichEditTableRowAlignment::Right)
    RtfBuilder()->WriteCommand(u"\\trqr");
}

void TdxRtfTablePropertiesExporter::WriteRowHeight(TdxHeightUnitType AType, int32_t AValue) {
  // RTF tells the two kinds apart by sign: a height of 300 twips becomes \trrh300 as a minimum and
  // \trrh-300 as an exact height. Any other type writes nothing, leaving the row to fit its
  // content.
  if (AType == TdxHeightUnitType::Minimum)
    RtfBuilder()->WriteCommand(u"\\trrh", ToTwips(AValue));
  else if (AType == TdxHeightUnitType::Exact)
    RtfBuilder()->WriteCommand(u"\\trrh", -ToTwips(AValue));
}

void TdxRtfTablePropertiesExporter::WriteRowHeader(bool AValue) {
  // An absent keyword means off, so false writes nothing; the other flag writers below work the
  // same way.
  if (AValue)
    WriteBoolCommand(u"\\trhdr", true);
}

void TdxRtfTablePropertiesExporter::WriteRowCantSplit(bool AValue) {
  if (AValue)
    WriteBoolCommand(u"\\trkeep", true);
}

void TdxRtfTablePropertiesExporter::WriteWidthBefore(TdxRtfWidth AWidth) {
  // This is the blank space ahead of the row's first cell; WriteWidthAfter does the same for the
  // space behind its last one.
  WriteWidthUnit(AWidth.Type, AWidth.Value, u"\\trftsWidthB", u"\\trwWidthB", false);
}

void TdxRtfTablePropertiesExporter::WriteWidthAfter(TdxRtfWidth AWidth) {
  WriteWidthUnit(AWidth.Type, AWidth.Value, u"\\trftsWidthA", u"\\trwWidthA", false);
}

void TdxRtfTablePropertiesExporter::WriteRowCellSpacing(TdxRtfWidth ASpacing) {
  // RTF states cell spacing side by side, so the single value is repeated under left, bottom,
  // right and top. There is no ShouldExportWidthUnit test here as there is in WriteMargins.
  for (const auto& [type, value] : {std::pair{u"\\trspdfl", u"\\trspdl"},
                                    {u"\\trspdfb", u"\\trspdb"},
                                    {u"\\trspdfr", u"\\trspdr"},
                                    {u"\\trspdft", u"\\trspdt"}})
    WriteWidthUnitInTwips(ASpacing.Type, ASpacing.Value, type, value);
}

// ---- Cell -------------------------------------------------------------------------

void TdxRtfTablePropertiesExporter::WriteCellVerticalMerging(TdxMergingState AState) {
  // The top cell of a merge restarts it and the cells below continue it: a merge over three rows
  // writes \clvmgf, \clvmrg, \clvmrg. A cell outside any merge gets neither.
  if (AState == TdxMergingState::Restart)
    RtfBuilder()->WriteCommand(u"\\clvmgf");
  else if (AState == TdxMergingState::Continue)
    RtfBuilder()->WriteCommand(u"\\clvmrg");
}

void TdxRtfTablePropertiesExporter::WriteCellVerticalAlignment(TdxVerticalAlignment AAlignment) {
  switch (AAlignment) {
  case TdxVerticalAlignment::Center:
    RtfBuilder()->WriteCommand(FForTableStyle ? u"\\tsvertalc" : u"\\clvertalc");
    break;
  case TdxVerticalAlignment::Bottom:
    RtfBuilder()->WriteCommand(FForTableStyle ? u"\\tsvertalb" : u"\\clvertalb");
    break;
  default:
    RtfBuilder()->WriteCommand(FForTableStyle ? u"\\tsvertalt" : u"\\clvertalt");
  }
}

void TdxRtfTablePropertiesExporter::WriteCellBackgroundColor(TdxAlphaColor AColor,
                                                             TdxAlphaColor AFallback) {
  // The fallback is used only when the cell's own colour is one of the two empty values. If the
  // fallback is empty as well, no keyword is written.
  const TdxAlphaColor color = TableEmptyOrTransparent(AColor) ? AFallback : AColor;
  if (TableEmptyOrTransparent(color))
    return;
  TdxRtfExportHelper* helper = RtfExportHelper();
  // RTF refers to colours by their index in the colour table, whose entries hold red, green and
  // blue but no alpha; the colour is therefore blended before its index is asked for.
  RtfBuilder()->WriteCommand(FForTableStyle ? u"\\tscellcbpat" : u"\\clcbpat",
                             helper->GetColorIndex(helper->BlendColor(color)));
}

void TdxRtfTablePropertiesExporter::WriteCellForegroundColor(TdxAlphaColor AColor) {
  // Unlike the background, an empty foreground has no fallback and simply writes nothing.
  if (TableEmptyOrTransparent(AColor))
    return;
  TdxRtfExportHelper* helper = RtfExportHelper();
  RtfBuilder()->WriteCommand(u"\\clcfpat", helper->GetColorIndex(helper->BlendColor(AColor)));
}

void TdxRtfTablePropertiesExporter::WriteCellShading(TdxShadingPattern APattern) {
  // The number for a pattern comes from TdxDestinationPieceTable, so no second mapping is kept
  // here. Zero means no shading and is left out.
  if (const int32_t value = TdxDestinationPieceTable::GetShadingValue(APattern); value != 0)
    RtfBuilder()->WriteCommand(u"\\clshdng", value);
}

void TdxRtfTablePropertiesExporter::WriteCellBasicBorders(const TdxBorderInfo& ATop,
                                                          const TdxBorderInfo& ALeft,
                                                          const TdxBorderInfo& ARight,
                                                          const TdxBorderInfo& ABottom) {
  const struct {
    const TdxBorderInfo& Border;
    const char16_t* Keyword;
    const char16_t* StyleKeyword;
  } sides[] = {{ATop, u"\\clbrdrt", u"\\tsbrdrt"},
               {ALeft, u"\\clbrdrl", u"\\tsbrdrl"},
               {ABottom, u"\\clbrdrb", u"\\tsbrdrb"},
               {ARight, u"\\clbrdrr", u"\\tsbrdrr"}};
  // A body cell names all four sides, even those with the default border. The output order is top,
  // left, bottom, right, although the right border precedes the bottom one in the arguments.
  for (const auto& side : sides) {
    if (!FForTableStyle)
      WriteBorder(side.Keyword, side.Border);
    else if (!IsDefaultBorder(side.Border))
      WriteBorder(side.StyleKeyword, side.Border);
  }
}

void TdxRtfTablePropertiesExporter::WriteCellTextDirection(TdxTextDirection ADirection) {
  // Indexed by the enum value, so the order must follow TdxTextDirection: value 1 writes
  // \cltxtbrl. Value 5 has a null entry, and it and anything beyond the array write nothing.
  static constexpr const char16_t* Directions[] = {u"\\cltxlrtb",  u"\\cltxtbrl",  u"\\cltxbtlr",
                                                   u"\\cltxlrtbv", u"\\cltxtbrlv", nullptr};
  const auto direction = static_cast<size_t>(ADirection);
  if (direction < std::size(Directions) && Directions[direction])
    RtfBuilder()->WriteCommand(Directions[direction]);
}

void TdxRtfTablePropertiesExporter::WriteCellFitText(bool AValue) {
  if (AValue)
    WriteBoolCommand(u"\\clFitText", true);
}

void TdxRtfTablePropertiesExporter::WriteCellNoWrap(bool AValue) {
  if (AValue)
    WriteBoolCommand(FForTableStyle ? u"\\tsnowrap" : u"\\clNoWrap", true);
}

void TdxRtfTablePropertiesExporter::WriteCellHideCellMark(bool AValue) {
  if (AValue)
    WriteBoolCommand(u"\\clhidemark", true);
}

void TdxRtfTablePropertiesExporter::WriteCellPreferredWidth(TdxRtfWidth AWidth) {
  WriteWidthUnit(AWidth.Type, AWidth.Value, u"\\clftsWidth", u"\\clwWidth", false);
}

void TdxRtfTablePropertiesExporter::WriteCellMargins(TdxRtfWidth ATop, TdxRtfWidth ALeft,
                                                     TdxRtfWidth ARight, TdxRtfWidth ABottom) {
  // This order and that of CellMarginKeywords belong together: ATop sits at index 1 and so takes
  // entries 2 and 3, \clpadfl and \clpadl. Sorting either list into a more natural order alone
  // would swap paddings. FForTableStyle plays no part here; the style sheet's padding keywords are
  // reached through WriteTableCellMargins.
  const TdxRtfWidth margins[4] = {ABottom, ATop, ARight, ALeft};
  WriteMargins(margins, CellMarginKeywords);
}

} // namespace zendrel
