#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/formatting/CharacterProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/ExportOptions.h"
#include "engine/options/ImportOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "formats/ImportHelper.h"
#include "formats/ImportManagerService.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "platform/core/Construct.h"
#include "platform/core/MemoryLimit.h"
#include "platform/core/StringUtils.h"
#include "platform/io/Stream.h"
#include "platform/text/Encoding.h"

namespace zendrel {
namespace {

using F = TdxRichEditDocumentFormat;
using Bytes = std::vector<uint8_t>;

Bytes B(std::initializer_list<int> AValues) {
  Bytes result;
  for (int v : AValues)
    result.push_back(static_cast<uint8_t>(v));
  return result;
}

Bytes B(std::string_view AText) {
  return Bytes(AText.begin(), AText.end());
}

class PlainTextTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterPlainTextFormat();
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  }
  void TearDown() override {
    Model.reset();
    UnregisterPlainTextFormat();
  }

  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxPlainTextDocumentExporterOptions* SaveOptions() const {
    return Model->DocumentExportOptions()->PlainText();
  }
  Bytes Save(uint16_t ACodePage = CodePageUTF8, bool APreamble = false) {
    SaveOptions()->SetWriteEncodingPreamble(APreamble);
    MemoryStream stream;
    const TextEncoding encoding = TextEncoding::GetEncoding(ACodePage);
    EXPECT_TRUE(Model->SaveDocument(stream, F::PlainText, u"", &encoding));
    return stream.Data();
  }
  bool Load(const Bytes& ABytes, uint16_t ACodePage = 0) {
    MemoryStream stream(ABytes);
    const TextEncoding encoding = TextEncoding::GetEncoding(ACodePage);
    return Model->LoadDocument(stream, F::PlainText, u"", ACodePage ? &encoding : nullptr);
  }

  std::unique_ptr<TdxDocumentModel> Model;
};

TEST_F(PlainTextTest, SavedText) {
  const struct {
    const char16_t* Text;
    uint16_t CodePage;
    bool Preamble;
    Bytes Expected;
  } rows[] = {
      {u"a\rb", CodePageUTF8, false, B("a\r\nb")},
      {u"a\u000Bb", CodePageUTF8, false, B("a\r\nb")},
      {u"", CodePageUTF8, true, B({0xEF, 0xBB, 0xBF})},
      {u"", CodePageUTF16, true, B({0xFF, 0xFE})},
      {u"", 1251, true, B("")},
      {u"\u043F\u0440\u0438", 1251, true, B({0xEF, 0xF0, 0xE8})},
      {u"\u00E9", CodePageUTF16BigEndian, false, B({0x00, 0xE9})},
  };
  for (const auto& row : rows) {
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    if (*row.Text)
      Main()->InsertPlainText(0, row.Text, false);
    EXPECT_EQ(Save(row.CodePage, row.Preamble), row.Expected) << row.CodePage;
  }
}

TEST_F(PlainTextTest, HeadersNeverAppear) {
  Main()->InsertText(0, u"body", false);
  TdxSection* section = Model->Sections()->GetItem(0);
  section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  static_cast<TdxPieceTable*>(section->InnerOddPageHeader()->PieceTable())
      ->InsertText(0, u"header", false);
  EXPECT_EQ(Save(), B("body"));
}

TEST_F(PlainTextTest, FieldCodesAndMarkersOnlyWithHiddenText) {
  Main()->InsertText(0, u"acode", false);
  Main()->CreateField(1, 4, false);
  // a { code } result-end: give the field a result.
  Main()->InsertText(7, u"res", false);
  EXPECT_EQ(Save(), B("ares"));
  SaveOptions()->SetExportHiddenText(true);
  SaveOptions()->SetFieldCodeStartMarker(u"[");
  SaveOptions()->SetFieldCodeEndMarker(u"|");
  SaveOptions()->SetFieldResultEndMarker(u"]");
  EXPECT_EQ(Save(), B("a[code|res]"));
}

