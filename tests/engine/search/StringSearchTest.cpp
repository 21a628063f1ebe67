#include "engine/search/StringSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "engine/fields/FieldCollection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/search/BufferedDocumentCharacterIterator.h"
#include "engine/tables/Table.h"
#include "tests/engine/search/SearchTestSupport.h"

namespace zendrel::test {
namespace {

TSpan FindString(const SearchDocument& ADocument, const String& APattern, TdxSearchOptions AOptions,
                 bool AForward, int32_t AStart, int32_t AEnd) {
  std::unique_ptr<TdxSearchStrategy> strategy;
  if (AForward)
    strategy = std::make_unique<TdxTextSearchByStringForwardStrategy>(ADocument.Main());
  else
    strategy = std::make_unique<TdxTextSearchByStringBackwardStrategy>(ADocument.Main());
  return SpanOf(*strategy->Match(APattern, AOptions, AStart, AEnd));
}

TEST(StringSearchTest, FindsVisibleTextInBothDirections) {
  struct TCase {
    const char* Name;
    const char16_t* Document;
    const char16_t* Pattern;
    bool CaseSensitive, WholeWord, Forward;
    int32_t Start, End; // -1: the document end
    TSpan Expected;
  };
  const TCase cases[] = {
      {"ignoring case", u"xabc AbC", u"ABC", false, false, true, 0, -1, {1, 4}},
      {"ignoring case, the next", u"xabc AbC", u"ABC", false, false, true, 2, -1, {5, 8}},
      {"case-sensitive", u"xabc AbC", u"ABC", true, false, true, 0, -1, {}},
      // The shift tables hold only the pages of the pattern's characters and
      // of the code units that fold to them (the Kelvin sign folds to "k").
      {"a code unit of another page folds", u"xo\u212A", u"OK", false, false, true, 0, -1, {1, 3}},
      {"one folding first", u"x\u212Ao", u"ko", false, false, true, 0, -1, {1, 3}},
      {"backward, one folding", u"o\u212A ok", u"OK", false, false, false, 0, -1, {3, 5}},
      {"a folding one, case-sensitive", u"xo\u212A", u"ok", true, false, true, 0, -1, {}},
      {"another alphabet ignoring case",
       u"x \u041F\u0420\u0418",
       u"\u043F\u0440\u0438",
       false,
       false,
       true,
       0,
       -1,
       {2, 5}},
      {"another alphabet, case-sensitive",
       u"\u041F\u0440\u0438 \u043F\u0440\u0438",
       u"\u043F\u0440\u0438",
       true,
       false,
       true,
       0,
       -1,
       {4, 7}},
      {"backward ignoring case", u"xabc AbC", u"abc", false, false, false, 0, -1, {5, 8}},
      {"whole word skips a word's inside",
       u"concatenate the cat.",
       u"cat",
       false,
       true,
       true,
       0,
       -1,
       {16, 19}},
      {"whole word never inside", u"concatenate", u"cat", false, true, true, 0, -1, {}},
      {"whole word retries one on", u"cats cat", u"cat", false, true, true, 0, -1, {5, 8}},
      {"whole word backward retries one back",
       u"cat cats",
       u"cat",
       false,
       true,
       false,
       0,
       -1,
       {0, 3}},
      {"an underscore is a boundary", u"a_cat b", u"cat", false, true, true, 0, -1, {2, 5}},
      {"a digit is no boundary", u"a1cat b", u"cat", false, true, true, 0, -1, {}},
      {"across a hidden run", u"a[hidden]b", u"ab", false, false, true, 0, -1, {0, 8}},
      {"backward across a hidden run", u"xa[hidden]b", u"ab", false, false, false, 0, -1, {1, 9}},
      {"hidden text is not found", u"a[hidden]b", u"hid", false, false, true, 0, -1, {}},
      {"the final mark never matches", u"ab", u"b\r", false, false, true, 0, -1, {}},
      {"inner marks match", u"ab|cd", u"b\rc", false, false, true, 0, -1, {1, 4}},
      {"LF CR in a pattern is a mark", u"ab|cd", u"b\n\rc", false, false, true, 0, -1, {1, 4}},
      {"an object mark typed as text", u"a\uFFFCb", u"\uFFFC", false, false, true, 0, -1, {1, 2}},
      {"a picture is no object mark", u"a*b", u"a\uFFFCb", false, false, true, 0, -1, {}},
      {"a pattern longer than the text", u"abc", u"abcd", false, false, true, 0, -1, {}},
      {"a pattern longer than the rest", u"abcdef", u"def", false, false, true, 4, -1, {}},
      {"backward finds the last first", u"aaaa", u"aa", false, false, false, 0, -1, {2, 4}},
      {"forward ends by the interval end", u"abcdef", u"cd", false, false, true, 0, 3, {}},
      {"backward starts by the interval start", u"abcdef", u"bc", false, false, false, 2, -1, {}},
      {"in the interval", u"abcdef", u"cd", false, false, true, 2, 4, {2, 4}},
      {"a long pattern over paragraphs",
       u"one two|three four|five",
       u"two\rthree four\rfi",
       false,
       false,
       true,
       0,
       -1,
       {4, 21}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SearchDocument document(c.Document);
    const int32_t end = c.End < 0 ? document.End() : c.End;
    EXPECT_EQ(FindString(document, c.Pattern, Options(c.CaseSensitive, c.WholeWord), c.Forward,
                         c.Start, end),
              c.Expected);
  }
}

TEST(StringSearchTest, AnEmptyPatternRaisesPattern) {
  SearchDocument document(u"abc");
  try {
    FindString(document, u"", Options(false, false), true, 0, document.End());
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"pattern");
  }
}

// Random documents of a few letters, with hidden runs, fields and pictures:
// every match, forward and backward, is the one a plain search of the
// visible text finds. The last rounds' documents hold runs longer than the
// text a search reads at once.
// With AManyPieces, hundreds of short runs and paragraphs: a read of the
// search buffer passes more runs than it remembers the visibility of.
String StringRandomDocument(std::mt19937& ARandom, bool ALongRuns, bool AManyPieces = false) {
  const String filler(ALongRuns ? 700 : 1, u'c');
  const char16_t* pieces[] = {u"a",      u"b",      u"ab",     u"ba",         u"aab",
                              u"A",      u"|",      u"[ab]",   u"[b]",        u"*",
                              u"{c:ab}", u"{ab:b}", u"\uFFFC", filler.c_str()};
  String result;
  const int32_t count = std::uniform_int_distribution<int32_t>(AManyPieces ? 200 : 1,
                                                               AManyPieces ? 400 : 30)(ARandom);
  for (int32_t i = 0; i < count; ++i)
    result += pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(ARandom)];
  return result;
}

std::vector<int32_t> ExpectedStarts(const TFlatText& AFlat, const String& APattern,
                                    bool ACaseSensitive) {
  auto fold = [&](Char c) {
    return ACaseSensitive ? c : Char(c >= u'A' && c <= u'Z' ? c + 32 : c);
  };
  String text;
  for (Char c : AFlat.Text)
    text += fold(c);
  String pattern;
  for (Char c : APattern)
    pattern += fold(c);
  std::vector<int32_t> result;
  const std::boyer_moore_searcher searcher(pattern.begin(), pattern.end());
  for (auto it = text.begin();;) {
    auto found = std::search(it, text.end(), searcher);
    if (found == text.end())
      break;
    const size_t index = size_t(found - text.begin());
    bool object = false;
    for (size_t k = 0; k < pattern.size(); ++k)
      object = object || AFlat.Objects[index + k];
    if (!object)
      result.push_back(AFlat.Positions[index]);
    it = found + 1;
  }
  return result;
}

// Every match of APattern in the document, found forward from the start
// and backward from the end one search at a time, is the one a plain search
// of the visible text finds; the starts found.
std::vector<int32_t> ExpectEveryMatch(const SearchDocument& ADocument, const String& APattern,
                                      bool ACaseSensitive) {
  const TFlatText flat = ADocument.Flat();
  const std::vector<int32_t> expected = ExpectedStarts(flat, APattern, ACaseSensitive);
  const TdxSearchOptions options = Options(ACaseSensitive, false);
  std::vector<int32_t> forward;
  for (int32_t start = 0;;) {
    const TSpan span = FindString(ADocument, APattern, options, true, start, ADocument.End());
    if (span.Start < 0)
      break;
    forward.push_back(span.Start);
    start = span.Start + 1;
  }
  EXPECT_EQ(forward, expected);
  // Backward, each next search ends before the last character of the
  // previous match.
  std::vector<int32_t> backward;
  for (int32_t end = ADocument.End();;) {
    const TSpan span = FindString(ADocument, APattern, options, false, 0, end);
    if (span.Start < 0)
      break;
    backward.insert(backward.begin(), span.Start);
    const auto at = std::find(flat.Positions.begin(), flat.Positions.end(), span.Start);
    if (at == flat.Positions.end()) {
      ADD_FAILURE() << "a match starts at an invisible position " << span.Start;
      break;
    }
    end = *(at + std::ptrdiff_t(APattern.size()) - 1);
  }
  EXPECT_EQ(backward, expected);
  return expected;
}

TEST(StringSearchTest, MatchesAPlainSearchOfTheVisibleText) {
  std::mt19937 random(20261218);
  const char16_t* patterns[] = {u"a", u"ab", u"ba", u"aab", u"b\rab", u"abab", u"a\uFFFC", u"bb"};
  for (int32_t round = 0; round < 94; ++round) {
    const String notation = StringRandomDocument(random, round >= 80 && round < 90, round >= 90);
    SearchDocument document(notation);
    for (const char16_t* pattern : patterns) {
      for (bool caseSensitive : {false, true}) {
        SCOPED_TRACE(ToUtf8(notation) + " / " + ToUtf8(pattern) +
                     (caseSensitive ? " case-sensitive" : ""));
        ExpectEveryMatch(document, pattern, caseSensitive);
      }
    }
  }
}

// The visibility the search reads run by run: hidden runs between and
// inside matches and next to paragraph marks, a field's code and result,
// and many short paragraphs read backwards over their starts.
TEST(StringSearchTest, SkipsWhatTheFilterHides) {
  struct TCase {
    const char* Name;
    const char16_t* Document;
    const char16_t* Pattern;
    std::vector<int32_t> Starts;
  };
  const TCase cases[] = {
      {"hidden runs between matches", u"ab[ab]ab[ab][ab]ab", u"ab", {0, 4, 10}},
      {"a match across hidden runs", u"a[x][y]b[ab]a[z]b", u"ab", {0, 6}},
      // The mark typed after hidden text is hidden with it.
      {"a hidden run before a mark", u"a[x]|b", u"ab", {0}},
      {"a hidden run after a mark", u"a|[x]b", u"a\rb", {0}},
      {"a paragraph of hidden text between matches", u"ab|[ab]|ab", u"ab", {0, 6}},
      {"the result of a field, not its code", u"x{ab:cd}y", u"cd", {5}},
      {"a field's code hidden", u"x{ab:cd}y", u"ab", {}},
      {"a field's result joins the text around it", u"c{ab:d}e", u"cde", {0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SearchDocument document(c.Document);
    EXPECT_EQ(ExpectEveryMatch(document, c.Pattern, false), c.Starts);
  }
  // More paragraphs than the search remembers the visibility of runs for,
  // read backwards over their starts; every third one ends in hidden text,
  // which hides its mark, so one match in three paragraphs.
  String paragraphs;
  for (int32_t i = 0; i < 40; ++i)
    paragraphs += i % 3 == 0 ? u"b[x]|a" : u"ab|";
  SearchDocument document(paragraphs);
  EXPECT_EQ(ExpectEveryMatch(document, u"b\ra", false).size(), 13u);
}

// A field shown as its code: the code is searched, the result is not.
TEST(StringSearchTest, AFieldInCodeViewShowsItsCode) {
  SearchDocument document(u"x{ab:cd}y");
  TdxFieldCollectionBase* fields = document.Main()->Fields();
  ASSERT_EQ(fields->Count(), 1);
  fields->GetItem(0)->SetIsCodeView(true);
  EXPECT_EQ(ExpectEveryMatch(document, u"ab", false), std::vector<int32_t>{2});
  EXPECT_EQ(ExpectEveryMatch(document, u"cd", false), std::vector<int32_t>{});
}

// Text in table cells, each cell a paragraph of its own, is found in both
// directions; a cell that continues a vertical merge shows nothing, so its
// text is never found.
TEST(StringSearchTest, FindsTextInTableCells) {
  SearchDocument document(u"ab ab");
  TdxPieceTable* main = document.Main();
  TdxTable* table = main->InsertTable(0, 2, 2);
  const char16_t* texts[] = {u"ab", u"xab", u"abab", u"b"};
  // From the last cell back, so that the cells before keep their positions.
  for (int32_t i = 3; i >= 0; --i) {
    const TdxTableCell* cell = table->Rows()[i / 2]->Cells()[i % 2];
    main->InsertText(main->Paragraphs()->GetItem(cell->StartParagraphIndex())->LogPosition(),
                     texts[i], false);
  }
  // "ab" "xab" | "abab" "b" | "ab ab"
  EXPECT_EQ(ExpectEveryMatch(document, u"ab", false), (std::vector<int32_t>{0, 4, 7, 9, 14, 17}));
  EXPECT_EQ(ExpectEveryMatch(document, u"b\ra", false), (std::vector<int32_t>{5, 12}));
  table->Rows()[0]->Cells()[0]->SetVerticalMerging(TdxMergingState::Restart);
  table->Rows()[1]->Cells()[0]->SetVerticalMerging(TdxMergingState::Continue);
  EXPECT_EQ(ExpectEveryMatch(document, u"ab", false), (std::vector<int32_t>{0, 4, 14, 17}));
}

// What an iterator still holds in its direction, hidden text left out, also
// after it moved on: a search stops once fewer characters than its pattern
// remain.
TEST(StringSearchTest, AnIteratorHoldsTheVisibleCharactersLeftInItsDirection) {
  SearchDocument document(u"ab[hidden]c|d*e");
  const int32_t visible = int32_t(document.Flat().Text.size());
  ASSERT_EQ(visible, 7);
  TdxBufferedDocumentCharacterIteratorForward forward(
      TdxDocumentModelPosition::FromParagraphStart(document.Main(), 0));
  TdxBufferedDocumentCharacterIteratorBackward backward(
      TdxDocumentModelPosition::FromDocumentEnd(document.Main()));
  for (TdxBufferedDocumentCharacterIterator* iterator :
       {static_cast<TdxBufferedDocumentCharacterIterator*>(&forward),
        static_cast<TdxBufferedDocumentCharacterIterator*>(&backward)}) {
    SCOPED_TRACE(iterator == &forward ? "forward" : "backward");
    iterator->AppendBuffer(visible + 5);
    EXPECT_TRUE(iterator->IsCharacterExist(visible - 1));
    EXPECT_FALSE(iterator->IsCharacterExist(visible));
    iterator->ShiftBuffer(2);
    EXPECT_TRUE(iterator->IsCharacterExist(visible - 3));
    EXPECT_FALSE(iterator->IsCharacterExist(visible - 2));
  }
}

} // namespace
} // namespace zendrel::test
