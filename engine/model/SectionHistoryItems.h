// Undo items of the model's section list.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/SimplePieceTable.h"

namespace zendrel {

class TdxCustomSection;

// Sections SectionIndex .. SectionIndex + DeletedSectionsCount - 1 leave the
// model; each time the section that follows takes over the first paragraph
// of the removed one. The item keeps the sections until undo puts them back.
class TdxSectionsDeletedHistoryItem : public TdxRichEditHistoryItem {
public:
  // On the model's main piece table.
  explicit TdxSectionsDeletedHistoryItem(TdxSimpleDocumentModel* ADocumentModel);
  ~TdxSectionsDeletedHistoryItem() override;

  int32_t SectionIndex() const { return FSectionIndex; }
  void SetSectionIndex(int32_t AValue) { FSectionIndex = AValue; }
  int32_t DeletedSectionsCount() const { return FDeletedSectionsCount; }
  void SetDeletedSectionsCount(int32_t AValue) { FDeletedSectionsCount = AValue; }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  int32_t FSectionIndex = -1;
  int32_t FDeletedSectionsCount = -1;
  // Last first; filled between redo and undo.
  std::vector<std::unique_ptr<TdxCustomSection>> FDeletedSections;
};

// A section ends at paragraph ParagraphIndex: a copy of the section that
// holds it takes the paragraphs after it. The item keeps the new section
// while it is out of the model.
class TdxSectionInsertedHistoryItem : public TdxRichEditHistoryItem {
public:
  // On the model's main piece table.
  explicit TdxSectionInsertedHistoryItem(TdxSimpleDocumentModel* ADocumentModel);
  ~TdxSectionInsertedHistoryItem() override;

  int32_t ParagraphIndex() const { return FParagraphIndex; }
  void SetParagraphIndex(int32_t AValue) { FParagraphIndex = AValue; }

  void Execute() override;

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  // The section holding ParagraphIndex; a paragraph no section holds
  // raises the internal error.
  int32_t SectionIndexOfParagraph() const;

  int32_t FParagraphIndex = -1;
  std::unique_ptr<TdxCustomSection> FNewSection;
};

} // namespace zendrel
