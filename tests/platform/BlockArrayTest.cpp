#include "platform/core/BlockArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace zendrel {
namespace {

// Every way of backing a large block gives aligned, writable memory, and
// the bytes in use count it from its handing out to its freeing, kept or
// not: a pool that lost a block would show here, as the leak check does not
// see mapped memory.
TEST(LargeBlockTest, EveryBackingGivesAlignedWritableMemoryCountedWhileInUse) {
  for (const bool huge : {false, true})
    for (const bool keep : {true, false}) {
      const int64_t before = LargeBlockBytesInUse();
      auto* block = static_cast<unsigned char*>(AllocateLargeBlock(huge));
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % LargeBlockSize, 0u);
      EXPECT_EQ(LargeBlockBytesInUse(), before + static_cast<int64_t>(LargeBlockSize));
      std::memset(block, 0x5A, LargeBlockSize);
      EXPECT_EQ(block[LargeBlockSize - 1], 0x5A);
      FreeLargeBlock(block, keep);
      EXPECT_EQ(LargeBlockBytesInUse(), before) << huge << keep;
    }
}

// Mapping pages ahead changes no byte, in the range or beside it, whatever
// the range's alignment: it only saves the faults of the first touches.
TEST(LargeBlockTest, PrefaultingPagesKeepsEveryByte) {
  std::vector<unsigned char> bytes(5 * 4096 + 123);
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<unsigned char>(i * 7 + 3);
  const std::vector<unsigned char> expected = bytes;
  for (const auto& [from, size] : std::vector<std::pair<size_t, size_t>>{
           {0, bytes.size()}, {1, 3 * 4096}, {4095, 4098}, {100, 10}, {0, 0}}) {
    PrefaultPages(bytes.data() + from, size);
    EXPECT_EQ(bytes, expected) << from << " " << size;
  }
}

} // namespace
} // namespace zendrel
