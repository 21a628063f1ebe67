// Positions as a spell checker sees a document: opaque objects it compares,
// steps and offsets without knowing what they stand for. A document position
// wraps a model position of one piece table; an offset is a signed distance
// in characters; the empty position is the zero every document position
// compares its sign with. Positions are shared: a checker keeps them while
// the text changes, and a position a replacement made stale re-validates
// itself on its next read.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModelPosition.h"

namespace zendrel {

class IdxSpellCheckerPosition;
using TdxSpellCheckerPositionRef = std::shared_ptr<IdxSpellCheckerPosition>;

class IdxSpellCheckerPosition {
public:
  virtual ~IdxSpellCheckerPosition() = default;
  virtual TdxSpellCheckerPositionRef Add(IdxSpellCheckerPosition* APosition) = 0;
  // Negative, zero or positive as this position lies before, at or after
  // APosition; every position lies after nil.
  virtual int32_t CompareWith(IdxSpellCheckerPosition* APosition) = 0;
  virtual bool Equals(IdxSpellCheckerPosition* APosition) = 0;
  virtual TdxSpellCheckerPositionRef MoveBackward() = 0;
  virtual TdxSpellCheckerPositionRef MoveForward() = 0;
  virtual TdxSpellCheckerPositionRef Subtract(IdxSpellCheckerPosition* APosition) = 0;
  virtual int32_t ToInteger() = 0;
};

// What every position shares: equality and sign through CompareWith, and
// nil-safe comparisons.
class TdxSpellCheckerCustomPosition : public IdxSpellCheckerPosition, public IdxStringConvertible {
public:
  bool Equals(IdxSpellCheckerPosition* APosition) override { return CompareWith(APosition) == 0; }
  int32_t GetHashCode() { return GetPositionHashCode(); }
  virtual int32_t GetPositionHashCode() = 0;
  virtual TdxSpellCheckerPositionRef GetZero() = 0;
  virtual TdxSpellCheckerPositionRef Clone() = 0;

  // Two nils are equal; a nil first operand answers the negated comparison
  // of the second with nil. The editor itself asks only IsGreater and
  // IsLess; the forms with equality are there for a checker.
  static int32_t Compare(IdxSpellCheckerPosition* AFirst, IdxSpellCheckerPosition* ASecond);
  static bool IsGreater(IdxSpellCheckerPosition* AFirst, IdxSpellCheckerPosition* ASecond) {
    return Compare(AFirst, ASecond) > 0;
  }
  static bool IsGreaterOrEqual(IdxSpellCheckerPosition* AFirst, IdxSpellCheckerPosition* ASecond) {
    return Compare(AFirst, ASecond) >= 0;
  }
  static bool IsLess(IdxSpellCheckerPosition* AFirst, IdxSpellCheckerPosition* ASecond) {
    return Compare(AFirst, ASecond) < 0;
  }
  static bool IsLessOrEqual(IdxSpellCheckerPosition* AFirst, IdxSpellCheckerPosition* ASecond) {
    return Compare(AFirst, ASecond) <= 0;
  }

  bool IsZero() { return CompareWith(GetZero().get()) == 0; }
  bool IsNegative() { return CompareWith(GetZero().get()) < 0; }
  bool IsPositive() { return CompareWith(GetZero().get()) > 0; }
};

// A plain number; arithmetic takes the other position's ToInteger.
class TdxIntegerPosition : public TdxSpellCheckerCustomPosition {
public:
  explicit TdxIntegerPosition(int32_t AValue) : FValue(AValue) {}

  TdxSpellCheckerPositionRef Add(IdxSpellCheckerPosition* APosition) override;
  int32_t CompareWith(IdxSpellCheckerPosition* APosition) override;
  TdxSpellCheckerPositionRef MoveBackward() override { return CreateSame(FValue - 1); }
  TdxSpellCheckerPositionRef MoveForward() override { return CreateSame(FValue + 1); }
  TdxSpellCheckerPositionRef Subtract(IdxSpellCheckerPosition* APosition) override;
  int32_t ToInteger() override { return FValue; }
  int32_t GetPositionHashCode() override { return FValue; }
  TdxSpellCheckerPositionRef GetZero() override { return CreateSame(0); }
  TdxSpellCheckerPositionRef Clone() override { return CreateSame(FValue); }
  String ToString() const override;

protected:
  virtual TdxSpellCheckerPositionRef CreateSame(int32_t AValue) const;

  int32_t FValue;
};

// A signed distance in characters between two document positions.
class TdxPositionOffset : public TdxIntegerPosition {
public:
  using TdxIntegerPosition::TdxIntegerPosition;
  int32_t Offset() const { return FValue; }

protected:
  TdxSpellCheckerPositionRef CreateSame(int32_t AValue) const override;
};

class TdxDocumentPosition : public TdxSpellCheckerCustomPosition {
public:
  explicit TdxDocumentPosition(const TdxDocumentModelPosition& AActualPosition);
  // Log position 0 of the piece table.
  explicit TdxDocumentPosition(TdxCustomPieceTable* APieceTable);

  // Re-validated first when an edit made the position stale.
  const TdxDocumentModelPosition& Position();

  virtual TdxDocumentModelPosition GetActualPosition() { return Position(); }
  virtual void SetActualPosition(const TdxDocumentModelPosition& AValue) { FPosition = AValue; }
  virtual bool IsValid() { return FIsValid; }
  virtual int32_t GetLogPosition() { return Position().LogPosition(); }
  // Valid again when the log position lies within the document; the run
  // information is then recomputed.
  virtual bool UpdatePosition();
  void Invalidate() { FIsValid = false; }

  TdxSpellCheckerPositionRef Add(IdxSpellCheckerPosition* APosition) override;
  int32_t CompareWith(IdxSpellCheckerPosition* APosition) override;
  TdxSpellCheckerPositionRef MoveBackward() override;
  TdxSpellCheckerPositionRef MoveForward() override;
  TdxSpellCheckerPositionRef Subtract(IdxSpellCheckerPosition* APosition) override;
  int32_t ToInteger() override { return GetLogPosition(); }
  int32_t GetPositionHashCode() override { return GetActualPosition().GetHashCode(); }
  TdxSpellCheckerPositionRef GetZero() override;
  TdxSpellCheckerPositionRef Clone() override;
  String ToString() const override;

protected:
  TdxDocumentPosition() = default;

private:
  TdxSpellCheckerPositionRef At(int32_t ALogPosition);

  TdxDocumentModelPosition FPosition;
  bool FIsValid = false;
};

// The zero: log position 0, no piece table; any arithmetic on it is an
// internal error.
class TdxEmptyDocumentPosition : public TdxDocumentPosition {
public:
  TdxEmptyDocumentPosition() = default;
  static const TdxSpellCheckerPositionRef& Instance();

  TdxDocumentModelPosition GetActualPosition() override { return TdxDocumentModelPosition::Null(); }
  void SetActualPosition(const TdxDocumentModelPosition&) override {}
  bool IsValid() override { return true; }
  int32_t GetLogPosition() override { return 0; }
  bool UpdatePosition() override { return true; }
  TdxSpellCheckerPositionRef Add(IdxSpellCheckerPosition* APosition) override;
  TdxSpellCheckerPositionRef MoveBackward() override;
  TdxSpellCheckerPositionRef MoveForward() override;
  TdxSpellCheckerPositionRef Subtract(IdxSpellCheckerPosition* APosition) override;
  TdxSpellCheckerPositionRef Clone() override;
  int32_t ToInteger() override { return 0; }
};

} // namespace zendrel
