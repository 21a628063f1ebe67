// The tag classes of the HTML reader read end to end: links and bookmarks,
// lists, the base address.
#include <gtest/gtest.h>

#include <string>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/Paragraph.h"
#include "engine/numbering/ListLevel.h"
#include "engine/options/CapabilitiesOptions.h"
#include "tests/formats/html/HtmlReadSupport.h"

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

  const TReadDocument local = ReadHtml("<a href='#top'>up</a>");
  ASSERT_EQ(local.Main().Fields()->Count(), 1);
  EXPECT_EQ(FieldCode(local, 0), "HYPERLINK \\l \"top\"");
}

TEST(HtmlAnchorTest, CssColoursTheLinkOverItsStyle) {
  const TReadDocument doc = ReadHtml("<a href=x.htm style='color:green'>g</a>");
  EXPECT_EQ(doc.Character(u"g").ForeColor(), TdxTagBase::GetColorValue(u"green"));
  EXPECT_EQ(doc.Character(u"g").FontUnderlineType(), TdxRichEditUnderlineType::Single);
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
    String text = main.GetPlainText(
        TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(&main,
                                                                       paragraph->LogPosition()),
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
             std::to_string(paragraph->GetListLevelIndex()) + ":" +
             ToUtf8(number);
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
        TListCase{"<ol><li>  a</li>\n <li> b</li></ol>after", {"0:0:1. a", "0:0:2. b", "- after"}},
        TListCase{"<dl><dt>a<dd>b</dl>", {"- ab"}}));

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
