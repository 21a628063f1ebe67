#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "engine/layout/BoxStorage.h"

namespace zendrel::test {
namespace {

// A freed box's room serves the next box of its size, sizes never share
// room, and what is larger than the pooled sizes takes no room of a block.
TEST(BoxStorageTest, ReusesRoomPerSizeAndLeavesLargeObjectsToTheHeap) {
  TdxBoxStorage storage;
  void* text = storage.Allocate(64);
  void* space = storage.Allocate(56);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(text) % 8, 0u);
  EXPECT_EQ(static_cast<char*>(space) - static_cast<char*>(text), 64) << "no header between";
  const size_t reserved = storage.ReservedBytes();
  EXPECT_EQ(reserved, TdxBoxStorage::BlockSize);

  storage.Free(text, 64);
  EXPECT_NE(storage.Allocate(56), text) << "a 64-byte room does not serve 56 bytes";
  EXPECT_EQ(storage.Allocate(60), text) << "60 bytes round up to the freed 64";

  void* large = storage.Allocate(TdxBoxStorage::MaxPooledSize + 1);
  std::memset(large, 0xAB, TdxBoxStorage::MaxPooledSize + 1);
  storage.Free(large, TdxBoxStorage::MaxPooledSize + 1);
  storage.Free(nullptr, 64);
  EXPECT_EQ(storage.ReservedBytes(), reserved);
}

// Boxes made on the layout worker are freed on the UI thread and the other
// way round: rooms handed out at the same time never overlap, and what the
// threads free is handed out again instead of new blocks.
TEST(BoxStorageTest, ThreadsShareTheRoomsWithoutOverlap) {
  TdxBoxStorage storage;
  constexpr int32_t Count = 20000;
  auto work = [&storage](std::vector<void*>& AMade) {
    for (int32_t i = 0; i < Count; ++i) {
      const size_t size = 8 * static_cast<size_t>(1 + i % 16);
      void* room = storage.Allocate(size);
      std::memset(room, i & 0xFF, size);
      AMade.push_back(room);
    }
  };
  std::vector<void*> first;
  std::vector<void*> second;
  std::thread other([&] { work(second); });
  work(first);
  other.join();
  std::set<void*> distinct(first.begin(), first.end());
  distinct.insert(second.begin(), second.end());
  EXPECT_EQ(distinct.size(), 2u * Count);

  const size_t reserved = storage.ReservedBytes();
  std::thread freeing([&] {
    for (int32_t i = 0; i < Count; ++i)
      storage.Free(first[static_cast<size_t>(i)], 8 * static_cast<size_t>(1 + i % 16));
  });
  freeing.join();
  std::vector<void*> again;
  work(again);
  EXPECT_EQ(storage.ReservedBytes(), reserved) << "the freed rooms served again";
  for (int32_t i = 0; i < Count; ++i) {
    const size_t size = 8 * static_cast<size_t>(1 + i % 16);
    storage.Free(again[static_cast<size_t>(i)], size);
    storage.Free(second[static_cast<size_t>(i)], size);
  }
}

} // namespace
} // namespace zendrel::test
