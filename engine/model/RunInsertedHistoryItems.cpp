/*
 * Carries out, undoes and replays edits that insert or move runs, change their letter case, or
 * take away the last paragraph and its section. The items find runs and paragraphs by index, so
 * undo and redo rely on the document being as the item last left it; the checks raise the internal
 * error on a mismatch. An anchor run, paragraph or section that an item takes out of the document
 * is owned by the item until it goes back. The anchor and last-paragraph items also keep their
 * notification ids, so undo reports under the ids that redo used.
 */
#include "engine/model/RunInsertedHistoryItems.h"

#include "engine/base/Exceptions.h"
#include "engine/fields/FieldResultFormatting.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/CustomSection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/sections/Section.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

using TChangeAction = TdxDocumentModelChangeAction;

// An index kept by an item must lie inside the list it was taken from.
void CheckRunIndex(int32_t AIndex, int32_t ACount) {
  // ACount is exclusive: a list of 3 accepts 0 to 2. Redo of an insertion passes Count() + 1, so
  // that 3, the place after the last run, is accepted too.
  if (AIndex < 0 || AIndex >= ACount)
    RaiseInternalError();
}

} // namespace

// ---- Layout-dependent text and note references ----

TdxLayoutDependentTextRunInsertedHistoryItem::~TdxLayoutDependentTextRunInsertedHistoryItem() =
    default;

void TdxLayoutDependentTextRunInsertedHistoryItem::SetFieldResultFormatting(
    const TdxFieldResultFormatting* AValue) {
  // The item keeps a clone of its own; null clears it.
  FFieldResultFormatting = AValue ? AValue->Clone() : nullptr;
}

std::unique_ptr<TdxLayoutDependentTextRun>
TdxLayoutDependentTextRunInsertedHistoryItem::CreateLayoutDependentRun(
    TdxSimpleParagraph* AParagraph) {
  // The note items supply their own version of this to choose the run class, and CreateTextRun
  // adds the formatting to whatever comes back.
  return std::make_unique<TdxLayoutDependentTextRun>(AParagraph, StartIndex(), NewLength());
}

std::unique_ptr<TdxTextRunBase>
TdxLayoutDependentTextRunInsertedHistoryItem::CreateTextRun(TdxSimpleParagraph* AParagraph) {
  std::unique_ptr<TdxLayoutDependentTextRun> run = CreateLayoutDependentRun(AParagraph);
  // The run gets its own clone, so the item still has the formatting if it must create another
  // run.
  if (FFieldResultFormatting)
    run->SetFieldResultFormatting(FFieldResultFormatting->Clone());
  return run;
}

void TdxLayoutDependentTextRunInsertedHistoryItem::RedoCore() {
  // Checked before the base class does its work, so a stale index stops the redo while the
  // document is unchanged.
  CheckRunIndex(ParagraphIndex(), PieceTable()->Paragraphs()->Count());
  CheckRunIndex(RunIndex(), Runs()->Count() + 1);
  TdxTextRunInsertedHistoryItem::RedoCore();
  // Typed text never continues such a run.
  DocumentModel()->ResetMerging();
}

void TdxLayoutDependentTextRunInsertedHistoryItem::UndoCore() {
  CheckRunIndex(RunIndex(), Runs()->Count());
  TdxTextRunInsertedHistoryItem::UndoCore();
}

std::unique_ptr<TdxTextRunBase>
TdxFootNoteRunInsertedHistoryItemBase::CreateTextRun(TdxSimpleParagraph* AParagraph) {
  // Looked up before the run is created, so a note index out of range raises before there is a run
  // to link.
  TdxFootNoteBase* note = GetNote(FNoteIndex);
  std::unique_ptr<TdxTextRunBase> run =
      TdxLayoutDependentTextRunInsertedHistoryItem::CreateTextRun(AParagraph);
  // The cast relies on the derived item's CreateLayoutDependentRun returning a note run.
  static_cast<TdxFootNoteRunBase*>(run.get())->SetNoteIndex(FNoteIndex);
  // A run created inside a note's own piece table does not become the note's reference run.
  if (note && !static_cast<TdxPieceTable*>(PieceTable())->IsNote())
    note->SetReferenceRun(run.get());
  return run;
}

void TdxFootNoteRunInsertedHistoryItemBase::UndoCore() {
  CheckRunIndex(RunIndex(), Runs()->Count());
  TdxFootNoteBase* note = GetNote(FNoteIndex);
  // The link is cleared only if it still points to this run; a note that refers to another run
  // keeps it. This comes before the base undo, while RunIndex() still names the run.
  if (note && note->ReferenceRun() == Runs()->GetItem(RunIndex()))
    note->SetReferenceRun(nullptr);
  TdxLayoutDependentTextRunInsertedHistoryItem::UndoCore();
}

