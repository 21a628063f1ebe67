/*
 * Turns paragraph, list, table and cell formatting from the document model into CSS declarations
 * and attribute text, and escapes document text for HTML. The style methods add properties to a
 * collection the caller passes in, and a CreateCssStyle overload joins such a collection into one
 * string. Most lengths pass through the unit converter and are written in points. A list item's
 * style starts as the plain paragraph style, gains the numbering's marker and font, and then loses
 * what matches the document defaults, so those steps depend on their order. The escape table is
 * shared by all callers and is only read once built.
 */
#include "formats/html/HtmlExportStyleHelpers.h"

#include <cmath>
#include <map>
#include <mutex>

#include "engine/base/TextDirection.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingFormat.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/css/CssProperties.h"
#include "formats/html/HtmlImporter.h"
#include "formats/html/HtmlWriterUtils.h"
#include "formats/html/WebStyle.h"
#include "formats/xml/XmlClasses.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Built once from the reader's character references, so that what the
// writer escapes the reader reads back.
const TdxReplaceTable& HtmlReplaceTable() {
  // The table is built on the first call; call_once makes concurrent first callers wait until it
  // is complete. It is allocated and never deleted, so the returned reference stays valid for the
  // life of the process. Callers get it as const and must copy it to change an entry.
  static std::once_flag once;
  static TdxReplaceTable* table = nullptr;
  std::call_once(once, [] {
    table = new TdxReplaceTable;
    (*table)[u'&'] = u"&amp;";
    (*table)[Char(0x1F)] = u"&shy;";
    // The ampersand is skipped so that its entry above stays whatever the reader's list holds. If
    // several names share a symbol, the last one in the list is kept. The entries after the loop
    // are assigned later on purpose of order: they replace a named reference for the same
    // character.
    for (const TdxHtmlNamedCharacterReference& reference : HtmlNamedCharacterReferences())
      if (reference.Symbol != u'&')
        (*table)[reference.Symbol] = u"&" + String(reference.Name) + u";";
    (*table)[u'\''] = u"&#39;";
    (*table)[Char(0x3D1)] = u"&#977;";
    (*table)[u'\v'] = u"<br/>";
    (*table)[u'\f'] = u" ";
    (*table)[Char(0x0E)] = u" ";
  });
  return *table;
}

} // namespace

// ---- TdxHtmlStyleHelper ----------------------------------------------------------

String TdxHtmlStyleHelper::NumberText(double AValue) {
  // Rounds to two decimals, so 12.346 becomes 12.35. A small negative such as -0.004 rounds to
  // negative zero, which compares equal to 0 and is replaced by plain 0.0, keeping a minus sign
  // off a zero.
  const double rounded = std::round(AValue * 100.0) / 100.0;
  String text = FloatToStr(rounded == 0 ? 0.0 : rounded, FormatSettings{});
  return text;
}

String TdxHtmlStyleHelper::GetHtmlSizeInPercents(int32_t AValue) {
  return IntToStr(AValue) + u"%";
}

// Escapes the text in one pass over the replacement table, with ATabMarker standing for each tab.
// The replacement works in FBuffer, a member, so calls on one helper share that buffer and must
// not overlap.
String TdxHtmlStyleHelper::PreprocessHtmlContentText(StringView AText, const String& ATabMarker) {
  const TdxReplaceTable& table = HtmlReplaceTable();
  TdxFastCharacterMultiReplacement replacement(FBuffer);
  // A marker that is itself a tab needs no extra entry, so the shared table is used directly. Any
  // other marker goes into a private copy, because writing to the shared table would change the
  // output of every other helper.
  if (ATabMarker == u"\t")
    return replacement.PerformReplacements(AText, table);
  TdxReplaceTable withTabs = table;
  withTabs[u'\t'] = ATabMarker;
  return replacement.PerformReplacements(AText, withTabs);
}

// Joins trimmed items and drops blank ones, so no separator is doubled or left at either end:
// "left", "" and " 36pt" joined by a space give "left 36pt". An empty list gives an empty string.
String TdxHtmlStyleHelper::CreateCssStyle(const std::vector<String>& AItems, Char ASeparator) {
  String result;
  for (const String& item : AItems) {
    const String trimmed = Trim(item);
    if (trimmed.empty())
      continue;
    if (!result.empty())
      result += ASeparator;
    result += trimmed;
  }
  return result;
}

