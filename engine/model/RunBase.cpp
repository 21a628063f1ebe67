/*
 * Ties a slice of the text buffer to a paragraph, through which the run reaches its piece table
 * and its place in the run list. The font index is computed on demand and dropped when the
 * paragraph changes.
 */
#include "engine/model/RunBase.h"

#include "engine/base/Exceptions.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTableBase.h"
#include "platform/core/Types.h"

namespace zendrel {

TdxRunBase::TdxRunBase(TdxParagraphBase* AParagraph, int32_t AStartIndex, int32_t ALength)
    : FParagraph(AParagraph), FStartIndex(AStartIndex), FLength(ALength) {}

TdxRunBase::~TdxRunBase() = default;

void TdxRunBase::SetParagraph(TdxParagraphBase* AValue) {
  if (AValue == FParagraph)
    return;
  FParagraph = AValue;
  InvalidateCachedIndices();
}

int32_t TdxRunBase::EndIndex() const {
  // Length() is virtual, so an override counts here rather than FLength. Start 10 and length 3
  // give 12; length 0 gives 9.
  return WrapSub(WrapAdd(FStartIndex, Length()), 1);
}

TdxCustomPieceTable* TdxRunBase::PieceTable() const {
  return FParagraph ? FParagraph->PieceTable() : nullptr;
}

int32_t TdxRunBase::FontCacheIndex() {
  int32_t result = FFontCacheIndex.load(std::memory_order_relaxed);
  // Two threads may both find a negative value and both compute it; the later store stays.
  if (result < 0) {
    result = CalculateFontIndex();
    FFontCacheIndex.store(result, std::memory_order_relaxed);
  }
  return result;
}

void TdxRunBase::InvalidateCachedIndices() {
  ResetFontCacheIndex();
}

int32_t TdxRunBase::GetRunIndex() const {
  if (FParagraph) {
    int32_t result = FParagraph->GetRunIndex(this);
    if (result >= 0)
      return result;
  }
  // Without a paragraph there is no piece table either, so a detached run ends in the internal
  // error.
  if (TdxCustomPieceTable* pieceTable = PieceTable()) {
    int32_t result = pieceTable->Runs()->IndexOf(this);
    if (result >= 0)
      return result;
  }
  RaiseInternalError();
}

} // namespace zendrel
