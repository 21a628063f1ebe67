// Paragraph properties: the pPr of body paragraphs (with the frame, the
// numbering reference, borders, shading, tabs, spacing and indents, the
// mark's run properties and, at a section's end, the section properties),
// shared with styles, list levels and the document defaults.
#include <algorithm>
#include <cmath>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/docx/WordProcessingMLBaseExporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Looks the key up and, when the table has no row for it, takes the fallback's row instead, so the
// callers below still get a word to write. An alignment outside the table, for example, goes out
// with the spelling of Left. The fallback itself has to be in the table.
template <class T>
TdxWordProcessingMLValue ValueOr(const TdxMLDictionary<T>& ATable, T AKey, T AFallback) {
  TdxWordProcessingMLValue value;
  if (!ATable.TryGetValue(AKey, value))
    value = ATable[AFallback];
  return value;
}

// The paragraph's own list or its "no list" over a style's list; a list
// whose level shows no number is a list all the same, whose indents and
// counting the paragraph keeps.
bool HasOwnNumbering(TdxParagraph* AParagraph) {
  // An index of 0 or more is a list set on the paragraph, and -2 is its explicit "no list". Other
  // negative values, such as -1, give false, and then no numbering callback is made for the
  // paragraph.
  const int32_t ownList = AParagraph->GetOwnNumberingListIndex();
  return (ownList >= 0 || ownList == -2) && AParagraph->ShouldExportNumbering();
}

} // namespace

// A section's properties sit in the pPr of its last paragraph, but those of the final section
// belong at the end of the body in WordprocessingML. With 10 paragraphs, a section ending at index
// 4 gives true and the one ending at index 9 gives false. Text outside the main piece table gives
// false too.
bool TdxWordProcessingMLBaseExporter::ShouldExportSectionProperties(TdxParagraph* AParagraph) {
  TdxSection* section = CurrentSection();
  if (!PieceTable()->IsMain() || !section)
    return false;
  const int32_t index = PlaceOf(AParagraph).Index;
  return index == section->LastParagraphIndex() &&
         index != PieceTable()->Paragraphs()->Count() - 1 &&
         DocumentModel()->DocumentCapabilities()->SectionsAllowed();
}

// Decides whether a pPr is written at all, so it must know of whatever
// ExportParagraphPropertiesCore can write. A property added there but not here would be lost on
// paragraphs that set nothing else.
bool TdxWordProcessingMLBaseExporter::ShouldExportParagraphProperties(TdxParagraph* AParagraph) {
  const TdxParagraphProperties& p = *AParagraph->ParagraphProperties();
  // The Use flags tell that a value is set on the paragraph itself, whatever the value is: an
  // alignment set to Left counts, because it can override the style.
  if (p.UseAlignment() || p.UseFirstLineIndent() || p.UseFirstLineIndentType() ||
      p.UseLeftIndent() || p.UseRightIndent() || p.UseLineSpacing() || p.UseLineSpacingType() ||
      p.UseSpacingAfter() || p.UseSpacingBefore() || p.UseSuppressHyphenation() ||
      p.UseSuppressLineNumbers() || p.UseContextualSpacing() || p.UsePageBreakBefore() ||
      p.UseBeforeAutoSpacing() || p.UseAfterAutoSpacing() || p.UseKeepWithNext() ||
      p.UseKeepLinesTogether() || p.UseWidowOrphanControl() || p.UseOutlineLevel() ||
      p.UseBackColor() || p.UseLeftBorder() || p.UseRightBorder() || p.UseTopBorder() ||
      p.UseBottomBorder())
    return true;
  // Style index 0 is written without a pStyle, so it gives no reason for a pPr. The last run is
  // the one whose properties go out as those of the paragraph mark.
  if (AParagraph->ParagraphStyleIndex() > 0 ||
      ShouldExportRunProperties(PieceTable()->Runs()->GetItem(PlaceOf(AParagraph).LastRunIndex)) ||
      AParagraph->IsInList() || HasOwnNumbering(AParagraph) ||
      ShouldExportSectionProperties(AParagraph) || AParagraph->FrameProperties())
    return true;
  // Most paragraphs have no tabs of their own: nothing to copy for them.
  const TdxTabProperties* own = AParagraph->ExistingTabs();
  if (!own)
    return false;
  // GetTabs hands over a list this function owns. Default entries do not count here, since
  // ExportTabs skips them as well.
  std::unique_ptr<TdxTabFormattingInfo> tabs = own->GetTabs();
  for (int32_t i = 0; i < tabs->Count(); ++i)
    if (!tabs->GetItem(i).IsDefault())
      return true;
  return false;
}

