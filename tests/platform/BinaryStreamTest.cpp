// Little-endian records over streams: values round trip, short reads raise
// and skipped bytes are zeros.
#include <gtest/gtest.h>

#include "platform/core/CoreExceptions.h"
#include "platform/io/BinaryStream.h"
#include "platform/io/Stream.h"

namespace zendrel::test {
namespace {

TEST(BinaryStreamTest, ValuesAreLittleEndianAndSkipsAreZeros) {
  MemoryStream stream;
  BinaryWriter writer(stream);
  writer.WriteUInt16(0x0102);
  writer.WriteUInt32(0x03040506);
  writer.Skip(3);
  writer.WriteUInt64(0x0708090A0B0C0D0Eull);
  // In two's complement -2 is 0xFFFFFFFE, so the low byte FE comes first and three FF follow.
  writer.WriteInt32(-2);
  EXPECT_EQ(stream.Data(),
            (std::vector<uint8_t>{0x02, 0x01, 0x06, 0x05, 0x04, 0x03, 0,    0,    0,    0x0E, 0x0D,
                                  0x0C, 0x0B, 0x0A, 0x09, 0x08, 0x07, 0xFE, 0xFF, 0xFF, 0xFF}));
  // The reader starts at the stream's own position, which the writes have moved to the end.
  stream.SetPosition(0);
  BinaryReader reader(stream);
  EXPECT_EQ(reader.ReadUInt16(), 0x0102);
  EXPECT_EQ(reader.ReadUInt32(), 0x03040506u);
  reader.Skip(3);
  EXPECT_EQ(reader.ReadUInt64(), 0x0708090A0B0C0D0Eull);
  EXPECT_EQ(reader.ReadInt32(), -2);
}

TEST(BinaryStreamTest, ReadsPastTheEndRaise) {
  MemoryStream stream(std::vector<uint8_t>{1, 2, 3});
  BinaryReader reader(stream);
  EXPECT_THROW(reader.ReadUInt32(), EReadError);
  // The position is set again because the test does not rely on where the failed read left it. The
  // next two failures must consume nothing, as ReadBytes(3) still has to return all three bytes
  // afterwards.
  stream.SetPosition(0);
  EXPECT_THROW(reader.ReadBytes(4), EReadError);
  EXPECT_THROW(reader.Skip(4), EReadError);
  EXPECT_EQ(reader.ReadBytes(3), (std::vector<uint8_t>{1, 2, 3}));
}

} // namespace
} // namespace zendrel::test
