// The settings and web settings parts.
#include <gtest/gtest.h>

#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "platform/core/Variant.h"
#include "tests/formats/docx/DocxTestSupport.h"

namespace zendrel::test {
namespace {

// Puts settings, and web settings if there are any, into a package with one empty paragraph, loads
// it and checks what reaches the model. ReadSettings wraps the fragments in their root elements
// and expects the load to succeed, so the tests can go straight to the document settings,
// protection, variables and web settings of the returned document. Several inputs repeat an
// element, leave out an attribute or hold a value that cannot be used, to pin down which value
// wins and which default applies.
TDocxDocument ReadSettings(const std::string& ASettings, const std::string& AWebSettings = "") {
  DocxPackageBuilder builder;
  builder.Body("<w:p/>").Part("word/settings.xml", std::string("<w:settings ") +
                                                       DocxWordNamespaces + ">" + ASettings +
                                                       "</w:settings>");
  if (!AWebSettings.empty())
    builder.Part("word/webSettings.xml", std::string("<w:webSettings ") + DocxWordNamespaces + ">" +
                                             AWebSettings + "</w:webSettings>");
  TDocxDocument doc = ReadDocx(builder.Build());
  EXPECT_EQ(doc.Error, u"");
  return doc;
}

// A variable that does not exist gives an empty string, just as an empty one would, so a test for
// absence has to ask GetValue itself.
String Variable(const TDocxDocument& ADoc, const String& AName) {
  const TValue* value = ADoc.Model->Variables()->GetValue(AName);
  String text;
  if (value)
    value->TryAsString(text);
  return text;
}

TEST(DocxSettingsTest, DocumentSettingsAndVariables) {
  const TDocxDocument doc = ReadSettings(
      "<w:defaultTabStop w:val='720'/><w:defaultTabStop w:val='0'/><w:evenAndOddHeaders/>"
      "<w:autoHyphenation/><w:docVars><w:docVar w:name='a' w:val='one_x000D_two'/>"
      "<w:docVar w:name='b'/><w:docVar w:name='c' w:val='1'/><w:docVar w:name='c' "
      "w:val='2'/></w:docVars><w:footnotePr><w:numFmt w:val='upperRoman'/></w:footnotePr>");
  TdxDocumentSettings& settings = *doc.Model->DocumentSettings();
  // The later tab stop of 0 is not accepted, so the 720 read before it stays.
  EXPECT_EQ(settings.DefaultTabWidth(), doc.Model->UnitConverter()->TwipsToModelUnits(720));
  EXPECT_TRUE(settings.DifferentOddAndEvenPages());
  // The file turns automatic hyphenation on, yet the model's setting is expected to stay off.
  EXPECT_FALSE(settings.HyphenateDocument());
  // The escape _x000D_ is decoded to a carriage return. A variable without a value is not created
  // at all, and of two with the same name the later one wins.
  EXPECT_EQ(Variable(doc, u"a"), u"one\rtwo");
  EXPECT_EQ(doc.Model->Variables()->GetValue(u"b"), nullptr);
  EXPECT_EQ(Variable(doc, u"c"), u"2");
  // Footnote properties in the settings part apply to the document's section, which has none of
  // its own here.
  EXPECT_EQ(doc.Model->Sections()->First()->FootNote()->NumberingFormat(),
            TdxRichEditNumberingFormat::UpperRoman);
}

TEST(DocxSettingsTest, DocumentProtection) {
  const TDocxDocument doc =
      ReadSettings("<w:documentProtection w:edit='readOnly' w:enforcement='1' "
                   "w:cryptAlgorithmSid='4' w:cryptSpinCount='100000' "
                   "w:unprotectPassword='12AB34CD' w:hash='AQID' w:salt='BAU='/>");
  TdxDocumentProtectionProperties& protection = *doc.Model->ProtectionProperties();
  EXPECT_EQ(protection.ProtectionType(), TdxDocumentProtectionType::ReadOnly);
  EXPECT_TRUE(protection.EnforceProtection());
  EXPECT_EQ(protection.HashAlgorithmType(), TdxHashAlgorithmType::SHA1);
  EXPECT_EQ(protection.HashIterationCount(), 100000);
  // The older password hash is written as hex, two digits to a byte in the order given. The hash
  // and the salt are base64: AQID is 1, 2, 3 and BAU= is 4, 5.
  EXPECT_EQ(protection.Word2003PasswordHash(), (std::vector<uint8_t>{0x12, 0xAB, 0x34, 0xCD}));
  EXPECT_EQ(protection.PasswordHash(), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(protection.PasswordPrefix(), (std::vector<uint8_t>{4, 5}));
  for (const char* legacy : {"00000000", "zz"}) {
    const TDocxDocument other =
        ReadSettings(std::string("<w:documentProtection w:edit='comments' w:unprotectPassword='") +
                     legacy + "'/>");
    EXPECT_TRUE(other.Model->ProtectionProperties()->Word2003PasswordHash().empty()) << legacy;
    // The edit kind "comments" is read as no protection, and without a spin count the iteration
    // count is 1.
    EXPECT_EQ(other.Model->ProtectionProperties()->ProtectionType(),
              TdxDocumentProtectionType::None);
    EXPECT_EQ(other.Model->ProtectionProperties()->HashIterationCount(), 1);
  }
}

TEST(DocxSettingsTest, TheBodyDivSetsTheHtmlMargins) {
  // The first div is not marked as the body's, so its margin of 99 must not show up. The second
  // one is, and it supplies the left and top margins.
  const TDocxDocument doc = ReadSettings(
      "", "<w:divs><w:div w:id='1'><w:marLeft w:val='99'/></w:div><w:div w:id='2'>"
          "<w:bodyDiv w:val='1'/><w:marLeft w:val='1440'></w:marLeft><w:marTop w:val='720'/>"
          "<w:marRight w:val='x'/></w:div></w:divs>");
  TdxWebSettings& web = *doc.Model->WebSettings();
  EXPECT_EQ(web.LeftMargin(), doc.Model->UnitConverter()->TwipsToModelUnits(1440));
  EXPECT_EQ(web.TopMargin(), doc.Model->UnitConverter()->TwipsToModelUnits(720));
  // Text that is not a number gives a margin of 0, the same as the bottom margin, which the div
  // does not mention.
  EXPECT_EQ(web.RightMargin(), 0);
  EXPECT_EQ(web.BottomMargin(), 0);
}

} // namespace
} // namespace zendrel::test
