// Multicast events. Handlers are called in the order they were added; a
// handler may add or remove handlers (itself included) while the event is
// being raised: a removed handler is not called any more, an added one is
// called from the next raise on.
//
// Events are raised and subscribed to on every edit and every load, so
// neither allocates more than the entry list: a method handler keeps its
// object and method and is called through a function made for its class
// (a function object that holds them would not fit in the small buffer and
// be allocated), and a raise calls the entries where they lie. That holds
// because the list never moves while it is raised: a handler added then
// waits in a list of its own, and removed ones are only marked until the
// outermost raise ends.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace zendrel {

template <class... Args>
class Event {
public:
  using Handler = std::function<void(Args...)>;
  using HandlerId = uint64_t;

  // Adds a handler; the id removes it again.
  HandlerId Add(Handler AHandler) { return AddEntry(std::move(AHandler), nullptr, {}, nullptr); }

  // Adds a method of an object. The same (object, method) pair can be removed
  // by Remove(object, method) without keeping the id, like a method pointer.
  template <class T>
  HandlerId Add(T* AObject, void (T::*AMethod)(Args...)) {
    return AddEntry(Handler(), AObject, MethodKey(AMethod), &CallMethod<T>);
  }

  void Remove(HandlerId AId) {
    KillFirst([AId](const Entry& e) { return e.Id == AId; });
  }

  template <class T>
  void Remove(T* AObject, void (T::*AMethod)(Args...)) {
    const Key key = MethodKey(AMethod);
    const void* object = AObject;
    KillFirst([object, &key](const Entry& e) { return e.Object == object && e.Method == key; });
  }

  // Removes every handler added for this object.
  void RemoveAll(const void* AObject) {
    for (auto* list : {&FEntries, &FAdded})
      for (auto& e : *list)
        if (e.Object == AObject)
          Kill(e);
    CompactUnlessRaised();
  }

  void Clear() {
    for (auto* list : {&FEntries, &FAdded})
      for (auto& e : *list)
        Kill(e);
    CompactUnlessRaised();
  }

  bool Empty() const { return FLiveCount == 0; }
  int Count() const { return FLiveCount; }

  void Invoke(Args... AArgs) {
    ++FRaiseDepth;
    struct Guard {
      Event* E;
      ~Guard() {
        if (--E->FRaiseDepth == 0)
          E->Compact();
      }
    } guard{this};
    // Neither grows nor shrinks while raised (above), so the entry a handler
    // is called through stays where it is while the handler runs.
    for (const Entry& e : FEntries) {
      if (!e.Alive)
        continue;
      if (e.Call)
        e.Call(e.Object, e.Method, AArgs...);
      else
        e.Fn(AArgs...);
    }
  }

  void operator()(Args... AArgs) { Invoke(AArgs...); }

private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;

  // Calls the method kept in the key on the object.
  using MethodCaller = void (*)(const void*, const Key&, Args...);

  struct Entry {
    HandlerId Id;
    // Empty for a method handler, which has Call.
    Handler Fn;
    const void* Object;
    Key Method;
    MethodCaller Call;
    bool Alive;
  };

  template <class T>
  static void CallMethod(const void* AObject, const Key& AMethod, Args... AArgs) {
    void (T::*method)(Args...);
    std::memcpy(&method, AMethod.data(), sizeof(method));
    (static_cast<T*>(const_cast<void*>(AObject))->*method)(AArgs...);
  }

  template <class M>
  static Key MethodKey(M AMethod) {
    static_assert(sizeof(M) <= sizeof(Key));
    Key k{};
    std::memcpy(k.data(), &AMethod, sizeof(M));
    return k;
  }

  HandlerId AddEntry(Handler AFn, const void* AObject, Key AMethod, MethodCaller ACall) {
    HandlerId id = ++FNextId;
    (FRaiseDepth == 0 ? FEntries : FAdded)
        .push_back(Entry{id, std::move(AFn), AObject, AMethod, ACall, true});
    ++FLiveCount;
    return id;
  }

  template <class TMatch>
  void KillFirst(const TMatch& AMatch) {
    for (auto* list : {&FEntries, &FAdded})
      for (auto& e : *list)
        if (e.Alive && AMatch(e)) {
          Kill(e);
          CompactUnlessRaised();
          return;
        }
  }

  // Only marks the entry: the list is compacted once the loop over it is
  // done.
  void Kill(Entry& e) {
    if (!e.Alive)
      return;
    e.Alive = false;
    --FLiveCount;
  }

  void CompactUnlessRaised() {
    if (FRaiseDepth == 0)
      Compact();
  }

  void Compact() {
    std::erase_if(FEntries, [](const Entry& e) { return !e.Alive; });
    for (auto& e : FAdded)
      if (e.Alive)
        FEntries.push_back(std::move(e));
    FAdded.clear();
  }

  std::vector<Entry> FEntries;
  // Those added while the event is raised, in order: they join FEntries when
  // the outermost raise ends.
  std::vector<Entry> FAdded;
  HandlerId FNextId = 0;
  int FLiveCount = 0;
  int FRaiseDepth = 0;
};

} // namespace zendrel

namespace zendrel {

// The empty base of every event-argument class.
class TdxEventArgs {
public:
  virtual ~TdxEventArgs() = default;
};

// The plain notification event: the sender and empty arguments.
using TdxEvent = Event<void*, TdxEventArgs&>;

} // namespace zendrel
