/*
 * Implements the main text's fix of its last section as an item in the model's history and
 * forwards the page count to the document properties.
 */
#include "engine/model/MainContentType.h"

#include <memory>

#include "engine/model/DocumentModel.h"
#include "engine/model/RunInsertedHistoryItems.h"
#include "engine/model/TextRun.h"

namespace zendrel {

void TdxMainContentType::FixLastParagraphOfLastSection(int32_t AOriginalParagraphCount) {
  auto pieceTable = static_cast<TdxSimplePieceTable*>(PieceTable());
  auto item = std::make_unique<TdxFixLastParagraphOfLastSectionHistoryItem>(pieceTable);
  // The count is set before the item is handed to the history, which takes ownership of it.
  item->SetOriginalParagraphCount(AOriginalParagraphCount);
  AddAndExecute(pieceTable->DocumentModel()->History(), std::move(item));
}

void TdxMainContentType::SetPageCount(int32_t APageCount) {
  // Under any other kind of model the count is dropped.
  if (auto model = dynamic_cast<TdxDocumentModel*>(DocumentModel()))
    model->ExtendedDocumentProperties().FPages = APageCount;
}

} // namespace zendrel
