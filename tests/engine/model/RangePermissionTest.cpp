#include "engine/model/RangePermission.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/model/BookmarkHistoryItems.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/InputPosition.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/engine/model/DocumentModelTestSupport.h"

namespace zendrel::test {
namespace {

using TPermissionRange = std::pair<int32_t, int32_t>;
using TRanges = std::vector<TPermissionRange>;

TPermissionRange PermissionRangeOf(const TdxDocumentInterval* AInterval) {
  return {AInterval->Start(), AInterval->End()};
}

std::unique_ptr<TdxRangePermissionInfo> PermissionInfo(const String& AUserName,
                                                       const String& AGroup = {}) {
  auto result = std::make_unique<TdxRangePermissionInfo>();
  result->SetUserName(AUserName);
  result->SetGroup(AGroup);
  return result;
}

// One paragraph of 40 characters and its mark at 40.
class RangePermissionTest : public ::testing::Test {
protected:
  // A new model each time: table cases start afresh.
  void SetUp() override {
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Main()->Clear();
    AppendTestParagraph(*Main(), {u"0123456789012345678901234567890123456789"});
  }

  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxRangePermissionCollection* Permissions() const { return Main()->RangePermissions(); }
  TdxDocumentHistory* History() const { return Model->History(); }

  // The ranges of one user, in document order.
  TRanges RangesOf(const String& AUserName) const {
    TRanges result;
    for (int32_t i = 0; i < Permissions()->Count(); ++i)
      if (TdxRangePermission* permission = Permissions()->Item(i);
          permission->UserName() == AUserName)
        result.emplace_back(permission->Start(), permission->End());
    std::sort(result.begin(), result.end());
    return result;
  }
  void Apply(int32_t AStart, int32_t AEnd, const String& AUser = u"ann") {
    auto info = PermissionInfo(AUser);
    Main()->ApplyDocumentPermission(AStart, AEnd, info.get());
  }
  void Remove(int32_t AStart, int32_t AEnd, const String& AUser = u"ann") {
    auto info = PermissionInfo(AUser);
    Main()->RemoveDocumentPermission(AStart, AEnd, info.get());
  }
  void Protect(const String& ACurrentUser) {
    Model->ProtectionProperties()->SetEnforceProtection(true);
    Model->ProtectionProperties()->SetProtectionType(TdxDocumentProtectionType::ReadOnly);
    Model->AuthenticationOptions()->SetUserName(ACurrentUser);
  }

