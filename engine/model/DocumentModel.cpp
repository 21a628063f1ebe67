/*
 * Holds the full document model: it builds and frees the document's parts, gathers edits in
 * batches, and replaces the whole content on load or export. Edits reach ApplyChangesCore, which
 * stores actions in the deferred changes that live as long as the outermost batch;
 * OnLastEndUpdateCore then closes the undo transaction, resets layout and raises the events.
 * Structure reports from piece tables pass through PassOnReport to the selection, search context,
 * internal API and deferred changes. A load runs BeginSetContent, the reader, then EndSetContent,
 * and the two calls must pair up. Format readers, writers and the layout service come from
 * process-wide registrations.
 */
#include "engine/model/DocumentModel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/ProgressIndication.h"
#include "engine/base/RememberedCast.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCalculatorService.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldUpdater.h"
#include "engine/fields/MailMergeDataController.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/LineRepositories.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/AutoCorrectService.h"
#include "engine/model/CalculateDocumentVariableEventArgs.h"
#include "engine/model/ContentTakenAsCleared.h"
#include "engine/model/ContentType.h"
#include "engine/model/CopyOperations.h"
#include "engine/model/CustomMark.h"
#include "engine/model/CustomTable.h"
#include "engine/model/DocumentFormats.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/FormattingCacheResetScope.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/MainContentType.h"
#include "engine/model/ModelChangeSerial.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RichEditDocumentHistory.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "engine/model/SearchContext.h"
#include "engine/model/SearchParameters.h"
#include "engine/model/Selection.h"
#include "engine/model/SelectionBasedOperation.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimpleParagraphBoxCollection.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/SimpleSection.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListCountersCalculator.h"
#include "engine/numbering/NumberingListHistoryItems.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/objects/ZOrderManager.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/DisplayOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/spelling/SpellCheckerManager.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellStyle.h"
#include "engine/tables/TableGridCalculator.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"
#include "engine/uri/UriProviderService.h"
#include "engine/uri/UriStreamService.h"
#include "platform/core/BinarySearch.h"
#include "platform/core/Construct.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

using TChangeAction = TdxDocumentModelChangeAction;

// A change of the default cell properties is undone by index, on the piece
// table the properties are bound to.
class TdxModelCellPropertiesOwner : public NonCountedObject, public IdxCellPropertiesOwner {
public:
  // The history item takes the piece table from the properties themselves, so this owner needs no
  // state and one instance can serve successive default cell properties.
  std::unique_ptr<TdxIndexChangedHistoryItemCore>
  CreateCellPropertiesChangedHistoryItem(TdxTableCellProperties* AProperties) override {
    return std::make_unique<TdxIndexChangedHistoryItem>(AProperties->PieceTable(), AProperties);
  }
};

} // namespace

TdxDocumentModel::TdxDocumentModel(ConstructKey AKey, float ADpiX, float ADpiY)
    : TdxSimpleDocumentModel(AKey, ADpiX, ADpiY) {}

TdxDocumentModel::TdxDocumentModel(ConstructKey AKey) : TdxSimpleDocumentModel(AKey) {}

// Export links go first, while the members they use still exist. The note kept by
// TakeNextContentAsCleared is keyed by address, so it is dropped last: a later model allocated at
// the same address would otherwise inherit it and skip its clear.
TdxDocumentModel::~TdxDocumentModel() {
  DetachFromExportModels();
  BeforeDestruction();
  ForgetContentTakenAsCleared(*this);
}

// Null outside a batch; callers that need an open batch test this and raise. The cast relies on
// CreateDeferredChanges, which makes this type.
TdxDocumentModelDeferredChanges* TdxDocumentModel::DeferredChanges() const {
  return static_cast<TdxDocumentModelDeferredChanges*>(TdxCustomDocumentModel::DeferredChanges());
}

// The static cast holds because SwitchToSelectionCore refuses a selection of another type. The
// result may be null, and the batch methods test for that.
TdxSelection* TdxDocumentModel::Selection() const {
  return static_cast<TdxSelection*>(TdxSimpleDocumentModel::Selection());
}

std::unique_ptr<TdxCustomDocumentModelDeferredChanges> TdxDocumentModel::CreateDeferredChanges() {
  return Construct<TdxDocumentModelDeferredChanges>(this);
}

// ---- Sections, headers, footers and lists -----------------------------------

TdxSectionCollection* TdxDocumentModel::Sections() const {
  return static_cast<TdxSectionCollection*>(TdxCustomDocumentModel::Sections());
}

// Numbering list styles are made anew on each call, but table and cell styles survive when the
// cache kept its checkpoint. Otherwise both collections are rebuilt and the checkpoint is marked
// after them, so that it covers the cache items they index.
void TdxDocumentModel::CreateStyles() {
  TdxSimpleDocumentModel::CreateStyles();
  FNumberingListStyles = Construct<TdxNumberingListStyleCollection>(this);
  // Kept table styles index the items the cache kept; the styles made
  // above find theirs among those items again, where they were.
  if (!CacheKeptCheckpointAtClear()) {
    // The old collection is freed before its successor is built, so the two do not exist side by
    // side; a plain assignment would build the new one first.
    FTableStyles.reset();
    FTableStyles = Construct<TdxTableStyleCollection>(this);
    FTableCellStyles.reset();
    FTableCellStyles = Construct<TdxTableCellStyleCollection>(this);
    Cache()->MarkCheckpoint();
  }
  // The collections count as not handed out from here on, whether rebuilt or kept, which lets
  // MayKeepStylesAtClear answer yes until the flag is set again.
  FTableStylesHandedOut.store(false, std::memory_order_relaxed);
}

// Table styles may outlive a clear if both collections exist and nobody has been given them since
// CreateStyles; once handed out, they may have been changed by the holder.
bool TdxDocumentModel::MayKeepStylesAtClear() const {
  return FTableStyles && FTableCellStyles && !FTableStylesHandedOut.load(std::memory_order_relaxed);
}

// Goes through the history so that adding the list can be undone; the history item takes over
// ownership of the list.
void TdxDocumentModel::AddAbstractNumberingListUsingHistory(
    std::unique_ptr<TdxAbstractNumberingList> AList) {
  AddAndExecute(History(),
                std::make_unique<TdxAddAbstractNumberingListHistoryItem>(this, std::move(AList)));
}

void TdxDocumentModel::AddNumberingListUsingHistory(std::unique_ptr<TdxNumberingList> AList) {
  AddAndExecute(History(),
                std::make_unique<TdxAddNumberingListHistoryItem>(this, std::move(AList)));
}

// Maps a list of this model to an equal one in the target, adding a copy if there is none. A place
// recorded by SetNumberingListCopies wins; next, the target's lists up to AMaxNumberingListIndex
// are compared by abstract list id and level overrides. With a maximum of 2 and five lists in the
// target, lists 0 to 2 are tried; failing those, the copy lands at index 5 with id 6.
int32_t TdxDocumentModel::GetNumberingListIndex(TdxCustomDocumentModel* ATarget,
                                                int32_t ASourceListIndex,
                                                int32_t AMaxNumberingListIndex) {
  auto target = dynamic_cast<TdxDocumentModel*>(ATarget);
  if (!target)
    RaiseInternalError();
  if (ASourceListIndex < 0 || ASourceListIndex >= FNumberingLists->Count())
    RaiseInvalidArgumentInt(u"ASourceListIndex", ASourceListIndex);
  // A negative entry in the recorded places means that list has no known copy, so the search below
  // runs for it. The places count for the one target they were recorded for.
  if (target == FNumberingListCopiesTarget &&
      size_t(ASourceListIndex) < FNumberingListCopies.size() &&
      FNumberingListCopies[size_t(ASourceListIndex)] >= 0)
    return FNumberingListCopies[size_t(ASourceListIndex)];
  // The abstract list has to be in the target first: the new list is built on its index, and the
  // ids compared below are those of abstract lists.
  const int32_t abstractIndex = GetAbstractNumberingListIndex(target, ASourceListIndex);
  TdxNumberingList* source = FNumberingLists->GetItem(ASourceListIndex);
  const int32_t id = source->AbstractNumberingList()->Id();
  TdxNumberingListCollection* targetLists = target->NumberingLists();
  // The bound keeps the search away from lists the caller does not want to share, and also within
  // the target's count. With a maximum of -1 the loop does not run and a copy is added.
  const int32_t last = std::min(AMaxNumberingListIndex, targetLists->Count() - 1);
  for (int32_t i = 0; i <= last; ++i) {
    TdxNumberingList* candidate = targetLists->GetItem(i);
    if (candidate->AbstractNumberingList()->Id() == id && CheckIsOverrideEquals(candidate, source))
      return i;
  }
  auto list = std::make_unique<TdxNumberingList>(target, abstractIndex, ListLevelCount);
  // Ownership moves into the history item below, but the object stays where it is, so this plain
  // pointer still serves to set the id afterwards.
  TdxNumberingList* added = list.get();
  added->CopyFrom(source);
  target->AddNumberingListUsingHistory(std::move(list));
  // The count already includes the new list, so ids run from one while indexes run from zero: the
  // first list gets id 1 at index 0.
  added->SetId(targetLists->Count());
  return targetLists->Count() - 1;
}

// Records where lists of this model already stand in a target, indexed by source list.
// GetNumberingListIndex then answers without a search. A null target drops the record, whatever
// indexes come with it; do that before the target goes, since it is held as a plain pointer.
void TdxDocumentModel::SetNumberingListCopies(TdxDocumentModel* ATarget,
                                              std::vector<int32_t> AIndexes) {
  FNumberingListCopiesTarget = ATarget;
  FNumberingListCopies = ATarget ? std::move(AIndexes) : std::vector<int32_t>();
}

// The counterpart of SetNumberingListCopies for foot notes and end notes. Both vectors are indexed
// by the note's index in this model, and a null target empties them.
void TdxDocumentModel::SetNoteCopies(TdxDocumentModel* ATarget,
                                     std::vector<int32_t> AFootNotePlaces,
                                     std::vector<int32_t> AEndNotePlaces) {
  FNoteCopiesTarget = ATarget;
  FFootNoteCopies = ATarget ? std::move(AFootNotePlaces) : std::vector<int32_t>();
  FEndNoteCopies = ATarget ? std::move(AEndNotePlaces) : std::vector<int32_t>();
}

// Returns -1 if nothing is known: for a null target, a target other than the recorded one, or an
// index outside the recorded places. The caller then has to find or make the copy by itself.
int32_t TdxDocumentModel::NoteCopyPlace(const TdxDocumentModel* ATarget, bool AEndNote,
                                        int32_t ANoteIndex) const {
  const std::vector<int32_t>& places = AEndNote ? FEndNoteCopies : FFootNoteCopies;
  if (!ATarget || ATarget != FNoteCopiesTarget || ANoteIndex < 0 ||
      size_t(ANoteIndex) >= places.size())
    return -1;
  return places[size_t(ANoteIndex)];
}

// Finds the abstract list of the source list in the target by id, not by content. A match marked
// as deleted is refilled in place and keeps its index, so lists that refer to that index stay
// right. Without a match a new one is appended and its index is the last.
int32_t TdxDocumentModel::GetAbstractNumberingListIndex(TdxDocumentModel* ATarget,
                                                        int32_t ASourceListIndex) {
  const int32_t id = FNumberingLists->GetItem(ASourceListIndex)->AbstractNumberingList()->Id();
  TdxAbstractNumberingListCollection* targetLists = ATarget->AbstractNumberingLists();
  for (int32_t i = 0; i < targetLists->Count(); ++i) {
    TdxAbstractNumberingList* candidate = (*targetLists)[i];
    if (candidate->Id() != id)
      continue;
    if (candidate->Deleted())
      CreateAbstractNumberingList(ATarget, candidate, id, ASourceListIndex);
    return i;
  }
  CreateAbstractNumberingList(ATarget, nullptr, id, ASourceListIndex);
  return targetLists->Count() - 1;
}

// ATargetList is null for a new list, or a deleted list the target still holds. A list that the
// target does not hold raises an internal error, since its ownership would be unclear.
void TdxDocumentModel::CreateAbstractNumberingList(TdxDocumentModel* ATarget,
                                                   TdxAbstractNumberingList* ATargetList,
                                                   int32_t ANumberingListId,
                                                   int32_t ASourceListIndex) {
  TdxAbstractNumberingList* list = ATargetList;
  // A deleted list the target still holds is refilled where it stands:
  // appending it again would hold it twice.
  if (list && ATarget->AbstractNumberingLists()->IndexOf(list) >= 0)
    list->SetDeleted(false);
  else {
    std::unique_ptr<TdxAbstractNumberingList> owned;
    if (!list) {
      owned = std::make_unique<TdxAbstractNumberingList>(ATarget);
      list = owned.get();
    } else
      RaiseInternalError();
    ATarget->AddAbstractNumberingListUsingHistory(std::move(owned));
  }
  // Filled after it joined the target, so new and revived lists share this step. The id is set
  // last, after the copy, so that the list ends with the id that GetAbstractNumberingListIndex
  // looks for.
  list->CopyFrom(FNumberingLists->GetItem(ASourceListIndex)->AbstractNumberingList());
  list->SetId(ANumberingListId);
}

// Two lists on the same abstract list may still restart differently, so each level's override flag
// and start value must match. The start value is compared even where the override flag is off on
// both sides, so such lists can count as different.
bool TdxDocumentModel::CheckIsOverrideEquals(TdxNumberingList* ATargetNumberingList,
                                             TdxNumberingList* ASourceNumberingList) {
  TdxListLevelCollection* target = ATargetNumberingList->Levels();
  TdxListLevelCollection* source = ASourceNumberingList->Levels();
  if (target->Count() != source->Count())
    return false;
  for (int32_t i = 0; i < target->Count(); ++i)
    if (target->GetItem(i)->OverrideStart() != source->GetItem(i)->OverrideStart() ||
        target->GetItem(i)->NewStart() != source->GetItem(i)->NewStart())
      return false;
  return true;
}

void TdxDocumentModel::DeleteDefaultNumberingList(TdxNumberingListCollection* ANumberingLists) {
  if (ANumberingLists->Count() > 0)
    FNumberingLists->Remove(ANumberingLists->GetItem(0));
}

// A negative index stands for a paragraph outside any list, so there is nothing to notify. Pairs
// with NotifyNumberingListParagraphRemoved.
void TdxDocumentModel::NotifyNumberingListParagraphAdded(int32_t AIndex) {
  if (AIndex >= 0)
    FNumberingLists->GetItem(AIndex)->OnParagraphAdded();
}

