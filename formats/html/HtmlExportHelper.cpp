/*
 * Builds the web controls that stand for paragraphs, text, list elements, tables and pictures, and
 * gives them their attributes and CSS. Most create methods gather declarations in a local style
 * collection, partly through the style helpers, and hand it to PlaceCss, which decides between
 * inline style and a registered class. Blocks and the text in them are tied by FBlockAllCaps:
 * creating a paragraph or list item sets it, and SetTextProperties reads it, so a block must be
 * created before its text is styled. Finished controls pass to the caller as unique pointers, and
 * placing them in the page is the caller's work.
 */
#include "formats/html/HtmlExportHelper.h"

#include "engine/base/TextDirection.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/UriOfficeImage.h"
#include "engine/options/ExportOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/units/UnitConverter.h"
#include "formats/DocumentModelExporter.h"
#include "formats/html/HtmlWebControls.h"
#include "formats/html/HtmlWriterUtils.h"
#include "formats/html/WebStyle.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "platform/drawing/Metafile.h"

namespace zendrel {

// The model and the options are dereferenced here, so neither may be null. The image repository
// may be: CreateImageControlInternal then makes no picture. The image resolution is read once, so
// a later change of that option has no effect on this helper.
TdxHtmlExportHelper::TdxHtmlExportHelper(TdxDocumentModel* ADocumentModel,
                                         IdxScriptContainer* AScriptContainer,
                                         IdxOfficeImageRepository* AImageRepository,
                                         const TdxHtmlDocumentExporterOptions* AOptions)
    : FDocumentModel(ADocumentModel), FScriptContainer(AScriptContainer),
      FImageRepository(AImageRepository), FOptions(AOptions),
      FTableStyleHelper(ADocumentModel->UnitConverter()),
      FParagraphStyleHelper(ADocumentModel->UnitConverter(), AOptions),
      FParagraphTabsHelper(ADocumentModel->UnitConverter()),
      FImageResolution(static_cast<float>(AOptions->OverrideImageResolution())) {}

TdxHtmlExportHelper::~TdxHtmlExportHelper() = default;

// Outline levels 1 to 6 become headings by their distance from H1, which needs the heading tags to
// be consecutive in the enum: level 3 gives H1 + 2, that is H3. Level 0 and levels above 6 stay
// plain paragraphs.
TdxHtmlTextWriterTag TdxHtmlExportHelper::GetParagraphTag(TdxParagraph* AParagraph,
                                                          bool AIgnoreOutlineLevel) {
  if (AIgnoreOutlineLevel)
    return TdxHtmlTextWriterTag::P;
  const int32_t level = AParagraph->OutlineLevel();
  if (level >= 1 && level <= 6)
    return static_cast<TdxHtmlTextWriterTag>(static_cast<int32_t>(TdxHtmlTextWriterTag::H1) +
                                             level - 1);
  return TdxHtmlTextWriterTag::P;
}

// Empty text gives a span without children, since AppendText then adds nothing. The span carries
// no style yet.
std::unique_ptr<TdxHtmlGenericControl> TdxHtmlExportHelper::CreateTextControl(const String& AText) {
  auto result = std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Span);
  AppendText(result.get(), AText);
  return result;
}

