#include "engine/numbering/NumberingList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "engine/model/DocumentHistory.h"
#include "engine/numbering/ListLevelProperties.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/sections/SectionTestSupport.h"

namespace zendrel::test {
namespace {

struct NumberingListTest : ::testing::Test {
  std::unique_ptr<SectionTestModel> Model = Construct<SectionTestModel>();

  TdxAbstractNumberingList* AddAbstractList() {
    Model->AddAbstractNumberingListUsingHistory(
        std::make_unique<TdxAbstractNumberingList>(Model.get()));
    return Model->AbstractNumberingLists()->Last();
  }
  TdxNumberingList* AddList(int32_t AAbstractIndex) {
    Model->AddNumberingListUsingHistory(
        std::make_unique<TdxNumberingList>(Model.get(), AAbstractIndex));
    return Model->NumberingLists()->Last();
  }
  int32_t AddStyle(int32_t AListIndex) {
    return Model->NumberingListStyles()->AddNewStyle(std::make_unique<TdxNumberingListStyle>(
        Model.get(), AListIndex, u"style " + IntToStr(Model->NumberingListStyles()->Count())));
  }
};

TEST_F(NumberingListTest, NumberingListIdsCountUpAboveEveryIdInUse) {
  AddAbstractList();
  TdxNumberingList* a = AddList(0);
  TdxNumberingList* b = AddList(0);
  EXPECT_EQ(a->GetId(), -1);
  EXPECT_EQ(a->Id(), 1);
  EXPECT_EQ(b->Id(), 2);
  // Drawn identifiers reach their lists without a word to the collection:
  // a provider started afresh still passes over them.
  EXPECT_EQ(TdxNumberingListIdProvider(Model.get()).GetNextId(), 3);
  a->SetId(7);
  b->SetId(3);
  TdxNumberingListIdProvider fresh(Model.get());
  EXPECT_EQ(fresh.GetNextId(), 8);
  // A file may hold the largest identifier: the next one does not wrap.
  a->SetId(MaxInt);
  EXPECT_EQ(fresh.GetNextId(), MaxInt);
}

TEST_F(NumberingListTest, AbstractListIdsAreUniqueAndInRange) {
  std::set<int32_t> ids;
  for (int i = 0; i < 50; ++i) {
    int32_t id = AddAbstractList()->Id();
    EXPECT_GE(id, 0);
    EXPECT_LE(id, MaxInt - 1);
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 50u);
}

// The half-built list is freed (the leak check of the sanitizer build
// would see it otherwise).
TEST_F(NumberingListTest, ABadAbstractIndexRaises) {
  AddAbstractList();
  for (int32_t index : {-1, 1})
    EXPECT_EQ(RaisedMessage([&] { TdxNumberingList list(Model.get(), index); }),
              u"'" + IntToStr(index) + u"' is not a valid value for 'abstractNumberingListIndex'");
}

// The collection keeps the identifiers its lists hold between draws: each
// step changes the lists the way the editor, the readers or undo do, then
// draws from a given sequence. The choice must stay the first candidate no
// list holds, as a walk over every list finds it.
TEST_F(NumberingListTest, AbstractListIdsSkipEveryIdHeldAfterEachChange) {
  TdxAbstractNumberingList* a = AddAbstractList();
  TdxAbstractNumberingList* b = AddAbstractList();
  TdxAbstractNumberingList* c = AddAbstractList();
  a->SetId(5);
  b->SetId(9);
  auto pending = std::make_unique<TdxAbstractNumberingList>(Model.get());
  pending->SetId(11);
  int32_t drawnByC = -1;
  struct Step {
    const char* Change;
    std::function<void()> Do;
    std::vector<int32_t> Draws;
    int32_t Expected;
  };
  const std::vector<Step> steps = {
      {"none", [] {}, {5, 9, 7}, 7},
      // The drawn identifier reaches the list without a word to the
      // collection; -1 stands for it below.
      {"a list draws its own", [&] { drawnByC = c->Id(); }, {-1, 5, 10}, 10},
      {"an identifier changes", [&] { b->SetId(3); }, {3, 9}, 9},
      {"a list is added",
       [&] { Model->AddAbstractNumberingListUsingHistory(std::move(pending)); },
       {11, 12},
       12},
      {"the addition is undone", [&] { Model->History()->Undo(); }, {11}, 11},
      {"and redone", [&] { Model->History()->Redo(); }, {11, 12}, 12},
      {"a list copies another",
       [&] { (*Model->AbstractNumberingLists())[0]->CopyFrom(b); },
       {5, 3, 13},
       5},
      {"the lists are cleared", [&] { Model->AbstractNumberingLists()->Clear(); }, {3, 9}, 3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Change);
    step.Do();
    std::vector<int32_t> draws = step.Draws;
    std::replace(draws.begin(), draws.end(), -1, drawnByC);
    std::set<int32_t> held;
    for (const TdxAbstractNumberingList* list : *Model->AbstractNumberingLists())
      held.insert(list->GetId());
    auto walked =
        std::find_if(draws.begin(), draws.end(), [&](int32_t AId) { return held.count(AId) == 0; });
    ASSERT_NE(walked, draws.end());
    size_t next = 0;
    TdxAbstractNumberingListIdProvider provider(Model.get(), [&] {
      if (next < draws.size())
        return draws[next++];
      ADD_FAILURE() << "every candidate refused";
      return MaxInt - 1;
    });
    const int32_t chosen = provider.GetNextId();
    EXPECT_EQ(chosen, step.Expected);
    EXPECT_EQ(chosen, *walked);
  }
}

TEST_F(NumberingListTest, UndoingAnAddedAbstractListMarksItDeleted) {
  TdxAbstractNumberingList* list = AddAbstractList();
  EXPECT_FALSE(list->Deleted());
  Model->History()->Undo();
  EXPECT_TRUE(list->Deleted());
  EXPECT_EQ(Model->AbstractNumberingLists()->Count(), 0);
  Model->History()->Redo();
  EXPECT_FALSE(list->Deleted());
  EXPECT_EQ(Model->AbstractNumberingLists()->Last(), list);
}

TEST_F(NumberingListTest, ACloneKeepsLevelKindsAndRestartValues) {
  AddAbstractList();
  TdxNumberingList* list = AddList(0);
  list->Levels()->GetItem(0)->SetOverrideStart(true);
  list->Levels()->GetItem(0)->SetNewStart(5);
  auto overrideLevel = std::make_unique<TdxOverrideListLevel>(Model.get());
  overrideLevel->SetOverrideStart(true);
  overrideLevel->SetNewStart(9);
  list->SetLevel(1, std::move(overrideLevel));
  std::unique_ptr<TdxNumberingList> clone = list->Clone();
  EXPECT_EQ(clone->Id(), list->Id());
  EXPECT_EQ(clone->AbstractNumberingListIndex(), 0);
  TdxAbstractListLevel* level0 = clone->Levels()->GetItem(0);
  TdxAbstractListLevel* level1 = clone->Levels()->GetItem(1);
  EXPECT_NE(dynamic_cast<TdxNumberingListReferenceLevel*>(level0), nullptr);
  EXPECT_TRUE(level0->OverrideStart());
  EXPECT_EQ(level0->NewStart(), 5);
  ASSERT_NE(dynamic_cast<TdxOverrideListLevel*>(level1), nullptr);
  EXPECT_FALSE(level1->OverrideStart());
  EXPECT_EQ(level1->NewStart(), 9);
  EXPECT_TRUE(clone->IsEqual(list));
}

// A list may carry more levels than the nine it starts with (an override
// added through the document API); comparing it with a nine-level list must
// tell them apart, whichever side is the longer, and never index past the
// shorter one.
TEST_F(NumberingListTest, ListsOfDifferentLevelCountsAreNotEqual) {
  TdxAbstractNumberingList* nine = AddAbstractList();
  TdxAbstractNumberingList* ten = AddAbstractList();
  ten->Levels()->Add(std::make_unique<TdxListLevel>(Model.get()));
  ASSERT_EQ(ten->Levels()->Count(), nine->Levels()->Count() + 1);
  EXPECT_FALSE(nine->IsEqual(ten));
  EXPECT_FALSE(ten->IsEqual(nine));
  EXPECT_TRUE(ten->IsEqual(ten));
  TdxNumberingList* list = AddList(0);
  TdxNumberingList* longer = AddList(0);
  longer->Levels()->Add(std::make_unique<TdxOverrideListLevel>(Model.get()));
  EXPECT_FALSE(list->IsEqual(longer));
  EXPECT_FALSE(longer->IsEqual(list));
}

TEST_F(NumberingListTest, AListReferringToAStyleShowsTheStylesLevels) {
  TdxAbstractNumberingList* defining = AddAbstractList();
  TdxAbstractNumberingList* referring = AddAbstractList();
  AddList(0);
  defining->SetStyleLinkIndex(AddStyle(0));
  referring->SetNumberingStyleReferenceIndex(0);
  EXPECT_EQ(referring->Levels(), defining->Levels());
  EXPECT_NE(referring->Levels(), referring->OwnLevels());
  EXPECT_EQ(defining->Levels(), defining->OwnLevels());
}

// References that lead nowhere or round in a circle leave a list with its
// own levels instead of looping or reading a list that is not there.
TEST_F(NumberingListTest, BrokenStyleReferencesUseTheOwnLevels) {
  TdxAbstractNumberingList* a = AddAbstractList();
  TdxAbstractNumberingList* b = AddAbstractList();
  AddList(0);
  AddList(1);
  int32_t styleOfA = AddStyle(0);
  int32_t styleOfB = AddStyle(1);
  int32_t noList = AddStyle(TdxNumberingListStyle::NoListIndex);
  int32_t stale = AddStyle(5);
  struct Case {
    const char* Name;
    int32_t AReference;
    int32_t BReference;
  };
  const Case cases[] = {
      {"cycle of two", styleOfB, styleOfA}, {"cycle of one", styleOfA, -1},
      {"style without a list", noList, -1}, {"stale list index", stale, -1},
      {"stale style index", 99, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    a->SetNumberingStyleReferenceIndex(c.AReference);
    b->SetNumberingStyleReferenceIndex(c.BReference);
    EXPECT_EQ(a->Levels(), a->OwnLevels());
  }
}

TEST_F(NumberingListTest, NumberingStyles) {
  EXPECT_EQ(RaisedMessage([&] { TdxNumberingListStyle style(Model.get(), -3, u"x"); }),
            u"'-3' is not a valid value for 'ANumberingListIndex'");
  int32_t index = Model->NumberingListStyles()->AddNewStyle(
      std::make_unique<TdxNumberingListStyle>(Model.get(), u"empty"));
  TdxNumberingListStyle* style = Model->NumberingListStyles()->GetItem(index);
  EXPECT_EQ(style->NumberingListIndex(), -2);
  EXPECT_FALSE(Model->NumberingListStyles()->StyleDeletable(style));
  auto other = Construct<SectionTestModel>();
  int32_t copied = style->Copy(other.get());
  EXPECT_EQ(other->NumberingListStyles()->GetItem(copied)->NumberingListIndex(), -2);
  EXPECT_EQ(other->NumberingLists()->Count(), 0);
  EXPECT_EQ(style->Copy(other.get()), copied);
}

} // namespace
} // namespace zendrel::test
