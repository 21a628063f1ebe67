/*
 * Tests index-based formatting objects at two levels: values, which pair an info with its use
 * options, and holders, which point to a cached value by index. Outside a batch, a holder's setter
 * finds or adds the changed value in the cache, records an undo item, asks for the affected run
 * range and applies change actions to the model. Updates put this off until the outermost end, and
 * inits set the index without history or actions. The test holder logs its hooks and the test
 * model records changes, so each test can check which steps ran and in what order.
 */
#include "engine/formatting/IndexBasedObject.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "platform/core/CoreExceptions.h"
#include "tests/engine/formatting/TestFormattingValue.h"
#include "tests/engine/model/TestPieceTable.h"

namespace zendrel::test {
namespace {

// ---- Values ------------------------------------------------------------------

TEST(IndexBasedValueTest, CloneAndCopyFromTakeInfoAndOptions) {
  // Source, clone and target must share no state. The steps below change one object and look at
  // another to prove it.
  TTestFormatting source = Value(14, true, Used({TTestOption::Bold}));
  std::unique_ptr<TTestFormatting> clone = CloneOf(&source);
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone->Info(), source.Info()) << "a clone owns its own info";
  EXPECT_TRUE(clone->Equals(&source));
  EXPECT_EQ(clone->Options(), source.Options());
  // Cloning null gives null instead of raising.
  EXPECT_EQ(CloneOf<TTestFormatting>(nullptr), nullptr);

  TTestFormatting target = Value(8, false);
  target.CopyFrom(&source);
  EXPECT_TRUE(target.Equals(&source));
  // Changed after the copy: target would show 20 here if it shared the info of source, but it
  // keeps 14.
  source.SetSize(20);
  EXPECT_EQ(target.Info()->Size, 14);

