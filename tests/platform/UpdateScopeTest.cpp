// The batch update of a scope: it always ends, the end's error reaches the
// caller, and an error already unwinding the scope is the one the caller
// gets (a second one passing out of the end would end the program).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/UpdateScope.h"

namespace zendrel::test {
namespace {

// An owner whose end of update raises when told to, as a model's does when
// a listener or the paragraphs' reset fails.
struct TOwner {
  int Begins = 0;
  int Ends = 0;
  bool EndRaises = false;
  void BeginUpdate() { ++Begins; }
  void EndUpdate() {
    ++Ends;
    if (EndRaises)
      throw std::runtime_error("end");
  }
};

// What reaches the caller of a scope whose body raises or not.
std::string Outcome(TOwner& AOwner, bool ABodyRaises) {
  try {
    const UpdateScope update(&AOwner);
    if (ABodyRaises)
      throw std::logic_error("body");
  } catch (const std::exception& AError) {
    return AError.what();
  }
  return "none";
}

TEST(UpdateScopeTest, TheUpdateEndsAndTheFirstErrorReachesTheCaller) {
  const struct {
    bool EndRaises;
    bool BodyRaises;
    const char* Outcome;
  } cases[] = {
      {false, false, "none"},
      {true, false, "end"},
      {false, true, "body"},
      {true, true, "body"},
  };
  for (const auto& c : cases) {
    TOwner owner;
    owner.EndRaises = c.EndRaises;
    EXPECT_EQ(Outcome(owner, c.BodyRaises), c.Outcome)
        << "end raises " << c.EndRaises << ", body raises " << c.BodyRaises;
    EXPECT_EQ(owner.Begins, 1);
    EXPECT_EQ(owner.Ends, 1);
  }
}

// A scope opened while an error unwinds (inside a destructor) counts only
// the errors that start after it: its own end's error still reaches the
// code around it, which may catch it there.
TEST(UpdateScopeTest, AScopeInADestructorDuringUnwindingReportsItsOwnEnd) {
  TOwner owner;
  owner.EndRaises = true;
  std::string caughtInside;
  struct TCleanUp {
    TOwner& Owner;
    std::string& Caught;
    ~TCleanUp() {
      try {
        const UpdateScope update(&Owner);
      } catch (const std::exception& AError) {
        Caught = AError.what();
      }
    }
  };
  try {
    const TCleanUp cleanUp{owner, caughtInside};
    throw std::logic_error("body");
  } catch (const std::exception& AError) {
    EXPECT_STREQ(AError.what(), "body");
  }
  EXPECT_EQ(caughtInside, "end");
  EXPECT_EQ(owner.Ends, 1);
}

} // namespace
} // namespace zendrel::test
