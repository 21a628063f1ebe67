/*
 * Turns the widths that a table and its cells ask for into one layout width per grid column. Each
 * row becomes a list of intervals, the lists are merged into ever finer ones, percentages are
 * resolved to fixed widths, and a column is made of each interval. The columns then get minimum
 * and maximum widths from their cells' content and are stretched or shrunk towards the table's
 * preferred or allowed width. The percent base width and a flag for tables without fixed widths
 * are set on the way and read by later steps, so the order in CalculateTableGrid must be kept. The
 * interval service at the end runs just the interval stage.
 */
#include "engine/tables/TableGridCalculator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableGridInputs.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableWidthsCalculator.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace In = TableGridInputs;
using TType = TdxTableGridIntervalType;

namespace {

// Spans and grid counts a file may give are bounded by the widest grid.
int32_t BoundedSpan(int32_t ASpan, int32_t AMinimum) {
  // Cells pass a minimum of 1, so each one advances at least one column; grid before and after
  // pass 0 and may be absent.
  return std::clamp(ASpan, AMinimum, MaxTableGridColumnCount);
}

int32_t Bounded(int64_t AValue) {
  return ClampToInt32(AValue);
}

// (double precision) trunc(A / V × AExcess); nothing for a zero weight.
int64_t Share(int64_t A, int64_t V, int64_t AExcess) {
  if (V == 0)
    return 0;
  double share =
      std::trunc(static_cast<double>(A) / static_cast<double>(V) * static_cast<double>(AExcess));
  // Clamped before the cast, because converting a double that is out of the integer's range is
  // undefined in C++. Share(50, 200, 100) gives 25.
  return static_cast<int64_t>(std::clamp(share, -2147483648.0, 2147483647.0));
}

template <class F>
int64_t SumOver(const TdxTableGrid& AGrid, int32_t AFirst, int32_t ALast, F AValue) {
  // ALast is inclusive, so a range with ALast below AFirst sums to 0. SumAll relies on this for a
  // grid without columns.
  int64_t sum = 0;
  for (int32_t i = AFirst; i <= ALast; ++i)
    sum += AValue(AGrid.GetColumn(i));
  return sum;
}

template <class F>
int64_t SumAll(const TdxTableGrid& AGrid, F AValue) {
  return SumOver(AGrid, 0, AGrid.Columns().Count() - 1, AValue);
}

const auto GridColumnWidthOf = [](const TdxTableGridColumn* C) -> int64_t { return C->Width(); };
const auto MinOf = [](const TdxTableGridColumn* C) -> int64_t { return C->MinWidth(); };
const auto MaxOf = [](const TdxTableGridColumn* C) -> int64_t { return C->MaxWidth(); };
const auto PreferredOf = [](const TdxTableGridColumn* C) -> int64_t { return C->PreferredWidth(); };
const auto MarginsOf = [](const TdxTableGridColumn* C) -> int64_t {
  return C->TotalHorizontalMargins();
};

// A preferred width of 0 means that no cell asked for one. When widths are handed out, a true
// result here makes the columns with a preferred width stand back in favour of those without.
bool AnyWithoutPreferredWidth(const TdxTableGrid& AGrid, int32_t AFirst, int32_t ALast) {
  for (int32_t i = AFirst; i <= ALast; ++i)
    if (AGrid.GetColumn(i)->PreferredWidth() == 0)
      return true;
  return false;
}

// Calls AAction(cell, first grid column, span) for each cell of a row.
template <class F>
void ForEachCellColumn(TdxTableRow* ARow, F AAction) {
  // The first cell starts after the row's grid before. The running column may go past the columns
  // the grid has, so the callers compare it with their own count.
  int64_t column = BoundedSpan(In::GridBefore(ARow), 0);
  for (int32_t c = 0; c < ARow->Cells().Count(); ++c) {
    TdxTableCell* cell = ARow->Cells()[c];
    int32_t span = BoundedSpan(In::ColumnSpan(cell), 1);
    if (column >= MaxTableGridColumnCount)
      return;
    AAction(cell, static_cast<int32_t>(column), span);
    column += span;
  }
}

} // namespace

// The widths calculator may be null for work on intervals alone: model units are then used
// unconverted, and CalculateTableGrid raises an error. It is not owned and must outlive this
// object.
TdxTableGridCalculator::TdxTableGridCalculator(TdxTableWidthsCalculatorBase* ATableWidthsCalculator,
                                               int32_t AMaxTableWidth,
                                               bool AAllowTablesToExtendIntoMargins,
                                               bool ASimpleView)
    : FConverter(ATableWidthsCalculator ? ATableWidthsCalculator->Converter() : nullptr),
      FMaxTableWidth(AMaxTableWidth), FTableWidthsCalculator(ATableWidthsCalculator),
      FAllowTablesToExtendIntoMargins(AAllowTablesToExtendIntoMargins), FSimpleView(ASimpleView) {}

TdxTableGridCalculator::~TdxTableGridCalculator() = default;

// ---- Intervals ----

TdxTableGridInterval TdxTableGridCalculator::CreateGridInterval(const TdxWidthValue& AWidth,
                                                                int32_t ASpan) const {
  // Fixed widths are converted to layout units here, while percentages stay in fiftieths until
  // CalculateIntervalWidths knows what they are a share of.
  switch (AWidth.Type) {
  case TdxWidthUnitType::ModelUnits:
    return TdxTableGridInterval::Create(FConverter ? FConverter->ToLayoutUnits(AWidth.Value)
                                                   : AWidth.Value,
                                        ASpan, TType::ModelUnit);
  case TdxWidthUnitType::FiftiethsOfPercent:
    return TdxTableGridInterval::Create(AWidth.Value, ASpan, TType::PercentBased);
  // Automatic and unset widths both become NotSet with width 0, leaving the width to other rows or
  // to the content.
  default:
    return TdxTableGridInterval::Create(0, ASpan, TType::NotSet);
  }
}

