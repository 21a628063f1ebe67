/*
 * Builds the span of text that autocorrect looks at, beginning at the caret, and lets its two ends
 * be moved one visible character at a time. A step asks an iterator for the next position, reads
 * the single character passed over and edits the string at the same end, so the word is not read
 * from the document again as it grows.
 */
#include "engine/model/AutoCorrectService.h"

#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelIterators.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"

namespace zendrel {

namespace {

// The first character of the plain text of the position's run at its offset;
// read alone, since a run can be a whole long paragraph.
Char CharacterAt(const TdxDocumentModelPosition& APos) {
  auto* pieceTable = static_cast<TdxSimplePieceTable*>(APos.PieceTable());
  const TdxTextRunBase* run = pieceTable->Runs()->GetItem(APos.RunIndex());
  // An offset outside the run gives the character 0 instead of a read past the run's text.
  const int32_t offset = APos.GetRunOffset();
  if (offset < 0 || offset >= run->Length())
    return 0;
  const String text = run->GetPlainText(*pieceTable->TextBuffer(), offset, offset);
  return text.empty() ? Char(0) : text.front();
}

TdxVisibleCharactersStopAtFieldsDocumentModelIterator
IteratorOf(const TdxDocumentModelPosition& APos) {
  return TdxVisibleCharactersStopAtFieldsDocumentModelIterator(
      static_cast<TdxSimplePieceTable*>(APos.PieceTable()));
}

} // namespace

TdxAutoCorrectInfo TdxAutoCorrectInfo::Create(TdxDocumentModel* ADocumentModel) {
  TdxAutoCorrectInfo result(false);
  result.FDocumentModel = ADocumentModel;
  TdxPieceTable* pieceTable = ADocumentModel->ActivePieceTable();
  result.FStart = TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
      pieceTable, ADocumentModel->Selection()->NormalizedEnd());
  result.FEnd = result.FStart;
  // With "teh" typed and the caret at 3, the start goes to 2 and the text is "h"; another step
  // back gives 1 and "eh". Where nothing lies before the caret, the text stays empty.
  result.DecrementStartPosition();
  return result;
}

bool TdxAutoCorrectInfo::DecrementStartPosition() {
  auto iterator = IteratorOf(FEnd);
  const TdxDocumentModelPosition moved = iterator.MoveBack(FStart);
  // The iterator reports that it is stuck by not going back, so the text must be left alone then.
  if (moved.LogPosition() >= FStart.LogPosition())
    return false;
  FStart = moved;
  // Read after the move, since the character taken in begins at the new start.
  FText.insert(FText.begin(), CharacterAt(FStart));
  return true;
}

bool TdxAutoCorrectInfo::IncrementStartPosition() {
  auto iterator = IteratorOf(FEnd);
  const TdxDocumentModelPosition moved = iterator.MoveForward(FStart);
  if (moved.LogPosition() <= FStart.LogPosition())
    return false;
  FStart = moved;
  if (!FText.empty())
    FText.erase(FText.begin());
  return true;
}

void TdxAutoCorrectInfo::DecrementEndPosition() {
  auto iterator = IteratorOf(FEnd);
  FEnd = iterator.MoveBack(FEnd);
  if (!FText.empty())
    FText.pop_back();
}

// Appends the character passed over, so the text stays the characters
// between the two positions.
void TdxAutoCorrectInfo::IncrementEndPosition() {
  auto iterator = IteratorOf(FEnd);
  const TdxDocumentModelPosition moved = iterator.MoveForward(FEnd);
  if (moved.LogPosition() > FEnd.LogPosition())
    FText.push_back(CharacterAt(FEnd));
  FEnd = moved;
}

} // namespace zendrel
