/*
 * Tries one permission after another against a range, through a test passed as a member function
 * pointer, and stops at the first that passes.
 */
#include "engine/model/RangeEditableChecker.h"

#include <algorithm>

#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"

namespace zendrel {

bool TdxRangeEditableChecker::CanEditRange(int32_t AStart, int32_t AEnd) const {
  if (!FPieceTable->DocumentModel()->IsDocumentProtectionEnabled())
    return true;
  return CheckPermissionsForDocument(FPieceTable->RangePermissions(), AStart, AEnd);
}

bool TdxRangeEditableChecker::CheckPermissionsForDocument(
    const TdxRangePermissionCollection* APermissions, int32_t AStart, int32_t AEnd) const {
  return CheckPermissionsCore(APermissions, AStart, AEnd,
                              &TdxRangeEditableChecker::CheckInsidePermission);
}

bool TdxRangeEditableChecker::CheckPermissionsCore(const TdxRangePermissionCollection* APermissions,
                                                   int32_t AStart, int32_t AEnd,
                                                   TCheck ACheck) const {
  // No collection and an empty one both give false, so under protection such a document is closed
  // to editing.
  if (!APermissions)
    return false;
  for (int32_t i = 0; i < APermissions->Count(); ++i)
    if ((this->*ACheck)(APermissions->Item(i), AStart, AEnd))
      return true;
  return false;
}

bool TdxRangeEditableChecker::CheckInsidePermission(const TdxRangePermission* ARangePermission,
                                                    int32_t AStart, int32_t AEnd) const {
  // Only the end is clamped: with the document ending at 50, a query for 20..51 is tested as
  // 20..50 and can still lie inside a permission 10..50. Unclamped, a range reaching one position
  // past the end would not fit in it.
  const int32_t end = std::min(AEnd, FPieceTable->DocumentEndLogPosition());
  return ARangePermission->Contains(AStart, end) &&
         FPieceTable->IsPermissionGranted(ARangePermission);
}

bool TdxRangeEditableChecker::CheckIntersectsWithPermission(
    const TdxRangePermission* ARangePermission, int32_t AStart, int32_t AEnd) const {
  return ARangePermission->IntersectsWith(AStart, AEnd) &&
         FPieceTable->IsPermissionGranted(ARangePermission);
}

} // namespace zendrel
