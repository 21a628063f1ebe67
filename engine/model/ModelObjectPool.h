// Runs and paragraphs are the model's most numerous objects: a large text
// file makes millions of them in one go, and a heap allocation each is
// about a quarter of the cost of adding a line. While a pool is open on a
// thread, the runs and paragraphs made there are carved from blocks of a
// few hundred instead; a block goes back to the heap with the last object
// carved from it, whichever thread deletes that. An object finds its block
// by its address (past the first few blocks, which are large and aligned)
// or by a header just before itself (none for one of its own heap
// allocation), so deleting it needs no pool open. The storage is aligned
// for anything up to a pointer or a 64-bit integer, not beyond.
#pragma once

#include <cstddef>

namespace zendrel {

class TdxModelObjectPool {
public:
  // Opens the pool on this thread until it is destroyed; pools nest.
  TdxModelObjectPool();
  ~TdxModelObjectPool();
  TdxModelObjectPool(const TdxModelObjectPool&) = delete;
  TdxModelObjectPool& operator=(const TdxModelObjectPool&) = delete;

  // The storage of an object of ASize bytes: from the pool open on this
  // thread, else from the heap.
  static void* Allocate(size_t ASize);
  static void Free(void* AObject) noexcept;

private:
  struct TBlock;
  void StartBlock();
  void LeaveBlock() noexcept;

  TdxModelObjectPool* FOuter;
  TBlock* FBlock = nullptr;
  // The free room of the block being carved, and the objects carved from it.
  char* FNext = nullptr;
  char* FEnd = nullptr;
  size_t FCarved = 0;
};

} // namespace zendrel
