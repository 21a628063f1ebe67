/*
 * Drives a position anchor, an interval and an interval collection with hand-made structure
 * reports and checks the coordinates, change flags and remembered ids that result. A table of
 * cases holds the rules; one test plays it against a bare anchor, another against both boundaries
 * of an interval reached through its collection. The reports only announce a change and leave the
 * piece table alone, so a case that needs the layout after the change has to build that layout
 * first. Later tests cover the boundary setters, containment, the order and events of the
 * collection, its binary search, and the routines that forward reports to a listener or a relay.
 */
#include "engine/model/DocumentInterval.h"

#include <gtest/gtest.h>

#include "engine/model/DocumentModelPosition.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/model/TestPieceTable.h"

namespace zendrel {
namespace {

using Listener = IdxDocumentModelStructureChangedListener;
using Call = std::function<void(Listener&, TdxCustomPieceTable*)>;

// An interval that counts the changes it is told about.
class TestInterval : public TdxChangeableDocumentInterval {
public:
  using TdxChangeableDocumentInterval::TdxChangeableDocumentInterval;
  // Public so that a test can set it back to 0 and then count the notifications of a single step.
  int ChangedCount = 0;

protected:
  // One call stands for one notification, however many boundaries moved, which is what lets the
  // tests tell one report from two.
  void OnChangedCore() override { ++ChangedCount; }
};

// Log position, paragraph, run, run start.
struct Coords {
  int32_t L, P, R, S;
  // Compares all four numbers, so a position with the right log position but a stale run or
  // paragraph still fails a test.
  friend bool operator==(const Coords&, const Coords&) = default;
};

Coords IntervalCoordsOf(const TdxDocumentModelPosition& APos) {
  return {APos.LogPosition(), APos.ParagraphIndex(), APos.RunIndex(), APos.RunStartLogPosition()};
}

// Writes the four numbers as given, without looking them up in the table. Tests can therefore
// describe positions that do not fit the layout, and the caller has to keep them consistent where
// that matters.
TdxDocumentModelPosition PositionAt(TdxCustomPieceTable* ATable, const Coords& AC) {
  TdxDocumentModelPosition result(ATable);
  result.SetLogPosition(AC.L);
  result.SetParagraphIndex(AC.P);
  result.SetRunIndex(AC.R);
  result.SetRunStartLogPosition(AC.S);
  return result;
}

// A new interval of the collection with both boundaries at AC.
TestInterval* AddIntervalAt(TdxDocumentIntervalCollection& ACollection, const Coords& AC) {
  // The collection takes ownership below, so the returned raw pointer is good only while the
  // interval stays in the collection.
  auto owned = std::make_unique<TestInterval>(ACollection.PieceTable());
  TestInterval* result = owned.get();
  // The Core setters skip a position whose log position equals the present one. A new interval
  // starts at {0, 0, 0, 0}, so coordinates with L 0 and other nonzero numbers would not be stored
  // here.
  result->SetStartCore(PositionAt(ACollection.PieceTable(), AC));
  result->SetEndCore(PositionAt(ACollection.PieceTable(), AC));
  ACollection.Add(std::move(owned));
  // Placing the boundaries counts as a change too; without the reset the tests would see those
  // notifications added to the one they check.
  result->ChangedCount = 0;
  return result;
}

// GoogleTest finds this function by argument lookup and uses it to show readable coordinates when
// a comparison fails.
void PrintTo(const Coords& AC, std::ostream* AOut) {
  *AOut << "{L " << AC.L << ", P " << AC.P << ", R " << AC.R << ", S " << AC.S << "}";
}

// The run lengths of each paragraph, the last of each its mark.
using Layout = std::vector<std::vector<int32_t>>;

// Paragraph 0: runs 0 [0,4), 1 [4,9), 2 mark [9]; paragraph 1: runs 3
// [10,12), 4 [12,17), 5 mark [17]; paragraph 2: runs 6 [18,21), 7 mark [21].
const Layout Standard = {{4, 5, 1}, {2, 5, 1}, {3, 1}};
// The same after runs 3 and 4 were joined: run 3 is [10,17).
const Layout Joined = {{4, 5, 1}, {7, 1}, {3, 1}};

// The tables start without the test layout. A test that looks up log positions calls Build first,
// since the setters raise for a position outside the piece table.
class DocumentIntervalTest : public ::testing::Test {
protected:
  // Appends to what the table already holds, so a second call in the same test would lengthen the
  // text instead of replacing it.
  void Build(const Layout& ALayout) {
    for (const auto& paragraph : ALayout)
      Table->AddParagraph(paragraph);
  }

  // Goes through the looking-up setters, unlike AddIntervalAt, so paragraph and run come from the
  // layout. AEnd may lie before AStart; the boundaries are kept in the order given.
  std::unique_ptr<TestInterval> MakeInterval(int32_t AStart, int32_t AEnd) {
    auto result = std::make_unique<TestInterval>(Table);
    result->SetStart(AStart);
    result->SetEnd(AEnd);
    result->ChangedCount = 0;
    return result;
  }

