// Whether a range of a piece table may be edited under document protection.
// Without protection every range may be; the protection rules (range
// permissions for the current user) come with document protection.
#pragma once

#include <cstdint>

namespace zendrel {

class TdxPieceTable;

class TdxRangeEditableChecker {
public:
  explicit TdxRangeEditableChecker(TdxPieceTable* APieceTable) : FPieceTable(APieceTable) {}
  TdxRangeEditableChecker(const TdxRangeEditableChecker&) = delete;
  TdxRangeEditableChecker& operator=(const TdxRangeEditableChecker&) = delete;
  virtual ~TdxRangeEditableChecker() = default;

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  virtual bool CanEditRange(int32_t AStart, int32_t AEnd) const {
    (void)AStart;
    (void)AEnd;
    return true;
  }

private:
  TdxPieceTable* FPieceTable;
};

} // namespace zendrel