namespace {

TdxFootNoteBase* NoteAt(TdxFootNoteBaseCollection* ANotes, int32_t AIndex) {
  // A negative index stands for no note and gives null, while one past the end is an error.
  if (AIndex < 0)
    return nullptr;
  CheckRunIndex(AIndex, ANotes->Count());
  return ANotes->GetItem(AIndex);
}

TdxDocumentModel* InsertedRunModelOf(TdxSimplePieceTable* APieceTable) {
  auto model = dynamic_cast<TdxDocumentModel*>(APieceTable->DocumentModel());
  if (!model)
    RaiseInternalError();
  return model;
}

} // namespace

std::unique_ptr<TdxLayoutDependentTextRun>
TdxFootNoteRunInsertedHistoryItem::CreateLayoutDependentRun(TdxSimpleParagraph* AParagraph) {
  return std::make_unique<TdxFootNoteRun>(AParagraph, StartIndex(), NewLength());
}

TdxFootNoteBase* TdxFootNoteRunInsertedHistoryItem::GetNote(int32_t AIndex) {
  return NoteAt(InsertedRunModelOf(PieceTable())->FootNotes(), AIndex);
}

std::unique_ptr<TdxLayoutDependentTextRun>
TdxEndNoteRunInsertedHistoryItem::CreateLayoutDependentRun(TdxSimpleParagraph* AParagraph) {
  return std::make_unique<TdxEndNoteRun>(AParagraph, StartIndex(), NewLength());
}

TdxFootNoteBase* TdxEndNoteRunInsertedHistoryItem::GetNote(int32_t AIndex) {
  return NoteAt(InsertedRunModelOf(PieceTable())->EndNotes(), AIndex);
}

std::unique_ptr<TdxTextRunBase>
TdxSectionRunInsertedHistoryItem::CreateRun(TdxSimpleParagraph* AParagraph) {
  // A section run occupies one log position, and its start is 0 instead of the item's
  // StartIndex().
  return std::make_unique<TdxSectionRun>(AParagraph, 0, 1);
}

// ---- Floating-object anchors ----

TdxFloatingObjectAnchorRunInsertedHistoryItem::~TdxFloatingObjectAnchorRunInsertedHistoryItem() =
    default;

void TdxFloatingObjectAnchorRunInsertedHistoryItem::Execute() {
  // The anchor takes the paragraph of the run now at RunIndex(), so a run must exist there. The
  // end of the list is therefore refused here, although RedoCore accepts it.
  CheckRunIndex(RunIndex(), Runs()->Count());
  auto run = std::make_unique<TdxFloatingObjectAnchorRun>(Runs()->GetItem(RunIndex())->Paragraph(),
                                                          StartIndex(), 1);
  run->SetStartIndex(StartIndex());
  // The plain pointer stays valid when ownership passes to the run list, and undo recognises the
  // run by it.
  FNewRun = run.get();
  FOwnedNewRun = std::move(run);
  RedoCore();
}

void TdxFloatingObjectAnchorRunInsertedHistoryItem::RedoCore() {
  // The item owns the run only while the run is out of the document, so a second redo without an
  // undo between raises.
  if (!FOwnedNewRun)
    RaiseInternalError();
  CheckRunIndex(RunIndex(), Runs()->Count() + 1);
  CheckRunIndex(ParagraphIndex(), PieceTable()->Paragraphs()->Count());
  TdxSimplePieceTable* table = PieceTable();
  Runs()->Insert(RunIndex(), std::move(FOwnedNewRun));
  DocumentModel()->ResetMerging();
  FNotificationId = DrawNotificationId(FNotificationId);
  table->OnRunInserted(table, ParagraphIndex(), RunIndex(), 1, FNotificationId);
  // The record of the last inserted anchor belongs to TdxDocumentModel; for a model of another
  // class this step is skipped.
  if (auto model = dynamic_cast<TdxDocumentModel*>(DocumentModel())) {
    TdxLastInsertedFloatingObjectAnchorRunInfo* info =
        model->GetLastInsertedFloatingObjectAnchorRunInfo(static_cast<TdxPieceTable*>(table));
    info->SetRun(FNewRun);
    info->SetHistoryItem(this);
    info->SetRunIndex(RunIndex());
  }
  // Called once the run is in the list and its insertion is reported. Undo mirrors this with
  // BeforeRunRemoved while the run is still in the list.
  FNewRun->AfterRunInserted();
}

