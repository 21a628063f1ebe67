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

} // namespace zendrel
