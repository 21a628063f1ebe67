#include "engine/search/RegexSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/model/SearchContext.h"
#include "platform/text/RegularExpression.h"
#include "tests/engine/search/SearchTestSupport.h"

namespace zendrel::test {
namespace {

std::unique_ptr<TdxSearchResult> MatchRegex(const SearchDocument& ADocument, const String& APattern,
                                            TdxSearchOptions AOptions, bool AForward,
                                            int32_t AStart, int32_t AEnd) {
  std::unique_ptr<TdxSearchStrategy> strategy;
  if (AForward)
    strategy = std::make_unique<TdxTextSearchByRegexForwardStrategy>(ADocument.Main());
  else
    strategy = std::make_unique<TdxTextSearchByRegexBackwardStrategy>(ADocument.Main());
  return strategy->Match(APattern, AOptions, AStart, AEnd);
}

TSpan FindRegex(const SearchDocument& ADocument, const String& APattern, bool AForward,
                int32_t AStart = 0, int32_t AEnd = -1) {
  return SpanOf(*MatchRegex(ADocument, APattern, Options(false, false), AForward, AStart,
                            AEnd < 0 ? ADocument.End() : AEnd));
}

TEST(RegexSearchTest, FindsMatchesInBufferedText) {
  struct TCase {
    const char* Name;
    String Document;
    const char16_t* Pattern;
    bool Forward;
    int32_t Start, End;
    TSpan Expected;
  };
  const TCase cases[] = {
      // The cut match at the first buffer's end waits for the second buffer.
      {"a match across the first buffer's end",
       String(250, u'a') + String(20, u'x') + String(100, u'a'),
       u"x+",
       true,
       0,
       -1,
       {250, 270}},
      // The first buffer holds only the match's start: the second buffer
      // must look there again, not only at the text it adds.
      {"a match completed only by the second buffer",
       String(250, u'a') + String(10, u'x') + u"y" + String(20, u'a'),
       u"x+y",
       true,
       0,
       -1,
       {250, 261}},
      {"a whole match at the second buffer's front",
       String(128, u'a') + String(128, u'x') + String(10, u'a'),
       u"x+",
       true,
       0,
       -1,
       {128, 256}},
      {"backward, a whole match at the second buffer's end",
       String(10, u'a') + String(128, u'x') + String(128, u'a'),
       u"x+",
       false,
       0,
       -1,
       {10, 138}},
      {"the character before the start is context", u"xword", u"\\bword", true, 1, -1, {}},
      {"a word after a space", u"a word", u"\\bword", true, 2, -1, {2, 6}},
      {"backward, the last match", u"ab ab ab", u"ab", false, 0, -1, {6, 8}},
      {"backward, ending by the interval end", u"ab ab ab", u"ab", false, 0, 7, {3, 5}},
      {"backward, starting at the interval start", u"ab ab ab", u"ab", false, 4, -1, {6, 8}},
      {"forward lines end at paragraph marks", u"ab||cd", u"^$", true, 0, -1, {3, 3}},
      {"forward, a line start after a mark", u"ab|cd", u"^c", true, 0, -1, {3, 4}},
      {"backward expressions are not multi-line", u"ab|cd", u"^c", false, 0, -1, {}},
      // Guards against deferring a match at the buffer's front for more text
      // when only hidden text is left.
      {"backward, hidden text at the document start", u"[ab]ab", u"ab", false, 0, -1, {2, 4}},
      {"ignoring case", u"xAbC", u"abc", true, 0, -1, {1, 4}},
      {"across hidden text", u"a[hidden]b", u"ab", true, 0, -1, {0, 8}},
      {"a field's code is not searched", u"x{code:res}y", u"cod", true, 0, -1, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SearchDocument document(c.Document);
    EXPECT_EQ(FindRegex(document, c.Pattern, c.Forward, c.Start, c.End), c.Expected);
  }
}

// The whole-word test rejects an empty match at the edge of the interval;
// the next try's interval is then empty (backward it would end before the
// document start), and the search ends there with no match.
TEST(RegexSearchTest, ARejectedEmptyMatchAtTheEdgeEndsTheSearch) {
  struct TCase {
    const char* Name;
    const char16_t* Pattern;
    bool Forward;
  };
  const TCase cases[] = {
      {"backward, a line start before a word", u"^", false},
      {"forward, a line end after a word", u"$", true},
      {"forward, an empty match before a word", u"x*", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SearchDocument document(u"ab");
    std::unique_ptr<TdxSearchResult> result =
        MatchRegex(document, c.Pattern, Options(false, true), c.Forward, 0, document.End());
    EXPECT_FALSE(result->Success());
  }
}

TEST(RegexSearchTest, TheResultKeepsTheMatchForReplacing) {
  SearchDocument document(u"say hello world");
  std::unique_ptr<TdxSearchResult> result = MatchRegex(
      document, u"(\\w+) (?<second>\\w+)$", Options(false, false), true, 0, document.End());
  auto* regexResult = dynamic_cast<TdxRegexSearchResult*>(result.get());
  ASSERT_NE(regexResult, nullptr);
  ASSERT_NE(regexResult->MatchInfo(), nullptr);
  EXPECT_EQ(regexResult->MatchInfo()->Expand(u"${second}, $1"), u"world, hello");
}

TEST(RegexSearchTest, UnusableExpressionsRaiseTheIncorrectExpressionError) {
  struct TCase {
    const char* Name;
    String Document;
    const char16_t* Pattern;
    const char16_t* MessagePart;
  };
  const TCase cases[] = {
      {"does not compile", u"abc", u"(ab", u"missing"},
      // Guards against an exponentially backtracking expression hanging
      // the editor or passing for no match.
      {"backtracks exponentially", String(300, u'a') + u"!", u"(a+)+$", u"too complex"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SearchDocument document(c.Document);
    for (bool forward : {true, false}) {
      try {
        FindRegex(document, c.Pattern, forward);
        ADD_FAILURE() << "no error";
      } catch (const EIncorrectRegularExpressionException& e) {
        EXPECT_NE(e.Message().find(c.MessagePart), String::npos) << ToUtf8(e.Message());
      }
    }
  }
}

// The last rounds' documents hold runs longer than the search's buffer.
String RegexRandomDocument(std::mt19937& ARandom, bool ALongRuns) {
  const String filler(ALongRuns ? 300 : 1, u'c');
  const char16_t* pieces[] = {u"a", u"b",      u"ab",     u"ba",   u"aab",
                              u" ", u"A",      u"|",      u"[ab]", u"[b]",
                              u"*", u"{c:ab}", u"{ab:b}", u"cab",  filler.c_str()};
  String result;
  const int32_t count = std::uniform_int_distribution<int32_t>(1, 40)(ARandom);
  for (int32_t i = 0; i < count; ++i)
    result += pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(ARandom)];
  return result;
}

// Random documents with hidden runs, fields and pictures: each forward
// match, and each backward one, is the one the expression finds in the
// visible text as a whole.
TEST(RegexSearchTest, MatchesTheExpressionOverTheVisibleText) {
  std::mt19937 random(1812);
  const char16_t* patterns[] = {u"ab", u"a+b", u"b\\r?a", u"\\bab",   u"[ab]{3}",
                                u"^a", u"b$",  u"a*",     u"(?i)B a", u"c?ab+"};
  for (int32_t round = 0; round < 66; ++round) {
    const String notation = RegexRandomDocument(random, round >= 60);
    SearchDocument document(notation);
    const TFlatText flat = document.Flat();
    auto indexOf = [&](int32_t ALog) {
      return int32_t(std::lower_bound(flat.Positions.begin(), flat.Positions.end(), ALog) -
                     flat.Positions.begin());
    };
    auto logOf = [&](int32_t AIndex) {
      return AIndex < int32_t(flat.Positions.size()) ? flat.Positions[size_t(AIndex)] : -2;
    };
    for (const char16_t* pattern : patterns) {
      SCOPED_TRACE(ToUtf8(notation) + " / " + ToUtf8(pattern));
      RegularExpressionOptions options;
      options.IgnoreCase = true;
      options.Unicode = true;
      options.MultiLine = true;
      const RegularExpression forwardExpression(pattern, options);
      for (int32_t start = 0; start <= document.End();) {
        const TSpan span = FindRegex(document, pattern, true, start);
        const RegularExpressionMatch expected =
            forwardExpression.MatchFrom(flat.Text, indexOf(start));
        if (!expected.Found() || expected.Index() >= int32_t(flat.Text.size())) {
          EXPECT_EQ(span.Start, -1) << "from " << start;
          break;
        }
        ASSERT_EQ(span.Start, logOf(expected.Index())) << "from " << start;
        const int32_t last = expected.Index() + expected.Length() - 1;
        if (expected.Length() > 0) {
          EXPECT_GT(span.End, logOf(last));
        }
        start = expected.Length() > 0 ? logOf(last) + 1 : span.Start + 1;
      }
      // Backward: the last match that lies whole before the interval end,
      // searched without the multi-line option. Anchors, word boundaries
      // and empty matches see the widened interval, which a search of the
      // cut text does not: only the other patterns are compared.
      if (StringView(pattern).find_first_of(u"^$\\*") != StringView::npos &&
          StringView(pattern) != u"b\\r?a")
        continue;
      // Matches of three of a class can overlap; which of two overlapping
      // matches a backward search reports depends on where its buffer
      // starts, so the documents longer than a buffer skip it.
      if (round >= 60 && StringView(pattern) == u"[ab]{3}")
        continue;
      options.MultiLine = false;
      const RegularExpression backwardExpression(pattern, options);
      for (int32_t end = document.End(); end > 0; --end) {
        const TSpan span = FindRegex(document, pattern, false, 0, end);
        int32_t expectedStart = -1;
        const String window = flat.Text.substr(0, size_t(indexOf(end)));
        for (RegularExpressionMatch m = backwardExpression.MatchFrom(window, 0); m.Found();
             m = backwardExpression.NextMatch(m))
          if (m.Index() < int32_t(window.size()) || m.Length() > 0)
            expectedStart = m.Index();
        if (span.Start >= 0 || expectedStart >= 0) {
          EXPECT_EQ(span.Start, expectedStart < 0 ? -1 : logOf(expectedStart)) << "to " << end;
        }
      }
    }
  }
}

} // namespace
} // namespace zendrel::test
