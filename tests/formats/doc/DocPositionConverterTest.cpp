/*
 * Checks how positions in a .doc file's text turn into log positions of the model, and how break
 * descriptor tables are written and read. A converter collects positions between BeginInit and
 * EndInit, takes a current range from BeginEmbeddedContent, and learns from AdvanceNext which
 * stretches of it became content. Conversions answer from the current range alone, and
 * EndEmbeddedContent returns to the range around it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "formats/doc/DocBreakDescriptorTable.h"
#include "formats/doc/DocPositionConverter.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

// Positions of interest 5, 10 (twice), 20, 40 and 100.
void Fill(TdxPositionConverter& AConverter) {
  // The two batches come unsorted and both hold 10; after EndInit the order is 5, 10, 20, 40, 100,
  // so 20 has index 2.
  AConverter.BeginInit();
  AConverter.AppendPositions(std::vector<int32_t>{20, 10, 5});
  AConverter.AppendPositions(std::vector<int32_t>{10, 100, 40});
  AConverter.EndInit();
}

TEST(DocPositionConverterTest, PositionsOnContentAndPassedOverConvert) {
  TdxPositionConverter converter;
  Fill(converter);
  EXPECT_EQ(converter.CalculatePositionIndex(10), 1) << "10 appended twice is kept once";
  EXPECT_EQ(converter.CalculatePositionIndex(20), 2);
  EXPECT_EQ(converter.CalculatePositionIndex(11), -1);
  converter.AppendPositions(std::vector<int32_t>{7});
  EXPECT_EQ(converter.CalculatePositionIndex(7), -1) << "appending ends with EndInit";

  // The main text 0..50: 0..8 inserted at log 0, 9..29 made no content (deleted
  // text), 30..50 inserted at log 9.
  converter.BeginEmbeddedContent(0, 50);
  // The arguments are log start, file position and length, so 40 becomes 9 + (40 - 30) = 19. The
  // gap is never announced: it follows from the jump from 9 to 30.
  converter.AdvanceNext(0, 0, 9);
  converter.AdvanceNext(9, 30, 21);
  struct TCase {
    int32_t Position;
    bool SkipDeleted;
    bool Converts;
    int32_t Log;
  };
  // In the gap, 10 and 20 land on log 9, where content resumes, unless deleted text is to be
  // skipped. 100 was appended but lies past the range, and 11 was never appended.
  const TCase cases[] = {{5, false, true, 5},    {5, true, true, 5},   {10, false, true, 9},
                         {20, false, true, 9},   {10, true, false, 0}, {40, false, true, 19},
                         {100, false, false, 0}, {11, false, false, 0}};
  for (const TCase& c : cases) {
    int32_t log = 0;
    EXPECT_EQ(converter.TryConvert(c.Position, c.SkipDeleted, log), c.Converts)
        << c.Position << " " << c.SkipDeleted;
    if (c.Converts)
      EXPECT_EQ(log, c.Log) << c.Position;
  }
  EXPECT_TRUE(converter.ContainsPosition(50));
  EXPECT_FALSE(converter.ContainsPosition(51));

  // Results are log positions: after 5, the next position on content is 40, at log 19. A result of
  // 0 stands for none found.
  EXPECT_EQ(converter.GetNextObtainablePosition(5), 19) << "10 and 20 lie on no content";
  EXPECT_EQ(converter.GetNextObtainablePosition(11), 5) << "not a position: from the first";
  EXPECT_EQ(converter.GetNextObtainablePosition(40), 0);
  EXPECT_EQ(converter.GetPrevObtainablePosition(40), 5);
  EXPECT_EQ(converter.GetPrevObtainablePosition(5), 0);
}

TEST(DocPositionConverterTest, NestedRangesMapTheirOwnPositionsAndRestoreTheOuterOne) {
  TdxPositionConverter converter;
  Fill(converter);
  converter.BeginEmbeddedContent(0, 50);
  converter.AdvanceNext(0, 0, 6);
  converter.BeginEmbeddedContent(100, 120); // a note story holding 100
  converter.AdvanceNext(0, 100, 3);
  int32_t log = -1;
  EXPECT_TRUE(converter.TryConvert(100, log));
  EXPECT_EQ(log, 0);
  EXPECT_FALSE(converter.TryConvert(5, log)) << "the outer range's position";
  converter.EndEmbeddedContent();
  EXPECT_TRUE(converter.TryConvert(5, log));
  EXPECT_EQ(log, 5);
  EXPECT_FALSE(converter.ContainsPosition(100));

  // An inner range hides the outer one even when it holds none of the positions itself.
  converter.BeginEmbeddedContent(60, 90); // no position of interest
  converter.AdvanceNext(0, 60, 30);
  EXPECT_FALSE(converter.TryConvert(40, log));
  EXPECT_EQ(converter.GetNextObtainablePosition(5), 0);
  converter.EndEmbeddedContent();
  converter.EndEmbeddedContent();
  EXPECT_FALSE(converter.TryConvert(5, log)) << "no current range";
  EXPECT_FALSE(converter.ContainsPosition(5));
}

TEST(DocPositionConverterTest, BreakDescriptorTablesWriteAndReadBack) {
  TdxBreakDescriptorTable table;
  table.AddEntry(0);
  table.AddEntry(12);
  table.Finish(30);
  const Bytes written = Written([&](BinaryWriter& AWriter) { table.Write(AWriter); });
  // Three positions of 4 bytes and three descriptors of 6 make 30 bytes. The 30 given to Finish is
  // the closing position, not this size.
  ASSERT_EQ(written.size(), 30u);
  EXPECT_EQ(written, (Bytes{0, 0, 0, 0, 12, 0, 0, 0, 30, 0,    0,    0, 0, 0, 0,
                            0, 0, 0, 1, 0,  0, 0, 0, 0,  0xFF, 0xFF, 0, 0, 0, 0}));

  // Two leading bytes put the table at offset 2, so a read that ignored the offset would fail.
  Bytes stream = {0xAA, 0xBB};
  stream.insert(stream.end(), written.begin(), written.end());
  MemoryStream input(stream);
  BinaryReader reader(input);
  auto read = TdxBreakDescriptorTable::FromStream(reader, 2, 30);
  EXPECT_EQ(read->CharacterPositions(), (std::vector<int32_t>{0, 12, 30}));
  ASSERT_EQ(read->BreakDescriptors().Count(), 2) << "all but the closing descriptor";
  EXPECT_EQ(read->BreakDescriptors()[0]->Index, 0);
  EXPECT_EQ(read->BreakDescriptors()[1]->Index, 1);
}

TEST(DocPositionConverterTest, BreakDescriptorTablesOutsideTheStreamAreEmpty) {
  const Bytes data(30, 0);
  struct TCase {
    int64_t Offset;
    int64_t Size;
  };
  // In order: no size, one byte too many, an end at 32, a negative offset, less than one position,
  // a start past the end, and a negative size.
  const TCase cases[] = {{0, 0}, {0, 31}, {2, 30}, {-4, 8}, {0, 3}, {40, 4}, {0, -10}};
  for (const TCase& c : cases) {
    MemoryStream input(data);
    BinaryReader reader(input);
    auto read = TdxBreakDescriptorTable::FromStream(reader, c.Offset, c.Size);
    EXPECT_TRUE(read->CharacterPositions().empty()) << c.Offset << " " << c.Size;
    EXPECT_EQ(read->BreakDescriptors().Count(), 0);
  }
}

} // namespace
} // namespace zendrel::test
