// Turns a table's rows and cells into its grid: the grid columns with their
// final widths and the minimum, maximum and preferred widths they came
// from. Widths are in layout units, percentages in fiftieths of a percent.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tables/TableGrid.h"

namespace zendrel {

class TdxDocumentModelUnitToLayoutUnitConverter;
class TdxTable;
class TdxTableCell;
class TdxTableRow;
class TdxTableWidthsCalculatorBase;
struct TdxWidthValue;

class TdxTableGridCalculator {
public:
  TdxTableGridCalculator(TdxTableWidthsCalculatorBase* ATableWidthsCalculator,
                         int32_t AMaxTableWidth, bool AAllowTablesToExtendIntoMargins,
                         bool ASimpleView);
  TdxTableGridCalculator(const TdxTableGridCalculator&) = delete;
  TdxTableGridCalculator& operator=(const TdxTableGridCalculator&) = delete;
  ~TdxTableGridCalculator();

  // The grid belongs to the table's cached layout info when the widths
  // calculator lets it be cached; otherwise to this calculator, until its
  // next calculation.
  TdxTableGrid* CalculateTableGrid(TdxTable* ATable, int32_t APercentBaseWidth);
  // The table's rows' intervals merged into one list.
  TdxTableGridIntervalList CalculateGridIntervals(TdxTable* ATable, int32_t APercentBaseWidth);

  static TdxTableGridInterval CombineGridIntervals(const TdxTableGridInterval& AX,
                                                   const TdxTableGridInterval& AY);
  TdxTableGridIntervalList MergeGridIntervals(const TdxTableGridIntervalList& AA,
                                              const TdxTableGridIntervalList& AB,
                                              int32_t APercentBaseWidth) const;
  // Step by step, for the callers that need one part.
  int32_t CalculateAutoPercentBaseWidth(TdxTable* ATable,
                                        const TdxTableGridIntervalList& AIntervals,
                                        int32_t APercentBaseWidth);
  void CalculateIntervalWidths(TdxTableGridIntervalList& AIntervals, int32_t APercentBaseWidth);
  bool Flex() const { return FFlex; }

private:
  TdxTableGridInterval CreateGridInterval(const TdxWidthValue& AWidth, int32_t ASpan) const;
  TdxTableGridIntervalList CalculateRowIntervals(TdxTableRow* ARow) const;
  void SplitLongerInterval(TdxTableGridIntervalIterator& ALonger,
                           TdxTableGridIntervalIterator& AShorter,
                           TdxTableGridIntervalList& AResult, int32_t APercentBaseWidth) const;
  int32_t CellPreferredWidth(const TdxTableCell* ACell) const;

  void CalculateColumnsMinMaxWidths(TdxTable* ATable, TdxTableGrid& AGrid);
  void ApplySingleColumnCellWidths(TdxTableGridColumn* AColumn, TdxTableCell* ACell);
  void ApplySpanningCellWidths(TdxTableGrid& AGrid, int32_t AFirst, int32_t ALast,
                               TdxTableCell* ACell);
  void DistributeMinWidth(TdxTableGrid& AGrid, int32_t AFirst, int32_t ALast, int64_t ANeed);
  void DistributeMaxWidth(TdxTableGrid& AGrid, int32_t AFirst, int32_t ALast, int64_t ACurrent,
                          int64_t ANeed);
  void DistributeHorizontalMargins(TdxTableGrid& AGrid, int32_t AFirst, int32_t ALast,
                                   int64_t ACurrent, int64_t ANeed);

  void CalculateColumnWidths(TdxTable* ATable, TdxTableGrid& AGrid);
  void ExpandColumns(TdxTableGrid& AGrid, int64_t ATotal, int64_t ATarget);
  void ShrinkColumns(TdxTableGrid& AGrid, int64_t ATotal, int64_t ATarget);
  void FitToMaxTableWidth(TdxTableGrid& AGrid, int64_t ATotal, int64_t ALimit);
  void ShrinkToContent(TdxTable* ATable, TdxTableGrid& AGrid);
  void SpreadFixedTableWidth(TdxTableGrid& AGrid, int64_t ATarget);
  void ScaleColumnWidths(TdxTableGrid& AGrid, int64_t ACurrent, int64_t ATarget);
  void RaiseToMinimumWidths(TdxTableGrid& AGrid, const std::vector<int32_t>& AMinWidths);

  TdxDocumentModelUnitToLayoutUnitConverter* FConverter;
  int32_t FMaxTableWidth;
  TdxTableWidthsCalculatorBase* FTableWidthsCalculator;
  bool FAllowTablesToExtendIntoMargins;
  bool FSimpleView;
  bool FFlex = false;
  // The percent base of the running calculation.
  int32_t FPercentBaseWidth = 0;
  std::unique_ptr<TdxTableGrid> FOwnedGrid;
};

// The model's grid intervals service: the readers' widths calculator over
// the model's layout units, no width limit.
class TdxTableGridIntervalsCalculator : public InterfacedObject,
                                        public IdxTableGridIntervalsCalculator {
public:
  TdxTableGridIntervalList CalculateGridIntervals(TdxTable* ATable) override;
};

// The smallest width each grid column may have: the horizontal margins of
// columns that share cells with other columns but own none alone.
class TdxTableGridCalculatorCompressHelper {
public:
  enum class TMatrixItemType : uint8_t { Clear, White, Black };

  TdxTableGridCalculatorCompressHelper(TdxTable* ATable, TdxTableGrid* AResult);
  std::vector<int32_t> Work();

private:
  TMatrixItemType& Matrix(int32_t AColumn, int32_t ARow) {
    return FMatrix[static_cast<size_t>(AColumn) * static_cast<size_t>(FRowsCount) +
                   static_cast<size_t>(ARow)];
  }
  int32_t Span(int32_t AColumn, int32_t ARow) const {
    return FSpans[static_cast<size_t>(AColumn) * static_cast<size_t>(FRowsCount) +
                  static_cast<size_t>(ARow)];
  }
  void MarkColumn(int32_t AColumn);

  TdxTable* FTable;
  TdxTableGrid* FResult;
  int32_t FColsCount;
  int32_t FRowsCount;
  std::vector<TMatrixItemType> FMatrix;
  std::vector<int32_t> FSpans;
};

} // namespace zendrel