// The walk hands the writer the parts of a run between bookmark boundaries:
// each part keeps the run's formatting (capitals, hidden text).
TEST_F(PlainTextTest, RunsCutByBookmarksKeepTheirFormatting) {
  Main()->InsertText(0, u"abcdefsecretxy", false);
  Model->BeginUpdate();
  Main()->SplitTextRun(0, 0, 12);
  Main()->SplitTextRun(0, 0, 6);
  Main()->Runs()->GetItem(0)->SetAllCaps(true);
  Main()->Runs()->GetItem(1)->SetHidden(true);
  Model->EndUpdate();
  Main()->CreateBookmark(2, 2, u"caps");
  Main()->CreateBookmark(8, 6, u"hidden");
  EXPECT_EQ(Save(), B("ABCDEFxy"));
  SaveOptions()->SetExportHiddenText(true);
  EXPECT_EQ(Save(), B("ABCDEFsecretxy"));
}

// Every encoding the issue names: what is read and written again comes out
// byte for byte, and a byte-order mark never becomes text.
TEST_F(PlainTextTest, TextWithoutAFinalBreakKeepsItsBytes) {
  const struct {
    const char* Name;
    uint16_t LoadCodePage;
    uint16_t SaveCodePage;
    bool Preamble;
    Bytes Content;
  } rows[] = {
      {"utf-8 with mark", 0, CodePageUTF8, true,
       B({0xEF, 0xBB, 0xBF, 'a', '\r', '\n', 0xD0, 0xB1})},
      {"utf-8", 0, CodePageUTF8, false, B({'a', '\r', '\n', 0xD0, 0xB1})},
      {"utf-16le", 0, CodePageUTF16, true, B({0xFF, 0xFE, 'a', 0, '\r', 0, '\n', 0, 0x31, 0x04})},
      {"utf-16be", 0, CodePageUTF16BigEndian, true,
       B({0xFE, 0xFF, 0, 'a', 0, '\r', 0, '\n', 0x04, 0x31})},
      {"cp1251", 1251, 1251, false, B({'a', '\r', '\n', 0xE1})},
      // UTF-16 written without a mark is told by its zero bytes.
      {"utf-16le unmarked", 0, CodePageUTF16, false,
       B({'H', 0, 'i', 0, '\r', 0, '\n', 0, 0x31, 0x04, ' ', 0, '!', 0})},
      {"utf-16be unmarked", 0, CodePageUTF16BigEndian, false,
       B({0, 'H', 0, 'i', 0, '\r', 0, '\n', 0x04, 0x31, 0, ' ', 0, '!'})},
  };
  for (const auto& row : rows) {
    ASSERT_TRUE(Load(row.Content, row.LoadCodePage)) << row.Name;
    EXPECT_EQ(Main()->Paragraphs()->Count(), 2) << row.Name;
    EXPECT_EQ(Save(row.SaveCodePage, row.Preamble), row.Content) << row.Name;
  }
  // Zero bytes in a file of an odd length, or on both sides of the code
  // units, leave it to UTF-8.
  for (const Bytes& bytes : {B({'a', 0, 'b', 0, 'c'}), B({'a', 0, 0, 'b', 0, 'c'})}) {
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(Save(), bytes);
  }
  // The mark is skipped with detection off too.
  Model->DocumentImportOptions()->PlainText()->SetAutoDetectEncoding(false);
  ASSERT_TRUE(Load(B({0xEF, 0xBB, 0xBF, 'x'})));
  EXPECT_EQ(Save(), B("x"));
}

