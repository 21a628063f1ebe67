// The .doc reader over whole files from the test builder: rating, the
// version and encryption checks, text pieces and run borders, character
// and paragraph properties, sections, stories and fields.
#include <gtest/gtest.h>

#include <optional>

#include "engine/base/Messages.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/Bookmark.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/DocumentFormats.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/Paragraph.h"
#include "engine/model/RangePermission.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingFormat.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/ImportOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"
#include "formats/ReaderWarnings.h"
#include "formats/doc/DocBookmarks.h"
#include "formats/doc/DocContentBuilder.h"
#include "formats/doc/DocContentIterator.h"
#include "formats/doc/DocFieldDescriptors.h"
#include "formats/doc/DocFormat.h"
#include "formats/doc/DocImporter.h"
#include "formats/doc/DocListRecords.h"
#include "formats/doc/DocRangePermissions.h"
#include "formats/doc/DocStyleSheet.h"
#include "formats/doc/DocTableCommands.h"
#include "platform/core/ReaderLimits.h"
#include "platform/core/ResourceStrings.h"
#include "tests/formats/doc/DocFileBuilder.h"
#include "tests/support/ReadDocument.h"

namespace zendrel::test {
namespace {

TReadDocument ReadDoc(const Bytes& AFile,
                      void (*AConfigure)(TdxDocDocumentImporterOptions&) = nullptr) {
  MemoryStream stream(AFile);
  return ReadDocumentWith<TdxDocImporter, TdxDocDocumentImporterOptions>(
      stream, [&](TdxDocumentModel&, TdxDocDocumentImporterOptions& AOptions) {
        if (AConfigure)
          AConfigure(AOptions);
      });
}

TReadDocument ReadDoc(const DocFileBuilder& ABuilder) {
  return ReadDoc(ABuilder.Build());
}

const Bytes Bold{0x35, 0x08, 0x01};
const Bytes Special{0x55, 0x08, 0x01};
const Bytes Deleted{0x00, 0x08, 0x01};

using DocFib = TdxFileInformationBlock;

// A modifier with a 16-bit operand, and one with a length byte.
Bytes Sprm16(uint16_t AOpcode, int16_t AValue) {
  return {static_cast<uint8_t>(AOpcode), static_cast<uint8_t>(AOpcode >> 8),
          static_cast<uint8_t>(AValue), static_cast<uint8_t>(static_cast<uint16_t>(AValue) >> 8)};
}
Bytes SprmList(uint16_t AOpcode, const Bytes& AOperand) {
  Bytes result{static_cast<uint8_t>(AOpcode), static_cast<uint8_t>(AOpcode >> 8),
               static_cast<uint8_t>(AOperand.size())};
  result.insert(result.end(), AOperand.begin(), AOperand.end());
  return result;
}
Bytes operator+(Bytes ALeft, const Bytes& ARight) {
  ALeft.insert(ALeft.end(), ARight.begin(), ARight.end());
  return ALeft;
}

String StoryText(TdxCustomPieceTable* APieceTable) {
  auto* pieceTable = static_cast<TdxPieceTable*>(APieceTable);
  using P = TdxDocumentModelPosition;
  return pieceTable->GetPlainText(
      P::DocumentModelPositionFromLogPosition(pieceTable, 0),
      P::DocumentModelPositionFromLogPosition(pieceTable, pieceTable->DocumentEndLogPosition()));
}

TEST(DocImporterTest, RatesCompoundFilesOnly) {
  IntfPtr<TdxDocFormat> format(new TdxDocFormat);
  IdxFormatRatingCalculator& importer = *format;
  MemoryStream shortStream(Bytes{0xD0, 0xCF, 0x11});
  shortStream.SetPosition(1);
  EXPECT_EQ(importer.Calculate(shortStream), 0);
  EXPECT_EQ(shortStream.Position(), 1);
  MemoryStream file(DocFileBuilder(u"a\r").Build());
  EXPECT_EQ(importer.Calculate(file), 32767);
  EXPECT_EQ(file.Position(), 0);
}

TEST(DocImporterTest, ReadsTextPiecesAndParagraphs) {
  const TReadDocument wide = ReadDoc(DocFileBuilder(u"Hello\rWorld\r"));
  ASSERT_EQ(wide.Error, u"");
  EXPECT_EQ(wide.Text(), u"Hello\r\nWorld");
  EXPECT_EQ(wide.ParagraphCount(), 2);
  DocFileBuilder eight(u"caf\u00E9\r");
  eight.Compressed = true;
  EXPECT_EQ(ReadDoc(eight).Text(), u"caf\u00E9");
  DocFileBuilder none(u"na\u00EFve\r");
  none.NoPieceTable = true;
  const TReadDocument plain = ReadDoc(none);
  ASSERT_EQ(plain.Error, u"");
  EXPECT_EQ(plain.Text(), u"na\u00EFve");
}

TEST(DocImporterTest, TextKeepsLoneSurrogatesAndUnassignedBytes) {
  // UTF-16 code units as they stand; 8-bit text in code page 1252.
  const TReadDocument wide = ReadDoc(DocFileBuilder(u"a\xD800"
                                                    u"b\r"));
  ASSERT_EQ(wide.Error, u"");
  EXPECT_EQ(wide.Text(), u"a\xD800"
                         u"b");
  DocFileBuilder eight(u"a\x81"
                       u"b\r");
  eight.Compressed = true;
  const TReadDocument narrow = ReadDoc(eight);
  ASSERT_EQ(narrow.Error, u"");
  EXPECT_EQ(narrow.Text().size(), 3u);
}

// The refusals are the engine's message-table texts, so a localised text
// is what the user reads.
TEST(DocImporterTest, RefusalsShowTheLocalisedMessages) {
  SetResString(sdxRichEditExceptionUnsupportedDocVersion, u"Zu alt");
  SetResString(sdxRichEditMsg_EncryptedFile, u"Verschl\u00fcsselt");
  DocFileBuilder old(u"a\r");
  old.Version = 105;
  DocFileBuilder encrypted(u"a\r");
  encrypted.Fib.FFlags.Include(TdxFileInformationFlag::Encrypted);
  const String oldError = ReadDoc(old).Error;
  const String encryptedError = ReadDoc(encrypted).Error;
  ResetResString(sdxRichEditExceptionUnsupportedDocVersion);
  ResetResString(sdxRichEditMsg_EncryptedFile);
  EXPECT_EQ(oldError, u"Zu alt");
  EXPECT_EQ(encryptedError, u"Verschl\u00fcsselt");
}

TEST(DocImporterTest, BadFilesGiveTheirMessages) {
  DocFileBuilder noMain(u"a\r");
  noMain.MainStreamName = u"Other";
  EXPECT_EQ(ReadDoc(noMain).Error, u"Invalid Doc file");
  DocFileBuilder old(u"a\r");
  old.Version = 105;
  EXPECT_EQ(ReadDoc(old).Error, u"Only MS Word 97 and later versions are supported");
  DocFileBuilder encrypted(u"a\r");
  encrypted.Fib.FFlags.Include(TdxFileInformationFlag::Encrypted);
  EXPECT_EQ(ReadDoc(encrypted).Error, u"Encrypted files are not currently supported");
  DocFileBuilder repeated(String(3000, u'a') + u"\r");
  repeated.PieceRepeats = 4;
  EXPECT_EQ(ReadDoc(repeated).Error, u"Invalid Doc file") << "the text read four times";
  DocFileBuilder pastText(u"a\r");
  pastText.Fib.FFootNotesLength = 5;
  EXPECT_EQ(ReadDoc(pastText).Error, u"Invalid Doc file");
}

TEST(DocImporterTest, CharacterRunsKeepTheirProperties) {
  const TReadDocument doc = ReadDoc(DocFileBuilder(u"plain bold\r").Run(6, 10, Bold));
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Text(), u"plain bold");
  EXPECT_FALSE(doc.Character(u"plain").FontBold());
  EXPECT_TRUE(doc.Character(u"bold").FontBold());

  // Regression: text kept from the spelling check was checked again.
  const TReadDocument unchecked =
      ReadDoc(DocFileBuilder(u"checked unchecked\r").Run(8, 17, {0x75, 0x08, 0x01}));
  ASSERT_EQ(unchecked.Error, u"");
  EXPECT_FALSE(unchecked.Character(u"checked").NoProof());
  EXPECT_TRUE(unchecked.Character(u"unchecked").NoProof());
}

TEST(DocImporterTest, MarksBreaksAndLineEnds) {
  // A section mark, a column break kept in the text, a page break at the
  // very end staying a paragraph.
  const TReadDocument doc = ReadDoc(DocFileBuilder(u"one\x0Ctwo\x0Ethree\x0C"));
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Model->Sections()->Count(), 2);
  EXPECT_EQ(doc.Text(), u"one\r\ntwo\x0Ethree");
  const TReadDocument lines = ReadDoc(DocFileBuilder(u"a\x0D\x0A"
                                                     u"b\r")
                                          .Run(0, 3, {}));
  EXPECT_EQ(lines.Error, u"");
}

TEST(DocImporterTest, DeletedTextMakesNothingAndLaterTextKeepsItsPlace) {
  DocFileBuilder builder(u"keep gone \x13 PAGE \x14"
                         u"1\x15\r");
  builder.Run(5, 10, Deleted).Run(10, 11, Special).Run(17, 18, Special).Run(19, 20, Special);
  builder.Table(&DocFib::FMainDocumentFieldTableOffset, &DocFib::FMainDocumentFieldTableSize,
                Plc({10, 17, 19, 21}, {0x13, 0x21, 0x14, 0xFF, 0x15, 0x80}));
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  // The field table still matches the field characters after the gap.
  ASSERT_EQ(doc.Main().Fields()->Count(), 1);
  EXPECT_EQ(doc.Text().substr(0, 6), u"keep \x13");
  const TReadDocument kept = ReadDoc(builder.Build(), [](TdxDocDocumentImporterOptions& AOptions) {
    AOptions.SetIgnoreDeletedText(false);
  });
  EXPECT_EQ(kept.Text().substr(0, 10), u"keep gone ");
}

TEST(DocImporterTest, LineEndsHyphensAndSymbols) {
  // A line feed in the text is a line break; a carriage return always ends
  // its paragraph, even where no paragraph page entry ends.
  const TReadDocument doc = ReadDoc(DocFileBuilder(u"a\x0A"
                                                   u"b\x1E"
                                                   u"c\x1F"
                                                   u"d\re\rf\r")
                                        .InlineMark(7));
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Text(), u"a\x0B"
                        u"b\u2011cd\r\ne\r\nf");
}

