// Whether a range of a piece table may be edited under document protection.
// Without protection every range may be; under it, only a range that one
// range permission granted to the current user covers whole.
#pragma once

#include <cstdint>

namespace zendrel {

class TdxPieceTable;
class TdxRangePermission;
class TdxRangePermissionCollection;

class TdxRangeEditableChecker {
public:
  // A test of one permission against the range AStart..AEnd, such as
  // CheckInsidePermission.
  using TCheck = bool (TdxRangeEditableChecker::*)(const TdxRangePermission* ARangePermission,
                                                   int32_t AStart, int32_t AEnd) const;

  explicit TdxRangeEditableChecker(TdxPieceTable* APieceTable) : FPieceTable(APieceTable) {}
  TdxRangeEditableChecker(const TdxRangeEditableChecker&) = delete;
  TdxRangeEditableChecker& operator=(const TdxRangeEditableChecker&) = delete;
  virtual ~TdxRangeEditableChecker() = default;

  TdxPieceTable* PieceTable() const { return FPieceTable; }
  // Log positions of the checker's piece table. Two adjacent permissions
  // that together cover the range do not make it editable.
  virtual bool CanEditRange(int32_t AStart, int32_t AEnd) const;

  // Some permission, in collection order, holds the range inside it.
  bool CheckPermissionsForDocument(const TdxRangePermissionCollection* APermissions, int32_t AStart,
                                   int32_t AEnd) const;
  bool CheckPermissionsCore(const TdxRangePermissionCollection* APermissions, int32_t AStart,
                            int32_t AEnd, TCheck ACheck) const;
  // The permission contains AStart .. min(AEnd, document end), bounds
  // included, and is granted to the current user.
  bool CheckInsidePermission(const TdxRangePermission* ARangePermission, int32_t AStart,
                             int32_t AEnd) const;
  // The permission meets the range, bounds included, and is granted to the
  // current user.
  bool CheckIntersectsWithPermission(const TdxRangePermission* ARangePermission, int32_t AStart,
                                     int32_t AEnd) const;

private:
  TdxPieceTable* FPieceTable;
};

} // namespace zendrel
