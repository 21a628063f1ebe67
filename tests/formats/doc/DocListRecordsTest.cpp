// The list and list override tables: number text conversion, level and
// table layouts, and hostile tables.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "formats/doc/DocListRecords.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// Sends a format through the writer and the reader: SetDisplayFormatString turns it into number
// text, the written level goes into a hand-built one-list table, and FromStream must give the same
// format back.
TEST(DocListRecordsTest, DisplayFormatsBecomeNumberTextsAndBack) {
  struct TCase {
    StringView Format;
    String Text;
    std::vector<uint8_t> Positions;
  };
  // A placeholder becomes one character whose code is the level index, and its position counts
  // from one: "%0:s.%1:s." gives four characters with placeholders at 1 and 3. The explicit
  // lengths are needed because the texts start with a NUL, at which a plain pointer constructor
  // would stop. The doubled percent sign is an escape, so it yields one character and no position.
  const TCase cases[] = {{u"%0:s.", String(u"\u0000.", 2), {1}},
                         {u"%0:s.%1:s.", String(u"\u0000.\u0001.", 4), {1, 3}},
                         {u"100%%", u"100%", {}}};
  for (const TCase& c : cases) {
    TdxDocListLevel level;
    level.SetDisplayFormatString(c.Format);
    EXPECT_EQ(level.DisplayTextPlaceHolder, c.Text);
    // Unused slots must be zero, since the comparison covers all nine.
    std::array<uint8_t, 9> positions{};
    std::copy(c.Positions.begin(), c.Positions.end(), positions.begin());
    EXPECT_EQ(level.ListLevelProperties->PlaceholderIndices, positions);
    // Read back, the number text gains its leading space.
    const Bytes written = Written([&](BinaryWriter& AWriter) { level.Write(AWriter); });
    MemoryStream stream(written);
    BinaryReader reader(stream);
    // The list count, a little-endian 16-bit one.
    Bytes table = {1, 0};
    TdxDocListFormatting simple;
    // A simple list holds one level. Without the flag the reader would expect nine and run past
    // the single level appended below.
    simple.SimpleList = true;
    const Bytes format = Written([&](BinaryWriter& AWriter) { simple.Write(AWriter); });
    table.insert(table.end(), format.begin(), format.end());
    table.insert(table.end(), written.begin(), written.end());
    // The table ends right after the number text.
    MemoryStream tableStream(table);
    BinaryReader tableReader(tableStream);
    auto lists =
        TdxDocListFormatInformation::FromStream(tableReader, 0, static_cast<int64_t>(table.size()));
    ASSERT_EQ(lists->ListData[0]->LevelsFormatting.Count(), 1);
    EXPECT_EQ(lists->ListData[0]->LevelsFormatting[0]->GetDisplayFormatString(), c.Format);
  }
}

// Start numbers outside the accepted range are written as zero: both -5 and 65535 end up as 0,
// while 3 is kept.
TEST(DocListRecordsTest, LevelsWriteTheirLayout) {
  for (const auto& [start, written] : {std::pair{-5, 0u}, std::pair{65535, 0u}, std::pair{3, 3u}}) {
    TdxDocListLevel level;
    level.ListLevelProperties->Start = start;
    level.ParagraphUPX = {0x0A, 0x26, 1};
    level.DisplayTextPlaceHolder = u"ab";
    const Bytes bytes = Written([&](BinaryWriter& AWriter) { level.Write(AWriter); });
    // 28 fixed bytes, three of paragraph modifiers, a two-byte text length and two UTF-16
    // characters make 37.
    ASSERT_EQ(bytes.size(), 28u + 3 + 2 + 4);
    EXPECT_EQ(U32(bytes, 0), written) << start;
    EXPECT_EQ(bytes[25], 3) << "paragraph modifier size";
    EXPECT_EQ(bytes[15], 0) << "tab follows";
    // The length sits at 28 + 3, right after the modifiers, and counts characters, so it is 2
    // although the text takes four bytes.
    EXPECT_EQ(U16(bytes, 31), 2);
  }
}

TEST(DocListRecordsTest, TablesReadTheLevelsTheirListsHold) {
  TdxDocListFormatInformation lists;
  for (bool simple : {true, false}) {
    auto data = std::make_unique<TdxDocListData>();
    data->ListFormatting->SimpleList = simple;
    data->ListFormatting->ListIdentifier = simple ? 7 : 8;
    // The level count has to match SimpleList, because the reader derives from that flag how many
    // levels to take.
    for (int i = 0; i < (simple ? 1 : 9); ++i)
      data->LevelsFormatting.Add(std::make_unique<TdxDocListLevel>());
    lists.ListData.Add(std::move(data));
  }
  const Bytes table = Written([&](BinaryWriter& AWriter) { lists.Write(AWriter); });
  // The count, two 28-byte list formats and ten levels of 30 bytes, each ending in a zero text
  // length: 2 + 56 + 300 = 358.
  EXPECT_EQ(table.size(), 2u + 2 * 28 + 10 * (28 + 2));
  // Levels start at this offset, 58, behind both list formats.
  EXPECT_EQ(lists.CountedSize(), 2 + 2 * 28);
  // Regression: the size files name counts the list formats alone, and
  // levels read past it were "Invalid Doc file"; a size over the whole
  // table, as earlier saves wrote, reads the same.
  for (const int64_t size : {int64_t{lists.CountedSize()}, static_cast<int64_t>(table.size())}) {
    MemoryStream stream(table);
    BinaryReader reader(stream);
    auto read = TdxDocListFormatInformation::FromStream(reader, 0, size);
    ASSERT_EQ(read->ListData.Count(), 2) << size;
    EXPECT_EQ(read->ListData[0]->LevelsFormatting.Count(), 1);
    EXPECT_EQ(read->ListData[1]->LevelsFormatting.Count(), 9);
    EXPECT_EQ(read->ListData[1]->ListFormatting->ListIdentifier, 8);
  }
  // A number text longer than the table is left empty.
  Bytes longText = table;
  // The last level has no text, so the final two bytes of the table are its text length. Claiming
  // 100 characters there points past the end, which the reader tolerates, unlike oversized
  // modifiers.
  Put16(longText, longText.size() - 2, 100);
  MemoryStream longStream(longText);
  BinaryReader longReader(longStream);
  auto cut =
      TdxDocListFormatInformation::FromStream(longReader, 0, static_cast<int64_t>(longText.size()));
  EXPECT_TRUE(cut->ListData[1]->LevelsFormatting[8]->DisplayTextPlaceHolder.empty());
  // With no lists, not even the count is written.
  EXPECT_TRUE(
      Written([](BinaryWriter& AWriter) { TdxDocListFormatInformation().Write(AWriter); }).empty());
}