void TdxWordProcessingMLBaseExporter::ExportParagraphProperties(TdxParagraph* AParagraph) {
  if (!ShouldExportParagraphProperties(AParagraph))
    return;
  // The element object lives to the end of the function, so the properties, the mark's run
  // properties and the section properties all land inside pPr.
  TElement properties(*this, u"pPr");
  // Left empty, the callback makes the core skip the numbering. It is passed down rather than
  // called here because the numbering has its place in the middle of the sequence, after
  // widowControl.
  TdxElementCallback numbering;
  if (HasOwnNumbering(AParagraph))
    numbering = [this, AParagraph] { ExportParagraphNumbering(AParagraph); };
  ExportParagraphPropertiesCore(AParagraph, numbering);
  // The schema wants sectPr after rPr, and the core writes rPr as its last step, so this has to
  // follow that call.
  if (ShouldExportSectionProperties(AParagraph))
    ExportSectionProperties(CurrentSection());
}

// Wraps the shared core with what a real paragraph adds: pStyle must come first in pPr, while
// divId and the mark's rPr must follow everything the shared core writes.
void TdxWordProcessingMLBaseExporter::ExportParagraphPropertiesCore(
    TdxParagraph* AParagraph, const TdxElementCallback& ANumbering) {
  if (AParagraph->ParagraphStyleIndex() > 0)
    WriteWpStringValue(u"pStyle", u"P" + IntToStr(AParagraph->ParagraphStyleIndex()));
  TdxElementCallback frame;
  if (TdxFrameProperties* properties = AParagraph->FrameProperties())
    frame = [this, properties] { ExportFrameProperties(*properties); };
  const TdxElementCallback tabs = [this, AParagraph] {
    // The temporary list returned by GetTabs lives until the whole call is over, so ExportTabs can
    // take it by reference. This callback is never empty; a paragraph without tabs of its own is
    // sorted out in here.
    if (const TdxTabProperties* own = AParagraph->ExistingTabs())
      ExportTabs(*own->GetTabs());
  };
  // Passing false keeps borders of style None. Written out, such a border can switch off one that
  // the paragraph's style draws.
  ExportParagraphPropertiesCore(*AParagraph->ParagraphProperties(), false, frame, ANumbering, tabs);
  // The id points to a div in the web settings, so both places must use the same number.
  // GetWebSettingsDivId gives it from the margins alone, with no state kept between calls.
  if (DocumentModel()->WebSettings()->IsBodyMarginsSet())
    WriteWpIntValue(u"divId", GetWebSettingsDivId());
  ExportRunProperties(PieceTable()->Runs()->GetItem(PlaceOf(AParagraph).LastRunIndex));
}

int32_t TdxWordProcessingMLBaseExporter::GetWebSettingsDivId() {
  // Any number fixed for the save serves; one made from the margins keeps
  // saved files the same from run to run.
  const TdxWebSettings& web = *DocumentModel()->WebSettings();
  // Unsigned arithmetic is needed here: the multiplication is meant to wrap, which is defined for
  // uint32_t but not for a signed type. Negative margins also convert to it without trouble.
  uint32_t hash = 2166136261u;
  for (int32_t value : {web.LeftMargin(), web.TopMargin(), web.RightMargin(), web.BottomMargin()}) {
    // Mixing before multiplying makes the order of the margins matter, so left 10 and top 20 will
    // as a rule give another number than left 20 and top 10.
    hash ^= static_cast<uint32_t>(value);
    hash *= 16777619u;
  }
  // Clearing the top bit keeps the result from being negative: 0x80000001 becomes 1.
  return static_cast<int32_t>(hash & 0x7FFFFFFF);
}

