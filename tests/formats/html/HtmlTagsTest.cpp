// The tag classes of the HTML reader read end to end: links and bookmarks,
// lists, the base address.
#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <thread>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/Paragraph.h"
#include "engine/numbering/ListLevel.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/UriOfficeImage.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tasks/BackgroundTaskController.h"
#include "engine/units/UnitConverter.h"
#include "engine/uri/UriStreamService.h"
#include "formats/ReaderWarnings.h"
#include "formats/TablesImportHelper.h"
#include "platform/core/ReaderLimits.h"
#include "platform/drawing/Imaging.h"
#include "platform/text/Base64.h"
#include "platform/threads/TaskDispatcher.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/formats/html/HtmlReadSupport.h"
#include "tests/support/LoopbackHttpServer.h"

namespace zendrel::test {
namespace {

std::string RunsText(const TdxPieceTable& APieceTable, int32_t AFirst, int32_t ALast) {
  String result;
  for (int32_t i = AFirst; i <= ALast; ++i)
    result += APieceTable.GetRunText(i);
  return ToUtf8(result);
}

std::string FieldCode(const TReadDocument& ADocument, int32_t AIndex) {
  TdxField* field = ADocument.Main().Fields()->GetItem(AIndex);
  return RunsText(ADocument.Main(), field->Code().Start() + 1, field->Code().End() - 1);
}

std::string FieldResult(const TReadDocument& ADocument, int32_t AIndex) {
  TdxField* field = ADocument.Main().Fields()->GetItem(AIndex);
  return RunsText(ADocument.Main(), field->Result().Start(), field->Result().End() - 1);
}

// "name start length" of every bookmark.
std::vector<std::string> Bookmarks(const TReadDocument& ADocument) {
  std::vector<std::string> result;
  const TdxBookmarkCollection& bookmarks = *ADocument.Main().Bookmarks();
  for (int32_t i = 0; i < bookmarks.Count(); ++i)
    result.push_back(ToUtf8(bookmarks.Item(i)->Name()) + " " +
                     std::to_string(bookmarks.Item(i)->Start()) + " " +
                     std::to_string(bookmarks.Item(i)->Length()));
  return result;
}

TEST(HtmlAnchorTest, AnAddressIsAHyperlinkFieldInTheHyperlinkStyle) {
  const TReadDocument doc = ReadHtml("a <a href=\"page.htm#sec\" title=tip>x</a> b");
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(doc.Main().Fields()->Count(), 1);
  EXPECT_EQ(FieldCode(doc, 0), "HYPERLINK \"page.htm\" \\l \"sec\" \\o \"tip\"");
  EXPECT_EQ(FieldResult(doc, 0), "x");
  const int32_t style = doc.Model->CharacterStyles()->GetStyleIndexByName(
      TdxCharacterStyleCollection::HyperlinkStyleName);
  EXPECT_EQ(doc.RunWith(u"x")->CharacterStyleIndex(), style);
  EXPECT_EQ(doc.Character(u"x").FontUnderlineType(), TdxRichEditUnderlineType::Single);
  EXPECT_NE(doc.RunWith(u"b")->CharacterStyleIndex(), style);

  // What follows the link, its paragraph's mark too, is out of its style.
  const TReadDocument marked = ReadHtml("<p>a <a href=x.htm>l</a></p><p>b</p>");
  for (int32_t i = 0; i < marked.Main().Runs()->Count(); ++i)
    if (marked.Main().GetRunText(i) == u"\r")
      EXPECT_EQ(marked.Main().Runs()->GetItem(i)->MergedCharacterFormatting()->FontUnderlineType(),
                TdxRichEditUnderlineType::None)
          << i;

  const TReadDocument local = ReadHtml("<a href='#top'>up</a>");
  ASSERT_EQ(local.Main().Fields()->Count(), 1);
  EXPECT_EQ(FieldCode(local, 0), "HYPERLINK \\l \"top\"");
  // Regression: "#" alone, the page's top, made no link but took the
  // link's style, which a save then lost.
  const TReadDocument top = ReadHtml("<a href='#'>top</a>");
  ASSERT_EQ(top.Main().Fields()->Count(), 1);
  EXPECT_EQ(FieldCode(top, 0), "HYPERLINK \\l \"_top\"");

  // The loaded field is a live hyperlink, with its address and anchor.
  TdxField* field = doc.Main().Fields()->GetItem(0);
  ASSERT_TRUE(doc.Main().IsHyperlinkField(field));
  EXPECT_EQ(ToUtf8(doc.Main().GetHyperlinkInfo(field)->NavigateUri()), "page.htm");
  EXPECT_EQ(ToUtf8(doc.Main().GetHyperlinkInfo(field)->Anchor()), "sec");
  EXPECT_EQ(ToUtf8(doc.Main().GetHyperlinkInfo(field)->ToolTip()), "tip");
}

// Fault: an address's references were taken as written, so a written
// "&amp;" came back doubled. They read as a browser reads them.
TEST(HtmlAnchorTest, AnAddressReadsItsReferencesAsABrowserDoes) {
  const struct {
    const char* Href;
    const char* Uri;
  } cases[] = {
      {"?a=1&amp;b=2", "?a=1&b=2"},
      {"?id=1&nbsp;=2", "?id=1\u00a0=2"},
      {"?id=1&nbsp=2", "?id=1&nbsp=2"},
      {"a&b", "a&b"},
      {"mailto:&quot;u@h&quot;", "mailto:%22u@h%22"},
  };
  for (const auto& one : cases) {
    const TReadDocument doc = ReadHtml(std::string("<a href='") + one.Href + "'>x</a>");
    ASSERT_EQ(doc.Main().Fields()->Count(), 1) << one.Href;
    TdxField* field = doc.Main().Fields()->GetItem(0);
    EXPECT_EQ(ToUtf8(doc.Main().GetHyperlinkInfo(field)->NavigateUri()), one.Uri) << one.Href;
  }
}

// An Office paragraph holding a no-break space keeps its empty paragraph
// empty, takes nothing of a plain paragraph's spacing and splits no text.
TEST(HtmlAnchorTest, OfficeParagraphsMarkEmptyParagraphs) {
  const std::string root = "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"><body>";
  const TReadDocument empty =
      ReadHtml(root + "<p>a</p><p style='margin:0pt'><span><o:p>&nbsp;</o:p></span></p><p>b</p>");
  ASSERT_EQ(empty.Error, u"");
  EXPECT_EQ(ToUtf8(empty.Text()), "a\r\n\r\nb");
  EXPECT_EQ(empty.Main().Paragraphs()->GetItem(1)->SpacingBefore(), 0);
  EXPECT_EQ(empty.Main().Paragraphs()->GetItem(1)->SpacingAfter(), 0);
  const TReadDocument inText = ReadHtml(root + "<p>a<o:p></o:p></p><p>b<o:p>&nbsp;</o:p></p>");
  EXPECT_EQ(ToUtf8(inText.Text()), "a\r\nb");
}

TEST(HtmlAnchorTest, CssColoursTheLinkOverItsStyle) {
  const TReadDocument doc = ReadHtml("<a href=x.htm style='color:green'>g</a>");
  EXPECT_EQ(doc.Character(u"g").ForeColor(), TdxTagBase::GetColorValue(u"green"));
  EXPECT_EQ(doc.Character(u"g").FontUnderlineType(), TdxRichEditUnderlineType::Single);
  // Regression: "none" was no underline of its own, so the style's showed.
  const TReadDocument plain = ReadHtml("<a href=x.htm style='text-decoration:none'>p</a> <span "
                                       "style='text-decoration:none'><a href=y.htm>u</a></span>");
  EXPECT_EQ(plain.Character(u"p").FontUnderlineType(), TdxRichEditUnderlineType::None);
  EXPECT_EQ(plain.Character(u"u").FontUnderlineType(), TdxRichEditUnderlineType::Single)
      << "a link's own line, whatever the text around it";
}

TEST(HtmlAnchorTest, ALinkWithoutContentLeavesNothing) {
  const TReadDocument doc = ReadHtml("a<a href=x.htm></a>b");
  EXPECT_EQ(doc.Main().Fields()->Count(), 0);
  EXPECT_EQ(ToUtf8(doc.Text()), "ab");
  EXPECT_EQ(doc.RunWith(u"b")->CharacterStyleIndex(), 0);
}

TEST(HtmlAnchorTest, ASecondAnchorEndsTheFirstBeforeItsText) {
  const TReadDocument doc = ReadHtml("<a href=one.htm>1<a href=two.htm>2</a></a>");
  ASSERT_EQ(doc.Main().Fields()->Count(), 2);
  EXPECT_EQ(FieldResult(doc, 0), "1");
  EXPECT_EQ(FieldResult(doc, 1), "2");
  EXPECT_EQ(doc.Main().Fields()->GetItem(1)->Parent(), nullptr);
}

TEST(HtmlAnchorTest, NamesAndIdsAreBookmarks) {
  EXPECT_EQ(Bookmarks(ReadHtml("x<a name=top></a>y")), std::vector<std::string>{"top 1 0"});
  EXPECT_EQ(Bookmarks(ReadHtml("x<a name=sec>yz</a>")), std::vector<std::string>{"sec 1 2"});
  EXPECT_EQ(Bookmarks(ReadHtml("x<a id=\"top\"/>y")), std::vector<std::string>{"TOP 1 0"});
  EXPECT_EQ(Bookmarks(ReadHtml("x<a name=\"top\"/>y")), std::vector<std::string>{});
  // The first of a name wins; a link may be a bookmark too.
  const TReadDocument both = ReadHtml("<a name=b href=x.htm>t</a><a name=b>u</a>");
  EXPECT_EQ(Bookmarks(both).size(), 1u);
  EXPECT_EQ(both.Main().Fields()->Count(), 1);
}

TEST(HtmlAnchorTest, AnAnchorOpenAtTheEndClosesWithTheDocument) {
  const TReadDocument doc = ReadHtml("<a name=n href=x.htm>open");
  ASSERT_EQ(doc.Main().Fields()->Count(), 1);
  EXPECT_EQ(FieldResult(doc, 0), "open");
  EXPECT_EQ(Bookmarks(doc).size(), 1u);
}

TEST(HtmlAnchorTest, WithoutHyperlinksTheTextStaysPlain) {
  const TReadDocument doc = ReadHtml("<a href=x.htm>t</a>", nullptr, [](TdxDocumentModel& AModel) {
    AModel.DocumentCapabilities()->SetHyperlinks(TdxDocumentCapability::Disabled);
  });
  EXPECT_EQ(doc.Main().Fields()->Count(), 0);
  EXPECT_EQ(ToUtf8(doc.Text()), "t");
}

// "list:level:number text" per paragraph ("-" outside lists), and the
// level's bullet font where the number is a bullet.
std::vector<std::string> ListParagraphs(const TReadDocument& ADocument) {
  std::vector<std::string> result;
  TdxPieceTable& main = ADocument.Main();
  for (int32_t i = 0; i < main.Paragraphs()->Count(); ++i) {
    TdxSimpleParagraph* paragraph = main.Paragraphs()->GetItem(i);
    String text = main.GetPlainText(TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
                                        &main, paragraph->LogPosition()),
                                    TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
                                        &main, paragraph->LogPosition() + paragraph->Length() - 1));
    std::string line;
    // The plain text shows the number first.
    const String number = paragraph->GetNumberingListText();
    if (!number.empty() && text.starts_with(number))
      text.erase(0, number.size());
    if (paragraph->NumberingListIndex() < 0) {
      line = "-";
    } else {
      line = std::to_string(paragraph->NumberingListIndex()) + ":" +
             std::to_string(paragraph->GetListLevelIndex()) + ":" + ToUtf8(number);
      IdxListLevel* level = static_cast<TdxParagraph*>(paragraph)->GetListLevel();
      if (level->BulletLevel())
        line += "(" + ToUtf8(level->CharacterProperties()->FontName()) + ")";
    }
    result.push_back(line + " " + ToUtf8(text));
  }
  return result;
}

