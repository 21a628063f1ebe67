#include "engine/model/DocumentModel.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/AutoCorrectService.h"
#include "engine/model/CustomTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SelectionBasedOperation.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimpleParagraphBoxCollection.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHistoryItems.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "platform/Construct.h"

namespace zendrel {

namespace {

using A = TdxDocumentModelChangeAction;

} // namespace

TdxDocumentModel::TdxDocumentModel(ConstructKey AKey, float ADpiX, float ADpiY)
    : TdxSimpleDocumentModel(AKey, ADpiX, ADpiY) {}

TdxDocumentModel::TdxDocumentModel(ConstructKey AKey) : TdxSimpleDocumentModel(AKey) {}

TdxDocumentModel::~TdxDocumentModel() {
  BeforeDestruction();
}

TdxDocumentModelDeferredChanges* TdxDocumentModel::DeferredChanges() const {
  return static_cast<TdxDocumentModelDeferredChanges*>(TdxCustomDocumentModel::DeferredChanges());
}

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

std::unique_ptr<TdxCustomSectionCollection> TdxDocumentModel::CreateSectionCollection() {
  return std::make_unique<TdxSectionCollection>();
}

std::unique_ptr<TdxCustomSection> TdxDocumentModel::CreateSection() {
  return std::make_unique<TdxSection>(this);
}

std::unique_ptr<TdxCustomDocumentCache> TdxDocumentModel::CreateDocumentCache() {
  return std::make_unique<TdxDocumentCache>();
}

void TdxDocumentModel::CreateDocumentObjects() {
  FHeaders = std::make_unique<TdxHeaderCollection>();
  FFooters = std::make_unique<TdxFooterCollection>();
  FAbstractNumberingLists = std::make_unique<TdxAbstractNumberingListCollection>();
  FNumberingLists = std::make_unique<TdxNumberingListCollection>();
  FAbstractNumberingListIdProvider = std::make_unique<TdxAbstractNumberingListIdProvider>(this);
  FNumberingListIdProvider = std::make_unique<TdxNumberingListIdProvider>(this);
  TdxSimpleDocumentModel::CreateDocumentObjects();
}

void TdxDocumentModel::DestroyDocumentObjects() {
  // Numbering lists refer to abstract lists: they go first.
  FNumberingLists.reset();
  FAbstractNumberingLists.reset();
  FNumberingListStyles.reset();
  FDocumentSettings.reset();
  TdxSimpleDocumentModel::DestroyDocumentObjects();
  // The content types are gone with the base's list.
  FHeaders.reset();
  FFooters.reset();
  FAbstractNumberingListIdProvider.reset();
  FNumberingListIdProvider.reset();
}

void TdxDocumentModel::CreateDocumentProperties() {
  TdxSimpleDocumentModel::CreateDocumentProperties();
  FDocumentSettings = std::make_unique<TdxDocumentSettings>(this);
}

void TdxDocumentModel::CreateStyles() {
  TdxSimpleDocumentModel::CreateStyles();
  FNumberingListStyles = Construct<TdxNumberingListStyleCollection>(this);
}

void TdxDocumentModel::ClearDocumentContent() {
  // The lists' holders index the cache the base replaces.
  if (FNumberingLists)
    FNumberingLists->Clear();
  if (FAbstractNumberingLists)
    FAbstractNumberingLists->Clear();
  if (FNumberingListIdProvider)
    FNumberingListIdProvider->Reset();
  // The sections leave their headers and footers before these go.
  TdxSimpleDocumentModel::ClearDocumentContent();
  if (FHeaders)
    FHeaders->Clear();
  if (FFooters)
    FFooters->Clear();
}

void TdxDocumentModel::AddAbstractNumberingListUsingHistory(
    std::unique_ptr<TdxAbstractNumberingList> AList) {
  AddAndExecute(History(),
                std::make_unique<TdxAddAbstractNumberingListHistoryItem>(this, std::move(AList)));
}

void TdxDocumentModel::AddNumberingListUsingHistory(std::unique_ptr<TdxNumberingList> AList) {
  AddAndExecute(History(),
                std::make_unique<TdxAddNumberingListHistoryItem>(this, std::move(AList)));
}

std::unique_ptr<TdxSelectionBasedOperation>
TdxDocumentModel::CreateCopySectionOperation(TdxCustomDocumentModelCopyManager*) {
  RaiseNotImplemented(u"TdxDocumentModel.CreateCopySectionOperation");
}

TdxCustomPieceTable* TdxDocumentModel::CheckedActivePieceTable() {
  TdxCustomPieceTable* result = GetActivePieceTableCore();
  if (!result)
    RaiseInternalError();
  return result;
}

void TdxDocumentModel::RaiseEvent(TdxEvent& AEvent) {
  if (AEvent.Empty())
    return;
  TdxEventArgs args;
  AEvent.Invoke(this, args);
}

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
  ApplyChangesCore(APieceTable, GetDocumentModelChangeActions(AChangeType), AStartRunIndex,
                   AEndRunIndex);
}

