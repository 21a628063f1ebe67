#include "engine/model/Bookmark.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/BookmarkHistoryItems.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/IntervalBoundaryExporter.h"
#include "engine/model/RangePermission.h"
#include "engine/model/RangePermissionEdits.h"
#include "engine/model/VisitableDocumentIntervalBoundary.h"
#include "engine/options/DisplayOptions.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/engine/model/DocumentModelTestSupport.h"

namespace zendrel::test {
namespace {

using TRange = std::pair<int32_t, int32_t>;

TRange RangeOf(const TdxDocumentInterval* AInterval) {
  return {AInterval->Start(), AInterval->End()};
}

// "ab" "cd" ¶ | "ef" ¶: log positions 0..4 and 5..7, runs 0..2 and 3..4.
class BookmarkTest : public ::testing::Test {
protected:
  // A new model each time: table cases start afresh.
  void SetUp() override {
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Main()->Clear();
    AppendTestParagraph(*Main(), {u"ab", u"cd"});
    AppendTestParagraph(*Main(), {u"ef"});
  }

  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxBookmarkCollection* Bookmarks() const { return Main()->Bookmarks(); }
  TdxDocumentHistory* History() const { return Model->History(); }

  std::unique_ptr<TdxDocumentModel> Model;
};

// Text typed at a bookmark's first character joins it; text typed right
// after its last character stays outside; a zero-length bookmark stays
// in front of the text.
TEST_F(BookmarkTest, TypedTextJoinsAtTheStartAndStaysOutsideAtTheEnd) {
  struct TCase {
    TRange Bookmark;
    int32_t At;
    TRange Expected;
  };
  const TCase cases[] = {
      {{2, 4}, 2, {2, 5}}, // at the start, a run start
      {{2, 4}, 4, {2, 4}}, // right after the end
      {{2, 4}, 3, {2, 5}}, // inside
      {{2, 4}, 0, {3, 5}}, // before
      {{2, 4}, 5, {2, 4}}, // after
      {{1, 3}, 1, {1, 4}}, // at a start inside a run
      {{1, 3}, 3, {1, 3}}, // at an end inside a run
      {{2, 2}, 2, {2, 2}}, // empty
  };
  for (const TCase& c : cases) {
    SetUp();
    TdxBookmark* bookmark =
        Main()->CreateBookmark(c.Bookmark.first, c.Bookmark.second - c.Bookmark.first, u"b");
    Main()->InsertText(c.At, u"x", false);
    EXPECT_EQ(RangeOf(bookmark), c.Expected)
        << c.Bookmark.first << ".." << c.Bookmark.second << " typing at " << c.At;
  }
}

// A run removal pulls an end that sat right behind the run back to the
// run's start, and the undo puts it behind the restored run again; a start
// inside a deleted run goes to where the run began and comes back.
TEST_F(BookmarkTest, DeletedRunsMoveBoundariesAndUndoPutsThemBack) {
  struct TCase {
    TRange Bookmark;
    int32_t RunIndex, RunCount;
    TRange AfterDeletion;
  };
  const TCase cases[] = {
      {{0, 4}, 1, 1, {0, 2}}, // the end right after the removed run
      {{3, 6}, 1, 1, {2, 4}}, // the start inside the removed run, the end beyond
      {{1, 3}, 0, 2, {0, 0}}, // both ends inside the removed runs
      {{2, 4}, 1, 1, {2, 2}}, // exactly the removed run
  };
  for (const TCase& c : cases) {
    SetUp();
    TdxBookmark* bookmark =
        Main()->CreateBookmark(c.Bookmark.first, c.Bookmark.second - c.Bookmark.first, u"b");
    const std::string before = DumpModel(*Model);
    Model->UnsafeEditor()->DeleteRuns(Main(), c.RunIndex, c.RunCount);
    EXPECT_EQ(RangeOf(bookmark), c.AfterDeletion) << c.Bookmark.first << ".." << c.Bookmark.second;
    const std::string after = DumpModel(*Model);
    History()->Undo();
    EXPECT_EQ(RangeOf(bookmark), c.Bookmark);
    EXPECT_EQ(DumpModel(*Model), before);
    History()->Redo();
    EXPECT_EQ(DumpModel(*Model), after);
    History()->Undo();
    EXPECT_EQ(RangeOf(bookmark), c.Bookmark);
  }
}

// The deletion records only the boundaries that lay in the deleted runs.
TEST_F(BookmarkTest, DeletedRunsRecordOnlyTheBoundariesTheyHeld) {
  TdxBookmark* bookmark = Main()->CreateBookmark(3, 3, u"b");
  auto item = std::make_unique<TdxTextRunsDeletedHistoryItem>(Main());
  item->SetParagraphIndex(0);
  item->SetRunIndex(1);
  item->SetDeletedRunCount(1);
  TdxTextRunsDeletedHistoryItem* deletion = item.get();
  AddAndExecute(History(), std::move(item));
  ASSERT_EQ(deletion->AffectedBookmarks()->Count(), 1);
  const TdxBookmarkInfo* info = (*deletion->AffectedBookmarks())[0];
  EXPECT_EQ(info->Bookmark(), bookmark);
  EXPECT_EQ(info->StartPosition().LogPosition(), 3);
  EXPECT_FALSE(info->EndPosition().IsValid());
  EXPECT_EQ(deletion->AffectedRangePermissions()->Count(), 0);
  History()->Undo();
  EXPECT_EQ(RangeOf(bookmark), TRange(3, 6));
}

TEST_F(BookmarkTest, NamesDecideWhatIsHiddenAndValid) {
  struct TCase {
    String Name;
    bool Hidden, Valid;
  };
  const TCase cases[] = {
      {u"", true, true},      {u"_", true, false},
      {u"_a", true, false},   {u"a_1", false, true},
      {u"1a", false, false},  {u"a-b", false, false},
      {u" a1 ", false, true}, {u"\u00e9t\u00e9", false, true},
      {u"a b", false, false},
  };
  for (const TCase& c : cases) {
    TdxBookmark bookmark(Main(), 0, 1);
    bookmark.SetName(c.Name);
    EXPECT_EQ(bookmark.IsHidden(), c.Hidden) << ToUtf8(c.Name);
    EXPECT_EQ(TdxBookmark::IsNameValid(c.Name), c.Valid) << ToUtf8(c.Name);
  }
}

TEST_F(BookmarkTest, NameResolutionIgnoresLetterCaseAndCanBeSwitchedOff) {
  Main()->CreateBookmark(0, 1, u"Name");
  Main()->CreateBookmark(1, 1, u"name_1");
  Model->BookmarkOptions()->SetAllowNameResolution(true);
  EXPECT_EQ(Main()->ValidateBookmarkName(u"Name"), u"Name_2");
  EXPECT_EQ(Main()->ValidateBookmarkName(u"Other"), u"Other");
  EXPECT_EQ(Main()->CreateBookmark(2, 1, u"Chapter")->Name(), u"Chapter");
  EXPECT_EQ(Main()->CreateBookmark(0, 2, u"Chapter")->Name(), u"Chapter_1");

  Model->BookmarkOptions()->SetAllowNameResolution(false);
  EXPECT_EQ(Main()->ValidateBookmarkName(u"Name"), u"Name");
  TdxBookmark* first = Main()->CreateBookmark(5, 1, u"Twice");
  Main()->CreateBookmark(0, 1, u"Twice");
  // The second lies first in the collection.
  EXPECT_NE(Bookmarks()->FindByName(u"Twice"), first);
  EXPECT_EQ(Bookmarks()->FindByName(u"Twice")->Start(), 0);
  EXPECT_EQ(Bookmarks()->FindByName(u"twice"), nullptr);
}

// Names are looked up through an index of the collection: it follows new,
// deleted and renamed bookmarks and their undo and redo; of two bookmarks of
// one name the first in the collection is found, and then the other alone.
TEST_F(BookmarkTest, FindByNameFollowsTheCollection) {
  Model->BookmarkOptions()->SetAllowNameResolution(false);
  TdxBookmark* later = Main()->CreateBookmark(4, 1, u"twice");
  TdxBookmark* earlier = Main()->CreateBookmark(0, 1, u"twice");
  TdxBookmark* other = Main()->CreateBookmark(2, 1, u"other");
  EXPECT_EQ(Bookmarks()->FindByName(u"twice"), earlier);
  Main()->DeleteBookmark(Bookmarks()->IndexOf(earlier));
  EXPECT_EQ(Bookmarks()->FindByName(u"twice"), later);
  History()->Undo();
  EXPECT_EQ(Bookmarks()->FindByName(u"twice"), earlier);
  History()->Redo();
  EXPECT_EQ(Bookmarks()->FindByName(u"twice"), later);

  other->SetName(u"renamed");
  EXPECT_EQ(Bookmarks()->FindByName(u"other"), nullptr);
  EXPECT_EQ(Bookmarks()->FindByName(u"renamed"), other);
  // Out of the collection a bookmark is not found, nor does its new name
  // reach the index.
  History()->Undo(); // the deletion of "twice"
  History()->Undo(); // "other" is created no more
  EXPECT_EQ(Bookmarks()->FindByName(u"renamed"), nullptr);
  other->SetName(u"gone");
  EXPECT_EQ(Bookmarks()->FindByName(u"gone"), nullptr);
  History()->Redo();
  EXPECT_EQ(Bookmarks()->FindByName(u"gone"), other);
  // A name too long to be held inside the string is moved when it changes.
  const String longName = u"a name long enough to be held apart from its string";
  other->SetName(longName);
  EXPECT_EQ(Bookmarks()->FindByName(longName), other);
  other->SetName(longName + u" and longer still, so that it moves again");
  EXPECT_EQ(Bookmarks()->FindByName(longName), nullptr);
  EXPECT_EQ(Bookmarks()->FindByName(longName + u" and longer still, so that it moves again"),
            other);
  Bookmarks()->Clear();
  EXPECT_EQ(Bookmarks()->FindByName(u"twice"), nullptr);
  // After a clear the index is made again from the bookmarks then held,
  // names given before the first search included.
  TdxBookmark* again = Main()->CreateBookmark(1, 1, u"again");
  TdxBookmark* renamedEarly = Main()->CreateBookmark(2, 1, u"early");
  renamedEarly->SetName(longName);
  EXPECT_EQ(Bookmarks()->FindByName(u"again"), again);
  EXPECT_EQ(Bookmarks()->FindByName(longName), renamedEarly);
  EXPECT_EQ(Bookmarks()->FindByName(u"early"), nullptr);
}

TEST_F(BookmarkTest, ListsLeaveOutHiddenAndPartialBookmarks) {
  Main()->CreateBookmark(0, 2, u"a");
  Main()->CreateBookmark(1, 3, u"_toc");
  Main()->CreateBookmark(3, 1, u"");
  auto names = [](const std::vector<TdxBookmark*>& AList) {
    std::vector<String> result;
    for (TdxBookmark* bookmark : AList)
      result.push_back(bookmark->Name());
    return result;
  };
  EXPECT_EQ(names(Main()->GetBookmarks(false)), std::vector<String>{u"a"});
  EXPECT_EQ(names(Main()->GetBookmarks(true)), (std::vector<String>{u"a", u"_toc", u""}));
  // Entirely inside [1, 4): "_toc" [1, 4) and "" [3, 4), not "a" [0, 2).
  EXPECT_EQ(Main()->GetEntireBookmarks(1, 3).size(), 2u);
  EXPECT_EQ(Main()->GetEntireBookmarks(0, 3).size(), 1u);
}

// Creation and deletion are undo steps that replay to equal snapshots;
// the deleted object comes back at its index.
TEST_F(BookmarkTest, CreateAndDeleteUndoAndRedo) {
  const std::string empty = DumpModel(*Model);
  Main()->CreateBookmark(1, 2, u"one");
  TdxBookmark* two = Main()->CreateBookmark(3, 9, u"two");
  EXPECT_EQ(RangeOf(two), TRange(3, 7)) << "clamped to the document end";
  const std::string created = DumpModel(*Model);
  Main()->DeleteBookmark(0);
  EXPECT_EQ(Bookmarks()->Count(), 1);
  History()->Undo();
  EXPECT_EQ(DumpModel(*Model), created);
  History()->Undo();
  History()->Undo();
  EXPECT_EQ(DumpModel(*Model), empty);
  History()->Redo();
  History()->Redo();
  EXPECT_EQ(Bookmarks()->Item(1), two);
  EXPECT_EQ(DumpModel(*Model), created);
  EXPECT_FALSE(Main()->CreateBookmark(2, 0, u"empty")->CanExpand());
  EXPECT_TRUE(two->CanExpand());
}

// An index that no longer fits the collection raises the internal error,
// and the history gives up its steps instead of reading outside the list.
TEST_F(BookmarkTest, AStaleIndexRaisesTheInternalErrorAndClearsTheHistory) {
  Main()->CreateBookmark(1, 2, u"one");
  // Behind the history's back: the step's index now lies outside the list.
  Bookmarks()->Delete(0, true);
  EXPECT_THROW(History()->Undo(), TdxInternalException);
  EXPECT_FALSE(History()->CanUndo());

  auto item = std::make_unique<TdxDeleteBookmarkHistoryItem>(Main());
  item->SetDeletedBookmarkIndex(5);
  EXPECT_THROW(item->Execute(), TdxInternalException);
}

TEST_F(BookmarkTest, BadArgumentsGiveClearErrorsAndNoUndoStep) {
  auto info = std::make_unique<TdxRangePermissionInfo>();
  struct TCase {
    std::function<void()> Action;
    String Message;
  };
  const TCase cases[] = {
      {[&] { Main()->CreateBookmark(-1, 2, u"a"); }, u"'-1' is not a valid value for 'APosition'"},
      {[&] { Main()->CreateBookmark(0, -2, u"a"); }, u"'-2' is not a valid value for 'ALength'"},
      {[&] { Main()->DeleteBookmark(0); }, u"'0' is not a valid value for 'ABookmarkIndex'"},
      {[&] { Main()->DeleteBookmarkCore(-1); }, u"'-1' is not a valid value for 'ABookmarkIndex'"},
      {[&] { Main()->ApplyDocumentPermission(-3, 2, info.get()); },
       u"'-3' is not a valid value for 'AStart'"},
      {[&] { Main()->RemoveDocumentPermission(-3, 2, info.get()); },
       u"'-3' is not a valid value for 'AStart'"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(MessageOf(c.Action), c.Message);
  EXPECT_FALSE(History()->CanUndo());
  EXPECT_EQ(Bookmarks()->Count(), 0);
}

// ---- Boundaries -------------------------------------------------------------

class RecordingExporter : public NonCountedObject, public IdxDocumentModelExporter {
public:
  std::vector<std::string> Calls;

  void DispatchRun(TdxTextRunBase*) override { Calls.push_back("run"); }
  void ExportBookmarkEnd(TdxBookmark* ABookmark) override {
    Calls.push_back("end " + ToUtf8(ABookmark->Name()));
  }
  void ExportBookmarkStart(TdxBookmark* ABookmark) override {
    Calls.push_back("start " + ToUtf8(ABookmark->Name()));
  }
  void ExportRangePermissionStart(TdxRangePermission* APermission) override {
    Calls.push_back("permission start " + ToUtf8(APermission->UserName()));
  }
  void ExportRangePermissionEnd(TdxRangePermission* APermission) override {
    Calls.push_back("permission end " + ToUtf8(APermission->UserName()));
  }
};

std::vector<std::string> Walk(TdxVisitableDocumentIntervalBoundaryIterator& AIterator) {
  RecordingExporter exporter;
  for (AIterator.Reset(); !AIterator.IsDone(); AIterator.MoveNext())
    AIterator.Current()->Export(&exporter);
  return exporter.Calls;
}

// In document order; at one position by the interval's index, a start
// before an end; hidden bookmarks only when asked; permissions after the
// bookmarks in the object iterator.
TEST_F(BookmarkTest, BoundariesWalkInDocumentOrder) {
  Main()->CreateBookmark(2, 2, u"b");
  Main()->CreateBookmark(0, 2, u"a");
  Main()->CreateBookmark(2, 0, u"z");
  Main()->CreateBookmark(1, 1, u"_hidden");
  auto visible = Construct<TdxVisitableDocumentIntervalBoundaryIterator>(Main(), false);
  EXPECT_EQ(Walk(*visible),
            (std::vector<std::string>{"start a", "end a", "start z", "end z", "start b", "end b"}));
  auto all = Construct<TdxVisitableDocumentIntervalBoundaryIterator>(Main(), true);
  EXPECT_EQ(Walk(*all).size(), 8u);

  TdxRangePermissionInfo ann;
  ann.SetUserName(u"ann");
  Main()->ApplyDocumentPermission(3, 3, &ann);
  auto objects = Construct<TdxVisitableDocumentIntervalBasedObjectBoundaryIterator>(Main(), false);
  EXPECT_EQ(Walk(*objects),
            (std::vector<std::string>{"start a", "end a", "start z", "end z", "start b",
                                      "permission start ann", "permission end ann", "end b"}));
  auto permissions = Construct<TdxRangePermissionBoundaryIterator>(Main(), true);
  EXPECT_EQ(Walk(*permissions),
            (std::vector<std::string>{"permission start ann", "permission end ann"}));
}

// Deleting a copy of a permission (as the permissions dialog does) found
// the wrong one, or none, once the lookup halved the sorted list: several
// holders share a range, and ranges share a start.
TEST_F(BookmarkTest, DeletingACopyOfAPermissionRemovesTheMatchingOne) {
  const struct {
    int32_t Start;
    int32_t End;
    const char16_t* User;
  } permissions[] = {{0, 2, u"ann"}, {1, 3, u"ann"}, {1, 3, u"bob"},
                     {1, 3, u"cid"}, {1, 4, u"bob"}, {3, 5, u"ann"}};
  for (const auto& p : permissions) {
    TdxRangePermissionInfo info;
    info.SetUserName(p.User);
    Main()->AddRangePermissionOfNewHolder(p.Start, p.End, &info);
  }
  TdxRangePermissionCollection* all = Main()->RangePermissions();
  ASSERT_EQ(all->Count(), 6);
  const auto list = [all] {
    std::vector<std::string> result;
    for (int32_t i = 0; i < all->Count(); ++i)
      result.push_back(ToUtf8(all->Item(i)->UserName()) + " " +
                       std::to_string(all->Item(i)->NormalizedStart()) + "-" +
                       std::to_string(all->Item(i)->NormalizedEnd()));
    return result;
  };
  const std::vector<std::string> before = list();
  for (int32_t i = 0; i < 6; ++i) {
    const std::unique_ptr<TdxRangePermission> copy = all->Item(i)->Clone();
    std::vector<std::string> expected = before;
    expected.erase(expected.begin() + i);
    Main()->DeleteRangePermission(copy.get());
    EXPECT_EQ(list(), expected) << "deleting a copy of item " << i;
    History()->Undo();
    EXPECT_EQ(list(), before);
  }
}

// The permissions dialog deletes the copies of thousands of permissions in
// one call that keeps the bounds of their range between deletions: it must
// take out the very permissions that deleting each copy in turn takes, in
// any order of the copies, with duplicates, ranges mixed, a copy without a
// match and a collection out of order, and be undone in one step.
TEST_F(BookmarkTest, DeletingManyCopiesRemovesWhatDeletingEachInTurnRemoves) {
  struct TCase {
    const char* Name;
    std::vector<int32_t> Copies; // indexes into the permissions as built
    bool OutOfOrder;             // a permission put first out of its place
    bool Foreign;                // a copy no permission matches comes first
  };
  const TCase cases[] = {
      {"every one last first", {6, 5, 4, 3, 2, 1, 0}, false, false},
      {"every one first to last", {0, 1, 2, 3, 4, 5, 6}, false, false},
      {"one range, last first", {4, 3, 2, 1}, false, false},
      {"ranges mixed", {5, 1, 6, 2, 0, 3}, false, false},
      {"one of two equal ones", {3}, false, false},
      {"both equal ones", {4, 3}, false, false},
      {"out of order", {4, 3, 2, 1, 0}, true, false},
      {"a copy without a match", {4, 2}, false, true},
  };
  // Holders on shared ranges: 1-3 four times (bob twice), ranges before
  // and after it.
  const struct {
    int32_t Start;
    int32_t End;
    const char16_t* User;
  } built[] = {{0, 2, u"ann"}, {1, 3, u"ann"}, {1, 3, u"bob"}, {1, 3, u"bob"},
               {1, 3, u"cid"}, {1, 4, u"bob"}, {3, 5, u"ann"}};
  for (const TCase& c : cases) {
    SetUp();
    TdxRangePermissionCollection* all = Main()->RangePermissions();
    for (const auto& p : built) {
      TdxRangePermissionInfo info;
      info.SetUserName(p.User);
      Main()->AddRangePermissionOfNewHolder(p.Start, p.End, &info);
    }
    std::vector<std::unique_ptr<TdxRangePermission>> copies;
    for (int32_t index : c.Copies)
      copies.push_back(all->Item(index)->Clone());
    const auto holder = [this](const char16_t* AUser) {
      TdxRangePermissionInfo info;
      info.SetUserName(AUser);
      return Model->Cache()->RangePermissionInfoCache()->GetItemIndex(&info);
    };
    if (c.OutOfOrder)
      all->Insert(0, std::make_unique<TdxRangePermission>(Main(), 3, 6, holder(u"dan")));
    if (c.Foreign)
      copies.insert(copies.begin(),
                    std::make_unique<TdxRangePermission>(Main(), 1, 3, holder(u"eve")));
    History()->Clear();
    std::vector<TdxRangePermission*> pointers;
    for (const auto& copy : copies)
      pointers.push_back(copy.get());
    const auto held = [all] {
      std::vector<const TdxRangePermission*> result;
      for (int32_t i = 0; i < all->Count(); ++i)
        result.push_back(all->Item(i));
      return result;
    };
    const std::vector<const TdxRangePermission*> before = held();
    Model->BeginUpdate();
    for (const TdxRangePermission* copy : pointers)
      Main()->DeleteRangePermission(copy);
    Model->EndUpdate();
    const std::vector<const TdxRangePermission*> eachInTurn = held();
    History()->Undo();
    ASSERT_EQ(held(), before) << c.Name;
    DeleteRangePermissions(Main(), pointers);
    EXPECT_EQ(held(), eachInTurn) << c.Name;
    EXPECT_EQ(all->Count(),
              int32_t(std::size(built)) + (c.OutOfOrder ? 1 : 0) - int32_t(c.Copies.size()))
        << c.Name;
    History()->Undo();
    EXPECT_EQ(held(), before) << c.Name;
  }
}

// The dialog grants a range to thousands of new holders, the later ones
// over the places in the text the first one looked up: each must stand
// where a permission made over the range on its own stands (paragraph, run
// and run start of both ends), whatever the range, and the grants are
// undone together in one step.
TEST_F(BookmarkTest, NewHoldersOfOneRangeStandWhereAPermissionOfItsOwnStands) {
  const auto places = [](const TdxRunInfo* AInterval) {
    std::vector<int32_t> result;
    for (const TdxDocumentModelPosition* position : {&AInterval->Start(), &AInterval->End()})
      for (int32_t number : {position->LogPosition(), position->ParagraphIndex(),
                             position->RunIndex(), position->RunStartLogPosition()})
        result.push_back(number);
    return result;
  };
  const TRange ranges[] = {{0, 0}, {0, 2}, {1, 3}, {2, 4}, {2, 5}, {4, 6}, {5, 8}, {3, 3}};
  for (const TRange& range : ranges) {
    SetUp();
    const std::vector<int32_t> expected =
        places(Main()->CreateRangePermission(range.first, range.second, 0)->Interval());
    std::vector<int32_t> holders;
    for (const char16_t* user : {u"ann", u"bob", u"cid"}) {
      TdxRangePermissionInfo info;
      info.SetUserName(user);
      holders.push_back(Model->Cache()->RangePermissionInfoCache()->GetItemIndex(&info));
    }
    History()->Clear();
    Model->BeginUpdate();
    TdxNewHolderRangePermissions granted(Main(), range.first, range.second);
    for (int32_t holder : holders)
      granted.Add(holder);
    EXPECT_EQ(Main()->RangePermissions()->Count(), 0) << "before Apply";
    granted.Apply();
    Model->EndUpdate();
    TdxRangePermissionCollection* all = Main()->RangePermissions();
    ASSERT_EQ(all->Count(), 3);
    for (int32_t i = 0; i < all->Count(); ++i) {
      EXPECT_EQ(places(all->Item(i)->Interval()), expected)
          << range.first << "-" << range.second << " holder " << i;
      EXPECT_EQ(all->Item(i)->PropertiesIndex(), holders[size_t(i)]);
    }
    History()->Undo();
    EXPECT_EQ(all->Count(), 0) << range.first << "-" << range.second;
  }
  // A range ending before it starts grants nothing; an index the cache
  // does not hold is refused.
  TdxNewHolderRangePermissions backwards(Main(), 3, 2);
  backwards.Add(0);
  backwards.Apply();
  EXPECT_EQ(Main()->RangePermissions()->Count(), 0);
  TdxNewHolderRangePermissions range(Main(), 1, 3);
  EXPECT_THROW(range.Add(Model->Cache()->RangePermissionInfoCache()->Count()),
               EdxRichEditException);
  EXPECT_EQ(Main()->RangePermissions()->Count(), 0);
}

// A dialog adds thousands of permissions in one pass: each must stand where
// adding them one at a time puts it, after the equal ones already there and
// those added before it, whether the new ones come in order or not, and
// where the positions of the collection have moved out of order.
TEST_F(BookmarkTest, AddingManyPermissionsPlacesEachWhereAddingThemInTurnDoes) {
  struct TCase {
    const char* Name;
    std::vector<TRange> Held;  // put in at the end, in this order
    std::vector<TRange> Added; // added in this order
  };
  const TCase cases[] = {
      {"into an empty collection", {}, {{3, 5}, {1, 2}, {3, 5}, {0, 7}}},
      {"before, among and after", {{1, 3}, {2, 4}, {5, 7}}, {{6, 7}, {0, 1}, {2, 4}, {1, 3}}},
      {"equal to held ones and to each other", {{1, 3}, {1, 3}, {2, 2}}, {{1, 3}, {2, 2}, {1, 3}}},
      {"all after the last", {{0, 1}, {1, 2}}, {{3, 4}, {5, 6}, {5, 6}}},
      {"one", {{0, 2}, {4, 6}}, {{2, 3}}},
      {"held out of order", {{4, 6}, {0, 2}, {5, 7}}, {{1, 3}, {4, 6}, {6, 7}}},
  };
  // Each permission by its own holder, so that a list shows every place.
  const auto describe = [this] {
    std::vector<std::string> result;
    TdxRangePermissionCollection* all = Main()->RangePermissions();
    for (int32_t i = 0; i < all->Count(); ++i)
      result.push_back(ToUtf8(all->Item(i)->UserName()) + " " +
                       std::to_string(all->Item(i)->Start()) + "-" +
                       std::to_string(all->Item(i)->End()));
    return result;
  };
  const auto make = [this](const TRange& ARange, const std::string& AName) {
    TdxRangePermissionInfo info;
    info.SetUserName(FromUtf8(AName));
    return std::make_unique<TdxRangePermission>(
        Main(), ARange.first, ARange.second,
        Model->Cache()->RangePermissionInfoCache()->GetItemIndex(&info));
  };
  for (const TCase& c : cases) {
    std::vector<std::string> inTurn;
    for (const bool many : {false, true}) {
      SetUp();
      TdxRangePermissionCollection* all = Main()->RangePermissions();
      for (size_t i = 0; i < c.Held.size(); ++i)
        all->Insert(all->Count(), make(c.Held[i], "held" + std::to_string(i)));
      std::vector<std::unique_ptr<TdxRangePermission>> added;
      for (size_t i = 0; i < c.Added.size(); ++i)
        added.push_back(make(c.Added[i], "new" + std::to_string(i)));
      if (many) {
        all->AddMany(std::move(added));
        EXPECT_EQ(describe(), inTurn) << c.Name;
      } else {
        for (std::unique_ptr<TdxRangePermission>& permission : added)
          all->Add(std::move(permission));
        inTurn = describe();
        ASSERT_EQ(inTurn.size(), c.Held.size() + c.Added.size()) << c.Name;
      }
    }
  }
}

// The permissions at several indexes go in one undo step, as deleting each
// from the last to the first takes them; the undo puts the very permissions
// back at their places and the redo takes them again. Indexes that do not
// fit are refused before anything changes.
TEST_F(BookmarkTest, DeletingAtManyIndexesIsOneUndoStepThatBringsTheVeryPermissionsBack) {
  const TRange built[] = {{0, 2}, {1, 3}, {1, 3}, {2, 5}, {4, 6}, {5, 7}};
  struct TCase {
    const char* Name;
    std::vector<int32_t> Indexes;
  };
  const TCase cases[] = {
      {"ascending", {0, 2, 3}},
      {"any order", {5, 1, 4}},
      {"one", {2}},
      {"every one", {3, 0, 5, 1, 4, 2}},
      {"none", {}},
  };
  const auto held = [this] {
    std::vector<const TdxRangePermission*> result;
    for (int32_t i = 0; i < Main()->RangePermissions()->Count(); ++i)
      result.push_back(Main()->RangePermissions()->Item(i));
    return result;
  };
  const auto build = [this, &built] {
    SetUp();
    for (const TRange& range : built) {
      TdxRangePermissionInfo info;
      info.SetUserName(u"user" + IntToStr(range.first * 10 + range.second));
      Main()->AddRangePermissionOfNewHolder(range.first, range.second, &info);
    }
    History()->Clear();
  };
  for (const TCase& c : cases) {
    build();
    const std::vector<const TdxRangePermission*> before = held();
    std::vector<const TdxRangePermission*> expected;
    for (int32_t i = 0; i < int32_t(before.size()); ++i)
      if (std::find(c.Indexes.begin(), c.Indexes.end(), i) == c.Indexes.end())
        expected.push_back(before[size_t(i)]);
    DeleteRangePermissionsAt(Main(), c.Indexes);
    EXPECT_EQ(held(), expected) << c.Name;
    EXPECT_EQ(History()->Count(), c.Indexes.empty() ? 0 : 1) << c.Name;
    if (c.Indexes.empty())
      continue;
    History()->Undo();
    EXPECT_EQ(held(), before) << c.Name;
    History()->Redo();
    EXPECT_EQ(held(), expected) << c.Name;
    History()->Undo();
    EXPECT_EQ(held(), before) << c.Name;
  }
  for (const std::vector<int32_t>& refused :
       {std::vector<int32_t>{1, 6}, std::vector<int32_t>{-1}, std::vector<int32_t>{2, 2}}) {
    build();
    const std::vector<const TdxRangePermission*> before = held();
    EXPECT_THROW(DeleteRangePermissionsAt(Main(), refused), EdxRichEditException);
    EXPECT_EQ(held(), before);
    EXPECT_EQ(History()->Count(), 0);
  }
}

// Many bookmarks over few positions: the sort must settle every tie.
TEST_F(BookmarkTest, ManyBoundariesComeOutStrictlyOrdered) {
  std::mt19937 random(17);
  for (int i = 0; i < 300; ++i) {
    const int32_t start = int32_t(random() % 8);
    Bookmarks()->Add(
        std::make_unique<TdxBookmark>(Main(), start, start + int32_t(random() % (8 - start))));
  }
  auto iterator = Construct<TdxVisitableDocumentIntervalBoundaryIterator>(Main(), true);
  TdxVisitableDocumentIntervalBoundaryCollection* boundaries = iterator->Boundaries();
  ASSERT_EQ(boundaries->Count(), 600);
  for (int32_t i = 1; i < boundaries->Count(); ++i)
    ASSERT_LT(TdxVisitableDocumentIntervalBoundaryIterator::TComparer((*boundaries)[i - 1],
                                                                      (*boundaries)[i]),
              0)
        << i;
}

// Bookmarks that neither nest nor overlap give their boundaries in order
// already; the others are sorted. Each boundary as its log position, then
// 's' or 'e' and the index of its bookmark in the collection.
TEST_F(BookmarkTest, BoundariesComeOutInDocumentOrder) {
  const struct {
    std::vector<TRange> Bookmarks;
    const char* Expected;
  } cases[] = {
      {{{0, 1}, {2, 3}, {5, 6}}, "0s0 1e0 2s1 3e1 5s2 6e2"},
      {{{0, 1}, {1, 2}}, "0s0 1e0 1s1 2e1"}, // touching
      {{{0, 0}, {0, 1}}, "0s0 0e0 0s1 1e1"}, // empty first
      {{{0, 4}, {1, 2}}, "0s0 1s1 2e1 4e0"}, // nested
      {{{0, 2}, {1, 3}}, "0s0 1s1 2e0 3e1"}, // overlapping
      {{{0, 1}, {2, 3}, {2, 6}, {5, 6}}, "0s0 1e0 2s1 2s2 3e1 5s3 6e2 6e3"},
  };
  for (const auto& c : cases) {
    SetUp();
    for (const auto& [start, end] : c.Bookmarks)
      Bookmarks()->Add(std::make_unique<TdxBookmark>(Main(), start, end));
    auto iterator = Construct<TdxVisitableDocumentIntervalBoundaryIterator>(Main(), true);
    TdxVisitableDocumentIntervalBoundaryCollection* boundaries = iterator->Boundaries();
    std::string actual;
    for (int32_t i = 0; i < boundaries->Count(); ++i) {
      const TdxVisitableDocumentIntervalBoundary* boundary = (*boundaries)[i];
      actual += (i ? " " : "") + std::to_string(boundary->Position().LogPosition()) +
                (boundary->Order() == TdxBookmarkBoundaryOrder::Start ? "s" : "e") +
                std::to_string(boundary->IntervalIndex());
    }
    EXPECT_EQ(actual, c.Expected);
  }
}

TEST_F(BookmarkTest, BoundarySlicesOutsideTheListAreRejected) {
  Main()->CreateBookmark(0, 1, u"a");
  auto iterator = Construct<TdxVisitableDocumentIntervalBoundaryIterator>(Main(), true);
  TdxVisitableDocumentIntervalBoundaryCollection* boundaries = iterator->Boundaries();
  auto byPosition = TdxVisitableDocumentIntervalBoundaryIterator::TComparer;
  EXPECT_EQ(MessageOf<EArgumentOutOfRangeException>([&] { boundaries->Sort(1, 2, byPosition); }),
            u"Argument out of range");
  EXPECT_THROW(boundaries->Sort(-1, 1, byPosition), EArgumentOutOfRangeException);
  EXPECT_THROW(boundaries->GetRange(2, 1), EArgumentOutOfRangeException);
  EXPECT_EQ(boundaries->GetRange(1, 1)[0]->Order(), TdxBookmarkBoundaryOrder::End);
}

// While content is loaded the boundaries keep their log positions only;
// the update after loading finds their runs.
TEST_F(BookmarkTest, LoadingDefersRunLookupUntilTheIntervalsUpdate) {
  Model->BeginUpdate();
  Model->DeferredChanges()->SetIsSetContentMode(true);
  TdxBookmark deferred(Main(), 5, 6);
  TdxBookmark forced(Main(), 5, 6, true);
  Model->DeferredChanges()->SetIsSetContentMode(false);
  Model->EndUpdate();
  EXPECT_EQ(deferred.Interval()->Start().RunIndex(), 0);
  EXPECT_EQ(forced.Interval()->Start().RunIndex(), 3);
  deferred.UpdateInterval();
  EXPECT_EQ(deferred.Interval()->Start().RunIndex(), 3);
  EXPECT_EQ(deferred.Interval()->Start().ParagraphIndex(), 1);
}

// ---- Recorded moves -----------------------------------------------------------

// Every coordinate of both boundaries.
std::array<int32_t, 8> CoordsOf(const TdxRunInfo& AInfo) {
  const TdxDocumentModelPosition& start = AInfo.Start();
  const TdxDocumentModelPosition& end = AInfo.End();
  return {
      start.LogPosition(), start.ParagraphIndex(), start.RunIndex(), start.RunStartLogPosition(),
      end.LogPosition(),   end.ParagraphIndex(),   end.RunIndex(),   end.RunStartLogPosition()};
}

std::array<int32_t, 8> CoordsOf(const TdxDocumentInterval* AInterval) {
  return CoordsOf(*AInterval->Interval());
}

// The update after loading finds the runs of many intervals at once: each
// boundary stands where the piece table places its log position, whether
// the intervals come in document order, nest, overlap, jump far ahead or
// back, or lie past the document's end; for bookmarks and permissions.
TEST_F(BookmarkTest, UpdatedIntervalsStandWhereThePieceTablePlacesThem) {
  Main()->Clear();
  for (int i = 0; i < 60; ++i) {
    if (i % 3 == 0)
      AppendTestParagraph(*Main(), {u"ab", u"cde", u"f"});
    else
      AppendTestParagraph(*Main(), {u"ghij"});
  }
  const int32_t end = Main()->DocumentEndLogPosition();
  std::mt19937 random(11);
  auto pick = [&](int32_t AFrom, int32_t ATo) {
    return std::uniform_int_distribution<int32_t>(AFrom, ATo)(random);
  };
  TdxRangePermissionInfo info;
  info.SetUserName(u"ann");
  const int32_t infoIndex = Model->Cache()->RangePermissionInfoCache()->GetItemIndex(&info);
  Model->BeginUpdate();
  Model->DeferredChanges()->SetIsSetContentMode(true);
  int32_t at = 0;
  for (int i = 0; i < 80; ++i) {
    // Mostly a little after the last one, now and then anywhere.
    at = pick(0, 5) == 0 ? pick(0, end + 3) : std::min(at + pick(0, 6), end + 3);
    const int32_t length = pick(0, 4) == 0 ? pick(0, end) : pick(0, 5);
    Bookmarks()->Add(std::make_unique<TdxBookmark>(Main(), at, at + length));
    Main()->RangePermissions()->Add(
        std::make_unique<TdxRangePermission>(Main(), at, at + length, infoIndex));
  }
  Model->DeferredChanges()->SetIsSetContentMode(false);
  Model->EndUpdate();
  Main()->UpdateIntervals();
  auto placed = [&](const TdxBookmarkBase* AInterval) {
    TdxRunInfo expected(Main());
    Main()->CalculateRunInfoStart(AInterval->Interval()->Start().LogPosition(), expected);
    Main()->CalculateRunInfoEnd(AInterval->Interval()->End().LogPosition(), expected);
    return CoordsOf(expected);
  };
  for (int32_t i = 0; i < Bookmarks()->Count(); ++i)
    EXPECT_EQ(CoordsOf(Bookmarks()->Item(i)), placed(Bookmarks()->Item(i))) << i;
  TdxRangePermissionCollection& permissions = *Main()->RangePermissions();
  for (int32_t i = 0; i < permissions.Count(); ++i)
    EXPECT_EQ(CoordsOf(permissions.Item(i)), placed(permissions.Item(i))) << i;
}

// Random reports of every kind reach the bookmark collection, which records
// moves for the boundaries after an edit, and a plain collection of equal
// bookmarks, which moves each at once. Read at random moments, between
// additions, removals, recomputed boundaries and reports sent to one
// bookmark only, every boundary stands where the plain collection put it:
// also where the reports disagree with the text (paragraph indexes out of
// step with the runs, boundaries that remembered edits).
TEST_F(BookmarkTest, RecordedMovesEqualImmediateMoves) {
  Main()->Clear();
  for (int i = 0; i < 3; ++i)
    AppendTestParagraph(*Main(), {u"ab", u"cde", u"f", u"ghij"});
  const int32_t runs = Main()->Runs()->Count();
  const int32_t end = Main()->DocumentEndLogPosition();
  auto recorded = Construct<TdxBookmarkCollection>(Main());
  auto immediate = Construct<TdxBookmarkBaseCollection>(Main());
  std::mt19937 random(5);
  auto pick = [&](int32_t AFrom, int32_t ATo) {
    return std::uniform_int_distribution<int32_t>(AFrom, ATo)(random);
  };
  auto add = [&] {
    const int32_t start = pick(0, end);
    const int32_t finish = pick(0, 3) == 0 ? start : pick(0, end);
    recorded->Add(std::make_unique<TdxBookmark>(Main(), start, finish));
    immediate->Add(std::make_unique<TdxBookmark>(Main(), start, finish));
  };
  for (int i = 0; i < 40; ++i)
    add();
  auto compare = [&](int32_t AIndex, int AStep) {
    ASSERT_EQ(CoordsOf(recorded->GetItem(AIndex)), CoordsOf(immediate->GetItem(AIndex)))
        << "bookmark " << AIndex << " at step " << AStep;
  };
  using Listener = IdxDocumentModelStructureChangedListener;
  TdxPieceTable* table = Main();
  for (int step = 0; step < 3000; ++step) {
    const int32_t paragraph = pick(-1, 5);
    const int32_t run = pick(-1, runs + 1);
    const int32_t length = pick(1, 4);
    const int32_t id = pick(0, 3);
    std::function<void(Listener&)> report;
    switch (pick(0, 8)) {
    case 0:
      report = [=](Listener& AListener) {
        AListener.OnParagraphInserted(table, 0, paragraph, run, nullptr, false, paragraph, id);
      };
      break;
    case 1:
      report = [=](Listener& AListener) {
        AListener.OnParagraphRemoved(table, 0, paragraph, run, id);
      };
      break;
    case 2:
      report = [=](Listener& AListener) {
        AListener.OnParagraphMerged(table, 0, paragraph, run, id);
      };
      break;
    case 3:
      report = [=](Listener& AListener) {
        AListener.OnRunInserted(table, paragraph, run, length, id);
      };
      break;
    case 4:
      report = [=](Listener& AListener) {
        AListener.OnRunRemoved(table, paragraph, run, length, id);
      };
      break;
    case 5: {
      // The split and join rules read the length of the run named.
      const int32_t split = pick(0, runs - 1);
      report = [=](Listener& AListener) {
        AListener.OnRunSplit(table, paragraph, split, length - 1);
      };
      break;
    }
    case 6: {
      const int32_t joined = pick(0, runs - 2);
      report = [=](Listener& AListener) {
        AListener.OnRunJoined(table, paragraph, joined, 1, length);
      };
      break;
    }
    case 7:
      report = [=](Listener& AListener) { AListener.OnRunMerged(table, paragraph, run, length); };
      break;
    default:
      report = [=](Listener& AListener) {
        AListener.OnRunUnmerged(table, paragraph, run, -length);
      };
      break;
    }
    const int32_t count = recorded->Count();
    const int32_t chosen = pick(0, count - 1);
    switch (pick(0, 39)) {
    case 0: // one bookmark hears the report alone
      report(*recorded->GetItem(chosen));
      report(*immediate->GetItem(chosen));
      break;
    case 1: { // a log position the text does not have raises in both
      auto update = [&](TdxBookmarkBaseCollection& ACollection) {
        try {
          ACollection.Item(chosen)->UpdateInterval();
          return true;
        } catch (const Exception&) {
          return false;
        }
      };
      ASSERT_EQ(update(*recorded), update(*immediate)) << step;
      break;
    }
    case 2:
      recorded->Delete(chosen, true);
      immediate->Delete(chosen, true);
      add();
      break;
    default:
      report(*recorded);
      report(*immediate);
    }
    if (pick(0, 3) == 0)
      compare(pick(0, recorded->Count() - 1), step);
    if (step % 50 == 0)
      for (int32_t i = 0; i < recorded->Count(); ++i)
        compare(i, step);
  }
  for (int32_t i = 0; i < recorded->Count(); ++i)
    compare(i, -1);
}

// Random typing, paragraph breaks, deletions, new and deleted bookmarks,
// undos and redos in two equal documents, of which the second also holds a
// bookmark of another piece table, so that its collection moves every
// boundary at once: after every step each named bookmark of the first has
// the boundaries of its namesake in the second.
TEST_F(BookmarkTest, EditsUndoAndRedoMoveRecordedBookmarksAsImmediateOnes) {
  Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  auto second = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* other = second->MainPieceTable();
  auto foreign = Construct<TdxPieceTable>(second.get(), nullptr);
  std::vector<TdxPieceTable*> tables = {Main(), other};
  for (TdxPieceTable* table : tables) {
    table->InsertPlainText(0, u"first words\rsecond line of text\rthird", false);
    table->DocumentModel()->History()->Clear();
  }
  std::mt19937 random(11);
  auto pick = [&](int32_t AFrom, int32_t ATo) {
    return std::uniform_int_distribution<int32_t>(AFrom, std::max(AFrom, ATo))(random);
  };
  auto immediateOnly = std::make_unique<TdxBookmark>(foreign.get(), 0, 0);
  immediateOnly->SetCanExpand(false);
  other->Bookmarks()->Add(std::move(immediateOnly));
  int names = 0;
  auto addBookmark = [&] {
    const int32_t start = pick(0, Main()->DocumentEndLogPosition());
    const int32_t length = pick(0, 2) == 0 ? 0 : pick(0, Main()->DocumentEndLogPosition() - start);
    const String name = u"b" + IntToStr(names++);
    for (TdxPieceTable* table : tables)
      table->CreateBookmark(start, length, name);
  };
  for (int i = 0; i < 12; ++i)
    addBookmark();
  auto compare = [&](int AStep) {
    ASSERT_EQ(Main()->Bookmarks()->Count() + 1, other->Bookmarks()->Count()) << AStep;
    for (int32_t i = 0; i < Main()->Bookmarks()->Count(); ++i) {
      TdxBookmark* bookmark = Main()->Bookmarks()->Item(i);
      TdxBookmark* namesake = other->Bookmarks()->FindByName(bookmark->Name());
      ASSERT_NE(namesake, nullptr) << AStep;
      ASSERT_EQ(CoordsOf(bookmark), CoordsOf(namesake)) << "step " << AStep;
    }
  };
  for (int step = 0; step < 400; ++step) {
    const int32_t end = Main()->DocumentEndLogPosition();
    const int action = pick(0, 11);
    if (action < 4) {
      const int32_t at = pick(0, end);
      const String text = pick(0, 3) == 0 ? String(u"\r") : String(size_t(pick(1, 3)), u'x');
      for (TdxPieceTable* table : tables) {
        table->InsertPlainText(at, text, false);
        table->DocumentModel()->ResetMerging();
      }
    } else if (action < 6) {
      const int32_t at = pick(0, end - 1);
      const int32_t length = pick(1, std::min(6, end - at));
      for (TdxPieceTable* table : tables)
        table->DeleteContent(at, length, false);
    } else if (action == 6) {
      addBookmark();
    } else if (action == 7) {
      if (Main()->Bookmarks()->Count() == 0)
        continue;
      const String name =
          Main()->Bookmarks()->Item(pick(0, Main()->Bookmarks()->Count() - 1))->Name();
      for (TdxPieceTable* table : tables)
        table->DeleteBookmark(table->Bookmarks()->IndexOf(table->Bookmarks()->FindByName(name)));
    } else if (action < 10) {
      if (!History()->CanUndo())
        continue;
      History()->Undo();
      second->History()->Undo();
    } else {
      if (!History()->CanRedo())
        continue;
      History()->Redo();
      second->History()->Redo();
    }
    compare(step);
  }
}

} // namespace
} // namespace zendrel::test
