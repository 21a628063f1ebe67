// The undo items of a paragraph style's AutoUpdate flag and next-paragraph
// style. They are recorded on the model's main piece table whatever piece
// table the style serves.
#pragma once

#include "engine/model/DocumentHistory.h"

namespace zendrel {

class TdxParagraphStyle;

// Undo and redo both invert the flag.
class TdxParagraphStyleChangeAutoUpdatePropertyHistoryItem : public TdxHistoryItem {
public:
  TdxParagraphStyleChangeAutoUpdatePropertyHistoryItem(TdxCustomPieceTable* APieceTable,
                                                       TdxParagraphStyle* AStyle)
      : TdxHistoryItem(APieceTable), FStyle(AStyle) {}

  TdxParagraphStyle* Style() const { return FStyle; }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  TdxParagraphStyle* FStyle;
};

class TdxParagraphStyleChangeNextParagraphStylePropertyHistoryItem : public TdxHistoryItem {
public:
  TdxParagraphStyleChangeNextParagraphStylePropertyHistoryItem(TdxCustomPieceTable* APieceTable,
                                                               TdxParagraphStyle* AStyle,
                                                               TdxParagraphStyle* AOldValue,
                                                               TdxParagraphStyle* ANewValue)
      : TdxHistoryItem(APieceTable), FStyle(AStyle), FOldValue(AOldValue), FNewValue(ANewValue) {}

  TdxParagraphStyle* Style() const { return FStyle; }
  TdxParagraphStyle* OldValue() const { return FOldValue; }
  TdxParagraphStyle* NewValue() const { return FNewValue; }

protected:
  void UndoCore() override;
  void RedoCore() override;

private:
  TdxParagraphStyle* FStyle;
  TdxParagraphStyle* FOldValue;
  TdxParagraphStyle* FNewValue;
};

} // namespace zendrel
