// What the property modifiers give back when they read a value. A plain
// value comes back as it is; for an object value (a pointer type) the
// modifier keeps a pointer it does not own, and each read gives a new
// object the caller owns.
#pragma once

#include <memory>
#include <type_traits>

namespace zendrel {

template <class T>
struct TdxPropertyModifierValue {
  using Type = T;
};

template <class T>
struct TdxPropertyModifierValue<T*> {
  using Type = std::unique_ptr<std::remove_const_t<T>>;
};

template <class T>
using TdxPropertyModifierValueT = typename TdxPropertyModifierValue<T>::Type;

} // namespace zendrel
