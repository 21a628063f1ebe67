// Two-phase construction. A constructor cannot call the virtual operations of
// the class being built, so classes whose set-up calls virtual operations do
// that in AfterConstruction(), and are created through Construct<T>(...).
#pragma once

#include <memory>
#include <utility>

namespace zendrel {

template <class T, class... A>
std::unique_ptr<T> Construct(A&&... AArgs) {
  std::unique_ptr<T> object(new T(std::forward<A>(AArgs)...));
  object->AfterConstruction();
  return object;
}

} // namespace zendrel
