// The keywords of sections and of the document as a whole: page, margins,
// columns, line and page numbering, start kind, notes, the end and reset of
// a section, and the document's protection.
#include <algorithm>

#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "engine/model/SectionHistoryItems.h"
#include "engine/sections/PaperSize.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/units/UnitConverter.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "formats/rtf/RtfNoteDestination.h"
#include "formats/rtf/RtfParagraphFormattingInfo.h"
#include "formats/rtf/RtfParserState.h"
#include "formats/rtf/RtfPieceTableDestination.h"
#include "formats/rtf/RtfSectionFormattingInfo.h"
#include "formats/rtf/RtfTableReader.h"

namespace zendrel {

// ---- TdxRtfSectionFormattingInfo --------------------------------------------------------

TdxRtfSectionFormattingInfo::TdxRtfSectionFormattingInfo(TdxDocumentModel* ADocumentModel) {
  // Each part starts as a copy of the cached default, so later keywords change this object and not
  // the shared cache items. The page is the exception: it gets a paper kind but no size.
  TdxDocumentCache& cache = DocumentCacheOf(ADocumentModel);
  FMargins.CopyFrom(cache.MarginsInfoCache()->DefaultItem());
  FPageNumbering.CopyFrom(cache.PageNumberingInfoCache()->DefaultItem());
  FGeneralSectionInfo.CopyFrom(cache.GeneralSectionInfoCache()->DefaultItem());
  FLineNumbering.CopyFrom(cache.LineNumberingInfoCache()->DefaultItem());
  FColumns.CopyFrom(cache.ColumnsInfoCache()->DefaultItem());
  // Footnotes and endnotes share one cache but have separate default items, so the two indexes
  // must not be swapped.
  FFootNote.CopyFrom(
      cache.FootNoteInfoCache()->GetItem(TdxFootNoteInfoCache::DefaultFootNoteItemIndex()));
  FEndNote.CopyFrom(
      cache.FootNoteInfoCache()->GetItem(TdxFootNoteInfoCache::DefaultEndNoteItemIndex()));
  FPage.SetPaperKind(TdxRichEditPaperKind::Custom);
}

TdxRtfSectionFormattingInfo::~TdxRtfSectionFormattingInfo() = default;

// \sectd runs this with the document's defaults as the source. A formatting part added to the
// class has to be copied here as well, or its old value would survive \sectd.
void TdxRtfSectionFormattingInfo::Assign(const TdxRtfSectionFormattingInfo& ASource) {
  FPage.CopyFrom(&ASource.FPage);
  FFootNote.CopyFrom(&ASource.FFootNote);
  FLineNumbering.CopyFrom(&ASource.FLineNumbering);
  FMargins.CopyFrom(&ASource.FMargins);
  FColumns.CopyFrom(&ASource.FColumns);
  FPageNumbering.CopyFrom(&ASource.FPageNumbering);
  FGeneralSectionInfo.CopyFrom(&ASource.FGeneralSectionInfo);
  FEndNote.CopyFrom(&ASource.FEndNote);
}

// ---- Importer: applying and inserting sections ---------------------------------------------

TdxRtfSectionFormattingInfo& TdxRtfImporter::SectionFormattingInfo() {
  // A reference to the pointer held by the current position, so the object made on first use is
  // stored there and later calls find it again.
  std::shared_ptr<TdxRtfSectionFormattingInfo>& info = Position().SectionFormattingInfo();
  if (!info)
    info = std::make_shared<TdxRtfSectionFormattingInfo>(DocumentModel());
  return *info;
}

// Works like SectionFormattingInfo, but the object hangs on the document properties. A \sectd that
// comes before any document keyword therefore restores the plain model defaults.
TdxRtfSectionFormattingInfo& TdxRtfImporter::DefaultSectionProperties() {
  std::shared_ptr<TdxRtfSectionFormattingInfo>& info =
      DocumentProperties().DefaultSectionProperties();
  if (!info)
    info = std::make_shared<TdxRtfSectionFormattingInfo>(DocumentModel());
  return *info;
}

// Copies the collected formatting into the model's last section. It must run while the section
// that ends is still the last one, that is, before InsertSection.
void TdxRtfImporter::ApplySectionFormatting(bool ASkipNumbering) {
  TdxDocumentModel* model = DocumentModel();
  TdxRtfSectionFormattingInfo& info = SectionFormattingInfo();
  // Comes before the page is copied, so that the section receives the page as validated. It
  // changes the collected page itself, not a copy.
  info.FPage.ValidatePaperKind(*model->UnitConverter());
  TdxSection* section = model->Sections()->Last();
  section->Page()->CopyFrom(&info.FPage);
  // Negative sides are cleared in a local copy; the collected margins keep the values read from
  // the file.
  TdxMarginsInfo margins;
  margins.CopyFrom(&info.FMargins);
  margins.ClearNegativeSides();
  section->Margins()->CopyFrom(&margins);
  section->GeneralSettings()->CopyFrom(&info.FGeneralSectionInfo);
  section->LineNumbering()->CopyFrom(&info.FLineNumbering);
  section->Columns()->CopyFrom(&info.FColumns);
  section->FootNote()->CopyFrom(&info.FFootNote);
  section->EndNote()->CopyFrom(&info.FEndNote);
  // A paragraph the section ends keeps the list it was read in, and the
  // old-style lists stay current across the break; without a list (or at
  // the document's end) the position leaves old-style numbering.
  TdxRtfInputPosition& position = Position();
  const TdxRtfParagraphFormattingInfo& paragraphInfo = position.ParagraphFormattingInfo();
  if (ASkipNumbering || paragraphInfo.FNumberingListIndex < 0 || !ImportAllowsNumbering(model)) {
    position.SetCurrentOldListIndexes(-2);
  } else {
    // The paragraph at the reading position is the one the section mark ends. One that is already
    // in a list is left alone, so its list is not applied twice.
    TdxSimpleParagraph* paragraph = PieceTable()->Paragraphs()->GetItem(position.ParagraphIndex());
    if (!paragraph->IsInList())
      AddCollectedListToParagraph(*paragraph, true);
  }
  TdxPageNumberingInfo numbering;
  numbering.CopyFrom(&info.FPageNumbering);
  // The first section counts as restarting without being told, so a document's \pgnstart works
  // there alone. With \pgnstarts5 but no \pgnrestart, the first section starts at 5, while a
  // second one continues the count.
  const bool restarts = model->Sections()->Count() == 1 || info.FRestartPageNumbering;
  if (restarts && info.FPageNumbering.FirstPageNumber() >= 0) {
    numbering.SetContinueNumbering(false);
    numbering.SetFirstPageNumber(info.FPageNumbering.FirstPageNumber());
  } else {
    // Continuing sections carry -1, a value the test above never accepts as a start number.
    numbering.SetFirstPageNumber(-1);
    numbering.SetContinueNumbering(true);
  }
  section->PageNumbering()->CopyFrom(&numbering);
}

void TdxRtfImporter::InsertSection() {
  TdxDocumentModel* model = DocumentModel();
  // Groups the paragraph, its formatting and the new section into one history transaction, which
  // stays open until this object leaves scope at the end of the method.
  TdxHistoryTransaction transaction(model->History());
  TdxRtfInputPosition& position = Position();
  // Taken before the section mark goes in, because the formatting call and the history item below
  // need the index of the paragraph that ends here.
  const int32_t paragraphIndex = position.ParagraphIndex();
  // As for a paragraph mark: the paragraph the section mark ends keeps its
  // line spacing.
  ApplyLineSpacing(position.ParagraphFormattingInfo());
  TdxSimpleParagraph& paragraph =
      ParagraphEndedBy(PieceTable()->InsertSectionParagraphCore(position));
  ApplyParagraphFormatting(paragraph, paragraphIndex, true);
  // A framed paragraph that ends a section stays in its frame.
  ApplyFrameFormatting(paragraph);
  // The new section is made by executing a history item, which takes the paragraph index as its
  // place. Ownership of the item passes to the history, so it must be filled in before the call.
  auto item = std::make_unique<TdxSectionInsertedHistoryItem>(model);
  item->SetParagraphIndex(paragraphIndex);
  AddAndExecute(model->History(), std::move(item));
}

namespace {

using TImporter = TdxRtfImporter;
using TSection = TdxRtfSectionFormattingInfo;

// Lengths in the file are twips, 1440 to the inch, while the collected formatting holds model
// units.
int32_t SectionTwips(TImporter& AImporter, int32_t AValue) {
  return AImporter.DocumentModel()->UnitConverter()->TwipsToModelUnits(AValue);
}

// The default is given in twips too and is converted like a read value, so callers must not pass
// model units.
int32_t TwipsOr(TImporter& AImporter, int32_t AValue, bool AHasParameter, int32_t ADefault) {
  return SectionTwips(AImporter, AHasParameter ? AValue : ADefault);
}

TSection& CurrentSection(TImporter& AImporter) {
  return AImporter.SectionFormattingInfo();
}

// Document-level values go to the defaults and to the section being read.
template <class TChange>
void ChangeBoth(TImporter& AImporter, TChange AChange) {
  // Both changes are needed: without the first, the next \sectd would undo the value; without the
  // second, a section that is read without \sectd would miss it.
  AChange(AImporter.DefaultSectionProperties());
  AChange(CurrentSection(AImporter));
}

// Runs the change between BeginInit and EndInit on the model's protection properties.
template <class TChange>
void SectionChangeProtection(TImporter& AImporter, TChange AChange) {
  TdxDocumentProtectionProperties& protection = *AImporter.DocumentModel()->ProtectionProperties();
  protection.BeginInit();
  // A guard whose destructor calls EndInit, so the pair stays balanced even if the change throws.
  struct TEndInit {
    TdxDocumentProtectionProperties& Protection;
    ~TEndInit() { Protection.EndInit(); }
  } endInit{protection};
  AChange(protection);
}

// ---- Notes, shared by the document and the section keywords ---------------------------------

using TNoteOf = TdxFootNoteInfo& (*)(TSection&);
// This and EndNote are passed as template arguments, which lets one set of handlers serve both
// kinds of note.
TdxFootNoteInfo& FootNote(TSection& ASection) {
  return ASection.FFootNote;
}
TdxFootNoteInfo& EndNote(TSection& ASection) {
  return ASection.FEndNote;
}

// Both is true for document keywords, which also change the defaults that \sectd restores, and
// false for section keywords, which must leave those defaults alone.
template <TNoteOf Note, bool Both, class TChange>
void ChangeNote(TImporter& AImporter, TChange AChange) {
  if (Both)
    AChange(Note(AImporter.DefaultSectionProperties()));
  AChange(Note(CurrentSection(AImporter)));
}

// The keyword itself says everything, so the position is a template argument and the number from
// the file is ignored. The two unnamed parameters are there to fit the handler signature of the
// keyword table.
template <TNoteOf Note, bool Both, TdxFootNotePosition Position>
void NotePosition(TImporter& AImporter, int32_t, bool) {
  ChangeNote<Note, Both>(AImporter, [](TdxFootNoteInfo& AInfo) { AInfo.SetPosition(Position); });
}

template <TNoteOf Note, bool Both>
void NoteStart(TImporter& AImporter, int32_t AValue, bool AHasParameter) {
  // Note numbers start at 1 or above: a missing parameter, 0 and negative values all become 1.
  const int32_t start = AHasParameter && AValue > 0 ? AValue : 1;
  ChangeNote<Note, Both>(AImporter,
                         [start](TdxFootNoteInfo& AInfo) { AInfo.SetStartingNumber(start); });
}

template <TNoteOf Note, bool Both, TdxRichEditLineNumberingRestart Restart>
void NoteRestart(TImporter& AImporter, int32_t, bool) {
  ChangeNote<Note, Both>(AImporter,
                         [](TdxFootNoteInfo& AInfo) { AInfo.SetNumberingRestartType(Restart); });
}

template <TNoteOf Note, bool Both, TdxRichEditNumberingFormat Format>
void NoteFormat(TImporter& AImporter, int32_t, bool) {
  ChangeNote<Note, Both>(AImporter,
                         [](TdxFootNoteInfo& AInfo) { AInfo.SetNumberingFormat(Format); });
}

// The numbering formats of notes, by the keyword's ending.
template <TNoteOf Note, bool Both>
void AddNoteFormats(TdxKeywordTranslatorTable& ATable, const std::string& APrefix) {
  using TNumberFormat = TdxRichEditNumberingFormat;
  // The prefix comes without its last "n", which each ending here supplies: "sftn" and "nruc"
  // register "sftnnruc". These ten formats are the ones the exporter has suffixes for, so a change
  // belongs in both lists.
  ATable.Add(APrefix + "nar", &NoteFormat<Note, Both, TNumberFormat::Decimal>);
  ATable.Add(APrefix + "nalc", &NoteFormat<Note, Both, TNumberFormat::LowerLetter>);
  ATable.Add(APrefix + "nauc", &NoteFormat<Note, Both, TNumberFormat::UpperLetter>);
  ATable.Add(APrefix + "nrlc", &NoteFormat<Note, Both, TNumberFormat::LowerRoman>);
  ATable.Add(APrefix + "nruc", &NoteFormat<Note, Both, TNumberFormat::UpperRoman>);
  ATable.Add(APrefix + "nchi", &NoteFormat<Note, Both, TNumberFormat::Chicago>);
  ATable.Add(APrefix + "nchosung", &NoteFormat<Note, Both, TNumberFormat::Chosung>);
  ATable.Add(APrefix + "ncnum", &NoteFormat<Note, Both, TNumberFormat::DecimalEnclosedCircle>);
  ATable.Add(APrefix + "ndbar", &NoteFormat<Note, Both, TNumberFormat::DecimalFullWidth>);
  ATable.Add(APrefix + "nganada", &NoteFormat<Note, Both, TNumberFormat::Ganada>);
}

// ---- Section keywords ------------------------------------------------------------------

template <TdxRichEditSectionStartType Start>
void StartType(TImporter& AImporter, int32_t, bool) {
  CurrentSection(AImporter).FGeneralSectionInfo.SetStartType(Start);
}

template <TdxVerticalAlignment Alignment>
void VerticalAlignment(TImporter& AImporter, int32_t, bool) {
  CurrentSection(AImporter).FGeneralSectionInfo.SetVerticalTextAlignment(Alignment);
}

template <TdxRichEditNumberingFormat Format>
void PageNumberFormat(TImporter& AImporter, int32_t, bool) {
  CurrentSection(AImporter).FPageNumbering.SetNumberingFormat(Format);
}

template <Char Separator>
void ChapterSeparator(TImporter& AImporter, int32_t, bool) {
  CurrentSection(AImporter).FPageNumbering.SetChapterSeparator(Separator);
}

template <TdxRichEditLineNumberingRestart Restart>
void LineRestart(TImporter& AImporter, int32_t, bool) {
  CurrentSection(AImporter).FLineNumbering.SetNumberingRestartType(Restart);
}

// The column a column width or spacing writes; a column number outside
// what a section can hold is ignored.
TdxColumnInfo* CurrentColumn(TImporter& AImporter) {
  // Without an earlier \colno the index is 0, so a lone \colw or \colsr describes the first
  // column.
  TSection& section = CurrentSection(AImporter);
  const int32_t index = section.FCurrentColumnIndex;
  if (index < 0 || index >= MaxSectionColumnCount)
    return nullptr;
  TdxColumnInfoCollection& columns = *section.FColumns.Columns();
  // Fills the gap with blank columns, since a file may name a later column first. With an empty
  // list, \colno3 followed by \colw adds three columns and returns the third, at index 2.
  while (columns.Count() <= index)
    columns.Add(std::make_unique<TdxColumnInfo>());
  // The collection keeps ownership; the pointer is meant for immediate use by the caller.
  return columns[index];
}

// Only the main text has sections: a section end in a field of a note or
// header (whose destinations know the body's keywords) is passed over, as
// the note's own text passes it over.
void SectionEnd(TImporter& AImporter, int32_t, bool) {
  if (!AImporter.PieceTable()->IsMain())
    return;
  // The order matters: the formatting goes to the model's last section, and InsertSection then
  // adds a new one after it. The other way round, the values would land in the section that is
  // just beginning.
  AImporter.ApplySectionFormatting(false);
  AImporter.InsertSection();
  // Table reading starts afresh in the next section instead of carrying its state across the
  // break.
  AImporter.TableReader().ResetState();
}

void AddPageNumberingKeywords(TdxKeywordTranslatorTable& ATable) {
  using TNumberFormat = TdxRichEditNumberingFormat;
  ATable.Add("pgnstarts", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    TdxPageNumberingInfo& numbering = CurrentSection(AImporter).FPageNumbering;
    // A missing parameter means page 1. The number and the flag are provisional, because
    // ApplySectionFormatting decides whether the section really restarts.
    numbering.SetFirstPageNumber(AHasParameter ? AValue : 1);
    numbering.SetContinueNumbering(false);
  });
  // Kept apart from the page numbering itself, so \sectd does not reset it: after \pgnrestart,
  // later sections go on restarting until \pgncont clears the flag.
  ATable.Add("pgnrestart", [](TImporter& AImporter, int32_t, bool) {
    CurrentSection(AImporter).FRestartPageNumbering = true;
  });
  ATable.Add("pgncont", [](TImporter& AImporter, int32_t, bool) {
    CurrentSection(AImporter).FRestartPageNumbering = false;
  });
  ATable.Add("pgnhn", [](TImporter& AImporter, int32_t AValue, bool) {
    CurrentSection(AImporter).FPageNumbering.SetChapterHeaderStyle(AValue);
  });
  // U+001F stands for the hyphen and is not a character from the file. The exporter writes it back
  // as \pgnhnsh through its default case.
  ATable.Add("pgnhnsh", &ChapterSeparator<u'\u001F'>);
  ATable.Add("pgnhnsp", &ChapterSeparator<u'.'>);
  ATable.Add("pgnhnsc", &ChapterSeparator<u':'>);
  ATable.Add("pgnhnsm", &ChapterSeparator<u'\u2014'>);
  ATable.Add("pgnhnsn", &ChapterSeparator<u'\u2013'>);
  // These pairs mirror the exporter's page number table; a format added to one side only would not
  // survive writing and reading back.
  ATable.Add("pgndec", &PageNumberFormat<TNumberFormat::Decimal>);
  ATable.Add("pgnucrm", &PageNumberFormat<TNumberFormat::UpperRoman>);
  ATable.Add("pgnlcrm", &PageNumberFormat<TNumberFormat::LowerRoman>);
  ATable.Add("pgnucltr", &PageNumberFormat<TNumberFormat::UpperLetter>);
  ATable.Add("pgnlcltr", &PageNumberFormat<TNumberFormat::LowerLetter>);
  ATable.Add("pgnbidia", &PageNumberFormat<TNumberFormat::ArabicAbjad>);
  ATable.Add("pgnbidib", &PageNumberFormat<TNumberFormat::ArabicAlpha>);
  ATable.Add("pgnchosung", &PageNumberFormat<TNumberFormat::Chosung>);
  ATable.Add("pgncnum", &PageNumberFormat<TNumberFormat::DecimalEnclosedCircle>);
  ATable.Add("pgndecd", &PageNumberFormat<TNumberFormat::DecimalFullWidth>);
  ATable.Add("pgnhindia", &PageNumberFormat<TNumberFormat::HindiVowels>);
  ATable.Add("pgnhindib", &PageNumberFormat<TNumberFormat::HindiConsonants>);
  ATable.Add("pgnhindic", &PageNumberFormat<TNumberFormat::HindiNumbers>);
  ATable.Add("pgnhindid", &PageNumberFormat<TNumberFormat::HindiDescriptive>);
  ATable.Add("pgnthaia", &PageNumberFormat<TNumberFormat::ThaiLetters>);
  ATable.Add("pgnthaib", &PageNumberFormat<TNumberFormat::ThaiNumbers>);
  ATable.Add("pgnthaic", &PageNumberFormat<TNumberFormat::ThaiDescriptive>);
  ATable.Add("pgnvieta", &PageNumberFormat<TNumberFormat::VietnameseDescriptive>);
  ATable.Add("pgnganada", &PageNumberFormat<TNumberFormat::Ganada>);
}

void AddPageAndColumnKeywords(TdxKeywordTranslatorTable& ATable) {
  // Section widths and heights have no fallback of their own: the value goes to the conversion
  // whether or not the keyword had a parameter.
  ATable.Add("pgwsxn", [](TImporter& AImporter, int32_t AValue, bool) {
    CurrentSection(AImporter).FPage.SetWidth(SectionTwips(AImporter, AValue));
  });
  ATable.Add("pghsxn", [](TImporter& AImporter, int32_t AValue, bool) {
    CurrentSection(AImporter).FPage.SetHeight(SectionTwips(AImporter, AValue));
  });
  // The keyword can only switch landscape on. A later section gets back to portrait through
  // \sectd, provided the document's defaults are portrait.
  ATable.Add("lndscpsxn", [](TImporter& AImporter, int32_t, bool) {
    CurrentSection(AImporter).FPage.SetLandscape(true);
  });
  // The section margins are stored as read, negative values included; ApplySectionFormatting
  // clears those on its way to the model.
  ATable.Add("marglsxn", [](TImporter& AImporter, int32_t AValue, bool) {
    CurrentSection(AImporter).FMargins.SetLeft(SectionTwips(AImporter, AValue));
  });
  ATable.Add("margrsxn", [](TImporter& AImporter, int32_t AValue, bool) {
    CurrentSection(AImporter).FMargins.SetRight(SectionTwips(AImporter, AValue));
  });
  ATable.Add("margtsxn", [](TImporter& AImporter, int32_t AValue, bool) {
    CurrentSection(AImporter).FMargins.SetTop(SectionTwips(AImporter, AValue));
  });
  ATable.Add("margbsxn", [](TImporter& AImporter, int32_t AValue, bool) {
    CurrentSection(AImporter).FMargins.SetBottom(SectionTwips(AImporter, AValue));
  });
  ATable.Add("guttersxn", [](TImporter& AImporter, int32_t AValue, bool) {
    CurrentSection(AImporter).FMargins.SetGutter(SectionTwips(AImporter, AValue));
  });
  // Without a parameter the header offset is 720 twips, half an inch; the footer offset below uses
  // the same fallback.
  ATable.Add("headery", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    CurrentSection(AImporter).FMargins.SetHeaderOffset(
        TwipsOr(AImporter, AValue, AHasParameter, 720));
  });
  ATable.Add("footery", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    CurrentSection(AImporter).FMargins.SetFooterOffset(
        TwipsOr(AImporter, AValue, AHasParameter, 720));
  });
  // A column count outside what a section holds is ignored.
  ATable.Add("cols", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    const int32_t count = AHasParameter ? AValue : 1;
    // Leaves before anything is changed, so a rejected count does not switch equal widths on
    // either.
    if (count < 1 || count > MaxSectionColumnCount)
      return;
    TdxColumnsInfo& columns = CurrentSection(AImporter).FColumns;
    columns.SetColumnCount(count);
    // \cols and \colsx describe equal columns, while \colno, \colw and \colsr turn the flag off.
    // The last of them in the file decides, which is why a count has to precede the separate
    // columns.
    columns.SetEqualWidthColumns(true);
  });
  ATable.Add("colsx", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    TdxColumnsInfo& columns = CurrentSection(AImporter).FColumns;
    columns.SetSpace(TwipsOr(AImporter, AValue, AHasParameter, 720));
    columns.SetEqualWidthColumns(true);
  });
  ATable.Add("colno", [](TImporter& AImporter, int32_t AValue, bool) {
    // A number out of range leaves the earlier column selected, so a \colw after it still goes to
    // that column.
    if (AValue < 1 || AValue > MaxSectionColumnCount)
      return;
    TSection& section = CurrentSection(AImporter);
    // The file counts columns from 1 and the collection from 0: \colno2 selects index 1.
    section.FCurrentColumnIndex = AValue - 1;
    section.FColumns.SetEqualWidthColumns(false);
  });
  ATable.Add("colsr", [](TImporter& AImporter, int32_t AValue, bool) {
    // CurrentColumn gives null for an index out of range; the keyword then has no effect, and the
    // equal width flag stays as it was.
    if (TdxColumnInfo* column = CurrentColumn(AImporter)) {
      column->SetSpace(SectionTwips(AImporter, AValue));
      CurrentSection(AImporter).FColumns.SetEqualWidthColumns(false);
    }
  });
  ATable.Add("colw", [](TImporter& AImporter, int32_t AValue, bool) {
    if (TdxColumnInfo* column = CurrentColumn(AImporter)) {
      column->SetWidth(SectionTwips(AImporter, AValue));
      CurrentSection(AImporter).FColumns.SetEqualWidthColumns(false);
    }
  });
  ATable.Add("linebetcol", [](TImporter& AImporter, int32_t, bool) {
    CurrentSection(AImporter).FColumns.SetDrawVerticalSeparator(true);
  });
}