// The text is read in blocks of 1 MiB: a line break or a character cut at a
// block's end must read as if the text were whole.
TEST_F(PlainTextTest, TextCutBetweenBlocksReadsWhole) {
  constexpr size_t Block = 1 << 20;
  const struct {
    const char* Name;
    Bytes Tail; // placed so that its byte at ACut is the next block's first
    size_t Cut;
    int32_t Paragraphs;
    Bytes SavedTail;
  } rows[] = {
      {"CR LF", B("x\r\ny"), 2, 2, B("x\r\ny")},
      {"LF CR", B("x\n\ry"), 2, 2, B("x\r\ny")},
      {"two-byte character", B({'x', 0xD0, 0xB1, 'y'}), 2, 1, B({'x', 0xD0, 0xB1, 'y'})},
      {"three-byte character", B({'x', 0xE2, 0x80, 0x94, 'y'}), 3, 1,
       B({'x', 0xE2, 0x80, 0x94, 'y'})},
  };
  for (const auto& row : rows) {
    Bytes bytes(Block - row.Cut, 'a');
    Bytes saved = bytes;
    bytes.insert(bytes.end(), row.Tail.begin(), row.Tail.end());
    saved.insert(saved.end(), row.SavedTail.begin(), row.SavedTail.end());
    ASSERT_TRUE(Load(bytes)) << row.Name;
    EXPECT_EQ(Main()->Paragraphs()->Count(), row.Paragraphs) << row.Name;
    EXPECT_EQ(Save(), saved) << row.Name;
  }
}

// A file larger than the memory the platform allows fails with a message
// naming the file and the limit, and the open document stays.
TEST_F(PlainTextTest, AFileTooLargeForMemoryFailsAndKeepsTheDocument) {
  const auto name =
      std::filesystem::temp_directory_path() / ("zendrel-large-" + std::to_string(::getpid()));
  std::ofstream(name, std::ios::binary) << std::string(4096, 'a');
  Main()->InsertText(0, u"keep", false);
  std::string message;
  Model->InvalidFormatException().Add(
      [&](void*, TdxRichEditInvalidFormatExceptionEventArgs& AArgs) {
        message = AArgs.Exception()->what();
      });
  SetMemoryLimit(8 * 1024);
  bool loaded = true;
  {
    FileStream stream(name.string(), FileMode::OpenRead);
    loaded = Model->LoadDocument(stream, F::PlainText, u"");
  }
  SetMemoryLimit(0);
  EXPECT_FALSE(loaded);
  EXPECT_NE(message.find(name.string()), std::string::npos) << message;
  EXPECT_NE(message.find("8192"), std::string::npos) << message;
  EXPECT_EQ(Save(), B("keep"));
  std::filesystem::remove(name);
}

// The check counts the paragraphs the text will make, not only its bytes: a
// small file of line breaks (detected as UTF-8, measured without being
// decoded, and in a code page) is refused where a file of the same size without them
// loads.
TEST_F(PlainTextTest, AFileOfLineBreaksNeedsMoreMemoryThanItsSize) {
  for (const uint16_t codePage : {uint16_t(0), uint16_t(1251)}) {
    SCOPED_TRACE(codePage);
    SetMemoryLimit(1 << 20);
    const bool breaks = Load(Bytes(6000, '\n'), codePage);
    const bool letters = Load(Bytes(6000, 'a'), codePage);
    SetMemoryLimit(0);
    EXPECT_FALSE(breaks);
    EXPECT_TRUE(letters);
    EXPECT_EQ(Main()->Paragraphs()->Count(), 1);
  }
}

TEST_F(PlainTextTest, ALoadedDocumentIsFresh) {
  Main()->InsertText(0, u"old", false);
  ASSERT_TRUE(Model->Modified());
  ASSERT_TRUE(Load(B("a\r\nb\r\n")));
  EXPECT_EQ(Main()->Paragraphs()->Count(), 2);
  EXPECT_FALSE(Model->Modified());
  EXPECT_FALSE(Model->History()->CanUndo());
  EXPECT_EQ(Model->Selection()->Start(), 0);
  ASSERT_TRUE(Load(B("")));
  EXPECT_EQ(Main()->Paragraphs()->Count(), 1);
}

// Guards against a failed load that answers true and replaces the document:
// a later save would then overwrite the file with the old content.
TEST_F(PlainTextTest, AFailedLoadAnswersFalseAndKeepsTheDocument) {
  Main()->InsertText(0, u"keep", false);
  int32_t raised = 0;
  Model->InvalidFormatException().Add(
      [&](void*, TdxRichEditInvalidFormatExceptionEventArgs&) { ++raised; });
  Model->DocumentImportOptions()->PlainText()->SetAutoDetectEncoding(false);
  EXPECT_FALSE(Load(B({'a', 0xC3, 0x28})));
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(Model->Modified());
  EXPECT_EQ(Save(), B("keep"));
}

