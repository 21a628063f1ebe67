/*
 * Implements the four side accessors and the records of horizontal borders between rows. One macro
 * expands into the seven overrides of a class, and each override returns a constant or calls a
 * single getter, so the sides differ only in the macro arguments. GetTableBorder is shared by all
 * four classes and reaches the right side through those virtual overrides. The border record keeps
 * raw pointers to its cells and border together with a start column and a span, and the list of
 * such records can be cloned.
 */
#include "engine/tables/TableBorderAccessor.h"

#include "engine/base/Exceptions.h"
#include "engine/tables/TableBorders.h"

namespace zendrel {

TdxBorderBase* TdxTableBorderAccessor::GetTableBorder(const TdxTableBorders* ABorders,
                                                      bool AInside) const {
  // Both calls pick the TdxTableBorders overloads and dispatch on the accessor's class: for the
  // left accessor, true gives InsideVerticalBorder and false gives LeftBorder. ABorders must not
  // be null, as the overrides dereference it at once.
  return AInside ? GetInsideBorder(ABorders) : GetBorder(ABorders);
}

// One line per side: its border, the inside border that plays it between
// cells, and the use bits of the table mask, the cell mask and the inside
// border.
#define ZENDREL_TABLE_BORDER_ACCESSOR(Name, Side, Inside, TableBit, CellBit, InsideBit)            \
  int32_t Name::UseMask() const {                                                                  \
    return TableBit;                                                                               \
  }                                                                                                \
  int32_t Name::CellUseMask() const {                                                              \
    return CellBit;                                                                                \
  }                                                                                                \
  int32_t Name::UseInsideBorderMask() const {                                                      \
    return InsideBit;                                                                              \
  }                                                                                                \
  TdxBorderBase* Name::GetBorder(const TdxTableCellBorders* ABorders) const {                      \
    return ABorders->Side();                                                                       \
  }                                                                                                \
  TdxBorderBase* Name::GetBorder(const TdxTableBorders* ABorders) const {                          \
    return ABorders->Side();                                                                       \
  }                                                                                                \
  TdxBorderBase* Name::GetInsideBorder(const TdxTableCellBorders* ABorders) const {                \
    return ABorders->Inside();                                                                     \
  }                                                                                                \
  TdxBorderBase* Name::GetInsideBorder(const TdxTableBorders* ABorders) const {                    \
    return ABorders->Inside();                                                                     \
  }
// The table and cell bits are not interchangeable: 0x4000 is the right side in the table mask but
// the top side in the cell mask. Left and right share one inside bit because the same vertical
// line serves both, and top and bottom share the horizontal one.
ZENDREL_TABLE_BORDER_ACCESSOR(TdxTableLeftBorderAccessor, LeftBorder, InsideVerticalBorder, 0x2000,
                              0x1000, 0x40000)
ZENDREL_TABLE_BORDER_ACCESSOR(TdxTableRightBorderAccessor, RightBorder, InsideVerticalBorder,
                              0x4000, 0x2000, 0x40000)
ZENDREL_TABLE_BORDER_ACCESSOR(TdxTableTopBorderAccessor, TopBorder, InsideHorizontalBorder, 0x8000,
                              0x4000, 0x20000)
ZENDREL_TABLE_BORDER_ACCESSOR(TdxTableBottomBorderAccessor, BottomBorder, InsideHorizontalBorder,
                              0x10000, 0x8000, 0x20000)
#undef ZENDREL_TABLE_BORDER_ACCESSOR

TdxHorizontalCellBordersInfo::TdxHorizontalCellBordersInfo(TdxTableCell* AAboveCell,
                                                           TdxTableCell* ABelowCell,
                                                           TdxBorderBase* ABorder,
                                                           int32_t AStartColumnIndex,
                                                           int32_t AEndColumnIndex)
    : FAboveCell(AAboveCell), FBelowCell(ABelowCell), FBorder(ABorder),
      FStartColumnIndex(AStartColumnIndex), FColumnSpan(AEndColumnIndex - AStartColumnIndex + 1) {
  // Both indexes are inclusive, so start 2 and end 4 store a span of 3, and EndColumnIndex gives
  // back 2 + 3 - 1 = 4. Equal indexes are valid and give a span of 1. This check keeps a span of 0
  // or less out of a finished record.
  if (AEndColumnIndex < AStartColumnIndex)
    RaiseInvalidArgumentInt(u"endColumnIndex", AEndColumnIndex);
}

std::unique_ptr<TdxHorizontalCellBordersInfoList>
TdxHorizontalCellBordersInfoList::Clone(const TdxHorizontalCellBordersInfoList* AList) {
  if (!AList)
    return nullptr;
  // The vector's copy constructor copies the records but not what they point to, so the clone
  // refers to the same cells and borders as the source.
  return std::make_unique<TdxHorizontalCellBordersInfoList>(*AList);
}

} // namespace zendrel