  std::unique_ptr<TdxDocumentModel> Model;
};

// Applying merges touching and overlapping ranges of one user; removing
// cuts, and mere contact cuts nothing; the steps redo to equal snapshots.
TEST_F(RangePermissionTest, ApplyMergesAndRemoveCuts) {
  struct TStep {
    bool Apply;
    int32_t Start, End;
    TRanges Expected;
  };
  struct TCase {
    const char* Name;
    std::vector<TStep> Steps;
  };
  const TCase cases[] = {
      {"touching ranges merge",
       {{true, 10, 20, {{10, 20}}}, {true, 20, 30, {{10, 30}}}, {true, 15, 18, {{10, 30}}}}},
      {"a union reaches further ranges",
       {{true, 0, 5, {{0, 5}}}, {true, 8, 12, {{0, 5}, {8, 12}}}, {true, 5, 8, {{0, 12}}}}},
      {"overlap, then cut",
       {{true, 10, 20, {{10, 20}}},
        {true, 15, 30, {{10, 30}}},
        {false, 12, 18, {{10, 12}, {18, 30}}}}},
      {"cut inside", {{true, 10, 20, {{10, 20}}}, {false, 12, 14, {{10, 12}, {14, 20}}}}},
      {"cut over all", {{true, 10, 20, {{10, 20}}}, {false, 5, 25, {}}}},
      {"contact only", {{true, 10, 20, {{10, 20}}}, {false, 20, 30, {{10, 20}}}}},
      {"cut the head", {{true, 10, 20, {{10, 20}}}, {false, 5, 15, {{15, 20}}}}},
      {"beyond the end is clamped", {{true, 35, 90, {{35, 40}}}}},
      {"empty range", {{true, 7, 7, {{7, 7}}}}},
      {"reversed does nothing", {{true, 20, 10, {}}}},
  };
  for (const TCase& c : cases) {
    SetUp();
    std::vector<std::string> snapshots;
    for (const TStep& step : c.Steps) {
      if (step.Apply)
        Apply(step.Start, step.End);
      else
        Remove(step.Start, step.End);
      EXPECT_EQ(RangesOf(u"ann"), step.Expected) << c.Name;
      snapshots.push_back(DumpModel(*Model));
    }
    // Every undo gives the document of the step before, every redo that
    // of its step.
    for (size_t i = snapshots.size(); i-- > 1;) {
      History()->Undo();
      EXPECT_EQ(DumpModel(*Model), snapshots[i - 1]) << c.Name << " undo " << i;
    }
    while (History()->CanUndo())
      History()->Undo();
    while (History()->CanRedo())
      History()->Redo();
    EXPECT_EQ(DumpModel(*Model), snapshots.back()) << c.Name << " redo";
  }
}

TEST_F(RangePermissionTest, UsersAndGroupsAreKeptApart) {
  Apply(10, 20, u"ann");
  Apply(15, 25, u"bob");
  auto editors = PermissionInfo(u"ann", u"editors");
  Main()->ApplyDocumentPermission(20, 30, editors.get());
  EXPECT_EQ(RangesOf(u"ann"), (TRanges{{10, 20}, {20, 30}})) << "touching, but another group";
  Remove(10, 30, u"bob");
  EXPECT_EQ(RangesOf(u"bob"), TRanges{});
  EXPECT_EQ(RangesOf(u"ann"), (TRanges{{10, 20}, {20, 30}}));
}

// Edits can leave two ranges of one user touching: the next application
// unites them.
TEST_F(RangePermissionTest, TheNextApplicationUnitesTouchingRanges) {
  Apply(35, 36);
  const int32_t ann = Permissions()->Item(0)->PropertiesIndex();
  for (TPermissionRange range :
       {TPermissionRange{20, 30}, TPermissionRange{10, 20}, TPermissionRange{12, 15}})
    Permissions()->Add(
        std::make_unique<TdxRangePermission>(Main(), range.first, range.second, ann));
  Apply(0, 1);
  EXPECT_EQ(RangesOf(u"ann"), (TRanges{{0, 1}, {10, 30}, {35, 36}}));
}

// Undoing an application over free text gives the text back free, and
// undoing a cut heals it.
TEST_F(RangePermissionTest, UndoOfSimpleStepsRestores) {
  const std::string empty = DumpModel(*Model);
  Apply(10, 20);
  const std::string applied = DumpModel(*Model);
  Remove(12, 14);
  History()->Undo();
  EXPECT_EQ(DumpModel(*Model), applied);
  History()->Undo();
  EXPECT_EQ(DumpModel(*Model), empty);
}

// Undo gives every user and group exactly the ranges held before the
// step, also where the step merged into or cut held ranges, and redo
// exactly those after it.
TEST_F(RangePermissionTest, UndoAndRedoRestoreWhatEachHolderHeld) {
  enum class TOp { Apply, Remove, Add }; // Add: into the collection, unmerged
  struct THolder {
    String User, Group;
  };
  const THolder ann{u"ann", {}}, bob{u"bob", {}}, editors{{}, u"editors"};
  struct TStep {
    TOp Op;
    THolder Holder;
    int32_t Start, End;
  };
  using THeld = std::map<std::string, TRanges>;
  struct TCase {
    const char* Name;
    std::vector<TStep> Before;
    TStep Step;
    THeld After;
  };
  const TCase cases[] = {
      {"grant over the start",
       {{TOp::Apply, ann, 4, 8}},
       {TOp::Apply, ann, 2, 5},
       {{"ann:", {{2, 8}}}}},
      {"grant over the end",
       {{TOp::Apply, ann, 4, 8}},
       {TOp::Apply, ann, 6, 12},
       {{"ann:", {{4, 12}}}}},
      {"grant inside", {{TOp::Apply, ann, 4, 8}}, {TOp::Apply, ann, 5, 6}, {{"ann:", {{4, 8}}}}},
      {"grant around", {{TOp::Apply, ann, 4, 8}}, {TOp::Apply, ann, 2, 12}, {{"ann:", {{2, 12}}}}},
      {"grant joining two",
       {{TOp::Apply, ann, 4, 8}, {TOp::Apply, ann, 12, 16}},
       {TOp::Apply, ann, 6, 14},
       {{"ann:", {{4, 16}}}}},
      {"grant touching the end",
       {{TOp::Apply, ann, 4, 8}, {TOp::Apply, ann, 20, 24}},
       {TOp::Apply, ann, 8, 10},
       {{"ann:", {{4, 10}, {20, 24}}}}},
      {"grant filling the gap between two",
       {{TOp::Apply, ann, 4, 8}, {TOp::Apply, ann, 10, 12}, {TOp::Apply, ann, 30, 34}},
       {TOp::Apply, ann, 8, 10},
       {{"ann:", {{4, 12}, {30, 34}}}}},
      {"grant uniting touching ranges",
       {{TOp::Add, ann, 10, 20}, {TOp::Add, ann, 20, 30}},
       {TOp::Apply, ann, 0, 1},
       {{"ann:", {{0, 1}, {10, 30}}}}},
      {"grant to a group beside a user",
       {{TOp::Apply, editors, 4, 8}, {TOp::Apply, bob, 0, 10}},
       {TOp::Apply, editors, 2, 5},
       {{":editors", {{2, 8}}}, {"bob:", {{0, 10}}}}},
      {"remove over part",
       {{TOp::Apply, ann, 4, 8}},
       {TOp::Remove, ann, 6, 12},
       {{"ann:", {{4, 6}}}}},
      {"remove inside",
       {{TOp::Apply, ann, 4, 8}},
       {TOp::Remove, ann, 5, 6},
       {{"ann:", {{4, 5}, {6, 8}}}}},
      {"remove over several",
       {{TOp::Apply, ann, 4, 8}, {TOp::Apply, ann, 12, 16}, {TOp::Apply, ann, 20, 24}},
       {TOp::Remove, ann, 6, 22},
       {{"ann:", {{4, 6}, {22, 24}}}}},
      {"remove touching the end only",
       {{TOp::Apply, ann, 4, 8}, {TOp::Apply, ann, 20, 24}},
       {TOp::Remove, ann, 8, 10},
       {{"ann:", {{4, 8}, {20, 24}}}}},
      {"remove where nothing is held",
       {{TOp::Apply, ann, 4, 8}},
       {TOp::Remove, ann, 10, 20},
       {{"ann:", {{4, 8}}}}},
      {"remove from a holder of nothing", {}, {TOp::Remove, ann, 4, 8}, {}},
      {"remove from a group beside a user",
       {{TOp::Apply, editors, 4, 8}, {TOp::Apply, ann, 4, 8}},
       {TOp::Remove, editors, 5, 7},
       {{":editors", {{4, 5}, {7, 8}}}, {"ann:", {{4, 8}}}}},
  };
  auto run = [&](const TStep& AStep) {
    auto info = PermissionInfo(AStep.Holder.User, AStep.Holder.Group);
    switch (AStep.Op) {
    case TOp::Apply:
      Main()->ApplyDocumentPermission(AStep.Start, AStep.End, info.get());
      break;
    case TOp::Remove:
      Main()->RemoveDocumentPermission(AStep.Start, AStep.End, info.get());
      break;
    case TOp::Add:
      Permissions()->Add(std::make_unique<TdxRangePermission>(
          Main(), AStep.Start, AStep.End,
          Model->Cache()->RangePermissionInfoCache()->GetItemIndex(info.get())));
      break;
    }
  };
  // Every holder's ranges, in document order.
  auto held = [&] {
    THeld result;
    for (int32_t i = 0; i < Permissions()->Count(); ++i) {
      const TdxRangePermission* permission = Permissions()->Item(i);
      result[ToUtf8(permission->UserName() + u":" + permission->Group())].push_back(
          PermissionRangeOf(permission));
    }
    for (auto& [holder, ranges] : result)
      std::sort(ranges.begin(), ranges.end());
    return result;
  };
  for (const TCase& c : cases) {
    SetUp();
    SCOPED_TRACE(c.Name);
    for (const TStep& step : c.Before)
      run(step);
    const THeld before = held();
    run(c.Step);
    EXPECT_EQ(held(), c.After);
    History()->Undo();
    EXPECT_EQ(held(), before) << "undo";
    History()->Redo();
    EXPECT_EQ(held(), c.After) << "redo";
    History()->Undo();
    EXPECT_EQ(held(), before) << "undo again";
  }
}

// The undo puts back the very ranges it took: the undo of an earlier
// deletion still finds the boundaries it must restore.
TEST_F(RangePermissionTest, UndoKeepsTheRangesEarlierStepsRemember) {
  Apply(4, 8);
  const TRanges before = RangesOf(u"ann");
  Main()->DeleteContent(6, 4, false);
  ASSERT_EQ(RangesOf(u"ann"), (TRanges{{4, 6}}));
  Apply(2, 5);
  Remove(5, 6);
  EXPECT_EQ(RangesOf(u"ann"), (TRanges{{2, 5}}));
  History()->Undo();
  History()->Undo();
  EXPECT_EQ(RangesOf(u"ann"), (TRanges{{4, 6}}));
  History()->Undo();
  EXPECT_EQ(RangesOf(u"ann"), before);
}

// Under protection, text typed where a permission of the current user ends
// extends it and stays outside one starting there; at another user's end
// it stays outside; where no granted permission ends it goes inside what
// starts there. Without protection every end moves.
TEST_F(RangePermissionTest, TypedTextAtBoundariesFollowsTheCurrentUser) {
  struct TCase {
    bool Protected;
    int32_t At;
    TRanges Ann, Bob;
  };
  // ann [10, 20), bob [20, 30) and [31, 35).
  const TCase cases[] = {
      {true, 20, {{10, 21}}, {{21, 31}, {32, 36}}},  // ann's end, bob's start
      {true, 30, {{10, 20}}, {{20, 30}, {32, 36}}},  // bob's end
      {true, 10, {{10, 21}}, {{21, 31}, {32, 36}}},  // ann's start
      {true, 31, {{10, 20}}, {{20, 30}, {31, 36}}},  // bob's start
      {true, 35, {{10, 20}}, {{20, 30}, {31, 35}}},  // bob's end
      {false, 30, {{10, 20}}, {{20, 31}, {32, 36}}}, // any end moves
      {false, 20, {{10, 21}}, {{21, 31}, {32, 36}}},
  };
  for (const TCase& c : cases) {
    SetUp();
    Apply(10, 20, u"ann");
    Apply(20, 30, u"bob");
    Apply(31, 35, u"bob");
    if (c.Protected)
      Protect(u"Ann");
    SCOPED_TRACE(c.At);
    Main()->InsertText(c.At, u"x", false);
    EXPECT_EQ(RangesOf(u"ann"), c.Ann);
    EXPECT_EQ(RangesOf(u"bob"), c.Bob);
  }
}

// Continued typing grows the last run instead of inserting one: the
// boundaries right behind it follow the same rules.
// A boundary that stays while the run before it grows is re-expressed in
// that run: a later edit in front still moves it correctly.
TEST_F(RangePermissionTest, ContinuedTypingFollowsTheSameRules) {
  struct TCase {
    int32_t At;
    String SecondTypist;
    TRanges Ann, Bob;
  };
  // ann [10, 20), bob [20, 30); "x" typed by ann, "y" by the second typist,
  // then "z" at the document start.
  const TCase cases[] = {
      {20, u"ann", {{11, 23}}, {{23, 33}}},  // ann's end, bob's start
      {30, u"ann", {{11, 21}}, {{21, 31}}},  // bob's end: outside
      {20, u"carl", {{11, 22}}, {{22, 33}}}, // carl moves no end: both stay
  };
  for (const TCase& c : cases) {
    SetUp();
    Apply(10, 20, u"ann");
    Apply(20, 30, u"bob");
    Protect(u"ann");
    TdxInputPosition caret(Main());
    caret.SetLogPosition(c.At);
    caret.SetParagraphIndex(0);
    Main()->InsertText(caret, u"x", false);
    Model->AuthenticationOptions()->SetUserName(c.SecondTypist);
    Main()->InsertText(caret, u"y", false);
    Main()->InsertText(0, u"z", false);
    EXPECT_EQ(RangesOf(u"ann"), c.Ann) << c.At;
    EXPECT_EQ(RangesOf(u"bob"), c.Bob) << c.At;
    for (int32_t i = 0; i < Permissions()->Count(); ++i) {
      const TdxRunInfo* interval = Permissions()->Item(i)->Interval();
      for (const TdxDocumentModelPosition& pos : {interval->Start(), interval->End()}) {
        // Its run really starts where the position says, and holds it.
        EXPECT_EQ(pos.RunStartLogPosition(),
                  TdxDocumentModelPosition::FromRunStart(Main(), pos.RunIndex()).LogPosition())
            << c.At << " at " << pos.LogPosition();
        EXPECT_LE(pos.GetRunOffset(), Main()->Runs()->GetItem(pos.RunIndex())->Length());
      }
    }
  }
}

TEST_F(RangePermissionTest, GrantsFollowTheAuthenticationOptions) {
  struct TCase {
    String User, EMail, Group;
    String PermissionUser, PermissionGroup;
    bool Granted;
  };
  const TCase cases[] = {
      {u"Ann", u"", u"", u"ann", u"", true},
      {u"", u"ann@example.org", u"", u"ANN@example.org", u"", true},
      {u"bob", u"", u"", u"", u"everyone", true},
      {u"bob", u"", u"", u"ann", u"", false},
      {u"bob", u"", u"", u"", u"editors", false},
      {u"bob", u"", u"Editors", u"", u"editors", true},
      {u"", u"", u"", u"", u"", false},
  };
  for (const TCase& c : cases) {
    Model->AuthenticationOptions()->SetUserName(c.User);
    Model->AuthenticationOptions()->SetEMail(c.EMail);
    Model->AuthenticationOptions()->SetGroup(c.Group);
    TdxRangePermission permission(Main(), 0, 1);
    permission.SetUserName(c.PermissionUser);
    permission.SetGroup(c.PermissionGroup);
    EXPECT_EQ(Main()->IsPermissionGranted(&permission), c.Granted)
        << ToUtf8(c.PermissionUser) << ":" << ToUtf8(c.PermissionGroup);
  }
}

TEST_F(RangePermissionTest, ColoursStayPerKeyAndRotateAfterEight) {
  TdxRangePermissionColorer colorer;
  TdxRangePermission ann(Main(), 0, 1);
  ann.SetUserName(u"ann");
  const TdxAlphaColor first = colorer.GetColor(&ann);
  EXPECT_EQ(colorer.GetColor(&ann), first);
  ann.SetGroup(u"editors");
  const TdxAlphaColor withGroup = colorer.GetColor(&ann);
  EXPECT_NE(withGroup, first);
  std::set<TdxAlphaColor> seen{first, withGroup};
  TdxRangePermission other(Main(), 0, 1);
  for (int i = 2; i < 8; ++i) {
    other.SetUserName(u"user" + IntToStr(i));
    seen.insert(colorer.GetColor(&other));
  }
  EXPECT_EQ(seen.size(), 8u);
  other.SetUserName(u"ninth");
  EXPECT_EQ(colorer.GetColor(&other), first);
  // A forgotten key takes the next colour: round again to the second one.
  colorer.Reset();
  ann.SetGroup(u"");
  EXPECT_EQ(colorer.GetColor(&ann), withGroup);
}

// The undo brings back the permission it took, not a copy.
TEST_F(RangePermissionTest, UndoingADeletionBringsBackThePermission) {
  Apply(10, 20);
  const std::string before = DumpModel(*Model);
  const TdxRangePermission* deleted = Permissions()->Item(0);
  Permissions()->Item(0)->Delete(0);
  EXPECT_EQ(Permissions()->Count(), 0);
  History()->Undo();
  ASSERT_EQ(Permissions()->Count(), 1);
  EXPECT_EQ(Permissions()->Item(0), deleted);
  EXPECT_EQ(DumpModel(*Model), before);
  EXPECT_EQ(Permissions()->Item(0)->UserName(), u"ann");
  History()->Redo();
  EXPECT_EQ(Permissions()->Count(), 0);
}

// Deleting permissions, by hand or with the text around them, and undoing
// and redoing the whole sequence: each undo finds the very permissions
// that the earlier steps remember, in their places, and so every step
// comes back as it was (holders, ranges and their order in the document's
// list, which the writers keep).
TEST_F(RangePermissionTest, UndoingDeletedPermissionsRestoresEveryEarlierStep) {
  enum class TOp { Apply, DeleteText, DeletePermission };
  struct TStep {
    TOp Op;
    int32_t Start, End; // DeletePermission: the index in the list
    const char16_t* User = u"ann";
  };
  struct TCase {
    const char* Name;
    std::vector<TStep> Before, Steps;
    std::vector<std::string> After;
  };
  const TCase cases[] = {
      {"text over the start, then the permission",
       {{TOp::Apply, 4, 8}},
       {{TOp::DeleteText, 6, 10}, {TOp::DeletePermission, 0, 0}},
       {}},
      {"text over the start, then text around the rest",
       {{TOp::Apply, 4, 8}},
       {{TOp::DeleteText, 6, 10}, {TOp::DeleteText, 3, 8}},
       {}},
      {"the permission, then text where it stood",
       {{TOp::Apply, 4, 8}, {TOp::Apply, 6, 12, u"bob"}},
       {{TOp::DeletePermission, 0, 0}, {TOp::DeleteText, 2, 7}},
       {"bob: 2-7"}},
      {"equal ranges of two holders, one after the other",
       {{TOp::Apply, 10, 20}, {TOp::Apply, 10, 20, u"bob"}, {TOp::Apply, 10, 20, u"cy"}},
       {{TOp::DeletePermission, 0, 0}, {TOp::DeletePermission, 1, 1}},
       {"bob: 10-20"}},
      {"both holders, then text over their start",
       {{TOp::Apply, 10, 20}, {TOp::Apply, 10, 20, u"bob"}},
       {{TOp::DeletePermission, 1, 1}, {TOp::DeleteText, 5, 15}, {TOp::DeletePermission, 0, 0}},
       {}},
  };
  // Every permission in list order.
  auto listed = [&] {
    std::vector<std::string> result;
    for (int32_t i = 0; i < Permissions()->Count(); ++i) {
      const TdxRangePermission* permission = Permissions()->Item(i);
      result.push_back(ToUtf8(permission->UserName()) + ": " + std::to_string(permission->Start()) +
                       "-" + std::to_string(permission->End()));
    }
    return result;
  };
  auto run = [&](const TStep& AStep) {
    switch (AStep.Op) {
    case TOp::Apply:
      Apply(AStep.Start, AStep.End, AStep.User);
      break;
    case TOp::DeleteText:
      Main()->DeleteContent(AStep.Start, AStep.End - AStep.Start, false);
      break;
    case TOp::DeletePermission:
      Permissions()->Item(AStep.Start)->Delete(AStep.Start);
      break;
    }
  };
  for (const TCase& c : cases) {
    SetUp();
    SCOPED_TRACE(c.Name);
    for (const TStep& step : c.Before)
      run(step);
    std::vector<std::vector<std::string>> states{listed()};
    for (const TStep& step : c.Steps) {
      run(step);
      states.push_back(listed());
    }
    EXPECT_EQ(states.back(), c.After);
    for (size_t i = c.Steps.size(); i-- > 0;) {
      History()->Undo();
      EXPECT_EQ(listed(), states[i]) << "undo to step " << i;
    }
    for (size_t i = 1; i < states.size(); ++i) {
      History()->Redo();
      EXPECT_EQ(listed(), states[i]) << "redo of step " << i;
    }
    for (size_t i = c.Steps.size(); i-- > 0;)
      History()->Undo();
    EXPECT_EQ(listed(), states.front()) << "undone again";
  }
}

// A deletion that holds a permission's start but not its end restores only
// the start; a permission the deletion pulled together comes back whole.
TEST_F(RangePermissionTest, DeletedRunsRestorePermissionBoundaries) {
  Main()->Clear();
  AppendTestParagraph(*Main(), {u"ab", u"cd", u"ef"});
  Apply(3, 6);
  Apply(4, 4, u"bob");
  const std::string before = DumpModel(*Model);
  Model->UnsafeEditor()->DeleteRuns(Main(), 1, 1);
  EXPECT_EQ(RangesOf(u"ann"), (TRanges{{2, 4}}));
  EXPECT_EQ(RangesOf(u"bob"), (TRanges{{2, 2}}));
  History()->Undo();
  EXPECT_EQ(DumpModel(*Model), before);
}

// Faults of the merging collection: an object it holds keeps its place and
// is freed once (the sanitizer checks).
TEST_F(RangePermissionTest, AHeldPermissionHasOneOwner) {
  auto merged = Construct<TdxRangePermissionMergedCollection>(Main());
  merged->Add(std::make_unique<TdxRangePermission>(Main(), 10, 20));
  TdxRangePermission* held = merged->Item(0);
  EXPECT_EQ(merged->Add(std::unique_ptr<TdxDocumentInterval>(held)), 0);
  ASSERT_EQ(merged->Count(), 1);
  EXPECT_EQ(merged->Item(0), held);
  EXPECT_EQ(PermissionRangeOf(merged->Item(0)), TPermissionRange(10, 20));
  EXPECT_EQ(merged->Add(std::make_unique<TdxRangePermission>(Main(), 12, 15)), 0);
  EXPECT_EQ(merged->Item(0), held);

  EXPECT_TRUE(merged->Remove(std::unique_ptr<TdxRangePermission>(held)));
  EXPECT_EQ(merged->Count(), 0);
  EXPECT_FALSE(merged->Remove(nullptr));
}

TEST_F(RangePermissionTest, SelectionQueriesCopyMatchingAndContainingPermissions) {
  Apply(10, 20);
  Apply(5, 30, u"bob");
  Model->Selection()->SetInterval(10, 20);
  std::unique_ptr<TdxRangePermissionCollection> match =
      Main()->ObtainRangePermissionsMatchSelection();
  ASSERT_EQ(match->Count(), 1);
  EXPECT_EQ(match->Item(0)->UserName(), u"ann");
  EXPECT_NE(match->Item(0), Permissions()->Item(1));
  Model->Selection()->SetInterval(12, 14);
  EXPECT_EQ(Main()->ObtainRangePermissionsWithSelectionInside()->Count(), 2);
  EXPECT_EQ(Main()->ObtainRangePermissionsMatchSelection()->Count(), 0);
}

} // namespace
} // namespace zendrel::test
