// The HTML reader read end to end: inline HTML against the text, the runs'
// formatting and the paragraphs' values.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/options/ImportOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/units/UnitConverter.h"
#include "formats/html/HtmlFormat.h"
#include "formats/html/HtmlImporter.h"
#include "tests/engine/layout/GeneratedDocument.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/formats/html/HtmlReadSupport.h"

namespace zendrel::test {
namespace {

std::string TextOf(std::string_view AHtml) {
  return ToUtf8(ReadHtml(AHtml).Text());
}

struct TTextCase {
  const char* Html;
  const char* Text;
};

class HtmlReferencesTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(HtmlReferencesTest, DecodeAsTheTextSays) {
  EXPECT_EQ(TextOf(GetParam().Html), GetParam().Text) << GetParam().Html;
}

INSTANTIATE_TEST_SUITE_P(
    Html, HtmlReferencesTest,
    ::testing::Values(TTextCase{"a&amp;b", "a&b"}, TTextCase{"a&ampb", "a&ampb"},
                      TTextCase{"&#65;&#x42;", "AB"}, TTextCase{"&#150;", "\u2013"},
                      TTextCase{"&foo;", "foo"}, TTextCase{"a&&b", "a&b"}, TTextCase{"x&", "x"},
                      TTextCase{"&amp x", "& x"}, TTextCase{"&AElig;&aelig;", "\u00c6\u00e6"},
                      TTextCase{"&AMP;", "AMP"}, TTextCase{"a&shy;b", "ab"},
                      TTextCase{"&#x1F600;", "\U0001F600"}, TTextCase{"&#x110000;", "\ufffd"},
                      TTextCase{"&#xD800;", "\ufffd"}, TTextCase{"&#0;", "\ufffd"},
                      // Fault: the two halves of a pair became two
                      // replacement marks; a half alone still is one.
                      TTextCase{"&#55357;&#56845;!", "\U0001F60D!"},
                      TTextCase{"&#xD83F;&#xDFFE;", "\U0001FFFE"},
                      TTextCase{"&#55357;no", "\ufffdno"}, TTextCase{"a&#56845;", "a\ufffd"},
                      TTextCase{"&#56845;&#55357;", "\ufffd\ufffd"},
                      TTextCase{"&#55357;&#55357;&#56845;", "\ufffd\U0001F60D"},
                      TTextCase{"&#99999999999999999999;", "\ufffd"},
                      // Fault: an ampersand before a space went, and the
                      // symbol set's names were left undecoded.
                      TTextCase{"Roads & Rails", "Roads & Rails"},
                      TTextCase{"&fnof;&alpha;&Omega;&rArr;&spades;",
                                "\u0192\u03b1\u03a9\u21d2\u2660"},
                      TTextCase{"&lrm;&sbquo;", "\u200e\u201a"}));

// A numeric reference reads every digit that follows; a number past
// U+10FFFF, however long, is the replacement mark.
INSTANTIATE_TEST_SUITE_P(
    NumericReferences, HtmlReferencesTest,
    ::testing::Values(TTextCase{"&#;", "&#;"}, TTextCase{"&#x;", "&#x;"},
                      TTextCase{"&#00065;", "A"}, TTextCase{"&#x000000000041;", "A"},
                      TTextCase{"&#X41;", "A"}, TTextCase{"&#xDFFF;", "\ufffd"},
                      TTextCase{"&#x10FFFF;", "\U0010FFFF"}, TTextCase{"&#1114111;", "\U0010FFFF"},
                      TTextCase{"&#1114112;", "\ufffd"}, TTextCase{"&#x123456789;", "\ufffd"},
                      TTextCase{"&#x41g;", "Ag;"}, TTextCase{"&#65x", "Ax"},
                      TTextCase{"a&#x41", "aA"}));

class HtmlStructureTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(HtmlStructureTest, GivesTheText) {
  EXPECT_EQ(TextOf(GetParam().Html), GetParam().Text) << GetParam().Html;
}

INSTANTIATE_TEST_SUITE_P(
    Html, HtmlStructureTest,
    ::testing::Values(
        TTextCase{"<p>a<p>b", "a\r\nb"}, TTextCase{"<p>a</p><p>b</p>", "a\r\nb"},
        TTextCase{"a<br>b", "a\vb"}, TTextCase{"a<br></br>b", "a\v\vb"}, TTextCase{"a<hr>b", "ab"},
        TTextCase{"<q>hi</q>", "\"hi\""},
        TTextCase{"<html><head><title>T</title><script>var x;</script><style>p{}</style></head>"
                  "<body>x</body></html>",
                  "x"},
        TTextCase{"<pre>a  b\nc</pre>", "a  b\r\nc"}, TTextCase{"a\n  b", "a b"},
        TTextCase{"<b>a </b> b", "a b"}, TTextCase{"x<style>p{color:red}", "x"},
        TTextCase{"x<script>y", "x"}, TTextCase{"x<!-- y", "x"}, TTextCase{"<p>a</p>\n\n", "a"},
        // Fault: these tags hid their text.
        TTextCase{"<select><option>One</option></select>", "One"},
        TTextCase{"a<form>b<select><option>One</option></select>c</form>", "a\r\nbc"},
        TTextCase{"a <object data=x>b</object> c", "a b c"},
        TTextCase{"<noframes>n</noframes>", "n"}, TTextCase{"<noembed>e</noembed>", "e"},
        // Fault: a frame set's page, whose only text is in its noframes,
        // loaded empty; what else a frame set holds stays unshown.
        TTextCase{"<html><head><title>T</title></head><frameset>x<frame src=a.html>"
                  "<noframes><body><p>No frames</p></body></noframes></frameset></html>",
                  "No frames"},
        TTextCase{"<frameset><frameset><noframes>inner</noframes></frameset></frameset>", "inner"},
        // A field set runs on in its paragraph.
        TTextCase{"a<fieldset>b</fieldset>c", "abc"},
        TTextCase{"a<form>b</form>c", "a\r\nb\r\nc"}));

// Fault: a list box whose options were left open hid everything after the
// form: the page loaded empty. Whatever a form holds, the text after it
// stays; a list box's options are still no text of the page.
INSTANTIATE_TEST_SUITE_P(
    Form, HtmlStructureTest,
    ::testing::Values(
        TTextCase{"<form><select><option>first<option>next</select></form>"
                  "<table><tr><td>cell</td></tr></table><p>after</p><p>end</p>",
                  "cell\r\nafter\r\nend"},
        TTextCase{"<form><select><option>x</select></form><p>after</p>", "after"},
        TTextCase{"<form><select><optgroup label=g><option>a</select></form><p>after</p>", "after"},
        TTextCase{"<form><select><option><b>a</form><p>after</p>", "after"},
        TTextCase{
            "<form><fieldset><legend>L</legend><select><option>a</fieldset></form><p>after</p>",
            "L\r\nafter"},
        TTextCase{"<form><label>Name <input name=n></label><select name=s><option value=1>One"
                  "<option value=2>Two</select><input type=submit value=Go></form><p>after</p>",
                  "Name \r\nafter"},
        TTextCase{"<form><textarea>t</form><p>after</p>", "t\r\nafter"},
        TTextCase{"<form><button>Go</form><p>after</p>", "Go\r\nafter"},
        // A form left open, and forms after and inside forms.
        TTextCase{"<form><select><option>a</select><p>after</p>", "after"},
        TTextCase{"<form><select><option>a</select></form><form><select><option>b</select></form>"
                  "<p>after</p>",
                  "after"},
        TTextCase{"<form><form><select><option>a</select></form></form><p>after</p>", "after"},
        TTextCase{"<form><p>in<select><option>a</select></p></form><p>after</p>", "in\r\nafter"},
        // The same holds for the other elements whose content never shows.
        TTextCase{"<iframe><b>x</iframe>after", "after"}));

// Fault: a head left open (its end tag is optional) hid the whole page, an
// empty document read without an error. What cannot be in a head ends it,
// as a browser builds the tree; the head's own elements stay in it.
INSTANTIATE_TEST_SUITE_P(
    Head, HtmlStructureTest,
    ::testing::Values(
        TTextCase{"<html><head><title>T</title><body><p>Hello world</p></body></html>",
                  "Hello world"},
        TTextCase{"<html><head><title>T</title><p>Hello</p></html>", "Hello"},
        TTextCase{"<html><head><title>T</title><div>Hello</div></html>", "Hello"},
        TTextCase{"<html><head><title>T</title>Hello</html>", "Hello"},
        TTextCase{"<html><head><title>T</title><b>Hello</b> world", "Hello world"},
        TTextCase{"<html><head><title>T</title><table><tr><td>Hello</td></tr></table></html>",
                  "Hello\r\n"},
        TTextCase{"<head><style>p {color: red}</style>Hello", "Hello"},
        TTextCase{"<head><script>var t = 'x';</script><p>Hello", "Hello"},
        // Metadata, links, the base, blank text and comments stay in it.
        TTextCase{"<head>\n <meta charset=utf-8>\n <link rel=stylesheet href=none.css> <base "
                  "href='http://example.com/'><!-- c --><title>T</title>\n<body>Hello",
                  "Hello"},
        TTextCase{"<head><title>T</title>&nbsp;x</head><body>Hello", "\u00a0xHello"},
        // Text ends the head: it is the body's, as a browser shows it.
        TTextCase{"<head><title>T</title>junk</head><body>Hello", "junkHello"},
        TTextCase{"<head><title>T</title></body>Hello", "Hello"},
        // A title left open holds the rest of the page, in a browser too.
        TTextCase{"<html><head><title>T<body><p>Hello</p></body></html>", ""},
        TTextCase{"<head><title>T</head><body>Hello", ""},
        // A head after the body's start is none: its text stays, its title
        // never shows.
        TTextCase{"<p>one</p><head><title>T</title>two</head><p>three</p>", "one\r\ntwo\r\nthree"},
        TTextCase{"<html><head><title>T</title></head><body><p>a</p></body></html>"
                  "<html><head><title>U</title></head><body><p>b</p></body></html>",
                  "a\r\nb"}));

TEST(HtmlImporterTest, ABodyAfterAHeadLeftOpenKeepsItsColours) {
  const TReadDocument doc =
      ReadHtml("<html><head><title>T</title><body bgcolor=yellow text=blue>Hello</body></html>");
  EXPECT_EQ(ToUtf8(doc.Text()), "Hello");
  EXPECT_EQ(doc.Model->DocumentSettings()->PageBackColor(), TdxTagBase::GetColorValue(u"yellow"));
  EXPECT_EQ(doc.Character(u"Hello").ForeColor(), TdxTagBase::GetColorValue(u"blue"));
  // The head's style sheet styles the body.
  const TReadDocument styled = ReadHtml("<head><style>p {color: red}</style><title>T</title><p>Hi");
  EXPECT_EQ(ToUtf8(styled.Text()), "Hi");
  EXPECT_EQ(styled.Character(u"Hi").ForeColor(), TdxTagBase::GetColorValue(u"red"));
}

TEST(HtmlImporterTest, InlineTagsNestAndMisnestedClosesEndOnlyTheirOwn) {
  const TReadDocument nested = ReadHtml("<b>a<i>b</i></b>");
  EXPECT_TRUE(nested.Character(u"a").FontBold());
  EXPECT_FALSE(nested.Character(u"a").FontItalic());
  EXPECT_TRUE(nested.Character(u"b").FontBold());
  EXPECT_TRUE(nested.Character(u"b").FontItalic());
  const TReadDocument misnested = ReadHtml("<b><i>x</b>y</i>");
  EXPECT_TRUE(misnested.Character(u"x").FontBold());
  EXPECT_TRUE(misnested.Character(u"y").FontItalic());
  EXPECT_FALSE(misnested.Character(u"y").FontBold());
}

// Elements go in as they are read once every style sheet is read and no
// table is open: a sheet late in the page still styles what came before it,
// as does one the word "<style" in a comment makes the reader wait for, and
// text around and between tables keeps its place.
TEST(HtmlImporterTest, LateStyleSheetsAndTablesSeeTheWholePage) {
  const struct {
    const char* Html;
    const char* Text;
  } cases[] = {
      {"<p class=x>a</p><table><tr><td>b</table>c<style>.x{font-weight:bold}</style>",
       "a\r\nb\r\nc"},
      {"<!-- <style --><p class=x>a</p><style>.x{font-weight:bold}</style><p>c", "a\r\nc"},
      {"<style>.y{}</style><p class=x>a</p><style>.x{font-weight:bold}</style>"
       "<table>t<tr><td>b</td></tr></table>c",
       "a\r\ntb\r\nc"},
      {"<STYLE>.x{font-weight:bold}</STYLE><p class=x>a</p><table><tr><td>b<table><tr><td>d</table>"
       "</table><p>c",
       "a\r\nb\r\nd\r\n\r\nc"},
  };
  for (const auto& c : cases) {
    const TReadDocument read = ReadHtml(c.Html);
    EXPECT_TRUE(read.Character(u"a").FontBold()) << c.Html;
    EXPECT_FALSE(read.Character(u"c").FontBold()) << c.Html;
    EXPECT_EQ(ToUtf8(read.Text()), c.Text) << c.Html;
  }
}

TEST(HtmlImporterTest, FontSizesStepThroughTheScale) {
  struct {
    const char* Html;
    int32_t DoubleFontSize;
  } cases[] = {{"<font size=\"+1\">x</font>", 27},
               {"<font size=\"+1\"><font size=\"+1\">x</font></font>", 36},
               {"<font size=\"9\">x</font>", 72},
               {"<font size=\"x\">x</font>", 24},
               {"<font size=\"+2000000000\">x</font>", 72},
               {"<font size=\"-2000000000\">x</font>", 15},
               {"<big>x</big>", 27},
               {"<font size=6><big>x</big></font>", 27},
               {"<big>a</big><p style=\"font-size:1rem\">x", 27},
               {"<small>x</small>", 20},
               {"x", 24},
               // Fault: each "+1" stepped from 3 again. A step moves the
               // document's scale for the rest of the page; a size given as
               // a number does not.
               {"<font size=\"+1\">a</font><font size=\"+1\">x</font>", 36},
               {"<font size=\"-1\">a</font><font size=\"-1\">x</font>", 15},
               {"<font size=\"+1\">a</font><font size=2>b</font><big>x</big>", 36},
               {"<font size=\"+0\">x</font>", 24},
               // The base font sets the text after it, inside and after the
               // tags open around it.
               {"<basefont size=5>x", 36},
               {"<b><basefont size=6></b><p>x", 48},
               {"<basefont size=\"+2\"><big>a</big>x", 36}};
  for (const auto& c : cases)
    EXPECT_EQ(ReadHtml(c.Html).Character(u"x").DoubleFontSize(), c.DoubleFontSize) << c.Html;
}

TEST(HtmlImporterTest, FontFaceAndColourAndCharacterTags) {
  const TReadDocument document =
      ReadHtml("<font face=\" , Arial, Helvetica\" color=\"#ff0000\">f</font><u>u</u><s>s</s>"
               "<sup>p</sup><sub>d</sub><code>c</code>");
  EXPECT_EQ(ToUtf8(document.Character(u"f").FontName()), "Arial");
  EXPECT_EQ(document.Character(u"f").ForeColor(), TdxTagBase::GetColorValue(u"#ff0000"));
  EXPECT_EQ(document.Character(u"u").FontUnderlineType(), TdxRichEditUnderlineType::Single);
  EXPECT_EQ(document.Character(u"s").FontStrikeoutType(), TdxRichEditStrikeoutType::Single);
  EXPECT_EQ(document.Character(u"p").Script(), TdxCharacterFormattingScript::Superscript);
  EXPECT_EQ(document.Character(u"d").Script(), TdxCharacterFormattingScript::Subscript);
  EXPECT_EQ(ToUtf8(document.Character(u"c").FontName()), "Courier New");
  EXPECT_EQ(document.Character(u"c").DoubleFontSize(), 20);
  // Teletype is monospace at the surrounding size.
  const TReadDocument teletype = ReadHtml("<font size=5><tt>t</tt><kbd>k</kbd></font>");
  for (const char16_t* text : {u"t", u"k"}) {
    EXPECT_EQ(ToUtf8(teletype.Character(text).FontName()), "Courier New");
    EXPECT_EQ(teletype.Character(text).DoubleFontSize(), 36);
  }
}

// A form control's text keeps the formatting around it: neither the
// control's style nor a rule for it changes it.
TEST(HtmlImporterTest, FormControlsKeepTheFormattingAroundThem) {
  const TReadDocument document =
      ReadHtml("<style>option{text-decoration:underline} label{color:red}</style>"
               "<b><select style=\"font-style:italic\"><option>One</option></select>"
               "<label style=\"font-size:30pt\">Two</label></b>");
  ASSERT_EQ(ToUtf8(document.Text()), "OneTwo");
  for (const char16_t* text : {u"One", u"Two"}) {
    const TdxCharacterFormattingInfo& character = document.Character(text);
    EXPECT_TRUE(character.FontBold()) << ToUtf8(String(text));
    EXPECT_FALSE(character.FontItalic()) << ToUtf8(String(text));
    EXPECT_EQ(character.FontUnderlineType(), TdxRichEditUnderlineType::None)
        << ToUtf8(String(text));
    EXPECT_EQ(character.DoubleFontSize(), 24) << ToUtf8(String(text));
    EXPECT_EQ(character.ForeColor(), document.Character(u"One").ForeColor());
  }
}

// Preformatted text starts from the document's paragraph formatting, with
// its tab stops, in 10 points unless the text around has a size; the
// paragraphs after it have neither.
TEST(HtmlImporterTest, PreformattedTextHasItsOwnParagraphsAndTabStops) {
  const TReadDocument document =
      ReadHtml("<div align=center style=\"margin-left:1in;line-height:2\">x<pre>p\tq</pre>y</div>"
               "<h1><pre>h</pre></h1>");
  ASSERT_EQ(ToUtf8(document.Text()), "x\r\np\tq\r\ny\r\nh");
  TdxDocumentModelUnitConverter& units = *document.Model->UnitConverter();
  const int32_t stops[] = {916,  1832, 2748,  3664,  4580,  5496,  6412, 7328,
                           8244, 9160, 10076, 11908, 12824, 13740, 14656};
  const std::unique_ptr<TdxTabFormattingInfo> tabs = document.Paragraph(1)->GetOwnTabs();
  ASSERT_EQ(tabs->Count(), 15);
  for (int32_t i = 0; i < 15; ++i) {
    EXPECT_EQ(tabs->GetItem(i).Position(), units.TwipsToModelUnits(stops[i])) << i;
    EXPECT_EQ(tabs->GetItem(i).Alignment(), TdxRichEditTabAlignmentType::Left) << i;
    EXPECT_EQ(tabs->GetItem(i).Leader(), TdxRichEditTabLeaderType::None) << i;
  }
  EXPECT_EQ(document.ParagraphValues(1)->Info()->Alignment(), TdxRichEditParagraphAlignment::Left);
  EXPECT_EQ(document.ParagraphValues(1)->Info()->LeftIndent(), 0);
  EXPECT_EQ(document.ParagraphValues(1)->Info()->LineSpacingType(),
            TdxRichEditParagraphLineSpacing::Single);
  EXPECT_EQ(document.Character(u"p").DoubleFontSize(), 20);
  for (int32_t paragraph : {0, 2}) {
    EXPECT_EQ(document.Paragraph(paragraph)->GetOwnTabs()->Count(), 0) << paragraph;
    EXPECT_EQ(document.ParagraphValues(paragraph)->Info()->Alignment(),
              TdxRichEditParagraphAlignment::Center)
        << paragraph;
    EXPECT_EQ(document.ParagraphValues(paragraph)->Info()->LeftIndent(),
              units.TwipsToModelUnits(1440))
        << paragraph;
  }
  EXPECT_EQ(document.Character(u"h").DoubleFontSize(), 48) << "the heading's size";
  EXPECT_EQ(ToUtf8(document.Character(u"h").FontName()), "Courier New");
}

// A p gives the paragraph it ends, the text before it, its spacing where
// that paragraph has none of its own.
TEST(HtmlImporterTest, TextBeforeAParagraphTakesItsSpacing) {
  struct TCase {
    const char* Html;
    int32_t Before;
    int32_t After;
  };
  const TCase cases[] = {
      {"Text<p>x</p>", 240, 240},
      {"<span>Text</span><p>x</p>", 240, 240},
      {"<div style=\"margin-bottom:3pt\">Text<p>x</p></div>", 240, 60},
      {"Text<div>x</div>", 0, 0},
      {"<p>Text</p>x", 240, 240},
  };
  for (const TCase& c : cases) {
    const TReadDocument document = ReadHtml(c.Html);
    ASSERT_EQ(document.ParagraphCount(), 2) << c.Html;
    EXPECT_EQ(document.ParagraphValues(0)->Info()->SpacingBefore(), c.Before) << c.Html;
    EXPECT_EQ(document.ParagraphValues(0)->Info()->SpacingAfter(), c.After) << c.Html;
  }
}

// A division's "justify" takes the alignment a center or an aligned
// heading around it gives, or left; other blocks justify.
TEST(HtmlImporterTest, ADivisionJustifiesAsTheBlocksAroundIt) {
  struct TCase {
    const char* Html;
    TdxRichEditParagraphAlignment Alignment;
  };
  using A = TdxRichEditParagraphAlignment;
  const TCase cases[] = {
      {"<div align=justify>j</div>", A::Left},
      {"<center><div align=justify>j</div></center>", A::Center},
      {"<h2 align=right><div align=justify>j</div></h2>", A::Right},
      {"<p align=justify>j</p>", A::Justify},
      {"<p align=justify><div>j</div></p>", A::Justify},
      {"<div align=right>j</div>", A::Right},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ReadHtml(c.Html).ParagraphValues(0)->Info()->Alignment(), c.Alignment) << c.Html;
}

TEST(HtmlImporterTest, HeadingsAndParagraphsSetTheirParagraphs) {
  const TReadDocument document =
      ReadHtml("<h1>a</h1><h6>b</h6><p align=center>c</p><p align=middle>d</p><pre>e</pre>");
  ASSERT_EQ(document.ParagraphCount(), 5);
  EXPECT_EQ(document.Character(u"a").DoubleFontSize(), 48);
  EXPECT_TRUE(document.Character(u"a").FontBold());
  EXPECT_EQ(document.ParagraphValues(0)->Info()->OutlineLevel(), 1);
  EXPECT_EQ(document.Character(u"b").DoubleFontSize(), 15);
  EXPECT_EQ(document.ParagraphValues(1)->Info()->OutlineLevel(), 6);
  EXPECT_EQ(document.ParagraphValues(2)->Info()->Alignment(),
            TdxRichEditParagraphAlignment::Center);
  EXPECT_EQ(document.ParagraphValues(2)->Info()->SpacingBefore(), 240);
  EXPECT_EQ(document.ParagraphValues(2)->Info()->SpacingAfter(), 240);
  EXPECT_EQ(document.ParagraphValues(3)->Info()->Alignment(), TdxRichEditParagraphAlignment::Left);
  EXPECT_EQ(ToUtf8(document.Character(u"e").FontName()), "Courier New");
  EXPECT_EQ(document.Character(u"e").DoubleFontSize(), 20);
}

TEST(HtmlImporterTest, NestedQuotesIndentBothSides) {
  const TReadDocument document = ReadHtml("<blockquote><blockquote>q</blockquote></blockquote>");
  EXPECT_EQ(document.ParagraphValues(0)->Info()->LeftIndent(), 1200);
  EXPECT_EQ(document.ParagraphValues(0)->Info()->RightIndent(), 1200);
}

TEST(HtmlImporterTest, BodyColoursThePageAndTheText) {
  const TReadDocument document = ReadHtml("<body bgcolor=#ffffcc text=navy>x</body>");
  EXPECT_EQ(document.Model->DocumentSettings()->PageBackColor(),
            TdxTagBase::GetColorValue(u"#ffffcc"));
  EXPECT_EQ(document.Character(u"x").ForeColor(), TdxTagBase::GetColorValue(u"navy"));
}

TEST(HtmlImporterTest, EncodingComesFromTheMarkTheMetaCharsetOrTheBytes) {
  const std::string cyrillicMeta =
      "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\xcf";
  EXPECT_EQ(TextOf(cyrillicMeta), "\u041f");
  EXPECT_EQ(ToUtf8(ReadHtml(cyrillicMeta,
                            [](TdxHtmlDocumentImporterOptions& AOptions) {
                              AOptions.SetIgnoreMetaCharset(true);
                            })
                       .Text()) == "\u041f",
            false);
  EXPECT_EQ(TextOf("\xef\xbb\xbf<meta charset=\"windows-1251\">\xd0\x9f"), "\u041f");
  EXPECT_EQ(TextOf("<meta charset=\"utf-8\">\xd0\x9f"), "\u041f");
  EXPECT_EQ(TextOf("caf\xc3\xa9"), "caf\u00e9");
  // The element and the charset are named in any letter case; a meta
  // without a charset leaves the search to the next one.
  EXPECT_EQ(TextOf("<META CHARSET=WINDOWS-1251>\xcf"), "\u041f");
  EXPECT_EQ(TextOf("<MeTa name=c><mEtA Http-Equiv=Content-Type CONTENT=\"text/html; "
                   "ChArSeT=Windows-1251\">\xcf"),
            "\u041f");
}

TEST(HtmlImporterTest, HostileMarkupLoadsWithinItsLimits) {
  std::string deep;
  for (int i = 0; i < 100000; ++i)
    deep += "<b><i>";
  deep += "x";
  for (int i = 0; i < 100000; ++i)
    deep += "</b>";
  const TReadDocument nested = ReadHtml(deep);
  EXPECT_EQ(ToUtf8(nested.Error), "");
  EXPECT_EQ(ToUtf8(nested.Text()), "x");
  // Every ampersand before another goes; the last stays before a name
  // without its semicolon.
  EXPECT_EQ(TextOf(std::string(1000000, '&') + "x"), "&x");
  std::string attributes = "<p";
  for (int i = 0; i < 100000; ++i)
    attributes += " a" + std::to_string(i) + "=1";
  EXPECT_EQ(TextOf(attributes + ">x"), "x");
}

// Which rules reach the text "t": each case's sheet sets a colour.
TEST(HtmlImporterTest, StyleRulesMatchByTheirSelectors) {
  const TdxAlphaColor red = TdxTagBase::GetColorValue(u"red");
  const TdxAlphaColor blue = TdxTagBase::GetColorValue(u"blue");
  const TdxAlphaColor green = TdxTagBase::GetColorValue(u"green");
  struct {
    const char* Html;
    TdxAlphaColor Color;
  } cases[] = {
      {"<style>p {color:red} #x {color:blue}</style><p id=x>t", blue},
      {"<style>#x {color:blue} p {color:red}</style><p id=x>t", blue},
      {"<style>p {color:red} #x {color:blue}</style><p id=x style=\"color:green\">t", green},
      {"<style>div p {color:red}</style><div><b><p>t</p></b></div>", red},
      {"<style>div > p {color:red}</style><div><b><p>t</p></b></div>", 0},
      {"<style>div > p {color:red}</style><div><p>t</p></div>", red},
      {"<style>h1 + p {color:red}</style><p>t", red},
      {"<style>p:hover {color:red}</style><p>t", 0},
      {"<style>.a.b {color:red}</style><p class=\"B A\">t", red},
      {"<style>.a.b {color:red}</style><p class=a>t", 0},
      // Many classes, one named again and again.
      {"<style>.a.b {color:red}</style><p class=\"c d e f g h i j a a a b\">t", red},
      {"<style>.a.b {color:red}</style><p class=\"c d e f g h i j a a a\">t", 0},
      {"<style>[lang|=en] {color:red}</style><p lang=en-GB>t", red},
      {"<style>[lang|=en] {color:red}</style><p lang=EN>t", 0},
      {"<style>[lang|=en] {color:red}</style><p lang=EN-gb>t", red},
      {"<style>[lang|=en] {color:red}</style><p lang=english>t", 0},
      {"<style>[lang^=EN] {color:red}</style><p lang=en-us>t", red},
      {"<style>[lang^=en-usa] {color:red}</style><p lang=en-us>t", 0},
      {"<style>[lang$=US] {color:red}</style><p lang=en-us>t", 0},
      {"<style>div[align=center] p {color:red}</style><div align=center><p>t", 0},
      {"<style><!-- p {color:red} --></style><p>t", red},
      {"<p style=\"color:green\">t", green},
      {"<style>* {color:red}</style><p>t", red},
      {"<style>p#x {color:red}</style><p id=x>t", red},
      {"<style>div#x {color:red}</style><p id=x>t", 0},
      {"<style>p.c {color:red} .c {color:blue}</style><p class=c>t", red},
      {"<style>p {color:red}", 0},
  };
  for (const auto& c : cases) {
    const TReadDocument document = ReadHtml(c.Html);
    EXPECT_EQ(ToUtf8(document.Error), "") << c.Html;
    if (c.Color != 0)
      EXPECT_EQ(document.Character(u"t").ForeColor(), c.Color) << c.Html;
    else if (document.Text() == u"t")
      EXPECT_EQ(document.Character(u"t").ForeColor(), 0u) << c.Html;
  }
}

TEST(HtmlImporterTest, StyleRulesSetCharacterAndParagraphValues) {
  const TReadDocument document =
      ReadHtml("<style>p.c {font-weight:bold; text-align:right; margin-left:1in}</style>"
               "<p class=c>t</p>");
  EXPECT_TRUE(document.Character(u"t").FontBold());
  EXPECT_EQ(document.ParagraphValues(0)->Info()->Alignment(), TdxRichEditParagraphAlignment::Right);
  EXPECT_EQ(document.ParagraphValues(0)->Info()->LeftIndent(), 1440);
  // The sheet's references are resolved once.
  EXPECT_EQ(
      ToUtf8(
          ReadHtml("<style>p {font-family:\"A&amp;lt;B\"}</style><p>t").Character(u"t").FontName()),
      "A&lt;B");
}

// A background colour shades the paragraphs of a block and highlights the
// text of an inline tag; a table's, row's or cell's is the cell's own, and
// a transparent one takes the colour away.
TEST(HtmlImporterTest, BackgroundsShadeBlocksAndHighlightText) {
  const struct {
    const char* Html;
    TdxAlphaColor Shading;   // of the paragraph holding "t"
    TdxAlphaColor Highlight; // of the run "t"
  } cases[] = {
      {"<p style='background-color:#00ff00'>t</p>", 0xFF00FF00, 0},
      {"<p><span style='background-color:#ff0000'>t</span></p>", 0, 0xFFFF0000},
      {"<p style='background:#0000ff'>t</p>", 0xFF0000FF, 0},
      {"<div style='background-color:#0000ff'><p>t</p></div>", 0xFF0000FF, 0},
      {"<h2 style='background-color:#00ff00'>t</h2>", 0xFF00FF00, 0},
      {"<ul><li style='background-color:#00ff00'>t</li></ul>", 0xFF00FF00, 0},
      {"<style>.x {background-color:#ff0000}</style><p>a <b class=x>t</b></p>", 0, 0xFFFF0000},
      {"<style>p {background-color:#00ff00}</style><p>t</p>", 0xFF00FF00, 0},
      {"<p style='background-color:#00ff00'><span style='background-color:#ff0000'>t</span></p>",
       0xFF00FF00, 0xFFFF0000},
      {"<p><span style='background-color:#ff0000'>a<span style='background-color:transparent'>"
       "t</span></span></p>",
       0, 0},
      {"<p style='background-color:transparent'>t</p>", 0, 0},
      {"<table><tr><td style='background-color:#00ff00'>t</td></tr></table>", 0, 0},
      {"<table style='background-color:#00ff00'><tbody style='background-color:#ff0000'><tr><td>t"
       "</td></tr></tbody></table>",
       0, 0},
      {"<body style='background-color:#00ff00'><p>t</p></body>", 0, 0},
  };
  // No colour and a transparent one look the same.
  const auto shown = [](TdxAlphaColor AColor) { return (AColor >> 24) == 0 ? 0 : AColor; };
  for (const auto& c : cases) {
    const TReadDocument document = ReadHtml(c.Html);
    TdxTextRunBase* run = document.RunWith(u"t");
    EXPECT_EQ(shown(run->MergedCharacterFormatting()->BackColor()), c.Highlight) << c.Html;
    EXPECT_EQ(shown(run->SimpleParagraph()->GetMergedParagraphProperties()->Info()->BackColor()),
              c.Shading)
        << c.Html;
  }
}

// A paragraph's mark takes the formatting of the block element it is, not
// that of its last run; an Office paragraph's mark takes the formatting
// its no-break space stands in.
TEST(HtmlImporterTest, AParagraphMarkTakesItsBlocksFormatting) {
  const struct {
    const char* Html;
    const char* Mark; // font and double size of the mark after "t"
  } cases[] = {
      {"<p>t <span style='font-size:20pt;font-family:Arial'>big</span></p><p>x</p>",
       "Times New Roman 24"},
      {"<p style='font-size:8pt;font-family:Arial'>t <span style='font-size:20pt'>big</span></p>"
       "<p>x</p>",
       "Arial 16"},
      {"<style>body {font-size:16pt}</style><body><p><span style='font-size:10pt'>t</span></p>"
       "<p>x</p></body>",
       "Times New Roman 32"},
      // The document's last paragraph too.
      {"<p style='font-size:8pt'>t <span style='font-size:20pt'>big</span></p>",
       "Times New Roman 16"},
      {"<ul><li style='font-size:9pt'>t <b style='font-size:20pt'>big</b></li></ul><p>x</p>",
       "Times New Roman 18"},
      {"<table><tr><td style='font-size:7pt'>t <span style='font-size:20pt'>big</span></td>"
       "<td>x</td></tr></table>",
       "Times New Roman 14"},
      {"<div style='font-size:9pt'>t <span style='font-size:20pt'>big</span><br>y</div><p>x</p>",
       "Times New Roman 18"},
      {"<html xmlns:o='urn:schemas-microsoft-com:office:office'><body><p>t</p>"
       "<p><span style='font-size:18pt;font-family:Arial'><o:p>&nbsp;</o:p></span></p>"
       "<p>x</p></body></html>",
       "Arial 36"},
  };
  for (const auto& c : cases) {
    const TReadDocument document = ReadHtml(c.Html);
    const bool office = std::string_view(c.Html).find("o:p") != std::string_view::npos;
    const TdxSimpleParagraph* paragraph = document.RunWith(u"t")->SimpleParagraph();
    if (office)
      paragraph = document.Paragraph(paragraph->Index() + 1);
    const TdxCharacterFormattingInfo& mark =
        *document.Run(paragraph->LastRunIndex())->MergedCharacterFormatting();
    EXPECT_EQ(ToUtf8(mark.FontName()) + " " + std::to_string(mark.DoubleFontSize()), c.Mark)
        << c.Html;
  }
}

// Line heights, page breaks, kept paragraphs and capitals reach the
// paragraphs and runs; a break stands before the first paragraph of its
// element only.
TEST(HtmlImporterTest, LineHeightsBreaksAndCapitals) {
  using L = TdxRichEditParagraphLineSpacing;
  const struct {
    const char* Html;
    L Spacing;
    float Value;
    const char* Flags; // "b" break before, "n" kept with next, "l" lines together
  } cases[] = {
      {"<p style='line-height:1.5'>t</p>", L::Sesquialteral, 1.5f, ""},
      {"<p style='line-height:200%'>t</p>", L::Double, 2.0f, ""},
      {"<p style='line-height:1.2'>t</p>", L::Multiple, 1.2f, ""},
      {"<p style='line-height:15pt'>t</p>", L::AtLeast, 300, ""},
      {"<p style='line-height:15pt;mso-line-height-rule:exactly'>t</p>", L::Exactly, 300, ""},
      {"<p style='mso-line-height-rule:exactly;line-height:15pt'>t</p>", L::Exactly, 300, ""},
      {"<div style='line-height:2'><p>a</p><p>t</p></div>", L::Double, 2.0f, ""},
      // A height in em is of the text's size, the element's own one when it
      // sets one; one not above the text's size changes no line.
      {"<p style='line-height:2em'>t</p>", L::AtLeast, 480, ""},
      {"<p style='font-size:20pt;line-height:1.5em'>t</p>", L::AtLeast, 600, ""},
      {"<p style='line-height:0.8em'>t</p>", L::Single, 0, ""},
      {"<p style='page-break-before:always'>t</p>", L::Single, 0, "b"},
      {"<div style='page-break-before:always'><p>a</p><p>t</p></div>", L::Single, 0, ""},
      {"<p style='page-break-after:avoid;page-break-inside:avoid'>t</p>", L::Single, 0, "nl"},
  };
  for (const auto& c : cases) {
    const TReadDocument document = ReadHtml(c.Html);
    const std::unique_ptr<TdxMergedParagraphProperties> values =
        document.RunWith(u"t")->SimpleParagraph()->GetMergedParagraphProperties();
    const TdxParagraphFormattingInfo& info = *values->Info();
    EXPECT_EQ(info.LineSpacingType(), c.Spacing) << c.Html;
    EXPECT_FLOAT_EQ(info.LineSpacing(), c.Value) << c.Html;
    std::string flags;
    if (info.PageBreakBefore())
      flags += "b";
    if (info.KeepWithNext())
      flags += "n";
    if (info.KeepLinesTogether())
      flags += "l";
    EXPECT_EQ(flags, c.Flags) << c.Html;
  }
  // The first paragraph of a broken element takes the break.
  EXPECT_TRUE(ReadHtml("<div style='page-break-before:always'><p>t</p><p>a</p></div>")
                  .ParagraphValues(0)
                  ->Info()
                  ->PageBreakBefore());
  const TReadDocument caps =
      ReadHtml("<p><span style='text-transform:uppercase'>up <b>t</b></span> low</p>");
  EXPECT_TRUE(caps.Character(u"up").AllCaps());
  EXPECT_TRUE(caps.Character(u"t").AllCaps());
  EXPECT_FALSE(caps.Character(u"low").AllCaps());
}

TEST(HtmlImporterTest, RelativeLengthsResolveAgainstTheirReference) {
  struct {
    const char* Html;
    int32_t DoubleFontSize;
  } sizes[] = {
      {"<p style=\"font-size:1.5em\">t", 36},
      {"<html style=\"font-size:20pt\"><p style=\"font-size:2rem\">t", 80},
      {"<p style=\"font-size:2rem\">t", 48},
      {"<html style=\"font-size:20pt\"><p>t", 40},
  };
  for (const auto& c : sizes)
    EXPECT_EQ(ReadHtml(c.Html).Character(u"t").DoubleFontSize(), c.DoubleFontSize) << c.Html;
  const TReadDocument indented = ReadHtml("<p style=\"font-size:20pt; text-indent:2em\">t");
  EXPECT_EQ(indented.ParagraphValues(0)->Info()->FirstLineIndent(), 800);
}

TEST(HtmlImporterTest, BodyMarginsAreThePagesWebMargins) {
  const TReadDocument document = ReadHtml("<body style=\"margin-left:2cm\"><p>t");
  EXPECT_EQ(document.Model->WebSettings()->LeftMargin(), 1134);
  EXPECT_EQ(document.ParagraphValues(0)->Info()->LeftIndent(), 0);
}

TEST(HtmlImporterTest, PageFrameTagsNamespacesBookmarksAndSpaceRuns) {
  EXPECT_EQ(TextOf("<html xmlns:o=\"urn:x\"><body>a<o:p>b</o:p>c"), "a\r\nb\r\nc");
  EXPECT_EQ(TextOf("<html><body>a<o:p>b</o:p>c"), "abc");
  EXPECT_EQ(TextOf("a<span style=\"mso-spacerun:yes\">&nbsp; </span>b"), "a  b");
  // The kept spaces are a span's own, by its own style attribute; a value
  // other than "yes" keeps them as no-break spaces.
  const TTextCase spaceRuns[] = {
      {"a<span style=\"mso-spacerun:YES\">\u00a0 &amp; </span>b", "a  & b"},
      {"a<span style=\"mso-spacerun:no\">x  y</span>b", "ax\u00a0\u00a0yb"},
      {"a<p style=\"mso-spacerun:yes\">&nbsp; b</p>", "a\r\n\u00a0 b"},
      {"<style>span{mso-spacerun:yes}</style>a<span>&nbsp; b</span>", "a\u00a0 b"},
      {"a<span style=\"mso-spacerun:yes\"><b>&nbsp; b</b></span>", "a\u00a0 b"},
  };
  for (const TTextCase& c : spaceRuns)
    EXPECT_EQ(TextOf(c.Html), c.Text) << c.Html;
  const TReadDocument bookmarked = ReadHtml("x<p id=intro>y</p>");
  ASSERT_EQ(bookmarked.Main().Bookmarks()->Count(), 1);
  EXPECT_EQ(ToUtf8(bookmarked.Main().Bookmarks()->Item(0)->Name()), "INTRO");
  EXPECT_EQ(bookmarked.Main().Bookmarks()->Item(0)->Length(), 0);
  EXPECT_EQ(bookmarked.Main().Bookmarks()->Item(0)->Start(), 2);
  EXPECT_EQ(ToUtf8(ReadHtml("a<br>b",
                            [](TdxHtmlDocumentImporterOptions& AOptions) {
                              AOptions.SetLineBreakSubstitute(TdxLineBreakSubstitute::Paragraph);
                            })
                       .Text()),
            "a\r\nb");
}

TEST(HtmlImporterTest, ManyClassesAgainstManyRulesLoad) {
  std::string html = "<style>";
  for (int i = 0; i < 10000; ++i)
    html += ".c" + std::to_string(i) + " {color:red}";
  html += "</style><p class=\"";
  for (int i = 0; i < 100000; ++i)
    html += "k" + std::to_string(i) + " ";
  html += "\">t";
  const TReadDocument document = ReadHtml(html);
  EXPECT_EQ(ToUtf8(document.Error), "");
  EXPECT_EQ(document.Character(u"t").ForeColor(), 0u);
}

// The generator's page reads back with one paragraph per h2 or p, and its
// words in order.
TEST(HtmlImporterTest, TheGeneratedPageReadsBackParagraphByParagraph) {
  const std::string html = GenerateDocumentHtml(3, 17);
  const TReadDocument document = ReadHtml(html);
  EXPECT_EQ(ToUtf8(document.Error), "");
  size_t paragraphs = 0;
  for (size_t at = html.find("</p>"); at != std::string::npos; at = html.find("</p>", at + 1))
    ++paragraphs;
  for (size_t at = html.find("</h2>"); at != std::string::npos; at = html.find("</h2>", at + 1))
    ++paragraphs;
  EXPECT_EQ(static_cast<size_t>(document.ParagraphCount()), paragraphs);
  // No markup and no title reaches the text.
  const std::string text = ToUtf8(document.Text());
  EXPECT_EQ(text.find('<'), std::string::npos);
  EXPECT_EQ(text.find("Generated"), std::string::npos);
}

TEST(HtmlFormatTest, RatesStreamsByTheirFirstElement) {
  struct {
    const char* Bytes;
    int32_t Rating;
  } cases[] = {{"<html>", 16383},
               {"<p>", 16383},
               {"<!DOCTYPE html>", 16383},
               {"<!-- x -->", 16383},
               {"\xef\xbb\xbf<html>", 16383},
               {"Hello <b>x</b>", 0},
               {"\n<html>", 0},
               {"{\\rtf1 x}", 0},
               {"", 0}};
  for (const auto& c : cases) {
    const std::string_view bytes(c.Bytes);
    MemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    IntfPtr<TdxHtmlFormat> importer(new TdxHtmlFormat);
    EXPECT_EQ(importer->Calculate(stream), c.Rating) << c.Bytes;
    EXPECT_EQ(stream.Position(), 0);
  }
}

// A rule of a style sheet gives each element it selects what the same
// declarations give in a style attribute, for every selector of the rule
// (the last one takes the parser's own properties, the others a copy) and
// for every rule after it.
TEST(HtmlImporterTest, ASheetRuleFormatsAsTheSameStyleAttribute) {
  const struct {
    const char* Declarations;
    const char* Body;
  } rules[] = {
      {"color: red; font-weight: bold", "<p class=a>x</p>"},
      {"margin-left: 1in; text-align: center; font-family: Arial", "<p class=a>x</p>"},
      {"padding: 4pt; vertical-align: bottom; background: yellow; border: 1px solid blue",
       "<table><tr><td class=a>x</td></tr></table>"},
      {"font-size: 20pt; text-decoration: underline; mso-unknown: 3", "<p class=a>x</p>"},
  };
  for (const auto& rule : rules) {
    SCOPED_TRACE(rule.Declarations);
    auto tagged = [&](const std::string& AAttribute) {
      std::string text = rule.Body;
      return text.replace(text.find("class=a"), 7, AAttribute);
    };
    const std::string inlined = tagged(std::string("style='") + rule.Declarations + "'");
    // One element per selector of the rule, then one the next rule makes
    // green; and the same with style attributes.
    const TReadDocument sheet =
        ReadHtml(std::string("<html><head><style>.a1, .a2, .a3 { ") + rule.Declarations +
                 " } .b { color: green }</style></head><body>" + tagged("class=a1") +
                 tagged("class=a2") + tagged("class=a3") + "<p class=b>y</p></body></html>");
    const TReadDocument attributes = ReadHtml("<html><body>" + inlined + inlined + inlined +
                                              "<p style='color: green'>y</p></body></html>");
    EXPECT_EQ(DumpModel(*sheet.Model, true), DumpModel(*attributes.Model, true));
    // The dump shows the colour of the rule after it.
    const TReadDocument black =
        ReadHtml("<html><body>" + inlined + inlined + inlined + "<p>y</p></body></html>");
    EXPECT_NE(DumpModel(*black.Model, true), DumpModel(*attributes.Model, true));
  }
}

TEST(HtmlImporterTest, BaseFontNamesTheFaceAndColourOfWhatFollows) {
  const TReadDocument document = ReadHtml("<p>a<basefont face=\"Arial\" color=red></p><p>x");
  EXPECT_EQ(ToUtf8(document.Character(u"x").FontName()), "Arial");
  EXPECT_EQ(document.Character(u"x").ForeColor(), TdxTagBase::GetColorValue(u"red"));
  EXPECT_EQ(ToUtf8(document.Character(u"a").FontName()), "Times New Roman");
}

// Fault: a paragraph's last line break made an empty line of its own.
TEST(HtmlImporterTest, LineBreaksThatEndAParagraphGo) {
  const struct {
    const char* Html;
    const char* Text;
    int32_t SpacingAfter; // points, of the first paragraph
  } cases[] = {
      {"<p>text<br></p><p>next</p>", "text\r\nnext", 12},
      {"<div>text<br></div>next", "text\r\nnext", 0},
      // Two are a blank line: 12 points after, unless the paragraph has a
      // space after of its own.
      {"<div>text<br><br></div>next", "text\r\nnext", 12},
      {"<p style=\"margin-bottom:0\">text<br><br></p>next", "text\r\nnext", 0},
      {"<div>text<br><br><br></div>next", "text\v\r\nnext", 12},
      {"text<br><div>next</div>", "text\r\nnext", 0},
      {"<table><tr><td>a<br></td></tr></table>x", "a\r\nx", 0},
      {"text<br>", "text", 0},
      // Breaks inside a paragraph, or with content after them, stay.
      {"<div>a<br>b</div>", "a\vb", 0},
      {"<div>a<br><b>b</b></div>", "a\vb", 0},
      {"<pre>a<br>\nb<br></pre>", "a\v\r\nb", 0},
  };
  for (const auto& c : cases) {
    const TReadDocument document = ReadHtml(c.Html);
    ASSERT_EQ(ToUtf8(document.Error), "") << c.Html;
    EXPECT_EQ(ToUtf8(document.Text()), c.Text) << c.Html;
    EXPECT_EQ(document.ParagraphValues(0)->Info()->SpacingAfter(),
              document.Model->UnitConverter()->PointsToModelUnits(c.SpacingAfter))
        << c.Html;
  }
  // Fault: a link starting between two breaks was taken for nothing, and
  // the two breaks for one pair: the load failed.
  for (const char* html : {"a<br><a href=x.htm><br>", "<pre><br>\n<br>"})
    EXPECT_EQ(ToUtf8(ReadHtml(html).Error), "") << html;
  // What comes after the breaks keeps its place in the text.
  const TReadDocument marked = ReadHtml("w<p>a<br><br><a name=m></a></p><p>b<!--End-->");
  ASSERT_EQ(marked.Main().Bookmarks()->Count(), 1);
  EXPECT_EQ(marked.Main().Bookmarks()->Item(0)->Start(), 3);
}

// Fault: a relative size of a style attribute was taken of the size a rule
// had given the element, and a length in em of an earlier rule ignored the
// size a later rule set; margins in em were read as model units.
TEST(HtmlImporterTest, RelativeLengthsAreOfTheRightSize) {
  const struct {
    const char* Html;
    int32_t DoubleFontSize;
    int32_t FirstLineIndent;
    int32_t LeftIndent;
    int32_t SpacingBefore;
  } cases[] = {
      {"<style>p{font-size:150%}</style><p style=\"font-size:120%\">x", 29, 0, 0, 240},
      {"<style>p{font-size:2em}</style><div style=\"font-size:10pt\"><p>x", 40, 0, 0, 240},
      {"<style>p{text-indent:2em} p.b{font-size:20pt}</style><p class=b>x", 40, 800, 0, 240},
      {"<p style=\"text-indent:1em;margin-left:2em;margin-top:1em\">x", 24, 240, 480, 240},
      {"<h1 style=\"margin-top:0.5em\">x", 48, 0, 0, 240},
      {"<p style=\"margin-left:1ex\">x", 24, 0, 120, 240},
  };
  for (const auto& c : cases) {
    const TReadDocument document = ReadHtml(c.Html);
    EXPECT_EQ(document.Character(u"x").DoubleFontSize(), c.DoubleFontSize) << c.Html;
    const std::unique_ptr<TdxMergedParagraphProperties> values = document.ParagraphValues(0);
    TdxDocumentModelUnitConverter& units = *document.Model->UnitConverter();
    EXPECT_EQ(values->Info()->FirstLineIndent(), units.TwipsToModelUnits(c.FirstLineIndent))
        << c.Html;
    EXPECT_EQ(values->Info()->LeftIndent(), units.TwipsToModelUnits(c.LeftIndent)) << c.Html;
    EXPECT_EQ(values->Info()->SpacingBefore(), units.TwipsToModelUnits(c.SpacingBefore)) << c.Html;
  }
  // A percentage of an indent is of the page's width.
  const TReadDocument page = ReadHtml("<p style=\"text-indent:10%\">x");
  EXPECT_EQ(page.ParagraphValues(0)->Info()->FirstLineIndent(),
            page.Model->Sections()->Last()->Page()->Width() / 10);
}

// Fault: the reader read none of these options.
TEST(HtmlImporterTest, TheEncodingOptionsAndKeptSpaces) {
  const std::string cyrillic = "<p>\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0! \xdd\xf2\xee "
                               "\xf2\xe5\xea\xf1\xf2 \xed\xe0 \xf0\xf3\xf1\xf1\xea\xee\xec.</p>";
  const std::string guessed = ToUtf8(ReadHtml(cyrillic).Text());
  EXPECT_EQ(guessed.substr(0, 12), "\u041f\u0440\u0438\u0432\u0435\u0442");
  // Without the guess the text is read in the default encoding.
  const std::string unguessed =
      ToUtf8(ReadHtml(cyrillic, [](TdxHtmlDocumentImporterOptions& AOptions) {
               AOptions.SetAutoDetectEncoding(false);
             }).Text());
  EXPECT_NE(unguessed.substr(0, 12), guessed.substr(0, 12));
  // A chosen encoding comes before the guess, a meta charset before both.
  const std::string western = "<p>caf\xe9 cr\xe8me br\xfbl\xe9"
                              "e</p>";
  const auto western1252 = [](TdxHtmlDocumentImporterOptions& AOptions) {
    AOptions.SetEncoding(CodePageWindows1252);
  };
  EXPECT_EQ(ToUtf8(ReadHtml(western, western1252).Text()), "caf\u00e9 cr\u00e8me br\u00fbl\u00e9e");
  EXPECT_EQ(ToUtf8(ReadHtml("<meta charset=windows-1251>\xcf", western1252).Text()), "\u041f");
  const auto keep = [](TdxHtmlDocumentImporterOptions& AOptions) {
    AOptions.SetReplaceSpaceWithNonBreakingSpaceInsidePre(true);
  };
  EXPECT_EQ(ToUtf8(ReadHtml("<pre>a b</pre> c d", keep).Text()), "a\u00a0b\r\nc d");
  EXPECT_EQ(TextOf("<pre>a b</pre>"), "a b");
}

} // namespace
} // namespace zendrel::test
