/*
 * Compiles small patterns with RegularExpression and checks the status, positions and groups of
 * what they match. Two ways of matching are covered: Match with Success, under which an empty
 * match does not count, and MatchFrom with Found, which takes a start index and accepts empty
 * matches. A match goes back to its expression for more work: NextMatch continues the scan from
 * it, and Expand fills a replacement text from its groups. The remaining tests cover patterns that
 * do not compile, matches cut off by the end of the text, and the backtracking limit.
 */
#include "platform/text/RegularExpression.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zendrel {
namespace {

TEST(RegularExpressionTest, NamedGroupsOfAMatch) {
  const RegularExpression expression(u"^(?<scheme>[a-z]+):(?<rest>.*)$");
  ASSERT_TRUE(expression.IsValid());
  const String text = u"mailto:someone@example.org";
  const RegularExpressionMatch match = expression.Match(text);
  ASSERT_TRUE(match.Success());
  // Group 0 is the whole match, so the names stand for the numbers after it: scheme is 1 and rest
  // is 2.
  EXPECT_EQ(match.Group(expression.GroupNumber(u"scheme")), u"mailto");
  EXPECT_EQ(match.Group(expression.GroupNumber(u"rest")), u"someone@example.org");
  EXPECT_EQ(expression.GroupNumber(u"missing"), -1);
  // The -1 of an unknown name and a number past the last group both read as empty text, so a name
  // lookup can be passed straight to Group.
  EXPECT_EQ(match.Group(-1), u"");
  EXPECT_EQ(match.Group(99), u"");
}

TEST(RegularExpressionTest, ExplicitCaptureNumbersOnlyNamedGroups) {
  RegularExpressionOptions options;
  options.ExplicitCapture = true;
  const RegularExpression expression(u"(a|b)+(?<name>x)(y)", options);
  const RegularExpressionMatch match = expression.Match(u"abxy");
  ASSERT_TRUE(match.Success());
  // Three pairs of parentheses, but the plain ones get no number: the count is the whole match
  // plus name. In "abxy" the first pair consumes "ab" and the last one "y" without being captured.
  EXPECT_EQ(match.GroupCount(), 2);
  EXPECT_EQ(expression.GroupNumber(u"name"), 1);
  EXPECT_EQ(match.Group(1), u"x");
}

// A finished match's storage serves the next match with as many groups: a
// match still held keeps its own groups, and expressions with other group
// counts, matched in turn, each see all of theirs.
TEST(RegularExpressionTest, MatchesInTurnKeepTheirOwnGroups) {
  const RegularExpression pair(u"(\\w)(\\d)");
  const RegularExpression triple(u"(\\w)(\\w)(\\w)");
  const RegularExpression plain(u"z+");
  // Later rounds begin after the matches of the round before are gone, so they can run on storage
  // those left behind.
  for (int32_t round = 0; round < 3; ++round) {
    const RegularExpressionMatch first = pair.Match(u"a1");
    { const RegularExpressionMatch freed = plain.Match(u"zz"); }
    // The one-group match in the braces has just ended while first is still held, so this match
    // must neither take over first's groups nor settle for room meant for one.
    const RegularExpressionMatch second = pair.Match(u"b2");
    const RegularExpressionMatch third = triple.Match(u"xyz");
    ASSERT_TRUE(first.Success() && second.Success() && third.Success());
    // The whole match counts as a group: two pairs of parentheses give 3, three give 4, and a
    // pattern with none gives 1.
    EXPECT_EQ(first.GroupCount(), 3);
    EXPECT_EQ(first.Group(1) + first.Group(2), u"a1");
    EXPECT_EQ(second.Group(1) + second.Group(2), u"b2");
    EXPECT_EQ(third.GroupCount(), 4);
    EXPECT_EQ(third.Group(3), u"z");
    EXPECT_EQ(plain.Match(u"zzz").GroupCount(), 1);
  }
}

TEST(RegularExpressionTest, FailedEmptyAndOptionalGroups) {
  const RegularExpression expression(u"^(?<a>x)?y*$");
  EXPECT_FALSE(expression.Match(u"z").Success());
  // An empty match says nothing of the text and does not count.
  EXPECT_FALSE(expression.Match(u"").Success());
  const RegularExpressionMatch match = expression.Match(u"yy");
  ASSERT_TRUE(match.Success());
  // The match succeeds without group a taking part, and such a group reads as empty text.
  EXPECT_EQ(match.Group(expression.GroupNumber(u"a")), u"");
}

TEST(RegularExpressionTest, PatternThatDoesNotCompileMatchesNothing) {
  const RegularExpression expression(u"(unclosed");
  // A bad pattern does not throw: the object exists, reports itself invalid and answers lookups
  // and matches with "none".
  EXPECT_FALSE(expression.IsValid());
  EXPECT_EQ(expression.GroupNumber(u"a"), -1);
  EXPECT_FALSE(expression.Match(u"(unclosed").Success());
}

TEST(RegularExpressionTest, CompileErrorsSayWhy) {
  const RegularExpression expression(u"(unclosed", RegularExpressionOptions());
  EXPECT_FALSE(expression.IsValid());
  // Looks for one word of the message, so the rest of its wording is free to change.
  EXPECT_NE(expression.ErrorMessage().find(u"missing"), String::npos);
  EXPECT_TRUE(RegularExpression(u"a", RegularExpressionOptions()).ErrorMessage().empty());
}

TEST(RegularExpressionTest, MatchesFromAStartIndexWithTheTextBeforeAsContext) {
  const RegularExpression word(u"\\bword", RegularExpressionOptions());
  // The word boundary looks at the character before the start index. In "xword" that is a letter,
  // so index 1 is no boundary; in "a word" it is the space before index 2.
  EXPECT_FALSE(word.MatchFrom(u"xword", 1).Found());
  const RegularExpressionMatch match = word.MatchFrom(u"a word", 2);
  ASSERT_TRUE(match.Found());
  // Positions count from the beginning of the text, not from the start index.
  EXPECT_EQ(match.Index(), 2);
  EXPECT_EQ(match.Length(), 4);
  EXPECT_EQ(match.Value(), u"word");
}

// A scan that asks for partial matches tells where a match cut off by the
// subject's end starts; a complete match anywhere still comes first.
TEST(RegularExpressionTest, PartialMatchesTellWhereACutMatchStarts) {
  struct TCase {
    const char* Name;
    const char16_t* Pattern;
    const char16_t* Subject;
    int32_t Start;
    RegularExpressionStatus Status;
    // Where the complete match starts, or where the cut one does; -1 if neither exists.
    int32_t Index;
  };
  using S = RegularExpressionStatus;
  // In the second case the "a" at 1 and the "b"s after it could all begin a match if more text
  // followed, and the earliest, 1, is reported. In the third, "aab" is a cut match from 0, yet the
  // complete "b" at 2 wins.
  const TCase cases[] = {
      {"cut at the end", u"x+y", u"aaxx", 0, S::Partial, 2},
      {"the earliest of two starts", u"ab+c|b+d", u"aabbb", 0, S::Partial, 1},
      {"a complete match after a cut start", u"a\\w+z|b", u"aab", 0, S::Matched, 2},
      {"nothing could start", u"x+y", u"aaaa", 0, S::NoMatch, -1},
      {"a complete match at the end", u"x+", u"aaxx", 0, S::Matched, 2},
      {"not before the start index", u"x+y", u"xxax", 1, S::Partial, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const RegularExpression expression(c.Pattern, RegularExpressionOptions{false, true, true});
    const RegularExpressionMatch match = expression.MatchFrom(c.Subject, c.Start, true);
    EXPECT_EQ(match.Status(), c.Status);
    EXPECT_EQ(c.Status == S::Matched ? match.Index() : match.PartialStart(), c.Index);
    EXPECT_EQ(expression.MatchFrom(c.Subject, c.Start).Found(), c.Status == S::Matched)
        << "without asking, a partial match is no match";
  }
}

TEST(RegularExpressionTest, NextMatchesGoOnFromTheEndAndPastEmptyMatches) {
  const RegularExpression expression(u"x*", RegularExpressionOptions());
  const String text = u"axxb";
  std::vector<std::pair<int32_t, int32_t>> found;
  for (RegularExpressionMatch m = expression.MatchFrom(text, 0); m.Found();
       m = expression.NextMatch(m))
    found.push_back({m.Index(), m.Length()});
  // In "axxb" the pattern matches empty before "a", then "xx", then empty before "b" and at the
  // end. After an empty match the scan has to move on, or it would find the same one for ever.
  const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 0}, {1, 2}, {3, 0}, {4, 0}};
  EXPECT_EQ(found, expected);
}

