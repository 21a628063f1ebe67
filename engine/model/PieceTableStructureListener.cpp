/*
 * Generates two methods for each text-moving entry of StructureReports.def: an On method that
 * passes a report on only if IsOwnPieceTable accepts its piece table, and an empty handler that
 * subclasses override.
 */
#include "engine/model/PieceTableStructureListener.h"

namespace zendrel {

// Params and Args bring their own parentheses, so Name followed by Args is already a complete
// call.
#define ZENDREL_TEXT_MOVING_REPORT(Name, Params, Args)                                             \
  void TdxPieceTableStructureListener::On##Name ZENDREL_REPORT_PARAMS(Params) {                    \
    if (IsOwnPieceTable(APieceTable))                                                              \
      Name Args;                                                                                   \
  }                                                                                                \
                                                                                                   \
  void TdxPieceTableStructureListener::Name Params {                                               \
    IgnoreReportArguments Args;                                                                    \
  }
#include "engine/model/StructureReports.def"

} // namespace zendrel
