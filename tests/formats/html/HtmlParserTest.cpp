// The HTML tokenizer.
#include <gtest/gtest.h>

#include <random>

#include "tests/formats/html/HtmlTestSupport.h"

namespace zendrel::test {
namespace {

using T = TdxHtmlTagNameID;
using TStrings = std::vector<std::string>;

TEST(HtmlParserTest, ElementsOfMarkup) {
  const std::string B = Id(T::Bold), BR = Id(T::LineBreak), A = Id(T::Anchor), P = Id(T::Paragraph),
                    TD = Id(T::TD), U = Id(T::Unknown), NS = Id(T::Namespace), S = Id(T::Script);
  const struct {
    const char16_t* Text;
    TStrings Expected;
  } cases[] = {
      {u"a<b>c", {"a", "<" + B, "c"}},
      {u"<br/>", {"<" + BR + "/"}},
      {u"<br />", {"<" + BR + "/"}},
      // A close tag keeps "/" in its name, which is then no tag's.
      {u"</br/>", {">" + U}},
      {u"<a href=/x>", {"<" + A + "/ HREF="}},
      {u"<a href=x/y>", {"<" + A + " HREF=x/y"}},
      {u"<p class=\"a>b\">", {"<" + P + " CLASS=a>b"}},
      {u"<p title=\" x \">", {"<" + P + " TITLE=x"}},
      {u"<P Title='q' ID=x2>", {"<" + P + " TITLE=q ID=x2"}},
      {u"<td nowrap>", {"<" + TD + " NOWRAP="}},
      {u"<p =x>", {"<" + P + " =x"}},
      {u"< p>", {"< p>"}},
      {u"<3", {"<3"}},
      {u"<>", {"<>"}},
      {u"a<<b>", {"a", "<", "<" + B}},
      {u"x<b", {"x", "<b"}},
      {u"<p title=x<b>", {"<" + P + " TITLE=", "<" + B}},
      {u"<!-- a > b -->", {"! a  b "}},
      {u"<!---->", {"!"}},
      {u"<!--->", {"!---"}},
      {u"<!-->", {"!--"}},
      // Inside "<!--" a ">" that does not follow "--" is dropped.
      {u"<!--a->-->", {"!a-"}},
      {u"<!--x>>-->", {"!x"}},
      {u"<!x>y>", {"!x", "y>"}},
      {u"<!DOCTYPE html>", {"!DOCTYPE html"}},
      {u"<!--x", {"<!--x"}},
      {u"<o:p>", {"<" + NS}},
      {u"<?xml version=\"1.0\"?>", {"<" + U + " VERSION=1.0 ?="}},
      {u"a\r\n  b", {"a b"}},
      {u"<script>if (a</b) x();</script>", {"<" + S, "if (a</b) x();", ">" + S}},
      {u"<script>x</scr", {"<" + S, "x</scr"}},
      // Attributes: spaces round "=", a value straight after a quote, no
      // value, an empty tag, values trimmed, a "/" in a value and after it.
      {u"<td a = \"x\" b>", {"<" + TD + " A=x B="}},
      {u"<td a=\"1\"b='2'c=3>", {"<" + TD + " A=1 B=2 C=3"}},
      {u"<td\ta\r\n=\r\n'y'\n>", {"<" + TD + " A=y"}},
      {u"<td a=\"\r\n x\ty \">", {"<" + TD + " A=x\ty"}},
      {u"<td a= >", {"<" + TD + " A="}},
      {u"<td a=>", {"<" + TD + " A="}},
      {u"<td a b c>", {"<" + TD + " A= B= C="}},
      {u"<td a=1 a=2>", {"<" + TD + " A=1 A=2"}},
      {u"<br a=\"x\"/>", {"<" + BR + "/ A=x"}},
      {u"<br a/>", {"<" + BR + "/ A="}},
      {u"<br a />", {"<" + BR + "/ A="}},
      {u"<br a/ b>", {"<" + BR + "/ A="}},
      {u"<a href=x/>", {"<" + A + " HREF=x/"}},
      {u"<a href='x'/ y=z>", {"<" + A + "/ HREF=x"}},
      {u"<a b=\"<i>\">", {"<" + A + " B=<i>"}},
      {u"<a b=x'\"=y>", {"<" + A + " B=x'\"=y"}},
      {u"<a b='x>", {"<a b='x>"}},
      {u"<a b=\"x", {"<a b=\"x"}},
      // A close tag reads attributes too, and "/" is a character of their
      // names and values.
      {u"</td a=1>", {">" + TD + " A=1"}},
      {u"</td a/>", {">" + TD + " A/="}},
      {u"</td a=/x>", {">" + TD + " A=/x"}},
      {u"<td a=\u00e9 b\u00e9=1>", {"<" + TD + " A=\xc3\xa9 B\xc3\xa9=1"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Describe(Tokenize(c.Text)), c.Expected) << ToUtf8(c.Text);
}

TEST(HtmlParserTest, RawTextsAreTheSource) {
  const TdxHtmlElementList elements = Tokenize(u"a\r\n  b<p class=\"x\">c</p><!--d-->");
  TStrings raw;
  for (const TdxHtmlElementRef& element : elements)
    raw.push_back(ToUtf8(element->RawText()));
  EXPECT_EQ(raw, (TStrings{"a\r\n  b", "<p class=\"x\">", "c", "</p>", "<!--d-->"}));
  // Text cut off by the end of the input is collapsed.
  EXPECT_EQ(ToUtf8(Tokenize(u"a  <b")[1]->RawText()), "<b");
  EXPECT_EQ(ToUtf8(Tokenize(u"a  \n")[0]->RawText()), "a ");
}

TEST(HtmlParserTest, TagNamesIgnoreCaseAndTheLocale) {
  TdxHtmlParser parser;
  EXPECT_EQ(parser.GetTagNameID(u"TABLE"), T::Table);
  EXPECT_EQ(parser.GetTagNameID(u"COLGROUP"), T::ColGroup);
  EXPECT_EQ(parser.GetTagNameID(u"X:Y"), T::Namespace);
  EXPECT_EQ(parser.GetTagNameID(u"BLINK"), T::Unknown);
  EXPECT_EQ(Describe(Tokenize(u"<tAbLe><LI><Li>")),
            (TStrings{"<" + Id(T::Table), "<" + Id(T::LI), "<" + Id(T::LI)}));
  // Names read from the text: the longest known ones, longer ones that end
  // in them (the packed key of "pblockquote" keeps only the bits of
  // "blockquote"), digits, characters no known name has, and the name only
  // where it ends.
  const struct {
    const char16_t* Text;
    T Expected;
  } names[] = {
      {u"<blockquote>", T::Blockquote},
      {u"</BlockQuote>", T::Blockquote},
      {u"<blockquotes>", T::Unknown},
      {u"<pblockquote>", T::Unknown},
      {u"<h6>", T::Heading6},
      {u"<h7>", T::Unknown},
      {u"<b-x>", T::Unknown},
      {u"<b_>", T::Unknown},
      {u"<x:b>", T::Namespace},
      {u"<colgroup/>", T::ColGroup},
      {u"<col>", T::Col},
      {u"<colgroupcolgroup>", T::Unknown},
      {u"<b x=1>", T::Bold},
      {u"<éb>", T::Unknown},
  };
  for (const auto& c : names) {
    const TdxHtmlElementList elements = Tokenize(c.Text);
    const auto* tag =
        elements.size() == 1 ? dynamic_cast<const TdxTag*>(elements[0].Get()) : nullptr;
    ASSERT_NE(tag, nullptr) << ToUtf8(c.Text);
    EXPECT_EQ(tag->NameID(), c.Expected) << ToUtf8(c.Text);
  }
}

TEST(HtmlParserTest, DetectsTheEncodingOfTheFirstBytes) {
  // Bytes read through the byte-identity decoding, as the importer reads a
  // file without a byte-order mark.
  std::string utf8;
  for (int i = 0; i < 30; ++i)
    utf8 += "<p>Gr\xc3\xbc\xc3\x9f"
            "e, \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82!</p>";
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  StringTextReader reader(TextEncoding::ByteIdentity().GetString(bytes, utf8.size()));
  TdxHtmlParser parser;
  while (parser.ParseNext(reader)) {
  }
  EXPECT_EQ(parser.DetectEncoding(), TextEncoding::UTF8());
}

// Random tag soup: the raw texts joined give the input back.
TEST(HtmlParserTest, RawTextsOfTagSoupJoinToTheInput) {
  const char16_t* pieces[] = {u"<",  u">",      u"/",     u"=",    u"\"",  u"'",      u"!--",
                              u"--", u" ",      u"\r\n",  u"a",    u"td",  u"<p",     u"<br/>",
                              u"x",  u"<table", u"</tr>", u"<!--", u"-->", u"\u00e9", u"<!"};
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    String text;
    const int length = static_cast<int>(random() % 60);
    for (int i = 0; i < length; ++i)
      text += pieces[random() % std::size(pieces)];
    text += u"<x>";
    // What the end of the input cut short is collapsed text.
    const TdxHtmlElementList elements = Tokenize(text);
    ASSERT_FALSE(elements.empty());
    String joined;
    for (size_t i = 0; i + 1 < elements.size(); ++i)
      joined += elements[i]->RawText();
    ASSERT_TRUE(StartsWith(text, joined)) << ToUtf8(text);
    const String rest = text.substr(joined.size());
    const String& last = elements.back()->RawText();
    if (last != rest)
      EXPECT_EQ(ToUtf8(last), ToUtf8(CollapseHtmlWhiteSpace(rest))) << ToUtf8(text);
  }
}

// Hands the text over one unit at a time, so that nothing can be taken in
// runs or in one step.
class TOneByOneReader final : public TextReader {
public:
  explicit TOneByOneReader(String AText) : FText(std::move(AText)) {}

protected:
  bool Fill() override {
    if (FNext >= FText.size())
      return false;
    FPosition = FText.data() + FNext++;
    FEnd = FPosition + 1;
    return true;
  }

private:
  String FText;
  size_t FNext = 0;
};

// Each element described with its raw text as it is read, and let go.
TStrings ReadLettingGo(TextReader& AReader) {
  const auto seen = [](const TdxHtmlElement& AElement) {
    return Describe(AElement) + " | " + ToUtf8(AElement.RawText());
  };
  TdxHtmlParser parser;
  TStrings result;
  while (TdxHtmlElement* element = parser.ParseNext(AReader)) {
    result.push_back(seen(*element));
    const auto* tag = dynamic_cast<const TdxTag*>(element);
    if (tag && tag->ElementType() == TdxHtmlElementType::OpenTag &&
        tag->NameID() == TdxHtmlTagNameID::Script) {
      TdxHtmlElementRef script, close;
      parser.ParseNextScript(AReader, script, close);
      if (script)
        result.push_back(seen(*script));
      if (close)
        result.push_back(seen(*close));
    }
  }
  return result;
}

// ARounds texts of fewer than AMaxPieces random pieces: the elements, raw
// texts included, kept as the parser makes them, read whole and read one
// character at a time (letting each go) are the same.
template <size_t N>
void ExpectSameHoweverRead(const char16_t* const (&APieces)[N], uint32_t ASeed, int ARounds,
                           int AMaxPieces) {
  std::mt19937 random(ASeed);
  for (int round = 0; round < ARounds; ++round) {
    String text;
    const int length = static_cast<int>(random() % AMaxPieces);
    for (int i = 0; i < length; ++i)
      text += APieces[random() % N];
    TStrings kept;
    for (const TdxHtmlElementRef& element : Tokenize(text))
      kept.push_back(Describe(*element) + " | " + ToUtf8(element->RawText()));
    StringTextReader whole(text);
    ASSERT_EQ(ReadLettingGo(whole), kept) << ToUtf8(text);
    TOneByOneReader oneByOne(text);
    ASSERT_EQ(ReadLettingGo(oneByOne), kept) << ToUtf8(text);
  }
}

// The elements, raw texts included, are the same whether the caller keeps
// them or lets each go (the parser then reuses them), and whether the text
// is read in runs and whole tags or one character at a time.
TEST(HtmlParserTest, ElementsAreTheSameHoweverTheyAreRead) {
  const char16_t* pieces[] = {u"<",         u">",
                              u"/",         u"=",
                              u"\"",        u"'",
                              u"--",        u" ",
                              u"\r\n",      u"a",
                              u"<p",        u"<br/>",
                              u"<b x=1>",   u"</tr>",
                              u"<!--",      u"-->",
                              u"<!",        u"<td a='v w'",
                              u" c=\"d\"",  u"<script>",
                              u"</script>", u"long text of words ",
                              u"<tAbLe>",   u"</3>",
                              u"<?x>",      u"<o:p>",
                              u"</br/>",    u"<i/>",
                              u"</b>",      u"<a=b>",
                              u"<\u00e9>"};
  ExpectSameHoweverRead(pieces, 11, 300, 40);
}

// Tags with attributes in every form the attribute states know, read whole
// (most in one step) and one character at a time (all by the state
// machine): the elements are the same.
TEST(HtmlParserTest, TagsWithAttributesAreTheSameHoweverTheyAreRead) {
  const char16_t* pieces[] = {u"<td", u"</td", u"<br",    u" ",      u"\t",     u"\r\n", u"a",
                              u"Bc",  u"=",    u"\"",     u"'",      u"x y",    u"/",    u">",
                              u"<",   u"/>",   u"\u00e9", u"\u00a0", u"=\"v\"", u"='w'", u"-1"};
  ExpectSameHoweverRead(pieces, 13, 400, 30);
}

TEST(HtmlParserTest, StreamsDecodeAsTheyAreRead) {
  const std::string html = "<p title=\"\xc3\xa9t\xc3\xa9\">\xe2\x82\xac</p>";
  MemoryStream stream;
  stream.Write(html.data(), static_cast<int64_t>(html.size()));
  stream.Seek(0, SeekOrigin::Begin);
  StreamTextReader reader(stream, TextEncoding::UTF8());
  TdxHtmlParser parser;
  TStrings seen;
  while (TdxHtmlElement* element = parser.ParseNext(reader))
    seen.push_back(Describe(*element));
  EXPECT_EQ(seen, (TStrings{"<" + Id(T::Paragraph) + " TITLE=\xc3\xa9t\xc3\xa9", "\xe2\x82\xac",
                            ">" + Id(T::Paragraph)}));
}

} // namespace
} // namespace zendrel::test