void TdxDocumentModel::NotifyNumberingListParagraphRemoved(int32_t AIndex) {
  if (AIndex >= 0)
    FNumberingLists->GetItem(AIndex)->OnParagraphRemoved();
}

std::unique_ptr<TdxNumberingListCountersCalculator>
TdxDocumentModel::CreateNumberingListCountersCalculator(TdxAbstractNumberingList* AList) {
  return std::make_unique<TdxNumberingListCountersCalculator>(AList);
}

// Run at the end of a load, when styles, lists and abstract lists have all been read and links
// between them can be followed.
void TdxDocumentModel::CheckNumberingStyleLinks() {
  for (int32_t i = 0; i < FNumberingListStyles->Count(); ++i)
    CheckNumberingStyleLinkChain(FNumberingListStyles->GetItem(i), FNumberingLists->Count() - 1);
}

// Follows style to list to abstract list to the next referenced style, and breaks a ring. If
// abstract list 2 leads to 5 and 5 leads back to 2, the second meeting with 2 turns its style
// reference into a style link, so that later walks come to an end. The chain also ends at a style
// without a valid list, or at an abstract list that does not take its levels from a style.
void TdxDocumentModel::CheckNumberingStyleLinkChain(TdxNumberingListStyle* AStyle,
                                                    int32_t AMaxNumberingListIndex) {
  std::vector<int32_t> visited;
  for (TdxNumberingListStyle* style = AStyle; style;) {
    const int32_t listIndex = style->NumberingListIndex();
    // Styles that were read may name a list that does not exist; the bound prevents a lookup
    // outside the collection.
    if (listIndex < 0 || listIndex > AMaxNumberingListIndex)
      return;
    TdxNumberingList* list = FNumberingLists->GetItem(listIndex);
    TdxAbstractNumberingList* abstractList = list->AbstractNumberingList();
    if (!abstractList->UseStyleLevels())
      return;
    const int32_t abstractIndex = list->AbstractNumberingListIndex();
    // Visited entries are abstract list indexes, not styles: several lists can share one abstract
    // list, and it is the abstract list that carries the reference.
    if (std::find(visited.begin(), visited.end(), abstractIndex) != visited.end()) {
      abstractList->SetStyleLinkIndex(abstractList->NumberingStyleReferenceIndex());
      return;
    }
    visited.push_back(abstractIndex);
    style = abstractList->NumberingStyleReference();
  }
}

std::unique_ptr<TdxCopySectionOperation>
TdxDocumentModel::CreateCopySectionOperation(TdxDocumentModelCopyManager* ACopyManager) {
  return std::make_unique<TdxCopySectionOperation>(ACopyManager);
}

// For callers that cannot go on without an active piece table. It is null between
// DestroyDocumentObjects and the next CreateDocumentObjects, and that raises an internal error
// here.
TdxCustomPieceTable* TdxDocumentModel::CheckedActivePieceTable() {
  TdxCustomPieceTable* result = GetActivePieceTableCore();
  if (!result)
    RaiseInternalError();
  return result;
}

// Builds no arguments when nobody listens. Events that carry data have raisers of their own
// further down.
void TdxDocumentModel::RaiseEvent(TdxEvent& AEvent) {
  if (AEvent.Empty())
    return;
  TdxEventArgs args;
  AEvent.Invoke(this, args);
}

// The arguments point at the deferred changes, which are freed at the end of the batch, so a
// handler must not keep them.
void TdxDocumentModel::RaiseDocumentUpdateComplete(TdxDocumentUpdateCompleteEvent& AEvent,
                                                   TdxDocumentModelDeferredChanges* AChanges) {
  if (AEvent.Empty())
    return;
  TdxDocumentUpdateCompleteEventArgs args(AChanges);
  AEvent.Invoke(this, args);
}

// ---- Changes ----------------------------------------------------------------

void TdxDocumentModel::ApplyChanges(TdxCustomPieceTable* APieceTable,
                                    TdxDocumentModelChangeType AChangeType, int32_t AStartRunIndex,
                                    int32_t AEndRunIndex) {
  // Translates a change type into its set of actions; the rest is left to ApplyChangesCore.
  ApplyChangesCore(APieceTable, GetDocumentModelChangeActions(AChangeType), AStartRunIndex,
                   AEndRunIndex);
}

// The gate through which changes enter the batch. Actions and the run range are merged into the
// deferred changes and take effect in OnLastEndUpdateCore. Calling it with actions while no batch
// is open raises an internal error.
void TdxDocumentModel::ApplyChangesCore(TdxCustomPieceTable* APieceTable,
                                        const TdxDocumentModelChangeActions& AActions,
                                        int32_t AStartRunIndex, int32_t AEndRunIndex) {
  // Noted before the test for empty actions: an edit that asks for no follow-up work is still a
  // change of the model.
  NoteModelChange();
  if (AActions.Empty())
    return;
  // A change reported outside a batch has nowhere to go.
  TdxDocumentModelDeferredChanges* deferredChanges = DeferredChanges();
  if (!deferredChanges)
    RaiseInternalError();
  // Every piece table of the full model is a full one.
  auto pieceTable = RememberedCast<TdxPieceTable>(APieceTable);
  if (!pieceTable)
    RaiseInternalError();
  deferredChanges->ApplyChanges(pieceTable, AActions, AStartRunIndex, AEndRunIndex);
}

// Asks for highlighting at the end of the batch. If no content change has been asked for so far,
// the suppress action is added too, so that transaction changes do not make OnLastEndUpdateCore
// report changed content by themselves.
void TdxDocumentModel::ForceSyntaxHighlight() {
  InBatchUpdate(*this, [&] {
    // Null when the batch could not open (called while the first begin is
    // being announced).
    TdxDocumentModelDeferredChanges* deferredChanges = DeferredChanges();
    if (!deferredChanges)
      RaiseInternalError();
    // A copy of the set is changed and then written back below; without SetChangeActions the
    // additions would be lost.
    TdxDocumentModelChangeActions actions = deferredChanges->ChangeActions();
    actions.Include(TChangeAction::ForceSyntaxHighlight);
    if (!actions.Contains(TChangeAction::RaiseContentChanged))
      actions.Include(
          TChangeAction::SuppressRaiseContentChangedCalculationByCurrentTransactionChanges);
    deferredChanges->SetChangeActions(actions);
  });
}

// ---- Undo history -----------------------------------------------------------

void TdxDocumentModel::OnHistoryOperationCompleted(void*, TdxEventArgs&) {
  RaiseEvent(FOnInnerContentChanged);
  if (IsUpdateLockedOrOverlapped())
    CheckedActivePieceTable()->ApplyChangesCore({TChangeAction::RaiseContentChanged}, -1, -1);
  else
    RaiseEvent(FOnContentChanged);
}

// The same split as for completed operations: deferred inside a batch, raised directly outside
// one.
void TdxDocumentModel::OnHistoryModifiedChanged(void*, TdxEventArgs&) {
  if (IsUpdateLockedOrOverlapped())
    CheckedActivePieceTable()->ApplyChangesCore({TChangeAction::RaiseModifiedChanged}, -1, -1);
  else
    RaiseEvent(FOnModifiedChanged);
}

// ---- Batch updates ----------------------------------------------------------

void TdxDocumentModel::OnFirstBeginUpdate() {
  RaiseEvent(FOnBeginDocumentUpdate);
  TdxSimpleDocumentModel::OnFirstBeginUpdate();
}

// The selection's own update nests with the model's: each begin here is matched by an end or a
// cancel below. A model without a selection is allowed.
void TdxDocumentModel::OnBeginUpdate() {
  TdxSimpleDocumentModel::OnBeginUpdate();
  if (TdxSelection* selection = Selection())
    selection->BeginUpdate();
}

void TdxDocumentModel::OnEndUpdate() {
  TdxSimpleDocumentModel::OnEndUpdate();
  if (TdxSelection* selection = Selection())
    selection->EndUpdate();
}

// The selection cancels before the base class, the reverse of the order in OnEndUpdate.
void TdxDocumentModel::OnCancelUpdate() {
  if (TdxSelection* selection = Selection())
    selection->CancelUpdate();
  TdxSimpleDocumentModel::OnCancelUpdate();
}

// The type is checked before ownership passes on, so a selection of the wrong type leaves the
// current one in place. Null is let through.
void TdxDocumentModel::SwitchToSelectionCore(std::unique_ptr<TdxSimpleSelection> ANewSelection) {
  if (ANewSelection && !dynamic_cast<TdxSelection*>(ANewSelection.get()))
    RaiseInternalError();
  TdxSimpleDocumentModel::SwitchToSelectionCore(std::move(ANewSelection));
  // A switch in the middle of a batch makes the new selection the one later changes are measured
  // against; the earlier one has just been replaced and cannot be compared any more.
  if (IsUpdateLocked())
    if (TdxDocumentModelDeferredChanges* deferredChanges = DeferredChanges())
      deferredChanges->RememberOriginalSelection();
}

// Closes the outermost batch. The order is fixed: late layout requests and run splits first, then
// the transaction, auto-correct, layout resets and finally the events, so handlers see a finished
// document. The deferred changes are freed on both the normal and the failing path.
void TdxDocumentModel::OnLastEndUpdateCore() {
  TdxDocumentModelDeferredChanges* changes = DeferredChanges();
  if (!changes)
    RaiseInternalError();
  // A handler may raise; the batch is over all the same: its undo
  // transaction is closed, and the next one starts with fresh deferred
  // changes.
  TdxDocumentHistory* history = History();
  if (!history)
    RaiseInternalError();
  bool transactionClosed = false;
  try {
    // Runs before the layout resets because it adds reset actions of its own for the paragraph the
    // caret entered or left.
    if (changes->ChangeActions().Contains(TChangeAction::RaiseSelectionChanged))
      FormatSpecialEmptyParagraph();
    // Splits collected during the batch are carried out here while the undo transaction is still
    // open, so they belong to the same undo step as the edits that asked for them.
    for (const auto& [pieceTable, runIndices] : changes->RunIndicesForSplit()) {
      auto simplePieceTable = dynamic_cast<TdxSimplePieceTable*>(pieceTable);
      if (!simplePieceTable)
        RaiseInternalError();
      simplePieceTable->PerformTextRunSplit(runIndices.get());
    }

    // Edits in the transaction imply changed content even if no single change asked for the event,
    // unless the suppress action, as set by ForceSyntaxHighlight, is present.
    if (history->HasChangesInCurrentTransaction() &&
        !changes->ChangeActions().Contains(
            TChangeAction::SuppressRaiseContentChangedCalculationByCurrentTransactionChanges))
      changes->SetChangeActions(changes->ChangeActions() +
                                TdxDocumentModelChangeActions{TChangeAction::RaiseContentChanged});

    RaiseDocumentUpdateComplete(FOnBeforeEndDocumentUpdate, changes);
    // Its operation-completed and modified-changed events still add to the
    // deferred changes: the batch helper is overlapped here.
    transactionClosed = true;
    // The flag is set before the call: if EndTransaction itself raises, the catch block must not
    // end the same transaction a second time.
    history->EndTransaction();
    if (changes->ChangeActions().Contains(TChangeAction::ApplyAutoCorrect))
      PerformAutoCorrect();
    // Layout is reset before the end-of-update events, since their handlers may start formatting
    // and would otherwise meet stale boxes.
    ResetParagraphsOfChanges(*changes);
    NotifyContentChanged();
    // Field shifts recorded by the batch stay recorded: each field folds
    // them in when it is next read, on the layout worker or the UI thread
    // (the collection folds one field at a time under its lock), so the
    // end of a batch costs nothing per field after the edit.
    RaiseDocumentUpdateComplete(FOnEndDocumentUpdate, changes);
    RaiseDocumentUpdateComplete(FOnAfterEndDocumentUpdate, changes);
    // Outdated selection items are dropped last, after the handlers have had their look at the
    // batch, unless a change asked to keep them.
    if (!changes->SuppressClearOutdatedSelectionItems())
      if (TdxSelection* selection = Selection())
        selection->ClearOutdatedItems();
  } catch (...) {
    // The first error is the one to report.
    if (!transactionClosed)
      try {
        history->EndTransaction();
      } catch (...) {
      }
    FreeDeferredChanges();
    throw;
  }
  FreeDeferredChanges();
}

// True for a bare caret, a single empty selection, standing in the special paragraph described by
// IsSpecialEmptyParagraphAfterInnerTable. Paragraph 0 is ruled out because there has to be a
// paragraph before it.
bool TdxDocumentModel::ShouldFormatSpecialEmptyParagraph() const {
  TdxSelection* selection = Selection();
  if (!selection || selection->Items()->Count() != 1 || selection->Length() != 0)
    return false;
  auto pieceTable = dynamic_cast<TdxSimplePieceTable*>(selection->PieceTable());
  if (!pieceTable)
    return false;
  const int32_t paragraphIndex = selection->Interval()->Start().ParagraphIndex();
  if (paragraphIndex <= 0 || paragraphIndex >= pieceTable->Paragraphs()->Count())
    return false;
  const TdxSimpleParagraph* paragraph = pieceTable->Paragraphs()->GetItem(paragraphIndex);
  return IsSpecialEmptyParagraphAfterInnerTable(paragraph, paragraph->GetCellCore());
}

// Recognises the paragraph that closes a cell right after a table nested in it. For a cell ending
// at paragraph 6 whose inner table ends at paragraph 5, paragraph 6 qualifies if its valid boxes
// number at most one. Without valid boxes the answer is false, as emptiness is judged by them.
bool TdxDocumentModel::IsSpecialEmptyParagraphAfterInnerTable(
    const TdxSimpleParagraph* AParagraph, const TdxCustomTableCell* ACell) const {
  if (!AParagraph || !ACell)
    return false;
  const int32_t paragraphIndex = AParagraph->Index();
  if (paragraphIndex <= 0 || ACell->EndParagraphIndex() != paragraphIndex)
    return false;
  const TdxSimpleParagraphBoxCollection* boxes = AParagraph->ExistingBoxCollection();
  if (!boxes || !boxes->IsValid() || boxes->Count() > 1)
    return false;
  auto pieceTable = dynamic_cast<TdxSimplePieceTable*>(AParagraph->PieceTable());
  if (!pieceTable)
    return false;
  const TdxCustomTableCell* previousCell =
      pieceTable->Paragraphs()->GetItem(paragraphIndex - 1)->GetCellCore();
  const TdxCustomTable* previousTable = previousCell ? previousCell->GetTableCore() : nullptr;
  // The table before must sit directly in this cell. A table nested one level deeper has another
  // parent cell and does not count.
  return previousTable && previousTable->GetParentCellCore() == ACell;
}

