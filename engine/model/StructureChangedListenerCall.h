// One structure report with its arguments, packed so that it can be passed on
// to any number of listeners: the owner of anchors, items or intervals builds
// the call once and hands it to each of them.
#pragma once

#include <type_traits>

#include "engine/model/StructureChangedListener.h"

namespace zendrel {

// A reference to a packed report, handed down while the report is passed on.
// It refers to the call object and copies nothing, so passing a report to
// thousands of intervals allocates nothing; it must not outlive the call it
// was made from (take it as a const reference parameter only).
class TdxStructureChangedListenerCall {
public:
  template <class TCall, class = std::enable_if_t<
                             !std::is_same_v<std::decay_t<TCall>, TdxStructureChangedListenerCall>>>
  TdxStructureChangedListenerCall(const TCall& ACall) // NOLINT: converts on purpose
      : FCall(&ACall),
        FInvoke([](const void* ACallObject, IdxDocumentModelStructureChangedListener& AListener) {
          (*static_cast<const TCall*>(ACallObject))(AListener);
        }) {}

  void operator()(IdxDocumentModelStructureChangedListener& AListener) const {
    FInvoke(FCall, AListener);
  }

private:
  const void* FCall;
  void (*FInvoke)(const void*, IdxDocumentModelStructureChangedListener&);
};

// The report as a call object; pass it straight to a parameter of type
// const TdxStructureChangedListenerCall&.
template <class... TParams, class... TArgs>
auto ListenerCall(void (IdxDocumentModelStructureChangedListener::*AOperation)(TdxCustomPieceTable*,
                                                                               TParams...),
                  TdxCustomPieceTable* APieceTable, TArgs... AArgs) {
  return [=](IdxDocumentModelStructureChangedListener& AListener) {
    (AListener.*AOperation)(APieceTable, AArgs...);
  };
}

} // namespace zendrel

// The packed report of an entry of StructureReports.def, for the body of a
// handler whose parameters ZENDREL_REPORT_PARAMS wrote.
#define ZENDREL_REPORT_CALL(Name, Args)                                                            \
  ListenerCall(&IdxDocumentModelStructureChangedListener::On##Name,                                \
               APieceTable ZENDREL_AFTER_PIECE_TABLE Args)
