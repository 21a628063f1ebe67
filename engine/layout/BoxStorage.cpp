/*
 * Pools memory for small layout objects in free lists, one per rounded size, shared by all threads
 * under a spin lock. A request takes a freed item of its size first, then cuts from the current
 * block, and gets a new block when that runs short; larger requests go to the heap.
 */
#include "engine/layout/BoxStorage.h"

#include <new>

namespace zendrel {

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Under a sanitizer every object gets its own heap allocation, since reused pool memory would hide
// stale accesses from it.
constexpr bool ObjectsOnHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool ObjectsOnHeap = true;
#else
constexpr bool ObjectsOnHeap = false;
#endif
#else
constexpr bool ObjectsOnHeap = false;
#endif

} // namespace

void* TdxBoxStorage::AllocateObject(size_t ASize) {
  if constexpr (ObjectsOnHeap)
    return ::operator new(ASize);
  else
    return Instance().Allocate(ASize);
}

void TdxBoxStorage::FreeObject(void* AObject, size_t ASize) noexcept {
  if constexpr (ObjectsOnHeap)
    ::operator delete(AObject);
  else
    Instance().Free(AObject, ASize);
}

TdxBoxStorage::~TdxBoxStorage() {
  for (char* block : FBlocks)
    ::operator delete(block);
}

TdxBoxStorage& TdxBoxStorage::Instance() {
  // Never deleted, so objects freed during static destruction still find their storage.
  static TdxBoxStorage* storage = new TdxBoxStorage;
  return *storage;
}

void* TdxBoxStorage::Allocate(size_t ASize) {
  const size_t size = RoundedSize(ASize == 0 ? 1 : ASize);
  if (size > MaxPooledSize)
    return ::operator new(size);
  std::lock_guard<TSpinLock> lock(FLock);
  TFreeItem*& head = FFree[size / Granularity];
  if (head) {
    TFreeItem* item = head;
    head = item->Next;
    return item;
  }
  if (static_cast<size_t>(FEnd - FNext) < size) {
    // The tail of the old block, too small for this size, is left unused:
    // at most MaxPooledSize bytes of every block.
    FBlocks.reserve(FBlocks.size() + 1);
    char* block = static_cast<char*>(::operator new(BlockSize));
    // The reserve above makes this push unable to throw, which would leak the new block.
    FBlocks.push_back(block);
    FNext = block;
    FEnd = block + BlockSize;
  }
  void* result = FNext;
  FNext += size;
  return result;
}

void TdxBoxStorage::Free(void* AObject, size_t ASize) noexcept {
  if (!AObject)
    return;
  // The size must match the one allocated: it alone chooses between heap and pool, and which list
  // takes the item.
  const size_t size = RoundedSize(ASize == 0 ? 1 : ASize);
  if (size > MaxPooledSize) {
    ::operator delete(AObject);
    return;
  }
  std::lock_guard<TSpinLock> lock(FLock);
  TFreeItem*& head = FFree[size / Granularity];
  // The link is written into the freed object's own bytes, so the lists need no extra memory.
  head = new (AObject) TFreeItem{head};
}

size_t TdxBoxStorage::ReservedBytes() const {
  std::lock_guard<TSpinLock> lock(FLock);
  return FBlocks.size() * BlockSize;
}

} // namespace zendrel
