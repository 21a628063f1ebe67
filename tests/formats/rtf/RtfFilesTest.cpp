// Hand-written files read whole: their model dumps were checked by hand once
// and are kept beside them (ZENDREL_UPDATE_GOLDENS=1 writes them anew), and
// their text catches text lost or leaked from skipped groups. The same files
// cut short, and hostile inputs, load or fail with one of the reader's
// messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "formats/rtf/RtfFieldDestination.h"
#include "formats/rtf/RtfInfoDestination.h"
#include "formats/rtf/RtfKeywordTable.h"
#include "formats/rtf/RtfListTable.h"
#include "formats/rtf/RtfNoteDestination.h"
#include "formats/rtf/RtfOldNumbering.h"
#include "formats/rtf/RtfPictureDestination.h"
#include "formats/rtf/RtfPieceTableDestination.h"
#include "formats/rtf/RtfShapeDestination.h"
#include "formats/rtf/RtfSkipDestination.h"
#include "formats/rtf/RtfStringValueDestination.h"
#include "formats/rtf/RtfStyleSheetDestination.h"
#include "formats/rtf/RtfTableStyleDestination.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/formats/rtf/RtfTestSupport.h"

namespace zendrel::test {
namespace {

// The folder comes from the path this source was compiled under, so the tests read and rewrite
// files in the source tree rather than copies in a build folder. A static local keeps it alive for
// the reference returned.
const std::filesystem::path& FilesFolder() {
  static const std::filesystem::path folder =
      std::filesystem::path(__FILE__).parent_path() / "files";
  return folder;
}

// Binary mode keeps line ends as they are on each platform, since carriage returns count in the
// comparisons. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& APath) {
  std::ifstream stream(APath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// In update mode the golden is written first and then compared like any other. The temporary
// stream closes at the end of its statement, so the text is on disk before it is read back. A
// failed ASSERT leaves only this function, and the caller goes on to its next golden.
void ExpectLikeGolden(const std::string& AActual, const std::filesystem::path& APath) {
  if (const char* update = std::getenv("ZENDREL_UPDATE_GOLDENS"); update && *update == '1')
    std::ofstream(APath, std::ios::binary) << AActual;
  // Opened just to tell a missing golden from an empty one, which ReadFile would return alike.
  std::ifstream file(APath, std::ios::binary);
  ASSERT_TRUE(file) << "no golden at " << APath << " (ZENDREL_UPDATE_GOLDENS=1 makes it)";
  EXPECT_EQ(AActual, ReadFile(APath)) << APath;
}

class RtfFilesTest : public testing::TestWithParam<const char*> {};

TEST_P(RtfFilesTest, ReadsLikeItsGoldens) {
  const std::filesystem::path file = FilesFolder() / (std::string(GetParam()) + ".rtf");
  const TRtfDocument document = ReadRtf(ReadFile(file));
  // Stops before the goldens are touched, so an update run cannot overwrite them with the result
  // of a failed read.
  ASSERT_EQ(ToUtf8(document.Error), "");
  // The added newline is part of the golden: the .txt file holds the text and one line feed more.
  ExpectLikeGolden(ToUtf8(document.Text()) + "\n",
                   FilesFolder() / (std::string(GetParam()) + ".txt"));
  ExpectLikeGolden(DumpModel(*document.Model, true),
                   FilesFolder() / (std::string(GetParam()) + ".dump"));
}

// Each name stands for a .rtf, a .txt and a .dump file. The prefix test below has its own list of
// the same names.
INSTANTIATE_TEST_SUITE_P(Files, RtfFilesTest,
                         testing::Values("letter", "codepages", "skipped", "objects"));

// The fuzzer's dictionary: every keyword of the reader's tables.
TEST(RtfFilesTest, TheFuzzDictionaryHoldsEveryKeyword) {
  // The set sorts the keywords and keeps one of each, so neither the order of the tables nor a
  // keyword found in several changes the dictionary.
  std::set<std::string> keywords;
  for (const TdxKeywordTranslatorTable* table :
       {&TdxRichEditRtfDestinationBase::DefaultKeywordHT(), &TdxDestinationPieceTable::KeywordHT(),
        &TdxDefaultDestination::DefaultDestinationKeywordHT(), &TdxSkipDestination::SkipKeywordHT(),
        &TdxSkipNestedTableDestination::SkipNestedTableKeywordHT(),
        &TdxFieldDestination::FieldKeywordHT(), &TdxFootNoteDestinationBase::CreateKeywordTable(),
        &TdxInfoDestination::CreateKeywordHT(), &TdxRtfMailMergeDestination::MailMergeKeywordHT(),
        &TdxFieldMapDataDestination::FieldMapKeywordHT(),
        // Styles, lists, old-style numbering.
        &TdxStyleSheetDestination::StyleSheetKeywordHT(),
        &TdxDestinationCharacterStyle::CharacterStyleKeywordHT(),
        &TdxDestinationTableStyle::TableStyleKeywordHT(),
        &TdxListTableDestination::ListTableKeywordHT(),
        &TdxListOverrideTableDestination::ListOverrideTableKeywordHT(),
        &TdxListLevelDestination::ListLevelKeywordHT(),
        &TdxListLevelTextDestination::LevelTextKeywordHT(),
        &TdxListOverrideLevelDestination::OverrideLevelKeywordHT(),
        &TdxDestinationOldParagraphNumbering::OldParagraphNumberingKeywordHT(),
        // Pictures and shapes.
        &TdxPictureDestination::PictureKeywordHT(), &TdxShapeDestination::ShapeKeywordHT(),
        &TdxShapePropertyDestination::ShapePropertyKeywordHT()})
    for (const std::string& keyword : table->Keywords())
      keywords.insert(keyword);
  // Keywords of the font and colour tables, added by hand.
  for (const char* keyword : {"f", "fcharset", "red", "green", "blue"})
    keywords.insert(keyword);
  std::string dictionary = "# Generated from the RTF reader's keyword tables.\n";
  // A dictionary entry is quoted and its backslash escaped: the keyword par gives "\\par", which
  // stands for \par.
  for (const std::string& keyword : keywords)
    dictionary += "\"\\\\" + keyword + "\"\n";
  // Four steps up lead from this file through rtf, formats and tests to the folder that holds both
  // tests and fuzz.
  ExpectLikeGolden(
      dictionary,
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
          "fuzz" / "rtf" / "dictionary");
}

// An empty message means the file loaded. Any text other than these two fails the caller's check.
bool IsReaderMessage(const String& AMessage) {
  return AMessage.empty() || AMessage == u"Invalid RTF file";
}

// Every file cut at 64 evenly spaced places.
TEST(RtfHostileInputTest, PrefixesOfTheFilesLoadOrFailCleanly) {
  for (const char* name : {"letter", "codepages", "skipped", "objects"}) {
    const std::string bytes = ReadFile(FilesFolder() / (std::string(name) + ".rtf"));
    for (size_t cut = 0; cut < 64; ++cut) {
      // Multiplying before dividing keeps the cuts even: of 1000 bytes, cut 1 keeps 15 and cut 63
      // keeps 984. Cut 0 is the empty input, and the whole file is left to the golden test.
      const std::string prefix = bytes.substr(0, bytes.size() * cut / 64);
      const String error = ReadRtf(prefix).Error;
      EXPECT_TRUE(IsReaderMessage(error))
          << name << " cut at " << prefix.size() << ": " << ToUtf8(error);
    }
  }
}

// The first three inputs overdo group depth, a number's digits and a keyword's letters in turn.
// They must be refused, so the exact message is compared and loading would fail the test.
TEST(RtfHostileInputTest, HugeInputsFailEarly) {
  const std::string braces = "{\\rtf1 " + std::string(100000, '{');
  EXPECT_EQ(ToUtf8(ReadRtf(braces).Error), "Invalid RTF file");
  const std::string digits = "{\\rtf1 \\li" + std::string(1000000, '7') + "}";
  EXPECT_EQ(ToUtf8(ReadRtf(digits).Error), "Invalid RTF file");
  const std::string letters = "{\\rtf1 \\" + std::string(1000000, 'k') + "}";
  EXPECT_EQ(ToUtf8(ReadRtf(letters).Error), "Invalid RTF file");
  // Closing braces past the outermost group are ignored, as is the rest.
  EXPECT_EQ(ToUtf8(ReadRtf("{\\rtf1 x}" + std::string(100000, '}')).Error), "");
}

// Structure keywords repeated far beyond what a document needs.
TEST(RtfHostileInputTest, RepeatedStructureKeywordsLoadOrFailCleanly) {
  std::string rows = "{\\rtf1 \\trowd\\cellx100\\intbl A\\cell\\row";
  for (int i = 0; i < 10000; ++i)
    rows += "\\row";
  EXPECT_EQ(ToUtf8(ReadRtf(rows + "\\pard B}").Error), "");
  EXPECT_EQ(ToUtf8(ReadRtf("{\\rtf1 \\itap2147483647\\intbl A\\nestcell\\pard B}").Error), "");
  // One cell is defined but 10000 are filled, and the row must still load.
  std::string cells = "{\\rtf1 \\trowd\\cellx100\\intbl ";
  for (int i = 0; i < 10000; ++i)
    cells += "A\\cell";
  EXPECT_EQ(ToUtf8(ReadRtf(cells + "\\row\\pard B}").Error), "");
  std::string fields = "{\\rtf1 ";
  for (int i = 0; i < 100000; ++i)
    fields += "{\\field{\\*\\fldinst ";
  EXPECT_EQ(ToUtf8(ReadRtf(fields + "}").Error), "Invalid RTF file");
  // Closed fields nested a few hundred deep fail at once instead of taking
  // a time that grows with the square of the depth.
  std::string closed = "{\\rtf1 ";
  // Each pass leaves two groups open, the field and its result, and the second loop closes both.
  // The braces therefore balance, and the refusal cannot come from a missing end as it could for
  // the unclosed fields above.
  for (int i = 0; i < 300; ++i)
    closed += "{\\field{\\*\\fldinst A}{\\fldrslt ";
  for (int i = 0; i < 300; ++i)
    closed += "B}}";
  EXPECT_EQ(ToUtf8(ReadRtf(closed + "}").Error), "Invalid RTF file");
  std::string columns = "{\\rtf1 \\cols2147483647\\colno2147483647\\colw100 A}";
  EXPECT_EQ(ToUtf8(ReadRtf(columns).Error), "");
  // Every nested group of a password record starts with the bytes so far.
  std::string password = "{\\rtf1 {\\info{\\*\\passwordhash " + std::string(1000000, '0');
  // Copying a million digits for each of 10000 groups would come to ten billion. No time is
  // measured, so such copying would show only as a very long run.
  for (int i = 0; i < 10000; ++i)
    password += "{}";
  EXPECT_EQ(ToUtf8(ReadRtf(password + "}}A}").Error), "");
}

// Numbers that would size collections or pictures without bound are
// passed over.
TEST(RtfHostileInputTest, HugeNumbersInObjectsAreRefused) {
  // Twenty levels are more than the nine of an RTF list, and each starts at the largest int32_t,
  // where counting on by one would overflow.
  std::string levels;
  for (int32_t i = 0; i < 20; ++i)
    levels += "{\\listlevel\\levelstartat2147483647{\\leveltext\\'01x;}}";
  // In turn: old-style numbering levels at both ends of int32_t, a bitmap claiming huge rows over
  // ten bytes of data, and the overlong list above.
  for (const std::string& rtf :
       {std::string("{\\rtf1 {\\*\\pn\\pnlvl2147483647\\pndec}{\\*\\pnseclvl2147483647}"
                    "{\\*\\pn\\pnlvl-2147483648}a}"),
        std::string("{\\rtf1 {\\pict\\wbitmap0\\wbmbitspixel32\\wbmwidthbytes2147483647"
                    "\\picw2147483647\\pich2147483647 00112233445566778899}a}"),
        "{\\rtf1 {\\*\\listtable{\\list\\listid1" + levels +
            "}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\ls1 a}"}) {
    const TRtfDocument document = ReadRtf(rtf);
    EXPECT_EQ(ToUtf8(document.Error), "") << rtf.substr(0, 60);
    // The letter follows the damaged object, so finding it shows that reading went on past the
    // object instead of dropping the rest.
    EXPECT_NE(document.Text().find(u'a'), String::npos);
  }
}

} // namespace
} // namespace zendrel::test
