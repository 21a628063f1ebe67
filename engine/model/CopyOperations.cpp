/*
 * Copies a range of a source piece table to the target position held by a shared copy manager. The
 * section operation walks the range section by section and hands the content of each to a
 * paragraph operation, which copies paragraph by paragraph and run by run. Both plug into the
 * selection-based base class, whose hooks take the first, middle and last parent of the range.
 * Tables follow the paragraphs they refer to, then come the fields, then the bookmarks, and copied
 * fields are updated last. Splits that the walk makes in the source are taken back when the
 * operation ends.
 */
#include "engine/model/CopyOperations.h"

#include <algorithm>
#include <typeinfo>

#include "engine/base/Exceptions.h"
#include "engine/fields/CopyFieldsOperation.h"
#include "engine/fields/Field.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/Bookmark.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DeleteParagraphOperation.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/DocumentVariableForwarder.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/TableCopyHelper.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/UpdateScope.h"

namespace zendrel {

namespace {

TdxDocumentCapabilitiesOptions* CapabilitiesOf(TdxDocumentModel* AModel) {
  return AModel->DocumentCapabilities();
}

// Closes a batch update of a model however the step ends.
using TUpdateScope = UpdateScope<TdxCustomDocumentModel>;

} // namespace

// ---- TdxCopyOperationBase ------------------------------------------------------

TdxCopyOperationBase::TdxCopyOperationBase(TdxDocumentModelCopyManager* ACopyManager)
    : TdxSelectionBasedOperation(ACopyManager ? ACopyManager->SourcePieceTable() : nullptr),
      FCopyManager(ACopyManager) {
  // The initialiser list runs before this check, which is why it tests the manager for null
  // itself.
  if (!ACopyManager)
    RaiseArgumentNil(u"ACopyManager");
}

TdxCopyOperationBase::~TdxCopyOperationBase() = default;

TdxDocumentModel* TdxCopyOperationBase::SourceModel() const {
  return FCopyManager->SourceModel();
}

TdxDocumentModel* TdxCopyOperationBase::TargetModel() const {
  return FCopyManager->TargetModel();
}

TdxPieceTable* TdxCopyOperationBase::SourcePieceTable() const {
  return FCopyManager->SourcePieceTable();
}

TdxPieceTable* TdxCopyOperationBase::TargetPieceTable() const {
  return FCopyManager->TargetPieceTable();
}

// A reference to the manager's own position, even from a const method: moving it here moves it for
// every operation that shares the manager.
TdxDocumentModelPosition& TdxCopyOperationBase::TargetPosition() const {
  return FCopyManager->TargetPosition();
}

void TdxCopyOperationBase::BeginOperation() {
  TdxDocumentModel* source = SourceModel();
  // Paired with the EndSuppressPerformLayout in EndOperation; one without the other leaves the
  // source's layout suppression unbalanced.
  source->BeginSuppressPerformLayout();
  // Execute opened a transaction on the source: a history that keeps its
  // items there lets the walk take back exactly its own splits. A history
  // without undo keeps nothing to take back; the split runs are joined
  // again instead.
  TdxDocumentHistory* history = source->History();
  FHistoryKeepsItems =
      history->Transaction() != nullptr && dynamic_cast<TdxEmptyHistory*>(history) == nullptr;
  // Marks where the walk's own items will begin in the transaction, so that EndOperation leaves
  // earlier items alone.
  FTransactionItemCountBeforeExecute = FHistoryKeepsItems ? history->Transaction()->Count() : 0;
}

void TdxCopyOperationBase::EndOperation() {
  TdxDocumentModel* source = SourceModel();
  // Set up before any other work because the method has two ways out, and an Undo or a join may
  // also throw.
  ScopeClose endSuppress([source] { source->EndSuppressPerformLayout(); });
  TdxDocumentHistory* history = source->History();
  if (FHistoryKeepsItems && history->Transaction()) {
    TdxCompositeHistoryItem* transaction = history->Transaction();
    // Runs from the newest item down, since undo has to reverse the order of the edits and
    // deleting item i leaves the lower indexes valid. With 5 items before the walk and 8 now, it
    // visits 7, 6 and 5.
    for (int32_t i = transaction->Count() - 1; i >= FTransactionItemCountBeforeExecute; --i) {
      TdxHistoryItem* item = transaction->GetItem(i);
      // The transaction can also hold changes of other piece tables, such as a target within the
      // same model. Those are not splits of the source and must stay.
      if (item->PieceTable() != SourcePieceTable())
        continue;
      item->Undo();
      // An undone item may not remain in the transaction, or a later undo would reverse the same
      // split a second time.
      transaction->Items().Delete(i);
    }
    return;
  }
  // Without undo: the runs split at the ends of the range are joined again,
  // the later end first so that the earlier position stays valid.
  TdxPieceTable* pieceTable = SourcePieceTable();
  for (auto it = FSplitLogPositions.rbegin(); it != FSplitLogPositions.rend(); ++it) {
    // Looked up afresh for each stored position, because a join changes the run indexes behind it.
    const TdxDocumentModelPosition position =
        TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, *it);
    // Joins only where a run now starts, which shows that the split took place. If a run covering
    // 0 to 9 was split at 5, position 5 starts the second half and the join begins with the run
    // before it. A position still inside a run was never split.
    if (position.RunIndex() > 0 && position.LogPosition() == position.RunStartLogPosition())
      pieceTable->JoinTextRuns(position.ParagraphIndex(), position.RunIndex() - 1);
  }
}

