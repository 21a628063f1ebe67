// The destination framework: the value readers, mc:AlternateContent, and a
// part that breaks off.
#include <gtest/gtest.h>

#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/TabFormatting.h"
#include "formats/docx/WordProcessingMLValueTables.h"
#include "formats/xml/XmlTextReaderImpl.h"
#include "platform/io/Stream.h"
#include "tests/formats/docx/DocxTestSupport.h"

namespace zendrel::test {
namespace {

TEST(DocxFrameworkTest, OnOffValuesAcceptSixSpellings) {
  struct TCase {
    const char* Bold;
    bool Expected;
  };
  for (const TCase& c :
       {TCase{"<w:b/>", true}, TCase{"<w:b w:val=''/>", true}, TCase{"<w:b w:val='1'/>", true},
        TCase{"<w:b w:val='on'/>", true}, TCase{"<w:b w:val='true'/>", true},
        TCase{"<w:b w:val='0'/>", false}, TCase{"<w:b w:val='off'/>", false},
        TCase{"<w:b w:val='false'/>", false}}) {
    const TDocxDocument doc = ReadDocxBody(std::string("<w:p><w:r><w:rPr>") + c.Bold +
                                           "</w:rPr><w:t>x</w:t></w:r></w:p>");
    ASSERT_EQ(doc.Error, u"") << c.Bold;
    EXPECT_EQ(doc.Character(u"x").FontBold(), c.Expected) << c.Bold;
  }
  for (const char* bad : {"True", "no", "yes"}) {
    const TDocxDocument doc = ReadDocxBody(std::string("<w:p><w:r><w:rPr><w:b w:val='") + bad +
                                           "'/></w:rPr><w:t>x</w:t></w:r></w:p>");
    EXPECT_EQ(doc.Error, u"Invalid OpenXml file: word/document.xml is damaged (w:b cannot be read)")
        << bad;
  }
}

TEST(DocxFrameworkTest, IntegersReadAsTheirWholePart) {
  struct TCase {
    const char* Value;
    int32_t Twips; // the left indent read; -1: the load fails
  };
  for (const TCase& c : {TCase{"720", 720}, TCase{" 42 ", 42}, TCase{"12.7", 12}, TCase{"-0.5", 0},
                         TCase{"1e3", 1000}, TCase{"abc", -1}}) {
    const TDocxDocument doc =
        ReadDocxBody(std::string("<w:p><w:pPr><w:ind w:left='") + c.Value + "'/></w:pPr></w:p>");
    if (c.Twips < 0) {
      EXPECT_EQ(doc.Error,
                u"Invalid OpenXml file: word/document.xml is damaged (w:ind cannot be read)")
          << c.Value;
      continue;
    }
    ASSERT_EQ(doc.Error, u"") << c.Value;
    EXPECT_EQ(doc.ParagraphValues(0)->Info()->LeftIndent(),
              doc.Model->UnitConverter()->TwipsToModelUnits(c.Twips))
        << c.Value;
  }
  // A number beyond 32 bits keeps its low 32 bits.
  const TDocxDocument wrapped =
      ReadDocxBody("<w:p><w:pPr><w:outlineLvl w:val='4294967297'/></w:pPr></w:p>");
  ASSERT_EQ(wrapped.Error, u"");
  EXPECT_EQ(wrapped.ParagraphValues(0)->Info()->OutlineLevel(), 2);
  // Letters give the default when parse errors are ignored.
  const TDocxDocument ignored =
      ReadDocxBody("<w:p><w:pPr><w:ind w:left='abc' w:right='100'/></w:pPr></w:p>",
                   [](TdxDocumentModel&, TdxOpenXmlDocumentImporterOptions& AOptions) {
                     AOptions.SetIgnoreParseErrors(true);
                   });
  ASSERT_EQ(ignored.Error, u"");
  EXPECT_EQ(ignored.ParagraphValues(0)->Info()->LeftIndent(), 0);
  EXPECT_EQ(ignored.ParagraphValues(0)->Info()->RightIndent(),
            ignored.Model->UnitConverter()->TwipsToModelUnits(100));
}

TEST(DocxFrameworkTest, ValueReadersConvertTexts) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxOpenXmlImporter importer(model.get(), nullptr);
  EXPECT_EQ(importer.GetIntegerValue(u"2147483648", 0), MinInt);
  EXPECT_EQ(importer.GetIntegerValue(u"", 7), 7);
  // Regression: floats were read with the user's number format; the file's
  // decimal point is always ".".
  EXPECT_EQ(importer.GetFloatValue(u"1.5", 0), 1.5f);
  EXPECT_EQ(importer.GetFloatValue(u"1,5", 0), -2147483648.0f);
  EXPECT_EQ(importer.GetLongValue(u"x", 3), 3);
  EXPECT_EQ(importer.ConvertToColor(u"auto", 5), 5u);
  EXPECT_EQ(importer.ConvertToColor(u"FF0000", 5), 0xFFFF0000u);
  EXPECT_EQ(importer.ConvertToColor(u"zz", 5), 5u);
}

// The readers of an attribute of the current element: a size in points
// loses its unit, a missing one reads as the lowest integer; a float in
// the main namespace falls back to the default when it is missing.
TEST(DocxFrameworkTest, AttributeReadersTakePointsAndFloats) {
  auto model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxOpenXmlImporter importer(model.get(), nullptr);
  const std::string xml = "<w:e xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/"
                          "main' size='12pt' bare='7' w:f='1.25'/>";
  MemoryStream stream(std::vector<uint8_t>(xml.begin(), xml.end()));
  TdxXmlTextReaderImpl reader(&stream, TdxXmlReaderSettings());
  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(importer.GetIntegerValueInPoints(reader, u"size", 3), 12);
  EXPECT_EQ(importer.GetIntegerValueInPoints(reader, u"bare", 3), 7);
  EXPECT_EQ(importer.GetIntegerValueInPoints(reader, u"none", 3), MinInt);
  EXPECT_EQ(importer.GetWpSTFloatValue(reader, u"f", 2.0f), 1.25f);
  EXPECT_EQ(importer.GetWpSTFloatValue(reader, u"none", 2.0f), 2.0f);
}

TEST(DocxFrameworkTest, AlternateContentTakesTheBranchItsParentReads) {
  struct TCase {
    const char* Body;
    const char16_t* Text;
  };
  for (const TCase& c : {
           // In a run the shape namespace's Choice is read.
           TCase{"<w:p><w:r><mc:AlternateContent><mc:Choice Requires='wps'><w:t>choice</w:t>"
                 "</mc:Choice><mc:Fallback><w:t>fallback</w:t></mc:Fallback></mc:AlternateContent>"
                 "</w:r></w:p>",
                 u"choice"},
           // At body level no Choice is read.
           TCase{"<mc:AlternateContent><mc:Choice Requires='wps'><w:p><w:r><w:t>choice</w:t>"
                 "</w:r></w:p></mc:Choice><mc:Fallback><w:p><w:r><w:t>fallback</w:t></w:r></w:p>"
                 "</mc:Fallback></mc:AlternateContent>",
                 u"fallback"},
           // A Choice that names two prefixes is skipped.
           TCase{"<w:p><w:r><mc:AlternateContent><mc:Choice Requires='wps w'><w:t>choice</w:t>"
                 "</mc:Choice><mc:Fallback><w:t>fallback</w:t></mc:Fallback></mc:AlternateContent>"
                 "</w:r></w:p>",
                 u"fallback"},
           // An empty accepted branch leaves the parent as it was.
           TCase{"<w:p><w:r><mc:AlternateContent><mc:Choice Requires='wps'/></mc:AlternateContent>"
                 "<w:t>after</w:t></w:r></w:p>",
                 u"after"},
       }) {
    const TDocxDocument doc = ReadDocxBody(c.Body);
    ASSERT_EQ(doc.Error, u"") << c.Body;
    EXPECT_EQ(doc.Text(), c.Text) << c.Body;
  }
}

// Regression: an accepted branch reran its parent's open and close, so a
// branch in a paragraph added a second paragraph mark.
TEST(DocxFrameworkTest, ABranchInAParagraphAddsNoParagraphMark) {
  const TDocxDocument doc = ReadDocxBody(
      "<w:p><mc:AlternateContent><mc:Choice Requires='wps'><w:r><w:t>a</w:t></w:r></mc:Choice>"
      "</mc:AlternateContent><mc:AlternateContent><mc:Fallback><w:r><w:t>b</w:t></w:r>"
      "</mc:Fallback></mc:AlternateContent></w:p>");
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Text(), u"ab");
  EXPECT_EQ(doc.ParagraphCount(), 1);
}

