/*
 * Checks which option changes reach a listener on the control options, and which option groups two
 * controls on one document server share. A stub server hands out a real document model, the
 * fixture builds the options over it, and a helper counts matching notifications while a change
 * runs.
 */
#include "engine/model/ControlOptions.h"

#include <gtest/gtest.h>

#include "engine/model/DocumentModel.h"
#include "engine/options/DisplayOptions.h"
#include "platform/core/Construct.h"

namespace zendrel {
namespace {

class TestDocumentServer : public NonCountedObject, public IdxRichEditDocumentServer {
public:
  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocumentModel* DocumentModel() override { return Model.get(); }
};

class ControlOptionsTest : public ::testing::Test {
protected:
  TestDocumentServer Server;
  // Built from the address of Server, so it must stay declared after it: members are initialised
  // in declaration order and destroyed in reverse.
  std::unique_ptr<TdxRichEditControlOptionsBase> Options =
      Construct<TdxRichEditControlOptionsBase>(&Server);

  // How often the control options report the action.
  int32_t Reports(TdxRichEditOptionsAction AAction, const std::function<void()>& AChange) {
    int32_t count = 0;
    const auto id =
        Options->Changed().Add([&](void*, const TdxRichEditNotificationOptionsChangedArgs& AArgs) {
          if (AArgs.Actions().Contains(AAction))
            ++count;
        });
    AChange();
    // The handler captures the local count by reference, so it has to go before this function
    // returns.
    Options->Changed().Remove(id);
    return count;
  }
};

TEST_F(ControlOptionsTest, ChangesAreReportedAgainForTheListedGroupsOnly) {
  // A single setter call is expected to arrive as two notifications containing this action.
  EXPECT_EQ(
      Reports(TdxRichEditOptionsAction::ShowHiddenText, [&] { Options->SetShowHiddenText(true); }),
      2);
  EXPECT_TRUE(Server.Model->FormattingMarkVisibilityOptions() != nullptr);
  EXPECT_TRUE(Options->ShowHiddenText());
  EXPECT_EQ(Reports(TdxRichEditOptionsAction::GridLines,
                    [&] {
                      Options->TableOptions()->SetGridLines(
                          TdxRichEditTableGridLinesVisibility::Hidden);
                    }),
            0);
}

TEST_F(ControlOptionsTest, TwoControlsShareTheModelGroupsButNotTheirOwn) {
  auto other = Construct<TdxRichEditControlOptionsBase>(&Server);
  // Pointers are compared, so equality means one shared object, not matching settings.
  EXPECT_EQ(other->Behavior(), Options->Behavior());
  EXPECT_EQ(other->Import(), Options->Import());
  EXPECT_NE(other->HorizontalRuler(), Options->HorizontalRuler());
  EXPECT_NE(other->Hyperlinks(), Options->Hyperlinks());
  // Without a server, the Behavior group is null and ShowHiddenText reads as false.
  auto alone = Construct<TdxRichEditControlOptionsBase>(nullptr);
  EXPECT_EQ(alone->Behavior(), nullptr);
  alone->SetBehavior(Options->Behavior());
  EXPECT_FALSE(alone->ShowHiddenText());
}

} // namespace
} // namespace zendrel
