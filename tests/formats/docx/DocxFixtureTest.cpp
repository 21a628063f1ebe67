// The several-page fixture zendrel-dump's goldens are made from, written by
// the package builder (ZENDREL_UPDATE_GOLDENS=1 writes it anew), and the
// round trip of packages through RTF.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/options/ExportOptions.h"
#include "formats/rtf/RtfExporter.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/text/Encoding.h"
#include "tests/engine/layout/GeneratedDocument.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/formats/docx/DocxDrawingTestSupport.h"

namespace zendrel::test {
namespace {

// Built from this source file's path as it was compiled, so an update writes into the source tree
// and not into the directory the test runs in.
const std::filesystem::path DocxFixturePath =
    std::filesystem::path(__FILE__).parent_path() /
    "../../tools/zendrel-dump/fixtures/generated-pages.docx";

// Generated text of three pages, then paragraphs with the properties the
// reader knows: styles, a list of three levels, a table, a footnote, a
// hyperlink and a header.
std::vector<uint8_t> RichPagesDocx() {
  // The steps below edit this string by searching for tags, so it must hold "<w:document " and
  // "</w:body>" exactly as written. The 12 added to the first position is the length of
  // "<w:document ", which puts the namespace among the element's attributes.
  std::string xml = GenerateDocumentWordprocessingML(3, 29);
  // Formatting that needs no other part of the package. Measures are in twips, 1440 to an inch:
  // the hanging indent puts the first line at 1440 - 720 = 720 and the others at 1440. The page
  // set further down is 12240 wide with margins of 1440, leaving 9360 for text, so the centre tab
  // at 4680 is its middle, the right tab is its edge and the two table columns fill it.
  const std::string extras =
      "<w:p><w:pPr><w:jc w:val='center'/><w:spacing w:before='240' w:after='120'/></w:pPr>"
      "<w:r><w:rPr><w:b/><w:sz w:val='36'/></w:rPr><w:t>Centred heading</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:jc w:val='right'/></w:pPr><w:r><w:t>Right aligned</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:ind w:left='1440' w:hanging='720'/><w:jc w:val='both'/></w:pPr><w:r>"
      "<w:t>A hanging indent over text long enough to wrap onto a second line of the page, "
      "so that the indent of the first line and of the others can be told apart.</w:t></w:r>"
      "</w:p><w:p><w:pPr><w:tabs><w:tab w:val='center' w:pos='4680'/><w:tab w:val='right' "
      "w:leader='dot' w:pos='9360'/></w:tabs></w:pPr><w:r><w:t>left</w:t><w:tab/><w:t>centre"
      "</w:t><w:tab/><w:t>right</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:pBdr><w:top w:val='single' w:sz='8' w:space='4' w:color='000000'/>"
      "<w:bottom w:val='double' w:sz='4' w:space='1' w:color='C00000'/></w:pBdr>"
      "<w:shd w:val='clear' w:fill='E0E0FF'/></w:pPr><w:r><w:t>Bordered and shaded</w:t></w:r>"
      "</w:p><w:p><w:bookmarkStart w:id='0' w:name='marked'/><w:r><w:rPr><w:highlight "
      "w:val='yellow'/></w:rPr><w:t>highlighted</w:t></w:r><w:bookmarkEnd w:id='0'/><w:r>"
      "<w:t xml:space='preserve'> </w:t></w:r><w:r><w:rPr><w:u w:val='double'/></w:rPr>"
      "<w:t>underlined</w:t></w:r><w:r><w:t xml:space='preserve'> </w:t></w:r><w:r><w:rPr>"
      "<w:strike/></w:rPr><w:t>struck</w:t></w:r><w:r><w:t xml:space='preserve'> x</w:t></w:r>"
      "<w:r><w:rPr><w:vertAlign w:val='superscript'/></w:rPr><w:t>2</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>Before the break</w:t><w:br w:type='page'/><w:t>After the break</w:t>"
      "</w:r></w:p><w:tbl><w:tblGrid><w:gridCol w:w='4680'/><w:gridCol w:w='4680'/></w:tblGrid>"
      "<w:tr><w:tc><w:tcPr><w:tcW w:w='4680' w:type='dxa'/></w:tcPr><w:p><w:r><w:t>cell one"
      "</w:t></w:r></w:p></w:tc><w:tc><w:tcPr><w:tcW w:w='4680' w:type='dxa'/></w:tcPr><w:p>"
      "<w:r><w:t>cell two</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
  // Content that refers to other parts by id: the style Heading1, the list with numId 1, the
  // footnote 1 and the relation "link". The parts added to the builder at the end must define the
  // same ids, so change them together.
  const std::string story =
      "<w:p><w:pPr><w:pStyle w:val='Heading1'/></w:pPr><w:r><w:t>A styled heading</w:t></w:r>"
      "</w:p><w:p><w:pPr><w:numPr><w:ilvl w:val='0'/><w:numId w:val='1'/></w:numPr></w:pPr>"
      "<w:r><w:t>First item</w:t></w:r></w:p><w:p><w:pPr><w:numPr><w:ilvl w:val='1'/>"
      "<w:numId w:val='1'/></w:numPr></w:pPr><w:r><w:t>Nested item</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:numPr><w:ilvl w:val='2'/><w:numId w:val='1'/></w:numPr></w:pPr><w:r>"
      "<w:t>Deeper item</w:t></w:r></w:p><w:p><w:r><w:t>A note</w:t></w:r><w:r><w:rPr>"
      "<w:vertAlign w:val='superscript'/></w:rPr><w:footnoteReference w:id='1'/></w:r><w:r>"
      "<w:t xml:space='preserve'> and a </w:t></w:r><w:hyperlink r:id='link'><w:r><w:rPr>"
      "<w:u w:val='single'/><w:color w:val='0000FF'/></w:rPr><w:t>link</w:t></w:r>"
      "</w:hyperlink><w:r><w:t>.</w:t></w:r></w:p>";
  // Searched from the end and inserted before the closing tag, so the new paragraphs follow the
  // generated ones. The section properties are inserted afterwards at the same tag, because
  // w:sectPr has to be the last child of the body.
  xml.insert(xml.rfind("</w:body>"), extras + story);
  // The relationship ids need their namespace.
  xml.insert(xml.find("<w:document ") + 12,
             "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships' ");
  // The last section names its header.
  xml.insert(xml.rfind("</w:body>"),
             "<w:sectPr><w:headerReference w:type='default' r:id='header'/><w:pgSz w:w='12240' "
             "w:h='15840'/><w:pgMar w:top='1440' w:right='1440' w:bottom='1440' w:left='1440' "
             "w:header='720' w:footer='720' w:gutter='0'/></w:sectPr>");
  // The common start of the relationship types; "hyperlink" and "header" are appended to it below.
  const std::string relation =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  // Held as a std::string so that string literals can be joined to it with +.
  const std::string namespaces = DocxWordNamespaces;
  std::string levels;
  // In the level text, %1 to %3 stand for the numbers of the first to the third level. Level 0 is
  // "%1.", level 1 adds a lower-case letter and level 2 a decimal, so the three items of the story
  // are numbered "1.", "1.a." and "1.a.1.". The left indents are 720, 1440 and 2160, and with a
  // hanging indent of 360 the numbers start at 360, 1080 and 1800.
  for (int level = 0; level < 3; ++level) {
    const std::string n = std::to_string(level);
    const std::string text = level == 0 ? "%1." : level == 1 ? "%1.%2." : "%1.%2.%3.";
    levels += "<w:lvl w:ilvl='" + n + "'><w:start w:val='1'/><w:numFmt w:val='" +
              (level == 1 ? "lowerLetter" : "decimal") + "'/><w:lvlText w:val='" + text +
              "'/><w:lvlJc w:val='left'/><w:pPr><w:ind w:left='" +
              std::to_string(720 * (level + 1)) + "' w:hanging='360'/></w:pPr></w:lvl>";
  }
  // The two relations carry the ids that the body names, "link" and "header". In the styles, font
  // sizes are in half-points and automatic line spacing in 240ths of a line, so the defaults are
  // 11 points and 276 / 240 = 1.15 lines. Any change to these parts alters the bytes and needs the
  // stored fixture written anew.
  return DocxPackageBuilder()
      .Document(xml)
      .Relation("link", relation + "hyperlink", "http://example.test/page")
      .Relation("header", relation + "header", "header1.xml")
      .Part("word/styles.xml",
            "<w:styles " + namespaces +
                "><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii='Calibri' "
                "w:hAnsi='Calibri'/><w:sz w:val='22'/></w:rPr></w:rPrDefault><w:pPrDefault>"
                "<w:pPr><w:spacing w:after='200' w:line='276' w:lineRule='auto'/></w:pPr>"
                "</w:pPrDefault></w:docDefaults><w:style w:type='paragraph' w:default='1' "
                "w:styleId='Normal'><w:name w:val='Normal'/><w:qFormat/></w:style><w:style "
                "w:type='paragraph' w:styleId='Heading1'><w:name w:val='heading 1'/><w:basedOn "
                "w:val='Normal'/><w:next w:val='Normal'/><w:qFormat/><w:pPr><w:keepNext/>"
                "<w:spacing w:before='480' w:after='0'/><w:outlineLvl w:val='0'/></w:pPr><w:rPr>"
                "<w:b/><w:sz w:val='28'/><w:color w:val='365F91'/></w:rPr></w:style></w:styles>")
      .Part("word/numbering.xml", "<w:numbering " + namespaces +
                                      "><w:abstractNum w:abstractNumId='0'><w:multiLevelType "
                                      "w:val='multilevel'/>" +
                                      levels +
                                      "</w:abstractNum><w:num w:numId='1'><w:abstractNumId "
                                      "w:val='0'/></w:num></w:numbering>")
      .Part("word/footnotes.xml",
            "<w:footnotes " + namespaces +
                "><w:footnote w:id='1'><w:p><w:r><w:footnoteRef/></w:r><w:r><w:t "
                "xml:space='preserve'> The note's text.</w:t></w:r></w:p></w:footnote>"
                "</w:footnotes>")
      .Part("word/header1.xml", "<w:hdr " + namespaces +
                                    "><w:p><w:pPr><w:jc w:val='right'/></w:pPr><w:r><w:t>"
                                    "Generated pages</w:t></w:r></w:p></w:hdr>")
      .Build();
}

TEST(DocxFixtureTest, TheDumpFixtureIsWhatThePackageBuilderWrites) {
  const std::vector<uint8_t> bytes = RichPagesDocx();
  // An unset variable gives null and is ruled out before it is read; otherwise only the first
  // character counts. The stream is a temporary that is closed at the end of the statement, so the
  // bytes are on file before the same path is opened for reading below. An update run therefore
  // goes through the same comparison as any other.
  if (const char* update = std::getenv("ZENDREL_UPDATE_GOLDENS"); update && *update == '1')
    std::ofstream(DocxFixturePath, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  std::ifstream file(DocxFixturePath, std::ios::binary);
  // Fatal, because without a file the comparison would only report an empty fixture.
  ASSERT_TRUE(file) << "no fixture at " << DocxFixturePath;
  // The extra parentheses round the first iterator keep the line from being parsed as the
  // declaration of a function.
  const std::vector<uint8_t> stored((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
  // Compared as a bool, so that a failure prints the message and not two whole packages as bytes.
  // The check holds only while the builder gives the same bytes on each run.
  EXPECT_TRUE(stored == bytes) << "the fixture differs from what the builder writes";
  const TDocxDocument doc = ReadDocx(bytes);
  ASSERT_EQ(doc.Error, u"");
  // Guards against a package that reads without an error but loses most of its content.
  EXPECT_GT(doc.ParagraphCount(), 40);
}

// Saves the model as RTF and reads that into a new model, which the caller owns. Exporter and
// importer work through bare pointers, so the options, the stream and both models have to live
// until their calls return.
std::unique_ptr<TdxDocumentModel> RtfCopy(TdxDocumentModel& AModel) {
  std::unique_ptr<TdxRtfDocumentExporterOptions> options =
      Construct<TdxRtfDocumentExporterOptions>();
  options->SetActualEncoding(TextEncoding::GetEncoding(CodePageWindows1252));
  // The exporter gives text while the importer reads a stream of bytes, so the RTF passes through
  // UTF-8. An ASCII character stays a single byte on the way.
  const std::string rtf = ToUtf8(TdxRtfExporter(&AModel, options.get()).Export());
  auto copy = Construct<TdxDocumentModel>(96.0f, 96.0f);
  MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  TdxRtfImporter importer(copy.get(), nullptr);
  importer.Import(&stream);
  return copy;
}

// The pictures and floating objects of the main text with the values a
// round trip must keep.
std::string DescribeObjects(TdxDocumentModel& AModel) {
  // Gives one line per object, all inline pictures first and then all anchors, not in the order of
  // the document. A main text without such objects gives an empty string. Enum values are printed
  // as numbers, which is enough to compare two models.
  std::string result;
  TdxPieceTable& main = *AModel.MainPieceTable();
  // The scales are cast to int, so a difference in the fraction alone does not count as a change:
  // 50.2 and 50.9 both print as 50.
  for (TdxInlinePictureRun* picture : RunsOf<TdxInlinePictureRun>(main))
    result += "picture " + std::to_string(int(picture->ScaleX())) + "x" +
              std::to_string(int(picture->ScaleY())) + "\n";
  for (TdxFloatingObjectAnchorRun* anchor : RunsOf<TdxFloatingObjectAnchorRun>(main)) {
    TdxFloatingObjectProperties& p = *anchor->FloatingObjectProperties();
    TdxShape& shape = *anchor->Shape();
    result += "anchor at " + std::to_string(p.Offset().X) + "," + std::to_string(p.Offset().Y) +
              " size " + std::to_string(p.ActualSize().cx) + "x" +
              std::to_string(p.ActualSize().cy) + " from " +
              std::to_string(int(p.HorizontalPositionType())) + "," +
              std::to_string(int(p.VerticalPositionType())) + " align " +
              std::to_string(int(p.HorizontalPositionAlignment())) + "," +
              std::to_string(int(p.VerticalPositionAlignment())) + " wrap " +
              std::to_string(int(p.TextWrapType())) + "," + std::to_string(int(p.TextWrapSide())) +
              " left " + std::to_string(p.LeftDistance()) + " behind " +
              std::to_string(p.IsBehindDoc()) + " rotation " + std::to_string(shape.Rotation()) +
              " outline " + std::to_string(shape.OutlineWidth()) + "," +
              std::to_string(shape.OutlineColor()) + " fill " + std::to_string(shape.FillColor());
    // Null for an anchor whose content is not a text box; the margins are added only when there is
    // one.
    if (TdxTextBoxFloatingObjectContent* box = TextBoxOf(anchor)) {
      TdxTextBoxProperties& t = *box->TextBoxProperties();
      result += " box " + std::to_string(t.LeftMargin()) + "," + std::to_string(t.TopMargin()) +
                "," + std::to_string(t.RightMargin()) + "," + std::to_string(t.BottomMargin());
    }
    result += "\n";
  }
  return result;
}

// Each package read, saved as RTF and read back gives the same document.
TEST(DocxFixtureTest, PackagesSurviveARoundTripThroughRtf) {
  // Called before the first RtfCopy, whose importer reads RTF keywords.
  CreateRtfKeywordTables();
  // The first of each pair is the name shown on failure. For the packages added below it is the
  // XML of the body itself, which the loop at the end also searches for drawing tags.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> packages = {
      {"fixture", RichPagesDocx()}};
  // From simple to complex: plain text, direct formatting, breaks with a symbol and a section,
  // columns with page numbering before a landscape section, a table, and fields. In the table the
  // first column starts a vertical merge in the first row and continues it in the second, so the
  // cell "a" covers both rows. In the last body the link names the bookmark "here" before the
  // bookmark occurs.
  for (const char* body : {
           "<w:p><w:r><w:t>plain</w:t></w:r></w:p>",
           "<w:p><w:pPr><w:spacing w:line='300'/><w:ind w:left='720' w:firstLine='360'/>"
           "<w:keepNext/><w:outlineLvl w:val='1'/></w:pPr><w:r><w:rPr><w:i/><w:caps/>"
           "<w:color w:val='336699'/><w:sz w:val='30'/></w:rPr><w:t>styled</w:t></w:r></w:p>",
           "<w:p><w:r><w:t>a</w:t><w:br/><w:t>b</w:t><w:tab/><w:sym w:font='Symbol' "
           "w:char='F0E0'/></w:r></w:p><w:p><w:pPr><w:sectPr/></w:pPr></w:p><w:p/>",
           "<w:p><w:pPr><w:sectPr><w:cols w:num='2' w:space='720'/><w:pgNumType w:start='3' "
           "w:fmt='upperRoman'/><w:type w:val='continuous'/></w:sectPr></w:pPr><w:r><w:t>cols"
           "</w:t></w:r></w:p><w:p/><w:sectPr><w:pgSz w:w='16838' w:h='11906' "
           "w:orient='landscape'/><w:titlePg/></w:sectPr>",
           "<w:tbl><w:tblPr><w:tblW w:w='5000' w:type='pct'/><w:tblBorders><w:top "
           "w:val='single' w:sz='4' w:space='0' w:color='000000'/></w:tblBorders></w:tblPr>"
           "<w:tblGrid><w:gridCol w:w='3000'/><w:gridCol w:w='3000'/></w:tblGrid><w:tr>"
           "<w:tc><w:tcPr><w:tcW w:w='3000' w:type='dxa'/><w:vMerge w:val='restart'/></w:tcPr>"
           "<w:p><w:r><w:t>a</w:t></w:r></w:p></w:tc><w:tc><w:tcPr><w:tcW w:w='3000' "
           "w:type='dxa'/><w:shd w:val='clear' w:fill='FFFF00'/></w:tcPr><w:p><w:r><w:t>b</w:t>"
           "</w:r></w:p></w:tc></w:tr><w:tr><w:tc><w:tcPr><w:tcW w:w='3000' w:type='dxa'/>"
           "<w:vMerge/></w:tcPr><w:p/></w:tc><w:tc><w:tcPr><w:tcW w:w='3000' w:type='dxa'/>"
           "</w:tcPr><w:p><w:r><w:t>d</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/>",
           "<w:p><w:fldSimple w:instr='DOCVARIABLE x'><w:r><w:t>1</w:t></w:r></w:fldSimple>"
           "<w:hyperlink w:anchor='here'><w:r><w:t>link</w:t></w:r></w:hyperlink><w:r>"
           "<w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText>DOCVARIABLE y"
           "</w:instrText></w:r><w:r><w:fldChar w:fldCharType='separate'/></w:r><w:r><w:t>2"
           "</w:t></w:r><w:r><w:fldChar w:fldCharType='end'/></w:r><w:bookmarkStart w:id='0' "
           "w:name='here'/><w:bookmarkEnd w:id='0'/></w:p>",
       })
    packages.emplace_back(body, DocxPackageBuilder().Body(body).Build());
  // Used by both the inline and the floating picture. DrawingML counts angles in 60000ths of a
  // degree and lengths in EMU, 12700 to a point, so this is a quarter turn with a red outline of 1
  // point.
  const std::string picture =
      "<a:graphic><a:graphicData><pic:pic><pic:blipFill><a:blip r:embed='rImg'/>"
      "</pic:blipFill><pic:spPr><a:xfrm rot='5400000'/><a:ln w='12700'><a:solidFill>"
      "<a:srgbClr val='FF0000'/></a:solidFill></a:ln></pic:spPr></pic:pic></a:graphicData>"
      "</a:graphic>";
  // At 914400 EMU to an inch, the inline picture is 2 by 0.5 inches, and the floating one is 1 by
  // 0.5 inches, set 1 inch from its column, centred vertically and placed behind the text. The
  // third body is a VML shape with a text box. It is wrapped in std::string because a braced list
  // in a range-for needs elements of one type, and the other two are already strings.
  for (const std::string& body : {
           "<w:p><w:r><w:t>a</w:t><w:drawing><wp:inline><wp:extent cx='1828800' "
           "cy='457200'/>" +
               picture + "</wp:inline></w:drawing></w:r></w:p>",
           "<w:p><w:r><w:t>a</w:t><w:drawing><wp:anchor distL='114300' behindDoc='1'>"
           "<wp:positionH relativeFrom='column'><wp:posOffset>914400</wp:posOffset>"
           "</wp:positionH><wp:positionV relativeFrom='paragraph'><wp:align>center</wp:align>"
           "</wp:positionV><wp:extent cx='914400' cy='457200'/><wp:wrapSquare "
           "wrapText='left'/>" +
               picture + "</wp:anchor></w:drawing></w:r></w:p>",
           std::string("<w:p><w:r><w:t>a</w:t><w:pict><v:shape style='position:absolute;"
                       "margin-left:10pt;margin-top:20pt;width:100pt;height:50pt;rotation:30' "
                       "fillcolor='#ffff00' strokecolor='blue' strokeweight='2pt'><v:textbox "
                       "inset='0.1in,0.1in,0.1in,0.1in'><w:txbxContent><w:p><w:r><w:t>boxed"
                       "</w:t></w:r></w:p></w:txbxContent></v:textbox><w10:wrap "
                       "type='topAndBottom'/></v:shape></w:pict></w:r></w:p>"),
       })
    packages.emplace_back(body, DrawingPackage(body).Build());
  // A package that cannot be read ends the whole test, so the ones after it are not tried.
  for (const auto& [name, bytes] : packages) {
    const TDocxDocument doc = ReadDocx(bytes);
    ASSERT_EQ(doc.Error, u"") << name;
    std::unique_ptr<TdxDocumentModel> copy = RtfCopy(*doc.Model);
    EXPECT_EQ(DumpModel(*doc.Model, true), DumpModel(*copy, true)) << name;
    // Compares the sizes, positions and outlines of objects apart from the dump, so that a
    // mismatch names the value that changed.
    EXPECT_EQ(DescribeObjects(*doc.Model), DescribeObjects(*copy)) << name;
    // The names of the drawing packages hold their XML, so the tags are found there; "fixture" and
    // the plain bodies have neither tag.
    if (name.find("<w:drawing>") != std::string::npos ||
        name.find("<w:pict>") != std::string::npos) {
      // Two empty descriptions would compare as equal, so a picture or shape that was never read
      // must be caught here.
      EXPECT_NE(DescribeObjects(*doc.Model), "") << name;
    }
  }
}

} // namespace
} // namespace zendrel::test
