/*
 * Feeds hand-built byte arrays to the string table reader and compares the writer's output byte
 * for byte. A leading 0xFFFF selects the extended form, with two-byte lengths and characters;
 * otherwise the first word is already the entry count and both are one byte wide. Bad input ends
 * in two ways: a range that does not fit the stream gives an empty table, while a fitting range
 * with broken contents throws.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/Exceptions.h"
#include "formats/doc/DocStringTable.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// The size passed on is what remains after AOffset, so the range ends exactly at the last byte.
// Stream and reader die here, so the table may not depend on them later.
std::unique_ptr<TdxDocStringTable> Read(const Bytes& AData, int64_t AOffset = 0) {
  MemoryStream stream(AData);
  BinaryReader reader(stream);
  return TdxDocStringTable::FromStream(reader, AOffset,
                                       static_cast<int64_t>(AData.size()) - AOffset);
}

Bytes Write(TdxDocStringTableBase& ATable) {
  return Written([&](BinaryWriter& AWriter) { ATable.Write(AWriter); });
}

TEST(DocStringTableTest, BothFormsReadAlikeAndAreCleaned) {
  // Two entries with 2 bytes of extra data each: "ab" and "c" U+0001 "d" U+FFFF.
  const Bytes extended = {0xFF, 0xFF, 2, 0,   2, 0, 2, 0,   'a', 0,    'b',  0, 9,
                          9,    4,    0, 'c', 0, 1, 0, 'd', 0,   0xFF, 0xFF, 9, 9};
  // The same entries without the marker: count 2, extra size 2, then a one-byte length before each
  // entry. U+FFFF has no one-byte form, so "c", U+0001, "d" has length 3 here and 4 above.
  const Bytes narrow = {2, 0, 2, 0, 2, 'a', 'b', 9, 9, 3, 'c', 1, 'd', 9, 9};
  for (const Bytes& data : {extended, narrow}) {
    auto table = Read(data);
    EXPECT_EQ(table->Data(), (TdxStringList{u"ab", u"cd"})) << data.size();
    EXPECT_EQ(table->IsExtended(), data[0] == 0xFF);
    EXPECT_EQ(table->ExtraDataSize(), 2);
  }
  EXPECT_EQ(TdxDocStringTableBase::RemoveUnwantedControlCharacters(u"a\tb\r\nc"), u"a\tb\r\nc");
  // A table a few bytes into its stream.
  Bytes shifted = {7, 7, 7};
  shifted.insert(shifted.end(), narrow.begin(), narrow.end());
  EXPECT_EQ(Read(shifted, 3)->Data().size(), 2u);
}

TEST(DocStringTableTest, TablesWriteTheExtendedFormAndNothingWhenEmpty) {
  TdxDocStringTable table;
  EXPECT_TRUE(Write(table).empty());
  table.SetExtraDataSize(4);
  table.SetShouldWriteEmptyTable(true);
  // With the flag set, an empty table is its six-byte header alone: marker, count 0, extra size 4.
  EXPECT_EQ(Write(table), (Bytes{0xFF, 0xFF, 0, 0, 4, 0}));
  table.SetData(std::make_unique<TdxStringList>(TdxStringList{u"ab"}));
  const Bytes written = Write(table);
  EXPECT_EQ(written, (Bytes{0xFF, 0xFF, 1, 0, 4, 0, 2, 0, 0x61, 0, 0x62, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Read(written)->Data(), (TdxStringList{u"ab"}));

  TdxStringList names = {u"x", u"y"};
  TdxDocStringTable borrowed(&names);
  // Six header bytes, then a two-byte length and one two-byte character for each of the two names.
  EXPECT_EQ(Write(borrowed).size(), 6u + 2 * 4);
  std::unique_ptr<TdxStringList> taken = borrowed.ExtractData();
  EXPECT_EQ(*taken, names);
  EXPECT_TRUE(borrowed.Data().empty());

  // Six empty tables in a row, with extra data sizes 8, 0, 2, 0, 2 and 0.
  TdxRmdThreading threading;
  EXPECT_EQ(Written([&](BinaryWriter& AWriter) { threading.Write(AWriter); }),
            (Bytes{0xFF, 0xFF, 0, 0, 8, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 2, 0,
                   0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 2, 0, 0xFF, 0xFF, 0, 0, 0, 0}));
}

TEST(DocStringTableTest, TablesOutsideTheStreamAreEmpty) {
  const Bytes data = {0xFF, 0xFF, 1, 0, 0, 0, 1, 0, 'a', 0};
  struct TCase {
    int64_t Offset;
    int64_t Size;
  };
  // The data has 10 bytes: a size of zero, a negative offset, an offset past the end, and 4 + 20 =
  // 24 past the end.
  for (const TCase c : {TCase{0, 0}, TCase{-2, 4}, TCase{11, 1}, TCase{4, 20}}) {
    MemoryStream stream(data);
    BinaryReader reader(stream);
    EXPECT_TRUE(TdxDocStringTable::FromStream(reader, c.Offset, c.Size)->Data().empty())
        << c.Offset << " " << c.Size;
  }
}

TEST(DocStringTableTest, EntriesPastTheStreamAreInvalidFiles) {
  struct TCase {
    const char* Name;
    Bytes Table;
  };
  // The range itself fits in each case, so the failure comes from the contents. Counts are signed:
  // 0xFFFE is -2 characters and 0xFFFF is -1 bytes of extra data.
  const TCase cases[] = {
      {"count past the bytes", {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 1, 0, 'a', 0}},
      {"characters past the bytes", {0xFF, 0xFF, 1, 0, 0, 0, 0xFF, 0x7F, 'a', 0}},
      {"negative character count", {0xFF, 0xFF, 1, 0, 0, 0, 0xFE, 0xFF}},
      {"narrow length past the bytes", {1, 0, 0, 0, 200, 'a'}},
      {"extra data past the bytes", {0xFF, 0xFF, 1, 0, 0x10, 0, 0, 0}},
      {"negative extra data", {0xFF, 0xFF, 1, 0, 0xFF, 0xFF, 0, 0}},
      {"header cut short", {0xFF, 0xFF, 1}},
  };
  for (const TCase& c : cases)
    EXPECT_THROW(Read(c.Table), EdxRichEditArgumentException) << c.Name;
}

} // namespace
} // namespace zendrel::test
