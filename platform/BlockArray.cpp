#include "platform/BlockArray.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include "platform/MemoryLimit.h"

namespace zendrel {

namespace {

// The blocks freed tables leave are kept for the next tables, up to a
// sixteenth of the memory a load may use: reading a table again then
// touches no fresh memory, which costs a page fault per page.
std::mutex& PoolLock() {
  static std::mutex lock;
  return lock;
}

std::vector<void*>& Pool() {
  static auto* pool = new std::vector<void*>();
  return *pool;
}

void* TakeFromPool() {
  std::lock_guard<std::mutex> guard(PoolLock());
  if (Pool().empty())
    return nullptr;
  void* block = Pool().back();
  Pool().pop_back();
  return block;
}

bool PutIntoPool(void* ABlock) {
  const auto capacity = static_cast<size_t>(MemoryLimit() / 16) / LargeBlockSize;
  std::lock_guard<std::mutex> guard(PoolLock());
  if (Pool().size() >= capacity)
    return false;
  Pool().push_back(ABlock);
  return true;
}

} // namespace

// A block is mapped with room to spare and trimmed to an aligned range, so
// that the system can back it with one huge page.
void* AllocateLargeBlock(bool AHugePages) {
  if (void* block = TakeFromPool())
    return block;
  const size_t mapped = 2 * LargeBlockSize;
  void* area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED)
    throw std::bad_alloc();
  const auto start = reinterpret_cast<uintptr_t>(area);
  const uintptr_t aligned = (start + LargeBlockSize - 1) & ~(uintptr_t(LargeBlockSize) - 1);
  if (aligned > start)
    munmap(area, aligned - start);
  if (const uintptr_t tail = start + mapped - (aligned + LargeBlockSize); tail > 0)
    munmap(reinterpret_cast<void*>(aligned + LargeBlockSize), tail);
  void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
  if (AHugePages)
    madvise(block, LargeBlockSize, MADV_HUGEPAGE);
#endif
  return block;
}

void FreeLargeBlock(void* ABlock) noexcept {
  if (!ABlock)
    return;
  try {
    if (PutIntoPool(ABlock))
      return;
  } catch (...) {
    // No room to keep it: it goes back to the system.
  }
  munmap(ABlock, LargeBlockSize);
}

} // namespace zendrel