TEST(RegularExpressionTest, OptionsCaseAndLines) {
  RegularExpressionOptions options;
  options.Unicode = true;
  // Both letters differ in case between pattern and text, so ignoring case has to work beyond
  // ASCII as well.
  EXPECT_FALSE(RegularExpression(u"\u00e4B", options).MatchFrom(u"\u00c4b", 0).Found());
  options.IgnoreCase = true;
  EXPECT_TRUE(RegularExpression(u"\u00e4B", options).MatchFrom(u"\u00c4b", 0).Found());
  // A carriage return ends a line for the anchors of a multi-line
  // expression only.
  EXPECT_FALSE(RegularExpression(u"^b", options).MatchFrom(u"a\rb", 0).Found());
  options.MultiLine = true;
  const RegularExpressionMatch match = RegularExpression(u"^b", options).MatchFrom(u"a\rb", 0);
  ASSERT_TRUE(match.Found());
  // The "b" follows the carriage return at index 1.
  EXPECT_EQ(match.Index(), 2);
  // Half of a surrogate pair is tolerated, not an error.
  const String cut = String(u"a") + Char(0xD83D);
  EXPECT_TRUE(RegularExpression(u"a", options).MatchFrom(cut, 0).Found());
}

// Valid text is matched without a validity check per match; text with half
// a surrogate pair anywhere (also past the first block of 32 code units)
// must still find every match, the pair counting as one character.
TEST(RegularExpressionTest, EveryMatchFoundInTextWithOrWithoutHalfPairs) {
  RegularExpressionOptions options;
  options.Unicode = true;
  const RegularExpression expression(u"a.", options);
  const String pair = String(u"\U0001F600");
  const String filler(40, u'x');
  struct TCase {
    String Text;
    std::vector<int32_t> Expected;
  };
  // The pair takes two code units, so in the first text the matches are "ax" at 0, "a" with the
  // pair at 2 to 4, and "ay" at 5. In the second, the half pair sits at 42, between "ab" at 40 and
  // "ac" at 43.
  const std::vector<TCase> cases = {
      {u"axa" + pair + u"ay", {0, 2, 5}},
      {filler + u"ab" + Char(0xDC00) + u"ac", {40, 43}},
      {u"ab" + filler + Char(0xD83D) + u"az", {0, 43}},
      {u"ab" + filler + u"az" + Char(0xD83D), {0, 42}},
  };
  for (const TCase& c : cases) {
    std::vector<int32_t> found;
    for (RegularExpressionMatch m = expression.MatchFrom(c.Text, 0); m.Found();
         m = expression.NextMatch(m))
      found.push_back(m.Index());
    EXPECT_EQ(found, c.Expected) << c.Text.size();
  }
}

