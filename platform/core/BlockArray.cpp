#include "platform/core/BlockArray.h"

#include <sys/mman.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZENDREL_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define ZENDREL_LEAK_CHECKER 1
#endif
#endif
#ifdef ZENDREL_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include "platform/core/MemoryLimit.h"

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

std::atomic<int64_t> GLargeBlockBytes{0};

} // namespace

// A block is mapped with room to spare and trimmed to an aligned range, so
// that the system can back it with one huge page.
void* AllocateLargeBlock(bool AHugePages) {
  void* block = TakeFromPool();
  if (!block) {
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
    block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    if (AHugePages)
      madvise(block, LargeBlockSize, MADV_HUGEPAGE);
#endif
  }
  GLargeBlockBytes.fetch_add(static_cast<int64_t>(LargeBlockSize), std::memory_order_relaxed);
  return block;
}

void FreeLargeBlock(void* ABlock, bool AKeep) noexcept {
  if (!ABlock)
    return;
  GLargeBlockBytes.fetch_sub(static_cast<int64_t>(LargeBlockSize), std::memory_order_relaxed);
  try {
    if (AKeep && PutIntoPool(ABlock))
      return;
  } catch (...) {
    // No room to keep it: it goes back to the system.
  }
  munmap(ABlock, LargeBlockSize);
}

int64_t LargeBlockBytesInUse() {
  return GLargeBlockBytes.load(std::memory_order_relaxed);
}

void PrefaultPages(const void* AData, size_t ASize) noexcept {
#ifdef MADV_POPULATE_WRITE
  // The pages wholly inside the range; the two it may share with its
  // neighbours fault in as they would have. A system without the call
  // answers an error, and the pages fault in on touch.
  static const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = (reinterpret_cast<uintptr_t>(AData) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<uintptr_t>(AData) + ASize) & ~(page - 1);
  if (end > start)
    madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
  (void)AData;
  (void)ASize;
#endif
}

void AddLeakScanRoot(const void* ABlock, size_t ASize) noexcept {
#ifdef ZENDREL_LEAK_CHECKER
  __lsan_register_root_region(ABlock, ASize);
#else
  (void)ABlock;
  (void)ASize;
#endif
}

void RemoveLeakScanRoot(const void* ABlock, size_t ASize) noexcept {
#ifdef ZENDREL_LEAK_CHECKER
  __lsan_unregister_root_region(ABlock, ASize);
#else
  (void)ABlock;
  (void)ASize;
#endif
}

} // namespace zendrel
