// Edits of many range permissions of a piece table at once, as the
// permissions dialog makes them: each is the piece table's own edit (one
// undo item, the same reports), without a search through every permission
// for each.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zendrel {

class TdxPieceTable;
class TdxRangePermission;
class TdxRunInfo;

// Each of APermissions (or, for a copy, the first equal permission) taken
// out as TdxPieceTable::DeleteRangePermission takes it, one after the other
// in their order and in one batch: copies of thousands of permissions of
// one range cost no halving of the permissions each.
void DeleteRangePermissions(TdxPieceTable* APieceTable,
                            const std::vector<TdxRangePermission*>& APermissions);

// TdxPieceTable::AddRangePermissionOfNewHolder over one range for holder
// after holder, each by the index of its user and group in the model's
// cache: each permission is one undo step, as one call per holder makes.
// The range's places in the paragraphs and runs are looked up for the first
// permission only and copied for the rest, so the text must not change
// between two additions; edits of other permissions may come between.
class TdxNewHolderRangePermissions {
public:
  // Nothing is added when AEnd < AStart.
  TdxNewHolderRangePermissions(TdxPieceTable* APieceTable, int32_t AStart, int32_t AEnd);
  TdxNewHolderRangePermissions(const TdxNewHolderRangePermissions&) = delete;
  TdxNewHolderRangePermissions& operator=(const TdxNewHolderRangePermissions&) = delete;
  ~TdxNewHolderRangePermissions();

  void Add(int32_t AInfoIndex);

private:
  TdxPieceTable* FPieceTable;
  int32_t FStart;
  int32_t FEnd;
  // The first permission's boundaries, once it is made.
  std::unique_ptr<TdxRunInfo> FPlaces;
};

} // namespace zendrel