// Rewrites spaces and tabs so that a browser does not collapse them, and adds the whole text as
// one literal control. Other characters are copied unchanged; nothing is escaped here.
void TdxHtmlExportHelper::AppendText(TdxWebControlBase* AParent, const String& AText) {
  if (AText.empty())
    return;
  // Without a space or tab there is nothing to rewrite, so the text goes in as it is.
  if (AText.find_first_of(u" \t") == String::npos) {
    AParent->Controls()->Add(std::make_unique<TdxHtmlLiteralControl>(AText));
    return;
  }
  String text;
  // Room for the span markup: 5% of the text, but at least 64 characters, so 1000 characters
  // reserve 1064 and 2000 reserve 2100. It is only an estimate; the string still grows when runs
  // need more.
  text.reserve(AText.size() + std::max<size_t>(64, AText.size() / 20));
  size_t i = 0;
  while (i < AText.size()) {
    // Tabs keep their place: a browser shows them where white space is
    // kept, a reader keeps a space run's text as it stands.
    if (AText[i] == u'\t') {
      // The search gives npos when the tabs reach the end of the text; the minimum turns that into
      // the text's size, so that end - i is the length of the run.
      const size_t end = std::min(AText.find_first_not_of(u'\t', i), AText.size());
      text += u"<span style='mso-spacerun:yes;white-space:pre'>";
      text.append(end - i, u'\t');
      text += u"</span>";
      i = end;
      continue;
    }
    if (AText[i] != u' ') {
      text += AText[i++];
      continue;
    }
    size_t count = 0;
    // Has to be taken before i moves past the run.
    const bool atStart = i == 0;
    while (i + count < AText.size() && AText[i + count] == u' ')
      ++count;
    // A single space inside the text stays an ordinary one, so lines can still break there. A
    // leading space or a longer run becomes as many no-break spaces, which do not collapse: " a
    // b" gives one in a span, the a, two in a span, the b.
    if (atStart || count > 1) {
      text += u"<span style='mso-spacerun:yes'>";
      text.append(count, Char(0xA0));
      text += u"</span>";
    } else {
      text += u' ';
    }
    i += count;
  }
  AParent->Controls()->Add(std::make_unique<TdxHtmlLiteralControl>(std::move(text)));
}

// Compares the property values, not the CSS text, with the document's defaults and drops the
// declarations that say nothing new. Text decoration is not among them and stays.
void TdxHtmlExportHelper::RemoveDefaultProperties(const TdxHtmlExporterTextProperties& AProperties,
                                                  TdxCssStyleCollection& AStyle) const {
  const TdxCharacterFormattingInfo& defaults =
      *FDocumentModel->DefaultCharacterProperties()->CharacterInfo();
  if (AProperties.BackColor == defaults.BackColor())
    AStyle.Remove(u"background-color");
  if (AProperties.DoubleFontSize == defaults.DoubleFontSize())
    AStyle.Remove(u"font-size");
  if (AProperties.FontName == defaults.FontName())
    AStyle.Remove(u"font-family");
  if (AProperties.Bold == defaults.FontBold())
    AStyle.Remove(u"font-weight");
  if (AProperties.Italic == defaults.FontItalic())
    AStyle.Remove(u"font-style");
  if (AProperties.ForeColor == defaults.ForeColor())
    AStyle.Remove(u"color");
}

// Looks at the same six values RemoveDefaultProperties can drop. Hidden text does not count as
// default, because it needs a display declaration of its own.
bool TdxHtmlExportHelper::IsDefaultCharacterProperties(
    const TdxHtmlExporterTextProperties& AProperties) const {
  const TdxCharacterFormattingInfo& defaults =
      *FDocumentModel->DefaultCharacterProperties()->CharacterInfo();
  return AProperties.DoubleFontSize == defaults.DoubleFontSize() &&
         AProperties.FontName == defaults.FontName() && AProperties.Bold == defaults.FontBold() &&
         AProperties.Italic == defaults.FontItalic() &&
         AProperties.BackColor == defaults.BackColor() &&
         AProperties.ForeColor == defaults.ForeColor() && !AProperties.Hidden;
}

// Declarations that a caller put straight on the control's Style(), such as tab-stops or
// border-collapse, do not pass through here and remain inline in both modes.
void TdxHtmlExportHelper::PlaceCss(TdxHtmlControl* AControl, TdxCssStyleCollection& AStyle) {
  if (FOptions->CssPropertiesExportType() == TdxCssPropertiesExportType::Inline) {
    for (const String& key : AStyle.Keys())
      AControl->Style()->Add(key, AStyle.GetItem(key));
    return;
  }
  // An empty style registers no class and leaves the control without one.
  const String text = TdxHtmlStyleHelper::CreateCssStyle(AStyle, u';');
  if (!text.empty())
    AControl->SetCssClass(FScriptContainer->RegisterCssClass(text));
}