bool TdxCopyOperationBase::Execute(int32_t AStartLogPosition, int32_t ALength,
                                   bool ADocumentLastParagraphSelected) {
  // Where the walk will split a run of the source: at an end of the range
  // that lies inside a run.
  FSplitLogPositions.clear();
  if (ALength > 0) {
    TdxPieceTable* pieceTable = SourcePieceTable();
    const int32_t documentEnd = pieceTable->DocumentEndLogPosition();
    // Both ends are tested: a start of 3 and a length of 4 give positions 3 and 7. The start is
    // stored first, and EndOperation relies on that order when it goes through the list backwards.
    for (int32_t position : {AStartLogPosition, AStartLogPosition + ALength}) {
      // Position 0 can't lie inside a run, and one past the document's end has no run to find.
      if (position <= 0 || position > documentEnd)
        continue;
      const TdxDocumentModelPosition found =
          TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(pieceTable, position);
      // A position already on a run boundary is left out. Otherwise EndOperation would join two
      // runs that were separate before the copy.
      if (found.LogPosition() != found.RunStartLogPosition())
        FSplitLogPositions.push_back(position);
    }
  }
  return TdxSelectionBasedOperation::Execute(AStartLogPosition, ALength,
                                             ADocumentLastParagraphSelected);
}

// ---- TdxCopyParagraphOperation ---------------------------------------------------

bool TdxCopyParagraphOperation::ExecuteCore(const TdxRunInfo& AInfo, bool) {
  // Groups all edits that this walk makes in the target into one history transaction, closed when
  // the method is left.
  TdxHistoryTransaction transaction(TargetModel()->History());
  return TdxSelectionBasedOperation::ExecuteCore(AInfo, false);
}

bool TdxCopyParagraphOperation::EndsWithParentMark(const TdxRunInfo& AInfo) {
  return dynamic_cast<TdxParagraphRun*>(
             SourcePieceTable()->Runs()->GetItem(AInfo.End().RunIndex())) != nullptr;
}

// True only for a part of a single paragraph. For a paragraph with runs 4 to 7, the range 4 to 6
// counts as content, while 4 to 7 is the whole paragraph and is copied as a parent, with its
// properties and mark.
bool TdxCopyParagraphOperation::ShouldProcessContentInSameParent(const TdxRunInfo& AInfo) {
  const int32_t paragraphIndex = AInfo.Start().ParagraphIndex();
  if (paragraphIndex != AInfo.End().ParagraphIndex())
    return false;
  TdxSimpleParagraph* paragraph = SourcePieceTable()->Paragraphs()->GetItem(paragraphIndex);
  return !(AInfo.Start().RunIndex() == paragraph->FirstRunIndex() &&
           AInfo.End().RunIndex() == paragraph->LastRunIndex());
}

void TdxCopyParagraphOperation::ProcessParentEnd(const TdxRunInfo& AInfo, bool) {
  CopyParagraphCore(AInfo.Start().RunIndex(), AInfo.End().ParagraphIndex());
}

void TdxCopyParagraphOperation::ProcessContentInsideParent(const TdxRunInfo& AInfo, bool, bool) {
  CopyRuns(AInfo.Start().RunIndex(), AInfo.End().RunIndex());
  TdxSimpleParagraph* paragraph =
      SourcePieceTable()->Paragraphs()->GetItem(AInfo.Start().ParagraphIndex());
  // Only a part that includes the paragraph's beginning brings the numbering along. Text taken
  // from the middle leaves the target paragraph's numbering as it is.
  if (AInfo.Start().RunIndex() == paragraph->FirstRunIndex())
    CopyOwnNumbering(AInfo.Start().ParagraphIndex());
}

void TdxCopyParagraphOperation::CopyOwnNumbering(int32_t AParagraphIndex) {
  auto paragraph =
      static_cast<TdxParagraph*>(SourcePieceTable()->Paragraphs()->GetItem(AParagraphIndex));
  // Decides whether the paragraph's numbering is its own. Numbering that comes with the paragraph
  // style needs no copy here, as it follows the style.
  const bool ownNumbering =
      paragraph->IsInNonStyleList() || paragraph->GetOwnNumberingListIndex() == -2;
  if (!ownNumbering || CopyManager()->ParagraphNumerationCopyOptions() !=
                           TdxParagraphNumerationCopyOptions::CopyAlways)
    return;
  auto target = static_cast<TdxParagraph*>(
      TargetPieceTable()->Paragraphs()->GetItem(TargetPosition().ParagraphIndex()));
  paragraph->CopyNumberingListProperties(target);
}

// Returns how many paragraphs are left for the later steps. For paragraphs 2 to 5, a start at the
// first run of 2 copies nothing yet and returns 4; a start further in copies the rest of 2 and
// returns 3.
int32_t TdxCopyParagraphOperation::ProcessFirstParent(const TdxRunInfo& AInfo, bool) {
  const int32_t start = AInfo.Start().ParagraphIndex();
  const int32_t end = AInfo.End().ParagraphIndex();
  TdxSimpleParagraph* paragraph = SourcePieceTable()->Paragraphs()->GetItem(start);
  if (AInfo.Start().RunIndex() == paragraph->FirstRunIndex())
    return end - start + 1;
  CopyParagraphCore(AInfo.Start().RunIndex(), start);
  return end - start;
}

// Puts an empty paragraph mark in front of the content to come. The mark is one character in one
// run of one paragraph, so each part of the target position is moved on by one to keep the parts
// consistent.
void TdxCopyParagraphOperation::InsertParagraphBeforeTable() {
  TdxDocumentModelPosition& position = TargetPosition();
  TargetPieceTable()->InsertParagraph(position.LogPosition(), false);
  TdxTableCopyHelper* helper = CopyManager()->TableCopyHelper();
  // The tables are built from this paragraph index on, so it has to skip the inserted paragraph
  // too.
  helper->SetTargetStartParagraphIndex(helper->TargetStartParagraphIndex() + 1);
  // Read by the section operation's ExecuteCore, which shifts its saved start position to match.
  CopyManager()->SetParagraphWasInsertedBeforeTable(true);
  TargetModel()->ResetMerging();
  position.SetParagraphIndex(position.ParagraphIndex() + 1);
  position.SetLogPosition(position.LogPosition() + 1);
  position.SetRunStartLogPosition(position.RunStartLogPosition() + 1);
  position.SetRunIndex(position.RunIndex() + 1);
}

