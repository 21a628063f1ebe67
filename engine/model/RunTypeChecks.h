// Type checks for the paths that look at every run. A failing cast walks the
// whole class hierarchy, comparing type names, and most runs are plain text
// runs: their exact type is checked first, which answers without the walk.
#pragma once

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

// dynamic_cast<T*> for a kind of run that a plain text run never is.
template <class T>
T* RunAs(TdxRunBase* ARun) {
  static_assert(!std::is_base_of_v<T, TdxTextRun>, "a plain text run is a T");
  return !ARun || IsPlainTextRun(ARun) ? nullptr : RememberedCast<T>(ARun);
}

// dynamic_cast<TdxTextRunBase*>, answered at once for a plain text run and
// for a paragraph's mark run, which every row of a paragraph's end holds.
inline TdxTextRunBase* AsTextRun(TdxRunBase* ARun) {
  if (IsPlainTextRun(ARun))
    return static_cast<TdxTextRun*>(ARun);
  if (IsParagraphRun(ARun))
    return static_cast<TdxParagraphRun*>(ARun);
  return RememberedCast<TdxTextRunBase>(ARun);
}

} // namespace zendrel
