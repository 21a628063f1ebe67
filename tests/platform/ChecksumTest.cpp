#include "platform/io/Checksum.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/io/CheckSumStream.h"

namespace zendrel {
namespace {

TEST(Crc32Test, KnownCheckValues) {
  struct Case {
    std::string_view Bytes;
    uint32_t Expected;
  };
  const Case cases[] = {
      {"", 0u},
      {"123456789", 0xCBF43926u}, // the standard check value of the polynomial
      {"a", 0xE8B7BE43u},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(c.Bytes.data()), c.Bytes.size()), c.Expected)
        << c.Bytes;
}

// The stream's checksums follow the bytes in the order they passed, one for
// each direction: a rewritten byte counts twice.
TEST(Crc32Test, TheStreamChecksumsWhatPassesThrough) {
  MemoryStream target;
  TdxCrc32Stream stream(&target);
  EXPECT_EQ(stream.WriteCheckSum(), 0u);
  stream.Write("12345", 5);
  for (char c : std::string_view("6789"))
    stream.WriteByte(static_cast<uint8_t>(c));
  EXPECT_EQ(stream.WriteCheckSum(), 0xCBF43926u);
  EXPECT_EQ(stream.ReadCheckSum(), 0u);
  stream.Seek(0, SeekOrigin::Begin);
  char first[1];
  stream.Read(first, 1);
  EXPECT_EQ(stream.ReadCheckSum(), 0x83DCEFB7u); // the CRC-32 of "1"
  stream.ReadToEnd();
  EXPECT_EQ(stream.ReadCheckSum(), 0x83DCEFB7u);
  stream.Seek(0, SeekOrigin::Begin);
  stream.Write("1", 1);
  EXPECT_NE(stream.WriteCheckSum(), 0xCBF43926u);
  EXPECT_EQ(target.Size(), 9);
}

} // namespace
} // namespace zendrel
