// The .doc writer end to end: models built in code are saved and the
// compound file is taken apart again — its streams, the text of every
// story and the tables the file information block points at.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/model/DocumentModel.h"
#include "engine/model/FootNote.h"
#include "engine/model/FootNoteCollection.h"
#include "engine/model/InternalAPI.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/options/ExportOptions.h"
#include "engine/sections/HeaderFooter.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "formats/compound/OLEDocument.h"
#include "formats/doc/DocExporter.h"
#include "formats/doc/DocFormat.h"
#include "formats/doc/DocListRecords.h"
#include "formats/doc/FileInformationBlock.h"
#include "platform/core/Construct.h"
#include "platform/drawing/FontSubstitution.h"
#include "tests/formats/doc/DocModelObjects.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// Copies the stream so the bytes outlive the compound document. A null stream gives an empty
// result, so a file without a Data stream needs no special case in Save. The position is reset
// first because the read has to start at the beginning.
Bytes StreamBytes(Stream* AStream) {
  Bytes result(static_cast<size_t>(AStream ? AStream->Size() : 0));
  if (AStream && !result.empty()) {
    AStream->SetPosition(0);
    AStream->ReadBuffer(result.data(), static_cast<int64_t>(result.size()));
  }
  return result;
}

// A saved document taken apart.
struct TDocFile {
  // Stream names in directory order; Save leaves out entries of other types, such as storages.
  std::vector<String> Names;
  Bytes Main;
  Bytes Table;
  Bytes Data;
  // Parsed from the start of the WordDocument stream. Its offsets point into Main for text and
  // into Table for the structures the tests inspect.
  TdxFileInformationBlock Fib;

  // The text of all stories.
  String Text() const {
    // Relies on the text being one unbroken run of two-byte units from 2048 up to the last
    // character offset. An end of 2050 therefore means a single unit.
    String result;
    for (uint32_t fc = 2048; fc < static_cast<uint32_t>(Fib.FLastCharacterFileOffset); fc += 2)
      result.push_back(static_cast<char16_t>(U16(Main, fc)));
    return result;
  }
  // The 32-bit values of a table-stream structure.
  std::vector<int32_t> Ints(int32_t AOffset, int32_t ACount) const {
    // Offsets count from the start of the table stream. The caller must give a count that stays
    // within the structure, since what follows it is read as integers just the same.
    std::vector<int32_t> result;
    for (int32_t i = 0; i < ACount; ++i)
      result.push_back(static_cast<int32_t>(U32(Table, static_cast<size_t>(AOffset + 4 * i))));
    return result;
  }
};

// Exports to memory, reopens the result as a compound file and copies out what the tests need.
// Each call uses its own exporter and stream, so a test can change the model and save it again to
// compare the two files.
TDocFile Save(TdxDocumentModel& AModel) {
  std::unique_ptr<TdxDocDocumentExporterOptions> options =
      Construct<TdxDocDocumentExporterOptions>();
  TdxDocExporter exporter(&AModel, options.get());
  MemoryStream output;
  exporter.Export(output);
  TDocFile file;
  // The export leaves the position behind what it wrote, so the stream is rewound before it is
  // read.
  output.SetPosition(0);
  TdxOLEDocument document(output, TdxOLEDocumentMode::dmReading);
  for (int32_t i = 0; i < document.Count(); ++i)
    if (document.Items(i)->EntryType() == TdxOLEDocumentDirectoryEntryType::ET_STREAM)
      file.Names.push_back(document.Items(i)->Name());
  file.Main = StreamBytes(document.StreamByName(u"WordDocument"));
  file.Table = StreamBytes(document.StreamByName(u"1Table"));
  file.Data = StreamBytes(document.StreamByName(u"Data"));
  MemoryStream main(file.Main);
  BinaryReader reader(main);
  file.Fib.Read(reader);
  return file;
}

