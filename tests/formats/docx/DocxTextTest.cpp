// The document, body, runs and text of a package: what text arrives, with
// breaks, tabs, symbols, wrappers and the markers of bookmarks and range
// permissions.
#include <gtest/gtest.h>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/RangePermission.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "formats/docx/OpenXmlFormat.h"
#include "tests/formats/docx/DocxWriterTestSupport.h"

namespace zendrel::test {
namespace {

TEST(DocxTextTest, BodiesGiveTheirText) {
  struct TCase {
    const char* Body;
    const char16_t* Text;
  };
  for (const TCase& c : {
           TCase{"<w:p><w:r><w:t> a b </w:t></w:r></w:p>", u"a b"},
           TCase{"<w:p><w:r><w:t xml:space='preserve'> a b </w:t></w:r></w:p>", u" a b "},
           TCase{"<w:p><w:r><w:t xml:space='preserve'>a&#13;&#10;b&#10;&#13;c&#10;d</w:t></w:r>"
                 "</w:p>",
                 u"a\vb\vc\vd"},
           TCase{"<w:p><w:r><w:t>a</w:t><w:br w:type='page'/><w:t>b</w:t></w:r></w:p>", u"a\fb"},
           TCase{"<w:p><w:r><w:t>a</w:t><w:br/><w:br w:type='text-wrapping'/>"
                 "<w:br w:type='column'/><w:br w:type='odd'/></w:r></w:p>",
                 u"a\v\v\x0E\v"},
           TCase{"<w:p><w:r><w:t>a</w:t><w:tab/><w:noBreakHyphen/><w:cr/></w:r></w:p>",
                 u"a\t\u2011\v"},
           // Unknown elements go with their subtree; the next sibling is read.
           TCase{"<w:p><w:r><w:x><w:t>no</w:t></w:x><w:t>yes</w:t></w:r></w:p>", u"yes"},
           TCase{"<w:p><w:r><w:delText>gone</w:delText><w:t>kept</w:t></w:r></w:p>", u"kept"},
           // A phonetic guide keeps its base text and drops the guide.
           TCase{"<w:p><w:r><w:t>a</w:t></w:r><w:r><w:ruby><w:rubyPr><w:hps w:val='10'/>"
                 "</w:rubyPr><w:rt><w:r><w:t>\xE3\x81\xA8\xE3\x81\x86</w:t></w:r></w:rt>"
                 "<w:rubyBase><w:r><w:t>\xE6\x9D\xB1</w:t></w:r><w:r><w:t>\xE4\xBA\xAC</w:t>"
                 "</w:r></w:rubyBase></w:ruby></w:r><w:r><w:t>b</w:t></w:r></w:p>",
                 u"a\u6771\u4EACb"},
           TCase{"<w:sdt><w:sdtPr><w:alias w:val='x'/></w:sdtPr><w:sdtContent>"
                 "<w:p><w:sdt><w:sdtContent><w:r><w:t>a</w:t></w:r></w:sdtContent></w:sdt></w:p>"
                 "</w:sdtContent></w:sdt><w:customXml><w:p><w:customXml><w:r><w:t>b</w:t></w:r>"
                 "</w:customXml></w:p></w:customXml>",
                 u"a\r\nb"},
           // Fields keep their codes and results between their marks; the
           // load updates a page number to the layout's run, unless the
           // field is locked.
           TCase{"<w:p><w:hyperlink><w:r><w:t>link</w:t></w:r></w:hyperlink>"
                 "<w:fldSimple w:instr='PAGE'><w:r><w:t>1</w:t></w:r></w:fldSimple>"
                 "<w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText>AUTHOR"
                 "</w:instrText></w:r><w:r><w:fldChar w:fldCharType='separate'/></w:r>"
                 "<w:r><w:t>someone</w:t></w:r><w:r><w:fldChar w:fldCharType='end'/></w:r>"
                 "<w:r><w:fldChar w:fldCharType='begin' w:fldLock='1'/></w:r><w:r><w:instrText>"
                 "PAGE</w:instrText></w:r><w:r><w:fldChar w:fldCharType='separate'/></w:r>"
                 "<w:r><w:t>7</w:t></w:r><w:r><w:fldChar w:fldCharType='end'/></w:r></w:p>",
                 u"\x13HYPERLINK\x15link\x13PAGE\x15#\x13"
                 u"AUTHOR\x15someone\x13PAGE\x15"
                 u"7"},
           // A cell that ends with a nested table gets a paragraph of its own.
           TCase{"<w:tbl><w:tblPr/><w:tr><w:tc><w:tcPr/><w:p><w:r><w:t>a</w:t></w:r></w:p></w:tc>"
                 "<w:tc><w:p><w:r><w:t>b</w:t></w:r></w:p><w:tbl><w:tr><w:tc><w:p><w:r>"
                 "<w:t>c</w:t></w:r></w:p></w:tc></w:tr></w:tbl></w:tc></w:tr></w:tbl>",
                 u"a\r\nb\r\nc\r\n\r\n"},
           // A section break in pPr ends a section; the body's own sectPr describes the
           // last.
           TCase{"<w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:t>a</w:t></w:r></w:p>"
                 "<w:p><w:r><w:t>b</w:t></w:r></w:p><w:sectPr><w:pgSz w:w='1'/></w:sectPr>",
                 u"a\r\nb"},
       }) {
    const TDocxDocument doc = ReadDocxBody(c.Body);
    ASSERT_EQ(doc.Error, u"") << c.Body;
    EXPECT_EQ(doc.Text(), c.Text) << c.Body;
  }
}

TEST(DocxTextTest, ASectionBreakInParagraphPropertiesEndsASection) {
  const TDocxDocument doc =
      ReadDocxBody("<w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:t>a</w:t></w:r></w:p>"
                   "<w:p><w:r><w:t>b</w:t></w:r></w:p><w:sectPr><w:pgSz w:w='1'/></w:sectPr>");
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Model->Sections()->Count(), 2);
  EXPECT_EQ(doc.ParagraphCount(), 2);
}

// Regression: tracked insertions were in no handler table, so text the
// document shows was lost; deletions stay out.
TEST(DocxTextTest, TrackedInsertionsAreReadAndDeletionsSkipped) {
  const TDocxDocument doc = ReadDocxBody(
      "<w:p><w:ins w:id='1'><w:r><w:t>in</w:t></w:r></w:ins><w:del w:id='2'><w:r>"
      "<w:delText>out</w:delText></w:r></w:del><w:moveTo w:id='3'><w:r><w:t>to</w:t></w:r>"
      "</w:moveTo><w:moveFrom w:id='4'><w:r><w:t>from</w:t></w:r></w:moveFrom></w:p>"
      "<w:ins w:id='5'><w:p><w:r><w:t>block</w:t></w:r></w:p></w:ins>");
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Text(), u"into\r\nblock");
}

