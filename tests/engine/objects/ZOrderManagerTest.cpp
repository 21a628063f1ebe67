#include "engine/objects/ZOrderManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <numeric>
#include <random>

#include "platform/core/Interface.h"
#include "platform/core/Types.h"

namespace zendrel::test {
namespace {

struct TStackedObject : NonCountedObject, IdxZOrderedObject {
  TStackedObject(int32_t AZOrder, bool ABehind) : Z(AZOrder), Behind(ABehind) {}
  bool IsBehindDoc() override { return Behind; }
  void SetIsBehindDoc(bool AValue) override { Behind = AValue; }
  int32_t ZOrder() override { return Z; }
  void SetZOrder(int32_t AValue) override {
    if (AValue != Z)
      ++Writes;
    Z = AValue;
  }
  int32_t Z;
  bool Behind;
  int Writes = 0;
};

struct TStack {
  explicit TStack(std::initializer_list<int32_t> AZOrders, bool ABehind = false) {
    for (int32_t z : AZOrders) {
      Objects.emplace_back(z, ABehind);
      List.push_back(&Objects.back());
    }
  }
  std::vector<int32_t> ZOrders() const {
    std::vector<int32_t> result;
    for (const TStackedObject& object : Objects)
      result.push_back(object.Z);
    return result;
  }
  std::deque<TStackedObject> Objects;
  TdxZOrderedObjectList List;
};

enum class TOperation { BringToFront, BringForward, SendBackward, SendToBack };

TEST(ZOrderManagerTest, ArrangeOperations) {
  struct TCase {
    TOperation Operation;
    std::initializer_list<int32_t> Before;
    int32_t Index;
    std::vector<int32_t> After;
  } cases[] = {
      {TOperation::BringToFront, {1, 2, 3}, 2, {1, 2, 3}},
      {TOperation::BringToFront, {1, 2, 3}, 0, {4, 2, 3}},
      {TOperation::BringToFront, {1, 2, 3}, 7, {1, 2, 3}},
      {TOperation::BringForward, {1, 2, 3}, 0, {2, 1, 3}},
      {TOperation::BringForward, {1, 2, 5}, 0, {3, 2, 5}},
      {TOperation::BringForward, {1, 2, 3}, 2, {1, 2, 3}},
      {TOperation::SendBackward, {1, 2, 3}, 2, {1, 3, 2}},
      {TOperation::SendBackward, {1, 2, 3}, 0, {1, 2, 3}},
      {TOperation::SendToBack, {4, 6, 9}, 2, {4, 6, 3}},
      {TOperation::SendToBack, {0, 0, 9}, 2, {1, 1, 0}},
      // The last position is never pushed up.
      {TOperation::SendToBack, {2, 2, 2}, 0, {2, 3, 2}},
      {TOperation::SendToBack, {2, 2, 2}, -1, {2, 2, 2}},
  };
  TdxZOrderManager manager;
  for (const TCase& c : cases) {
    TStack stack(c.Before);
    switch (c.Operation) {
    case TOperation::BringToFront:
      manager.BringToFront(stack.List, c.Index);
      break;
    case TOperation::BringForward:
      manager.BringForward(stack.List, c.Index);
      break;
    case TOperation::SendBackward:
      manager.SendBackward(stack.List, c.Index);
      break;
    case TOperation::SendToBack:
      manager.SendToBack(stack.List, c.Index);
      break;
    }
    EXPECT_EQ(stack.ZOrders(), c.After) << int(c.Operation) << " at " << c.Index;
  }
}

// Sending to the back used to read the first item before checking the
// index: on an empty list it read past the end.
TEST(ZOrderManagerTest, EveryOperationOnAnEmptyListDoesNothing) {
  TdxZOrderManager manager;
  TdxZOrderedObjectList empty;
  manager.SendToBack(empty, 0);
  manager.BringToFront(empty, 0);
  manager.BringForward(empty, 0);
  manager.SendBackward(empty, 0);
  manager.Normalize(empty);
  SUCCEED();
}

TEST(ZOrderManagerTest, NormalizeRenumbersBothLayers) {
  struct TCase {
    std::initializer_list<int32_t> Front;
    std::vector<int32_t> After;
  } cases[] = {
      {{1, 1, 2}, {1, 1, 2}},
      {{3, 3, 3}, {1, 2, 3}},
      {{0, 0, 5}, {0, 0, 1}},
      {{9, 4, 0}, {2, 1, 0}},
  };
  TdxZOrderManager manager;
  for (const TCase& c : cases) {
    TStack stack(c.Front);
    manager.Normalize(stack.List);
    EXPECT_EQ(stack.ZOrders(), c.After);
  }

  // A negative object in front moves behind the text.
  TStack mixed({-5, 0, 7});
  manager.Normalize(mixed.List);
  EXPECT_EQ(mixed.ZOrders(), (std::vector<int32_t>{1, 0, 1}));
  EXPECT_TRUE(mixed.Objects[0].Behind);
  EXPECT_FALSE(mixed.Objects[1].Behind);
  EXPECT_FALSE(mixed.Objects[2].Behind);

  // Behind objects start at 1; an already normal list writes nothing new.
  TStack behind({12, 30}, true);
  manager.Normalize(behind.List);
  EXPECT_EQ(behind.ZOrders(), (std::vector<int32_t>{1, 2}));
  for (TStackedObject& object : behind.Objects)
    object.Writes = 0;
  manager.Normalize(behind.List);
  EXPECT_EQ(behind.Objects[0].Writes + behind.Objects[1].Writes, 0);
}

// The comparer's 32-bit difference is no order on values more than 2^31
// apart: these three each lie "below" the next and the last below the
// first, which a sort may run past the list on. Normalize sorts by the
// values themselves, so each layer comes out in integer order whatever the
// list's order and wherever the negative objects in front join the layer
// behind the text.
TEST(ZOrderManagerTest, NormalizeOrdersValuesFarApartByTheirIntegerValue) {
  constexpr int32_t Low = -1431655766, Middle = 0, High = 1431655765;
  struct TCase {
    const char* Name;
    bool Behind;
  } cases[] = {{"behind the text", true}, {"in front, the low ones moving behind", false}};
  TdxZOrderManager manager;
  for (const TCase& c : cases) {
    // 100 of each value, interleaved as a document might list them.
    TStack stack({}, c.Behind);
    for (int32_t i = 0; i < 300; ++i) {
      const int32_t value = i % 3 == 0 ? High : (i % 3 == 1 ? Low : Middle);
      stack.Objects.emplace_back(value, c.Behind);
      stack.List.push_back(&stack.Objects.back());
    }
    const std::vector<int32_t> before = stack.ZOrders();
    manager.Normalize(stack.List);
    // The new numbers of each value's objects, sorted, and whether they lie
    // behind the text.
    std::map<int32_t, std::vector<int32_t>> numbers;
    for (size_t i = 0; i < before.size(); ++i) {
      numbers[before[i]].push_back(stack.Objects[i].Z);
      EXPECT_EQ(stack.Objects[i].Behind, c.Behind || before[i] == Low) << c.Name << ", " << i;
    }
    for (auto& [value, list] : numbers)
      std::sort(list.begin(), list.end());
    const auto run = [](int32_t AFrom) {
      std::vector<int32_t> result(100);
      std::iota(result.begin(), result.end(), AFrom);
      return result;
    };
    // Behind the text a layer starts at 1; the low ones in front go behind
    // as 1 to 100, and the layer left in front starts at 0 with its first
    // value, which its other zeros keep.
    EXPECT_EQ(numbers[Low], run(1)) << c.Name;
    EXPECT_EQ(numbers[Middle], c.Behind ? run(101) : std::vector<int32_t>(100, 0)) << c.Name;
    EXPECT_EQ(numbers[High], c.Behind ? run(201) : run(1)) << c.Name;
  }
}

// What Normalize gives, the plain way: each layer ordered by a stable sort
// on the values, the negative ones in front joining the layer behind the
// text after its own objects, then numbered one by one.
std::vector<std::pair<int32_t, bool>> PlainNormalize(const std::vector<int32_t>& AValues,
                                                     const std::vector<bool>& ABehind) {
  std::vector<size_t> behind, front;
  for (size_t i = 0; i < AValues.size(); ++i)
    (ABehind[i] ? behind : front).push_back(i);
  const auto byValue = [&AValues](size_t ALeft, size_t ARight) {
    return AValues[ALeft] < AValues[ARight];
  };
  std::stable_sort(behind.begin(), behind.end(), byValue);
  std::stable_sort(front.begin(), front.end(), byValue);
  while (!front.empty() && AValues[front.front()] < 0) {
    behind.push_back(front.front());
    front.erase(front.begin());
  }
  std::vector<std::pair<int32_t, bool>> result(AValues.size());
  const auto number = [&](const std::vector<size_t>& ALayer, int32_t AFirst, bool ABehindText) {
    int32_t previous = AFirst;
    for (size_t k = 0; k < ALayer.size(); ++k) {
      const int32_t value = AValues[ALayer[k]];
      if (k > 0 && value != previous)
        previous = WrapAdd(previous, 1);
      result[ALayer[k]] = {previous, ABehindText};
    }
  };
  number(behind, 1, true);
  if (!front.empty())
    number(front, AValues[front.front()] == 0 ? 0 : 1, false);
  return result;
}

// Long lists sort in passes over the bits of the values, short ones by
// comparison: every shape of values must come out as the plain sort gives,
// equal values in the list's order, in lists short and long, with few or
// many objects behind the text.
TEST(ZOrderManagerTest, NormalizeOfLongListsMatchesAPlainStableSort) {
  std::mt19937 random(2024);
  struct TCase {
    const char* Name;
    std::function<int32_t(size_t AIndex, size_t ACount)> Value;
  } cases[] = {
      {"a few thousand values", [&](size_t, size_t) { return int32_t(random() % 3000); }},
      {"around zero", [&](size_t, size_t) { return int32_t(random() % 2001) - 1000; }},
      {"all negative", [&](size_t, size_t) { return -1 - int32_t(random() % 100000); }},
      {"anywhere", [&](size_t, size_t) { return static_cast<int32_t>(random()); }},
      {"the extremes", [&](size_t, size_t) { return random() % 2 ? MinInt : MaxInt; }},
      {"all equal", [](size_t, size_t) { return 7; }},
      {"all zero", [](size_t, size_t) { return 0; }},
      {"already in order", [](size_t AIndex, size_t) { return int32_t(AIndex); }},
      {"reversed", [](size_t AIndex, size_t ACount) { return int32_t(ACount - AIndex); }},
      {"negative, reversed", [](size_t AIndex, size_t) { return -int32_t(AIndex) * 3; }},
      // The low bits equal in every value: a pass over them moves nothing.
      {"multiples of 2^16",
       [&](size_t, size_t) { return int32_t(random() % 64) * 65536 - 2 * 65536; }},
      {"two values 2^31 apart",
       [](size_t AIndex, size_t) { return AIndex % 3 ? -1073741824 : 1073741824; }},
      {"runs of equal values", [](size_t AIndex, size_t) { return int32_t(AIndex / 50 % 7); }},
  };
  const struct {
    size_t Count;
    size_t BehindEvery; // 0: none behind the text
  } shapes[] = {{5, 2}, {100, 10}, {3000, 0}, {3000, 7}, {3000, 1}};
  TdxZOrderManager manager;
  for (const TCase& c : cases) {
    for (const auto& shape : shapes) {
      std::vector<int32_t> values(shape.Count);
      std::vector<bool> behind(shape.Count);
      TStack stack({});
      for (size_t i = 0; i < shape.Count; ++i) {
        values[i] = c.Value(i, shape.Count);
        behind[i] = shape.BehindEvery != 0 && i % shape.BehindEvery == 0;
        stack.Objects.emplace_back(values[i], behind[i]);
        stack.List.push_back(&stack.Objects.back());
      }
      manager.Normalize(stack.List);
      const std::vector<std::pair<int32_t, bool>> expected = PlainNormalize(values, behind);
      size_t wrong = 0;
      for (size_t i = 0; i < shape.Count; ++i) {
        const TStackedObject& object = stack.Objects[i];
        if (object.Z != expected[i].first || object.Behind != expected[i].second) {
          if (wrong++ == 0)
            ADD_FAILURE() << c.Name << ", " << shape.Count << " objects, every "
                          << shape.BehindEvery << " behind: object " << i << " was " << values[i]
                          << ", got " << object.Z << (object.Behind ? " behind" : " in front")
                          << ", expected " << expected[i].first
                          << (expected[i].second ? " behind" : " in front");
        }
      }
      EXPECT_EQ(wrong, 0u) << c.Name << ", " << shape.Count << " objects";
    }
  }
}

TEST(ZOrderManagerTest, ComparerIsTheSignOfTheDifference) {
  TStackedObject low(-3, false), high(MaxInt, false), same(-3, false), five(5, false);
  EXPECT_EQ(TdxZOrderedObjectComparer::Compare(&low, &same), 0);
  EXPECT_EQ(TdxZOrderedObjectComparer::Compare(&low, &five), -1);
  // 32-bit arithmetic: MaxInt - (-3) wraps to a negative difference.
  EXPECT_EQ(TdxZOrderedObjectComparer::Compare(&high, &low), -1);
}

} // namespace
} // namespace zendrel::test
