// One common grid for several tables (joining them) or for a recomputed
// grid of one table: column edges closer than a tolerance snap together,
// and every row's GridBefore, spans and GridAfter are counted again on the
// merged edges.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxTable;
class TdxTableCell;
class TdxTableGrid;
class TdxTableRow;

// One grid edge of one table.
struct TdxPositionInfo {
  int32_t FPosition = 0;
  // The edge where the cell ending here starts, and where the cell starting
  // here ends; MaxInt for none.
  int32_t FMinLeft = MaxInt;
  int32_t FMaxRight = MaxInt;
};

class TdxTableGridMerger {
public:
  // The first table is the target.
  explicit TdxTableGridMerger(std::vector<TdxTable*> ATables);

  // The new spans of every row, found before anything changes: a row whose
  // edges do not fit the merged grid raises the internal error and leaves
  // every table as it was.
  struct TRowSpans {
    TdxTableRow* Row;
    int32_t GridBefore;
    std::vector<int32_t> ColumnSpans;
    int32_t GridAfter;
  };
  struct TPlan {
    std::vector<TRowSpans> Rows;
  };
  // ASourceTableRowsCount rows of table i; the rows are read where they are
  // now.
  TPlan PlanMergeGrids(const std::vector<const TdxTableGrid*>& ATableGrids,
                       const std::vector<int32_t>& ASourceTableRowsCount) const;
  // Writes the plan to the rows, which by now may sit in the target table,
  // then evens the target's grid.
  void ApplyMergeGrids(const TPlan& APlan) const;
  // Both in one: for a table whose rows stay where they are.
  void MergeGrids(const std::vector<const TdxTableGrid*>& ATableGrids,
                  const std::vector<int32_t>& ASourceTableRowsCount) const;

  static std::vector<TdxPositionInfo> GetPositions(TdxTable* ATable, const TdxTableGrid* AGrid,
                                                   int32_t ARowsCount);
  // Snaps each table's edges to the merged ones within ATolerance.
  static std::vector<int32_t> MergePositions(std::vector<std::vector<TdxPositionInfo>>& APositions,
                                             int32_t ATolerance);

private:
  std::vector<TdxTable*> FTables;
};

} // namespace zendrel
