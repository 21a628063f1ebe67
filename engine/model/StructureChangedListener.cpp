/*
 * Generates the Notify functions from the report list, so an entry added to StructureReports.def
 * gets its definition here without further edits.
 */
#include "engine/model/StructureChangedListener.h"

#include "engine/base/Exceptions.h"

namespace zendrel {

namespace {

// Checks the pointer before the virtual call, where a null listener would be undefined behaviour.
IdxDocumentModelStructureChangedListener&
ListenerOrRaise(IdxDocumentModelStructureChangedListener* AListener) {
  if (!AListener)
    RaiseInvalidArgumentObject(u"AListener", nullptr);
  return *AListener;
}

} // namespace

#define ZENDREL_STRUCTURE_REPORT(Name, Params, Args)                                               \
  void Notify##Name(IdxDocumentModelStructureChangedListener* AListener,                           \
                    TdxCustomPieceTable* APieceTable ZENDREL_AFTER_PIECE_TABLE Params) {           \
    ListenerOrRaise(AListener).On##Name ZENDREL_REPORT_ARGS(Args);                                 \
  }
#include "engine/model/StructureReports.def"

} // namespace zendrel
