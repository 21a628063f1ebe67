// Section properties: sectPr with its header and footer references, notes,
// start type, page size, margins, line and page numbering, columns and the
// general settings. Besides margins and start type, a setting is written
// only where it differs from its group's default.
#include "engine/formatting/DocumentCache.h"
#include "engine/model/DocumentModel.h"
#include "engine/numbering/NumberingFormat.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "formats/docx/WordProcessingMLBaseExporter.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Looks up the file's spelling of a key and uses that of AFallback when the table lacks it. A
// start type without an entry is thus written as NextPage. The fallback itself must be a key the
// table holds.
template <class T>
TdxWordProcessingMLValue SectionValueOr(const TdxMLDictionary<T>& ATable, T AKey, T AFallback) {
  TdxWordProcessingMLValue value;
  if (!ATable.TryGetValue(AKey, value))
    value = ATable[AFallback];
  return value;
}

} // namespace

// The sectPr element stays open as long as the local object lives, so both calls write inside it.
// The references go first because the schema puts them at the head of sectPr.
void TdxWordProcessingMLBaseExporter::ExportSectionProperties(TdxSection* ASection) {
  TElement properties(*this, u"sectPr");
  ExportSectionHeadersFootersCore(ASection);
  ExportSectionPropertiesCore(ASection);
}

// Writes into the sectPr element that its caller has open. Each group decides for itself whether
// it has anything to write.
void TdxWordProcessingMLBaseExporter::ExportSectionPropertiesCore(TdxSection* ASection) {
  TdxDocumentCapabilitiesOptions* capabilities = DocumentModel()->DocumentCapabilities();
  TdxFootNoteInfoCache* notes = DocumentModel()->Cache()->FootNoteInfoCache();
  // Notes are compared by cache index: a section that still points at the default item gets no
  // element. Footnotes and endnotes have separate default items, so each is tested and written
  // against its own.
  if (capabilities->FootNotesAllowed() &&
      ASection->FootNote()->GetIndex() != TdxFootNoteInfoCache::DefaultFootNoteItemIndex())
    ExportNoteProperties(u"footnotePr", *ASection->FootNote()->Info(),
                         *notes->GetItem(TdxFootNoteInfoCache::DefaultFootNoteItemIndex()));
  if (capabilities->EndNotesAllowed() &&
      ASection->EndNote()->GetIndex() != TdxFootNoteInfoCache::DefaultEndNoteItemIndex())
    ExportNoteProperties(u"endnotePr", *ASection->EndNote()->Info(),
                         *notes->GetItem(TdxFootNoteInfoCache::DefaultEndNoteItemIndex()));
  // The start type is written even when it is the default, so this element is present in each
  // section.
  WriteWpStringValue(u"type",
                     GetWordProcessingMLValue(SectionValueOr(
                         SectionStartTypeTable(), ASection->GeneralSettings()->Info()->StartType(),
                         TdxRichEditSectionStartType::NextPage)));
  ExportPageSize(*ASection->Page());
  ExportPageMargins(*ASection->Margins());
  ExportLineNumbering(*ASection->LineNumbering());
  ExportPageNumbering(*ASection->PageNumbering());
  ExportColumns(*ASection->Columns());
  ExportSectionGeneralSettings(*ASection->GeneralSettings());
}

// Serves both kinds of note, with ATag naming the element and ADefault giving the matching
// default. Only fields that differ from ADefault are written, so passing the wrong default would
// drop or add settings without any error.
void TdxWordProcessingMLBaseExporter::ExportNoteProperties(StringView ATag,
                                                           const TdxFootNoteInfo& AInfo,
                                                           const TdxFootNoteInfo& ADefault) {
  TElement element(*this, ATag);
  if (AInfo.Position() != ADefault.Position())
    WriteWpStringValue(
        u"pos", GetWordProcessingMLValue(SectionValueOr(FootNotePositionTable(), AInfo.Position(),
                                                        TdxFootNotePosition::BottomOfPage)));
  if (AInfo.StartingNumber() != ADefault.StartingNumber())
    WriteWpIntValue(u"numStart", AInfo.StartingNumber());
  if (AInfo.NumberingFormat() != ADefault.NumberingFormat())
    WriteWpStringValue(u"numFmt", GetWordProcessingMLValue(SectionValueOr(
                                      NumberingFormatTable(), AInfo.NumberingFormat(),
                                      TdxRichEditNumberingFormat::Decimal)));
  // Notes share the restart table with line numbering, so a change to that table affects both,
  // here and in lnNumType.
  if (AInfo.NumberingRestartType() != ADefault.NumberingRestartType())
    WriteWpStringValue(u"numRestart", GetWordProcessingMLValue(SectionValueOr(
                                          LineNumberingRestartTable(), AInfo.NumberingRestartType(),
                                          TdxRichEditLineNumberingRestart::NewPage)));
}

