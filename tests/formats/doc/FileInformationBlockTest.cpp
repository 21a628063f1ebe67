// The file information block, the piece table and the document file
// records: the bytes they write, what they read back, and files that lie.
#include <gtest/gtest.h>

#include "engine/base/DocumentFormat.h"
#include "engine/base/Exceptions.h"
#include "engine/options/ExportOptions.h"
#include "formats/FileDialogFilter.h"
#include "formats/doc/DocFormat.h"
#include "formats/doc/DocImporter.h"
#include "formats/doc/DocPieceTable.h"
#include "formats/doc/DocumentFileRecords.h"
#include "formats/doc/FileInformationBlock.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

using TFlag = TdxFileInformationFlag;

Bytes WriteFib(const TdxFileInformationBlock& AFib) {
  return Written([&](BinaryWriter& AWriter) { AFib.Write(AWriter); });
}

TdxFileInformationBlock ReadFib(const Bytes& AData) {
  MemoryStream stream(AData);
  BinaryReader reader(stream);
  TdxFileInformationBlock fib;
  fib.Read(reader);
  return fib;
}

TEST(FileInformationBlockTest, AWrittenBlockHasItsLengthConstantsAndZerosElsewhere) {
  TdxFileInformationBlock fib;
  fib.FFlags = {TFlag::QuickSaves, TFlag::TableStreamType, TFlag::ExtendedCharset};
  const Bytes bytes = WriteFib(fib);
  ASSERT_EQ(bytes.size(), 1472u);
  EXPECT_EQ(U16(bytes, 0), 0xA5EC);
  EXPECT_EQ(U16(bytes, 2), 0x00C1);
  EXPECT_EQ(U16(bytes, 10), 0x12F0);
  EXPECT_EQ(bytes[19], 0x10);
  EXPECT_EQ(U16(bytes, 152), 164);
  EXPECT_EQ(U32(bytes, 108), 0x000FFFFFu);
  EXPECT_EQ(U16(bytes, 1468), 0x010C);
  // Nothing between the long words and the pairs but the listed values.
  for (size_t i = 136; i < 152; ++i)
    EXPECT_EQ(bytes[i], 0) << i;
  for (size_t i = 946; i < 954; ++i)
    EXPECT_EQ(bytes[i], 0) << "no document file records: " << i;
  fib.FFlags.Include(TFlag::HasPictures);
  EXPECT_EQ(U16(WriteFib(fib), 10), 0x12F8);
}