  // Declared first because the two members below are initialised from it; members are also
  // destroyed in reverse order, so Other goes before the model it was built with.
  std::unique_ptr<TestDocumentModel> Model = Construct<TestDocumentModel>();
  TestPieceTable* Table = Model->MainPieceTable();
  // A second table of the same model. It shows that reports are filtered by piece table and not by
  // document model.
  std::unique_ptr<TestPieceTable> Other = Construct<TestPieceTable>(Model.get(), nullptr);
};

// ---- The anchor rules -------------------------------------------------------

struct AnchorCase {
  const char* Name;
  // Takes any listener, so the same case can be sent to an anchor directly or to a collection that
  // hands it on.
  Call Notify;
  Coords Before;
  Coords After;
  // The expected change flag, which is not the same as Before differing from After: a run removed
  // at offset 0 leaves {12, 1, 4, 12} as it is and still counts as a change.
  bool Moved;
  // The anchor's not-change ids before and after the call.
  std::vector<int32_t> Ids = {};
  // Has to be given even when the call adds nothing: a case that starts with {3, 5} and remembers
  // no new id lists {3, 5} again.
  std::vector<int32_t> IdsAfter = {};
  // The layout the table has when the report arrives, that is, after the change where the rule
  // reads run lengths. The join cases need Joined for this reason.
  const Layout* Runs = &Standard;
};

// OnParagraphInserted with the arguments the rules read.
Call ParagraphInserted(int32_t AParagraphIndex, int32_t ARunIndex, int32_t AId = 0) {
  // Captures by value, because the returned call runs long after the parameters are gone. A report
  // at the position's own run raises the paragraph index unless its id is remembered: {12, 1, 4,
  // 12} becomes {12, 2, 4, 12} for id 6 but stays for id 5 when the list is {3, 5}.
  return [=](Listener& AListener, TdxCustomPieceTable* ATable) {
    AListener.OnParagraphInserted(ATable, 0, AParagraphIndex, ARunIndex, nullptr, false,
                                  AParagraphIndex, AId);
  };
}
Call ParagraphRemoved(int32_t AParagraphIndex, int32_t AId = 0) {
  // An earlier paragraph lowers the index by one. The position's own paragraph leaves the
  // coordinates and records a nonzero id in sorted place, so id 4 turns {2, 9} into {2, 4, 9}; a
  // list that already holds 4 is unchanged.
  return [=](Listener& AListener, TdxCustomPieceTable* ATable) {
    AListener.OnParagraphRemoved(ATable, 0, AParagraphIndex, 99, AId);
  };
}
Call ParagraphMerged(int32_t AParagraphIndex, int32_t ARunIndex, int32_t AId = 0) {
  // The run index decides for the position's own paragraph: with {13, 1, 4, 12}, a merge at run 3
  // or 4 gives paragraph 0, while one at run 5 changes nothing. Paragraph 0 has no predecessor, so
  // its index stays 0 and does not become -1.
  return [=](Listener& AListener, TdxCustomPieceTable* ATable) {
    AListener.OnParagraphMerged(ATable, 0, AParagraphIndex, ARunIndex, AId);
  };
}
Call RunInserted(int32_t ARunIndex, int32_t ALength, int32_t AId = 0) {
  // The length is added to both log position and run start, and the run index grows by one: 4
  // characters inserted at run 3 take {13, 1, 4, 12} to {17, 1, 5, 16}. At the position's own run
  // a remembered id holds the position in front of the new text.
  return [=](Listener& AListener, TdxCustomPieceTable* ATable) {
    AListener.OnRunInserted(ATable, 0, ARunIndex, ALength, AId);
  };
}
Call RunRemoved(int32_t ARunIndex, int32_t ALength, int32_t AId = 0) {
  // Removing an earlier run undoes that shift: run 3 with 2 characters takes {13, 1, 4, 12} to
  // {11, 1, 3, 10}. A position inside the removed run falls back to the run start, 15 to 12, and
  // only one already at offset 0 remembers the id.
  return [=](Listener& AListener, TdxCustomPieceTable* ATable) {
    AListener.OnRunRemoved(ATable, 0, ARunIndex, ALength, AId);
  };
}
Call RunSplit(int32_t ARunIndex, int32_t ASplitOffset) {
  // A split moves no text, so the log position stays. In run 3, starting at 10, offset 2 puts the
  // border at 12: a position at 12 belongs to the new run 4 with start 12. With offset 3 the
  // border is 13 and the position at 12 stays in run 3.
  return [=](Listener& AListener, TdxCustomPieceTable* ATable) {
    AListener.OnRunSplit(ATable, 0, ARunIndex, ASplitOffset);
  };
}
Call RunJoined(int32_t AJoinedRunIndex, int32_t ATailRunLength) {
  // The length of the tail locates the old border: joined run 3 is [10,17), and with a tail of 5
  // the tail began at 12. A position in old run 4 becomes {13, 1, 3, 10}, one in run 5 only drops
  // to run 4, and one in the head stays.
  return [=](Listener& AListener, TdxCustomPieceTable* ATable) {
    AListener.OnRunJoined(ATable, 0, AJoinedRunIndex, 99, ATailRunLength);
  };
}
Call RunMerged(int32_t ARunIndex, int32_t ADelta) {
  // Adds the delta to log position and run start of positions in later runs, 13 to 18 and 12 to 17
  // for a delta of 5; the run index stays, as no run appears or goes away.
  return [=](Listener& AListener, TdxCustomPieceTable* ATable) {
    AListener.OnRunMerged(ATable, 0, ARunIndex, ADelta);
  };
}
Call RunUnmerged(int32_t ARunIndex, int32_t ADelta) {
  // The delta arrives negative and is added, not subtracted: 18 + -5 gives 13. Passing a positive
  // length here would push the position the wrong way.
  return [=](Listener& AListener, TdxCustomPieceTable* ATable) {
    AListener.OnRunUnmerged(ATable, 0, ARunIndex, ADelta);
  };
}

const std::vector<AnchorCase>& AnchorCases() {
  // Built once on first use and shared by both table-driven tests, so a rule added here is checked
  // on the anchor and, if it starts without ids, on intervals too.
  static const std::vector<AnchorCase> cases = {
      // Paragraph inserted: only the paragraph index moves.
      {"paragraph inserted before", ParagraphInserted(0, 1), {13, 1, 4, 12}, {13, 2, 4, 12}, true},
      {"paragraph inserted at an earlier run",
       ParagraphInserted(1, 3),
       {13, 1, 4, 12},
       {13, 2, 4, 12},
       true},
      {"paragraph inserted at the position's run",
       ParagraphInserted(1, 4),
       {12, 1, 4, 12},
       {12, 2, 4, 12},
       true},
      {"paragraph inserted at the run, remembered id",
       ParagraphInserted(1, 4, 5),
       {12, 1, 4, 12},
       {12, 1, 4, 12},
       false,
       {3, 5},
       {3, 5}},
      {"paragraph inserted at the run, other id",
       ParagraphInserted(1, 4, 6),
       {12, 1, 4, 12},
       {12, 2, 4, 12},
       true,
       {3, 5},
       {3, 5}},
      {"paragraph inserted after", ParagraphInserted(2, 6), {13, 1, 4, 12}, {13, 1, 4, 12}, false},
      // Paragraph removed.
      {"earlier paragraph removed", ParagraphRemoved(0, 4), {13, 1, 4, 12}, {13, 0, 4, 12}, true},
      {"own paragraph removed remembers the id",
       ParagraphRemoved(1, 4),
       {13, 1, 4, 12},
       {13, 1, 4, 12},
       false,
       {2, 9},
       {2, 4, 9}},
      {"own paragraph removed twice keeps one id",
       ParagraphRemoved(1, 4),
       {13, 1, 4, 12},
       {13, 1, 4, 12},
       false,
       {4},
       {4}},
      {"later paragraph removed", ParagraphRemoved(2, 4), {13, 1, 4, 12}, {13, 1, 4, 12}, false},
      // Paragraph merged.
      {"earlier paragraph merged", ParagraphMerged(0, 2), {19, 2, 6, 18}, {19, 1, 6, 18}, true},
      {"own paragraph merged at an earlier run",
       ParagraphMerged(1, 3),
       {13, 1, 4, 12},
       {13, 0, 4, 12},
       true},
      {"own paragraph merged at the position's run",
       ParagraphMerged(1, 4),
       {13, 1, 4, 12},
       {13, 0, 4, 12},
       true},
      {"first paragraph merged stays at 0",
       ParagraphMerged(0, 0),
       {5, 0, 1, 4},
       {5, 0, 1, 4},
       false},
      {"next paragraph merged at the position's run remembers the id",
       ParagraphMerged(1, 1, 9),
       {5, 0, 1, 4},
       {5, 0, 1, 4},
       false,
       {},
       {9}},
      {"own paragraph merged at a later run",
       ParagraphMerged(1, 5),
       {13, 1, 4, 12},
       {13, 1, 4, 12},
       false},
      // Run inserted: at the position's run the position goes behind the text.
      {"run inserted before", RunInserted(3, 4), {13, 1, 4, 12}, {17, 1, 5, 16}, true},
      {"run inserted at the position", RunInserted(4, 3), {12, 1, 4, 12}, {15, 1, 5, 15}, true},
      {"run inserted at the position, remembered id",
       RunInserted(4, 3, 5),
       {12, 1, 4, 12},
       {12, 1, 4, 12},
       false,
       {5},
       {5}},
      {"run inserted at the position, other id",
       RunInserted(4, 3, 6),
       {12, 1, 4, 12},
       {15, 1, 5, 15},
       true,
       {5},
       {5}},
      {"run inserted after", RunInserted(5, 3), {13, 1, 4, 12}, {13, 1, 4, 12}, false},
      // Run removed.
      {"run removed at offset 0 remembers the id",
       RunRemoved(4, 5, 7),
       {12, 1, 4, 12},
       {12, 1, 4, 12},
       true,
       {},
       {7}},
      {"run removed at offset 0 without history",
       RunRemoved(4, 5, 0),
       {12, 1, 4, 12},
       {12, 1, 4, 12},
       true},
      {"run removed at offset 3 goes to its start",
       RunRemoved(4, 5, 7),
       {15, 1, 4, 12},
       {12, 1, 4, 12},
       true},
      {"run removed before", RunRemoved(3, 2), {13, 1, 4, 12}, {11, 1, 3, 10}, true},
      {"run removed after", RunRemoved(5, 1), {13, 1, 4, 12}, {13, 1, 4, 12}, false},
      // Run split (the table shows the runs after the split: run 3 has 2).
      {"earlier run split", RunSplit(3, 1), {13, 1, 4, 12}, {13, 1, 5, 12}, true},
      {"run split exactly at the position", RunSplit(3, 2), {12, 1, 3, 10}, {12, 1, 4, 12}, true},
      {"run split before the position", RunSplit(3, 2), {13, 1, 3, 10}, {13, 1, 4, 12}, true},
      {"run split after the position", RunSplit(3, 3), {12, 1, 3, 10}, {12, 1, 3, 10}, false},
      {"later run split", RunSplit(5, 1), {13, 1, 4, 12}, {13, 1, 4, 12}, false},
      // Run joined (the table shows run 3 after the join: 7 characters).
      {"position in the joined tail",
       RunJoined(3, 5),
       {13, 1, 4, 12},
       {13, 1, 3, 10},
       true,
       {},
       {},
       &Joined},
      {"position after the joined runs",
       RunJoined(3, 5),
       {17, 1, 5, 17},
       {17, 1, 4, 17},
       true,
       {},
       {},
       &Joined},
      {"position in the head of the join",
       RunJoined(3, 5),
       {11, 1, 3, 10},
       {11, 1, 3, 10},
       false,
       {},
       {},
       &Joined},
      // Run merged and unmerged shift later runs.
      {"earlier run merged", RunMerged(2, 5), {13, 1, 4, 12}, {18, 1, 4, 17}, true},
      {"own run merged", RunMerged(4, 5), {13, 1, 4, 12}, {13, 1, 4, 12}, false},
      {"earlier run unmerged", RunUnmerged(2, -5), {18, 1, 4, 17}, {13, 1, 4, 12}, true},
      {"own run unmerged", RunUnmerged(4, -5), {13, 1, 4, 12}, {13, 1, 4, 12}, false},
  };
  return cases;
}

TEST_F(DocumentIntervalTest, AnchorAppliesEachStructureChange) {
  for (const AnchorCase& c : AnchorCases()) {
    SCOPED_TRACE(c.Name);
    // A fresh model for each case, since AddParagraph appends and the cases use different layouts.
    auto model = Construct<TestDocumentModel>();
    TestPieceTable* table = model->MainPieceTable();
    for (const auto& paragraph : *c.Runs)
      table->AddParagraph(paragraph);

    TdxDocumentModelPosition pos = PositionAt(table, c.Before);
    // The list is owned here and only lent to the anchor. For a case without ids the anchor gets
    // null, which makes it start a list of its own when it has something to remember.
    auto ids = std::make_unique<std::vector<int32_t>>(c.Ids);
    TdxDocumentModelPositionAnchor anchor(&pos, c.Ids.empty() ? nullptr : ids.get());
    c.Notify(anchor, table);
    // The anchor works on the position it was given a pointer to, so the caller's variable has to
    // show the new coordinates as well as the anchor's own accessor.
    EXPECT_EQ(IntervalCoordsOf(pos), c.After);
    EXPECT_EQ(IntervalCoordsOf(anchor.Position()), c.After);
    EXPECT_EQ(anchor.PositionChanged(), c.Moved);
    const std::vector<int32_t>* idsAfter = anchor.NotChangeNotificationIds();
    // A null list and an empty one mean the same to the cases, so null is compared as an empty
    // vector.
    EXPECT_EQ(idsAfter ? *idsAfter : std::vector<int32_t>{}, c.IdsAfter);
    if (!c.Ids.empty()) {
      EXPECT_EQ(idsAfter, ids.get()) << "the borrowed list is the one that grows";
    }
  }
}

// The same cases on both boundaries of an interval, reached through a
// collection.
TEST_F(DocumentIntervalTest, IntervalInCollectionFollowsEachStructureChange) {
  for (const AnchorCase& c : AnchorCases()) {
    if (!c.Ids.empty())
      continue; // an interval's ids come from earlier changes, see below
    SCOPED_TRACE(c.Name);
    auto model = Construct<TestDocumentModel>();
    TestPieceTable* table = model->MainPieceTable();
    for (const auto& paragraph : *c.Runs)
      table->AddParagraph(paragraph);

    auto collection = Construct<TdxDocumentIntervalCollection>(table);
    TestInterval* interval = AddIntervalAt(*collection, c.Before);

    c.Notify(*collection, table);
    EXPECT_EQ(IntervalCoordsOf(interval->Interval()->Start()), c.After);
    EXPECT_EQ(IntervalCoordsOf(interval->Interval()->End()), c.After);
    // Both boundaries sit at the same coordinates and move together, yet the interval must report
    // a single change, so 1 is expected and not 2.
    EXPECT_EQ(interval->ChangedCount, c.Moved ? 1 : 0);
  }
}

// Without a second argument the anchor has no list, lets any id move it, and creates the list at
// the first nonzero id.
TEST_F(DocumentIntervalTest, AnchorOwnsTheIdListItStarts) {
  TdxDocumentModelPosition pos(Table);
  TdxDocumentModelPositionAnchor anchor(&pos);
  EXPECT_TRUE(anchor.CanChangePosition(3));
  anchor.AddNotChangeNotificationId(0);
  EXPECT_EQ(anchor.NotChangeNotificationIds(), nullptr) << "0 means no history";
  // Out of order and with 5 twice on purpose: the result {2, 5, 9} shows that the list is kept
  // sorted and without duplicates.
  for (int32_t id : {5, 2, 9, 5})
    anchor.AddNotChangeNotificationId(id);
  ASSERT_NE(anchor.NotChangeNotificationIds(), nullptr);
  EXPECT_EQ(*anchor.NotChangeNotificationIds(), (std::vector<int32_t>{2, 5, 9}));
  EXPECT_FALSE(anchor.CanChangePosition(5));
  EXPECT_TRUE(anchor.CanChangePosition(6));
  // An id of 0 cannot be held back by the list, because 0 is not stored in it.
  EXPECT_TRUE(anchor.CanChangePosition(0));
  EXPECT_EQ(RaisedMessage([] { TdxDocumentModelPositionAnchor(nullptr); }),
            u"'nil' is not a valid value for 'APos'");
}

TEST_F(DocumentIntervalTest, ChangesOfAnotherPieceTableAreIgnored) {
  Build(Standard);
  // The indexes are low enough that these reports would matter if they were accepted: inserting 3
  // characters at run 0, for instance, would move the position from 13 to 16.
  std::vector<Call> calls = {ParagraphInserted(0, 0), ParagraphRemoved(0), ParagraphMerged(0, 0),
                             RunInserted(0, 3),       RunRemoved(0, 4),    RunSplit(0, 1),
                             RunJoined(0, 1),         RunMerged(0, 2),     RunUnmerged(0, -2)};
  Call fieldAndSplitCalls = [](Listener& AListener, TdxCustomPieceTable* ATable) {
    AListener.OnFieldInserted(ATable, 0);
    AListener.OnFieldRemoved(ATable, 0);
    AListener.OnBeginMultipleRunSplit(ATable);
    AListener.OnEndMultipleRunSplit(ATable);
  };
  calls.push_back(fieldAndSplitCalls);

  const Coords at{13, 1, 4, 12};
  TdxDocumentModelPosition pos = PositionAt(Table, at);
  TdxDocumentModelPositionAnchor anchor(&pos);
  auto collection = Construct<TdxDocumentIntervalCollection>(Table);
  TestInterval* interval = AddIntervalAt(*collection, at);
  // Null is tried as well, so a report without a piece table has to be ignored like one of a
  // foreign table.
  for (TdxCustomPieceTable* table : std::vector<TdxCustomPieceTable*>{Other.get(), nullptr}) {
    for (const Call& call : calls) {
      call(anchor, table);
      call(*collection, table);
      // The interval is a listener in its own right, so it has to filter by table even when no
      // collection stands in front of it.
      call(*interval, table);
    }
  }
  EXPECT_EQ(IntervalCoordsOf(pos), at);
  EXPECT_FALSE(anchor.PositionChanged());
  EXPECT_EQ(IntervalCoordsOf(interval->Interval()->Start()), at);
  EXPECT_EQ(interval->ChangedCount, 0);

  // A real change sets the flag; the field and split reports of the own
  // table, and any report of another, leave it as it was.
  RunMerged(0, 2)(anchor, Table);
  // Stops the test if the flag is not set, because the checks that follow could not show that it
  // survives.
  ASSERT_TRUE(anchor.PositionChanged());
  fieldAndSplitCalls(anchor, Table);
  // Run 5 lies behind the position's run 4, so a handler that wrote the flag before looking at the
  // table would clear it here.
  RunMerged(5, 2)(anchor, Other.get());
  EXPECT_TRUE(anchor.PositionChanged());
}

// ---- Interval boundaries and their not-change ids ---------------------------

TEST_F(DocumentIntervalTest, IntervalRemembersIdsAcrossChanges) {
  // The steps below build on each other, and changing one shifts the numbers of those after it.
  // The table keeps its 22 characters throughout, so the later coordinates, such as 24, exist only
  // in the reported changes.
  Build(Standard);
  auto collection = Construct<TdxDocumentIntervalCollection>(Table);
  // The start is at offset 0 of run 4 and the end at offset 2 of the same run; this difference
  // alone decides which of them remembers the removal.
  auto owned = MakeInterval(12, 14);
  TestInterval* interval = owned.get();
  collection->Add(std::move(owned));

  // Removing run 4: the start, at its first character, stays and remembers
  // the id; the end goes back to the start of the run.
  RunRemoved(4, 5, 7)(*collection, Table);
  EXPECT_EQ(IntervalCoordsOf(interval->Interval()->Start()), (Coords{12, 1, 4, 12}));
  EXPECT_EQ(IntervalCoordsOf(interval->Interval()->End()), (Coords{12, 1, 4, 12}));
  EXPECT_EQ(interval->ChangedCount, 1);

  // The undo re-inserts the run with the same id: the start stays in front
  // of it, the end (which remembered nothing) goes behind it.
  RunInserted(4, 5, 7)(*collection, Table);
  EXPECT_EQ(IntervalCoordsOf(interval->Interval()->Start()), (Coords{12, 1, 4, 12}));
  EXPECT_EQ(IntervalCoordsOf(interval->Interval()->End()), (Coords{17, 1, 5, 17}));

  // The ids survive a change that does not use them.
  RunSplit(6, 1)(*collection, Table);
  // The start is held by id 7 once more, while the end moves on from 17 in run 5 to 22 in run 6.
  RunInserted(4, 5, 7)(*collection, Table);
  EXPECT_EQ(interval->Start(), 12);
  // Another edit moves the start as usual.
  RunInserted(4, 2, 8)(*collection, Table);
  EXPECT_EQ(IntervalCoordsOf(interval->Interval()->Start()), (Coords{14, 1, 5, 14}));

  // Removing the boundaries' paragraph remembers its id: a paragraph
  // inserted again at the start's run (5) with that id leaves the start; the
  // end, in a later run (7), moves as usual.
  ParagraphRemoved(1, 3)(*collection, Table);
  // The earlier steps have raised the count. From 0, the 1 expected below shows that one moved
  // boundary is enough to report a change.
  interval->ChangedCount = 0;
  ParagraphInserted(1, 5, 3)(*collection, Table);
  EXPECT_EQ(IntervalCoordsOf(interval->Interval()->Start()), (Coords{14, 1, 5, 14}));
  EXPECT_EQ(IntervalCoordsOf(interval->Interval()->End()), (Coords{24, 2, 7, 24}));
  EXPECT_EQ(interval->ChangedCount, 1);
}

TEST_F(DocumentIntervalTest, SettersLookUpTheBoundaryAndReportChanges) {
  Build(Standard);
  TestInterval interval(Table);
  EXPECT_EQ(IntervalCoordsOf(interval.Interval()->Start()), (Coords{0, 0, 0, 0}));
  EXPECT_EQ(interval.PieceTable(), Table);
  EXPECT_EQ(interval.DocumentModel(), Model.get());

  // The lookup finds 13 in run 4, which covers [12,17) of paragraph 1, and fills in all four
  // numbers.
  interval.SetStart(13);
  EXPECT_EQ(IntervalCoordsOf(interval.Interval()->Start()), (Coords{13, 1, 4, 12}));
  EXPECT_EQ(interval.ChangedCount, 1);
  interval.SetStart(13);
  EXPECT_EQ(interval.ChangedCount, 1) << "same value";
  interval.SetEnd(5);
  EXPECT_EQ(IntervalCoordsOf(interval.Interval()->End()), (Coords{5, 0, 1, 4}));
  EXPECT_EQ(interval.ChangedCount, 2);

  // The end before the start.
  EXPECT_EQ(interval.Length(), 8);
  EXPECT_EQ(interval.NormalizedStart(), 5);
  EXPECT_EQ(interval.NormalizedEnd(), 13);

  // A log position outside the piece table raises and changes nothing.
  EXPECT_EQ(RaisedMessage([&] { interval.SetStart(-4); }),
            u"'-4' is not a valid value for 'logPosition'");
  EXPECT_EQ(IntervalCoordsOf(interval.Interval()->Start()), (Coords{13, 1, 4, 12}));
  EXPECT_EQ(interval.ChangedCount, 2);

  // The whole-position setters copy all four numbers, unless the log
  // position is already the boundary's.
  interval.SetStartCore(PositionAt(Table, {13, 7, 7, 7}));
  EXPECT_EQ(IntervalCoordsOf(interval.Interval()->Start()), (Coords{13, 1, 4, 12}));
  interval.SetEndCore(PositionAt(Table, {19, 2, 6, 18}));
  EXPECT_EQ(IntervalCoordsOf(interval.Interval()->End()), (Coords{19, 2, 6, 18}));
  EXPECT_EQ(interval.ChangedCount, 3);

  EXPECT_EQ(RaisedMessage([] { TestInterval(nullptr); }),
            u"'nil' is not a valid value for 'APieceTable'");
}

TEST_F(DocumentIntervalTest, ContainmentAndIntersection) {
  // The layout has 22 characters, so all bounds used here can be looked up.
  Build(Standard);
  auto a = MakeInterval(5, 10);
  auto b = MakeInterval(10, 20);
  auto reversed = MakeInterval(20, 10);
  auto inner = MakeInterval(6, 9);
  auto empty1 = MakeInterval(7, 7);
  auto empty2 = MakeInterval(7, 7);

  EXPECT_TRUE(a->Contains(5, 10));
  EXPECT_FALSE(a->Contains(4, 10));
  EXPECT_FALSE(a->Contains(5, 11));
  EXPECT_TRUE(a->Contains(inner.get()));
  EXPECT_FALSE(inner->Contains(a.get()));
  EXPECT_TRUE(reversed->Contains(b.get())) << "normalized bounds";

  // Bounds are inclusive for this test: the ranges 5 to 10 and 10 to 30 share position 10, whereas
  // 11 to 30 shares nothing.
  EXPECT_TRUE(a->IntersectsWith(10, 30)) << "touching counts";
  EXPECT_FALSE(a->IntersectsWith(11, 30));
  EXPECT_FALSE(a->IntersectsWith(0, 4));
  EXPECT_TRUE(a->IntersectsWith(b.get()));
  EXPECT_TRUE(b->IntersectsWith(a.get()));
  EXPECT_TRUE(a->IntersectsWith(reversed.get()));
  EXPECT_FALSE(inner->IntersectsWith(b.get()));

  // The stricter variant needs more than a shared bound. These two meet only at 10, so it answers
  // false where IntersectsWith answers true.
  EXPECT_FALSE(a->IntersectsWithExcludingBounds(b.get()));
  EXPECT_FALSE(a->IntersectsWithExcludingBounds(reversed.get()));
  EXPECT_TRUE(a->IntersectsWithExcludingBounds(inner.get()));
  // Empty intervals have no interior, yet two at the same position count as intersecting.
  EXPECT_TRUE(empty1->IntersectsWithExcludingBounds(empty2.get()));
  EXPECT_TRUE(a->IntersectsWithExcludingBounds(empty1.get())) << "an empty one inside";
  EXPECT_FALSE(a->IntersectsWithExcludingBounds(MakeInterval(5, 5).get())) << "on a bound";

  // A null interval gives false here and does not raise, unlike Add on the collection.
  EXPECT_FALSE(a->Contains(nullptr));
  EXPECT_FALSE(a->IntersectsWith(nullptr));
  EXPECT_FALSE(a->IntersectsWithExcludingBounds(nullptr));
}

// ---- The collection ---------------------------------------------------------

TEST_F(DocumentIntervalTest, CollectionKeepsAddOrderAndRaisesEvents) {
  Build(Standard);
  auto collection = Construct<TdxDocumentIntervalCollection>(Table);
  std::vector<String> events;
  void* sender = nullptr;
  collection->Inserted().Add([&](void* ASender, TdxDocumentIntervalEventArgs& AArgs) {
    sender = ASender;
    events.push_back(u"+" + IntToStr(AArgs.Index()));
  });
  collection->Removed().Add([&](void*, TdxDocumentIntervalEventArgs& AArgs) {
    events.push_back(u"-" + IntToStr(AArgs.Index()));
  });

  auto add = [&](int32_t AStart, int32_t AEnd) {
    auto owned = MakeInterval(AStart, AEnd);
    TdxDocumentInterval* result = owned.get();
    int32_t index = collection->Add(std::move(owned));
    // Add returns the place it chose, which depends on the order and need not be the end of the
    // list.
    EXPECT_EQ(index, collection->IndexOf(result));
    return result;
  };
  TdxDocumentInterval* late = add(12, 14);
  TdxDocumentInterval* equal1 = add(10, 20);
  TdxDocumentInterval* early = add(3, 4);
  TdxDocumentInterval* equal2 = add(10, 20);
  // Equal starts are ordered by the end, so 10 to 15 goes in front of the intervals 10 to 20
  // although it is added later.
  TdxDocumentInterval* shorter = add(10, 15);
  // Equal to two: goes after both. Raw starts are compared: 11 > 10.
  TdxDocumentInterval* equal3 = add(10, 20);
  TdxDocumentInterval* reversed = add(11, 2);

  std::vector<TdxDocumentInterval*> order;
  collection->ForEach([&](TdxDocumentInterval* AItem) { order.push_back(AItem); });
  EXPECT_EQ(order, (std::vector<TdxDocumentInterval*>{early, shorter, equal1, equal2, equal3,
                                                      reversed, late}));
  // Each number is the index at the time of adding. The second 10 to 20 finds early, equal1 and
  // late in the list and goes to 2; shorter then goes to 1, equal3 behind both its equals to 4,
  // and reversed, with start 11, to 5.
  EXPECT_EQ(events, (std::vector<String>{u"+0", u"+0", u"+0", u"+2", u"+1", u"+4", u"+5"}));
  EXPECT_EQ(sender, static_cast<void*>(collection.get()));

  // Delete without ownership hands the interval back; the event carries the
  // index only.
  events.clear();
  std::unique_ptr<TdxDocumentInterval> handedBack = collection->Delete(1, false);
  EXPECT_EQ(handedBack.get(), shorter);
  // With ownership the collection disposes of the interval and returns null, so early must not be
  // used from here on. The index 0 refers to the list after the first delete.
  EXPECT_EQ(collection->Delete(0, true), nullptr);
  EXPECT_EQ(events, (std::vector<String>{u"-1", u"-0"}));
  EXPECT_EQ(collection->Count(), 5);
  EXPECT_EQ(collection->GetItem(0), equal1);
  // The pointer is still valid because handedBack owns the interval; it is just no longer found.
  EXPECT_EQ(collection->IndexOf(shorter), -1);

  // Insert places without an ordering check.
  collection->Insert(0, std::move(handedBack));
  EXPECT_EQ(collection->GetItem(0), shorter);
  EXPECT_EQ(events.back(), u"+0");

  // After the insert there are six items, so 6 is the first index out of range.
  const String outOfRange = u"List index out of bounds (6)";
  EXPECT_THROW(collection->GetItem(6), EListError);
  try {
    collection->Delete(6, true);
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), outOfRange);
  }
  // The list was cleared before the two deletes, so the three entries are those deletes and the
  // one insert.
  EXPECT_EQ(events.size(), 3u) << "a failed delete raises no event";
  EXPECT_EQ(RaisedMessage([&] { collection->Add(nullptr); }),
            u"'nil' is not a valid value for 'AValue'");
  EXPECT_EQ(collection->Count(), 6);
}

