/*
 * Checks how format keywords turn a value or a text into the text a field shows, and how the case
 * keywords change a document in place. Most of the work goes through a small fixture helper that
 * creates a formatter for each call, passing the value together with its text. The current culture
 * decides the decimal separator and is taken when a formatter is created, so it has to be set
 * first. Failures show up as exceptions, whose messages the tests compare.
 */
#include "engine/fields/GeneralFieldFormatter.h"

#include <gtest/gtest.h>

#include "platform/core/StringUtils.h"
#include "platform/core/Variant.h"
#include "platform/text/Culture.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

const String Unrepresentable = u"Error: number cannot be represented in the specified format.";

struct GeneralFieldFormatterTest : ::testing::Test {
  // Runs before each test, so a de_DE culture left behind by the last test here cannot affect
  // another one.
  void SetUp() override { SetCurrentCulture(TdxCultureInfo::Create("en_US")); }
  String Format(const TValue& AValue, const String& AText, const Char* AKeyword) {
    // The text goes along with the value because some keywords work on it or fall back to it, as
    // the 1E300 case below shows.
    return TdxGeneralFieldFormatter().Format(AValue, AText, AKeyword);
  }
  String Format(const Char* AText, const Char* AKeyword) {
    return Format(TValue(AText), AText, AKeyword);
  }
};