TEST(FileInformationBlockTest, EveryReadWrittenFieldReadsBack) {
  TdxFileInformationBlock fib;
  int32_t next = 1;
  fib.FFirstCharacterFileOffset = next++;
  fib.FLastCharacterFileOffset = next++;
  fib.FLastByteFileOffset = next++;
  fib.FFirstCHPXFormattedDiskPageNumber = next++;
  fib.FCharactersFormattedDiskPageCount = next++;
  fib.FFirstPAPXFormattedDiskPageNumber = next++;
  fib.FParagraphsFormattedDiskPageCount = next++;
  fib.FMainDocumentLength = next++;
  fib.FFootNotesLength = next++;
  fib.FHeadersFootersLength = next++;
  fib.FMacroLength = next++;
  fib.FCommentsLength = next++;
  fib.FEndNotesLength = next++;
  fib.FMainDocumentTextBoxesLength = next++;
  fib.FHeaderTextBoxesLength = next++;
#define ZENDREL_FIB_PAIR(NAME, OFFSET)                                                             \
  fib.F##NAME##Offset = next++;                                                                    \
  fib.F##NAME##Size = next++;
#include "formats/doc/FileInformationBlockPairs.def"
  fib.FFlags = {TFlag::TemplateDocument, TFlag::ComplexFormat, TFlag::QuickSaves,
                TFlag::TableStreamType, TFlag::Obfuscated};
  const Bytes bytes = WriteFib(fib);
  EXPECT_EQ(U32(bytes, 154), U32(bytes, 162)) << "the style sheet pair is written twice";
  EXPECT_EQ(U32(bytes, 158), U32(bytes, 166));
  const TdxFileInformationBlock back = ReadFib(bytes);
  EXPECT_EQ(back.FVersion, 0xC1);
  EXPECT_EQ(back.FFlags, fib.FFlags);
  EXPECT_EQ(back.FHeaderTextBoxesLength, fib.FHeaderTextBoxesLength);
  EXPECT_EQ(back.FParagraphsFormattedDiskPageCount, fib.FParagraphsFormattedDiskPageCount);
#define ZENDREL_FIB_PAIR(NAME, OFFSET)                                                             \
  EXPECT_EQ(back.F##NAME##Offset, fib.F##NAME##Offset) << #NAME;                                   \
  EXPECT_EQ(back.F##NAME##Size, fib.F##NAME##Size) << #NAME;
#include "formats/doc/FileInformationBlockPairs.def"
}

TEST(FileInformationBlockTest, FlagWordsReadTheirBits) {
  struct TCase {
    uint16_t Word;
    TdxFileInformationFlags Flags;
  };
  const TCase cases[] = {{0x0010, {TFlag::QuickSaves}},
                         {0x0000, {}},
                         {0x0108, {TFlag::HasPictures, TFlag::Encrypted}},
                         {0x8004, {TFlag::ComplexFormat, TFlag::Obfuscated}}};
  for (const TCase& c : cases) {
    Bytes bytes = WriteFib(TdxFileInformationBlock());
    Put16(bytes, 10, c.Word);
    EXPECT_EQ(ReadFib(bytes).FFlags, c.Flags) << c.Word;
  }
}

TEST(FileInformationBlockTest, StoriesFollowEachOther) {
  TdxFileInformationBlock fib;
  fib.FMainDocumentLength = 100;
  fib.FHeadersFootersLength = 30;
  EXPECT_EQ(fib.HeadersFootersStart(), 100);
  EXPECT_EQ(fib.MacroStart(), 130);
  EXPECT_EQ(fib.HeaderTextBoxesStart(), 130);
}

TEST(FileInformationBlockTest, BlocksThatDoNotFitTheirStreamsAreInvalid) {
  // Cut before the pairs, or before the pairs the block declares.
  for (size_t length : {size_t(100), size_t(900)}) {
    const Bytes bytes = WriteFib(TdxFileInformationBlock());
    EXPECT_THROW(ReadFib(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(length))),
                 EdxRichEditArgumentException)
        << length;
  }
  // An older block declares fewer pairs: those after it read as 0, not the
  // text that follows.
  Bytes older = WriteFib(TdxFileInformationBlock());
  Put16(older, 152, 93);
  Put32(older, 906, 77);
  Put32(older, 910, 77);
  EXPECT_EQ(ReadFib(older).FRmdThreadingSize, 0);
  // Regression: a Word 6 block, laid out otherwise and shorter, or an
  // encrypted one read as "Invalid Doc file" instead of giving the version
  // and flags the reader names its reason by.
  Bytes word6 = Bytes(100, 0);
  Put16(word6, 2, 101);
  EXPECT_EQ(ReadFib(word6).FVersion, 101);
  Bytes encrypted = WriteFib(TdxFileInformationBlock());
  Put16(encrypted, 10, 0x0100);
  Put16(encrypted, 152, 0xFFFF); // the rest is ciphertext
  EXPECT_TRUE(
      ReadFib(Bytes(encrypted.begin(), encrypted.begin() + 100)).FFlags.Contains(TFlag::Encrypted));
  EXPECT_FALSE(ReadFib(encrypted).IsReadable());

  struct TCase {
    const char* Name;
    void (*Change)(TdxFileInformationBlock&);
  };
  const TCase cases[] = {
      {"table past the stream",
       [](TdxFileInformationBlock& A) { A.FStyleSheetOffset = 90, A.FStyleSheetSize = 20; }},
      {"overflowing pair",
       [](TdxFileInformationBlock& A) {
         A.FFontTableOffset = 0x7FFFFFF0, A.FFontTableSize = 0x7FFFFFF0;
       }},
      {"negative size", [](TdxFileInformationBlock& A) { A.FDocumentPropertiesSize = -1; }},
      {"negative story", [](TdxFileInformationBlock& A) { A.FFootNotesLength = -5; }},
      {"stories past 32 bits",
       [](TdxFileInformationBlock& A) { A.FMainDocumentLength = A.FCommentsLength = 0x7FFFFFFF; }}};
  for (const TCase& c : cases) {
    TdxFileInformationBlock fib;
    c.Change(fib);
    EXPECT_THROW(fib.CheckStreams(100), EdxRichEditArgumentException) << c.Name;
  }
  TdxFileInformationBlock fine;
  fine.FStyleSheetOffset = 80;
  fine.FStyleSheetSize = 20;
  fine.FBookmarkNamesTableOffset = 123456; // empty tables may point anywhere
  // Regression: first and last text positions past the main stream, which
  // the 97 format leaves undefined, refused the file.
  fine.FFirstCharacterFileOffset = 0x7FFFFFF0;
  fine.FLastCharacterFileOffset = -1;
  EXPECT_NO_THROW(fine.CheckStreams(100));
}

TEST(FileInformationBlockTest, TheExporterEntryNamesTheDocFormat) {
  IntfPtr<TdxDocFormat> format(new TdxDocFormat);
  IdxExporter& exporter = *format;
  EXPECT_EQ(static_cast<int>(exporter.Format()), 5);
  EXPECT_TRUE(exporter.FormatEquals(TdxRichEditDocumentFormat::Doc));
  EXPECT_FALSE(exporter.SupportsEncryption());
  auto options = exporter.SetupSaving();
  EXPECT_NE(dynamic_cast<TdxDocDocumentExporterOptions*>(options.get()), nullptr);
  EXPECT_NE(options.get(), exporter.SetupSaving().get());
  EXPECT_EQ(exporter.Filter()->Description(), u"Word 97-2003 Document");
  EXPECT_EQ(exporter.Filter()->Extensions(), std::vector<String>{u"doc"});
  try {
    TdxDocImporter::ThrowInvalidDocFile();
    FAIL();
  } catch (const EdxRichEditArgumentException& E) {
    EXPECT_EQ(E.Message(), u"Invalid Doc file");
  }
}

TEST(DocPieceTableTest, DescriptorsGiveOffsetsEncodingsAndLengths) {
  Bytes table;
  for (uint32_t value : {0u, 10u, 20u})
    table.insert(table.end(),
                 {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)});
  table.insert(table.end(), {0, 0, 0x00, 0x10, 0x00, 0x40, 0, 0}); // 0x40001000
  table.insert(table.end(), {0, 0, 0x00, 0x08, 0x00, 0x00, 0, 0}); // 0x00000800
  auto pieces = TdxDocPieceTable::FromByteArray(table);
  ASSERT_EQ(pieces->PieceCount(), 2);
  EXPECT_EQ(pieces->GetOffset(0), 2048);
  EXPECT_EQ(pieces->GetEncoding(0).CodePage(), CodePageWindows1252);
  EXPECT_EQ(pieces->GetLength(0), 10);
  EXPECT_EQ(pieces->GetOffset(1), 2048);
  EXPECT_EQ(pieces->GetEncoding(1).CodePage(), CodePageUTF16);
  EXPECT_EQ(pieces->GetLength(1), 20);
  EXPECT_EQ(pieces->ToByteArray(), table);
  EXPECT_EQ(TdxDocPieceTable::FromByteArray(Bytes(table.begin(), table.begin() + 16))->PieceCount(),
            1);
}

