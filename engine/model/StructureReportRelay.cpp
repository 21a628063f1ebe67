/*
 * Turns each text-moving report into one PassOn call, filtered by the reporting piece table.
 */
#include "engine/model/StructureReportRelay.h"

namespace zendrel {

bool TdxStructureReportRelay::AcceptsReportsOf(const TdxCustomPieceTable*) const {
  return true;
}

// The packed call is a temporary that lives until PassOn returns.
#define ZENDREL_TEXT_MOVING_REPORT(Name, Params, Args)                                             \
  void TdxStructureReportRelay::On##Name ZENDREL_REPORT_PARAMS(Params) {                           \
    if (AcceptsReportsOf(APieceTable))                                                             \
      PassOn(ZENDREL_REPORT_CALL(Name, Args));                                                     \
  }
#include "engine/model/StructureReports.def"

} // namespace zendrel