// Returns the visible text between the normalized ends, so a selection made backwards gives the
// same text as one made forwards. An empty selection gives an empty string.
String TdxDocumentModel::GetSelectionText() const {
  TdxSelection* selection = Selection();
  if (!selection || selection->Length() == 0)
    return String();
  auto pieceTable = dynamic_cast<TdxPieceTable*>(selection->PieceTable());
  if (!pieceTable)
    RaiseInternalError();
  const TdxRunInfo* interval = selection->Interval();
  const TdxVisibleTextFilterBase* filter = pieceTable->VisibleTextFilter();
  // The filter is captured as a plain pointer; that is enough because the call uses it before it
  // returns.
  return pieceTable->GetFilteredPlainText(
      interval->NormalizedStart(), interval->NormalizedEnd(),
      [filter](int32_t ARunIndex) { return filter->IsRunVisible(ARunIndex); });
}

// True if the visible runs in the selection are text runs; hidden runs of other kinds do not count
// against it. No selection at all also gives true, and so does an empty one that stands at the
// start of a run.
bool TdxDocumentModel::IsTextSelectedOnly() const {
  TdxSelection* selection = Selection();
  if (!selection)
    return true;
  auto pieceTable = dynamic_cast<TdxPieceTable*>(selection->PieceTable());
  if (!pieceTable)
    RaiseInternalError();
  const TdxRunInfo* interval = selection->Interval();
  const TdxDocumentModelPosition& end = interval->NormalizedEnd();
  // A selection that ends at the start of a run does not select that run.
  const int32_t lastRun = end.GetRunOffset() > 0 ? end.RunIndex() : end.RunIndex() - 1;
  const TdxVisibleTextFilterBase* filter = pieceTable->VisibleTextFilter();
  for (int32_t index = interval->NormalizedStart().RunIndex(); index <= lastRun; ++index)
    if (filter->IsRunVisible(index) &&
        !dynamic_cast<TdxTextRun*>(pieceTable->Runs()->GetItem(index)))
      return false;
  return true;
}

// Both ends of the paragraph count as inside it. A selection with length, or one of several items,
// is no cursor, and a paragraph of another piece table is refused even if the positions would fit.
bool TdxDocumentModel::IsCursorInParagraph(const TdxSimpleParagraph* AParagraph) const {
  TdxSelection* selection = Selection();
  if (!AParagraph || !selection || selection->PieceTable() != AParagraph->PieceTable() ||
      selection->Items()->Count() != 1 || selection->Length() != 0)
    return false;
  const int32_t start = selection->Start();
  return start >= AParagraph->LogPosition() && start <= AParagraph->EndLogPosition();
}

// The special paragraph is laid out differently while the caret is in it, so its run is
// reformatted when the caret arrives and again once it has left. The run index is remembered on
// arrival, because by the time of leaving the selection points elsewhere.
void TdxDocumentModel::FormatSpecialEmptyParagraph() {
  const TdxDocumentModelChangeActions actions{TChangeAction::Redraw,
                                              TChangeAction::ResetPrimaryLayout,
                                              TChangeAction::ResetSecondaryLayout};
  if (ShouldFormatSpecialEmptyParagraph()) {
    FSpecialEmptyParagraphRunIndex = Selection()->Interval()->Start().RunIndex();
    CheckedActivePieceTable()->ApplyChangesCore(actions, FSpecialEmptyParagraphRunIndex,
                                                FSpecialEmptyParagraphRunIndex);
    FIsLastSelectionInEmptySpecialParagraph = true;
  } else if (FIsLastSelectionInEmptySpecialParagraph) {
    CheckedActivePieceTable()->ApplyChangesCore(actions, FSpecialEmptyParagraphRunIndex,
                                                FSpecialEmptyParagraphRunIndex);
    FIsLastSelectionInEmptySpecialParagraph = false;
  }
}

// Runs after the transaction of the batch has closed, so the correction does not become part of
// that transaction. Without the service, or with nothing to correct, nothing happens.
void TdxDocumentModel::PerformAutoCorrect() {
  IntfPtr<IdxAutoCorrectService> service = GetService<IdxAutoCorrectService>();
  if (!service)
    return;
  TdxAutoCorrectInfo info = service->CalculateAutoCorrectInfo();
  if (!info.IsNull())
    service->ApplyAutoCorrectInfo(info);
}

// Turns the gathered layout actions into resets of cached paragraph boxes. A reset of the whole
// primary layout covers each piece table, unreferenced ones too. A partial reset covers the
// changed paragraph range of the main piece table, and the other changed piece tables in full.
void TdxDocumentModel::ResetParagraphsOfChanges(TdxDocumentModelDeferredChanges& AChanges) {
  const TdxDocumentModelChangeActions actions = AChanges.ChangeActions();
  if (actions.Contains(TChangeAction::ResetAllPrimaryLayout)) {
    for (TdxCustomPieceTable* pieceTable : GetPieceTables(true))
      pieceTable->ResetParagraphs();
  } else if (actions.Contains(TChangeAction::ResetPrimaryLayout) ||
             actions.Contains(TChangeAction::ResetSecondaryLayout)) {
    MainPieceTable()->ResetParagraphs(AChanges.ChangeStart().ParagraphIndex(),
                                      AChanges.ChangeEnd().ParagraphIndex());
    // The start and end of the change are kept as one range for the main piece table, so the
    // additional ones have no range and are reset from 0 to the largest index.
    if (const std::vector<TdxPieceTable*>* additional = AChanges.AdditionalChangedPieceTables())
      for (TdxPieceTable* pieceTable : *additional)
        pieceTable->ResetParagraphs(0, MaxInt);
  }
}

// ---- Construction and lifecycle ---------------------------------------------

void TdxDocumentModel::AfterConstruction() {
  AfterConstructionCore();
  FMailMergeDataController = CreateMailMergeDataController();
  FMailMergeDataController->OnCurrentRowChanged().Add(
      this, &TdxDocumentModel::OnDataControllerCurrentRowChanged);
  FMailMergeDataController->OnDataSourceChanged().Add(
      this, &TdxDocumentModel::OnMailMergeDataSourceChanged);
  AddServices();
  Initialize();
}

// An empty model at this model's resolution; content, options and services are for the caller to
// carry over.
std::unique_ptr<TdxDocumentModel> TdxDocumentModel::CreateNew() {
  return Construct<TdxDocumentModel>(GetDpiX(), GetDpiY());
}

// Handlers are removed before the controller is freed. The test for null makes a second call
// harmless.
void TdxDocumentModel::FreeDataController() {
  if (!FMailMergeDataController)
    return;
  FMailMergeDataController->OnCurrentRowChanged().Remove(
      this, &TdxDocumentModel::OnDataControllerCurrentRowChanged);
  FMailMergeDataController->OnDataSourceChanged().Remove(
      this, &TdxDocumentModel::OnMailMergeDataSourceChanged);
  FMailMergeDataController.reset();
}

// Frees what Initialize makes itself, in reverse order of creation for the first pair. The search
// context is bound to the main piece table and must therefore go before it.
void TdxDocumentModel::FreeInitializedObjects() {
  FCommandsCreationStrategy.reset();
  FInternalAPI.reset();
  FSearchParameters.reset();
  FSearchContext.reset();
}

// The first step of destruction, whichever destructor starts it: what
// follows the piece tables goes before them.
void TdxDocumentModel::Dispose() {
  FreeInitializedObjects();
  TdxSimpleDocumentModel::Dispose();
  FreeDataController();
}

// Rebuilds the model in place: the object, its services and its data controller stay, while the
// document objects and options are made anew. Pointers to the latter from before the call no
// longer hold.
void TdxDocumentModel::Reinitialize() {
  // What Initialize builds goes first, so that nothing stays twice and
  // nothing is freed twice.
  FreeInitializedObjects();
  DisposeCore();
  DestroyDocumentObjects();
  Initialize();
}

// Order matters: the base makes the objects, the clear gives them their first paragraph and
// section, and then events, history and selection are attached. The internal API and the search
// context are still null during that first clear, which PassOnReport allows for by skipping null
// listeners.
void TdxDocumentModel::Initialize() {
  TdxSimpleDocumentModel::Initialize();
  ClearDocument();
  SubscribeDocumentObjectsEvents();
  SubscribeOptionsEvents();
  SwitchToNormalHistory(true);
  // Needs FActivePieceTable, which CreateDocumentObjects points at the main piece table.
  SwitchToNormalSelection();
  FInternalAPI = CreateInternalAPI();
  FCommandsCreationStrategy = CreateCommandCreationStrategy();
  FSearchParameters = std::make_unique<TdxSearchParameters>();
  FSearchContext = std::make_unique<TdxSearchContext>(MainPieceTable());
}

// Makes the option objects without handlers; SubscribeOptionsEvents attaches those. An option
// added here also belongs in DestroyOptions, so that Reinitialize starts from nothing.
void TdxDocumentModel::CreateOptions() {
  TdxSimpleDocumentModel::CreateOptions();
  FEditingOptions = Construct<TdxRichEditEditingOptions>();
  FCopyPasteOptions = Construct<TdxCopyPasteOptions>();
  FDataFormatOptions = Construct<TdxDataFormatOptions>();
  FFieldOptions = Construct<TdxFieldOptions>();
  FMailMergeOptions = Construct<TdxRichEditMailMergeOptions>();
  FDocumentSaveOptions = Construct<TdxDocumentSaveOptions>();
  FLayoutOptions = Construct<TdxRichEditLayoutOptions>();
  FDocumentImportOptions = Construct<TdxRichEditDocumentImportOptions>();
  FDocumentExportOptions = Construct<TdxRichEditDocumentExportOptions>();
  FBookmarkOptions = Construct<TdxBookmarkOptions>();
  FRangePermissionOptions = Construct<TdxRangePermissionOptions>();
  FSearchOptions = Construct<TdxDocumentSearchOptions>();
  FAuthenticationOptions = Construct<TdxAuthenticationOptions>();
  FTableOptions = Construct<TdxTableOptions>();
  FAutoCorrectOptions = Construct<TdxAutoCorrectOptions>();
  FBehaviorOptions = Construct<TdxRichEditBehaviorOptions>();
  FPrintingOptions = Construct<TdxPrintingOptions>();
  FSpellCheckerOptions = Construct<TdxSpellCheckerOptions>();
}

// Layout and table options carry a handler of this model and are detached before they are freed.
// The layout options may already be gone, since DisposeCore frees them too, hence the tests for
// null.
void TdxDocumentModel::DestroyOptions() {
  FSpellCheckerOptions.reset();
  FPrintingOptions.reset();
  FFieldOptions.reset();
  FCopyPasteOptions.reset();
  FDataFormatOptions.reset();
  FEditingOptions.reset();
  FMailMergeOptions.reset();
  if (FTableOptions) {
    FTableOptions->Changed().Remove(this, &TdxDocumentModel::OnTableOptionsChanged);
    FTableOptions.reset();
  }
  if (FLayoutOptions) {
    FLayoutOptions->Changed().Remove(this, &TdxDocumentModel::OnLayoutOptionsChanged);
    FLayoutOptions.reset();
  }
  FBookmarkOptions.reset();
  FRangePermissionOptions.reset();
  FDocumentImportOptions.reset();
  FDocumentExportOptions.reset();
  FDocumentSaveOptions.reset();
  FBehaviorOptions.reset();
  FSearchOptions.reset();
  FAuthenticationOptions.reset();
  FAutoCorrectOptions.reset();
}

void TdxDocumentModel::SubscribeOptionsEvents() {
  TdxSimpleDocumentModel::SubscribeOptionsEvents();
  if (FLayoutOptions)
    FLayoutOptions->Changed().Add(this, &TdxDocumentModel::OnLayoutOptionsChanged);
  if (FTableOptions)
    FTableOptions->Changed().Add(this, &TdxDocumentModel::OnTableOptionsChanged);
}

// Pairs with UnsubscribeMailMergeEvents. The data-source handler is the same one that the data
// controller uses, so a change on either side refreshes the fields.
void TdxDocumentModel::SubscribeDocumentObjectsEvents() {
  TdxSimpleDocumentModel::SubscribeDocumentObjectsEvents();
  if (FMailMergeProperties) {
    FMailMergeProperties->ViewMergedDataChanged().Add(
        this, &TdxDocumentModel::OnMailMergeViewMergedDataChanged);
    FMailMergeProperties->DataSourceChanged().Add(this,
                                                  &TdxDocumentModel::OnMailMergeDataSourceChanged);
  }
}

// Called from both DisposeCore and DestroyDocumentObjects; whichever runs second finds the
// properties gone and returns.
void TdxDocumentModel::UnsubscribeMailMergeEvents() {
  if (!FMailMergeProperties)
    return;
  FMailMergeProperties->ViewMergedDataChanged().Remove(
      this, &TdxDocumentModel::OnMailMergeViewMergedDataChanged);
  FMailMergeProperties->DataSourceChanged().Remove(this,
                                                   &TdxDocumentModel::OnMailMergeDataSourceChanged);
}

// Builds the parts that hang on the main piece table, which the base has to make first. They are
// empty at this point; ClearDocumentContent and AfterClearDocument bring them to the state of a
// new document.
void TdxDocumentModel::CreateDocumentObjects() {
  TdxSimpleDocumentModel::CreateDocumentObjects();
  FSafeEditor = std::make_unique<TdxSafeDocumentModelEditor>(this);
  FHeaders = std::make_unique<TdxHeaderCollection>();
  FFooters = std::make_unique<TdxFooterCollection>();
  FLastInsertedFloatingObjectAnchorRunInfo =
      std::make_unique<TdxLastInsertedFloatingObjectAnchorRunInfo>();
  FActivePieceTable = MainPieceTable();
  // A section index of -1 means that no section is active, which is the rule while the main piece
  // table is the active one.
  FActiveSectionIndex = -1;
  FLastInsertedFloatingObjectAnchorRunInfo->Reset(MainPieceTable());
  FNumberingLists = std::make_unique<TdxNumberingListCollection>();
  FAbstractNumberingLists = std::make_unique<TdxAbstractNumberingListCollection>();
  FAbstractNumberingListIdProvider = std::make_unique<TdxAbstractNumberingListIdProvider>(this);
  FNumberingListIdProvider = std::make_unique<TdxNumberingListIdProvider>(this);
  FTableBorderInfoRepository = std::make_unique<TdxBorderInfoRepository>(UnitConverter());
  FFloatingObjectBorderInfoRepository = std::make_unique<TdxBorderInfoRepository>(UnitConverter());
  FVariables = std::make_unique<TdxDocumentVariableCollection>(this);
  FFootNotes = std::make_unique<TdxFootNoteCollection>();
  FEndNotes = std::make_unique<TdxEndNoteCollection>();
  FMailMergeProperties = std::make_unique<TdxMailMergeProperties>();
}