// Starts from the full set of text declarations, takes the defaults out, then adds what depends on
// links, underline kinds, caps and hidden text. AForce keeps the default values even when the
// options leave them out.
void TdxHtmlExportHelper::SetTextProperties(TdxHtmlControl* AControl,
                                            const TdxHtmlExporterTextProperties& AProperties,
                                            bool AForce) {
  TdxCssStyleCollection style;
  // The size is stored in half points; dividing as float keeps the half, so 23 gives 11.5 points.
  FillTextStyleAttributes(AProperties.FontName, static_cast<float>(AProperties.DoubleFontSize) / 2,
                          TdxGraphicUnit::guPoint, AProperties.Bold, AProperties.Italic,
                          AProperties.Strikeout, AProperties.Underline, AProperties.ForeColor,
                          AProperties.BackColor, FOptions->FontUnit() == TdxHtmlFontUnit::Pixel,
                          style);
  // Has to come before the additions below: run later, it would take the black of a link away
  // again where the default colour is also the automatic one.
  if (!FOptions->DefaultCharacterPropertiesExportToCss() && !AForce)
    RemoveDefaultProperties(AProperties, style);
  const bool anchor = dynamic_cast<TdxHtmlAnchor*>(AControl) != nullptr;
  // A browser paints a link without a colour in its link colour: one in the
  // automatic colour says black, as it shows here.
  if (anchor && AProperties.ForeColor == 0)
    style.Add(u"color", ColorToHtmlString(0xFF000000));
  // The line's style joins the decoration (one style for all its lines: a
  // double strike-out's only without an underline); the heavy lines have no
  // CSS form and stay a plain line. A words-only underline skips the spaces.
  if (AProperties.DoubleStrikeout && !AProperties.Underline)
    style.Add(u"text-decoration", style.GetItem(u"text-decoration") + u" double");
  if (AProperties.UnderlineWordsOnly)
    style.Add(u"text-decoration-skip", u"spaces");
  if (AProperties.Underline) {
    using U = TdxRichEditUnderlineType;
    const U type = AProperties.UnderlineType;
    // CSS has fewer line styles than the document, so several kinds share one: a heavy wave and a
    // double wave both come out wavy. Kinds not listed give null and keep the plain line.
    const char16_t* line =
        type == U::Double                                                      ? u" double"
        : type == U::Wave || type == U::HeavyWave || type == U::DoubleWave     ? u" wavy"
        : type == U::Dotted || type == U::ThickDotted                          ? u" dotted"
        : type == U::Dashed || type == U::LongDashed || type == U::ThickDashed ? u" dashed"
                                                                               : nullptr;
    // The style is appended to the decoration already there, so the value has to be read before it
    // is written back.
    if (line)
      style.Add(u"text-decoration", style.GetItem(u"text-decoration") + line);
  }
  // A run without caps inside a block whose mark has them would inherit the upper case, so it has
  // to switch it off itself.
  if (AProperties.AllCaps)
    style.Add(u"text-transform", u"uppercase");
  else if (FBlockAllCaps)
    style.Add(u"text-transform", u"none");
  // Hidden text is kept, as the editor keeps it, and shows nowhere.
  if (AProperties.Hidden)
    style.Add(u"display", u"none");
  // Browsers underline links by themselves, so a link with neither line has to say that it has
  // none.
  if (anchor && !AProperties.Underline && !AProperties.Strikeout)
    style.Add(u"text-decoration", u"none");
  PlaceCss(AControl, style);
}