// Regression: a wrapper inside a hyperlink, a simple field or a smart tag,
// and the direction wrappers anywhere, lost the text inside them.
TEST(DocxTextTest, RunWrappersKeepTheirTextWhereverRunsStand) {
  struct TCase {
    const char* Paragraph;
    const char16_t* Text;
  };
  for (const TCase& c : {
           TCase{"<w:dir w:val='rtl'><w:r><w:t>a</w:t></w:r></w:dir>"
                 "<w:bdo w:val='ltr'><w:r><w:t>b</w:t></w:r></w:bdo>",
                 u"ab"},
           TCase{"<w:hyperlink><w:ins w:id='1'><w:r><w:t>a</w:t></w:r></w:ins>"
                 "<w:smartTag w:element='x'><w:r><w:t>b</w:t></w:r></w:smartTag>"
                 "<w:dir w:val='rtl'><w:r><w:t>c</w:t></w:r></w:dir></w:hyperlink>",
                 u"\x13HYPERLINK\x15"
                 u"abc"},
           TCase{"<w:smartTag w:element='x'><w:smartTagPr/><w:ins w:id='1'><w:r><w:t>a</w:t></w:r>"
                 "</w:ins><w:hyperlink><w:r><w:t>b</w:t></w:r></w:hyperlink><w:customXml>"
                 "<w:r><w:t>c</w:t></w:r></w:customXml><w:smartTag><w:r><w:t>d</w:t></w:r>"
                 "</w:smartTag></w:smartTag>",
                 u"a\x13HYPERLINK\x15"
                 u"bcd"},
           TCase{"<w:fldSimple w:instr='QUOTE x'><w:moveTo w:id='1'><w:r><w:t>a</w:t></w:r>"
                 "</w:moveTo></w:fldSimple>",
                 u"\x13QUOTE x\x15"
                 u"a"},
           // What the document does not show stays out, inside a wrapper too.
           TCase{"<w:smartTag><w:del w:id='1'><w:r><w:delText>out</w:delText></w:r></w:del>"
                 "<w:moveFrom w:id='2'><w:r><w:t>from</w:t></w:r></w:moveFrom>"
                 "<w:r><w:t>in</w:t></w:r></w:smartTag>",
                 u"in"},
       }) {
    const TDocxDocument doc = ReadDocxBody(std::string("<w:p>") + c.Paragraph + "</w:p>");
    ASSERT_EQ(doc.Error, u"") << c.Paragraph;
    EXPECT_EQ(doc.Text(), c.Text) << c.Paragraph;
  }
}

