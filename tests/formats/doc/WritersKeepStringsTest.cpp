// The strings of a document come back whole from a save and a read in each
// writer that keeps them (.docx, .rtf, .doc): a field's instruction with a
// line break in it, a hyperlink's long screen tip, and names as long as
// each format holds them (bookmark names to 40 characters, style names to
// 253, font names to 31: the .docx writer's limits, which the other
// formats hold as well).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/options/ExportOptions.h"
#include "formats/doc/DocExporter.h"
#include "formats/doc/DocImporter.h"
#include "formats/docx/OpenXmlExporter.h"
#include "formats/rtf/RtfExporter.h"
#include "formats/rtf/RtfImporter.h"
#include "platform/text/Encoding.h"
#include "tests/formats/docx/DocxTestSupport.h"

namespace zendrel::test {
namespace {

const std::string LinkType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
const std::string StylesType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";

const std::string Tip =
    std::string(3000, 't') + " \"quoted\" back\\slash involved with the Apollo program]";
const std::string BookmarkName = "B" + std::string(38, 'b') + "Z";
const std::string StyleName = "S" + std::string(251, 's') + "Z";
const std::string FontName = "F" + std::string(29, 'f') + "Z";

// A package with every string at its longest: a simple field whose
// instruction holds a line feed, hyperlinks with a long tip and with a tip
// of two lines, inside a bookmark, in a paragraph of a style with a font.
std::vector<uint8_t> Package() {
  const std::string font = "<w:rFonts w:ascii='" + FontName + "' w:hAnsi='" + FontName + "'/>";
  const std::string styles = std::string("<?xml version='1.0' encoding='UTF-8'?><w:styles ") +
                             DocxWordNamespaces +
                             "><w:style w:type='paragraph' w:styleId='Long'><w:name w:val='" +
                             StyleName + "'/><w:rPr>" + font + "</w:rPr></w:style></w:styles>";
  const std::string body =
      "<w:p><w:pPr><w:pStyle w:val='Long'/></w:pPr>"
      "<w:bookmarkStart w:id='0' w:name='" +
      BookmarkName + "'/><w:hyperlink r:id='link' w:tooltip='" + Tip + "'><w:r><w:rPr>" + font +
      "</w:rPr><w:t>link</w:t></w:r></w:hyperlink><w:bookmarkEnd w:id='0'/></w:p>"
      "<w:p><w:hyperlink r:id='link' w:tooltip='first line&#10;second line'><w:r><w:t>two"
      "</w:t></w:r></w:hyperlink></w:p>"
      "<w:p><w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText xml:space='preserve'>"
      "HYPERLINK \"http://example.test/b\" \\o \"Split runs: involved with the A</w:instrText>"
      "</w:r><w:r><w:rPr><w:b/></w:rPr><w:instrText>pollo program]\"</w:instrText></w:r><w:r>"
      "<w:fldChar w:fldCharType='separate'/></w:r><w:r><w:t>split</w:t></w:r><w:r>"
      "<w:fldChar w:fldCharType='end'/></w:r></w:p>"
      "<w:p><w:fldSimple w:instr=' MERGEFIELD  Name&#10;Second \\* MERGEFORMAT '><w:r>"
      "<w:t>name</w:t></w:r></w:fldSimple></w:p>";
  return DocxPackageBuilder()
      .Body(body)
      .Relation("link", LinkType, "http://example.test/a")
      .Relation("styles", StylesType, "styles.xml")
      .Part("word/styles.xml", styles)
      .Build();
}

std::vector<String> FieldCodes(const TReadDocument& ADocument) {
  std::vector<String> result;
  TdxPieceTable& main = ADocument.Main();
  for (int32_t i = 0; i < main.Fields()->Count(); ++i) {
    const TdxField* field = main.Fields()->GetItem(i);
    String code;
    for (int32_t run = field->Code().Start() + 1; run < field->Code().End(); ++run)
      code += main.GetRunText(run);
    result.push_back(code);
  }
  return result;
}

// The screen tips of the hyperlinks, as the model's hyperlink records hold them.
std::vector<String> ToolTips(const TReadDocument& ADocument) {
  std::vector<String> result;
  TdxPieceTable& main = ADocument.Main();
  for (int32_t i = 0; i < main.Fields()->Count(); ++i) {
    TdxHyperlinkInfo* info = nullptr;
    if (main.HyperlinkInfos()->TryGetHyperlinkInfo(i, info))
      result.push_back(info->ToolTip());
  }
  return result;
}

bool HasBookmark(const TReadDocument& ADocument, const String& AName) {
  return ADocument.Main().Bookmarks()->FindByName(AName) != nullptr;
}

bool HasStyle(const TReadDocument& ADocument, const String& AName) {
  TdxParagraphStyleCollection* styles = ADocument.Model->ParagraphStyles();
  for (int32_t i = 0; i < styles->Count(); ++i)
    if (styles->GetItem(i)->StyleName() == AName)
      return true;
  return false;
}

TReadDocument SavedAsDocx(TdxDocumentModel& AModel) {
  std::unique_ptr<TdxOpenXmlDocumentExporterOptions> options =
      Construct<TdxOpenXmlDocumentExporterOptions>();
  MemoryStream output;
  TdxOpenXmlExporter(&AModel, options.get()).Export(output);
  return ReadDocx(output.Data());
}

TReadDocument SavedAsRtf(TdxDocumentModel& AModel) {
  std::unique_ptr<TdxRtfDocumentExporterOptions> options =
      Construct<TdxRtfDocumentExporterOptions>();
  options->SetActualEncoding(TextEncoding::GetEncoding(CodePageWindows1252));
  const std::string rtf = ToUtf8(TdxRtfExporter(&AModel, options.get()).Export());
  MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  return ReadDocumentWith<TdxRtfImporter, TdxRtfDocumentImporterOptions>(
      stream, [](TdxDocumentModel&, TdxRtfDocumentImporterOptions&) {});
}

TReadDocument SavedAsDoc(TdxDocumentModel& AModel) {
  MemoryStream output;
  TdxDocExporter(&AModel, nullptr).Export(output);
  MemoryStream stream(output.Data());
  return ReadDocumentWith<TdxDocImporter, TdxDocDocumentImporterOptions>(
      stream, [](TdxDocumentModel&, TdxDocDocumentImporterOptions&) {});
}

TEST(WritersKeepStringsTest, ASaveAndReadGivesEveryStringBackWhole) {
  // Guards against a writer cutting a string or dropping a line break of a
  // field's instruction.
  const TReadDocument original = ReadDocx(Package());
  ASSERT_EQ(original.Error, u"");
  const std::vector<String> codes = FieldCodes(original);
  ASSERT_EQ(codes.size(), 4u);
  // A line break of an instruction is the model's line break, as in text.
  const std::vector<String> tips = {FromUtf8(Tip), u"first line\vsecond line",
                                    u"Split runs: involved with the Apollo program]"};
  EXPECT_EQ(ToolTips(original), tips);
  EXPECT_NE(codes[1].find(u"first line\vsecond line"), String::npos);
  EXPECT_EQ(codes[3], u" MERGEFIELD  Name\vSecond \\* MERGEFORMAT ");
  ASSERT_TRUE(HasBookmark(original, FromUtf8(BookmarkName)));
  ASSERT_TRUE(HasStyle(original, FromUtf8(StyleName)));
  ASSERT_EQ(original.Character(u"link").FontName(), FromUtf8(FontName));

  const struct {
    const char* Name;
    std::function<TReadDocument(TdxDocumentModel&)> Save;
  } writers[] = {{"docx", SavedAsDocx}, {"rtf", SavedAsRtf}, {"doc", SavedAsDoc}};
  for (const auto& writer : writers) {
    SCOPED_TRACE(writer.Name);
    const TReadDocument saved = writer.Save(*original.Model);
    ASSERT_EQ(saved.Error, u"");
    EXPECT_EQ(FieldCodes(saved), codes);
    EXPECT_EQ(ToolTips(saved), tips);
    EXPECT_TRUE(HasBookmark(saved, FromUtf8(BookmarkName)));
    EXPECT_TRUE(HasStyle(saved, FromUtf8(StyleName)));
    EXPECT_EQ(saved.Character(u"link").FontName(), FromUtf8(FontName));
  }
}

} // namespace
} // namespace zendrel::test