bool TdxCopyParagraphOperation::ProcessMiddleParents(const TdxRunInfo& AInfo, int32_t ACount,
                                                     bool) {
  TdxSimpleParagraph* startParagraph =
      SourcePieceTable()->Paragraphs()->GetItem(AInfo.Start().ParagraphIndex());
  // True when the position is not at the very start of its paragraph, so that text of the target
  // stands before it.
  const bool targetInsideParagraph =
      TargetPosition().LogPosition() !=
      TargetPieceTable()->Paragraphs()->GetItem(TargetPosition().ParagraphIndex())->LogPosition();
  // A table cell holds whole paragraphs. Content from a cell pasted into the middle of a paragraph
  // would pull the text before it into the table, so that text is closed off with a mark first.
  if ((startParagraph->IsInCell() && targetInsideParagraph) || IsMergingTableCell())
    InsertParagraphBeforeTable();
  const int32_t end = AInfo.End().ParagraphIndex();
  TdxSimpleParagraph* endParagraph = SourcePieceTable()->Paragraphs()->GetItem(end);
  // Tells whether the last paragraph is covered up to its mark. With an end of 5 and a count of 4,
  // a full cover copies 2 to 5 and returns false; otherwise 2 to 4 are copied and true leaves
  // paragraph 5 to ProcessLastParent.
  if (AInfo.End().RunIndex() == endParagraph->LastRunIndex()) {
    CopyParagraphs(end - ACount + 1, end);
    if (IsMergingTableCell()) {
      // When a cell is being merged, one paragraph mark at the target position is surplus after
      // the copy. It can be the last one of its cell, which the deletion takes only with the
      // permission set here.
      TdxDeleteParagraphOperation deletion(TargetPieceTable());
      deletion.SetAllowedDeleteLastParagraphInTableCell(true);
      deletion.Execute(TargetPosition().LogPosition(), 1, false);
    }
    return false;
  }
  CopyParagraphs(end - ACount + 1, end - 1);
  return true;
}

// Handles a last paragraph that is copied without its mark. No paragraph is inserted: the runs
// join the target paragraph at the current position, which also receives the source's style and
// numbering. The 0 returned says that nothing is left.
int32_t TdxCopyParagraphOperation::ProcessLastParent(const TdxRunInfo& AInfo, bool) {
  const int32_t end = AInfo.End().ParagraphIndex();
  auto source = static_cast<TdxParagraph*>(SourcePieceTable()->Paragraphs()->GetItem(end));
  TdxSimpleParagraph* target =
      TargetPieceTable()->Paragraphs()->GetItem(TargetPosition().ParagraphIndex());
  // The paragraph takes the source's style; the style itself stays as the
  // target defines it, so that other paragraphs of that style keep their
  // look.
  if (CapabilitiesOf(TargetModel())->ParagraphStyleAllowed())
    target->SetParagraphStyleIndex(CopyManager()->CopiedStyleIndex(source->ParagraphStyle()));
  CopyRuns(source->FirstRunIndex(), AInfo.End().RunIndex());
  const bool ownNumbering = source->IsInNonStyleList() || source->GetOwnNumberingListIndex() == -2;
  if (ownNumbering && CopyManager()->ParagraphNumerationCopyOptions() ==
                          TdxParagraphNumerationCopyOptions::CopyAlways) {
    // Looked up again at the current position, since copying the runs has changed the target in
    // the meantime.
    auto targetParagraph = static_cast<TdxParagraph*>(
        TargetPieceTable()->Paragraphs()->GetItem(TargetPosition().ParagraphIndex()));
    source->CopyNumberingListProperties(targetParagraph);
  }
  return 0;
}

// Copies one paragraph from the given run up to its mark. The target paragraph is made first, its
// mark is formatted next, and the text is then filled in before the mark. A start run after the
// paragraph's first one leaves out the text before it.
void TdxCopyParagraphOperation::CopyParagraphCore(int32_t AStartRunIndex, int32_t AParagraphIndex) {
  auto source =
      static_cast<TdxParagraph*>(SourcePieceTable()->Paragraphs()->GetItem(AParagraphIndex));
  TdxDocumentModel* targetModel = TargetModel();
  TdxDocumentCapabilitiesOptions* capabilities = CapabilitiesOf(targetModel);
  TdxParagraph* target = source->Copy(CopyManager());
  TdxTextRunBase* sourceMark = SourcePieceTable()->Runs()->GetItem(source->LastRunIndex());
  TdxTextRunBase* targetMark = nullptr;
  // Without paragraphs in the target there is no mark of its own to format, so the mark pointer
  // stays null and is not used below.
  if (capabilities->ParagraphsAllowed()) {
    targetMark = TargetPieceTable()->Runs()->GetItem(target->LastRunIndex());
    if (capabilities->CharacterFormattingAllowed())
      CopyManager()->CopyFormatting(*sourceMark->CharacterProperties(),
                                    *targetMark->CharacterProperties());
    if (capabilities->CharacterStyleAllowed())
      targetMark->SetCharacterStyleIndex(
          CopyManager()->CopiedStyleIndex(sourceMark->CharacterStyle()));
  }
  // The last run is the mark, which is already dealt with. In an empty paragraph with the single
  // run 8 the range is 8 to 7, and CopyRuns has nothing to do.
  CopyRuns(AStartRunIndex, source->LastRunIndex() - 1);
  if (!capabilities->ParagraphsAllowed()) {
    // A target without paragraphs keeps the words apart with a space.
    TdxDocumentModelPosition& position = TargetPosition();
    TargetPieceTable()->InsertText(position.LogPosition(), u" ", false);
    targetModel->ResetMerging();
    // The space is one character in one run, so the log position and the run index move by one
    // while the paragraph index stays.
    position.SetLogPosition(position.LogPosition() + 1);
    position.SetRunStartLogPosition(position.RunStartLogPosition() + 1);
    position.SetRunIndex(position.RunIndex() + 1);
    return;
  }
  target = static_cast<TdxParagraph*>(
      TargetPieceTable()->Paragraphs()->GetItem(TargetPosition().ParagraphIndex()));
  // Called last, once the mark is formatted and the runs are in place. The branch without
  // paragraphs returns before this and moves the position itself.
  CopyManager()->OnTargetParagraphInserted(source, target, sourceMark, targetMark);
}

