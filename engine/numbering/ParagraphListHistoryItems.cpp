/*
 * Moves a paragraph into or out of a numbering list and back, updating the lists' reference counts
 * through the model. Redo records the paragraph's own values at the moment it runs, and undo
 * writes them back, so the two must alternate. Negative list indexes name no list and skip the
 * counting.
 */
#include "engine/numbering/ParagraphListHistoryItems.h"

#include "engine/base/Exceptions.h"
#include "engine/base/RememberedCast.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/numbering/NumberingList.h"

namespace zendrel {

TdxParagraph* TdxParagraphListHistoryItemBase::Paragraph() const {
  TdxSimpleParagraphCollection* paragraphs = PieceTable()->Paragraphs();
  if (ParagraphIndex() < 0 || ParagraphIndex() >= paragraphs->Count())
    RaiseInternalError();
  auto paragraph = RememberedCast<TdxParagraph>(paragraphs->GetItem(ParagraphIndex()));
  if (!paragraph)
    RaiseInternalError();
  return paragraph;
}

namespace {

// Callers screen out negative indexes first; here just the upper bound and the model type are
// tested.
TdxDocumentModel* CheckedListModel(TdxSimpleDocumentModel* AModel, int32_t AListIndex) {
  auto model = dynamic_cast<TdxDocumentModel*>(AModel);
  if (!model || AListIndex >= model->NumberingLists()->Count())
    RaiseInternalError();
  return model;
}

} // namespace

void TdxParagraphListHistoryItemBase::NotifyAdded(int32_t AListIndex) const {
  if (AListIndex >= 0)
    CheckedListModel(DocumentModel(), AListIndex)->NotifyNumberingListParagraphAdded(AListIndex);
}

void TdxParagraphListHistoryItemBase::NotifyRemoved(int32_t AListIndex) const {
  if (AListIndex >= 0)
    CheckedListModel(DocumentModel(), AListIndex)->NotifyNumberingListParagraphRemoved(AListIndex);
}

void TdxAddParagraphToListHistoryItem::RedoCore() {
  TdxParagraph* paragraph = Paragraph();
  FOldOwnNumberingListIndex = paragraph->GetOwnNumberingListIndex();
  FOldOwnListLevelIndex = paragraph->GetOwnListLevelIndex();
  // Checked before anything changes.
  if (NumberingListIndex() >= 0)
    CheckedListModel(DocumentModel(), NumberingListIndex());
  paragraph->SetNumberingListIndex(NumberingListIndex());
  paragraph->SetListLevelIndex(ListLevelIndex());
  // If the old and the new list are the same, the two calls cancel out and the count stays as it
  // was.
  NotifyAdded(NumberingListIndex());
  NotifyRemoved(FOldOwnNumberingListIndex);
}

void TdxAddParagraphToListHistoryItem::UndoCore() {
  TdxParagraph* paragraph = Paragraph();
  paragraph->ResetNumberingListIndex(FOldOwnNumberingListIndex);
  paragraph->SetListLevelIndex(FOldOwnListLevelIndex);
  // After a move from list 3 to list 5, undo lowers the count of 5 and raises that of 3.
  NotifyRemoved(NumberingListIndex());
  NotifyAdded(FOldOwnNumberingListIndex);
}

void TdxRemoveParagraphFromListHistoryItem::RedoCore() {
  TdxParagraph* paragraph = Paragraph();
  SetNumberingListIndex(paragraph->GetOwnNumberingListIndex());
  SetListLevelIndex(paragraph->GetOwnListLevelIndex());
  // A bad index raises here, while the paragraph is still in its list.
  if (NumberingListIndex() >= 0)
    CheckedListModel(DocumentModel(), NumberingListIndex());
  paragraph->ResetNumberingListIndex(paragraph->IsInNonStyleList() ? -1 : -2);
  paragraph->ResetListLevelIndex();
  // Uses the index saved above, since the paragraph's own one is already reset.
  NotifyRemoved(NumberingListIndex());
}

void TdxRemoveParagraphFromListHistoryItem::UndoCore() {
  TdxParagraph* paragraph = Paragraph();
  paragraph->SetNumberingListIndex(NumberingListIndex());
  paragraph->SetListLevelIndex(ListLevelIndex());
  NotifyAdded(NumberingListIndex());
}

} // namespace zendrel
