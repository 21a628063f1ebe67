// Edits of many range permissions of a piece table at once, as the
// permissions dialog makes them: each leaves the permissions as the piece
// table's own edit of each permission in turn leaves them, in one undo item
// with one report, without a search through every permission for each.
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
// in their order, and all in one undo item: copies of thousands of
// permissions of one range cost no halving of the permissions each, nor an
// undo item, a batch and a report each.
void DeleteRangePermissions(TdxPieceTable* APieceTable,
                            const std::vector<TdxRangePermission*>& APermissions);

// The permissions at AIndexes of the piece table's collection as it stands
// (any order, each once) taken out in one undo item, as
// TdxPieceTable::DeleteRangePermissionAt of each from the last to the first
// takes them.
void DeleteRangePermissionsAt(TdxPieceTable* APieceTable, std::vector<int32_t> AIndexes);

// TdxPieceTable::AddRangePermissionOfNewHolder over one range for holder
// after holder, each by the index of its user and group in the model's
// cache, added together in one undo item by Apply. The range's places in
// the paragraphs and runs are looked up for the first permission only and
// copied for the rest, so the text must not change between two additions;
// edits of other permissions may come between two Applies.
class TdxNewHolderRangePermissions {
public:
  // Nothing is added when AEnd < AStart.
  TdxNewHolderRangePermissions(TdxPieceTable* APieceTable, int32_t AStart, int32_t AEnd);
  TdxNewHolderRangePermissions(const TdxNewHolderRangePermissions&) = delete;
  TdxNewHolderRangePermissions& operator=(const TdxNewHolderRangePermissions&) = delete;
  // What was not applied is dropped.
  ~TdxNewHolderRangePermissions();

  // Checks the index and makes the permission; it joins the document at the
  // next Apply.
  void Add(int32_t AInfoIndex);
  // Adds what Add made since the last Apply, in that order, as adding each
  // in turn adds it; nothing when there is none.
  void Apply();

private:
  TdxPieceTable* FPieceTable;
  int32_t FStart;
  int32_t FEnd;
  // The first permission's boundaries, once it is made.
  std::unique_ptr<TdxRunInfo> FPlaces;
  std::vector<std::unique_ptr<TdxRangePermission>> FPending;
};

} // namespace zendrel
