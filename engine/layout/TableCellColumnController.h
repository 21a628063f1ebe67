// While a table cell's text is laid out, the rows controller places rows
// against a cell column controller: its columns are strips of the cell's
// text area inside a parent column (a page column, or the cell column of
// the enclosing table). When the cell needs another column, the controller
// takes the next one its table already reached, or asks its parent for a
// new one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/layout/ColumnController.h"
#include "engine/layout/Page.h"

namespace zendrel {

class TdxTableCell;
class TdxTableCellRow;
class TdxTableCellVerticalAnchor;
class TdxTableCellViewInfo;
class TdxTableViewInfo;

// The strip of a cell's text area in a parent column. The cell's rows are
// stored in the page column that holds it.
class TdxTableCellColumn : public TdxColumn {
public:
  TdxTableCellColumn(TdxColumn* AParent, TdxTableCell* ACell);
  ~TdxTableCellColumn() override;

  TdxColumn* Parent() const { return FParent; }
  TdxTableCell* Cell() const { return FCell; }

  TdxRowCollection* Rows() override { return FParent->Rows(); }
  TdxColumn* TopLevelColumn() override { return FParent->TopLevelColumn(); }
  // The parent's rows holding this cell's text; the list stays valid until
  // the next call.
  TdxRowCollection* GetOwnRows() override;
  void AddParagraphFrame(TdxSimpleParagraph* AParagraph) override;

private:
  // The parent holds this column among its children, and the part that
  // lies in the parent holds the parent.
  TdxColumn* FParent;
  TdxTableCell* FCell;
  std::unique_ptr<TdxRowCollection> FOwnRows;
};

class TdxTableCellColumnController final : public TdxCustomColumnController {
public:
  TdxTableCellColumnController(TdxCustomColumnController* AParent, TdxColumn* ACurrentParentColumn,
                               int32_t ALeft, int32_t ATop, int32_t AWidth,
                               TdxTableViewInfo* ATableViewInfo, TdxTableCell* ACurrentCell);
  ~TdxTableCellColumnController() override;

  TdxCustomColumnController* Parent() const { return FParent.Get(); }
  void SetParent(TdxCustomColumnController* AValue);
  TdxTableCellViewInfo* CurrentCell() const { return FCurrentCellViewInfo; }
  int32_t CurrentColumnIndex() const { return FCurrentColumnIndex; }
  int32_t GeneratedColumnCount() const { return static_cast<int32_t>(FGeneratedColumns.size()); }

  // ---- TdxCustomColumnController ----
  // The current column's bounds: a cell has no page of its own.
  TRect GetCurrentPageBounds(TdxPage* APage) override;
  TRect GetCurrentPageClientBounds(TdxPage* APage) override;
  TdxBoxMeasurer* Measurer() override { return FParent->Measurer(); }
  TdxPageAreaController* PageAreaController() override { return FParent->PageAreaController(); }
  int32_t PageLastRunIndex() override;
  bool ShouldZeroSpacingBeforeWhenMoveRowToNextColumn() override { return false; }
  int32_t TopLevelColumnsCount() override { return FParent->TopLevelColumnsCount(); }
  void AddInnerTable(TdxTableViewInfo* ATableViewInfo) override;
  TdxCompleteFormattingResult CompleteCurrentColumnFormatting(TdxColumn* AColumn) override;
  TdxRow* CreateRow() override;
  TdxColumn* GetNextColumn(TdxColumn* AColumn, bool AKeepFloatingObjects) override;
  TdxColumn* GetPreviousColumn(TdxColumn*) override { return nullptr; }
  void ResetToFirstColumn() override { FParent->ResetToFirstColumn(); }

  void StartNewCell(TdxColumn* ACurrentParentColumn, int32_t ALeft, int32_t ATop, int32_t AWidth,
                    TdxTableCell* ACurrentCell);
  // With AUpToTheTop the enclosing cells' controllers follow to the columns
  // AColumn lies in; without, the caller sets them itself.
  void SetCurrentParentColumn(TdxColumn* AColumn, bool AUpToTheTop = true);
  // A new cell column in the current parent column, from the cell's top.
  TdxColumn* GetStartColumn();
  void MoveToNextColumn();
  // A new anchor at the lower of the two, with the first one's segments.
  static std::unique_ptr<TdxTableCellVerticalAnchor>
  GetMaxAnchor(const TdxTableCellVerticalAnchor* AAnchor1,
               const TdxTableCellVerticalAnchor* AAnchor2);
  void SetCurrentCellViewInfo(TdxTableCellViewInfo* ACellViewInfo);

  TdxColumn* GetCurrentParentColumn() const;
  TdxColumn* GetFirstParentColumn() const;
  TdxColumn* GetLastParentColumn() const;
  TdxColumn* GetTopLevelParentColumn() const;
  TdxTableViewInfo* GetCurrentGeneratedTableViewInfo() const;
  void AddGeneratedTableViewInfo(TdxTableViewInfo* ATableViewInfo);
  void RemoveGeneratedTableViewInfo(TdxTableViewInfo* ATableViewInfo);
  void RemoveGeneratedColumn(TdxColumn* AColumn);

private:
  TdxColumn* NewCellColumn(TdxColumn* AParentColumn, int32_t ATop);

  std::vector<RefPtr<TdxColumn>> FColumns;
  TdxColumn* FCurrentParentColumn = nullptr;
  TdxTableCellViewInfo* FCurrentCellViewInfo = nullptr;
  RefPtr<TdxCustomColumnController> FParent;
  int32_t FTop = 0;
  int32_t FLeft = 0;
  int32_t FWidth = 0;
  std::vector<RefPtr<TdxColumn>> FGeneratedColumns;
  std::vector<RefPtr<TdxTableViewInfo>> FGeneratedTableViewInfo;
  int32_t FCurrentColumnIndex = 0;
  RefPtr<TdxTableCellRow> FLastCreatedRow;
  TdxTableCell* FCurrentCell = nullptr;
  // The cell columns handed out: the rows controller keeps plain pointers.
  std::vector<RefPtr<TdxColumn>> FCellColumns;
};

} // namespace zendrel
