// Cloneable values: the base of every formatting value (info) class. Clone
// makes a new object of the same class through the virtual constructor and
// copies this object into it.
#pragma once

#include <memory>

#include "platform/core/Interface.h"

namespace zendrel {

class TdxCloneable {
public:
  TdxCloneable() = default;
  TdxCloneable(const TdxCloneable&) = delete;
  TdxCloneable& operator=(const TdxCloneable&) = delete;
  virtual ~TdxCloneable() = default;

  // The virtual constructor: a fresh object of the same class, with the
  // defaults of a fresh value. Each concrete class overrides it.
  virtual std::unique_ptr<TdxCloneable> CreateInstance() const = 0;
  // The base copies nothing.
  virtual void CopyFrom(const TdxCloneable* ASource) { (void)ASource; }

  std::unique_ptr<TdxCloneable> Clone() const {
    std::unique_ptr<TdxCloneable> result = CreateInstance();
    result->CopyFrom(this);
    return result;
  }
};

// Clone of a possibly null object, typed as its own class.
template <class T>
std::unique_ptr<T> CloneOf(const T* AObject) {
  if (!AObject)
    return nullptr;
  return std::unique_ptr<T>(static_cast<T*>(AObject->Clone().release()));
}

// A cloneable that can be handed out as an interface; references do not
// count (the owner frees it).
class TdxCloneableIUnknownObject : public TdxCloneable, public NonCountedObject {};

} // namespace zendrel
