// Section properties and the settings part as the DOCX writer writes them.
#include <gtest/gtest.h>

#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "platform/core/Variant.h"
#include "tests/formats/docx/DocxWriterTestSupport.h"

namespace zendrel::test {
namespace {

// Checks the XML that the DOCX writer produces for section properties and for the settings part
// against literal strings, so the order of elements and attributes and the spacing inside tags all
// count. A model is constructed, or read from a small body, then changed through its section,
// protection or variable objects and written out again. SectionOf cuts the closing section
// properties out of the written document part, while SettingsOf writes the settings part alone.
// The section cases share one margins string because none of them touches the margins.
const char* const Margins = "<w:pgMar w:left=\"1700\" w:right=\"850\" w:top=\"1133\" "
                            "w:bottom=\"1133\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\" />";

// Searches from the end, so properties that sit inside an earlier paragraph are passed over in
// favour of the last ones. When there is no match the result is an empty string, which fails the
// comparison instead of making substr throw.
std::string SectionOf(TdxDocumentModel& AModel) {
  const std::string body = BodyOf(WriteDocumentXml(AModel));
  const size_t start = body.rfind("<w:sectPr>");
  return start == std::string::npos ? std::string() : body.substr(start);
}

TEST(DocxSectionWriterTest, OnlyWhatDiffersFromTheDefaults) {
  struct TCase {
    const char* Name;
    void (*Change)(TdxSection&);
    std::string Expected;
  };
  // Each expected string also fixes the order of the children: footnote properties before the
  // type, then page size, margins, page numbering, columns and the title page flag. The line
  // numbering row sets a starting line but no step, and no line numbering element is expected for
  // it.
  const TCase cases[] = {
      {"defaults", [](TdxSection&) {},
       std::string("<w:sectPr><w:type w:val=\"nextPage\" />") + Margins + "</w:sectPr>"},
      {"landscape", [](TdxSection& ASection) { ASection.Page()->SetLandscape(true); },
       std::string("<w:sectPr><w:type w:val=\"nextPage\" /><w:pgSz w:orient=\"landscape\" />") +
           Margins + "</w:sectPr>"},
      {"three columns and a restart",
       [](TdxSection& ASection) {
         ASection.Columns()->SetColumnCount(3);
         ASection.PageNumbering()->SetContinueNumbering(false);
         ASection.PageNumbering()->SetFirstPageNumber(1);
         ASection.GeneralSettings()->SetStartType(TdxRichEditSectionStartType::Continuous);
         ASection.GeneralSettings()->SetDifferentFirstPage(true);
       },
       std::string("<w:sectPr><w:type w:val=\"continuous\" />") + Margins +
           "<w:pgNumType w:start=\"1\" /><w:cols w:equalWidth=\"1\" w:num=\"3\" /><w:titlePg "
           "w:val=\"1\" /></w:sectPr>"},
      {"line numbering with the default step",
       [](TdxSection& ASection) { ASection.LineNumbering()->SetStartingLineNumber(5); },
       std::string("<w:sectPr><w:type w:val=\"nextPage\" />") + Margins + "</w:sectPr>"},
      {"footnotes", [](TdxSection& ASection) { ASection.FootNote()->SetStartingNumber(3); },
       std::string("<w:sectPr><w:footnotePr><w:numStart w:val=\"3\" /></w:footnotePr><w:type "
                   "w:val=\"nextPage\" />") +
           Margins + "</w:sectPr>"},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    // The change relies on a newly constructed model already holding one section at index 0. The
    // setters run inside a single update, which has to be closed before the model is written.
    model->BeginUpdate();
    c.Change(*model->Sections()->GetItem(0));
    model->EndUpdate();
    EXPECT_EQ(SectionOf(*model), c.Expected) << c.Name;
  }
}

TEST(DocxSectionWriterTest, SectionsEndTheirLastParagraph) {
  const TDocxDocument doc = ReadDocxBody("<w:p><w:r><w:t>a</w:t></w:r></w:p>"
                                         "<w:p><w:r><w:t>b</w:t></w:r></w:p>");
  TdxDocumentModel& model = *doc.Model;
  // Position 0 is "a" and position 1 its paragraph mark, so the break goes in between them. The
  // old mark is left over as the empty paragraph that opens the second section, ahead of "b".
  model.InsertSection(1, true);
  ASSERT_EQ(model.Sections()->Count(), 2);
  const std::string xml = WriteDocumentXml(model);
  // The mark after "a" ends the first section and its paragraph.
  EXPECT_EQ(BodyContentOf(xml), std::string("<w:p><w:pPr><w:sectPr><w:type w:val=\"nextPage\" />") +
                                    Margins +
                                    "</w:sectPr></w:pPr><w:r><w:t>a</w:t></w:r></w:p><w:p />"
                                    "<w:p><w:r><w:t>b</w:t></w:r></w:p>");
  ExpectWellFormed(xml);
}

std::string SettingsOf(TdxDocumentModel& AModel) {
  return WritePart(AModel, [](TdxOpenXmlExporter& AExporter, TdxXmlWriter& AWriter) {
    AExporter.ExportSettingsPart(AWriter);
  });
}

TEST(DocxSettingsWriterTest, SettingsPart) {
  // The expected text is split where optional content appears: document protection goes between
  // head and tail, and the variables go between tail and the colour scheme mapping.
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><w:settings "
      "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:displayBackgroundShape w:val=\"0\" />";
  const std::string tail = "<w:defaultTabStop w:val=\"720\" /><w:autoHyphenation w:val=\"0\" "
                           "/><w:evenAndOddHeaders w:val=\"0\" />";
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  EXPECT_EQ(SettingsOf(*model), head + tail + "<w:clrSchemeMapping /></w:settings>");

  // One model serves all the stages below, so enforcement and the read-only type set here are
  // still expected in the last output.
  TdxDocumentProtectionProperties* protection = model->ProtectionProperties();
  protection->SetEnforceProtection(true);
  protection->SetProtectionType(TdxDocumentProtectionType::ReadOnly);
  EXPECT_EQ(SettingsOf(*model), head +
                                    "<w:documentProtection w:enforcement=\"1\" "
                                    "w:edit=\"readOnly\" />" +
                                    tail + "<w:clrSchemeMapping /></w:settings>");

  protection->SetHashAlgorithmType(TdxHashAlgorithmType::SHA1);
  // A count of 0 is written as a spin count of 1. The hash bytes 1, 2, 3 come out as the base64
  // text AQID.
  protection->SetHashIterationCount(0);
  protection->SetPasswordHash({1, 2, 3});
  model->Variables()->Add(u"a", TValue(String(u"x\ny")));
  // This value already looks like an escape, so its first underscore is written as _x005F_;
  // otherwise reading it back would turn it into "A". The line feed in the variable before it
  // becomes _x000A_.
  model->Variables()->Add(u"b", TValue(String(u"_x0041_ <&>")));
  // Regression: a lone surrogate in a variable's name failed the save.
  model->Variables()->Add(String(u"c") + Char(0xD800), TValue(String(u"v")));
  // The lone surrogate cannot be written as XML text, so it is dropped and the third variable is
  // saved under the name "c".
  const std::string xml = SettingsOf(*model);
  EXPECT_EQ(xml, head +
                     "<w:documentProtection w:enforcement=\"1\" w:edit=\"readOnly\" "
                     "w:cryptProviderType=\"rsaFull\" w:cryptAlgorithmClass=\"hash\" "
                     "w:cryptAlgorithmType=\"typeAny\" w:cryptAlgorithmSid=\"4\" "
                     "w:cryptSpinCount=\"1\" w:hash=\"AQID\" />" +
                     tail +
                     "<w:docVars><w:docVar w:name=\"a\" w:val=\"x_x000A_y\" /><w:docVar "
                     "w:name=\"b\" w:val=\"_x005F_x0041_ &lt;&amp;&gt;\" /><w:docVar w:name=\"c\" "
                     "w:val=\"v\" /></w:docVars><w:clrSchemeMapping /></w:settings>");
  ExpectWellFormed(xml);
}

} // namespace
} // namespace zendrel::test