using Lines = std::vector<std::string>;

struct TListCase {
  const char* Html;
  Lines Paragraphs;
};

class HtmlListTest : public ::testing::TestWithParam<TListCase> {};

TEST_P(HtmlListTest, ItemsJoinTheirListAtTheirLevel) {
  const TReadDocument doc = ReadHtml(GetParam().Html);
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(ListParagraphs(doc), GetParam().Paragraphs) << GetParam().Html;
}

INSTANTIATE_TEST_SUITE_P(
    Html, HtmlListTest,
    ::testing::Values(
        TListCase{"<ol><li>a<li>b</ol>", {"0:0:1. a", "0:0:2. b"}},
        TListCase{"<ol type=a start=3><li>a<li>b</ol>", {"0:0:c. a", "0:0:d. b"}},
        TListCase{"<ol start=x><li>a</ol>", {"0:0:1. a"}},
        // Negative starts and values are no starts.
        TListCase{"<ol start=-1><li value=-3>a</ol>", {"0:0:1. a"}},
        TListCase{"<ol><li>a<li value=7>b</ol>", {"0:0:1. a", "1:0:7. b"}},
        TListCase{"<ul><li>a<ul><li>b<ul><li>c</ul></ul></ul>",
                  {"0:0:·(Symbol) a", "0:1:o(Courier New) b", "0:2:§(Wingdings) c"}},
        TListCase{"<ul type=square><li>x</ul>", {"0:0:·(Symbol) x"}},
        TListCase{"<ul><li type=square>x</ul>", {"0:0:§(Wingdings) x"}},
        TListCase{"<li>x</li>", {"- •  x"}},
        TListCase{"<ol><li>a</ol><ol><li>b</ol>", {"0:0:1. a", "1:0:1. b"}},
        TListCase{"<ol><li></li><li>b</ol>", {"0:0:1. ", "0:0:2. b"}},
        // "<li/>" made no item: the slash means nothing, as in a browser.
        TListCase{"<ol><li/>a<li/>b</ol>after", {"0:0:1. a", "0:0:2. b", "- after"}},
        TListCase{"<ol><p/><li/><p/><li/></ol>", {"0:0:1. ", "0:0:2. "}},
        TListCase{"<ol><li>  a</li>\n <li> b</li></ol>after", {"0:0:1. a", "0:0:2. b", "- after"}},
        // Fault: a term and its definition ran together as one word.
        TListCase{"<dl><dt>a<dd>b</dl>", {"- a", "- b"}},
        TListCase{"x<dl><dt>a</dt></dl><dl><dt>b</dt></dl>y", {"- x", "- a", "- b", "- y"}},
        TListCase{"<ul><dt><b>a</b></dt><dt>b</dt></ul>", {"- a", "- b"}},
        // A block first in an item was an empty item before its own.
        TListCase{"<ol><li><p>a</p></li><li><p>b</p><p>c</p></li></ol>",
                  {"0:0:1. a", "0:0:2. b", "- c"}},
        TListCase{"<ul><li><ul><li>a<li>b</ul><li>c</ul>",
                  {"0:1:o(Courier New) a", "0:1:o(Courier New) b", "0:0:·(Symbol) c"}},
        // Paragraphs after an item's first continue it without a number.
        TListCase{"<ol><li>a<p>b</p></li><li><table><tr><td>t</table></ol>",
                  {"0:0:1. a", "- b", "0:0:2. ", "- t", "- "}},
        // A space after an inline element of an item was lost.
        TListCase{"<ul><li><kbd>is</kbd> must</ul>", {"0:0:·(Symbol) is must"}},
        // A numbered list inside a bulleted one was shown with bullets.
        TListCase{"<ul><li>a<ol><li>b<li>c</ol><li>d</ul>",
                  {"0:0:·(Symbol) a", "0:1:1. b", "0:1:2. c", "0:0:·(Symbol) d"}},
        // An item's own type sets a level no paragraph shows yet; a
        // level already shown keeps its values and the item starts
        // a list of its own.
        TListCase{"<ol><li>a<ol><li style='list-style-type:lower-roman'>b</ol>"
                  "<li>c</ol>",
                  {"0:0:1. a", "0:1:i. b", "0:0:2. c"}},
        TListCase{"<ol><li>a<li style='list-style-type:lower-roman'>b</ol>",
                  {"0:0:1. a", "1:0:i. b"}}));