void TdxFloatingObjectAnchorRunInsertedHistoryItem::UndoCore() {
  CheckRunIndex(RunIndex(), Runs()->Count());
  // The very same object must be at the index; another run there means the document is not as redo
  // left it.
  if (Runs()->GetItem(RunIndex()) != FNewRun)
    RaiseInternalError();
  TdxSimplePieceTable* table = PieceTable();
  FNewRun->BeforeRunRemoved();
  // Ownership comes back to the item, so the next redo inserts the same object and FNewRun remains
  // valid.
  FOwnedNewRun = Runs()->Extract(RunIndex());
  DocumentModel()->ResetMerging();
  table->OnRunRemoved(table, ParagraphIndex(), RunIndex(), 1, FNotificationId);
}

int32_t TdxFloatingObjectAnchorRunMovedHistoryItem::TargetRunIndex() const {
  // Taking the run out shifts the runs behind it down by one, so a target behind it is lowered:
  // from run 2, a new index of 5 gives 4, while 1 stays 1.
  return FNewRunIndex >= RunIndex() ? FNewRunIndex - 1 : FNewRunIndex;
}

void TdxFloatingObjectAnchorRunMovedHistoryItem::MoveRun(int32_t AFromRun, int32_t AFromParagraph,
                                                         int32_t AFromId, int32_t AToRun,
                                                         int32_t AToParagraph, int32_t AToId) {
  // Serves both directions; undo swaps the from and to arguments. AToRun counts the list without
  // the moved run, so with 5 runs the highest value is 4, which puts the run after the 4 that
  // remain.
  TdxSimplePieceTable* table = PieceTable();
  TdxSimpleParagraphCollection* paragraphs = table->Paragraphs();
  CheckRunIndex(AFromRun, Runs()->Count());
  CheckRunIndex(AToRun, Runs()->Count());
  CheckRunIndex(AFromParagraph, paragraphs->Count());
  CheckRunIndex(AToParagraph, paragraphs->Count());
  // Checked before Extract, so a run of another class stops the move with the list unchanged.
  if (!dynamic_cast<TdxFloatingObjectAnchorRun*>(Runs()->GetItem(AFromRun)))
    RaiseInternalError();
  std::unique_ptr<TdxTextRunBase> run = Runs()->Extract(AFromRun);
  DocumentModel()->ResetMerging();
  table->OnRunRemoved(table, AFromParagraph, AFromRun, 1, AFromId);
  // The paragraph changes only after the removal was reported under the old one and before the
  // insertion is reported under the new one. SetParagraph also drops the cached indexes if the
  // paragraph differs.
  run->SetParagraph(paragraphs->GetItem(AToParagraph));
  Runs()->Insert(AToRun, std::move(run));
  DocumentModel()->ResetMerging();
  table->OnRunInserted(table, AToParagraph, AToRun, 1, AToId);
}

void TdxFloatingObjectAnchorRunMovedHistoryItem::RedoCore() {
  // An id of 0 means not drawn yet; later replays use the same pair. Undo swaps them, so the id of
  // the removal in redo is the id of the insertion in undo.
  if (FNotificationId1 == 0) {
    FNotificationId1 = DrawNotificationId(0);
    FNotificationId2 = DrawNotificationId(0);
  }
  MoveRun(RunIndex(), ParagraphIndex(), FNotificationId1, TargetRunIndex(), FNewParagraphIndex,
          FNotificationId2);
}

void TdxFloatingObjectAnchorRunMovedHistoryItem::UndoCore() {
  MoveRun(TargetRunIndex(), FNewParagraphIndex, FNotificationId2, RunIndex(), ParagraphIndex(),
          FNotificationId1);
}

// ---- Letter case ----

TdxTextRunBase* TdxTextRunChangeCaseHistoryItem::CheckedRun() const {
  CheckRunIndex(RunIndex(), Runs()->Count());
  return Runs()->GetItem(RunIndex());
}

void TdxTextRunChangeCaseHistoryItem::Execute() {
  TdxTextRunBase* run = CheckedRun();
  // Saved before the first change, because the result does not tell what was there: "aB" and "Ab"
  // both become "AB" in upper case.
  FOriginalText = PieceTable()->TextBuffer()->ToString(run->StartIndex(), run->Length());
  RedoCore();
}

