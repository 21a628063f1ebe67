#include "platform/core/SlotPool.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZENDREL_SLOT_POISONING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENDREL_SLOT_POISONING 1
#endif
#endif
#ifdef ZENDREL_SLOT_POISONING
#include <sanitizer/asan_interface.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/core/BlockArray.h"

namespace zendrel {

namespace {

constexpr size_t LargestSlot = 4096;

// A freed slot is marked unusable in the sanitized builds, so that a use
// after free is still reported as one; its link to the next free slot is
// written before and read after.
void MarkFree(void* ASlot, size_t ASize) noexcept {
#ifdef ZENDREL_SLOT_POISONING
  ASAN_POISON_MEMORY_REGION(ASlot, ASize);
#else
  (void)ASlot;
  (void)ASize;
#endif
}

void MarkInUse(void* ASlot, size_t ASize) noexcept {
#ifdef ZENDREL_SLOT_POISONING
  ASAN_UNPOISON_MEMORY_REGION(ASlot, ASize);
#else
  (void)ASlot;
  (void)ASize;
#endif
}

} // namespace

struct SlotPool::TBlock {
  SlotPool* Pool;
  TBlock* Prev = nullptr;
  TBlock* Next = nullptr;
  bool IsOpen = false;
  // Freed slots, each holding the next one's address in its first bytes.
  void* FreeSlots = nullptr;
  // The room never carved yet. Its pages are not mapped ahead: a block is
  // mostly one kept from an earlier user, its pages mapped already, where
  // asking again costs a walk of the page tables.
  char* Fresh;
  size_t Live = 0;

  explicit TBlock(SlotPool* APool) : Pool(APool) {
    Fresh = reinterpret_cast<char*>(this) + ((sizeof(TBlock) + 63) & ~size_t(63));
  }
  char* End() { return reinterpret_cast<char*>(this) + LargeBlockSize; }
  bool HasRoom(size_t ASlotSize) {
    return FreeSlots || static_cast<size_t>(End() - Fresh) >= ASlotSize;
  }
};

SlotPool::SlotPool(size_t ASlotSize)
    : FSlotSize((std::max<size_t>(ASlotSize, 8) + 7) & ~size_t(7)) {
  if (FSlotSize > LargestSlot)
    throw std::invalid_argument("a slot pool's slots are at most a few kilobytes");
}

SlotPool::~SlotPool() {
  // With every slot freed, only the kept empty block is left.
  if (FEmpty) {
    Close(FEmpty);
    RemoveLeakScanRoot(FEmpty, LargeBlockSize);
    MarkInUse(FEmpty, LargeBlockSize);
    FEmpty->~TBlock();
    FreeLargeBlock(FEmpty);
  }
}

size_t SlotPool::BlockCount() const {
  std::lock_guard<std::mutex> guard(FLock);
  return FBlocks;
}

SlotPool::TBlock* SlotPool::StartBlock() {
  void* storage = AllocateLargeBlock(false);
  // The objects in the slots may hold the only pointers to heap blocks.
  AddLeakScanRoot(storage, LargeBlockSize);
  auto* block = new (storage) TBlock(this);
  MarkFree(block->Fresh, static_cast<size_t>(block->End() - block->Fresh));
  ++FBlocks;
  Open(block);
  return block;
}

void SlotPool::Open(TBlock* ABlock) noexcept {
  if (ABlock->IsOpen)
    return;
  ABlock->IsOpen = true;
  ABlock->Prev = nullptr;
  ABlock->Next = FOpen;
  if (FOpen)
    FOpen->Prev = ABlock;
  FOpen = ABlock;
}

void SlotPool::Close(TBlock* ABlock) noexcept {
  if (!ABlock->IsOpen)
    return;
  ABlock->IsOpen = false;
  if (ABlock->Prev)
    ABlock->Prev->Next = ABlock->Next;
  else
    FOpen = ABlock->Next;
  if (ABlock->Next)
    ABlock->Next->Prev = ABlock->Prev;
  ABlock->Prev = ABlock->Next = nullptr;
}

void* SlotPool::Allocate() {
  std::lock_guard<std::mutex> guard(FLock);
  TBlock* block = FOpen ? FOpen : StartBlock();
  void* slot;
  if (block->FreeSlots) {
    slot = block->FreeSlots;
    MarkInUse(slot, FSlotSize);
    std::memcpy(&block->FreeSlots, slot, sizeof(void*));
  } else {
    slot = block->Fresh;
    block->Fresh += FSlotSize;
    MarkInUse(slot, FSlotSize);
  }
  if (block->Live++ == 0 && block == FEmpty)
    FEmpty = nullptr;
  if (!block->HasRoom(FSlotSize))
    Close(block);
  return slot;
}

void SlotPool::Free(void* ASlot) noexcept {
  if (!ASlot)
    return;
  // Blocks are aligned to their size.
  auto* block = reinterpret_cast<TBlock*>(reinterpret_cast<uintptr_t>(ASlot) &
                                          ~(uintptr_t(LargeBlockSize) - 1));
  block->Pool->Release(block, ASlot);
}

void SlotPool::Release(TBlock* ABlock, void* ASlot) noexcept {
  std::lock_guard<std::mutex> guard(FLock);
#ifdef ZENDREL_SLOT_POISONING
  // A freed object's pointers no longer keep their heap blocks alive for
  // the leak checker, which scans the whole block.
  std::memset(ASlot, 0, FSlotSize);
#endif
  std::memcpy(ASlot, &ABlock->FreeSlots, sizeof(void*));
  ABlock->FreeSlots = ASlot;
  MarkFree(ASlot, FSlotSize);
  Open(ABlock);
  if (--ABlock->Live > 0)
    return;
  // One empty block stays for the next slots; a second goes.
  TBlock* gone = ABlock;
  if (!FEmpty) {
    FEmpty = ABlock;
    return;
  }
  Close(gone);
  --FBlocks;
  RemoveLeakScanRoot(gone, LargeBlockSize);
  MarkInUse(gone, LargeBlockSize);
  gone->~TBlock();
  FreeLargeBlock(gone);
}

} // namespace zendrel
