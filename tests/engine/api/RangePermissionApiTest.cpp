// Range permissions through the document API: a detached snapshot, handed
// back to replace the document's editable ranges.
#include <gtest/gtest.h>

#include "engine/api/Positions.h"
#include "engine/api/RangePermissions.h"
#include "engine/base/Exceptions.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/RangePermission.h"
#include "tests/engine/api/ApiTestSupport.h"

namespace zendrel::test {
namespace {

// Ten letters at positions 0 to 9, with the paragraph mark at 10.
const char* const Text = "{\\rtf1 abcdefghij\\par}";

TEST(RangePermissionApiTest, ASnapshotChangesNothingUntilItIsHandedBack) {
  TApiDocument doc(Text);
  IdxRichEditDocument* api = doc.Document();
  IntfPtr<IdxRichEditRangePermissionCollection> permissions = api->BeginUpdateRangePermissions();
  EXPECT_EQ(permissions->Count(), 0);
  // CreateRange takes a start and a length, so this one covers positions 2 to 5, the end not
  // included. Creating a permission does not add it: the count stays 0 until Add.
  IntfPtr<IdxRichEditRangePermission> editor =
      permissions->CreateRangePermission(api->CreateRange(2, 3));
  EXPECT_EQ(permissions->Count(), 0);
  editor->SetUserName(u"anna");
  permissions->Add(editor.Get());
  // Neither user nor group: dropped when applied.
  permissions->Add(permissions->CreateRangePermission(api->CreateRange(6, 2)).Get());
  IntfPtr<IdxRichEditRangePermission> group =
      permissions->CreateRangePermission(api->CreateRange(7, 2));
  group->SetGroup(u"Everyone");
  permissions->Add(group.Get());
  // Three entries are in the snapshot by now, while the model still has none.
  EXPECT_EQ(doc.Main()->RangePermissions()->Count(), 0);

  api->EndUpdateRangePermissions(permissions);
  TdxRangePermissionCollection* model = doc.Main()->RangePermissions();
  // Two of the three entries arrive, in the order they were added.
  ASSERT_EQ(model->Count(), 2);
  EXPECT_EQ(model->Item(0)->Start(), 2);
  EXPECT_EQ(model->Item(0)->End(), 5);
  EXPECT_EQ(model->Item(0)->UserName(), u"anna");
  EXPECT_EQ(model->Item(1)->Group(), u"Everyone");

  // Read back, one taken out, applied again.
  IntfPtr<IdxRichEditRangePermissionCollection> again = api->BeginUpdateRangePermissions();
  ASSERT_EQ(again->Count(), 2);
  EXPECT_EQ(again->GetItem(0)->Range()->Length(), 3);
  EXPECT_EQ(again->GetItem(0)->UserName(), u"anna");
  again->Delete(0);
  // Cancelling leaves the model at two permissions although the snapshot is down to one. It does
  // not use the snapshot up either, which can still be applied afterwards.
  api->CancelUpdateRangePermissions(again);
  EXPECT_EQ(model->Count(), 2);
  // Applying replaces the whole set instead of merging into it, so the entry missing from the
  // snapshot disappears from the model.
  api->EndUpdateRangePermissions(again);
  ASSERT_EQ(model->Count(), 1);
  EXPECT_EQ(model->Item(0)->Group(), u"Everyone");

  // Null stands for an empty set and removes every permission. This differs from EndUpdateTabs of
  // a paragraph, where null changes nothing.
  api->EndUpdateRangePermissions(nullptr);
  EXPECT_EQ(model->Count(), 0);
}

TEST(RangePermissionApiTest, AForeignRangeRaisesAndKeepsThePermissions) {
  TApiDocument doc(Text);
  TApiDocument other(Text);
  IdxRichEditDocument* api = doc.Document();
  IntfPtr<IdxRichEditRangePermissionCollection> permissions = api->BeginUpdateRangePermissions();
  IntfPtr<IdxRichEditRangePermission> own =
      permissions->CreateRangePermission(api->CreateRange(1, 2));
  own->SetUserName(u"anna");
  permissions->Add(own.Get());
  // One permission is stored first, so that the refusal below has something to lose.
  api->EndUpdateRangePermissions(permissions);

  IntfPtr<IdxRichEditRangePermission> foreign =
      permissions->CreateRangePermission(other.Document()->CreateRange(1, 2));
  foreign->SetUserName(u"bob");
  // Neither creating nor adding the entry looks at which document its range is from. The check
  // comes when the snapshot is applied, and the valid "anna" entry beside it does not get through
  // alone.
  permissions->Add(foreign.Get());
  EXPECT_THROW(api->EndUpdateRangePermissions(permissions), EdxDocumentRangeException);
  ASSERT_EQ(doc.Main()->RangePermissions()->Count(), 1);
  EXPECT_EQ(doc.Main()->RangePermissions()->Item(0)->UserName(), u"anna");
  // The exception must not leave the model's update open, or later edits would stay locked in it.
  EXPECT_FALSE(doc.Model()->IsUpdateLocked());
}

} // namespace
} // namespace zendrel::test