void TdxCopyParagraphOperation::CopyParagraphs(int32_t AFirst, int32_t ALast) {
  const bool release = CopyManager()->ReleasesLoadHistory();
  // Whatever comes after the paragraphs (tables, fields, bookmarks, the
  // next sections) finds the source by paragraph, field and log position,
  // never through a run of a paragraph already copied.
  const bool consume = CopyManager()->ReleasesCopiedSource() && SourcePieceTable()->IsMain();
  for (int32_t i = AFirst; i <= ALast; ++i) {
    CopyParagraphCore(SourcePieceTable()->Paragraphs()->GetItem(i)->FirstRunIndex(), i);
    // Released only after its copy is complete. The loop goes upwards, so it does not come back to
    // a released paragraph.
    if (consume)
      CopyManager()->ReleaseCopiedSourceParagraph(i);
    // Between two paragraphs no edit of the target is under way: what its
    // history kept of the copy so far can go. It goes after every
    // paragraph, while the items are still in the cache and their memory
    // serves the next paragraph's.
    if (release)
      TargetModel()->ReleaseSetContentHistoryItems();
  }
}

namespace {

// A load's copy into the cleared document appends a plain text run whose
// formatting and style it met before straight at the end of its paragraph:
// the text goes to the buffer and the run, formatted before it joins the
// runs, is announced to the structure alone. The editing path would add an
// undo item the load drops, give the run its neighbour's formatting only to
// replace it, look the formatting up again and report each run as changed
// content, where the document is announced as a whole when its content is
// set. Nil for any other run, and for the first of each formatting: those
// take the editing path, which records what the next ones reuse.
TdxTextRunBase* AppendKnownTextRun(TdxDocumentModelCopyManager& AManager, TdxTextRunBase* ASource) {
  // Compares the exact class: a dynamic_cast would also accept classes derived from the text run,
  // and these would then be copied as plain text. Properties in the middle of an update also go
  // the editing path.
  if (typeid(*ASource) != typeid(TdxTextRun) || ASource->CharacterProperties()->IsUpdateLocked())
    return nullptr;
  TdxCustomDocumentCapabilitiesOptions* capabilities =
      AManager.TargetModel()->DocumentCapabilities();
  TdxCharacterStyle* style = ASource->CharacterStyle();
  // A negative index means that this formatting has not been copied into the target yet. The
  // editing path then handles the run.
  const int32_t formatting =
      AManager.CopiedCharacterFormattingIndex(ASource->CharacterProperties()->GetIndex());
  if (!capabilities || !capabilities->CharacterFormattingAllowed() ||
      !capabilities->CharacterStyleAllowed() || !style || formatting < 0 || ASource->Length() <= 0)
    return nullptr;
  auto target = static_cast<TdxPieceTable*>(AManager.TargetPieceTable());
  const TdxDocumentModelPosition& position = AManager.TargetPosition();
  const int32_t paragraphIndex = position.ParagraphIndex();
  if (paragraphIndex < 0 || paragraphIndex >= target->Paragraphs()->Count())
    return nullptr;
  TdxSimpleParagraph* paragraph = target->Paragraphs()->GetItem(paragraphIndex);
  const int32_t runIndex = position.RunIndex();
  // Both checks must hold for a pure append. If the paragraph's mark is run 6, the position has to
  // be at the mark's log position and at run 6; the new run is then inserted as 6 and the mark
  // becomes 7. Any other place could need a run to be split.
  if (position.LogPosition() != paragraph->EndLogPosition() ||
      runIndex != paragraph->LastRunIndex())
    return nullptr;
  const int32_t styleIndex = AManager.CopiedStyleIndex(style);
  String text = ASource->GetTextFast(*AManager.SourcePieceTable()->TextBuffer());
  // A page break means nothing outside the main text: it becomes a line
  // break there.
  if (!target->IsMain())
    std::replace(text.begin(), text.end(), Char(0x000C), Char(0x000B));
  TdxChunkedStringBuilder* buffer = target->TextBuffer();
  // Taken before the append, because the old length is where the new text starts. With 120
  // characters in the buffer, a run of 5 covers 120 to 124.
  const int32_t start = buffer->Length();
  buffer->Append(text);
  // The source's length still fits, as the break replacement above swaps one character for one.
  auto owned = std::make_unique<TdxTextRun>(paragraph, start, ASource->Length());
  owned->SetCharacterStyleIndexCore(styleIndex);
  owned->CharacterProperties()->SetIndexInitial(formatting);
  TdxTextRunBase* run = owned.get();
  target->Runs()->Insert(runIndex, std::move(owned));
  // The target position is not moved here; CopyRuns calls OnTargetRunInserted for runs of either
  // path.
  target->OnRunInserted(target, paragraphIndex, runIndex, ASource->Length(),
                        AManager.TargetModel()->History()->GetNotificationId());
  return run;
}

} // namespace