// Owns the model each test builds. GoogleTest makes a new fixture per test, so disabled
// capabilities or added notes do not reach the next one.
class DocExporterTest : public ::testing::Test {
protected:
  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  // Adds a note to the collection without referring to it from the text; a test does that with
  // InsertFootNoteRun and the note's index. A note left without a reference is not exported.
  TdxFootNote* AddFootNote(const String& AText) {
    Model->FootNotes()->Add(TdxContentTypeBase::Create<TdxFootNote>(Model.get()));
    TdxFootNote* note = Model->FootNotes()->GetItem(Model->FootNotes()->Count() - 1);
    auto* story = static_cast<TdxPieceTable*>(note->PieceTable());
    // The new story has to get its first paragraph before text can be inserted into it.
    Model->UnsafeEditor()->InsertFirstParagraph(story);
    story->InsertText(0, AText, false);
    return note;
  }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

TEST_F(DocExporterTest, AnEmptyDocumentWritesOnlyTheMainStorysMark) {
  const TDocFile file = Save(*Model);
  EXPECT_EQ(file.Names, (std::vector<String>{u"1Table", u"WordDocument"}));
  EXPECT_EQ(file.Text(), u"\r");
  EXPECT_EQ(file.Fib.FMainDocumentLength, 1);
  EXPECT_EQ(file.Fib.FFootNotesLength, 0);
  EXPECT_EQ(file.Fib.FHeadersFootersLength, 0);
  EXPECT_EQ(file.Fib.FHeadersFootersPositionsSize, 0);
  EXPECT_EQ(file.Fib.FFirstCharacterFileOffset, 2048);
  // One mark of two bytes: 2048 + 2 = 2050.
  EXPECT_EQ(file.Fib.FLastCharacterFileOffset, 2050);
  EXPECT_FALSE(file.Fib.FFlags.Contains(TdxFileInformationFlag::HasPictures));
  EXPECT_EQ(file.Fib.FMainDocumentFieldTableSize, 0) << "no fields, no field table";
  // The pages right after the text, character page first.
  EXPECT_EQ(file.Ints(file.Fib.FCharacterTableOffset, 3), (std::vector<int32_t>{2048, 2052, 5}));
  // Each table gives two file offsets and then a page number. Pages are 512 bytes, so the text at
  // 2048 opens page 4, the character page 5 starts at 2560 and the paragraph page 6 at 3072.
  EXPECT_EQ(file.Ints(file.Fib.FParagraphTableOffset, 3), (std::vector<int32_t>{2048, 2052, 6}));
  // The piece table: one piece over the whole text at 2048.
  EXPECT_EQ(file.Table[static_cast<size_t>(file.Fib.FComplexFileInformationOffset)], 2);
}

TEST_F(DocExporterTest, StoriesAndCharactersCountTheirCodeUnits) {
  struct TCase {
    const char* Name;
    // A plain function pointer is enough, because the lambdas capture nothing and get the model as
    // an argument.
    void (*Build)(TdxDocumentModel&);
    String Text;
    int32_t MainLength;
  };
  const TCase cases[] = {
      {"a character outside the BMP counts two",
       [](TdxDocumentModel& M) { M.MainPieceTable()->InsertText(0, u"a\U0001F600b", false); },
       u"a\U0001F600b\r", 5},
      {"a section break",
       [](TdxDocumentModel& M) {
         M.MainPieceTable()->InsertText(0, u"ab", false);
         M.MainPieceTable()->InsertSectionParagraphCore(0, 1, false);
       },
       u"a\fb\r", 4},
  };
  for (const TCase& c : cases) {
    // A new model for each case, or the text of the one before would still be there.
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    c.Build(*Model);
    const TDocFile file = Save(*Model);
    EXPECT_EQ(file.Text(), c.Text) << c.Name;
    EXPECT_EQ(file.Fib.FMainDocumentLength, c.MainLength) << c.Name;
  }
}

TEST_F(DocExporterTest, FootNotesAreWrittenInOrderOfTheirReferences) {
  Main()->InsertText(0, u"abc", false);
  for (const char16_t* text : {u"one", u"two", u"three", u"never"})
    AddFootNote(text);
  // The references go in from the back, so an insertion does not move the positions still to be
  // used. The last argument is the note's index in the collection.
  Main()->InsertFootNoteRun(0, 3, 2);
  Main()->InsertFootNoteRun(0, 2, 1);
  Main()->InsertFootNoteRun(0, 1, 0);
  const TDocFile file = Save(*Model);
  // Main text: a, ref, b, ref, c, ref, CR; the footnotes' own marks and the
  // extra empty paragraph follow; the unreferenced note is nowhere.
  EXPECT_EQ(file.Fib.FMainDocumentLength, 7);
  EXPECT_EQ(file.Text().substr(0, 7), String(u"a\x02"
                                             u"b\x02"
                                             u"c\x02\r"));
  EXPECT_EQ(file.Text().substr(7, 15), String(u"one\rtwo\rthree\r\r"));
  EXPECT_EQ(file.Fib.FFootNotesLength, 15);
  EXPECT_EQ(file.Text().find(u"never"), String::npos);
  // References: three positions and the total length, then 1, 2, 3.
  const int32_t total = (file.Fib.FLastCharacterFileOffset - 2048) / 2;
  // Four 4-byte positions and three 2-byte ordinals make 22 bytes.
  ASSERT_EQ(file.Fib.FFootNotesReferenceSize, 4 * 4 + 3 * 2);
  EXPECT_EQ(file.Ints(file.Fib.FFootNotesReferenceOffset, 4),
            (std::vector<int32_t>{1, 3, 5, total}));
  // Skips the four positions, 16 bytes, to reach the ordinals.
  const auto ordinals = static_cast<size_t>(file.Fib.FFootNotesReferenceOffset + 16);
  EXPECT_EQ((std::vector<int32_t>{U16(file.Table, ordinals), U16(file.Table, ordinals + 2),
                                  U16(file.Table, ordinals + 4)}),
            (std::vector<int32_t>{1, 2, 3}));
  // Text positions: each note's start, the story's end less one, and the
  // position reached after the story.
  EXPECT_EQ(file.Ints(file.Fib.FFootNotesTextOffset, 5), (std::vector<int32_t>{0, 4, 8, 14, 22}));
  // With a footnote the headers story holds the separators, and a section
  // without headers adds six equal positions: 7 + 6 + 1.
  EXPECT_EQ(file.Fib.FHeadersFootersPositionsSize, 4 * (7 + 6 + 1));
  // The separators are four stories of three characters and two empty ones, starting at 0, 3, 6,
  // 6, 9 and 12. The section's six absent headers then repeat 12, which marks them as empty.
  EXPECT_EQ(file.Ints(file.Fib.FHeadersFootersPositionsOffset, 14),
            (std::vector<int32_t>{0, 3, 6, 6, 9, 12, 12, 12, 12, 12, 12, 12, 12, 15}));
  // Twelve characters of separators and one closing mark.
  EXPECT_EQ(file.Fib.FHeadersFootersLength, 13);
  EXPECT_EQ(file.Text().back(), u'\r') << "the final paragraph mark";
}

TEST_F(DocExporterTest, ForbiddenStoriesWriteNothing) {
  Main()->InsertText(0, u"ab", false);
  AddFootNote(u"n");
  Main()->InsertFootNoteRun(0, 1, 0);
  // The header is there so that the disabled capability has something to leave out.
  Model->Sections()->GetItem(0)->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  Model->DocumentCapabilities()->SetHeadersFooters(TdxDocumentCapability::Disabled);
  const TDocFile withNote = Save(*Model);
  // Headers forbidden with a footnote: only the separators, 7 + 1.
  EXPECT_EQ(withNote.Fib.FHeadersFootersPositionsSize, 4 * (7 + 1));
  // The units are a, the reference, b and the paragraph mark.
  EXPECT_EQ(withNote.Fib.FMainDocumentLength, 4);
  // Headers stay disabled from the first save, so the second file lacks both kinds of story.
  Model->DocumentCapabilities()->SetFootNotes(TdxDocumentCapability::Disabled);
  const TDocFile without = Save(*Model);
  EXPECT_EQ(without.Fib.FMainDocumentLength, 3) << "the reference writes no character";
  EXPECT_EQ(without.Fib.FFootNotesLength, 0);
  EXPECT_EQ(without.Text().substr(0, 3), String(u"ab\r"));
}

TEST_F(DocExporterTest, TablesWriteRowsInThePagesAndNestedMarksAreCarriageReturns) {
  Main()->InsertPlainText(0, u"a\rb\rc", false);
  // The order matters: the outer table takes paragraphs a and b as its two cells, the empty
  // paragraph inserted at the front then falls into the first cell, and the second table wraps
  // just that paragraph and so is nested.
  Main()->TableCellsManager()->CreateTableCore(0, 1, 2);
  Main()->InsertParagraph(0, false);
  Main()->TableCellsManager()->CreateTableCore(0, 1, 1);
  const TDocFile file = Save(*Model);
  // Rows that fit a page stay there: other readers ignore a row's list in
  // the Data stream.
  EXPECT_EQ(file.Names, (std::vector<String>{u"1Table", u"WordDocument"}));
  // The inner cell's last paragraph and the inner row end are carriage
  // returns, the outer ones character 7.
  EXPECT_EQ(file.Text(), String(u"\r\r") + u"a\a"
                                           u"b\a"
                                           u"\a"
                                           u"c\r");
}

TEST_F(DocExporterTest, PicturesAndShapesGetTheirIdentifiersAndTables) {
  Main()->InsertText(0, u"abcd", false);
  std::unique_ptr<TdxOfficeImageReference> png = ModelPicture(*Model, ImageEncoding::Png, 2, 2);
  // Inserted at position 1, which is where the exported text must show the character 1 that stands
  // for a picture.
  Main()->InsertInlinePicture(1, png.get(), 100, 100, false);
  const TDocFile inlineOnly = Save(*Model);
  EXPECT_EQ(inlineOnly.Names.size(), 3u) << "a Data stream";
  EXPECT_TRUE(inlineOnly.Fib.FFlags.Contains(TdxFileInformationFlag::HasPictures));
  EXPECT_EQ(inlineOnly.Text().substr(0, 6), String(u"a\x01"
                                                   u"bcd\r"));
  // The picture's shape record (0xF00A) in the descriptor carries 1026.
  const Bytes shape = {0x0A, 0xF0, 8, 0, 0, 0, 0x02, 0x04, 0, 0};
  // Searched for instead of read at a fixed offset, because the record's place depends on the
  // picture data around it. The pattern is the type 0xF00A, the length 8 and then 1026 = 0x0402,
  // low byte first.
  EXPECT_NE(std::search(inlineOnly.Data.begin(), inlineOnly.Data.end(), shape.begin(), shape.end()),
            inlineOnly.Data.end());
  EXPECT_EQ(inlineOnly.Fib.FMainDocumentFileShapeTableSize, 0) << "no floating objects";
  EXPECT_GT(inlineOnly.Fib.FDrawingObjectTableSize, 0) << "still a drawing";

  FloatingPicture(*Model, png.get(), 3);
  FloatingTextBox(*Model, 4);
  const TDocFile floating = Save(*Model);
  // Two addresses: 1026 and 1027, then the text box story with its table.
  ASSERT_EQ(floating.Fib.FMainDocumentFileShapeTableSize, 3 * 4 + 2 * 26);
  // Skips the three positions; each 26-byte record begins with its shape identifier. Numbering
  // starts again with each save, so 1026, the inline picture's identifier in the first file,
  // belongs to the first floating object here.
  const auto addresses = static_cast<size_t>(floating.Fib.FMainDocumentFileShapeTableOffset + 12);
  EXPECT_EQ(U32(floating.Table, addresses), 1026u);
  EXPECT_EQ(U32(floating.Table, addresses + 26), 1027u);
  // The box's own paragraph, its closing empty paragraph and the story's.
  EXPECT_EQ(floating.Fib.FMainDocumentTextBoxesLength, 3);
  // Three positions and two 22-byte records, although there is just one box: the closing paragraph
  // has an entry of its own.
  EXPECT_EQ(floating.Fib.FMainDocumentTextBoxesTextSize, 3 * 4 + 2 * 22);
}

TEST_F(DocExporterTest, ATextBoxInAFootNoteIsLeftOutAndTheDocumentSaves) {
  // Regression: the save failed with an internal error.
  Main()->InsertText(0, u"ab", false);
  TdxFootNote* note = AddFootNote(u"n");
  Main()->InsertFootNoteRun(0, 1, 0);
  auto* story = static_cast<TdxPieceTable*>(note->PieceTable());
  TdxTextBoxContentType* box = TdxTextBoxContentType::Create(Model.get());
  // Anchored after the "n", so the anchor character has to appear between the note's text and its
  // mark.
  TdxFloatingObjectAnchorRun* anchor = story->InsertFloatingObjectAnchor(1);
  anchor->SetContent(std::make_unique<TdxTextBoxFloatingObjectContent>(anchor, box));
  const TDocFile file = Save(*Model);
  // The main text is a, the reference, b and the mark, so the footnote story starts at unit 4.
  EXPECT_EQ(file.Text().substr(4, 3), String(u"n\x08\r")) << "the anchor stays";
  EXPECT_EQ(file.Fib.FMainDocumentFileShapeTableSize, 0);
  EXPECT_EQ(file.Fib.FMainDocumentTextBoxesLength, 0);
}

TEST_F(DocExporterTest, FieldsAreDescribedPerStoryAndNestedCodesFlagTheirEnds) {
  // x { IF { PAGE } y } ; the inner field lies in the outer one's code.
  Main()->InsertText(0, u"xIF PAGE y", false);
  // The inner field comes first, while PAGE still sits at position 4. It adds three marks, so the
  // outer field then covers "IF " (3), the inner field (4 + 3 = 7) and " y" (2).
  Main()->CreateField(4, 4, false);
  Main()->CreateField(1, 3 + 7 + 2, false);
  TdxSection* section = Model->Sections()->GetItem(0);
  section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  auto* header = static_cast<TdxPieceTable*>(section->InnerOddPageHeader()->PieceTable());
  header->InsertText(0, u"=1", false);
  header->CreateField(0, 2, false);
  const TDocFile file = Save(*Model);
  EXPECT_EQ(file.Text().substr(0, 17), String(u"x\x13"
                                              u"IF \x13"
                                              u"PAGE\x14\x15"
                                              u" y\x14\x15\r"));
  const int32_t total = (file.Fib.FLastCharacterFileOffset - 2048) / 2;
  // Each of the two fields has a start, a separator and an end: six marks, seven positions of 4
  // bytes and six descriptors of 2 bytes, 40 in all.
  ASSERT_EQ(file.Fib.FMainDocumentFieldTableSize, 7 * 4 + 6 * 2);
  const auto main = static_cast<size_t>(file.Fib.FMainDocumentFieldTableOffset);
  EXPECT_EQ(file.Ints(file.Fib.FMainDocumentFieldTableOffset, 7),
            (std::vector<int32_t>{1, 5, 10, 11, 14, 15, total}));
  // The descriptors start after the 28 bytes of positions. An end mark is 0x15 with 0x80 set,
  // giving 0x95; its second byte is 0x80, and 0x40 is added for the field inside another, giving
  // 0xC0.
  EXPECT_EQ(Bytes(file.Table.begin() + static_cast<ptrdiff_t>(main + 28),
                  file.Table.begin() + static_cast<ptrdiff_t>(main + 40)),
            (Bytes{0x13, 7, 0x13, 33, 0x14, 0xFF, 0x95, 0xC0, 0x14, 0xFF, 0x95, 0x80}))
      << "IF 7, PAGE 33; only the inner end is nested";
  // The header's field: relative to the headers story, after the twelve
  // characters of the note separators; "=" is a formula, 34.
  const auto header0 = static_cast<size_t>(file.Fib.FHeadersFootersFieldTableOffset);
  ASSERT_EQ(file.Fib.FHeadersFootersFieldTableSize, 4 * 4 + 3 * 2);
  // The start mark is at 12, "=1" takes 13 and 14, and the separator and the end follow at 15 and
  // 16. The separators take up their twelve characters even though this document has no footnote.
  EXPECT_EQ(file.Ints(file.Fib.FHeadersFootersFieldTableOffset, 3),
            (std::vector<int32_t>{12, 15, 16}));
  // Sixteen bytes of positions, then the second byte of the first descriptor, which holds the
  // field type.
  EXPECT_EQ(file.Table[header0 + 17], 34);
}

TEST_F(DocExporterTest, TheFontTableHoldsEveryFontMetWithItsCharacterSet) {
  Main()->InsertText(0, u"ab", false);
  FontDescription cyrillic;
  cyrillic.Charset = 204;
  // Registering a description gives the font a known character set without it being installed on
  // the machine that runs the test.
  RegisterFontDescription(u"Doc Writer Cyrillic Test", cyrillic);
  Model->DefaultCharacterProperties()->SetFontName(u"Doc Writer Cyrillic Test");
  const TDocFile file = Save(*Model);
  const auto table = static_cast<size_t>(file.Fib.FFontTableOffset);
  const int32_t count = U16(file.Table, table);
  std::vector<std::pair<String, int32_t>> fonts;
  // The entries begin after the 2-byte count and 2 more bytes.
  size_t at = table + 4;
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t length = file.Table[at];
    String name;
    // An entry holds its character set at byte 4 and its name from byte 40, in two-byte units
    // ended by a zero.
    for (size_t c = at + 40; U16(file.Table, c) != 0; c += 2)
      name.push_back(static_cast<char16_t>(U16(file.Table, c)));
    fonts.emplace_back(name, file.Table[at + 4]);
    // The length byte does not count itself, hence the extra 1. A wrong step would misread the
    // entries after this one.
    at += length + 1u;
  }
  // Times New Roman first, then the fonts in the order met: the default
  // font with the character set documents gave it, the rest the default set.
  ASSERT_GE(fonts.size(), 2u);
  EXPECT_EQ(fonts[0], (std::pair<String, int32_t>{u"Times New Roman", 1}));
  EXPECT_EQ(fonts[1], (std::pair<String, int32_t>{u"Doc Writer Cyrillic Test", 204}));
  // Walking entry by entry must end exactly where the stated size ends.
  EXPECT_EQ(file.Fib.FFontTableSize, static_cast<int32_t>(at - table));
}