TEST(DocImporterTest, StrayControlCharactersAreLeftOutAndLostTextIsTold) {
  // A control character the text means nothing by (a damaged file's run of
  // zeros, a mark outside its special run) would show as garbage; a tab and
  // a column break stay. Zeros are text the file lost: the load says so,
  // and a body of nothing else is no document to open.
  using namespace std::string_literals;
  const String lost = u"characters of the text stored as zeros";
  struct TCase {
    String Text;
    String Expected;
    String Warning;
    String Error;
    // A run of special characters over these positions, when not empty.
    std::pair<int32_t, int32_t> SpecialRun{};
  };
  const TCase cases[] = {
      {u"a\0\0b\r"s, u"ab", lost, u""},
      {u"a\0b\r"s, u"ab", lost, u"", {1, 2}},
      {u"a\x03"
       u"b\x04"
       u"c\x06"
       u"d\x10"
       u"e\x1B"
       u"f\r"s,
       u"abcdef", u"", u""},
      {u"a\tb\x0E"
       u"c\r"s,
       u"a\tb\x0E"
       u"c",
       u"", u""},
      {u"\0\0\0\r"s, u"", u"", u"Invalid Doc file"},
      {String(14, u'\0'), u"", u"", u"Invalid Doc file"},
  };
  for (const TCase& test : cases) {
    DocFileBuilder builder(test.Text);
    if (test.SpecialRun.second > test.SpecialRun.first)
      builder.Run(test.SpecialRun.first, test.SpecialRun.second, Special);
    const TReadDocument doc = ReadDoc(builder);
    ASSERT_EQ(doc.Error, test.Error) << ToUtf8(test.Expected);
    if (!test.Error.empty())
      continue;
    EXPECT_EQ(doc.Text(), test.Expected);
    const String warning = doc.Model->InternalAPI()->LoadWarning();
    if (test.Warning.empty())
      EXPECT_EQ(warning, u"") << ToUtf8(test.Expected);
    else
      EXPECT_NE(warning.find(test.Warning), String::npos) << ToUtf8(warning);
  }
}

TEST(DocImporterTest, FieldsNeedTheirTable) {
  DocFileBuilder builder(u"\x13 HYPERLINK x \x14link\x15\r");
  builder.Run(0, 1, Special).Run(14, 15, Special).Run(19, 20, Special);
  builder.Table(&DocFib::FMainDocumentFieldTableOffset, &DocFib::FMainDocumentFieldTableSize,
                Plc({0, 14, 19, 21}, {0x13, 0x58, 0x14, 0xFF, 0x95, 0x90}));
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(doc.Main().Fields()->Count(), 1);
  EXPECT_TRUE(doc.Main().Fields()->GetItem(0)->Locked());
  // An end the table has no open field for makes nothing; a begin without
  // end ends with the text, and the user hears of it.
  DocFileBuilder stray(u"\x15x\r");
  stray.Run(0, 1, Special);
  stray.Table(&DocFib::FMainDocumentFieldTableOffset, &DocFib::FMainDocumentFieldTableSize,
              Plc({0, 3}, {0x15, 0x80}));
  const TReadDocument strayDoc = ReadDoc(stray);
  EXPECT_EQ(strayDoc.Error, u"");
  EXPECT_EQ(strayDoc.Text(), u"x");
  DocFileBuilder open(u"\x13 PAGE \r");
  open.Run(0, 1, Special);
  open.Table(&DocFib::FMainDocumentFieldTableOffset, &DocFib::FMainDocumentFieldTableSize,
             Plc({0, 8}, {0x13, 0x21}));
  const TReadDocument openDoc = ReadDoc(open);
  ASSERT_EQ(openDoc.Error, u"");
  ASSERT_EQ(openDoc.Main().Fields()->Count(), 1);
  EXPECT_NE(ToUtf8(openDoc.Model->InternalAPI()->LoadWarning())
                .find("the end of a field that was never closed"),
            std::string::npos);
}

// A check box's form-field data: the header of 68 bytes, the version, the
// bits (kind 1 and the result), no maximum length or size, the name, the
// default and five empty texts.
Bytes CheckBoxData(uint16_t AResult, uint16_t ADefault, const std::u16string& AName = u"") {
  Bytes block(4, 0);
  block.insert(block.end(), {68, 0});
  block.resize(68, 0);
  block.insert(block.end(), {0xFF, 0xFF, 0xFF, 0xFF});
  block.insert(block.end(), {static_cast<uint8_t>(1 | AResult << 2), 0, 0, 0, 0, 0});
  block.insert(block.end(), {static_cast<uint8_t>(AName.size()), 0});
  for (char16_t c : AName)
    block.insert(block.end(), {static_cast<uint8_t>(c), 0});
  block.insert(block.end(), {0, 0, static_cast<uint8_t>(ADefault), 0});
  block.resize(block.size() + 20, 0);
  return block;
}