TEST_F(PlainTextTest, AFileWithoutExtensionLoadsAsPlainText) {
  const auto name =
      std::filesystem::temp_directory_path() / ("zendrel-README-" + std::to_string(::getpid()));
  std::ofstream(name, std::ios::binary) << "a\r\nb";
  TdxDocumentImportHelper helper(Model.get());
  auto manager = dynamic_cast<IdxImportManagerService*>(Model->GetImportManagerService());
  EXPECT_TRUE(helper.ImportFromFileAutodetectFormat(FromUtf8(name.string()), manager));
  EXPECT_EQ(Main()->Paragraphs()->Count(), 2);
  // An archive is not text: it must not become a paragraph of its bytes.
  std::ofstream(name, std::ios::binary) << std::string("PK\3\4\x14\0\0\0", 8);
  String error;
  try {
    helper.ImportFromFileAutodetectFormat(FromUtf8(name.string()), manager);
  } catch (const Exception& AError) {
    error = AError.Message();
  }
  EXPECT_EQ(ToUtf8(error), "File format is not supported");
  EXPECT_EQ(Main()->Paragraphs()->Count(), 2);
  std::filesystem::remove(name);
}

// A ".txt" name rates highest; otherwise content that reads as text rates
// as a guess, and a binary file or a web page does not rate at all.
TEST_F(PlainTextTest, TxtNamesAndTextContentRate) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("zendrel-rating-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  auto manager = dynamic_cast<TdxDocumentImportManagerService*>(Model->GetImportManagerService());
  const int32_t guess = IdxFormatRatingCalculator::TextGuessRating;
  const struct {
    const char* Name;
    std::string Content;
    int32_t Rating;
  } rows[] = {{"readme.txt", "words", 32767},
              {"readme.TXT", "words", guess},
              {"readme.text", "words\r\n\tmore \xE9", guess},
              {"utf16.dat", std::string("\xFF\xFEw\0", 4), guess},
              {"archive.dat", std::string("PK\3\4\x14\0", 6), 0},
              {"page.dat", "\n<HTML><body>words</body></HTML>", 0}};
  for (const auto& row : rows) {
    const std::string name = (folder / row.Name).string();
    std::ofstream(name, std::ios::binary) << row.Content;
    FileStream stream(name, FileMode::OpenRead);
    const auto ratings = manager->GetFormatRatings(&stream, F::Undefined);
    ASSERT_EQ(ratings.size(), 1u);
    EXPECT_EQ(ratings[0].FRating, row.Rating) << row.Name;
    EXPECT_EQ(ratings[0].FDocumentFormat, F::PlainText);
    MemoryStream memory(std::vector<uint8_t>(row.Content.begin(), row.Content.end()));
    EXPECT_EQ(manager->GetFormatRatings(&memory, F::Undefined)[0].FRating,
              row.Rating == 32767 ? guess : row.Rating)
        << row.Name;
  }
  std::filesystem::remove_all(folder);
}

// A section that restarts its footnotes numbers them from its starting
// number again, as the document shows them; one that does not goes on.
TEST_F(PlainTextTest, ASectionThatRestartsItsNotesNumbersThemAgain) {
  Main()->InsertText(0, u"abcdef", false);
  Model->InsertSection(2, true);
  Model->InsertSection(5, true);
  for (int32_t i = 0; i < 3; ++i) {
    Model->FootNotes()->Add(TdxContentTypeBase::Create<TdxFootNote>(Model.get()));
    auto note = static_cast<TdxPieceTable*>(Model->FootNotes()->GetItem(i)->PieceTable());
    Model->UnsafeEditor()->InsertFirstParagraph(note);
    note->InsertText(0, u" n", false);
    note->InsertFootNoteRun(0, 0, -1);
  }
  // One note in each section, between its two letters (the last first, so
  // that the places before it stay).
  Main()->InsertFootNoteRun(2, 7, 2);
  Main()->InsertFootNoteRun(1, 4, 1);
  Main()->InsertFootNoteRun(0, 1, 0);
  TdxSection* second = Model->Sections()->GetItem(1);
  second->FootNote()->SetNumberingRestartType(TdxRichEditLineNumberingRestart::NewSection);
  second->FootNote()->SetStartingNumber(5);
  const Bytes saved = Save();
  const std::string text(saved.begin(), saved.end());
  EXPECT_EQ(text.substr(0, text.find("\r\n---")), "a[1]b\r\nc[5]d\r\ne[6]f") << text;
}