void AddGeneralAndLineKeywords(TdxKeywordTranslatorTable& ATable) {
  using S = TdxRichEditSectionStartType;
  using V = TdxVerticalAlignment;
  using R = TdxRichEditLineNumberingRestart;
  ATable.Add("titlepg", [](TImporter& AImporter, int32_t, bool) {
    CurrentSection(AImporter).FGeneralSectionInfo.SetDifferentFirstPage(true);
  });
  ATable.Add("sectunlocked", [](TImporter& AImporter, int32_t, bool) {
    CurrentSection(AImporter).FGeneralSectionInfo.SetOnlyAllowEditingOfFormFields(true);
  });
  // "None" means no page break before the section, hence a continuous start.
  ATable.Add("sbknone", &StartType<S::Continuous>);
  ATable.Add("sbkcol", &StartType<S::Column>);
  ATable.Add("sbkpage", &StartType<S::NextPage>);
  ATable.Add("sbkeven", &StartType<S::EvenPage>);
  ATable.Add("sbkodd", &StartType<S::OddPage>);
  ATable.Add("vertalt", &VerticalAlignment<V::Top>);
  ATable.Add("vertalc", &VerticalAlignment<V::Center>);
  ATable.Add("vertalj", &VerticalAlignment<V::Both>);
  ATable.Add("vertalb", &VerticalAlignment<V::Bottom>);
  // Both \vertal and \vertalb mean bottom, and the exporter writes them as a pair; setting the
  // same value twice does no harm.
  ATable.Add("vertal", &VerticalAlignment<V::Bottom>);
  // A direction outside the enumeration is ignored.
  ATable.Add("stextflow", [](TImporter& AImporter, int32_t AValue, bool) {
    // Only the low byte counts, so 257 is read as 1. The mask also turns a negative value into one
    // from 0 to 255, which is why the upper bound is the only test needed.
    const int32_t direction = AValue & 0xFF;
    if (direction <= static_cast<int32_t>(TdxTextDirection::TopToBottomRightToLeftRotated))
      CurrentSection(AImporter).FGeneralSectionInfo.SetTextDirection(
          static_cast<TdxTextDirection>(direction));
  });
  ATable.Add("binfsxn", [](TImporter& AImporter, int32_t AValue, bool) {
    CurrentSection(AImporter).FGeneralSectionInfo.SetFirstPagePaperSource(AValue);
  });
  ATable.Add("binsxn", [](TImporter& AImporter, int32_t AValue, bool) {
    CurrentSection(AImporter).FGeneralSectionInfo.SetOtherPagePaperSource(AValue);
  });
  ATable.Add("linemod", [](TImporter& AImporter, int32_t AValue, bool) {
    CurrentSection(AImporter).FLineNumbering.SetStep(AValue);
  });
  // The fallback distance between line numbers and text is 360 twips, a quarter of an inch.
  ATable.Add("linex", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    CurrentSection(AImporter).FLineNumbering.SetDistance(
        TwipsOr(AImporter, AValue, AHasParameter, 360));
  });
  ATable.Add("linestarts", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    CurrentSection(AImporter).FLineNumbering.SetStartingLineNumber(AHasParameter ? AValue : 1);
  });
  // These three words set the same field, so the last one read wins.
  ATable.Add("linerestart", &LineRestart<R::NewSection>);
  ATable.Add("lineppage", &LineRestart<R::NewPage>);
  ATable.Add("linecont", &LineRestart<R::Continuous>);
}