TEST(DocPieceTableTest, TheDefaultTableIsOneUncompressedPieceReadAsWindows1252) {
  auto pieces = TdxDocPieceTable::CreateDefault(2048, 100);
  EXPECT_EQ(pieces->ToByteArray(), (Bytes{0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0}));
  EXPECT_EQ(pieces->GetEncoding(0).CodePage(), CodePageWindows1252);
  // One byte a character, as the table reads it, whatever the descriptor
  // says.
  EXPECT_EQ(pieces->GetLength(0), 100);
}

TEST(DocPieceTableTest, TablesThatLieAreInvalid) {
  const auto table = [](std::initializer_list<uint32_t> APositions, uint32_t AFc) {
    Bytes bytes;
    for (uint32_t value : APositions)
      bytes.insert(bytes.end(), {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                                 uint8_t(value >> 24)});
    for (size_t i = 1; i < APositions.size(); ++i)
      bytes.insert(bytes.end(), {0, 0, uint8_t(AFc), uint8_t(AFc >> 8), uint8_t(AFc >> 16),
                                 uint8_t(AFc >> 24), 0, 0});
    return bytes;
  };
  EXPECT_THROW(TdxDocPieceTable::FromByteArray(Bytes{1, 2}), EdxRichEditArgumentException);
  EXPECT_THROW(TdxDocPieceTable::FromByteArray(table({0, 10, 10}, 2048)),
               EdxRichEditArgumentException);
  EXPECT_THROW(TdxDocPieceTable::FromByteArray(table({0, 0xFFFFFFF0}, 2048)),
               EdxRichEditArgumentException);
  // 10 UTF-16 characters from 2048 need 2068 bytes.
  EXPECT_THROW(TdxDocPieceTable::FromByteArray(table({0, 10}, 2048), 2067),
               EdxRichEditArgumentException);
  EXPECT_NO_THROW(TdxDocPieceTable::FromByteArray(table({0, 10}, 2048), 2068));
  EXPECT_THROW(TdxDocPieceTable::FromByteArray(table({0, 0x7FFFFFFF}, 0x7FFFFFFF), 4096),
               EdxRichEditArgumentException);
}