// Writes key:value pairs in the order ForEachItem visits them, skipping properties whose value is
// blank. The separator stands only between pairs, so text appended afterwards needs its own.
// Values are copied as they are, including any semicolon inside them.
String TdxHtmlStyleHelper::CreateCssStyle(TdxCssStyleCollection& AStyle, Char ASeparator) {
  String result;
  AStyle.ForEachItem([&](StringView AKey, const String& AValue) {
    const String value = Trim(AValue);
    if (value.empty())
      return;
    if (!result.empty())
      result += ASeparator;
    result += AKey;
    result += u':';
    result += value;
  });
  return result;
}

// ---- TdxHtmlParagraphStyleHelper -------------------------------------------------

String TdxHtmlParagraphStyleHelper::Points(int32_t AModelUnits) const {
  return TdxHtmlStyleHelper::GetHtmlSizeInPoints(
      FUnitConverter->ModelUnitsToPointsF(static_cast<float>(AModelUnits)));
}

String TdxHtmlParagraphStyleHelper::GetHtmlAlignment(uint8_t AAlignment) {
  switch (static_cast<TdxRichEditParagraphAlignment>(AAlignment)) {
  case TdxRichEditParagraphAlignment::Right:
    return u"right";
  case TdxRichEditParagraphAlignment::Center:
    return u"center";
  case TdxRichEditParagraphAlignment::Justify:
    return u"justify";
  // Every alignment without a case of its own is written as left.
  default:
    return u"left";
  }
}

void TdxHtmlParagraphStyleHelper::GetHtmlParagraphStyle(TdxParagraph* AParagraph,
                                                        int32_t ANestingLevel,
                                                        int32_t AParentOffset,
                                                        TdxCssStyleCollection& AStyle) const {
  TdxParagraph& p = *AParagraph;
  AStyle.Add(u"text-align", GetHtmlAlignment(static_cast<uint8_t>(p.Alignment())));
  const TdxRichEditParagraphFirstLineIndent indentType = p.FirstLineIndentType();
  const bool inList = p.IsInList();
  // Outside a list the first-line indent is always written, even as 0pt. In a list only a positive
  // indent is written; a hanging one is left out. The hanging case below is the final else and
  // negates the amount, since CSS expresses it as a negative text-indent.
  if (!inList ||
      (indentType == TdxRichEditParagraphFirstLineIndent::Indented && p.FirstLineIndent() > 0)) {
    if (indentType == TdxRichEditParagraphFirstLineIndent::None)
      AStyle.Add(u"text-indent", u"0pt");
    else if (indentType == TdxRichEditParagraphFirstLineIndent::Indented)
      AStyle.Add(u"text-indent", Points(p.FirstLineIndent()));
    else
      AStyle.Add(u"text-indent", Points(-p.FirstLineIndent()));
  }
  // Nested list elements add up their indents in the page, so an item's margin is made relative to
  // its parent. At nesting level 1, 720 model units are taken off, not going below zero: 1440
  // gives 720 and 500 gives 0. At other levels AParentOffset is subtracted without a floor, so an
  // item further left than its parent gets a negative margin.
  int32_t left = p.LeftIndent();
  if (inList)
    left = ANestingLevel != 1 ? left - AParentOffset : std::max(0, left - 720);
  // Contextual spacing writes the top and bottom margins as zero, for every such paragraph and
  // whatever its neighbours are. The four values below follow the CSS order top, right, bottom,
  // left.
  const bool contextual = p.ContextualSpacing();
  // Margins and indents keep their twentieths of a point: whole points would
  // move a paragraph on every save.
  AStyle.Add(u"margin", Points(contextual ? 0 : p.SpacingBefore()) + u" " +
                            Points(p.RightIndent()) + u" " +
                            Points(contextual ? 0 : p.SpacingAfter()) + u" " + Points(left));
  // Multiples are written as bare numbers, which CSS scales by the font size, while fixed heights
  // carry a unit. Types that reach the default write no line-height at all.
  switch (p.LineSpacingType()) {
  case TdxRichEditParagraphLineSpacing::Sesquialteral:
    AStyle.Add(u"line-height", u"1.5");
    break;
  case TdxRichEditParagraphLineSpacing::Double:
    AStyle.Add(u"line-height", u"2");
    break;
  case TdxRichEditParagraphLineSpacing::Multiple:
    AStyle.Add(u"line-height", TdxHtmlStyleHelper::NumberText(p.LineSpacing()));
    break;
  case TdxRichEditParagraphLineSpacing::Exactly:
    // The value carries a second declaration after a semicolon. CreateCssStyle copies values
    // verbatim, so the result reads as two properties, provided the pairs are joined by semicolons
    // too.
    AStyle.Add(u"line-height",
               Points(TruncToInt32(p.LineSpacing())) + u";mso-line-height-rule:exactly");
    break;
  case TdxRichEditParagraphLineSpacing::AtLeast: {
    // The minimum height is written only when it exceeds the paragraph's font size; otherwise the
    // line height is 1. The font size is stored doubled, so 24 means 12pt: a minimum of 18pt is
    // written as such, while one of 10pt becomes 1.
    const float spacing = FUnitConverter->ModelUnitsToPointsF(p.LineSpacing());
    const float fontSize =
        static_cast<float>(p.GetMergedCharacterProperties()->Info()->DoubleFontSize()) / 2.0f;
    AStyle.Add(u"line-height", spacing > fontSize ? TdxHtmlStyleHelper::GetHtmlSizeInPoints(spacing)
                                                  : String(u"1"));
    break;
  }
  default:
    break;
  }
  if (p.PageBreakBefore())
    AStyle.Add(u"page-break-before", u"always");
  if (p.BeforeAutoSpacing())
    AStyle.Add(u"mso-margin-top-alt", u"auto");
  if (p.AfterAutoSpacing())
    AStyle.Add(u"mso-margin-bottom-alt", u"auto");
  if (p.KeepWithNext())
    AStyle.Add(u"page-break-after", u"avoid");
  if (p.KeepLinesTogether())
    AStyle.Add(u"page-break-inside", u"avoid");
  // Both 0 and 0x00FFFFFF count as having no background and write nothing. The table and cell
  // styles apply the same test.
  const TdxAlphaColor back = p.BackColor();
  if (back != 0 && back != 0x00FFFFFF)
    AStyle.Add(u"background-color", ColorToHtmlString(back));
}

