/*
 * Column edges of several tables are turned into running widths, collapsed into one sorted list,
 * and each cell's span is recounted as the number of merged edges it crosses. Planning does all
 * reading and can raise; applying does all writing, so the two must run in that order. A plan
 * holds row pointers and one span per cell, so between the two steps the rows must stay alive and
 * keep their cells in the same order. At the end the first table alone is normalized.
 */
#include "engine/tables/TableGridMerger.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableGrid.h"
#include "engine/tables/TableGridInputs.h"
#include "engine/tables/TableRowProperties.h"

namespace zendrel {

namespace In = TableGridInputs;

namespace {

// Compared with a strict less-than: edges 4 apart can snap together, edges 5 apart stay separate.
constexpr int32_t MergeTolerance = 5;

// The 64-bit result lets callers add up starts and spans of a long row without overflow. Callers
// pass 0 as minimum for GridBefore and GridAfter, and 1 for a span, so every cell advances the
// column.
int64_t MergerBounded(int32_t AValue, int32_t AMinimum) {
  return std::clamp(AValue, AMinimum, MaxTableGridColumnCount);
}

// Also screens out MaxInt, the mark for an edge without a cell on that side.
bool IsValidIndex(int32_t AIndex, size_t ACount) {
  return AIndex >= 0 && static_cast<size_t>(AIndex) < ACount;
}

} // namespace

TdxTableGridMerger::TdxTableGridMerger(std::vector<TdxTable*> ATables)
    : FTables(std::move(ATables)) {}

// A grid of N columns has N + 1 edges, and entry k is the right edge of column k - 1. Widths 100
// and 50 give positions 0, 100 and 150; a cell spanning both columns links edge 0 to edge 2
// through FMaxRight and edge 2 back to edge 0 through FMinLeft.
std::vector<TdxPositionInfo>
TdxTableGridMerger::GetPositions(TdxTable* ATable, const TdxTableGrid* AGrid, int32_t ARowsCount) {
  const int32_t count = AGrid->Columns().Count();
  std::vector<TdxPositionInfo> result(static_cast<size_t>(count) + 1);
  result[0] = {0, 0, MaxInt};
  int64_t sum = 0;
  for (int32_t k = 1; k <= count; ++k) {
    sum += AGrid->GetColumn(k - 1)->Width();
    result[static_cast<size_t>(k)] = {ClampToInt32(sum), MaxInt, MaxInt};
  }
  const int32_t rows = std::min(ARowsCount, ATable->Rows().Count());
  for (int32_t r = 0; r < rows; ++r) {
    TdxTableRow* row = ATable->Rows()[r];
    int64_t start = MergerBounded(In::GridBefore(row), 0);
    for (int32_t c = 0; c < row->Cells().Count(); ++c) {
      const int64_t end = start + MergerBounded(In::ColumnSpan(row->Cells()[c]), 1);
      // Both indexes are covered by this one test, since start is below end. A cell reaching past
      // the grid is left out here and raises later, when the plan counts its span.
      if (end <= count) {
        result[static_cast<size_t>(start)].FMaxRight = static_cast<int32_t>(end);
        result[static_cast<size_t>(end)].FMinLeft = static_cast<int32_t>(start);
      }
      start = end;
    }
  }
  return result;
}

// Each position ends up equal to some merged value, because it matches one, is moved to one or is
// inserted; the exact lookups in PlanMergeGrids rely on this. With merged edges 0 and 100, a table
// edge at 97 followed by 200 moves to 100, and 200 is then inserted.
std::vector<int32_t>
TdxTableGridMerger::MergePositions(std::vector<std::vector<TdxPositionInfo>>& APositions,
                                   int32_t ATolerance) {
  std::vector<int32_t> merged{0};
  for (std::vector<TdxPositionInfo>& positions : APositions) {
    const size_t size = positions.size();
    for (size_t k = 0; k < size; ++k) {
      TdxPositionInfo& entry = positions[k];
      const int64_t p = entry.FPosition;
      auto it = std::lower_bound(merged.begin(), merged.end(), entry.FPosition);
      if (it != merged.end() && *it == entry.FPosition)
        continue;
      const size_t j = static_cast<size_t>(it - merged.begin());
      if (j < merged.size()) {
        const int64_t m = merged[j];
        // Moving right is refused if it would reach the table's own next edge or the right end of
        // the cell starting here, which would leave that cell without width.
        if (m - p < ATolerance && (k + 1 >= size || positions[k + 1].FPosition > m) &&
            (!IsValidIndex(entry.FMaxRight, size) ||
             positions[static_cast<size_t>(entry.FMaxRight)].FPosition > m)) {
          entry.FPosition = static_cast<int32_t>(m);
          continue;
        }
      }
      if (j >= 1) {
        const int64_t m = merged[j - 1];
        // The mirror case to the left. Earlier entries of this table have already been snapped, so
        // the comparison uses their final positions.
        if (p - m < ATolerance && (k == 0 || positions[k - 1].FPosition <= m) &&
            (!IsValidIndex(entry.FMinLeft, size) ||
             positions[static_cast<size_t>(entry.FMinLeft)].FPosition < m)) {
          entry.FPosition = static_cast<int32_t>(m);
          continue;
        }
      }
      merged.insert(it, entry.FPosition);
    }
  }
  return merged;
}

TdxTableGridMerger::TPlan
TdxTableGridMerger::PlanMergeGrids(const std::vector<const TdxTableGrid*>& ATableGrids,
                                   const std::vector<int32_t>& ASourceTableRowsCount) const {
  // Surplus entries in the longer lists are ignored.
  const size_t tables =
      std::min({FTables.size(), ATableGrids.size(), ASourceTableRowsCount.size()});
  std::vector<std::vector<TdxPositionInfo>> positions;
  for (size_t i = 0; i < tables; ++i)
    positions.push_back(GetPositions(FTables[i], ATableGrids[i], ASourceTableRowsCount[i]));
  const std::vector<int32_t> merged = MergePositions(positions, MergeTolerance);

  // The number of merged edges from the table's edge A to its edge B.
  auto between = [&](const std::vector<TdxPositionInfo>& V, int64_t A, int64_t B) -> int32_t {
    if (A < 0 || B < 0 || static_cast<size_t>(A) >= V.size() || static_cast<size_t>(B) >= V.size())
      RaiseInternalError(); // the rows reach past their grid
    auto indexOf = [&](int32_t APosition) {
      auto it = std::lower_bound(merged.begin(), merged.end(), APosition);
      if (it == merged.end() || *it != APosition)
        RaiseInternalError();
      return it - merged.begin();
    };
    // With merged edges 0, 50, 100 and 200, a cell from 0 to 100 has indexes 0 and 2 and so gets a
    // span of 2.
    return static_cast<int32_t>(indexOf(V[static_cast<size_t>(B)].FPosition) -
                                indexOf(V[static_cast<size_t>(A)].FPosition));
  };

  TPlan plan;
  for (size_t i = 0; i < tables; ++i) {
    const std::vector<TdxPositionInfo>& V = positions[i];
    const int64_t last = static_cast<int64_t>(V.size()) - 1;
    const int32_t rows = std::min(ASourceTableRowsCount[i], FTables[i]->Rows().Count());
    for (int32_t r = 0; r < rows; ++r) {
      TdxTableRow* row = FTables[i]->Rows()[r];
      TRowSpans spans{row, 0, {}, 0};
      const int64_t gridBefore = MergerBounded(In::GridBefore(row), 0);
      spans.GridBefore = gridBefore != 0 ? between(V, 0, gridBefore) : 0;
      int64_t start = gridBefore;
      for (int32_t c = 0; c < row->Cells().Count(); ++c) {
        const int64_t end = start + MergerBounded(In::ColumnSpan(row->Cells()[c]), 1);
        spans.ColumnSpans.push_back(between(V, start, end));
        start = end;
      }
      const int64_t gridAfter = MergerBounded(In::GridAfter(row), 0);
      // GridAfter is cut at the last edge, whereas a cell or GridBefore reaching past it raises.
      spans.GridAfter = gridAfter != 0 ? between(V, start, std::min(start + gridAfter, last)) : 0;
      plan.Rows.push_back(std::move(spans));
    }
  }
  return plan;
}

// Properties are written only where the number differs, so rows that already fit the merged grid
// are not touched.
void TdxTableGridMerger::ApplyMergeGrids(const TPlan& APlan) const {
  for (const TRowSpans& spans : APlan.Rows) {
    TdxTableRowProperties* properties = spans.Row->Properties();
    if (In::GridBefore(spans.Row) != spans.GridBefore)
      properties->SetGridBefore(std::max(spans.GridBefore, 0));
    for (size_t c = 0; c < spans.ColumnSpans.size(); ++c) {
      TdxTableCell* cell = spans.Row->Cells()[static_cast<int32_t>(c)];
      // Edges that snapped together leave a cell at least one column.
      const int32_t span = std::max(spans.ColumnSpans[c], 1);
      if (cell->ColumnSpan() != span)
        cell->SetColumnSpan(span);
    }
    if (In::GridAfter(spans.Row) != spans.GridAfter)
      properties->SetGridAfter(std::max(spans.GridAfter, 0));
  }
  if (FTables.empty())
    return;
  FTables[0]->NormalizeTableGrid();
  FTables[0]->NormalizeCellColumnSpans();
}

// The plan is complete before ApplyMergeGrids is entered, so an error while planning stops the
// merge before the first write.
void TdxTableGridMerger::MergeGrids(const std::vector<const TdxTableGrid*>& ATableGrids,
                                    const std::vector<int32_t>& ASourceTableRowsCount) const {
  ApplyMergeGrids(PlanMergeGrids(ATableGrids, ASourceTableRowsCount));
}

} // namespace zendrel
