/*
 * Checks the hyphenator on small hand-made pattern and exception lists, and then against libhyphen
 * on a system word list. The helpers turn lists of strings into UTF-16LE streams, and a hyphenator
 * built from them returns one-based positions of the character that follows each break, so
 * "ta-ble" gives 3. Between the two come the inputs that loading rejects and those it must
 * tolerate, such as mixed line ends and a missing file.
 */
#include "engine/control/Hyphenator.h"

#include <gtest/gtest.h>

#include <hyphen.h>

#include <cstdio>
#include <memory>

#include "platform/core/CoreExceptions.h"
#include "platform/core/ReaderLimits.h"
#include "platform/io/Files.h"
#include "platform/io/Stream.h"
#include "tests/engine/control/HyphenationTestSupport.h"

namespace zendrel {
namespace {

using Positions = std::vector<int32_t>;

std::unique_ptr<MemoryStream> HyphenationLines(const std::vector<String>& ALines) {
  return std::make_unique<MemoryStream>(test::Utf16LeLines(ALines));
}

// Both streams are destroyed on return, so the hyphenator must have read them completely in its
// constructor. Leaving out the exceptions passes an empty stream, not null.
std::unique_ptr<TdxHyphenator> MakeHyphenator(const std::vector<String>& APatterns,
                                              const std::vector<String>& AExceptions = {}) {
  auto patterns = HyphenationLines(APatterns);
  auto exceptions = HyphenationLines(AExceptions);
  return std::make_unique<TdxHyphenator>(patterns.get(), exceptions.get());
}

// In "well-known" the second segment starts after five characters; "kno-wn" breaks before its
// fourth letter, so the result is 5 + 4 = 9. In "xxabcxxx" the patterns "a1b" and "2bc" meet
// before "b": 2 beats 1 and is even, so there is no break, while 3 beats 2 and is odd, which gives
// 4.
TEST(HyphenatorTest, PatternsExceptionsAndSegments) {
  struct TCase {
    std::vector<String> Patterns;
    std::vector<String> Exceptions;
    const char16_t* Word;
    Positions Expected;
  } cases[] = {
      // Only two characters would follow the break in "abcde".
      {{u"c1d"}, {}, u"abcdef", {4}},
      {{u"c1d"}, {}, u"abcde", {}},
      {{u"c1d"}, {}, u"ABCDEF", {4}},
      // Each segment of letters alone, shifted by its offset.
      {{}, {u"we-ll", u"kno-wn"}, u"well-known", {3, 9}},
      {{u"b1c"}, {u"ta-ble"}, u"table", {3}},
      {{}, {u"ta-ble"}, u"Table", {3}},
      {{}, {u"ta-ble"}, u"semi-table", {8}},
      {{}, {u"TA-BLE"}, u"table", {}},
      // An odd priority loses to a higher even one and wins over a lower.
      {{u"a1b", u"2bc"}, {}, u"xxabcxxx", {}},
      {{u"a3b", u"2bc"}, {}, u"xxabcxxx", {4}},
      // A prefix loaded before a longer pattern reaches it; loaded after, not.
      {{u"ab1", u"abcd"}, {}, u"xxabcdxx", {5}},
      {{u"abcd", u"ab1"}, {}, u"xxabcdxx", {}},
      // Dots stand for the word's ends.
      {{u".ab1"}, {}, u"abxyz", {3}},
      {{u".ab1"}, {}, u"xabyz", {}},
      {{u"c1d"}, {}, u"", {}},
      {{u"c1d"}, {}, u"123 456", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at " << (&c - cases));
    EXPECT_EQ(MakeHyphenator(c.Patterns, c.Exceptions)->Hyphenate(c.Word), c.Expected);
  }
}

// Guards against an exception line with a stray hyphen breaking before the
// first letter, after the last or twice at one place.
TEST(HyphenatorTest, StrayHyphensOfAnExceptionLineGiveEachInnerBreakOnce) {
  EXPECT_EQ(MakeHyphenator({}, {u"-ta--ble-"})->Hyphenate(u"table"), (Positions{3}));
  EXPECT_EQ(MakeHyphenator({}, {u"--"})->Hyphenate(u"x"), (Positions{}));
}

TEST(HyphenatorTest, ARepeatedPatternOrExceptionMakesNoHyphenator) {
  // Digits and hyphens are not part of the key: "c1d" and "c2d" both come down to "cd", and
  // "ta-ble" and "tab-le" to "table". The unary plus turns the lambdas into function pointers,
  // giving the list one element type.
  for (auto make : {+[] {
                      MakeHyphenator({u"c1d", u"c2d"});
                    },
                    +[] {
                      MakeHyphenator({}, {u"ta-ble", u"tab-le"});
                    }}) {
    try {
      make();
      ADD_FAILURE() << "no error";
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), u"Duplicates not allowed");
    }
  }
}

TEST(HyphenatorTest, OverlongLinesAndFilesEndTheLoadNamingTheLine) {
  const String longLine(ReaderLimits::HyphenationLineLength + 1, u'a');
  try {
    MakeHyphenator({u"c1d", longLine});
    ADD_FAILURE() << "no error";
  } catch (const EArgumentException& e) {
    EXPECT_NE(e.Message().find(u"Line 2"), String::npos) << ToUtf8(e.Message());
  }
  // The limit itself is still accepted; only the character beyond it fails.
  EXPECT_NO_THROW(MakeHyphenator({String(ReaderLimits::HyphenationLineLength, u'a')}));

  // Two extra bytes are one whole UTF-16 unit, so the size stays even.
  MemoryStream big(std::vector<uint8_t>(ReaderLimits::HyphenationFileBytes + 2, 'a'));
  EXPECT_THROW(TdxHyphenator{&big}, EArgumentException);
}

TEST(HyphenatorTest, LinesOfAnyEndAByteOrderMarkAndMissingInputs) {
  // The mark is followed by lines ending in CR LF, a blank line, a lone CR and a last line with no
  // end at all.
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (Char ch : String(u"c1d\r\nx1y\r\n\ne1f\rg1h")) {
    bytes.push_back(static_cast<uint8_t>(ch & 0xFF));
    bytes.push_back(static_cast<uint8_t>(ch >> 8));
  }
  MemoryStream stream(bytes);
  TdxHyphenator hyphenator(&stream, nullptr);
  EXPECT_EQ(hyphenator.Hyphenate(u"aagghhh"), (Positions{5}));
  EXPECT_EQ(hyphenator.Hyphenate(u"aaeefff"), (Positions{5}));
  // Only letters count, so "c1d" has length 2. A byte order mark or a CR left in a pattern would
  // make this 3.
  EXPECT_EQ(hyphenator.MaxPatternLength(), 2);

  TdxHyphenator fromFiles(u"/no/such/patterns", u"");
  EXPECT_EQ(fromFiles.MaxPatternLength(), 0);
  EXPECT_EQ(TdxEmptyHyphenator().Hyphenate(u"hyphenation"), Positions{});
}

TEST(HyphenatorTest, AgreesWithLibhyphenOnEnglishWords) {
  const std::vector<uint8_t> converted = test::ConvertedEnglishPatterns();
  // Missing patterns skip the test, whereas a missing or short word list fails it at the size
  // check below.
  if (converted.empty())
    GTEST_SKIP() << "no English patterns installed";
  MemoryStream patterns(converted);
  TdxHyphenator hyphenator(&patterns);
  HyphenDict* dict = hnj_hyphen_load(test::EnglishHyphenationPatternsFile());
  ASSERT_NE(dict, nullptr);
  std::unique_ptr<HyphenDict, void (*)(HyphenDict*)> freeDict(dict, hnj_hyphen_free);
  const std::vector<std::string> words = test::EnglishWords(20000);
  ASSERT_GT(words.size(), 1000u);
  int32_t mismatches = 0;
  for (const std::string& word : words) {
    // libhyphen needs five spare bytes in this buffer and writes one priority digit per letter.
    std::vector<char> hyphens(word.size() + 5);
    std::vector<char> hyphenated(word.size() * 2 + 5);
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    hnj_hyphen_hyphenate3(dict, word.c_str(), static_cast<int>(word.size()), hyphens.data(),
                          hyphenated.data(), &rep, &pos, &cut, 2, 3, 2, 3);
    Positions expected;
    // An odd digit at i means a break after letter i, counted from zero. The next letter's
    // one-based position is i + 2: a break after index 1 in "table" gives 3.
    for (size_t i = 0; i < word.size(); ++i)
      if (hyphens[i] & 1)
        expected.push_back(static_cast<int32_t>(i) + 2);
    // libhyphen may allocate these arrays for each word and leaves them to the caller; freeing
    // null is harmless.
    free(rep);
    free(pos);
    free(cut);
    const Positions actual = hyphenator.Hyphenate(FromUtf8(word));
    // The counter goes up for each mismatch, but only the first five are printed, so a broken
    // pattern load does not flood the log.
    if (actual != expected && ++mismatches <= 5)
      ADD_FAILURE() << word << ": " << testing::PrintToString(actual) << " against "
                    << testing::PrintToString(expected);
  }
  EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace zendrel
