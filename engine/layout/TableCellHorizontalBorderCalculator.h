// The line between two table rows cut into segments: one for each run of
// layout grid columns where the cell above and the cell below stay the
// same, each with the border drawn there.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/tables/TableBorderAccessor.h"

namespace zendrel {

class TdxTable;
class TdxTableCell;
class TdxTableRow;

// Walks the cells of one row by layout columns.
class TdxTableCellIteratorBase {
public:
  virtual ~TdxTableCellIteratorBase() = default;

  virtual int32_t CurrentStartColumnIndex() const = 0;
  virtual int32_t CurrentEndColumnIndex() const = 0;
  virtual TdxTableCell* CurrentCell() const = 0;
  virtual bool EndOfRow() const = 0;
  virtual void SetStartColumnIndex(int32_t ANewStartColumnIndex) = 0;
  virtual bool MoveNextCell() = 0;
};

class TdxTableCellIterator : public TdxTableCellIteratorBase {
public:
  explicit TdxTableCellIterator(TdxTableRow* ARow) : FRow(ARow) {}

  int32_t CurrentStartColumnIndex() const override { return FCurrentStartColumnIndex; }
  int32_t CurrentEndColumnIndex() const override { return FCurrentEndColumnIndex; }
  TdxTableCell* CurrentCell() const override;
  bool EndOfRow() const override;
  // Moving the start backwards raises the internal error; a cell may be
  // entered in its middle.
  void SetStartColumnIndex(int32_t ANewStartColumnIndex) override;
  bool MoveNextCell() override;

private:
  TdxTableRow* FRow;
  int32_t FCurrentStartColumnIndex = -1;
  int32_t FCurrentEndColumnIndex = -1;
  int32_t FCurrentCellIndex = -1;
};

// Above the first or below the last row: no cells. The column queries
// raise the internal error.
class TdxTableCellEmptyIterator : public TdxTableCellIteratorBase {
public:
  int32_t CurrentStartColumnIndex() const override;
  int32_t CurrentEndColumnIndex() const override;
  TdxTableCell* CurrentCell() const override { return nullptr; }
  bool EndOfRow() const override { return true; }
  void SetStartColumnIndex(int32_t ANewStartColumnIndex) override;
  bool MoveNextCell() override { return false; }
};

// Walks two rows at once, one segment at a time.
class TdxTableCellBorderIterator {
public:
  // At least one row; both nil raise the internal error.
  TdxTableCellBorderIterator(TdxTableRow* AAboveRow, TdxTableRow* ABelowRow);
  ~TdxTableCellBorderIterator();

  bool MoveNext();
  // A merged cell passes through the line: nothing is drawn there.
  bool IsVerticallyMerged() const;
  std::optional<TdxHorizontalCellBordersInfo> CurrentAboveInfo() const;
  std::optional<TdxHorizontalCellBordersInfo> CurrentBelowInfo() const;
  TdxHorizontalCellBordersInfo CurrentMergedInfo() const;

private:
  TdxTableCell* FCurrentCellAbove = nullptr;
  TdxTableCell* FCurrentCellBelow = nullptr;
  std::unique_ptr<TdxTableCellIteratorBase> FAboveRowIterator;
  std::unique_ptr<TdxTableCellIteratorBase> FBelowRowIterator;
  int32_t FCurrentStartColumnIndex = 0;
  int32_t FCurrentEndColumnIndex = 0;
};

class TdxTableCellHorizontalBorderCalculator {
public:
  explicit TdxTableCellHorizontalBorderCalculator(TdxTable* ATable) : FTable(ATable) {}

  // Separator r lies between rows r - 1 and r; 0 is the table's top edge,
  // the row count its bottom edge. The lists are new.
  std::unique_ptr<TdxHorizontalCellBordersInfoList> GetTopBorders(TdxTableRow* ARow) const;
  std::unique_ptr<TdxHorizontalCellBordersInfoList> GetBottomBorders(TdxTableRow* ARow) const;
  std::unique_ptr<TdxHorizontalCellBordersInfoList>
  GetHorizontalBorders(int32_t ARowSeparatorIndex) const;
  // The stronger of the two; the one above on a full tie.
  static TdxHorizontalCellBordersInfo
  ResolveHorizontalBorder(TdxTable* ATable,
                          const std::optional<TdxHorizontalCellBordersInfo>& AAboveInfo,
                          const std::optional<TdxHorizontalCellBordersInfo>& ABelowInfo);

private:
  TdxTable* FTable;
};

} // namespace zendrel
