// A structure listener that follows one piece table. Every report passes the
// piece table it comes from; this base drops the reports of other piece
// tables and hands the rest, without the piece table, to the handlers below,
// so that the classes that follow one piece table (intervals, the spell
// checker) write only what they do with an edit.
#pragma once

#include <cstdint>

#include "engine/model/StructureChangedListener.h"

namespace zendrel {

class TdxPieceTableStructureListener : public IdxDocumentModelStructureChangedListener {
public:
#define ZENDREL_TEXT_MOVING_REPORT ZENDREL_OVERRIDDEN_REPORT
  // Fields and multiple run splits move no text: nothing to follow.
#define ZENDREL_TEXT_KEEPING_REPORT ZENDREL_DROPPED_REPORT
#include "engine/model/StructureReports.def"

protected:
  // Whether the reports of APieceTable are followed.
  virtual bool IsOwnPieceTable(const TdxCustomPieceTable* APieceTable) const = 0;

  // The reports of the own piece table, one handler per text-moving report of
  // StructureReports.def named like it without "On" (RunInserted, ...); each
  // does nothing here.
#define ZENDREL_TEXT_MOVING_REPORT(Name, Params, Args) virtual void Name Params;
#include "engine/model/StructureReports.def"
};

} // namespace zendrel
