#include "platform/core/SlotPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/BlockArray.h"
#include "tests/support/ReleaseOrders.h"

namespace zendrel {
namespace {

constexpr size_t SlotBytes = 136;
// Enough slots for three blocks and a part of a fourth.
constexpr size_t ManySlots = 3 * (LargeBlockSize / SlotBytes) + 1000;

void Fill(void* ASlot, size_t ASize, uint32_t ATag) {
  auto* bytes = static_cast<unsigned char*>(ASlot);
  for (size_t i = 0; i < ASize; ++i)
    bytes[i] = static_cast<unsigned char>(ATag * 31 + i);
}

bool Holds(const void* ASlot, size_t ASize, uint32_t ATag) {
  const auto* bytes = static_cast<const unsigned char*>(ASlot);
  for (size_t i = 0; i < ASize; ++i)
    if (bytes[i] != static_cast<unsigned char>(ATag * 31 + i))
      return false;
  return true;
}

// Whatever order a burst of slots spread over several blocks is released
// in, a slot still in use keeps every byte, no two slots in use overlap,
// slots freed are handed out again, and once all are free the pool keeps a
// single block, the others going back with the large blocks' count.
TEST(SlotPoolTest, SlotsKeepTheirBytesAndEmptyBlocksGoWhateverTheReleaseOrder) {
  for (const test::TReleaseOrder order : test::AllReleaseOrders) {
    SCOPED_TRACE(test::ReleaseOrderName(order));
    const int64_t before = LargeBlockBytesInUse();
    {
      SlotPool pool(SlotBytes);
      EXPECT_EQ(pool.SlotSize(), SlotBytes);
      std::vector<void*> slots(ManySlots);
      for (size_t i = 0; i < ManySlots; ++i) {
        slots[i] = pool.Allocate();
        ASSERT_EQ(reinterpret_cast<uintptr_t>(slots[i]) % 8, 0u);
        Fill(slots[i], SlotBytes, static_cast<uint32_t>(i));
      }
      EXPECT_EQ(pool.BlockCount(), 4u);
      const std::vector<size_t> releases = test::ReleaseOrder(order, ManySlots);
      // The first half goes; its slots come back as new ones.
      for (size_t k = 0; k < ManySlots / 2; ++k) {
        SlotPool::Free(slots[releases[k]]);
        slots[releases[k]] = nullptr;
      }
      for (size_t k = 0; k < ManySlots / 4; ++k) {
        void* slot = pool.Allocate();
        Fill(slot, SlotBytes, static_cast<uint32_t>(releases[k]));
        slots[releases[k]] = slot;
      }
      EXPECT_LE(pool.BlockCount(), 4u) << "freed slots are reused before fresh room";
      std::map<uintptr_t, size_t> live;
      for (size_t i = 0; i < ManySlots; ++i)
        if (slots[i]) {
          EXPECT_TRUE(Holds(slots[i], SlotBytes, static_cast<uint32_t>(i))) << i;
          live[reinterpret_cast<uintptr_t>(slots[i])] = i;
        }
      uintptr_t end = 0;
      for (const auto& [at, index] : live) {
        EXPECT_GE(at, end) << "slot " << index << " overlaps the one before it";
        end = at + SlotBytes;
      }
      for (void* slot : slots)
        SlotPool::Free(slot);
      EXPECT_EQ(pool.BlockCount(), 1u);
      EXPECT_EQ(LargeBlockBytesInUse(), before + static_cast<int64_t>(LargeBlockSize));
    }
    EXPECT_EQ(LargeBlockBytesInUse(), before);
  }
}

// A pool of any slot size hands out slots of that size rounded up to eight,
// apart from each other, the slot freed last first again; freeing null does
// nothing; a size beyond what a pool carves is refused.
TEST(SlotPoolTest, SlotSizesAreRoundedAndBounded) {
  for (const auto& [asked, slot] : std::vector<std::pair<size_t, size_t>>{
           {1, 8}, {8, 8}, {9, 16}, {136, 136}, {137, 144}, {4096, 4096}}) {
    SlotPool pool(asked);
    EXPECT_EQ(pool.SlotSize(), slot) << asked;
    void* first = pool.Allocate();
    void* second = pool.Allocate();
    const auto distance = static_cast<size_t>(
        std::abs(reinterpret_cast<intptr_t>(second) - reinterpret_cast<intptr_t>(first)));
    EXPECT_GE(distance, slot) << asked;
    std::memset(first, 0xA5, asked);
    std::memset(second, 0x5A, asked);
    EXPECT_EQ(static_cast<unsigned char*>(first)[asked - 1], 0xA5);
    SlotPool::Free(first);
    EXPECT_EQ(pool.Allocate(), first) << asked;
    SlotPool::Free(first);
    SlotPool::Free(second);
    SlotPool::Free(nullptr);
  }
  EXPECT_THROW(SlotPool(4097), std::invalid_argument);
}

// Threads that allocate and free from one pool, each freeing some of the
// other's slots, never get a slot another holds (under `make tsan` too).
TEST(SlotPoolTest, ThreadsAllocatingAndFreeingFromOnePoolKeepEachOthersSlots) {
  SlotPool pool(SlotBytes);
  constexpr size_t PerThread = 20000;
  std::vector<void*> handedOver[2];
  bool intact[2] = {true, true};
  auto work = [&](int AThread) {
    std::vector<void*> mine;
    for (size_t i = 0; i < PerThread; ++i) {
      void* slot = pool.Allocate();
      Fill(slot, SlotBytes, static_cast<uint32_t>(AThread * PerThread + i));
      mine.push_back(slot);
      if (i % 3 == 2) {
        SlotPool::Free(mine[i - 1]);
        mine[i - 1] = nullptr;
      }
    }
    for (size_t i = 0; i < PerThread; ++i)
      if (mine[i] && !Holds(mine[i], SlotBytes, static_cast<uint32_t>(AThread * PerThread + i)))
        intact[AThread] = false;
    for (void* slot : mine)
      if (slot)
        handedOver[AThread].push_back(slot);
  };
  std::thread first(work, 0);
  std::thread second(work, 1);
  first.join();
  second.join();
  EXPECT_TRUE(intact[0]);
  EXPECT_TRUE(intact[1]);
  // Each thread's slots freed by the other.
  std::thread freeFirst([&] {
    for (void* slot : handedOver[1])
      SlotPool::Free(slot);
  });
  std::thread freeSecond([&] {
    for (void* slot : handedOver[0])
      SlotPool::Free(slot);
  });
  freeFirst.join();
  freeSecond.join();
  EXPECT_EQ(pool.BlockCount(), 1u);
}

} // namespace
} // namespace zendrel