// The false argument keeps these changes within the section being read. Endnotes have neither a
// position nor a restart per page among the section keywords.
void AddSectionNoteKeywords(TdxKeywordTranslatorTable& ATable) {
  using P = TdxFootNotePosition;
  using R = TdxRichEditLineNumberingRestart;
  ATable.Add("sftntj", &NotePosition<&FootNote, false, P::BelowText>);
  ATable.Add("sftnbj", &NotePosition<&FootNote, false, P::BottomOfPage>);
  ATable.Add("sftnstart", &NoteStart<&FootNote, false>);
  ATable.Add("saftnstart", &NoteStart<&EndNote, false>);
  ATable.Add("sftnrstpg", &NoteRestart<&FootNote, false, R::NewPage>);
  ATable.Add("sftnrestart", &NoteRestart<&FootNote, false, R::NewSection>);
  ATable.Add("saftnrestart", &NoteRestart<&EndNote, false, R::NewSection>);
  ATable.Add("sftnrstcont", &NoteRestart<&FootNote, false, R::Continuous>);
  ATable.Add("saftnrstcont", &NoteRestart<&EndNote, false, R::Continuous>);
  AddNoteFormats<&FootNote, false>(ATable, "sftn");
  AddNoteFormats<&EndNote, false>(ATable, "saftn");
}

} // namespace

