// The undo history of a document model that edits text: transactions that
// bring the selection back with them, and the commit rules that keep text
// typed at the end of the last inserted run from becoming undo steps of
// their own.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/DocumentHistory.h"
#include "engine/model/SimplePieceTable.h"

namespace zendrel {

class TdxSelectionPersistentInfo;
class TdxSimpleDocumentModel;
class TdxSyntaxHighlightHistoryItem;
class TdxTextRunAppendTextHistoryItem;

// A snapshot of the model's selection: the first redo captures it, every
// later replay puts it back, as long as the snapshot's piece table is the
// active one then.
class TdxRichEditSelectionHistoryItem : public TdxRichEditHistoryItem {
public:
  using TdxRichEditHistoryItem::TdxRichEditHistoryItem;
  ~TdxRichEditSelectionHistoryItem() override;

  // Nil until captured.
  TdxSelectionPersistentInfo* Info() const { return FInfo.get(); }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  void RestoreSelection();

  std::unique_ptr<TdxSelectionPersistentInfo> FInfo;
};

// A transaction of the text editor: the selection before it is captured when
// it opens, the selection after it at its first redo; undo and redo put them
// back around the items.
class TdxRichEditCompositeHistoryItem : public TdxCompositeHistoryItem {
public:
  explicit TdxRichEditCompositeHistoryItem(TdxSimpleDocumentModel* ADocumentModel);
  ~TdxRichEditCompositeHistoryItem() override;

  TdxSimpleDocumentModel* DocumentModel() const { return FDocumentModel; }
  // Filled by a syntax-highlighting service, never by the engine.
  TdxSyntaxHighlightHistoryItem* SyntaxHighlightTransaction() const {
    return FSyntaxHighlightTransaction.get();
  }
  void SetSyntaxHighlightTransaction(std::unique_ptr<TdxSyntaxHighlightHistoryItem> AValue);

  // False when empty; otherwise whether any item wants the selection back.
  bool NeedStoreSelection() const override;

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  // A selection item bound to the active piece table of this moment.
  std::unique_ptr<TdxRichEditSelectionHistoryItem> CreateSelectionItem() const;
  TdxRichEditSelectionHistoryItem* LastSelection();

  TdxSimpleDocumentModel* FDocumentModel;
  std::unique_ptr<TdxRichEditSelectionHistoryItem> FFirstSelection;
  std::unique_ptr<TdxRichEditSelectionHistoryItem> FLastSelection;
  std::unique_ptr<TdxSyntaxHighlightHistoryItem> FSyntaxHighlightTransaction;
};

// The transaction a syntax-highlighting service records its changes in.
class TdxSyntaxHighlightHistoryItem : public TdxRichEditCompositeHistoryItem {
public:
  using TdxRichEditCompositeHistoryItem::TdxRichEditCompositeHistoryItem;

  TdxRichEditCompositeHistoryItem* Parent() const { return FParent; }
  void SetParent(TdxRichEditCompositeHistoryItem* AValue) { FParent = AValue; }
  int32_t StartTransactionLevel() const { return FStartTransactionLevel; }
  void SetStartTransactionLevel(int32_t AValue) { FStartTransactionLevel = AValue; }

private:
  TdxRichEditCompositeHistoryItem* FParent = nullptr;
  int32_t FStartTransactionLevel = 0;
};

class TdxRichEditDocumentHistory : public TdxDocumentHistory {
public:
  explicit TdxRichEditDocumentHistory(TdxSimpleDocumentModel* ADocumentModel);
  ~TdxRichEditDocumentHistory() override;

  TdxSimpleDocumentModel* DocumentModel() const { return FDocumentModel; }

  // Text appended to the last inserted run: inside a transaction the item
  // joins it; outside one it is no undo step (the insertion item it grows
  // covers the text) and only makes the document modified. Returns the item,
  // which the caller executes.
  virtual TdxHistoryItem* AddRangeTextAppendedHistoryItem(std::unique_ptr<TdxHistoryItem> AItem);

protected:
  std::unique_ptr<TdxCompositeHistoryItem> CreateCompositeHistoryItem() override;
  void UndoCore() override;
  void RedoCore() override;
  // Back to the main piece table when the active one went with the undo.
  void AfterUndo() override;
  // A lone append item is dropped; a lone item that wants the selection back
  // is committed with the whole transaction and its selection snapshots.
  TdxHistoryItem* CommitAsSingleItemCore(TdxHistoryItem* AItem) override;

private:
  void SuppressSyntaxHighlight();
  // Text appended that is no step of its own joins the last step when that
  // step appended to the same run just before it.
  void JoinLastStep(const TdxTextRunAppendTextHistoryItem& AItem);

  TdxSimpleDocumentModel* FDocumentModel;
  // An append item recorded nowhere lives until the next one.
  std::unique_ptr<TdxHistoryItem> FUnrecordedItem;
};

} // namespace zendrel
