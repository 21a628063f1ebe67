// The package: its rating, finding the main part, the failures of streams
// that are no package, the alternative-format chunks and the registration.
#include <gtest/gtest.h>

#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "formats/FileFormats.h"
#include "formats/ImportManagerService.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/html/HtmlFormat.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/engine/objects/TestPictures.h"
#include "tests/formats/docx/DocxDrawingTestSupport.h"
#include "tests/formats/docx/DocxTestSupport.h"

namespace zendrel::test {
namespace {

int32_t Rate(const std::vector<uint8_t>& ABytes) {
  MemoryStream stream(ABytes);
  stream.SetPosition(0);
  IntfPtr<TdxOpenXmlFormat> format(new TdxOpenXmlFormat);
  const int32_t rating = format->Calculate(stream);
  EXPECT_EQ(stream.Position(), 0);
  return rating;
}

TEST(DocxPackageTest, PackagesRateByTheirRelationshipsAndMainPart) {
  const std::vector<uint8_t> package = DocxPackageBuilder().Body("<w:p/>").Build();
  EXPECT_EQ(Rate(package), 3);
  EXPECT_EQ(Rate(ZipArchiveBuilder().Deflated("a.txt", "x").Build()), 0);
  EXPECT_EQ(Rate({'{', '\\', 'r', 't', 'f'}), 0);
  // Regression: a short or damaged "PK" stream raised out of the rating.
  for (size_t cut : {size_t{2}, size_t{10}, package.size() / 2, package.size() - 5})
    EXPECT_EQ(Rate(std::vector<uint8_t>(package.begin(), package.begin() + cut)), 0) << cut;
}

TEST(DocxPackageTest, TheMainPartIsFoundThroughTheRelationships) {
  const std::string body = DocxDocument("<w:p><w:r><w:t>found</w:t></w:r></w:p>");
  struct TCase {
    const char* Name;
    std::optional<std::string> Target;
  };
  for (const TCase& c : {TCase{"word/document.xml", "word/document.xml"},
                         TCase{"word/document.xml", "/word/document.xml"},
                         TCase{"Word/Document.XML", "word/document.xml"},
                         TCase{"body.xml", "body.xml"}, TCase{"document.xml", std::nullopt}}) {
    const TDocxDocument doc = ReadDocx(
        DocxPackageBuilder().Document(body, c.Name).OfficeDocumentTarget(c.Target).Build());
    ASSERT_EQ(doc.Error, u"") << c.Name;
    EXPECT_EQ(doc.Text(), u"found") << c.Name;
  }
}

// Regression: these failed with an internal argument message ("'Stream' is
// not a valid value for 'stream'") instead of the reader's.
TEST(DocxPackageTest, StreamsWithoutADocumentFailWithTheReadersMessage) {
  const std::string noDocument = std::string("<w:document2 ") + DocxWordNamespaces + "/>";
  const struct {
    std::vector<uint8_t> Bytes;
    const char16_t* Error;
  } cases[] = {
      {{'n', 'o', ' ', 'z', 'i', 'p'},
       u"Invalid OpenXml file: the main document part document.xml is missing"},
      {ZipArchiveBuilder().Deflated("a.txt", "x").Build(),
       u"Invalid OpenXml file: the package relationships part _rels/.rels is missing"},
      {DocxPackageBuilder().Body("<w:p/>").OfficeDocumentTarget(std::nullopt).Build(),
       u"Invalid OpenXml file: the package relationships part _rels/.rels is missing"},
      {DocxPackageBuilder().Document(noDocument).Build(),
       u"Invalid OpenXml file: word/document.xml holds no document"},
      {DocxPackageBuilder().Document("<document><body/></document>").Build(),
       u"Invalid OpenXml file: word/document.xml holds no document"},
      {DocxPackageBuilder().Document("<w:document").Build(),
       u"Invalid OpenXml file: word/document.xml is damaged (not well-formed XML)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadDocx(c.Bytes).Error, c.Error);
}

// A relationships part taken out of a package: the message names it, not
// only the element that could not find its relationship.
TEST(DocxPackageTest, AMissingRelationshipsPartIsNamed) {
  const std::string relations =
      "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
      "<Relationship Id='r1' Type='http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/officeDocument' Target='word/document.xml'/></Relationships>";
  const std::string document = DocxDocument(
      "<w:p><w:r><w:t>text</w:t></w:r></w:p><w:sectPr><w:footerReference w:type='default' "
      "r:id='f1'/></w:sectPr>");
  EXPECT_EQ(ReadDocx(ZipArchiveBuilder()
                         .Deflated("_rels/.rels", relations)
                         .Deflated("word/document.xml", document)
                         .Build())
                .Error,
            u"Invalid OpenXml file: word/document.xml is damaged (w:footerReference cannot be "
            u"read; its relationships part word/_rels/document.xml.rels is missing)");
  EXPECT_EQ(ReadDocx(ZipArchiveBuilder().Deflated("word/document.xml", document).Build()).Error,
            u"Invalid OpenXml file: the package relationships part _rels/.rels is missing");
}

// Regression: a package in the Strict form (its own namespaces and
// relationship types, lengths as universal measures) failed to load.
TEST(DocxPackageTest, StrictPackagesReadAsTransitionalOnes) {
  const std::string strict = "http://purl.oclc.org/ooxml/";
  const std::string relations =
      "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>";
  const std::vector<uint8_t> package =
      ZipArchiveBuilder()
          .Deflated("_rels/.rels", relations + "<Relationship Id='r1' Type='" + strict +
                                       "officeDocument/relationships/officeDocument' "
                                       "Target='word/document.xml'/></Relationships>")
          .Deflated("word/_rels/document.xml.rels",
                    relations + "<Relationship Id='r2' Type='" + strict +
                        "officeDocument/relationships/styles' Target='styles.xml'/>"
                        "</Relationships>")
          .Deflated("word/styles.xml",
                    "<w:styles xmlns:w='" + strict +
                        "wordprocessingml/main'><w:style w:type='character' w:styleId='B'>"
                        "<w:rPr><w:b/></w:rPr></w:style></w:styles>")
          .Deflated("word/document.xml",
                    "<w:document xmlns:w='" + strict + "wordprocessingml/main' xmlns:r='" + strict +
                        "officeDocument/relationships' w:conformance='strict'><w:body><w:p>"
                        "<w:r><w:rPr><w:rStyle w:val='B'/></w:rPr><w:t>Test</w:t></w:r></w:p>"
                        "<w:sectPr><w:pgSz w:w='595.30pt' w:h='841.90pt'/>"
                        "<w:pgMar w:top='1in' w:left='2.54cm' w:right='25.4mm' w:bottom='72pt'/>"
                        "</w:sectPr></w:body></w:document>")
          .Build();
  const TDocxDocument doc = ReadDocx(package);
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Text(), u"Test");
  EXPECT_TRUE(doc.Character(u"Test").FontBold());
  const TdxSection& section = *doc.Model->Sections()->First();
  TdxDocumentModelUnitConverter& units = *doc.Model->UnitConverter();
  EXPECT_EQ(section.Page()->Width(), units.TwipsToModelUnits(11906));
  for (const int32_t margin : {section.Margins()->Top(), section.Margins()->Left(),
                               section.Margins()->Right(), section.Margins()->Bottom()})
    EXPECT_EQ(margin, units.TwipsToModelUnits(1440));
}

// Regression: a value the reader cannot take failed with "Invalid OpenXml
// file" alone, and nobody could tell which part or element it was in.
TEST(DocxPackageTest, AValueThatCannotBeReadNamesItsPartAndElement) {
  const std::string types = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  const std::string namespaces = DocxWordNamespaces;
  const std::string bad = "<w:rPr><w:b w:val='yes'/></w:rPr>";
  const struct {
    const char* Part;
    const char* Type;
    std::string Xml;
    const char16_t* Error;
  } cases[] = {
      {"styles.xml", "styles",
       "<w:styles " + namespaces + "><w:style w:type='paragraph' w:styleId='S'>" + bad +
           "</w:style></w:styles>",
       u"Invalid OpenXml file: word/styles.xml is damaged (w:b cannot be read)"},
      {"footnotes.xml", "footnotes",
       "<w:footnotes " + namespaces + "><w:footnote w:id='1'><w:p><w:pPr><w:ind w:left='x'/>" +
           "</w:pPr></w:p></w:footnote></w:footnotes>",
       u"Invalid OpenXml file: word/footnotes.xml is damaged (w:ind cannot be read)"},
      {"header1.xml", "header",
       "<w:hdr " + namespaces + "><w:p><w:r>" + bad + "<w:t>h</w:t></w:r></w:p></w:hdr>",
       u"Invalid OpenXml file: word/header1.xml is damaged (w:b cannot be read)"},
  };
  for (const auto& c : cases) {
    const TDocxDocument doc =
        ReadDocx(DocxPackageBuilder()
                     .Body("<w:p><w:r><w:t>text</w:t></w:r></w:p><w:sectPr>"
                           "<w:headerReference w:type='default' r:id='part'/></w:sectPr>")
                     .Relation("part", types + c.Type, c.Part)
                     .Part(std::string("word/") + c.Part, c.Xml)
                     .Build());
    EXPECT_EQ(doc.Error, c.Error) << c.Part;
  }
  EXPECT_EQ(ReadDocxBody("<w:p><w:r>" + bad + "<w:t>x</w:t></w:r></w:p>").Error,
            u"Invalid OpenXml file: word/document.xml is damaged (w:b cannot be read)");
}

// Regression: a Strict package with charts, a diagram, an EMF and a picture
// stored as ".bin" failed to load ("Invalid OpenXml file", naming no part):
// its tables' widths were percentages. The parts no reader takes (the
// chart, the diagram) are passed over; the text, the list, the table and
// the pictures stay.
TEST(DocxPackageTest, AStrictPackageWithChartsADiagramAndPicturesLoads) {
  const std::string strict = "http://purl.oclc.org/ooxml/";
  const std::string types = strict + "officeDocument/relationships/";
  const std::string w = "xmlns:w='" + strict + "wordprocessingml/main'";
  const std::string namespaces = w + " xmlns:r='" + types.substr(0, types.size() - 1) +
                                 "' xmlns:wp='" + strict +
                                 "drawingml/wordprocessingDrawing' xmlns:a='" + strict +
                                 "drawingml/main' xmlns:pic='" + strict + "drawingml/picture'";
  const auto graphic = [&](const std::string& AUri, const std::string& AData) {
    return "<w:r><w:drawing><wp:inline><wp:extent cx='914400' cy='457200'/>"
           "<wp:docPr id='1' name='g'/><a:graphic><a:graphicData uri='" +
           strict + AUri + "'>" + AData +
           "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
  };
  const auto picture = [&](const std::string& AId) {
    return graphic("drawingml/picture",
                   "<pic:pic><pic:nvPicPr><pic:cNvPr id='2' name='p'/><pic:cNvPicPr/></pic:nvPicPr>"
                   "<pic:blipFill><a:blip r:embed='" +
                       AId +
                       "'/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr>"
                       "<a:xfrm><a:off x='0' y='0'/><a:ext cx='914400' cy='457200'/></a:xfrm>"
                       "<a:prstGeom prst='rect'/></pic:spPr></pic:pic>");
  };
  const std::string body =
      "<w:p><w:pPr><w:numPr><w:ilvl w:val='0'/><w:numId w:val='1'/></w:numPr></w:pPr>"
      "<w:r><w:t>Video provides</w:t></w:r></w:p>"
      "<w:tbl><w:tblPr><w:tblW w:w='100%' w:type='pct'/></w:tblPr><w:tblGrid>"
      "<w:gridCol w:w='4680'/></w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w='50%' w:type='pct'/>"
      "</w:tcPr><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p>" +
      graphic("drawingml/chart",
              "<c:chart xmlns:c='" + strict + "drawingml/chart' r:id='rChart'/>") +
      graphic("drawingml/diagram", "<dgm:relIds xmlns:dgm='" + strict +
                                       "drawingml/diagram' r:dm='rData' r:lo='rLayout' "
                                       "r:qs='rStyle' r:cs='rColors'/>") +
      picture("rEmf") + picture("rBin") + "</w:p>";
  const std::vector<uint8_t> emf = HandmadeEmf({2540, 1270}, {96, 48});
  const std::vector<uint8_t> package =
      DocxPackageBuilder()
          .Document("<w:document " + namespaces + " w:conformance='strict'><w:body>" + body +
                    "</w:body></w:document>")
          .Relation("rNumbering", types + "numbering", "numbering.xml")
          .Relation("rChart", types + "chart", "charts/chart1.xml")
          .Relation("rData", types + "diagramData", "diagrams/data1.xml")
          .Relation("rLayout", types + "diagramLayout", "diagrams/layout1.xml")
          .Relation("rStyle", types + "diagramQuickStyle", "diagrams/quickStyle1.xml")
          .Relation("rColors", types + "diagramColors", "diagrams/colors1.xml")
          .Relation("rDrawing",
                    "http://schemas.microsoft.com/office/2007/relationships/diagramDrawing",
                    "diagrams/drawing1.xml")
          .Relation("rEmf", types + "image", "media/image1.emf")
          .Relation("rBin", types + "image", "media/image2.bin")
          .Part("word/numbering.xml",
                "<w:numbering " + w +
                    "><w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:start w:val='1'/>"
                    "<w:numFmt w:val='decimal'/><w:lvlText w:val='%1)'/><w:lvlJc w:val='end'/>"
                    "<w:pPr><w:ind w:start='360' w:hanging='360'/></w:pPr></w:lvl></w:abstractNum>"
                    "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num></w:numbering>")
          .Part("word/charts/chart1.xml",
                "<c:chartSpace xmlns:c='" + strict + "drawingml/chart'><c:chart/></c:chartSpace>")
          .Part("word/diagrams/data1.xml",
                "<dgm:dataModel xmlns:dgm='" + strict + "drawingml/diagram'/>")
          .Part("word/media/image1.emf", std::string(emf.begin(), emf.end()))
          .Part("word/media/image2.bin", PngPart(96, 48))
          .Build();
  const TDocxDocument doc = ReadDocx(package);
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Paragraph(0)->GetNumberingListText(), u"1)");
  // The Strict form's sides: "end" is the right, "start" the left.
  ASSERT_EQ(doc.Model->AbstractNumberingLists()->Count(), 1);
  const TdxAbstractListLevel* level =
      (*doc.Model->AbstractNumberingLists())[0]->Levels()->GetItem(0);
  EXPECT_EQ(level->ListLevelProperties()->Alignment(), TdxListNumberAlignment::Right);
  EXPECT_EQ(level->ParagraphProperties()->LeftIndent(),
            doc.Model->UnitConverter()->TwipsToModelUnits(360));
  EXPECT_NE(doc.Text().find(u"Video provides\r"), String::npos) << ToUtf8(doc.Text());
  ASSERT_EQ(doc.Main().Tables()->Count(), 1);
  const TdxTable& table = *(*doc.Main().Tables())[0];
  EXPECT_EQ(table.TableProperties()->PreferredWidth()->Value(), 5000);
  EXPECT_EQ(table.Rows()[0]->Cells()[0]->Properties()->PreferredWidth()->Value(), 2500);
  EXPECT_EQ(Pictures(doc).size(), 2u);
}

// Regression: every entry was inflated when the package opened, so a part
// nobody reads (here one that alone unpacks beyond the load's budget) made
// the load fail.
TEST(DocxPackageTest, PartsAreInflatedOnlyWhenRead) {
  const std::vector<uint8_t> package =
      DocxPackageBuilder()
          .Body("<w:p><w:r><w:t>read</w:t></w:r></w:p>")
          .Part("word/media/unused.bin", std::string(8 << 20, '\0'))
          .Build();
  const TDocxDocument doc = ReadDocx(package);
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Text(), u"read");
}

// A file opened over open work ends as in a new document: its styles,
// used or not, keep the file's order (the copy into the open document once
// added them as the text used them, numbered anew), and the document
// defaults and the notes' styles stay the file's.
TEST(DocxPackageTest, StylesOverOpenWorkArriveAsInANewDocument) {
  RegisterDocxFormat();
  const auto styles = [](const std::string& AContent) {
    return std::string("<?xml version='1.0'?><w:styles ") + DocxWordNamespaces + ">" + AContent +
           "</w:styles>";
  };
  const std::string defaults =
      "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii='Liberation Sans' "
      "w:hAnsi='Liberation Sans'/><w:sz w:val='22'/></w:rPr></w:rPrDefault></w:docDefaults>";
  const std::string normal = "<w:style w:type='paragraph' w:default='1' w:styleId='N'>"
                             "<w:name w:val='Normal'/></w:style>";
  const auto part = [](const char* ARoot, const std::string& AContent) {
    return std::string("<?xml version='1.0'?><w:") + ARoot + " " + DocxWordNamespaces + ">" +
           AContent + "</w:" + ARoot + ">";
  };
  // A bulleted list whose paragraphs number with it through their style,
  // the list taking its levels from a numbering style.
  const std::string bulletsByNumberingStyle =
      "<w:abstractNum w:abstractNumId='1'><w:numStyleLink w:val='BL'/></w:abstractNum>"
      "<w:abstractNum w:abstractNumId='3'><w:styleLink w:val='BL'/><w:lvl w:ilvl='0'>"
      "<w:numFmt w:val='bullet'/><w:lvlText w:val='*'/><w:pPr><w:ind w:left='720' "
      "w:hanging='360'/></w:pPr></w:lvl></w:abstractNum>"
      "<w:num w:numId='1'><w:abstractNumId w:val='3'/></w:num>"
      "<w:num w:numId='2'><w:abstractNumId w:val='1'/></w:num>";
  const std::string bulletStyles =
      "<w:style w:type='numbering' w:styleId='BL'><w:name w:val='bullets'/><w:pPr><w:numPr>"
      "<w:numId w:val='1'/></w:numPr></w:pPr></w:style>"
      "<w:style w:type='paragraph' w:styleId='B'><w:name w:val='bulleted'/><w:basedOn w:val='N'/>"
      "<w:pPr><w:numPr><w:ilvl w:val='4'/><w:numId w:val='2'/></w:numPr></w:pPr></w:style>";
  struct TCase {
    const char* Name;
    std::string Styles;
    std::string Body;
    std::string FootNotes;
    std::string Numbering = "";
    std::string Footer = "";
  };
  const TCase cases[] = {
      {"document defaults with a font and size", defaults + normal,
       "<w:p><w:r><w:t>text</w:t></w:r></w:p>", ""},
      {"separator notes no text refers to before the note that is", defaults + normal,
       "<w:p><w:r><w:t>note</w:t></w:r><w:r><w:footnoteReference w:id='1'/></w:r></w:p>",
       "<w:footnote w:type='separator' w:id='-1'><w:p><w:r><w:separator/></w:r></w:p>"
       "</w:footnote><w:footnote w:type='continuationSeparator' w:id='0'><w:p><w:r>"
       "<w:continuationSeparator/></w:r></w:p></w:footnote><w:footnote w:id='1'><w:p><w:r>"
       "<w:footnoteRef/></w:r><w:r><w:t>the note</w:t></w:r></w:p></w:footnote>"},
      {"styles used in another order than the file's",
       defaults + normal +
           "<w:style w:type='paragraph' w:styleId='H3'><w:name w:val='heading 3'/>"
           "<w:basedOn w:val='N'/><w:rPr><w:b/><w:sz w:val='32'/></w:rPr></w:style>"
           "<w:style w:type='paragraph' w:styleId='Unused'><w:name w:val='unused'/></w:style>"
           "<w:style w:type='paragraph' w:styleId='H1'><w:name w:val='heading 1'/>"
           "<w:basedOn w:val='N'/><w:rPr><w:sz w:val='40'/></w:rPr></w:style>"
           "<w:style w:type='character' w:styleId='S'><w:name w:val='strong'/>"
           "<w:rPr><w:i/></w:rPr></w:style>",
       "<w:p><w:pPr><w:pStyle w:val='H1'/></w:pPr><w:r><w:rPr><w:rStyle w:val='S'/></w:rPr>"
       "<w:t>one</w:t></w:r></w:p><w:p><w:pPr><w:pStyle w:val='H3'/></w:pPr><w:r><w:t>three"
       "</w:t></w:r></w:p>",
       ""},
      {"tab stops of the Normal style",
       "<w:style w:type='paragraph' w:default='1' w:styleId='N'><w:name w:val='Normal'/><w:pPr>"
       "<w:tabs><w:tab w:val='left' w:pos='709'/></w:tabs></w:pPr></w:style>",
       "<w:p><w:r><w:t>a\tb</w:t></w:r></w:p>", ""},
      {"a list whose levels come from a numbering style", normal + bulletStyles,
       "<w:p><w:pPr><w:pStyle w:val='B'/></w:pPr><w:r><w:t>bullet</w:t></w:r></w:p>"
       "<w:p><w:pPr><w:pStyle w:val='B'/><w:numPr><w:ilvl w:val='0'/><w:numId w:val='0'/>"
       "</w:numPr></w:pPr><w:r><w:t>list turned off on level 0</w:t></w:r></w:p>",
       "", bulletsByNumberingStyle},
      {"a page number in a footer the sections after it take", defaults + normal,
       "<w:p><w:pPr><w:sectPr><w:footerReference w:type='default' r:id='rIdFooter'/>"
       "<w:pgNumType w:start='1'/><w:pgMar w:top='1440' w:left='1440' w:bottom='1440' "
       "w:right='1440'/></w:sectPr></w:pPr><w:r><w:t>one</w:t></w:r></w:p>"
       "<w:p><w:pPr><w:sectPr><w:pgNumType w:start='3'/><w:pgMar w:top='1000' w:left='1000' "
       "w:bottom='1000' w:right='1000'/></w:sectPr></w:pPr><w:r><w:t>two</w:t></w:r></w:p>"
       "<w:p><w:r><w:t>three</w:t></w:r></w:p><w:sectPr><w:pgNumType w:start='7'/>"
       "<w:pgMar w:top='720' w:left='900' w:bottom='720' w:right='900'/></w:sectPr>",
       "", "",
       "<w:p><w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText> PAGE "
       "</w:instrText></w:r><w:r><w:fldChar w:fldCharType='separate'/></w:r><w:r><w:t>1</w:t>"
       "</w:r><w:r><w:fldChar w:fldCharType='end'/></w:r></w:p>"},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    DocxPackageBuilder builder;
    builder.Body(test.Body).Part("word/styles.xml", styles(test.Styles));
    if (!test.FootNotes.empty())
      builder
          .Part("word/footnotes.xml", std::string("<?xml version='1.0'?><w:footnotes ") +
                                          DocxWordNamespaces + ">" + test.FootNotes +
                                          "</w:footnotes>")
          .Relation("rIdNotes",
                    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes",
                    "footnotes.xml");
    if (!test.Numbering.empty())
      builder.Part("word/numbering.xml", part("numbering", test.Numbering))
          .Relation("rIdNumbering",
                    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering",
                    "numbering.xml");
    if (!test.Footer.empty())
      builder.Part("word/footer1.xml", part("ftr", test.Footer))
          .Relation("rIdFooter",
                    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer",
                    "footer1.xml");
    const std::vector<uint8_t> package = builder.Build();
    auto fresh = Construct<TdxDocumentModel>(96.0f, 96.0f);
    MemoryStream first(package);
    ASSERT_TRUE(fresh->LoadDocument(first, TdxRichEditDocumentFormat::OpenXml, u"", nullptr));
    auto open = Construct<TdxDocumentModel>(96.0f, 96.0f);
    open->MainPieceTable()->InsertText(0, u"unsaved work", false);
    MemoryStream second(package);
    ASSERT_TRUE(open->LoadDocument(second, TdxRichEditDocumentFormat::OpenXml, u"", nullptr));
    EXPECT_EQ(DumpModel(*open, true), DumpModel(*fresh, true));
    ASSERT_EQ(open->ParagraphStyles()->Count(), fresh->ParagraphStyles()->Count());
    for (int32_t i = 0; i < fresh->ParagraphStyles()->Count(); ++i)
      EXPECT_EQ(open->ParagraphStyles()->GetItem(i)->StyleName(),
                fresh->ParagraphStyles()->GetItem(i)->StyleName());
    // The dump names neither a list's numbers nor a section's page set-up.
    TdxPieceTable* expectedText = fresh->MainPieceTable();
    TdxPieceTable* actualText = open->MainPieceTable();
    ASSERT_EQ(actualText->Paragraphs()->Count(), expectedText->Paragraphs()->Count());
    for (int32_t i = 0; i < expectedText->Paragraphs()->Count(); ++i)
      EXPECT_EQ(actualText->Paragraphs()->GetItem(i)->GetNumberingListText(),
                expectedText->Paragraphs()->GetItem(i)->GetNumberingListText())
          << "paragraph " << i;
    ASSERT_EQ(open->Sections()->Count(), fresh->Sections()->Count());
    for (int32_t i = 0; i < fresh->Sections()->Count(); ++i) {
      TdxSection* expected = fresh->Sections()->GetItem(i);
      TdxSection* actual = open->Sections()->GetItem(i);
      EXPECT_EQ(actual->Margins()->Left(), expected->Margins()->Left()) << "section " << i;
      EXPECT_EQ(actual->Margins()->Top(), expected->Margins()->Top()) << "section " << i;
      EXPECT_EQ(actual->PageNumbering()->FirstPageNumber(),
                expected->PageNumbering()->FirstPageNumber())
          << "section " << i;
    }
  }
  UnregisterDocxFormat();
}

TEST(DocxPackageTest, FailedLoadsLeaveTheOpenDocument) {
  RegisterDocxFormat();
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->MainPieceTable()->InsertText(0, u"kept", false);
  const std::vector<uint8_t> bad =
      DocxPackageBuilder().Body("<w:p><w:r><w:rPr><w:b w:val='True'/></w:rPr></w:r></w:p>").Build();
  MemoryStream stream(bad);
  try {
    model->LoadDocument(stream, TdxRichEditDocumentFormat::OpenXml, u"", nullptr);
  } catch (const Exception&) {
  }
  TDocxDocument view{std::move(model), u""};
  EXPECT_EQ(view.Text(), u"kept");
  MemoryStream good(DocxPackageBuilder().Body("<w:p><w:r><w:t>new</w:t></w:r></w:p>").Build());
  EXPECT_TRUE(view.Model->LoadDocument(good, TdxRichEditDocumentFormat::OpenXml, u"", nullptr));
  EXPECT_EQ(view.Text(), u"new");
  UnregisterDocxFormat();
}

// Regression: a chunk was read by its name's extension, anything else as
// plain text, so a package or an MHT chunk showed pages of raw bytes.
TEST(DocxPackageTest, AltChunksAreReadByTheirContentTypes) {
  RegisterPlainTextFormat();
  RegisterRtfFormat();
  RegisterHtmlFormat();
  RegisterDocxFormat();
  const std::string inner = DocxDocument("<w:p><w:r><w:t>inner</w:t></w:r></w:p>");
  const std::vector<uint8_t> innerPackage = DocxPackageBuilder().Document(inner).Build();
  const std::string type =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships/aFChunk";
  const std::string wordML = "application/vnd.openxmlformats-officedocument.wordprocessingml";
  const std::string mht = "MIME-Version: 1.0\r\nContent-Type: multipart/related; "
                          "boundary=\"b\"\r\n\r\n--b\r\nContent-Type: text/css\r\n\r\n"
                          "p{}\r\n--b\r\nContent-Type: text/html; charset=\"utf-8\"\r\n"
                          "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
                          "<html><body><p>m=C3=A9ht=\r\nml</p></body></html>\r\n--b--\r\n";
  const struct {
    const char* Name;
    std::string ContentType;
    std::string Data;
    std::u16string Text;
  } chunks[] = {
      {"chunk.rtf", "application/rtf", "{\\rtf1 rtf\\par}", u"rtf"},
      {"chunk.txt", "text/plain", "plain", u"plain"},
      {"afchunk.dat", wordML + ".document.main+xml",
       std::string(innerPackage.begin(), innerPackage.end()), u"inner"},
      {"part.xml", wordML + ".document.main+xml",
       DocxDocument("<w:p><w:r><w:t>main part</w:t></w:r></w:p>"), u"main part"},
      {"chunk.docx", wordML + ".document", std::string(innerPackage.begin(), innerPackage.end()),
       u"inner"},
      {"chunk.htm", "text/html", "<html><body><p>html</p></body></html>", u"html"},
      {"chunk.mht", "message/rfc822", mht, u"m\u00E9html"},
      {"chunk.bin", "application/octet-stream", "left out", u""},
      {"untyped.rtf", "", "{\\rtf1 untyped\\par}", u""},
  };
  for (const auto& c : chunks) {
    DocxPackageBuilder builder;
    builder
        .Body("<w:p><w:r><w:t>a</w:t></w:r></w:p><w:altChunk r:id='c'/>"
              "<w:p><w:r><w:t>b</w:t></w:r></w:p><w:altChunk r:id='missing'/><w:altChunk/>")
        .Relation("c", type, c.Name)
        .Part(std::string("word/") + c.Name, c.Data);
    if (!c.ContentType.empty())
      builder.ContentType(std::string("/word/") + c.Name, c.ContentType);
    const TDocxDocument doc = ReadDocx(builder.Build());
    ASSERT_EQ(doc.Error, u"") << c.Name;
    const String expected = c.Text.empty() ? String(u"a\r\nb") : u"a\r\n" + c.Text + u"\r\nb";
    EXPECT_EQ(doc.Text().substr(0, expected.size()), expected)
        << c.Name << ": " << ToUtf8(doc.Text());
  }
  UnregisterDocxFormat();
  UnregisterHtmlFormat();
  UnregisterRtfFormat();
  UnregisterPlainTextFormat();
}

// Regression: a chunk could hold itself, merged without end; chunks merge
// two levels deep at most.
TEST(DocxPackageTest, AChunkThatHoldsItselfStopsTwoLevelsDown) {
  RegisterDocxFormat();
  const std::string type =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships/aFChunk";
  auto nest = [&](const std::vector<uint8_t>& AChunk, const std::string& AText) {
    return DocxPackageBuilder()
        .Body("<w:p><w:r><w:t>" + AText + "</w:t></w:r></w:p><w:altChunk r:id='c'/>")
        .Relation("c", type, "self.docx")
        .ContentType("/word/self.docx",
                     "application/vnd.openxmlformats-officedocument.wordprocessingml.document")
        .Part("word/self.docx", std::string(AChunk.begin(), AChunk.end()))
        .Build();
  };
  std::vector<uint8_t> package = nest({}, "4");
  for (const char* level : {"3", "2", "1", "0"})
    package = nest(package, level);
  const TDocxDocument doc = ReadDocx(package);
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Text().find(u"3"), String::npos);
  EXPECT_NE(doc.Text().find(u"2"), String::npos);
  UnregisterDocxFormat();
}

} // namespace
} // namespace zendrel::test