// Grid before and after become intervals of their own, so that all rows count from column 0 and
// can be merged side by side. A row with grid before 1 and cells spanning 2 and 1 gives spans 1,
// 2, 1.
TdxTableGridIntervalList TdxTableGridCalculator::CalculateRowIntervals(TdxTableRow* ARow) const {
  TdxTableGridIntervalList result;
  int32_t gridBefore = BoundedSpan(In::GridBefore(ARow), 0);
  if (gridBefore > 0)
    result.push_back(CreateGridInterval(In::WidthBefore(ARow), gridBefore));
  for (int32_t c = 0; c < ARow->Cells().Count(); ++c) {
    TdxTableCell* cell = ARow->Cells()[c];
    result.push_back(
        CreateGridInterval(In::PreferredWidth(cell), BoundedSpan(In::ColumnSpan(cell), 1)));
  }
  int32_t gridAfter = BoundedSpan(In::GridAfter(ARow), 0);
  if (gridAfter > 0)
    result.push_back(CreateGridInterval(In::WidthAfter(ARow), gridAfter));
  return result;
}

TdxTableGridIntervalList TdxTableGridCalculator::CalculateGridIntervals(TdxTable* ATable,
                                                                        int32_t APercentBaseWidth) {
  TdxTableGridIntervalList result;
  // The rows are folded one after another into the first row's list, so the result holds the cell
  // borders of all rows seen so far. A table without rows gives an empty list.
  for (int32_t r = 0; r < ATable->Rows().Count(); ++r) {
    TdxTableGridIntervalList row = CalculateRowIntervals(ATable->Rows()[r]);
    result = r == 0 ? std::move(row) : MergeGridIntervals(result, row, APercentBaseWidth);
  }
  return result;
}

TdxTableGridInterval TdxTableGridCalculator::CombineGridIntervals(const TdxTableGridInterval& AX,
                                                                  const TdxTableGridInterval& AY) {
  const int32_t span = AX.ColSpan;
  // Two widths of the same kind: the wider wins, so 2000 and 3000 fiftieths give 3000.
  if (AX.IntervalType == AY.IntervalType)
    return TdxTableGridInterval::Create(std::max(AX.Width, AY.Width), span, AX.IntervalType);
  // A fixed width beats a percentage, but only if it is above 0: 2500 fiftieths against a fixed
  // 1200 give the fixed 1200. NotSet has width 0 and so yields to the percentage.
  if (AX.IntervalType == TType::PercentBased) {
    const TdxTableGridInterval& r = AY.Width > 0 ? AY : AX;
    return TdxTableGridInterval::Create(r.Width, span, r.IntervalType);
  }
  if (AY.IntervalType == TType::PercentBased) {
    const TdxTableGridInterval& r = AX.Width > 0 ? AX : AY;
    return TdxTableGridInterval::Create(r.Width, span, r.IntervalType);
  }
  // One is ModelUnit, the other NotSet.
  return TdxTableGridInterval::Create(AX.IntervalType == TType::ModelUnit ? AX.Width : AY.Width,
                                      span, TType::ModelUnit);
}

// Cuts the current interval of ALonger along the borders of AShorter. A fixed 900 over 3 columns
// against 300 over 1 and an unset one over 2 gives 300 over 1 and 600 over 2. Neither iterator may
// be at its end, and the current span of ALonger must be the greater one.
void TdxTableGridCalculator::SplitLongerInterval(TdxTableGridIntervalIterator& ALonger,
                                                 TdxTableGridIntervalIterator& AShorter,
                                                 TdxTableGridIntervalList& AResult,
                                                 int32_t APercentBaseWidth) const {
  // The first loop works on a copy of the longer interval. ALonger itself moves only in the last
  // loop, when the widths of the pieces are final.
  TdxTableGridInterval rest = *ALonger.CurrentInterval();
  TdxTableGridIntervalList kept;
  int32_t notSet = 0;
  for (;;) {
    // Copied, because Advance replaces the interval the iterator stands on.
    TdxTableGridInterval s = *AShorter.CurrentInterval();
    if (s.IntervalType == TType::NotSet)
      ++notSet;
    kept.push_back(s);
    AShorter.Advance(s);
    rest = TdxTableGridIntervalIterator::SubstructIntervals(rest, s, APercentBaseWidth,
                                                            APercentBaseWidth);
    // Stops when the longer interval is used up, when the shorter list has ended, or when the next
    // piece would reach past what is left. In the last case, MergeGridIntervals goes on with the
    // roles swapped.
    if (rest.ColSpan <= 0 || AShorter.EndOfIntervals() ||
        AShorter.CurrentInterval()->ColSpan > rest.ColSpan)
      break;
  }
  // What the sized pieces leave of a fixed width is divided equally among the unset ones. In the
  // example above, 900 - 300 = 600 goes to the one unset piece.
  if (rest.IntervalType == TType::ModelUnit && notSet > 0) {
    int32_t share = rest.Width > 0 ? rest.Width / notSet : 0;
    for (TdxTableGridInterval& t : kept)
      if (t.IntervalType == TType::NotSet)
        t = TdxTableGridInterval::Create(share, t.ColSpan, TType::ModelUnit);
  }
  for (const TdxTableGridInterval& t : kept) {
    if (ALonger.EndOfIntervals()) {
      AResult.push_back(t);
      continue;
    }
    const TdxTableGridInterval& current = *ALonger.CurrentInterval();
    // While the longer interval still covers several columns, its width cannot be assigned to one
    // of them, so the piece stands alone. Once a single column is left, its remaining width is
    // that column's and is combined with the piece.
    AResult.push_back(current.ColSpan > 1 ? t : CombineGridIntervals(current, t));
    ALonger.Advance(t);
  }
}

TdxTableGridIntervalList
TdxTableGridCalculator::MergeGridIntervals(const TdxTableGridIntervalList& AA,
                                           const TdxTableGridIntervalList& AB,
                                           int32_t APercentBaseWidth) const {
  TdxTableGridIntervalIterator a(AA, APercentBaseWidth);
  TdxTableGridIntervalIterator b(AB, APercentBaseWidth);
  TdxTableGridIntervalList result;
  result.reserve(std::max(AA.size(), AB.size()));
  // Each round consumes columns from both lists, and the output has a border wherever either list
  // has one: spans 2, 1 merged with 1, 2 give 1, 1, 1.
  while (!a.EndOfIntervals() && !b.EndOfIntervals()) {
    const TdxTableGridInterval& x = *a.CurrentInterval();
    const TdxTableGridInterval& y = *b.CurrentInterval();
    if (x.ColSpan == y.ColSpan) {
      // Computed as a value before advancing, since x and y refer to the iterators' current
      // intervals, which Advance overwrites.
      TdxTableGridInterval combined = CombineGridIntervals(x, y);
      result.push_back(combined);
      a.Advance(combined);
      b.Advance(combined);
    } else if (x.ColSpan > y.ColSpan) {
      SplitLongerInterval(a, b, result, APercentBaseWidth);
    } else {
      SplitLongerInterval(b, a, result, APercentBaseWidth);
    }
  }
  // At least one list has ended by now. What the other still holds, including the remainder of a
  // cut interval, is taken over unchanged.
  for (TdxTableGridIntervalIterator* rest : {&a, &b})
    for (; !rest->EndOfIntervals(); rest->MoveNext())
      result.push_back(*rest->CurrentInterval());
  return result;
}