  TTestInfo otherClass;
  target.CopyFrom(&otherClass);
  // Compared with clone, because source has since moved on to size 20 while clone still has the
  // values target received.
  EXPECT_TRUE(target.Equals(clone.get())) << "a value of another class copies nothing";
}

// Values are equal when class, info and options all match. The model they belong to does not
// count, though it sends the comparison down another path.
TEST(IndexBasedValueTest, Equality) {
  TTestFormatting base = Value(10, true, Used({TTestOption::Bold}));
  // Carries the same size and bold flag as base, so that only the class can make it unequal.
  TTestInfo info(10, true);
  struct Case {
    const char* Name;
    // Typed as the common base class so that the table can hold a value of another class and a
    // null as well.
    const TdxCloneable* Other;
    bool Equal;
  };
  TTestFormatting same = Value(10, true, Used({TTestOption::Bold}));
  TTestFormatting otherInfo = Value(11, true, Used({TTestOption::Bold}));
  TTestFormatting otherOptions = Value(10, true);
  TTestFormatting otherModel = Value(10, true, Used({TTestOption::Bold}), 1);
  const Case cases[] = {{"same values", &same, true},
                        {"other info", &otherInfo, false},
                        {"other options", &otherOptions, false},
                        {"another model, same values", &otherModel, true},
                        {"another class", &info, false},
                        {"nil", nullptr, false}};
  for (const Case& c : cases) {
    // The counter is static and keeps its count between cases, so it starts again from zero for
    // each one.
    TTestFormatting::OtherModelComparisons = 0;
    EXPECT_EQ(base.Equals(c.Other), c.Equal) << c.Name;
    // The path for values of different models must be taken once for otherModel and not at all for
    // the rest, including the other class and null.
    EXPECT_EQ(TTestFormatting::OtherModelComparisons, c.Other == &otherModel ? 1 : 0) << c.Name;
  }
  EXPECT_EQ(base.GetHashCode(), same.GetHashCode());
}

TEST(IndexBasedValueTest, ReplaceInfo) {
  TTestFormatting value = Value(10, false);
  // Remembered to show that ReplaceInfo writes into the existing info. Pointers to that info
  // obtained earlier keep pointing at the current values.
  TTestInfo* owned = value.Info();
  TTestInfo replacement(16, true);
  value.ReplaceInfo(&replacement, Used({TTestOption::Size}));
  EXPECT_EQ(value.Info(), owned) << "values are copied into the owned info";
  EXPECT_TRUE(value.Info()->Equals(&replacement));
  EXPECT_EQ(value.Options(), Used({TTestOption::Size}));

  // Source and destination are the same object here, so the replacement must not clear or free the
  // info before reading it.
  value.ReplaceInfo(value.Info());
  EXPECT_EQ(value.Info()->Size, 16) << "replacing with its own info keeps it";
  EXPECT_THROW(value.ReplaceInfo(nullptr), EArgumentNilException);
}

TEST(IndexBasedValueTest, MergeTakesEachPropertyFromTheFirstSourceThatUsesIt) {
  // Starts with no option used, so the first source that uses a property decides it. Size 12 comes
  // from the run and blocks 20 and 30. Bold is open until the style, whose false blocks the true
  // of the defaults: a used false counts as a decision.
  TTestMergedProperties merged;
  EXPECT_EQ(merged.Options(), TTestOptions());
  merged.Merge(Value(12, true, Used({TTestOption::Size})));                     // the run
  merged.Merge(Value(20, false, Used({TTestOption::Size, TTestOption::Bold}))); // its style
  merged.Merge(Value(30, true, Used({TTestOption::Size, TTestOption::Bold})));  // defaults
  EXPECT_EQ(merged.Info()->Size, 12);
  EXPECT_FALSE(merged.Info()->Bold);
  EXPECT_EQ(merged.Options(), Used({TTestOption::Size, TTestOption::Bold}));

  TTestInfo info(7, true);
  // Seeds the merge with Bold used and Size open. The size 7 of the info is thus only a
  // placeholder that the next source replaces with 9, while Bold stays true.
  TTestMergedProperties fromValues(&info, Used({TTestOption::Bold}));
  EXPECT_NE(fromValues.Info(), &info);
  fromValues.Merge(Value(9, false, Used({TTestOption::Size, TTestOption::Bold})));
  EXPECT_EQ(fromValues.Info()->Size, 9);
  EXPECT_TRUE(fromValues.Info()->Bold);
}

// ---- Holders -----------------------------------------------------------------

using Actions = TdxDocumentModelChangeActions;
// A single size change and a batch report different sets, so the set recorded by the model tells
// which of the two paths applied it.
const Actions SizeActions{TdxDocumentModelChangeAction::ResetPrimaryLayout};
const Actions BoldActions{TdxDocumentModelChangeAction::Redraw};
const Actions BatchActions{TdxDocumentModelChangeAction::ResetAllPrimaryLayout};

// Answers the affected range of its holder's changes and may raise.
class TRangeListener : public NonCountedObject, public IdxObtainAffectedRangeListener {
public:
  // The default range, 2 to 4, differs from the 7 and 8 that the event handler answers with, so a
  // recorded change reveals who supplied its range.
  int32_t Start = 2;
  int32_t End = 4;
  // Makes the listener throw before it fills in a range, in the middle of a change.
  bool Raise = false;
  int Calls = 0;

  void NotifyObtainAffectedRange(TdxObtainAffectedRangeEventArgs& AArgs) override {
    // Counted before the throw, so calls that raise are included.
    ++Calls;
    if (Raise)
      throw EAbort(u"listener failed");
    AArgs.SetStart(Start);
    AArgs.SetEnd(End);
  }
};

// A holder of the test value. It logs its hooks.
class TTestProperties : public TdxRichEditIndexBasedObject<TTestFormatting> {
public:
  // The cache is borrowed, not owned, and must outlive the holder.
  TTestProperties(TdxCustomPieceTable* APart, TTestFormattingCache* ACache)
      : TdxRichEditIndexBasedObject(APart), FCache(ACache) {}

  TdxDocumentModelChangeActions BatchUpdateChangeActions() const override { return BatchActions; }
  // Hands the base class a pointer to the value's setter instead of calling it. The base class can
  // then apply it to the working copy of a batch or, outside one, to a value that it looks up in
  // the cache.
  void SetSize(int32_t AValue) { SetPropertyValue(&TTestFormatting::SetSize, AValue); }
  void SetBold(bool AValue) { SetPropertyValue(&TTestFormatting::SetBold, AValue); }

