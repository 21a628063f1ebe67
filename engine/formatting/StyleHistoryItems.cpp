/*
 * Applies undo and redo of two paragraph style properties through the style's Core setters.
 */
#include "engine/formatting/StyleHistoryItems.h"

#include "engine/formatting/ParagraphStyle.h"

namespace zendrel {

void TdxParagraphStyleChangeAutoUpdatePropertyHistoryItem::UndoCore() {
  RedoCore();
}

void TdxParagraphStyleChangeAutoUpdatePropertyHistoryItem::RedoCore() {
  // The current flag is inverted and no value is stored, so undo and redo must alternate.
  FStyle->SetAutoUpdateCore(!FStyle->AutoUpdate());
}

void TdxParagraphStyleChangeNextParagraphStylePropertyHistoryItem::UndoCore() {
  FStyle->SetNextParagraphStyleCore(FOldValue);
}

void TdxParagraphStyleChangeNextParagraphStylePropertyHistoryItem::RedoCore() {
  FStyle->SetNextParagraphStyleCore(FNewValue);
}

} // namespace zendrel