// Fault: a nested list's start or kind changed the numbers of the items of
// its level before it, and the list of an item that restarted a level shown
// before counted the other levels anew. The items after a start go on from
// it, and the other levels go on counting: the items of one list element
// stay in one list.
INSTANTIATE_TEST_SUITE_P(
    Restarted, HtmlListTest,
    ::testing::Values(
        TListCase{"<ol><li>a<ol><li>x</ol><li>b<ol start=3><li>y<li>z</ol><li>c</ol>",
                  {"0:0:1. a", "0:1:1. x", "0:0:2. b", "1:1:3. y", "1:1:4. z", "0:0:3. c"}},
        TListCase{"<ol><li>a<li>b<ol><li>x<li value=4>w<li>v</ol><li>c</ol>",
                  {"0:0:1. a", "0:0:2. b", "0:1:1. x", "1:1:4. w", "1:1:5. v", "0:0:3. c"}},
        TListCase{"<ol><li>a<ol><li>x</ol><li>b<ol type=a><li>y<li>z</ol><li>c</ol>",
                  {"0:0:1. a", "0:1:1. x", "0:0:2. b", "1:1:a. y", "1:1:b. z", "0:0:3. c"}},
        TListCase{"<ol><li>a<ol><li>x</ol><li>b<ul><li>y</ul><li>c</ol>",
                  {"0:0:1. a", "0:1:1. x", "0:0:2. b", "1:1:o(Courier New) y", "0:0:3. c"}},
        // A list without a start counts from 1, not from another's.
        TListCase{"<ol><li>a<ol start=3><li>x</ol><li>b<ol><li>y<li>z</ol></ol>",
                  {"0:0:1. a", "0:1:3. x", "0:0:2. b", "1:1:1. y", "1:1:2. z"}},
        // An item's value stands over its list's start.
        TListCase{"<ol start=9><li value=8>a<li>b</ol>", {"0:0:8. a", "0:0:9. b"}},
        TListCase{"<ol><li>a<ol start=5><li>x<li value=2>y<li>z</ol><li>b</ol>",
                  {"0:0:1. a", "0:1:5. x", "1:1:2. y", "1:1:3. z", "0:0:2. b"}},
        // A start the level has already is no restart.
        TListCase{"<ol start=5><li>a<ol start=2><li>x</ol><li>b<ol start=2><li>y</ol><li>c</ol>",
                  {"0:0:5. a", "0:1:2. x", "0:0:6. b", "0:1:2. y", "0:0:7. c"}}));

TEST(HtmlListTest, WithoutMultiLevelNumberingEveryItemIsOnLevelZero) {
  const TReadDocument doc =
      ReadHtml("<ol><li>a<ol><li>b</ol></ol>", nullptr, [](TdxDocumentModel& AModel) {
        AModel.DocumentCapabilities()->Numbering()->SetMultiLevel(TdxDocumentCapability::Disabled);
      });
  for (const std::string& line : ListParagraphs(doc))
    EXPECT_EQ(line.substr(1, 3), ":0:") << line;
}

TEST(HtmlListTest, DeepListsStayWithinTheLevelsAndTheTagStack) {
  // Five times the tag stack's cap: the later lists open and close items
  // as the stack frees.
  std::string html;
  for (int i = 0; i < 5000; ++i)
    html += "<ul><li>x";
  const TReadDocument doc = ReadHtml(html);
  ASSERT_EQ(doc.Error, u"");
  TdxPieceTable& main = doc.Main();
  ASSERT_GT(main.Paragraphs()->Count(), 1000);
  for (int32_t i = 0; i < main.Paragraphs()->Count(); ++i)
    ASSERT_LE(main.Paragraphs()->GetItem(i)->GetListLevelIndex(), 8);
}

TEST(HtmlAnchorTest, NoscriptTextArrivesScriptTextNever) {
  EXPECT_EQ(ToUtf8(ReadHtml("a<noscript>b</noscript><script>c</script>d").Text()), "abd");
}

} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

std::string ParagraphsText(const TReadDocument& ADocument, int32_t AFirst, int32_t ALast) {
  TdxPieceTable& main = ADocument.Main();
  if (AFirst < 0 || ALast < AFirst)
    return "?";
  TdxSimpleParagraph* last = main.Paragraphs()->GetItem(ALast);
  String text = main.GetPlainText(TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
                                      &main, main.Paragraphs()->GetItem(AFirst)->LogPosition()),
                                  TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
                                      &main, last->LogPosition() + last->Length() - 1));
  std::replace(text.begin(), text.end(), u'\r', u'/');
  text.erase(std::remove(text.begin(), text.end(), u'\n'), text.end());
  return ToUtf8(text);
}

// Each table as "[a|b][c]", a cell's text with "/" between its paragraphs,
// "+N" for a column span, "^" for a merge's start and "v" for a covered
// cell; nested tables with ">" before them.
std::vector<std::string> TablesOf(const TReadDocument& ADocument) {
  std::vector<std::string> result;
  const TdxTableCollection& tables = *ADocument.Main().Tables();
  for (int32_t t = 0; t < tables.Count(); ++t) {
    const TdxTable* table = tables[t];
    std::string line = table->ParentCell() ? ">" : "";
    for (int32_t r = 0; r < table->Rows().Count(); ++r) {
      line += "[";
      const auto& cells = table->Rows()[r]->Cells();
      for (int32_t c = 0; c < cells.Count(); ++c) {
        const TdxTableCell* cell = cells[c];
        if (c > 0)
          line += "|";
        if (cell->VerticalMerging() == TdxMergingState::Continue)
          line += "v";
        else
          line += ParagraphsText(ADocument, cell->StartParagraphIndex(), cell->EndParagraphIndex());
        if (cell->VerticalMerging() == TdxMergingState::Restart)
          line += "^";
        if (cell->ColumnSpan() > 1)
          line += "+" + std::to_string(cell->ColumnSpan());
      }
      line += "]";
    }
    result.push_back(line);
  }
  return result;
}

struct TTableCase {
  const char* Html;
  Lines Tables;
  const char* Text;
};

class HtmlTableTest : public ::testing::TestWithParam<TTableCase> {};

TEST_P(HtmlTableTest, BuildsTheTables) {
  const TReadDocument doc = ReadHtml(GetParam().Html);
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(TablesOf(doc), GetParam().Tables) << GetParam().Html;
  if (GetParam().Text)
    EXPECT_EQ(ParagraphsText(doc, 0, doc.ParagraphCount() - 1), GetParam().Text) << GetParam().Html;
}

INSTANTIATE_TEST_SUITE_P(
    Html, HtmlTableTest,
    ::testing::Values(
        TTableCase{
            "<table><tr><td>a<td>b<tr><td>c<td>d</table>after", {"[a|b][c|d]"}, "a/b/c/d/after"},
        TTableCase{"before<table><tr><td><p>a</p><p>b</p></td><td></td></tr></table>",
                   {"[a/b|]"},
                   "before/a/b//"},
        TTableCase{"<table><tr><td rowspan=3>a<td>b<tr><td>c<tr><td>d</table>",
                   {"[a^|b][v|c][v|d]"},
                   nullptr},
        TTableCase{"<table><tr><td colspan=2>a<tr><td>b<td>c</table>", {"[a+2][b|c]"}, nullptr},
        TTableCase{"<table><tr><td colspan=0>a<td colspan=1>b</table>", {"[a|b]"}, nullptr},
        // A table right in a table: the corrector ends the outer one first.
        TTableCase{"<table><table><tr><td>a</table></table>", {"[]", "[a]"}, nullptr},
        TTableCase{
            "<table><tr><td>a<table><tr><td>b</table></td></table>", {"[a/b/]", ">[b]"}, nullptr},
        TTableCase{
            "<table><caption>c</caption><tr><td>a<td>b<td>d</table>", {"[c+3][a|b|d]"}, nullptr},
        // Touching tables stay two.
        TTableCase{"<table><tr><td>a</table><table><tr><td>b</table>", {"[a]", "[b]"}, nullptr},
        TTableCase{"<table><tr><td>a<tr><td>b<td>c<td>d</table>x", {"[a][b|c|d]"}, nullptr},
        // Text in a row outside its cells lands in a cell of that row when
        // the row has none yet, also when the document ends inside it.
        TTableCase{"<table><tr>abc</tr></table>", {"[abc]"}, "abc/"},
        TTableCase{"<table><tr height=40>t</tr><tr><td>a</table>", {"[t][a]"}, "t/a/"},
        TTableCase{"<table><tr><br>b</tr></table>x", {"[\vb]"}, "\vb/x"},
        TTableCase{"<table><tr>abc", {"[abc]"}, "abc/"}));