// ---- The grid ----

TdxTableGrid* TdxTableGridCalculator::CalculateTableGrid(TdxTable* ATable,
                                                         int32_t APercentBaseWidth) {
  // The returned grid belongs to the table's cached layout or to this calculator, never to the
  // caller. It can go away with the next calculation.
  if (!FTableWidthsCalculator)
    RaiseInvalidArgumentObject(u"ATableWidthsCalculator", nullptr);
  TdxTableLayoutInfo* cached = ATable->CachedTableLayoutInfo();
  // A cached grid is reused only if both the widths calculator and the four layout inputs agree;
  // otherwise the whole calculation runs again.
  if (cached && FTableWidthsCalculator->CanUseCachedTableLayoutInfo(cached) &&
      cached->CanUseTableGrid(FMaxTableWidth, FAllowTablesToExtendIntoMargins, FSimpleView,
                              APercentBaseWidth))
    return cached->TableGrid();

  FPercentBaseWidth = APercentBaseWidth;
  TdxTableGridIntervalList intervals = CalculateGridIntervals(ATable, FPercentBaseWidth);
  // An automatic table has no width of its own for percentages to refer to, so a base is estimated
  // from its intervals and content. This must happen before the percentages are resolved in the
  // next step.
  const TdxWidthValue preferred = In::TablePreferredWidth(ATable);
  if (preferred.Type == TdxWidthUnitType::Auto)
    FPercentBaseWidth = CalculateAutoPercentBaseWidth(ATable, intervals, FPercentBaseWidth);
  CalculateIntervalWidths(intervals, FPercentBaseWidth);
  auto grid = std::make_unique<TdxTableGrid>(intervals);
  intervals = {};
  // Also sets each column's width to its maximum, which is the starting point for the next step to
  // stretch or shrink.
  CalculateColumnsMinMaxWidths(ATable, *grid);
  CalculateColumnWidths(ATable, *grid);
  // A fixed-layout table with its own width is fitted to that width once more, since the step
  // before may have left the sum elsewhere.
  if (preferred.Type == TdxWidthUnitType::ModelUnits && preferred.Value > 0 &&
      In::TableLayout(ATable) == TdxRichEditTableLayoutType::Fixed)
    SpreadFixedTableWidth(*grid, FConverter ? FConverter->ToLayoutUnits(preferred.Value)
                                            : preferred.Value);
  // Runs last, so that the margins needed by columns lying inside spanning cells hold against all
  // earlier shrinking.
  RaiseToMinimumWidths(*grid, TdxTableGridCalculatorCompressHelper(ATable, grid.get()).Work());

  // Taken before the grid changes hands. The object stays at the same address whether the layout
  // info or this calculator ends up owning it.
  TdxTableGrid* result = grid.get();
  std::unique_ptr<TdxTableLayoutInfo> info = FTableWidthsCalculator->CreateTableLayoutInfo(
      grid, FMaxTableWidth, FAllowTablesToExtendIntoMargins, FSimpleView, FPercentBaseWidth);
  if (info)
    ATable->SetCachedTableLayoutInfo(std::move(info));
  else
    FOwnedGrid = std::move(grid); // not cached: ours until the next calculation
  return result;
}

int32_t TdxTableGridCalculator::CalculateAutoPercentBaseWidth(
    TdxTable* ATable, const TdxTableGridIntervalList& AIntervals, int32_t APercentBaseWidth) {
  int64_t percents = 0;
  int64_t others = 0;
  for (const TdxTableGridInterval& interval : AIntervals)
    (interval.IntervalType == TType::PercentBased ? percents : others) += interval.Width;
  // Fixed widths are present, or there are no percentages. The fixed part then stands for whatever
  // the percentages leave: a fixed 1000 next to 2500 fiftieths means 1000 × 5000 / 2500 = 2000 for
  // the whole table, capped at the available base.
  if (percents == 0 || others > 0) {
    int64_t width = others;
    if (percents > 0) {
      int64_t rest = 5000 - percents;
      // The percentages already claim the full width, so no finite table width could hold the
      // fixed part as well. The available base is used.
      if (rest <= 0)
        return APercentBaseWidth;
      width = others * 5000 / rest;
    }
    return Bounded(std::min<int64_t>(width, APercentBaseWidth));
  }
  // With percentages alone, the content decides. The width must hold the widest cell and also be
  // large enough for each percentage to cover its cell's minimum: a minimum of 100 at 1000
  // fiftieths, a fifth, needs 500.
  int64_t width = 0;
  for (int32_t r = 0; r < ATable->Rows().Count(); ++r)
    ForEachCellColumn(ATable->Rows()[r], [&](TdxTableCell* ACell, int32_t AColumn, int32_t) {
      if (AColumn >= static_cast<int32_t>(AIntervals.size()))
        return;
      const TdxTableGridInterval& interval = AIntervals[static_cast<size_t>(AColumn)];
      if (interval.IntervalType != TType::PercentBased)
        return;
      TdxWidthsInfo widths =
          FTableWidthsCalculator->CalculateCellWidths(ACell, APercentBaseWidth, FSimpleView);
      width = std::max<int64_t>(width, widths.MaxWidth);
      if (interval.Width > 0)
        width =
            std::max<int64_t>(static_cast<int64_t>(widths.MinWidth) * 5000 / interval.Width, width);
    });
  // Scaled up when the percentages do not reach 5000: a width of 400 with a total of 2500 gives a
  // base of 800, half of which is 400 again. The total is above 0 here, because the branch above
  // handles 0.
  return Bounded(std::min<int64_t>(width, APercentBaseWidth) * 5000 / percents);
}

