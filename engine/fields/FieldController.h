// Finds the field the editor's selection or a hit test is on, for the
// field commands, the selection layout and the mouse.
#pragma once

#include <cstdint>

namespace zendrel {

class TdxCustomPieceTable;
class TdxField;
class TdxSimpleSelection;

class TdxFieldController {
public:
  // The field that holds the selection's start, when the selection ends in
  // it or just after its result end mark; else nil.
  TdxField* FindFieldBySelection(const TdxSimpleSelection* ASelection) const;
  // Like FindFieldBySelection, but when start and end lie in different
  // fields, the one that contains the other; nil for two unrelated fields.
  TdxField* FindTopmostFieldBySelection(const TdxSimpleSelection* ASelection) const;
  // The field of the run the box a hit test reached starts with; nil when
  // the hit test did not reach a box. Any of the layout's hit-test results
  // will do (the fields do not see the layout): its details level, box and
  // piece table are asked.
  template <class THitTestResult>
  TdxField* FindFieldByHitTestResult(const THitTestResult& AHitTestResult) const {
    using THitTestDetailsLevel = decltype(AHitTestResult.DetailsLevel());
    if (AHitTestResult.DetailsLevel() < THitTestDetailsLevel::Box || !AHitTestResult.Box())
      return nullptr;
    return FindFieldByRunIndex(AHitTestResult.PieceTable(),
                               AHitTestResult.Box()->StartPos().RunIndex);
  }

private:
  static TdxField* FindFieldByRunIndex(TdxCustomPieceTable* APieceTable, int32_t ARunIndex);
};

} // namespace zendrel
