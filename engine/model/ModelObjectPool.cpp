#include "engine/model/ModelObjectPool.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/core/BlockArray.h"

namespace zendrel {

namespace {

thread_local TdxModelObjectPool* GOpenPool = nullptr;

// Before every object of a small block or of its own heap allocation: the
// block it was carved from, or null. An object of a large block has none:
// the large blocks are aligned to their size and marked in GLargeBlocks, so
// the address alone names the block (a large text has millions of objects,
// three a line). Runs and paragraphs hold nothing aligned beyond a pointer,
// so the headers and the objects take eight-byte steps.
constexpr size_t HeaderSize = sizeof(void*);
static_assert(HeaderSize >= alignof(int64_t));
constexpr size_t BlockSize = size_t(64) << 10;
// Past this many small blocks a pool carves from large ones mapped from the
// system, their pages mapped a window at a time: a load of millions of
// objects then costs one call per 256 KiB instead of a page fault per 4 KiB
// (the faults were a third of a large text's load), while a short text
// still takes no more than a small block. A closed document gives the large
// blocks back to the system.
constexpr size_t SmallBlocks = 8;
constexpr size_t PrefaultWindow = size_t(256) << 10;
// An object larger than this gets a heap allocation of its own even with a
// pool open.
constexpr size_t LargestPooled = 4096;

size_t RoundedUp(size_t ASize) {
  return (ASize + HeaderSize - 1) & ~(HeaderSize - 1);
}

// One bit for each LargeBlockSize-aligned stretch of the lower 128 TiB of
// addresses (where the system maps unless asked otherwise): set while a
// pool's large block lies there. Eight MiB of zeros, of which only the
// pages of the words in use are ever written.
constexpr int AddressBits = 47;
constexpr int LargeBlockShift = 21;
static_assert(size_t(1) << LargeBlockShift == LargeBlockSize);
constexpr size_t LargeBlockSlots = size_t(1) << (AddressBits - LargeBlockShift);
std::atomic<uint64_t> GLargeBlocks[LargeBlockSlots / 64];

bool Markable(const void* ABlock) {
  return (reinterpret_cast<uintptr_t>(ABlock) >> AddressBits) == 0;
}

void MarkLargeBlock(const void* ABlock, bool AMarked) noexcept {
  const size_t slot = reinterpret_cast<uintptr_t>(ABlock) >> LargeBlockShift;
  const uint64_t bit = uint64_t(1) << (slot % 64);
  if (AMarked)
    GLargeBlocks[slot / 64].fetch_or(bit, std::memory_order_release);
  else
    GLargeBlocks[slot / 64].fetch_and(~bit, std::memory_order_release);
}

// The large block AObject was carved from, or null when it has a header.
void* LargeBlockOf(const void* AObject) noexcept {
  const auto address = reinterpret_cast<uintptr_t>(AObject);
  if ((address >> AddressBits) != 0)
    return nullptr;
  const size_t slot = address >> LargeBlockShift;
  const bool marked = (GLargeBlocks[slot / 64].load(std::memory_order_acquire) >> (slot % 64)) & 1u;
  return marked ? reinterpret_cast<void*>(address & ~(uintptr_t(LargeBlockSize) - 1)) : nullptr;
}

} // namespace

struct TdxModelObjectPool::TBlock {
  // The objects still alive, plus Bias while the pool carves from the
  // block: a block is not freed before the pool leaves it, whatever is
  // deleted meanwhile, and the pool counts what it carved only then.
  static constexpr int64_t Bias = int64_t(1) << 62;
  std::atomic<int64_t> Alive{Bias};
  // The blocks the pool started before this one: past the first few, they
  // are large.
  size_t Ordinal;
  bool Large;

  TBlock(size_t AOrdinal, bool ALarge) : Ordinal(AOrdinal), Large(ALarge) {}