std::unique_ptr<TdxHtmlGenericControl>
TdxHtmlExportHelper::CreateParagraphControl(TdxParagraph* AParagraph, bool AIgnoreOutlineLevel,
                                            int32_t ANestingLevel, int32_t AParentOffset) {
  auto result =
      std::make_unique<TdxHtmlGenericControl>(GetParagraphTag(AParagraph, AIgnoreOutlineLevel));
  // Tab stops go straight to the control's style, so they are not part of the class text that
  // PlaceCss registers.
  const String tabs = FParagraphTabsHelper.CreateTabStops(AParagraph);
  if (!tabs.empty())
    result->Style()->Add(u"tab-stops", tabs);
  TdxCssStyleCollection style;
  FParagraphStyleHelper.GetHtmlParagraphStyle(AParagraph, ANestingLevel, AParentOffset, style);
  AddParagraphMarkStyle(AParagraph, style);
  // A paragraph hidden with its mark takes no room either.
  if (AParagraph->IsHidden())
    style.Add(u"display", u"none");
  PlaceCss(result.get(), style);
  return result;
}

// The paragraph's last run is its mark, and the mark's formatting stands for the whole block.
// FBlockAllCaps is assigned on every call, also to false, so that nothing is carried over from the
// block before.
void TdxHtmlExportHelper::AddParagraphMarkStyle(TdxParagraph* AParagraph,
                                                TdxCssStyleCollection& AStyle) {
  TdxTextRunBase* mark = AParagraph->PieceTable()->Runs()->GetItem(AParagraph->LastRunIndex());
  const TdxCharacterFormattingInfo& info = *mark->MergedCharacterFormatting();
  FBlockAllCaps = info.AllCaps();
  if (FBlockAllCaps)
    AStyle.Add(u"text-transform", u"uppercase");
  // Spans without their default values would take the block's instead.
  if (!FOptions->DefaultCharacterPropertiesExportToCss())
    return;
  // Colour 0 is the automatic colour and gets no declaration.
  if (info.ForeColor() != 0)
    AStyle.Add(u"color", ColorToHtmlString(info.ForeColor()));
  // Strike-out and underline are passed as false: a decoration on the block would be drawn through
  // all its text, and the spans inside could not take it off.
  FillFontStyleAttributes(info.FontName(), static_cast<float>(info.DoubleFontSize()) / 2,
                          TdxGraphicUnit::guPoint, info.FontBold(), info.FontItalic(), false, false,
                          FOptions->FontUnit() == TdxHtmlFontUnit::Pixel, AStyle);
}

// After another paragraph, a start is needed when that one belongs to a different list and is at
// the same level, or is a list item at a deeper one: level 0 after level 2 of another list gives
// true, level 1 after level 0 gives false. AList matters only for the first paragraph, where the
// level's own start decides.
bool TdxHtmlExportHelper::ShouldAddNumberingListStartAttribute(TdxParagraph* AParagraph,
                                                               TdxNumberingList* AList) {
  const int32_t level = AParagraph->GetListLevelIndex();
  const int32_t index = AParagraph->Index();
  if (index > 0) {
    auto* previous =
        static_cast<TdxParagraph*>(AParagraph->PieceTable()->Paragraphs()->GetItem(index - 1));
    if (previous->IsInList() && level < previous->GetListLevelIndex() &&
        previous->GetNumberingListIndex() != AParagraph->GetNumberingListIndex())
      return true;
    return previous->GetNumberingListIndex() != AParagraph->GetNumberingListIndex() &&
           level == previous->GetListLevelIndex();
  }
  if (!AParagraph->IsInList())
    return false;
  return AList->Levels()->GetItem(level)->ListLevelProperties()->Start() != 1;
}