TEST(RegularExpressionTest, ReplacementsExpandGroups) {
  const RegularExpression expression(u"(?<first>\\w+) (\\w+)", RegularExpressionOptions());
  const String text = u"hello world";
  const RegularExpressionMatch match = expression.MatchFrom(text, 0);
  ASSERT_TRUE(match.Found());
  EXPECT_EQ(match.GroupCount(), 3);
  EXPECT_EQ(match.GroupIndex(2), 6);
  EXPECT_EQ(match.GroupLength(2), 5);
  // "$2" and "${2}" both give "world", "$$" a single dollar sign and "$0" the whole match. A
  // number or name without a group, and a dollar sign at the end, stay as written.
  EXPECT_EQ(expression.Expand(match, u"$2 ${first} $$ ${2}$0 $9 ${none} $"),
            u"world hello $ worldhello world $9 ${none} $");
}

// Guards against an exponentially backtracking expression hanging the
// editor: the match gives up and says so.
TEST(RegularExpressionTest, CatastrophicBacktrackingHitsTheLimit) {
  const RegularExpression expression(u"(a+)+$", RegularExpressionOptions());
  const String text = String(200, u'a') + u"!";
  // Giving up has a status of its own, so a caller can tell it from a text that was searched to
  // the end without a match.
  EXPECT_EQ(expression.MatchFrom(text, 0).Status(), RegularExpressionStatus::LimitExceeded);
  // Hitting the limit leaves the expression usable for further matches.
  EXPECT_EQ(expression.MatchFrom(u"aa", 0).Status(), RegularExpressionStatus::Matched);
  EXPECT_EQ(expression.MatchFrom(u"", 0).Status(), RegularExpressionStatus::NoMatch);
}

} // namespace
} // namespace zendrel
