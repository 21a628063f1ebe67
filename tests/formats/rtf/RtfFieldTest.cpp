// Fields read from RTF: code and result between the field's marks, nested
// fields, locking, hyperlinks where the document allows none, and field
// groups whose structure makes no sense.
#include <gtest/gtest.h>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/options/CapabilitiesOptions.h"
#include "tests/formats/rtf/RtfTestSupport.h"

namespace zendrel::test {
namespace {

// The runs' text, marks included ("{" code "}" result "›" per field), and
// per field its nesting and whether it is locked.
std::string DescribeFields(const TRtfDocument& ADocument) {
  TdxPieceTable& main = ADocument.Main();
  String text;
  for (int32_t i = 0; i < main.Runs()->Count(); ++i)
    text += main.GetRunNonEmptyText(i);
  std::string result = ToUtf8(text);
  for (int32_t i = 0; i < main.Fields()->Count(); ++i) {
    TdxField* field = main.Fields()->GetItem(i);
    result += field->Parent() ? " nested" : " top";
    result += field->Locked() ? "+locked" : "";
  }
  return result;
}

struct TFieldCase {
  const char* Name;
  const char* Body;
  const char* Fields;
};

class RtfFieldStructureTest : public ::testing::TestWithParam<TFieldCase> {};

TEST_P(RtfFieldStructureTest, GivesTheFields) {
  const TRtfDocument document = ReadRtf(std::string("{\\rtf1 ") + GetParam().Body + "}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_EQ(DescribeFields(document), GetParam().Fields);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfFieldStructureTest,
    ::testing::Values(
        TFieldCase{"CodeAndResult", "A{\\field{\\*\\fldinst EQ x}{\\fldrslt 3}}B",
                   "A{EQ x}3\u203AB\r top"},
        TFieldCase{"AResultOnlyFieldShowsIt", "A{\\field{\\fldrslt 3}}B", "A{}3\u203AB\r top"},
        TFieldCase{"AnEmptyField", "A{\\field}B", "A{}\u203AB\r top"},
        TFieldCase{"Locked", "{\\field\\fldlock{\\*\\fldinst DATE}{\\fldrslt x}}",
                   "{DATE}x\u203A\r top+locked"},
        TFieldCase{"TwoCodeGroupsShareTheCode",
                   "{\\field{\\*\\fldinst E}{\\*\\fldinst Q x}{\\fldrslt 3}}",
                   "{EQ x}3\u203A\r top"},
        TFieldCase{"AFieldInTheCodeNests",
                   "{\\field{\\*\\fldinst IF {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} = 1 a}"
                   "{\\fldrslt a}}",
                   "{IF {PAGE}#\u203A = 1 a}a\u203A\r nested top"},
        TFieldCase{"AFieldDirectlyInTheFieldGroupIsIgnored",
                   "{\\field\\field{\\*\\fldinst EQ x}{\\fldrslt 3}}", "{EQ x}3\u203A\r top"},
        // Damaged field groups never refuse the file: a code or result
        // written straight into the field group runs to its end, and a
        // field group another destination takes over still ends its field.
        TFieldCase{"AResultStraightInTheFieldGroup", "A{\\field{\\*\\fldinst EQ x}\\fldrslt 3}B",
                   "A{EQ x}3\u203AB\r top"},
        TFieldCase{"ACodeStraightInTheFieldGroup", "A{\\field\\fldinst EQ x}B",
                   "A{EQ x}\u203AB\r top"},
        TFieldCase{"BothStraightInTheFieldGroup", "A{\\field\\fldinst EQ x\\fldrslt 3}B",
                   "A{EQ x}3\u203AB\r top"},
        TFieldCase{"AResultOnlyStraightInTheOutermostGroup", "\\field\\fldrslt", "{}\u203A\r top"},
        TFieldCase{"ANestedFieldWithItsCodeStraightInItsGroup",
                   "{\\field{\\*\\fldinst IF {\\field\\fldinst EQ 1} = 1 a}{\\fldrslt a}}B",
                   "{IF {EQ 1}\u203A = 1 a}a\u203AB\r nested top"},
        TFieldCase{"AResultTakenOverByAPicture",
                   "A{\\field{\\*\\fldinst EQ x}\\fldrslt 3\\pict 00}B", "A{EQ x}3 \u203AB\r top"},
        TFieldCase{"ACodeTakenOverByAFontTable", "A{\\field\\fldinst EQ x{\\fonttbl}}B",
                   "A{EQ x}\u203AB\r top"},
        // A code after the result was written into the result, a character
        // before its end: the code showed inside the result's text.
        TFieldCase{"ACodeAfterTheResult", "A{\\field{\\fldrslt 12}{\\*\\fldinst EQ x}}B",
                   "A{EQ x}12\u203AB\r top"},
        TFieldCase{"ACodeBetweenTwoResults",
                   "A{\\field{\\fldrslt 12}{\\*\\fldinst EQ x}{\\fldrslt 34}}B",
                   "A{EQ x}1234\u203AB\r top"},
        TFieldCase{"ACodeAfterAResultOfTwoParagraphs",
                   "A{\\field{\\fldrslt 1\\par 2}{\\*\\fldinst EQ x}}B",
                   "A{EQ x}1\r2\u203AB\r top"},
        TFieldCase{"ACodeStraightInTheFieldGroupAfterTheResult",
                   "A{\\field{\\fldrslt 12}\\fldinst EQ x}B", "A{EQ x}12\u203AB\r top"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(RtfFieldTest, WithHyperlinksDisallowedAHyperlinkLeavesItsResultText) {
  TRtfDocument document;
  document.Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  document.Model->DocumentCapabilities()->SetHyperlinks(TdxDocumentCapability::Disabled);
  const std::string rtf = "{\\rtf1 A{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}"
                          "{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}}";
  MemoryStream stream(std::vector<uint8_t>(rtf.begin(), rtf.end()));
  TdxRtfImporter(document.Model.get(), nullptr).Import(&stream);
  EXPECT_EQ(DescribeFields(document), "Alink{PAGE}#\u203A\r top");
}

// A section end in a field of a note refused the whole file.
TEST(RtfFieldTest, ASectionEndInAFieldOfANoteIsPassedOver) {
  const TRtfDocument document =
      ReadRtf("{\\rtf1 A{\\footnote{\\field{\\*\\fldinst Q}{\\fldrslt x\\sect y}}}B}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_EQ(document.Model->Sections()->Count(), 1);
}

TEST(RtfFieldTest, CodeMarksTakeTheCodeFormatting) {
  const TRtfDocument document = ReadRtf("{\\rtf1 {\\field{\\*\\fldinst\\b PAGE}{\\fldrslt 3}}}");
  ASSERT_EQ(ToUtf8(document.Error), "");
  EXPECT_TRUE(document.Run(0)->MergedCharacterFormatting()->FontBold());
  // Regression: the marks took the main font while the code took its
  // associated one, so a save (which writes the code's font) changed them.
  const TRtfDocument associated =
      ReadRtf("{\\rtf1{\\fonttbl{\\f0 Main;}{\\f1 Low;}{\\f2 Wide;}}\\f2\\loch\\af1\\dbch\\af2"
              "{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}}");
  ASSERT_EQ(ToUtf8(associated.Error), "");
  EXPECT_EQ(ToUtf8(associated.Run(0)->MergedCharacterFormatting()->FontName()), "Low");
  EXPECT_EQ(ToUtf8(associated.Character(u"PAGE").FontName()), "Low");
}

// A field's code marks take the formatting of the code's first text, also
// when the code starts with a field of its own.
TEST(RtfFieldTest, CodeMarksTakeTheFormattingOfTheCodesFirstText) {
  struct TCase {
    const char* Field;
    bool Bold;
    bool Italic;
  };
  const TCase cases[] = {
      {"{\\field{\\*\\fldinst {\\b PAGE}{\\i  x}}{\\fldrslt 3}}", true, false},
      {"{\\field{\\*\\fldinst {\\field{\\*\\fldinst {\\b PAGE}}{\\fldrslt 1}}{\\i  = 1 a}}"
       "{\\fldrslt a}}",
       true, false},
      {"{\\field{\\*\\fldinst {\\i IF {\\field{\\*\\fldinst {\\b PAGE}}{\\fldrslt 1}} = 1 a}}"
       "{\\fldrslt a}}",
       false, true},
  };
  for (const TCase& c : cases) {
    const TRtfDocument document = ReadRtf(std::string("{\\rtf1 ") + c.Field + "}");
    ASSERT_EQ(ToUtf8(document.Error), "") << c.Field;
    TdxFieldCollectionBase& fields = *document.Main().Fields();
    for (int32_t f = 0; f < fields.Count(); ++f) {
      const TdxField& field = *fields.GetItem(f);
      if (field.Parent())
        continue;
      for (int32_t mark : {field.Code().Start(), field.Code().End()}) {
        const TdxCharacterFormattingInfo& formatting =
            *document.Run(mark)->MergedCharacterFormatting();
        EXPECT_EQ(formatting.FontBold(), c.Bold) << c.Field << " run " << mark;
        EXPECT_EQ(formatting.FontItalic(), c.Italic) << c.Field << " run " << mark;
      }
    }
  }
}

} // namespace
} // namespace zendrel::test
