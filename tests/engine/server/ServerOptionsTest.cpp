// The server's and the control's option objects.
#include "engine/server/ServerOptions.h"

#include <gtest/gtest.h>

#include "engine/model/DocumentModel.h"
#include "engine/options/ImportOptions.h"
#include "engine/server/InternalDocumentServer.h"

namespace zendrel::test {
namespace {

// The scroll bar groups are the control's own: no server needed.
TEST(ServerOptionsTest, ScrollbarVisibilityIsReportedOnceAndOnlyWhenItChanges) {
  auto options = Construct<TdxRichEditControlCustomOptions>(nullptr);
  int scrollbarChanges = 0;
  int controlChanges = 0;
  // One handler listens to the scroll bar group and one to the whole options object, so the test
  // also sees that a change in the group is passed up with its action intact.
  options->VerticalScrollbar()->Changed().Add(
      [&](void*, const TdxRichEditNotificationOptionsChangedArgs& AArgs) {
        ++scrollbarChanges;
        EXPECT_TRUE(AArgs.Actions().Contains(TdxRichEditOptionsAction::Visibility));
      });
  options->Changed().Add([&](void*, const TdxRichEditNotificationOptionsChangedArgs& AArgs) {
    ++controlChanges;
    EXPECT_TRUE(AArgs.Actions().Contains(TdxRichEditOptionsAction::Visibility));
  });
  EXPECT_EQ(options->VerticalScrollbar()->Visibility(), TdxRichEditScrollbarVisibility::Auto);
  // Auto is already the value, so this assignment must notify nobody, and both counters stay at 0.
  options->VerticalScrollbar()->SetVisibility(TdxRichEditScrollbarVisibility::Auto);
  EXPECT_EQ(scrollbarChanges, 0);
  EXPECT_EQ(controlChanges, 0);
  options->VerticalScrollbar()->SetVisibility(TdxRichEditScrollbarVisibility::Hidden);
  EXPECT_EQ(scrollbarChanges, 1);
  EXPECT_EQ(controlChanges, 1);
  // Assigning copies both scroll bars.
  auto other = Construct<TdxRichEditControlCustomOptions>(nullptr);
  // The two objects now differ in the vertical bar too: Hidden in options, Auto in other. After
  // Assign the vertical bar must be back at Auto, which shows that a value left at its default is
  // copied as well.
  other->HorizontalScrollbar()->SetVisibility(TdxRichEditScrollbarVisibility::Visible);
  options->Assign(other.get());
  EXPECT_EQ(options->VerticalScrollbar()->Visibility(), TdxRichEditScrollbarVisibility::Auto);
  EXPECT_EQ(options->HorizontalScrollbar()->Visibility(), TdxRichEditScrollbarVisibility::Visible);
}

TEST(ServerOptionsTest, AServerLoadsPicturesOfHtmlSynchronously) {
  IntfPtr<TdxInternalRichEditDocumentServer> documentServer =
      TdxInternalRichEditDocumentServer::Create();
  TdxInnerRichEditDocumentServer* server = documentServer->InnerServer();
  auto* options = dynamic_cast<TdxRichEditDocumentServerOptions*>(server->Options());
  // Stops the test here on a failed cast, before the pointer is used.
  ASSERT_NE(options, nullptr);
  EXPECT_FALSE(options->Import()->Html()->AsyncImageLoading());
  // The default is checked beside the value, because a server that merely switched the value off
  // would pass the first check and still have a default of true.
  EXPECT_FALSE(options->Import()->Html()->DefaultAsyncImageLoading());
}

} // namespace
} // namespace zendrel::test
