// The tag classes of the HTML reader read end to end: links and bookmarks,
// lists, the base address.
#include <gtest/gtest.h>

#include <string>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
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

TEST(HtmlAnchorTest, NoscriptTextArrivesScriptTextNever) {
  EXPECT_EQ(ToUtf8(ReadHtml("a<noscript>b</noscript><script>c</script>d").Text()), "abd");
}

} // namespace
} // namespace zendrel::test