TEST_F(DocumentIntervalTest, BinarySearchGivesTheComplementOfTheInsertionIndex) {
  Build(Standard);
  auto collection = Construct<TdxDocumentIntervalCollection>(Table);
  // An empty collection gives the complement of 0, which is -1; the complement keeps "insert at 0"
  // apart from "found at 0".
  EXPECT_EQ(collection->BinarySearch([](const TdxDocumentInterval*) { return 0; }), ~0);
  for (int32_t start : {2, 6, 11, 15})
    collection->Add(MakeInterval(start, start + 1));
  auto byStart = [](int32_t AKey) {
    // The sign steers the search: negative means the item lies before the key, positive behind it,
    // and 0 is a hit. The items must already be ordered by the same key, which holds because they
    // were placed by start.
    return [AKey](const TdxDocumentInterval* AItem) { return AItem->Start() - AKey; };
  };
  EXPECT_EQ(collection->BinarySearch(byStart(11)), 2);
  EXPECT_EQ(collection->BinarySearch(byStart(2)), 0);
  // Start 7 belongs between 6 at index 1 and 11 at index 2, so the result is ~2, that is -3.
  // Applying ~ again gives the index to insert at.
  EXPECT_EQ(collection->BinarySearch(byStart(7)), ~2);
  EXPECT_EQ(collection->BinarySearch(byStart(1)), ~0);
  // A key behind all items gives the complement of the count, so inserting there appends.
  EXPECT_EQ(collection->BinarySearch(byStart(20)), ~4);
}

