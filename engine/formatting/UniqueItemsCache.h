// Deduplicating caches of formatting values: every distinct value is stored
// once and known by its index. Item 0 is the default value of the cache's
// kind. Items are never reordered, and only removed all at once down to the
// initial ones when the model clears its document, so an index stays valid
// as long as the document that made it.
//
// Threads: the background layout worker interns merged values and reads items
// while the UI thread does the same. Items keep stable addresses (chunks that
// never move) and the count is published atomically after an item is in
// place, so GetItem, Count and IsIndexValid take no lock. Interning
// (GetItemIndex, AddItem) runs under the cache's insertion lock, so equal
// values added from two threads still end up as one item.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/base/Cloneable.h"
#include "platform/core/Construct.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TdxCustomDocumentModel;
class TdxDocumentModelUnitConverter;

// A value type a cache can hold: value equality against another object (false
// for another class) and a hash that agrees with it.
template <class T>
concept CdxCacheableValue = requires(const T& AValue, const TdxCloneable* AOther) {
  { AValue.Equals(AOther) } -> std::convertible_to<bool>;
  { AValue.GetHashCode() } -> std::convertible_to<int64_t>;
};

// The part of a cache that does not depend on the value type: the item
// store, the lock and the hash index over the items.
class TdxUniqueItemsCacheBase : public NonCountedObject {
public:
  TdxUniqueItemsCacheBase(const TdxUniqueItemsCacheBase&) = delete;
  TdxUniqueItemsCacheBase& operator=(const TdxUniqueItemsCacheBase&) = delete;
  ~TdxUniqueItemsCacheBase() override;

  TdxCustomDocumentModel* DocumentModel() const { return FDocumentModel; }
  int32_t Count() const { return FCount.load(std::memory_order_acquire); }
  bool IsIndexValid(int32_t AIndex) const { return AIndex >= 0 && AIndex < Count(); }

  // Whether the initial items would be made the same now: the default item
  // may follow settings that change (the default font, the defaults of a
  // plain-text load).
  bool InitialItemsCurrent() { return !DefaultItemFollowsSettings() || DefaultItemEqualsANewOne(); }
  // Whether the default item may follow such a setting. A cache whose
  // default is made of constants (and of the unit converter it keeps) says
  // no, and a clear then need not make the default again to compare: with
  // some forty caches that was a good part of every clear.
  virtual bool DefaultItemFollowsSettings() const { return true; }
  // Whether a default item made now equals item 0 (true for a cache with no
  // default item of its own).
  virtual bool DefaultItemEqualsANewOne() = 0;
  // Back to the initial items, the state of a new cache; items never change
  // once added, so those need not be built again. Only while they are
  // current.
  void DiscardAddedItems();
  // The items added so far become the ones DiscardItemsAfterCheckpoint
  // keeps: the model marks the items its default styles read, so that a
  // clear that keeps those styles keeps what they index.
  void MarkCheckpoint() { FCheckpointCount = Count(); }
  bool HasCheckpoint() const { return FCheckpointCount >= FInitialCount; }
  // Back to the items of the checkpoint (which must be marked); as
  // DiscardAddedItems, only while the initial items are current.
  void DiscardItemsAfterCheckpoint();

protected:
  TdxUniqueItemsCacheBase(TdxDocumentModelUnitConverter* AUnitConverter,
                          TdxCustomDocumentModel* ADocumentModel);

  // The item at a valid index; any other index raises the list-index error.
  const TdxCloneable* ItemAt(int32_t AIndex) const;
  // The newest item equal to AItem, or -1. Call with the lock held.
  int32_t FindItem(const TdxCloneable* AItem) const;
  // Takes the item, indexes it and publishes it; returns its index. Takes
  // the insertion lock itself.
  int32_t AppendItem(std::unique_ptr<TdxCloneable> AItem);
  // The unit converter given at construction, which the initial items are
  // made with.
  TdxDocumentModelUnitConverter* UnitConverter() const { return FUnitConverter; }
  void InitializationDone() { FInitialCount = Count(); }

  // Holds the insertion lock for a scope (the same thread may nest).
  class TInsertionLock {
  public:
    explicit TInsertionLock(const TdxUniqueItemsCacheBase& ACache);
    ~TInsertionLock();
    TInsertionLock(const TInsertionLock&) = delete;
    TInsertionLock& operator=(const TInsertionLock&) = delete;

  private:
    const TdxUniqueItemsCacheBase& FCache;
  };

  // Items from the count on went (a discard), with the insertion lock held:
  // an index a cache keeps over its items starts again.
  virtual void ItemsDiscarded() {}