TEST(DocImporterTest, ACheckBoxFieldShowsItsBoxFromItsData) {
  // The data's offset 0 in the "Data" stream, and the flag that the data is
  // a field's.
  const Bytes data = Special + Bytes{0x03, 0x6A, 0, 0, 0, 0, 0x06, 0x08, 0x01};
  // The data at a character of the code, or at the field's begin; a field
  // without separator; a result the file drew as a shape.
  struct TFile {
    std::u16string Text;
    std::vector<std::pair<int32_t, Bytes>> Runs;
    std::vector<int32_t> Marks;
  };
  const TFile inCode{u"\x13 FORMCHECKBOX \x01\x14\x15"
                     u"after\r",
                     {{0, Special}, {15, data}, {16, Special}, {17, Special}},
                     {0, 16, 17}};
  const TFile atBegin{u"\x13 formcheckbox \\* MERGEFORMAT \x14\x15"
                      u"after\r",
                      {{0, data}, {30, Special}, {31, Special}},
                      {0, 30, 31}};
  const TFile noSeparator{u"\x13 FORMCHECKBOX \x15"
                          u"after\r",
                          {{0, Special}, {15, Special}},
                          {0, 15}};
  const TFile drawn{u"\x13 FORMCHECKBOX \x14\x08\x15"
                    u"after\r",
                    {{0, Special}, {15, Special}, {16, Special}, {17, Special}},
                    {0, 15, 17}};
  const struct {
    const char* Name;
    const TFile& File;
    std::optional<Bytes> Data;
    const char16_t* Result;
  } cases[] = {
      {"checked, data in the code", inCode, CheckBoxData(1, 0), u"\u2612"},
      {"unchecked, data in the code", inCode, CheckBoxData(0, 1), u"\u2610"},
      {"checked by default, data at the begin", atBegin, CheckBoxData(25, 1, u"Check1"), u"\u2612"},
      {"unchecked by default", atBegin, CheckBoxData(25, 0, u"Check1"), u"\u2610"},
      {"data of a text field", inCode,
       [] {
         Bytes text = CheckBoxData(1, 0);
         text[72] = 0;
         return text;
       }(),
       u"\u2610"},
      {"no separator, no data", noSeparator, std::nullopt, u"\u2610"},
      {"a drawn box", drawn, std::nullopt, u"\u2610"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    DocFileBuilder builder(c.File.Text);
    for (const auto& [cp, grpprl] : c.File.Runs)
      builder.Run(cp, cp + 1, grpprl);
    const std::vector<int32_t>& marks = c.File.Marks;
    Bytes descriptors{0x13, 0x47};
    if (marks.size() == 3)
      descriptors.insert(descriptors.end(), {0x14, 0xFF});
    descriptors.insert(descriptors.end(), {0x15, 0x80});
    std::vector<int32_t> positions = marks;
    positions.push_back(static_cast<int32_t>(c.File.Text.size()));
    builder.Table(&DocFib::FMainDocumentFieldTableOffset, &DocFib::FMainDocumentFieldTableSize,
                  Plc(positions, descriptors));
    builder.Data = c.Data;
    const TReadDocument doc = ReadDoc(builder);
    ASSERT_EQ(doc.Error, u"");
    ASSERT_EQ(doc.Main().Fields()->Count(), 1);
    const TdxField& field = *doc.Main().Fields()->GetItem(0);
    EXPECT_EQ(field.Result().GetText(&doc.Main()), c.Result);
    EXPECT_TRUE(StoryText(&doc.Main()).ends_with(String(c.Result) + u"after"));
  }
  // Data past the stream, or a name longer than the rest of it.
  Bytes longName = CheckBoxData(25, 1);
  longName[78] = 0xFF;
  for (const Bytes& bad : {Bytes(60, 0), longName}) {
    DocFileBuilder builder(inCode.Text);
    for (const auto& [cp, grpprl] : inCode.Runs)
      builder.Run(cp, cp + 1, grpprl);
    builder.Table(&DocFib::FMainDocumentFieldTableOffset, &DocFib::FMainDocumentFieldTableSize,
                  Plc({0, 16, 17, 24}, {0x13, 0x47, 0x14, 0xFF, 0x15, 0x80}));
    builder.Data = bad;
    EXPECT_EQ(ReadDoc(builder).Error, u"Invalid Doc file");
  }
}

TEST(DocImporterTest, AnEqPhoneticGuideShowsItsBase) {
  // Without a result, or with one the base replaces; the guide is dropped.
  // The field's marks at 0 and after the code.
  const std::u16string code = u" EQ \\* jc2 \\o\\ad(\\s\\up 9(\u3068\u3046),\u6771\u4EAC) ";
  const int32_t end = static_cast<int32_t>(code.size()) + 1;
  for (const bool separated : {false, true}) {
    SCOPED_TRACE(separated ? "with a result" : "without a result");
    const std::u16string text = u"\x13" + code + (separated ? u"\x14?\x15" : u"\x15") + u"after\r";
    DocFileBuilder builder(text);
    const int32_t length = static_cast<int32_t>(text.size());
    builder.Run(0, 1, Special).Run(end, end + 1, Special);
    if (separated)
      builder.Run(end + 2, end + 3, Special);
    builder.Table(&DocFib::FMainDocumentFieldTableOffset, &DocFib::FMainDocumentFieldTableSize,
                  separated ? Plc({0, end, end + 2, length}, {0x13, 49, 0x14, 0xFF, 0x15, 0x80})
                            : Plc({0, end, length}, {0x13, 49, 0x15, 0x80}));
    const TReadDocument doc = ReadDoc(builder);
    ASSERT_EQ(doc.Error, u"");
    ASSERT_EQ(doc.Main().Fields()->Count(), 1);
    EXPECT_EQ(doc.Main().Fields()->GetItem(0)->Result().GetText(&doc.Main()), u"\u6771\u4EAC");
  }
  // A result that holds a paragraph mark stays, with its paragraphs.
  DocFileBuilder paragraphs(u"\x13 EQ \\o(a,b) \x14x\ry\x15\r");
  paragraphs.Run(0, 1, Special).Run(13, 14, Special).Run(17, 18, Special);
  paragraphs.Table(&DocFib::FMainDocumentFieldTableOffset, &DocFib::FMainDocumentFieldTableSize,
                   Plc({0, 13, 17, 19}, {0x13, 49, 0x14, 0xFF, 0x15, 0x80}));
  const TReadDocument kept = ReadDoc(paragraphs);
  ASSERT_EQ(kept.Error, u"");
  EXPECT_EQ(kept.ParagraphCount(), 2);
  EXPECT_NE(StoryText(&kept.Main()).find(u"x\r\ny"), String::npos);
}

TEST(DocImporterTest, FieldDescriptorsReadAndWrite) {
  MemoryStream stream(Bytes{0x13, 0x58, 0x14, 0xFF, 0x95, 0x80, 0x15, 0x40, 0x16, 0x00});
  BinaryReader reader(stream);
  auto begin = ReadDocFieldDescriptor(reader);
  ASSERT_EQ(begin->BoundaryType(), 19);
  EXPECT_EQ(static_cast<TdxDocFieldBeginDescriptor&>(*begin).CalcFieldType(),
            TdxFieldType::Hyperlink);
  EXPECT_EQ(ReadDocFieldDescriptor(reader)->BoundaryType(), 20);
  auto end = ReadDocFieldDescriptor(reader);
  ASSERT_EQ(end->BoundaryType(), 21);
  EXPECT_EQ(static_cast<TdxDocFieldEndDescriptor&>(*end).Properties, 0x80);
  EXPECT_EQ(ReadDocFieldDescriptor(reader)->BoundaryType(), 21);
  EXPECT_THROW(ReadDocFieldDescriptor(reader), EdxRichEditArgumentException);
  const struct {
    const char16_t* Code;
    uint8_t Type;
  } cases[] = {{u" PAGE \\* MERGEFORMAT", 0x21},
               {u"=2+2", 0x22},
               {u" unknown x", 0x01},
               {u"PAGEREF a", 37},
               {u"REF b", 3}};
  for (const auto& c : cases)
    EXPECT_EQ(TdxDocFieldBeginDescriptor::FromFieldCode(c.Code)->FieldType, c.Type)
        << ToUtf8(c.Code);
  EXPECT_EQ(TdxDocFieldBeginDescriptor(37).CalcFieldType(), TdxFieldType::None);
}

// Main text "x", a footnote mark, "y", another mark; two notes and the
// footnote story's closing mark.
DocFileBuilder TwoFootnotes() {
  DocFileBuilder builder(u"x\x02y\x02\r"
                         u"\x02"
                         u"a\r\x02"
                         u"b\r\r");
  builder.Fib.FMainDocumentLength = 5;
  builder.Fib.FFootNotesLength = 7;
  builder.Run(1, 2, Special).Run(3, 4, Special).Run(5, 6, Special).Run(8, 9, Special);
  builder.Table(&DocFib::FFootNotesReferenceOffset, &DocFib::FFootNotesReferenceSize,
                Plc({1, 3, 5}, {1, 0, 1, 0}));
  builder.Table(&DocFib::FFootNotesTextOffset, &DocFib::FFootNotesTextSize, Plc({0, 3, 6, 7}));
  return builder;
}

TEST(DocImporterTest, FootnotesTakeTheirOwnStories) {
  const TReadDocument doc = ReadDoc(TwoFootnotes());
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(doc.Model->FootNotes()->Count(), 2);
  const String first = StoryText(doc.Model->FootNotes()->GetItem(0)->PieceTable());
  const String second = StoryText(doc.Model->FootNotes()->GetItem(1)->PieceTable());
  EXPECT_NE(first.find(u"a"), String::npos);
  EXPECT_EQ(first.find(u"b"), String::npos);
  EXPECT_NE(second.find(u"b"), String::npos);
  // The closing mark is gone: each note has one paragraph.
  EXPECT_EQ(doc.Model->FootNotes()->GetItem(1)->PieceTable()->Paragraphs()->Count(), 1);
  // A reference without a story gets an empty note.
  DocFileBuilder lone(u"x\x02\r");
  lone.Run(1, 2, Special);
  lone.Table(&DocFib::FFootNotesReferenceOffset, &DocFib::FFootNotesReferenceSize,
             Plc({1, 3}, {1, 0}));
  const TReadDocument empty = ReadDoc(lone);
  ASSERT_EQ(empty.Error, u"");
  ASSERT_EQ(empty.Model->FootNotes()->Count(), 1);
  EXPECT_EQ(empty.Model->FootNotes()->GetItem(0)->PieceTable()->Paragraphs()->Count(), 1);
}

TEST(DocImporterTest, HeadersGoToTheirSectionsAndLaterSectionsLink) {
  // Two sections; the headers story holds the six separators, the first
  // section's six stories (an odd header "H" only) and the guard.
  DocFileBuilder builder(u"a\x0C"
                         u"b\r"
                         u"H\r\r");
  builder.Fib.FMainDocumentLength = 4;
  builder.Fib.FHeadersFootersLength = 3;
  builder.Table(&DocFib::FHeadersFootersPositionsOffset, &DocFib::FHeadersFootersPositionsSize,
                Plc({0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 3}));
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(doc.Model->Sections()->Count(), 2);
  using H = TdxRichEditHeaderFooterType;
  TdxSection* first = doc.Model->Sections()->GetItem(0);
  ASSERT_NE(first->Headers()->GetObjectCore(H::Odd), nullptr);
  EXPECT_EQ(StoryText(first->Headers()->GetObjectCore(H::Odd)->PieceTable()), u"H");
  TdxSection* second = doc.Model->Sections()->GetItem(1);
  for (H type : {H::Odd, H::Even, H::First}) {
    EXPECT_TRUE(second->Headers()->IsLinkedToPrevious(type));
    EXPECT_TRUE(second->Footers()->IsLinkedToPrevious(type));
  }
}

TEST(DocImporterTest, HostileCountsAndRecordsAreRefused) {
  const struct {
    int32_t DocFib::*Offset;
    int32_t DocFib::*Size;
  } tables[] = {{&DocFib::FFootNotesReferenceOffset, &DocFib::FFootNotesReferenceSize},
                {&DocFib::FMainDocumentFieldTableOffset, &DocFib::FMainDocumentFieldTableSize},
                {&DocFib::FFootNotesTextOffset, &DocFib::FFootNotesTextSize},
                {&DocFib::FFontTableOffset, &DocFib::FFontTableSize}};
  for (const auto& table : tables) {
    // A size that claims 2^30 entries over a few bytes.
    DocFileBuilder big(u"a\r");
    big.Fib.*table.Size = 1 << 30;
    big.Fib.*table.Offset = 0;
    EXPECT_EQ(ReadDoc(big).Error, u"Invalid Doc file");
  }
}

Bytes WrittenStyleSheet(const std::function<void(TdxDocStyleSheet&)>& AFill) {
  auto sheet = TdxDocStyleSheet::CreateDefault();
  AFill(*sheet);
  return Written([&](BinaryWriter& AWriter) { sheet->Write(AWriter); });
}

std::unique_ptr<TdxStyleDescriptionBase> ParagraphStyleEntry(const String& AName, int32_t ABase,
                                                             Bytes AParagraph, Bytes ACharacter) {
  auto style = std::make_unique<TdxParagraphStyleDescription>();
  style->StyleName = AName;
  style->BaseStyleIndex = ABase;
  style->ParagraphUPX = std::move(AParagraph);
  style->CharacterUPX = std::move(ACharacter);
  return style;
}

TEST(DocImporterTest, StylesArriveWithTheirDefaultsOutlinesAndToggles) {
  DocFileBuilder builder(u"x\ry\r");
  builder.Table(&DocFib::FStyleSheetOffset, &DocFib::FStyleSheetSize,
                WrittenStyleSheet([](TdxDocStyleSheet& ASheet) {
                  ASheet.Styles.Add(
                      ParagraphStyleEntry(u"Normal", TdxStyleDescriptionBase::NoStyle, {}, {}));
                  ASheet.Styles.Add(nullptr);
                  ASheet.Styles.Add(nullptr);
                  ASheet.Styles.Add(ParagraphStyleEntry(u"heading 3", 0, {0x03, 0x24, 0x01}, Bold));
                  // Based on itself: the link is dropped.
                  ASheet.Styles.Add(ParagraphStyleEntry(u"Self", 4, {}, {}));
                }));
  const Bytes opposite{0x35, 0x08, 0x81};
  builder.Paragraph(1, {}, 3).Run(0, 1, opposite).Run(2, 3, opposite);
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  TdxParagraphStyleCollection* styles = doc.Model->ParagraphStyles();
  const int32_t normal = styles->GetStyleIndexByName(u"Normal");
  const int32_t heading = styles->GetStyleIndexByName(u"heading 3");
  const int32_t self = styles->GetStyleIndexByName(u"Self");
  ASSERT_GE(normal, 0);
  ASSERT_GE(heading, 0);
  ASSERT_GE(self, 0);
  EXPECT_EQ(styles->GetItem(normal)->CharacterProperties()->DoubleFontSize(), 20);
  EXPECT_EQ(styles->GetItem(heading)->ParagraphProperties()->OutlineLevel(), 3);
  EXPECT_EQ(styles->GetItem(self)->Parent(), nullptr);
  EXPECT_EQ(doc.Paragraph(0)->ParagraphStyle(), styles->GetItem(heading));
  // Opposite of the style: not bold in the bold heading, bold in Normal.
  EXPECT_FALSE(doc.Character(u"x").FontBold());
  EXPECT_TRUE(doc.Character(u"y").FontBold());
}

TEST(DocImporterTest, ParagraphFramesAndTableStylesTakeTheirProperties) {
  // Frame left edge 720 and width 2880.
  const Bytes frame = Sprm16(0x8418, 720) + Sprm16(0x841A, 2880);
  DocFileBuilder builder(u"framed\rstyled\rplain\r");
  builder.Table(&DocFib::FStyleSheetOffset, &DocFib::FStyleSheetSize,
                WrittenStyleSheet([&](TdxDocStyleSheet& ASheet) {
                  ASheet.Styles.Add(
                      ParagraphStyleEntry(u"Normal", TdxStyleDescriptionBase::NoStyle, {}, {}));
                  ASheet.Styles.Add(ParagraphStyleEntry(u"Framed", 0, Sprm16(0x8419, 1440), {}));
                  auto grid = std::make_unique<TdxTableStyleDescription>();
                  grid->StyleName = u"Grid";
                  grid->BaseStyleIndex = TdxStyleDescriptionBase::NoStyle;
                  // Centred, rows at least 800 twips high.
                  grid->TableUPX = Sprm16(0x548A, 1) + Sprm16(0x9407, 800);
                  ASheet.Styles.Add(std::move(grid));
                }));
  builder.Paragraph(6, frame).Paragraph(13, {}, 1);
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  const TdxFrameProperties* framed = doc.Paragraph(0)->FrameProperties();
  ASSERT_NE(framed, nullptr);
  EXPECT_EQ(framed->X(), 720);
  EXPECT_EQ(framed->Width(), 2880);
  EXPECT_EQ(doc.Paragraph(2)->FrameProperties(), nullptr);
  const TdxParagraphStyle* style = doc.Model->ParagraphStyles()->GetItem(
      doc.Model->ParagraphStyles()->GetStyleIndexByName(u"Framed"));
  ASSERT_NE(style->FrameProperties(), nullptr);
  EXPECT_EQ(style->FrameProperties()->Y(), 1440);
  EXPECT_EQ(doc.Paragraph(1)->ParagraphStyle(), style);

  const int32_t gridIndex = doc.Model->TableStyles()->GetStyleIndexByName(u"Grid");
  ASSERT_GE(gridIndex, 0);
  const TdxTableStyle& grid = *doc.Model->TableStyles()->GetItem(gridIndex);
  EXPECT_EQ(grid.TableProperties()->TableAlignment(), TdxRichEditTableRowAlignment::Center);
  EXPECT_TRUE(grid.TableRowProperties()->UseHeight());
  EXPECT_EQ(grid.TableRowProperties()->Height()->Value(), 800);
}

TEST(DocImporterTest, ListsShareTheirDefinitionsAndKeepTheirLevels) {
  TdxDocListFormatInformation lists;
  for (int32_t identifier : {8, 8, 9}) {
    auto data = std::make_unique<TdxDocListData>();
    data->ListFormatting->ListIdentifier = identifier;
    for (int i = 0; i < 9; ++i)
      data->LevelsFormatting.Add(std::make_unique<TdxDocListLevel>());
    TdxDocListLevelProperties& first = *data->LevelsFormatting[0]->ListLevelProperties;
    // Written as the bullet code, which reads back as a bulleted level.
    first.NumberingFormat =
        identifier == 9 ? TdxRichEditNumberingFormat::Bullet : TdxRichEditNumberingFormat::Decimal;
    TdxDocListLevelProperties& fourth = *data->LevelsFormatting[3]->ListLevelProperties;
    fourth.RestartAfterLevelLimit = true;
    fourth.RestartLevelLimit = 1;
    lists.ListData.Add(std::move(data));
  }
  TdxDocListOverrideFormatInformation overrides;
  for (int32_t identifier : {8, 8, 9}) {
    auto format = std::make_unique<TdxDocListOverrideFormat>();
    format->ListIdentifier = identifier;
    overrides.FormatOverride.Add(std::move(format));
    overrides.FormatOverrideData.Add(std::make_unique<TdxDocListOverrideLevelInformation>());
  }
  DocFileBuilder builder(u"a\rb\rc\rd\re\r");
  // A style numbered by the first list; paragraph "e" in it, explicitly not
  // numbered.
  builder.Table(
      &DocFib::FStyleSheetOffset, &DocFib::FStyleSheetSize,
      WrittenStyleSheet([](TdxDocStyleSheet& ASheet) {
        ASheet.Styles.Add(ParagraphStyleEntry(u"Normal", TdxStyleDescriptionBase::NoStyle, {}, {}));
        ASheet.Styles.Add(ParagraphStyleEntry(u"Listed", 0, {0x0B, 0x46, 0x01, 0x00}, {}));
      }));
  builder.Paragraph(9, {0x0B, 0x46, 0x00, 0x00}, 1);
  builder.Table(&DocFib::FListFormatInformationOffset, &DocFib::FListFormatInformationSize,
                Written([&](BinaryWriter& AWriter) { lists.Write(AWriter); }));
  builder.Table(&DocFib::FListFormatOverrideInformationOffset,
                &DocFib::FListFormatOverrideInformationSize,
                Written([&](BinaryWriter& AWriter) { overrides.Write(AWriter, true); }));
  // sprmPIlfo: the override number; sprmPIlvl: the level.
  builder.Paragraph(1, {0x0B, 0x46, 0x01, 0x00});
  builder.Paragraph(3, {0x0B, 0x46, 0x02, 0x00, 0x0A, 0x26, 0x03});
  builder.Paragraph(5, {0x0B, 0x46, 0x03, 0x00});
  builder.Paragraph(7, {0x0B, 0x46, 0x07, 0x00});
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Model->AbstractNumberingLists()->Count(), 2);
  ASSERT_EQ(doc.Model->NumberingLists()->Count(), 3);
  EXPECT_EQ(doc.Paragraph(0)->NumberingListIndex(), 0);
  EXPECT_EQ(doc.Paragraph(1)->NumberingListIndex(), 1);
  EXPECT_EQ(doc.Paragraph(1)->GetListLevelIndex(), 3);
  EXPECT_EQ(doc.Paragraph(2)->NumberingListIndex(), 2);
  EXPECT_LT(doc.Paragraph(3)->NumberingListIndex(), 0) << "an override past the lists";
  EXPECT_EQ(doc.Model->ParagraphStyles()
                ->GetItem(doc.Paragraph(4)->ParagraphStyleIndex())
                ->GetNumberingListIndex(),
            0);
  EXPECT_EQ(doc.Paragraph(4)->NumberingListIndex(), -2) << "explicitly not numbered";
  EXPECT_EQ(doc.Model->NumberingLists()->GetItem(0)->AbstractNumberingListIndex(),
            doc.Model->NumberingLists()->GetItem(1)->AbstractNumberingListIndex());
  TdxAbstractNumberingList* numbered = (*doc.Model->AbstractNumberingLists())[0];
  TdxAbstractNumberingList* bulleted = (*doc.Model->AbstractNumberingLists())[1];
  EXPECT_EQ(numbered->Levels()->GetItem(3)->ListLevelProperties()->RelativeRestartLevel(), 2);
  const TdxListLevelProperties& bullet = *bulleted->Levels()->GetItem(0)->ListLevelProperties();
  EXPECT_EQ(bullet.Format(), TdxRichEditNumberingFormat::Bullet);
  EXPECT_NE(bullet.TemplateCode(), 0);
}