// Undoes CreateDocumentObjects and also frees styles, settings and options. Objects with handlers
// of this model are detached first, and parts that refer to others go before those they refer to.
// The plain pointer to the active piece table is cleared before the base frees the piece tables.
void TdxDocumentModel::DestroyDocumentObjects() {
  FVariables.reset();
  UnsubscribeMailMergeEvents();
  FMailMergeProperties.reset();
  FEndNotes.reset();
  FFootNotes.reset();
  // Numbering lists refer to abstract lists: they go first.
  FNumberingLists.reset();
  FAbstractNumberingLists.reset();
  FNumberingListStyles.reset();
  FTableCellStyles.reset();
  FTableStyles.reset();
  FNumberingListIdProvider.reset();
  FFloatingObjectBorderInfoRepository.reset();
  FTableBorderInfoRepository.reset();
  UnsubscribeDocumentSettingsEvents();
  FDocumentSettings.reset();
  FProtectionProperties.reset();
  FHtmlSettings.reset();
  FLineNumberRun.reset();
  DestroyOptions();
  FSafeEditor.reset();
  FLastInsertedFloatingObjectAnchorRunInfo.reset();
  FActivePieceTable = nullptr;
  FActiveSectionIndex = -1;
  FAbstractNumberingListIdProvider.reset();
  TdxSimpleDocumentModel::DestroyDocumentObjects();
  // The header and footer objects outlive their content types, which go
  // with the base's content-type list.
  FHeaders.reset();
  FFooters.reset();
}

// These objects are bound to the main piece table, so they have to be freed while it exists and
// rebuilt whenever it is replaced.
void TdxDocumentModel::FreeDefaultTableProperties() {
  FEmptyTopBorder.reset();
  FEmptyBottomBorder.reset();
  FDefaultTableProperties.reset();
  FDefaultTableRowProperties.reset();
  FDefaultTableCellProperties.reset();
}

// The cell properties keep a plain pointer to their owner. The owner is therefore made once and
// kept, while the properties themselves are freed and rebuilt around the current main piece table.
void TdxDocumentModel::CreateDefaultProperties() {
  TdxSimpleDocumentModel::CreateDefaultProperties();
  if (!FCellPropertiesOwner)
    FCellPropertiesOwner = std::make_unique<TdxModelCellPropertiesOwner>();
  FreeDefaultTableProperties();
  FDefaultTableProperties = std::make_unique<TdxTableProperties>(MainPieceTable());
  FDefaultTableRowProperties = std::make_unique<TdxTableRowProperties>(MainPieceTable());
  FDefaultTableCellProperties =
      std::make_unique<TdxTableCellProperties>(MainPieceTable(), FCellPropertiesOwner.get());
  FEmptyTopBorder = std::make_unique<TdxTopBorder>(MainPieceTable(), nullptr);
  FEmptyBottomBorder = std::make_unique<TdxBottomBorder>(MainPieceTable(), nullptr);
}

void TdxDocumentModel::InitializeDefaultProperties() {
  TdxSimpleDocumentModel::InitializeDefaultProperties();
  FDefaultTableProperties->SetIndexInitial(1);
  FDefaultTableRowProperties->SetIndexInitial(1);
  FDefaultTableCellProperties->SetIndexInitial(1);
}

// Takes apart what is bound to the piece tables before DestroyDocumentObjects runs. Several
// members are reset in both methods; a reset of an empty pointer does nothing, and the unsubscribe
// helpers test for null.
void TdxDocumentModel::DisposeCore() {
  TdxSimpleDocumentModel::DisposeCore();
  FreeDefaultTableProperties();
  FEncryptionProperties.reset();
  UnsubscribeDocumentSettingsEvents();
  FDocumentSettings.reset();
  UnsubscribeMailMergeEvents();
  FMailMergeProperties.reset();
  FProtectionProperties.reset();
  if (FLayoutOptions) {
    FLayoutOptions->Changed().Remove(this, &TdxDocumentModel::OnLayoutOptionsChanged);
    FLayoutOptions.reset();
  }
  FUnderlineRepository.reset();
  FBorderLineRepository.reset();
  FStrikeoutRepository.reset();
}

std::unique_ptr<TdxCustomSectionCollection> TdxDocumentModel::CreateSectionCollection() {
  return std::make_unique<TdxSectionCollection>();
}

std::unique_ptr<TdxCustomSection> TdxDocumentModel::CreateSection() {
  return std::make_unique<TdxSection>(this);
}

std::unique_ptr<TdxCustomDocumentCapabilitiesOptions>
TdxDocumentModel::CreateDocumentCapabilities() {
  return Construct<TdxDocumentCapabilitiesOptions>();
}

std::unique_ptr<TdxSimpleFormattingMarkVisibilityOptions>
TdxDocumentModel::CreateFormattingMarkVisibilityOptions() {
  return Construct<TdxFormattingMarkVisibilityOptions>();
}

std::unique_ptr<TdxCustomDocumentCache> TdxDocumentModel::CreateDocumentCache() {
  return std::make_unique<TdxDocumentCache>();
}

// Chosen by the capability at the time of the call: with undo not allowed the model gets the
// disabled history. A later change of the capability does not swap a history that was already
// made.
std::unique_ptr<TdxDocumentHistory> TdxDocumentModel::CreateDocumentHistory() {
  TdxCustomDocumentCapabilitiesOptions* capabilities = DocumentCapabilities();
  if (capabilities && !capabilities->UndoAllowed())
    return std::make_unique<TdxDisabledHistory>(this);
  return std::make_unique<TdxRichEditDocumentHistory>(this);
}

// Replaces the document-wide properties with fresh ones. Handlers are taken off the old settings
// before they are freed; the new objects carry none until SubscribeDocumentSettingsEvents runs at
// the end of a clear.
void TdxDocumentModel::CreateDocumentProperties() {
  FEncryptionProperties.reset();
  FEncryptionProperties = std::make_unique<TdxDocumentEncryptionProperties>(this);
  UnsubscribeDocumentSettingsEvents();
  FDocumentSettings.reset();
  FDocumentSettings = std::make_unique<TdxDocumentSettings>(this);
  FProtectionProperties.reset();
  FProtectionProperties = std::make_unique<TdxDocumentProtectionProperties>(this);
  FExtendedDocumentProperties = TdxExtendedDocumentProperties();
  FHtmlSettings.reset();
  FHtmlSettings = std::make_unique<TdxWebSettings>();
}

std::unique_ptr<TdxCustomPieceTable>
TdxDocumentModel::CreatePieceTable(TdxContentTypeBase* AContentType) {
  return Construct<TdxPieceTable>(this, AContentType);
}

// Gives a spell-checker manager that is bound to the piece table but is the empty kind. A piece
// table of the wrong type is reported as an invalid argument.
std::unique_ptr<TdxRichEditSpellCheckerManager>
TdxDocumentModel::CreateEmptySpellCheckerManager(TdxCustomPieceTable* APieceTable) {
  auto pieceTable = dynamic_cast<TdxSimplePieceTable*>(APieceTable);
  if (!pieceTable)
    RaiseInvalidArgumentObject(u"APieceTable", nullptr);
  return std::make_unique<TdxEmptySpellCheckerManager>(pieceTable);
}

// Without the formats layer there is nothing to read or write with.
std::unique_ptr<TdxDocumentImportHelper> TdxDocumentModel::CreateDocumentImportHelper() {
  // The helper is created by the formats layer and goes back to it through the default_delete
  // specializations near the end of this file, so it must not be freed with a plain delete.
  IdxDocumentFormats* formats = DocumentFormats();
  if (!formats)
    RaiseUnsupportedFormat();
  return std::unique_ptr<TdxDocumentImportHelper>(formats->CreateDocumentImportHelper(*this));
}

// The writer's format is chosen when the helper exports.
std::unique_ptr<TdxDocumentExportHelper>
TdxDocumentModel::CreateDocumentExportHelper(TdxRichEditDocumentFormat) {
  IdxDocumentFormats* formats = DocumentFormats();
  if (!formats)
    RaiseUnsupportedFormat();
  return std::unique_ptr<TdxDocumentExportHelper>(formats->CreateDocumentExportHelper(*this));
}

// Unlike loading and saving, this does not raise when the formats layer is not registered: the
// format is then reported as undefined.
TdxRichEditDocumentFormat TdxDocumentModel::AutodetectDocumentFormat(const String& AFileName,
                                                                     bool AUseFormatFallback) {
  IdxDocumentFormats* formats = DocumentFormats();
  return formats ? formats->AutodetectDocumentFormat(*this, AFileName, AUseFormatFallback)
                 : TdxRichEditDocumentFormat::Undefined;
}

// The load warning is emptied first, so that a warning found afterwards belongs to this load. The
// modified flag is compared before and after, because listeners must learn of a change the load
// made to it.
bool TdxDocumentModel::LoadDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat,
                                    const String& ASourceUri, const TextEncoding* AEncoding) {
  IdxDocumentFormats* formats = DocumentFormats();
  if (!formats)
    RaiseUnsupportedFormat();
  const bool modified = Modified();
  FInternalAPI->SetLoadWarning(String());
  const bool result = formats->LoadDocument(*this, AStream, AFormat, ASourceUri, AEncoding);
  if (Modified() != modified)
    RaiseEvent(FOnModifiedChanged);
  return result;
}

bool TdxDocumentModel::SaveDocument(Stream& AStream, TdxRichEditDocumentFormat AFormat,
                                    const String& ATargetUri, const TextEncoding* AEncoding) {
  IdxDocumentFormats* formats = DocumentFormats();
  if (!formats)
    RaiseUnsupportedFormat();
  return formats->SaveDocument(*this, AStream, AFormat, ATargetUri, AEncoding);
}

// ---- Content taken as cleared --------------------------------------------------

namespace {

// The models whose owner gave the word: a handful at most, any thread.
struct TTakenAsCleared {
  std::mutex Lock;
  std::vector<const TdxDocumentModel*> Models;
  // Loads of models nobody gave the word for skip the lock.
  std::atomic<int> Count{0};
};

// Never freed: a model that outlives the program's static objects (one kept
// in another static, or by such a model) still forgets itself when freed.
TTakenAsCleared& TakenAsCleared() {
  static TTakenAsCleared& taken = *new TTakenAsCleared;
  return taken;
}

// Takes the model off the list and tells whether it was there, so a word given once is used once.
// If the count is zero the lock is not taken, which is the usual case for a load.
bool RemoveTakenAsCleared(const TdxDocumentModel& AModel) {
  TTakenAsCleared& taken = TakenAsCleared();
  if (taken.Count.load(std::memory_order_acquire) == 0)
    return false;
  const std::lock_guard<std::mutex> guard(taken.Lock);
  const auto found = std::find(taken.Models.begin(), taken.Models.end(), &AModel);
  if (found == taken.Models.end())
    return false;
  taken.Models.erase(found);
  taken.Count.fetch_sub(1, std::memory_order_release);
  return true;
}

} // namespace

// Adding a model a second time changes nothing; otherwise one entry would be left behind after the
// first use. The address is stored, not the model, so the model has to take itself off when it is
// freed, as its destructor does.
void TakeNextContentAsCleared(const TdxDocumentModel& AModel) {
  TTakenAsCleared& taken = TakenAsCleared();
  const std::lock_guard<std::mutex> guard(taken.Lock);
  if (std::find(taken.Models.begin(), taken.Models.end(), &AModel) != taken.Models.end())
    return;
  taken.Models.push_back(&AModel);
  taken.Count.fetch_add(1, std::memory_order_release);
}

// Asking also uses up the word: a second call for the same model returns false until
// TakeNextContentAsCleared is called again.
bool UseContentTakenAsCleared(const TdxDocumentModel& AModel) {
  return RemoveTakenAsCleared(AModel);
}

void ForgetContentTakenAsCleared(const TdxDocumentModel& AModel) {
  RemoveTakenAsCleared(AModel);
}

// ---- Content replacement ----------------------------------------------------

void TdxDocumentModel::BeginSetContent() {
  TdxDocumentModelDeferredChanges* changes = DeferredChanges();
  if (IsUpdateLocked() && changes && changes->IsSetContentMode())
    RaiseInternalError();
  // Piece tables are told before the batch opens, and unreferenced ones are included because they
  // may still be reached later through undo data or content types.
  for (TdxCustomPieceTable* pieceTable : GetPieceTables(true))
    static_cast<TdxPieceTable*>(pieceTable)->OnBeginSetContent();
  BeginUpdate();
  DeferredChanges()->SetIsSetContentMode(true);
  FInternalAPI->ClearAnchors();
  // The empty history stands in while content is read, so the load itself cannot be undone and
  // costs no history items.
  SwitchToEmptyHistory(true);
  // The word given for the content is used up here in either case, as it is asked for first. The
  // clear is skipped if the word was given and the document really is empty.
  if (!UseContentTakenAsCleared(*this) || !IsEmpty())
    ClearDocument();
  // The active piece table may have been a header or a note of the old content; the main one is
  // the piece table that is sure to exist now.
  SetActivePieceTable(MainPieceTable(), nullptr);
  SwitchToEmptySelection();
  RaiseEvent(FOnInnerDocumentCleared);
  RaiseEvent(FOnDocumentCleared);
}

void TdxDocumentModel::EndSetContent(TdxDocumentModelChangeType AChangeType, bool AUpdateFields,
                                     TdxFieldUpdateOnLoadOptions* AUpdateOptions) {
  EndSetContent(AChangeType, AUpdateFields, false, AUpdateOptions, nullptr);
}