// Each reference shows its number; the notes follow the body after a line
// of 60 hyphens, each starting with its own reference.
TEST_F(PlainTextTest, FootNotesFollowTheBody) {
  Main()->InsertText(0, u"ab", false);
  for (int32_t i = 0; i < 2; ++i) {
    Model->FootNotes()->Add(TdxContentTypeBase::Create<TdxFootNote>(Model.get()));
    auto note = static_cast<TdxPieceTable*>(Model->FootNotes()->GetItem(i)->PieceTable());
    Model->UnsafeEditor()->InsertFirstParagraph(note);
    note->InsertText(0, i == 0 ? u" one" : u" two", false);
    note->InsertFootNoteRun(0, 0, -1);
  }
  Main()->InsertFootNoteRun(0, 1, 0);
  Main()->InsertFootNoteRun(0, 3, 1);
  const std::string hyphens(60, '-');
  EXPECT_EQ(Save(), B("a[1]b[2]\r\n" + hyphens + "\r\n[1] one\r\n[2] two"));
}

// A list label was written glued to its text ("1.AAA"): it keeps what its
// level puts after it, a tab, a space or nothing. A bullet drawn in a symbol
// font came out as a middle dot: it is written as the bullet it draws.
TEST_F(PlainTextTest, ListLabelsKeepTheirLevelsSeparatorAndDrawnCharacter) {
  Model->AddAbstractNumberingListUsingHistory(
      std::make_unique<TdxAbstractNumberingList>(Model.get()));
  Model->AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(Model.get(), 0));
  using N = TdxRichEditNumberingFormat;
  const struct {
    N Format;
    const char16_t* Text;
    Char Separator;
    const char16_t* Font;
  } levels[] = {
      {N::Decimal, u"%0:s.", u'\t', nullptr}, {N::Decimal, u"%0:s.%1:s", u' ', nullptr},
      {N::Decimal, u"(%2:s)", 0, nullptr},    {N::Bullet, u"\u00B7", u'\t', u"Symbol"},
      {N::Bullet, u"\u00B7", u' ', u"Arial"}, {N::Bullet, u"\uF033", u'\t', u"Monotype Sorts"}};
  const int32_t count = static_cast<int32_t>(std::size(levels));
  for (int32_t i = 0; i < count; ++i) {
    auto* level = (*Model->AbstractNumberingLists())[0]->Levels()->GetItem(i);
    TdxListLevelProperties* properties = level->ListLevelProperties();
    properties->SetFormat(levels[i].Format);
    properties->SetStart(1);
    properties->SetDisplayFormatString(levels[i].Text);
    properties->SetSeparator(levels[i].Separator);
    if (levels[i].Font)
      level->CharacterProperties()->SetFontName(levels[i].Font);
  }
  Main()->InsertPlainText(0, u"a\rb\rc\rd\re\rf\rg", false);
  Model->BeginUpdate();
  for (int32_t i = 0; i < count; ++i) {
    auto paragraph = static_cast<TdxParagraph*>(Main()->Paragraphs()->GetItem(i));
    paragraph->SetNumberingListIndex(0);
    paragraph->SetListLevelIndex(i);
  }
  Model->EndUpdate();
  EXPECT_EQ(Save(),
            B("1.\ta\r\n1.1 b\r\n(1)c\r\n\xE2\x80\xA2\td\r\n\xC2\xB7 e\r\n\xE2\x9C\x93\tf\r\ng"));
  SaveOptions()->SetExportBulletsAndNumbering(false);
  EXPECT_EQ(Save(), B("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng"));
}

} // namespace
} // namespace zendrel
