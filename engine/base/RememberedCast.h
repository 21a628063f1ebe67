// A downcast for the hot paths where objects of one or two dynamic types
// are cast again and again (a model's piece tables, the model itself). A
// failing or cross-hierarchy dynamic_cast walks the class graph comparing
// type names; here the dynamic type the cast last succeeded for is kept,
// and an object of that exact type is converted without the walk. Any other
// type takes the dynamic_cast, so the answer is always the dynamic_cast's.
#pragma once

#include <atomic>
#include <type_traits>
#include <typeinfo>

namespace zendrel {

template <class T, class B>
T* RememberedCast(B* AObject) {
  static_assert(std::is_base_of_v<B, T> && std::is_polymorphic_v<B>, "a downcast");
  // One per pair of types; every thread may read and write it.
  static std::atomic<const std::type_info*> known{nullptr};
  if (!AObject)
    return nullptr;
  const std::type_info* type = &typeid(*AObject);
  if (type == known.load(std::memory_order_relaxed))
    return static_cast<T*>(AObject);
  T* result = dynamic_cast<T*>(AObject);
  if (result)
    known.store(type, std::memory_order_relaxed);
  return result;
}

} // namespace zendrel