// True when no percent sign is followed by another character, meaning the format has no level
// placeholder: "%1." gives false, while fixed text, a lone "%" and an empty string give true. The
// bound is written as additions because subtracting from the unsigned size of an empty string
// would wrap around.
bool TdxHtmlParagraphStyleHelper::IsNotChangedDisplayFormat(const String& ADisplayFormat) {
  for (size_t i = 0; i + 2 < ADisplayFormat.size() + 1; ++i)
    if (ADisplayFormat[i] == u'%' && i + 1 < ADisplayFormat.size())
      return false;
  return true;
}

// The font decides first, then a leading letter o in the display text; anything else, an empty
// text included, is a disc.
String TdxHtmlParagraphStyleHelper::GetBulletType(const String& AFontName,
                                                  const String& ADisplayFormat) {
  if (AFontName == u"Courier New")
    return u"circle";
  if (AFontName == u"Wingdings")
    return u"square";
  return !ADisplayFormat.empty() && ADisplayFormat[0] == u'o' ? u"circle" : u"disc";
}

String TdxHtmlParagraphStyleHelper::GetHtmlListLevelType(IdxListLevel* AListLevel) {
  using F = TdxRichEditNumberingFormat;
  TdxListLevelProperties* properties = AListLevel->ListLevelProperties();
  const F format = properties->Format();
  const String& display = properties->DisplayFormatString();
  // A numbered level whose display text holds no placeholder would show the same text on each
  // item, so it is written as a disc. Bullets also lack placeholders but are let through, so that
  // GetBulletType can choose their shape.
  if (IsNotChangedDisplayFormat(display) && format != F::Bullet)
    return u"disc";
  switch (format) {
  case F::Decimal:
    return u"decimal";
  case F::AIUEOHiragana:
    return u"hiragana";
  case F::AIUEOFullWidthHiragana:
    return u"katakana";
  case F::Bullet:
    return GetBulletType(AListLevel->CharacterProperties()->CharacterInfo()->FontName(), display);
  case F::DecimalZero:
    return u"decimal-leading-zero";
  case F::Hebrew1:
  case F::Hebrew2:
    return u"hebrew";
  case F::Iroha:
    return u"hiragana-iroha";
  case F::IrohaFullWidth:
    return u"katakana-iroha";
  case F::LowerLetter:
    return u"lower-latin";
  case F::LowerRoman:
    return u"lower-roman";
  case F::UpperLetter:
    return u"upper-latin";
  case F::UpperRoman:
    return u"upper-roman";
  // An empty result means no CSS name is given for the format; GetHtmlParagraphInListStyle then
  // leaves list-style-type out.
  default:
    return String();
  }
}

