// An owning list: it frees its items when they are deleted or when the list
// goes away. Extract hands an item back to the caller without freeing it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/CoreExceptions.h"

namespace zendrel {

[[noreturn]] void RaiseListIndexError(int64_t AIndex);

template <class T>
class ObjectList {
public:
  ObjectList() = default;
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;
  ObjectList(ObjectList&&) noexcept = default;
  ObjectList& operator=(ObjectList&&) noexcept = default;

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }

  T* operator[](int32_t AIndex) const { return FItems[Checked(AIndex)].get(); }
  // On an empty list both First and Last raise the index error; Last asks for index -1.
  T* First() const { return (*this)[0]; }
  T* Last() const { return (*this)[Count() - 1]; }

  // The list takes ownership and the returned pointer is only borrowed. It stays valid while the
  // list holds the item, since growth moves the owning pointers and not the objects.
  T* Add(std::unique_ptr<T> AItem) {
    FItems.push_back(std::move(AItem));
    return FItems.back().get();
  }
  T* Insert(int32_t AIndex, std::unique_ptr<T> AItem) {
    // AIndex equal to Count() is allowed and appends, which is why Checked is not used here.
    if (AIndex < 0 || AIndex > Count())
      RaiseListIndexError(AIndex);
    return FItems.insert(FItems.begin() + AIndex, std::move(AItem))->get();
  }
  void Delete(int32_t AIndex) { FItems.erase(FItems.begin() + Checked(AIndex)); }
  std::unique_ptr<T> Extract(int32_t AIndex) {
    auto i = Checked(AIndex);
    std::unique_ptr<T> item = std::move(FItems[i]);
    // The move left a null slot behind; erasing it closes the gap and shifts later items down by
    // one.
    FItems.erase(FItems.begin() + i);
    return item;
  }
  // Returns null when the item is not in the list, without raising.
  std::unique_ptr<T> Extract(const T* AItem) {
    int32_t i = IndexOf(AItem);
    return i < 0 ? nullptr : Extract(i);
  }
  // Frees the item when it is in the list; returns its former index or -1.
  int32_t Remove(const T* AItem) {
    int32_t i = IndexOf(AItem);
    if (i >= 0)
      Delete(i);
    return i;
  }
  // Compares addresses, not contents, in a linear search.
  int32_t IndexOf(const T* AItem) const {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i].get() == AItem)
        return static_cast<int32_t>(i);
    return -1;
  }
  // ATo counts in the list without the item: with A, B, C, Move(0, 2) first leaves B, C and then
  // gives B, C, A.
  void Move(int32_t AFrom, int32_t ATo) {
    auto item = Extract(AFrom);
    Insert(ATo, std::move(item));
  }
  void Clear() { FItems.clear(); }
  void Reserve(int32_t ACapacity) { FItems.reserve(ACapacity); }

  // Iteration yields the owned pointers.
  class const_iterator {
  public:
    explicit const_iterator(typename std::vector<std::unique_ptr<T>>::const_iterator AIt)
        : FIt(AIt) {}
    T* operator*() const { return FIt->get(); }
    const_iterator& operator++() {
      ++FIt;
      return *this;
    }
    bool operator==(const const_iterator& O) const { return FIt == O.FIt; }

  private:
    typename std::vector<std::unique_ptr<T>>::const_iterator FIt;
  };
  // Wraps a vector iterator, so adding or removing items during a loop can invalidate it.
  const_iterator begin() const { return const_iterator(FItems.begin()); }
  const_iterator end() const { return const_iterator(FItems.end()); }

private:
  // Tests the sign before the cast to size_t, where -1 would become a huge index.
  size_t Checked(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= Count())
      RaiseListIndexError(AIndex);
    return static_cast<size_t>(AIndex);
  }

  std::vector<std::unique_ptr<T>> FItems;
};

} // namespace zendrel