// Closes what BeginSetContent opened. Piece tables finish first, then the caller's action, cached
// table properties and, if asked for, the fields; only after that do the normal history and
// selection return. A failure in the first part still closes the batch before the error goes on to
// the caller.
void TdxDocumentModel::EndSetContent(
    TdxDocumentModelChangeType AChangeType, bool AUpdateFields, bool APasteFromIe,
    TdxFieldUpdateOnLoadOptions* AUpdateOptions,
    const std::function<void()>& AAfterPieceTablesEndSetContentAction) {
  try {
    // Numbering rings are broken before anything walks the styles, as the steps below may resolve
    // list levels.
    CheckNumberingStyleLinks();
    const bool fieldsDisabled = DocumentCapabilities()->Fields() == TdxDocumentCapability::Disabled;
    for (TdxCustomPieceTable* custom : GetPieceTables(true)) {
      auto pieceTable = static_cast<TdxPieceTable*>(custom);
      if (fieldsDisabled)
        pieceTable->ProcessFieldsRecursive(nullptr, [](const TdxField*) { return false; });
      pieceTable->OnEndSetContent();
    }
    if (AAfterPieceTablesEndSetContentAction)
      AAfterPieceTablesEndSetContentAction();
    // Comes after the piece tables have finished and the caller's action has run, since both may
    // still change tables whose properties are cached, and before fields are updated.
    TdxTableConditionalFormattingController::ResetTablesCachedProperties(this);
    if (AUpdateFields) {
      BeginFieldsUpdate();
      try {
        UpdateFields(APasteFromIe ? TdxUpdateFieldOperationType::PasteFromIE
                                  : TdxUpdateFieldOperationType::Load,
                     AUpdateOptions);
      } catch (...) {
        // Set-content mode must be back on before the error travels further, so that the outer
        // handler leaves it from the same state as usual.
        EndFieldsUpdate();
        throw;
      }
      EndFieldsUpdate();
    }
  } catch (...) {
    // The load fails, but the model leaves set-content mode and its update:
    // left in them it would take no later load or edit, and a window over
    // it would never redraw. What was read is the caller's to clear.
    SwitchToNormalHistory(true);
    SwitchToNormalSelection();
    DeferredChanges()->SetIsSetContentMode(false);
    EndUpdate();
    throw;
  }
  SwitchToNormalHistory(true);
  SwitchToNormalSelection();
  TdxPieceTable* main = MainPieceTable();
  // The whole main piece table is reported as changed in one go: the reports during the load were
  // held back, so nothing else tells the layout about the new runs.
  main->ApplyChanges(AChangeType, 0, main->Runs()->Count() - 1);
  // The caret is placed at the start of the new content while the batch is still open, so the move
  // is announced together with the load.
  Selection()->SetEnd(0);
  Selection()->SetStart(0);
  // Leaving the mode has to come before EndUpdate, because the end of the batch frees the deferred
  // changes that carry the flag.
  DeferredChanges()->SetIsSetContentMode(false);
  EndUpdate();
}

// Marks the model as one made for export before the content is cleared, so that the clear and the
// load already see the mark.
void TdxDocumentModel::BeginSetContentForExport() {
  SetModelForExport(true);
  BeginSetContent();
}

void TdxDocumentModel::EndSetContentForExport(TdxDocumentModelChangeType AChangeType,
                                              bool AUpdateFields) {
  EndSetContent(AChangeType, AUpdateFields, nullptr);
}

// Leaves set-content mode for the time of the field update, as PassOnReport would otherwise drop
// the reports the update depends on. The suppress flag keeps paragraph and field reports from the
// internal API meanwhile; run reports still reach it. Needs an open batch and a matching
// EndFieldsUpdate.
void TdxDocumentModel::BeginFieldsUpdate() {
  DeferredChanges()->SetIsSetContentMode(false);
  FSuppressFieldsChangeNotification = true;
}

void TdxDocumentModel::EndFieldsUpdate() {
  FSuppressFieldsChangeNotification = false;
  DeferredChanges()->SetIsSetContentMode(true);
}

// Updates the fields of the referenced piece tables in one batch. For a load, the calculator
// service is told of the start and the end, and the end is reported on failure too. Without that
// service the updaters run all the same.
void TdxDocumentModel::UpdateFields(TdxUpdateFieldOperationType AUpdateType,
                                    TdxFieldUpdateOnLoadOptions* AOptions) {
  BeginUpdate();
  // Ends the batch on the way out, also when an updater raises; the calculator has been told of
  // the end by then.
  ScopeClose endUpdate([this] { EndUpdate(); });
  IntfPtr<IdxFieldCalculatorService> calculator = GetService<IdxFieldCalculatorService>();
  const bool onLoad = calculator && AUpdateType == TdxUpdateFieldOperationType::Load;
  if (onLoad)
    calculator->BeginUpdateFieldsOnLoad(AOptions);
  try {
    for (TdxCustomPieceTable* pieceTable : GetPieceTables(false))
      static_cast<TdxPieceTable*>(pieceTable)->FieldUpdater()->UpdateFields(AUpdateType);
  } catch (...) {
    if (onLoad)
      calculator->EndUpdateFieldsOnLoad();
    throw;
  }
  if (onLoad)
    calculator->EndUpdateFieldsOnLoad();
}

// Builds a separate model with a copy of this one's main content, to be changed freely by an
// export. Options that influence the copy are set first, then the copy runs between begin and end
// of set-content mode, and the remaining settings follow. The caller owns the result; both models
// keep plain pointers to each other until one of them is destroyed.
std::unique_ptr<TdxDocumentModel> TdxDocumentModel::CreateDocumentModelForExport(
    const std::function<void(TdxDocumentModel*)>& AInitializeEmptyDocumentModel) {
  std::unique_ptr<TdxDocumentModel> result = CreateNew();
  result->SetDisableCheckDocumentModelIntegrity(FDisableCheckDocumentModelIntegrity);
  result->History()->DisableHistory();
  result->SetLayoutUnit(TdxDocumentLayoutUnit::Document);
  if (AInitializeEmptyDocumentModel)
    AInitializeEmptyDocumentModel(result.get());
  // Linked before the copy, so that document variables calculated while copying already ask the
  // handlers of this model.
  SubscribeEventsForExport(result.get());
  result->LayoutOptions()->PrintLayoutView()->SetAllowTablesToExtendIntoMargins(
      FLayoutOptions->PrintLayoutView()->AllowTablesToExtendIntoMargins());
  result->BookmarkOptions()->SetAllowNameResolution(FBookmarkOptions->AllowNameResolution());
  TdxPieceTable* main = MainPieceTable();
  const int32_t start = main->DocumentStartLogPosition();
  // The length counts the last position too: from 0 to 99 it is 100, which takes in the final
  // paragraph mark.
  TdxDocumentModelCopyOptions options(start, main->DocumentEndLogPosition() - start + 1);
  options.SetDefaultPropertiesCopyOptions(TdxDefaultPropertiesCopyOptions::Always);
  options.SetCopyDocumentVariables(true);
  result->FieldOptions()->CopyFrom(FFieldOptions.get());
  result->PrintingOptions()->SetUpdateDocVariablesBeforePrint(
      FPrintingOptions->UpdateDocVariablesBeforePrint());
  result->BeginSetContentForExport();
  try {
    // Services go over before the copy command, because fields updated during the copy look up
    // their data and addresses through the new model.
    InheritServicesForExport(result.get());
    result->FExtendedDocumentProperties = FExtendedDocumentProperties;
    std::unique_ptr<TdxDocumentModelCopyCommand> command =
        CreateDocumentModelCopyCommand(main, result.get(), &options);
    command->SetUpdateFieldOperationType(TdxUpdateFieldOperationType::CreateModelForExport);
    command->SetUpdateIntervals(true);
    command->Execute();
    // The table of contents is rebuilt inside the copy, before the last paragraph is fixed and the
    // content is closed.
    result->UpdateTableOfContents();
    result->MainPieceTable()->FixLastParagraph();
  } catch (...) {
    // The new model is destroyed as the error leaves, but it must close its set-content mode and
    // batch first, just as on the normal path.
    result->EndSetContentForExport(TdxDocumentModelChangeType::LoadNewDocument, false);
    throw;
  }
  result->EndSetContentForExport(TdxDocumentModelChangeType::LoadNewDocument, false);
  result->DocumentSettings()->CopyFrom(FDocumentSettings->Info());
  result->DocumentExportOptions()->CopyFrom(FDocumentExportOptions.get());
  result->PrintingOptions()->SetEnablePageBackgroundOnPrint(
      FPrintingOptions->EnablePageBackgroundOnPrint());
  result->History()->EnableHistory();
  return result;
}

// The model in which the result of a field is built. It takes over field options and the export
// mark, and is flagged as a field result model so that code can tell it from a document.
std::unique_ptr<TdxDocumentModel> TdxDocumentModel::GetFieldResultModel() {
  std::unique_ptr<TdxDocumentModel> result = CreateNew();
  PrepareFieldResultModel(*result);
  return result;
}

void TdxDocumentModel::PrepareFieldResultModel(TdxDocumentModel& AModel) const {
  AModel.SetDisableCheckDocumentModelIntegrity(FDisableCheckDocumentModelIntegrity);
  AModel.SetModelForExport(ModelForExport());
  AModel.FieldOptions()->Assign(FFieldOptions.get());
  AModel.SetFieldResultModel(true);
}

// Does something for a model whose field capability is disabled: the fields of referenced piece
// tables are then processed, as EndSetContent does after a load. In other cases the content goes
// to the writer as it is.
void TdxDocumentModel::PreprocessContentBeforeExport(TdxRichEditDocumentFormat) {
  // A piece table has nothing of its own to prepare for a writer.
  if (DocumentCapabilities()->Fields() != TdxDocumentCapability::Disabled)
    return;
  for (TdxCustomPieceTable* pieceTable : GetPieceTables(false))
    static_cast<TdxPieceTable*>(pieceTable)->ProcessFieldsRecursive(nullptr, [](const TdxField*) {
      return false;
    });
}

// Offers the stored password first. Without a handler that one is used and the answer is true; a
// handler may replace it, and its false tells the caller that no password was given.
bool TdxDocumentModel::QueryEncryptionPassword(String& APassword) {
  APassword = FEncryptionProperties->Password();
  if (!FOnEncryptionPasswordQuery)
    return true;
  return FOnEncryptionPasswordQuery(this, APassword);
}

// Events of the export copy are passed on to this model's listeners. Both sides note the link, so
// whichever is destroyed first can undo it in DetachFromExportModels.
void TdxDocumentModel::SubscribeEventsForExport(TdxDocumentModel* AModelForExport) {
  AModelForExport->CalculateDocumentVariable().Add(
      this, &TdxDocumentModel::OnExportModelCalculateDocumentVariable);
  AModelForExport->BeforeExport().Add(this, &TdxDocumentModel::OnExportModelBeforeExport);
  AModelForExport->AfterExport().Add(this, &TdxDocumentModel::OnExportModelAfterExport);
  FModelsForExport.push_back(AModelForExport);
  AModelForExport->FExportSource = this;
}

void TdxDocumentModel::InheritServicesForExport(TdxDocumentModel* ADocumentModel) {
  ADocumentModel->InheritDataServices(this);
  ADocumentModel->InheritUriProviderService(this);
}

std::unique_ptr<TdxDocumentModelCopyCommand>
TdxDocumentModel::CreateDocumentModelCopyCommand(TdxPieceTable* ASourcePieceTable,
                                                 TdxDocumentModel* ATarget,
                                                 TdxDocumentModelCopyOptions* AOptions) {
  return std::make_unique<TdxDocumentModelCopyCommand>(ASourcePieceTable, ATarget, AOptions);
}

// Undoes the links in both directions: first to the copies made from this model, then to the model
// this one was copied from. Otherwise a surviving copy would call handlers on a destroyed model,
// or the source would later detach from a copy that is gone.
void TdxDocumentModel::DetachFromExportModels() {
  for (TdxDocumentModel* model : FModelsForExport) {
    model->CalculateDocumentVariable().Remove(
        this, &TdxDocumentModel::OnExportModelCalculateDocumentVariable);
    model->BeforeExport().Remove(this, &TdxDocumentModel::OnExportModelBeforeExport);
    model->AfterExport().Remove(this, &TdxDocumentModel::OnExportModelAfterExport);
    model->FExportSource = nullptr;
  }
  FModelsForExport.clear();
  if (FExportSource) {
    auto& list = FExportSource->FModelsForExport;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    FExportSource = nullptr;
  }
}

// The result is not lost by ignoring the return value: whether the variable was handled is kept in
// the arguments, which the copy reads.
void TdxDocumentModel::OnExportModelCalculateDocumentVariable(
    void*, TdxCalculateDocumentVariableEventArgs& AArgs) {
  RaiseCalculateDocumentVariable(AArgs);
}

void TdxDocumentModel::OnExportModelBeforeExport(void*, TdxBeforeExportEventArgs& AArgs) {
  RaiseBeforeExport(AArgs.Format(), AArgs.Options());
}

void TdxDocumentModel::OnExportModelAfterExport(void*, TdxEventArgs&) {
  RaiseAfterExport();
}

TdxHistoryItem* TdxDocumentModel::AddHistoryItem(std::unique_ptr<TdxHistoryItem> AItem) {
  TdxDocumentHistory* history = History();
  if (!history)
    RaiseInternalError();
  return history->Add(std::move(AItem));
}

// ---- Clearing the content ---------------------------------------------------

void TdxDocumentModel::BeforeClearDocument() {
  // A clear ends what the owner said of the content before it.
  ForgetContentTakenAsCleared(*this);
  TdxSimpleDocumentModel::BeforeClearDocument();
  UnsubscribeDocumentSettingsEvents();
}

namespace {

// Works on a unique_ptr so that a repository can be replaced in place. A missing repository is
// made, an unchanged one stays, and a changed one is freed before its successor is built.
template <class TRepository>
void RenewUnlessUnchanged(std::unique_ptr<TRepository>& ARepository) {
  if (ARepository && !ARepository->ChangedSinceFilled())
    return;
  ARepository.reset();
  ARepository = std::make_unique<TRepository>();
}

} // namespace

// Empties the document down to its main content type. Numbering goes before the base's clear and
// headers, footers and notes after it, as the comments inside explain. The document has neither
// paragraph nor section until AfterClearDocument adds them.
void TdxDocumentModel::ClearDocumentContent() {
  // The lists' holders index the cache the base replaces: they go first.
  FNumberingListIdProvider->Reset();
  FAbstractNumberingListIdProvider->Reset();
  FNumberingLists->Clear();
  FAbstractNumberingLists->Clear();
  // The sections leave their headers and footers before these go.
  TdxSimpleDocumentModel::ClearDocumentContent();
  FHeaders->Clear();
  FFooters->Clear();
  FVariables->Clear();
  FFootNotes->Clear();
  FEndNotes->Clear();
  // The notes and text boxes of the document that goes (and those deleted
  // before, which the model kept for undo) live in the model's content-type
  // list: without this, each load into the same model would keep them all.
  const TdxContentTypeBase* main = MainPieceTable()->ContentType();
  // Runs backwards because extracting an entry shortens the list: the entries still to be visited
  // keep their indexes. The extracted pointer is freed on the spot.
  for (int32_t i = ContentTypes()->Count() - 1; i >= 0; --i)
    if ((*ContentTypes())[i] != main)
      ExtractContentType((*ContentTypes())[i]).reset();
  // The line patterns are renewed with each new content; one that nobody
  // changed is kept, as it equals a new one.
  RenewUnlessUnchanged(FUnderlineRepository);
  RenewUnlessUnchanged(FBorderLineRepository);
  RenewUnlessUnchanged(FStrikeoutRepository);
  // The separators are read again with each clear, so a new document follows the number format
  // settings in force at that time.
  const FormatSettings& settings = DefaultFormatSettings();
  FNumberDecimalSeparator = String(1, settings.DecimalSeparator);
  FNumberGroupSeparator = String(1, settings.ThousandSeparator);
}

