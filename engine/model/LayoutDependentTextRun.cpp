/*
 * Implements runs whose text comes from layout, the note references built on them, and the
 * formattings that number those references. Copying a reference first puts its note's text into
 * the target model, then inserts a run with the resulting index. Inserting or removing a reference
 * run sets or clears the note's link back to it. Numbering inside a note follows that link to the
 * position in the text and asks the layout's named counter for the number, which the section's
 * options then turn into text.
 */
#include "engine/model/LayoutDependentTextRun.h"

#include "engine/base/Exceptions.h"
#include "engine/model/CopyOperations.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/LayoutCounters.h"
#include "engine/model/ParagraphFormattingContext.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"

namespace zendrel {

namespace {

using TFlag = TdxRowProcessingFlag;

// Casts const away so that const methods can reach the model's note collections for changing. A
// model of another class, or a null one, raises the internal error.
TdxDocumentModel* LayoutRunModelOf(const TdxCustomDocumentModel* AModel) {
  auto model = dynamic_cast<TdxDocumentModel*>(const_cast<TdxCustomDocumentModel*>(AModel));
  if (!model)
    RaiseInternalError();
  return model;
}

// A null manager is reported as a bad argument, while a target that is not a TdxPieceTable, or is
// missing, raises the internal error.
TdxPieceTable* TargetPieceTableOf(TdxCustomDocumentModelCopyManager* ACopyManager) {
  if (!ACopyManager)
    RaiseArgumentNil(u"ACopyManager");
  auto target = dynamic_cast<TdxPieceTable*>(ACopyManager->TargetPieceTable());
  if (!target)
    RaiseInternalError();
  return target;
}

} // namespace

// ---- TdxLayoutDependentTextRun ----

TdxLayoutDependentTextRun::~TdxLayoutDependentTextRun() = default;

void TdxLayoutDependentTextRun::SetFieldResultFormatting(
    std::unique_ptr<TdxFieldResultFormatting> AValue) {
  FFieldResultFormatting = std::move(AValue);
}

// The flag is added on reading, on setting and on calculating, so a caller that sets flags without
// it cannot take the run out of the layout-dependent pass.
TdxRowProcessingFlags TdxLayoutDependentTextRun::RowProcessingFlags() {
  return TdxTextRun::RowProcessingFlags() +
         TdxRowProcessingFlags{TFlag::ProcessLayoutDependentText};
}

void TdxLayoutDependentTextRun::SetRowProcessingFlags(TdxRowProcessingFlags AValue) {
  TdxTextRun::SetRowProcessingFlags(AValue +
                                    TdxRowProcessingFlags{TFlag::ProcessLayoutDependentText});
}

TdxRowProcessingFlags TdxLayoutDependentTextRun::CalculateRowProcessingFlags() {
  return TdxTextRun::CalculateRowProcessingFlags() +
         TdxRowProcessingFlags{TFlag::ProcessLayoutDependentText};
}

void TdxLayoutDependentTextRun::CopyContent(TdxCustomDocumentModelCopyManager* ACopyManager) {
  TdxPieceTable* target = TargetPieceTableOf(ACopyManager);
  const TdxDocumentModelPosition& position = ACopyManager->TargetPosition();
  // The formatting has a single owner, so the new run needs a clone; a run without formatting
  // passes null on.
  target->InsertLayoutDependentTextRun(position.ParagraphIndex(), position.LogPosition(),
                                       FFieldResultFormatting ? FFieldResultFormatting->Clone()
                                                              : nullptr);
}

std::unique_ptr<TdxTextRun> TdxLayoutDependentTextRun::CreateRun(TdxParagraphBase*, int32_t,
                                                                 int32_t) {
  RaiseInternalError();
}

// ---- Note references ----

TdxFootNoteBaseCollection* TdxFootNoteRunBase::NoteCollection() const {
  return GetNotes(LayoutRunModelOf(DocumentModel()));
}

// Passes the index on unchecked, so it must name an existing note; ReferencedNote is the variant
// for an index that may be -1 or past the end.
TdxFootNoteBase* TdxFootNoteRunBase::Note() const {
  return NoteCollection()->GetItem(FNoteIndex);
}

TdxFootNoteBase* TdxFootNoteRunBase::ReferencedNote() const {
  auto pieceTable = dynamic_cast<TdxPieceTable*>(PieceTable());
  // Leaving here for a note's piece table keeps a reference inside a note from claiming or
  // releasing a note of the collection.
  if (!pieceTable || pieceTable->IsNote() || FNoteIndex < 0)
    return nullptr;
  TdxFootNoteBaseCollection* notes = NoteCollection();
  return FNoteIndex < notes->Count() ? notes->GetItem(FNoteIndex) : nullptr;
}

void TdxFootNoteRunBase::AfterRunInserted() {
  if (TdxFootNoteBase* note = ReferencedNote())
    note->SetReferenceRun(this);
}

void TdxFootNoteRunBase::BeforeRunRemoved() {
  TdxFootNoteBase* note = ReferencedNote();
  // Another run with the same index may have claimed the note since; its link must survive the
  // removal of this one.
  if (note && note->ReferenceRun() == this)
    note->SetReferenceRun(nullptr);
}

void TdxFootNoteRunBase::CopyContent(TdxCustomDocumentModelCopyManager* ACopyManager) {
  TdxPieceTable* target = TargetPieceTableOf(ACopyManager);
  // The note comes before the run because the run is inserted with the note's index. Inside a note
  // nothing is copied and the index is -1.
  const int32_t noteIndex = target->IsNote() ? -1 : CopyNoteContent(target->DocumentModel());
  const TdxDocumentModelPosition& position = ACopyManager->TargetPosition();
  InsertNoteRun(target, position.ParagraphIndex(), position.LogPosition(), noteIndex);
}

void CopyNoteText(TdxFootNoteBase* ASourceNote, TdxFootNoteBase* ATargetNote) {
  auto target = static_cast<TdxPieceTable*>(ATargetNote->PieceTable());
  TdxDocumentModel* targetModel = target->DocumentModel();
  // Done before the test for a missing source, so a note with nothing to copy still ends up with a
  // paragraph.
  if (target->Paragraphs()->Count() == 0)
    targetModel->UnsafeEditor()->InsertFirstParagraph(target);
  if (!ASourceNote)
    return;
  auto source = static_cast<TdxPieceTable*>(ASourceNote->PieceTable());
  TdxDocumentModelCopyManager manager(source, target, TdxParagraphNumerationCopyOptions::CopyAlways,
                                      TdxFormattingCopyOptions::UseDestinationStyles);
  std::unique_ptr<TdxCopySectionOperation> operation =
      source->DocumentModel()->CreateCopySectionOperation(&manager);
  operation->SetFixLastParagraph(true);
  const int32_t start = source->DocumentStartLogPosition();
  // The length counts both end positions: a start of 0 and an end of 7 copy 8 positions.
  operation->Execute(start, source->DocumentEndLogPosition() - start + 1, false);
}

// Either fills a note that already stands in the target at the place the model names, or creates
// one, fills it and adds it to the collection. In both cases the returned index is valid in the
// target's collection, not in the source's.
int32_t TdxFootNoteRunBase::CopyNoteContent(TdxDocumentModel* ATargetModel) const {
  TdxDocumentModel* model = LayoutRunModelOf(DocumentModel());
  TdxFootNoteBaseCollection* notes = GetNotes(ATargetModel);
  // A copy of the whole document keeps each note in its place.
  const int32_t place =
      model->NoteCopyPlace(ATargetModel, GetNotes(model) == model->EndNotes(), FNoteIndex);
  if (place >= 0) {
    CopyNoteText(ReferencedNote(), notes->GetItem(place));
    return place;
  }
  TdxFootNoteBase* note = CreateNote(ATargetModel);
  CopyNoteText(ReferencedNote(), note);
  return notes->Add(note);
}

// Must stay equal to the name in TdxFootNoteNumberResultFormatting, or the run and its number
// would refer to different counters.
String TdxFootNoteRun::GetCounterName() const {
  return u"_counter_footnotes";
}

TdxFootNoteBase* TdxFootNoteRun::CreateNote(TdxDocumentModel* ADocumentModel) const {
  return TdxContentTypeBase::Create<TdxFootNote>(ADocumentModel);
}

TdxFootNoteBaseCollection* TdxFootNoteRun::GetNotes(TdxDocumentModel* ADocumentModel) const {
  return ADocumentModel->FootNotes();
}

TdxTextRunBase* TdxFootNoteRun::InsertNoteRun(TdxPieceTable* APieceTable, int32_t AParagraphIndex,
                                              int32_t ALogPosition, int32_t ANoteIndex) const {
  return APieceTable->InsertFootNoteRun(AParagraphIndex, ALogPosition, ANoteIndex);
}

String TdxEndNoteRun::GetCounterName() const {
  return u"_counter_endnotes";
}

TdxFootNoteBase* TdxEndNoteRun::CreateNote(TdxDocumentModel* ADocumentModel) const {
  return TdxContentTypeBase::Create<TdxEndNote>(ADocumentModel);
}

TdxFootNoteBaseCollection* TdxEndNoteRun::GetNotes(TdxDocumentModel* ADocumentModel) const {
  return ADocumentModel->EndNotes();
}

TdxTextRunBase* TdxEndNoteRun::InsertNoteRun(TdxPieceTable* APieceTable, int32_t AParagraphIndex,
                                             int32_t ALogPosition, int32_t ANoteIndex) const {
  return APieceTable->InsertEndNoteRun(AParagraphIndex, ALogPosition, ANoteIndex);
}

// ---- Note numbers ----

TdxFootNoteNumberResultFormattingBase::TdxFootNoteNumberResultFormattingBase()
    : TdxFieldResultFormatting(String(), {}) {}

// Goes from the note's piece table to its note and on to the run that refers to it. The -1 also
// covers a piece table whose content is not a note.
int32_t TdxFootNoteNumberResultFormattingBase::GetReferenceRunLogPosition(
    TdxPieceTable* ANotePieceTable) const {
  auto note = dynamic_cast<TdxFootNoteBase*>(ANotePieceTable->ContentType());
  TdxTextRunBase* reference = note ? note->ReferenceRun() : nullptr;
  return reference ? reference->PieceTable()->GetRunLogPosition(reference) : -1;
}

// Needs a formatter with a piece table and counters, and a registered counter of this name;
// otherwise it raises the internal error. If the reference at position 120 got number 3, the mark
// inside its note also resolves to 120 and, with offset 0, gets 3 again.
int32_t TdxFootNoteNumberResultFormattingBase::GetIntegerValue(IdxParagraphBoxFormatter* AFormatter,
                                                               TdxDocumentModel*) {
  if (!AFormatter || !AFormatter->PieceTable() || !AFormatter->Counters())
    RaiseInternalError();
  TdxPieceTable* pieceTable = AFormatter->PieceTable();
  // A reference inside a note is numbered at its note's place in the text.
  const int32_t position = pieceTable->IsNote()
                               ? GetReferenceRunLogPosition(pieceTable)
                               : pieceTable->GetRunLogPosition(AFormatter->RunIndex());
  TdxCounter* counter = AFormatter->Counters()->GetCounter(GetCounterName());
  if (!counter)
    RaiseInternalError();
  // Increment hands out a new number only for an unknown position, so formatting the same
  // reference twice does not use up a number.
  return counter->Increment(position + AFormatter->Offset());
}

TdxSection*
TdxFootNoteNumberResultFormattingBase::GetSection(IdxParagraphBoxFormatter* AFormatter) const {
  return AFormatter ? AFormatter->CurrentSection() : nullptr;
}

// Without a formatter, a current section or note options, the text passed in is returned
// unchanged.
String TdxFootNoteNumberResultFormattingBase::ApplyImplicitFormatting(
    IdxParagraphBoxFormatter* AFormatter, const String& AValue, int32_t AIntValue) {
  TdxSection* section = GetSection(AFormatter);
  TdxSectionFootNote* options = section ? GetSectionNoteOptions(section) : nullptr;
  return options ? options->FormatCounterValue(AIntValue) : AValue;
}

// Created on first use and shared as const; an owner takes a Clone instead of this instance.
const TdxFootNoteNumberResultFormatting& TdxFootNoteNumberResultFormatting::Default() {
  static const TdxFootNoteNumberResultFormatting instance;
  return instance;
}

String TdxFootNoteNumberResultFormatting::GetCounterName() const {
  return u"_counter_footnotes";
}

TdxSectionFootNote*
TdxFootNoteNumberResultFormatting::GetSectionNoteOptions(TdxSection* ASection) const {
  return ASection->FootNote();
}

// The class adds no fields and its base is built with fixed arguments, so a new instance serves as
// the copy.
std::unique_ptr<TdxFieldResultFormatting> TdxFootNoteNumberResultFormatting::Clone() const {
  return std::make_unique<TdxFootNoteNumberResultFormatting>();
}

const TdxEndNoteNumberResultFormatting& TdxEndNoteNumberResultFormatting::Default() {
  static const TdxEndNoteNumberResultFormatting instance;
  return instance;
}

// Differs from the footnote name, so the two kinds count separately; it must match the name in
// TdxEndNoteRun.
String TdxEndNoteNumberResultFormatting::GetCounterName() const {
  return u"_counter_endnotes";
}

// Endnote options share the footnote options' type, so only this choice gives endnotes their own
// number format.
TdxSectionFootNote*
TdxEndNoteNumberResultFormatting::GetSectionNoteOptions(TdxSection* ASection) const {
  return ASection->EndNote();
}

std::unique_ptr<TdxFieldResultFormatting> TdxEndNoteNumberResultFormatting::Clone() const {
  return std::make_unique<TdxEndNoteNumberResultFormatting>();
}

} // namespace zendrel