// Fault: a row made only of the cells that merges above it cover stayed, an
// empty row, and spans no column grid needs stayed as read.
INSTANTIATE_TEST_SUITE_P(
    Repaired, HtmlTableTest,
    ::testing::Values(
        TTableCase{"<table><tr><td rowspan=2>a<td rowspan=2>b<tr><tr><td>c<td>d</table>x",
                   {"[a|b][c|d]"},
                   "a/b/c/d/x"},
        TTableCase{"<table><tr><td colspan=2>a<td colspan=2>b<tr><td colspan=2>c<td colspan=2>d"
                   "</table>x",
                   {"[a|b][c|d]"},
                   "a/b/c/d/x"},
        // Inside a cell: the text after the inner table stays in the cell.
        TTableCase{"<table><tr><td><table><tr><td rowspan=2>a<tr></table>y<td>z</table>x",
                   {"[a/y|z]", ">[a]"},
                   "a/y/z/x"}));

// Fault: a cell without a border on the table's edge hid the table's border
// there.
TEST(HtmlTableTest, ACellWithoutBordersShowsTheTablesEdge) {
  const TReadDocument doc =
      ReadHtml("<table border=1 cellspacing=0><tr><td style='border:none'>a<td>b<tr><td>c"
               "<td style='border:none'>d</table>"
               "<p><table border=1 cellspacing=2><tr><td style='border:none'>e</table>");
  ASSERT_EQ(doc.Main().Tables()->Count(), 2);
  const TdxTable* table = (*doc.Main().Tables())[0];
  const auto borders = [&](const TdxTable* ATable, int32_t ARow, int32_t ACell) {
    const TdxTableCellBorders& sides =
        *ATable->Rows()[ARow]->Cells()[ACell]->Properties()->Borders();
    std::string result;
    result += sides.UseLeftBorder() ? "L" : "-";
    result += sides.UseTopBorder() ? "T" : "-";
    result += sides.UseRightBorder() ? "R" : "-";
    result += sides.UseBottomBorder() ? "B" : "-";
    return result;
  };
  // Only the sides between cells keep the cell's "none".
  EXPECT_EQ(borders(table, 0, 0), "--RB");
  EXPECT_EQ(borders(table, 1, 1), "LT--");
  EXPECT_EQ(borders(table, 0, 1), "----");
  // With space between the cells every cell has its own edge.
  EXPECT_EQ(borders((*doc.Main().Tables())[1], 0, 0), "LTRB");
}

// Fault: the paragraph that keeps two touching tables apart took the
// values of the text around them and showed as an empty line.
TEST(HtmlTableTest, TheParagraphBetweenTouchingTablesIsHiddenAndPlain) {
  const TReadDocument doc = ReadHtml("<div style='line-height:2;font-size:20pt'>"
                                     "<table><tr><td>a</table><table><tr><td>b</table></div>");
  ASSERT_EQ(doc.Main().Tables()->Count(), 2);
  ASSERT_EQ(ParagraphsText(doc, 0, doc.ParagraphCount() - 1), "a//b/");
  TdxSimpleParagraph* between = doc.Paragraph(1);
  TdxTextRunBase* mark = doc.Run(between->LastRunIndex());
  EXPECT_TRUE(mark->MergedCharacterFormatting()->Hidden());
  EXPECT_EQ(mark->MergedCharacterFormatting()->DoubleFontSize(), 24);
  EXPECT_EQ(doc.ParagraphValues(1)->Info()->LineSpacingType(),
            TdxRichEditParagraphLineSpacing::Single);
  EXPECT_FALSE(between->IsInNonStyleList());
  // The tables' own text keeps the values around it.
  EXPECT_EQ(doc.ParagraphValues(0)->Info()->LineSpacingType(),
            TdxRichEditParagraphLineSpacing::Double);
}

TEST(HtmlTableTest, CellValuesComeFromTheCellTheRowAndTheTable) {
  const TReadDocument doc =
      ReadHtml("<table bgcolor=red><tr bgcolor=blue><td>r<td bgcolor=green>g</tr><tr><td>t<th "
               "align=left>h</table>");
  ASSERT_EQ(doc.Main().Tables()->Count(), 1);
  const TdxTable* table = (*doc.Main().Tables())[0];
  const auto cell = [&](int32_t ARow, int32_t ACell) {
    return table->Rows()[ARow]->Cells()[ACell]->Properties();
  };
  EXPECT_EQ(cell(0, 0)->BackgroundColor(), TdxTagBase::GetColorValue(u"blue"));
  EXPECT_EQ(cell(0, 1)->BackgroundColor(), TdxTagBase::GetColorValue(u"green"));
  EXPECT_EQ(cell(1, 0)->BackgroundColor(), TdxTagBase::GetColorValue(u"red"));
  EXPECT_EQ(cell(0, 0)->VerticalAlignment(), TdxVerticalAlignment::Center);
  EXPECT_TRUE(doc.Character(u"h").FontBold());
  const int32_t header = table->Rows()[1]->Cells()[1]->StartParagraphIndex();
  EXPECT_EQ(doc.ParagraphValues(header)->Info()->Alignment(),
            TdxRichEditParagraphAlignment::Center);
}

TEST(HtmlTableTest, TableValuesFromTheTextAroundAndTheOptions) {
  const TReadDocument doc = ReadHtml("<center><table><tr height=30 height=20><td>a</table></center>"
                                     "<table><tr><td height=50%>b</table>");
  ASSERT_EQ(doc.Main().Tables()->Count(), 2);
  const TdxTable* centred = (*doc.Main().Tables())[0];
  EXPECT_EQ(centred->TableProperties()->TableAlignment(), TdxRichEditTableRowAlignment::Center);
  EXPECT_EQ(centred->TableProperties()->CellSpacing()->Value(),
            doc.Model->UnitConverter()->TwipsToModelUnits(15));
  EXPECT_EQ(centred->Rows()[0]->Properties()->Height()->Value(),
            doc.Model->UnitConverter()->PointsToModelUnits(23)); // 30 px
  const TdxTable* second = (*doc.Main().Tables())[1];
  EXPECT_EQ(second->Rows()[0]->Properties()->Height()->Value(),
            doc.Model->UnitConverter()->PointsToModelUnits(50));
  // The options' spacing and margin, in twips, for a table that sets none.
  const TReadDocument spaced =
      ReadHtml("<table><tr><td>a</table>", [](TdxHtmlDocumentImporterOptions& AOptions) {
        AOptions.SetDefaultTableCellSpacing(60);
        AOptions.SetDefaultTableCellMargin(45);
      });
  ASSERT_EQ(spaced.Main().Tables()->Count(), 1);
  const TdxTableProperties* properties = (*spaced.Main().Tables())[0]->TableProperties();
  TdxDocumentModelUnitConverter* units = spaced.Model->UnitConverter();
  EXPECT_EQ(properties->CellSpacing()->Value(), units->TwipsToModelUnits(60));
  EXPECT_EQ(properties->CellMargins()->Left()->Value(), units->TwipsToModelUnits(45));
  EXPECT_EQ(properties->CellMargins()->Top()->Value(), units->TwipsToModelUnits(45));
}

TEST(HtmlTableTest, CssSetsCellsAndTheTable) {
  const TReadDocument doc =
      ReadHtml("<style>td.t {vertical-align: top}</style><table border=1 style='width:100pt'><tr>"
               "<td style='background-color:green; border:none'>a<td class=t>b</table>");
  ASSERT_EQ(doc.Main().Tables()->Count(), 1);
  const TdxTable* table = (*doc.Main().Tables())[0];
  const TdxTableCellProperties* first = table->Rows()[0]->Cells()[0]->Properties();
  EXPECT_EQ(first->BackgroundColor(), TdxTagBase::GetColorValue(u"green"));
  EXPECT_EQ(table->Rows()[0]->Cells()[1]->Properties()->VerticalAlignment(),
            TdxVerticalAlignment::Top);
  // The table's own border stays when a cell has none.
  EXPECT_EQ(table->TableProperties()->Borders()->TopBorder()->Style(), TdxBorderLineStyle::Single);
  EXPECT_EQ(table->TableProperties()->PreferredWidth()->Type(), TdxWidthUnitType::ModelUnits);
}

// A CSS width in any unit: the root text is 20 points, the body's 10, so
// that em, ex and rem each give a width of their own; relative ones drop to
// whole points.
struct TCssWidthCase {
  const char* Width;
  TdxWidthUnitType Type;
  int32_t Points; // fiftieths of a percent for a percentage
};
const TCssWidthCase CssWidthCases[] = {
    {"36pt", TdxWidthUnitType::ModelUnits, 36},
    {"48px", TdxWidthUnitType::ModelUnits, 36},
    {"2.5em", TdxWidthUnitType::ModelUnits, 25},
    {"2.55em", TdxWidthUnitType::ModelUnits, 25},
    {"3ex", TdxWidthUnitType::ModelUnits, 15},
    {"1.5rem", TdxWidthUnitType::ModelUnits, 30},
    {"50%", TdxWidthUnitType::FiftiethsOfPercent, 2500},
};