void TdxTableGridCalculator::CalculateIntervalWidths(TdxTableGridIntervalList& AIntervals,
                                                     int32_t APercentBaseWidth) {
  int64_t percents = 0;
  int64_t others = 0;
  int32_t notSet = 0;
  for (TdxTableGridInterval& interval : AIntervals) {
    switch (interval.IntervalType) {
    case TType::PercentBased:
      percents += interval.Width;
      // Percentages beyond 5000 are cut in column order: 3000 and 3000 become 3000 and 2000, and a
      // further one falls to 0.
      if (percents > 5000)
        interval.Width = Bounded(std::max<int64_t>(0, interval.Width - (percents - 5000)));
      break;
    case TType::ModelUnit:
      others += interval.Width;
      break;
    case TType::NotSet:
      ++notSet;
      break;
    }
  }
  // Remembered for ShrinkToContent, which narrows a table only when none of its intervals has a
  // fixed width.
  FFlex = others == 0;
  // Without percentages, unset intervals keep width 0, which later lets the content set those
  // columns' widths.
  if (percents == 0)
    return;
  int64_t rest = std::max<int64_t>(0, APercentBaseWidth - others);
  int64_t unshared = 5000 - percents;
  // Unset columns share the percentage that nobody claimed: with 3000 taken and two unset columns,
  // each gets 1000. Dividing by the number still to serve passes the rounding on to the last one.
  if (rest > 0 && notSet > 0 && unshared > 0) {
    for (TdxTableGridInterval& interval : AIntervals) {
      if (interval.IntervalType != TType::NotSet)
        continue;
      int64_t width = unshared / notSet;
      interval =
          TdxTableGridInterval::Create(Bounded(width), interval.ColSpan, TType::PercentBased);
      unshared -= width;
      --notSet;
    }
    percents = 5000;
  }
  for (TdxTableGridInterval& interval : AIntervals) {
    if (interval.IntervalType != TType::PercentBased)
      continue;
    // Each percentage is taken from what is left of the width and of the percentages, so rounding
    // does not pile up: 1000 over 2500 and 2500 gives 500, then 500 × 2500 / 2500 = 500.
    int64_t share = percents > 0 ? rest * interval.Width / percents : 0;
    percents -= interval.Width;
    // At least 1, because a width of 0 would be read as not set when the cells are measured
    // against the column.
    interval = TdxTableGridInterval::Create(Bounded(std::max<int64_t>(1, share)), interval.ColSpan,
                                            TType::ModelUnit);
    rest -= share;
  }
}

// ---- Minimum and maximum widths of the columns ----

int32_t TdxTableGridCalculator::CellPreferredWidth(const TdxTableCell* ACell) const {
  // The result is in layout units, with 0 for no preference. Percentages refer to the base settled
  // at the start of the calculation: 2500 fiftieths of 8000 is 4000.
  TdxWidthValue width = In::PreferredWidth(ACell);
  switch (width.Type) {
  case TdxWidthUnitType::ModelUnits:
    return FConverter ? FConverter->ToLayoutUnits(width.Value) : width.Value;
  case TdxWidthUnitType::FiftiethsOfPercent:
    return MulDivClamped(FPercentBaseWidth, width.Value, 5000);
  default:
    return 0;
  }
}

void TdxTableGridCalculator::CalculateColumnsMinMaxWidths(TdxTable* ATable, TdxTableGrid& AGrid) {
  const int32_t count = AGrid.Columns().Count();
  // Cells of a single column go first, as they say directly what a column needs. Spanning cells
  // come after and add only what their columns lack together.
  for (int32_t r = 0; r < ATable->Rows().Count(); ++r)
    ForEachCellColumn(ATable->Rows()[r], [&](TdxTableCell* ACell, int32_t AColumn, int32_t ASpan) {
      if (ASpan == 1 && AColumn < count)
        ApplySingleColumnCellWidths(AGrid.GetColumn(AColumn), ACell);
    });
  // A column that no single-column cell has touched still has 0 for both limits. It takes its
  // interval's width, which gives the spanning cells below something to weigh it by.
  for (TdxTableGridColumn* column : AGrid.Columns())
    if (column->MinWidth() == 0 && column->MaxWidth() == 0) {
      column->SetMinWidth(column->Width());
      column->SetMaxWidth(column->Width());
    }
  for (int32_t r = 0; r < ATable->Rows().Count(); ++r)
    ForEachCellColumn(ATable->Rows()[r], [&](TdxTableCell* ACell, int32_t AColumn, int32_t ASpan) {
      // A span reaching past the grid is cut to the last column; AColumn below the count keeps the
      // range from being empty.
      if (ASpan > 1 && AColumn < count)
        ApplySpanningCellWidths(AGrid, AColumn, std::min(AColumn + ASpan, count) - 1, ACell);
    });
  for (TdxTableGridColumn* column : AGrid.Columns()) {
    // A column is at least 1 wide and starts at its maximum. The later steps mostly take width
    // away from there.
    column->SetMaxWidth(std::max(column->MaxWidth(), 1));
    column->SetWidth(column->MaxWidth());
  }
}

void TdxTableGridCalculator::ApplySingleColumnCellWidths(TdxTableGridColumn* AColumn,
                                                         TdxTableCell* ACell) {
  TdxWidthsInfo w =
      FTableWidthsCalculator->CalculateCellWidths(ACell, FPercentBaseWidth, FSimpleView);
  const int32_t mn = std::max(1, w.MinWidth);
  // A width asked for by the intervals replaces the content's maximum but not its minimum. With an
  // interval width of 500, a minimum of 80 and a maximum of 900, the result is 500; a minimum of
  // 600 would give 600.
  const int32_t mx =
      AColumn->Width() > 0 ? std::max(mn, AColumn->Width()) : std::max(1, w.MaxWidth);
  int32_t p = CellPreferredWidth(ACell);
  const bool noWrap = In::NoWrap(ACell);
  AColumn->SetMinWidth(std::max(mn, AColumn->MinWidth()));
  AColumn->SetMaxWidth(std::max(mx, AColumn->MaxWidth()));
  AColumn->SetTotalHorizontalMargins(
      std::max(AColumn->TotalHorizontalMargins(), w.TotalHorizontalMargins));
  // A cell that must not wrap and asks for no width treats the column's maximum so far as its
  // wish, which keeps the text on one line.
  if (p <= 0 && noWrap)
    p = AColumn->MaxWidth();
  if (p > 0) {
    // A wrapping cell cannot ask for less than its longest unbreakable content needs.
    if (!noWrap)
      p = std::max(p, mn);
    AColumn->SetPreferredWidth(std::max(AColumn->PreferredWidth(), p));
    // A preferred width settles the maximum in both directions, so content wider than the wish no
    // longer widens the column.
    AColumn->SetMaxWidth(AColumn->PreferredWidth());
  }
}