// Gives the cleared document its minimum: one paragraph, then the section over it. The line number
// run follows, as it is bound to paragraph 0. Handlers come last, so that the set-up itself does
// not trigger them.
void TdxDocumentModel::AfterClearDocument() {
  UnsafeEditor()->InsertFirstParagraph(MainPieceTable());
  UnsafeEditor()->InsertFirstSection();
  RecreateLineNumberRun();
  TdxSimpleDocumentModel::AfterClearDocument();
  SubscribeDocumentSettingsEvents();
}

// Counterpart of the removal in BeforeClearDocument. If it ran twice without a removal in between,
// the handlers would be attached twice, so keep the two paired.
void TdxDocumentModel::SubscribeDocumentSettingsEvents() {
  if (FDocumentSettings) {
    FDocumentSettings->OnObtainAffectedRange().Add(this,
                                                   &TdxDocumentModel::OnWholeDocumentAffected);
    FDocumentSettings->OnPageBackgroundChanged().Add(
        this, &TdxDocumentModel::OnDocumentSettingsPageBackgroundChanged);
  }
  if (FProtectionProperties)
    FProtectionProperties->OnObtainAffectedRange().Add(this,
                                                       &TdxDocumentModel::OnWholeDocumentAffected);
}

void TdxDocumentModel::UnsubscribeDocumentSettingsEvents() {
  if (FDocumentSettings) {
    FDocumentSettings->OnObtainAffectedRange().Remove(this,
                                                      &TdxDocumentModel::OnWholeDocumentAffected);
    FDocumentSettings->OnPageBackgroundChanged().Remove(
        this, &TdxDocumentModel::OnDocumentSettingsPageBackgroundChanged);
  }
  if (FProtectionProperties)
    FProtectionProperties->OnObtainAffectedRange().Remove(
        this, &TdxDocumentModel::OnWholeDocumentAffected);
}

// Document settings and protection have no place in the text, so a change to them is said to
// affect the range from run 0 to the largest index.
void TdxDocumentModel::OnWholeDocumentAffected(void*, TdxObtainAffectedRangeEventArgs& AArgs) {
  AArgs.SetStart(0);
  AArgs.SetEnd(MaxInt);
}

void TdxDocumentModel::OnDocumentSettingsPageBackgroundChanged(void*, TdxEventArgs&) {
  RaisePageBackgroundChanged();
}

// The run for line numbers stands outside the document's runs but takes its base formatting from
// the first paragraph, which must therefore exist. A missing style gives a negative index, and the
// maximum turns that into style 0.
void TdxDocumentModel::RecreateLineNumberRun() {
  FLineNumberRun.reset();
  TdxPieceTable* mainPieceTable = MainPieceTable();
  auto run =
      std::make_unique<TdxLineNumberCommonRun>(mainPieceTable->Paragraphs()->GetItem(0), 0, 1);
  const int32_t styleIndex = CharacterStyles()->GetStyleIndexByName(u"Line Number");
  run->SetCharacterStyleIndexCore(std::max(styleIndex, 0));
  FLineNumberRun = std::move(run);
}

// Clears the cached merged formatting of paragraphs, styles and the line number run. A reset scope
// may put the request off. For a character reset the paragraph styles are left alone, and for a
// paragraph reset the character styles are.
void TdxDocumentModel::ResetDocumentFormattingCaches(
    TdxResetFormattingCacheType AResetFormattingCacheType) {
  if (TdxFormattingCacheResetScope::Defer(this, AResetFormattingCacheType))
    return;
  // The background layout reads the cached indices and boxes reset here.
  // Inside an update its worker is held; a reset from outside one (a list
  // level's paragraph style, set while a dialog copies the level) takes an
  // update of its own, so that the worker never reads them half reset.
  // While an update opens or closes, a begin is no update: that reset
  // stays as it is.
  if (!IsUpdateLockedOrOverlapped() && History()) {
    BeginUpdate();
    ScopeClose end([this] { EndUpdate(); });
    // Calls itself once: the update opened above makes the test false the second time, and the
    // reset then runs in full while the update is held.
    ResetDocumentFormattingCaches(AResetFormattingCacheType);
    return;
  }
  TdxSimpleDocumentModel::ResetDocumentFormattingCaches(AResetFormattingCacheType);
  using T = TdxResetFormattingCacheType;
  if (AResetFormattingCacheType != T::Character && ParagraphStyles())
    ParagraphStyles()->ResetCachedIndices(AResetFormattingCacheType);
  if (AResetFormattingCacheType != T::Paragraph && CharacterStyles())
    CharacterStyles()->ResetCachedIndices(AResetFormattingCacheType);
  // Table styles join here with the table subsystem.
  if (FLineNumberRun)
    FLineNumberRun->ResetCachedIndices(AResetFormattingCacheType);
}

// Font indices and paragraph boxes are measured in layout units, so both go when the unit changes.
// Fonts are cleared first, so that paragraphs laid out anew look them up again.
void TdxDocumentModel::OnLayoutUnitChanged() {
  TdxSimpleDocumentModel::OnLayoutUnitChanged();
  if (FLineNumberRun)
    FLineNumberRun->ResetFontCacheIndex();
  for (TdxCustomPieceTable* pieceTable : GetPieceTables(true))
    if (auto full = dynamic_cast<TdxPieceTable*>(pieceTable))
      full->ClearFontCacheIndices();
  ResetParagraphs();
}

bool TdxDocumentModel::UseFontSubstitution() const {
  return FBehaviorOptions && FBehaviorOptions->UseFontSubstitution();
}

// Protection counts as enabled if it is enforced and of the read-only type; other protection types
// give false here.
bool TdxDocumentModel::IsDocumentProtectionEnabled() const {
  return FProtectionProperties && FProtectionProperties->EnforceProtection() &&
         FProtectionProperties->ProtectionType() == TdxDocumentProtectionType::ReadOnly;
}

// ---- Services ---------------------------------------------------------------

namespace {

// A static inside a function is made at first use, so a registration that runs during static
// initialization finds it ready. The pointer is not owned, and it stays null until the formats
// layer registers.
IdxDocumentFormats*& RegisteredFormats() {
  static IdxDocumentFormats* formats = nullptr;
  return formats;
}

TdxDocumentLayoutServiceFactory& LayoutServiceFactory() {
  static TdxDocumentLayoutServiceFactory factory = nullptr;
  return factory;
}

} // namespace

// Takes effect for models constructed afterwards, because AddServices asks for the factory while a
// model is being set up. A null factory turns the layout service off for them.
void SetDocumentLayoutServiceFactory(TdxDocumentLayoutServiceFactory AFactory) {
  LayoutServiceFactory() = AFactory;
}

TdxDocumentLayoutServiceFactory DocumentLayoutServiceFactory() {
  return LayoutServiceFactory();
}

// Must happen before a model is constructed if that model is to have import, export and picture
// format services, since AddServices looks for the formats layer at that moment. Loading and
// saving look it up at each call.
void RegisterDocumentFormats(IdxDocumentFormats* AFormats) {
  RegisteredFormats() = AFormats;
}

IdxDocumentFormats* DocumentFormats() {
  return RegisteredFormats();
}

} // namespace zendrel

// A helper exists only once the formats layer made it, which registered
// what frees it.
void std::default_delete<zendrel::TdxDocumentImportHelper>::operator()(
    zendrel::TdxDocumentImportHelper* AHelper) const {
  if (AHelper)
    zendrel::DocumentFormats()->DestroyDocumentImportHelper(AHelper);
}

void std::default_delete<zendrel::TdxDocumentExportHelper>::operator()(
    zendrel::TdxDocumentExportHelper* AHelper) const {
  if (AHelper)
    zendrel::DocumentFormats()->DestroyDocumentExportHelper(AHelper);
}