TEST(DocImporterTest, AnOverrideThatRestartsASharedListCountsOnItsOwn) {
  // Regression: the restarting override and the plain one counted on the
  // same counters, so after "2.99" the plain one went on at 1.100.
  TdxDocListFormatInformation lists;
  auto data = std::make_unique<TdxDocListData>();
  data->ListFormatting->ListIdentifier = 8;
  for (int i = 0; i < 9; ++i) {
    data->LevelsFormatting.Add(std::make_unique<TdxDocListLevel>());
    data->LevelsFormatting[i]->ListLevelProperties->Start = 1;
  }
  data->LevelsFormatting[0]->SetDisplayFormatString(u"%0:s.");
  data->LevelsFormatting[1]->SetDisplayFormatString(u"%0:s.%1:s");
  lists.ListData.Add(std::move(data));
  TdxDocListOverrideFormatInformation overrides;
  for (int32_t restarted : {0, 2}) {
    auto format = std::make_unique<TdxDocListOverrideFormat>();
    format->ListIdentifier = 8;
    auto info = std::make_unique<TdxDocListOverrideLevelInformation>();
    for (int32_t level = 0; level < restarted; ++level) {
      auto start = std::make_unique<TdxDocListOverrideLevelFormat>();
      start->OverriddenLevel = level;
      start->OverrideStart = true;
      start->StartAt = level == 0 ? 2 : 99;
      info->LevelFormatOverrideData.Add(std::move(start));
    }
    format->LevelsCount = restarted;
    overrides.FormatOverride.Add(std::move(format));
    overrides.FormatOverrideData.Add(std::move(info));
  }
  DocFileBuilder builder(u"a\rb\rc\rd\r");
  builder.Table(&DocFib::FListFormatInformationOffset, &DocFib::FListFormatInformationSize,
                Written([&](BinaryWriter& AWriter) { lists.Write(AWriter); }));
  builder.Table(&DocFib::FListFormatOverrideInformationOffset,
                &DocFib::FListFormatOverrideInformationSize,
                Written([&](BinaryWriter& AWriter) { overrides.Write(AWriter, true); }));
  builder.Paragraph(1, {0x0A, 0x26, 0x00, 0x0B, 0x46, 0x01, 0x00});
  builder.Paragraph(3, {0x0A, 0x26, 0x01, 0x0B, 0x46, 0x01, 0x00});
  builder.Paragraph(5, {0x0A, 0x26, 0x01, 0x0B, 0x46, 0x02, 0x00});
  builder.Paragraph(7, {0x0A, 0x26, 0x01, 0x0B, 0x46, 0x01, 0x00});
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  std::vector<String> labels;
  for (int32_t i = 0; i < 4; ++i)
    labels.push_back(static_cast<TdxParagraph*>(doc.Paragraph(i))->GetNumberingListText());
  EXPECT_EQ(labels, (std::vector<String>{u"1.", u"1.1", u"2.99", u"1.2"}));
  EXPECT_EQ(doc.Model->AbstractNumberingLists()->Count(), 2) << "the restarting override's copy";
}

// One list of nine plain levels and one override of it (list 1 of the
// paragraphs' list modifier) in the builder's table stream.
void AddOneList(DocFileBuilder& ABuilder) {
  TdxDocListFormatInformation lists;
  auto data = std::make_unique<TdxDocListData>();
  data->ListFormatting->ListIdentifier = 8;
  for (int i = 0; i < 9; ++i)
    data->LevelsFormatting.Add(std::make_unique<TdxDocListLevel>());
  lists.ListData.Add(std::move(data));
  TdxDocListOverrideFormatInformation overrides;
  auto format = std::make_unique<TdxDocListOverrideFormat>();
  format->ListIdentifier = 8;
  overrides.FormatOverride.Add(std::move(format));
  overrides.FormatOverrideData.Add(std::make_unique<TdxDocListOverrideLevelInformation>());
  ABuilder.Table(&DocFib::FListFormatInformationOffset, &DocFib::FListFormatInformationSize,
                 Written([&](BinaryWriter& AWriter) { lists.Write(AWriter); }));
  ABuilder.Table(&DocFib::FListFormatOverrideInformationOffset,
                 &DocFib::FListFormatOverrideInformationSize,
                 Written([&](BinaryWriter& AWriter) { overrides.Write(AWriter, true); }));
}

TEST(DocImporterTest, APiecesOwnPropertyListChangesItsTextAndParagraphs) {
  // Regression: the property lists of the complex part were never read, so
  // a paragraph mark that a second piece reads again kept the list the
  // disk page gives it, where its piece takes it out of the list.
  DocFileBuilder builder(u"one\r");
  AddOneList(builder);
  builder.Paragraph(3, {0x0A, 0x26, 0x00, 0x0B, 0x46, 0x01, 0x00, 0x03, 0x24, 0x01});
  // The text read twice, the second time out of the list, left-aligned
  // and bold.
  builder.PieceRepeats = 2;
  builder.Fib.FMainDocumentLength = 8;
  builder.PieceModifiers[1] = {0x0B, 0x46, 0x00, 0x00, 0x03, 0x24, 0x00, 0x35, 0x08, 0x01};
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(doc.ParagraphCount(), 2);
  EXPECT_EQ(doc.Paragraph(0)->NumberingListIndex(), 0);
  EXPECT_LT(doc.Paragraph(1)->NumberingListIndex(), 0);
  EXPECT_EQ(doc.ParagraphValues(0)->Info()->Alignment(), TdxRichEditParagraphAlignment::Center);
  EXPECT_EQ(doc.ParagraphValues(1)->Info()->Alignment(), TdxRichEditParagraphAlignment::Left);
  const auto bold = [&](int32_t AParagraph) {
    return doc.Main()
        .Runs()
        ->GetItem(doc.Paragraph(AParagraph)->FirstRunIndex())
        ->MergedCharacterFormatting()
        ->FontBold();
  };
  EXPECT_FALSE(bold(0));
  EXPECT_TRUE(bold(1));
}

