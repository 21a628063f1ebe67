#pragma once

#include "engine/model/StructureChangedListener.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {

// Hands the reports of its interval hooks to one listener (a spell-checker
// manager, say), as the full piece table does.
class IntervalHooksTestPieceTable : public SimpleTestPieceTable {
public:
  using SimpleTestPieceTable::SimpleTestPieceTable;

  IdxDocumentModelStructureChangedListener* Manager = nullptr;

protected:
#define ZENDREL_TEXT_MOVING_REPORT(Name, Params, Args)                                             \
  void NotifyIntervalsOn##Name Params override {                                                   \
    if (Manager)                                                                                   \
      Manager->On##Name(this ZENDREL_AFTER_PIECE_TABLE Args);                                      \
  }
#include "engine/model/StructureReports.def"
};

} // namespace zendrel::test
