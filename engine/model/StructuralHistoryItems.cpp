/*
 * Replays a piece table's structural edits in both directions, on runs, paragraphs and hyperlink
 * infos. A redo changes the collections and reports the change to the piece table; undo reverses
 * it, with the same notification id where one was drawn. Objects that must come back are owned by
 * the item while they are out of the model. Items address runs and paragraphs mostly by index, so
 * they must be undone in the exact reverse order of execution. Text insertion also records itself
 * in the piece table's last-inserted-run info, where appending finds the item to extend.
 */
#include "engine/model/StructuralHistoryItems.h"

#include "engine/base/Exceptions.h"
#include "engine/base/RememberedCast.h"
#include "engine/base/RememberedManyCast.h"
#include "engine/fields/FieldRuns.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/model/DocumentModelChangeType.h"
#include "engine/model/RunTypeChecks.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/tables/Table.h"

namespace zendrel {

namespace {

TdxTextRun* AsTextRun(TdxTextRunBase* ARun) {
  auto* result = RememberedCast<TdxTextRun>(ARun);
  if (result == nullptr)
    RaiseInternalError();
  return result;
}

// Empties AParagraph: the collection owns the paragraph from here on, so callers take a raw
// pointer beforehand if they still need the object.
void InsertParagraph(TdxSimplePieceTable* APieceTable, int32_t AIndex,
                     std::unique_ptr<TdxSimpleParagraph>& AParagraph) {
  APieceTable->Paragraphs()->Insert(AIndex,
                                    std::unique_ptr<TdxCustomParagraph>(AParagraph.release()));
}

std::unique_ptr<TdxSimpleParagraph> RemoveParagraph(TdxSimplePieceTable* APieceTable,
                                                    int32_t AIndex) {
  std::unique_ptr<TdxCustomParagraph> removed = APieceTable->Paragraphs()->RemoveAt(AIndex);
  return std::unique_ptr<TdxSimpleParagraph>(static_cast<TdxSimpleParagraph*>(removed.release()));
}

// A new run's neighbours are mostly plain text runs, which are neither
// paragraph marks nor separators; the others come in many kinds.
bool IsStructuralParagraphMark(TdxTextRunBase* ARun) {
  return IsParagraphRun(ARun) ||
         (!IsPlainTextRun(ARun) && RememberedManyCast<TdxParagraphRun>(ARun) != nullptr);
}

bool IsSeparator(TdxTextRunBase* ARun) {
  return !IsPlainTextRun(ARun) && !IsParagraphRun(ARun) &&
         RememberedManyCast<TdxSeparatorTextRun>(ARun) != nullptr;
}

} // namespace

// ---- TdxParagraphBaseHistoryItem ----

TdxCustomTable* TdxParagraphBaseHistoryItem::GetTable() {
  return PieceTable()->GetTableCore(FTableIndex);
}

TdxTableCell* TdxParagraphBaseHistoryItem::GetCell() {
  TdxCustomTable* table = GetTable();
  return table ? static_cast<TdxTableCell*>(table->GetCellCore(FTableRowIndex, FTableCellIndex))
               : nullptr;
}

void TdxParagraphBaseHistoryItem::SetTableCell(TdxCustomTableCell* ACell) {
  // Kept as indexes: undo may bring back other objects for the same cell.
  FTableIndex = ACell ? ACell->GetTableCore()->GetIndexCore() : -1;
  FTableRowIndex = ACell ? ACell->GetRowCore()->GetIndexCore() : -1;
  FTableCellIndex = ACell ? ACell->GetIndexCore() : -1;
}

TdxTextRunCollection* TdxParagraphBaseHistoryItem::Runs() const {
  return PieceTable()->Runs();
}

// Zero stands for not drawn yet. Once drawn, the id stays with the item, so undo and later redos
// report the same id instead of using up new ones.
int32_t TdxParagraphBaseHistoryItem::DrawNotificationId(int32_t AId) const {
  return AId != 0 ? AId : DocumentModel()->History()->GetNotificationId();
}

// ---- TdxTextRunInsertedBaseHistoryItem ----

TdxTextRunBase* NeighbourFormattingSource(TdxTextRunCollection* ARuns, int32_t ARunIndex) {
  // With text at 0, a separator at 1 and the new run at 2, the search steps back over 1 and
  // returns run 0. With a paragraph mark at 0, the new run at 1, a separator at 2 and text at 3,
  // the mark ends the backward search and the forward one returns run 3. The new run must already
  // be in ARuns, or the run right after it would be skipped.
  int32_t source = ARunIndex - 1;
  while (source >= 0 && !IsStructuralParagraphMark(ARuns->GetItem(source))) {
    if (!IsSeparator(ARuns->GetItem(source)))
      break;
    --source;
  }
  if (source < 0 || IsStructuralParagraphMark(ARuns->GetItem(source))) {
    // A paragraph mark does end this forward search, so a run inserted into an empty paragraph
    // takes the formatting of that paragraph's own mark.
    source = ARunIndex + 1;
    while (source < ARuns->Count() && IsSeparator(ARuns->GetItem(source)))
      ++source;
  }
  return source < ARuns->Count() ? ARuns->GetItem(source) : nullptr;
}

void TdxTextRunInsertedBaseHistoryItem::ApplyNeighbourFormatting(TdxTextRunCollection* ARuns,
                                                                 TdxTextRunBase* ANewRun) {
  if (TdxTextRunBase* source = NeighbourFormattingSource(ARuns, RunIndex()))
    ANewRun->InheritStyleAndFormattingFromCore(source, ForceVisible());
}

// ---- TdxTextRunInsertedHistoryItem ----

std::unique_ptr<TdxTextRunBase>
TdxTextRunInsertedHistoryItem::CreateTextRun(TdxSimpleParagraph* AParagraph) {
  return std::make_unique<TdxTextRun>(AParagraph, StartIndex(), NewLength());
}

// A later TdxTextRunAppendTextHistoryItem reads this record to find the run and the item whose
// lengths it must grow.
void TdxTextRunInsertedHistoryItem::UpdateLastInsertedRunInfo(TdxTextRunBase* ARun,
                                                              int32_t ARunIndex) {
  TdxLastInsertedRunInfo* info = PieceTable()->LastInsertedRunInfo();
  info->SetRun(ARun);
  info->SetHistoryItem(this);
  info->SetRunIndex(ARunIndex);
}

// Each redo builds a new run from the stored indexes and length, so no pointer to an earlier run
// may be kept across an undo.
void TdxTextRunInsertedHistoryItem::RedoCore() {
  TdxSimplePieceTable* table = PieceTable();
  std::unique_ptr<TdxTextRunBase> owned =
      CreateTextRun(table->Paragraphs()->GetItem(ParagraphIndex()));
  TdxTextRunBase* run = owned.get();
  Runs()->Insert(RunIndex(), std::move(owned));
  // Comes after the insertion because the neighbour search starts from the run's place in the
  // collection.
  ApplyNeighbourFormatting(Runs(), run);
  FNotificationId = DrawNotificationId(FNotificationId);
  table->OnRunInserted(table, ParagraphIndex(), RunIndex(), NewLength(), FNotificationId);
  UpdateLastInsertedRunInfo(run, RunIndex());
  run->AfterRunInserted();
  table->ApplyChangesCore(
      TdxDocumentModelChangeActions{TdxDocumentModelChangeAction::RaiseContentChanged}, -1, -1);
}

void TdxTextRunInsertedHistoryItem::UndoCore() {
  TdxSimplePieceTable* table = PieceTable();
  Runs()->GetItem(RunIndex())->BeforeRunRemoved();
  Runs()->Delete(RunIndex());
  DocumentModel()->ResetMerging();
  table->OnRunRemoved(table, ParagraphIndex(), RunIndex(), NewLength(), FNotificationId);
  table->ApplyChangesCore(
      TdxDocumentModelChangeActions{TdxDocumentModelChangeAction::RaiseContentChanged}, -1, -1);
}

// ---- TdxTextRunAppendTextHistoryItem ----

void TdxTextRunAppendTextHistoryItem::RedoCore() {
  // No run is created; lengths alone change. Appending 2 characters at log position 8 to a run of
  // length 3 moves the record to position 10 and makes both the run and the insertion item's
  // NewLength 5; undo returns them to 8, 3 and 3.
  TdxSimplePieceTable* table = PieceTable();
  TdxLastInsertedRunInfo* info = table->LastInsertedRunInfo();
  // The record must still name a text insertion, which is checked before anything is changed. The
  // item is remembered because undo has to shrink its length again.
  FHistoryItem = dynamic_cast<TdxTextRunInsertedHistoryItem*>(info->HistoryItem());
  if (FHistoryItem == nullptr || info->Run() == nullptr)
    RaiseInternalError();
  info->SetLogPosition(FLogPosition + FTextLength);
  info->Run()->SetLength(info->Run()->Length() + FTextLength);
  FHistoryItem->SetNewLength(FHistoryItem->NewLength() + FTextLength);
  DocumentModel()->History()->RaiseOperationCompleted();
  table->OnRunMerged(table, ParagraphIndex(), RunIndex(), FTextLength);
}

void TdxTextRunAppendTextHistoryItem::UndoCore() {
  TdxSimplePieceTable* table = PieceTable();
  TdxLastInsertedRunInfo* info = table->LastInsertedRunInfo();
  TdxTextRun* run = AsTextRun(Runs()->GetItem(RunIndex()));
  // The record is filled in again because a redo of this item takes its run and history item from
  // there.
  info->SetRunIndex(RunIndex());
  info->SetRun(run);
  info->SetHistoryItem(FHistoryItem);
  info->SetLogPosition(FLogPosition);
  run->SetLength(run->Length() - FTextLength);
  FHistoryItem->SetNewLength(FHistoryItem->NewLength() - FTextLength);
  DocumentModel()->History()->RaiseOperationCompleted();
  table->OnRunUnmerged(table, ParagraphIndex(), RunIndex(), -FTextLength);
}

// ---- Mark runs ----

void TdxMarkRunInsertedHistoryItemBase::RedoCore() {
  TdxSimplePieceTable* table = PieceTable();
  // The mark joins the paragraph of the run now at RunIndex, in front of which it goes, so a run
  // must already stand there.
  std::unique_ptr<TdxTextRunBase> owned =
      CreateRun(static_cast<TdxSimpleParagraph*>(Runs()->GetItem(RunIndex())->Paragraph()));
  TdxTextRunBase* run = owned.get();
  // CreateRun passes a start index of 0 or none; the real place in the text buffer is set here.
  run->SetStartIndex(StartIndex());
  Runs()->Insert(RunIndex(), std::move(owned));
  ApplyNeighbourFormatting(Runs(), run);
  DocumentModel()->ResetMerging();
  FNotificationId = DrawNotificationId(FNotificationId);
  table->OnRunInserted(table, ParagraphIndex(), RunIndex(), 1, FNotificationId);
  UpdateLastInsertedRunInfo(DocumentModel(), run, RunIndex());
  run->AfterRunInserted();
}

void TdxMarkRunInsertedHistoryItemBase::UndoCore() {
  TdxSimplePieceTable* table = PieceTable();
  Runs()->GetItem(RunIndex())->BeforeRunRemoved();
  Runs()->Delete(RunIndex());
  DocumentModel()->ResetMerging();
  table->OnRunRemoved(table, ParagraphIndex(), RunIndex(), 1, FNotificationId);
}

std::unique_ptr<TdxTextRunBase>
TdxParagraphRunInsertedHistoryItem::CreateRun(TdxSimpleParagraph* AParagraph) {
  return std::make_unique<TdxParagraphRun>(AParagraph, 0, 1);
}

std::unique_ptr<TdxTextRunBase>
TdxFieldCodeStartRunInsertedHistoryItem::CreateRun(TdxSimpleParagraph* AParagraph) {
  return std::make_unique<TdxFieldCodeStartRun>(AParagraph, 0, 1);
}

std::unique_ptr<TdxTextRunBase>
TdxFieldCodeEndRunInsertedHistoryItem::CreateRun(TdxSimpleParagraph* AParagraph) {
  return std::make_unique<TdxFieldCodeEndRun>(AParagraph, 0, 1);
}

std::unique_ptr<TdxTextRunBase>
TdxFieldResultEndRunInsertedHistoryItem::CreateRun(TdxSimpleParagraph* AParagraph) {
  return std::make_unique<TdxFieldResultEndRun>(AParagraph, 0, 1);
}

std::unique_ptr<TdxTextRunBase>
TdxSeparatorRunInsertedHistoryItem::CreateRun(TdxSimpleParagraph* AParagraph) {
  return std::make_unique<TdxSeparatorTextRun>(AParagraph);
}

void TdxSeparatorRunInsertedHistoryItem::UpdateLastInsertedRunInfo(TdxSimpleDocumentModel*,
                                                                   TdxTextRunBase* ARun,
                                                                   int32_t ARunIndex) {
  if (dynamic_cast<TdxSeparatorTextRun*>(ARun) == nullptr)
    RaiseInternalError();
  TdxLastInsertedSeparatorRunInfo* info = PieceTable()->LastInsertedSeparatorRunInfo();
  info->SetRun(ARun);
  info->SetHistoryItem(this);
  info->SetRunIndex(ARunIndex);
}

// ---- Split and join ----

void TdxTextRunBaseHistoryItem::SplitOffTail(int32_t ASplitOffset,
                                             std::unique_ptr<TdxTextRunBase> ATail) {
  // ATail has to be built from the run's length before the cut, which holds because callers
  // construct it as an argument. For a run starting at 100 with length 10 and a split offset of 4,
  // the tail starts at 104 with length 6 and the run keeps 4.
  TdxSimplePieceTable* table = PieceTable();
  TdxTextRunBase* run = Runs()->GetItem(RunIndex());
  TdxTextRunBase* tail = ATail.get();
  Runs()->Insert(RunIndex() + 1, std::move(ATail));
  run->SetLength(ASplitOffset);
  tail->InheritStyleAndFormattingFromCore(run, false);
  table->OnRunSplit(table, ParagraphIndex(), RunIndex(), ASplitOffset);
  table->ApplyChanges(TdxDocumentModelChangeType::SplitRun, RunIndex(), RunIndex() + 1);
  DocumentModel()->ResetMerging();
}

void TdxTextRunBaseHistoryItem::JoinTail(int32_t ASplitOffset) {
  TdxSimplePieceTable* table = PieceTable();
  TdxTextRunBase* run = Runs()->GetItem(RunIndex());
  // The tail is freed however the steps below end.
  std::unique_ptr<TdxTextRunBase> tail = Runs()->Extract(RunIndex() + 1);
  // Adds lengths only, so the tail's characters must directly follow the run's in the text buffer;
  // ASplitOffset merely goes into the notification.
  run->SetLength(run->Length() + tail->Length());
  table->OnRunJoined(table, ParagraphIndex(), RunIndex(), ASplitOffset, tail->Length());
  table->ApplyChanges(TdxDocumentModelChangeType::JoinRun, RunIndex(), RunIndex());
  DocumentModel()->ResetMerging();
}

void TdxTextRunSplitHistoryItem::RedoCore() {
  TdxTextRun* run = AsTextRun(Runs()->GetItem(RunIndex()));
  // A tail of the run's own kind.
  SplitOffTail(FSplitOffset, run->CreateRun(run->Paragraph(), run->StartIndex() + FSplitOffset,
                                            run->Length() - FSplitOffset));
}

void TdxTextRunSplitHistoryItem::UndoCore() {
  JoinTail(FSplitOffset);
}

void TdxTextRunsJoinedHistoryItem::RedoCore() {
  TdxTextRun* first = AsTextRun(Runs()->GetItem(RunIndex()));
  // Called for its check alone: both runs must be text runs before either is touched.
  AsTextRun(Runs()->GetItem(RunIndex() + 1));
  // Joining lengths 4 and 6 stores 4, which undo needs to cut the run of 10 at the same place.
  FSplitOffset = first->Length();
  JoinTail(FSplitOffset);
}

void TdxTextRunsJoinedHistoryItem::UndoCore() {
  // A join is undone with a plain text run.
  TdxTextRunBase* first = Runs()->GetItem(RunIndex());
  SplitOffTail(FSplitOffset,
               std::make_unique<TdxTextRun>(first->Paragraph(), first->StartIndex() + FSplitOffset,
                                            first->Length() - FSplitOffset));
}

// ---- Runs deleted ----

TdxSimpleTextRunsDeletedHistoryItem::~TdxSimpleTextRunsDeletedHistoryItem() = default;

void TdxSimpleTextRunsDeletedHistoryItem::RedoCore() {
  TdxSimplePieceTable* table = PieceTable();
  DocumentModel()->ResetMerging();
  // A model built for export keeps no runs, skips the BeforeRunsDeleted hook and draws no ids
  // here, so its deletion cannot be undone.
  const bool keep = !DocumentModel()->ModelForExport();
  FRunsRetained = keep;
  if (keep) {
    BeforeRunsDeleted();
    FDeletedRuns.clear();
    FDeltaLength = 0;
    // One id per run, drawn at the first deletion and reused by later redos; entry k belongs to
    // the run at RunIndex + k.
    if (FNotificationIds.empty())
      for (int32_t k = 0; k < FDeletedRunCount; ++k)
        FNotificationIds.push_back(DocumentModel()->History()->GetNotificationId());
  }
  // Goes from the back, so the indexes still to be visited stay valid. With RunIndex 5 and three
  // runs the order is 7, 6, 5, and FDeletedRuns then ends with run 5, which undo pops first.
  for (int32_t i = RunIndex() + FDeletedRunCount - 1; i >= RunIndex(); --i) {
    TdxTextRunBase* run = Runs()->GetItem(i);
    const int32_t length = run->Length();
    run->BeforeRunRemoved();
    if (keep) {
      FDeltaLength += length;
      FDeletedRuns.push_back(Runs()->Extract(i));
    } else
      Runs()->Delete(i);
    const int32_t id = FNotificationIds.empty() ? 0 : FNotificationIds[size_t(i - RunIndex())];
    table->OnRunRemoved(table, ParagraphIndex(), i, length, id);
  }
}

void TdxSimpleTextRunsDeletedHistoryItem::UndoCore() {
  // Also stops a second undo without a redo in between, because the flag is cleared once the runs
  // are back and the list is empty.
  if (!FRunsRetained)
    RaiseInternalError();
  TdxSimplePieceTable* table = PieceTable();
  for (int32_t i = RunIndex(); i < RunIndex() + FDeletedRunCount; ++i) {
    std::unique_ptr<TdxTextRunBase> run = std::move(FDeletedRuns.back());
    FDeletedRuns.pop_back();
    TdxTextRunBase* restored = run.get();
    const int32_t length = restored->Length();
    Runs()->Insert(i, std::move(run));
    table->OnRunInserted(table, ParagraphIndex(), i, length,
                         FNotificationIds[size_t(i - RunIndex())]);
    restored->AfterRunInserted();
  }
  FRunsRetained = false;
  AfterRunsRestored();
}

// ---- Paragraph inserted ----

TdxParagraphInsertedBaseHistoryItem::~TdxParagraphInsertedBaseHistoryItem() = default;

// The paragraph object is created once, before the first RedoCore. Undo stores that same object
// back in FNewParagraph, so a redo reinserts it and raw pointers held by later items, such as a
// merge, stay valid.
void TdxParagraphInsertedBaseHistoryItem::Execute() {
  FNewParagraph = PieceTable()->CreateParagraph();
  TdxParagraphBaseHistoryItem::Execute();
}

// A paragraph at log position 20 with length 10 and first run 3 has its new mark as run 4 at
// position 24. The new paragraph takes position 20, length 24 - 20 + 1 = 5 and runs 3 to 4; the
// old one keeps length 5, moves to position 25 and begins with run 5.
void TdxParagraphInsertedBaseHistoryItem::RedoCore() {
  TdxSimplePieceTable* table = PieceTable();
  TdxSimpleParagraph* old = table->Paragraphs()->GetItem(ParagraphIndex());
  const int32_t section = table->LookupSectionIndexByParagraphIndex(ParagraphIndex());
  TdxSimpleParagraph* created = FNewParagraph.get();
  created->SetParagraphStyleIndexCore(old->ParagraphStyleIndex());
  const int32_t mark = FParagraphMarkRunIndex;
  const int32_t first = old->FirstRunIndex();
  const int32_t position = old->LogPosition();
  created->SetLength(FLogPosition - position + 1);
  old->SetRelativeFirstRunIndex(mark + 1);
  old->SetLength(old->Length() - created->Length());
  old->ShiftLogPosition(created->Length());
  // The new paragraph goes in at the old one's index and pushes it to ParagraphIndex + 1, where
  // undo looks for it.
  InsertParagraph(table, ParagraphIndex(), FNewParagraph);
  created->SetRelativeFirstRunIndex(first);
  created->SetRelativeLastRunIndex(mark);
  created->SetRelativeLogPosition(position);
  // Walks back from the mark and stops at the first run of another paragraph; the runs after the
  // mark stay with the old object.
  for (int32_t i = mark; i >= 0 && Runs()->GetItem(i)->Paragraph() == old; --i)
    Runs()->GetItem(i)->SetParagraph(created);
  FNotificationId = DrawNotificationId(FNotificationId);
  table->OnParagraphInserted(table, section, ParagraphIndex(), mark + 1, GetCell(), false,
                             ParagraphIndex(), FNotificationId);
  created->InheritStyleAndFormattingFromCore(old);
}

void TdxParagraphInsertedBaseHistoryItem::UndoCore() {
  TdxSimplePieceTable* table = PieceTable();
  TdxSimpleParagraph* old = table->Paragraphs()->GetItem(ParagraphIndex() + 1);
  const int32_t section = table->LookupSectionIndexByParagraphIndex(ParagraphIndex());
  TdxSimpleParagraph* created = table->Paragraphs()->GetItem(ParagraphIndex());
  const int32_t tailFirstRun = old->FirstRunIndex();
  old->SetRelativeFirstRunIndex(created->FirstRunIndex());
  old->SetLength(old->Length() + created->Length());
  old->SetRelativeLogPosition(created->LogPosition());
  // Hands the head's runs back before the new paragraph leaves, so that none of them points at a
  // paragraph outside the collection.
  for (int32_t i = created->LastRunIndex(); i >= 0 && Runs()->GetItem(i)->Paragraph() == created;
       --i)
    Runs()->GetItem(i)->SetParagraph(old);
  table->OnParagraphRemoved(table, section, ParagraphIndex(), tailFirstRun, FNotificationId);
  FNewParagraph = RemoveParagraph(table, ParagraphIndex());
}

// ---- Paragraphs deleted ----

TdxParagraphsDeletedHistoryItem::~TdxParagraphsDeletedHistoryItem() = default;

void TdxParagraphsDeletedHistoryItem::RedoCore() {
  TdxSimplePieceTable* table = PieceTable();
  FDeletedParagraphs.clear();
  if (FNotificationIds.empty())
    for (int32_t k = 0; k < FDeletedParagraphsCount; ++k)
      FNotificationIds.push_back(DocumentModel()->History()->GetNotificationId());
  // Back to front, as with runs: for index 2 and count 3 the order is 4, 3, 2, and undo pops them
  // as 2, 3, 4.
  for (int32_t i = ParagraphIndex() + FDeletedParagraphsCount - 1; i >= ParagraphIndex(); --i) {
    TdxSimpleParagraph* paragraph = table->Paragraphs()->GetItem(i);
    // Read while the paragraph is still in the collection; AfterRemove receives them once it is
    // out.
    const int32_t first = paragraph->FirstRunIndex();
    const int32_t last = paragraph->LastRunIndex();
    const int32_t position = paragraph->LogPosition();
    table->OnParagraphRemoved(table, SectionIndex(), i, first,
                              FNotificationIds[size_t(i - ParagraphIndex())]);
    FDeletedParagraphs.push_back(RemoveParagraph(table, i));
    paragraph->AfterRemove(first, last, position);
    DocumentModel()->NotifyNumberingListParagraphRemoved(paragraph->GetOwnNumberingListIndex());
  }
}

void TdxParagraphsDeletedHistoryItem::UndoCore() {
  TdxSimplePieceTable* table = PieceTable();
  for (int32_t i = ParagraphIndex(); i < ParagraphIndex() + FDeletedParagraphsCount; ++i) {
    std::unique_ptr<TdxSimpleParagraph> owned = std::move(FDeletedParagraphs.back());
    FDeletedParagraphs.pop_back();
    TdxSimpleParagraph* paragraph = owned.get();
    InsertParagraph(table, i, owned);
    paragraph->AfterUndoRemove();
    table->OnParagraphInserted(table, SectionIndex(), i, paragraph->FirstRunIndex(), GetCell(),
                               false, i, FNotificationIds[size_t(i - ParagraphIndex())]);
    DocumentModel()->NotifyNumberingListParagraphAdded(paragraph->GetOwnNumberingListIndex());
  }
}

// ---- Paragraphs merged ----

TdxMergeParagraphsHistoryItem::~TdxMergeParagraphsHistoryItem() = default;

// The range is read at the call: the start paragraph's own runs in redo, where it has not grown
// yet, but the merged range in undo, so the end paragraph's runs are reset there as well.
void TdxMergeParagraphsHistoryItem::ResetStartRunsFormatting() {
  for (int32_t i = FStartParagraph->FirstRunIndex(); i <= FStartParagraph->LastRunIndex(); ++i)
    Runs()->GetItem(i)->ResetMergedCharacterFormattingIndex();
}

void TdxMergeParagraphsHistoryItem::RedoCore() {
  TdxSimplePieceTable* table = PieceTable();
  // The number of runs that move, by which undo finds the boundary again. With start runs 3 to 5
  // of length 8 and end runs 6 to 8 of length 7 it is 3, and the start paragraph ends up with runs
  // 3 to 8 and length 15.
  FIndex = FEndParagraph->LastRunIndex() - FEndParagraph->FirstRunIndex() + 1;
  for (int32_t i = FEndParagraph->FirstRunIndex(); i <= FEndParagraph->LastRunIndex(); ++i) {
    TdxTextRunBase* run = Runs()->GetItem(i);
    run->SetParagraph(FStartParagraph);
    FStartParagraph->SetLength(FStartParagraph->Length() + run->Length());
  }
  if (!FUseFirstParagraphStyle) {
    FParagraphStyleIndex = FStartParagraph->ParagraphStyleIndex();
    FStartParagraph->SetParagraphStyleIndexCore(FEndParagraph->ParagraphStyleIndex());
    ResetStartRunsFormatting();
  }
  FStartParagraph->SetRelativeLastRunIndex(FEndParagraph->LastRunIndex());
  const int32_t section = table->LookupSectionIndexByParagraphIndex(FEndParagraph->Index());
  FNotificationId = DrawNotificationId(FNotificationId);
  table->OnParagraphMerged(table, section, FEndParagraph->Index(), FEndParagraph->FirstRunIndex(),
                           FNotificationId);
  FEndParagraphIndex = FEndParagraph->Index();
  const int32_t first = FEndParagraph->FirstRunIndex();
  const int32_t last = FEndParagraph->LastRunIndex();
  const int32_t position = FEndParagraph->LogPosition();
  // FEndParagraph keeps pointing at the object, which FOwnedEndParagraph now holds; its own length
  // is not changed here, so undo need not restore it.
  FOwnedEndParagraph = RemoveParagraph(table, FEndParagraphIndex);
  FEndParagraph->AfterRemove(first, last, position);
}

void TdxMergeParagraphsHistoryItem::UndoCore() {
  TdxSimplePieceTable* table = PieceTable();
  InsertParagraph(table, FEndParagraphIndex, FOwnedEndParagraph);
  FEndParagraph->AfterUndoRemove();
  const int32_t section = table->LookupSectionIndexByParagraphIndex(FEndParagraph->Index() - 1);
  table->OnParagraphInserted(table, section, FEndParagraph->Index(), FEndParagraph->FirstRunIndex(),
                             GetCell(), true, FEndParagraph->Index(), FNotificationId);
  if (!FUseFirstParagraphStyle) {
    // The start paragraph still has the style taken over in the redo, so it must be read before
    // the saved one is put back.
    FEndParagraph->SetParagraphStyleIndexCore(FStartParagraph->ParagraphStyleIndex());
    FStartParagraph->SetParagraphStyleIndexCore(FParagraphStyleIndex);
    ResetStartRunsFormatting();
  }
  const int32_t last = FStartParagraph->LastRunIndex();
  // In the example, runs 8, 7 and 6 go back to the end paragraph, the length drops from 15 to 8,
  // and the last run becomes 8 - 3 = 5.
  for (int32_t k = last; k >= last - FIndex + 1; --k) {
    TdxTextRunBase* run = Runs()->GetItem(k);
    run->SetParagraph(FEndParagraph);
    FStartParagraph->SetLength(FStartParagraph->Length() - run->Length());
  }
  FStartParagraph->SetRelativeLastRunIndex(last - FIndex);
}

// ---- TdxInsertHyperlinkInfoHistoryItem ----

TdxInsertHyperlinkInfoHistoryItem::~TdxInsertHyperlinkInfoHistoryItem() = default;

void TdxInsertHyperlinkInfoHistoryItem::SetHyperlinkInfo(std::unique_ptr<TdxHyperlinkInfo> AValue) {
  FHyperlinkInfo = AValue.get();
  FOwnedHyperlinkInfo = std::move(AValue);
}

void TdxInsertHyperlinkInfoHistoryItem::RedoCore() {
  TdxHyperlinkInfoCollection* infos = PieceTable()->HyperlinkInfos();
  // The first redo passes ownership on; later ones pass the raw pointer, which relies on the
  // collection still owning the info after undo has unmapped it.
  if (FOwnedHyperlinkInfo)
    infos->Add(FFieldIndex, std::move(FOwnedHyperlinkInfo));
  else
    infos->Add(FFieldIndex, FHyperlinkInfo);
  DocumentModel()->RaiseHyperlinkInfoInserted(PieceTable(), FFieldIndex);
}

void TdxInsertHyperlinkInfoHistoryItem::UndoCore() {
  // Unmapping, not mapping to nil: the index must be free for the redo.
  PieceTable()->HyperlinkInfos()->Remove(FFieldIndex);
  DocumentModel()->RaiseHyperlinkInfoDeleted(PieceTable(), FFieldIndex);
}

} // namespace zendrel
