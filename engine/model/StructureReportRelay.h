// A structure listener that only passes reports on: an owner of anchors,
// intervals or selection items says which piece tables it follows and how a
// report reaches what it owns; this base packs each report once and hands it
// over. Fields and multiple run splits move no text, so they are not passed
// on unless an owner says otherwise.
#pragma once

#include <cstdint>

#include "engine/model/StructureChangedListenerCall.h"

namespace zendrel {

class TdxStructureReportRelay : public IdxDocumentModelStructureChangedListener {
public:
#define ZENDREL_TEXT_MOVING_REPORT(Name, Params, Args)                                             \
  void On##Name ZENDREL_REPORT_PARAMS(Params) override;
#define ZENDREL_TEXT_KEEPING_REPORT ZENDREL_DROPPED_REPORT
#include "engine/model/StructureReports.def"

protected:
  // Whether the reports of APieceTable are passed on; all are here.
  virtual bool AcceptsReportsOf(const TdxCustomPieceTable* APieceTable) const;
  // Hands one report to everything the owner passes reports to.
  virtual void PassOn(const TdxStructureChangedListenerCall& ACall) = 0;
};

} // namespace zendrel
