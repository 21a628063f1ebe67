// Keeps the parts of one table while its rows are laid out: which part is
// current, the cell view info being filled and the bottom its cell reached
// in each part; files anchors into the part where their row line first
// occurs, carries rows and cells over when the table continues in a later
// column and removes parts and rows on a rollback. A nested table's
// manager has the manager of the enclosing table as its parent.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/layout/TableViewInfo.h"

namespace zendrel {

class TdxColumn;
class TdxHorizontalCellBordersInfoList;
struct TdxLayoutGridRectangle;
class TdxPageController;
class TdxRowsController;
class TdxTable;
class TdxTableCell;
class TdxTableCellColumnController;
class TdxTableGrid;
class TdxTableRow;
struct TdxCellContentWidthsCache;
struct TdxTextArea;

class TdxTableViewInfoManager {
public:
  TdxTableViewInfoManager(TdxTableViewInfoManager* AParentTableViewInfoManager,
                          TdxPageController* APageController, TdxRowsController* ARowsController);
  TdxTableViewInfoManager(const TdxTableViewInfoManager&) = delete;
  TdxTableViewInfoManager& operator=(const TdxTableViewInfoManager&) = delete;
  virtual ~TdxTableViewInfoManager();

  TdxRowsController* RowsController() const { return FRowsController; }
  TdxTableViewInfoManager* GetParentTableViewInfoManager() const {
    return FParentTableViewInfoManager;
  }
  TdxTableViewInfoManager* TopLevelTableViewInfoManager();
  TdxTableViewInfos& GetTableViewInfos() { return FTableViewInfos; }
  TdxTableGrid* GetTableGrid() const { return FTableGrid; }
  void SetTableGrid(TdxTableGrid* AValue) { FTableGrid = AValue; }
  TdxTable* Table() const { return FTable; }
  void SetTable(TdxTable* AValue) { FTable = AValue; }
  TdxTableViewInfo* CurrentTableViewInfo() const;
  int32_t GetCurrentTableViewInfoIndex() const { return FCurrentTableViewInfoIndex; }
  void SetCurrentTableViewInfoIndex(int32_t AValue) { FCurrentTableViewInfoIndex = AValue; }
  int32_t GetCurrentTopLevelTableViewInfoIndex();
  TdxTableCellViewInfo* CurrentTableCellViewInfo() const { return FCurrentTableCellViewInfo; }
  // The cell column controller follows.
  void SetCurrentTableCellViewInfo(TdxTableCellViewInfo* AValue);
  TdxTableCellColumnController* ColumnController() const;
  // Set once: a second call raises.
  void SetColumnController(TdxTableCellColumnController* AValue);
  int32_t CurrentCellBottom() const;
  void SetCurrentCellBottom(int32_t AValue);

  // The grid is computed over the text area; answers the first part and,
  // in AMaxRight, the width percentages of the table refer to.
  TdxTableViewInfo* StartNewTable(TdxTable* ATable, int32_t ALeftOffset, int32_t ARightCellMargin,
                                  bool AFirstContentInParentCell, const TdxTextArea& ATableTextArea,
                                  int32_t& AMaxRight);
  TdxTableViewInfo* CreateTableViewInfo(TdxTable* ATable, int32_t ATopRowIndex,
                                        bool AFirstContentInParentCell);
  // Switches to the part where the cell's row starts.
  void BeforeStartNextCell(TdxTableCell* ACell, const TdxLayoutGridRectangle& AGridBounds);
  // The row moved on to the next column: the table continues there.
  void AfterMoveRowToNextColumn();
  // The row did not fit at the top of a column (for a nested table, of
  // every enclosing cell's column either).
  bool IsFirstTableRowViewInfoInColumn() const;

  virtual void ApplyTableViewInfoFloatingObjectsLayout(TdxTableViewInfo* ATableViewInfo);
  virtual TdxTableCellViewInfo* GetParentTableCellViewInfo() const;
  virtual void ActivateTableCellViewInfo(TdxTableCellViewInfo* ACellViewInfo);
  virtual void OnCurrentCellChanged() {}
  virtual void ActivateTableViewInfo(TdxTableViewInfo* ATableViewInfo);
  // The enclosing table continues where this one ended.
  virtual void LeaveCurrentTable(bool ABeforeRestart);
  // A copy of the anchor's segments; nil for nil.
  virtual std::unique_ptr<TdxHorizontalCellBordersInfoList>
  CloneCellBorders(const TdxTableCellVerticalAnchor* AAnchor) const;
  // Lifts the last anchor of every part up to its column's bottom.
  virtual void FixColumnOverflow();