void TdxDocumentModel::ApplyChangesCore(TdxCustomPieceTable* APieceTable,
                                        const TdxDocumentModelChangeActions& AActions,
                                        int32_t AStartRunIndex, int32_t AEndRunIndex) {
  if (AActions.Empty())
    return;
  // A change reported outside a batch has nowhere to go.
  TdxDocumentModelDeferredChanges* deferredChanges = DeferredChanges();
  if (!deferredChanges)
    RaiseInternalError();
  deferredChanges->ApplyChanges(APieceTable, AActions, AStartRunIndex, AEndRunIndex);
}

void TdxDocumentModel::ForceSyntaxHighlight() {
  InBatchUpdate(*this, [&] {
    // Null when the batch could not open (called while the first begin is
    // being announced).
    TdxDocumentModelDeferredChanges* deferredChanges = DeferredChanges();
    if (!deferredChanges)
      RaiseInternalError();
    TdxDocumentModelChangeActions actions = deferredChanges->ChangeActions();
    actions.Include(A::ForceSyntaxHighlight);
    if (!actions.Contains(A::RaiseContentChanged))
      actions.Include(A::SuppressRaiseContentChangedCalculationByCurrentTransactionChanges);
    deferredChanges->SetChangeActions(actions);
  });
}

// ---- Undo history -----------------------------------------------------------

void TdxDocumentModel::OnHistoryOperationCompleted(void*, TdxEventArgs&) {
  RaiseEvent(FOnInnerContentChanged);
  if (IsUpdateLockedOrOverlapped())
    CheckedActivePieceTable()->ApplyChangesCore({A::RaiseContentChanged}, -1, -1);
  else
    RaiseEvent(FOnContentChanged);
}

void TdxDocumentModel::OnHistoryModifiedChanged(void*, TdxEventArgs&) {
  if (IsUpdateLockedOrOverlapped())
    CheckedActivePieceTable()->ApplyChangesCore({A::RaiseModifiedChanged}, -1, -1);
  else
    RaiseEvent(FOnModifiedChanged);
}

// ---- Batch updates ----------------------------------------------------------

void TdxDocumentModel::OnFirstBeginUpdate() {
  RaiseEvent(FOnBeginDocumentUpdate);
  TdxSimpleDocumentModel::OnFirstBeginUpdate();
}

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

void TdxDocumentModel::OnCancelUpdate() {
  if (TdxSelection* selection = Selection())
    selection->CancelUpdate();
  TdxSimpleDocumentModel::OnCancelUpdate();
}

