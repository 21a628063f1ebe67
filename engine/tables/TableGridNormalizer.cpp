/*
 * Grid columns and cell spans are brought back into agreement after cells of some pattern rows
 * were inserted, deleted or split. The constructor records the columns the pattern cells cover;
 * Normalize then works out the new right edges of the changed cells as distances from the grid's
 * left side, widens the other rows, cuts the grid columns at those distances and recounts the
 * pattern rows' spans. The variants replace single steps, such as how a distance is shifted or how
 * spans are counted. NormalizeWidthAfter and BreakFollowingVerticalMerges stand apart and are not
 * called by Normalize.
 */
#include "engine/tables/TableGridNormalizer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/formatting/WidthUnit.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellVerticalBorderCalculator.h"
#include "engine/tables/TableGridInputs.h"
#include "engine/tables/TableRowProperties.h"

namespace zendrel {

namespace In = TableGridInputs;

namespace {

int32_t NormalizerBoundedSpan(int32_t ASpan) {
  return std::clamp(ASpan, 1, MaxTableGridColumnCount);
}

int32_t StartColumnOf(const TdxTableCell* ACell) {
  return TdxTableCellVerticalBorderCalculator::GetStartColumnIndex(ACell, false);
}

// Nil, Auto and missing units add nothing to a row's width.
int32_t RowWidthValue(const TdxWidthUnit* AUnit) {
  return AUnit && (AUnit->Type() == TdxWidthUnitType::ModelUnits ||
                   AUnit->Type() == TdxWidthUnitType::FiftiethsOfPercent)
             ? AUnit->Value()
             : 0;
}

} // namespace

// The pattern cells are measured here, once, and later steps use these stored indexes even if the
// row has changed since. The column list is the caller's and is edited in place. The delta of 4 or
// 0 is the distance at which a position still counts as lying on a column edge.
TdxNormalizeTableGridHelperBase::TdxNormalizeTableGridHelperBase(
    TdxTable* ATable, const std::vector<TdxTableCell*>& ACells,
    ObjectList<TdxTableGridColumn>* AGridColumns, bool AUseDeltaBetweenColumns)
    : FDeltaBetweenColumnsUpdate(AUseDeltaBetweenColumns ? 4 : 0), FTable(ATable),
      FPatternCellsParameters(
          TdxNormalizeTableGridHelperBase::CreatePatternCellsParameters(ACells)),
      FGridColumns(AGridColumns) {}

TdxNormalizeTableGridHelperBase::~TdxNormalizeTableGridHelperBase() = default;

std::vector<TdxTableCellParameters> TdxNormalizeTableGridHelperBase::CreatePatternCellsParameters(
    const std::vector<TdxTableCell*>& ACells) const {
  std::vector<TdxTableCellParameters> result;
  for (TdxTableCell* cell : ACells) {
    const int32_t start = StartColumnOf(cell);
    // The end column is inclusive: start 2 with span 3 gives 4.
    result.push_back({cell->IndexInRow(), cell->RowIndex(), start,
                      std::min(start + NormalizerBoundedSpan(In::ColumnSpan(cell)) - 1,
                               MaxTableGridColumnCount)});
  }
  return result;
}

// Both ends are inclusive and indexes outside the grid are skipped. A last index below the first
// gives 0, which the split variant uses for the left edge of a cell in column 0.
int32_t TdxNormalizeTableGridHelperBase::ColumnsWidth(int32_t AFirst, int32_t ALast) const {
  int64_t width = 0;
  for (int32_t i = std::max(AFirst, 0); i <= ALast && i < FGridColumns->Count(); ++i)
    width += (*FGridColumns)[i]->Width();
  return ClampToInt32(width);
}

// Finds the first column whose right edge reaches AX, and whether AX counts as an edge. OnEdge
// refers to the right edge of the returned column. With widths 100 and 100 and a delta of 4, 100
// gives column 0 on edge, 102 also gives column 0 on edge, 150 gives column 1 off edge, and 250
// gives -1.
TdxNormalizeTableGridHelperBase::TBoundary
TdxNormalizeTableGridHelperBase::FindGridBoundary(int32_t AX) const {
  int64_t left = 0;
  for (int32_t i = 0; i < FGridColumns->Count(); ++i) {
    const int64_t right = left + (*FGridColumns)[i]->Width();
    if (AX <= right) {
      // The grid's own left side is excluded because no column precedes it, and i - 1 would then
      // be -1, the result for a position past the grid.
      const bool nearLeft = std::llabs(AX - left) <= FDeltaBetweenColumnsUpdate && left > 0;
      return {nearLeft && AX != right ? i - 1 : i, AX == right || nearLeft};
    }
    left = right;
  }
  return {-1, false};
}

// Does nothing by default. An override may move distances, but has to change the merged list and
// the per-cell lists together, since the grid is cut by the first and spans are counted from the
// second.
void TdxNormalizeTableGridHelperBase::AlignDistances(TdxDistanceCollection&,
                                                     std::vector<TdxDistanceCollection>&) {}

// The result has one list for each pattern cell in the same order, empty ones included, because
// ApplyColumnSpans pairs the two by index.
std::vector<TdxDistanceCollection> TdxNormalizeTableGridHelperBase::CalculateDistances() {
  std::vector<TdxDistanceCollection> result;
  for (size_t i = 0; i < FPatternCellsParameters.size(); ++i)
    result.push_back(CalculateCellDistances(FPatternCellsParameters[i], static_cast<int32_t>(i)));
  return result;
}

// Walks the grid and the row side by side. Target is the column where the current cell ended in
// the old grid; on reaching it, the running width is shifted by the pattern cell's width and
// stored, and target moves on by the next cell's span. With three columns of 100 and a pattern
// cell in column 0, the base class turns the old edges 100, 200 and 300 into 200, 300 and 400.
TdxDistanceCollection
TdxNormalizeTableGridHelperBase::CalculateCellDistances(const TdxTableCellParameters& AParameters,
                                                        int32_t) {
  TdxDistanceCollection result;
  if (AParameters.RowIndex < 0 || AParameters.RowIndex >= FTable->Rows().Count())
    return result;
  TdxTableRow* row = FTable->Rows()[AParameters.RowIndex];
  int32_t index = GetFirstChangedCellIndex(AParameters.IndexInRow);
  // The stored index can equal the cell count when the row has lost its last cell since
  // construction; then nothing follows that could move.
  if (AParameters.IndexInRow == row->Cells().Count() || index < 0 || index >= row->Cells().Count())
    return result;
  TdxTableCell* cell = row->Cells()[index];
  int64_t target = GetFirstDistanceColumn(AParameters.EndColumnIndex, cell);
  const int32_t width = ColumnsWidth(AParameters.StartColumnIndex, AParameters.EndColumnIndex);
  int64_t sum = 0;
  for (int32_t i = 0; i < FGridColumns->Count(); ++i) {
    sum += (*FGridColumns)[i]->Width();
    if (i < AParameters.StartColumnIndex || i != target)
      continue;
    result.push_back(ShiftDistance(ClampToInt32(sum), width));
    if (index == row->Cells().Count() - 1)
      break;
    cell = row->Cells()[++index];
    target += NormalizerBoundedSpan(In::ColumnSpan(cell));
  }
  return result;
}

int32_t TdxNormalizeTableGridHelperBase::GetFirstDistanceColumn(int32_t AEndColumn,
                                                                TdxTableCell*) const {
  return AEndColumn;
}

// Edges move right by the pattern cell's width, making room for it; the delete variant moves them
// left instead.
int32_t TdxNormalizeTableGridHelperBase::ShiftDistance(int32_t APosition, int32_t AWidth) const {
  return ClampToInt32(int64_t{APosition} + AWidth);
}

std::vector<int32_t> TdxNormalizeTableGridHelperBase::GetPatternRowIndexes() const {
  std::vector<int32_t> result;
  for (const TdxTableCellParameters& parameters : FPatternCellsParameters)
    result.push_back(parameters.RowIndex);
  return result;
}

// B is the column where the next cell starts. On a grid of 100, 50 and 50 with start column 0,
// distances 100 and 200 give spans 1 and 2. When a distance is not on an edge, the next cell
// starts in the same column. A distance past the grid gives a result of 0 or less here, which
// ApplyColumnSpans raises to 1.
std::vector<int32_t>
TdxNormalizeTableGridHelperBase::CalculateColumnSpans(const TdxDistanceCollection& ADistances,
                                                      const TdxTableCellParameters& AParameters) {
  std::vector<int32_t> result;
  int64_t b = AParameters.StartColumnIndex;
  for (int32_t x : ADistances) {
    TBoundary r = FindGridBoundary(x);
    result.push_back(ClampToInt32(r.Index - b + 1));
    b = r.OnEdge ? r.Index + 1 : r.Index;
  }
  return result;
}

void TdxNormalizeTableGridHelperBase::ResetWidthAfter(TdxTableRowProperties* AProperties) {
  AProperties->WidthAfter()->SetType(TdxWidthUnitType::Nil);
  AProperties->WidthAfter()->SetValue(0);
  AProperties->ResetUse(64);
}

void TdxNormalizeTableGridHelperBase::Normalize() {
  const std::vector<int32_t> rows = GetPatternRowIndexes();
  // Measured on the old grid, so this has to come before any column is cut.
  std::vector<TdxDistanceCollection> lists = CalculateDistances();
  TdxDistanceCollection merged;
  for (const TdxDistanceCollection& list : lists)
    for (int32_t x : list)
      if (std::find(merged.begin(), merged.end(), x) == merged.end())
        merged.push_back(x);
  // SplitGridColumns needs ascending order to cut a column piece by piece, and ExpandOtherRow
  // needs it to walk from right to left.
  std::sort(merged.begin(), merged.end());
  AlignDistances(merged, lists);
  // Must precede the split: a row gains a column only where a distance falls inside one. Once the
  // columns are cut, the same distances would lie on edges and these rows would keep too few
  // columns.
  for (int32_t r = 0; r < FTable->Rows().Count(); ++r)
    if (std::find(rows.begin(), rows.end(), r) == rows.end())
      ExpandOtherRow(FTable->Rows()[r], merged);
  SplitGridColumns(merged);
  // Must follow the split, so that the distances meet the edges just cut.
  ApplyColumnSpans(lists);
  FTable->ResetCachedLayoutInfo();
}

// Each distance that cuts a column adds one to whatever covers that column in this row:
// GridBefore, GridAfter or a cell. With 4 columns and GridBefore and GridAfter both 1, a cut in
// column 0 widens GridBefore, one in column 3 widens GridAfter, and one in column 1 or 2 widens
// the cell there.
void TdxNormalizeTableGridHelperBase::ExpandOtherRow(TdxTableRow* ARow,
                                                     const TdxDistanceCollection& AMerged) {
  TdxTableRowProperties* properties = ARow->Properties();
  const int32_t gridBefore = In::GridBefore(ARow);
  const int32_t gridAfter = In::GridAfter(ARow);
  const int32_t count = FGridColumns->Count();
  // Going from right to left keeps the column indexes of the remaining distances valid, since
  // widening a cell shifts only what lies to its right. The bounds read before the loop likewise
  // stay those of the uncut grid.
  for (auto it = AMerged.rbegin(); it != AMerged.rend(); ++it) {
    TBoundary r = FindGridBoundary(*it);
    if (r.Index < 0) {
      properties->SetGridAfter(std::min(In::GridAfter(ARow) + 1, MaxTableGridColumnCount));
    } else if (r.OnEdge) {
      continue;
    } else if (r.Index < gridBefore) {
      properties->SetGridBefore(std::min(In::GridBefore(ARow) + 1, MaxTableGridColumnCount));
    } else if (r.Index > count - gridAfter - 1) {
      properties->SetGridAfter(std::min(In::GridAfter(ARow) + 1, MaxTableGridColumnCount));
    } else if (TdxTableCell* cell =
                   TdxTableCellVerticalBorderCalculator::GetCellByColumnIndex(ARow, r.Index)) {
      cell->SetColumnSpan(std::min(In::ColumnSpan(cell) + 1, MaxTableGridColumnCount));
    }
  }
}

// A column is cut at every distance inside it, except those within the tolerance of either edge. A
// column of 100 at the left side with distances 30 and 70 becomes 30, 40 and 30: each cut inserts
// the piece before it, and the original column object keeps the remainder.
void TdxNormalizeTableGridHelperBase::SplitGridColumns(const TdxDistanceCollection& AMerged) {
  const int64_t tolerance = FDeltaBetweenColumnsUpdate;
  int64_t left = 0;
  for (int32_t i = 0; i < FGridColumns->Count(); ++i) {
    TdxTableGridColumn* column = (*FGridColumns)[i];
    const int64_t width = column->Width();
    // Left and right keep the bounds of the uncut column, while cut remembers how much of it has
    // already been split off.
    const int64_t right = left + width;
    int64_t cut = 0;
    for (int32_t x : AMerged) {
      if (x < left || x > right || x - left <= tolerance || right - x <= tolerance)
        continue;
      FGridColumns->Insert(
          i, std::make_unique<TdxTableGridColumn>(ClampToInt32(x - left - cut), false));
      ++i; // the current column moved right
      column->SetWidth(ClampToInt32(width - (x - left)));
      cut = x - left;
    }
    left = right;
  }
}

// The spans go to consecutive cells from the first changed one on. The loop ends with the shorter
// of spans and cells, and each cell keeps at least one column.
void TdxNormalizeTableGridHelperBase::ApplyColumnSpans(
    const std::vector<TdxDistanceCollection>& ADistances) {
  for (size_t i = 0; i < FPatternCellsParameters.size() && i < ADistances.size(); ++i) {
    const TdxTableCellParameters& parameters = FPatternCellsParameters[i];
    if (parameters.RowIndex < 0 || parameters.RowIndex >= FTable->Rows().Count())
      continue;
    TdxTableRow* row = FTable->Rows()[parameters.RowIndex];
    const std::vector<int32_t> spans = CalculateColumnSpans(ADistances[i], parameters);
    int32_t k = GetFirstChangedCellIndex(parameters.IndexInRow);
    for (size_t s = 0; s < spans.size() && k >= 0 && k < row->Cells().Count(); ++s, ++k)
      row->Cells()[k]->SetColumnSpan(std::clamp(spans[s], 1, MaxTableGridColumnCount));
  }
}

// Rows that end before the grid does get the width missing to the widest row. If the rows add up
// to 300 and 220 and the second has a GridAfter, its width after becomes 80. The first pass must
// finish before the second, as the widest row may be the last.
void TdxNormalizeTableGridHelperBase::NormalizeWidthAfter(TdxTable* ATable) {
  const int32_t rows = ATable->Rows().Count();
  if (rows == 0 || !ATable->FirstRow()->FirstCell())
    return;
  std::vector<int64_t> widths;
  int64_t widest = 0;
  for (int32_t r = 0; r < rows; ++r) {
    TdxTableRow* row = ATable->Rows()[r];
    int64_t width = RowWidthValue(row->WidthBefore());
    for (int32_t c = 0; c < row->Cells().Count(); ++c)
      width += RowWidthValue(row->Cells()[c]->PreferredWidth());
    widths.push_back(width);
    widest = std::max(widest, width);
  }
  const TdxWidthUnit* firstWidth = ATable->FirstRow()->FirstCell()->PreferredWidth();
  for (int32_t r = 0; r < rows; ++r) {
    TdxTableRow* row = ATable->Rows()[r];
    TdxTableRowProperties* properties = row->Properties();
    const TdxWidthUnit* after = properties->WidthAfter();
    // Without skipped columns there is no width after; the properties are touched only if
    // something is still set.
    if (In::GridAfter(row) == 0) {
      if (after->Type() != TdxWidthUnitType::Nil || after->Value() != 0)
        ResetWidthAfter(properties);
    } else if (firstWidth->Type() == TdxWidthUnitType::Auto) {
      ResetWidthAfter(properties);
    } else {
      // The type comes from the table's first cell, so the difference is stored in the unit of
      // that cell's width.
      properties->WidthAfter()->SetType(firstWidth->Type());
      properties->WidthAfter()->SetValue(ClampToInt32(widest - widths[static_cast<size_t>(r)]));
    }
  }
}

// Takes each cell to the right of ACell out of its vertical merge and repairs what remains of the
// group above and below. A remainder of one cell is unmerged, and a longer one below starts a
// group of its own. In a group of five where the second cell is taken out, the first becomes
// unmerged, the third becomes the new start, and the last two go on following it.
void TdxNormalizeTableGridHelperBase::BreakFollowingVerticalMerges(TdxTableCell* ACell) {
  TdxTableRow* row = ACell->Row();
  const int32_t index = row->Cells().IndexOf(ACell);
  for (int32_t i = index + 1; i < row->Cells().Count(); ++i) {
    TdxTableCell* cell = row->Cells()[i];
    const TdxMergingState state = cell->VerticalMerging();
    if (state == TdxMergingState::None)
      continue;
    TdxTableCell* first = FTable->GetFirstCellInVerticalMergingGroup(cell);
    if (!first)
      first = cell;
    // The group is collected before any state changes, so it still includes the cell being taken
    // out.
    const std::vector<TdxTableCell*> group =
        TdxTableCellVerticalBorderCalculator::GetVerticalSpanCells(first, StartColumnOf(first),
                                                                   false);
    cell->SetVerticalMerging(TdxMergingState::None);
    const auto size = static_cast<int32_t>(group.size());
    if (state == TdxMergingState::Restart) {
      // With fewer than three members, at most one cell is left, and a merge of one cell has no
      // meaning.
      if (size < 3) {
        for (TdxTableCell* member : group)
          member->SetVerticalMerging(TdxMergingState::None);
      } else {
        group[1]->SetVerticalMerging(TdxMergingState::Restart);
      }
      continue;
    }
    const auto position =
        static_cast<int32_t>(std::find(group.begin(), group.end(), cell) - group.begin());
    // The search yields the group's size when the cell is not in it; then no neighbour is touched.
    if (position >= size)
      continue;
    if (position == 1)
      group[0]->SetVerticalMerging(TdxMergingState::None);
    if (size == position + 2)
      group[static_cast<size_t>(position + 1)]->SetVerticalMerging(TdxMergingState::None);
    else if (position + 1 < size)
      group[static_cast<size_t>(position + 1)]->SetVerticalMerging(TdxMergingState::Restart);
  }
}

// ---- Variants ----

std::vector<int32_t> TdxNormalizeTableGridAfterInsertCellHelper::CalculateColumnSpans(
    const TdxDistanceCollection& ADistances, const TdxTableCellParameters& AParameters) {
  std::vector<int32_t> result;
  int64_t b = int64_t{AParameters.EndColumnIndex} + 1;
  for (int32_t x : ADistances) {
    TBoundary r = FindGridBoundary(x);
    if (r.Index < 0 && b > 0) {
      result.push_back(ClampToInt32(GridColumns().Count() - b + 1));
      continue;
    }
    result.push_back(ClampToInt32(r.Index - b + 1));
    b = r.OnEdge ? r.Index + 1 : r.Index;
  }
  return result;
}

// The deleted cell's columns are still in the grid, so the next cell's old right edge lies its
// span further on. With three columns of 100 and column 0 deleted, the edges 200 and 300 are read
// and become 100 and 200.
int32_t
TdxNormalizeTableGridAfterDeleteCellHelper::GetFirstDistanceColumn(int32_t AEndColumn,
                                                                   TdxTableCell* ACell) const {
  return std::min(AEndColumn + NormalizerBoundedSpan(In::ColumnSpan(ACell)),
                  MaxTableGridColumnCount);
}

int32_t TdxNormalizeTableGridAfterDeleteCellHelper::ShiftDistance(int32_t APosition,
                                                                  int32_t AWidth) const {
  return ClampToInt32(int64_t{APosition} - AWidth);
}

// At least one part is kept; a single part yields just the cell's right edge.
TdxNormalizeTableGridAfterSplitCellHelper::TdxNormalizeTableGridAfterSplitCellHelper(
    TdxTable* ATable, const std::vector<TdxTableCell*>& ACells, int32_t APartsCount,
    ObjectList<TdxTableGridColumn>* AGridColumns, bool AUseDeltaBetweenColumns)
    : TdxNormalizeTableGridHelperBase(ATable, ACells, AGridColumns, AUseDeltaBetweenColumns),
      FPartsCount(std::max(APartsCount, 1)) {}

// The width is divided before multiplying, so the parts are equal and the last one takes the
// rounding remainder. A cell from 100 to 200 in three parts gives 133, 166 and 200.
TdxDistanceCollection TdxNormalizeTableGridAfterSplitCellHelper::CalculateCellDistances(
    const TdxTableCellParameters& AParameters, int32_t) {
  TdxDistanceCollection result;
  if (AParameters.RowIndex < 0 || AParameters.RowIndex >= Table()->Rows().Count() ||
      AParameters.IndexInRow == Table()->Rows()[AParameters.RowIndex]->Cells().Count())
    return result;
  const int64_t width = ColumnsWidth(AParameters.StartColumnIndex, AParameters.EndColumnIndex);
  const int64_t left = ColumnsWidth(0, AParameters.StartColumnIndex - 1);
  for (int32_t k = 1; k < FPartsCount; ++k)
    result.push_back(ClampToInt32(left + width / FPartsCount * k));
  result.push_back(ClampToInt32(left + width));
  return result;
}

// Moves the merged distances apart so that neighbours differ by more than the tolerance, and
// enters the new values in the per-cell lists. With one column of 100 and a tolerance of 4,
// distances 50, 52 and 100 become 50, 55 and 100.
void TdxNormalizeTableGridAfterSplitCellHelper::AlignDistances(
    TdxDistanceCollection& AMerged, std::vector<TdxDistanceCollection>& ADistances) {
  if (AMerged.empty())
    return;
  const int64_t tolerance = DeltaBetweenColumnsUpdate();
  const ObjectList<TdxTableGridColumn>& columns = GridColumns();
  int32_t column = 0;
  int64_t x = 0;
  // X: the left edge of the first column whose right edge reaches Merged[0].
  while (column < columns.Count() && x + columns[column]->Width() < AMerged[0])
    x += columns[column++]->Width();
  // The first distance is also kept clear of its column's left edge, where SplitGridColumns would
  // ignore the cut.
  int64_t limit = x + tolerance + 1;
  // Searching resumes after the last replaced entry, so a value just moved is not mistaken for a
  // later original with the same number.
  std::vector<size_t> searchPositions(ADistances.size(), 0);
  for (int32_t& d : AMerged) {
    while (column < columns.Count() && x < limit)
      x += columns[column++]->Width();
    int64_t v = std::max<int64_t>(d, limit);
    // With columns left over, the walk has stopped at an edge at or past the limit, so taking that
    // edge cannot bring the distance too close to the one before.
    if (column < columns.Count() && std::llabs(v - x) <= tolerance)
      v = x;
    if (v != d) {
      const int32_t old = d;
      d = ClampToInt32(v);
      for (size_t l = 0; l < ADistances.size(); ++l) {
        TdxDistanceCollection& list = ADistances[l];
        auto it = std::find(list.begin() + static_cast<std::ptrdiff_t>(searchPositions[l]),
                            list.end(), old);
        if (it != list.end()) {
          *it = d;
          searchPositions[l] = static_cast<size_t>(it - list.begin()) + 1;
          break;
        }
      }
    }
    limit = v + tolerance + 1;
  }
}

} // namespace zendrel
