// Turns the rows controller's paragraph-by-paragraph flow into table
// layout. Whenever a paragraph begins, the controller learns its table
// cell, and a stack of states decides whether a table starts, a cell
// starts, a nested table starts or the current table ends. The bottom of
// the stack is the state outside tables; each state above it lays out one
// open table, the outermost first.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/layout/HorizontalPositionController.h"

namespace zendrel {

class TdxColumn;
class TdxPageController;
class TdxParagraph;
class TdxRow;
class TdxRowsController;
class TdxTable;
class TdxTableCell;
class TdxTablesController;
class TdxTableViewInfoManager;

class TdxTablesControllerStateBase {
public:
  TdxTablesControllerStateBase(TdxTablesController* ATablesController,
                               TdxRowsController* ARowsController)
      : FTablesController(ATablesController), FRowsController(ARowsController) {}
  virtual ~TdxTablesControllerStateBase() = default;

  TdxTablesController* TablesController() const { return FTablesController; }
  TdxRowsController* RowsController() const { return FRowsController; }

  virtual void EnsureCurrentCell(TdxTableCell*) {}
  virtual void UpdateCurrentCellBottom(int32_t) {}
  virtual void EndParagraph(TdxRow*) {}
  virtual void BeforeMoveRowToNextColumn() {}
  virtual void AfterMoveRowToNextColumn() {}
  virtual void UpdateCurrentCellHeight(TdxRow*) {}
  virtual TdxCanFitCurrentRowToColumnResult CanFitRowToColumn(int32_t ALastTextRowBottom,
                                                              TdxColumn* AColumn) = 0;
  virtual TdxCanFitCurrentRowToColumnResult CanFitFloatingObjectInTableRow(int32_t ABottom,
                                                                           TdxColumn* AColumn) = 0;
  virtual void OnCurrentRowFinished() {}
  // A paragraph index to continue formatting from, or -1 to let the state
  // below roll back too.
  virtual int32_t RollbackToStartOfRowTableOnFirstCellRowColumnOverfull(bool, bool) { return 0; }

private:
  TdxTablesController* FTablesController;
  TdxRowsController* FRowsController;
};

// Outside every table.
class TdxTablesControllerNoTableState : public TdxTablesControllerStateBase {
public:
  using TdxTablesControllerStateBase::TdxTablesControllerStateBase;
  // A cell starts its table (and the tables around it).
  void EnsureCurrentCell(TdxTableCell* ACell) override;
  // A row fits unless its column holds rows already and it would end below
  // the column.
  TdxCanFitCurrentRowToColumnResult CanFitRowToColumn(int32_t ALastTextRowBottom,
                                                      TdxColumn* AColumn) override;
  TdxCanFitCurrentRowToColumnResult CanFitFloatingObjectInTableRow(int32_t, TdxColumn*) override {
    return TdxCanFitCurrentRowToColumnResult::RowFitted;
  }
};

// Item 0 is the bottom of the stack.
class TdxTablesControllerStateBaseStack {
public:
  void Push(std::unique_ptr<TdxTablesControllerStateBase> AState) {
    FItems.push_back(std::move(AState));
  }
  std::unique_ptr<TdxTablesControllerStateBase> Pop();
  TdxTablesControllerStateBase* Peek() const { return FItems.back().get(); }
  TdxTablesControllerStateBase* GetItem(int32_t AIndex) const {
    return FItems[static_cast<size_t>(AIndex)].get();
  }
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }

private:
  std::vector<std::unique_ptr<TdxTablesControllerStateBase>> FItems;
};

// Orders the recorded breaks of a table by the index of their part.
struct TdxBreakPairComparer {
  int32_t Compare(const std::pair<int32_t, int32_t>& AX,
                  const std::pair<int32_t, int32_t>& AY) const {
    return AX.first - AY.first;
  }
};

using TdxIntegersDictionary = std::unordered_map<int32_t, int32_t>;

class TdxTablesController {
public:
  TdxTablesController(TdxPageController* APageController, TdxRowsController* ARowsController);
  TdxTablesController(const TdxTablesController&) = delete;
  TdxTablesController& operator=(const TdxTablesController&) = delete;
  virtual ~TdxTablesController();

  TdxRowsController* RowsController() const { return FRowsController; }
  TdxPageController* PageController() const { return FPageController; }
  const TdxTablesControllerStateBaseStack& States() const { return FStates; }
  TdxTablesControllerStateBase* State() const { return FStates.Peek(); }
  bool IsInsideTable() const { return FStates.Count() > 1; }

  virtual std::unique_ptr<TdxTableViewInfoManager>
  CreateTableViewInfoManager(TdxTableViewInfoManager* AParentTableViewInfoManager,
                             TdxPageController* APageController,
                             TdxRowsController* ARowsController);
  virtual bool SimpleView() const { return false; }
  virtual TdxCanFitCurrentRowToColumnResult CanFitRowToColumn(int32_t ALastTextRowBottom,
                                                              TdxColumn* AColumn) {
    return State()->CanFitRowToColumn(ALastTextRowBottom, AColumn);
  }

  void BeginParagraph(TdxParagraph* AParagraph);
  // The states of every enclosing table that is not open yet start first.
  void StartNewTable(TdxTableCell* ANewCell);
  void StartTopLevelTable(TdxTableCell* ANewCell);
  void StartInnerTable(TdxTableCell* ACell);
  void EndParagraph(TdxRow* ALastRow);
  void OnCurrentRowFinished();
  void UpdateCurrentCellBottom(int32_t ABottom);
  void UpdateCurrentCellHeight();
  TdxCanFitCurrentRowToColumnResult CanFitFloatingObjectInTableRow(int32_t ABottom,
                                                                   TdxColumn* AColumn) {
    return State()->CanFitFloatingObjectInTableRow(ABottom, AColumn);
  }
  void BeforeMoveRowToNextColumn();
  void AfterMoveRowToNextColumn();
  void BeforeMoveRowToNextPage() {}
  void AfterMoveRowToNextPage() {}
  // The paragraph index formatting continues from.
  int32_t RollbackToStartOfRowTableOnFirstCellRowColumnOverfull();
  void LeaveCurrentTableCore();
  void LeaveCurrentTable(TdxTableCell* ANextCell);
  void ReturnToPrevState();
  // Every table state is dropped.
  void ClearInvalidatedContent() { Reset(); }
  void Reset();
  TdxTableCell* GetCurrentCell() const;

  void AddTableBreak(TdxTable* ATable, int32_t ATableViewInfoIndex, int32_t ABottomBounds);
  bool GetTableBreak(TdxTable* ATable, int32_t ATableViewInfoIndex, int32_t& ABottomBounds) const;
  void AddInfinityTableBreak(int32_t ATableViewInfoIndex, int32_t ABottomAnchorIndex);
  bool IsInfinityHeight(int32_t ATableViewInfoIndex, int32_t& ABottomAnchorIndex) const;
  void RemoveAllTableBreaks();

private:
  void PopAllStates();

  TdxRowsController* FRowsController;
  TdxPageController* FPageController;
  TdxTablesControllerStateBaseStack FStates;
  std::unordered_map<const TdxTable*, std::vector<std::pair<int32_t, int32_t>>> FTableBreaks;
  TdxIntegersDictionary FInfinityHeights;
};

} // namespace zendrel
