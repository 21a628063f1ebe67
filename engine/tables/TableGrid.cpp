/*
 * Maps table cells to grid columns and back, renumbers spans, repairs vertical merges, and sets
 * starting column widths. Span renumbering first strips the grid columns that all rows leave
 * empty, then fetches one interval list from a model service, then walks that list afresh for each
 * row, so each interval a row crosses becomes one column. Cell lookups by column rest on a running
 * sum of the row's grid before and cell spans. Merge repair uses such lookups to compare a cell
 * with its neighbours above and below, which makes its top-to-bottom order matter. Sums are taken
 * in 64 bits before being clamped to the column limit.
 */
#include "engine/tables/TableGrid.h"

#include <algorithm>
#include <set>

#include "engine/base/Exceptions.h"
#include "engine/formatting/FrameProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellVerticalBorderCalculator.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/Types.h"

namespace zendrel {

namespace {

// Percentage widths count fiftieths of a percent, so a cell of half the table holds 2500.
constexpr int32_t HundredPercent = 5000;

// The 64-bit product divided by AC, truncated toward zero; -1 for a zero
// divisor. A result beyond 32 bits saturates.
int32_t MulDiv(int32_t AA, int32_t AB, int32_t AC) {
  if (AC == 0)
    return -1;
  // The cast widens before the multiplication. Base widths as large as MaxInt reach this function,
  // and MaxInt × 2500 would overflow 32 bits.
  int64_t result = static_cast<int64_t>(AA) * AB / AC;
  return ClampToInt32(result);
}

// The lower bound matters as well as the upper one: an inclusive end computed as start 0 + span 0
// - 1 comes out as column 0, not -1.
int32_t ClampColumns(int64_t AValue) {
  return static_cast<int32_t>(std::clamp<int64_t>(AValue, 0, MaxTableGridColumnCount));
}

int32_t GridBefore(const TdxTableRow* ARow) {
  return ARow->GridBefore();
}

int32_t GridAfter(const TdxTableRow* ARow) {
  return ARow->GridAfter();
}

// ALayoutIndex chooses between the spans kept in the layout properties and the cell's own. The sum
// stays in 64 bits so that callers can add grid before and after to it and clamp once at the end.
int64_t SpansOf(const TdxTableRow* ARow, bool ALayoutIndex) {
  int64_t sum = 0;
  ARow->Cells().ForEach([&](TdxTableCell* ACell) {
    sum += ALayoutIndex ? ACell->LayoutProperties().ColumnSpan : ACell->ColumnSpan();
  });
  return sum;
}

// The cell of this very row that holds the grid column; nil when the row
// has no cell there.
TdxTableCell* CellAtColumn(const TdxTable* ATable, TdxTableRow* ARow, int32_t AColumn) {
  // GetAbsoluteCellIndexInRow raises an error for a row without cells, so such a row is answered
  // here first.
  if (!ARow || ARow->Cells().Count() == 0)
    return nullptr;
  int32_t index = ATable->GetAbsoluteCellIndexInRow(ARow, AColumn, false);
  // An index equal to the cell count is how the lookup reports a column to the right of the last
  // cell.
  return index < ARow->Cells().Count() ? ARow->Cells()[index] : nullptr;
}

// Accepts a null cell, so the result of CellAtColumn can be passed straight in.
bool IsMerging(const TdxTableCell* ACell, TdxMergingState AState) {
  return ACell && ACell->VerticalMerging() == AState;
}

// Unsubscribes the row from its properties' affected-range reports while a
// reader loads content inside an update, and subscribes it again afterwards.
class TdxRowPropertiesEventsSuspender {
public:
  explicit TdxRowPropertiesEventsSuspender(TdxTableRow* ARow) : FRow(ARow) {
    auto* model = static_cast<TdxCustomDocumentModel*>(ARow->DocumentModel());
    TdxCustomDocumentModelDeferredChanges* changes = model ? model->DeferredChanges() : nullptr;
    // The decision is taken once and kept. The destructor then subscribes again exactly when the
    // constructor unsubscribed, even if the model's update state changes in between.
    FSuspended = model && model->IsUpdateLocked() && changes && changes->IsSetContentMode();
    if (FSuspended)
      FRow->UnsubscribeRowPropertiesEvents();
  }
  ~TdxRowPropertiesEventsSuspender() {
    if (FSuspended)
      FRow->SubscribeRowPropertiesEvents();
  }
  // A copy would subscribe the same row a second time when destroyed.
  TdxRowPropertiesEventsSuspender(const TdxRowPropertiesEventsSuspender&) = delete;
  TdxRowPropertiesEventsSuspender& operator=(const TdxRowPropertiesEventsSuspender&) = delete;

private:
  // Not owned; the row has to outlive the suspender.
  TdxTableRow* FRow;
  bool FSuspended;
};

// How many intervals, from the current one on, a span of AOldSpan grid
// columns covers; the iterator moves past them.
int32_t CalculateNewSpan(int32_t AOldSpan, TdxTableGridIntervalIterator& AIterator) {
  // A zero span consumes nothing, so the iterator still stands where the next part of the row
  // begins. With intervals spanning 2, 1 and 3 columns, an old span of 3 takes 2 + 1 and returns
  // 2, leaving the third interval current.
  if (AOldSpan <= 0)
    return 0;
  int64_t sum = 0;
  int32_t count = 0;
  // An interval is counted whole even if the span ends inside it. When the intervals run out
  // first, the count covers just those that were left.
  while (!AIterator.EndOfIntervals() && sum < AOldSpan) {
    sum += AIterator.CurrentInterval()->ColSpan;
    ++count;
    AIterator.MoveNext();
  }
  return count;
}

void SetWidth(TdxWidthUnit* AWidth, TdxWidthUnitType AType, int32_t AValue) {
  AWidth->SetType(AType);
  AWidth->SetValue(AValue);
}

// Percentages, automatic and unset margins contribute nothing; a fixed margin is the one kind that
// can be added to a width.
int32_t GetLayoutMarginValue(TdxWidthUnit* AMargin) {
  return AMargin->Type() == TdxWidthUnitType::ModelUnits ? AMargin->Value() : 0;
}

} // namespace

// ---- TdxTableGrid ----

TdxTableGrid::TdxTableGrid(const TdxTableGridIntervalList& AIntervals) {
  // The interval's ColSpan is not carried over: an interval spanning three columns still makes one
  // grid column. NotSet and ModelUnit intervals both become columns that are not percent-based.
  for (const TdxTableGridInterval& interval : AIntervals)
    FColumns.Add(std::make_unique<TdxTableGridColumn>(
        interval.Width, interval.IntervalType == TdxTableGridIntervalType::PercentBased));
}

// ---- TdxTableGridIntervalIterator ----

TdxTableGridIntervalIterator::TdxTableGridIntervalIterator(TdxTableGridIntervalList AIntervals,
                                                           int32_t APercentBaseWidth)
    : FIntervals(std::move(AIntervals)), FPercentBaseWidth(APercentBaseWidth) {
  Reset();
}

// Starting at -1 lets MoveNext load the first interval, or end at once on an empty list. Cuts made
// by Advance are undone too, because they touch the current copy and not the list.
void TdxTableGridIntervalIterator::Reset() {
  FCurrentIntervalIndex = -1;
  FCurrentInterval.reset();
  MoveNext();
}

bool TdxTableGridIntervalIterator::MoveNext() {
  // The index stops at the list size, so calling this again after the end changes nothing and
  // returns false again.
  if (FCurrentIntervalIndex < static_cast<int32_t>(FIntervals.size()))
    ++FCurrentIntervalIndex;
  if (FCurrentIntervalIndex >= static_cast<int32_t>(FIntervals.size())) {
    FCurrentInterval.reset();
    return false;
  }
  // A copy of the list entry, which Advance may shorten while FIntervals stays intact.
  FCurrentInterval = FIntervals[static_cast<size_t>(FCurrentIntervalIndex)];
  return true;
}

// Compares spans only; the width of AInterval counts solely when a remainder is computed. With a
// current span of 3, advancing by a span of 1 leaves a span of 2 current at the same index, while
// advancing by 3 moves on to the next list entry.
bool TdxTableGridIntervalIterator::Advance(const TdxTableGridInterval& AInterval) {
  if (!FCurrentInterval)
    return false;
  if (FCurrentInterval->ColSpan == AInterval.ColSpan)
    return MoveNext();
  FCurrentInterval =
      SubstructIntervals(*FCurrentInterval, AInterval, FPercentBaseWidth, FPercentBaseWidth);
  return true;
}

TdxTableGridInterval TdxTableGridIntervalIterator::SubstructIntervals(
    const TdxTableGridInterval& AInterval1, const TdxTableGridInterval& AInterval2,
    int32_t APercentBaseWidth1, int32_t APercentBaseWidth2) {
  using T = TdxTableGridIntervalType;
  // Unlike the width, the span is not held at 0: a result of 0 or less tells the caller that the
  // first interval is used up.
  const int32_t span = ClampToInt32(int64_t{AInterval1.ColSpan} - AInterval2.ColSpan);
  auto rest = [](int64_t AWidth1, int64_t AWidth2) {
    return static_cast<int32_t>(std::clamp<int64_t>(AWidth1 - AWidth2, 0, MaxInt));
  };
  // An interval without a width has nothing to give away, so its remainder has no width either,
  // whatever is taken off.
  if (AInterval1.IntervalType == T::NotSet)
    return TdxTableGridInterval::Create(0, span, T::NotSet);
  // A piece without a width takes columns but no width. The remainder keeps the full width, which
  // SplitLongerInterval may later share out among such pieces.
  if (AInterval2.IntervalType == T::NotSet)
    return TdxTableGridInterval::Create(AInterval1.Width, span, AInterval1.IntervalType);
  if (AInterval1.IntervalType == AInterval2.IntervalType)
    return TdxTableGridInterval::Create(rest(AInterval1.Width, AInterval2.Width), span,
                                        AInterval1.IntervalType);
  // The percentage is turned into a fixed width before subtracting. A fixed 1000 over 3 columns
  // less 2500 over 1 column, with a base of 1000, leaves 1000 - 500 = 500 over 2 columns.
  if (AInterval2.IntervalType == T::PercentBased)
    return TdxTableGridInterval::Create(
        rest(AInterval1.Width, MulDiv(APercentBaseWidth1, AInterval2.Width, HundredPercent)), span,
        T::ModelUnit);
  // A percent-based interval less a model-unit one: the fixed width less
  // the percentage's converted width. A cell of a percentage spanning a
  // fixed column and a free one so leaves the free one at its content's
  // width instead of handing it the rest of the percentage, which is how
  // other programs lay such a table out.
  return TdxTableGridInterval::Create(
      rest(AInterval2.Width, MulDiv(APercentBaseWidth2, AInterval1.Width, HundredPercent)), span,
      T::ModelUnit);
}

// ---- TdxTableLayoutInfo ----

TdxTableLayoutInfo::TdxTableLayoutInfo()
    : TdxTableLayoutInfo(std::make_unique<TdxTableGrid>(), 0, false, false, 0) {}

// Takes ownership of the grid; TableGrid() hands out a plain pointer that lives as long as this
// object.
TdxTableLayoutInfo::TdxTableLayoutInfo(std::unique_ptr<TdxTableGrid> ATableGrid,
                                       int32_t AMaxTableWidth, bool AAllowTablesToExtendIntoMargins,
                                       bool ASimpleView, int32_t APercentBaseWidth)
    : FTableGrid(std::move(ATableGrid)), FMaxTableWidth(AMaxTableWidth),
      FAllowTablesToExtendIntoMargins(AAllowTablesToExtendIntoMargins), FSimpleView(ASimpleView),
      FPercentBaseWidth(APercentBaseWidth) {}

TdxTableLayoutInfo::~TdxTableLayoutInfo() = default;

// All four inputs must match exactly, since a change in one of them can lead to other column
// widths. The table's content is not compared here.
bool TdxTableLayoutInfo::CanUseTableGrid(int32_t AMaxTableWidth,
                                         bool AAllowTablesToExtendIntoMargins, bool ASimpleView,
                                         int32_t APercentBaseWidth) const {
  return FMaxTableWidth == AMaxTableWidth &&
         FAllowTablesToExtendIntoMargins == AAllowTablesToExtendIntoMargins &&
         FSimpleView == ASimpleView && FPercentBaseWidth == APercentBaseWidth;
}

// ---- TdxTableCell: grid columns ----

int32_t TdxTableCell::GetStartColumnIndexConsiderRowGrid() const {
  return TdxTableCellVerticalBorderCalculator::GetStartColumnIndex(this, false);
}

int32_t TdxTableCell::GetEndColumnIndexConsiderRowGrid() const {
  return GetEndColumnIndexConsiderRowGrid(GetStartColumnIndexConsiderRowGrid());
}

int32_t TdxTableCell::GetEndColumnIndexConsiderRowGrid(int32_t AStartColumnIndex) const {
  // The end column is inclusive: a cell starting at column 2 with a span of 3 ends at column 4.
  return ClampColumns(int64_t{AStartColumnIndex} + ColumnSpan() - 1);
}

TdxTableCellList TdxTableCell::GetVerticalSpanCells() const {
  return TdxTableCellVerticalBorderCalculator::GetVerticalSpanCells(this, false);
}

// ---- TdxTable: grid arithmetic ----

int32_t TdxTable::GetAbsoluteCellIndexInRow(TdxTableRow* ARow, int32_t AColumnIndex,
                                            bool ALayoutIndex) const {
  // Returns an index into the row's cells, not a grid column. A column inside the row's grid
  // before gives 0, and one past the last cell gives the cell count, so callers must compare the
  // result with the count before indexing.
  const TdxTableCellCollection& cells = ARow->Cells();
  if (cells.Count() == 0)
    RaiseInternalError();
  int64_t rest = int64_t{AColumnIndex} -
                 (ALayoutIndex ? ARow->LayoutProperties().GridBefore : GridBefore(ARow));
  int32_t index = 0;
  while (rest > 0 && index < cells.Count()) {
    TdxTableCell* cell = cells[index];
    rest -= ALayoutIndex ? cell->LayoutProperties().ColumnSpan : cell->ColumnSpan();
    // A remainder of 0 or more means the column lies beyond this cell, a negative one that it lies
    // inside. With grid before 1 and spans 2 and 3, column 2 goes 1, then -1, and stays at cell 0;
    // column 3 goes 2, then 0, and gives cell 1.
    if (rest >= 0)
      ++index;
  }
  return index;
}

// When the row is too short to reach the column, the rows above are tried in turn, so the returned
// cell may belong to an earlier row. Null means that neither ARow nor a row above it reaches that
// far. Each row visited needs at least one cell, because the index lookup raises an error
// otherwise.
TdxTableCell* TdxTable::GetCell(TdxTableRow* ARow, int32_t AColumnIndex) const {
  for (TdxTableRow* row = ARow; row; row = row->Previous()) {
    int32_t index = GetAbsoluteCellIndexInRow(row, AColumnIndex, false);
    if (index < row->Cells().Count())
      return row->Cells()[index];
  }
  return nullptr;
}

int32_t TdxTable::GetCellColumnIndexConsiderRowGrid(const TdxTableCell* ACell) const {
  return TdxTableCellVerticalBorderCalculator::GetStartColumnIndex(ACell, false);
}

// Counts the empty columns on both sides too: grid before 1, spans 2 and 3, grid after 1 make 7.
int32_t TdxTable::GetTotalCellsInRowConsiderGrid(const TdxTableRow* ARow) {
  return ClampColumns(int64_t{GridBefore(ARow)} + SpansOf(ARow, false) + GridAfter(ARow));
}

// The widest row decides; a table without rows gives 0, which callers that divide by the result
// have to handle.
int32_t TdxTable::FindTotalColumnsCountInTable() const {
  int32_t result = 0;
  FRows.ForEach(
      [&](TdxTableRow* ARow) { result = std::max(result, GetTotalCellsInRowConsiderGrid(ARow)); });
  return result;
}

// The value is the column just after the last cell: grid before 1 with spans 2 and 2 gives 5,
// although the last cell ends in column 4. Grid after is left out.
int32_t TdxTable::GetLastCellColumnIndexConsiderRowGrid(TdxTableRow* ARow, bool ALayoutIndex) {
  int64_t before = ALayoutIndex ? ARow->LayoutProperties().GridBefore : GridBefore(ARow);
  return ClampColumns(before + SpansOf(ARow, ALayoutIndex));
}

// Collects the cell borders of all rows, measured from each row's first cell, sorted and without
// duplicates. Rows with spans 1, 2 and 2, 1 give 0, 1, 2, 3. Column 0 is seeded, so a table
// without rows gives just 0.
std::vector<int32_t> TdxTable::GetExistingValidColumnsPositions() const {
  std::set<int32_t> positions{0};
  int32_t widest = 0;
  FRows.ForEach([&](TdxTableRow* ARow) {
    const TdxTableCellCollection& cells = ARow->Cells();
    int64_t sum = 0;
    for (int32_t i = 0; i < cells.Count(); ++i) {
      sum += cells[i]->ColumnSpan();
      // The right edge of a row's last cell is not a border between cells. Only the widest of
      // these edges is added, after all rows have been seen.
      if (i + 1 < cells.Count())
        positions.insert(ClampColumns(sum));
    }
    widest = std::max(widest, ClampColumns(sum));
  });
  positions.insert(widest);
  return {positions.begin(), positions.end()};
}

TdxTableGridIntervalList TdxTable::GetGridIntervals() {
  auto* model = static_cast<TdxCustomDocumentModel*>(DocumentModel());
  IntfPtr<IdxTableGridIntervalsCalculator> calculator =
      model ? model->GetService<IdxTableGridIntervalsCalculator>() : nullptr;
  // The calculator is a service of the document model. Without a model, or without that service
  // registered, renumbering spans cannot go on and an exception is raised.
  if (!calculator)
    RaiseNotImplemented(u"GetGridIntervals");
  return calculator->CalculateGridIntervals(this);
}

// ---- TdxTable: initial column widths ----

void TdxTable::InitializeColumnWidths(TdxTableAutoFitBehaviorType AAutoFitBehavior,
                                      int32_t AFixedColumnWidth, int32_t AOuterColumnWidth,
                                      bool AMatchHorizontalTableIndentsToTextEdge) {
  switch (AAutoFitBehavior) {
  case TdxTableAutoFitBehaviorType::AutoFitToContents:
    // Only the cells change in this mode; the table's own preferred width stays as it was.
    ForEachCell([](TdxTableCell* ACell) {
      SetWidth(ACell->Properties()->PreferredWidth(), TdxWidthUnitType::Auto, 0);
    });
    return;
  case TdxTableAutoFitBehaviorType::AutoFitToWindow:
    DistributeHundredPercentToAllColumns();
    return;
  case TdxTableAutoFitBehaviorType::FixedColumnWidth:
    break;
  }
  SetWidth(FProperties->PreferredWidth(), TdxWidthUnitType::Auto, 0);
  // A defined width is given to all cells alike. Otherwise the outer width is shared out among the
  // grid columns below.
  if (IsCellWidthDefined(AFixedColumnWidth)) {
    SetAllColumnsWidthsToFixedColumnWidths(AFixedColumnWidth);
    return;
  }
  auto* model = static_cast<TdxCustomDocumentModel*>(DocumentModel());
  TdxDocumentModelUnitToLayoutUnitConverter* converter =
      model ? model->ToDocumentLayoutUnitConverter() : nullptr;
  const bool convert = AMatchHorizontalTableIndentsToTextEdge && converter;
  int32_t width = GetTableWidth(this, AOuterColumnWidth, AMatchHorizontalTableIndentsToTextEdge);
  // Shares are computed in layout units and turned back into model units one by one, so the
  // rounding of the division happens in layout units.
  if (convert)
    width = converter->ToLayoutUnits(width);
  const std::vector<int32_t> widths =
      DistributeWidthsToAllColumns(width, FindTotalColumnsCountInTable());
  FRows.ForEach([&](TdxTableRow* ARow) {
    const TdxTableCellCollection& cells = ARow->Cells();
    // Shares are handed out by the cell's position in its row, so a cell spanning several columns
    // still gets a single share. The second condition guards against rows with more cells than
    // there are shares.
    for (int32_t j = 0; j < cells.Count() && j < static_cast<int32_t>(widths.size()); ++j) {
      int32_t value = widths[static_cast<size_t>(j)];
      SetWidth(cells[j]->Properties()->PreferredWidth(), TdxWidthUnitType::ModelUnits,
               convert ? converter->ToModelUnits(value) : value);
    }
  });
}

// 0, MaxInt and MinInt all mean that no width was given, which makes InitializeColumnWidths divide
// the outer width instead.
bool TdxTable::IsCellWidthDefined(int32_t AWidth) {
  return AWidth != 0 && AWidth != MaxInt && AWidth != MinInt;
}

void TdxTable::SetAllColumnsWidthsToFixedColumnWidths(int32_t AWidth) {
  ForEachCell([&](TdxTableCell* ACell) {
    SetWidth(ACell->Properties()->PreferredWidth(), TdxWidthUnitType::ModelUnits, AWidth);
  });
}

void TdxTable::DistributeHundredPercentToAllColumns() {
  SetWidth(FProperties->PreferredWidth(), TdxWidthUnitType::FiftiethsOfPercent, HundredPercent);
  // A table without cells and grid columns has no column to give a share.
  const int32_t count = FindTotalColumnsCountInTable();
  if (count == 0)
    return;
  const int32_t share = std::max(HundredPercent / count, 1);
  FRows.ForEach([&](TdxTableRow* ARow) {
    ARow->Cells().ForEach([&](TdxTableCell* ACell) {
      // The last cell of a row takes what the division left over. Three columns give 1666, 1666
      // and 1668, which add up to the full 5000 when each cell covers one column.
      int32_t value = share + (ACell->IsLastCellInRow() ? HundredPercent % count : 0);
      SetWidth(ACell->Properties()->PreferredWidth(), TdxWidthUnitType::FiftiethsOfPercent, value);
    });
  });
}

// Dividing what is left by the columns still to come spreads the rounding without a separate
// correction: 100 over 3 gives 33, then 67 / 2 = 33, then 34. A count of 0 or less gives an empty
// list.
std::vector<int32_t> TdxTable::DistributeWidthsToAllColumns(int32_t AWidth, int32_t ACount) {
  std::vector<int32_t> result;
  if (ACount <= 0)
    return result;
  result.reserve(static_cast<size_t>(ACount));
  int64_t width = AWidth;
  for (int32_t i = 0; i < ACount; ++i) {
    int64_t share = width / (ACount - i);
    // No column gets less than 1, so the sum can exceed a very small width: 2 over 3 columns gives
    // 1, 1, 1.
    result.push_back(static_cast<int32_t>(std::max<int64_t>(1, share)));
    width -= share;
  }
  return result;
}

// Unless the table is matched to the text edge, it is widened by the outer margins of the first
// row's first and last cells: a column of 9000 with margins of 108 on each side gives 9216. A
// table without a first cell keeps the column width.
int32_t TdxTable::GetTableWidth(TdxTable* ATable, int32_t AColumnWidth,
                                bool AMatchHorizontalTableIndentsToTextEdge) {
  if (AMatchHorizontalTableIndentsToTextEdge)
    return AColumnWidth;
  TdxTableRow* row = ATable->FirstRow();
  if (!row || !row->FirstCell())
    return AColumnWidth;
  int64_t width = int64_t{AColumnWidth} +
                  GetLayoutMarginValue(row->FirstCell()->GetActualLeftMargin()) +
                  GetLayoutMarginValue(row->LastCell()->GetActualRightMargin());
  return ClampToInt32(width);
}

// ---- TdxTable: structure normalisation ----

void TdxTable::NormalizeCellColumnSpans(bool AAllowWidthNormalization) {
  // The common empty columns have to go first, because the intervals are computed from each row's
  // grid before and after.
  if (FRows.Count() == 0)
    return;
  NormalizeRowsGridBefore(AAllowWidthNormalization);
  // Fetched once, before a row is changed. Asking again midway would mix rows already renumbered
  // with rows still holding their old spans.
  const TdxTableGridIntervalList intervals = GetGridIntervals();
  for (int32_t i = FRows.Count() - 1; i >= 0; --i)
    NormalizeTableRow(FRows[i], intervals);
}

void TdxTable::NormalizeTableRow(TdxTableRow* ARow, const TdxTableGridIntervalList& AIntervals) {
  TdxRowPropertiesEventsSuspender suspender(ARow);
  // One iterator serves grid before, the cells and grid after in that order, each continuing where
  // the last one stopped. With intervals of 2, 1 and 3, a row with grid before 2 and spans 1 and 3
  // ends up with grid before 1 and spans 1 and 1. Only whole intervals are walked, so the percent
  // base width has no effect here.
  TdxTableGridIntervalIterator iterator(AIntervals, MaxInt);
  TdxTableRowProperties* properties = ARow->Properties();
  const int32_t oldBefore = GridBefore(ARow);
  int32_t gridBefore = CalculateNewSpan(oldBefore, iterator);
  // Properties are written only when the number differs, which spares rows already in order a
  // property change.
  if (gridBefore != oldBefore)
    properties->SetGridBefore(gridBefore);
  ARow->Cells().ForEach([&](TdxTableCell* ACell) {
    // Intervals that end early leave a cell its one column rather than an
    // invalid span of 0.
    int32_t span = std::max(CalculateNewSpan(ACell->ColumnSpan(), iterator), 1);
    if (span != ACell->ColumnSpan())
      ACell->SetColumnSpan(span);
  });
  const int32_t oldAfter = GridAfter(ARow);
  int32_t gridAfter = CalculateNewSpan(oldAfter, iterator);
  if (gridAfter != oldAfter)
    properties->SetGridAfter(gridAfter);
}

// Removes the empty columns shared by all rows on either side: grid before values of 2, 3 and 2
// become 0, 1 and 0. The cells keep their relative positions.
void TdxTable::NormalizeRowsGridBefore(bool AAllowWidthNormalization) {
  if (FRows.Count() == 0)
    return;
  int32_t minBefore = MaxInt;
  int32_t minAfter = MaxInt;
  FRows.ForEach([&](TdxTableRow* ARow) {
    minBefore = std::min(minBefore, GridBefore(ARow));
    minAfter = std::min(minAfter, GridAfter(ARow));
  });
  // With nothing to remove on either side, the rows' before and after widths are left alone as
  // well.
  if (minBefore == 0 && minAfter == 0)
    return;
  // The resolved width decides; the row's own one is set.
  auto clearWidth = [&](TdxWidthUnit* AResolved, TdxWidthUnit* AOwn) {
    if (AAllowWidthNormalization &&
        (AResolved->Type() != TdxWidthUnitType::Nil || AResolved->Value() != 0))
      SetWidth(AOwn, TdxWidthUnitType::Nil, 0);
  };
  FRows.ForEach([&](TdxTableRow* ARow) {
    TdxRowPropertiesEventsSuspender suspender(ARow);
    TdxTableRowProperties* properties = ARow->Properties();
    if (minBefore != 0)
      properties->SetGridBefore(GridBefore(ARow) - minBefore);
    // Read again after the write above, so the test sees the reduced value. A row that no longer
    // has empty columns needs no width for them.
    if (GridBefore(ARow) == 0)
      clearWidth(ARow->WidthBefore(), properties->WidthBefore());
    if (minAfter != 0)
      properties->SetGridAfter(GridAfter(ARow) - minAfter);
    if (GridAfter(ARow) == 0)
      clearWidth(ARow->WidthAfter(), properties->WidthAfter());
  });
}

// Pads shorter rows with grid after until all rows end at the same column. If one row ends at
// column 5 and another at column 3, both without grid after, the second gets a grid after of 2.
void TdxTable::NormalizeTableGrid() {
  auto endOf = [](TdxTableRow* ARow) {
    // The inclusive end column. A row without cells ends just before its first free column, hence
    // the -1.
    return ARow->LastCell() ? int64_t{ARow->LastCell()->GetEndColumnIndexConsiderRowGrid()}
                            : int64_t{GridBefore(ARow)} - 1;
  };
  int64_t widest = -1;
  FRows.ForEach(
      [&](TdxTableRow* ARow) { widest = std::max(widest, endOf(ARow) + GridAfter(ARow)); });
  widest = std::min<int64_t>(widest, MaxTableGridColumnCount);
  FRows.ForEach([&](TdxTableRow* ARow) {
    int64_t end = endOf(ARow);
    if (end + GridAfter(ARow) != widest)
      ARow->Properties()->SetGridAfter(ClampColumns(widest - end));
  });
}

void TdxTable::NormalizeTableCellVerticalMerging() {
  TdxTableRow* first = FirstRow();
  if (!first)
    return;
  const bool singleRow = FRows.Count() == 1;
  TdxTableRow* second = singleRow ? nullptr : FRows[1];
  // A cell in the first row has nothing above to continue. If the cell below continues, it becomes
  // the start of that merge; otherwise it stops being merged. In a table of one row, a merge start
  // has nothing below it either and is cleared.
  first->Cells().ForEach([&](TdxTableCell* ACell) {
    if (ACell->VerticalMerging() == TdxMergingState::Continue) {
      TdxTableCell* below =
          second ? CellAtColumn(this, second, ACell->GetStartColumnIndexConsiderRowGrid())
                 : nullptr;
      ACell->SetVerticalMerging(IsMerging(below, TdxMergingState::Continue)
                                    ? TdxMergingState::Restart
                                    : TdxMergingState::None);
    } else if (singleRow && ACell->VerticalMerging() == TdxMergingState::Restart)
      ACell->SetVerticalMerging(TdxMergingState::None);
  });
  if (!singleRow)
    RemoveVerticalSpanFromLastRowCells();
}

void TdxTable::RemoveInvalidVerticalSpans(bool AFixLastRow) {
  const int32_t count = FRows.Count();
  if (count == 0)
    return;
  // A merge start in a single row is left here; when called from Normalize, the step that follows
  // clears it.
  if (count == 1) {
    FRows[0]->Cells().ForEach([](TdxTableCell* ACell) {
      if (ACell->VerticalMerging() == TdxMergingState::Continue)
        ACell->SetVerticalMerging(TdxMergingState::None);
    });
    return;
  }
  const int32_t lastVisited = AFixLastRow ? count - 1 : count - 2;
  // The order from top to bottom matters, because a cell changed in one row is what the next row
  // sees above it. A column of Continue, Continue, Continue becomes None, then Restart as the cell
  // above is now None, and the third stays Continue.
  for (int32_t r = 0; r <= lastVisited; ++r) {
    const bool isLast = r == count - 1;
    TdxTableRow* next = isLast ? nullptr : FRows[r + 1];
    FRows[r]->Cells().ForEach([&](TdxTableCell* ACell) {
      TdxMergingState state = ACell->VerticalMerging();
      if (state == TdxMergingState::None)
        return;
      int32_t column = ACell->GetStartColumnIndexConsiderRowGrid();
      bool nextContinues =
          next && IsMerging(CellAtColumn(this, next, column), TdxMergingState::Continue);
      if (state == TdxMergingState::Restart) {
        // A merge start whose next row does not continue it would span a single row, which is the
        // same as no merge.
        if (isLast || !nextContinues)
          ACell->SetVerticalMerging(TdxMergingState::None);
        return;
      }
      if (r == 0) {
        ACell->SetVerticalMerging(TdxMergingState::None);
        return;
      }
      TdxTableCell* above = CellAtColumn(this, FRows[r - 1], column);
      // A continuation without a merge above it is an orphan. It takes over as the start if the
      // row below continues, and otherwise becomes an ordinary cell.
      if (!above || above->VerticalMerging() == TdxMergingState::None)
        ACell->SetVerticalMerging(!isLast && nextContinues ? TdxMergingState::Restart
                                                           : TdxMergingState::None);
    });
  }
}

// Nothing can follow the last row, so a merge cannot start there. Continuations in it are kept, as
// they may end a merge from above.
void TdxTable::RemoveVerticalSpanFromLastRowCells() {
  if (TdxTableRow* last = LastRow())
    last->Cells().ForEach([](TdxTableCell* ACell) {
      if (ACell->VerticalMerging() == TdxMergingState::Restart)
        ACell->SetVerticalMerging(TdxMergingState::None);
    });
}

// With AFixLastRow false, the first step does not visit the last row of a table with several rows,
// so the second step is what clears merge starts there.
void TdxTable::Normalize(bool AFixLastRow) {
  RemoveInvalidVerticalSpans(AFixLastRow);
  RemoveVerticalSpanFromLastRowCells();
}

// Deletes rows in which each cell continues a merge from above. While this runs, structure
// notifications are forced on; the small guard object restores the old setting on each way out,
// exceptions included.
void TdxTable::NormalizeRows() {
  auto* model = static_cast<TdxSimpleDocumentModel*>(DocumentModel());
  const bool oldForce = model->ForceNotifyStructureChanged();
  model->SetForceNotifyStructureChanged(true);
  struct TRestore {
    TdxSimpleDocumentModel* Model;
    bool Value;
    ~TRestore() { Model->SetForceNotifyStructureChanged(Value); }
  } restore{model, oldForce};
  // Going backwards keeps the indices of rows still to be visited valid after a deletion, and the
  // check inside covers a deletion that shortens the table by more than one row.
  for (int32_t i = FRows.Count() - 1; i >= 0; --i) {
    if (i >= FRows.Count())
      continue;
    TdxTableRow* row = FRows[i];
    const TdxTableCellCollection& cells = row->Cells();
    // A row without cells is not treated as fully merged and is kept.
    bool allContinue = cells.Count() > 0;
    cells.ForEach([&](TdxTableCell* ACell) {
      allContinue = allContinue && ACell->IsContinueVerticalMerging();
    });
    if (!allContinue)
      continue;
    TdxRowHeight* height = row->Properties()->Height();
    // The height of the deleted row moves to the row above, so the merged cells keep their total
    // height. Going upwards it adds up: non-automatic rows of 200 and 300, both to be deleted,
    // hand 500 to the row above them. The sum is held at MaxInt, and the type of the row above is
    // unchanged.
    if (height->Type() != TdxHeightUnitType::Auto && i > 0) {
      TdxRowHeight* previous = FRows[i - 1]->Properties()->Height();
      previous->SetValue(static_cast<int32_t>(
          std::min<int64_t>(int64_t{previous->Value()} + height->Value(), MaxInt)));
    }
    if (FPieceTable->ShouldForceUpdateIntervals())
      FPieceTable->UpdateIntervals();
    FPieceTable->DeleteTableRowWithContent(row);
  }
}

// Climbs row by row to the cell that starts the merge. A cell that is not a continuation is its
// own answer.
TdxTableCell* TdxTable::GetFirstCellInVerticalMergingGroup(TdxTableCell* ACell) const {
  if (ACell->VerticalMerging() != TdxMergingState::Continue)
    return ACell;
  const int32_t column = ACell->GetStartColumnIndexConsiderRowGrid();
  for (TdxTableRow* row = ACell->Row()->Previous(); row; row = row->Previous()) {
    int64_t start = GridBefore(row);
    const TdxTableCellCollection& cells = row->Cells();
    for (int32_t i = 0; i < cells.Count(); ++i) {
      TdxTableCell* cell = cells[i];
      // Takes the first cell that starts at or to the right of the column; cells starting further
      // left are passed over even if they span it.
      if (start >= column) {
        // Another continuation sends the search one row up. In the table's first row the cell is
        // returned whatever its state, as there is nowhere further to look.
        if (cell->IsContinueVerticalMerging() && !row->IsFirstRowInTable())
          break;
        return cell;
      }
      start += cell->ColumnSpan();
    }
  }
  return nullptr;
}

void TdxTable::EnsureTableHasSameFrameProperties() {
  if (!HasDifferentFrameProperties())
    return;
  // No frame is picked to win when they differ: all paragraphs of the table go back to default
  // frame properties.
  ResetParagraphsFrameProperties();
  SetIsContainsFrame(true);
}

bool TdxTable::HasDifferentFrameProperties() const {
  if (!FirstRow() || !FirstRow()->FirstCell() || !LastRow()->LastCell())
    return false;
  TdxSimpleParagraphCollection* paragraphs = FPieceTable->Paragraphs();
  const int32_t start = StartParagraphIndex();
  // The end is held to the last existing paragraph, since the table's end index may lie past it.
  const int32_t end = std::min(EndParagraphIndex(), paragraphs->Count() - 1);
  if (start < 0 || start > end)
    return false;
  std::unique_ptr<TdxMergedFrameProperties> first =
      paragraphs->GetItem(start)->GetActualFrameProperties(false);
  for (int32_t i = start + 1; i < end; ++i) {
    std::unique_ptr<TdxMergedFrameProperties> other =
        paragraphs->GetItem(i)->GetMergedFrameProperties();
    // Two paragraphs without a frame count as equal; one with and one without count as different.
    if (!first || !other) {
      if (first || other)
        return true;
      continue;
    }
    if (!first->Info()->Equals(other->Info()))
      return true;
  }
  return false;
}

void TdxTable::ResetParagraphsFrameProperties() {
  if (!FirstRow() || !FirstRow()->FirstCell() || !LastRow()->LastCell())
    return;
  TdxSimpleParagraphCollection* paragraphs = FPieceTable->Paragraphs();
  const int32_t end = std::min(EndParagraphIndex(), paragraphs->Count() - 1);
  // Both ends are held to the range of existing paragraphs.
  for (int32_t i = std::max(StartParagraphIndex(), 0); i <= end; ++i)
    paragraphs->GetItem(i)->SetDefaultFrameProperties();
}

} // namespace zendrel
