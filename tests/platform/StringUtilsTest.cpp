#include "platform/core/StringUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/CoreExceptions.h"
#include "platform/core/Digits.h"

namespace zendrel {
namespace {

TEST(StringUtilsTest, Utf8RoundTripKeepsSurrogatePairsAndReplacesBrokenInput) {
  String text = u"A\u00E9\u4E2D\U0001F600";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(FromUtf8("\xC3"), u"\uFFFD");                         // truncated sequence
  EXPECT_EQ(FromUtf8("a\x80z"), u"a\uFFFDz");                     // stray continuation byte
  EXPECT_EQ(ToUtf8(String(1, char16_t(0xD800))), "\xEF\xBF\xBD"); // lone surrogate
}

// The bytes of each encoding length at its edges, between ASCII text.
TEST(StringUtilsTest, Utf8BytesAtTheEdgesOfEachLength) {
  struct Case {
    String Text;
    std::string Bytes;
  };
  const Case cases[] = {
      {u"", ""},
      {u"plain ascii\x7F", "plain ascii\x7F"},
      {String(u"a") + char16_t(0x80) + u"b", "a\xC2\x80"
                                             "b"},
      {String(u"a") + char16_t(0x7FF) + u"b", "a\xDF\xBF"
                                              "b"},
      {String(u"a") + char16_t(0x800) + u"b", "a\xE0\xA0\x80"
                                              "b"},
      {String(u"a") + char16_t(0xFFFF) + u"b", "a\xEF\xBF\xBF"
                                               "b"},
      {u"a\U00010000b", "a\xF0\x90\x80\x80"
                        "b"},
      {u"a\U0010FFFFb", "a\xF4\x8F\xBF\xBF"
                        "b"},
      {String(u"a") + char16_t(0xDC00) + u"b", "a\xEF\xBF\xBD"
                                               "b"}, // low half alone
      {String(u"a") + char16_t(0xDBFF) + u"b", "a\xEF\xBF\xBD"
                                               "b"},      // high half, then ASCII
      {String(u"a") + char16_t(0xD800), "a\xEF\xBF\xBD"}, // high half at the end
  };
  for (const Case& c : cases)
    EXPECT_EQ(ToUtf8(c.Text), c.Bytes) << c.Bytes;
}

TEST(StringUtilsTest, FormatFillsPositionalArguments) {
  struct Case {
    const char16_t* Format;
    String Expected;
  };
  EXPECT_EQ(Format(u"'%s' is not a valid value for '%s'", {u"-1", u"Index"}),
            u"'-1' is not a valid value for 'Index'");
  EXPECT_EQ(Format(u"%1:s-%0:s-%s", {u"a", u"b", u"c"}), u"b-a-b");
  EXPECT_EQ(Format(u"(cx: %d, cy: %d)", {3, -4}), u"(cx: 3, cy: -4)");
  EXPECT_EQ(Format(u"%5d|%-5d|%.3d", {42, 42, 7}), u"   42|42   |007");
  // A width or precision given by an argument takes it once.
  EXPECT_EQ(Format(u"%*d|%-*d|%.*d", {5, 42, 4, 7, 3, 9}), u"   42|7   |009");
  EXPECT_EQ(Format(u"%x %.4x", {255, 255}), u"FF 00FF");
  EXPECT_EQ(Format(u"%.2f %n", {3.14159, 1234567.5}), u"3.14 1,234,567.50");
  EXPECT_EQ(Format(u"%g %e", {0.5, 1234.5}), u"0.5 1.23450000000000E+003");
  EXPECT_EQ(Format(u"100%% %.2s", {u"abc"}), u"100% ab");
  EXPECT_EQ(Format(u"%u", {-1}), u"4294967295");
}

TEST(StringUtilsTest, FormatRejectsMissingOrMismatchedArguments) {
  EXPECT_THROW(Format(u"%s %s", {u"a"}), EConvertError);
  EXPECT_THROW(Format(u"%d", {u"a"}), EConvertError);
  EXPECT_THROW(Format(u"%f", {1}), EConvertError);
  EXPECT_THROW(Format(u"%", {}), EConvertError);
  EXPECT_THROW(Format(u"%q", {1}), EConvertError);
}

TEST(StringUtilsTest, SafeFormatKeepsWhatItCannotFillAndNeverRaises) {
  struct TCase {
    const Char* Format;
    const Char* Expected;
  };
  // Arguments: 1, "inch", 2.5.
  const TCase cases[] = {
      {u"The number must be between %d and %s.", u"The number must be between 1 and inch."},
      {u"%s then %d", u"%s then %d"},           // both mismatched, kept as written
      {u"%d of %s, %x%%", u"1 of inch, %x%"},   // the float does not fit %x
      {u"%2:f %0:d", u"2.50 1"},                // indexes
      {u"%5:s and %d", u"%5:s and %d"},         // no argument there, nor after it
      {u"unknown %q here", u"unknown %q here"}, // unknown type
      {u"ends in %", u"ends in %"},             // cut specifier
      {u"ends in %-", u"ends in %-"},
      {u"%*d|", u"%*d|"}, // "*" takes the integer, %d gets "inch"
      {u"%d %d %d %d", u"1 %d %d %d"},
      // Each type against the kind it takes, upper case as lower.
      {u"%1:S %0:U %0:X %0:p", u"inch 1 1 0000000000000001"},
      {u"%0:.*s|", u"i|"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(SafeFormat(c.Format, {1, u"inch", 2.5}), String(c.Expected)) << ToUtf8(c.Format);
  EXPECT_EQ(SafeFormat(u"%3d|%-4s|", {7, u"ab"}), Format(u"%3d|%-4s|", {7, u"ab"}));
}

// Guards against an empty pattern looping for ever and against a
// replacement that holds the pattern being replaced again.
TEST(StringUtilsTest, ReplaceAllReplacesEachOccurrenceOnce) {
  const struct {
    const Char* Text;
    const Char* What;
    const Char* With;
    const Char* Result;
  } cases[] = {
      {u"a\\b\\", u"\\", u"\\\\", u"a\\\\b\\\\"},
      {u"aaa", u"a", u"aa", u"aaaaaa"},
      {u"abc", u"", u"x", u"abc"},
      {u"", u"a", u"b", u""},
      {u"abab", u"ab", u"", u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReplaceAll(c.Text, c.What, c.With), c.Result) << ToUtf8(c.Text);
}

TEST(StringUtilsTest, IntegerConversions) {
  int32_t v = 0;
  EXPECT_TRUE(TryStrToInt(u" -12 ", v));
  EXPECT_EQ(v, -12);
  EXPECT_TRUE(TryStrToInt(u"$1F", v));
  EXPECT_EQ(v, 31);
  EXPECT_TRUE(TryStrToInt(u"0x10", v));
  EXPECT_EQ(v, 16);
  EXPECT_TRUE(TryStrToInt(u"-2147483648", v));
  EXPECT_EQ(v, MinInt);
  EXPECT_FALSE(TryStrToInt(u"2147483648", v));
  EXPECT_FALSE(TryStrToInt(u"12a", v));
  EXPECT_FALSE(TryStrToInt(u"", v));
  EXPECT_FALSE(TryStrToInt(u"-", v));
  EXPECT_EQ(StrToIntDef(u"x", 5), 5);
  EXPECT_THROW(StrToInt(u"x"), EConvertError);
  int64_t big = 0;
  EXPECT_FALSE(TryStrToInt64(u"9223372036854775808", big));
  EXPECT_TRUE(TryStrToInt64(u"-9223372036854775808", big));
  EXPECT_EQ(IntToStr(-5), u"-5");
  EXPECT_EQ(IntToHex(0xAB, 4), u"00AB");
}

// Every reader of numbers in text (character references, colours, escapes,
// hexadecimal bytes) takes its digits from here.
TEST(StringUtilsTest, DigitValueOfEachBase) {
  struct Case {
    char32_t Char;
    int Base;
    int Value;
  };
  const Case cases[] = {
      {U'0', 10, 0},       {U'9', 10, 9},  {U'a', 10, -1}, {U'a', 16, 10}, {U'F', 16, 15},
      {U'f', 16, 15},      {U'g', 16, -1}, {U'G', 36, 16}, {U'z', 36, 35}, {U'Z', 36, 35},
      {U' ', 16, -1},      {U'/', 10, -1}, {U':', 16, -1}, {U'@', 16, -1}, {U'`', 16, -1},
      {U'\uFF10', 10, -1}, // a full-width digit is no digit here
  };
  for (const Case& c : cases)
    EXPECT_EQ(DigitValue(c.Char, c.Base), c.Value)
        << static_cast<uint32_t>(c.Char) << " " << c.Base;
  EXPECT_EQ(HexDigitValue(U'B'), 11);
  // A byte above 0x7F of a signed char is no digit.
  EXPECT_EQ(HexDigitValue(static_cast<char>(0xE1)), -1);
  static_assert(HexDigitValue(U'e') == 14);
}

// A run stops at its first non-digit or at its longest; past the ceiling
// the number stays there however many digits follow.
TEST(StringUtilsTest, DigitRunStopsAtTheCeilingAndTheLongest) {
  struct Case {
    const char16_t* Text;
    int Base;
    uint32_t Ceiling;
    size_t MaxDigits;
    uint32_t Value;
    size_t Length;
    bool Overflow;
  };
  constexpr size_t Any = std::u16string_view::npos;
  constexpr uint32_t Largest = 0xFFFFFFFF;
  const Case cases[] = {
      {u"", 10, Largest, Any, 0, 0, false},
      {u";", 16, Largest, Any, 0, 0, false},
      {u"0", 10, Largest, Any, 0, 1, false},
      {u"00065;", 10, Largest, Any, 65, 5, false},
      {u"1F600;", 16, Largest, Any, 0x1F600, 5, false},
      {u"d800", 16, Largest, Any, 0xD800, 4, false},
      {u"10FFFF", 16, 0x110000, Any, 0x10FFFF, 6, false},
      {u"110000", 16, 0x110000, Any, 0x110000, 6, false},
      {u"110001", 16, 0x110000, Any, 0x110000, 6, true},
      {u"99999999999999999999999x", 10, 0x7FFFFFFF, Any, 0x7FFFFFFF, 23, true},
      {u"FFFFFFFF", 16, Largest, Any, Largest, 8, false},
      {u"100000000", 16, Largest, Any, Largest, 9, true},
      {u"123456789", 10, Largest, 8, 12345678, 8, false},
      {u"65x;", 10, Largest, Any, 65, 2, false},
      {u"65a", 16, Largest, Any, 0x65A, 3, false},
  };
  for (const Case& c : cases) {
    const TdxDigitRun run = ReadDigitRun(c.Text, c.Base, c.Ceiling, c.MaxDigits);
    EXPECT_EQ(run.Value, c.Value) << ToUtf8(c.Text);
    EXPECT_EQ(run.Length, c.Length) << ToUtf8(c.Text);
    EXPECT_EQ(run.Overflow, c.Overflow) << ToUtf8(c.Text);
  }
  static_assert(ReadDigitRun(u"41;", 16, 0xFFFF).Value == 0x41);
}

TEST(StringUtilsTest, FloatToStrUsesTheGeneralForm) {
  struct Case {
    double Value;
    const char16_t* Text;
  } cases[] = {{0, u"0"},
               {2.54, u"2.54"},
               {-0.5, u"-0.5"},
               {1, u"1"},
               {0.0001, u"0.0001"},
               {0.00001, u"1E-5"},
               {1e15, u"1E15"},
               {123456789012345.0, u"123456789012345"},
               {1.0 / 3, u"0.333333333333333"}};
  for (const auto& c : cases)
    EXPECT_EQ(FloatToStr(c.Value), c.Text) << c.Value;
  FormatSettings comma{u',', u'.'};
  EXPECT_EQ(FloatToStr(2.5, comma), u"2,5");
}

TEST(StringUtilsTest, StrToFloatFollowsTheDecimalSeparator) {
  double v = 0;
  EXPECT_TRUE(TryStrToFloat(u" 2.5 ", v));
  EXPECT_DOUBLE_EQ(v, 2.5);
  EXPECT_TRUE(TryStrToFloat(u"-1.5e3", v));
  EXPECT_DOUBLE_EQ(v, -1500);
  EXPECT_TRUE(TryStrToFloat(u".5", v));
  EXPECT_FALSE(TryStrToFloat(u"1e", v));
  EXPECT_FALSE(TryStrToFloat(u"abc", v));
  EXPECT_FALSE(TryStrToFloat(u".", v));
  EXPECT_FALSE(TryStrToFloat(u"1e999", v));
  FormatSettings comma{u',', u'.'};
  EXPECT_TRUE(TryStrToFloat(u"2,5", v, comma));
  EXPECT_DOUBLE_EQ(v, 2.5);
  EXPECT_FALSE(TryStrToFloat(u"2.5", v, comma));
}

TEST(StringUtilsTest, CaseMappingAndComparisonAreUnicodeAware) {
  EXPECT_EQ(UpperCase(u"stra\u00DFe"), u"STRASSE");
  EXPECT_EQ(LowerCase(u"\u00C9COLE"), u"\u00E9cole");
  EXPECT_TRUE(SameText(u"Times New Roman", u"TIMES new roman"));
  EXPECT_TRUE(SameText(u"\u00E9", u"\u00C9"));
  EXPECT_LT(CompareText(u"abc", u"ABD"), 0);
  EXPECT_EQ(Trim(u" \t x \r\n"), u"x");
}

// Values of the classic ELF hash of the upper-cased text; the long name folds
// its high bits back in.
TEST(StringUtilsTest, CaseInsensitiveElfHash) {
  EXPECT_EQ(CaseInsensitiveElfHash(u""), 0u);
  EXPECT_EQ(CaseInsensitiveElfHash(u"ab"), 0x452u);
  EXPECT_EQ(CaseInsensitiveElfHash(u"AB"), 0x452u);
  EXPECT_EQ(CaseInsensitiveElfHash(u"Times New Roman"), 0x8F42B1Eu);
  // ASCII is upper-cased without the library; other text through it, and
  // a name mixing both hashes as its upper case does.
  EXPECT_EQ(CaseInsensitiveElfHash(u"times new roman 12 [x]"),
            CaseInsensitiveElfHash(u"TIMES NEW ROMAN 12 [X]"));
  EXPECT_EQ(CaseInsensitiveElfHash(u"stra\u00DFe"), CaseInsensitiveElfHash(u"STRASSE"));
  EXPECT_EQ(CaseInsensitiveElfHash(u"Ari\u00e9l"), CaseInsensitiveElfHash(u"ARI\u00C9L"));
  EXPECT_EQ(CaseInsensitiveElfHash(u"times NEW roman"), 0x8F42B1Eu);
}

TEST(StringUtilsTest, UnicodeCategories) {
  EXPECT_TRUE(IsLetter(u'\u00E9'));
  EXPECT_TRUE(IsLetter(U'\u4E2D'));
  EXPECT_FALSE(IsLetter(u'1'));
  EXPECT_TRUE(IsDigit(u'\u0663')); // Arabic-Indic three
  EXPECT_TRUE(IsLetterOrDigit(u'7'));
  EXPECT_TRUE(IsWhiteSpace(u'\u00A0'));
  EXPECT_TRUE(IsPunctuation(u'!'));
  EXPECT_FALSE(IsPunctuation(u'a'));
}

} // namespace
} // namespace zendrel
