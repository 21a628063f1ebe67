// Type checks for the paths that look at every run. A failing cast walks the
// whole class hierarchy, comparing type names, and most runs are plain text
// runs: their exact type is checked first, which answers without the walk.
#pragma once

#include <atomic>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <typeinfo>

#include "engine/base/RememberedCast.h"
#include "engine/model/TextRun.h"

namespace zendrel {

// The type records are compared by address: comparing names for every run
// that is no plain text run would cost more than the cast it saves. A
// record that is not the one this code sees merely answers false.
inline bool IsPlainTextRun(const TdxRunBase* ARun) {
  return ARun && &typeid(*ARun) == &typeid(TdxTextRun);
}

// A paragraph's mark run, the next most common run after plain text.
inline bool IsParagraphRun(const TdxRunBase* ARun) {
  return ARun && &typeid(*ARun) == &typeid(TdxParagraphRun);
}

// dynamic_cast<T*> for the paths that meet runs of many kinds: a new run's
// neighbours and a copy's runs are text, paragraph and section marks,
// separators and the several runs of a field, more kinds than the two each
// way RememberedCast keeps, so that it walked the class graph for nearly
// every run. The answers for the last eight kinds are kept here. Each slot
// is one word, a type record's address with the answer in its lowest bit
// (type records are aligned), so that a reader never pairs one kind with
// another's answer. Any other kind takes the dynamic_cast, so the answer
// is always the dynamic_cast's.
template <class T>
T* RunCast(TdxRunBase* ARun) {
  static_assert(alignof(std::type_info) > 1, "the answer bit is free");
  static std::atomic<uintptr_t> known[8]{};
  static std::atomic<uint32_t> next{0};
  if (!ARun)
    return nullptr;
  constexpr auto relaxed = std::memory_order_relaxed;
  const auto type = reinterpret_cast<uintptr_t>(&typeid(*ARun));
  for (const std::atomic<uintptr_t>& slot : known) {
    const uintptr_t value = slot.load(relaxed);
    if ((value & ~uintptr_t(1)) == type)
      return (value & 1) != 0 ? static_cast<T*>(ARun) : nullptr;
  }
  T* result = dynamic_cast<T*>(ARun);
  known[next.fetch_add(1, relaxed) % std::size(known)].store(type | (result ? 1 : 0), relaxed);
  return result;
}

// dynamic_cast<T*> for a kind of run that a plain text run never is.
template <class T>
T* RunAs(TdxRunBase* ARun) {
  static_assert(!std::is_base_of_v<T, TdxTextRun>, "a plain text run is a T");
  return !ARun || IsPlainTextRun(ARun) ? nullptr : RunCast<T>(ARun);
}

// dynamic_cast<TdxTextRunBase*>, answered at once for a plain text run and
// for a paragraph's mark run, which every row of a paragraph's end holds.
inline TdxTextRunBase* AsTextRun(TdxRunBase* ARun) {
  if (IsPlainTextRun(ARun))
    return static_cast<TdxTextRun*>(ARun);
  if (IsParagraphRun(ARun))
    return static_cast<TdxParagraphRun*>(ARun);
  return RunCast<TdxTextRunBase>(ARun);
}

} // namespace zendrel
