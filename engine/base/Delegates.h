// Closures that may capture local state. Object types are passed as pointers
// (TdxAction<TdxField*>).
#pragma once

#include <functional>

namespace zendrel {

template <class T>
using TdxPredicate = std::function<bool(const T&)>;
template <class T>
using TdxAction = std::function<void(const T&)>;
template <class T>
using TdxFunc = std::function<T()>;

} // namespace zendrel