// The element is opened only once something is known to need it. The comparison is made in model
// units, before conversion, so rounding to twips cannot hide or invent a difference.
void TdxWordProcessingMLBaseExporter::ExportPageSize(TdxSectionPage& APage) {
  const TdxPageInfo& page = *APage.Info();
  const TdxPageInfo& defaults = *DocumentModel()->Cache()->PageInfoCache()->DefaultItem();
  const bool width = page.Width() != defaults.Width();
  const bool height = page.Height() != defaults.Height();
  const bool kind = page.PaperKind() != defaults.PaperKind();
  if (!width && !height && !kind && !page.Landscape())
    return;
  TElement size(*this, u"pgSz");
  if (width)
    WriteWpIntAttr(u"w", ModelUnitsToTwips(page.Width()));
  if (height)
    WriteWpIntAttr(u"h", ModelUnitsToTwips(page.Height()));
  // The paper kind is written as its enumeration number, and the section reader casts that number
  // back. The enumeration's values are therefore part of the file format and must not be
  // renumbered.
  if (kind)
    WriteWpIntAttr(u"code", static_cast<int64_t>(page.PaperKind()));
  if (page.Landscape())
    WriteWpStringAttr(u"orient", u"landscape");
}

// All seven margins are written without a look at the defaults. The section reader leaves a margin
// untouched when its attribute is missing, so full output does not depend on what the section held
// before.
void TdxWordProcessingMLBaseExporter::ExportPageMargins(TdxSectionMargins& AMargins) {
  const TdxMarginsInfo& margins = *AMargins.Info();
  TElement element(*this, u"pgMar");
  WriteWpIntAttr(u"left", ModelUnitsToTwips(margins.Left()));
  WriteWpIntAttr(u"right", ModelUnitsToTwips(margins.Right()));
  WriteWpIntAttr(u"top", ModelUnitsToTwips(margins.Top()));
  WriteWpIntAttr(u"bottom", ModelUnitsToTwips(margins.Bottom()));
  WriteWpIntAttr(u"header", ModelUnitsToTwips(margins.HeaderOffset()));
  WriteWpIntAttr(u"footer", ModelUnitsToTwips(margins.FooterOffset()));
  WriteWpIntAttr(u"gutter", ModelUnitsToTwips(margins.Gutter()));
}

// The step decides whether line numbering is written at all. With the default step nothing comes
// out, even if start, distance or restart were changed.
void TdxWordProcessingMLBaseExporter::ExportLineNumbering(TdxSectionLineNumbering& ALineNumbering) {
  const TdxLineNumberingInfo& lines = *ALineNumbering.Info();
  const TdxLineNumberingInfo& defaults =
      *DocumentModel()->Cache()->LineNumberingInfoCache()->DefaultItem();
  if (lines.Step() == defaults.Step())
    return;
  TElement element(*this, u"lnNumType");
  if (lines.StartingLineNumber() != defaults.StartingLineNumber())
    WriteWpIntAttr(u"start", lines.StartingLineNumber());
  // Written without a test, because the early return above has already shown that the step differs
  // from the default.
  WriteWpIntAttr(u"countBy", lines.Step());
  if (lines.Distance() != defaults.Distance())
    WriteWpIntAttr(u"distance", ModelUnitsToTwips(lines.Distance()));
  if (lines.NumberingRestartType() != defaults.NumberingRestartType())
    WriteWpStringAttr(u"restart", GetWordProcessingMLValue(SectionValueOr(
                                      LineNumberingRestartTable(), lines.NumberingRestartType(),
                                      TdxRichEditLineNumberingRestart::NewPage)));
}

// A number format or chapter separator that differs is enough to write the element, even while
// numbering continues from the section before.
void TdxWordProcessingMLBaseExporter::ExportPageNumbering(TdxSectionPageNumbering& APageNumbering) {
  const TdxPageNumberingInfo& numbering = *APageNumbering.Info();
  const TdxPageNumberingInfo& defaults =
      *DocumentModel()->Cache()->PageNumberingInfoCache()->DefaultItem();
  const bool format = numbering.NumberingFormat() != defaults.NumberingFormat();
  const bool separator = numbering.ChapterSeparator() != defaults.ChapterSeparator();
  if (numbering.ContinueNumbering() && !format && !separator)
    return;
  TElement element(*this, u"pgNumType");
  // The start depends on the flag and not on the default number. A section that restarts at 1 gets
  // start="1" even if 1 is the default, since the reader takes the presence of start as the sign
  // that numbering does not continue.
  if (!numbering.ContinueNumbering())
    WriteWpIntAttr(u"start", numbering.FirstPageNumber());
  if (format)
    WriteWpStringAttr(u"fmt", GetWordProcessingMLValue(SectionValueOr(
                                  NumberingFormatTable(), numbering.NumberingFormat(),
                                  TdxRichEditNumberingFormat::Decimal)));
  if (separator) {
    TdxWordProcessingMLValue value;
    // A separator the table does not know is written as the one for a full stop, the same fallback
    // the section reader uses for chapSep.
    if (!ChapterSeparatorTable().TryGetValue(numbering.ChapterSeparator(), value))
      ChapterSeparatorTable().TryGetValue(u'.', value);
    WriteWpStringAttr(u"chapSep", GetWordProcessingMLValue(value));
  }
}

