// The shared, reference-counted base of layout and view objects, and a list
// that holds one counted reference per entry.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/core/Interface.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

// Every holder, the creator included, calls AddReference once when it takes
// the object and Release once when it drops it; the last Release frees it.
// The count changes atomically, so references may be taken and dropped on any
// thread. A subclass that implements interfaces adds NonCountedObject:
// interface references do not count, only AddReference and Release govern
// the lifetime. The base itself is no interface, as the layout makes
// millions of these objects and an interface costs each a pointer.
class TdxReferencedObject : public RefCounted {
public:
  TdxReferencedObject() = default;

  // Adds one reference to AObject; nil is ignored.
  static void AddReference(TdxReferencedObject* AObject) {
    if (AObject)
      AObject->AddRef();
  }
  // Drops one reference of AObject; when that was the last one, frees the
  // object and sets AObject to nil. Nil is ignored.
  template <class T>
  static void Release(T*& AObject) {
    static_assert(std::is_base_of_v<TdxReferencedObject, T>);
    if (AObject && static_cast<TdxReferencedObject*>(AObject)->RefCounted::Release() == 0)
      AObject = nullptr;
  }
  using RefCounted::Release;

  int32_t ReferenceCount() const { return RefCount(); }
};

// A list of referenced objects. Adding takes a reference; deleting (also by
// clearing or destroying the list) drops it, so an object another holder
// still references survives its removal. Extract hands the object back
// without freeing it: its count drops, and the caller takes a reference of
// its own when it keeps the object.
template <class T>
class TdxReferencedObjectList {
public:
  TdxReferencedObjectList() = default;
  TdxReferencedObjectList(const TdxReferencedObjectList&) = delete;
  TdxReferencedObjectList& operator=(const TdxReferencedObjectList&) = delete;
  // Checked here rather than on the class, so that a list may be declared
  // as a member before its item type is complete.
  ~TdxReferencedObjectList() {
    static_assert(std::is_base_of_v<TdxReferencedObject, T>);
    Clear();
  }

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // Room for entries before the list reallocates; lists with their own
  // growth steps raise it before an addition.
  int32_t Capacity() const { return static_cast<int32_t>(FItems.capacity()); }
  void SetCapacity(int32_t AValue) { FItems.reserve(static_cast<size_t>(AValue)); }
  bool Empty() const { return FItems.empty(); }
  T* operator[](int32_t AIndex) const { return FItems[Checked(AIndex)]; }
  T* First() const { return (*this)[0]; }
  T* Last() const { return (*this)[Count() - 1]; }

  T* Add(T* AItem) {
    FItems.push_back(AItem);
    TdxReferencedObject::AddReference(AItem);
    return AItem;
  }
  T* Insert(int32_t AIndex, T* AItem) {
    if (AIndex < 0 || AIndex > Count())
      RaiseListIndexError(AIndex);
    FItems.insert(FItems.begin() + AIndex, AItem);
    TdxReferencedObject::AddReference(AItem);
    return AItem;
  }
  void Delete(int32_t AIndex) {
    T* item = FItems[Checked(AIndex)];
    FItems.erase(FItems.begin() + AIndex);
    TdxReferencedObject::Release(item);
  }
  // Deletes the first ACount entries, out of the list before their objects
  // can go away.
  void DeleteFirst(int32_t ACount) {
    if (ACount < 0 || ACount > Count())
      RaiseListIndexError(ACount);
    std::vector<T*> gone(FItems.begin(), FItems.begin() + ACount);
    FItems.erase(FItems.begin(), FItems.begin() + ACount);
    for (T* item : gone)
      TdxReferencedObject::Release(item);
  }
  // Removes the entry and returns its object, which is not freed.
  T* Extract(int32_t AIndex) {
    T* item = FItems[Checked(AIndex)];
    FItems.erase(FItems.begin() + AIndex);
    if (item)
      item->ReleaseWithoutFree();
    return item;
  }
  // Deletes the first entry of AItem; returns its former index or -1.
  int32_t Remove(const T* AItem) {
    int32_t i = IndexOf(AItem);
    if (i >= 0)
      Delete(i);
    return i;
  }
  int32_t IndexOf(const T* AItem) const {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i] == AItem)
        return static_cast<int32_t>(i);
    return -1;
  }
  void Clear() {
    // Last first, and out of the list before an object can go away.
    while (!FItems.empty())
      Delete(Count() - 1);
  }
  // Clears and gives the room back.
  void ClearAndRelease() {
    Clear();
    std::vector<T*>().swap(FItems);
  }

  // Stable: equal entries keep their order.
  template <class TLess>
  void Sort(const TLess& ALess) {
    std::stable_sort(FItems.begin(), FItems.end(), ALess);
  }

  typename std::vector<T*>::const_iterator begin() const { return FItems.begin(); }
  typename std::vector<T*>::const_iterator end() const { return FItems.end(); }

private:
  size_t Checked(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= Count())
      RaiseListIndexError(AIndex);
    return static_cast<size_t>(AIndex);
  }

  std::vector<T*> FItems;
};

} // namespace zendrel