  void Release(int64_t ACount) noexcept {
    if (Alive.fetch_sub(ACount, std::memory_order_acq_rel) == ACount) {
      const bool large = Large;
      this->~TBlock();
      if (large) {
        MarkLargeBlock(this, false);
        RemoveLeakScanRoot(this, LargeBlockSize);
        FreeLargeBlock(this, false);
      } else
        ::operator delete(this);
    }
  }
};

TdxModelObjectPool::TdxModelObjectPool() : FOuter(GOpenPool) {
  GOpenPool = this;
}

TdxModelObjectPool::~TdxModelObjectPool() {
  LeaveBlock();
  GOpenPool = FOuter;
}

void TdxModelObjectPool::StartBlock() {
  // A large block is carved a window at a time, each window's pages mapped
  // in one call as the carving reaches it: a short text maps no more than
  // a window it does not fill.
  if (FBlock && FBlock->Large) {
    char* const blockEnd = reinterpret_cast<char*>(FBlock) + LargeBlockSize;
    if (static_cast<size_t>(blockEnd - FNext) >= HeaderSize + LargestPooled) {
      char* const windowEnd = FEnd + std::min(PrefaultWindow, static_cast<size_t>(blockEnd - FEnd));
      PrefaultPages(FEnd, static_cast<size_t>(windowEnd - FEnd));
      FEnd = windowEnd;
      return;
    }
  }
  const size_t ordinal = FBlock ? FBlock->Ordinal + 1 : 0;
  LeaveBlock();
  bool large = ordinal >= SmallBlocks;
  void* storage = large ? AllocateLargeBlock(false) : ::operator new(BlockSize);
  // A block the address marks cannot name is not used as a large one.
  if (large && !Markable(storage)) {
    FreeLargeBlock(storage, false);
    large = false;
    storage = ::operator new(BlockSize);
  }
  // The objects carved from a mapped block hold the only pointers to heap
  // blocks of their own (a run's formatting, a paragraph's tabs).
  if (large) {
    AddLeakScanRoot(storage, LargeBlockSize);
    MarkLargeBlock(storage, true);
  }
  FBlock = new (storage) TBlock(ordinal, large);
  FNext = static_cast<char*>(storage) + RoundedUp(sizeof(TBlock));
  FEnd = static_cast<char*>(storage) + (large ? PrefaultWindow : BlockSize);
  if (large)
    PrefaultPages(storage, PrefaultWindow);
  FCarved = 0;
}

void TdxModelObjectPool::LeaveBlock() noexcept {
  if (!FBlock)
    return;
  // The objects carved stay counted; the pool's own hold goes.
  FBlock->Release(TBlock::Bias - static_cast<int64_t>(FCarved));
  FBlock = nullptr;
  FNext = FEnd = nullptr;
}

void* TdxModelObjectPool::Allocate(size_t ASize) {
  const size_t need = HeaderSize + RoundedUp(ASize);
  TdxModelObjectPool* pool = GOpenPool;
  char* at;
  TBlock* block = nullptr;
  if (pool && need <= LargestPooled) {
    // Room for the header, also when the block is large: the next block
    // may not be.
    if (static_cast<size_t>(pool->FEnd - pool->FNext) < need)
      pool->StartBlock();
    ++pool->FCarved;
    block = pool->FBlock;
    if (block->Large) {
      at = pool->FNext;
      pool->FNext += need - HeaderSize;
      return at;
    }
    at = pool->FNext;
    pool->FNext += need;
  } else
    at = static_cast<char*>(::operator new(need));
  *reinterpret_cast<TBlock**>(at) = block;
  return at + HeaderSize;
}

void TdxModelObjectPool::Free(void* AObject) noexcept {
  if (!AObject)
    return;
  if (void* large = LargeBlockOf(AObject)) {
    static_cast<TBlock*>(large)->Release(1);
    return;
  }
  char* at = static_cast<char*>(AObject) - HeaderSize;
  if (TBlock* block = *reinterpret_cast<TBlock**>(at))
    block->Release(1);
  else
    ::operator delete(at);
}

} // namespace zendrel
