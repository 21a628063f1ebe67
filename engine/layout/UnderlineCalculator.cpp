#include "engine/layout/UnderlineCalculator.h"

#include "engine/layout/Row.h"

namespace zendrel {

void TdxUnderlineCalculator::Calculate(TdxRow* ARow) {
  ARow->ClearUnderlines();
}

void TdxStrikeoutCalculator::Calculate(TdxRow* ARow) {
  ARow->ClearStrikeouts();
}

} // namespace zendrel
