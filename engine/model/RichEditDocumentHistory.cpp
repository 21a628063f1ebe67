#include "engine/model/RichEditDocumentHistory.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleSelection.h"
#include "engine/model/StructuralHistoryItems.h"

namespace zendrel {

// ---- TdxRichEditSelectionHistoryItem ----------------------------------------

TdxRichEditSelectionHistoryItem::~TdxRichEditSelectionHistoryItem() = default;

void TdxRichEditSelectionHistoryItem::RedoCore() {
  if (FInfo) {
    RestoreSelection();
    return;
  }
  // A transaction may open while the model builds its main piece table:
  // there is no selection to keep then.
  TdxSimpleDocumentModel* model = DocumentModel();
  TdxSimpleSelection* selection = model ? model->Selection() : nullptr;
  if (selection)
    FInfo = selection->GetSelectionPersistentInfo();
}

void TdxRichEditSelectionHistoryItem::UndoCore() {
  if (FInfo)
    RestoreSelection();
}

void TdxRichEditSelectionHistoryItem::RestoreSelection() {
  TdxSimpleDocumentModel* model = DocumentModel();
  // A snapshot of another piece table would put the caret into text the
  // user is not editing.
  if (model->ActivePieceTableCore() != FInfo->PieceTable())
    return;
  if (TdxSimpleSelection* selection = model->Selection())
    selection->RestoreSelection(*FInfo);
}

// ---- TdxRichEditCompositeHistoryItem ----------------------------------------

TdxRichEditCompositeHistoryItem::TdxRichEditCompositeHistoryItem(
    TdxSimpleDocumentModel* ADocumentModel)
    : TdxCompositeHistoryItem(ADocumentModel ? ADocumentModel->MainPart() : nullptr),
      FDocumentModel(ADocumentModel) {
  if (!ADocumentModel)
    RaiseInvalidArgumentObject(u"ADocumentModel", nullptr);
  // The selection before the transaction is what undo must give back.
  FFirstSelection = CreateSelectionItem();
  FFirstSelection->Execute();
}

TdxRichEditCompositeHistoryItem::~TdxRichEditCompositeHistoryItem() = default;

std::unique_ptr<TdxRichEditSelectionHistoryItem>
TdxRichEditCompositeHistoryItem::CreateSelectionItem() const {
  auto* active = dynamic_cast<TdxSimplePieceTable*>(FDocumentModel->ActivePieceTableCore());
  return std::make_unique<TdxRichEditSelectionHistoryItem>(
      active ? active : FDocumentModel->MainPieceTable());
}

TdxRichEditSelectionHistoryItem* TdxRichEditCompositeHistoryItem::LastSelection() {
  if (!FLastSelection)
    FLastSelection = CreateSelectionItem();
  return FLastSelection.get();
}

void TdxRichEditCompositeHistoryItem::SetSyntaxHighlightTransaction(
    std::unique_ptr<TdxSyntaxHighlightHistoryItem> AValue) {
  FSyntaxHighlightTransaction = std::move(AValue);
}

bool TdxRichEditCompositeHistoryItem::NeedStoreSelection() const {
  for (int32_t i = 0; i < Count(); ++i)
    if (GetItem(i)->NeedStoreSelection())
      return true;
  return false;
}

void TdxRichEditCompositeHistoryItem::RedoCore() {
  const bool storeSelection = NeedStoreSelection();
  if (storeSelection)
    FFirstSelection->Redo();
  TdxCompositeHistoryItem::RedoCore();
  if (FSyntaxHighlightTransaction)
    FSyntaxHighlightTransaction->Redo();
  // The first redo captures the selection after the items, later ones put
  // it back.
  if (storeSelection)
    LastSelection()->Redo();
}

void TdxRichEditCompositeHistoryItem::UndoCore() {
  const bool storeSelection = NeedStoreSelection();
  if (storeSelection)
    LastSelection()->Undo();
  if (FSyntaxHighlightTransaction)
    FSyntaxHighlightTransaction->Undo();
  TdxCompositeHistoryItem::UndoCore();
  if (storeSelection)
    FFirstSelection->Undo();
}

// ---- TdxRichEditDocumentHistory ---------------------------------------------

TdxRichEditDocumentHistory::TdxRichEditDocumentHistory(TdxSimpleDocumentModel* ADocumentModel)
    : TdxDocumentHistory(ADocumentModel), FDocumentModel(ADocumentModel) {}

TdxRichEditDocumentHistory::~TdxRichEditDocumentHistory() = default;

std::unique_ptr<TdxCompositeHistoryItem> TdxRichEditDocumentHistory::CreateCompositeHistoryItem() {
  return std::make_unique<TdxRichEditCompositeHistoryItem>(FDocumentModel);
}

void TdxRichEditDocumentHistory::SuppressSyntaxHighlight() {
  // Replaying restores highlighted text as it was: highlighting it again
  // would add changes to a replay.
  if (TdxCustomDocumentModelDeferredChanges* changes = FDocumentModel->DeferredChanges())
    changes->SetSuppressSyntaxHighlight(true);
}

void TdxRichEditDocumentHistory::UndoCore() {
  SuppressSyntaxHighlight();
  TdxDocumentHistory::UndoCore();
}

void TdxRichEditDocumentHistory::RedoCore() {
  SuppressSyntaxHighlight();
  TdxDocumentHistory::RedoCore();
}

void TdxRichEditDocumentHistory::AfterUndo() {
  if (!FDocumentModel->ValidateActivePieceTable())
    FDocumentModel->SetActivePieceTable(FDocumentModel->MainPieceTable());
}

TdxHistoryItem* TdxRichEditDocumentHistory::CommitAsSingleItemCore(TdxHistoryItem* AItem) {
  auto* transaction = dynamic_cast<TdxRichEditCompositeHistoryItem*>(Transaction());
  if (transaction && transaction->SyntaxHighlightTransaction())
    return nullptr;
  if (auto* append = dynamic_cast<TdxTextRunAppendTextHistoryItem*>(AItem)) {
    // The insertion item the text grew already undoes it.
    JoinLastStep(*append);
    Transaction()->Items().Extract(AItem).reset();
    MarkModified(false);
    return nullptr;
  }
  if (AItem->NeedStoreSelection())
    return TdxDocumentHistory::CommitAsSingleItemCore(Transaction());
  return TdxDocumentHistory::CommitAsSingleItemCore(AItem);
}

void TdxRichEditDocumentHistory::JoinLastStep(const TdxTextRunAppendTextHistoryItem& AItem) {
  if (CurrentIndex() < 0 || CurrentIndex() != Count() - 1)
    return;
  TdxHistoryItem* step = GetItem(CurrentIndex());
  TdxHistoryItem* edit = step;
  // The step's last edit of the text; the selection it keeps may follow.
  if (auto* composite = dynamic_cast<TdxCompositeHistoryItem*>(step)) {
    edit = nullptr;
    for (int32_t i = composite->Count() - 1; i >= 0 && !edit; --i)
      if (!dynamic_cast<TdxRichEditSelectionHistoryItem*>(composite->GetItem(i)))
        edit = composite->GetItem(i);
  }
  // A step that itself appended to the run undoes by taking the run's last
  // characters away: text appended after it is those characters, so it is
  // that step's too, or its undo would take the last typed letters and
  // leave its own.
  auto* last = dynamic_cast<TdxTextRunAppendTextHistoryItem*>(edit);
  if (last && last->PieceTable() == AItem.PieceTable() && last->RunIndex() == AItem.RunIndex() &&
      last->LogPosition() + last->TextLength() == AItem.LogPosition())
    last->SetTextLength(last->TextLength() + AItem.TextLength());
}

TdxHistoryItem*
TdxRichEditDocumentHistory::AddRangeTextAppendedHistoryItem(std::unique_ptr<TdxHistoryItem> AItem) {
  if (!AItem)
    RaiseInvalidArgumentObject(u"AItem", nullptr);
  if (TransactionLevel() > 0)
    return Add(std::move(AItem));
  if (auto* append = dynamic_cast<TdxTextRunAppendTextHistoryItem*>(AItem.get()))
    JoinLastStep(*append);
  FUnrecordedItem = std::move(AItem);
  MarkModified(true);
  return FUnrecordedItem.get();
}

} // namespace zendrel
