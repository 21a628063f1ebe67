// How a holder reaches its cache: the document cache of the model offers one
// small interface per cache, whose getter is the cache's property. The
// holders ask the model's current cache each time, because clearing the
// document replaces it. Included by the holders' sources only.
#pragma once

#include "engine/core/DocumentModelBase.h"

namespace zendrel {

class TdxCustomPieceTable;
class TdxDocumentInfoCache;
class TdxDocumentProtectionInfoCache;
class TdxParagraphFrameFormattingCache;
class TdxRangePermissionInfoCache;
class TdxTabFormattingInfoCache;

class IdxTabFormattingInfoCacheContainer {
public:
  virtual ~IdxTabFormattingInfoCacheContainer() = default;
  virtual TdxTabFormattingInfoCache* TabFormattingInfoCache() const = 0;
};

class IdxParagraphFrameFormattingCacheContainer {
public:
  virtual ~IdxParagraphFrameFormattingCacheContainer() = default;
  virtual TdxParagraphFrameFormattingCache* ParagraphFrameFormattingCache() const = 0;
};

class IdxDocumentInfoCacheContainer {
public:
  virtual ~IdxDocumentInfoCacheContainer() = default;
  virtual TdxDocumentInfoCache* DocumentInfoCache() const = 0;
};

class IdxDocumentProtectionInfoCacheContainer {
public:
  virtual ~IdxDocumentProtectionInfoCacheContainer() = default;
  virtual TdxDocumentProtectionInfoCache* DocumentProtectionInfoCache() const = 0;
};

class IdxRangePermissionInfoCacheContainer {
public:
  virtual ~IdxRangePermissionInfoCacheContainer() = default;
  virtual TdxRangePermissionInfoCache* RangePermissionInfoCache() const = 0;
};

// The model's document cache; a model without one raises the internal error.
TdxCustomDocumentCache& DocumentCacheOf(TdxCustomDocumentModel* ADocumentModel);
[[noreturn]] void RaiseMissingCacheContainer();

// The model's document cache as TContainer; a cache that does not offer it
// is a broken invariant (internal error).
template <class TContainer>
TContainer& DocumentCacheContainer(TdxCustomDocumentModel* ADocumentModel) {
  auto container = dynamic_cast<TContainer*>(&DocumentCacheOf(ADocumentModel));
  if (!container)
    RaiseMissingCacheContainer();
  return *container;
}

// The main piece table of a model, on which the document-wide holders
// (settings, protection) work; a nil model raises EArgumentNilException
// ("ADocumentModel").
TdxCustomPieceTable* MainPieceTableOf(TdxCustomDocumentModel* ADocumentModel);

} // namespace zendrel
