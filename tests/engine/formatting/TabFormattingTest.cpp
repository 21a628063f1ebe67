/*
 * Checks tab stops and the lists that hold them: ordering, lookup, copying, and the two operations
 * that make an absolute list relative to a parent and merge it back. Input lists come by two
 * routes: ListOf sorts through AddRange, while the vector constructor keeps the order given, so
 * the choice decides whether a list starts out sorted. Results are compared as bare positions, or
 * with Equals where alignment, leader and the deleted marker count too. Neither comparison sees
 * the default flag, so tests that care about it read IsDefault or search with IndexOf.
 */
#include "engine/formatting/TabFormatting.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/units/UnitConverter.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {
namespace {

using TAlign = TdxRichEditTabAlignmentType;
using TLeader = TdxRichEditTabLeaderType;

// The last two arguments are the deleted and the default flag. Left and None match what a plain
// stop gets, so a marker differs from TdxTabInfo(APosition) in the deleted flag alone.
TdxTabInfo Deleted(int32_t APosition) {
  return TdxTabInfo(APosition, TAlign::Left, TLeader::None, true, false);
}

// Copies the stops in stored order and does not sort, so tests can see the order the list really
// has.
std::vector<TdxTabInfo> TabsOf(const TdxTabFormattingInfo& AInfo) {
  std::vector<TdxTabInfo> result;
  for (int32_t i = 0; i < AInfo.Count(); ++i)
    result.push_back(AInfo.GetItem(i));
  return result;
}

// Drops all but the positions; a test that cares about alignment, leader or markers must check
// them separately.
std::vector<int32_t> PositionsOf(const TdxTabFormattingInfo& AInfo) {
  std::vector<int32_t> result;
  for (const TdxTabInfo& tab : TabsOf(AInfo))
    result.push_back(tab.Position());
  return result;
}

// The stops as Add arranges them.
TdxTabFormattingInfo ListOf(const std::vector<TdxTabInfo>& ATabs) {
  TdxTabFormattingInfo sorted;
  sorted.AddRange(ATabs);
  // This constructor keeps the order it is given, so sorting and the one-stop-per-position rule
  // must already have come from AddRange.
  return TdxTabFormattingInfo(TabsOf(sorted));
}

TEST(TabInfoTest, ConstructorsAndEqualityIgnoringTheDefaultFlag) {
  TdxTabInfo plain(720);
  EXPECT_EQ(plain.Alignment(), TAlign::Left);
  EXPECT_EQ(plain.Leader(), TLeader::None);
  EXPECT_FALSE(plain.Deleted());
  EXPECT_FALSE(plain.IsDefault());
  EXPECT_EQ(TdxTabInfo(720, TAlign::Decimal).Leader(), TLeader::None);
  EXPECT_EQ(TdxTabInfo(720, TLeader::EqualSign).Alignment(), TAlign::Left);
  EXPECT_TRUE(TdxTabInfo::CreateDefault(720).IsDefault());

  struct TCase {
    const char* Name;
    TdxTabInfo Other;
    bool Equal;
  };
  // Apart from the first two, each case changes one field of the plain stop at 720, so a failure
  // points to the field the comparison missed.
  const TCase cases[] = {
      {"default flag", TdxTabInfo::CreateDefault(720), true},
      {"all fields given", TdxTabInfo(720, TAlign::Left, TLeader::None, false, true), true},
      {"position", TdxTabInfo(721), false},
      {"alignment", TdxTabInfo(720, TAlign::Right), false},
      {"leader", TdxTabInfo(720, TLeader::Dots), false},
      {"deleted", Deleted(720), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(plain == c.Other, c.Equal);
    EXPECT_EQ(plain != c.Other, !c.Equal);
  }
}

TEST(TabInfoTest, LayoutPositionGoesThroughTheConverter) {
  TdxDocumentModelTwipsToLayoutDocumentsConverter toDocuments;
  // A twip is 1/1440 inch and a document unit 1/300 inch, so 1440 twips, one inch, give 300.
  EXPECT_EQ(TdxTabInfo(1440).GetLayoutPosition(toDocuments), 300);
  TdxDocumentModelTwipsToLayoutTwipsConverter toTwips;
  // Twips to twips is the identity, and a negative position keeps its sign.
  EXPECT_EQ(TdxTabInfo(-720).GetLayoutPosition(toTwips), -720);
}

TEST(TabFormattingInfoTest, AddKeepsTheListSortedAndOneStopPerPosition) {
  TdxTabFormattingInfo tabs;
  for (int32_t position : {2880, 720, 1440})
    tabs.Add(TdxTabInfo(position));
  EXPECT_EQ(PositionsOf(tabs), (std::vector<int32_t>{720, 1440, 2880}));

  tabs.Add(TdxTabInfo(1440, TAlign::Right));
  // The position was taken, so the new stop replaced the old one: the count stays 3 and index 1
  // now has the new alignment.
  EXPECT_EQ(tabs.Count(), 3);
  EXPECT_EQ(tabs.GetItem(1).Alignment(), TAlign::Right);

  // A deleted marker and a stop replace each other.
  tabs.Add(Deleted(1440));
  EXPECT_EQ(tabs.Count(), 3);
  EXPECT_TRUE(tabs.GetItem(1).Deleted());
  tabs.Add(TdxTabInfo(1440, TLeader::Hyphens));
  // Equality includes the deleted flag, so this also shows that the marker is gone.
  EXPECT_EQ(tabs.GetItem(1), TdxTabInfo(1440, TLeader::Hyphens));

  // Of these three, 2880 replaces an existing stop while 100 and 5000 are new, so the count goes
  // from 3 to 5.
  tabs.AddRange(
      std::vector<TdxTabInfo>{TdxTabInfo(100), TdxTabInfo(2880, TAlign::Center), TdxTabInfo(5000)});
  EXPECT_EQ(PositionsOf(tabs), (std::vector<int32_t>{100, 720, 1440, 2880, 5000}));
  EXPECT_EQ(tabs.GetItem(3).Alignment(), TAlign::Center);

  // Adding a list to itself changes nothing.
  tabs.AddRange(tabs);
  EXPECT_EQ(tabs.Count(), 5);
}

// The comparer used to subtract the positions: for stops far apart the
// 32-bit difference overflowed, its sign turned and the list sorted wrongly.
TEST(TabFormattingInfoTest, ExtremePositionsSortInOrder) {
  TdxTabFormattingInfo tabs;
  for (int32_t position : {MaxInt, MinInt, 0, -1, MaxInt - 1, MinInt + 1})
    tabs.Add(TdxTabInfo(position));
  EXPECT_EQ(PositionsOf(tabs),
            (std::vector<int32_t>{MinInt, MinInt + 1, -1, 0, MaxInt - 1, MaxInt}));
  // Only the sign of the result matters. A 32-bit MinInt - MaxInt would wrap to 1 and claim the
  // opposite order.
  EXPECT_LT(TdxTabInfoComparer::Compare(TdxTabInfo(MinInt), TdxTabInfo(MaxInt)), 0);
  EXPECT_GT(TdxTabInfoComparer::Compare(TdxTabInfo(MaxInt), TdxTabInfo(-1)), 0);
  // Alignment plays no part in the order: stops at one position compare as 0 even though == tells
  // them apart.
  EXPECT_EQ(TdxTabInfoComparer::Compare(TdxTabInfo(5), TdxTabInfo(5, TAlign::Right)), 0);
}

TEST(TabFormattingInfoTest, SetItemReplacesAndSorts) {
  TdxTabFormattingInfo tabs = ListOf({TdxTabInfo(720), TdxTabInfo(1440), TdxTabInfo(2880)});
  // The stop at index 0 moves when its position changes: 2000 sorts between 1440 and 2880 and ends
  // up at index 1, so an index may not be reused after SetItem.
  tabs.SetItem(0, TdxTabInfo(2000, TAlign::Decimal));
  EXPECT_EQ(PositionsOf(tabs), (std::vector<int32_t>{1440, 2000, 2880}));
  EXPECT_EQ(tabs.GetItem(1).Alignment(), TAlign::Decimal);

  // With three stops the valid indexes are 0 to 2; these are the nearest ones outside on either
  // side.
  for (int32_t index : {-1, 3}) {
    SCOPED_TRACE(index);
    EXPECT_THROW(tabs.GetItem(index), EListError);
    EXPECT_THROW(tabs.SetItem(index, TdxTabInfo(1)), EListError);
  }
  // The rejected SetItem calls left the list as it was.
  EXPECT_EQ(PositionsOf(tabs), (std::vector<int32_t>{1440, 2000, 2880}));
}

TEST(TabFormattingInfoTest, FindNextTabReturnsTheFirstStopBeyond) {
  TdxTabFormattingInfo tabs = ListOf({TdxTabInfo(720), Deleted(1440), TdxTabInfo(2880)});
  struct TCase {
    int32_t Pos;
    std::optional<int32_t> Found;
  };
  // The search is strict, so from 720 it answers 1440 and not 720 itself. The stop at 1440 is a
  // deleted marker, which shows that markers are not skipped. At or beyond the last stop, 2880,
  // there is no answer.
  for (TCase c : {TCase{720, 1440}, TCase{2880, std::nullopt}, TCase{-1, 720}, TCase{MinInt, 720},
                  TCase{2879, 2880}, TCase{MaxInt, std::nullopt}}) {
    SCOPED_TRACE(c.Pos);
    std::optional<TdxTabInfo> next = tabs.FindNextTab(c.Pos);
    // Must be an ASSERT: it leaves the test when only one side has a value, so the empty c.Found
    // is not dereferenced below.
    ASSERT_EQ(next.has_value(), c.Found.has_value());
    if (next) {
      EXPECT_EQ(next->Position(), *c.Found);
    }
  }
  // This lookup needs the exact position and answers -1 otherwise, unlike FindNextTab.
  EXPECT_EQ(tabs.FindTabItemIndexByPosition(1440), 1);
  EXPECT_EQ(tabs.FindTabItemIndexByPosition(1441), -1);
  EXPECT_FALSE(TdxTabFormattingInfo().FindNextTab(0).has_value());
}

TEST(TabFormattingInfoTest, SearchesCompareAllFiveFields) {
  TdxTabFormattingInfo tabs = ListOf({TdxTabInfo::CreateDefault(720), TdxTabInfo(1440)});
  EXPECT_EQ(tabs.IndexOf(TdxTabInfo::CreateDefault(720)), 0);
  // The default flag counts here, although == ignores it: the two stops at 720 are equal by == and
  // yet this one is not found.
  EXPECT_EQ(tabs.IndexOf(TdxTabInfo(720)), -1);
  EXPECT_FALSE(tabs.Contains(TdxTabInfo(720)));
  EXPECT_TRUE(tabs.Contains(TdxTabInfo(1440)));

  // Remove matches by the same five fields, so the plain stop at 720 matches nothing and the call
  // changes nothing.
  tabs.Remove(TdxTabInfo(720));
  EXPECT_EQ(tabs.Count(), 2);
  tabs.Remove(TdxTabInfo::CreateDefault(720));
  EXPECT_EQ(PositionsOf(tabs), (std::vector<int32_t>{1440}));
  tabs.Clear();
  EXPECT_EQ(tabs.Count(), 0);
}

TEST(TabFormattingInfoTest, EqualityComparesStopsIndexByIndex) {
  TdxTabFormattingInfo base = ListOf({TdxTabInfo(720), TdxTabInfo(1440, TAlign::Center)});
  struct TCase {
    const char* Name;
    std::vector<TdxTabInfo> Tabs;
    bool Equal;
  };
  const TCase cases[] = {
      {"same", {TdxTabInfo(720), TdxTabInfo(1440, TAlign::Center)}, true},
      {"default flag", {TdxTabInfo::CreateDefault(720), TdxTabInfo(1440, TAlign::Center)}, true},
      {"other order", {TdxTabInfo(1440, TAlign::Center), TdxTabInfo(720)}, false},
      {"fewer", {TdxTabInfo(720)}, false},
      {"more", {TdxTabInfo(720), TdxTabInfo(1440, TAlign::Center), TdxTabInfo(2880)}, false},
      {"deleted", {TdxTabInfo(720), Deleted(1440)}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The list constructor keeps the given order.
    TdxTabFormattingInfo other(c.Tabs);
    // Asked both ways round, so that the shorter list is once the receiver and once the argument.
    EXPECT_EQ(base.Equals(&other), c.Equal);
    EXPECT_EQ(other.Equals(&base), c.Equal);
  }
  EXPECT_FALSE(base.Equals(nullptr));
}

TEST(TabFormattingInfoTest, CloneAndCopyKeepTheGivenOrderAndDetach) {
  TdxTabFormattingInfo unsorted({TdxTabInfo(2880), TdxTabInfo::CreateDefault(720)});
  std::unique_ptr<TdxTabFormattingInfo> clone = CloneOf(&unsorted);
  EXPECT_EQ(PositionsOf(*clone), (std::vector<int32_t>{2880, 720}));
  EXPECT_TRUE(clone->GetItem(1).IsDefault());

  // Starts with a stop at 5 to show that CopyFrom replaces the contents and does not add to them.
  TdxTabFormattingInfo copy = ListOf({TdxTabInfo(5)});
  copy.CopyFrom(clone.get());
  EXPECT_EQ(PositionsOf(copy), (std::vector<int32_t>{2880, 720}));

  // Changes the clone after both copies were made; the unchanged counts show that each list holds
  // its own stops.
  clone->Add(TdxTabInfo(100));
  EXPECT_EQ(unsorted.Count(), 2);
  EXPECT_EQ(copy.Count(), 2);
}

// Master is the list whose Merge is called and Slave is the parent's. Expected must be written in
// ascending order, because it is built unsorted and compared index by index.
struct TMergeCase {
  const char* Name;
  std::vector<TdxTabInfo> Master, Slave, Expected;
};

TEST(TabFormattingInfoTest, MergeAppliesTheMastersStopsAndDeletedMarkers) {
  const TMergeCase cases[] = {
      {"deleted marker removes the parent's stop",
       {Deleted(1440)},
       {TdxTabInfo(720), TdxTabInfo(1440)},
       {TdxTabInfo(720)}},
      {"master stop overrides the parent's",
       {TdxTabInfo(1440, TAlign::Center)},
       {TdxTabInfo(720), TdxTabInfo(1440)},
       {TdxTabInfo(720), TdxTabInfo(1440, TAlign::Center)}},
      {"empty parent", {TdxTabInfo(2160)}, {}, {TdxTabInfo(2160)}},
      {"empty master", {}, {TdxTabInfo(720)}, {TdxTabInfo(720)}},
      {"marker without a parent stop vanishes",
       {Deleted(500)},
       {TdxTabInfo(720)},
       {TdxTabInfo(720)}},
      {"parent's own markers are dropped", {TdxTabInfo(300)}, {Deleted(720)}, {TdxTabInfo(300)}},
      {"stops of both interleave",
       {TdxTabInfo(2000, TLeader::Dots), Deleted(3000), TdxTabInfo(500)},
       {TdxTabInfo(1000), TdxTabInfo(3000), TdxTabInfo(4000)},
       {TdxTabInfo(500), TdxTabInfo(1000), TdxTabInfo(2000, TLeader::Dots), TdxTabInfo(4000)}},
  };
  for (const TMergeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The master keeps the order of its case, so the interleaving case calls Merge on the unsorted
    // 2000, 3000, 500 and still expects a sorted result.
    TdxTabFormattingInfo master(c.Master), slave = ListOf(c.Slave);
    std::unique_ptr<TdxTabFormattingInfo> merged = master.Merge(slave);
    TdxTabFormattingInfo expected(c.Expected);
    EXPECT_TRUE(merged->Equals(&expected)) << ::testing::PrintToString(PositionsOf(*merged));
    // Neither source changes.
    EXPECT_EQ(master.Count(), static_cast<int32_t>(c.Master.size()));
    EXPECT_EQ(slave.Count(), static_cast<int32_t>(c.Slave.size()));
  }
}

TEST(TabFormattingInfoTest, MergeResultSortsOnceItsUpdateEnds) {
  std::unique_ptr<TdxTabFormattingInfo> merged =
      TdxTabFormattingInfo({TdxTabInfo(300)}).Merge(ListOf({TdxTabInfo(720)}));
  auto withoutSort = dynamic_cast<TdxTabFormattingInfoWithoutSort*>(merged.get());
  ASSERT_NE(withoutSort, nullptr);
  // Merge has closed its own update by the time it returns, so the list starts here unlocked and
  // sorted as 300, 720.
  EXPECT_FALSE(withoutSort->IsUpdateLocked());

  withoutSort->BeginUpdate();
  withoutSort->BeginUpdate();
  withoutSort->Add(TdxTabInfo(100));
  withoutSort->SetItem(0, TdxTabInfo(5000));
  // Nothing moves while locked: 100 was appended and 5000 took the place of 300 at index 0.
  EXPECT_EQ(PositionsOf(*withoutSort), (std::vector<int32_t>{5000, 720, 100}));
  // Updates nest, so the inner EndUpdate only lowers the lock; the outer one below does the
  // sorting.
  withoutSort->EndUpdate();
  EXPECT_EQ(PositionsOf(*withoutSort), (std::vector<int32_t>{5000, 720, 100}));
  withoutSort->EndUpdate();
  EXPECT_EQ(PositionsOf(*withoutSort), (std::vector<int32_t>{100, 720, 5000}));

  // Outside an update it sorts at once, and clones keep the class.
  withoutSort->Add(TdxTabInfo(1));
  EXPECT_EQ(withoutSort->GetItem(0).Position(), 1);
  auto clone = CloneOf(withoutSort);
  EXPECT_NE(dynamic_cast<TdxTabFormattingInfoWithoutSort*>(clone.get()), nullptr);
}

TEST(TabFormattingInfoTest, NormalizeTabsMakesAnAbsoluteListRelative) {
  TdxTabFormattingInfo parent = ListOf({TdxTabInfo(720), TdxTabInfo(1440)});
  TdxTabFormattingInfo own = ListOf({TdxTabInfo(720), TdxTabInfo(2160)});
  std::unique_ptr<TdxTabFormattingInfo> relative = own.NormalizeTabs(parent);
  ASSERT_NE(relative, nullptr);
  // 720 is in both lists and is left out as inherited, 1440 is only the parent's and becomes a
  // marker, and 2160 is only its own and stays.
  TdxTabFormattingInfo expected({Deleted(1440), TdxTabInfo(2160)});
  EXPECT_TRUE(relative->Equals(&expected));
  // Merging reverses it: 720 comes from the parent, the marker removes 1440 and 2160 is added.
  EXPECT_TRUE(relative->Merge(parent)->Equals(&own));

  // An empty parent gives null and not a copy of the list, so a caller must test the result before
  // merging it.
  EXPECT_EQ(own.NormalizeTabs(TdxTabFormattingInfo()), nullptr);

  struct TCase {
    const char* Name;
    std::vector<TdxTabInfo> Own, Parent, Expected;
  };
  // In the second case the parent's marker at 720 is no stop to cancel, so only 900 yields a
  // marker.
  const TCase cases[] = {
      {"changed stop at a parent position",
       {TdxTabInfo(720, TAlign::Right)},
       {TdxTabInfo(720)},
       {TdxTabInfo(720, TAlign::Right)}},
      {"parent's markers stay out", {}, {Deleted(720), TdxTabInfo(900)}, {Deleted(900)}},
      {"marker keeps the parent's alignment and leader",
       {},
       {TdxTabInfo(720, TAlign::Center, TLeader::Dots, false, true)},
       {TdxTabInfo(720, TAlign::Center, TLeader::Dots, true, false)}},
      {"own stops after the parent's",
       {TdxTabInfo(5000)},
       {TdxTabInfo(100)},
       {Deleted(100), TdxTabInfo(5000)}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto result = TdxTabFormattingInfo(c.Own).NormalizeTabs(TdxTabFormattingInfo(c.Parent));
    ASSERT_NE(result, nullptr);
    TdxTabFormattingInfo wanted(c.Expected);
    EXPECT_TRUE(result->Equals(&wanted)) << ::testing::PrintToString(PositionsOf(*result));
  }
}

// Any absolute list made relative to a parent and merged with it again is
// the absolute list.
TEST(TabFormattingInfoTest, NormalizedTabsMergeBackToTheAbsoluteList) {
  // The fixed seed makes a build draw the same lists on every run, so a failing round can be
  // repeated.
  std::mt19937 random(20240611);
  auto randomList = [&](int ACount) {
    std::vector<TdxTabInfo> tabs;
    // Only 20 positions exist, 0 to 6840 in steps of 360, so own and parent often share some.
    // Duplicates within a list collapse in ListOf. The deleted flag stays false because an
    // absolute list holds no markers, and Merge would drop them.
    for (int i = 0; i < ACount; ++i)
      tabs.emplace_back(static_cast<int32_t>(random() % 20) * 360,
                        static_cast<TAlign>(random() % 2), static_cast<TLeader>(random() % 2),
                        false, random() % 4 == 0);
    return ListOf(tabs);
  };
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    TdxTabFormattingInfo own = randomList(static_cast<int>(random() % 8));
    // The parent gets at least one stop, since NormalizeTabs answers null for an empty one; the
    // own list may be empty.
    TdxTabFormattingInfo parent = randomList(1 + static_cast<int>(random() % 8));
    std::unique_ptr<TdxTabFormattingInfo> relative = own.NormalizeTabs(parent);
    ASSERT_NE(relative, nullptr);
    // Equals leaves out the default flag, so the round trip is checked for position, alignment,
    // leader and deletion.
    EXPECT_TRUE(relative->Merge(parent)->Equals(&own));
  }
}

} // namespace
} // namespace zendrel
