/*
 * Exercises a document's undo history with GoogleTest: recording, replay, transactions, the
 * modified state, clearing, failures, and variants that record less or replay nothing. A test adds
 * logging items through the fixture, steps the history and compares the log, indexes and event
 * counts. The history and the test model call each other: replay opens a batch update on the
 * model, and the batch hooks open and close transactions on the history. The model therefore needs
 * its History pointer set before a batch update starts. Tests of the base class share one fixture
 * type, while tests of variants and of the scope guard build it as a local.
 */
#include "engine/model/DocumentHistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/BatchUpdateHelper.h"
#include "engine/base/Exceptions.h"

namespace zendrel {
namespace {

using Log = std::vector<std::string>;

// Stands in for the main piece table: only its address is compared.
char MainPartAddress;
// Points at a single char, so it may be passed around and compared but not dereferenced.
TdxCustomPieceTable* const TestMainPart = reinterpret_cast<TdxCustomPieceTable*>(&MainPartAddress);

// An undo item that logs what it does; it can fail, and it can report its
// own destruction.
class TTestItem : public TdxHistoryItem {
public:
  // Keeps a reference to the log, so the log must outlive the item.
  TTestItem(Log& ALog, std::string AName, bool AChangeModified = true)
      : TdxHistoryItem(TestMainPart), FLog(ALog), FName(std::move(AName)),
        FChangeModified(AChangeModified) {}
  ~TTestItem() override {
    if (Destroyed)
      *Destroyed = true;
  }

  bool ChangeModified() const override { return FChangeModified; }

  bool FailUndo = false;
  bool FailRedo = false;
  // Flag set by the destructor. It must still exist when the item dies, which may be as late as
  // the destruction of the history.
  bool* Destroyed = nullptr;
  // Runs in the middle of an undo or redo, which lets a test call back into the history while it
  // is replaying.
  std::function<void()> OnReplay;

protected:
  void UndoCore() override { Run("undo", FailUndo); }
  void RedoCore() override { Run("redo", FailRedo); }

private:
  // Logs before it calls out or throws, so a replay that fails still leaves its entry in the log.
  void Run(const std::string& AWhat, bool AFail) {
    FLog.push_back(AWhat + " " + FName);
    if (OnReplay)
      OnReplay();
    if (AFail)
      throw EAbort(u"replay failed");
  }

  Log& FLog;
  std::string FName;
  bool FChangeModified;
};

// A document model reduced to what the history uses: its batch update opens
// and closes history transactions as the model does, and it counts updates.
class TTestModel : public NonCountedObject,
                   public IdxDocumentHistoryOwner,
                   public IdxBatchUpdateHandler {
public:
  // Not owned. The batch hooks below dereference it without a check, so it must be set before
  // BeginUpdate is called and no update may start once the history is gone.
  TdxDocumentHistory* History = nullptr;
  TdxBatchUpdateHelper Batch{this};
  int BeginUpdates = 0;
  int EndUpdates = 0;

  TdxCustomPieceTable* MainPart() override { return TestMainPart; }
  void BeginUpdate() override {
    ++BeginUpdates;
    Batch.BeginUpdate();
  }
  void EndUpdate() override {
    ++EndUpdates;
    Batch.EndUpdate();
  }
  void ResetMerging() override {}

  // The outermost update runs this hook as well as OnBeginUpdate and so adds two transaction
  // levels; OnEndUpdate and OnLastEndUpdate take them off again.
  void OnFirstBeginUpdate() override { History->BeginTransaction(); }
  void OnBeginUpdate() override { History->BeginTransaction(); }
  void OnEndUpdate() override { History->EndTransaction(); }
  void OnLastEndUpdate() override { History->EndTransaction(); }
  // Cancelling an update ends the transaction just as a normal end does. Without this the level
  // would stay raised and later items would never be committed.
  void OnCancelUpdate() override { History->EndTransaction(); }
  void OnLastCancelUpdate() override { History->EndTransaction(); }
};

template <class THistory = TdxDocumentHistory>
struct THistoryFixture {
  // Declaration order matters: members are destroyed in reverse, so the history goes first, while
  // the model it points to and the log its items refer to still exist.
  Log Steps;
  TTestModel Model;
  std::unique_ptr<THistory> History = std::make_unique<THistory>(&Model);
  int OperationsCompleted = 0;
  int ModifiedChanges = 0;