TEST(DocumentFileRecordsTest, ListStylesRecordsRoundTrip) {
  TdxDocumentFileRecords records;
  EXPECT_EQ(Written([&](BinaryWriter& AWriter) { records.Write(AWriter); }),
            (Bytes{12, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0}));
  records.FListStyles = {{2, 15, true}, {3, 4097, false}};
  const Bytes bytes = Written([&](BinaryWriter& AWriter) { records.Write(AWriter); });
  EXPECT_EQ(U16(bytes, 12), 0x0002);
  EXPECT_EQ(U16(bytes, 14), 0x100F);
  EXPECT_EQ(U16(bytes, 18), 0x0001) << "a style index keeps its low 12 bits";
  // A record of another type first.
  Bytes range = {12, 0, 0, 0, 9, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0xDD};
  range.insert(range.end(), bytes.begin(), bytes.end());
  MemoryStream stream(range);
  BinaryReader reader(stream);
  const TdxDocumentFileRecords back =
      TdxDocumentFileRecords::FromStream(reader, 0, static_cast<int64_t>(range.size()));
  EXPECT_EQ(back.FListStyles, (TdxListStylesRecordItemList{{2, 15, true}, {3, 1, false}}));
}

TEST(DocumentFileRecordsTest, RecordsThatRunPastTheirRangeAreInvalid) {
  const Bytes tooLong = {40, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0};
  const Bytes tooManyItems = {16, 0, 0, 0, 6, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x0F, 1, 0, 1, 0};
  for (const Bytes& data : {tooLong, tooManyItems}) {
    MemoryStream stream(data);
    BinaryReader reader(stream);
    EXPECT_THROW(TdxDocumentFileRecords::FromStream(reader, 0, static_cast<int64_t>(data.size())),
                 EdxRichEditArgumentException);
  }
  const Bytes endless = {0, 0, 0, 0, 6, 0, 0, 0};
  MemoryStream stream(endless);
  BinaryReader reader(stream);
  EXPECT_TRUE(TdxDocumentFileRecords::FromStream(reader, 0, 8).FListStyles.empty());
}

} // namespace
} // namespace zendrel::test