// The order of the steps is the order the schema fixes for the children of pPr, and a strict
// reader rejects another one. A new property must go in at its schema place, not at the end. The
// three callbacks let a caller fill in frame, numbering and tabs at the right point, or leave them
// out by passing an empty one.
void TdxWordProcessingMLBaseExporter::ExportParagraphPropertiesCore(
    const TdxParagraphProperties& AP, bool ADropNoneBorders, const TdxElementCallback& AFrame,
    const TdxElementCallback& ANumbering, const TdxElementCallback& ATabs) {
  if (AP.UseKeepWithNext())
    WriteWpBoolValue(u"keepNext", AP.KeepWithNext());
  if (AP.UseKeepLinesTogether())
    WriteWpBoolValue(u"keepLines", AP.KeepLinesTogether());
  if (AP.UsePageBreakBefore() && AP.PageBreakBefore())
    WriteWpBoolValue(u"pageBreakBefore", true);
  if (AFrame)
    AFrame();
  if (AP.UseWidowOrphanControl())
    WriteWpBoolValue(u"widowControl", AP.WidowOrphanControl());
  if (ANumbering)
    ANumbering();
  if (AP.UseSuppressLineNumbers())
    WriteWpBoolValue(u"suppressLineNumbers", AP.SuppressLineNumbers());
  // One used side is enough to call the border writer, which then decides side by side and may
  // still write nothing when ADropNoneBorders is true.
  if (AP.UseLeftBorder() || AP.UseRightBorder() || AP.UseTopBorder() || AP.UseBottomBorder())
    ExportParagraphBorders(AP, ADropNoneBorders);
  if (AP.UseBackColor())
    ExportParagraphShading(AP.BackColor());
  if (ATabs)
    ATabs();
  if (AP.UseSuppressHyphenation())
    WriteWpBoolValue(u"suppressAutoHyphens", AP.SuppressHyphenation());
  // These six settings are attributes of a single spacing element, so any one of them calls for it
  // and ExportSpacing picks out those in use.
  if (AP.UseSpacingBefore() || AP.UseSpacingAfter() || AP.UseLineSpacingType() ||
      AP.UseLineSpacing() || AP.UseBeforeAutoSpacing() || AP.UseAfterAutoSpacing())
    ExportSpacing(AP);
  if (AP.UseFirstLineIndentType() || AP.UseFirstLineIndent() || AP.UseLeftIndent() ||
      AP.UseRightIndent())
    ExportIndents(AP);
  if (AP.UseContextualSpacing())
    WriteWpBoolValue(u"contextualSpacing", AP.ContextualSpacing());
  if (AP.UseAlignment())
    WriteWpStringValue(u"jc",
                       GetWordProcessingMLValue(ValueOr(ParagraphAlignmentTable(), AP.Alignment(),
                                                        TdxRichEditParagraphAlignment::Left)));
  if (AP.UseOutlineLevel())
    ExportOutlineLevel(AP);
}