void TdxTableGridCalculator::ApplySpanningCellWidths(TdxTableGrid& AGrid, int32_t AFirst,
                                                     int32_t ALast, TdxTableCell* ACell) {
  TdxWidthsInfo w =
      FTableWidthsCalculator->CalculateCellWidths(ACell, FPercentBaseWidth, FSimpleView);
  // The maximum needed comes from the cell's preferred width if it has one, else from the widths
  // the intervals gave these columns, else from the content. It is not set below the minimum in
  // the first two cases.
  const int64_t mn = std::max(1, w.MinWidth);
  int64_t mx = std::max(1, w.MaxWidth);
  const int64_t widths = SumOver(AGrid, AFirst, ALast, GridColumnWidthOf);
  if (widths > 0)
    mx = std::max(mn, widths);
  const int32_t p = CellPreferredWidth(ACell);
  if (p > 0)
    mx = std::max<int64_t>(mn, p);
  // Only a shortfall is handed out; columns that already hold the spanning cell together are left
  // as they are.
  if (SumOver(AGrid, AFirst, ALast, MinOf) < mn)
    DistributeMinWidth(AGrid, AFirst, ALast, mn);
  // Summed after the minimums are distributed, because that step can raise maximum widths too.
  const int64_t maxSum = SumOver(AGrid, AFirst, ALast, MaxOf);
  if (maxSum < mx)
    DistributeMaxWidth(AGrid, AFirst, ALast, maxSum, mx);
  const int64_t margins = SumOver(AGrid, AFirst, ALast, MarginsOf);
  if (margins < w.TotalHorizontalMargins)
    DistributeHorizontalMargins(AGrid, AFirst, ALast, margins, w.TotalHorizontalMargins);
}

// Raises the columns' minimums towards a total of ANeed. With minimum and maximum of 100 and 300
// in one column and 50 and 150 in the next, and a need of 300, the second gets 200 × 300 / 600 =
// 100 and the first 400 × 200 / 400 = 200.
void TdxTableGridCalculator::DistributeMinWidth(TdxTableGrid& AGrid, int32_t AFirst, int32_t ALast,
                                                int64_t ANeed) {
  const bool withoutPreferred = AnyWithoutPreferredWidth(AGrid, AFirst, ALast);
  auto isEmpty = [](const TdxTableGridColumn* C) {
    return C->MinWidth() == 0 && C->MaxWidth() == 0;
  };
  int32_t empty = 0;
  int64_t others = 0;
  for (int32_t i = AFirst; i <= ALast; ++i) {
    const TdxTableGridColumn* column = AGrid.GetColumn(i);
    if (isEmpty(column))
      ++empty;
    else
      others += column->MinWidth();
  }
  int64_t total = SumOver(AGrid, AFirst, ALast, MaxOf) + SumOver(AGrid, AFirst, ALast, MinOf);
  // When there are columns without limits, or nothing to weigh by, all weights are 1. Columns that
  // already have a minimum then keep it, and that part is taken off the need.
  const bool uniform = total == 0 || empty > 0;
  if (uniform) {
    total = ALast - AFirst + 1;
    ANeed -= others;
  }
  for (int32_t i = ALast; i >= AFirst; --i) {
    TdxTableGridColumn* column = AGrid.GetColumn(i);
    if (withoutPreferred && column->PreferredWidth() != 0)
      continue;
    // As long as there are empty columns in the range, they alone receive a share.
    if (empty > 0 && !isEmpty(column))
      continue;
    int64_t weight = uniform ? 1 : int64_t{column->MinWidth()} + column->MaxWidth();
    int64_t share = total != 0 ? weight * ANeed / total : 0;
    total -= weight;
    ANeed -= share;
    // A share smaller than the present minimum does not lower it. The maximum follows the minimum
    // up, so that it does not fall below it.
    column->SetMinWidth(std::max(Bounded(share), column->MinWidth()));
    column->SetMaxWidth(std::max(column->MinWidth(), column->MaxWidth()));
  }
}

// Sets new maximums in proportion to the old ones: 100 and 300 with a need of 800 become 200 and
// 600. Both running totals shrink with each column served, so the last one takes up the rounding.
void TdxTableGridCalculator::DistributeMaxWidth(TdxTableGrid& AGrid, int32_t AFirst, int32_t ALast,
                                                int64_t ACurrent, int64_t ANeed) {
  const bool withoutPreferred = AnyWithoutPreferredWidth(AGrid, AFirst, ALast);
  for (int32_t i = ALast; i >= AFirst; --i) {
    TdxTableGridColumn* column = AGrid.GetColumn(i);
    // A column with a preferred width keeps its maximum as long as another one in the range has no
    // preference.
    if (withoutPreferred && column->PreferredWidth() != 0)
      continue;
    int64_t share = ACurrent != 0 ? ANeed * column->MaxWidth() / ACurrent : 0;
    ACurrent = std::max<int64_t>(0, ACurrent - column->MaxWidth());
    ANeed = std::max<int64_t>(0, ANeed - share);
    column->SetMaxWidth(Bounded(std::max<int64_t>(1, share)));
  }
}

void TdxTableGridCalculator::DistributeHorizontalMargins(TdxTableGrid& AGrid, int32_t AFirst,
                                                         int32_t ALast, int64_t ACurrent,
                                                         int64_t ANeed) {
  // Only the missing margins are added to those already there. Margins of 10 and 30 with a need of
  // 60 lack 20, of which 15 goes to the second column and 5 to the first.
  int64_t rest = ANeed - ACurrent;
  int64_t count = ALast - AFirst + 1;
  int64_t current = ACurrent;
  for (int32_t i = ALast; i >= AFirst && rest > 0; --i) {
    TdxTableGridColumn* column = AGrid.GetColumn(i);
    int64_t share;
    // Tests the original sum and not the running one: with no margins at all there is nothing to
    // weigh by and the columns share equally, so a need of 10 over three columns gives 3, 3 and 4
    // from the right.
    if (ACurrent == 0)
      share = count > 0 ? rest / count : 0;
    else
      share = current != 0 ? rest * column->TotalHorizontalMargins() / current : 0;
    rest -= share;
    current -= column->TotalHorizontalMargins();
    column->SetTotalHorizontalMargins(Bounded(column->TotalHorizontalMargins() + share));
    --count;
  }
}