// Tells whether the label a browser draws for a list item matches the document's. The number is
// formatted twice, once with the level's own pattern and once as the level's number and a period.
// A second-level label such as "2.1." differs from "1.", so the answer is false.
bool TdxHtmlExportHelper::ListElementShowsLabel(TdxParagraph* AParagraph,
                                                std::span<const int32_t> ACounters) {
  using F = TdxRichEditNumberingFormat;
  IdxListLevel* level = AParagraph->GetListLevel();
  // Without a level, or with a bullet, there is no number text to compare.
  if (!level)
    return true;
  const TdxListLevelProperties* properties = level->ListLevelProperties();
  if (properties->Format() == F::Bullet)
    return true;
  const String type = TdxHtmlParagraphStyleHelper::GetHtmlListLevelType(level);
  // Both Hebrew styles are written as the one a list names.
  const String ownNumber = u"%" + IntToStr(AParagraph->GetListLevelIndex()) + u":s.";
  return !type.empty() && type != u"disc" && properties->Format() != F::Hebrew2 &&
         AParagraph->GetNumberingListText(ACounters) ==
             AParagraph->GetNumberingListText(ACounters, ownNumber);
}

// ACounter is the number the element's first item is to have: a numbered element opened at 4 gets
// start 4, one opened at 1 usually needs none. A bulleted element gets a start only through
// ShouldAddNumberingListStartAttribute.
std::unique_ptr<TdxHtmlGenericControl>
TdxHtmlExportHelper::CreateNumberingListControl(TdxParagraph* AParagraph, TdxNumberingList* AList,
                                                int32_t ACounter, int32_t ALevel) {
  // The tag follows the level's own kind: a numbered list with bulleted sub-levels
  // (or the reverse) must keep each level's kind when the page is read again.
  const bool bullet =
      TdxNumberingListHelper::GetLevelType(AList, ALevel) == TdxRichEditNumberingType::Bullet;
  auto result = std::make_unique<TdxNumberingListWebControl>(
      bullet ? TdxHtmlTextWriterTag::Ul : TdxHtmlTextWriterTag::Ol,
      AList->AbstractNumberingListIndex(), ALevel);
  // Browsers put space above and below a list by default; zero margins take it away.
  result->Style()->Add(TdxHtmlTextWriterStyle::MarginTop, u"0");
  result->Style()->Add(TdxHtmlTextWriterStyle::MarginBottom, u"0");
  // A reader counts every list element from 1 unless it says otherwise:
  // one that goes on from items written elsewhere (after a paragraph
  // between, after items whose labels are text, or in an element of its
  // own after the element of another list) says where. A level opened only
  // to hold a deeper one counts its next item from there, as a reader
  // counts it.
  if (ShouldAddNumberingListStartAttribute(AParagraph, AList) || (!bullet && ACounter != 1))
    result->SetAttribute(u"start", IntToStr(ACounter));
  return result;
}

std::unique_ptr<TdxHtmlGenericControl>
TdxHtmlExportHelper::CreateListLevelControl(TdxParagraph* AParagraph, TdxNumberingList* AList,
                                            int32_t ANestingLevel, int32_t AParentOffset,
                                            int32_t ACounter) {
  auto result = std::make_unique<TdxListItemWebControl>();
  // List items do not go through AddParagraphMarkStyle, so the value of an earlier paragraph has
  // to be cleared here, or the item's text would get a needless text-transform.
  FBlockAllCaps = false;
  IdxListLevel* level = AList->Levels()->GetItem(AParagraph->GetListLevelIndex());
  TdxCssStyleCollection style;
  // Only inline export with the default properties switched off may leave defaults out; class
  // export always keeps them.
  const bool keepDefaults =
      FOptions->CssPropertiesExportType() != TdxCssPropertiesExportType::Inline ||
      FOptions->DefaultCharacterPropertiesExportToCss();
  FParagraphStyleHelper.GetHtmlParagraphInListStyle(AParagraph, level, ANestingLevel, AParentOffset,
                                                    keepDefaults, style);
  if (AParagraph->IsHidden())
    style.Add(u"display", u"none");
  PlaceCss(result.get(), style);
  const int32_t start = level->ListLevelProperties()->Start();
  // Only the item that stands at the level's start value is marked: with a start of 5, counter 5
  // gets value 5 and counter 6 simply counts on. A start of 1 is what a browser assumes.
  if (start != 1 && ACounter == start)
    result->SetAttribute(u"value", IntToStr(start));
  return result;
}

