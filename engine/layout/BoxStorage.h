// Where boxes live. A large text file lays out millions of words, each a box
// and most followed by a space box, so the heap's header and rounding on
// every box (a sixth to a quarter of its size) add up to tens of megabytes.
// Boxes of a size up to MaxPooledSize come instead from one free list per
// size, refilled from large blocks; a freed box goes back to its list for
// the next box of that size, whichever thread frees it. The blocks stay
// with the process for the next layout. Larger objects use the heap. Far
// pages' packed rows live here too: the final pass packs them again on the
// layout worker, and a packed row freed into the UI thread's heap while its
// successor came from the worker's would leave the old one's room unused.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace zendrel {

class TdxBoxStorage {
public:
  static constexpr size_t Granularity = 8;
  static constexpr size_t MaxPooledSize = 256;
  static constexpr size_t BlockSize = 256 * 1024;

  TdxBoxStorage() = default;
  TdxBoxStorage(const TdxBoxStorage&) = delete;
  TdxBoxStorage& operator=(const TdxBoxStorage&) = delete;
  ~TdxBoxStorage();

  // The storage every box class allocates from; never destroyed, as boxes
  // may be freed while the process ends.
  static TdxBoxStorage& Instance();

  // Room for an object of ASize bytes, aligned for any box; Free needs the
  // same size back.
  void* Allocate(size_t ASize);
  void Free(void* AObject, size_t ASize) noexcept;
  // The same from the instance, except under the address and thread
  // checkers: there each object has a heap allocation of its own, so that
  // the checkers see it.
  static void* AllocateObject(size_t ASize);
  static void FreeObject(void* AObject, size_t ASize) noexcept;
  // The bytes taken from the heap for pooled boxes, live or free.
  size_t ReservedBytes() const;

private:
  struct TFreeItem {
    TFreeItem* Next;
  };
  static size_t RoundedSize(size_t ASize) { return (ASize + Granularity - 1) & ~(Granularity - 1); }

  // Held for a few pointer moves per box, and the layout worker and the UI
  // thread seldom meet in it: a flag costs a fraction of a mutex's lock and
  // unlock, paid twice for every box.
  class TSpinLock {
  public:
    void lock() noexcept {
      while (FHeld.exchange(true, std::memory_order_acquire))
        while (FHeld.load(std::memory_order_relaxed))
          std::this_thread::yield();
    }
    void unlock() noexcept { FHeld.store(false, std::memory_order_release); }

  private:
    std::atomic<bool> FHeld{false};
  };
  mutable TSpinLock FLock;
  std::array<TFreeItem*, MaxPooledSize / Granularity + 1> FFree{};
  std::vector<char*> FBlocks;
  char* FNext = nullptr;
  char* FEnd = nullptr;
};

} // namespace zendrel
