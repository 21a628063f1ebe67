#include "engine/model/BookmarkCollection.h"

#include "engine/base/Exceptions.h"

namespace zendrel {

// ---- TdxBookmarkBaseCollection ----------------------------------------------

TdxBookmarkBase* TdxBookmarkBaseCollection::Item(int32_t AIndex) const {
  auto result = dynamic_cast<TdxBookmarkBase*>(GetItem(AIndex));
  if (!result)
    RaiseInternalError();
  return result;
}

void TdxBookmarkBaseCollection::Clear() {
  // From the end: Delete raises Removed for each index, and no index moves.
  for (int32_t i = Count() - 1; i >= 0; --i)
    Delete(i, true);
}

void TdxBookmarkBaseCollection::UpdateIntervals() {
  for (int32_t i = 0; i < Count(); ++i)
    Item(i)->UpdateInterval();
}

TdxBookmarkBaseList TdxBookmarkBaseCollection::GetEntireBookmarksCore(int32_t AStart,
                                                                      int32_t ALength) const {
  TdxBookmarkBaseList result;
  const int64_t end = int64_t{AStart} + ALength;
  for (int32_t i = 0; i < Count(); ++i) {
    TdxBookmarkBase* item = Item(i);
    if (item->Start() >= AStart && item->Start() < end && item->End() <= end)
      result.push_back(item);
  }
  return result;
}

// ---- TdxBookmarkCollection --------------------------------------------------

TdxBookmark* TdxBookmarkCollection::Item(int32_t AIndex) const {
  auto result = dynamic_cast<TdxBookmark*>(GetItem(AIndex));
  if (!result)
    RaiseInternalError();
  return result;
}

TdxBookmark* TdxBookmarkCollection::FindByName(StringView AName) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (TdxBookmark* bookmark = Item(i); bookmark->Name() == AName)
      return bookmark;
  return nullptr;
}

std::unordered_map<String, TdxBookmark*> TdxBookmarkCollection::NameIndex() const {
  std::unordered_map<String, TdxBookmark*> index;
  for (int32_t i = 0; i < Count(); ++i)
    index.emplace(Item(i)->Name(), Item(i));
  return index;
}

} // namespace zendrel
