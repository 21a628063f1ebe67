/*
 * Removes a run of sections or splits one section in two, and reverses either step for undo. While
 * a section is out of the model its history item owns it; Extract and Insert hand the ownership
 * back and forth, so redo and undo must alternate. Each step also adjusts the paragraph bounds of
 * the neighbouring section and reports the changed index to the model. DeleteSections runs its
 * item first and then gives it to the history.
 */
#include "engine/model/SectionHistoryItems.h"

#include "engine/base/Exceptions.h"
#include "engine/model/CustomSection.h"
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
  // Runs from the last section down, so that the lower indexes stay valid while sections leave the
  // list. With index 1 and count 2 it takes out section 2, then section 1.
  for (int32_t index = FSectionIndex + FDeletedSectionsCount - 1; index >= FSectionIndex; --index) {
    TdxCustomSection* section = (*sections)[index];
    const int32_t firstParagraphIndex = section->FirstParagraphIndex();
    // Reported while the section is still in the list; the insert report, by contrast, follows the
    // insertion.
    model->OnSectionRemoved(index);
    section->UnsubscribeHeadersFootersEvents();
    FDeletedSections.push_back(sections->Extract(index));
    // After the extraction this index names the section that followed, if there is one.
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
    // Must run before owned is moved away. If sections with paragraphs 3..5 and 6..8 were removed,
    // the follower now starts at 3; putting 6..8 back moves its start to 9, and 3..5 then goes in
    // front of 6..8.
    if (FSectionIndex < sections->Count())
      (*sections)[FSectionIndex]->SetFirstParagraphIndex(owned->LastParagraphIndex() + 1);
    TdxCustomSection* section = sections->Insert(FSectionIndex, std::move(owned));
    section->SubscribeHeadersFootersEvents();
    model->OnSectionInserted(FSectionIndex);
  }
  FDeletedSections.clear();
}

// ---- TdxSectionInsertedHistoryItem ----

TdxSectionInsertedHistoryItem::TdxSectionInsertedHistoryItem(TdxSimpleDocumentModel* ADocumentModel)
    : TdxRichEditHistoryItem(ADocumentModel->MainPieceTable()) {}

TdxSectionInsertedHistoryItem::~TdxSectionInsertedHistoryItem() = default;

// The index is looked up anew for each step, not stored. After the split FParagraphIndex is the
// last paragraph of the first half, so undo finds that half.
int32_t TdxSectionInsertedHistoryItem::SectionIndexOfParagraph() const {
  TdxSimpleSectionCollection* sections = DocumentModel()->Sections();
  for (int32_t i = 0; i < sections->Count(); ++i)
    if ((*sections)[i]->FirstParagraphIndex() <= FParagraphIndex &&
        FParagraphIndex <= (*sections)[i]->LastParagraphIndex())
      return i;
  RaiseInternalError();
}

void TdxSectionInsertedHistoryItem::Execute() {
  TdxCustomSection* source = (*DocumentModel()->Sections())[SectionIndexOfParagraph()];
  FNewSection = DocumentModel()->CreateSection();
  // The copy is made once; a later redo inserts the same object that undo took out.
  FNewSection->CopyFrom(source);
  RedoCore();
}

void TdxSectionInsertedHistoryItem::RedoCore() {
  // Execute or a preceding undo must have supplied the section.
  if (!FNewSection)
    RaiseInternalError();
  TdxSimpleDocumentModel* model = DocumentModel();
  TdxSimpleSectionCollection* sections = model->Sections();
  const int32_t index = SectionIndexOfParagraph();
  TdxCustomSection* section = (*sections)[index];
  FNewSection->SetFirstParagraphIndex(FParagraphIndex + 1);
  // Reads the old end before the source section is shortened below. Splitting paragraphs 0..9 at 4
  // gives the new section 5..9 and leaves 0..4.
  FNewSection->SetLastParagraphIndex(section->LastParagraphIndex());
  TdxCustomSection* inserted = sections->Insert(index + 1, std::move(FNewSection));
  inserted->SubscribeInnerObjectsEvents();
  section->SetLastParagraphIndex(FParagraphIndex);
  model->OnSectionInserted(index + 1);
}

void TdxSectionInsertedHistoryItem::UndoCore() {
  TdxSimpleDocumentModel* model = DocumentModel();
  TdxSimpleSectionCollection* sections = model->Sections();
  const int32_t index = SectionIndexOfParagraph();
  if (index + 1 >= sections->Count())
    RaiseInternalError();
  TdxCustomSection* section = (*sections)[index];
  TdxCustomSection* next = (*sections)[index + 1];
  // The first half takes back the end of the second, so 0..4 and 5..9 become 0..9 again.
  section->SetLastParagraphIndex(next->LastParagraphIndex());
  model->OnSectionRemoved(index + 1);
  next->UnsubscribeHeadersFootersEvents();
  FNewSection = sections->Extract(index + 1);
}

// ---- TdxUnsafeDocumentModelEditor ----

void TdxUnsafeDocumentModelEditor::DeleteSections(int32_t AStartSectionIndex, int32_t ACount) {
  // Subtracts instead of adding start and count, which could overflow. A start past the end makes
  // the right side negative, so even a count of 0 fails there.
  if (AStartSectionIndex < 0 || ACount < 0 ||
      ACount > FDocumentModel->Sections()->Count() - AStartSectionIndex)
    RaiseInternalError();
  auto item = std::make_unique<TdxSectionsDeletedHistoryItem>(FDocumentModel);
  item->SetSectionIndex(AStartSectionIndex);
  item->SetDeletedSectionsCount(ACount);
  // If this throws, the history never receives the item.
  item->Execute();
  FDocumentModel->History()->Add(std::move(item));
}

} // namespace zendrel
