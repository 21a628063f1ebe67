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

TEST(RegularExpressionTest, CaseInsensitiveUnicodeClassesAndInvalidCodeUnits) {
  const RegularExpression plain(u"^\\w+$");
  EXPECT_FALSE(plain.Match(u"\u00FCber").Success()) << "ASCII classes without Unicode";
  const RegularExpression expression(u"^www\\.\\w+$", RegularExpression::CaseInsensitive |
                                                          RegularExpression::Unicode);
  const RegularExpressionMatch match = expression.Match(u"WWW.\u00FCber");
  ASSERT_TRUE(match.Success());
  EXPECT_EQ(match.Start(), 0);
  EXPECT_EQ(match.End(), 8);
  // A lone surrogate neither raises nor matches a letter.
  EXPECT_FALSE(expression.Match(String(u"www.a") + Char(0xD800)).Success());
  EXPECT_TRUE(RegularExpression(u"a", RegularExpression::Unicode)
                  .Match(String(1, Char(0xDC00)) + u"a")
                  .Success());
}

TEST(RegularExpressionTest, AMatchLimitHitIsToldApartFromNoMatch) {
  RegularExpression expression(u"^(a+)+$");
  const String text = String(28, u'a') + u"b";
  EXPECT_FALSE(expression.Match(u"aab").LimitHit());
  expression.SetLimits(10000, 0);
  const RegularExpressionMatch match = expression.Match(text);
  EXPECT_FALSE(match.Success());
  EXPECT_TRUE(match.LimitHit());
  EXPECT_TRUE(expression.Match(u"aaa").Success());
}

} // namespace
} // namespace zendrel