// ---- Forwarding routines ----------------------------------------------------

// Writes every call it gets, with its arguments.
class RecordingListener : public NonCountedObject, public Listener {
public:
  std::vector<std::string> Calls;

  void OnParagraphInserted(TdxCustomPieceTable*, int32_t AArg, int32_t B, int32_t C,
                           TdxTableCell* D, bool E, int32_t F, int32_t G) override {
    // The cell pointer is written as 1 or 0 and the flag likewise, since addresses would differ
    // from run to run. The piece table is left out of the record, so a test on the records cannot
    // tell which table was reported.
    Record("ParagraphInserted", {AArg, B, C, D ? 1 : 0, E, F, G});
  }
  void OnParagraphRemoved(TdxCustomPieceTable*, int32_t AArg, int32_t B, int32_t C,
                          int32_t D) override {
    Record("ParagraphRemoved", {AArg, B, C, D});
  }
  void OnParagraphMerged(TdxCustomPieceTable*, int32_t AArg, int32_t B, int32_t C,
                         int32_t D) override {
    Record("ParagraphMerged", {AArg, B, C, D});
  }
  void OnRunInserted(TdxCustomPieceTable*, int32_t AArg, int32_t B, int32_t C, int32_t D) override {
    Record("RunInserted", {AArg, B, C, D});
  }
  void OnRunRemoved(TdxCustomPieceTable*, int32_t AArg, int32_t B, int32_t C, int32_t D) override {
    Record("RunRemoved", {AArg, B, C, D});
  }
  void OnRunSplit(TdxCustomPieceTable*, int32_t AArg, int32_t B, int32_t C) override {
    Record("RunSplit", {AArg, B, C});
  }
  void OnRunJoined(TdxCustomPieceTable*, int32_t AArg, int32_t B, int32_t C, int32_t D) override {
    Record("RunJoined", {AArg, B, C, D});
  }
  void OnRunMerged(TdxCustomPieceTable*, int32_t AArg, int32_t B, int32_t C) override {
    Record("RunMerged", {AArg, B, C});
  }
  void OnRunUnmerged(TdxCustomPieceTable*, int32_t AArg, int32_t B, int32_t C) override {
    Record("RunUnmerged", {AArg, B, C});
  }
  void OnFieldRemoved(TdxCustomPieceTable*, int32_t AArg) override {
    Record("FieldRemoved", {AArg});
  }
  void OnFieldInserted(TdxCustomPieceTable*, int32_t AArg) override {
    Record("FieldInserted", {AArg});
  }
  void OnBeginMultipleRunSplit(TdxCustomPieceTable*) override { Record("BeginSplit", {}); }
  void OnEndMultipleRunSplit(TdxCustomPieceTable*) override { Record("EndSplit", {}); }

private:
  // Joins name and arguments with single spaces, as in "RunSplit 1 2 3". The expected lists
  // further down have to match this text exactly.
  void Record(const char* AName, std::initializer_list<int32_t> AArgs) {
    std::string text = AName;
    for (int32_t arg : AArgs)
      text += " " + std::to_string(arg);
    Calls.push_back(text);
  }
};

