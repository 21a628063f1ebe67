// The grid a table is laid on: grid columns, the intervals the grid
// calculator answers (one per grid column, with the width the cells ask for
// there) and the iterator that walks them while spans are renumbered, and
// the grid layout last computed for a table.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Interface.h"
#include "platform/core/ObjectList.h"

namespace zendrel {

class TdxTable;

// Grid arithmetic sums spans, grid before and grid after in 64 bits and
// clamps to this many columns, which no real table comes near.
constexpr int32_t MaxTableGridColumnCount = 4096;

enum class TdxTableGridIntervalType : uint8_t { PercentBased, ModelUnit, NotSet };

enum class TdxTableAutoFitBehaviorType : uint8_t {
  FixedColumnWidth,
  AutoFitToContents,
  AutoFitToWindow
};

// A percent-based width is in fiftieths of a percent (5000 = 100 %).
struct TdxTableGridInterval {
  int32_t ColSpan = 0;
  TdxTableGridIntervalType IntervalType = TdxTableGridIntervalType::NotSet;
  int32_t Width = 0;

  static TdxTableGridInterval Create(int32_t AWidth, int32_t AColSpan,
                                     TdxTableGridIntervalType AType) {
    return {AColSpan, AType, AWidth};
  }
  bool operator==(const TdxTableGridInterval&) const = default;
};

using TdxTableGridIntervalList = std::vector<TdxTableGridInterval>;

class TdxTableGridColumn {
public:
  TdxTableGridColumn(int32_t AWidth, bool APercentBased)
      : FWidth(AWidth), FPercentBased(APercentBased) {}

  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t AValue) { FWidth = AValue; }
  int32_t MinWidth() const { return FMinWidth; }
  void SetMinWidth(int32_t AValue) { FMinWidth = AValue; }
  int32_t MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int32_t AValue) { FMaxWidth = AValue; }
  int32_t PreferredWidth() const { return FPreferredWidth; }
  void SetPreferredWidth(int32_t AValue) { FPreferredWidth = AValue; }
  int32_t TotalHorizontalMargins() const { return FTotalHorizontalMargins; }
  void SetTotalHorizontalMargins(int32_t AValue) { FTotalHorizontalMargins = AValue; }
  bool PercentBased() const { return FPercentBased; }
  void SetPercentBased(bool AValue) { FPercentBased = AValue; }

private:
  int32_t FWidth;
  int32_t FMinWidth = 0;
  int32_t FMaxWidth = 0;
  int32_t FPreferredWidth = 0;
  int32_t FTotalHorizontalMargins = 0;
  bool FPercentBased;
};

class TdxTableGrid {
public:
  TdxTableGrid() = default;
  // One column per interval, as wide as the interval.
  explicit TdxTableGrid(const TdxTableGridIntervalList& AIntervals);

  ObjectList<TdxTableGridColumn>& Columns() { return FColumns; }
  const ObjectList<TdxTableGridColumn>& Columns() const { return FColumns; }
  TdxTableGridColumn* GetColumn(int32_t AIndex) const { return FColumns[AIndex]; }

private:
  ObjectList<TdxTableGridColumn> FColumns;
};

// Walks intervals while the spans of a row are counted against them; an
// interval that a span covers only partly is cut, and what is left stays
// current.
class TdxTableGridIntervalIterator {
public:
  TdxTableGridIntervalIterator(TdxTableGridIntervalList AIntervals, int32_t APercentBaseWidth);

  const TdxTableGridIntervalList& Intervals() const { return FIntervals; }
  int32_t PercentBaseWidth() const { return FPercentBaseWidth; }
  int32_t CurrentIntervalIndex() const { return FCurrentIntervalIndex; }
  const std::optional<TdxTableGridInterval>& CurrentInterval() const { return FCurrentInterval; }
  bool EndOfIntervals() const { return !FCurrentInterval.has_value(); }

  void Reset();
  bool MoveNext();
  bool Advance(const TdxTableGridInterval& AInterval);

  // What is left of AInterval1 once AInterval2 is taken off its start.
  // Widths of the other kind are converted against their base width; a
  // result never goes below 0.
  static TdxTableGridInterval SubstructIntervals(const TdxTableGridInterval& AInterval1,
                                                 const TdxTableGridInterval& AInterval2,
                                                 int32_t APercentBaseWidth1,
                                                 int32_t APercentBaseWidth2);

private:
  TdxTableGridIntervalList FIntervals;
  int32_t FPercentBaseWidth;
  int32_t FCurrentIntervalIndex = -1;
  std::optional<TdxTableGridInterval> FCurrentInterval;
};

// The grid layout computed for a table and the four inputs it was computed
// for; dropped when the table's paragraphs change.
class TdxTableLayoutInfo {
public:
  // An empty grid for no inputs.
  TdxTableLayoutInfo();
  TdxTableLayoutInfo(std::unique_ptr<TdxTableGrid> ATableGrid, int32_t AMaxTableWidth,
                     bool AAllowTablesToExtendIntoMargins, bool ASimpleView,
                     int32_t APercentBaseWidth);
  ~TdxTableLayoutInfo();

  TdxTableGrid* TableGrid() const { return FTableGrid.get(); }
  int32_t MaxTableWidth() const { return FMaxTableWidth; }
  bool AllowTablesToExtendIntoMargins() const { return FAllowTablesToExtendIntoMargins; }
  bool SimpleView() const { return FSimpleView; }
  int32_t PercentBaseWidth() const { return FPercentBaseWidth; }

  bool CanUseTableGrid(int32_t AMaxTableWidth, bool AAllowTablesToExtendIntoMargins,
                       bool ASimpleView, int32_t APercentBaseWidth) const;

private:
  std::unique_ptr<TdxTableGrid> FTableGrid;
  int32_t FMaxTableWidth;
  bool FAllowTablesToExtendIntoMargins;
  bool FSimpleView;
  int32_t FPercentBaseWidth;
};

// Computes a table's grid intervals (the grid calculator, with the widths
// calculator of rich-text readers and no width limit). A model service: the
// table asks its model for it.
class IdxTableGridIntervalsCalculator : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{5B0E2F4C-8A71-4D63-9C0E-3F1A7B24D86E}");
  virtual TdxTableGridIntervalList CalculateGridIntervals(TdxTable* ATable) = 0;
};

} // namespace zendrel
