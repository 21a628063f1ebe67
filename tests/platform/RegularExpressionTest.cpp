#include "platform/RegularExpression.h"

#include <gtest/gtest.h>

namespace zendrel {
namespace {

TEST(RegularExpressionTest, NamedGroupsOfAMatch) {
  const RegularExpression expression(u"^(?<scheme>[a-z]+):(?<rest>.*)$");
  ASSERT_TRUE(expression.IsValid());
  const String text = u"mailto:someone@example.org";
  const RegularExpressionMatch match = expression.Match(text);
  ASSERT_TRUE(match.Success());
  EXPECT_EQ(match.Group(expression.GroupNumber(u"scheme")), u"mailto");
  EXPECT_EQ(match.Group(expression.GroupNumber(u"rest")), u"someone@example.org");
  EXPECT_EQ(expression.GroupNumber(u"missing"), -1);
  EXPECT_EQ(match.Group(-1), u"");
  EXPECT_EQ(match.Group(99), u"");
}

TEST(RegularExpressionTest, FailedEmptyAndOptionalGroups) {
  const RegularExpression expression(u"^(?<a>x)?y*$");
  EXPECT_FALSE(expression.Match(u"z").Success());
  // An empty match says nothing of the text and does not count.
  EXPECT_FALSE(expression.Match(u"").Success());
  const RegularExpressionMatch match = expression.Match(u"yy");
  ASSERT_TRUE(match.Success());
  EXPECT_EQ(match.Group(expression.GroupNumber(u"a")), u"");
}

TEST(RegularExpressionTest, PatternThatDoesNotCompileMatchesNothing) {
  const RegularExpression expression(u"(unclosed");
  EXPECT_FALSE(expression.IsValid());
  EXPECT_EQ(expression.GroupNumber(u"a"), -1);
  EXPECT_FALSE(expression.Match(u"(unclosed").Success());
}

} // namespace
} // namespace zendrel