// Copies the runs AFrom to ATo, both included, and nothing when ATo is smaller. Each run tries the
// quick append only during a load and falls back to the run's own Copy when that returns null.
void TdxCopyParagraphOperation::CopyRuns(int32_t AFrom, int32_t ATo) {
  TdxDocumentModel* targetModel = TargetModel();
  targetModel->ResetMerging();
  TdxTextRunCollection* runs = SourcePieceTable()->Runs();
  const bool load = CopyManager()->ReleasesLoadHistory();
  for (int32_t i = AFrom; i <= ATo; ++i) {
    TdxTextRunBase* source = runs->GetItem(i);
    TdxTextRunBase* target = load ? AppendKnownTextRun(*CopyManager(), source) : nullptr;
    if (!target) {
      target = source->Copy(CopyManager());
      targetModel->ResetMerging();
    }
    CopyManager()->OnTargetRunInserted(source, target);
  }
}

// ---- TdxCopySectionOperation -----------------------------------------------------

TdxCopySectionOperation::TdxCopySectionOperation(TdxDocumentModelCopyManager* ACopyManager)
    : TdxCopyOperationBase(ACopyManager),
      FUpdateFieldOperationType(TdxUpdateFieldOperationType::Copy) {}

TdxCopySectionOperation::~TdxCopySectionOperation() = default;

bool TdxCopySectionOperation::IsMain() const {
  return SourcePieceTable()->IsMain();
}

int32_t TdxCopySectionOperation::SectionIndexOf(int32_t AParagraphIndex) const {
  return SourcePieceTable()->LookupSectionIndexByParagraphIndex(AParagraphIndex);
}

// A section knows its bounds as paragraph indexes of the main text, so the source piece table has
// to be the main one here.
int32_t TdxCopySectionOperation::SectionFirstRun(int32_t ASectionIndex) const {
  TdxSection* section = SourceModel()->Sections()->GetItem(ASectionIndex);
  return SourcePieceTable()->Paragraphs()->GetItem(section->FirstParagraphIndex())->FirstRunIndex();
}

int32_t TdxCopySectionOperation::SectionLastRun(int32_t ASectionIndex) const {
  TdxSection* section = SourceModel()->Sections()->GetItem(ASectionIndex);
  return SourcePieceTable()->Paragraphs()->GetItem(section->LastParagraphIndex())->LastRunIndex();
}

bool TdxCopySectionOperation::ExecuteCore(const TdxRunInfo& AInfo,
                                          bool ADocumentLastParagraphSelected) {
  TdxDocumentModel* source = SourceModel();
  TdxDocumentModel* target = TargetModel();
  // Both models stay in a batch update until the method is left, so the content, tables, fields
  // and bookmarks arrive as one change.
  TUpdateScope sourceUpdate(source);
  TUpdateScope targetUpdate(target);
  // Fields copied into another model ask their variables of the model they
  // came from while they are updated here.
  TdxDocumentVariableForwarder forwarder(source);
  const bool forward = source != target && !source->IntermediateModel();
  if (forward)
    forwarder.Attach(target);
  // Declared after the forwarder and therefore run before the forwarder is destroyed, also when a
  // step below throws.
  ScopeClose detach([&] {
    if (forward)
      forwarder.Detach(target);
  });
  auto fieldsOperation =
      std::make_unique<TdxCopyFieldsOperation>(SourcePieceTable(), TargetPieceTable());
  fieldsOperation->SetAllowCopyWholeFieldResult(FAllowCopyWholeFieldResult);
  fieldsOperation->SetSuppressFieldsUpdate(FSuppressFieldsUpdate);
  fieldsOperation->SetUpdateFieldOperationType(FUpdateFieldOperationType);
  // RecalculateRunInfo adjusts the range to the fields at its ends, so it works on a clone. The
  // walk, the fields and the bookmarks all use this same adjusted range and so agree on what was
  // copied.
  std::unique_ptr<TdxRunInfo> info = AInfo.Clone();
  fieldsOperation->RecalculateRunInfo(*info);
  // A copy, not a reference: it keeps the place where the insertion began, while the manager's
  // position moves on with the content.
  TdxDocumentModelPosition position = TargetPosition();
  const bool result =
      TdxSelectionBasedOperation::ExecuteCore(*info, ADocumentLastParagraphSelected);
  // In both cases an extra mark stands before the content, so its start lies one character and one
  // run later: position 40 in run 12 becomes 41 in run 13. The paragraph index is not adjusted, as
  // the steps below read only the other two.
  if (CopyManager()->ParagraphWasInsertedBeforeTable() || IsMergingTableCell()) {
    position.SetLogPosition(position.LogPosition() + 1);
    position.SetRunIndex(position.RunIndex() + 1);
  }
  // Needs the copied runs in place, because the fields are laid over them from this run index on.
  fieldsOperation->Execute(*info, position.RunIndex());
  if (FShouldCopyBookmarks) {
    // The fields are updated only after the bookmarks exist, since a field's result can refer to a
    // bookmark. When bookmarks are not copied here, the operation is kept instead, and its fields
    // remain without an update until AfterBookmarkCopied is called without an argument.
    std::unique_ptr<TdxCopyBookmarksOperation> bookmarks = CreateCopyBookmarksOperation();
    bookmarks->CopyBookmarksToTargetModel(*info, position);
    AfterBookmarkCopied(fieldsOperation.get());
  } else
    FUnfinishedCopyOperations.push_back(std::move(fieldsOperation));
  if (FixLastParagraph())
    TargetPieceTable()->FixLastParagraph();
  if (FRemoveLeadingPageBreak)
    TargetPieceTable()->Paragraphs()->GetItem(0)->SetPageBreakBefore(false);
  return result;
}

