/*
 * Writes the document's paragraph, character and table styles as RTF style sheet entries. Styles
 * get their numbers from one sequence shared by the three kinds, and the helper's maps from style
 * name to number record them, so entries can refer to one another. Paragraph styles go first
 * because character styles look up the numbers of their linked paragraph styles. One builder
 * gathers the text of a kind, and FlushEntries then hands it to the helper and empties the
 * builder. Formatting is written mostly from merged properties, so an entry also states what its
 * style inherits.
 */
#include "formats/rtf/RtfStyleExporter.h"

#include <unordered_set>
#include <vector>

#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModel.h"
#include "engine/numbering/NumberingList.h"
#include "engine/tables/MergedTableProperties.h"
#include "engine/tables/TableConditionalStyle.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"
#include "formats/rtf/RtfBuilder.h"
#include "formats/rtf/RtfExportHelper.h"
#include "formats/rtf/RtfPropertiesExporter.h"
#include "formats/rtf/RtfTablePropertiesExporter.h"

namespace zendrel {

namespace {

// The number under the style's name, or -1.
int32_t NumberOf(const std::unordered_map<String, int32_t>& AMap, const TdxStyleBase* AStyle) {
  // Callers leave the keyword out on -1. That covers a style with no parent and one that was never
  // numbered, such as a deleted style whose name no other style uses.
  if (!AStyle)
    return -1;
  const auto found = AMap.find(AStyle->StyleName());
  return found == AMap.end() ? -1 : found->second;
}

} // namespace

TdxRtfStyleExporter::TdxRtfStyleExporter(TdxDocumentModel* ADocumentModel,
                                         std::unique_ptr<TdxRtfBuilder> ABuilder,
                                         TdxRtfExportHelper* AHelper,
                                         TdxRtfDocumentExporterOptions* AOptions)
    : FDocumentModel(ADocumentModel), FRtfBuilder(std::move(ABuilder)), FRtfExportHelper(AHelper) {
  // The property exporters write into the same builder as this class, through a plain pointer. It
  // must come from FRtfBuilder, since ABuilder was moved from and is null by now.
  FCharacterPropertiesExporter = std::make_unique<TdxRtfCharacterPropertiesExporter>(
      ADocumentModel, AHelper, FRtfBuilder.get(), AOptions);
  FParagraphPropertiesExporter = std::make_unique<TdxRtfParagraphPropertiesExporter>(
      ADocumentModel, AHelper, FRtfBuilder.get());
}

TdxRtfStyleExporter::~TdxRtfStyleExporter() = default;

// The order matters: \slink in a character style needs the paragraph numbers to be in the helper's
// map already. A kind without styles adds nothing to the helper's collection.
void TdxRtfStyleExporter::ExportStyleSheet() {
  if (FDocumentModel->ParagraphStyles()->Count() > 0)
    ExportParagraphStyles();
  if (FDocumentModel->CharacterStyles()->Count() > 0)
    ExportCharacterStyles();
  if (FDocumentModel->TableStyles()->Count() > 0)
    ExportTableStyles();
}

// Finds the lowest number from 0 up that none of the three maps uses: with 0, 1 and 3 taken it
// gives 2. It reserves nothing, so the caller must enter the number in a map before asking again,
// or two styles would share it.
int32_t TdxRtfStyleExporter::GetNextStyleNumber() const {
  std::unordered_set<int32_t> used;
  // The kinds share one sequence because a reference such as \sbasedon carries just a number, not
  // the kind of style it means.
  for (const auto* map : {&FRtfExportHelper->ParagraphStylesCollectionIndex(),
                          &FRtfExportHelper->CharacterStylesCollectionIndex(),
                          &FRtfExportHelper->TableStylesCollectionIndex()})
    for (const auto& [name, number] : *map)
      used.insert(number);
  int32_t result = 0;
  while (used.count(result))
    ++result;
  return result;
}

// Appends one string for the whole kind, not one for each style. Without the Clear the next kind's
// string would repeat these entries.
void TdxRtfStyleExporter::FlushEntries() {
  FRtfExportHelper->StylesCollection().push_back(FRtfBuilder->RtfContent().ToString());
  FRtfBuilder->Clear();
}

// The semicolon ends the name in a style sheet entry, so this comes after the entry's keywords and
// just before its group is closed.
void TdxRtfStyleExporter::WriteStyleName(const String& AName) {
  for (Char c : AName)
    FRtfBuilder->WriteChar(c);
  FRtfBuilder->WriteChar(u';');
}

void TdxRtfStyleExporter::WriteStyleParagraphProperties(
    const TdxMergedParagraphProperties& AMerged) {
  // The defaults are merged into a copy, so the style's own merged set stays as it is. The copy
  // must outlive the writes below, because info and the border table refer into it.
  TdxMergedParagraphProperties withDefaults(AMerged);
  withDefaults.Merge(*FDocumentModel->DefaultParagraphProperties());
  const TdxParagraphFormattingInfo& info = *withDefaults.Info();
  TdxRtfParagraphPropertiesExporter& writer = *FParagraphPropertiesExporter;
  const struct {
    const TdxBorderInfo& Border;
    const char16_t* Keyword;
  } borders[] = {{info.TopBorder(), u"\\brdrt"},
                 {info.LeftBorder(), u"\\brdrl"},
                 {info.BottomBorder(), u"\\brdrb"},
                 {info.RightBorder(), u"\\brdrr"}};
  // A side without a line writes no keyword at all.
  for (const auto& side : borders)
    if (side.Border.Style() != TdxBorderLineStyle::None)
      writer.WriteParagraphBorder(side.Border, side.Keyword);
  writer.WriteParagraphAlignment(info.Alignment());
  // Indents come from AMerged, the set without the document defaults, unlike the other values
  // here.
  writer.WriteParagraphIndents(*AMerged.Info());
  writer.WriteParagraphSuppressHyphenation(info.SuppressHyphenation());
  writer.WriteParagraphSuppressLineNumbers(info.SuppressLineNumbers());
  writer.WriteParagraphContextualSpacing(info.ContextualSpacing());
  writer.WriteParagraphPageBreakBefore(info.PageBreakBefore());
  // Keeping, widow control and automatic spacing belong to a style as much
  // as to a paragraph; leaving them out lost them at every save.
  writer.WriteParagraphBeforeAutoSpacing(info.BeforeAutoSpacing());
  writer.WriteParagraphAfterAutoSpacing(info.AfterAutoSpacing());
  writer.WriteParagraphKeepWithNext(info.KeepWithNext());
  writer.WriteParagraphKeepLinesTogether(info.KeepLinesTogether());
  writer.WriteParagraphWidowOrphanControl(info.WidowOrphanControl());
  writer.WriteParagraphOutlineLevel(info.OutlineLevel());
  writer.WriteParagraphShading(info.BackColor());
  writer.WriteParagraphLineSpacing(info.LineSpacingType(), info.LineSpacing());
  // The spacing the style shows, as a reader of the entry takes it: a style
  // that states none keeps the value of its own holder unused, which is the
  // model's default, and writing that gave its paragraphs spacing they never
  // had.
  writer.WriteParagraphSpacingBefore(info.SpacingBefore());
  writer.WriteParagraphSpacingAfter(info.SpacingAfter());
}

void TdxRtfStyleExporter::ExportParagraphStyles() {
  TdxParagraphStyleCollection* styles = FDocumentModel->ParagraphStyles();
  const int32_t count = styles->Count();
  // Parents before children, and otherwise in the collection's order: a
  // style waits only for a parent that comes after it. A file read back
  // then numbers its styles as the collection does (the reader keeps a
  // parent only when it was read before the style).
  std::unordered_set<const TdxParagraphStyle*> inCollection;
  // Parents are followed by pointer below; this set keeps the climb from leaving the collection.
  for (int32_t i = 0; i < count; ++i)
    inCollection.insert(styles->GetItem(i));
  std::unordered_set<const TdxParagraphStyle*> visited;
  std::vector<TdxParagraphStyle*> ordered;
  ordered.reserve(static_cast<size_t>(count));
  std::vector<TdxParagraphStyle*> chain;
  for (int32_t i = 0; i < count; ++i) {
    // Climbs from a style to its topmost parent not yet placed, and the chain is then appended in
    // reverse. With the collection C, B, A, where C is based on B and B on A, the first round
    // collects C, B, A and appends A, B, C; the next two rounds add nothing. The insert both marks
    // the style and ends the climb at one already placed, so even parents that form a circle
    // cannot loop forever.
    for (TdxParagraphStyle* style = styles->GetItem(i);
         style && inCollection.count(style) && visited.insert(style).second;
         style = style->Parent())
      chain.push_back(style);
    ordered.insert(ordered.end(), chain.rbegin(), chain.rend());
    chain.clear();
  }
  auto& numbers = FRtfExportHelper->ParagraphStylesCollectionIndex();
  std::vector<TdxParagraphStyle*> toWrite;
  // Numbers are given out in a pass of their own, before anything is written, because \snext may
  // name a style whose entry comes later.
  for (TdxParagraphStyle* style : ordered) {
    // Deleted styles get no number and no entry. Of several styles with the same name the first in
    // this order is kept, as the map is keyed by name.
    if (style->Deleted() || numbers.count(style->StyleName()))
      continue;
    // The number is worked out before emplace runs, so the search does not yet see this style.
    numbers.emplace(style->StyleName(), GetNextStyleNumber());
    toWrite.push_back(style);
  }
  for (size_t k = 0; k < toWrite.size(); ++k) {
    TdxParagraphStyle* style = toWrite[k];
    FRtfBuilder->OpenGroup();
    // The first entry carries neither number nor parent. RTF takes a paragraph style without \s as
    // style 0, which is the number it gets when the maps start out empty.
    if (k > 0) {
      FRtfBuilder->WriteCommand(u"\\s", numbers[style->StyleName()]);
      if (const int32_t parent = NumberOf(numbers, style->Parent()); parent >= 0)
        FRtfBuilder->WriteCommand(u"\\sbasedon", parent);
    }
    // NumberOf searches by name, so a deleted next style would yield the number of a live style of
    // the same name; the check on Deleted prevents that.
    if (style->NextParagraphStyle() && !style->NextParagraphStyle()->Deleted())
      if (const int32_t next = NumberOf(numbers, style->NextParagraphStyle()); next >= 0)
        FRtfBuilder->WriteCommand(u"\\snext", next);
    if (style->Primary())
      FRtfBuilder->WriteCommand(u"\\sqformat");
    WriteStyleParagraphProperties(*style->GetMergedParagraphProperties());
    // Tabs are not part of the formatting info written above and need their own call.
    FParagraphPropertiesExporter->WriteTabs(*style->GetTabs());
    FCharacterPropertiesExporter->ExportCharacterProperties(
        *style->GetMergedWithDefaultCharacterProperties(), true, false, false);
    // A negative index means the style belongs to no list. \ls takes the list's Id, not its index
    // in the collection, and level 0 is left unstated.
    if (const int32_t list = style->GetNumberingListIndex(); list >= 0) {
      FRtfBuilder->WriteCommand(u"\\ls", FDocumentModel->NumberingLists()->GetItem(list)->Id());
      if (style->GetListLevelIndex() > 0)
        FRtfBuilder->WriteCommand(u"\\ilvl", style->GetListLevelIndex());
    }
    WriteStyleName(style->StyleName());
    FRtfBuilder->CloseGroup();
  }
  // Runs even when no style was left to write; the helper then still receives a string for this
  // kind.
  FlushEntries();
}

void TdxRtfStyleExporter::ExportCharacterStyles() {
  TdxCharacterStyleCollection* styles = FDocumentModel->CharacterStyles();
  auto& numbers = FRtfExportHelper->CharacterStylesCollectionIndex();
  // Numbering and writing share one pass in the collection's order, so \sbasedon is written for a
  // parent that stands before its child.
  for (int32_t i = 0; i < styles->Count(); ++i) {
    TdxCharacterStyle* style = styles->GetItem(i);
    if (style->Deleted() || numbers.count(style->StyleName()))
      continue;
    const int32_t number = GetNextStyleNumber();
    numbers.emplace(style->StyleName(), number);
    FRtfBuilder->OpenGroup();
    // \* marks the group as optional: a reader that does not know the keyword after it skips the
    // whole group, not just the keyword.
    FRtfBuilder->WriteCommand(u"\\*\\cs", number);
    if (const int32_t parent = NumberOf(numbers, style->Parent()); parent >= 0)
      FRtfBuilder->WriteCommand(u"\\sbasedon", parent);
    // The linked style is a paragraph style, so its number is looked up in the paragraph map and
    // not in the one being filled here. A link to a style without a number is left out.
    if (style->HasLinkedStyle())
      if (const int32_t linked =
              NumberOf(FRtfExportHelper->ParagraphStylesCollectionIndex(), style->LinkedStyle());
          linked >= 0)
        FRtfBuilder->WriteCommand(u"\\slink", linked);
    if (style->Primary())
      FRtfBuilder->WriteCommand(u"\\sqformat");
    // These properties include the document defaults, so the entry is complete even when its
    // parent could not be named.
    FCharacterPropertiesExporter->ExportCharacterProperties(
        *style->GetMergedWithDefaultCharacterProperties(), true, false, false);
    WriteStyleName(style->StyleName());
    FRtfBuilder->CloseGroup();
  }
  FlushEntries();
}

// Needs FTablePropertiesExporter, which exists just while ExportTableStyles runs. The same holds
// for the row and cell writers below.
void TdxRtfStyleExporter::WriteStyleTableProperties(TdxTableStyle* AStyle) {
  TdxMergedTableProperties merged(*AStyle->GetMergedTableProperties());
  merged.Merge(*FDocumentModel->DefaultTableProperties());
  const TdxCombinedTablePropertiesInfo& info = *merged.Info();
  TdxRtfTablePropertiesExporter& writer = *FTablePropertiesExporter;
  // The last two arguments tell whether the style formats row bands and column bands at all, apart
  // from how large the bands are.
  writer.WriteBandSizes(info.GeneralSettings().TableStyleRowBandSize(),
                        info.GeneralSettings().TableStyleColBandSize(),
                        AStyle->HasRowBandingStyleProperties(),
                        AStyle->HasColumnBandingStyleProperties());
  const TdxCombinedTableBordersInfo& borders = info.Borders();
  writer.WriteTableBorders(borders.TopBorder(), borders.LeftBorder(), borders.BottomBorder(),
                           borders.RightBorder(), borders.InsideHorizontalBorder(),
                           borders.InsideVerticalBorder());
  writer.WriteTableFloatingPosition(info.FloatingPosition());
  writer.WriteTableWidth(RtfWidthOf(info.PreferredWidth()));
  const TdxCombinedCellMarginsInfo& margins = info.CellMargins();
  // Mind the argument order: left, right, bottom, top here, but top, left, right, bottom in
  // WriteCellMargins. The values share a type, so a swap would compile unnoticed.
  writer.WriteTableCellMargins(RtfWidthOf(margins.Left()), RtfWidthOf(margins.Right()),
                               RtfWidthOf(margins.Bottom()), RtfWidthOf(margins.Top()));
  writer.WriteTableLook(info.GeneralSettings().TableLook());
  writer.WriteTableIndent(RtfWidthOf(info.Indent()));
}

// Serves both a whole table style and one conditional area, which is why it takes property sets
// and not a style.
void TdxRtfStyleExporter::WriteStyleRowProperties(const TdxMergedTableRowProperties& AMerged,
                                                  const TdxTableRowProperties& AOwn) {
  TdxMergedTableRowProperties merged(AMerged);
  merged.Merge(*FDocumentModel->DefaultTableRowProperties());
  const TdxCombinedTableRowPropertiesInfo& info = *merged.Info();
  TdxRtfTablePropertiesExporter& writer = *FTablePropertiesExporter;
  writer.WriteRowAlignment(info.GeneralSettings().TableRowAlignment());
  writer.WriteRowHeight(info.Height().Type(), info.Height().Value());
  writer.WriteRowHeader(info.GeneralSettings().Header());
  // Read from AOwn, the properties set on the style or area itself, not from the merged set used
  // for the other values.
  writer.WriteRowCantSplit(AOwn.CantSplit());
  writer.WriteWidthBefore(RtfWidthOf(info.WidthBefore()));
  writer.WriteWidthAfter(RtfWidthOf(info.WidthAfter()));
  writer.WriteRowCellSpacing(RtfWidthOf(info.CellSpacing()));
}

void TdxRtfStyleExporter::WriteStyleCellProperties(const TdxMergedTableCellProperties& AMerged,
                                                   const TdxTableCellProperties& AOwn) {
  TdxMergedTableCellProperties merged(AMerged);
  merged.Merge(*FDocumentModel->DefaultTableCellProperties());
  const TdxCombinedCellPropertiesInfo& info = *merged.Info();
  const TdxTableCellGeneralSettingsInfo& settings = info.GeneralSettings();
  TdxRtfTablePropertiesExporter& writer = *FTablePropertiesExporter;
  // Vertical merging likewise comes from the style's or area's own properties.
  writer.WriteCellVerticalMerging(AOwn.VerticalMerging());
  writer.WriteCellVerticalAlignment(settings.VerticalAlignment());
  writer.WriteCellBackgroundColor(settings.BackgroundColor(), 0);
  writer.WriteCellForegroundColor(settings.ForegroundColor());
  writer.WriteCellShading(settings.Shading());
  const TdxCombinedCellBordersInfo& borders = info.Borders();
  // Right comes before bottom here, whereas WriteTableBorders takes bottom before right.
  writer.WriteCellBasicBorders(borders.TopBorder(), borders.LeftBorder(), borders.RightBorder(),
                               borders.BottomBorder());
  writer.WriteCellTextDirection(settings.TextDirection());
  writer.WriteCellFitText(settings.FitText());
  writer.WriteCellNoWrap(settings.NoWrap());
  writer.WriteCellHideCellMark(settings.HideCellMark());
  writer.WriteCellPreferredWidth(RtfWidthOf(info.PreferredWidth()));
  const TdxCombinedCellMarginsInfo& margins = info.CellMargins();
  writer.WriteCellMargins(RtfWidthOf(margins.Top()), RtfWidthOf(margins.Left()),
                          RtfWidthOf(margins.Right()), RtfWidthOf(margins.Bottom()));
}

void TdxRtfStyleExporter::ExportTableStyles() {
  // Made for this run and released at its end; the table, row and cell writers and the conditional
  // areas all use it in between.
  FTablePropertiesExporter = std::make_unique<TdxRtfTablePropertiesExporter>(
      FDocumentModel, FRtfExportHelper, FRtfBuilder.get(), true);
  TdxTableStyleCollection* styles = FDocumentModel->TableStyles();
  auto& numbers = FRtfExportHelper->TableStylesCollectionIndex();
  for (int32_t i = 0; i < styles->Count(); ++i) {
    TdxTableStyle* style = styles->GetItem(i);
    if (style->Deleted() || numbers.count(style->StyleName()))
      continue;
    const int32_t number = GetNextStyleNumber();
    numbers.emplace(style->StyleName(), number);
    FRtfBuilder->OpenGroup();
    FRtfBuilder->WriteCommand(u"\\*\\ts", number);
    // \tsrowd resets the table style's row settings to their defaults, so it has to come before
    // the property keywords that follow.
    FRtfBuilder->WriteCommand(u"\\tsrowd");
    if (const int32_t parent = NumberOf(numbers, style->Parent()); parent >= 0)
      FRtfBuilder->WriteCommand(u"\\sbasedon", parent);
    if (style->Primary())
      FRtfBuilder->WriteCommand(u"\\sqformat");
    // Merged on a copy, since Merge changes the object it is called on and the style's set must
    // stay untouched.
    TdxMergedCharacterProperties characters(*style->GetMergedCharacterProperties());
    characters.Merge(*FDocumentModel->DefaultCharacterProperties());
    FCharacterPropertiesExporter->ExportCharacterProperties(characters, true, false, false);
    WriteStyleParagraphProperties(*style->GetMergedParagraphProperties());
    WriteStyleTableProperties(style);
    WriteStyleRowProperties(*style->GetMergedTableRowProperties(), *style->TableRowProperties());
    WriteStyleCellProperties(*style->GetMergedTableCellProperties(), *style->TableCellProperties());
    WriteStyleName(style->StyleName());
    FRtfBuilder->CloseGroup();
    // The areas follow as groups of their own after the style's group is closed, not nested in it,
    // and carry the same number.
    if (style->HasConditionalStyleProperties())
      ExportConditionalTableStyles(style, number);
  }
  FlushEntries();
  FTablePropertiesExporter.reset();
}

// An area is tied to its table style by repeating that style's number and name, and is told apart
// by the keyword of its condition. Parent, \sqformat and the table-wide properties are stated
// once, in the style's main entry.
void TdxRtfStyleExporter::ExportConditionalTableStyles(TdxTableStyle* AStyle, int32_t ANumber) {
  AStyle->ConditionalStyleProperties()->ForEachStyle([&](TdxTableConditionalStyle* AArea) {
    FRtfBuilder->OpenGroup();
    FRtfBuilder->WriteCommand(u"\\*\\ts", ANumber);
    FRtfBuilder->WriteCommand(u"\\tsrowd");
    TdxMergedCharacterProperties characters(*AArea->GetMergedCharacterProperties());
    characters.Merge(*FDocumentModel->DefaultCharacterProperties());
    FCharacterPropertiesExporter->ExportCharacterProperties(characters, true, false, false);
    WriteStyleParagraphProperties(*AArea->GetMergedParagraphProperties());
    WriteStyleRowProperties(*AArea->GetMergedTableRowProperties(), *AArea->TableRowProperties());
    WriteStyleCellProperties(*AArea->GetMergedTableCellProperties(), *AArea->TableCellProperties());
    // A condition type without a keyword yields null, and then none is written.
    if (const char16_t* keyword = ConditionalTableStyleKeyword(AArea->ConditionType()))
      FRtfBuilder->WriteCommand(keyword);
    WriteStyleName(AStyle->StyleName());
    FRtfBuilder->CloseGroup();
  });
}

} // namespace zendrel
