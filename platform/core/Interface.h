// Interfaces, interface identifiers and reference counting.
//
// An interface is an abstract class deriving virtually from IInterface, with
// its identifier as a static IID where services look it up. Objects decide
// whether interface references keep them alive: a RefCounted-based object
// (InterfacedObject) is freed by its last reference; a NonCountedObject is
// freed by its owner and ignores references.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Digits.h"

namespace zendrel {

// An interface identifier, written "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
struct Guid {
  uint32_t D1 = 0;
  uint16_t D2 = 0;
  uint16_t D3 = 0;
  uint8_t D4[8] = {};

  static constexpr Guid Parse(const char (&AText)[39]) {
    Guid g;
    int pos = 1;
    auto hex = [&](int digits) {
      uint64_t v = 0;
      for (int k = 0; k < digits; ++k) {
        v = v * 16 + static_cast<uint64_t>(HexDigitValue(AText[pos++]));
      }
      return v;
    };
    g.D1 = static_cast<uint32_t>(hex(8));
    ++pos;
    g.D2 = static_cast<uint16_t>(hex(4));
    ++pos;
    g.D3 = static_cast<uint16_t>(hex(4));
    ++pos;
    g.D4[0] = static_cast<uint8_t>(hex(2));
    g.D4[1] = static_cast<uint8_t>(hex(2));
    ++pos;
    for (int k = 2; k < 8; ++k)
      g.D4[k] = static_cast<uint8_t>(hex(2));
    return g;
  }

  constexpr bool operator==(const Guid& O) const {
    if (D1 != O.D1 || D2 != O.D2 || D3 != O.D3)
      return false;
    for (int k = 0; k < 8; ++k)
      if (D4[k] != O.D4[k])
        return false;
    return true;
  }
};

struct GuidHash {
  size_t operator()(const Guid& G) const noexcept {
    uint64_t h = (uint64_t(G.D1) << 32) ^ (uint64_t(G.D2) << 16) ^ G.D3;
    for (int k = 0; k < 8; ++k)
      h = h * 1099511628211ull ^ G.D4[k];
    return static_cast<size_t>(h);
  }
};

class IInterface {
public:
  virtual ~IInterface() = default;
  // Return the new count, or -1 for objects whose lifetime is not counted.
  virtual int32_t _AddRef() = 0;
  virtual int32_t _Release() = 0;
};

// The one intrusive, atomically counted base. The count starts at 0; the
// object frees itself when Release brings it back to 0.
class RefCounted {
public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;
  virtual ~RefCounted() = default;

  int32_t AddRef() noexcept { return FRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }
  int32_t Release() noexcept {
    int32_t n = FRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (n == 0)
      delete this;
    return n;
  }
  // Drops one reference but never frees, even at 0: for a holder that hands
  // the object over to its caller instead of letting it go.
  int32_t ReleaseWithoutFree() noexcept {
    return FRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  }
  int32_t RefCount() const noexcept { return FRefCount.load(std::memory_order_relaxed); }

private:
  std::atomic<int32_t> FRefCount{0};
};

// An interface implementation whose references count.
class InterfacedObject : public RefCounted, public virtual IInterface {
public:
  int32_t _AddRef() override { return AddRef(); }
  int32_t _Release() override { return Release(); }
};

// An interface implementation owned by someone else: references do not count.
class NonCountedObject : public virtual IInterface {
public:
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }
};

// A counted reference to an interface (or to any type with _AddRef/_Release).
template <class T>
class IntfPtr {
public:
  IntfPtr() = default;
  IntfPtr(std::nullptr_t) {}
  IntfPtr(T* APtr) : FPtr(APtr) {
    if (FPtr)
      FPtr->_AddRef();
  }
  IntfPtr(const IntfPtr& O) : IntfPtr(O.FPtr) {}
  template <class U>
  IntfPtr(const IntfPtr<U>& O) : IntfPtr(O.Get()) {}
  IntfPtr(IntfPtr&& O) noexcept : FPtr(std::exchange(O.FPtr, nullptr)) {}
  ~IntfPtr() { Reset(); }

  IntfPtr& operator=(IntfPtr O) noexcept {
    std::swap(FPtr, O.FPtr);
    return *this;
  }

  void Reset() {
    if (T* p = std::exchange(FPtr, nullptr))
      p->_Release();
  }
  T* Get() const { return FPtr; }
  T* operator->() const { return FPtr; }
  T& operator*() const { return *FPtr; }
  explicit operator bool() const { return FPtr != nullptr; }
  bool operator==(const IntfPtr& O) const { return FPtr == O.FPtr; }
  bool operator==(std::nullptr_t) const { return FPtr == nullptr; }

private:
  T* FPtr = nullptr;
};

// A counted reference to a RefCounted object.
template <class T>
class RefPtr {
public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* APtr) : FPtr(APtr) {
    if (FPtr)
      FPtr->AddRef();
  }
  RefPtr(const RefPtr& O) : RefPtr(O.FPtr) {}
  template <class U>
  RefPtr(const RefPtr<U>& O) : RefPtr(O.Get()) {}
  RefPtr(RefPtr&& O) noexcept : FPtr(std::exchange(O.FPtr, nullptr)) {}
  ~RefPtr() { Reset(); }

  RefPtr& operator=(RefPtr O) noexcept {
    std::swap(FPtr, O.FPtr);
    return *this;
  }

  void Reset() {
    if (T* p = std::exchange(FPtr, nullptr))
      p->Release();
  }
  T* Get() const { return FPtr; }
  T* operator->() const { return FPtr; }
  T& operator*() const { return *FPtr; }
  explicit operator bool() const { return FPtr != nullptr; }
  bool operator==(const RefPtr& O) const { return FPtr == O.FPtr; }
  bool operator==(std::nullptr_t) const { return FPtr == nullptr; }

private:
  T* FPtr = nullptr;
};

// The interface query: the object's T face, or null.
template <class T, class U>
T* Supports(U* AObject) {
  return dynamic_cast<T*>(AObject);
}

} // namespace zendrel