  // Links the part after the last one and answers its index.
  int32_t AddTableViewInfo(TdxTableViewInfo* ATableViewInfo);
  // The first part that holds row line ARowSeparatorIndex (the line above
  // that row), and the last one in which a cell can end on it.
  int32_t GetStartTableViewInfoIndexByRowSeparatorIndex(int32_t ARowSeparatorIndex) const;
  int32_t GetEndTableViewInfoIndexByRowSeparatorIndex(int32_t ARowSeparatorIndex) const;
  TdxTableViewInfo* GetStartTableViewInfo(int32_t ARowSeparatorIndex) const;
  TdxTableCellVerticalAnchor* GetRowStartAnchor(int32_t ARowIndex) const;
  TdxColumn* GetRowStartColumn(int32_t ARowIndex) const;
  // Nothing asks this yet (callers hold a row index); part of the manager's
  // surface beside the two above.
  TdxTableViewInfo* GetRowStartTableViewInfo(TdxTableRow* ATableRow) const;

  // One piece of the cell in every part its rows lie in; the first is
  // current. ABounds in page coordinates, ATextBounds and AGridBounds
  // relative to the column.
  void StartNextCell(TdxTableCell* ACell, const TRect& ABounds,
                     const TdxLayoutGridRectangle& AGridBounds, const TRect& ATextBounds);
  void AddTableCellViewInfo(TdxTableViewInfo* ATableViewInfo, TdxTableCellViewInfo* ACellViewInfo,
                            int32_t AFirst, int32_t ALast);
  void EnsureTableRowViewInfo(TdxTableViewInfo* ATableViewInfo, TdxTableRow* ARow,
                              int32_t ARowIndex);
  TdxTableRowViewInfoBase* CreateTableRowViewInfo(TdxTableViewInfo* ATableViewInfo,
                                                  TdxTableRow* ARow, int32_t ARowIndex);

  // Both take the anchor; a replaced one is freed.
  void SetRowSeparator(int32_t ARowSeparatorIndex, TdxTableCellVerticalAnchor* AAnchor);
  // An anchor beyond the current part's rows is freed instead of stored.
  void SetRowSeparatorForCurrentTableViewInfo(int32_t ARowSeparatorIndex,
                                              TdxTableCellVerticalAnchor* AAnchor);

  int32_t GetCurrentCellTop() const;
  int32_t GetCurrentCellTopAnchorIndex() const;
  int32_t GetCurrentCellBottomAnchorIndex() const;
  TdxTableCellVerticalAnchor* GetBottomCellAnchor(TdxTableCell* ACurrentCell) const;
  int32_t GetBottomCellRowSeparatorIndex(TdxTableCell* ACurrentCell, int32_t ARowSpan) const;
  bool IsCurrentCellViewInfoFirst() const;
  bool IsFirstContentInParentCell() const;
  void SetCurrentCellHasContent();
  int32_t GetLastTableBottom() const;

  // The row where the cut happens belongs to both parts.
  void CopyRowsToNewTableViewInfo(TdxTableViewInfo* AOld, TdxTableViewInfo* ANew,
                                  int32_t AStartRowIndex);
  void SplitCellViewInfos(TdxTableViewInfo* AOld, TdxTableViewInfo* ANew, int32_t AIndex);
  // ANext must begin with AOld's last row, which was split.
  void MoveRowsToNextTableViewInfo(TdxTableViewInfo* AOld, TdxTableViewInfo* ANext,
                                   int32_t AStartRowIndex);
  // Rolls back to the line above AFirstInvalidRowIndex: the parts after
  // the one holding it go, and that one too when it starts there.
  void RemoveAllInvalidRowsOnColumnOverfull(int32_t AFirstInvalidRowIndex);

private:
  int32_t IndexOfTableViewInfo(const TdxTableViewInfo* ATableViewInfo) const;
  TdxTableCellViewInfo* AddCellPiece(TdxTableViewInfo* APart, TdxTableCell* ACell, int32_t ALeft,
                                     int32_t AWidth, int32_t ATextLeft, int32_t ATextWidth,
                                     int32_t ATextOffset, int32_t ATop, int32_t ABottom,
                                     int32_t AStartRow, int32_t ARowSpan);

  TdxRowsController* FRowsController;
  TdxPageController* FPageController;
  TdxTableViewInfoManager* FParentTableViewInfoManager;
  TdxTableViewInfos FTableViewInfos;
  std::vector<int32_t> FCurrentCellBottoms;
  RefPtr<TdxTableCellColumnController> FColumnController;
  TdxTableGrid* FTableGrid = nullptr;
  int32_t FCurrentTableViewInfoIndex = -1;
  TdxTableCellViewInfo* FCurrentTableCellViewInfo = nullptr;
  TdxTable* FTable = nullptr;
  // The top-level table's manager keeps the cell widths its nesting measured.
  std::unique_ptr<TdxCellContentWidthsCache> FContentWidths;
};

} // namespace zendrel
