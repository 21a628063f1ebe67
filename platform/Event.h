// Multicast events. Handlers are called in the order they were added; a
// handler may add or remove handlers (itself included) while the event is
// being raised: a removed handler is not called any more, an added one is
// called from the next raise on.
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
  HandlerId Add(Handler AHandler) { return AddEntry(std::move(AHandler), nullptr, {}); }

  // Adds a method of an object. The same (object, method) pair can be removed
  // by Remove(object, method) without keeping the id, like a method pointer.
  template <class T>
  HandlerId Add(T* AObject, void (T::*AMethod)(Args...)) {
    return AddEntry([AObject, AMethod](Args... a) { (AObject->*AMethod)(a...); }, AObject,
                    MethodKey(AMethod));
  }

  void Remove(HandlerId AId) {
    for (auto& e : FEntries)
      if (e.Id == AId && e.Alive) {
        Kill(e);
        return;
      }
  }

  template <class T>
  void Remove(T* AObject, void (T::*AMethod)(Args...)) {
    auto key = MethodKey(AMethod);
    for (auto& e : FEntries)
      if (e.Alive && e.Object == AObject && e.Method == key) {
        Kill(e);
        return;
      }
  }

  // Removes every handler added for this object.
  void RemoveAll(const void* AObject) {
    for (auto& e : FEntries)
      if (e.Alive && e.Object == AObject)
        Kill(e);
  }

  void Clear() {
    for (auto& e : FEntries)
      Kill(e);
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
    const size_t n = FEntries.size();
    for (size_t i = 0; i < n; ++i) {
      if (!FEntries[i].Alive)
        continue;
      // Copy: the handler may remove itself, and FEntries may grow.
      Handler h = FEntries[i].Fn;
      h(AArgs...);
    }
  }

  void operator()(Args... AArgs) { Invoke(AArgs...); }

private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;

  struct Entry {
    HandlerId Id;
    Handler Fn;
    const void* Object;
    Key Method;
    bool Alive;
  };

  template <class M>
  static Key MethodKey(M AMethod) {
    static_assert(sizeof(M) <= sizeof(Key));
    Key k{};
    std::memcpy(k.data(), &AMethod, sizeof(M));
    return k;
  }

  HandlerId AddEntry(Handler AFn, const void* AObject, Key AMethod) {
    HandlerId id = ++FNextId;
    FEntries.push_back(Entry{id, std::move(AFn), AObject, AMethod, true});
    ++FLiveCount;
    return id;
  }

  void Kill(Entry& e) {
    if (!e.Alive)
      return;
    e.Alive = false;
    --FLiveCount;
    if (FRaiseDepth == 0)
      Compact();
  }

  void Compact() {
    std::erase_if(FEntries, [](const Entry& e) { return !e.Alive; });
  }

  std::vector<Entry> FEntries;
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
