#include "engine/model/BookmarkCollection.h"

namespace zendrel {

namespace {

// From the end: Delete raises Removed for each index, and no index moves.
void DeleteAll(TdxDocumentIntervalCollection& ACollection) {
  for (int32_t i = ACollection.Count() - 1; i >= 0; --i)
    ACollection.Delete(i, true);
}

} // namespace

void TdxBookmarkCollection::Clear() {
  DeleteAll(*this);
}

void TdxRangePermissionCollection::Clear() {
  DeleteAll(*this);
}

} // namespace zendrel
