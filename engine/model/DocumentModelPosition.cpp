/*
 * Places positions in a piece table and steps them one character at a time, keeping the log
 * position in agreement with the cached paragraph, run and run start. The static builders begin
 * with a zeroed position and let an in-place setter fill it, or Update when only a log position is
 * known. Setters and moves make the checked lookups before they write, so an index that is refused
 * leaves the old numbers intact. The cache doesn't follow edits or SetLogPosition: call Update
 * before relying on the run offset or moving. TdxRunInfo pairs two such positions as a span.
 */
#include "engine/model/DocumentModelPosition.h"

#include "engine/base/Exceptions.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/RunBase.h"

namespace zendrel {

namespace {

// The range check comes before the collection is read, so -1 or an index equal to Count raises the
// error. MoveForwardCore relies on this to stop after the last run.
TdxRunBase* PositionRunAt(const TdxCustomPieceTable* APieceTable, int32_t ARunIndex) {
  const TdxRunCollection* runs = APieceTable->Runs();
  if (ARunIndex < 0 || ARunIndex >= runs->Count())
    RaiseInvalidArgumentInt(u"runIndex", ARunIndex);
  return (*runs)[ARunIndex];
}

TdxParagraphBase* PositionParagraphAt(const TdxCustomPieceTable* APieceTable,
                                      int32_t AParagraphIndex) {
  const TdxParagraphBaseCollection* paragraphs = APieceTable->Paragraphs();
  if (AParagraphIndex < 0 || AParagraphIndex >= paragraphs->Count())
    RaiseInvalidArgumentInt(u"paragraphIndex", AParagraphIndex);
  return paragraphs->GetItemBase(AParagraphIndex);
}

// Callers read the paragraph's index or last run straight away, so a run without a paragraph is an
// internal error here and not a null for them to handle.
TdxParagraphBase* ParagraphOf(const TdxRunBase* ARun) {
  TdxParagraphBase* result = ARun->Paragraph();
  if (!result)
    RaiseInternalError();
  return result;
}

// A new position in the piece table, placed by one of the in-place setters.
TdxDocumentModelPosition Built(TdxCustomPieceTable* APieceTable,
                               void (TdxDocumentModelPosition::*ASetter)(int32_t), int32_t AIndex) {
  // A null piece table is accepted here and raises only in the setter, through PieceTableOrRaise.
  TdxDocumentModelPosition result(APieceTable);
  (result.*ASetter)(AIndex);
  return result;
}

} // namespace

// ---- TdxDocumentModelPosition -----------------------------------------------

TdxDocumentModelPosition TdxDocumentModelPosition::Null() {
  TdxDocumentModelPosition result;
  // MinInt is what IsValid tests for. As comparison uses the log position alone, this position
  // also sorts before every valid one.
  result.FLogPosition = MinInt;
  return result;
}

TdxDocumentModelPosition TdxDocumentModelPosition::MaxValue() {
  TdxDocumentModelPosition result;
  result.FLogPosition = MaxInt;
  return result;
}

TdxCustomPieceTable* TdxDocumentModelPosition::PieceTableOrRaise() const {
  if (!FPieceTable)
    RaiseInternalError();
  return FPieceTable;
}

// The target keeps its own piece table, and the indexes are copied unchecked, so they make sense
// only if both positions belong to the same table. An invalid source makes the target invalid too,
// since MinInt is copied like any other number.
void TdxDocumentModelPosition::CopyFrom(const TdxDocumentModelPosition& AValue) {
  FLogPosition = AValue.FLogPosition;
  FParagraphIndex = AValue.FParagraphIndex;
  FRunIndex = AValue.FRunIndex;
  FRunStartLogPosition = AValue.FRunStartLogPosition;
}

// Finds the paragraph first, then searches it for the run, which fills runIndex and returns the
// run's start. Results stay in locals until both searches are done, so an error on the way leaves
// the cached fields as they were.
void TdxDocumentModelPosition::Update() {
  TdxCustomPieceTable* pieceTable = PieceTableOrRaise();
  int32_t paragraphIndex = pieceTable->FindParagraphIndex(FLogPosition);
  int32_t runIndex = -1;
  int32_t runStart = pieceTable->FindRunStartLogPosition(
      PositionParagraphAt(pieceTable, paragraphIndex), FLogPosition, runIndex);
  FParagraphIndex = paragraphIndex;
  FRunIndex = runIndex;
  FRunStartLogPosition = runStart;
}

void TdxDocumentModelPosition::SetParagraphStart(int32_t AParagraphIndex) {
  const TdxParagraphBase* paragraph = PositionParagraphAt(PieceTableOrRaise(), AParagraphIndex);
  FLogPosition = paragraph->LogPosition();
  FParagraphIndex = AParagraphIndex;
  FRunIndex = paragraph->FirstRunIndex();
  FRunStartLogPosition = FLogPosition;
}

void TdxDocumentModelPosition::SetParagraphEnd(int32_t AParagraphIndex) {
  TdxCustomPieceTable* pieceTable = PieceTableOrRaise();
  const TdxParagraphBase* paragraph = PositionParagraphAt(pieceTable, AParagraphIndex);
  int32_t runIndex = paragraph->LastRunIndex();
  // The last run's length is needed to work back to its start. For a paragraph at 10 of length 5
  // whose last run has length 1, the position is 15 and the run start 14, so the run offset is 1,
  // just past that run's only character.
  int32_t runLength = PositionRunAt(pieceTable, runIndex)->Length();
  FLogPosition = WrapAdd(paragraph->LogPosition(), paragraph->Length());
  FParagraphIndex = AParagraphIndex;
  FRunIndex = runIndex;
  FRunStartLogPosition = WrapSub(FLogPosition, runLength);
}

void TdxDocumentModelPosition::SetRunStart(int32_t ARunIndex) {
  TdxCustomPieceTable* pieceTable = PieceTableOrRaise();
  const TdxParagraphBase* paragraph = ParagraphOf(PositionRunAt(pieceTable, ARunIndex));
  FLogPosition = pieceTable->GetRunLogPosition(ARunIndex);
  FParagraphIndex = paragraph->Index();
  FRunIndex = ARunIndex;
  FRunStartLogPosition = FLogPosition;
}

void TdxDocumentModelPosition::SetRunEnd(int32_t ARunIndex) {
  TdxCustomPieceTable* pieceTable = PieceTableOrRaise();
  const TdxRunBase* run = PositionRunAt(pieceTable, ARunIndex);
  const TdxParagraphBase* paragraph = ParagraphOf(run);
  int32_t paragraphIndex = paragraph->Index();
  // The end of a paragraph's last run is the start of the next paragraph, so the paragraph index
  // moves on with the run index. Neither new index is checked: after the table's last run, the run
  // index equals Count, and a later run lookup raises.
  if (ARunIndex == paragraph->LastRunIndex())
    ++paragraphIndex;
  FLogPosition = WrapAdd(pieceTable->GetRunLogPosition(ARunIndex), run->Length());
  FParagraphIndex = paragraphIndex;
  FRunIndex = ARunIndex + 1;
  FRunStartLogPosition = FLogPosition;
}

TdxDocumentModelPosition
TdxDocumentModelPosition::FromParagraphStart(TdxCustomPieceTable* APieceTable,
                                             int32_t AParagraphIndex) {
  return Built(APieceTable, &TdxDocumentModelPosition::SetParagraphStart, AParagraphIndex);
}

TdxDocumentModelPosition
TdxDocumentModelPosition::FromParagraphEnd(TdxCustomPieceTable* APieceTable,
                                           int32_t AParagraphIndex) {
  return Built(APieceTable, &TdxDocumentModelPosition::SetParagraphEnd, AParagraphIndex);
}

TdxDocumentModelPosition TdxDocumentModelPosition::FromRunStart(TdxCustomPieceTable* APieceTable,
                                                                int32_t ARunIndex) {
  return Built(APieceTable, &TdxDocumentModelPosition::SetRunStart, ARunIndex);
}

TdxDocumentModelPosition TdxDocumentModelPosition::FromRunEnd(TdxCustomPieceTable* APieceTable,
                                                              int32_t ARunIndex) {
  return Built(APieceTable, &TdxDocumentModelPosition::SetRunEnd, ARunIndex);
}

TdxDocumentModelPosition
TdxDocumentModelPosition::FromDocumentEnd(TdxCustomPieceTable* APieceTable) {
  TdxDocumentModelPosition result(APieceTable);
  TdxCustomPieceTable* pieceTable = result.PieceTableOrRaise();
  // The run start is set to the end position itself, so the run offset is 0 although the indexes
  // name the last paragraph and the last run.
  result.FLogPosition = pieceTable->DocumentEndLogPosition();
  result.FRunStartLogPosition = result.FLogPosition;
  result.FParagraphIndex = pieceTable->Paragraphs()->Count() - 1;
  result.FRunIndex = pieceTable->Runs()->Count() - 1;
  return result;
}

TdxDocumentModelPosition
TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(TdxCustomPieceTable* APieceTable,
                                                               int32_t ALogPosition) {
  TdxDocumentModelPosition result(APieceTable);
  result.FLogPosition = ALogPosition;
  result.Update();
  return result;
}

TdxDocumentModelPosition
TdxDocumentModelPosition::MoveForward(const TdxDocumentModelPosition& APos) {
  TdxDocumentModelPosition result = APos;
  result.MoveForwardCore();
  return result;
}

TdxDocumentModelPosition
TdxDocumentModelPosition::MoveBackward(const TdxDocumentModelPosition& APos) {
  TdxDocumentModelPosition result = APos;
  result.MoveBackwardCore();
  return result;
}

int32_t TdxDocumentModelPosition::GetRunEndLogPosition() const {
  if (!FPieceTable)
    return MaxInt;
  // The end is inclusive: a run starting at 10 with length 3 ends at 12. An empty run ends one
  // before its start.
  return WrapSub(WrapAdd(FRunStartLogPosition, PositionRunAt(FPieceTable, FRunIndex)->Length()), 1);
}

int32_t TdxDocumentModelPosition::GetRunOffset() const {
  return WrapSub(FLogPosition, FRunStartLogPosition);
}

void TdxDocumentModelPosition::MoveForwardCore() {
  TdxCustomPieceTable* pieceTable = PieceTableOrRaise();
  int32_t logPosition = WrapAdd(FLogPosition, 1);
  // With a run covering 10 to 12, moving from 11 gives 12 and stays in the run; moving from 12
  // gives 13, which is the start of the next run.
  if (logPosition <= GetRunEndLogPosition()) {
    FLogPosition = logPosition;
    return;
  }
  int32_t runIndex = FRunIndex + 1;
  // This lookup can raise, so it must stay ahead of the writes below; that keeps the position
  // unchanged at the last run.
  int32_t paragraphIndex = ParagraphOf(PositionRunAt(pieceTable, runIndex))->Index();
  FLogPosition = logPosition;
  FRunIndex = runIndex;
  FParagraphIndex = paragraphIndex;
  FRunStartLogPosition = logPosition;
}

void TdxDocumentModelPosition::MoveBackwardCore() {
  TdxCustomPieceTable* pieceTable = PieceTableOrRaise();
  int32_t logPosition = WrapSub(FLogPosition, 1);
  if (logPosition >= FRunStartLogPosition) {
    FLogPosition = logPosition;
    return;
  }
  // There is no earlier run to step into, so the position is held at the run's start.
  if (FRunIndex == 0) {
    FLogPosition = FRunStartLogPosition;
    return;
  }
  int32_t runIndex = FRunIndex - 1;
  const TdxRunBase* run = PositionRunAt(pieceTable, runIndex);
  FParagraphIndex = ParagraphOf(run)->Index();
  FLogPosition = logPosition;
  FRunIndex = runIndex;
  // logPosition is now the last character of the previous run, so its start lies length - 1 before
  // it. Stepping back from 13 into a run of length 3 gives 12 - 3 + 1 = 10.
  FRunStartLogPosition = WrapAdd(WrapSub(logPosition, run->Length()), 1);
}

// ---- Formatter positions ----------------------------------------------------

TdxFormatterPosition FormatterPositionFromModelPosition(const TdxDocumentModelPosition& APos) {
  // The offset comes from the cached run start: log position 12 in a run starting at 10 gives
  // offset 2. A stale cache gives a wrong offset without any error.
  return TdxFormatterPosition::Create(APos.RunIndex(), APos.GetRunOffset(), 0);
}

// ---- TdxRunInfo -------------------------------------------------------------

TdxRunInfo::TdxRunInfo(TdxCustomPieceTable* APieceTable) : FStart(APieceTable), FEnd(APieceTable) {}

TdxRunInfo::~TdxRunInfo() = default;

const TdxDocumentModelPosition& TdxRunInfo::NormalizedStart() const {
  return FEnd.LogPosition() < FStart.LogPosition() ? FEnd : FStart;
}

const TdxDocumentModelPosition& TdxRunInfo::NormalizedEnd() const {
  return FStart.LogPosition() < FEnd.LogPosition() ? FEnd : FStart;
}

std::unique_ptr<TdxRunInfo> TdxRunInfo::Clone() const {
  // CopyFrom leaves piece tables alone, so the new object must get its table here; its End takes
  // the Start's table as well.
  auto result = std::make_unique<TdxRunInfo>(FStart.PieceTable());
  result->CopyFrom(*this);
  return result;
}

void TdxRunInfo::CopyFrom(const TdxRunInfo& AValue) {
  FStart.CopyFrom(AValue.FStart);
  FEnd.CopyFrom(AValue.FEnd);
}

// Compares the ends as stored, not normalized: a span from 3 to 7 differs from one from 7 to 3.
// Piece tables, paragraphs and runs play no part.
bool TdxRunInfo::Equals(const TdxRunInfo* AObj) const {
  return AObj && FStart.LogPosition() == AObj->FStart.LogPosition() &&
         FEnd.LogPosition() == AObj->FEnd.LogPosition();
}

} // namespace zendrel