void TdxDefaultDestination::AddSectionKeywords(TdxKeywordTranslatorTable& ATable) {
  // Puts the section back to the document's defaults. Keywords read before \sectd are lost for
  // this section, while those after it build on the defaults.
  ATable.Add("sectd", [](TImporter& AImporter, int32_t, bool) {
    CurrentSection(AImporter).Assign(AImporter.DefaultSectionProperties());
  });
  ATable.Add("sect", &SectionEnd);
  AddGeneralAndLineKeywords(ATable);
  AddPageAndColumnKeywords(ATable);
  AddPageNumberingKeywords(ATable);
  AddSectionNoteKeywords(ATable);
  // Headers and footers belong to a section, so their keywords are registered together with the
  // section's.
  TdxSectionHeaderFooterDestinationBase::AddKeywords(ATable);
}

// Registers the keywords that speak for the whole document. Those for page, margins, numbering and
// notes change both the defaults and the current section, so they hold with or without a following
// \sectd.
void TdxDefaultDestination::AddDocumentPropertiesKeywords(TdxKeywordTranslatorTable& ATable) {
  using P = TdxFootNotePosition;
  using R = TdxRichEditLineNumberingRestart;
  ATable.Add("paperw", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    // Converted once, outside the lambda, so that both targets get the same value. The fallback of
    // 12240 twips is 8.5 inches; the 15840 used for the height below is 11 inches.
    const int32_t value = TwipsOr(AImporter, AValue, AHasParameter, 12240);
    ChangeBoth(AImporter, [value](TSection& ASection) { ASection.FPage.SetWidth(value); });
  });
  ATable.Add("paperh", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    const int32_t value = TwipsOr(AImporter, AValue, AHasParameter, 15840);
    ChangeBoth(AImporter, [value](TSection& ASection) { ASection.FPage.SetHeight(value); });
  });
  // A paper kind outside the enumeration is ignored.
  ATable.Add("psz", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    // The low byte is taken here too, so 256 plus a kind reads as that kind. Without a parameter
    // the keyword is ignored rather than given a default.
    const int32_t kind = AValue & 0xFF;
    if (!AHasParameter ||
        kind > static_cast<int32_t>(TdxRichEditPaperKind::PrcEnvelopeNumber10Rotated))
      return;
    ChangeBoth(AImporter, [kind](TSection& ASection) {
      ASection.FPage.SetPaperKind(static_cast<TdxRichEditPaperKind>(kind));
    });
  });
  ATable.Add("landscape", [](TImporter& AImporter, int32_t, bool) {
    ChangeBoth(AImporter, [](TSection& ASection) { ASection.FPage.SetLandscape(true); });
  });
  ATable.Add("gutter", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    const int32_t value = TwipsOr(AImporter, AValue, AHasParameter, 0);
    ChangeBoth(AImporter, [value](TSection& ASection) { ASection.FMargins.SetGutter(value); });
  });
  ATable.Add("margl", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    // The left and right margins fall back to 1800 twips, 1.25 inches; the top and bottom ones to
    // 1440, one inch.
    const int32_t value = TwipsOr(AImporter, AValue, AHasParameter, 1800);
    ChangeBoth(AImporter, [value](TSection& ASection) { ASection.FMargins.SetLeft(value); });
  });
  ATable.Add("margr", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    const int32_t value = TwipsOr(AImporter, AValue, AHasParameter, 1800);
    ChangeBoth(AImporter, [value](TSection& ASection) { ASection.FMargins.SetRight(value); });
  });
  ATable.Add("margt", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    const int32_t value = TwipsOr(AImporter, AValue, AHasParameter, 1440);
    ChangeBoth(AImporter, [value](TSection& ASection) { ASection.FMargins.SetTop(value); });
  });
  ATable.Add("margb", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    const int32_t value = TwipsOr(AImporter, AValue, AHasParameter, 1440);
    ChangeBoth(AImporter, [value](TSection& ASection) { ASection.FMargins.SetBottom(value); });
  });
  ATable.Add("rtlgutter", [](TImporter& AImporter, int32_t, bool) {
    ChangeBoth(AImporter, [](TSection& ASection) {
      ASection.FMargins.SetGutterAlignment(TdxSectionGutterAlignment::Right);
    });
  });
  ATable.Add("pgnstart", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    // The document's start number goes into the defaults as well, but sections after the first use
    // it only where \pgnrestart is in force.
    const int32_t first = AHasParameter ? AValue : 1;
    ChangeBoth(AImporter, [first](TSection& ASection) {
      ASection.FPageNumbering.SetFirstPageNumber(first);
      ASection.FPageNumbering.SetContinueNumbering(false);
    });
  });
  // Odd and even pages are a setting of the document, so this goes straight to the model and
  // \sectd has no influence on it.
  ATable.Add("facingp", [](TImporter& AImporter, int32_t, bool) {
    AImporter.DocumentModel()->DocumentSettings()->SetDifferentOddAndEvenPages(true);
  });
  ATable.Add("viewbksp", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    // Shown for the value 1 alone; a missing parameter or another number switches the background
    // off.
    AImporter.DocumentModel()->DocumentSettings()->SetDisplayBackgroundShape(AHasParameter &&
                                                                             AValue == 1);
  });
  // The leading "a" tells the two kinds apart: \endnotes and \enddoc place the footnotes,
  // \aendnotes and \aenddoc the endnotes.
  ATable.Add("endnotes", &NotePosition<&FootNote, true, P::EndOfSection>);
  ATable.Add("aendnotes", &NotePosition<&EndNote, true, P::EndOfSection>);
  ATable.Add("enddoc", &NotePosition<&FootNote, true, P::EndOfDocument>);
  ATable.Add("aenddoc", &NotePosition<&EndNote, true, P::EndOfDocument>);
  ATable.Add("ftntj", &NotePosition<&FootNote, true, P::BelowText>);
  ATable.Add("aftntj", &NotePosition<&EndNote, true, P::BelowText>);
  ATable.Add("ftnbj", &NotePosition<&FootNote, true, P::BottomOfPage>);
  ATable.Add("aftnbj", &NotePosition<&EndNote, true, P::BottomOfPage>);
  ATable.Add("ftnstart", &NoteStart<&FootNote, true>);
  ATable.Add("aftnstart", &NoteStart<&EndNote, true>);
  ATable.Add("ftnrstpg", &NoteRestart<&FootNote, true, R::NewPage>);
  ATable.Add("ftnrestart", &NoteRestart<&FootNote, true, R::NewSection>);
  ATable.Add("aftnrestart", &NoteRestart<&EndNote, true, R::NewSection>);
  ATable.Add("ftnrstcont", &NoteRestart<&FootNote, true, R::Continuous>);
  ATable.Add("aftnrstcont", &NoteRestart<&EndNote, true, R::Continuous>);
  // The same ten endings as for sections, but with Both set to true so that the defaults follow.
  AddNoteFormats<&FootNote, true>(ATable, "ftn");
  AddNoteFormats<&EndNote, true>(ATable, "aftn");
}

