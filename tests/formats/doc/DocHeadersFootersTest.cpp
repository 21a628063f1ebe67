/*
 * Checks the two halves of header and footer reading: the table of story positions, walked one
 * story at a time, and the lookup that turns a section number and header or footer kind into a
 * story. Position tables are built as raw bytes and read through one helper. Stories are told
 * apart by pointer, so their content plays no part.
 */
#include <gtest/gtest.h>

#include "formats/doc/DocHeadersFooters.h"
#include "tests/formats/doc/DocTestSupport.h"

namespace zendrel::test {
namespace {

std::unique_ptr<TdxDocHeadersFootersPositions> Read(const Bytes& AData, int64_t AOffset,
                                                    int64_t ASize) {
  MemoryStream stream(AData);
  BinaryReader reader(stream);
  return TdxDocHeadersFootersPositions::FromStream(reader, AOffset, ASize);
}

TEST(DocHeadersFootersTest, TheStoryTableWalksItsSubStories) {
  Bytes data;
  // Little-endian 32-bit positions 0, 3, ... 21; the largest still fits the low byte.
  for (int32_t i = 0; i < 8; ++i)
    data.insert(data.end(), {static_cast<uint8_t>(i * 3), 0, 0, 0});
  auto positions = Read(data, 0, 32);
  EXPECT_FALSE(positions->IsEmpty());
  EXPECT_EQ(positions->GetNextStoryPosition(), 3);
  // Six advances go from entry 0 to entry 6, whose next position is entry 7, 21.
  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_FALSE(positions->IsLastHeaderFooter()) << i;
    positions->AdvanceNext();
  }
  EXPECT_TRUE(positions->IsLastHeaderFooter()) << "the seventh of 8 positions";
  EXPECT_EQ(positions->GetNextStoryPosition(), 21);
  positions->AdvanceNext();
  EXPECT_EQ(positions->GetNextStoryPosition(), 0) << "past the table";
  EXPECT_EQ(Written([&](BinaryWriter& AWriter) { positions->Write(AWriter); }), data);

  EXPECT_TRUE(Read({1, 0, 0, 0, 2, 0, 0, 0}, 0, 8)->IsLastHeaderFooter());
  struct TCase {
    int64_t Offset;
    int64_t Size;
  };
  // Too short for one entry, empty, ending at 36 of 32 bytes, then negative offset and size: each
  // gives an empty table, not an exception.
  for (const TCase c : {TCase{0, 3}, TCase{0, 0}, TCase{4, 32}, TCase{-4, 8}, TCase{0, -8}})
    EXPECT_TRUE(Read(data, c.Offset, c.Size)->IsEmpty()) << c.Offset << " " << c.Size;
}

TEST(DocHeadersFootersTest, SectionsFindTheirSixStories) {
  TdxDocHeadersFooters headersFooters;
  EXPECT_EQ(headersFooters.ActiveCollection(), nullptr);
  std::vector<TdxDocObjectCollection*> stories;
  // Stories 0 to 5 precede the sections; section n starts at 6 + 6n, so index 12 is section 1's
  // even header and its last story.
  for (int32_t i = 0; i < 7 + 6; ++i)
    stories.push_back(
        headersFooters.HeadersFooters().Add(std::make_unique<TdxDocObjectCollection>()));
  EXPECT_EQ(headersFooters.ActiveCollection(), stories.back());
  EXPECT_EQ(headersFooters.GetEvenPageHeaderObjects(0), stories[6]);
  EXPECT_EQ(headersFooters.GetOddPageHeaderObjects(0), stories[7]);
  EXPECT_EQ(headersFooters.GetEvenPageFooterObjects(0), stories[8]);
  EXPECT_EQ(headersFooters.GetOddPageFooterObjects(0), stories[9]);
  EXPECT_EQ(headersFooters.GetFirstPageHeaderObjects(0), stories[10]);
  EXPECT_EQ(headersFooters.GetFirstPageFooterObjects(0), stories[11]);
  EXPECT_EQ(headersFooters.GetEvenPageHeaderObjects(1), stories[12]);
  EXPECT_EQ(headersFooters.GetOddPageHeaderObjects(1), nullptr) << "not imported";
  EXPECT_EQ(headersFooters.GetOddPageHeaderObjects(0x7FFFFFFF), nullptr);
  // Plain arithmetic would give 6 - 6 + 1 = 1, an existing story, so a negative section needs its
  // own check.
  EXPECT_EQ(headersFooters.GetOddPageHeaderObjects(-1), nullptr);
}

} // namespace
} // namespace zendrel::test
