// A document exporter as the interval boundaries see it: each boundary
// exports itself by calling the operation of its kind. The writers of the
// document formats implement it.
#pragma once

#include "engine/model/TextRun.h"

namespace zendrel {

class TdxBookmark;
class TdxRangePermission;

class IdxDocumentModelExporter : public IdxSimpleDocumentModelExporter {
public:
  static constexpr Guid IID = Guid::Parse("{3EAE4BF5-24CB-4771-BB29-403A1BDAF0A8}");

  virtual void ExportBookmarkEnd(TdxBookmark* ABookmark) = 0;
  virtual void ExportBookmarkStart(TdxBookmark* ABookmark) = 0;
  virtual void ExportRangePermissionStart(TdxRangePermission* ARangePermission) = 0;
  virtual void ExportRangePermissionEnd(TdxRangePermission* ARangePermission) = 0;
};

} // namespace zendrel
