/*
 * Checks a set over an enum, an event with ordered handlers, a list that owns its items, and
 * interface references with their GUIDs. The event tests mostly encode handler and argument in one
 * logged number, so a single comparison shows who ran, in which order and with what value. The
 * ownership tests use objects whose destructors report to a variable outside, which therefore has
 * to outlive them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EnumSet.h"
#include "platform/core/Event.h"
#include "platform/core/Interface.h"
#include "platform/core/ObjectList.h"

namespace zendrel {
namespace {

// With 64-bit words, 0 and 63 are the two ends of the first word, 64 opens the second, and 168 is
// the last value that a set of size 169 can hold.
enum class Wide { A = 0, B = 63, C = 64, D = 168 };

TEST(EnumSetTest, SetAlgebraAcrossWordBoundaries) {
  using Set = EnumSet<Wide, 169>;
  Set s{Wide::A, Wide::C};
  EXPECT_TRUE(s.Contains(Wide::C));
  EXPECT_FALSE(s.Contains(Wide::B));
  Set t{Wide::C, Wide::D};
  // The shared C counts once, so {A, C} and {C, D} give 3. The operators leave their operands
  // alone, as later lines use s and t again.
  EXPECT_EQ((s + t).Count(), 3);
  EXPECT_EQ(s * t, Set{Wide::C});
  EXPECT_EQ(s - t, Set{Wide::A});
  EXPECT_TRUE(Set{Wide::D}.SubsetOf(t));
  s.Exclude(Wide::A).Exclude(Wide::C);
  EXPECT_TRUE(s.Empty());
  std::vector<Wide> seen;
  t.ForEach([&](Wide w) { seen.push_back(w); });
  EXPECT_EQ(seen, (std::vector<Wide>{Wide::C, Wide::D}));
}

struct Listener {
  std::vector<int>* Log;
  int Tag;
  // The tag fills the hundreds: 205 is listener 2 called with 5.
  void OnEvent(int v) { Log->push_back(Tag * 100 + v); }
};

TEST(EventTest, HandlersRunInOrderAndMethodsAreRemovedByIdentity) {
  std::vector<int> log;
  Event<int> e;
  Listener a{&log, 1}, b{&log, 2};
  e.Add(&a, &Listener::OnEvent);
  e.Add(&b, &Listener::OnEvent);
  e.Invoke(5);
  // Object and method together identify a handler. The same method on b stays, so the second raise
  // logs 206 but no 106.
  e.Remove(&a, &Listener::OnEvent);
  e.Invoke(6);
  EXPECT_EQ(log, (std::vector<int>{105, 205, 206}));
  e.RemoveAll(&b);
  EXPECT_TRUE(e.Empty());
}

TEST(EventTest, HandlersMayRemoveAndAddWhileRaised) {
  Event<> e;
  std::vector<int> log;
  // Declared ahead of the first handler, which captures it by reference and reads it only when
  // raised; by then the second Add has filled it in.
  Event<>::HandlerId second = 0;
  e.Add([&] {
    log.push_back(1);
    e.Remove(second);                 // removed before it runs: not called
    e.Add([&] { log.push_back(3); }); // added: called from the next raise on
  });
  second = e.Add([&] { log.push_back(2); });
  e.Invoke();
  EXPECT_EQ(log, (std::vector<int>{1}));
  // This raise removes an id that is already gone, which changes nothing, and adds one more
  // handler. The one added in the first raise now logs 3. Count ends at 3: the first handler and
  // two added ones.
  e.Invoke();
  EXPECT_EQ(log, (std::vector<int>{1, 1, 3}));
  EXPECT_EQ(e.Count(), 3);
}

struct TwoHandlers {
  std::vector<int>* Log;
  void First(int v) { Log->push_back(10 + v); }
  void Second(int v) { Log->push_back(20 + v); }
};

// What one raise does when its handlers change the list: each case adds
// three handlers (a method of one object, a second method of it, a
// function) and raises twice; the first raise's handler does the change.
TEST(EventTest, ChangesDuringARaiseTakeEffectAsDocumented) {
  struct TCase {
    const char* Name;
    // Run by the first handler in the first raise only.
    std::function<void(Event<int>&, TwoHandlers&)> Change;
    std::vector<int> Log;
    // Live handlers after both raises.
    int CountAfter;
  };
  const std::vector<TCase> cases = {
      {"nothing", [](Event<int>&, TwoHandlers&) {}, {15, 25, 35, 16, 26, 36}, 4},
      {"removing the object's methods stops both at once",
       [](Event<int>& e, TwoHandlers& o) { e.RemoveAll(&o); },
       {15, 35, 36},
       2},
      {"removing one method by identity",
       [](Event<int>& e, TwoHandlers& o) { e.Remove(&o, &TwoHandlers::Second); },
       {15, 35, 16, 36},
       3},
      {"clearing stops the rest of the raise",
       [](Event<int>& e, TwoHandlers&) { e.Clear(); },
       {15},
       0},
      {"a method added runs from the next raise on",
       [](Event<int>& e, TwoHandlers& o) { e.Add(&o, &TwoHandlers::First); },
       {15, 25, 35, 16, 26, 36, 16},
       5},
      {"a method added and removed again in the raise never runs",
       [](Event<int>& e, TwoHandlers& o) {
         e.Add(&o, &TwoHandlers::First);
         // Removal by object takes the new entry and the two older ones. The changing function and
         // the last handler remain, so the second raise logs only 36.
         e.RemoveAll(&o);
       },
       {15, 35, 36},
       2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<int> log;
    TwoHandlers object{&log};
    Event<int> e;
    // Limits the change to the first raise; without it the case that adds a method would end with
    // 6 handlers, not 5.
    bool changed = false;
    e.Add(&object, &TwoHandlers::First);
    // Sits between First and Second and logs nothing. First has already run when the change
    // happens, so every log starts with 15, while the later handlers can still be stopped.
    e.Add([&](int) {
      if (!changed) {
        changed = true;
        c.Change(e, object);
      }
    });
    e.Add(&object, &TwoHandlers::Second);
    e.Add([&](int v) { log.push_back(30 + v); });
    e.Invoke(5);
    e.Invoke(6);
    EXPECT_EQ(log, c.Log);
    EXPECT_EQ(e.Count(), c.CountAfter);
  }
}

// Matching entries stand side by side here: a loop that erased one and then stepped on would miss
// its neighbour.
TEST(EventTest, RemovingAllOfAnObjectRemovesHandlersThatFollowEachOther) {
  std::vector<int> log;
  TwoHandlers object{&log};
  Event<int> e;
  e.Add(&object, &TwoHandlers::First);
  e.Add(&object, &TwoHandlers::Second);
  e.Add(&object, &TwoHandlers::First);
  e.RemoveAll(&object);
  EXPECT_TRUE(e.Empty());
  e.Invoke(1);
  EXPECT_TRUE(log.empty());
}

struct Tracked {
  explicit Tracked(int* ACounter) : Counter(ACounter) {}
  ~Tracked() { ++*Counter; }
  int* Counter;
};

TEST(ObjectListTest, OwnsItemsUntilExtracted) {
  int freed = 0;
  {
    ObjectList<Tracked> list;
    Tracked* first = list.Add(std::make_unique<Tracked>(&freed));
    list.Add(std::make_unique<Tracked>(&freed));
    list.Add(std::make_unique<Tracked>(&freed));
    // Extract passes ownership to the caller and closes the gap, so index 0 below is the item
    // added second, and Delete destroys it at once.
    std::unique_ptr<Tracked> kept = list.Extract(first);
    EXPECT_EQ(list.Count(), 2);
    list.Delete(0);
    EXPECT_EQ(freed, 1);
    EXPECT_THROW(list[5], EListError);
    EXPECT_EQ(kept.get(), first);
  }
  // One item died by Delete; the extracted one and the last in the list died at the end of the
  // block.
  EXPECT_EQ(freed, 3);
}

// The base is virtual so that a class reaching IInterface along several virtual paths holds a
// single IInterface part.
class ICounterFace : public virtual IInterface {
public:
  virtual int Value() = 0;
};

class Counted : public InterfacedObject, public ICounterFace {
public:
  explicit Counted(bool* AFreed) : FFreed(AFreed) {}
  ~Counted() override { *FFreed = true; }
  int Value() override { return 7; }

private:
  bool* FFreed;
};

class Owned : public NonCountedObject, public ICounterFace {
public:
  int Value() override { return 8; }
};

TEST(InterfaceTest, CountedObjectsDieWithTheLastReference) {
  bool freed = false;
  {
    IntfPtr<ICounterFace> a(new Counted(&freed));
    // The second reference keeps the object alive when the first is reset, even though it is held
    // through another interface type.
    IntfPtr<IInterface> b = a;
    a.Reset();
    EXPECT_FALSE(freed);
    EXPECT_EQ(Supports<ICounterFace>(b.Get())->Value(), 7);
  }
  EXPECT_TRUE(freed);
  // Lives on the stack, so a reference that deleted its object on release would free memory that
  // never came from the heap.
  Owned owned;
  { IntfPtr<ICounterFace> ref(&owned); }
  EXPECT_EQ(owned.Value(), 8); // still alive: references do not count
}

TEST(InterfaceTest, GuidParsesAndCompares) {
  // Parsing works at compile time. The first three groups become numbers and the last two fill D4
  // byte by byte, from 8C to C7.
  constexpr Guid g = Guid::Parse("{1188A15C-3C34-4C64-8C99-A43CED18F4C7}");
  static_assert(g.D1 == 0x1188A15C && g.D2 == 0x3C34 && g.D3 == 0x4C64);
  static_assert(g.D4[0] == 0x8C && g.D4[7] == 0xC7);
  EXPECT_FALSE(g == Guid::Parse("{4FE3F549-537D-4E39-B76A-CC4784F83BB9}"));
}

} // namespace
} // namespace zendrel
