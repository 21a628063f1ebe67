// Type checks on the layout's per-box paths. A failing cast walks the whole
// class hierarchy, comparing type names, and most boxes are plain text,
// space or paragraph-mark boxes: their exact type is checked first, which
// answers without the walk. The run checks are the model's.
#pragma once

#include <type_traits>
#include <typeinfo>

#include "engine/layout/Box.h"
#include "engine/model/RunTypeChecks.h"

namespace zendrel {

// The type records are compared by address: a name comparison for every
// mismatch would cost more than the cast it saves. A type whose record is
// not the one this code sees merely answers false and takes the cast.
inline bool IsPlainBox(const TdxBoxBase* ABox) {
  const std::type_info* type = &typeid(*ABox);
  return type == &typeid(TdxTextBox) || type == &typeid(TdxSingleSpaceBox) ||
         type == &typeid(TdxSpaceBoxa) || type == &typeid(TdxParagraphMarkBox);
}

// dynamic_cast<T*> for a kind of box that the plain boxes never are.
template <class T>
T* BoxAs(TdxBoxBase* ABox) {
  static_assert(!std::is_base_of_v<T, TdxTextBox> && !std::is_base_of_v<T, TdxSingleSpaceBox> &&
                    !std::is_base_of_v<T, TdxSpaceBoxa> &&
                    !std::is_base_of_v<T, TdxParagraphMarkBox>,
                "a plain box is a T");
  return !ABox || IsPlainBox(ABox) ? nullptr : dynamic_cast<T*>(ABox);
}

// Every layout box is a TdxBox: the box base has no other kind.
inline TdxBox* AsBox(TdxBoxBase* ABox) {
  return static_cast<TdxBox*>(ABox);
}

} // namespace zendrel
