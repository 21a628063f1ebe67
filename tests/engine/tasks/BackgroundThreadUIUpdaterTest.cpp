#include "engine/tasks/BackgroundThreadUIUpdater.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/CoreExceptions.h"
#include "platform/threads/UIThread.h"

namespace zendrel {
namespace {

class UIUpdaterTest : public ::testing::Test {
protected:
  void SetUp() override { UIThreadQueue::Instance().ProcessQueue(); }

  // A procedure that writes its letter into the log.
  TdxProcedureRef Writes(char ALetter) {
    return MakeProcedureRef([this, ALetter] { FLog += ALetter; });
  }

  std::string FLog;
  int FOwner = 0;
  int FOtherOwner = 0;
};

TEST_F(UIUpdaterTest, DeferredUpdaterKeepsOneRequestPerOwnerAndProcedure) {
  TdxDeferredBackgroundThreadUIUpdater updater;
  TdxProcedureRef a = Writes('a');
  TdxProcedureRef b = Writes('b');
  updater.UpdateUI(&FOwner, a);
  updater.UpdateUI(&FOwner, b);
  updater.UpdateUI(&FOwner, a);
  // The same procedure for another owner, and a closure with the same code,
  // are other requests.
  updater.UpdateUI(&FOtherOwner, a);
  updater.UpdateUI(&FOwner, Writes('a'));
  ASSERT_EQ(updater.Updates().size(), 4u);
  EXPECT_EQ(updater.Updates()[0], (TdxOwnedProcedure{&FOwner, b}));
  EXPECT_EQ(updater.Updates()[1], (TdxOwnedProcedure{&FOwner, a}));
  EXPECT_EQ(updater.Updates()[2], (TdxOwnedProcedure{&FOtherOwner, a}));
  EXPECT_THROW(updater.UpdateUI(updater.Updates()[0]), EAbstractError);
}

TEST_F(UIUpdaterTest, FreedDeferredUpdaterRunsNothing) {
  {
    TdxDeferredBackgroundThreadUIUpdater updater;
    updater.UpdateUI(&FOwner, Writes('a'));
  }
  UIThreadQueue::Instance().ProcessQueue();
  EXPECT_EQ(FLog, "");
}

TEST_F(UIUpdaterTest, BeginInvokeUpdaterRunsRequestsInOrderOnDrain) {
  // The control's switch once its window exists: the deferred requests are
  // re-issued in their order, then new ones follow, also from workers.
  auto deferred = std::make_unique<TdxDeferredBackgroundThreadUIUpdater>();
  TdxProcedureRef a = Writes('a');
  deferred->UpdateUI(&FOwner, a);
  deferred->UpdateUI(&FOwner, Writes('b'));
  deferred->UpdateUI(&FOwner, a);
  TdxBeginInvokeBackgroundThreadUIUpdater updater;
  for (const TdxOwnedProcedure& update : deferred->Updates())
    updater.UpdateUI(update);
  deferred.reset();
  std::thread([&] { updater.UpdateUI(&FOwner, Writes('c')); }).join();
  updater.UpdateUI(&FOtherOwner, Writes('x'));
  updater.UpdateUI(&FOwner, Writes('d'));
  EXPECT_EQ(FLog, "");

  UIThreadQueue::Instance().Unsubscribe(&FOtherOwner);
  UIThreadQueue::Instance().ProcessQueue();
  EXPECT_EQ(FLog, "bacd");
}

} // namespace
} // namespace zendrel