std::unique_ptr<TdxCopyBookmarksOperation> TdxCopySectionOperation::CreateCopyBookmarksOperation() {
  return std::make_unique<TdxCopyBookmarksOperation>(CopyManager());
}

void TdxCopySectionOperation::AfterBookmarkCopied(TdxCopyFieldsOperation* AOperation) {
  AOperation->UpdateCopiedFields();
}

void TdxCopySectionOperation::AfterBookmarkCopied() {
  for (std::unique_ptr<TdxCopyFieldsOperation>& operation : FUnfinishedCopyOperations)
    AfterBookmarkCopied(operation.get());
  // Each kept operation is updated once; clearing the list prevents a second update on the next
  // call.
  FUnfinishedCopyOperations.clear();
}

// True only when the range ends on a section's closing mark. The document's last section ends with
// an ordinary paragraph mark and so gives false, as does any text other than the main one.
bool TdxCopySectionOperation::EndsWithParentMark(const TdxRunInfo& AInfo) {
  if (!IsMain())
    return false;
  const int32_t endRun = AInfo.NormalizedEnd().RunIndex();
  const int32_t section = SectionIndexOf(AInfo.NormalizedEnd().ParagraphIndex());
  return endRun == SectionLastRun(section) &&
         dynamic_cast<TdxSectionRun*>(SourcePieceTable()->Runs()->GetItem(endRun)) != nullptr;
}

bool TdxCopySectionOperation::ShouldProcessContentInSameParent(const TdxRunInfo& AInfo) {
  // Sections divide the main text alone, so a header, a note or a comment is copied as one stretch
  // of content.
  if (!IsMain())
    return true;
  const int32_t section = SectionIndexOf(AInfo.NormalizedStart().ParagraphIndex());
  if (section != SectionIndexOf(AInfo.NormalizedEnd().ParagraphIndex()))
    return false;
  // A range from the section's first run to its last is the whole section and has to bring the
  // section's properties along, so it is not treated as mere content.
  return !(AInfo.NormalizedStart().RunIndex() == SectionFirstRun(section) &&
           AInfo.NormalizedEnd().RunIndex() == SectionLastRun(section));
}

void TdxCopySectionOperation::ProcessRange(int32_t AStart, int32_t AEnd) {
  // [AStart, AEnd] in log positions; the runs are split already.
  if (AEnd < AStart)
    return;
  // Both ends are included, hence the added one: 10 to 14 is a length of 5.
  std::unique_ptr<TdxRunInfo> info =
      SourcePieceTable()->ObtainAffectedRunInfo(AStart, AEnd - AStart + 1);
  ProcessContentInsideParent(*info, true, false);
}

void TdxCopySectionOperation::ProcessParentEnd(const TdxRunInfo& AInfo,
                                               bool ADocumentLastParagraphSelected) {
  if (!IsMain()) {
    ProcessContentInsideParent(AInfo, true, ADocumentLastParagraphSelected);
    return;
  }
  TdxSection* sourceSection =
      SourceModel()->Sections()->GetItem(SectionIndexOf(AInfo.NormalizedStart().ParagraphIndex()));
  // The section is made first, then filled, then reported. The content stops one before the end
  // because the section's mark comes with the section: for a range from 100 to 150, the characters
  // 100 to 149 are copied. If only the mark is selected, the range is empty and ProcessRange
  // returns at once.
  TdxSection* targetSection = sourceSection->Copy(CopyManager(), FSuppressFieldsUpdate);
  ProcessRange(AInfo.NormalizedStart().LogPosition(), AInfo.NormalizedEnd().LogPosition() - 1);
  CopyManager()->OnTargetSectionInserted(sourceSection, targetSection);
}

void TdxCopySectionOperation::ProcessContentInsideParent(const TdxRunInfo& AInfo, bool, bool) {
  TdxTableCopyHelper* helper = CopyManager()->TableCopyHelper();
  // Has to be noted before the paragraphs are copied, as the position moves with them. The
  // paragraph operation may raise it by one when it inserts a mark before a table.
  helper->SetTargetStartParagraphIndex(TargetPosition().ParagraphIndex());
  TdxCopyParagraphOperation operation(CopyManager());
  operation.SetIsMergingTableCell(IsMergingTableCell());
  operation.ExecuteCore(AInfo, false);
  // The cells refer to target paragraphs, so these have to exist before the tables are built over
  // them.
  helper->CopyTables(AInfo);
  if (!FSuppressJoinTables)
    JoinTablesAfterCopy(AInfo);
}

bool TdxCopySectionOperation::ProcessContentSameParent(const TdxRunInfo& AInfo, bool AAllowMerge,
                                                       bool ADocumentLastParagraphSelected) {
  // The second call does work besides answering: it copies the last section's properties when it
  // can. The content then goes straight into the target's last section. A field result's model is
  // tested first and skips that copy.
  if (!SourceModel()->FieldResultModel() &&
      CopyLastSectionProperties(AInfo, ADocumentLastParagraphSelected)) {
    ProcessContentInsideParent(AInfo, AAllowMerge, ADocumentLastParagraphSelected);
    return true;
  }
  return TdxSelectionBasedOperation::ProcessContentSameParent(AInfo, AAllowMerge,
                                                              ADocumentLastParagraphSelected);
}