// Every report once, through the Notify routines, with distinct arguments.
void NotifyEveryReport(Listener* AListener, TdxCustomPieceTable* ATable) {
  // Gives "ParagraphInserted 1 2 3 0 1 4 5": the null cell becomes 0 and true becomes 1. Differing
  // numbers make swapped arguments show up.
  NotifyParagraphInserted(AListener, ATable, 1, 2, 3, nullptr, true, 4, 5);
  NotifyParagraphRemoved(AListener, ATable, 1, 2, 3, 4);
  NotifyParagraphMerged(AListener, ATable, 1, 2, 3, 4);
  NotifyRunInserted(AListener, ATable, 1, 2, 3, 4);
  NotifyRunRemoved(AListener, ATable, 1, 2, 3, 4);
  NotifyRunSplit(AListener, ATable, 1, 2, 3);
  NotifyRunJoined(AListener, ATable, 1, 2, 3, 4);
  NotifyRunMerged(AListener, ATable, 1, 2, 3);
  // Negative, to show that the sign of the delta passes through unchanged.
  NotifyRunUnmerged(AListener, ATable, 1, 2, -3);
  NotifyFieldRemoved(AListener, ATable, 1);
  NotifyFieldInserted(AListener, ATable, 2);
  NotifyBeginMultipleRunSplit(AListener, ATable);
  NotifyEndMultipleRunSplit(AListener, ATable);
}

