// The styles and numbering parts as the DOCX writer writes them.
#include <gtest/gtest.h>

#include "engine/formatting/ParagraphStyle.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"
#include "engine/units/UnitConverter.h"
#include "tests/formats/docx/DocxWriterTestSupport.h"

namespace zendrel::test {
namespace {

// Builds models in code, has the exporter write a single part of them and compares the XML with
// the expected text. The comparisons are literal, down to the order of attributes and the space
// before a closing slash, so a change in how elements are printed breaks them even where the XML
// means the same. Styles and lists are written under identifiers made from their positions in the
// model, which is why the order of the insertions matters.
std::string StylesOf(TdxDocumentModel& AModel) {
  return WritePart(AModel, [](TdxOpenXmlExporter& AExporter, TdxXmlWriter& AWriter) {
    AExporter.ExportStylesPart(AWriter);
  });
}

std::string NumberingOf(TdxDocumentModel& AModel) {
  return WritePart(AModel, [](TdxOpenXmlExporter& AExporter, TdxXmlWriter& AWriter) {
    AExporter.ExportNumberingPart(AWriter);
  });
}

// The element that starts at AStart in AXml, up to its end tag.
std::string Element(const std::string& AXml, const std::string& AStart, const std::string& AEnd) {
  const size_t start = AXml.find(AStart);
  // A missing element gives a text that no expected XML equals, so the failure message names what
  // was sought.
  if (start == std::string::npos)
    return "missing " + AStart;
  const size_t end = AXml.find(AEnd, start);
  // The cut ends after the first end tag that follows, so an element nesting another of the same
  // name would come out short. Without an end tag the rest of the part is returned.
  return AXml.substr(start,
                     end == std::string::npos ? std::string::npos : end + AEnd.size() - start);
}

// The collection takes ownership, so the plain pointer is fetched before the move empties the
// unique_ptr. A new model already has Normal at index 0; the first style added here is written as
// P1.
TdxParagraphStyle* AddParagraphStyle(TdxDocumentModel& AModel, const String& AName) {
  auto style = std::make_unique<TdxParagraphStyle>(&AModel, nullptr, AName);
  TdxParagraphStyle* result = style.get();
  AModel.ParagraphStyles()->Add(std::move(style));
  return result;
}

TEST(DocxStylesWriterTest, StylesKeepTheirIndexesAndNames) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  // A comma separates a name from its aliases: "Heading 1" becomes the name and "H1,h1" the
  // aliases. In ",Quote" the empty first piece is passed over and Quote is the name.
  AddParagraphStyle(*model, u"Heading 1,H1,h1");
  AddParagraphStyle(*model, u",Quote");
  TdxParagraphStyle* deleted = AddParagraphStyle(*model, u"Gone");
  // The two long names have 300 characters each and differ only after the first 253, so cutting
  // them to 253 would make them equal.
  const String shared(253, u'n');
  AddParagraphStyle(*model, shared + String(47, u'a'));
  AddParagraphStyle(*model, shared + String(47, u'b'));
  model->ParagraphStyles()->Delete(deleted);
  const std::string xml = StylesOf(*model);
  ExpectWellFormed(xml);
  EXPECT_EQ(Element(xml, "<w:style w:type=\"paragraph\" w:styleId=\"P0\"", "</w:style>"),
            "<w:style w:type=\"paragraph\" w:styleId=\"P0\" w:default=\"1\"><w:name "
            "w:val=\"Normal\" /><w:pPr /><w:rPr /></w:style>");
  EXPECT_EQ(Element(xml, "<w:style w:type=\"paragraph\" w:styleId=\"P1\"", "</w:style>"),
            "<w:style w:type=\"paragraph\" w:styleId=\"P1\"><w:name w:val=\"Heading 1\" "
            "/><w:aliases w:val=\"H1,h1\" /><w:pPr /><w:rPr /></w:style>");
  EXPECT_NE(xml.find("w:styleId=\"P2\"><w:name w:val=\"Quote\" /><w:pPr />"), std::string::npos);
  // A deleted style is not written but keeps its index: P3 is absent and the next style is still
  // P4, so the identifiers of later styles do not move.
  EXPECT_EQ(xml.find("w:styleId=\"P3\""), std::string::npos);
  EXPECT_NE(xml.find("w:styleId=\"P4\"><w:name w:val=\"" + std::string(253, 'n') + "\""),
            std::string::npos);
  // The second of the equal names gives up its last character for the digit 2, so it differs and
  // still has 253 characters: 252 of n and the digit.
  EXPECT_NE(xml.find("w:styleId=\"P5\"><w:name w:val=\"" + std::string(252, 'n') + "2\""),
            std::string::npos);
  // The defaults are written even where they set nothing.
  EXPECT_NE(xml.find("<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/"
                     "2006/main\"><w:docDefaults><w:rPrDefault><w:rPr>"),
            std::string::npos);
}

TEST(DocxStylesWriterTest, NamesTheWriterWouldRefuseAreCleaned) {
  // Regression: a lone surrogate in a style name, or a name cut inside a
  // surrogate pair, failed the whole save.
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  AddParagraphStyle(*model, String(u"A") + Char(0xDC00) + u"B");
  // The surrogate pair takes the UTF-16 units 253 and 254, so a cut at 253 would keep its first
  // half alone. The whole pair goes, leaving 252 characters.
  AddParagraphStyle(*model, String(252, u'n') + u"\U0001F600" + String(10, u'x'));
  const std::string xml = StylesOf(*model);
  ExpectWellFormed(xml);
  EXPECT_NE(xml.find("w:styleId=\"P1\"><w:name w:val=\"AB\" />"), std::string::npos);
  EXPECT_NE(xml.find("w:styleId=\"P2\"><w:name w:val=\"" + std::string(252, 'n') + "\" />"),
            std::string::npos);
}

TEST(DocxNumberingWriterTest, ListsAndLevels) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDefaultNumberingListHelper::InsertNumberingLists(model.get(), model->UnitConverter(), 720);
  TdxAbstractNumberingList& simple = *(*model->AbstractNumberingLists())[0];
  TdxAbstractListLevel& level3 = *simple.Levels()->GetItem(3);
  // The writer turns this back into the file's count: level 3 less 2 gives the lvlRestart of 1
  // expected below.
  level3.ListLevelProperties()->SetRelativeRestartLevel(2);
  // Regression: a display format that is no valid format ended the save.
  simple.Levels()->GetItem(1)->ListLevelProperties()->SetDisplayFormatString(u"%9:s %");
  (*model->AbstractNumberingLists())[2]->SetNumberingStyleReferenceIndex(1);
  const std::string xml = NumberingOf(*model);
  ExpectWellFormed(xml);
  EXPECT_NE(xml.find("<w:abstractNum w:abstractNumId=\"0\"><w:nsid w:val=\"00000001\" "
                     "/><w:multiLevelType w:val=\"hybridMultilevel\" />"),
            std::string::npos);
  // A display format that cannot be converted is written as it stands.
  EXPECT_NE(xml.find("<w:lvlText w:val=\"%9:s %\" />"), std::string::npos);
  const std::string level = Element(xml, "<w:lvl w:ilvl=\"3\"", "</w:lvl>");
  EXPECT_NE(level.find("<w:start w:val=\"1\" /><w:numFmt w:val=\"decimal\" /><w:lvlRestart "
                       "w:val=\"1\" /><w:suff w:val=\"tab\" /><w:lvlText w:val=\"%4.\" />"),
            std::string::npos)
      << level;
  // A list that refers to a numbering style writes the link and no levels of its own. The link
  // names the style by its index, so reference 1 becomes N1.
  EXPECT_EQ(
      Element(xml, "<w:abstractNum w:abstractNumId=\"2\">", "</w:abstractNum>").find("<w:lvl "),
      std::string::npos);
  EXPECT_NE(xml.find("<w:numStyleLink w:val=\"N1\" /></w:abstractNum>"), std::string::npos);
  // Lists are numbered from 1 and abstract lists from 0, because numId 0 stands for no numbering
  // in the format.
  EXPECT_NE(xml.find("<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\" /></w:num><w:num "
                     "w:numId=\"2\"><w:abstractNumId w:val=\"1\" /></w:num>"),
            std::string::npos);
}

// Lists made in the model take identifiers and template codes drawn at
// random, which the part carried: two documents made alike wrote two parts.
TEST(DocxNumberingWriterTest, DocumentsMadeAlikeWriteTheSamePart) {
  const auto madeAlike = [] {
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    TdxDefaultNumberingListHelper::InsertNumberingLists(model.get(), model->UnitConverter(), 720);
    return NumberingOf(*model);
  };
  const std::string xml = madeAlike();
  // Each call builds a new model in the same process, so a counter carried on from one save to the
  // next would show here as well as a random value.
  EXPECT_EQ(xml, madeAlike());
  // The template codes stay apart and the lists stay hybrid.
  EXPECT_NE(xml.find("<w:lvl w:ilvl=\"0\" w:tplc=\"00000001\">"), std::string::npos);
  EXPECT_NE(xml.find("<w:lvl w:ilvl=\"1\" w:tplc=\"00000002\">"), std::string::npos);
}

} // namespace
} // namespace zendrel::test