std::string InSizedText(const std::string& ABody) {
  return "<html style='font-size:20pt'><body style='font-size:10pt'>" + ABody + "</body></html>";
}

int32_t CaseValue(const TReadDocument& ADocument, const TCssWidthCase& ACase) {
  return ACase.Type == TdxWidthUnitType::ModelUnits
             ? ADocument.Model->UnitConverter()->PointsToModelUnits(ACase.Points)
             : ACase.Points;
}

// Fault: a cell's CSS height and a height in em did not reach the row, a
// shorter cell after a taller one lowered it, and a row of a small height
// shrank its text to fit. A height on a row or on any of its cells is a
// least height of the row; the text keeps its size. The body's text is 10
// points.
TEST(HtmlTableTest, ARowIsAtLeastAsTallAsItsTallestCell) {
  const struct {
    const char* Html;
    int32_t Points; // the row's least height; 0 for none
  } cases[] = {
      {"<tr><td style='height:60px'>a<td>b", 45},
      {"<tr><th style='height:30pt'>a", 30},
      {"<tr><td style='height:2em'>a", 20},
      {"<tr><td class=h>a", 45},
      // A percentage of an unknown height, and a min-height, ask for none.
      {"<tr><td style='height:50%'>a", 0},
      {"<tr><td style='min-height:40px'>a", 0},
      {"<tr><td height=40>a<td height=80>b", 60},
      {"<tr><td height=80>a<td height=40>b", 60},
      {"<tr><td height=80 style='height:20px'>a", 15},
      {"<tr height=40><td height=20>a", 30},
      {"<tr height=20><td height=40>a", 30},
      {"<tr style='height:2em'><td>a", 20},
      {"<tr style='height:0'><td>a<td>b", 0},
      {"<tr height=2><td>a<td>b", 2},
      {"<tr style='height:4px'><td>a", 3},
      // The table's height is no height of each row.
      {"<tr><td>a", 0},
  };
  for (const auto& test : cases) {
    for (const char* table : {"<table>", "<table height=300 style='height:300px'>"}) {
      const TReadDocument doc = ReadHtml(InSizedText(
          std::string("<style>.h {height:60px}</style>") + table + test.Html + "</table>"));
      ASSERT_EQ(doc.Main().Tables()->Count(), 1) << test.Html;
      const TdxRowHeight* height = (*doc.Main().Tables())[0]->Rows()[0]->Properties()->Height();
      EXPECT_NE(height->Type(), TdxHeightUnitType::Exact) << test.Html;
      EXPECT_EQ(height->Value(), doc.Model->UnitConverter()->PointsToModelUnits(test.Points))
          << table << test.Html;
      if (test.Points > 0)
        EXPECT_EQ(height->Type(), TdxHeightUnitType::Minimum) << test.Html;
      EXPECT_EQ(doc.Character(u"a").DoubleFontSize(), 20) << test.Html;
      if (std::string_view(test.Html).find('b') != std::string_view::npos)
        EXPECT_EQ(doc.Character(u"b").DoubleFontSize(), 20) << test.Html;
    }
  }
}

// Fault: the height of a cell spanning rows went to its first row alone,
// so the rows together stood taller than the cell asked. The rows it spans
// share it: each takes an equal part of what their own heights lack.
TEST(HtmlTableTest, RowsACellSpansShareItsHeight) {
  const struct {
    const char* Html;
    std::vector<int32_t> Points; // each row's least height
  } cases[] = {
      {"<tr><td>a<td rowspan=2 height=200>x<tr><td>b<tr><td>c<td>d", {75, 75, 0}},
      {"<tr><td rowspan=3 style='height:120px'>x<td>a<tr><td>b<tr><td>c", {30, 30, 30}},
      // Rows tall enough already take nothing; the rest is shared.
      {"<tr><td>a<td rowspan=2 height=40>x<tr><td>b<td height=80>y", {0, 60}},
      {"<tr height=40><td>a<td rowspan=2 height=200>x<tr><td>b", {90, 60}},
      // A span reaching past the last row covers the rows there are.
      {"<tr><td>a<td rowspan=4 height=80>x<tr><td>b", {30, 30}},
  };
  for (const auto& test : cases) {
    const TReadDocument doc = ReadHtml(std::string("<table>") + test.Html + "</table>");
    ASSERT_EQ(doc.Main().Tables()->Count(), 1) << test.Html;
    const TdxTable* table = (*doc.Main().Tables())[0];
    std::vector<int32_t> points;
    for (int32_t r = 0; r < table->Rows().Count(); ++r)
      points.push_back(
          static_cast<int32_t>(std::lround(doc.Model->UnitConverter()->ModelUnitsToPointsF(
              static_cast<float>(table->Rows()[r]->Properties()->Height()->Value())))));
    EXPECT_EQ(points, test.Points) << test.Html;
  }
}

// Fault: a cell took no CSS width at all, and a table none in em, ex, rem
// or percent.
TEST(HtmlTableTest, CssWidthsInEveryUnitReachTheCellAndTheTable) {
  for (const TCssWidthCase& test : CssWidthCases) {
    const std::string width = test.Width;
    const TReadDocument doc = ReadHtml(
        InSizedText("<style>td.w {width: " + width + "}</style><table style='width:" + width +
                    "'><tr><td style='width:" + width + "'>a<td width=100 class=w>b</table>"));
    ASSERT_EQ(doc.Main().Tables()->Count(), 1) << width;
    const TdxTable* table = (*doc.Main().Tables())[0];
    const TdxHtmlWidthUnit expected{test.Type, CaseValue(doc, test)};
    const auto widthOf = [](const TdxWidthUnit* AWidth) {
      return TdxHtmlWidthUnit{AWidth->Type(), AWidth->Value()};
    };
    EXPECT_EQ(widthOf(table->TableProperties()->PreferredWidth()), expected) << width;
    for (int32_t cell = 0; cell < 2; ++cell)
      EXPECT_EQ(widthOf(table->Rows()[0]->Cells()[cell]->Properties()->PreferredWidth()), expected)
          << width << " cell " << cell;
  }
}

TEST(HtmlTableTest, ACellsCssWidthStandsOverItsAttributeAndIsOfItsOwnFontSize) {
  const TReadDocument doc = ReadHtml(InSizedText(
      "<style>td.p {padding: 2pt}</style><table><tr><td width=100 style='padding:2pt'>kept"
      "<td width=100 class=p>sheet<td style='font-size:20pt; width:2em'>own<td>none</table>"));
  ASSERT_EQ(doc.Main().Tables()->Count(), 1);
  const TdxTableCellCollection& cells = (*doc.Main().Tables())[0]->Rows()[0]->Cells();
  TdxDocumentModelUnitConverter* units = doc.Model->UnitConverter();
  // 100 px is 75 points.
  for (int32_t cell = 0; cell < 2; ++cell) {
    EXPECT_EQ(cells[cell]->Properties()->PreferredWidth()->Type(), TdxWidthUnitType::ModelUnits);
    EXPECT_EQ(cells[cell]->Properties()->PreferredWidth()->Value(), units->PointsToModelUnits(75));
  }
  // 2em of the cell's own 20 points, not of the 10 around it.
  EXPECT_EQ(cells[2]->Properties()->PreferredWidth()->Value(), units->PointsToModelUnits(40));
  EXPECT_EQ(cells[3]->Properties()->PreferredWidth()->Type(), TdxWidthUnitType::Auto);
}

