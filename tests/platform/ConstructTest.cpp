#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Construct.h"

namespace zendrel {
namespace {

// A key made any other way than by Construct would let a two-phase object
// skip AfterConstruction.
template <class K>
constexpr bool CanBraceInitialize = requires {
  K{};
};
static_assert(!std::is_default_constructible_v<ConstructKey>);
static_assert(!CanBraceInitialize<ConstructKey>);

using TLog = std::vector<std::string>;

// A base whose second phase calls a virtual operation, as the engine's
// two-phase classes do.
class TwoPhaseBase {
public:
  TwoPhaseBase(ConstructKey, TLog& ALog) : FLog(ALog) { FLog.push_back("base constructor"); }
  virtual ~TwoPhaseBase() = default;

  void AfterConstruction() { FLog.push_back("after construction: " + Name()); }

protected:
  virtual std::string Name() const { return "base"; }
  TLog& FLog;
};

class TwoPhaseDerived : public TwoPhaseBase {
public:
  TwoPhaseDerived(ConstructKey AKey, TLog& ALog, std::unique_ptr<int> AValue, int& AOut)
      : TwoPhaseBase(AKey, ALog), Value(std::move(AValue)), Out(AOut) {
    FLog.push_back("derived constructor");
  }

  std::unique_ptr<int> Value;
  int& Out;

protected:
  std::string Name() const override { return "derived"; }
};

static_assert(!std::is_constructible_v<TwoPhaseBase, TLog&>);
static_assert(!std::is_constructible_v<TwoPhaseDerived, TLog&, std::unique_ptr<int>, int&>);

TEST(ConstructTest, RunsAfterConstructionOnceTheWholeObjectIsBuilt) {
  TLog log;
  int out = 0;
  std::unique_ptr<TwoPhaseDerived> object =
      Construct<TwoPhaseDerived>(log, std::make_unique<int>(7), out);
  EXPECT_EQ(log, (TLog{"base constructor", "derived constructor", "after construction: derived"}))
      << "the second phase reaches the most derived override";

  // The arguments after the key arrive as given: a move-only value is moved
  // in, a reference still refers to the caller's variable.
  ASSERT_NE(object->Value, nullptr);
  EXPECT_EQ(*object->Value, 7);
  object->Out = 3;
  EXPECT_EQ(out, 3);
}

} // namespace
} // namespace zendrel
