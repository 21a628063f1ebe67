#include "engine/formatting/UniqueItemsCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/CoreExceptions.h"
#include "tests/engine/formatting/TestFormattingValue.h"

namespace zendrel::test {
namespace {

bool Holds(const TTestFormatting* AItem, const TTestFormatting& AValue) {
  return AItem->Equals(&AValue);
}

int32_t Intern(TTestFormattingCache& ACache, const TTestFormatting& AValue) {
  return ACache.GetItemIndex(&AValue);
}

struct UniqueItemsCacheTest : ::testing::Test {
  std::unique_ptr<TTestFormattingCache> Cache =
      Construct<TTestFormattingCache>(nullptr, FakeModel(0));
};

TEST_F(UniqueItemsCacheTest, AFreshCacheHoldsTheDefaultAtIndexZero) {
  ASSERT_EQ(Cache->Count(), 1);
  EXPECT_EQ(Cache->DefaultItem(), Cache->GetItem(0));
  EXPECT_TRUE(Holds(Cache->DefaultItem(), Value(10, false)));
  EXPECT_EQ(Cache->DocumentModel(), FakeModel(0));

  const std::pair<int32_t, bool> validity[] = {{0, true}, {-1, false}, {1, false}, {MinInt, false}};
  for (auto [index, valid] : validity)
    EXPECT_EQ(Cache->IsIndexValid(index), valid) << index;
  EXPECT_THROW(Cache->GetItem(1), EListError);
  EXPECT_THROW(Cache->GetItem(-1), EListError);
}

TEST_F(UniqueItemsCacheTest, EqualValuesAreStoredOnce) {
  EXPECT_EQ(Intern(*Cache, Value(10, false)), 0) << "the default value";
  EXPECT_EQ(Cache->Count(), 1);

  TTestFormatting bold = Value(10, true);
  EXPECT_EQ(Cache->GetItemIndex(&bold), 1);
  EXPECT_EQ(Intern(*Cache, Value(10, true)), 1);
  EXPECT_EQ(Intern(*Cache, Value(12, false)), 2);
  EXPECT_EQ(Intern(*Cache, Value(10, true, Used({TTestOption::Bold}))), 3)
      << "the used options are part of the value";
  EXPECT_EQ(Cache->Count(), 4);

  // The cache keeps a copy: the caller's object stays the caller's.
  EXPECT_NE(Cache->GetItem(1), &bold);
  bold.SetSize(99);
  EXPECT_EQ(Cache->GetItem(1)->Info()->Size, 10);
  EXPECT_EQ(Cache->GetItemIndex(&bold), 4);
}

TEST_F(UniqueItemsCacheTest, EqualHashesOfUnequalValuesStayApart) {
  // Info hash 0 with options 31 and info hash 1 with no options collide.
  TTestOptions bits;
  bits.Bits = 31;
  int32_t a = Intern(*Cache, Value(0, false, bits));
  int32_t b = Intern(*Cache, Value(0, true));
  ASSERT_EQ(Value(0, false, bits).GetHashCode(), Value(0, true).GetHashCode());
  EXPECT_NE(a, b);
  EXPECT_EQ(Intern(*Cache, Value(0, false, bits)), a);
  EXPECT_EQ(Intern(*Cache, Value(0, true)), b);
}

TEST_F(UniqueItemsCacheTest, AValueOfAnotherModelIsComparedByTheValueType) {
  int32_t local = Intern(*Cache, Value(14, true));
  TTestFormatting::OtherModelComparisons = 0;
  EXPECT_EQ(Intern(*Cache, Value(14, true, {}, 1)), local);
  EXPECT_GT(TTestFormatting::OtherModelComparisons, 0);
}

TEST(UniqueItemsCacheEdgeTest, NilAndACacheWithoutDefault) {
  auto cache = Construct<TTestFormattingCache>(nullptr, FakeModel(0), false);
  EXPECT_EQ(cache->Count(), 0);
  EXPECT_THROW(cache->DefaultItem(), EListError);
  EXPECT_EQ(cache->GetItemIndex(nullptr), -1);
  EXPECT_EQ(cache->Count(), 0);

  EXPECT_EQ(Intern(*cache, Value(8, true)), 0);
  EXPECT_TRUE(Holds(cache->DefaultItem(), Value(8, true)));
}

// A cleared document's cache goes back to its initial items: what was added
// goes (within the first chunk of the store, across chunks, past the size
// where the hash index is made anew), and interning starts again where a new
// cache would.
TEST_F(UniqueItemsCacheTest, DiscardingAddedItemsLeavesWhatANewCacheHolds) {
  for (int added : {0, 3, 300, 3000}) {
    SCOPED_TRACE(added);
    for (int i = 0; i < added; ++i)
      Intern(*Cache, Value(100 + i, true));
    ASSERT_TRUE(Cache->InitialItemsCurrent());
    Cache->DiscardAddedItems();
    ASSERT_EQ(Cache->Count(), 1);
    EXPECT_TRUE(Holds(Cache->DefaultItem(), Value(10, false)));
    EXPECT_THROW(Cache->GetItem(1), EListError);
    EXPECT_EQ(Intern(*Cache, Value(10, false)), 0) << "the initial item is still found";
    EXPECT_EQ(Intern(*Cache, Value(100, true)), 1) << "a value that went is added again";
    EXPECT_EQ(Intern(*Cache, Value(7, true)), 2);
    EXPECT_EQ(Intern(*Cache, Value(100, true)), 1);
    Cache->DiscardAddedItems();
  }

  auto empty = Construct<TTestFormattingCache>(nullptr, FakeModel(0), false);
  EXPECT_TRUE(empty->InitialItemsCurrent()) << "no default item to differ";
  Intern(*empty, Value(8, true));
  empty->DiscardAddedItems();
  EXPECT_EQ(empty->Count(), 0);
  EXPECT_EQ(Intern(*empty, Value(9, true)), 0);
}

// Model-based: many distinct values in random order, across the growth of
// the item store, against a plain map of first appearances.
TEST_F(UniqueItemsCacheTest, IndexesMatchFirstAppearanceForManyValues) {
  std::mt19937 random(7);
  std::map<std::pair<int32_t, bool>, int32_t> oracle{{{10, false}, 0}};
  for (int i = 0; i < 5000; ++i) {
    std::pair<int32_t, bool> key(static_cast<int32_t>(random() % 1500), random() % 2 == 0);
    auto [it, added] = oracle.emplace(key, static_cast<int32_t>(oracle.size()));
    ASSERT_EQ(Intern(*Cache, Value(key.first, key.second)), it->second) << i;
    (void)added;
  }
  ASSERT_EQ(Cache->Count(), static_cast<int32_t>(oracle.size()));
  for (auto [key, index] : oracle)
    ASSERT_TRUE(Holds(Cache->GetItem(index), Value(key.first, key.second))) << index;
}

// The layout worker fills merged-formatting indexes lazily (interning new
// values) while the UI thread reads items and interns values of its own.
// Items must not move under a reader, and a value interned from both threads
// must still be stored once.
TEST_F(UniqueItemsCacheTest, ConcurrentInterningAndReading) {
  constexpr int ValueCount = 3000;
  std::vector<TdxLazyCacheIndex> merged(ValueCount);
  std::atomic<bool> done{false};

  std::thread worker([&] {
    for (int i = 0; i < ValueCount; ++i) {
      TTestFormatting value = Value(1000 + i, i % 2 == 0);
      merged[i].GetOrCalculate([&] { return Cache->GetItemIndex(&value); });
    }
    done.store(true);
  });

  int checks = 0;
  while (!done.load() || checks == 0) {
    for (int i = 0; i < ValueCount; i += 7) {
      int32_t index = merged[i].Get();
      if (index >= 0) {
        ASSERT_TRUE(Holds(Cache->GetItem(index), Value(1000 + i, i % 2 == 0))) << i;
        ++checks;
      }
    }
    int32_t count = Cache->Count();
    ASSERT_NE(Cache->GetItem(count - 1), nullptr);
    // The UI interns the same values the worker does, from the other end.
    int i = ValueCount - 1 - (checks % ValueCount);
    TTestFormatting value = Value(1000 + i, i % 2 == 0);
    ASSERT_GE(Cache->GetItemIndex(&value), 1);
  }
  worker.join();

  EXPECT_EQ(Cache->Count(), 1 + ValueCount) << "every value stored once";
  for (int i = 0; i < ValueCount; ++i)
    ASSERT_EQ(merged[i].Get(), Intern(*Cache, Value(1000 + i, i % 2 == 0))) << i;
}

} // namespace
} // namespace zendrel::test