// What RecordingListener writes for the paragraph and run reports of
// NotifyEveryReport, and then for the others.
const std::vector<std::string> TextMovingRecords = {"ParagraphInserted 1 2 3 0 1 4 5",
                                                    "ParagraphRemoved 1 2 3 4",
                                                    "ParagraphMerged 1 2 3 4",
                                                    "RunInserted 1 2 3 4",
                                                    "RunRemoved 1 2 3 4",
                                                    "RunSplit 1 2 3",
                                                    "RunJoined 1 2 3 4",
                                                    "RunMerged 1 2 3",
                                                    "RunUnmerged 1 2 -3"};
// Kept apart from the first list because a relay passes on only that one, while the Notify
// routines deliver both. The order has to follow the calls in NotifyEveryReport.
const std::vector<std::string> TextKeepingRecords = {"FieldRemoved 1", "FieldInserted 2",
                                                     "BeginSplit", "EndSplit"};

TEST_F(DocumentIntervalTest, NotifyRoutinesForwardTheArgumentsUnchanged) {
  RecordingListener l;
  NotifyEveryReport(&l, Table);
  std::vector<std::string> expected = TextMovingRecords;
  expected.insert(expected.end(), TextKeepingRecords.begin(), TextKeepingRecords.end());
  EXPECT_EQ(l.Calls, expected);
  EXPECT_EQ(RaisedMessage([&] { NotifyRunSplit(nullptr, Table, 0, 0, 1); }),
            u"'nil' is not a valid value for 'AListener'");
}

