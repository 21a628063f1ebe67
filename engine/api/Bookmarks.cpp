/*
 * Presents the bookmarks of a sub-document's piece table as counted API objects. The piece table
 * is the authority: Count and GetItem first bring the collection's list in line with it, reusing
 * the object already made for a bookmark so that callers' references stay good. Creating and
 * removing change the piece table first and then update the list the same way. An object whose
 * bookmark is gone is marked invalid, and using it raises an error.
 */
#include "engine/api/Bookmarks.h"

#include <unordered_map>
#include <vector>

#include "engine/api/Positions.h"
#include "engine/api/SubDocument.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

bool TdxNativeBookmark::IsValid() const {
  if (!FIsValid || !FDocument->IsValid())
    return false;
  TdxBookmarkCollection* bookmarks = FDocument->PieceTable()->Bookmarks();
  // Compares addresses without touching FBookmark, which may already be freed. The flag tested
  // first matters too: a later bookmark could be allocated at the address of a deleted one.
  for (int32_t i = 0; i < bookmarks->Count(); ++i)
    if (bookmarks->Item(i) == FBookmark)
      return true;
  return false;
}

void TdxNativeBookmark::CheckValid() const {
  if (!IsValid())
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionUseDeletedBookmarkError));
}

String TdxNativeBookmark::Name() {
  CheckValid();
  return FBookmark->Name();
}

IntfPtr<IdxRichEditDocumentRange> TdxNativeBookmark::Range() {
  CheckValid();
  const int32_t start = FBookmark->NormalizedStart();
  // Normalized ends of 5 and 12 give a range that starts at 5 with length 7.
  return FDocument->CreateRangeCore(start, FBookmark->NormalizedEnd() - start);
}

// ---- The collection ------------------------------------------------------------------

void TdxNativeBookmarkCollection::PopulateBookmarks() {
  // A collection that does not follow the piece table keeps exactly the items added to it.
  if (!FFollowsPieceTable)
    return;
  std::unordered_map<TdxBookmark*, IntfPtr<IdxRichEditBookmark>> kept;
  // The base class's Count and GetItem are named explicitly, because this class's own call
  // PopulateBookmarks and would recurse without end.
  for (int32_t i = 0; i < TdxIUnknownList::Count(); ++i) {
    IntfPtr<IdxRichEditBookmark> item = TdxIUnknownList::GetItem(i);
    auto* bookmark = static_cast<TdxNativeBookmark*>(item.Get());
    kept.emplace(bookmark->Bookmark(), item);
  }
  // The references in the map keep the objects alive while the list is emptied and refilled in the
  // piece table's order. With A, B, C listed and A, C, D in the piece table, A and C are reused, D
  // gets a new object and B stays in the map to be marked invalid.
  Clear();
  TdxBookmarkCollection* bookmarks = FDocument->PieceTable()->Bookmarks();
  for (int32_t i = 0; i < bookmarks->Count(); ++i) {
    TdxBookmark* bookmark = bookmarks->Item(i);
    auto found = kept.find(bookmark);
    if (found != kept.end()) {
      Add(found->second.Get());
      kept.erase(found);
    } else {
      Add(new TdxNativeBookmark(FDocument.Get(), bookmark));
    }
  }
  // What the piece table no longer has.
  for (auto& [bookmark, item] : kept)
    static_cast<TdxNativeBookmark*>(item.Get())->SetIsValid(false);
}

void TdxNativeBookmarkCollection::Invalidate() {
  // Callers may still hold these objects after the list lets them go, so they are marked before it
  // is cleared.
  for (int32_t i = 0; i < TdxIUnknownList::Count(); ++i)
    static_cast<TdxNativeBookmark*>(TdxIUnknownList::GetItem(i).Get())->SetIsValid(false);
  Clear();
}

IntfPtr<IdxRichEditBookmark> TdxNativeBookmarkCollection::GetItem(int32_t AIndex) {
  FDocument->CheckValid();
  // The index counts in the updated list; one outside it raises the list index error.
  PopulateBookmarks();
  return TdxIUnknownList::GetItem(AIndex);
}

int32_t TdxNativeBookmarkCollection::Count() {
  FDocument->CheckValid();
  PopulateBookmarks();
  return TdxIUnknownList::Count();
}

IntfPtr<IdxRichEditReadOnlyBookmarkCollection>
TdxNativeBookmarkCollection::Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  TdxNativeDocumentRange* range = FDocument->CheckDocumentRange(ARange.Get());
  IntfPtr<TdxNativeBookmarkCollection> result(
      new TdxNativeBookmarkCollection(FDocument.Get(), false));
  // Count updates the list on each pass, so the item can be read through the base class without a
  // second update.
  for (int32_t i = 0; i < Count(); ++i) {
    IntfPtr<IdxRichEditBookmark> item = TdxIUnknownList::GetItem(i);
    // Just the start is tested: a bookmark that begins in the range and ends beyond it is
    // included.
    if (range->Contains(item->Range()->Start().Get()))
      result->Add(item.Get());
  }
  return IntfPtr<IdxRichEditReadOnlyBookmarkCollection>(result.Get());
}