std::unique_ptr<TdxHtmlGenericControl> TdxHtmlExportHelper::CreateTableControl(TdxTable* ATable) {
  auto result = std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Table);
  result->SetAttribute(u"border", u"0");
  result->SetAttribute(u"cellspacing", FTableStyleHelper.GetWidthText(*ATable->CellSpacing()));
  // Written although it is zero, because browsers pad table cells when nothing is said.
  result->SetAttribute(u"cellpadding", u"0");
  // Zero means that no width is preferred; without the attribute the browser sizes the table
  // itself.
  if (ATable->PreferredWidth()->Value() != 0)
    result->SetAttribute(u"width", FTableStyleHelper.GetWidthText(*ATable->PreferredWidth()));
  // Browsers keep the borders of neighbouring cells apart by default; without spacing they have to
  // be merged into one line.
  if (ATable->CellSpacing()->Value() == 0)
    result->Style()->Add(u"border-collapse", u"collapse");
  const TdxRichEditTableRowAlignment alignment = ATable->TableAlignment();
  if (alignment != TdxRichEditTableRowAlignment::Left)
    result->SetAttribute(u"align", TdxHtmlTableStyleHelper::GetTableAlignmentText(alignment));
  TdxCssStyleCollection style;
  FTableStyleHelper.GetHtmlTableStyle(ATable, style);
  PlaceCss(result.get(), style);
  return result;
}

std::unique_ptr<TdxHtmlGenericControl>
TdxHtmlExportHelper::CreateTableRowControl(TdxTableRow* ARow) {
  auto result = std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Tr);
  const TdxHeightUnit& height = *ARow->Height();
  // A height of 0 is left out, so the content decides. The conversion to points is done in float
  // to keep fractions.
  if (height.Value() != 0)
    result->Style()->Add(u"height", TdxHtmlStyleHelper::GetHtmlSizeInPoints(
                                        FDocumentModel->UnitConverter()->ModelUnitsToPointsF(
                                            static_cast<float>(height.Value()))));
  return result;
}

// AMerged describes the vertical merge that starts at this cell: a RowSpan of 3 covers its own row
// and the two below.
std::unique_ptr<TdxHtmlGenericControl>
TdxHtmlExportHelper::CreateTableCellControl(TdxTableCell* ACell,
                                            const TdxVerticalMergeCellProperties& AMerged) {
  auto result = std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Td);
  if (ACell->ColumnSpan() > 1)
    result->SetAttribute(u"colspan", IntToStr(ACell->ColumnSpan()));
  if (AMerged.RowSpan > 1)
    result->SetAttribute(u"rowspan", IntToStr(AMerged.RowSpan));
  const TdxVerticalAlignment alignment = ACell->VerticalAlignment();
  // Browsers centre cell content vertically by default, so only other alignments are written.
  if (alignment != TdxVerticalAlignment::Center)
    result->SetAttribute(u"valign", TdxHtmlTableStyleHelper::GetVerticalAlignmentText(alignment));
  if (ACell->PreferredWidth()->Value() != 0)
    result->SetAttribute(u"width", FTableStyleHelper.GetWidthText(*ACell->PreferredWidth()));
  // The presence of this attribute is what counts, so its value is empty.
  if (ACell->NoWrap())
    result->Attributes()->SetItem(u"nowrap", String());
  TdxCssStyleCollection style;
  // The lower edge of a merged cell is drawn by the last cell it covers, so the bottom border is
  // taken from there. For a cell of one row null is passed.
  TdxBorderBase* bottom = AMerged.RowSpan > 1 && AMerged.ActualBottomBorderCell
                              ? AMerged.ActualBottomBorderCell->GetActualBottomCellBorder()
                              : nullptr;
  FTableStyleHelper.GetHtmlTableCellStyle(ACell, bottom, style);
  PlaceCss(result.get(), style);
  return result;
}