// Fault: a cell's padding was dropped, and its text touched its borders
// (pages saved by word processors pad every cell so, "padding:0cm 5.4pt").
TEST(HtmlTableTest, ACellsPaddingIsItsMarginsOverTheTablesCellPadding) {
  const TReadDocument doc =
      ReadHtml("<style>td.s {padding: 1pt 2pt 3pt 4pt} td.late {padding-left: 6pt}</style>"
               "<table cellpadding=4><tr><td style='padding:0cm 5.4pt'>word"
               "<td style='padding-left:3pt; padding-top:2pt'>sides<td>table"
               "<td class=s>sheet<td class=s style='padding-right:9pt'>over"
               "<td style='padding:-2pt; padding-bottom:50%'>bad"
               "<td class='late s'>later</table>");
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(doc.Main().Tables()->Count(), 1);
  const TdxTable* table = (*doc.Main().Tables())[0];
  ASSERT_EQ(table->Rows()[0]->Cells().Count(), 7);
  TdxDocumentModelUnitConverter* units = doc.Model->UnitConverter();
  const auto twips = [&](int32_t ATwips) { return units->TwipsToModelUnits(ATwips); };
  // cellpadding=4 is 4 px, 3 points.
  const int32_t table4 = twips(60);
  EXPECT_EQ(table->TableProperties()->CellMargins()->Left()->Value(), table4);
  // Top, left, right, bottom as the cell lays itself out.
  const auto margins = [&](int32_t ACell) {
    const TdxTableCell* cell = table->Rows()[0]->Cells()[ACell];
    return std::vector<int32_t>{
        cell->GetActualTopMargin()->Value(), cell->GetActualLeftMargin()->Value(),
        cell->GetActualRightMargin()->Value(), cell->GetActualBottomMargin()->Value()};
  };
  using V = std::vector<int32_t>;
  EXPECT_EQ(margins(0), (V{0, twips(108), twips(108), 0}));
  EXPECT_EQ(margins(1), (V{twips(40), twips(60), table4, table4}));
  EXPECT_EQ(margins(2), (V{table4, table4, table4, table4}));
  EXPECT_EQ(margins(3), (V{twips(20), twips(80), twips(40), twips(60)}));
  // The style attribute over the sheet, side by side.
  EXPECT_EQ(margins(4), (V{twips(20), twips(80), twips(180), twips(60)}));
  // Negative and relative padding is none.
  EXPECT_EQ(margins(5), (V{table4, table4, table4, table4}));
  // The later rule over the earlier one.
  EXPECT_EQ(margins(6), (V{twips(20), twips(120), twips(40), twips(60)}));
  // The cell's own margins are in the model, in model units.
  const TdxTableCellProperties* word = table->Rows()[0]->Cells()[0]->Properties();
  EXPECT_TRUE(word->UseLeftMargin());
  EXPECT_TRUE(word->UseTopMargin());
  EXPECT_EQ(word->CellMargins()->Left()->Type(), TdxWidthUnitType::ModelUnits);
  const TdxTableCellProperties* plain = table->Rows()[0]->Cells()[2]->Properties();
  EXPECT_FALSE(plain->UseLeftMargin() || plain->UseRightMargin() || plain->UseTopMargin() ||
               plain->UseBottomMargin());
}

TEST(HtmlTableTest, HostileSpansAndSizesStayWithinTheLimits) {
  const TReadDocument doc =
      ReadHtml("<table width=1e30><tr><td colspan=2147483647 rowspan=-1>a<td rowspan=99999999>b"
               "<tr><td>c<td style='width:1e30em'>d<td style='width:1e30rem'>e"
               "<td style='width:1e30%'>f</table>");
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(doc.Main().Tables()->Count(), 1);
  const TdxTable* table = (*doc.Main().Tables())[0];
  EXPECT_LE(table->Rows()[0]->Cells()[0]->ColumnSpan(), ReaderLimits::TableSpan);
  // Relative widths saturate rather than wrap.
  for (int32_t cell = 1; cell < 4; ++cell)
    EXPECT_GT(table->Rows()[1]->Cells()[cell]->Properties()->PreferredWidth()->Value(), 0) << cell;
}

TEST(HtmlTableTest, WithoutTablesTheCellsAreParagraphs) {
  const TReadDocument doc =
      ReadHtml("<table><tr><td>a<td>b</table>", nullptr, [](TdxDocumentModel& AModel) {
        AModel.DocumentCapabilities()->SetTables(TdxDocumentCapability::Disabled);
      });
  EXPECT_EQ(doc.Main().Tables()->Count(), 0);
  EXPECT_EQ(ParagraphsText(doc, 0, doc.ParagraphCount() - 1), "a/b");
}

TEST(HtmlTableTest, ManyRowsAndDeepNesting) {
  std::string rows = "<table>";
  for (int i = 0; i < 2000; ++i)
    rows += "<tr><td>" + std::to_string(i);
  rows += "</table>end";
  const TReadDocument many = ReadHtml(rows);
  ASSERT_EQ(many.Main().Tables()->Count(), 1);
  EXPECT_EQ((*many.Main().Tables())[0]->Rows().Count(), 2000);
  std::string deep;
  for (int i = 0; i < 1000; ++i)
    deep += "<table><tr><td>x";
  const TReadDocument nested = ReadHtml(deep);
  ASSERT_EQ(nested.Error, u"");
  EXPECT_LE(nested.Main().Tables()->Count(), ReaderLimits::TableDepth);
  // Not silently: the load says so, and only of a page nested that deep.
  EXPECT_EQ(nested.Model->InternalAPI()->LoadWarning(), TablesFlattenedWarning());
  EXPECT_EQ(many.Model->InternalAPI()->LoadWarning(), u"");
}

} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

// Serves a 200 × 100 pixel PNG for every address ending in ".png", a sheet
// making paragraphs red for ".css", and
// records what it was asked for; the network is never used.
class TPictureProvider : public InterfacedObject, public IdxUriStreamProvider {
public:
  std::unique_ptr<Stream> GetStream(const String& AUri, int32_t ATimeout) override {
    Requests.push_back(ToUtf8(AUri));
    Timeouts.push_back(ATimeout);
    if (AUri.ends_with(u".css")) {
      const std::string sheet = "p { color: red }";
      return std::make_unique<MemoryStream>(std::vector<uint8_t>(sheet.begin(), sheet.end()));
    }
    if (!AUri.ends_with(u".png"))
      return nullptr;
    return std::make_unique<MemoryStream>(
        Bitmap::Create(200, 100, 0xFF00FF00)->Encode(ImageEncoding::Png));
  }
  bool IsAsyncLoadingSupported(const String&) override { return true; }
  std::vector<std::string> Requests;
  std::vector<int32_t> Timeouts;
};

TPictureProvider* Provider = nullptr;

void ServePictures(TdxDocumentModel& AModel) {
  static IntfPtr<TPictureProvider> provider;
  provider = IntfPtr<TPictureProvider>(new TPictureProvider());
  Provider = provider.Get();
  AModel.GetService<IdxUriStreamService>()->RegisterProvider(provider.Get());
}

TReadDocument ReadPictures(std::string_view AHtml,
                           void (*AConfigure)(TdxHtmlDocumentImporterOptions&) = nullptr) {
  return ReadHtml(AHtml, AConfigure, ServePictures);
}

std::vector<TdxInlinePictureRun*> InlinePictures(const TReadDocument& ADocument) {
  std::vector<TdxInlinePictureRun*> result;
  for (int32_t i = 0; i < ADocument.Main().Runs()->Count(); ++i)
    if (auto* run = dynamic_cast<TdxInlinePictureRun*>(ADocument.Main().Runs()->GetItem(i)))
      result.push_back(run);
  return result;
}

std::vector<TdxFloatingObjectAnchorRun*> FloatingPictures(const TReadDocument& ADocument) {
  std::vector<TdxFloatingObjectAnchorRun*> result;
  for (int32_t i = 0; i < ADocument.Main().Runs()->Count(); ++i)
    if (auto* run = dynamic_cast<TdxFloatingObjectAnchorRun*>(ADocument.Main().Runs()->GetItem(i)))
      result.push_back(run);
  return result;
}

TEST(HtmlImageTest, InlinePicturesAtTheirScale) {
  const TReadDocument plain = ReadPictures("a<img src=a.png>b");
  ASSERT_EQ(InlinePictures(plain).size(), 1u);
  EXPECT_FLOAT_EQ(InlinePictures(plain)[0]->ScaleX(), 100);
  EXPECT_FLOAT_EQ(InlinePictures(plain)[0]->ScaleY(), 100);
  EXPECT_TRUE(InlinePictures(plain)[0]->Image()->IsLoaded());

  const TReadDocument half = ReadPictures("<img src=a.png width=100>");
  ASSERT_EQ(InlinePictures(half).size(), 1u);
  EXPECT_NEAR(InlinePictures(half)[0]->ScaleX(), 50, 0.1);
  EXPECT_NEAR(InlinePictures(half)[0]->ScaleY(), 50, 0.1);
  // A width in percent is no size: the picture keeps its own.
  const TReadDocument percent = ReadPictures("<img src=a.png width=50%>");
  ASSERT_EQ(InlinePictures(percent).size(), 1u);
  EXPECT_FLOAT_EQ(InlinePictures(percent)[0]->ScaleX(), 100);
  const TReadDocument huge = ReadPictures("<img src=a.png width=1e30 height=99999999999>");
  ASSERT_EQ(huge.Error, u"");
  EXPECT_EQ(InlinePictures(huge).size(), 1u);
}