IntfPtr<IdxRichEditBookmark> TdxNativeBookmarkCollection::FindByName(const String& AName) {
  for (int32_t i = 0; i < Count(); ++i) {
    IntfPtr<IdxRichEditBookmark> item = TdxIUnknownList::GetItem(i);
    // The comparison ignores case and the first match wins, so CreateBookmarkCore refuses "intro"
    // when "Intro" exists.
    if (SameText(item->Name(), AName))
      return item;
  }
  return nullptr;
}

IntfPtr<IdxRichEditBookmark>
TdxNativeBookmarkCollection::CreateBookmark(const IntfPtr<IdxRichEditDocumentRange>& ARange,
                                            const String& AName) {
  // The range as it lies: its normalized start and its length, never the
  // stored start with the length, which would cover other text.
  TdxNativeDocumentRange* range = FDocument->CheckDocumentRange(ARange.Get());
  return CreateBookmarkCore(range->NormalizedStart()->LogPosition(), range->Length(), AName);
}

IntfPtr<IdxRichEditBookmark>
TdxNativeBookmarkCollection::CreateBookmark(const IntfPtr<IdxRichEditDocumentPosition>& APosition,
                                            int32_t ALength, const String& AName) {
  TdxNativeDocumentPosition* position = FDocument->CheckDocumentPosition(APosition.Get());
  // The sum is taken in 64 bits, so a huge length cannot wrap round. In a document of length 100,
  // position 90 allows length 10 and refuses 11; length 0 is allowed.
  if (ALength < 0 || static_cast<int64_t>(position->LogPosition()) + ALength > FDocument->Length())
    RaiseDocumentRangeError(u"Error: the document range lies outside the document");
  return CreateBookmarkCore(position->LogPosition(), ALength, AName);
}

IntfPtr<IdxRichEditBookmark> TdxNativeBookmarkCollection::CreateBookmarkCore(int32_t AStart,
                                                                             int32_t ALength,
                                                                             const String& AName) {
  // The trimmed name is both the one checked for duplicates and the one stored.
  const String name = Trim(AName);
  // Names are unique in the sub-document's own piece table, whichever is
  // active.
  if (FindByName(name))
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionDuplicateBookmark));
  TdxBookmark* created = FDocument->PieceTable()->CreateBookmark(
      FDocument->NormalizeLogPosition(AStart), ALength, name);
  // The update makes the API object for the new bookmark, which is then found by its address.
  PopulateBookmarks();
  for (int32_t i = 0; i < TdxIUnknownList::Count(); ++i)
    if (static_cast<TdxNativeBookmark*>(TdxIUnknownList::GetItem(i).Get())->Bookmark() == created)
      return TdxIUnknownList::GetItem(i);
  return nullptr;
}

void TdxNativeBookmarkCollection::SelectBookmark(const IntfPtr<IdxRichEditBookmark>& ABookmark) {
  FDocument->CheckValid();
  if (FDocument->PieceTable() != FDocument->DocumentModel()->ActivePieceTable())
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionSelectBookmarkError));
  // Raises if the bookmark has been deleted. The local reference keeps the range alive while the
  // plain pointer to it is in use.
  IntfPtr<IdxRichEditDocumentRange> range = ABookmark->Range();
  TdxNativeDocumentRange* native = FDocument->CheckDocumentRange(range.Get());
  FDocument->SetSelectionCore(native->StoredStart()->LogPosition(),
                              native->StoredEnd()->LogPosition(), false);
}

void TdxNativeBookmarkCollection::RemoveBookmark(const IntfPtr<IdxRichEditBookmark>& ABookmark) {
  FDocument->CheckValid();
  // That very bookmark, not another whose name differs only in case.
  auto* bookmark = dynamic_cast<TdxNativeBookmark*>(ABookmark.Get());
  if (!bookmark)
    RaiseInvalidArgument(u"ABookmark", ABookmark ? u"" : u"nil");
  // A valid bookmark of another sub-document passes this check but matches nothing in the loop, so
  // nothing is deleted.
  bookmark->CheckValid();
  TdxBookmarkCollection* bookmarks = FDocument->PieceTable()->Bookmarks();
  for (int32_t i = 0; i < bookmarks->Count(); ++i)
    if (bookmarks->Item(i) == bookmark->Bookmark()) {
      // Deleting changes the collection being walked, so the loop has to end here.
      FDocument->PieceTable()->DeleteBookmark(i);
      bookmark->SetIsValid(false);
      break;
    }
  PopulateBookmarks();
}

} // namespace zendrel