TEST(DocImporterTest, AParagraphOfANumberedStyleIsNumberedByIt) {
  DocFileBuilder builder(u"a\rb\r");
  builder.Table(
      &DocFib::FStyleSheetOffset, &DocFib::FStyleSheetSize,
      WrittenStyleSheet([](TdxDocStyleSheet& ASheet) {
        ASheet.Styles.Add(ParagraphStyleEntry(u"Normal", TdxStyleDescriptionBase::NoStyle, {}, {}));
        ASheet.Styles.Add(
            ParagraphStyleEntry(u"Listed", 0, {0x0A, 0x26, 0x00, 0x0B, 0x46, 0x01, 0x00}, {}));
      }));
  builder.Paragraph(1, {}, 1);
  AddOneList(builder);
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Paragraph(0)->NumberingListIndex(), 0);
  EXPECT_EQ(doc.Paragraph(1)->NumberingListIndex(), -1);
}

const Bytes InTable{0x16, 0x24, 0x01};

// The row-end mark's properties: in a table, the row's end, and a row
// definition with these boundaries and horizontal-merge codes.
Bytes RowEnd(const std::vector<int16_t>& ABoundaries, const Bytes& AMerges = {}) {
  const auto columns = static_cast<uint8_t>(ABoundaries.size() - 1);
  Bytes operand{columns};
  for (int16_t boundary : ABoundaries) {
    operand.push_back(static_cast<uint8_t>(boundary));
    operand.push_back(static_cast<uint8_t>(boundary >> 8));
  }
  for (uint8_t c = 0; c < columns; ++c) {
    Bytes cell(20, 0);
    cell[0] = c < AMerges.size() ? AMerges[c] : 0;
    operand.insert(operand.end(), cell.begin(), cell.end());
  }
  Bytes result{0x16, 0x24, 0x01, 0x17, 0x24, 0x01, 0x08, 0xD6};
  const auto length = static_cast<uint16_t>(operand.size() + 1);
  result.push_back(static_cast<uint8_t>(length));
  result.push_back(static_cast<uint8_t>(length >> 8));
  result.insert(result.end(), operand.begin(), operand.end());
  return result;
}

// The row end, with a single top border on the first cell.
Bytes RowEndWithTopBorder() {
  Bytes result = RowEnd({0, 1440, 2880});
  // The first cell descriptor follows the 10 bytes of modifiers and
  // length, the column count and three boundaries; its top border 4 on.
  const size_t cell = 10 + 1 + 6;
  result[cell + 4] = 8;
  result[cell + 5] = 1;
  return result;
}

// Rows of one-letter cells: each row's cells, then its row end, the
// boundaries and merge codes of each row given.
TReadDocument ReadTable(const std::vector<std::pair<std::vector<int16_t>, Bytes>>& ARows,
                        const std::vector<int32_t>& ACellCounts) {
  String text;
  std::vector<std::pair<int32_t, Bytes>> marks;
  char16_t letter = u'a';
  for (size_t r = 0; r < ARows.size(); ++r) {
    for (int32_t c = 0; c < ACellCounts[r]; ++c) {
      text += letter++;
      marks.push_back({static_cast<int32_t>(text.size()), InTable});
      text += u'\x07';
    }
    marks.push_back({static_cast<int32_t>(text.size()), RowEnd(ARows[r].first, ARows[r].second)});
    text += u'\x07';
  }
  text += u"end\r";
  DocFileBuilder builder(text);
  for (const auto& [mark, grpprl] : marks)
    builder.Paragraph(mark, grpprl);
  return ReadDoc(builder);
}

TEST(DocImporterTest, TableRowsTakeTheirSpansFromTheBoundaries) {
  const TReadDocument doc = ReadTable({{{0, 2880}, {}}, {{0, 1440, 2880}, {}}}, {1, 2});
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(doc.Main().Tables()->Count(), 1);
  TdxTable* table = doc.Main().Tables()->GetTable(0);
  ASSERT_EQ(table->Rows().Count(), 2);
  EXPECT_EQ(table->Rows()[0]->Cells()[0]->ColumnSpan(), 2);
  EXPECT_EQ(table->Rows()[1]->Cells()[0]->ColumnSpan(), 1);
  EXPECT_EQ(table->Rows()[1]->Cells()[1]->ColumnSpan(), 1);
  TdxPreferredWidth* width = table->Rows()[1]->Cells()[0]->Properties()->PreferredWidth();
  EXPECT_EQ(width->Type(), TdxWidthUnitType::ModelUnits);
  EXPECT_EQ(width->Value(), doc.Model->UnitConverter()->TwipsToModelUnits(1440));
  EXPECT_EQ(doc.Paragraph(doc.ParagraphCount() - 1)->GetCellCore(), nullptr);

  const TReadDocument indented = ReadTable({{{0, 1440}, {}}, {{720, 1440}, {}}}, {1, 1});
  ASSERT_EQ(indented.Error, u"");
  EXPECT_EQ(indented.Main().Tables()->GetTable(0)->Rows()[1]->GridBefore(), 1);

  // Borders from the row's cell descriptors.
  DocFileBuilder bordered(u"a\x07"
                          u"b\x07\x07z\r");
  bordered.Paragraph(1, InTable).Paragraph(3, InTable).Paragraph(4, RowEndWithTopBorder());
  const TReadDocument borderedDoc = ReadDoc(bordered);
  ASSERT_EQ(borderedDoc.Error, u"");
  auto& borderedCells = borderedDoc.Main().Tables()->GetTable(0)->Rows()[0]->Cells();
  EXPECT_NE(borderedCells[0]->Properties()->Borders()->TopBorder()->Style(),
            TdxBorderLineStyle::None);
  EXPECT_FALSE(borderedCells[1]->Properties()->Borders()->UseTopBorder());

  // A row height given with the row end.
  DocFileBuilder tall(u"a\x07\x07z\r");
  Bytes rowEnd = RowEnd({0, 1440});
  rowEnd.insert(rowEnd.end(), {0x07, 0x94, 0x20, 0x03});
  tall.Paragraph(1, InTable).Paragraph(2, rowEnd);
  const TReadDocument tallDoc = ReadDoc(tall);
  ASSERT_EQ(tallDoc.Error, u"");
  TdxRowHeight* height = tallDoc.Main().Tables()->GetTable(0)->Rows()[0]->Properties()->Height();
  EXPECT_EQ(height->Type(), TdxHeightUnitType::Minimum);
  EXPECT_EQ(height->Value(), tallDoc.Model->UnitConverter()->TwipsToModelUnits(800));

  const TReadDocument mismatched = ReadTable({{{0, 720, 1440, 2160}, {}}}, {2});
  ASSERT_EQ(mismatched.Error, u"");
  TdxTableRow* row = mismatched.Main().Tables()->GetTable(0)->Rows()[0];
  EXPECT_EQ(row->Cells()[0]->Properties()->PreferredWidth()->Type(), TdxWidthUnitType::Auto);
}

// sprmTInsert and sprmTDxaCol: a first cell, a count or a last cell + 1, a
// width.
Bytes Insert(uint8_t AStart, uint8_t ACount, int16_t AWidth) {
  return {0x21,
          0x76,
          AStart,
          ACount,
          static_cast<uint8_t>(AWidth),
          static_cast<uint8_t>(static_cast<uint16_t>(AWidth) >> 8)};
}
Bytes ColumnWidth(uint8_t AStart, uint8_t ALim, int16_t AWidth) {
  Bytes result = Insert(AStart, ALim, AWidth);
  result[0] = 0x23;
  return result;
}
const Bytes RowEndOnly{0x16, 0x24, 0x01, 0x17, 0x24, 0x01};

// Rows of one-letter cells, each row ending in its own modifiers.
TReadDocument ReadRows(const std::vector<std::pair<int32_t, Bytes>>& ARows,
                       const String& AAfter = u"end\r") {
  String text;
  DocFileBuilder builder(u"");
  char16_t letter = u'a';
  for (const auto& [cells, rowEnd] : ARows) {
    for (int32_t c = 0; c < cells; ++c) {
      text += letter++;
      builder.Paragraph(static_cast<int32_t>(text.size()), InTable);
      text += u'\x07';
    }
    builder.Paragraph(static_cast<int32_t>(text.size()), rowEnd);
    text += u'\x07';
  }
  builder.Text = text + AAfter;
  builder.Fib.FMainDocumentLength = static_cast<int32_t>(builder.Text.size());
  return ReadDoc(builder);
}

TEST(DocImporterTest, ParagraphsCellsAndSectionsEndAtTheirMarksWhereverThePagesEnd) {
  // Regression: every limit of a paragraph page's entries ended a
  // paragraph, so pages whose entries end inside words cut the paragraphs
  // there and left the cell marks as text. The same text read from pages
  // that end after each mark is what every layout of pieces and pages must
  // give.
  const TReadDocument reference = ReadDoc(MarkedParagraphsFile(40, 0));
  ASSERT_EQ(reference.Error, u"");
  EXPECT_EQ(reference.Main().Tables()->Count(), 1);
  EXPECT_EQ(reference.Model->Sections()->Count(), 2);
  EXPECT_EQ(reference.ParagraphValues(3)->Info()->Alignment(),
            TdxRichEditParagraphAlignment::Center);
  EXPECT_EQ(reference.ParagraphValues(4)->Info()->Alignment(), TdxRichEditParagraphAlignment::Left);
  const std::string expected = DumpDocumentModel(*reference.Model, true);
  struct TCase {
    const char* Name;
    bool Compressed;
    // A second piece in the other encoding from this character, at a run's
    // start; 0 for one piece. A third piece in the first one's encoding
    // likewise.
    int32_t SecondPiece;
    int32_t ThirdPiece = 0;
  };
  const TCase cases[] = {{"8-bit", true, 0},
                         {"UTF-16", false, 0},
                         {"8-bit, then UTF-16", true, 7 * 60 + 4},
                         {"UTF-16, then 8-bit", false, 7 * 40 + 4},
                         {"8-bit, UTF-16, 8-bit", true, 7 * 20 + 4, 7 * 70 + 4}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A paragraph page entry ends every third character: 13 paragraph
    // pages and 3 character pages, their limits inside words and, with two
    // pieces, across the pieces' border.
    DocFileBuilder builder = MarkedParagraphsFile(40, 3);
    builder.Compressed = c.Compressed;
    if (c.SecondPiece > 0)
      builder.Piece(c.SecondPiece, !c.Compressed);
    if (c.ThirdPiece > 0)
      builder.Piece(c.ThirdPiece, c.Compressed);
    const TReadDocument doc = ReadDoc(builder);
    ASSERT_EQ(doc.Error, u"");
    EXPECT_EQ(DumpDocumentModel(*doc.Model, true), expected);
  }
}

