#include "platform/BlockArray.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace zendrel {

// A block is mapped with room to spare and trimmed to an aligned range, so
// that the system can back it with one huge page.
void* AllocateLargeBlock(bool AHugePages) {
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
  if (ABlock)
    munmap(ABlock, LargeBlockSize);
}

} // namespace zendrel
