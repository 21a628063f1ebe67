/*
 * Holds a place in one piece table together with the formatting for text typed there. The setters
 * check a new place against the paragraphs as they are at that moment; a later edit of the piece
 * table does not update the stored values. Clone and the Copy methods build on these setters.
 */
#include "engine/model/InputPosition.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

TdxInputPosition::TdxInputPosition(TdxSimplePieceTable* APieceTable) : FPieceTable(APieceTable) {
  // Has to come first, since DocumentModel() below reads through the piece table.
  if (!APieceTable)
    RaiseArgumentNil(u"APieceTable");
  FCharacterFormatting = DocumentModel()->CreateEmptyCharacterFormatting();
  FMergedCharacterFormatting = std::make_unique<TdxCharacterFormattingInfo>();
}

TdxInputPosition::~TdxInputPosition() {
  FMergedCharacterFormatting.reset();
  FCharacterFormatting.reset();
}

TdxSimpleDocumentModel* TdxInputPosition::DocumentModel() const {
  return FPieceTable->DocumentModel();
}

void TdxInputPosition::SetLogPosition(int32_t AValue) {
  // Comes before the check, so Clone can copy a position still at 0 in a piece table without
  // paragraphs, where IsValidLogPosition refuses every value.
  if (AValue == FLogPosition)
    return;
  if (!IsValidLogPosition(AValue))
    throw Exception(u"Bad LogPosition");
  FLogPosition = AValue;
}

void TdxInputPosition::SetParagraphIndex(int32_t AValue) {
  if (AValue == FParagraphIndex)
    return;
  if (!IsValidParagraphIndex(AValue))
    throw Exception(u"Bad ParagraphIndex");
  FParagraphIndex = AValue;
}

std::unique_ptr<TdxInputPosition> TdxInputPosition::Clone() const {
  auto result = std::make_unique<TdxInputPosition>(FPieceTable);
  result->CopyFrom(*this);
  return result;
}

void TdxInputPosition::CopyFrom(const TdxInputPosition& AValue) {
  // Both setters check against this object's piece table, not AValue's. If the paragraph index is
  // refused, the new log position stays and the formatting is unchanged.
  SetLogPosition(AValue.LogPosition());
  SetParagraphIndex(AValue.ParagraphIndex());
  CopyFormattingFrom(AValue);
}

void TdxInputPosition::CopyFormattingFrom(const TdxInputPosition& AValue) {
  CopyCharacterFormattingFrom(AValue);
  FMergedCharacterFormatting->CopyFrom(AValue.MergedCharacterFormatting());
}

void TdxInputPosition::CopyCharacterFormattingFrom(const TdxInputPosition& AValue) {
  FCharacterStyleIndex = AValue.CharacterStyleIndex();
  FCharacterFormatting->CopyFrom(AValue.CharacterFormatting());
}

bool TdxInputPosition::IsHidden() const {
  return FCharacterFormatting->Options().GetValue(
             TdxRichEditUsedCharacterFormattingOption::UseHidden) &&
         FCharacterFormatting->Hidden();
}

bool TdxInputPosition::IsValidLogPosition(int32_t AValue) const {
  TdxSimpleParagraphCollection* paragraphs = FPieceTable->Paragraphs();
  if (AValue < 0 || paragraphs->Count() == 0)
    return false;
  const TdxSimpleParagraph* last = paragraphs->Last();
  // A last paragraph at 10 with length 5 allows positions up to 14. The sum is made in 64 bits, so
  // it can't overflow near the top of int32_t.
  return int64_t(AValue) < int64_t(last->LogPosition()) + last->Length();
}

bool TdxInputPosition::IsValidParagraphIndex(int32_t AValue) const {
  return AValue >= 0 && AValue < FPieceTable->Paragraphs()->Count();
}

} // namespace zendrel
