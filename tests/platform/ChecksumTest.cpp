#include "platform/Checksum.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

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

} // namespace
} // namespace zendrel
