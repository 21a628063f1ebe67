// Two-phase construction. A constructor cannot call the virtual operations of
// the class being built, so classes whose set-up calls virtual operations do
// that in AfterConstruction(), and are created through Construct<T>(...).
#pragma once

#include <memory>
#include <utility>

namespace zendrel {

class ConstructKey;

template <class T, class... A>
std::unique_ptr<T> Construct(A&&... AArgs);

// The first parameter of every constructor of a two-phase class (and of the
// classes derived from one). Only Construct can make a key, so creating such
// an object any other way, which would skip AfterConstruction, does not
// compile. A constructor that received a key passes it on to its base.
class ConstructKey {
public:
  ConstructKey(const ConstructKey&) = default;
  ConstructKey& operator=(const ConstructKey&) = default;

private:
  ConstructKey() = default;

  template <class T, class... A>
  friend std::unique_ptr<T> Construct(A&&... AArgs);
};

template <class T, class... A>
std::unique_ptr<T> Construct(A&&... AArgs) {
  std::unique_ptr<T> object(new T(ConstructKey(), std::forward<A>(AArgs)...));
  object->AfterConstruction();
  return object;
}

} // namespace zendrel
