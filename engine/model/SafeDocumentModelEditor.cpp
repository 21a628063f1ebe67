#include "engine/model/SafeDocumentModelEditor.h"

#include <memory>

#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SectionHistoryItems.h"

namespace zendrel {

TdxUnsafeDocumentModelEditor* TdxSafeDocumentModelEditor::UnsafeEditor() const {
  return FDocumentModel->UnsafeEditor();
}

void TdxSafeDocumentModelEditor::InsertSectionCore(int32_t AParagraphIndex, int32_t ALogPosition,
                                                   bool AForceVisible) {
  TdxHistoryTransaction transaction(FDocumentModel->History());
  FDocumentModel->MainPieceTable()->InsertSectionParagraphCore(AParagraphIndex, ALogPosition,
                                                               AForceVisible);
  PerformInsertSectionCore(AParagraphIndex);
}

void TdxSafeDocumentModelEditor::PerformInsertSectionCore(int32_t AParagraphIndex) {
  auto item = std::make_unique<TdxSectionInsertedHistoryItem>(FDocumentModel);
  item->SetParagraphIndex(AParagraphIndex);
  AddAndExecute(FDocumentModel->History(), std::move(item));
}

} // namespace zendrel