// Regression: a paragraph mark that is a tracked deletion stayed, so the
// text had a paragraph more than accepting the change (and the .doc and RTF
// readers) gives; the mark goes, and the text joins the next paragraph of
// the same story or cell.
TEST(DocxTextTest, ADeletedParagraphMarkJoinsTheNextParagraph) {
  const std::string del = "<w:pPr><w:rPr><w:del w:id='9' w:author='x'/></w:rPr></w:pPr>";
  const std::string table = "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>x</w:t></w:r></w:p></w:tc></w:tr>"
                            "</w:tbl>";
  auto p = [](const std::string& AProperties, const char* AText) {
    return "<w:p>" + AProperties + "<w:r><w:t>" + AText + "</w:t></w:r></w:p>";
  };
  struct TCase {
    std::string Body;
    const char16_t* Text;
    int32_t Paragraphs;
  };
  for (const TCase& c : {
           TCase{p(del, "a") + p("", "b") + p("", "c"), u"ab\r\nc", 2},
           TCase{p(del, "a") + p(del, "b") + p("", "c"), u"abc", 1},
           TCase{p("<w:pPr><w:rPr><w:b/><w:moveFrom w:id='9'/></w:rPr></w:pPr>", "a") + p("", "b"),
                 u"ab", 1},
           // Nothing of it remains but its mark: the paragraph goes.
           TCase{"<w:p>" + del +
                     "<w:del w:id='8'><w:r><w:delText>gone</w:delText></w:r></w:del></w:p>" +
                     p("", "b"),
                 u"b", 1},
           TCase{"<w:p>" + del +
                     "<w:r><w:t>a</w:t></w:r><w:del w:id='8'><w:r><w:delText>gone"
                     "</w:delText></w:r></w:del></w:p>" +
                     p("", "b"),
                 u"ab", 1},
           // An empty paragraph and a paragraph with an empty mark property still join.
           TCase{p(del, "a") + "<w:p/>" + p("", "c"), u"a\r\nc", 2},
           TCase{"<w:p>" + del + "</w:p>" + p("", "c"), u"c", 1},
           // A mark that is inserted, not deleted, stays.
           TCase{p("<w:pPr><w:rPr><w:ins w:id='9'/></w:rPr></w:pPr>", "a") + p("", "b"), u"a\r\nb",
                 2},
           // In a cell the text joins the cell's next paragraph, never the next cell.
           TCase{"<w:tbl><w:tr><w:tc>" + p(del, "a") + p("", "b") + "</w:tc><w:tc>" + p(del, "c") +
                     "</w:tc></w:tr><w:tr><w:tc>" + p("", "d") + "</w:tc></w:tr></w:tbl>",
                 u"ab\r\nc\r\nd\r\n", 4},
           // Nor a table, nor across the end of the story, nor a section's end.
           TCase{p(del, "a") + table, u"a\r\nx\r\n", 3},
           TCase{p("", "a") + p(del, "b"), u"a\r\nb", 2},
           TCase{p("", "a") + p(del, "b") + "<w:sectPr/>", u"a\r\nb", 2},
           TCase{p("<w:pPr><w:sectPr/><w:rPr><w:del w:id='9'/></w:rPr></w:pPr>", "a") + p("", "b"),
                 u"a\r\nb", 2},
           // Anything between the two paragraphs keeps the mark.
           TCase{p(del, "a") + "<w:bookmarkStart w:id='1' w:name='m'/>" + p("", "b"), u"a\r\nb", 2},
       }) {
    const TDocxDocument doc = ReadDocxBody(c.Body);
    ASSERT_EQ(doc.Error, u"") << c.Body;
    EXPECT_EQ(doc.Text(), c.Text) << c.Body;
    EXPECT_EQ(doc.ParagraphCount(), c.Paragraphs) << c.Body;
    // The saved file gives the same model.
    const TDocxDocument back = ReadBack(WriteDocumentXml(*doc.Model));
    ASSERT_EQ(back.Error, u"") << c.Body;
    EXPECT_EQ(DumpModel(*back.Model, true), DumpModel(*doc.Model, true)) << c.Body;
  }
}

TEST(DocxTextTest, AJoinedParagraphTakesTheNextParagraphsProperties) {
  const TDocxDocument doc =
      ReadDocxBody("<w:p><w:pPr><w:jc w:val='center'/><w:framePr w:w='2000' w:x='100'/><w:rPr>"
                   "<w:del w:id='9'/></w:rPr></w:pPr><w:r><w:t>a</w:t></w:r></w:p>"
                   "<w:p><w:pPr><w:jc w:val='right'/></w:pPr><w:r><w:t>b</w:t></w:r></w:p>");
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(doc.ParagraphCount(), 1);
  EXPECT_EQ(doc.ParagraphValues(0)->Info()->Alignment(), TdxRichEditParagraphAlignment::Right);
  EXPECT_FALSE(doc.Paragraph(0)->HasFrameProperties());
}