// Regression: a part that broke off loaded what came before the fault as if
// it were the whole document, and a save then lost the rest.
TEST(DocxFrameworkTest, APartThatBreaksOffFailsTheLoadNamingThePart) {
  const std::string namespaces = DocxWordNamespaces;
  const std::string part = "<w:p><w:r><w:t>a</w:t></w:r></w:p>";
  const auto styles = [&](const std::string& AContent) {
    return DocxPackageBuilder()
        .Body(part)
        .Part("word/styles.xml", "<w:styles " + namespaces + ">" + AContent)
        .Relation("s", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles",
                  "styles.xml")
        .Build();
  };
  const auto body = [&](const std::string& ATail) {
    return DocxPackageBuilder()
        .Document("<w:document " + namespaces + "><w:body>" + part + ATail)
        .Build();
  };
  const struct {
    std::vector<uint8_t> Package;
    const char16_t* Part;
  } cases[] = {
      {body("<w:p><w:r><w:t>b"), u"word/document.xml"},
      {body("<w:p><w:x><w:y"), u"word/document.xml"},
      {body("<w:p></w:r>"), u"word/document.xml"},
      {body("<w:p>&bad;"), u"word/document.xml"},
      {body("<w:p><w:r><w:t>a</w:x></w:r></w:p></w:body></w:document>"), u"word/document.xml"},
      {styles("<w:style w:styleId='a'>"), u"word/styles.xml"},
  };
  for (const auto& c : cases) {
    const TDocxDocument doc = ReadDocx(c.Package);
    const String expected = String(u"Invalid OpenXml file: ") + c.Part + u" is damaged (";
    EXPECT_EQ(doc.Error.substr(0, expected.size()), expected) << ToUtf8(doc.Error);
  }
}

