/*
 * Feeds small RTF documents to the importer and checks what reaches the document model: text,
 * error message, runs, fonts, colours and paragraph values. Most tests go through ReadRtf, which
 * hands back the model together with the error text, so a test first checks that the error is
 * empty and then looks up a run by its text or a paragraph by its index. Tables of cases drive the
 * parameterised suites and several of the plain tests. Tests that need the importer object or the
 * format registry build the model and the stream themselves, and those that register the format
 * unregister it at the end.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/base/EventArgs.h"
#include "engine/formatting/DocumentCache.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/FrameFormatting.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/Paragraph.h"
#include "formats/rtf/RtfFormat.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "formats/rtf/RtfParserState.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/ReaderLimits.h"
#include "platform/drawing/FontSubstitution.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/formats/rtf/RtfTestSupport.h"

namespace zendrel::test {
namespace {

// ---- The byte loop and the scanner ---------------------------------------------------

struct TTextCase {
  const char* Rtf;
  const char16_t* Text;
};

class RtfTextTest : public testing::TestWithParam<TTextCase> {};

// Text as it reaches the document: Unicode characters and their fallbacks,
// binary data, escapes, optional groups and code pages.
TEST_P(RtfTextTest, ReadsTheText) {
  const TRtfDocument document = ReadRtf(GetParam().Rtf);
  // ASSERT stops here because the text of a failed import says nothing. Both sides are turned into
  // UTF-8 so that a failure prints readably.
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_EQ(ToUtf8(document.Text()), ToUtf8(String(GetParam().Text)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfTextTest,
    testing::Values(
        TTextCase{"{\\rtf1 Hello}", u"Hello"}, TTextCase{"{\\rtf1 a}garbage", u"a"},
        TTextCase{"{\\rtf1 \\u8364?}", u"\u20AC"},
        TTextCase{"{\\rtf1 \\uc2\\u8364??x}", u"\u20ACx"},
        TTextCase{"{\\rtf1 \\uc0\\u8212?}", u"\u2014?"}, TTextCase{"{\\rtf1 \\u-4064?}", u" "},
        TTextCase{"{\\rtf1 \\u61623?}", u"\u00B7"}, TTextCase{"{\\rtf1 \\u1234\\'e9x}", u"\u04D2x"},
        TTextCase{"{\\rtf1 {\\u1234}x}", u"\u04D2x"}, TTextCase{"{\\rtf1 \\u1234{x}}", u"\u04D2"},
        TTextCase{"{\\rtf1 \\u1234\\b x}", u"\u04D2x"},
        TTextCase{"{\\rtf1 \\u8212\\emdash x}", u"\u2014x"},
        TTextCase{"{\\rtf1 a\\bin3 {}\\b}", u"ab"}, TTextCase{"{\\rtf1 a\\bin0 b\\bin c}", u"abc"},
        TTextCase{"{\\rtf1 \\'4g}", u"P"}, TTextCase{"{\\rtf1 \\-5x}", u"\u00AD5x"},
        TTextCase{"{\\rtf1 \\li-x}", u"x"}, TTextCase{"{\\rtf1 {\\*\\unknownkw text}b}", u"b"},
        TTextCase{"{\\rtf1 {\\*{x}y}}", u"x"}, TTextCase{"{\\rtf1 {\\*\\b x}}", u"x"},
        TTextCase{"{\\rtf1 \\PAR x}", u"x"},
        TTextCase{"{\\rtf1 a\\~b\\_c\\-d\\\\\\{\\}}", u"a\u00A0b\u2011c\u00ADd\\{}"},
        TTextCase{"{\\rtf1 \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}",
                  u"\u2014\u2013\u2018\u2019\u201C\u201D\u2022"},
        TTextCase{"{\\rtf1 a\\tab b\\line c\\page d}", u"a\tb\u000Bc\u000Cd"},
        TTextCase{"{\\rtf1\\ansicpg932 \\'82\\'a0}", u"\u3042"},
        TTextCase{"{\\rtf1\\ansicpg1251 \\'cf\\'f0}", u"\u041F\u0440"},
        TTextCase{"{\\rtf1\\ansicpg99999 \\'e9}", u"\u00E9"},
        TTextCase{"{\\rtf1\\ansicpg932 \\'ff}", u"\uFFFD"},
        TTextCase{"{\\rtf1 {\\fonttbl{\\f0 Sans Text;}}{\\colortbl;\\red1;}{\\info{\\title T}}x}",
                  u"x"},
        TTextCase{"{\\rtf1 {\\field{\\*\\fldinst EQ x}{\\fldrslt 7}}}", u"\u0013EQ x\u00157"},
        TTextCase{"{\\rtf1 x{\\pict\\bin2 }}ab}y}", u"x y"}, TTextCase{"{\\rtf1 a\\b", u"a"}));

// Plain text is taken a stretch at a time: stretches that end at an escape,
// a fallback, a line end, a semicolon, the reader's buffer or the decoder's
// capacity lose and repeat no character. Regression: a skipped group longer
// than the decoder's capacity hung the reader.
TEST(RtfImporterTest, LongTextAcrossTheReadersBuffers) {
  // The skipped group comes first and is 10,000 characters long, so the text after it also shows
  // that the reader got out of the group at the right byte.
  std::string rtf = "{\\rtf1\\uc1 {\\*\\unknown " + std::string(10000, 'x') + "}";
  String expected;
  for (int32_t i = 0; i < 150000; ++i) {
    // 1009 is prime, so the special cases fall at ever different offsets from buffer sizes that
    // are powers of two. A stretch is thus cut at many distances from a buffer's end.
    switch (i % 1009) {
    case 0:
      rtf += "\\'e9";
      expected += u'\u00E9';
      break;
    case 500:
      rtf += "\\u8364?";
      expected += u'\u20AC';
      break;
    case 700:
      rtf += "\r\n;";
      // Line ends in the file are not text, so the expected string gains only the semicolon. The
      // semicolon is plain text here but ends an entry in the font and colour tables.
      expected += u';';
      break;
    default:
      rtf += static_cast<char>('a' + i % 26);
      expected += static_cast<Char>(u'a' + i % 26);
    }
  }
  const TRtfDocument document = ReadRtf(rtf + "}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  // Compared inside EXPECT_TRUE so that a failure does not print 150,000 characters twice.
  EXPECT_TRUE(document.Text() == expected);
  // The formatting never changes, so neither an escape nor a refill of the buffer may start a new
  // run.
  EXPECT_EQ(document.Main().Runs()->Count(), 2) << "one run of text and the mark";
}

// Code page 932 joins two escaped bytes into one character; a keyword
// between them keeps them apart.
TEST(RtfImporterTest, AKeywordFlushesTheBytesOfADoubleByteCharacter) {
  const TRtfDocument joined = ReadRtf("{\\rtf1\\ansicpg932 \\'82\\'a0}");
  // The lead byte 82 is still waiting for its partner when \par arrives. It has to be decoded
  // before the paragraph ends, or it would join with A0 on the far side of the mark.
  const TRtfDocument split = ReadRtf("{\\rtf1\\ansicpg932 \\'82\\par\\'a0}");
  EXPECT_EQ(ToUtf8(joined.Text()), ToUtf8(u"\u3042"));
  // What each half decodes to on its own is left open. The test asks that the joined character is
  // absent and that the paragraph mark is there.
  EXPECT_EQ(split.Text().find(u'\u3042'), String::npos);
  EXPECT_NE(split.Text().find(u'\r'), String::npos);
}

// After \bin3 and its delimiting space the data is an opening brace, a backslash and a closing
// brace; the next brace closes the skipped group. Were the data scanned, its first brace would
// open a group and its last would be an escaped character, so b would still lie inside the skipped
// group and be lost.
TEST(RtfImporterTest, BinaryDataPassesBracesAndBackslashesThrough) {
  // The three bytes go to the skip destination of the picture, not to the
  // scanner: the group structure stays intact.
  const TRtfDocument document = ReadRtf("{\\rtf1 {\\*\\x\\bin3 {\\}}b}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_EQ(ToUtf8(document.Text()), "b");
}

struct TErrorCase {
  // A std::string and not a C string, since the limit cases are put together at run time from the
  // ReaderLimits constants.
  std::string Rtf;
  const char16_t* Message;
};

class RtfErrorTest : public testing::TestWithParam<TErrorCase> {};

// Bad input gets the reader's message, never a crash.
TEST_P(RtfErrorTest, FailsWithTheReadersMessage) {
  // ReadRtf hands the failure back in Error, so a case needs no EXPECT_THROW.
  EXPECT_EQ(ToUtf8(ReadRtf(GetParam().Rtf).Error), ToUtf8(String(GetParam().Message)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfErrorTest,
    testing::Values(
        TErrorCase{"\xEF\xBB\xBF{\\rtf1 x}", u"Invalid RTF file"},
        TErrorCase{"{\\RTF1 x}", u"Invalid RTF file"}, TErrorCase{"{\\rt", u"Invalid RTF file"},
        TErrorCase{"", u"Invalid RTF file"}, TErrorCase{"{\\rtf1 \\bin-2 ab}", u"Invalid RTF file"},
        TErrorCase{"{\\rtf1 \\uc-1 x}", u"Invalid RTF file"},
        TErrorCase{"{\\rtf1 {\\colortbl\\blue256;}}", u"Invalid RTF file"},
        TErrorCase{"{\\rtf1 {\\colortbl\\red-1;}}", u"Invalid RTF file"},
        // The limits: one open group, one keyword letter and one
        // parameter digit too many.
        TErrorCase{"{\\rtf1 " + std::string(ReaderLimits::RtfGroupDepth, '{'), u"Invalid RTF file"},
        TErrorCase{"{\\rtf1 \\" + std::string(ReaderLimits::RtfKeywordLength + 1, 'a') + " x}",
                   u"Invalid RTF file"},
        TErrorCase{"{\\rtf1 \\li" + std::string(ReaderLimits::RtfParameterDigits + 1, '1') + " x}",
                   u"Invalid RTF file"}));

// The other side of the limit cases above: the document's brace plus RtfGroupDepth - 1 more is
// exactly the limit and loads, as does a keyword of exactly RtfKeywordLength letters. Change a
// limit's comparison and one of the two tests fails.
TEST(RtfImporterTest, LimitsAreReachable) {
  EXPECT_EQ(
      ToUtf8(ReadRtf("{\\rtf1 " + std::string(ReaderLimits::RtfGroupDepth - 1, '{') + "x").Error),
      "");
  EXPECT_EQ(
      ToUtf8(
          ReadRtf("{\\rtf1 \\" + std::string(ReaderLimits::RtfKeywordLength, 'a') + " x}").Error),
      "");
  // The lowest int32_t has no positive counterpart, yet a negative \fi is stored as a hanging
  // indent with a positive value. The import has to get through that negation without an error.
  EXPECT_EQ(ToUtf8(ReadRtf("{\\rtf1 \\li-2147483648 \\fi-2147483648 x}").Error), "");
}

// The scanner reads a keyword straight from its buffer when the longest
// keyword fits in what is left of it, else byte by byte across the refill:
// every keyword reads alike wherever the buffer ends. The line ends before
// it are dropped, so only where the keyword falls changes.
TEST(RtfImporterTest, AKeywordReadsAlikeWhereverTheBufferEnds) {
  // The list mixes keywords with and without a parameter, a lone minus sign, long digit strings,
  // long names, an escaped byte and a keyword ended by the closing brace. Each of these ends its
  // keyword in a different way.
  const std::string cases[] = {
      "\\b x",
      "\\b0\\fs40 x",
      "\\fs30x",
      "\\li-720 x",
      "\\li- x",
      "\\li" + std::string(20, '9') + " x",
      "\\li" + std::string(21, '9') + " x",
      "\\" + std::string(32, 'k') + " x",
      "\\" + std::string(33, 'k') + " x",
      "\\b\\i x",
      "\\'41 x",
      "\\par x",
      "\\b",
  };
  // The reader's buffer holds 65,536 bytes; "{\\rtf1 " and the line ends
  // come before the keyword's backslash.
  constexpr size_t Buffer = 65536;
  const std::string start = "{\\rtf1 ";
  // Returns the error and the dump of the model as one string, so a case that is refused must be
  // refused alike at every position. The model is tested for null before it is dumped.
  auto read = [&](const std::string& AKeyword, size_t ALineEnds) {
    const TRtfDocument document = ReadRtf(start + std::string(ALineEnds, '\n') + AKeyword + "}");
    return ToUtf8(document.Error) + "|" + (document.Model ? DumpModel(*document.Model, true) : "");
  };
  for (const std::string& keyword : cases) {
    SCOPED_TRACE(keyword);
    // With no line ends the keyword starts at offset 7, far from the buffer's end, and this
    // reading is the reference for the others.
    const std::string expected = read(keyword, 0);
    // From more than the longest keyword with its parameter left in the
    // buffer to a keyword whose backslash is its last byte.
    for (size_t left = 0; left <= 64; ++left)
      ASSERT_EQ(read(keyword, Buffer - start.size() - 1 - left), expected) << left << " bytes left";
  }
}

// The end of the stream stands in for both missing braces. The text still pending must be written
// with the bold of its own group, not with the formatting outside it.
TEST(RtfImporterTest, UnclosedGroupsCloseAtTheEnd) {
  const TRtfDocument document = ReadRtf("{\\rtf1 {\\b bold");
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_EQ(ToUtf8(document.Text()), "bold");
  EXPECT_TRUE(document.Character(u"bold").FontBold());
}

// A keyword cut off by the end of the stream ends there: no NUL character
// reaches the text.
TEST(RtfImporterTest, TheEndOfTheStreamEndsAKeyword) {
  // \par does end the paragraph, but the empty one it leaves behind is dropped at the end of the
  // import, so the text is just the letter.
  EXPECT_EQ(ToUtf8(ReadRtf("{\\rtf1 a\\par").Text()), "a");
  EXPECT_EQ(ToUtf8(ReadRtf("{\\rtf1 a\\b1").Text()), "a");
  EXPECT_EQ(ToUtf8(ReadRtf("{\\rtf1 a\\").Text()), "a");
}

// A destination that a handler replaced is freed when its group closes,
// not kept until the end of the import.
TEST(RtfImporterTest, ReplacedDestinationsGoWithTheirGroup) {
  // Each round opens three groups whose keyword changes the destination, 600 in all. Destinations
  // kept until the end would add up far beyond the bound checked below.
  std::string rtf = "{\\rtf1 ";
  for (int i = 0; i < 200; ++i)
    rtf += "{\\fonttbl}{\\colortbl;}{\\*\\unknown}";
  rtf += "x}";
  // Built by hand and not through ReadRtf because the test asks the importer for its state after
  // the import. The importer gets a raw pointer, so the model is declared first and destroyed
  // last.
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  TdxRtfImporter importer(model.get(), nullptr);
  importer.Import(&stream);
  EXPECT_LE(importer.StateManager().HeldDestinationCount(), 2);
}

// The load's history frees what it kept of the edits every so many bytes;
// text longer than that stretch still grows one run through the insertion
// item the history keeps for it.
TEST(RtfImporterTest, ARunGrowsAcrossTheReleasesOfTheLoadsHistory) {
  const std::string text(40000, 'a');
  const TRtfDocument document = ReadRtf("{\\rtf1 " + text + "\\par " + text + "}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  ASSERT_EQ(document.ParagraphCount(), 2);
  EXPECT_EQ(document.Main().Runs()->Count(), 4) << "text and mark in each paragraph";
  EXPECT_EQ(document.Run(0)->Length(), 40000);
  // Run 1 is the mark of the first paragraph, so the second text is run 2.
  EXPECT_EQ(document.Run(2)->Length(), 40000);
}

// ---- Registration ------------------------------------------------------------------

TEST(RtfImporterTest, TheFormatRatesAndLoadsThroughTheRegistry) {
  // Registration takes no model: it is state shared by the whole program, and LoadDocument below
  // finds the importer through it. The call at the end of the test takes the format out again for
  // the tests that follow.
  RegisterRtfFormat();
  IntfPtr<IdxImporter> importer(new TdxRtfFormat);
  auto rating = Supports<IdxFormatRatingCalculator>(importer.Get());
  ASSERT_NE(rating, nullptr);
  // The five bytes of the signature are enough for the full rating, even without the version
  // digit. Upper case, a byte order mark in front or a stream shorter than the signature rates 0.
  for (const auto& [bytes, expected] :
       std::vector<std::pair<std::string, int32_t>>{{"{\\rtf1}", 32767},
                                                    {"{\\rtf", 32767},
                                                    {"{\\RTF1}", 0},
                                                    {"\xEF\xBB\xBF{\\rtf1}", 0},
                                                    {"{\\rt", 0}}) {
    MemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(rating->Calculate(stream), expected) << bytes;
    // Rating only peeks: the stream has to be back at its start, or the importer chosen afterwards
    // would miss the signature.
    EXPECT_EQ(stream.Position(), 0);
  }
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  const std::string rtf = "{\\rtf1 {\\b x}y}";
  MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  EXPECT_TRUE(model->LoadDocument(stream, TdxRichEditDocumentFormat::Rtf, u""));
  // Bold splits the text, so run 0 holds x alone and y is in the next run.
  EXPECT_EQ(model->MainPieceTable()->GetRunNonEmptyText(0), u"x");
  UnregisterRtfFormat();
}

// A file the reader rejects leaves the open document as it was and raises
// the model's invalid-format event once.
TEST(RtfImporterTest, ARejectedFileLeavesTheDocumentAsItWas) {
  RegisterRtfFormat();
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  // The text gives the document something to lose and also marks it as modified, which is checked
  // again at the end.
  model->MainPieceTable()->InsertText(0, u"keep", false);
  int32_t invalid = 0;
  String message;
  // The handler captures the counter and the message by reference, so both are declared before it
  // and outlive the loads. The message ends up as that of the last file.
  model->InvalidFormatException().Add(
      [&](void*, TdxRichEditInvalidFormatExceptionEventArgs& AArgs) {
        ++invalid;
        message = FromUtf8(AArgs.Exception()->what());
      });
  // The first file fails at its signature, the second only after its header was accepted. The
  // document must survive both, so nothing may be lost when reading breaks off midway.
  for (const std::string rtf : {"{\\RTF1 x}", "{\\rtf1 \\bin-2 x}"}) {
    MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    model->LoadDocument(stream, TdxRichEditDocumentFormat::Rtf, u"");
  }
  // Two files, one event each. The failure comes as an event and not as an exception out of
  // LoadDocument.
  EXPECT_EQ(invalid, 2);
  // The argument check under the reader is for programmers: the user
  // hears the reader's reason.
  EXPECT_EQ(ToUtf8(message), "Invalid RTF file");
  EXPECT_EQ(model->MainPieceTable()->GetRunNonEmptyText(0), u"keep");
  // The insertion set this flag. A failed load may not clear it, or the user's unsaved text would
  // pass for saved.
  EXPECT_TRUE(model->Modified());
  UnregisterRtfFormat();
}

TEST(RtfImporterTest, AKeywordGivenTwiceIsRefused) {
  TdxKeywordTranslatorTable table;
  table.Add("b", [](TdxRtfImporter&, int32_t, bool) {});
  // Add refuses a keyword it already holds, while AddOrSetValue replaces the handler. The real
  // tables are built below under EXPECT_NO_THROW, so a keyword entered there twice through Add
  // shows up here.
  EXPECT_THROW(table.Add("b", [](TdxRtfImporter&, int32_t, bool) {}), EListError);
  table.AddOrSetValue("b", [](TdxRtfImporter&, int32_t, bool) {});
  EXPECT_NO_THROW(CreateRtfKeywordTables());
}

// Lookups match the whole keyword, letter case included, also once the
// table has grown past its first sizes.
TEST(RtfImporterTest, AKeywordFindsExactlyItsOwnHandler) {
  const TdxTranslateKeywordEvent first = [](TdxRtfImporter&, int32_t, bool) {};
  const TdxTranslateKeywordEvent second = [](TdxRtfImporter&, int32_t, bool) {};
  // The two lambdas have equal bodies, and a linker may fold equal functions into one address. The
  // lookups below would then prove nothing, so the test stops here in that case.
  ASSERT_NE(first, second);
  TdxKeywordTranslatorTable table;
  EXPECT_EQ(table.Find("b"), nullptr);
  std::vector<std::string> added;
  for (int32_t i = 0; i < 700; ++i) {
    std::string keyword;
    // Counts in letters, lowest place first, with no digit for zero: 0 is a, 25 is z, 26 is aa, 27
    // is ba and 699 is xz. The - 1 is what makes aa follow z, so all 700 keywords differ and none
    // is longer than two letters.
    for (int32_t n = i; n >= 0; n = n / 26 - 1)
      keyword += static_cast<char>('a' + n % 26);
    // Handlers alternate by odd and even index, so a lookup that lands on a neighbouring entry is
    // noticed about half the time.
    table.Add(keyword, i % 2 ? second : first);
    added.push_back(keyword);
  }
  EXPECT_EQ(table.Count(), 700);
  for (size_t i = 0; i < added.size(); ++i) {
    SCOPED_TRACE(added[i]);
    EXPECT_EQ(table.Find(added[i]), i % 2 ? second : first);
    std::string upper = added[i];
    upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
    EXPECT_EQ(table.Find(upper), nullptr);
    // With zz added the keyword has at least three letters, more than any in the table, so a hit
    // would mean that only its beginning was compared.
    EXPECT_EQ(table.Find(added[i] + "zz"), nullptr);
  }
  EXPECT_EQ(table.Find(""), nullptr);
  table.AddOrSetValue("a", second);
  table.AddOrSetValue("unlisted", second);
  EXPECT_EQ(table.Find("a"), second);
  EXPECT_EQ(table.Find("unlisted"), second);
  // Replacing the handler of a keeps the count at 700; the unlisted keyword adds one.
  EXPECT_EQ(table.Count(), 701);
  std::vector<std::string> keywords = table.Keywords();
  added.push_back("unlisted");
  // Both lists are sorted because the order in which the table returns its keywords is not part of
  // the check.
  std::sort(keywords.begin(), keywords.end());
  std::sort(added.begin(), added.end());
  EXPECT_EQ(keywords, added);
}

// ---- Fonts and colours -------------------------------------------------------------------

struct TFontCase {
  const char* Rtf;
  const char16_t* FontOfX;
};

class RtfFontTest : public testing::TestWithParam<TFontCase> {};

TEST_P(RtfFontTest, SelectsTheFont) {
  const TRtfDocument document = ReadRtf(GetParam().Rtf);
  ASSERT_EQ(ToUtf8(document.Error), "");
  String expected = GetParam().FontOfX;
  // An empty name in the case stands for the model's own default font. It is read from the model's
  // cache, so the test does not depend on which font that is.
  if (expected.empty())
    expected = SimpleDocumentCacheOf(document.Model.get())
                   .CharacterFormattingCache()
                   ->DefaultItem()
                   ->FontName();
  EXPECT_EQ(ToUtf8(document.Character(u"x").FontName()), ToUtf8(expected));
}

// An entry ends at its semicolon or, if it has a group of its own, at the closing brace. In a
// table without inner groups a last name lacking its semicolon is not entered, so \f1 falls back
// to Times New Roman, as does a number the table never defined. When a number is defined twice the
// later entry wins, and \deff may name a font before the table is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfFontTest,
    testing::Values(
        TFontCase{"{\\rtf1{\\fonttbl\\f0 Sans Text;\\f1 Mono Text;}\\f1 x}", u"Mono Text"},
        TFontCase{"{\\rtf1{\\fonttbl\\f0 Sans Text;\\f1 Mono Text}\\f1 x}", u"Times New Roman"},
        TFontCase{"{\\rtf1{\\fonttbl{\\f0 Sans Text}}\\f0 x}", u"Sans Text"},
        // An empty name: the model's default font.
        TFontCase{"{\\rtf1{\\fonttbl{\\f0\\fnil;}}\\f0 x}", u""},
        TFontCase{"{\\rtf1{\\fonttbl{\\f0 Sans Text;}}\\f7 x}", u"Times New Roman"},
        TFontCase{"{\\rtf1{\\fonttbl{\\f3 A;}{\\f3 B;}}\\f3 x}", u"B"},
        // Only a literal semicolon ends a name; an escaped one is part of it.
        TFontCase{"{\\rtf1{\\fonttbl{\\f0 A\\'3bB;}}\\f0 x}", u"A;B"},
        TFontCase{"{\\rtf1{\\fonttbl\\f0 A\\'3bB;\\f1 C;}\\f0 x}", u"A;B"},
        TFontCase{"{\\rtf1\\deff1{\\fonttbl{\\f0 A;}{\\f1 B;}}x}", u"B"},
        TFontCase{"{\\rtf1{\\fonttbl{\\f0 A;}{\\f1 B;}}\\f1{\\f0 a}x}", u"B"},
        TFontCase{"{\\rtf1{\\fonttbl{\\f0\\fcharset204 \\'cf\\'f0;}}\\f0 x}", u"\u041F\u0440"}));

// A font's character set decides the code page of its text, and the outer
// group's font and code page come back at the closing brace.
TEST(RtfImporterTest, TheFontsCharacterSetDecodesItsText) {
  const TRtfDocument document =
      ReadRtf("{\\rtf1{\\fonttbl{\\f0 Sans Text;}{\\f1\\fcharset204 Cyr;}}\\f0 {\\f1 \\'cf}\\'cf}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  // The same byte CF is read twice: inside the group through character set 204 as a Cyrillic
  // letter, after it through the outer code page as 00CF.
  EXPECT_EQ(ToUtf8(document.Text()), ToUtf8(u"\u041F\u00CF"));
  EXPECT_EQ(ToUtf8(document.Character(u"\u041F").FontName()), "Cyr");
  EXPECT_EQ(ToUtf8(document.Character(u"\u00CF").FontName()), "Sans Text");
}

// An entry's alternate face reaches the font matching and leaves the
// entry's own name alone, also beside the entry's kind and character set.
TEST(RtfImporterTest, AFontsAlternateFaceIsDescribed) {
  // The alternate name stands before the face name in the first entry and after it in the second,
  // and the third has none. In neither place may it become part of the face name.
  const TRtfDocument document =
      ReadRtf("{\\rtf1{\\fonttbl{\\f0\\froman{\\*\\falt Alt Serif}Missing Serif Face;}"
              "{\\f1\\fswiss\\fcharset204 Missing Sans Face{\\*\\falt Alt Sans};}"
              "{\\f2 Missing Plain Face;}}\\f0 x\\f1 y\\f2 z}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_EQ(ToUtf8(document.Character(u"x").FontName()), "Missing Serif Face");
  EXPECT_EQ(ToUtf8(document.Character(u"y").FontName()), "Missing Sans Face");
  // The lookup takes a name and no document, so it reads a table that other tests can reach too.
  // The face names here are made up for this test and do not clash with theirs.
  const FontDescription serif = FindFontDescription(u"Missing Serif Face");
  EXPECT_EQ(ToUtf8(serif.AlternateName), "Alt Serif");
  EXPECT_EQ(serif.FamilyClass, FontFamilyClass::Roman);
  const FontDescription sans = FindFontDescription(u"Missing Sans Face");
  EXPECT_EQ(ToUtf8(sans.AlternateName), "Alt Sans");
  EXPECT_EQ(sans.Charset, 204);
  EXPECT_EQ(ToUtf8(FindFontDescription(u"Missing Plain Face").AlternateName), "");
}

struct TColorCase {
  const char* Table;
  int32_t Index;
  // Alpha is the highest byte, then red, green and blue: FFFF0000 is opaque red. Zero is the empty
  // colour, which also answers for an index past the table.
  TdxAlphaColor Color;
};

class RtfColorTest : public testing::TestWithParam<TColorCase> {};

TEST_P(RtfColorTest, FindsTheColour) {
  const std::string rtf =
      std::string("{\\rtf1") + GetParam().Table + "\\cf" + std::to_string(GetParam().Index) + " x}";
  const TRtfDocument document = ReadRtf(rtf);
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_EQ(document.Character(u"x").ForeColor(), GetParam().Color);
}

// A semicolon ends an entry, so a table that starts with one has an empty entry at index 0. Parts
// not given carry over from the entry before: after green 128 and blue 64, an entry with only red
// 255 is FFFF8040, since 128 is 80 and 64 is 40 in hexadecimal. Among the first entries an empty
// one takes a default colour, as index 2 of three empty ones gives blue.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfColorTest,
    testing::Values(TColorCase{"{\\colortbl;\\red255\\green0\\blue0;}", 0, 0x00000000},
                    TColorCase{"{\\colortbl;\\red255\\green0\\blue0;}", 1, 0xFFFF0000},
                    TColorCase{"{\\colortbl\\green128\\blue64;\\red255;}", 1, 0xFFFF8040},
                    TColorCase{"{\\colortbl;\\red255\\green0\\blue0;}", 2, 0x00000000},
                    TColorCase{"{\\colortbl;;;}", 2, 0xFF0000FF},
                    // Past the eighteen defaults an empty entry is the empty
                    // colour, and the colours after it keep their places.
                    TColorCase{"{\\colortbl;;;;;;;;;;;;;;;;;;;\\red9;}", 18, 0x00000000},
                    TColorCase{"{\\colortbl;;;;;;;;;;;;;;;;;;;\\red9;}", 19, 0xFF090000}));

// ---- Character formatting ----------------------------------------------------------------

TEST(RtfImporterTest, CharacterKeywords) {
  struct TCase {
    const char* Keywords;
    // A plain function pointer, so the lambdas in the table may not capture anything.
    bool (*Check)(const TdxCharacterFormattingInfo&);
  };
  using I = const TdxCharacterFormattingInfo&;
  const TCase cases[] = {
      {"\\b", [](I A) { return A.FontBold(); }},
      {"\\b-1", [](I A) { return A.FontBold(); }},
      {"\\b\\b0", [](I A) { return !A.FontBold(); }},
      {"\\i", [](I A) { return A.FontItalic(); }},
      {"\\caps-1", [](I A) { return !A.AllCaps(); }},
      {"\\strike-1", [](I A) { return A.FontStrikeoutType() == TdxRichEditStrikeoutType::None; }},
      {"\\striked1", [](I A) { return A.FontStrikeoutType() == TdxRichEditStrikeoutType::Double; }},
      {"\\uldb", [](I A) { return A.FontUnderlineType() == TdxRichEditUnderlineType::Double; }},
      {"\\ul0", [](I A) { return A.FontUnderlineType() == TdxRichEditUnderlineType::None; }},
      {"\\ul\\ulnone5",
       [](I A) { return A.FontUnderlineType() == TdxRichEditUnderlineType::None; }},
      {"\\ulw", [](I A) { return A.UnderlineWordsOnly(); }},
      {"\\super", [](I A) { return A.Script() == TdxCharacterFormattingScript::Superscript; }},
      {"\\sub\\nosupersub", [](I A) { return A.Script() == TdxCharacterFormattingScript::Normal; }},
      {"\\v", [](I A) { return A.Hidden(); }},
      {"\\fs0", [](I A) { return A.DoubleFontSize() == 24; }},
      {"\\fs7", [](I A) { return A.DoubleFontSize() == 7; }},
      {"\\fs70000", [](I A) { return A.DoubleFontSize() == 65535; }},
      {"\\noproof\\lang1033", [](I A) { return !A.NoProof(); }},
      {"\\lang1033\\noproof", [](I A) { return A.NoProof(); }},
      {"\\b\\i\\fs40\\plain", [](I A) { return !A.FontBold() && A.DoubleFontSize() == 24; }},
  };
  for (const TCase& c : cases) {
    const TRtfDocument document = ReadRtf(std::string("{\\rtf1") + c.Keywords + " x}");
    ASSERT_EQ(ToUtf8(document.Error), "") << c.Keywords;
    EXPECT_TRUE(c.Check(document.Character(u"x"))) << c.Keywords;
  }
}

// Characters take the associated font of their class; the main font
// stays for the rest.
TEST(RtfImporterTest, AssociatedFontsByCharacterClass) {
  // A is in the low class, 233 and 8212 are both in the high class, and 19968, or 4E00, is in the
  // double-byte class. Each picks the font given after \loch, \hich or \dbch.
  const TRtfDocument document =
      ReadRtf("{\\rtf1{\\fonttbl{\\f0 Main;}{\\f1 Low;}{\\f2 High;}{\\f3 Double;}}\\f0"
              "\\loch\\f1\\hich\\f2\\dbch\\f3 A\\u233?\\u8212?\\u19968?}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_EQ(ToUtf8(document.Character(u"A").FontName()), "Low");
  EXPECT_EQ(ToUtf8(document.Character(u"\u00E9").FontName()), "High");
  EXPECT_EQ(ToUtf8(document.Character(u"\u2014").FontName()), "High");
  EXPECT_EQ(ToUtf8(document.Character(u"\u4E00").FontName()), "Double");
  const TRtfDocument plain =
      ReadRtf("{\\rtf1{\\fonttbl{\\f0 Main;}{\\f1 Low;}}\\loch\\f1\\f0 A\\af1 B}");
  // The \f0 after \loch\f1 wins for A, and \af1 changes nothing for B. Both letters can be looked
  // up as AB because they end up in one run.
  EXPECT_EQ(ToUtf8(plain.Character(u"AB").FontName()), "Main");
  // Stretches of one class in one piece of text; without an associated
  // font for its class a stretch keeps the main font.
  const TRtfDocument mixed =
      ReadRtf("{\\rtf1{\\fonttbl{\\f0 Main;}{\\f1 Low;}{\\f2 High;}}\\f0\\loch\\f1\\hich\\f2 "
              "ab\\u233?\\u233?cd\\u19968?\\u19968?ef}");
  ASSERT_EQ(ToUtf8(mixed.Error), "");
  EXPECT_EQ(ToUtf8(mixed.Character(u"ab").FontName()), "Low");
  EXPECT_EQ(ToUtf8(mixed.Character(u"\u00E9\u00E9").FontName()), "High");
  EXPECT_EQ(ToUtf8(mixed.Character(u"cd").FontName()), "Low");
  // This document gives no \dbch font, so the double-byte stretch stays with the main font between
  // two stretches in Low.
  EXPECT_EQ(ToUtf8(mixed.Character(u"\u4E00\u4E00").FontName()), "Main");
  EXPECT_EQ(ToUtf8(mixed.Character(u"ef").FontName()), "Low");
}

// ---- Paragraphs ------------------------------------------------------------------------

TEST(RtfImporterTest, ParagraphKeywords) {
  using L = TdxRichEditParagraphLineSpacing;
  using F = TdxRichEditParagraphFirstLineIndent;
  struct TCase {
    const char* Keywords;
    L Spacing;
    float Value;
    F Indent;
    int32_t IndentValue;
  };
  // A negative \sl is an exact height, a positive one a minimum. With \slmult1 the value is
  // divided by 240: 360 gives 1.5, which has a type of its own, and 300 gives the multiple 1.25.
  // The lowest int32_t cannot be negated and becomes 2147483647. The sign of \fi chooses between
  // hanging and indented while the stored value is positive, and \fi0 removes the indent.
  const TCase cases[] = {
      {"\\sl-240", L::Exactly, 240, F::None, 0},
      {"\\sl360\\slmult1", L::Sesquialteral, 1.5f, F::None, 0},
      {"\\sl300\\slmult1", L::Multiple, 1.25f, F::None, 0},
      {"\\sl300\\slmult0", L::AtLeast, 300, F::None, 0},
      {"\\slmult0", L::AtLeast, 240, F::None, 0},
      {"\\sl-2147483648", L::Exactly, 2147483647.0f, F::None, 0},
      {"\\fi-360", L::Single, 0, F::Hanging, 360},
      {"\\fi360", L::Single, 0, F::Indented, 360},
      {"\\fi360\\fi0", L::Single, 0, F::None, 0},
  };
  for (const TCase& c : cases) {
    const TRtfDocument document = ReadRtf(std::string("{\\rtf1") + c.Keywords + " x\\par}");
    ASSERT_EQ(ToUtf8(document.Error), "") << c.Keywords;
    // The merged values own the info that the next line refers to, so the pointer has to live
    // until the last check of the case.
    const std::unique_ptr<TdxMergedParagraphProperties> values = document.ParagraphValues(0);
    const TdxParagraphFormattingInfo& info = *values->Info();
    EXPECT_EQ(info.LineSpacingType(), c.Spacing) << c.Keywords;
    EXPECT_FLOAT_EQ(info.LineSpacing(), c.Value) << c.Keywords;
    EXPECT_EQ(info.FirstLineIndentType(), c.Indent) << c.Keywords;
    EXPECT_EQ(info.FirstLineIndent(), c.IndentValue) << c.Keywords;
  }
}

TEST(RtfImporterTest, ParagraphValuesAndGroups) {
  const TRtfDocument document =
      ReadRtf("{\\rtf1\\qc\\li100\\ri200\\sb240\\sa-5\\keepn a\\par\\pard\\qr b\\par"
              "{\\qj c\\par}d\\par\\sbauto1\\sb240 e\\par\\sb240\\sbauto1 f}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  ASSERT_EQ(document.ParagraphCount(), 6);
  using A = TdxRichEditParagraphAlignment;
  // Paragraph c is justified because its \par lies inside the group. The closing brace brings back
  // \qr, which then holds for d, e and f, as no \pard follows.
  const A expected[] = {A::Center, A::Right, A::Justify, A::Right, A::Right, A::Right};
  for (int32_t i = 0; i < 6; ++i)
    EXPECT_EQ(document.ParagraphValues(i)->Info()->Alignment(), expected[i]) << i;
  const std::unique_ptr<TdxMergedParagraphProperties> values = document.ParagraphValues(0);
  const TdxParagraphFormattingInfo& first = *values->Info();
  EXPECT_EQ(first.LeftIndent(), 100);
  EXPECT_EQ(first.RightIndent(), 200);
  EXPECT_EQ(first.SpacingBefore(), 240);
  // A negative \sa is held at 0 and does not fail the import.
  EXPECT_EQ(first.SpacingAfter(), 0);
  EXPECT_TRUE(first.KeepWithNext());
  // \pard ended \keepn along with the other paragraph values of the first paragraph.
  EXPECT_FALSE(document.ParagraphValues(1)->Info()->KeepWithNext());
  // Of \sb and \sbauto the later one decides: e ends with \sb240 and keeps 240, f ends with
  // \sbauto1 and has 0.
  EXPECT_EQ(document.ParagraphValues(4)->Info()->SpacingBefore(), 240);
  EXPECT_EQ(document.ParagraphValues(5)->Info()->SpacingBefore(), 0);
}

TEST(RtfImporterTest, FrameKeywords) {
  const TRtfDocument document = ReadRtf("{\\rtf1\\absh-400\\absw300\\posx-20 a\\par}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  TdxFrameProperties* frame = document.Paragraph(0)->FrameProperties();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Height(), 400);
  // The minus sign of \absh-400 selects the exact rule and the height itself is stored as 400.
  // \posx-20 loses its sign too.
  EXPECT_EQ(frame->HorizontalRule(), TdxParagraphFrameHorizontalRule::Exact);
  EXPECT_EQ(frame->Width(), 300);
  EXPECT_EQ(frame->X(), 20);
  // \wrapdefault alone makes no frame. The document is a temporary, so the frame pointer is good
  // only within this statement.
  EXPECT_EQ(ReadRtf("{\\rtf1\\wrapdefault a\\par}").Paragraph(0)->FrameProperties(), nullptr);
}

// A paragraph whose style holds its frame takes the frame from the style, as
// every other value; one with other frame values, or without a style frame,
// gets its own.
TEST(RtfImporterTest, AFrameItsStyleHoldsIsTheStyles) {
  const TRtfDocument document =
      ReadRtf("{\\rtf1{\\stylesheet{Normal;}{\\s1\\absw2000\\posx400 Framed;}}"
              "\\pard\\s1\\absw2000\\posx400 styled\\par"
              "\\pard\\s1\\absw3000\\posx400 wider\\par"
              "\\pard\\absw2000\\posx400 own\\par"
              "\\pard\\absw2000\\posx400 again\\par}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_FALSE(document.Paragraph(0)->HasFrameProperties());
  ASSERT_TRUE(document.Paragraph(0)->HasParagraphFrame());
  // The paragraph has no frame of its own, so the width is read through the merged properties,
  // which take in the style.
  EXPECT_EQ(document.Paragraph(0)->GetMergedFrameProperties()->Info()->Width(), 2000);
  // Paragraph 1 has the style but another width. Paragraphs 2 and 3 repeat the style's values
  // without naming the style, so they cannot inherit them and store their own.
  for (int32_t p = 1; p < 4; ++p) {
    SCOPED_TRACE(p);
    ASSERT_TRUE(document.Paragraph(p)->HasFrameProperties());
    EXPECT_EQ(document.Paragraph(p)->FrameProperties()->Width(), p == 1 ? 3000 : 2000);
  }
  // Equal frames share one cache entry, so the indexes are equal although the paragraphs were read
  // separately.
  EXPECT_EQ(document.Paragraph(2)->FrameProperties()->Index(),
            document.Paragraph(3)->FrameProperties()->Index());
}

TEST(RtfImporterTest, TabStops) {
  struct TCase {
    const char* Keywords;
    std::vector<TdxTabInfo> Tabs;
  };
  using A = TdxRichEditTabAlignmentType;
  using L = TdxRichEditTabLeaderType;
  // \tqc and \tldot hold for the next \tx and are then used up, so the stop at 4320 is
  // left-aligned without a leader. \tb without a position adds no stop, and the \tqr before it
  // does not reach the \tx after it. A second stop at the same position replaces the first.
  const TCase cases[] = {
      {"\\tqc\\tldot\\tx2880\\tx4320",
       {TdxTabInfo(2880, A::Center, L::Dots, false, false),
        TdxTabInfo(4320, A::Left, L::None, false, false)}},
      {"\\tqr\\tb\\tx1440", {TdxTabInfo(1440, A::Left, L::None, false, false)}},
      {"\\tx720\\tqr\\tx720", {TdxTabInfo(720, A::Right, L::None, false, false)}},
  };
  for (const TCase& c : cases) {
    const TRtfDocument document = ReadRtf(std::string("{\\rtf1") + c.Keywords + " x\\par}");
    ASSERT_EQ(ToUtf8(document.Error), "") << c.Keywords;
    std::unique_ptr<TdxTabFormattingInfo> tabs = document.Paragraph(0)->GetTabs();
    // ASSERT, because the loop below indexes the expected tabs with the count of the actual ones.
    ASSERT_EQ(tabs->Count(), static_cast<int32_t>(c.Tabs.size())) << c.Keywords;
    for (int32_t i = 0; i < tabs->Count(); ++i)
      EXPECT_TRUE(tabs->GetItem(i) == c.Tabs[static_cast<size_t>(i)]) << c.Keywords << i;
  }
}

TEST(RtfImporterTest, TheLastParagraph) {
  EXPECT_EQ(ReadRtf("{\\rtf1 word}").ParagraphCount(), 1);
  // The last \par opens an empty third paragraph, which is removed when the import ends. With the
  // option set in the next case it stays and the count is 3.
  EXPECT_EQ(ReadRtf("{\\rtf1 a\\par b\\par}").ParagraphCount(), 2);
  EXPECT_EQ(ReadRtf("{\\rtf1 a\\par b\\par}",
                    [](TdxRtfDocumentImporterOptions& AOptions) {
                      AOptions.SetSuppressLastParagraphDelete(true);
                    })
                .ParagraphCount(),
            3);
  // One paragraph remains even when the document has no text at all.
  EXPECT_EQ(ReadRtf("{\\rtf1 \\par}").ParagraphCount(), 1);
}

TEST(RtfImporterTest, DefaultTabWidth) {
  // Zero, a missing parameter and a negative one all give 720; a positive width is taken as it is.
  for (const auto& [keyword, width] : std::vector<std::pair<const char*, int32_t>>{
           {"\\deftab0", 720}, {"\\deftab", 720}, {"\\deftab360", 360}, {"\\deftab-5", 720}}) {
    const TRtfDocument document = ReadRtf(std::string("{\\rtf1") + keyword + " x}");
    EXPECT_EQ(document.Model->DocumentSettings()->DefaultTabWidth(), width) << keyword;
  }
}

// What equals the inherited value is not stored as the run's or the
// paragraph's own, and equal paragraphs share one cache entry.
TEST(RtfImporterTest, OnlyDifferencesAreOwnFormatting) {
  const TRtfDocument document =
      ReadRtf("{\\rtf1\\fs24\\f0 \\b0 plain\\b bold\\par\\qc c1\\par c2\\par}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  TdxCharacterProperties* plain = document.RunWith(u"plain")->CharacterProperties();
  // \b0 and \fs24 were written out in the file, but they equal the defaults, so neither is marked
  // as the run's own.
  EXPECT_FALSE(plain->UseFontBold());
  EXPECT_FALSE(plain->UseDoubleFontSize());
  TdxCharacterProperties* bold = document.RunWith(u"bold")->CharacterProperties();
  EXPECT_TRUE(bold->UseFontBold());
  // A run stores its differences one by one: bold being its own does not make italic its own.
  EXPECT_FALSE(bold->UseFontItalic());
  EXPECT_FALSE(document.Paragraph(0)->ParagraphProperties()->UseAlignment());
  EXPECT_TRUE(document.Paragraph(1)->ParagraphProperties()->UseAlignment());
  // \qc carries over from c1 to c2, so both paragraphs have the same values and point at the same
  // entry.
  EXPECT_EQ(document.Paragraph(1)->ParagraphProperties()->Index(),
            document.Paragraph(2)->ParagraphProperties()->Index());
}

} // namespace
} // namespace zendrel::test