TEST(DocxTextTest, EachRunStartsFromDefaultFormatting) {
  const TDocxDocument doc =
      ReadDocxBody("<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>bold</w:t></w:r><w:r><w:t>plain</w:t>"
                   "</w:r></w:p>");
  ASSERT_EQ(doc.Error, u"");
  EXPECT_TRUE(doc.Character(u"bold").FontBold());
  EXPECT_FALSE(doc.Character(u"plain").FontBold());
}

TEST(DocxTextTest, SymbolsCarryTheirFontAndTheRunKeepsItsOwn) {
  const TDocxDocument doc = ReadDocxBody(
      "<w:p><w:r><w:rPr><w:rFonts w:ascii='Arial'/></w:rPr><w:sym w:font='Symbol' "
      "w:char='F0E0'/><w:t>x</w:t><w:sym w:font='Symbol' w:char='ZZ'/><w:sym w:char='41'/>"
      "</w:r></w:p>");
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Text(), u"\xF0E0x");
  EXPECT_EQ(doc.Character(u"\xF0E0").FontName(), u"Symbol");
  EXPECT_EQ(doc.Character(u"x").FontName(), u"Arial");
}

TEST(DocxTextTest, CapabilitiesAndOptionsShapeTheText) {
  const TDocxDocument doc = ReadDocxBody(
      "<w:p><w:r><w:t>a</w:t><w:tab/><w:cr/><w:t>b</w:t></w:r></w:p><w:p><w:r><w:t>c</w:t>"
      "</w:r></w:p>",
      [](TdxDocumentModel& AModel, TdxOpenXmlDocumentImporterOptions& AOptions) {
        AModel.DocumentCapabilities()->SetTabSymbol(TdxDocumentCapability::Disabled);
        AModel.DocumentCapabilities()->SetParagraphs(TdxDocumentCapability::Disabled);
        AOptions.SetLineBreakSubstitute(TdxLineBreakSubstitute::Space);
      });
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Text(), u"a  b c ");
}

TEST(DocxTextTest, BookmarksAndPermissionsAreCreatedAtTheEnd) {
  const TDocxDocument doc = ReadDocxBody(
      "<w:bookmarkStart w:id='1' w:name='first'/><w:p><w:r><w:t>abc</w:t></w:r>"
      "<w:bookmarkEnd w:id='2'/><w:bookmarkEnd w:id='1'/></w:p>"
      "<w:p><w:bookmarkStart w:id='2' w:name='swapped'/><w:bookmarkStart w:id='0' "
      "w:name='first'/><w:r><w:t>de</w:t></w:r><w:bookmarkEnd w:id='0'/>"
      "<w:permStart w:id='7' w:edGrp='everyone'/><w:r><w:t>fg</w:t></w:r><w:permEnd w:id='7'/>"
      "<w:permStart w:id='8' w:edGrp='Everyone' w:ed='someone'/><w:r><w:t>h</w:t></w:r>"
      "<w:permEnd w:id='8'/></w:p>");
  ASSERT_EQ(doc.Error, u"");
  const std::vector<TdxBookmark*> bookmarks = doc.Main().GetBookmarks(true);
  ASSERT_EQ(bookmarks.size(), 2u);
  std::map<String, std::pair<int32_t, int32_t>> found;
  for (TdxBookmark* bookmark : bookmarks)
    found[bookmark->Name()] = {bookmark->Start(), bookmark->End()};
  // Of two bookmarks with one name the first in the document wins.
  EXPECT_EQ(found[u"first"], std::make_pair(0, 3));
  // An end before the start: created with its ends swapped.
  EXPECT_EQ(found[u"swapped"], std::make_pair(3, 4));
  TdxRangePermissionCollection* permissions = doc.Main().RangePermissions();
  ASSERT_EQ(permissions->Count(), 2);
  auto permission = [&](int32_t AIndex) {
    return static_cast<TdxRangePermission*>(permissions->GetItem(AIndex));
  };
  // "everyone" is the file's spelling of the group; "Everyone" is taken as
  // it stands.
  EXPECT_EQ(permission(0)->Group(), u"Everyone");
  EXPECT_EQ(permission(1)->Group(), u"Everyone");
  EXPECT_EQ(permission(1)->UserName(), u"someone");
}

TEST(DocxTextTest, TheBackgroundSetsThePageColour) {
  const TDocxDocument doc = ReadDocx(
      DocxPackageBuilder()
          .Document(std::string("<w:document ") + DocxWordNamespaces +
                    "><w:background w:color='FF0000'/><w:body><w:p/></w:body></w:document>")
          .Build());
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Model->DocumentSettings()->PageBackColor(), 0xFFFF0000u);
}

} // namespace
} // namespace zendrel::test
