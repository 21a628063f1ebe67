/*
 * Feeds documents to the text reader as bytes and compares everything it reports. Trace writes a
 * whole walk as nodes parted by "|", ErrorOf gives only the message of a failure, and
 * TricklingStream hands out the bytes in small portions so that each construct gets cut somewhere.
 * The first tests cover decoding, line ends and positions, the next ones parsing, errors and
 * limits, and the last ones the calls a consumer makes on an open reader. Messages are compared
 * with line and position, so a change in when the reader notices an error shows up here too.
 */
#include "formats/xml/XmlTextReaderImpl.h"

#include <gtest/gtest.h>

#include "formats/xml/XmlNameTable.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/StringUtils.h"
#include "tests/formats/xml/XmlTestSupport.h"

namespace zendrel {
namespace {

using test::ErrorOf;
using test::PackageSettings;
using test::Trace;

const Char* const W = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// This declares the prefix w for the same name as W. The two must stay equal, since tests build
// documents with one and look names up with the other.
const std::string WDecl =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

std::unique_ptr<TdxXmlTextReaderImpl>
ReaderOf(MemoryStream& AStream, const std::string& ADocument,
         const TdxXmlReaderSettings& ASettings = PackageSettings()) {
  // The bytes are placed in the caller's stream and the reader keeps a pointer to it, so the
  // stream has to outlive the returned reader. Tests declare the stream first for this reason.
  AStream.Data().assign(ADocument.begin(), ADocument.end());
  AStream.SetPosition(0);
  return std::make_unique<TdxXmlTextReaderImpl>(&AStream, ASettings);
}

// ---- Input ----------------------------------------------------------------

TEST(XmlReaderInputTest, EncodingsAndMarks) {
  // The length is given because the text contains NUL bytes, at which a plain literal would end:
  // eight characters of two bytes make 16.
  const std::string doc16le = std::string("<\0a\0>\0\xE9\0<\0/\0a\0>\0", 16);
  std::string doc16be;
  // Swapping the two bytes of each character turns the little-endian text into the big-endian one,
  // so both must give the same trace.
  for (size_t i = 0; i < doc16le.size(); i += 2)
    doc16be += std::string{doc16le[i + 1], doc16le[i]};
  std::string decl16le;
  for (char c : std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>"))
    decl16le += std::string{c, '\0'};
  const struct {
    const char* Case;
    std::string Bytes;
    std::string Trace;
  } cases[] = {
      {"UTF-8 without a mark or declaration", "<a>\xC3\xA9\xE2\x82\xAC</a>",
       "Element a|Text=\xC3\xA9\xE2\x82\xAC|EndElement a"},
      {"UTF-8 with a mark", "\xEF\xBB\xBF<a>\xC3\xA9</a>", "Element a|Text=\xC3\xA9|EndElement a"},
      {"UTF-16 LE by mark", "\xFF\xFE" + doc16le, "Element a|Text=\xC3\xA9|EndElement a"},
      {"UTF-16 LE by its first character", doc16le, "Element a|Text=\xC3\xA9|EndElement a"},
      {"UTF-16 BE by mark", "\xFE\xFF" + doc16be, "Element a|Text=\xC3\xA9|EndElement a"},
      {"UTF-16 BE by its first character", doc16be, "Element a|Text=\xC3\xA9|EndElement a"},
      // Regression: a declared encoding once switched a UTF-16 part to UTF-8.
      {"UTF-16 naming an encoding", "\xFF\xFE" + decl16le + doc16le,
       "XmlDeclaration xml=version=\"1.0\" encoding=\"utf-8\" @version=1.0 @encoding=utf-8|"
       "Element a|Text=\xC3\xA9|EndElement a"},
      {"a declaration", "<?xml version='1.0' standalone='yes'?><a/>",
       "XmlDeclaration xml=version='1.0' standalone='yes' @version=1.0 @standalone=yes|Element a"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Trace(c.Bytes, PackageSettings()), c.Trace) << c.Case;
}

TEST(XmlReaderInputTest, RefusedEncodings) {
  // These starts are four bytes wide and have to be tested before the two-byte marks: "FF FE 00
  // 00" begins with the UTF-16 mark and would otherwise be read as UTF-16 text starting with a
  // NUL. They raise ENotImplemented and not an XML error.
  EXPECT_THROW(Trace(std::string("\0\0\0<", 4)), ENotImplemented);
  EXPECT_THROW(Trace(std::string("\xFF\xFE\0\0", 4)), ENotImplemented);
  EXPECT_EQ(ErrorOf("\x4C\x6F\xA7\x94 rest"), "UnknownEncoding: ebcdic Line 1, position 1");
}

TEST(XmlReaderInputTest, PositionsCountFromTheFirstCharacterAfterTheMark) {
  MemoryStream stream;
  auto reader = ReaderOf(stream, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>");
  ASSERT_TRUE(reader->Read());
  EXPECT_EQ(reader->NodeType(), TdxXmlNodeType::XmlDeclaration);
  EXPECT_EQ(reader->CurrentNode().LineNo(), 1);
  EXPECT_EQ(reader->CurrentNode().LinePos(), 3) << "the name, two after the \"<\"";
  ASSERT_TRUE(reader->Read());
  // The line feed after the declaration has been counted, and the position is again that of the
  // name, one after its "<".
  EXPECT_EQ(reader->CurrentNode().LineNo(), 2);
  EXPECT_EQ(reader->CurrentNode().LinePos(), 2);
  // The mark takes no column: "<" is at 1, "/" at 2 and the name at 3.
  EXPECT_EQ(ErrorOf("\xEF\xBB\xBF</a>"), "Unexpected end tag. Line 1, position 3");
}

TEST(XmlReaderInputTest, SequencesCutBetweenReadsDecodeWhole) {
  std::string text;
  // One round is a character of two bytes, one of three and one of four, nine bytes in UTF-8 and
  // eight in UTF-16, where the last one is a surrogate pair. The text is long enough for cuts to
  // fall inside all of them.
  for (int i = 0; i < 3000; ++i)
    text += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  const std::string doc = "<a>" + text + "</a>";
  const String wide = FromUtf8(doc);
  std::string doc16 = "\xFF\xFE";
  for (Char c : wide)
    doc16 += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  // Odd portions also split single UTF-16 units, so the reader has to carry a lone byte over to
  // the next read.
  for (int64_t chunk : {1, 2, 3, 5, 7}) {
    for (const std::string* bytes : std::initializer_list<const std::string*>{&doc, &doc16}) {
      test::TricklingStream stream(*bytes, chunk);
      TdxXmlTextReaderImpl reader(&stream, PackageSettings());
      EXPECT_EQ(test::Trace(reader), "Element a|Text=" + text + "|EndElement a")
          << chunk << (bytes == &doc ? " UTF-8" : " UTF-16");
    }
  }
}

TEST(XmlReaderInputTest, MalformedUtf8FailsWhereItStands) {
  // Each sequence follows "  xy" on the second line, so the error belongs at position 5, where the
  // sequence starts and not where its wrong byte stands. The overlong forms would decode to a
  // valid number if only the bit patterns were checked, and so would the encoded surrogate.
  const struct {
    const char* Case;
    std::string Bytes;
  } cases[] = {
      {"overlong two bytes", "\xC0\x80"},
      {"overlong three bytes", "\xE0\x80\x80"},
      {"encoded surrogate", "\xED\xA0\x80"},
      {"F5", "\xF5\x80\x80\x80"},
      {"FF", "\xFF"},
      {"a lone continuation", "\x80"},
      {"above U+10FFFF", "\xF4\x90\x80\x80"},
      {"a bad continuation", "\xE2\x28\xA1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorOf("<a>\n  xy" + c.Bytes + "</a>"),
              "Invalid character in the given encoding. Line 2, position 5")
        << c.Case;
  // At the end of the input an unfinished sequence is an error; it must not be dropped or waited
  // for. The first two bytes of three stand behind "<a>x", hence position 5.
  EXPECT_EQ(ErrorOf("<a>x\xE2\x82"), "Invalid character in the given encoding. Line 1, position 5")
      << "cut at the end";
  // Mark, three characters and one more byte make nine. The byte left over is reported at position
  // 4, where its character would have stood.
  EXPECT_EQ(ErrorOf(std::string("\xFF\xFE<\0a\0>\0x", 9)),
            "Invalid character in the given encoding. Line 1, position 4")
      << "an odd byte at the end of UTF-16";
}

// ASCII is widened in blocks: other characters and bad bytes after any
// number of ASCII characters, across reads of any size.
TEST(XmlReaderInputTest, AsciiRunsOfEveryLengthAroundOtherCharacters) {
  // Lengths up to 40 move the first other character to every offset within and just past the
  // blocks. The longest document has 132 bytes, so the portion of 4096 delivers it at once, while
  // 1 never offers a full block.
  for (int32_t length = 0; length <= 40; ++length) {
    const std::string ascii(static_cast<size_t>(length), 'x');
    const std::string text = ascii + "\xC3\xA9" + ascii + "\xE2\x82\xAC" + ascii;
    for (int64_t chunk : {1, 7, 16, 4096}) {
      test::TricklingStream stream("<a>" + text + "</a>", chunk);
      TdxXmlTextReaderImpl reader(&stream, PackageSettings());
      EXPECT_EQ(test::Trace(reader), "Element a|Text=" + text + "|EndElement a")
          << length << " by " << chunk;
    }
    // The opening tag takes three columns, so the bad byte stands at length + 4: at 4 with no
    // ASCII before it, at 44 with 40 characters.
    EXPECT_EQ(ErrorOf("<a>" + ascii + "\xFF" + ascii + "</a>"),
              "Invalid character in the given encoding. Line 1, position " +
                  std::to_string(length + 4))
        << length;
  }
}

TEST(XmlReaderInputTest, LineEndsReadAsLineFeeds) {
  // Text outside an element is an error in a document, so the case of a bare "text" needs the
  // fragment level.
  TdxXmlReaderSettings fragment;
  fragment.SetConformanceLevel(TdxXmlConformanceLevel::Fragment);
  EXPECT_EQ(Trace("<a>x\r\ny\rz</a>"), "Element a|Text=x\ny\nz|EndElement a");
  // In an attribute value a line end becomes a blank, and CR LF becomes one blank and not two; the
  // tab becomes a blank as well.
  EXPECT_EQ(Trace("<a b='1\r\n2\t3'/>"), "Element a @b=1 2 3");
  // A CR as the very last character still has to become a line feed, though no further character
  // arrives to show whether an LF follows.
  EXPECT_EQ(Trace("text\r", fragment), "Text=text\n");
  EXPECT_EQ(Trace("<a><![CDATA[x\r\ny]]><!--c\rd--></a>"),
            "Element a|CDATA=x\ny|Comment=c\nd|EndElement a");
  MemoryStream stream;
  auto reader = ReaderOf(stream, "<a>\r\n\r\n<b/></a>");
  reader->Read();
  reader->Read();
  EXPECT_EQ(reader->CurrentNode().LineNo(), 3) << "CR LF counts one line";
}

TEST(XmlReaderInputTest, CharacterLimit) {
  TdxXmlReaderSettings settings;
  // The first document has 207 characters and fails, the second has 27 and passes. The limit
  // counts markup as well as text, and its message carries no position.
  settings.SetMaxCharactersInDocument(100);
  EXPECT_EQ(ErrorOf("<a>" + std::string(200, 'x') + "</a>", settings),
            "The input document has exceeded a limit set by MaxCharactersInDocument.");
  EXPECT_EQ(ErrorOf("<a>" + std::string(20, 'x') + "</a>", settings), "");
}

// ---- Parsing --------------------------------------------------------------

TEST(XmlReaderParsingTest, Nodes) {
  // Default settings report comments and blanks between elements, while the package settings drop
  // both. Cases marked false at the end run with the defaults.
  TdxXmlReaderSettings all;
  const struct {
    const char* Case;
    std::string Doc;
    std::string Trace;
    // Cases that leave this out run with the package settings.
    bool Package = true;
  } cases[] = {
      {"references", "<a>&lt;&amp;&#160;&#xA0;&#x1F600;&quot;&apos;&gt;</a>",
       "Element a|Text=<&\xC2\xA0\xC2\xA0\xF0\x9F\x98\x80\"'>|EndElement a"},
      {"references in attributes", "<a b=\"&lt;&#x41;'>\"/>", "Element a @b=<A'>"},
      {"blanks between elements are dropped", "<a>\n  <b/>\n</a>",
       "Element a|Element b|EndElement a"},
      {"blanks under xml:space=preserve are kept", "<a xml:space='preserve'> <b> </b></a>",
       "Element a @xml:space=preserve|SignificantWhitespace= |Element b|SignificantWhitespace= |"
       "EndElement b|EndElement a"},
      {"blanks reported when asked", "<a> <b/></a>",
       "Element a|Whitespace= |Element b|EndElement a", false},
      {"comments dropped", "<a><!-- c --><?pi data?></a>", "Element a|PI pi=data|EndElement a"},
      {"comments reported", "<!--x--><a><!-- c --></a>",
       "Comment=x|Element a|Comment= c |EndElement a", false},
      {"]] not followed by >", "<a>]]x]</a>", "Element a|Text=]]x]|EndElement a"},
      {"an empty root", "<a/>", "Element a"},
      {"an end tag with blanks", "<a></a \n>", "Element a|EndElement a"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Trace(c.Doc, c.Package ? PackageSettings() : all), c.Trace) << c.Case;
}

TEST(XmlReaderParsingTest, Errors) {
  // A document type is refused at its "<!DOCTYPE", so no entity is ever declared or expanded: the
  // nested entities fail at position 22, right behind the 21 characters of the XML declaration. A
  // named entity is refused in the same way, apart from the predefined ones such as "&amp;". For a
  // mismatched end tag the message names the start tag's own line and position besides the place
  // of the error. A lone surrogate cannot be written in UTF-8 and shows as U+FFFD in the message.
  const struct {
    const char* Case;
    std::string Doc;
    std::string Message;
  } cases[] = {
      {"empty", "", "Root element is missing."},
      {"blanks only", "  \n ", "Root element is missing."},
      {"a document type", "<!DOCTYPE a><a/>", "DTD not implemented Line 1, position 1"},
      {"a document type inside", "<a><!DOCTYPE a></a>",
       "Unexpected DTD declaration. Line 1, position 6"},
      {"a named entity", "<a>&nbsp;</a>", "DTD not implemented Line 1, position 4"},
      {"a named entity in an attribute", "<a b='&nbsp;'/>",
       "DTD not implemented Line 1, position 7"},
      {"billion laughs",
       "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 "
       "\"&lol;&lol;&lol;\">]><lolz>&lol2;</lolz>",
       "DTD not implemented Line 1, position 22"},
      {"an external entity", "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>",
       "DTD not implemented Line 1, position 1"},
      {"]]> in text", "<a>x]]>y</a>",
       "']]&gt;' is not allowed in character data. Line 1, position 5"},
      {"unclosed elements", "<a><b>",
       "Unexpected end of file has occurred. The following elements are "
       "not closed: b, a. Line 1, position 7"},
      {"mismatched end tag", "<a>\n  <w:b xmlns:w='u'></w:c></a>",
       "The 'w:b' start tag on line '2' position '4' does not match the end tag of 'w:c'. Line 2, "
       "position 22"},
      {"version 1.1", "<?xml version=\"1.1\"?><a/>",
       "Version number '1.1' is invalid. Line 1, position 16"},
      {"standalone before encoding", "<?xml version='1.0' standalone='no' encoding='x'?><a/>",
       "Syntax for an XML declaration is invalid. Line 1, position 37"},
      {"a declaration later", "<a><?xml version='1.0'?></a>",
       "Unexpected XML declaration. The XML declaration must be the first node in the document, "
       "and no "
       "white space characters are allowed to appear before it. Line 1, position 6"},
      {"another spelling of xml", "<a><?XmL x?></a>",
       "'XmL' is an invalid name for processing instructions. Line 1, position 6"},
      {"two roots", "<a/><b/>", "There are multiple root elements. Line 1, position 6"},
      {"text at the root", "<a/>x", "Data at the root level is invalid. Line 1, position 5"},
      {"an end tag at the root", "</a>", "Unexpected end tag. Line 1, position 3"},
      {"-- in a comment", "<a><!-- x -- y --></a>",
       "An XML comment cannot contain '--', and '-' cannot be the last character. Line 1, position "
       "11"},
      {"an unclosed comment", "<a><!-- x",
       "Unexpected end of file while parsing Comment has occurred. "
       "Line 1, position 10"},
      {"< in an attribute", "<a b='<'/>",
       "'<', hexadecimal value 0x3C, is an invalid attribute "
       "character. Line 1, position 7"},
      {"an invalid character", std::string("<a>\x01</a>"),
       "'\x01', hexadecimal value 0x 1, is an invalid character. Line 1, position 4"},
      {"an invalid reference", "<a>&#xD800;</a>",
       "'\xEF\xBF\xBD', hexadecimal value 0xD800, is an invalid character. Line 1, position 7"},
      {"a bad hexadecimal reference", "<a>&#xZ;</a>",
       "Invalid syntax for a hexadecimal numeric entity reference. Line 1, position 7"},
      {"a reference too large", "<a>&#99999999999;</a>",
       "Invalid value of a character entity reference. Line 1, position 6"},
      {"a missing quote", "<a b=c/>",
       "'c' is an unexpected token. The expected token is '\"' or '''. Line 1, position 6"},
      {"attributes without blanks", "<a b='1'c='2'/>",
       "'c' is an unexpected token. Expecting white space. Line 1, position 9"},
      {"a name with two colons", "<a:b:c/>",
       "The ':' character, hexadecimal value 0x3A, cannot be included in a name. Line 1, position "
       "5"},
      {"a name starting with a digit", "<1a/>",
       "Name cannot begin with the '1' character, hexadecimal value 0x31. Line 1, position 2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorOf(c.Doc), c.Message) << c.Case;
}

// A numeric reference reads every digit up to its ";": a number past the
// largest 32-bit one is too large, one past U+10FFFF or a surrogate no
// character.
TEST(XmlReaderParsingTest, NumericReferences) {
  // Syntax errors point at the character that does not fit, so in "&#65x;" the x at 8 is named,
  // while a bad value points at its first digit, 6 for decimal and 7 for hexadecimal. 2147483647
  // still fits a signed 32-bit number and is refused as a character; 2147483648 no longer fits and
  // is refused as a value. Only a small x starts a hexadecimal number. A NUL is shown as ".", and
  // a number past U+10FFFF has no text between the quotes.
  const struct {
    const char* Reference;
    std::string Trace;
  } cases[] = {
      {"&#;", "error: Invalid syntax for a decimal numeric entity reference. Line 1, position 6"},
      {"&#x;",
       "error: Invalid syntax for a hexadecimal numeric entity reference. Line 1, position 7"},
      {"&#00065;", "Element a|Text=A|EndElement a"},
      {"&#x000000000041;", "Element a|Text=A|EndElement a"},
      {"&#0;", "error: '.', hexadecimal value 0x 0, is an invalid character. Line 1, position 6"},
      {"&#xDFFF;",
       "error: '\xEF\xBF\xBD', hexadecimal value 0xDFFF, is an invalid character. Line 1, "
       "position 7"},
      {"&#x10FFFF;", "Element a|Text=\xF4\x8F\xBF\xBF|EndElement a"},
      {"&#1114112;",
       "error: '', hexadecimal value 0x110000, is an invalid character. Line 1, position 6"},
      {"&#2147483647;",
       "error: '', hexadecimal value 0x7FFFFFFF, is an invalid character. Line 1, position 6"},
      {"&#2147483648;", "error: Invalid value of a character entity reference. Line 1, position 6"},
      {"&#x7FFFFFFF;",
       "error: '', hexadecimal value 0x7FFFFFFF, is an invalid character. Line 1, position 7"},
      {"&#x80000000;", "error: Invalid value of a character entity reference. Line 1, position 7"},
      {"&#999999999999999999999999;",
       "error: Invalid value of a character entity reference. Line 1, position 6"},
      {"&#X41;",
       "error: Invalid syntax for a decimal numeric entity reference. Line 1, position 6"},
      {"&#65x;",
       "error: Invalid syntax for a decimal numeric entity reference. Line 1, position 8"},
      {"&#x41",
       "error: Invalid syntax for a hexadecimal numeric entity reference. Line 1, position 9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Trace(std::string("<a>") + c.Reference + "</a>", PackageSettings()), c.Trace)
        << c.Reference;
}

TEST(XmlReaderParsingTest, ErrorStopsTheReader) {
  MemoryStream stream;
  auto reader = ReaderOf(stream, "<a><b></c></a>");
  reader->Read();
  reader->Read();
  EXPECT_THROW(reader->Read(), EdxXmlException);
  EXPECT_EQ(reader->ReadState(), TdxXmlReadState::Error);
  // After the error Read returns false and does not throw again, just as at the end of a document.
  // A caller that has caught the exception can tell the two apart only by ReadState.
  EXPECT_FALSE(reader->Read());
}

TEST(XmlReaderParsingTest, LongTextIsOneNodeWithOrWithoutItsValue) {
  // The reference at the front, the CR LF near the end and the length between them mean that the
  // value cannot be one untouched piece of the input, yet it must come back as a single text node.
  const std::string text = "t&amp;" + std::string(100000, 'x') + "\r\nend";
  const std::string doc = "<r><a>" + text + "</a><b/></r>";
  MemoryStream stream;
  auto reader = ReaderOf(stream, doc);
  ASSERT_TRUE(reader->ReadToFollowing(u"a"));
  ASSERT_TRUE(reader->Read());
  EXPECT_EQ(reader->NodeType(), TdxXmlNodeType::Text);
  EXPECT_EQ(ToUtf8(reader->Value()), "t&" + std::string(100000, 'x') + "\nend");
  ASSERT_TRUE(reader->Read());
  EXPECT_EQ(reader->NodeType(), TdxXmlNodeType::EndElement);

  // This reader moves on without asking for the value, so the rest of the text has to be passed
  // over by the next Read. It must land on the end tag and not on a second text node.
  auto skipping = ReaderOf(stream, doc);
  ASSERT_TRUE(skipping->ReadToFollowing(u"a"));
  ASSERT_TRUE(skipping->Read());
  EXPECT_EQ(skipping->NodeType(), TdxXmlNodeType::Text);
  ASSERT_TRUE(skipping->Read()) << "a Read that never asked for the value";
  EXPECT_EQ(skipping->NodeType(), TdxXmlNodeType::EndElement);
  EXPECT_EQ(skipping->LocalName(), u"a");
  ASSERT_TRUE(skipping->Read());
  EXPECT_EQ(skipping->LocalName(), u"b");
  // The line end inside the skipped text has to be counted all the same, or later errors would
  // name the wrong line.
  EXPECT_EQ(skipping->CurrentNode().LineNo(), 2);
}

// A tag is decoded whole before it is parsed, wherever its end lies: close
// behind it, after a ">" in a value, far beyond the next read, or past text
// that runs on without a "<".
TEST(XmlReaderParsingTest, TagsAreReadWholeWhereverTheyEnd) {
  // The ">" stands in the middle of a quoted value of 6001 characters. A search for the end of the
  // tag that paid no heed to quotes would stop there, with half the value missing.
  const std::string longValue = std::string(3000, 'v') + ">" + std::string(3000, 'w');
  const std::string longText(10000, 't');
  const struct {
    const char* Case;
    std::string Doc;
    std::string Trace;
  } cases[] = {
      {"> and quotes in values", "<a b=\"x>'y\" c='\">'><d e='/>'/></a>",
       "Element a @b=x>'y @c=\">|Element d @e=/>|EndElement a"},
      {"a value longer than a read", "<a b='" + longValue + "'>t</a>",
       "Element a @b=" + longValue + "|Text=t|EndElement a"},
      {"a long text after the tag", "<a b='1'>" + longText + "</a>",
       "Element a @b=1|Text=" + longText + "|EndElement a"},
      {"an end tag before a long text", "<r><a></a \n>" + longText + "<b/></r>",
       "Element r|Element a|EndElement a|Text=" + longText + "|Element b|EndElement r"},
  };
  for (const auto& c : cases)
    for (int64_t chunk : {1, 5, 100, 1 << 20}) {
      // The largest portion holds each document whole, and the smaller ones make the reader fetch
      // more while it is still looking for the end of the tag.
      test::TricklingStream stream(c.Doc, chunk);
      TdxXmlTextReaderImpl reader(&stream, PackageSettings());
      EXPECT_EQ(test::Trace(reader), c.Trace) << c.Case << " by " << chunk;
    }
  // Six characters come before the value, so the "<" behind 5000 letters stands at 5007.
  EXPECT_EQ(ErrorOf("<a b='" + std::string(5000, 'v') + "<'/>"),
            "'<', hexadecimal value 0x3C, is an invalid attribute character. Line 1, position "
            "5007");
  // The c stands at 5010 and the input ends at 5011 inside a tag that never closes. The reader has
  // to give up looking for the ">" and still report the error where the name breaks off.
  EXPECT_EQ(ErrorOf("<a b='1' " + std::string(5000, ' ') + "c"),
            "Unexpected end of file while parsing Name has occurred. Line 1, position 5011");
}

// Names the reader keeps at one place of its name cache (one length, first,
// middle and last character) are told apart, and every name is the shared
// table's instance.
TEST(XmlReaderParsingTest, NamesAlikeAtTheirEndsAreToldApart) {
  // The readers get a pointer to the table through the settings, so it is declared before them and
  // outlives them.
  TdxXmlNameTable table;
  TdxXmlReaderSettings settings = PackageSettings();
  settings.SetNameTable(&table);
  MemoryStream stream;
  auto reader =
      ReaderOf(stream, "<r><aXbYc aXbYc='1' aZbWc='2'/><aZbWc/><p:aXbYc xmlns:p='u'/><aXbYc/></r>",
               settings);
  std::string names;
  while (reader->Read()) {
    if (reader->NodeType() != TdxXmlNodeType::Element)
      continue;
    names += ToUtf8(reader->Name()) + " ";
    // Comparing addresses and not texts shows that the name is the very instance the table holds,
    // which lets users of the table compare names by address.
    EXPECT_EQ(&reader->LocalName(), &table.Get(reader->LocalName()));
    while (reader->MoveToNextAttribute()) {
      names += "@" + ToUtf8(reader->Name()) + " ";
      EXPECT_EQ(&reader->LocalName(), &table.Get(reader->LocalName()));
    }
    // The walk over the attributes leaves the reader on the last one; this brings it back to the
    // element.
    reader->MoveToElement();
  }
  // "aXbYc" and "aZbWc" agree in length and in the first, middle and last character, so a cache
  // that compared no more would return one for the other. The prefixed name must not be taken for
  // the plain one either.
  EXPECT_EQ(names, "r aXbYc @aXbYc @aZbWc aZbWc p:aXbYc @xmlns:p aXbYc ");
}

// A name read before is known again from its characters only where it ends
// as it did: one that goes on (by a character, a colon or past the input),
// or one that shares its first eight characters, is parsed afresh, with the
// parse's errors; its prefix means what the scope declares there. Read
// whole and a character at a time.
TEST(XmlReaderParsingTest, KnownNamesAreKnownOnlyWhereTheyEnd) {
  // The known names have ten or eight characters, so the others differ from them right behind the
  // first eight or end before them. In the second colon's case the known "p:abcdefgh" fills
  // columns 30 to 39, and the error has to point at the colon in column 40, as a fresh parse
  // would.
  const struct {
    const char* Case;
    std::string Doc;
    std::string Trace;
  } cases[] = {
      {"one that goes on",
       "<r><abcdefghij/><abcdefghijk a='1'/><abcdefghij abcdefghij='2' abcdefghijk='3'/></r>",
       "Element r|Element abcdefghij|Element abcdefghijk @a=1|Element abcdefghij @abcdefghij=2 "
       "@abcdefghijk=3|EndElement r"},
      {"shorter ones alike", "<r><abcdefghij/><abcdefghi/><abcdefgh/><abcdefg/></r>",
       "Element r|Element abcdefghij|Element abcdefghi|Element abcdefgh|Element abcdefg|EndElement "
       "r"},
      {"a second colon", "<r xmlns:p='u'><p:abcdefgh/><p:abcdefgh:x/></r>",
       "error: The ':' character, hexadecimal value 0x3A, cannot be included in a name. Line 1, "
       "position 40"},
      {"the input's end", "<r xmlns:p='u'><p:abcdefgh/><p:abcdefgh",
       "error: Unexpected end of file while parsing Name has occurred. Line 1, position 40"},
      {"a character no name has", "<r><abcdefghij/><abcdefghij\x01/></r>",
       "error: The '\x01' character, hexadecimal value 0x 1, cannot be included in a name. Line 1, "
       "position 28"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Trace(c.Doc, PackageSettings()), c.Trace) << c.Case;
    // One byte at a time, the character that decides whether a known name ends here has not
    // arrived yet when the name itself has, so the reader must fetch it before it trusts the
    // match.
    test::TricklingStream stream(c.Doc, 1);
    std::string trickled;
    // Given an open reader, Trace lets the exception through, whereas the form that takes the
    // bytes returns it as text. The same "error: " is put in front here so that both can be
    // compared with one expectation.
    try {
      TdxXmlTextReaderImpl reader(&stream, PackageSettings());
      trickled = Trace(reader);
    } catch (const Exception& error) {
      trickled = std::string("error: ") + error.what();
    }
    EXPECT_EQ(trickled, c.Trace) << c.Case << " a character at a time";
  }

  MemoryStream stream;
  // The same qualified name appears under p = 'u', then under p = 'v', then under 'u' again.
  // Remembering the namespace along with the name would give u for the second one.
  auto reader = ReaderOf(stream, "<r xmlns:p='u'><p:abcdefgh p:abcdefgh='1'/><s xmlns:p='v'>"
                                 "<p:abcdefgh p:abcdefgh='2'/></s><p:abcdefgh/></r>");
  std::string namespaces;
  while (reader->Read()) {
    if (reader->NodeType() != TdxXmlNodeType::Element || reader->LocalName() != u"abcdefgh")
      continue;
    namespaces += ToUtf8(reader->NamespaceURI());
    // The attribute carries the same prefix and has to follow the scope just as the element does.
    while (reader->MoveToNextAttribute())
      namespaces += "@" + ToUtf8(reader->NamespaceURI());
    reader->MoveToElement();
    namespaces += " ";
  }
  EXPECT_EQ(namespaces, "u@u v@v u ");
}

TEST(XmlReaderParsingTest, DuplicateAttributesRefuseTheElementOnly) {
  // Both prefixes name one namespace: the same attribute twice.
  MemoryStream stream;
  auto reader = ReaderOf(stream, "<r xmlns:x='u' xmlns:y='u'><e x:a='1' y:a='2'><c/></e><d/></r>");
  ASSERT_TRUE(reader->Read());
  try {
    // The two attributes differ as written and collide only once both prefixes are resolved to u,
    // so comparing qualified names would miss it.
    reader->Read();
    FAIL() << "the element with x:a and y:a was accepted";
  } catch (const ENotImplemented& error) {
    EXPECT_EQ(error.Message(), u"Not implemented");
  }
  // Unlike a syntax error, which sets the state to Error, this refusal leaves the reader usable.
  // The element counts as entered: the next Read gives its child c, and its end tag is reported
  // later in the usual way.
  EXPECT_EQ(reader->ReadState(), TdxXmlReadState::Interactive);
  ASSERT_TRUE(reader->Read());
  EXPECT_EQ(reader->LocalName(), u"c");
  // Trace starts from where the reader stands, so only the nodes after c appear.
  EXPECT_EQ(test::Trace(*reader), "EndElement e|Element d|EndElement r");
}

// Regression: one local name in two namespaces ("xmlns:w" beside "w:w", as
// every WordprocessingML part has) was refused as a duplicate.
TEST(XmlReaderParsingTest, OneLocalNameInTwoNamespacesIsRead) {
  MemoryStream stream;
  auto reader =
      ReaderOf(stream, "<r xmlns:x='u'><e a='1' x:a='2'/><f xmlns:w='v' w:w='3' w='4'/></r>");
  ASSERT_TRUE(reader->Read());
  ASSERT_TRUE(reader->Read());
  // An empty namespace selects the attribute without a prefix, even though x:a has the same local
  // name.
  EXPECT_EQ(reader->GetAttribute(u"a", u""), u"1");
  EXPECT_EQ(reader->GetAttribute(u"a", u"u"), u"2");
  ASSERT_TRUE(reader->Read());
  EXPECT_EQ(reader->LocalName(), u"f");
  EXPECT_EQ(reader->GetAttribute(u"w", u"v"), u"3");
  EXPECT_EQ(reader->GetAttribute(u"w", u""), u"4");
}

TEST(XmlReaderParsingTest, HostileShapesFailWithTheirLimit) {
  std::string deep;
  for (int i = 0; i < 100000; ++i)
    deep += "<e>";
  std::string attributes = "<a";
  for (int i = 0; i < 2000; ++i)
    attributes += " n" + std::to_string(i) + "='v'";
  attributes += "/>";
  std::string namespaces = "<a";
  // Each declaration is also an attribute, and both limits are 1024, so the same one exceeds both.
  // The expected message shows that the count of namespaces is the one reported.
  for (int i = 0; i < 1100; ++i)
    namespaces += " xmlns:p" + std::to_string(i) + "='u" + std::to_string(i) + "'";
  namespaces += "/>";
  // 256 open elements take 768 characters, so the name of the next one, the first too deep, stands
  // at 770. The reader stops there and does not go on through the other 99,743.
  EXPECT_EQ(ErrorOf(deep), "Elements are nested more than 256 levels deep. Line 1, position 770");
  // The attributes n0 to n1023 are accepted, and the position is that of n1024. The check comes as
  // the attributes are read, not at the end of the tag.
  EXPECT_EQ(ErrorOf(attributes), "An element has more than 1024 attributes. Line 1, position 9134");
  EXPECT_EQ(ErrorOf(namespaces),
            "An element declares more than 1024 namespaces. Line 1, position 18264");
  std::string within;
  for (int i = 0; i < ReaderLimits::XmlDepth; ++i)
    within += "<e>";
  for (int i = 0; i < ReaderLimits::XmlDepth; ++i)
    within += "</e>";
  // Exactly the permitted depth still passes, so the limit is the last good level and not the
  // first bad one.
  EXPECT_EQ(ErrorOf(within), "");
  // A reader may allow deeper nesting, up to its own depth.
  TdxXmlReaderSettings deeper = PackageSettings();
  deeper.SetMaxDepth(1000);
  EXPECT_EQ(ErrorOf(within, deeper), "");
  // The same count with the higher limit: 1000 elements take 3000 characters and the next name
  // stands at 3002.
  EXPECT_EQ(ErrorOf(deep, deeper), "Elements are nested more than 1000 levels deep. Line 1, "
                                   "position 3002");
}

// ---- Interface ------------------------------------------------------------

TEST(XmlReaderInterfaceTest, SkipAndDepth) {
  MemoryStream stream;
  auto reader = ReaderOf(stream, "<r><e/><a x='1'><b>t</b><c/></a><z/></r>");
  ASSERT_TRUE(reader->Read());
  // The root has depth 0, and each level adds one.
  EXPECT_EQ(reader->Depth(), 0);
  ASSERT_TRUE(reader->Read());
  EXPECT_EQ(reader->LocalName(), u"e");
  EXPECT_EQ(reader->Depth(), 1);
  reader->Skip();
  EXPECT_EQ(reader->LocalName(), u"a") << "Skip on an empty element reads one node";
  ASSERT_TRUE(reader->MoveToNextAttribute());
  // An attribute lies one level below its element, which has depth 1 here.
  EXPECT_EQ(reader->Depth(), 2);
  reader->Skip();
  EXPECT_EQ(reader->LocalName(), u"z") << "Skip on an attribute skips its element";
  // z is empty, so this is a single step again and reaches the end tag of the root.
  reader->Skip();
  EXPECT_EQ(reader->NodeType(), TdxXmlNodeType::EndElement);
  EXPECT_EQ(reader->LocalName(), u"r");
  // Progress follows the bytes taken from the stream, not the nodes reported. The small document
  // was fetched whole, so it stands at 100 before the last Read.
  EXPECT_EQ(reader->GetProgress(), 100) << "the whole stream was read";
}

TEST(XmlReaderInterfaceTest, AttributeLookups) {
  MemoryStream stream;
  auto reader =
      ReaderOf(stream, "<w:r " + WDecl + "><w:p w:val='1' w:x='2'/><p val='plain' w:x='3'/></w:r>");
  ASSERT_TRUE(reader->Read());
  ASSERT_TRUE(reader->Read());
  EXPECT_EQ(reader->GetAttribute(u"val", W), u"1");
  // This element has val only in W, so neither an unknown namespace nor a missing name finds
  // anything, and the answer is an empty string and not an error.
  EXPECT_EQ(reader->GetAttribute(u"val", u"http://never.used/"), u"");
  EXPECT_EQ(reader->GetAttribute(u"missing", W), u"");
  // With one argument the name is taken as written, prefix included, and no namespace is resolved.
  // That is why plain "val" misses w:val in the next line.
  EXPECT_EQ(reader->GetAttribute(u"w:val"), u"1");
  EXPECT_EQ(reader->GetAttribute(u"val"), u"") << "only an unprefixed val";
  // With three arguments either the prefix or the namespace is enough: here the prefix finds the
  // attribute although the namespace is empty, and next the namespace finds it without a prefix.
  EXPECT_EQ(reader->GetAttribute(u"w", u"val", u""), u"1");
  EXPECT_EQ(reader->GetAttribute(u"", u"val", W), u"1");
  EXPECT_EQ(reader->GetAttributeAsInteger(u"missing", 7), 7);
  EXPECT_EQ(reader->GetAttributeAsInt64(u"w:x", 7), 2);
  // The default exceeds 32 bits and has to come back whole.
  EXPECT_EQ(reader->GetAttributeAsInt64(u"missing", int64_t{1} << 40), int64_t{1} << 40);
  EXPECT_EQ(reader->GetAttributeAsDefaultBoolean(u"missing"), TdxDefaultBoolean::Default);
  // The same from one of its attributes.
  ASSERT_TRUE(reader->MoveToNextAttribute());
  // Standing on an attribute, lookups still search the element that owns it.
  EXPECT_EQ(reader->GetAttribute(u"val", W), u"1");
  EXPECT_EQ(reader->NamespaceURI(), W);
  ASSERT_TRUE(reader->Read());
  // A namespace name that the document does not contain is treated like none, so the attribute
  // without a prefix is found. W is a name the reader knows, and two lines below it therefore
  // gives nothing for the same attribute.
  EXPECT_EQ(reader->GetAttribute(u"val", u"http://never.used/"), u"plain");
  EXPECT_EQ(reader->GetAttribute(u"val", u""), u"plain");
  EXPECT_EQ(reader->GetAttribute(u"val", W), u"");
  EXPECT_EQ(reader->GetAttribute(u"val"), u"plain");
  EXPECT_EQ(reader->GetAttribute(u"x", W), u"3");
}

TEST(XmlReaderInterfaceTest, AttributeValuesAsNumbersAndBooleans) {
  // The numeric calls are given 9 as default, so a 9 in the table means that the text is not a
  // number of that kind: "1.5" is no integer but a valid single. The boolean default is true, yet
  // "on" and the empty text give false, so that default does not stand in for a value that is
  // present but not understood.
  const struct {
    const char* Value;
    bool Boolean;
    int32_t Integer;
    float Single;
  } cases[] = {
      {"1", true, 1, 1.0f},    {"-1", true, -1, -1.0f}, {"true", true, 9, 9.0f},
      {"TRUE", true, 9, 9.0f}, {"0", false, 0, 0.0f},   {"false", false, 9, 9.0f},
      {"on", false, 9, 9.0f},  {"1.5", false, 9, 1.5f}, {"", false, 9, 9.0f},
  };
  const FormatSettings saved = DefaultFormatSettings();
  // Comma and point trade places here, as in many locales. "1.5" in XML must still read as one and
  // a half, whatever the process is set to.
  DefaultFormatSettings().DecimalSeparator = u',';
  DefaultFormatSettings().ThousandSeparator = u'.';
  for (const auto& c : cases) {
    MemoryStream stream;
    auto reader = ReaderOf(stream, std::string("<a v='") + c.Value + "'/>");
    ASSERT_TRUE(reader->Read());
    EXPECT_EQ(reader->GetAttributeAsBoolean(u"v", true), c.Boolean) << c.Value;
    EXPECT_EQ(reader->GetAttributeAsInteger(u"v", 9), c.Integer) << c.Value;
    EXPECT_EQ(reader->GetAttributeAsSingle(u"v", 9.0f), c.Single) << c.Value;
  }
  // These settings are shared by the whole process, so the saved copy goes back for the tests that
  // run later.
  DefaultFormatSettings() = saved;
}

TEST(XmlReaderInterfaceTest, ActualValueTrimsOutsidePreserve) {
  MemoryStream stream;
  auto reader = ReaderOf(stream, "<a><b>\n  x\ty \r\n</b><c xml:space='preserve'>\n x\t</c></a>");
  ASSERT_TRUE(reader->ReadToFollowing(u"b"));
  reader->Read();
  // The blanks at both ends are gone and the tab inside has become a blank.
  EXPECT_EQ(reader->ActualValue(), u"x y");
  ASSERT_TRUE(reader->ReadToFollowing(u"c"));
  reader->Read();
  EXPECT_EQ(reader->XmlSpace(), TdxXmlSpace::Preserve);
  // Under xml:space='preserve' the same call returns the text untouched, so its result depends on
  // the scope the text stands in.
  EXPECT_EQ(reader->ActualValue(), u"\n x\t");
}

TEST(XmlReaderInterfaceTest, ReadToFollowingByNamespaceFindsAnyPrefix) {
  for (const std::string prefix : {"w", "x", "ns0"}) {
    MemoryStream stream;
    auto reader =
        ReaderOf(stream, "<?xml version='1.0'?><" + prefix + ":document xmlns:" + prefix + "='" +
                             ToUtf8(W) + "'><" + prefix + ":body/></" + prefix + ":document>");
    // The search goes by local name and namespace, so the prefix a producer happened to choose
    // makes no difference.
    ASSERT_TRUE(reader->ReadToFollowing(u"document", W)) << prefix;
    EXPECT_EQ(ToUtf8(reader->Prefix()), prefix);
    ASSERT_TRUE(reader->ReadToFollowing(u"body", W)) << prefix;
    // The search starts behind the current node. The only body has been passed, so this runs to
    // the end of the document and returns false.
    EXPECT_FALSE(reader->ReadToFollowing(u"body", W));
  }
  MemoryStream stream;
  auto reader = ReaderOf(stream, "<a/>");
  // Both parts are required here: an empty local name or an empty namespace is refused with an
  // exception and does not mean "any".
  EXPECT_THROW(reader->ReadToFollowing(u"", W), EdxXmlArgumentNullException);
  EXPECT_THROW(reader->ReadToFollowing(u"a", u""), EdxXmlArgumentNullException);
}

TEST(XmlReaderInterfaceTest, NamesComeFromTheSharedTable) {
  // Both readers use this one table, so it has to outlive them both.
  TdxXmlNameTable table;
  TdxXmlReaderSettings settings = PackageSettings();
  settings.SetNameTable(&table);
  MemoryStream first;
  MemoryStream second;
  auto a = ReaderOf(first, "<w:p " + WDecl + "/>", settings);
  auto b = ReaderOf(second, "<w:p " + WDecl + "/>", settings);
  a->Read();
  b->Read();
  // Equal addresses across two readers show that names are taken from the table and not kept for
  // each reader.
  EXPECT_EQ(&a->LocalName(), &b->LocalName());
  EXPECT_EQ(&a->NamespaceURI(), &table.Get(W));
  const String* name = &a->Name();
  // The qualified name "w:p" is an entry of the table too, not a string put together at each call.
  EXPECT_EQ(name, &table.Get(u"w:p"));
}

TEST(XmlReaderInterfaceTest, CreateReaderNeedsAStream) {
  // The missing stream is reported when the reader is created and not at its first Read.
  EXPECT_THROW(TdxXmlReaderSettings().CreateReader(nullptr), EdxXmlArgumentNullException);
  MemoryStream stream(std::vector<uint8_t>{'<', 'a', '/', '>'});
  EXPECT_TRUE(TdxXmlReaderSettings().CreateReader(&stream)->Read());
}

// The one flag of a node means an empty element for an element and a
// default attribute for an attribute, never both.
TEST(XmlNodeDataTest, TheFlagNamesWhatTheNodeIs) {
  // Text with the flag set answers no to both questions, so the flag means nothing until FType is
  // known. Code that reads FIsEmptyOrDefault without the type would mix up the two meanings.
  const struct {
    TdxXmlNodeType Type;
    bool Flag, EmptyElement, DefaultAttribute;
  } cases[] = {
      {TdxXmlNodeType::Element, true, true, false},
      {TdxXmlNodeType::Attribute, true, false, true},
      {TdxXmlNodeType::Attribute, false, false, false},
      {TdxXmlNodeType::Text, true, false, false},
  };
  for (const auto& c : cases) {
    TdxNodeData node;
    node.FType = c.Type;
    node.FIsEmptyOrDefault = c.Flag;
    EXPECT_EQ(node.IsEmptyElement(), c.EmptyElement) << int(c.Type);
    EXPECT_EQ(node.IsDefaultAttribute(), c.DefaultAttribute) << int(c.Type);
  }
}

} // namespace
} // namespace zendrel
