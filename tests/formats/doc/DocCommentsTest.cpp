/*
 * Builds the comment records of a .doc file byte by byte, puts them one after another into a table
 * stream and reads them through the offsets and sizes in the file information block. The bytes are
 * laid out by hand, so the reader is checked without a writer. One fixture holds two sound
 * comments, and the second test damages its block or its table, telling apart records that read as
 * empty, a table that throws and a list that stops at a limit.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "formats/doc/DocComments.h"
#include "formats/doc/FileInformationBlock.h"
#include "platform/core/ReaderLimits.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// Appends each value as four bytes, low byte first; the cast to unsigned gives negative values
// their two's complement bytes.
void Put(Bytes& AData, std::initializer_list<int32_t> AValues) {
  for (const int32_t value : AValues)
    for (int32_t b = 0; b < 4; ++b)
      AData.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b)));
}

// A comment descriptor with initials, author and tag.
void PutDescriptor(Bytes& AData, const char* AInitials, int16_t AAuthor, int32_t ATag) {
  // A descriptor has a fixed 30 bytes: the initials' length at 0, their 16-bit characters from 2,
  // the author index at 20 and the tag at 26. Initials longer than nine characters would run into
  // the author index. The space is added first because Put16 and Put32 write in place.
  const size_t start = AData.size();
  AData.resize(start + 30, 0);
  AData[start] = static_cast<uint8_t>(std::char_traits<char>::length(AInitials));
  for (size_t i = 0; AInitials[i]; ++i)
    AData[start + 2 + 2 * i] = static_cast<uint8_t>(AInitials[i]);
  Put16(AData, start + 20, static_cast<uint16_t>(AAuthor));
  Put32(AData, start + 26, static_cast<uint32_t>(ATag));
}

// Two comments: the first on 2..5 with tag 7, the second (at 9) without a
// range. The starts' descriptors come in reverse order.
struct TFile {
  TdxFileInformationBlock Fib;
  Bytes Table;

  TFile() {
    // The offset is the table's size before the record is appended, so the order of the calls
    // below is the layout of the table.
    const auto place = [this](int32_t& AOffset, int32_t& ASize, const Bytes& ARecord) {
      AOffset = static_cast<int32_t>(Table.size());
      ASize = static_cast<int32_t>(ARecord.size());
      Table.insert(Table.end(), ARecord.begin(), ARecord.end());
    };
    // Each author is a two byte count and its 16-bit characters. The first has three, and the
    // trailing character 1 is not part of the name read, An.
    Bytes authors = {3, 1, 'A', 0, 'n', 0, 1, 0, 1, 0, 'B', 0, 0, 0};
    place(Fib.FCommentsAuthorTableOffset, Fib.FCommentsAuthorTableSize, authors);
    // A header of six bytes with the entry count 1 at byte 2, then one entry of 12 bytes with the
    // tag 7 in its middle four.
    Bytes names = {0xFF, 0xFF, 1, 0, 10, 0};
    Put(names, {0, 7, 0});
    place(Fib.FCommentsNameTableOffset, Fib.FCommentsNameTableSize, names);
    Bytes starts;
    // Two starts and the closing position 20, then one descriptor per start holding the index of
    // its end: 6 belongs to end 1 and 2 to end 0.
    Put(starts, {6, 2, 20, 1, 0});
    place(Fib.FCommentsFirstTableOffset, Fib.FCommentsFirstTableSize, starts);
    Bytes ends;
    Put(ends, {5, 8, 20});
    place(Fib.FCommentsLimTableOffset, Fib.FCommentsLimTableSize, ends);
    Bytes references;
    Put(references, {4, 9, 20});
    PutDescriptor(references, "AB", 0, 7);
    // The tag -1 says that the comment has no range; its mark at 9 is all there is to place it.
    PutDescriptor(references, "B\x01", 1, -1);
    place(Fib.FCommentsReferenceOffset, Fib.FCommentsReferenceSize, references);
  }
};

TEST(DocCommentsTest, RecordsAreReadAndCommentsWithoutRangeGetOneAtTheirMark) {
  TFile file;
  MemoryStream stream(file.Table);
  BinaryReader reader(stream);
  TdxDocCommentsIterator comments(file.Fib, reader, false);
  EXPECT_EQ(comments.GetCommentsReferences(), (std::vector<int32_t>{4, 9}));
  const TdxDocCommentsInfoTable& info = comments.InfoTable();
  // The comment without a tag gets a made-up name, so both comments can be looked up by name.
  EXPECT_EQ(info.FReferenceNameTable, (TdxStringList{u"7", u"dxcomment1"}));
  EXPECT_EQ(info.FInitialsTable, (TdxStringList{u"AB", u"B"}));
  EXPECT_EQ(info.FAuthorIndexTable, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(comments.AuthorTable().FData, (TdxStringList{u"An", u"B", u""}))
      << "three entries, the first count's high byte ignored";
  EXPECT_EQ(comments.NameTable().FExtraData, (TdxStringList{u"7"}));
  // Sorted by descriptor: 2 (end 0) before 6 (end 1); then the second
  // comment's mark at index 1.
  EXPECT_EQ(comments.FirstTable().FCharacterPositions, (std::vector<int32_t>{2, 9, 6}));
  EXPECT_EQ(comments.FirstTable().FIndexCharacterPositions, (std::vector<int32_t>{0, 1}));
  // The mark 9 goes in at index 1 here as in the starts, which keeps the two lists parallel: 2..5,
  // 9..9 and 6..8.
  EXPECT_EQ(comments.LimTable().FCharacterPositions, (std::vector<int32_t>{5, 9, 8}));
}

TEST(DocCommentsTest, HostileRecordsReadAsEmptyOrInvalid) {
  TFile file;
  // Four kinds of damage in the block alone: a size past the stream, a negative offset, a size too
  // small for one position and an offset past the stream. None may throw, and each leaves its own
  // record empty.
  file.Fib.FCommentsReferenceSize = 1 << 30;
  file.Fib.FCommentsFirstTableOffset = -4;
  file.Fib.FCommentsLimTableSize = 2;
  file.Fib.FCommentsAuthorTableOffset = 1 << 30;
  {
    MemoryStream stream(file.Table);
    BinaryReader reader(stream);
    TdxDocCommentsIterator comments(file.Fib, reader, false);
    EXPECT_TRUE(comments.GetCommentsReferences().empty());
    EXPECT_TRUE(comments.FirstTable().FCharacterPositions.empty());
    EXPECT_TRUE(comments.LimTable().FCharacterPositions.empty());
    EXPECT_TRUE(comments.AuthorTable().FData.empty());
  }
  // A name table announcing more entries than it holds.
  TFile names;
  // Byte 2 of the header is the entry count. It now says 32767 where one entry follows, and this
  // damage throws instead of reading as empty.
  Put16(names.Table, static_cast<size_t>(names.Fib.FCommentsNameTableOffset) + 2, 0x7FFF);
  MemoryStream stream(names.Table);
  BinaryReader reader(stream);
  EXPECT_THROW(TdxDocCommentsIterator(names.Fib, reader, false), EdxRichEditArgumentException);

  Bytes capped = {0xFF, 0xFF, 0xFF, 0x7F, 0, 0};
  // The data holds five entries more than the limit, so it is the limit and not the end of the
  // stream that stops the reading.
  capped.resize(6 + 12 * (ReaderLimits::DocCommentNames + 5), 0);
  MemoryStream cappedStream(capped);
  BinaryReader cappedReader(cappedStream);
  auto table =
      TdxDocCommentsNameTable::FromStream(cappedReader, 0, static_cast<int64_t>(capped.size()));
  EXPECT_EQ(table->FExtraData.size(), static_cast<size_t>(ReaderLimits::DocCommentNames));
}

} // namespace
} // namespace zendrel::test
