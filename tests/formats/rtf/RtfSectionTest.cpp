// Sections and the document as a whole read from RTF: page numbering
// across sections, columns, the defaults \sectd restores, values outside
// their ranges, and protection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "tests/formats/rtf/RtfTestSupport.h"

namespace zendrel::test {
namespace {

TRtfDocument ReadSection(const std::string& ABody) {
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
    EXPECT_EQ(DescribePageNumbering(ReadSection(body)), numbering) << body;
}

// The paragraph a section mark ends keeps its line spacing, as one a
// paragraph mark ends does.
TEST(RtfSectionTest, TheLastParagraphOfASectionKeepsItsLineSpacing) {
  const TRtfDocument document = ReadSection("\\sl300\\slmult1 A\\sect\\sl-400\\slmult0 B\\par");
  const auto first = document.ParagraphValues(0);
  EXPECT_EQ(first->Info()->LineSpacingType(), TdxRichEditParagraphLineSpacing::Multiple);
  EXPECT_EQ(first->Info()->LineSpacing(), 1.25f);
  const auto second = document.ParagraphValues(1);
  EXPECT_EQ(second->Info()->LineSpacingType(), TdxRichEditParagraphLineSpacing::Exactly);
  EXPECT_EQ(second->Info()->LineSpacing(), 400.0f);
}

// An outline numbered the old way goes on across a section break: the list
// the paragraph before the break was in stays current. A section whose last
// paragraph is in no list leaves old-style numbering, and the next outline
// paragraph starts a list of its own.
TEST(RtfSectionTest, OldStyleNumberingGoesOnAcrossASectionBreak) {
  const std::string outline = "{\\*\\pnseclvl1\\pndec{\\pntxta .}}";
  const std::string item = "\\pard{\\*\\pn\\pnlvl1}";
  const TRtfDocument across =
      ReadRtf("{\\rtf1" + outline + item + " one\\sect\\sectd" + item + " two\\par}");
  ASSERT_EQ(ToUtf8(across.Error), "");
  const int32_t first = across.Paragraph(0)->GetOwnNumberingListIndex();
  ASSERT_GE(first, 0);
  EXPECT_EQ(across.Paragraph(1)->GetOwnNumberingListIndex(), first);
  const TRtfDocument broken =
      ReadRtf("{\\rtf1" + outline + item + " one\\par\\pard plain\\sect" + item + " two\\par}");
  ASSERT_EQ(ToUtf8(broken.Error), "");
  const int32_t before = broken.Paragraph(0)->GetOwnNumberingListIndex();
  const int32_t after = broken.Paragraph(2)->GetOwnNumberingListIndex();
  ASSERT_GE(before, 0);
  ASSERT_GE(after, 0);
  EXPECT_NE(after, before);
}

TEST(RtfSectionTest, ColumnsAndTheirBounds) {
  const TRtfDocument document = ReadSection("\\cols3\\colno2\\colw2000 A");
  TdxSectionColumns& columns = *Section(document, 0).Columns();
  EXPECT_FALSE(columns.EqualWidthColumns());
  const std::unique_ptr<TdxColumnInfoCollection> list = columns.GetColumns();
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ((*list)[1]->Width(), 2000);
  // Column numbers and counts a section cannot hold are ignored: widths
  // and spacing then go to the column chosen before.
  const int32_t plainCount = Section(ReadSection("A"), 0).Columns()->ColumnCount();
  for (const auto& [body, listed, count] :
       std::initializer_list<std::tuple<const char*, int32_t, int32_t>>{
           {"\\colno0\\colw2000 A", 1, plainCount},
           {"\\colno2147483647\\colw2000 A", 1, plainCount},
           {"\\colno-3\\colsr100 A", 1, plainCount},
           {"\\cols2147483647 A", 0, plainCount},
           {"\\cols0 A", 0, plainCount},
           {"\\cols63 A", 0, 63}}) {
    const TRtfDocument ignored = ReadSection(body);
    EXPECT_EQ(Section(ignored, 0).Columns()->GetColumns()->Count(), listed) << body;
    EXPECT_EQ(Section(ignored, 0).Columns()->ColumnCount(), count) << body;
  }
}

TEST(RtfSectionTest, SectdRestoresTheLatestDocumentDefaults) {
  const TRtfDocument document =
      ReadSection("\\margl1000 A\\sect\\margl2000\\marglsxn500 B\\sect\\sectd C\\sect\\margl D");
  EXPECT_EQ(Section(document, 0).Margins()->Left(), 1000);
  EXPECT_EQ(Section(document, 1).Margins()->Left(), 500);
  EXPECT_EQ(Section(document, 2).Margins()->Left(), 2000);
  EXPECT_EQ(Section(document, 3).Margins()->Left(), 1800);
}

// A negative margin the section cannot hold is none: read as it stood, a
// save wrote it and the file would not read back. Top and bottom keep
// their sign.
TEST(RtfSectionTest, NegativeMarginsASectionCannotHoldAreZero) {
  // D: the margin of a section that states none.
  constexpr int32_t D = -1;
  const TRtfDocument plainDocument = ReadSection("A");
  TdxSectionMargins& plain = *Section(plainDocument, 0).Margins();
  const auto expected = [](int32_t AValue, int32_t APlain) {
    return AValue == D ? APlain : AValue;
  };
  for (const auto& [body, left, right, gutter, header, footer, top] : std::initializer_list<
           std::tuple<const char*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>>{
           {"\\marglsxn-100\\margrsxn-2147483647\\margtsxn-300 A", 0, 0, D, D, D, -300},
           {"\\guttersxn-5\\headery-7\\footery-2147483647 A", D, D, 0, 0, 0, D},
           {"\\margl-10\\margr-10\\gutter-10 A", 0, 0, 0, D, D, D},
           {"\\marglsxn100\\headery50 A", 100, D, D, 50, D, D}}) {
    const TRtfDocument document = ReadSection(body);
    TdxSectionMargins& margins = *Section(document, 0).Margins();
    EXPECT_EQ(margins.Left(), expected(left, plain.Left())) << body;
    EXPECT_EQ(margins.Right(), expected(right, plain.Right())) << body;
    EXPECT_EQ(margins.Gutter(), expected(gutter, plain.Gutter())) << body;
    EXPECT_EQ(margins.HeaderOffset(), expected(header, plain.HeaderOffset())) << body;
    EXPECT_EQ(margins.FooterOffset(), expected(footer, plain.FooterOffset())) << body;
    EXPECT_EQ(margins.Top(), expected(top, plain.Top())) << body;
  }
}

TEST(RtfSectionTest, EnumeratedValuesOutsideTheirRangesAreIgnored) {
  const TRtfDocument plain = ReadSection("A");
  const TRtfDocument outside = ReadSection("\\psz255\\stextflow200 A");
  EXPECT_EQ(Section(outside, 0).Page()->PaperKind(), Section(plain, 0).Page()->PaperKind());
  EXPECT_EQ(Section(outside, 0).GeneralSettings()->TextDirection(),
            Section(plain, 0).GeneralSettings()->TextDirection());
  EXPECT_EQ(Section(ReadSection("\\stextflow1 A"), 0).GeneralSettings()->TextDirection(),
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
    const TRtfDocument document = ReadSection(body);
    TdxDocumentProtectionProperties& protection = *document.Model->ProtectionProperties();
    EXPECT_EQ(protection.EnforceProtection(), enforced) << body;
    EXPECT_EQ(protection.ProtectionType(), type) << body;
  }
}

// A record as the writer stores it: header, algorithm, iterations, lengths,
// three zero integers, hash and salt, all in hexadecimal digits.
std::string PasswordRecord(int32_t AAlgorithm, int32_t AHashLength, int32_t ASaltLength,
                           int32_t AHashBytes, int32_t ASaltBytes) {
  std::string digits;
  const auto integer = [&digits](int32_t AValue) {
    char text[9];
    const auto value = static_cast<uint32_t>(AValue);
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", value & 0xFF, (value >> 8) & 0xFF,
                  (value >> 16) & 0xFF, value >> 24);
    digits += text;
  };
  for (int32_t value : {1, 40, 1, AAlgorithm, 100000, AHashLength, ASaltLength, 0, 0, 0})
    integer(value);
  digits += std::string(static_cast<size_t>(AHashBytes) * 2, 'a');
  digits += std::string(static_cast<size_t>(ASaltBytes) * 2, '5');
  return "{\\info{\\*\\passwordhash " + digits + "}}A";
}

TEST(RtfSectionTest, PasswordHashesInTheInformationGroup) {
  {
    const TRtfDocument document = ReadSection("{\\info{\\title T}{\\*\\password 00000000}}A");
    EXPECT_EQ(document.Model->ProtectionProperties()->Word2003PasswordHash(),
              std::vector<uint8_t>(4, 0));
    EXPECT_EQ(ToUtf8(document.Text()), "A");
  }
  {
    const TRtfDocument document = ReadSection("{\\info{\\*\\password 0A0b 0c0D}}A");
    EXPECT_EQ(document.Model->ProtectionProperties()->Word2003PasswordHash(),
              (std::vector<uint8_t>{0x0D, 0x0C, 0x0B, 0x0A}));
  }
  {
    const TRtfDocument document = ReadSection(PasswordRecord(0x800C, 2, 0, 2, 0));
    TdxDocumentProtectionProperties& protection = *document.Model->ProtectionProperties();
    EXPECT_EQ(protection.HashAlgorithmType(), TdxHashAlgorithmType::SHA256);
    EXPECT_EQ(protection.HashIterationCount(), 100000);
    EXPECT_EQ(protection.PasswordHash(), (std::vector<uint8_t>{0xAA, 0xAA}));
    EXPECT_TRUE(protection.PasswordPrefix().empty());
  }
  EXPECT_EQ(ReadSection(PasswordRecord(0x80FF, 0, 0, 0, 0))
                .Model->ProtectionProperties()
                ->HashAlgorithmType(),
            TdxHashAlgorithmType::None);
  for (const auto& [record, message] : std::initializer_list<std::pair<std::string, const char*>>{
           {PasswordRecord(0x800C, 129, 0, 0, 0), "Invalid RTF file"},
           {PasswordRecord(0x800C, 0, -1, 0, 0), "Invalid RTF file"}})
    EXPECT_EQ(ToUtf8(ReadRtf("{\\rtf1 " + record + "}").Error), message);
  EXPECT_NE(ToUtf8(ReadRtf("{\\rtf1 {\\info{\\*\\password 00}}}").Error), "");
}

// The text of a header, footer or note, paragraph marks as "|".
std::string TextOf(TdxPieceTable& APieceTable) {
  TdxPieceTable& pieceTable = APieceTable;
  String text;
  for (int32_t i = 0; i < pieceTable.Runs()->Count(); ++i)
    text += pieceTable.GetRunNonEmptyText(i);
  std::string result = ToUtf8(text);
  std::replace(result.begin(), result.end(), '\r', '|');
  return result;
}

std::string TextOf(TdxContentTypeBase* AContent) {
  return TextOf(*static_cast<TdxPieceTable*>(AContent->PieceTable()));
}

TEST(RtfSectionTest, HeadersAndFootersBelongToTheSectionBeingRead) {
  using T = TdxRichEditHeaderFooterType;
  const TRtfDocument document =
      ReadSection("{\\header first}{\\headerr second}{\\headerf title}{\\footerl even}A\\sect"
                  "{\\header next}B");
  TdxSectionHeaders& headers = *Section(document, 0).Headers();
  EXPECT_EQ(TextOf(headers.GetObjectCore(T::Odd)), "second|");
  EXPECT_EQ(TextOf(headers.GetObjectCore(T::First)), "title|");
  EXPECT_EQ(TextOf(Section(document, 0).Footers()->GetObjectCore(T::Even)), "even|");
  EXPECT_EQ(TextOf(Section(document, 1).Headers()->GetObjectCore(T::Odd)), "next|");
  EXPECT_EQ(ToUtf8(document.Text()), "A\r\nB");
}

// A header whose text ends in a table ends in a paragraph the file did
// not write: it adds next to no height (a hidden mark of the smallest size
// without spacing). A paragraph the file ends with keeps its formatting.
TEST(RtfSectionTest, AHeaderEndingInATableEndsInAParagraphThatTakesNoRoom) {
  const std::string row = "\\trowd\\cellx2000\\pard\\intbl c\\cell\\row";
  struct TCase {
    std::string Header;
    bool Hidden;
  };
  const TCase cases[] = {
      {row, true},
      {row + "\\pard\\sa400\\par", false},
      {row + "\\pard\\sa400 after", false},
  };
  for (const TCase& test : cases) {
    const TRtfDocument document = ReadSection("\\sa400{\\header " + test.Header + "}x\\par");
    auto* header = static_cast<TdxPieceTable*>(Section(document, 0)
                                                   .Headers()
                                                   ->GetObjectCore(TdxRichEditHeaderFooterType::Odd)
                                                   ->PieceTable());
    TdxSimpleParagraph* last = header->Paragraphs()->Last();
    auto* mark = static_cast<TdxTextRun*>(header->Runs()->GetItem(last->LastRunIndex()));
    EXPECT_EQ(mark->Hidden(), test.Hidden) << test.Header;
    EXPECT_EQ(mark->DoubleFontSize() == 2, test.Hidden) << test.Header;
    EXPECT_EQ(last->SpacingAfter() == 0, test.Hidden) << test.Header;
  }
}

TEST(RtfSectionTest, NotesAreReferencedWhereTheyStand) {
  const TRtfDocument document =
      ReadSection("A{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} one}B"
                  "{\\footnote\\ftnalt\\chftn two}C{\\annotation comment}D");
  ASSERT_EQ(document.Model->FootNotes()->Count(), 1);
  ASSERT_EQ(document.Model->EndNotes()->Count(), 1);
  EXPECT_EQ(TextOf(document.Model->FootNotes()->GetItem(0)), "# one|");
  EXPECT_EQ(TextOf(document.Model->EndNotes()->GetItem(0)), "#two|");
  auto* selfReference = static_cast<TdxFootNoteRunBase*>(
      static_cast<TdxPieceTable*>(document.Model->FootNotes()->GetItem(0)->PieceTable())
          ->Runs()
          ->GetItem(0));
  EXPECT_EQ(selfReference->NoteIndex(), 0);
  // Each note's reference stands in the body where its group was.
  EXPECT_EQ(TextOf(*document.Model->MainPieceTable()), "A#B#CD|");
  EXPECT_NE(document.Model->FootNotes()->GetItem(0)->ReferenceRun(), nullptr);
}

TEST(RtfSectionTest, WithoutEndnotesANoteStaysInTheBody) {
  TRtfDocument document;
  document.Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  document.Model->DocumentCapabilities()->SetEndNotes(TdxDocumentCapability::Disabled);
  const std::string rtf = "{\\rtf1 A{\\footnote note}B}";
  MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  TdxRtfImporter(document.Model.get(), nullptr).Import(&stream);
  EXPECT_EQ(document.Model->FootNotes()->Count(), 0);
  EXPECT_EQ(ToUtf8(document.Text()), "AnoteB");
}

} // namespace
} // namespace zendrel::test