// ---- Widths of the columns ----

void TdxTableGridCalculator::CalculateColumnWidths(TdxTable* ATable, TdxTableGrid& AGrid) {
  // The widths are the maximums set in the previous step, so total is what the table would take if
  // no cell were squeezed.
  const int64_t total = SumAll(AGrid, GridColumnWidthOf);
  const int64_t minTotal = SumAll(AGrid, MinOf);
  const TdxWidthValue preferred = In::TablePreferredWidth(ATable);
  if (preferred.Type == TdxWidthUnitType::FiftiethsOfPercent ||
      preferred.Type == TdxWidthUnitType::ModelUnits) {
    const int64_t target =
        preferred.Type == TdxWidthUnitType::ModelUnits
            ? (FConverter ? FConverter->ToLayoutUnits(preferred.Value) : preferred.Value)
            : MulDivClamped(FPercentBaseWidth, preferred.Value, 5000);
    // The table's own width decides: stretch when the columns fall short of it, otherwise shrink.
    // The limit is fitted instead when even the minimums reach it and the wanted width does not
    // exceed it.
    if (total < target)
      ExpandColumns(AGrid, total, target);
    else if (minTotal < FMaxTableWidth || target > FMaxTableWidth)
      ShrinkColumns(AGrid, total, target);
    else
      FitToMaxTableWidth(AGrid, total, FMaxTableWidth);
    return;
  }
  // Without a width of its own, an oversized table is narrowed only for automatic layout or in the
  // simple view. The other branch leaves tables without automatic layout untouched.
  if (total > FMaxTableWidth &&
      (In::TableLayout(ATable) == TdxRichEditTableLayoutType::Autofit || FSimpleView))
    FitToMaxTableWidth(AGrid, total, FMaxTableWidth);
  else
    ShrinkToContent(ATable, AGrid);
}

void TdxTableGridCalculator::ExpandColumns(TdxTableGrid& AGrid, int64_t ATotal, int64_t ATarget) {
  int64_t extra = ATarget - ATotal;
  const int32_t count = AGrid.Columns().Count();
  // If some columns have no preferred width, they take all the extra space and the others keep
  // what they asked for.
  const bool withoutPreferred = AnyWithoutPreferredWidth(AGrid, 0, count - 1);
  int64_t weight = SumAll(AGrid, MaxOf) - (withoutPreferred ? SumAll(AGrid, PreferredOf) : 0);
  for (int32_t i = count - 1; i >= 0; --i) {
    TdxTableGridColumn* column = AGrid.GetColumn(i);
    if (withoutPreferred && column->PreferredWidth() != 0)
      continue;
    // Shared by maximum width: maximums of 100 and 300, growing from 400 to 600, gain 50 and 150.
    // The weight and the extra shrink together, which leaves the rounding to the last column
    // served.
    int64_t share = weight != 0 ? column->MaxWidth() * extra / weight : 0;
    column->SetWidth(Bounded(column->Width() + share));
    weight -= column->MaxWidth();
    extra -= share;
  }
}

void TdxTableGridCalculator::ShrinkColumns(TdxTableGrid& AGrid, int64_t ATotal, int64_t ATarget) {
  const int64_t minTotal = SumAll(AGrid, MinOf);
  const int64_t maxTotal = SumAll(AGrid, MaxOf);
  const int64_t preferredTotal = SumAll(AGrid, PreferredOf);
  int64_t autoMin = 0;
  for (const TdxTableGridColumn* column : AGrid.Columns())
    if (column->PreferredWidth() == 0)
      autoMin += column->MinWidth();
  // The content cannot be squeezed below the minimums, so the table stays wider than the target in
  // this case.
  if (ATarget <= minTotal) {
    for (TdxTableGridColumn* column : AGrid.Columns())
      column->SetWidth(column->MinWidth());
    return;
  }
  // Puts the two limits in order, because the shares below are computed from maximum minus minimum
  // and need that difference not to be negative.
  for (TdxTableGridColumn* column : AGrid.Columns())
    if (column->MaxWidth() < column->MinWidth()) {
      int32_t max = column->MinWidth();
      column->SetMinWidth(column->MaxWidth());
      column->SetMaxWidth(max);
      column->SetWidth(max);
    }
  int64_t excess = ATotal - ATarget;
  const int32_t count = AGrid.Columns().Count();
  // The preferred widths no longer fit beside the minimums of the other columns. Those others drop
  // to their minimum at once, and the preferred columns give up the rest. Take a column preferring
  // 500 and one at 400 without a preference, both with a minimum of 100: for a target of 400 the
  // second falls to 100 and the first to 300.
  if (ATarget - autoMin < preferredTotal) {
    for (TdxTableGridColumn* column : AGrid.Columns())
      if (column->PreferredWidth() == 0) {
        excess -= int64_t{column->Width()} - column->MinWidth();
        column->SetWidth(column->MinWidth());
      }
    int64_t weight = preferredTotal - (minTotal - autoMin);
    for (int32_t i = count - 1; i >= 0 && excess > 0; --i) {
      TdxTableGridColumn* column = AGrid.GetColumn(i);
      if (column->PreferredWidth() <= 0)
        continue;
      // A column gives in proportion to the room between its preferred and its minimum width. The
      // weight drops by the same part, so the last one served covers what remains.
      int64_t part = int64_t{column->PreferredWidth()} - column->MinWidth();
      int64_t share = Share(part, weight, excess);
      column->SetWidth(Bounded(std::max<int64_t>(column->Width() - share, 1)));
      weight -= part;
      excess -= share;
    }
    return;
  }
  // The preferred widths fit, so those columns are left alone and the others give up the excess.
  // For the same two columns and a target of 700, the one without a preference goes from 400 to
  // 200.
  int64_t weight = maxTotal - preferredTotal - autoMin;
  for (int32_t i = count - 1; i >= 0 && excess > 0; --i) {
    TdxTableGridColumn* column = AGrid.GetColumn(i);
    if (column->PreferredWidth() != 0)
      continue;
    int64_t part = int64_t{column->MaxWidth()} - column->MinWidth();
    int64_t share = Share(part, weight, excess);
    column->SetWidth(Bounded(column->Width() - share));
    weight -= part;
    excess -= share;
  }
}

