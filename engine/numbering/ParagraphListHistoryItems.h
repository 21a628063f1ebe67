// Undo items of a paragraph's membership of a numbering list: each keeps
// the paragraph's own list and level and the lists' counts of referring
// paragraphs in step.
#pragma once

#include <cstdint>

#include "engine/model/StructuralHistoryItems.h"

namespace zendrel {

class TdxParagraph;

class TdxParagraphListHistoryItemBase : public TdxParagraphBaseHistoryItem {
public:
  using TdxParagraphBaseHistoryItem::TdxParagraphBaseHistoryItem;

  int32_t NumberingListIndex() const { return FNumberingListIndex; }
  void SetNumberingListIndex(int32_t AValue) { FNumberingListIndex = AValue; }
  int32_t ListLevelIndex() const { return FListLevelIndex; }
  void SetListLevelIndex(int32_t AValue) { FListLevelIndex = AValue; }

protected:
  // The paragraph at ParagraphIndex; a stale index raises the internal
  // error.
  TdxParagraph* Paragraph() const;
  // The list's count of referring paragraphs, for a list index of 0 or
  // more; an index the model lacks raises the internal error.
  void NotifyAdded(int32_t AListIndex) const;
  void NotifyRemoved(int32_t AListIndex) const;

private:
  int32_t FListLevelIndex = -1;
  int32_t FNumberingListIndex = -1;
};

class TdxAddParagraphToListHistoryItem : public TdxParagraphListHistoryItemBase {
public:
  using TdxParagraphListHistoryItemBase::TdxParagraphListHistoryItemBase;

  int32_t OldOwnNumberingListIndex() const { return FOldOwnNumberingListIndex; }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  int32_t FOldOwnNumberingListIndex = -1;
  // Undo puts the old level back too, so that undo restores the paragraph
  // as it was (resetting the level would leave it at -1).
  int32_t FOldOwnListLevelIndex = -1;
};

// The paragraph leaves its own list (-1: its style decides again) or, when
// the list comes from its style, switches numbering off (-2).
class TdxRemoveParagraphFromListHistoryItem : public TdxParagraphListHistoryItemBase {
public:
  using TdxParagraphListHistoryItemBase::TdxParagraphListHistoryItemBase;

protected:
  void UndoCore() override;
  void RedoCore() override;
};

} // namespace zendrel