// Writes framePr with an attribute for each setting the frame uses. Lengths go out in twips.
void TdxWordProcessingMLBaseExporter::ExportFrameProperties(const TdxFrameProperties& AF) {
  TElement frame(*this, u"framePr");
  if (AF.UseWidth())
    WriteWpIntAttr(u"w", ModelUnitsToTwips(AF.Width()));
  if (AF.UseHeight())
    WriteWpIntAttr(u"h", ModelUnitsToTwips(AF.Height()));
  if (AF.UseHorizontalRule()) {
    // The words stand in the order of the enum's values, so a change to either needs a change to
    // both. The remainder keeps the index inside the array: a value of 4 would pick entry 1.
    static constexpr const Char* Rules[] = {u"auto", u"atLeast", u"exact"};
    WriteWpStringAttr(u"hRule", Rules[static_cast<size_t>(AF.HorizontalRule()) % 3]);
  }
  if (AF.UseVerticalPadding())
    WriteWpIntAttr(u"vSpace", ModelUnitsToTwips(AF.VerticalPadding()));
  if (AF.UseHorizontalPadding())
    WriteWpIntAttr(u"hSpace", ModelUnitsToTwips(AF.HorizontalPadding()));
  if (AF.UseTextWrapType()) {
    static constexpr const Char* Wraps[] = {u"auto",      u"around",  u"none",
                                            u"notBeside", u"through", u"tight"};
    WriteWpStringAttr(u"wrap", Wraps[static_cast<size_t>(AF.TextWrapType()) % 6]);
  }
  if (AF.UseVerticalPositionType()) {
    static constexpr const Char* Anchors[] = {u"page", u"text", u"margin"};
    WriteWpStringAttr(u"vAnchor", Anchors[static_cast<size_t>(AF.VerticalPositionType()) % 3]);
  }
  if (AF.UseHorizontalPositionType()) {
    static constexpr const Char* Anchors[] = {u"page", u"text", u"margin"};
    WriteWpStringAttr(u"hAnchor", Anchors[static_cast<size_t>(AF.HorizontalPositionType()) % 3]);
  }
  if (AF.UseX())
    WriteWpIntAttr(u"x", ModelUnitsToTwips(AF.X()));
  // An alignment the frame does not use is the default's, not the file's:
  // written, it would override the position, and the peer would draw a
  // frame at X as one at the left, or an inline one in the text.
  if (AF.UseHorizontalPositionAlignment() &&
      AF.HorizontalPositionAlignment() != TdxParagraphFrameHorizontalPositionAlignment::None) {
    // The empty first entry holds the place of None, which the condition above has ruled out, so
    // that Left finds entry 1 and the others follow.
    static constexpr const Char* Aligns[] = {u"",      u"left",   u"center",
                                             u"right", u"inside", u"outside"};
    WriteWpStringAttr(u"xAlign", Aligns[static_cast<size_t>(AF.HorizontalPositionAlignment()) % 6]);
  }
  if (AF.UseY())
    WriteWpIntAttr(u"y", ModelUnitsToTwips(AF.Y()));
  // The same rule as for xAlign: an unused alignment or None stays out, leaving the y written
  // above in force.
  if (AF.UseVerticalPositionAlignment() &&
      AF.VerticalPositionAlignment() != TdxParagraphFrameVerticalPositionAlignment::None) {
    static constexpr const Char* Aligns[] = {u"",       u"top",    u"center", u"bottom",
                                             u"inline", u"inside", u"outside"};
    WriteWpStringAttr(u"yAlign", Aligns[static_cast<size_t>(AF.VerticalPositionAlignment()) % 7]);
  }
}

void TdxWordProcessingMLBaseExporter::ExportTabs(const TdxTabFormattingInfo& ATabs) {
  // Looks for a tab worth writing before opening the element, because the schema requires at least
  // one tab inside tabs.
  bool any = false;
  for (int32_t i = 0; i < ATabs.Count() && !any; ++i)
    any = !ATabs.GetItem(i).IsDefault();
  if (!any)
    return;
  TElement tabs(*this, u"tabs");
  for (int32_t i = 0; i < ATabs.Count(); ++i) {
    const TdxTabInfo tab = ATabs.GetItem(i);
    if (tab.IsDefault())
      continue;
    TElement element(*this, u"tab");
    // A deleted tab is written as "clear", which removes a tab stop inherited from the style at
    // the same position. Leaving it out would bring the inherited stop back.
    WriteWpStringAttr(u"val", tab.Deleted() ? String(u"clear")
                                            : GetWordProcessingMLValue(
                                                  ValueOr(TabAlignmentTable(), tab.Alignment(),
                                                          TdxRichEditTabAlignmentType::Left)));
    // Positions beyond the limit are moved to it on either side of zero instead of being dropped.
    WriteWpIntAttr(
        u"pos", std::clamp(ModelUnitsToTwips(tab.Position()), -MaxLengthInTwips, MaxLengthInTwips));
    WriteWpStringAttr(u"leader", GetWordProcessingMLValue(ValueOr(TabLeaderTable(), tab.Leader(),
                                                                  TdxRichEditTabLeaderType::None)));
  }
}