int32_t TdxCopySectionOperation::ProcessFirstParent(const TdxRunInfo& AInfo,
                                                    bool ADocumentLastParagraphSelected) {
  const int32_t start = SectionIndexOf(AInfo.NormalizedStart().ParagraphIndex());
  const int32_t end = SectionIndexOf(AInfo.NormalizedEnd().ParagraphIndex());
  // Counts as the paragraph operation does: for sections 1 to 3, a start at the first run of 1
  // returns 3, while a later start copies the rest of 1 and returns 2.
  if (AInfo.NormalizedStart().RunIndex() == SectionFirstRun(start))
    return end - start + 1;
  TdxRunInfo first(SourcePieceTable());
  first.Start() = AInfo.NormalizedStart();
  // The end is the position of the section's mark, which ProcessParentEnd leaves out of the
  // content.
  first.End() = TdxDocumentModelPosition::FromRunStart(SourcePieceTable(), SectionLastRun(start));
  ProcessParentEnd(first, ADocumentLastParagraphSelected);
  return end - start;
}

void TdxCopySectionOperation::CopyWholeSections(int32_t AFirst, int32_t ALast) {
  for (int32_t i = AFirst; i <= ALast; ++i) {
    TdxSection* sourceSection = SourceModel()->Sections()->GetItem(i);
    TdxSection* targetSection = sourceSection->Copy(CopyManager(), FSuppressFieldsUpdate);
    const int32_t firstRun = SectionFirstRun(i);
    const int32_t lastRun = SectionLastRun(i);
    // A section whose only run is its mark has no content to copy; just its properties are taken
    // over.
    if (lastRun > firstRun) {
      const int32_t start = SourcePieceTable()->GetRunLogPosition(firstRun);
      const int32_t end = SourcePieceTable()->GetRunLogPosition(lastRun);
      ProcessRange(start, end - 1);
    }
    CopyManager()->OnTargetSectionInserted(sourceSection, targetSection);
  }
}

bool TdxCopySectionOperation::ProcessMiddleParents(const TdxRunInfo& AInfo, int32_t ACount, bool) {
  const int32_t end = SectionIndexOf(AInfo.NormalizedEnd().ParagraphIndex());
  const int32_t endRun = AInfo.NormalizedEnd().RunIndex();
  // The very last run closes the last section without a section mark, so that section is not
  // copied as a whole even when fully selected. With an end of 3 and a count of 2, only section 2
  // is copied here and true leaves section 3 to ProcessLastParent.
  if (endRun != SectionLastRun(end) || endRun == SourcePieceTable()->Runs()->Count() - 1) {
    CopyWholeSections(end - ACount + 1, end - 1);
    return true;
  }
  CopyWholeSections(end - ACount + 1, end);
  return false;
}

int32_t TdxCopySectionOperation::ProcessLastParent(const TdxRunInfo& AInfo,
                                                   bool ADocumentLastParagraphSelected) {
  // The properties are taken over where the conditions allow; the result is ignored because the
  // content is copied in either case.
  CopyLastSectionProperties(AInfo, ADocumentLastParagraphSelected);
  const int32_t end = SectionIndexOf(AInfo.NormalizedEnd().ParagraphIndex());
  const int32_t start = SourcePieceTable()->GetRunLogPosition(SectionFirstRun(end));
  ProcessRange(start, AInfo.NormalizedEnd().LogPosition());
  return 0;
}

// Gives the target's last section the properties, headers and footers of the source's last one,
// and returns whether it did so. The document's last section has no mark that could carry them, so
// they are copied here under several conditions, each of which can refuse.
bool TdxCopySectionOperation::CopyLastSectionProperties(const TdxRunInfo& AInfo,
                                                        bool ADocumentLastParagraphSelected) {
  if (!IsMain() || !TargetPieceTable()->IsMain())
    return false;
  const bool reachesEnd =
      ADocumentLastParagraphSelected ||
      AInfo.NormalizedEnd().RunIndex() == SourcePieceTable()->Runs()->Count() - 1;
  if (!reachesEnd)
    return false;
  TdxDocumentModel* target = TargetModel();
  TdxSection* targetLast = target->Sections()->Last();
  // An insertion before the target's last section does not touch that section, which therefore
  // keeps its properties.
  if (TargetPosition().ParagraphIndex() < targetLast->FirstParagraphIndex())
    return false;
  if (FSuppressCopySectionProperties)
    return false;
  // Empty means no headers or footers with content and a single paragraph of at most one
  // character, which is its mark.
  const bool lastSectionEmpty =
      !targetLast->HasNonEmptyHeadersOrFooters() &&
      targetLast->FirstParagraphIndex() == targetLast->LastParagraphIndex() &&
      TargetPieceTable()->Paragraphs()->GetItem(targetLast->FirstParagraphIndex())->Length() <= 1;
  // A last section with content of its own keeps its page settings, unless the target is made for
  // export or is being filled with new content.
  if (!target->ModelForExport() && !lastSectionEmpty && !FFillsNewContent)
    return false;
  TdxSection* sourceLast = SourceModel()->Sections()->Last();
  targetLast->CopyFromCore(sourceLast);
  targetLast->Headers()->CopyFrom(sourceLast, FSuppressFieldsUpdate);
  targetLast->Footers()->CopyFrom(sourceLast, FSuppressFieldsUpdate);
  return true;
}

// Joins a copied table to the one directly before it, so that rows pasted below a table continue
// it. This applies only when the source range starts in a cell and the target has a paragraph
// before the copied content.
void TdxCopySectionOperation::JoinTablesAfterCopy(const TdxRunInfo& AInfo) {
  TdxSimpleParagraph* start =
      SourcePieceTable()->Paragraphs()->GetItem(AInfo.NormalizedStart().ParagraphIndex());
  const int32_t targetStart = CopyManager()->TableCopyHelper()->TargetStartParagraphIndex();
  if (!start->IsInCell() || targetStart <= 0)
    return;
  TdxPieceTable* target = TargetPieceTable();
  TdxTableCell* cell = target->TableCellsManager()->GetCellByParagraphIndex(targetStart - 1);
  if (!cell)
    return;
  TdxTable* top = cell->Table();
  // The first paragraph behind the earlier table: if its last cell ends at paragraph 14, this is
  // 15.
  const int32_t after = top->LastRow()->LastCell()->EndParagraphIndex() + 1;
  if (after >= target->Paragraphs()->Count())
    return;
  TdxTableCell* next =
      target->TableCellsManager()->GetCellByNestingLevel(after, top->NestedLevel());
  // Only two different tables of the same nesting level are joined. A table nested deeper, or
  // plain text after the first table, leaves both as they are.
  if (next && next->Table() != top && next->Table()->NestedLevel() == top->NestedLevel())
    target->JoinTables(top, next->Table());
}

