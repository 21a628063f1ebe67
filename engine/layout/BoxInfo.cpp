/*
 * Defines the parts of the measurement record that need the complete box, piece table and run
 * types.
 */
#include "engine/layout/BoxInfo.h"

#include "engine/layout/Box.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/TextRun.h"

namespace zendrel {

TdxBoxInfo::TdxBoxInfo() = default;
TdxBoxInfo::~TdxBoxInfo() = default;

void TdxBoxInfo::SetBox(TdxBoxBase* AValue) {
  FBox = AValue;
}

void TdxBoxInfo::Clear() {
  FIteratorResult = TdxParagraphIteratorResult::Success;
  FStartPos = TdxFormatterPosition();
  FEndPos = TdxFormatterPosition();
  FSize = TSize();
  FBox = nullptr;
}

// Only the start position picks the run; the end position plays no part, even when it lies in
// another run.
TdxRunBase* TdxBoxInfo::GetRun(TdxSimplePieceTable* APieceTable) const {
  return APieceTable->Runs()->GetItem(FStartPos.RunIndex);
}

} // namespace zendrel
