// The table state of a formatting pipeline. Tables are laid out by table
// states that come with the table layout; until then the controller stays
// in the state outside tables, which lets rows fit while their column has
// room and otherwise does nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/layout/HorizontalPositionController.h"

namespace zendrel {

class TdxColumn;
class TdxPageController;
class TdxParagraph;
class TdxRow;
class TdxRowsController;

class TdxTablesControllerStateBase {
public:
  explicit TdxTablesControllerStateBase(TdxRowsController* ARowsController)
      : FRowsController(ARowsController) {}
  virtual ~TdxTablesControllerStateBase() = default;

  TdxRowsController* RowsController() const { return FRowsController; }
  virtual TdxCanFitCurrentRowToColumnResult CanFitRowToColumn(int32_t ALastTextRowBottom,
                                                              TdxColumn* AColumn) = 0;
  virtual TdxCanFitCurrentRowToColumnResult CanFitFloatingObjectInTableRow(int32_t ABottom,
                                                                           TdxColumn* AColumn) = 0;
  virtual void OnCurrentRowFinished() {}
  virtual void UpdateCurrentCellHeight() {}
  virtual void EndParagraph(TdxRow*) {}

private:
  TdxRowsController* FRowsController;
};

// Outside every table.
class TdxTablesControllerNoTableState : public TdxTablesControllerStateBase {
public:
  using TdxTablesControllerStateBase::TdxTablesControllerStateBase;
  // A row fits unless its column holds rows already and it would end below
  // the column.
  TdxCanFitCurrentRowToColumnResult CanFitRowToColumn(int32_t ALastTextRowBottom,
                                                      TdxColumn* AColumn) override;
  TdxCanFitCurrentRowToColumnResult CanFitFloatingObjectInTableRow(int32_t, TdxColumn*) override {
    return TdxCanFitCurrentRowToColumnResult::RowFitted;
  }
};

class TdxTablesController {
public:
  TdxTablesController(TdxPageController* APageController, TdxRowsController* ARowsController);
  TdxTablesController(const TdxTablesController&) = delete;
  TdxTablesController& operator=(const TdxTablesController&) = delete;
  virtual ~TdxTablesController();

  TdxPageController* PageController() const { return FPageController; }
  TdxTablesControllerStateBase* State() const { return FState.get(); }
  bool IsInsideTable() const { return false; }

  void BeginParagraph(TdxParagraph*) {}
  void EndParagraph(TdxRow* ALastRow) { FState->EndParagraph(ALastRow); }
  void OnCurrentRowFinished() { FState->OnCurrentRowFinished(); }
  void UpdateCurrentCellHeight() { FState->UpdateCurrentCellHeight(); }
  TdxCanFitCurrentRowToColumnResult CanFitRowToColumn(int32_t ALastTextRowBottom,
                                                      TdxColumn* AColumn) {
    return FState->CanFitRowToColumn(ALastTextRowBottom, AColumn);
  }
  TdxCanFitCurrentRowToColumnResult CanFitFloatingObjectInTableRow(int32_t ABottom,
                                                                   TdxColumn* AColumn) {
    return FState->CanFitFloatingObjectInTableRow(ABottom, AColumn);
  }
  void BeforeMoveRowToNextColumn() {}
  void AfterMoveRowToNextColumn() {}
  void BeforeMoveRowToNextPage() {}
  void AfterMoveRowToNextPage() {}
  void LeaveCurrentTableCore() {}
  // Every table state is dropped.
  void ClearInvalidatedContent() { Reset(); }
  void Reset();

private:
  TdxPageController* FPageController;
  TdxRowsController* FRowsController;
  std::unique_ptr<TdxTablesControllerStateBase> FState;
};

} // namespace zendrel