namespace zendrel {

// Registers the default services of a new model. Those that come from the formats layer or the
// layout factory are added if their source is registered, so a later GetService for them can come
// back empty.
void TdxDocumentModel::AddServices() {
  if (auto importManager = CreateDocumentImportManagerService())
    AddService(IdxDocumentImportManagerService::IID, importManager.Get());
  if (auto exportManager = CreateDocumentExportManagerService())
    AddService(IdxDocumentExportManagerService::IID, exportManager.Get());
  if (IdxDocumentFormats* formats = DocumentFormats())
    AddService(IdxPictureFormatsManagerService::IID,
               formats->CreatePictureFormatsManagerService().Get());
  AddService(IdxUriStreamService::IID, IntfPtr<IdxUriStreamService>(new TdxUriStreamService).Get());
  AddService(IdxUriProviderService::IID,
             IntfPtr<IdxUriProviderService>(new TdxUriProviderService).Get());
  AddDataServices();
  AddService(IdxFieldCalculatorService::IID,
             IntfPtr<IdxFieldCalculatorService>(new TdxFieldCalculatorService).Get());
  // A model without a control lays itself out for the page-number fields.
  if (const TdxDocumentLayoutServiceFactory factory = DocumentLayoutServiceFactory())
    if (IntfPtr<IdxDocumentLayoutService> layout = factory(this))
      AddService(IdxDocumentLayoutService::IID, layout.Get());
  AddService(
      IdxRichEditProgressIndicationService::IID,
      IntfPtr<IdxRichEditProgressIndicationService>(new TdxRichEditProgressIndicationService(this))
          .Get());
  AddService(IdxHyphenationService::IID, CreateHyphenationService().Get());
  AddService(IdxTableGridIntervalsCalculator::IID,
             IntfPtr<IdxTableGridIntervalsCalculator>(new TdxTableGridIntervalsCalculator).Get());
}

// One service object answers to two interfaces. The casts pick the right interface pointer for
// each id, since the two do not have to share an address within the object.
void TdxDocumentModel::AddDataServices() {
  IntfPtr<TdxMailMergeDataService> service(
      new TdxMailMergeDataService(FMailMergeDataController.get()));
  AddService(IdxMailMergeDataService::IID, static_cast<IdxMailMergeDataService*>(service.Get()));
  AddService(IdxFieldDataService::IID, static_cast<IdxFieldDataService*>(service.Get()));
}

IntfPtr<IdxDocumentImportManagerService> TdxDocumentModel::CreateDocumentImportManagerService() {
  IdxDocumentFormats* formats = DocumentFormats();
  return formats ? formats->CreateImportManagerService() : nullptr;
}

IntfPtr<IdxDocumentExportManagerService> TdxDocumentModel::CreateDocumentExportManagerService() {
  IdxDocumentFormats* formats = DocumentFormats();
  return formats ? formats->CreateExportManagerService() : nullptr;
}

IntfPtr<TdxHyphenationService> TdxDocumentModel::CreateHyphenationService() {
  return IntfPtr<TdxHyphenationService>(new TdxHyphenationService(CreateHyphenator().Get()));
}

// The default hyphenator is the empty one; a model with real hyphenation overrides this method or
// replaces the service.
IntfPtr<IdxHyphenator> TdxDocumentModel::CreateHyphenator() {
  return IntfPtr<IdxHyphenator>(new TdxEmptyHyphenator);
}

// The pointer returned holds no reference of its own: the temporary smart pointer lets go on
// return. It is good for as long as the service stays registered, and null if there is none.
IdxDocumentImportManagerService* TdxDocumentModel::GetImportManagerService() {
  return GetService<IdxDocumentImportManagerService>().Get();
}

IdxDocumentExportManagerService* TdxDocumentModel::GetExportManagerService() {
  return GetService<IdxDocumentExportManagerService>().Get();
}

std::unique_ptr<TdxRichEditDataControllerAdapterBase>
TdxDocumentModel::CreateMailMergeDataController() {
  return std::make_unique<TdxRichEditDataControllerAdapter>();
}

std::unique_ptr<TdxCustomInternalAPI> TdxDocumentModel::CreateInternalAPI() {
  return std::make_unique<TdxInternalAPI>(this);
}

std::unique_ptr<TdxRichEditCommandsCreationStrategy>
TdxDocumentModel::CreateCommandCreationStrategy() {
  return std::make_unique<TdxRichEditCommandsCreationStrategy>();
}

std::unique_ptr<TdxNumberingListIndexCalculator>
TdxRichEditCommandsCreationStrategy::CreateNumberingListIndexCalculator(
    TdxDocumentModel* AModel, TdxRichEditNumberingType ANumberingListType) {
  return std::make_unique<TdxNumberingListIndexCalculator>(AModel, ANumberingListType);
}

// Before its content is inserted elsewhere, this model takes over the data services of the
// destination, so that merge fields are worked out against the destination's data.
void TdxDocumentModel::PreprocessContentBeforeInsert(TdxPieceTable* ADestination, int32_t) {
  if (ADestination)
    InheritDataServices(ADestination->DocumentModel());
}

// ---- Properties -------------------------------------------------------------

TdxDocumentCache* TdxDocumentModel::Cache() const {
  return static_cast<TdxDocumentCache*>(TdxCustomDocumentModel::Cache());
}

TdxPieceTable* TdxDocumentModel::MainPieceTable() const {
  return static_cast<TdxPieceTable*>(TdxSimpleDocumentModel::MainPieceTable());
}

TdxDocumentCapabilitiesOptions* TdxDocumentModel::DocumentCapabilities() const {
  return static_cast<TdxDocumentCapabilitiesOptions*>(
      TdxCustomDocumentModel::DocumentCapabilities());
}

// A model without a history counts as not modified, whereas setting the flag without one is an
// internal error.
bool TdxDocumentModel::Modified() const {
  TdxDocumentHistory* history = History();
  return history && history->Modified();
}

void TdxDocumentModel::SetModified(bool AValue) {
  TdxDocumentHistory* history = History();
  if (!history)
    RaiseInternalError();
  history->SetModified(AValue);
}

// Empty means an empty main piece table and at most one section, whose headers and footers are
// empty too. BeginSetContent relies on this to skip a clear, so content that this test overlooks
// would survive a load.
bool TdxDocumentModel::IsEmpty() const {
  TdxSectionCollection* sections = Sections();
  return MainPieceTable()->IsEmpty() && sections->Count() <= 1 &&
         (sections->Count() == 0 || !sections->GetItem(0)->HasNonEmptyHeadersOrFooters());
}

// One record serves the whole model. Asking for another piece table resets it, so the last
// insertion is forgotten as soon as a different piece table is asked about.
TdxLastInsertedFloatingObjectAnchorRunInfo*
TdxDocumentModel::GetLastInsertedFloatingObjectAnchorRunInfo(TdxPieceTable* APieceTable) {
  if (FLastInsertedFloatingObjectAnchorRunInfo->PieceTable() != APieceTable)
    FLastInsertedFloatingObjectAnchorRunInfo->Reset(APieceTable);
  return FLastInsertedFloatingObjectAnchorRunInfo.get();
}

// Reports the history item that the record of the last anchor insertion still points to, in
// addition to those of the base class.
void TdxDocumentModel::AddLastInsertionHistoryItems(
    std::vector<const TdxHistoryItem*>& AItems) const {
  TdxSimpleDocumentModel::AddLastInsertionHistoryItems(AItems);
  if (FLastInsertedFloatingObjectAnchorRunInfo &&
      FLastInsertedFloatingObjectAnchorRunInfo->HistoryItem())
    AItems.push_back(FLastInsertedFloatingObjectAnchorRunInfo->HistoryItem());
}

// Collects the main text, headers and footers, and notes. With AIncludeUnreferenced false the
// parts that the document no longer refers to are left out; resets and load steps pass true, since
// such parts can come back through undo.
std::vector<TdxCustomPieceTable*> TdxDocumentModel::GetPieceTables(bool AIncludeUnreferenced) {
  std::vector<TdxCustomPieceTable*> result =
      TdxSimpleDocumentModel::GetPieceTables(AIncludeUnreferenced);
  for (TdxCustomSection* section : *Sections())
    static_cast<TdxSection*>(section)->AddPieceTables(result, AIncludeUnreferenced);
  if (FFootNotes)
    FFootNotes->GetPieceTables(result, AIncludeUnreferenced);
  if (FEndNotes)
    FEndNotes->GetPieceTables(result, AIncludeUnreferenced);
  return result;
}

// ---- Active piece table and selection ---------------------------------------

TdxCustomPieceTable* TdxDocumentModel::GetActivePieceTableCore() {
  return FActivePieceTable;
}

// For piece tables that need no section. A header or footer raises here, as
// SetActivePieceTableCore wants to know the section it is shown in.
void TdxDocumentModel::SetActivePieceTable(TdxCustomPieceTable* APieceTable) {
  auto pieceTable = RememberedCast<TdxPieceTable>(APieceTable);
  if (!pieceTable)
    RaiseInvalidArgumentObject(u"pieceTable", nullptr);
  SetActivePieceTable(pieceTable, nullptr);
}

// Switches and reports in one batch, so listeners see the new piece table, the new selection and
// the layout resets together. The change is reported on the main piece table, whichever one
// becomes active.
void TdxDocumentModel::SetActivePieceTable(TdxPieceTable* APieceTable, TdxCustomSection* ASection) {
  InBatchUpdate(*this, [&] {
    SetActivePieceTableCore(APieceTable, ASection);
    MainPieceTable()->ApplyChangesCore(
        {TChangeAction::Redraw, TChangeAction::ResetSecondaryLayout,
         TChangeAction::ResetCaretInputPositionFormatting, TChangeAction::RaiseSelectionChanged,
         TChangeAction::ValidateSelectionInterval, TChangeAction::ActivePieceTableChanged,
         TChangeAction::ForceResetHorizontalRuler, TChangeAction::ForceResetVerticalRuler},
        0, MaxInt);
  });
}

// The main piece table must come without a section, and a header or footer with a section that
// uses it in one of its six places. Other piece tables, such as notes, are accepted as given. The
// checks precede the assignments, so a refused call leaves the active piece table as it was.
void TdxDocumentModel::SetActivePieceTableCore(TdxPieceTable* APieceTable,
                                               TdxCustomSection* ASection) {
  if (!APieceTable)
    RaiseInvalidArgumentObject(u"pieceTable", nullptr);
  if (APieceTable == MainPieceTable()) {
    if (ASection)
      RaiseInvalidArgumentObject(u"section", nullptr);
  } else if (APieceTable->IsHeaderFooter()) {
    auto section = dynamic_cast<TdxSection*>(ASection);
    const TdxContentTypeBase* contentType = APieceTable->ContentType();
    const bool shown = section && (contentType == section->InnerFirstPageHeader() ||
                                   contentType == section->InnerOddPageHeader() ||
                                   contentType == section->InnerEvenPageHeader() ||
                                   contentType == section->InnerFirstPageFooter() ||
                                   contentType == section->InnerOddPageFooter() ||
                                   contentType == section->InnerEvenPageFooter());
    if (!shown)
      RaiseInvalidArgumentObject(u"pieceTable", nullptr);
  }
  FActivePieceTable = APieceTable;
  FActiveSectionIndex = ASection ? Sections()->IndexOf(ASection) : -1;
  // Must follow the assignment above: the new selection is built on FActivePieceTable.
  SwitchToNormalSelection();
}

TdxCustomSection* TdxDocumentModel::GetActiveSection() const {
  if (FActiveSectionIndex < 0)
    return nullptr;
  return (*Sections())[FActiveSectionIndex];
}

std::unique_ptr<TdxSelection> TdxDocumentModel::CreateNormalSelection() const {
  return Construct<TdxSelection>(FActivePieceTable);
}

void TdxDocumentModel::SwitchToNormalSelection() {
  SwitchToSelectionCore(CreateNormalSelection());
}

// Made on the main piece table whichever is active; BeginSetContent uses it while the content is
// being replaced.
void TdxDocumentModel::SwitchToEmptySelection() {
  SwitchToSelectionCore(Construct<TdxEmptySelection>(MainPieceTable()));
}

// ---- Sections ---------------------------------------------------------------

int32_t TdxDocumentModel::LookupSectionIndexByParagraphIndex(int32_t AParagraphIndex) {
  TdxSimpleSectionCollection* sections = Sections();
  const int32_t index = BinarySearchIndex(sections->Count(), [&](int32_t AIndex) {
    const int32_t last = (*sections)[AIndex]->LastParagraphIndex();
    return last < AParagraphIndex ? -1 : (last > AParagraphIndex ? 1 : 0);
  });
  return index >= 0 ? index : ~index;
}

// Keeps section borders right after paragraphs come or go. With sections 0 to 4 and 5 to 9, a
// paragraph inserted into section 0 gives 0 to 5 and 6 to 10. The section itself just grows or
// shrinks at its end; those behind it move as a whole.
void TdxDocumentModel::RecalcSectionIndices(int32_t AFrom, int32_t ADeltaIndex) {
  TdxSimpleSectionCollection* sections = Sections();
  if (AFrom < 0 || AFrom >= sections->Count())
    RaiseInternalError();
  TdxCustomSection* section = (*sections)[AFrom];
  section->SetLastParagraphIndex(section->LastParagraphIndex() + ADeltaIndex);
  RecalcSectionIndicesCore(AFrom + 1, ADeltaIndex);
}

void TdxDocumentModel::RecalcSectionIndicesCore(int32_t AFrom, int32_t ADeltaIndex) {
  TdxSimpleSectionCollection* sections = Sections();
  for (int32_t i = AFrom; i < sections->Count(); ++i) {
    TdxCustomSection* section = (*sections)[i];
    section->SetFirstParagraphIndex(section->FirstParagraphIndex() + ADeltaIndex);
    section->SetLastParagraphIndex(section->LastParagraphIndex() + ADeltaIndex);
  }
}

// Applies the modifier to the sections the range touches, as one undo step. The last position is
// inclusive: start 10 with length 5 covers positions 10 to 14, so a section starting at 15 is left
// alone.
void TdxDocumentModel::ApplySectionFormatting(int32_t ALogPositionStart, int32_t ALength,
                                              TdxSectionPropertyModifierBase* AModifier) {
  if (ALogPositionStart < 0)
    RaiseInvalidArgumentInt(u"logPositionStart", ALogPositionStart);
  if (ALength <= 0)
    RaiseInvalidArgumentInt(u"length", ALength);
  if (!AModifier)
    RaiseArgumentNil(u"AModifier");
  TdxHistoryTransaction transaction(History());
  const int32_t first = FindSectionIndex(ALogPositionStart);
  const int32_t last = FindSectionIndex(ALogPositionStart + ALength - 1);
  // A start that belongs to no section gives a negative index and is raised to 0; a negative last
  // index ends the loop before it begins.
  for (int32_t i = std::max(first, 0); i <= last; ++i)
    AModifier->ModifySection((*Sections())[i], i);
}

void TdxDocumentModel::OnSectionInserted(int32_t ASectionIndex) {
  if (FOnSectionInserted.Empty())
    return;
  TdxSectionEventArgs args(ASectionIndex);
  FOnSectionInserted.Invoke(this, args);
}

void TdxDocumentModel::OnSectionRemoved(int32_t ASectionIndex) {
  if (FOnSectionRemoved.Empty())
    return;
  TdxSectionEventArgs args(ASectionIndex);
  FOnSectionRemoved.Invoke(this, args);
}

// ---- Structure changes ------------------------------------------------------

void TdxDocumentModel::PassOnReport(TdxReportRoute ARoute,
                                    const TdxStructureChangedListenerCall& ACall) {
  TdxDocumentModelDeferredChanges* changes = DeferredChanges();
  if (changes && changes->IsSetContentMode())
    return;
  // While fields are being updated this is null, which keeps paragraph and field reports from the
  // internal API. The Everyone route below uses the member directly, so run reports still arrive
  // and its positions stay in step with the text.
  TdxCustomInternalAPI* internalAPI =
      FSuppressFieldsChangeNotification ? nullptr : FInternalAPI.get();
  IdxDocumentModelStructureChangedListener* listeners[4] = {};
  switch (ARoute) {
  case TdxReportRoute::Everyone:
    listeners[1] = FInternalAPI.get();
    // Falls through on purpose: run reports go to the same listeners as paragraph reports, except
    // for the internal API, which has been entered already and must not be overwritten with null.
    [[fallthrough]];
  case TdxReportRoute::Paragraphs:
    listeners[0] = changes;
    if (ARoute == TdxReportRoute::Paragraphs)
      listeners[1] = internalAPI;
    listeners[2] = Selection();
    listeners[3] = FSearchContext.get();
    break;
  case TdxReportRoute::Fields:
    listeners[1] = internalAPI;
    break;
  case TdxReportRoute::SelectionOnly:
    listeners[2] = Selection();
    break;
  }
  for (IdxDocumentModelStructureChangedListener* listener : listeners)
    if (listener)
      ACall(*listener);
}

// Listeners are told first and section borders move afterwards, so a listener that looks at the
// sections still sees them as they were before the insertion. Other piece tables have no share in
// the section indexes.
void TdxDocumentModel::OnParagraphInserted(TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                                           int32_t AParagraphIndex, int32_t ARunIndex,
                                           TdxTableCell* ACell, bool AIsParagraphMerged,
                                           int32_t AActualParagraphIndex,
                                           int32_t AHistoryNotificationId) {
  PassOnReport(
      TdxReportRoute::Paragraphs,
      ZENDREL_REPORT_CALL(ParagraphInserted,
                          (ASectionIndex, AParagraphIndex, ARunIndex, ACell, AIsParagraphMerged,
                           AActualParagraphIndex, AHistoryNotificationId)));
  if (APieceTable == MainPieceTable())
    RecalcSectionIndices(ASectionIndex, 1);
}

void TdxDocumentModel::OnParagraphRemoved(TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                                          int32_t AParagraphIndex, int32_t ARunIndex,
                                          int32_t AHistoryNotificationId) {
  PassOnReport(TdxReportRoute::Paragraphs,
               ZENDREL_REPORT_CALL(ParagraphRemoved, (ASectionIndex, AParagraphIndex, ARunIndex,
                                                      AHistoryNotificationId)));
  if (APieceTable == MainPieceTable())
    RecalcSectionIndices(ASectionIndex, -1);
}

// A merge takes one paragraph away just as a removal does, so the borders move by -1; listeners
// get a separate call because the text of the paragraph lives on in its neighbour.
void TdxDocumentModel::OnParagraphMerged(TdxCustomPieceTable* APieceTable, int32_t ASectionIndex,
                                         int32_t AParagraphIndex, int32_t ARunIndex,
                                         int32_t AHistoryNotificationId) {
  PassOnReport(TdxReportRoute::Paragraphs,
               ZENDREL_REPORT_CALL(ParagraphMerged, (ASectionIndex, AParagraphIndex, ARunIndex,
                                                     AHistoryNotificationId)));
  if (APieceTable == MainPieceTable())
    RecalcSectionIndices(ASectionIndex, -1);
}

void TdxDocumentModel::OnRunInserted(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                     int32_t ANewRunIndex, int32_t ALength,
                                     int32_t AHistoryNotificationId) {
  PassOnReport(TdxReportRoute::Everyone,
               ZENDREL_REPORT_CALL(
                   RunInserted, (AParagraphIndex, ANewRunIndex, ALength, AHistoryNotificationId)));
}

void TdxDocumentModel::OnRunRemoved(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                    int32_t ARunIndex, int32_t ALength,
                                    int32_t AHistoryNotificationId) {
  PassOnReport(TdxReportRoute::Everyone,
               ZENDREL_REPORT_CALL(RunRemoved,
                                   (AParagraphIndex, ARunIndex, ALength, AHistoryNotificationId)));
}

void TdxDocumentModel::OnRunSplit(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                  int32_t ARunIndex, int32_t ASplitOffset) {
  PassOnReport(TdxReportRoute::Everyone,
               ZENDREL_REPORT_CALL(RunSplit, (AParagraphIndex, ARunIndex, ASplitOffset)));
}

void TdxDocumentModel::OnRunJoined(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                   int32_t AJoinedRunIndex, int32_t ASplitOffset,
                                   int32_t ATailRunLength) {
  PassOnReport(TdxReportRoute::Everyone,
               ZENDREL_REPORT_CALL(
                   RunJoined, (AParagraphIndex, AJoinedRunIndex, ASplitOffset, ATailRunLength)));
}

void TdxDocumentModel::OnRunMerged(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                   int32_t ARunIndex, int32_t ADeltaRunLength) {
  PassOnReport(TdxReportRoute::Everyone,
               ZENDREL_REPORT_CALL(RunMerged, (AParagraphIndex, ARunIndex, ADeltaRunLength)));
}

void TdxDocumentModel::OnRunUnmerged(TdxCustomPieceTable* APieceTable, int32_t AParagraphIndex,
                                     int32_t ARunIndex, int32_t ADeltaRunLength) {
  PassOnReport(TdxReportRoute::Everyone,
               ZENDREL_REPORT_CALL(RunUnmerged, (AParagraphIndex, ARunIndex, ADeltaRunLength)));
}

void TdxDocumentModel::OnFieldRemoved(TdxCustomPieceTable* APieceTable, int32_t AFieldIndex) {
  PassOnReport(TdxReportRoute::Fields, ZENDREL_REPORT_CALL(FieldRemoved, (AFieldIndex)));
}

void TdxDocumentModel::OnFieldInserted(TdxCustomPieceTable* APieceTable, int32_t AFieldIndex) {
  PassOnReport(TdxReportRoute::Fields, ZENDREL_REPORT_CALL(FieldInserted, (AFieldIndex)));
}

// Concerns the selection alone: it learns that a series of splits begins and ends. The splits
// themselves are reported through OnRunSplit.
void TdxDocumentModel::OnBeginMultipleRunSplit(TdxCustomPieceTable* APieceTable) {
  PassOnReport(TdxReportRoute::SelectionOnly, ZENDREL_REPORT_CALL(BeginMultipleRunSplit, ()));
}

void TdxDocumentModel::OnEndMultipleRunSplit(TdxCustomPieceTable* APieceTable) {
  PassOnReport(TdxReportRoute::SelectionOnly, ZENDREL_REPORT_CALL(EndMultipleRunSplit, ()));
}

// ---- Queries ----------------------------------------------------------------

TdxDocumentModelPosition TdxDocumentModel::EnsurePositionVisibleWhenHiddenTextNotShown(
    const TdxDocumentModelPosition& APosition) const {
  auto pieceTable = dynamic_cast<TdxSimplePieceTable*>(APosition.PieceTable());
  if (!pieceTable)
    return APosition;
  TdxVisibleTextFilterBase* filter = pieceTable->VisibleTextFilter();
  if (!filter)
    return APosition;
  TdxSimpleParagraphCollection* paragraphs = pieceTable->Paragraphs();
  int32_t index = APosition.ParagraphIndex();
  // Back over the paragraphs before it whose mark is hidden: they are laid
  // out together with this one.
  while (index > 0 && !filter->IsRunVisible(paragraphs->GetItem(index - 1)->LastRunIndex()))
    --index;
  if (index == APosition.ParagraphIndex())
    return APosition;
  return TdxDocumentModelPosition::FromParagraphStart(pieceTable, index);
}

void TdxDocumentModel::ResetParagraphs() {
  for (TdxCustomPieceTable* pieceTable : GetPieceTables(true))
    pieceTable->ResetParagraphs();
}

// Toggles the piece tables in one batch, so the layout is redone once. Boxes are reset inside the
// batch as well, since showing codes instead of results changes the visible runs.
void TdxDocumentModel::ToggleAllFieldCodes(bool AShowCodes) {
  BeginUpdate();
  ScopeClose end([this] { EndUpdate(); });
  for (TdxCustomPieceTable* pieceTable : GetPieceTables(true))
    if (auto* simple = dynamic_cast<TdxSimplePieceTable*>(pieceTable))
      simple->ToggleAllFieldCodes(AShowCodes);
  ResetParagraphs();
}

// Concerns the layout service from AddServices; a model without that service has no temporary
// layout to reset.
void TdxDocumentModel::ResetTemporaryLayout() {
  if (IntfPtr<IdxDocumentLayoutService> layout = GetService<IdxDocumentLayoutService>())
    layout->ResetLayout();
}

// Opens no update of its own, so it has to be called inside one. The range runs over the whole
// document, and the full primary layout is dropped along with selection layout and rulers.
void TdxDocumentModel::InvalidateDocumentLayout() {
  CheckedActivePieceTable()->ApplyChangesCore(
      {TChangeAction::Redraw, TChangeAction::ResetAllPrimaryLayout,
       TChangeAction::ResetSecondaryLayout, TChangeAction::ResetSelectionLayout,
       TChangeAction::ResetCaretInputPositionFormatting, TChangeAction::ForceResetHorizontalRuler,
       TChangeAction::ForceResetVerticalRuler},
      0, MaxInt);
}

// The gentler form of InvalidateDocumentLayout: the primary layout is reset from the given run to
// the end, and what lies before it can be kept.
void TdxDocumentModel::InvalidateDocumentLayoutFrom(int32_t ARunIndex) {
  CheckedActivePieceTable()->ApplyChangesCore(
      {TChangeAction::Redraw, TChangeAction::ResetPrimaryLayout,
       TChangeAction::ResetSecondaryLayout, TChangeAction::ResetSelectionLayout,
       TChangeAction::ResetCaretInputPositionFormatting, TChangeAction::ForceResetHorizontalRuler,
       TChangeAction::ForceResetVerticalRuler},
      ARunIndex, MaxInt);
}

void TdxDocumentModel::PerformSyntaxHighlight(bool) {
  RaiseNotImplemented();
}

// ---- Option and mail-merge handlers ------------------------------------------

void TdxDocumentModel::OnLayoutOptionsChanged(
    void*, const TdxRichEditNotificationOptionsChangedArgs& AArgs) {
  using O = TdxRichEditOptionsAction;
  // The handler may be called outside an update, where a change could not be recorded, so the
  // lambda opens a batch of its own.
  auto relayout = [&] {
    InBatchUpdate(*this, [&] {
      MainPieceTable()->ApplyChangesCore(
          {TChangeAction::Redraw, TChangeAction::ResetAllPrimaryLayout,
           TChangeAction::ResetSelectionLayout, TChangeAction::ResetCaretInputPositionFormatting,
           TChangeAction::ForceResetHorizontalRuler, TChangeAction::ForceResetVerticalRuler},
          0, MaxInt);
    });
  };
  if (AArgs.Actions().Contains(O::AllowTablesToExtendIntoMargins))
    relayout();
  if (AArgs.Actions().Contains(O::MatchHorizontalTableIndentsToTextEdge))
    relayout();
}

// Grid lines are the one table option that needs work here; changes of the others pass without
// effect on the layout.
void TdxDocumentModel::OnTableOptionsChanged(
    void*, const TdxRichEditNotificationOptionsChangedArgs& AArgs) {
  if (AArgs.Actions().Contains(TdxRichEditOptionsAction::GridLines))
    ApplyShowHiddenText();
}

// The setting is copied into the options before fields are updated, so that the update already
// works with the new mode.
void TdxDocumentModel::OnMailMergeViewMergedDataChanged(void*, TdxEventArgs&) {
  if (FMailMergeOptions && FMailMergeProperties)
    FMailMergeOptions->SetViewMergedData(FMailMergeProperties->ViewMergedData());
  UpdateFields(TdxUpdateFieldOperationType::Normal, nullptr);
}

// Also a move of the data set to another record: merge fields that show
// merged data follow it.
void TdxDocumentModel::OnMailMergeDataSourceChanged(void*, TdxEventArgs&) {
  if (FMailMergeOptions && FMailMergeDataController)
    FMailMergeOptions->SetDataSource(FMailMergeDataController->DataSource());
  UpdateFields(TdxUpdateFieldOperationType::Normal, nullptr);
}

// Without a ready data source the list is empty, which callers can treat like a source without
// columns.
std::vector<std::unique_ptr<TdxMergeFieldName>> TdxDocumentModel::GetDatabaseFieldNames() const {
  if (!FMailMergeDataController || !FMailMergeDataController->IsReady())
    return {};
  return FMailMergeDataController->GetColumnNames();
}

TdxMailMergeDataMode TdxDocumentModel::GetMailMergeDataMode() const {
  return FMailMergeProperties && FMailMergeProperties->ViewMergedData()
             ? TdxMailMergeDataMode::ViewMergedData
             : TdxMailMergeDataMode::None;
}

void TdxDocumentModel::OnDataControllerCurrentRowChanged(void*, TdxEventArgs&) {}

// ---- Event raisers ----------------------------------------------------------

namespace {

// For events that may stop the work that raised them. True means go on, and that is also the
// answer if nobody listens.
template <class TArgs>
bool NotCancelled(Event<void*, TArgs&>& AEvent, void* ASender, TArgs& AArgs) {
  if (AEvent.Empty())
    return true;
  AEvent.Invoke(ASender, AArgs);
  return !AArgs.Cancel();
}

template <class TArgs>
void RaiseWith(Event<void*, TArgs&>& AEvent, void* ASender, TArgs& AArgs) {
  if (!AEvent.Empty())
    AEvent.Invoke(ASender, AArgs);
}

} // namespace

// True tells the caller that a handler supplied the value. Without a handler the arguments are
// untouched and the answer is false.
bool TdxDocumentModel::RaiseCalculateDocumentVariable(
    TdxCalculateDocumentVariableEventArgs& AArgs) {
  if (FOnCalculateDocumentVariable.Empty())
    return false;
  FOnCalculateDocumentVariable.Invoke(this, AArgs);
  return AArgs.Handled();
}

void TdxDocumentModel::RaiseBeforeExport(TdxRichEditDocumentFormat AFormat,
                                         IdxExporterOptions* AOptions) {
  if (FOnBeforeExport.Empty())
    return;
  TdxBeforeExportEventArgs args(AFormat, AOptions);
  FOnBeforeExport.Invoke(this, args);
}

void TdxDocumentModel::RaiseAfterExport() {
  RaiseEvent(FOnAfterExport);
}

// The options are handed to the handler as they are, before the import starts, so a handler can
// still adjust them.
void TdxDocumentModel::RaiseBeforeImport(TdxRichEditDocumentFormat AFormat,
                                         IdxImporterOptions* AOptions) {
  if (FOnBeforeImport.Empty())
    return;
  TdxBeforeImportEventArgs args(AFormat, AOptions);
  FOnBeforeImport.Invoke(this, args);
}

// The arguments refer to the exception and do not own it, so a handler must not keep them beyond
// the call.
void TdxDocumentModel::RaiseInvalidFormatException(const std::exception& AException) {
  if (FOnInvalidFormatException.Empty())
    return;
  TdxRichEditInvalidFormatExceptionEventArgs args(&AException);
  FOnInvalidFormatException.Invoke(this, args);
}

void TdxDocumentModel::RaisePageBackgroundChanged() {
  RaiseEvent(FOnPageBackgroundChanged);
}

void TdxDocumentModel::RaiseHyperlinkInfoInserted(TdxSimplePieceTable* APieceTable,
                                                  int32_t AFieldIndex) {
  if (FOnHyperlinkInfoInserted.Empty())
    return;
  TdxHyperlinkInfoEventArgs args(APieceTable, AFieldIndex);
  FOnHyperlinkInfoInserted.Invoke(this, args);
}

void TdxDocumentModel::RaiseHyperlinkInfoDeleted(TdxSimplePieceTable* APieceTable,
                                                 int32_t AFieldIndex) {
  if (FOnHyperlinkInfoDeleted.Empty())
    return;
  TdxHyperlinkInfoEventArgs args(APieceTable, AFieldIndex);
  FOnHyperlinkInfoDeleted.Invoke(this, args);
}

// Returns false if a handler cancelled the merge; the same holds for the two record events that
// follow.
bool TdxDocumentModel::RaiseMailMergeStarted(TdxMailMergeStartedEventArgs& AArgs) {
  return NotCancelled(FOnMailMergeStarted, this, AArgs);
}

bool TdxDocumentModel::RaiseMailMergeRecordStarted(TdxMailMergeRecordStartedEventArgs& AArgs) {
  return NotCancelled(FOnMailMergeRecordStarted, this, AArgs);
}

bool TdxDocumentModel::RaiseMailMergeRecordFinished(TdxMailMergeRecordFinishedEventArgs& AArgs) {
  return NotCancelled(FOnMailMergeRecordFinished, this, AArgs);
}

void TdxDocumentModel::RaiseMailMergeFinished(TdxMailMergeFinishedEventArgs& AArgs) {
  RaiseWith(FOnMailMergeFinished, this, AArgs);
}

void TdxDocumentModel::RaiseMailMergeGetTargetDocument(
    TdxMailMergeGetTargetDocumentEventArgs& AArgs) {
  RaiseWith(FOnMailMergeGetTargetDocument, this, AArgs);
}

// ---- Main content and floating objects ----------------------------------------

TdxContentTypeBase* TdxDocumentModel::CreateMainContentType() {
  return TdxContentTypeBase::Create<TdxMainContentType>(this);
}

// Gathers the floating objects of the referenced piece tables into one list before normalizing, so
// that the order is settled across main text, headers and notes together and not within each
// alone.
void TdxDocumentModel::NormalizeZOrder() {
  TdxZOrderedObjectList objects;
  for (TdxCustomPieceTable* pieceTable : GetPieceTables(false))
    if (auto table = dynamic_cast<TdxPieceTable*>(pieceTable)) {
      std::vector<IdxZOrderedObject*> list = table->GetFloatingObjectList();
      objects.insert(objects.end(), list.begin(), list.end());
    }
  TdxZOrderManager().Normalize(objects);
}

// Waits for pictures that load in the background, both inline ones and those in floating objects,
// with one limit for the whole document. With a limit of 1000 ms, a first picture that takes 400
// ms leaves 600 ms for the second.
void TdxDocumentModel::EnsureImagesLoadComplete(uint32_t AMaxWait) {
  std::vector<TdxOfficeImageReference*> images;
  for (TdxCustomPieceTable* pieceTable : GetPieceTables(false)) {
    TdxTextRunCollection* runs = static_cast<TdxSimplePieceTable*>(pieceTable)->Runs();
    for (int32_t i = 0; i < runs->Count(); ++i) {
      TdxRunBase* run = (*runs)[i];
      if (auto picture = dynamic_cast<TdxInlinePictureRun*>(run))
        images.push_back(picture->Image());
      else if (auto anchor = dynamic_cast<TdxFloatingObjectAnchorRun*>(run))
        if (TdxPictureFloatingObjectContent* content = anchor->PictureContent())
          images.push_back(content->Image());
    }
  }
  // One wait for the whole document: each picture gets what is left of it.
  using TClock = std::chrono::steady_clock;
  const TClock::time_point deadline = TClock::now() + std::chrono::milliseconds(AMaxWait);
  for (TdxOfficeImageReference* image : images) {
    if (!image || image->IsLoaded())
      continue;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
    // Once the time is used up the remainder is negative; without the maximum with zero, the
    // conversion to an unsigned number would turn it into a wait of many days. Later pictures are
    // then asked with a wait of 0.
    image->EnsureLoadComplete(uint32_t(std::max<int64_t>(0, left)));
  }
}

} // namespace zendrel