void TdxWordProcessingMLBaseExporter::ExportParagraphBorders(const TdxParagraphProperties& AP,
                                                             bool ADropNoneBorders) {
  // Tells whether a side is written. With ADropNoneBorders true, a used border of style None and
  // width 0 is dropped, while one of style None with a width above 0 stays.
  auto counts = [ADropNoneBorders](bool AUse, const TdxBorderInfo& ABorder) {
    return AUse && !(ADropNoneBorders && ABorder.Style() == TdxBorderLineStyle::None &&
                     ABorder.Width() == 0);
  };
  const bool top = counts(AP.UseTopBorder(), AP.TopBorder());
  const bool left = counts(AP.UseLeftBorder(), AP.LeftBorder());
  const bool bottom = counts(AP.UseBottomBorder(), AP.BottomBorder());
  const bool right = counts(AP.UseRightBorder(), AP.RightBorder());
  if (!top && !left && !bottom && !right)
    return;
  // Opened only after the test above, so no empty pBdr is left behind. The sides follow in schema
  // order: top, left, bottom, right.
  TElement borders(*this, u"pBdr");
  if (top)
    ExportParagraphBorder(u"top", AP.TopBorder());
  if (left)
    ExportParagraphBorder(u"left", AP.LeftBorder());
  if (bottom)
    ExportParagraphBorder(u"bottom", AP.BottomBorder());
  if (right)
    ExportParagraphBorder(u"right", AP.RightBorder());
}

void TdxWordProcessingMLBaseExporter::ExportParagraphBorder(StringView ATag,
                                                            const TdxBorderInfo& ABorder) {
  TElement border(*this, ATag);
  auto* converter = DocumentModel()->UnitConverter();
  WriteWpStringAttr(u"val",
                    GetWordProcessingMLValue(ValueOr(BorderLineStyleTable(), ABorder.Style(),
                                                     TdxBorderLineStyle::None)));
  // The size is in eighths of a point. Multiplying before the conversion keeps the fraction until
  // the cut: 0.75 points gives 6, and 1.3 points gives 10.4, written as 10.
  WriteWpIntAttr(u"sz", static_cast<int64_t>(std::trunc(converter->ModelUnitsToPointsF(
                            static_cast<float>(ABorder.Width()) * 8))));
  // The distance to the text is in whole points, with the fraction cut off: 1.9 points becomes 1.
  WriteWpIntAttr(u"space", static_cast<int64_t>(std::trunc(converter->ModelUnitsToPointsF(
                               static_cast<float>(ABorder.Offset())))));
  WriteWpBoolAttr(u"shadow", ABorder.Shadow());
  WriteWpBoolAttr(u"frame", ABorder.Frame());
  WriteWpStringAttr(u"color", ConvertColorToString(ABorder.Color()));
}

void TdxWordProcessingMLBaseExporter::ExportParagraphShading(TdxAlphaColor AColor) {
  TElement shading(*this, u"shd");
  // The Clear pattern draws nothing over the background, so the fill colour alone shows.
  WriteWpStringAttr(u"val",
                    GetWordProcessingMLValue(ShadingPatternTable()[TdxShadingPattern::Clear]));
  WriteWpStringAttr(u"fill", ConvertColorToString(AColor));
}