TEST_F(DocExporterTest, TheListTableSizeCountsTheListFormatsAlone) {
  // Other readers take the levels from past the size the file names.
  Main()->InsertText(0, u"a", false);
  // The abstract list goes in first, because the numbering list refers to it by its index 0.
  Model->AddAbstractNumberingListUsingHistory(
      std::make_unique<TdxAbstractNumberingList>(Model.get()));
  Model->AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(Model.get(), 0));
  Main()->AddNumberingListToParagraph(Main()->Paragraphs()->GetItem(0), 0, 0);
  const TDocFile file = Save(*Model);
  const auto offset = static_cast<size_t>(file.Fib.FListFormatInformationOffset);
  ASSERT_EQ(U16(file.Table, offset), 1);
  // A 2-byte count and one list format of 28 bytes; the nine levels behind it are not included.
  EXPECT_EQ(file.Fib.FListFormatInformationSize, 2 + 28);
  MemoryStream table(file.Table);
  BinaryReader reader(table);
  // The reader gets the same short size and must still find the levels, so it has to read on past
  // the end that size gives.
  EXPECT_EQ(TdxDocListFormatInformation::FromStream(reader, file.Fib.FListFormatInformationOffset,
                                                    file.Fib.FListFormatInformationSize)
                ->ListData[0]
                ->LevelsFormatting.Count(),
            9)
      << "the levels follow";
}

TEST_F(DocExporterTest, DocBytesGoThroughTheRegisteredWriter) {
  Main()->InsertText(0, u"abc", false);
  RegisterDocFormat();
  const Bytes bytes = Model->InternalAPI()->DocBytes();
  // Unregistered before the first check, so a failing ASSERT cannot leave the writer registered
  // for other tests.
  UnregisterDocFormat();
  ASSERT_GE(bytes.size(), 8u);
  // The signature that opens a compound file.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8),
            (Bytes{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}));
  MemoryStream direct;
  // Null options are accepted. Equal bytes also mean that two saves of an unchanged model must not
  // differ, so anything that varies between runs, such as the time of saving, would break this
  // test.
  TdxDocExporter(Model.get(), nullptr).Export(direct);
  EXPECT_EQ(bytes, direct.Data()) << "the same file, saved twice";
}

TEST_F(DocExporterTest, AnExportWithoutATargetIsAnInternalError) {
  // The constructor takes no target, so the error is due when Export() is called without a stream.
  TdxDocExporter exporter(Model.get(), nullptr);
  EXPECT_THROW(exporter.Export(), TdxInternalException);
}

} // namespace
} // namespace zendrel::test
