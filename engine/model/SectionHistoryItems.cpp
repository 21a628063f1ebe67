#include "engine/model/SectionHistoryItems.h"

#include "engine/base/Exceptions.h"
#include "engine/model/Section.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleSection.h"

namespace zendrel {

TdxSectionsDeletedHistoryItem::TdxSectionsDeletedHistoryItem(TdxSimpleDocumentModel* ADocumentModel)
    : TdxRichEditHistoryItem(ADocumentModel->MainPieceTable()) {}

TdxSectionsDeletedHistoryItem::~TdxSectionsDeletedHistoryItem() = default;

void TdxSectionsDeletedHistoryItem::RedoCore() {
  TdxSimpleDocumentModel* model = DocumentModel();
  TdxSimpleSectionCollection* sections = model->Sections();
  FDeletedSections.clear();
  for (int32_t index = FSectionIndex + FDeletedSectionsCount - 1; index >= FSectionIndex; --index) {
    TdxCustomSection* section = (*sections)[index];
    const int32_t firstParagraphIndex = section->FirstParagraphIndex();
    model->OnSectionRemoved(index);
    section->UnsubscribeHeadersFootersEvents();
    FDeletedSections.push_back(sections->Extract(index));
    if (index < sections->Count())
      (*sections)[index]->SetFirstParagraphIndex(firstParagraphIndex);
  }
}

void TdxSectionsDeletedHistoryItem::UndoCore() {
  TdxSimpleDocumentModel* model = DocumentModel();
  TdxSimpleSectionCollection* sections = model->Sections();
  // The list holds the last section first: each goes in front of the one
  // put back before it.
  for (std::unique_ptr<TdxCustomSection>& owned : FDeletedSections) {
    if (FSectionIndex < sections->Count())
      (*sections)[FSectionIndex]->SetFirstParagraphIndex(owned->LastParagraphIndex() + 1);
    TdxCustomSection* section = sections->Insert(FSectionIndex, std::move(owned));
    section->SubscribeHeadersFootersEvents();
    model->OnSectionInserted(FSectionIndex);
  }
  FDeletedSections.clear();
}

// ---- TdxUnsafeDocumentModelEditor ----

void TdxUnsafeDocumentModelEditor::DeleteSections(int32_t AStartSectionIndex, int32_t ACount) {
  if (AStartSectionIndex < 0 || ACount < 0 ||
      ACount > FDocumentModel->Sections()->Count() - AStartSectionIndex)
    RaiseInternalError();
  auto item = std::make_unique<TdxSectionsDeletedHistoryItem>(FDocumentModel);
  item->SetSectionIndex(AStartSectionIndex);
  item->SetDeletedSectionsCount(ACount);
  item->Execute();
  FDocumentModel->History()->Add(std::move(item));
}

} // namespace zendrel