void TdxTextRunChangeCaseHistoryItem::ApplyCaseChanges() {
  // The range is this one run, since units are replaced in place and nothing after it moves.
  PieceTable()->ApplyChangesCore({TChangeAction::Redraw, TChangeAction::ResetPrimaryLayout,
                                  TChangeAction::ResetSecondaryLayout,
                                  TChangeAction::ResetSelectionLayout,
                                  TChangeAction::RaiseContentChanged,
                                  TChangeAction::RaiseModifiedChanged, TChangeAction::ResetRuler},
                                 RunIndex(), RunIndex());
}

void TdxTextRunChangeCaseHistoryItem::RedoCore() {
  if (FOriginalText.empty())
    return;
  TdxTextRunBase* run = CheckedRun();
  // The saved text and the run must match unit for unit, or undo could not write the text back
  // over the same slice.
  if (run->Length() != int32_t(FOriginalText.size()))
    RaiseInternalError();
  const bool allCaps = run->AllCaps();
  TdxChunkedStringBuilder* buffer = PieceTable()->TextBuffer();
  for (int32_t i = run->Length() - 1; i >= 0; --i) {
    const int32_t index = run->StartIndex() + i;
    buffer->SetChar(index, ChangeCharCase(buffer->GetChar(index), allCaps));
  }
  ApplyCaseChanges();
}

void TdxTextRunChangeCaseHistoryItem::UndoCore() {
  if (FOriginalText.empty())
    return;
  TdxTextRunBase* run = CheckedRun();
  if (run->Length() != int32_t(FOriginalText.size()))
    RaiseInternalError();
  TdxChunkedStringBuilder* buffer = PieceTable()->TextBuffer();
  // The saved text is written back as it was; no reverse mapping is tried.
  for (int32_t i = 0; i < run->Length(); ++i)
    buffer->SetChar(run->StartIndex() + i, FOriginalText[size_t(i)]);
  ApplyCaseChanges();
}

namespace {

// One UTF-16 unit through a simple mapping; a mapping that leaves the
// basic plane (or a surrogate half) keeps the unit.
Char MapUnit(Char ACharacter, char32_t (*AMap)(char32_t)) {
  if (IsSurrogate(ACharacter))
    return ACharacter;
  // The caller overwrites a single unit of the buffer, so one unit must give one unit. A result
  // above 0xFFFF would need two.
  const char32_t mapped = AMap(ACharacter);
  return mapped <= 0xFFFF && !IsSurrogate(Char(mapped)) ? Char(mapped) : ACharacter;
}

} // namespace

Char TdxTextRunMakeLowerCaseHistoryItem::ChangeCharCase(Char ACharacter, bool) {
  return MapUnit(ACharacter, ToLowerChar);
}

Char TdxTextRunMakeUpperCaseHistoryItem::ChangeCharCase(Char ACharacter, bool) {
  return MapUnit(ACharacter, ToUpperChar);
}

Char TdxTextRunToggleCaseHistoryItem::ChangeCharCase(Char ACharacter, bool AAllCaps) {
  if (IsSurrogate(ACharacter))
    return ACharacter;
  // Without all caps "aB" becomes "Ab". With all caps a lower-case letter is left alone and only
  // "B" changes, which gives "ab".
  if (!AAllCaps && IsLower(ACharacter))
    return MapUnit(ACharacter, ToUpperChar);
  if (IsUpper(ACharacter))
    return MapUnit(ACharacter, ToLowerChar);
  return ACharacter;
}

// ---- The last paragraph ----

TdxRemoveLastParagraphHistoryItem::~TdxRemoveLastParagraphHistoryItem() {
  // The line-number run lives in a paragraph: it must not outlive the one
  // freed here.
  auto model = dynamic_cast<TdxDocumentModel*>(DocumentModel());
  // After an undo the paragraph is back in the document and FParagraph is null, so the line-number
  // run is left alone.
  if (FParagraph && model && model->LineNumberRun() &&
      model->LineNumberRun()->Paragraph() == FParagraph.get()) {
    // An exception that left the destructor would end the program.
    try {
      model->RecreateLineNumberRun();
    } catch (...) {
    }
  }
  // The mark goes before the paragraph, because a run keeps a plain pointer to its paragraph.
  FRun.reset();
  FParagraph.reset();
}

