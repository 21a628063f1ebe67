// RememberedCast for the checks that meet objects of many dynamic types in
// turn, such as asking whether a new run's neighbours are paragraph marks or
// separators: a paragraph's runs come in half a dozen types (text, paragraph
// and section marks, the three field marks, separators). RememberedCast
// keeps two types each way, which such a check forgets again and again,
// walking the class graph for most objects; here the answers for the last
// eight types met are kept, the oldest making room for a new one. As with
// RememberedCast, the answer is always the dynamic_cast's.
#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace zendrel {

namespace remembered_many_cast {

constexpr unsigned Slots = 8;

// A slot holds the address of a type record with its lowest bit set when
// the cast failed for that type (type records are aligned to pointers, so
// the bit is free): one atomic word, so that a slot read on any thread is
// always a type with its own answer.
constexpr uintptr_t Refused = 1;

} // namespace remembered_many_cast

template <class T, class B>
T* RememberedManyCast(B* AObject) {
  static_assert(std::is_base_of_v<B, T> && std::is_polymorphic_v<B>, "a downcast");
  static_assert(alignof(std::type_info) > 1, "the lowest bit of a type's address is free");
  using namespace remembered_many_cast;
  // Filled in turn; finding an answer writes nothing, so threads that cast
  // share the slots without writing to them.
  static std::atomic<uintptr_t> known[Slots]{};
  static std::atomic<unsigned> next{0};
  if (!AObject)
    return nullptr;
  const auto type = reinterpret_cast<uintptr_t>(&typeid(*AObject));
  constexpr auto relaxed = std::memory_order_relaxed;
  for (unsigned i = 0; i < Slots; ++i) {
    const uintptr_t slot = known[i].load(relaxed);
    if ((slot & ~Refused) == type)
      return slot & Refused ? nullptr : static_cast<T*>(AObject);
    if (slot == 0)
      break;
  }
  T* result = dynamic_cast<T*>(AObject);
  known[next.fetch_add(1, relaxed) % Slots].store(type | (result ? 0 : Refused), relaxed);
  return result;
}

} // namespace zendrel
