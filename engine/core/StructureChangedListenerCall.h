// One structure report with its arguments, packed so that it can be passed on
// to any number of listeners: the owner of anchors, items or intervals builds
// the call once and hands it to each of them.
#pragma once

#include <functional>

#include "engine/core/StructureChangedListener.h"

namespace zendrel {

using TdxStructureChangedListenerCall =
    std::function<void(IdxDocumentModelStructureChangedListener&)>;

template <class... TParams, class... TArgs>
TdxStructureChangedListenerCall ListenerCall(
    void (IdxDocumentModelStructureChangedListener::*AOperation)(TdxCustomPieceTable*, TParams...),
    TdxCustomPieceTable* APieceTable, TArgs... AArgs) {
  return [=](IdxDocumentModelStructureChangedListener& AListener) {
    (AListener.*AOperation)(APieceTable, AArgs...);
  };
}

} // namespace zendrel
