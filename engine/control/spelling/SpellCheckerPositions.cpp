#include "engine/control/spelling/SpellCheckerPositions.h"

#include "engine/model/PieceTableBase.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

[[noreturn]] void RaiseInvalidPosition(IdxSpellCheckerPosition* APosition) {
  RaiseInvalidArgumentObject(u"position", dynamic_cast<IdxStringConvertible*>(APosition));
}

} // namespace

int32_t TdxSpellCheckerCustomPosition::Compare(IdxSpellCheckerPosition* AFirst,
                                               IdxSpellCheckerPosition* ASecond) {
  if (!AFirst)
    return ASecond ? -ASecond->CompareWith(nullptr) : 0;
  return AFirst->CompareWith(ASecond);
}

// ---- Integers ---------------------------------------------------------------------

TdxSpellCheckerPositionRef TdxIntegerPosition::CreateSame(int32_t AValue) const {
  return std::make_shared<TdxIntegerPosition>(AValue);
}

TdxSpellCheckerPositionRef TdxPositionOffset::CreateSame(int32_t AValue) const {
  return std::make_shared<TdxPositionOffset>(AValue);
}

TdxSpellCheckerPositionRef TdxIntegerPosition::Add(IdxSpellCheckerPosition* APosition) {
  return CreateSame(APosition ? WrapAdd(FValue, APosition->ToInteger()) : FValue);
}

TdxSpellCheckerPositionRef TdxIntegerPosition::Subtract(IdxSpellCheckerPosition* APosition) {
  return CreateSame(APosition ? WrapSub(FValue, APosition->ToInteger()) : FValue);
}

int32_t TdxIntegerPosition::CompareWith(IdxSpellCheckerPosition* APosition) {
  if (!APosition)
    return 1;
  const int32_t other = APosition->ToInteger();
  return FValue < other ? -1 : FValue > other ? 1 : 0;
}

String TdxIntegerPosition::ToString() const {
  return IntToStr(FValue);
}

// ---- Document positions -----------------------------------------------------------

TdxDocumentPosition::TdxDocumentPosition(const TdxDocumentModelPosition& AActualPosition)
    : FPosition(AActualPosition), FIsValid(true) {}

TdxDocumentPosition::TdxDocumentPosition(TdxCustomPieceTable* APieceTable)
    : TdxDocumentPosition(
          TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(APieceTable, 0)) {}

const TdxDocumentModelPosition& TdxDocumentPosition::Position() {
  if (!IsValid())
    UpdatePosition();
  return FPosition;
}

bool TdxDocumentPosition::UpdatePosition() {
  TdxCustomPieceTable* pieceTable = FPosition.PieceTable();
  const int32_t logPosition = FPosition.LogPosition();
  FIsValid = pieceTable && logPosition >= pieceTable->DocumentStartLogPosition() &&
             logPosition <= pieceTable->DocumentEndLogPosition();
  if (FIsValid)
    FPosition.Update();
  return FIsValid;
}

TdxSpellCheckerPositionRef TdxDocumentPosition::At(int32_t ALogPosition) {
  return std::make_shared<TdxDocumentPosition>(
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(Position().PieceTable(),
                                                                     ALogPosition));
}

TdxSpellCheckerPositionRef TdxDocumentPosition::Add(IdxSpellCheckerPosition* APosition) {
  if (!APosition)
    return Clone();
  auto* offset = dynamic_cast<TdxPositionOffset*>(APosition);
  if (!offset)
    RaiseInvalidPosition(APosition);
  const int64_t sum = int64_t{GetLogPosition()} + offset->Offset();
  if (sum > Position().PieceTable()->DocumentEndLogPosition() || sum < 0)
    RaiseInvalidPosition(APosition);
  return At(static_cast<int32_t>(sum));
}

TdxSpellCheckerPositionRef TdxDocumentPosition::Subtract(IdxSpellCheckerPosition* APosition) {
  if (!APosition)
    return Clone();
  if (auto* other = dynamic_cast<TdxDocumentPosition*>(APosition))
    return std::make_shared<TdxPositionOffset>(WrapSub(GetLogPosition(), other->GetLogPosition()));
  auto* offset = dynamic_cast<TdxPositionOffset*>(APosition);
  if (!offset)
    RaiseInvalidPosition(APosition);
  const int64_t difference = int64_t{GetLogPosition()} - offset->Offset();
  TdxCustomPieceTable* pieceTable = Position().PieceTable();
  if (difference < pieceTable->DocumentStartLogPosition() ||
      difference > pieceTable->DocumentEndLogPosition())
    RaiseInvalidPosition(APosition);
  return At(static_cast<int32_t>(difference));
}

int32_t TdxDocumentPosition::CompareWith(IdxSpellCheckerPosition* APosition) {
  if (!APosition)
    return 1;
  auto* other = dynamic_cast<TdxDocumentPosition*>(APosition);
  if (!other)
    RaiseInvalidPosition(APosition);
  const int32_t own = GetLogPosition();
  const int32_t others = other->GetLogPosition();
  return own < others ? -1 : own > others ? 1 : 0;
}

TdxSpellCheckerPositionRef TdxDocumentPosition::MoveBackward() {
  return std::make_shared<TdxDocumentPosition>(TdxDocumentModelPosition::MoveBackward(Position()));
}

TdxSpellCheckerPositionRef TdxDocumentPosition::MoveForward() {
  return std::make_shared<TdxDocumentPosition>(TdxDocumentModelPosition::MoveForward(Position()));
}

TdxSpellCheckerPositionRef TdxDocumentPosition::GetZero() {
  return TdxEmptyDocumentPosition::Instance();
}

TdxSpellCheckerPositionRef TdxDocumentPosition::Clone() {
  return std::make_shared<TdxDocumentPosition>(Position());
}

String TdxDocumentPosition::ToString() const {
  return IntToStr(const_cast<TdxDocumentPosition*>(this)->GetLogPosition());
}

// ---- The empty position -----------------------------------------------------------

const TdxSpellCheckerPositionRef& TdxEmptyDocumentPosition::Instance() {
  static const TdxSpellCheckerPositionRef instance = std::make_shared<TdxEmptyDocumentPosition>();
  return instance;
}

TdxSpellCheckerPositionRef TdxEmptyDocumentPosition::Add(IdxSpellCheckerPosition*) {
  RaiseInternalError();
}

TdxSpellCheckerPositionRef TdxEmptyDocumentPosition::MoveBackward() {
  RaiseInternalError();
}

TdxSpellCheckerPositionRef TdxEmptyDocumentPosition::MoveForward() {
  RaiseInternalError();
}

TdxSpellCheckerPositionRef TdxEmptyDocumentPosition::Subtract(IdxSpellCheckerPosition*) {
  RaiseInternalError();
}

TdxSpellCheckerPositionRef TdxEmptyDocumentPosition::Clone() {
  return std::make_shared<TdxEmptyDocumentPosition>();
}

} // namespace zendrel