// The resolution sets the result: a length of one inch is 96 pixels at 96 dpi and 192 at 192.
int32_t TdxHtmlExportHelper::ToPixels(int32_t AModelUnits, float ADpi) const {
  return FDocumentModel->UnitConverter()->ModelUnitsToPixels(AModelUnits, ADpi);
}

// True for the formats that are to be redrawn as PNG for the page. A format not listed goes out in
// its own encoding, so a new one that browsers cannot show has to be added here.
bool TdxHtmlExportHelper::ShouldConvertImage(TdxOfficeImage* AImage) {
  switch (AImage->RawFormat()) {
  case TdxOfficeImageFormat::None:
  case TdxOfficeImageFormat::Emf:
  case TdxOfficeImageFormat::Exif:
  case TdxOfficeImageFormat::Icon:
  case TdxOfficeImageFormat::MemoryBmp:
  case TdxOfficeImageFormat::Wmf:
    return true;
  default:
    return false;
  }
}

// Draws the picture on opaque white, so transparent parts turn white. When the source cannot be
// drawn, the result is a blank white picture; null comes back only when the bitmap itself cannot
// be created.
std::unique_ptr<TdxOfficeImage>
TdxHtmlExportHelper::CreateBitmapFromSourceImage(TdxOfficeImage* AImage, int32_t AWidth,
                                                 int32_t AHeight, bool ACorrectWidth) {
  // With the width corrected the drawing's rightmost column falls outside.
  const int32_t width = std::max(1, ACorrectWidth ? AWidth - 1 : AWidth);
  const int32_t height = std::max(1, AHeight);
  std::unique_ptr<Bitmap> bitmap = Bitmap::CreateOpaque(width, height, 0xFFFFFFFF);
  if (!bitmap)
    return nullptr;
  const TdxOfficeImageFormat format = AImage->RawFormat();
  std::unique_ptr<Bitmap> drawn;
  if (format == TdxOfficeImageFormat::Wmf || format == TdxOfficeImageFormat::Emf) {
    // Played at the full width, not the corrected one: with AWidth 100 the drawing is 100 wide and
    // the bitmap 99, which cuts off the last column.
    drawn = PlayMetafile(AImage->ImageBytes(), TSize{std::max(1, AWidth), height});
  } else {
    const std::vector<uint8_t>& bytes = AImage->ImageBytes();
    drawn = Bitmap::Decode(bytes.data(), bytes.size());
  }
  if (drawn)
    bitmap->Draw(*drawn, 0, 0);
  auto result = std::make_unique<TdxOfficeImage>(std::move(bitmap), TdxOfficeImageFormat::Png);
  result->SetUri(AImage->Uri());
  return result;
}

// Null when the source cannot be decoded or the target cannot be created; the caller then uses the
// unscaled picture. Sizes below 1 are raised to 1.
std::unique_ptr<TdxOfficeImage>
TdxHtmlExportHelper::CreateScaledImage(TdxOfficeImage* AImage, int32_t AWidth, int32_t AHeight) {
  const std::vector<uint8_t>& bytes = AImage->ImageBytes();
  std::unique_ptr<Bitmap> source = Bitmap::Decode(bytes.data(), bytes.size());
  std::unique_ptr<Bitmap> scaled = Bitmap::Create(std::max(1, AWidth), std::max(1, AHeight), 0);
  if (!source || !scaled)
    return nullptr;
  {
    // The inner block ends the graphics object, which draws into the bitmap, before the bitmap is
    // moved into the result.
    TdxGraphics graphics(scaled.get());
    graphics.DrawImage(*source, TdxRectF{0, 0, float(scaled->Width()), float(scaled->Height())});
  }
  // The picture keeps its codec where one writes it; GIF is read only.
  const TdxOfficeImageFormat format = AImage->RawFormat() == TdxOfficeImageFormat::Gif
                                          ? TdxOfficeImageFormat::Png
                                          : AImage->RawFormat();
  return std::make_unique<TdxOfficeImage>(std::move(scaled), format);
}

