#include "engine/base/BatchUpdateHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"

namespace zendrel {
namespace {

// Records every call-back with the nesting count the helper had at that
// moment; a hook may run inside any call-back.
class TRecordingHandler : public NonCountedObject, public IdxBatchUpdateHandler {
public:
  TdxBatchUpdateHelper* Helper = nullptr;
  std::vector<std::string> Log;
  std::function<void(const std::string&)> Hook;

  void OnFirstBeginUpdate() override { Record("first-begin"); }
  void OnBeginUpdate() override { Record("begin"); }
  void OnEndUpdate() override { Record("end"); }
  void OnLastEndUpdate() override { Record("last-end"); }
  void OnCancelUpdate() override { Record("cancel"); }
  void OnLastCancelUpdate() override { Record("last-cancel"); }

private:
  void Record(const std::string& AName) {
    Log.push_back(AName + ":" + std::to_string(Helper->SuspendUpdateCount()));
    if (Hook)
      Hook(AName);
  }
};

struct BatchUpdateHelperTest : ::testing::Test {
  TRecordingHandler Handler;
  TdxBatchUpdateHelper Helper{&Handler};
  BatchUpdateHelperTest() { Handler.Helper = &Helper; }
};

using Log = std::vector<std::string>;

TEST_F(BatchUpdateHelperTest, NestedUpdatesCallEachCallBackOnceInOrder) {
  Helper.BeginUpdate();
  Helper.BeginUpdate();
  EXPECT_TRUE(Helper.IsUpdateLocked());
  Helper.EndUpdate();
  Helper.EndUpdate();
  EXPECT_EQ(Handler.Log,
            (Log{"first-begin:0", "begin:0", "begin:1", "end:2", "end:1", "last-end:0"}));
  EXPECT_FALSE(Helper.IsUpdateLocked());
  EXPECT_FALSE(Helper.OverlappedTransaction());
}

TEST_F(BatchUpdateHelperTest, TheLastCloseDecidesBetweenEndAndCancel) {
  Helper.BeginUpdate();
  Helper.BeginUpdate();
  Helper.CancelUpdate();
  Helper.EndUpdate();
  EXPECT_EQ(Handler.Log,
            (Log{"first-begin:0", "begin:0", "begin:1", "cancel:2", "end:1", "last-end:0"}));

  Handler.Log.clear();
  Helper.BeginUpdate();
  Helper.CancelUpdate();
  EXPECT_EQ(Handler.Log, (Log{"first-begin:0", "begin:0", "cancel:1", "last-cancel:0"}));
}

TEST_F(BatchUpdateHelperTest, UnmatchedCloseDoesNothing) {
  Helper.EndUpdate();
  Helper.CancelUpdate();
  EXPECT_TRUE(Handler.Log.empty());
  EXPECT_EQ(Helper.SuspendUpdateCount(), 0);
}

TEST_F(BatchUpdateHelperTest, CallsInsideFirstBeginOrLastEndAreIgnored) {
  bool overlappedSeen = false, lockedInLastEnd = true;
  Handler.Hook = [&](const std::string& AName) {
    if (AName != "first-begin" && AName != "last-end")
      return;
    overlappedSeen = Helper.OverlappedTransaction();
    if (AName == "last-end")
      lockedInLastEnd = Helper.IsUpdateLocked();
    Helper.BeginUpdate();
    Helper.EndUpdate();
    Helper.CancelUpdate();
  };
  Helper.BeginUpdate();
  Helper.EndUpdate();
  EXPECT_EQ(Handler.Log, (Log{"first-begin:0", "begin:0", "end:1", "last-end:0"}));
  EXPECT_TRUE(overlappedSeen);
  EXPECT_FALSE(lockedInLastEnd);
  EXPECT_EQ(Helper.SuspendUpdateCount(), 0);
}

// Guards against a raising last-end call-back leaving the helper overlapped,
// which would make it ignore every later update.
TEST_F(BatchUpdateHelperTest, RaisingCallBacksDoNotLeaveTheHelperOverlapped) {
  for (const char* failing : {"first-begin", "last-end", "last-cancel"}) {
    SCOPED_TRACE(failing);
    Handler.Log.clear();
    Handler.Hook = [&](const std::string& AName) {
      if (AName == failing)
        throw EAbort(u"call-back failed");
    };
    EXPECT_THROW(
        {
          Helper.BeginUpdate();
          if (std::string(failing) == "last-cancel")
            Helper.CancelUpdate();
          else
            Helper.EndUpdate();
        },
        EAbort);
    EXPECT_FALSE(Helper.OverlappedTransaction());
    EXPECT_EQ(Helper.SuspendUpdateCount(), 0);

    Handler.Hook = nullptr;
    Handler.Log.clear();
    Helper.BeginUpdate();
    Helper.EndUpdate();
    EXPECT_EQ(Handler.Log, (Log{"first-begin:0", "begin:0", "end:1", "last-end:0"}));
  }
}

// The first begin has opened the batch when the begin call-back raises; the
// batch is closed again, or the owner keeps what its first begin opened
// without a level that could ever close it.
TEST_F(BatchUpdateHelperTest, ARaisingBeginCallBackClosesWhatTheFirstBeginOpened) {
  Handler.Hook = [](const std::string& AName) {
    if (AName == "begin")
      throw EAbort(u"call-back failed");
  };
  EXPECT_THROW(Helper.BeginUpdate(), EAbort);
  EXPECT_EQ(Handler.Log, (Log{"first-begin:0", "begin:0", "last-cancel:0"}));
  EXPECT_EQ(Helper.SuspendUpdateCount(), 0);
  EXPECT_FALSE(Helper.OverlappedTransaction());

  // An inner begin that raises opened nothing: its level is not counted.
  Handler.Hook = nullptr;
  Helper.BeginUpdate();
  Handler.Hook = [](const std::string& AName) {
    if (AName == "begin")
      throw EAbort(u"call-back failed");
  };
  Handler.Log.clear();
  EXPECT_THROW(Helper.BeginUpdate(), EAbort);
  EXPECT_EQ(Handler.Log, (Log{"begin:1"}));
  EXPECT_EQ(Helper.SuspendUpdateCount(), 1);
  Handler.Hook = nullptr;
  Helper.EndUpdate();
  EXPECT_FALSE(Helper.IsUpdateLocked());
}

// A raising end or cancel call-back still closes its level, and the last one
// still ends the batch; otherwise the owner stays locked for good.
TEST_F(BatchUpdateHelperTest, RaisingCloseCallBacksStillCloseTheLevel) {
  for (const char* failing : {"end", "cancel"}) {
    SCOPED_TRACE(failing);
    const bool cancel = std::string(failing) == "cancel";
    Handler.Log.clear();
    Handler.Hook = [&](const std::string& AName) {
      if (AName == failing)
        throw EAbort(u"call-back failed");
    };
    Helper.BeginUpdate();
    Helper.BeginUpdate();
    EXPECT_THROW(cancel ? Helper.CancelUpdate() : Helper.EndUpdate(), EAbort);
    EXPECT_EQ(Helper.SuspendUpdateCount(), 1);
    EXPECT_THROW(cancel ? Helper.CancelUpdate() : Helper.EndUpdate(), EAbort);
    EXPECT_EQ(Helper.SuspendUpdateCount(), 0);
    EXPECT_FALSE(Helper.OverlappedTransaction());
    EXPECT_EQ(Handler.Log.back(), cancel ? "last-cancel:0" : "last-end:0");

    // The close call-back's error comes first, also when the last one raises.
    Handler.Hook = [&](const std::string& AName) {
      if (AName == failing)
        throw EAbort(u"close");
      if (AName == "last-end" || AName == "last-cancel")
        RaiseInternalError();
    };
    Helper.BeginUpdate();
    EXPECT_THROW(cancel ? Helper.CancelUpdate() : Helper.EndUpdate(), EAbort);
    EXPECT_EQ(Helper.SuspendUpdateCount(), 0);
    EXPECT_FALSE(Helper.OverlappedTransaction());
  }
}

// A counted handler whose only reference is the helper, and whose owner frees
// the helper from the last call-back: the handler must outlive that call.
class TSelfFreeingHandler : public InterfacedObject, public IdxBatchUpdateHandler {
public:
  std::unique_ptr<TdxBatchUpdateHelper>* Owner = nullptr;
  int* LastCalls = nullptr;