void TdxRemoveLastParagraphHistoryItem::RedoCore() {
  TdxSimplePieceTable* table = PieceTable();
  // At least two paragraphs are required, so one remains. With 3 paragraphs and 8 runs, the last
  // paragraph must begin at run 7, which means it holds nothing but its mark.
  TdxSimpleParagraphCollection* paragraphs = table->Paragraphs();
  // Only the last paragraph and its mark, which ends the runs, may go.
  if (FOriginalParagraphCount < 2 || paragraphs->Count() != FOriginalParagraphCount ||
      paragraphs->GetItem(FOriginalParagraphCount - 1)->FirstRunIndex() !=
          PieceTable()->Runs()->Count() - 1)
    RaiseInternalError();
  const int32_t runIndex = PieceTable()->Runs()->Count() - 1;
  TdxSimpleParagraph* paragraph = paragraphs->GetItem(FOriginalParagraphCount - 1);
  // Read while the paragraph is still in the collection; AfterRemove gets it as the position to
  // keep.
  const int32_t position = paragraph->LogPosition();
  FParagraph = paragraphs->RemoveAt(FOriginalParagraphCount - 1);
  // Kept as absolute values until undo puts the paragraph back.
  FParagraph->AfterRemove(runIndex, runIndex, position);
  FRun = PieceTable()->Runs()->Extract(runIndex);
  if (FNotificationId == 0)
    FNotificationId = DocumentModel()->History()->GetNotificationId();
  DocumentModel()->OnRunRemoved(table, FOriginalParagraphCount - 1, runIndex, 1, FNotificationId);
}

void TdxRemoveLastParagraphHistoryItem::UndoCore() {
  TdxSimplePieceTable* table = PieceTable();
  TdxSimpleParagraphCollection* paragraphs = table->Paragraphs();
  // Undo needs both parts that redo took out and a collection exactly one paragraph shorter.
  if (!FParagraph || !FRun || paragraphs->Count() != FOriginalParagraphCount - 1)
    RaiseInternalError();
  // The mark returns to the end of the run list before the paragraph that starts at it is
  // inserted.
  PieceTable()->Runs()->Add(std::move(FRun));
  // Still reaches the paragraph after ownership has moved to the collection.
  TdxCustomParagraph* paragraph = FParagraph.get();
  paragraphs->Insert(paragraphs->Count(), std::move(FParagraph));
  paragraph->AfterUndoRemove();
  DocumentModel()->OnRunInserted(table, FOriginalParagraphCount - 1,
                                 PieceTable()->Runs()->Count() - 1, 1, FNotificationId);
}

TdxFixLastParagraphOfLastSectionHistoryItem::~TdxFixLastParagraphOfLastSectionHistoryItem() =
    default;

void TdxFixLastParagraphOfLastSectionHistoryItem::RedoCore() {
  TdxSimpleDocumentModel* model = DocumentModel();
  TdxSimpleSectionCollection* sections = model->Sections();
  if (sections->Count() == 0)
    RaiseInternalError();
  // Remembered so that undo works on the same section, whether it is removed or only shortened
  // here.
  FSection = (*sections)[sections->Count() - 1];
  // With a count of 5 and a last section that starts at paragraph 4, the section has no other
  // paragraph and is taken out. If it starts at 3, only its last index drops by one.
  if (FOriginalParagraphCount == FSection->FirstParagraphIndex() + 1) {
    FSection->UnsubscribeHeadersFootersEvents();
    FOwnedSection = sections->Extract(sections->Count() - 1);
  } else
    FSection->SetLastParagraphIndex(FSection->LastParagraphIndex() - 1);
  TdxSimplePieceTable* table = PieceTable();
  const int32_t last = PieceTable()->Runs()->Count() - 1;
  // A section run left at the end of the list is exchanged for a paragraph run, which FLastRun
  // keeps for undo. An empty run list is skipped.
  if (last >= 0 && dynamic_cast<TdxSectionRun*>(PieceTable()->Runs()->GetItem(last)))
    FLastRun = model->UnsafeEditor()->ReplaceSectionRunWithParagraphRun(
        table, PieceTable()->Runs()->GetItem(last), last);
}

void TdxFixLastParagraphOfLastSectionHistoryItem::UndoCore() {
  TdxSimpleDocumentModel* model = DocumentModel();
  if (!FSection)
    RaiseInternalError();
  // Owning the section means redo took it out; otherwise redo only lowered its last index. Its
  // header and footer events are subscribed again before it rejoins the model.
  if (FOwnedSection) {
    FSection->SubscribeHeadersFootersEvents();
    model->Sections()->Add(std::move(FOwnedSection));
  } else
    FSection->SetLastParagraphIndex(FSection->LastParagraphIndex() + 1);
  // Null means redo exchanged no run. Otherwise the run to turn back is expected at the end of the
  // list, where redo left it.
  if (FLastRun)
    model->UnsafeEditor()->ReplaceParagraphRunWithSectionRun(PieceTable(), FLastRun,
                                                             PieceTable()->Runs()->Count() - 1);
}

} // namespace zendrel
