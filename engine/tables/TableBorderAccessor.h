// Stateless views of one side of a table or cell, so that one border
// resolution routine serves all four sides; and the record layout keeps of
// a horizontal border between two rows of cells.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zendrel {

class TdxBorderBase;
class TdxTableBorders;
class TdxTableCell;
class TdxTableCellBorders;

class TdxTableBorderAccessor {
public:
  virtual ~TdxTableBorderAccessor() = default;

  // The side's bit in the table properties' use mask.
  virtual int32_t UseMask() const = 0;
  // The side's bit in the cell properties' use mask.
  virtual int32_t CellUseMask() const = 0;
  // The use bit of the inside border that plays this side between cells.
  virtual int32_t UseInsideBorderMask() const = 0;
  virtual TdxBorderBase* GetBorder(const TdxTableCellBorders* ABorders) const = 0;
  virtual TdxBorderBase* GetBorder(const TdxTableBorders* ABorders) const = 0;
  virtual TdxBorderBase* GetInsideBorder(const TdxTableCellBorders* ABorders) const = 0;
  virtual TdxBorderBase* GetInsideBorder(const TdxTableBorders* ABorders) const = 0;

  TdxBorderBase* GetTableBorder(const TdxTableBorders* ABorders, bool AInside) const;
};

#define ZENDREL_TABLE_BORDER_ACCESSOR(Name)                                                        \
  class Name : public TdxTableBorderAccessor {                                                     \
  public:                                                                                          \
    int32_t UseMask() const override;                                                              \
    int32_t CellUseMask() const override;                                                          \
    int32_t UseInsideBorderMask() const override;                                                  \
    TdxBorderBase* GetBorder(const TdxTableCellBorders* ABorders) const override;                  \
    TdxBorderBase* GetBorder(const TdxTableBorders* ABorders) const override;                      \
    TdxBorderBase* GetInsideBorder(const TdxTableCellBorders* ABorders) const override;            \
    TdxBorderBase* GetInsideBorder(const TdxTableBorders* ABorders) const override;                \
  };
ZENDREL_TABLE_BORDER_ACCESSOR(TdxTableLeftBorderAccessor)
ZENDREL_TABLE_BORDER_ACCESSOR(TdxTableRightBorderAccessor)
ZENDREL_TABLE_BORDER_ACCESSOR(TdxTableTopBorderAccessor)
ZENDREL_TABLE_BORDER_ACCESSOR(TdxTableBottomBorderAccessor)
#undef ZENDREL_TABLE_BORDER_ACCESSOR

// A horizontal border between the cells above and below it (either may be
// nil), over the grid columns StartColumnIndex .. EndColumnIndex.
class TdxHorizontalCellBordersInfo {
public:
  // An end column before the start raises the invalid-value error.
  TdxHorizontalCellBordersInfo(TdxTableCell* AAboveCell, TdxTableCell* ABelowCell,
                               TdxBorderBase* ABorder, int32_t AStartColumnIndex,
                               int32_t AEndColumnIndex);

  TdxTableCell* AboveCell() const { return FAboveCell; }
  TdxTableCell* BelowCell() const { return FBelowCell; }
  TdxBorderBase* Border() const { return FBorder; }
  int32_t StartColumnIndex() const { return FStartColumnIndex; }
  int32_t ColumnSpan() const { return FColumnSpan; }
  int32_t EndColumnIndex() const { return FStartColumnIndex + FColumnSpan - 1; }

private:
  TdxTableCell* FAboveCell;
  TdxTableCell* FBelowCell;
  TdxBorderBase* FBorder;
  int32_t FStartColumnIndex;
  int32_t FColumnSpan;
};

class TdxHorizontalCellBordersInfoList : public std::vector<TdxHorizontalCellBordersInfo> {
public:
  // Nil for nil, else a new list of the same records.
  static std::unique_ptr<TdxHorizontalCellBordersInfoList>
  Clone(const TdxHorizontalCellBordersInfoList* AList);
};

} // namespace zendrel