void TdxDefaultDestination::AddDocumentProtectionKeywords(TdxKeywordTranslatorTable& ATable) {
  ATable.Add("enforceprot", [](TImporter& AImporter, int32_t, bool) {
    SectionChangeProtection(AImporter, [](TdxDocumentProtectionProperties& AProtection) {
      AProtection.SetEnforceProtection(true);
    });
  });
  // Registered with an empty handler: the keyword is recognised and leaves the protection as it
  // is.
  ATable.Add("annotprot", [](TImporter&, int32_t, bool) {});
  // Sets the kind of protection only; whether it is enforced is a separate property, set by
  // \enforceprot.
  ATable.Add("readprot", [](TImporter& AImporter, int32_t, bool) {
    SectionChangeProtection(AImporter, [](TdxDocumentProtectionProperties& AProtection) {
      AProtection.SetProtectionType(TdxDocumentProtectionType::ReadOnly);
    });
  });
  ATable.Add("protlevel", [](TImporter& AImporter, int32_t AValue, bool AHasParameter) {
    // Level 3 is the read-only level and has the same effect as \readprot. Another level or a
    // missing parameter leaves the type already set.
    if (AHasParameter && AValue == 3)
      SectionChangeProtection(AImporter, [](TdxDocumentProtectionProperties& AProtection) {
        AProtection.SetProtectionType(TdxDocumentProtectionType::ReadOnly);
      });
  });
}

} // namespace zendrel
