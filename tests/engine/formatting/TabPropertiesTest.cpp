/*
 * Checks that tab stop lists are interned by value in a cache, and that TdxTabProperties, which
 * refers to its list by an index into such a cache, turns a real change into one undo step. The
 * holder tests take the model and owner from HolderTestBase and read the outcome in the holder's
 * index or list, the history count and the change actions. Outside a batch a setter takes effect
 * at once. Between BeginUpdate and EndUpdate it works on a working copy, and an init block sets
 * the index without history.
 */
#include "engine/formatting/TabProperties.h"

#include <gtest/gtest.h>

#include "tests/engine/formatting/HolderTestSupport.h"

namespace zendrel::test {
namespace {

using TAlign = TdxRichEditTabAlignmentType;
using A = TdxDocumentModelChangeAction;

// Left stops at the positions, sorted.
std::unique_ptr<TdxTabFormattingInfo> TabsAt(std::initializer_list<int32_t> APositions) {
  auto result = std::make_unique<TdxTabFormattingInfo>();
  for (int32_t position : APositions)
    result->Add(TdxTabInfo(position));
  return result;
}

TEST(TabFormattingInfoCacheTest, EqualListsShareAnItem) {
  auto cache = Construct<TdxTabFormattingInfoCache>(nullptr, nullptr);
  ASSERT_EQ(cache->Count(), 1);
  EXPECT_EQ(cache->DefaultItem()->Count(), 0);

  // Index 0 is taken by the empty default list, so the first new list gets 1 and the next distinct
  // one 2.
  const int32_t index = cache->GetItemIndex(TabsAt({720, 1440}).get());
  EXPECT_EQ(index, 1);
  // Equal lists, also when only the default flags differ, share the item.
  TdxTabFormattingInfo withDefault({TdxTabInfo(720), TdxTabInfo::CreateDefault(1440)});
  EXPECT_EQ(cache->GetItemIndex(&withDefault), index);
  EXPECT_EQ(cache->GetItemIndex(TabsAt({720, 2160}).get()), 2);
  TdxTabFormattingInfo empty;
  EXPECT_EQ(cache->GetItemIndex(&empty), 0);
}

// Owner lives in the base, which is constructed before Tabs and destroyed after it, so the
// holder's pointer stays valid for its whole life.
struct TabPropertiesTest : HolderTestBase {
  TdxTabProperties Tabs{&Owner};
};

TEST_F(TabPropertiesTest, SetTabsIsOneUndoStepOnTheOwnersRange) {
  EXPECT_EQ(Tabs.Index(), 0);
  // Given out of order on purpose: Tabs[0] must be 720 although 1440 was added first.
  std::unique_ptr<TdxTabFormattingInfo> tabs = TabsAt({1440, 720});
  Tabs.SetTabs(*tabs);
  tabs->Clear();
  EXPECT_EQ(Tabs.GetTabs()->Count(), 2) << "the holder keeps its own copy";
  EXPECT_EQ(Tabs[0].Position(), 720);
  ASSERT_EQ(HistoryCount(), 1);
  auto* item = dynamic_cast<TdxIndexChangedHistoryItem*>(Model->History()->GetItem(0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->PieceTable(), Owner.PieceTable());
  const TdxDocumentModelChangeActions expected{A::Redraw, A::ResetPrimaryLayout,
                                               A::ResetSecondaryLayout, A::RaiseContentChanged,
                                               A::ForceResetHorizontalRuler};
  // Pins the numeric values of the actions too: 0x40008B has bits 0, 1, 3, 7 and 22 set, one for
  // each of the five.
  EXPECT_EQ(expected.Bits(), 0x40008Bu);
  EXPECT_EQ(LastActions(), expected);
  EXPECT_EQ(Owner.ChangedCount, 0) << "the owner is not called after a tab change";

  Model->Undo();
  EXPECT_EQ(Tabs.Index(), 0);
  Model->Redo();
  EXPECT_EQ(Tabs.GetTabs()->Count(), 2);
  // The set, its undo and its redo report their actions once each: 1 + 1 + 1 = 3.
  EXPECT_EQ(Model->ChangeActions.size(), 3u);
}

TEST_F(TabPropertiesTest, SetTabsWithoutChangeRecordsNothing) {
  Tabs.SetTabs(TdxTabFormattingInfo());
  EXPECT_EQ(HistoryCount(), 0) << "empty over empty";
  Tabs.SetTabs(*TabsAt({720}));
  Tabs.SetTabs(*TabsAt({720}));
  EXPECT_EQ(HistoryCount(), 1) << "an equal list interns to the same index";

  // Holders of equal lists share the index.
  TdxTabProperties second(&Owner);
  second.SetTabs(*TabsAt({720}));
  EXPECT_EQ(second.Index(), Tabs.Index());
}

TEST_F(TabPropertiesTest, SetItemReplacesAStopAndSorts) {
  Tabs.SetTabs(*TabsAt({720, 1440, 2880}));
  // The stop at 720 goes and the new one is sorted in: {720, 1440, 2880} becomes {1440, 2160
  // right, 2880}, so the replaced index 0 now holds 1440.
  Tabs.SetItem(0, TdxTabInfo(2160, TAlign::Right));
  ASSERT_EQ(Tabs.GetTabs()->Count(), 3);
  EXPECT_EQ(Tabs[0].Position(), 1440);
  EXPECT_EQ(Tabs[1], TdxTabInfo(2160, TAlign::Right));
  EXPECT_EQ(HistoryCount(), 2);

  Tabs.SetItem(1, TdxTabInfo(2160, TAlign::Right));
  EXPECT_EQ(HistoryCount(), 2) << "the same stop changes nothing";
  EXPECT_THROW(Tabs.SetItem(3, TdxTabInfo(100)), EListError);
  EXPECT_THROW(Tabs.GetItem(-1), EListError);
}

TEST_F(TabPropertiesTest, NothingChangesWhenTabsAreNotAllowed) {
  Tabs.SetTabs(*TabsAt({720}));
  // Disabled only after the first list is in, so a refused change shows as 720 staying put. The
  // setters return without throwing and record nothing.
  Model->Capabilities()->SetParagraphTabs(TdxDocumentCapability::Disabled);
  Tabs.SetTabs(*TabsAt({1440}));
  Tabs.SetItem(0, TdxTabInfo(2880));
  EXPECT_EQ(Tabs[0].Position(), 720);
  EXPECT_EQ(HistoryCount(), 1);
}

// Regression: replacing the list inside a batch was refused and the stops
// were lost; the batch's working copy takes them and the batch end applies
// them as one undo step.
TEST_F(TabPropertiesTest, SetTabsInsideABatchIsAppliedAtItsEnd) {
  Tabs.BeginUpdate();
  Tabs.SetTabs(*TabsAt({720, 1440}));
  // Works on the list set earlier in the same batch, {720, 1440}, not on the still empty applied
  // one. Index 1 would be out of range there.
  Tabs.SetItem(1, TdxTabInfo(2160));
  EXPECT_EQ(Tabs.GetTabs()->Count(), 2);
  EXPECT_EQ(HistoryCount(), 0);
  Tabs.EndUpdate();
  ASSERT_EQ(Tabs.GetTabs()->Count(), 2);
  EXPECT_EQ(Tabs[1].Position(), 2160);
  EXPECT_EQ(HistoryCount(), 1);

  Tabs.BeginInit();
  Tabs.SetTabs(*TabsAt({360}));
  Tabs.EndInit();
  EXPECT_EQ(Tabs[0].Position(), 360);
  EXPECT_EQ(HistoryCount(), 1) << "an init sets the index without undo step";
}

TEST(TabPropertiesCreationTest, RequiresAnOwner) {
  EXPECT_EQ(MessageOf<EArgumentNilException>([] { TdxTabProperties tabs(nullptr); }),
            u"DocumentModelPart");
}

} // namespace
} // namespace zendrel::test