void TdxTableGridCalculator::FitToMaxTableWidth(TdxTableGrid& AGrid, int64_t ATotal,
                                                int64_t ALimit) {
  const int64_t minTotal = SumAll(AGrid, MinOf);
  // If the minimums fit the limit, normal shrinking does the job. If not, a table allowed into the
  // margins stops at its minimums and runs over the limit.
  if (minTotal <= ALimit) {
    ShrinkColumns(AGrid, ATotal, ALimit);
  } else if (FAllowTablesToExtendIntoMargins) {
    ShrinkColumns(AGrid, ATotal, minTotal);
  } else {
    // Otherwise the columns go below their minimums in proportion to them: minimums of 100 and 300
    // under a limit of 200 give 50 and 150. Each keeps at least 1.
    int64_t limit = ALimit;
    int64_t rest = minTotal;
    for (TdxTableGridColumn* column : AGrid.Columns()) {
      int64_t width = rest > 0 ? std::max<int64_t>(1, limit * column->MinWidth() / rest) : 1;
      column->SetWidth(Bounded(width));
      limit -= width;
      rest -= column->MinWidth();
    }
  }
}

void TdxTableGridCalculator::ShrinkToContent(TdxTable* ATable, TdxTableGrid& AGrid) {
  // Narrows a table only if its width and layout are automatic and no interval has a fixed width;
  // a table with stated sizes is not touched.
  if (In::TablePreferredWidth(ATable).Type != TdxWidthUnitType::Auto ||
      In::TableLayout(ATable) != TdxRichEditTableLayoutType::Autofit || !FFlex)
    return;
  double factor = 0;
  for (int32_t r = 0; r < ATable->Rows().Count(); ++r) {
    TdxTableRow* row = ATable->Rows()[r];
    for (int32_t c = 0; c < row->Cells().Count(); ++c) {
      TdxTableCell* cell = row->Cells()[c];
      // Cells continuing a vertical merge are passed over; the cell that starts the merge is the
      // one measured.
      if (In::VerticalMerging(cell) == TdxMergingState::Continue)
        continue;
      const int32_t container = FTableWidthsCalculator->GetCellContainerWidths(cell).MaxWidth;
      const int32_t content = FTableWidthsCalculator->GetCellContentWidths(cell).MaxWidth;
      // One cell that needs all of its container's width rules out any narrowing. Past this test
      // the container is wider than the content, so the division below has a divisor above 0 for
      // content widths of 0 or more.
      if (content >= container)
        return;
      // The fullest cell sets the factor for all columns: ratios of 0.5 and 0.8 give 0.8, and a
      // column of 1000 becomes 800 unless its minimum is higher.
      factor = std::max(factor, static_cast<double>(content) / container);
    }
  }
  for (TdxTableGridColumn* column : AGrid.Columns())
    column->SetWidth(
        std::max(static_cast<int32_t>(std::trunc(column->Width() * factor)), column->MinWidth()));
}

void TdxTableGridCalculator::SpreadFixedTableWidth(TdxTableGrid& AGrid, int64_t ATarget) {
  const int32_t count = AGrid.Columns().Count();
  if (count == 0)
    return;
  // What a column can lose before reaching its minimum, and 0 for one already at or below it.
  auto surplusOf = [](const TdxTableGridColumn* C) {
    return std::max<int64_t>(int64_t{C->Width()} - C->MinWidth(), 0);
  };
  int64_t surplus = SumAll(AGrid, surplusOf);
  const int64_t total = SumAll(AGrid, GridColumnWidthOf);
  // Positive when the columns exceed the target, negative when they fall short; the branches below
  // rely on the sign to shrink or to widen.
  int64_t over = total - ATarget;
  // Giving up all surplus is not enough, or just enough. Columns of 300 and 200 with minimums of
  // 200 and 150 and a target of 300 first drop to 200 and 150, then are scaled from 350 to 300,
  // ending at 172 and 128.
  if (surplus <= over) {
    for (TdxTableGridColumn* column : AGrid.Columns())
      column->SetWidth(Bounded(column->Width() - surplusOf(column)));
    ScaleColumnWidths(AGrid, total - surplus, ATarget);
    return;
  }
  // Here the columns are too narrow, since a surplus of 0 with a positive or zero excess was
  // handled above. The negative shares widen each column equally, and the last one takes the
  // rounding: -100 over three columns adds 33, 33 and 34.
  if (surplus == 0) {
    const int64_t share = over / count;
    for (int32_t i = 0; i < count; ++i) {
      TdxTableGridColumn* column = AGrid.GetColumn(i);
      const int64_t part = i == count - 1 ? over : share;
      column->SetWidth(Bounded(std::max<int64_t>(column->Width() - part, 0)));
      over -= part;
    }
    return;
  }
  for (TdxTableGridColumn* column : AGrid.Columns()) {
    if (surplus == 0)
      break;
    const int64_t own = surplusOf(column);
    // Columns change in proportion to their surplus: surpluses of 100 and 50 with 75 too much lose
    // 50 and 25. If the table is too narrow, the same shares are negative and widen them.
    const int64_t share = own * over / surplus;
    column->SetWidth(Bounded(column->Width() - share));
    over -= share;
    surplus -= own;
  }
}

void TdxTableGridCalculator::ScaleColumnWidths(TdxTableGrid& AGrid, int64_t ACurrent,
                                               int64_t ATarget) {
  if (ACurrent == 0)
    return; // nothing to scale
  int64_t rest = std::llabs(ATarget - ACurrent);
  const int32_t count = AGrid.Columns().Count();
  for (int32_t i = 0; i < count; ++i) {
    TdxTableGridColumn* column = AGrid.GetColumn(i);
    // The last column takes whatever is left of the difference, so the sum lands on the target
    // unless the lower bound of 1 steps in.
    const int64_t share = i == count - 1 ? rest : rest * column->Width() / ACurrent;
    rest -= share;
    if (ACurrent > ATarget)
      column->SetWidth(Bounded(std::max<int64_t>(1, column->Width() - share)));
    else
      column->SetWidth(Bounded(column->Width() + share));
  }
}