void TdxHtmlParagraphStyleHelper::GetHtmlParagraphInListStyle(
    TdxParagraph* AParagraph, IdxListLevel* AListLevel, int32_t ANestingLevel,
    int32_t AParentOffset, bool AKeepDefaults, TdxCssStyleCollection& AStyle) const {
  // The paragraph's own properties go in first, because the numbering's font and colours are added
  // to the same collection and the clean-up at the end removes from it by name.
  GetHtmlParagraphStyle(AParagraph, ANestingLevel, AParentOffset, AStyle);
  const String type = GetHtmlListLevelType(AListLevel);
  if (!type.empty())
    AStyle.Add(u"list-style-type", type);
  // The merged properties are owned here, and info below refers into them, so numbering has to
  // live until the end of the method.
  const std::unique_ptr<TdxMergedCharacterProperties> numbering =
      AParagraph->GetNumerationCharacterProperties();
  const TdxCharacterFormattingInfo& info = *numbering->Info();
  String fontName = info.FontName();
  // A bullet is drawn by its list-style-type, not from a font: the item
  // names its paragraph mark's font, which a reader gives the mark.
  if (AListLevel->ListLevelProperties()->Format() == TdxRichEditNumberingFormat::Bullet)
    fontName = AParagraph->PieceTable()
                   ->Runs()
                   ->GetItem(AParagraph->LastRunIndex())
                   ->MergedCharacterFormatting()
                   ->FontName();
  else if (fontName == u"Symbol")
    fontName = u"Arial";
  const TdxAlphaColor fore = info.ForeColor();
  const TdxAlphaColor paragraphBack = AParagraph->BackColor();
  // An unset background is turned into 0x00FFFFFF, and the default background below gets the same
  // treatment, so that two unset backgrounds compare equal.
  const TdxAlphaColor back = paragraphBack == 0 ? 0x00FFFFFF : paragraphBack;
  const float size = static_cast<float>(info.DoubleFontSize()) / 2.0f;
  FillTextStyleAttributes(fontName, size, TdxGraphicUnit::guPoint, info.FontBold(),
                          info.FontItalic(), false, false, fore, back, false, AStyle);
  // With AKeepDefaults the item states all of its text formatting. Otherwise each property equal
  // to the document's default character formatting is taken out again, which shortens the style
  // but relies on the page supplying those defaults elsewhere.
  if (AKeepDefaults)
    return;
  const TdxCharacterFormattingInfo& defaults =
      *AParagraph->DocumentModel()->DefaultCharacterProperties()->CharacterInfo();
  const TdxAlphaColor defaultBack = defaults.BackColor() == 0 ? 0x00FFFFFF : defaults.BackColor();
  const TdxAlphaColor defaultFore = defaults.ForeColor();
  if (back == defaultBack)
    AStyle.Remove(u"background-color");
  if (info.DoubleFontSize() == defaults.DoubleFontSize())
    AStyle.Remove(u"font-size");
  // Compares the name actually written, after any substitution: a Symbol number written as Arial
  // loses its font-family when the default font is Arial.
  if (fontName == defaults.FontName())
    AStyle.Remove(u"font-family");
  if (info.FontBold() == defaults.FontBold())
    AStyle.Remove(u"font-weight");
  if (info.FontItalic() == defaults.FontItalic())
    AStyle.Remove(u"font-style");
  if (fore == defaultFore)
    AStyle.Remove(u"color");
}

