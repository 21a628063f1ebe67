/*
 * Moves a list between the history item and the model's collection: ownership goes to the
 * collection on redo and comes back on undo, while a raw pointer keeps naming the same list
 * throughout.
 */
#include "engine/numbering/NumberingListHistoryItems.h"

#include "engine/model/DocumentModel.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/numbering/NumberingList.h"

namespace zendrel {

// FList is read from AList before the move empties it; this holds because FList is declared ahead
// of FOwnedList.
TdxAddAbstractNumberingListHistoryItem::TdxAddAbstractNumberingListHistoryItem(
    TdxDocumentModel* ADocumentModel, std::unique_ptr<TdxAbstractNumberingList> AList)
    : TdxHistoryItem(ADocumentModel->MainPieceTable()), FDocumentModel(ADocumentModel),
      FList(AList.get()), FOwnedList(std::move(AList)) {}

TdxAddAbstractNumberingListHistoryItem::~TdxAddAbstractNumberingListHistoryItem() = default;

void TdxAddAbstractNumberingListHistoryItem::RedoCore() {
  FList->SetDeleted(false);
  FDocumentModel->AbstractNumberingLists()->Add(std::move(FOwnedList));
}

void TdxAddAbstractNumberingListHistoryItem::UndoCore() {
  FList->SetDeleted(true);
  // Extract finds the list by pointer and hands ownership back, so a later redo adds the same
  // object.
  FOwnedList = FDocumentModel->AbstractNumberingLists()->Extract(FList);
}

TdxAddNumberingListHistoryItem::TdxAddNumberingListHistoryItem(
    TdxDocumentModel* ADocumentModel, std::unique_ptr<TdxNumberingList> AList)
    : TdxHistoryItem(ADocumentModel->MainPieceTable()), FDocumentModel(ADocumentModel),
      FList(AList.get()), FOwnedList(std::move(AList)) {}

TdxAddNumberingListHistoryItem::~TdxAddNumberingListHistoryItem() = default;

void TdxAddNumberingListHistoryItem::RedoCore() {
  FDocumentModel->NumberingLists()->Add(std::move(FOwnedList));
}

void TdxAddNumberingListHistoryItem::UndoCore() {
  FOwnedList = FDocumentModel->NumberingLists()->Extract(FList);
}

} // namespace zendrel
