// A downcast for the hot paths where objects of a few dynamic types are
// cast again and again (a model's piece tables, the model itself, a
// paragraph's runs, the values a cache compares). A dynamic_cast walks the
// class graph comparing type names, a failing one the whole of it; here the
// last two dynamic types the cast succeeded for and the last two it failed
// for are kept, and an object of one of them is answered without the walk
// (the class graph never changes, so neither does the answer for a type).
// Any other type takes the dynamic_cast, so the answer is always the
// dynamic_cast's.
#pragma once

#include <atomic>
#include <type_traits>
#include <typeinfo>

namespace zendrel {

template <class T, class B>
T* RememberedCast(B* AObject) {
  static_assert(std::is_base_of_v<B, T> && std::is_polymorphic_v<B>, "a downcast");
  // Two types each way per pair of types (a paragraph's runs alternate
  // between text and mark): the newest first. Every thread may read and
  // write them; whatever a slot holds is a type the answer was found for.
  using TSlots = std::atomic<const std::type_info*>[2];
  static TSlots known{};
  static TSlots refused{};
  if (!AObject)
    return nullptr;
  const std::type_info* type = &typeid(*AObject);
  constexpr auto relaxed = std::memory_order_relaxed;
  if (type == known[0].load(relaxed) || type == known[1].load(relaxed))
    return static_cast<T*>(AObject);
  if (type == refused[0].load(relaxed) || type == refused[1].load(relaxed))
    return nullptr;
  T* result = dynamic_cast<T*>(AObject);
  TSlots& memo = result ? known : refused;
  memo[1].store(memo[0].load(relaxed), relaxed);
  memo[0].store(type, relaxed);
  return result;
}

} // namespace zendrel
