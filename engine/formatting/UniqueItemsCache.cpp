#include "engine/formatting/UniqueItemsCache.h"

#include <bit>
#include <mutex>
#include <unordered_map>

#include "engine/base/Exceptions.h"
#include "platform/core/ObjectList.h"
#include "platform/core/Types.h"

namespace zendrel {

namespace {

// Spreads the bits of a value hash: value hashes are often small integers or
// bit masks, which would crowd a few buckets.
size_t MixHash(size_t AHash) {
  uint64_t h = static_cast<uint64_t>(AHash);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return static_cast<size_t>(h);
}

constexpr size_t FirstChunkSize = size_t(1) << 8;

// Chunk and position of an item index.
struct TSlot {
  int32_t Chunk;
  size_t Offset;
};

TSlot SlotOf(int32_t AIndex) {
  size_t v = static_cast<size_t>(AIndex) + FirstChunkSize;
  int32_t chunk = static_cast<int32_t>(std::bit_width(v)) - 1 - 8;
  return {chunk, v - (FirstChunkSize << chunk)};
}

} // namespace

// The hash index over the items (hash -> item indexes) and the lock that
// guards it together with every insertion.
struct TdxUniqueItemsCacheBase::TIndex {
  std::recursive_mutex Lock;
  std::unordered_multimap<size_t, int32_t> Items;
};

TdxUniqueItemsCacheBase::TdxUniqueItemsCacheBase(TdxDocumentModelUnitConverter* AUnitConverter,
                                                 TdxCustomDocumentModel* ADocumentModel)
    : FDocumentModel(ADocumentModel), FUnitConverter(AUnitConverter),
      FIndex(std::make_unique<TIndex>()) {
  FIndex->Items.reserve(FirstChunkSize);
}

TdxUniqueItemsCacheBase::~TdxUniqueItemsCacheBase() {
  const int32_t count = Count();
  for (int32_t i = 0; i < count; ++i)
    delete ItemAt(i);
  for (const TdxCloneable** chunk : FChunks)
    delete[] chunk;
}

const TdxCloneable* TdxUniqueItemsCacheBase::ItemAt(int32_t AIndex) const {
  if (!IsIndexValid(AIndex))
    RaiseListIndexError(AIndex);
  TSlot slot = SlotOf(AIndex);
  return FChunks[slot.Chunk][slot.Offset];
}

int32_t TdxUniqueItemsCacheBase::FindItem(const TdxCloneable* AItem) const {
  auto [first, last] = FIndex->Items.equal_range(MixHash(ItemHash(AItem)));
  // Values are stored once, but a cache may append equal items itself: the
  // newest one wins.
  int32_t result = -1;
  for (auto it = first; it != last; ++it)
    if (it->second > result && ItemEquals(AItem, ItemAt(it->second)))
      result = it->second;
  return result;
}

int32_t TdxUniqueItemsCacheBase::AppendItem(std::unique_ptr<TdxCloneable> AItem) {
  if (!AItem)
    RaiseInternalError();
  TInsertionLock lock(*this);
  const int32_t index = FCount.load(std::memory_order_relaxed);
  if (index == MaxInt)
    RaiseInternalError();
  TSlot slot = SlotOf(index);
  if (!FChunks[slot.Chunk])
    FChunks[slot.Chunk] = new const TdxCloneable*[FirstChunkSize << slot.Chunk];
  FIndex->Items.emplace(MixHash(ItemHash(AItem.get())), index);
  FChunks[slot.Chunk][slot.Offset] = AItem.release();
  // Readers that see the new count see the item in place.
  FCount.store(index + 1, std::memory_order_release);
  return index;
}

void TdxUniqueItemsCacheBase::DiscardAddedItems() {
  DiscardItemsFrom(FInitialCount);
}

void TdxUniqueItemsCacheBase::DiscardItemsAfterCheckpoint() {
  if (!HasCheckpoint())
    RaiseInternalError();
  DiscardItemsFrom(FCheckpointCount);
}

void TdxUniqueItemsCacheBase::DiscardItemsFrom(int32_t AKept) {
  TInsertionLock lock(*this);
  const int32_t count = FCount.load(std::memory_order_relaxed);
  // A checkpoint past what is kept names items that go.
  if (FCheckpointCount > AKept)
    FCheckpointCount = -1;
  if (count <= AKept)
    return;
  FCount.store(AKept, std::memory_order_release);
  ItemsDiscarded();
  for (int32_t i = AKept; i < count; ++i) {
    const TSlot slot = SlotOf(i);
    delete FChunks[slot.Chunk][slot.Offset];
  }
  const int32_t keptChunks = AKept > 0 ? SlotOf(AKept - 1).Chunk + 1 : 0;
  for (int32_t chunk = keptChunks; chunk < ChunkCount; ++chunk) {
    delete[] FChunks[chunk];
    FChunks[chunk] = nullptr;
  }
  std::unordered_multimap<size_t, int32_t>& items = FIndex->Items;
  if (items.bucket_count() <= 2 * FirstChunkSize) {
    std::erase_if(items, [AKept](const auto& AEntry) { return AEntry.second >= AKept; });
    return;
  }
  // The index of a large document would keep its buckets: a new one.
  std::unordered_multimap<size_t, int32_t> kept;
  kept.reserve(FirstChunkSize);
  for (int32_t i = 0; i < AKept; ++i)
    kept.emplace(MixHash(ItemHash(ItemAt(i))), i);
  items.swap(kept);
}

TdxUniqueItemsCacheBase::TInsertionLock::TInsertionLock(const TdxUniqueItemsCacheBase& ACache)
    : FCache(ACache) {
  FCache.FIndex->Lock.lock();
}

TdxUniqueItemsCacheBase::TInsertionLock::~TInsertionLock() {
  FCache.FIndex->Lock.unlock();
}

} // namespace zendrel