void TdxDocumentModel::SwitchToSelectionCore(std::unique_ptr<TdxSimpleSelection> ANewSelection) {
  if (ANewSelection && !dynamic_cast<TdxSelection*>(ANewSelection.get()))
    RaiseInternalError();
  TdxSimpleDocumentModel::SwitchToSelectionCore(std::move(ANewSelection));
  if (IsUpdateLocked())
    if (TdxDocumentModelDeferredChanges* deferredChanges = DeferredChanges())
      deferredChanges->RememberOriginalSelection();
}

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
    if (changes->ChangeActions().Contains(A::RaiseSelectionChanged))
      FormatSpecialEmptyParagraph();
    for (const auto& [pieceTable, runIndices] : changes->RunIndicesForSplit()) {
      auto simplePieceTable = dynamic_cast<TdxSimplePieceTable*>(pieceTable);
      if (!simplePieceTable)
        RaiseInternalError();
      simplePieceTable->PerformTextRunSplit(runIndices.get());
    }

    if (history->HasChangesInCurrentTransaction() &&
        !changes->ChangeActions().Contains(
            A::SuppressRaiseContentChangedCalculationByCurrentTransactionChanges))
      changes->SetChangeActions(changes->ChangeActions() +
                                TdxDocumentModelChangeActions{A::RaiseContentChanged});

    RaiseDocumentUpdateComplete(FOnBeforeEndDocumentUpdate, changes);
    // Its operation-completed and modified-changed events still add to the
    // deferred changes: the batch helper is overlapped here.
    transactionClosed = true;
    history->EndTransaction();
    if (changes->ChangeActions().Contains(A::ApplyAutoCorrect))
      PerformAutoCorrect();
    ResetParagraphsOfChanges(*changes);
    NotifyContentChanged();
    RaiseDocumentUpdateComplete(FOnEndDocumentUpdate, changes);
    RaiseDocumentUpdateComplete(FOnAfterEndDocumentUpdate, changes);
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
  const TdxSimpleParagraphBoxCollection* boxes = paragraph->BoxCollection();
  if (!boxes || !boxes->IsValid() || boxes->Count() > 1)
    return false;
  TdxCustomTableCell* cell = paragraph->GetCellCore();
  if (!cell || cell->EndParagraphIndex() != paragraphIndex)
    return false;
  const TdxCustomTableCell* previousCell =
      pieceTable->Paragraphs()->GetItem(paragraphIndex - 1)->GetCellCore();
  const TdxCustomTable* previousTable = previousCell ? previousCell->GetTableCore() : nullptr;
  return previousTable && previousTable->GetParentCellCore() == cell;
}

void TdxDocumentModel::FormatSpecialEmptyParagraph() {
  const TdxDocumentModelChangeActions actions{A::Redraw, A::ResetPrimaryLayout,
                                              A::ResetSecondaryLayout};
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

void TdxDocumentModel::PerformAutoCorrect() {
  IntfPtr<IdxAutoCorrectService> service = GetService<IdxAutoCorrectService>();
  if (!service)
    return;
  TdxAutoCorrectInfo info = service->CalculateAutoCorrectInfo();
  if (!info.IsNull())
    service->ApplyAutoCorrectInfo(info);
}

void TdxDocumentModel::ResetParagraphsOfChanges(TdxDocumentModelDeferredChanges& AChanges) {
  const TdxDocumentModelChangeActions actions = AChanges.ChangeActions();
  if (actions.Contains(A::ResetAllPrimaryLayout)) {
    for (TdxCustomPieceTable* pieceTable : GetPieceTables(true))
      pieceTable->ResetParagraphs();
  } else if (actions.Contains(A::ResetPrimaryLayout) || actions.Contains(A::ResetSecondaryLayout)) {
    MainPieceTable()->ResetParagraphs(AChanges.ChangeStart().ParagraphIndex(),
                                      AChanges.ChangeEnd().ParagraphIndex());
    if (const std::vector<TdxCustomPieceTable*>* additional =
            AChanges.AdditionalChangedPieceTables())
      for (TdxCustomPieceTable* pieceTable : *additional)
        pieceTable->ResetParagraphs(0, MaxInt);
  }
}

} // namespace zendrel
