// Objects of one size that come and go by the hundred thousand (the document
// API's positions) carved from large blocks in slots of that size. From a
// heap allocation each, a burst of them faulted fresh pages in, the heap
// gave the pages back when the burst was released, and the next burst paid
// the faults again: past a few megabytes a burst grew faster than its
// count. Here a freed slot is reused before fresh room, a block that
// empties stays with the pool while it is the only empty one, and further
// empty blocks go to the large blocks kept for the next user, their pages
// still mapped. Any thread may allocate and free.
#pragma once

#include <cstddef>
#include <mutex>

namespace zendrel {

class SlotPool {
public:
  // Slots of ASlotSize bytes rounded up to eight, aligned to eight; a size
  // above a few kilobytes raises std::invalid_argument.
  explicit SlotPool(size_t ASlotSize);
  // Every slot must have been freed.
  ~SlotPool();
  SlotPool(const SlotPool&) = delete;
  SlotPool& operator=(const SlotPool&) = delete;

  size_t SlotSize() const { return FSlotSize; }
  // A slot; std::bad_alloc when there is no memory.
  void* Allocate();
  // A slot of any pool goes back to the pool it came from.
  static void Free(void* ASlot) noexcept;

  // The blocks the pool holds, empty ones included.
  size_t BlockCount() const;

private:
  struct TBlock;
  TBlock* StartBlock();
  // Links or unlinks a block in the list of blocks with free slots.
  void Open(TBlock* ABlock) noexcept;
  void Close(TBlock* ABlock) noexcept;
  void Release(TBlock* ABlock, void* ASlot) noexcept;

  size_t FSlotSize;
  mutable std::mutex FLock;
  // The blocks with a free slot, the one allocated from first at the head.
  TBlock* FOpen = nullptr;
  size_t FBlocks = 0;
  // The block that emptied last and is kept, or null.
  TBlock* FEmpty = nullptr;
};

} // namespace zendrel