TEST(DocxFrameworkTest, ValueTablesReadEitherSpelling) {
  EXPECT_EQ(ConvertToWordMLValue(u"dashDotStroked"), u"dash-dot-stroked");
  EXPECT_EQ(ConvertToWordMLValue(u"balloons3Colors"), u"balloons3-colors");
  EXPECT_EQ(BorderLineStyleTable().GetKeyByStringDef(u"three-d-emboss", TdxBorderLineStyle::Nil),
            TdxBorderLineStyle::ThreeDEmboss);
  EXPECT_EQ(BorderLineStyleTable().GetKeyByStringDef(u"disabled", TdxBorderLineStyle::Nil),
            TdxBorderLineStyle::Disabled);
  EXPECT_EQ(UnderlineTable().GetKeyByStringDef(u"dash-long", TdxRichEditUnderlineType::None),
            TdxRichEditUnderlineType::LongDashed);
  // "hyphen" names two leaders: the lower one is the answer.
  EXPECT_EQ(TabLeaderTable().GetKeyByStringDef(u"hyphen", TdxRichEditTabLeaderType::None),
            TdxRichEditTabLeaderType::Hyphens);
  EXPECT_EQ(ShadingPatternTable().GetKeyByStringDef(u"thinDiagStripe", TdxShadingPattern::Clear),
            TdxShadingPattern::ThinDiagStripe);
  EXPECT_EQ(RunBreakTable().GetKeyByStringDef(u"text-wrapping", u'x'), u'\v');
  TdxAlphaColor color = 0;
  ASSERT_TRUE(TryGetPresetColor(u"dkBlue", color));
  EXPECT_EQ(color, 0xFF00008Bu);
  EXPECT_FALSE(TryGetPresetColor(u"darkBlue", color));
  TdxMLDictionary<TdxRichEditTabLeaderType> table;
  table.AddValue(TdxRichEditTabLeaderType::Dots, u"dot");
  EXPECT_THROW(table.AddValue(TdxRichEditTabLeaderType::Dots, u"again"), EListError);
}

} // namespace
} // namespace zendrel::test
