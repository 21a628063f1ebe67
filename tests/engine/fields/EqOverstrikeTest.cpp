// The base of an EQ overstrike: what a phonetic guide or an enclosure
// stands on.
#include <gtest/gtest.h>

#include "engine/fields/EqOverstrike.h"

namespace zendrel::test {
namespace {

TEST(EqOverstrikeTest, TheLastArgumentOfTheOverstrikeIsItsBase) {
  const struct {
    const char16_t* Code;
    std::optional<String> Base;
  } cases[] = {
      {u" EQ \\* jc2 \\* \"Font:X\" \\* hps10 \\o\\ad(\\s\\up 9(\u3068\u3046),\u6771\u4EAC)",
       u"\u6771\u4EAC"},
      {u"eq \\o \\ac(\u25CB;\u4E0A)", u"\u4E0A"},
      {u" EQ \\o(a,b\\,c\\)) ", u"b,c)"},
      {u"EQ \\o(a,(b))", u"(b)"},
      {u"EQ \\o(only)", u"only"},
      {u"EQ \\o(a,b", std::nullopt},
      {u"EQ \\f(1,2)", std::nullopt},
      {u"EQUATION \\o(a,b)", std::nullopt},
      {u"QUOTE \\o(a,b)", std::nullopt},
      {u"EQ", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EqOverstrikeBase(c.Code), c.Base) << ToUtf8(c.Code);
}

} // namespace
} // namespace zendrel::test
