// The bookmarks and the range permissions of one piece table: interval
// collections that follow its edits. The bookmark and permission objects
// themselves come with the bookmark and protection commands; the piece
// table creates, notifies, clears and frees the collections.
#pragma once

#include "engine/model/DocumentInterval.h"

namespace zendrel {

// Created with Construct<T>(piece table), like every interval collection.
class TdxBookmarkCollection : public TdxDocumentIntervalCollection {
public:
  using TdxDocumentIntervalCollection::TdxDocumentIntervalCollection;

  // Brings the intervals up to date with their stored positions after a
  // content load; the stored positions arrive with the bookmarks.
  virtual void UpdateIntervals() {}
  void Clear();
};

class TdxRangePermissionCollection : public TdxDocumentIntervalCollection {
public:
  using TdxDocumentIntervalCollection::TdxDocumentIntervalCollection;

  virtual void UpdateIntervals() {}
  void Clear();
};

} // namespace zendrel
