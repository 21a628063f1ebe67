// The document API's bookmarks: one object per bookmark of a sub-document's
// piece table, and the collection that creates, finds, selects and removes
// them. An object whose bookmark is gone from the piece table is no longer
// valid.
#pragma once

#include <cstdint>

#include "engine/api/ApiLists.h"
#include "engine/api/ApiObject.h"
#include "engine/api/ContentApi.h"

namespace zendrel {

class TdxBookmark;
class TdxNativeSubDocument;

class TdxNativeBookmark : public InterfacedObject, public IdxRichEditBookmark {
public:
  TdxNativeBookmark(TdxNativeSubDocument* ADocument, TdxBookmark* ABookmark)
      : FDocument(ADocument), FBookmark(ABookmark) {}

  String Name() override;
  IntfPtr<IdxRichEditDocumentRange> Range() override;

  TdxBookmark* Bookmark() const { return FBookmark; }
  // Still a bookmark of the piece table: removed ones raise "Error: using
  // deleted bookmark" rather than read freed memory.
  bool IsValid() const;
  void SetIsValid(bool AValue) { FIsValid = AValue; }
  void CheckValid() const;

private:
  TdxNativeSubDocument* FDocument;
  TdxBookmark* FBookmark;
  bool FIsValid = true;
};

class TdxNativeBookmarkCollection
    : public TdxIUnknownList<IdxRichEditBookmark, IdxRichEditBookmarkCollection> {
public:
  // The sub-document's own collection follows its piece table; one that
  // Get answers keeps the objects it was given.
  explicit TdxNativeBookmarkCollection(TdxNativeSubDocument* ADocument,
                                       bool AFollowsPieceTable = true)
      : FDocument(ADocument, !AFollowsPieceTable), FFollowsPieceTable(AFollowsPieceTable) {}

  // Brought in step with the piece table first.
  IntfPtr<IdxRichEditBookmark> GetItem(int32_t AIndex) override;
  int32_t Count() override;
  IntfPtr<IdxRichEditReadOnlyBookmarkCollection>
  Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) override;
  IntfPtr<IdxRichEditBookmark> FindByName(const String& AName) override;
  IntfPtr<IdxRichEditBookmark> CreateBookmark(const IntfPtr<IdxRichEditDocumentRange>& ARange,
                                              const String& AName) override;
  IntfPtr<IdxRichEditBookmark> CreateBookmark(const IntfPtr<IdxRichEditDocumentPosition>& APosition,
                                              int32_t ALength, const String& AName) override;
  void SelectBookmark(const IntfPtr<IdxRichEditBookmark>& ABookmark) override;
  void RemoveBookmark(const IntfPtr<IdxRichEditBookmark>& ABookmark) override;

  // The model's bookmarks in order, each with its one API object; the
  // objects of bookmarks that went are no longer valid.
  void PopulateBookmarks();
  // Every object is no longer valid.
  void Invalidate();
  // The sub-document let go of its own collection.
  void Detach() { FDocument.Detach(); }

private:
  IntfPtr<IdxRichEditBookmark> CreateBookmarkCore(int32_t AStart, int32_t ALength,
                                                  const String& AName);

  TdxSubDocumentLink FDocument;
  bool FFollowsPieceTable;
};

} // namespace zendrel
