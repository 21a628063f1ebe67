/*
 * Moves a position through a paragraph's visible runs, one character per Next, and reports when it
 * crosses into another run or reaches the end run. SetRunIndexCore caches the current run's text,
 * start and last offset, so each change of run must go through it. The box iterator adds a box
 * index that it advances along with the offset. Initialize must run before the walk; the Create
 * functions do this.
 */
#include "engine/layout/ParagraphIterator.h"

#include "engine/base/Exceptions.h"
#include "engine/layout/LayoutTypeChecks.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/InlinePictureRun.h"

namespace zendrel {

// ---- TdxParagraphIteratorBase ----------------------------------------------------

TdxParagraphIteratorBase::TdxParagraphIteratorBase(TdxSimpleParagraph* AParagraph,
                                                   TdxSimplePieceTable* APieceTable,
                                                   TdxVisibleTextFilterBase* AVisibleTextFilter)
    : FPieceTable(APieceTable), FParagraph(AParagraph), FVisibleTextFilter(AVisibleTextFilter) {
  if (!AParagraph || !APieceTable || !AVisibleTextFilter)
    RaiseInternalError();
}

TdxParagraphIteratorBase::~TdxParagraphIteratorBase() = default;

// Kept out of the constructor because CreatePosition is virtual and pure in the base, so it needs
// the derived object to be complete.
void TdxParagraphIteratorBase::Initialize() {
  FEndRunIndex = FVisibleTextFilter->FindVisibleParagraphRunForward(FParagraph->LastRunIndex());
  FPosition = CreatePosition();
  SetRunIndexCore(FVisibleTextFilter->FindVisibleRunForward(FParagraph->FirstRunIndex()));
  FPosition.Offset = 0;
}

void TdxParagraphIteratorBase::SetRunIndexCore(int32_t ARunIndex) {
  FPosition.RunIndex = ARunIndex;
  TdxRunBase* run = FPieceTable->Runs()->GetItem(ARunIndex);
  // The last valid offset: a run of length 5 gives 4, so Next succeeds four times from offset 0
  // and the fifth call leaves the run.
  FMaxOffset = run->Length() - 1;
  FRunStartIndex = run->StartIndex();
  FRunText = FPieceTable->TextBuffer()->ViewInChunk(FRunStartIndex, run->Length());
}

bool TdxParagraphIteratorBase::IsEnd() const {
  return FPosition.RunIndex >= FEndRunIndex;
}

Char TdxParagraphIteratorBase::CurrentChar() const {
  // The unsigned cast turns a negative offset into a huge one, so a single comparison rejects both
  // ends of the range. An empty view fails it too, and the character then comes from the text
  // buffer.
  const auto offset = static_cast<size_t>(static_cast<uint32_t>(FPosition.Offset));
  if (offset < FRunText.size())
    return FRunText[offset];
  return FPieceTable->TextBuffer()->GetChar(FRunStartIndex + FPosition.Offset);
}

bool TdxParagraphIteratorBase::IsParagraphMarkRun() const {
  return RunAs<TdxParagraphRun>(FPieceTable->Runs()->GetItem(FPosition.RunIndex)) != nullptr;
}

bool TdxParagraphIteratorBase::IsParagraphFrame() const {
  // Asks the paragraph that owns the current run, not FParagraph: the search for a visible end run
  // may lead past the paragraph's own last run.
  return static_cast<TdxSimpleParagraph*>(
             FPieceTable->Runs()->GetItem(FPosition.RunIndex)->Paragraph())
      ->HasParagraphFrame();
}

bool TdxParagraphIteratorBase::IsFloatingObjectAnchorRun() const {
  return RunAs<TdxFloatingObjectAnchorRun>(FPieceTable->Runs()->GetItem(FPosition.RunIndex)) !=
         nullptr;
}

bool TdxParagraphIteratorBase::IsInlinePictureRun() const {
  return RunAs<TdxInlinePictureRun>(FPieceTable->Runs()->GetItem(FPosition.RunIndex)) != nullptr;
}

void TdxParagraphIteratorBase::SetPosition(const TdxFormatterPosition& APos) {
  SetPositionCore(APos);
}

void TdxParagraphIteratorBase::SetPositionCore(const TdxFormatterPosition& APos) {
  SetRunIndexCore(APos.RunIndex);
  FPosition.Offset = APos.Offset;
}

void TdxParagraphIteratorBase::SetPosition(int32_t ARunIndex, int32_t AOffset) {
  SetRunIndexCore(ARunIndex);
  FPosition.Offset = AOffset;
}

TdxParagraphIteratorResult TdxParagraphIteratorBase::Next() {
  if (FPosition.Offset < FMaxOffset) {
    NextOffset();
    return TdxParagraphIteratorResult::Success;
  }
  do {
    // Tested before each step, so the walk doesn't go beyond the end run, and a further call there
    // returns Finished without moving.
    if (IsEnd())
      return TdxParagraphIteratorResult::Finished;
    NextRun();
  } while (!FVisibleTextFilter->IsRunVisible(FPosition.RunIndex));
  // With run 3 current, run 4 hidden and run 5 the end run, leaving run 3 skips 4, enters 5 and
  // returns Finished, not RunFinished.
  return IsEnd() ? TdxParagraphIteratorResult::Finished : TdxParagraphIteratorResult::RunFinished;
}

void TdxParagraphIteratorBase::NextOffset() {
  ++FPosition.Offset;
}

void TdxParagraphIteratorBase::NextRun() {
  SetRunIndexCore(FPosition.RunIndex + 1);
  FPosition.Offset = 0;
}

TdxFormatterPosition TdxParagraphIteratorBase::GetCurrentPosition() const {
  // The base has no boxes, so its positions carry box index 0; the box iterator overrides this to
  // supply the real one.
  return TdxFormatterPosition::Create(FPosition.RunIndex, FPosition.Offset, 0);
}

TdxFormatterPosition TdxParagraphIteratorBase::GetPreviousPosition() const {
  // Both branches are virtual, so the box iterator can put a box index into the result. At offset
  // 0 the previous character lies in another run.
  return FPosition.Offset != 0 ? GetPreviousOffsetPosition() : GetPreviousVisibleRunPosition();
}

TdxFormatterPosition TdxParagraphIteratorBase::GetPreviousVisibleRunPosition() const {
  // Hidden runs are skipped backwards as Next skips them forwards.
  const int32_t runIndex = FVisibleTextFilter->GetPrevVisibleRunIndex(FPosition.RunIndex);
  const int32_t length = FPieceTable->Runs()->GetItem(runIndex)->Length();
  return TdxFormatterPosition::Create(runIndex, length - 1, 0);
}

TdxFormatterPosition TdxParagraphIteratorBase::GetPreviousOffsetPosition() const {
  return TdxFormatterPosition::Create(FPosition.RunIndex, FPosition.Offset - 1, 0);
}

// ---- TdxParagraphCharacterIterator -----------------------------------------------

std::unique_ptr<TdxParagraphCharacterIterator>
TdxParagraphCharacterIterator::Create(TdxSimpleParagraph* AParagraph,
                                      TdxSimplePieceTable* APieceTable,
                                      TdxVisibleTextFilterBase* AVisibleTextFilter) {
  auto result =
      std::make_unique<TdxParagraphCharacterIterator>(AParagraph, APieceTable, AVisibleTextFilter);
  result->Initialize();
  return result;
}

// ---- TdxParagraphBoxIterator -----------------------------------------------------

std::unique_ptr<TdxParagraphBoxIterator>
TdxParagraphBoxIterator::Create(TdxSimpleParagraph* AParagraph, TdxSimplePieceTable* APieceTable,
                                TdxVisibleTextFilterBase* AVisibleTextFilter) {
  auto result =
      std::make_unique<TdxParagraphBoxIterator>(AParagraph, APieceTable, AVisibleTextFilter);
  result->Initialize();
  return result;
}

TdxParagraphBoxCollection* TdxParagraphBoxIterator::Boxes() const {
  // Found once per iterator, not for every character.
  if (!FBoxes)
    FBoxes = dynamic_cast<TdxParagraphBoxCollection*>(Paragraph()->BoxCollection());
  // The paragraph must already have a TdxParagraphBoxCollection; a missing collection or one of
  // another type raises an error.
  if (!FBoxes)
    RaiseInternalError();
  return FBoxes;
}

TdxBox* TdxParagraphBoxIterator::CurrentBox() const {
  return (*Boxes())[FBoxIndex];
}

void TdxParagraphBoxIterator::SetPosition(const TdxFormatterPosition& APos) {
  // The base sets run and offset, and the box index comes from APos, so APos must carry the index
  // of the box that holds it. The overload taking a run and an offset leaves FBoxIndex unchanged.
  TdxParagraphIteratorBase::SetPosition(APos);
  FBoxIndex = APos.BoxIndex;
}

TdxParagraphIteratorResult TdxParagraphBoxIterator::Next() {
  const TdxParagraphIteratorResult result = TdxParagraphIteratorBase::Next();
  // Leaving a run moves to the next box too; the offset is back at 0 then, so the comparison alone
  // would miss it. Inside a run, a box covering offsets 0 to 4 is left when the offset becomes 5.
  if (result != TdxParagraphIteratorResult::Success || Offset() > CurrentBox()->EndPos().Offset)
    NextBoxCore();
  return result;
}

TdxFormatterPosition TdxParagraphBoxIterator::GetCurrentPosition() const {
  return TdxFormatterPosition::Create(RunIndex(), Offset(), FBoxIndex);
}

TdxFormatterPosition TdxParagraphBoxIterator::GetPreviousVisibleRunPosition() const {
  TdxFormatterPosition result = TdxParagraphIteratorBase::GetPreviousVisibleRunPosition();
  // At offset 0 the current box is the first of its run, so the previous character belongs to the
  // box before it.
  result.BoxIndex = FBoxIndex - 1;
  return result;
}

TdxFormatterPosition TdxParagraphBoxIterator::GetPreviousOffsetPosition() const {
  const int32_t offset = Offset() - 1;
  // With the current box starting at offset 5, stepping back from 5 gives 4 and the previous box;
  // stepping back from 6 gives 5 and the same box.
  const int32_t boxIndex = offset < CurrentBox()->StartPos().Offset ? FBoxIndex - 1 : FBoxIndex;
  return TdxFormatterPosition::Create(RunIndex(), offset, boxIndex);
}

void TdxParagraphBoxIterator::NextBoxCore() {
  // On the last box the index stays put, so CurrentBox still finds a box at the end of the
  // paragraph.
  if (Boxes()->HasBox(FBoxIndex + 1))
    ++FBoxIndex;
}

void TdxParagraphBoxIterator::NextBox() {
  NextBoxCore();
  TdxFormatterPosition start = CurrentBox()->StartPos();
  // The index is overwritten because a box's stored start need not carry its place in the
  // collection: positions from the base iterator hold 0.
  start.BoxIndex = FBoxIndex;
  TdxParagraphIteratorBase::SetPosition(start);
}

void TdxParagraphBoxIterator::SetNextPosition(const TdxFormatterPosition& APrevPosition) {
  // Run and box index are carried over as given; offset 7 becomes 8.
  SetPosition(TdxFormatterPosition::Create(APrevPosition.RunIndex, APrevPosition.Offset + 1,
                                           APrevPosition.BoxIndex));
}

} // namespace zendrel