  void OnFirstBeginUpdate() override {}
  void OnBeginUpdate() override {}
  void OnEndUpdate() override {}
  void OnCancelUpdate() override {}
  void OnLastEndUpdate() override { FreeOwner(); }
  void OnLastCancelUpdate() override { FreeOwner(); }

private:
  void FreeOwner() {
    Owner->reset();
    ++*LastCalls; // reads a member after the helper, its only holder, is gone
  }
};

TEST(BatchUpdateHelperLifetimeTest, FreeAfterTransactionLetsTheOwnerFreeTheHelper) {
  for (bool cancel : {false, true}) {
    int lastCalls = 0;
    auto* handler = new TSelfFreeingHandler;
    handler->LastCalls = &lastCalls;
    auto helper = std::make_unique<TdxBatchUpdateHelper>(
        handler, TdxBatchUpdateHelper::TLifetimeStrategy::FreeAfterTransaction);
    handler->Owner = &helper;
    helper->BeginUpdate();
    cancel ? helper->CancelUpdate() : helper->EndUpdate();
    EXPECT_EQ(helper, nullptr);
    EXPECT_EQ(lastCalls, 1);
  }
}

TEST(BatchUpdateHelperLifetimeTest, RequiresAHandler) {
  EXPECT_THROW(TdxBatchUpdateHelper(nullptr), EdxRichEditException);
}

// Records the init call-backs; the owner frees the helper in the last ones.
class TInitHandler : public NonCountedObject, public IdxBatchInitHandler {
public:
  std::unique_ptr<TdxBatchInitHelper<int>> Helper;
  std::vector<std::string> Log;

