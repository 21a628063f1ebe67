/*
 * Gathers characters from the paragraph iterator into a box info until a terminator, a run
 * boundary or the length guard, then passes it to AppendBox. The formatter keeps one cleared box
 * info for reuse, and TdxBorrowedBoxInfo takes it on construction and returns it on destruction.
 */
#include "engine/layout/ParagraphFormatterBase.h"

#include "engine/layout/Box.h"
#include "engine/layout/BoxInfo.h"
#include "engine/layout/ParagraphIterator.h"

namespace zendrel {

TdxParagraphFormatterBase::TdxParagraphFormatterBase(TdxSimplePieceTable* APieceTable,
                                                     TdxBoxMeasurer* AMeasurer)
    : FPieceTable(APieceTable), FMeasurer(AMeasurer) {}

TdxParagraphFormatterBase::~TdxParagraphFormatterBase() = default;

void TdxParagraphFormatterBase::SetIterator(std::unique_ptr<TdxParagraphIteratorBase> AValue) {
  FIterator = std::move(AValue);
}

std::unique_ptr<TdxBoxInfo> TdxParagraphFormatterBase::TakeBoxInfo() {
  if (FSpareBoxInfo)
    return std::move(FSpareBoxInfo);
  return std::make_unique<TdxBoxInfo>();
}

void TdxParagraphFormatterBase::ReturnBoxInfo(std::unique_ptr<TdxBoxInfo> ABoxInfo) {
  // Null arrives here when AppendBox took the info over.
  if (!ABoxInfo)
    return;
  ABoxInfo->Clear();
  // Only one spare is kept; a second info returned meanwhile is freed on leaving.
  if (!FSpareBoxInfo)
    FSpareBoxInfo = std::move(ABoxInfo);
}

TdxBorrowedBoxInfo::TdxBorrowedBoxInfo(TdxParagraphFormatterBase* AFormatter)
    : FFormatter(AFormatter), FInfo(AFormatter->TakeBoxInfo()) {}

TdxBorrowedBoxInfo::~TdxBorrowedBoxInfo() {
  FFormatter->ReturnBoxInfo(std::move(FInfo));
}

bool TdxFormatterStateBase::IsBoxLongerThanMax(const TdxBoxInfo* ABoxInfo) const {
  // With a start at offset 0, offset 3000 passes and 3001 trips the guard; the box then ends at
  // 3000 and holds 3001 characters.
  return int64_t(Iterator()->Offset()) - ABoxInfo->StartPos().Offset > MaxBoxLength;
}

TdxStateContinueFormatResult TdxFormatterStateBase::FormatBox(std::unique_ptr<TdxBoxInfo>& ABoxInfo,
                                                              TdxBox* ABox) {
  TdxParagraphIteratorBase* iterator = Iterator();
  bool tooLong = false;
  ABoxInfo->SetBox(ABox);
  for (;;) {
    // Stepping comes before testing, so the first character is never checked as a terminator and a
    // box holds at least one.
    const TdxParagraphIteratorResult result = iterator->Next();
    ABoxInfo->SetIteratorResult(result);
    // The iterator already stands in another run, so the previous position is the box's last
    // character.
    if (result != TdxParagraphIteratorResult::Success) {
      ABoxInfo->SetEndPos(iterator->GetPreviousPosition());
      const TdxStateContinueFormatResult appended = AppendBox(ABoxInfo);
      if (appended != TdxStateContinueFormatResult::Success)
        return appended;
      OnRunFinished(iterator);
      return TdxStateContinueFormatResult::Success;
    }
    if (IsTerminatorChar(iterator->CurrentChar()))
      break;
    if (IsBoxTooLong(ABoxInfo.get())) {
      tooLong = true;
      break;
    }
  }
  // A box cut by the guard ends as if its run ended there.
  if (tooLong)
    ABoxInfo->SetIteratorResult(TdxParagraphIteratorResult::RunFinished);
  ABoxInfo->SetEndPos(iterator->GetPreviousPosition());
  return AppendBox(ABoxInfo);
}

} // namespace zendrel
