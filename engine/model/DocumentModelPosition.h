// Positions in a piece table. A position is a log position together with
// cached coordinates of where it lies: the paragraph, the run and the log
// position where that run starts. Positions are plain values; they compare
// by log position alone, and writing one field recomputes nothing.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxCustomPieceTable;

class TdxDocumentModelPosition {
public:
  TdxDocumentModelPosition() = default;
  // In the piece table, with all four numbers 0.
  explicit TdxDocumentModelPosition(TdxCustomPieceTable* APieceTable) : FPieceTable(APieceTable) {}

  // The invalid position (log position MinInt).
  static TdxDocumentModelPosition Null();
  // After every position: no piece table, log position MaxInt.
  static TdxDocumentModelPosition MaxValue();

  static TdxDocumentModelPosition FromParagraphStart(TdxCustomPieceTable* APieceTable,
                                                     int32_t AParagraphIndex);
  static TdxDocumentModelPosition FromParagraphEnd(TdxCustomPieceTable* APieceTable,
                                                   int32_t AParagraphIndex);
  static TdxDocumentModelPosition FromRunStart(TdxCustomPieceTable* APieceTable, int32_t ARunIndex);
  static TdxDocumentModelPosition FromRunEnd(TdxCustomPieceTable* APieceTable, int32_t ARunIndex);
  static TdxDocumentModelPosition FromDocumentEnd(TdxCustomPieceTable* APieceTable);
  // The position at ALogPosition with its paragraph and run looked up.
  static TdxDocumentModelPosition
  DocumentModelPositionFromLogPosition(TdxCustomPieceTable* APieceTable, int32_t ALogPosition);

  // Copies of APos moved by one character.
  static TdxDocumentModelPosition MoveForward(const TdxDocumentModelPosition& APos);
  static TdxDocumentModelPosition MoveBackward(const TdxDocumentModelPosition& APos);

  int32_t LogPosition() const { return FLogPosition; }
  void SetLogPosition(int32_t AValue) { FLogPosition = AValue; }
  int32_t ParagraphIndex() const { return FParagraphIndex; }
  void SetParagraphIndex(int32_t AValue) { FParagraphIndex = AValue; }
  TdxCustomPieceTable* PieceTable() const { return FPieceTable; }
  void SetPieceTable(TdxCustomPieceTable* AValue) { FPieceTable = AValue; }
  int32_t RunIndex() const { return FRunIndex; }
  void SetRunIndex(int32_t AValue) { FRunIndex = AValue; }
  int32_t RunStartLogPosition() const { return FRunStartLogPosition; }
  void SetRunStartLogPosition(int32_t AValue) { FRunStartLogPosition = AValue; }

  bool IsValid() const { return FLogPosition != MinInt; }
  void Invalidate() { FLogPosition = MinInt; }
  // Copies the four numbers, not the piece table.
  void CopyFrom(const TdxDocumentModelPosition& AValue);
  // Recomputes paragraph, run and run start from the log position.
  void Update();

  // At the first character of the paragraph, in its first run.
  void SetParagraphStart(int32_t AParagraphIndex);
  // One past the paragraph mark, still in the paragraph and its mark run.
  void SetParagraphEnd(int32_t AParagraphIndex);
  void SetRunStart(int32_t ARunIndex);
  // At the start of the following run (and paragraph, after the last run of
  // a paragraph).
  void SetRunEnd(int32_t ARunIndex);

  // Moving forward needs a following run: past the last run the invalid-
  // argument error "runIndex" is raised and the position stays unchanged.
  void MoveForwardCore();
  // Moving back from the first run's start stays there.
  void MoveBackwardCore();

  // The last log position inside the current run; MaxInt for a position
  // without a piece table (MaxValue).
  int32_t GetRunEndLogPosition() const;
  int32_t GetRunOffset() const;
  int32_t GetHashCode() const { return FLogPosition; }

  friend bool operator==(const TdxDocumentModelPosition& A, const TdxDocumentModelPosition& B) {
    return A.FLogPosition == B.FLogPosition;
  }
  friend std::strong_ordering operator<=>(const TdxDocumentModelPosition& A,
                                          const TdxDocumentModelPosition& B) {
    return A.FLogPosition <=> B.FLogPosition;
  }

private:
  TdxCustomPieceTable* PieceTableOrRaise() const;

  int32_t FLogPosition = 0;
  int32_t FParagraphIndex = 0;
  TdxCustomPieceTable* FPieceTable = nullptr;
  int32_t FRunIndex = 0;
  int32_t FRunStartLogPosition = 0;
};

using TdxDocumentModelPositionList = std::vector<TdxDocumentModelPosition>;

// A place in the layout's text: a run, the offset of a character in it and
// the layout box. Equality and order ignore the box.
struct TdxFormatterPosition {
  int32_t BoxIndex = 0;
  int32_t Offset = 0;
  int32_t RunIndex = 0;

  static TdxFormatterPosition Create(int32_t ARunIndex, int32_t AOffset, int32_t ABoxIndex) {
    TdxFormatterPosition result;
    result.Init(ARunIndex, AOffset, ABoxIndex);
    return result;
  }
  // Run index and offset MaxInt, box 0.
  static TdxFormatterPosition MaxValue() { return Create(MaxInt, MaxInt, 0); }

  void Init(int32_t ARunIndex, int32_t AOffset, int32_t ABoxIndex) {
    RunIndex = ARunIndex;
    Offset = AOffset;
    BoxIndex = ABoxIndex;
  }
  void OffsetRunIndex(int32_t ADelta) { RunIndex = WrapAdd(RunIndex, ADelta); }

  friend bool operator==(const TdxFormatterPosition& A, const TdxFormatterPosition& B) {
    return A.RunIndex == B.RunIndex && A.Offset == B.Offset;
  }
  friend std::strong_ordering operator<=>(const TdxFormatterPosition& A,
                                          const TdxFormatterPosition& B) {
    if (auto c = A.RunIndex <=> B.RunIndex; c != 0)
      return c;
    return A.Offset <=> B.Offset;
  }
};

// The run of the position and its offset in that run, box 0.
TdxFormatterPosition FormatterPositionFromModelPosition(const TdxDocumentModelPosition& APos);

// A span of text from Start to End, both inclusive: End is the span's last
// character, not one past it.
class TdxRunInfo {
public:
  // Both positions in the piece table.
  explicit TdxRunInfo(TdxCustomPieceTable* APieceTable);
  TdxRunInfo(const TdxRunInfo&) = delete;
  TdxRunInfo& operator=(const TdxRunInfo&) = delete;
  virtual ~TdxRunInfo();

  TdxDocumentModelPosition& Start() { return FStart; }
  const TdxDocumentModelPosition& Start() const { return FStart; }
  TdxDocumentModelPosition& End() { return FEnd; }
  const TdxDocumentModelPosition& End() const { return FEnd; }
  // Whichever of the two lies first (last); Start when they are equal.
  const TdxDocumentModelPosition& NormalizedStart() const;
  const TdxDocumentModelPosition& NormalizedEnd() const;

  // A new run info in the Start's piece table with both positions copied.
  std::unique_ptr<TdxRunInfo> Clone() const;
  // Copies the numbers of both positions.
  void CopyFrom(const TdxRunInfo& AValue);
  // Both log positions equal; false for nil.
  bool Equals(const TdxRunInfo* AObj) const;
  // The bitwise AND of the two log positions.
  int32_t GetHashCode() const { return FStart.LogPosition() & FEnd.LogPosition(); }

private:
  TdxDocumentModelPosition FStart;
  TdxDocumentModelPosition FEnd;
};

} // namespace zendrel