  std::vector<std::string> Log;
  // May be null. The holder then turns to the handlers of its affected range event.
  IdxObtainAffectedRangeListener* Listener = nullptr;

protected:
  TdxUniqueItemsCache<TTestFormatting>*
  GetCache(TdxCustomDocumentModel* ADocumentModel) const override {
    // The base class must ask for the cache with the model that the holder itself belongs to.
    EXPECT_EQ(ADocumentModel, DocumentModel());
    return FCache;
  }
  IdxObtainAffectedRangeListener* GetObtainAffectedRangeListener() override { return Listener; }
  void OnIndexChanging() override { Log.push_back("changing"); }
  void OnIndexChanged() override { Log.push_back("changed"); }
  // Logs the index passed in, while AfterIndexSet logs the one the holder then reports. Equal
  // numbers in both entries show that the announced index was really set.
  void BeforeIndexSet(int32_t AIndex, TdxDocumentModelChangeActions) override {
    Log.push_back("before " + std::to_string(AIndex));
  }
  void AfterIndexSet() override { Log.push_back("after " + std::to_string(Index())); }

private:
  TTestFormattingCache* FCache;
};

// Member order matters. Part and Cache come from Model and must exist before Holder is built on
// them, and the counters at the end are read after the cache has hashed its own default item.
struct HolderTest : ::testing::Test {
  std::unique_ptr<TestDocumentModel> Model = Construct<TestDocumentModel>();
  TestPieceTable* Part = Model->MainPieceTable();
  std::unique_ptr<TTestFormattingCache> Cache =
      Construct<TTestFormattingCache>(nullptr, Model.get());
  TRangeListener Listener;
  TTestProperties Holder{Part, Cache.get()};

  // Tests that want the event asked instead set the listener to null again.
  HolderTest() { Holder.Listener = &Listener; }