  // AItem (never nil) compared with a stored item, and its hash.
  virtual bool ItemEquals(const TdxCloneable* AItem, const TdxCloneable* AStored) const = 0;
  virtual size_t ItemHash(const TdxCloneable* AItem) const = 0;

private:
  struct TIndex;
  // Frees the items from AKept on and their index entries.
  void DiscardItemsFrom(int32_t AKept);
  static constexpr int32_t FirstChunkBits = 8; // the first chunk holds 256 items
  static constexpr int32_t ChunkCount = 32 - FirstChunkBits;

  TdxCustomDocumentModel* FDocumentModel;
  TdxDocumentModelUnitConverter* FUnitConverter;
  std::unique_ptr<TIndex> FIndex;
  // Chunk k holds 256 << k items; a chunk never moves once allocated.
  const TdxCloneable** FChunks[ChunkCount] = {};
  std::atomic<int32_t> FCount{0};
  int32_t FInitialCount = 0;
  int32_t FCheckpointCount = -1;
};

// The cache of one value type T (a cloneable with Equals and GetHashCode).
// Create it with Construct<Cache>(AUnitConverter, ADocumentModel): the
// initial items are added after construction.
template <class T>
class TdxUniqueItemsCache : public TdxUniqueItemsCacheBase {
  static_assert(CdxCacheableValue<T>, "a cached value needs Equals and GetHashCode");

public:
  void AfterConstruction() {
    InitItems(UnitConverter());
    InitializationDone();
  }

  bool DefaultItemEqualsANewOne() override {
    const std::unique_ptr<T> item = CreateDefaultItem(UnitConverter());
    return !item || (Count() > 0 && item->Equals(GetItem(0)));
  }

  // The index of an item equal to AItem, appending a copy when there is none
  // (the caller keeps AItem). Nil gives -1.
  int32_t GetItemIndex(const T* AItem) {
    TInsertionLock lock(*this);
    int32_t index = AItem ? FindItem(AItem) : -1;
    return index >= 0 ? index : AddItemCore(AItem);
  }
  int32_t AddItem(const T* AItem) { return GetItemIndex(AItem); }

  const T* GetItem(int32_t AIndex) const { return static_cast<const T*>(ItemAt(AIndex)); }
  const T* operator[](int32_t AIndex) const { return GetItem(AIndex); }
  const T* DefaultItem() const { return GetItem(0); }

protected:
  TdxUniqueItemsCache(ConstructKey, TdxDocumentModelUnitConverter* AUnitConverter,
                      TdxCustomDocumentModel* ADocumentModel)
      : TdxUniqueItemsCacheBase(AUnitConverter, ADocumentModel) {}

  // Makes the default item item 0; the result is its index (0 when the cache
  // has no default item).
  virtual int32_t InitItems(TdxDocumentModelUnitConverter* AUnitConverter) {
    std::unique_ptr<T> item = CreateDefaultItem(AUnitConverter);
    return item ? AppendItem(std::move(item)) : 0;
  }
  // Nil when the cache adds its defaults itself.
  virtual std::unique_ptr<T> CreateDefaultItem(TdxDocumentModelUnitConverter* AUnitConverter) = 0;
  // Appends a copy of AItem and returns its index; nil gives -1.
  virtual int32_t AddItemCore(const T* AItem) { return AItem ? AppendItem(AItem->Clone()) : -1; }

private:
  bool ItemEquals(const TdxCloneable* AItem, const TdxCloneable* AStored) const override {
    return static_cast<const T*>(AItem)->Equals(AStored);
  }
  size_t ItemHash(const TdxCloneable* AItem) const override {
    return static_cast<size_t>(static_cast<const T*>(AItem)->GetHashCode());
  }
};

// An index into a cache that is computed on first use and may be filled from
// another thread than the one reading it (merged formatting of runs and
// paragraphs, filled lazily by the layout worker). -1 means not computed.
// Two threads computing it at once both intern the same value and store the
// same index.
class TdxLazyCacheIndex {
public:
  int32_t Get() const { return FValue.load(std::memory_order_acquire); }
  void Set(int32_t AValue) { FValue.store(AValue, std::memory_order_release); }
  void Reset() { Set(-1); }

  // The index, computed by ACalculate when not known yet.
  template <class F>
  int32_t GetOrCalculate(F&& ACalculate) {
    int32_t result = Get();
    if (result < 0) {
      result = ACalculate();
      Set(result);
    }
    return result;
  }

private:
  std::atomic<int32_t> FValue{-1};
};

} // namespace zendrel
