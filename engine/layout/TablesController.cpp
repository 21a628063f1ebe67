#include "engine/layout/TablesController.h"

#include "engine/layout/Page.h"
#include "engine/layout/RowsController.h"

namespace zendrel {

TdxCanFitCurrentRowToColumnResult
TdxTablesControllerNoTableState::CanFitRowToColumn(int32_t ALastTextRowBottom, TdxColumn* AColumn) {
  if (RowsController()->CurrentColumnHasRows() && AColumn->Bounds().Bottom < ALastTextRowBottom)
    return TdxCanFitCurrentRowToColumnResult::PlainRowNotFitted;
  return TdxCanFitCurrentRowToColumnResult::RowFitted;
}

TdxTablesController::TdxTablesController(TdxPageController* APageController,
                                         TdxRowsController* ARowsController)
    : FPageController(APageController), FRowsController(ARowsController),
      FState(std::make_unique<TdxTablesControllerNoTableState>(ARowsController)) {}

TdxTablesController::~TdxTablesController() = default;

void TdxTablesController::Reset() {
  FState = std::make_unique<TdxTablesControllerNoTableState>(FRowsController);
}

} // namespace zendrel