TEST(DocImporterTest, APageBreakThatStartsNoSectionStaysInItsParagraph) {
  // A paragraph page entry ends after it, but the section table starts no
  // section there: a page break, not a section mark.
  const TReadDocument doc =
      ReadDoc(DocFileBuilder(u"one\x0Ctwo\r").InlineMark(3).ParagraphSplit(4));
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Model->Sections()->Count(), 1);
  EXPECT_EQ(doc.ParagraphCount(), 1);
}

TEST(DocImporterTest, RowOperandsGiveTheCellsTheirWidths) {
  // Widths in twips, or -1 where the row's widths do not match its cells
  // and every cell is Auto.
  struct TCase {
    const char* Name;
    Bytes RowEnd;
    int32_t Cells;
    std::vector<int32_t> Widths;
  };
  const TCase cases[] = {
      {"inserted cells without boundaries", RowEndOnly + Insert(0, 2, 1440), 2, {1440, 1440}},
      {"an insert past the last cell appends",
       RowEnd({0, 1440}) + Insert(9, 1, 720),
       2,
       {1440, 720}},
      {"an insert between cells",
       RowEnd({0, 1440, 2880}) + Insert(1, 1, 500),
       3,
       {1440, 500, 1440}},
      {"a column width over the first cell",
       RowEnd({0, 1440, 2880}) + ColumnWidth(0, 1, 2000),
       2,
       {2000, 1440}},
      {"a column width past the cells", RowEnd({0, 1440}) + ColumnWidth(3, 9, 2000), 1, {1440}},
      {"a negative width is none", RowEndOnly + Insert(0, 1, -500) + ColumnWidth(0, 0, -9), 1, {0}},
      {"decreasing boundaries give no cell", RowEnd({0, 1440, 720}), 1, {1440}},
      {"inserts past the row's limit are dropped",
       RowEndOnly + Insert(0, 255, 10) + Insert(0, 255, 10) + Insert(0, 255, 10) +
           Insert(0, 255, 10) + Insert(0, 255, 10),
       1,
       {-1}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TReadDocument doc = ReadRows({{c.Cells, c.RowEnd}});
    ASSERT_EQ(doc.Error, u"");
    ASSERT_EQ(doc.Main().Tables()->Count(), 1);
    TdxTableRow* row = doc.Main().Tables()->GetTable(0)->Rows()[0];
    ASSERT_EQ(row->Cells().Count(), c.Cells);
    for (int32_t i = 0; i < c.Cells; ++i) {
      const TdxPreferredWidth& width = *row->Cells()[i]->Properties()->PreferredWidth();
      const int32_t expected = c.Widths[std::min<size_t>(i, c.Widths.size() - 1)];
      EXPECT_EQ(width.Type(), expected < 0 ? TdxWidthUnitType::Auto : TdxWidthUnitType::ModelUnits);
      EXPECT_EQ(width.Value(), std::max(expected, 0));
      EXPECT_EQ(row->Cells()[i]->ColumnSpan(), 1);
    }
  }
}

TEST(DocImporterTest, RowLeftEdgesGiveTheGrid) {
  // The row's own left edge moves it right of the first row: one column
  // before it, one cell spanning what is left.
  const TReadDocument shifted = ReadRows(
      {{1, RowEnd({0, 2880})}, {1, RowEndOnly + Insert(0, 1, 1440) + Sprm16(0x9601, 1440)}});
  ASSERT_EQ(shifted.Error, u"");
  TdxTable* table = shifted.Main().Tables()->GetTable(0);
  EXPECT_EQ(table->Rows()[0]->Cells()[0]->ColumnSpan(), 2);
  EXPECT_EQ(table->Rows()[1]->GridBefore(), 1);
  EXPECT_EQ(table->Rows()[1]->Cells()[0]->ColumnSpan(), 1);

  // The left edge the row sets (less half the gap) wins over its first
  // boundary.
  const TReadDocument gap = ReadRows(
      {{1, RowEnd({0, 1440})}, {1, RowEnd({0, 1440}) + Sprm16(0x9601, 820) + Sprm16(0x9602, 100)}});
  ASSERT_EQ(gap.Error, u"");
  EXPECT_EQ(gap.Main().Tables()->GetTable(0)->Rows()[1]->GridBefore(), 1);
  EXPECT_EQ(gap.Main().Tables()->GetTable(0)->Rows()[0]->GridAfter(), 1);
}

TEST(DocImporterTest, CellShadingAndBorderColoursReachTheCells) {
  const TdxAlphaColor red = 0xFFFF0000;
  const TdxAlphaColor green = 0xFF00FF00;
  // Cell 0 green, cell 1 without shading (an automatic colour).
  const Bytes shadings = Written([&](BinaryWriter& AWriter) {
    TdxDocCommandDefineTableShadings command;
    command.CellColors = {green, 0};
    command.Write(AWriter);
  });
  // The top colours of both cells; only cell 0 has a top border.
  const Bytes topColors = SprmList(0xD61A, {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00});
  DocFileBuilder builder(u"a\x07"
                         u"b\x07\x07z\r");
  builder.Paragraph(1, InTable).Paragraph(3, InTable);
  builder.Paragraph(4, RowEndWithTopBorder() + shadings + topColors);
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  auto& cells = doc.Main().Tables()->GetTable(0)->Rows()[0]->Cells();
  EXPECT_EQ(cells[0]->Properties()->BackgroundColor(), green);
  EXPECT_FALSE(cells[1]->Properties()->UseBackgroundColor());
  EXPECT_EQ(cells[0]->Properties()->Borders()->TopBorder()->Color(), red);
  EXPECT_FALSE(cells[1]->Properties()->Borders()->UseTopBorder());
}

TEST(DocImporterTest, RowsTakeTheirOwnTablePropertiesOrATableOfTheirOwn) {
  // Rows alike make one table without exceptions; a row aligned otherwise
  // keeps its alignment as its exception; a row placed elsewhere on the
  // page begins a new table.
  const Bytes centred = Sprm16(0x548A, 1);
  const Bytes floating = Sprm16(0x940E, 1440);
  const TReadDocument doc = ReadRows({{1, RowEnd({0, 1440})},
                                      {1, RowEnd({0, 1440})},
                                      {1, RowEnd({0, 1440}) + centred},
                                      {1, RowEnd({0, 1440}) + floating},
                                      {1, RowEnd({0, 1440}) + floating}});
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(doc.Main().Tables()->Count(), 2);
  TdxTable* first = doc.Main().Tables()->GetTable(0);
  TdxTable* second = doc.Main().Tables()->GetTable(1);
  if (first->StartParagraphIndex() > second->StartParagraphIndex())
    std::swap(first, second);
  ASSERT_EQ(first->Rows().Count(), 3);
  ASSERT_EQ(second->Rows().Count(), 2);
  EXPECT_EQ(second->StartParagraphIndex(), 3);
  EXPECT_EQ(first->Rows()[1]->TablePropertiesException()->UseValue(), 0);
  EXPECT_TRUE(first->Rows()[2]->TablePropertiesException()->UseTableAlignment());
  EXPECT_EQ(second->Rows()[1]->TablePropertiesException()->UseValue(), 0);
  EXPECT_EQ(second->TableProperties()->FloatingPosition()->TableHorizontalPosition(), 1440);
  for (int32_t p = 0; p < doc.ParagraphCount() - 1; ++p)
    EXPECT_NE(doc.Paragraph(p)->GetCellCore(), nullptr) << p;
}

TEST(DocImporterTest, ATableLookGivesTheRowItsBuiltInStylesBorders) {
  // "Table Simple 1" with a single top border; a row end asks for the
  // style's borders by its number.
  const Bytes borders = Written([](BinaryWriter& AWriter) {
    TdxDocCommandTableBorders command;
    command.Borders.Borders[0].Width = 8;
    command.Borders.Borders[0].Style = 1;
    command.Write(AWriter);
  });
  DocFileBuilder builder(u"a\x07\x07z\r");
  builder.Table(&DocFib::FStyleSheetOffset, &DocFib::FStyleSheetSize,
                WrittenStyleSheet([&](TdxDocStyleSheet& ASheet) {
                  ASheet.Styles.Add(
                      ParagraphStyleEntry(u"Normal", TdxStyleDescriptionBase::NoStyle, {}, {}));
                  auto simple = std::make_unique<TdxTableStyleDescription>();
                  simple->StyleName = u"Table Simple 1";
                  simple->BaseStyleIndex = TdxStyleDescriptionBase::NoStyle;
                  simple->TableUPX = borders;
                  ASheet.Styles.Add(std::move(simple));
                }));
  const Bytes look{0x0A, 0x74, 0x01, 0x00, 0x01, 0x00};
  builder.Paragraph(1, InTable).Paragraph(2, RowEnd({0, 1440}) + look);
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  const TdxTableProperties& exception =
      *doc.Main().Tables()->GetTable(0)->Rows()[0]->TablePropertiesException();
  EXPECT_EQ(exception.Borders()->TopBorder()->Style(), TdxBorderLineStyle::Single);
}

TEST(DocImporterTest, ARowOfAnotherTableStyleBeginsATable) {
  DocFileBuilder builder(u"a\x07\x07"
                         u"b\x07\x07"
                         u"c\x07\x07z\r");
  builder.Table(&DocFib::FStyleSheetOffset, &DocFib::FStyleSheetSize,
                WrittenStyleSheet([&](TdxDocStyleSheet& ASheet) {
                  ASheet.Styles.Add(
                      ParagraphStyleEntry(u"Normal", TdxStyleDescriptionBase::NoStyle, {}, {}));
                  for (const char16_t* name : {u"Plain grid", u"Shaded grid"}) {
                    auto style = std::make_unique<TdxTableStyleDescription>();
                    style->StyleName = name;
                    style->BaseStyleIndex = TdxStyleDescriptionBase::NoStyle;
                    ASheet.Styles.Add(std::move(style));
                  }
                }));
  // Style 1, style 1, style 2.
  builder.Paragraph(1, InTable).Paragraph(2, RowEnd({0, 1440}) + Sprm16(0x563A, 1));
  builder.Paragraph(4, InTable).Paragraph(5, RowEnd({0, 1440}) + Sprm16(0x563A, 1));
  builder.Paragraph(7, InTable).Paragraph(8, RowEnd({0, 1440}) + Sprm16(0x563A, 2));
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(doc.Main().Tables()->Count(), 2);
  TdxTableStyleCollection& styles = *doc.Model->TableStyles();
  for (int32_t t = 0; t < 2; ++t) {
    const TdxTable& table = *doc.Main().Tables()->GetTable(t);
    const bool first = table.StartParagraphIndex() == 0;
    EXPECT_EQ(table.Rows().Count(), first ? 2 : 1);
    EXPECT_EQ(styles.GetItem(table.StyleIndex())->StyleName(),
              first ? u"Plain grid" : u"Shaded grid");
  }
}

TEST(DocImporterTest, HorizontalMergesKeepTheMergedText) {
  // Restart, Continue, None, Restart, Continue, Continue.
  const TReadDocument doc =
      ReadTable({{{0, 100, 200, 300, 400, 500, 600}, {1, 2, 0, 1, 2, 2}}}, {6});
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(doc.Main().Tables()->Count(), 1);
  TdxTableRow* row = doc.Main().Tables()->GetTable(0)->Rows()[0];
  ASSERT_EQ(row->Cells().Count(), 3);
  EXPECT_EQ(row->Cells()[0]->EndParagraphIndex() - row->Cells()[0]->StartParagraphIndex(), 1);
  EXPECT_EQ(row->Cells()[2]->EndParagraphIndex() - row->Cells()[2]->StartParagraphIndex(), 2);
  EXPECT_NE(doc.Text().find(u"f"), String::npos);
}

// A row whose cells all continue merges from above was deleted with the
// text its cells held; they stop continuing and keep it, and the load says
// a merge was left out.
TEST(DocImporterTest, ARowOfContinuingCellsKeepsItsText) {
  const TReadDocument doc = ReadTable({{{0, 1440}, {0xE0}}, {{0, 1440}, {0x20}}}, {1, 1});
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(doc.Main().Tables()->Count(), 1);
  TdxTable* table = doc.Main().Tables()->GetTable(0);
  ASSERT_EQ(table->Rows().Count(), 2);
  EXPECT_EQ(table->Rows()[1]->Cells()[0]->VerticalMerging(), TdxMergingState::None);
  EXPECT_NE(doc.Text().find(u"b"), String::npos);
  EXPECT_EQ(doc.Model->InternalAPI()->LoadWarning(), CellMergeLeftOutWarning());
}

TEST(DocImporterTest, TheRowDefinitionsCellsCarryTheirVerticalMergesAndAlignment) {
  // Regression: only the rows' own merge and alignment modifiers reached the
  // cells; the bits of the definition's cells, all some writers give, were
  // dropped. Restart (merge and restart bits) centred, above Continue (merge
  // bit), beside cells of neither.
  const TReadDocument doc =
      ReadTable({{{0, 1440, 2880}, {0xE0, 0}}, {{0, 1440, 2880}, {0x20, 0}}}, {2, 2});
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(doc.Main().Tables()->Count(), 1);
  TdxTable* table = doc.Main().Tables()->GetTable(0);
  ASSERT_EQ(table->Rows().Count(), 2);
  EXPECT_EQ(table->Rows()[0]->Cells()[0]->VerticalMerging(), TdxMergingState::Restart);
  EXPECT_EQ(table->Rows()[1]->Cells()[0]->VerticalMerging(), TdxMergingState::Continue);
  EXPECT_EQ(table->Rows()[0]->Cells()[1]->VerticalMerging(), TdxMergingState::None);
  EXPECT_EQ(table->Rows()[1]->Cells()[1]->VerticalMerging(), TdxMergingState::None);
  EXPECT_EQ(table->Rows()[0]->Cells()[0]->Properties()->VerticalAlignment(),
            TdxVerticalAlignment::Center);
  EXPECT_FALSE(table->Rows()[0]->Cells()[1]->Properties()->UseVerticalAlignment());
}

TEST(DocImporterTest, RowsKeepTheirHeaderAndUnsplitFlags) {
  // Regression: a header row and a row kept on one page read as plain rows.
  // The header row gives the older unsplit form, the next the newer one.
  const TReadDocument doc =
      ReadRows({{1, RowEnd({0, 1440}) + Bytes{0x04, 0x34, 0x01, 0x03, 0x34, 0x01}},
                {1, RowEnd({0, 1440}) + Bytes{0x66, 0x34, 0x01}},
                {1, RowEnd({0, 1440}) + Bytes{0x04, 0x34, 0x00, 0x66, 0x34, 0x00}}});
  ASSERT_EQ(doc.Error, u"");
  ASSERT_EQ(doc.Main().Tables()->Count(), 1);
  const TdxTableRowCollection& rows = doc.Main().Tables()->GetTable(0)->Rows();
  ASSERT_EQ(rows.Count(), 3);
  const bool expected[][2] = {{true, true}, {false, true}, {false, false}};
  for (int32_t r = 0; r < 3; ++r) {
    EXPECT_EQ(rows[r]->Header(), expected[r][0]) << "row " << r;
    EXPECT_EQ(rows[r]->CantSplit(), expected[r][1]) << "row " << r;
  }
}

TEST(DocImporterTest, NestedTablesCloseOneLevelAParagraph) {
  // An outer cell holding an inner table, depth 2 straight back to 0, and
  // a depth far past the cap.
  // Inner cells and rows end in paragraph marks, outer ones in cell marks.
  DocFileBuilder builder(u"x\r\ry\x07\x07z\r");
  const Bytes depth2{0x16, 0x24, 0x01, 0x49, 0x66, 0x02, 0x00, 0x00, 0x00, 0x4B, 0x24, 0x01};
  builder.Paragraph(1, depth2);
  Bytes innerEnd = depth2;
  innerEnd.insert(innerEnd.end(), {0x4C, 0x24, 0x01});
  builder.Paragraph(2, innerEnd);
  builder.Paragraph(4, InTable);
  builder.Paragraph(5, RowEnd({0, 1440}));
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Main().Tables()->Count(), 2);
  DocFileBuilder deep(u"x\x07\x07z\r");
  const Bytes hostile{0x16, 0x24, 0x01, 0x49, 0x66, 0xFF, 0x7F, 0x00, 0x00};
  deep.Paragraph(1, hostile);
  // A nested table in a second row whose cell never ends.
  DocFileBuilder unended(u"a\x07\x07x\r\rz\r");
  unended.Paragraph(1, InTable).Paragraph(2, RowEnd({0, 1440}));
  unended.Paragraph(4, depth2).Paragraph(5, innerEnd);
  // Two nested tables in one outer cell, a paragraph between them: the
  // cell holds both, whole, and nothing is damaged.
  DocFileBuilder two(u"a\r\rm\rb\r\ry\x07\x07z\r");
  two.Paragraph(1, depth2).Paragraph(2, innerEnd).Paragraph(4, InTable);
  two.Paragraph(6, depth2).Paragraph(7, innerEnd).Paragraph(9, InTable);
  two.Paragraph(10, RowEnd({0, 1440}));
  const TReadDocument twoDoc = ReadDoc(two);
  ASSERT_EQ(twoDoc.Error, u"");
  ASSERT_EQ(twoDoc.Main().Tables()->Count(), 3);
  EXPECT_EQ(twoDoc.Model->InternalAPI()->LoadWarning(), u"");
  twoDoc.Main().Tables()->ForEach([](TdxTable* ATable) {
    if (ATable->ParentCell())
      return;
    ASSERT_EQ(ATable->Rows().Count(), 1);
    ASSERT_EQ(ATable->Rows()[0]->Cells().Count(), 1);
    EXPECT_EQ(ATable->Rows()[0]->Cells()[0]->StartParagraphIndex(), 0);
    // "a", "m", "b" and "y": row ends are no paragraphs.
    EXPECT_EQ(ATable->Rows()[0]->Cells()[0]->EndParagraphIndex(), 3);
  });
  // The cell is kept, ended with its nested table, and the user hears
  // that the file was damaged.
  const TReadDocument unendedDoc = ReadDoc(unended);
  ASSERT_EQ(unendedDoc.Error, u"");
  EXPECT_EQ(unendedDoc.Main().Tables()->Count(), 2);
  EXPECT_NE(unendedDoc.Model->InternalAPI()->LoadWarning(), u"");
  // Read as 64 levels; the outer levels' cells never end and are ended
  // with the table they hold.
  const TReadDocument deepDoc = ReadDoc(deep);
  ASSERT_EQ(deepDoc.Error, u"");
  EXPECT_EQ(deepDoc.Main().Tables()->Count(), ReaderLimits::TableDepth);
  EXPECT_NE(deepDoc.Model->InternalAPI()->LoadWarning(), u"");
}