// The case of the keyword's first letter sets the case of the result: "RoMaN" gives capitals,
// "rOMAN" small letters. Keywords are otherwise matched without regard to case.
TEST_F(GeneralFieldFormatterTest, AppliesKeywordsToTexts) {
  // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 2.51 gives 3.
  // Alphabetic numbering repeats the letter after 26: 27 is "AA", 28 is "bb". Numbers without a
  // sign of their own come out as plain digits, such as 21 for circlenum and 11 for gb3. Hex wraps
  // a negative number to 32 bits. The sixty-year cycle of zodiac3 starts over at 61. In caps, a
  // letter after an apostrophe counts as the start of a word.
  const struct {
    const Char* Text;
    const Char* Keyword;
    const Char* Expected;
  } cases[] = {
      {u"1994", u"Roman", u"MCMXCIV"},
      {u"1994", u"RoMaN", u"MCMXCIV"},
      {u"1994", u"roman", u"mcmxciv"},
      {u"1994", u"rOMAN", u"mcmxciv"},
      {u"4000", u"ROMAN", u"MMMM"},
      {u"0", u"ROMAN", u""},
      {u"27", u"ALPHABETIC", u"AA"},
      {u"28", u"alphabetic", u"bb"},
      {u"0", u"alphabetic", u""},
      {u"abc", u"ALPHABETIC", u"abc"},
      {u"2+3", u"arabic", u"5"},
      {u"5", u"Arabic", u"5"},
      {u"2.5", u"arabic", u"2"},
      {u"3.5", u"arabic", u"4"},
      {u"2.51", u"arabic", u"3"},
      {u"   ", u"arabic", u"0"},
      {u"-7", u"arabicdash", u"- -7 -"},
      {u"0", u"circlenum", u"0"},
      {u"1", u"circlenum", u"\u2460"},
      {u"21", u"circlenum", u"21"},
      {u"11", u"gb3", u"11"},
      {u"3", u"gb3", u"\u2462"},
      {u"10", u"gb4", u"\u3229"},
      {u"999999", u"cardtext", u"nine hundred ninety-nine thousand nine hundred ninety-nine"},
      {u"21", u"ordtext", u"twenty-first"},
      {u"12.5", u"dollartext", u"twelve and 50/100"},
      {u"11", u"ordinal", u"11th"},
      {u"23", u"Ordinal", u"23rd"},
      {u"101", u"ordinal", u"101st"},
      {u"255", u"hex", u"FF"},
      {u"-1", u"hex", u"FFFFFFFF"},
      {u"12.5", u"dbchar", u"\uFF11\uFF12\uFF0E\uFF15"},
      {u"105", u"dbnum1", u"\u4E00\u3007\u4E94"},
      {u"1.25", u"sbchar", u"1.25"},
      {u"3", u"sbchar", u"3"},
      {u"61", u"zodiac3", u"\u7532\u5B50"},
      {u"0.3", u"zodiac3", u"0"},
      {u"12", u"zodiac2", u"\u4EA5"},
      {u"it's hello wORLD", u"caps", u"It'S Hello World"},
      {u"hello wORLD", u"Caps", u"Hello World"},
      {u"hello wORLD", u"firstcap", u"Hello wORLD"},
      {u"Hello", u"UPPER", u"HELLO"},
      {u"Hello", u"lower", u"hello"},
      {u"", u"upper", u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Format(c.Text, c.Keyword), c.Expected) << ToUtf8(c.Text) << " " << ToUtf8(c.Keyword);
  // Numbers pass as they are.
  EXPECT_EQ(Format(TValue(2.5), u"2.5", u"arabic"), u"2");
  EXPECT_EQ(Format(TValue(int32_t(4)), u"4", u"roman"), u"iv");
}

TEST_F(GeneralFieldFormatterTest, UnrepresentableValuesAndUnknownKeywordsRaise) {
  // The limits depend on the keyword: cardtext accepts 999999 in the test above but not 1000000,
  // and circlenum accepts 0 but not -1. An empty keyword counts as unknown, and 3e9 does not fit a
  // 32-bit integer.
  const struct {
    TValue Value;
    const Char* Keyword;
    String Message;
  } cases[] = {
      {TValue(u"1000"), u"ALPHABETIC", Unrepresentable},
      {TValue(u"-1"), u"circlenum", Unrepresentable},
      {TValue(u"1000000"), u"cardtext", Unrepresentable},
      {TValue(u"1000000"), u"dollartext", Unrepresentable},
      {TValue(u"-1"), u"zodiac3", Unrepresentable},
      {TValue(u"5"), u"nonsense", u"Error! Unknown switch argument."},
      {TValue(u"5"), u"", u"Error! Unknown switch argument."},
      {TValue(3e9), u"roman", Unrepresentable},
  };
  for (const auto& c : cases) {
    String text;
    c.Value.TryAsString(text);
    EXPECT_EQ(MessageOf<EArgumentException>([&] { Format(c.Value, text, c.Keyword); }), c.Message)
        << ToUtf8(text) << " " << ToUtf8(c.Keyword);
  }
  // This keyword works digit by digit, so the minus sign itself is refused, with a different
  // message from the range errors above.
  EXPECT_EQ(MessageOf([&] { Format(u"-5", u"dbnum1"); }), u"'-' is not a valid value for 'digit'");
  // Values beyond the integer range and non-finite values never reach an
  // integer conversion; the field formatter then shows the text as it is.
  const TdxGeneralNumberFormatter numbers(*CurrentCulture());
  for (double value : {1e300, -3e9, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
    for (const Char* keyword : {u"arabic", u"hex", u"zodiac3"})
      EXPECT_EQ(MessageOf<EArgumentException>([&] { numbers.Format(value, keyword); }),
                Unrepresentable)
          << value << " " << ToUtf8(keyword);
    // With dbchar only the non-finite values are expected to raise, because it converts characters
    // and needs no integer.
    if (!std::isfinite(value)) {
      EXPECT_EQ(MessageOf<EArgumentException>([&] { numbers.Format(value, u"dbchar"); }),
                Unrepresentable);
    }
  }
  // Keywords that need no integer show large numbers.
  EXPECT_EQ(numbers.Format(-3e9, u"sbchar"), u"-3000000000");
  // The number formatter raised for this value above; here the text passed along is shown instead.
  // The fallback does not cover every keyword, since roman with 3e9 raises in the table above.
  EXPECT_EQ(Format(TValue(1e300), u"1E300", u"arabic"), u"1E300");
  // The result is too large for a double, so the expression stays as it was written.
  EXPECT_EQ(Format(u"10^400", u"arabic"), u"10^400");
}

TEST_F(GeneralFieldFormatterTest, DocumentCaseChangesThePieceTableInPlace) {
  // Unlike the text version, caps here raises first letters and leaves the others alone: "wORLD"
  // becomes "WORLD", not "World". FirstCap touches only the first letter of the whole table.
  const struct {
    const Char* Keyword;
    const Char* Expected;
  } cases[] = {{u"caps", u"Hello WORLD It'S"},
               {u"FirstCap", u"Hello wORLD it's"},
               {u"upper", u"HELLO WORLD IT'S"},
               {u"lower", u"hello world it's"}};
  for (const auto& c : cases) {
    auto model = Construct<SimpleTestModel>();
    SimpleTestPieceTable* table = model->MainTable();
    // The words are split over three runs, so word starts have to be found across run borders.
    table->AddParagraph({u"hello ", u"wORLD", u" it's"});
    const int32_t runs = table->Runs()->Count();
    TdxGeneralFieldFormatter formatter;
    EXPECT_TRUE(formatter.IsGeneralDocumentModelStringFormatter(c.Keyword));
    formatter.FormatPieceTable(table, c.Keyword);
    // The case is changed within the runs; none may be split, merged or added.
    EXPECT_EQ(table->Runs()->Count(), runs);
    String text;
    for (int32_t i = 0; i < table->Runs()->Count(); ++i)
      text += table->GetRunText(i);
    EXPECT_EQ(text, c.Expected) << ToUtf8(c.Keyword);
  }
  EXPECT_FALSE(TdxGeneralFieldFormatter().IsGeneralDocumentModelStringFormatter(u"roman"));
}

TEST_F(GeneralFieldFormatterTest, CharactersGroupIteratorStepsOverGroups) {
  auto model = Construct<SimpleTestModel>();
  SimpleTestPieceTable* table = model->MainTable();
  table->AddParagraph({u"it's  here!x"});
  TdxCharactersGroupIterator iterator(table);
  // The text starts at log position 1.
  TdxDocumentModelPosition pos = TdxDocumentModelPosition::FromRunStart(table, 1);
  std::vector<int32_t> stops;
  // The limit of 8 steps ends the loop even if MoveNext stops advancing.
  for (int i = 0; i < 8 && pos.LogPosition() < table->DocumentEndLogPosition(); ++i) {
    pos = iterator.MoveNext(pos);
    stops.push_back(pos.LogPosition());
  }
  // The groups are "it's" at 1..4, two spaces at 5..6, "here" at 7..10, "!" at 11 and "x" at 12;
  // each stop is the start of the next group. The apostrophe does not split the word.
  EXPECT_EQ(stops, (std::vector<int32_t>{5, 7, 11, 12, 13}));
}

// Formatters keep the culture they were created with.
TEST_F(GeneralFieldFormatterTest, FormattersTakeTheCultureOfTheirCreation) {
  TdxGeneralFieldFormatter before;
  SetCurrentCulture(TdxCultureInfo::Create("de_DE"));
  TdxGeneralFieldFormatter after;
  // Used after the switch to de_DE, yet it still writes a full-width point; the formatter created
  // later writes a full-width comma.
  EXPECT_EQ(before.Format(TValue(1.5), u"1.5", u"dbchar"), u"\uFF11\uFF0E\uFF15");
  EXPECT_EQ(after.Format(TValue(1.5), u"1,5", u"dbchar"), u"\uFF11\uFF0C\uFF15");
  // The expression is taken from the text, not from the value "x". With a decimal comma it reads
  // as 1.5 * 2, which gives 3.
  EXPECT_EQ(after.Format(TValue(u"x"), u"1,5*2", u"arabic"), u"3");
}

} // namespace
} // namespace zendrel::test