  THistoryFixture() {
    Model.History = History.get();
    History->OperationCompleted().Add([this](void*, TdxEventArgs&) { ++OperationsCompleted; });
    History->ModifiedChanged().Add([this](void*, TdxEventArgs&) { ++ModifiedChanges; });
  }

  // Adds an item and executes it, as editing code does.
  TTestItem* AddItem(const std::string& AName, bool AChangeModified = true) {
    // The history takes ownership, and the raw pointer is used again right after Add, by Execute
    // and often by the test. Even a history that records nothing must therefore keep the newest
    // item alive for a while.
    auto* item = static_cast<TTestItem*>(
        History->Add(std::make_unique<TTestItem>(Steps, AName, AChangeModified)));
    item->Execute();
    return item;
  }
};

// GoogleTest builds a new object for each test, so no history, log or counter carries over from
// one test to the next.
struct DocumentHistoryTest : ::testing::Test, THistoryFixture<> {};

TEST_F(DocumentHistoryTest, NewHistoryOffersNothing) {
  EXPECT_FALSE(History->CanUndo());
  EXPECT_FALSE(History->CanRedo());
  EXPECT_FALSE(History->Modified());
  EXPECT_FALSE(History->HasChangesInCurrentTransaction());
  // Ending a transaction that was never begun is tolerated: it returns null and does not push the
  // level below zero.
  EXPECT_EQ(History->EndTransaction(), nullptr);
  EXPECT_EQ(History->TransactionLevel(), 0);
  History->Undo();
  History->Redo();
  EXPECT_EQ(Model.BeginUpdates, 0);
}

// CurrentIndex is the position of the last applied item: three adds give 2, two undos give 0, one
// redo gives 1. The three replays open three batch updates and raise OperationCompleted three
// times, on top of the three raised by the adds, hence 6.
TEST_F(DocumentHistoryTest, UndoAndRedoReplayInsideABatchUpdate) {
  AddItem("a");
  AddItem("b");
  AddItem("c");
  EXPECT_EQ(History->CurrentIndex(), 2);
  EXPECT_EQ(OperationsCompleted, 3);
  Steps.clear();

  History->Undo();
  History->Undo();
  EXPECT_EQ(History->CurrentIndex(), 0);
  // At index 0 item "a" is still applied, so there is something to undo as well as something to
  // redo.
  EXPECT_TRUE(History->CanUndo());
  EXPECT_TRUE(History->CanRedo());
  History->Redo();
  EXPECT_EQ(Steps, (Log{"undo c", "undo b", "redo b"}));
  EXPECT_EQ(History->CurrentIndex(), 1);
  EXPECT_EQ(Model.BeginUpdates, 3);
  EXPECT_EQ(Model.EndUpdates, 3);
  EXPECT_FALSE(Model.Batch.IsUpdateLocked());
  EXPECT_EQ(OperationsCompleted, 6);

  // A new change cuts off what could be redone.
  AddItem("d");
  // With the index at 1, adding "d" drops "c" and leaves a, b, d.
  EXPECT_EQ(History->Count(), 3);
  EXPECT_FALSE(History->CanRedo());
}

// An item added by replay code must not become a step, or undoing would itself create new history
// and cut off the redo tail. Such items are released by the time replay is over, and recording is
// enabled again.
TEST_F(DocumentHistoryTest, ReplayAddsNoSteps) {
  TTestItem* item = AddItem("a");
  bool replayItemDestroyed = false;
  item->OnReplay = [&] {
    auto* added = History->Add(std::make_unique<TTestItem>(Steps, "added during replay"));
    static_cast<TTestItem*>(added)->Destroyed = &replayItemDestroyed;
  };
  History->Undo();
  History->Redo();
  EXPECT_EQ(History->Count(), 1);
  EXPECT_EQ(History->CurrentIndex(), 0);
  EXPECT_FALSE(History->IsHistoryDisabled());
  EXPECT_TRUE(replayItemDestroyed);
}

TEST_F(DocumentHistoryTest, ModifiedFollowsTheUnmodifiedPoint) {
  AddItem("a");
  EXPECT_TRUE(History->Modified());
  History->Undo();
  EXPECT_FALSE(History->Modified());
  History->Redo();

  AddItem("b");
  // Moves the unmodified point to index 1, so that undoing "b" now makes the document modified and
  // redoing it makes it unmodified again: two events.
  History->SetModified(false);
  ModifiedChanges = 0;
  History->Undo();
  EXPECT_TRUE(History->Modified());
  History->Redo();
  EXPECT_FALSE(History->Modified());
  EXPECT_EQ(ModifiedChanges, 2);

  History->SetModified(false); // unchanged: no event
  EXPECT_EQ(ModifiedChanges, 2);
  History->SetModified(true);
  EXPECT_TRUE(History->Modified());
  EXPECT_EQ(ModifiedChanges, 3);
}

// The unmodified point is at "a", index 0. Index 1 differs from it only by an item whose
// ChangeModified is false, so both positions count as unmodified; only undoing "a" itself crosses
// into a modified state.
TEST_F(DocumentHistoryTest, ItemsThatDoNotChangeTheDocumentKeepItUnmodified) {
  AddItem("a");
  History->SetModified(false);
  AddItem("selection only", false);
  EXPECT_FALSE(History->Modified());
  History->Undo();
  History->Undo();
  EXPECT_TRUE(History->Modified());
  History->Redo();
  History->Redo();
  EXPECT_FALSE(History->Modified());
}

// The unmodified point is index 1, reached with "b". After the undo, "c" takes that same index
// with different content, so comparing indexes alone would wrongly report an unmodified document;
// the point has to be invalidated when the tail is cut.
TEST_F(DocumentHistoryTest, CuttingOffTheUnmodifiedPointMakesItUnreachable) {
  AddItem("a");
  AddItem("b");
  History->SetModified(false);
  History->Undo();
  AddItem("c");
  // Every position of the new list is modified.
  for (int i = 0; i < 2; ++i) {
    History->Undo();
    EXPECT_TRUE(History->Modified());
  }
  for (int i = 0; i < 2; ++i) {
    History->Redo();
    EXPECT_TRUE(History->Modified());
  }
}

TEST_F(DocumentHistoryTest, TransactionCommitsDependOnTheItemCount) {
  // Nothing: no step and no OperationCompleted.
  History->BeginTransaction();
  EXPECT_EQ(History->EndTransaction(), nullptr);
  EXPECT_EQ(History->Count(), 0);
  EXPECT_EQ(OperationsCompleted, 0);

  // One item commits as itself.
  History->BeginTransaction();
  TTestItem* single = AddItem("single");
  EXPECT_TRUE(History->HasChangesInCurrentTransaction());
  EXPECT_EQ(History->EndTransaction(), single);
  EXPECT_EQ(History->GetItem(0), single);
  EXPECT_EQ(History->Transaction(), nullptr);

  // More commit as one composite step.
  History->BeginTransaction();
  AddItem("x");
  AddItem("y");
  // The cast gives null both for no result and for a plain item, so the assertion must stop the
  // test before the pointer is used.
  auto* composite = dynamic_cast<TdxCompositeHistoryItem*>(History->EndTransaction());
  ASSERT_NE(composite, nullptr);
  EXPECT_EQ(composite->Count(), 2);
  EXPECT_EQ(composite->PieceTable(), TestMainPart);
  EXPECT_EQ(History->Count(), 2);
  EXPECT_EQ(OperationsCompleted, 2);

  Steps.clear();
  History->Undo();
  History->Redo();
  // A composite undoes its items last to first and redoes them first to last, because a later
  // change may depend on an earlier one.
  EXPECT_EQ(Steps, (Log{"undo y", "undo x", "redo x", "redo y"}));
}

TEST_F(DocumentHistoryTest, NestedTransactionsCommitOnceAtTheOutermostEnd) {
  for (int i = 0; i < 3; ++i)
    History->BeginTransaction();
  AddItem("a");
  AddItem("b");
  History->EndTransaction();
  History->EndTransaction();
  // Two ends for three begins leave one level open, so both items are still held in the
  // transaction and the list is empty.
  EXPECT_EQ(History->Count(), 0);
  History->EndTransaction();
  EXPECT_EQ(History->Count(), 1);
  EXPECT_EQ(OperationsCompleted, 1);

  // The model's batch update does the same: first begin and begin open two
  // levels, each nested pair one more.
  Model.BeginUpdate();
  Model.BeginUpdate();
  EXPECT_EQ(History->TransactionLevel(), 3);
  AddItem("c");
  AddItem("d");
  Model.EndUpdate();
  Model.EndUpdate();
  EXPECT_EQ(History->TransactionLevel(), 0);
  EXPECT_EQ(History->Count(), 2);
  EXPECT_EQ(OperationsCompleted, 2);
}

TEST_F(DocumentHistoryTest, ItemsAddedWhileDisabledAreNotUndoable) {
  bool firstDestroyed = false, secondDestroyed = false;
  History->DisableHistory();
  AddItem("a")->Destroyed = &firstDestroyed;
  AddItem("b")->Destroyed = &secondDestroyed;
  // Adding "b" releases "a", while "b" itself lives until EnableHistory, since its caller may
  // still be using the pointer.
  EXPECT_TRUE(firstDestroyed); // only the last one is kept
  EXPECT_FALSE(secondDestroyed);
  EXPECT_FALSE(History->CanUndo());
  EXPECT_FALSE(History->Modified());
  History->EnableHistory();
  EXPECT_TRUE(secondDestroyed);
  History->EnableHistory(); // unmatched: no effect
  EXPECT_FALSE(History->IsHistoryDisabled());
}

TEST_F(DocumentHistoryTest, NotificationIdsStartAtTheLowestValueAndSkipZero) {
  EXPECT_EQ(History->GetNotificationId(), -2147483647);
  EXPECT_EQ(History->GetNotificationId(), -2147483646);

  // Seeds the last issued id directly, so the edges can be reached without billions of calls. From
  // -2 the ids run -1, 1; from MaxInt - 1 they run MaxInt, MinInt, MinInt + 1.
  struct TGenerator : TdxNotificationIdGenerator {
    explicit TGenerator(int32_t ALastId) { FLastId = ALastId; }
  };
  TGenerator nearZero(-2), nearEnd(MaxInt - 1);
  EXPECT_EQ(nearZero.GenerateId(), -1);
  EXPECT_EQ(nearZero.GenerateId(), 1);
  EXPECT_EQ(nearEnd.GenerateId(), MaxInt);
  EXPECT_EQ(nearEnd.GenerateId(), MinInt);
  EXPECT_EQ(nearEnd.GenerateId(), MinInt + 1);
}

// Guards against replaying further items on a model that a failed undo or
// redo left half changed.
TEST_F(DocumentHistoryTest, FailedReplayClearsTheHistory) {
  for (bool failUndo : {true, false}) {
    SCOPED_TRACE(failUndo ? "undo" : "redo");
    // The second pass starts from the modified, emptied history that the failed undo left;
    // clearing makes it unmodified again.
    History->Clear();
    AddItem("a");
    TTestItem* failing = AddItem("b");
    History->SetModified(false);
    if (!failUndo)
      History->Undo();
    // Set only now, so that adding the items and the preparing undo of the redo case succeed and
    // just the replay under test throws.
    failing->FailUndo = failUndo;
    failing->FailRedo = !failUndo;
    ModifiedChanges = 0;
    int endUpdates = Model.EndUpdates;

    EXPECT_THROW(failUndo ? History->Undo() : History->Redo(), EAbort);
    EXPECT_EQ(History->Count(), 0);
    EXPECT_FALSE(History->CanUndo());
    EXPECT_FALSE(History->CanRedo());
    EXPECT_TRUE(History->Modified());
    EXPECT_EQ(ModifiedChanges, failUndo ? 1 : 0); // a failed redo started out modified
    EXPECT_FALSE(History->IsHistoryDisabled());
    // The batch update must be closed although the replay threw, or the model would stay locked
    // and the transaction level raised.
    EXPECT_EQ(Model.EndUpdates, endUpdates + 1);
    EXPECT_FALSE(Model.Batch.IsUpdateLocked());
    EXPECT_EQ(History->TransactionLevel(), 0);
  }
}

TEST_F(DocumentHistoryTest, ClearForgetsEverythingButTheTransactionLevel) {
  AddItem("a");
  AddItem("b");
  History->Undo();
  History->BeginTransaction();
  AddItem("open");
  History->Clear();
  EXPECT_EQ(History->Count(), 0);
  EXPECT_EQ(History->Transaction(), nullptr);
  EXPECT_FALSE(History->Modified());
  // The level survives because the code that opened the transaction will still end it; resetting
  // it to 0 would leave that end unmatched.
  EXPECT_EQ(History->TransactionLevel(), 1);

  // Changes after a clear inside a transaction still form one.
  TTestItem* later = AddItem("later");
  EXPECT_EQ(History->EndTransaction(), later);
  EXPECT_EQ(History->Count(), 1);
}

// With every item applied there is no redo tail and the hook stays silent. After an undo, "a" lies
// beyond the current index, so clearing discards it as a tail and the hook runs once.
TEST(DocumentHistoryHooksTest, SmartClearRunsTheCutOffHookForARedoTail) {
  struct THookedHistory : TdxDocumentHistory {
    using TdxDocumentHistory::TdxDocumentHistory;
    int CutOffs = 0;
    void OnCutOffHistory() override { ++CutOffs; }
  };
  THistoryFixture<THookedHistory> f;
  f.AddItem("a");
  f.History->SmartClear();
  EXPECT_EQ(f.History->CutOffs, 0);
  f.AddItem("a");
  f.History->Undo();
  f.History->SmartClear();
  EXPECT_EQ(f.History->CutOffs, 1);
  EXPECT_EQ(f.History->Count(), 0);
}

TEST(DocumentHistoryHooksTest, CommitAsSingleItemCoreChoosesWhatIsCommitted) {
  enum class TChoice { WholeTransaction, Nothing };
  struct TChoosingHistory : TdxDocumentHistory {
    using TdxDocumentHistory::TdxDocumentHistory;
    TChoice Choice = TChoice::Nothing;
    // Decides what a transaction with one item commits; its result is what EndTransaction returns.
    // Adding the extracted transaction records the composite itself instead of its only item, and
    // returning null records nothing and lets the item be destroyed.
    TdxHistoryItem* CommitAsSingleItemCore(TdxHistoryItem*) override {
      if (Choice == TChoice::Nothing)
        return nullptr;
      return Add(ExtractFromTransaction(Transaction()));
    }
  };
  THistoryFixture<TChoosingHistory> f;
  f.History->Choice = TChoice::WholeTransaction;
  f.History->BeginTransaction();
  f.AddItem("a");
  TdxHistoryItem* transaction = f.History->Transaction();
  EXPECT_EQ(f.History->EndTransaction(), transaction);
  EXPECT_EQ(f.History->GetItem(0), transaction);

  bool destroyed = false;
  f.History->Choice = TChoice::Nothing;
  f.History->BeginTransaction();
  f.AddItem("b")->Destroyed = &destroyed;
  EXPECT_EQ(f.History->EndTransaction(), nullptr);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(f.History->Count(), 1);
}

// An added item still marks the open transaction as changed, though ending it returns null and
// raises no event. Items stay alive until the history is destroyed, so pointers handed out by Add
// remain usable.
TEST(EmptyHistoryTest, KeepsItemsAliveButRecordsNothing) {
  THistoryFixture<TdxEmptyHistory> f;
  bool destroyed = false;
  EXPECT_EQ(f.History->GetNotificationId(), 0);
  EXPECT_EQ(f.History->GetNotificationId(), 0);

  f.History->BeginTransaction();
  EXPECT_FALSE(f.History->HasChangesInCurrentTransaction());
  f.AddItem("a")->Destroyed = &destroyed;
  EXPECT_TRUE(f.History->HasChangesInCurrentTransaction());
  EXPECT_EQ(f.History->EndTransaction(), nullptr);
  f.AddItem("b");
  EXPECT_FALSE(f.History->HasChangesInCurrentTransaction());

  EXPECT_EQ(f.History->Count(), 0);
  EXPECT_FALSE(f.History->CanUndo());
  EXPECT_FALSE(f.History->Modified());
  EXPECT_EQ(f.OperationsCompleted, 0);
  EXPECT_FALSE(destroyed);
  // Destroyed explicitly because the flag is declared after the fixture and would otherwise be
  // gone before the item writes to it.
  f.History.reset();
  EXPECT_TRUE(destroyed);
}

// Guards against the disabled history offering redo of changes that are
// already applied, and against a document that never counts as modified.
TEST(DisabledHistoryTest, NeverReplaysButTracksModification) {
  THistoryFixture<TdxDisabledHistory> f;
  // Its items tell whether the document changed: none may be left out.
  EXPECT_FALSE(f.History->ChangesIndexesWithoutItems());
  f.History->BeginTransaction();
  EXPECT_FALSE(f.History->HasChangesInCurrentTransaction());
  f.AddItem("a");
  EXPECT_TRUE(f.History->HasChangesInCurrentTransaction());
  EXPECT_EQ(f.History->EndTransaction(), nullptr);
  f.AddItem("b");
  EXPECT_FALSE(f.History->HasChangesInCurrentTransaction());

  // Items are counted even though they cannot be undone, and ending the transaction above returned
  // null.
  EXPECT_EQ(f.History->Count(), 2);
  EXPECT_FALSE(f.History->CanUndo());
  EXPECT_FALSE(f.History->CanRedo());
  f.Steps.clear();
  f.History->Undo();
  f.History->Redo();
  EXPECT_TRUE(f.Steps.empty());
  EXPECT_EQ(f.Model.BeginUpdates, 0);

  EXPECT_TRUE(f.History->Modified());
  // "a" turned the state to modified and "b" found it so already, hence a single event.
  EXPECT_EQ(f.ModifiedChanges, 1);
  f.History->SetModified(false);
  f.AddItem("selection only", false);
  EXPECT_FALSE(f.History->Modified());
  f.AddItem("c");
  EXPECT_TRUE(f.History->Modified());
}

// The guard ends its transaction while the exception unwinds the scope, so the edits made before
// the error become one undoable step and the level returns to 0.
TEST(HistoryTransactionTest, CommitsAtTheEndOfTheScopeAlsoOnAnException) {
  THistoryFixture<> f;
  try {
    TdxHistoryTransaction transaction(f.History.get());
    f.AddItem("a");
    f.AddItem("b");
    throw EAbort(u"edit failed");
  } catch (const EAbort&) {
  }
  EXPECT_EQ(f.History->TransactionLevel(), 0);
  EXPECT_EQ(f.History->Count(), 1);
  EXPECT_EQ(f.OperationsCompleted, 1);

  {
    TdxHistoryTransaction outer(f.History.get());
    // Takes effect when the outermost guard commits "c": the step is recorded but the event count
    // stays at 1. The setting is off again afterwards, so later transactions raise the event as
    // usual.
    outer.SetSuppressRaiseOperationComplete(true);
    TdxHistoryTransaction inner(f.History.get());
    inner.SetSuppressRaiseOperationComplete(true); // not the outermost: no effect
    f.AddItem("c");
  }
  EXPECT_EQ(f.History->Count(), 2);
  EXPECT_EQ(f.OperationsCompleted, 1);
  EXPECT_FALSE(f.History->SuppressRaiseOperationComplete());
}

TEST(HistoryTransactionTest, OutlivingItsHistoryIsHarmless) {
  THistoryFixture<> f;
  int destroyingRaised = 0;
  TdxDocumentHistory* history = f.History.get();
  f.History->Destroying().Add([&](void* ASender, TdxEventArgs&) {
    EXPECT_EQ(ASender, history);
    ++destroyingRaised;
  });
  {
    TdxHistoryTransaction transaction(f.History.get());
    // From here the guard refers to a history that no longer exists, and its destructor must not
    // touch it. The captured pointer is used only for comparing with the sender.
    f.History.reset();
  }
  EXPECT_EQ(destroyingRaised, 1);
}

TEST(HistoryTransactionTest, AnEndingErrorPropagatesWhenNothingElseIsPassing) {
  THistoryFixture<> f;
  f.History->OperationCompleted().Add([](void*, TdxEventArgs&) { throw EAbort(u"handler"); });
  // The lambda makes the guard's destructor run inside EXPECT_THROW. For the error to get out,
  // that destructor must be noexcept(false), as an exception leaving a noexcept destructor
  // terminates the program.
  auto scope = [&] {
    TdxHistoryTransaction transaction(f.History.get());
    f.AddItem("a");
  };
  EXPECT_THROW(scope(), EAbort);
  // The level and the list are already up to date although the handler threw, so the history
  // remains usable.
  EXPECT_EQ(f.History->TransactionLevel(), 0);
  EXPECT_EQ(f.History->Count(), 1);
}

TEST(DocumentHistoryArgumentsTest, RejectsMissingObjects) {
  TTestModel model;
  TdxDocumentHistory history(&model);
  EXPECT_THROW(TdxDocumentHistory(nullptr), EdxRichEditException);
  EXPECT_THROW(history.Add(nullptr), EdxRichEditException);
  // An empty list has no item 0 to move to, so the index is refused.
  EXPECT_THROW(history.SetCurrentIndex(0), EdxRichEditException);
  EXPECT_THROW(TdxHistoryTransaction(nullptr), EdxRichEditException);
}

} // namespace
} // namespace zendrel