// ---- TdxCopyBookmarksOperation ---------------------------------------------------

bool TdxCopyBookmarksOperation::ExecuteCore(const TdxRunInfo& AInfo, bool) {
  CopyBookmarksToTargetModel(AInfo, TargetBookmarksPosition());
  return true;
}

void TdxCopyBookmarksOperation::CopyBookmarksCore(const TdxRunInfo& AInfo,
                                                  int32_t ATargetLogPosition) {
  const int32_t start = AInfo.NormalizedStart().LogPosition();
  // The end position is included, hence the added one.
  CopyBookmarksAt(start, AInfo.NormalizedEnd().LogPosition() - start + 1, ATargetLogPosition);
}

void TdxCopyBookmarksOperation::CopyBookmarksOfRange(int32_t AStart, int32_t ALength) {
  TUpdateScope sourceUpdate(SourceModel());
  TUpdateScope targetUpdate(TargetModel());
  if (ALength <= 0 || !CapabilitiesOf(TargetModel())->BookmarksAllowed())
    return;
  CopyBookmarksAt(AStart, ALength, TargetBookmarksPosition().LogPosition());
}

void TdxCopyBookmarksOperation::CopyBookmarksAt(int32_t AStart, int32_t ALength,
                                                int32_t ATargetLogPosition) {
  const int32_t start = AStart;
  const int32_t length = ALength;
  // The distance from source to target, which may be negative. For a source start of 30 and a
  // target position of 100 it is 70, and a bookmark at 35 goes to 105.
  const int32_t delta = ATargetLogPosition - start;
  TdxBookmarkCopyOperation bookmarks;
  bookmarks.SetForceUpdateInterval(true);
  bookmarks.Execute(SourcePieceTable(), TargetPieceTable(), start, length, delta);
  TdxDocumentModel* target = TargetModel();
  // Range permissions of a source under enforced protection are not passed on to an ordinary
  // target. A model for export or an intermediate one receives them in any case.
  if (target->ModelForExport() || target->IntermediateModel() ||
      !SourceModel()->ProtectionProperties()->EnforceProtection()) {
    TdxRangePermissionCopyOperation permissions;
    permissions.Execute(SourcePieceTable(), TargetPieceTable(), start, length, delta);
  }
}

void TdxCopyBookmarksOperation::CopyBookmarksToTargetModel(
    const TdxRunInfo& ARunInfo, const TdxDocumentModelPosition& APositionToInsert) {
  TUpdateScope sourceUpdate(SourceModel());
  TUpdateScope targetUpdate(TargetModel());
  if (!CapabilitiesOf(TargetModel())->BookmarksAllowed())
    return;
  CopyBookmarksCore(ARunInfo, APositionToInsert.LogPosition());
}

void TdxBookmarkCopyOperationBase::Execute(TdxPieceTable* ASourcePieceTable,
                                           TdxPieceTable* ATargetPieceTable, int32_t AStart,
                                           int32_t ALength, int32_t ADelta) {
  // The length is kept and only the start is shifted, so the copied content must be as long as the
  // source range for the marks to enclose the same text.
  for (TdxBookmarkBase* bookmark : GetEntireBookmarks(ASourcePieceTable, AStart, ALength))
    InsertBookmark(ATargetPieceTable, bookmark->Start() + ADelta, bookmark->Length(), bookmark);
}

std::vector<TdxBookmarkBase*>
TdxBookmarkCopyOperation::GetEntireBookmarks(TdxPieceTable* ASourcePieceTable, int32_t AStart,
                                             int32_t ALength) {
  return ASourcePieceTable->GetEntireBookmarks(AStart, ALength);
}

void TdxBookmarkCopyOperation::InsertBookmark(TdxPieceTable* ATargetPieceTable, int32_t AStart,
                                              int32_t ALength, TdxBookmarkBase* ABookmark) {
  // The cast relies on GetEntireBookmarks of this same class, which supplies the items. A subclass
  // that overrides one of the two methods has to keep the other in step.
  auto bookmark = static_cast<TdxBookmark*>(ABookmark);
  ATargetPieceTable->CreateBookmarkCore(AStart, ALength, bookmark->Name(), FForceUpdateInterval);
}

std::vector<TdxBookmarkBase*>
TdxRangePermissionCopyOperation::GetEntireBookmarks(TdxPieceTable* ASourcePieceTable,
                                                    int32_t AStart, int32_t ALength) {
  return ASourcePieceTable->GetEntireRangePermissions(AStart, ALength);
}

void TdxRangePermissionCopyOperation::InsertBookmark(TdxPieceTable* ATargetPieceTable,
                                                     int32_t AStart, int32_t ALength,
                                                     TdxBookmarkBase* ABookmark) {
  auto permission = static_cast<TdxRangePermission*>(ABookmark);
  // Takes an end position where CreateBookmarkCore takes a length: a start of 105 and a length of
  // 4 are passed as 105 and 109.
  ATargetPieceTable->ApplyDocumentPermission(AStart, AStart + ALength,
                                             permission->Properties()->Info());
}

} // namespace zendrel
