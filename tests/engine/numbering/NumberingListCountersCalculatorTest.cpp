#include "engine/numbering/NumberingListCountersCalculator.h"

#include <gtest/gtest.h>

#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"
#include "tests/engine/sections/SectionTestSupport.h"

namespace zendrel::test {
namespace {

using TCounters = std::vector<std::vector<int32_t>>;

struct CountersTest : ::testing::Test {
  std::unique_ptr<SectionTestModel> Model = Construct<SectionTestModel>();

  CountersTest() {
    Model->AddAbstractNumberingListUsingHistory(
        std::make_unique<TdxAbstractNumberingList>(Model.get()));
    AddList();
  }
  int32_t AddList() {
    Model->AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(Model.get(), 0));
    return Model->NumberingLists()->Count() - 1;
  }
  TdxAbstractNumberingList* Abstract() const { return Model->AbstractNumberingLists()->First(); }
  TdxListLevelProperties* Level(int32_t AIndex) const {
    return Abstract()->Levels()->GetItem(AIndex)->ListLevelProperties();
  }
  // One paragraph per (list, level) after the first paragraph, which is in
  // no list; answers the counters of each in document order.
  TCounters Count(const std::vector<std::pair<int32_t, int32_t>>& AParagraphs) {
    std::vector<TdxSimpleParagraph*> paragraphs;
    for (auto [list, level] : AParagraphs) {
      auto paragraph = static_cast<ListTestParagraph*>(Model->MainTable()->AddParagraph({u"x"}));
      paragraph->ListIndex = list;
      paragraph->Level = level;
      paragraphs.push_back(paragraph);
    }
    TdxNumberingListCountersCalculator calculator(Abstract());
    TCounters result;
    calculator.BeginCalculateCounters();
    for (TdxSimpleParagraph* paragraph : paragraphs)
      result.push_back(calculator.CalculateNextCounters(paragraph));
    calculator.EndCalculateCounters();
    // The one-pass form agrees with the walk for each paragraph.
    TdxNumberingListCountersCalculator single(Abstract());
    EXPECT_EQ(single.CalculateCounters(paragraphs.back()), result.back());
    return result;
  }
  static std::vector<std::pair<int32_t, int32_t>> Levels(std::initializer_list<int32_t> ALevels) {
    std::vector<std::pair<int32_t, int32_t>> result;
    for (int32_t level : ALevels)
      result.emplace_back(0, level);
    return result;
  }
};

TEST_F(CountersTest, LowerLevelsRestartUnderAHigherOne) {
  EXPECT_EQ(Count(Levels({0, 1, 1, 0, 1})), (TCounters{{1}, {1, 1}, {1, 2}, {2}, {2, 1}}));
}

TEST_F(CountersTest, UnusedHigherLevelsShowTheirStart) {
  EXPECT_EQ(Count(Levels({2})), (TCounters{{1, 1, 1}}));
}

TEST_F(CountersTest, SuppressedRestartKeepsCounting) {
  Level(1)->SetSuppressRestart(true);
  EXPECT_EQ(Count(Levels({0, 1, 0, 1})), (TCounters{{1}, {1, 1}, {2}, {2, 2}}));
}

// Level 2 restarts below level 0 only: a level-1 paragraph does not restart
// it.
TEST_F(CountersTest, RelativeRestartLevelPicksTheRestartingLevel) {
  Level(2)->SetRelativeRestartLevel(1);
  EXPECT_EQ(Count(Levels({0, 1, 2, 1, 2, 0, 1, 2})),
            (TCounters{{1}, {1, 1}, {1, 1, 1}, {1, 2}, {1, 2, 2}, {2}, {2, 1}, {2, 1, 1}}));
}

TEST_F(CountersTest, ListsOverOneAbstractListCountTogether) {
  int32_t b = AddList();
  EXPECT_EQ(Count({{0, 0}, {0, 0}, {b, 0}, {b, 0}}), (TCounters{{1}, {2}, {3}, {4}}));
}

TEST_F(CountersTest, ARestartValueAppliesOncePerList) {
  int32_t b = AddList();
  TdxAbstractListLevel* level = Model->NumberingLists()->GetItem(b)->Levels()->GetItem(0);
  level->SetOverrideStart(true);
  level->SetNewStart(1);
  EXPECT_EQ(Count({{0, 0}, {0, 0}, {b, 0}, {b, 0}}), (TCounters{{1}, {2}, {1}, {2}}));
}

// A list's own level, or a restart value it gives, is where that list's
// paragraphs count from: a level its items have reached is not raised again
// below it, and a level it restarts starts again at its own start.
TEST_F(CountersTest, AListsOwnLevelsCountFromTheirOwnStart) {
  struct Case {
    const char* Name;
    bool OwnLevel;
    int32_t LevelIndex;
    int32_t Start;
    std::vector<std::pair<int32_t, int32_t>> Paragraphs; // list 1 is the one with the level
    TCounters Expected;
  };
  const Case cases[] = {
      {"own level starting at zero", true, 0, 0, {{1, 0}, {1, 1}, {1, 0}}, {{0}, {0, 1}, {1}}},
      {"restart value of zero", false, 0, 0, {{1, 0}, {1, 1}, {1, 0}}, {{0}, {0, 1}, {1}}},
      {"own level restarting below a higher one",
       true,
       1,
       5,
       {{1, 0}, {1, 1}, {1, 1}, {1, 0}, {1, 1}},
       {{1}, {1, 5}, {1, 6}, {2}, {2, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Model = Construct<SectionTestModel>();
    Model->AddAbstractNumberingListUsingHistory(
        std::make_unique<TdxAbstractNumberingList>(Model.get()));
    AddList();
    TdxNumberingList* list = Model->NumberingLists()->GetItem(AddList());
    if (c.OwnLevel) {
      auto own = std::make_unique<TdxOverrideListLevel>(Model.get());
      own->CopyFrom(static_cast<TdxListLevel*>(Abstract()->Levels()->GetItem(c.LevelIndex)));
      own->ListLevelProperties()->SetStart(c.Start);
      list->SetLevel(c.LevelIndex, std::move(own));
    }
    TdxAbstractListLevel* level = list->Levels()->GetItem(c.LevelIndex);
    level->SetOverrideStart(true);
    if (!c.OwnLevel)
      level->SetNewStart(c.Start);
    EXPECT_EQ(Count(c.Paragraphs), c.Expected);
  }
}

// A level one list's own level has counted is reached for the paragraphs
// of another list too, whatever start that list's level gives it.
TEST_F(CountersTest, ALevelReachedInOneListIsNotRaisedByAnother) {
  Level(1)->SetStart(2);
  TdxNumberingList* own = Model->NumberingLists()->GetItem(AddList());
  auto level = std::make_unique<TdxOverrideListLevel>(Model.get());
  level->CopyFrom(static_cast<TdxListLevel*>(Abstract()->Levels()->GetItem(1)));
  level->ListLevelProperties()->SetStart(1);
  level->SetOverrideStart(true);
  own->SetLevel(1, std::move(level));
  const int32_t other = AddList();
  EXPECT_EQ(Count({{0, 0}, {1, 1}, {other, 2}, {1, 1}}),
            (TCounters{{1}, {1, 1}, {1, 1, 1}, {1, 2}}));
}

TEST_F(CountersTest, AStartOfZeroShowsZero) {
  Level(0)->SetStart(0);
  EXPECT_EQ(Count(Levels({0, 0})), (TCounters{{0}, {1}}));
}

// A level index read from a file may be anything: it counts as the nearest
// level.
TEST_F(CountersTest, LevelIndexesOutsideTheListAreClamped) {
  EXPECT_EQ(Count(Levels({-5, 42})), (TCounters{{1}, {1, 1, 1, 1, 1, 1, 1, 1, 1}}));
}

// Counters stop at the largest value instead of wrapping to negative ones.
TEST_F(CountersTest, CountersSaturate) {
  Level(0)->SetStart(MaxInt);
  EXPECT_EQ(Count(Levels({0, 0, 0})), (TCounters{{MaxInt}, {MaxInt}, {MaxInt}}));
}

TEST_F(CountersTest, ParagraphsOfOtherListsDoNotCount) {
  Model->AddAbstractNumberingListUsingHistory(
      std::make_unique<TdxAbstractNumberingList>(Model.get()));
  Model->AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(Model.get(), 1));
  auto a = static_cast<ListTestParagraph*>(Model->MainTable()->AddParagraph({u"a"}));
  auto other = static_cast<ListTestParagraph*>(Model->MainTable()->AddParagraph({u"b"}));
  auto b = static_cast<ListTestParagraph*>(Model->MainTable()->AddParagraph({u"c"}));
  a->ListIndex = 0;
  other->ListIndex = 1;
  b->ListIndex = 0;
  TdxNumberingListCountersCalculator calculator(Abstract());
  EXPECT_EQ(calculator.CalculateCounters(b), (std::vector<int32_t>{2}));
}

} // namespace
} // namespace zendrel::test
