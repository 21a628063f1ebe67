// The document API's range permissions: detached values a sub-document
// hands out as a snapshot and takes back to replace its editable ranges.
#pragma once

#include "engine/api/ApiLists.h"
#include "engine/api/ContentApi.h"

namespace zendrel {

// Setting the group or user name changes this object alone; the document sees it when the
// permissions are handed back.
class TdxNativeRangePermission : public InterfacedObject, public IdxRichEditRangePermission {
public:
  explicit TdxNativeRangePermission(const IntfPtr<IdxRichEditDocumentRange>& ARange)
      : FRange(ARange) {}

  String Group() override { return FGroup; }
  IntfPtr<IdxRichEditDocumentRange> Range() override { return FRange; }
  String UserName() override { return FUserName; }
  void SetGroup(const String& AValue) override { FGroup = AValue; }
  void SetUserName(const String& AValue) override { FUserName = AValue; }

private:
  // Set by the constructor and without a setter: a permission for other text needs a new object.
  IntfPtr<IdxRichEditDocumentRange> FRange;
  String FUserName;
  String FGroup;
};

class TdxNativeRangePermissionCollection
    : public TdxIUnknownEditableList<IdxRichEditRangePermission,
                                     IdxRichEditRangePermissionCollection> {
public:
  // The qualified call goes to the list base; an unqualified GetItem would call this override
  // again without end. The same holds for Count.
  IntfPtr<IdxRichEditRangePermission> GetItem(int32_t AIndex) override {
    return TdxIUnknownList::GetItem(AIndex);
  }
  int32_t Count() override { return TdxIUnknownList::Count(); }
  // Creates the permission without adding it to the collection, so the caller has to add it.
  IntfPtr<IdxRichEditRangePermission>
  CreateRangePermission(const IntfPtr<IdxRichEditDocumentRange>& ARange) override {
    return IntfPtr<IdxRichEditRangePermission>(new TdxNativeRangePermission(ARange));
  }
};

} // namespace zendrel
