// A growing array of plain values kept in blocks of 2 MiB that are mapped
// from the system directly, with huge pages asked for from the second block
// on. A table of hundreds of megabytes then costs one allocation per block
// and never a copy when it grows; the blocks of a freed table are kept (up
// to a share of the memory limit) for the next one, so that reading a table
// again touches no fresh memory, whatever its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace zendrel {

constexpr size_t LargeBlockSize = size_t(2) << 20;

// LargeBlockSize bytes aligned to their size: a kept block, else a new one
// backed by huge pages when AHugePages and the system allows (else by pages
// as they are first touched; a user that fills the block anyway may map
// them ahead with PrefaultPages: on a virtual machine huge pages may cost
// more to clear than the faults they save); std::bad_alloc when there is no
// memory.
void* AllocateLargeBlock(bool AHugePages);
// Without AKeep the block goes back to the system at once, not to the blocks
// kept for the next table.
void FreeLargeBlock(void* ABlock, bool AKeep = true) noexcept;
// The bytes of the large blocks handed out and not yet freed (kept ones are
// not counted), for the benchmarks' measure of a model.
int64_t LargeBlockBytesInUse();
// Asks the system to map the pages of AData .. AData + ASize now, in one
// call, for memory about to be filled; nothing where it cannot.
void PrefaultPages(const void* AData, size_t ASize) noexcept;
// A large block that holds pointers to heap blocks (objects carved from it)
// must be scanned by the sanitizers' leak checker, which sees only the heap,
// stacks and globals: these mark it from its allocation to its free. They do
// nothing in a build without the checker.
void AddLeakScanRoot(const void* ABlock, size_t ASize) noexcept;
void RemoveLeakScanRoot(const void* ABlock, size_t ASize) noexcept;

template <class T>
class BlockArray {
  static_assert(std::is_trivially_copyable_v<T>, "the blocks hold plain values");

public:
  static constexpr size_t BlockItems = LargeBlockSize / sizeof(T);

  BlockArray() = default;
  BlockArray(BlockArray&&) noexcept = default;
  BlockArray& operator=(BlockArray&&) noexcept = default;

  size_t size() const { return FSize; }
  bool empty() const { return FSize == 0; }
  T operator[](size_t AIndex) const {
    return FBlocks[AIndex / BlockItems].get()[AIndex % BlockItems];
  }

  void push_back(T AValue) {
    if (FSize == FBlocks.size() * BlockItems)
      AddBlock();
    FBlocks.back().get()[FSize % BlockItems] = AValue;
    ++FSize;
  }
  void append(const T* AItems, size_t ACount) {
    while (ACount > 0) {
      if (FSize == FBlocks.size() * BlockItems)
        AddBlock();
      const size_t room = BlockItems - FSize % BlockItems;
      const size_t count = ACount < room ? ACount : room;
      std::memcpy(FBlocks.back().get() + FSize % BlockItems, AItems, count * sizeof(T));
      FSize += count;
      AItems += count;
      ACount -= count;
    }
  }
  // Grows to ACount items, the new ones AValue.
  void resize(size_t ACount, T AValue) {
    while (FSize < ACount)
      push_back(AValue);
  }
  void clear() {
    FBlocks.clear();
    FSize = 0;
  }
  // Copies ACount items from AStart on into ATarget.
  void copy(size_t AStart, size_t ACount, T* ATarget) const {
    while (ACount > 0) {
      const size_t offset = AStart % BlockItems;
      const size_t count = ACount < BlockItems - offset ? ACount : BlockItems - offset;
      std::memcpy(ATarget, FBlocks[AStart / BlockItems].get() + offset, count * sizeof(T));
      ATarget += count;
      AStart += count;
      ACount -= count;
    }
  }

private:
  struct TFree {
    void operator()(T* ABlock) const noexcept { FreeLargeBlock(ABlock); }
  };

  void AddBlock() {
    // Room first, so that the new block is never left without an owner.
    if (FBlocks.size() == FBlocks.capacity())
      FBlocks.reserve(FBlocks.size() * 2 + 4);
    FBlocks.emplace_back(static_cast<T*>(AllocateLargeBlock(!FBlocks.empty())));
  }

  std::vector<std::unique_ptr<T, TFree>> FBlocks;
  size_t FSize = 0;
};

} // namespace zendrel
