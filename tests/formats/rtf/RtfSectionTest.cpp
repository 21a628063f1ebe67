// Sections and the document as a whole read from RTF: page numbering
// across sections, columns, the defaults \sectd restores, values outside
// their ranges, and protection.
#include <gtest/gtest.h>

#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "tests/formats/rtf/RtfTestSupport.h"

namespace zendrel::test {
namespace {

TRtfDocument Read(const std::string& ABody) {
  TRtfDocument document = ReadRtf("{\\rtf1 " + ABody + "}");
  EXPECT_EQ(ToUtf8(document.Error), "");
  return document;
}

TdxSection& Section(const TRtfDocument& ADocument, int32_t AIndex) {
  return *ADocument.Model->Sections()->GetItem(AIndex);
}

// "first/continue" per section.
std::string DescribePageNumbering(const TRtfDocument& ADocument) {
  std::string result;
  for (int32_t i = 0; i < ADocument.Model->Sections()->Count(); ++i) {
    TdxSectionPageNumbering& numbering = *Section(ADocument, i).PageNumbering();
    result += (i > 0 ? " " : "") + std::to_string(numbering.FirstPageNumber()) +
              (numbering.ContinueNumbering() ? "/continue" : "/restart");
  }
  return result;
}

TEST(RtfSectionTest, PageNumberingAcrossSections) {
  for (const auto& [body, numbering] : std::initializer_list<std::pair<const char*, const char*>>{
           {"A\\sect B", "-1/continue -1/continue"},
           {"A\\sect\\pgnrestart\\pgnstarts5 B\\sect C\\sect\\pgncont D",
            "-1/continue 5/restart 5/restart -1/continue"},
           {"A\\sect\\pgnrestart\\pgnstarts-5 B", "-1/continue -1/continue"},
           {"\\pgnstart3 A\\sect B", "3/restart -1/continue"}})
    EXPECT_EQ(DescribePageNumbering(Read(body)), numbering) << body;
}

TEST(RtfSectionTest, ColumnsAndTheirBounds) {
  const TRtfDocument document = Read("\\cols3\\colno2\\colw2000 A");
  TdxSectionColumns& columns = *Section(document, 0).Columns();
  EXPECT_FALSE(columns.EqualWidthColumns());
  const std::unique_ptr<TdxColumnInfoCollection> list = columns.GetColumns();
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ((*list)[1]->Width(), 2000);
  // Column numbers and counts a section cannot hold are ignored: widths
  // and spacing then go to the column chosen before.
  const int32_t plainCount = Section(Read("A"), 0).Columns()->ColumnCount();
  for (const auto& [body, listed, count] :
       std::initializer_list<std::tuple<const char*, int32_t, int32_t>>{
           {"\\colno0\\colw2000 A", 1, plainCount},
           {"\\colno2147483647\\colw2000 A", 1, plainCount},
           {"\\colno-3\\colsr100 A", 1, plainCount},
           {"\\cols2147483647 A", 0, plainCount},
           {"\\cols0 A", 0, plainCount},
           {"\\cols63 A", 0, 63}}) {
    const TRtfDocument ignored = Read(body);
    EXPECT_EQ(Section(ignored, 0).Columns()->GetColumns()->Count(), listed) << body;
    EXPECT_EQ(Section(ignored, 0).Columns()->ColumnCount(), count) << body;
  }
}

TEST(RtfSectionTest, SectdRestoresTheLatestDocumentDefaults) {
  const TRtfDocument document =
      Read("\\margl1000 A\\sect\\margl2000\\marglsxn500 B\\sect\\sectd C\\sect\\margl D");
  EXPECT_EQ(Section(document, 0).Margins()->Left(), 1000);
  EXPECT_EQ(Section(document, 1).Margins()->Left(), 500);
  EXPECT_EQ(Section(document, 2).Margins()->Left(), 2000);
  EXPECT_EQ(Section(document, 3).Margins()->Left(), 1800);
}

TEST(RtfSectionTest, EnumeratedValuesOutsideTheirRangesAreIgnored) {
  const TRtfDocument plain = Read("A");
  const TRtfDocument outside = Read("\\psz255\\stextflow200 A");
  EXPECT_EQ(Section(outside, 0).Page()->PaperKind(), Section(plain, 0).Page()->PaperKind());
  EXPECT_EQ(Section(outside, 0).GeneralSettings()->TextDirection(),
            Section(plain, 0).GeneralSettings()->TextDirection());
  EXPECT_EQ(Section(Read("\\stextflow1 A"), 0).GeneralSettings()->TextDirection(),
            TdxTextDirection::TopToBottomRightToLeft);
}

TEST(RtfSectionTest, ProtectionKeywords) {
  using T = TdxDocumentProtectionType;
  for (const auto& [body, enforced, type] : std::initializer_list<std::tuple<const char*, bool, T>>{
           {"A", false, T::None},
           {"\\enforceprot0 A", true, T::None},
           {"\\protlevel3 A", false, T::ReadOnly},
           {"\\protlevel1 A", false, T::None},
           {"\\readprot A", false, T::ReadOnly}}) {
    const TRtfDocument document = Read(body);
    TdxDocumentProtectionProperties& protection = *document.Model->ProtectionProperties();
    EXPECT_EQ(protection.EnforceProtection(), enforced) << body;
    EXPECT_EQ(protection.ProtectionType(), type) << body;
  }
}

} // namespace
} // namespace zendrel::test