  int32_t HistoryCount() const { return Model->History()->Count(); }
  // Cache lookups since the last call: every lookup hashes its value once,
  // and so does every item the cache adds.
  int Lookups() {
    // For a batch that ends on a new value, the hash count rises by 2, once for the lookup and
    // once for adding the item, while the cache grows by 1. The result is 2 - 1 = 1 lookup.
    int hashes = TTestInfo::HashCount - FHashes;
    int added = Cache->Count() - FCount;
    FHashes = TTestInfo::HashCount;
    FCount = Cache->Count();
    return hashes - added;
  }
  // Finds the index through the cache itself, so tests need not assume a number. This lookup
  // hashes too and would show up in a later call of Lookups().
  int32_t IndexOf(int32_t ASize, bool ABold, TTestOptions AOptions) {
    TTestFormatting value(Part, Model.get(), TTestInfo(ASize, ABold), AOptions);
    return Cache->GetItemIndex(&value);
  }

private:
  // The hash counter is static and already holds the counts of earlier tests, so only differences
  // from this starting point mean anything.
  int FHashes = TTestInfo::HashCount;
  int32_t FCount = Cache->Count();
};

TEST(HolderCreationTest, RequiresADocumentModelPart) {
  auto cache = Construct<TTestFormattingCache>(nullptr, nullptr);
  // Caught by hand because the message is checked as well as the exception type.
  try {
    TTestProperties holder(nullptr, cache.get());
    FAIL() << "nothing raised";
  } catch (const EArgumentNilException& e) {
    EXPECT_EQ(e.Message(), u"DocumentModelPart");
  }
}

TEST_F(HolderTest, ASetterIsOneUndoItemThatUndoAndRedoReplay) {
  EXPECT_EQ(Holder.Index(), 0);
  Holder.SetSize(14);
  const int32_t sized = IndexOf(14, false, Used({TTestOption::Size}));
  EXPECT_EQ(Holder.Index(), sized);
  EXPECT_EQ(Holder.Info()->Info()->Size, 14);
  EXPECT_EQ(HistoryCount(), 1);
  // The outer pair of hooks encloses the setting of the index. The index is 1 because the cache
  // held only the default item at 0 before.
  EXPECT_EQ(Holder.Log, (std::vector<std::string>{"changing", "before 1", "after 1", "changed"}));
  ASSERT_EQ(Model->ChangeActions.size(), 1u);
  EXPECT_EQ(Model->ChangeActions[0], SizeActions);
  EXPECT_EQ(Model->Changes[0].StartRunIndex, 2);
  EXPECT_EQ(Model->Changes[0].EndRunIndex, 4);
  EXPECT_FALSE(Model->IsUpdateLocked());

  // The undo item stores the holder and two indexes, not the values themselves. Undo and redo just
  // switch between entries, which works as long as cached entries keep their index.
  auto* item = dynamic_cast<TdxIndexChangedHistoryItem*>(Model->History()->GetItem(0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Object(), &Holder);
  EXPECT_EQ(item->OldIndex(), 0);
  EXPECT_EQ(item->NewIndex(), sized);
  EXPECT_FALSE(item->NeedStoreSelection());

  Model->Undo();
  EXPECT_EQ(Holder.Index(), 0);
  Model->Redo();
  EXPECT_EQ(Holder.Index(), sized);
  // One set of actions each for the setter, the undo and the redo.
  ASSERT_EQ(Model->ChangeActions.size(), 3u);
  EXPECT_EQ(Model->ChangeActions[1], SizeActions) << "undo applies the same actions";
  EXPECT_EQ(Model->ChangeActions[2], SizeActions);

  // The same value again: no undo item, no actions.
  Holder.SetSize(14);
  EXPECT_EQ(HistoryCount(), 1);
  EXPECT_EQ(Model->ChangeActions.size(), 3u);
}

// Both holders move to the shared entry 1. When second then changes its size it gets a new entry 2
// and Holder stays on 1: a shared entry is not edited in place, or the change would reach every
// holder that points to it.
TEST_F(HolderTest, HoldersWithEqualValuesShareAnIndex) {
  TTestProperties second(Part, Cache.get());
  Holder.SetBold(true);
  second.SetBold(true);
  EXPECT_EQ(second.Index(), Holder.Index());
  second.SetSize(20);
  EXPECT_EQ(second.Index(), Holder.Index() + 1);
  EXPECT_EQ(Cache->Count(), 3);
}

// Ten writes in a batch: one cache lookup and one undo item with the batch's
// actions; the cache and index stay untouched until the end.
TEST_F(HolderTest, ABatchCostsOneLookupAndAtMostOneUndoItem) {
  // Called for its side effect: it moves the starting point, so that the next call counts the
  // batch alone.
  Lookups();
  Holder.BeginUpdate();
  for (int32_t size = 11; size <= 20; ++size)
    Holder.SetSize(size);
  // A nested update joins the open one. Its EndUpdate applies nothing, as the checks before the
  // outer end show.
  Holder.BeginUpdate();
  Holder.SetBold(true);
  Holder.EndUpdate();
  EXPECT_EQ(Holder.Index(), 0);
  EXPECT_EQ(Holder.Info()->Info()->Size, 20) << "Info shows the working copy";
  // InfoCore reads the cached entry at the current index, which still has the default size 10
  // during the batch.
  EXPECT_EQ(Holder.InfoCore()->Info()->Size, 10);
  EXPECT_EQ(Lookups(), 0);
  EXPECT_EQ(Cache->Count(), 1);
  EXPECT_EQ(HistoryCount(), 0);
  Holder.EndUpdate();

  EXPECT_EQ(Lookups(), 1);
  EXPECT_EQ(Holder.Index(), 1);
  EXPECT_EQ(HistoryCount(), 1);
  ASSERT_EQ(Model->ChangeActions.size(), 1u);
  // The actions of the whole batch replace those of the single properties, even though both size
  // and bold were changed.
  EXPECT_EQ(Model->ChangeActions[0], BatchActions);
  EXPECT_EQ(Holder.BatchUpdateHelper(), nullptr);

  // A batch that ends on the value it started from records nothing.
  Holder.BeginUpdate();
  // The working copy passes through 3 and returns to 20. Only the final value is compared with the
  // starting one, so the detour leaves no trace.
  Holder.SetSize(3);
  Holder.SetSize(20);
  Holder.EndUpdate();
  EXPECT_EQ(HistoryCount(), 1);
}

TEST_F(HolderTest, ACancelledBatchChangesNothing) {
  Holder.BeginUpdate();
  Holder.SetSize(30);
  Holder.SetBold(true);
  // The working copy is dropped without being added to the cache, which is why the count stays at
  // 1.
  Holder.CancelUpdate();
  EXPECT_EQ(Holder.Index(), 0);
  EXPECT_EQ(Cache->Count(), 1);
  EXPECT_EQ(HistoryCount(), 0);
  EXPECT_EQ(Holder.BatchUpdateHelper(), nullptr);
  EXPECT_EQ(Holder.Info()->Info()->Size, 10);
}

// Copying a value equal to the current one changes nothing, but the owner's
// hooks still see the assignment: at once, or at the end of a batch.
TEST_F(HolderTest, AnEqualCopyIsAFakeAssignment) {
  TTestFormatting current(Part, Model.get(), TTestInfo());
  Holder.CopyFrom(&current);
  EXPECT_EQ(HistoryCount(), 0);
  // The entries for setting the index are missing, since the index itself does not move.
  EXPECT_EQ(Holder.Log, (std::vector<std::string>{"changing", "changed"}));

  Holder.Log.clear();
  Holder.BeginUpdate();
  Holder.CopyFrom(&current);
  EXPECT_TRUE(Holder.Log.empty());
  Holder.EndUpdate();
  EXPECT_EQ(Holder.Log, (std::vector<std::string>{"changing", "changed"}));
  EXPECT_EQ(HistoryCount(), 0);

  TTestFormatting other(Part, Model.get(), TTestInfo(9, true), Used({TTestOption::Bold}));
  Holder.CopyFrom(&other);
  EXPECT_EQ(Holder.Index(), 1);
  EXPECT_EQ(HistoryCount(), 1);
  // Copying a whole value reports the batch actions even outside a batch, because any property may
  // have changed.
  EXPECT_EQ(Model->ChangeActions.back(), BatchActions);
}

TEST_F(HolderTest, CopyingAnotherHolder) {
  TTestProperties source(Part, Cache.get());
  source.SetBold(true);
  // Setting bold on source has already recorded an undo item of its own.
  const int32_t history = HistoryCount();

  Holder.CopyFromCore(source);
  EXPECT_EQ(Holder.Index(), source.Index());
  EXPECT_EQ(HistoryCount(), history) << "the plain copy records nothing";

  // Puts the holder back on the default without history, so that the CopyFrom below is a real
  // change again.
  Holder.SetIndexInitial(0);
  Holder.CopyFrom(source);
  EXPECT_EQ(Holder.Index(), source.Index());
  EXPECT_EQ(HistoryCount(), history + 1);

  Holder.Log.clear();
  Holder.CopyFrom(source);
  EXPECT_EQ(HistoryCount(), history + 1);
  EXPECT_EQ(Holder.Log, (std::vector<std::string>{"changing", "changed"}));
}

// An init sets the index directly, without undo item or change actions, at
// its end and equally at its cancel, unless recalculation is suppressed.
TEST_F(HolderTest, ABatchInitSetsTheIndexDirectly) {
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancel" : "end");
    Holder.SetIndexInitial(0);
    Holder.BeginInit();
    // The two passes use different sizes, so the second cannot pass on the entry left by the
    // first.
    Holder.SetSize(cancel ? 40 : 41);
    cancel ? Holder.CancelInit() : Holder.EndInit();
    EXPECT_EQ(Holder.Index(), IndexOf(cancel ? 40 : 41, false, Used({TTestOption::Size})));
    EXPECT_EQ(Holder.BatchUpdateHelper(), nullptr);
  }
  const int32_t count = Cache->Count();
  Holder.BeginInit();
  // Keeps EndInit from turning the working copy into an index. The index 0 set inside the init
  // then stands, and size 50 is not added to the cache. Without this call the end would move the
  // holder to the entry for size 50.
  Holder.SuppressIndexRecalculationOnEndInit();
  Holder.SetSize(50);
  Holder.SetIndexInitial(0);
  Holder.EndInit();
  EXPECT_EQ(Holder.Index(), 0);
  EXPECT_EQ(Cache->Count(), count);

  // Holds for the whole test: neither the two inits in the loop nor the suppressed one reached the
  // history, the model's changes or the hooks.
  EXPECT_EQ(HistoryCount(), 0);
  EXPECT_TRUE(Model->ChangeActions.empty());
  EXPECT_TRUE(Holder.Log.empty());
}

// The inner EndUpdate must not apply anything, as the open init stays in charge. Since the init
// sets the index, the change leaves no undo item although it was made inside an update.
TEST_F(HolderTest, BeginUpdateInsideAnInitUsesTheInitHelper) {
  Holder.BeginInit();
  Holder.BeginUpdate();
  Holder.SetBold(true);
  Holder.EndUpdate();
  EXPECT_EQ(Holder.Index(), 0);
  Holder.EndInit();
  EXPECT_EQ(Holder.Index(), 1);
  EXPECT_EQ(HistoryCount(), 0);
}

TEST_F(HolderTest, TheAffectedRangeComesFromTheListenerOrTheEvent) {
  int eventCalls = 0;
  Holder.OnObtainAffectedRange().Add([&](void* ASender, TdxObtainAffectedRangeEventArgs& AArgs) {
    // The sender arrives as an untyped pointer, so it is compared with the address of the base
    // class part, which need not equal the address of the derived object.
    EXPECT_EQ(ASender, static_cast<TdxIndexBasedObject*>(&Holder));
    ++eventCalls;
    AArgs.SetStart(7);
    AArgs.SetEnd(8);
  });
  Holder.SetBold(true);
  EXPECT_EQ(Listener.Calls, 1);
  EXPECT_EQ(eventCalls, 0);

  // Direct notifications suppressed in a batch: the event answers.
  TTestProperties source(Part, Cache.get());
  // Holder stands on entry 1 after SetBold, so copying from a source on entry 0 is a real change
  // that needs a range.
  source.SetIndexInitial(0);
  Holder.BeginUpdate();
  Holder.SuppressDirectNotifications();
  Holder.CopyFromCore(source);
  Holder.ResumeDirectNotifications();
  Holder.CancelUpdate();
  EXPECT_EQ(eventCalls, 1);
  EXPECT_EQ(Model->Changes.back().StartRunIndex, 7);

  // Nobody reports a range: the index and the history change, no actions.
  Holder.Listener = nullptr;
  Holder.OnObtainAffectedRange().Clear();
  const size_t applied = Model->ChangeActions.size();
  Holder.SetSize(33);
  EXPECT_EQ(Holder.Info()->Info()->Size, 33);
  // SetBold and SetSize recorded one item each. The plain copy in between recorded none, and
  // neither did the cancelled batch.
  EXPECT_EQ(HistoryCount(), 2);
  EXPECT_EQ(Model->ChangeActions.size(), applied);
}

// A holder marked as affecting the whole document answers 0 .. MaxInt
// wherever the event would have been asked, inside a batch too, and a
// handler added to it still runs after and may narrow the range; another
// holder is not marked with it.
TEST_F(HolderTest, AHolderAffectingTheWholeDocumentAnswersItBeforeItsHandlers) {
  // A listener would be asked first and its range would win, so it is removed to let the mark
  // answer.
  Holder.Listener = nullptr;
  Holder.SetAffectsWholeDocument();
  TTestProperties other(Part, Cache.get());
  EXPECT_FALSE(other.AffectsWholeDocument());
  Holder.SetBold(true);
  EXPECT_EQ(Model->Changes.back().StartRunIndex, 0);
  EXPECT_EQ(Model->Changes.back().EndRunIndex, MaxInt);

  TTestProperties source(Part, Cache.get());
  source.SetIndexInitial(0);
  // The previous change already ends at MaxInt. Checking the last entry alone would pass even if
  // the copy applied nothing, so the count must grow too.
  const size_t changes = Model->Changes.size();
  Holder.BeginUpdate();
  Holder.SuppressDirectNotifications();
  Holder.CopyFromCore(source);
  Holder.ResumeDirectNotifications();
  Holder.CancelUpdate();
  ASSERT_GT(Model->Changes.size(), changes) << "answered in a batch as well";
  EXPECT_EQ(Model->Changes.back().EndRunIndex, MaxInt);

  int32_t seenEnd = -1;
  Holder.OnObtainAffectedRange().Add([&](void*, TdxObtainAffectedRangeEventArgs& AArgs) {
    // The handler finds the whole document range already filled in, and the 9 it writes is what
    // the model receives.
    seenEnd = AArgs.End();
    AArgs.SetEnd(9);
  });
  Holder.SetSize(12);
  EXPECT_EQ(seenEnd, MaxInt);
  EXPECT_EQ(Model->Changes.back().EndRunIndex, 9);
}

// The event's handlers are kept beside the holders: each holder raises its
// own, and a holder made where a subscribed one was destroyed starts with
// none (a stale handler would answer ranges for a holder it never saw).
TEST_F(HolderTest, AffectedRangeHandlersBelongToTheirHolderAlone) {
  // Without a listener the holders have to raise their events, which is what this test counts.
  Holder.Listener = nullptr;
  TTestProperties other(Part, Cache.get());
  int holderCalls = 0;
  int otherCalls = 0;
  Holder.OnObtainAffectedRange().Add(
      [&](void*, TdxObtainAffectedRangeEventArgs&) { ++holderCalls; });
  other.OnObtainAffectedRange().Add([&](void*, TdxObtainAffectedRangeEventArgs&) { ++otherCalls; });
  Holder.SetBold(true);
  EXPECT_EQ(holderCalls, 1);
  EXPECT_EQ(otherCalls, 0);
  other.SetSize(21);
  EXPECT_EQ(holderCalls, 1);
  EXPECT_EQ(otherCalls, 1);

  // Raw storage lets two holders live one after the other at the same address. Handlers stored
  // under that address would otherwise go unnoticed.
  alignas(TTestProperties) unsigned char room[sizeof(TTestProperties)];
  int goneCalls = 0;
  auto* gone = new (room) TTestProperties(Part, Cache.get());
  gone->OnObtainAffectedRange().Add([&](void*, TdxObtainAffectedRangeEventArgs&) { ++goneCalls; });
  // Holders made by placement new must be destroyed by hand, and this destructor has to drop the
  // handlers of the holder. The same applies to fresh at the end of the test.
  gone->~TTestProperties();
  auto* fresh = new (room) TTestProperties(Part, Cache.get());
  const size_t applied = Model->ChangeActions.size();
  fresh->SetSize(22);
  // A handler left over from gone would have supplied a range here, and the model would have
  // recorded another set of actions.
  EXPECT_EQ(Model->ChangeActions.size(), applied) << "nobody reported a range";
  int freshCalls = 0;
  fresh->OnObtainAffectedRange().Add(
      [&](void*, TdxObtainAffectedRangeEventArgs&) { ++freshCalls; });
  fresh->SetSize(23);
  EXPECT_EQ(goneCalls, 0);
  EXPECT_EQ(freshCalls, 1);
  fresh->~TTestProperties();
}

// Guards against a failing change leaving the model inside an update or the
// owner without its changed hook.
TEST_F(HolderTest, AFailingChangeStillClosesTheModelUpdate) {
  Listener.Raise = true;
  EXPECT_THROW(Holder.SetBold(true), EAbort);
  // The closing hook runs even though the listener threw, so an owner that prepared itself in the
  // changing hook gets its counterpart.
  EXPECT_EQ(Holder.Log.back(), "changed");
  EXPECT_FALSE(Model->IsUpdateLocked());

  // A failing batch end frees the batch: later batches work.
  Holder.BeginUpdate();
  Holder.SetSize(12);
  EXPECT_THROW(Holder.EndUpdate(), EAbort);
  EXPECT_EQ(Holder.BatchUpdateHelper(), nullptr);
  EXPECT_FALSE(Model->IsUpdateLocked());
  // With the listener quiet again, the next batch must start from a clean state and end normally
  // with size 13.
  Listener.Raise = false;
  Holder.BeginUpdate();
  Holder.SetSize(13);
  Holder.EndUpdate();
  EXPECT_EQ(Holder.Info()->Info()->Size, 13);
}

// An end, cancel or resume without a matching begin finds no batch and returns. It neither raises
// nor leaves a helper behind.
TEST_F(HolderTest, UnmatchedEndsAreIgnored) {
  Holder.EndUpdate();
  Holder.CancelUpdate();
  Holder.EndInit();
  Holder.ResumeDirectNotifications();
  EXPECT_EQ(Holder.BatchUpdateHelper(), nullptr);
  EXPECT_EQ(Holder.Index(), 0);
}

TEST_F(HolderTest, ReplaceInfoInterns) {
  TTestFormatting value(Part, Model.get(), TTestInfo(18, false), Used({TTestOption::Size}));
  // The result tells whether the index moved: true for the new value, false when the same value is
  // given again.
  EXPECT_TRUE(Holder.ReplaceInfo(&value, SizeActions));
  EXPECT_FALSE(Holder.ReplaceInfo(&value, SizeActions)) << "the index stays";
  Holder.BeginUpdate();
  TTestFormatting other(Part, Model.get(), TTestInfo(19, false));
  // A refused call does not reach the working copy either, and the size is still 18 after the
  // batch. Callers have to check the result inside a batch.
  EXPECT_FALSE(Holder.ReplaceInfo(&other, SizeActions)) << "inside a batch nothing happens";
  Holder.CancelUpdate();
  EXPECT_EQ(Holder.Info()->Info()->Size, 18);
  EXPECT_THROW(Holder.ReplaceInfo(nullptr, SizeActions), EArgumentNilException);
}

} // namespace
} // namespace zendrel::test