// Tables nested one level deeper than the reader keeps read the deepest
// level into the one around it, with its text, and the load says so.
TEST(DocImporterTest, TablesNestedTooDeepReadFlatterAndSaySo) {
  const auto depth = [](int32_t ALevel, bool ARowEnd) {
    Bytes sprms{0x16, 0x24, 0x01, 0x49, 0x66, uint8_t(ALevel), 0x00, 0x00, 0x00, 0x4B, 0x24, 0x01};
    if (ARowEnd)
      sprms.insert(sprms.end(), {0x4C, 0x24, 0x01});
    return sprms;
  };
  const int32_t deepest = ReaderLimits::TableDepth + 1;
  // Each level's cell holds the next level's table, then ends, then its row.
  std::u16string text = u"x\r\r";
  for (int32_t level = deepest - 1; level > 1; --level)
    text += u"\r\r";
  text += u"\x07\x07z\r";
  DocFileBuilder builder(text);
  int32_t mark = 1;
  builder.Paragraph(mark++, depth(deepest, false)).Paragraph(mark++, depth(deepest, true));
  for (int32_t level = deepest - 1; level > 1; --level)
    builder.Paragraph(mark++, depth(level, false)).Paragraph(mark++, depth(level, true));
  builder.Paragraph(mark++, InTable).Paragraph(mark++, RowEnd({0, 1440}));
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Main().Tables()->Count(), ReaderLimits::TableDepth);
  EXPECT_EQ(doc.Text().substr(0, 1), u"x");
  EXPECT_EQ(doc.Model->InternalAPI()->LoadWarning(), TablesFlattenedWarning());
}

// A text-box table entry (FTXBXS) of the shape: 14 bytes, the shape
// identifier, 4 bytes.
Bytes TextBoxEntry(int32_t AShapeIdentifier) {
  Bytes entry(22, 0);
  Put32(entry, 14, static_cast<uint32_t>(AShapeIdentifier));
  return entry;
}

TEST(DocImporterTest, TextBoxStoriesAreKeptByShapeAndShapeZeroIsDropped) {
  DocFileBuilder builder(u"a\r"
                         u"x\ry\r\r");
  builder.Fib.FMainDocumentLength = 2;
  builder.Fib.FMainDocumentTextBoxesLength = 5;
  Bytes entries = TextBoxEntry(0);
  const Bytes second = TextBoxEntry(7);
  entries.insert(entries.end(), second.begin(), second.end());
  builder.Table(&DocFib::FMainDocumentTextBoxesTextOffset, &DocFib::FMainDocumentTextBoxesTextSize,
                Plc({0, 2, 4}, entries));
  MemoryStream stream(builder.Build());
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxDocContentBuilder content(*model, nullptr);
  content.BuildDocumentContent(stream);
  TdxDocFloatingObjectsIterator& boxes = content.Iterator().FloatingObjectsIterator();
  EXPECT_EQ(boxes.GetMainTextBoxObjects(0), nullptr);
  TdxDocObjectCollection* story = boxes.GetMainTextBoxObjects(7);
  ASSERT_NE(story, nullptr);
  ASSERT_EQ(story->Count(), 1) << "the closing mark is gone";
  EXPECT_EQ(static_cast<TdxDocTextRun*>(story->First())->Text, u"y");
  EXPECT_EQ(boxes.GetHeaderTextBoxObjects(7), nullptr);
}