// The first test looks at the flag, the count, the spacing and the separator line, but not at the
// widths of single columns. Those are written only in the branch for unequal columns below.
void TdxWordProcessingMLBaseExporter::ExportColumns(TdxSectionColumns& AColumns) {
  const TdxColumnsInfo& columns = *AColumns.Info();
  const TdxColumnsInfo& defaults = *DocumentModel()->Cache()->ColumnsInfoCache()->DefaultItem();
  if (columns.EqualWidthColumns() == defaults.EqualWidthColumns() &&
      columns.ColumnCount() == defaults.ColumnCount() && columns.Space() == defaults.Space() &&
      columns.DrawVerticalSeparator() == defaults.DrawVerticalSeparator())
    return;
  TElement element(*this, u"cols");
  // Always written once the element is open, because the section reader takes a missing equalWidth
  // as false at first.
  WriteWpBoolAttr(u"equalWidth", columns.EqualWidthColumns());
  if (columns.EqualWidthColumns()) {
    if (columns.ColumnCount() != defaults.ColumnCount())
      WriteWpIntAttr(u"num", columns.ColumnCount());
    if (columns.Space() != defaults.Space())
      WriteWpIntAttr(u"space", ModelUnitsToTwips(columns.Space()));
    if (columns.DrawVerticalSeparator() != defaults.DrawVerticalSeparator())
      WriteWpBoolAttr(u"sep", columns.DrawVerticalSeparator());
    return;
  }
  const TdxColumnInfoCollection& list = *columns.Columns();
  // For unequal columns the count comes from the list itself, not from ColumnCount. Three listed
  // columns give num="3", unless 3 is the default, and then three col elements. The attribute must
  // be written before the first child, while the start tag can still take it.
  if (list.Count() != defaults.ColumnCount())
    WriteWpIntAttr(u"num", list.Count());
  // The columns are written in list order, which the reader keeps by appending. Each col is closed
  // at the end of its turn of the loop, so they come out side by side and not nested.
  for (int32_t i = 0; i < list.Count(); ++i) {
    TElement column(*this, u"col");
    WriteWpIntAttr(u"w", ModelUnitsToTwips(list[i]->Width()));
    WriteWpIntAttr(u"space", ModelUnitsToTwips(list[i]->Space()));
  }
}

// Has no element of its own: the values become direct children of the open sectPr, so it must be
// called while that is open.
void TdxWordProcessingMLBaseExporter::ExportSectionGeneralSettings(
    TdxSectionGeneralSettings& ASettings) {
  const TdxGeneralSectionInfo& general = *ASettings.Info();
  const TdxGeneralSectionInfo& defaults =
      *DocumentModel()->Cache()->GeneralSectionInfoCache()->DefaultItem();
  if (general.VerticalTextAlignment() != defaults.VerticalTextAlignment())
    WriteWpStringValue(u"vAlign", GetWordProcessingMLValue(SectionValueOr(
                                      VerticalAlignmentTable(), general.VerticalTextAlignment(),
                                      TdxVerticalAlignment::Top)));
  // The value is written as it stands, so a false that differs from the default is stated
  // outright.
  if (general.DifferentFirstPage() != defaults.DifferentFirstPage())
    WriteWpBoolValue(u"titlePg", general.DifferentFirstPage());
  if (general.TextDirection() != defaults.TextDirection())
    WriteWpStringValue(u"textDirection", GetWordProcessingMLValue(SectionValueOr(
                                             TextDirectionTable(), general.TextDirection(),
                                             TdxTextDirection::LeftToRightTopToBottom)));
  const bool first = general.FirstPagePaperSource() != defaults.FirstPagePaperSource();
  const bool other = general.OtherPagePaperSource() != defaults.OtherPagePaperSource();
  // Both tests are made before the element opens, so paperSrc never appears without an attribute.
  if (first || other) {
    TElement source(*this, u"paperSrc");
    if (first)
      WriteWpIntAttr(u"first", general.FirstPagePaperSource());
    if (other)
      WriteWpIntAttr(u"other", general.OtherPagePaperSource());
  }
}

} // namespace zendrel