// The picture is 200 × 100 pixels: 3000 × 1500 twips.
TEST(HtmlImageTest, CssWidthsInEveryUnitSizeThePicture) {
  for (const TCssWidthCase& test : CssWidthCases) {
    const std::string width = test.Width;
    const TReadDocument doc =
        ReadHtml(InSizedText("<img src=a.png style='width:" + width +
                             "'><img src=a.png width=100 style='width:" + width +
                             "'><img src=a.png width=" + width + ">"),
                 nullptr, ServePictures);
    ASSERT_EQ(InlinePictures(doc).size(), 3u) << width;
    // A percentage is no size the picture can take: it keeps its own.
    const float scale = test.Type == TdxWidthUnitType::ModelUnits
                            ? static_cast<float>(test.Points * 20) * 100.0f / 3000.0f
                            : 100.0f;
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(InlinePictures(doc)[i]->ScaleX(), scale, 0.01) << width << " picture " << i;
      EXPECT_NEAR(InlinePictures(doc)[i]->ScaleY(), scale, 0.01) << width << " picture " << i;
    }
  }
}

TEST(HtmlImageTest, CssHeightsSizeThePictureBesideAnyWidth) {
  const TReadDocument doc =
      ReadHtml(InSizedText("<img src=a.png style='height:2.5em'><img src=a.png style='height:36pt'>"
                           "<img src=a.png style='width:2.5em; height:36pt'>"
                           "<img src=a.png style='width:36pt; height:1.5rem'>"),
               nullptr, ServePictures);
  ASSERT_EQ(InlinePictures(doc).size(), 4u);
  // Width then height, in percent of 3000 and 1500 twips (the picture's
  // height comes to a twip less).
  const float scales[][2] = {{500.0f / 15, 500.0f / 15},
                             {720.0f / 15, 720.0f / 15},
                             {500.0f / 30, 720.0f / 15},
                             {720.0f / 30, 600.0f / 15}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(InlinePictures(doc)[i]->ScaleX(), scales[i][0], 0.05) << i;
    EXPECT_NEAR(InlinePictures(doc)[i]->ScaleY(), scales[i][1], 0.05) << i;
  }
}

// A worker pool that keeps the downloads handed to it until the test runs
// them, so a picture is still loading while the import goes on.
class TDeferredPool : public InterfacedObject, public IdxThreadPoolService {
public:
  void AddTask(IdxTask* ATask) override { Tasks.emplace_back(ATask); }
  void RunAll() {
    std::vector<IntfPtr<IdxTask>> tasks = std::move(Tasks);
    for (IntfPtr<IdxTask>& task : tasks)
      task->OnComplete(task->Run([] { return false; }));
  }
  std::vector<IntfPtr<IdxTask>> Tasks;
};

TDeferredPool* Pool = nullptr;

void ServePicturesInTheBackground(TdxDocumentModel& AModel) {
  ServePictures(AModel);
  static IntfPtr<TDeferredPool> pool;
  pool = IntfPtr<TDeferredPool>(new TDeferredPool());
  Pool = pool.Get();
  AModel.AddService(IdxThreadPoolService::IID, pool.Get());
}

TEST(HtmlImageTest, APictureStillLoadingKeepsItsScaleAndTheDesiredWidth) {
  const TReadDocument doc =
      ReadHtml("<img src=a.png width=100>", nullptr, ServePicturesInTheBackground);
  ASSERT_EQ(InlinePictures(doc).size(), 1u);
  TdxInlinePictureRun* picture = InlinePictures(doc)[0];
  ASSERT_EQ(Pool->Tasks.size(), 1u);
  EXPECT_FALSE(picture->Image()->IsLoaded());
  EXPECT_FLOAT_EQ(picture->ScaleX(), 100);
  EXPECT_FLOAT_EQ(picture->ScaleY(), 100);
  const auto* uri = dynamic_cast<const TdxUriOfficeImage*>(picture->Image());
  ASSERT_NE(uri, nullptr);
  EXPECT_EQ(uri->PixelTargetWidth(), 100);
  EXPECT_EQ(uri->PixelTargetHeight(), 0);
  EXPECT_TRUE(Provider->Requests.empty());
  // The download then runs on the worker and the picture arrives.
  Pool->RunAll();
  EXPECT_EQ(Provider->Requests, std::vector<std::string>{"a.png"});
  EXPECT_TRUE(picture->Image()->IsLoaded());
}

// Printing waits for pictures still downloading once for the whole
// document, never each picture for the whole time; those that did not
// arrive keep their placeholders.
TEST(HtmlImageTest, PicturesStillLoadingAreAwaitedOnceForTheWholeDocument) {
  const TReadDocument doc = ReadHtml("<img src=a.png><img src=b.png><img src=c.png>", nullptr,
                                     ServePicturesInTheBackground);
  ASSERT_EQ(InlinePictures(doc).size(), 3u);
  ASSERT_EQ(Pool->Tasks.size(), 3u);
  using TClock = std::chrono::steady_clock;
  const TClock::time_point start = TClock::now();
  doc.Model->EnsureImagesLoadComplete(400);
  const auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - start).count();
  // Three pictures waited for in turn would take 1 200 ms.
  EXPECT_LT(waited, 1000);
  for (TdxInlinePictureRun* picture : InlinePictures(doc))
    EXPECT_FALSE(picture->Image()->IsLoaded());
  Pool->RunAll();
  for (TdxInlinePictureRun* picture : InlinePictures(doc))
    EXPECT_TRUE(picture->Image()->IsLoaded());
  // Loaded pictures are not waited for.
  doc.Model->EnsureImagesLoadComplete();
}

// Without background loading a picture is read at once, even where a
// worker could take it.
TEST(HtmlImageTest, PicturesLoadAtOnceWithoutBackgroundLoading) {
  const TReadDocument doc = ReadHtml(
      "<img src=a.png>",
      [](TdxHtmlDocumentImporterOptions& AOptions) { AOptions.SetAsyncImageLoading(false); },
      ServePicturesInTheBackground);
  ASSERT_EQ(InlinePictures(doc).size(), 1u);
  EXPECT_TRUE(Pool->Tasks.empty());
  EXPECT_TRUE(InlinePictures(doc)[0]->Image()->IsLoaded());
  EXPECT_EQ(Provider->Requests, std::vector<std::string>{"a.png"});
}

// A picture's download waits as long as the reader's options allow, on
// the worker as well as when read at once.
TEST(HtmlImageTest, PicturesLoadWithTheOptionsTimeout) {
  for (void (*serve)(TdxDocumentModel&) : {ServePictures, ServePicturesInTheBackground}) {
    const TReadDocument doc = ReadHtml(
        "<img src=a.png>",
        [](TdxHtmlDocumentImporterOptions& AOptions) { AOptions.SetExternalResourceTimeout(1234); },
        serve);
    ASSERT_EQ(InlinePictures(doc).size(), 1u);
    if (serve == ServePicturesInTheBackground)
      Pool->RunAll();
    EXPECT_EQ(Provider->Timeouts, std::vector<int32_t>{1234});
  }
  // By default five seconds.
  ReadPictures("<img src=a.png>");
  EXPECT_EQ(Provider->Timeouts, std::vector<int32_t>{5000});
}

TEST(HtmlImageTest, LeftAndRightPicturesFloatWithSquareWrapping) {
  const TReadDocument left = ReadPictures("<img src=a.png align=left>text");
  ASSERT_EQ(FloatingPictures(left).size(), 1u);
  const TdxFloatingObjectProperties* properties =
      FloatingPictures(left)[0]->FloatingObjectProperties();
  EXPECT_EQ(properties->TextWrapType(), TdxDrawingObjectTextWrapType::Square);
  EXPECT_EQ(properties->TextWrapSide(), TdxDrawingObjectTextWrapSide::Right);
  EXPECT_EQ(properties->HorizontalPositionAlignment(), TdxRichEditShapeHorizontalAlignment::Left);

  const TReadDocument right = ReadPictures("<img src=a.png align=left style='float:right'>");
  ASSERT_EQ(FloatingPictures(right).size(), 1u);
  EXPECT_EQ(FloatingPictures(right)[0]->FloatingObjectProperties()->HorizontalPositionAlignment(),
            TdxRichEditShapeHorizontalAlignment::Right);
  EXPECT_EQ(InlinePictures(ReadPictures("<img src=a.png align=middle>")).size(), 1u);
  const TReadDocument ignored =
      ReadPictures("<img src=a.png align=left>", [](TdxHtmlDocumentImporterOptions& AOptions) {
        AOptions.SetIgnoreFloatProperty(true);
      });
  EXPECT_EQ(FloatingPictures(ignored).size(), 0u);
  EXPECT_EQ(InlinePictures(ignored).size(), 1u);
}

