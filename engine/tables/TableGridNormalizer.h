// Keeping a table's grid in step after a cell was inserted, deleted or
// split: the cells that follow it keep their widths but move sideways, so
// their edges may fall inside grid columns. The normalisers find the new
// edges, split grid columns there, widen the other rows to match and count
// the changed row's spans again. Positions are distances from the grid's
// left edge in the units of the grid columns' widths.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/tables/TableGrid.h"

namespace zendrel {

class TdxTable;
class TdxTableCell;
class TdxTableRow;
class TdxTableRowProperties;

using TdxDistanceCollection = std::vector<int32_t>;

// Where a changed cell stood before the change.
struct TdxTableCellParameters {
  int32_t IndexInRow = 0;
  int32_t RowIndex = 0;
  int32_t StartColumnIndex = 0;
  int32_t EndColumnIndex = 0;
};

class TdxNormalizeTableGridHelperBase {
public:
  // AGridColumns are the table's columns before the change; the normaliser
  // splits them in place.
  TdxNormalizeTableGridHelperBase(TdxTable* ATable, const std::vector<TdxTableCell*>& ACells,
                                  ObjectList<TdxTableGridColumn>* AGridColumns,
                                  bool AUseDeltaBetweenColumns);
  TdxNormalizeTableGridHelperBase(const TdxNormalizeTableGridHelperBase&) = delete;
  TdxNormalizeTableGridHelperBase& operator=(const TdxNormalizeTableGridHelperBase&) = delete;
  virtual ~TdxNormalizeTableGridHelperBase();

  void Normalize();
  // Each row's WidthAfter made to fill up to the widest row.
  void NormalizeWidthAfter(TdxTable* ATable);
  // Unmerges what the cells after ACell in its row would leave broken.
  void BreakFollowingVerticalMerges(TdxTableCell* ACell);

  struct TBoundary {
    int32_t Index = -1;
    bool OnEdge = false;
  };
  // The grid column holding a position; a position a tolerance right of an
  // edge counts as that edge, one left of it lies inside the column.
  TBoundary FindGridBoundary(int32_t AX) const;
  int32_t DeltaBetweenColumnsUpdate() const { return FDeltaBetweenColumnsUpdate; }

protected:
  virtual std::vector<TdxTableCellParameters>
  CreatePatternCellsParameters(const std::vector<TdxTableCell*>& ACells) const;
  virtual void AlignDistances(TdxDistanceCollection& AMerged,
                              std::vector<TdxDistanceCollection>& ADistances);
  virtual std::vector<TdxDistanceCollection> CalculateDistances();
  virtual TdxDistanceCollection CalculateCellDistances(const TdxTableCellParameters& AParameters,
                                                       int32_t AIndex);
  virtual int32_t GetFirstDistanceColumn(int32_t AEndColumn, TdxTableCell* ACell) const;
  virtual int32_t ShiftDistance(int32_t APosition, int32_t AWidth) const;
  virtual std::vector<int32_t> GetPatternRowIndexes() const;
  virtual int32_t GetFirstChangedCellIndex(int32_t AIndexInRow) const { return AIndexInRow; }
  virtual std::vector<int32_t> CalculateColumnSpans(const TdxDistanceCollection& ADistances,
                                                    const TdxTableCellParameters& AParameters);
  virtual void ResetWidthAfter(TdxTableRowProperties* AProperties);

  int32_t ColumnsWidth(int32_t AFirst, int32_t ALast) const;
  TdxTable* Table() const { return FTable; }
  ObjectList<TdxTableGridColumn>& GridColumns() const { return *FGridColumns; }

private:
  void ExpandOtherRow(TdxTableRow* ARow, const TdxDistanceCollection& AMerged);
  void SplitGridColumns(const TdxDistanceCollection& AMerged);
  void ApplyColumnSpans(const std::vector<TdxDistanceCollection>& ADistances);

  int32_t FDeltaBetweenColumnsUpdate;
  TdxTable* FTable;
  std::vector<TdxTableCellParameters> FPatternCellsParameters;
  ObjectList<TdxTableGridColumn>* FGridColumns;
};

class TdxNormalizeTableGridAfterInsertCellHelper : public TdxNormalizeTableGridHelperBase {
public:
  using TdxNormalizeTableGridHelperBase::TdxNormalizeTableGridHelperBase;

protected:
  int32_t GetFirstChangedCellIndex(int32_t AIndexInRow) const override { return AIndexInRow + 1; }
  std::vector<int32_t> CalculateColumnSpans(const TdxDistanceCollection& ADistances,
                                            const TdxTableCellParameters& AParameters) override;
};

class TdxNormalizeTableGridAfterDeleteCellHelper : public TdxNormalizeTableGridHelperBase {
public:
  using TdxNormalizeTableGridHelperBase::TdxNormalizeTableGridHelperBase;

protected:
  int32_t GetFirstDistanceColumn(int32_t AEndColumn, TdxTableCell* ACell) const override;
  int32_t ShiftDistance(int32_t APosition, int32_t AWidth) const override;
};

class TdxNormalizeTableGridAfterSplitCellHelper : public TdxNormalizeTableGridHelperBase {
public:
  TdxNormalizeTableGridAfterSplitCellHelper(TdxTable* ATable,
                                            const std::vector<TdxTableCell*>& ACells,
                                            int32_t APartsCount,
                                            ObjectList<TdxTableGridColumn>* AGridColumns,
                                            bool AUseDeltaBetweenColumns);

protected:
  void AlignDistances(TdxDistanceCollection& AMerged,
                      std::vector<TdxDistanceCollection>& ADistances) override;
  TdxDistanceCollection CalculateCellDistances(const TdxTableCellParameters& AParameters,
                                               int32_t AIndex) override;

private:
  int32_t FPartsCount;
};

} // namespace zendrel
