// How a piece table reports its structural edits. Everything that caches
// paragraph or run coordinates (anchors, intervals, tables, the model, the
// selection) listens, and ignores the reports of any other piece table.
//
// Indices are 0-based and run indices count the runs of the whole piece
// table; lengths and offsets count characters. AHistoryNotificationId is the
// id the undo history drew for the change, reused when the change is replayed
// (0 means none), so that a listener can recognise the replay of a change it
// has seen before.
//
// The reports themselves are listed once, in StructureReports.def.
#pragma once

#include <cstdint>

#include "platform/core/Interface.h"

// The parameters and the arguments of a report's handler from an entry of
// StructureReports.def: the reporting piece table, then the entry's own.
#define ZENDREL_AFTER_PIECE_TABLE(...) __VA_OPT__(, ) __VA_ARGS__
#define ZENDREL_REPORT_PARAMS(Params)                                                              \
  (TdxCustomPieceTable * APieceTable ZENDREL_AFTER_PIECE_TABLE Params)
#define ZENDREL_REPORT_ARGS(Args) (APieceTable ZENDREL_AFTER_PIECE_TABLE Args)

namespace zendrel {

class TdxCustomPieceTable;
class TdxTableCell;

class IdxDocumentModelStructureChangedListener : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{71DFCE25-0D00-45DE-B663-7F523C5791C9}");

#define ZENDREL_STRUCTURE_REPORT(Name, Params, Args)                                               \
  virtual void On##Name ZENDREL_REPORT_PARAMS(Params) = 0;
#include "engine/model/StructureReports.def"
};

// Pass one report on to a listener unchanged. A null listener raises the
// invalid-argument error "AListener".
#define ZENDREL_STRUCTURE_REPORT(Name, Params, Args)                                               \
  void Notify##Name(IdxDocumentModelStructureChangedListener* AListener,                           \
                    TdxCustomPieceTable* APieceTable ZENDREL_AFTER_PIECE_TABLE Params);
#include "engine/model/StructureReports.def"

// Lets a handler that drops its report name its parameters, as the
// expansions of StructureReports.def do, without unused-parameter warnings.
template <class... TArgs>
constexpr void IgnoreReportArguments(const TArgs&...) {}

// A handler that drops its report, for a class body: define an entry macro of
// StructureReports.def as ZENDREL_DROPPED_REPORT.
#define ZENDREL_DROPPED_REPORT(Name, Params, Args)                                                 \
  void On##Name ZENDREL_REPORT_PARAMS(Params) override {                                           \
    IgnoreReportArguments ZENDREL_REPORT_ARGS(Args);                                               \
  }

// A handler the class defines itself, for a class body: define an entry macro
// of StructureReports.def as ZENDREL_OVERRIDDEN_REPORT.
#define ZENDREL_OVERRIDDEN_REPORT(Name, Params, Args)                                              \
  void On##Name ZENDREL_REPORT_PARAMS(Params) override;

} // namespace zendrel