TEST(DocImporterTest, BookmarksArriveWhereTheirTextIs) {
  // Deleted text before the bookmarks: their file positions still find
  // their text.
  DocFileBuilder builder(u"gone one two\r");
  builder.Run(0, 5, Deleted);
  builder.TableWriter([](TdxFileInformationBlock& AFib, BinaryWriter& AWriter) {
    TdxDocBookmarkIterator bookmarks;
    bookmarks.AddBookmarkStart(u"first", 5);
    bookmarks.AddBookmarkEnd(u"first", 8);
    bookmarks.AddBookmarkStart(u"second", 9);
    bookmarks.AddBookmarkEnd(u"second", 12);
    bookmarks.Finish(13);
    bookmarks.Write(AFib, AWriter);
  });
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Text(), u"one two");
  TdxBookmarkCollection* bookmarks = doc.Main().Bookmarks();
  ASSERT_EQ(bookmarks->Count(), 2);
  TdxBookmark* second = bookmarks->FindByName(u"second");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Start(), 4);
  EXPECT_EQ(second->Length(), 3);
}

// Three users, the first and third editors, and one protection record of
// the uid over "abc".
DocFileBuilder PermissionFile(uint16_t AUid) {
  DocFileBuilder builder(u"abc def\r");
  Bytes users{0xFF, 0xFF, 3, 0, 2, 0};
  const std::pair<const char16_t*, uint16_t> named[] = {
      {u"ann", 0xFFFB}, {u"bob", 0}, {u"cy", 0xFFFB}};
  for (const auto& [name, role] : named) {
    const String text(name);
    users.push_back(static_cast<uint8_t>(text.size()));
    users.push_back(0);
    for (char16_t c : text)
      users.insert(users.end(), {static_cast<uint8_t>(c), 0});
    users.insert(users.end(), {static_cast<uint8_t>(role), static_cast<uint8_t>(role >> 8)});
  }
  Bytes records{0xFF, 0xFF, 1, 0, 0, 0, 8, 0, 0, 0};
  records.insert(records.end(),
                 {static_cast<uint8_t>(AUid), static_cast<uint8_t>(AUid >> 8), 1, 0, 0, 0, 0, 0});
  builder.Table(&DocFib::FRangeEditPermissionsInformationOffset,
                &DocFib::FRangeEditPermissionsInformationSize, records);
  builder.Table(&DocFib::FRangeEditPermissionsStartInfoOffset,
                &DocFib::FRangeEditPermissionsStartInfoSize, Plc({0, 8}, {0, 0, 0, 0, 0, 0}));
  builder.Table(&DocFib::FRangeEditPermissionsEndInfoOffset,
                &DocFib::FRangeEditPermissionsEndInfoSize, Plc({3, 8}));
  builder.Table(&DocFib::FRangeEditPermissionsUsernamesOffset,
                &DocFib::FRangeEditPermissionsUsernamesSize, users);
  return builder;
}

std::vector<String> PermissionHolders(const TReadDocument& ADoc) {
  std::vector<String> result;
  TdxRangePermissionCollection* permissions = ADoc.Main().RangePermissions();
  for (int32_t i = 0; i < permissions->Count(); ++i) {
    TdxRangePermission* permission = permissions->Item(i);
    EXPECT_EQ(permission->Start(), 0);
    EXPECT_EQ(permission->Length(), 3);
    result.push_back(permission->UserName().empty() ? u"group " + permission->Group()
                                                    : permission->UserName());
  }
  return result;
}

TEST(DocImporterTest, RangePermissionsNameTheirUsers) {
  const struct {
    uint16_t Uid;
    std::vector<String> Holders;
  } cases[] = {{0xFFFB, {u"ann", u"cy"}}, {2, {u"bob"}}, {5, {u"group everyone"}}, {0xFFFC, {}}};
  for (const auto& c : cases) {
    const TReadDocument doc = ReadDoc(PermissionFile(c.Uid));
    ASSERT_EQ(doc.Error, u"") << c.Uid;
    EXPECT_EQ(PermissionHolders(doc), c.Holders) << c.Uid;
  }
  // Another record size is refused.
  DocFileBuilder twelve = PermissionFile(2);
  twelve.Table(&DocFib::FRangeEditPermissionsInformationOffset,
               &DocFib::FRangeEditPermissionsInformationSize,
               {0xFF, 0xFF, 1, 0, 0, 0, 12, 0, 0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(ReadDoc(twelve).Error, u"Invalid Doc file");
}

TEST(DocImporterTest, RangePermissionsWrittenReadTheSame) {
  TdxRangePermissionInfo named;
  named.SetUserName(u"dana");
  TdxRangePermissionInfo everyone;
  everyone.SetGroup(u"everyone");
  DocFileBuilder builder(u"abc def\r");
  builder.TableWriter([&](TdxFileInformationBlock& AFib, BinaryWriter& AWriter) {
    TdxDocRangeEditPermissionIterator permissions;
    permissions.AddPermissionStart(&named, 0);
    permissions.AddPermissionStart(&everyone, 4);
    permissions.AddPermissionEnd(&named, 3);
    permissions.AddPermissionEnd(&everyone, 7);
    permissions.Finish(8);
    permissions.Write(AFib, AWriter);
    EXPECT_EQ(AFib.FRangeEditPermissionsInformationSize, 2 + 4 + 2 + 2 * 10) << "8-byte records";
  });
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  TdxRangePermissionCollection* permissions = doc.Main().RangePermissions();
  ASSERT_EQ(permissions->Count(), 2);
  EXPECT_EQ(permissions->Item(0)->UserName(), u"dana");
  EXPECT_EQ(permissions->Item(1)->Group(), u"everyone");
  EXPECT_EQ(permissions->Item(1)->Start(), 4);
}

TEST(DocImporterTest, EachHeaderStoryMatchesItsOwnFields) {
  // An odd header and an odd footer, each one PAGE field; the header's is
  // locked. The footer reads its own entries of the shared table, not the
  // header's.
  const String field = u"\x13 PAGE \x14"
                       u"1\x15\r";
  DocFileBuilder builder(u"a\r" + field + field + u"\r");
  builder.Fib.FMainDocumentLength = 2;
  builder.Fib.FHeadersFootersLength = 23;
  for (int32_t at : {2, 9, 11, 13, 20, 22})
    builder.Run(at, at + 1, Special);
  builder.Table(&DocFib::FHeadersFootersPositionsOffset, &DocFib::FHeadersFootersPositionsSize,
                Plc({0, 0, 0, 0, 0, 0, 0, 0, 11, 11, 22, 22, 22, 23}));
  builder.Table(&DocFib::FHeadersFootersFieldTableOffset, &DocFib::FHeadersFootersFieldTableSize,
                Plc({0, 7, 9, 11, 18, 20, 23},
                    {0x13, 0x21, 0x14, 0xFF, 0x15, 0x90, 0x13, 0x21, 0x14, 0xFF, 0x15, 0x80}));
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  using H = TdxRichEditHeaderFooterType;
  TdxSection* section = doc.Model->Sections()->First();
  auto fieldsOf = [](TdxSectionHeaderFooterBase* AStory) {
    return static_cast<TdxPieceTable*>(AStory->PieceTable())->Fields();
  };
  ASSERT_NE(section->Headers()->GetObjectCore(H::Odd), nullptr);
  ASSERT_NE(section->Footers()->GetObjectCore(H::Odd), nullptr);
  TdxFieldCollectionBase* header = fieldsOf(section->Headers()->GetObjectCore(H::Odd));
  TdxFieldCollectionBase* footer = fieldsOf(section->Footers()->GetObjectCore(H::Odd));
  ASSERT_EQ(header->Count(), 1);
  ASSERT_EQ(footer->Count(), 1);
  EXPECT_TRUE(header->GetItem(0)->Locked());
  EXPECT_FALSE(footer->GetItem(0)->Locked());
}

TEST(DocImporterTest, HyperlinkDataNeedsItsHeaderSize) {
  // Header size 68, object flags 0x14: a display name, no target frame.
  Bytes block(4, 0);
  block.insert(block.end(), {68, 0});
  block.resize(68, 0);
  block.push_back(0);                 // information flags
  block.resize(block.size() + 20, 0); // class identifier and stream version
  block.insert(block.end(), {0x14, 0, 0, 0, 3, 0, 0, 0, 'h', 0, 'i', 0, 0, 0});
  MemoryStream stream(block);
  BinaryReader reader(stream);
  const std::unique_ptr<TdxDocHyperlinkInfo> info = TdxDocHyperlinkInfo::FromStream(reader, 0);
  EXPECT_EQ(info->HyperlinkObjectFlags, 0x14u);
  EXPECT_EQ(info->DisplayName, u"hi");
  EXPECT_EQ(info->TargetFrameName, u"");
  Bytes other = block;
  other[4] = 60;
  MemoryStream otherStream(other);
  BinaryReader otherReader(otherStream);
  EXPECT_THROW(TdxDocHyperlinkInfo::FromStream(otherReader, 0), EdxRichEditArgumentException);
}

TEST(DocImporterTest, AMissingDataStreamDropsOnlyItsPictures) {
  // A picture character whose descriptor would lie in the "Data" stream.
  DocFileBuilder builder(u"a\x01"
                         u"b\r");
  builder.Run(1, 2, {0x55, 0x08, 0x01, 0x03, 0x6A, 0x00, 0x00, 0x00, 0x00});
  const TReadDocument doc = ReadDoc(builder);
  ASSERT_EQ(doc.Error, u"");
  EXPECT_EQ(doc.Text(), u"ab");
}

TEST(DocImporterTest, AFailedLoadLeavesTheOpenDocumentAsItWas) {
  RegisterDocFormat();
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  model->MainPieceTable()->InsertText(0, u"keep", false);
  auto options = Construct<TdxDocDocumentImporterOptions>();
  DocFileBuilder broken(u"a\r");
  broken.Version = 105;
  MemoryStream brokenStream(broken.Build());
  EXPECT_FALSE(DocumentFormats()->LoadContent(*model, TdxRichEditDocumentFormat::Doc, brokenStream,
                                              options.get()));
  // Through the format's importer too: it once answered true whatever the
  // reader said.
  MemoryStream again(broken.Build());
  EXPECT_FALSE(model->LoadDocument(again, TdxRichEditDocumentFormat::Doc, u""));
  TReadDocument open;
  open.Model = std::move(model);
  EXPECT_EQ(open.Text(), u"keep");
  MemoryStream goodStream(DocFileBuilder(u"new\r").Build());
  EXPECT_TRUE(DocumentFormats()->LoadContent(*open.Model, TdxRichEditDocumentFormat::Doc,
                                             goodStream, options.get()));
  EXPECT_EQ(open.Text(), u"new");
  UnregisterDocFormat();
}

} // namespace
} // namespace zendrel::test