  void OnBeginInit() override { Log.push_back("begin"); }
  void OnEndInit() override { Log.push_back("end"); }
  void OnFirstBeginInit() override { Log.push_back("first-begin"); }
  void OnLastEndInit() override { Last("last-end"); }
  void OnCancelInit() override { Log.push_back("cancel"); }
  void OnLastCancelInit() override { Last("last-cancel"); }

private:
  void Last(const std::string& AName) {
    Log.push_back(AName);
    Helper.reset();
  }
};

TEST(BatchInitHelperTest, MapsUpdateCallBacksOntoInitCallBacksAndIsFreedAtTheEnd) {
  for (bool cancel : {false, true}) {
    TInitHandler handler;
    handler.Helper = std::make_unique<TdxBatchInitHelper<int>>(&handler);
    EXPECT_EQ(handler.Helper->BatchInitHandler(), &handler);
    handler.Helper->BeginUpdate();
    handler.Helper->BeginUpdate();
    handler.Helper->CancelUpdate();
    cancel ? handler.Helper->CancelUpdate() : handler.Helper->EndUpdate();
    EXPECT_EQ(handler.Helper, nullptr);
    EXPECT_EQ(handler.Log, (Log{"first-begin", "begin", "begin", "cancel",
                                cancel ? "cancel" : "end", cancel ? "last-cancel" : "last-end"}));
  }
  EXPECT_THROW(TdxBatchInitHelper<int>(static_cast<IdxBatchInitHandler*>(nullptr)),
               EdxRichEditException);
}

} // namespace
} // namespace zendrel