// ---- TdxHtmlParagraphTabsHelper --------------------------------------------------

String TdxHtmlParagraphTabsHelper::CreateTabStops(TdxParagraph* AParagraph) const {
  const std::unique_ptr<TdxTabFormattingInfo> tabs = AParagraph->GetTabs();
  String result;
  for (int32_t i = 0; i < tabs->Count(); ++i) {
    const TdxTabInfo tab = tabs->GetItem(i);
    // Deleted stops stay in the merged list as entries, so they are passed over here rather than
    // written as real stops.
    if (tab.Deleted())
      continue;
    std::vector<String> parts;
    // A value found in neither lookup table adds no part. A stop is then just its position, and
    // the position always comes last.
    for (const auto& [value, name] : CssTabAlignments)
      if (value == tab.Alignment())
        parts.push_back(name);
    for (const auto& [value, name] : CssTabLeaders)
      if (value == tab.Leader())
        parts.push_back(name);
    // The position is written without the two-decimal rounding that NumberText applies.
    parts.push_back(
        FloatToStr(FUnitConverter->ModelUnitsToPointsF(static_cast<float>(tab.Position())),
                   FormatSettings{}) +
        u"pt");
    // Parts of one stop are joined by spaces, and so are the stops themselves, so a stop's end is
    // marked only by its "pt" length.
    const String stop = TdxHtmlStyleHelper::CreateCssStyle(parts, u' ');
    if (!result.empty())
      result += u' ';
    result += stop;
  }
  return result;
}

// ---- TdxHtmlTableStyleHelper -----------------------------------------------------

String TdxHtmlTableStyleHelper::Points(int32_t AModelUnits) const {
  return TdxHtmlStyleHelper::GetHtmlSizeInPoints(
      FUnitConverter->ModelUnitsToPointsF(static_cast<float>(AModelUnits)));
}

void TdxHtmlTableStyleHelper::GetHtmlTableStyle(TdxTable* ATable,
                                                TdxCssStyleCollection& AStyle) const {
  const TdxWidthUnit& indent = *ATable->TableIndent();
  // An indent of zero writes no margin-left, whatever its unit.
  if (indent.Value() != 0) {
    if (indent.Type() == TdxWidthUnitType::ModelUnits)
      AStyle.Add(u"margin-left", Points(indent.Value()));
    else if (indent.Type() == TdxWidthUnitType::FiftiethsOfPercent)
      AStyle.Add(u"margin-left", TdxHtmlStyleHelper::NumberText(indent.Value() / 50.0) + u"pt");
  }
  const TdxAlphaColor back = ATable->GetActualBackgroundColor();
  if (back != 0 && back != 0x00FFFFFF)
    AStyle.Add(u"background-color", ColorToHtmlString(back));
}

void TdxHtmlTableStyleHelper::GetHtmlTableCellStyle(TdxTableCell* ACell,
                                                    TdxBorderBase* ABottomBorder,
                                                    TdxCssStyleCollection& AStyle) const {
  // Percentages are held in fiftieths, so 2500 gives 50%. The division is between integers and
  // drops the fraction: 1675 gives 33%. Other width types write no width.
  const TdxWidthUnit& width = *ACell->PreferredWidth();
  if (width.Type() == TdxWidthUnitType::ModelUnits)
    AStyle.Add(u"width", Points(width.Value()));
  else if (width.Type() == TdxWidthUnitType::FiftiethsOfPercent)
    AStyle.Add(u"width", TdxHtmlStyleHelper::GetHtmlSizeInPercents(width.Value() / 50));
  // Padding is always written, in the CSS order top, right, bottom, left, from the margins that
  // apply to the cell after inheritance.
  AStyle.Add(u"padding", Points(ACell->GetActualTopMargin()->Value()) + u" " +
                             Points(ACell->GetActualRightMargin()->Value()) + u" " +
                             Points(ACell->GetActualBottomMargin()->Value()) + u" " +
                             Points(ACell->GetActualLeftMargin()->Value()));
  const TdxAlphaColor back = ACell->GetActualBackgroundColor();
  if (back != 0 && back != 0x00FFFFFF)
    AStyle.Add(u"background-color", ColorToHtmlString(back));
  AStyle.Add(u"border-top", GetHtmlBorder(ACell->GetActualTopCellBorder()));
  AStyle.Add(u"border-right", GetHtmlBorder(ACell->GetActualRightCellBorder()));
  // The caller may pass a different bottom border to use in place of the cell's own; null selects
  // the cell's own. All four sides are written even when absent, as "none".
  AStyle.Add(u"border-bottom",
             GetHtmlBorder(ABottomBorder ? ABottomBorder : ACell->GetActualBottomCellBorder()));
  AStyle.Add(u"border-left", GetHtmlBorder(ACell->GetActualLeftCellBorder()));
}

