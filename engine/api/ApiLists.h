// The generic collections of the document API: a read-only list and a list
// of interface references, and the counted list that implements them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Interface.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

template <class T>
class IdxReadOnlyList : public virtual IInterface {
public:
  virtual IntfPtr<T> GetItem(int32_t AIndex) = 0;
  virtual int32_t Count() = 0;
};

template <class T>
class IdxRichEditList : public virtual IdxReadOnlyList<T> {
public:
  // The new index.
  virtual int32_t Add(T* AValue) = 0;
  virtual void Insert(int32_t AIndex, T* AValue) = 0;
  // The former index of the first occurrence, or -1.
  virtual int32_t Remove(T* AValue) = 0;
  virtual void Delete(int32_t AIndex) = 0;
  // Takes the item out and hands it back; nil when it is not there.
  virtual IntfPtr<T> Extract(T* AValue) = 0;
};

// A counted list of counted interface references, itself an interface of
// the API (TIntf, a list interface of T): it lives as long as someone holds
// it and releases its items when it goes. An index outside the list raises
// the list index error.
template <class T, class TIntf = IdxReadOnlyList<T>>
class TdxIUnknownList : public InterfacedObject, public TIntf {
public:
  // Not marked override: TIntf may or may not declare the editing operations.
  IntfPtr<T> GetItem(int32_t AIndex) { return FItems[CheckedIndex(AIndex)]; }
  int32_t Count() { return static_cast<int32_t>(FItems.size()); }
  // The list's own count, whatever a derived collection's Count does first.
  int32_t Add(T* AValue) {
    FItems.emplace_back(AValue);
    return Size() - 1;
  }
  void Insert(int32_t AIndex, T* AValue) {
    if (AIndex != Size())
      CheckedIndex(AIndex);
    FItems.emplace(FItems.begin() + AIndex, AValue);
  }
  int32_t Remove(T* AValue) {
    int32_t index = IndexOf(AValue);
    if (index >= 0)
      FItems.erase(FItems.begin() + index);
    return index;
  }
  void Delete(int32_t AIndex) { FItems.erase(FItems.begin() + CheckedIndex(AIndex)); }
  IntfPtr<T> Extract(T* AValue) {
    int32_t index = IndexOf(AValue);
    if (index < 0)
      return nullptr;
    IntfPtr<T> item = std::move(FItems[static_cast<size_t>(index)]);
    FItems.erase(FItems.begin() + index);
    return item;
  }
  int32_t IndexOf(T* AValue) const {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i].Get() == AValue)
        return static_cast<int32_t>(i);
    return -1;
  }
  void Clear() { FItems.clear(); }

protected:
  int32_t Size() const { return static_cast<int32_t>(FItems.size()); }
  size_t CheckedIndex(int32_t AIndex) const {
    if (AIndex < 0 || static_cast<size_t>(AIndex) >= FItems.size())
      RaiseListIndexError(AIndex);
    return static_cast<size_t>(AIndex);
  }

private:
  std::vector<IntfPtr<T>> FItems;
};

// The same over a list interface with the editing operations.
template <class T, class TIntf = IdxRichEditList<T>>
class TdxIUnknownEditableList : public TdxIUnknownList<T, TIntf> {
  using TBase = TdxIUnknownList<T, TIntf>;

public:
  int32_t Add(T* AValue) override { return TBase::Add(AValue); }
  void Insert(int32_t AIndex, T* AValue) override { TBase::Insert(AIndex, AValue); }
  int32_t Remove(T* AValue) override { return TBase::Remove(AValue); }
  void Delete(int32_t AIndex) override { TBase::Delete(AIndex); }
  IntfPtr<T> Extract(T* AValue) override { return TBase::Extract(AValue); }
};

} // namespace zendrel