void TdxTableGridCalculator::RaiseToMinimumWidths(TdxTableGrid& AGrid,
                                                  const std::vector<int32_t>& AMinWidths) {
  const int32_t count = std::min(AGrid.Columns().Count(), static_cast<int32_t>(AMinWidths.size()));
  // Widths of 10, 50 and 40 with minimums of 20 each lack 10 in the first column. The others have
  // 30 and 20 to spare and give 6 and 4, so the result is 20, 44 and 36 and the total stays 100.
  int64_t deficit = 0;
  int64_t surplus = 0;
  for (int32_t i = 0; i < count; ++i) {
    TdxTableGridColumn* column = AGrid.GetColumn(i);
    const int32_t minimum = AMinWidths[static_cast<size_t>(i)];
    if (column->Width() < minimum) {
      deficit += minimum - column->Width();
      column->SetWidth(minimum);
    } else {
      surplus += int64_t{column->Width()} - minimum;
    }
  }
  if (deficit <= 0)
    return;
  // No column is pushed below its own minimum to help another. If the others have too little to
  // spare, the table becomes wider.
  deficit = std::min(deficit, surplus);
  for (int32_t i = 0; i < count && surplus > 0; ++i) {
    TdxTableGridColumn* column = AGrid.GetColumn(i);
    const int32_t minimum = AMinWidths[static_cast<size_t>(i)];
    // Skips the columns just raised, which now stand exactly at their minimum, and others with
    // nothing to give.
    if (column->Width() <= minimum)
      continue;
    const int64_t own = int64_t{column->Width()} - minimum;
    const int64_t share = deficit * own / surplus;
    surplus -= own;
    deficit -= share;
    column->SetWidth(Bounded(column->Width() - share));
  }
}

// ---- TdxTableGridIntervalsCalculator ----

TdxTableGridIntervalList TdxTableGridIntervalsCalculator::CalculateGridIntervals(TdxTable* ATable) {
  // Supplies only the unit converter here, as the interval stage does not measure cells. MaxInt
  // serves both as the width limit and as the percent base.
  TdxRtfTableWidthsCalculator widths(ATable->DocumentModel()->ToDocumentLayoutUnitConverter());
  TdxTableGridCalculator calculator(&widths, MaxInt, false, false);
  return calculator.CalculateGridIntervals(ATable, MaxInt);
}

// ---- TdxTableGridCalculatorCompressHelper ----

TdxTableGridCalculatorCompressHelper::TdxTableGridCalculatorCompressHelper(TdxTable* ATable,
                                                                           TdxTableGrid* AResult)
    : FTable(ATable), FResult(AResult), FColsCount(AResult->Columns().Count()),
      FRowsCount(ATable->Rows().Count()) {
  // Both tables are stored column by column, with the rows of one column next to each other. A
  // span entry counts the columns left in its cell, itself included, so a cell of three columns
  // reads 3, 2, 1 and a 1 marks a cell's last column. Entries stay 0 where a row has no cell.
  const size_t size = static_cast<size_t>(FColsCount) * static_cast<size_t>(FRowsCount);
  FMatrix.assign(size, TMatrixItemType::Clear);
  FSpans.assign(size, 0);
  for (int32_t r = 0; r < FRowsCount; ++r) {
    TdxTableRow* row = ATable->Rows()[r];
    int32_t column = 0;
    for (int32_t c = 0; c < row->Cells().Count() && column < FColsCount; ++c) {
      const int32_t span = BoundedSpan(In::ColumnSpan(row->Cells()[c]), 1);
      // A span reaching past the grid writes only the columns the grid has.
      for (int32_t k = 0; k < span && column < FColsCount; ++k, ++column)
        FSpans[static_cast<size_t>(column) * static_cast<size_t>(FRowsCount) +
               static_cast<size_t>(r)] = span - k;
    }
  }
}

// Turns a column black in all rows, and turns white the other columns of the cells it crosses.
// Those are found by their entries, which rise by one per step to the left and fall by one to the
// right. Entries already black or white keep their colour.
void TdxTableGridCalculatorCompressHelper::MarkColumn(int32_t AColumn) {
  for (int32_t r = 0; r < FRowsCount; ++r) {
    Matrix(AColumn, r) = TMatrixItemType::Black;
    const int32_t span = Span(AColumn, r);
    for (int32_t a = 1; AColumn - a >= 0 && Span(AColumn - a, r) == span + a; ++a)
      if (Matrix(AColumn - a, r) == TMatrixItemType::Clear)
        Matrix(AColumn - a, r) = TMatrixItemType::White;
    for (int32_t a = 1; AColumn + a < FColsCount && Span(AColumn + a, r) == span - a; ++a)
      if (Matrix(AColumn + a, r) == TMatrixItemType::Clear)
        Matrix(AColumn + a, r) = TMatrixItemType::White;
  }
}

// Finds a set of columns that between them touch the cells, and returns the margins as minimum
// width for the remaining ones. A single row with one cell over two columns marks the first
// column, so the result is 0 for it and the margins of the second for the other.
std::vector<int32_t> TdxTableGridCalculatorCompressHelper::Work() {
  std::vector<int32_t> result(static_cast<size_t>(FColsCount), 0);
  if (FRowsCount == 0)
    return result;
  // Columns that hold a cell of exactly one column come first: an entry of 1 whose left neighbour
  // is also 1, or which has none, is such a cell.
  for (int32_t i = 0; i < FColsCount; ++i)
    for (int32_t r = 0; r < FRowsCount; ++r)
      if (Span(i, r) == 1 && (i == 0 || Span(i - 1, r) == 1)) {
        MarkColumn(i);
        break;
      }
  // A clear entry means that no marked column crosses this cell yet, so its leftmost clear column
  // is marked. Going left to right, this covers the rest of the same cell at once.
  for (int32_t i = 0; i < FColsCount; ++i)
    for (int32_t r = 0; r < FRowsCount; ++r)
      if (Matrix(i, r) == TMatrixItemType::Clear) {
        MarkColumn(i);
        break;
      }
  // Looking at the first row is enough, because MarkColumn blackens a column in all rows and black
  // is not overwritten.
  for (int32_t i = 0; i < FColsCount; ++i)
    result[static_cast<size_t>(i)] = Matrix(i, 0) == TMatrixItemType::Black
                                         ? 0
                                         : FResult->GetColumn(i)->TotalHorizontalMargins();
  return result;
}

} // namespace zendrel