TEST(HtmlImageTest, AddressesResolveAgainstTheBaseAndLoadOnce) {
  const TReadDocument based =
      ReadPictures("<base href='file:///pictures/dir/'><img src='pic%20one.png'>");
  ASSERT_EQ(InlinePictures(based).size(), 1u);
  EXPECT_EQ(InlinePictures(based)[0]->Image()->Uri(), u"file:///pictures/dir/pic one.png");

  // Also over many elements, where the load lets go of its history's items
  // (each with its own reference to the picture) on the way.
  for (const int count : {10, TdxHtmlImporter::ElementsBetweenHistoryReleases * 2 + 3}) {
    std::string repeated;
    for (int i = 0; i < count; ++i)
      repeated += "<img src=same.png>";
    const TReadDocument doc = ReadPictures(repeated);
    ASSERT_EQ(doc.Error, u"");
    const std::vector<TdxInlinePictureRun*> pictures = InlinePictures(doc);
    ASSERT_EQ(pictures.size(), size_t(count));
    EXPECT_EQ(Provider->Requests, std::vector<std::string>{"same.png"});
    // One decoded picture, which every run shows.
    for (TdxInlinePictureRun* picture :
         {pictures.front(), pictures[pictures.size() / 2], pictures.back()}) {
      EXPECT_TRUE(picture->Image()->IsLoaded());
      EXPECT_EQ(picture->Image()->Image(), pictures.front()->Image()->Image());
      EXPECT_EQ(picture->Image()->SizeInPixels(), (TSize{200, 100}));
    }
  }
}

TEST(HtmlImageTest, DataAddressesReachThePictureServiceUnchanged) {
  const std::vector<uint8_t> png = Bitmap::Create(4, 2, 0xFF0000FF)->Encode(ImageEncoding::Png);
  const std::string address = "data:image/png;base64," + ToUtf8(Base64Encode(png));
  const TReadDocument doc = ReadPictures("<img src=\"" + address + "\">");
  ASSERT_EQ(InlinePictures(doc).size(), 1u);
  EXPECT_EQ(ToUtf8(InlinePictures(doc)[0]->Image()->Uri()), address);
  EXPECT_TRUE(InlinePictures(doc)[0]->Image()->IsLoaded());
  EXPECT_TRUE(Provider->Requests.empty());
}

TEST(HtmlImageTest, WithoutInlinePicturesASpaceStandsInstead) {
  const TReadDocument doc = ReadHtml("a<img src=a.png>b", nullptr, [](TdxDocumentModel& AModel) {
    AModel.DocumentCapabilities()->SetInlinePictures(TdxDocumentCapability::Disabled);
  });
  EXPECT_EQ(InlinePictures(doc).size(), 0u);
  EXPECT_EQ(ToUtf8(doc.Text()), "a b");
}

} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

TEST(HtmlLinkTest, ScreenStyleSheetsLoadThroughTheUriServices) {
  const TdxAlphaColor red = TdxTagBase::GetColorValue(u"red");
  struct Case {
    const char* Link;
    bool Loads;
  };
  const Case cases[] = {
      {"<link rel=stylesheet type=text/css href=s.css>", true},
      {"<link type='TEXT/CSS' media='screen, print' href=s.css>", true},
      {"<link type=text/css media=all href=s.css>", true},
      {"<link type=text/css media=print href=s.css>", false},
      {"<link rel=stylesheet href=s.css>", false},
      {"<link type=text/css href=missing.txt>", false},
  };
  for (const Case& c : cases) {
    const TReadDocument doc =
        ReadHtml(std::string("<html><head>") + c.Link + "</head><body><p>x</p></body></html>",
                 nullptr, ServePictures);
    ASSERT_EQ(doc.Error, u"");
    EXPECT_EQ(doc.Character(u"x").ForeColor() == red, c.Loads) << c.Link;
  }
  const TReadDocument based = ReadHtml(
      "<base href='file:///sheets/'><link type=text/css href=s.css><p>x", nullptr, ServePictures);
  EXPECT_EQ(Provider->Requests, std::vector<std::string>{"file:///sheets/s.css"});
}

TEST(HtmlLinkTest, AnImportOnTheUiThreadFetchesNoWebSheet) {
  std::atomic<int> requests = 0;
  LoopbackHttpServer server([&](const std::string&) -> LoopbackAnswer {
    ++requests;
    return {LoopbackHttpServer::Ok("p { color: red }")};
  });
  const std::string html = "<link type=text/css href='" + server.Url("/s.css") + "'><p>x</p>";
  EXPECT_NE(ReadHtml(html).Character(u"x").ForeColor(), TdxTagBase::GetColorValue(u"red"));
  EXPECT_EQ(requests, 0);
}

TEST(HtmlLinkTest, AnImportOnAWorkerLoadsAWebSheet) {
  LoopbackHttpServer server([](const std::string& APath) -> LoopbackAnswer {
    if (APath == "/s.css")
      return {LoopbackHttpServer::Ok("p { color: red }")};
    return {LoopbackHttpServer::NotFound()};
  });
  const std::string html = "<link type=text/css href='" + server.Url("/s.css") + "'><p>x</p>" +
                           "<link type=text/css href='" + server.Url("/none.css") + "'>";
  TdxAlphaColor color = 0;
  std::thread([&] { color = ReadHtml(html).Character(u"x").ForeColor(); }).join();
  EXPECT_EQ(color, TdxTagBase::GetColorValue(u"red"));
}

} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

// Random soups of the structure tags: every one reads, each table's cells
// cover increasing paragraphs of the text, and the model dumps.
TEST(HtmlTagSoupTest, StructureTagsInAnyOrderKeepTheModelWhole) {
  static constexpr const char* Pieces[] = {"<table>",
                                           "</table>",
                                           "<tr>",
                                           "</tr>",
                                           "<td>",
                                           "</td>",
                                           "<th colspan=2>",
                                           "<td rowspan=3>",
                                           "<caption>",
                                           "</caption>",
                                           "<ol>",
                                           "</ol>",
                                           "<ul>",
                                           "</ul>",
                                           "<li>",
                                           "</li>",
                                           "<a href=x.htm>",
                                           "<a name=n>",
                                           "</a>",
                                           "<p>",
                                           "</p>",
                                           "<b>",
                                           "</b>",
                                           "<br>",
                                           "<img src=a.png>",
                                           "<img src=b.png align=left>",
                                           "text",
                                           " ",
                                           "<dl>",
                                           "<dd>",
                                           "<pre>",
                                           "</pre>",
                                           "\n"};
  std::mt19937 random(77);
  for (int round = 0; round < 150; ++round) {
    std::string html;
    const int length = 1 + static_cast<int>(random() % 120);
    for (int i = 0; i < length; ++i)
      html += Pieces[random() % std::size(Pieces)];
    const TReadDocument doc = ReadHtml(html);
    ASSERT_EQ(doc.Error, u"") << html;
    TdxPieceTable& main = doc.Main();
    const int32_t paragraphs = main.Paragraphs()->Count();
    for (int32_t t = 0; t < main.Tables()->Count(); ++t) {
      const TdxTable* table = (*main.Tables())[t];
      int32_t last = -1;
      for (int32_t r = 0; r < table->Rows().Count(); ++r)
        for (int32_t c = 0; c < table->Rows()[r]->Cells().Count(); ++c) {
          const TdxTableCell* cell = table->Rows()[r]->Cells()[c];
          ASSERT_GT(cell->StartParagraphIndex(), last) << html;
          ASSERT_GE(cell->EndParagraphIndex(), cell->StartParagraphIndex()) << html;
          ASSERT_LT(cell->EndParagraphIndex(), paragraphs - 1) << html;
          last = cell->EndParagraphIndex();
        }
    }
    EXPECT_FALSE(DumpModel(*doc.Model, true).empty());
  }
}

} // namespace
} // namespace zendrel::test