bool TdxHtmlTableStyleHelper::IsBorderNil(TdxBorderLineStyle AStyle) {
  return AStyle == TdxBorderLineStyle::Nil || AStyle == TdxBorderLineStyle::None ||
         AStyle == TdxBorderLineStyle::Disabled;
}

String TdxHtmlTableStyleHelper::GetHtmlBorderStyle(TdxBorderLineStyle AStyle) {
  switch (AStyle) {
  case TdxBorderLineStyle::Double:
    return u"double";
  case TdxBorderLineStyle::Dotted:
    return u"dotted";
  case TdxBorderLineStyle::Dashed:
    return u"dashed";
  case TdxBorderLineStyle::Outset:
    return u"outset";
  case TdxBorderLineStyle::Inset:
    return u"inset";
  // Every remaining line style is drawn solid, the ones IsBorderNil accepts included, so
  // GetHtmlBorder has to test for those before calling this.
  default:
    return u"solid";
  }
}

String TdxHtmlTableStyleHelper::GetHtmlBorder(TdxBorderBase* ABorder) const {
  // The null test comes first, since the style is read through the pointer.
  if (!ABorder || IsBorderNil(ABorder->Style()))
    return u"none";
  // The width is rounded to a tenth of a point and raised to at least 1pt: 0.5pt becomes 1pt and
  // 2.25pt becomes 2.3pt. A colour of 0 is written as windowtext, the reader's own text colour, so
  // a plain thin border reads "1pt windowtext solid".
  const float points = FUnitConverter->ModelUnitsToPointsF(static_cast<float>(ABorder->Width()));
  const double width = std::max(1.0, std::round(static_cast<double>(points) * 10.0) / 10.0);
  const TdxAlphaColor color = ABorder->Color();
  return TdxHtmlStyleHelper::NumberText(width) + u"pt " +
         (color == 0 ? String(u"windowtext") : ColorToHtmlString(color)) + u" " +
         GetHtmlBorderStyle(ABorder->Style());
}

// Makes the text of a width attribute rather than a CSS value: model units become whole pixels at
// the converter's screen resolution, with no unit written. Percentages drop their fraction as in
// the cell style, and other types give "0".
String TdxHtmlTableStyleHelper::GetWidthText(const TdxWidthUnit& AWidth) const {
  if (AWidth.Type() == TdxWidthUnitType::ModelUnits)
    return IntToStr(
        FUnitConverter->ModelUnitsToPixels(AWidth.Value(), FUnitConverter->ScreenDpiX()));
  if (AWidth.Type() == TdxWidthUnitType::FiftiethsOfPercent)
    return TdxHtmlStyleHelper::GetHtmlSizeInPercents(AWidth.Value() / 50);
  return u"0";
}

String TdxHtmlTableStyleHelper::GetVerticalAlignmentText(TdxVerticalAlignment AAlignment) {
  if (AAlignment == TdxVerticalAlignment::Top)
    return u"top";
  if (AAlignment == TdxVerticalAlignment::Bottom)
    return u"bottom";
  // Any alignment other than top or bottom is written as middle.
  return u"middle";
}

String TdxHtmlTableStyleHelper::GetTableAlignmentText(TdxRichEditTableRowAlignment AAlignment) {
  if (AAlignment == TdxRichEditTableRowAlignment::Center)
    return u"center";
  if (AAlignment == TdxRichEditTableRowAlignment::Right)
    return u"right";
  // Row alignments other than center and right fall back to left.
  return u"left";
}

} // namespace zendrel
