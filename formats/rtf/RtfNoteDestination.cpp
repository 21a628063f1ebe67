/*
 * Reads the headers, footers, footnotes and endnotes of an RTF document, each into a piece table
 * of its own. A keyword creates the content and switches the importer to a destination that fills
 * it; clones made for nested groups go on filling the same content. A note gets its index only
 * once its text is complete: FinalizePieceTableCreation adds it to the model and numbers the marks
 * inside it, and AfterPopRtfState then uses that index for the reference in the main text.
 */
#include "formats/rtf/RtfNoteDestination.h"

#include <unordered_set>

#include "engine/model/DocumentModel.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/PieceTable.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "formats/rtf/RtfImporter.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "formats/rtf/RtfParserState.h"
#include "formats/rtf/RtfSkipDestination.h"

namespace zendrel {

namespace {

// The cast relies on the content's piece table being a TdxPieceTable.
TdxPieceTable* PieceTableOf(TdxContentTypeBase* AContent) {
  return static_cast<TdxPieceTable*>(AContent->PieceTable());
}

TdxDocumentCapabilitiesOptions& NoteCapabilities(TdxRtfImporter& AImporter) {
  return *AImporter.DocumentModel()->DocumentCapabilities();
}

// A new header or footer of AType for the section being read (the model's
// last); a header of that type the section had is replaced.
template <bool IsHeader, TdxRichEditHeaderFooterType Type>
void OpenHeaderFooter(TdxRtfImporter& AImporter, int32_t, bool) {
  // Where headers and footers are not allowed, a skip destination takes the group, so its text
  // does not end up in the body.
  if (!NoteCapabilities(AImporter).HeadersFootersAllowed()) {
    AImporter.SetDestination(std::make_unique<TdxSkipDestination>(AImporter));
    return;
  }
  TdxSection* section = AImporter.DocumentModel()->Sections()->Last();
  TdxSectionHeadersFootersBase* slots =
      IsHeader ? static_cast<TdxSectionHeadersFootersBase*>(section->Headers())
               : static_cast<TdxSectionHeadersFootersBase*>(section->Footers());
  slots->Add(Type);
  TdxSectionHeaderFooterBase* content = slots->GetObjectCore(Type);
  if (IsHeader)
    AImporter.SetDestination(
        std::make_unique<TdxSectionPageHeaderDestination>(AImporter, section, content));
  else
    AImporter.SetDestination(
        std::make_unique<TdxSectionPageFooterDestination>(AImporter, section, content));
}

// Creates the note and gives its piece table a first paragraph before the destination starts
// reading into it. The note joins no model collection here; that happens in
// FinalizePieceTableCreation.
template <class TNote, class TDestination>
void OpenNote(TdxRtfImporter& AImporter) {
  TdxDocumentModel* model = AImporter.DocumentModel();
  auto* note = TdxContentTypeBase::Create<TNote>(model);
  model->UnsafeEditor()->InsertFirstParagraph(PieceTableOf(note));
  AImporter.SetDestination(std::make_unique<TDestination>(AImporter, note));
}

} // namespace

// ---- Headers and footers ---------------------------------------------------------------

TdxSectionHeaderFooterDestinationBase::TdxSectionHeaderFooterDestinationBase(
    TdxRtfImporter& AImporter, TdxSection* ASection, TdxSectionHeaderFooterBase* AHeaderFooter)
    : TdxDestinationPieceTable(AImporter, PieceTableOf(AHeaderFooter)), FSection(ASection),
      FHeaderFooter(AHeaderFooter) {}

void TdxSectionHeaderFooterDestinationBase::AddKeywords(TdxKeywordTranslatorTable& ATable) {
  using T = TdxRichEditHeaderFooterType;
  // \header and \headerr share the odd slot, as do \footer and \footerr below, so if a section has
  // both, the one read later remains.
  ATable.Add("header", &OpenHeaderFooter<true, T::Odd>);
  ATable.Add("headerr", &OpenHeaderFooter<true, T::Odd>);
  ATable.Add("headerl", &OpenHeaderFooter<true, T::Even>);
  ATable.Add("headerf", &OpenHeaderFooter<true, T::First>);
  ATable.Add("footer", &OpenHeaderFooter<false, T::Odd>);
  ATable.Add("footerr", &OpenHeaderFooter<false, T::Odd>);
  ATable.Add("footerl", &OpenHeaderFooter<false, T::Even>);
  ATable.Add("footerf", &OpenHeaderFooter<false, T::First>);
  // Without both kinds of notes the note's text stays where it stands.
  ATable.Add("footnote", [](TdxRtfImporter& AImporter, int32_t, bool) {
    // Both kinds must be allowed because \footnote alone does not tell which one follows: \ftnalt,
    // read later inside the group, makes it an endnote.
    TdxDocumentCapabilitiesOptions& capabilities = NoteCapabilities(AImporter);
    if (capabilities.FootNotesAllowed() && capabilities.EndNotesAllowed())
      OpenNote<TdxFootNote, TdxFootNoteDestination>(AImporter);
  });
}

// The clone gets the same section and content, so the text of a nested group goes into the same
// header.
std::unique_ptr<TdxRichEditRtfDestinationBase> TdxSectionPageHeaderDestination::CreateClone() {
  return std::make_unique<TdxSectionPageHeaderDestination>(Importer(), Section(), HeaderFooter());
}

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxSectionPageFooterDestination::CreateClone() {
  return std::make_unique<TdxSectionPageFooterDestination>(Importer(), Section(), HeaderFooter());
}

// ---- Notes -------------------------------------------------------------------------

TdxFootNoteDestinationBase::TdxFootNoteDestinationBase(
    TdxRtfImporter& AImporter, TdxFootNoteBase* ANote,
    std::shared_ptr<TdxFootNoteRunBaseList> ASelfReferenceRuns)
    : TdxDestinationPieceTable(AImporter, PieceTableOf(ANote)), FNote(ANote),
      FSelfReferenceRuns(ASelfReferenceRuns ? std::move(ASelfReferenceRuns)
                                            : std::make_shared<TdxFootNoteRunBaseList>()) {}

const TdxKeywordTranslatorTable* TdxFootNoteDestinationBase::GetKeywordHT() const {
  return &CreateKeywordTable();
}

// Built once, on first use, and shared by footnotes and endnotes. The handlers therefore capture
// nothing and ask the importer for its current destination; \chftn is ignored if that is not a
// note.
const TdxKeywordTranslatorTable& TdxFootNoteDestinationBase::CreateKeywordTable() {
  static const TdxKeywordTranslatorTable table = [] {
    TdxKeywordTranslatorTable result;
    AddRunningTextKeywords(result);
    AppendTableKeywords(result);
    result.Add("chftn", [](TdxRtfImporter& AImporter, int32_t, bool) {
      if (auto note = dynamic_cast<TdxFootNoteDestinationBase*>(AImporter.Destination()))
        note->InsertSelfReferenceRun();
    });
    result.Add("ftnalt", [](TdxRtfImporter& AImporter, int32_t, bool) {
      // The test keeps a repeated \ftnalt from opening a second endnote inside the first.
      if (!dynamic_cast<TdxEndNoteDestination*>(AImporter.Destination()))
        OpenNote<TdxEndNote, TdxEndNoteDestination>(AImporter);
    });
    return result;
  }();
  return table;
}

// Adding the note to its collection yields the index, which then replaces the -1 that the marks
// were inserted with.
void TdxFootNoteDestinationBase::FinalizePieceTableCreation() {
  TdxDestinationPieceTable::FinalizePieceTableCreation();
  FNoteIndex = GetNoteCollection().Add(FNote);
  // The note's own reference marks, as its text holds them now: damaged
  // groups can have the text they stood in removed again while the note
  // was read.
  const std::unordered_set<const TdxTextRunBase*> marks(FSelfReferenceRuns->begin(),
                                                        FSelfReferenceRuns->end());
  TdxTextRunCollection& runs = *GetPieceTable()->Runs();
  for (int32_t i = 0; i < runs.Count(); ++i)
    if (marks.count(runs[i]) != 0)
      static_cast<TdxFootNoteRunBase*>(runs[i])->SetNoteIndex(FNoteIndex);
}

// Puts the reference to the note into the text around the group. This needs the index from
// FinalizePieceTableCreation, so it must run after it.
void TdxFootNoteDestinationBase::AfterPopRtfState() {
  TdxDestinationPieceTable::AfterPopRtfState();
  TdxRtfImporter& importer = Importer();
  // Read after the base call, once the note's state is popped. If the surrounding text is not the
  // main text, for instance a header, no reference is inserted.
  TdxPieceTable* enclosing = importer.PieceTable();
  if (FNoteIndex >= 0 && enclosing == importer.DocumentModel()->MainPieceTable())
    InsertReferenceRun(*enclosing, FNoteIndex);
}

// The clone shares the list of marks as well as the note. A mark in a nested group, as in
// {\super\chftn}, would otherwise be missing from the list that finalizing goes through and would
// keep the index -1.
std::unique_ptr<TdxRichEditRtfDestinationBase> TdxFootNoteDestination::CreateClone() {
  return std::make_unique<TdxFootNoteDestination>(Importer(), Note(), SharedSelfReferenceRuns());
}

// The note has no index while its text is being read, so the mark is inserted with -1 and
// remembered for FinalizePieceTableCreation.
void TdxFootNoteDestination::InsertSelfReferenceRun() {
  SelfReferenceRuns().push_back(
      static_cast<TdxFootNoteRunBase*>(PieceTable()->InsertFootNoteRun(Importer().Position(), -1)));
}

TdxFootNoteBaseCollection& TdxFootNoteDestination::GetNoteCollection() {
  return *Importer().DocumentModel()->FootNotes();
}

// Unlike the marks inside the note, this run gets the final index at once.
void TdxFootNoteDestination::InsertReferenceRun(TdxPieceTable& APieceTable, int32_t ANoteIndex) {
  APieceTable.InsertFootNoteRun(Importer().Position(), ANoteIndex);
}

std::unique_ptr<TdxRichEditRtfDestinationBase> TdxEndNoteDestination::CreateClone() {
  return std::make_unique<TdxEndNoteDestination>(Importer(), Note(), SharedSelfReferenceRuns());
}

// Works as for footnotes, but the run must be of the endnote kind to go with the collection that
// supplies its index.
void TdxEndNoteDestination::InsertSelfReferenceRun() {
  SelfReferenceRuns().push_back(
      static_cast<TdxFootNoteRunBase*>(PieceTable()->InsertEndNoteRun(Importer().Position(), -1)));
}

// Endnotes have a collection of their own, so an index has meaning only together with the kind of
// note.
TdxFootNoteBaseCollection& TdxEndNoteDestination::GetNoteCollection() {
  return *Importer().DocumentModel()->EndNotes();
}

void TdxEndNoteDestination::InsertReferenceRun(TdxPieceTable& APieceTable, int32_t ANoteIndex) {
  APieceTable.InsertEndNoteRun(Importer().Position(), ANoteIndex);
}

} // namespace zendrel