// Chooses how the picture reaches the repository (redrawn, scaled or as it is) and whether its
// size has to be written. Null when there is no picture, no repository or no source text.
std::unique_ptr<TdxWebImageControl>
TdxHtmlExportHelper::CreateImageControlInternal(TdxOfficeImage* AImage, TSize AActualSize) {
  if (!AImage || !FImageRepository)
    return nullptr;
  const int32_t width = ToPixels(AActualSize.cx, FImageResolution);
  const int32_t height = ToPixels(AActualSize.cy, FImageResolution);
  const bool keepSize = FOptions->KeepExternalImageSize();
  const bool alwaysWriteSize = FOptions->ExportImageSize() == TdxExportImageSize::Always;
  auto* fromUri = dynamic_cast<TdxUriOfficeImage*>(AImage);
  const bool convert = ShouldConvertImage(AImage);
  // A picture that would need redrawing but keeps its external size is passed on as it is, so the
  // page has to state the size. A redrawn one already has its pixel size.
  bool writeSize = convert && keepSize;
  // Other pictures state their size, except one from a URI with no target size in either
  // direction, which the browser shows in its natural size.
  if (!convert)
    writeSize = !(fromUri && fromUri->PixelTargetWidth() == 0 && fromUri->PixelTargetHeight() == 0);
  String source;
  if (convert && !keepSize) {
    // The redrawn picture lives only to the end of this block, so the repository has to take what
    // it needs during the call. If drawing fails, source stays empty and no control is made.
    std::unique_ptr<TdxOfficeImage> bitmap =
        CreateBitmapFromSourceImage(AImage, width, height, true);
    if (bitmap)
      source = FImageRepository->GetImageSource(bitmap.get());
  } else if (!convert && FOptions->EmbedImages() && FOptions->ScaleEmbeddedImages()) {
    std::unique_ptr<TdxOfficeImage> scaled = CreateScaledImage(AImage, width, height);
    source = FImageRepository->GetImageSource(scaled ? scaled.get() : AImage);
  } else {
    source = FImageRepository->GetImageSource(AImage);
  }
  if (source.empty())
    return nullptr;
  auto result = std::make_unique<TdxWebImageControl>();
  result->SetImageUrl(source);
  if (alwaysWriteSize || writeSize) {
    result->SetAttribute(u"width", IntToStr(width));
    result->SetAttribute(u"height", IntToStr(height));
  } else if (fromUri) {
    // Adds something only for a redrawn picture from a URI: for one that is not redrawn, both
    // targets are 0 when this branch is reached. Each direction is written only if it was given.
    if (fromUri->PixelTargetWidth() > 0)
      result->SetAttribute(u"width", IntToStr(width));
    if (fromUri->PixelTargetHeight() > 0)
      result->SetAttribute(u"height", IntToStr(height));
  }
  result->SetGenerateEmptyAlternateText(true);
  return result;
}

// Always returns a span, empty when no picture could be made, so the caller need not test for
// null.
std::unique_ptr<TdxHtmlGenericControl>
TdxHtmlExportHelper::CreateImageControl(TdxOfficeImage* AImage, TSize AActualSize) {
  auto result = std::make_unique<TdxHtmlGenericControl>(TdxHtmlTextWriterTag::Span);
  if (std::unique_ptr<TdxWebImageControl> image = CreateImageControlInternal(AImage, AActualSize))
    result->Controls()->Add(std::move(image));
  return result;
}

} // namespace zendrel