void TdxWordProcessingMLBaseExporter::ExportSpacing(const TdxParagraphProperties& AP) {
  TElement spacing(*this, u"spacing");
  const TdxRichEditParagraphLineSpacing type = AP.LineSpacingType();
  if (AP.UseLineSpacingType())
    WriteWpStringAttr(u"lineRule",
                      GetWordProcessingMLValue(ValueOr(LineSpacingTable(), type,
                                                       TdxRichEditParagraphLineSpacing::Single)));
  // The line value is needed as soon as either setting is used, since lineRule says how to read
  // it. Single, one and a half, double and multiple count in 240ths of a line, exact and minimum
  // heights in twips.
  if (AP.UseLineSpacing() || AP.UseLineSpacingType()) {
    int64_t line = 240;
    switch (type) {
    case TdxRichEditParagraphLineSpacing::Sesquialteral:
      line = 360;
      break;
    case TdxRichEditParagraphLineSpacing::Double:
      line = 480;
      break;
    case TdxRichEditParagraphLineSpacing::Exactly:
    case TdxRichEditParagraphLineSpacing::AtLeast:
      line = static_cast<int64_t>(
          std::nearbyint(DocumentModel()->UnitConverter()->ModelUnitsToTwipsF(AP.LineSpacing())));
      break;
    case TdxRichEditParagraphLineSpacing::Multiple:
      // A factor of 1.15 gives 276. Rounding matters, as the float lies slightly off 1.15 and a
      // plain cast could yield 275.
      line = static_cast<int64_t>(std::nearbyint(static_cast<double>(AP.LineSpacing()) * 240));
      break;
    default:
      break;
    }
    WriteWpIntAttr(u"line", line);
  }
  if (AP.UseSpacingBefore())
    WriteWpIntAttr(u"before", ModelUnitsToTwips(AP.SpacingBefore()));
  if (AP.UseSpacingAfter())
    WriteWpIntAttr(u"after", ModelUnitsToTwips(AP.SpacingAfter()));
  if (AP.UseBeforeAutoSpacing())
    WriteWpBoolAttr(u"beforeAutospacing", AP.BeforeAutoSpacing());
  if (AP.UseAfterAutoSpacing())
    WriteWpBoolAttr(u"afterAutospacing", AP.AfterAutoSpacing());
}

void TdxWordProcessingMLBaseExporter::ExportIndents(const TdxParagraphProperties& AP) {
  TElement indents(*this, u"ind");
  if (AP.UseFirstLineIndentType()) {
    // The kind of indent picks the attribute, and a hanging indent is written as a plain amount
    // under its own name. Without a first line indent an explicit 0 goes out, which overrides an
    // indent from the style.
    switch (AP.FirstLineIndentType()) {
    case TdxRichEditParagraphFirstLineIndent::Indented:
      WriteWpIntAttr(u"firstLine", ModelUnitsToTwips(AP.FirstLineIndent()));
      break;
    case TdxRichEditParagraphFirstLineIndent::Hanging:
      WriteWpIntAttr(u"hanging", ModelUnitsToTwips(AP.FirstLineIndent()));
      break;
    default:
      WriteWpIntAttr(u"firstLine", 0);
    }
  }
  if (AP.UseLeftIndent())
    WriteWpIntAttr(u"left", ModelUnitsToTwips(AP.LeftIndent()));
  if (AP.UseRightIndent())
    WriteWpIntAttr(u"right", ModelUnitsToTwips(AP.RightIndent()));
}

void TdxWordProcessingMLBaseExporter::ExportOutlineLevel(const TdxParagraphProperties& AP) {
  const int32_t level = AP.OutlineLevel();
  // The model counts levels from 1 and the format from 0: level 1 is written as 0 and level 9 as
  // 8. A level outside 1 to 9 writes nothing.
  if (level >= 1 && level <= 9)
    WriteWpIntValue(u"outlineLvl", level - 1);
}

} // namespace zendrel