// Passes the reports of one piece table to a recorder.
class RecordingRelay : public NonCountedObject, public TdxStructureReportRelay {
public:
  // Compared by address. It has to be set before reports are sent; while it is null, reports of a
  // real table are refused.
  TdxCustomPieceTable* Own = nullptr;
  RecordingListener Recorder;

protected:
  bool AcceptsReportsOf(const TdxCustomPieceTable* APieceTable) const override {
    return APieceTable == Own;
  }
  // The call already carries its report's arguments, so it only needs a listener to run on; the
  // same object could be run on several.
  void PassOn(const TdxStructureChangedListenerCall& ACall) override { ACall(Recorder); }
};

// Guards the relay's handlers, which are expanded from the list of reports:
// a report of the wrong kind passed on, or one passed on for a piece table the
// owner does not accept.
TEST_F(DocumentIntervalTest, RelayPassesOnTheTextMovingReportsOfAcceptedPieceTablesUnchanged) {
  RecordingRelay relay;
  relay.Own = Table;
  // The foreign table comes first, while the recorder is still empty, so anything recorded by then
  // was let through wrongly.
  NotifyEveryReport(&relay, Other.get());
  EXPECT_TRUE(relay.Recorder.Calls.empty());
  NotifyEveryReport(&relay, Table);
  // Comparing the whole list checks arguments and order, and also that the field and
  // multiple-split reports are held back even for the accepted table.
  EXPECT_EQ(relay.Recorder.Calls, TextMovingRecords);
}

} // namespace
} // namespace zendrel