// The second argument of Write decides whether level overrides are kept. FormatOverride and
// FormatOverrideData are parallel lists, matched by index.
TEST(DocListRecordsTest, OverridesOfNoLinkedDefinitionLoseTheirLevels) {
  TdxDocListOverrideFormatInformation overrides;
  EXPECT_TRUE(Written([&](BinaryWriter& AWriter) { overrides.Write(AWriter, false); }).empty());
  auto format = std::make_unique<TdxDocListOverrideFormat>();
  format->ListIdentifier = 8;
  // Must agree with the single level override added to the data below.
  format->LevelsCount = 1;
  overrides.FormatOverride.Add(std::move(format));
  auto data = std::make_unique<TdxDocListOverrideLevelInformation>();
  auto level = std::make_unique<TdxDocListOverrideLevelFormat>();
  level->StartAt = 5;
  level->OverrideStart = true;
  data->LevelFormatOverrideData.Add(std::move(level));
  overrides.FormatOverrideData.Add(std::move(data));
  const Bytes allowed = Written([&](BinaryWriter& AWriter) { overrides.Write(AWriter, true); });
  // A four-byte count, a 16-byte override, a four-byte character position and one eight-byte level
  // override: 32 bytes.
  ASSERT_EQ(allowed.size(), 4u + 16 + 4 + 8);
  // The level override begins at 4 + 16 + 4 = 24 with its start number; the flags follow at 28,
  // where 0x10 marks the overridden start.
  EXPECT_EQ(U32(allowed, 24), 5u) << "a start alone keeps its number";
  EXPECT_EQ(U32(allowed, 28), 0x10u);
  MemoryStream stream(allowed);
  BinaryReader reader(stream);
  auto read = TdxDocListOverrideFormatInformation::FromStream(reader, 0,
                                                              static_cast<int64_t>(allowed.size()));
  EXPECT_EQ(read->FormatOverrideData[0]->LevelFormatOverrideData[0]->StartAt, 5);
  const Bytes linked = Written([&](BinaryWriter& AWriter) { overrides.Write(AWriter, false); });
  // The same object now loses the eight bytes of its level override, and the level count at offset
  // 16 must drop to zero with them, or a reader would look for a level that is not there.
  EXPECT_EQ(linked.size(), 4u + 16 + 4);
  EXPECT_EQ(linked[16], 0) << "no level overrides";
  // Regression: the first paragraph's position was written, and other
  // readers then left out the levels' own formatting.
  overrides.FormatOverrideData[0]->CharacterPosition = 936;
  const Bytes used = Written([&](BinaryWriter& AWriter) { overrides.Write(AWriter, false); });
  // The position field at 4 + 16 = 20 holds all ones whatever CharacterPosition says, here 936.
  EXPECT_EQ(U32(used, 20), 0xFFFFFFFFu);
}

TEST(DocListRecordsTest, HostileTablesAreInvalidFiles) {
  struct TCase {
    const char* Name;
    Bytes Table;
    bool Overrides;
  };
  // Room for the count and one 16-byte override, against a claimed 100000.
  Bytes manyOverrides(20, 0);
  Put32(manyOverrides, 0, 100000);
  Bytes cutLevel = {1, 0};
  cutLevel.resize(2 + 28, 0);
  cutLevel.back() = 0; // a list of nine levels, none of them there
  Bytes bigUpx = {1, 0};
  bigUpx.resize(2 + 28, 0);
  // Marked simple so that the one level present is enough, and the failure comes from its modifier
  // size instead of from missing levels.
  bigUpx[2 + 26] = 1; // simple
  bigUpx.resize(2 + 28 + 28, 0);
  bigUpx[2 + 28 + 25] = 200; // paragraph modifiers past the table
  // Two lists need 56 bytes of formats, but only two bytes follow the count.
  const Bytes moreListsThanTheSize = {2, 0, 0, 0};
  const TCase cases[] = {{"override count", manyOverrides, true},
                         {"negative list count", {0xFF, 0xFF}, false},
                         {"list count past the size", moreListsThanTheSize, false},
                         {"levels past the table", cutLevel, false},
                         {"modifiers past the table", bigUpx, false}};
  for (const TCase& c : cases) {
    MemoryStream stream(c.Table);
    BinaryReader reader(stream);
    const auto size = static_cast<int64_t>(c.Table.size());
    if (c.Overrides)
      EXPECT_THROW(TdxDocListOverrideFormatInformation::FromStream(reader, 0, size),
                   EdxRichEditArgumentException)
          << c.Name;
    else
      EXPECT_THROW(TdxDocListFormatInformation::FromStream(reader, 0, size),
                   EdxRichEditArgumentException)
          << c.Name;
  }
}

} // namespace
} // namespace zendrel::test
