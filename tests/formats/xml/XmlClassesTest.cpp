/*
 * Checks the helpers that XML reading and writing rest on: exception texts, character classes, the
 * coding of names, the replacement of characters and a string hasher. Most tests run a table of
 * cases through one call and compare the complete result. No test depends on state left by
 * another. The texts expected here, down to the blank in "0x 9", also turn up inside the messages
 * that the reader's tests expect.
 */
#include "formats/xml/XmlClasses.h"

#include <gtest/gtest.h>

#include "platform/core/StringUtils.h"

namespace zendrel {
namespace {

TEST(XmlExceptionTest, MessageCarriesLineInformation) {
  EXPECT_EQ(ToUtf8(EdxXmlException(u"Bad '%s'.", {u"x"}, 3, 5).Message()),
            "Bad 'x'. Line 3, position 5");
  EXPECT_EQ(ToUtf8(EdxXmlException(u"Bad '%s'.", {u"x"}, 0, 5).Message()), "Bad 'x'.");
  EXPECT_EQ(ToUtf8(EdxXmlException::FromMessage(u"", 0, 0).Message()),
            "An XML error has occurred.");
  EXPECT_EQ(ToUtf8(EdxXmlException::FromMessage(u"", 2, 7).Message()),
            "An XML error has occurred. Line 2, position 7");
  EXPECT_EQ(ToUtf8(EdxXmlException::FromMessage(u"Done.", 0, 0).Message()), "Done.");
  // A format that does not fit its arguments gives an empty message, not a
  // second error.
  EXPECT_EQ(EdxXmlException(u"%d", {u"text"}).Message(), u"");
}

TEST(XmlExceptionTest, CharacterArguments) {
  // Next matters only where Inv and Next form a surrogate pair: 0xD83D and 0xDE00 give 0x10000 +
  // 0x3D * 0x400 + 0x200 = 0x1F600, but the "a" after a tab is ignored. The code is padded to two
  // places with a blank, not a zero, and a NUL is shown as "." in the text.
  const struct {
    Char Inv, Next;
    String Text, Code;
  } cases[] = {
      {0, 0, u".", u"0x 0"},
      {u'<', 0, u"<", u"0x3C"},
      {0x9, u'a', u"\t", u"0x 9"},
      {0xD83D, 0xDE00, u"\U0001F600", u"0x1F600"},
      {0xD83D, 0, u"\xD83D", u"0xD83D"},
  };
  for (const auto& c : cases) {
    const auto args = EdxXmlException::BuildCharExceptionArgs(c.Inv, c.Next);
    EXPECT_EQ(args.first, c.Text) << int(c.Inv);
    EXPECT_EQ(args.second, c.Code) << int(c.Inv);
  }
  EXPECT_EQ(ToUtf8(CreateInvalidSurrogatePairException(0xDC00, 0x41).Message()),
            "The surrogate pair (0xDC00, 0x0041) is invalid. A high surrogate character (0xD800 - "
            "0xDBFF) must always be paired with a low surrogate character (0xDC00 - 0xDFFF).");
}

TEST(XmlCharTypeTest, NameAndTextClasses) {
  using namespace XmlCharType;
  // The colon is in neither name class, so a qualified name has to be split at it by the caller. A
  // "]" ends a run of Text but not of AttrValue, and a double quote does the reverse. A lone
  // surrogate is in no class at all, so one call of Is cannot accept a character above U+FFFF.
  const struct {
    Char C;
    bool NameStart, Name, Text, AttrValue, CharData;
  } cases[] = {
      {u'_', true, true, true, true, true},        {u'A', true, true, true, true, true},
      {u':', false, false, true, true, true},      {u'-', false, true, true, true, true},
      {u'.', false, true, true, true, true},       {0xB7, false, true, true, true, true},
      {u'7', false, true, true, true, true},       {u'&', false, false, false, false, true},
      {u'<', false, false, false, false, true},    {u']', false, false, false, true, true},
      {u'"', false, false, true, false, true},     {u'\t', false, false, false, false, true},
      {0xD800, false, false, false, false, false}, {0xFFFE, false, false, false, false, false},
      {0x1, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Is(c.C, NameStartChar), c.NameStart) << int(c.C);
    EXPECT_EQ(Is(c.C, NameChar), c.Name) << int(c.C);
    EXPECT_EQ(Is(c.C, Text), c.Text) << int(c.C);
    EXPECT_EQ(Is(c.C, AttrValue), c.AttrValue) << int(c.C);
    EXPECT_EQ(Is(c.C, CharData), c.CharData) << int(c.C);
  }
}

TEST(XmlConvertTest, EncodeAndDecodeNames) {
  // An underscore that already starts a complete "_xHHHH_" is itself escaped as "_x005F_", since
  // decoding would otherwise turn the plain text "_x0041_" into "A". "_x41_" has too few digits to
  // be mistaken for an escape and stays. EncodeValue differs from EncodeName in these cases only
  // by keeping the line feed.
  const struct {
    String Plain, Name, Value;
  } cases[] = {
      {u"plain", u"plain", u"plain"},
      {u"a\tb", u"a_x0009_b", u"a_x0009_b"},
      {u"line\nfeed", u"line_x000A_feed", u"line\nfeed"},
      {u"_x0041_", u"_x005F_x0041_", u"_x005F_x0041_"},
      {u"_x41_", u"_x41_", u"_x41_"},
      {u"<&>", u"<&>", u"<&>"},
      {String(1, 0xFFFF), u"_xFFFF_", u"_xFFFF_"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TdxXmlConvert::EncodeName(c.Plain), c.Name) << ToUtf8(c.Plain);
    EXPECT_EQ(TdxXmlConvert::EncodeValue(c.Plain), c.Value) << ToUtf8(c.Plain);
    EXPECT_EQ(TdxXmlConvert::DecodeName(c.Name), c.Plain) << ToUtf8(c.Name);
  }
  // A decoded "&" joins the text behind it and may start another reference: "&#38;#65;" becomes
  // "&#65;" and then "A". A decimal reference stands for one UTF-16 unit, so 65535 decodes and
  // 65536 stays as written; leading zeros do not count towards the size. Whatever does not fit the
  // syntax is kept unchanged and raises no error.
  const struct {
    String Encoded, Decoded;
  } decodes[] = {
      {u"&amp;lt;", u"<"},
      {u"&amp;amp;amp;amp;gt;", u">"},
      {u"&#38;#65;", u"A"},
      {u"&#9;&#10;&#13;&quot;&apos;&lt;&gt;", u"\t\n\r\"'<>"},
      {u"&#65535;", String(1, 0xFFFF)},
      {u"&#65536;", u"&#65536;"},
      {u"a & b", u"a & b"},
      {u"&#;", u"&#;"},
      {u"&#00065;", u"A"},
      {u"&#000000000065;", u"A"},
      {u"&#0;", String(1, 0)},
      {u"&#55296;", String(1, 0xD800)},
      {u"&#655350;", u"&#655350;"},
      {u"&#99999999999999999999;", u"&#99999999999999999999;"},
      {u"&#65x;", u"&#65x;"},
      {u"&#x41;", u"&#x41;"},
      {u"&#65", u"&#65"},
      {u"_x0041_", u"A"},
      {u"_xd83d_", String(1, 0xD83D)},
      {u"_x00G1_", u"_x00G1_"},
      {u"_x041_", u"_x041_"},
      {u"_x00410_", u"_x00410_"},
      {u"&amp;", u"&"},
      {u"&nbsp;", u"&nbsp;"},
  };
  for (const auto& c : decodes)
    EXPECT_EQ(TdxXmlConvert::DecodeName(c.Encoded), c.Decoded) << ToUtf8(c.Encoded);
}

// Regression: nested "&amp;" once cost a whole pass per level.
TEST(XmlConvertTest, DeeplyNestedReferencesDecodeInOneWalk) {
  // Each "&amp;" yields the "&" that the next "amp;" needs, down to "&lt;" and "<". The text has
  // some 800,000 characters, so starting over at each of the 200,000 levels would visit tens of
  // billions of them.
  String nested = u"&";
  for (int i = 0; i < 200000; ++i)
    nested += u"amp;";
  nested += u"lt;";
  EXPECT_EQ(TdxXmlConvert::DecodeName(nested), u"<");
}

TEST(XmlReplacementTest, ReplacesCharactersInOnePass) {
  String builder;
  TdxFastCharacterMultiReplacement replacement(builder);
  // Replaced text is not looked at again: the "&" inside the new "&lt;" stays although the table
  // also maps "&". An empty replacement deletes the character, as with "x".
  const TdxReplaceTable table = {{u'<', u"&lt;"}, {u'&', u"&amp;"}, {u'x', u""}};
  EXPECT_EQ(replacement.PerformReplacements(u"a<b<c", table), u"a&lt;b&lt;c");
  EXPECT_EQ(replacement.PerformReplacements(u"&x&", table), u"&amp;&amp;");
  // The builder belongs to the caller and is lent by reference; it has to be left empty, or the
  // next result would start with old text.
  EXPECT_TRUE(builder.empty());
  EXPECT_EQ(replacement.CreateReplacementInfo(u"plain", table), nullptr);
  const auto info = replacement.CreateReplacementInfo(u"<a&", table);
  ASSERT_NE(info, nullptr);
  // "<" grows by three characters and "&" by four, so the three characters of the input become
  // ten.
  EXPECT_EQ(info->DeltaLength(), 3 + 4);
  // With the highest index first, replacing from the end leaves the lower indexes valid.
  EXPECT_EQ(info->Items().front().FCharIndex, 2) << "items stand in descending order";
}

TEST(XmlHasherTest, EqualStringsHashEquallyUpToANul) {
  TdxSecureStringHasher hasher;
  EXPECT_EQ(hasher.GetHashCode(u"document"), hasher.GetHashCode(String(u"document")));
  // Characters after a NUL do not reach the hash, so equal codes do not prove equal strings and a
  // table still has to compare them.
  EXPECT_EQ(hasher.GetHashCode(String(u"ab\0cd", 5)), hasher.GetHashCode(u"ab"));
  EXPECT_NE(TdxSecureStringHasher(1).GetHashCode(u"ab"),
            TdxSecureStringHasher(2).GetHashCode(u"ab"));
}

} // namespace
} // namespace zendrel
